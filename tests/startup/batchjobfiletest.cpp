#include "common/testlinks.h"
#include "common/testutil.h"
#include "frame/cleanup.h"
#include "frame/durablefile.h"
#include "frame/errors.h"
#include "frame/interaction.h"
#include "frame/program.h"
#include "startup/batchrun.h"
#include "startup/batchswitches.h"
#include "startup/jobfilecheck.h"
#include "startup/tarnstart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string_view>
#include <thread>
#include <gtest/gtest.h>

// The job file of a batch run while the run goes on: a line that someone
// appends is kept for the next run, and a second run on the same file does not
// start (it would do every job twice).
namespace {

class BatchJobFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(inst.ok());
        sp.program().ui = &batch;
        ASSERT_EQ(Main(inst.programFile(), QStringLiteral("/fl")).action, StartAction::Batch);
        jobFile = inst.path(QStringLiteral("fl.dat"));
    }
    // Runs the switch with each job done by check: its line, true when it did its job.
    int run(const std::function<bool(const QString&)>& check)
    {
        ReplacedLinks links;
        for (BatchSwitch& s : links.edit<BatchSwitches>().table)
            if (s.name == std::string_view("/fl"))
                s.run = [&](const JobParts& job) { return check(job.first); };
        return RunBatch(QStringLiteral("/fl"));
    }
    void append(const QByteArray& bytes)
    {
        QFile f(jobFile);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(bytes);
    }
    bool logHas(const QString& text) const
    {
        return std::any_of(batch.logged.begin(), batch.logged.end(), [&](const QString& l) { return l.contains(text); });
    }

    testutil::TempInstallation inst;
    testutil::ScriptedProgram sp;
    BatchInteraction batch;
    QString jobFile;
};

TEST_F(BatchJobFile, ALineAppendedDuringTheRunIsKeptForTheNextRun)
{
    struct Row {
        const char* name;
        bool firstDone;
        QByteArray left;
    };
    for (const Row& row : {Row{"jobDone", true, "7\r\n"}, Row{"jobFailed", false, "1\r\n7\r\n"}}) {
        SCOPED_TRACE(row.name);
        testutil::writeFile(jobFile, "1\r\n");
        QStringList ran;
        const int status = run([&](const QString& line) {
            ran << line;
            append("7\r\n");
            return row.firstDone;
        });
        EXPECT_EQ(ran, QStringList{QStringLiteral("1")});
        EXPECT_EQ(status, row.firstDone ? BatchDone : BatchJobFailed);
        EXPECT_EQ(testutil::readFile(jobFile), row.left);
    }
}

TEST_F(BatchJobFile, ASecondRunOnTheSameFileDoesNotStart)
{
    testutil::writeFile(jobFile, "1\r\n2\r\n");
    int second = -1;
    int jobs = 0;
    const int first = run([&](const QString&) {
        if (++jobs == 1)
            second = RunBatch(QStringLiteral("/fl"));
        return true;
    });
    EXPECT_EQ(jobs, 2) << "a job was done twice";
    EXPECT_EQ(second, BatchCannotStart);
    EXPECT_TRUE(logHas(QStringLiteral("wird gerade von einem anderen Lauf"))) << batch.logged.join(u'\n').toStdString();
    EXPECT_EQ(first, BatchDone);
    EXPECT_FALSE(QFile::exists(jobFile));
}

// An editor saves by writing a new file and renaming it over the job file: the
// lock of the running copy holds all the same.
TEST_F(BatchJobFile, ASecondRunDoesNotStartAfterAnEditorReplacedTheFile)
{
    testutil::writeFile(jobFile, "1\r\n2\r\n");
    int second = -1;
    int jobs = 0;
    run([&](const QString&) {
        if (++jobs == 1) {
            testutil::writeFile(jobFile + QStringLiteral(".new"), "1\r\n2\r\n3\r\n");
            EXPECT_EQ(std::rename(QFile::encodeName(jobFile + QStringLiteral(".new")).constData(),
                                  QFile::encodeName(jobFile).constData()),
                      0);
            second = RunBatch(QStringLiteral("/fl"));
        }
        return true;
    });
    EXPECT_EQ(jobs, 2) << "a job was done twice";
    EXPECT_EQ(second, BatchCannotStart);
    EXPECT_TRUE(logHas(QStringLiteral("wird gerade von einem anderen Lauf"))) << batch.logged.join(u'\n').toStdString();
}

// Whoever appends opens the file by its name and may write after the run has
// replaced it: the line still reaches the job file.
TEST_F(BatchJobFile, ALineWrittenIntoTheReplacedFileIsKept)
{
    testutil::writeFile(jobFile, "1\r\n");
    std::thread late;
    const int status = run([&](const QString&) {
        auto appender = std::make_shared<QFile>(jobFile);
        EXPECT_TRUE(appender->open(QIODevice::WriteOnly | QIODevice::Append));
        // Written after the run has rewritten the file, into the file it opened.
        late = std::thread([appender] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            appender->write("9\r\n");
            appender->close();
        });
        return true;
    });
    late.join();
    EXPECT_EQ(status, BatchDone);
    EXPECT_EQ(testutil::readFile(jobFile), QByteArray("9\r\n"));
}

TEST_F(BatchJobFile, AFileChangedOtherwiseDuringTheRunIsLeftAsItStands)
{
    testutil::writeFile(jobFile, "1\r\n2\r\n");
    const int status = run([&](const QString& line) {
        if (line == QLatin1String("1"))
            testutil::writeFile(jobFile, "5\r\n");
        return true;
    });
    EXPECT_EQ(status, BatchJobFailed);
    EXPECT_EQ(testutil::readFile(jobFile), QByteArray("5\r\n"));
    EXPECT_TRUE(logHas(QStringLiteral("während des Laufs verändert"))) << batch.logged.join(u'\n').toStdString();
}

// Another program changes the job file in the moment the run puts its
// rewritten file in place, after the run checked it: the change stands, and
// the run says so; lines appended in that moment are kept as before. The
// action runs right before the run's file takes the name (its write, its
// flush, its rename to the name of the exchange, then the exchange; the
// removal of a file whose jobs all completed is its first step).
struct WindowRow {
    const char* name;
    QByteArray jobs;   // the job file; job "1" completes, the others fail
    int stepsToRename; // the counted steps of the file layer from the last job to the rename
    std::function<void(const QString& jobFile)> change;
    QByteArray left;   // the job file afterwards; empty: removed
    bool changeSaid;   // the run says that the file was changed meanwhile
    int status = BatchJobFailed;
};
void PrintTo(const WindowRow& r, std::ostream* os) { *os << r.name; }

// A file of the run that the system will not remove (here a folder has taken
// its name in the moment before the removal) is named in the log as a copy
// and fails the run, rather than staying unseen beside the job file. The step
// is the removal: after the exchange of a rewritten file, after the move
// aside of a file whose jobs all completed.
struct KeptCopyRow {
    const char* name;
    QByteArray jobs;
    int stepsToRemoval;
    QByteArray left; // the job file afterwards; empty: removed
};
void PrintTo(const KeptCopyRow& r, std::ostream* os) { *os << r.name; }

class JobFileCopyKept : public BatchJobFile, public ::testing::WithParamInterface<KeptCopyRow> {};

TEST_P(JobFileCopyKept, IsNamedAndFailsTheRun)
{
    const KeptCopyRow& row = GetParam();
    testutil::writeFile(jobFile, row.jobs);
    QString hidden;
    const int status = run([&](const QString& line) {
        crashpoint::reset();
        crashpoint::interleave(row.stepsToRemoval, [&] {
            const QStringList parts = QDir(inst.dir()).entryList(
                {QStringLiteral("fl.dat.*.swap"), QStringLiteral("fl.dat.*.aside")}, QDir::Files);
            ASSERT_EQ(parts.size(), 1) << "not at the removal of the run's file";
            hidden = QDir(inst.dir()).filePath(parts.front());
            ASSERT_TRUE(QFile::remove(hidden));
            ASSERT_TRUE(QDir().mkpath(hidden + QStringLiteral("/kept")));
        });
        return line == QLatin1String("1");
    });
    crashpoint::reset();
    ASSERT_FALSE(hidden.isEmpty());
    EXPECT_EQ(status, BatchJobFailed);
    if (row.left.isEmpty())
        EXPECT_FALSE(QFileInfo::exists(jobFile));
    else
        EXPECT_EQ(testutil::readFile(jobFile), row.left);
    EXPECT_TRUE(logHas(QStringLiteral("kann nicht gelöscht werden")) && logHas(QFileInfo(hidden).fileName()) &&
                logHas(QStringLiteral("sie enthält nur, was auch anderswo steht")))
        << batch.logged.join(u'\n').toStdString();
    QDir(hidden).removeRecursively();
}

INSTANTIATE_TEST_SUITE_P(Removals, JobFileCopyKept,
                         ::testing::Values(KeptCopyRow{"afterTheExchange", "1\r\n99\r\n", 5, "99\r\n"},
                                           KeptCopyRow{"afterTheMoveAside", "1\r\n", 2, ""}),
                         [](const auto& p) { return std::string(p.param.name); });

class JobFileRenameWindow : public BatchJobFile, public ::testing::WithParamInterface<WindowRow> {};

TEST_P(JobFileRenameWindow, AChangeMadeBeforeTheRenameStands)
{
    const WindowRow& row = GetParam();
    testutil::writeFile(jobFile, row.jobs);
    const QStringList jobs = QString::fromLatin1(row.jobs).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    bool changed = false;
    const int status = run([&](const QString& line) {
        if (line == jobs.back()) {
            crashpoint::reset();
            crashpoint::interleave(row.stepsToRename, [&] {
                // Past the check: the run's file is written beside the job file.
                const QStringList parts =
                    QDir(inst.dir()).entryList({QStringLiteral("fl.dat.*.swap")}, QDir::Files);
                EXPECT_EQ(parts.size(), row.stepsToRename > 1 ? 1 : 0) << "not between the check and the rename";
                row.change(jobFile);
                changed = true;
            });
        }
        return line == QLatin1String("1");
    });
    crashpoint::reset();
    EXPECT_TRUE(changed);
    EXPECT_EQ(status, row.status);
    if (row.left.isEmpty())
        EXPECT_FALSE(QFileInfo::exists(jobFile));
    else
        EXPECT_EQ(testutil::readFile(jobFile), row.left);
    EXPECT_EQ(logHas(QStringLiteral("wurde während des Laufs")), row.changeSaid)
        << batch.logged.join(u'\n').toStdString();
    // Neither file of the run is left.
    EXPECT_EQ(jobfilecheck::runFiles(inst.dir(), QStringLiteral("fl.dat")), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, JobFileRenameWindow,
    ::testing::Values(
        // "2" completes nothing: the rewritten file would hold "99".
        WindowRow{"replacedByAnotherJobList", "1\r\n99\r\n", 4,
                  [](const QString& f) { testutil::replaceByRename(f, "2\r\n"); }, "2\r\n", true},
        // Job 99 cancelled by cutting it off the file in place.
        WindowRow{"truncatedToCancelAJob", "1\r\n99\r\n", 4, [](const QString& f) { testutil::writeFile(f, "1\r\n"); },
                  "1\r\n", true},
        WindowRow{"removed", "1\r\n99\r\n", 4, [](const QString& f) { ASSERT_TRUE(QFile::remove(f)); }, "",
                  true},
        WindowRow{"appended", "1\r\n99\r\n", 4,
                  [](const QString& f) {
                      QFile a(f);
                      ASSERT_TRUE(a.open(QIODevice::Append));
                      a.write("7\r\n");
                  },
                  "99\r\n7\r\n", false},
        // Every job of "1" completed: the file is moved aside before it goes.
        WindowRow{"replacedWhileItsJobsAllCompleted", "1\r\n", 1,
                  [](const QString& f) { testutil::replaceByRename(f, "2\r\n"); }, "2\r\n", true},
        WindowRow{"appendedWhileItsJobsAllCompleted", "1\r\n", 1,
                  [](const QString& f) {
                      QFile a(f);
                      ASSERT_TRUE(a.open(QIODevice::Append));
                      a.write("7\r\n");
                  },
                  "7\r\n", false, BatchDone}),
    [](const auto& i) { return std::string(i.param.name); });

// A job file that another program removed while the run went on stays
// removed, and the run says so and fails, also when every one of its jobs
// completed.
TEST_F(BatchJobFile, AJobFileRemovedWhileEveryJobCompletesIsSaidAndFailsTheRun)
{
    testutil::writeFile(jobFile, "1\r\n");
    const int status = run([&](const QString&) {
        EXPECT_TRUE(QFile::remove(jobFile));
        return true;
    });
    EXPECT_EQ(status, BatchJobFailed);
    EXPECT_FALSE(QFileInfo::exists(jobFile));
    EXPECT_TRUE(logHas(QStringLiteral("fl.dat  wurde während des Laufs entfernt und bleibt entfernt; ihre Aufträge "
                                      "wurden alle ausgeführt")))
        << batch.logged.join(u'\n').toStdString();
}

// The job file cannot be written anew when the run ends (the disk filled up
// while it ran): the run fails and says so, naming the file, and the file
// keeps every line, so that nothing is lost; that it keeps the completed ones
// as well is said.
TEST_F(BatchJobFile, AJobFileThatCannotBeWrittenAnewFailsTheRunAndStaysWhole)
{
    struct Row {
        const char* name;
        const char* done; // the line whose job completes, or none
    };
    for (const Row& row : {Row{"oneCompleted", "1"}, Row{"noneCompleted", ""}}) {
        SCOPED_TRACE(row.name);
        batch.logged.clear();
        testutil::writeFile(jobFile, "1\r\n2\r\n");
        std::unique_ptr<testutil::FileSizeLimit> full;
        const int status = run([&](const QString& line) {
            if (!full)
                full = std::make_unique<testutil::FileSizeLimit>(1);
            return line == QLatin1String(row.done);
        });
        full.reset();
        EXPECT_EQ(status, BatchJobFailed);
        EXPECT_EQ(testutil::readFile(jobFile), QByteArray("1\r\n2\r\n"));
        EXPECT_TRUE(logHas(QStringLiteral("fl.dat  kann nicht neu geschrieben werden")))
            << batch.logged.join(u'\n').toStdString();
        // The completed lines are listed, to be deleted by hand.
        EXPECT_EQ(batch.logged.contains(QStringLiteral("   1")), *row.done != '\0')
            << batch.logged.join(u'\n').toStdString();
    }
}

// Whoever merely reads the job file (a viewer, a shell that holds it open) does
// not keep the run waiting at its end.
TEST_F(BatchJobFile, AReaderDoesNotHoldTheRunUp)
{
    testutil::writeFile(jobFile, "1\r\n2\r\n");
    QFile reader(jobFile);
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    const auto begin = std::chrono::steady_clock::now();
    const int status = run([](const QString& line) { return line == QLatin1String("1"); });
    const auto took = std::chrono::steady_clock::now() - begin;
    EXPECT_EQ(status, BatchJobFailed);
    EXPECT_EQ(testutil::readFile(jobFile), QByteArray("2\r\n"));
    EXPECT_LT(took, std::chrono::seconds(2));
}

// A writer that keeps the replaced file open past the wait: the replaced file
// stays, named, with what the writer wrote and still writes into it, and the
// next start carries those lines into the job file; the run says so and how
// to append instead.
TEST_F(BatchJobFile, AWriterThatKeepsTheReplacedFileOpenIsNamed)
{
    testutil::writeFile(jobFile, "1\r\n");
    std::thread late;
    auto appender = std::make_shared<QFile>(jobFile);
    const int status = run([&](const QString&) {
        EXPECT_TRUE(appender->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered));
        late = std::thread([appender] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            appender->write("8\r\n");
        });
        return true;
    });
    late.join();
    appender->write("9\r\n");
    appender->close();
    EXPECT_EQ(status, BatchJobFailed);
    EXPECT_FALSE(QFileInfo::exists(jobFile));
    const QStringList left = jobfilecheck::runFiles(inst.dir(), QStringLiteral("fl.dat"));
    ASSERT_EQ(left.size(), 1) << batch.logged.join(u'\n').toStdString();
    EXPECT_TRUE(logHas(QStringLiteral("länger als 5 Sekunden")) && logHas(left.front()))
        << batch.logged.join(u'\n').toStdString();

    testutil::ScriptedProgram next;
    BatchInteraction nextBatch;
    next.program().ui = &nextBatch;
    ASSERT_EQ(Main(inst.programFile(), QStringLiteral("/fl")).action, StartAction::Batch);
    EXPECT_EQ(testutil::readFile(jobFile), QByteArray("8\r\n9\r\n"));
    EXPECT_EQ(jobfilecheck::runFiles(inst.dir(), QStringLiteral("fl.dat")), QStringList());
}

// "End" answered during a job ends the run there, also when it was answered
// in a cleanup that could not throw it: the jobs after it are not run and stay
// in the job file with the job it ended, the completed ones before it go.
TEST_F(BatchJobFile, EndAnsweredDuringAJobLeavesTheRemainingJobsInTheFile)
{
    struct Row {
        const char* name;
        std::function<void()> end;
    };
    const Row rows[] = {
        {"endInACleanup",
         [] {
             cleanupStep(QStringLiteral("Test"), QStringLiteral("job"), QStringLiteral("nothing"),
                         [] { throw ProgramEndRequested(); });
         }},
        {"endThrown", [] { throw ProgramEndRequested(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        batch.logged.clear();
        sp.program().EndPending = false;
        testutil::writeFile(jobFile, "1\r\n2\r\n@,\r\n3\r\n");
        QStringList ran;
        const int status = run([&](const QString& line) {
            ran << line;
            if (line == QLatin1String("2"))
                row.end();
            return true;
        });
        EXPECT_EQ(ran, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        EXPECT_EQ(status, BatchJobFailed);
        EXPECT_EQ(testutil::readFile(jobFile), QByteArray("2\r\n@,\r\n3\r\n"));
        EXPECT_TRUE(logHas(QStringLiteral("Ende gewählt: der Lauf endet"))) << batch.logged.join(u'\n').toStdString();
    }
    sp.program().EndPending = false;
}

// A job file that is a link is refused before any job runs: the link and the
// file it leads to stay as they were.
TEST_F(BatchJobFile, ALinkedJobFileIsRefusedBeforeAnyJob)
{
    const QString target = inst.path(QStringLiteral("jobs.txt"));
    testutil::writeFile(target, "1\r\n");
    ASSERT_TRUE(QFile::link(target, jobFile));
    int jobs = 0;
    EXPECT_EQ(run([&](const QString&) { return ++jobs > 0; }), BatchCannotStart);
    EXPECT_EQ(jobs, 0);
    EXPECT_TRUE(QFileInfo(jobFile).isSymLink());
    EXPECT_EQ(testutil::readFile(target), QByteArray("1\r\n"));
    EXPECT_TRUE(logHas(QStringLiteral("fl.dat  ist ein symbolischer Verweis"))) << batch.logged.join(u'\n').toStdString();
}

} // namespace
