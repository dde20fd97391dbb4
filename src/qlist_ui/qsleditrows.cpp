// The rows of the Q-list editor's grid with its cursor and caption.
#include "qlist_ui/qsleditrows.h"
#include "qlist_ui/qsledittext.h"

#include <algorithm>

using namespace qsledittext;

void QslEditRows::load(const QStringList& rows, const QString& caption)
{
    mState.rows = rows;
    mState.caption = caption;
    const qsizetype colon = caption.indexOf(u':');
    mState.captPrefix = (colon >= 0 ? caption.left(colon + 1) : caption) + QStringLiteral("   ");
    mState.row = mState.rowSel = mState.topRow = 0;
    mState.qslChanged = false;
}

// A row outside the list is ignored, and the list then does not count as changed.
void QslEditRows::store(int r, const QString& text)
{
    if (r < 0 || r >= mState.rows.size())
        return;
    mState.rows[r] = rowText(withoutMarks(text));
    mState.qslChanged = true;
}

void QslEditRows::appendStored(const QString& text)
{
    // Unlike store and insert, appending leaves the changed flag alone, so rows read from a file
    // do not count as a change.
    mState.rows << rowText(withoutMarks(toShown(text)));
}

void QslEditRows::insert(int at, const QStringList& texts)
{
    // at advances with each insert, so the texts keep their order: inserting ["a","b"] at 3 puts
    // "a" at 3 and "b" at 4.
    for (const QString& t : texts)
        mState.rows.insert(at++, rowText(withoutMarks(t)));
    if (!texts.isEmpty())
        mState.qslChanged = true;
}

void QslEditRows::remove(int first, int last)
{
    // Removing from the bottom up keeps the indices of rows not yet removed in place; the list
    // counts as changed even when nothing was in range.
    for (int r = std::min(last, this->last()); r >= first; --r)
        mState.rows.removeAt(r);
    mState.qslChanged = true;
}

void QslEditRows::renewCaption()
{
    // With the prefix "Q:   ", 40 rows and row 2 current, the caption reads "Q:   40/3".
    mState.caption = mState.captPrefix + QString::number(mState.rows.size()) + u'/' + QString::number(mState.row + 1);
}

void QslEditRows::keepInView()
{
    // With 17 visible rows and top row 0, moving to row 20 sets the top row to 4, so row 20 is the
    // last one shown.
    if (mState.row < mState.topRow)
        mState.topRow = std::max(0, mState.row);
    else if (mState.row > mState.topRow + mState.visRows - 1)
        mState.topRow = mState.row - mState.visRows + 1;
}

bool QslEditRows::moveUp(int shift)
{
    if (mState.row <= 0)
        return false;
    if (shift == 0)
        mState.row -= 1;
    else if (shift == 1)
        mState.row -= std::min(PageRows, mState.row);
    else if (shift == 2)
        mState.row = 0;
    else
        return false;
    return true;
}

bool QslEditRows::moveDown(int shift)
{
    if (mState.row >= last())
        return false;
    if (shift == 0)
        mState.row += 1;
    else if (shift == 1)
        mState.row += std::min(PageRows, last() - mState.row);
    else if (shift == 2)
        mState.row = last();
    else
        return false;
    return true;
}

bool QslEditRows::rowColChange(int newRow, int newRowSel)
{
    // A row outside the list changes nothing; the selection end is clamped into the list.
    if (newRow < 0 || newRow >= mState.rows.size())
        return false;
    mState.row = newRow;
    mState.rowSel = std::clamp(newRowSel, 0, last());
    ResetHighl();
    renewCaption();
    return true;
}
