#include "common/testlinks.h"
#include "common/testutil.h"
#include "frame/durablefile.h"
#include "frame/outputfiles.h"
#include "frame/interaction.h"
#include "frame/program.h"
#include "startup/batchrun.h"
#include "startup/batchswitches.h"
#include "startup/jobfile.h"
#include "startup/jobfilecheck.h"
#include "startup/tarnstart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <linux/fs.h>
#include <fcntl.h>
#include <functional>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <gtest/gtest.h>

// Another program acts on the job file at every step of the run's rewrite
// (while the run goes on, between its check and its rename, inside the
// exchange, after the new file took the name), with the file system
// exchanging files and refusing to (as a FUSE mount or a network file system
// does): whatever it did stands, nothing it made is lost or left under a
// hidden name, and whatever the run set aside is named in the log.
namespace {

enum class Act { Replace, Cut, Append, Remove, Link, ReplaceTwice, WriteLate };

// What the other program did, as far as it could.
struct Deed {
    bool acted = false;
    QByteArray made;          // the content it left under the name (Replace, Cut; the second file of ReplaceTwice)
    QByteArray firstMade;     // ReplaceTwice: its first file
    bool secondDone = false;       // ReplaceTwice: the run came to the next step
    bool firstOverwritten = false; // ReplaceTwice: the second file replaced the first one itself
};

struct MomentRow {
    const char* name;
    QByteArray jobs; // job "1" completes, "99" fails
    Act act;
    bool exchange;   // the file system exchanges two files
};
void PrintTo(const MomentRow& r, std::ostream* os) { *os << r.name; }

class JobFileRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(inst.ok());
        // A writer that holds the replaced file is waited for a moment only.
        setLateWriterWait(std::chrono::milliseconds(100));
        sp.program().ui = &batch;
        ASSERT_EQ(Main(inst.programFile(), QStringLiteral("/fl")).action, StartAction::Batch);
        jobFile = inst.path(QStringLiteral("fl.dat"));
        linkName = inst.path(QStringLiteral("fl.bak"));
    }
    void TearDown() override
    {
        crashpoint::refuseRenames(0);
        crashpoint::reset();
        setLateWriterWait(std::chrono::milliseconds(5000));
    }
    // The other program's action, at the moment it comes.
    void act(Act a, Deed& deed, int step)
    {
        const QByteArray path = QFile::encodeName(jobFile);
        const bool there = QFileInfo::exists(jobFile);
        switch (a) {
        case Act::Replace:
            testutil::replaceByRename(jobFile, "2\r\n");
            deed.acted = true;
            deed.made = "2\r\n";
            break;
        case Act::ReplaceTwice:
            // The first now, the second at the next step.
            testutil::replaceByRename(jobFile, "2\r\n");
            deed.acted = true;
            deed.made = "3\r\n";
            deed.firstMade = "2\r\n";
            crashpoint::interleave(step + 1, [this, &deed] {
                deed.secondDone = true;
                deed.firstOverwritten = testutil::readFile(jobFile) == deed.firstMade;
                testutil::replaceByRename(jobFile, "3\r\n");
            });
            break;
        case Act::Cut:
            // The last job cancelled, in place.
            if (there) {
                QByteArray all = testutil::readFile(jobFile);
                all.chop(2);
                deed.acted = true;
                deed.made = all.left(all.lastIndexOf('\n') + 1);
                testutil::writeFile(jobFile, deed.made);
            }
            break;
        case Act::Append: {
            // As "echo 7 >> fl.dat" does: the file is made when it is not there.
            const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::write(fd, "7\r\n", 3), 3);
            ::close(fd);
            deed.acted = true;
            break;
        }
        case Act::Remove:
            deed.acted = there && ::unlink(path.constData()) == 0;
            break;
        case Act::Link:
            deed.acted = there && ::link(path.constData(), QFile::encodeName(linkName).constData()) == 0;
            break;
        case Act::WriteLate:
            // A writer that opened the job file before the run's last read.
            if (lateWriter >= 0) {
                ASSERT_EQ(::write(lateWriter, "8\r\n", 3), 3);
                ::close(std::exchange(lateWriter, -1));
                deed.acted = true;
            }
            break;
        }
    }
    // The run with the action at the step (0: during the last job); false
    // when the run passed no such step.
    bool runWithActionAt(const QByteArray& jobs, Act what, int step, Deed& deed, int& status)
    {
        testutil::writeFile(jobFile, jobs);
        batch.logged.clear();
        bool reached = false;
        ReplacedLinks links;
        for (BatchSwitch& s : links.edit<BatchSwitches>().table)
            if (s.name == std::string_view("/fl"))
                s.run = [&](const JobParts& job) {
                    if (job.first == QLatin1String("1")) {
                        if (what == Act::WriteLate)
                            lateWriter =
                                ::open(QFile::encodeName(jobFile).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
                        crashpoint::reset();
                        if (step == 0) {
                            act(what, deed, 0);
                            reached = true;
                        } else {
                            crashpoint::interleave(step, [&] {
                                reached = true;
                                act(what, deed, step);
                            });
                        }
                    }
                    return job.first == QLatin1String("1");
                };
        // Job "1" is the last one to run: the other jobs come before it.
        status = RunBatch(QStringLiteral("/fl"));
        crashpoint::reset();
        if (lateWriter >= 0)
            ::close(std::exchange(lateWriter, -1));
        return reached;
    }
    // The next start, which carries what the run left for it.
    void nextStart()
    {
        testutil::ScriptedProgram next;
        BatchInteraction nextBatch;
        next.program().ui = &nextBatch;
        ASSERT_EQ(Main(inst.programFile(), QStringLiteral("/fl")).action, StartAction::Batch);
        startLog = nextBatch.logged.join(u'\n');
    }
    QString log() const { return batch.logged.join(u'\n'); }
    // The files set aside beside the job file; each must be named in the log.
    QStringList keptFiles() const
    {
        return QDir(inst.dir()).entryList({QStringLiteral("fl.dat*.kept")}, QDir::Files);
    }
    bool keptHolds(const QByteArray& line) const
    {
        for (const QString& k : keptFiles())
            if (testutil::readFile(inst.path(k)).contains(line))
                return true;
        return false;
    }
    void tidy()
    {
        for (const QString& k : keptFiles())
            QFile::remove(inst.path(k));
        QFile::remove(linkName);
        QFile::remove(jobFile);
    }

    testutil::TempInstallation inst;
    testutil::ScriptedProgram sp;
    BatchInteraction batch;
    QString jobFile;
    QString linkName;
    int lateWriter = -1;
    QString startLog;
};

class JobFileMoment : public JobFileRun, public ::testing::WithParamInterface<MomentRow> {
protected:
    void SetUp() override
    {
        JobFileRun::SetUp();
        if (!GetParam().exchange)
            crashpoint::refuseRenames(EINVAL);
    }
};

TEST_P(JobFileMoment, WhatAnotherProgramDidStands)
{
    const MomentRow& row = GetParam();
    int steps = 0;
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE("action before step " + std::to_string(step));
        Deed deed;
        int status = -1;
        if (!runWithActionAt(row.jobs, row.act, step, deed, status))
            break;
        ++steps;
        // A writer that held the replaced file open longer than the run
        // waits leaves it, named, to the next start.
        if (row.act == Act::WriteLate && !jobfilecheck::runFiles(inst.dir(), QStringLiteral("fl.dat")).isEmpty()) {
            for (const QString& f : jobfilecheck::runFiles(inst.dir(), QStringLiteral("fl.dat")))
                EXPECT_TRUE(log().contains(f)) << f.toStdString() << " not named in\n" << log().toStdString();
            nextStart();
        }
        const bool there = QFileInfo::exists(jobFile);
        const QByteArray now = there ? testutil::readFile(jobFile) : QByteArray();
        // Nothing of the run stays, and whatever was set aside is named.
        EXPECT_EQ(jobfilecheck::runFiles(inst.dir(), QStringLiteral("fl.dat")), QStringList())
            << log().toStdString();
        for (const QString& k : keptFiles()) {
            EXPECT_TRUE(log().contains(k) || startLog.contains(k))
                << k.toStdString() << " not named in\n" << log().toStdString();
            EXPECT_EQ(status, BatchJobFailed);
        }
        startLog.clear();
        switch (row.act) {
        case Act::Replace:
        case Act::Cut:
            if (deed.acted) {
                EXPECT_EQ(now, deed.made) << "the other program's change was overwritten\n" << log().toStdString();
            }
            break;
        case Act::ReplaceTwice:
            EXPECT_EQ(now, deed.secondDone ? deed.made : deed.firstMade)
                << "the newest file is not the one under the name\n" << log().toStdString();
            if (deed.secondDone && !deed.firstOverwritten) {
                EXPECT_TRUE(keptHolds(deed.firstMade)) << "the older file is lost\n" << log().toStdString();
            }
            break;
        case Act::Append:
            EXPECT_TRUE(now.contains("7\r\n") || keptHolds("7\r\n")) << "the appended line is lost\n"
                                                                    << log().toStdString();
            if (row.jobs.contains("99")) {
                EXPECT_TRUE(now.contains("99\r\n") || keptHolds("99\r\n")) << "the job left is lost\n"
                                                                          << log().toStdString();
            }
            break;
        case Act::Remove:
            if (deed.acted) {
                EXPECT_FALSE(there) << "the removed job file came back\n" << log().toStdString();
            }
            break;
        case Act::Link:
            if (deed.acted) {
                EXPECT_TRUE(fileIdOf(jobFile).same(fileIdOf(linkName)))
                    << "the job file's other name keeps another list\n" << log().toStdString();
            }
            break;
        case Act::WriteLate: {
            const jobfilecheck::Standing lines = jobfilecheck::standing(inst.dir(), QStringLiteral("fl.dat"));
            if (deed.acted) {
                EXPECT_EQ(lines.count("8"), 1) << "the late line is lost or doubled\n"
                                               << jobfilecheck::show(lines).toStdString() << log().toStdString();
            }
            if (row.jobs.contains("99")) {
                EXPECT_EQ(lines.count("99"), 1) << jobfilecheck::show(lines).toStdString() << log().toStdString();
            }
            break;
        }
        }
        tidy();
    }
    EXPECT_GE(steps, row.act == Act::WriteLate ? 2 : 3) << "the rewrite passed no steps";
}

INSTANTIATE_TEST_SUITE_P(
    Steps, JobFileMoment,
    ::testing::Values(MomentRow{"replacedWhileRewritten", "99\r\n1\r\n", Act::Replace, true},
                      MomentRow{"replacedWhileRewrittenWithoutExchange", "99\r\n1\r\n", Act::Replace, false},
                      MomentRow{"replacedWhileRemoved", "1\r\n", Act::Replace, true},
                      MomentRow{"replacedWhileRemovedWithoutExchange", "1\r\n", Act::Replace, false},
                      MomentRow{"replacedTwiceWhileRewritten", "99\r\n1\r\n", Act::ReplaceTwice, true},
                      MomentRow{"replacedTwiceWhileRewrittenWithoutExchange", "99\r\n1\r\n", Act::ReplaceTwice, false},
                      MomentRow{"replacedTwiceWhileRemoved", "1\r\n", Act::ReplaceTwice, true},
                      MomentRow{"replacedTwiceWhileRemovedWithoutExchange", "1\r\n", Act::ReplaceTwice, false},
                      MomentRow{"cutWhileRewritten", "99\r\n1\r\n", Act::Cut, true},
                      MomentRow{"cutWhileRewrittenWithoutExchange", "99\r\n1\r\n", Act::Cut, false},
                      MomentRow{"cutWhileRemoved", "1\r\n", Act::Cut, true},
                      MomentRow{"cutWhileRemovedWithoutExchange", "1\r\n", Act::Cut, false},
                      MomentRow{"appendedWhileRewritten", "99\r\n1\r\n", Act::Append, true},
                      MomentRow{"appendedWhileRewrittenWithoutExchange", "99\r\n1\r\n", Act::Append, false},
                      MomentRow{"appendedWhileRemoved", "1\r\n", Act::Append, true},
                      MomentRow{"appendedWhileRemovedWithoutExchange", "1\r\n", Act::Append, false},
                      MomentRow{"removedWhileRewritten", "99\r\n1\r\n", Act::Remove, true},
                      MomentRow{"removedWhileRewrittenWithoutExchange", "99\r\n1\r\n", Act::Remove, false},
                      MomentRow{"linkedWhileRewritten", "99\r\n1\r\n", Act::Link, true},
                      MomentRow{"linkedWhileRewrittenWithoutExchange", "99\r\n1\r\n", Act::Link, false},
                      MomentRow{"linkedWhileRemoved", "1\r\n", Act::Link, true},
                      MomentRow{"linkedWhileRemovedWithoutExchange", "1\r\n", Act::Link, false},
                      MomentRow{"writtenLateWhileRewritten", "99\r\n1\r\n", Act::WriteLate, true},
                      MomentRow{"writtenLateWhileRewrittenWithoutExchange", "99\r\n1\r\n", Act::WriteLate, false},
                      MomentRow{"writtenLateWhileRemoved", "1\r\n", Act::WriteLate, true},
                      MomentRow{"writtenLateWhileRemovedWithoutExchange", "1\r\n", Act::WriteLate, false}),
    [](const auto& i) { return std::string(i.param.name); });

// With every numbered name "fl.dat.1.kept" to "fl.dat.999.kept" taken, the
// file that another program had put under the name before a further one
// replaced it takes a visible name of its own, which the log names and no
// later start removes.
TEST_F(JobFileRun, AFileSetAsideWithEveryNumberTakenKeepsAVisibleName)
{
    for (int n = 1; n < 1000; ++n)
        testutil::writeFile(inst.path(QStringLiteral("fl.dat.%1.kept").arg(n)), "older\r\n");
    // Right before the exchange, and again before the run's displaced file
    // would go.
    Deed deed;
    int status = -1;
    ASSERT_TRUE(runWithActionAt("99\r\n1\r\n", Act::ReplaceTwice, 4, deed, status));
    EXPECT_EQ(status, BatchJobFailed);
    EXPECT_EQ(testutil::readFile(jobFile), QByteArray("3\r\n"));
    const QStringList own = QDir(inst.dir()).entryList({QStringLiteral("fl.dat.*-*.kept")}, QDir::Files);
    ASSERT_EQ(own.size(), 1) << log().toStdString();
    EXPECT_EQ(testutil::readFile(inst.path(own.front())), QByteArray("2\r\n"));
    EXPECT_TRUE(log().contains(own.front())) << log().toStdString();
    EXPECT_EQ(QDir(inst.dir()).entryList({QStringLiteral(".fl.dat*")}, QDir::Files | QDir::Hidden), QStringList());

    testutil::ScriptedProgram next;
    BatchInteraction nextBatch;
    next.program().ui = &nextBatch;
    ASSERT_EQ(Main(inst.programFile(), QStringLiteral("/fl")).action, StartAction::Batch);
    EXPECT_TRUE(QFile::exists(inst.path(own.front())));
}

// A job file whose folder can neither rename without replacing nor give a
// file a second name is refused before its first job, naming the file system
// and what each way answered; one whose rename fails for another reason
// (EIO, EPERM) is refused saying that, without a word of second names, which
// were not tried. The file stays as it was.
TEST_F(JobFileRun, AFileSystemWithoutASafeRenameIsRefusedBeforeTheFirstJob)
{
    struct Row {
        const char* name;
        int flags;
        int link;
        QString said;
        bool linkNamed;
    };
    const QString fs = fileSystemName(inst.dir());
    const Row rows[] = {
        {"neitherWay", EINVAL, EPERM,
         QStringLiteral("auf einem Dateisystem (%1), das eine Datei weder umbenennen kann, ohne eine andere zu "
                        "ersetzen (%2), noch ihr einen zweiten Namen geben (%3)")
             .arg(fs, QString::fromLocal8Bit(std::strerror(EINVAL)), QString::fromLocal8Bit(std::strerror(EPERM))),
         true},
        {"renameFailsWithEIO", EIO, 0,
         QStringLiteral("kann keine Datei umbenannt werden, ohne eine andere zu ersetzen (%1)")
             .arg(QString::fromLocal8Bit(std::strerror(EIO))),
         false},
        {"renameFailsWithEPERM", EPERM, 0,
         QStringLiteral("kann keine Datei umbenannt werden, ohne eine andere zu ersetzen (%1)")
             .arg(QString::fromLocal8Bit(std::strerror(EPERM))),
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        batch.logged.clear();
        crashpoint::refuseRenames(row.flags, row.link);
        int jobs = 0;
        testutil::writeFile(jobFile, "1\r\n");
        ReplacedLinks links;
        jobfilecheck::runJobsWith(links, "/fl", [&](const JobParts&) { return ++jobs > 0; });
        EXPECT_EQ(RunBatch(QStringLiteral("/fl")), BatchCannotStart);
        crashpoint::refuseRenames(0);
        EXPECT_EQ(jobs, 0);
        EXPECT_EQ(testutil::readFile(jobFile), QByteArray("1\r\n"));
        EXPECT_TRUE(log().contains(row.said)) << log().toStdString();
        EXPECT_EQ(log().contains(QStringLiteral("zweiten Namen")), row.linkNamed) << log().toStdString();
    }
}

// Another program replaces the job file between the run's last read and the
// exchange, and a line is appended to the run's file in the moment it stands
// under the name: the other program's file goes back under the name, and the
// run's file, with the appended line, stands beside it as what it is (not as
// another program's list).
TEST_F(JobFileRun, ALineAppendedToTheRunsFileBeforeItGoesIsTheRunsNotANewerList)
{
    testutil::writeFile(jobFile, "99\r\n1\r\n");
    ReplacedLinks links;
    jobfilecheck::runJobsWith(links, "/fl", [&](const JobParts& job) {
        if (job.first != QLatin1String("1"))
            return false;
        crashpoint::reset();
        // Before the exchange (the fourth step): replaced; before the step
        // after it: appended to.
        crashpoint::interleave(4, [&] {
            testutil::replaceByRename(jobFile, "2\r\n");
            crashpoint::interleave(5, [&] {
                QFile append(jobFile);
                ASSERT_TRUE(append.open(QIODevice::Append));
                append.write("7\r\n");
            });
        });
        return true;
    });
    EXPECT_EQ(RunBatch(QStringLiteral("/fl")), BatchJobFailed);
    crashpoint::reset();
    EXPECT_EQ(testutil::readFile(jobFile), QByteArray("2\r\n")) << log().toStdString();
    const QStringList kept = keptFiles();
    ASSERT_EQ(kept.size(), 1) << log().toStdString();
    EXPECT_EQ(testutil::readFile(inst.path(kept.front())), QByteArray("99\r\n7\r\n"));
    EXPECT_TRUE(log().contains(QStringLiteral("die dieser Lauf in  fl.dat  übrig ließ, und den Zeilen, die ihr danach "
                                              "angefügt wurden")) &&
                log().contains(kept.front()))
        << log().toStdString();
    EXPECT_FALSE(log().contains(QStringLiteral("neuere"))) << log().toStdString();
    EXPECT_EQ(jobfilecheck::runFiles(inst.dir(), QStringLiteral("fl.dat")), QStringList());
}

// A folder that takes new files but lets none go and renames none (marked
// append-only): the run does not start and says so truly, naming each file
// with which it tried the folder that the system kept; it never says that the
// job file was written anew.
TEST_F(JobFileRun, AnAppendOnlyFolderIsRefusedWithTheTruth)
{
    testutil::writeFile(jobFile, "1\r\n");
    const QStringList before = QDir(inst.dir()).entryList(QDir::Files | QDir::Hidden);
    if (!testutil::markFile(inst.dir(), FS_APPEND_FL, true))
        GTEST_SKIP() << "folders cannot be marked append-only here";
    ReplacedLinks links;
    jobfilecheck::runJobsWith(links, "/fl", [](const JobParts&) { return true; });
    const int status = RunBatch(QStringLiteral("/fl"));
    const QStringList after = QDir(inst.dir()).entryList(QDir::Files | QDir::Hidden);
    ASSERT_TRUE(testutil::markFile(inst.dir(), FS_APPEND_FL, false));
    EXPECT_EQ(status, BatchCannotStart);
    EXPECT_EQ(testutil::readFile(jobFile), QByteArray("1\r\n"));
    EXPECT_TRUE(log().contains(QStringLiteral("kann keine Datei umbenannt werden"))) << log().toStdString();
    EXPECT_FALSE(log().contains(QStringLiteral("auf dem neuen Stand")) ||
                 log().contains(QStringLiteral("kann nicht neu geschrieben werden")))
        << log().toStdString();
    for (const QString& f : after) {
        if (!before.contains(f) && f != QLatin1String("fl.err") && f != QLatin1String("fl.lock")) {
            EXPECT_TRUE(log().contains(f)) << f.toStdString() << " is not named\n" << log().toStdString();
        }
    }
}

} // namespace
