#include "report/totals.h"
#include "frame/workslots.h"
#include "calculation/calcinterface.h"
#include "calculation/runvalues.h"
#include "frame/errors.h"
#include "frame/errptnr.h"
#include "frame/formatters.h"
#include "frame/interaction.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "position_line/posline.h"
#include "report/linefacts.h"
#include "report/qpolines.h"
#include "report/reportstate.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {


// The group number of each class group (the first two characters of a class
// code) the totals met, by its characters packed into a number (its length
// above them): the configuration does not change while the totals are made.
using ClassGroups = std::unordered_map<quint64, int>;

quint64 classGroupKey(QStringView cc)
{
    Q_ASSERT(cc.size() <= 2); // two characters and the length fit apart
    quint64 key = quint64(cc.size()) << 32;
    for (qsizetype i = 0; i < cc.size(); ++i)
        key |= quint64(cc[i].unicode()) << (16 * i);
    return key;
}

struct Counts {
    long anzposq = 0, anzposb = 0, nfein = 0;
    double sumstc = 0;
};

// The error codes of a position, each counted for the methods its family
// names by its last three characters. A code also keeps the position from the
// methods it stopped (any code but the two of a missing table rate stops the
// handbook's calculation, as the handbook computes after the norm): a method
// the run computes that got no result from such a position counts it as
// missing too, so that its total is not printed as complete.
void countCodes(const LineFacts& pos, ErrCounts& Errg, const MethodSet& methods)
{
    std::array<bool, 4> counted{}; // index 0: a code that bars every method
    const auto count = [&](int k) {
        ++Errg[k];
        counted[size_t(k)] = true;
    };
    for (const QString& code : pos.errors()) {
        const QStringView tail = QStringView(code).right(3);
        if (tail == QLatin1String("Sin")) {
            count(1);
        } else if (tail == QLatin1String("Aws")) {
            count(2);
        } else if (tail == QLatin1String("SAw")) {
            count(1);
            count(2);
        } else if (tail == QLatin1String("Mil")) {
            count(3);
        } else {
            count(0);
        }
    }
    if (pos.errors().isEmpty() || counted[0])
        return;
    for (size_t k = 1; k <= 3; ++k)
        if (methods[k] && !counted[k] && !(pos.rateMin[k] > 0))
            ++Errg[int(k)];
}

// Adds a line whose facts are known (of a sub-list's lines, only
// individualData is read).
void countLine(const QpoLines& qpo, qsizetype i, const LineFacts& pos, QpoLines::Qm Qm, std::vector<float>& mult,
               Counts& c, ErrCounts& Errg, bool MHwNw, bool M_Stat, const MethodSet& methods,
               ClassGroups& groupOfClass, ReportState& s)
{
    if (pos.individualData)
        ++c.nfein;

    if (Qm == QpoLines::Qm::Ende) {
        if (mult.size() <= 1)
            throw TarnError(QStringLiteral("qpo: a closing line without an open sub-list"), ErrNo::SubscriptOutOfRange);
        mult.pop_back();
        return;
    }
    if (Qm != QpoLines::Qm::None) {
        ++c.anzposq;
        mult.push_back(toSingle(qpo.quantity(i) * mult.back()));
        return;
    }

    const double M = mult.back();
    ++c.anzposb;
    countCodes(pos, Errg, methods);

    const QStringView cc = QStringView(pos.bac()).left(2);
    const double quantity = pos.quantity;
    const double Stk = M * quantity;
    // The summary position of a sub-list counts on the main path with its
    // main-path connection count.
    const double hwQuantity = pos.summary() ? M * pos.mainPathQuantity : Stk;
    const bool onMainPath = pos.onMainPath;

    for (int k = 1; k <= 3; ++k) {
        const double valueMin = pos.rateMin[size_t(k)];
        const double valueMax = pos.rateMax[size_t(k)];
        if (valueMin <= 0)
            continue;
        auto& f = s.FitSum[size_t(k)];
        f[1] += valueMin * Stk;
        f[2] += valueMax * Stk;
        f[0] = (f[1] + f[2]) / 2;
        if (MHwNw && onMainPath)
            s.FitSumHw[size_t(k)] += (valueMin + valueMax) * hwQuantity / 2;
    }
    if (cc != QLatin1String("51"))
        c.sumstc += Stk;
    if (M_Stat) {
        const quint64 key = classGroupKey(cc);
        auto known = groupOfClass.find(key);
        if (known == groupOfClass.end())
            known = groupOfClass
                        .emplace(key, cc.isEmpty() ? 0 : int(numParam(prog().Cf, QStringLiteral("G") + cc.toString())))
                        .first;
        const int g = known->second;
        if (g < 0 || size_t(g) >= s.GrpSum.size())
            throw TarnError(QStringLiteral("Group number %1 of class group %2 outside the group table (Ag)").arg(g).arg(cc),
                            ErrNo::SubscriptOutOfRange);
        auto& grp = s.GrpSum[size_t(g)];
        grp[0][0] += M * quantity;
        for (int k = 1; k <= 3; ++k) {
            const double valueMin = pos.rateMin[size_t(k)];
            const double valueMax = pos.rateMax[size_t(k)];
            if (valueMin <= 0)
                continue;
            grp[size_t(k)][1] += valueMin * Stk;
            grp[size_t(k)][2] += valueMax * Stk;
            grp[size_t(k)][0] += (valueMin + valueMax) / 2 * Stk;
        }
    }
    ui().infoList().Add(progressLine(s.FitSum[1][0], s.FitSum[2][0], s.FitSum[3][0]));
}

// Line i of qpo. The work strings are left to lastSplit.
void addLine(const QpoLines& qpo, qsizetype i, QpoFacts& facts, PendingSplit& lastSplit, std::vector<float>& mult,
             Counts& c, ErrCounts& Errg, bool MHwNw, bool M_Stat, const MethodSet& methods,
             ClassGroups& groupOfClass, ReportState& s)
{
    const QpoLines::Qm Qm = qpo.qm(i);
    if (qpo.quantity(i) < 0)
        return;
    if (qpo.unexpandedSubList(i)) {
        ++Errg[-1];
        ++c.anzposq;
        return;
    }
    // Of a sub-list's head or closing line only individualData is read: the
    // rest of its facts is not made for it.
    if (Qm != QpoLines::Qm::None) {
        if (const std::optional<bool> individualData = facts.individualDataOf(i)) {
            lastSplit.set(i);
            LineFacts pos;
            pos.individualData = *individualData;
            countLine(qpo, i, pos, Qm, mult, c, Errg, MHwNw, M_Stat, methods, groupOfClass, s);
            return;
        }
    } else if (const LineFacts* pos = facts.of(i)) {
        lastSplit.set(i);
        countLine(qpo, i, *pos, Qm, mult, c, Errg, MHwNw, M_Stat, methods, groupOfClass, s);
        return;
    }
    lastSplit.cancel();
    // Too long for the line facts: split and looked up here.
    QString Stc;
    qpo.split(i, Stc);
    LineFacts pos;
    LineCodes codes;
    lookUpLongLine(Stc, Qm == QpoLines::Qm::None, pos, codes);
    countLine(qpo, i, pos, Qm, mult, c, Errg, MHwNw, M_Stat, methods, groupOfClass, s);
}

} // namespace

QString progressField(double v)
{
    const double r = std::round(v);
    if (r == 0)
        return QString(16, u' ');
    // A whole number of at most 15 digits (every such number is exact) has the
    // same digits as an integer, and they are made without the floating-point
    // formatter.
    if (std::abs(r) < 1.0e15)
        return QString::number(qint64(r)).rightJustified(16, u' ');
    return QString::number(r, 'f', 0).rightJustified(16, u' ');
}

QString progressLine(double first, double second, double third)
{
    // The totals grow by every position: one line a position, its digits
    // written in place.
    constexpr qsizetype Width = 16;
    const std::array<double, 3> totals{std::round(first), std::round(second), std::round(third)};
    for (const double r : totals)
        if (!(std::abs(r) < 1.0e15)) // wider than 16 characters, or not a number
            return progressField(first) + progressField(second) + progressField(third);
    // Each field is blanked in one copy of its width, and its digits are
    // written from its right, two a step.
    static constexpr std::array<char16_t, Width> blanks = [] {
        std::array<char16_t, Width> b{};
        for (char16_t& c : b)
            c = u' ';
        return b;
    }();
    QString out(3 * Width, Qt::Uninitialized);
    char16_t* field = reinterpret_cast<char16_t*>(out.data());
    for (const double r : totals) {
        std::copy(blanks.begin(), blanks.end(), field);
        const qint64 n = qint64(r);
        quint64 u = n < 0 ? quint64(0) - quint64(n) : quint64(n);
        qsizetype k = Width;
        while (u >= 10) {
            const unsigned pair = unsigned(u % 100);
            u /= 100;
            field[--k] = char16_t(u'0' + pair % 10);
            field[--k] = char16_t(u'0' + pair / 10);
        }
        if (u != 0)
            field[--k] = char16_t(u'0' + u);
        if (n < 0)
            field[--k] = u'-';
        field += Width;
    }
    return out;
}

// The report's method order: norm, user list, handbook.
MethodSet selectedMethods(const RunValues& run)
{
    return {false, run.computes(u'1'), run.computes(u'3'), run.computes(u'2')};
}

bool TotalSum(QString& res, ErrCounts& Errg, bool MHwNw, bool M_Stat, const MethodSet& methods)
{
    ReportState& s = reportState();
    // A repeat from the error dialog starts again from the counts on entry.
    const ErrCounts errgOnEntry = Errg;
    const std::vector<MethodTotals> grpOnEntry = s.GrpSum;
    return ErrPtnr::guarded(QStringLiteral("XAQP"), QStringLiteral("TotalSum"), false, [&] {
        Errg = errgOnEntry;
        s.GrpSum = grpOnEntry;
        s.FitSum = {};
        s.FitSumHw = {};
        ui().infoList().Clear();
        ui().infoList().Add(msgAnsi(209, prog().LangNr));
        ui().infoList().Add(msgAnsi(210, prog().LangNr));

        const std::shared_ptr<const QpoLines> qpo = reportQpoOrNotFound();
        const std::shared_ptr<QpoFacts> facts = reportFacts(qpo);
        // One multiplier per open nesting level; level 0 holds 1.
        std::vector<float> mult{1.0f};
        Counts c;
        ClassGroups groupOfClass;
        PendingSplit lastSplit(*qpo);
        // Line 0 is the head line of the Q-list.
        // The work string ends as the last line; a line left by an error is
        // the one it holds.
        QString& line = prog().WorkStr[Slot::Line];
        for (qsizetype i = 1; i < qpo->size(); ++i)
            stepOnLine(*qpo, i, line, [&] {
                addLine(*qpo, i, *facts, lastSplit, mult, c, Errg, MHwNw, M_Stat, methods, groupOfClass, s);
            });
        if (qpo->size() > 1)
            line = qpo->line(qpo->size() - 1);
        lastSplit.finish();

        s.FitSumOk = {};
        for (int k = 1; k <= 3; ++k)
            if (Errg[-1] == 0 && Errg[0] == 0 && Errg[k] == 0)
                s.FitSumOk[size_t(k)] = s.FitSum[size_t(k)];
        res += QStringLiteral(",Anzposq=%1,Anzposb=%2,Nfein=%3,Sumstc=%4")
                   .arg(c.anzposq)
                   .arg(c.anzposb)
                   .arg(c.nfein)
                   .arg(plainNumber(c.sumstc));
        return true;
    });
}

namespace {

// FormZahl(total, 11, 1) without the blanks it is aligned with (FormZahl
// writes no other white space).
QString totalFigure(double total)
{
    const QString number = FormZahl(total, 11, 1);
    QStringView digits = number;
    while (!digits.isEmpty() && digits.front() == u' ')
        digits = digits.sliced(1);
    while (!digits.isEmpty() && digits.back() == u' ')
        digits.chop(1);
    return digits.toString();
}

// FormStr(label + " " + value, 18, " ") + FormZahl(total, 11, 1) + " fit", made
// in one string, where the value and the total fit their columns. A wider one
// is printed whole: the total keeps its column as long as its leading blanks
// make room, and the line grows only by what they cannot (its line of the
// description is that much shorter, see rateLineOverhang). Two blanks at least
// stand between the value and the total: one would read as a blank between
// the total's groups of digits ("263153472 163 141 932"). Written into line,
// whose room is used again: a caller that keeps its lines from position to
// position makes no new text for them.
void writeRateLine(QString& line, QLatin1StringView label, const QString& value, double total)
{
    constexpr qsizetype Width = 18;
    // Kept: the totals of components repeat (the format a number of its own),
    // kept as the figure without the blanks it is aligned with.
    const QString digits = keptNumberText(total, 1112, [total] { return totalFigure(total); });
    constexpr QLatin1StringView unit(" fit");
    const qsizetype valueEnd = label.size() + 1 + value.size();
    const qsizetype digitsAt = std::max(Width + 13, valueEnd + 2 + digits.size()) - digits.size();
    // Every character of the line is written in place.
    line.resize(digitsAt + digits.size() + unit.size());
    char16_t* out = reinterpret_cast<char16_t*>(line.data());
    out = std::copy(label.begin(), label.end(), out);
    *out++ = u' ';
    out = std::copy_n(reinterpret_cast<const char16_t*>(value.constData()), value.size(), out);
    out = std::fill_n(out, digitsAt - valueEnd, u' ');
    out = std::copy_n(reinterpret_cast<const char16_t*>(digits.constData()), digits.size(), out);
    std::copy(unit.begin(), unit.end(), out);
}

} // namespace

qsizetype rateLineOverhang(const QString& line)
{
    // The unit stands near the end, before a marker or two: looked for from
    // the end, without a search of the whole line.
    constexpr std::array<char16_t, 4> unit{u' ', u'f', u'i', u't'};
    const char16_t* s = reinterpret_cast<const char16_t*>(line.constData());
    for (qsizetype end = line.size() - qsizetype(unit.size()); end >= 0; --end)
        if (std::equal(unit.begin(), unit.end(), s + end))
            return std::max<qsizetype>(0, end + 4 - RateLineWidth);
    return 0;
}

void FitText(const RunValues& run, double quantity, std::array<QString, 4>& lines, const ParamLookUp* lookedUpRates)
{
    static constexpr std::array<QLatin1StringView, 4> labels = {QLatin1StringView(), QLatin1StringView("YK "),
                                                                QLatin1StringView("AWS"), QLatin1StringView("MIL")};
    const bool maxOnly = run.maxValuesOnly;
    // The three rates of R in one pass, when R is short enough for that.
    const QString& R = prog().WorkStr[Slot::R];
    std::array<ParamLookUp, 3> keys{{{kResultKeys[1], {}}, {kResultKeys[2], {}}, {kResultKeys[3], {}}}};
    const ParamLookUp* rates = lookedUpRates;
    if (!rates && lookUpParams(R, keys.data(), keys.size()))
        rates = keys.data();
    size_t n = 0;
    for (int k = 1; k <= 3; ++k) {
        const MinMax r = pairOf(rates ? rates[k - 1].value : GetParamView(R, kResultKeys[size_t(k)]));
        const double v = maxOnly ? r.max : r.min;
        if (!(v > 0))
            continue;
        ++n;
        const int decimals = printedRateDecimals(v);
        const QString value = maxOnly ? printedFigure(v, decimals) : printedRange(toSingle(r.min), toSingle(r.max), decimals);
        const double total = maxOnly ? r.max * quantity : (r.min + r.max) / 2 * quantity;
        writeRateLine(lines[n], labels[size_t(k)], value, total);
    }
}
