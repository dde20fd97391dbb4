// The component editor's model: made, loaded and started for a Q-list line;
// the dispatcher MenuBT and the commands that open, copy, make and check a
// record, the added designations, and the editor's run (Show0). The record
// view (btrecordview.cpp) does what they show and store.
#include "component_editor/btedit.h"
#include "component_file/btrecord.h"
#include "dialogue/beprogein.h"
#include "frame/codepage.h"
#include "frame/errptnr.h"
#include "frame/interaction.h"
#include "frame/itemnumber.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/workslots.h"

#include <algorithm>

namespace {

// The position of each entry is the command's index in mCtl.cmd, which enableCmd lists, cmd[n] and
// CheckSaveBT (cmd[0], the save) rely on, so the order must not change. The number before '#' is
// the caption's resource in table 1661 and the text after it is the command key: index 4 is
// "bt.copyint", 5 "bt.back", 15 "oplistbe".
const char* const kCmdDesign[BtEditModel::CmdCount] = {
    "6 #bt.save",   "7 #can",  "4 #open", "5 #bt.new", "11 #bt.copyint", "8 #bt.back",     "9 #bt.print",
    "10 #bt.copy",  "12 #bt.del", "13 #bt.prog", "24 #exit", "25 #filt", "27 #gr", "35 #search in",
    "36 #search ex", "39 #oplistbe"};
// Captions of Label1[0..7] in that order; each goes through localiseCaption with table 1661 in
// Form_Load.
const char* const kLabelDesign[8] = {"17", "18", "19", "14", "15", "16", "20", "Block&Index"};
// The keys of the three designation fields in a record.
const char* const kBtKey[3] = {"Typ", "Yk", "An"};

} // namespace

BtEditModel::BtEditModel()
{
    // Every frame starts enabled and visible except the list frame, which only the search brings
    // up.
    mCtl.window.frameEnabled.fill(true);
    mCtl.window.frameVisible.fill(true);
    mCtl.window.frameVisible[FrameList] = false;
    mView.labelEnabled.fill(true);
    // Until Form_Load localises them, each command's key is the text after '#' and serves as its
    // caption too: "10 #bt.copy" gives key and caption "bt.copy".
    for (int i = 0; i < CmdCount; ++i) {
        const QString d = QString::fromLatin1(kCmdDesign[i]);
        mCtl.cmd[i].key = d.mid(d.indexOf(u'#') + 1).trimmed();
        mCtl.cmd[i].caption = mCtl.cmd[i].key;
    }
}

// Form_Load must run before the model is used (loadForShow and addMarkedRows call it first): it
// localises, opens the component file and leaves most commands off until a record or a search
// turns them on.
void BtEditModel::Form_Load()
{
    const int l = lang();
    for (int i = 0; i < CmdCount; ++i) {
        const LocalisedCaption c = localiseCaption(QString::fromLatin1(kCmdDesign[i]), 1661);
        mCtl.cmd[i].caption = c.text;
        // A localised design may carry a tag that replaces the command's key, so MenuBT dispatches
        // on the tag then.
        if (c.tag)
            mCtl.cmd[i].key = *c.tag;
        mCtl.cmd[i].toolTip = c.toolTip.value_or(QString());
    }
    for (int i = 0; i < 8; ++i)
        mView.Label1[i] = localiseCaption(QString::fromLatin1(kLabelDesign[i]), 1661).text;
    mCtl.window.frameCaption[Frame1] = localiseCaption(QStringLiteral("21"), 1661).text;
    mCtl.window.frameCaption[Frame2] = localiseCaption(QStringLiteral("22"), 1661).text;
    mCtl.window.frameCaption[FrameGr] = localiseCaption(QStringLiteral("26"), 1661).text;
    mCtl.window.frameCaption[FrameSuDat] = localiseCaption(QStringLiteral("28"), 1661).text;
    // The head resource is split at " - ": "Editor - new" gives KopfText "Editor " (with its
    // blank, dash + 1) and NeuBtText "new"; without " - " the whole text is the head and NeuBtText
    // is empty.
    const QString head = ResStr(1661, 0, l);
    const qsizetype dash = head.indexOf(QLatin1String(" - "));
    mRecord.KopfText = dash >= 0 ? head.left(dash + 1) : head;
    mRecord.NeuBtText = dash >= 0 ? head.mid(dash + 3) : QString();
    mCtl.window.caption = mRecord.KopfText;
    for (int i = 0; i < 3; ++i)
        mResults.searchArea().txAusgToolTip[i] = ResStr(1810, i, l);
    mView.designationToolTip = ResStr(1818, 0, l);
    mView.blockToolTip = ResStr(1813, 0, l);

    BTKopfZeile(0, QString(), 0);
    // A file that cannot be opened was told; the editor opens empty, and
    // fileOk() keeps its commands from the file.
    (void)mSession.openFile();
    ClearBT();
    // Off are save, open, new, copy, delete, prognosis and both searches (indices 0, 2, 3, 7, 8,
    // 9, 13, 14).
    mCtl.enableCmd(QStringLiteral("0,2,3,7,8,9,13,14"), false);
    // The list and its commands come with the search; until then they stay off.
    mCtl.enableCmd(QStringLiteral("10,11,15"), false);
    // Both the internal copy and its way back stay hidden until cmdCopyInt shows the way back.
    mCtl.cmd[4].visible = false;
    mCtl.cmd[5].visible = false;
    mRecord.InExWahl = 0;
    mView.InExOpt = {1, 0, 0};
    mSession.clear();
    mCtl.window.width = RecordViewWidth;
    ReloadBtBlock();
}

void BtEditModel::MenuBT(const QString& cmdStr)
{
    // MenuBT is the single entry for every command key; an unknown key does nothing, and
    // mCtl.refresh runs after each call, also when the guarded body failed and returned its
    // fallback false.
    ErrPtnr::CallStack(QStringLiteral("[frmBtEdit] Sub MenuBT(cmdStr$)"));
    ErrPtnr::CallStackParam(QStringLiteral("cmdStr$"), cmdStr);
    ErrPtnr::guarded(QStringLiteral("frmBtEdit"), QStringLiteral("MenuBT"), false, [&] {
        if (cmdStr == QLatin1String("bt.print"))
            cmdPrint();
        else if (cmdStr == QLatin1String("bt.back"))
            cmdBack();
        else if (cmdStr == QLatin1String("bt.copyint"))
            cmdCopyInt();
        else if (cmdStr == QLatin1String("bt.copy"))
            cmdCopy();
        else if (cmdStr == QLatin1String("bt.save") || cmdStr == QLatin1String("bt.del"))
            cmdSaveDelete(cmdStr);
        else if (cmdStr == QLatin1String("bt.new"))
            cmdNew();
        else if (cmdStr == QLatin1String("exit")) {
            mResults.closeList(mCtl, mView.BT);
        } else if (cmdStr == QLatin1String("can")) {
            if (CheckSaveBT(433))
                mCtl.window.Tag = QStringLiteral("1");
        } else if (cmdStr == QLatin1String("oplistbe") || cmdStr == QLatin1String("opdatlistbe")) {
            // "oplistbe" opens the chosen list row by its list position (MListBE 1), "opdatlistbe"
            // by mode 2; the list-open command goes off either way, also when the file could not
            // be opened.
            if (mSession.openFile())
                OpenBT(mResults.list().ListBiBe, cmdStr == QLatin1String("oplistbe") ? 1 : 2, false, true);
            mCtl.cmd[15].enabled = false;
        } else if (cmdStr == QLatin1String("open"))
            cmdOpen();
        else if (cmdStr == QLatin1String("filt")) {
            mResults.applyFilter(mCtl);
        } else if (cmdStr == QLatin1String("search in") || cmdStr == QLatin1String("search ex")) {
            // The typed designations are kept across showNoRecord and put back, so the search
            // starts from what was typed rather than from an emptied view.
            const std::array<QString, 3> kept = mView.BT;
            // A refused or cancelled save ends the command without searching, while the record
            // shown stays.
            if (!CheckSaveBT(433))
                return true;
            showNoRecord();
            mView.BT = kept;
            mResults.SearchStart(mCtl, cmdStr, mView.BT);
        } else if (cmdStr == QLatin1String("gr"))
            cmdGroup();
        else if (cmdStr == QLatin1String("bt.prog"))
            cmdProg();
        return true;
    });
    mCtl.refresh();
}

void BtEditModel::cmdProg()
{
    // The prognosis takes the rows of VarBox[1]: none does nothing, one is passed directly as
    // TransBez, and several go to the selection box of frmBEProgEin with TransBez "Select".
    const QStringList& rows = mView.VarBox[1].rows;
    if (rows.isEmpty())
        return;
    if (!CheckSaveBT(433))
        return;
    if (rows.size() == 1) {
        mRecord.TransBez = rows[0];
    } else {
        mCtl.cmd[4].visible = false;
        mCtl.cmd[5].visible = false;
        frmBEProgEin::State& s = frmBEProgEin::state();
        s.Selbox.clear();
        for (const QString& r : rows)
            s.Selbox << r;
        mRecord.TransBez = QStringLiteral("Select");
    }
    // The editor window is hidden for the prognosis and shown again after it returns.
    mCtl.hideWindow();
    frmBEProgEin::RunPrognoseBE(mRecord.TransBez);
    mCtl.showWindow();
}

void BtEditModel::cmdGroup()
{
    mResults.searchArea().txAusg[2] = groupFieldText(
        frmBEProgEin::RunWahlBacsonst(QStringLiteral("btx\\bac"), QStringLiteral("belist"), 3, nullptr, 1));
}

QString BtEditModel::groupFieldText(QString r)
{
    // "ABBRUCH" (cancelled) and "0" leave the group field empty; a group whose second character is
    // '0' keeps only its first: "50" gives "5", "53" stays "53", and a single character stays as
    // it is.
    if (r == QLatin1String("ABBRUCH") || r == QLatin1String("0"))
        r.clear();
    else if (r.size() >= 2 && r[1] == u'0')
        r = r.left(1);
    return r;
}

bool BtEditModel::loadForShow(const QString& qslLine)
{
    // Tag "0" keeps the editor running; "1" ends it, as here when the component file did not open.
    mCtl.window.Tag = QStringLiteral("0");
    Form_Load();
    if (!mSession.fileOk()) {
        mCtl.window.Tag = QStringLiteral("1");
        return false;
    }
    mRecord.TransBez.clear();
    mRecord.AktMSuch.clear();
    mView.QslLine = qslLine;
    mCtl.window.shown = true;
    return true;
}

void BtEditModel::startWith(const QString& Adr, const QString& MSuch)
{
    // Adr holds a designation of DesignationLength characters, then one digit for its kind (0 Typ,
    // 1 Yk, 2 An) and, as its last character, the file choice; both digits are clamped to 0..2,
    // and a non-digit reads as 0. With no search text the record is opened at once, else the
    // search text is kept for the dialog.
    if (!Adr.isEmpty()) {
        const int kind = std::clamp(Adr.mid(DesignationLength, 1).toInt(), 0, 2);
        mView.BT[kind] = Adr.left(DesignationLength).trimmed();
        mRecord.InExWahl = std::clamp(Adr.right(1).toInt(), 0, 2);
        if (MSuch.isEmpty())
            MenuBT(QStringLiteral("open"));
        else
            mRecord.AktMSuch = MSuch;
    } else {
        mRecord.AktMSuch = MSuch;
    }
    mCtl.refresh();
}

QString BtEditModel::OpenBT(int BiBe, int MListBE, bool M_AddBez, bool M_FindMeldung)
{
    // Result words: "" when no key was given or the save was refused, "dbx" when the file could
    // not be searched, "ok" when found and shown, "nv" when not found; RunAddBez tells its
    // outcomes apart by them.
    ErrPtnr::CallStack(QStringLiteral(
        "[frmBtEdit] Function OpenBT$(BiBe%, MListBE%, M_AddBez As Boolean, M_FindMeldung As Boolean)"));
    ErrPtnr::CallStackParam(QStringLiteral("BiBe%"), BiBe);
    ErrPtnr::CallStackParam(QStringLiteral("MListBE%"), MListBE);
    ErrPtnr::CallStackParam(QStringLiteral("M_AddBez"), M_AddBez);
    ErrPtnr::CallStackParam(QStringLiteral("M_FindMeldung"), M_FindMeldung);
    return ErrPtnr::guarded(QStringLiteral("frmBtEdit"), QStringLiteral("OpenBT"), QString(), [&]() -> QString {
        Program& p = prog();
        const std::array<QString, 3> typed = {mView.BT[0].toUpper(), mView.BT[1].toUpper(), mView.BT[2].toUpper()};
        // 1. The key of the record to open: the list row chosen, or the designation typed
        const QString key = keyToOpen(MListBE, typed);
        if (key.isEmpty())
            return QString();
        // 2. The record shown is offered for saving, then the one asked is read
        if (!CheckSaveBT(433) && !M_AddBez)
            return QString();
        mView.BT = typed;
        p.WorkStr[Slot::Ident].clear();
        showNoRecord();
        const BtRecordSession::Found found = mSession.open(BiBe, key);
        // A result of -2 is a file failure: reported unless adding, and returned as "dbx", which
        // RunAddBez counts as the designation being present in that file.
        if (found.result == -2) {
            if (!M_AddBez)
                MsgBoxRes(QStringLiteral("170"), 0, p.LangNr, {key, AnsiToOem(found.file)});
            return QStringLiteral("dbx");
        }
        // 3. The record found is shown; one not found may be made new
        if (found.found) {
            ReloadBtBlock();
            BTKopfZeile(0);
            ShowBT(mSession.index());
            mCtl.cmd[6].enabled = true;
            return QStringLiteral("ok");
        }
        // Only with M_FindMeldung is a missing record reported: for file 2 as message 53,
        // otherwise with the question 194, whose Yes starts a new component.
        if (M_FindMeldung) {
            if (BiBe == 2)
                MsgBoxRes(QStringLiteral("53"), 0, p.LangNr, {key, QString()});
            else if (MsgBoxRes(QStringLiteral("194"), Mb::YesNo, p.LangNr, {key, QString()}) == Mb::Yes)
                MenuBT(QStringLiteral("bt.new"));
        }
        return QStringLiteral("nv");
    });
}

void BtEditModel::cmdOpen()
{
    // With no block text the record is opened by the typed designation; otherwise the block is
    // opened, and a count below 1 leaves everything unchanged.
    if (mView.BTBlock.trimmed().isEmpty()) {
        OpenBT(mRecord.InExWahl, 0, false, true);
        return;
    }
    if (!CheckSaveBT(433))
        return;
    if (mSession.openBlock(mView.BTBlock, mRecord.InExWahl) < 1)
        return;
    ReloadBtBlock();
    BTKopfZeile(0);
    mView.BTBlock.clear();
    if (mSession.count() != 0)
        ShowBT(mSession.index());
    // Printing and the prognosis become usable once a block is loaded.
    mCtl.enableCmd(QStringLiteral("6,9"), true);
}

void BtEditModel::cmdCopy()
{
    // Message 434 asks about saving before the copy replaces the record shown.
    if (!CheckSaveBT(434))
        return;
    // The copy is a new component: no place until it is saved.
    mSession.show(0);
    // The copy gets an empty place of kind 0, so the save that follows stores it as a new
    // component.
    mSession.place(QString(), 0);
    BTKopfZeile(0);
    BTNamenChange();
    mCtl.cmd[7].enabled = false;
    // Nothing of the copy is stored yet: its delete would remove nothing, so it
    // stays off until the copy has been saved.
    mCtl.enableCmd(QStringLiteral("0,6,9"), true);
    mCtl.cmd[8].enabled = false;
    mCtl.window.focus = QStringLiteral("Cmd0");
}

void BtEditModel::cmdCopyInt()
{
    // The current place is kept before the copy is given place kind 1, so a save that is not
    // stored can put it back through placeFromBack.
    mSession.keepForBack();
    // SaveResult is reset first, so only a save made by this call counts as stored.
    mRecord.SaveResult = StoreResult::Refused;
    mSession.place(QString(), 1);
    MenuBT(QStringLiteral("bt.save"));
    if (mRecord.SaveResult == StoreResult::Stored) {
        // After a stored copy: save, back, copy, delete and prognosis on; new and the internal
        // copy off.
        mCtl.enableCmd(QStringLiteral("0,5,7,8,9"), true);
        mCtl.enableCmd(QStringLiteral("3,4"), false);
        mView.BTBlockEnabled = true;
        InExOpt_Click(1);
        // The way back takes the place of the copy button.
        mCtl.cmd[4].visible = false;
        mCtl.cmd[5].visible = true;
    } else {
        mSession.placeFromBack();
    }
}

void BtEditModel::cmdNew()
{
    // A new component is made from file choice 0, never while file 2 is chosen.
    if (mRecord.InExWahl == 2)
        InExOpt_Click(0);
    // OpenBT with file 1 must answer "nv": a designation already present, a file failure or a
    // refused save makes nothing new.
    if (OpenBT(1, 0, false, false) != QLatin1String("nv"))
        return;
    Program& p = prog();
    ClearBT();
    BTKopfZeile(0, QString(), 0);
    p.WorkStr[Slot::Ident].clear();
    // Each typed designation becomes ",Key=value" in the Ident slot: BT {"ABC", "", "X1"} gives
    // ",Typ=ABC,An=X1". Only the Yk value is checked as an item number and has its blanks removed.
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
    mCtl.hideWindow();
    const QString r = frmBEProgEin::RunEingabe();
    // The leading comma is dropped: the example starts the record "Typ=ABC,An=X1,Q," followed by
    // the Q slot. The record is started also when the entry was cancelled; the window is then only
    // shown again.
    mSession.startNew(p.WorkStr[Slot::Ident].mid(1) + QStringLiteral(",Q,") + p.WorkStr[Slot::Q]);
    if (r == QLatin1String("ABBRUCH")) {
        mCtl.showWindow();
        return;
    }
    ShowBT(0);
    NeuBTSetup();
    mCtl.enableCmd(QStringLiteral("0,6"), true);
    mCtl.window.focus = QStringLiteral("Cmd0");
    if (mRecord.closeAfterEntry) {
        // The window was closed while the description was asked: the new
        // component is offered for saving before the editor ends.
        mRecord.closeAfterEntry = false;
        mCtl.refresh();
        if (CheckSaveBT(433))
            mCtl.window.Tag = QStringLiteral("1");
    }
}

bool BtEditModel::CheckSaveBT(int MeldNr)
{
    // A failure is shown in the error dialog; the record shown stays then.
    return ErrPtnr::guarded(QStringLiteral("frmBtEdit"), QStringLiteral("CheckSaveBT"), false, [&] {
        // Nothing to save while the save command is off, or when both value lists are empty (the
        // save then goes off).
        if (!mCtl.cmd[0].enabled)
            return true;
        if (mView.VarBox[1].rows.isEmpty() && mView.VarBox[2].rows.isEmpty()) {
            mCtl.cmd[0].enabled = false;
            return true;
        }
        // Yes saves and gives true only when the record was stored; No gives true without saving;
        // Cancel gives false, so the caller keeps the record shown.
        const int a = MsgBoxRes(QString::number(MeldNr), Mb::YesNoCancel, lang());
        if (a == Mb::Yes) {
            // Only a save that was made lets the caller replace the record shown.
            mRecord.SaveResult = StoreResult::Refused;
            MenuBT(QStringLiteral("bt.save"));
            return mRecord.SaveResult == StoreResult::Stored;
        }
        return a == Mb::No;
    });
}

QString BtEditModel::RunAddBez(const QString& RefBez, int RefBezNr, const QString& NeuBez, int NeuBezNr, int DatInEx,
                               bool M_Ic)
{
    // Outcome words: "dopin"/"dopex" when the new designation already exists in file 1 or 2, "nv"
    // or "" when the reference is missing or not usable, "dopxxx" on a duplicate while copying,
    // else the store word followed by "in" or "ex" for the file the reference came from.
    mView.BT = {};
    mCtl.window.Tag = QStringLiteral("0");
    if (!mSession.fileOk())
        return QString();
    // An empty designation would add an empty row to the component.
    if (NeuBez.trimmed().isEmpty() || RefBezNr < 0 || RefBezNr > 2 || NeuBezNr < 1 || NeuBezNr > 2)
        return QString();
    // The new designation is first looked up in file 1 and then in file 2, each time alone in its
    // slot; a hit or a file failure there refuses the addition.
    mView.BT[NeuBezNr] = NeuBez;
    QString r = OpenBT(1, 0, true, false);
    if (r == QLatin1String("ok") || r == QLatin1String("dbx"))
        return QStringLiteral("dopin");
    mView.BT = {};
    mView.BT[NeuBezNr] = NeuBez;
    r = OpenBT(2, 0, true, false);
    if (r == QLatin1String("ok") || r == QLatin1String("dbx"))
        return QStringLiteral("dopex");
    // DatInEx 2 searches only file 2; 1 only file 1; 0 tries file 1 and then file 2.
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
        if (DatInEx == 0 && file == 1) {
            file = 2;
            mRecord.InExWahl = 2;
            continue;
        }
        return r;
    }
    // For an IC retry the reference must have a Bac beginning with '1' in its Q section (the text
    // between ",Q," and ",Z,"); otherwise "nv".
    if (M_Ic) {
        const QString record = mSession.record(mSession.index());
        const qsizetype q = record.indexOf(QLatin1String(",Q,"));
        if (q < 0)
            return QStringLiteral("nv");
        QString section = record.mid(q + 3);
        const qsizetype z = section.indexOf(QLatin1String(",Z,"));
        if (z >= 0)
            section.truncate(z);
        if (!GetParam(section, QStringLiteral("Bac")).startsWith(u'1'))
            return QStringLiteral("nv");
    }
    const bool external = mSession.kind() == 2;
    // A reference from file 2 is first given place kind 1 and written on its own; a duplicate
    // there gives "dopxxx" before the designation is added.
    if (external) {
        mSession.keepForBack();
        mSession.place(QString(), 1);
        if (writeForAdd() == StoreResult::Duplicate)
            return QStringLiteral("dopxxx");
    }
    // The new designation is added as a "Yk=" or "An=" row of VarBox[1] and the record is written
    // again.
    mView.VarBox[1].rows << (NeuBezNr == 1 ? QStringLiteral("Yk=") : QStringLiteral("An=")) + NeuBez;
    r = storeResultWord(writeForAdd());
    return r + (external ? QStringLiteral("ex") : QStringLiteral("in"));
}

bool frmBtEdit::Show0(QString& Adr, const QString& MSuch, const QString& QslLine)
{
    ErrPtnr::CallStack(QStringLiteral("[frmBtEdit] Function Show0(Optional Adr, Optional MSuch) As Boolean"));
    ErrPtnr::CallStackParam(QStringLiteral("MSuch"), MSuch);
    ErrPtnr::CallStackParam(QStringLiteral("Adr"), Adr);
    BtEditModel m;
    Question q;
    // Unload tells the interface "unload" when it leaves scope, however the second phase ends.
    struct Unload {
        Question& q;
        BtEditModel& m;
        ~Unload()
        {
            q.key = QStringLiteral("unload");
            ui().componentEditorChanged(q, m);
        }
    };
    const bool ok = ErrPtnr::guarded(QStringLiteral("frmBtEdit"), QStringLiteral("Show0"), false, [&] {
        if (!m.loadForShow(QslLine))
            return false;
        q.key = QStringLiteral("load");
        ui().componentEditorChanged(q, m);
        return true;
    });
    if (!ok)
        return false;
    // Made only after a successful load, so "unload" is sent only for an editor that was announced
    // with "load".
    Unload unload{q, m};
    return ErrPtnr::guarded(QStringLiteral("frmBtEdit"), QStringLiteral("Show0"), false, [&] {
        m.startWith(Adr, MSuch);
        // startWith may already have ended the editor (Tag "1"); the dialog is asked only while
        // Tag is still "0".
        if (m.controls().window.Tag == QLatin1String("0")) {
            q.key = QStringLiteral("frmBtEdit");
            q.text = m.controls().window.caption;
            ui().askComponentEditor(q, m);
        }
        const BtEditModel::RecordState& r = m.record();
        // A designation handed over is written back into Adr in the form startWith reads: "Yk=ABC"
        // gives the padded "ABC" followed by "10", kind 1 with file digit 0.
        if (r.TransOk) {
            static const char* const prefixes[][3] = {{"Typ=", "Typ", "00"}, {"Yk=", "Yk", "10"}, {"An=", "An", "20"}};
            for (const auto& pr : prefixes)
                if (r.TransBez.startsWith(QLatin1String(pr[0])))
                    Adr = BtEditModel::paddedDesignation(GetParam(r.TransBez, QString::fromLatin1(pr[1]))) +
                          QString::fromLatin1(pr[2]);
        }
        return r.PosAdded;
    });
}

bool frmBtEdit::Show0()
{
    // The overload for a caller with no address: it starts empty and drops the address that may be
    // handed back.
    QString adr;
    return Show0(adr, QString());
}
