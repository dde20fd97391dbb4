#include "component_file/mixbt.h"
#include "frame/workslots.h"
#include "component_file/btdatei.h"
#include "component_file/btinh.h"
#include "component_file/btjournal.h"
#include "component_file/btlock.h"
#include "component_file/btmessages.h"
#include "component_file/btrecord.h"
#include "component_file/btstore.h"
#include "component_file/componentfilesession.h"
#include "component_file/recordcheck.h"
#include "component_file/dosfile.h"
#include "frame/codepage.h"
#include "frame/errors.h"
#include "frame/errptnr.h"
#include "frame/heaphold.h"
#include "frame/inifile.h"
#include "frame/interaction.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/textlib.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

MergeBatch& mergeBatch()
{
    static MergeBatch b;
    return b;
}

bool readImportProfile(const QString& name, ImportProfile& profile)
{
    QString value = GetProfileStr(QStringLiteral("Sonder-Formate"), name, 512, prog().IniFile);
    if (value == Leer)
        return false;
    profile = ImportProfile();
    profile.headerLines = int(readLeadingNumber(GetParam(value, QStringLiteral("Kopfz"))));
    profile.skipMarker = GetParam(value, QStringLiteral("Leerz"));
    profile.startColumn = int(readLeadingNumber(GetParam(value, QStringLiteral("StartCol"))));
    profile.separator = GetParam(value, QStringLiteral("Trenn"));
    SetParam(value, QStringLiteral("Kopfz,Leerz,StartCol,Trenn"), QString());
    int position = 1;
    while (position != 0 && profile.columns.size() < MaxImportColumns) {
        const QString token = ParseString(position, value, QStringLiteral(","));
        if (token.isEmpty())
            break;
        profile.columns.append({token, QString()});
    }
    return !profile.columns.isEmpty();
}

QString UmfoSonderFormat(const QString& line, QList<ImportColumn>& columns, const QString& separator,
                         QString* refused)
{
    int position = 1;
    for (ImportColumn& c : columns) {
        c.value = ParseString(position, line, separator).trimmed();
        if (c.value == separator)
            c.value.clear();
    }
    for (const ImportColumn& c : columns)
        if (!c.name.startsWith(QLatin1String("Extra")) &&
            (c.value.contains(u',') || c.value.contains(u'='))) {
            if (refused)
                *refused = c.name + u'=' + c.value;
            return QString();
        }
    QString out;
    for (const char* key : {"Typ", "Yk", "An", "Bac", "Tec"}) {
        if (qstrcmp(key, "Bac") == 0)
            out += QStringLiteral(",Q");
        for (ImportColumn& c : columns)
            if (c.name == QLatin1String(key)) {
                SetParam(out, c.name, c.value);
                c.value.clear();
                break;
            }
    }
    for (const ImportColumn& c : columns) {
        if (c.value.isEmpty())
            continue;
        if (!c.name.startsWith(QLatin1String("Extra")))
            SetParam(out, c.name, c.value);
        else
            out += u',' + c.value;
    }
    if (out.startsWith(u','))
        out.remove(0, 1);
    return out;
}

namespace {

// Where a record stands, for the messages about it: a line of the merged file
// (made into text only when a message names it), or a block file.
struct Place {
    qsizetype line = -1; // from 0
    QString text;
    QString operator()() const
    {
        if (line < 0)
            return text;
        return btText(QStringLiteral(" in Zeile @1"), QStringLiteral(" in line @1"), {QString::number(line + 1)});
    }
};

// How the log line of a merged record is made from message 512 (see
// MergeRun::appendMergedLine). Outside the class that keeps it: a nested
// struct with member initialisers is not yet complete where the class's own
// members use it, and std::optional of it is then not constructible for clang.
struct MergedShape {
    bool split = false;
    QByteArray front, back;
    std::array<char, 256> bytes{};
};

// Records merged into one change of the component file: it becomes durable with
// one flush at its end, and only then are its records reported merged.
class MergeRun {
public:
    MergeRun() : mLanguage(prog().LangNr), mInteractive(prog().Interaktiv), mList(ui().infoList())
    {
        ComponentFileSession& session = componentFileSession();
        session.HoldCapacityFaults = true;
        session.CapacityFault.clear();
    }
    ~MergeRun()
    {
        componentFileSession().HoldCapacityFaults = false;
        if (mLock >= 0) {
            abandonChange();
            forgetCachedPages(BtKind::Internal);
            FClose(mLock);
        }
    }
    MergeRun(const MergeRun&) = delete;
    MergeRun& operator=(const MergeRun&) = delete;

    bool openLog()
    {
        mLogPath = joinDesignPath(prog().WorkStr[Slot::Tp2], QStringLiteral("MixBT.log"));
        QFile::remove(nativePath(mLogPath));
        mLog.setFileName(nativePath(mLogPath));
        return mLog.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    void closeLog()
    {
        errno = 0;
        logWritten(!mLog.isOpen() || mLog.flush());
        mLog.close();
    }
    // The first reason why the log lost a line, or an empty text.
    const QString& logProblem() const { return mLogProblem; }
    QString logPath() const { return QFileInfo(mLog.fileName()).absoluteFilePath(); }
    QString logError() const { return mLog.errorString(); }

    QString msg(const char* id, const QStringList& args = {}) const
    {
        return ResText(QLatin1String(id), mLanguage, true, args);
    }
    // While a batch is open, its lines wait for the batch to become durable.
    void log(const QString& line)
    {
        if (mLock >= 0) {
            mPending.append({line, QString()});
            return;
        }
        writeLog(line);
    }
    void writeLog(const QString& line)
    {
        errno = 0;
        if (mLog.isOpen())
            logWritten(mLog.write(toAnsi(line) + "\r\n") >= 0 && mLog.flush());
    }
    void add(const QString& line)
    {
        if (mInteractive)
            mList.Add(line);
    }
    void update(const QString& line, bool newLine = false)
    {
        if (mInteractive)
            mList.Update(line, newLine);
    }
    // A record or line that is not merged: logged, shown, and in a run without a
    // person also reported through the message channel (the batch log), because
    // the merge log lives in a work folder that the next start empties.
    void refuse(const QString& line)
    {
        ++mRefused;
        update(line.left(80));
        log(line);
        if (!ui().isInteractive())
            ui().messageBox(QStringLiteral("mixbt"), line.left(400) + QStringLiteral("   (") + mSource + u')', 0);
    }
    // A run that could not go on (a file missing, the index unreadable).
    void stop(const QString& line)
    {
        mStopped = true;
        add(line);
        log(line);
        if (!ui().isInteractive())
            ui().messageBox(QStringLiteral("mixbt"), line, 0);
    }

    // One record, in four steps. False stops the run (the index could not be
    // searched).
    bool recordStep(const QString& record, const Place& where = {})
    {
        // 1. Its form and its designations
        TsaTable t;
        bool tooLong = false;
        QString zulang;
        if (!formAccepted(record, where, t, tooLong, zulang))
            return true;
        ++mRead;
        // 2. The batch it goes into
        if (mLock < 0)
            beginBatch();
        if (tooLong) {
            refuseTooLong(zulang, where);
            return true;
        }
        // 3. Its designations in the index
        // Where each key was found free, for its insert.
        std::array<LeafPlace, MaxKeysPerRecord + 1> places;
        bool duplicate = false;
        if (!searchKeys(t, places, duplicate))
            return false;
        if (duplicate)
            return true;
        // 4. Into the file
        if (!insertRecord(record, t, places))
            return false;
        if (mLock >= 0 && batchFull())
            settle();
        return true;
    }

    // Step 1 of a record: false, after the record was refused, when it holds no
    // component data, its content is refused or it names no valid designation.
    bool formAccepted(const QString& record, const Place& where, TsaTable& t, bool& tooLong, QString& zulang)
    {
        if (!record.contains(QLatin1String(",Q,"))) {
            ++mRefused;
            update(msg("23", {record.left(30)}));
            log(msg("23", {record}));
            if (!ui().isInteractive())
                ui().messageBox(QStringLiteral("23"), msg("23", {record.left(200)}) + QStringLiteral("   (") +
                                                          mSource + where() + u')', 0);
            return false;
        }
        if (const QString reason = recordRefusal(record, prog().Cf); !reason.isEmpty()) {
            ++mRead;
            const QString shown = record.size() > 200 ? record.left(200) + QStringLiteral("...") : record;
            refuse(btText(QStringLiteral("Nicht übernommen (@1)@2: @3"), QStringLiteral("Not merged (@1)@2: @3"),
                          {reason, where(), shown}));
            return false;
        }
        tooLong = UmfoBtTsa(record, 1, t, false, &zulang);
        if (t.AnzTsa[1] < 1) {
            refuse(btText(QStringLiteral("Nicht übernommen (keine gültige Bezeichnung)@1: @2"),
                          QStringLiteral("Not merged (no valid designation)@1: @2"), {where(), record.left(200)}));
            return false;
        }
        return true;
    }

    // A designation longer than the index takes.
    void refuseTooLong(const QString& zulang, const Place& where)
    {
        ++mRefused;
        update(msg("504", {zulang}));
        log(msg("504", {zulang}));
        if (!ui().isInteractive())
            ui().messageBox(QStringLiteral("504"), msg("504", {zulang}) + where() + QStringLiteral("   (") + mSource +
                                                       u')', 0);
    }

    // Step 3 of a record: every key searched in the index (in the batch's
    // change); a key found already makes the record a duplicate. False stops
    // the run: the index could not be searched.
    bool searchKeys(const TsaTable& t, std::array<LeafPlace, MaxKeysPerRecord + 1>& places, bool& duplicate)
    {
        const int flags = mLock >= 0 ? BtFlags::ReadHoldingLock : BtFlags::LockedRead;
        for (int i = 1; i <= t.AnzTsa[1]; ++i) {
            int n = 0;
            QString entry;
            if (!SuchInh(t.Tsa[1][i].left(KeyLength), 2, n, entry, BtKind::Internal, flags, &places[i])) {
                mStopped = true;
                settle(); // the lock is not held while the list waits for the user
                if (mInteractive)
                    mList.Wait(0, true);
                return false;
            }
            if (n > 0) {
                duplicate = true;
                const QString line = msg("187") + entry;
                update(line, true);
                log(line);
            } else if (n == 0) {
                settle();
                if (mInteractive) {
                    mList.Add(msg("188"));
                    mList.Wait(0, true);
                }
                log(msg("188"));
                mStopped = true;
                return false;
            }
        }
        return true;
    }

    // Step 4 of a record: AddBt with the keys searched; the record counts as
    // merged when it is really in the file (in a batch: when the batch is
    // durable). False stops the run: the file is full.
    bool insertRecord(const QString& record, TsaTable& t, std::array<LeafPlace, MaxKeysPerRecord + 1>& places)
    {
        QString block;
        int index = 0, source = 0;
        ComponentFileSession& session = componentFileSession();
        // Every key was searched in the batch's change above and found free.
        const KnownKeys known{&t, mLock >= 0, places.data()};
        // The record table receives the block the record went to (and holds no
        // block when the record is not added). It lets go of the block before
        // while the record is added, so that the block's list, which grows by
        // one record a time, is not copied for every record.
        session.BtSatz = QStringList();
        session.BtSatzAnz = 0;
        QStringList records;
        int count = 0;
        const QString result = AddBt(block, index, source, record, records, count, false, known);
        if (result != QLatin1String("ok")) {
            // The file cannot take it: no further record could go in either.
            if (!session.CapacityFault.isEmpty()) {
                mFull = session.CapacityFault;
                mStopped = true;
                return false;
            }
            refuse(notInserted(result, record));
            return true;
        }
        session.BtSatz = std::move(records);
        session.BtSatzAnz = count;
        if (mLock >= 0) {
            mPending.append({QString(), record}); // its line is made when the batch is durable
        } else {
            ++mMerged;
            update(QString::number(mMerged));
            log(msg("512", {record}));
        }
        return true;
    }

    // Whether the run stopped at a fault of the file's capacity.
    bool full() const { return !mFull.isEmpty(); }

    // The one message of a run stopped by a full file, after its last batch
    // was settled: what is full, how many records were not merged (mNotMerged),
    // and that those merged before stay.
    void reportFull()
    {
        mRefused += int(mNotMerged);
        const QString line =
            btText(QStringLiteral("Die Übernahme wurde angehalten: @1 Bauelemente wurden nicht übernommen. Die @2 "
                                  "zuvor übernommenen Bauelemente bleiben in der Bauelemente-Datei."),
                   QStringLiteral("The merge was stopped: @1 components were not merged. The @2 components merged "
                                  "before stay in the component file."),
                   {QString::number(mNotMerged), QString::number(mMerged)});
        for (const QString& l : {mFull, line}) {
            add(l);
            log(l);
        }
        ui().messageBox(QStringLiteral("mixfull"), mFull + u'\n' + line + QStringLiteral("\n(") + mSource + u')', 0);
    }

    // A file of n lines is merged: the lines that wait for their batch get room
    // for them at once.
    void expectLines(qsizetype n) { mPending.reserve(n); }

    // Whether the open change has taken what one change should hold.
    bool batchFull()
    {
        const MergeBatch& bound = mergeBatch();
        ++mBatchCount;
        return stagedBytes() >= bound.bytes || (bound.records > 0 && mBatchCount >= bound.records) ||
               (bound.millis > 0 && mBatchClock.hasExpired(bound.millis));
    }

    // Takes the exclusive lock and opens a change for the next records; without
    // the lock the records go one by one.
    void beginBatch()
    {
        Program& p = prog();
        if (changeOpen())
            return;
        const int lock = takeWriteLock(p.BinDir, BtKind::Internal);
        if (lock < 0)
            return;
        mLock = lock;
        openChange(p.BinDir);
        // The records of the batch are tested against the index as it is under
        // the lock (and then as the batch changes it).
        forgetCachedPages(BtKind::Internal);
        loadTopPage(BtKind::Internal, BtFlags::ReadHoldingLock);
        mBatchCount = 0;
        mBatchClock.start();
    }

    // Makes the open batch durable and reports its records; a batch that could
    // not be made durable reports them not inserted, with the reason (a full
    // disk, a folder that cannot be written) and the file it could not write.
    void settle()
    {
        if (mLock < 0)
            return;
        const bool durable = commitChange();
        forgetCachedPages(BtKind::Internal);
        if (!durable)
            loadTopPage(BtKind::Internal, BtFlags::ReadHoldingLock);
        FClose(mLock);
        mLock = -1;
        int merged = 0;
        // The batch's lines go to the log in pieces of about a megabyte, made
        // in one buffer: a batch of many records writes megabytes, and a buffer
        // of their size would be fresh memory for the system to hand over.
        constexpr qsizetype piece = 1 << 20;
        QByteArray lines;
        lines.reserve(piece + 4096);
        auto writeLines = [&] {
            errno = 0;
            if (mLog.isOpen() && !lines.isEmpty())
                logWritten(mLog.write(lines) == lines.size());
            lines.resize(0); // keeps the buffer
        };
        for (const auto& [line, record] : std::as_const(mPending)) {
            if (record.isEmpty() || durable) {
                if (!record.isEmpty()) {
                    ++merged;
                    appendMergedLine(lines, record);
                } else {
                    lines += toAnsi(line);
                }
                lines += "\r\n";
            } else {
                ++mRefused;
                lines += toAnsi(notInserted(QStringLiteral("no"), record)) + "\r\n";
            }
            if (lines.size() >= piece)
                writeLines();
        }
        mPending.clear();
        writeLines();
        errno = 0;
        if (mLog.isOpen())
            logWritten(mLog.flush());
        if (merged > 0) {
            mMerged += merged;
            update(QString::number(mMerged));
        }
        if (!durable) {
            const QString why =
                btText(QStringLiteral("Die Bauelemente-Datei kann nicht geschrieben werden (@1); die Bauelemente seit "
                                      "dem letzten gespeicherten Abschnitt sind nicht eingefügt."),
                       QStringLiteral("The component file cannot be written (@1); the components since the last part "
                                      "that was stored are not inserted."),
                       {changeFailure()});
            refuse(why);
            add(why);
        }
    }

    // The log line of a merged record (message 512 with the record) as its
    // bytes. Where the message has the record for its one placeholder, the
    // line is the message's two ends around the record, and the conversion
    // from OEM goes byte by byte: so the ends are converted once and the
    // record through a table.
    void appendMergedLine(QByteArray& lines, const QString& record)
    {
        if (!mMergedShape) {
            const QString text = ResStr(0, 512, mLanguage);
            const qsizetype at = text.indexOf(u'@');
            MergedShape& m = mMergedShape.emplace();
            m.split = at >= 0 && text.indexOf(u'@', at + 1) < 0 && QStringView(text).mid(at, 2) == u"@1";
            if (m.split) {
                m.front = toAnsi(OemToAnsi(text.left(at)));
                m.back = toAnsi(OemToAnsi(text.mid(at + 2)));
                for (int b = 0; b < 256; ++b)
                    m.bytes[b] = toAnsi(OemToAnsi(QString(QChar(char16_t(b))))).at(0);
            }
        }
        const MergedShape& m = *mMergedShape;
        if (!m.split) {
            lines += toAnsi(msg("512", {record}));
            return;
        }
        lines += m.front;
        const qsizetype at = lines.size();
        lines.resize(at + record.size());
        char* to = lines.data() + at;
        for (const QChar c : record) {
            const char16_t u = c.unicode();
            const char b = u < 0x100 ? char(u) : toAnsi(QString(c)).at(0);
            *to++ = m.bytes[static_cast<unsigned char>(b)];
        }
        lines += m.back;
    }

    QString notInserted(const QString& result, const QString& record) const
    {
        return btText(QStringLiteral("Nicht eingefügt (@1):   @2"), QStringLiteral("Not inserted (@1):   @2"),
                      {result, record});
    }

    QString counts(int merged, int read) const
    {
        return msg("26", {u' ' + QString::number(merged), u' ' + QString::number(read)});
    }

    int mLanguage;
    bool mInteractive;
    InfoList& mList;
    int mRead = 0, mMerged = 0;
    int mRefused = 0;     // records of the whole run that were not merged
    bool mStopped = false; // the run could not go on
    QString mFull;         // what is full, when that stopped the run
    qsizetype mNotMerged = 0; // the records left when it did, the one it stopped at included
    QString mSource;       // the file or folder being merged, for the batch log

private:
    // Called right after the write or flush it judges: errno is its reason.
    void logWritten(bool ok)
    {
        if (!ok && mLogProblem.isEmpty())
            mLogProblem = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : mLog.errorString();
    }
    // A merge takes and frees blocks, pages and lines all the time; the heap
    // keeps what is freed for the whole run.
    HeapHold mHeap;
    QString mLogPath;
    QFile mLog;
    QString mLogProblem;
    int mLock = -1; // held while a batch is open
    int mBatchCount = 0;
    QElapsedTimer mBatchClock;
    // Log lines of the open batch; a merged record stands there with its
    // record, and its line is made when the batch is durable.
    QList<std::pair<QString, QString>> mPending;
    std::optional<MergedShape> mMergedShape;
};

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
        run.stop(run.msg("27", {file}));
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
            if (!run.recordStep(lines[i], Place{i, {}})) {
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
        if (!run.recordStep(record, Place{i, {}})) {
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
            run.add(run.msg("22", {QString(), group, bbb, QString::number(blocks).rightJustified(3, u'0'),
                                   QString::number(totalRead) + u'/' + QString::number(totalMerged)}));
            run.add(QString());
            const QString path = blockFilePath(dir, group + bbb);
            if (!Exist(path))
                continue;
            QString text;
            if (!lockedReadWhole(path, dir, BtKind::Other, text)) {
                const QString t = btText(QStringLiteral("Bauelemente-Block nicht lesbar:  @1"),
                                         QStringLiteral("Component block cannot be read:  @1"), {path});
                run.add(t);
                run.refuse(t);
                continue;
            }
            const QStringList records = blockRecords(text);
            const Place where{-1, u' ' + path};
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
        run.stop(run.msg("27", {file}));
        run.add(QString());
        return;
    }
    if (info.size() == 0) {
        run.stop(run.msg("24", {file}));
        return;
    }
    run.add(run.msg("25", {file}));
    run.add(QString());
    const bool completed = mergeFile(run, file, profile);
    run.settle();
    if (run.full())
        run.reportFull();
    if (completed) {
        run.add(run.counts(run.mMerged, run.mRead));
        run.log(run.counts(run.mMerged, run.mRead));
    }
}

// Merges the blocks of the component file in dir, whose header was read.
void mergeFolderBlocks(MergeRun& run, const QString& dir, const QString& header)
{
    if (run.mInteractive) {
        run.mList.Begin(run.msg("186"));
        run.mList.Add(run.msg("21", {dir}));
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
        run.add(QString());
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
        MsgBoxRes(QStringLiteral("20"), 0, p.LangNr, oemArgs({dir}));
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
