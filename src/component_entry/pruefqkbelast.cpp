/*
 * Writes the quality and stress section of a check listing from the stress data in the S work
 * slot, falling back on the component record in the Q slot for some values. PruefQkBelast writes
 * the heading, then the quality lines of each norm whose digit appears in the GlPar Norm value. It
 * then writes the stress lines of the component group chosen by Bac's first digit. Each helper
 * reads its own keys and adds a line only for a value it lists. load also uses the Line work slot
 * as its buffer.
 */
#include "component_entry/pruefqkbelast.h"
#include "frame/workslots.h"
#include "calculation/mil.h"
#include "calculation/norm.h"
#include "component_entry/listlines.h"
#include "frame/formatters.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/program.h"

namespace {

using listing::figure;
using listing::text;

const QString kStar = QStringLiteral("*");

// Reads from the S slot only, with no record fallback; sOrRecord is used where the record's value
// applies.
QString s(const char* key)
{
    return GetParam(prog().WorkStr[Slot::S], QLatin1String(key));
}

// A value of the stress data, or else of the component record: the
// calculation takes a record's value where the stress data give none.
QString sOrRecord(const QString& key)
{
    const Program& p = prog();
    const QString given = GetParam(p.WorkStr[Slot::S], key);
    return given.isEmpty() ? GetParam(p.WorkStr[Slot::Q], key) : given;
}

// The MIL-HDBK-217F quality class and factor the listing names: those of the
// stress data, and where they give neither, the one of the component record
// that the calculation takes (a factor before a class).
struct MilQuality {
    QString factor, klass;
};
// Either both values come from the S slot, or at most one comes from the record: a record factor
// leaves the class empty.
MilQuality milQuality()
{
    const Program& p = prog();
    const QString qem = QString(PiMark) + QStringLiteral("qem");
    MilQuality q{GetParam(p.WorkStr[Slot::S], qem), GetParam(p.WorkStr[Slot::S], QStringLiteral("Qkm"))};
    if (q.factor.isEmpty() && q.klass.isEmpty()) {
        q.factor = GetParam(p.WorkStr[Slot::Q], qem);
        if (q.factor.isEmpty())
            q.klass = GetParam(p.WorkStr[Slot::Q], QStringLiteral("Qkm"));
    }
    return q;
}

void plain(const QString& t)
{
    listing::line(kStar, t);
}

void item(const char* key, int id)
{
    const QString v = s(key);
    if (!v.isEmpty())
        plain(text(id, {figure(v)}));
}

// Maps one MIL class code to the wording printed beside it; an unknown code gives an empty
// wording.
QString milClassText(const QString& c)
{
    if (c == QLatin1String("S"))
        return QStringLiteral("MIL-M-38510 Class C");
    if (c == QLatin1String("S-1"))
        return QStringLiteral("MIL-STD-975 oder MIL-STD-1547");
    if (c == QLatin1String("B"))
        return QStringLiteral("MIL-M-38510 Class B");
    if (c == QLatin1String("B-1") || c == QLatin1String("B-2"))
        return QStringLiteral("MIL-STD-883 Par. 1.2.1");
    if (c == QLatin1String("D"))
        return QStringLiteral("Hermetic, non hermetic with burn in");
    if (c == QLatin1String("D-1"))
        return QStringLiteral("Non hermetic, commercial");
    return QString();
}

// Lab 2 prints 0.5 through printedFigure in the listing language, so its decimal separator follows
// that language; labels outside 1 to 4 add no range.
QString loadRangeText(const QString& lab)
{
    if (lab == QLatin1String("1"))
        return text(358);
    if (lab == QLatin1String("2"))
        return QStringLiteral("U > ") + printedFigure(0.5, 1, 0, prog().LangNr) + QStringLiteral(" V, I <= 100 mA");
    if (lab == QLatin1String("3"))
        return QStringLiteral("U <= 13 V, I > 100 mA");
    if (lab == QLatin1String("4"))
        return QStringLiteral("U > 13 V, I > 100 mA");
    return QString();
}

void tei(const QString& d1)
{
    item("Tei", (d1 == QLatin1String("4") || d1 == QLatin1String("5")) ? 368 : 367);
}

void rtv()
{
    const ParamPair r = GetParamPair(prog().WorkStr[Slot::S], QStringLiteral("Rtv"));
    // A range whose lower value is 0 counts as not given and prints nothing.
    if (r.valueMin != 0)
        plain(text(365, {printedRange(toSingle(r.valueMin), toSingle(r.valueMax), 1, prog().LangNr)}));
}

void drift()
{
    const QString v = s("Drift");
    // Drift prints only for "0", "1" or "0/1"; any other value, or none, adds no line.
    if (v == QLatin1String("0"))
        plain(text(372));
    else if (v == QLatin1String("1"))
        plain(text(373));
    else if (v == QLatin1String("0/1"))
        plain(text(374));
}

void zf()
{
    const QString v = s("Zf");
    // An empty Zf counts as 100%, so this line is always written; any value other than "100%" goes
    // through figure into text 376.
    if (v.isEmpty() || v == QLatin1String("100%"))
        plain(text(375, {QStringLiteral("100%")}));
    else
        plain(text(376, {figure(v)}));
}

void qClassRange()
{
    // The class is parsed as a Qkm pair. Two different bounds are listed here as "min/max", while
    // a single class is listed by qClassName with its MIL wording; an empty class prints neither.
    const ParamPair p = GetParamPair(QStringLiteral("Qkm=") + milQuality().klass, QStringLiteral("Qkm"));
    if (!p.textMin.isEmpty() && p.textMax != p.textMin)
        plain(text(350, {p.textMin + u'/' + p.textMax}));
}

void qClassName()
{
    const ParamPair p = GetParamPair(QStringLiteral("Qkm=") + milQuality().klass, QStringLiteral("Qkm"));
    if (!p.textMin.isEmpty() && p.textMax == p.textMin)
        plain(text(351, {p.textMin, milClassText(p.textMin)}));
}

void units(const QString& d2)
{
    const QString v = s("Vfi");
    // A Vfi equal to the record's Vf is no change and is not listed.
    if (v.isEmpty() || v == GetParam(prog().WorkStr[Slot::Q], QStringLiteral("Vf")))
        return;
    QString t = text(352);
    // Groups 5x other than 52 to 54 have no wording of their own: the label alone.
    if (d2 == QLatin1String("52"))
        t += text(353, {figure(v)});
    else if (d2 == QLatin1String("53") || d2 == QLatin1String("54"))
        t += text(354, {figure(v)});
    plain(t);
}

void switching()
{
    const QString v = s("Sh");
    if (v.isEmpty())
        return;
    // Sh "1" has its own text 355; other values print their figure in text 356.
    plain(v == QLatin1String("1") ? text(355) : text(356, {figure(v)}));
}

void load()
{
    // The line is built in the Line work slot, which is cleared first so no earlier content is
    // printed; the slot keeps the last built line after the call.
    QString& l = prog().WorkStr[Slot::Line];
    l.clear();
    const QString lab = s("Lab");
    if (!lab.isEmpty())
        l = text(357, {lab}) + loadRangeText(lab);
    const QString kl = s("Kl");
    if (!kl.isEmpty()) {
        // A Kl letter other than R, C, L or F clears the whole line built so far, the Lab part
        // included; e.g. Lab "2" with Kl "X" leaves only what Acdc adds.
        const int id = kl == QLatin1String("R")   ? 359
                       : kl == QLatin1String("C") ? 360
                       : kl == QLatin1String("L") ? 361
                       : kl == QLatin1String("F") ? 362
                                                  : 0;
        if (id)
            l += QStringLiteral("  ") + text(id);
        else
            l.clear();
    }
    // The current kind behind the load, or on a line of its own with its
    // label: never a lone "DC".
    const QString acdc = s("Acdc");
    if (!acdc.isEmpty())
        l = l.isEmpty() ? text(98, {acdc + u'C'}) : l + QStringLiteral("  ") + acdc + u'C';
    if (!l.isEmpty())
        plain(l);
}

void failureCriterion()
{
    // Akr is compared upper-cased, so "n" and "N" print the same text 363.
    const QString v = s("Akr").toUpper();
    if (v == QLatin1String("N"))
        plain(text(363));
    else if (v == QLatin1String("S"))
        plain(text(364));
}

} // namespace

void PruefQkBelast()
{
    Program& p = prog();
    // Norm is tested digit by digit with contains, so a value holding several digits lists several
    // norms' quality lines, in the order 1, 3, 2.
    const QString Norm = GetParam(p.WorkStr[Slot::GlPar], QStringLiteral("Norm"));
    const QString bac = GetParam(p.WorkStr[Slot::Q], QStringLiteral("Bac"));
    const QString d1 = bac.left(1), d2 = bac.left(2);

    listing::line(QStringLiteral("I"), text(340), 2, 0);
    listing::line(kStar, QString(), 1, 1);
    listing::line(QStringLiteral("U"), text(341), 0, 2);

    if (Norm.contains(u'1')) {
        // Qks comes from the stress data, else from the record; a value other than empty, LL or GP
        // prints nothing.
        const QString qks = sOrRecord(QStringLiteral("Qks"));
        if (qks.isEmpty())
            plain(text(342));
        else if (qks == QLatin1String("LL"))
            plain(text(343));
        else if (qks == QLatin1String("GP"))
            plain(text(344));
    }
    if (Norm.contains(u'3'))
        plain(text(345));
    if (Norm.contains(u'2')) {
        // The quality and the multiple factor the handbook's rate takes, of the
        // stress data or of the component record. A quality factor given beside
        // the class is what the calculation takes: the class says that it is
        // not applied.
        const MilQuality quality = milQuality();
        if (quality.klass.isEmpty())
            plain(text(347));
        else if (milClassOverruled(p.WorkStr[Slot::S]))
            plain(notApplied(text(346, {quality.klass}), p.LangNr));
        else
            plain(text(346, {quality.klass}));
        if (!quality.factor.isEmpty())
            listing::line(QString(QChar(149)), text(348, {QString(PiMark), figure(quality.factor)}));
        if (const QString kfm = sOrRecord(QStringLiteral("Kfm")); !kfm.isEmpty())
            plain(QStringLiteral("MIL: Kfm = ") + figure(kfm) + txt("  Vielfachfaktor", "  multiple factor"));
    }

    // The group block follows Bac's first digit; group 51 and first digits other than 1 to 5 get
    // no stress lines.
    if (d1 == QLatin1String("1") || d1 == QLatin1String("2")) {
        item("Nmw", 366);
        tei(d1);
        item("Ter", 369);
        rtv();
        item("Ub", 370);
        drift();
        zf();
    } else if (d1 == QLatin1String("3")) {
        item("Nmw", 366);
        const QString degr = s("Degr");
        if (!degr.isEmpty())
            plain(QStringLiteral("Deg: ") + text(349, {figure(degr)}));
        tei(d1);
        item("Ub", 370);
        item("Ib", 371);
        zf();
    } else if (d1 == QLatin1String("4")) {
        // Group 4 calls both class helpers, of which at most one prints; group 5 lists only a
        // class range.
        qClassRange();
        qClassName();
        tei(d1);
        item("Ub", 370);
        zf();
    } else if (d1 == QLatin1String("5") && d2 != QLatin1String("51")) {
        qClassRange();
        units(d2);
        tei(d1);
        switching();
        load();
        failureCriterion();
        item("Ub", 370);
        item("Ib", 371);
    }
}
