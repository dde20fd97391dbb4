#include "frame/valuecheck.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/program.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// True when text (already without surrounding blanks) is a plain number: optional
// sign, digits with an optional point, optional exponent with digits.
bool isPlainNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto isDigit = [&](qsizetype k) { return k < n && text[k] >= u'0' && text[k] <= u'9'; };
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    bool digits = false;
    while (isDigit(i)) {
        ++i;
        digits = true;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (isDigit(i)) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return false;
    if (i < n && (text[i] == u'E' || text[i] == u'e' || text[i] == u'D' || text[i] == u'd')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        if (!isDigit(i))
            return false;
        while (isDigit(i))
            ++i;
    }
    return i == n;
}

QString quoted(QStringView text)
{
    return u'"' + shownValue(text.trimmed()) + u'"';
}

// Whether a comma stands where a thousands separator would: one to three
// digits before it and three after ("1,500", "-12,250"); such a text may mean a
// thousand times the number its comma read as a point would give.
bool commaMayGroupThousands(QStringView number)
{
    const qsizetype comma = number.indexOf(u',');
    QStringView before = number.left(comma);
    if (before.startsWith(u'+') || before.startsWith(u'-'))
        before = before.mid(1);
    const QStringView after = number.mid(comma + 1);
    auto digits = [](QStringView t) {
        return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    return !before.isEmpty() && before.size() <= 3 && digits(before) && after.size() == 3 && digits(after);
}

// Whether a field of a window that takes a decimal comma is being checked
// (DecimalCommaField).
int& decimalCommaFields()
{
    static int open = 0;
    return open;
}

// The refusal of a number written with a comma. Where the comma reads plainly
// as a decimal comma ("40,5"), the number with a point is shown; where it may
// as well group thousands ("1,500": 1.5 or 1500?), both readings are; letters
// that follow the number (suffix) stay with each. In a field that takes a
// decimal comma, the readings are offered as that field takes them: "1,5
// oder 1500".
QString commaRefusal(QStringView typed, QStringView number, QStringView suffix)
{
    const bool commaField = decimalCommaFields() > 0;
    QString withPoint = number.toString();
    withPoint.replace(u',', u'.');
    if (number.count(u',') != 1 || number.contains(u'.') || !isPlainNumber(withPoint))
        return (commaField ? txt("%1 hat ein Komma, das kein Dezimalkomma sein kann; Zahlen mit Dezimalkomma und "
                                 "ohne Tausendertrennung schreiben",
                                 "%1 has a comma that cannot be a decimal comma; write numbers with a decimal comma "
                                 "and no thousands separator")
                           : txt("%1 hat ein Komma; Zahlen mit Dezimalpunkt und ohne Tausendertrennung schreiben",
                                 "%1 has a comma; write numbers with a decimal point and no thousands separator"))
            .arg(quoted(typed));
    if (commaMayGroupThousands(number)) {
        // The decimal reading without its trailing zeros, which would read as
        // a thousands separator again ("1.500").
        QString decimal = withPoint;
        while (decimal.endsWith(u'0'))
            decimal.chop(1);
        if (decimal.endsWith(u'.'))
            decimal.chop(1);
        if (commaField)
            decimal.replace(u'.', u',');
        QString whole = number.toString();
        whole.remove(u',');
        return (commaField ? txt("%1 hat ein Komma und kann %2 oder %3 heißen; Zahlen ohne Tausendertrennung "
                                 "schreiben: %2 oder %3",
                                 "%1 has a comma and may mean %2 or %3; write numbers without a thousands "
                                 "separator: %2 or %3")
                           : txt("%1 hat ein Komma und kann %2 oder %3 heißen; Zahlen mit Dezimalpunkt und ohne "
                                 "Tausendertrennung schreiben: %2 oder %3",
                                 "%1 has a comma and may mean %2 or %3; write numbers with a decimal point and no "
                                 "thousands separator: %2 or %3"))
            .arg(quoted(typed), decimal + suffix.toString(), whole + suffix.toString());
    }
    return txt("%1 hat ein Dezimalkomma; mit Punkt schreiben: %2", "%1 has a decimal comma; write it with a point: %2")
        .arg(quoted(typed), withPoint + suffix.toString());
}

// The number text, or a refusal for anything that is not a plain number that fits
// a single-precision field. The refusal quotes what was typed whole; suffix is
// what stands in it behind the number (letters the caller read off).
CheckedValue readPlain(QStringView typed, QStringView number, QStringView suffix = {})
{
    CheckedValue r;
    if (number.isEmpty()) {
        r.refusal = typed.trimmed().isEmpty() ? txt("Wert fehlt", "value missing")
                                              : txt("%1 ist keine Zahl", "%1 is not a number").arg(quoted(typed));
        return r;
    }
    if (number.contains(u',')) {
        r.refusal = commaRefusal(typed, number, suffix);
        return r;
    }
    if (!isPlainNumber(number)) {
        r.refusal = txt("%1 ist keine Zahl", "%1 is not a number").arg(quoted(typed));
        return r;
    }
    const double value = readLeadingNumber(number);
    if (!std::isfinite(value) || std::fabs(value) > double(FLT_MAX)) {
        r.refusal = txt("%1 ist zu groß", "%1 is too large").arg(quoted(typed));
        return r;
    }
    r.value = value;
    return r;
}

CheckedValue readPlain(QStringView typed)
{
    return readPlain(typed, typed.trimmed());
}

CheckedValue refuse(const char* de, const char* en, QStringView typed)
{
    CheckedValue r;
    r.refusal = txt(de, en).arg(quoted(typed));
    return r;
}

// The refusal of a value above the limit of its kind: what was typed, the limit
// with its unit, and the kind, so that the user knows what would be taken.
CheckedValue above(QStringView typed, double limit, const char* unit, const char* kindDe, const char* kindEn)
{
    CheckedValue r;
    const QString limitText = plainNumber(limit) + QString::fromUtf8(unit);
    r.refusal = txt("%1 liegt über der Obergrenze von %2 für %3", "%1 is above the upper limit of %2 for %3")
                    .arg(quoted(typed), limitText, txt(kindDe, kindEn));
    return r;
}

// What the values of a kind may be. Below a floor (or at it, where the floor
// itself is refused) the floor's refusal; above the ceiling (in size, for a
// kind of either sign) the ceiling's own refusal, or the one that names the
// limit, its unit and the kind. Floors are tried in their order.
struct Floor {
    double limit = 0;
    bool limitRefused = false;
    const char* de = nullptr; // no floor
    const char* en = nullptr;
};
struct ValueKind {
    Floor floors[2];
    bool bySize = false;
    double ceiling = 0;
    const char* unit = "";
    const char* kindDe = nullptr;
    const char* kindEn = nullptr;
    const char* aboveDe = nullptr; // a refusal of its own above the ceiling
    const char* aboveEn = nullptr;
};

// The one check of a value of a kind: the number read (refused as a plain
// number would be), then its floors and its ceiling.
CheckedValue checkKind(QStringView typed, QStringView number, const ValueKind& kind)
{
    CheckedValue r = readPlain(typed, number);
    if (!r.ok())
        return r;
    for (const Floor& floor : kind.floors)
        if (floor.de && (r.value < floor.limit || (floor.limitRefused && r.value == floor.limit)))
            return refuse(floor.de, floor.en, typed);
    if ((kind.bySize ? std::fabs(r.value) : r.value) <= kind.ceiling)
        return r;
    if (kind.aboveDe)
        return refuse(kind.aboveDe, kind.aboveEn, typed);
    return above(typed, kind.ceiling, kind.unit, kind.kindDe, kind.kindEn);
}

CheckedValue checkKind(QStringView typed, const ValueKind& kind)
{
    return checkKind(typed, typed.trimmed(), kind);
}

constexpr Floor Negative(const char* de, const char* en)
{
    return Floor{0, false, de, en};
}

constexpr Floor ZeroOrLess(const char* de, const char* en)
{
    return Floor{0, true, de, en};
}

constexpr ValueKind QuantityKind{.floors = {},
                                 .bySize = true,
                                 .ceiling = valuelimit::Quantity,
                                 .kindDe = "den Betrag einer Stückzahl (negativ: gesperrte Position)",
                                 .kindEn = "the size of a quantity (negative: a locked position)"};
constexpr ValueKind TemperatureKind{
    .floors = {Floor{-273.15, false, "%1 liegt unter dem absoluten Nullpunkt (-273.15 °C)",
                     "%1 is below absolute zero (-273.15 °C)"}},
    .ceiling = valuelimit::Temperature,
    .unit = " °C",
    .kindDe = "eine Temperatur",
    .kindEn = "a temperature"};
constexpr ValueKind PercentageKind{
    .floors = {Negative("%1 ist negativ; ein Prozentsatz liegt zwischen 0 und 100",
                        "%1 is negative; a percentage is 0 to 100")},
    .ceiling = 100,
    .aboveDe = "%1 ist mehr als 100 %",
    .aboveEn = "%1 is more than 100 %"};
constexpr ValueKind FactorKind{
    .floors = {ZeroOrLess("%1 ist kein Faktor; er ist größer als 0 (0 nähme die Position aus der Summe)",
                          "%1 is no factor; it is above 0 (0 would take the position out of the total)")},
    .ceiling = valuelimit::Factor,
    .kindDe = "einen Faktor",
    .kindEn = "a factor"};
constexpr ValueKind PiFactorKind{
    .floors = {ZeroOrLess("%1 ist kein Pi-Faktor; er ist größer als 0 (0 nähme die Bauteilfamilie aus der Summe)",
                          "%1 is no pi factor; it is above 0 (0 would take the device family out of the total)")},
    .ceiling = valuelimit::Factor,
    .kindDe = "einen Faktor",
    .kindEn = "a factor"};
// The calculation takes a rate of 0 for no rate at all: the position would
// drop out of the total, as a component missing from the file does.
constexpr ValueKind RateKind{
    .floors = {Negative("%1 ist negativ; eine Ausfallrate ist größer als 0", "%1 is negative; a failure rate is above 0"),
               ZeroOrLess("%1 ist keine Ausfallrate; sie ist größer als 0 (0 nähme die Position aus der Summe)",
                          "%1 is no failure rate; it is above 0 (0 would take the position out of the total)")},
    .ceiling = valuelimit::Rate,
    .unit = " fit",
    .kindDe = "eine Ausfallrate",
    .kindEn = "a failure rate"};
constexpr ValueKind TemperatureRiseKind{
    .floors = {Negative("%1 ist negativ; eine Eigenerwärmung ist 0 oder mehr",
                        "%1 is negative; a self-heating is 0 or more")},
    .ceiling = valuelimit::TemperatureRise,
    .unit = " K",
    .kindDe = "eine Eigenerwärmung",
    .kindEn = "a self-heating"};
constexpr ValueKind TemperatureDifferenceKind{.floors = {},
                                              .bySize = true,
                                              .ceiling = valuelimit::TemperatureDifference,
                                              .unit = " K",
                                              .kindDe = "den Betrag einer Temperaturdifferenz",
                                              .kindEn = "the size of a temperature difference"};
constexpr ValueKind AirSpeedKind{
    .floors = {Negative("%1 ist negativ; eine Luftgeschwindigkeit ist 0 oder mehr",
                        "%1 is negative; an air speed is 0 or more")},
    .ceiling = valuelimit::AirSpeed,
    .unit = " m/s",
    .kindDe = "eine Luftgeschwindigkeit",
    .kindEn = "an air speed"};
constexpr ValueKind ElectricalKind{.floors = {},
                                   .bySize = true,
                                   .ceiling = valuelimit::Electrical,
                                   .kindDe = "den Betrag einer Spannung oder eines Stroms (V, A)",
                                   .kindEn = "the size of a voltage or current (V, A)"};

} // namespace

DecimalCommaField::DecimalCommaField(bool takesDecimalComma) : mCounted(takesDecimalComma)
{
    if (mCounted)
        ++decimalCommaFields();
}

DecimalCommaField::~DecimalCommaField()
{
    if (mCounted)
        --decimalCommaFields();
}

CheckedValue checkQuantity(QStringView text)
{
    return checkKind(text, QuantityKind);
}

CheckedValue checkTemperature(QStringView text)
{
    return checkKind(text, TemperatureKind);
}

CheckedValue checkPercentage(QStringView text)
{
    QStringView number = text.trimmed();
    if (number.endsWith(u'%'))
        number = number.chopped(1).trimmed();
    return checkKind(text, number, PercentageKind);
}

CheckedValue checkFactor(QStringView text)
{
    return checkKind(text, FactorKind);
}

CheckedValue checkPiFactor(QStringView text)
{
    return checkKind(text, PiFactorKind);
}

CheckedValue checkRate(QStringView text)
{
    return checkKind(text, RateKind);
}

QString RateRowCheck::refusal() const
{
    if (!min.ok())
        return QStringLiteral("AR min: ") + min.refusal;
    if (!max.ok())
        return QStringLiteral("AR max: ") + max.refusal;
    return order;
}

RateRowCheck checkRateRow(QStringView min, QStringView max)
{
    RateRowCheck r;
    r.min = checkRate(min);
    r.max = checkRate(max);
    if (r.min.ok() && r.max.ok() && r.min.value > r.max.value)
        r.order = txt("AR min %1 liegt über AR max %2", "AR min %1 is above AR max %2")
                      .arg(quoted(min), quoted(max));
    return r;
}

CheckedValue checkTemperatureRise(QStringView text)
{
    return checkKind(text, TemperatureRiseKind);
}

CheckedValue checkTemperatureDifference(QStringView text)
{
    return checkKind(text, TemperatureDifferenceKind);
}

CheckedValue checkAirSpeed(QStringView text)
{
    return checkKind(text, AirSpeedKind);
}

CheckedValue checkElectrical(QStringView text)
{
    return checkKind(text, ElectricalKind);
}

CheckedValue checkNumber(QStringView text)
{
    return readPlain(text);
}

CheckedValue checkNumberBeforeLetters(QStringView text, qsizetype letters)
{
    const QStringView whole = text.trimmed();
    const qsizetype cut = std::clamp<qsizetype>(letters, 0, whole.size());
    return readPlain(text, whole.chopped(cut).trimmed(), whole.last(cut));
}

QString shownValue(QStringView text)
{
    // The names of the control characters, as a terminal or an editor shows them.
    static const char* const names[] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS", "TAB", "LF",
                                        "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
                                        "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 32) {
            shown += u'<';
            shown += QLatin1String(names[c.unicode()]);
            shown += u'>';
        } else if (c.unicode() == 127) {
            shown += QLatin1String("<DEL>");
        } else {
            shown += c;
        }
    }
    return shown;
}

QString plainDecimalCommas(QStringView text)
{
    auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    auto isSeparator = [](QChar c) { return c == u'.' || c == u','; };
    QString out = text.toString();
    for (qsizetype i = out.indexOf(u','); i >= 0; i = out.indexOf(u',', i + 1)) {
        qsizetype from = i;
        while (from > 0 && isDigit(out[from - 1]))
            --from;
        qsizetype to = i + 1;
        while (to < out.size() && isDigit(out[to]))
            ++to;
        const bool digitsAround = from < i && to > i + 1;
        const bool inGroups = (from > 0 && isSeparator(out[from - 1])) || (to < out.size() && isSeparator(out[to]));
        if (!digitsAround || inGroups || commaMayGroupThousands(QStringView(out).mid(from, to - from)))
            return text.toString();
        out[i] = u'.';
    }
    return out;
}

QString typedParamValue(const QString& list, const QString& key)
{
    const qsizetype at = findParamKey(list, key);
    if (at < 0)
        return QString();
    QString value = GetParam(list, key);
    qsizetype comma = list.indexOf(u',', at + key.size() + 1);
    while (comma >= 0) {
        const qsizetype next = list.indexOf(u',', comma + 1);
        QStringView item = QStringView(list).mid(comma + 1, next < 0 ? -1 : next - comma - 1);
        if (item.endsWith(EndeZeichen))
            item.chop(1);
        item = item.trimmed();
        if (item.isEmpty() || item.contains(u'=') || !(item[0] >= u'0' && item[0] <= u'9'))
            break;
        value += u',' + item.toString();
        comma = next;
    }
    return value;
}
