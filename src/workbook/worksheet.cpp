/*
 * Keeps a sheet's non-empty cells in a hash keyed by row in the upper 32 bits and column in the
 * lower, and tracks the largest row and column ever set; cells() unpacks the keys into the
 * row-ordered map.
 */
#include "workbook/worksheet.h"

#include <charconv>
#include <cmath>

void Worksheet::setText(int row, int column, const QString& text)
{
    if (row < 1 || column < 1)
        return;
    // Clearing a cell does not lower mLastRow or mLastColumn, so they stay at the largest ever
    // set.
    if (text.isEmpty()) {
        mCells.remove(key(row, column));
        return;
    }
    mCells.insert(key(row, column), text);
    mLastRow = std::max(mLastRow, row);
    mLastColumn = std::max(mLastColumn, column);
}

QString Worksheet::text(int row, int column) const
{
    if (row < 1 || column < 1)
        return QString();
    return mCells.value(key(row, column));
}

WorkbookCells Worksheet::cells() const
{
    WorkbookCells all;
    for (auto it = mCells.constBegin(); it != mCells.constEnd(); ++it)
        all.emplace(std::make_pair(int(it.key() >> 32), int(it.key() & 0xFFFFFFFFu)), it.value());
    return all;
}

QString workbookNumberText(double value)
{
    // Zero, -0 and non-finite values all give "0".
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    char buf[64];
    // to_chars with no format gives the shortest text that reads back exactly, e.g. 0.1 gives
    // "0.1"; very large values may come out in exponent form.
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, r.ptr - buf);
}

QString limitMegabytes(qint64 bytes)
{
    return QString::number(bytes >> 20);
}
