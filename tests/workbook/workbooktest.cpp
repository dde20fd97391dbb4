/*
 * Checks how Workbook::open reads .xlsx and .xls files and how it refuses input it must not read.
 * The first tests compare an .xlsx and an .xls holding the same cells, pin cell text under a
 * German locale, and check that row numbers are not capped. Failures must name the file. The
 * hostile-package tests build sheet parts by hand or patch zip bytes, then expect a refusal with a
 * German message. WorkbookLimits shrinks each limit so a small package can trip it.
 */
#include "common/testutil.h"
#include "common/xlsxbuilder.h"
#include "workbook/workbook.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

using namespace testutil;

namespace {

// The temporary directory lives as long as the test, so paths returned by xlsx stay valid until
// the test ends.
class WorkbookTest : public ::testing::Test {
protected:
    // Uses EXPECT rather than ASSERT because ASSERT cannot return from a function with a value; a
    // failed write still returns the path, and the later open then fails.
    QString xlsx(const std::vector<XlsxSheet>& sheets, const QString& name = QStringLiteral("book.xlsx"))
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(writeXlsx(path, sheets));
        return path;
    }
    ScriptedProgram program;
    QTemporaryDir dir;
};

TEST_F(WorkbookTest, XlsxAndXlsOfTheSameCellsReadAlike)
{
    QString error;
    const auto a = Workbook::open(xlsx(partsListWorkbook()), &error);
    ASSERT_TRUE(a) << error.toStdString();
    const auto b = Workbook::open(partsListXls(), &error);
    ASSERT_TRUE(b) << error.toStdString();

    const QStringList names{QStringLiteral("Stueckliste"), QStringLiteral("VERS"), QStringLiteral("AR")};
    EXPECT_EQ(a->sheetNames(), names);
    EXPECT_EQ(b->sheetNames(), names);
    for (const QString& name : names) {
        const Worksheet* x = a->sheet(name);
        const Worksheet* y = b->sheet(name);
        ASSERT_TRUE(x && y) << name.toStdString();
        EXPECT_EQ(x->lastRow(), y->lastRow()) << name.toStdString();
        EXPECT_EQ(x->lastColumn(), y->lastColumn()) << name.toStdString();
        // Both loops run one past the last row and column, so cells just outside the used range
        // must also match and neither reader may invent text there.
        for (int r = 1; r <= x->lastRow() + 1; ++r)
            for (int c = 1; c <= x->lastColumn() + 1; ++c)
                EXPECT_EQ(x->text(r, c), y->text(r, c)) << name.toStdString() << " " << r << "/" << c;
    }

    // What the cells of the .xlsx are stored as: inline and rich text (without
    // the phonetic run), a cell without reference, numbers as text.
    const Worksheet* s = a->firstSheet();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name(), QStringLiteral("Stueckliste"));
    EXPECT_EQ(s->text(1, 4), QStringLiteral("Demo-Platine"));
    EXPECT_EQ(s->text(2, 4), QStringLiteral("Prüfplatine für Tests"));
    EXPECT_EQ(s->text(4, 3), QStringLiteral("T"));
    EXPECT_EQ(s->text(4, 2), QStringLiteral("2"));
    EXPECT_EQ(s->text(5, 2), QStringLiteral("1.5"));
    // A1 holds nothing, so it reads as a null QString rather than a failure.
    EXPECT_EQ(s->text(1, 1), QString());
    EXPECT_EQ(s->lastRow(), 13);
    EXPECT_EQ(s->lastColumn(), 9);
    // The lowercase "vers" finds the sheet "VERS", so lookup ignores case. "AR$" finds nothing, so
    // a name with an extra character does not match.
    EXPECT_EQ(a->sheet(QStringLiteral("vers"))->text(3, 1), QStringLiteral("12"));
    EXPECT_EQ(a->sheet(QStringLiteral("AR"))->text(2, 2), QStringLiteral("0.5"));
    EXPECT_EQ(a->sheet(QStringLiteral("AR$")), nullptr);
}

// Each row holds a test-name suffix, the cell as the builder takes it (its prefix picks the kind
// the row names, e.g. number, boolean, formula, shared or inline text), and the text
// Worksheet::text must return.
struct XlsxCellRow {
    const char* name;
    const char* stored;
    const char* text;
};
// Lets gtest show a failing row by its name instead of raw bytes.
void PrintTo(const XlsxCellRow& r, std::ostream* os) { *os << r.name; }

class CellText : public ::testing::TestWithParam<XlsxCellRow> {};

TEST_P(CellText, IsTheSameInAnyLocale)
{
    ScriptedProgram program;
    // Reads under a German locale, where a number formatted by the locale would become "1,5". The
    // expected "1.5" shows the reader formats numbers without the locale.
    GermanLocale german;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.xlsx"));
    ASSERT_TRUE(writeXlsx(path, {{QStringLiteral("S"), {{QString::fromUtf8(GetParam().stored)}}}}));
    const auto book = Workbook::open(path);
    ASSERT_TRUE(book);
    EXPECT_EQ(book->firstSheet()->text(1, 1), QString::fromUtf8(GetParam().text));
}

// The lambda turns each row's name into the test name. For example, "n:1E+20" must read "1e+20"
// and "b:1" must read "TRUE".
INSTANTIATE_TEST_SUITE_P(
    Cells, CellText,
    ::testing::Values(XlsxCellRow{"integer", "n:3", "3"}, XlsxCellRow{"fraction", "n:1.5", "1.5"},
                      XlsxCellRow{"half", "n:0.5", "0.5"}, XlsxCellRow{"negative", "n:-2.25", "-2.25"},
                      // Excel writes 0.01 with its binary noise; the shortest form reads back the same.
                      XlsxCellRow{"storedWithNoise", "n:1.0000000000000001E-2", "0.01"},
                      XlsxCellRow{"dateSerial", "n:45000", "45000"}, XlsxCellRow{"large", "n:1E+20", "1e+20"},
                      XlsxCellRow{"zero", "n:0", "0"}, XlsxCellRow{"true", "b:1", "TRUE"}, XlsxCellRow{"false", "b:0", "FALSE"},
                      XlsxCellRow{"formulaText", "f:R-10K", "R-10K"}, XlsxCellRow{"sharedText", "s: a,b ", " a,b "},
                      XlsxCellRow{"inlineText", "i:2,5", "2,5"}, XlsxCellRow{"escapedControl", "s:a_x000D_b", "a\rb"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(WorkbookTest, UsedRangeHasNoRowLimit)
{
    // The second member puts a row numbered 40000 after row 1, with an empty A and the number 1 in
    // B. lastRow must then be exactly 40000.
    XlsxSheet s{QStringLiteral("S"), {{"s:a"}}, {{40000, {"", "n:1"}}}};
    const auto book = Workbook::open(xlsx({s}));
    ASSERT_TRUE(book);
    EXPECT_EQ(book->firstSheet()->lastRow(), 40000);
    EXPECT_EQ(book->firstSheet()->text(40000, 2), QStringLiteral("1"));
}

TEST_F(WorkbookTest, FilesThatAreNoWorkbookAreNamedInTheMessage)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // A text file named .xls, a zip local-header signature followed by garbage, and an empty file.
    // Each must fail with the native-separator form of its path in the message.
    const Case cases[] = {{"text.xls", "Typ=ABC\r\nBe=x\r\n"},
                          {"broken.xlsx", QByteArray("PK\x03\x04", 4) + QByteArray(64, 'x')},
                          {"empty.xlsx", QByteArray()}};
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        writeFile(path, c.bytes);
        QString error;
        EXPECT_FALSE(Workbook::open(path, &error)) << c.name;
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    }
    QString error;
    // For a file that does not exist, the message must contain the path exactly as it was passed.
    const QString missing = dir.filePath(QStringLiteral("missing.xlsx"));
    EXPECT_FALSE(Workbook::open(missing, &error));
    EXPECT_TRUE(error.contains(missing)) << error.toStdString();
}

// ---- hostile packages

const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// Wraps raw row markup in a worksheet element in the main namespace, so a test controls every byte
// of sheetData.
QByteArray sheetXml(const QByteArray& data)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"") + kMain +
           "\"><sheetData>" + data + "</sheetData></worksheet>";
}

struct ReferenceRow {
    const char* name;
    const char* ref;
    // A row and column of 0 mean the reference must be refused with "ungültige Zelladresse".
    int row, column; // 0: refused
};
void PrintTo(const ReferenceRow& r, std::ostream* os) { *os << r.name; }

class CellReference : public ::testing::TestWithParam<ReferenceRow> {
protected:
    ScriptedProgram program;
    QTemporaryDir dir;
};

TEST_P(CellReference, IsReadOrRefusedWithoutOverflow)
{
    const ReferenceRow& r = GetParam();
    const QString path = dir.filePath(QStringLiteral("ref.xlsx"));
    ASSERT_TRUE(writeXlsxWithSheetXml(
        path, sheetXml(QByteArray("<row><c r=\"") + r.ref + "\" t=\"inlineStr\"><is><t>here</t></is></c></row>")));
    QString error;
    const auto book = Workbook::open(path, &error);
    if (r.row == 0) {
        EXPECT_FALSE(book);
        EXPECT_TRUE(error.contains(QStringLiteral("ungültige Zelladresse"))) << error.toStdString();
        return;
    }
    ASSERT_TRUE(book) << error.toStdString();
    EXPECT_EQ(book->firstSheet()->text(r.row, r.column), QStringLiteral("here"));
    EXPECT_EQ(book->firstSheet()->lastRow(), r.row);
    EXPECT_EQ(book->firstSheet()->lastColumn(), r.column);
}

// Worked numbers: "ab12" is column 1×26+2 = 28, row 12. "XFD" is 24×676+6×26+4 = 16384, the last
// allowed column, so "XFE" is one past it. Row 1048577 is one past 1048576.
INSTANTIATE_TEST_SUITE_P(
    References, CellReference,
    ::testing::Values(ReferenceRow{"first", "A1", 1, 1}, ReferenceRow{"lowerCase", "ab12", 12, 28},
                      ReferenceRow{"lastCell", "XFD1048576", 1048576, 16384},
                      ReferenceRow{"columnPastTheLast", "XFE1", 0, 0},
                      // Eight letters overflowed the column number.
                      ReferenceRow{"eightLetters", "ZZZZZZZZ1", 0, 0}, ReferenceRow{"fourLetters", "AAAA1", 0, 0},
                      ReferenceRow{"rowPastTheLast", "A1048577", 0, 0},
                      ReferenceRow{"rowBeyondAnInt", "A99999999999", 0, 0}, ReferenceRow{"rowZero", "A0", 0, 0},
                      ReferenceRow{"noRow", "AB", 0, 0}, ReferenceRow{"noColumn", "12", 0, 0},
                      ReferenceRow{"letterAfterDigits", "A1B", 0, 0}, ReferenceRow{"signedRow", "A+1", 0, 0},
                      ReferenceRow{"umlaut", "\xC3\x84" "1", 0, 0}),
    [](const auto& i) { return std::string(i.param.name); });

// A package whose sheet part says it inflates to 1 GiB: refused before a byte
// of it is inflated.
TEST_F(WorkbookTest, SheetThatInflatesBeyondTheLimitIsRefusedAtOnce)
{
    // Only the declared size is changed; the compressed bytes stay valid and small.
    const QString path = dir.filePath(QStringLiteral("bomb.xlsx"));
    ASSERT_TRUE(writeXlsxWithSheetXml(path, sheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>")));
    QByteArray zip = readFile(path);
    const QByteArray name("xl/worksheets/sheet1.xml");
    // The uncompressed size in the local header (offset 22) and in the central directory (offset 24).
    for (const auto& [signature, sizeAt, nameAt] :
         {std::tuple{QByteArray("PK\x03\x04"), 22, 30}, std::tuple{QByteArray("PK\x01\x02"), 24, 46}}) {
        // Every occurrence of each signature is checked. The file name that follows the header
        // must be the sheet part before its size field is overwritten. The search resumes 4 bytes
        // on so the same signature is not found again.
        for (qsizetype at = zip.indexOf(signature); at >= 0; at = zip.indexOf(signature, at + 4))
            if (zip.mid(at + nameAt, name.size()) == name)
                qToLittleEndian<quint32>(0x40000000, zip.data() + at + sizeAt);
    }
    writeFile(path, zip);
    QElapsedTimer timer;
    timer.start();
    QString error;
    EXPECT_FALSE(Workbook::open(path, &error));
    // Finishing within two seconds shows the size check ran before inflating.
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_TRUE(error.contains(QStringLiteral("xl/worksheets/sheet1.xml ist entpackt größer als 128 MB")))
        << error.toStdString();
}

TEST_F(WorkbookTest, InflatedPartsOverTheLimitsAreRefused)
{
    // 3 MB of blanks between the rows: well-formed, so only the size can stop it.
    const QString path = dir.filePath(QStringLiteral("big.xlsx"));
    // 3 << 20 is 3 MiB of spaces. The XML stays well formed, and the default limits must accept
    // it.
    ASSERT_TRUE(writeXlsxWithSheetXml(path, sheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>" +
                                                     QByteArray(3 << 20, ' '))));
    QString error;
    ASSERT_TRUE(Workbook::open(path, &error)) << error.toStdString();
    // A per-part limit of 1 << 20 (1 MiB) is below the 3 MiB sheet part, so the part alone is
    // refused.
    WorkbookLimits part;
    part.partBytes = 1 << 20;
    EXPECT_FALSE(Workbook::open(path, &error, part));
    EXPECT_TRUE(error.contains(QStringLiteral("entpackt größer als 1 MB"))) << error.toStdString();
    // A whole-package limit of 2 << 20 trips on the sum of inflated parts, so the message names
    // the workbook rather than one part.
    WorkbookLimits package;
    package.packageBytes = 2 << 20;
    EXPECT_FALSE(Workbook::open(path, &error, package));
    EXPECT_TRUE(error.contains(QStringLiteral("Arbeitsmappe ist entpackt größer als 2 MB"))) << error.toStdString();
}

TEST_F(WorkbookTest, CellsSheetsAndPartsOverTheLimitsAreRefused)
{
    // Two sheets with three cells in all. A cell limit of 2, a sheet limit of 1 or a part limit of
    // 3 each refuse it, while the defaults accept it.
    const QString path = xlsx({{QStringLiteral("A"), {{"n:1", "n:2"}}}, {QStringLiteral("B"), {{"n:3"}}}});
    QString error;
    WorkbookLimits cells;
    cells.cells = 2;
    EXPECT_FALSE(Workbook::open(path, &error, cells));
    EXPECT_TRUE(error.contains(QStringLiteral("mehr als 2 Zellen"))) << error.toStdString();
    WorkbookLimits sheets;
    sheets.sheets = 1;
    EXPECT_FALSE(Workbook::open(path, &error, sheets));
    EXPECT_TRUE(error.contains(QStringLiteral("mehr als 1 Tabellenbl"))) << error.toStdString();
    WorkbookLimits parts;
    parts.parts = 3;
    EXPECT_FALSE(Workbook::open(path, &error, parts));
    EXPECT_TRUE(error.contains(QStringLiteral("mehr als 3 Teile"))) << error.toStdString();
    EXPECT_TRUE(Workbook::open(path, &error)) << error.toStdString();
}

TEST_F(WorkbookTest, RowNumbersPastTheLastRowAreRefused)
{
    const QString path = dir.filePath(QStringLiteral("rows.xlsx"));
    // A row one past the last, a negative row, one beyond an int, and a non-number. The same path
    // is rewritten on each pass, and each must be refused with "ungültige Zeilennummer".
    for (const char* row : {"1048577", "-1", "99999999999", "x"}) {
        ASSERT_TRUE(writeXlsxWithSheetXml(path, sheetXml(QByteArray("<row r=\"") + row + "\"><c><v>1</v></c></row>")));
        QString error;
        EXPECT_FALSE(Workbook::open(path, &error)) << row;
        EXPECT_TRUE(error.contains(QStringLiteral("ungültige Zeilennummer"))) << error.toStdString();
    }
}

} // namespace
