#pragma once
#include "startup/batchlock.h"

#include <QString>

// The batch runner: works through the job file of a batch switch, one job a
// line, and keeps the lines that did not complete.

// Exit status of a batch run.
inline constexpr int BatchDone = 0;        // every job line completed
inline constexpr int BatchJobFailed = 1;   // at least one job line failed
inline constexpr int BatchCannotStart = 2; // no job file, no configuration, no system database

// Runs the job file of a batch switch (batchswitches.h) in the current
// directory, with the lock that the start claimed for it (none: the run takes
// it itself). The caller ends the program afterwards with the returned status.
// Every failure is logged to "<switch>.err" (with the job line and the job file);
// a job line that failed stays in the job file, the completed ones are removed,
// and the file is deleted when every line completed.
int RunBatch(const QString& sw, BatchLock claimed = {});

// Why a batch run cannot start with the configuration read at start-up (the
// configuration file is missing, or names no internal component file), or an
// empty text.
QString batchConfigurationProblem();

