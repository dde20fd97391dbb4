#pragma once
#include "frame/outputfiles.h"
#include <QString>
#include <array>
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

// A line of the component file "filebt" of the run's stored method as the
// result file's component list reads it. Split: text is the quantity item
// (what PosTrenn gives as Stc) and sections hold work strings 2 to 8 as
// PosTrenn gives them for the line; they are those the ranking had split when
// it joined the line, kept where splitting the line again gives the same.
// Otherwise text is the whole line, split again when the row is written.
struct ComponentTableRow {
    QString text;
    std::array<QString, 7> sections;
    bool split = false;
};

// The six component files the driver keeps open while the groups are merged:
// index m of pfuibt and filebt, 1..3.
struct ComponentRankingFiles {
    std::array<CheckedFile, 4> pfuibt;
    std::array<CheckedFile, 4> filebt;
    // The method whose lines the result file's component list takes (0: none),
    // and those lines, kept as they are appended to its "filebt" so that the
    // list neither reads the file again nor splits its lines again.
    int tableMethod = 0;
    std::vector<ComponentTableRow> tableRows;
    // Deletes old files and opens all six empty for appending; throws when one
    // cannot be opened.
    void open();
    void close();
};

// A line of a group file. Mostly line qpoLine of the report's qpo with the
// quantity text in place of its own ("Stck=" + quantity + the line behind its
// quantity item): its sections are those of the qpo line, so they are taken
// from there and not split again. Otherwise qpoLine is -1 and text is the line.
struct GroupLine {
    qsizetype qpoLine = -1;
    QString quantity;
    QString text;
};

// The group files of a report run, by design path: while a KeptGroupFiles
// lives, GruppenDateien writes them here and not into Tp2, and PfuiBtDatei and
// DruckBtGruppen read and rewrite them here. They are the report's own work
// files (the report empties Tp2 when it ends and nothing else reads them), so
// they need not reach the disk. Made before the group files are written and
// dropped when the component lists are done, so they never outlive the qpo
// they refer to.
class KeptGroupFiles {
public:
    KeptGroupFiles();
    ~KeptGroupFiles();
    KeptGroupFiles(const KeptGroupFiles&) = delete;
    KeptGroupFiles& operator=(const KeptGroupFiles&) = delete;

    std::shared_ptr<const QpoLines> qpo;
    std::map<QString, std::vector<GroupLine>> files;
};
// The group files kept by the running report, or null.
KeptGroupFiles* keptGroupFiles();
// Whether the group file exists: kept, or in Tp2.
bool groupFileExists(const QString& designPath);
// Sets Stc and the work strings 2 to 8 as PosTrenn does for the line.
void splitGroupLine(const GroupLine& line, QString& Stc);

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
