#include "frame/numbers.h"
#include "frame/errors.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cstring>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {
bool isDigitAt(QStringView text, qsizetype k)
{
    return k < text.size() && text[k] >= u'0' && text[k] <= u'9';
}
} // namespace

double readLeadingNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r'))
        ++i;
    if (i + 1 < n && text[i] == u'&') {
        const QChar kind = text[i + 1].toUpper();
        int base = kind == u'H' ? 16 : (kind == u'O' ? 8 : 0);
        if (base != 0) {
            qsizetype j = i + 2;
            double v = 0;
            while (j < n) {
                const char16_t c = QChar(text[j]).toUpper().unicode();
                const int d = (c >= u'0' && c <= u'9') ? c - u'0' : (c >= u'A' && c <= u'F') ? c - u'A' + 10 : -1;
                if (d < 0 || d >= base)
                    break;
                v = v * base + d;
                ++j;
            }
            return v;
        }
    }
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    const qsizetype wholeBegin = i;
    while (isDigitAt(text, i))
        ++i;
    const qsizetype wholeEnd = i;
    const bool point = i < n && text[i] == u'.';
    qsizetype fractionBegin = i, fractionEnd = i;
    if (point) {
        fractionBegin = fractionEnd = ++i;
        while (isDigitAt(text, fractionEnd))
            ++fractionEnd;
        i = fractionEnd;
    }
    if (wholeEnd == wholeBegin && fractionEnd == fractionBegin)
        return 0.0;
    // The exponent counts only with at least one digit.
    qsizetype exponentBegin = i, exponentEnd = i;
    if (i < n && (text[i] == u'E' || text[i] == u'e' || text[i] == u'D' || text[i] == u'd')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        if (isDigitAt(text, j)) {
            while (isDigitAt(text, j))
                ++j;
            exponentBegin = i + 1;
            exponentEnd = j;
        }
    }
    // A whole number of at most 15 digits is exact in a double: its value
    // needs no decimal conversion.
    if (fractionEnd == fractionBegin && exponentEnd == exponentBegin && wholeEnd - wholeBegin <= 15) {
        quint64 v = 0;
        for (qsizetype k = wholeBegin; k < wholeEnd; ++k)
            v = v * 10 + (text[k].unicode() - u'0');
        const double d = double(v);
        return negative ? -d : d;
    }
    // The number's characters for from_chars, which takes no plus sign and
    // reads "e" as the exponent mark; on the stack for numbers of any
    // ordinary length.
    QVarLengthArray<char, 64> buf;
    if (negative)
        buf.append('-');
    for (qsizetype k = wholeBegin; k < wholeEnd; ++k)
        buf.append(char(text[k].unicode()));
    if (point) {
        buf.append('.');
        for (qsizetype k = fractionBegin; k < fractionEnd; ++k)
            buf.append(char(text[k].unicode()));
    }
    bool tinyExponent = false;
    if (exponentEnd != exponentBegin) {
        buf.append('e');
        for (qsizetype k = exponentBegin; k < exponentEnd; ++k)
            buf.append(char(text[k].unicode()));
        tinyExponent = text[exponentBegin] == u'-';
    }
    // from_chars never looks at the locale: "1.5" stays 1.5 under a German one.
    double value = 0.0;
    const auto [end, ec] = std::from_chars(buf.constData(), buf.constData() + buf.size(), value);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // Too large for a double: infinity with the number's sign; too small: 0.
        if (tinyExponent)
            return negative ? -0.0 : 0.0;
        return negative ? -HUGE_VAL : HUGE_VAL;
    }
    return value;
}

static double roundHalfEven(double value)
{
    return std::nearbyint(value); // default rounding mode is to nearest, ties to even
}

int16_t toInt16(double value)
{
    const double r = roundHalfEven(value);
    if (!(r >= -32768.0 && r <= 32767.0))
        throw OverflowError();
    return static_cast<int16_t>(r);
}

int32_t toInt32(double value)
{
    const double r = roundHalfEven(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        throw OverflowError();
    return static_cast<int32_t>(r);
}

int writeWholeDigits(quint64 value, char* out)
{
    char reversed[20];
    int n = 0;
    do {
        reversed[n++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int k = 0; k < n; ++k)
        out[k] = reversed[n - 1 - k];
    return n;
}

int writePlainNumber(double value, bool singlePrecision, char* out)
{
    if (value == 0.0 || std::isnan(value)) {
        out[0] = '0';
        return 1;
    }
    const int digits = singlePrecision ? 7 : 15;
    if (singlePrecision)
        value = toSingle(value);
    // A whole number below 10^digits is written in full, exactly, without a
    // point or an exponent: its digits are counted here. (A single that
    // underflows to -0 is written "-0", as to_chars writes it.)
    const double magnitude = std::fabs(value);
    if (magnitude < (singlePrecision ? 1e7 : 1e15) && magnitude == std::trunc(magnitude)) {
        int n = 0;
        if (std::signbit(value))
            out[n++] = '-';
        return n + writeWholeDigits(quint64(magnitude), out + n);
    }
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
    // Shaped on the way into out: upper case, the mantissa without its
    // trailing zeros (nor a point left bare), and without the zero before its
    // point.
    char* const end = res.ptr;
    for (char* c = buf; c != end; ++c)
        if (*c >= 'a' && *c <= 'z')
            *c = char(*c - 'a' + 'A');
    char* const exponent = std::find(buf, end, 'E');
    char* mantissaEnd = exponent;
    if (std::find(buf, exponent, '.') != exponent) {
        while (mantissaEnd != buf && mantissaEnd[-1] == '0')
            --mantissaEnd;
        if (mantissaEnd != buf && mantissaEnd[-1] == '.')
            --mantissaEnd;
    }
    char* to = out;
    const char* from = buf;
    if (from != mantissaEnd && *from == '-') {
        *to++ = '-';
        ++from;
    }
    if (mantissaEnd - from >= 2 && from[0] == '0' && from[1] == '.')
        ++from;
    to = std::copy(from, const_cast<const char*>(mantissaEnd), to);
    to = std::copy(const_cast<const char*>(exponent), const_cast<const char*>(end), to);
    return int(to - out);
}

QString plainNumber(double value, bool singlePrecision)
{
    // The texts of the values written last: a run writes the same few values
    // (temperatures, the constants of the same records) again and again. A
    // text depends on nothing but the value and the precision: a kept one
    // cannot go stale.
    struct Kept {
        quint64 bits = 0;
        bool single = false;
        QString text; // null: nothing kept
    };
    thread_local std::array<Kept, 64> kept;
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    Kept& k = kept[size_t(((bits ^ (singlePrecision ? 1 : 0)) * 0x9E3779B97F4A7C15ull) >> 58)];
    if (!k.text.isNull() && k.bits == bits && k.single == singlePrecision)
        return k.text;
    char out[PlainNumberRoom];
    QString text = QString::fromLatin1(out, writePlainNumber(value, singlePrecision, out));
    k = Kept{bits, singlePrecision, text};
    return text;
}

QString fixedNumber(double value, int decimals)
{
    char buf[400]; // the widest double in fixed form has 309 digits before the point
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, qMax(0, decimals));
    if (res.ec != std::errc())
        return plainNumber(value);
    return QString::fromLatin1(buf, res.ptr - buf);
}
