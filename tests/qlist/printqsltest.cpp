/*
 * Tests printing of Q-lists. printedPositionLine turns one position line into fixed columns chosen
 * by a QslDruck setting. PrintQSL finds a list by a designation, then prints its lines under a
 * page head to a preview, the printer or archive pages. The fixture collects every printed text in
 * `printed`, and body() keeps only the list's own lines from it. Each user answer is scripted in
 * advance through program.ui(); allUsed() then shows that every expected message or preview was
 * really asked.
 */
#include "qlist/printqsl.h"
#include "printing/previewstate.h"
#include "qlprintfixture.h"

#include <QLocale>

namespace {

// qslDruck is the column setting handed to printedPositionLine, and printed is the whole line
// expected back; the table below shows bit 1 printing the designations and bit 2 the Sl column.
struct PositionRow {
    const char* name;
    int qslDruck;
    QString line;
    QString printed;
};
// gtest calls this to name a failing row by its name instead of dumping its fields.
void PrintTo(const PositionRow& r, std::ostream* os) { *os << r.name; }

class PrintedPosition : public ::testing::TestWithParam<PositionRow> {};

TEST_P(PrintedPosition, ColumnsOfTheSetting)
{
    EXPECT_EQ(printedPositionLine(GetParam().line, GetParam().qslDruck), GetParam().printed);
}

// The text from " ! " on is carried over unchanged behind the S section in every row that uses
// this line.
const QString Spare = QStringLiteral("Stck=2,Typ=BC847,Sl=R1,S,Rw=1 ! spare");

// Columns traced from the rows: quantity right-aligned in 7 characters, then "Bt ", "Qsl" or "Mod"
// from Qm, then Sl cut or padded to 12, then each designation as key padded to 3, "=", value,
// padded to 24 in the order Typ, Yk, An whatever their order in the line. In longValuesAreCut,
// 123456789 becomes 1234567, 14 S become 12, and "Typ=" with 25 T is cut to 24 characters.
INSTANTIATE_TEST_SUITE_P(
    Table, PrintedPosition,
    ::testing::Values(
        PositionRow{"bothColumns", 3, Spare,
                    "      2,Bt ,R1          ,Typ=BC847" + QString(15, ' ') + ",S,Rw=1 ! spare"},
        PositionRow{"neitherColumn", 0, Spare, "      2,Bt ,S,Rw=1 ! spare"},
        PositionRow{"slOnly", 2, Spare, "      2,Bt ,R1          ,S,Rw=1 ! spare"},
        PositionRow{"designationsInOrder", 1, "Stck=1,An=U7,Yk=A1-B2-C3,Typ=T,S,Rw=1",
                    "      1,Bt ,Typ=T" + QString(19, ' ') + ",Yk =A1-B2-C3" + QString(12, ' ') + ",An =U7" +
                        QString(18, ' ') + ",S,Rw=1"},
        PositionRow{"subList", 0, "Stck=1,Typ=SUB,Qm=Qsl,S,Dtu=5", "      1,Qsl,S,Dtu=5"},
        PositionRow{"module", 0, "Stck=1,Typ=M,Qm=Mod", "      1,Mod"},
        PositionRow{"noSSectionKeepsComment", 2, "Stck=3,Typ=R ! c", "      3,Bt ,            ! c"},
        PositionRow{"longValuesAreCut", 3, "Stck=123456789,Typ=" + QString(25, 'T') + ",Sl=" + QString(14, 'S'),
                    "1234567,Bt ," + QString(12, 'S') + ",Typ=" + QString(20, 'T')}),
    [](const auto& i) { return std::string(i.param.name); });

// Prints through QlPrintFixture, which records the printed texts and provides addList,
// expectPreview and the fake printer.
class PrintQslTest : public QlPrintFixture {
protected:
    // A text starting "===" ends the body. A head line starting "Yk:  ", "Typ:  " or "An:  "
    // starts it again, so a head repeated on each page is dropped. Inside the body, the printed
    // date, blank texts and any text that reads as a nonzero whole number are dropped as well.
    QStringList body() const
    {
        QStringList b;
        bool inBody = false;
        for (const QString& t : printed) {
            if (t.startsWith(QLatin1String("===")))
                inBody = false;
            else if (t.startsWith(QLatin1String("Yk:  ")) || t.startsWith(QLatin1String("Typ:  ")) ||
                     t.startsWith(QLatin1String("An:  ")))
                inBody = true; // the head's right-hand text comes last in the page head
            else if (inBody && t != QLocale().toString(QDate(2024, 3, 7), QLocale::ShortFormat) &&
                     !t.trimmed().isEmpty() && t.trimmed().toInt() == 0)
                b << t;
        }
        return b;
    }
};

TEST_F(PrintQslTest, PrintsEveryLineUnderAHeadThatNamesTheItemNumber)
{
    // Setting 1 prints only the designation column, which is why the position below shows "Typ=R1"
    // but no Sl.
    prog().QslDruckNr = 1;
    addList(QStringLiteral("00001"), {"Typ=BOARD,Yk=A1-B2-C3,Code=X", "Be=Board", "* a text line",
                                      "Stck=2,Typ=R1,Sl=R1,S,Rw=1"});
    expectPreview();
    // The look-up ignores case ("board" finds BOARD); an empty result means the printout
    // succeeded.
    EXPECT_EQ(PrintQSL(QStringLiteral("Typ=board"), false), QString());
    EXPECT_TRUE(printed.contains("TARN 4.2      Quality Parts List"));
    EXPECT_TRUE(printed.contains("Yk:  A1-B2-C3          A    1"));
    // Head lines of the list are printed as they stand; only position lines are turned into
    // columns.
    EXPECT_EQ(body(), QStringList({"Typ=BOARD,Yk=A1-B2-C3,Code=X", "Be=Board", "* a text line",
                                   "      2,Bt ,Typ=R1" + QString(18, ' ') + ",S,Rw=1"}));
}

// What the prediction refuses is printed with what is wrong below it, named in
// a message each, and the printout counts as failed.
TEST_F(PrintQslTest, LinesThatAreNoLinesOfAQlistAndCirclesAreNamedBelowThem)
{
    // List 00003 names BOARD as its sub-list, and BOARD (00001) names LOOP, which closes a circle.
    addList(QStringLiteral("00003"), {"Typ=LOOP", "Be=Loop", "Stck=1,Typ=BOARD,Qm=Qsl"});
    addList(QStringLiteral("00001"), {"Typ=BOARD", "Be=Board", QStringLiteral("Stck=1,Ty") + QChar(0) + QStringLiteral("p=R1"),
                                      "Typ=C1", "Stck=1,Typ=LOOP,Qm=Qsl"});
    // The three messages are expected in this order: the control character, the missing quantity
    // (63), then the circle.
    for (const char* id : {"qslzeile", "63", "QslZyklus"})
        program.ui().expect(QuestionKind::Message, QString::fromLatin1(id), Answer::button(Mb::OK));
    expectPreview();
    // "Ln=1" finds list 00001, so the number is matched without its leading zeros; "FEHLER" marks
    // the failed printout.
    EXPECT_EQ(PrintQSL(QStringLiteral("Ln=1"), false), QStringLiteral("FEHLER"));
    EXPECT_TRUE(program.ui().allUsed());
    // Each fault is printed under its own line and numbered by its place in the list, with the NUL
    // character shown as "<NUL>".
    EXPECT_EQ(body(), QStringList({"Typ=BOARD", "Be=Board", "Stck=1,Ty<NUL>p=R1", "*** Line 3: control characters in the line",
                                   "Typ=C1", "*** Line 4: quantity (Stck) missing", "      1,Qsl",
                                   "*** The Q-list contains itself: BOARD (A1) > LOOP (A3) > BOARD (A1)"}));
}

TEST_F(PrintQslTest, HeadNamesTheTypeWhenThereIsNoOtherDesignation)
{
    addList(QStringLiteral("00001"), {"Typ=BOARD", "Be=Board"});
    expectPreview();
    PrintQSL(QStringLiteral("Ln=00001"), false);
    // With neither Yk nor An in the list, the head falls back to the type.
    EXPECT_TRUE(printed.contains("Typ:  BOARD          A    1"));
}

TEST_F(PrintQslTest, LongLinesGoOnAtABreakCharacter)
{
    // 9 pt on the fake printer: 108 twips a character, 94 to the line.
    const QString words = QStringLiteral("Be=") + QString(60, 'a') + QStringLiteral(" ") + QString(40, 'b') +
                          QStringLiteral("-") + QString(60, 'c');
    // Traced: "Be=" and 60 a make 63 characters; adding the blank and 40 b would make 104, over
    // 94, so the line breaks at the blank. The next 101 characters break after the "-", and the
    // blank at the break is not printed.
    addList(QStringLiteral("00001"), {"Typ=BOARD", words});
    expectPreview();
    PrintQSL(QStringLiteral("Ln=1"), false);
    const QStringList b = body();
    ASSERT_GE(b.size(), 3);
    EXPECT_EQ(b[1], QStringLiteral("Be=") + QString(60, 'a'));
    EXPECT_TRUE(b[2].startsWith(QString(40, 'b') + u'-')) << b[2].toStdString();
    EXPECT_EQ((b.mid(1).join(QString())), QStringLiteral("Be=") + QString(60, 'a') + QString(40, 'b') +
                                              QStringLiteral("-") + QString(60, 'c'));
}

TEST_F(PrintQslTest, ManyLinesContinueOnANewPageWithTheHead)
{
    // 2 head lines plus 120 positions is more than one page can hold.
    QStringList lines = {"An=U-1", "Be=Long"};
    for (int i = 0; i < 120; ++i)
        lines << QStringLiteral("Stck=1,Typ=R%1").arg(i);
    addList(QStringLiteral("00001"), lines);
    expectPreview();
    PrintQSL(QStringLiteral("An=U-1"), false);
    // A second head on a later page shows that the printout went on to a new page.
    EXPECT_GE(printed.count("An:  U-1          A    1"), 2);
    // 122 is the 2 head lines and all 120 positions, with the repeated head dropped by body().
    EXPECT_EQ(body().size(), 122);
}

TEST_F(PrintQslTest, ArchivedKindWritesTheArchivePagesAndOffersTheArchive)
{
    // ArchivArt lists the kinds to archive, separated by commas; "QSL" among them makes this
    // printout go to the archive.
    printState().ArchivAktiv = true;
    printState().ArchivArt = QStringLiteral("PROGQL,QSL");
    addList(QStringLiteral("00003"), {"Typ=BOARD,An=U-9", "Be=Board", "Stck=1,Typ=R1"});
    // The preview is cancelled only after its state has been checked, so these checks see the
    // archive pages already written.
    program.ui().expect(QuestionKind::Preview, QStringLiteral("frmPreview"), [](const Question& q) {
        EXPECT_TRUE(modelOf<PreviewState>(q)->ArchivJa);
        EXPECT_EQ(pageCount(PageSource::Archive), 1);
        return Answer::cancel();
    });
    PrintQSL(QStringLiteral("Ln=3"), false);
    EXPECT_TRUE(program.ui().allUsed());
}

TEST_F(PrintQslTest, KindNotArchivedWritesNoArchivePages)
{
    printState().ArchivAktiv = true;
    // Without "QSL" in ArchivArt, no archive page is written even though archiving is active.
    printState().ArchivArt = QStringLiteral("PROGQL");
    addList(QStringLiteral("00003"), {"Typ=BOARD,An=U-9", "Be=Board", "Stck=1,Typ=R1"});
    program.ui().expect(QuestionKind::Preview, QStringLiteral("frmPreview"), [](const Question& q) {
        EXPECT_FALSE(modelOf<PreviewState>(q)->ArchivJa);
        EXPECT_EQ(pageCount(PageSource::Archive), 0);
        return Answer::cancel();
    });
    PrintQSL(QStringLiteral("Ln=3"), false);
    EXPECT_TRUE(program.ui().allUsed());
}

TEST_F(PrintQslTest, UnknownQslGivesMessage162AndNoPrintout)
{
    program.ui().expect(QuestionKind::Message, QStringLiteral("162"), [](const Question& q) {
        // The message names the sought key with the number padded to five digits, and the database
        // letter.
        EXPECT_TRUE(q.text.contains(QLatin1String("Ln=00077  not found in  QL database  -A-"))) << q.text.toStdString();
        return Answer::button(Mb::OK);
    });
    PrintQSL(QStringLiteral("Ln=00077"), true);
    EXPECT_TRUE(program.ui().allUsed());
    // No print job starts, even though direct printing was asked for.
    EXPECT_EQ(printer->begun, 0);
}

TEST_F(PrintQslTest, MalformedItemNumberGivesMessages140And162)
{
    program.ui().expect(QuestionKind::Message, QStringLiteral("140"), Answer::button(Mb::OK));
    program.ui().expect(QuestionKind::Message, QStringLiteral("162"), Answer::button(Mb::OK));
    // The first block has seven digits, more than the five accepted elsewhere; the malformed
    // number raises 140 and then the not-found message 162.
    PrintQSL(QStringLiteral("Yk=A1234567-B1-C1"), true);
    EXPECT_TRUE(program.ui().allUsed());
}

TEST_F(PrintQslTest, EmptyFileGivesMessage112AndAJobWithoutPages)
{
    addList(QStringLiteral("00001"), {"Typ=BOARD", "Be=Board"});
    // The list's file is emptied after addList; its path from QslPfad is written with forward
    // slashes.
    testutil::writeFile(QString(QslPfad("A", "00001")).replace(u'\\', u'/'), QByteArray());
    program.ui().expect(QuestionKind::Message, QStringLiteral("112"), Answer::button(Mb::OK));
    PrintQSL(QStringLiteral("Ln=00001"), false);
    EXPECT_TRUE(program.ui().allUsed()) << "no preview for a job without pages";
}

TEST_F(PrintQslTest, DirectPrintGoesToThePrinter)
{
    addList(QStringLiteral("00001"), {"Typ=BOARD", "Be=Board"});
    // true sends the printout straight to the printer, which begins and ends exactly one job.
    PrintQSL(QStringLiteral("Ln=00001"), true);
    EXPECT_EQ(printer->begun, 1);
    EXPECT_EQ(printer->ended, 1);
}

} // namespace
