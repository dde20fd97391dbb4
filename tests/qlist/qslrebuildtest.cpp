/*
 * Tests for creating a Q-list database by letter with NeuQslDb and for rebuilding a database's
 * index from its Q-list files with NeuDbInh. NewQslDatabase scripts the answers on the letter page
 * and the confirming message, then checks the database file, the number folders and the Qz work
 * slot. RebuildQslDatabase lays out files and stale rows through its fixture, runs the rebuild,
 * then reads rows back with rowOf and checks the two report files and the info box texts. Tests
 * that end with ui.allUsed also require every scripted question to have been asked.
 */
#include "qldbtest.h"
#include "frame/workslots.h"
#include "frame/restext.h"
#include "qlist/qslcommands.h"


namespace {

const QString LetterPage = QStringLiteral("qsl\\isam#neuqz");

// Wraps typed text as the single value of a screen answer, the way the letter page returns an
// entry.
Answer letter(const QString& text)
{
    Answer a;
    a.values = {text};
    return a;
}

// New databases below a temporary Q-list root, asked on the installed letter page.
class NewQslDatabase : public QlRootFixture {
protected:
    // The message and report texts compared in these tests are the language-2 texts.
    NewQslDatabase()
    {
        prog().LangNr = 2;
        prog().LangDir = QStringLiteral("dd\\");
        QDir::setCurrent(testutil::distDir());
    }
    // Only the qldb.sqlite file counts as an existing database. A bare dbase_ folder does not, as
    // FolderLeftWithoutDatabaseGetsOne relies on.
    bool dbExists(const QString& l) const { return QFileInfo::exists(root.filePath(QStringLiteral("dbase_%1/qldb.sqlite").arg(l))); }
    ScriptedInteraction& ui = program.ui();
};

TEST_F(NewQslDatabase, LowerCaseLetterCreatesFolderDatabaseAndNumberFolders)
{
    ui.expect(QuestionKind::Screen, LetterPage, letter(QStringLiteral("b")));
    bool existedAtMessage = true;
    // The callback runs while message 3 is shown, so it records whether the database file existed
    // at that moment. The test requires that it did not.
    ui.expect(Msg, QStringLiteral("3"), [&](const Question& q) {
        existedAtMessage = dbExists(QStringLiteral("B"));
        EXPECT_EQ(q.text, QStringLiteral("Q-list database  B  created"));
        return Answer::button(Mb::OK);
    });
    QString param;
    NeuQslDb(param);
    // The parameter comes back as "1" on success, and the lower-case b is stored upper-case in Qz.
    EXPECT_EQ(param, QStringLiteral("1"));
    EXPECT_FALSE(existedAtMessage);
    EXPECT_EQ(prog().WorkStr[Slot::Qz], QStringLiteral("B"));
    EXPECT_TRUE(QFileInfo(root.filePath(QStringLiteral("B0/00"))).isDir());
    long count = -1;
    // Opening the new database must give a valid slot and a row count of 0.
    const int slot = Open_Db(folder(QStringLiteral("B")), count, 1);
    EXPECT_GT(slot, 0);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(ui.allUsed());
}

// Neither an empty answer nor a digit is accepted as a letter. Each one only brings the page back,
// and no message is shown until c is accepted.
TEST_F(NewQslDatabase, EmptyAnswerOrDigitAsksAgainWithoutMessage)
{
    ui.expect(QuestionKind::Screen, LetterPage, letter(QString()));
    ui.expect(QuestionKind::Screen, LetterPage, letter(QStringLiteral("7")));
    ui.expect(QuestionKind::Screen, LetterPage, letter(QStringLiteral("c")));
    ui.expect(Msg, QStringLiteral("3"), Answer::button(Mb::OK));
    QString param;
    NeuQslDb(param);
    EXPECT_TRUE(dbExists(QStringLiteral("C")));
    EXPECT_TRUE(ui.allUsed());
}

// Answering a brings message 2 and the page again, so a database A must already be there. After
// the cancel, the parameter is "ABBRUCH" and Qz holds A, not the Z it started with.
TEST_F(NewQslDatabase, ExistingDatabaseAsksAgainAndCancelKeepsItsLetter)
{
    prog().WorkStr[Slot::Qz] = QStringLiteral("Z");
    ui.expect(QuestionKind::Screen, LetterPage, letter(QStringLiteral("a")));
    ui.expect(Msg, QStringLiteral("2"), Answer::button(Mb::OK));
    ui.expect(QuestionKind::Screen, LetterPage, Answer::cancel());
    QString param;
    NeuQslDb(param);
    EXPECT_EQ(param, QStringLiteral("ABBRUCH"));
    EXPECT_EQ(prog().WorkStr[Slot::Qz], QStringLiteral("A"));
    EXPECT_TRUE(ui.allUsed());
}

TEST_F(NewQslDatabase, FolderLeftWithoutDatabaseGetsOne)
{
    // Only the folder exists, so the letter is accepted and the database file and the D0/00 folder
    // are created inside it.
    QDir(root.path()).mkpath(QStringLiteral("dbase_D"));
    ui.expect(QuestionKind::Screen, LetterPage, letter(QStringLiteral("D")));
    ui.expect(Msg, QStringLiteral("3"), Answer::button(Mb::OK));
    QString param;
    NeuQslDb(param);
    EXPECT_TRUE(dbExists(QStringLiteral("D")));
    EXPECT_TRUE(QFileInfo(root.filePath(QStringLiteral("D0/00"))).isDir());
}

// ---- rebuild

class RebuildQslDatabase : public QlListsFixture {
protected:
    RebuildQslDatabase()
    {
        prog().LangNr = 2;
        // The report files are read through root.filePath, and root is made the current folder
        // here.
        QDir::setCurrent(root.path());
    }
    // Returns typ|an|deleted with each value trimmed and NULL shown as "~", for example
    // "ABC|U1|0". It returns "none" when no row has that number.
    QString rowOf(const QString& ln)
    {
        Snapshot s = direct()->snapshot(QStringLiteral("select typ, an, deleted from qldb where ln=?"), {ln});
        if (s.eof())
            return QStringLiteral("none");
        QStringList parts;
        for (int i = 0; i < 3; ++i)
            parts << (s.value(i).isNull() ? QStringLiteral("~") : s.text(i).trimmed());
        return parts.join(u'|');
    }
    long rows() { return long(direct()->snapshot(QStringLiteral("select count(*) from qldb")).value(0).toLongLong()); }
    // The reports use CRLF line ends, so splitting on "\r\n" yields their lines.
    QStringList reportLines(const char* name) const
    {
        return QString::fromLatin1(testutil::readFile(root.filePath(QString::fromLatin1(name)))).split(QStringLiteral("\r\n"));
    }
    ScriptedInteraction& ui = program.ui();
    HeadlessInfoBox& box = ui.headlessBox();
};

// 00005 is missing, so the rebuild stops there and 00006 gets no row, which gives 5 rows. 00001
// repeats Typ ABC, so it is stored without type or An and is listed as a duplicate. FREI and the
// empty 00003 are marked deleted. The 21-character type is cut to 20 and reported as an error.
TEST_F(RebuildQslDatabase, IndexesFilesUpToFirstGapWithReports)
{
    addFile(QStringLiteral("00000"), {QStringLiteral("Typ=ABC,An=U1"), QStringLiteral("Be=first")});
    addFile(QStringLiteral("00001"), {QStringLiteral("Typ=ABC,Yk=A12345-B1234-C123-A1"), QStringLiteral("Be=twin")});
    addFile(QStringLiteral("00002"), {QStringLiteral("Typ=FREI")});
    addFile(QStringLiteral("00003"), {});
    // Overwrites the file with zero bytes, so it exists but has no header at all.
    testutil::writeFile(root.filePath(QStringLiteral("A0/00/03")), QByteArray());
    addFile(QStringLiteral("00004"), {QStringLiteral("Typ=") + QString(21, u'X'), QStringLiteral("Be=")});
    addFile(QStringLiteral("00006"), {QStringLiteral("Typ=BEHIND"), QStringLiteral("Be=")});
    // A stale index: its rows must not survive the rebuild.
    addRow(QStringLiteral("00000"), QStringLiteral("STALE"));

    NeuDbInh();

    EXPECT_EQ(rows(), 5);
    EXPECT_EQ(rowOf(QStringLiteral("00000")), QStringLiteral("ABC|U1|0"));
    EXPECT_EQ(rowOf(QStringLiteral("00001")), QStringLiteral("~|~|0")); // stored without its identity
    EXPECT_EQ(rowOf(QStringLiteral("00002")), QStringLiteral("~|~|1"));
    EXPECT_EQ(rowOf(QStringLiteral("00003")), QStringLiteral("~|~|1"));
    EXPECT_EQ(rowOf(QStringLiteral("00004")), QStringLiteral("XXXXXXXXXXXXXXXXXXXX|~|0"));
    EXPECT_EQ(rowOf(QStringLiteral("00006")), QStringLiteral("none"));

    const QStringList dup = reportLines(QslRebuildDuplicateLog);
    ASSERT_GE(dup.size(), 10);
    EXPECT_EQ(dup[0], QString());
    EXPECT_EQ(dup[1], QString());
    EXPECT_EQ(dup[2], ResText(QStringLiteral("477"), 2, true));
    EXPECT_EQ(dup[5], ResText(QStringLiteral("480"), 2, true));
    // Typ from column 1, An from column 45, Yk from column 73, as the writer padded them.
    const QString expected = (QStringLiteral("Qsl-Nr=00001   Typ=ABC") + QString(17, u' ')).leftJustified(44, u' ') +
                             QStringLiteral("An=") + QString(25, u' ') + QStringLiteral("Yk=A12345-B1234-C123-A1");
    // "Qsl-Nr=00001   Typ=ABC" is 22 characters. Adding 17 spaces gives 39, and padding to 44 puts
    // An= at index 44. "An=" plus 25 spaces is 28 characters, so Yk= starts at 72. Comparing as
    // std::string prints readable text on failure.
    EXPECT_EQ(dup[8].toStdString(), expected.toStdString());

    const QStringList err = reportLines(QslRebuildErrorLog);
    ASSERT_GE(err.size(), 9);
    EXPECT_EQ(err[2], ResText(QStringLiteral("548"), 2, true));
    EXPECT_TRUE(err[8].endsWith(QStringLiteral("  in Qsl-Nr.: 00004"))) << err[8].toStdString();

    // Three texts are waited on: the summary with the last number read, the error-report notice
    // and the duplicate-report notice. Afterwards the box is hidden and table slot 1 is no longer
    // in use.
    ASSERT_EQ(box.waited.size(), 3);
    EXPECT_EQ(box.waited[0], QStringLiteral("Q-list database    A    recreated.      Last Q-list:    00004"));
    EXPECT_EQ(box.waited[1], ResText(QStringLiteral("552"), 2, true, {QStringLiteral("NeuInhQsl.err")}));
    EXPECT_EQ(box.waited[2], ResText(QStringLiteral("161"), 2, true, {QStringLiteral("NeuInhDoppelQsl.err")}));
    EXPECT_EQ(box.title, QStringLiteral("Recreation of Q-List Database A"));
    EXPECT_FALSE(box.visible);
    EXPECT_EQ(qlDbState().DbTab[1].inUse, 0);
}

// Without 00000 nothing is read and the stale row is gone. Text 169 replaces the report notices,
// the old error report stays as written and no duplicate report appears.
TEST_F(RebuildQslDatabase, MissingFirstFileGivesEmptyIndexAndKeepsOldReports)
{
    testutil::writeFile(root.filePath(QStringLiteral("NeuInhQsl.err")), "older");
    addRow(QStringLiteral("00000"), QStringLiteral("STALE"));
    NeuDbInh();
    EXPECT_EQ(rows(), 0);
    ASSERT_EQ(box.waited.size(), 3);
    EXPECT_EQ(box.waited[0], QStringLiteral("Q-list database    A    recreated.      Last Q-list:    "));
    EXPECT_EQ(box.waited[1], ResText(QStringLiteral("169"), 2, true));
    EXPECT_EQ(box.waited[2], QString());
    EXPECT_EQ(testutil::readFile(root.filePath(QStringLiteral("NeuInhQsl.err"))), QByteArray("older"));
    EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("NeuInhDoppelQsl.err"))));
}

// Only a database held by another program is "in use". A damaged one is held
// by nobody: the rebuild replaces it, which is what mends it.
TEST_F(RebuildQslDatabase, DamagedDatabaseIsReplacedByTheRebuild)
{
    addFile(QStringLiteral("00000"), {QStringLiteral("Typ=ABC,An=U1"), QStringLiteral("Be=")});
    // 4096 bytes of 'x' cannot be read as an SQLite file. No question is scripted, so the rebuild
    // must replace the file silently.
    testutil::writeFile(root.filePath(QStringLiteral("dbase_A/qldb.sqlite")), QByteArray(4096, 'x'));
    NeuDbInh();
    EXPECT_EQ(rowOf(QStringLiteral("00000")), QStringLiteral("ABC|U1|0"));
    EXPECT_TRUE(ui.allUsed());
}

// A check that fails for another reason is told as it is, not as "in use",
// and leaves what stands there.
TEST_F(RebuildQslDatabase, ACheckThatFailsOtherwiseSaysWhy)
{
    const QString dbFile = root.filePath(QStringLiteral("dbase_A/qldb.sqlite"));
    ASSERT_TRUE(QFile::remove(dbFile));
    // A folder now stands where the database file was, so the check fails for a reason other than
    // a lock.
    ASSERT_TRUE(QDir().mkpath(dbFile));
    QString shown;
    // The error names the file, is answered with button 2, and the folder must still stand
    // afterwards.
    ui.expect(QuestionKind::Error, QStringLiteral("EQSL.NeuDbInh"), [&](const Question& q) {
        shown = q.text;
        return Answer::button(2);
    });
    NeuDbInh();
    EXPECT_TRUE(shown.contains(QStringLiteral("qldb.sqlite"))) << shown.toStdString();
    EXPECT_TRUE(QFileInfo(dbFile).isDir());
    EXPECT_TRUE(ui.allUsed());
}

TEST_F(RebuildQslDatabase, DuplicateLineOfTypeWithoutItemNumberEndsWithYk)
{
    addFile(QStringLiteral("00000"), {QStringLiteral("Typ=SAME"), QStringLiteral("Be=")});
    addFile(QStringLiteral("00001"), {QStringLiteral("Typ=SAME,An=OWN"), QStringLiteral("Be=")});
    NeuDbInh();
    const QStringList dup = reportLines(QslRebuildDuplicateLog);
    ASSERT_GE(dup.size(), 9);
    EXPECT_TRUE(dup[8].endsWith(QStringLiteral("Yk="))) << dup[8].toStdString();
    // The duplicate 00001 keeps its own An=OWN at index 44, and its line ends with an empty Yk=.
    EXPECT_EQ(dup[8].indexOf(QStringLiteral("An=OWN")), 44);
}

} // namespace

namespace {

TEST_F(RebuildQslDatabase, CancelLeavesIndexOfNumbersBeforeAndShowsOutcomeAtOnce)
{
    addFile(QStringLiteral("00000"), {QStringLiteral("Typ=ONE"), QStringLiteral("Be=")});
    addFile(QStringLiteral("00001"), {QStringLiteral("Typ=TWO"), QStringLiteral("Be=")});
    // The cancel button is pressed before the first number is read.
    box.onYield = [this] { box.setBreak(true); };
    NeuDbInh();
    EXPECT_EQ(rows(), 0);
    ASSERT_EQ(box.waited.size(), 3);
    EXPECT_EQ(box.waited[0], QStringLiteral("Q-list database    A    recreated.      Last Q-list:    "));
    EXPECT_FALSE(box.visible);
}

TEST_F(RebuildQslDatabase, DatabaseInUseIsLeftUntouched)
{
    addRow(QStringLiteral("00000"), QStringLiteral("KEPT"));
    addFile(QStringLiteral("00000"), {QStringLiteral("Typ=OTHER"), QStringLiteral("Be=")});
    std::unique_ptr<Database> other = direct();
    // Another connection's exclusive transaction holds the database for the whole rebuild. Message
    // 284 is expected, and the KEPT row must survive.
    other->execute(QStringLiteral("BEGIN EXCLUSIVE"));
    program.ui().expect(QuestionKind::Message, QStringLiteral("284"), Answer::button(Mb::OK));
    NeuDbInh();
    other->execute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(rowOf(QStringLiteral("00000")), QStringLiteral("KEPT|~|0"));
    EXPECT_TRUE(program.ui().allUsed());
}

} // namespace
