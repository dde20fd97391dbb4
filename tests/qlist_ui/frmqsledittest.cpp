/*
 * Drives the Q-list editor window over a QslEditModel with real keys, mouse events and the system
 * clipboard. The list has a head row "Typ=LIST1" and rows 1 to 9 "Stck=1,Typ=P<r>". After each
 * action the tests compare the model's rows state with the grid, the line editor and the caption,
 * whose tail "10/<n>" names the row count and the current row counted from 1. Messages are
 * answered by number through the scripted ui, and expectDone fails if any scripted answer went
 * unused. A second fixture repeats saving and closing by mouse in German and English.
 */
#include "qsleditfixture.h"
#include "frame/markers.h"
#include "qlist_ui/frmqsledit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

namespace {


// The editor window on a Q-list of ten rows: row r holds "Stck=1,Typ=P<r>".
class QslEditWindow : public QslEditFixture {
protected:
    QslEditWindow() : QslEditFixture(QStringLiteral("Typ=LIST1"), QStringLiteral("Kf,Tei,Dtu"))
    {
        window = std::make_unique<frmQslEditWindow>(model, nullptr);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Focus on the line editor so that the key() and typeChar() calls land there.
        line()->setFocus();
    }
    ~QslEditWindow() override
    {
        // "1" is the tag a completed close leaves on the model, as CloseBoxAsksAboutUnsavedChanges
        // shows; it is set before the window goes.
        model.setTag(QStringLiteral("1"));
        window.reset();
    }
    QTextEdit* line() const { return window->lineEditor(); }
    // Makes row r current as a click on it does.
    void go(int r)
    {
        // BT_Click changes only the model; refresh brings the grid, caption and line editor up to
        // date, and the focus goes back to the line for the next key.
        model.line().BT_Click(r);
        window->refresh();
        line()->setFocus();
    }
    // Selects the rows from a to b with b current.
    void select(int a, int b)
    {
        // go(a) makes a the anchor; then b becomes current and BT_SelChange(a) spans the block, so
        // select(4, 6) marks rows 4 to 6 with 6 current.
        go(a);
        model.setCurrentRow(b);
        model.line().BT_SelChange(a);
        window->refresh();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(line(), k, m); }
    void typeChar(QChar c)
    {
        // A raw KeyPress with key code 0 and only the character as text lets characters that have
        // no Qt::Key, such as FolgeZeichen, reach the editor's filter.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(line(), &press);
    }
    void trigger(const char* key) { window->action(QString::fromLatin1(key))->trigger(); }
    void expectDone() { EXPECT_TRUE(ui.allUsed()) << ui.unused().join(u' ').toStdString(); }

    ScriptedInteraction& ui = program.ui();
    std::unique_ptr<frmQslEditWindow> window;
};

TEST_F(QslEditWindow, LineEditorFiltersCharacters)
{
    go(2);
    key(Qt::Key_End);
    QTest::keyClicks(line(), QStringLiteral(",S,Kf=2"));
    EXPECT_EQ(line()->toPlainText(), QStringLiteral("Stck=1,Typ=P2,S,Kf=2"));
    const int beeps = ui.beeps;
    typeChar(FolgeZeichen);
    typeChar(EndeZeichen);
    // FolgeZeichen and EndeZeichen are each refused with a beep and leave the text unchanged.
    EXPECT_EQ(ui.beeps, beeps + 2);
    key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(line()->toPlainText(), QStringLiteral("Stck=1,Typ=P2,S,Kf=2") + PiChar);
    EXPECT_EQ(model.line().state().aktbtText, line()->toPlainText());
    // Pi takes the place of a selection; the caret stands behind it.
    QTextCursor c = line()->textCursor();
    c.setPosition(16);
    // Positions 16 to 18 are "Kf" in "Stck=1,Typ=P2,S,Kf=2π" (7 + 7 + 2 characters precede it). Pi
    // replaces the two characters, so the caret stands at 17.
    c.setPosition(18, QTextCursor::KeepAnchor); // "Kf"
    line()->setTextCursor(c);
    key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(line()->toPlainText(), QStringLiteral("Stck=1,Typ=P2,S,") + PiChar + QStringLiteral("=2") + PiChar);
    EXPECT_EQ(line()->textCursor().position(), 17);
    EXPECT_EQ(model.line().state().aktbtText, line()->toPlainText());
}

TEST_F(QslEditWindow, KeysMoveTheCurrentRow)
{
    struct Case {
        const char* name;
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int to;
    };
    // PageDown from row 2 stops at 9, the last row. Shift+Up from row 5 goes a page up and stops
    // at the head row 0. Ctrl+Down jumps to 9, Up on row 0 stays there, and Down moves 4 to 5.
    const Case cases[] = {
        {"PageDownStopsAtTheLastRow", 2, Qt::Key_PageDown, Qt::NoModifier, 9},
        {"ShiftUpGoesAPageUp", 5, Qt::Key_Up, Qt::ShiftModifier, 0},
        {"CtrlDownGoesToTheLastRow", 3, Qt::Key_Down, Qt::ControlModifier, 9},
        {"UpOnTheHeadRowStays", 0, Qt::Key_Up, Qt::NoModifier, 0},
        {"DownGoesOneRow", 4, Qt::Key_Down, Qt::NoModifier, 5},
    };
    for (const Case& c : cases) {
        go(c.from);
        key(c.key, c.mods);
        EXPECT_EQ(model.currentRow(), c.to) << c.name;
        EXPECT_EQ(line()->toPlainText(), model.rows().state().rows[c.to]) << c.name;
        EXPECT_EQ(window->grid()->currentRow(), c.to) << c.name;
        // The caption counts from 1: row 9 gives "10/10".
        EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("10/%1").arg(c.to + 1))) << c.name;
    }
    expectDone();
}

// Dragging the mouse over rows selects them as a block; the row the drag ends
// on is the one the caption names, and the line editor shows that row.
TEST_F(QslEditWindow, DragSelectionShowsTheRowTheCaptionNames)
{
    go(2);
    ASSERT_EQ(line()->toPlainText(), QStringLiteral("Stck=1,Typ=P2"));
    QTableWidget* grid = window->grid();
    auto centre = [grid](int r) { return grid->visualItemRect(grid->item(r, 0)).center(); };
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, centre(3));
    for (int r = 4; r <= 6; ++r) {
        // Each move event carries the held left button, so the grid treats the moves as a drag
        // from row 3.
        QMouseEvent move(QEvent::MouseMove, centre(r), grid->viewport()->mapToGlobal(centre(r)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &move);
    }
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centre(6));
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("/7"))) << window->windowTitle().toStdString();
    EXPECT_EQ(line()->toPlainText(), QStringLiteral("Stck=1,Typ=P6"));
    // The anchor (rowSel) and the current row may lie either way round, so only the span 3 to 6 is
    // checked.
    EXPECT_EQ(std::min(model.currentRow(), model.rows().state().rowSel), 3);
    EXPECT_EQ(std::max(model.currentRow(), model.rows().state().rowSel), 6);
    const auto ranges = grid->selectedRanges();
    ASSERT_EQ(ranges.size(), 1);
    EXPECT_EQ(ranges[0].topRow(), 3);
    EXPECT_EQ(ranges[0].bottomRow(), 6);
}

TEST_F(QslEditWindow, EnterStoresTheLineAndMovesOneRow)
{
    go(3);
    key(Qt::Key_End);
    QTest::keyClicks(line(), QStringLiteral(",Sl=R3"));
    // Enter stores the edited line in rows[3], marks the list changed, updates the grid cell and
    // moves on to row 4.
    key(Qt::Key_Return);
    EXPECT_EQ(model.rows().state().rows[3], QStringLiteral("Stck=1,Typ=P3,Sl=R3"));
    EXPECT_EQ(model.currentRow(), 4);
    EXPECT_TRUE(model.rows().state().qslChanged);
    EXPECT_EQ(window->grid()->item(3, 0)->text(), QStringLiteral("Stck=1,Typ=P3,Sl=R3"));

    // Ctrl+Enter drops an edit and reloads the line.
    QTest::keyClicks(line(), QStringLiteral("xyz"));
    // Ctrl+Enter throws "xyz" away and reloads row 4 without moving.
    key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(line()->toPlainText(), QStringLiteral("Stck=1,Typ=P4"));
    EXPECT_EQ(model.currentRow(), 4);

    // On the last row a changed line is stored and the row stays.
    go(9);
    key(Qt::Key_End);
    QTest::keyClicks(line(), QStringLiteral("!last"));
    key(Qt::Key_Return);
    EXPECT_EQ(model.rows().state().rows[9], QStringLiteral("Stck=1,Typ=P9!last"));
    EXPECT_EQ(model.currentRow(), 9);
    expectDone();
}

TEST_F(QslEditWindow, LeavingAChangedLineAsks103)
{
    go(4);
    key(Qt::Key_End);
    QTest::keyClicks(line(), QStringLiteral("!a"));
    // Message 103 asks whether to keep the changed line. No drops "!a" and still moves down to row
    // 5.
    ui.expect(Msg, QStringLiteral("103"), Answer::button(Mb::No));
    key(Qt::Key_Down);
    EXPECT_EQ(model.rows().state().rows[4], QStringLiteral("Stck=1,Typ=P4"));
    EXPECT_EQ(model.currentRow(), 5);

    QTest::keyClicks(line(), QStringLiteral("!b"));
    // Yes stores "!b" in row 5 before the click moves the current row to 2.
    ui.expect(Msg, QStringLiteral("103"), Answer::button(Mb::Yes));
    const QRect cell = window->grid()->visualItemRect(window->grid()->item(2, 0));
    QTest::mouseClick(window->grid()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(model.rows().state().rows[5], QStringLiteral("Stck=1,Typ=P5!b"));
    EXPECT_EQ(model.currentRow(), 2);
    EXPECT_TRUE(model.rows().state().qslChanged);
    expectDone();
}

TEST_F(QslEditWindow, LineBlocksGoThroughTheClipboard)
{
    select(1, 3);
    // A block from 1 to 3 is refused with message 446 and the row count stays at 10.
    ui.expect(Msg, QStringLiteral("446"), Answer::button(Mb::OK));
    trigger("bt.cut");
    EXPECT_EQ(model.rows().state().rows.size(), 10);

    select(4, 6);
    trigger("bt.cut");
    // A cut block goes to the clipboard joined by "\r". Ten rows become seven, and row 4, still
    // current, now holds the former row 7.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Stck=1,Typ=P4\rStck=1,Typ=P5\rStck=1,Typ=P6"));
    EXPECT_EQ(model.rows().state().rows.size(), 7);
    EXPECT_EQ(model.currentRow(), 4);
    EXPECT_EQ(model.rows().state().rows[4], QStringLiteral("Stck=1,Typ=P7"));
    EXPECT_EQ(line()->toPlainText(), QStringLiteral("Stck=1,Typ=P7"));
    EXPECT_TRUE(window->action(QStringLiteral("bt.paste"))->isEnabled());
    EXPECT_TRUE(model.rows().state().qslChanged);
    expectDone();
}

TEST_F(QslEditWindow, DeletingTheLastRowsLeavesTheRowBeforeThem)
{
    select(8, 9);
    // With the block at the end of the list removed, the current row falls back to 7, the row
    // before it.
    trigger("bt.del");
    EXPECT_EQ(model.rows().state().rows.size(), 8);
    EXPECT_EQ(model.currentRow(), 7);
    EXPECT_EQ(line()->toPlainText(), QStringLiteral("Stck=1,Typ=P7"));
}

TEST_F(QslEditWindow, PastedBlockComesInFrontOfTheCurrentRow)
{
    // Text from another program: the item is enabled when the list is opened
    // with it on the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("A\r\nB\r"));
    // Open is what looks at the clipboard; the text was set first so that paste is enabled.
    ASSERT_TRUE(model.Open(QStringLiteral("00001")));
    window->refresh();
    ASSERT_TRUE(window->action(QStringLiteral("bt.paste"))->isEnabled());
    go(5);
    trigger("bt.paste");
    // Both pasted lines go before the current row, which stays at 5 and now shows "A"; "\r\n" and
    // the trailing "\r" yield exactly two lines.
    EXPECT_EQ(model.rows().state().rows.mid(5, 3),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Stck=1,Typ=P5")}));
    EXPECT_EQ(model.currentRow(), 5);
    EXPECT_EQ(line()->toPlainText(), QStringLiteral("A"));

    go(1);
    ui.expect(Msg, QStringLiteral("447"), Answer::button(Mb::OK));
    trigger("bt.paste");
    ui.expect(Msg, QStringLiteral("447"), Answer::button(Mb::OK));
    trigger("ln.paste");
    // On row 1 both paste commands are refused with message 447, so the count stays 10 + 2 = 12.
    EXPECT_EQ(model.rows().state().rows.size(), 12);
    expectDone();
}

TEST_F(QslEditWindow, SearchIgnoresCaseAndWrapsToTheHeadRow)
{
    // Message 1514 asks for the search text; the lowercase "typ=p6" still finds row 6.
    ui.expect(QuestionKind::Input, QStringLiteral("1514"), Answer::word(QStringLiteral("typ=p6")));
    trigger("find");
    EXPECT_EQ(model.currentRow(), 6);
    // The head row holds "Typ=LIST1" but "find" starts at row 1.
    ui.expect(QuestionKind::Input, QStringLiteral("1514"), Answer::word(QStringLiteral("list1")));
    trigger("find");
    EXPECT_EQ(model.currentRow(), 6);
    go(9);
    trigger("findnext");
    // findnext from the last row wraps to the head row 0, which a new "find" skips.
    EXPECT_EQ(model.currentRow(), 0);
    EXPECT_EQ(line()->toPlainText(), QStringLiteral("Typ=LIST1"));
    expectDone();
}

TEST_F(QslEditWindow, PasteIntoTheLineDropsLineBreaksBeforeTheCaretAndMarks)
{
    go(2);
    key(Qt::Key_End);
    QGuiApplication::clipboard()->setText(QStringLiteral(",Sl=R") + EndeZeichen + QStringLiteral("2\r\n"));
    key(Qt::Key_Insert, Qt::ShiftModifier);
    // The pasted EndeZeichen and line breaks are dropped, so ",Sl=R2" is appended, and the caret
    // ends behind the text.
    EXPECT_EQ(line()->toPlainText(), QStringLiteral("Stck=1,Typ=P2,Sl=R2"));
    EXPECT_EQ(line()->textCursor().position(), line()->toPlainText().size());
    EXPECT_EQ(model.line().state().aktbtText, line()->toPlainText());
}

TEST_F(QslEditWindow, CloseBoxAsksAboutUnsavedChanges)
{
    QslEditModelTestAccess::setChanged(model, true);
    // Message 163 asks about unsaved changes. Cancel keeps the window open with tag "0"; No closes
    // it with tag "1".
    ui.expect(Msg, QStringLiteral("163"), Answer::button(Mb::Cancel));
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(model.window().tag, QStringLiteral("0"));
    ui.expect(Msg, QStringLiteral("163"), Answer::button(Mb::No));
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(model.window().tag, QStringLiteral("1"));
    expectDone();
}

// A save that stops at a faulty position leaves that row alone selected and
// coloured, the caption naming it and the line editor showing it; the row that
// was current before is neither selected nor coloured any more.
TEST_F(QslEditWindow, FailedSaveSelectsTheFaultyRowOnly)
{
    go(9);
    // The unknown key Xyz makes row 6 faulty, so the save with F8 stops there with message 120.
    QslEditModelTestAccess::setRow(model, 6, QStringLiteral("Stck=1,Typ=P6,S,Xyz=1"));
    window->refresh();
    QslEditModelTestAccess::setChanged(model, true);
    ui.expect(Msg, QStringLiteral("120"), Answer::button(Mb::OK));
    key(Qt::Key_F8);
    expectDone();
    QTableWidget* grid = window->grid();
    const auto ranges = grid->selectedRanges();
    ASSERT_EQ(ranges.size(), 1);
    EXPECT_EQ(ranges[0].topRow(), 6);
    EXPECT_EQ(ranges[0].bottomRow(), 6);
    EXPECT_EQ(grid->currentRow(), 6);
    EXPECT_EQ(model.rows().state().colouredRow, 6);
    // Row 9 was current before the save, and after it only row 6 keeps a highlight colour; the
    // caption "10/7" names row 6.
    EXPECT_FALSE(grid->item(9, 0)->data(Qt::BackgroundRole).isValid()) << "the old row keeps no highlight colours";
    EXPECT_TRUE(grid->item(6, 0)->data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("10/7"))) << window->windowTitle().toStdString();
    EXPECT_EQ(line()->toPlainText(), QStringLiteral("Stck=1,Typ=P6,S,Xyz=1"));
}

TEST_F(QslEditWindow, CommandsCarryTheirShortcutsAndToolTips)
{
    EXPECT_EQ(window->action(QStringLiteral("save"))->shortcut(), QKeySequence(Qt::Key_F8));
    EXPECT_EQ(window->action(QStringLiteral("bt.del"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F6));
    EXPECT_EQ(window->button(QStringLiteral("new"))->text(), QStringLiteral("&New Item"));
    EXPECT_TRUE(window->button(QStringLiteral("new"))->toolTip().startsWith(QStringLiteral("Entering a new item")));
    EXPECT_TRUE(window->grid()->toolTip().contains(QStringLiteral("Right mouse-button")));
    ui.expect(Msg, QStringLiteral("119"), Answer::button(Mb::OK));
    // F8 on an unchanged list answers with message 119.
    key(Qt::Key_F8);
    expectDone();
}

} // namespace

namespace {

// The command buttons clicked with the mouse, in German (1) and English (2):
// "save" stores the changed list and "cancel" then closes the window without a
// question, as F8 and the close box do.
class QslEditButtons : public QslEditFixture, public ::testing::WithParamInterface<int> {
protected:
    QslEditButtons() : QslEditFixture(QStringLiteral("Typ=LIST1"), QStringLiteral("Kf,Tei,Dtu"))
    {
        // LangNr is set before the window is built, so the button texts come out in the
        // parameter's language.
        prog().LangNr = GetParam();
        window = std::make_unique<frmQslEditWindow>(model, nullptr);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    ~QslEditButtons() override
    {
        model.setTag(QStringLiteral("1"));
        window.reset();
    }
    ScriptedInteraction& ui = program.ui();
    std::unique_ptr<frmQslEditWindow> window;
};

TEST_P(QslEditButtons, SaveAndCloseByMouse)
{
    QPushButton* save = window->button(QStringLiteral("save"));
    QPushButton* close = window->button(QStringLiteral("cancel"));
    ASSERT_TRUE(save && close);
    EXPECT_EQ(save->text(), GetParam() == 1 ? QStringLiteral("&Speichern") : QStringLiteral("&Save"));
    QslEditModelTestAccess::setRow(model, 4, QStringLiteral("Stck=3,Typ=P4"));
    QslEditModelTestAccess::setChanged(model, true);
    window->refresh();
    // "has been saved", naming the file as the system writes its path.
    QString said;
    ui.expect(Msg, QStringLiteral("110"), [&](const Question& q) {
        said = q.text;
        return Answer::button(Mb::OK);
    });
    QTest::mouseClick(save, Qt::LeftButton);
    // The saved-file message names the file with forward slashes, "A0/00/01", and with no
    // backslash.
    EXPECT_TRUE(said.contains(QStringLiteral("A0/00/01"))) << said.toStdString();
    EXPECT_FALSE(said.contains(u'\\')) << said.toStdString();
    EXPECT_FALSE(model.rows().state().qslChanged);
    // A second model reads the saved file back to show that row 4 reached the disk; its tag is set
    // to "1" as a close would set it.
    QslEditModel reread{services()};
    ASSERT_TRUE(reread.Open(QStringLiteral("00001")));
    EXPECT_EQ(reread.rows().state().rows[4], QStringLiteral("Stck=3,Typ=P4"));
    reread.setTag(QStringLiteral("1"));
    // The list was saved, so cancel closes the window without message 163.
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(model.window().tag, QStringLiteral("1"));
    EXPECT_TRUE(ui.allUsed()) << ui.unused().join(u' ').toStdString();
}

// Test names read German for language 1 and English for language 2.
INSTANTIATE_TEST_SUITE_P(Languages, QslEditButtons, ::testing::Values(1, 2),
                         [](const auto& i) { return i.param == 1 ? std::string("German") : std::string("English"); });

} // namespace
