/*
 * Tests how AddBt stores component records into block files and into the designation index. The
 * StoreTest fixture holds one caller's view of a block (address, index, source, records, count),
 * passes it to each write and takes back the block the write left, so adds and changes can be
 * chained. A test can also overwrite that view on purpose to make it stale. Results are checked
 * through the raw bytes of the block file, the header's group entries and index look-ups by
 * designation. Scripted UI expectations answer messages about duplicates, full groups, changed
 * records and refused characters. The last test starts two child runs of this executable that are
 * synchronised by files, to show that concurrent additions of one designation give exactly one
 * stored record.
 */
#include "common/testutil.h"
#include "component_file/btopen.h"
#include "frame/programscope.h"
#include "frame/workslots.h"
#include "compfilefixture.h"
#include "component_file/btinh.h"
#include "component_file/btjournal.h"
#include "component_file/btrecord.h"
#include "component_file/btstore.h"
#include "component_file/btsuch.h"
#include "component_file/dosfile.h"
#include "frame/errors.h"
#include "frame/markers.h"
#include "frame/paramstring.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

namespace {

using testutil::readFile;

// The fixture state persists between calls, so a second add sees the block the first one left;
// assigning records or count directly simulates a caller whose copy has gone out of date.
class StoreTest : public CompFileTest {
protected:
    // A write of record into the block held, its address and index given;
    // stored, the block held becomes the one the write left.
    StoreResult write(const QString& blockAddress, int at, const QString& record, bool quiet)
    {
        // The given address and index are combined with the held source, records and count; every
        // field of the returned block is copied back so the next write starts from what AddBt
        // left.
        const StoreOutcome out = AddBt(BtBlock{blockAddress, at, source, records, count}, record, quiet);
        address = out.block.address;
        index = out.block.index;
        source = out.block.source;
        records = out.block.records;
        count = out.block.count;
        return out.result;
    }
    // An empty address with index 0 lets AddBt pick the block itself from the record's Bac group:
    // in these tests Bac=4111 and Bac=41 both land in a 41 block.
    StoreResult add(const QString& record, bool quiet = false) { return write(QString(), 0, record, quiet); }
    // A change addresses one record by block address and 1-based index; an empty record deletes
    // it, as DeletingTheOnlyRecordDeletesBlockAndKeys shows.
    StoreResult change(const QString& block, int at, const QString& record) { return write(block, at, record, false); }
    // Builds the 19-character key (designation padded to 18, then the kind letter) and looks it
    // up; the tests read n > 0 as found and n < 0 as absent, and the entry's last five characters
    // as the block address.
    int indexed(const QString& designation, char kind, QString* block = nullptr)
    {
        int n = 0;
        QString entry;
        EXPECT_TRUE(SuchInh(designation.leftJustified(18) + QChar(kind), 2, n, entry, 1, 59));
        if (block && n > 0)
            *block = entry.right(5);
        return n;
    }
    // blockFilePath gives a backslash path, which is turned into forward slashes before the raw
    // bytes are read.
    QByteArray block(const QString& a) { return readFile(QString(blockFilePath(bin, a)).replace(u'\\', u'/')); }

    // index is the 1-based position in records of the record just written; count is the number of
    // records in the block held.
    QString address;
    int index = 0, source = 0, count = 0;
    QStringList records;
};

TEST_F(StoreTest, AddWritesBlockIndexAndOutputs)
{
    // The stored record and records[1] have lost the leading and trailing blanks of the input; the
    // block file ends with an empty line after its last record.
    EXPECT_EQ(add(QStringLiteral("  Typ=R1,An=U1,Q,Bac=4111,Tec=01  ")), StoreResult::Stored);
    EXPECT_EQ(address, QStringLiteral("41000"));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(source, 1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(records[1], QStringLiteral("Typ=R1,An=U1,Q,Bac=4111,Tec=01"));
    EXPECT_EQ(block("41000"), QByteArray("Typ=R1,An=U1,Q,Bac=4111,Tec=01\r\n\r\n"));
    QString where;
    EXPECT_GT(indexed("R1", 'T', &where), 0);
    EXPECT_EQ(where, QStringLiteral("41000"));
    EXPECT_GT(indexed("U1", 'A'), 0);

    // A second record of the same group goes into the same block as record 2 and is written behind
    // the first one.
    EXPECT_EQ(add(QStringLiteral("Typ=R2,Q,Bac=4111")), StoreResult::Stored);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(block("41000"), QByteArray("Typ=R1,An=U1,Q,Bac=4111,Tec=01\r\nTyp=R2,Q,Bac=4111\r\n\r\n"));
}

TEST_F(StoreTest, GroupMissingInTheHeaderIsAppendedWithBlockZero)
{
    EXPECT_EQ(add(QStringLiteral("Typ=D1,Q,Bac=1311")), StoreResult::Stored);
    EXPECT_EQ(address, QStringLiteral("13000"));
    // Group 13 has no header entry yet, so 13=000 is appended behind the existing entries.
    EXPECT_EQ(header(), QStringLiteral("Ss=00,Ib=0000,11=000,12=000,41=000,13=000"));
}

TEST_F(StoreTest, FullBlockSendsTheRecordToTheNextBlock)
{
    // 12,790 characters in block 41000: a record of 10 or more does not fit.
    const QString filler = QStringLiteral("Typ=F,Q,Bac=4111,B,") + QString(12790 - 23, u'x');
    // The filler prefix is 19 characters, followed by 12767 x's and the 4 bytes of line ends:
    // 12790 bytes in the file, so the 15-character record Typ=R9,Q,Bac=41 goes to 41001 and the
    // header entry 41 becomes 001.
    testutil::writeFile(QString(blockFilePath(bin, "41000")).replace(u'\\', u'/'), (filler + "\r\n\r\n").toLatin1());
    EXPECT_EQ(add(QStringLiteral("Typ=R9,Q,Bac=41")), StoreResult::Stored);
    EXPECT_EQ(address, QStringLiteral("41001"));
    EXPECT_EQ(GetParam(header(), QStringLiteral("41")), QStringLiteral("001"));
    EXPECT_EQ(block("41001"), QByteArray("Typ=R9,Q,Bac=41\r\n\r\n"));
    // A short record still fits the old block, but additions only go forward.
    EXPECT_EQ(add(QStringLiteral("Typ=R,Q,Bac=41")), StoreResult::Stored);
    EXPECT_EQ(address, QStringLiteral("41001"));
}

// The header says block 099 and that block is written with 12795 bytes, so the addition moves on
// to 41100, whose file needs the new folder b4/11/00.
TEST_F(StoreTest, NextBlockNumberX00GetsItsFolder)
{
    QString h = header();
    SetParam(h, QStringLiteral("41"), QStringLiteral("099"));
    ASSERT_TRUE(writeHeader(bin, h));
    testutil::writeFile(QString(blockFilePath(bin, "41099")).replace(u'\\', u'/'), QByteArray(12795, 'x'));
    EXPECT_EQ(add(QStringLiteral("Typ=R1,Q,Bac=4111")), StoreResult::Stored);
    EXPECT_EQ(address, QStringLiteral("41100"));
    EXPECT_TRUE(QFileInfo::exists(path("b4/11/00")));
}

// With 999 in the header and that block full, there is no next block: the message btgroupfull is
// shown, the result is Refused and R1 gets no index entry.
TEST_F(StoreTest, FullGroupIsReportedNotLoopedOver)
{
    QString h = header();
    SetParam(h, QStringLiteral("41"), QStringLiteral("999"));
    ASSERT_TRUE(writeHeader(bin, h));
    testutil::writeFile(QString(blockFilePath(bin, "41999")).replace(u'\\', u'/'), QByteArray(12795, 'x'));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("btgroupfull"), Answer::button(1));
    EXPECT_EQ(add(QStringLiteral("Typ=R1,Q,Bac=4111")), StoreResult::Refused);
    EXPECT_LT(indexed("R1", 'T'), 0);
    EXPECT_TRUE(sp.ui().allUsed());
}

TEST_F(StoreTest, DuplicateIsRefusedWithMessage92OrQuietly)
{
    ASSERT_EQ(add(QStringLiteral("Typ=R1,Q,Bac=4111")), StoreResult::Stored);
    // A snapshot of the index leaf file, used to prove that refused duplicates leave it byte for
    // byte unchanged.
    const QByteArray leaf = readFile(path("i/00/00"));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("92"), [](const Question& q) {
        EXPECT_TRUE(q.text.contains(QStringLiteral("'R1                T'  in  B41000"))) << q.text.toStdString();
        return Answer::button(1);
    });
    // Only R1 clashes, yet the whole record is refused: its other designations X and Y are not
    // indexed and no 12 block file is created.
    EXPECT_EQ(add(QStringLiteral("Typ=X,An=Y,Typ=R1,Q,Bac=1211")), StoreResult::Duplicate);
    EXPECT_TRUE(sp.ui().allUsed());
    // With quiet set, the duplicate is refused without a further scripted question.
    EXPECT_EQ(add(QStringLiteral("Typ=R1,Q,Bac=1211"), true), StoreResult::Duplicate);
    EXPECT_FALSE(QFileInfo::exists(path("b1/20/00")));
    EXPECT_EQ(readFile(path("i/00/00")), leaf);
    EXPECT_LT(indexed("X", 'T'), 0);
}

TEST_F(StoreTest, DesignationOfTheExternalFileOnlyIsNoDuplicate)
{
    // The first record is stored with BinDir pointing at a separate folder with its own index made
    // by InitInh. Bex in Cf then names that folder before InitBtDatei runs again, and the same
    // designation is still stored in the main file.
    const QString ext = tmp.filePath(QStringLiteral("ext"));
    QDir().mkpath(ext);
    sp.program().BinDir = ext;
    QString h;
    ASSERT_TRUE(InitInh(ext, h));
    sp.program().SinDir.clear();
    ASSERT_EQ(add(QStringLiteral("Typ=R1,Q,Bac=4111")), StoreResult::Stored);
    sp.program().Cf += QStringLiteral(",Bex=") + ext;
    ASSERT_TRUE(InitBtDatei());
    EXPECT_EQ(add(QStringLiteral("Typ=R1,Q,Bac=4111")), StoreResult::Stored);
    EXPECT_TRUE(QFileInfo::exists(path("b4/10/00")));
}

TEST_F(StoreTest, PiIsStoredAsTheMarkerOnAddAndOnReplace)
{
    const QString pi(PiChar);
    ASSERT_EQ(add(QStringLiteral("Typ=R1,Q,Bac=4111,") + pi + QStringLiteral("T=1")), StoreResult::Stored);
    EXPECT_EQ(block("41000"), QByteArray("Typ=R1,Q,Bac=4111,\xe3T=1\r\n\r\n"));
    ASSERT_EQ(change("41000", 1, QStringLiteral("Typ=R1,Q,Bac=4111,") + pi + QStringLiteral("T=2")),
              StoreResult::Stored);
    EXPECT_EQ(block("41000"), QByteArray("Typ=R1,Q,Bac=4111,\xe3T=2\r\n\r\n"));
}

TEST_F(StoreTest, ReplaceWithTheSameDesignationsLeavesTheIndexAlone)
{
    ASSERT_EQ(add(QStringLiteral("Typ=R1,Yk=A1-B1-C1,Q,Bac=4111")), StoreResult::Stored);
    const QByteArray leaf = readFile(path("i/00/00"));
    // The designations are the same in a new order and only Bac changes within group 41, so the
    // leaf stays identical while the record is rewritten in place.
    EXPECT_EQ(change("41000", 1, QStringLiteral("Yk=A1-B1-C1,Typ=R1,Q,Bac=4112")), StoreResult::Stored);
    EXPECT_EQ(readFile(path("i/00/00")), leaf);
    EXPECT_EQ(block("41000"), QByteArray("Yk=A1-B1-C1,Typ=R1,Q,Bac=4112\r\n\r\n"));
}

TEST_F(StoreTest, ReplaceChangingATypeMovesItsKey)
{
    ASSERT_EQ(add(QStringLiteral("Typ=R1,An=U1,Q,Bac=4111")), StoreResult::Stored);
    EXPECT_EQ(change("41000", 1, QStringLiteral("Typ=R2,An=U1,Q,Bac=4111")), StoreResult::Stored);
    EXPECT_LT(indexed("R1", 'T'), 0);
    QString where;
    EXPECT_GT(indexed("R2", 'T', &where), 0);
    EXPECT_EQ(where, QStringLiteral("41000"));
    EXPECT_GT(indexed("U1", 'A'), 0);
}

TEST_F(StoreTest, DeletingTheOnlyRecordDeletesBlockAndKeys)
{
    ASSERT_EQ(add(QStringLiteral("Typ=R1,An=U1,Q,Bac=4111")), StoreResult::Stored);
    // An empty record deletes record 1; because it was the only one, the block file and both of
    // its keys go. The header entry stays at 000, so the next addition recreates 41000.
    EXPECT_EQ(change("41000", 1, QString()), StoreResult::Stored);
    EXPECT_FALSE(QFileInfo::exists(path("b4/10/00")));
    EXPECT_LT(indexed("R1", 'T'), 0);
    EXPECT_LT(indexed("U1", 'A'), 0);
    EXPECT_EQ(count, 0);
    // The group's current block comes back with the next addition.
    EXPECT_EQ(add(QStringLiteral("Typ=R3,Q,Bac=4111")), StoreResult::Stored);
    EXPECT_EQ(address, QStringLiteral("41000"));
}

TEST_F(StoreTest, NothingToDoGivesNo)
{
    // An empty record gives Refused and leaves the header as InitBtDatei wrote it.
    EXPECT_EQ(add(QString()), StoreResult::Refused);
    EXPECT_EQ(header(), QStringLiteral("Ss=00,Ib=0000,11=000,12=000,41=000"));
}

// Another user added a record to the block after this caller read it: the
// replacement is made in the block as it is now, and the other record stays.
TEST_F(StoreTest, ReplaceUsesTheBlockAsItIsUnderTheLock)
{
    ASSERT_EQ(add(QStringLiteral("Typ=R1,Q,Bac=4111")), StoreResult::Stored);
    // The copy taken after the first add is restored after the second one, so the change below
    // starts from a block of one record while the file holds two.
    QStringList mine = records;
    int mineCount = count;
    ASSERT_EQ(add(QStringLiteral("Typ=R2,Q,Bac=4111")), StoreResult::Stored); // the other user
    records = mine;
    count = mineCount;
    EXPECT_EQ(change("41000", 1, QStringLiteral("Typ=R1,Q,Bac=4111,Tec=7")), StoreResult::Stored);
    EXPECT_EQ(block("41000"), QByteArray("Typ=R1,Q,Bac=4111,Tec=7\r\nTyp=R2,Q,Bac=4111\r\n\r\n"));
    EXPECT_EQ(count, 2);
}

TEST_F(StoreTest, ReplacingARecordThatAnotherUserChangedIsRefused)
{
    ASSERT_EQ(add(QStringLiteral("Typ=R1,Q,Bac=4111")), StoreResult::Stored);
    // records still hold the text of record 1 from before its change, so the next change finds
    // that the record on disk differs, shows btchanged and writes nothing.
    QStringList stale = records;
    ASSERT_EQ(change("41000", 1, QStringLiteral("Typ=R1,Q,Bac=4111,Tec=1")), StoreResult::Stored);
    records = stale;
    count = 1;
    sp.ui().expect(QuestionKind::Message, QStringLiteral("btchanged"), Answer::button(1));
    EXPECT_EQ(change("41000", 1, QStringLiteral("Typ=R1,Q,Bac=4111,Tec=2")), StoreResult::Refused);
    EXPECT_EQ(block("41000"), QByteArray("Typ=R1,Q,Bac=4111,Tec=1\r\n\r\n"));
}

TEST_F(StoreTest, AChangeBrokenOffByAnErrorLeavesNoUnitOpenAndTheLockFree)
{
    ASSERT_EQ(add(QStringLiteral("Typ=R1,Q,Bac=4111")), StoreResult::Stored);
    QStringList stale = records;
    ASSERT_EQ(change("41000", 1, QStringLiteral("Typ=R1,Q,Bac=4111,Tec=1")), StoreResult::Stored);
    records = stale;
    count = 1;
    // The message about the stale record comes while the file is locked.
    sp.ui().expect(QuestionKind::Message, QStringLiteral("btchanged"), [](const Question&) -> Answer {
        throw TarnError(QStringLiteral("the message failed"));
    });
    EXPECT_THROW(static_cast<void>(change("41000", 1, QStringLiteral("Typ=R1,Q,Bac=4111,Tec=2"))), TarnError);
    EXPECT_FALSE(changeOpen());
    EXPECT_EQ(block("41000"), QByteArray("Typ=R1,Q,Bac=4111,Tec=1\r\n\r\n"));
    // The next change takes the lock and is stored.
    EXPECT_EQ(add(QStringLiteral("Typ=R2,Q,Bac=4111")), StoreResult::Stored);
    EXPECT_GT(indexed("R2", 'T'), 0);
}

TEST_F(StoreTest, DesignationAboveTheFreeMarkerIsRefused)
{
    sp.ui().expect(QuestionKind::Message, QStringLiteral("btchar"), Answer::button(1));
    // The designation holds the character U+2013: the message btchar is shown and no 41 block file
    // is created.
    EXPECT_EQ(add(QStringLiteral("Typ=A") + QChar(0x2013) + QStringLiteral("B,Q,Bac=4111")), StoreResult::Refused);
    EXPECT_FALSE(QFileInfo::exists(path("b4/10/00")));
    EXPECT_TRUE(sp.ui().allUsed());
}

TEST_F(StoreTest, RecordWithoutGroupIsRefused)
{
    sp.ui().expect(QuestionKind::Message, QStringLiteral("btgroup"), Answer::button(1));
    // Without a Bac item, the record has no group and the message btgroup is shown.
    EXPECT_EQ(add(QStringLiteral("Typ=A,Q,Tec=1")), StoreResult::Refused);
    EXPECT_TRUE(sp.ui().allUsed());
}

TEST_F(StoreTest, AddedRecordIsFoundByTheLookUp)
{
    ASSERT_EQ(add(QStringLiteral("Yk=K12345-B1234-C123,Typ=R1,Q,Bac=4111")), StoreResult::Stored);
    // The look-up gives an item number in lower case and still finds the record stored with
    // capitals; SuchBtTsa returns 1 and that record.
    sp.program().WorkStr[Slot::Ident] = QStringLiteral("Yk=k12345-b1234-c123");
    QString file, text, record;
    EXPECT_EQ(SuchBtTsa(0, file, text, record), 1);
    EXPECT_EQ(record, QStringLiteral("Yk=K12345-B1234-C123,Typ=R1,Q,Bac=4111"));
}

// Run by the test below in two processes of its own.
TEST(ConcurrentAdd, DISABLED_AddOneRecordWhenGoAppears)
{
    // Runs only as a child of the test below: the shared folder and the child's id come from the
    // environment, and the child has its own ProgramScope with batch answers.
    const QString dir = qEnvironmentVariable("TARN_TEST_DIR");
    ASSERT_FALSE(dir.isEmpty());
    ProgramScope scope;
    BatchInteraction batch;
    scope.program().ui = &batch;
    scope.program().Cf = QStringLiteral("Tp2=tp2,Bin=") + dir + QStringLiteral(",G41=1");
    // 3000 attempts 10 ms apart give roughly 30 seconds of waiting for the other process's lock
    // before giving up.
    lockWait().pauseMs = 10;
    lockWait().unattendedAttempts = 3000;
    ASSERT_TRUE(InitBtDatei());
    // The ready file tells the parent that setup is done; polling for go every 200 microseconds
    // lets both children call AddBt at nearly the same moment.
    testutil::writeFile(dir + QStringLiteral("/ready.") + qEnvironmentVariable("TARN_TEST_ID"), "");
    while (!QFileInfo::exists(dir + QStringLiteral("/go")))
        QThread::usleep(200);
    const StoreResult r = AddBt(BtBlock{}, QStringLiteral("Typ=SAME,Q,Bac=4111"), true).result;
    testutil::writeFile(dir + QStringLiteral("/result.") + qEnvironmentVariable("TARN_TEST_ID"),
                        storeResultWord(r).toLatin1());
}

TEST_F(StoreTest, TwoProcessesAddingTheSameDesignationGiveOneOkAndOneDop)
{
    // Both children run this executable with only the disabled test selected; TARN_TEST_DIR shares
    // the fixture's bin folder and TARN_TEST_ID names each child's ready and result files.
    std::vector<std::unique_ptr<QProcess>> children;
    for (const char* id : {"a", "b"}) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = testutil::childTestEnvironment();
        env.insert("TARN_TEST_DIR", bin);
        env.insert("TARN_TEST_ID", id);
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(),
                 {"--gtest_also_run_disabled_tests", "--gtest_filter=ConcurrentAdd.DISABLED_AddOneRecordWhenGoAppears"});
        children.push_back(std::move(p));
    }
    // The parent waits up to 60 seconds for both ready files and then writes go; each child is
    // then given 120 seconds to finish.
    QDeadlineTimer ready(60000);
    while (!(QFileInfo::exists(path("ready.a")) && QFileInfo::exists(path("ready.b"))) && !ready.hasExpired())
        QThread::msleep(1);
    testutil::writeFile(path("go"), "");
    for (auto& p : children) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardOutput().toStdString();
    }
    QStringList results{QString::fromLatin1(readFile(path("result.a"))), QString::fromLatin1(readFile(path("result.b")))};
    // The results are sorted because which child wins is not fixed: one must store the record and
    // the other must be refused, leaving a single copy in block 41000.
    results.sort();
    EXPECT_EQ(results, (QStringList{"dop", "ok"}));
    EXPECT_EQ(block("41000"), QByteArray("Typ=SAME,Q,Bac=4111\r\n\r\n"));
    EXPECT_GT(indexed("SAME", 'T'), 0);
}

} // namespace
