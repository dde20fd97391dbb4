#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QString>

struct RunValues;

// Prints the merged components of the group files "gr.01" to "gr.99" of Tp2 in
// group order, as in the detail report, then the quantity of components that
// belong to no group (message 271) when there are any.
void DruckBtGruppen(const RunValues& run, double unassigned, bool MArchPage, bool M_ARSoList, bool M_ARBew);

// The component list of the result file: a title row, the column titles and
// units of the stored method, then one row per line of its component list
// file "filebt", each written to ergfile at once as the ranking makes the line
// (PfuiBtDatei), from the line's split that the ranking has in the work
// strings. Made before the ranking; a method without error-free totals gets
// the title and message 255 in WorkStr(21), for the caller to write, and no
// rows; finish() after the ranking.
class ComponentListRows {
public:
    ComponentListRows(const RunValues& run, bool M_ARBew, QIODevice& ergfile);
    ComponentListRows(const ComponentListRows&) = delete;
    ComponentListRows& operator=(const ComponentListRows&) = delete;
    // The method whose lines the list takes; 0 when it takes none.
    int method() const { return mMethod; }
    // The row of a line whose quantity is not locked: the work strings hold
    // its split and Stc its quantity item, as PosTrenn gives them.
    void add(const QString& line, const QString& Stc);
    // The work strings left as the split of the last line written leaves them.
    void finish();

private:
    const RunValues& mRun;
    bool mWeighted;
    QIODevice& mErgfile;
    int mMethod = 0;
    bool mFirst = true;
    QString mLastLine;
    // The rows of a line, as the result file's bytes; its room kept.
    QByteArray mEntry;
};
