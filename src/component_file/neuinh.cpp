#include "component_file/neuinh.h"
#include "component_file/btdatei.h"
#include "component_file/btinh.h"
#include "component_file/btjournal.h"
#include "component_file/btlock.h"
#include "component_file/btmessages.h"
#include "component_file/btopen.h"
#include "component_file/btrecord.h"
#include "component_file/componentfilesession.h"
#include "component_file/dosfile.h"
#include "component_file/mixbt.h"
#include "component_file/recordcheck.h"
#include "frame/codepage.h"
#include "frame/errors.h"
#include "frame/errptnr.h"
#include "frame/inifile.h"
#include "frame/interaction.h"
#include "frame/outputfiles.h"
#include "frame/paramstring.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/workslots.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <unistd.h>


namespace {

// Records of a block file: lines split at LF (a CR before it dropped); empty and
// blank lines are no records; a last line without line end is one.
QStringList recordsOf(const QByteArray& bytes)
{
    QStringList out;
    for (QString line : fromAnsi(bytes).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.trimmed().isEmpty())
            out.append(line.trimmed());
    }
    return out;
}

// The block files of one folder, by name: deleted blocks leave gaps that must
// not hide the blocks behind them.
QStringList blockFilesIn(const QString& folder)
{
    static const QRegularExpression twoDigits(QStringLiteral("^[0-9]{2}$"));
    QStringList names = QDir(nativePath(folder)).entryList(QDir::Files, QDir::Name);
    names = names.filter(twoDigits);
    return names;
}

bool removeTree(const QString& designPath)
{
    return deleteFolder(nativePath(designPath));
}

// The second-level pages of the new index into a second-level folder of its
// own (setting Sin), each written whole; why one could not be, or an empty text.
QString copySecondLevel(const QString& nativeBin, const QString& sinSetting)
{
    QDir sin(nativePath(sinSetting));
    QDir().mkpath(sin.path());
    for (const QString& f : sin.entryList(QDir::Files))
        deleteFile(sin.filePath(f));
    QDir ss(nativeBin + QStringLiteral("/i/ss"));
    for (const QString& f : ss.entryList(QDir::Files)) {
        QByteArray bytes;
        QString why;
        if (!readWholeFile(ss.filePath(f), bytes))
            return QDir::toNativeSeparators(ss.filePath(f)) + QStringLiteral(": ") + systemError(errno);
        if (!replaceFile(sin.filePath(f), bytes, &why))
            return QDir::toNativeSeparators(sin.filePath(f)) + QStringLiteral(": ") + why;
    }
    return QString();
}

// Puts the complete new index in place of the old one, as one change with the
// new header: a crash leaves the old index or the new one, never none. Its pages
// were written without flushing each; they reach the disk before the switch.
// installed tells whether the new index is the one in use; failure what could
// not be written (a file and the system's reason), or an empty text.
struct Installation {
    bool installed = false;
    QString failure;
};
Installation installIndex(const QString& bin, const QString& temp, const QString& header, const QString& sinSetting)
{
    crashpoint::reached();
    if (!diskFlush().flushFileSystem(nativePath(temp)))
        return {false, QDir::toNativeSeparators(nativePath(temp)) + QStringLiteral(": ") + systemError(errno)};
    ComponentFileChange change(bin);
    stageFolderSwap(bin + QStringLiteral("\\i"), temp + QStringLiteral("\\i"));
    if (!writeFileAtomic(bin + QStringLiteral("\\abi"), toAnsi(header)) || !change.commit())
        return {false, changeFailure()};
    // A second-level folder of its own (setting Sin) gets the new pages too.
    Installation done{true, QString()};
    if (!sinSetting.isEmpty() && !sameFolder(sinSetting, bin + QStringLiteral("\\i\\ss")))
        done.failure = copySecondLevel(nativePath(bin), sinSetting);
    // A switch that could not be finished keeps its new folder for the next opener.
    if (!journalPresent(bin))
        removeTree(temp);
    return done;
}

// What the steps of one rebuild share.
struct IndexRebuild {
    explicit IndexRebuild(Program& program) : p(program), language(program.LangNr) {}
    Program& p;
    const int language;
    QString bin;        // the component file, its index in use
    QString sinSetting; // a second-level folder of its own, or empty
    QString temp;       // the private folder of the new index
    int lock = -1;
    QString header;
    InfoList* list = nullptr;
    CheckedFile errLog;
    QElapsedTimer clock;
    int faulty = 0;
    int entries = 0;
    bool stopped = false; // the new index took no more entries
    QString failure;      // a page or file that could not be written, and why
    bool replaced = false; // the new index is the one in use
};

QString rebuildText(const IndexRebuild& r, const char* id, const QStringList& args = {})
{
    return ResText(QLatin1String(id), r.language, true, args);
}

QString groupFolder(const IndexRebuild& r, const QString& group, int d)
{
    return r.bin + QStringLiteral("\\b") + group[0] + u'\\' + group[1] + QString::number(d);
}

// Puts the settings back and reloads the top page of the index in use.
void restoreIndexInUse(IndexRebuild& r)
{
    r.p.BinDir = r.bin;
    r.p.SinDir = r.sinSetting;
    forgetCachedPages(BtKind::Internal);
    if (QFileInfo::exists(nativePath(r.bin + QStringLiteral("\\i\\hi"))))
        loadTopPage(BtKind::Internal, BtFlags::ReadHoldingLock);
    else
        componentFileSession().InhSeiteInt.fill(QString());
}

// Drops the new index and goes back to the one in use.
void discardNewIndex(IndexRebuild& r)
{
    removeTree(r.temp);
    restoreIndexInUse(r);
}

void reportFault(IndexRebuild& r, const QString& line)
{
    // A line the log cannot take is said when the log is closed.
    [[maybe_unused]] const qint64 written = r.errLog.write(toAnsiLog(line) + "\r\n");
    ++r.faulty;
    r.list->Add(line);
}

// The error log in the program directory, named as the summary names it.
QString errorLogFile()
{
    const QString dir = prog().WorkStr[Slot::ProgramDir];
    const QString name = QStringLiteral("NeuInhBE.err");
    return dir.isEmpty() ? QDir::current().filePath(name) : nativePath(joinDesignPath(dir, name));
}

// Closes the error log; false when its lines did not all reach it (the list
// says which file and why).
bool closeErrorLog(IndexRebuild& r)
{
    if (!r.errLog.isOpen() && !r.errLog.failed())
        return true;
    if (r.errLog.finish())
        return true;
    r.list->Add(btText(QStringLiteral("Das Fehlerprotokoll @1 kann nicht geschrieben werden: @2"),
                       QStringLiteral("The error log @1 cannot be written: @2"),
                       {QDir::toNativeSeparators(r.errLog.fileName()), r.errLog.errorString()}));
    return false;
}

// The new index grows in a private folder; the index in use stays as it is
// until the new one is complete.
void openPrivateFolder(IndexRebuild& r)
{
    removeTree(r.temp);
    QDir().mkpath(nativePath(r.temp));
    r.p.BinDir = r.temp;
    r.p.SinDir.clear();
}

void startReport(IndexRebuild& r)
{
    r.list = &ui().infoList();
    r.list->Begin(rebuildText(r, "189"));
    r.list->Add(QString());
    r.list->Wait(2);

    r.errLog.setFileName(errorLogFile());
    deleteFile(r.errLog.fileName());
    // A log that cannot be made is said when it is closed.
    [[maybe_unused]] const bool opened = r.errLog.openNew();
    r.clock.start();
}

// Enters every key of one record with the address of its block.
void indexRecord(IndexRebuild& r, const QString& record, const QString& group, const QString& address,
                 const QString& path)
{
    if (!record.contains(QLatin1String(",Q,"))) {
        reportFault(r, rebuildText(r, "32", {path}));
        return;
    }
    // A record that no block or index can hold as it stands is not indexed,
    // and said so.
    QString reason = recordFormRefusal(record);
    if (reason.isEmpty())
        reason = recordGroupRefusal(record, r.p.Cf);
    if (!reason.isEmpty()) {
        reportFault(r, btText(QStringLiteral("Nicht eingetragen (@1): @2, Block: @3"),
                              QStringLiteral("Not indexed (@1): @2, Block: @3"), {reason, record.left(200), path}));
        return;
    }
    // One whose data the merge would refuse stays findable: a run that meets it
    // names it, and the component editor opens it to be corrected.
    if (const QString problem = recordDataProblem(record); !problem.isEmpty())
        reportFault(r, btText(QStringLiteral("Eingetragen, bitte im Bauteileditor berichtigen (@1): @2, Block: @3"),
                              QStringLiteral("Indexed, please correct it in the component editor (@1): @2, Block: @3"),
                              {problem, record.left(200), path}));
    const QString bac = GetParam(record, QStringLiteral("Bac"));
    TsaTable t;
    QString zulang;
    const bool tooLong = UmfoBtTsa(record, 1, t, true, &zulang);
    if (t.AnzTsa[1] > 0 && bac.left(2) != group)
        reportFault(r, rebuildText(r, "35", {t.Tsa[1][1].left(KeyLength)}));
    if (tooLong)
        reportFault(r, rebuildText(r, "522", {zulang + QStringLiteral(", Block: ") + path}));
    for (int i = 1; i <= t.AnzTsa[1]; ++i) {
        const QString key = t.Tsa[1][i].left(KeyLength);
        if (!keySortsBelowFree(key)) {
            reportFault(r, btText(QStringLiteral("Bezeichnung mit unzulässigem Zeichen nicht eingetragen:  "
                                                 "@1, Block: @2"),
                                  QStringLiteral("Designation with a character that is not allowed not "
                                                 "inserted:  @1, Block: @2"),
                                  {key.left(DesignationLength).trimmed(), path}));
            continue;
        }
        int n = 0;
        QString found;
        (void)InsInh(key + address, n, found); // n tells what was done
        if (n < 0) {
            ++r.entries;
        } else if (n > 0) {
            reportFault(r, rebuildText(r, "191", {key, address, found.right(5)}));
        } else {
            // A page that could not be written (a full disk) stops the
            // rebuild as a full index does; it is named with the reason.
            r.failure = takeWriteFailure();
            r.stopped = true;
            return;
        }
    }
}

// Why a block file's records could not be taken, with the system's reason.
QString unreadableBlock(const QString& path)
{
    const QString reason = systemError(errno);
    return btText(QStringLiteral("Die Blockdatei @1 kann nicht gelesen werden: @2"),
                  QStringLiteral("The block file @1 cannot be read: @2"), {path, reason});
}

// Indexes the records of one block file; lastBlock keeps the highest block
// number of the group seen so far.
void indexBlockFile(IndexRebuild& r, const QString& group, int d, const QString& name, int& lastBlock)
{
    const QString address = group + QString::number(d) + name;
    const QString path = groupFolder(r, group, d) + u'\\' + name;
    r.list->Add(rebuildText(r, "190", {path}) + QStringLiteral(" (") + QString::number(r.entries + 1) +
                QStringLiteral("...)"));
    QByteArray bytes;
    // A block file that cannot be read would leave its records out of the new
    // index without a word: the rebuild stops and the old index stays.
    if (!readWholeFile(path, bytes)) {
        r.failure = unreadableBlock(path);
        r.stopped = true;
        return;
    }
    lastBlock = qMax(lastBlock, (QString::number(d) + name).toInt());
    for (const QString& record : recordsOf(bytes)) {
        indexRecord(r, record, group, address, path);
        if (r.stopped)
            return;
    }
}

// Indexes the blocks of one configured group and notes its last block in the
// header. False when the user cancelled.
bool indexGroup(IndexRebuild& r, const QString& group)
{
    r.list->Add(rebuildText(r, "34") + group);
    int lastBlock = -1;
    for (int d = 0; d <= 9 && !r.stopped; ++d) {
        for (const QString& name : blockFilesIn(groupFolder(r, group, d))) {
            if (r.list->Canceled())
                return false;
            indexBlockFile(r, group, d, name, lastBlock);
            if (r.stopped)
                break;
        }
    }
    if (lastBlock >= 0)
        SetParam(r.header, group, QString::number(lastBlock).rightJustified(3, u'0'));
    return true;
}

// False when the user cancelled.
bool indexConfiguredGroups(IndexRebuild& r)
{
    for (int gg = 11; gg <= 99 && !r.stopped; ++gg) {
        const QString group = QString::number(gg);
        if (GetParam(r.header, group).isEmpty())
            continue;
        if (!indexGroup(r, group))
            return false;
    }
    return true;
}

// Blocks of groups that are not configured get no index entries: every record
// in them is listed, so that none goes missing without a word.
void listUnconfiguredGroups(IndexRebuild& r)
{
    if (r.stopped)
        return;
    for (int gg = 11; gg <= 99; ++gg) {
        const QString group = QString::number(gg);
        if (!GetParam(r.header, group).isEmpty())
            continue;
        for (int d = 0; d <= 9; ++d) {
            const QString folder = groupFolder(r, group, d);
            for (const QString& name : blockFilesIn(folder)) {
                const QString path = folder + u'\\' + name;
                QByteArray bytes;
                if (!readWholeFile(path, bytes)) {
                    reportFault(r, unreadableBlock(path));
                    continue;
                }
                for (const QString& record : recordsOf(bytes))
                    reportFault(r, btText(QStringLiteral("Nicht eingetragen (Bauelemente-Gruppe @1 ist nicht "
                                                         "konfiguriert): @2, Block: @3"),
                                          QStringLiteral("Not indexed (component group @1 is not configured): @2, "
                                                         "Block: @3"),
                                          {group, record.left(200), path}));
            }
        }
    }
}

// Puts a complete new index in place of the old one; otherwise the old one stays
// and the list says so, with the file that could not be written and why.
void replaceIndex(IndexRebuild& r)
{
    bool installed = false;
    if (!r.stopped) {
        QString counters;
        readHeader(r.temp, BtKind::Internal, BtFlags::ReadHoldingLock, counters);
        SetParam(r.header, QStringLiteral("Ss"), GetParam(counters, QStringLiteral("Ss")));
        SetParam(r.header, QStringLiteral("Ib"), GetParam(counters, QStringLiteral("Ib")));
        const Installation done = installIndex(r.bin, r.temp, r.header, r.sinSetting);
        installed = done.installed;
        r.failure = done.failure;
        r.replaced = installed;
    }
    if (!r.failure.isEmpty())
        btMessage(QStringLiteral("btschreiben"),
                  QStringLiteral("Das neue Inhaltsverzeichnis kann nicht geschrieben werden: @1"),
                  QStringLiteral("The new index cannot be written: @1"), {r.failure});
    if (!installed) {
        removeTree(r.temp);
        r.list->Add(btText(QStringLiteral("Das Inhaltsverzeichnis wurde nicht ersetzt; das bisherige bleibt gültig."),
                           QStringLiteral("The index was not replaced; the previous one stays in use.")));
    }
}

void reportSummary(IndexRebuild& r, bool logWritten)
{
    InfoList& list = *r.list;
    list.Clear();
    list.Add(QString());
    list.Add(rebuildText(r, "193", {QString::number(qRound(r.clock.elapsed() / 1000.0))}));
    list.Add(QString());
    if (!r.failure.isEmpty())
        list.Add(btText(QStringLiteral("Das neue Inhaltsverzeichnis kann nicht geschrieben werden: @1"),
                        QStringLiteral("The new index cannot be written: @1"), {r.failure}));
    if (!r.replaced)
        list.Add(btText(QStringLiteral("Das Inhaltsverzeichnis wurde nicht ersetzt; das bisherige bleibt gültig."),
                        QStringLiteral("The index was not replaced; the previous one stays in use.")));
    else
        list.Add(rebuildText(r, "36", {QString::number(r.entries)}));
    if (!logWritten) {
        list.Add(QString());
        list.Add(btText(QStringLiteral("Das Fehlerprotokoll @1 kann nicht geschrieben werden: @2"),
                        QStringLiteral("The error log @1 cannot be written: @2"),
                        {QDir::toNativeSeparators(r.errLog.fileName()), r.errLog.errorString()}));
    } else if (r.faulty != 0) {
        list.Add(QString());
        list.Add(rebuildText(r, "192", {QString::number(r.faulty), QDir::toNativeSeparators(r.errLog.fileName())}));
    }
    list.Wait(0, true);
}

} // namespace

void NeuInh()
{
    ErrPtnr::CallStack(QStringLiteral("[Bauteile_funktionen] Sub NeuInh()"));
    Program& p = prog();
    IndexRebuild r(p);
    // 1. Lock the component file. Without the index only the settings are
    // loaded, which cannot fail.
    (void)InitBtDatei(false);
    r.bin = p.BinDir;
    r.sinSetting = p.SinDir;
    QDir().mkpath(nativePath(r.bin));
    r.lock = takeWriteLock(r.bin, BtKind::Internal);
    if (r.lock < 0)
        return;
    r.temp = r.bin + QStringLiteral("\\neuinh.tmp");
    try {
        // 2. An empty new index in the private folder
        openPrivateFolder(r);
        DirectPageWrites direct(componentFileSession());
        if (!InitInh(r.temp, r.header)) {
            discardNewIndex(r);
            FClose(r.lock);
            return;
        }
        // 3. The list and the error file
        startReport(r);
        // 4. Every record of the configured groups, until the user cancels
        takeWriteFailure();
        if (!indexConfiguredGroups(r)) {
            closeErrorLog(r);
            discardNewIndex(r);
            r.list->Wait(-1);
            r.list->Finish();
            FClose(r.lock);
            return;
        }
        // 5. Records no group takes
        listUnconfiguredGroups(r);
        const bool logWritten = closeErrorLog(r);
        // 6. The new index in place of the old one
        replaceIndex(r);
        restoreIndexInUse(r);
        // 7. Time, entries and faults
        reportSummary(r, logWritten);
        FClose(r.lock);
    } catch (const TarnError& e) {
        r.errLog.close();
        discardNewIndex(r);
        FClose(r.lock);
        if (ErrPtnr::OnError(QStringLiteral("Bauteile_funktionen"), QStringLiteral("NeuInh"), e) == 3)
            throw ProgramEndRequested();
    }
}

namespace {

// The folder removed; why it could not be, naming the first file that stays
// and the system's reason, or an empty text.
QString removeTreeSaying(const QString& designPath)
{
    const QString native = nativePath(designPath);
    if (removeTree(designPath))
        return QString();
    QDirIterator left(native, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (left.hasNext()) {
        const QString file = left.next();
        if (!deleteFile(file))
            return QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(file), systemError(errno));
    }
    if (deleteFolder(native))
        return QString();
    const int code = deleteEmptyFolder(native) ? 0 : errno;
    return QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(native), systemError(code != 0 ? code : EIO));
}

} // namespace

void removeRebuildLeftovers()
{
    const QString bin = prog().BinDir.trimmed();
    if (bin.isEmpty() || bin == Leer)
        return;
    const QString temp = bin + QStringLiteral("\\neuinh.tmp");
    if (!QFileInfo::exists(nativePath(temp)))
        return;
    // Taken without waiting: a copy that holds it (a rebuild, a merge) keeps
    // the folder for a later start.
    int lock = -1;
    FOpenAll(bin + QStringLiteral("\\lockfile"), 0, 1, lock);
    if (DOSError() != 0 || lock < 0)
        return;
    // A rebuild killed inside the switch to its new index left the switch in
    // the journal: it is finished (forward or back) first, and then the folder
    // is of no use any more.
    const Recovery recovery = recoverChange(bin);
    const QString stays = recovery == Recovery::Failed ? QString() : removeTreeSaying(temp);
    FClose(lock);
    reportRecovery(recovery, bin);
    if (!stays.isEmpty())
        btMessage(QStringLiteral("reste"),
                  QStringLiteral("Der Ordner @1, in dem ein abgebrochener Neuaufbau des Inhaltsverzeichnisses "
                                 "arbeitete, kann nicht entfernt werden: @2; bitte löschen."),
                  QStringLiteral("The folder @1, in which a rebuild of the index that was ended worked, cannot be "
                                 "removed: @2; please delete it."),
                  {QDir::toNativeSeparators(nativePath(temp)), stays});
}

bool RunComponentFileCommand(const QString& key)
{
    if (key == QLatin1String("be.mixbl") || key == QLatin1String("be.mixdat")) {
        (void)MixBt(key); // what the merge refused is in its log and the message list
        return true;
    }
    if (key == QLatin1String("be.db")) {
        if (MsgBoxRes(QStringLiteral("33"), 4, prog().LangNr) == 6)
            NeuInh();
        return true;
    }
    return false;
}
