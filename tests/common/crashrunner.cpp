/*
 * Drives an operation through its crash points, one child process per point. The parent first runs
 * the child test without a crash to learn how many points the operation passes. It then starts the
 * points of its share in small batches, each in a fresh folder from copyOf, and hands every folder
 * to check. The child reads its folder and point from the environment set by startChild and writes
 * its count into the folder's operations file.
 */
#include "common/crashrunner.h"
#include "common/testutil.h"
#include "frame/durablefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Starts this same executable on the one child test, with disabled tests allowed so that a
// DISABLED_ test runs, and output channels merged so that a failure message shows all of it.
std::unique_ptr<QProcess> startChild(const QString& childTest, const QString& folder, int n)
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = testutil::childTestEnvironment();
    env.insert(QStringLiteral("TARN_CRASH_DIR"), folder);
    env.insert(QStringLiteral("TARN_CRASH_AT"), QString::number(n));
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QCoreApplication::applicationFilePath(),
             {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + childTest});
    return p;
}

} // namespace

QString testutil::crashFolder()
{
    return qEnvironmentVariable("TARN_CRASH_DIR");
}

void testutil::armCrashPointFromEnvironment()
{
    crashpoint::reset();
    crashpoint::arm(qEnvironmentVariableIntValue("TARN_CRASH_AT"));
}

void testutil::noteCrashOperations()
{
    writeFile(crashFolder() + QStringLiteral("/operations"), QByteArray::number(crashpoint::count()));
}

testutil::CrashRuns testutil::runEveryCrashPoint(const QString& childTest,
                                                 const std::function<QString(const QString&)>& copyOf,
                                                 const std::function<void(const QString&, int)>& check,
                                                 CrashShare share)
{
    CrashRuns counts;
    const QString whole = copyOf(QStringLiteral("whole"));
    auto dry = startChild(childTest, whole, 0);
    EXPECT_TRUE(dry->waitForFinished(120000));
    EXPECT_EQ(dry->exitCode(), 0) << dry->readAll().toStdString();
    counts.operations = readFile(whole + QStringLiteral("/operations")).toInt();
    counts.runs = 1;
    EXPECT_GT(counts.operations, 3) << "the operation passed no crash points";
    check(whole, 0);
    // Without a correct uncrashed run the count bounds nothing, so no crash run starts.
    if (::testing::Test::HasFailure())
        return counts;

    struct Child {
        int n;
        QString folder;
        std::unique_ptr<QProcess> process;
    };
    // With 5 operations and share {index 1, count 2}, the points 1, 3 and 5 run.
    std::vector<int> points;
    for (int n = 1; n <= counts.operations; ++n)
        if (n % share.count == share.index)
            points.push_back(n);
    // Two or three children at a time: qMin caps at 3, qMax raises a one-thread machine to 2.
    const std::size_t parallel = std::size_t(qMax(2, qMin(3, QThread::idealThreadCount())));
    for (std::size_t first = 0; first < points.size(); first += parallel) {
        std::vector<Child> children;
        for (std::size_t k = first; k < first + parallel && k < points.size(); ++k) {
            const int n = points[k];
            const QString folder = copyOf(QStringLiteral("crash%1").arg(n));
            children.push_back({n, folder, startChild(childTest, folder, n)});
        }
        for (Child& c : children) {
            EXPECT_TRUE(c.process->waitForFinished(120000));
            // A crashed child must end with crashpoint's exit code, showing it stopped at its
            // point rather than finishing.
            EXPECT_EQ(c.process->exitCode(), crashpoint::ExitCode)
                << "crash at " << c.n << ": " << c.process->readAll().toStdString();
            ++counts.runs;
            check(c.folder, c.n);
            // Each crash folder goes once checked; the whole-run folder stays.
            QDir(c.folder).removeRecursively();
        }
        // A failure stops further batches, but every child of the current batch is still waited
        // for and checked.
        if (::testing::Test::HasFailure())
            break;
    }
    return counts;
}
