/*
 * Turns the grids back into record text, checks it and writes it, and also makes new and copied
 * components and adds a designation to a stored one. recordOfGrids reverses the parse in ShowBT.
 * cmdSaveDelete checks the class group and recordDataProblem before it calls AddBt or MoveBt, and
 * then places the view on the resulting position. CheckSaveBT is the gate that other commands pass
 * before they replace the record shown. cmdNew gathers the designations and the Q data, and
 * NeuBTSetup asks for the description. RunAddBez checks that the new designation is still free in
 * both files, opens the reference and writes an extra designation row.
 */
#include "component_editor/btedit.h"
#include "frame/workslots.h"
#include "component_file/btstore.h"
#include "component_file/recordcheck.h"
#include "dialogue/beprogein.h"
#include "frame/codepage.h"
#include "frame/database.h"
#include "frame/editvar.h"
#include "frame/entrycheck.h"
#include "frame/errors.h"
#include "frame/errptnr.h"
#include "frame/interaction.h"
#include "frame/links.h"
#include "frame/itemnumber.h"
#include "frame/markers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "printing/printjob.h"

#include <algorithm>


namespace {

// The keys of the three designation fields in a record.
const char* const kBtKey[3] = {"Typ", "Yk", "An"};

} // namespace

// ---------------------------------------------------------------- saving

QString BtEditModel::composeRecord() const
{
    return recordOfGrids({QStringList(), mView.VarBox[1].rows, mView.VarBox[2].rows, mView.VarBox[3].rows}, mView.BTBe);
}

// Builds the record text: the trimmed grid 1 rows joined by commas, then ",Q," plus grid 2 and
// ",Z," plus grid 3 (an empty grid is skipped), then ",B," plus the description with CR and LF
// removed. ["Typ=X"], ["Bac=12"], [" Foo=1"] with "text" gives "Typ=X,Q,Bac=12,Z,Foo=1,B,text".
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
    // The pi character goes back to PiMark, the reverse of the replacement in ShowBT.
    t.replace(PiChar, PiMark);
    return t;
}

frmEdit::SaveCheck BtEditModel::itemCheck(int g, int row) const
{
    // The check runs on copies of the grids, with the typed value put in place of the row, or
    // added when the row is out of range. It reports a problem only when the problem names this
    // item's key: for "K1=abc", "K1: ..." is returned, but "K2: ..." gives empty.
    return [this, g, row](const QString& typed) {
        QString item = typed;
        item.replace(QLatin1String("{pi}"), QString(PiChar));
        std::array<QStringList, 4> grids{QStringList(), mView.VarBox[1].rows, mView.VarBox[2].rows,
                                         mView.VarBox[3].rows};
        QStringList& rows = grids[size_t(g)];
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
    // Stays "no" unless the write below returns "ok"; cmdCopyInt and CheckSaveBT read it.
    mRecord.SaveResult = QStringLiteral("no");
    // Deleting, or saving a component that lacks designations or Q data, both remove the stored
    // record after a Yes to question 435. Clearing the view makes composeRecord return empty text,
    // and that empty text is written in place of the record.
    if (mView.VarBox[1].rows.isEmpty() || mView.VarBox[2].rows.isEmpty() || del) {
        // With no block address nothing is stored to remove. A save is told so with message 436; a
        // delete just returns.
        if (mRecord.AktBlAdr.isEmpty()) {
            if (!del)
                MsgBoxRes(QStringLiteral("436"), 0, lang());
            return;
        }
        // The question names the component by its stored designations, so that
        // the user sees which one goes, then its place in the file.
        QString identity = mRecord.BlockRecords.value(mRecord.RecIdx).section(QStringLiteral(",Q,"), 0, 0).trimmed();
        if (identity.isEmpty())
            identity = mView.VarBox[1].rows.join(u',');
        identity.replace(u',', QStringLiteral(", "));
        const QString place = mRecord.AktBlAdr + QStringLiteral("   ") + mRecord.BtNrText;
        const QString what = QStringLiteral("  ") + unicodeTextToOem(identity) +
                             (identity.isEmpty() ? place : QStringLiteral("   (") + place.trimmed() + u')') +
                             QStringLiteral("  ");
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
        // The group is the first two characters of the Bac value; a record without one is refused
        // with message 437.
        group = GetParam(q.join(u','), QStringLiteral("Bac")).left(2);
        if (group.isEmpty()) {
            MsgBoxRes(QStringLiteral("437"), 0, lang());
            return;
        }
        // The record is stored only with data that a merge takes and a run
        // computes with.
        if (const QString problem = recordDataProblem(text); !problem.isEmpty()) {
            showRefusal(problem);
            return;
        }
    }
    // A new group moves the record: into its new group and out of the old block
    // in one change, so that a refused write leaves it where it was.
    bool moving = false;
    // A move applies only to a stored record: the index must point into the block and the block
    // address must be known. Old Bac "12..." against new "13..." gives a move; "12a" against "12b"
    // stays in place.
    if (!text.isEmpty() && mRecord.RecIdx > 0 && mRecord.RecIdx < mRecord.BlockRecords.size() &&
        !mRecord.AktBlAdr.isEmpty()) {
        const QString oldGroup = GetParam(mRecord.BlockRecords[mRecord.RecIdx], QStringLiteral("Bac")).left(2);
        moving = oldGroup != group;
    }
    RecordState& r = mRecord;
    r.SaveResult = moving ? MoveBt(r.AktBlAdr, r.RecIdx, r.AktBiBe, text, r.BlockRecords, r.RecCount, false)
                          : AddBt(r.AktBlAdr, r.RecIdx, r.AktBiBe, text, r.BlockRecords, r.RecCount, false);
    if (mRecord.SaveResult != QLatin1String("ok"))
        return;
    mCmd[0].enabled = false;
    if (mRecord.RecCount < 1) {
        // The block's last record is gone, and the block with it.
        mRecord.RecIdx = 0;
        mRecord.RecCount = 0;
        mRecord.BlockRecords = QStringList{QString()};
        ReloadBtBlock();
        BTKopfZeile(0, QString(), 0);
        ClearBT();
        refresh();
        return;
    }
    // After a write the index may lie past a shortened block, so it is clamped back into
    // 1..RecCount.
    mRecord.RecIdx = std::clamp(mRecord.RecIdx, 1, mRecord.RecCount);
    ReloadBtBlock();
    BTKopfZeile(mRecord.RecIdx, mRecord.AktBlAdr, mRecord.AktBiBe);
    ShowBT(mRecord.RecIdx);
}

void BtEditModel::cmdCopy()
{
    if (!CheckSaveBT(434))
        return;
    // Detaches the view from the stored record (no index, block or kind), so the next save writes
    // a new record. The user then edits the designations.
    mRecord.RecIdx = 0;
    mRecord.AktBlAdr.clear();
    mRecord.AktBiBe = 0;
    BTKopfZeile(mRecord.RecIdx, mRecord.AktBlAdr, mRecord.AktBiBe);
    BTNamenChange();
    mCmd[7].enabled = false;
    EnableCmd(QStringLiteral("0,6,8,9"), true);
    mWindow.focus = QStringLiteral("Cmd0");
}

void BtEditModel::cmdCopyInt()
{
    // Remembers the position for cmdBack, then saves the shown record as a new one into file kind
    // 1. On failure the position is put back.
    mRecord.BackBlAdr = mRecord.AktBlAdr;
    mRecord.BackRecIdx = mRecord.RecIdx;
    mRecord.BackBiBe = mRecord.AktBiBe;
    mRecord.SaveResult = QStringLiteral("no");
    mRecord.AktBlAdr.clear();
    mRecord.AktBiBe = 1;
    MenuBT(QStringLiteral("bt.save"));
    if (mRecord.SaveResult == QLatin1String("ok")) {
        EnableCmd(QStringLiteral("0,5,7,8,9"), true);
        EnableCmd(QStringLiteral("3,4"), false);
        mView.BTBlockEnabled = true;
        InExOpt_Click(1);
        // The way back takes the place of the copy button.
        mCmd[4].visible = false;
        mCmd[5].visible = true;
    } else {
        mRecord.AktBlAdr = mRecord.BackBlAdr;
        mRecord.AktBiBe = mRecord.BackBiBe;
    }
}

void BtEditModel::cmdNew()
{
    // Unless the lookup reports "nv", nothing is made: an existing component opens instead, and
    // any other result stops here.
    if (mRecord.InExWahl == 2)
        InExOpt_Click(0);
    if (OpenBT(1, 0, false, false) != QLatin1String("nv"))
        return;
    Program& p = prog();
    ClearBT();
    BTKopfZeile(0, QString(), 0);
    p.WorkStr[Slot::Ident].clear();
    // Builds ",Typ=..,Yk=..,An=.." from the filled fields; spaces are removed from the item number
    // only. Fields "ABC", "", "X Y" give ",Typ=ABC,An=X Y".
    for (int i = 0; i < 3; ++i) {
        if (mView.BT[i].trimmed().isEmpty())
            continue;
        mView.BT[i] = mView.BT[i].toUpper();
        QString value = mView.BT[i];
        if (i == 1) {
            if (itemNumberRejected(SachNrForm(mView.BT[1]))) {
                MsgBoxRes(QStringLiteral("67"), 0, p.LangNr, {mView.BT[1]});
                return;
            }
            value.remove(u' ');
        }
        p.WorkStr[Slot::Ident] += u',' + QString::fromLatin1(kBtKey[i]) + u'=' + value;
    }
    hideWindow();
    const QString r = frmBEProgEin::RunEingabe();
    // mid(1) drops the leading comma; the new record goes into slot 0 with the Q data that was
    // entered.
    mRecord.BlockRecords = QStringList{p.WorkStr[Slot::Ident].mid(1) + QStringLiteral(",Q,") + p.WorkStr[Slot::Q]};
    mRecord.RecIdx = 0;
    mRecord.RecCount = 0;
    // After a cancelled entry the window comes back with the record in slot 0 but not shown.
    if (r == QLatin1String("ABBRUCH")) {
        showWindow();
        return;
    }
    ShowBT(0);
    NeuBTSetup();
    EnableCmd(QStringLiteral("0,6"), true);
    mWindow.focus = QStringLiteral("Cmd0");
    if (mRecord.closeAfterEntry) {
        // The window was closed while the description was asked: the new
        // component is offered for saving before the editor ends.
        mRecord.closeAfterEntry = false;
        refresh();
        if (CheckSaveBT(433))
            mWindow.Tag = QStringLiteral("1");
    }
}

// ---------------------------------------------------------------- new and copied components

void BtEditModel::NeuBTSetup()
{
    // While the description is asked, everything except the description field is hidden or locked;
    // the same lists are restored below.
    for (Frame f : {Frame1, Frame2, FrameCmd, FrameGr, FrameList, FrameSuDat})
        mWindow.frameVisible[f] = false;
    for (int i : {2, 3, 13, 14})
        mCmd[i].visible = false;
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
    mWindow.focus = QStringLiteral("BTBe");
    showWindow();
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
    // The work slot keeps the full text, while the record gets it without trailing line breaks.
    // This needs slot 0 to exist, which cmdNew provides.
    while (d.endsWith(u'\r') || d.endsWith(u'\n'))
        d.chop(1);
    if (!d.isEmpty()) {
        mRecord.BlockRecords[0] += QStringLiteral(",B,") + d;
        ShowBT(0);
    }
    mView.descriptionPrompt = false;
    for (int i : {2, 3, 13, 14})
        mCmd[i].visible = true;
    for (Frame f : {Frame1, Frame2, FrameCmd, FrameGr, FrameList, FrameSuDat})
        mWindow.frameVisible[f] = true;
    mView.BENameEnabled = true;
    for (int g = 1; g <= 3; ++g) {
        mView.labelEnabled[g + 2] = true;
        mView.VarBox[g].enabled = true;
    }
    refresh();
}

void BtEditModel::BTNamenChange()
{
    // Everything but the designation grid rests while the designations change.
    mRestingWhileRenaming.rest(mWindow.frameVisible[FrameCmd]);
    mRestingWhileRenaming.rest(mView.BtIScroll.visible);
    for (int i : {1, 0, 7, 5, 4, 14})
        mRestingWhileRenaming.rest(mCmd[i].visible);
    for (int i : {11, 10, 12})
        mRestingWhileRenaming.rest(mCmd[i].enabled);
    mRestingWhileRenaming.rest(mWindow.frameEnabled[FrameSuDat]);
    Grid& g = mView.VarBox[1];
    g.highlighted = true;
    refresh();
    MsgBoxRes(QStringLiteral("164"), 0, lang());
    int r = 0;
    // Each row is edited in turn. A non-empty answer is stored and the loop moves on, unless it
    // contains a comma, in which case the same row is asked again. An empty answer removes the
    // row, and for the only row it clears the grid. Rows [a,b] with two empty answers: b moves to
    // index 0, then the grid is cleared.
    while (r < g.rows.size()) {
        g.row = r;
        refresh();
        QString ret;
        frmEdit::EditVar(QStringLiteral("="), g.rows[r], ret, abkList(1), nullptr, true);
        ret = ret.trimmed();
        if (!ret.isEmpty()) {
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
    // Keeps the current row inside the grid after rows were removed.
    if (g.row >= g.rows.size())
        g.row = int(g.rows.size()) - 1;
    g.highlighted = false;
    mRestingWhileRenaming.wake();
    refresh();
}

// Returns true when the caller may replace the record shown. A disabled Cmd0 means nothing is
// unsaved, and empty grids 1 and 2 mean nothing worth saving. Yes saves, No discards, and Cancel
// returns false.
bool BtEditModel::CheckSaveBT(int MeldNr)
{
    // A failure is shown in the error dialog; the record shown stays then.
    return ErrPtnr::guarded(QStringLiteral("frmBtEdit"), QStringLiteral("CheckSaveBT"), false, [&] {
        if (!mCmd[0].enabled)
            return true;
        if (mView.VarBox[1].rows.isEmpty() && mView.VarBox[2].rows.isEmpty()) {
            mCmd[0].enabled = false;
            return true;
        }
        const int a = MsgBoxRes(QString::number(MeldNr), Mb::YesNoCancel, lang());
        if (a == Mb::Yes) {
            // Only a save that was made lets the caller replace the record shown.
            mRecord.SaveResult = QStringLiteral("no");
            MenuBT(QStringLiteral("bt.save"));
            return mRecord.SaveResult == QLatin1String("ok");
        }
        return a == Mb::No;
    });
}

// ---------------------------------------------------------------- adding a designation

QString BtEditModel::writeForAdd()
{
    const QString text = composeRecord();
    // The final true sets AddBt's last argument, unlike a plain save. The view is refreshed only
    // after "ok"; other results are passed on to the caller.
    const QString r =
        AddBt(mRecord.AktBlAdr, mRecord.RecIdx, mRecord.AktBiBe, text, mRecord.BlockRecords, mRecord.RecCount, true);
    if (r == QLatin1String("ok")) {
        mCmd[0].enabled = false;
        ReloadBtBlock();
        BTKopfZeile(mRecord.RecIdx, mRecord.AktBlAdr, mRecord.AktBiBe);
        ShowBT(mRecord.RecIdx);
    }
    return r;
}

// The result is "dopin" or "dopex" when the new designation already exists internally or
// externally, and "nv" when the reference is missing, in the wrong file or not of class 1 (with
// M_Ic). Otherwise it is the write result plus "in" or "ex", such as "okin".
QString BtEditModel::RunAddBez(const QString& RefBez, int RefBezNr, const QString& NeuBez, int NeuBezNr, int DatInEx,
                               bool M_Ic)
{
    mView.BT = {};
    mWindow.Tag = QStringLiteral("0");
    if (!mRecord.BtDateiOk)
        return QString();
    // An empty designation would add an empty row to the component.
    if (NeuBez.trimmed().isEmpty() || RefBezNr < 0 || RefBezNr > 2 || NeuBezNr < 1 || NeuBezNr > 2)
        return QString();
    mView.BT[NeuBezNr] = NeuBez;
    QString r = OpenBT(1, 0, true, false);
    if (r == QLatin1String("ok") || r == QLatin1String("dbx"))
        return QStringLiteral("dopin");
    mView.BT = {};
    mView.BT[NeuBezNr] = NeuBez;
    r = OpenBT(2, 0, true, false);
    if (r == QLatin1String("ok") || r == QLatin1String("dbx"))
        return QStringLiteral("dopex");
    int file = DatInEx == 2 ? 2 : 1;
    mRecord.InExWahl = file;
    for (;;) {
        mView.BT = {};
        mView.BT[RefBezNr] = RefBez;
        r = OpenBT(file, 0, true, false);
        if (r == QLatin1String("dbx"))
            return QStringLiteral("nv");
        if (r == QLatin1String("ok"))
            break;
        // DatInEx 0 means either file: a miss in file 1 is tried again in file 2, while any other
        // miss returns the result as it is.
        if (DatInEx == 0 && file == 1) {
            file = 2;
            mRecord.InExWahl = 2;
            continue;
        }
        return r;
    }
    if (M_Ic) {
        const QString record = mRecord.BlockRecords.value(mRecord.RecIdx);
        const qsizetype q = record.indexOf(QLatin1String(",Q,"));
        if (q < 0)
            return QStringLiteral("nv");
        QString section = record.mid(q + 3);
        const qsizetype z = section.indexOf(QLatin1String(",Z,"));
        if (z >= 0)
            section.truncate(z);
        // Only the Q part, up to ",Z,", is searched, so a Bac in the further data cannot satisfy
        // the test.
        if (!GetParam(section, QStringLiteral("Bac")).startsWith(u'1'))
            return QStringLiteral("nv");
    }
    const bool external = mRecord.AktBiBe == 2;
    // An external record is first copied into file kind 1, with the Back fields remembered as in
    // cmdCopyInt. The designation is then added to that copy, and "dop" from the copy gives
    // "dopxxx".
    if (external) {
        mRecord.BackBlAdr = mRecord.AktBlAdr;
        mRecord.BackRecIdx = mRecord.RecIdx;
        mRecord.BackBiBe = mRecord.AktBiBe;
        mRecord.AktBlAdr.clear();
        mRecord.AktBiBe = 1;
        if (writeForAdd() == QLatin1String("dop"))
            return QStringLiteral("dopxxx");
    }
    mView.VarBox[1].rows << (NeuBezNr == 1 ? QStringLiteral("Yk=") : QStringLiteral("An=")) + NeuBez;
    r = writeForAdd();
    return r + (external ? QStringLiteral("ex") : QStringLiteral("in"));
}
