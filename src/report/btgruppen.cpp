/*
 * Prints the components of the group files in group order and writes the component-list rows of
 * the result file. DruckBtGruppen takes each group's lines from the kept group files in memory
 * when there are any, else from the files on disk. It splits each line into the work strings and
 * prints it through one shared block, under a heading given once. ComponentListRows decides at
 * construction whether the stored method gets a list, writes the list's head before its first row
 * and writes each row at once. Its finish splits the last line again so the work strings end as
 * that line left them.
 */
#include "report/btgruppen.h"
#include "calculation/runvalues.h"
#include "frame/workslots.h"
#include "frame/codepage.h"
#include "frame/errors.h"
#include "frame/formatters.h"
#include "frame/interaction.h"
#include "frame/numbers.h"
#include "frame/outputfiles.h"
#include "frame/paramstring.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "printing/printjob.h"
#include "position_line/posline.h"
#include "qlist/qslfile.h"
#include "report/pfui.h"
#include "report/posfile.h"
#include "report/positionen.h"
#include "report/printroutines.h"
#include "report/reportstate.h"
#include "report/reporttext.h"
#include "report/sylk.h"
#include "frame/valuecheck.h"

#include <QFileInfo>

void DruckBtGruppen(const RunValues& run, double unassigned, bool MArchPage, bool M_ARSoList, bool M_ARBew)
{
    Program& p = prog();
    PrFont(7.5, true, false, QStringLiteral("Courier New"));
    ui().infoList().Add(QString());
    // Whether the heading has been given; when it is still false after all groups, the heading is
    // given without components.
    bool printed = false;
    // The lists of a component's lines are kept from component to component;
    // a printed block leaves its lines empty.
    QStringList lines{QString()};
    ReportBlock block;
    // The component of the split line: the work strings hold its sections.
    auto printComponent = [&](const QString& Stc) {
        int16_t count = 0;
        // AusBtPos fills lines and count from the work strings; block grows to at least as many
        // lines and never shrinks, and the swap moves each line in without copying while handing
        // the block's old line back to lines.
        AusBtPos(run, Stc, lines, count);
        if (block.size() < size_t(lines.size()))
            block.resize(size_t(lines.size()));
        for (qsizetype i = 0; i < lines.size(); ++i)
            block[size_t(i)].swap(lines[i]);
        if (!printed) {
            // The heading before the first component asks room for that component's lines and 7.5
            // more: a component of 3 lines asks 10.5.
            double needed = count + 7.5;
            DruckUeberschrift(QStringLiteral("BE"), needed, MArchPage, true, M_ARSoList, M_ARBew);
            printed = true;
        }
        DruckBlock(block, count, MArchPage);
    };
    const KeptGroupFiles* kept = keptGroupFiles();
    // Groups 1 to 99 give the names gr.01 to gr.99; group 7 gives gr.07.
    for (int group = 1; group <= 99; ++group) {
        const QString file = scratchFile(Slot::Tp2, QStringLiteral("gr.") + QStringLiteral("%1").arg(group, 2, 10, QLatin1Char('0')));
        // With kept group files the lines come from memory and no file on disk is read; a group
        // absent from them has nothing to print.
        if (kept) {
            const auto keptFile = kept->files.find(file);
            if (keptFile == kept->files.end())
                continue;
            for (const GroupLine& line : keptFile->second) {
                QString Stc;
                // A line taken from qpo (qpoLine >= 0) is judged by its quantity item, any other
                // by its Stck parameter; either must be above zero to be printed.
                if (line.qpoLine >= 0) {
                    // The line starts with its quantity item.
                    if (readLeadingNumber(line.trimmedQuantity()) <= 0)
                        continue;
                } else if (!line.text().startsWith(QLatin1String("Stck=")) || numParam(line.text(), QStringLiteral("Stck")) <= 0) {
                    continue;
                }
                splitGroupLine(line, Stc);
                printComponent(Stc);
            }
            continue;
        }
        // A missing or empty group file is skipped, but one that exists and cannot be opened stops
        // the report with an error.
        const QFileInfo info(nativePath(file));
        if (!info.exists() || info.size() == 0)
            continue;
        QslLineReader in(file);
        if (!in.isOpen())
            throw TarnError(QStringLiteral("Cannot read %1: %2").arg(file, in.errorString()), ErrNo::PathFileAccess);
        while (!in.atEnd()) {
            const QString line = in.readPhysicalLine();
            if (!line.startsWith(QLatin1String("Stck=")) || numParam(line, QStringLiteral("Stck")) <= 0)
                continue;
            QString Stc;
            PosTrenn(line, Stc);
            printComponent(Stc);
        }
    }
    if (!printed) {
        // Without any component the heading asks 4.5 when the line of unassigned components
        // follows and 3.0 when it does not.
        double needed = unassigned > 0 ? 4.5 : 3.0;
        DruckUeberschrift(QStringLiteral("BE"), needed, MArchPage, false, M_ARSoList, M_ARBew);
    }
    if (unassigned > 0) {
        PrLf(0.5);
        PrFont(7.5, true, false, QStringLiteral("Courier New"));
        PrText(msgAnsi(271, p.LangDruck, {formatQuantity(unassigned, 10)}));
        PrLf(1);
    }
}

namespace {

// The messages of the column titles and units of the component list.
struct ListHeadMessages {
    int titles = 460;
    int units = 453;
};

// Method 1 with weighting and method 3 have messages of their own; every other case, method 2
// among them, takes 460, the same values the struct's defaults hold. The units take the second
// message when maxOnly is set.
ListHeadMessages listHeadMessages(int spNorm, bool M_ARBew, bool maxOnly)
{
    if (spNorm == 1 && M_ARBew)
        return {536, maxOnly ? 535 : 534};
    if (spNorm == 3)
        return {462, maxOnly ? 458 : 457};
    return {460, maxOnly ? 454 : 453};
}

} // namespace

ComponentListRows::ComponentListRows(const RunValues& run, bool M_ARBew, QIODevice& ergfile)
    : mRun(run), mWeighted(M_ARBew), mErgfile(ergfile)
{
    Program& p = prog();
    const int spNorm = run.storedMethod;
    PrFont(7.5, false);
    // Without a stored method there is no component list file and no total.
    if (spNorm < 1 || spNorm > 3)
        return;
    // A method whose FitSumOk entry is zero keeps mMethod at 0, and its title and message 255 go
    // into the row buffer for the caller to write.
    if (reportState().FitSumOk[size_t(spNorm)][1] == 0) {
        QString& rows = p.WorkStr[Slot::SylkHead];
        rows += SylkZeile(msgAnsi(144, p.LangDruck), 1, 0, 9);
        rows += SylkZeile(msgAnsi(255, p.LangDruck), 1, 0, 9);
        return;
    }
    mMethod = spNorm;
}

void ComponentListRows::add(const QString& line, const QString& Stc)
{
    Program& p = prog();
    const int dr = p.LangDruck;
    if (mFirst) {
        // What the row buffer still holds goes first, with the list's head.
        QString& rows = p.WorkStr[Slot::SylkHead];
        const ListHeadMessages head = listHeadMessages(mMethod, mWeighted, mRun.maxValuesOnly);
        // The rows still in the buffer are copied ahead of the head rows and the buffer is
        // cleared, so they are written only once.
        appendAnsi(mEntry, rows);
        rows.clear();
        appendSylkLine(mEntry, msgAnsi(144, dr), 1, 0, 9);
        appendSylkLine(mEntry, msgAnsi(head.titles, dr), 1, -1, 9, u"C");
        appendSylkLine(mEntry, msgAnsi(head.units, dr) + QStringLiteral("\t%"), 1, -1, 9, u"C");
        mFirst = false;
    }
    // The line's rows follow in mEntry, and head and rows go out in one write; a failed write
    // stops the report with an error.
    AusFileBtDetail(mEntry, Stc, int16_t(mMethod), false, mWeighted, mRun.maxValuesOnly);
    if (mErgfile.write(mEntry) < 0)
        throw TarnError(QStringLiteral("Cannot write %1: %2").arg(writtenFileName(mErgfile), mErgfile.errorString()),
                        ErrNo::PathFileAccess);
    mEntry.resize(0);
    // Kept for finish, which splits this line again.
    mLastLine = line;
}

void ComponentListRows::finish()
{
    // With no line added there is nothing to restore; otherwise the split of the last line is
    // redone and its quantity item dropped.
    if (mLastLine.isNull())
        return;
    QString Stc;
    PosTrenn(mLastLine, Stc);
}
