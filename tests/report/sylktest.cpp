#include "common/testutil.h"
#include "frame/errors.h"
#include "report/reportstate.h"
#include "frame/codepage.h"
#include "report/sylk.h"

#include <gtest/gtest.h>
#include <optional>

using namespace testutil;

namespace {

struct CellRow {
    const char* name;
    QString line;
    int rowAdd, colAdd, fmt;
    QString align;
    std::optional<int> rowPre, colPre;
    int startY, startX;
    QString expected;
    int endY, endX;
};
void PrintTo(const CellRow& r, std::ostream* os) { *os << r.name; }

class SylkCells : public ::testing::TestWithParam<CellRow> {
protected:
    ScriptedProgram sp;
};

TEST_P(SylkCells, RecordsAndCursor)
{
    const CellRow& r = GetParam();
    reportState().SlkY = int16_t(r.startY);
    reportState().SlkX = int16_t(r.startX);
    EXPECT_EQ(SylkZeile(r.line, r.rowAdd, r.colAdd, r.fmt, r.align, r.rowPre, r.colPre), r.expected);
    EXPECT_EQ(reportState().SlkY, r.endY);
    EXPECT_EQ(reportState().SlkX, r.endX);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SylkCells,
    ::testing::Values(
        CellRow{"oneDecimalPicture2", "12,5", 1, 0, 1, "", {}, {}, 3, 2, "F;P2;FF1G;Y3;X2\r\nC;K12.5\r\n", 4, 2},
        // Semicolons become blanks; only the first comma of a cell becomes a point.
        CellRow{"bareCellsAlongRow", "a;b\t1,2,3", 1, -1, -1, "", {}, {}, 5, 1,
                "C;Y5;X1;Ka b\r\nC;Y5;X2;K1.2,3\r\n", 6, 1},
        CellRow{"textDefaultAlign", "Text", 1, 0, 9, "", {}, {}, 1, 1, "F;P10;FG0G;Y1;X1\r\nC;K\"Text\"\r\n", 2, 1},
        CellRow{"textCentred", "fit", 0, 1, 9, "C", {}, 2, 1, 1, "F;P10;FG0C;Y1;X3\r\nC;K\"fit\"\r\n", 1, 4},
        CellRow{"blankLineOnlyMoves", "   ", 2, -1, 9, "", 5, 5, 3, 4, "", 5, 1},
        // Leading tabs are empty cells, not blanks to trim: the value keeps its column.
        CellRow{"leadingTabsKeepColumns", "\t\tC", 1, -1, -1, "", {}, {}, 1, 1,
                "C;Y1;X1;K\r\nC;Y1;X2;K\r\nC;Y1;X3;KC\r\n", 2, 1},
        CellRow{"trailingTabNoEmptyCell", "x\t", 0, 1, -1, "", {}, {}, 1, 1, "C;Y1;X1;Kx\r\n", 1, 2},
        CellRow{"picture4NoDecimals", "1234", 0, 0, 3, "", {}, {}, 2, 3, "F;P4;FF0G;Y2;X3\r\nC;K1234\r\n", 2, 3},
        CellRow{"picture5OneDecimal", "1392,1", 0, 0, 4, "", {}, {}, 2, 5, "F;P5;FF1G;Y2;X5\r\nC;K1392.1\r\n", 2, 5},
        // Every picture of the numbers, cell by cell along the row.
        CellRow{"picture1CellsAlongRow", "7\t8,25", 1, -1, 0, "", {}, {}, 12, 1,
                "F;P1;FF0G;Y12;X1\r\nC;K7\r\nF;P1;FF0G;Y12;X2\r\nC;K8.25\r\n", 13, 1},
        CellRow{"picture3TwoDecimals", "0,25", 0, 0, 2, "", {}, {}, 9, 10, "F;P3;FF2G;Y9;X10\r\nC;K0.25\r\n", 9, 10},
        CellRow{"picture6TwoDecimals", "3,125", 0, 0, 5, "", {}, {}, 100, 3, "F;P6;FF2G;Y100;X3\r\nC;K3.125\r\n", 100, 3},
        CellRow{"picture7ThreeDecimals", "1,5", 0, 0, 6, "", {}, {}, 1, 1, "F;P7;FF3G;Y1;X1\r\nC;K1.5\r\n", 1, 1},
        CellRow{"rowPreAndNegativeColPre", "n", 0, 0, -1, "", 1, -1, 4, 7, "C;Y5;X1;Kn\r\n", 5, 1},
        // A quote inside a text stays one record: a semicolon behind it became a blank.
        CellRow{"quoteAndSemicolonInText", "Typ \"A\";x", 1, 0, 9, "", {}, {}, 1, 1,
                "F;P10;FG0G;Y1;X1\r\nC;K\"Typ \"A\" x\"\r\n", 2, 1}),
    [](const auto& i) { return std::string(i.param.name); });

class SylkFrame : public ::testing::Test {
protected:
    SylkFrame()
    {
        head = dir.filePath("slk-kopf.txt");
        cells = dir.filePath("ergfile");
        result = dir.filePath("out.slk");
        writeFile(head, "ID;PTEST\r\nP;PGeneral\r\n");
    }
    ScriptedProgram sp;
    QTemporaryDir dir;
    QString head, cells, result;
    SlkWidths widths{};
};

TEST_F(SylkFrame, CursorMaxComesFromRowsEndingWithAColumnMoveAndFromWrittenCells)
{
    QString rows;
    rows += SylkZeile("a\tb\tc", 1, -1, -1); // the row's own columns reach 3
    rows += SylkZeile("x", 1, 0, 9);
    writeFile(cells, rows.toLatin1());
    writeSylkFrame(result, head, cells, widths);
    // Counting only the rows' last columns would give 1 (rows ending in column 1
    // don't raise it), which leaves columns 2 and 3 outside the bounds.
    EXPECT_TRUE(readFile(result).contains("B;Y3;X3;D0 0 25 9\r\n"));
}

TEST_F(SylkFrame, WholeFrameInOrder)
{
    writeFile(cells, SylkZeile("1", 1, 0, 3).toLatin1());
    mergeSlkWidths(widths, "4,16,13,10,8");
    writeSylkFrame(result, head, cells, widths);
    EXPECT_EQ(readFile(result), QByteArray("ID;PTEST\r\nP;PGeneral\r\n"
                                           "B;Y2;X1;D0 0 25 9\r\n"
                                           "F;W1 1 4\r\nF;W2 2 16\r\nF;W3 3 13\r\nF;W4 4 10\r\nF;W5 5 8\r\n"
                                           "F;W6 256 11\r\n"
                                           "F;P4;FF0G;Y1;X1\r\nC;K1\r\n"
                                           "E\r\n"));
}

TEST_F(SylkFrame, NoFirstWidthWritesOnlyTheDefault)
{
    writeFile(cells, "");
    widths[2] = 7; // not reached: the widths stop at the first zero
    writeSylkFrame(result, head, cells, widths);
    const QByteArray out = readFile(result);
    EXPECT_TRUE(out.contains("F;W1 256 11\r\n"));
    EXPECT_FALSE(out.contains("F;W2"));
}

TEST_F(SylkFrame, MissingHeadFileThrowsAndLeavesNoResultFile)
{
    writeFile(cells, "C;Y1;X1;K1\r\n");
    EXPECT_THROW(writeSylkFrame(result, dir.filePath("none.txt"), cells, widths), TarnError);
    EXPECT_FALSE(QFile::exists(result));
}

TEST_F(SylkFrame, UnwritableResultKeepsThePreviousFile)
{
    writeFile(result, "old");
    writeFile(cells, "C;Y1;X1;K1\r\n");
    EXPECT_THROW(writeSylkFrame(result, head, dir.filePath("missing-cells"), widths), TarnError);
    EXPECT_EQ(readFile(result), "old");
}

struct WidthRow {
    const char* name;
    std::vector<QString> lists;
    std::vector<int> expected; // columns 1..n
};
void PrintTo(const WidthRow& r, std::ostream* os) { *os << r.name; }
class SlkWidthMerge : public ::testing::TestWithParam<WidthRow> {};

TEST_P(SlkWidthMerge, RaisesOnly)
{
    SlkWidths w{};
    for (const QString& l : GetParam().lists)
        mergeSlkWidths(w, l);
    for (size_t k = 0; k < GetParam().expected.size(); ++k)
        EXPECT_EQ(w[k + 1], GetParam().expected[k]) << "column " << k + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SlkWidthMerge,
    ::testing::Values(WidthRow{"totalThenGroups", {"4,16,13,10,8", "5,16,13,9,7"}, {5, 16, 13, 10, 8}},
                      WidthRow{"emptyAndTextKeepTheirColumn", {"3,4,5", ",x,1"}, {3, 4, 5}},
                      WidthRow{"zeroAndNegativeIgnored", {"0,-4,2"}, {0, 0, 2}}),
    [](const auto& i) { return std::string(i.param.name); });

// The rows of the position table and the component list go straight into the
// result file's bytes: for any line they are the bytes of the records of the
// text writer, and they move the cursor alike.
struct BytesRow {
    const char* name;
    QString line;
    int rowAdd, colAdd, fmt;
    QString align;
};
void PrintTo(const BytesRow& r, std::ostream* os) { *os << r.name; }

class SylkBytes : public ::testing::TestWithParam<BytesRow> {
protected:
    ScriptedProgram sp;
};

TEST_P(SylkBytes, AreTheRecordsOfTheText)
{
    const BytesRow& r = GetParam();
    reportState().SlkY = 7;
    reportState().SlkX = 3;
    reportState().SlkXMax = 2;
    const QByteArray text = toAnsi(SylkZeile(r.line, r.rowAdd, r.colAdd, r.fmt, r.align));
    const int16_t y = reportState().SlkY, x = reportState().SlkX, xMax = reportState().SlkXMax;
    reportState().SlkY = 7;
    reportState().SlkX = 3;
    reportState().SlkXMax = 2;
    QByteArray bytes("before|");
    appendSylkLine(bytes, r.line, r.rowAdd, r.colAdd, r.fmt, r.align);
    EXPECT_EQ(bytes, "before|" + text);
    EXPECT_EQ(reportState().SlkY, y);
    EXPECT_EQ(reportState().SlkX, x);
    EXPECT_EQ(reportState().SlkXMax, xMax);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SylkBytes,
    ::testing::Values(
        // Semicolons of every cell become blanks, the first comma of each cell a point.
        BytesRow{"bareCells", "1,5;x\t2,5,6;\t;", 1, -1, -1, ""},
        BytesRow{"pictureCells", "12,50\t,5", 0, 1, 1, ""},
        BytesRow{"secondPictures", "3,25", 0, 0, 5, ""},
        // Text keeps its commas, is quoted, takes its alignment, and a character
        // the code page lacks becomes "?" (the euro sign is 0x80).
        BytesRow{"textWithCommasAndQuote", "a,b \"c\";d", 1, 0, 9, "R"},
        BytesRow{"textBeyondTheCodePage", QString::fromUtf8("\u20ac 5 \u03c0 \u00e4\u00df\u0416"), 1, 0, 9, ""},
        BytesRow{"blanksTrimmedTabsKept", "  \t\tx\t  ", 1, -1, 9, "C"},
        // Every cell of a line carries the line's alignment, one the code page
        // lacks too.
        BytesRow{"cellsAlignedBeyondTheCodePage", "a\tb\tc", 1, -1, 9, QString::fromUtf8("\u20acL")},
        BytesRow{"blankLineOnlyMoves", "    ", 3, 4, 9, ""},
        BytesRow{"emptyLine", "", 1, -1, 0, ""},
        // Texts longer than the room the writer gathers records in, alone and
        // after cells that fill it, of one-byte characters and beyond.
        BytesRow{"longText", QString(300, u'x') + QString::fromUtf8(";\u00e4,\u20ac") + QString(40, u'y'), 1, -1, 9, "L"},
        BytesRow{"cellsFillingTheRoom", (QString(70, u'a') + u'\t').repeated(6) + QString::fromUtf8("\u00e4;,"), 1, -1, 9, ""},
        BytesRow{"numbersFillingTheRoom", (QString(90, u'7') + QStringLiteral(",5\t")).repeated(4), 1, -1, -1, ""}),
    [](const auto& i) { return std::string(i.param.name); });

// The digits of rows and columns of every length the file holds, and at
// each change of length, are those of the text records.
TEST(SylkRowWriterLines, NumbersOfEveryLength)
{
    ScriptedProgram sp;
    for (const int n : {1, 9, 10, 42, 99, 100, 305, 999, 1000, 4096, 9999, 10000, 20481, 32767}) {
        reportState().SlkY = int16_t(n);
        reportState().SlkX = int16_t(n - 1);
        const QByteArray text = toAnsi(SylkZeile("a\tb", 0, 0, 1));
        reportState().SlkY = int16_t(n);
        reportState().SlkX = int16_t(n - 1);
        QByteArray bytes;
        appendSylkLine(bytes, u"a\tb", 0, 0, 1);
        EXPECT_EQ(bytes, text) << n;
    }
}

// One writer takes the rows of a table line after line: each line's cells
// stand in that line's row and take that line's format, as the text records
// of each line say.
TEST(SylkRowWriterLines, EachLineInItsOwnRowAndFormat)
{
    ScriptedProgram sp;
    struct Line {
        QString text;
        int rowAdd, colAdd, fmt;
        QString align;
    };
    const Line lines[] = {{"1,5\t2,25\t3", 1, -1, 1, ""},    {"4\t5", 1, -1, 1, ""},
                          {"x\ty", 0, 2, 9, "R"},              {"z\tw", 2, -1, 9, "R"},
                          {"7;5\t8,5", 1, -1, -1, ""},        {"9,125\t10", 1, -1, 5, ""}};
    reportState().SlkY = 4;
    reportState().SlkX = 1;
    QByteArray text;
    for (const Line& l : lines)
        text += toAnsi(SylkZeile(l.text, l.rowAdd, l.colAdd, l.fmt, l.align));
    reportState().SlkY = 4;
    reportState().SlkX = 1;
    QByteArray bytes;
    SylkRowWriter writer(bytes);
    for (const Line& l : lines)
        writer.line(l.text, l.rowAdd, l.colAdd, l.fmt, l.align);
    writer.finish();
    EXPECT_EQ(bytes, text);
}

// The result file takes the cell records as the report wrote them, copied in
// blocks: every line ends with CRLF, as a copy line by line made it. The
// copy line by line, as the program made it before:
QByteArray copiedLineByLine(const QString& path)
{
    QFile in(path);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray out;
    while (!in.atEnd()) {
        QByteArray line = in.readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        out += line + "\r\n";
    }
    return out;
}

struct CopyRow {
    const char* name;
    QByteArray cells;
};
void PrintTo(const CopyRow& r, std::ostream* os) { *os << r.name; }
class SylkCopy : public SylkFrame, public ::testing::WithParamInterface<CopyRow> {};

TEST_P(SylkCopy, EndsEveryLineAsTheCopyLineByLine)
{
    writeFile(cells, GetParam().cells);
    copyResultLines(result, cells);
    EXPECT_TRUE(readFile(result) == copiedLineByLine(cells));
    // The frame copies its head file and the cells alike.
    writeFile(head, GetParam().cells);
    writeSylkFrame(result, head, cells, widths);
    const QByteArray framed = readFile(result);
    const QByteArray copied = copiedLineByLine(cells);
    EXPECT_TRUE(framed.startsWith(copied));
    EXPECT_TRUE(framed.endsWith(copied + "E\r\n"));
}

// A block is 64 KiB: the lines that straddle two blocks.
QByteArray straddling(const QByteArray& around)
{
    const qsizetype block = 1 << 16;
    return QByteArray(block - 1, 'a') + around + QByteArray(10, 'b');
}

INSTANTIATE_TEST_SUITE_P(
    Table, SylkCopy,
    ::testing::Values(CopyRow{"empty", ""}, CopyRow{"records", "C;Y1;X1;K1\r\nC;Y1;X2;K2\r\n"},
                      CopyRow{"lineFeedsAlone", "a\nb\n\nc"}, CopyRow{"lastLineOpen", "a\r\nb"},
                      CopyRow{"lastLineEndsInCarriageReturn", "a\r\nb\r"}, CopyRow{"carriageReturnsInside", "a\rb\r\r\nc\r\r"},
                      CopyRow{"lineFeedFirst", "\nx\r\n"}, CopyRow{"onlyCarriageReturn", "\r"},
                      CopyRow{"crlfAcrossBlocks", straddling("\r\n")}, CopyRow{"lineFeedAloneAtABlock", straddling("a\n")},
                      CopyRow{"lineFeedAloneEndingABlock", straddling("\n")}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
