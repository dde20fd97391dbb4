#pragma once
#include "frame/outputfiles.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringList>
#include <deque>
#include <exception>
#include <memory>
#include <optional>

// Q-list files: one text file per Q-list (Windows-1252). Every stored line is "*",
// the text and the end mark (254); a long logical line may go on over several
// physical lines, each but the last ending in the continuation mark (195) and each
// continuation beginning with one character that is not part of the text.
// Line 1 is the head key list, line 2 "Be=" and the description, then positions.

// "00000" + n, last five characters (42 -> "00042").
QString LnFormat(long n);
// The number without leading zeros; at least its last character stays ("00000" ->
// "0"); the empty text stays empty.
QString LnKurz(const QString& ln);
// The design path of Q-list number ln (5 digits) of database letter qz below the
// Q-list root: root\<qz><d1>\<d2d3>\<d4d5>.
QString QslPfad(const QString& qz, const QString& ln);

// Reads physical lines of a text file (CR LF, LF or CR ends a line; a CR alone
// inside a stored line, one that begins with "*" and has not reached its end
// or continuation mark, is part of the line, where the line checks find it). The bytes
// go into one buffer that the reader keeps: a small file fits it whole, a larger
// one passes through it in pieces of 64 KiB, and only a line longer than the
// buffer makes it grow.
class QslLineReader {
public:
    QslLineReader() = default;
    explicit QslLineReader(const QString& designPath) { open(designPath); }
    // A work file of the run.
    bool open(const QString& designPath);
    // A Q-list file: read whole at once, up to the input limit
    // (frame/inputfile.h), and closed; a file that is no regular file or
    // larger throws a TarnError that names it. False when it is missing.
    [[nodiscard]] bool openQslFile(const QString& designPath);
    bool isOpen() const { return mHeld || mFile.isOpen(); }
    bool atEnd();
    QString readPhysicalLine();
    // The same line as the bytes of the file (without its line end); valid
    // until the reader reads on.
    QByteArrayView readPhysicalBytes();
    // Reads the rest of the file into the buffer, right after opening; from then
    // on rewind() goes back to the first line without reading the file again.
    void readWhole();
    void rewind();
    // After readWhole: every byte of the file, to be read again through
    // openWhole without reading the file again.
    QByteArray wholeBytes() const;
    // The name of the file on this machine as the reader opened it (its case
    // resolved).
    QString fileName() const { return mFile.fileName(); }
    // The bytes of a file that a reader read whole, read as readWhole left
    // them: at the first line, rewind() going back to it. fileName is the name
    // that reader gave, so that the path is not resolved on the disk again.
    void openWhole(const QString& fileName, const QByteArray& bytes);
    void close()
    {
        mFile.close();
        mHeld = false;
    }
    const QString& errorString() const { return mError; }

private:
    void reset(bool bounded);
    void sizeBuffer();
    bool fill();
    QFile mFile;
    QByteArray mBuffer;  // its size is the room; the bytes read are [0, mEnd)
    qsizetype mPos = 0;  // the next byte not yet taken
    qsizetype mEnd = 0;
    bool mEof = false;
    QString mError;
    bool mBounded = false; // read up to the input limit
    bool mWhole = false;   // the buffer holds the whole file from its first byte
    bool mHeld = false;    // a Q-list file read whole: no file is open
    qint64 mRead = 0;
};

// Writes text lines (Windows-1252, CR LF) to a work file, buffered.
class QslLineWriter {
public:
    QslLineWriter() = default;
    explicit QslLineWriter(const QString& designPath) { open(designPath); }
    // Closes a file still open (a writer left by an error); close() is the way
    // out that reports. See frame/cleanup.h.
    ~QslLineWriter();
    bool open(const QString& designPath);
    bool isOpen() const { return mFile.isOpen(); }
    void writeLine(const QString& text);
    // A line already in the file's code page, without its line end.
    void writeBytes(QByteArrayView bytes);
    // Flushes and closes; throws TarnError when the data could not be written.
    void close();

private:
    // Gathers the bytes of the lines and hands them to the file a block at a
    // time: a pass writes a line a position, and a call of the file for each
    // piece of a line would cost more than copying it.
    void put(const char* data, qsizetype size);
    void writeGathered();
    static constexpr qsizetype Gather = 64 * 1024;
    CheckedFile mFile;
    QByteArray mLine; // the line being written; its room is kept
    std::unique_ptr<char[]> mGathered;
    qsizetype mUsed = 0;
};

// The next logical line of a Q-list file, without its marks.
QString QslZeileLesen(QslLineReader& file);
// QslZeileLesen in two steps, for a reader that passes most lines over by
// their bytes: the bytes of the next physical line without its begin mark and
// end mark (ended: it had its end mark), valid until the reader is asked
// anything else; whether lines may continue it (false: they are the whole
// logical line); and the logical line that begins with them.
QByteArrayView qslLineStart(QslLineReader& file, bool& ended);
bool qslLineMayContinue(QByteArrayView first, bool ended);
QString qslLineRest(QslLineReader& file, QByteArrayView first, bool ended);

// Writes a position line of a sub-list into the work file. Lines without a
// quantity write nothing. The comment from the first "!" on is cut off; a component
// line gets the inherited Rw and Chpfg in its S section. line is the line buffer
// WorkStr 20 and may be changed. True when the line refers to a sub-list (Qm value).
[[nodiscard]] bool QslZeileSchreiben(QslLineWriter& file, QString& line, const QString& Rw, const QString& Chpfg);
// QslZeileSchreiben of a line whose quantity was looked at already: counted
// tells whether it holds one (a non-empty "Stck"). subList, when given, says of
// a line without a comment whether it refers to a sub-list (a non-empty "Qm"),
// so that the line is not searched for it again.
bool QslZeileSchreiben(QslLineWriter& file, QString& line, const QString& Rw, const QString& Chpfg, bool counted,
                       std::optional<bool> subList = std::nullopt);

// The bytes of a Q-list file of lines ("*", text, end mark, CR LF each).
QByteArray qslFileBytes(const QStringList& lines);
// Stores lines as a Q-list file ("*", text, end mark, CR LF each), replacing the
// file atomically. Throws TarnError when it cannot be written.
void writeQslFile(const QString& designPath, const QStringList& lines);
// All logical lines of a Q-list file; throws TarnError when it cannot be opened.
QStringList readQslFile(const QString& designPath);

// Whether the CR at i of a file's bytes, in the line that begins at begin,
// stays inside the line as the line reader reads it: a CR alone inside a
// stored line ("*" and its text) before its end or continuation mark stays
// there for the line's check to refuse, rather than splitting the line into
// a second position.
bool crInsideStoredLine(QByteArrayView bytes, qsizetype begin, qsizetype i);
