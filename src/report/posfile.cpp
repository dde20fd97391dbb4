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
#include "report/reportstate.h"
#include "report/reporttext.h"
#include "report/sylk.h"
#include "report/totals.h"

#include <algorithm>
#include <vector>

namespace {

// One cell (or one tab-separated row of cells) along the current row unless
// moves are given, written as the result file's bytes.
void cell(QByteArray& rows, QStringView text, int fmt, QStringView align = {}, int rowAdd = 0, int colAdd = 1)
{
    appendSylkLine(rows, text, rowAdd, colAdd, fmt, align);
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

void quantityCell(QByteArray& rows, double q)
{
    cell(rows, plainNumber(q), quantitySylkFormat(q));
}

QString designation()
{
    const QString& id = prog().WorkStr[Slot::Ident];
    QString d = GetParam(id, QStringLiteral("Yk"));
    if (d.isEmpty())
        d = GetParam(id, QStringLiteral("An"));
    return d.trimmed();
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
    if (!remarks.trimmed().isEmpty() && !remarks.endsWith(u','))
        remarks += u',';
    remarks += part;
}

// What the steps of AusFileBtDetail share: the sections of the position and
// a working copy of its R section from which the shown factors are taken.
struct BtRow {
    QByteArray& rows;
    Program& p;
    const QString& id;
    const QString& Q;
    const QString& S;
    const QString& Rsec;
    int16_t SpNorm;
    double q = 0;
    int kind = 0;
    QString model{};
    QString bac{};
    QString R{};
    bool summary = false;
};

// Kind of an individually given failure rate: 1 MIL, 2 external, 3 internal;
// the stress data overrule the component data.
int individualRateKind(const QString& Q, const QString& S)
{
    int kind = 0;
    for (const QString* section : {&Q, &S}) {
        if (!GetParam(*section, QStringLiteral("Arem")).isEmpty())
            kind = 1;
        if (!GetParam(*section, QStringLiteral("Are")).isEmpty())
            kind = 2;
        if (!GetParam(*section, QStringLiteral("Ari")).isEmpty())
            kind = 3;
    }
    return kind;
}

// An individually given rate, from the stress data before the component data.
QString individualRate(const BtRow& b, const QString& key)
{
    const QString v = GetParam(b.S, key);
    return v.isEmpty() ? GetParam(b.Q, key) : v;
}

// Quantity, designation, type, place, base code with technology and the two
// class cells. A row with neither designation nor type of the summary code
// 5112 is a summary position and shows the name of its model instead.
void writeIdentityCells(BtRow& b)
{
    Program& p = b.p;
    quantityCell(b.rows, b.q);
    p.WorkStr[Slot::Line] = designation();
    cell(b.rows, p.WorkStr[Slot::Line], 9);
    QString typ = GetParam(b.id, QStringLiteral("Typ"));
    b.summary = p.WorkStr[Slot::Line].isEmpty() && typ.isEmpty() && b.bac == QLatin1String("5112");
    // The handbook's model names are English: a German file names the
    // connections by their class, as for the norm.
    if (b.summary)
        typ = OemToAnsi(b.SpNorm == 3 && p.LangDruck == 2 ? DalesXls(QStringLiteral("MILFITNAME"), QStringLiteral("Bacm"),
                                                                     b.model, QStringLiteral("Name"))
                                                          : PosBtName(p.LangDruck));
    cell(b.rows, typ.trimmed(), 9);
    cell(b.rows, GetParam(b.id, QStringLiteral("Sl")).trimmed(), 9);
    QString tec = GetParam(b.Q, QStringLiteral("Tec"));
    if (tec.isEmpty())
        tec = QStringLiteral("0000");
    cell(b.rows, b.bac + u' ' + tec, 9, QStringLiteral("C"));
    cell(b.rows, GetParam(b.Q, QStringLiteral("K1")), 9, QStringLiteral("C"));
    const QString k2 = GetParam(b.Q, QStringLiteral("K2"));
    if (!k2.isEmpty()) {
        cell(b.rows, k2, 9, QStringLiteral("C"));
    } else {
        const QString vf = GetParam(b.Q, QStringLiteral("Vf"));
        cell(b.rows, vf.isEmpty() ? QString() : vf + QStringLiteral("  v"), 9, QStringLiteral("R"));
    }
}

// The temperature the rate holds for: junction, body or reference, as the
// report prints it; for the norm and the user list the temperature their factor
// took where the norm's lower limit replaced the component's (Tjv, Tbv). A
// range (a self-heating pair gives one) stays a range, a text cell with decimal
// commas as the factors beside it; no temperature leaves the cell empty.
void writeTemperatureCell(const BtRow& b)
{
    QString temperature;
    if (b.SpNorm != 3) {
        temperature = GetParam(b.R, QStringLiteral("Tjv"));
        if (temperature.isEmpty())
            temperature = GetParam(b.R, QStringLiteral("Tbv"));
    }
    if (temperature.isEmpty())
        temperature = GetParam(b.R, QStringLiteral("Tj"));
    if (temperature.isEmpty())
        temperature = GetParam(b.R, QStringLiteral("Tb"));
    if (temperature.isEmpty())
        temperature = GetParam(b.R, QStringLiteral("Tref"));
    if (temperature.contains(u'/'))
        cell(b.rows, withCommas(temperature), 9, QStringLiteral("R"));
    else
        cell(b.rows, temperature.isEmpty() ? QString() : plainNumber(readLeadingNumber(temperature)), -1);
}

// Base rate and factors of the norm or the user list.
void writeNormFactorCells(BtRow& b, bool M_ARBew)
{
    QString& R = b.R;
    if (b.kind == 3)
        cell(b.rows, withCommas(QStringLiteral("i  ") + individualRate(b, QStringLiteral("Ari"))), 9, QStringLiteral("L"));
    else if (b.kind == 2)
        cell(b.rows, withCommas(QStringLiteral("e  ") + individualRate(b, QStringLiteral("Are"))), 9, QStringLiteral("L"));
    else
        cell(b.rows, withCommas(GetParam(R, QStringLiteral("Ar"))), 9, QStringLiteral("R"));
    cell(b.rows, withCommas(takeParam(R, pi("t"))), 9, QStringLiteral("R"));
    cell(b.rows, withCommas(takeParam(R, pi("s"))), 9, QStringLiteral("R"));
    if (b.SpNorm == 1 && M_ARBew)
        cell(b.rows, withCommas(GetParam(R, QStringLiteral("ARBew"))), 9, QStringLiteral("R"));
}

// Base rate and factors of MIL-HDBK-217F, each with the letter of its kind.
void writeMilFactorCells(BtRow& b)
{
    QString& R = b.R;
    if (b.kind == 1) {
        cell(b.rows, withCommas(QStringLiteral("e  ") + individualRate(b, QStringLiteral("Arem"))), 9, QStringLiteral("L"));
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

PrintedRates printedRates(const QString& R, const QString& key, double quantity, bool maxOnly)
{
    PrintedRates out;
    if (key.isEmpty())
        return out;
    const MinMax r = pairOf(GetParamView(R, key));
    const double v = maxOnly ? r.max : r.min;
    if (!(v > 0))
        return out;
    const int decimals = printedRateDecimals(v);
    out.shown = true;
    out.minimum = printedNumber(toSingle(r.min), decimals);
    out.maximum = printedNumber(toSingle(r.max), decimals);
    out.totalValue = maxOnly ? r.max * quantity : (r.min + r.max) / 2 * quantity;
    out.total = printedNumber(out.totalValue, 1);
    return out;
}

// Minimum, maximum and total of the row: empty cells, the columns kept, when
// the position has no rate to show.
void writePrintedRates(QByteArray& rows, const PrintedRates& r)
{
    cell(rows, r.minimum, -1);
    cell(rows, r.maximum, -1);
    cell(rows, r.total, 1);
}

// Single rates, the total of the quantity and either the main-path share or
// the position's share of the total.
void writeRateCells(const BtRow& b, const QString& key, bool MHwNw, bool maxOnly)
{
    const PrintedRates r = printedRates(b.Rsec, key, b.q, maxOnly);
    const QString shareKey = b.SpNorm == 1 ? QStringLiteral("Pros")
                             : b.SpNorm == 2 ? QStringLiteral("Proa")
                                             : QStringLiteral("Prom");
    writePrintedRates(b.rows, r);
    if (MHwNw) {
        double mainPath = r.totalValue;
        if (b.summary)
            mainPath = b.q == 0 ? 0 : r.totalValue * numParam(b.R, QStringLiteral("Stck_Hw")) / b.q;
        else if (GetParam(b.R, QStringLiteral("Nbw")) == QLatin1String("true"))
            mainPath = 0;
        cell(b.rows, r.shown ? printedNumber(mainPath, 1) : QString(), 1);
    } else {
        // The share as the component list prints it, with one decimal.
        const double share = numParam(b.R, shareKey);
        if (share > 0)
            cell(b.rows, printedNumber(share, 1), 2);
    }
}

// What the printout says beside a norm or user-list rate and its row would
// otherwise leave unsaid: the temperature the norm's lower limit put in place
// of the component's (Tjv, Tbv: the row's temperature cell holds it), and why
// the row has no rate: the codes of that method (a complexity beyond the last
// band of the table says Err=NullFitSin or NullFitAws and Warn=Kom1SAw).
void appendNormRemarks(const BtRow& b, QString& remarks)
{
    for (const char* key : {"Tjv", "Tbv"}) {
        const QString floor = GetParam(b.Rsec, QLatin1String(key));
        if (!floor.isEmpty())
            appendRemark(remarks, QLatin1String(key) + u'=' + floor);
    }
    const QLatin1StringView own(b.SpNorm == 1 ? "Sin" : "Aws");
    bool missing = false;
    const QStringView f(b.p.WorkStr[Slot::F]);
    for (const QStringView item : f.split(u',', Qt::SkipEmptyParts)) {
        if (item.startsWith(u"Err=") && (item.endsWith(own) || item.endsWith(u"SAw"))) {
            appendRemark(remarks, item.toString());
            missing = true;
        }
    }
    if (missing && f.contains(u"Warn=Kom1SAw"))
        appendRemark(remarks, QStringLiteral("Warn=Kom1SAw"));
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
    for (qsizetype from = 0; from <= R.size();) {
        qsizetype comma = R.indexOf(u',', from);
        if (comma < 0)
            comma = R.size();
        const QStringView item = R.sliced(from, comma - from);
        if (item.startsWith(PiMark)) {
            if (!remarks.isEmpty())
                remarks += u',';
            remarks += item;
        }
        from = comma + 1;
    }
    // A handbook rate taken from the last row of its table for a larger part says
    // so beside the factors.
    if (b.SpNorm == 3 && b.p.WorkStr[Slot::F].contains(QLatin1String("Warn=K1Mil")))
        appendRemark(remarks, QStringLiteral("Warn=K1Mil"));
    if (b.SpNorm == 1 || b.SpNorm == 2)
        appendNormRemarks(b, remarks);
    const QString rtr = GetParam(b.Rsec, QStringLiteral("Rtr"));
    if (!rtr.isEmpty())
        appendRemark(remarks, QStringLiteral("Rtr=") + rtr);
    if (GetParam(b.S, QStringLiteral("Rtk")).isEmpty() &&
        (!GetParam(b.Q, QStringLiteral("Ntyp")).isEmpty() || !GetParam(b.S, QStringLiteral("Nmw")).isEmpty())) {
        const QString rte = GetParam(b.Q, QStringLiteral("Rte"));
        const QString rtv = GetParam(b.Rsec, QStringLiteral("Rtv"));
        if (!rte.isEmpty())
            appendRemark(remarks, QStringLiteral("Rte=") + rte);
        else if (!rtv.isEmpty())
            appendRemark(remarks, QStringLiteral("Rtv=") + rtv);
    }
    QString stress = b.S;
    SetParam(stress, QStringLiteral("Ari"), QString());
    SetParam(stress, QStringLiteral("Are"), QString());
    SetParam(stress, QStringLiteral("Arem"), QString());
    if (!stress.trimmed().isEmpty()) {
        if (remarks.isEmpty()) {
            // Alone, the stress data stay as they are.
            remarks = stress;
        } else {
            appendRemark(remarks, stress);
        }
    }
    remarks.replace(PiMark, QStringLiteral("Pi"));
    return remarks;
}

} // namespace

void writePositionTableHead(QByteArray& rows, int16_t SpNorm, bool MHwNw, bool M_ARBew, bool maxOnly)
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

void AusFileQslPos(QByteArray& rows, const QString& Stc, int16_t SpNorm, bool MHwNw, bool M_ARBew, bool maxOnly)
{
    Program& p = prog();
    const QString& id = p.WorkStr[Slot::Ident];
    const QString& R = p.WorkStr[Slot::R];
    const QString key = resultKey(SpNorm);
    const double q = numParam(Stc, QStringLiteral("Stck"));

    quantityCell(rows, q);
    p.WorkStr[Slot::Line] = designation();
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
    const PrintedRates rates = printedRates(R, key, q, maxOnly);
    writePrintedRates(rows, rates);
    if (MHwNw)
        cell(rows, rates.shown ? printedNumber(numParam(R, key + QStringLiteral("_Hw")) * q, 1) : QString(), 1);
    cell(rows, QString(), -1, QString(), 1, -1);
}

void AusFileBtDetail(QByteArray& rows, const QString& Stc, int16_t SpNorm, bool MHwNw, bool M_ARBew, bool maxOnly)
{
    Program& p = prog();
    BtRow b{rows, p, p.WorkStr[Slot::Ident], p.WorkStr[Slot::Q], p.WorkStr[Slot::S], p.WorkStr[Slot::R], SpNorm};
    b.q = numParam(Stc, QStringLiteral("Stck"));
    b.kind = individualRateKind(b.Q, b.S);
    if (SpNorm == 3) {
        b.model = GetParam(b.Q, QStringLiteral("Bacm")).toUpper();
        if (b.model.isEmpty())
            b.model = GetParam(b.Rsec, QStringLiteral("Bacm"));
    }
    b.R = b.Rsec;
    b.bac = GetParam(b.Q, QStringLiteral("Bac"));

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
    writeRateCells(b, resultKey(SpNorm), MHwNw, maxOnly);
    // 6. Remarks, closing the row.
    cell(b.rows, remarksOf(b), 9, QString(), 1, -1);
}
