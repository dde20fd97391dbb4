// The Q-list editor's line editor: its text, keys and selection, and the row
// change it follows.
#include "qlist_ui/qsllineeditor.h"
#include "qlist_ui/qsleditrows.h"
#include "qlist_ui/qsleditframe.h"
#include "qlist_ui/qsledittext.h"
#include "frame/interaction.h"
#include "frame/program.h"

#include <algorithm>

using namespace qsledittext;

void QslLineEditor::setAktBT(const QString& text)
{
    mState.aktbtText = text;
    // The caret goes to the end: "Typ=R1" gives selStart 6 and selLength 0. aktbtOrig is not
    // touched, so callers set it themselves.
    mState.selStart = int(text.size());
    mState.selLength = 0;
}

void QslLineEditor::showCurrentRow()
{
    // Marking the text as loaded lets the next key press adopt it as the original before anything
    // is typed.
    mState.aktbtLoaded = true;
    mState.aktbtOrig = mRows.currentText();
    setAktBT(mRows.currentText());
    mState.cutEnabled = mState.copyEnabled = false;
}

void QslLineEditor::storeInRow()
{
    // Adopting the text first makes lineChanged() false, so a later row change does not offer the
    // same text again with message 103.
    keepAsOriginal();
    mRows.store(mRows.current(), mState.aktbtText);
}

bool QslLineEditor::UpdateHighlCaptAktbt(bool MColorCapt, bool MAktbtNeu, bool MNotAktSel)
{
    if (MColorCapt) {
        mRows.ResetHighl();
        mRows.renewCaption();
    }
    const QslEditRows::State& rows = mRows.state();
    // rows refers to live state, not a copy, so the current row is saved in moved before
    // setCurrent changes rows.row. The row left (highlRow) is made current while message 103 asks,
    // so the store lands in it; then the new row is current again.
    if (rows.row != rows.highlRow) {
        mRows.keepInView();
        if (!MNotAktSel && lineChanged()) {
            const int moved = rows.row;
            mRows.setCurrent(rows.highlRow);
            if (msg("103", 4) == 6)
                mRows.store(rows.highlRow, mState.aktbtText);
            mRows.setCurrent(moved);
        }
        // The highlight follows the current row, so the next call sees row == highlRow and reloads
        // only when MAktbtNeu asks.
        mRows.setHighlight(rows.row);
    } else if (!MAktbtNeu) {
        return false;
    }
    // Text and original come from the same row, so lineChanged() is false right after a load.
    mState.aktbtOrig = mRows.currentText();
    setAktBT(mRows.currentText());
    mRows.setSelectionEnd(rows.row);
    mWindow.refresh();
    return true;
}

void QslLineEditor::followRow(bool MColorCapt, bool MAktbtNeu)
{
    mState.aktbtLoaded = UpdateHighlCaptAktbt(MColorCapt, MAktbtNeu);
}

void QslLineEditor::AktBT_Change(const QString& text, int start, int length)
{
    // The continuation and end marks cannot be typed; pasted in, they would split
    // the line in the file.
    mState.aktbtText = withoutMarks(text);
    // The caret moves left by the number of marks removed, clamped to the new text: start 5 with
    // two marks gone gives 3. Any removal also drops the selection.
    mState.selStart = std::clamp(start - int(text.size() - mState.aktbtText.size()), 0, int(mState.aktbtText.size()));
    mState.selLength = mState.aktbtText.size() == text.size() ? length : 0;
    mState.cutEnabled = mState.copyEnabled = mState.selLength != 0;
}

void QslLineEditor::AktBT_Select(int start, int length)
{
    mState.selStart = start;
    mState.selLength = length;
    mState.cutEnabled = mState.copyEnabled = length != 0;
}

bool QslLineEditor::AktBT_KeyDown(int keyCode, int shift)
{
    // Keys 33 and 34 take the path of 38 and 40 with Shift set, so they go through moveUp and
    // moveDown as shifted moves.
    if (keyCode == 33) {
        keyCode = 38;
        shift = 1;
    } else if (keyCode == 34) {
        keyCode = 40;
        shift = 1;
    }
    // Enter stores a changed line first, so UpdateHighlCaptAktbt is called with MNotAktSel true
    // and does not ask again with message 103. Enter on the last row only refreshes, and it always
    // counts as consumed.
    if (keyCode == 13) {
        if (lineChanged())
            storeInRow();
        if (mRows.current() < mRows.last()) {
            mRows.select(mRows.current() + 1);
            mState.aktbtLoaded = UpdateHighlCaptAktbt(true, false, true);
        }
        mWindow.refresh();
        return true;
    }
    bool moved = false;
    if (keyCode == 38)
        moved = mRows.moveUp(shift);
    else if (keyCode == 40)
        moved = mRows.moveDown(shift);
    if (moved)
        mRows.setSelectionEnd(mRows.current());
    // Codes 0 and 16 to 18 leave the line untouched; every other key, moved or not, makes the line
    // follow the row with the caption renewed.
    if ((keyCode >= 1 && keyCode <= 15) || keyCode > 18)
        followRow(true);
    return moved;
}

QslLineEditor::Typed QslLineEditor::AktBT_KeyPress(int code)
{
    // The first key after a load adopts the shown text as the original, so only later edits count
    // as changes.
    if (mState.aktbtLoaded) {
        keepAsOriginal();
        mState.aktbtLoaded = false;
    }
    // Codes 195 and 254 are outside both ranges and reach the switch, where they beep.
    if ((code >= 32 && code <= 194) || (code >= 196 && code <= 253))
        return Typed::Insert;
    switch (code) {
    case 6:
    case 8:
    case 9:
    case 23:
    case 255:
        return Typed::Insert;
    case 10:
        // Code 10 reloads the row's text only when the row is settled and the current index is
        // valid; either way the character is dropped.
        if (mRows.state().rowSettled && mRows.current() >= 0 && mRows.current() < mRows.count())
            setAktBT(mRows.currentText());
        return Typed::Drop;
    case 13:
        (void)AktBT_KeyDown(13, 0); // Enter is the line editor's, taken or not
        return Typed::Drop;
    case 16:
        return Typed::Pi;
    default:
        ui().beep();
        return Typed::Beep;
    }
}

void QslLineEditor::AktBT_KeyUp(int keyCode, int shift)
{
    if (!((keyCode == 45 && (shift & 1)) || (keyCode == 86 && (shift & 2))))
        return;
    // p is the caret. Line breaks just before it are removed one by one: "ab\r\n" with the caret
    // at 4 becomes "ab" with the caret at 2. The caret is set after setAktBT, which would
    // otherwise leave it at the end.
    int p = std::clamp(mState.selStart + mState.selLength, 0, int(mState.aktbtText.size()));
    QString t = mState.aktbtText;
    bool removed = false;
    while (p >= 1 && (t[p - 1] == u'\r' || t[p - 1] == u'\n')) {
        t.remove(p - 1, 1);
        --p;
        removed = true;
    }
    if (removed) {
        setAktBT(t);
        mState.selStart = p;
    }
}

QString QslLineEditor::selectedText() const
{
    const QString& t = mState.aktbtText;
    // Clamping keeps mid in range: selStart 8 on a five-character text gives an empty result.
    const int s0 = std::clamp(mState.selStart, 0, int(t.size()));
    return t.mid(s0, std::clamp(mState.selLength, 0, int(t.size()) - s0));
}

void QslLineEditor::paste(const QString& text)
{
    const QString t = mState.aktbtText;
    const int s0 = std::clamp(mState.selStart, 0, int(t.size()));
    const int len = std::clamp(mState.selLength, 0, int(t.size()) - s0);
    mState.aktbtText = t.left(s0) + text + t.mid(s0 + len);
    mState.selStart = s0 + int(text.size());
    mState.selLength = 0;
    mState.cutEnabled = mState.copyEnabled = false;
}

void QslLineEditor::cutSelection()
{
    const QString t = mState.aktbtText;
    const int s0 = std::clamp(mState.selStart, 0, int(t.size()));
    const int len = std::clamp(mState.selLength, 0, int(t.size()) - s0);
    // A cut of the whole text (blanks around it aside) leaves the line empty.
    if (len >= t.trimmed().size()) {
        setAktBT(QString());
        return;
    }
    mState.aktbtText = t.left(s0) + t.mid(s0 + len);
    mState.selStart = s0;
    mState.selLength = 0;
}

// ---------------------------------------------------------------- grid events

void QslLineEditor::BT_RowColChange(int newRow, int newRowSel)
{
    mRows.rowColChange(newRow, newRowSel);
}

void QslLineEditor::BT_SelChange(int newRowSel)
{
    mRows.setSelectionEnd(newRowSel);
}

void QslLineEditor::BT_Click(int mouseRow)
{
    // A click on the current row or outside the rows skips the row change, but the line still
    // follows so the highlight catches up.
    if (mouseRow >= 0 && mouseRow < mRows.count() && mouseRow != mRows.current())
        mRows.rowColChange(mouseRow, mouseRow);
    followRow(false);
}

void QslLineEditor::BT_DragEnd()
{
    // The block is saved first because the follow resets the selection end to the current row;
    // restoring it keeps the dragged block selected.
    const int block = mRows.state().rowSel;
    followRow(false);
    mRows.setSelectionEnd(block);
}

bool QslLineEditor::takeClickedRow(int mouseRow)
{
    if (mouseRow < 0 || mouseRow >= mRows.count())
        return false;
    mRows.select(mouseRow);
    mRows.ResetHighl();
    mRows.renewCaption(); // the caption names the row the click made current
    followRow(false);
    if (mState.aktbtLoaded) {
        keepAsOriginal();
        mState.aktbtLoaded = false;
    }
    return true;
}

void QslLineEditor::BT_Scroll(int newTop)
{
    mRows.setTop(std::max(0, newTop));
    const int top = mRows.state().topRow;
    // The current row is pulled into the page and then into 0..last: with current 3 and a new top
    // of 20, row 20 becomes current and the line reloads.
    const int r = std::clamp(std::clamp(mRows.current(), top, top + QslEditRows::PageRows), 0, mRows.last());
    if (r != mRows.current()) {
        mRows.select(r);
        followRow(true);
    }
}
