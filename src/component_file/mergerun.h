#pragma once
#include "component_file/btinh.h"
#include "component_file/btmessages.h"
#include "component_file/btrecord.h"
#include "component_file/btstore.h"
#include "frame/heaphold.h"
#include "frame/outputfiles.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>

class InfoList;

// The run of a merge (MixBt): each record is checked, searched in the index and
// added, in batches that become durable as one change each; its log, its list
// and its counts. The sources of the records (a file, a folder of blocks) are
// MixBt's.

// Where a record stands, for the messages about it: a line of the merged file
// (made into text only when a message names it), or a block file.
struct RecordPlace {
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
    MergeRun();
    // The ordinary way out is finishMerge, which settles the last batch. Left
    // by an error, the open batch is dropped in memory: the top page goes back
    // to what the file still holds, and nothing is read from the disk. (The
    // log holds nothing unwritten: every write to it is flushed at once.)
    ~MergeRun();
    MergeRun(const MergeRun&) = delete;
    MergeRun& operator=(const MergeRun&) = delete;

    bool openLog();
    void closeLog();
    // The first reason why the log lost a line, or an empty text.
    const QString& logProblem() const { return mLogProblem; }
    QString logPath() const { return QFileInfo(mLog.fileName()).absoluteFilePath(); }
    QString logError() const { return mLog.errorString(); }

    QString msg(const char* id, const QStringList& args = {}) const;
    // While a batch is open, its lines wait for the batch to become durable.
    void log(const QString& line);
    void writeLog(const QString& line);
    void add(const QString& line);
    void update(const QString& line, bool newLine = false);
    // The running count of merged records stands in a line of its own below
    // the lines that stay: startCountLine opens it, showCount writes the count
    // into it, keepLine puts a line that stays (a refusal, a duplicate) in its
    // place and opens it again below, and endCountLine writes the closing
    // line in its place, so that no bare count is left in the list.
    void startCountLine();
    void showCount();
    void keepLine(const QString& line);
    void endCountLine(const QString& line);
    // A record or line that is not merged: logged, shown, and in a run without a
    // person also reported through the message channel (the batch log), because
    // the merge log lives in a work folder that the next start empties.
    void refuse(const QString& line);
    // A run that could not go on (a file missing, the index unreadable).
    void stop(const QString& line);

    // One record, in four steps. False stops the run (the index could not be
    // searched).
    [[nodiscard]] bool recordStep(const QString& record, const RecordPlace& where = {});

    // Step 1 of a record: false, after the record was refused, when it holds no
    // component data, its content is refused or it names no valid designation.
    [[nodiscard]] bool formAccepted(const QString& record, const RecordPlace& where, TsaTable& t, bool& tooLong,
                      QString& zulang);

    // A designation longer than the index takes.
    void refuseTooLong(const QString& zulang, const RecordPlace& where);

    // Step 3 of a record: every key searched in the index (in the batch's
    // change); a key found already makes the record a duplicate. False stops
    // the run: the index could not be searched.
    [[nodiscard]]
    bool searchKeys(const TsaTable& t, std::array<LeafPlace, MaxKeysPerRecord + 1>& places, bool& duplicate);

    // Step 4 of a record: AddBt with the keys searched; the record counts as
    // merged when it is really in the file (in a batch: when the batch is
    // durable). False stops the run: the file is full.
    [[nodiscard]]
    bool insertRecord(const QString& record, TsaTable& t, std::array<LeafPlace, MaxKeysPerRecord + 1>& places);

    // Whether the run stopped at a fault of the file's capacity.
    bool full() const { return !mFull.isEmpty(); }

    // The one message of a run stopped by a full file, after its last batch
    // was settled: what is full, how many records were not merged (mNotMerged),
    // and that those merged before stay.
    void reportFull();

    // A file of n lines is merged: the lines that wait for their batch get room
    // for them at once.
    void expectLines(qsizetype n) { mPending.reserve(n); }

    // Whether the open change has taken what one change should hold.
    bool batchFull();

    // Takes the exclusive lock and opens a change for the next records; without
    // the lock the records go one by one.
    void beginBatch();

    // Makes the open batch durable and reports its records; a batch that could
    // not be made durable reports them not inserted, with the reason (a full
    // disk, a folder that cannot be written) and the file it could not write.
    void settle();

    // The log line of a merged record (message 512 with the record) as its
    // bytes. Where the message has the record for its one placeholder, the
    // line is the message's two ends around the record, and the conversion
    // from OEM goes byte by byte: so the ends are converted once and the
    // record through a table.
    void appendMergedLine(QByteArray& lines, const QString& record);

    QString notInserted(StoreResult result, const QString& record) const;

    QString counts(int merged, int read) const;

    int mLanguage;
    bool mInteractive;
    bool mCountLine = false; // the list's last line is the running count
    InfoList& mList;
    int mRead = 0, mMerged = 0;
    int mRefused = 0;     // records of the whole run that were not merged
    bool mStopped = false; // the run could not go on
    QString mFull;         // what is full, when that stopped the run
    qsizetype mNotMerged = 0; // the records left when it did, the one it stopped at included
    QString mSource;       // the file or folder being merged, for the batch log

private:
    // Called right after the write or flush it judges: errno is its reason.
    void logWritten(bool ok);
    // A merge takes and frees blocks, pages and lines all the time; the heap
    // keeps what is freed for the whole run.
    HeapHold mHeap;
    QString mLogPath;
    CheckedFile mLog;
    QString mLogProblem;
    int mLock = -1; // held while a batch is open
    QString mTop;   // the top index page as the open batch found it
    int mBatchCount = 0;
    QElapsedTimer mBatchClock;
    // Log lines of the open batch; a merged record stands there with its
    // record, and its line is made when the batch is durable.
    QList<std::pair<QString, QString>> mPending;
    std::optional<MergedShape> mMergedShape;
};
