#include "frame/restext.h"
#include "common/testutil.h"
#include "frame/frminfobox.h"
#include "frame/frminfolist.h"
#include "frame/markers.h"
#include "frame/qtinteraction.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace testutil;

namespace {

class FrmInfoListTest : public ::testing::Test {
protected:
    ScriptedProgram sp;
    frmInfoList list;
};

TEST_F(FrmInfoListTest, GridShowsTheRingAndShadesTheNewestLine)
{
    list.Begin(QStringLiteral("Run"));
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(list.windowTitle(), "Run");
    const int fit = list.ring().fitRow();
    for (int i = 0; i <= fit + 1; ++i)
        list.Add(QStringLiteral("line %1").arg(i));
    QTableWidget* grid = list.grid();
    ASSERT_EQ(grid->rowCount(), fit + 1);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("line %1").arg(fit + 1));
    EXPECT_EQ(grid->item(0, 0)->background().color(), QColor(224, 224, 224));
    EXPECT_NE(grid->item(fit, 0)->background().color(), QColor(224, 224, 224));
    EXPECT_EQ(grid->item(1, 0)->text(), "");
    // The rows that fit are as many as the grid's height holds.
    EXPECT_LE((fit + 1) * grid->rowHeight(0), grid->height());
    EXPECT_GT((fit + 2) * grid->rowHeight(0), grid->height());
}

// The list of a run (the merge's among them) stands inside the free area of
// its screen with its frame, in the top right corner, the client part placed
// below room for the title bar even before the window manager has decorated
// it; a line longer than the list widens it as far as the screen allows, and
// what the screen cannot hold is broken into further rows of the line, never
// cut.
TEST_F(FrmInfoListTest, StandsInsideTheScreenAndCutsNoLine)
{
    list.Begin(QStringLiteral("Merge"));
    const int designWidth = list.width();
    const QString line = QStringLiteral("Die Bauelemente-Gruppe 41 ist voll: alle Bl\u00f6cke bis 999 sind belegt. ") +
                         QString(300, u'x');
    list.Add(line);
    const QRect avail = list.screen()->availableGeometry();
    EXPECT_TRUE(avail.contains(list.frameGeometry())) << "frame " << list.frameGeometry().x() << ","
                                                      << list.frameGeometry().y() << " " << list.frameGeometry().width()
                                                      << "x" << list.frameGeometry().height();
    EXPECT_GT(list.width(), designWidth);
    QTableWidget* grid = list.grid();
    QTableWidgetItem* item = nullptr;
    for (int r = 0; r < grid->rowCount() && !item; ++r)
        if (grid->item(r, 0) && grid->item(r, 0)->text().startsWith(QStringLiteral("Die Bauelemente")))
            item = grid->item(r, 0);
    ASSERT_NE(item, nullptr);
    const QStringList rows = item->text().split(u'\n');
    EXPECT_GT(rows.size(), 1);
    EXPECT_EQ(rows.join(QString()), line) << "every character of the line is shown";
    EXPECT_EQ(rows[0], QStringLiteral("Die Bauelemente-Gruppe 41 ist voll: alle Bl\u00f6cke bis 999 sind belegt. "))
        << "broken behind a blank where one falls in the row";
    const QFontMetrics fm(grid->font());
    for (const QString& r : rows)
        EXPECT_LE(fm.horizontalAdvance(r), grid->viewport()->width()) << r.toStdString();
    EXPECT_GE(grid->rowHeight(item->row()), int(rows.size()) * fm.height());
    if (const QString dir = qEnvironmentVariable("TARN_SCREENSHOT_DIR"); !dir.isEmpty())
        list.grab().save(dir + QStringLiteral("/infolist-long-line.png"));
    // In the top right corner, as far as the decoration leaves room; the title
    // bar has its room above the client part.
    EXPECT_GE(list.frameGeometry().right(), avail.right() - 16);
    EXPECT_LE(list.frameGeometry().top(), avail.top() + 40);
}

// The pi mark of a factor's key is shown as the pi the user writes, also in a
// line of the run taken from the position file.
TEST_F(FrmInfoListTest, ShowsThePiMarkAsPi)
{
    list.Begin(QStringLiteral("Run"));
    list.Add(QStringLiteral("Stck=1,Typ=R1,R,") + PiMark + QStringLiteral("t=1.09/1.29,") + PiMark +
             QStringLiteral("qem=2"));
    bool found = false;
    for (int r = 0; r < list.grid()->rowCount(); ++r)
        if (const QTableWidgetItem* item = list.grid()->item(r, 0);
            item && item->text().startsWith(QStringLiteral("Stck="))) {
            found = true;
            EXPECT_EQ(item->text(), QStringLiteral("Stck=1,Typ=R1,R,\u03c0t=1.09/1.29,\u03c0qem=2"));
        }
    EXPECT_TRUE(found);
    list.Finish();
}

// The list of a run leaves the keyboard with the window the user works in:
// where the window manager gave it the keyboard when it came (or its button
// had it), the keyboard goes back when it goes, and no key typed afterwards
// goes to the hidden list.
TEST_F(FrmInfoListTest, GivesTheKeyboardBackWhenItGoes)
{
    QWidget window;
    window.setObjectName(QStringLiteral("inUse"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const bool withButton : {false, true}) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 1000));
        list.Begin(QStringLiteral("Run"));
        list.Add(QStringLiteral("line"));
        if (withButton)
            list.Wait(2); // its cancel button: the list asks for the keyboard
        list.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &list; }, 1000)) << withButton;
        list.Finish();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 1000))
            << withButton << ": the keyboard is with "
            << (QApplication::activeWindow() ? qPrintable(QApplication::activeWindow()->objectName()) : "no window");
    }
}

// The progress box widens to its longest line as far as the screen allows and
// stands inside it.
TEST_F(FrmInfoListTest, ProgressBoxShowsItsLinesWholeInsideTheScreen)
{
    frmInfoBox box;
    box.Begin(QStringLiteral("Suchbegriff: Gec=SOT"), QStringLiteral("TARN"), true);
    const int designWidth = box.width();
    const QString line = QStringLiteral("Block: 14200   Gefunden: 37   ") + QString(60, u'x');
    box.Counter(line);
    box.layout()->activate();
    auto* cnt = box.findChild<QLabel*>(QStringLiteral("Cnt"));
    ASSERT_NE(cnt, nullptr);
    EXPECT_GT(box.width(), designWidth);
    EXPECT_GE(cnt->width(), cnt->fontMetrics().horizontalAdvance(line));
    EXPECT_TRUE(box.screen()->availableGeometry().contains(box.frameGeometry()));
    box.Finish();
}

TEST_F(FrmInfoListTest, FixedHeaderLinesStayOnScreen)
{
    list.Begin();
    list.Add(QStringLiteral("Header"));
    list.FixLines();
    for (int i = 0; i < 3 * list.ring().fitRow(); ++i)
        list.Add(QStringLiteral("line %1").arg(i));
    EXPECT_EQ(list.grid()->item(0, 0)->text(), "Header");
}

TEST_F(FrmInfoListTest, ClickOnTheCancelButtonSetsCanceled)
{
    list.Begin();
    list.Add(QString());
    EXPECT_FALSE(list.Wait(2).isValid());
    QPushButton* button = list.waitButton();
    ASSERT_TRUE(button->isVisible());
    EXPECT_EQ(button->text(), ResStr(1501, 0, prog().LangNr)); // text 1501 in the interface language
    EXPECT_FALSE(list.Canceled());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(list.Canceled());
    EXPECT_FALSE(button->isVisible());
    list.Begin();
    EXPECT_FALSE(list.Canceled());
}

TEST_F(FrmInfoListTest, WaitReturnsWhenTheButtonIsClickedAndMayClose)
{
    list.Begin();
    list.Add(QStringLiteral("done"));
    QString caption;
    QTimer::singleShot(0, &list, [&] {
        caption = list.waitButton()->text();
        QTest::mouseClick(list.waitButton(), Qt::LeftButton);
    });
    QTimer::singleShot(5000, &list, [&] { list.Finish(); }); // a hang fails instead of blocking
    EXPECT_EQ(list.Wait(QStringLiteral("&Weiter"), true), QVariant(QStringLiteral("1")));
    EXPECT_EQ(caption, "&Weiter");
    EXPECT_FALSE(list.isVisible());
}

TEST_F(FrmInfoListTest, WaitWithoutAutoCloseKeepsTheWindowAndCanceledTrue)
{
    list.Begin();
    list.Add(QString());
    QTimer::singleShot(0, &list, [&] { QTest::keyClick(list.waitButton(), Qt::Key_Space); });
    QTimer::singleShot(5000, &list, [&] { list.Finish(); });
    EXPECT_EQ(list.Wait(0), QVariant(QStringLiteral("1")));
    EXPECT_TRUE(list.isVisible());
    EXPECT_FALSE(list.waitButton()->isVisible());
    EXPECT_TRUE(list.Canceled());
}

TEST_F(FrmInfoListTest, OnlyFinishClosesTheWindow)
{
    list.Begin();
    list.close();
    QTest::keyClick(&list, Qt::Key_Escape);
    EXPECT_TRUE(list.isVisible());
    list.Finish();
    EXPECT_FALSE(list.isVisible());
}

TEST(FrmInfoBoxTest, CancelClickSetsBreakUntilTheNextBegin)
{
    ScriptedProgram sp;
    frmInfoBox box;
    box.Begin(QStringLiteral("Copying"), QStringLiteral("TARN"), true);
    box.Counter(QStringLiteral("3 / 10"));
    EXPECT_EQ(box.message()->text(), "Copying");
    EXPECT_EQ(box.counter()->text(), "3 / 10");
    ASSERT_TRUE(box.breakButton()->isVisible());
    QTest::mouseClick(box.breakButton(), Qt::LeftButton);
    EXPECT_TRUE(box.breakRequested());
    EXPECT_TRUE(box.isVisible()); // the run decides when the box goes
    box.Begin(QStringLiteral("Next"));
    EXPECT_FALSE(box.breakRequested());
    EXPECT_FALSE(box.breakButton()->isVisible());
    EXPECT_EQ(box.counter()->text(), "");
    box.EnableBreak(false); // the value is not examined
    EXPECT_TRUE(box.breakButton()->isVisible());
    box.Finish();
    EXPECT_FALSE(box.isVisible());
}

// A box begun with its stop takes the user's input from every other window
// while it shows, so that a run giving the windows their turn through it is
// not entered again from the window that started it; without the stop it
// leaves the other windows alone.
TEST(FrmInfoBoxTest, BoxWithItsStopBlocksTheOtherWindows)
{
    ScriptedProgram sp;
    QWidget editor;
    editor.show();
    frmInfoBox box;
    box.Begin(QStringLiteral("Scanning"), QStringLiteral("TARN"), true);
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), &box);
    EXPECT_TRUE(editor.isVisible());
    box.Begin(QStringLiteral("Waiting"));
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    box.Begin(QStringLiteral("Scanning again"), QStringLiteral("TARN"), true);
    EXPECT_EQ(QApplication::activeModalWidget(), &box);
    box.Finish();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(QtInteractionTest, OffersTheProgressWindows)
{
    QtInteraction qt;
    EXPECT_NE(dynamic_cast<frmInfoList*>(&qt.infoList()), nullptr);
    EXPECT_NE(dynamic_cast<frmInfoBox*>(&qt.infoBox()), nullptr);
    EXPECT_EQ(&qt.infoList(), &qt.infoList());
}

} // namespace
