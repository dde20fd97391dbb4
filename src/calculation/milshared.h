#pragma once
#include "calculation/calcinterface.h"
#include "calculation/componentinputs.h"
#include "calculation/runvalues.h"
#include "frame/program.h"

#include <QString>
#include <functional>
#include <optional>

class ScopedCache;

// Steps that the four MIL-HDBK-217F model families share: the work strings they
// read and write, the model record, the partial-use factor, temperatures, the
// environment and record quality factors and the voltage-stress ratio.
//
// The families read the component (slot 3) and stress data (slot 6), the R
// section (slot 8) for the operating conditions, and append their factor reports
// to R and their codes to F (slot 7); they never change the input sections.
namespace mil {

inline QString& componentData() { return prog().WorkStr[Slot::Q]; }
inline QString& stressData() { return prog().WorkStr[Slot::S]; }
inline QString& fSection() { return prog().WorkStr[Slot::F]; }
inline QString& rSection() { return prog().WorkStr[Slot::R]; }

// The value of key in the component data as componentInputs read it once for
// the text (looked up now where the text was not read ahead): a view into the
// data, which stand unchanged while a model runs. The models ask a few keys of
// the same data at every step, each otherwise a search of the long section.
QStringView componentDataValue(TextSlice ComponentInputs::*slice, QStringView key);

// Whether R holds a non-empty value under the key (or the factor key of letters):
// documented values that are written only once.
bool resultHasValue(const QString& key);
bool factorHasValue(const QString& letters);

// Codes of our own for table entries that the model needs but the system database
// lacks; a missing factor must stop the model rather than count as 0.
inline const QString MissingEnvironmentCode = QStringLiteral("EnvMil");
inline const QString MissingQualityCode = QStringLiteral("QualMil");

// Number of a text by the leading-number rule, and the same in single precision.
double number(QStringView text);
double single(QStringView text);

// The parameter string of the model in MILFITNAME; empty when there is none.
QString modelRecord(const QString& model);
// Fields of a model record, read once a run with the record (rec, as
// modelRecord gives it for model), each group where its keys were read one
// after the other: the quality and environment tables every family reads
// (Qc, Ec), and the constants of the discrete semiconductors (Ar, Ct and
// Ar2: the texts as GetParam gives them, and their numbers).
struct ModelTables {
    QString qc, ec;
};
ModelTables modelTables(const QString& model, const QString& rec);
struct ModelConstants {
    QString arText, ctText;
    double ar = 0, ar2 = 0, ct = 0;
};
ModelConstants modelConstants(const QString& model, const QString& rec);
// The quality table qc (column Param of MILFUNKT) in upper case.
QString qualityTable(const QString& qc);

// The factor of a quality class in a quality table: the pair, the classes
// looked up ("LOWER/UPPER") and the factor as the results show it.
struct QualityClassFactor {
    MinMax factor;
    QString pair;
    QString shown;
};
// The factor of the class klass (as its source names it) in the quality table
// qc: the one made before in the run, or the one make gives (kept where it
// gives one; make reads the table and nothing else).
std::optional<QualityClassFactor> qualityClassFactor(const QString& qc, const QString& klass,
                                                     const std::function<std::optional<QualityClassFactor>()>& make);

// While a scope of this cache lasts (a run), the model records, the factor
// tables and what was read of them (the factor of the run's environment, the
// factors of the quality classes asked) are kept for the system database
// whose answers are kept, and for as long the constants read of the records
// (recordConstantsCache, calculation/recordconstants.h), the items of the
// results kept (keptItemsCache, calculation/keptitems.h) and the names of the
// components (componentNamesCache, calculation/names.h): a scoped cache
// (frame/scopedcache.h).
ScopedCache& referenceTextsCache();

// Vfi of the stress data when given, else Vf of the component data; 0 when both
// are empty (each family decides what 0 means).
double partialUseFactor();

// The pair of key k of R (single precision); the pair of Tref when k's maximum is 0.
MinMax temperaturePair(const QString& key);
// Ambient temperature of the component, Tur of R.
double ambientTemperature();

// Environment factor of the table Ec for the run's environment Envm. Reports it
// with the given decimals when not 1. A missing entry appends the error code and
// returns false: the family must end without a result.
[[nodiscard]] bool environmentFactor(const RunValues& run, const QString& ec, int decimals, double& piE);

// Which bounds of a class pair (as MilQFakt gives it, "LOWER/UPPER") are of lower
// quality: connectors and relays have environment tables, and relays application
// and cycling factors, of their own for lower-quality parts.
struct LowerQuality {
    bool min = false;
    bool max = false;
    bool any() const { return min || max; }
};
LowerQuality lowerQualityOf(const QString& classPair);

// Environment factors of the two bounds from the record's table Ec, or its
// lower-quality table EcL for a bound of lower quality where the record has one;
// reported as one pair when not 1. False as environmentFactor.
bool environmentPair(const RunValues& run, const QString& rec, const LowerQuality& lower, int decimals,
                     MinMax& piE);

// Voltage-stress ratio from Vue, or Ub / Umax. False when neither is given: the
// family applies its default. Ub without Umax warns UbUmax once per F section.
[[nodiscard]] bool voltageStressRatio(MinMax& ratio);

// A constant (or a pair of them) as the line reports it: with two decimals, or as
// many as it has (.133 is shown 0.133, not 0.13), so that the line shows the
// value the rate uses.
QString constantText(double value);
QString constantText(double minimum, double maximum);

// Division as the model formulas need it: a record constant of 0 as divisor is a
// data fault that reaches the caller's error handler, not an infinite rate.
double divide(double numerator, double denominator);
// Power as the formulas need it: a negative base with a broken exponent is a data
// fault raised to the caller, not a NaN rate.
double power(double base, double exponent);

} // namespace mil
