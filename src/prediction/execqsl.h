#pragma once
#include "calculation/runvalues.h"
#include "frame/stepresult.h"

#include <QString>

class QpoLines;
class QslLineWriter;
class WorkFilePass;

// The calculation passes over the completed position file "qpo".
//
// Pass 1 follows the nesting of the sub-lists: a "Qsl" line opens a level whose
// temperature rise (Dtu) and percentage factor (Zf) add to and multiply those of
// the level above, and every position below it gets them as Dtr and Zfr before
// its operating conditions are evaluated (PosBelastung) and its norm and
// user-list rates computed (FitNorm). Each level counts the connections of its
// own positions (Nev times quantity); its "Ende" line, and the end of the file
// for the Q-list itself, is preceded by a summary position of class 5112 whose
// quantity is that count. Pass 2 (only when the methods hold "2") computes the
// MIL-HDBK-217F rates of every position, the summary positions included.

// The switches of the passes.
struct PassOptions {
    bool lean = false;      // intermediate factors are dropped from the results
    bool mainPath = false;  // the connections on the main path are counted too
    bool weighting = false; // the norm rates are weighted with the evaluation factor
    // A position alike to one calculated before in the passes (the same
    // component, stress data and conditions) takes its results
    // (prediction/positionresults.h) rather than being calculated again.
    bool reuse = true;
};

struct [[nodiscard]] PassesResult {
    StepResult result = StepResult::Done;
    // The main path was asked for, but tarn.ini section "Hauptweg" gives no class
    // list: the passes counted without it, and the rest of the run goes on so.
    bool mainPathDropped = false;
    // Positions were not computed because a temperature they are computed at
    // lies outside the plausible ranges (code TempBer; the user was told which,
    // by their lists and the sum of their temperature differences): the run
    // is not a complete one.
    bool temperaturesRefused = false;
};

// The passes under the run's values. Cancelled: the cancel button of the message
// list; Failed: a database error of the calculation (the user saw message 473) or
// a run-time error the user answered.
// The passes walk lines, the lines of qpo as the completion left them, and
// leave there the lines of the last pass; without them, they read qpo.
PassesResult ExecQsl(const RunValues& run, const PassOptions& options, QpoLines* lines = nullptr);

// Writes the summary position of a level to the output of the pass when its
// connection count, rounded to a whole number once, is above 0: "Stck=" count,
// ",Q,Bac=5112", computed by FitNorm when norm is set, ",Tb=" Tu when its Tref is
// below the run's Tu, and ",Stck_Hw=" the main-path count when above 0. Both
// sums are reset then; SumLine receives the line. Otherwise nothing changes.
// A count beyond the whole numbers of its field ends the run with a message
// that names where: the list and the position at which the count passed it.
void QslSumPos(const RunValues& run, double& sum, double& sumHw, bool norm, QString& SumLine, bool M_ARBewertung_act,
               WorkFilePass& out, const QString& where = QString());
