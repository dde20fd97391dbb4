// A call of the job file's end that fails, whichever it is and whatever the
// system says (EINVAL, EPERM, EXDEV, ENOSPC, EIO, EMLINK), on a file system
// that exchanges two files, on one that refuses the exchange, and on one that
// refuses the rename that never replaces as well (the second name then takes
// its place): the job list stays under its name or under a visible one that
// ".err" names, ".err" says what happened and nothing else, and the next start
// deletes no line that is not done.
#include "common/testlinks.h"
#include "common/testutil.h"
#include "frame/durablefile.h"
#include "frame/interaction.h"
#include "frame/program.h"
#include "startup/batchrun.h"
#include "startup/batchswitches.h"
#include "startup/jobfilecheck.h"
#include "startup/tarnstart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

using jobfilecheck::Standing;

const QByteArray kFailJobs = "99\r\n1\r\n"; // 99 fails, 1 completes
const QByteArray kFailAppended = "7\r\n";   // appended while the run goes on

struct FailRow {
    const char* name;
    int flagsRefusal;    // the renames with flags refused so (0: the file system exchanges)
    int code;            // what the failing call says
    bool onward = false; // every call from that one on fails so (a file system that goes on refusing)
};
void PrintTo(const FailRow& r, std::ostream* os) { *os << r.name; }

class JobFileCallFails : public testutil::SharedInstallationTest<::testing::TestWithParam<FailRow>> {
protected:
    void SetUp() override
    {
        SharedInstallationTest::SetUp();
        if (HasFatalFailure())
            return;
        sp.program().ui = &batch;
        ASSERT_EQ(Main(inst.programFile(), QStringLiteral("/fl")).action, StartAction::Batch);
        jobFile = inst.path(QStringLiteral("fl.dat"));
    }
    void TearDown() override
    {
        crashpoint::refuseRenames(0);
        crashpoint::reset();
    }
    // The run with the n-th operation of the job file's end failing (0: none);
    // the number of operations it passed.
    int runFailingAt(int n, int& status)
    {
        testutil::writeFile(jobFile, kFailJobs);
        batch.logged.clear();
        const FailRow& row = GetParam();
        crashpoint::refuseRenames(row.flagsRefusal);
        ReplacedLinks links;
        jobfilecheck::runJobsWith(links, "/fl", [&](const JobParts& job) {
            if (job.first != QLatin1String("1"))
                return false;
            QFile append(jobFile);
            EXPECT_TRUE(append.open(QIODevice::Append));
            append.write(kFailAppended);
            append.close();
            crashpoint::reset();
            crashpoint::failAt(n, row.code, row.onward);
            return true;
        });
        status = RunBatch(QStringLiteral("/fl"));
        const int passed = crashpoint::count();
        crashpoint::reset();
        crashpoint::refuseRenames(0);
        return passed;
    }
    QString log() const { return batch.logged.join(u'\n'); }
    // What the run says must be so.
    void checkRunSaysTheTruth(int status)
    {
        const QString said = log();
        const std::string seen = (jobfilecheck::show(jobfilecheck::standing(inst.dir(), QStringLiteral("fl.dat"))) +
                                  u'\n' + said + u'\n' +
                                  QDir(inst.dir()).entryList(QDir::Files | QDir::Hidden).join(u' '))
                                     .toStdString();
        EXPECT_EQ(status, BatchJobFailed) << seen;
        // Every file the run left beside the job file is named.
        for (const QString& f : jobfilecheck::runFiles(inst.dir(), QStringLiteral("fl.dat")) +
                                    jobfilecheck::keptFiles(inst.dir(), QStringLiteral("fl.dat")))
            EXPECT_TRUE(said.contains(f)) << f.toStdString() << " is not named\n" << seen;
        // The job list that is not done stands under its name or a visible
        // one, hidden nowhere.
        QList<QByteArray> visible = jobfilecheck::standing(inst.dir(), QStringLiteral("fl.dat")).jobFile;
        for (const QString& f : QDir(inst.dir()).entryList({QStringLiteral("fl.dat.*")}, QDir::Files))
            visible << jobfilecheck::linesOf(testutil::readFile(inst.path(f)));
        EXPECT_TRUE(visible.contains("99") && visible.contains("7")) << seen;
        // "As it was" only where it is so.
        if (said.contains(QStringLiteral("bleibt, wie sie war"))) {
            EXPECT_EQ(testutil::readFile(jobFile), kFailJobs + kFailAppended) << seen;
        }
        EXPECT_FALSE(said.contains(QStringLiteral("auf dem neuen Stand"))) << seen;
    }
    // The next start without a failing call: every line that is not done
    // stands once, and nothing of the run is left.
    void checkNextStart()
    {
        testutil::ScriptedProgram next;
        BatchInteraction nextBatch;
        next.program().ui = &nextBatch;
        ASSERT_EQ(Main(inst.programFile(), QStringLiteral("/fl")).action, StartAction::Batch);
        const Standing now = jobfilecheck::standing(inst.dir(), QStringLiteral("fl.dat"));
        const std::string seen = (jobfilecheck::show(now) + u'\n' + nextBatch.logged.join(u'\n')).toStdString();
        EXPECT_EQ(now.count("99"), 1) << seen;
        EXPECT_EQ(now.count("7"), 1) << seen;
        EXPECT_LE(now.count("1"), 1) << seen;
        EXPECT_EQ(jobfilecheck::runFiles(inst.dir(), QStringLiteral("fl.dat")), QStringList()) << seen;
        for (const QString& k : jobfilecheck::keptFiles(inst.dir(), QStringLiteral("fl.dat")))
            QFile::remove(inst.path(k));
        QFile::remove(jobFile);
    }

    testutil::ScriptedProgram sp;
    BatchInteraction batch;
    QString jobFile;
};

TEST_P(JobFileCallFails, TheJobListStaysInSightAndTheErrorFileSaysWhatHappened)
{
    int status = -1;
    const int operations = runFailingAt(0, status);
    ASSERT_GE(operations, 4) << "the end passed no operations";
    checkNextStart();
    for (int n = 1; n <= operations + 1; ++n) {
        SCOPED_TRACE("operation " + std::to_string(n) + " fails with " + std::strerror(GetParam().code));
        runFailingAt(n, status);
        checkRunSaysTheTruth(status);
        checkNextStart();
        if (HasFailure())
            break;
    }
}

// Where the exchange and the rename that never replaces are refused, the
// second name that takes their place may fail after the start's check passed
// (from one call on, as on a file system that runs out of room or links):
// the onward rows.
INSTANTIATE_TEST_SUITE_P(
    Calls, JobFileCallFails,
    ::testing::Values(FailRow{"exchangingEINVAL", 0, EINVAL}, FailRow{"exchangingEPERM", 0, EPERM},
                      FailRow{"exchangingEXDEV", 0, EXDEV}, FailRow{"exchangingENOSPC", 0, ENOSPC},
                      FailRow{"exchangingEIO", 0, EIO}, FailRow{"exchangingEMLINK", 0, EMLINK},
                      FailRow{"renamingEINVAL", EINVAL, EINVAL}, FailRow{"renamingEPERM", EINVAL, EPERM},
                      FailRow{"renamingEXDEV", EINVAL, EXDEV}, FailRow{"renamingENOSPC", EINVAL, ENOSPC},
                      FailRow{"renamingEIO", EINVAL, EIO}, FailRow{"renamingEMLINK", EINVAL, EMLINK},
                      FailRow{"renamingEPERMOnward", EINVAL, EPERM, true},
                      FailRow{"renamingENOSPCOnward", EINVAL, ENOSPC, true},
                      FailRow{"renamingEIOOnward", EINVAL, EIO, true},
                      FailRow{"renamingEMLINKOnward", EINVAL, EMLINK, true},
                      FailRow{"exchangingEIOOnward", 0, EIO, true}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
