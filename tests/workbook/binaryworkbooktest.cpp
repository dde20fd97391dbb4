/*
 * Checks that Workbook::read turns binary workbooks into the same cell texts the xlsx reader
 * gives, and refuses broken ones with a reason. Each test builds an xls::Book, turns it into
 * container bytes with xls::file, xls::compoundFile or xls::workbookStream, and may overwrite
 * single fields of those bytes. readBytes then reads them from memory under the name "made.xls".
 * The damage rows check that every reason names that file and holds a given phrase. The last test
 * checks that the cell, byte and sheet limits each refuse one past the limit.
 */
#include "common/testutil.h"
#include "common/xlsbuilder.h"
#include "workbook/workbook.h"

#include <QBuffer>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

// The reader of binary workbooks, on files made record by record: every kind of
// cell record, and files damaged in each of the fields the reader relies on.
namespace {

using namespace testutil;

// Reads the bytes from a memory buffer, so no file is written; error and limits may be left out,
// and the result is empty where the workbook is refused.
std::optional<Workbook> readBytes(const QByteArray& bytes, QString* error = nullptr, const WorkbookLimits& limits = {})
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The name given here is the one every refusal reason must contain in
    // IsRefusedWithAReasonNamingTheFile.
    return Workbook::read(buffer, QStringLiteral("made.xls"), error, limits);
}

// RK values: an integer, or the high 30 bits of a double; bit 0 divides by 100.
quint32 rkInteger(int v, bool hundredths = false)
{
    // The value sits above the two flag bits, and bit 1 marks it as an integer. For example
    // rkInteger(150, true) is 600 | 2 | 1 = 603, which the reader must give as 150 / 100 = 1.5.
    // The row for -7 expects the reader to treat the upper 30 bits as signed.
    return (quint32(v) << 2) | 0x02 | (hundredths ? 0x01 : 0);
}
quint32 rkDouble(double d)
{
    // Copies the double's bits rather than casting, so the IEEE layout is kept as it is.
    quint64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    // Keeps only the high word and clears its two flag bits, so a double comes back exactly only
    // where the dropped bits are zero; 2.5 is such a value.
    return quint32(bits >> 32) & 0xFFFFFFFCu;
}

struct XlsCellRow {
    const char* name;
    // A function rather than bytes, so each case builds its records fresh when the test runs.
    std::function<QByteArray()> records; // of the sheet, the cell at row 0, column 0 (A1) unless said
    QString expected;
};
// Lets gtest print the case's name instead of the bytes of the std::function.
void PrintTo(const XlsCellRow& r, std::ostream* os) { *os << r.name; }

class BinaryCell : public ::testing::TestWithParam<XlsCellRow> {
protected:
    ScriptedProgram program;
};

// The shared text table of the cell cases; sharedText reads index 1, and plainBook fills its
// column with index 2.
const QStringList kShared{QStringLiteral("first"), QStringLiteral("Prüfung ÄÖÜ"), QStringLiteral("R-10K")};

TEST_P(BinaryCell, ReadsAsTheXlsxReaderGivesIt)
{
    // Once in the small-stream area of the container, once in sectors of its own.
    for (const bool large : {false, true}) {
        xls::Book book;
        book.shared = kShared;
        QByteArray cells = GetParam().records();
        // The 600 extra numbers make the stream large enough to leave the small-stream area. They
        // lie in column 7, so they never touch A1.
        if (large)
            for (int i = 0; i < 600; ++i)
                cells += xls::number(1000 + i, 7, i); // far below, beside the cell under test
        book.sheets = {{QStringLiteral("Tabelle1"), cells}};
        QString error;
        const auto w = readBytes(xls::file(book), &error);
        ASSERT_TRUE(w) << error.toStdString();
        ASSERT_EQ(w->sheetNames(), QStringList{QStringLiteral("Tabelle1")});
        // text takes one-based row and column, so the record at row 0, column 0 is read as text(1,
        // 1).
        EXPECT_EQ(w->firstSheet()->text(1, 1), GetParam().expected) << (large ? "large" : "small");
    }
}

// numberNoise shows that numbers are given at full precision, with no rounding. dateSerial shows
// that a date serial stays a plain number. In formulaSpecial the third argument picks boolean (1),
// error (2) or empty text (3), and boolErr's last argument chooses an error code over a boolean.
INSTANTIATE_TEST_SUITE_P(
    Records, BinaryCell,
    ::testing::Values(
        XlsCellRow{"number", [] { return xls::number(0, 0, 1.5); }, "1.5"},
        XlsCellRow{"numberNoise", [] { return xls::number(0, 0, 0.1 + 0.2); }, "0.30000000000000004"},
        XlsCellRow{"dateSerial", [] { return xls::number(0, 0, 45000.25); }, "45000.25"},
        XlsCellRow{"rkInteger", [] { return xls::rk(0, 0, rkInteger(-7)); }, "-7"},
        XlsCellRow{"rkHundredths", [] { return xls::rk(0, 0, rkInteger(150, true)); }, "1.5"},
        XlsCellRow{"rkDouble", [] { return xls::rk(0, 0, rkDouble(2.5)); }, "2.5"},
        XlsCellRow{"mulRkSecond", [] { return xls::mulRk(0, 0, {rkInteger(3), rkInteger(4)}); }, "3"},
        XlsCellRow{"sharedText", [] { return xls::labelSst(0, 0, 1); }, QStringLiteral("Prüfung ÄÖÜ")},
        XlsCellRow{"labelNarrow", [] { return xls::label(0, 0, QStringLiteral("Größe"), false); }, QStringLiteral("Größe")},
        XlsCellRow{"labelWide", [] { return xls::label(0, 0, QStringLiteral("Ω-Wert €"), true); }, QStringLiteral("Ω-Wert €")},
        XlsCellRow{"formulaNumber", [] { return xls::formulaNumber(0, 0, 4); }, "4"},
        XlsCellRow{"formulaText", [] { return xls::formulaText(0, 0, QStringLiteral("R-10K")); }, "R-10K"},
        XlsCellRow{"formulaTrue", [] { return xls::formulaSpecial(0, 0, 1, 1); }, "1"},
        XlsCellRow{"formulaError", [] { return xls::formulaSpecial(0, 0, 2, 0x2A); }, "#N/A"},
        XlsCellRow{"formulaEmptyText", [] { return xls::formulaSpecial(0, 0, 3, 0); }, ""},
        XlsCellRow{"boolean", [] { return xls::boolErr(0, 0, 0, false); }, "0"},
        XlsCellRow{"errorValue", [] { return xls::boolErr(0, 0, 0x07, true); }, "#DIV/0!"},
        // A chart inside the sheet has records of its own; they are not the sheet's cells.
        XlsCellRow{"chartInsideSheet",
                [] { return xls::embedded(xls::number(0, 0, 99)) + xls::number(1, 0, 1); }, ""}),
    [](const auto& i) { return std::string(i.param.name); });

class BinaryWorkbook : public ::testing::Test {
protected:
    ScriptedProgram program;
};

TEST_F(BinaryWorkbook, TextTableAcrossContinueRecords)
{
    // Pieces of 20 bytes cut texts in their characters (the next piece begins
    // with a flags byte) and in their rich-text and phonetic data.
    const QString longText = QStringLiteral("Widerstand 10 kOhm, Metallschicht, 0,25 W");
    for (const bool wide : {false, true}) {
        for (const bool rich : {false, true}) {
            xls::Book book;
            book.shared = {QStringLiteral("a"), longText, QStringLiteral("Ende")};
            // Splits the shared text table into pieces of 20 bytes. The long text is then cut
            // several times, in each of the four combinations of wide characters and rich-text
            // data.
            book.sstPiece = 20;
            book.sharedWide = wide;
            book.richShared = rich;
            // A1 holds the long text and B1 "Ende". Reading the text after it checks that the
            // reader ends up at the right place after the cut-up text.
            book.sheets = {{QStringLiteral("S"), xls::labelSst(0, 0, 1) + xls::labelSst(0, 1, 2)}};
            QString error;
            const auto w = readBytes(xls::file(book), &error);
            ASSERT_TRUE(w) << error.toStdString() << " wide " << wide << " rich " << rich;
            EXPECT_EQ(w->firstSheet()->text(1, 1), longText) << "wide " << wide << " rich " << rich;
            EXPECT_EQ(w->firstSheet()->text(1, 2), QStringLiteral("Ende")) << "wide " << wide << " rich " << rich;
        }
    }
}

TEST_F(BinaryWorkbook, WorksheetsInOrderWithoutChartSheets)
{
    xls::Book book;
    // The third field marks the middle entry as a chart sheet, which sheetNames must leave out
    // while keeping the order of the other two.
    book.sheets = {{QStringLiteral("VERS"), xls::number(1, 0, 12)},
                   {QStringLiteral("Diagramm"), QByteArray(), 2},
                   {QStringLiteral("AR"), xls::mulRk(2, 1, {rkInteger(1), rkInteger(2), rkInteger(3)})}};
    const auto w = readBytes(xls::file(book));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->sheetNames(), (QStringList{QStringLiteral("VERS"), QStringLiteral("AR")}));
    EXPECT_EQ(w->sheet(QStringLiteral("VERS"))->text(2, 1), QStringLiteral("12"));
    const Worksheet* ar = w->sheet(QStringLiteral("AR"));
    // The MULRK starts at row 2, column 1 with three values, so its last value lands one-based at
    // row 3, column 4. That cell also sets lastRow and lastColumn.
    EXPECT_EQ(ar->text(3, 4), QStringLiteral("3"));
    EXPECT_EQ(ar->lastRow(), 3);
    EXPECT_EQ(ar->lastColumn(), 4);
}

TEST_F(BinaryWorkbook, ExcelFiveTextsInTheWesternCodePage)
{
    xls::Book book;
    book.version = 0x0500;
    // The byte literal is split so that the hex escape does not run into the letter after it. The
    // length of 7 is given explicitly.
    book.sheets = {{QStringLiteral("Liste"), xls::label5(0, 0, QByteArray("Gr\xF6\xDF" "e \x80", 7))}};
    QString error;
    const auto w = readBytes(xls::file(book), &error);
    ASSERT_TRUE(w) << error.toStdString();
    EXPECT_EQ(w->firstSheet()->name(), QStringLiteral("Liste"));
    // With version 0x0500 the texts are single bytes read through the western code page, not the
    // Unicode strings of later files.
    EXPECT_EQ(w->firstSheet()->text(1, 1), QStringLiteral("Größe €"));
}

// ---- damaged and hostile files: a reason naming the file, never a read outside it

struct DamageRow {
    const char* name;
    std::function<QByteArray()> file;
    const char* reasonHas; // in the user's language (German in these tests)
};
void PrintTo(const DamageRow& r, std::ostream* os) { *os << r.name; }

class DamagedBinary : public ::testing::TestWithParam<DamageRow> {
protected:
    ScriptedProgram program;
};

// Builds 300 rows of a shared text and a number, 600 cells in all. The stream is then large enough
// for sectors of its own, and the cell limit test counts on it.
xls::Book plainBook()
{
    xls::Book book;
    book.shared = kShared;
    QByteArray cells;
    for (int r = 0; r < 300; ++r)
        cells += xls::labelSst(r, 0, 2) + xls::number(r, 1, r);
    book.sheets = {{QStringLiteral("Tabelle1"), cells}};
    return book;
}

// The file of plainBook (its stream in sectors of its own) with a field changed.
QByteArray withField(qsizetype at, quint32 value)
{
    QByteArray f = xls::file(plainBook());
    // Overwrites four bytes at an offset in the whole container file, little-endian as the format
    // stores them.
    qToLittleEndian<quint32>(value, f.data() + at);
    return f;
}

// A file whose workbook stream is the given one.
QByteArray withStream(const QByteArray& stream)
{
    // Puts a possibly damaged stream into a container under the name the reader looks for, so only
    // the stream is at fault.
    return xls::compoundFile(QStringLiteral("Workbook"), stream);
}

// The offset in the stream of the first record of a type.
qsizetype recordOffset(const QByteArray& stream, quint16 type)
{
    // Walks the four-byte record headers (type, then body length) from the start. A length that
    // points past the end stops the walk, and a type never found gives -1.
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        if (qFromLittleEndian<quint16>(stream.constData() + at) == type)
            return at;
        // Skips the header and the body.
        at += 4 + qFromLittleEndian<quint16>(stream.constData() + at + 2);
    }
    return -1;
}

QByteArray streamWith(quint16 type, qsizetype fieldOffset, quint32 value, int bytes = 4)
{
    QByteArray s = xls::workbookStream(plainBook());
    // fieldOffset counts from the start of the record's body, so -2 reaches the length field in
    // its header.
    const qsizetype at = recordOffset(s, type) + 4 + fieldOffset;
    if (bytes == 4)
        qToLittleEndian<quint32>(value, s.data() + at);
    else
        qToLittleEndian<quint16>(quint16(value), s.data() + at);
    return s;
}

// The withField offsets are fields of the container header: the sector size, the count of table
// sectors, the first table sector and the first directory sector. Each row sets one of them beyond
// what the file holds.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedBinary,
    ::testing::Values(
        DamageRow{"cutInTheHeader", [] { return xls::file(plainBook()).left(300); }, "beschädigt (header)"},
        DamageRow{"cutInTheStream", [] { return xls::file(plainBook()).chopped(2048); }, "beschädigt (stream size)"},
        DamageRow{"bigSectors", [] { return withField(0x1E, 0x0010); }, "beschädigt (header)"},
        DamageRow{"tableSectorsBeyondTheFile", [] { return withField(0x2C, 0x00100000); }, "beschädigt (sector table)"},
        DamageRow{"tableSectorNumberBeyondTheFile", [] { return withField(0x4C, 0x7FFFFFF0); }, "beschädigt (sector number)"},
        DamageRow{"directoryBeyondTheFile", [] { return withField(0x30, 0x00FFFFFF); }, "beschädigt (sector chain)"},
        // The first entry of the allocation table points at itself: a chain in a circle.
        DamageRow{"chainInACircle",
                  [] {
                      QByteArray f = xls::file(plainBook());
                      const quint32 dir = qFromLittleEndian<quint32>(f.constData() + 0x30);
                      // Writes the directory's own sector number into its entry of the allocation
                      // table, which starts right after the 512-byte header. Following the chain
                      // then never leaves that sector.
                      qToLittleEndian<quint32>(dir, f.data() + 512 + 4 * qsizetype(dir));
                      return f;
                  },
                  "beschädigt (sector chain)"},
        DamageRow{"streamLongerThanItsChain",
                  [] {
                      QByteArray f = xls::file(plainBook());
                      const quint32 dir = qFromLittleEndian<quint32>(f.constData() + 0x30);
                      // The directory sector starts at (dir + 1) * 512. The entry read is its
                      // second 128-byte entry, whose stream size is at byte 120; adding 4096 makes
                      // that stream longer than its chain of sectors.
                      const qsizetype entry = (qsizetype(dir) + 1) * 512 + 128;
                      qToLittleEndian<quint32>(qFromLittleEndian<quint32>(f.constData() + entry + 120) + 4096,
                                               f.data() + entry + 120);
                      return f;
                  },
                  "beschädigt (stream size)"},
        DamageRow{"smallStreamBeyondItsArea",
                  [] {
                      xls::Book b;
                      b.sheets = {{QStringLiteral("S"), xls::number(0, 0, 1)}};
                      QByteArray f = xls::file(b);
                      const quint32 dir = qFromLittleEndian<quint32>(f.constData() + 0x30);
                      const qsizetype entry = (qsizetype(dir) + 1) * 512 + 128;
                      // The book has a single cell, so its stream lies in the small-stream area,
                      // and a size of 4000 reaches past that area.
                      qToLittleEndian<quint32>(4000, f.data() + entry + 120);
                      return f;
                  },
                  "beschädigt (small stream size)"},
        DamageRow{"noWorkbookStream", [] { return xls::compoundFile(QStringLiteral("Other"), QByteArray(100, 'x')); },
                  "keine Arbeitsmappe"},
        DamageRow{"sheetBeyondTheStream", [] { return withStream(streamWith(0x0085, 0, 0x7FFFFFFF)); }, "beschädigt (record)"},
        DamageRow{"textNumberBeyondTheTable", [] { return withStream(streamWith(0x00FD, 6, 1000)); }, "beschädigt (text number)"},
        DamageRow{"recordLongerThanTheStream", [] { return withStream(streamWith(0x00FD, -2, 0xFFFF, 2)); },
                  "beschädigt (record)"},
        DamageRow{"textLongerThanItsRecord",
                  [] {
                      xls::Book b;
                      QByteArray cells = xls::label(0, 0, QStringLiteral("abc"), false);
                      // Skips the header and the row, column and format fields, then sets the
                      // character count far beyond the three characters stored.
                      qToLittleEndian<quint16>(40000, cells.data() + 4 + 6);
                      b.sheets = {{QStringLiteral("S"), cells}};
                      return xls::file(b);
                  },
                  "beschädigt (text)"},
        DamageRow{"rowOfNumbersWithAWrongCount",
                  [] {
                      xls::Book b;
                      QByteArray cells = xls::mulRk(0, 0, {rkInteger(1), rkInteger(2)});
                      // The last two bytes of a MULRK give its last column. Setting them to 9 no
                      // longer matches the two values it holds.
                      qToLittleEndian<quint16>(9, cells.data() + cells.size() - 2);
                      b.sheets = {{QStringLiteral("S"), cells}};
                      return xls::file(b);
                  },
                  "beschädigt (cell)"},
        DamageRow{"sheetWithoutItsEnd", [] { return withStream(xls::workbookStream(plainBook()).chopped(4)); },
                  "beschädigt (record)"},
        // Every sheet entry names the same records: reading them again and again
        // would only take time.
        DamageRow{"sheetsOverTheSameRecords",
                  [] {
                      xls::Book b = plainBook();
                      b.sheets.push_back(b.sheets.front());
                      QByteArray s = xls::workbookStream(b);
                      const qsizetype first = recordOffset(s, 0x0085);
                      const qsizetype second = first + 4 + qFromLittleEndian<quint16>(s.constData() + first + 2);
                      // Copies the first sheet entry's stream position into the second, so both
                      // entries point at the same records.
                      qToLittleEndian<quint32>(qFromLittleEndian<quint32>(s.constData() + first + 4),
                                               s.data() + second + 4);
                      return withStream(s);
                  },
                  "beschädigt (worksheets overlap)"},
        DamageRow{"protectedByAPassword",
                  [] {
                      xls::Book b = plainBook();
                      // Adds a record of type 0x002F to the workbook globals, and the reader must
                      // refuse the file with a word about the password.
                      b.extraGlobals = xls::record(0x002F, QByteArray(6, '\0'));
                      return xls::file(b);
                  },
                  "Kennwort"},
        DamageRow{"olderExcelFormat",
                  [] {
                      QByteArray s = xls::workbookStream(plainBook());
                      // Offset 4 is the version field in the body of the stream's first record. An
                      // older version is refused with advice to save as .xlsx.
                      qToLittleEndian<quint16>(0x0400, s.data() + 4);
                      return withStream(s);
                  },
                  ".xlsx speichern"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_P(DamagedBinary, IsRefusedWithAReasonNamingTheFile)
{
    QString error;
    EXPECT_FALSE(readBytes(GetParam().file(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("made.xls"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().reasonHas))) << error.toStdString();
}

TEST_F(BinaryWorkbook, LimitsOfSizeCellsAndSheets)
{
    QString error;
    const QByteArray f = xls::file(plainBook()); // 600 cells
    WorkbookLimits cells;
    // 599 refuses the 600 cells and 600 accepts them, so the cell limit lets through exactly as
    // many cells as it names.
    cells.cells = 599;
    EXPECT_FALSE(readBytes(f, &error, cells));
    EXPECT_TRUE(error.contains(QStringLiteral("mehr als 599 Zellen"))) << error.toStdString();
    cells.cells = 600;
    EXPECT_TRUE(readBytes(f, &error, cells)) << error.toStdString();

    WorkbookLimits bytes;
    // One byte under the file's size is enough to refuse it.
    bytes.fileBytes = f.size() - 1;
    EXPECT_FALSE(readBytes(f, &error, bytes));
    EXPECT_TRUE(error.contains(QStringLiteral("größer als"))) << error.toStdString();

    xls::Book many;
    for (int i = 0; i < 5; ++i)
        many.sheets.push_back({QStringLiteral("S%1").arg(i), QByteArray()});
    WorkbookLimits sheets;
    // Five empty sheets against a limit of four must be refused, and the reason names the limit.
    sheets.sheets = 4;
    EXPECT_FALSE(readBytes(xls::file(many), &error, sheets));
    EXPECT_TRUE(error.contains(QStringLiteral("mehr als 4 Tabellenbl"))) << error.toStdString();
}

} // namespace
