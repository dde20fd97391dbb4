#include "app/procedures.h"
#include "frame/workslots.h"
#include "bteditfixture.h"
#include "component_file/btmessages.h"
#include "component_file/recordcheck.h"
#include "dialogue/beprogein.h"
#include "frame/editvar.h"
#include "frame/itemnumber.h"
#include "frame/markers.h"
#include "main_window/menutarn.h"

#include <QRegularExpression>

namespace {

Answer yes() { return Answer::button(Mb::Yes); }
Answer no() { return Answer::button(Mb::No); }

// ---------------------------------------------------------------- window and dispatcher

TEST_F(BtEditTest, Show0WithoutArgumentsShowsAnEmptyEditorAndReturnsFalse)
{
    bool asked = false;
    sp.ui().expect(QuestionKind::ComponentEditor, QStringLiteral("frmBtEdit"), [&](const Question& q) {
        auto* m = modelOf<BtEditModel>(q);
        asked = true;
        EXPECT_TRUE(m->view().VarBox[1].rows.isEmpty());
        EXPECT_FALSE(m->controls().cmd[0].enabled);
        EXPECT_FALSE(m->controls().cmd[2].enabled);
        EXPECT_TRUE(m->controls().window.caption.endsWith(QStringLiteral("Block:  neues BE      ")));
        EXPECT_TRUE(m->Form_QueryUnload()); // the close box ends the wait
        EXPECT_EQ(m->controls().window.Tag, QStringLiteral("1"));
        Answer a;
        a.applied = true;
        return a;
    });
    EXPECT_FALSE(frmBtEdit::Show0());
    EXPECT_TRUE(asked);
}

TEST_F(BtEditTest, Show0OpensTheDesignationOrOnlyFillsItInPickMode)
{
    store(QStringLiteral("Typ=ABC,Q,Bac=4111,Tec=1000"));
    const QString adr = QStringLiteral("ABC").leftJustified(18) + QStringLiteral("00");
    for (const QString& mode : {QString(), QStringLiteral("replace")}) {
        sp.ui().expect(QuestionKind::ComponentEditor, QStringLiteral("frmBtEdit"), [&](const Question& q) {
            auto* m = modelOf<BtEditModel>(q);
            if (mode.isEmpty()) {
                EXPECT_EQ(m->view().VarBox[1].rows, QStringList{QStringLiteral("Typ=ABC")});
                EXPECT_EQ(m->session().kind(), 1);
            } else {
                EXPECT_TRUE(m->view().VarBox[1].rows.isEmpty());
                EXPECT_EQ(m->view().BT[0], QStringLiteral("ABC"));
                EXPECT_EQ(m->record().AktMSuch, QStringLiteral("replace"));
            }
            m->cmd_Click(1); // Exit
            return Answer{};
        });
        QString a = adr;
        frmBtEdit::Show0(a, mode);
        EXPECT_EQ(a, adr) << "nothing taken over";
    }
}

TEST_F(BtEditTest, TransferInReplaceModeReturnsTheItemNumberAsAdr)
{
    sp.ui().expect(QuestionKind::ComponentEditor, QStringLiteral("frmBtEdit"), [&](const Question& q) {
        auto* m = modelOf<BtEditModel>(q);
        BtEditModelTestAccess::setGridRows(*m, 1, {QStringLiteral("Typ=T1"), QStringLiteral("Yk=K12345-B1234-C123")});
        m->VarBox_RowChange(1, 1);
        m->up0cmd_Click(QStringLiteral("trans"));
        EXPECT_EQ(m->controls().window.Tag, QStringLiteral("1"));
        return Answer{};
    });
    QString adr = QStringLiteral("X").leftJustified(18) + QStringLiteral("00");
    frmBtEdit::Show0(adr, QStringLiteral("replace"));
    EXPECT_EQ(adr, QStringLiteral("K12345-B1234-C123 10"));
}

class NoView : public MainView {
public:
    void setMenusEnabled(bool) override {}
    void setStatusLine(const QString&) override {}
    void hidePicture() override {}
    void focusMain() override {}
    void showConfiguration() override {}
    void relocalize() override {}
    void endProgram() override {}
    void showAbout(const QString&) override {}
};

TEST_F(BtEditTest, MainMenuKeyOpensTheEditor)
{
    NoView view;
    MenuDispatcher d(view);
    installEntryProcedures(d);
    bool shown = false;
    sp.ui().expect(QuestionKind::ComponentEditor, QStringLiteral("frmBtEdit"), [&](const Question& q) {
        EXPECT_TRUE(prog().MenuRunning);
        shown = true;
        modelOf<BtEditModel>(q)->MenuBT(QStringLiteral("can"));
        return Answer();
    });
    d.MenuTARN(QStringLiteral("be.edit"));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(prog().MenuRunning);
}

// The close box offers unsaved changes for saving, as "Exit" does.
TEST_F(BtEditTest, CloseBoxAsksToSaveChangesAndCancelKeepsTheEditorOpen)
{
    BtEditModel m;
    loaded(m);
    editGrid(m, 1, {QStringLiteral("Typ=Q1")});
    editGrid(m, 2, {QStringLiteral("Bac=4111")});
    sp.ui().expect(QuestionKind::Message, QStringLiteral("433"), Answer::button(Mb::Cancel));
    EXPECT_FALSE(m.Form_QueryUnload());
    EXPECT_EQ(m.controls().window.Tag, QStringLiteral("0"));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("433"), no());
    EXPECT_TRUE(m.Form_QueryUnload());
    EXPECT_EQ(m.controls().window.Tag, QStringLiteral("1"));
}

// A failure while unsaved changes are offered reaches the error dialog and
// keeps the editor open; it is not taken for a "no" in silence.
TEST_F(BtEditTest, FailureWhileAskingToSaveIsShownAndKeepsTheEditorOpen)
{
    BtEditModel m;
    loaded(m);
    editGrid(m, 1, {QStringLiteral("Typ=Q1")});
    editGrid(m, 2, {QStringLiteral("Bac=4111")});
    sp.ui().expect(QuestionKind::Message, QStringLiteral("433"), [](const Question&) -> Answer {
        throw TarnError(QStringLiteral("message table unreadable"), ErrNo::PathFileAccess);
    });
    sp.ui().expect(QuestionKind::Error, QStringLiteral("frmBtEdit.CheckSaveBT"), Answer::button(2));
    EXPECT_FALSE(m.Form_QueryUnload());
    EXPECT_EQ(m.controls().window.Tag, QStringLiteral("0"));
    EXPECT_TRUE(sp.ui().allUsed()) << sp.ui().unused().join(u' ').toStdString();
}

TEST_F(BtEditTest, UnknownKeyChangesNothingAndEnableCmdTakesItsList)
{
    BtEditModel m;
    loaded(m);
    const auto before = m.controls().cmd;
    const QString caption = m.controls().window.caption;
    m.MenuBT(QStringLiteral("bt.unknown"));
    m.MenuBT(QStringLiteral("BT.SAVE"));
    for (int i = 0; i < BtEditModel::CmdCount; ++i)
        EXPECT_EQ(m.controls().cmd[i].enabled, before[i].enabled) << i;
    EXPECT_EQ(m.controls().window.caption, caption);

    m.controls().enableCmd(QStringLiteral("0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"), false);
    m.controls().enableCmd(QStringLiteral("0,6"), true);
    m.controls().enableCmd(QString(), true);
    for (int i = 0; i < BtEditModel::CmdCount; ++i)
        EXPECT_EQ(m.controls().cmd[i].enabled, i == 0 || i == 6) << i;
}

TEST_F(BtEditTest, PredictionListsEveryDesignationInGridOrder)
{
    BtEditModel m;
    loaded(m);
    m.MenuBT(QStringLiteral("bt.prog")); // no designation: nothing asked
    BtEditModelTestAccess::setGridRows(m, 1, {QStringLiteral("Typ=A"), QStringLiteral("Yk=K12345-B1234-C123"), QStringLiteral("An=U1")});
    QStringList listed;
    sp.ui().expect(QuestionKind::Selection, QStringLiteral("Selbox"), [&](const Question&) {
        listed = frmBEProgEin::state().Selbox;
        return Answer::cancel();
    });
    m.MenuBT(QStringLiteral("bt.prog"));
    EXPECT_EQ(listed, m.view().VarBox[1].rows);
    EXPECT_TRUE(m.controls().window.shown) << "shown again after the prediction";
}

struct GroupRow {
    const char* name;
    const char* result;
    const char* field;
};
void PrintTo(const GroupRow& r, std::ostream* os) { *os << r.name; }
class GroupResult : public ::testing::TestWithParam<GroupRow> {};
TEST_P(GroupResult, GivesTheGroupField)
{
    EXPECT_EQ(BtEditModel::groupFieldText(QString::fromLatin1(GetParam().result)),
              QString::fromLatin1(GetParam().field));
}
INSTANTIATE_TEST_SUITE_P(Cases, GroupResult,
                         ::testing::Values(GroupRow{"mainGroup", "10", "1"}, GroupRow{"subGroup", "141", "141"},
                                           GroupRow{"cancel", "ABBRUCH", ""}, GroupRow{"zero", "0", ""},
                                           GroupRow{"twoDigits", "14", "14"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(BtEditPrint, LongDescriptionIsBrokenToThePrintArea)
{
    const QString text = QStringLiteral("Ein Transistor (NPN) fuer Schaltanwendungen, gehaeuse-los und klein. ") +
                         QString(PiChar) + QStringLiteral("-Faktor nach Tabelle");
    const QStringList lines = BtEditModel::descriptionPrintLines(text, 20);
    ASSERT_GT(lines.size(), 3);
    QString original = text;
    original.replace(PiChar, PiMark);
    qsizetype pos = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QString l = lines[i].trimmed();
        EXPECT_LE(lines[i].size(), 20) << lines[i].toStdString();
        while (pos < original.size() && original[pos] == u' ')
            ++pos;
        ASSERT_EQ(original.mid(pos, l.size()), l) << "nothing lost or changed";
        pos += l.size();
        if (i + 1 < lines.size()) {
            EXPECT_TRUE(original[pos] == u' ' || QStringLiteral("-.)").contains(original[pos - 1]))
                << "broken inside a word: " << l.toStdString();
        }
    }
    EXPECT_EQ(pos, original.size());
    EXPECT_EQ(BtEditModel::descriptionPrintLines(QStringLiteral("kurz"), 20), QStringList{QStringLiteral("kurz  ")});
}

// ---------------------------------------------------------------- opening

TEST_F(BtEditTest, LastFilledFieldDecidesAndItemNumbersAreNormalised)
{
    store(QStringLiteral("Typ=ABC,Q,Bac=4111"));
    store(QStringLiteral("An=X1,Q,Bac=4112"));
    store(QStringLiteral("Yk=A12-B1-C1,Q,Bac=4113"));
    BtEditModel m;
    loaded(m);
    type(m, {QStringLiteral("abc"), QString(), QStringLiteral("x1")});
    EXPECT_EQ(m.OpenBT(0, 0, false, true), QStringLiteral("ok"));
    EXPECT_EQ(m.view().VarBox[1].rows, QStringList{QStringLiteral("An=X1")});
    EXPECT_TRUE(sp.program().WorkStr[Slot::SyPar].contains(QStringLiteral(",Badr=")));

    EXPECT_EQ(open(m, 1, QStringLiteral("a12-b1-c1")), QStringLiteral("ok"));
    EXPECT_EQ(m.view().VarBox[2].rows, QStringList{QStringLiteral("Bac=4113")});
    EXPECT_EQ(m.controls().cmd[6].enabled, true);

    type(m, {QStringLiteral("T"), QStringLiteral("123456"), QStringLiteral("U")});
    sp.ui().expect(QuestionKind::Message, QStringLiteral("67"), ok());
    EXPECT_EQ(m.OpenBT(0, 0, false, true), QString());
    EXPECT_EQ(m.view().BT, (std::array<QString, 3>{QString(), QStringLiteral("123456"), QString()}));
}

TEST_F(BtEditTest, IndexWithoutTheRecordGivesDbxWithMessageUnlessAdding)
{
    const QString file = QString(blockFilePath(bin, QStringLiteral("41000"))).replace(u'\\', u'/');
    QDir().mkpath(QFileInfo(file).path());
    testutil::writeFile(file, "Typ=REAL,Q,Bac=4111\r\n\r\n");
    {
        const int lock = takeWriteLock(sp.program().BinDir, 1);
        ASSERT_GT(lock, 0);
        int n = 0;
        QString found;
        ASSERT_TRUE(InsInh(QStringLiteral("GHOST").leftJustified(18) + QStringLiteral("T41000"), n, found));
        forgetCachedPages(1);
        FClose(lock);
    }
    BtEditModel m;
    loaded(m);
    // The file layer tells which block is damaged; the editor adds message 170.
    sp.ui().expect(QuestionKind::Message, QStringLiteral("btdefekt"), ok());
    sp.ui().expect(QuestionKind::Message, QStringLiteral("170"), ok());
    EXPECT_EQ(open(m, 0, QStringLiteral("GHOST")), QStringLiteral("dbx"));
    EXPECT_TRUE(sp.ui().allUsed());
    sp.ui().expect(QuestionKind::Message, QStringLiteral("btdefekt"), ok());
    type(m, {QStringLiteral("GHOST"), QString(), QString()});
    EXPECT_EQ(m.OpenBT(1, 0, true, false), QStringLiteral("dbx"));
}

TEST_F(BtEditTest, NotFoundAsksToCreateExceptInTheExternalFile)
{
    makeExternal({QStringLiteral("Typ=EXT1,Q,Bac=4111")});
    BtEditModel m;
    loaded(m);
    sp.ui().expect(QuestionKind::Message, QStringLiteral("53"), ok());
    EXPECT_EQ(open(m, 0, QStringLiteral("NONE"), 2), QStringLiteral("nv"));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("194"), no());
    EXPECT_EQ(open(m, 0, QStringLiteral("NONE"), 0), QStringLiteral("nv"));
    EXPECT_EQ(open(m, 0, QStringLiteral("EXT1"), 0), QStringLiteral("ok"));
    EXPECT_EQ(m.session().kind(), 2);
}

TEST_F(BtEditTest, BlockNumberOfABlockFilePath)
{
    EXPECT_EQ(BtRecordSession::BtBlockNr(QStringLiteral("C:\\tarn\\bin\\b9\\99\\99")), QStringLiteral("99999"));
    EXPECT_EQ(BtRecordSession::BtBlockNr(QStringLiteral("/x/int/b1/40/03")), QStringLiteral("14003"));
}

TEST_F(BtEditTest, OpeningByBlockNumberShowsItsFirstRecord)
{
    const QString block = store(QStringLiteral("Typ=B1,Q,Bac=1411"));
    store(QStringLiteral("Typ=B2,Q,Bac=1412"));
    BtEditModel m;
    loaded(m);
    m.BTBlock_Change(QStringLiteral("10999"));
    EXPECT_FALSE(m.controls().cmd[2].enabled);
    m.BTBlock_Change(block);
    EXPECT_TRUE(m.controls().cmd[2].enabled);
    EXPECT_EQ(m.controls().window.focus, QStringLiteral("Cmd2"));
    m.MenuBT(QStringLiteral("open"));
    EXPECT_EQ(m.view().VarBox[1].rows, QStringList{QStringLiteral("Typ=B1")});
    EXPECT_TRUE(m.controls().window.caption.endsWith(QStringLiteral("Block:  ") + block + QStringLiteral("      2/1")));
    EXPECT_TRUE(m.view().BtIScroll.visible && m.view().BtIScroll.enabled);
    m.BtIScroll_Change(2);
    EXPECT_EQ(m.view().VarBox[1].rows, QStringList{QStringLiteral("Typ=B2")});
    sp.ui().expect(QuestionKind::Message, QStringLiteral("27"), ok());
    m.BTBlock_Change(QStringLiteral("41999"));
    m.MenuBT(QStringLiteral("open"));
    EXPECT_EQ(m.view().VarBox[1].rows, QStringList{QStringLiteral("Typ=B2")}) << "nothing else shown";
}

// ---------------------------------------------------------------- saving

TEST_F(BtEditTest, EmptyClassParametersAskToDeleteAStoredRecordAndRefuseANewOne)
{
    const QString block = store(QStringLiteral("Typ=D1,Q,Bac=4111"));
    BtEditModel m;
    loaded(m);
    ASSERT_EQ(open(m, 0, QStringLiteral("D1")), QStringLiteral("ok"));
    BtEditModelTestAccess::setGridRows(m, 2, {});
    sp.ui().expect(QuestionKind::Message, QStringLiteral("435"), no());
    m.MenuBT(QStringLiteral("bt.save"));
    EXPECT_TRUE(blockExists(bin, block));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("435"), [](const Question& q) {
        EXPECT_TRUE(q.text.contains(QStringLiteral("41000   1/1")));
        return yes();
    });
    m.MenuBT(QStringLiteral("bt.save"));
    EXPECT_EQ(m.record().SaveResult, StoreResult::Stored);
    EXPECT_FALSE(blockExists(bin, block)) << "the block's last record went";
    EXPECT_EQ(m.session().count(), 0);
    EXPECT_FALSE(m.view().BtIScroll.visible);
    m.BT_Change(0, QStringLiteral("D1"));
    EXPECT_EQ(m.OpenBT(1, 0, false, false), QStringLiteral("nv"));

    BtEditModel n;
    loaded(n);
    BtEditModelTestAccess::setGridRows(n, 1, {QStringLiteral("Typ=NEU")});
    sp.ui().expect(QuestionKind::Message, QStringLiteral("436"), ok());
    n.MenuBT(QStringLiteral("bt.save"));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("437"), ok());
    BtEditModelTestAccess::setGridRows(n, 2, {QStringLiteral("Tec=1000")});
    n.MenuBT(QStringLiteral("bt.save"));
    EXPECT_EQ(n.record().SaveResult, StoreResult::Refused);
}

// The delete question names the component by its stored designations, then
// its block and its place there, so that the user knows which one goes.
TEST_F(BtEditTest, DeleteQuestionNamesTheComponent)
{
    store(QStringLiteral("Typ=L1,Q,Bac=4111"));
    store(QStringLiteral("Typ=L2,An=U-7,Q,Bac=4111"));
    BtEditModel m;
    loaded(m);
    ASSERT_EQ(open(m, 0, QStringLiteral("L2")), QStringLiteral("ok"));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("435"), [](const Question& q) {
        EXPECT_TRUE(q.text.contains(QStringLiteral("Typ=L2, An=U-7   (41000   2/2)"))) << q.text.toStdString();
        return no();
    });
    m.MenuBT(QStringLiteral("bt.del"));
    EXPECT_TRUE(sp.ui().allUsed());
    EXPECT_EQ(m.session().count(), 2);
}

// Printing is offered only while a component is shown: at the start, and after
// the shown component was deleted, there is nothing to print.
TEST_F(BtEditTest, PrintIsOfferedOnlyForAShownComponent)
{
    store(QStringLiteral("Typ=P1,Q,Bac=4111"));
    BtEditModel m;
    loaded(m);
    const int print = 6;
    ASSERT_EQ(m.controls().cmd[print].key, QStringLiteral("bt.print"));
    EXPECT_FALSE(m.controls().cmd[print].enabled);
    ASSERT_EQ(open(m, 0, QStringLiteral("P1")), QStringLiteral("ok"));
    EXPECT_TRUE(m.controls().cmd[print].enabled);
    sp.ui().expect(QuestionKind::Message, QStringLiteral("435"), yes());
    m.MenuBT(QStringLiteral("bt.del"));
    EXPECT_TRUE(m.view().VarBox[1].rows.isEmpty());
    EXPECT_FALSE(m.controls().cmd[print].enabled);
}

// Deleting the last record of a block that holds others shows the record now last.
TEST_F(BtEditTest, DeletingTheLastRecordOfABlockShowsTheOneBefore)
{
    store(QStringLiteral("Typ=L1,Q,Bac=4111"));
    store(QStringLiteral("Typ=L2,Q,Bac=4111"));
    BtEditModel m;
    loaded(m);
    ASSERT_EQ(open(m, 0, QStringLiteral("L2")), QStringLiteral("ok"));
    ASSERT_EQ(m.session().index(), 2);
    sp.ui().expect(QuestionKind::Message, QStringLiteral("435"), yes());
    m.MenuBT(QStringLiteral("bt.del"));
    EXPECT_EQ(m.session().count(), 1);
    EXPECT_EQ(m.session().index(), 1);
    EXPECT_EQ(m.view().VarBox[1].rows, QStringList{QStringLiteral("Typ=L1")});
    EXPECT_EQ(blockOf(bin, QStringLiteral("41000")), QStringList{QStringLiteral("Typ=L1,Q,Bac=4111")});
}

TEST_F(BtEditTest, GroupChangeMovesTheRecordAndAChangeWithinTheGroupStaysInPlace)
{
    store(QStringLiteral("Typ=G0,Q,Bac=1411"));
    store(QStringLiteral("Typ=G1,Yk=A12-B1-C1,Q,Bac=1411,Tec=1000"));
    BtEditModel m;
    loaded(m);
    ASSERT_EQ(open(m, 0, QStringLiteral("G1")), QStringLiteral("ok"));
    editGrid(m, 2, {QStringLiteral("Bac=1421"), QStringLiteral("Tec=1000")});
    m.MenuBT(QStringLiteral("bt.save"));
    EXPECT_EQ(m.session().address(), QStringLiteral("14000"));
    EXPECT_EQ(blockOf(bin, QStringLiteral("14000")).value(1), QStringLiteral("Typ=G1,Yk=A12-B1-C1,Q,Bac=1421,Tec=1000"));

    editGrid(m, 2, {QStringLiteral("Bac=1511"), QStringLiteral("Tec=1000")});
    m.MenuBT(QStringLiteral("bt.save"));
    EXPECT_EQ(m.record().SaveResult, StoreResult::Stored);
    EXPECT_EQ(m.session().address(), QStringLiteral("15000"));
    EXPECT_FALSE(m.controls().cmd[0].enabled);
    EXPECT_EQ(blockOf(bin, QStringLiteral("14000")), QStringList{QStringLiteral("Typ=G0,Q,Bac=1411")});
    EXPECT_EQ(blockOf(bin, QStringLiteral("15000")), QStringList{QStringLiteral("Typ=G1,Yk=A12-B1-C1,Q,Bac=1511,Tec=1000")});
    // Every designation is indexed with the new block.
    BtEditModel again;
    loaded(again);
    ASSERT_EQ(open(again, 1, QStringLiteral("A12-B1-C1")), QStringLiteral("ok"));
    EXPECT_EQ(again.session().address(), QStringLiteral("15000"));
    ASSERT_EQ(open(again, 0, QStringLiteral("G1")), QStringLiteral("ok"));
    EXPECT_EQ(again.session().address(), QStringLiteral("15000"));
}

// A group change whose write is refused leaves the record in its old block.
TEST_F(BtEditTest, RefusedGroupChangeKeepsTheRecordAndTheChanges)
{
    store(QStringLiteral("Typ=TAKEN,Q,Bac=4111"));
    store(QStringLiteral("Typ=G1,Q,Bac=1411"));
    BtEditModel m;
    loaded(m);
    ASSERT_EQ(open(m, 0, QStringLiteral("G1")), QStringLiteral("ok"));
    editGrid(m, 1, {QStringLiteral("Typ=G1"), QStringLiteral("Typ=TAKEN")});
    editGrid(m, 2, {QStringLiteral("Bac=1511")});
    sp.ui().expect(QuestionKind::Message, QStringLiteral("92"), ok());
    m.MenuBT(QStringLiteral("bt.save"));
    EXPECT_EQ(m.record().SaveResult, StoreResult::Duplicate);
    EXPECT_TRUE(m.controls().cmd[0].enabled);
    EXPECT_EQ(m.view().VarBox[2].rows, QStringList{QStringLiteral("Bac=1511")});
    EXPECT_EQ(blockOf(bin, QStringLiteral("14000")), QStringList{QStringLiteral("Typ=G1,Q,Bac=1411")});
    EXPECT_FALSE(blockExists(bin, QStringLiteral("15000")));
    BtEditModel again;
    loaded(again);
    EXPECT_EQ(open(again, 0, QStringLiteral("G1")), QStringLiteral("ok"));
}

TEST_F(BtEditTest, DescriptionIsStoredWholeInOneItemAndPiSurvives)
{
    const QString pi = QString(PiMark);
    store(QStringLiteral("Typ=P1,Q,Bac=4111,") + pi + QStringLiteral("qem=2,B,Alt"));
    BtEditModel m;
    loaded(m);
    ASSERT_EQ(open(m, 0, QStringLiteral("P1")), QStringLiteral("ok"));
    EXPECT_EQ(m.view().VarBox[2].rows.value(1), QString(PiChar) + QStringLiteral("qem=2"));
    m.recordEdited();
    m.MenuBT(QStringLiteral("bt.save"));
    EXPECT_EQ(testutil::readFile(QString(blockFilePath(bin, QStringLiteral("41000"))).replace(u'\\', u'/')),
              QByteArray("Typ=P1,Q,Bac=4111,\xe3qem=2,B,Alt\r\n\r\n"));

    QString longText;
    while (longText.size() < 1500)
        longText += QStringLiteral("Zeile %1 der Beschreibung\r\n").arg(longText.size());
    m.BTBe_Change(longText);
    m.recordEdited();
    m.MenuBT(QStringLiteral("bt.save"));
    QString joined = longText;
    joined.remove(u'\r').remove(u'\n');
    EXPECT_EQ(blockOf(bin, QStringLiteral("41000")),
              QStringList{QStringLiteral("Typ=P1,Q,Bac=4111,") + pi + QStringLiteral("qem=2,B,") + joined});
}

// The editor stores only values a merge and a run take: a handbook factor of
// 0 or a rate of 0 typed into the record's grid is refused, named by its key,
// and the stored record stays as it was.
TEST_F(BtEditTest, ValueTheRunWouldRefuseIsNotSaved)
{
    store(QStringLiteral("Typ=V1,Q,Bac=4111,Kfm=1"));
    BtEditModel m;
    loaded(m);
    ASSERT_EQ(open(m, 0, QStringLiteral("V1")), QStringLiteral("ok"));
    for (const char* item : {"Kfm=0", "Are=0", "Arem=5/-1"}) {
        editGrid(m, 2, {QStringLiteral("Bac=4111"), QString::fromLatin1(item)});
        QString shown;
        sp.ui().expect(QuestionKind::Message, QStringLiteral("426"), [&shown](const Question& q) {
            shown = q.text;
            return ok();
        });
        m.MenuBT(QStringLiteral("bt.save"));
        EXPECT_TRUE(shown.contains(QString::fromLatin1(item).section(u'=', 0, 0) + QStringLiteral(": "))) << item;
        EXPECT_EQ(m.record().SaveResult, StoreResult::Refused) << item;
        EXPECT_EQ(blockOf(bin, QStringLiteral("41000")), QStringList{QStringLiteral("Typ=V1,Q,Bac=4111,Kfm=1")});
    }
    editGrid(m, 2, {QStringLiteral("Bac=4111"), QStringLiteral("Kfm=2")});
    m.MenuBT(QStringLiteral("bt.save"));
    EXPECT_EQ(m.record().SaveResult, StoreResult::Stored);
    EXPECT_EQ(blockOf(bin, QStringLiteral("41000")), QStringList{QStringLiteral("Typ=V1,Q,Bac=4111,Kfm=2")});
}

// A record stored with data the merge refuses (an older installation, a block
// edited by hand) opens to be corrected: the editor says what is wrong, and
// the grid row that holds it (for a key that is missing, the class code)
// becomes the current one.
struct StoredProblemRow {
    const char* name;
    const char* record;
    const char* said; // in the message
    int row;          // current row of the component data grid
};
void PrintTo(const StoredProblemRow& r, std::ostream* os) { *os << r.name; }
class StoredProblem : public BtEditTest, public ::testing::WithParamInterface<StoredProblemRow> {};

TEST_P(StoredProblem, IsShownWhereItIs)
{
    store(QString::fromLatin1(GetParam().record));
    BtEditModel m;
    loaded(m);
    QString said;
    sp.ui().expect(QuestionKind::Message, QStringLiteral("Wert"), [&said](const Question& q) {
        said = q.text;
        return ok();
    });
    ASSERT_EQ(open(m, 0, QStringLiteral("BAD")), QStringLiteral("ok"));
    EXPECT_TRUE(said.contains(QString::fromLatin1(GetParam().said))) << said.toStdString();
    EXPECT_EQ(m.view().VarBox[2].row, GetParam().row);
    EXPECT_EQ(m.view().focusGrid, 2);
    EXPECT_TRUE(sp.ui().allUsed());
}

INSTANTIATE_TEST_SUITE_P(
    Records, StoredProblem,
    ::testing::Values(StoredProblemRow{"factorOfZero", "Typ=BAD,Q,Bac=4111,Pin=2,Kfm=0,Tumax=70",
                                       "Kfm: \"0\" ist kein Faktor", 2},
                      StoredProblemRow{"complexityText", "Typ=BAD,Q,Bac=1111,K1=abc", "Zeile 2: K1=abc", 1},
                      StoredProblemRow{"networkWithoutUnits", "Typ=BAD,Q,Bac=4250,Pin=16",
                                       "Vf: Wert fehlt: Bauelemente der Klasse 4250", 0}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(BtEditTest, RecordTooLongForABlockIsRefusedWithAMessage)
{
    store(QStringLiteral("Typ=LONG,Q,Bac=4111"));
    BtEditModel m;
    loaded(m);
    ASSERT_EQ(open(m, 0, QStringLiteral("LONG")), QStringLiteral("ok"));
    m.BTBe_Change(QString(13000, u'x'));
    m.recordEdited();
    sp.ui().expect(QuestionKind::Message, QStringLiteral("btlong"), ok());
    m.MenuBT(QStringLiteral("bt.save"));
    EXPECT_EQ(m.record().SaveResult, StoreResult::Refused);
    EXPECT_EQ(blockOf(bin, QStringLiteral("41000")), QStringList{QStringLiteral("Typ=LONG,Q,Bac=4111")});
}

// A refused save stops the command that asked for it: the changes stay shown.
TEST_F(BtEditTest, CopySavedUnchangedIsRefusedAndTheSaveQuestionThenStops)
{
    store(QStringLiteral("Typ=ORIG,Q,Bac=4111"));
    store(QStringLiteral("Typ=OTHER,Q,Bac=4111"));
    BtEditModel m;
    loaded(m);
    ASSERT_EQ(open(m, 0, QStringLiteral("ORIG")), QStringLiteral("ok"));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("164"), ok());
    sp.ui().expect(QuestionKind::Value, QStringLiteral("Typ"), Answer::word(QStringLiteral("ORIG")));
    m.MenuBT(QStringLiteral("bt.copy"));
    EXPECT_EQ(m.session().address(), QString());
    EXPECT_TRUE(m.controls().cmd[0].enabled);
    EXPECT_FALSE(m.controls().cmd[7].enabled);
    sp.ui().expect(QuestionKind::Message, QStringLiteral("92"), ok());
    m.MenuBT(QStringLiteral("bt.save"));
    EXPECT_EQ(m.record().SaveResult, StoreResult::Duplicate);

    sp.ui().expect(QuestionKind::Message, QStringLiteral("433"), yes());
    sp.ui().expect(QuestionKind::Message, QStringLiteral("92"), ok());
    m.BT_Change(0, QStringLiteral("OTHER"));
    EXPECT_EQ(m.OpenBT(0, 0, false, true), QString());
    EXPECT_EQ(m.view().VarBox[1].rows, QStringList{QStringLiteral("Typ=ORIG")}) << "the unsaved copy stays";

    sp.ui().expect(QuestionKind::Message, QStringLiteral("164"), ok());
    sp.ui().expect(QuestionKind::Value, QStringLiteral("Typ"), Answer::word(QStringLiteral("COPY")));
    m.BTNamenChange();
    m.MenuBT(QStringLiteral("bt.save"));
    EXPECT_EQ(m.record().SaveResult, StoreResult::Stored);
    EXPECT_EQ(blockOf(bin, QStringLiteral("41000")),
              (QStringList{QStringLiteral("Typ=ORIG,Q,Bac=4111"), QStringLiteral("Typ=OTHER,Q,Bac=4111"),
                           QStringLiteral("Typ=COPY,Q,Bac=4111")}));
}

TEST_F(BtEditTest, NewComponentTakesTheFieldsUpperCasedAndItsDescription)
{
    frmBEProgEin::state().procedures.EingabeBauteil = [this](QString& Ret) {
        EXPECT_EQ(sp.program().WorkStr[Slot::Ident], QStringLiteral(",Yk=A12-B1-C1"));
        sp.program().WorkStr[Slot::Q] = QStringLiteral("Bac=4111,Tec=1000");
        Ret.clear();
    };
    BtEditModel m;
    loaded(m);
    m.BT_Change(1, QStringLiteral("a12-b1-c1"));
    EXPECT_TRUE(m.controls().cmd[3].enabled);
    sp.ui().expect(QuestionKind::ComponentText, QStringLiteral("frmBtEdit"), [](const Question& q) {
        auto* e = modelOf<BtEditModel>(q);
        EXPECT_TRUE(e->record().BTBeWait);
        EXPECT_TRUE(e->view().descriptionPrompt);
        EXPECT_FALSE(e->controls().window.frameVisible[BtEditModel::FrameCmd]);
        e->BTBe_Change(QStringLiteral("Neu"));
        bool beep = false;
        e->keyPress(BtEditModel::Description, QChar(u'\r'), beep);
        EXPECT_FALSE(e->record().BTBeWait) << "Enter ends the entry";
        e->BTBe_Change(e->view().BTBe + QStringLiteral("\n"));
        Answer a;
        a.applied = true;
        return a;
    });
    m.MenuBT(QStringLiteral("bt.new"));
    EXPECT_EQ(m.view().BTBe, QStringLiteral("Neu"));
    EXPECT_TRUE(m.controls().cmd[0].enabled);
    EXPECT_TRUE(m.controls().window.frameVisible[BtEditModel::FrameCmd]);
    m.MenuBT(QStringLiteral("bt.save"));
    EXPECT_EQ(m.record().SaveResult, StoreResult::Stored);
    EXPECT_EQ(blockOf(bin, QStringLiteral("41000")),
              QStringList{QStringLiteral("Yk=A12-B1-C1,Q,Bac=4111,Tec=1000,B,Neu")});
    // Creating it again only shows it.
    type(m, {QString(), QStringLiteral("A12-B1-C1"), QString()});
    m.MenuBT(QStringLiteral("bt.new"));
    EXPECT_EQ(m.session().address(), QStringLiteral("41000"));
}

// Closing the editor while a new component's description is asked offers the
// new component for saving instead of dropping it.
TEST_F(BtEditTest, CloseDuringTheDescriptionOffersTheNewComponent)
{
    frmBEProgEin::state().procedures.EingabeBauteil = [this](QString& Ret) {
        sp.program().WorkStr[Slot::Q] = QStringLiteral("Bac=4111");
        Ret.clear();
    };
    BtEditModel m;
    loaded(m);
    m.BT_Change(2, QStringLiteral("u9"));
    sp.ui().expect(QuestionKind::ComponentText, QStringLiteral("frmBtEdit"), [](const Question& q) {
        auto* e = modelOf<BtEditModel>(q);
        EXPECT_FALSE(e->Form_QueryUnload());
        Answer a;
        a.applied = true;
        return a;
    });
    sp.ui().expect(QuestionKind::Message, QStringLiteral("433"), yes());
    m.MenuBT(QStringLiteral("bt.new"));
    EXPECT_EQ(m.controls().window.Tag, QStringLiteral("1"));
    EXPECT_EQ(blockOf(bin, QStringLiteral("41000")), QStringList{QStringLiteral("An=U9,Q,Bac=4111")});
}

TEST_F(BtEditTest, CopyIntoTheInternalFileAndBack)
{
    makeExternal({QStringLiteral("Typ=E1,Q,Bac=4111"), QStringLiteral("Typ=E2,Q,Bac=4111")});
    BtEditModel m;
    loaded(m);
    ASSERT_EQ(open(m, 0, QStringLiteral("E1"), 2), QStringLiteral("ok"));
    EXPECT_TRUE(m.controls().cmd[4].visible);
    EXPECT_FALSE(m.controls().window.frameEnabled[BtEditModel::FrameBT]) << "external records are read-only";
    m.VarBox_KeyDown(2, 46);
    EXPECT_EQ(m.view().VarBox[2].rows.size(), 1);
    m.MenuBT(QStringLiteral("bt.copyint"));
    EXPECT_EQ(m.record().SaveResult, StoreResult::Stored);
    EXPECT_EQ(m.session().kind(), 1);
    EXPECT_TRUE(m.controls().cmd[5].visible && m.controls().cmd[5].enabled);
    EXPECT_FALSE(m.controls().cmd[4].visible);
    EXPECT_EQ(m.record().InExWahl, 1);
    EXPECT_EQ(blockOf(bin, QStringLiteral("41000")), QStringList{QStringLiteral("Typ=E1,Q,Bac=4111")});
    m.MenuBT(QStringLiteral("bt.back"));
    EXPECT_EQ(m.session().kind(), 2);
    EXPECT_EQ(m.view().VarBox[1].rows, QStringList{QStringLiteral("Typ=E2")});
    // The same record again: the internal file has its type already.
    ASSERT_EQ(open(m, 0, QStringLiteral("E1"), 2), QStringLiteral("ok"));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("92"), ok());
    m.MenuBT(QStringLiteral("bt.copyint"));
    EXPECT_EQ(m.session().kind(), 2);
    EXPECT_EQ(m.view().VarBox[1].rows, QStringList{QStringLiteral("Typ=E1")});
}

// The way back cannot read the block it came from: the record view stays
// empty with nothing behind it, so that no command reaches the copy's block
// under the old block's address.
TEST_F(BtEditTest, WayBackToABlockThatCannotBeReadShowsNoRecord)
{
    makeExternal({QStringLiteral("Typ=E1,Q,Bac=4111"), QStringLiteral("Typ=E2,Q,Bac=4111")});
    BtEditModel m;
    loaded(m);
    ASSERT_EQ(open(m, 0, QStringLiteral("E1"), 2), QStringLiteral("ok"));
    m.MenuBT(QStringLiteral("bt.copyint"));
    ASSERT_EQ(m.record().SaveResult, StoreResult::Stored);
    ASSERT_TRUE(QFile::remove(QString(blockFilePath(ext, QStringLiteral("41000"))).replace(u'\\', u'/')));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("27"), ok());
    m.MenuBT(QStringLiteral("bt.back"));
    EXPECT_TRUE(sp.ui().allUsed());
    EXPECT_TRUE(m.session().address().isEmpty()) << m.session().address().toStdString();
    EXPECT_EQ(m.session().count(), 0);
    EXPECT_EQ(m.session().index(), 0);
    EXPECT_TRUE(m.view().VarBox[1].rows.isEmpty());
    for (const int i : {0, 7, 8, 9})
        EXPECT_FALSE(m.controls().cmd[i].enabled) << "command " << i;
    EXPECT_EQ(blockOf(bin, QStringLiteral("41000")), QStringList{QStringLiteral("Typ=E1,Q,Bac=4111")});
}

// ---------------------------------------------------------------- record display

TEST_F(BtEditTest, SubComponentsAreIndentedBehindTheirClassCode)
{
    BtEditModel m;
    loaded(m);
    const QStringList block{QString(),
                            QStringLiteral("Typ=K1,Q,Bac=4111,Tec=1000,Z,Bac=4112,Tec=2000,Bac=4113,B,Ein,Text")};
    BtEditModelTestAccess::setBlock(m, block, 12, 1, QStringLiteral("41000"));
    m.ShowBT(1);
    EXPECT_EQ(m.view().VarBox[1].rows, QStringList{QStringLiteral("Typ=K1")});
    EXPECT_EQ(m.view().VarBox[2].rows, (QStringList{QStringLiteral("Bac=4111"), QStringLiteral("Tec=1000")}));
    EXPECT_EQ(m.view().VarBox[3].rows,
              (QStringList{QStringLiteral("Bac=4112"), QStringLiteral(" Tec=2000"), QStringLiteral("Bac=4113")}));
    EXPECT_EQ(m.view().BTBe, QStringLiteral("EinText"));
    m.BTKopfZeile(3);
    EXPECT_TRUE(m.controls().window.caption.endsWith(QStringLiteral("41000      12/3")));
    EXPECT_TRUE(m.controls().window.caption.contains(QStringLiteral("Interne BE-Datei")));
    m.BTKopfZeile(0, QString(), 0);
    EXPECT_EQ(m.controls().window.caption, QStringLiteral("Bauelement bearbeiten ") + QString(12, u' ') +
                             QStringLiteral("  Block:  neues BE      "));
    BtEditModelTestAccess::setBlock(m, block, 1, 0, QString(), 1);
    m.ReloadBtBlock();
    EXPECT_TRUE(m.view().BtIScroll.visible);
    EXPECT_FALSE(m.view().BtIScroll.enabled);
    BtEditModelTestAccess::setBlock(m, block, 0, 0, QString(), 1);
    m.ReloadBtBlock();
    EXPECT_FALSE(m.view().BtIScroll.visible);
}

TEST_F(BtEditTest, ScrollingWithUnsavedChangesAsksAndCancelKeepsTheRecord)
{
    store(QStringLiteral("Typ=S1,Q,Bac=4111"));
    store(QStringLiteral("Typ=S2,Q,Bac=4111"));
    BtEditModel m;
    loaded(m);
    ASSERT_EQ(open(m, 0, QStringLiteral("S1")), QStringLiteral("ok"));
    editGrid(m, 2, {QStringLiteral("Bac=4111"), QStringLiteral("Tec=1000")});
    sp.ui().expect(QuestionKind::Message, QStringLiteral("433"), Answer::button(Mb::Cancel));
    m.BtIScroll_Change(2);
    EXPECT_EQ(m.view().VarBox[1].rows, QStringList{QStringLiteral("Typ=S1")});
    sp.ui().expect(QuestionKind::Message, QStringLiteral("433"), no());
    m.BtIScroll_Change(2);
    EXPECT_EQ(m.view().VarBox[1].rows, QStringList{QStringLiteral("Typ=S2")});
    EXPECT_TRUE(m.controls().cmd[0].enabled) << "No leaves the save button as it was";
}

// ---------------------------------------------------------------- popup and fields

TEST_F(BtEditTest, NewItemPopupMarksParametersAndTakesPi)
{
    BtEditModel m;
    loaded(m);
    BtEditModelTestAccess::setBlock(m, {QString(), QStringLiteral("Typ=M1,Q,Bac=1311")}, 1, 1, QString());
    m.ShowBT(1);
    QStringList captions;
    sp.ui().expect(QuestionKind::ComponentPopup, QStringLiteral("up0"), [&](const Question& q) {
        captions = paramsOf<PopupParams>(q).paramCaptions;
        EXPECT_EQ(paramsOf<PopupParams>(q).tags, QStringList{QStringLiteral("new")});
        return Answer::word(QStringLiteral("{pi}qem,{pi}qem"));
    });
    sp.ui().expect(QuestionKind::Value, QStringLiteral("{pi}qem"), Answer::word(QStringLiteral("2")));
    m.VarBox_MouseDownRight(2);
    ASSERT_EQ(captions.size(), 7);
    EXPECT_EQ(captions[5], QStringLiteral("Tumax\t   i         "));
    EXPECT_EQ(captions[4], QStringLiteral("Kfm\t  Mil       "));
    EXPECT_EQ(captions[0], QStringLiteral("Bac\t") + QString(13, u' '));
    // The pi factor's key as the user writes it, not "{pi}qem".
    EXPECT_EQ(captions.filter(QRegularExpression(QStringLiteral("^\u03c0qem\t"))).size(), 1) << captions.join(u'|').toStdString();
    EXPECT_TRUE(captions.filter(QStringLiteral("{pi}")).isEmpty()) << captions.join(u'|').toStdString();
    EXPECT_EQ(m.view().VarBox[2].rows.last(), QString(PiChar) + QStringLiteral("qem=2"));
    EXPECT_TRUE(m.controls().cmd[0].enabled);

    // A popup closed without a choice adds nothing.
    sp.ui().expect(QuestionKind::ComponentPopup, QStringLiteral("up0"), Answer::cancel());
    const qsizetype rows = m.view().VarBox[2].rows.size();
    m.VarBox_KeyDown(2, 45);
    EXPECT_EQ(m.view().VarBox[2].rows.size(), rows);
}

// The norm applies a Kf of a position's stress data only: the popup offers
// none for a record, even where the configured list names one, and a Kf an
// older record carries can still be edited or deleted.
TEST_F(BtEditTest, NewItemPopupOffersNoKfForARecord)
{
    prog().AbkListen[2] = QStringLiteral("Bac=B,Tec=T,Kf,Kfm,Tumax");
    BtEditModel m;
    loaded(m);
    BtEditModelTestAccess::setBlock(m, {QString(), QStringLiteral("Typ=R1,Q,Bac=4111,Kf=2")}, 1, 1, QString());
    m.ShowBT(1);
    QStringList tags;
    sp.ui().expect(QuestionKind::ComponentPopup, QStringLiteral("up0"), [&](const Question& q) {
        tags = paramsOf<PopupParams>(q).paramTags;
        return Answer::cancel();
    });
    m.VarBox_MouseDownRight(2);
    EXPECT_EQ(tags, (QStringList{QStringLiteral("Bac,B"), QStringLiteral("Tec,T"), QStringLiteral("Kfm,Kfm"),
                                 QStringLiteral("Tumax,Tumax")}));

    m.VarBox_RowChange(2, 1);
    sp.ui().expect(QuestionKind::ComponentPopup, QStringLiteral("up0"), Answer::word(QStringLiteral("edit")));
    sp.ui().expect(QuestionKind::Value, QStringLiteral("Kf"), Answer::word(QStringLiteral("3")));
    m.VarBox_DblClick(2, true);
    EXPECT_EQ(m.view().VarBox[2].rows, (QStringList{QStringLiteral("Bac=4111"), QStringLiteral("Kf=3")}));
    EXPECT_TRUE(sp.ui().allUsed());
}

TEST_F(BtEditTest, PopupEditAndDeleteWorkOnTheCurrentRow)
{
    BtEditModel m;
    loaded(m);
    BtEditModelTestAccess::setBlock(m, {QString(), QStringLiteral("Typ=BC847,Q,Bac=2111,Pin=3,Kfm=1")}, 1, 1, QString());
    m.ShowBT(1);
    m.VarBox_RowChange(2, 1);
    sp.ui().expect(QuestionKind::ComponentPopup, QStringLiteral("up0"), [](const Question& q) {
        EXPECT_EQ(paramsOf<PopupParams>(q).tags,
                  (QStringList{QStringLiteral("edit"), QStringLiteral("del")}));
        return Answer::word(QStringLiteral("edit"));
    });
    sp.ui().expect(QuestionKind::Value, QStringLiteral("Pin"), Answer::word(QStringLiteral("4")));
    m.VarBox_DblClick(2, true);
    EXPECT_EQ(m.view().VarBox[2].rows,
              (QStringList{QStringLiteral("Bac=2111"), QStringLiteral("Pin=4"), QStringLiteral("Kfm=1")}));
    // A value with a comma would become a further item: refused. A number is
    // refused in the value dialog, which asks again with the text as typed.
    const auto typed = [](const QString& text) {
        return [text](const Question& q) {
            modelOf<frmEdit::EditModel>(q)->input = text;
            modelOf<frmEdit::EditModel>(q)->tag = 0;
            Answer a;
            a.applied = true;
            return a;
        };
    };
    m.VarBox_RowChange(2, 2);
    sp.ui().expect(QuestionKind::Value, QStringLiteral("Kfm"), typed(QStringLiteral("1,Tec=9")));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("426"), ok());
    sp.ui().expect(QuestionKind::Value, QStringLiteral("Kfm"), [](const Question& q) {
        EXPECT_EQ(paramsOf<ValueParams>(q).value, QStringLiteral("1,Tec=9"));
        return Answer::cancel();
    });
    m.VarBox_KeyPress(2, u'=');
    EXPECT_EQ(m.view().VarBox[2].rows.value(2), QStringLiteral("Kfm=1"));
    // A text is refused when the dialog has closed.
    BtEditModelTestAccess::setGridRows(m, 2, m.view().VarBox[2].rows + QStringList{QStringLiteral("Her=ab")});
    m.VarBox_RowChange(2, 3);
    sp.ui().expect(QuestionKind::Value, QStringLiteral("Her"), typed(QStringLiteral("a,Tec=9")));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("btcomma"), ok());
    m.VarBox_KeyPress(2, u'=');
    EXPECT_EQ(m.view().VarBox[2].rows.value(3), QStringLiteral("Her=ab"));
    BtEditModelTestAccess::setGridRows(m, 2, m.view().VarBox[2].rows.first(3));
    m.VarBox_RowChange(2, 2);
    m.VarBox_KeyDown(2, 46);
    EXPECT_EQ(m.view().VarBox[2].rows, (QStringList{QStringLiteral("Bac=2111"), QStringLiteral("Pin=4")}));
    EXPECT_EQ(m.view().VarBox[2].row, 1) << "the new last row is current";
    BtEditModelTestAccess::setGridRows(m, 2, {QStringLiteral("Bac=2111")});
    m.VarBox_RowChange(2, 0);
    sp.ui().expect(QuestionKind::ComponentPopup, QStringLiteral("up0"), Answer::word(QStringLiteral("del")));
    m.VarBox_DblClick(2, true);
    EXPECT_TRUE(m.view().VarBox[2].rows.isEmpty());
}

// The value dialog refuses what the save of the record refuses, with the
// save's message, and asks again with the value as typed: a network's units
// must be a whole number of at least one, a model name one of the system
// database. Cancelled, the row stays as it was.
struct DialogRefusalRow {
    const char* name;
    const char* record; // the record shown; its second data row is edited
    const char* typed;  // the value typed for that row's key
    const char* said;   // in the refusal
};
void PrintTo(const DialogRefusalRow& r, std::ostream* os) { *os << r.name; }
class DialogRefusal : public BtEditTest, public ::testing::WithParamInterface<DialogRefusalRow> {};

TEST_P(DialogRefusal, SaysWhatTheSaveSays)
{
    const DialogRefusalRow& row = GetParam();
    // The system database of the model names, as its look-up answers.
    testLinks.edit<RecordCheckLinks>().milModelProblem = [](const QString& bacm) {
        return bacm == QLatin1String("4NOMODEL") ? QStringLiteral("das Modell 4NOMODEL fehlt in der Systemdatenbank")
                                                 : QString();
    };
    store(QString::fromLatin1(row.record));
    BtEditModel m;
    loaded(m);
    ASSERT_EQ(open(m, 0, QStringLiteral("D1")), QStringLiteral("ok"));
    m.VarBox_RowChange(2, 1);
    const QString before = m.view().VarBox[2].rows.value(1);
    const QString key = before.section(u'=', 0, 0);
    QString dialogSaid;
    sp.ui().expect(QuestionKind::Value, key, [&row](const Question& q) {
        modelOf<frmEdit::EditModel>(q)->input = QString::fromLatin1(row.typed);
        modelOf<frmEdit::EditModel>(q)->tag = 0;
        Answer a;
        a.applied = true;
        return a;
    });
    sp.ui().expect(QuestionKind::Message, QStringLiteral("426"), [&dialogSaid](const Question& q) {
        dialogSaid = q.text;
        return ok();
    });
    sp.ui().expect(QuestionKind::Value, key, [&row](const Question& q) {
        EXPECT_EQ(paramsOf<ValueParams>(q).value, QString::fromLatin1(row.typed));
        return Answer::cancel();
    });
    m.VarBox_KeyPress(2, u'=');
    EXPECT_TRUE(dialogSaid.contains(QString::fromUtf8(row.said))) << dialogSaid.toStdString();
    EXPECT_EQ(m.view().VarBox[2].rows.value(1), before);
    // The save says the same of the value.
    QStringList rows = m.view().VarBox[2].rows;
    rows[1] = key + u'=' + QString::fromLatin1(row.typed);
    editGrid(m, 2, rows);
    QString saveSaid;
    sp.ui().expect(QuestionKind::Message, QStringLiteral("426"), [&saveSaid](const Question& q) {
        saveSaid = q.text;
        return ok();
    });
    m.MenuBT(QStringLiteral("bt.save"));
    EXPECT_EQ(saveSaid, dialogSaid);
    EXPECT_TRUE(sp.ui().allUsed());
}

INSTANTIATE_TEST_SUITE_P(
    Values, DialogRefusal,
    ::testing::Values(DialogRefusalRow{"networkOfNoUnit", "Typ=D1,Q,Bac=4250,Vf=2", "0",
                                       "Vf: \"0\" ist keine Zahl von Einheiten"},
                      DialogRefusalRow{"networkOfAFractionOfUnits", "Typ=D1,Q,Bac=4250,Vf=2", "1.5",
                                       "Vf: \"1.5\" ist keine Zahl von Einheiten"},
                      DialogRefusalRow{"modelTheDatabaseLacks", "Typ=D1,Q,Bac=4111,Bacm=4RHC", "4NOMODEL",
                                       "Bacm: das Modell 4NOMODEL fehlt"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(BtEditTest, ExternalRecordOffersOnlyTheTransferInPickMode)
{
    BtEditModel m;
    loaded(m);
    BtEditModelTestAccess::setBlock(m, {QString(), QStringLiteral("Typ=X1,Q,Bac=2111")}, 1, 2, QString());
    m.ShowBT(1);
    m.VarBox_MouseDownRight(2);
    m.VarBox_KeyPress(2, u'=');
    m.VarBox_DblClick(2, true);
    m.VarBox_DblClick(1, true); // nothing to offer outside pick mode
    m.startWith(QString(), QStringLiteral("replace"));
    sp.ui().expect(QuestionKind::ComponentPopup, QStringLiteral("up0"), [](const Question& q) {
        EXPECT_EQ(paramsOf<PopupParams>(q).tags, QStringList{QStringLiteral("trans")});
        return Answer::cancel();
    });
    m.VarBox_DblClick(1, true);
}

TEST_F(BtEditTest, FieldFiltersForTypedAndPastedText)
{
    BtEditModel m;
    loaded(m);
    bool beep = false;
    EXPECT_FALSE(m.keyPress(0, u',', beep));
    EXPECT_TRUE(beep);
    EXPECT_EQ(m.keyPress(0, QChar(u'\u00e4'), beep), QChar(0x84)) << "stored in the OEM code page";
    EXPECT_FALSE(m.keyPress(0, QChar(u'\u00fe'), beep)) << "the end mark never enters";
    EXPECT_FALSE(m.keyPress(BtEditModel::Description, u'=', beep));
    EXPECT_EQ(m.keyPress(BtEditModel::Description, QChar(16), beep), PiChar);
    EXPECT_FALSE(m.keyPress(BtEditModel::Block, u'a', beep));
    EXPECT_FALSE(beep) << "the block field drops keys silently";
    EXPECT_EQ(m.filterPaste(0, QStringLiteral("A,B=C\u00c3D"), beep), QStringLiteral("ABCD"));
    EXPECT_TRUE(beep);
    EXPECT_EQ(m.filterPaste(BtEditModel::Description, QStringLiteral("x,y\r\nz"), beep), QStringLiteral("xy\r\nz"));
    EXPECT_EQ(m.filterPaste(BtEditModel::Block, QStringLiteral(" 14-003"), beep), QStringLiteral("14003"));
}

TEST_F(BtEditTest, ChangingTheCopysDesignationsDeletesCancelledOnes)
{
    BtEditModel m;
    loaded(m);
    BtEditModelTestAccess::setGridRows(m, 1, {QStringLiteral("Typ=A"), QStringLiteral("Typ=B"), QStringLiteral("An=C")});
    sp.ui().expect(QuestionKind::Message, QStringLiteral("164"), ok());
    sp.ui().expect(QuestionKind::Value, QStringLiteral("Typ"), Answer::word(QStringLiteral("A2")));
    sp.ui().expect(QuestionKind::Value, QStringLiteral("Typ"), Answer::cancel());
    sp.ui().expect(QuestionKind::Value, QStringLiteral("An"), Answer::word(QStringLiteral("C2")));
    m.BTNamenChange();
    EXPECT_EQ(m.view().VarBox[1].rows, (QStringList{QStringLiteral("Typ=A2"), QStringLiteral("An=C2")}));
    EXPECT_FALSE(m.view().VarBox[1].highlighted);

    BtEditModelTestAccess::setGridRows(m, 1, {QStringLiteral("Typ=ONLY")});
    sp.ui().expect(QuestionKind::Message, QStringLiteral("164"), ok());
    sp.ui().expect(QuestionKind::Value, QStringLiteral("Typ"), Answer::cancel());
    m.BTNamenChange();
    EXPECT_TRUE(m.view().VarBox[1].rows.isEmpty());
}

// While the designations change every other control rests, and afterwards
// each is back as it was: one that was off before stays off.
TEST_F(BtEditTest, ControlsRestWhileTheDesignationsChangeAndComeBackAsTheyWere)
{
    BtEditModel m;
    loaded(m);
    BtEditModelTestAccess::setGridRows(m, 1, {QStringLiteral("Typ=A")});
    m.controls().enableCmd(QStringLiteral("10"), false);
    const BtEditModel::Commands before = m.controls().cmd;
    const BtEditModel::WindowState window = m.controls().window;
    const bool scrollVisible = m.view().BtIScroll.visible;
    sp.ui().expect(QuestionKind::Message, QStringLiteral("164"), ok());
    sp.ui().expect(QuestionKind::Value, QStringLiteral("Typ"), [&m](const Question&) {
        EXPECT_FALSE(m.controls().window.frameVisible[BtEditModel::FrameCmd]);
        EXPECT_FALSE(m.controls().window.frameEnabled[BtEditModel::FrameSuDat]);
        EXPECT_FALSE(m.view().BtIScroll.visible);
        for (int i : {1, 0, 7, 5, 4, 14})
            EXPECT_FALSE(m.controls().cmd[i].visible) << "command " << i;
        for (int i : {11, 10, 12})
            EXPECT_FALSE(m.controls().cmd[i].enabled) << "command " << i;
        EXPECT_TRUE(m.view().VarBox[1].highlighted);
        return Answer::word(QStringLiteral("B"));
    });
    m.BTNamenChange();
    EXPECT_EQ(m.view().VarBox[1].rows, QStringList{QStringLiteral("Typ=B")});
    for (int i = 0; i < BtEditModel::CmdCount; ++i) {
        EXPECT_EQ(m.controls().cmd[i].visible, before[i].visible) << "command " << i;
        EXPECT_EQ(m.controls().cmd[i].enabled, before[i].enabled) << "command " << i;
    }
    EXPECT_FALSE(m.controls().cmd[10].enabled);
    EXPECT_EQ(m.controls().window.frameVisible, window.frameVisible);
    EXPECT_EQ(m.controls().window.frameEnabled, window.frameEnabled);
    EXPECT_EQ(m.view().BtIScroll.visible, scrollVisible);
}

TEST_F(BtEditTest, CheckSaveWithOnlySubComponentsDisablesSaveWithoutAsking)
{
    BtEditModel m;
    loaded(m);
    editGrid(m, 3, {QStringLiteral("Bac=4111")});
    EXPECT_TRUE(m.CheckSaveBT(433));
    EXPECT_FALSE(m.controls().cmd[0].enabled);
}

// ---------------------------------------------------------------- adding a designation

TEST_F(BtEditTest, AddingADesignationGivesItsResultWord)
{
    store(QStringLiteral("Typ=IN1,Yk=A12-B1-C1,Q,Bac=4111"));
    makeExternal({QStringLiteral("Typ=EX1,Q,Bac=4111"), QStringLiteral("Typ=IC1,Q,Bac=2111")});
    BtEditModel m;
    loaded(m);
    EXPECT_EQ(m.RunAddBez(QStringLiteral("NOPE"), 0, QStringLiteral("A12-B1-C1"), 1, 0, false), QStringLiteral("dopin"));
    EXPECT_EQ(m.RunAddBez(QStringLiteral("EX1"), 0, QStringLiteral("U5"), 2, 1, false), QStringLiteral("nv"));
    EXPECT_EQ(m.RunAddBez(QStringLiteral("IC1"), 0, QStringLiteral("U6"), 2, 0, true), QStringLiteral("nv"));
    EXPECT_EQ(m.RunAddBez(QStringLiteral("EX1"), 0, QStringLiteral("U5"), 2, 0, false), QStringLiteral("okex"));
    EXPECT_EQ(blockOf(bin, QStringLiteral("41000")).value(1), QStringLiteral("Typ=EX1,An=U5,Q,Bac=4111"));
    EXPECT_EQ(m.RunAddBez(QStringLiteral("IN1"), 0, QStringLiteral("U7"), 2, 0, false), QStringLiteral("okin"));
    EXPECT_EQ(blockOf(bin, QStringLiteral("41000")).value(0), QStringLiteral("Typ=IN1,Yk=A12-B1-C1,An=U7,Q,Bac=4111"));
    const QStringList before = blockOf(bin, QStringLiteral("41000"));
    EXPECT_EQ(m.RunAddBez(QString(), 0, QStringLiteral("U8"), 2, 0, false), QString());
    EXPECT_EQ(m.RunAddBez(QStringLiteral("IN1"), 0, QString(), 2, 0, false), QString());
    EXPECT_EQ(blockOf(bin, QStringLiteral("41000")), before) << "nothing written";
}

} // namespace
