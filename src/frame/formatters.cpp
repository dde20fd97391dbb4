#include "frame/formatters.h"
#include "frame/errors.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/recenttexts.h"
#include "frame/textlib.h"
#include "frame/valuecheck.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <cmath>
#include <optional>

namespace {
const QString kOverflowMark = QStringLiteral("Üblauf!");

QString padLeft(const QString& text, int width)
{
    return text.size() < width ? QString(width - text.size(), u' ') + text : text;
}

// 10^decimals as std::pow gives it: the powers up to 10^22 are exact doubles.
double powerOfTen(int decimals)
{
    static constexpr double Exact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return decimals >= 0 && decimals <= 22 ? Exact[decimals] : std::pow(10.0, decimals);
}

// Whole part, fraction scaled to decimals (nearest, half to even) and the carry
// when the fraction rounds up to a whole unit (2.999 with 2 decimals is 3 and 0).
struct FixedPoint {
    double whole;
    int32_t fraction;
};
FixedPoint splitFixed(double magnitude, int decimals)
{
    if (decimals < 0)
        throw InvalidArgumentError(QStringLiteral("Negative number of decimals"));
    FixedPoint p{std::trunc(magnitude), 0};
    const double scale = powerOfTen(decimals);
    p.fraction = toInt32((magnitude - p.whole) * scale);
    if (p.fraction == scale) {
        p.fraction = 0;
        p.whole += 1;
    }
    return p;
}

// A value of single precision holds 7 significant digits: shown with more
// (123456789 stored as 123456792, a sum of such values to its last unit),
// the digits beyond them are noise. With decimals asked that would show more
// than 7 significant digits, the value rounded to 7; else as it is.
double toHeldDigits(double value, int decimals)
{
    constexpr int Held = 7;
    const double magnitude = std::fabs(value);
    if (!std::isfinite(value) || magnitude == 0)
        return value;
    // A value well below 10^(Held - decimals) has few enough leading digits:
    // the logarithm below, a tenth of a run's formatting, is only needed near
    // that bound, where its own rounding decides as it always did.
    if (decimals >= 0 && decimals <= Held && magnitude < powerOfTen(Held - decimals) * 0.999)
        return value;
    const int leading = int(std::floor(std::log10(magnitude))) + 1;
    if (leading + decimals <= Held)
        return value;
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific, Held - 1);
    double rounded = value;
    std::from_chars(digits, written.ptr, rounded);
    return rounded;
}

// The decimal mark of the report's own figures in the language of the
// printout (or in language, when one is given): a comma in German, a point in
// English.
QChar printedMark(int language = 0)
{
    return (language != 0 ? language : prog().LangDruck) == 2 ? QChar(u'.') : QChar(u',');
}

// The characters of FormWert, all of them ASCII, gathered on the stack for
// the usual lengths.
using WertText = QVarLengthArray<char, 128>;

void appendBlanks(WertText& out, qsizetype count)
{
    if (count > 0)
        out.insert(out.size(), count, ' ');
}

// FormWert's text appended to out; false when it does not fit its width (the
// overflow mark, which is not ASCII, is the caller's). Each number is
// written once, straight into out.
bool appendWert(WertText& out, double width, int decimals, double value)
{
    const int padTo = width > 0 ? toInt16(width) : 0;
    if (decimals < 0) {
        const int32_t n = toInt32(value / powerOfTen(-decimals));
        char t[16];
        int length = 0;
        if (n < 0)
            t[length++] = '-';
        length += writeWholeDigits(quint64(n < 0 ? -qint64(n) : qint64(n)), t + length);
        if (width > 0) {
            if (length > width)
                return false;
            appendBlanks(out, padTo - length);
        }
        out.append(t, length);
        return true;
    }
    const bool negative = value < 0;
    FixedPoint p = splitFixed(std::fabs(value), decimals);
    char digits[PlainNumberRoom];
    int digitCount = writePlainNumber(p.whole, false, digits);
    // A whole part in exponent form (10^15 and more) is no count: it shows the
    // 7 digits a value of the calculation holds, and no fraction, which would
    // read as part of the exponent.
    if (std::memchr(digits, 'E', size_t(digitCount))) {
        digitCount = writePlainNumber(toHeldDigits(p.whole, 0), false, digits);
        p.fraction = 0;
    }
    if (width > 0) {
        // The sign counts here even where it is not written below.
        const int signSize = negative ? 1 : 0;
        const double room = decimals == 0 ? width - signSize : width - signSize - 1 - decimals;
        if (digitCount > room)
            return false;
    }
    const bool sign = negative && !(p.whole == 0 && (decimals == 0 || p.fraction == 0));
    // The fraction's digits, decimals of them with leading zeros; the trailing
    // zeros are dropped, or become blanks with a width, so that the points of
    // a column stay aligned.
    char fraction[16];
    int fractionDigits = 0, trailingZeros = 0;
    const bool fractionShown = decimals > 0 && p.fraction != 0;
    if (fractionShown) {
        fractionDigits = writeWholeDigits(quint64(p.fraction), fraction);
        while (fraction[fractionDigits - 1 - trailingZeros] == '0')
            ++trailingZeros;
    }
    const int field = std::max(decimals, fractionDigits);
    qsizetype length = (sign ? 1 : 0) + digitCount;
    if (fractionShown)
        length += 1 + field - (width > 0 ? 0 : trailingZeros);
    else if (decimals > 0 && width > 0)
        length += decimals + 1;
    if (width > 0)
        appendBlanks(out, padTo - length);
    if (sign)
        out.append('-');
    out.append(digits, digitCount);
    if (fractionShown) {
        out.append('.');
        out.insert(out.size(), field - fractionDigits, '0');
        out.append(fraction, fractionDigits - trailingZeros);
        if (width > 0)
            appendBlanks(out, trailingZeros);
    } else if (decimals > 0 && width > 0) {
        appendBlanks(out, decimals + 1);
    }
    return true;
}

} // namespace

QString FormStr(QString& text, int width, const QString& fill)
{
    if (width == 0) {
        if (fill.size() == 1)
            text.remove(fill[0], Qt::CaseSensitive);
        return text;
    }
    const qsizetype n = width < 0 ? -qsizetype(width) : width;
    if (n <= text.size())
        return text.left(n);
    if (fill.isEmpty())
        throw InvalidArgumentError(QStringLiteral("Empty fill character"));
    const QString padding(n - text.size(), fill[0]);
    return width > 0 ? text + padding : padding + text;
}

namespace {
// FormZahl; exact: every digit of the value (a count), else those a value of
// single precision holds. Its characters, all of them ASCII, are gathered in
// small buffers and written into the text at once: a report prints thousands
// of figures.
QString formZahl(double value, int width, int decimals, bool exact)
{
    if (!exact)
        value = toHeldDigits(value, decimals);
    const char mark = char(printedMark().unicode());
    const bool negative = value < 0;
    FixedPoint p = splitFixed(std::fabs(value), decimals);
    // Room for the whole part and its three group blanks.
    char whole[PlainNumberRoom + 4];
    int wholeLength = writePlainNumber(p.whole, false, whole);
    // At most three group blanks: 1 234 567 890. A whole part of 16 digits or
    // more is written in its exponent form ("1.234568E+16", with the decimal
    // mark of the rest), which has no groups, and no fraction behind it.
    if (std::memchr(whole, 'E', size_t(wholeLength))) {
        std::replace(whole, whole + wholeLength, '.', mark);
        p.fraction = 0;
    } else {
        // A blank inserted before the last 3, then the last 7 and the last 11
        // characters, each where the text is longer than that.
        for (const int behind : {3, 7, 11}) {
            if (wholeLength <= behind)
                break;
            const int at = wholeLength - behind;
            std::memmove(whole + at + 1, whole + at, size_t(behind));
            whole[at] = ' ';
            ++wholeLength;
        }
    }
    const bool sign = negative && !(wholeLength == 1 && whole[0] == '0' && p.fraction == 0);
    const int signedLength = wholeLength + (sign ? 1 : 0);
    if (signedLength > width)
        p.fraction = 0;
    // The fraction's digits, decimals of them with leading zeros, without the
    // trailing zeros.
    char fraction[16];
    int fractionDigits = 0;
    int leadingZeros = 0;
    if (p.fraction > 0) {
        fractionDigits = writeWholeDigits(quint64(p.fraction), fraction);
        leadingZeros = std::max(0, decimals - fractionDigits);
        while (fraction[fractionDigits - 1] == '0')
            --fractionDigits;
    }
    const int number = std::max(signedLength, width) + (p.fraction > 0 ? 1 + leadingZeros + fractionDigits : 0);
    const int all = decimals == 0 ? width : width + decimals + 1;
    QString text(std::max(number, all), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const auto put = [&out](char c, qsizetype count = 1) { out = std::fill_n(out, count, char16_t(uchar(c))); };
    put(' ', std::max(0, all - number) + std::max(0, width - signedLength));
    if (sign)
        put('-');
    for (int k = 0; k < wholeLength; ++k)
        put(whole[k]);
    if (p.fraction > 0) {
        put(mark);
        put('0', leadingZeros);
        for (int k = 0; k < fractionDigits; ++k)
            put(fraction[k]);
    }
    return text;
}
} // namespace

QString FormZahl(double value, int width, int decimals)
{
    return formZahl(value, width, decimals, false);
}

QString figureInWidth(double value, int width)
{
    const QString whole = FormZahl(value, width, 0);
    if (whole.size() <= width || !std::isfinite(value))
        return whole;
    // The exponent form with as many digits as the column has room for.
    for (int digits = 6; digits >= 1; --digits) {
        char buf[32];
        const auto written = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits - 1);
        QString text = QString::fromLatin1(buf, written.ptr - buf).toUpper();
        text.replace(u'.', printedMark());
        if (text.size() <= width)
            return padLeft(text, width);
    }
    return whole;
}

int quantityDecimals(double quantity)
{
    constexpr int most = 6;
    const QString text = plainNumber(std::fabs(quantity));
    const qsizetype exponent = text.indexOf(u'E');
    if (exponent >= 0)
        return text.mid(exponent + 1).startsWith(u'-') ? most : 0;
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? 0 : int(std::min<qsizetype>(text.size() - point - 1, most));
}

QString formatQuantity(double quantity, int width)
{
    const int decimals = quantityDecimals(quantity);
    if (decimals == 0)
        return formZahl(quantity, width, 0, true);
    const int whole = int(formZahl(quantity, 0, 0, true).size());
    return formZahl(quantity, std::max(width - decimals - 1, whole), decimals, true);
}

QString FormWert(double width, int decimals, double value)
{
    WertText text;
    if (!appendWert(text, width, decimals, value))
        return kOverflowMark;
    return QString::fromLatin1(text.constData(), text.size());
}

QString printedNumber(double value, int decimals)
{
    WertText text;
    appendWert(text, 0, decimals, toHeldDigits(value, decimals));
    // The figure read back where it stands, its ASCII characters widened on
    // the stack.
    QVarLengthArray<char16_t, 128> wide(text.size());
    std::copy(text.cbegin(), text.cend(), wide.begin());
    return plainNumber(readLeadingNumber(QStringView(wide.constData(), wide.size())));
}

namespace {

// The texts of the pairs written last: the rates and factors of a run repeat
// with the components.
struct PairText {
    quint64 minimum = 0, maximum = 0;
    int decimals = 0;
    QString text; // null: nothing kept
    // The text with a decimal comma, as a German printout shows it; null
    // until one is asked for.
    QString withComma;
};

// The rates of a list's components and their factors are many: a table of
// 1024 keeps most of those that come again within a run.
thread_local RecentTexts<PairText, 10> pairTexts;


// The kept entry of a pair, its text made when it is not kept.
PairText& keptPair(double minimum, double maximum, int decimals)
{
    quint64 lo, hi;
    std::memcpy(&lo, &minimum, sizeof lo);
    std::memcpy(&hi, &maximum, sizeof hi);
    PairText& k = pairTexts.entryOf((lo * 0x9E3779B97F4A7C15ull) ^ (hi * 0xC2B2AE3D27D4EB4Full) ^ quint64(decimals));
    if (!k.text.isNull() && k.minimum == lo && k.maximum == hi && k.decimals == decimals)
        return k;
    WertText text;
    appendWert(text, 0, decimals, minimum);
    if (minimum != maximum) {
        text.append('/');
        appendWert(text, 0, decimals, maximum);
    }
    k = PairText{lo, hi, decimals, QString::fromLatin1(text.constData(), text.size()), QString()};
    return k;
}

} // namespace

QString FormBerD(double minimum, double maximum, int decimals)
{
    return keptPair(minimum, maximum, decimals).text;
}

ScopedCache& pairTextCache()
{
    return pairTexts;
}

QString FormBerS(float minimum, float maximum, int decimals)
{
    return FormBerD(toHeldDigits(minimum, decimals), toHeldDigits(maximum, decimals), decimals);
}

QChar printedDecimalMark(int language)
{
    return printedMark(language);
}

QString printedFigure(double value, int decimals, int width, int language)
{
    return FormWert(width, decimals, toHeldDigits(value, decimals)).replace(u'.', printedMark(language));
}

QString printedRange(double minimum, double maximum, int decimals, int language)
{
    PairText& k = keptPair(toHeldDigits(minimum, decimals), toHeldDigits(maximum, decimals), decimals);
    // The marks are a point or a comma: the text with a comma is kept beside it.
    if (printedMark(language) == u'.')
        return k.text;
    if (k.withComma.isNull())
        k.withComma = QString(k.text).replace(u'.', u',');
    return k.withComma;
}

namespace {
// One number of a stored figure as printedStoredFigure shows it; nothing when
// the text is no number.
std::optional<QString> printedStoredNumber(QStringView stored, int language)
{
    const QStringView number = stored.trimmed();
    if (number.isEmpty() || !checkNumber(number).ok())
        return std::nullopt;
    const qsizetype point = number.indexOf(u'.');
    const qsizetype exponent = std::max({number.indexOf(u'E', 0, Qt::CaseInsensitive),
                                         number.indexOf(u'D', 0, Qt::CaseInsensitive)});
    const qsizetype decimals = point < 0 ? 0 : (exponent < 0 ? number.size() : exponent) - point - 1;
    // FormWert holds a fraction of nine digits at most.
    if (exponent >= 0 || decimals > 9)
        return number.toString().replace(u'.', printedMark(language));
    return printedFigure(readLeadingNumber(number), int(decimals), 0, language);
}
} // namespace

QString printedStoredFigure(const QString& stored, int language)
{
    QStringView figure(stored);
    const bool share = figure.endsWith(u'%');
    if (share)
        figure.chop(1);
    const qsizetype slash = figure.indexOf(u'/');
    const std::optional<QString> first = printedStoredNumber(slash < 0 ? figure : figure.left(slash), language);
    if (!first)
        return stored;
    QString shown = *first;
    if (slash >= 0) {
        const std::optional<QString> second = printedStoredNumber(figure.mid(slash + 1), language);
        if (!second)
            return stored;
        shown += u'/' + *second;
    }
    return share ? shown + u'%' : shown;
}

void TextUmbruch(QString& text, int width, const QString& breakCharacters, QString& rest)
{
    if (width < 0)
        throw InvalidArgumentError(QStringLiteral("Negative line width"));
    if (width > text.size() && !text.contains(u'|')) {
        rest.clear();
        return;
    }
    QStringView remaining(text);
    const qsizetype kept = cutFirstLine(remaining, width, breakCharacters).size();
    rest = remaining.toString();
    text.truncate(kept);
}

QStringView cutFirstLine(QStringView& text, qsizetype width, QStringView breakCharacters)
{
    if (text.size() > width && text[width] == u' ') {
        const QStringView line = text.first(width);
        text = text.sliced(width + 1);
        return line;
    }
    // The break characters are a few: compared one by one, not searched
    // for as a text at each place.
    const auto breaksBehind = [breakCharacters](QChar c) {
        return std::find(breakCharacters.cbegin(), breakCharacters.cend(), c) != breakCharacters.cend();
    };
    qsizetype p = std::min(width, text.size());
    for (qsizetype pos = p; pos >= 1; --pos) {
        if (breaksBehind(text[pos - 1])) {
            p = pos;
            break;
        }
    }
    QStringView line = text.first(p);
    text = text.sliced(p);
    while (!text.isEmpty() && text.front() == u' ')
        text = text.sliced(1);
    while (line.endsWith(u' '))
        line.chop(1);
    return line;
}

namespace {

// The number of first characters of text that fit width: the most that do,
// found by doubling a count until it no longer fits and halving the step
// between the last that fit and the first that did not. A printed width grows
// with every character added, so each line costs a few measurements of a line
// or two, however long the whole text is.
qsizetype fittingLength(QStringView text, double width, const TextWidthMeasure& measure)
{
    auto fits = [&](qsizetype n) { return measure(text.left(n).toString()) <= width; };
    qsizetype good = 0; // fits
    qsizetype bad = 16; // does not fit, once found
    while (bad < text.size() && fits(bad)) {
        good = bad;
        bad *= 2;
    }
    // The whole rest is measured only once it is short: measuring it for
    // every line made a long text cost the square of its length.
    if (bad >= text.size()) {
        if (fits(text.size()))
            return text.size();
        bad = text.size();
    }
    while (bad - good > 1) {
        const qsizetype mid = good + (bad - good) / 2;
        if (fits(mid))
            good = mid;
        else
            bad = mid;
    }
    return good;
}

} // namespace

QString SplitToWidth(QStringView& text, double width, const QString& separators, const TextWidthMeasure& measure)
{
    text = text.trimmed();
    const qsizetype c = fittingLength(text, width, measure);
    if (c == text.size()) {
        const QString all = text.toString();
        text = QStringView();
        return all;
    }
    if (c == 0)
        throw InvalidArgumentError(QStringLiteral("Not one character fits the width"));
    for (qsizetype n = c; n >= 2; --n) {
        if (separators.contains(text[n - 1])) {
            const QString first = text.left(n).trimmed().toString();
            text = text.mid(n).trimmed();
            return first;
        }
    }
    const QString first = text.left(c).toString();
    text = text.mid(c).trimmed();
    return first;
}

QString SplitToWidth(QString& text, double width, const QString& separators, const TextWidthMeasure& measure)
{
    QStringView rest(text);
    const QString first = SplitToWidth(rest, width, separators, measure);
    text = rest.toString();
    return first;
}

double ValProz(const QString& text)
{
    return ValProz(QStringView(text));
}

double ValProz(QStringView text)
{
    // Read where it stands: no copy of the text is made.
    QStringView t = text;
    while (t.endsWith(u' '))
        t.chop(1);
    if (t.isEmpty())
        return -1;
    if (t.endsWith(u'%'))
        t.chop(1);
    return toSingle(readLeadingNumber(t));
}

namespace {
double prefixedValue(const QString& text)
{
    double factor = 1;
    if (!text.isEmpty()) {
        switch (text.back().unicode()) {
        case u'K': case u'k': factor = 1e3; break;
        case u'M': case u'm': factor = 1e6; break;
        case u'G': factor = 1e9; break;
        default: break;
        }
    }
    return toSingle(readLeadingNumber(text) * factor);
}
} // namespace

void ValBereich(QString& text, double& minimum, double& maximum)
{
    minimum = 0;
    maximum = 0;
    text = text.trimmed();
    bool digit = false;
    for (const QChar c : text)
        digit = digit || (c >= u'0' && c <= u'9');
    if (!digit)
        return;
    if (text.size() > 1 && (text.endsWith(u'b') || text.endsWith(u'g') || text.endsWith(u't')))
        text.chop(1);
    QString low, high;
    const qsizetype p = text.indexOf(u'/');
    if (p >= 0) {
        low = withoutTrailingBlanks(text.left(p));
        high = withoutTrailingBlanks(text.mid(p + 1));
    } else {
        low = high = withoutTrailingBlanks(text);
    }
    minimum = prefixedValue(low);
    maximum = low == high ? minimum : prefixedValue(high);
}

bool ValUnit(const QString& text, double& value)
{
    value = 0;
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool dot = false;
    while (i < t.size() && ((t[i] >= u'0' && t[i] <= u'9') || (t[i] == u'.' && !dot))) {
        if (t[i] == u'.')
            dot = true;
        ++i;
    }
    const QString number = t.left(i);
    if (number.isEmpty())
        return false;
    QString unit = t.mid(i).trimmed().toLower();
    if (unit.isEmpty())
        unit = GetParam(prog().Cf, QStringLiteral("DefUnit"));
    const ParamPair f = GetParamPair(prog().EinhListe, unit);
    if (f.textMin.isEmpty())
        return false;
    const double a = f.valueMin;
    const double b = f.valueMax;
    if (b == 0)
        return false;
    value = readLeadingNumber(number) * a / b;
    return true;
}
