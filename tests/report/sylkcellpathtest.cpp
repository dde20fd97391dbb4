#include "common/testutil.h"
#include "frame/codepage.h"
#include "report/qpolines.h"
#include "report/reportstate.h"
#include "report/sylk.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace testutil;

namespace {

// The row writer gathers the records in a room of its own, mends the values
// as it copies them and leaves characters beyond 255 to the code page.
// Whatever the room held before the line (a filler cell of every length up
// to past its size, so that its end falls on every byte of the line's
// records), the bytes and the cursor are those of the text records of the
// same lines.
struct CellPathRow {
    const char* name;
    QString line;
    int fmt;
    QString align;
    int startY, startX;
};
void PrintTo(const CellPathRow& r, std::ostream* os) { *os << r.name; }

struct CellPathCursor {
    int16_t y, x, xMax;
    bool operator==(const CellPathCursor& o) const { return y == o.y && x == o.x && xMax == o.xMax; }
};

CellPathCursor cellPathCursor()
{
    return {reportState().SlkY, reportState().SlkX, reportState().SlkXMax};
}

void cellPathStart(const CellPathRow& r)
{
    reportState().SlkY = int16_t(r.startY);
    reportState().SlkX = int16_t(r.startX);
    reportState().SlkXMax = 0;
}

class CellPathLines : public ::testing::TestWithParam<CellPathRow> {
protected:
    ScriptedProgram sp;
};

TEST_P(CellPathLines, SameBytesAndCursorWhereverTheRoomEnds)
{
    const CellPathRow& r = GetParam();
    for (int fill = 0; fill <= 1100; ++fill) {
        const QString filler(fill, u'f');
        cellPathStart(r);
        QByteArray text = toAnsi(SylkZeile(filler, 0, 1, -1));
        text += toAnsi(SylkZeile(r.line, 1, -1, r.fmt, r.align));
        text += toAnsi(SylkZeile(QStringLiteral("1,5"), 0, 1, 1));
        const CellPathCursor textCursor = cellPathCursor();

        cellPathStart(r);
        QByteArray bytes;
        SylkRowWriter writer(bytes);
        writer.line(filler, 0, 1, -1);
        writer.line(r.line, 1, -1, r.fmt, r.align);
        writer.line(u"1,5", 0, 1, 1);
        writer.finish();
        ASSERT_EQ(bytes, text) << "filler " << fill;
        ASSERT_TRUE(cellPathCursor() == textCursor) << "filler " << fill;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CellPathLines,
    ::testing::Values(
        CellPathRow{"number", "12,5", 1, "", 3, 2},
        // Only the first comma of each cell becomes a point; semicolons blanks.
        CellPathRow{"bareNumbersAndSemicolons", "1,5,5;x\t2,5;\t;", -1, "", 5, 1},
        CellPathRow{"textKeepsCommasAndQuotes", "a,b \"c\";d\t\"", 9, "R", 1, 1},
        CellPathRow{"umlautsStayOneByte", QString::fromUtf8("Widerstände\tgroß;ÄÖÜ,5"), 9, "C", 2, 4},
        // A character beyond 255 in the first cell, in a later cell, and in the
        // last one.
        CellPathRow{"euroInFirstCell", QString::fromUtf8("5 €\tb\tc"), 9, "", 1, 1},
        CellPathRow{"euroInLaterCell", QString::fromUtf8("a;1\tb,2\t€,3;\td"), -1, "", 1, 1},
        CellPathRow{"piInLastCell", QString::fromUtf8("a\tb\tπ"), 0, "", 1, 1},
        CellPathRow{"alignBeyondTheCodePage", "x\ty", 9, QString::fromUtf8("€"), 1, 1},
        // Blanks are trimmed at the ends only; tabs are empty cells, a last tab none.
        CellPathRow{"blanksAndTabs", "  \t a \t\tb  \t  ", 9, "L", 1, 1},
        CellPathRow{"blankLine", "   ", 2, "", 4, 4},
        CellPathRow{"emptyLine", "", 9, "", 4, 4},
        // Pictures with a second number in their head, and rows and columns of
        // five digits.
        CellPathRow{"picturesBeyondTheTable", "3,25\t4", 7, "", 1, 1},
        CellPathRow{"fiveDigitCursor", "7,5\t8", 4, "", 32000, 12345},
        // A cell longer than the room of the writer, among short ones.
        CellPathRow{"cellLongerThanTheRoom", "a\t" + QString(1100, u'9') + ",5;\tb", -1, "", 1, 1}),
    [](const auto& i) { return std::string(i.param.name); });

// A kept number text is made once for its value, format and printout
// language while the report keeps its qpo, and a text whose making failed is
// never handed out for it.
TEST(CellPathKeptNumbers, MadeOnceAKeyAndNeverStaleAfterAFailure)
{
    ScriptedProgram sp;
    int made = 0;
    const auto make = [&made](const char* text) {
        return [&made, text] {
            ++made;
            return QString::fromLatin1(text);
        };
    };
    EXPECT_EQ(keptNumberText(2.5, 1, make("a")), "a");
    EXPECT_EQ(keptNumberText(2.5, 1, make("b")), "b") << "nothing is kept outside a report";
    const KeptQpoLines run;
    made = 0;
    EXPECT_EQ(keptNumberText(2.5, 1, make("c")), "c");
    EXPECT_EQ(keptNumberText(2.5, 1, make("d")), "c");
    EXPECT_EQ(made, 1);
    EXPECT_EQ(keptNumberText(2.5, 2, make("e")), "e") << "another format";
    prog().LangDruck = prog().LangDruck == 1 ? 2 : 1;
    EXPECT_EQ(keptNumberText(2.5, 1, make("f")), "f") << "another language";
    const auto failing = []() -> QString { throw std::runtime_error("no text"); };
    EXPECT_THROW(static_cast<void>(keptNumberText(7.25, 3, failing)), std::runtime_error);
    EXPECT_EQ(keptNumberText(7.25, 3, make("g")), "g") << "after a failed making";
    EXPECT_EQ(keptNumberText(7.25, 3, make("h")), "g");
}

} // namespace
