/*
 * Merges records into the component file's internal index one at a time and reports each outcome
 * in the info list and in the log "MixBT.log". recordStep checks a record's form (formAccepted),
 * searches its keys (searchKeys) and adds it (insertRecord). While the write lock is held (mLock
 * >= 0), the records go into an open change of the file, and their log lines wait in mPending
 * until settle commits the change; a record counts as merged only if the commit was durable.
 * beginBatch takes the lock on the first accepted record, and batchFull ends a batch by size,
 * record count or time. The constructor turns on the session's HoldCapacityFaults and the
 * destructor turns it off, abandoning any change still open.
 */
#include "component_file/mergerun.h"
#include "component_file/btjournal.h"
#include "component_file/btlock.h"
#include "component_file/btstore.h"
#include "component_file/componentfilesession.h"
#include "component_file/dosfile.h"
#include "component_file/recordcheck.h"
#include "frame/codepage.h"
#include "frame/markers.h"
#include "frame/interaction.h"
#include "frame/outputfiles.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/workslots.h"

#include <cerrno>
#include <cstring>

MergeRun::MergeRun() : mLanguage(prog().LangNr), mInteractive(prog().Interaktiv), mList(ui().infoList())
{
    ComponentFileSession& session = componentFileSession();
    // Capacity faults are collected in CapacityFault, which insertRecord reads after a failed add;
    // it starts empty for this run.
    session.HoldCapacityFaults = true;
    session.CapacityFault.clear();
}

MergeRun::~MergeRun()
{
    ComponentFileSession& session = componentFileSession();
    session.HoldCapacityFaults = false;
    if (mLock >= 0) {
        // A batch still open is dropped: the change is abandoned, the cached pages are forgotten,
        // and the top page saved in beginBatch is put back before the lock is released.
        abandonChange();
        forgetCachedPages(BtKind::Internal);
        session.InhSeiteInt[0] = mTop;
        FClose(mLock);
    }
}

bool MergeRun::openLog()
{
    mLogPath = joinDesignPath(prog().WorkStr[Slot::Tp2], QStringLiteral("MixBT.log"));
    // The old log is deleted first, so each run starts a new one.
    deleteFile(nativePath(mLogPath));
    mLog.setFileName(nativePath(mLogPath));
    return mLog.openNew();
}

void MergeRun::closeLog()
{
    errno = 0;
    // errno is reset so logWritten can tell a system error from none; a log that was never opened
    // counts as written.
    logWritten(!mLog.isOpen() || mLog.finish());
}

QString MergeRun::msg(const char* id, const QStringList& args) const
{
    return ResText(QLatin1String(id), mLanguage, true, args);
}

void MergeRun::log(const QString& line)
{
    if (mLock >= 0) {
        // Inside a batch the line is queued with an empty record, so that it keeps its order among
        // the records' lines.
        mPending.append({line, QString()});
        return;
    }
    writeLog(line);
}

void MergeRun::writeLog(const QString& line)
{
    errno = 0;
    if (mLog.isOpen())
        logWritten(mLog.write(toAnsiLog(line) + "\r\n") >= 0 && mLog.flush());
}

void MergeRun::add(const QString& line)
{
    // Any new line ends the count line, so the next showCount does not overwrite it.
    mCountLine = false;
    if (mInteractive)
        mList.Add(line);
}

void MergeRun::update(const QString& line, bool newLine)
{
    if (mInteractive)
        mList.Update(line, newLine);
}

void MergeRun::startCountLine()
{
    add(QString());
    mCountLine = true;
}

void MergeRun::showCount()
{
    if (mCountLine)
        update(QString::number(mMerged));
}

void MergeRun::keepLine(const QString& line)
{
    if (!mCountLine) {
        add(line);
        return;
    }
    // The line takes the count's place; the count goes on in a new line.
    update(line, true);
}

void MergeRun::endCountLine(const QString& line)
{
    if (mCountLine)
        update(line);
    else
        add(line);
    mCountLine = false;
}

void MergeRun::refuse(const QString& line)
{
    ++mRefused;
    // Named in the window as in the log: the line stays, long as it is.
    keepLine(line.left(400));
    log(line);
    if (!ui().isInteractive())
        ui().messageBox(QStringLiteral("mixbt"), line.left(400) + QStringLiteral("   (") + mSource + u')', 0);
}

void MergeRun::stop(const QString& line)
{
    mStopped = true;
    add(line);
    log(line);
    if (!ui().isInteractive())
        ui().messageBox(QStringLiteral("mixbt"), line, 0);
}

bool MergeRun::recordStep(const QString& record, const RecordPlace& where)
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
    // A duplicate is skipped; its lines were written by searchKeys.
    if (duplicate)
        return true;
    // 4. Into the file
    if (!insertRecord(record, t, places))
        return false;
    // batchFull counts the record as it tests, so it is called once for each record inserted in a
    // batch.
    if (mLock >= 0 && batchFull())
        settle();
    return true;
}

bool MergeRun::formAccepted(const QString& record, const RecordPlace& where, TsaTable& t, bool& tooLong,
                            QString& zulang)
{
    if (!record.contains(QLatin1String(",Q,"))) {
        ++mRefused;
        keepLine(msg("23", {record.left(200)}));
        log(msg("23", {record}));
        if (!ui().isInteractive())
            ui().messageBox(QStringLiteral("23"), msg("23", {record.left(200)}) + QStringLiteral("   (") +
                                                      mSource + where() + u')', 0);
        return false;
    }
    if (const QString reason = recordRefusal(record, prog().Cf); !reason.isEmpty()) {
        ++mRead;
        // Records longer than 200 characters are shown cut to 200 with "...".
        const QString shown = record.size() > 200 ? record.left(200) + QStringLiteral("...") : record;
        refuse(btText(QStringLiteral("Nicht übernommen (@1)@2: @3"), QStringLiteral("Not merged (@1)@2: @3"),
                      {reason, where(), shown}));
        return false;
    }
    // UmfoBtTsa puts the designations in t.Tsa[1], their count in t.AnzTsa[1], and returns whether
    // the record is too long.
    tooLong = UmfoBtTsa(record, 1, t, false, &zulang);
    if (t.AnzTsa[1] < 1) {
        refuse(btText(QStringLiteral("Nicht übernommen (keine gültige Bezeichnung)@1: @2"),
                      QStringLiteral("Not merged (no valid designation)@1: @2"), {where(), record.left(200)}));
        return false;
    }
    return true;
}

void MergeRun::refuseTooLong(const QString& zulang, const RecordPlace& where)
{
    ++mRefused;
    keepLine(msg("504", {zulang}));
    log(msg("504", {zulang}));
    if (!ui().isInteractive())
        ui().messageBox(QStringLiteral("504"), msg("504", {zulang}) + where() + QStringLiteral("   (") + mSource +
                                                   u')', 0);
}

bool MergeRun::searchKeys(const TsaTable& t, std::array<LeafPlace, MaxKeysPerRecord + 1>& places,
                          bool& duplicate)
{
    // Inside a batch the lock is already held; outside one each read takes it.
    const int flags = mLock >= 0 ? BtFlags::ReadHoldingLock : BtFlags::LockedRead;
    for (int i = 1; i <= t.AnzTsa[1]; ++i) {
        int n = 0;
        QString entry;
        // places is indexed from 1 like Tsa, hence its one extra slot; places[i] receives where
        // key i would be inserted.
        if (!SuchInh(t.Tsa[1][i].left(KeyLength), 2, n, entry, BtKind::Internal, flags, &places[i])) {
            mStopped = true;
            settle(); // the lock is not held while the list waits for the user
            if (mInteractive)
                mList.Wait(0, true);
            return false;
        }
        if (n > 0) {
            // The search goes on after a duplicate, so each duplicate key gets its own line.
            duplicate = true;
            const QString line = msg("187") + entry;
            keepLine(line);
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

bool MergeRun::insertRecord(const QString& record, TsaTable& t,
                            std::array<LeafPlace, MaxKeysPerRecord + 1>& places)
{
    ComponentFileSession& session = componentFileSession();
    // Every key was searched in the batch's change above and found free.
    const KnownKeys known{&t, mLock >= 0, places.data()};
    // The record table receives the block the record went to (and holds no
    // block when the record is not added). It lets go of the block before
    // while the record is added, so that the block's list, which grows by
    // one record a time, is not copied for every record.
    session.BtSatz = QStringList();
    session.BtSatzAnz = 0;
    StoreOutcome added = AddBt(BtBlock{}, record, false, known);
    if (!added.stored()) {
        // The file cannot take it: no further record could go in either.
        if (!session.CapacityFault.isEmpty()) {
            mFull = session.CapacityFault;
            mStopped = true;
            return false;
        }
        refuse(notInserted(added.result, record));
        return true;
    }
    session.BtSatz = std::move(added.block.records);
    session.BtSatzAnz = added.block.count;
    if (mLock >= 0) {
        mPending.append({QString(), record}); // its line is made when the batch is durable
    } else {
        // Outside a batch the record is counted and logged at once.
        ++mMerged;
        showCount();
        log(msg("512", {record}));
    }
    return true;
}

void MergeRun::reportFull()
{
    // The records counted in mNotMerged are added to the refused ones.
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

bool MergeRun::batchFull()
{
    const MergeBatch& bound = componentFileSession().MergeBatches;
    ++mBatchCount;
    // Bytes always bound a batch; a record or time bound of 0 is ignored. E.g. with records 500
    // the 500th record settles the batch.
    return stagedBytes() >= bound.bytes || (bound.records > 0 && mBatchCount >= bound.records) ||
           (bound.millis > 0 && mBatchClock.hasExpired(bound.millis));
}

void MergeRun::beginBatch()
{
    Program& p = prog();
    // A change already open is left as it is, and no lock is taken.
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
    // Saved so that the destructor can put it back if the batch is abandoned.
    mTop = componentFileSession().InhSeiteInt[0];
    mBatchCount = 0;
    mBatchClock.start();
}

void MergeRun::settle()
{
    if (mLock < 0)
        return;
    const bool durable = commitChange();
    forgetCachedPages(BtKind::Internal);
    // After a failed commit the top page is read again from the file while the lock is still held,
    // as the cached pages were dropped.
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
        // A plain line is always written; a record's line is written as merged only when the
        // commit was durable, otherwise as not inserted and counted as refused.
        if (record.isEmpty() || durable) {
            if (!record.isEmpty()) {
                ++merged;
                appendMergedLine(lines, record);
            } else {
                lines += toAnsiLog(line);
            }
            lines += "\r\n";
        } else {
            ++mRefused;
            lines += toAnsiLog(notInserted(StoreResult::Refused, record)) + "\r\n";
        }
        // Written in pieces of 1 MiB; the reserve of a piece plus 4096 bytes lets the line that
        // crosses the bound fit in most cases.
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
        showCount();
    }
    if (!durable) {
        const QString why =
            btText(QStringLiteral("Die Bauelemente-Datei kann nicht geschrieben werden (@1); die Bauelemente seit "
                                  "dem letzten gespeicherten Abschnitt sind nicht eingefügt."),
                   QStringLiteral("The component file cannot be written (@1); the components since the last part "
                                  "that was stored are not inserted."),
                   {changeFailure()});
        // The failure is reported after the batch's lines.
        refuse(why);
    }
}

void MergeRun::appendMergedLine(QByteArray& lines, const QString& record)
{
    // The shape of message 512 is worked out once per run, at the first merged record.
    if (!mMergedShape) {
        const QString text = ResStr(0, 512, mLanguage);
        const qsizetype at = text.indexOf(u'@');
        MergedShape& m = mMergedShape.emplace();
        // Split only when the text holds exactly one '@' and it is "@1"; e.g. "Merged: @1" gives
        // front "Merged: " and back empty.
        m.split = at >= 0 && text.indexOf(u'@', at + 1) < 0 && QStringView(text).mid(at, 2) == u"@1";
        if (m.split) {
            m.front = toAnsi(OemToAnsi(text.left(at)));
            m.back = toAnsi(OemToAnsi(text.mid(at + 2)));
            // Each possible byte is converted once here, so a record needs no string conversion in
            // the loop below.
            for (int b = 0; b < 256; ++b)
                m.bytes[b] = toAnsiLog(OemToAnsi(QString(QChar(char16_t(b))))).at(0);
            // A record's pi mark stands in the log as the file holds it.
            m.bytes[PiMarkCode] = char(PiMarkCode);
        }
    }
    const MergedShape& m = *mMergedShape;
    // Any other text shape goes through the full message.
    if (!m.split) {
        lines += toAnsiLog(msg("512", {record}));
        return;
    }
    lines += m.front;
    const qsizetype at = lines.size();
    // The buffer grows once by the record's length, and the bytes are then written in place.
    lines.resize(at + record.size());
    char* to = lines.data() + at;
    for (const QChar c : record) {
        const char16_t u = c.unicode();
        // A character above 0xFF is converted on its own by toAnsiLog before the table is applied.
        const char b = u < 0x100 ? char(u) : toAnsiLog(QString(c)).at(0);
        *to++ = m.bytes[static_cast<unsigned char>(b)];
    }
    lines += m.back;
}

QString MergeRun::notInserted(StoreResult result, const QString& record) const
{
    return btText(QStringLiteral("Nicht eingefügt (@1):   @2"), QStringLiteral("Not inserted (@1):   @2"),
                  {storeResultWord(result), record});
}

QString MergeRun::counts(int merged, int read) const
{
    // Both numbers are preceded by a space.
    return msg("26", {u' ' + QString::number(merged), u' ' + QString::number(read)});
}

void MergeRun::logWritten(bool ok)
{
    // Only the first problem is kept; when errno is 0 or the file reports a failure, its error
    // string is used, otherwise the system's text for errno.
    if (!ok && mLogProblem.isEmpty())
        mLogProblem = mLog.failed() || errno == 0 ? mLog.errorString() : systemError(errno);
}
