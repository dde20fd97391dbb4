// The component editor's record view: a record shown in the grids and the
// caption, its problem told, the record composed from the grids and checked
// item by item, saved or deleted through the session, printed; the entries of
// a new component's description, of a copy's designations and of a parameter
// added from the popup.
#include "component_editor/btedit.h"
#include "component_file/btmessages.h"
#include "component_file/btrecord.h"
#include "component_file/recordcheck.h"
#include "dialogue/beprogein.h"
#include "frame/codepage.h"
#include "frame/editvar.h"
#include "frame/formatters.h"
#include "frame/interaction.h"
#include "frame/itemnumber.h"
#include "frame/links.h"
#include "frame/markers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/workslots.h"
#include "printing/printjob.h"
#include "printing/printoutput.h"

#include <algorithm>

int BtEditModel::lang() { return prog().LangNr; }

// Pads with spaces to DesignationLength and cuts a longer text to that length, so every key built
// in keyToOpen has a designation of fixed width before its kind letter.
QString BtEditModel::paddedDesignation(const QString& s) { return s.leftJustified(DesignationLength, u' ', true); }

// A normalised item number counts as refused when SachNrForm's text begins with either marker,
// German or English.
bool BtEditModel::itemNumberRejected(const QString& normalised)
{
    return normalised.startsWith(QLatin1String("Fehler!")) || normalised.startsWith(QLatin1String("Error!"));
}

// Items of a stored record are separated by commas (recordOfGrids joins with them and ShowBT
// splits on them), so an item holding one would come back as two; the message names the item and
// true tells the caller to drop or ask again.
bool BtEditModel::refusedForComma(const QString& item)
{
    if (!item.contains(u','))
        return false;
    btMessage(QStringLiteral("btcomma"),
              QStringLiteral("Der Wert  '@1'  enthält ein Komma und wird nicht übernommen."),
              QStringLiteral("The value  '@1'  holds a comma and is not taken."), {item});
    return true;
}

// Only grids 1 to 3 have a list; any other number gets a static empty string, so the returned
// reference outlives the call.
const QString& BtEditModel::abkList(int g) const
{
    static const QString none;
    return g >= 1 && g <= 3 ? prog().AbkListen[g] : none;
}

// The choice is kept even when out of range, but then all three options stay 0; an index from 0 to
// 2 sets exactly that one to 1.
void BtEditModel::InExOpt_Click(int index)
{
    mRecord.InExWahl = index;
    mView.InExOpt = {0, 0, 0};
    if (index >= 0 && index < 3)
        mView.InExOpt[index] = 1;
}

// Row -1 marks a grid with no current row; BTKopfZeile without arguments recomposes the caption
// from the current counter and place without changing them.
void BtEditModel::ClearBT()
{
    for (int g = 1; g <= 3; ++g) {
        mView.VarBox[g].rows.clear();
        mView.VarBox[g].row = -1;
    }
    mView.BTBe.clear();
    mView.BEName.clear();
    BTKopfZeile();
    mCtl.cmd[6].enabled = false; // nothing to print
}

void BtEditModel::showNoRecord()
{
    ClearBT();
    // No record stands behind the empty view: the commands that act on the
    // record shown must not reach the one shown before.
    mSession.clear();
    // With the session cleared its count is 0, so the scroll bar is hidden; the empty address then
    // makes the caption show the new-record text.
    ReloadBtBlock();
    BTKopfZeile(0, QString(), 0);
    mCtl.enableCmd(QStringLiteral("0,7,8,9"), false);
    mCtl.cmd[4].visible = false;
}

// Builds the key for open(): a fixed-width designation plus its kind letter T, S or A; an empty
// result means nothing is to be opened.
QString BtEditModel::keyToOpen(int MListBE, const std::array<QString, 3>& typed)
{
    const QString &sT = typed[0], &sS = typed[1], &sA = typed[2];
    QString key;
    if (MListBE == 1) {
        static const char kinds[] = "TSA";
        // The key kind index is clamped to 0..2, so any value picks one of the three letters.
        key = paddedDesignation(mResults.list().listCell) + QChar(kinds[std::clamp(mResults.list().IdxKeyKind, 0, 2)]);
    } else if (MListBE == 2) {
        // A data list row's first item has the form "S=4711": its first character is the kind
        // letter and the value follows '='; without '=', indexOf gives -1 and the whole item is
        // taken.
        const QString item = mResults.list().datListRow.section(u',', 0, 0);
        if (item.isEmpty())
            return QString();
        const QChar letter = item[0];
        QString value = item.mid(item.indexOf(u'=') + 1);
        if (letter == u'S')
            value = SachNrForm(value);
        key = paddedDesignation(value) + letter;
    } else {
        // Each typed field that is filled replaces the key built before, so an A designation wins
        // over an item number, and an item number over a T designation.
        if (!sT.isEmpty())
            key = paddedDesignation(sT) + u'T';
        if (!sS.isEmpty()) {
            const QString n = SachNrForm(sS);
            if (itemNumberRejected(n)) {
                MsgBoxRes(QStringLiteral("67"), 0, lang(), {sS});
                // A refused item number leaves only that field filled with what was typed, so the
                // user can correct it.
                mView.BT[0].clear();
                mView.BT[2].clear();
                mView.BT[1] = sS;
                return QString();
            }
            key = paddedDesignation(n) + u'S';
        }
        if (!sA.isEmpty())
            key = paddedDesignation(sA) + u'A';
    }
    return key;
}

void BtEditModel::cmdBack()
{
    ClearBT();
    // A block that cannot be read again (its message said so) leaves nothing
    // shown: the session must not keep its address with the copy's records.
    if (!mSession.back()) {
        showNoRecord();
        return;
    }
    // The scroll bar is set before the caption and the record, and ShowBT runs only when the block
    // read has records.
    ReloadBtBlock();
    BTKopfZeile(mSession.index(), mSession.address(), mSession.kind());
    if (mSession.count() != 0)
        ShowBT(mSession.index());
    mCtl.enableCmd(QStringLiteral("0,3,5,7,8"), false);
    mCtl.enableCmd(QStringLiteral("6,9"), true);
    mCtl.cmd[5].visible = false; // its place belongs to the copy button again
    InExOpt_Click(2);
}

void BtEditModel::BTKopfZeile(std::optional<int> i, std::optional<QString> blockAddress, std::optional<int> kind)
{
    // A counter of 0 clears the text; otherwise it reads count first, e.g. the second of five
    // records gives "5/2".
    if (i)
        mRecord.BtNrText = *i == 0 ? QString() : QString::number(mSession.count()) + u'/' + QString::number(*i);
    // The place changes only when an address or a kind is passed; the one missing is taken from
    // the session.
    if (blockAddress || kind)
        mSession.place(blockAddress.value_or(mSession.address()), kind.value_or(mSession.kind()));
    QString kindText;
    // Only kinds 1 and 2 name a file in the caption; kind 0 (a new record) adds no file text.
    if (mSession.kind() == 1 || mSession.kind() == 2)
        kindText = ResText(mSession.kind() == 1 ? QStringLiteral("206") : QStringLiteral("207"), lang(), true) + u' ' +
                   ResText(QStringLiteral("208"), lang(), true);
    const QString block = mSession.address().isEmpty() ? mRecord.NeuBtText : mSession.address();
    const QString six(6, u' ');
    mCtl.window.caption =
        mRecord.KopfText + six + kindText + six + QStringLiteral("  Block:  ") + block + six + mRecord.BtNrText;
}

void BtEditModel::ReloadBtBlock()
{
    // An empty block has no records to step through, so the scroll bar is hidden and disabled.
    if (mSession.count() < 1) {
        mView.BtIScroll.enabled = false;
        mView.BtIScroll.visible = false;
        return;
    }
    mView.BtIScroll.minimum = 1;
    mView.BtIScroll.maximum = mSession.count();
    // The index is clamped into the block, e.g. index 0 in a block of three shows the first
    // record.
    mView.BtIScroll.value = std::clamp(mSession.index(), 1, mSession.count());
    // A single record needs no stepping, so the bar is shown but disabled.
    mView.BtIScroll.enabled = mSession.count() > 1;
    mView.BtIScroll.visible = true;
}

void BtEditModel::ShowBT(int i)
{
    Program& p = prog();
    QString record = mSession.record(i);
    // BtdTrenn works on the copy; the problem check below reads the stored text again.
    BtdTrenn(record);
    BTKopfZeile(i);
    for (int g = 1; g <= 3; ++g) {
        mView.VarBox[g].rows.clear();
        mView.VarBox[g].row = -1;
        mView.BT[g - 1].clear();
    }
    mView.BTBe.clear();
    // Grids show the pi character; recordOfGrids turns it back into the mark for storing.
    record.replace(PiMark, PiChar);
    int section = 1;
    QString description;
    while (!record.isEmpty()) {
        const QStringView two = QStringView(record).left(2);
        // The markers "Q,", "Z," and "B," switch the section: items before Q go to grid 1, after Q
        // to grid 2, after Z to grid 3, and everything after B into the description.
        if (two == u"Q," || two == u"Z," || two == u"B,") {
            section = two[0] == u'Q' ? 2 : two[0] == u'Z' ? 3 : 4;
            record.remove(0, 2);
            continue;
        }
        const qsizetype comma = record.indexOf(u',');
        QString item = comma >= 0 ? record.left(comma) : record;
        record.remove(0, comma >= 0 ? comma + 1 : record.size());
        if (section == 4) {
            description += item;
            continue;
        }
        // Grid 3 rows other than the class code get a leading space; recordOfGrids trims every
        // row, so the space never reaches the stored record.
        if (section == 3 && !item.startsWith(QLatin1String("Bac=")))
            item = u' ' + item.trimmed();
        mView.VarBox[section].rows << item;
        // Each row added becomes the current one, so after the loop the last row of each grid is
        // current.
        mView.VarBox[section].row = int(mView.VarBox[section].rows.size()) - 1;
    }
    if (!description.isEmpty())
        mView.BTBe = OemToAnsiIfOem(description);
    mView.BEName = OemToAnsi(links<BtEditLinks>().componentName(p.LangNr));
    // A stored record that the merge would refuse (an older installation, a
    // block edited by hand) is opened to be corrected: the user learns what is
    // wrong, and the row that holds it becomes the current one.
    if (const QString problem = recordDataProblem(mSession.record(i)); !problem.isEmpty())
        showRecordProblem(problem);
    mCtl.enableCmd(QStringLiteral("2,3,7,8,13,14"), false);
    mCtl.enableCmd(QStringLiteral("4,9"), true);
    // Printing needs a component to print: an empty record view prints nothing.
    mCtl.cmd[6].enabled = !mView.VarBox[1].rows.isEmpty() || !mView.VarBox[2].rows.isEmpty();
    // Kind 1 opens the record for editing, kind 2 locks the grids 2, 3 and the description (or the
    // whole frame when AktMSuch is empty) and shows command 4; other kinds leave the frame
    // enabled.
    switch (mSession.kind()) {
    case 1:
        mCtl.cmd[4].visible = false;
        mCtl.enableCmd(QStringLiteral("7,8"), true);
        if (!mRecord.AktMSuch.isEmpty()) {
            mView.VarBox[2].enabled = mView.VarBox[3].enabled = mView.BTBeEnabled = true;
        } else {
            mCtl.window.frameEnabled[FrameBT] = true;
        }
        break;
    case 2:
        mCtl.cmd[4].visible = true;
        mCtl.cmd[5].visible = false;
        mCtl.enableCmd(QStringLiteral("0,7"), false);
        if (!mRecord.AktMSuch.isEmpty()) {
            mView.VarBox[2].enabled = mView.VarBox[3].enabled = mView.BTBeEnabled = false;
        } else {
            mCtl.window.frameEnabled[FrameBT] = false;
        }
        break;
    default:
        mCtl.cmd[4].visible = false;
        mCtl.window.frameEnabled[FrameBT] = true;
        break;
    }
    mCtl.refresh();
}

void BtEditModel::showRecordProblem(const QString& problem)
{
    // The key the problem names ("K1: ..."), with the pi mark as the grids show it.
    const QString key = problem.left(problem.indexOf(QStringLiteral(": "))).replace(PiMark, PiChar);
    int grid = 0, row = -1;
    // Grid 2 is searched before grid 3, and only the first row that starts with the key followed
    // by '=' is taken.
    for (int g = 2; g <= 3 && row < 0; ++g) {
        const QStringList& rows = mView.VarBox[g].rows;
        for (qsizetype k = 0; k < rows.size() && row < 0; ++k)
            if (rows[k].trimmed().startsWith(key + u'=')) {
                grid = g;
                row = int(k);
            }
    }
    // A key that is missing is wanted beside the class code.
    for (qsizetype k = 0; row < 0 && k < mView.VarBox[2].rows.size(); ++k)
        if (mView.VarBox[2].rows[k].startsWith(QLatin1String("Bac="))) {
            grid = 2;
            row = int(k);
        }
    QString where;
    if (row >= 0) {
        mView.VarBox[grid].row = row;
        mView.focusGrid = grid;
        // The label is copied because remove() changes it in place; the '&' is dropped and the row
        // number is shown from 1.
        QString title = mView.Label1[grid + 2];
        where = txt("  (%1, Zeile %2: %3)", "  (%1, row %2: %3)")
                    .arg(title.remove(u'&'), QString::number(row + 1), mView.VarBox[grid].rows[row].trimmed());
    }
    ui().messageBox(QStringLiteral("Wert"),
                    txt("Dieser Datensatz ist zu berichtigen, bevor eine Prognose mit ihm rechnet: %1%2",
                        "This record must be corrected before a prediction computes with it: %1%2")
                        .arg(problem, where),
                    Mb::OKOnly | Mb::Exclamation);
}

QString BtEditModel::composeRecord() const
{
    // The empty list in front lets the grids keep their numbers 1 to 3 as indexes.
    return recordOfGrids({QStringList(), mView.VarBox[1].rows, mView.VarBox[2].rows, mView.VarBox[3].rows}, mView.BTBe);
}

// E.g. designations {"T=A1","S=5"}, grid 2 {"Bac=12"}, an empty grid 3 and description "x" give
// "T=A1,S=5,Q,Bac=12,B,x"; an empty grid adds no marker and line breaks are dropped from the
// description.
QString BtEditModel::recordOfGrids(const std::array<QStringList, 4>& grids, const QString& description)
{
    QString t = grids[1].isEmpty() ? QString() : [&] {
        QStringList r;
        for (const QString& row : grids[1])
            r << row.trimmed();
        return r.join(u',');
    }();
    static const char* const markers[] = {"", "", ",Q,", ",Z,"};
    for (int g = 2; g <= 3; ++g) {
        if (grids[size_t(g)].isEmpty())
            continue;
        QStringList r;
        for (const QString& row : grids[size_t(g)])
            r << row.trimmed();
        t += QString::fromLatin1(markers[g]) + r.join(u',');
    }
    QString d = description;
    d.remove(u'\r');
    d.remove(u'\n');
    if (!d.isEmpty())
        t += QStringLiteral(",B,") + d;
    t.replace(PiChar, PiMark);
    return t;
}

frmEdit::SaveCheck BtEditModel::itemCheck(int g, int row) const
{
    // The editor calls this with each typed item; it checks a copy of the grids with the item in
    // place, so the view stays unchanged until the editor takes the item.
    return [this, g, row](const QString& typed) {
        QString item = typed;
        // The text "{pi}" typed by the user stands for the pi character.
        item.replace(QLatin1String("{pi}"), QString(PiChar));
        std::array<QStringList, 4> grids{QStringList(), mView.VarBox[1].rows, mView.VarBox[2].rows,
                                         mView.VarBox[3].rows};
        QStringList& rows = grids[size_t(g)];
        // A row outside the grid (addParameterItem passes -1) is checked as a new row at the end.
        if (row >= 0 && row < rows.size())
            rows[row] = item;
        else
            rows << item;
        // The record as the save would check it; a fault of another key is
        // left to the save, which names it.
        const QString problem = recordDataProblem(recordOfGrids(grids, mView.BTBe));
        const QString key = item.section(u'=', 0, 0).trimmed();
        return problem.startsWith(key + QStringLiteral(": ")) ? problem : QString();
    };
}

void BtEditModel::cmdSaveDelete(const QString& key)
{
    const bool del = key == QLatin1String("bt.del");
    // Refused until the store succeeds, so each early return reports a refused save.
    mRecord.SaveResult = StoreResult::Refused;
    // The record as stored, which a delete takes out of the list too.
    const QString stored = mSession.address().isEmpty() ? QString() : mSession.record(mSession.index());
    const QString storedAt = mSession.address();
    // An empty designation grid or an empty grid 2 turns a save into a delete: the grids are
    // cleared below, so the composed text is empty and store() deletes.
    if (mView.VarBox[1].rows.isEmpty() || mView.VarBox[2].rows.isEmpty() || del) {
        // Without a stored record there is nothing to delete: a save shows message 436, a delete
        // just returns.
        if (mSession.address().isEmpty()) {
            if (!del)
                MsgBoxRes(QStringLiteral("436"), 0, lang());
            return;
        }
        // The question names the component by its stored designations, so that
        // the user sees which one goes, then its place in the file.
        QString identity = mSession.record(mSession.index()).section(QStringLiteral(",Q,"), 0, 0).trimmed();
        if (identity.isEmpty())
            identity = mView.VarBox[1].rows.join(u',');
        identity.replace(u',', QStringLiteral(", "));
        const QString place = mSession.address() + QStringLiteral("   ") + mRecord.BtNrText;
        const QString what = QStringLiteral("  ") + unicodeTextToOem(identity) +
                             (identity.isEmpty() ? place : QStringLiteral("   (") + place.trimmed() + u')') +
                             QStringLiteral("  ");
        // No is the default button, and any answer but Yes leaves everything as it was.
        if (MsgBoxRes(QStringLiteral("435"), Mb::YesNo | Mb::DefaultButton2, lang(), {what}) != Mb::Yes)
            return;
        ClearBT();
    }
    const QString text = composeRecord();
    QString group;
    if (!text.isEmpty()) {
        QStringList q;
        for (const QString& row : mView.VarBox[2].rows)
            q << row.trimmed();
        // The group is the first two characters of the class code in grid 2, e.g. "Bac=1234" gives
        // "12"; a delete passes an empty group, which store() does not check.
        group = GetParam(q.join(u','), QStringLiteral("Bac")).left(2);
    }
    mRecord.SaveResult = mSession.store(text, group);
    if (mRecord.SaveResult != StoreResult::Stored)
        return;
    // The save command stays off until the next edit, which addParameterItem turns on again.
    mCtl.cmd[0].enabled = false;
    if (text.isEmpty())
        mResults.forgetRecord(mCtl, stored, storedAt);
    if (mSession.count() < 1) {
        // The block's last record is gone, and the block with it.
        ReloadBtBlock();
        BTKopfZeile(0, QString(), 0);
        ClearBT();
        if (text.isEmpty())
            mResults.markRecord(mCtl, QString(), QString());
        mCtl.refresh();
        return;
    }
    ReloadBtBlock();
    BTKopfZeile(mSession.index(), mSession.address(), mSession.kind());
    ShowBT(mSession.index());
    // After a delete the view shows the record that took the deleted one's
    // place: the list marks that one, not the record that is gone.
    if (text.isEmpty())
        mResults.markRecord(mCtl, mSession.record(mSession.index()), mSession.address());
}

StoreResult BtEditModel::writeForAdd()
{
    const QString text = composeRecord();
    // As a save, but through storeAddedDesignation; its result is passed back unchanged, so the
    // caller sees a refusal as such.
    const StoreResult r = mSession.storeAddedDesignation(text);
    if (r == StoreResult::Stored) {
        mCtl.cmd[0].enabled = false;
        ReloadBtBlock();
        BTKopfZeile(mSession.index(), mSession.address(), mSession.kind());
        ShowBT(mSession.index());
    }
    return r;
}

void BtEditModel::NeuBTSetup()
{
    // While the description is asked for, only the description field is active: the frames, the
    // commands 2, 3, 13 and 14 and the grids rest until the end of this method.
    for (Frame f : {Frame1, Frame2, FrameCmd, FrameGr, FrameList, FrameSuDat})
        mCtl.window.frameVisible[f] = false;
    for (int i : {2, 3, 13, 14})
        mCtl.cmd[i].visible = false;
    for (int g = 1; g <= 3; ++g) {
        mView.labelEnabled[g + 2] = false;
        mView.VarBox[g].enabled = false;
    }
    mView.BENameEnabled = false;
    mView.BTBeHighlighted = true;
    mView.BTBeEnabled = true;
    mView.descriptionPrompt = true;
    mView.descriptionPromptText = ResText(QStringLiteral("294"), lang(), true);
    mRecord.BTBeWait = true;
    mCtl.window.focus = QStringLiteral("BTBe");
    mCtl.showWindow();
    Question q;
    q.key = QStringLiteral("frmBtEdit");
    q.text = mView.descriptionPromptText;
    const Answer a = ui().askComponentText(q, *this);
    // The answer's text is taken only when it was neither applied nor cancelled.
    if (!a.applied && !a.cancelled)
        mView.BTBe = a.text;
    mRecord.BTBeWait = false;
    // The whole text: a description is never cut.
    QString d = mView.BTBe;
    prog().WorkStr[Slot::B] = d;
    mView.BTBeHighlighted = false;
    mView.BTBe.clear();
    // The work slot keeps the text as typed; only the record drops the trailing line breaks.
    while (d.endsWith(u'\r') || d.endsWith(u'\n'))
        d.chop(1);
    if (!d.isEmpty()) {
        // Record 0 holds the record not stored yet; its text so far gets the description appended,
        // and ShowBT(0) shows it with no counter.
        mSession.startNew(mSession.record(0) + QStringLiteral(",B,") + d);
        ShowBT(0);
    }
    mView.descriptionPrompt = false;
    for (int i : {2, 3, 13, 14})
        mCtl.cmd[i].visible = true;
    for (Frame f : {Frame1, Frame2, FrameCmd, FrameGr, FrameList, FrameSuDat})
        mCtl.window.frameVisible[f] = true;
    mView.BENameEnabled = true;
    for (int g = 1; g <= 3; ++g) {
        mView.labelEnabled[g + 2] = true;
        mView.VarBox[g].enabled = true;
    }
    mCtl.refresh();
}

void BtEditModel::BTNamenChange()
{
    // Everything but the designation grid rests while the designations change.
    mRestingWhileRenaming.rest(mCtl.window.frameVisible[FrameCmd]);
    mRestingWhileRenaming.rest(mView.BtIScroll.visible);
    // The parts set to rest here are woken again once all rows are edited.
    for (int i : {1, 0, 7, 5, 4, 14})
        mRestingWhileRenaming.rest(mCtl.cmd[i].visible);
    for (int i : {11, 10, 12})
        mRestingWhileRenaming.rest(mCtl.cmd[i].enabled);
    mRestingWhileRenaming.rest(mCtl.window.frameEnabled[FrameSuDat]);
    Grid& g = mView.VarBox[1];
    g.highlighted = true;
    mCtl.refresh();
    MsgBoxRes(QStringLiteral("164"), 0, lang());
    int r = 0;
    // Each row is edited in turn; r advances only when a row is kept, so a removed row's successor
    // moves into r and is asked next.
    while (r < g.rows.size()) {
        g.row = r;
        mCtl.refresh();
        QString ret;
        frmEdit::EditVar(QStringLiteral("="), g.rows[r], ret, abkList(1), nullptr, true);
        ret = ret.trimmed();
        if (!ret.isEmpty()) {
            // A value with a comma asks for the same row again.
            if (refusedForComma(ret))
                continue;
            g.rows[r] = ret;
            ++r;
        } else if (g.rows.size() == 1) {
            g.rows.clear();
            g.row = -1;
            break;
        } else {
            g.rows.removeAt(r);
        }
    }
    // After removals the current row is moved onto the last one left, or -1 when none is.
    if (g.row >= g.rows.size())
        g.row = int(g.rows.size()) - 1;
    g.highlighted = false;
    mRestingWhileRenaming.wake();
    mCtl.refresh();
}

void BtEditModel::addParameterItem(int g)
{
    // The grid that has the focus takes the item; without one the grid passed in does.
    const int h = mView.focusGrid >= 1 && mView.focusGrid <= 3 ? mView.focusGrid : g;
    QString item;
    if (mRecord.ParamKey == QLatin1String("Gec")) {
        const QString r = frmBEProgEin::RunWahlGecsonst(0, nullptr);
        // These three answers of the chooser give no item.
        if (r != QLatin1String("ABBRUCH") && r != QLatin1String("BACK") && r != QLatin1String("HELP"))
            item = QStringLiteral("Gec=") + r;
    } else {
        // The item is checked as a new row at the end of grid h, so the editor tells a fault of
        // its key as it is typed.
        frmEdit::EditVar(QStringLiteral("="), mRecord.ParamKey, item, abkList(h), nullptr, false, std::nullopt,
                         std::nullopt, itemCheck(h, -1));
    }
    if (item.isEmpty() || refusedForComma(item))
        return;
    item.replace(QLatin1String("{pi}"), QString(PiChar));
    mView.VarBox[h].rows << item;
    mView.VarBox[h].row = int(mView.VarBox[h].rows.size()) - 1;
    mCtl.cmd[0].enabled = true;
    mCtl.refresh();
}

void BtEditModel::cmdPrint()
{
    // When printing cannot start, nothing is hidden or printed.
    if (!PrInit())
        return;
    mCtl.hideWindow();
    PrKopf(mCtl.window.caption, QString());
    if (!mView.BEName.trimmed().isEmpty()) {
        PrLf();
        // The current font's name is kept so the grids print in it again after the name line.
        const QString font = printState().font.name;
        PrFont(8.5, true, false, QStringLiteral("Arial"));
        PrText(mView.BEName);
        PrFont(10, false, false, font);
        PrLf(2);
    }
    auto plain = [](QString s) { return s.remove(u'&'); };
    for (int g = 1; g <= 3; ++g) {
        if (mView.VarBox[g].rows.isEmpty())
            continue;
        PrLf();
        PrText(plain(mView.Label1[g + 2]), QStringLiteral(":"));
        PrLf(1.5);
        for (QString row : mView.VarBox[g].rows) {
            // The rows are printed with the pi mark, as the record is stored.
            row.replace(PiChar, PiMark);
            PrText(row, QStringLiteral("  "));
            PrLf();
        }
        PrLf(2);
    }
    // The description's heading is printed even when there is no description.
    PrText(plain(mView.Label1[6]), QStringLiteral(":"));
    PrLf(1.5);
    // The whole description is printed, however long it is.
    for (const QString& line : descriptionPrintLines(mView.BTBe, printState().PrSpalten)) {
        PrText(line);
        PrLf();
    }
    PrNeueSeite(true, false);
    QString title;
    (void)PrAusgabe(title); // a failed printout was told; an empty one prints nothing
    mCtl.showWindow();
}

QStringList BtEditModel::descriptionPrintLines(const QString& description, int columns)
{
    // The two spaces added here, and again after each remainder below, are part of the text being
    // wrapped; line breaks become spaces.
    QString d = description.trimmed() + QStringLiteral("  ");
    d.replace(PiChar, PiMark);
    d.remove(u'\r');
    d.replace(u'\n', u' ');
    // At least four columns are used, so a width of 0 still wraps.
    columns = std::max(columns, 4);
    QStringList lines;
    // A text no longer than the width gives one line; otherwise TextUmbruch leaves one line in d
    // and the remainder in rest, and a blank remainder ends the list.
    while (d.size() > columns) {
        QString rest;
        TextUmbruch(d, columns, QStringLiteral(" -.)"), rest);
        lines << d;
        if (rest.trimmed().isEmpty())
            return lines;
        d = rest + QStringLiteral("  ");
    }
    lines << d;
    return lines;
}
