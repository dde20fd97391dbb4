#include "frame/numbers.h"
#include "frame/errors.h"
#include "frame/leadingnumber.h"
#include "frame/recenttexts.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cstring>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {
// The parts of a leading number in decimal form: where its digits stand in
// the text (sign, whole part, fraction, exponent). No digit at all: empty.
struct DecimalParts {
    bool negative = false;
    bool point = false;
    qsizetype wholeBegin = 0, wholeEnd = 0;
    qsizetype fractionBegin = 0, fractionEnd = 0;
    qsizetype exponentBegin = 0, exponentEnd = 0; // without the mark
    bool empty() const { return wholeEnd == wholeBegin && fractionEnd == fractionBegin; }
};

// The powers of ten that are exact in a double.
constexpr double kPowersOfTen[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

qsizetype skipDigits(const char16_t* s, qsizetype i, qsizetype n)
{
    while (i < n && isDigit(s[i]))
        ++i;
    return i;
}

// "&H" and "&O" at i: the hexadecimal or octal integer behind them.
bool readPrefixedInteger(const char16_t* s, qsizetype i, qsizetype n, double& value)
{
    if (i + 1 >= n || s[i] != u'&')
        return false;
    const QChar kind = QChar(s[i + 1]).toUpper();
    const int base = kind == u'H' ? 16 : (kind == u'O' ? 8 : 0);
    if (base == 0)
        return false;
    value = 0;
    for (qsizetype j = i + 2; j < n; ++j) {
        const char16_t c = QChar(s[j]).toUpper().unicode();
        const int d = (c >= u'0' && c <= u'9') ? c - u'0' : (c >= u'A' && c <= u'F') ? c - u'A' + 10 : -1;
        if (d < 0 || d >= base)
            break;
        value = value * base + d;
    }
    return true;
}

// The decimal number from i on: an optional sign, digits, optional "." and
// digits, an optional exponent ("E" or "D", optional sign, at least one digit).
DecimalParts decimalParts(const char16_t* s, qsizetype i, qsizetype n)
{
    DecimalParts d;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
        d.negative = s[i] == u'-';
        ++i;
    }
    d.wholeBegin = i;
    i = d.wholeEnd = skipDigits(s, i, n);
    d.point = i < n && s[i] == u'.';
    d.fractionBegin = d.fractionEnd = i;
    if (d.point) {
        d.fractionBegin = i + 1;
        i = d.fractionEnd = skipDigits(s, i + 1, n);
    }
    d.exponentBegin = d.exponentEnd = i;
    if (!d.empty() && i < n && (s[i] == u'E' || s[i] == u'e' || s[i] == u'D' || s[i] == u'd')) {
        qsizetype j = i + 1;
        if (j < n && (s[j] == u'+' || s[j] == u'-'))
            ++j;
        if (j < n && isDigit(s[j])) {
            d.exponentBegin = i + 1;
            d.exponentEnd = skipDigits(s, j, n);
        }
    }
    return d;
}

// The value of the parts by the library's correctly rounded conversion.
double convertDecimal(const char16_t* s, const DecimalParts& d)
{
    // The number's characters for from_chars, which takes no plus sign and
    // reads "e" as the exponent mark; on the stack for numbers of any
    // ordinary length.
    QVarLengthArray<char, 64> buf;
    if (d.negative)
        buf.append('-');
    for (qsizetype k = d.wholeBegin; k < d.wholeEnd; ++k)
        buf.append(char(s[k]));
    if (d.point) {
        buf.append('.');
        for (qsizetype k = d.fractionBegin; k < d.fractionEnd; ++k)
            buf.append(char(s[k]));
    }
    bool tinyExponent = false;
    if (d.exponentEnd != d.exponentBegin) {
        buf.append('e');
        for (qsizetype k = d.exponentBegin; k < d.exponentEnd; ++k)
            buf.append(char(s[k]));
        tinyExponent = s[d.exponentBegin] == u'-';
    }
    // from_chars never looks at the locale: "1.5" stays 1.5 under a German one.
    double value = 0.0;
    const auto [end, ec] = std::from_chars(buf.constData(), buf.constData() + buf.size(), value);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // Too large for a double: infinity with the number's sign; too small: 0.
        if (tinyExponent)
            return d.negative ? -0.0 : 0.0;
        return d.negative ? -HUGE_VAL : HUGE_VAL;
    }
    return value;
}

// The value of the parts where it needs no decimal conversion: all digits
// together an integer m of at most 2^53 (exact in a double) and a power of
// ten p of at most 22 (exact too). m * 10^p and m / 10^p are then one
// correctly rounded operation on exact values: the nearest double to the
// decimal number, the value the conversion gives. False for any other.
bool exactDecimal(const char16_t* s, const DecimalParts& d, double& value)
{
    const qsizetype digits = (d.wholeEnd - d.wholeBegin) + (d.fractionEnd - d.fractionBegin);
    if (digits > 19 || d.exponentEnd - d.exponentBegin > 6)
        return false;
    quint64 m = 0;
    for (qsizetype k = d.wholeBegin; k < d.wholeEnd; ++k)
        m = m * 10 + (s[k] - u'0');
    for (qsizetype k = d.fractionBegin; k < d.fractionEnd; ++k)
        m = m * 10 + (s[k] - u'0');
    if (m > (quint64(1) << 53))
        return false;
    qsizetype exponent = 0;
    if (d.exponentEnd != d.exponentBegin) {
        qsizetype k = d.exponentBegin;
        const bool down = s[k] == u'-';
        if (s[k] == u'+' || s[k] == u'-')
            ++k;
        for (; k < d.exponentEnd; ++k)
            exponent = exponent * 10 + (s[k] - u'0');
        if (down)
            exponent = -exponent;
    }
    exponent -= d.fractionEnd - d.fractionBegin;
    if (exponent < -22 || exponent > 22)
        return false;
    const double whole = double(m);
    const double v = exponent >= 0 ? whole * kPowersOfTen[exponent] : whole / kPowersOfTen[-exponent];
    value = d.negative ? -v : v;
    return true;
}

// Where the number starts: behind leading blanks, tabs and line ends.
Q_ALWAYS_INLINE qsizetype numberStart(const char16_t* s, qsizetype n)
{
    qsizetype i = 0;
    while (i < n && (s[i] == u' ' || s[i] == u'\t' || s[i] == u'\n' || s[i] == u'\r'))
        ++i;
    return i;
}

// The number from i on in any of its forms: "&H" and "&O", an exponent,
// many digits.
Q_NEVER_INLINE double readAnyNumber(const char16_t* s, qsizetype i, qsizetype n)
{
    double value = 0.0;
    if (readPrefixedInteger(s, i, n, value))
        return value;
    const DecimalParts d = decimalParts(s, i, n);
    if (d.empty())
        return 0.0;
    if (exactDecimal(s, d, value))
        return value;
    return convertDecimal(s, d);
}
} // namespace

namespace {
// The digits from j on taken into m (m * 10 + digit each); where they end.
Q_ALWAYS_INLINE qsizetype takeDigits(const char16_t* s, qsizetype j, qsizetype n, quint64& m)
{
    for (; j < n; ++j) {
        // Any other character wraps to a number above 9: one comparison.
        const unsigned digit = unsigned(s[j]) - u'0';
        if (digit > 9)
            break;
        m = m * 10 + digit;
    }
    return j;
}
} // namespace

double readLeadingNumber(QStringView text)
{
    // Most numbers are plain decimals of a few digits without an exponent:
    // they are read in one pass over their digits, the value worked out as
    // exactDecimal does. Any other text goes the whole way.
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    // Nearly every number stands without a blank before it: told at once.
    const qsizetype i = n > 0 && s[0] > u' ' ? 0 : numberStart(s, n);
    qsizetype j = i;
    const bool negative = j < n && s[j] == u'-';
    if (j < n && (s[j] == u'+' || s[j] == u'-'))
        ++j;
    quint64 m = 0; // wraps beyond 19 digits, and is then not used
    const qsizetype wholeBegin = j;
    j = takeDigits(s, j, n, m);
    qsizetype digits = j - wholeBegin, fraction = 0;
    if (j < n && s[j] == u'.') {
        const qsizetype fractionBegin = j + 1;
        j = takeDigits(s, fractionBegin, n, m);
        fraction = j - fractionBegin;
        digits += fraction;
    }
    if (digits == 0 && !(i < n && s[i] == u'&'))
        return 0.0;
    const bool exponentMark = j < n && (s[j] == u'E' || s[j] == u'e' || s[j] == u'D' || s[j] == u'd');
    if (digits == 0 || exponentMark || digits > 19 || m > (quint64(1) << 53) || fraction > 22)
        return readAnyNumber(s, i, n);
    const double v = fraction == 0 ? double(m) : double(m) / kPowersOfTen[fraction];
    return negative ? -v : v;
}

double readLeadingNumberByConversion(QStringView text)
{
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    const qsizetype i = numberStart(s, n);
    double value = 0.0;
    if (readPrefixedInteger(s, i, n, value))
        return value;
    const DecimalParts d = decimalParts(s, i, n);
    return d.empty() ? 0.0 : convertDecimal(s, d);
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

namespace {

// The texts of the values written last: a run writes the same few values
// (temperatures, the constants of the same records) again and again.
struct NumberText {
    quint64 bits = 0;
    bool single = false;
    QString text; // null: nothing kept
};

thread_local RecentTexts<NumberText> numberTexts;

} // namespace

ScopedCache& numberTextCache()
{
    return numberTexts;
}

QString plainNumber(double value, bool singlePrecision)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    NumberText& k = numberTexts.entryOf(bits ^ (singlePrecision ? 1 : 0));
    if (!k.text.isNull() && k.bits == bits && k.single == singlePrecision)
        return k.text;
    char out[PlainNumberRoom];
    QString text = QString::fromLatin1(out, writePlainNumber(value, singlePrecision, out));
    k = NumberText{bits, singlePrecision, text};
    return text;
}

QString exactNumber(double value)
{
    QString text = plainNumber(value);
    if (std::isfinite(value) && readLeadingNumber(text) != value) {
        std::array<char, 32> digits{};
        const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
        text = QString::fromLatin1(digits.data(), written.ptr - digits.data()).toUpper();
    }
    if (text.startsWith(u'.'))
        text.prepend(u'0');
    else if (text.startsWith(QLatin1String("-.")))
        text.insert(1, u'0');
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
