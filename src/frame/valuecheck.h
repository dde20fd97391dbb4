#pragma once
#include <QString>
#include <QStringView>

// One check per kind of value, used wherever such a value is read: the batch run,
// the readers of Q-lists, profiles, special lists and component records, the save
// checks and the windows. Each check takes the text as typed or read and gives
// either the value or a refusal that says what is wrong with the value (in the
// user's language, quoting the text); the caller adds where the value came from
// (file, line, key).
//
// The accepted text is a plain number: blanks around it, an optional sign, digits
// with an optional "." and digits (".5" and "5." too), an optional exponent ("E"
// or "D", optional sign, digits). Anything else is refused, never cut short:
// - letters or other characters ("abc", "12x", "5 V"), and an empty text;
// - a decimal comma ("40,5", "1.000,5"): numbers in this program's files are
//   written with a decimal point and no thousands separator, and "1,500" could
//   mean either 1.5 or 1500, so the value is refused and the refusal shows the
//   number with a point where that reading is plain ("40,5" -> write 40.5), and
//   both readings where the comma may group thousands ("1,500": 1.5 or 1500);
// - numbers that do not fit the single-precision fields the values are kept in
//   (above about 3.4E+38 in size, "1E400" included);
// - values outside the range of their kind, given with each check and in the
//   table below; a refusal above the range names the limit and its unit.

// While one made with takesDecimalComma lives, the checks speak for a field of
// a window that takes a decimal comma (the German interface's, see
// typedNumber in entrycheck.h): a comma it cannot read as one is refused with
// the readings written as that field takes them ("1,500" may mean 1,5 or
// 1500), not with a point, which such a field never shows. Elsewhere (the
// program's files, the English interface) numbers are written with a point,
// and the refusals say so.
class DecimalCommaField {
public:
    explicit DecimalCommaField(bool takesDecimalComma);
    ~DecimalCommaField();
    DecimalCommaField(const DecimalCommaField&) = delete;
    DecimalCommaField& operator=(const DecimalCommaField&) = delete;

private:
    bool mCounted;
};

// The upper limits of the kinds. Each is far above what a real device or run
// has, and low enough that every product, exponential and integer field the
// calculation and the printouts take such a value through stays in range.
namespace valuelimit {
// The quantity column of the position list and the result file holds seven
// digits; a sum of connections goes on to its own 32-bit check.
inline constexpr double Quantity = 9999999;
// Solder melts below it; the temperature factors of the norm and the handbook
// are not meant for more.
inline constexpr double Temperature = 300;      // degrees C
inline constexpr double TemperatureRise = 300;  // K, a self-heating
inline constexpr double TemperatureDifference = 300; // K, either sign
inline constexpr double Factor = 1000;          // the largest handbook factors are a few hundred
inline constexpr double Rate = 1e9;             // fit: one failure per hour
inline constexpr double AirSpeed = 50;          // m/s; the cooling correction ends at 10
inline constexpr double Electrical = 1e6;       // V, A of a stress value, either sign
} // namespace valuelimit

struct [[nodiscard]] CheckedValue {
    double value = 0.0; // the value read; 0 when refused
    QString refusal;    // empty when the value is accepted
    bool ok() const { return refusal.isEmpty(); }
};

// Quantity of a Q-list position ("Stck"): a number of pieces, 0 to
// valuelimit::Quantity; a fraction is allowed (a share of a part). A negative
// quantity, down to -valuelimit::Quantity, marks a locked position.
CheckedValue checkQuantity(QStringView text);

// A position whose quantity is negative is locked: not computed, counted or
// listed, on every path that reads it.
inline bool isLockedQuantity(double quantity)
{
    return quantity < 0;
}

// Temperature in degrees Celsius: not below absolute zero (-273.15), at most
// valuelimit::Temperature.
CheckedValue checkTemperature(QStringView text);

// Percentage: 0 to 100, optionally followed by "%".
CheckedValue checkPercentage(QStringView text);

// Factor that multiplies a position's rate (multiple factor, chip factor): above
// 0 (a factor of 0 would take the position out of the total) up to
// valuelimit::Factor.
CheckedValue checkFactor(QStringView text);

// Pi factor of a device family for a whole run: above 0 (a factor of 0 would
// take the family out of the total) up to valuelimit::Factor.
CheckedValue checkPiFactor(QStringView text);

// Failure rate in fit: above 0 (a rate of 0 is no rate: the position would
// leave the total) up to valuelimit::Rate.
CheckedValue checkRate(QStringView text);

// A row of a failure-rate table: AR min and AR max as typed or stored, each a
// failure rate (checkRate), and the minimum not above the maximum. The rate
// editor checks what is typed into a row by it, and a run every row it reads,
// so that a run computes with no row the editor would refuse.
struct [[nodiscard]] RateRowCheck {
    CheckedValue min, max;
    QString order; // when both are rates and the minimum is above the maximum
    bool ok() const { return min.ok() && max.ok() && order.isEmpty(); }
    // The first refusal, naming its bound ("AR min: ..."); empty when ok.
    QString refusal() const;
};
RateRowCheck checkRateRow(QStringView min, QStringView max);

// Temperature rise of a component over its surroundings (self-heating), in
// kelvin: 0 to valuelimit::TemperatureRise.
CheckedValue checkTemperatureRise(QStringView text);

// Temperature difference of a sub-list to the ambient, in kelvin: either sign,
// up to valuelimit::TemperatureDifference in size.
CheckedValue checkTemperatureDifference(QStringView text);

// Air speed of forced cooling in m/s: 0 to valuelimit::AirSpeed.
CheckedValue checkAirSpeed(QStringView text);

// Voltage or current of a stress value or a rating: either sign, up to
// valuelimit::Electrical in size.
CheckedValue checkElectrical(QStringView text);

// The text as a message shows it: every control character written as its
// name in angle brackets ("4<ESC>0"), so that a terminal or a log viewer
// neither hides nor obeys it.
QString shownValue(QStringView text);

// Signed number of no particular kind: any sign, within the single-precision
// field.
CheckedValue checkNumber(QStringView text);
// The same for a number followed by the given count of letters that the
// caller reads itself (a multiplier, a unit): the refusal quotes the text
// whole, letters and all, and a number shown with a point keeps them.
CheckedValue checkNumberBeforeLetters(QStringView text, qsizetype letters);

// The text with every comma that can only be a decimal comma written as the
// point: a comma between digits, one to a number, that could not as well group
// thousands ("40,5" -> "40.5", "1,5/2,5Kg" -> "1.5/2.5Kg"). Where any comma
// may group thousands ("1,500") or stands in a grouped number ("1.000,5",
// "1,2,3"), the text is given back as it is, so that a check answers it.
QString plainDecimalCommas(QStringView text);

// The value of key in the parameter string list as it was written. A decimal
// comma splits "Tu=40,5" into the item "Tu=40" and a bare item "5", and GetParam
// then reads "40"; the bare items that follow the value and begin with a digit
// are taken back, so that the check sees "40,5" and refuses it. Empty when the
// key is absent.
QString typedParamValue(const QString& list, const QString& key);
