#pragma once
#include "frame/durablefile.h"

#include <QByteArray>
#include <QString>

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
    bool held() const { return mMark.held(); }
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
// running copies stay.
void removeStaleOutputFiles(const QString& nativeDir);

// A file that is written whole under its private temporary name and replaces
// the final file only on commit; dropped without a trace when not committed.
class OutputFile {
public:
    explicit OutputFile(QString nativeFile);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool open();
    // Buffered; false once a write failed (commit then fails too).
    bool write(const QByteArray& bytes);
    // Flushes to disk and renames over the final file.
    bool commit();
    QString fileName() const { return mFile; }
    QString errorString() const { return mError; }

private:
    bool flush();

    QString mFile;
    QString mPart;
    QString mError;
    QByteArray mBuffer;
    int mFd = -1;
};
