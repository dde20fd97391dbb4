#pragma once
#include "frame/valuecheck.h"

#include <QChar>
#include <QString>
#include <QStringView>

// What the windows need beside the value checks: the kinds of value that only an
// entry field asks, the check of each stored parameter by its abbreviation, the
// decimal comma of the German keyboard and the message of a refused entry.

// A check of one kind of value (one of valuecheck.h or below).
using ValueCheck = CheckedValue (*)(QStringView);

// The upper limits of the kinds below (valuecheck.h holds the others).
namespace valuelimit {
inline constexpr double Count = 100000;  // pins, auxiliary contacts
inline constexpr double Magnitude = 1e12; // a size no device reaches in any unit the fields use
// Operating to rated value: twice the rating is an overstress a device may be
// run at for a while; the shipped lamp tables reach 1.1, and the stress factors
// beyond them grow fast, so a ratio far above is a typing fault.
inline constexpr double StressRatio = 2;
} // namespace valuelimit

// A count of things (pins, auxiliary contacts): a whole number, 0 to
// valuelimit::Count.
CheckedValue checkCount(QStringView text);

// A size that cannot be negative: power, thermal resistance, area, frequency,
// switching rate, number of units in use (a fraction is allowed); at most
// valuelimit::Magnitude.
CheckedValue checkMagnitude(QStringView text);

// A stress ratio given directly (operating to rated voltage, current, power):
// 0 to valuelimit::StressRatio.
CheckedValue checkStressRatio(QStringView text);

// The complexity of a microcircuit (K1: bits, gates or transistors): a count
// or a minimum/maximum pair of counts written "a/b", each above 0 and at most
// valuelimit::Magnitude, written as a number with an optional multiplier letter
// (K or k a thousand, M or m a million, G a thousand million) and an optional
// unit letter (b bits, g gates, t transistors): "64Kb", "10K/100Kg", "65536".
CheckedValue checkComplexity(QStringView text);

// A size that cannot be negative, or a minimum/maximum pair of them written
// "a/b" (thermal resistance).
CheckedValue checkMagnitudePair(QStringView text);

// A self-heating (temperature rise, see checkTemperatureRise), or a
// minimum/maximum pair of them written "a/b".
CheckedValue checkTemperatureRisePair(QStringView text);

// A percentage, or a pair of percentages written "a/b" (position in a range).
CheckedValue checkPercentagePair(QStringView text);

// A pi factor (see checkPiFactor), or a minimum/maximum pair of them written
// "a/b" (the handbook quality factor given directly).
CheckedValue checkPiFactorPair(QStringView text);

// A failure rate in fit (see checkRate), or a minimum/maximum pair of them
// written "a/b" (an individual base rate).
CheckedValue checkRatePair(QStringView text);

// The check of a parameter that a Q-list line or a component record stores, by
// its abbreviation (the pi mark written as the mark or as "{pi}"); null for the
// parameters that hold texts or codes.
ValueCheck parameterCheck(QStringView abbreviation);

// The refusal of a stored key written with "{pi}" (the spelling of a profile
// and of the lists of keys) where a line or a component record holds the pi
// mark: the calculation looks for the mark and would not read the value. It
// says where the key stands (a record, else a line); empty for a key written
// otherwise.
QString bracedKeyRefusal(QStringView key, bool inRecord);

// A stored key in the one spelling that compares: the pi mark of a file, the
// Greek pi of a window and "{pi}" of a list are the same key ("{pi}qem").
QString parameterKey(QStringView key);

// Whether the fields of the windows take a decimal comma: under the German
// interface.
bool fieldsTakeDecimalComma();

// The one rule for a comma in a number typed into a field of a window (input
// screens, the value dialog and its popups, the rate editor, the margins of
// the configuration): under the German interface a comma that can only be a
// decimal comma is the decimal point ("40,5" is 40.5); a comma that may as
// well group thousands ("1,500": 1.5 or 1500?), and under the English
// interface every comma, stays, so that the check refuses the text and says
// what it may mean. Never a silent reading.
QString typedNumber(QStringView typed);

// A number typed into a field, judged by check under the rule of typedNumber.
// The refusal quotes the text as typed, and under the German interface offers
// the readings with a decimal comma (DecimalCommaField); accepted (when given)
// receives the text to store, with a point for the decimal comma.
CheckedValue checkTyped(ValueCheck check, QStringView typed, QString* accepted = nullptr);

// Tells the user why an entry was refused (message 426); refusal as a check gave it.
void showRefusal(const QString& refusal);
