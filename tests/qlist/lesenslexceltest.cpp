/*
 * Tests for LesenSLExcel, which reads a parts-list workbook (.xlsx or .xls) into the work file
 * importtemp and writes the report importfehl.txt when it changes a designation, and for
 * QslImport, which stores that result as a new list. Each test builds a workbook with writeXlsx
 * from rows of cells, where "s:" marks a text cell and "n:" a number cell. It scripts the
 * questions the code may ask through ui.expect, then compares the work file, report and messages
 * byte for byte. expectDone checks that every scripted answer was used. The last tests open real
 * file dialogs to see which files their filters show.
 */
#include "common/xlsxbuilder.h"
#include "frame/workslots.h"
#include "qldbtest.h"
#include "frame/errptnr.h"
#include "qlist/lesenslexcel.h"
#include "qlist/qslimport.h"
#include "qlist/qtqslimport.h"
#include "component_editor/bebez.h"

#include <QFileDialog>
#include <QListView>
#include <QTest>

using namespace testutil;

namespace {


// Lines as ANSI bytes, each ended with CR LF.
QByteArray ansiLines(const std::vector<QByteArray>& lines)
{
    // Every line gets CR LF, the last one too, so the result matches a file whose final line is
    // terminated; an empty vector gives an empty array.
    QByteArray out;
    for (const QByteArray& l : lines)
        out += l + "\r\n";
    return out;
}

// A report line: before and after in 40 columns each.
QByteArray change(const QByteArray& before, const QByteArray& after)
{
    // With truncation on, leftJustified pads to 40 blanks and also cuts longer text, so each half
    // is exactly 40 bytes and a line always 80. "R1,R2" becomes those 5 bytes plus 35 blanks.
    return before.leftJustified(40, ' ', true) + after.leftJustified(40, ' ', true);
}

// German message 546 in the ANSI code page: "ä" is byte E4.
const QByteArray kReportHead = QByteArray("Original-Bezeichnung") + QByteArray(20, ' ') + "ge\xE4nderte Bezeichnung";

// Fixture for all tests here: it fixes the language and the current folder, builds workbooks in
// root, and reads back the work file and the report.
class LesenSLExcelTest : public QlListsFixture {
protected:
    LesenSLExcelTest()
    {
        // Language 1 gives the German texts, such as kReportHead; tests that check English texts
        // set 2 themselves.
        prog().LangNr = 1;
        prog().LangDir = QStringLiteral("dd\\");
        // Every test starts in the distribution folder; the import test checks at its end that the
        // current folder is back here after its dialog moved it.
        QDir::setCurrent(testutil::distDir());
    }
    // A one-sheet workbook of rows from row 1 on.
    QString book(const std::vector<QStringList>& rows, const QString& name = QStringLiteral("list.xlsx"))
    {
        const QString path = root.filePath(name);
        // EXPECT rather than ASSERT, because a gtest ASSERT can only be used in a function
        // returning void.
        EXPECT_TRUE(writeXlsx(path, {{QStringLiteral("Tabelle1"), rows}}));
        return path;
    }
    // Head rows of a list "An=LIST", followed by rows from row 3 on.
    QString listOf(std::vector<QStringList> rows)
    {
        // Row 1 puts kind "A" in column 3 and "list" in column 4, giving the head line "An=LIST";
        // row 2 puts "desc" in column 4, giving "Be=desc". Data rows therefore start at row 3, and
        // the second of them is row 4 in messages.
        rows.insert(rows.begin(), {{"", "", "s:A", "s:list"}, {"", "", "", "s:desc"}});
        return book(rows);
    }
    QString temp() const { return root.filePath(QStringLiteral("importtemp")); }
    QString report() const { return root.filePath(QStringLiteral("importfehl.txt")); }
    QStringList tempLines() const
    {
        // Latin-1 keeps each ANSI byte as one character. A file "a\r\nb\r\n" splits into "a", "b"
        // and "", and the trailing empty part is dropped below.
        QStringList lines = QString::fromLatin1(readFile(temp())).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        return lines;
    }
    // The questions the code under test asks are answered from what expect registered; asked
    // records each question as it came.
    ScriptedInteraction& ui = program.ui();
    // On failure the names of the unused answers are printed, joined by blanks.
    void expectDone() { EXPECT_TRUE(ui.allUsed()) << ui.unused().join(u' ').toStdString(); }
};

// ---- the fixture workbook, as .xlsx and as .xls

class FixtureWorkbook : public LesenSLExcelTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FixtureWorkbook, GivesTheQlistFileAndTheReportByteForByte)
{
    // A decimal-comma locale, so that number cells and text quantities are shown to be read apart
    // from the locale.
    GermanLocale german;
    QString path = partsListXls();
    // The same workbook is written as .xlsx for that parameter, so both formats must give
    // identical bytes.
    if (QString::fromLatin1(GetParam()) == QLatin1String("xlsx")) {
        path = root.filePath(QStringLiteral("p.xlsx"));
        ASSERT_TRUE(writeXlsx(path, partsListWorkbook()));
    }
    ASSERT_TRUE(LesenSLExcel(path));
    expectDone();
    // LesenSLExcel takes the path by reference and, on success, replaces it with the work file it
    // wrote.
    EXPECT_EQ(path, prog().WorkStr[Slot::Tp2] + QStringLiteral("\\importtemp"));
    EXPECT_EQ(readFile(temp()),
              ansiLines({
                  // Row 1: kind "t", the designation upper-cased, Tec cut to 3.
                  "Typ=DEMO-PLATINE,Tec=SMD,Code=CODE-1,Anlage=Anlage 7",
                  "Be=Pr\xFC"
                  "fplatine f\xFC"
                  "r Tests",
                  // Text row: cells 2 and 4, each after two blanks, trimmed as a whole.
                  "Versorgung    Teil 1",
                  // Comment: cell 7, two blanks, cell 8, two blanks, cell 9 (not trimmed).
                  "Stck=2,Typ=R-10K,Sl=R1! oben    ",
                  // A number cell keeps its fraction under a decimal-comma locale.
                  "Stck=1.5,Yk=4711!   mitte  ",
                  // Text "0.5" is written without its leading zero; the commas of the
                  // designation and of the Sl value become points.
                  "Stck=.5,An=R1.R2,Sl=R1.R2",
                  // Text "2,5" under the German interface is 2.5; 19 characters of
                  // kind T are cut to 18.
                  "Stck=2.5,Typ=ABCDEFGHIJKLMNOPQR",
                  // Text "abc" reads 0; a sub-list keeps 19 characters (limit 20).
                  "Stck=0,An=ABCDEFGHIJKLMNOPQRS,Qm=Qsl",
                  // Kind S: cut to 17.
                  "Stck=3,Yk=ABCDEFGHIJKLMNOPQ",
                  "Stck=4,Typ=BEZEICHNUNG FEHLT! a  b  c",
                  "Ende der Liste    f\xFC"
                  "r \xDC",
                  // Row 14 ("E") ends the list; row 15 is not read.
              }));
    // The report is the head, a blank line, then one line per changed designation: two
    // comma-to-point changes (the An designation and the Sl value) and two cuts.
    EXPECT_EQ(readFile(report()), ansiLines({kReportHead, "", change("R1,R2", "R1.R2"), change("R1,R2", "R1.R2"),
                                             change("ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOPQR"),
                                             change("ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQ")}));
}

// The parameter string names the test, giving the names "xlsx" and "xls".
INSTANTIATE_TEST_SUITE_P(Formats, FixtureWorkbook, ::testing::Values("xlsx", "xls"),
                         [](const auto& i) { return std::string(i.param); });

TEST_F(LesenSLExcelTest, CommaAndCutOfOneDesignationGiveTwoReportLines)
{
    // Language 2 switches the report head to English.
    prog().LangNr = 2;
    // "A,B,C,D,E,F,G,H,I,J" has 10 letters and 9 commas, 19 characters. The points leave it at 19,
    // and kind S cuts it to 17, "A.B.C.D.E.F.G.H.I".
    QString path = listOf({{"", "n:1", "s:S", "s:A,B,C,D,E,F,G,H,I,J"}});
    ASSERT_TRUE(LesenSLExcel(path));
    // value(2) is the first line after the two head lines; out of range it gives an empty string,
    // so a missing line fails the comparison instead of crashing.
    EXPECT_EQ(tempLines().value(2), QStringLiteral("Stck=1,Yk=A.B.C.D.E.F.G.H.I"));
    EXPECT_EQ(readFile(report()),
              ansiLines({QByteArray("Original designation") + QByteArray(20, ' ') + "modified designation", "",
                         change("A,B,C,D,E,F,G,H,I,J", "A.B.C.D.E.F.G.H.I.J"),
                         change("A.B.C.D.E.F.G.H.I.J", "A.B.C.D.E.F.G.H.I")}));
}

// ---- head checks

struct HeadRow {
    const char* name;
    const char* kind;
    const char* designation;
    const char* message; // "" when the head is accepted
    const char* head;    // the head line when accepted
};
void PrintTo(const HeadRow& r, std::ostream* os) { *os << r.name; }

class HeadCheck : public LesenSLExcelTest, public ::testing::WithParamInterface<HeadRow> {};

TEST_P(HeadCheck, RefusesOrWritesTheHeadLine)
{
    const HeadRow& r = GetParam();
    // An older work file is written first, so a refusal can be shown to leave it as it was.
    writeFile(temp(), "older\r\n");
    QString path = book({{"", "", QString::fromUtf8(r.kind), QString::fromUtf8(r.designation)},
                         {"", "", "", "s:desc"},
                         {"", "n:1", "s:T", "s:R1"}});
    const QString given = path;
    // Only the first character is tested: an empty message means the head is accepted.
    const bool refused = *r.message != 0;
    if (refused)
        ui.expect(Msg, QString::fromLatin1(r.message), Answer::button(Mb::OK));
    EXPECT_EQ(LesenSLExcel(path), !refused);
    expectDone();
    if (refused) {
        // Nothing written, the path given stays, the older work file stays.
        EXPECT_EQ(path, given);
        EXPECT_EQ(readFile(temp()), QByteArray("older\r\n"));
        return;
    }
    // An accepted head gives its head line, the Be line from row 2 and the one position from row
    // 3.
    EXPECT_EQ(tempLines(), (QStringList{QString::fromUtf8(r.head), QStringLiteral("Be=desc"),
                                        QStringLiteral("Stck=1,Typ=R1")}));
}

// The head designation is upper-cased and limited to 20 characters: 20 pass, 21 are refused. The
// kind is trimmed and taken in either case, an empty kind counts as "A", and a number cell is
// taken as its digits.
INSTANTIATE_TEST_SUITE_P(
    Heads, HeadCheck,
    ::testing::Values(HeadRow{"emptyDesignation", "s:T", "s:   ", "543", ""},
                      HeadRow{"comma", "s:T", "s:A,B", "544", ""},
                      HeadRow{"longerThan20", "s:T", "s:ABCDEFGHIJKLMNOPQRSTU", "545", ""},
                      HeadRow{"exactly20", "s:T", "s:abcdefghijklmnopqrst", "", "Typ=ABCDEFGHIJKLMNOPQRST"},
                      // Block 1 of an item number holds at most 6 characters.
                      HeadRow{"badItemNumber", "s:s", "s:ABCDEFGH", "120", ""},
                      // The item number as typed, upper-cased: not its normalised form.
                      HeadRow{"goodItemNumber", "s: s ", "s:a12-b3", "", "Yk=A12-B3"},
                      HeadRow{"emptyKindIsUserNumber", "", "s:abc", "", "An=ABC"},
                      HeadRow{"numberDesignation", "s:A", "n:4711", "", "An=4711"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(LesenSLExcelTest, BadItemNumberMessageNamesTheNumber)
{
    // Block 1 here is "ABCDEFGH", 8 characters, over the limit of 6.
    QString path = book({{"", "", "s:S", "s:abcdefgh-1"}});
    ui.expect(Msg, QStringLiteral("120"), Answer::button(Mb::OK));
    EXPECT_FALSE(LesenSLExcel(path));
    ASSERT_EQ(ui.asked.size(), 1);
    // The message ends with the head line as it would have been written, upper-cased.
    EXPECT_TRUE(ui.asked[0].text.endsWith(QStringLiteral(":  Yk=ABCDEFGH-1"))) << ui.asked[0].text.toStdString();
    EXPECT_TRUE(ui.asked[0].text.startsWith(QStringLiteral("Fehler!"))) << ui.asked[0].text.toStdString();
}

// ---- rows from row 3 on

struct RowsRow {
    const char* name;
    std::vector<QStringList> rows; // from row 3 on
    QStringList lines;             // the lines after the two head lines
};
void PrintTo(const RowsRow& r, std::ostream* os) { *os << r.name; }

class DataRows : public LesenSLExcelTest, public ::testing::WithParamInterface<RowsRow> {};

TEST_P(DataRows, BecomeTheseLines)
{
    GermanLocale german;
    // The German locale matters for the text "2,5", which is read as 2.5 here.
    QString path = listOf(GetParam().rows);
    ASSERT_TRUE(LesenSLExcel(path));
    QStringList expected{QStringLiteral("An=LIST"), QStringLiteral("Be=desc")};
    expected += GetParam().lines;
    EXPECT_EQ(tempLines(), expected);
}

// 60 + 2 + 38 = 100: the comment after "! " is cut to 100 characters, and the second cell loses
// its last 22.
const QString k60a = QString(60, u'a');
const QString k60b = QString(60, u'b');

// Outside the head, designations keep their case: the lower-case T designation with the sub-list
// flag " q " is cut to 20, not upper-cased. Without the flag T and A are cut to 18 and S to 17;
// with it an S designation of 19 stays whole. Any mark other than the text mark ends the list at
// once, as does a blank quantity, even with positions below it. A text "0.5" loses its leading
// zero, and "abc" reads 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, DataRows,
    ::testing::Values(
        RowsRow{"otherMarkInRow3EndsAtOnce", {{"s:Z", "n:1", "s:T", "s:R1"}, {"", "n:1", "s:T", "s:R2"}}, {}},
        RowsRow{"emptyQuantityEndsEvenBeforeLaterPositions",
                {{"", "n:1", "s:T", "s:R1"}, {"", "s:  ", "s:T", "s:R2"}, {"", "n:3", "s:T", "s:R3"}},
                {"Stck=1,Typ=R1"}},
        RowsRow{"quantityTexts",
                {{"", "s:2", "s:T", "s:A"},
                 {"", "s:1.5", "s:T", "s:B"},
                 {"", "s:0.5", "s:T", "s:C"},
                 {"", "s:abc", "s:T", "s:D"},
                 {"", "s:2,5", "s:T", "s:E"},
                 {"", "n:1.5", "s:T", "s:F"},
                 {"", "n:0.25", "s:T", "s:G"}},
                {"Stck=2,Typ=A", "Stck=1.5,Typ=B", "Stck=.5,Typ=C", "Stck=0,Typ=D", "Stck=2.5,Typ=E", "Stck=1.5,Typ=F",
                 "Stck=.25,Typ=G"}},
        RowsRow{"designationLimits",
                {{"", "n:1", "s:T", "s:ABCDEFGHIJKLMNOPQRS"},
                 {"", "n:1", "s:A", "s:ABCDEFGHIJKLMNOPQRS"},
                 {"", "n:1", "s:S", "s:ABCDEFGHIJKLMNOPQRS"},
                 {"", "n:1", "s:S", "s:ABCDEFGHIJKLMNOPQRS", "", "s:Q"},
                 {"", "n:1", "s:T", "s:abcdefghijklmnopqrstuvw", "", "s: q "}},
                {"Stck=1,Typ=ABCDEFGHIJKLMNOPQR", "Stck=1,An=ABCDEFGHIJKLMNOPQR", "Stck=1,Yk=ABCDEFGHIJKLMNOPQ",
                 "Stck=1,Yk=ABCDEFGHIJKLMNOPQRS,Qm=Qsl", "Stck=1,Typ=abcdefghijklmnopqrst,Qm=Qsl"}},
        RowsRow{"commentCutTo100BlankLeftOut",
                {{"", "n:1", "s:T", "s:R1", "", "", QStringLiteral("s:") + k60a, QStringLiteral("s:") + k60b},
                 {"", "n:1", "s:T", "s:R2", "", "", "s:   ", "", "s: "}},
                {QStringLiteral("Stck=1,Typ=R1! ") + k60a + QStringLiteral("  ") + k60b.left(38),
                 "Stck=1,Typ=R2"}},
        RowsRow{"textRows",
                {{"s:X", "s: a ", "", "s:b"}, {"s: x "}, {"s:X", "", "", "", "", "", "", "", "s:end"}},
                {"a    b", "", "end"}},
        RowsRow{"designationMissing", {{"", "n:1", "s:T", "s:  "}}, {"Stck=1,Typ=BEZEICHNUNG FEHLT"}},
        RowsRow{"noEndRowEndsAfterLastUsedRow", {{"", "n:1", "s:T", "s:R1"}, {"", "n:2", "s:T", "s:R2"}},
                {"Stck=1,Typ=R1", "Stck=2,Typ=R2"}}),
    [](const auto& i) { return std::string(i.param.name); });

// A quantity text whose comma may group thousands is refused with its row and
// both readings, in either language; an English decimal comma is refused too.
// Nothing is written.
struct QuantityCommaRow {
    const char* name;
    int lang;
    const char* text;
    const char* said;
};
void PrintTo(const QuantityCommaRow& r, std::ostream* os) { *os << r.name; }
class QuantityComma : public LesenSLExcelTest, public ::testing::WithParamInterface<QuantityCommaRow> {};

TEST_P(QuantityComma, IsRefusedWithItsRow)
{
    const QuantityCommaRow& r = GetParam();
    // The language of this case decides the words of the message checked below.
    prog().LangNr = r.lang;
    writeFile(temp(), "before\r\n");
    // Row 3 is valid and row 4 carries the quantity text, so the message must name row 4.
    QString path = listOf({{"", "n:1", "s:T", "s:A"}, {"", QStringLiteral("s:") + QString::fromLatin1(r.text), "s:T",
                                                        "s:B"}});
    QString said;
    // The message text is kept so that its wording can be checked against the case.
    ui.expect(QuestionKind::Message, QStringLiteral("426"), [&](const Question& q) {
        said = q.text;
        return Answer::button(Mb::OK);
    });
    EXPECT_FALSE(LesenSLExcel(path));
    expectDone();
    EXPECT_TRUE(said.contains(QString::fromUtf8(r.said))) << said.toStdString();
    // Row 3 alone was valid, yet none of it reaches the work file: the older bytes stay.
    EXPECT_EQ(readFile(temp()), "before\r\n");
}

// "1,500", with three digits after the comma, is refused in both languages. In English "2,5" is
// refused as a decimal comma, while in DataRows the German "2,5" is accepted.
INSTANTIATE_TEST_SUITE_P(
    Texts, QuantityComma,
    ::testing::Values(QuantityCommaRow{"germanThousands", 1, "1,500",
                                       "Zeile 4, Spalte 2 (St\u00fcckzahl): \"1,500\" hat ein Komma und kann 1,5 oder 1500"},
                      QuantityCommaRow{"englishThousands", 2, "1,500",
                                       "row 4, column 2 (quantity): \"1,500\" has a comma and may mean 1.5 or 1500"},
                      QuantityCommaRow{"englishDecimalComma", 2, "2,5",
                                       "row 4, column 2 (quantity): \"2,5\" has a decimal comma; write it with a point: 2.5"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(LesenSLExcelTest, ListsBeyondRow32767AreReadWhole)
{
    std::vector<QStringList> rows{{"", "", "s:A", "s:list"}, {"", "", "", "s:desc"}};
    // Rows 3 to 32770 are 32768 positions; 32767 is the largest signed 16-bit value, so the rows
    // pass it.
    for (int r = 3; r <= 32770; ++r)
        rows.push_back({"", "n:1", "s:T", QStringLiteral("s:R%1").arg(r)});
    QString path = book(rows);
    ASSERT_TRUE(LesenSLExcel(path));
    const QStringList lines = tempLines();
    // 2 head lines + 32768 positions = 32770 lines.
    ASSERT_EQ(lines.size(), 32770);
    EXPECT_EQ(lines.back(), QStringLiteral("Stck=1,Typ=R32770"));
}

TEST_F(LesenSLExcelTest, ReportStaysUntouchedWhenNothingChanges)
{
    // An older report is written so that it can be seen not to be replaced or emptied.
    writeFile(report(), "older report\r\n");
    // Column 5 holds the Sl value, which needs no change here.
    QString path = listOf({{"", "n:1", "s:T", "s:R1", "s:S1"}});
    ASSERT_TRUE(LesenSLExcel(path));
    EXPECT_EQ(readFile(report()), QByteArray("older report\r\n"));
    EXPECT_EQ(tempLines().value(2), QStringLiteral("Stck=1,Typ=R1,Sl=S1"));
}

// A workbook that cannot be opened goes to the error handler of the import,
// which names the file and the reason; the answer "leave" gives false.
struct UnreadableRow {
    const char* name;
    QByteArray bytes; // the file; empty: no file at all
    int number;       // the error number the handler shows
    const char* reasonHas;
};
void PrintTo(const UnreadableRow& r, std::ostream* os) { *os << r.name; }

class UnreadableWorkbook : public LesenSLExcelTest, public ::testing::WithParamInterface<UnreadableRow> {};

TEST_P(UnreadableWorkbook, GoesToTheErrorHandlerAndWritesNothing)
{
    const UnreadableRow& row = GetParam();
    const QString bad = root.filePath(QStringLiteral("list.xls"));
    // Empty bytes write no file, which gives the missing-file case.
    if (!row.bytes.isEmpty())
        writeFile(bad, row.bytes);
    QString path = bad;
    // The error handler is asked under the import's name; the answer to leave the procedure makes
    // LesenSLExcel give false.
    ui.expect(QuestionKind::Error, QStringLiteral("EQSL.LesenSLExcel"), Answer::button(ErrPtnr::LeaveProcedure));
    EXPECT_FALSE(LesenSLExcel(path));
    expectDone();
    const Question& asked = ui.asked.value(0);
    EXPECT_EQ(paramsOf<ErrorParams>(asked).number, row.number);
    // The handler names the file with the platform's separators.
    EXPECT_TRUE(asked.text.contains(QDir::toNativeSeparators(bad))) << asked.text.toStdString();
    EXPECT_TRUE(asked.text.contains(QString::fromUtf8(row.reasonHas))) << asked.text.toStdString();
    EXPECT_EQ(path, bad);
    // No work file is created when the workbook cannot be read.
    EXPECT_FALSE(QFile::exists(temp()));
}

// Each case pairs a file with the error number and a part of the reason the handler must show; the
// two broken ones start like a workbook but cannot be read.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableWorkbook,
    ::testing::Values(UnreadableRow{"missing", QByteArray(), 53, "kann nicht geöffnet werden"},
                      UnreadableRow{"textFile", "Typ=ABC\r\n", 321, "keine Arbeitsmappe"},
                      UnreadableRow{"brokenPackage", QByteArray("PK\x03\x04", 4) + QByteArray(64, 'x'), 321,
                                    "kein lesbares ZIP-Archiv"},
                      UnreadableRow{"brokenBinary", QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(600, '\0'),
                                    321, "beschädigt"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(LesenSLExcelTest, UnwritableWorkFileGivesFalseThroughTheErrorHandler)
{
    // A folder of the work file's name cannot be replaced by the file.
    QDir(root.path()).mkpath(QStringLiteral("importtemp"));
    QString path = listOf({{"", "n:1", "s:T", "s:R1"}});
    const QString given = path;
    ui.expect(QuestionKind::Error, QStringLiteral("EQSL.LesenSLExcel"), Answer::button(ErrPtnr::LeaveProcedure));
    // Writing the work file fails, so the error handler is asked and false comes back; the given
    // path is not replaced.
    EXPECT_FALSE(LesenSLExcel(path));
    EXPECT_EQ(path, given);
}

// ---- the import of a workbook into the current database

TEST_F(LesenSLExcelTest, ImportStoresTheWorkbookUnderTheNextNumber)
{
    // An existing list 00000 makes 00001 the next free number.
    addList(QStringLiteral("00000"), {QStringLiteral("Typ=FIRST"), QStringLiteral("Be=first")});
    prog().WorkStr[Slot::ProgramDir] = testutil::distDir();
    const QString path = root.filePath(QStringLiteral("p.xlsx"));
    ASSERT_TRUE(writeXlsx(path, partsListWorkbook()));
    ui.expect(QuestionKind::OpenFile, QStringLiteral("0kopie"), [&](const Question& q) {
        // The file dialog opens in the program folder.
        EXPECT_EQ(paramsOf<FileParams>(q).dir, testutil::distDir());
        // The dialog moves the current folder, as a real dialog may; the last check shows the
        // import restores it.
        QDir::setCurrent(root.path());
        return Answer::word(path);
    });
    // The user is told what the import changed and where the list of it is.
    QString told;
    ui.expect(Msg, QStringLiteral("importchanges"), [&told](const Question& q) {
        told = q.text;
        return Answer::button(Mb::OK);
    });
    // The import returns the new list's number as "Ln=00001".
    EXPECT_EQ(QslImport(0), QStringLiteral("Ln=00001"));
    expectDone();
    // The 4 changes are the 4 report lines of the fixture workbook: 2 commas and 2 cuts.
    EXPECT_TRUE(told.startsWith(QStringLiteral("Der Import hat 4 Bezeichnungen geändert: in 2 wurde ein Komma zum "
                                               "Punkt, 2 wurden auf ihre Länge gekürzt.")))
        << told.toStdString();
    EXPECT_TRUE(told.endsWith(QDir::toNativeSeparators(QFileInfo(report()).absoluteFilePath()))) << told.toStdString();
    EXPECT_TRUE(QFile::exists(report()));
    // QslPfad gives a path with backslashes; they are turned into slashes so that readFile can
    // open it.
    const QByteArray stored = readFile(QslPfad(QStringLiteral("A"), QStringLiteral("00001")).replace(u'\\', u'/'));
    EXPECT_TRUE(stored.startsWith("Typ=DEMO-PLATINE,Tec=SMD,Code=CODE-1,Anlage=Anlage 7\r\n")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("Stck=1.5,Yk=4711")) << stored.toStdString();
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(testutil::distDir()).canonicalPath());
}

TEST_F(LesenSLExcelTest, ImportOfARefusedHeadStoresNothing)
{
    QString path = book({{"", "", "s:T", "s:A,B"}});
    // The dialog is answered with a workbook whose head has a comma.
    ui.expect(QuestionKind::OpenFile, QStringLiteral("0kopie"), Answer::word(path));
    ui.expect(Msg, QStringLiteral("544"), Answer::button(Mb::OK));
    // The refused head makes the import give "no".
    EXPECT_EQ(QslImport(0), QStringLiteral("no"));
    expectDone();
    // Nothing is stored, not even under the first free number.
    EXPECT_FALSE(QFile::exists(QslPfad(QStringLiteral("A"), QStringLiteral("00000")).replace(u'\\', u'/')));
}

// ---- the file dialogs that choose a workbook

// The files a file dialog shows in dir under the first of the filters that a
// question of the program carries.
QStringList filesShown(const QString& designFilter, const QString& dir)
{
    QFileDialog dialog(nullptr, QStringLiteral("t"), dir, qtFileFilter(designFilter));
    // Without the native dialog the widget tree exists, so the list view can be found by its
    // object name.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    if (!view)
        return {QStringLiteral("no list")};
    QStringList shown;
    // The dialog's model reads the folder in the background.
    for (int wait = 0; wait < 100 && shown.isEmpty(); ++wait) {
        QTest::qWait(20);
        const QAbstractItemModel* model = view->model();
        for (int r = 0; r < model->rowCount(view->rootIndex()); ++r)
            shown << model->index(r, 0, view->rootIndex()).data().toString();
    }
    // Sorted, so that the order the model reads the folder in does not matter.
    shown.sort();
    return shown;
}

TEST_F(LesenSLExcelTest, WorkbookDialogsShowBothKindsOfWorkbook)
{
    QTemporaryDir files;
    // The text file is there to be left out by both filters.
    for (const char* name : {"alt.xls", "neu.xlsx", "notiz.txt"})
        writeFile(QDir(files.path()).filePath(QString::fromLatin1(name)), "x");
    const QStringList workbooks{QStringLiteral("alt.xls"), QStringLiteral("neu.xlsx")};

    // The parts-list import and the batch matching of designations.
    QStringList filters;
    // The import's dialog is cancelled, and its filter is kept.
    ui.expect(QuestionKind::OpenFile, QStringLiteral("0kopie"), [&](const Question& q) {
        filters << paramsOf<FileParams>(q).filter;
        return Answer::cancel();
    });
    EXPECT_EQ(QslImport(0), QStringLiteral("no"));
    // The designation dialog of frmBEBez::Run is cancelled the same way.
    ui.expect(QuestionKind::OpenFile, QStringLiteral("be.add"), [&](const Question& q) {
        filters << paramsOf<FileParams>(q).filter;
        return Answer::cancel();
    });
    frmBEBez::Run();
    expectDone();
    // Both dialogs must have been asked, one filter each.
    ASSERT_EQ(filters.size(), 2);
    for (const QString& filter : filters)
        EXPECT_EQ(filesShown(filter, files.path()), workbooks) << filter.toStdString();
    // qtFileFilter gives this exact text for the import's filter.
    EXPECT_EQ(qtFileFilter(filters.front()), QStringLiteral("Excel-Dateien (*.xls *.xlsx);;Alle Dateien (*.*)"));
}

} // namespace
