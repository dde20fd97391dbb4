#pragma once
#include <QString>

class QslEditRows;
struct QslEditFrame;

// The line editor of the Q-list editor: the text of the current row as it is
// being edited, the row's text it started from, its selection and the menu
// states that follow the selection. It follows the grid: the grid's events
// that move the current row end here, and the line then shows the row it came
// to, after asking whether a changed line goes into the row it leaves.
class QslLineEditor {
public:
    QslLineEditor(QslEditRows& rows, const QslEditFrame& window) : mRows(rows), mWindow(window) {}
    QslLineEditor(const QslLineEditor&) = delete;
    QslLineEditor& operator=(const QslLineEditor&) = delete;

    struct State {
        QString aktbtText; // the text shown
        QString aktbtOrig; // the row's text it started from
        bool aktbtLoaded = false;
        // The selection (caret = selStart + selLength).
        int selStart = 0;
        int selLength = 0;
        bool cutEnabled = false, copyEnabled = false;
    };
    const State& state() const { return mState; }
    bool lineChanged() const { return mState.aktbtOrig != mState.aktbtText; }

    // The editor shows text, the caret at its end (SetRtbText).
    void setAktBT(const QString& text);
    // The current row shown, unchanged (a file just opened).
    void showCurrentRow();
    // The text shown counts as the row's own from now on; or text does.
    void keepAsOriginal() { mState.aktbtOrig = mState.aktbtText; }
    void setOriginal(const QString& text) { mState.aktbtOrig = text; }
    // The text shown goes into the current row.
    void storeInRow();

    // Every change of the text (typed, pasted or set).
    void AktBT_Change(const QString& text, int start, int length);
    void AktBT_Select(int start, int length);
    // Key down: true when the key is consumed. shift: bit 1 Shift, bit 2 Ctrl.
    [[nodiscard]] bool AktBT_KeyDown(int keyCode, int shift);
    enum class Typed { Insert, Drop, Beep, Pi };
    // A character typed: whether it goes in.
    Typed AktBT_KeyPress(int code);
    // After Shift+Insert or Ctrl+V: line breaks just before the caret go.
    void AktBT_KeyUp(int keyCode, int shift);

    // The selected text; pasted text in its place (the caret behind it); the
    // selection cut out.
    QString selectedText() const;
    void paste(const QString& text);
    void cutSelection();

    // The line follows the current row: the caption and the highlight colours
    // (MColorCapt) and the text, when the row changed or MAktbtNeu asks; a
    // changed line is offered to the row it leaves unless MNotAktSel. False
    // when nothing was loaded.
    [[nodiscard]] bool UpdateHighlCaptAktbt(bool MColorCapt, bool MAktbtNeu, bool MNotAktSel = false);
    // The same, its answer kept: a key typed next starts from the row's text.
    void followRow(bool MColorCapt, bool MAktbtNeu = false);

    // The grid's events (mouseRow is the row under the mouse).
    void BT_Click(int mouseRow);
    // A block selected by dragging the mouse: the line takes the row the
    // caption names (the row the drag ended on); the block stays selected.
    void BT_DragEnd();
    void BT_RowColChange(int newRow, int newRowSel);
    void BT_Scroll(int newTop);
    // The selection of the grid changed with the current row kept: newRowSel
    // is the block's other end.
    void BT_SelChange(int newRowSel);
    // A double or right click makes the clicked row current and takes its
    // line as the unchanged original; false below the last row.
    [[nodiscard]] bool takeClickedRow(int mouseRow);

private:
    QslEditRows& mRows;
    const QslEditFrame& mWindow;
    State mState;
};
