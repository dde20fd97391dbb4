// A batch prediction killed at any write, flush, rename or name mark of its
// output (result file, PDF, archive entry, job file): after the next start no
// empty or cut file stands under a final name, nothing of the killed run is left
// behind, no result number is used up, and the job file holds its job or, once
// the job was done, is gone.
#include "common/crashrunner.h"
#include "common/testutil.h"
#include "frame/durablefile.h"
#include "frame/interaction.h"
#include "frame/outputfiles.h"
#include "frame/program.h"
#include "frame/programscope.h"
#include "startup/batchrun.h"
#include "startup/tarnstart.h"
#include "printing/printoutput.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using testutil::readFile;

const char* FixedClock = "2024-03-07T10:00:00";

TEST(PredictionCrashChild, DISABLED_PredictUpToItsCrashPoint)
{
    const QString folder = testutil::crashFolder();
    ASSERT_FALSE(folder.isEmpty());
    ProgramScope scope;
    BatchInteraction batch(folder + QStringLiteral("/pr.err"));
    scope.program().ui = &batch;
    crashpoint::watchDatabases();
    ASSERT_EQ(Main(folder + QStringLiteral("/tarn"), QStringLiteral("/pr")).action, StartAction::Batch);
    testutil::armCrashPointFromEnvironment();
    const int status = RunBatch(QStringLiteral("/pr"));
    testutil::noteCrashOperations();
    EXPECT_EQ(status, BatchDone) << batch.logged.join(u'\n').toStdString();
}

// The crash points are shared out over four tests (by their number modulo
// four), each judged as the whole would be.
class PredictionKilled : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(inst.ok());
        QDir(inst.path("results")).removeRecursively();
        testutil::writeFile(inst.path("pr.dat"), "0,Standard\r\n");
        // The result file's date is the run's: every run writes the same bytes.
        qputenv("TARN_FIXED_CLOCK", FixedClock);
    }
    void TearDown() override { qunsetenv("TARN_FIXED_CLOCK"); }

    void checkAfterKill(const QString& folder, int n)
    {
        SCOPED_TRACE(QStringLiteral("killed at operation %1").arg(n).toStdString());
        const QString results = folder + QStringLiteral("/results");
        const QString slk = QStringLiteral("A0000000.slk");
        // What stands under a final name is complete.
        for (const QString& name : QDir(results).entryList(QDir::Files)) {
            const QByteArray bytes = readFile(results + u'/' + name);
            if (name.endsWith(QStringLiteral(".slk"))) {
                EXPECT_EQ(name, slk);
                if (n == 0)
                    wholeResult = bytes;
                EXPECT_EQ(bytes, wholeResult) << name.toStdString() << " is cut";
            } else {
                EXPECT_TRUE(name.endsWith(QStringLiteral(".pdf"))) << name.toStdString();
                EXPECT_TRUE(bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF"))
                    << name.toStdString() << " is empty or cut (" << bytes.size() << " bytes)";
            }
        }
        const bool written = QFile::exists(results + u'/' + slk);
        (written ? outcomes.second : outcomes.first)++;
        const QString jobFile = folder + QStringLiteral("/pr.dat");
        if (n == 0) {
            EXPECT_FALSE(QFile::exists(jobFile));
        } else if (QFile::exists(jobFile)) {
            EXPECT_EQ(readFile(jobFile), QByteArray("0,Standard\r\n"));
        }

        // The next start removes what the killed run reserved or began, and
        // the result number is the first that no complete file uses.
        testutil::ScriptedProgram next;
        ASSERT_EQ(Main(folder + QStringLiteral("/tarn"), QStringLiteral("/pr")).action, StartAction::Batch);
        EXPECT_EQ(QDir(results).entryList(QDir::Files | QDir::Hidden).filter(QRegularExpression(QStringLiteral("^\\."))),
                  QStringList());
        EXPECT_EQ(QDir(folder).entryList({QStringLiteral(".pr.dat*")}, QDir::Files | QDir::Hidden), QStringList());
        // A run killed before it made the result folder leaves none; the next
        // run makes it before it takes a name.
        QDir().mkpath(results);
        QString directory = QStringLiteral("results"), name;
        ReservedName taken;
        ASSERT_TRUE(WahlErgDatei(directory, QStringLiteral("0"), QStringLiteral(".slk"), name, 1, &taken));
        EXPECT_EQ(name, written ? QStringLiteral("A0000001.slk") : slk);
    }

    testutil::TempInstallation inst;
    QTemporaryDir tmp;
    QByteArray wholeResult;
    std::pair<int, int> outcomes; // runs without and with the result file
};

TEST_P(PredictionKilled, EveryCrashPointLeavesCompleteFilesAndNoUsedUpNumber)
{
    const testutil::CrashRuns runs = testutil::runEveryCrashPoint(
        QStringLiteral("PredictionCrashChild.DISABLED_PredictUpToItsCrashPoint"),
        [&](const QString& name) {
            const QString dir = tmp.filePath(name);
            EXPECT_TRUE(testutil::copyTree(inst.dir(), dir));
            return dir;
        },
        [&](const QString& folder, int n) { checkAfterKill(folder, n); }, testutil::CrashShare{GetParam(), 4});
    RecordProperty("operations", runs.operations);
    RecordProperty("runs", runs.runs);
    RecordProperty("withoutResult", outcomes.first);
    RecordProperty("withResult", outcomes.second);
    EXPECT_GT(outcomes.first, 0);
    EXPECT_GT(outcomes.second, 1);
}

INSTANTIATE_TEST_SUITE_P(Shares, PredictionKilled, ::testing::Range(0, 4));

} // namespace
