// A batch run killed at every write, flush and rename of its job file's
// rewrite, with the file system exchanging two files and refusing to: the
// next start leaves the job file holding every job or the jobs that were left,
// never a hidden file beside it, and nothing of another program's (a line
// appended while the run went on) lost.
#include "common/crashrunner.h"
#include "common/testlinks.h"
#include "common/testutil.h"
#include "frame/durablefile.h"
#include "frame/interaction.h"
#include "frame/program.h"
#include "frame/programscope.h"
#include "startup/batchrun.h"
#include "startup/batchswitches.h"
#include "startup/tarnstart.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <string_view>
#include <gtest/gtest.h>

namespace {

const QByteArray kJobs = "99\r\n1\r\n";
const QByteArray kAppended = "7\r\n";

// The run: job 99 fails, job 1 completes and, while it runs, another program
// appends a line; from then on the crash point counts.
void runUpToTheCrashPoint()
{
    const QString folder = testutil::crashFolder();
    ASSERT_FALSE(folder.isEmpty());
    ProgramScope scope;
    BatchInteraction batch(folder + QStringLiteral("/fl.err"));
    scope.program().ui = &batch;
    ASSERT_EQ(Main(folder + QStringLiteral("/tarn"), QStringLiteral("/fl")).action, StartAction::Batch);
    ReplacedLinks links;
    for (BatchSwitch& s : links.edit<BatchSwitches>().table)
        if (s.name == std::string_view("/fl"))
            s.run = [&](const JobParts& job) {
                if (job.first != QLatin1String("1"))
                    return false;
                QFile jobFile(folder + QStringLiteral("/fl.dat"));
                EXPECT_TRUE(jobFile.open(QIODevice::Append));
                jobFile.write(kAppended);
                jobFile.close();
                testutil::armCrashPointFromEnvironment();
                return true;
            };
    RunBatch(QStringLiteral("/fl"));
    testutil::noteCrashOperations();
}

TEST(JobFileKilledChild, DISABLED_Exchanging)
{
    runUpToTheCrashPoint();
}

TEST(JobFileKilledChild, DISABLED_Renaming)
{
    crashpoint::refuseRenames(EINVAL);
    runUpToTheCrashPoint();
}

class JobFileKilled : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(inst.ok());
        testutil::writeFile(inst.path("fl.dat"), kJobs);
    }
    // The next start, and what it leaves beside the job file.
    void checkAfterKill(const QString& folder, int n)
    {
        SCOPED_TRACE(QStringLiteral("killed at operation %1").arg(n).toStdString());
        testutil::ScriptedProgram next;
        BatchInteraction batch;
        next.program().ui = &batch;
        ASSERT_EQ(Main(folder + QStringLiteral("/tarn"), QStringLiteral("/fl")).action, StartAction::Batch);
        const QString log = batch.logged.join(u'\n');
        EXPECT_EQ(QDir(folder).entryList({QStringLiteral(".fl.dat*")}, QDir::Files | QDir::Hidden), QStringList())
            << log.toStdString();
        const QByteArray left = testutil::readFile(folder + QStringLiteral("/fl.dat"));
        QByteArray kept;
        for (const QString& k : QDir(folder).entryList({QStringLiteral("fl.dat*.kept")}, QDir::Files)) {
            EXPECT_TRUE(log.contains(k)) << k.toStdString() << " is not named";
            kept += testutil::readFile(folder + u'/' + k);
        }
        if (n == 0) {
            EXPECT_EQ(left, QByteArray("99\r\n7\r\n"));
            return;
        }
        // Every job, or the jobs left; the appended line in either.
        EXPECT_TRUE(left == kJobs + kAppended || left == "99\r\n7\r\n") << left.toStdString() << log.toStdString();
        EXPECT_TRUE(kept.isEmpty()) << kept.toStdString();
    }

    testutil::TempInstallation inst;
    QTemporaryDir tmp;
};

TEST_P(JobFileKilled, TheNextStartLeavesEveryJobOrTheJobsLeft)
{
    const testutil::CrashRuns runs = testutil::runEveryCrashPoint(
        QStringLiteral("JobFileKilledChild.DISABLED_") + QString::fromLatin1(GetParam()),
        [&](const QString& name) {
            const QString dir = tmp.filePath(name);
            EXPECT_TRUE(testutil::copyTree(inst.dir(), dir));
            return dir;
        },
        [&](const QString& folder, int n) { checkAfterKill(folder, n); });
    RecordProperty("operations", runs.operations);
}

INSTANTIATE_TEST_SUITE_P(FileSystems, JobFileKilled, ::testing::Values("Exchanging", "Renaming"),
                         [](const auto& i) { return std::string(i.param); });

} // namespace
