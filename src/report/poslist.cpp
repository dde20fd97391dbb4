/*
 * Condenses the qpo lines into the "pol" file, one output line per top-level line, with each
 * expanded sub-list reduced to its opening line. condenseBlock walks a block to its matching
 * "Ende" line, scaling each position's quantity by the product of the enclosing sub-list
 * quantities. The rate sums build up in FitSum and FitSumHw of reportState(). The opening line is
 * then split into the work strings, and its R and F sections are rewritten before PosFueg rejoins
 * them. PosList resets the sums first, and each block clears them after use, so no block inherits
 * another's totals.
 */
#include "report/poslist.h"
#include "frame/workslots.h"
#include "frame/errors.h"
#include "frame/errptnr.h"
#include "frame/formatters.h"
#include "frame/interaction.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "position_line/posline.h"
#include "qlist/qslfile.h"
#include "report/linefacts.h"
#include "report/qpolines.h"
#include "report/reportstate.h"
#include "report/reporttext.h"
#include "frame/valuecheck.h"

#include <vector>

namespace {

// Per-block tallies: n counts counted positions, f those with operating data, and the fep flags
// pick which warnings the opening line gets.
struct Block {
    // Quantity factor per nesting level inside the block; level 1 (the block's own
    // list) holds 1, so the sums are those of one unit of the sub-list.
    std::vector<float> factors{1.0f};
    // Always the product of factors, kept in step as sub-lists open and close.
    float running = 1.0f;
    float n = 0, f = 0;
    bool fepQsl = false, fepAll = false, fepSin = false, fepMil = false;
};

// An empty list gives 1.
float productOf(const std::vector<float>& factors)
{
    float r = 1.0f;
    for (float x : factors)
        r *= x;
    return r;
}

// Line i of qpo, from its facts.
void countFacts(const LineFacts& pos, Block& b, bool MHwNw)
{
    ReportState& s = reportState();
    b.n += 1;
    if (pos.operatingData)
        b.f += 1;
    // The first code is GetParam(F, "Err"); an empty F has none.
    if (!pos.errors().isEmpty()) {
        const QString& code = pos.errors().front();
        if (code.endsWith(QLatin1String("Sin")))
            b.fepSin = true;
        else if (code.endsWith(QLatin1String("Mil")))
            b.fepMil = true;
        else
            b.fepAll = true;
    }
    // With factors {1, 2, 3} running is 6, so a position of quantity 2 adds its rates times 12.
    const double effective = double(b.running) * pos.quantity;
    // A summary line adds to the main-path sum by its main-path quantity, not by its full
    // quantity.
    const double hwQuantity = pos.summary() ? double(b.running) * pos.mainPathQuantity : effective;
    for (size_t m = 1; m <= 3; ++m) {
        const double valueMin = pos.rateMin[m];
        const double valueMax = pos.rateMax[m];
        // A method whose minimum rate is zero, negative or NaN adds nothing, and its maximum is
        // ignored too.
        if (!(valueMin > 0))
            continue;
        s.FitSum[m][1] += valueMin * effective;
        s.FitSum[m][2] += valueMax * effective;
        if (MHwNw && pos.onMainPath)
            s.FitSumHw[m] += (valueMin + valueMax) / 2 * hwQuantity;
    }
}

// Line i of qpo, too long for the line facts: split and looked up here.
void countPosition(const QpoLines& qpo, qsizetype i, Block& b, bool MHwNw)
{
    QString Stc;
    qpo.split(i, Stc);
    LineFacts pos;
    LineCodes codes;
    lookUpLongLine(Stc, true, pos, codes);
    countFacts(pos, b, MHwNw);
}

// Reads the block that line opening of qpo starts, from line next up to its
// closing line, and returns the condensed opening line; next is left behind the
// closing line.
QString condenseBlock(qsizetype opening, const QpoLines& qpo, QpoFacts& facts, qsizetype& next, bool MHwNw)
{
    Program& p = prog();
    ReportState& s = reportState();
    const QString lnr = GetParam(qpo.line(opening), QStringLiteral("Lnr"));
    Block b;
    while (next < qpo.size()) {
        const qsizetype i = next++;
        const QString& line = qpo.line(i);
        p.WorkStr[Slot::Line] = line;
        // Lines with a locked quantity are skipped, even an "Ende" or a sub-list head.
        if (isLockedQuantity(qpo.quantity(i)))
            continue;
        const QpoLines::Qm Qm = qpo.qm(i);
        if (Qm == QpoLines::Qm::Ende) {
            // Only the "Ende" whose Lnr equals the opening line's closes the block; any other
            // closes a nested sub-list.
            if (GetParam(line, QStringLiteral("Lnr")) == lnr)
                break;
            // Level 1 is never popped, so an unmatched "Ende" leaves running at 1 or above the
            // block level.
            if (b.factors.size() > 1)
                b.factors.pop_back();
            b.running = productOf(b.factors);
        } else if (Qm == QpoLines::Qm::Qsl && !qpo.unexpandedSubList(i)) {
            const float factor = float(qpo.quantity(i));
            b.factors.push_back(factor);
            b.running *= factor;
        } else {
            if (Qm == QpoLines::Qm::Qsl)
                b.fepQsl = true;
            // The opening line is split below, after every line of the block.
            if (const LineFacts* pos = facts.of(i))
                countFacts(*pos, b, MHwNw);
            else
                countPosition(qpo, i, b, MHwNw);
        }
    }

    QString Stc;
    qpo.split(opening, Stc);
    QString r = QStringLiteral("Pos=") + FormBerS(b.n, b.n, 0) + QStringLiteral(",Fein=") + FormBerS(b.f, b.f, 0);
    // The warnings go into the F section just split from the opening line, so PosFueg carries them
    // into the condensed line.
    QString& F = p.WorkStr[Slot::F];
    if (b.fepQsl)
        F += QStringLiteral(",Warn=FepQsl");
    if (b.fepAll)
        F += QStringLiteral(",Warn=FepAll");
    if (b.fepSin)
        F += QStringLiteral(",Warn=FepSin");
    if (b.fepMil)
        F += QStringLiteral(",Warn=FepMil");
    for (int m = 1; m <= 3; ++m) {
        // A method with no positive sum gets no entry in R.
        if (!(s.FitSum[size_t(m)][1] > 0))
            continue;
        r += u',' + kResultKeys[size_t(m)] + u'=' + FormBerD(s.FitSum[size_t(m)][1], s.FitSum[size_t(m)][2], 2);
        if (MHwNw)
            r += u',' + kResultKeys[size_t(m)] + QStringLiteral("_Hw=") +
                 FormBerD(s.FitSumHw[size_t(m)], s.FitSumHw[size_t(m)], 2);
    }
    p.WorkStr[Slot::R] = r;
    QString condensed;
    PosFueg(Stc, condensed);
    // Cleared so the next block starts from zero; the totals live only in r.
    s.FitSum = {};
    s.FitSumHw = {};
    return condensed;
}

} // namespace

bool PosList(bool MHwNw)
{
    ErrPtnr::CallStack(QStringLiteral("[XAQP] Sub PosList(MHwNw As Boolean)"));
    ErrPtnr::CallStackParam(QStringLiteral("MHwNw"), MHwNw);
    return ErrPtnr::guarded(QStringLiteral("XAQP"), QStringLiteral("PosList"), false, [&] {
        Program& p = prog();
        ReportState& s = reportState();
        s.FitSum = {};
        s.FitSumHw = {};
        const std::shared_ptr<const QpoLines> qpo = reportQpoOrNotFound();
        const std::shared_ptr<QpoFacts> facts = reportFacts(qpo);
        QslLineWriter out;
        const QString pol = scratchFile(Slot::Tp2, QStringLiteral("pol"));
        if (!out.open(pol))
            throw TarnError(QStringLiteral("Cannot write %1").arg(pol), ErrNo::PathFileAccess);
        InfoList& list = ui().infoList();
        if (qpo->size() > 0)
            list.Add(qpo->line(0));
        for (qsizetype next = 1; next < qpo->size();) {
            const qsizetype i = next++;
            QString line = qpo->line(i);
            p.WorkStr[Slot::Line] = line;
            // Only an unlocked, expanded line with a Qm kind opens a block; condenseBlock moves
            // next past its "Ende", so the inner lines are not written on their own.
            if (!isLockedQuantity(qpo->quantity(i)) && qpo->qm(i) != QpoLines::Qm::None && !qpo->unexpandedSubList(i))
                line = condenseBlock(i, *qpo, *facts, next, MHwNw);
            out.writeLine(line);
            list.Update(line);
        }
        out.close();
        return true;
    });
}
