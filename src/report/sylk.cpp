#include "report/sylk.h"
#include "frame/codepage.h"
#include "frame/errors.h"
#include "frame/formatters.h"
#include "frame/numbers.h"
#include "frame/outputfiles.h"
#include "report/reportstate.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const QString kCrLf = QStringLiteral("\r\n");

[[noreturn]] Q_NEVER_INLINE void throwCursorOverflow()
{
    throw OverflowError(QStringLiteral("SYLK cursor beyond 32767"));
}

// The cursor is 16-bit, the range of the row and column numbers in the file:
// a file beyond 32767 rows or columns is refused rather than written wrong.
// The check stands at each move of every cell, the throw out of the way.
int16_t moved(int16_t value, int by)
{
    const int result = int(value) + by;
    if (result < -32768 || result > 32767) [[unlikely]]
        throwCursorOverflow();
    return int16_t(result);
}

// A cell's value as the file holds it, written at c[from..to): semicolons
// separate the fields of a record and become blanks, and the first comma
// becomes a point where asked. Only these characters give these bytes of the
// code page, so text and bytes are mended alike.
template <typename Char>
void mendValue(Char* c, qsizetype from, qsizetype to, bool firstCommaToPoint)
{
    bool comma = firstCommaToPoint;
    for (qsizetype i = from; i < to; ++i) {
        if (c[i] == Char(';')) {
            c[i] = Char(' ');
        } else if (comma && c[i] == Char(',')) {
            c[i] = Char('.');
            comma = false;
        }
    }
}

// Where the records of a line go: the text SylkZeile gives, or the bytes of the
// result file (Windows-1252). Both take the same pieces from one writer of the
// records, so that the bytes are those of the text.
struct TextRecords {
    QString& out;
    void add(QLatin1StringView text) { out.append(text); }
    void add(QStringView text) { out.append(text); }
    void flush() {}
    void value(QStringView cell, bool firstCommaToPoint)
    {
        const qsizetype from = out.size();
        out.append(cell);
        mendValue(out.data(), from, out.size(), firstCommaToPoint);
    }
};

void addNumber(TextRecords& r, int n)
{
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    r.add(QLatin1StringView(digits, end - digits));
}

void addNumber(SylkRowWriter& r, int n)
{
    r.addNumber(n);
}

// The format records of the number pictures of codes 0..5 up to the row's
// number, as the pieces of the codes give them: written whole, not made for
// every cell.
constexpr QLatin1StringView kPictureHeads[] = {
    QLatin1StringView("F;P1;FF0G;Y"), QLatin1StringView("F;P2;FF1G;Y"), QLatin1StringView("F;P3;FF2G;Y"),
    QLatin1StringView("F;P4;FF0G;Y"), QLatin1StringView("F;P5;FF1G;Y"), QLatin1StringView("F;P6;FF2G;Y")};

// A cell's records up to its column's number: the format record (but for a
// bare value), then the row.
template <class Records>
void addCellHead(Records& r, int fmt, QStringView align, int row)
{
    if (fmt < 0) {
        r.add(QLatin1StringView("C;Y"));
    } else if (fmt >= 9) {
        r.add(QLatin1StringView("F;P10;FG0"));
        if (align.isEmpty())
            r.add(QLatin1StringView("G"));
        else
            r.add(align);
        r.add(QLatin1StringView(";Y"));
    } else if (fmt < qsizetype(std::size(kPictureHeads))) {
        r.add(kPictureHeads[fmt]);
    } else {
        r.add(QLatin1StringView("F;P"));
        addNumber(r, fmt + 1);
        r.add(QLatin1StringView(";FF"));
        addNumber(r, fmt - 3);
        r.add(QLatin1StringView("G;Y"));
    }
    addNumber(r, row);
    r.add(QLatin1StringView(";X"));
}

// A cell's records behind its column's number: the value.
template <class Records>
void addCellTail(Records& r, QStringView cell, int fmt)
{
    if (fmt < 0) {
        r.add(QLatin1StringView(";K"));
        r.value(cell, true);
        r.add(QLatin1StringView("\r\n"));
    } else if (fmt >= 9) {
        // A quote inside the text stays as it is: spreadsheet programs
        // take a text value up to its last quote, and no semicolon can
        // follow one (they become blanks), so the record holds. Doubling
        // it would show both quotes in the cell.
        r.add(QLatin1StringView("\r\nC;K\""));
        r.value(cell, false);
        r.add(QLatin1StringView("\"\r\n"));
    } else {
        r.add(QLatin1StringView("\r\nC;K"));
        r.value(cell, true);
        r.add(QLatin1StringView("\r\n"));
    }
}

template <class Records>
void addCell(Records& r, QStringView cell, int fmt, QStringView align, int row, int col)
{
    addCellHead(r, fmt, align, row);
    addNumber(r, col);
    addCellTail(r, cell, fmt);
}

// The records of the tab-separated cells of line at the cursor, which they move.
template <class Records>
void addLine(Records& r, ReportState& s, QStringView line, int rowAdd, int colAdd, int fmt, QStringView align,
             std::optional<int> rowPre, std::optional<int> colPre)
{
    // Only blanks are trimmed: a row that begins with tabs leaves its first
    // columns empty (the units row of the position table).
    qsizetype from = 0, to = line.size();
    while (from < to && line[from] == u' ')
        ++from;
    while (to > from && line[to - 1] == u' ')
        --to;
    QStringView rest = line.sliced(from, to - from);
    if (!rest.isEmpty()) {
        if (rowPre)
            s.SlkY = moved(s.SlkY, *rowPre);
        if (colPre)
            s.SlkX = *colPre < 0 ? int16_t(1) : moved(s.SlkX, *colPre);
        for (;;) {
            // A cell is a few characters: looked at one by one.
            const qsizetype tab = std::find(rest.begin(), rest.end(), u'\t') - rest.begin();
            const QStringView cell = rest.first(tab);
            rest = tab == rest.size() ? QStringView() : rest.sliced(tab + 1);
            addCell(r, cell, fmt, align, s.SlkY, s.SlkX);
            // The bounds record must cover every column that holds a cell.
            if (s.SlkX > s.SlkXMax)
                s.SlkXMax = s.SlkX;
            if (rest.isEmpty())
                break;
            s.SlkX = moved(s.SlkX, 1);
        }
    }
    s.SlkY = moved(s.SlkY, rowAdd);
    s.SlkX = colAdd < 0 ? int16_t(1) : moved(s.SlkX, colAdd);
    if (s.SlkX > s.SlkXMax)
        s.SlkXMax = s.SlkX;
}

// Copies the bytes of a file with every line ended by CRLF, as a copy line by
// line writes them: a line feed without a carriage return before it gets one,
// and a last line without a line feed ends in CRLF (a carriage return it ends
// with gets the line feed). The file is read in large blocks, not line by
// line: what the report wrote a moment before goes on as it stands. A block
// the file did not take stops the copy; the commit then says why.
void copyLines(OutputFile& out, const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        throw TarnError(QStringLiteral("File not found: %1").arg(path), ErrNo::FileNotFound);
    constexpr qint64 BlockSize = 1 << 16;
    char last = '\n'; // the last byte copied; a file starts as a line does
    for (QByteArray block = in.read(BlockSize); !block.isEmpty(); block = in.read(BlockSize)) {
        QByteArray ended;
        qsizetype from = 0;
        // The line feeds found by memchr: a block holds thousands of short
        // lines, and the search is asked once for each.
        const char* const bytes = block.constData();
        const char* const end = bytes + block.size();
        for (const char* at = bytes; (at = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)))); ++at) {
            const qsizetype lf = at - bytes;
            if ((lf > 0 ? bytes[lf - 1] : last) == '\r')
                continue;
            ended.append(bytes + from, lf - from).append("\r\n");
            from = lf + 1;
        }
        if (from > 0)
            block = ended.append(block.constData() + from, block.size() - from);
        last = block.back();
        if (!out.write(block))
            return;
    }
    // A file that could not be read to its end gives no result file.
    if (in.error() != QFileDevice::NoError)
        throw TarnError(QStringLiteral("Cannot read %1: %2").arg(path, in.errorString()), ErrNo::PathFileAccess);
    if (last == '\r')
        static_cast<void>(out.write("\n"));
    else if (last != '\n')
        static_cast<void>(out.write("\r\n"));
}

void openResult(OutputFile& out)
{
    if (!out.open())
        throw TarnError(QStringLiteral("Cannot write the result file %1: %2").arg(out.fileName(), out.errorString()),
                        ErrNo::PathFileAccess);
}

void commitResult(OutputFile& out)
{
    if (!out.commit())
        throw TarnError(QStringLiteral("Cannot write the result file %1: %2").arg(out.fileName(), out.errorString()),
                        ErrNo::PathFileAccess);
}

} // namespace

int quantitySylkFormat(double quantity)
{
    const int decimals = quantityDecimals(quantity);
    return decimals <= 2 ? decimals : -1;
}

QString SylkZeile(const QString& line, int rowAdd, int colAdd, int fmt, const QString& align,
                  std::optional<int> rowPre, std::optional<int> colPre)
{
    QString result;
    TextRecords records{result};
    addLine(records, reportState(), line, rowAdd, colAdd, fmt, align, rowPre, colPre);
    return result;
}

void appendSylkLine(QByteArray& out, QStringView line, int rowAdd, int colAdd, int fmt, QStringView align)
{
    SylkRowWriter records(out);
    records.line(line, rowAdd, colAdd, fmt, align);
    records.finish();
}

SylkRowWriter::SylkRowWriter(QByteArray& out) : mOut(out), mState(reportState()) {}

void SylkRowWriter::line(QStringView line, int rowAdd, int colAdd, int fmt, QStringView align)
{
    addLine(*this, mState, line, rowAdd, colAdd, fmt, align, std::nullopt, std::nullopt);
}

void SylkRowWriter::finish()
{
    flush();
}

// The fixed parts of the records, their numbers and the texts of cells that
// fit gather in the buffer and go into out in one piece: out grows once a
// row, mostly.
void SylkRowWriter::addOutside(QLatin1StringView text)
{
    flush();
    if (text.size() > qsizetype(mHeld.size())) {
        mOut.append(text.data(), text.size());
        return;
    }
    std::memcpy(mHeld.data() + mHeldSize, text.data(), size_t(text.size()));
    mHeldSize += text.size();
}

void SylkRowWriter::addLongNumber(int n)
{
    if (mHeldSize + qsizetype(mKeptDigits.size()) > qsizetype(mHeld.size()))
        flush();
    // The row's number stands in every cell of the row: its digits are made
    // for its first cell and kept for the others.
    if (n != mKeptNumber) {
        mKeptCount = qsizetype(std::to_chars(mKeptDigits.data(), mKeptDigits.data() + mKeptDigits.size(), n).ptr -
                               mKeptDigits.data());
        mKeptNumber = n;
    }
    std::memcpy(mHeld.data() + mHeldSize, mKeptDigits.data(), mKeptDigits.size());
    mHeldSize += mKeptCount;
}

void SylkRowWriter::addText(QStringView text)
{
    if (heldAsBytes(text))
        return;
    flush();
    appendAnsi(mOut, text);
}

#if defined(__SSE2__)
namespace {

// Eight characters from from, each below 256, as their bytes at to with the
// semicolons as blanks (mendValue's first rule); false, with what was written
// of no use, for a character of 256 or above, or a comma where the first one
// becomes a point.
bool mendedEight(const char16_t* from, char* to, bool commaToPoint)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i zero = _mm_setzero_si128();
    __m128i refused = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(short(0xFF00))), zero);
    if (commaToPoint)
        refused = _mm_andnot_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16(',')), refused);
    if (_mm_movemask_epi8(refused) != 0xFFFF)
        return false;
    const __m128i semicolon = _mm_cmpeq_epi16(v, _mm_set1_epi16(';'));
    const __m128i mended =
        _mm_or_si128(_mm_andnot_si128(semicolon, v), _mm_and_si128(semicolon, _mm_set1_epi16(' ')));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(to), _mm_packus_epi16(mended, zero));
    return true;
}

// A cell of eight characters or more, mended into to as value() does, eight
// characters a step (the last step goes back to end with the cell, writing
// again what it writes twice); false where a step cannot say.
bool mendedCell(const char16_t* from, qsizetype n, char* to, bool commaToPoint)
{
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8)
        if (!mendedEight(from + i, to + i, commaToPoint))
            return false;
    return i == n || mendedEight(from + n - 8, to + n - 8, commaToPoint);
}

} // namespace
#endif

void SylkRowWriter::value(QStringView cell, bool firstCommaToPoint)
{
    // A cell of characters below 256 that fits is mended as it is gathered,
    // in one pass: each character gives its own code as its byte, as in
    // heldAsBytes, and mendValue's rules hold for each.
    const qsizetype n = cell.size();
    if (mHeldSize + n <= qsizetype(mHeld.size())) {
        const char16_t* from = cell.utf16();
        char* to = mHeld.data() + mHeldSize;
#if defined(__SSE2__)
        // Most cells of a longer text hold no comma that counts: eight of
        // their characters are mended at once.
        if (n >= 8 && mendedCell(from, n, to, firstCommaToPoint)) {
            mHeldSize += n;
            return;
        }
#endif
        bool comma = firstCommaToPoint;
        qsizetype i = 0;
        for (; i < n && from[i] < 0x100; ++i) {
            char c = char(from[i]);
            if (c == ';') {
                c = ' ';
            } else if (comma && c == ',') {
                c = '.';
                comma = false;
            }
            to[i] = c;
        }
        if (i == n) {
            mHeldSize += n;
            return;
        }
    }
    // Else as any text: gathered where it fits, and mended there.
    if (heldAsBytes(cell)) {
        mendValue(mHeld.data(), mHeldSize - cell.size(), mHeldSize, firstCommaToPoint);
        return;
    }
    flush();
    const qsizetype from = mOut.size();
    appendAnsi(mOut, cell);
    mendValue(mOut.data(), from, mOut.size(), firstCommaToPoint);
}

// A text of characters below 256 gathers with the fixed parts, where it fits:
// the code page gives each such character its own code as its byte (as
// appendAnsi does). False, with nothing gathered, for another text.
bool SylkRowWriter::heldAsBytes(QStringView text)
{
    if (mHeldSize + text.size() > qsizetype(mHeld.size())) {
        flush();
        if (text.size() > qsizetype(mHeld.size()))
            return false;
    }
    const char16_t* from = text.utf16();
    char* to = mHeld.data() + mHeldSize;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (from[i] >= 0x100)
            return false;
        to[i] = char(from[i]);
    }
    mHeldSize += text.size();
    return true;
}

void SylkRowWriter::flush()
{
    if (mHeldSize > 0)
        mOut.append(mHeld.data(), mHeldSize);
    mHeldSize = 0;
}

void mergeSlkWidths(SlkWidths& widths, const QString& list)
{
    const QStringList values = list.split(u',');
    for (qsizetype k = 0; k < values.size() && k + 1 < qsizetype(widths.size()); ++k) {
        const QString v = values[k].trimmed();
        if (v.isEmpty() || !(v[0].isDigit() || v[0] == u'-' || v[0] == u'+' || v[0] == u'.'))
            continue;
        const double n = readLeadingNumber(v);
        if (n > 0 && n <= 32767) {
            const int16_t w = toInt16(n);
            if (w > widths[size_t(k + 1)])
                widths[size_t(k + 1)] = w;
        }
    }
}

void writeSylkFrame(const QString& resultFile, const QString& headFile, const QString& cellsFile,
                    const SlkWidths& widths)
{
    const ReportState& s = reportState();
    // The head file is checked before the result file is touched.
    if (!QFile::exists(headFile))
        throw TarnError(QStringLiteral("File not found: %1").arg(headFile), ErrNo::FileNotFound);
    OutputFile out(resultFile);
    openResult(out);
    copyLines(out, headFile);
    QString frame = QStringLiteral("B;Y%1;X%2;D0 0 25 9").arg(s.SlkY).arg(s.SlkXMax) + kCrLf;
    int next = 1;
    for (; next <= 20 && widths[size_t(next)] >= 1; ++next)
        frame += QStringLiteral("F;W%1 %1 %2").arg(next).arg(widths[size_t(next)]) + kCrLf;
    frame += QStringLiteral("F;W%1 256 11").arg(next) + kCrLf;
    // A write that fails is kept by the file, and the commit says why.
    if (out.write(toAnsi(frame)))
        copyLines(out, cellsFile);
    static_cast<void>(out.write("E\r\n"));
    commitResult(out);
}

void copyResultLines(const QString& resultFile, const QString& cellsFile)
{
    OutputFile out(resultFile);
    openResult(out);
    copyLines(out, cellsFile);
    commitResult(out);
}
