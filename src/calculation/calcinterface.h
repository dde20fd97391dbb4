#pragma once
#include "frame/database.h"
#include "frame/errors.h"
#include "frame/formatters.h"
#include "frame/markers.h"
#include "frame/workslots.h"

#include <QString>
#include <QStringList>
#include <optional>

// The failure-rate calculation has no parameter lists of its own. The caller
// reads the run's values once (readRunValues, calculation/runvalues.h: the
// methods, environments, Tu, Vl, quality classes and factors, and the mode "Re"),
// puts the component into the work strings, calls PosBelastung, then FitNorm,
// then FitMil with those values, and reads the results back from the strings:
//
//           3  component data (",Q," section)      4  sub-components (",Z,")
//           6  stress data (",S,")                 7  error and warning codes (",F,")
//           8  operating conditions and results (",R,")
//           9  directory of the user failure-rate list
//
// Results and codes are only appended (a caller that computes a position again
// resets slots 7 and 8 first); a few keys are replaced where the models say so.
// Input sections (3, 4) are never changed, and the norm model leaves the stress
// data (6) as it is: a value it takes over is recorded in slot 8.
//
// Every failure rate and most factors are minimum/maximum pairs: the minimum is
// computed from the lower bounds of all inputs, the maximum from the upper ones.

// The slot names (Slot::, RunSlot::, RunNum::) are in frame/workslots.h.

// A database error inside a look-up of the calculation (or of any other reader of
// the system database through DalesXls, LesSin, BtName) has already been shown to
// the user as message 473 when this is thrown. The run catches it, abandons the
// run and treats it as a failed step; other callers abandon their
// operation. It is never a reason to end the program. Catch it before TarnError.
class CalculationAborted : public TarnError {
public:
    explicit CalculationAborted(const QString& message)
        : TarnError(message, ErrNo::Database) {}
};

// Shows message 473 for a database error of the named procedure (@1, such as
// "  XHAP: LesSin !   ") and throws CalculationAborted.
[[noreturn]] void abortOnDbError(const QString& procedureText, const DbError& error);

// ---- min/max pairs

struct MinMax {
    double min = 0;
    double max = 0;

    bool isOne() const { return min == 1 && max == 1; }
};

// The pair under key of a parameter string (a single value stands for both
// bounds), each bound in single precision.
MinMax readPair(const QString& list, const QString& key);
// The same of a value as GetParamView gives it.
MinMax pairOf(QStringView value);

// slot = text, null or not as text is. A slot that holds the text already
// keeps it: positions in a row mostly share their class and counts, and the
// run slots take them without a string made each time.
inline void assignText(QString& slot, QStringView text)
{
    if (slot.isNull() != text.isNull() || slot != text)
        slot = text.toString();
}

// ---- method digits and codes

// The codes of every "Err=" in a code section, from left to right.
QStringList errCodes(const QString& codes);

// Hands take() the codes errCodes gives, as views into codes, until it
// returns true; whether it did. Asked for every position: no list is made.
template <typename Take>
bool anyErrCode(QStringView codes, Take&& take)
{
    constexpr QStringView tag = u"Err=";
    for (qsizetype p = codes.indexOf(tag); p >= 0; p = codes.indexOf(tag, p + tag.size())) {
        const qsizetype start = p + tag.size();
        qsizetype end = codes.indexOf(u',', start);
        if (end < 0)
            end = codes.size();
        QStringView code = codes.sliced(start, end - start);
        if (code.endsWith(EndeZeichen))
            code.chop(1);
        if (take(code.trimmed()))
            return true;
    }
    return false;
}

// The entries of a sub-component section (slot 4), each beginning with "Bac=".
QStringList splitSubComponents(const QString& z);

// ---- value forms

// Result keys Fit, Fita, Fitm: the pair with 3 decimals (the range form of
// FormBerD: one number when both bounds are equal, else minimum "/" maximum).
inline QString rateForm(double min, double max) { return FormBerD(min, max, 3); }
inline QString rateForm(const MinMax& p) { return FormBerD(p.min, p.max, 3); }
// Factor keys and the values a line shows beside them: the pair with n
// decimals, or, where a bound other than 0 lies below the last of them (it would
// read 0, or a rounded-up last digit), with two significant digits of that
// bound: 0.00058 is shown 0.00058, not 0. The S form first rounds both values to
// single precision, as the models keep most factors in single precision.
int factorDecimals(double min, double max, int decimals);
inline QString factorFormD(double min, double max, int decimals)
{
    return FormBerD(min, max, factorDecimals(min, max, decimals));
}
inline QString factorFormS(double min, double max, int decimals)
{
    return FormBerS(float(min), float(max), factorDecimals(float(min), float(max), decimals));
}
inline QString factorFormS(const MinMax& p, int decimals) { return factorFormS(p.min, p.max, decimals); }
inline QString factorFormD(const MinMax& p, int decimals) { return factorFormD(p.min, p.max, decimals); }

// ---- writing to the R and F sections

// The key of a factor: the marker character PiMark followed by its letters.
inline QString piKey(const QString& letters) { return QString(PiMark) + letters; }

// Appends ",key=value" to the results (slot 8).
void appendResult(const QString& key, const QString& value);
// Appends "," PiMark letters "=" value to the results (slot 8).
void appendFactor(const QString& letters, const QString& value);
// Appends items written before (each led by its ",") to the results (slot 8),
// which take room for further items as appendResult has them take it.
void appendResultItems(QStringView items);
// Whether a factor written to the results (slot 8) from offset from on reads
// 0 at either bound: such a factor would stand beside a rate it took away.
bool zeroFactorSince(qsizetype from);

// Appends ",Err=code" to the codes (slot 7).
void appendErr(const QString& code);
// Appends ",Warn=code" to the codes (slot 7) unless they hold that warning: a
// warning says a fact of the position, once, however many models or bounds of
// the position meet it.
void appendWarn(const QString& code);

// The ratio of an operating value to its rating (a voltage to the rated or
// nominal voltage, a current to the rated or nominal current): the ratio
// given when it is above 0, else operating / rating when both are above 0.
// An operating value above 0 without its rating leaves the model's default
// ratio and is told under the code missingRating (UbUmax, IbImax, UbUnen,
// IbInen), for every model and method that reads the pair: the one place that
// decides those warnings. Nullopt where the model takes its default.
std::optional<double> ratioToRating(double given, double operating, double rating, const QString& missingRating);

