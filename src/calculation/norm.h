#pragma once
#include "calculation/calcinterface.h"
#include "calculation/runvalues.h"

#include <QString>

// Failure rate by the norm YK 70412 and by the user-specific failure-rate list,
// as minimum/maximum pairs in fit. Work strings as in calcinterface.h.
//
// Data faults are codes in slot 7, never exceptions. Codes of the program's own
// beside those of the reference data, all ending in "SAw" like the other norm/user-list codes, so that the
// listings and the error texts (table ERWA) treat them alike:
//   EnvSAw   the environment has no factor in the class's record
//   QualSAw  the quality class LL or GP has no factor in the record (Pqs)
//   AkrSAw   the Akr code has no factor in the record (Pa)
//   Sub10SAw more than nine sub-components
// Each makes that method's result 0, so that no result key is written.

// A value listed beside the rates that the calculation does not take, marked
// " (nicht angewandt)" / " (not applied)" in the language given: a multiple
// factor Kf that a component record carries (the norm reads Kf from the stress
// data only), a MIL quality class given together with the quality factor that
// overrules it.
QString notApplied(const QString& value, int language);

// Whether the class (Bac) is computed with its number of units, the multiple
// factor Vf (displays, resistor networks, connectors, relays, switches): the
// norm has no rate for one without it (code Vf).
bool needsMultipleFactor(QStringView bac);
// Whether a component of the class is computed with its number of units by
// any method: the classes of needsMultipleFactor, and hybrid transistor arrays
// (153x), whose handbook rate is that of their transistors, Vf of them; not an
// array whose handbook rate is given with it (handbookRateGiven: Arem), which
// counts nothing.
bool countsUnits(QStringView bac, bool handbookRateGiven);
// What is wrong with the multiple factor vf (as written, empty when none) of a
// component of class bac: empty when the class counts no units (countsUnits)
// or vf is a whole number of at least one unit; otherwise the refusal, in the
// user's language, naming the class.
QString multipleFactorProblem(QStringView bac, QStringView vf, bool handbookRateGiven = false);
// The same of the component data of one part (a record's Q section or one of
// its sub-components): its Bac, Vf and Arem.
QString multipleFactorProblem(const QString& part);

// Appends Fit (norm) and Fita (user list) to slot 8 for the methods, the
// environment and the mode of the run, and ARBew when ApplyWeighting is non-zero
// and the norm rate came from the norm table. Does nothing while slot 7 holds
// the code Bac, Bt, Umax, Imax or Inen. Needs SystDb, and AwsDb when the method
// digits hold "3".
void FitNorm(const RunValues& run, int ApplyWeighting);

// The rates of one component record by the factor model, each method's a
// min/max pair; weightable: the norm base rate came from the norm table.
struct FitRates {
    MinMax norm;
    MinMax aws;
    bool weightable = false;
};

// The factor model of one component record (main component or one sub-component
// entry; stress is empty for a sub-component). Both rates stay 0 when the model
// ends early.
FitRates FitFaktoren(const RunValues& run, const QString& data, const QString& stress, double Kf, bool DoNorm,
                     bool DoAws);

// Two-term Arrhenius temperature factor of the component temperature (Tj or Tb
// of slot 8) relative to Tref, and PiTob of the non-operating share at Tur (left
// unchanged when z is 100). ClassDigit is the first digit of Bac.
void TempFakt(int ClassDigit, double Tref, double Tlimit, double& PiTMin, double& PiTMax, double& PiTob, double A,
              double Ea1, double Ea2, double Rf, double z);
// The same for records with a second reference temperature Tref2, below which
// the factor is taken relative to Tref2 and rises again as the temperature falls.
void TempFakt2(int ClassDigit, double Tref, double Tref2, double Tlimit, double& PiTMin, double& PiTMax,
               double& PiTob, double A, double Ea1, double Ea2, double Rf, double z);

// Voltage and current stress factor of the classes with such a model (Class is
// the two-digit prefix of Bac). False only when the lamp table of class 37 has
// no entry for the voltage ratio (code UlampSAw). Defaults of the record follow
// the run's mode.
[[nodiscard]] bool FaktorSpannungStrom(RateConditions Conditions, const QString& data, const QString& stress, int Class,
                         const QString& record, double& sMin, double& sMax);

// Contact-load factor of relays and switches from the load type, load class and
// current kind (defaults of the record by the run's mode); a load without factor
// gives 0 and the code KolastSAw.
void FaktorKontaktlast(RateConditions Conditions, const QString& stress, const QString& record, double& laMin,
                       double& laMax);
