#include "common/testutil.h"
#include "frame/codepage.h"
#include "frame/errors.h"
#include "frame/paramstring.h"
#include "report/keytablecheck.h"
#include "report/linefacts.h"
#include "report/reportstate.h"
#include "report/sylk.h"

#include <gtest/gtest.h>
#include <array>

using namespace testutil;

namespace {

// Cells of eight characters and more are mended eight characters a step, the
// last step going back to end with the cell; the digits of the row are made
// once and kept for its other cells. Whatever a cell holds where (a
// semicolon, a comma that becomes a point, a character beyond the code page,
// one whose low byte is a semicolon or a comma) and whatever the cursor, the
// bytes and the cursor are those of the text records of the same lines.
struct BlockRow {
    const char* name;
    QStringList lines;
    int fmt;
    int rowAdd, colAdd;
    int startY, startX;
};
void PrintTo(const BlockRow& r, std::ostream* os) { *os << r.name; }

class BlockCells : public ::testing::TestWithParam<BlockRow> {
protected:
    ScriptedProgram sp;
    static void start(const BlockRow& r)
    {
        reportState().SlkY = int16_t(r.startY);
        reportState().SlkX = int16_t(r.startX);
        reportState().SlkXMax = 0;
    }
    static std::array<int16_t, 3> cursor()
    {
        return {reportState().SlkY, reportState().SlkX, reportState().SlkXMax};
    }
};

TEST_P(BlockCells, SameBytesAndCursorAsTheTextRecords)
{
    const BlockRow& r = GetParam();
    start(r);
    QByteArray text;
    for (const QString& line : r.lines)
        text += toAnsi(SylkZeile(line, r.rowAdd, r.colAdd, r.fmt, QStringLiteral("R")));
    const auto textCursor = cursor();

    start(r);
    QByteArray bytes;
    SylkRowWriter writer(bytes);
    for (const QString& line : r.lines)
        writer.line(line, r.rowAdd, r.colAdd, r.fmt, u"R");
    writer.finish();
    EXPECT_EQ(bytes, text);
    EXPECT_EQ(cursor(), textCursor);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BlockCells,
    ::testing::Values(
        // A semicolon at the end of one step, in the step that goes back, and
        // in each of several steps.
        BlockRow{"semicolonsInEachStep", {"abcdefg;", "abcdefgh;", "a;cdefghij;lmnopq;", "1234567;9012345;7890123;"},
                 9, 0, 1, 1, 1},
        // Only the first comma of a number cell becomes a point, in whichever
        // step it stands; the commas of a text stay.
        BlockRow{"firstCommaOfALongNumber", {"12345678,5", "1234567,8,9;x", "0,12345678", "123456789012345,6"},
                 -1, 0, 1, 1, 1},
        BlockRow{"commasOfALongText", {"Tjv=12,5,Tbv=3;4", "a,b,c,d,e,f,g,h,i"}, 9, 0, 1, 1, 1},
        // Characters beyond the code page, or whose low byte is a semicolon
        // (U+013B) or a comma (U+012C), in the first step or only in the
        // step that goes back; umlauts stay one byte.
        BlockRow{"beyondTheCodePage",
                 {QString::fromUtf8("abcdefghi\u20ac"), QString::fromUtf8("\u013babcdefgh;"),
                  QString::fromUtf8("12345678\u012c5"), QString::fromUtf8("Widerst\u00e4nde;gro\u00df")},
                 -1, 0, 1, 1, 1},
        // The row's digits change with every line, and a column of three
        // digits comes between the cells of one row.
        BlockRow{"rowsOfEveryLength", {"a\tb", "c\td", "e", "f\tg", "h\ti"}, 0, 5001, 0, 99, 1},
        BlockRow{"columnsBeyondNinetyNine", {"a\tb\tc", "d\te"}, 2, 0, 1, 345, 98},
        BlockRow{"rowBelowZero", {"a\tb", "c", "d"}, -1, -3, 1, 2, 1}),
    [](const auto& i) { return std::string(i.param.name); });

// A move of the cursor beyond the 16-bit rows and columns of the file is
// refused, by the text records and by the row writer alike: after the line,
// between the cells of a line and before it.
TEST(BlockCursor, MovesBeyondTheFileAreRefused)
{
    ScriptedProgram sp;
    struct Move {
        const char* name;
        int startY, startX;
        QString line;
        int rowAdd, colAdd;
    };
    for (const Move& m : {Move{"rowAfterTheLine", 32767, 1, "a", 1, 0}, Move{"columnAfterTheLine", 1, 32767, "a", 0, 1},
                          Move{"columnBetweenCells", 1, 32767, "a\tb", 0, 0},
                          Move{"rowBelowTheFile", -32768, 1, "a", -1, 0}}) {
        reportState().SlkY = int16_t(m.startY);
        reportState().SlkX = int16_t(m.startX);
        EXPECT_THROW(static_cast<void>(SylkZeile(m.line, m.rowAdd, m.colAdd, 9)), OverflowError) << m.name;
        reportState().SlkY = int16_t(m.startY);
        reportState().SlkX = int16_t(m.startX);
        QByteArray bytes;
        SylkRowWriter writer(bytes);
        EXPECT_THROW(writer.line(m.line, m.rowAdd, m.colAdd, 9), OverflowError) << m.name;
    }
    // The last row and column themselves are written.
    reportState().SlkY = 32766;
    reportState().SlkX = 32766;
    EXPECT_NO_THROW(static_cast<void>(SylkZeile(QStringLiteral("a\tb"), 1, 0, 9)));
    EXPECT_EQ(reportState().SlkY, 32767);
    EXPECT_EQ(reportState().SlkX, 32767);
}

// The keys are sorted by their first two characters (a key of one character
// by "=" second): whatever the low five bits of those characters share, each
// key gets what GetParam gives, the first item of a key counts even when its
// value is empty, and an item of one character is no key's.
TEST(BlockKeyTable, FirstTwoCharactersThatLookAlike)
{
    const ParamKeys<10> keys{{u"A", u"Ab", u"AB", u"A\"", u"Tb", u"Tj", u"Tjv", u"T", u"Fit", u"F"}};
    const QStringList lists{"A=,A=5",
                            "Ab=1,AB=2,A\"=3,A=4",
                            "AB=2,Ab=1,A=4,A\"=3",
                            "T=1,Tb=2,TB=9,Tj=3,Tjv=4",
                            "Tjv=4,Tj=,Tj=3,T,T=6",
                            "A,F,Fit,Fi=1,Fit=7,F=8",
                            "Fitm=1,Fita=2,Fit=3,F=",
                            "B=1,C=2,Abc=3,Tbv=5",
                            "",
                            "A"};
    expectKeyTableGivesGetParam(keys, lists);
}

} // namespace
