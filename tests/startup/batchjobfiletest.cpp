#include "common/testlinks.h"
#include "common/testutil.h"
#include "frame/interaction.h"
#include "frame/program.h"
#include "startup/batchrun.h"
#include "startup/batchswitches.h"
#include "startup/tarnstart.h"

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

// A writer that keeps the replaced file open past the wait: what it wrote
// meanwhile is kept, and the run says that later lines of it would be lost and
// how to append instead.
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
    appender->close();
    EXPECT_EQ(status, BatchJobFailed);
    EXPECT_EQ(testutil::readFile(jobFile), QByteArray("8\r\n"));
    EXPECT_TRUE(logHas(QStringLiteral("länger als 5 Sekunden"))) << batch.logged.join(u'\n').toStdString();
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
