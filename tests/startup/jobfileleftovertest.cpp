// What a start does with the files that a killed run left beside its job
// file, laid out as the run leaves them in each state: it finishes the run's
// change where the job file is the run's, sets the run's lines aside under a
// visible name that it names where another program's job file took the name,
// leaves alone what a run still holds (its lock) or a run on another machine
// left, and removes nothing that holds a line which is not done elsewhere.
#include "common/testutil.h"
#include "frame/durablefile.h"
#include "frame/interaction.h"
#include "frame/program.h"
#include "startup/batchlock.h"
#include "startup/jobfilecheck.h"
#include "startup/jobfileswap.h"
#include "startup/tarnstart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

using jobfilecheck::Standing;

// The name of a file of round 1 of a run (of process pid) beside fl.dat.
QString roundFile(const QString& host, const QByteArray& w, const QByteArray& r, const char* suffix,
                  qint64 pid = 4711)
{
    return QStringLiteral("fl.dat.%1@%2-0a1b2c3d-1-%3-%4.%5")
        .arg(QString::number(pid), host, QString::fromLatin1(contentSum(w)), QString::fromLatin1(contentSum(r)),
             QLatin1String(suffix));
}

class JobFileLeftovers : public testutil::SharedInstallationTest<> {
protected:
    // A start with the switch, and what it said.
    QString start(const char* sw = "/fl")
    {
        testutil::ScriptedProgram next;
        BatchInteraction batch;
        next.program().ui = &batch;
        EXPECT_EQ(Main(inst.programFile(), QString::fromLatin1(sw)).action, StartAction::Batch);
        setAside = next.program().JobFilesSetAsideAtStart;
        return batch.logged.join(u'\n');
    }
    Standing now() const { return jobfilecheck::standing(inst.dir(), QStringLiteral("fl.dat")); }
    void put(const QString& name, const QByteArray& bytes) { testutil::writeFile(inst.path(name), bytes); }

    const QByteArray read = "99\r\n1\r\n"; // what the killed run read: 1 completed, 99 did not
    const QByteArray left = "99\r\n";      // the lines it left
    QStringList setAside;
};

// Killed after it moved the job file aside, before its lines took the name
// (where the file system cannot exchange): with no job file, they take it;
// where another program made one meanwhile (echo 7 >> fl.dat), that one stays
// and the killed run's lines stand beside it under a ".kept" name that the
// start names, whatever the switch of the start.
TEST_F(JobFileLeftovers, TheLinesOfARunKilledAsideTakeTheNameOrStandBesideAnotherJobFile)
{
    struct Row {
        const char* name;
        QByteArray madeMeanwhile; // empty: none
        const char* sw;
    };
    for (const Row& row : {Row{"noJobFile", "", "/fl"}, Row{"jobFileMade", "7\r\n", "/fl"},
                           Row{"jobFileMadeStartOfAnotherSwitch", "7\r\n", "/dr"}}) {
        SCOPED_TRACE(row.name);
        put(roundFile(hostMark(), left, read, "swap"), left);
        put(roundFile(hostMark(), left, read, "aside"), read);
        if (!row.madeMeanwhile.isEmpty())
            put(QStringLiteral("fl.dat"), row.madeMeanwhile);
        const QString said = start(row.sw);
        const Standing s = now();
        EXPECT_EQ(jobfilecheck::runFiles(inst.dir(), QStringLiteral("fl.dat")), QStringList()) << said.toStdString();
        EXPECT_EQ(s.count("99"), 1) << jobfilecheck::show(s).toStdString() << said.toStdString();
        EXPECT_EQ(s.count("1"), 0) << jobfilecheck::show(s).toStdString();
        if (row.madeMeanwhile.isEmpty()) {
            EXPECT_EQ(testutil::readFile(inst.path("fl.dat")), left);
            continue;
        }
        EXPECT_EQ(testutil::readFile(inst.path("fl.dat")), row.madeMeanwhile);
        const QStringList kept = jobfilecheck::keptFiles(inst.dir(), QStringLiteral("fl.dat"));
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(testutil::readFile(inst.path(kept.front())), left);
        EXPECT_TRUE(said.contains(kept.front()) && said.contains(QStringLiteral("abgebrochener Lauf")))
            << said.toStdString();
        EXPECT_EQ(setAside, QStringList{QStringLiteral("fl.dat")});
        QFile::remove(inst.path(kept.front()));
        QFile::remove(inst.path("fl.dat"));
    }
}

// A run is alive as long as it holds its switch's lock, on this machine or on
// another: its files are left as they are, whatever process number their
// names carry (one that ended, or one that runs again under another
// program: once the lock is free, a killed run's files whose process number
// a running process has taken since are judged all the same). Files that a
// run on another machine left are that machine's: named, and left as they
// are.
TEST_F(JobFileLeftovers, TheFilesOfALiveRunOrOfAnotherMachineAreLeftAlone)
{
    put(roundFile(hostMark(), left, read, "swap"), left);
    put(roundFile(hostMark(), left, read, "aside"), read);
    const QString cwd = QDir::currentPath();
    const auto back = qScopeGuard([&] { QDir::setCurrent(cwd); });
    {
        // A run holds the lock of fl.dat: a start of another switch leaves its files.
        BatchLock running;
        QDir::setCurrent(inst.dir());
        ASSERT_EQ(running.claim(QStringLiteral("/fl")), QString());
        start("/dr");
        EXPECT_EQ(jobfilecheck::runFiles(inst.dir(), QStringLiteral("fl.dat")).size(), 2);
        EXPECT_FALSE(QFileInfo::exists(inst.path("fl.dat")));
    }
    // Once the lock is free, the next start finishes the run's change.
    start("/dr");
    EXPECT_EQ(testutil::readFile(inst.path("fl.dat")), left);
    QFile::remove(inst.path("fl.dat"));
    // The process number of a killed run that this very process has now.
    const qint64 reused = QCoreApplication::applicationPid();
    put(roundFile(hostMark(), left, read, "swap", reused), left);
    put(roundFile(hostMark(), left, read, "aside", reused), read);
    start("/dr");
    EXPECT_EQ(testutil::readFile(inst.path("fl.dat")), left);
    EXPECT_EQ(jobfilecheck::runFiles(inst.dir(), QStringLiteral("fl.dat")), QStringList());
    QFile::remove(inst.path("fl.dat"));

    const QString elsewhere = roundFile(QStringLiteral("othermachine"), left, read, "aside");
    put(elsewhere, read);
    const QString said = start();
    EXPECT_EQ(testutil::readFile(inst.path(elsewhere)), read);
    EXPECT_TRUE(said.contains(elsewhere) && said.contains(QStringLiteral("othermachine"))) << said.toStdString();
    EXPECT_FALSE(QFileInfo::exists(inst.path("fl.dat")));
    QFile::remove(inst.path(elsewhere));
}

// Files of the version before, which carry no machine and no round: the
// pair of a run killed after it moved the job file aside is finished as its
// state says; a file that holds another program's lines under such a name,
// or a temporary file that is no copy of the job file, is set aside and
// named; one that is empty or a copy of the job file goes.
TEST_F(JobFileLeftovers, FilesOfTheVersionBeforeAreJudgedByWhatTheyHold)
{
    const auto older = [](const QString& rest) { return QStringLiteral(".fl.dat.4712-0a1b2c3e") + rest; };
    put(older(QStringLiteral("-%1-%2.swap").arg(QString::fromLatin1(contentSum(left)),
                                                 QString::fromLatin1(contentSum(read)))),
        left);
    put(older(QStringLiteral("-%1.swap").arg(QString::fromLatin1(contentSum(read)))), read);
    put(QStringLiteral(".fl.dat.4713-0a1b2c3f.part"), "5\r\n6\r\n");
    put(QStringLiteral(".fl.dat.4714-0a1b2c40.part"), QByteArray());
    put(QStringLiteral(".fl.dat.4715-0a1b2c41-%1.swap").arg(QString::fromLatin1(contentSum("3\r\n"))), "8\r\n");
    const QString said = start();
    const Standing s = now();
    EXPECT_EQ(jobfilecheck::runFiles(inst.dir(), QStringLiteral("fl.dat")), QStringList()) << said.toStdString();
    EXPECT_EQ(s.jobFile, QList<QByteArray>{"99"}) << jobfilecheck::show(s).toStdString() << said.toStdString();
    for (const QByteArray& line : {QByteArray("5"), QByteArray("6"), QByteArray("8")})
        EXPECT_EQ(s.kept.count(line), 1) << jobfilecheck::show(s).toStdString();
    for (const QString& k : jobfilecheck::keptFiles(inst.dir(), QStringLiteral("fl.dat")))
        EXPECT_TRUE(said.contains(k)) << k.toStdString() << said.toStdString();
}

} // namespace
