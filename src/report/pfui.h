#pragma once
#include "frame/outputfiles.h"
#include "report/grouplines.h"
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

struct RunValues;
class QpoLines;

// Work files of the ranking lists and of the component list by groups, all in
// Tp2 (WorkStr 11). Per method m (1 norm "s", 2 user list "a", 3 MIL-HDBK-217F
// "m"): "pfuiqs" + suffix the sub-Q-lists of "pol" at or above the limit "Qs%",
// "filebt" + suffix every merged component, "pfuibt" + suffix those at or above
// "Bt%"; each line carries its share of the method's total in its R section
// ("Pros", "Proa", "Prom"). "gr." + group: the component positions of one group
// with their effective quantity.

// The six component files the driver keeps open while the groups are merged:
// index m of pfuibt and filebt, 1..3.
struct ComponentRankingFiles {
    std::array<CheckedFile, 4> pfuibt;
    std::array<CheckedFile, 4> filebt;
    // The result file's component list, when it is written: the method whose
    // lines it takes as they are appended to that method's "filebt", and what
    // takes each line whose quantity is not locked (the line, its quantity item
    // as PosTrenn gives it, the work strings holding its split).
    int tableMethod = 0;
    std::function<void(const QString& line, const QString& Stc)> tableRow;
    // Deletes old files and opens all six empty for appending; throws when one
    // cannot be opened.
    void open();
    void close();
};


// Writes the three "pfuiqs" files from "pol" (message 256 in the message list).
void PfuiQsDatei(const RunValues& run);

// Writes one "gr." file per component group from qpo, each component position
// with its quantity times the quantities of all enclosing sub-lists; the
// effective quantity of positions without a class code is added to unassigned.
void GruppenDateien(double& unassigned);

// Merges the components of one group file that agree in designation, stress
// data and the rates computed for them (every method's pair) into one line with
// the summed quantity, rewrites the group file with them and appends each to
// the open component files of the methods with totals.
void PfuiBtDatei(const RunValues& run, const QString& path, ComponentRankingFiles& files);

// Sorts the percent files "pfui" + kind ("qs" or "bt") of the methods of the run
// by descending share. A file of more than 100 lines is replaced by the line
// "ABBRUCH100" (with a message box unless ADruck) and the sort stops there.
void SortPfui(const RunValues& run, const QString& kind, bool ADruck);

// File suffix, result key and percent key of method m (1..3).
QString methodSuffix(int m);
QString percentKey(int m);
