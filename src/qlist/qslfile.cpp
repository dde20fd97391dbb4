#include "qlist/qslfile.h"
#include "frame/outputfiles.h"
#include "frame/workslots.h"
#include "frame/cleanup.h"
#include "frame/codepage.h"
#include "frame/errors.h"
#include "frame/inputfile.h"
#include "frame/markers.h"
#include "frame/paramstring.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "position_line/posline.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <utility>

QString LnFormat(long n)
{
    return (QStringLiteral("00000") + QString::number(n)).right(5);
}

QString LnKurz(const QString& ln)
{
    qsizetype i = 0;
    while (i + 1 < ln.size() && ln[i] == u'0')
        ++i;
    return ln.mid(i);
}

QString QslPfad(const QString& qz, const QString& ln)
{
    // Made in one piece, without a string for each part: the expansion forms
    // the path of every sub-list it meets, once to count and once to copy it.
    const QString& dir = prog().WorkStr[Slot::VqlDir];
    const QStringView number(ln);
    QString path;
    path.reserve(dir.size() + qz.size() + std::min<qsizetype>(number.size(), 5) + 2);
    path.append(dir).append(qz).append(number.mid(0, 1)).append(u'\\');
    path.append(number.mid(1, 2)).append(u'\\').append(number.mid(3, 2));
    return path;
}

// ---- reader

namespace {
// The piece a large file is read in.
constexpr qsizetype ReadPiece = 64 * 1024;
} // namespace

void QslLineReader::reset(bool bounded)
{
    mFile.close();
    mHeld = false;
    mPos = 0;
    mEnd = 0;
    mEof = false;
    mBounded = bounded;
    mWhole = false;
    mRead = 0;
}

// Room for the whole file when it is smaller than a piece (one byte more, so
// that the first read already meets the end), else for a piece. A reader that
// is opened again keeps the room it has.
void QslLineReader::sizeBuffer()
{
    const qint64 size = mFile.size();
    const qsizetype wanted = size >= 0 && size < ReadPiece ? qsizetype(size) + 1 : ReadPiece;
    if (mBuffer.size() < wanted)
        mBuffer.resize(wanted);
}

bool QslLineReader::open(const QString& designPath)
{
    reset(false);
    mFile.setFileName(nativePath(designPath));
    // The reader buffers itself; QFile's own buffer would copy every byte once more.
    if (!mFile.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        mError = mFile.errorString();
        return false;
    }
    sizeBuffer();
    return true;
}

bool QslLineReader::openQslFile(const QString& designPath)
{
    reset(true);
    // The file is read whole at once, by its name as written (its five calls
    // of the system: frame/inputfile.h); the case of the name is resolved only
    // when no file stands under it.
    QString native = nativePathAsWritten(designPath);
    InputFile in = readInputFile(native);
    if (in.state == InputFile::State::Missing) {
        const QString resolved = nativePath(designPath);
        if (resolved != native) {
            native = resolved;
            in = readInputFile(native);
        }
    }
    mFile.setFileName(native);
    if (in.state == InputFile::State::Refused)
        throw FileRefusedError(in.problem);
    if (in.state == InputFile::State::Missing) {
        mError = systemError(ENOENT);
        return false;
    }
    mRead = in.bytes.size();
    mBuffer = std::move(in.bytes);
    mEnd = mBuffer.size();
    mEof = true;
    mWhole = true;
    mHeld = true;
    return true;
}

bool QslLineReader::fill()
{
    if (mEof)
        return false;
    // What is left is the start of a line: it moves to the front, and the
    // rest of the room takes the next bytes.
    if (mPos > 0) {
        if (mEnd > mPos)
            std::memmove(mBuffer.data(), mBuffer.constData() + mPos, size_t(mEnd - mPos));
        mEnd -= mPos;
        mPos = 0;
    }
    if (mEnd == mBuffer.size())
        mBuffer.resize(std::max(ReadPiece, 2 * mBuffer.size()));
    const qint64 n = mFile.read(mBuffer.data() + mEnd, mBuffer.size() - mEnd);
    if (n <= 0) {
        mEof = true;
        return false;
    }
    mRead += n;
    if (mBounded && mRead > InputFileLimit)
        throw TarnError(inputFileTooLarge(mFile.fileName()), ErrNo::PathFileAccess);
    mEnd += qsizetype(n);
    return true;
}

void QslLineReader::readWhole()
{
    // Nothing has been taken yet, so the buffer keeps every byte from the first.
    mPos = 0;
    while (fill()) {
    }
    mWhole = true;
}

QByteArray QslLineReader::wholeBytes() const
{
    return mWhole ? mBuffer.left(mEnd) : QByteArray();
}

void QslLineReader::openWhole(const QString& fileName, const QByteArray& bytes)
{
    reset(true);
    mFile.setFileName(fileName);
    mBuffer = bytes;
    mEnd = bytes.size();
    mEof = true;
    mWhole = true;
}

void QslLineReader::rewind()
{
    if (!mWhole)
        throw TarnError(QStringLiteral("A file read in pieces cannot go back: %1").arg(mFile.fileName()),
                        ErrNo::PathFileAccess);
    mPos = 0;
}

bool QslLineReader::atEnd()
{
    if (mPos < mEnd)
        return false;
    return !fill();
}

QString QslLineReader::readPhysicalLine()
{
    const QByteArrayView line = readPhysicalBytes();
    return fromAnsi(QByteArray::fromRawData(line.data(), line.size()));
}

QByteArrayView QslLineReader::readPhysicalBytes()
{
    // How far from the line's start the search for its end has gone: a CR
    // alone inside a stored line is passed over.
    qsizetype searched = 0;
    for (;;) {
        const qsizetype n = mEnd;
        const char* const bytes = mBuffer.constData();
        // The first line end: an LF, or a CR before it (each found by memchr,
        // which looks at many bytes a step).
        const char* found = nullptr;
        if (mPos + searched < n) {
            const char* const from = bytes + mPos + searched;
            const char* const lf = static_cast<const char*>(std::memchr(from, '\n', size_t(n - mPos - searched)));
            const char* const cr =
                static_cast<const char*>(std::memchr(from, '\r', size_t((lf ? lf : bytes + n) - from)));
            found = cr ? cr : lf;
        }
        if (found) {
            const qsizetype i = found - bytes;
            const char c = *found;
            // A CR at the end of the buffer may be the first half of CR LF:
            // read on and look at the line again, whether more came or not (the
            // read moves the buffer's content to its start). Going on from here
            // would cut the line with positions that no longer hold.
            if (c == '\r' && i + 1 == n && !mEof) {
                fill();
                continue;
            }
            qsizetype next = i + 1;
            const bool crlf = c == '\r' && next < mEnd && bytes[next] == '\n';
            if (crInsideStoredLine(QByteArrayView(bytes, mEnd), mPos, i)) {
                searched = next - mPos;
                continue;
            }
            const QByteArrayView line(bytes + mPos, i - mPos);
            if (crlf)
                ++next;
            mPos = next;
            return line;
        }
        if ((mPos < mEnd && mEof) || !fill()) {
            const QByteArrayView line(mBuffer.constData() + mPos, mEnd - mPos);
            mPos = mEnd;
            return line;
        }
    }
}

// ---- writer

QslLineWriter::~QslLineWriter()
{
    if (mFile.isOpen())
        cleanupStep(QStringLiteral("QslLineWriter"), QStringLiteral("close"),
                    QStringLiteral("the lines not yet written to %1 are lost").arg(mFile.fileName()),
                    [this] { close(); });
}

bool QslLineWriter::open(const QString& designPath)
{
    mFile.setFileName(nativePath(designPath));
    return mFile.openNew();
}

namespace {

[[noreturn]] void lineNotWritten(const CheckedFile& file)
{
    throw TarnError(QStringLiteral("Cannot write '%1': %2").arg(file.fileName(), file.errorString()),
                    ErrNo::PathFileAccess);
}

} // namespace

void QslLineWriter::writeLine(const QString& text)
{
    QByteArray& line = mLine;
    line.resize(0);
    appendAnsi(line, text);
    line += "\r\n";
    put(line.constData(), line.size());
}

void QslLineWriter::writeBytes(QByteArrayView bytes)
{
    // The line end goes in with the line when there is room for both.
    const qsizetype size = bytes.size();
    if (mGathered && mUsed + size + 2 <= Gather) {
        char* to = mGathered.get() + mUsed;
        std::memcpy(to, bytes.data(), size_t(size));
        to[size] = '\r';
        to[size + 1] = '\n';
        mUsed += size + 2;
        return;
    }
    put(bytes.data(), size);
    put("\r\n", 2);
}

void QslLineWriter::put(const char* data, qsizetype size)
{
    // A writer that is not open fails at its first line, as the file tells.
    if (!mFile.isOpen()) [[unlikely]] {
        if (mFile.write(data, size) != size)
            lineNotWritten(mFile);
        return;
    }
    if (mUsed + size > Gather) {
        writeGathered();
        if (size > Gather) {
            if (mFile.write(data, size) != size)
                lineNotWritten(mFile);
            return;
        }
    }
    if (!mGathered)
        mGathered = std::make_unique_for_overwrite<char[]>(size_t(Gather));
    std::memcpy(mGathered.get() + mUsed, data, size_t(size));
    mUsed += size;
}

void QslLineWriter::writeGathered()
{
    const qsizetype used = std::exchange(mUsed, 0);
    if (used > 0 && mFile.write(mGathered.get(), used) != used)
        lineNotWritten(mFile);
}

void QslLineWriter::close()
{
    if (!mFile.isOpen())
        return;
    // The file is closed also when its last data cannot be written.
    const qsizetype used = std::exchange(mUsed, 0);
    const bool written = used == 0 || mFile.write(mGathered.get(), used) == used;
    // A line written after the close fails as the file tells.
    mGathered.reset();
    if (!mFile.finish() || !written)
        lineNotWritten(mFile);
}

// ---- logical lines

QByteArrayView qslLineStart(QslLineReader& file, bool& ended)
{
    // The code page gives one character a byte, and the marks are bytes of
    // their own: they are cut off the bytes, before a text is made.
    QByteArrayView bytes = file.readPhysicalBytes();
    if (bytes.startsWith('*'))
        bytes = bytes.sliced(1);
    ended = bytes.endsWith(char(EndeZeichenCode));
    if (ended)
        bytes.chop(1);
    return bytes;
}

bool qslLineMayContinue(QByteArrayView first, bool ended)
{
    return !ended && first.endsWith(char(FolgeZeichenCode));
}

QString qslLineRest(QslLineReader& file, QByteArrayView first, bool ended)
{
    QString text = fromAnsi(QByteArray::fromRawData(first.data(), first.size()));
    if (ended)
        return text;
    while (text.endsWith(FolgeZeichen) && !file.atEnd()) {
        QString next = file.readPhysicalLine();
        if (next.endsWith(EndeZeichen))
            next.chop(1);
        text.chop(1);
        text += next.mid(1);
    }
    return text;
}

QString QslZeileLesen(QslLineReader& file)
{
    bool ended = false;
    const QByteArrayView first = qslLineStart(file, ended);
    return qslLineRest(file, first, ended);
}

bool QslZeileSchreiben(QslLineWriter& file, QString& line, const QString& Rw, const QString& Chpfg)
{
    return QslZeileSchreiben(file, line, Rw, Chpfg, !GetParamView(line, QStringLiteral("Stck")).isEmpty());
}

bool QslZeileSchreiben(QslLineWriter& file, QString& line, const QString& Rw, const QString& Chpfg, bool counted,
                       std::optional<bool> subList)
{
    if (!counted)
        return false;
    if (!subList) {
        const qsizetype bang = line.indexOf(u'!');
        if (bang >= 0)
            line.truncate(bang);
        subList = !GetParamView(line, QStringLiteral("Qm")).isEmpty();
    }
    bool sublist = true;
    if (!*subList) {
        // The inherited keys are set on the line buffer; line may be another string.
        QString& buffer = prog().WorkStr[Slot::Line];
        buffer = line;
        PosRwSetz(Rw, Chpfg);
        line = buffer;
        sublist = false;
    }
    file.writeLine(line);
    return sublist;
}

QByteArray qslFileBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& l : lines) {
        bytes += '*';
        bytes += toAnsi(l);
        bytes += char(EndeZeichenCode);
        bytes += "\r\n";
    }
    return bytes;
}

void writeQslFile(const QString& designPath, const QStringList& lines)
{
    QString error;
    if (!replaceFile(nativePath(designPath), qslFileBytes(lines), &error))
        throw TarnError(QStringLiteral("Cannot write '%1': %2").arg(designPath, error), ErrNo::PathFileAccess);
}

QStringList readQslFile(const QString& designPath)
{
    QslLineReader r;
    if (!r.openQslFile(designPath))
        throw TarnError(QStringLiteral("File not found: %1").arg(designPath), ErrNo::FileNotFound);
    QStringList out;
    while (!r.atEnd())
        out << QslZeileLesen(r);
    return out;
}

bool crInsideStoredLine(QByteArrayView bytes, qsizetype begin, qsizetype i)
{
    return bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] != '\n' && bytes[begin] == '*' &&
           i > begin + 1 && uchar(bytes[i - 1]) != EndeZeichenCode && uchar(bytes[i - 1]) != FolgeZeichenCode;
}
