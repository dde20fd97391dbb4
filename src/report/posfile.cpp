#include "report/posfile.h"
#include "frame/workslots.h"
#include "calculation/calcinterface.h"
#include "calculation/names.h"
#include "calculation/systdb.h"
#include "frame/codepage.h"
#include "frame/formatters.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "report/commas.h"
#include "report/linefacts.h"
#include "report/reportstate.h"
#include "report/reporttext.h"
#include "report/sylk.h"
#include "report/totals.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

// One cell (or one tab-separated row of cells) along the current row unless
// moves are given, written as the result file's bytes.
void cell(SylkRowWriter& rows, QStringView text, int fmt, QStringView align = {}, int rowAdd = 0, int colAdd = 1)
{
    rows.line(text, rowAdd, colAdd, fmt, align);
}

QString byLanguage(const char* german, const char* english)
{
    return prog().LangDruck == 1 ? QString::fromUtf8(german) : QString::fromUtf8(english);
}

// Decimal commas for the text cells of factors: the spreadsheet shows them as
// text, in the notation of the printed report.
QString withCommas(QString text)
{
    return text.replace(u'.', u',');
}

void quantityCell(SylkRowWriter& rows, double q)
{
    cell(rows, plainNumber(q), quantitySylkFormat(q));
}

// The designation a row shows: the item number, else the user number.
QString designation(QString itemNumber, const QString& userNumber)
{
    if (itemNumber.isEmpty())
        itemNumber = userNumber;
    return itemNumber.trimmed();
}

// Value of a key, removed from the list (its first occurrence).
QString takeParam(QString& list, const QString& key)
{
    const QString value = GetParam(list, key);
    if (!value.isEmpty())
        SetParam(list, key, QString());
    return value;
}

QString pi(const char* name)
{
    return PiMark + QLatin1String(name);
}

// The keys of the norm's factors that a row shows in cells of their own, made once.
const QString& piT()
{
    static const QString k = pi("t");
    return k;
}
const QString& piS()
{
    static const QString k = pi("s");
    return k;
}

// The shortest text of a single-precision value.
QString shortest(double v)
{
    return QString::number(float(v), 'g', 7);
}

// The factor text of a MIL key; a component with two models carries the key
// twice, and then the text is the overall range of both values.
QString factorText(QString& R, const QString& key)
{
    const ParamPair a = GetParamPair(R, key);
    QString text = takeParam(R, key);
    const ParamPair b = GetParamPair(R, key);
    if (b.valueMin > 0) {
        std::vector<double> v;
        for (double x : {a.valueMin, a.valueMax, b.valueMin, b.valueMax})
            if (x > 0)
                v.push_back(x);
        const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        text = shortest(*lo) + u'/' + shortest(*hi);
    }
    return text;
}

// A factor of the R section with its letter, or empty.
QString piWithLetter(QString& R, const char* key, const QString& letter)
{
    const QString v = takeParam(R, pi(key));
    return v.isEmpty() ? QString() : v + QStringLiteral("  ") + letter;
}

void appendRemark(QString& remarks, const QString& part)
{
    if (!QStringView(remarks).trimmed().isEmpty() && !remarks.endsWith(u','))
        remarks += u',';
    remarks += part;
}

// The keys of the sections that a row of the component list reads, each
// looked up once (SectionKeys: in one pass over a section short enough, else
// with GetParam when asked). The R section's are those of the section as it
// stands: the factors the row takes out of its working copy are other keys.
enum IdKey : size_t { IdYk, IdAn, IdTyp, IdSl, IdKeys };
enum QKey : size_t { QArem, QAre, QAri, QBacm, QBac, QTec, QK1, QK2, QVf, QNtyp, QRte, QKeys };
enum SKey : size_t { SArem, SAre, SAri, SRtk, SNmw, SKeys };
enum RKey : size_t {
    RBacm, RTjv, RTbv, RTj, RTb, RTref, RAr, RPit, RPis, RARBew, RStckHw, RNbw, RShare, RRtr, RRtv, RRate, RKeys
};

// Each set of keys made once with its table, for the rows of every line.
const ParamKeys<IdKeys>& idKeys()
{
    static const ParamKeys<IdKeys> k{{u"Yk", u"An", u"Typ", u"Sl"}};
    return k;
}
const ParamKeys<QKeys>& qKeys()
{
    static const ParamKeys<QKeys> k{{u"Arem", u"Are", u"Ari", u"Bacm", u"Bac", u"Tec", u"K1", u"K2", u"Vf", u"Ntyp",
                                     u"Rte"}};
    return k;
}
const ParamKeys<SKeys>& sKeys()
{
    static const ParamKeys<SKeys> k{{u"Arem", u"Are", u"Ari", u"Rtk", u"Nmw"}};
    return k;
}
// The share key and the rate key of the stored method (of another method the
// rate is not read), by the stored method 0 to 3 (any other reads as 0).
std::array<QStringView, RKeys> rKeysOf(int16_t SpNorm)
{
    static const QString pit = PiMark + QStringLiteral("t"), pis = PiMark + QStringLiteral("s");
    const QStringView share = SpNorm == 1 ? u"Pros" : SpNorm == 2 ? u"Proa" : u"Prom";
    const QString& rate = resultKey(SpNorm >= 1 && SpNorm <= 3 ? SpNorm : 1);
    return {u"Bacm", u"Tjv", u"Tbv", u"Tj", u"Tb", u"Tref", u"Ar", pit, pis, u"ARBew", u"Stck_Hw", u"Nbw",
            share,   u"Rtr", u"Rtv", rate};
}
const ParamKeys<RKeys>& rKeys(int16_t SpNorm)
{
    static const std::array<ParamKeys<RKeys>, 4> k{ParamKeys<RKeys>(rKeysOf(0)), ParamKeys<RKeys>(rKeysOf(1)),
                                                   ParamKeys<RKeys>(rKeysOf(2)), ParamKeys<RKeys>(rKeysOf(3))};
    return k[SpNorm >= 1 && SpNorm <= 3 ? size_t(SpNorm) : 0];
}

// What the steps of AusFileBtDetail share: the sections of the position, the
// values looked up in them, and a working copy of its R section from which the
// shown factors are taken.
struct BtRow {
    SylkRowWriter& rows;
    Program& p;
    const QString& id;
    const QString& Q;
    const QString& S;
    const QString& Rsec;
    int16_t SpNorm;
    SectionKeys<IdKeys> idv{id, idKeys()};
    SectionKeys<QKeys> qv{Q, qKeys()};
    SectionKeys<SKeys> sv{S, sKeys()};
    SectionKeys<RKeys> rv{Rsec, rKeys(SpNorm)};
    double q = 0;
    int kind = 0;
    QString model{};
    // The class code, a view of the component data or of heldBac.
    QStringView bac{};
    QString heldBac{};
    QString R{};
    // The keys whose first items the remarks leave out of R, as if they were
    // taken out of the working copy: a copy of the long section is not made
    // for the two factors of the norm. Null: none.
    std::array<QStringView, 2> skipped{};
    bool summary = false;
};

// Kind of an individually given failure rate: 1 MIL, 2 external, 3 internal;
// the stress data overrule the component data.
int individualRateKind(const BtRow& b)
{
    int kind = 0;
    QString held;
    for (const auto& [arem, are, ari] : {std::array{b.qv.view(QArem, held).isEmpty(), b.qv.view(QAre, held).isEmpty(),
                                                    b.qv.view(QAri, held).isEmpty()},
                                         std::array{b.sv.view(SArem, held).isEmpty(), b.sv.view(SAre, held).isEmpty(),
                                                    b.sv.view(SAri, held).isEmpty()}}) {
        if (!arem)
            kind = 1;
        if (!are)
            kind = 2;
        if (!ari)
            kind = 3;
    }
    return kind;
}

// An individually given rate (key sKey of the stress data, qKey of the
// component data), from the stress data before the component data.
QString individualRate(const BtRow& b, SKey sKey, QKey qKey)
{
    const QString v = b.sv[sKey];
    return v.isEmpty() ? b.qv[qKey] : v;
}

// The text of a cell put together from pieces, in room of its own.
class CellText {
public:
    QStringView of(std::initializer_list<QStringView> pieces)
    {
        mText.clear();
        for (const QStringView piece : pieces)
            mText.append(piece.utf16(), piece.size());
        return QStringView(mText.data(), mText.size());
    }

private:
    QVarLengthArray<char16_t, 64> mText;
};

// Quantity, designation, type, place, base code with technology and the two
// class cells. A row with neither designation nor type of the summary code
// 5112 is a summary position and shows the name of its model instead.
void writeIdentityCells(BtRow& b)
{
    Program& p = b.p;
    quantityCell(b.rows, b.q);
    // The values as views into the sections; kept holds what GetParam gave
    // of a section too long to be looked up.
    std::array<QString, 5> kept;
    const QStringView yk = b.idv.view(IdYk, kept[0]);
    const QStringView an = b.idv.view(IdAn, kept[1]);
    p.WorkStr[Slot::Line] = (yk.isEmpty() ? an : yk).trimmed().toString();
    cell(b.rows, p.WorkStr[Slot::Line], 9);
    QStringView typ = b.idv.view(IdTyp, kept[2]);
    b.summary = p.WorkStr[Slot::Line].isEmpty() && typ.isEmpty() && b.bac == QLatin1String("5112");
    // The handbook's model names are English: a German file names the
    // connections by their class, as for the norm.
    QString summaryName;
    if (b.summary) {
        summaryName = OemToAnsi(b.SpNorm == 3 && p.LangDruck == 2 ? DalesXls(QStringLiteral("MILFITNAME"), QStringLiteral("Bacm"),
                                                                           b.model, QStringLiteral("Name"))
                                                                : PosBtName(p.LangDruck));
        typ = summaryName;
    }
    cell(b.rows, typ.trimmed(), 9);
    cell(b.rows, b.idv.view(IdSl, kept[3]).trimmed(), 9);
    const QStringView tec = b.qv.view(QTec, kept[4]);
    CellText code;
    cell(b.rows, code.of({b.bac, u" ", tec.isEmpty() ? QStringView(u"0000") : tec}), 9, u"C");
    QString held;
    cell(b.rows, b.qv.view(QK1, held), 9, u"C");
    const QStringView k2 = b.qv.view(QK2, held);
    if (!k2.isEmpty()) {
        cell(b.rows, k2, 9, u"C");
    } else {
        const QStringView vf = b.qv.view(QVf, held);
        cell(b.rows, vf.isEmpty() ? QStringView() : code.of({vf, u"  v"}), 9, u"R");
    }
}

// A right-aligned text cell of the value with decimal commas (withCommas),
// made without a string of its own.
void commaCell(SylkRowWriter& rows, QStringView value)
{
    QVarLengthArray<char16_t, 64> text(value.size());
    std::replace_copy(value.utf16(), value.utf16() + value.size(), text.begin(), u'.', u',');
    cell(rows, QStringView(text.data(), text.size()), 9, u"R");
}

// The cell of withCommas(rv[key]); whether the value is not empty.
bool commaCell(SylkRowWriter& rows, const SectionKeys<RKeys>& rv, RKey key)
{
    QString held;
    const QStringView value = rv.view(key, held);
    commaCell(rows, value);
    return !value.isEmpty();
}

// The temperature the rate holds for: junction, body or reference, as the
// report prints it; for the norm and the user list the temperature their factor
// took where the norm's lower limit replaced the component's (Tjv, Tbv). A
// range (a self-heating pair gives one) stays a range, a text cell with decimal
// commas as the factors beside it; no temperature leaves the cell empty.
void writeTemperatureCell(const BtRow& b)
{
    // Read before any factor is taken out of the working copy: the values of
    // the R section as it stands. The first that is not empty is taken; held
    // keeps it where the section was too long to be looked up.
    QString held;
    QStringView temperature;
    // Tjv and Tbv count for the norm and the user list only.
    static constexpr std::array<RKey, 5> keys{RTjv, RTbv, RTj, RTb, RTref};
    for (size_t k = b.SpNorm != 3 ? 0 : 2; k < keys.size() && temperature.isEmpty(); ++k)
        temperature = b.rv.view(keys[k], held);
    if (temperature.contains(u'/'))
        commaCell(b.rows, temperature);
    else
        cell(b.rows, temperature.isEmpty() ? QString() : plainNumber(readLeadingNumber(temperature)), -1);
}

// Base rate and factors of the norm or the user list.
void writeNormFactorCells(BtRow& b, bool M_ARBew)
{
    if (b.kind == 3)
        cell(b.rows, withCommas(QStringLiteral("i  ") + individualRate(b, SAri, QAri)), 9, QStringLiteral("L"));
    else if (b.kind == 2)
        cell(b.rows, withCommas(QStringLiteral("e  ") + individualRate(b, SAre, QAre)), 9, QStringLiteral("L"));
    else
        commaCell(b.rows, b.rv, RAr);
    // The working copy is still the section: its first factors are those
    // looked up, and they leave the remarks as takeParam would take them out.
    const bool pt = commaCell(b.rows, b.rv, RPit), ps = commaCell(b.rows, b.rv, RPis);
    if (b.R.size() <= LookedUpLength) {
        // removeParams would take them out: the remarks pass them over.
        b.skipped = {pt ? QStringView(piT()) : QStringView(), ps ? QStringView(piS()) : QStringView()};
    } else {
        // Too long for removeParams: taken out as takeParam takes them.
        if (pt)
            SetParam(b.R, piT(), QString());
        if (ps)
            SetParam(b.R, piS(), QString());
    }
    if (b.SpNorm == 1 && M_ARBew)
        commaCell(b.rows, b.rv, RARBew);
}

// Base rate and factors of MIL-HDBK-217F, each with the letter of its kind.
void writeMilFactorCells(BtRow& b)
{
    QString& R = b.R;
    if (b.kind == 1) {
        cell(b.rows, withCommas(QStringLiteral("e  ") + individualRate(b, SArem, QArem)), 9, QStringLiteral("L"));
    } else {
        QString ar;
        if (GetParamPair(R, QStringLiteral("Arm")).valueMin > 0)
            ar = factorText(R, QStringLiteral("Arm")) + QStringLiteral("  a");
        else if (GetParamPair(R, QStringLiteral("C1m")).valueMin > 0)
            ar = factorText(R, QStringLiteral("C1m")) + QStringLiteral("  c");
        cell(b.rows, withCommas(ar), 9, QStringLiteral("R"));
    }
    QString c2;
    if (GetParamPair(R, QStringLiteral("C2m")).valueMin > 0)
        c2 = factorText(R, QStringLiteral("C2m"));
    else if (GetParamPair(R, QStringLiteral("Ctm")).valueMin > 0)
        c2 = factorText(R, QStringLiteral("Ctm")) + QStringLiteral("  t");
    cell(b.rows, withCommas(c2), 9, QStringLiteral("R"));
    QString pt = piWithLetter(R, "tm", QStringLiteral("t"));
    if (pt.isEmpty())
        pt = piWithLetter(R, "pm", QStringLiteral("p"));
    cell(b.rows, withCommas(pt), 9, QStringLiteral("R"));
    QString ps = piWithLetter(R, "sm", QStringLiteral("s"));
    if (ps.isEmpty())
        ps = piWithLetter(R, "vm", QStringLiteral("v"));
    cell(b.rows, withCommas(ps), 9, QStringLiteral("R"));
    QString qk = GetParam(R, QStringLiteral("Qkm"));
    if (qk.isEmpty())
        qk = GetParam(R, QStringLiteral("Qkvm"));
    cell(b.rows, qk, 9, QStringLiteral("C"));
    QString piq = takeParam(R, pi("qm"));
    const QString piqe = takeParam(R, pi("qem"));
    if (piq.isEmpty())
        piq = piqe;
    cell(b.rows, withCommas(piq), 9, QStringLiteral("R"));
    cell(b.rows, withCommas(takeParam(R, pi("em"))), 9, QStringLiteral("R"));
}

// The rates and the total of a position as its detail report prints them:
// both rates with the decimals of the rate shown (the minimum's, the
// maximum's when the run shows maximum values only), the total of the
// quantity with one decimal (of the maximum when only maximum values are
// shown, as the column's head says). A position without a rate of the method
// prints none, and its cells stay empty.
struct PrintedRates {
    bool shown = false;
    QString minimum{}, maximum{}, total{};
    double totalValue = 0;
};

// printedNumber, kept: the rates and totals of components repeat.
QString keptPrintedNumber(double value, int decimals)
{
    return keptNumberText(value, decimals, [value, decimals] { return printedNumber(value, decimals); });
}

PrintedRates printedRates(QStringView rate, double quantity, bool maxOnly)
{
    PrintedRates out;
    const MinMax r = pairOf(rate);
    const double v = maxOnly ? r.max : r.min;
    if (!(v > 0))
        return out;
    const int decimals = printedRateDecimals(v);
    out.shown = true;
    out.minimum = keptPrintedNumber(toSingle(r.min), decimals);
    out.maximum = keptPrintedNumber(toSingle(r.max), decimals);
    out.totalValue = maxOnly ? r.max * quantity : (r.min + r.max) / 2 * quantity;
    out.total = keptPrintedNumber(out.totalValue, 1);
    return out;
}

// Minimum, maximum and total of the row: empty cells, the columns kept, when
// the position has no rate to show.
void writePrintedRates(SylkRowWriter& rows, const PrintedRates& r)
{
    cell(rows, r.minimum, -1);
    cell(rows, r.maximum, -1);
    cell(rows, r.total, 1);
}

// Single rates, the total of the quantity and either the main-path share or
// the position's share of the total.
// The share, the main-path quantity and the main-path mark are read of the
// section as it stands: taking factors out of the working copy leaves them.
void writeRateCells(const BtRow& b, bool MHwNw, bool maxOnly)
{
    QString held;
    const PrintedRates r =
        b.SpNorm >= 1 && b.SpNorm <= 3 ? printedRates(b.rv.view(RRate, held), b.q, maxOnly) : PrintedRates{};
    writePrintedRates(b.rows, r);
    if (MHwNw) {
        double mainPath = r.totalValue;
        if (b.summary)
            mainPath = b.q == 0 ? 0 : r.totalValue * readLeadingNumber(b.rv.view(RStckHw, held)) / b.q;
        else if (b.rv.view(RNbw, held) == QLatin1String("true"))
            mainPath = 0;
        cell(b.rows, r.shown ? keptPrintedNumber(mainPath, 1) : QString(), 1);
    } else {
        // The share as the component list prints it, with one decimal.
        const double share = readLeadingNumber(b.rv.view(RShare, held));
        if (share > 0)
            cell(b.rows, keptPrintedNumber(share, 1), 2);
    }
}

// What the printout says beside a norm or user-list rate and its row would
// otherwise leave unsaid: the temperature the norm's lower limit put in place
// of the component's (Tjv, Tbv: the row's temperature cell holds it), and why
// the row has no rate: the codes of that method (a complexity beyond the last
// band of the table says Err=NullFitSin or NullFitAws and Warn=Kom1SAw).
void appendNormRemarks(const BtRow& b, QString& remarks)
{
    for (const auto& [key, name] : {std::pair{RTjv, "Tjv"}, std::pair{RTbv, "Tbv"}}) {
        const QString floor = b.rv[key];
        if (!floor.isEmpty())
            appendRemark(remarks, QLatin1String(name) + u'=' + floor);
    }
    const QLatin1StringView own(b.SpNorm == 1 ? "Sin" : "Aws");
    bool missing = false;
    const QStringView f(b.p.WorkStr[Slot::F]);
    // The items from comma to comma (an empty one is no error code).
    Commas<char16_t> commas(f.utf16(), f.size());
    for (qsizetype from = 0; from < f.size();) {
        const qsizetype comma = commas.next();
        const QStringView item = f.sliced(from, comma - from);
        if (item.startsWith(u"Err=") && (item.endsWith(own) || item.endsWith(u"SAw"))) {
            appendRemark(remarks, item.toString());
            missing = true;
        }
        from = comma + 1;
    }
    if (missing && f.contains(u"Warn=Kom1SAw"))
        appendRemark(remarks, QStringLiteral("Warn=Kom1SAw"));
}

// The stress data without the first items of the individual rates. A
// section without "Ar" (most) has none to take out and stays as it is.
QString stressWithoutRates(const QString& S)
{
    QString stress = S;
    if (S.size() <= LookedUpLength && !holdsText(S, u"Ar", 0))
        return stress;
    if (!removeParams(stress, {u"Ari", u"Are", u"Arem"})) {
        SetParam(stress, QStringLiteral("Ari"), QString());
        SetParam(stress, QStringLiteral("Are"), QString());
        SetParam(stress, QStringLiteral("Arem"), QString());
    }
    return stress;
}

// The remarks: factors not shown in their own cells, the rated values behind
// the stress and the stress data apart from individual rates. A pi factor's
// key is written "Pi..." wherever it stands ("Piqem"): the file's code page
// has no pi, and its mark would be read as another letter.
QString remarksOf(const BtRow& b)
{
    // The items of the R section that begin with the pi mark, joined by
    // commas, taken where they stand.
    QString remarks;
    const QStringView R(b.R);
    std::array<QStringView, 2> skipped = b.skipped;
    // The first item of a skipped key is passed over, as removeParams takes it.
    auto passedOver = [&skipped](QStringView item) {
        for (QStringView& key : skipped) {
            if (!key.isNull() && item.size() > key.size() && item[key.size()] == u'=' && item.startsWith(key)) {
                key = QStringView();
                return true;
            }
        }
        return false;
    };
    Commas<char16_t> commas(R.utf16(), R.size());
    for (qsizetype from = 0; from <= R.size();) {
        const qsizetype comma = commas.next();
        const QStringView item = R.sliced(from, comma - from);
        if (item.startsWith(PiMark) && !passedOver(item)) {
            // The mark an item begins with is written as "Pi" here, in room
            // made once for the factors; a mark elsewhere is replaced below.
            if (remarks.isEmpty())
                remarks.reserve(R.size() + 64);
            else
                remarks += u',';
            remarks += u"Pi";
            remarks += item.sliced(1);
        }
        from = comma + 1;
    }
    // A handbook rate taken from the last row of its table for a larger part says
    // so beside the factors.
    if (b.SpNorm == 3 && b.p.WorkStr[Slot::F].contains(QLatin1String("Warn=K1Mil")))
        appendRemark(remarks, QStringLiteral("Warn=K1Mil"));
    if (b.SpNorm == 3 && b.p.WorkStr[Slot::F].contains(QLatin1String("Warn=HybLin")))
        appendRemark(remarks, QStringLiteral("Warn=HybLin"));
    if (b.SpNorm == 1 || b.SpNorm == 2)
        appendNormRemarks(b, remarks);
    const QString rtr = b.rv[RRtr];
    if (!rtr.isEmpty())
        appendRemark(remarks, QStringLiteral("Rtr=") + rtr);
    QString held;
    if (b.sv.view(SRtk, held).isEmpty() && (!b.qv.view(QNtyp, held).isEmpty() || !b.sv.view(SNmw, held).isEmpty())) {
        const QString rte = b.qv[QRte];
        const QString rtv = b.rv[RRtv];
        if (!rte.isEmpty())
            appendRemark(remarks, QStringLiteral("Rte=") + rte);
        else if (!rtv.isEmpty())
            appendRemark(remarks, QStringLiteral("Rtv=") + rtv);
    }
    const QString stress = stressWithoutRates(b.S);
    if (!QStringView(stress).trimmed().isEmpty()) {
        if (remarks.isEmpty()) {
            // Alone, the stress data stay as they are.
            remarks = stress;
        } else {
            appendRemark(remarks, stress);
        }
    }
    if (remarks.contains(PiMark))
        remarks.replace(PiMark, QStringLiteral("Pi"));
    return remarks;
}

void writeTableHead(SylkRowWriter& rows, int16_t SpNorm, bool MHwNw, bool M_ARBew, bool maxOnly)
{
    const int ld = prog().LangDruck;
    cell(rows, msgAnsi(257, ld), 9, QString(), 1, 0);
    int titles = 0, units = 0;
    if (SpNorm == 1 && M_ARBew) {
        titles = MHwNw ? 537 : 533;
        units = MHwNw ? 538 : maxOnly ? 535 : 534;
    } else if (SpNorm == 1 || SpNorm == 2) {
        titles = MHwNw ? 516 : 452;
        units = MHwNw ? 517 : maxOnly ? 454 : 453;
    } else if (SpNorm == 3) {
        titles = MHwNw ? 518 : 456;
        units = maxOnly ? 458 : MHwNw ? 519 : 457;
    } else {
        return;
    }
    cell(rows, msgAnsi(titles, ld), 9, QStringLiteral("C"), 1, -1);
    cell(rows, msgAnsi(units, ld), 9, QStringLiteral("C"), 1, -1);
}

void writeSublistRow(SylkRowWriter& rows, const QString& Stc, int16_t SpNorm, bool MHwNw, bool M_ARBew, bool maxOnly)
{
    Program& p = prog();
    const QString& id = p.WorkStr[Slot::Ident];
    const QString& R = p.WorkStr[Slot::R];
    const QString key = resultKey(SpNorm);
    const double q = numParam(Stc, QStringLiteral("Stck"));

    quantityCell(rows, q);
    p.WorkStr[Slot::Line] = designation(GetParam(id, QStringLiteral("Yk")), GetParam(id, QStringLiteral("An")));
    cell(rows, p.WorkStr[Slot::Line], 9);
    QString typ = GetParam(id, QStringLiteral("Typ"));
    if (typ.isEmpty())
        typ = GetParam(id, QStringLiteral("Code"));
    cell(rows, typ.trimmed(), 9);
    cell(rows, QStringLiteral("Qsl   ") + GetParam(id, QStringLiteral("Lnr")), 9, QStringLiteral("C"));
    cell(rows, GetParam(id, QStringLiteral("Tec")), 9, QStringLiteral("C"));
    cell(rows, QStringLiteral("Pos=") + GetParam(R, QStringLiteral("Pos")), 9);
    cell(rows, QStringLiteral("Fein=") + GetParam(R, QStringLiteral("Fein")), 9);
    const QString w = GetParam(p.WorkStr[Slot::F], QStringLiteral("Warn"));
    if (w == QLatin1String("FepAll") || (w == QLatin1String("FepSin") && (SpNorm == 1 || SpNorm == 2)) ||
        (w == QLatin1String("FepMil") && SpNorm == 3))
        cell(rows, byLanguage("unvollständig !", "incomplete !"), 9, QStringLiteral("C"), 0, 0);
    cell(rows, QString(), 9, QString(), 0, SpNorm == 3 ? 9 : (SpNorm == 1 && M_ARBew) ? 5 : 4);
    const PrintedRates rates = key.isEmpty() ? PrintedRates{} : printedRates(GetParamView(R, key), q, maxOnly);
    writePrintedRates(rows, rates);
    if (MHwNw)
        cell(rows, rates.shown ? printedNumber(numParam(R, key + QStringLiteral("_Hw")) * q, 1) : QString(), 1);
    cell(rows, QString(), -1, QString(), 1, -1);
}

void writeComponentRow(SylkRowWriter& rows, const QString& Stc, int16_t SpNorm, bool MHwNw, bool M_ARBew, bool maxOnly)
{
    Program& p = prog();
    BtRow b{rows, p, p.WorkStr[Slot::Ident], p.WorkStr[Slot::Q], p.WorkStr[Slot::S], p.WorkStr[Slot::R], SpNorm};
    b.q = quantityOfStc(Stc);
    b.kind = individualRateKind(b);
    if (SpNorm == 3) {
        b.model = b.qv[QBacm].toUpper();
        if (b.model.isEmpty())
            b.model = b.rv[RBacm];
    }
    b.R = b.Rsec;
    b.bac = b.qv.view(QBac, b.heldBac);

    // 1. Identity of the component.
    writeIdentityCells(b);
    // 2. The MIL model, or the end of the row when the component has none.
    if (SpNorm == 3) {
        if (GetParam(p.WorkStr[Slot::F], QStringLiteral("Err")) == QLatin1String("BacMil")) {
            cell(rows, byLanguage("fehlt !", "missing !"), 9, QStringLiteral("C"), 1, -1);
            return;
        }
        cell(b.rows, b.model, 9, QStringLiteral("C"));
    }
    // 3. Temperature.
    writeTemperatureCell(b);
    // 4. Base rate and factors of the stored method.
    if (SpNorm != 3)
        writeNormFactorCells(b, M_ARBew);
    else
        writeMilFactorCells(b);
    // 5. Rates, total and share.
    writeRateCells(b, MHwNw, maxOnly);
    // 6. Remarks, closing the row.
    cell(b.rows, remarksOf(b), 9, QString(), 1, -1);
}

} // namespace

// The rows go into out when they are whole.
void writePositionTableHead(QByteArray& out, int16_t SpNorm, bool MHwNw, bool M_ARBew, bool maxOnly)
{
    SylkRowWriter rows(out);
    writeTableHead(rows, SpNorm, MHwNw, M_ARBew, maxOnly);
    rows.finish();
}

void AusFileQslPos(QByteArray& out, const QString& Stc, int16_t SpNorm, bool MHwNw, bool M_ARBew, bool maxOnly)
{
    SylkRowWriter rows(out);
    writeSublistRow(rows, Stc, SpNorm, MHwNw, M_ARBew, maxOnly);
    rows.finish();
}

void AusFileBtDetail(QByteArray& out, const QString& Stc, int16_t SpNorm, bool MHwNw, bool M_ARBew, bool maxOnly)
{
    SylkRowWriter rows(out);
    writeComponentRow(rows, Stc, SpNorm, MHwNw, M_ARBew, maxOnly);
    rows.finish();
}
