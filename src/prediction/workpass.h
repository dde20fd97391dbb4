#pragma once
#include "qlist/qslfile.h"
#include "report/qpolines.h"

#include <QString>
#include <array>

// One pass over the position file: walks the lines that the pass before left
// (lines) and writes what this pass makes of them to "qpoh" in the second
// scratch directory (WorkStr 11), keeping them as the next pass's lines; finish()
// closes "qpoh", gives it the name "qpo" and hands the written lines back in
// lines. The file is closed whatever way the pass is left; a pass left by an
// exception keeps "qpo" as it was, drops the half-written "qpoh" and leaves in
// lines the lines of "qpo" (none when it cannot be read).
class WorkFilePass {
public:
    explicit WorkFilePass(QpoLines& lines);
    ~WorkFilePass();
    WorkFilePass(const WorkFilePass&) = delete;
    WorkFilePass& operator=(const WorkFilePass&) = delete;

    // The lines the pass walks, and the index of the next one.
    const QpoLines& in() const { return mIn; }
    bool atEnd() const { return mNext >= mIn.size(); }
    qsizetype next() { return mNext++; }
    // Writes line i of in() as it stands.
    void keep(qsizetype i);
    void writeLine(const QString& line);
    // Writes line in place of line i of in(), which is freed.
    void replace(qsizetype i, const QString& line);
    void finish();

    static QString qpoPath();
    static QString qpohPath();

private:
    void restoreLines() noexcept;
    QpoLines& mLines;
    QpoLines mIn;
    QpoLines mWritten;
    qsizetype mNext = 0;
    QslLineWriter mOut;
    bool mFinished = false;
};

// The lines a pass makes of its positions, one after another, built in turn
// in two strings: the progress window keeps the line it shows last (sharing
// its characters), so the string it does not hold is the one a position's
// line can be written into without a new block (PosFueg writes into a string
// of its own with room).
class AlternateLines {
public:
    QString& next()
    {
        mAt ^= 1;
        return mLines[mAt];
    }

private:
    std::array<QString, 2> mLines;
    int mAt = 0;
};

// The lines of "qpo" as the file holds them; throws "File not found" when it
// cannot be opened.
QpoLines readQpo();

// The numeric value of the quantity "Stck" of a line (0 when absent).
double quantityOf(const QString& line);
