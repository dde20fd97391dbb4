/*
 * Tests the Q-list database layer. Open_Db opens a database into one of 30 slots, which Close_Db
 * or the OpenQlDb guard frees again. NewRec_Db writes rows from prog().QslRec, ReadRec_Db reads
 * them back, and allocateQslNumber gives out list numbers. Rows are found by SuchLn_Db or by a
 * QlDbIndex read once, whose answers must match the database's. QlRootFixture provides the folder,
 * direct connections and addRow for seeding rows, and the scripted ui expects each message the
 * code raises. standRank and StandMax pick the row a look-up chooses among several stands of one
 * item number.
 */
#include "qldbtest.h"
#include "frame/errors.h"
#include "frame/itemnumber.h"
#include "frame/paths.h"

#include <QCoreApplication>
#include <QProcess>
#include <csignal>

namespace {

class QlDb : public QlRootFixture {
protected:
    // Zero is what Open_Db returns when it refuses, as the tests below show, so a slot above zero
    // means it opened.
    int open()
    {
        const int slot = Open_Db(folder(), 0);
        EXPECT_GT(slot, 0);
        return slot;
    }
    // Fields go to QslRec[1..9] in the order number, type, item number, stand, user number, tec,
    // code, anl, description (as the tests below read them back). Fields not given become null
    // strings, and index 0 is never touched.
    void setRec(const QStringList& fields)
    {
        for (int i = 1; i <= 9; ++i)
            prog().QslRec[i] = i - 1 < fields.size() ? fields[i - 1] : QString();
    }
    // Reads through a direct connection of the fixture, with the number bound as a parameter.
    Snapshot row(const QString& ln)
    {
        Snapshot s = direct()->snapshot(QStringLiteral("select * from qldb where ln=?"), {ln});
        return s;
    }
    ScriptedInteraction& ui = program.ui();
};

TEST_F(QlDb, NewDatabaseOpensEmptyWithoutDensityWarning)
{
    long count = -1;
    // The count comes back through the reference argument: the number of rows found while opening.
    const int slot = Open_Db(folder(), count, 1);
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(ui.asked.isEmpty());
}

TEST_F(QlDb, GapInNumbersWarnsButStaysOpen)
{
    // Rows 00000 to 00009 with 00004 left out: 9 rows with a gap.
    for (int i = 0; i <= 9; ++i)
        if (i != 4)
            addRow(LnFormat(i));
    // The gap gives warning 139, but the database is still opened.
    ui.expect(QuestionKind::Message, QStringLiteral("139"), Answer::button(Mb::OK));
    long count = 0;
    const int slot = Open_Db(folder(), count, 1);
    EXPECT_GT(slot, 0);
    EXPECT_EQ(count, 9);
    EXPECT_TRUE(ui.allUsed());
}

TEST_F(QlDb, ThirtyFirstOpenRefusedAndFreedSlotReused)
{
    // Slots are numbered from 1; the 30th open fills the table.
    for (int i = 1; i <= 30; ++i)
        ASSERT_EQ(Open_Db(folder(), 0), i);
    ui.expect(QuestionKind::Message, QStringLiteral("150"), Answer::button(Mb::OK));
    EXPECT_EQ(Open_Db(folder(), 0), 0);
    Close_Db(7);
    Close_Db(12);
    // After 7 and 12 are freed, the lowest free slot, 7, is handed out.
    EXPECT_EQ(Open_Db(folder(), 0), 7);
    EXPECT_TRUE(ui.allUsed());
}

TEST_F(QlDb, OpenedDatabaseIsClosedHoweverItsScopeIsLeft)
{
    // Counts the slots in use across the whole table, so a slot left open by any path shows up
    // here.
    auto inUse = [] {
        int n = 0;
        for (const QlDbSlot& s : qlDbState().DbTab)
            n += s.inUse;
        return n;
    };
    EXPECT_THROW(
        {
            const OpenQlDb db(folder(), 0);
            QString status;
            ReadRec_Db(db.slot(), 1, prog().QslRec, status); // no row 00000: throws
        },
        DbError);
    EXPECT_EQ(inUse(), 0);

    // A guard handed on closes once, from where it ends up; one that could not
    // open leaves the slots of others alone.
    const int other = open();
    {
        OpenQlDb first(folder(), 0);
        const int slot = first.slot();
        // Moving hands over the slot, so only the moved guard closes it and the moved-from guard
        // tests false.
        OpenQlDb moved(std::move(first));
        EXPECT_EQ(moved.slot(), slot);
        EXPECT_FALSE(first);
        ui.expect(QuestionKind::Message, QStringLiteral("48"), Answer::button(Mb::OK));
        // A folder without a database gives message 48 and an empty guard, whose end must not
        // close someone else's slot.
        const OpenQlDb missing(folder(QStringLiteral("Z")), 0);
        EXPECT_FALSE(missing);
    }
    // Only `other` is still open once both guards have ended.
    EXPECT_EQ(inUse(), 1);
    EXPECT_EQ(qlDbState().DbTab[other].inUse, 1);
    EXPECT_TRUE(ui.allUsed());
}

TEST_F(QlDb, MissingFolderGivesMessageAndFreesSlot)
{
    ui.expect(QuestionKind::Message, QStringLiteral("48"), Answer::button(Mb::OK));
    EXPECT_EQ(Open_Db(folder(QStringLiteral("Q")), 0), 0);
    // Slot 1 would have been the one taken; it is freed again after the refusal.
    EXPECT_EQ(qlDbState().DbTab[1].inUse, 0);
    EXPECT_TRUE(ui.allUsed());
}

// A writer of a Q-list database killed inside its transaction (run by the test
// below in a process of its own): with a cache of one page, the rows it adds
// reach the file before the end of the transaction, which never comes.
TEST(QlDbWriterChild, DISABLED_KilledInsideATransaction)
{
    // Runs only when started by the test below, which passes the database path in TARN_QLDB; being
    // disabled, it stays out of ordinary runs.
    const auto db = Database::open(qEnvironmentVariable("TARN_QLDB"), false);
    // With a cache of one page, changed pages are written to the file during the transaction, so a
    // journal is needed to undo them.
    db->execute(QStringLiteral("PRAGMA cache_size = 1"));
    db->beginTransaction();
    // Each insert of 500 rows carries a 140-character description, enough to spill many pages
    // beyond the cache.
    for (int i = 0; i < 500; ++i)
        db->execute(QStringLiteral("insert into qldb (ln,typ,be,deleted) values (?,?,?,'0')"),
                    {QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')), QStringLiteral("T%1").arg(i),
                     QString(140, u'x')});
    ::raise(SIGKILL);
}

// The change of a writer that was killed, left in a folder where its journal
// cannot be removed (marked unchangeable): the database is not opened, and
// the message names the journal and what to do, not only "read-only".
TEST_F(QlDb, AnUnfinishedChangeThatCannotBeUndoneNamesItsJournal)
{
    // Absolute path of the same database file the child process will write.
    const QString file = QFileInfo(nativePath(folder() + QStringLiteral("\\qldb.sqlite"))).absoluteFilePath();
    QProcess writer;
    QProcessEnvironment env = testutil::childTestEnvironment();
    env.insert(QStringLiteral("TARN_QLDB"), file);
    writer.setProcessEnvironment(env);
    // Starts this test program again with only the disabled child test selected.
    writer.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_also_run_disabled_tests"),
                  QStringLiteral("--gtest_filter=QlDbWriterChild.DISABLED_KilledInsideATransaction")});
    ASSERT_TRUE(writer.waitForFinished(60000));
    // Killed by SIGKILL, the child ends in a crash with its transaction never committed or rolled
    // back.
    ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << writer.readAll().toStdString();
    // A non-empty journal left beside the file is the unfinished change.
    ASSERT_GT(QFileInfo(file + QStringLiteral("-journal")).size(), 0) << "no journal left";
    const QString dir = QFileInfo(file).absolutePath();
    // A folder that cannot be changed keeps the journal from being removed; where marking is not
    // possible, the test is skipped.
    if (!testutil::markUnchangeable(dir, true))
        GTEST_SKIP() << "folders cannot be marked unchangeable here";
    ui.expect(QuestionKind::Message, QStringLiteral("473"), Answer::button(Mb::OK));
    const int slot = Open_Db(folder(), 0);
    // The mark is lifted before any ASSERT, because an ASSERT returning early would leave the
    // folder unchangeable.
    testutil::markUnchangeable(dir, false);
    EXPECT_EQ(slot, 0);
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_TRUE(ui.asked.front().text.contains(QDir::toNativeSeparators(file) + QStringLiteral("-journal")))
        << ui.asked.front().text.toStdString();
    // Once the folder takes the change again, the next opener undoes it.
    long count = -1;
    // With the folder writable again, the open undoes the 500 inserts, so no row is counted.
    EXPECT_GT(Open_Db(folder(), count, 0), 0);
    EXPECT_EQ(count, 0);
}

TEST_F(QlDb, FolderWithoutDatabaseIsNotCreatedByOpen)
{
    // The folder exists but holds no qldb.sqlite file.
    QDir(root.path()).mkpath(QStringLiteral("dbase_B"));
    ui.expect(QuestionKind::Message, QStringLiteral("48"), Answer::button(Mb::OK));
    EXPECT_EQ(Open_Db(folder(QStringLiteral("B")), 0), 0);
    EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("dbase_B/qldb.sqlite"))));
}

TEST_F(QlDb, ExclusiveOpenKeepsOthersOutUntilClosed)
{
    addRow(QStringLiteral("00000"));
    auto other = direct();
    // A short busy timeout makes the blocked read fail within 50 ms with DbError instead of
    // waiting.
    other->execute(QStringLiteral("PRAGMA busy_timeout=50"));
    long count = 0;
    // The fourth argument true opens exclusively, keeping the other connection from even reading.
    const int slot = Open_Db(folder(), count, 1, true);
    ASSERT_GT(slot, 0);
    EXPECT_EQ(count, 1);
    EXPECT_THROW(other->snapshot(QStringLiteral("select count(*) from qldb")), DbError);
    Close_Db(slot);
    EXPECT_EQ(other->snapshot(QStringLiteral("select count(*) from qldb")).value(0).toInt(), 1);
}

TEST_F(QlDb, ManyQListsWithoutIdentityStoreSideBySide)
{
    const int slot = open();
    for (int i = 0; i < 5; ++i) {
        // Empty type, item number and user number are stored as null, so several rows without any
        // identity do not collide.
        setRec({LnFormat(i), "", "", "", "", "SMD", "", "", "no identity"});
        EXPECT_EQ(NewRec_Db(slot), 1);
    }
    EXPECT_EQ(direct()->snapshot(QStringLiteral("select count(*) from qldb where typ is null and an is null and yk is null"))
                  .value(0).toInt(), 5);
    // Writing a row sets the change flag DbAenderung.
    EXPECT_TRUE(qlDbState().DbAenderung);
}

TEST_F(QlDb, RecordIsPaddedAndStandNormalised)
{
    const int slot = open();
    // Worked example: the type "abc" is padded to 20, the stand "0" becomes two blanks, the
    // description is padded to 148, and the empty user number becomes null.
    setRec({"00003", "abc", "A12345-B1234-C123", "0", "", "SMD", "17", "K5", "Supply"});
    EXPECT_EQ(NewRec_Db(slot), 1);
    Snapshot s = row(QStringLiteral("00003"));
    EXPECT_EQ(s.text(QStringLiteral("TYP")), QStringLiteral("abc").leftJustified(20));
    EXPECT_EQ(s.text(QStringLiteral("STAND")), QStringLiteral("  "));
    EXPECT_EQ(s.text(QStringLiteral("BE")).size(), 148);
    EXPECT_TRUE(s.value(QStringLiteral("AN")).isNull());
    EXPECT_EQ(s.text(QStringLiteral("DELETED")), QStringLiteral("0"));
    // The normalised values are written back into QslRec too, as stand [4] shows.
    EXPECT_EQ(prog().QslRec[6], QStringLiteral("SMD"));
    EXPECT_EQ(prog().QslRec[4], QStringLiteral("  "));

    // With no item number, the stand "0" is stored as null, not as blanks.
    setRec({"00004", "X", "", "0"});
    EXPECT_EQ(NewRec_Db(slot), 1);
    EXPECT_TRUE(row(QStringLiteral("00004")).value(QStringLiteral("STAND")).isNull());
}

TEST_F(QlDb, QuoteInValueIsStored)
{
    const int slot = open();
    // Quotes in values are stored as they are.
    setRec({"00000", "O'Neil", "", "", "", "", "", "", "it's"});
    EXPECT_EQ(NewRec_Db(slot), 1);
    EXPECT_EQ(row(QStringLiteral("00000")).text(QStringLiteral("BE")).trimmed(), QStringLiteral("it's"));
}

TEST_F(QlDb, DuplicateTypeStoresRowWithoutIdentity)
{
    const int slot = open();
    setRec({"00000", "BOARD"});
    ASSERT_EQ(NewRec_Db(slot), 1);
    // "board" matches the stored BOARD regardless of case; NewRec_Db returns -1 and writes the row
    // without its identity columns.
    setRec({"00001", "board", "A1-B1-C1", "A1", "U1", "SMD", "17", "K5", "Second"});
    EXPECT_EQ(NewRec_Db(slot), -1);
    Snapshot s = row(QStringLiteral("00001"));
    for (const char* c : {"TYP", "YK", "STAND", "AN"})
        EXPECT_TRUE(s.value(QString::fromLatin1(c)).isNull()) << c;
    // The columns outside the identity (TEC, CODE, ANL, BE) are still stored.
    EXPECT_EQ(s.text(QStringLiteral("TEC")), QStringLiteral("SMD"));
    EXPECT_EQ(s.text(QStringLiteral("CODE")).trimmed(), QStringLiteral("17"));
    EXPECT_EQ(s.text(QStringLiteral("ANL")).trimmed(), QStringLiteral("K5"));
    EXPECT_EQ(s.text(QStringLiteral("BE")).trimmed(), QStringLiteral("Second"));
}

TEST_F(QlDb, DeleteKeepsRowMarkedDeleted)
{
    const int slot = open();
    setRec({"00012", "X", "A1-B1-C1", "A1", "U", "SMD", "1", "2", "d"});
    ASSERT_EQ(NewRec_Db(slot), 1);
    // A type of "*" deletes the list: the row stays, marked DELETED "1", with every data column
    // null.
    setRec({"00012", "*"});
    EXPECT_EQ(NewRec_Db(slot), 1);
    Snapshot s = row(QStringLiteral("00012"));
    ASSERT_FALSE(s.eof());
    EXPECT_EQ(s.text(QStringLiteral("DELETED")), QStringLiteral("1"));
    for (const char* c : {"TYP", "YK", "STAND", "AN", "TEC", "CODE", "ANL", "BE"})
        EXPECT_TRUE(s.value(QString::fromLatin1(c)).isNull()) << c;

    std::array<QString, 10> rec;
    rec[5] = QStringLiteral("kept");
    QString status;
    // Record 13 reads row 00012. A deleted row sets only the number and "*"; field 5 keeps its old
    // value, and status "T" is returned.
    ReadRec_Db(slot, 13, rec, status);
    EXPECT_EQ(rec[1], QStringLiteral("00012"));
    EXPECT_EQ(rec[2], QStringLiteral("*"));
    EXPECT_EQ(rec[5], QStringLiteral("kept"));
    EXPECT_EQ(status, QStringLiteral("T"));
}

TEST_F(QlDb, ReadRecordGivesFieldsNullsEmpty)
{
    const int slot = open();
    setRec({"00000", "T1", "", "", "", "SMD", "", "", "Be"});
    ASSERT_EQ(NewRec_Db(slot), 1);
    std::array<QString, 10> rec;
    rec.fill(QStringLiteral("x"));
    QString status;
    // The last two arguments limit the read to fields 2 through 6; fields 1 and 7 keep their "x".
    ReadRec_Db(slot, 1, rec, status, 2, 6);
    EXPECT_EQ(rec[1], QStringLiteral("x"));
    EXPECT_EQ(rec[2].trimmed(), QStringLiteral("T1"));
    // A null column is read as an empty string.
    EXPECT_EQ(rec[3], QString());
    EXPECT_EQ(rec[6], QStringLiteral("SMD"));
    EXPECT_EQ(rec[7], QStringLiteral("x"));
    // Record 99 asks for row 00098, which does not exist, and the read throws instead of reporting
    // through status.
    EXPECT_THROW(ReadRec_Db(slot, 99, rec, status), DbError);
}

TEST_F(QlDb, FailedInsertKeepsOldRow)
{
    const int slot = open();
    setRec({"00000", "OLD", "", "", "", "", "", "", "old"});
    ASSERT_EQ(NewRec_Db(slot), 1);
    // A trigger makes every insert of this description fail after the delete ran.
    direct()->execute(QStringLiteral("create trigger refuse before insert on qldb when new.be like 'boom%' "
                                     "begin select raise(abort, 'refused'); end"));
    // The slot is closed and opened again after the trigger is created through the other
    // connection.
    Close_Db(slot);
    const int again = open();
    setRec({"00000", "NEW", "", "", "", "", "", "", "boom"});
    ui.expect(QuestionKind::Message, QStringLiteral("473"), Answer::button(Mb::OK));
    // The failing insert gives message 473 and ends the program, and the delete run before it is
    // undone, so the old row remains.
    EXPECT_THROW(NewRec_Db(again), ProgramEndRequested);
    EXPECT_EQ(row(QStringLiteral("00000")).text(QStringLiteral("TYP")).trimmed(), QStringLiteral("OLD"));
}

TEST_F(QlDb, LockedDatabaseRefusesWriteAndKeepsRow)
{
    const int slot = open();
    setRec({"00000", "OLD"});
    ASSERT_EQ(NewRec_Db(slot), 1);
    // A short busy timeout on the slot's own connection makes the locked write fail quickly.
    dbOfSlot(slot).execute(QStringLiteral("PRAGMA busy_timeout=50"));
    auto other = direct();
    // BEGIN IMMEDIATE holds the write lock until the ROLLBACK below.
    other->execute(QStringLiteral("BEGIN IMMEDIATE"));
    setRec({"00000", "NEW"});
    ui.expect(QuestionKind::Message, QStringLiteral("429"), Answer::button(Mb::OK));
    // Blocked by the lock, the write gives message 429 and returns -1 without ending the program.
    EXPECT_EQ(NewRec_Db(slot), -1);
    ui.expect(QuestionKind::Message, QStringLiteral("429"), Answer::button(Mb::OK));
    // Allocating a number takes the same lock: message 429 and an empty number.
    EXPECT_EQ(allocateQslNumber(QStringLiteral("A"), slot), QString());
    other->execute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(row(QStringLiteral("00000")).text(QStringLiteral("TYP")).trimmed(), QStringLiteral("OLD"));
    EXPECT_TRUE(ui.allUsed());
}

// ---- numbers

TEST_F(QlDb, FirstNumberCreatesFolders)
{
    const int slot = open();
    // Worked example of the folder scheme: number 00000 lives in A0/00 (the letter with the first
    // digit, then the next two digits), and 00100 lives in A0/01.
    EXPECT_EQ(allocateQslNumber(QStringLiteral("A"), slot), QStringLiteral("00000"));
    EXPECT_TRUE(QFileInfo(root.filePath(QStringLiteral("A0/00"))).isDir());
    // The allocated number is at once reserved as a row that is not deleted.
    EXPECT_EQ(row(QStringLiteral("00000")).text(QStringLiteral("DELETED")), QStringLiteral("0"));
}

TEST_F(QlDb, LowestDeletedNumberIsReusedWithoutFolders)
{
    for (int i = 0; i <= 41; ++i)
        addRow(LnFormat(i), {}, {}, {}, {}, (i == 7 || i == 30) ? QStringLiteral("1") : QStringLiteral("0"));
    const int slot = open();
    // The lowest deleted number is reused first, and reusing one creates no folder.
    EXPECT_EQ(allocateQslNumber(QStringLiteral("A"), slot), QStringLiteral("00007"));
    EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("A0"))));
    EXPECT_EQ(allocateQslNumber(QStringLiteral("A"), slot), QStringLiteral("00030"));
    // Once no deleted number is left, the next one is one above the highest, 41.
    EXPECT_EQ(allocateQslNumber(QStringLiteral("A"), slot), QStringLiteral("00042"));
}

TEST_F(QlDb, HundredOpensNextSubFolder)
{
    for (int i = 0; i <= 99; ++i)
        addRow(LnFormat(i));
    const int slot = open();
    EXPECT_EQ(allocateQslNumber(QStringLiteral("A"), slot), QStringLiteral("00100"));
    EXPECT_TRUE(QFileInfo(root.filePath(QStringLiteral("A0/01"))).isDir());
}

TEST_F(QlDb, TwoUsersNeverGetOneNumber)
{
    addRow(QStringLiteral("00000"));
    const int first = open();
    const int second = open();
    const QString a = allocateQslNumber(QStringLiteral("A"), first);
    // Each allocation writes its row before the next one runs, so a second slot on the same
    // database sees 00001 taken.
    const QString b = allocateQslNumber(QStringLiteral("A"), second);
    EXPECT_EQ(a, QStringLiteral("00001"));
    EXPECT_EQ(b, QStringLiteral("00002"));
}

TEST_F(QlDb, FullDatabaseRefusesNumberWithoutEndingProgram)
{
    addRow(QStringLiteral("99998"));
    const int slot = open();
    // A look-up still works.
    EXPECT_EQ(SuchLn_Db(QStringLiteral("A"), slot, 1, QStringLiteral("99998"), QStringLiteral("2")).found,
              QStringLiteral("99998"));
    ui.expect(QuestionKind::Message, QStringLiteral("141"), Answer::button(Mb::OK));
    // The only number above 99998 would be 99999, which is refused with message 141, returned
    // empty and not written; no end of the program is requested.
    EXPECT_EQ(allocateQslNumber(QStringLiteral("A"), slot), QString());
    EXPECT_TRUE(ui.allUsed());
    EXPECT_TRUE(row(QStringLiteral("99999")).eof());
}

// ---- look-ups

TEST_F(QlDb, LookUpByNumberTypeAndUserNumber)
{
    // Type and user number are stored padded to 20, as the program writes them.
    addRow(QStringLiteral("00000"), QStringLiteral("BOARD").leftJustified(20), {}, {}, QStringLiteral("U-7").leftJustified(20));
    addRow(QStringLiteral("00001"), {}, {}, {}, {}, QStringLiteral("1"));
    const int slot = open();
    const QString A = QStringLiteral("A");
    // Kind 2 looks up the type, ignoring leading blanks and case; position 1 is reported for the
    // first row.
    SuchLnResult r = SuchLn_Db(A, slot, 2, QStringLiteral("  board"), QStringLiteral("0"));
    EXPECT_EQ(r.found, QStringLiteral("00000"));
    EXPECT_EQ(r.position, 1);
    EXPECT_EQ(SuchLn_Db(A, slot, 4, QStringLiteral("U-7"), QStringLiteral("0")).found, QStringLiteral("00000"));
    // Kind 1 looks up the number; in mode "2" it also finds row 00001, which is marked deleted.
    EXPECT_EQ(SuchLn_Db(A, slot, 1, QStringLiteral("00001"), QStringLiteral("2")).found, QStringLiteral("00001"));
    EXPECT_EQ(SuchLn_Db(A, slot, 2, QStringLiteral("NONE"), QStringLiteral("0")).found, QString());
    // Kind 5 does not find the stored type BOARD.
    EXPECT_EQ(SuchLn_Db(A, slot, 5, QStringLiteral("BOARD"), QStringLiteral("0")).found, QString());
    // A designation with a quote is a value like any other.
    EXPECT_EQ(SuchLn_Db(A, slot, 2, QStringLiteral("x' or '1'='1"), QStringLiteral("0")).found, QString());
}

TEST_F(QlDb, MalformedItemNumberGivesError)
{
    const int slot = open();
    ui.expect(QuestionKind::Message, QStringLiteral("140"), Answer::button(Mb::OK));
    // Kind 7 looks up an item number; a malformed one gives message 140 and the text "ERROR" as
    // its result.
    EXPECT_EQ(SuchLn_Db(QStringLiteral("A"), slot, 7, QStringLiteral("A1234567-B1"), QStringLiteral("0")).found,
              QStringLiteral("ERROR"));
    EXPECT_TRUE(ui.allUsed());
}

// The index of a database read once answers every look-up of the expansion as
// the database does: keys in another case, with leading blanks or padded,
// numbers of deleted rows, stands stored in lower case or not at all, ranks
// that tie, unknown keys and kinds.
TEST_F(QlDb, IndexReadOnceAnswersAsTheDatabase)
{
    QString yk, stand;
    // YkNorm splits a number into its normalised item number and its stand; the rows are seeded
    // with the normalised form, as the database stores it.
    YkNorm(QStringLiteral("A12345-B1234-C123"), yk, stand);
    const QString item = yk;
    YkNorm(QStringLiteral("Z9-B9-C9"), yk, stand);
    const QString other = yk;
    addRow(QStringLiteral("00000"), QStringLiteral("Board").leftJustified(20), item, QStringLiteral("a1"),
           QStringLiteral("U-7").leftJustified(20));
    addRow(QStringLiteral("00001"), {}, {}, {}, {}, QStringLiteral("1"));
    // A type with a non-ASCII letter, to check that case is ignored for it in the index as in the
    // database.
    addRow(QStringLiteral("00002"), QStringLiteral("\u00c4RGER").leftJustified(20), item, QStringLiteral("01"));
    addRow(QStringLiteral("00003"), QStringLiteral("CPU").leftJustified(20), item, QStringLiteral("B0"));
    addRow(QStringLiteral("00004"), {}, other, {});
    addRow(QStringLiteral("00005"), {}, other, QStringLiteral("  "));
    addRow(QStringLiteral("00006"), QStringLiteral("cpu2"), other, QStringLiteral("A0"));
    const int slot = open();
    // The index reads every row of the slot once, when it is built.
    const QlDbIndex index(slot);
    const struct {
        int kind;
        const char* key;
        const char* mode;
    } asks[] = {{2, "BOARD", "0"},       {2, "  board", "0"},    {2, "board ", "0"},       {2, "Cpu", "0"},
                {2, "cpu2", "0"},         {2, "\u00e4rger", "0"}, {2, "\u00c4rger", "0"},  {2, "", "0"},
                {4, "u-7", "0"},          {4, "U-8", "0"},        {1, "00001", "2"},         {1, "1", "2"},
                {1, "00007", "0"},        {5, "BOARD", "0"},      {7, "A12345-B1234-C123-A1", "0"},
                {7, "a12345-b1234-c123-A1", "2"},                 {7, "A12345-B1234-C123-B1", "0"},
                {7, "A12345-B1234-C123-B1", "1"},                 {7, "A12345-B1234-C123-B1", "2"},
                {7, "A12345-B1234-C123", "0"},                    {7, "A12345-B1234-C123-*", "1"},
                {7, "Z9-B9-C9", "0"},    {7, "z9-b9-c9-a0", "2"}, {7, "Z9-B9-C9-C5", "0"},  {7, "Y1-B1-C1", "0"}};
    for (const auto& a : asks) {
        SCOPED_TRACE(QStringLiteral("kind %1 key '%2' mode %3").arg(a.kind).arg(QString::fromUtf8(a.key), QString::fromLatin1(a.mode)).toStdString());
        const SuchLnResult db = SuchLn_Db(QStringLiteral("A"), slot, a.kind, QString::fromUtf8(a.key), QString::fromLatin1(a.mode));
        const SuchLnResult mem = index.find(a.kind, QString::fromUtf8(a.key), QString::fromLatin1(a.mode));
        EXPECT_EQ(mem.found, db.found);
        EXPECT_EQ(mem.position, db.position);
        EXPECT_EQ(mem.shown, db.shown);
        EXPECT_EQ(mem.stands, db.stands);
        // Every field of the answer must match, including the shown number, the list of stands and
        // the note.
        EXPECT_EQ(mem.standNote, db.standNote);
    }
    // The answers are those of the rows at the time of reading: a row written
    // afterwards is the database's alone.
    addRow(QStringLiteral("00007"), QStringLiteral("LATE").leftJustified(20));
    EXPECT_EQ(SuchLn_Db(QStringLiteral("A"), slot, 2, QStringLiteral("LATE"), QStringLiteral("0")).found,
              QStringLiteral("00007"));
    // A row written after the index was read is found only by the database.
    EXPECT_EQ(index.find(2, QStringLiteral("LATE"), QStringLiteral("0")).found, QString());
}

// A malformed item number tells the user from the index too.
TEST_F(QlDb, IndexReadOnceNamesMalformedItemNumber)
{
    const int slot = open();
    const QlDbIndex index(slot);
    ui.expect(QuestionKind::Message, QStringLiteral("140"), Answer::button(Mb::OK));
    EXPECT_EQ(index.find(7, QStringLiteral("A1234567-B1"), QStringLiteral("0")).found, QStringLiteral("ERROR"));
    EXPECT_TRUE(ui.allUsed());
}

// key and mode are the look-up's input; found, shown, stands and note are the expected fields of
// the answer.
struct StandRow {
    const char* name;
    QString key, mode;
    QString found, shown, stands, note;
};
void PrintTo(const StandRow& r, std::ostream* os) { *os << r.name; }

// Item number A12345-B1234-C123 stored with the stands blank (00000), A1 (00001)
// and B0 (00002); Z12345-B1-C1 only with A1 (00003) and B1 (00004).
class StandSearch : public QlRootFixture, public ::testing::WithParamInterface<StandRow> {};

TEST_P(StandSearch, FindsByRank)
{
    QString yk, stand;
    const QString A = QStringLiteral("A");
    YkNorm(QStringLiteral("A12345-B1234-C123"), yk, stand);
    addRow(QStringLiteral("00000"), {}, yk, QStringLiteral("  "));
    addRow(QStringLiteral("00001"), {}, yk, QStringLiteral("A1"));
    addRow(QStringLiteral("00002"), {}, yk, QStringLiteral("B0"));
    YkNorm(QStringLiteral("Z12345-B1-C1"), yk, stand);
    addRow(QStringLiteral("00003"), {}, yk, QStringLiteral("A1"));
    addRow(QStringLiteral("00004"), {}, yk, QStringLiteral("B1"));
    const int slot = Open_Db(folder(), 0);
    const StandRow& row = GetParam();
    const SuchLnResult r = SuchLn_Db(A, slot, 7, row.key, row.mode);
    EXPECT_EQ(r.found, row.found);
    EXPECT_EQ(r.shown, row.shown);
    EXPECT_EQ(r.stands, row.stands);
    EXPECT_EQ(r.standNote, row.note);
    // The index read once answers alike.
    const SuchLnResult i = QlDbIndex(slot).find(7, row.key, row.mode);
    EXPECT_EQ(i.found, row.found);
    EXPECT_EQ(i.position, r.position);
    EXPECT_EQ(i.shown, row.shown);
    EXPECT_EQ(i.stands, row.stands);
    EXPECT_EQ(i.standNote, row.note);
}

// Worked example of missingStandModeZeroTakesHighest: A2 is not stored. Mode 0 takes the highest
// stand, B0 (rank 20), over A1 (11) and blank (0), shows the full number, lists the stands with
// blank as "0", and adds the note "Stand". Mode 1 shows the number but finds nothing, and mode 2
// does neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, StandSearch,
    ::testing::Values(
        StandRow{"exactStand", "A12345-B1234-C123-A1", "0", "00001", "", "", ""},
        StandRow{"lowerCaseExact", "a12345-b1234-c123-a1", "2", "00001", "", "", ""},
        StandRow{"missingStandModeZeroTakesHighest", "A12345-B1234-C123-A2", "0", "00002", "A12345-B1234-C123-B0", "0, A1, B0", "Stand"},
        StandRow{"missingStandModeOneFindsNothing", "A12345-B1234-C123-A2", "1", "", "A12345-B1234-C123-B0", "", ""},
        StandRow{"missingStandModeTwoFindsNothing", "A12345-B1234-C123-A2", "2", "", "", "", ""},
        StandRow{"noStandFindsStoredWithout", "A12345-B1234-C123", "1", "00000", "", "", ""},
        StandRow{"noStandExactOnly", "A12345-B1234-C123", "2", "00000", "", "", ""},
        StandRow{"noStandTakesHighest", "Z12345-B1-C1", "0", "00004", "Z12345-B1-C1-B1", "A1, B1", ""},
        StandRow{"starStandCountsAsNone", "Z12345-B1-C1-*", "1", "00004", "Z12345-B1-C1-B1", "A1, B1", ""},
        StandRow{"unknownNumber", "Y1-B1-C1", "0", "", "Y1-B1-C1", "", ""}),
    [](const auto& i) { return std::string(i.param.name); });

struct RankRow {
    const char* name;
    QString stand;
    int rank;
};
void PrintTo(const RankRow& r, std::ostream* os) { *os << r.name; }
class StandRankTable : public ::testing::TestWithParam<RankRow> {};
TEST_P(StandRankTable, Ranks) { EXPECT_EQ(standRank(GetParam().stand), GetParam().rank); }
// Ranks traced: a letter and a digit give the letter's place times 10 plus the digit (A2 is 12, Z9
// is 269); two digits give their value times 10 (27 is 270); a blank and a digit give the digit;
// anything else gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, StandRankTable,
                         ::testing::Values(RankRow{"blankBlank", "  ", 0}, RankRow{"blankDigit", " 3", 3},
                                           RankRow{"letterDigit", "A2", 12}, RankRow{"letterZero", "B0", 20},
                                           RankRow{"lastLetter", "Z9", 269}, RankRow{"digits", "01", 10},
                                           RankRow{"digitsHigh", "27", 270}, RankRow{"other", "#1", 0}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(StandMaxTest, OnlyStrictlyHigherReplaces)
{
    QString best = QStringLiteral("B0"), number = QStringLiteral("00001");
    // 20 read as two digits ranks 200, above B0 at 20, so both the stand and the number are
    // replaced.
    StandMax(best, QStringLiteral("20"), number, QStringLiteral("00002")); // 200 > 20
    EXPECT_EQ(number, QStringLiteral("00002"));
    // T0 is 20 times 10 = 200, equal to the best, and a tie keeps the earlier row.
    StandMax(best, QStringLiteral("T0"), number, QStringLiteral("00003")); // 200 == 200
    EXPECT_EQ(number, QStringLiteral("00002"));
}

} // namespace
