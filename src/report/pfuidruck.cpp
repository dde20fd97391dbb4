/*
 * Prints the ranking lists of sub-Q-lists ("qs") or components ("bt") for each method named in the
 * run, reading the sorted "pfui" files from Tp2. DruckPfui walks the methods in printing order and
 * prints a message instead of a list when the method lacks error-free totals, when its file is
 * missing or empty, or when the file holds the ABBRUCH mark. For each file line it first calls
 * PosTrenn to load the line's sections into the work strings. AusPfuiQslPos or AusPfuiBtPos then
 * read those sections to build the entry block, and DruckBlock prints it. The entry builders share
 * state through prog().WorkStr: they write the description into the Line slot and clear keys of
 * the F and R sections for the current line.
 */
#include "report/pfuidruck.h"
#include "calculation/runvalues.h"
#include "frame/workslots.h"
#include "frame/errptnr.h"
#include "frame/formatters.h"
#include "frame/interaction.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "printing/printjob.h"
#include "position_line/posline.h"
#include "qlist/qslfile.h"
#include "report/fehlpos.h"
#include "report/pfui.h"
#include "report/positionen.h"
#include "report/reportstate.h"
#include "report/reporttext.h"

#include <QFileInfo>
#include <algorithm>

namespace {

const QChar kErrorMark(149);
const QChar kWarningMark(187);

struct Method {
    int m;          // index of the run totals
    QChar digit;    // digit in "Norm"
    QString label;  // label of the entries
};

// Printing order: norm, user list, MIL-HDBK-217F.
const std::array<Method, 3>& methods()
{
    // The method index and the "Norm" digit differ: index 2 (user list) has digit '3' and index 3
    // (MIL) has digit '2'. So methods "13" print YK, then AWS.
    static const std::array<Method, 3> list = {Method{1, u'1', QStringLiteral("YK ")},
                                               Method{2, u'3', QStringLiteral("AWS")},
                                               Method{3, u'2', QStringLiteral("MIL")}};
    return list;
}

// Every label other than "AWS" and "MIL", including "YK ", counts as method 1.
int methodOfLabel(const QString& label)
{
    if (label == QLatin1String("AWS"))
        return 2;
    if (label == QLatin1String("MIL"))
        return 3;
    return 1;
}

// ">= 5 %": the limit with a blank in place of the sign of a positive number,
// in the decimal mark of language (">= 2,5 %" in German).
QString limitText(double limit, int language)
{
    const QString number = printedStoredFigure(plainSingle(limit), language);
    return QStringLiteral(">=") + (limit < 0 ? QString() : QStringLiteral(" ")) + number + QStringLiteral(" %");
}

// The rate text of a line: 26 characters, and 7 more with the share ("  5,2 %").
constexpr qsizetype RateTextWidth = 26;
constexpr qsizetype ShareWidth = 7;

// The rate of the entry over its quantity, 26 characters, followed by the share
// when the line has one. A rate wider than its column is printed whole, a blank
// before the share (fillBlock gives its line of the description less room).
// valid is false when the shown value is 0.
QString rateText(const QString& label, double quantity, bool component, bool maxOnly, bool& valid)
{
    // The rate pair comes from the R section under the method's result key and is scaled by the
    // quantity in single precision. For example, a pair 0.5/0.8 with quantity 4 shows the range 2
    // to 3.2.
    const int m = methodOfLabel(label);
    const ParamPair pair = GetParamPair(prog().WorkStr[Slot::R], kResultKeys[size_t(m)]);
    const float minimum = float(pair.valueMin) * float(quantity);
    const float maximum = float(pair.valueMax) * float(quantity);
    const float v = maxOnly ? maximum : minimum;
    valid = v != 0;
    // A component whose shown value is 0 or below prints without decimals.
    const int decimals = component && v <= 0 ? 0 : printedRateDecimals(v);
    QString text = label + QLatin1Char(' ') +
                   (maxOnly ? printedFigure(v, decimals) : printedRange(minimum, maximum, decimals)) + QStringLiteral(" fit");
    // A text shorter than the column is padded to 26 characters; a longer one keeps its length and
    // gets a trailing blank.
    text = text.size() < RateTextWidth ? FormStr(text, int(RateTextWidth), QStringLiteral(" ")) : text + u' ';
    // The share is read from the R section, so it must still be there when this runs. A share of 0
    // or less adds nothing.
    const double percent = numParam(prog().WorkStr[Slot::R], percentKey(m));
    if (percent > 0)
        text += FormZahl(percent, 3, 1) + QStringLiteral(" %");
    return text;
}

// The description broken into the block: line 1 of width w1 with the rate
// behind it, further lines of width w2.
void fillBlock(QString description, const QString& rate, ReportBlock& Poz, int16_t& Apz)
{
    const int columns = printState().PrSpalten;
    // The first line narrows by however much the rate exceeds its standard width. For example,
    // with 100 columns and a 36-character rate with share (standard 33), w1 = 100 - 37 - 3 = 60
    // and w2 = 81.
    const qsizetype standard = RateTextWidth + (rate.endsWith(QLatin1String(" %")) ? ShareWidth : 0);
    const int16_t w1 = int16_t(columns - 37 - std::max<qsizetype>(0, rate.size() - standard));
    const int16_t w2 = int16_t(columns - 19);
    QString rest;
    // Poz[0] stays empty: the lines start at index 1, and Apz counts them.
    Poz.assign(2, QString());
    Poz[1] = ZellText(1, w1, description, rest, rate);
    Apz = 1;
    while (!rest.isEmpty()) {
        const QString before = rest;
        QString piece;
        piece = ZellText(4, w2, piece, rest, QString());
        // Without this check, an unchanged rest would loop forever.
        if (rest == before)
            break; // a print area too narrow for any text beside the indent
        // Blank pieces are dropped without being counted.
        if (piece.trimmed().isEmpty())
            continue;
        Poz.push_back(piece);
        ++Apz;
    }
}

void addCodeLines(const QString& key, const QString& lead, ReportBlock& Poz, int16_t& Apz)
{
    // Every "key=code" item of the F section adds one indented line, so duplicate items print
    // twice. Other keys are passed over.
    for (const QString& item : prog().WorkStr[Slot::F].split(u',')) {
        if (!item.startsWith(key + QLatin1Char('=')))
            continue;
        const QString code = item.mid(key.size() + 1).trimmed();
        Poz.push_back(QString(11, u' ') + lead + errorCodeText(code));
        ++Apz;
    }
}

void heading(const QString& kind, double lines, bool MArchPage, bool columnHead, const QString& limit, int textId)
{
    // Any kind other than "qs" takes the components heading.
    DruckUeberschrift(kind == QLatin1String("qs") ? QStringLiteral("PFUIQS") : QStringLiteral("PFUIBT"), lines,
                      MArchPage, columnHead, false, false, limit, textId);
}

} // namespace

void AusPfuiQslPos(const RunValues& run, const QString& Nname, const QString& Stc, ReportBlock& Poz, int16_t& Apz)
{
    // The call stack and parameters are recorded for the error handler before the guarded body
    // runs.
    ErrPtnr::CallStack(QStringLiteral("[XAQP] Sub AusPfuiQslPos(Nname$, Stc$, Poz() As String, Apz%)"));
    ErrPtnr::CallStackParam(QStringLiteral("Apz"), int(Apz));
    ErrPtnr::CallStackParam(QStringLiteral("Poz()"), QStringLiteral("Poz()"));
    ErrPtnr::CallStackParam(QStringLiteral("Stc"), Stc);
    ErrPtnr::CallStackParam(QStringLiteral("Nname"), Nname);
    ErrPtnr::guarded(QStringLiteral("XAQP"), QStringLiteral("AusPfuiQslPos"), false, [&] {
        Program& p = prog();
        // Apz is reset first, so each early return leaves an empty block.
        Apz = 0;
        const double quantity = readLeadingNumber(GetParam(Stc, QStringLiteral("Stck")));
        // Written as a negation so that a NaN quantity also yields no lines.
        if (!(quantity > 0))
            return true;
        bool valid = false;
        const QString rate = rateText(Nname, quantity, false, run.maxValuesOnly, valid);
        if (!valid)
            return true;

        // The warning that a sub-list lacks the other method's results says
        // nothing in the list of this method.
        const QString foreign = Nname == QLatin1String("MIL") ? QStringLiteral("FepSin") : QStringLiteral("FepMil");
        // This clears the warning in WorkStr F itself, before addCodeLines reads it.
        if (GetParam(p.WorkStr[Slot::F], QStringLiteral("Warn")) == foreign)
            SetParam(p.WorkStr[Slot::F], QStringLiteral("Warn"), QString());

        QString& d = p.WorkStr[Slot::Line];
        // The description starts with the quantity in a 10-wide field, followed by comma-joined,
        // non-empty parts.
        d = formatQuantity(quantity, 10) + QLatin1Char(' ');
        const QString lnr = GetParam(p.WorkStr[Slot::Ident], QStringLiteral("Lnr"));
        if (!lnr.isEmpty())
            d += QStringLiteral("Lnr=") + lnr;
        auto add = [&d](const QString& part) {
            if (!part.isEmpty())
                d += QLatin1Char(',') + part;
        };
        for (const char* key : {"Sl", "Typ", "Yk", "An"})
            add(GetParam(p.WorkStr[Slot::Ident], QLatin1String(key)));
        add(p.WorkStr[Slot::S]);
        add(p.WorkStr[Slot::F]);
        QString results = p.WorkStr[Slot::R];
        // Only the copy loses these keys; WorkStr R keeps them for rateText and later readers.
        SetParam(results, QStringLiteral("Nev,Tur,Fit,Fita,Fitm,Pros,Proa,Prom"), QString());
        add(results);
        add(GetParam(p.WorkStr[Slot::B], QStringLiteral("Be")));

        fillBlock(d, rate, Poz, Apz);
        // Error lines come before warning lines.
        addCodeLines(QStringLiteral("Err"), QString(kErrorMark) + QLatin1Char(' '), Poz, Apz);
        addCodeLines(QStringLiteral("Warn"), QString(kWarningMark), Poz, Apz);
        return true;
    });
}

void AusPfuiBtPos(const RunValues& run, const QString& Nname, const QString& Stc, ReportBlock& Poz, int16_t& Apz)
{
    Program& p = prog();
    Apz = 0;
    // ARBew is cleared in the R section itself for the user list and MIL only.
    if (Nname == QLatin1String("AWS") || Nname == QLatin1String("MIL"))
        SetParam(p.WorkStr[Slot::R], QStringLiteral("ARBew"), QString());
    const double quantity = readLeadingNumber(GetParam(Stc, QStringLiteral("Stck")));
    bool valid = false;
    const QString rate = rateText(Nname, quantity, true, run.maxValuesOnly, valid);
    // The share key is cleared only after rateText has read it.
    SetParam(p.WorkStr[Slot::R], percentKey(methodOfLabel(Nname)), QString());
    p.WorkStr[Slot::Line] = BtBeschreibung(run, quantity, false);
    fillBlock(p.WorkStr[Slot::Line], rate, Poz, Apz);
    addCodeLines(QStringLiteral("Warn"), QString(kWarningMark), Poz, Apz);
}

void DruckPfui(const RunValues& run, const QString& kind, bool MArchPage)
{
    Program& p = prog();
    const bool sublists = kind == QLatin1String("qs");
    const QString& norm = run.methods;
    // The limit passes through single precision before it is printed.
    const double limitValue = float(sublists ? run.sublistLimit : run.componentLimit);
    // The printout uses the print language; the info list uses the program language.
    const int dr = p.LangDruck;
    const QString limit = limitText(limitValue, dr);
    const QString shownLimit = limitText(limitValue, p.LangNr);
    const QString indent(11, u' ');

    for (size_t i = 0; i < methods().size(); ++i) {
        const Method& method = methods()[i];
        if (!norm.contains(method.digit))
            continue;
        // Text ids follow the printing index: for example, MIL (i = 2) gives 254 for "qs" and 268
        // for "bt".
        const int textId = (sublists ? 251 : 265) + int(i) + 1;
        ui().infoList().Add(msgAnsi(textId, p.LangNr, {shownLimit}));
        PrFont(7.5, true, false, QStringLiteral("Courier New"));

        // A zero in FitSumOk[m][1] sends message 255 to both the info list and the printout, and
        // no file is read.
        if (reportState().FitSumOk[size_t(method.m)][1] == 0) {
            ui().infoList().Add(msgAnsi(255, p.LangNr));
            heading(kind, 4.4, MArchPage, false, limit, textId);
            PrText(msgAnsi(255, dr));
            PrLf(1);
            continue;
        }

        const QString file = scratchFile(Slot::Tp2, QStringLiteral("pfui") + kind + methodSuffix(method.m));
        const QFileInfo info(nativePath(file));
        if (!info.exists() || info.size() == 0) {
            heading(kind, 4.4, MArchPage, false, limit, textId);
            PrText(indent + msgAnsi(234, dr));
            PrLf(1);
            continue;
        }
        QStringList lines;
        {
            QslLineReader in(file);
            while (in.isOpen() && !in.atEnd())
                lines << in.readPhysicalLine();
        }
        // The text after "ABBRUCH" (for example "100" from "ABBRUCH100") fills message 438.
        if (!lines.isEmpty() && lines.first().trimmed().startsWith(QLatin1String("ABBRUCH"))) {
            heading(kind, 5.6, MArchPage, false, limit, textId);
            PrText(indent + msgAnsi(438, dr, {lines.first().trimmed().mid(7)}));
            PrLf(1);
            PrText(indent + msgAnsi(439, dr));
            PrLf(1);
            continue;
        }

        bool first = true;
        ReportBlock block;
        int16_t count = 0;
        // Each line is a copy, so SetParam and PosTrenn do not change the read list.
        for (QString line : lines) {
            if (sublists)
                SetParam(line, QStringLiteral("Hier"), QString());
            else if (!line.startsWith(QLatin1String("Stck=")))
                continue;
            QString Stc;
            // PosTrenn must run first: it fills Stc and the work-string sections that the entry
            // builders read.
            PosTrenn(line, Stc);
            if (sublists)
                AusPfuiQslPos(run, method.label, Stc, block, count);
            else
                AusPfuiBtPos(run, method.label, Stc, block, count);
            // The heading is printed once, before the first block, and reserves room for that
            // block's lines plus the column head.
            if (first) {
                heading(kind, count + 3.2 + 1.5, MArchPage, true, limit, textId);
                first = false;
            }
            DruckBlock(block, count, MArchPage);
        }
    }
}
