#pragma once
#include "report/linefacts.h"
#include "report/reporttext.h"

#include <QString>
#include <array>

struct RunValues;

// The methods a run computes, by the report's method index 1..3 (norm, user
// list, handbook); index 0 unused.
using MethodSet = std::array<bool, 4>;
MethodSet selectedMethods(const RunValues& run);

// Adds up the computed work file qpo (Tp2) into the run totals of
// reportState(): FitSum, FitSumHw (with mainPath), FitSumOk and, with
// groupTotals, the group table GrpSum. Errg is incremented; res receives
// ",Anzposq=", ",Anzposb=", ",Nfein=" and ",Sumstc=". A position with an error
// code counts as missing in every method of methods it has no result for.
// Errors go to the error handler (module "XAQP"); after one the keys are not
// appended and false is returned.
bool TotalSum(QString& res, ErrCounts& Errg, bool MHwNw, bool M_Stat, const MethodSet& methods);

// A line of FitText, its marks not counted, is this wide; one with a rate or
// a total too wide for its column is wider by its overhang (0 for the others),
// which its line of the position's description leaves room for.
inline constexpr qsizetype RateLineWidth = 35;
qsizetype rateLineOverhang(const QString& line);

// Up to three lines (index 1..3, one per method with a positive result, in method
// order) of the results of the current position (R section in WorkStr(8)): the
// label, the rate or range and the position's contribution in fit. Entries above
// the number written keep what the caller put there. A run that shows maximum
// values only shows the maximum of each.
// quantity is the position's (numParam(Stc, "Stck")); lookedUpRates, when
// given, holds the look-ups of Fit, Fita and Fitm of R in this order (null: R
// is looked up here).
void FitText(const RunValues& run, double quantity, std::array<QString, 4>& lines,
             const ParamLookUp* lookedUpRates = nullptr);

// A running total as the progress line of the totals shows it: the nearest
// whole number, halves away from zero, right-aligned in 16 characters, blank
// when 0.
QString progressField(double v);
// The progress line of three running totals: the three fields one after the
// other, made in one piece.
QString progressLine(double first, double second, double third);
