#pragma once
#include <QString>
#include <QStringList>
#include <algorithm>

// The rows of the Q-list editor's grid: the file's lines as shown (the pi
// marker shown as the Greek pi), the current row and the other end of the
// block selected with it, the first visible row, the row the highlight stands
// on and the row with the highlight colours, whether the list was changed
// since it was read or saved, and the caption that names the current row. It
// moves its rows and its cursor and asks nothing.
class QslEditRows {
public:
    // Rows moved by Shift+Up/Down and the page keys, and kept in view by scrolling.
    static constexpr int PageRows = 17;

    struct State {
        QStringList rows;
        int row = 0;
        int rowSel = 0;
        int topRow = 0;
        int highlRow = 1;
        int colouredRow = 1;
        int visRows = 17;
        bool qslChanged = false;
        // False while a save or a search walks the rows: Ctrl+Enter then
        // does not load the current row into the line editor.
        bool rowSettled = true;
        QString caption;
        QString captPrefix;
    };
    const State& state() const { return mState; }

    // The rows of a file just read, the first line current; caption is the
    // window's caption from which the row counter's prefix is taken.
    void load(const QStringList& rows, const QString& caption);
    void settle(bool settled) { mState.rowSettled = settled; }

    int count() const { return int(mState.rows.size()); }
    int last() const { return count() - 1; }
    int current() const { return mState.row; }
    QString text(int r) const { return mState.rows.value(r); }
    QString currentText() const { return text(mState.row); }
    bool changed() const { return mState.qslChanged; }
    void markChanged() { mState.qslChanged = true; }
    void markSaved() { mState.qslChanged = false; }

    // Row r takes text as a line of the file holds it (no line breaks, no
    // continuation or end marks); the list counts as changed.
    void store(int r, const QString& text);
    // A new last row from a file's line (the pi marker as stored).
    void appendStored(const QString& text);
    // Rows inserted before row at, each as a line of the file holds it.
    void insert(int at, const QStringList& texts);
    // The rows first to last (clipped to the list) removed.
    void remove(int first, int last);

    // The current row; select keeps it the only one selected.
    void setCurrent(int r) { mState.row = r; }
    void select(int r) { mState.row = mState.rowSel = r; }
    void setSelectionEnd(int r) { mState.rowSel = r; }
    // The block the current row and the other end of the selection span.
    int blockFirst() const { return std::min(mState.row, mState.rowSel); }
    int blockLast() const { return std::min(std::max(mState.row, mState.rowSel), last()); }
    void setHighlight(int r) { mState.highlRow = r; }
    void setTop(int r) { mState.topRow = r; }
    // The current row brought into the rows shown.
    void keepInView();
    // Up or down by one row (shift 0), a page (1) or to the end (2); false
    // when the current row is at that end already or shift is another.
    [[nodiscard]] bool moveUp(int shift);
    bool moveDown(int shift);
    // The highlight colours and the caption follow the current row.
    void ResetHighl() { mState.colouredRow = mState.row; }
    void renewCaption();
    // The grid's own row change: row and the other end of the selection.
    bool rowColChange(int newRow, int newRowSel);

    // The tests set rows no event leads to as its friend
    // (tests/qlist_ui/qsleditaccess.h).
    friend struct QslEditModelTestAccess;

private:
    State mState;
};
