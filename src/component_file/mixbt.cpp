#include "component_file/mixbt.h"
#include "component_file/btopen.h"
#include "component_file/importprofile.h"
#include "component_file/mergerun.h"
#include "frame/workslots.h"
#include "component_file/btdatei.h"
#include "component_file/btinh.h"
#include "component_file/btlock.h"
#include "component_file/btmessages.h"
#include "component_file/btrecord.h"
#include "component_file/dosfile.h"
#include "frame/codepage.h"
#include "frame/errors.h"
#include "frame/errptnr.h"
#include "frame/interaction.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/textlib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {


// The lines of a text file as a line-input reader gives them: split at LF, a CR
// before it dropped; the empty piece behind a final line end is no line. Each
// line is decoded on its own: a text of the whole file beside its lines would
// double what a large merge holds.
QStringList fileLines(const QByteArray& bytes)
{
    QStringList lines;
    lines.reserve(bytes.count('\n') + 1);
    qsizetype from = 0;
    while (from < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', from);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        if (end > from && bytes[end - 1] == '\r')
            --end;
        lines.append(fromAnsi(QByteArray::fromRawData(bytes.constData() + from, end - from)));
        from = next;
    }
    return lines;
}

// Returns false when the run stopped early (no closing count).
bool mergeFile(MergeRun& run, const QString& file, const QString& profileName)
{
    QByteArray bytes;
    if (!readWholeFile(file, bytes)) {
        run.stop(run.msg("27", {shownPath(file)}));
        return false;
    }
    const QStringList lines = fileLines(bytes);
    run.expectLines(lines.size());
    // The records from line `from` on, when the file is full there.
    auto notMerged = [&](qsizetype from, const QString& skipMarker) {
        qsizetype n = 0;
        for (qsizetype i = from; i < lines.size(); ++i) {
            const QString line = lines[i].trimmed();
            n += !line.isEmpty() && (skipMarker.isEmpty() || !line.startsWith(skipMarker));
        }
        return n;
    };
    if (profileName.isEmpty()) {
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (!run.recordStep(lines[i], RecordPlace{i, {}})) {
                if (run.full())
                    run.mNotMerged = notMerged(i, QString());
                return false;
            }
        return true;
    }
    ImportProfile profile;
    if (!readImportProfile(profileName, profile)) {
        const QString t = btText(QStringLiteral("Import-Profil  @1  fehlt im Abschnitt [Sonder-Formate] oder nennt "
                                                "keine Spalte."),
                                 QStringLiteral("Import profile  @1  is missing in section [Sonder-Formate] or names "
                                                "no column."),
                                 {profileName});
        run.stop(t);
        return false;
    }
    const int start = qMax(1, profile.startColumn);
    for (qsizetype i = profile.headerLines; i < lines.size(); ++i) {
        QString line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        // An empty marker marks no line.
        if (!profile.skipMarker.isEmpty() && line.startsWith(profile.skipMarker))
            continue;
        line = line.mid(start - 1);
        QString refused;
        const QString record = UmfoSonderFormat(line, profile.columns, profile.separator, &refused);
        if (!refused.isEmpty()) {
            const QString t = btText(QStringLiteral("Wert mit  ,  oder  =  nicht zulässig (@1) in Zeile: @2"),
                                     QStringLiteral("Value with  ,  or  =  not allowed (@1) in line: @2"),
                                     {refused, lines[i].trimmed()});
            run.refuse(t);
            continue;
        }
        if (!run.recordStep(record, RecordPlace{i, {}})) {
            if (run.full())
                run.mNotMerged = notMerged(i, profile.skipMarker);
            return false;
        }
    }
    return true;
}

// Records of a block text, in order; empty lines inside the block are handed
// on (and logged by the record step), the empty end of the file is not.
QStringList blockRecords(const QString& text)
{
    QStringList lines = text.split(u'\n');
    for (QString& l : lines) {
        if (l.endsWith(u'\r'))
            l.chop(1);
        while (l.startsWith(u' '))
            l.remove(0, 1);
    }
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

// The records of the blocks after block `after` of group `from`, and of every
// later group: what a merge of the folder leaves when the file is full there.
qsizetype recordsAfter(const QString& dir, const QString& header, int from, int after)
{
    qsizetype n = 0;
    for (int gg = from; gg <= 99; ++gg) {
        if (GetParam(prog().Cf, QStringLiteral("G%1").arg(gg)).isEmpty())
            continue;
        const QString group = QString::number(gg);
        const int last = int(readLeadingNumber(GetParam(header, group)));
        for (int b = gg == from ? after + 1 : 0; b <= last; ++b) {
            const QString path = blockFilePath(dir, group + QString::number(b).rightJustified(3, u'0'));
            QString text;
            if (Exist(path) && lockedReadWhole(path, dir, BtKind::Other, text))
                n += blockRecords(text).size();
        }
    }
    return n;
}

bool mergeDirectory(MergeRun& run, const QString& dir, const QString& header, int& totalRead, int& totalMerged)
{
    for (int gg = 11; gg <= 99; ++gg) {
        if (GetParam(prog().Cf, QStringLiteral("G%1").arg(gg)).isEmpty())
            continue;
        const QString group = QString::number(gg);
        const int last = int(readLeadingNumber(GetParam(header, group)));
        const int blocks = last + 1;
        for (int b = 0; b <= last; ++b) {
            const QString bbb = QString::number(b).rightJustified(3, u'0');
            // Each block's line takes the place of the count of the block before.
            run.endCountLine(run.msg("22", {QString(), group, bbb, QString::number(blocks).rightJustified(3, u'0'),
                                            QString::number(totalRead) + u'/' + QString::number(totalMerged)}));
            run.startCountLine();
            const QString path = blockFilePath(dir, group + bbb);
            if (!Exist(path))
                continue;
            QString text;
            if (!lockedReadWhole(path, dir, BtKind::Other, text)) {
                const QString t = btText(QStringLiteral("Bauelemente-Block nicht lesbar:  @1"),
                                         QStringLiteral("Component block cannot be read:  @1"), {path});
                run.refuse(t);
                continue;
            }
            const QStringList records = blockRecords(text);
            const RecordPlace where{-1, u' ' + path};
            qsizetype k = 0;
            for (; k < records.size(); ++k)
                if (!run.recordStep(records[k], where))
                    break;
            totalRead = run.mRead;
            totalMerged = run.mMerged;
            if (k < records.size()) {
                if (run.full())
                    run.mNotMerged = records.size() - k + recordsAfter(dir, header, gg, b);
                return false;
            }
        }
    }
    return true;
}

// The file to merge and its import profile: given, or chosen by the user.
// False when the user chose none.
bool chooseMergeFile(const QString& mixMode, const std::optional<QString>& blAdr,
                     const std::optional<QString>& blFormat, QString& file, QString& profile)
{
    if (blAdr) {
        file = *blAdr;
        profile = blFormat ? blFormat->trimmed() : QString();
        return true;
    }
    Program& p = prog();
    Question q;
    q.key = mixMode;
    q.text = ResStr(1705, 0, p.LangNr);
    const Answer a = ui().askOpenFile(q, FileParams{QString(), QString(), allFilesFilter()});
    if (a.cancelled || a.text.isEmpty() || a.text == QLatin1String("ABBRUCH"))
        return false;
    file = a.text;
    QDir::setCurrent(nativePath(p.WorkStr[Slot::ProgramDir]));
    return true;
}

// Merges the records of one file, with the closing count when it went through.
void mergeRecordFile(MergeRun& run, const QString& file, const QString& profile)
{
    if (run.mInteractive)
        run.mList.Begin(run.msg("186"));
    run.mSource = file;
    const QFileInfo info(nativePath(file));
    if (!info.exists()) {
        run.stop(run.msg("27", {shownPath(file)}));
        run.add(QString());
        return;
    }
    if (info.size() == 0) {
        run.stop(run.msg("24", {shownPath(file)}));
        return;
    }
    run.add(run.msg("25", {shownPath(file)}));
    run.startCountLine();
    const bool completed = mergeFile(run, file, profile);
    run.settle();
    if (run.full())
        run.reportFull();
    if (completed) {
        run.endCountLine(run.counts(run.mMerged, run.mRead));
        run.log(run.counts(run.mMerged, run.mRead));
    }
}

// Merges the blocks of the component file in dir, whose header was read.
void mergeFolderBlocks(MergeRun& run, const QString& dir, const QString& header)
{
    if (run.mInteractive) {
        run.mList.Begin(run.msg("186"));
        run.mList.Add(run.msg("21", {shownPath(dir)}));
        run.mList.FixLines();
    }
    int totalRead = 0, totalMerged = 0;
    const bool completed = mergeDirectory(run, dir, header, totalRead, totalMerged);
    run.settle();
    if (run.full())
        run.reportFull();
    totalRead = run.mRead;
    totalMerged = run.mMerged;
    if (completed) {
        run.endCountLine(QString());
        run.add(run.counts(totalMerged, totalRead));
        run.log(run.counts(totalMerged, totalRead));
    }
}

// Merges another component file, whose folder the user chooses. Neither the
// file in use nor a folder without a component file can be merged.
void mergeComponentFolder(MergeRun& run, const QString& mixMode)
{
    Program& p = prog();
    Question q;
    q.key = mixMode;
    q.text = ResStr(1706, 0, p.LangNr);
    const Answer a = ui().askDirectory(q, FileParams{p.WorkStr[Slot::ProgramDir], QString(), QString()});
    QDir::setCurrent(nativePath(p.WorkStr[Slot::ProgramDir]));
    const QString dir = a.cancelled ? QStringLiteral("ABBRUCH") : a.text;
    QString header;
    run.mSource = dir;
    if (dir == QLatin1String("ABBRUCH") || dir.isEmpty()) {
        run.mStopped = true;
    } else if (sameFolder(dir, p.BinDir)) {
        MsgBoxRes(QStringLiteral("19"), 0, p.LangNr);
        run.mStopped = true;
    } else if (!Exist(dir + QStringLiteral("\\abi"))) {
        MsgBoxRes(QStringLiteral("20"), 0, p.LangNr, oemArgs({shownPath(dir)}));
        run.mStopped = true;
    } else if (lockedReadWhole(dir + QStringLiteral("\\abi"), dir, BtKind::Other, header)) {
        mergeFolderBlocks(run, dir, header);
    } else {
        run.mStopped = true;
    }
}

// Tells what keeps the merge's log from being whole (message "mixbtlog"):
// the texts hold the log's name at %1 and the reason at %2.
void tellLog(const MergeRun& run, const char* german, const char* english, const QString& why)
{
    ui().messageBox(QStringLiteral("mixbtlog"),
                    txt(german, english).arg(QDir::toNativeSeparators(run.logPath()), why),
                    Mb::OKOnly | Mb::Exclamation);
}

// Closes the list, after the user saw it when they chose what to merge, and
// the log.
void finishMerge(MergeRun& run, bool fileGiven)
{
    run.closeLog();
    if (fileGiven) {
        if (run.mInteractive)
            run.mList.Finish();
    } else {
        // The list names the log only when it holds every line of the run.
        if (run.mInteractive && run.logProblem().isEmpty()) {
            run.mList.Add(QString());
            run.mList.Add(run.msg("463", {run.logPath()}));
        }
        run.mList.Wait(0, true);
    }
    // The log is what the user reads of the merge: one that lost lines is said.
    if (!run.logProblem().isEmpty())
        tellLog(run,
                "Das Protokoll %1 der Zusammenführung ist unvollständig (%2); die Bauelemente, die es nennen sollte, "
                "sind gespeichert.",
                "The log %1 of the merge is incomplete (%2); the components it should name are stored.",
                run.logProblem());
}

} // namespace

bool MixBt(const QString& MixMode, const std::optional<QString>& BlAdr, const std::optional<QString>& BlFormat)
{
    ErrPtnr::CallStack(
        QStringLiteral("[Bauteile_funktionen] Sub MixBt(MixMode As Variant, Optional BlAdr, Optional BlFormat)"));
    if (BlFormat)
        ErrPtnr::CallStackParam(QStringLiteral("BlFormat"), *BlFormat);
    if (BlAdr)
        ErrPtnr::CallStackParam(QStringLiteral("BlAdr"), *BlAdr);
    ErrPtnr::CallStackParam(QStringLiteral("MixMode"), MixMode);
    try {
        // 1. The component file; every page is read before the first record is
        // written: a merge that stopped half-way at a damaged page would leave
        // half a merge behind.
        if (!InitBtDatei())
            return false;
        if (!indexReadable(BtKind::Internal))
            return false;
        MergeRun run;
        if (!run.openLog()) {
            tellLog(run, "Das Protokoll %1 der Zusammenführung kann nicht angelegt werden (%2); es wird nichts "
                         "zusammengeführt.",
                    "The log %1 of the merge cannot be made (%2); nothing is merged.", run.logError());
            return false;
        }
        const bool fileGiven = BlAdr.has_value();
        // 2. The records of a file, or the blocks of another component file
        if (MixMode == QLatin1String("be.mixbl")) {
            QString file;
            QString profile;
            if (!chooseMergeFile(MixMode, BlAdr, BlFormat, file, profile)) {
                run.closeLog();
                ui().beep();
                return false;
            }
            mergeRecordFile(run, file, profile);
        } else if (MixMode == QLatin1String("be.mixdat")) {
            mergeComponentFolder(run, MixMode);
        }
        // 3. The list and the log
        finishMerge(run, fileGiven);
        return !run.mStopped && run.mRefused == 0 && run.logProblem().isEmpty();
    } catch (const TarnError& e) {
        if (ErrPtnr::OnError(QStringLiteral("Bauteile_funktionen"), QStringLiteral("MixBt"), e) == 3)
            throw ProgramEndRequested();
        return false;
    }
}
