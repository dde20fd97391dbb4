#include "report/positionen.h"
#include "calculation/runvalues.h"
#include "calculation/norm.h"
#include "frame/workslots.h"
#include "calculation/names.h"
#include "calculation/systdb.h"
#include "frame/codepage.h"
#include "frame/database.h"
#include "frame/errors.h"
#include "frame/errptnr.h"
#include "frame/formatters.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "printing/printjob.h"
#include "position_line/posline.h"
#include "qlist/qslfile.h"
#include "report/fehlpos.h"
#include "report/linefacts.h"
#include "report/posfile.h"
#include "report/printroutines.h"
#include "report/qrmfields.h"
#include "report/reportstate.h"
#include "report/reporttext.h"
#include "report/sonderformat.h"
#include "report/totals.h"
#include "frame/valuecheck.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

const QChar kIndividualRate = ListZch(2);

bool qpbtHas(const RunValues& run, char digit)
{
    return run.componentParts.contains(QLatin1Char(digit));
}

// The parts of a component line the run prints ("Qpbt" digits 1 to 4), read
// in one walk over the run's digits for the line.
struct ShownParts {
    bool recordKeys = false; // 1
    bool stressData = false; // 2
    bool results = false;    // 3
    bool description = false; // 4
};

ShownParts shownParts(const RunValues& run)
{
    ShownParts shown;
    for (const QChar c : run.componentParts) {
        switch (c.unicode()) {
        case u'1': shown.recordKeys = true; break;
        case u'2': shown.stressData = true; break;
        case u'3': shown.results = true; break;
        case u'4': shown.description = true; break;
        default: break;
        }
    }
    return shown;
}

// "," and list without the first items of keys (as removeParams leaves it)
// appended to d, nothing when that is empty; false, with d unchanged, for a
// list too long for removeParams.
bool appendListRest(QString& d, const QString& list, std::initializer_list<QStringView> keys)
{
    const qsizetype before = d.size();
    d += u',';
    if (!appendWithoutParams(d, list, keys)) {
        d.truncate(before);
        return false;
    }
    if (d.size() == before + 1)
        d.truncate(before);
    return true;
}

// The result keys of a position without the totals the failure-rate lines show.
QString remainingResults()
{
    QString r = prog().WorkStr[Slot::R];
    if (!removeParams(r, {u"Nev", u"Tur", u"Fit", u"Fita", u"Fitm"}))
        SetParam(r, QStringLiteral("Nev,Tur,Fit,Fita,Fitm"), QString());
    return r;
}

// A share of a part counts as it is written, and is printed so.
QString quantityText(double q)
{
    // A list has a few hundred different quantities on thousands of lines:
    // the text of each is made once, in the decimal mark of the print
    // language.
    thread_local QHash<quint64, QString> texts;
    thread_local int language = -1;
    if (language != prog().LangDruck) {
        texts.clear();
        language = prog().LangDruck;
    }
    quint64 bits = 0;
    std::memcpy(&bits, &q, sizeof q);
    if (const auto found = texts.constFind(bits); found != texts.constEnd())
        return *found;
    if (texts.size() >= 4096)
        texts.clear();
    return *texts.insert(bits, formatQuantity(q, 10) + u' ');
}

// The widths of the description beside a rate line and without one, from
// the columns of the printout, which stay the same while a block is made.
struct LineWidths {
    int16_t withRate = 0;
    int16_t withoutRate = 0;
};

LineWidths lineWidths()
{
    const int16_t columns = printState().PrSpalten;
    return {int16_t(columns - 37), int16_t(columns - 19)};
}

// The width of the description beside a rate line: a line whose rate or total
// is wider than its column takes the room it needs from the description.
int16_t widthBeside(const LineWidths& w, const QString& rate)
{
    return rate.isEmpty() ? w.withoutRate : int16_t(w.withRate - rateLineOverhang(rate));
}


// line.trimmed().isEmpty(): a line that begins or ends with a printable
// ASCII character other than the blank (a rate at its end, most) is not
// looked at further.
bool blankOnly(QStringView line)
{
    auto plain = [](QChar c) { return c.unicode() > u' ' && c.unicode() < 0x7F; };
    if (!line.isEmpty() && (plain(line.front()) || plain(line.back())))
        return false;
    return line.trimmed().isEmpty();
}

void setLine(QStringList& Poz, int i, const QString& text)
{
    while (Poz.size() <= i)
        Poz << QString();
    Poz[i] = text;
}

// The line cut into line i of the block: the two change places, so that the
// room of the block's entry is used for the next line cut (a printed block
// leaves its entries empty, their room kept).
void placeLine(QStringList& Poz, int i, QString& line)
{
    while (Poz.size() <= i)
        Poz << QString();
    Poz[i].swap(line);
}

// The lines of the description, width1 wide beside the rate of line 1, the
// failure rates at the right of lines 1 to 3, then the error and warning lines.
void fillBlock(QStringList& Poz, int16_t& Apz, QString& text, const LineWidths& w, int16_t width1,
               const std::array<QString, 4>& rates)
{
    // The widths of lines 2, 3 and of those behind them.
    const std::array<int16_t, 3> widths{widthBeside(w, rates[2]), widthBeside(w, rates[3]), w.withoutRate};
    auto width = [&](int i) { return widths[size_t(std::min(i, 4) - 2)]; };
    static const QString noSuffix;
    auto suffix = [&](int i) -> const QString& { return i <= 3 ? rates[size_t(i)] : noSuffix; };
    Apz = 0;
    if (std::min(width1, *std::min_element(widths.begin(), widths.end())) < CellIndent) {
        // A cell narrower than the indent goes the old way.
        QString rest;
        setLine(Poz, 1, ZellText(1, width1, text, rest, rates[1]));
        Apz = 1;
        for (int i = 2;; ++i) {
            const QString line = ZellText(int16_t(i), width(i), text, rest, suffix(i));
            if (blankOnly(line))
                break;
            setLine(Poz, Apz + 1, line);
            ++Apz;
        }
    } else {
        // The lines are cut from views of the text as it stands, each into a
        // buffer kept from block to block.
        thread_local QString cut;
        QStringView left;
        firstCellLine(width1, text, left, rates[1], cut);
        placeLine(Poz, 1, cut);
        Apz = 1;
        for (int i = 2;; ++i) {
            nextCellLine(int16_t(i), width(i), left, suffix(i), cut);
            if (blankOnly(cut))
                break;
            placeLine(Poz, Apz + 1, cut);
            ++Apz;
        }
    }
    prog().WorkStr[Slot::Line].clear();
    FehlText(Poz, Apz);
}

// Writes the rows of a position to "ergfile": the position table's, already
// its bytes, and a special format's lines.
void appendRows(CheckedFile& ergfile, QByteArray& rows)
{
    QString& lines = prog().WorkStr[Slot::SylkHead];
    const bool written = (rows.isEmpty() || ergfile.write(rows) >= 0) &&
                         (lines.isEmpty() || ergfile.write(toAnsi(lines)) >= 0);
    if (!written)
        throw TarnError(QStringLiteral("Cannot write %1: %2").arg(ergfile.fileName(), ergfile.errorString()),
                        ErrNo::PathFileAccess);
    rows.resize(0); // its room kept for the next position
    lines.clear();
}

// The norm reads the multiple factor Kf from a position's stress data only. A
// Kf that an older component record carries is printed beside the rates, so it
// says that the rates do not contain it.
void markRecordKfNotApplied(QString& data)
{
    const QString kf = GetParam(data, QStringLiteral("Kf"));
    if (kf.isEmpty())
        return;
    SetParam(data, QStringLiteral("Kf"), notApplied(kf, prog().LangDruck));
}

// The parts appended to the text one after the other, without a text made of
// them first: the text grows once (the description has its room already) and
// the characters are copied in place.
template <typename... Parts>
void append(QString& text, const Parts&... parts)
{
    const std::array<QStringView, sizeof...(Parts)> views{QStringView(parts)...};
    qsizetype at = text.size();
    qsizetype size = at;
    for (const QStringView v : views)
        size += v.size();
    text.resize(size);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const QStringView v : views) {
        std::copy_n(v.utf16(), v.size(), out + at);
        at += v.size();
    }
}

template <size_t N>
using Keys = SectionKeys<N>;

enum IKey { ISl, ITyp, IYk, IAn };
enum QKey { QBac, QTec, QGec, QPin, QBacm, QAre, QAri, QArem, QKf };
enum SKey { SArx, SAre, SAri, SArem };
enum RKey { RFit, RFita, RFitm, RArbew, RBacm };

// The keys of a component position's sections that its printed line reads,
// each section looked up once for its description, its rates and its legend.
// Each set made once with its table, for the printed line of every component.
const ParamKeys<4> kIdentityKeys{{u"Sl", u"Typ", u"Yk", u"An"}};
const ParamKeys<9> kRecordKeys{{u"Bac", u"Tec", u"Gec", u"Pin", u"Bacm", u"Are", u"Ari", u"Arem", u"Kf"}};
const ParamKeys<4> kStressKeys{{u"Arx", u"Are", u"Ari", u"Arem"}};
// Fit, Fita and Fitm first, as FitText takes them.
const ParamKeys<5> kResultLineKeys{{u"Fit", u"Fita", u"Fitm", u"ARBew", u"Bacm"}};

struct ComponentKeys {
    Keys<4> id;
    Keys<9> q;
    Keys<4> s;
    Keys<5> r;

    ComponentKeys()
        : id(prog().WorkStr[Slot::Ident], kIdentityKeys), q(prog().WorkStr[Slot::Q], kRecordKeys),
          s(prog().WorkStr[Slot::S], kStressKeys), r(prog().WorkStr[Slot::R], kResultLineKeys)
    {
    }
};

// The stress data hold more than the special-list key Arx, commas and the
// blanks around them. Data without an item of Arx, short enough to be looked
// up, are looked at as they stand, without a copy.
bool hasOperatingData(const QString& S)
{
    if (S.size() <= LookedUpLength && !holdsText(S, u"Arx=", 2)) {
        const QStringView data = QStringView(S).trimmed();
        return std::any_of(data.begin(), data.end(), [](QChar c) { return c != u','; });
    }
    QString operating = S;
    if (!removeParams(operating, {u"Arx"}))
        SetParam(operating, QStringLiteral("Arx"), QString());
    return !operating.trimmed().remove(u',').isEmpty();
}

// The keys of a component position that set the markers of the legend.
struct LegendKeys {
    bool specialList = false;            // S: Arx
    bool weighted = false;               // R: ARBew
    bool individualRate = false;         // Q or S: Are or Ari
    bool individualHandbookRate = false; // Q or S: Arem
};

LegendKeys legendKeys(const ComponentKeys& c)
{
    LegendKeys k;
    k.specialList = c.s.has(SArx);
    k.weighted = !k.specialList && c.r.has(RArbew);
    k.individualRate = c.q.has(QAre) || c.q.has(QAri) || c.s.has(SAre) || c.s.has(SAri);
    k.individualHandbookRate = c.q.has(QArem) || c.s.has(SArem);
    return k;
}

// The markers of the legend behind the rate lines 1 to 3 that are there:
// special-list rate, weighted norm result, individually given rates,
// individual operating data.
void appendMarks(std::array<QString, 4>& rates, const LegendKeys& legend, bool operatingData)
{
    std::array<QChar, 4> first{};
    if (legend.specialList)
        first[1] = u'#';
    else if (legend.weighted)
        first[1] = u'*';
    if (legend.individualRate) {
        if (first[1].isNull())
            first[1] = kIndividualRate;
        first[2] = kIndividualRate;
    }
    if (legend.individualHandbookRate)
        first[3] = kIndividualRate;
    for (size_t k = 1; k <= 3; ++k) {
        if (rates[k].isEmpty())
            continue;
        if (!first[k].isNull())
            rates[k] += first[k];
        if (operatingData)
            rates[k] += u'+';
    }
}

// The class, technology, housing and pins of the component data.
void appendClassKeys(QString& d, const Keys<9>& q, QStringView bac)
{
    QString heldTec, heldPin;
    append(d, u"Bac=", bac, u",");
    const QStringView tec = q.view(QTec, heldTec);
    if (!tec.isEmpty() && tec != QLatin1String("0000"))
        append(d, u"Tec=", tec, u",");
    const QString gec = q[QGec].toUpper();
    const QStringView pin = q.view(QPin, heldPin);
    if (!gec.isEmpty() && !pin.isEmpty())
        append(d, u"Geh=", gec, u"/", pin, u",");
    else if (!gec.isEmpty())
        append(d, u"Gec=", gec, u",");
    else if (!pin.isEmpty())
        append(d, u"Pin=", pin, u",");
}

// The name of a handbook model in the system database: a list names a few
// models on thousands of lines. The names are kept under the database's
// generation of answers, which changes whenever what it answered may have
// changed and differs between any two databases.
QString modelName(const QString& model)
{
    auto asked = [&model] {
        return DalesXls(QStringLiteral("MILFITNAME"), QStringLiteral("Bacm"), model, QStringLiteral("Name"));
    };
    // Held while it is asked: the database the names are kept for. A model
    // left empty is asked as it is (an empty text and a null one are not the
    // same parameter to the database, though the same key here).
    const std::shared_ptr<const Database> db = prog().SystDb;
    if (!db || model.isEmpty())
        return asked(); // fails as it always did
    thread_local quint64 generation = 0;
    thread_local QHash<QString, QString> names;
    // The model of the line before: the components of a group follow one
    // another, mostly of one model.
    thread_local QString lastModel;
    thread_local QString lastName;
    if (generation != db->answersGeneration()) {
        names.clear();
        lastModel.clear();
        generation = db->answersGeneration();
    }
    if (!lastModel.isEmpty() && model == lastModel)
        return lastName;
    auto found = names.constFind(model);
    if (found == names.constEnd()) {
        QString name = asked();
        // Asking may have made the database forget its answers: the name is
        // kept under the generation it was given in.
        if (generation != db->answersGeneration())
            return name;
        if (names.size() >= 256)
            names.clear();
        found = names.insert(model, name);
    }
    lastModel = model;
    lastName = *found;
    return lastName;
}

// The names of the handbook models the position is computed with (the
// component data's, else the run's pair), or what a Q-list or module stands
// for.
void appendModelNames(QString& d, const ComponentKeys& c, QStringView bac)
{
    if (bac.startsWith(u'0')) {
        if (bac == QLatin1String("0000"))
            d += QStringLiteral(",Quality List");
        else if (bac == QLatin1String("0100"))
            d += QStringLiteral(",Module as described in Quality List");
        return;
    }
    QString first = c.q[QBacm];
    QString second = first;
    if (const ParamLookUp* r = c.r.lookedUp(RBacm); first.isEmpty() && r) {
        // The texts of the pair, as GetParamPair splits it at its first slash;
        // one model names both, in one string.
        const qsizetype slash = r->value.indexOf(u'/');
        first = (slash >= 0 ? r->value.first(slash) : r->value).toString();
        second = slash >= 0 ? r->value.sliced(slash + 1).toString() : first;
    } else if (first.isEmpty()) {
        const ParamPair m = GetParamPair(prog().WorkStr[Slot::R], QStringLiteral("Bacm"));
        first = m.textMin;
        second = m.textMax;
    }
    const QString name1 = modelName(first);
    if (!name1.isEmpty())
        append(d, u",", name1);
    if (second != first) {
        const QString name2 = modelName(second);
        if (!name2.isEmpty())
            append(d, u"/", name2);
    }
}

// The component data without the keys written before the name, and the
// additional data when asked for.
void appendRecordRest(QString& d, const Keys<9>& q, bool MitZ)
{
    const Program& p = prog();
    // Without a Kf to mark, the rest goes behind the description as it is
    // taken out of the data, without a copy of them.
    const bool noKf = q.lookedUp(QKf) && q.lookedUp(QKf)->value.isEmpty();
    if (noKf && appendListRest(d, p.WorkStr[Slot::Q], {u"Bac", u"Tec", u"Gec", u"Pin"})) {
        if (MitZ && !p.WorkStr[Slot::Z].isEmpty())
            append(d, u",", p.WorkStr[Slot::Z]);
        return;
    }
    QString rest = p.WorkStr[Slot::Q];
    if (!removeParams(rest, {u"Bac", u"Tec", u"Gec", u"Pin"}))
        SetParam(rest, QStringLiteral("Bac,Tec,Gec,Pin"), QString());
    // Taking out the class keys leaves the items of Kf as they were: a Kf the
    // data does not hold is not looked for again.
    if (!q.lookedUp(QKf) || !q.lookedUp(QKf)->value.isEmpty())
        markRecordKfNotApplied(rest);
    if (!rest.isEmpty())
        append(d, u",", rest);
    if (MitZ && !p.WorkStr[Slot::Z].isEmpty())
        append(d, u",", p.WorkStr[Slot::Z]);
}

// The name of the component in the print language: the same few names on
// line after line, each converted from OEM once.
QString printedName(const QString& name)
{
    // The components of a group follow one another, mostly of one class: the
    // name of the line before is compared first, without a hash of the name.
    thread_local bool hasLast = false;
    thread_local QString lastName;
    thread_local QString lastPrinted;
    if (hasLast && name == lastName)
        return lastPrinted;
    thread_local QHash<QString, QString> converted;
    auto found = converted.constFind(name);
    if (found == converted.constEnd()) {
        if (converted.size() >= 1024)
            converted.clear();
        found = converted.insert(name, OemToAnsi(name));
    }
    lastName = name;
    lastPrinted = *found;
    hasLast = true;
    return lastPrinted;
}

// The description written into d, whose room is used again.
void describe(QString& d, const RunValues& run, double quantity, bool MitZ, const ComponentKeys& c)
{
    Program& p = prog();
    const QString& Q = p.WorkStr[Slot::Q];
    const QString& quantityPart = quantityText(quantity);
    d.resize(0);
    // The description takes most of a line's sections: room for them at once.
    d.reserve(quantityPart.size() + p.WorkStr[Slot::Ident].size() + Q.size() + p.WorkStr[Slot::Z].size() +
              p.WorkStr[Slot::S].size() + p.WorkStr[Slot::F].size() + p.WorkStr[Slot::R].size() +
              p.WorkStr[Slot::B].size() + 64);
    d += quantityPart;
    const ShownParts shown = shownParts(run);
    // 1. The identity: place, type, designation, name
    for (size_t k = ISl; k <= IAn; ++k) {
        QString held;
        const QStringView v = c.id.view(k, held);
        if (!v.isEmpty())
            append(d, v, u",");
    }
    // 2. The component data: class keys, the component's name, its models, the rest
    if (!Q.isEmpty()) {
        // The class code is read again behind the name; looking the name up
        // leaves the component data as they are (it may add a warning to F).
        QString heldBac;
        const QStringView bac = c.q.view(QBac, heldBac);
        if (shown.recordKeys)
            appendClassKeys(d, c.q, bac);
        d += printedName(PosBtName(p.LangDruck));
        if (run.computes(u'2'))
            appendModelNames(d, c, bac);
        if (shown.recordKeys)
            appendRecordRest(d, c.q, MitZ);
    } else if (d.endsWith(u',')) {
        d.chop(1);
    }
    // 3. Stress data, failure data, results and description, as the run shows them
    if (shown.stressData && !p.WorkStr[Slot::S].isEmpty())
        append(d, u",", p.WorkStr[Slot::S]);
    if (!p.WorkStr[Slot::F].isEmpty())
        append(d, u",", p.WorkStr[Slot::F]);
    if (shown.results && !appendListRest(d, p.WorkStr[Slot::R], {u"Nev", u"Tur", u"Fit", u"Fita", u"Fitm"})) {
        const QString r = remainingResults();
        if (!r.isEmpty())
            append(d, u",", r);
    }
    if (shown.description && !p.WorkStr[Slot::B].isEmpty())
        append(d, u",", p.WorkStr[Slot::B]);
}

} // namespace

QString BtBeschreibung(const RunValues& run, double quantity, bool MitZ)
{
    QString d;
    describe(d, run, quantity, MitZ, ComponentKeys());
    return d;
}

void AusQsPos(const RunValues& run, const QString& Stc, QStringList& Poz, int16_t& Apz)
{
    ErrPtnr::CallStack(QStringLiteral("[XAQP] Sub AusQsPos(Stc$, Poz() As String, Apz%)"));
    ErrPtnr::CallStackParam(QStringLiteral("Apz"), Apz);
    ErrPtnr::CallStackParam(QStringLiteral("Poz()"), QStringLiteral("(array)"));
    ErrPtnr::CallStackParam(QStringLiteral("Stc"), Stc);
    ErrPtnr::guarded(QStringLiteral("XAQP"), QStringLiteral("AusQsPos"), false, [&] {
        Program& p = prog();
        const QString& id = p.WorkStr[Slot::Ident];
        std::array<QString, 4> rates;
        const double quantity = numParam(Stc, QStringLiteral("Stck"));
        FitText(run, quantity, rates);
        if (!p.WorkStr[Slot::S].isEmpty())
            rates[1] += u'+';
        QString text = quantityText(quantity);
        const QString lnr = GetParam(id, QStringLiteral("Lnr"));
        if (!lnr.isEmpty())
            text += QStringLiteral("Lnr=") + lnr;
        auto add = [&](const QString& v) {
            if (!v.isEmpty())
                text += u',' + v;
        };
        for (const char* key : {"Sl", "Typ", "Yk", "An"})
            add(GetParam(id, QLatin1String(key)));
        add(p.WorkStr[Slot::S]);
        add(p.WorkStr[Slot::F]);
        add(remainingResults());
        add(GetParam(p.WorkStr[Slot::B], QStringLiteral("Be")));
        const LineWidths w = lineWidths();
        fillBlock(Poz, Apz, text, w, int16_t(w.withRate - rateLineOverhang(rates[1])), rates);
        return true;
    });
}

void AusBtPos(const RunValues& run, const QString& Stc, QStringList& Poz, int16_t& Apz)
{
    ErrPtnr::CallStack(QStringLiteral("[XAQP] Sub AusBtPos(Stc$, Poz() As String, Apz%)"));
    ErrPtnr::CallStackParam(QStringLiteral("Apz"), Apz);
    ErrPtnr::CallStackParam(QStringLiteral("Poz()"), QStringLiteral("(array)"));
    ErrPtnr::CallStackParam(QStringLiteral("Stc"), Stc);
    ErrPtnr::guarded(QStringLiteral("XAQP"), QStringLiteral("AusBtPos"), false, [&] {
        const QString& S = prog().WorkStr[Slot::S];
        // The rate lines and the description are written into texts kept from
        // line to line: a report prints thousands of components.
        thread_local std::array<QString, 4> rates;
        thread_local QString text;
        for (QString& rate : rates)
            if (!rate.isEmpty())
                rate.resize(0);
        const double quantity = quantityOfStc(Stc);
        // The sections' keys looked up once for the rates, the legend and the
        // description.
        const ComponentKeys keys;
        FitText(run, quantity, rates, keys.r.lookedUp(RFit));
        appendMarks(rates, legendKeys(keys), hasOperatingData(S));

        describe(text, run, quantity, true, keys);
        // Only a text that holds the key can hold an item of it; a text too
        // long to be looked up goes the way that may throw.
        const bool mayHold = text.size() > LookedUpLength || holdsText(text, u"ARBew=", 4);
        if (mayHold && !removeParams(text, {u"ARBew"}))
            SetParam(text, QStringLiteral("ARBew"), QString());
        const LineWidths w = lineWidths();
        fillBlock(Poz, Apz, text, w, widthBeside(w, rates[1]), rates);
        // The room of a description far longer than a line's is not kept.
        if (text.capacity() > LookedUpLength)
            text = QString();
        return true;
    });
}

void DruckPositionen(const RunValues& run, bool Drucken, bool Datei, const QString& SoFormStr, bool MArchPage, bool MHwNw,
                     bool M_ARSoList, bool M_ARBew, CheckedFile& ergfile)
{
    Program& p = prog();
    const bool special = !SoFormStr.isEmpty();
    const bool noFont = special && GetParam(SoFormStr, QStringLiteral("NichtDruck")) == QLatin1String("1");
    int16_t SpNorm = 0;
    if (Datei)
        SpNorm = toInt16(run.storedMethod);
    if (!noFont)
        PrFont(7.5, true, false, QStringLiteral("Courier New"));

    QslLineReader in;
    const QString pol = scratchFile(Slot::Tp2, QStringLiteral("pol"));
    if (!in.open(pol))
        throw TarnError(QStringLiteral("File not found: %1").arg(pol), ErrNo::FileNotFound);
    bool first = true;
    QStringList Poz;
    int16_t Apz = 0;
    // The position table's rows of a position, as the result file's bytes.
    QByteArray rows;
    while (!in.atEnd()) {
        QString line = in.readPhysicalLine();
        if (isLockedQuantity(numParam(line, QStringLiteral("Stck"))))
            continue;
        QString Stc;
        Poz = QStringList{QString()};
        Apz = 0;
        if (GetParam(line, QStringLiteral("Qm")) == QLatin1String("Qsl")) {
            SetParam(line, QStringLiteral("Hier"), QString());
            PosTrenn(line, Stc);
            AusQsPos(run, Stc, Poz, Apz);
            if (Datei && !special) {
                if (first)
                    writePositionTableHead(rows, SpNorm, MHwNw, M_ARBew, run.maxValuesOnly);
                AusFileQslPos(rows, Stc, SpNorm, MHwNw, M_ARBew, run.maxValuesOnly);
            }
        } else {
            PosTrenn(line, Stc);
            AusBtPos(run, Stc, Poz, Apz);
            if (qpbtHas(run, '5')) {
                // The look-up notes a class it cannot find among the position's
                // codes; the result-file row below reports the codes the run
                // found, so they are kept as they were.
                const QString codes = p.WorkStr[Slot::F];
                QString fields;
                LesSin(p.WorkStr[Slot::Q], 0, QStringLiteral("QRM"), fields, {}, {}, {}, 1);
                p.WorkStr[Slot::F] = codes;
                QrmFeld(fields, Poz, Apz);
            }
            if (Datei && special) {
                AusSonderFilePos(Stc, SpNorm, SoFormStr, QStringLiteral("BE"));
            } else if (Datei) {
                if (first)
                    writePositionTableHead(rows, SpNorm, MHwNw, M_ARBew, run.maxValuesOnly);
                AusFileBtDetail(rows, Stc, SpNorm, MHwNw, M_ARBew, run.maxValuesOnly);
            }
        }
        if (Drucken) {
            if (first) {
                double lines = Apz + 7.5;
                DruckUeberschrift(QStringLiteral("POS"), lines, MArchPage, true, M_ARSoList, M_ARBew);
            }
            ReportBlock block(Poz.begin(), Poz.end());
            DruckBlock(block, Apz, MArchPage);
        }
        if (Datei)
            appendRows(ergfile, rows);
        first = false;
    }
}
