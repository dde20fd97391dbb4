#pragma once
#include <QByteArray>
#include <QString>

// Files that the program reads whole from outside: the job files of the batch
// switches, the ini files (tarn.ini with its profiles), "vg" and the Q-list
// files. No real one comes near the limit; a file over it, or one that is not a
// regular file (a device such as /dev/zero, a FIFO, a folder), is refused with
// its name, so that a mistaken link neither grows the memory without end nor
// keeps a run waiting for a writer that never comes.
inline constexpr qint64 InputFileLimit = 16 * 1024 * 1024;

struct InputFile {
    enum class State { Read, Missing, Refused };
    State state = State::Missing;
    QByteArray bytes; // the content, when read
    QString problem;  // why it was refused, naming the file, in the interface language
    bool read() const { return state == State::Read; }
};

// Reads a whole input file (native path). Missing: the file is not there;
// Refused: problem says why it is not read (it is no regular file, too large,
// or cannot be read).
InputFile readInputFile(const QString& nativeFile);

// Reads an input file opened by openInputFile from where it stands to its end,
// up to the limit; the file stays open.
InputFile readOpenInputFile(int fd, const QString& nativeFile);

// Opens an input file for reading in pieces: a file descriptor (blocking, close
// on exec), or -1 with problem set when it is refused and empty when it is
// missing.
int openInputFile(const QString& nativeFile, QString& problem);

// Why an input file whose reading got past the limit is refused.
QString inputFileTooLarge(const QString& nativeFile);
