#include "app/procedures.h"
#include "common/testutil.h"
#include "frame/codepage.h"
#include "main_window/frmtarn.h"
#include "frame/paths.h"
#include "frame/markers.h"
#include "startup/tarnstart.h"
#include "qlist/qslfile.h"
#include "qlist_ui/frmqsledit.h"
#include "qlist_ui/qsledit.h"
#include "dialogue/dia.h"
#include "dialogue/textpage.h"

#include <QAction>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

// A user edits the demo board of the demo installation: a stress value set
// through the popup of a position, a new position typed in, both saved.
namespace {

using namespace testutil;

// The next popup of a line chooses the parameter key, whose value is given.
void expectPopupValue(ScriptedProgram& sp, const QString& key, const QString& value)
{
    sp.ui().expect(QuestionKind::QslPopup, "up", [key](const Question& q) {
        for (const QString& tag : paramsOf<PopupParams>(q).tags)
            if (tag.startsWith(key + u','))
                return Answer::word(tag);
        return Answer::cancel();
    });
    Answer given;
    given.values = {value};
    sp.ui().expect(QuestionKind::Value, key, given);
}

// Opens Q-list 1 from the main menu and lets act work in the editor window.
void editDemoBoard(ScriptedProgram& sp, frmTARN& main, const std::function<void(frmQslEditWindow&)>& act)
{
    Answer number;
    number.values = QStringList(8);
    number.values[7] = QStringLiteral("1");
    sp.ui().expect(QuestionKind::NewQsl, "frmQslNeu", number);
    sp.ui().expect(QuestionKind::QslEditor, "frmQslEdit", [&](const Question& q) {
        auto* model = modelOf<QslEditModel>(q);
        frmQslEditWindow window(*model, nullptr);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        act(window);
        window.close();
        EXPECT_EQ(model->window().tag, QStringLiteral("1"));
        model->setView(nullptr);
        Answer a;
        a.applied = true;
        return a;
    });
    main.actionForKey("ql.edit")->trigger();
    EXPECT_TRUE(sp.ui().allUsed()) << sp.ui().unused().join(' ').toStdString();
}

TEST(QslEditStory, PopupValueAndNewItemAreSaved)
{
    TempInstallation inst;
    ASSERT_TRUE(inst.ok());
    ScriptedProgram sp;
    ASSERT_EQ(Main(inst.programFile(), QString()).action, StartAction::ShowMain);
    prog().LangNr = 2;
    frmTARN main;
    installEntryProcedures(main.dispatcher());
    const QString file = nativePath(QslPfad(QStringLiteral("A"), QStringLiteral("00001")));

    QString position;
    editDemoBoard(sp, main, [&](frmQslEditWindow& w) {
        QTableWidget* grid = w.grid();
        ASSERT_GE(grid->rowCount(), 4);
        position = grid->item(3, 0)->text();
        // Right click on the position, "Tei" from the popup, value 15.
        expectPopupValue(sp, QStringLiteral("Tei"), QStringLiteral("15"));
        const QRect cell = grid->visualItemRect(grid->item(3, 0));
        QTest::mousePress(grid->viewport(), Qt::RightButton, {}, cell.center());
        EXPECT_EQ(w.lineEditor()->toPlainText(), position + QStringLiteral(",S,Tei=15"));
        QTest::keyClick(w.lineEditor(), Qt::Key_Return);
        sp.ui().expect(QuestionKind::Message, "110", Answer::button(Mb::OK));
        QTest::keyClick(w.lineEditor(), Qt::Key_F8);
    });
    ASSERT_FALSE(position.isEmpty());
    const QByteArray stored = "*" + toAnsi(position) + ",S,Tei=15\xfe\r\n";
    EXPECT_TRUE(readFile(file).contains(stored)) << readFile(file).toStdString();

    editDemoBoard(sp, main, [&](frmQslEditWindow& w) {
        EXPECT_EQ(w.grid()->item(3, 0)->text(), position + QStringLiteral(",S,Tei=15"));
        Answer entry;
        entry.values = QStringList{QString(), QStringLiteral("2,BC847,T"), QString(), QString()};
        entry.code = 13;
        sp.ui().expect(QuestionKind::Screen, "qsl\\kopfpos#neupos", entry);
        sp.ui().expect(QuestionKind::Screen, "qsl\\kopfpos#neupos", Answer::cancel());
        QTest::mouseClick(w.button("new"), Qt::LeftButton);
        EXPECT_EQ(w.lineEditor()->toPlainText(), QStringLiteral("Stck=2,Typ=BC847"));
        sp.ui().expect(QuestionKind::Message, "110", Answer::button(Mb::OK));
        QTest::mouseClick(w.button("save"), Qt::LeftButton);
    });
    EXPECT_TRUE(readFile(file).endsWith("*Stck=2,Typ=BC847\xfe\r\n")) << readFile(file).toStdString();
}

// A value set through the popup shows in its row of the list at once, the
// same as in the line editor, before the list is saved; the close box then
// asks about the unsaved list. In both languages.
class QslEditPopupStory : public ::testing::TestWithParam<int> {};

TEST_P(QslEditPopupStory, PopupValueShowsInItsRowBeforeTheSave)
{
    TempInstallation inst;
    ASSERT_TRUE(inst.ok());
    ScriptedProgram sp;
    ASSERT_EQ(Main(inst.programFile(), QString()).action, StartAction::ShowMain);
    prog().LangNr = GetParam();
    frmTARN main;
    installEntryProcedures(main.dispatcher());
    const QByteArray before = readFile(nativePath(QslPfad(QStringLiteral("A"), QStringLiteral("00001"))));

    editDemoBoard(sp, main, [&](frmQslEditWindow& w) {
        QTableWidget* grid = w.grid();
        int row = -1;
        for (int r = 0; r < grid->rowCount() && row < 0; ++r)
            if (grid->item(r, 0)->text().startsWith(QStringLiteral("Stck=1,Typ=POWER,Qm=Qsl,S,Dtu=10")))
                row = r;
        ASSERT_GE(row, 0);
        expectPopupValue(sp, QStringLiteral("Dtu"), QStringLiteral("20"));
        grid->scrollToItem(grid->item(row, 0));
        QTest::mousePress(grid->viewport(), Qt::RightButton, {}, grid->visualItemRect(grid->item(row, 0)).center());
        const QString line = w.lineEditor()->toPlainText();
        EXPECT_TRUE(line.contains(QStringLiteral("Dtu=20"))) << line.toStdString();
        EXPECT_EQ(grid->item(row, 0)->text(), line) << "the row shows the value of the line";
        sp.ui().expect(QuestionKind::Message, "163", Answer::button(Mb::No));
    });
    EXPECT_EQ(readFile(nativePath(QslPfad(QStringLiteral("A"), QStringLiteral("00001")))), before)
        << "not saved: the file is as it was";
}

INSTANTIATE_TEST_SUITE_P(Languages, QslEditPopupStory, ::testing::Values(1, 2),
                         [](const auto& i) { return std::string(i.param == 2 ? "English" : "German"); });

// A prediction run from the editor leaves the listing files that the editor
// made when it opened: the stress entry of a position shows its check listing
// after the run (where it met "bad file name or number", error 52, on every
// try until the editor was closed), and the listing holds its own lines only,
// none that the run wrote.
TEST(QslEditStory, StressEntryAfterAPredictionStartedFromTheEditor)
{
    TempInstallation inst;
    ASSERT_TRUE(inst.ok());
    ScriptedProgram sp;
    ASSERT_EQ(Main(inst.programFile(), QString()).action, StartAction::ShowMain);
    frmTARN main;
    installEntryProcedures(main.dispatcher());
    QslEditModel model;
    ASSERT_TRUE(model.Open(QStringLiteral("00000")));
    sp.ui().expect(QuestionKind::Preview, "frmPreview", Answer::cancel());
    model.commands().MenuQSL(QStringLiteral("standardprof.ql"));
    ASSERT_TRUE(sp.ui().allUsed()) << sp.ui().unused().join(' ').toStdString();

    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        model.line().BT_Click(2);
        QStringList page;
        sp.ui().expect(QuestionKind::TextPage, "#7", [&page](const Question& q) {
            page = textPageOf(q)->records;
            return Answer::cancel();
        });
        model.commands().MenuQSL(QStringLiteral("dias"));
        EXPECT_TRUE(sp.ui().allUsed()) << sp.ui().unused().join(' ').toStdString();
        ASSERT_FALSE(page.isEmpty());
        EXPECT_TRUE(page.join(u'\n').contains(QStringLiteral("R-10K"))) << page.join(u'\n').toStdString();
        EXPECT_FALSE(page.join(u'\n').contains(QStringLiteral("Qk1m"))) << "a parameter line of the run";
    }
}

} // namespace
