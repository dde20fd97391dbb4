#pragma once
#include "calculation/runvalues.h"
#include "frame/scopedcache.h"

#include <QString>
#include <QStringList>

// Operating conditions of the position in the work strings under the run's
// ambient temperature and mode (reference or operating conditions): ambient
// temperature Tur, passed-down rise Dtr and operating share Zfr, the limits of voltage,
// current and temperature, the connection count Nev and the body (Tb) or
// junction (Tj) temperature; written to slot 8, codes to slot 7, working values
// to RunStr/RunVal. Runs before the failure-rate models.
// With SecondaryPathFlag non-zero, a class code that begins with one of
// SecondaryPrefixes marks the position ",Nbw=true".
void PosBelastung(const RunValues& run, int SecondaryPathFlag, const QStringList& SecondaryPrefixes = {});

// While a scope of this cache lasts (the calculation passes), PosBelastung
// reads the data of a component (its Q section: class code, counts, ratings
// and limits) once, and every later position of the same data takes what was
// read; the results are those of reading it at every position.
ScopedCache& componentDataCache();
// How many components' data the cache keeps now.
qsizetype componentDataKept();

// The code of a position whose operating voltage lies above the highest supply
// its class's voltage model is meant for (supplyProblem): it is not computed
// by any method, as one above its rated voltage (code Umax) is not.
inline const QString SupplyAboveClassCode = QStringLiteral("UbKlasse");

// What is wrong with the operating voltage ub of a component of data q: empty
// where it lies at or below the component's rated voltage Umax, or, without
// one, at or below the highest supply the voltage model of its class is meant
// for (key Upl of its norm record: a supply far beyond it, 353 V on a logic
// circuit, would give a voltage factor of 10^15); otherwise the refusal in the
// user's language, naming the voltage and the limit. One check for the entry
// of the stress data and the run.
QString supplyProblem(const QString& q, double ub);

// The code of a position whose temperatures lie outside the plausible ranges:
// it is not computed by any method.
inline const QString TemperatureOutOfRangeCode = QStringLiteral("TempBer");

// What is wrong with the temperatures of the position in the work strings, as
// PosBelastung formed them, by the checks of typed values: the temperature
// differences passed down to it (Dtr) with its own (Dtu) as one difference,
// its ambient temperature Tur and its junction or body temperature (each bound
// of a pair) as temperatures. The first refusal, led by its key; empty when
// every one holds. A position with such a temperature gets the code
// TemperatureOutOfRangeCode and no rate: the models are not meant for it (a
// factor of 0, a minimum above its maximum).
QString formedTemperatureProblem();
