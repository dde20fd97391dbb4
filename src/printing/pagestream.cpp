#include "printing/pagestream.h"
#include "frame/codepage.h"
#include "frame/errors.h"

#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void appendPrLong4(QByteArray& out, int32_t n)
{
    if (n < 0)
        throw InvalidArgumentError(QStringLiteral("Invalid procedure call or argument (negative page value %1)").arg(n));
    const auto v = static_cast<uint32_t>(n);
    const char bytes[4] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF),
                           static_cast<char>(v >> 16 & 0xFF), static_cast<char>(v >> 24 & 0xFF)};
    out.append(bytes, 4);
}

QByteArray PrLong4(int32_t n)
{
    QByteArray out;
    appendPrLong4(out, n);
    return out;
}

// Every character is one byte: the code page's bytes keep characters below 256
// as their code and give each other character one byte.
QByteArray pageBytes(const QString& text)
{
    QByteArray out;
    appendAnsi(out, text);
    return out;
}

QString pageText(const QByteArray& bytes)
{
    return fromAnsi(bytes);
}

namespace {

void putLong4(char* to, int32_t n)
{
    const auto v = static_cast<uint32_t>(n);
    to[0] = static_cast<char>(v & 0xFF);
    to[1] = static_cast<char>(v >> 8 & 0xFF);
    to[2] = static_cast<char>(v >> 16 & 0xFF);
    to[3] = static_cast<char>(v >> 24 & 0xFF);
}

// The characters narrowed to their low bytes; false when one of them is not
// below 256 (the bytes are then not those of the code page).
bool narrowed(const char16_t* from, qsizetype n, char* to)
{
    qsizetype i = 0;
    char16_t all = 0;
#if defined(__SSE2__)
    __m128i any = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 8));
        any = _mm_or_si128(any, _mm_or_si128(a, b));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(a, b));
    }
    const __m128i high = _mm_srli_epi16(any, 8);
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF)
        return false;
#endif
    for (; i < n; ++i) {
        all |= from[i];
        to[i] = static_cast<char>(from[i]);
    }
    return all < 0x100;
}

// S4 of the text at the end of out, behind a record's head of prefix bytes
// that the caller fills in: the room for all of it is taken at once, and the
// texts of a page, nearly always of characters below 256 that keep their
// code, are narrowed in one pass; a text with another character goes through
// the code page. Gives the head's first byte.
char* appendS4(QByteArray& out, qsizetype prefix, QStringView text)
{
    const qsizetype n = text.size();
    const qsizetype at = out.size();
    out.resize(at + prefix + 4 + n);
    char* head = out.data() + at;
    putLong4(head + prefix, int32_t(n));
    if (!narrowed(text.utf16(), n, head + prefix + 4)) {
        out.truncate(at + prefix + 4);
        appendAnsi(out, text);
        head = out.data() + at;
    }
    return head;
}

} // namespace

void appendPrStr4(QByteArray& out, QStringView text)
{
    if (text.size() > std::numeric_limits<int32_t>::max()) {
        appendPrLong4(out, int32_t(text.size()));
        appendAnsi(out, text);
        return;
    }
    appendS4(out, 0, text);
}

void appendPrText(QByteArray& out, int32_t x, int32_t y, QStringView text)
{
    if (x < 0 || y < 0 || text.size() > std::numeric_limits<int32_t>::max()) {
        out += '3';
        appendPrLong4(out, x);
        appendPrLong4(out, y);
        appendPrLong4(out, int32_t(text.size()));
        appendAnsi(out, text);
        return;
    }
    char* head = appendS4(out, 9, text);
    head[0] = '3';
    putLong4(head + 1, x);
    putLong4(head + 5, y);
}

QByteArray PrStr4(const QString& text)
{
    QByteArray out;
    appendPrStr4(out, text);
    return out;
}

int32_t PrGetLong(const QByteArray& stream, int& position)
{
    if (position < 1 || position + 3 > stream.size())
        throw InvalidArgumentError(QStringLiteral("Input past end of page stream"));
    const auto* b = reinterpret_cast<const unsigned char*>(stream.constData()) + position - 1;
    if (b[3] >= 128)
        throw OverflowError();
    position += 4;
    return int32_t(b[0]) | int32_t(b[1]) << 8 | int32_t(b[2]) << 16 | int32_t(b[3]) << 24;
}

QByteArrayView PrGetBytes(const QByteArray& stream, int& position)
{
    const int32_t length = PrGetLong(stream, position);
    if (position - 1 + qint64(length) > stream.size())
        throw InvalidArgumentError(QStringLiteral("Input past end of page stream"));
    const QByteArrayView bytes(stream.constData() + position - 1, length);
    position += length;
    return bytes;
}

QString PrGetStr(const QByteArray& stream, int& position)
{
    return pageText(PrGetBytes(stream, position).toByteArray());
}
