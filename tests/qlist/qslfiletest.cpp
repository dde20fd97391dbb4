#include "common/testutil.h"
#include "frame/workslots.h"
#include "frame/errors.h"
#include "frame/markers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "qlist/qsllinecheck.h"
#include "qlist/positionvalues.h"
#include "qlist/qslfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QByteArray End(1, char(254));
const QByteArray Cont(1, char(195));

class QslFileTest : public ::testing::Test {
protected:
    testutil::ScriptedProgram program;
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QStringList readAll(const QByteArray& bytes)
    {
        const QString p = path("q");
        testutil::writeFile(p, bytes);
        return readQslFile(p);
    }
};

TEST_F(QslFileTest, ReadsMarkedLine)
{
    EXPECT_EQ(readAll("*Stck=1,Typ=R1" + End + "\r\n"), QStringList{QStringLiteral("Stck=1,Typ=R1")});
}

TEST_F(QslFileTest, JoinsContinuedLineWithoutMarks)
{
    const QStringList lines = readAll("*Stck=1,Typ=R1,S," + Cont + "\r\n*Rw=1" + End + "\r\n*Stck=2" + End + "\r\n");
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Stck=1,Typ=R1,S,Rw=1"), QStringLiteral("Stck=2")}));
}

TEST_F(QslFileTest, ContinuationOverThreeLines)
{
    const QStringList lines = readAll("*a" + Cont + "\r\n*b" + Cont + "\r\n*c" + End + "\r\n");
    EXPECT_EQ(lines, QStringList{QStringLiteral("abc")});
}

TEST_F(QslFileTest, LineWithoutStarKeepsFirstCharacter)
{
    EXPECT_EQ(readAll("Stck=1,Typ=R1" + End + "\r\n"), QStringList{QStringLiteral("Stck=1,Typ=R1")});
}

TEST_F(QslFileTest, LineWithoutAnyMarkReadsAsIs)
{
    EXPECT_EQ(readAll("Stck=1,Typ=R1\nStck=2\n"), (QStringList{QStringLiteral("Stck=1,Typ=R1"), QStringLiteral("Stck=2")}));
}

// The reader takes the file in pieces of 64 KiB. A piece that ends on the CR of
// a CR LF once made the reader take everything after it as one line, so a
// long qpo lost positions; and a lone CR that ends the file cut the last line
// at a stale place. Each case puts a line end at another place around the end
// of a piece.
TEST_F(QslFileTest, LineEndsAtTheEndOfAReadPieceSplitNoLine)
{
    constexpr int Piece = 64 * 1024;
    struct Case {
        const char* name;
        int crAt;              // offset of the first line's CR
        const char* lineEnd;   // ending of every line
    };
    const Case cases[] = {
        {"CR LF split between the pieces", Piece - 1, "\r\n"},
        {"CR LF whole at the end of the piece", Piece - 2, "\r\n"},
        {"CR LF just after the piece", Piece, "\r\n"},
        {"lone CR at the end of the piece", Piece - 1, "\r"},
        {"LF at the end of the piece", Piece - 1, "\n"},
        {"lone CR ending a short file", 10, "\r"},
        // The reader keeps one buffer; a line longer than it makes it grow,
        // and a line end at the end of the grown buffer is found as well.
        {"first line longer than two pieces", 2 * Piece + 7, "\r\n"},
        {"CR LF split at the end of a grown buffer", 2 * Piece - 1, "\r\n"},
        // A small file is read whole: one byte short of a piece and one over.
        {"file just under a piece", Piece - 700, "\n"},
        {"file just over a piece", Piece - 200, "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray end(c.lineEnd);
        QByteArray bytes(c.crAt, 'x');
        QStringList expected{QString(c.crAt, u'x')};
        bytes += end;
        for (int i = 0; i < 30; ++i) {
            const QByteArray line = "Stck=" + QByteArray::number(i + 1) + ",Typ=R" + QByteArray::number(i);
            bytes += line + end;
            expected << QString::fromLatin1(line);
        }
        const QString p = path("long");
        testutil::writeFile(p, bytes);
        QslLineReader in(p);
        QStringList lines;
        while (!in.atEnd())
            lines << in.readPhysicalLine();
        EXPECT_EQ(lines, expected);
    }
}

// LF, CR LF and a lone CR each end a line, in any order and next to each other.
TEST_F(QslFileTest, EveryKindOfLineEndEndsALine)
{
    const QString p = path("ends");
    testutil::writeFile(p, "a\nb\r\nc\rd\n\re\r\rf,\xfe\xc4");
    QslLineReader in(p);
    QStringList lines;
    while (!in.atEnd())
        lines << in.readPhysicalLine();
    EXPECT_EQ(lines, QStringList({"a", "b", "c", "d", "", "e", "", QStringLiteral("f,\u00fe\u00c4")}));
}

// A CR alone inside a stored line (begun with "*", not yet at its end or
// continuation mark) splits nothing: it stays in the line, which the line
// check then refuses. A CR alone after the mark, or in a line without marks,
// still ends the line.
TEST_F(QslFileTest, CarriageReturnInsideAStoredLineStaysInIt)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    };
    const Case cases[] = {
        {"inside a stored line", "*Stck=4,Typ=R-10K\rStck=9,Typ=R-1K" + End + "\r\n*Stck=1" + End + "\r\n",
         {QStringLiteral("Stck=4,Typ=R-10K\rStck=9,Typ=R-1K"), QStringLiteral("Stck=1")}},
        {"two inside one line", "*a\rb\rc" + End + "\r\n", {QStringLiteral("a\rb\rc")}},
        {"after the end mark", "*a" + End + "\r*b" + End + "\r", {QStringLiteral("a"), QStringLiteral("b")}},
        {"after the continuation mark", "*a" + Cont + "\r*b" + End + "\r", {QStringLiteral("ab")}},
        {"ending the file", "*a\r", {QStringLiteral("a")}},
        {"in a line without marks", "Stck=1\rStck=2\r\n", {QStringLiteral("Stck=1"), QStringLiteral("Stck=2")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readAll(c.bytes), c.lines) << c.name;
    // At the end of a read piece, where the reader has to read on to see what
    // follows the CR.
    constexpr int Piece = 64 * 1024;
    const QByteArray head = "*" + QByteArray(Piece - 2, 'x');
    const QString p = path("long");
    testutil::writeFile(p, head + "\rStck=9" + End + "\r\n*Stck=1" + End + "\r\n");
    QslLineReader in(p);
    EXPECT_EQ(in.readPhysicalLine(), QString::fromLatin1(head + "\rStck=9" + End));
    EXPECT_EQ(in.readPhysicalLine(), QString::fromLatin1("*Stck=1" + End));
    EXPECT_TRUE(in.atEnd());
}

// A file read whole goes back to its first line from memory: the lines after a
// rewind are the file's lines as they were read, even when the file has been
// changed or removed since, at every piece boundary of the reader.
TEST_F(QslFileTest, FileReadWholeRewindsWithoutReadingAgain)
{
    constexpr int Piece = 64 * 1024;
    for (const int firstLength : {10, Piece - 1, Piece - 2, Piece, 2 * Piece + 7, 3 * Piece - 1}) {
        SCOPED_TRACE(firstLength);
        QByteArray bytes(firstLength, 'x');
        QStringList expected{QString(firstLength, u'x')};
        bytes += "\r\n";
        for (int i = 0; i < 3000; ++i) {
            const QByteArray line = "*Stck=" + QByteArray::number(i + 1) + ",Typ=R" + QByteArray::number(i) + End;
            bytes += line + "\r\n";
            expected << QString::fromLatin1(line);
        }
        const QString p = path("whole");
        testutil::writeFile(p, bytes);
        QslLineReader in;
        ASSERT_TRUE(in.openQslFile(p));
        in.readWhole();
        ASSERT_EQ(in.readPhysicalLine(), expected.front());
        in.rewind();
        testutil::writeFile(p, "*Stck=9,Typ=changed\r\n");
        for (int pass = 0; pass < 2; ++pass) {
            QStringList lines;
            while (!in.atEnd())
                lines << in.readPhysicalLine();
            EXPECT_EQ(lines, expected);
            QFile::remove(p);
            in.rewind();
        }
    }
}

// A reader that took a work file in pieces cannot go back to its start; a
// Q-list file is read whole as it is opened, and can.
TEST_F(QslFileTest, FileReadInPiecesRefusesRewind)
{
    const QString p = path("pieces");
    testutil::writeFile(p, QByteArray(200 * 1024, 'x') + "\r\nlast\r\n");
    QslLineReader in;
    ASSERT_TRUE(in.open(p));
    in.readPhysicalLine();
    EXPECT_THROW(in.rewind(), TarnError);
    QslLineReader whole;
    ASSERT_TRUE(whole.openQslFile(p));
    whole.readPhysicalLine();
    EXPECT_EQ(whole.readPhysicalLine(), "last");
    whole.rewind();
    EXPECT_EQ(whole.readPhysicalLine(), QString(200 * 1024, u'x'));
}

// One reader opened on one file after another keeps its buffer: each file gives
// its own lines whole, whether it is smaller or larger than the one before, and
// nothing of the file before.
TEST_F(QslFileTest, ReaderOpenedAgainReadsEachFileWhole)
{
    const QByteArray longLine(70 * 1024, 'y');
    const std::pair<QByteArray, QStringList> files[] = {
        {"a\r\nbb\r\n", {"a", "bb"}},
        {longLine + "\r\nz", {QString::fromLatin1(longLine), "z"}},
        {"c\rdd", {"c", "dd"}},
        {"", {}},
        {"Stck=1,Typ=\xe4\x80\r\n", {QStringLiteral("Stck=1,Typ=\u00e4\u20ac")}},
    };
    QslLineReader in;
    for (const auto& [bytes, expected] : files) {
        const QString p = path("again");
        testutil::writeFile(p, bytes);
        ASSERT_TRUE(in.open(p));
        QStringList lines;
        while (!in.atEnd())
            lines << in.readPhysicalLine();
        EXPECT_EQ(lines, expected) << bytes.left(20).toStdString();
    }
}

TEST_F(QslFileTest, ContinuationAtEndOfFileStaysInText)
{
    EXPECT_EQ(readAll("*abc" + Cont + "\r\n"), QStringList{QStringLiteral("abc") + QChar(195)});
}

TEST_F(QslFileTest, DeletedFormReadsAsFree)
{
    EXPECT_EQ(readAll("*Typ=FREI" + End + "\r\n"), QStringList{QStringLiteral("Typ=FREI")});
}

TEST_F(QslFileTest, AnsiTextRoundTrip)
{
    const QStringList lines{QStringLiteral("Typ=X,Tec=SMD"), QStringLiteral("Be=Stückliste für Netzteil"),
                            QStringLiteral("Stck=2,Typ=R1,Sl=C3 ! spare")};
    const QString p = path("rt");
    writeQslFile(p, lines);
    const QByteArray bytes = testutil::readFile(p);
    EXPECT_TRUE(bytes.startsWith("*Typ=X,Tec=SMD" + End + "\r\n*Be=St\xFC" "ckliste"));
    EXPECT_EQ(readQslFile(p), lines);
}

TEST_F(QslFileTest, WriteSkipsLinesWithoutQuantityAndCutsComment)
{
    const QString p = path("qpo");
    QslLineWriter out(p);
    QString head = QStringLiteral("Typ=BOARD,Code=17");
    EXPECT_FALSE(QslZeileSchreiben(out, head, QString(), QString()));
    QString pos = QStringLiteral("Stck=2,Typ=R1,Sl=C3 ! spare");
    EXPECT_FALSE(QslZeileSchreiben(out, pos, QString(), QString()));
    QString sub = QStringLiteral("Stck=1,Typ=PSU,Qm=Qsl!x");
    EXPECT_TRUE(QslZeileSchreiben(out, sub, QStringLiteral("1"), QStringLiteral("K")));
    QString inherit = QStringLiteral("Stck=1,Typ=C,B,b,S,Zf=2%");
    EXPECT_FALSE(QslZeileSchreiben(out, inherit, QStringLiteral("1"), QString()));
    out.close();
    EXPECT_EQ(testutil::readFile(p), QByteArray("Stck=2,Typ=R1,Sl=C3 \r\n"
                                                "Stck=1,Typ=PSU,Qm=Qsl\r\n"
                                                "Stck=1,Typ=C,S,Zf=2%,Rw=1,B,b\r\n"));
}

// The writer gathers lines before they reach the file: a line the disk did
// not take must still fail the writer, whether it went in with a full block
// or with the last, short one at the close.
TEST(QslWriterOnAFullDiskChild, DISABLED_Write)
{
    const QString full = qEnvironmentVariable("TARN_TEST_FULL_DIR");
    ASSERT_FALSE(full.isEmpty());
    testutil::ScriptedProgram program;
    const QString line = QStringLiteral("Stck=1,Typ=R1,Q,Bac=4111,S,Pb=0.1W");
    {
        QslLineWriter out(full + QStringLiteral("/short"));
        for (int i = 0; i < 10; ++i)
            out.writeLine(line);
        EXPECT_THROW(out.close(), TarnError);
    }
    {
        QslLineWriter out(full + QStringLiteral("/long"));
        bool failed = false;
        for (int i = 0; i < 10000 && !failed; ++i) {
            try {
                out.writeLine(line);
            } catch (const TarnError& e) {
                failed = true;
                EXPECT_TRUE(e.message().contains(QStringLiteral("long"))) << e.what();
            }
        }
        EXPECT_TRUE(failed) << "a full block was taken as written";
        EXPECT_THROW(out.close(), TarnError);
    }
}

TEST_F(QslFileTest, LinesTheDiskDidNotTakeFailTheWriter)
{
    QProcess child;
    QProcessEnvironment env = testutil::childTestEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), testutil::fullDiskLibrary());
    env.insert(QStringLiteral("TARN_TEST_FULL_DIR"), QFileInfo(dir.path()).canonicalFilePath());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=QslWriterOnAFullDiskChild.DISABLED_Write")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray output = child.readAllStandardOutput();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
}

// A control character (below U+0020 but the tab, and U+007F) refuses the
// line wherever it stands; a character beside them does not.
TEST_F(QslFileTest, ControlCharacterAtEveryPlaceIsGarbage)
{
    const QString sound = QStringLiteral("Stck=1,Typ=R1,Sl=C3456");
    const struct {
        char16_t c;
        bool garbage;
    } chars[] = {{u'\0', true},   {0x01, true},   {0x1F, true},   {0x7F, true},   {u'\t', false},
                 {u' ', false},   {0x80, false},  {0x9F, false},  {0x8001, false}, {0xFF1F, false}};
    ASSERT_EQ(checkQslLine(3, sound).fault, QslLineFault::None);
    for (const auto& row : chars) {
        for (qsizetype at = 0; at <= sound.size(); ++at) {
            QString line = sound;
            line.insert(at, QChar(row.c));
            const bool garbage = checkQslLine(3, line).fault == QslLineFault::Garbage;
            EXPECT_EQ(garbage, row.garbage) << int(row.c) << " at " << at;
        }
    }
}

// The check of an expanded line judges its quantity as the check of a
// position does, once the line's items are found: a quantity that is no
// count is refused, a locked position has no other value read, and a line
// without a quantity is not judged.
TEST_F(QslFileTest, LineCheckJudgesTheQuantityOfItsItems)
{
    const struct {
        const char* line;
        QslLineFault fault;
    } rows[] = {{"Stck=2,Typ=R1,S,Ub=5", QslLineFault::None},
                {"Stck=abc,Typ=R1", QslLineFault::BadValue},
                {"Typ=R1,Stck=2x", QslLineFault::BadValue},
                {"Stck=-1,Typ=R1,S,Zf=150%", QslLineFault::None},
                {"Stck=1,Typ=R1,S,Zf=150%", QslLineFault::BadValue},
                {"Stck=x,Typ=PSU,Qm=Qsl", QslLineFault::BadValue},
                {"Stck=x,Typ=R1 ! a comment", QslLineFault::BadValue},
                {"Stck=,Typ=R1", QslLineFault::NoQuantity}};
    for (const auto& row : rows) {
        const QString line = QString::fromLatin1(row.line);
        const QslLineCheck check = checkQslLine(3, line);
        EXPECT_EQ(check.fault, row.fault) << row.line;
        if (row.fault == QslLineFault::BadValue) {
            EXPECT_EQ(check.reason, positionValueProblem(line)) << row.line;
        }
    }
}

// The expansion writes each checked line with the quantity and the sub-list
// mark the check found: the check's answers are the ones the writer would find
// itself, so the same lines reach the work file.
TEST_F(QslFileTest, CheckedQuantityWritesWhatTheWriterFinds)
{
    const struct {
        const char* name;
        int lineNo;
        const char* line;
    } rows[] = {{"position", 3, "Stck=2,Typ=R1,Sl=C3 ! spare"},
                {"quantityBehind", 3, "Typ=R1,Stck=4"},
                {"emptyQuantity", 3, "Stck=,Typ=R1"},
                {"blankQuantity", 3, "Stck= ,Typ=R1"},
                {"quantityInComment", 3, "Typ=R1 ! Stck=1"},
                {"similarKey", 3, "Stcks=1,Typ=R1"},
                {"refusedValue", 3, "Stck=1,Typ=R1,S,Zf=150%"},
                {"subList", 3, "Stck=1,Typ=PSU,Qm=Qsl"},
                {"subListInComment", 3, "Stck=1,Typ=PSU ! was,Qm=Qsl"},
                {"subListBeforeComment", 3, "Stck=1,Typ=PSU,Qm=Qsl ! spare"},
                {"emptyMark", 3, "Stck=1,Typ=PSU,Qm="},
                {"blankMark", 3, "Stck=1,Typ=PSU,Qm= "},
                {"similarMark", 3, "Stck=1,Typ=PSU,XQm=Qsl"},
                {"markInDescription", 3, "Stck=1,Typ=PSU,B,Qm=Qsl"},
                {"headWithQuantity", 1, "Stck=1,Typ=BOARD"},
                {"head", 2, "Typ=BOARD,Code=17"}};
    for (const auto& row : rows) {
        const QString line = QString::fromLatin1(row.line);
        const QslLineCheck check = checkQslLine(row.lineNo, line);
        QString plainLine = line, checkedLine = line;
        const QString plainPath = path("plain"), checkedPath = path("checked");
        bool plain = false, checked = false;
        {
            QslLineWriter plainOut(plainPath), checkedOut(checkedPath);
            plain = QslZeileSchreiben(plainOut, plainLine, QStringLiteral("1"), QStringLiteral("K"));
            checked = QslZeileSchreiben(checkedOut, checkedLine, QStringLiteral("1"), QStringLiteral("K"), check.counted,
                                        check.subList);
            plainOut.close();
            checkedOut.close();
        }
        EXPECT_EQ(check.counted, !GetParamView(line, u"Stck").isEmpty()) << row.name;
        EXPECT_EQ(checked, plain) << row.name;
        EXPECT_EQ(checkedLine, plainLine) << row.name;
        EXPECT_EQ(testutil::readFile(checkedPath), testutil::readFile(plainPath)) << row.name;
    }
}

struct LnRow {
    const char* name;
    QString in, out;
};
void PrintTo(const LnRow& r, std::ostream* os) { *os << r.name; }
class LnKurzTable : public ::testing::TestWithParam<LnRow> {};
TEST_P(LnKurzTable, DropsLeadingZeros) { EXPECT_EQ(LnKurz(GetParam().in), GetParam().out); }
INSTANTIATE_TEST_SUITE_P(Cases, LnKurzTable,
                         ::testing::Values(LnRow{"zero", "00000", "0"}, LnRow{"hundredTwenty", "00120", "120"},
                                           LnRow{"empty", "", ""}, LnRow{"full", "12345", "12345"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(LnFormatTest, PadsToFiveDigits)
{
    EXPECT_EQ(LnFormat(0), QStringLiteral("00000"));
    EXPECT_EQ(LnFormat(42), QStringLiteral("00042"));
    EXPECT_EQ(LnFormat(99998), QStringLiteral("99998"));
}

TEST_F(QslFileTest, PathOfNumber)
{
    prog().WorkStr[Slot::VqlDir] = QStringLiteral("C:\\ql\\");
    EXPECT_EQ(QslPfad(QStringLiteral("A"), QStringLiteral("01234")), QStringLiteral("C:\\ql\\A0\\12\\34"));
    // A number of other than five digits gives the parts it has, and no more.
    EXPECT_EQ(QslPfad(QStringLiteral("A"), QStringLiteral("012")), QStringLiteral("C:\\ql\\A0\\12\\"));
    EXPECT_EQ(QslPfad(QStringLiteral("B"), QString()), QStringLiteral("C:\\ql\\B\\\\"));
    EXPECT_EQ(QslPfad(QStringLiteral("A"), QStringLiteral("0123456")), QStringLiteral("C:\\ql\\A0\\12\\34"));
}

} // namespace
