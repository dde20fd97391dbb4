/*
 * Tests of the main window frmTARN and its menu dispatcher, run against a temporary installation
 * that Main has started up to the main window. The ScriptedProgram answers each dialog from
 * expectations queued with sp.ui().expect, and counts beeps. A RecordingLauncher stands in for
 * opening files and addresses: it records each path and returns its result flag. Each test builds
 * a window, sometimes registers the program's commands with installEntryProcedures, sends a key
 * through dispatcher().MenuTARN, and then checks the questions asked, the beeps, what was opened,
 * and that the bar actions are enabled again and MenuRunning is cleared.
 */
#include "app/procedures.h"
#include "common/testutil.h"
#include "main_window/frmtarn.h"
#include "frame/launcher.h"
#include <QTemporaryDir>
#include "main_window/menutarn.h"
#include "frame/restext.h"
#include "startup/tarnstart.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace testutil;

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(inst.ok());
        ASSERT_EQ(Main(inst.programFile(), QString()).action, StartAction::ShowMain);
        // The launcher is a fixture member, so TearDown sets it back to nullptr before the member
        // is destroyed, and no later test records into it.
        setLauncher(&launcher);
    }
    void TearDown() override { setLauncher(nullptr); }
    TempInstallation inst;
    ScriptedProgram sp;
    RecordingLauncher launcher;
};

TEST_F(MainWindowTest, EveryItemHasItsCaptionAndKeyInBothLanguages)
{
    // The same window checks run once in each interface language, with LangNr set before the
    // window is built.
    for (int lang : {1, 2}) {
        prog().LangNr = lang;
        frmTARN w;
        int commands = 0;
        for (const MenuEntry& e : menuTree()) {
            const DesignCaption d = parseDesignCaption(e.designCaption);
            // Unnumbered captions and top-level entries that only open a submenu (array 0, submenu
            // above 0) are not commands; the count of 38 below depends on this filter.
            if (!d.numbered || (e.array == 0 && e.submenu > 0))
                continue;
            QAction* a = w.actionForKey(d.key);
            ASSERT_NE(a, nullptr) << e.designCaption.toStdString();
            // The caption an action shows is entry d.number of resource 1557 in that language,
            // trimmed.
            EXPECT_EQ(a->text(), ResStr(1557, d.number, lang).trimmed()) << e.designCaption.toStdString();
            ++commands;
        }
        EXPECT_EQ(commands, 38); // captions 2..43 without the five drop-down titles of the bar
        EXPECT_EQ(w.barActions().size(), 6);
        EXPECT_EQ(w.actionForKey("exit")->shortcut(), QKeySequence("F5"));
        EXPECT_EQ(w.actionForKey("ql.del")->shortcut(), QKeySequence("Ctrl+F5"));
    }
}

TEST_F(MainWindowTest, KeyDuringACommandOnlyBeeps)
{
    frmTARN w;
    int inner = 0;
    // The inner command first checks that the bar is disabled while a command runs, then sends
    // "exit" in the middle of it. The test expects that nested key only to beep: "exit" never
    // runs, there is exactly one beep, and afterwards the bar is enabled and MenuRunning is false.
    w.dispatcher().setCommand("config", [&] {
        EXPECT_FALSE(w.barActions().front()->isEnabled());
        w.dispatcher().MenuTARN("exit"); // arrives while "config" runs
        ++inner;
    });
    bool exited = false;
    w.dispatcher().setCommand("exit", [&] { exited = true; });
    w.dispatcher().MenuTARN("config");
    EXPECT_EQ(inner, 1);
    EXPECT_FALSE(exited);
    EXPECT_EQ(sp.ui().beeps, 1);
    EXPECT_TRUE(w.barActions().front()->isEnabled());
    EXPECT_FALSE(prog().MenuRunning);
}

TEST_F(MainWindowTest, MenusComeBackAfterACommandThatThrows)
{
    frmTARN w;
    // An exception thrown by a command is shown as an Error question keyed "frmTARN.MenuTARN". The
    // menus must still be restored, leaving menuBusy false.
    w.dispatcher().setCommand("yk", [] { throw std::runtime_error("broken"); });
    sp.ui().expect(QuestionKind::Error, "frmTARN.MenuTARN", Answer::button(1));
    w.dispatcher().MenuTARN("yk");
    EXPECT_TRUE(sp.ui().allUsed());
    for (QAction* a : w.barActions())
        EXPECT_TRUE(a->isEnabled());
    EXPECT_FALSE(prog().MenuRunning);
    EXPECT_FALSE(w.dispatcher().menuBusy());
}

// Every key the menus can send has an answer once the program's commands are
// registered: a forgotten registration shows here, not as a dead menu item.
TEST_F(MainWindowTest, EveryKeyOfTheMenusIsAnswered)
{
    frmTARN w;
    installEntryProcedures(w.dispatcher());
    // Same filter as the caption test: every numbered command key must be known once
    // installEntryProcedures has run.
    for (const MenuEntry& e : menuTree()) {
        const DesignCaption d = parseDesignCaption(e.designCaption);
        if (!d.numbered || (e.array == 0 && e.submenu > 0))
            continue;
        EXPECT_TRUE(w.dispatcher().knows(d.key)) << d.key.toStdString();
    }
}

// A key nothing answers is a fault: the error dialog names it, and the menus
// come back.
TEST_F(MainWindowTest, AnUnknownKeyIsAFaultThatNamesIt)
{
    frmTARN w;
    sp.ui().expect(QuestionKind::Error, "frmTARN.MenuTARN", Answer::button(1));
    w.dispatcher().MenuTARN("ql.nosuch");
    ASSERT_TRUE(sp.ui().allUsed());
    ASSERT_FALSE(sp.ui().asked.isEmpty());
    // The fault message must name the key in double quotes.
    EXPECT_TRUE(sp.ui().asked.back().text.contains(QLatin1String("\"ql.nosuch\""))) << sp.ui().asked.back().text.toStdString();
    for (QAction* a : w.barActions())
        EXPECT_TRUE(a->isEnabled());
    EXPECT_FALSE(prog().MenuRunning);
}

TEST_F(MainWindowTest, SubmenuKeyHidesPictureForGood)
{
    frmTARN w;
    EXPECT_TRUE(w.pictureVisible());
    w.dispatcher().MenuTARN("12");
    EXPECT_FALSE(w.pictureVisible());
}

TEST_F(MainWindowTest, WebAndMailWithoutAddressSaySo)
{
    frmTARN w;
    // With no address configured, the answer is message "0" and nothing is passed to the launcher.
    sp.ui().expect(QuestionKind::Message, "0", Answer::button(Mb::OK));
    w.dispatcher().MenuTARN("www");
    EXPECT_TRUE(launcher.opened.isEmpty());
}

TEST_F(MainWindowTest, AWebAddressNothingOpensIsSaid)
{
    QTemporaryDir dir;
    // A separate ini with a WebSite entry is used. launcher.result false makes the open fail, so
    // the launcher is still asked once with the address, and the message keyed "adresse" must
    // repeat it.
    sp.program().IniFile = dir.filePath(QStringLiteral("tarn.ini"));
    testutil::writeFile(sp.program().IniFile, "[fewe]\r\nWebSite=https://tarn.test\r\n");
    launcher.result = false;
    QString told;
    sp.ui().expect(QuestionKind::Message, "adresse", [&told](const Question& q) {
        told = q.text;
        return Answer::button(Mb::OK);
    });
    frmTARN w;
    w.dispatcher().MenuTARN("www");
    EXPECT_EQ(launcher.opened, QStringList{"https://tarn.test"});
    EXPECT_TRUE(sp.ui().allUsed());
    EXPECT_TRUE(told.contains("https://tarn.test")) << told.toStdString();
}

TEST_F(MainWindowTest, DocumentsOpenAfterTheProtocol)
{
    frmTARN w;
    w.dispatcher().MenuTARN("hdbk");
    ASSERT_EQ(launcher.opened.size(), 1);
    EXPECT_TRUE(launcher.opened.front().endsWith("dd/hdbk.pdf"));
}

TEST_F(MainWindowTest, MissingDocumentIsSaidNotOpened)
{
    frmTARN w;
    ASSERT_TRUE(QFile::remove(inst.path("dd/tarn-start.pdf")));
    // The caption of menu entry 38 in language 1, with the accelerator '&' removed, is what the
    // message must quote, together with "nicht installiert" and the file name. Before the test,
    // the file is deleted so that "short" finds nothing to open.
    const QString entry = ResStr(1557, 38, 1).remove(u'&').trimmed();
    sp.ui().expect(QuestionKind::Message, "0", [&](const Question& q) {
        EXPECT_TRUE(q.text.contains("nicht installiert")) << q.text.toStdString();
        EXPECT_TRUE(q.text.contains(entry)) << q.text.toStdString();
        EXPECT_TRUE(q.text.contains("tarn-start.pdf")) << q.text.toStdString();
        return Answer::button(Mb::OK);
    });
    w.dispatcher().MenuTARN("short");
    EXPECT_TRUE(launcher.opened.isEmpty());
    EXPECT_TRUE(sp.ui().allUsed());
}

// A document the desktop has no viewer for is said, naming the file, instead
// of nothing happening after the click.
TEST_F(MainWindowTest, DocumentWithoutViewerIsSaid)
{
    frmTARN w;
    // The launcher is called once and reports failure. Message 482 must then name the file and say
    // that no viewer ("Anzeigeprogramm") is present.
    launcher.result = false;
    sp.ui().expect(QuestionKind::Message, "482", [&](const Question& q) {
        EXPECT_TRUE(q.text.contains("hdbk.pdf")) << q.text.toStdString();
        EXPECT_TRUE(q.text.contains("Anzeigeprogramm")) << q.text.toStdString();
        return Answer::button(Mb::OK);
    });
    w.dispatcher().MenuTARN("hdbk");
    EXPECT_EQ(launcher.opened.size(), 1);
    EXPECT_TRUE(sp.ui().allUsed());
}

// "be.add" starts the batch designation matching: it first asks for the
// workbook, and a cancelled choice ends it with a beep and no message.
TEST_F(MainWindowTest, BeAddAsksForTheWorkbook)
{
    for (int lang : {1, 2}) {
        prog().LangNr = lang;
        frmTARN w;
        installEntryProcedures(w.dispatcher());
        // The beep count is taken again in each pass because the counter keeps counting across
        // both languages; a cancel adds exactly one beep.
        const int beeps = sp.ui().beeps;
        sp.ui().expect(QuestionKind::OpenFile, "be.add", [&](const Question& q) {
            // The file question's text is item 0 of resource 1707 in the current language.
            EXPECT_EQ(q.text, ResStr(1707, 0, lang));
            return Answer::cancel();
        });
        w.dispatcher().MenuTARN("be.add");
        EXPECT_TRUE(sp.ui().allUsed());
        EXPECT_EQ(sp.ui().beeps, beeps + 1);
    }
}

// "ql.view" opens the browser of the current Q-list database.
TEST_F(MainWindowTest, QlViewOpensTheDatabaseBrowser)
{
    frmTARN w;
    installEntryProcedures(w.dispatcher());
    bool asked = false;
    // The database browser must be asked with a model attached; the answer reports it as applied.
    sp.ui().expect(QuestionKind::QlDbList, "frmQldbList", [&](const Question& q) {
        asked = q.hasModel();
        Answer a;
        a.applied = true;
        return a;
    });
    w.dispatcher().MenuTARN("ql.view");
    EXPECT_TRUE(asked);
    EXPECT_TRUE(sp.ui().allUsed());
}

TEST_F(MainWindowTest, BeDbAnsweredNoDoesNothing)
{
    frmTARN w;
    installEntryProcedures(w.dispatcher());
    // Answering No to message "33" must end the command; allUsed also fails if a question was left
    // unasked.
    sp.ui().expect(QuestionKind::Message, "33", Answer::button(Mb::No));
    w.dispatcher().MenuTARN("be.db");
    EXPECT_TRUE(sp.ui().allUsed());
}
} // namespace
