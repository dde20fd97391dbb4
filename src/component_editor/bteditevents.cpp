// The component editor's events: the close box and the record scroll bar, the
// grids' popup, keys and clicks, the keys and pastes of the fields, the list's
// double click; those that run a command go through the dispatcher.
#include "component_editor/btedit.h"
#include "component_editor/btparampopup.h"
#include "frame/codepage.h"
#include "frame/editvar.h"
#include "frame/interaction.h"
#include "frame/program.h"
#include "frame/links.h"
#include "frame/markers.h"

#include <algorithm>

namespace {

// Windows-1252 code of a typed character (the codes the key filters speak of).
int ansiCode(QChar c)
{
    // Characters below 256 count as their own code. Other characters go through toAnsi, and a
    // result that is empty or '?' gives -1, which no key filter range accepts.
    if (c.unicode() < 256)
        return c.unicode();
    const QByteArray b = toAnsi(QString(c));
    return b.isEmpty() || b[0] == '?' ? -1 : uchar(b[0]);
}

} // namespace

bool BtEditModel::Form_QueryUnload()
{
    if (mRecord.BTBeWait) {
        // Closing while a new component's description is asked ends the entry;
        // the component is then offered for saving before the editor ends.
        mRecord.BTBeWait = false;
        mRecord.closeAfterEntry = true;
        // Returning false refuses this close. The window stays open until the code that waited for
        // the description sees closeAfterEntry.
        return false;
    }
    // The save check runs only while Tag is still "0". When a command has already ended the
    // editor, the close goes through without it.
    if (mCtl.window.Tag == QLatin1String("0")) {
        // Unsaved changes are offered for saving, as with "Exit".
        if (!CheckSaveBT(433))
            return false;
    }
    // Tag "1" marks the editor as ended; the window answers the "btedit" question once Tag is not
    // "0".
    mCtl.window.Tag = QStringLiteral("1");
    return true;
}

void BtEditModel::BtIScroll_Change(int value)
{
    // The value is first kept within the bar's own range. If the save check then refuses, only the
    // window is told and the record shown stays.
    const int wanted = std::clamp(value, mView.BtIScroll.minimum, mView.BtIScroll.maximum);
    mView.BtIScroll.value = wanted;
    if (!CheckSaveBT(433)) {
        mCtl.refresh();
        return;
    }
    if (mSession.count() < 1)
        return;
    // It is kept again within the session's record count, which can be smaller than the bar's
    // maximum; for example maximum 10, 4 records and value 7 shows record 4.
    mView.BtIScroll.value = std::clamp(wanted, 1, mSession.count());
    mSession.show(mView.BtIScroll.value);
    // ShowBT gets the session's index after show, not the scroll value.
    ShowBT(mSession.index());
}

void BtEditModel::ShowBTParam(int g, bool n)
{
    // Clearing ParamKey means a key left from an earlier popup is never added; only up_Click sets
    // it again.
    mRecord.ParamKey.clear();
    // 1. The popup's items: the grid's parameters and its own
    const BtParamPopup popup(g, n, abkList(g), mSession.kind(), mRecord.AktMSuch);
    if (popup.empty())
        return;
    // 2. The item chosen runs; a parameter chosen is asked for its value
    Question q;
    q.key = QStringLiteral("up0");
    q.choices = popup.captions();
    // The answer's text is mapped back to either a command tag or a parameter item. An answer with
    // neither does nothing.
    const BtParamPopup::Choice chosen = popup.chosen(ui().askComponentPopup(q, mCtl, popup.params()));
    if (!chosen.command.isEmpty())
        up0cmd_Click(chosen.command);
    else if (!chosen.parameter.isEmpty())
        up_Click(chosen.parameter);
    // 3. The value taken goes into the grid
    if (!mRecord.ParamKey.isEmpty())
        addParameterItem(g);
}

void BtEditModel::up_Click(const QString& tag)
{
    // The key is the part before the first comma of "key,value"; for example "abc,5" gives "abc".
    mRecord.ParamKey = tag.section(u',', 0, 0);
}

void BtEditModel::up0cmd_Click(const QString& tag)
{
    // The commands act on the grid that has the focus, or on grid 1 when no grid has it (focusGrid
    // 0).
    const int h = mView.focusGrid >= 1 && mView.focusGrid <= 3 ? mView.focusGrid : 1;
    Grid& grid = mView.VarBox[h];
    if (tag == QLatin1String("edit")) {
        if (grid.row < 0 || grid.row >= grid.rows.size())
            return;
        QString ret;
        // The row is passed trimmed, with itemCheck, so the value dialog can show the save's
        // refusal of the edited item.
        frmEdit::EditVar(QStringLiteral("="), grid.rows[grid.row].trimmed(), ret, abkList(h), nullptr, false,
                         std::nullopt, std::nullopt, itemCheck(h, grid.row));
        // An empty answer, or a value holding a comma, leaves the row unchanged.
        if (ret.isEmpty() || refusedForComma(ret))
            return;
        ret.replace(QLatin1String("{pi}"), QString(PiChar));
        grid.rows[grid.row] = ret;
        // Command 0 is enabled so the record can be saved.
        mCtl.cmd[0].enabled = true;
    } else if (tag == QLatin1String("del")) {
        // The current row is removed and the row index stays inside the shorter list; for example,
        // deleting row 2 of 3 makes row 1 current. With one row, or no current row, all rows are
        // cleared.
        if (grid.rows.size() > 1 && grid.row >= 0) {
            grid.rows.removeAt(grid.row);
            grid.row = std::min<int>(grid.row, int(grid.rows.size()) - 1);
        } else {
            grid.rows.clear();
            grid.row = -1;
        }
        mCtl.cmd[0].enabled = true;
    } else if (tag == QLatin1String("trans")) {
        // "trans" always takes grid 1's current row, whichever grid has the focus.
        const Grid& g1 = mView.VarBox[1];
        if (g1.row < 0 || g1.row >= g1.rows.size())
            return;
        // In "replace" mode the designation ends the editor with TransOk, once the save check
        // passes. In "add" mode it goes to NeuPosEingabe, and PosAdded records a success. In any
        // other mode nothing happens.
        if (mRecord.AktMSuch == QLatin1String("replace")) {
            mRecord.TransBez = g1.rows[g1.row];
            if (CheckSaveBT(433)) {
                mRecord.TransOk = true;
                mCtl.window.Tag = QStringLiteral("1");
            }
        } else if (mRecord.AktMSuch == QLatin1String("add")) {
            if (links<BtEditLinks>().NeuPosEingabe(g1.rows[g1.row]))
                mRecord.PosAdded = true;
        }
    }
    mCtl.refresh();
}

void BtEditModel::VarBox_MouseDownRight(int g)
{
    if (mSession.kind() >= 2)
        return;
    mView.focusGrid = g;
    ShowBTParam(g, true);
}

void BtEditModel::VarBox_DblClick(int g, bool onRow)
{
    mView.focusGrid = g;
    // For kind 2 and above only grid 1 still reacts to a double click, and only on a row of a grid
    // that is not empty.
    if (g != 1 && mSession.kind() >= 2)
        return;
    if (!mView.VarBox[g].rows.isEmpty() && onRow)
        ShowBTParam(g, false);
}

void BtEditModel::VarBox_KeyDown(int g, int keyCode)
{
    if (mSession.kind() > 1)
        return;
    mView.focusGrid = g;
    Grid& grid = mView.VarBox[g];
    // Key code 45 (Insert) opens the popup to add an item, and 46 (Delete) removes the current
    // row. Other keys do nothing here.
    if (keyCode == 45) {
        ShowBTParam(g, true);
    } else if (keyCode == 46) {
        if (grid.row < 0 || grid.row >= grid.rows.size())
            return;
        // Deleting the only row leaves an empty grid with no current row. Otherwise the next row
        // takes its place, or the new last row when the last one was deleted.
        if (grid.row == 0 && grid.rows.size() == 1) {
            grid.rows.clear();
            grid.row = -1;
        } else {
            grid.rows.removeAt(grid.row);
            if (grid.row >= grid.rows.size())
                grid.row = int(grid.rows.size()) - 1;
        }
        mCtl.cmd[0].enabled = true;
        mCtl.refresh();
    }
}

void BtEditModel::VarBox_KeyPress(int g, QChar key)
{
    if (mSession.kind() > 1)
        return;
    mView.focusGrid = g;
    Grid& grid = mView.VarBox[g];
    // '=' or Enter edits the current row, and with no current row opens the popup to add one. Any
    // other key beeps.
    if (key == u'=' || key == u'\r') {
        if (grid.row < 0) {
            ShowBTParam(g, true);
            return;
        }
        QString ret;
        frmEdit::EditVar(QStringLiteral("="), grid.rows[grid.row], ret, abkList(g), nullptr, false, std::nullopt,
                         std::nullopt, itemCheck(g, grid.row));
        if (ret.isEmpty() || refusedForComma(ret))
            return;
        ret.replace(QLatin1String("{pi}"), QString(PiChar));
        grid.rows[grid.row] = ret;
        mCtl.cmd[0].enabled = true;
        mCtl.refresh();
    } else {
        ui().beep();
    }
}

std::optional<QChar> BtEditModel::keyPress(int field, QChar key, bool& beep)
{
    beep = false;
    const int code = ansiCode(key);
    const char16_t u = key.unicode();
    if (field == Block) {
        // The block field takes digits and the control codes 3, 8, 22 and 24 (Ctrl+C, Backspace,
        // Ctrl+V, Ctrl+X). Other keys are dropped without a beep.
        if ((u >= u'0' && u <= u'9') || u == 3 || u == 8 || u == 22 || u == 24)
            return key;
        return std::nullopt;
    }
    // Comma and '=' are refused with a beep in both the description and the designation fields.
    if (key == u',' || key == u'=') {
        beep = true;
        return std::nullopt;
    }
    if (field == Description) {
        // Enter ends a waiting description entry and is passed on.
        if (u == 13) {
            mRecord.BTBeWait = false;
            return key;
        }
        std::optional<QChar> out;
        // Ctrl+P (16) inserts the pi marker. Printable codes 32 to 253 are taken, except 195.
        if (u == 16)
            out = PiChar;
        else if (u == 3 || u == 8)
            out = key;
        else if ((code >= 32 && code <= 194) || (code >= 196 && code <= 253))
            out = key;
        if (!out) {
            beep = true;
            return std::nullopt;
        }
        // Only an accepted character enables saving; refused keys and Enter return before this.
        mCtl.cmd[0].enabled = true;
        return out;
    }
    // Designation fields.
    if (u == 13) {
        // Enter opens the record only while command 2 is enabled, and it never inserts a
        // character.
        if (mCtl.cmd[2].enabled)
            MenuBT(QStringLiteral("open"));
        return std::nullopt;
    }
    if (u == 3 || u == 8 || u == 22 || u == 24)
        return key;
    // The designation fields also take code 255. The character is converted to the OEM code page,
    // and one with no OEM form beeps.
    if ((code >= 32 && code <= 194) || (code >= 196 && code <= 253) || code == 255) {
        const QChar oem = unicodeToOem(key);
        if (!oem.isNull())
            return oem;
    }
    beep = true;
    return std::nullopt;
}

QString BtEditModel::filterPaste(int field, const QString& text, bool& beep) const
{
    beep = false;
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const int code = ansiCode(c);
        if (field == Block) {
            // Pasted non-digits are dropped from the block field without a beep.
            if (u >= u'0' && u <= u'9')
                out += c;
            continue;
        }
        if (field == Description && (u == u'\r' || u == u'\n' || u == u'\t')) {
            // Line breaks are kept in the description, and a tab becomes a space.
            out += u == u'\t' ? QChar(u' ') : c;
            continue;
        }
        bool taken = c != u',' && c != u'=' && ((code >= 32 && code <= 194) || (code >= 196 && code <= 253));
        // The designation fields also need an OEM form, but unlike typed keys the pasted text
        // stays Unicode, and code 255 is not taken.
        if (taken && field != Description)
            taken = !unicodeToOem(c).isNull();
        // The pi marker is taken in the description whatever its code.
        if (c == PiChar && field == Description)
            taken = true;
        if (taken)
            out += c;
        else
            beep = true;
    }
    return out;
}

void BtEditModel::BT_Change(int i, const QString& text)
{
    if (i < 0 || i > 2)
        return;
    mView.BT[i] = text;
    // With all three fields blank, commands 2, 3, 13 and 14 are disabled. Otherwise the block
    // field is cleared and the search area is set back to the designation area.
    if (mView.BT[0].trimmed().isEmpty() && mView.BT[1].trimmed().isEmpty() && mView.BT[2].trimmed().isEmpty()) {
        mCtl.enableCmd(QStringLiteral("2,3,13,14"), false);
    } else {
        mView.BTBlock.clear();
        // Typing a designation uses the designation area.
        mResults.searchArea().EingabeBereich = 1;
        mResults.searchArea().chkSuch = {};
        mCtl.enableCmd(QStringLiteral("2,3,13,14"), true);
        if (mCtl.window.frameVisible[FrameList])
            mCtl.cmd[15].enabled = false;
    }
}

void BtEditModel::BT_GotFocus(int i)
{
    mResults.searchArea().txAusg[0].clear();
    mResults.searchArea().txAusg[1].clear();
    mResults.searchArea().chkSuch = {};
    mResults.searchArea().EingabeBereich = 1;
    // A field that already holds a designation enables the commands at once, without waiting for a
    // change.
    if (i >= 0 && i <= 2 && !mView.BT[i].trimmed().isEmpty()) {
        mView.BTBlock.clear();
        mCtl.enableCmd(QStringLiteral("2,3,13,14"), true);
    }
}

void BtEditModel::recordEdited() { mCtl.cmd[0].enabled = true; }

void BtEditModel::BTBlock_Change(const QString& text)
{
    mView.BTBlock = text;
    // A block number entered empties all designation fields.
    if (!text.trimmed().isEmpty())
        mView.BT = {};
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // Only a block number from 11000 to 99999 enables command 2 and moves the focus to it; for
    // example "12345" enables it and "9999" disables it.
    if (ok && v >= 11000 && v <= 99999) {
        mCtl.cmd[2].enabled = true;
        mCtl.window.focus = QStringLiteral("Cmd2");
    } else {
        mCtl.cmd[2].enabled = false;
    }
}

void BtEditModel::BTBlock_GotFocus()
{
    mResults.searchArea().txAusg[0].clear();
    mResults.searchArea().txAusg[1].clear();
}

void BtEditModel::VarBox_GotFocus(int g) { mView.focusGrid = g; }

void BtEditModel::VarBox_RowChange(int g, int row)
{
    // Rows reported for grids outside 1..3 are ignored.
    if (g >= 1 && g <= 3)
        mView.VarBox[g].row = row;
}

QString BtEditModel::takeFocus()
{
    QString f = mCtl.window.focus;
    // The focus is handed out once; a second call returns empty.
    mCtl.window.focus.clear();
    return f;
}

void BtEditModel::BEGrid_DblClick()
{
    // The list's cell is synced first, so that ListArt and IdxMouseRow are read after it.
    mResults.syncListCell();
    // With ListArt 1 a row below the head (row 0) opens the record; ListArt 2 opens on any row,
    // and other kinds do nothing.
    if (mResults.list().ListArt == 1 && mResults.list().IdxMouseRow > 0)
        MenuBT(QStringLiteral("oplistbe"));
    else if (mResults.list().ListArt == 2)
        MenuBT(QStringLiteral("opdatlistbe"));
}

void BtEditModel::BEGrid_KeyPress(int keyAscii)
{
    // Only Enter (13) acts as a double click.
    if (keyAscii == 13)
        BEGrid_DblClick();
}

// ---------------------------------------------------------------- the search area

void BtEditModel::chkSuch_Click(int index)
{
    // Choosing a kind of search empties the designation fields before the list handles the click.
    mView.BT = {};
    mResults.chkSuch_Click(mCtl, index);
}

void BtEditModel::txAusg_GotFocus(int index)
{
    // Only search fields 0 and 1 empty the designation fields.
    if (index == 0 || index == 1)
        mView.BT = {};
    mResults.txAusg_GotFocus(mCtl, index);
}
