// The Q-list editor's parts on their own: the rows and their cursor, the line
// editor that follows them, the clipboard and the search.
#include "qlist_ui/qsleditclipboard.h"
#include "qlist_ui/qsleditrows.h"
#include "qlist_ui/qsleditsearch.h"
#include "qlist_ui/qsleditframe.h"
#include "qlist_ui/qsllineeditor.h"
#include "qlist_ui/qsledittext.h"
#include "common/testutil.h"
#include "frame/interaction.h"
#include "frame/markers.h"

#include <gtest/gtest.h>

namespace {

QStringList lines(int n)
{
    QStringList out{QStringLiteral("Ln=00001,Typ=X"), QStringLiteral("Be=first list")};
    for (int i = 2; i < n; ++i)
        out << QStringLiteral("Stck=1,Typ=P%1").arg(i);
    return out;
}

// Up and down by a row, a page of 17 or to the end, from row 20 of 40; a move
// past an end is refused and leaves the row.
TEST(QslEditRows, MovesByRowPageAndEnd)
{
    struct Move {
        bool up;
        int from, shift, to;
        bool moved;
    };
    const Move moves[] = {{true, 20, 0, 19, true},  {true, 20, 1, 3, true},    {true, 10, 1, 0, true},
                          {true, 20, 2, 0, true},   {true, 0, 0, 0, false},    {true, 20, 3, 20, false},
                          {false, 20, 0, 21, true}, {false, 20, 1, 37, true},  {false, 30, 1, 39, true},
                          {false, 20, 2, 39, true}, {false, 39, 0, 39, false}, {false, 20, 3, 20, false}};
    for (const Move& m : moves) {
        QslEditRows rows;
        rows.load(lines(40), QStringLiteral("Q-Liste A: 00001"));
        rows.setCurrent(m.from);
        const bool moved = m.up ? rows.moveUp(m.shift) : rows.moveDown(m.shift);
        EXPECT_EQ(moved, m.moved) << (m.up ? "up" : "down") << " from " << m.from << " shift " << m.shift;
        EXPECT_EQ(rows.current(), m.to) << (m.up ? "up" : "down") << " from " << m.from << " shift " << m.shift;
    }
}

// A row keeps one line of the file: line breaks become blanks and the
// continuation and end marks go; inserting nothing leaves the list unchanged,
// a block clipped to the list goes whole, and the caption counts the rows.
TEST(QslEditRows, RowsHoldOneFileLineEach)
{
    QslEditRows rows;
    rows.load(lines(6), QStringLiteral("Q-Liste A: 00001 (x)"));
    EXPECT_EQ(rows.state().captPrefix, QStringLiteral("Q-Liste A:   "));
    rows.insert(2, {});
    EXPECT_FALSE(rows.changed());
    rows.store(2, QStringLiteral("Stck=2\r\nTyp=R") + FolgeZeichen + EndeZeichen);
    EXPECT_TRUE(rows.changed());
    EXPECT_EQ(rows.text(2), QStringLiteral("Stck=2  Typ=R"));
    rows.remove(4, 99);
    EXPECT_EQ(rows.count(), 4);
    rows.setCurrent(3);
    rows.renewCaption();
    EXPECT_EQ(rows.state().caption, QStringLiteral("Q-Liste A:   4/4"));
}

// Enter stores a changed line in its row and goes on to the next; a paste
// replaces the selection, a cut of all that is not blank empties the line.
TEST(QslLineEditor, EnterStoresAndFollowsTheNextRow)
{
    QslEditRows rows;
    rows.load(lines(6), QStringLiteral("Q: 00001"));
    rows.select(2);
    rows.setHighlight(2);
    const QslEditFrame window;
    QslLineEditor line(rows, window);
    line.showCurrentRow();
    line.AktBT_Change(QStringLiteral("Stck=5,Typ=P2"), 6, 0);
    EXPECT_TRUE(line.lineChanged());
    EXPECT_TRUE(line.AktBT_KeyDown(13, 0));
    EXPECT_EQ(rows.text(2), QStringLiteral("Stck=5,Typ=P2"));
    EXPECT_EQ(rows.current(), 3);
    EXPECT_EQ(line.state().aktbtText, QStringLiteral("Stck=1,Typ=P3"));
    EXPECT_FALSE(line.lineChanged());

    line.AktBT_Select(7, 6);
    EXPECT_EQ(line.selectedText(), QStringLiteral("Typ=P3"));
    line.paste(QStringLiteral("Typ=Q9"));
    EXPECT_EQ(line.state().aktbtText, QStringLiteral("Stck=1,Typ=Q9"));
    EXPECT_EQ(line.state().selStart, 13);
    line.setAktBT(QStringLiteral(" Stck=1 "));
    line.AktBT_Select(1, 6);
    line.cutSelection();
    EXPECT_EQ(line.state().aktbtText, QString());
}

// Rows copied enable the grid's paste, text the line's; the rows a paste
// inserts end at CR or CR LF.
TEST(QslEditClipboard, CopiesAndPastesRowsAndText)
{
    QslEditClipboard clipboard;
    clipboard.copyRows({QStringLiteral("Stck=1,Typ=A"), QStringLiteral("Stck=2,Typ=B")});
    EXPECT_TRUE(clipboard.state().btPasteEnabled);
    EXPECT_FALSE(clipboard.state().pasteEnabled);
    EXPECT_EQ(clipboard.rows(), QStringList({QStringLiteral("Stck=1,Typ=A"), QStringLiteral("Stck=2,Typ=B")}));
    qsledittext::setClipText(QStringLiteral("a\r\nb\rc"));
    EXPECT_EQ(clipboard.rows(), QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    clipboard.copyText(QStringLiteral("Typ=C") + EndeZeichen);
    EXPECT_FALSE(clipboard.state().btPasteEnabled);
    EXPECT_TRUE(clipboard.state().pasteEnabled);
    EXPECT_EQ(clipboard.text(), QStringLiteral("Typ=C"));
}

TEST(QslEditSearch, FindsTheTextInAnyCaseFromTheRowGiven)
{
    testutil::ScriptedProgram sp;
    QslEditSearch search;
    const QStringList rows = lines(8);
    sp.ui().expect(QuestionKind::Input, QStringLiteral("1514"), Answer::word(QStringLiteral("typ=p5")));
    search.ask();
    EXPECT_EQ(search.state().findText, QStringLiteral("typ=p5"));
    EXPECT_EQ(search.find(rows, 1), 5);
    EXPECT_EQ(search.find(rows, 6), -1);
    // A cancel keeps the text looked for.
    sp.ui().expect(QuestionKind::Input, QStringLiteral("1514"), Answer::cancel());
    search.ask();
    EXPECT_EQ(search.state().findText, QStringLiteral("typ=p5"));
}

} // namespace
