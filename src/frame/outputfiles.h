#pragma once
#include "frame/durablefile.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

// Output files (result files, PDF files) of runs that may go on at the same time
// in several copies of the program on one installation. A file is written under
// a temporary name that only its writer uses and gets its final name in one
// rename, so that nobody ever sees it half-written; until then nothing stands
// under its final name, so that a run killed at any moment leaves no empty or
// cut file under a final name.

// A final name taken for a file that is still to be written. The name is held by
// a hidden mark beside it (".<name>.reserved") that this process keeps locked
// for as long as it holds the name: no two runs ever choose the same name, and
// the mark of a run that was killed is found unlocked, so that the next run
// takes the name again and the next start removes the mark.
class ReservedName {
public:
    ReservedName() = default;
    ~ReservedName() { release(); }
    ReservedName(const ReservedName&) = delete;
    ReservedName& operator=(const ReservedName&) = delete;

    // Takes the name when no file stands under it and no running copy holds
    // it. False otherwise; error (optional) then says why the name could not be
    // taken, and is empty when the name is simply in use.
    [[nodiscard]] bool take(const QString& nativeFile, QString* error = nullptr);
    // Gives the name back; a file written under it meanwhile stays.
    void release();
    [[nodiscard]] bool held() const { return mMark.held(); }
    const QString& file() const { return mFile; }

private:
    QString mFile;
    QString mMarkFile;
    WriterMark mMark;
};

// The temporary name a file has while this process writes it: hidden, beside
// the final one, carrying the process id and a random part.
QString privatePartName(const QString& nativeFile);

// Removes, in a folder, the hidden temporary files whose writer has ended (its
// process is gone) and the marks of names whose holder has ended; those of
// running copies stay, and so do the temporary files of the files named in
// leaveAlone (their owner judges them). Returns each file that the system
// would not remove, with its reason.
QStringList removeStaleOutputFiles(const QString& nativeDir, const QStringList& leaveAlone = {});

// The process id of the writer in the name of a temporary file
// (".<file>.<pid>-<rest>.<suffix>"), or 0 when the name carries none; and
// whether that process still runs.
qint64 writerOfTemporary(const QString& fileName);
[[nodiscard]] bool writerRuns(qint64 pid);
// This machine's name as the names of files that tell their writer carry it:
// letters and digits, anything else as "_". A process number tells a writer
// on this machine only.
QString hostMark();

// The kind of file system that holds the path ("ext4", "fuse.bindfs",
// "nfs4"), from the system's table of mounts; "?" when it is not found.
QString fileSystemName(const QString& nativePath);

// Whether files in the folder can be renamed without ever replacing another
// file, by a rename that refuses to (a flag) or, where the file system cannot
// rename so, through a second name (a hard link): tried with an empty file of
// this process that goes again.
struct RenameProbe {
    bool works = false;
    bool notMade = false;   // no file could be made to try (tried.renameError says why)
    NoReplaceTried tried;   // what each way answered
    QStringList leftBehind; // the probe's files that the system kept, each with its reason
};
[[nodiscard]] RenameProbe probeNoReplaceRename(const QString& nativeFolder);

// A copy of a file as it stood before a job writes it anew, kept beside it
// under a hidden name (".<name>.<pid>@<host>-<random>.before") until the job
// ends: put back over the file when the job fails, dropped when it completes.
// The start after a run that was killed puts it back (restoreKeptCopies).
class KeptCopy {
public:
    // Copies the file (written whole and flushed under the hidden name);
    // false, with error saying why, when it could not.
    [[nodiscard]] bool keep(const QString& nativeFile, QString* error = nullptr);
    // The copy back under the file's name, in place of what the job wrote;
    // false, with errno set, when the rename failed (the copy stays).
    [[nodiscard]] bool putBack();
    // The copy goes (the job completed); false, with errno set, when the
    // system keeps it.
    [[nodiscard]] bool drop();
    const QString& file() const { return mFile; }
    const QString& copy() const { return mCopy; }

private:
    QString mFile;
    QString mCopy;
};

// At a start: the kept copies in the folder (see KeptCopy) whose writer, a
// process on this machine, has ended go back under their names: the job that
// wrote over them did not end. Copies of another machine's runs stay. Returns
// a text for each copy put back or that could not be.
[[nodiscard]] QStringList restoreKeptCopies(const QString& nativeDir);

// A file that is written whole under its private temporary name and replaces
// the final file only on commit; dropped without a trace when not committed.
// Every write is checked, and the commit flushes the data to disk and checks
// that too before the rename: a full disk or a failing device never leaves an
// empty or cut file under the final name, and a file that stood there stays as
// it was. The replacing file keeps the permissions of the file it replaces; a
// final name that is a symbolic link replaces the file the link leads to, so
// that the link stays.
class OutputFile {
public:
    explicit OutputFile(QString nativeFile);
    // Written under the given hidden name beside the final file rather than
    // under one of its own (a file whose temporary name tells what it may hold).
    OutputFile(QString nativeFile, QString partName);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    [[nodiscard]] bool open();
    // Buffered; false once a write failed (commit then fails too).
    [[nodiscard]] bool write(const QByteArray& bytes);
    // Writes what is buffered and checks it, without replacing anything.
    [[nodiscard]] bool writeOut();
    // Writes the rest, flushes to disk and renames over the final file. False
    // when any write, the flush or the rename failed; the final file is then
    // as it was before.
    [[nodiscard]] bool commit();
    // Writes the rest, flushes to disk and closes the written file, each
    // checked, and leaves it under its temporary name (partFile()) for the
    // caller to put in place or remove: what the final name leads to meanwhile
    // is the caller's to judge. False when a step failed; the written file is
    // then dropped.
    [[nodiscard]] bool finishAside();
    QString partFile() const { return mPart; }
    // Drops what was written; the final file stays as it was.
    void cancel();
    QString fileName() const { return mFile; }
    // Why the file could not be written (the system's reason).
    QString errorString() const { return mError; }
    // The temporary file that was to go (dropped after a failure, or
    // cancelled) and that the system kept, with its reason; empty when none.
    QString leftBehind() const { return mLeftBehind; }

private:
    // Writes the rest, flushes and closes the written file, each checked.
    [[nodiscard]] bool finishPart();
    // Removes the temporary file; one the system keeps is noted.
    void dropPart();
    QString mLeftBehind;
    QString mFile;
    QString mTarget; // the file the rename replaces: mFile, or where its link leads
    QString mPart;
    QString mGivenPart; // the temporary name given, or empty
    QString mError;
    QByteArray mBuffer;
    int mFd = -1;
};

// The system's text for an error number (errno), in the user's language.
QString systemError(int code);

// Appends bytes to the end of the file (made when it is not there) in one
// piece: when not every byte reaches it, it is cut back to its length before,
// so that no half record stays in it. False when it could not, and error
// (optional) says why.
[[nodiscard]] bool appendToFile(const QString& nativeFile, const QByteArray& bytes, QString* error = nullptr);
// As appendToFile, but only while the name still leads to the file expected
// (nothing is made): false with errno ESTALE when another file, or none,
// stands there.
[[nodiscard]] bool appendToSameFile(const QString& nativeFile, const FileId& expected, const QByteArray& bytes,
                                    QString* error = nullptr);

// A file written where it stands (a work file of a run, a log, a page file
// read back by position, an index page of an index built in a folder of its
// own): the one writer of the program for such files. Every write reaches the
// system through it (gathered here up to 64 KiB), and finish() writes what is
// left, flushes it to the disk when asked and closes the file, each step
// checked: the data counts as written only then. The first failure is kept
// with the system's reason (errorString(), "No space left on device"), and
// every later step fails. close() (and the destructor) closes without a word:
// the way out of a failure, not of a write. It is opened by one of its own
// calls (the modes of QIODevice and of the system are used nowhere else, so
// that a check of the sources finds every other writer).
class CheckedFile : public QIODevice {
public:
    explicit CheckedFile(QString nativeFile = QString());
    ~CheckedFile() override;
    CheckedFile(const CheckedFile&) = delete;
    CheckedFile& operator=(const CheckedFile&) = delete;

    void setFileName(const QString& nativeFile);
    const QString& fileName() const { return mFile; }
    // Made anew (empty), for writing.
    [[nodiscard]] bool openNew() { return open(WriteOnly | Truncate); }
    // For writing at its end (made when it is not there).
    [[nodiscard]] bool openAppending() { return open(WriteOnly | Append); }
    // Made anew, written and read back by position.
    [[nodiscard]] bool openNewReadBack() { return open(ReadWrite | Truncate); }
    // A file written before, read by position.
    [[nodiscard]] bool openWritten() { return open(ReadOnly); }
    // Writes what is gathered; false (the reason kept) when it did not reach
    // the system.
    [[nodiscard]] bool flush();
    // Writes what is gathered, with sync flushes it to the disk, and closes
    // the file; true only when every step succeeded.
    [[nodiscard]] bool finish(bool sync = false);
    void close() override;
    [[nodiscard]] bool isSequential() const override { return false; }
    qint64 size() const override;
    [[nodiscard]] bool failed() const { return !mError.isEmpty(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    [[nodiscard]] bool open(OpenMode mode) override;
    [[nodiscard]] bool fail(int code);
    QString mFile;
    QString mError;
    QByteArray mBuffer;   // written at mBufferAt once it is full or read past
    qint64 mBufferAt = 0;
    int mFd = -1;
    bool mAppend = false;
};

// The file a device writes, for a message: the name of a CheckedFile, or
// "(in memory)".
QString writtenFileName(const QIODevice& device);

// Finishes a work file (CheckedFile::finish); throws TarnError, naming the
// file and the system's reason, when its last bytes did not reach it (a full
// disk): what reads it next would read a cut file.
void closeWorkFile(CheckedFile& file);

// Writes bytes into the file where it stands (made when it is not there),
// overwriting it from its start and cutting it to their length: for a file
// nobody reads yet (the pages of an index built in a folder of its own), whose
// folder is flushed to the disk as a whole before it is used. False when a
// write, the cut or the close failed; error (optional) says why, and errno
// holds the system's code.
[[nodiscard]] bool writeInPlace(const QString& nativeFile, const QByteArray& bytes, QString* error = nullptr);

// Replaces the file with bytes through an OutputFile. False when it could not;
// the file is then as it was, and error (optional) says why.
[[nodiscard]] bool replaceFile(const QString& nativeFile, const QByteArray& bytes, QString* error = nullptr);

// The program's removals of files and folders: its scratch and part files,
// files it made for a job that did not run, folders it rebuilds. A file kept
// by a durable change is removed by that change (durablefile.h), not here.
// Each is true when nothing stands under the name afterwards (also when
// nothing stood there); false with errno set otherwise.
bool deleteFile(const QString& nativeFile);
// The folder with everything in it.
bool deleteFolder(const QString& nativeFolder);
// The folder when it is empty; one that still holds something stays.
bool deleteEmptyFolder(const QString& nativeFolder);
