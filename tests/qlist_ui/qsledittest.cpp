#include "qsleditfixture.h"
#include "dialogue/beprogein.h"
#include "frame/errptnr.h"
#include "frame/markers.h"
#include "frame/restext.h"
#include "qlist/qslcommands.h"
#include "qlist_ui/qsledit.h"

namespace {


// A Q-list of ten rows opened in the editor model (no window).
class QslEditTest : public QslEditFixture {
protected:
    QslEditTest() : QslEditFixture(QStringLiteral("Typ=LIST1,Tec=T0"), QStringLiteral("Kf,Tei,Dtu,Chpf,Rw,Zf=P"))
    {
        Program& p = prog();
        p.AbkListen[4] = QStringLiteral("Typ,Yk,An,Tec,Code,Anlage");
        p.InfoParam.clear();
        p.SonderParam.clear();
        p.MilParam.clear();
        p.QslParam = QStringLiteral("Kf,Dtu");
    }
    QByteArray fileBytes() const { return testutil::readFile(QString(file).replace(u'\\', u'/')); }
    void expectDone() { EXPECT_TRUE(ui.allUsed()) << ui.unused().join(u' ').toStdString(); }
    // Answers message id with button and records the arguments' text.
    void answer(const char* id, int button, QString* text = nullptr)
    {
        ui.expect(Msg, QString::fromLatin1(id), [button, text](const Question& q) {
            if (text)
                *text = q.text;
            return Answer::button(button);
        });
    }
    // The line editor holds a changed text.
    void edit(const QString& text) { model.line().AktBT_Change(text, int(text.size()), 0); }

    ScriptedInteraction& ui = program.ui();
};

TEST_F(QslEditTest, OpeningShowsTheRowsAndTheDescriptionInTheLineEditor)
{
    EXPECT_EQ(model.rows().state().rows.size(), 10);
    EXPECT_EQ(model.currentRow(), 1);
    EXPECT_EQ(model.line().state().aktbtText, QStringLiteral("Be=first list"));
    EXPECT_FALSE(model.rows().state().qslChanged);
    EXPECT_TRUE(model.rows().state().caption.endsWith(QStringLiteral("Lines:   10/2"))) << model.rows().state().caption.toStdString();
    EXPECT_EQ(prog().QslRecAlt[2], QStringLiteral("LIST1"));
}

TEST_F(QslEditTest, DeletedListAndOneLineFile)
{
    addList(QStringLiteral("00002"), {QStringLiteral("Typ=FREI")});
    QString text;
    answer("162", Mb::OK, &text);
    QslEditModel deleted(services());
    EXPECT_FALSE(deleted.Open(QStringLiteral("00002")));
    EXPECT_TRUE(text.contains(QStringLiteral("Ln=00002"))) << text.toStdString();

    addList(QStringLiteral("00003"), {QStringLiteral("Typ=ONE")});
    QslEditModel one(services());
    ASSERT_TRUE(one.Open(QStringLiteral("00003")));
    EXPECT_EQ(one.rows().state().rows, (QStringList{QStringLiteral("Typ=ONE"), QString()}));
    EXPECT_EQ(one.currentRow(), 1);
    EXPECT_TRUE(one.line().state().aktbtText.isEmpty());
    expectDone();
}

// A folder where the file of a Q-list should be is the user's to mend: a
// message box names the file and says why it is not read, the editor does not
// open, and the error window (which offers to end the program) never comes.
TEST_F(QslEditTest, AFolderWhereTheFileShouldBeIsSaid)
{
    addList(QStringLiteral("00002"), {QStringLiteral("Typ=TWO")});
    const QString path = QslPfad(QStringLiteral("A"), QStringLiteral("00002")).replace(u'\\', u'/');
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path));
    for (const int lang : {1, 2}) {
        prog().LangNr = lang;
        QString text;
        answer("qsldatei", Mb::OK, &text);
        frmQslEdit::Run(QStringLiteral("00002"), services());
        EXPECT_TRUE(text.contains(QFileInfo(path).fileName())) << text.toStdString();
        EXPECT_TRUE(text.contains(lang == 2 ? QStringLiteral("folder") : QStringLiteral("Ordner"))) << text.toStdString();
    }
    expectDone();
}

// ---- saving

TEST_F(QslEditTest, HeadChecksStopTheSaveOnTheirRow)
{
    struct Case {
        const char* name;
        QString head, description;
        const char* message;
        QString argument;
        int row;
    };
    const QString t21 = QStringLiteral("T").repeated(21), a21 = QStringLiteral("A").repeated(21);
    const Case cases[] = {
        {"TypBeforeAn", QStringLiteral("Typ=%1,An=%2").arg(t21, a21), QStringLiteral("Be=x"), "504",
         QStringLiteral("Typ=") + t21, 0},
        {"AnTooLong", QStringLiteral("Typ=LIST1,An=") + a21, QStringLiteral("Be=x"), "504", QStringLiteral("An=") + a21, 0},
        {"ApostropheInDescription", QStringLiteral("Typ=LIST1"), QStringLiteral("Be=it's"), "31",
         QStringLiteral("it's"), 1},
        {"ItemNumberBlockTooLong", QStringLiteral("Typ=LIST1,Yk=123456-123456-1234"), QStringLiteral("Be=x"), "120",
         QStringLiteral(":  Yk=123456-123456-1234"), 0},
    };
    const QByteArray before = fileBytes();
    for (const Case& c : cases) {
        QslEditModelTestAccess::setRow(model, 0, c.head);
        QslEditModelTestAccess::setRow(model, 1, c.description);
        model.setCurrentRow(5);
        QString text;
        answer(c.message, Mb::OK, &text);
        EXPECT_FALSE(model.commands().SaveQsl()) << c.name;
        EXPECT_TRUE(text.contains(c.argument)) << c.name << ": " << text.toStdString();
        EXPECT_EQ(model.currentRow(), c.row) << c.name;
        EXPECT_EQ(model.rows().state().highlRow, c.row) << c.name;
        EXPECT_EQ(fileBytes(), before) << c.name;
    }
    expectDone();
}

TEST_F(QslEditTest, FaultyPositionStopsWithThatRowInTheLineEditor)
{
    QslEditModelTestAccess::setRow(model, 6, QStringLiteral("Stck=1,Typ=P6,S,Xyz=1"));
    QslEditModelTestAccess::setRow(model, 7, QStringLiteral("Text line without a position, Xyz=1"));
    QslEditModelTestAccess::setRow(model, 8, QStringLiteral("Stck=1,Typ=P8! comment,S,Xyz=1"));
    QslEditModelTestAccess::setChanged(model, true);
    QString text;
    answer("120", Mb::OK, &text);
    EXPECT_FALSE(model.commands().SaveQsl());
    EXPECT_TRUE(text.contains(QStringLiteral("Xyz"))) << text.toStdString();
    EXPECT_EQ(model.currentRow(), 6);
    EXPECT_EQ(model.line().state().aktbtText, model.rows().state().rows[6]);
    EXPECT_TRUE(model.rows().state().qslChanged);
    QslEditModelTestAccess::setRow(model, 6, QStringLiteral("Stck=1,Typ=P6,S,Tei=1"));
    answer("110", Mb::OK);
    EXPECT_TRUE(model.commands().SaveQsl()) << "neither the text line nor the comment is examined";
    expectDone();
}

TEST_F(QslEditTest, PositionValuesThatAreNoNumbersStopTheSave)
{
    // The quantity is read by the same check as everywhere a Q-list is read: a
    // line the prediction would count as 0 pieces is not saved.
    struct Case {
        const char* line;
        const char* said; // part of the message
    };
    const Case cases[] = {
        {"Stck=abc,Typ=IC-CPU32", "Stck: \"abc\" is not a number"},
        {"Stck=-1e8,Typ=IC-CPU32", "Stck: \"-1e8\" is above the upper limit of 9999999"},
        {"Stck=2,Typ=IC-CPU32,S,Dtu=abc", "Dtu: \"abc\" is not a number"},
        {"Stck=2,Typ=IC-CPU32,S,Tei=-5", "Tei: \"-5\""},
        {"Stck=2,Typ=IC-CPU32,S,Kf=-2", "Kf: \"-2\" is no factor"},
        {"Stck=2,Typ=IC-CPU32,S,Kf=0", "Kf: \"0\" is no factor; it is above 0"},
    };
    const QByteArray before = fileBytes();
    for (const Case& c : cases) {
        QslEditModelTestAccess::setRow(model, 6, QString::fromLatin1(c.line));
        model.setCurrentRow(2);
        QslEditModelTestAccess::setChanged(model, true);
        QString text;
        answer("120", Mb::OK, &text);
        EXPECT_FALSE(model.commands().SaveQsl()) << c.line;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.said))) << c.line << ": " << text.toStdString();
        EXPECT_EQ(model.currentRow(), 6) << c.line;
        EXPECT_EQ(fileBytes(), before) << c.line;
    }
    // A locked position (-1) and numbers of their kind pass.
    QslEditModelTestAccess::setRow(model, 6, QStringLiteral("Stck=-1,Typ=IC-CPU32,S,Dtu=-5,Tei=0/30,Kf=1.5"));
    answer("110", Mb::OK);
    EXPECT_TRUE(model.commands().SaveQsl());
    expectDone();
}

// The save check shows a pi factor's key with the Greek pi, in either
// language, in the key it names and in the line it quotes: its messages pass
// the code pages of the message tables, which have no pi, and the key read
// "?qem", "âqem" or "ãqem".
TEST_F(QslEditTest, SaveCheckMessagesShowThePiSign)
{
    const QString pi(PiChar);
    const struct {
        QString line;
        bool quoted; // the message quotes the whole line
    } cases[] = {
        {QStringLiteral("Stck=2,Typ=P6,S,%1qem=1.5").arg(pi), false},     // a key the list does not allow
        {QStringLiteral("Stck=2,Typ=P6,S,%1qem=2,%1qem=3").arg(pi), true}, // written twice
        {QStringLiteral("Stck=2,Typ=P6,S,%1qem=0").arg(pi), true},         // no pi factor
    };
    for (const int language : {1, 2}) {
        prog().LangNr = language;
        for (const auto& [line, quoted] : cases) {
            QslEditModelTestAccess::setRow(model, 6, line);
            model.setCurrentRow(2);
            QslEditModelTestAccess::setChanged(model, true);
            QString text;
            answer("120", Mb::OK, &text);
            EXPECT_FALSE(model.commands().SaveQsl());
            EXPECT_TRUE(text.contains(pi + QStringLiteral("qem"))) << language << ": " << text.toStdString();
            if (quoted) {
                EXPECT_TRUE(text.contains(line)) << "the line as typed: " << text.toStdString();
            }
            for (const char16_t stray : {u'?', u'\u00e3', u'\u00e2', u'\u00d2'})
                EXPECT_FALSE(text.contains(QChar(stray) + QStringLiteral("qem"))) << language << ": " << text.toStdString();
        }
    }
    expectDone();
}

TEST_F(QslEditTest, IdentityOfAnotherListStopsTheSaveButNotTheListsOwn)
{
    addList(QStringLiteral("00002"), {QStringLiteral("Typ=OTHER"), QStringLiteral("Be=")});
    QslEditModelTestAccess::setRow(model, 0, QStringLiteral("Typ=other"));
    QString text;
    answer("107", Mb::OK, &text);
    EXPECT_FALSE(model.commands().SaveQsl());
    EXPECT_TRUE(text.contains(QStringLiteral("OTHER"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QslPfad(QStringLiteral("A"), QStringLiteral("00002")))) << text.toStdString();
    EXPECT_EQ(model.currentRow(), 1);

    // A new identity saved twice in one window: the second save finds the list
    // itself under its new Typ.
    QslEditModelTestAccess::setRow(model, 0, QStringLiteral("Typ=NEWT"));
    answer("110", Mb::OK);
    EXPECT_TRUE(model.commands().SaveQsl());
    QslEditModelTestAccess::setRow(model, 3, QStringLiteral("Stck=2,Typ=P3"));
    answer("110", Mb::OK);
    EXPECT_TRUE(model.commands().SaveQsl());
    expectDone();
}

TEST_F(QslEditTest, UnchangedHeadIsNotLookedUp)
{
    // An older list holds the same Typ: a look-up would find it first.
    addRow(QStringLiteral("00000"), QStringLiteral("LIST1"));
    QslEditModelTestAccess::setRow(model, 2, QStringLiteral("Stck=3,Typ=P2"));
    answer("110", Mb::OK);
    EXPECT_TRUE(model.commands().SaveQsl());
    expectDone();
}

TEST_F(QslEditTest, RemovedItemNumberIsNotLookedUp)
{
    addList(QStringLiteral("00002"), {QStringLiteral("Typ=LIST2,Yk=A12345-B1234-C123-A1"), QStringLiteral("Be=")});
    QslEditModel second(services());
    ASSERT_TRUE(second.Open(QStringLiteral("00002")));
    QslEditModelTestAccess::setRow(second, 0, QStringLiteral("Typ=LIST2"));
    answer("110", Mb::OK);
    EXPECT_TRUE(second.commands().SaveQsl());
    expectDone();
}

TEST_F(QslEditTest, FileIsWrittenRowByRowWithMarks)
{
    QslEditModelTestAccess::setRow(model, 3, QString());
    QslEditModelTestAccess::setRow(model, 4, QStringLiteral("Stck=1,Typ=P4,S,") + PiChar + QStringLiteral("qem=2"));
    prog().AbkListen[5] += QStringLiteral(",{pi}qem");
    model.appendRow(QString());
    QslEditModelTestAccess::setChanged(model, true);
    QString text;
    answer("110", Mb::OK, &text);
    ASSERT_TRUE(model.commands().SaveQsl());
    // The file as the system writes its path.
    EXPECT_TRUE(text.contains(QStringLiteral("A0/00/01"))) << text.toStdString();
    EXPECT_FALSE(text.contains(u'\\')) << text.toStdString();
    const QList<QByteArray> lines = fileBytes().split('\n');
    ASSERT_EQ(lines.size(), 11) << "ten rows and nothing after the last line end";
    EXPECT_EQ(lines[3], QByteArray("*\xfe\r"));
    EXPECT_EQ(lines[4], QByteArray("*Stck=1,Typ=P4,S,\xe3qem=2\xfe\r"));
    EXPECT_EQ(lines[9], QByteArray("*Stck=1,Typ=P9\xfe\r"));
    EXPECT_FALSE(model.rows().state().qslChanged);
    answer("119", Mb::OK);
    model.commands().MenuQSL(QStringLiteral("save"));
    expectDone();
}

TEST_F(QslEditTest, FailedFileWriteKeepsTheRecordAndIsReported)
{
    // A folder where the file should be: the file cannot be replaced.
    const QString native = QString(file).replace(u'\\', u'/');
    QFile::remove(native);
    QDir().mkpath(native);
    QslEditModelTestAccess::setRow(model, 0, QStringLiteral("Typ=RENAMED"));
    QslEditModelTestAccess::setChanged(model, true);
    ui.expect(QuestionKind::Error, QStringLiteral("frmQslEdit.MenuQSL"),
              Answer::button(ErrPtnr::LeaveProcedure));
    model.commands().MenuQSL(QStringLiteral("save"));
    EXPECT_TRUE(model.rows().state().qslChanged);
    auto db = direct();
    EXPECT_EQ(db->snapshot(QStringLiteral("select typ from qldb where ln='00001'")).text(0).trimmed(),
              QStringLiteral("LIST1"));
    // The failed save leaves the editor usable: Ctrl+Enter still takes the
    // current row into the line editor.
    model.line().setAktBT(QString());
    ASSERT_FALSE(model.rows().state().rows[model.currentRow()].isEmpty());
    model.line().AktBT_KeyPress(10);
    EXPECT_EQ(model.line().state().aktbtText, model.rows().state().rows[model.currentRow()]);
    expectDone();
}

// ---- commands and their questions

TEST_F(QslEditTest, ChangedLineAtCloseIsSavedWithYesAndKeptWithCancel)
{
    edit(QStringLiteral("Be=second"));
    answer("122", Mb::Cancel);
    model.commands().MenuQSL(QStringLiteral("cancel"));
    EXPECT_EQ(model.window().tag, QStringLiteral("0"));
    EXPECT_EQ(model.line().state().aktbtText, QStringLiteral("Be=second"));

    answer("122", Mb::Yes);
    answer("110", Mb::OK);
    model.commands().MenuQSL(QStringLiteral("cancel"));
    EXPECT_EQ(model.window().tag, QStringLiteral("1"));
    EXPECT_TRUE(fileBytes().contains("*Be=second\xfe"));
    expectDone();
}

TEST_F(QslEditTest, UnsavedChangesAtClose)
{
    struct Case {
        int button;
        const char* tag;
        bool saved;
    };
    for (const Case c : {Case{Mb::Cancel, "0", false}, Case{Mb::No, "1", false}, Case{Mb::Yes, "1", true}}) {
        model.setTag(QStringLiteral("0"));
        QslEditModelTestAccess::setRow(model, 1, QStringLiteral("Be=changed %1").arg(c.button));
        QslEditModelTestAccess::setChanged(model, true);
        answer("163", c.button);
        if (c.saved)
            answer("110", Mb::OK);
        model.commands().MenuQSL(QStringLiteral("cancel"));
        EXPECT_EQ(model.window().tag, QString::fromLatin1(c.tag)) << c.button;
        EXPECT_EQ(fileBytes().contains(QStringLiteral("Be=changed %1").arg(c.button).toLatin1()), c.saved) << c.button;
    }
    expectDone();
}

TEST_F(QslEditTest, SaveThatStopsKeepsTheWindowOpenOnTheFaultyLine)
{
    QslEditModelTestAccess::setRow(model, 7, QStringLiteral("Stck=1,Typ=P7,S,Xyz=1"));
    QslEditModelTestAccess::setChanged(model, true);
    answer("163", Mb::Yes);
    answer("120", Mb::OK);
    model.commands().MenuQSL(QStringLiteral("cancel"));
    EXPECT_EQ(model.window().tag, QStringLiteral("0"));
    EXPECT_EQ(model.currentRow(), 7);
    EXPECT_TRUE(model.rows().state().qslChanged);

    // The same for a command: the export does not run on the old file.
    answer("163", Mb::Yes);
    answer("120", Mb::OK);
    model.commands().MenuQSL(QStringLiteral("5kopie"));
    expectDone();
}

TEST_F(QslEditTest, PrintOfAChangedListAsksAndCancelPrintsNothing)
{
    QslEditModelTestAccess::setChanged(model, true);
    answer("153", Mb::Cancel);
    model.commands().MenuQSL(QStringLiteral("print"));
    EXPECT_TRUE(model.rows().state().qslChanged);
    expectDone();
}

TEST_F(QslEditTest, ChangedLineBeforeSaveAsks103)
{
    edit(QStringLiteral("Be=kept"));
    answer("103", Mb::Yes);
    answer("110", Mb::OK);
    model.commands().MenuQSL(QStringLiteral("save"));
    EXPECT_EQ(model.rows().state().rows[1], QStringLiteral("Be=kept"));
    EXPECT_FALSE(model.rows().state().qslChanged);

    edit(QStringLiteral("Be=dropped"));
    answer("103", Mb::No);
    answer("119", Mb::OK);
    model.commands().MenuQSL(QStringLiteral("save"));
    EXPECT_EQ(model.line().state().aktbtText, QStringLiteral("Be=kept"));
    expectDone();
}

TEST_F(QslEditTest, ImportKeepsTheChangeMarkAndTakesAddedLines)
{
    QString mode;
    int added = 0;
    testLinks.edit<ComponentEditorLink>().Show0 = [&](QString&, const QString& m) {
        mode = m;
        for (int i = 0; i < added; ++i)
            model.appendRow(QStringLiteral("Stck=1,Typ=NEW%1").arg(i));
    };
    for (const bool before : {false, true}) {
        QslEditModelTestAccess::setChanged(model, before);
        model.commands().MenuQSL(QStringLiteral("import"));
        EXPECT_EQ(model.rows().state().qslChanged, before);
        EXPECT_EQ(model.rows().state().rows.size(), 10);
    }
    EXPECT_EQ(mode, QStringLiteral("add"));
    QslEditModelTestAccess::setChanged(model, false);
    added = 2;
    model.commands().MenuQSL(QStringLiteral("import"));
    EXPECT_TRUE(model.rows().state().qslChanged);
    EXPECT_EQ(model.currentRow(), 11);
    EXPECT_EQ(model.line().state().aktbtText, QStringLiteral("Stck=1,Typ=NEW1"));
    expectDone();
}

// Stress data entered for a position through the dialogue of the editor go into
// the position's row at once and into the line editor; the list is then
// changed. An entry that changes nothing changes nothing.
TEST_F(QslEditTest, StressDataReachTheRowAndTheLine)
{
    auto& procedures = frmBEProgEin::state().procedures;
    const auto kept = procedures.PosStressEingabe;
    QString entered = QStringLiteral(",S,Tei=10");
    procedures.PosStressEingabe = [&entered](QString& pos, int) { pos += entered; };
    model.line().BT_Click(3);
    QslEditModelTestAccess::setChanged(model, false);
    model.commands().MenuQSL(QStringLiteral("dias"));
    EXPECT_EQ(model.rows().state().rows[3], QStringLiteral("Stck=1,Typ=P3,S,Tei=10"));
    EXPECT_EQ(model.line().state().aktbtText, model.rows().state().rows[3]);
    EXPECT_TRUE(model.rows().state().qslChanged);
    // Moving on keeps the row and asks nothing: the line is no pending edit.
    model.line().BT_Click(4);
    EXPECT_EQ(model.rows().state().rows[3], QStringLiteral("Stck=1,Typ=P3,S,Tei=10"));

    QslEditModelTestAccess::setChanged(model, false);
    entered.clear();
    model.commands().MenuQSL(QStringLiteral("dias"));
    EXPECT_FALSE(model.rows().state().qslChanged);
    EXPECT_EQ(model.line().state().aktbtText, QStringLiteral("Stck=1,Typ=P4"));
    procedures.PosStressEingabe = kept;
    expectDone();
}

TEST_F(QslEditTest, ComponentDataListGoesToTheListing)
{
    QString desc;
    listComponents = [&desc](const QString& d) { desc = d; };
    model.commands().MenuQSL(QStringLiteral("belist"));
    EXPECT_EQ(desc, QStringLiteral("Ln=00001"));
    expectDone();
}

TEST_F(QslEditTest, DeleteClosesTheWindowOnlyWhenTheListIsGone)
{
    answer("160", Mb::No);
    model.commands().MenuQSL(QStringLiteral("del"));
    EXPECT_EQ(model.window().tag, QStringLiteral("0"));
    answer("160", Mb::Yes);
    model.commands().MenuQSL(QStringLiteral("del"));
    EXPECT_EQ(model.window().tag, QStringLiteral("1"));
    expectDone();
}

// ---- the parameter popup

class QslPopupTest : public QslEditTest {
protected:
    // Opens the popup on row r holding text, choosing the item of abk.
    void popup(int r, const QString& text, const QString& abk)
    {
        QslEditModelTestAccess::setRow(model, r, text);
        model.setCurrentRow(r);
        model.line().BT_SelChange(r);
        model.line().setAktBT(text);
        ui.expect(QuestionKind::QslPopup, QStringLiteral("up"), [abk](const Question& q) {
            const QStringList tags = paramsOf<PopupParams>(q).tags;
            for (const QString& t : tags)
                if (t.section(u',', 0, 0) == abk)
                    return Answer::word(t);
            return Answer::cancel();
        });
        model.commands().ParamPopup();
    }
    void value(const QString& abk, const QString& v)
    {
        Answer a;
        a.values = QStringList{v};
        ui.expect(QuestionKind::Value, abk, a);
    }
};

// The popup's items and the lines it makes are its own (qslparampopuptest.cpp);
// the editor puts the line into the line editor and into its row, as Enter
// would, so that the list shows the value the line shows; the list counts as
// changed until it is saved.
TEST_F(QslPopupTest, ChosenValueGoesIntoTheLineEditorAndItsRow)
{
    const QString line = QStringLiteral("Stck=2,Typ=P3,Q,Bac=1234,S,Kf=2! spare");
    value(QStringLiteral("Tei"), QStringLiteral("15"));
    popup(5, line, QStringLiteral("Tei"));
    EXPECT_EQ(model.line().state().aktbtText, QStringLiteral("Stck=2,Typ=P3,S,Kf=2,Tei=15! spare"));
    EXPECT_EQ(model.rows().state().rows[5], model.line().state().aktbtText);
    EXPECT_FALSE(model.line().lineChanged()) << "the line is stored in its row";
    EXPECT_TRUE(model.rows().state().qslChanged);
    EXPECT_EQ(model.line().state().selStart, model.line().state().aktbtText.size()) << "the caret at the end";
    // A dismissed popup leaves the line and its row as they were, and a line
    // typed but not stored waits for Enter still.
    QslEditModelTestAccess::setChanged(model, false);
    popup(3, QStringLiteral("Stck=1,Typ=P3"), QString());
    model.line().AktBT_Change(QStringLiteral("Stck=1,Typ=P4"), 13, 0);
    ui.expect(QuestionKind::QslPopup, QStringLiteral("up"), Answer::cancel());
    model.commands().ParamPopup();
    EXPECT_EQ(model.line().state().aktbtText, QStringLiteral("Stck=1,Typ=P4"));
    EXPECT_EQ(model.rows().state().rows[3], QStringLiteral("Stck=1,Typ=P3"));
    EXPECT_FALSE(model.rows().state().qslChanged);
    expectDone();
}

// A right click makes its row current, and the caption names that row; the
// popup offers a pi factor's key as the user writes it ("\u03c0qem").
TEST_F(QslPopupTest, RightClickNamesItsRowAndOffersPiKeysWithPi)
{
    prog().AbkListen[5] = QStringLiteral("Kf,{pi}qem");
    QString captionDuringPopup;
    QStringList keys;
    ui.expect(QuestionKind::QslPopup, QStringLiteral("up"), [&](const Question& q) {
        captionDuringPopup = model.rows().state().caption;
        for (const QString& c : q.choices)
            keys << c.section(u'\t', 0, 0);
        return Answer::cancel();
    });
    model.commands().BT_RightClick(6);
    EXPECT_EQ(model.currentRow(), 6);
    EXPECT_TRUE(captionDuringPopup.endsWith(QStringLiteral("Lines:   10/7"))) << captionDuringPopup.toStdString();
    EXPECT_TRUE(model.rows().state().caption.endsWith(QStringLiteral("Lines:   10/7"))) << model.rows().state().caption.toStdString();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("Kf"), QStringLiteral("\u03c0qem")}));
    expectDone();
}

TEST_F(QslPopupTest, LinesThatOfferNoParametersBeep)
{
    for (const int r : {1, 2}) {
        const int beeps = ui.beeps;
        model.setCurrentRow(r);
        model.line().setAktBT(r == 1 ? QStringLiteral("Be=first list") : QStringLiteral("a text line"));
        model.commands().ParamPopup();
        EXPECT_EQ(ui.beeps, beeps + 1) << r;
    }
    expectDone();
}

} // namespace

namespace {

// An editor made without one of its services stops the program naming it, not
// at the first command that needs it.
class QslEditServicesDeathTest : public ::testing::TestWithParam<const char*> {};

TEST_P(QslEditServicesDeathTest, MissingServiceStopsNamingIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string name = GetParam();
    QslEditServices services = QslEditModel::programServices();
    if (name == "startUp")
        services.startUp = nullptr;
    else if (name == "listComponents")
        services.listComponents = nullptr;
    else
        services.classParameters = nullptr;
    EXPECT_DEATH({ QslEditModel model(services); }, "QslEditServices::" + name);
}

INSTANTIATE_TEST_SUITE_P(EachService, QslEditServicesDeathTest,
                         ::testing::Values("startUp", "listComponents", "classParameters"));

} // namespace
