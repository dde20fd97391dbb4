/*
 * Opens, shows and pages through the records of a component block. keyToOpen builds a lookup key
 * from the list row chosen or from the typed designations. OpenBT first offers the shown record
 * for saving, then clears the view, reads the record with HolBtInh and copies the block from the
 * component file session into mRecord. ShowBT splits one stored record into the three grids and
 * the description, then sets the commands by the record's kind. ReloadBtBlock and BTKopfZeile keep
 * the scroll bar and the caption in step with RecIdx and RecCount; most entry points ask
 * CheckSaveBT before they replace what is shown.
 */
#include "component_editor/btedit.h"
#include "frame/workslots.h"
#include "component_file/btrecord.h"
#include "component_file/btstore.h"
#include "component_file/btsuch.h"
#include "component_file/componentfilesession.h"
#include "component_file/recordcheck.h"
#include "dialogue/beprogein.h"
#include "frame/codepage.h"
#include "frame/database.h"
#include "frame/errors.h"
#include "frame/errptnr.h"
#include "frame/interaction.h"
#include "frame/links.h"
#include "frame/itemnumber.h"
#include "frame/markers.h"
#include "frame/program.h"
#include "frame/restext.h"

#include <algorithm>


// ---------------------------------------------------------------- opening

QString BtEditModel::BtBlockNr(const QString& Badr)
{
    // Keeps characters 0, 2–3 and 5–6 of the address's last seven: "xxABCDEFG" gives "A" + "CD" +
    // "FG" = "ACDFG". right(7) returns a shorter address whole, so the size test catches it.
    const QString c = Badr.right(7);
    if (c.size() < 7)
        return QString();
    return c.mid(0, 1) + c.mid(2, 2) + c.mid(5, 2);
}

// Calling BTKopfZeile with no arguments rebuilds the caption from the state that is already held.
void BtEditModel::ClearBT()
{
    for (int g = 1; g <= 3; ++g) {
        mView.VarBox[g].rows.clear();
        mView.VarBox[g].row = -1;
    }
    mView.BTBe.clear();
    mView.BEName.clear();
    BTKopfZeile();
    mCmd[6].enabled = false; // nothing to print
}

void BtEditModel::showNoRecord()
{
    ClearBT();
    // No record stands behind the empty view: the commands that act on the
    // record shown must not reach the one shown before.
    mRecord.RecIdx = 0;
    mRecord.RecCount = 0;
    // Index 0 of BlockRecords holds the unsaved record; stored records sit at 1..RecCount, so one
    // empty entry must always exist here.
    mRecord.BlockRecords = QStringList{QString()};
    ReloadBtBlock();
    BTKopfZeile(0, QString(), 0);
    EnableCmd(QStringLiteral("0,7,8,9"), false);
    mCmd[4].visible = false;
}

// Returns the key as designation plus kind letter, or empty when there is nothing to open. An
// empty result from a rejected item number also resets the typed fields to that number alone.
QString BtEditModel::keyToOpen(int MListBE, const std::array<QString, 3>& typed)
{
    const QString &sT = typed[0], &sS = typed[1], &sA = typed[2];
    QString key;
    if (MListBE == 1) {
        static const char kinds[] = "TSA";
        // IdxKeyKind 0, 1 and 2 map to T, S and A; the clamp keeps any other value from reading
        // outside the letters.
        key = paddedDesignation(mList.listCell) + QChar(kinds[std::clamp(mList.IdxKeyKind, 0, 2)]);
    } else if (MListBE == 2) {
        const QString item = mList.datListRow.section(u',', 0, 0);
        if (item.isEmpty())
            return QString();
        const QChar letter = item[0];
        // The row's first field is read as letter=value, as in "S=123". With no '=', indexOf gives
        // -1, so mid(0) takes the whole field.
        QString value = item.mid(item.indexOf(u'=') + 1);
        if (letter == u'S')
            value = SachNrForm(value);
        key = paddedDesignation(value) + letter;
    } else {
        // The three typed fields are tried in the order T, S, A, and each one overwrites the key.
        // When several are filled, the last one wins: T and A typed gives an A key.
        if (!sT.isEmpty())
            key = paddedDesignation(sT) + u'T';
        if (!sS.isEmpty()) {
            const QString n = SachNrForm(sS);
            if (itemNumberRejected(n)) {
                MsgBoxRes(QStringLiteral("67"), 0, lang(), {sS});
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

QString BtEditModel::OpenBT(int BiBe, int MListBE, bool M_AddBez, bool M_FindMeldung)
{
    ErrPtnr::CallStack(QStringLiteral(
        "[frmBtEdit] Function OpenBT$(BiBe%, MListBE%, M_AddBez As Boolean, M_FindMeldung As Boolean)"));
    ErrPtnr::CallStackParam(QStringLiteral("BiBe%"), BiBe);
    ErrPtnr::CallStackParam(QStringLiteral("MListBE%"), MListBE);
    ErrPtnr::CallStackParam(QStringLiteral("M_AddBez"), M_AddBez);
    ErrPtnr::CallStackParam(QStringLiteral("M_FindMeldung"), M_FindMeldung);
    // Results are "ok" (shown), "dbx" (HolBtInh gave -2), "nv" (not found) or empty (no key, or
    // the save question was refused).
    return ErrPtnr::guarded(QStringLiteral("frmBtEdit"), QStringLiteral("OpenBT"), QString(), [&]() -> QString {
        Program& p = prog();
        ComponentFileSession& session = componentFileSession();
        const std::array<QString, 3> typed = {mView.BT[0].toUpper(), mView.BT[1].toUpper(), mView.BT[2].toUpper()};
        // 1. The key of the record to open: the list row chosen, or the designation typed
        const QString key = keyToOpen(MListBE, typed);
        if (key.isEmpty())
            return QString();
        // 2. The record shown is offered for saving, then the one asked is read
        if (!CheckSaveBT(433) && !M_AddBez)
            return QString();
        // The upper-cased fields are written back only once the open really proceeds, so a refused
        // save leaves the typed text untouched.
        mView.BT = typed;
        p.WorkStr[Slot::Ident].clear();
        showNoRecord();
        QString file, text, record;
        int index = 0;
        const int r = HolBtInh(BiBe, key, file, text, record, &index);
        if (r == -2) {
            if (!M_AddBez)
                MsgBoxRes(QStringLiteral("170"), 0, p.LangNr, {key, AnsiToOem(file)});
            return QStringLiteral("dbx");
        }
        // 3. The record found is shown; one not found may be made new
        if (r > 0 && !record.isEmpty() && index > 0) {
            mRecord.BlockRecords = session.BtSatz;
            if (mRecord.BlockRecords.isEmpty())
                mRecord.BlockRecords << QString();
            // Slot 0 is cleared so that no unsaved text from before survives the copy.
            mRecord.BlockRecords[0].clear();
            mRecord.RecCount = session.BtSatzAnz;
            mRecord.RecIdx = index;
            p.WorkStr[Slot::SyPar] += QStringLiteral(",Badr=") + file;
            ReloadBtBlock();
            // Passing 0 clears the number text for the moment; ShowBT sets it to "count/index".
            BTKopfZeile(0, BtBlockNr(file), r);
            ShowBT(mRecord.RecIdx);
            mCmd[6].enabled = true;
            return QStringLiteral("ok");
        }
        // For the external file (BiBe 2) the user is only told. Otherwise they are asked whether
        // to make a new component, and Yes runs the new command.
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
    // An empty block field opens by designation and reports a miss. Otherwise the whole block is
    // read and its first record shown.
    if (mView.BTBlock.trimmed().isEmpty()) {
        OpenBT(mRecord.InExWahl, 0, false, true);
        return;
    }
    if (!CheckSaveBT(433))
        return;
    const int k = LiesBtBlock(mView.BTBlock, mRecord.InExWahl);
    if (k < 1)
        return;
    ComponentFileSession& session = componentFileSession();
    mRecord.BlockRecords = session.BtSatz;
    if (mRecord.BlockRecords.isEmpty())
        mRecord.BlockRecords << QString();
    mRecord.BlockRecords[0].clear();
    mRecord.RecCount = session.BtSatzAnz;
    mRecord.RecIdx = 1;
    ReloadBtBlock();
    // The caption shows the last five characters of the block field as the block, with k as the
    // kind.
    BTKopfZeile(0, mView.BTBlock.right(5), k);
    mView.BTBlock.clear();
    if (mRecord.RecCount != 0)
        ShowBT(mRecord.RecIdx);
    EnableCmd(QStringLiteral("6,9"), true);
}

// Returns to the position remembered in the Back fields by cmdCopyInt or RunAddBez.
void BtEditModel::cmdBack()
{
    ClearBT();
    mRecord.AktBlAdr = mRecord.BackBlAdr;
    mRecord.AktBiBe = mRecord.BackBiBe;
    if (LiesBtBlock(mRecord.AktBlAdr, mRecord.AktBiBe) < 1)
        return;
    ComponentFileSession& session = componentFileSession();
    mRecord.BlockRecords = session.BtSatz;
    mRecord.BlockRecords[0].clear();
    mRecord.RecCount = session.BtSatzAnz;
    mRecord.RecIdx = mRecord.BackRecIdx;
    // The index moves one past the remembered one while a later record exists. BackRecIdx 3 with 5
    // records gives 4; BackRecIdx 5 stays 5. The clamp then keeps the index within
    // 1..max(RecCount,1).
    if (mRecord.RecIdx < mRecord.RecCount)
        ++mRecord.RecIdx;
    mRecord.RecIdx = std::clamp(mRecord.RecIdx, 1, std::max(mRecord.RecCount, 1));
    ReloadBtBlock();
    BTKopfZeile(mRecord.RecIdx, mRecord.AktBlAdr, mRecord.AktBiBe);
    if (mRecord.RecCount != 0)
        ShowBT(mRecord.RecIdx);
    EnableCmd(QStringLiteral("0,3,5,7,8"), false);
    EnableCmd(QStringLiteral("6,9"), true);
    mCmd[5].visible = false; // its place belongs to the copy button again
    InExOpt_Click(2);
}

// ---------------------------------------------------------------- record display

void BtEditModel::BTKopfZeile(std::optional<int> i, std::optional<QString> blockAddress, std::optional<int> kind)
{
    // Only the parts that are passed change. An index of 0 clears the number text; otherwise it
    // reads "count/index", for example "12/3".
    if (i)
        mRecord.BtNrText = *i == 0 ? QString() : QString::number(mRecord.RecCount) + u'/' + QString::number(*i);
    if (blockAddress)
        mRecord.AktBlAdr = *blockAddress;
    if (kind)
        mRecord.AktBiBe = *kind;
    QString kindText;
    if (mRecord.AktBiBe == 1 || mRecord.AktBiBe == 2)
        kindText = ResText(mRecord.AktBiBe == 1 ? QStringLiteral("206") : QStringLiteral("207"), lang(), true) + u' ' +
                   ResText(QStringLiteral("208"), lang(), true);
    // A component with no block address yet shows NeuBtText in place of a block.
    const QString block = mRecord.AktBlAdr.isEmpty() ? mRecord.NeuBtText : mRecord.AktBlAdr;
    const QString six(6, u' ');
    mWindow.caption =
        mRecord.KopfText + six + kindText + six + QStringLiteral("  Block:  ") + block + six + mRecord.BtNrText;
}

void BtEditModel::ReloadBtBlock()
{
    // With no stored record the scroll bar is hidden. Otherwise it spans 1..RecCount and can be
    // used only when there is more than one record.
    if (mRecord.RecCount < 1) {
        mView.BtIScroll.enabled = false;
        mView.BtIScroll.visible = false;
        return;
    }
    mView.BtIScroll.minimum = 1;
    mView.BtIScroll.maximum = mRecord.RecCount;
    mView.BtIScroll.value = std::clamp(mRecord.RecIdx, 1, mRecord.RecCount);
    mView.BtIScroll.enabled = mRecord.RecCount > 1;
    mView.BtIScroll.visible = true;
}

void BtEditModel::ShowBT(int i)
{
    Program& p = prog();
    // value() gives an empty record for an index outside the list, so the grids simply end up
    // empty.
    QString record = mRecord.BlockRecords.value(i);
    BtdTrenn(record);
    BTKopfZeile(i);
    for (int g = 1; g <= 3; ++g) {
        mView.VarBox[g].rows.clear();
        mView.VarBox[g].row = -1;
        mView.BT[g - 1].clear();
    }
    mView.BTBe.clear();
    record.replace(PiMark, PiChar);
    int section = 1;
    QString description;
    // Splits the record on commas. A field of exactly "Q", "Z" or "B" switches the section: fields
    // before the first marker are designations, Q fields go to grid 2, Z fields to grid 3, and B
    // fields to the description. "Typ=X,Q,Bac=12,Z,Foo=1,B,text" gives Typ=X | Bac=12 | " Foo=1" |
    // "text".
    while (!record.isEmpty()) {
        const QStringView two = QStringView(record).left(2);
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
        // Rows of grid 3 other than the class code get one leading space.
        if (section == 3 && !item.startsWith(QLatin1String("Bac=")))
            item = u' ' + item.trimmed();
        mView.VarBox[section].rows << item;
        // The current row ends up as the last row added.
        mView.VarBox[section].row = int(mView.VarBox[section].rows.size()) - 1;
    }
    if (!description.isEmpty())
        mView.BTBe = OemToAnsiIfOem(description);
    mView.BEName = OemToAnsi(links<BtEditLinks>().componentName(p.LangNr));
    // A stored record that the merge would refuse (an older installation, a
    // block edited by hand) is opened to be corrected: the user learns what is
    // wrong, and the row that holds it becomes the current one.
    if (const RecordDataFinding found = recordDataFinding(mRecord.BlockRecords.value(i)); !found.problem.isEmpty())
        showRecordProblem(found.problem, found.consequence);
    EnableCmd(QStringLiteral("2,3,7,8,13,14"), false);
    EnableCmd(QStringLiteral("4,9"), true);
    // Printing needs a component to print: an empty record view prints nothing.
    mCmd[6].enabled = !mView.VarBox[1].rows.isEmpty() || !mView.VarBox[2].rows.isEmpty();
    switch (mRecord.AktBiBe) {
    case 1:
        mCmd[4].visible = false;
        EnableCmd(QStringLiteral("7,8"), true);
        if (!mRecord.AktMSuch.isEmpty()) {
            mView.VarBox[2].enabled = mView.VarBox[3].enabled = mView.BTBeEnabled = true;
        } else {
            mWindow.frameEnabled[FrameBT] = true;
        }
        break;
    case 2:
        mCmd[4].visible = true;
        mCmd[5].visible = false;
        EnableCmd(QStringLiteral("0,7"), false);
        if (!mRecord.AktMSuch.isEmpty()) {
            mView.VarBox[2].enabled = mView.VarBox[3].enabled = mView.BTBeEnabled = false;
        } else {
            mWindow.frameEnabled[FrameBT] = false;
        }
        break;
    default:
        mCmd[4].visible = false;
        mWindow.frameEnabled[FrameBT] = true;
        break;
    }
    refresh();
}

void BtEditModel::showRecordProblem(const QString& problem, const QString& consequence)
{
    // The key the problem names ("K1: ..."), with the pi mark as the grids show it.
    const QString key = problem.left(problem.indexOf(QStringLiteral(": "))).replace(PiMark, PiChar);
    int grid = 0, row = -1;
    // The search runs through grid 2, then grid 3, and the first row whose trimmed text starts
    // with "key=" wins.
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
        // The grid's label, with its '&' removed, names the grid in the message; the row number is
        // 1-based.
        QString title = mView.Label1[grid + 2];
        where = txt("  (%1, Zeile %2: %3)", "  (%1, row %2: %3)")
                    .arg(title.remove(u'&'), QString::number(row + 1), mView.VarBox[grid].rows[row].trimmed());
    }
    // What a prediction does with it as it stands, as a sentence of its own.
    QString sentence = consequence;
    if (!sentence.isEmpty())
        sentence = sentence.front().toUpper() + sentence.mid(1) + u'.';
    ui().messageBox(QStringLiteral("Wert"),
                    txt("Dieser Datensatz ist zu berichtigen: %1%2\n%3", "This record must be corrected: %1%2\n%3")
                        .arg(problem, where, sentence),
                    Mb::OKOnly | Mb::Exclamation);
}

void BtEditModel::BtIScroll_Change(int value)
{
    // The wanted position is clamped to the scroll range. When CheckSaveBT refuses, the view is
    // refreshed and the record shown stays.
    const int wanted = std::clamp(value, mView.BtIScroll.minimum, mView.BtIScroll.maximum);
    mView.BtIScroll.value = wanted;
    if (!CheckSaveBT(433)) {
        refresh();
        return;
    }
    if (mRecord.RecCount < 1)
        return;
    // A second clamp to 1..RecCount keeps the index on a stored record.
    mView.BtIScroll.value = std::clamp(wanted, 1, mRecord.RecCount);
    mRecord.RecIdx = mView.BtIScroll.value;
    ShowBT(mRecord.RecIdx);
}
