#pragma once
#include "startup/batchrun.h"
#include "startup/startprocedures.h"

#include <QString>

// Start-up of the program: builds the program-wide state in its fixed order and
// looks at the command line. Windows are shown by the caller (main), so the whole
// sequence runs headless in tests and batch jobs.
enum class StartAction {
    ShowMain,        // no switch (or an unknown one): show the main window
    ConfigThenMain,  // "/configneu": the configuration dialog, then the main window
    Batch,           // a batch switch (batchswitches.h): run its job file, then end
    End              // the error dialog's answer ended start-up
};

struct [[nodiscard]] StartResult {
    StartAction action = StartAction::ShowMain;
    QString batchSwitch; // the switch, for Batch
    BatchLock batchLock; // the lock of its job file, for the run to take over
};

// Program directory of a program file path (last "\" or "/"; a drive root keeps
// its backslash).
QString programDirectoryOf(const QString& programFile);

// Steps 1 to 22: directories, ini, Cf, work directories, "vg", "userini",
// "cf.sys", units and margins, titles, lists, archive, system database.
// Changes the current directory to the program directory.
StartResult Main(const QString& programFile, const QString& commandLine);

// The parts of start-up, in their order; Main calls them one after the other.
// Steps 7-9, 11-17, 19-20; heldSwitch is the batch switch whose job file's
// lock the start holds ("/pr"), or empty.
void readConfiguration(const QString& heldSwitch = QString());
void openSystemDatabase();     // step 21
void fillQslFieldTables();     // step 16
