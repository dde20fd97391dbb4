// A batch run killed at every write, flush, rename and removal of its job
// file's end, with the file system exchanging two files and refusing to;
// before the next start another program does nothing, makes the job file,
// appends to it, replaces it, or removes the hidden files beside it. A writer
// that opened the job file before the run's last read writes a line after
// it, just before the kill or at the first step of the end. Nothing of either
// side is lost, left hidden, doubled or deleted: the next start leaves every
// line that is not done in the job file or in a ".kept" file it names.
#include "common/crashrunner.h"
#include "common/testlinks.h"
#include "common/testutil.h"
#include "frame/durablefile.h"
#include "frame/interaction.h"
#include "frame/program.h"
#include "frame/programscope.h"
#include "startup/batchrun.h"
#include "startup/batchswitches.h"
#include "startup/jobfile.h"
#include "startup/jobfilecheck.h"
#include "startup/tarnstart.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

using jobfilecheck::Standing;

const QByteArray kJobs = "99\r\n1\r\n";  // 99 fails, 1 completes
const QByteArray kAppended = "7\r\n";    // appended while the run goes on
const QByteArray kLate = "8\r\n";        // written after the run's last read
const QByteArray kOthers = "5\r\n";      // made or appended by another program before the next start
const QByteArray kReplacement = "2\r\n"; // another program's job file in its place

// When the late writer writes: right before the operation the run is killed
// at, or at the first operation of the end (the run then carries it).
enum class LateAt { Kill, First };

// The run in the child: job 1 appends a line and opens the job file as a
// writer that keeps it open; from then on the crash point counts.
void runUpToTheCrashPoint(LateAt when)
{
    const QString folder = testutil::crashFolder();
    ASSERT_FALSE(folder.isEmpty());
    ProgramScope scope;
    // A writer that holds the file is waited for a moment only.
    setLateWriterWait(std::chrono::milliseconds(200));
    BatchInteraction batch(folder + QStringLiteral("/fl.err"));
    scope.program().ui = &batch;
    ASSERT_EQ(Main(folder + QStringLiteral("/tarn"), QStringLiteral("/fl")).action, StartAction::Batch);
    int writer = -1;
    ReplacedLinks links;
    jobfilecheck::runJobsWith(links, "/fl", [&](const JobParts& job) {
        if (job.first != QLatin1String("1"))
            return false;
        const QByteArray path = QFile::encodeName(folder + QStringLiteral("/fl.dat"));
        const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
        EXPECT_EQ(::write(fd, kAppended.constData(), size_t(kAppended.size())), kAppended.size());
        ::close(fd);
        writer = ::open(path.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
        testutil::armCrashPointFromEnvironment();
        const int at = when == LateAt::First ? 1 : qEnvironmentVariableIntValue("TARN_CRASH_AT");
        if (at > 0)
            crashpoint::interleave(at, [&] {
                EXPECT_EQ(::write(writer, kLate.constData(), size_t(kLate.size())), kLate.size());
                ::close(std::exchange(writer, -1));
            });
        return true;
    });
    RunBatch(QStringLiteral("/fl"));
    testutil::noteCrashOperations();
    if (writer >= 0)
        ::close(writer);
}

TEST(JobFileKilledChild, DISABLED_ExchangingLateAtKill) { runUpToTheCrashPoint(LateAt::Kill); }
TEST(JobFileKilledChild, DISABLED_ExchangingLateFirst) { runUpToTheCrashPoint(LateAt::First); }
TEST(JobFileKilledChild, DISABLED_RenamingLateAtKill)
{
    crashpoint::refuseRenames(EINVAL);
    runUpToTheCrashPoint(LateAt::Kill);
}
TEST(JobFileKilledChild, DISABLED_RenamingLateFirst)
{
    crashpoint::refuseRenames(EINVAL);
    runUpToTheCrashPoint(LateAt::First);
}

// What another program does between the kill and the next start.
enum class Meanwhile { Nothing, MakeJobFile, Append, Replace, RemoveHidden };

const char* nameOf(Meanwhile m)
{
    switch (m) {
    case Meanwhile::Nothing:
        return "nothing";
    case Meanwhile::MakeJobFile:
        return "makes the job file";
    case Meanwhile::Append:
        return "appends";
    case Meanwhile::Replace:
        return "replaces the job file";
    case Meanwhile::RemoveHidden:
        return "removes the hidden files";
    }
    return "";
}

void doMeanwhile(const QString& folder, Meanwhile m)
{
    const QString jobFile = folder + QStringLiteral("/fl.dat");
    switch (m) {
    case Meanwhile::Nothing:
        break;
    case Meanwhile::MakeJobFile:
        // As "echo 5 >> fl.dat" does where no job file stands; where one
        // stands, it takes the line too.
    case Meanwhile::Append: {
        const int fd = ::open(QFile::encodeName(jobFile).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, kOthers.constData(), size_t(kOthers.size())), kOthers.size());
        ::close(fd);
        break;
    }
    case Meanwhile::Replace:
        testutil::replaceByRename(jobFile, kReplacement);
        break;
    case Meanwhile::RemoveHidden:
        for (const QString& hidden : QDir(folder).entryList({QStringLiteral(".fl.dat*")},
                                                            QDir::Files | QDir::Hidden | QDir::System))
            ASSERT_TRUE(QFile::remove(QDir(folder).filePath(hidden)));
        break;
    }
}

class JobFileKilled : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(inst.ok());
        testutil::writeFile(inst.path("fl.dat"), kJobs);
    }
    // The next start after the other program's deed, and what it leaves.
    void checkAfterKill(const QString& killed, int n, Meanwhile m)
    {
        SCOPED_TRACE(QStringLiteral("killed at operation %1, then another program %2").arg(n).arg(
                         QString::fromLatin1(nameOf(m))).toStdString());
        const QString folder = killed + QStringLiteral("-after");
        QDir(folder).removeRecursively();
        ASSERT_TRUE(jobfilecheck::copyFolderKeepingLinks(killed, folder));
        const bool lateWritten = n > 0 || QByteArray(GetParam()).endsWith("First");
        const QString before = QDir(folder).entryList(QDir::Files | QDir::Hidden).join(u' ');
        doMeanwhile(folder, m);
        testutil::ScriptedProgram next;
        BatchInteraction batch;
        next.program().ui = &batch;
        ASSERT_EQ(Main(folder + QStringLiteral("/tarn"), QStringLiteral("/fl")).action, StartAction::Batch);
        const QString log = batch.logged.join(u'\n');
        const Standing now = jobfilecheck::standing(folder, QStringLiteral("fl.dat"));
        const std::string seen = (jobfilecheck::show(now) + u'\n' + log + QStringLiteral("\nbefore: ") + before)
                                     .toStdString();
        // Nothing hidden or half done stays; whatever was set aside is named.
        EXPECT_EQ(jobfilecheck::runFiles(folder, QStringLiteral("fl.dat")), QStringList()) << seen;
        for (const QString& k : jobfilecheck::keptFiles(folder, QStringLiteral("fl.dat")))
            EXPECT_TRUE(log.contains(k)) << k.toStdString() << " is not named\n" << seen;
        // No line twice; the completed job at most once more.
        for (const QByteArray& line : {QByteArray("99"), QByteArray("7"), QByteArray("8"), QByteArray("1"),
                                       QByteArray("5")})
            EXPECT_LE(now.count(line), 1) << line.toStdString() << " doubled\n" << seen;
        if (m == Meanwhile::Replace) {
            // The other program's file stands; what it replaced went by its deed.
            EXPECT_EQ(now.jobFile, QList<QByteArray>{"2"}) << seen;
            return;
        }
        // Nothing of either side lost.
        EXPECT_EQ(now.count("99"), 1) << seen;
        EXPECT_EQ(now.count("7"), 1) << seen;
        EXPECT_EQ(now.count("8"), lateWritten ? 1 : 0) << seen;
        if (m == Meanwhile::MakeJobFile || m == Meanwhile::Append) {
            EXPECT_TRUE(now.jobFile.contains("5")) << seen;
            return;
        }
        // Without another program's file, the job file holds it all again.
        EXPECT_TRUE(now.kept.isEmpty()) << seen;
    }
    void run(bool share, int part)
    {
        const testutil::CrashRuns runs = testutil::runEveryCrashPoint(
            QStringLiteral("JobFileKilledChild.DISABLED_") + QString::fromLatin1(GetParam()),
            [&](const QString& name) {
                const QString dir = tmp.filePath(name);
                EXPECT_TRUE(testutil::copyTree(inst.dir(), dir));
                return dir;
            },
            [&](const QString& folder, int n) {
                for (Meanwhile m : {Meanwhile::Nothing, Meanwhile::MakeJobFile, Meanwhile::Append,
                                    Meanwhile::Replace, Meanwhile::RemoveHidden})
                    checkAfterKill(folder, n, m);
            },
            share ? testutil::CrashShare{part, 2} : testutil::CrashShare{});
        RecordProperty("operations", runs.operations);
    }

    testutil::TempInstallation inst;
    QTemporaryDir tmp;
};

TEST_P(JobFileKilled, TheNextStartLosesHidesAndDoublesNothing_EvenSteps) { run(true, 0); }
TEST_P(JobFileKilled, TheNextStartLosesHidesAndDoublesNothing_OddSteps) { run(true, 1); }

INSTANTIATE_TEST_SUITE_P(FileSystems, JobFileKilled,
                         ::testing::Values("ExchangingLateAtKill", "ExchangingLateFirst", "RenamingLateAtKill",
                                           "RenamingLateFirst"),
                         [](const auto& i) { return std::string(i.param); });

} // namespace
