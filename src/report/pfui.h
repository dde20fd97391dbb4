#pragma once
#include "frame/outputfiles.h"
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

// A line of a group file. Mostly line qpoLine of the report's qpo with the
// quantity text in place of its own ("Stck=" + quantity + the line behind its
// quantity item): its sections are those of the qpo line, so they are taken
// from there and not split again. Otherwise qpoLine is -1 and text is the line.
// The one text holds the quantity or the line: a 100,000-position report keeps
// a group line of every position beside its qpo, and a second text a line
// would add megabytes to its peak memory.
class GroupLine {
public:
    GroupLine() = default;
    static GroupLine ofQpo(qsizetype i, const QString& quantityText) { return GroupLine(i, quantityText); }
    static GroupLine ofText(const QString& line) { return GroupLine(-1, line); }
    qsizetype qpoLine = -1;
    // The quantity text of a line of qpo; empty otherwise.
    QString quantity() const { return qpoLine >= 0 ? mText : QString(); }
    // The line of a line not of qpo; empty otherwise.
    QString text() const { return qpoLine < 0 ? mText : QString(); }

private:
    GroupLine(qsizetype i, const QString& value) : qpoLine(i), mText(value) {}
    QString mText;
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
