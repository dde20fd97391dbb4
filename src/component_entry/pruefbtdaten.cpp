/*
 * Writes the component-data section of a check listing from the component record held in the Q
 * work slot, one listing line per value given. PruefBtDaten sets the order: heading, name and
 * identity lines, the base path, a code line, the failure-rate keys, then the lines of the
 * component group chosen by the first digit of Bac. Each value line goes through BtDatenList,
 * which reads its key's value and prints nothing when that value is empty. GehText builds the
 * housing wording from the system database. All output goes through the listing::line family, so
 * lines appear in the listing in call order.
 */
#include "component_entry/pruefbtdaten.h"
#include "calculation/norm.h"
#include "frame/workslots.h"
#include "calculation/names.h"
#include "component_entry/listlines.h"
#include "frame/codepage.h"
#include "frame/database.h"
#include "frame/formatters.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/restext.h"

namespace {

using listing::figure;
using listing::line;
using listing::text;

// Marker passed to listing::line for an ordinary body line; heading, name and path lines pass
// their own markers ("I", "F", "U").
const QString kStar = QStringLiteral("*");

// Every record value comes from the parameter string in the Q slot; callers treat an empty result
// as a value not given.
QString q(const QString& key)
{
    return GetParam(prog().WorkStr[Slot::Q], key);
}

QString bac()
{
    return q(QStringLiteral("Bac"));
}

QString tec()
{
    return q(QStringLiteral("Tec"));
}

// Returns the i-th character as a string, or an empty one when s is too short, so a short Bac or
// Tec matches no table entry instead of reading past its end.
QString charAt(const QString& s, int i)
{
    return i < s.size() ? s.mid(i, 1) : QString();
}

void plain(const QString& s)
{
    line(kStar, s);
}

// A text chosen by one character from a table; nothing for other characters.
QString pick(const QString& c, std::initializer_list<std::pair<const char*, int>> table)
{
    for (const auto& [key, id] : table)
        if (c == QLatin1String(key))
            return text(id);
    return QString();
}

// The result comes from a table keyed by the start of Tec. For Bac 371 or 373 the key is its first
// two characters (Tec "21…" gives "10000"); for 377 it is its first character (Tec "3…" gives
// "30000"); 372 has one fixed value. Other groups, or a Tec with no table entry, give an empty
// string, which the caller prints as text 308.
QString lifetimeHours(const QString& d3, const QString& t)
{
    if (d3 == QLatin1String("371") || d3 == QLatin1String("373"))
        return GetParam(QStringLiteral("11=600,12=1000,13=2000,14=4000,15=5000,16=6000,21=10000,22=14000,23=16000,"
                                       "24=20000"),
                        t.left(2));
    if (d3 == QLatin1String("372"))
        return QStringLiteral("8000");
    if (d3 == QLatin1String("377"))
        return GetParam(QStringLiteral("1=10000,2=20000,3=30000,4=100000"), t.left(1));
    return QString();
}

// BtDatenList takes its key by reference and may rewrite it, so the literal is copied into a local
// QString first.
void list(const char* key)
{
    QString k = QString::fromLatin1(key);
    BtDatenList(k);
}

void housingLine()
{
    // Gec is upper-cased before the lookup, and the wording GehText returns is converted with
    // AnsiToOem before it is listed.
    plain(text(306, {AnsiToOem(GehText(q(QStringLiteral("Gec")).toUpper(), tec()))}));
}

void nameLines()
{
    // A name longer than 78 characters is split by TextUmbruch into two lines at " -". The rule
    // drawn above and below is as wide as the longer of the two lines, or as wide as the name when
    // it fits on one line.
    const QString n = PosBtName(prog().LangNr);
    QString first = n;
    QString second;
    qsizetype w = n.size();
    if (n.size() > 78) {
        TextUmbruch(first, 78, QStringLiteral(" -"), second);
        w = std::max(first.size(), second.size());
    }
    const QString rule(w, QChar(196));
    const QString F = QStringLiteral("F");
    line(F, rule, 0, 1);
    line(F, first);
    if (!second.isEmpty())
        line(F, second);
    line(F, rule, 0, 1);
}

void identityLines()
{
    const QString& id = prog().WorkStr[Slot::Ident];
    const QString typ = GetParam(id, QStringLiteral("Typ"));
    const QString yk = GetParam(id, QStringLiteral("Yk"));
    const QString an = GetParam(id, QStringLiteral("An"));
    // The identity line is written only if at least one of Typ, Yk and An is given. Each given
    // value is followed by ", ", and the trailing blank and comma are chopped, so Typ "X" alone
    // gives the label, a blank and "X".
    if (!typ.isEmpty() || !yk.isEmpty() || !an.isEmpty()) {
        QString s = text(445) + u' ';
        if (!typ.isEmpty())
            s += typ + QStringLiteral(", ");
        if (!yk.isEmpty())
            s += yk + QStringLiteral(", ");
        if (!an.isEmpty())
            s += an;
        while (s.endsWith(u' '))
            s.chop(1);
        if (s.endsWith(u','))
            s.chop(1);
        listing::wrapped(s, 77, QStringLiteral(" "), 13);
    }
    QString desc = prog().WorkStr[Slot::B];
    if (!desc.isEmpty()) {
        // The pi marker has no place in code page 850: it is kept out of the conversion.
        ReplaceAll(desc, QString(PiMark), QStringLiteral("{p}"), 0);
        desc = AnsiToOem(desc);
        ReplaceAll(desc, QStringLiteral("{p}"), QString(PiMark), 0);
        listing::wrapped(text(423) + desc, 77, QStringLiteral(" "), 13);
    }
}

// Lines of group 5. Bac's third character chooses among texts 316 to 318 for Bac 52x (315 when
// none fits), and its fourth refines Bac 521x. Tec's second and third characters choose the
// wording for 53 and 54. The checks are separate ifs, so for Bac 53x the RlsSchutz line comes
// before the kind and contact lines.
void class5(const QString& b, const QString& t)
{
    const QString d2 = b.left(2);
    const QString d3 = b.left(3);
    if (d2 == QLatin1String("52")) {
        const QString s = pick(charAt(b, 2), {{"1", 316}, {"2", 317}, {"3", 318}});
        plain(s.isEmpty() ? text(315) : s);
    }
    if (d2 == QLatin1String("53"))
        list("RlsSchutz");
    if (d2 == QLatin1String("54"))
        list("SchalterSchutz");
    if (d3 == QLatin1String("521"))
        plain(pick(charAt(b, 3), {{"0", 319}, {"1", 320}, {"2", 321}, {"3", 322}, {"4", 323}}));
    const QString t2 = charAt(t, 1);
    if (d2 == QLatin1String("53")) {
        // For Bac 53 with Tec's second character "1", Tec's first character decides: Tec "11…"
        // gives text 326, and any other start gives text 327.
        const QString kind = t2 == QLatin1String("1")
                                 ? text(t.startsWith(u'1') ? 326 : 327)
                                 : pick(t2, {{"0", 325}, {"2", 328}, {"3", 329}, {"4", 330}, {"5", 384}});
        plain(text(324, {kind}));
    }
    if (d2 == QLatin1String("54"))
        plain(text(324, {pick(t2, {{"0", 331}, {"1", 332}, {"2", 333}})}));
    if (d2 == QLatin1String("53"))
        plain(text(334, {pick(charAt(t, 2), {{"0", 335}, {"1", 336}, {"2", 337}})}));
    // Vf, Inen and Tbmax are listed for every group-5 Bac and Hisch only for 55; BtDatenList drops
    // each one whose value is empty.
    list("Vf");
    if (d2 == QLatin1String("55"))
        list("Hisch");
    list("Inen");
    list("Tbmax");
}

} // namespace

void PruefBtDaten()
{
    Program& p = prog();
    const QString b = bac();
    const QString t = tec();
    const QString d1 = b.left(1), d2 = b.left(2), d3 = b.left(3);
    const QString gec = q(QStringLiteral("Gec")).toUpper();
    const QString bacm = q(QStringLiteral("Bacm")).toUpper();
    const QString pin = q(QStringLiteral("Pin"));

    // Heading, name lines, identity lines and a blank line, then the base path from the SyPar
    // slot, or text 301 when Badr is empty.
    line(QStringLiteral("I"), text(300), 2, 0);
    list("BtName");
    list("Tsab");
    line(kStar, QString());
    const QString badr = GetParam(p.WorkStr[Slot::SyPar], QStringLiteral("Badr"));
    line(QStringLiteral("U"), badr.isEmpty() ? text(301) : text(302, {shownPath(badr)}), 2, 2);

    // The code line always names Bac and Tec. Gec, Pin and Bacm are appended only when given, e.g.
    // "Code       : Bac = 311  Tec = 10  Gec = SMT".
    QString code = QStringLiteral("Code       : Bac = ") + b + QStringLiteral("  Tec = ") + t;
    if (!gec.isEmpty())
        code += QStringLiteral("  Gec = ") + gec;
    if (!pin.isEmpty())
        code += QStringLiteral("  Pin = ") + pin;
    if (!bacm.isEmpty())
        code += QStringLiteral("  Bacm = ") + bacm;
    plain(code);
    if (const QString kf = q(QStringLiteral("Kf")); !kf.isEmpty())
        plain(QStringLiteral("Kf         : ") + notApplied(figure(kf), p.LangNr));
    if (!p.WorkStr[Slot::Z].isEmpty())
        listing::wrapped(text(303, {p.WorkStr[Slot::Z]}), 77, QStringLiteral(", "), 13);
    list("Are");
    list("Ari");
    list("Arem");

    // Bac's first digit selects the group block; an empty Bac, or one starting with another digit,
    // gets no group lines.
    if (d1 == QLatin1String("1")) {
        const QString asic = q(QStringLiteral("Asic"));
        if (!asic.isEmpty())
            plain(text(304, {figure(asic)}));
        QString kompl, description;
        KomplexText(p.WorkStr[Slot::Q], kompl, description);
        plain(text(305, {description}));
        housingLine();
        for (const char* k : {"Rte", "Ntyp", "Umax", "AchipSac", "Vf"})
            list(k);
    } else if (d1 == QLatin1String("2")) {
        if (t.startsWith(u'6'))
            plain(QStringLiteral("Material   : Gallium-Arsenid"));
        else if (t.startsWith(u'7'))
            plain(QStringLiteral("Material   : Germanium"));
        housingLine();
        for (const char* k : {"Rte", "Umax", "Vf"})
            list(k);
    } else if (d1 == QLatin1String("3")) {
        // The lifetime and Unen lines belong to Bac 37x only; Umax and Imax follow the common keys
        // for 31x and 32x respectively.
        if (d2 == QLatin1String("37")) {
            const QString hours = lifetimeHours(d3, t);
            plain(hours.isEmpty() ? text(308) : text(307, {hours}));
            const QString unen = q(QStringLiteral("Unen"));
            if (!unen.isEmpty())
                plain(text(309, {figure(unen)}));
        }
        for (const char* k : {"Vf", "Rte", "Ntyp"})
            list(k);
        if (d2 == QLatin1String("31"))
            list("Umax");
        if (d2 == QLatin1String("32"))
            list("Imax");
    } else if (d1 == QLatin1String("4")) {
        // Only the housing codes DRAHT and SMT have a wording of their own; any other Gec adds no
        // line in group 4.
        if (gec == QLatin1String("DRAHT"))
            plain(text(312));
        else if (gec == QLatin1String("SMT"))
            plain(text(313));
        list("Vf");
        list("Tbmax");
        if (d2 == QLatin1String("41"))
            list("Umax");
    } else if (d1 == QLatin1String("5")) {
        class5(b, t);
    } else if (d1 == QLatin1String("6") || d1 == QLatin1String("7")) {
        list("Vf");
    }
}

// Writes the lines of one listing key. BtName and Tsab are whole blocks, and BtName also rewrites
// Key to "F", the marker its lines carry. AchipSac, RlsSchutz and SchalterSchutz are handled
// before the record value is read. Every other key prints nothing when its Q value is empty, and a
// key that matches no branch prints nothing.
void BtDatenList(QString& Key)
{
    if (Key == QLatin1String("BtName")) {
        Key = QStringLiteral("F");
        nameLines();
        return;
    }
    if (Key == QLatin1String("Tsab")) {
        identityLines();
        return;
    }
    const QString b = bac();
    const QString t = tec();
    if (Key == QLatin1String("AchipSac")) {
        const QString achip = q(QStringLiteral("Achip"));
        const QString sac = q(QStringLiteral("Sac"));
        // AchipSac is left out only when both values are missing; with one given, the missing one
        // gets its alternative text, 396 or 398.
        if (achip.isEmpty() && sac.isEmpty())
            return;
        plain(achip.isEmpty() ? text(396) : text(397, {figure(achip)}));
        plain(sac.isEmpty() ? text(398) : text(399, {figure(sac)}));
        return;
    }
    if (Key == QLatin1String("RlsSchutz")) {
        // The protection wording follows Tec's first character; a character not in the table
        // leaves the label 412 standing alone.
        plain(text(412) + pick(t.left(1), {{"0", 413}, {"1", 414}, {"2", 415}, {"3", 416}, {"4", 417}}));
        return;
    }
    if (Key == QLatin1String("SchalterSchutz")) {
        plain(text(418) + pick(t.left(1), {{"0", 419}, {"3", 420}, {"4", 421}}));
        return;
    }
    const QString value = q(Key);
    if (value.isEmpty())
        return;
    // Keys whose line is only a text with the value's figure; they return here, before the Hisch
    // and Vf handling below.
    static const std::pair<const char*, int> simple[] = {{"Are", 400},  {"Ari", 401},  {"Arem", 470},
                                                         {"Ntyp", 409}, {"Rte", 411},  {"Imax", 407},
                                                         {"Inen", 408}, {"Umax", 424}, {"Tbmax", 422}};
    for (const auto& [key, id] : simple)
        if (Key == QLatin1String(key)) {
            plain(text(id, {figure(value)}));
            return;
        }
    if (Key == QLatin1String("Hisch")) {
        // A Hisch of "0" has its own text 406 instead of a figure.
        plain(value == QLatin1String("0") ? text(406) : text(405, {figure(value)}));
    } else if (Key == QLatin1String("Vf")) {
        // The suffix after the figure depends on the group: contact wording for 52 and for 53/54,
        // text 311 for Bac 322 whose last character is a digit below 5 (e.g. "3223", not "3227"),
        // and text 314 for 425. Other groups get the figure alone.
        const QString d2 = b.left(2), d3 = b.left(3);
        // One contact is named in the singular ("1 contact", not "1 contacts").
        const bool one = readLeadingNumber(value) == 1;
        QString suffix;
        if (d2 == QLatin1String("52"))
            suffix = text(one ? 90 : 338);
        else if (d2 == QLatin1String("53") || d2 == QLatin1String("54"))
            suffix = text(one ? 91 : 339);
        else if (d3 == QLatin1String("322") && !b.isEmpty() && b.back().isDigit() && b.back().digitValue() < 5)
            suffix = text(311);
        else if (d3 == QLatin1String("425"))
            suffix = text(314);
        plain(text(310, {figure(value)}) + suffix);
    }
}

// Returns the housing wording for Gec, with a suffix chosen by a number h. An empty Gec gives
// resource 132. Otherwise GECRTH is searched by Gec. If nothing matches and Gec ends in digits,
// those digits are stripped and the rest is searched as an Art, e.g. "SOT23" as "SOT". If neither
// search finds a record, the result is resource 440.
QString GehText(const QString& Gec, const QString& Tec)
{
    Program& p = prog();
    QString description;
    bool housing = false;
    int h = -1;
    if (Gec.isEmpty()) {
        description = ResText(QStringLiteral("132"), p.LangNr, true);
    } else {
        const QString columns = QStringLiteral("SELECT DISTINCT [Arttext],[Comment") + QString::number(p.LangNr)
                                + QStringLiteral("], [Art], [Her] FROM [GECRTH] WHERE ");
        // The housing code reaches the statement as a parameter: a quote in it is data.
        Snapshot rs = p.SystDb->snapshot(columns + QStringLiteral("[Gec] = ?"), {Gec});
        // housing records that the exact Gec matched. Only then are the comment column and the Her
        // number used; a match by Art, or no match, takes h from Tec's last character instead.
        bool found = rs.recordCount() > 0;
        housing = found;
        // Gec is non-empty in this branch, so back() reads an existing character.
        if (!found && Gec.back().isDigit()) {
            QString kind = Gec;
            while (!kind.isEmpty() && kind.back().isDigit())
                kind.chop(1);
            if (!kind.isEmpty()) {
                rs = p.SystDb->snapshot(columns + QStringLiteral("[Art] = ?"), {kind});
                found = rs.recordCount() > 0;
            }
        }
        if (found) {
            rs.moveFirst();
            // A record of Art EXTRA gives no Arttext; with an exact Gec match its comment alone
            // can still form the description.
            if (rs.text(2) != QLatin1String("EXTRA"))
                description = rs.text(0);
            if (housing) {
                const QString comment = rs.text(1);
                if (!comment.isEmpty())
                    description += (description.isEmpty() ? QString() : QStringLiteral(", ")) + comment;
                h = int(listing::num(rs.text(3)));
            }
        } else {
            description = ResText(QStringLiteral("440"), p.LangNr, true);
        }
    }
    if (!housing)
        h = int(listing::num(Tec.right(1)));
    QString suffix;
    // h chooses the suffix: 1 gives resource 402, 2 gives 403, and 3 gives 404 only when there is
    // no description; other values add none. Description and suffix are joined by ", ", and either
    // one alone is returned as it is.
    if (h == 1)
        suffix = ResText(QStringLiteral("402"), p.LangNr, true);
    else if (h == 2)
        suffix = ResText(QStringLiteral("403"), p.LangNr, true);
    else if (h == 3 && description.isEmpty())
        suffix = ResText(QStringLiteral("404"), p.LangNr, true);
    if (!description.isEmpty() && !suffix.isEmpty())
        return description + QStringLiteral(", ") + suffix;
    return description.isEmpty() ? suffix : description;
}
