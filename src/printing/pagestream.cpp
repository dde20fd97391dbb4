#include "printing/pagestream.h"
#include "frame/codepage.h"
#include "frame/errors.h"

#include <limits>

void appendPrLong4(QByteArray& out, int32_t n)
{
    if (n < 0)
        throw InvalidArgumentError(QStringLiteral("Invalid procedure call or argument (negative page value %1)").arg(n));
    const qsizetype at = out.size();
    out.resize(at + 4);
    putPrLong4(out.data() + at, n);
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

// S4 of the text at the end of out, behind a record's head of prefix bytes
// that the caller fills in; the text's bytes as the code page gives them.
// Gives the head's first byte.
char* appendS4(QByteArray& out, qsizetype prefix, QStringView text)
{
    const qsizetype at = out.size();
    out.resize(at + prefix + 4);
    putPrLong4(out.data() + at + prefix, int32_t(text.size()));
    appendAnsi(out, text);
    return out.data() + at;
}

} // namespace

void appendPrStr4(QByteArray& out, QStringView text)
{
    appendPrLong4(out, int32_t(text.size()));
    appendAnsi(out, text);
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
    putPrLong4(head + 1, x);
    putPrLong4(head + 5, y);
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
