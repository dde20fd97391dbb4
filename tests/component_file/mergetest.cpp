#include "compfilecheck.h"
#include "compfilefixture.h"
#include "component_file/btopen.h"
#include "frame/workslots.h"
#include "component_file/btinh.h"
#include "component_file/btrecord.h"
#include "component_file/btstore.h"
#include "component_file/componentfilesession.h"
#include "component_file/dosfile.h"
#include "component_file/importprofile.h"
#include "component_file/mixbt.h"
#include "frame/codepage.h"
#include "frame/errors.h"
#include "frame/paramstring.h"
#include "frame/restext.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

using testutil::readFile;

class MergeTest : public CompFileTest {
protected:
    void SetUp() override
    {
        CompFileTest::SetUp();
        sp.program().IniFile = tmp.filePath(QStringLiteral("tarn.ini"));
        sp.program().WorkStr[Slot::ProgramDir] = tmp.path();
    }
    QStringList logLines()
    {
        QString text = QString::fromLatin1(readFile(tmp.filePath(QStringLiteral("tp2/MixBT.log"))));
        if (!text.endsWith(QStringLiteral("\r\n")))
            return {QStringLiteral("<no final line end>")};
        text.chop(2);
        return text.split(QStringLiteral("\r\n"));
    }
    StoreResult addDirect(const QString& record)
    {
        return AddBt(BtBlock{}, record, true).result;
    }
    QString entryOf(const QString& designation, char kind)
    {
        int n = 0;
        QString entry;
        EXPECT_TRUE(SuchInh(designation.leftJustified(18) + QChar(kind), 2, n, entry, 1, 59));
        return n > 0 ? entry : QString();
    }
    QString file(const QString& name, const QByteArray& text)
    {
        testutil::writeFile(tmp.filePath(name), text);
        return tmp.filePath(name);
    }
};

TEST_F(MergeTest, NineRecordsWithTwoDuplicatesMergeSevenAndLogEachStep)
{
    ASSERT_EQ(addDirect(QStringLiteral("Typ=OLD,Q,Bac=4111")), StoreResult::Stored);
    const QStringList r = {
        "Typ=M1,Q,Bac=4111", "Typ=M2,An=U2,Q,Bac=4111", "Typ=M3,Typ=OLD,Q,Bac=4111", "Typ=M4,Q,Bac=1211",
        "Typ=M5,Q,Bac=1211", "Yk=A1-B2-C3,Q,Bac=1111", "An=U2,Q,Bac=4111", "Typ=M8,Q,Bac=4112", "Typ=M9,Q,Bac=4113"};
    const QString f = file("nine.txt", (r.join(QStringLiteral("\r\n")) + "\r\n").toLatin1());
    (void)MixBt(QStringLiteral("be.mixbl"), f, QString()); // judged by the file and its log

    const QString oldEntry = QStringLiteral("OLD").leftJustified(18) + QStringLiteral("T41000");
    const QString u2Entry = QStringLiteral("U2").leftJustified(18) + QStringLiteral("A41000");
    const QStringList expected = {msg("512", {r[0]}), msg("512", {r[1]}), msg("187") + oldEntry,
                                  msg("512", {r[3]}), msg("512", {r[4]}), msg("512", {r[5]}),
                                  msg("187") + u2Entry, msg("512", {r[7]}), msg("512", {r[8]}),
                                  msg("26", {" 7", " 9"})};
    EXPECT_EQ(logLines(), expected);
    EXPECT_EQ(logLines().last(), QStringLiteral(" 7  Bauelemente von insgesamt   9  wurden eingemischt"));
    EXPECT_FALSE(entryOf("M1", 'T').isEmpty());
    EXPECT_TRUE(entryOf("M3", 'T').isEmpty()) << "a refused record leaves all its keys out";
    EXPECT_EQ(entryOf("M4", 'T').right(5), QStringLiteral("12000"));
    EXPECT_EQ(readFile(path("b4/10/00")),
              QByteArray("Typ=OLD,Q,Bac=4111\r\nTyp=M1,Q,Bac=4111\r\nTyp=M2,An=U2,Q,Bac=4111\r\n"
                         "Typ=M8,Q,Bac=4112\r\nTyp=M9,Q,Bac=4113\r\n\r\n"));
    // A file given by the caller (the batch) closes the list without waiting.
    EXPECT_FALSE(sp.ui().headlessList().visible);
    EXPECT_EQ(sp.ui().headlessList().title, msg("186"));
}

// Each record's second key lands in the leaf of its first and sorts before it:
// entering the first key moves the second key's place only when it splits the
// leaf, and the second key must then go where the split left its range.
TEST_F(MergeTest, KeysLandInTheirLeafWhenTheRecordsFirstKeySplitIt)
{
    const int records = 300; // several splits of the leaf that takes both keys
    auto number = [](int i) { return QString::number(i).rightJustified(3, u'0'); };
    // A lead record of one key makes the leaf fill up on a record's first key.
    QByteArray text = "Typ=0,Q,Bac=4111\r\n";
    for (int i = 0; i < records; ++i)
        text += QStringLiteral("Typ=B%1,An=A%1,Q,Bac=4111\r\n").arg(number(i)).toLatin1();
    (void)MixBt(QStringLiteral("be.mixbl"), file("pairs.txt", text), QString()); // judged by the file and its log

    EXPECT_EQ(checkComponentFile(bin), QStringList());
    for (int i = 0; i < records; ++i) {
        EXPECT_FALSE(entryOf(QStringLiteral("B") + number(i), 'T').isEmpty()) << i;
        EXPECT_FALSE(entryOf(QStringLiteral("A") + number(i), 'A').isEmpty()) << i;
    }
}

TEST_F(MergeTest, FaultyLinesAreLoggedAndNotCounted)
{
    const QString long19 = QStringLiteral("ABCDEFGHIJKLMNOPQRS");
    const QString f = file("faulty.txt", QByteArray("Typ=A,Bac=4111\r\n\r\nSl=1,Q,Bac=4111\r\nTyp=") +
                                             long19.toLatin1() + ",Q,Bac=4111\r\nTyp=B,Q,Tec=1\r\nTyp=C,Q,Bac=4111\r\n");
    EXPECT_FALSE(MixBt(QStringLiteral("be.mixbl"), f, QString()));
    EXPECT_EQ(logLines(),
              (QStringList{msg("23", {"Typ=A,Bac=4111"}), msg("23", {""}),
                           QStringLiteral("Nicht übernommen (Keine Bezeichnung (Typ=, Yk= oder An=)) in Zeile 3: "
                                          "Sl=1,Q,Bac=4111"),
                           msg("504", {",Typ=" + long19}),
                           QStringLiteral("Nicht übernommen (Bauelemente-Gruppe  (Bac=) ist nicht konfiguriert) in "
                                          "Zeile 5: Typ=B,Q,Tec=1"),
                           msg("512", {"Typ=C,Q,Bac=4111"}), msg("26", {" 1", " 4"})}));
}

TEST_F(MergeTest, MissingAndEmptyFilesAreReported)
{
    // Judged by the file and its log.
    (void)MixBt(QStringLiteral("be.mixbl"), tmp.filePath(QStringLiteral("none.txt")), QString());
    EXPECT_EQ(logLines(), (QStringList{msg("27", {tmp.filePath(QStringLiteral("none.txt"))})}));
    const QString empty = file("empty.txt", "");
    (void)MixBt(QStringLiteral("be.mixbl"), empty, QString()); // judged by the file and its log
    EXPECT_EQ(logLines(), (QStringList{msg("24", {empty})})) << "the log is new at every call";
}

// The window names each record it refuses and each duplicate on a line that
// stays (the log is not the only place that says it), and no bare count of the
// merged records is left above the closing count.
TEST_F(MergeTest, MenuMergeKeepsTheRefusedRecordsInTheWindow)
{
    ASSERT_EQ(addDirect(QStringLiteral("Typ=OLD,Q,Bac=4111")), StoreResult::Stored);
    const QString f = file("three.txt", "Typ=X1,Q,Bac=4111\r\nTyp=A,Bac=4111\r\nTyp=OLD,Q,Bac=4111\r\n"
                                        "Typ=X2,Q,Bac=4111\r\n");
    sp.ui().expect(QuestionKind::OpenFile, QStringLiteral("be.mixbl"), Answer::word(f));
    (void)MixBt(QStringLiteral("be.mixbl")); // judged by the file and its log
    const QStringList lines = sp.ui().headlessList().lines;
    const QString oldEntry = QStringLiteral("OLD").leftJustified(18) + QStringLiteral("T41000");
    const qsizetype refused = lines.indexOf(msg("23", {"Typ=A,Bac=4111"}));
    const qsizetype duplicate = lines.indexOf(msg("187") + oldEntry);
    const qsizetype closing = lines.indexOf(msg("26", {" 2", " 3"}));
    ASSERT_GE(refused, 0) << lines.join(u'|').toStdString();
    EXPECT_GT(duplicate, refused) << lines.join(u'|').toStdString();
    EXPECT_GT(closing, duplicate) << lines.join(u'|').toStdString();
    static const QRegularExpression bareCount(QStringLiteral("^\\s*\\d+\\s*$"));
    for (const QString& line : lines)
        EXPECT_FALSE(bareCount.match(line).hasMatch()) << "a count left in the list: " << lines.join(u'|').toStdString();
}

TEST_F(MergeTest, MenuMergeAsksForTheFileAndWaitsAtTheEnd)
{
    const QString f = file("one.txt", "Typ=X1,Q,Bac=4111\r\n");
    sp.ui().expect(QuestionKind::OpenFile, QStringLiteral("be.mixbl"), Answer::word(f));
    (void)MixBt(QStringLiteral("be.mixbl")); // judged by the file and its log
    EXPECT_EQ(logLines(), (QStringList{msg("512", {"Typ=X1,Q,Bac=4111"}), msg("26", {" 1", " 1"})}));
    const QStringList lines = sp.ui().headlessList().lines;
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.last(), msg("463", {QFileInfo(tmp.filePath(QStringLiteral("tp2/MixBT.log"))).absoluteFilePath()}));

    sp.ui().expect(QuestionKind::OpenFile, QStringLiteral("be.mixbl"), Answer::cancel());
    const int beeps = sp.ui().beeps;
    (void)MixBt(QStringLiteral("be.mixbl")); // judged by the file and its log
    EXPECT_EQ(sp.ui().beeps, beeps + 1);
}

TEST_F(MergeTest, BatchWithoutQuestionsStillWritesTheLog)
{
    sp.program().Interaktiv = false;
    sp.ui().headlessList().lines.clear();
    const QString f = file("one.txt", "Typ=X1,Q,Bac=4111\r\nTyp=X1,Q,Bac=4111\r\n");
    (void)MixBt(QStringLiteral("be.mixbl"), f, QString()); // judged by the file and its log
    EXPECT_EQ(logLines().size(), 3);
    EXPECT_TRUE(sp.ui().headlessList().lines.isEmpty());
}

// A log that cannot be written (its work folder is no folder) is not named as
// the merge's result: the end of the run says that it could not be written and
// why, no record is merged, and the merge does not count as done, so that a
// job of the job file stays for its repetition.
TEST_F(MergeTest, ALogThatCannotBeMadeIsSaidAndNothingIsMerged)
{
    QDir(tmp.filePath(QStringLiteral("tp2"))).removeRecursively();
    testutil::writeFile(tmp.filePath(QStringLiteral("tp2")), "a file where the work folder belongs");
    const QString log = QFileInfo(tmp.filePath(QStringLiteral("tp2/MixBT.log"))).absoluteFilePath();
    QStringList said;
    auto tellsTheLog = [&](const Question& q) {
        said << q.text;
        return Answer::button(Mb::OK);
    };

    // From the menu: said before anything is chosen or merged; the list never
    // names a log that is not there.
    sp.ui().expect(QuestionKind::Message, QStringLiteral("mixbtlog"), tellsTheLog);
    EXPECT_FALSE(MixBt(QStringLiteral("be.mixbl")));
    EXPECT_FALSE(sp.ui().headlessList().lines.contains(msg("463", {log})));

    // From a job file: the same message, which a batch run writes to its log.
    sp.ui().expect(QuestionKind::Message, QStringLiteral("mixbtlog"), tellsTheLog);
    EXPECT_FALSE(MixBt(QStringLiteral("be.mixbl"), file("two.txt", "Typ=X2,Q,Bac=4111\r\n"), QString()));
    EXPECT_TRUE(sp.ui().allUsed());
    ASSERT_EQ(said.size(), 2);
    for (const QString& text : said)
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(log)) && text.contains(QStringLiteral("kann nicht angelegt werden")))
            << text.toStdString();
    EXPECT_TRUE(entryOf("X2", 'T').isEmpty()) << "nothing is merged without its log";
}

// The line of a merged record is the message with the record, converted from
// OEM as a whole, whatever characters the record holds, in either language.
class MergeLogLanguage : public MergeTest, public ::testing::WithParamInterface<int> {};

TEST_P(MergeLogLanguage, MergedRecordLinesHoldTheMessageWithEveryCharacterOfTheRecord)
{
    const int language = GetParam();
    sp.program().LangNr = language;
    const QStringList r = {QStringLiteral("Typ=W1,Q,Bac=4111,B,Widerstand 10 k\u00e4 \u00b5 \u20ac \u00fc\u00df"),
                           QStringLiteral("Typ=W2,Q,Bac=4111,B,\u0081\u0084\u0094 \u00e1 \u00a7 \u00ff \u4e2d @1 @2"),
                           QStringLiteral("Typ=W3,Q,Bac=4111,B,plain")};
    QByteArray input;
    for (const QString& record : r)
        input += toAnsi(record) + "\r\n";
    (void)MixBt(QStringLiteral("be.mixbl"), file("w.txt", input), QString()); // judged by the file and its log
    QByteArray expected;
    for (const QString& record : r)
        expected += toAnsi(ResText(QStringLiteral("512"), language, true, {fromAnsi(toAnsi(record))})) + "\r\n";
    expected +=
        toAnsi(ResText(QStringLiteral("26"), language, true, {QStringLiteral(" 3"), QStringLiteral(" 3")})) + "\r\n";
    EXPECT_EQ(readFile(tmp.filePath(QStringLiteral("tp2/MixBT.log"))), expected);
}

INSTANTIATE_TEST_SUITE_P(Languages, MergeLogLanguage, ::testing::Values(1, 2));

// The log is ANSI, which has no pi: a factor's key stands in it with the pi
// mark as the block files hold it (code 227), the spelling a record takes,
// in a merged record's line and in a refusal alike; never as "?" or "{pi}".
TEST_F(MergeTest, TheLogWritesThePiMarkAsTheFilesHoldIt)
{
    const QByteArray mark(1, char(0xe3));
    // Judged by the file and its log.
    (void)MixBt(QStringLiteral("be.mixbl"),
          file("pi.txt", "Typ=P1,Q,Bac=4111," + mark + "qem=2\r\nTyp=P0,Q,Bac=4111," + mark + "qem=0\r\n"),
          QString());
    const QByteArray log = readFile(tmp.filePath(QStringLiteral("tp2/MixBT.log")));
    EXPECT_TRUE(log.contains("Typ=P1,Q,Bac=4111," + mark + "qem=2")) << log.toStdString();
    EXPECT_TRUE(log.contains(mark + "qem: \"0\"")) << log.toStdString();
    EXPECT_FALSE(log.contains("?qem")) << log.toStdString();
    EXPECT_FALSE(log.contains("{pi}")) << log.toStdString();
}

// The log of a large merge is written in pieces; every line comes once and in
// its place, across the pieces.
TEST_F(MergeTest, LogOfMoreThanAMegabyteHoldsEveryLineInOrder)
{
    const QString description(500, u'x');
    QStringList r;
    QByteArray input;
    for (int i = 0; i < 2200; ++i) {
        r << QStringLiteral("Typ=L%1,Q,Bac=4111,B,%2").arg(i).arg(description);
        input += r.last().toLatin1() + "\r\n";
    }
    (void)MixBt(QStringLiteral("be.mixbl"), file("large.txt", input), QString()); // judged by the file and its log
    QByteArray expected;
    for (const QString& record : std::as_const(r))
        expected += toAnsi(msg("512", {record})) + "\r\n";
    expected += toAnsi(msg("26", {QStringLiteral(" 2200"), QStringLiteral(" 2200")})) + "\r\n";
    ASSERT_GT(expected.size(), 1 << 20);
    EXPECT_EQ(readFile(tmp.filePath(QStringLiteral("tp2/MixBT.log"))), expected);
}

// A merge left by an error drops its open batch without reading the disk, and
// the pages kept in memory are those the file holds: here the batch had split
// a second-level page and put a new entry into the top page.
TEST_F(MergeTest, AMergeLeftByAnErrorKeepsTheIndexPagesOfTheFile)
{
    const int lock = takeWriteLock(bin, 1);
    ASSERT_GT(lock, 0);
    for (int i = 0; i < 99; ++i) {
        int n = 0;
        QString found;
        ASSERT_TRUE(InsInh(QStringLiteral("T%1").arg(i, 3, 10, QChar(u'0')).leftJustified(18) + "T11000", n, found));
    }
    FClose(lock);
    testutil::writeFile(path("i/ss/00"), filledSecondLevel(98));
    for (int leaf = 1; leaf <= 98; ++leaf)
        testutil::writeFile(path(QStringLiteral("i/00/%1").arg(leaf, 2, 10, QChar(u'0'))),
                            QByteArray(2400, char(EndeZeichenCode)));
    QString h = header();
    SetParam(h, QStringLiteral("Ib"), QStringLiteral("0098"));
    ASSERT_TRUE(writeHeader(bin, h));
    const QByteArray top = readFile(path("i/hi"));

    sp.program().Interaktiv = true;
    // The top page is away from the disk while the merge is left: a cleanup
    // that read it back would find nothing.
    const QString topFile = path("i/hi");
    const QString away = topFile + QStringLiteral(".away");
    sp.ui().headlessList().echo = [&](const QString& line) {
        if (line.contains(QLatin1String("no record"))) {
            ASSERT_TRUE(QFile::rename(topFile, away));
            throw TarnError(QStringLiteral("broken off"), 5);
        }
    };
    sp.ui().expect(QuestionKind::Error, QStringLiteral("Bauteile_funktionen.MixBt"), Answer::button(2));
    EXPECT_FALSE(MixBt(QStringLiteral("be.mixbl"), file("split.txt", "Typ=T099,Q,Bac=4111\r\nno record\r\n"), QString()));
    sp.ui().headlessList().echo = nullptr;
    ASSERT_TRUE(QFile::rename(away, topFile));

    EXPECT_TRUE(sp.ui().allUsed());
    EXPECT_EQ(readFile(path("i/hi")), top);
    EXPECT_EQ(componentFileSession().InhSeiteInt[0], QString::fromLatin1(top));
    EXPECT_FALSE(entryOf("T050", 'T').isEmpty());
    EXPECT_TRUE(entryOf("T099", 'T').isEmpty());
    EXPECT_TRUE(entryOf("A000", 'T').isEmpty());
}

TEST_F(MergeTest, ImportProfileTurnsColumnsIntoRecords)
{
    testutil::writeFile(sp.program().IniFile,
                        "[Sonder-Formate]\r\nListe1=Kopfz=2,Leerz=#,StartCol=3,Trenn=;,Typ,Yk,Bac,Tec,Extra1\r\n");
    const QString f = file("list.txt", "head one\r\nhead two\r\n# comment\r\n\r\n  xxT1;;4111;22;Pin=8\r\n"
                                       "xxT2;A1-B1-C1;4111;;Gec=5,Pin=14\r\n");
    (void)MixBt(QStringLiteral("be.mixbl"), f, QStringLiteral(" Liste1 ")); // judged by the file and its log
    EXPECT_EQ(logLines(), (QStringList{msg("512", {"Typ=T1,Q,Bac=4111,Tec=22,Pin=8"}),
                                       msg("512", {"Typ=T2,Yk=A1-B1-C1,Q,Bac=4111,Gec=5,Pin=14"}),
                                       msg("26", {" 2", " 2"})}));
}

TEST_F(MergeTest, ProfileWithoutSkipMarkerSkipsNothingAndCommaValuesAreRefused)
{
    testutil::writeFile(sp.program().IniFile, "[Sonder-Formate]\r\nP=Kopfz=0,StartCol=1,Trenn=;,Typ,Bac,Ub\r\n");
    const QString f = file("list.txt", "T1;4111;5\r\nT2;4111;5=6\r\n");
    (void)MixBt(QStringLiteral("be.mixbl"), f, QStringLiteral("P")); // judged by the file and its log
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], msg("512", {"Typ=T1,Q,Bac=4111,Ub=5"}));
    EXPECT_EQ(lines[1], QStringLiteral("Wert mit  ,  oder  =  nicht zulässig (Ub=5=6) in Zeile: T2;4111;5=6"));
    EXPECT_EQ(lines[2], msg("26", {" 1", " 1"}));
}

TEST_F(MergeTest, UnknownProfileIsReportedClearly)
{
    const QString f = file("list.txt", "T1;4111\r\n");
    (void)MixBt(QStringLiteral("be.mixbl"), f, QStringLiteral("Nope")); // judged by the file and its log
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Nope")));
}

struct ConvRow {
    const char* name;
    QStringList columns;
    QString line;
    QString record;
};
void PrintTo(const ConvRow& r, std::ostream* os) { *os << r.name; }
class UmfoSonderFormatTable : public ::testing::TestWithParam<ConvRow> {};

TEST_P(UmfoSonderFormatTable, BuildsTheRecord)
{
    QList<ImportColumn> columns;
    for (const QString& c : GetParam().columns)
        columns.append({c, QString()});
    EXPECT_EQ(UmfoSonderFormat(GetParam().line, columns, QStringLiteral(";")), GetParam().record);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UmfoSonderFormatTable,
    ::testing::Values(
        ConvRow{"workedExample", {"Typ", "Bac", "Tec", "Extra1"}, "T1;11;22;Pin=8", "Typ=T1,Q,Bac=11,Tec=22,Pin=8"},
        ConvRow{"emptyYkLeavesNoItem", {"Yk", "Typ", "Bac"}, ";T1;11", "Typ=T1,Q,Bac=11"},
        ConvRow{"secondTypReplacesFirst", {"Typ", "Typ", "Bac"}, "A;B;11", "Typ=B,Q,Bac=11"},
        ConvRow{"dataKeyBehindTec", {"Pin", "Tec", "Bac", "Typ"}, "8;22;11;T", "Typ=T,Q,Bac=11,Tec=22,Pin=8"},
        ConvRow{"extraWithTwoItems", {"Typ", "Bac", "Extra2"}, "T;11;Gec=5,Pin=14", "Typ=T,Q,Bac=11,Gec=5,Pin=14"},
        ConvRow{"missingFieldsAreEmpty", {"Typ", "Bac", "Tec", "Pin"}, "T;11", "Typ=T,Q,Bac=11"},
        ConvRow{"noBacColumnStillHasMarker", {"Typ"}, "T", "Typ=T,Q"},
        ConvRow{"refusedComma", {"Typ", "Bac"}, "T,X;11", ""}),
    [](const auto& i) { return std::string(i.param.name); });

// Another component file merged whole: blocks by the group numbers of its header.
class MergeDirectoryTest : public MergeTest {
protected:
    void SetUp() override
    {
        MergeTest::SetUp();
        other = tmp.filePath(QStringLiteral("other"));
        testutil::writeFile(other + QStringLiteral("/abi"), "Ss=00,Ib=0000,11=000,41=001");
        testutil::writeFile(other + QStringLiteral("/b1/10/00"), "Typ=G1,Q,Bac=1111\r\n\r\n");
        testutil::writeFile(other + QStringLiteral("/b4/10/00"),
                            "Typ=H1,Q,Bac=4111\r\n\r\n   Typ=H2,Q,Bac=4111\r\n\r\n");
        testutil::writeFile(other + QStringLiteral("/b4/10/01"), "Typ=H3,Q,Bac=4111\r\n\r\n");
        // Beyond the header's last block of group 41: never read.
        testutil::writeFile(other + QStringLiteral("/b4/10/02"), "Typ=H4,Q,Bac=4111\r\n\r\n");
    }
    QString other;
};

TEST_F(MergeDirectoryTest, MergesEveryBlockUpToTheHeadersNumber)
{
    sp.ui().expect(QuestionKind::Directory, QStringLiteral("be.mixdat"), Answer::word(other));
    (void)MixBt(QStringLiteral("be.mixdat")); // judged by the file and its log
    EXPECT_EQ(logLines(), (QStringList{msg("512", {"Typ=G1,Q,Bac=1111"}), msg("512", {"Typ=H1,Q,Bac=4111"}),
                                       msg("23", {""}), msg("512", {"Typ=H2,Q,Bac=4111"}),
                                       msg("512", {"Typ=H3,Q,Bac=4111"}), msg("26", {" 4", " 4"})}));
    EXPECT_TRUE(entryOf("H4", 'T').isEmpty());
}

TEST_F(MergeDirectoryTest, UnreadableBlockIsLoggedAndTheRunGoesOn)
{
    QFile::remove(other + QStringLiteral("/b4/10/00"));
    QDir().mkpath(other + QStringLiteral("/b4/10/00"));
    sp.ui().expect(QuestionKind::Directory, QStringLiteral("be.mixdat"), Answer::word(other));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("155"), Answer::button(1));
    (void)MixBt(QStringLiteral("be.mixdat")); // judged by the file and its log
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Bauelemente-Block nicht lesbar:")));
    EXPECT_EQ(lines[3], msg("26", {" 2", " 2"}));
}

TEST_F(MergeDirectoryTest, TheInternalFileItselfIsRefused)
{
    sp.ui().expect(QuestionKind::Directory, QStringLiteral("be.mixdat"), Answer::word(bin));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("19"), Answer::button(1));
    (void)MixBt(QStringLiteral("be.mixdat")); // judged by the file and its log
    EXPECT_TRUE(sp.ui().allUsed());
    EXPECT_TRUE(readFile(tmp.filePath(QStringLiteral("tp2/MixBT.log"))).isEmpty());
    ASSERT_FALSE(sp.ui().headlessList().lines.isEmpty());
    EXPECT_EQ(sp.ui().headlessList().lines.last(),
              msg("463", {QFileInfo(tmp.filePath(QStringLiteral("tp2/MixBT.log"))).absoluteFilePath()}));
}

// A merge that reaches the file's capacity stops there with one message that
// names what is full and how many records were not merged, and keeps what it
// merged before: a box for every further record would cost the user tens of
// thousands of clicks.
struct FullCase {
    const char* name;
    const char* fill;      // how the file is made full before the merge
    int mergedBefore;      // records of the merge file that go in first
    const char* saysFull;  // part of the message
};

class MergeCapacityTest : public MergeTest, public ::testing::WithParamInterface<FullCase> {};

TEST_P(MergeCapacityTest, StopsAtTheFirstFaultWithOneMessage)
{
    const FullCase& c = GetParam();
    QString h = header();
    if (QLatin1String(c.fill) == QLatin1String("group")) {
        // Group 41 at its last block, which takes no further record.
        ::SetParam(h, QStringLiteral("41"), QStringLiteral("999"));
        ASSERT_TRUE(writeHeader(bin, h));
        testutil::writeFile(QString(blockFilePath(bin, "41999")).replace(u'\\', u'/'), QByteArray(12795, 'x'));
    } else {
        // A leaf page one entry short of its split, and no page number left.
        for (int i = 0; i < 99; ++i)
            ASSERT_EQ(addDirect(QStringLiteral("Typ=A%1,Q,Bac=1211").arg(i, 3, 10, QChar(u'0'))), StoreResult::Stored);
        h = header();
        ::SetParam(h, QStringLiteral("Ib"), QStringLiteral("9999"));
        ASSERT_TRUE(writeHeader(bin, h));
    }
    // Two records of group 11 (they go in, unless the index is full), then six
    // that meet the fault; the empty line is no record.
    const QByteArray text = "Typ=K1,Q,Bac=1111\r\nTyp=K2,Q,Bac=1111\r\nTyp=F1,Q,Bac=4111\r\nTyp=F2,Q,Bac=4111\r\n"
                            "\r\nTyp=F3,Q,Bac=4111\r\nTyp=K3,Q,Bac=1111\r\nTyp=F4,Q,Bac=4111\r\nTyp=F5,Q,Bac=4111\r\n";
    const int notMerged = 8 - c.mergedBefore;
    QString shown;
    sp.ui().expect(QuestionKind::Message, QStringLiteral("mixfull"), [&](const Question& q) {
        shown = q.text;
        return Answer::button(1);
    });
    EXPECT_FALSE(MixBt(QStringLiteral("be.mixbl"), file("full.txt", text), QString()));
    EXPECT_TRUE(sp.ui().allUsed());
    EXPECT_TRUE(shown.contains(QString::fromUtf8(c.saysFull))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("%1 Bauelemente wurden nicht übernommen").arg(notMerged)))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Die %1 zuvor übernommenen Bauelemente bleiben").arg(c.mergedBefore)))
        << shown.toStdString();
    // What went in before stays, nothing after the fault went in.
    EXPECT_EQ(!entryOf("K1", 'T').isEmpty(), c.mergedBefore > 0);
    EXPECT_EQ(!entryOf("K2", 'T').isEmpty(), c.mergedBefore > 0);
    for (const char* d : {"F1", "F2", "F3", "K3", "F4", "F5"})
        EXPECT_TRUE(entryOf(QLatin1String(d), 'T').isEmpty()) << d;
    EXPECT_TRUE(checkComponentFile(bin).isEmpty() || QLatin1String(c.fill) == QLatin1String("group"));
    const QStringList lines = logLines();
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[lines.size() - 2].contains(QString::fromUtf8(c.saysFull))) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Die Übernahme wurde angehalten"))) << lines.last().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MergeCapacityTest,
    ::testing::Values(FullCase{"GroupFull", "group", 2, "Die Bauelemente-Gruppe 41 ist voll"},
                      FullCase{"IndexExhausted", "index", 0, "Kapazität des Inhaltsverzeichnisses ist ausgeschöpft"}),
    [](const auto& i) { return std::string(i.param.name); });

// The real program: "tarn /mb" with a line naming a block file.
TEST(MergeBatch, MbLineMergesTheNamedBlockFile)
{
    testutil::TempInstallation inst;
    ASSERT_TRUE(inst.ok());
    ASSERT_TRUE(inst.placeProgram());
    QFile::setPermissions(inst.programFile(), QFile::permissions(inst.programFile()) | QFile::ExeOwner);
    {
        QFile vg(inst.path(QStringLiteral("System/vg")));
        ASSERT_TRUE(vg.open(QIODevice::Append));
        vg.write("\r\n,G41=Widerstaende\r\n");
    }
    {
        testutil::ScriptedProgram sp;
        sp.program().Cf = QStringLiteral("G41=1");
        QString header;
        // A fresh component file in place of the installation's demo file.
        QDir(inst.path(QStringLiteral("bt/int"))).removeRecursively();
        QDir().mkpath(inst.path(QStringLiteral("bt/int")));
        ASSERT_TRUE(InitInh(inst.path(QStringLiteral("bt/int")), header));
    }
    testutil::writeFile(inst.path(QStringLiteral("demo.blk")), "Typ=BR1,Q,Bac=4111\r\nTyp=BR2,Q,Bac=4112\r\n");
    testutil::writeFile(inst.path(QStringLiteral("mb.dat")), "@,demo.blk\r\n");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(inst.dir());
    p.start(inst.programFile(), {"/mb"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(readFile(inst.path(QStringLiteral("bt/int/b4/10/00"))),
              QByteArray("Typ=BR1,Q,Bac=4111\r\nTyp=BR2,Q,Bac=4112\r\n\r\n"));
    EXPECT_EQ(readFile(inst.path(QStringLiteral("bt/int/abi"))), QByteArray("Ss=00,Ib=0000,41=000"));
    const QByteArray log = readFile(inst.path(QStringLiteral("tp2/MixBT.log")));
    EXPECT_EQ(log.count("\r\n"), 3) << log.toStdString();
    EXPECT_FALSE(QFile::exists(inst.path(QStringLiteral("mb.dat"))));
}

} // namespace
