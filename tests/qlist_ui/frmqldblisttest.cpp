/*
 * Drives the database browser window over a QldbList model with real Qt events and checks that the
 * widgets and the model stay in step. The checks cover the filter box, the caption and column
 * titles in each language, and the directory printout that the sort choice and the Update button
 * switch on and off. They also cover the record commands a first selection enables, paging by grid
 * height and keys, the font limits, and the database slot the close box frees. Each test builds a
 * window, waits until it is exposed, acts through QTest and closes it again.
 */
#include "qlist/qldbtest.h"
#include "frame/markers.h"
#include "qlist_ui/frmqldblist.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

namespace {

class BrowserWindow : public QlRootFixture {
protected:
    BrowserWindow()
    {
        prog().LangNr = 2;
        // Thirty records keyed "00000" to "00029", with types NETZ0 to NETZ29: arg(i, 5, 10, '0')
        // pads 7 to "00007", so the third grid row later reads "Ln=00002,Typ=NETZ2".
        for (int i = 0; i < 30; ++i)
            addRow(QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')), QStringLiteral("NETZ%1").arg(i));
    }
    // The model the fixture's rows belong to; tests that only need a window in a given language
    // build their own empty QldbList instead.
    QldbList model;
};

// The typed "," and "=" never reach the filter, so "a,b=c" leaves "abc", and Ctrl+P appends
// PiMark. A changed filter enables Update and takes away the directory printout until the list is
// updated.
TEST_F(BrowserWindow, FilterRefusesSeparatorsAndCtrlPInsertsPiMark)
{
    frmQldbListWindow w(model, nullptr);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.filter()->setFocus();
    QTest::keyClicks(w.filter(), QStringLiteral("a,b=c"));
    QTest::keyClick(w.filter(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(model.filterBox, QStringLiteral("abc") + PiMark);
    EXPECT_TRUE(w.cmdUpdate()->isEnabled());
    EXPECT_FALSE(w.printDirectoryMenu()->menuAction()->isEnabled());
    w.close();
}

TEST_F(BrowserWindow, TitleReadsRightInGerman)
{
    // The title is an interface text (ANSI) shown beside texts of the OEM code page.
    prog().LangNr = 1;
    frmQldbListWindow w(model, nullptr);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("QSL-Datenbank   A        Eintr\u00e4ge:")))
        << w.windowTitle().toStdString();
    w.close();
}

TEST_F(BrowserWindow, ColumnTitlesReadInTheInterfaceLanguage)
{
    const struct {
        int lang;
        QStringList titles;
    } rows[] = {{1, {"Ln", "Typ", "Yk", "An", "Tec", "Code", "Anlage", "Be"}},
                {2, {"Ln", "Typ", "Yk", "An", "Tec", "Code", "System", "Description"}}};
    // LangNr is set before each window is built; of the eight titles only the last two differ
    // between German and English.
    for (const auto& row : rows) {
        prog().LangNr = row.lang;
        QldbList list;
        frmQldbListWindow w(list, nullptr);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QStringList shown;
        for (int c = 0; c < w.grid()->columnCount(); ++c)
            shown << w.grid()->horizontalHeaderItem(c)->text();
        EXPECT_EQ(shown, row.titles) << "language " << row.lang;
        w.close();
    }
}

// The directory printout is offered as the window opens, whatever the
// interface language.
TEST_F(BrowserWindow, TheDirectoryPrintoutIsOfferedAtOpeningInBothLanguages)
{
    for (const int lang : {1, 2}) {
        prog().LangNr = lang;
        QldbList list;
        frmQldbListWindow w(list, nullptr);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_TRUE(w.printDirectoryMenu()->menuAction()->isEnabled()) << "language " << lang;
        w.close();
    }
}

TEST_F(BrowserWindow, SortChoiceAndUpdateSwitchTheDirectoryPrintout)
{
    frmQldbListWindow w(model, nullptr);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_FALSE(w.cmdUpdate()->isEnabled());
    EXPECT_TRUE(w.printDirectoryMenu()->menuAction()->isEnabled());
    // Sort option 4 is the one chosen at opening. Choosing option 0 enables Update and removes the
    // printout, and clicking Update reverses both.
    EXPECT_TRUE(w.sortOption(4)->isChecked());
    QTest::mouseClick(w.sortOption(0), Qt::LeftButton);
    EXPECT_TRUE(w.cmdUpdate()->isEnabled());
    EXPECT_FALSE(w.printDirectoryMenu()->menuAction()->isEnabled());
    QTest::mouseClick(w.cmdUpdate(), Qt::LeftButton);
    EXPECT_FALSE(w.cmdUpdate()->isEnabled());
    EXPECT_TRUE(w.printDirectoryMenu()->menuAction()->isEnabled());
    // Code, Anl and Be have no directory printout. The rows have no code: the
    // list stays as it was after "no search result".
    program.ui().always(QuestionKind::Message, QStringLiteral("235"), Answer::button(Mb::OK));
    for (int kind : {5, 6, 7}) {
        QTest::mouseClick(w.sortOption(kind), Qt::LeftButton);
        QTest::mouseClick(w.cmdUpdate(), Qt::LeftButton);
        EXPECT_FALSE(w.printDirectoryMenu()->menuAction()->isEnabled()) << kind;
    }
    w.close();
}

TEST_F(BrowserWindow, FirstSelectionEnablesTheRecordCommands)
{
    frmQldbListWindow w(model, nullptr);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_FALSE(w.action(QStringLiteral("edit"))->isEnabled());
    EXPECT_FALSE(w.action(QStringLiteral("standardprof.ql"))->isEnabled());
    EXPECT_FALSE(w.predictionSubmenu()->menuAction()->isEnabled());
    EXPECT_TRUE(w.action(QStringLiteral("new"))->isEnabled());
    ASSERT_GE(w.grid()->rowCount(), 3);
    const QRect cell = w.grid()->visualItemRect(w.grid()->item(2, 1));
    // Grid row 2 is the third record, and the model counts it as currentRow 3.
    QTest::mouseClick(w.grid()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(model.currentRow, 3);
    for (const QString& key : QldbList::RecordCommands)
        EXPECT_TRUE(w.action(key)->isEnabled()) << key.toStdString();
    EXPECT_TRUE(w.predictionSubmenu()->menuAction()->isEnabled());
    EXPECT_EQ(model.Selection(), QStringLiteral("Ln=00002,Typ=NETZ2,Yk=-"));
    w.close();
}

TEST_F(BrowserWindow, PageFollowsTheGridHeightAndTheKeys)
{
    frmQldbListWindow w(model, nullptr);
    w.resize(900, 400);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // PageSize follows the grid height only after relayout, so the 900×400 size must be applied
    // first.
    w.relayout();
    ASSERT_GT(model.PageSize, 2);
    EXPECT_EQ(w.grid()->rowCount(), model.PageSize);
    w.grid()->setFocus();
    QTest::keyClick(w.grid(), Qt::Key_PageDown);
    // PageDown moves TopRec by one page; with PageSize 12 the first row then shows "12". End puts
    // the last page on top: 30 − 12 = 18.
    EXPECT_EQ(model.TopRec, model.PageSize);
    EXPECT_EQ(w.grid()->item(0, 0)->text(), QString::number(model.PageSize));
    QTest::keyClick(w.grid(), Qt::Key_End);
    EXPECT_EQ(model.TopRec, 30 - model.PageSize);
    EXPECT_EQ(w.scroller()->value(), model.vsValue);
    w.close();
}

TEST_F(BrowserWindow, FontCommandsStopAtTheirLimits)
{
    frmQldbListWindow w(model, nullptr);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // 1 is the lowest font size and 100 the highest; triggering fnt< at 1 or fnt> at 100 leaves
    // the size as it was.
    model.fontSize = 1;
    w.action(QStringLiteral("fnt<"))->trigger();
    EXPECT_EQ(model.fontSize, 1);
    model.fontSize = 100;
    w.action(QStringLiteral("fnt>"))->trigger();
    EXPECT_EQ(model.fontSize, 100);
    w.close();
}

TEST_F(BrowserWindow, CloseBoxFreesTheSlot)
{
    frmQldbListWindow w(model, nullptr);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const int slot = model.DbSlot;
    ASSERT_GE(slot, 1);
    // While the window is open its slot (at least 1) is marked in use in DbTab; closing the window
    // clears the mark and leaves the model's tag at "1".
    ASSERT_EQ(qlDbState().DbTab[slot].inUse, 1);
    w.close();
    EXPECT_EQ(qlDbState().DbTab[slot].inUse, 0);
    EXPECT_EQ(model.tag, QStringLiteral("1"));
}

} // namespace
