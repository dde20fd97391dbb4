#pragma once
#include <QHash>
#include <QString>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// Cells by (row, column) from 1, in row order.
using WorkbookCells = std::map<std::pair<int, int>, QString>;

// Why a workbook cannot be read or written, in the user's language and without
// the file's name (the caller adds it).
struct WorkbookFailure {
    QString reason;
};

// How much of a workbook the program reads before it refuses the file. A
// workbook comes from outside: a small file can inflate to gigabytes, so each
// size is checked while it is read, and reading stops at the limit.
struct WorkbookLimits {
    qint64 fileBytes = qint64(128) << 20;    // a binary workbook, read whole
    qint64 partBytes = qint64(128) << 20;    // one part of an .xlsx package, inflated
    qint64 packageBytes = qint64(256) << 20; // all parts read of one package, inflated
    qint64 cells = 2'000'000;                // cells with a text, all sheets together
    qint64 sheets = 4096;
    qint64 parts = 10000;                    // files in an .xlsx package
};

class Worksheet {
public:
    // Rows and columns count from 1; outside the used range the text is empty.
    QString text(int row, int column) const;
    // The last row and the last column that hold a non-empty cell (0 for none).
    int lastRow() const { return mLastRow; }
    int lastColumn() const { return mLastColumn; }
    const QString& name() const { return mName; }
    // The package part the sheet was read from (.xlsx); empty for a binary workbook.
    QString part;

    void setText(int row, int column, const QString& text);
    // Every cell with a text.
    WorkbookCells cells() const;
    explicit Worksheet(const QString& name) : mName(name) {}

private:
    static quint64 key(int row, int column) { return (quint64(quint32(row)) << 32) | quint32(column); }
    QString mName;
    QHash<quint64, QString> mCells;
    int mLastRow = 0;
    int mLastColumn = 0;
};

// The worksheets of a workbook in workbook order, as its readers fill them.
using WorkbookSheets = std::vector<std::shared_ptr<Worksheet>>;

// The shortest "." text of a number that reads back to the same double.
QString workbookNumberText(double value);

// A size limit in whole megabytes, for the message that names it.
QString limitMegabytes(qint64 bytes);
