/*
 * Tests the lock that readers and writers of the component files take on the file "lockfile" in
 * the data folder. Readers go through OpenBtFile, writers through takeWriteLock, and a lock that
 * is held is given back with FClose. Each test resets the shared wait settings in SetUp and in
 * TearDown, so that one test's pause, attempt count or event hook does not reach the next. The
 * pendingEvents hook is called with the attempt number between attempts; the tests count its calls
 * there and end a wait by setting the info box's break.
 */
#include "common/testutil.h"
#include "component_file/btlock.h"
#include "component_file/dosfile.h"
#include "frame/program.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <thread>

namespace {

class LockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes before pauseMs is lowered, so the 1 ms pause is the only setting that
        // differs from the defaults, and the waits stay short.
        lockWait() = LockWait{};
        lockWait().pauseMs = 1;
        sp.program().LangNr = 1;
        dir = tmp.path();
        data = dir + QStringLiteral("/data");
        testutil::writeFile(data, "0123456789");
    }
    void TearDown() override { lockWait() = LockWait{}; }

    // Reads the whole data file with the given flags. minimum is a local copy, so a change the
    // call makes to it never reaches the caller, unlike in the minimum-length test.
    bool read(int flags, QString& text, int& lock, int minimum = 0)
    {
        int handle = -1;
        return OpenBtFile(flags, text, data, dir, 1, 0, 2, 2, true, minimum, lock, handle);
    }

    QTemporaryDir tmp;
    testutil::ScriptedProgram sp;
    QString dir, data;
};

TEST_F(LockTest, FirstReaderCreatesTheLockFileAndReleasesTheLock)
{
    QString text;
    int lock = -1;
    ASSERT_TRUE(read(59, text, lock));
    EXPECT_EQ(text, QStringLiteral("0123456789"));
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("/lockfile")));
    // Released: a writer gets the lock at once.
    const int writer = takeWriteLock(dir, 1);
    EXPECT_GT(writer, 0);
    FClose(writer);
}

TEST_F(LockTest, ReadersShareTheLockAWriterExcludesThem)
{
    int lockA = -1, h = -1, m = 0;
    QString none;
    ASSERT_TRUE(OpenBtFile(32, none, QString(), dir, 1, 0, 2, 2, false, m, lockA, h));
    QString text;
    int lockB = -1;
    EXPECT_TRUE(read(59, text, lockB)) << "a second reader shares the lock";
    int calls = 0;
    // The break is set at the first call, so the writer gives up after one round of events instead
    // of waiting for lockA to be closed.
    lockWait().pendingEvents = [&](int) {
        ++calls;
        ui().infoBox().setBreak(true);
    };
    sp.ui().onUnexpected = nullptr;
    EXPECT_EQ(takeWriteLock(dir, 1), -1) << "a writer waits for the readers";
    EXPECT_EQ(calls, 1);
    FClose(lockA);
}

TEST_F(LockTest, ReaderBlockedByWriterSeesTheWaitBoxAtTheFourthAttemptAndCancels)
{
    const int writer = takeWriteLock(dir, 1);
    ASSERT_GT(writer, 0);
    QList<int> attempts;
    bool boxShownAtFirstCall = false;
    // Calls begin at the fourth attempt, when the wait box already shows with its break button;
    // the break set at attempt 6 makes the read fail with one beep.
    lockWait().pendingEvents = [&](int attempt) {
        if (attempts.isEmpty())
            boxShownAtFirstCall = sp.ui().headlessBox().visible && sp.ui().headlessBox().breakVisible;
        attempts << attempt;
        if (attempt == 6)
            ui().infoBox().setBreak(true);
    };
    QString text = QStringLiteral("keep");
    int lock = -1;
    EXPECT_FALSE(read(59, text, lock));
    EXPECT_EQ(lock, -1);
    ASSERT_FALSE(attempts.isEmpty());
    EXPECT_EQ(attempts.first(), 4);
    EXPECT_EQ(attempts.last(), 6);
    EXPECT_TRUE(boxShownAtFirstCall);
    EXPECT_EQ(sp.ui().beeps, 1);
    EXPECT_FALSE(sp.ui().headlessBox().visible) << "the wait box is closed";
    FClose(writer);
    // The cancelled reader left no lock behind.
    EXPECT_TRUE(read(59, text, lock));
}

TEST_F(LockTest, ARefusalThatEndsWithinThreeAttemptsShowsNoBox)
{
    // Another program holds the lock and lets go during the reader's second pause.
    testutil::writeFile(dir + QStringLiteral("/lockfile"), "");
    // flock locks belong to an open file description, so this descriptor conflicts with the
    // reader's own open of the same file, and the reader waits until the thread closes fd.
    const int fd = ::open(QFile::encodeName(dir + QStringLiteral("/lockfile")).constData(), O_RDWR);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    int turns = 0;
    lockWait().pendingEvents = [&](int) { ++turns; };
    // Three pauses of 200 ms leave the other program's release (after 30 ms)
    // room to be late on a loaded machine without the box showing.
    lockWait().pauseMs = 200;
    std::thread release([fd] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        ::close(fd);
    });
    QString text;
    int lock = -1;
    EXPECT_TRUE(read(59, text, lock));
    release.join();
    // Released within the first three attempts, the reader never reaches the attempt at which
    // events run and the box opens.
    EXPECT_EQ(turns, 0);
    EXPECT_EQ(sp.ui().beeps, 0);
}

TEST_F(LockTest, UnattendedRunGivesUpAfterBoundedAttempts)
{
    BatchInteraction batch;
    sp.program().ui = &batch;
    // With no one to press break, the batch run stops at attempt 6 and logs message 155 instead of
    // asking.
    lockWait().unattendedAttempts = 6;
    int lastAttempt = 0;
    lockWait().pendingEvents = [&](int attempt) { lastAttempt = attempt; };
    const int writer = takeWriteLock(dir, 1);
    QString text;
    int lock = -1;
    EXPECT_FALSE(read(59, text, lock));
    EXPECT_EQ(lastAttempt, 6);
    ASSERT_FALSE(batch.logged.isEmpty());
    EXPECT_TRUE(batch.logged.last().startsWith(QStringLiteral("Meldung 155")));
    FClose(writer);
    // Points the program back at the scripted UI, because batch goes out of scope when this test
    // ends.
    sp.program().ui = &sp.ui();
}

TEST_F(LockTest, HoldingReadLeavesTheCallersLockAlone)
{
    const int writer = takeWriteLock(dir, 1);
    QString text;
    // The caller passes in the writer's lock it already holds; the read must work under it and
    // leave it neither replaced nor released.
    int lock = writer, handle = -1, m = 0;
    ASSERT_TRUE(OpenBtFile(26, text, data, dir, 1, 0, 0, 0, true, m, lock, handle));
    EXPECT_EQ(text, QStringLiteral("0123456789"));
    EXPECT_EQ(lock, writer);
    // Still held: another writer is refused.
    lockWait().pendingEvents = [](int) { ui().infoBox().setBreak(true); };
    sp.ui().onUnexpected = nullptr;
    EXPECT_EQ(takeWriteLock(dir, 1), -1);
    FClose(writer);
}

TEST_F(LockTest, MinimumLengthLargerThanTheFileFailsAndReleasesTheLock)
{
    QString text;
    int lock = -1;
    // One more than the ten bytes of the data file; the call reports the shortfall by setting
    // minimum to -1.
    int minimum = 11;
    int handle = -1;
    EXPECT_FALSE(OpenBtFile(59, text, data, dir, 1, 0, 2, 2, true, minimum, lock, handle));
    EXPECT_EQ(minimum, -1);
    const int writer = takeWriteLock(dir, 1);
    EXPECT_GT(writer, 0);
    FClose(writer);
}

TEST_F(LockTest, PartialReadTakesAsManyCharactersAsTheTextHolds)
{
    // The text already holds four characters, and that length limits how much is read.
    QString text(4, u'x');
    int lock = -1, handle = -1, m = 0;
    ASSERT_TRUE(OpenBtFile(59, text, data, dir, 1, 0, 2, 2, false, m, lock, handle));
    EXPECT_EQ(text, QStringLiteral("0123"));
}

TEST_F(LockTest, MissingDataFileGivesMessage155AndReleasesTheLock)
{
    sp.ui().expect(QuestionKind::Message, QStringLiteral("155"), Answer::button(1));
    QString text;
    int lock = -1, handle = -1, m = 0;
    EXPECT_FALSE(OpenBtFile(59, text, dir + QStringLiteral("/missing"), dir, 1, 0, 2, 2, true, m, lock, handle));
    EXPECT_TRUE(sp.ui().allUsed());
    const int writer = takeWriteLock(dir, 1);
    EXPECT_GT(writer, 0);
    FClose(writer);
}

// A lock file that cannot be created (here a link into a missing folder, as a
// read-only share behaves for everybody): a reader goes on without a lock after a
// bounded number of tries, a writer is refused.
TEST_F(LockTest, LockFileThatCannotBeCreatedIsReadWithoutLockAndRefusesAWriter)
{
    // A dangling link: the lock file cannot be created through it, because the folder it points
    // into does not exist.
    ASSERT_TRUE(QFile::link(dir + QStringLiteral("/nowhere/lockfile"), dir + QStringLiteral("/lockfile")));
    QString text;
    int lock = -1;
    EXPECT_TRUE(read(59, text, lock));
    EXPECT_EQ(text, QStringLiteral("0123456789"));
    EXPECT_EQ(lock, -1) << "nothing left to close";
    sp.ui().expect(QuestionKind::Message, QStringLiteral("155"), Answer::button(1));
    EXPECT_EQ(takeWriteLock(dir, 1), -1);
    EXPECT_TRUE(sp.ui().allUsed());
}

} // namespace
