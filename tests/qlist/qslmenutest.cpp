/*
 * Tests that the main menu's Q-list keys open the right dialog or run the right action. The
 * fixture sets the interface language and makes the distribution the current directory. It seeds
 * list 00000 and installs the entry procedures into a dispatcher bound to a view that swallows the
 * screen calls. Each test queues the questions it expects on the scripted interaction, fires one
 * key through MenuTARN, then checks what the answers captured and that every queued question was
 * asked.
 */
#include "common/testlinks.h"
#include "app/procedures.h"
#include "frame/workslots.h"
#include "qldbtest.h"
#include "main_window/menutarn.h"
#include "qlist/qliststate.h"
#include "qlist/qslcommands.h"
#include "qlist/qslneu.h"
#include "qlist_ui/qsledit.h"

namespace {

// The editor as the program opens it, without the run's start-up work.
void openWithoutStartUp(const QString& Ln)
{
    // The program's own services are kept, with only startUp replaced by one that reports success.
    QslEditServices services = QslEditModel::programServices();
    services.startUp = [] { return true; };
    frmQslEdit::Run(Ln, std::move(services));
}

// Every override does nothing except endProgram, which sets ended; the Edit test checks it stays
// false after the editor is cancelled.
class QuietView : public MainView {
public:
    void setMenusEnabled(bool) override {}
    void setStatusLine(const QString&) override {}
    void hidePicture() override {}
    void focusMain() override {}
    void showConfiguration() override {}
    void relocalize() override {}
    void endProgram() override { ended = true; }
    void showAbout(const QString&) override {}
    bool ended = false;
};

// The main menu's Q-list commands, run under the menu's busy protocol.
class QslMenu : public QlListsFixture {
protected:
    QslMenu()
    {
        prog().LangNr = 2;
        prog().LangDir = QStringLiteral("dd\\");
        QDir::setCurrent(testutil::distDir());
        // The Edit test expects this list's rows, and the import and recreate tests build on 00000
        // being the last list.
        addList(QStringLiteral("00000"), {QStringLiteral("Typ=ABC"), QStringLiteral("Be=")});
        installEntryProcedures(dispatcher);
    }
    QuietView view;
    MenuDispatcher dispatcher{view};
    ScriptedInteraction& ui = program.ui();
};

// copyKind defaults to 0 for the first three cases; the two exports share mode 5 and differ only
// in copyKind, 5 against 3.
struct ModeCase {
    const char* name;
    const char* key;
    int mode;
    int copyKind = 0;
};
// Lets the test framework show the case name.
void PrintTo(const ModeCase& c, std::ostream* os)
{
    *os << c.name;
}

class QslMenuModes : public QslMenu, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(QslMenuModes, KeyOpensHeadDialogInItsMode)
{
    // Starting at -1 makes a dialog that never opened fail even a case that expects 0.
    int mode = -1;
    int copyKind = -1;
    ui.expect(QuestionKind::NewQsl, QStringLiteral("frmQslNeu"), [&](const Question& q) {
        mode = modelOf<QslNeuModel>(q)->mode;
        copyKind = modelOf<QslNeuModel>(q)->copyKind;
        // Cancel ends the dialog at once; only the mode it was opened in is checked.
        return Answer::cancel();
    });
    dispatcher.MenuTARN(QString::fromLatin1(GetParam().key));
    EXPECT_EQ(mode, GetParam().mode);
    EXPECT_EQ(copyKind, GetParam().copyKind);
    EXPECT_TRUE(ui.allUsed());
}

INSTANTIATE_TEST_SUITE_P(Keys, QslMenuModes,
                         ::testing::Values(ModeCase{"New", "ql.new", 0}, ModeCase{"Edit", "ql.edit", 1},
                                           ModeCase{"Delete", "ql.del", 2}, ModeCase{"Copy", "4kopie", 4, 4},
                                           ModeCase{"ExportToFile", "5kopie", 5, 5},
                                           ModeCase{"ExportToDatabase", "3kopie", 5, 3}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(QslMenu, EditOpensHeadDialogThenTheEditor)
{
    ReplacedLinks testLinks;
    // While testLinks lives, the head dialog opens the editor through openWithoutStartUp.
    testLinks.edit<QslCommandLinks>().openEditor = openWithoutStartUp;
    Answer typed;
    typed.values = {QStringLiteral("abc")};
    ui.expect(QuestionKind::NewQsl, QStringLiteral("frmQslNeu"), typed);
    QStringList rows;
    ui.expect(QuestionKind::QslEditor, QStringLiteral("frmQslEdit"), [&rows](const Question& q) {
        auto* editor = modelOf<QslEditModel>(q);
        rows = editor->rows().state().rows;
        // The editor is cancelled through its own command before answering, so the last checks can
        // see qlistState().QslEdit cleared and the program not ended.
        editor->commands().MenuQSL(QStringLiteral("cancel"));
        return Answer::cancel();
    });
    dispatcher.MenuTARN(QStringLiteral("ql.edit"));
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Typ=ABC"), QStringLiteral("Be=")}));
    EXPECT_TRUE(ui.allUsed());
    EXPECT_FALSE(view.ended);
    EXPECT_EQ(qlistState().QslEdit, nullptr);
}

TEST_F(QslMenu, ImportedFileIsOpenedInTheEditor)
{
    const QString source = root.filePath(QStringLiteral("src.txt"));
    testutil::writeFile(source, QByteArray("Typ=IMP\r\nBe=x\r\n"));
    prog().WorkStr[Slot::ProgramDir] = testutil::distDir();
    ui.expect(QuestionKind::OpenFile, QStringLiteral("1kopie"), Answer::word(source));
    ReplacedLinks testLinks;
    testLinks.edit<QslCommandLinks>().openEditor = openWithoutStartUp;
    QString opened;
    ui.expect(QuestionKind::QslEditor, QStringLiteral("frmQslEdit"), [&opened](const Question& q) {
        opened = modelOf<QslEditModel>(q)->session().number();
        return Answer::cancel();
    });
    dispatcher.MenuTARN(QStringLiteral("1kopie"));
    // The imported file becomes a new list numbered after the seeded 00000.
    EXPECT_EQ(opened, QStringLiteral("00001"));
    EXPECT_TRUE(ui.allUsed()) << ui.unused().join(u' ').toStdString();
}

TEST_F(QslMenu, CancelledImportOpensNothing)
{
    // No editor question is queued, so allUsed passing shows that nothing else was asked.
    ui.expect(QuestionKind::OpenFile, QStringLiteral("1kopie"), Answer::cancel());
    dispatcher.MenuTARN(QStringLiteral("1kopie"));
    EXPECT_TRUE(ui.allUsed());
}

TEST_F(QslMenu, DatabasePageRecreateRebuildsCurrentDatabase)
{
    ui.expect(QuestionKind::Screen, QStringLiteral("qsl\\isam#menu"), Answer::word(QStringLiteral("RECREATE")));
    // The root directory receives the rebuild's output, while the absolute LangDir still finds the
    // page in the distribution.
    QDir::setCurrent(root.path());
    // The page is read from the installation: the rebuild writes its reports here.
    prog().LangDir = testutil::distDir() + QStringLiteral("/dd\\");
    dispatcher.MenuTARN(QStringLiteral("ql.db"));
    EXPECT_TRUE(ui.allUsed()) << ui.unused().join(u' ').toStdString();
    EXPECT_EQ(ui.headlessBox().waited.value(0),
              QStringLiteral("Q-list database    A    recreated.      Last Q-list:    00000"));
}

TEST_F(QslMenu, DatabasePageCreateAsksTheLetter)
{
    ui.expect(QuestionKind::Screen, QStringLiteral("qsl\\isam#menu"), Answer::word(QStringLiteral("CREATE")));
    Answer letter;
    letter.values = {QStringLiteral("q")};
    ui.expect(QuestionKind::Screen, QStringLiteral("qsl\\isam#neuqz"), letter);
    // The database file is then checked under root, and slot Qz holds "Q" in upper case although
    // "q" was typed.
    ui.expect(QuestionKind::Message, QStringLiteral("3"), Answer::button(Mb::OK));
    dispatcher.MenuTARN(QStringLiteral("ql.db"));
    EXPECT_TRUE(ui.allUsed()) << ui.unused().join(u' ').toStdString();
    EXPECT_TRUE(QFileInfo::exists(root.filePath(QStringLiteral("dbase_Q/qldb.sqlite"))));
    EXPECT_EQ(prog().WorkStr[Slot::Qz], QStringLiteral("Q"));
}

} // namespace
