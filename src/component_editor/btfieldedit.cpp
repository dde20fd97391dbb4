/*
 * Handles the component editor's field input: the popup of the three parameter grids, editing and
 * deleting grid rows, and filtering typed and pasted text for the description, designation and
 * block fields. ShowBTParam gathers the parameter items and the command items and asks the UI for
 * a choice. A command goes to up0cmd_Click; a parameter goes to up_Click, which only records
 * ParamKey, and addParameterItem then asks for that key's value and appends it to the grid. Each
 * change to a grid or field enables command 0, and most grid handlers do nothing once
 * mRecord.AktBiBe is 2 or more. The designation fields and the block field clear each other, so
 * only one of them holds a search at a time.
 */
#include "component_editor/btedit.h"
#include "frame/workslots.h"
#include "component_file/btstore.h"
#include "component_file/recordcheck.h"
#include "dialogue/beprogein.h"
#include "frame/codepage.h"
#include "frame/database.h"
#include "frame/editvar.h"
#include "frame/errptnr.h"
#include "frame/interaction.h"
#include "frame/links.h"
#include "frame/markers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "printing/printjob.h"

#include <algorithm>


namespace {

// Windows-1252 code of a typed character (the codes the key filters speak of).
int ansiCode(QChar c)
{
    // Code units below 256 are taken as their own code, without conversion.
    if (c.unicode() < 256)
        return c.unicode();
    const QByteArray b = toAnsi(QString(c));
    // -1 marks a character with no single-byte code (empty or '?' result); the filters' ranges
    // then refuse it.
    return b.isEmpty() || b[0] == '?' ? -1 : uchar(b[0]);
}

// The parameter items a grid offers in its popup: the caption (the key as the
// user writes it, a marker of its kind when a new item is chosen, its text) and
// the tag (the key and its default).
void collectParameterItems(const QString& abk, int g, bool n, QStringList& paramCaptions, QStringList& paramTags)
{
    Program& p = prog();
    QString mil;
    // Only grid 2, when offering new items, asks for the MIL parameter list of the class whose Bac
    // and Tec are read from the Q slot.
    if (g == 2 && n) {
        const QString bac = GetParam(p.WorkStr[Slot::Q], QStringLiteral("Bac"));
        const QString tec = GetParam(p.WorkStr[Slot::Q], QStringLiteral("Tec"));
        mil = links<BtEditLinks>().milParameters(QStringLiteral("Bac=") + bac + QStringLiteral(",Tec=") + tec);
    }
    auto inList = [](const QString& list, const QString& key) {
        return list.split(u',').contains(key);
    };
    for (const QString& item : abk.split(u',')) {
        // An empty item ends the list, so a doubled or trailing comma stops the loop there.
        if (item.isEmpty())
            break;
        const qsizetype eq = item.indexOf(u'=');
        // Without '=' the whole item is the key and also its default: "Tec" gives the tag
        // "Tec,Tec", and "Kf=1" gives "Kf,1".
        const QString key = eq >= 0 ? item.left(eq) : item;
        // The norm takes the multiple factor Kf from a position's stress data
        // only: a record's Kf would be shown without ever being applied, so
        // none is offered for a record (the list of keys still finds old ones).
        if (g == 2 && key == QLatin1String("Kf"))
            continue;
        QString text;
        if (p.AbkRs && p.AbkRs->findFirst(QStringLiteral("Abk"), key))
            text = p.AbkRs->text(p.LangNr == 2 ? 2 : 1);
        QString marker;
        if (g == 2 && n) {
            // The first list holding the key gives the marker: info, special, Mil, then the
            // class's MIL list.
            if (inList(p.InfoParam, key))
                marker = QStringLiteral("   i         ");
            else if (inList(p.SonderParam, key))
                marker = QStringLiteral("   *        ");
            else if (inList(p.MilParam, key))
                marker = QStringLiteral("  Mil       ");
            else if (inList(mil, key))
                marker = QStringLiteral("  >>     ");
            else
                marker = QString(13, u' ');
        }
        // A pi factor's key as the user writes it: "πqem", not "{pi}qem".
        paramCaptions << QString(key).replace(QLatin1String("{pi}"), QString(PiChar)) + u'\t' + marker + text;
        paramTags << key + u',' + (eq >= 0 ? item.mid(eq + 1) : item);
    }
}

// The popup's own items for the record shown, their tags and captions.
void popupCommandItems(bool n, int g, const BtEditModel::RecordState& record, QStringList& topTags,
                       QStringList& topCaptions)
{
    // The items of the popup: edit, new (the parameter items), delete, transfer.
    bool showEdit = true, showNew = false, showDel = true, showTrans = true;
    // When offering new items, "new" is the only command, so topTags is never empty in that case.
    if (n) {
        showEdit = showDel = showTrans = false;
        showNew = true;
    } else {
        if (record.AktBiBe == 2)
            showEdit = showDel = false;
        // Transfer is offered only in grid 1 and only while a search mode (AktMSuch) is set.
        if (record.AktMSuch.isEmpty() || g != 1)
            showTrans = false;
    }
    const char* const tags[] = {"edit", "new", "del", "trans"};
    const int numbers[] = {1, 2, 3, 37};
    const bool show[] = {showEdit, showNew, showDel, showTrans};
    for (int k = 0; k < 4; ++k) {
        if (!show[k])
            continue;
        topTags << QString::fromLatin1(tags[k]);
        // Each caption is resource text 1661 at the item's number, in the user's language.
        topCaptions << ResStr(1661, numbers[k], prog().LangNr);
    }
}

} // namespace

// ---------------------------------------------------------------- popup and field editing

void BtEditModel::ShowBTParam(int g, bool n)
{
    // Cleared so that step 4 adds an item only when up_Click sets a key during this popup.
    mRecord.ParamKey.clear();
    // 1. The parameter items of the grid
    QStringList paramCaptions, paramTags;
    collectParameterItems(abkList(g), g, n, paramCaptions, paramTags);
    // 2. The popup's own items
    QStringList topTags, topCaptions;
    popupCommandItems(n, g, mRecord, topTags, topCaptions);
    // With nothing to offer (for example AktBiBe 2 in grid 2 without new items), no popup is
    // shown.
    if (topTags.isEmpty())
        return;
    // 3. The item chosen runs; a parameter chosen is asked for its value
    Question q;
    q.key = QStringLiteral("up0");
    q.choices = topCaptions;
    const Answer a = ui().askComponentPopup(q, *this, PopupParams{topTags, paramCaptions, paramTags});
    if (!a.cancelled && !a.text.isEmpty()) {
        // Choosing "new" itself does nothing; its parameters arrive as paramTags, which are
        // accepted only when n is set.
        if (topTags.contains(a.text) && a.text != QLatin1String("new"))
            up0cmd_Click(a.text);
        else if (n && paramTags.contains(a.text))
            up_Click(a.text);
    }
    // 4. The value taken goes into the grid
    if (!mRecord.ParamKey.isEmpty())
        addParameterItem(g);
}

void BtEditModel::addParameterItem(int g)
{
    // Falls back to the grid that asked when focusGrid is outside 1..3.
    const int h = mView.focusGrid >= 1 && mView.focusGrid <= 3 ? mView.focusGrid : g;
    QString item;
    if (mRecord.ParamKey == QLatin1String("Gec")) {
        const QString r = frmBEProgEin::RunWahlGecsonst(0, nullptr);
        // The cancel results of the Gec dialog leave item empty, so nothing is added.
        if (r != QLatin1String("ABBRUCH") && r != QLatin1String("BACK") && r != QLatin1String("HELP"))
            item = QStringLiteral("Gec=") + r;
    } else {
        frmEdit::EditVar(QStringLiteral("="), mRecord.ParamKey, item, abkList(h), nullptr, false, std::nullopt,
                         std::nullopt, itemCheck(h, -1));
    }
    if (item.isEmpty() || refusedForComma(item))
        return;
    item.replace(QLatin1String("{pi}"), QString(PiChar));
    mView.VarBox[h].rows << item;
    // The added row becomes the selected one.
    mView.VarBox[h].row = int(mView.VarBox[h].rows.size()) - 1;
    mCmd[0].enabled = true;
    refresh();
}

void BtEditModel::up_Click(const QString& tag)
{
    // Keeps the key part of a "key,default" tag: "Kf,1" gives "Kf".
    mRecord.ParamKey = tag.section(u',', 0, 0);
}

void BtEditModel::up0cmd_Click(const QString& tag)
{
    // Falls back to grid 1, not to the grid that asked.
    const int h = mView.focusGrid >= 1 && mView.focusGrid <= 3 ? mView.focusGrid : 1;
    Grid& grid = mView.VarBox[h];
    if (tag == QLatin1String("edit")) {
        if (grid.row < 0 || grid.row >= grid.rows.size())
            return;
        QString ret;
        frmEdit::EditVar(QStringLiteral("="), grid.rows[grid.row].trimmed(), ret, abkList(h), nullptr, false,
                         std::nullopt, std::nullopt, itemCheck(h, grid.row));
        if (ret.isEmpty() || refusedForComma(ret))
            return;
        ret.replace(QLatin1String("{pi}"), QString(PiChar));
        grid.rows[grid.row] = ret;
        mCmd[0].enabled = true;
    } else if (tag == QLatin1String("del")) {
        // The selection stays at the same index, or moves to the new last row: with 3 rows and row
        // 2, removal leaves 2 rows and row min(2,1)=1. A single row empties the grid and sets row
        // to -1.
        if (grid.rows.size() > 1 && grid.row >= 0) {
            grid.rows.removeAt(grid.row);
            grid.row = std::min<int>(grid.row, int(grid.rows.size()) - 1);
        } else {
            grid.rows.clear();
            grid.row = -1;
        }
        mCmd[0].enabled = true;
    } else if (tag == QLatin1String("trans")) {
        // Transfer always takes grid 1's selected row, whichever grid has the focus.
        const Grid& g1 = mView.VarBox[1];
        if (g1.row < 0 || g1.row >= g1.rows.size())
            return;
        if (mRecord.AktMSuch == QLatin1String("replace")) {
            mRecord.TransBez = g1.rows[g1.row];
            // TransOk and window Tag "1" are set only when CheckSaveBT(433) returns true.
            if (CheckSaveBT(433)) {
                mRecord.TransOk = true;
                mWindow.Tag = QStringLiteral("1");
            }
        } else if (mRecord.AktMSuch == QLatin1String("add")) {
            // Calls the link set while a Q-list editor is open; PosAdded records that a line was
            // added.
            if (links<BtEditLinks>().NeuPosEingabe(g1.rows[g1.row]))
                mRecord.PosAdded = true;
        }
    }
    refresh();
}

void BtEditModel::VarBox_MouseDownRight(int g)
{
    // A right click offers new items only while AktBiBe is below 2.
    if (mRecord.AktBiBe >= 2)
        return;
    mView.focusGrid = g;
    ShowBTParam(g, true);
}

void BtEditModel::VarBox_DblClick(int g, bool onRow)
{
    mView.focusGrid = g;
    // Grid 1 still opens its popup at AktBiBe 2 or more; there edit and delete are hidden, and
    // only transfer can show.
    if (g != 1 && mRecord.AktBiBe >= 2)
        return;
    if (!mView.VarBox[g].rows.isEmpty() && onRow)
        ShowBTParam(g, false);
}

void BtEditModel::VarBox_KeyDown(int g, int keyCode)
{
    if (mRecord.AktBiBe > 1)
        return;
    mView.focusGrid = g;
    Grid& grid = mView.VarBox[g];
    // 45 and 46 are the Windows virtual-key codes for Insert and Delete.
    if (keyCode == 45) {
        ShowBTParam(g, true);
    } else if (keyCode == 46) {
        if (grid.row < 0 || grid.row >= grid.rows.size())
            return;
        if (grid.row == 0 && grid.rows.size() == 1) {
            grid.rows.clear();
            grid.row = -1;
        } else {
            grid.rows.removeAt(grid.row);
            // Unlike the popup's delete, the selection moves only when it has run past the end.
            if (grid.row >= grid.rows.size())
                grid.row = int(grid.rows.size()) - 1;
        }
        mCmd[0].enabled = true;
        refresh();
    }
}

void BtEditModel::VarBox_KeyPress(int g, QChar key)
{
    if (mRecord.AktBiBe > 1)
        return;
    mView.focusGrid = g;
    Grid& grid = mView.VarBox[g];
    if (key == u'=' || key == u'\r') {
        // With no row selected, '=' or Enter offers new items instead of editing.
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
        mCmd[0].enabled = true;
        refresh();
    } else {
        ui().beep();
    }
}

std::optional<QChar> BtEditModel::keyPress(int field, QChar key, bool& beep)
{
    beep = false;
    const int code = ansiCode(key);
    const char16_t u = key.unicode();
    // The block field takes digits and the control codes for Ctrl+C, Backspace, Ctrl+V and Ctrl+X;
    // any other key is dropped without a beep.
    if (field == Block) {
        if ((u >= u'0' && u <= u'9') || u == 3 || u == 8 || u == 22 || u == 24)
            return key;
        return std::nullopt;
    }
    // Comma and '=' separate the items of a parameter list, so description and designation refuse
    // them with a beep.
    if (key == u',' || key == u'=') {
        beep = true;
        return std::nullopt;
    }
    if (field == Description) {
        if (u == 13) {
            // Enter in the description clears BTBeWait and is passed on.
            mRecord.BTBeWait = false;
            return key;
        }
        std::optional<QChar> out;
        // Ctrl+P types the pi character.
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
        // Only an accepted description character enables command 0.
        mCmd[0].enabled = true;
        return out;
    }
    // Designation fields.
    if (u == 13) {
        // Enter in a designation field opens the record when command 2 is enabled; the key itself
        // is consumed.
        if (mCmd[2].enabled)
            MenuBT(QStringLiteral("open"));
        return std::nullopt;
    }
    if (u == 3 || u == 8 || u == 22 || u == 24)
        return key;
    // Designations also allow code 255, and the character is returned converted by unicodeToOem;
    // one without an OEM form beeps.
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
    // Applies the key rules to pasted text, minus the control codes. Designation characters are
    // only checked for an OEM form and are kept unconverted. Beep is set once any character is
    // dropped, except in the block field.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const int code = ansiCode(c);
        if (field == Block) {
            if (u >= u'0' && u <= u'9')
                out += c;
            continue;
        }
        // The description keeps line breaks and turns a tab into a space.
        if (field == Description && (u == u'\r' || u == u'\n' || u == u'\t')) {
            out += u == u'\t' ? QChar(u' ') : c;
            continue;
        }
        bool taken = c != u',' && c != u'=' && ((code >= 32 && code <= 194) || (code >= 196 && code <= 253));
        if (taken && field != Description)
            taken = !unicodeToOem(c).isNull();
        // Pi is kept in the description even though it falls outside the code ranges.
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
    // With all three designations empty, commands 2, 3, 13 and 14 are disabled.
    if (mView.BT[0].trimmed().isEmpty() && mView.BT[1].trimmed().isEmpty() && mView.BT[2].trimmed().isEmpty()) {
        EnableCmd(QStringLiteral("2,3,13,14"), false);
    } else {
        mView.BTBlock.clear();
        // Typing a designation uses the designation area.
        mSearch.EingabeBereich = 1;
        mSearch.chkSuch = {};
        EnableCmd(QStringLiteral("2,3,13,14"), true);
        // Command 15 stays disabled while the list frame is shown.
        if (mWindow.frameVisible[FrameList])
            mCmd[15].enabled = false;
    }
}

void BtEditModel::BT_GotFocus(int i)
{
    // Focusing a designation clears the first two search texts and the search options.
    mSearch.txAusg[0].clear();
    mSearch.txAusg[1].clear();
    mSearch.chkSuch = {};
    mSearch.EingabeBereich = 1;
    if (i >= 0 && i <= 2 && !mView.BT[i].trimmed().isEmpty()) {
        mView.BTBlock.clear();
        EnableCmd(QStringLiteral("2,3,13,14"), true);
    }
}

void BtEditModel::BTBlock_Change(const QString& text)
{
    mView.BTBlock = text;
    if (!text.trimmed().isEmpty())
        mView.BT = {};
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // Block numbers 11000..99999 enable command 2 and move the focus to it: "12345" does, while
    // "10999" or "abc" disables it.
    if (ok && v >= 11000 && v <= 99999) {
        mCmd[2].enabled = true;
        mWindow.focus = QStringLiteral("Cmd2");
    } else {
        mCmd[2].enabled = false;
    }
}

void BtEditModel::recordEdited() { mCmd[0].enabled = true; }

void BtEditModel::BTBlock_GotFocus()
{
    mSearch.txAusg[0].clear();
    mSearch.txAusg[1].clear();
}

void BtEditModel::VarBox_GotFocus(int g) { mView.focusGrid = g; }

void BtEditModel::VarBox_RowChange(int g, int row)
{
    // Rows are stored only for grids 1..3.
    if (g >= 1 && g <= 3)
        mView.VarBox[g].row = row;
}

QString BtEditModel::takeFocus()
{
    QString f = mWindow.focus;
    // Cleared so that a pending focus request is handed out only once.
    mWindow.focus.clear();
    return f;
}
