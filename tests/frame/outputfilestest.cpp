#include "common/testutil.h"
#include "frame/inifile.h"
#include "frame/outputfiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <tuple>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The process id of a process that has ended.
qint64 endedProcess()
{
    QProcess p;
    p.start(QStringLiteral("true"), {});
    EXPECT_TRUE(p.waitForStarted(10000));
    const qint64 pid = p.processId();
    EXPECT_TRUE(p.waitForFinished(10000));
    return pid;
}

TEST(OutputFiles, ANameIsTakenOnceAmongThreadsRacingForIt)
{
    QTemporaryDir dir;
    // Eight writers each take five names of one stem, all at the same time:
    // every name goes to exactly one of them.
    std::atomic<int> taken{0};
    std::vector<std::vector<std::unique_ptr<ReservedName>>> names(8);
    std::vector<std::unique_ptr<QThread>> threads;
    for (size_t t = 0; t < names.size(); ++t) {
        threads.push_back(std::unique_ptr<QThread>(QThread::create([&, t] {
            for (int k = 0; k < 100 && names[t].size() < 5; ++k) {
                auto name = std::make_unique<ReservedName>();
                if (name->take(dir.filePath(QStringLiteral("A%1.slk").arg(k, 2, 10, QChar(u'0'))))) {
                    names[t].push_back(std::move(name));
                    ++taken;
                }
            }
        })));
    }
    for (auto& t : threads)
        t->start();
    for (auto& t : threads)
        t->wait();
    std::set<QString> all;
    for (const auto& list : names)
        for (const auto& name : list)
            all.insert(name->file());
    EXPECT_EQ(taken.load(), 40);
    EXPECT_EQ(all.size(), 40u);
}

TEST(OutputFiles, ATakenNameLeavesNothingUnderItAndSaysWhyOnlyWhenItCannotBeTaken)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("x.slk"));
    QString error = QStringLiteral("old");
    ReservedName first;
    EXPECT_TRUE(first.take(file, &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(file)) << "nothing stands under the final name until the file is complete";
    ReservedName second;
    EXPECT_FALSE(second.take(file, &error));
    EXPECT_TRUE(error.isEmpty()) << "a name held by another is simply taken";
    testutil::writeFile(dir.filePath(QStringLiteral("y.slk")), "E\r\n");
    EXPECT_FALSE(second.take(dir.filePath(QStringLiteral("y.slk")), &error));
    EXPECT_TRUE(error.isEmpty()) << "an existing file is simply taken";
    EXPECT_FALSE(second.take(dir.filePath(QStringLiteral("missing/x.slk")), &error));
    EXPECT_FALSE(error.isEmpty());
    first.release();
    EXPECT_TRUE(second.take(file, &error)) << "a name given back is free";
}

// What a killed holder leaves is its mark, unlocked: the next run that wants the
// name takes it, and the next start removes it; a held mark stays.
TEST(OutputFiles, TheNameOfAKilledHolderIsFreeAndItsMarkGoesAtTheNextStart)
{
    QTemporaryDir dir;
    const QString killed = dir.filePath(QStringLiteral("A0000100.slk"));
    const QString killedMark = dir.filePath(QStringLiteral(".A0000100.slk.reserved"));
    testutil::writeFile(killedMark, QByteArray());
    ReservedName again;
    EXPECT_TRUE(again.take(killed));
    again.release();
    EXPECT_FALSE(QFile::exists(killedMark));

    testutil::writeFile(killedMark, QByteArray());
    ReservedName held;
    ASSERT_TRUE(held.take(dir.filePath(QStringLiteral("A0000101.slk"))));
    removeStaleOutputFiles(dir.path());
    EXPECT_FALSE(QFile::exists(killedMark));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral(".A0000101.slk.reserved"))));
    // A holder killed after its file was complete leaves the file, which keeps
    // its name.
    testutil::writeFile(killed, "E\r\n");
    testutil::writeFile(killedMark, QByteArray());
    EXPECT_FALSE(again.take(killed));
    EXPECT_EQ(testutil::readFile(killed), QByteArray("E\r\n"));
}

// A holder puts its file in place and gives the name back after another run
// looked for the file and before that run locks the name's mark: once it holds
// the mark, that run finds the file, and the name stays taken.
TEST(OutputFiles, AFileThatAppearsBeforeTheLockKeepsTheNameTaken)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("A0000100.slk"));
    ReservedName holder;
    ASSERT_TRUE(holder.take(file));
    crashpoint::reset();
    // The first operation of the next take lies between its look and its lock.
    crashpoint::interleave(1, [&] {
        testutil::writeFile(file, "E\r\n");
        holder.release();
    });
    ReservedName late;
    const bool taken = late.take(file);
    crashpoint::reset();
    EXPECT_FALSE(holder.held()) << "the holder gave the name back in between";
    EXPECT_FALSE(taken) << "a name whose file stands there is taken";
    EXPECT_FALSE(late.held());
    EXPECT_EQ(testutil::readFile(file), QByteArray("E\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("A0000100.slk")})
        << "the late run's mark is gone";
}

TEST(OutputFiles, AFileAppearsWholeOnCommitAndNotAtAllWithout)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("r.slk"));
    ReservedName name;
    ASSERT_TRUE(name.take(target));
    {
        OutputFile out(target);
        ASSERT_TRUE(out.open());
        ASSERT_TRUE(out.write(QByteArray(100000, 'x')));
        // Nothing under the final name while it is written, and the temporary
        // file is hidden and carries this process.
        EXPECT_FALSE(QFile::exists(target));
        const QStringList parts = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        ASSERT_EQ(parts.filter(QStringLiteral(".part")).size(), 1) << parts.join(' ').toStdString();
        const QString part = parts.filter(QStringLiteral(".part")).first();
        EXPECT_TRUE(part.startsWith(QStringLiteral(".r.slk.") + QString::number(QCoreApplication::applicationPid()) + u'-'))
            << part.toStdString();
        ASSERT_TRUE(out.commit());
    }
    name.release();
    EXPECT_EQ(testutil::readFile(target), QByteArray(100000, 'x'));
    {
        OutputFile dropped(dir.filePath(QStringLiteral("d.slk")));
        ASSERT_TRUE(dropped.open());
        ASSERT_TRUE(dropped.write("half"));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("r.slk")});
}

TEST(OutputFiles, TemporaryFilesOfEndedWritersGoAndThoseOfRunningOnesStay)
{
    QTemporaryDir dir;
    const qint64 ended = endedProcess();
    ASSERT_GT(ended, 0);
    const qint64 running = QCoreApplication::applicationPid();
    struct Row {
        QString name;
        bool stays;
        bool old;
    };
    const std::vector<Row> rows{
        {QStringLiteral(".A0000100.slk.%1-0a1b2c3d.part").arg(ended), false, false},
        {QStringLiteral(".TARN_20240307_100000.pdf.%1-00000001.part").arg(ended), false, false},
        {QStringLiteral(".A0000101.slk.%1-0a1b2c3d.part").arg(running), true, true},
        // Names without a writer are judged by their age.
        {QStringLiteral(".A0000102.pdf.part"), false, true},
        {QStringLiteral(".A0000103.pdf.part"), true, false},
        // Files that are no temporary files of the program.
        {QStringLiteral("A0000104.slk"), true, true},
        {QStringLiteral(".hidden.txt"), true, true},
    };
    for (const Row& r : rows) {
        testutil::writeFile(dir.filePath(r.name), "x");
        if (r.old) {
            QFile f(dir.filePath(r.name));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
        }
    }
    removeStaleOutputFiles(dir.path());
    for (const Row& r : rows)
        EXPECT_EQ(QFile::exists(dir.filePath(r.name)), r.stays) << r.name.toStdString();
}

// The copy of a file that a job kept before it wrote the file anew goes back
// over it at the start after the job's run was killed (the job did not end);
// a copy whose writer runs, or that a run on another machine made, stays.
TEST(OutputFiles, AKeptCopyOfAKilledJobGoesBackAtTheNextStart)
{
    QTemporaryDir dir;
    const qint64 ended = endedProcess();
    ASSERT_GT(ended, 0);
    const qint64 running = QCoreApplication::applicationPid();
    struct Row {
        QString file;
        QString copy;
        bool putBack;
    };
    const std::vector<Row> rows{
        {QStringLiteral("A0000100.bs2"),
         QStringLiteral(".A0000100.bs2.%1@%2-0a1b2c3d.before").arg(ended).arg(hostMark()), true},
        {QStringLiteral("A0000101.bs2"),
         QStringLiteral(".A0000101.bs2.%1@%2-0a1b2c3d.before").arg(running).arg(hostMark()), false},
        {QStringLiteral("A0000102.bs2"), QStringLiteral(".A0000102.bs2.%1@elsewhere-0a1b2c3d.before").arg(ended),
         false},
    };
    for (const Row& r : rows) {
        testutil::writeFile(dir.filePath(r.file), "written by the job");
        testutil::writeFile(dir.filePath(r.copy), "as it was");
    }
    const QStringList told = restoreKeptCopies(dir.path());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file.toStdString());
        EXPECT_EQ(testutil::readFile(dir.filePath(r.file)),
                  r.putBack ? QByteArray("as it was") : QByteArray("written by the job"));
        EXPECT_EQ(QFile::exists(dir.filePath(r.copy)), !r.putBack);
        EXPECT_EQ(told.filter(r.file).size(), r.putBack ? 1 : 0) << told.join(u'\n').toStdString();
    }
    // A copy made and dropped, and one put back, as a job keeps it.
    KeptCopy copy;
    testutil::writeFile(dir.filePath(QStringLiteral("A0000103.pro")), "before");
    ASSERT_TRUE(copy.keep(dir.filePath(QStringLiteral("A0000103.pro"))));
    testutil::writeFile(dir.filePath(QStringLiteral("A0000103.pro")), "after");
    ASSERT_TRUE(copy.putBack());
    EXPECT_EQ(testutil::readFile(dir.filePath(QStringLiteral("A0000103.pro"))), QByteArray("before"));
    EXPECT_FALSE(QFile::exists(copy.copy()));
}

// A disk flush that fails as a failing device fails it.
class FailingFlush : public DiskFlush {
public:
    bool flushFile(int) override
    {
        errno = EIO;
        return false;
    }
    bool flushFileSystem(const QString&) override { return true; }
};

// What makes a replacing write fail: a write that does not take every byte,
// and a flush to the disk that fails after every write went through.
struct WriteFailure {
    const char* name;
    std::function<std::shared_ptr<void>()> arrange; // in effect while the result lives
};
void PrintTo(const WriteFailure& f, std::ostream* os) { *os << f.name; }

class ReplacingWrite : public ::testing::TestWithParam<WriteFailure> {};

// On any failure the file that stood there stays whole, nothing of the new one
// is left beside it, and the caller learns why.
TEST_P(ReplacingWrite, LeavesTheOldFileWholeAndSaysWhy)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tarn.ini"));
    testutil::writeFile(file, "[fewe]\r\nDe=dd\r\n");
    QString error;
    bool replaced = true;
    {
        const std::shared_ptr<void> failing = GetParam().arrange();
        replaced = replaceFile(file, QByteArray(100000, 'x'), &error);
    }
    EXPECT_FALSE(replaced);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(testutil::readFile(file), QByteArray("[fewe]\r\nDe=dd\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("tarn.ini")});
}

const WriteFailure WriteFailures[] = {
    {"writeCut",
     [] { return std::static_pointer_cast<void>(std::make_shared<testutil::FileSizeLimit>(4096)); }},
    {"flushFails",
     [] {
         static FailingFlush failing;
         DiskFlush* previous = setDiskFlush(&failing);
         return std::shared_ptr<void>(nullptr, [previous](void*) { setDiskFlush(previous); });
     }},
};

INSTANTIATE_TEST_SUITE_P(Failures, ReplacingWrite, ::testing::ValuesIn(WriteFailures),
                         [](const auto& i) { return std::string(i.param.name); });

// The file that replaces another keeps its permissions, and a name that is a
// link replaces the file it leads to: the link stays.
TEST(OutputFiles, AReplacedFileKeepsItsPermissionsAndItsLink)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target.ini"));
    const QString link = dir.filePath(QStringLiteral("tarn.ini"));
    testutil::writeFile(target, "old");
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(replaceFile(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(testutil::readFile(target), QByteArray("new"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// An append that does not reach the disk whole is cut back: the file keeps
// what it had, without half a record after it.
TEST(OutputFiles, AnAppendThatFailsLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("res.txt"));
    testutil::writeFile(file, "earlier\r\n");
    QString error;
    {
        const testutil::FileSizeLimit full(4096);
        EXPECT_FALSE(appendToFile(file, QByteArray(10000, 'x'), &error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(testutil::readFile(file), QByteArray("earlier\r\n"));
    ASSERT_TRUE(appendToFile(file, "later\r\n"));
    EXPECT_EQ(testutil::readFile(file), QByteArray("earlier\r\nlater\r\n"));
}

// Both appends, the one that makes the file and the one that only adds to the
// file it expects under the name.
struct Append {
    const char* name;
    std::function<bool(const QString&, const QByteArray&, QString*)> append;
};
void PrintTo(const Append& a, std::ostream* os) { *os << a.name; }

class FailingAppend : public ::testing::TestWithParam<std::tuple<Append, WriteFailure>> {};

// However the append fails (a write cut short, a flush to the disk that
// fails after every byte went through), the file keeps what it had: a caller
// told that the bytes did not reach it may write them again without doubling
// them.
TEST_P(FailingAppend, LeavesTheFileAsItWas)
{
    const auto& [append, failure] = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pr.dat"));
    testutil::writeFile(file, "earlier\r\n");
    QString error;
    bool appended = true;
    {
        const std::shared_ptr<void> failing = failure.arrange();
        appended = append.append(file, QByteArray(10000, 'x'), &error);
    }
    EXPECT_FALSE(appended);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(testutil::readFile(file), QByteArray("earlier\r\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailingAppend,
    ::testing::Combine(
        ::testing::Values(Append{"appendToFile",
                                 [](const QString& file, const QByteArray& bytes, QString* error) {
                                     return appendToFile(file, bytes, error);
                                 }},
                          Append{"appendToSameFile",
                                 [](const QString& file, const QByteArray& bytes, QString* error) {
                                     return appendToSameFile(file, fileIdOf(file), bytes, error);
                                 }}),
        ::testing::ValuesIn(WriteFailures)),
    [](const auto& i) {
        return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
    });

// The writer of files written where they stand: a file that fills up while it
// is written says so with the system's reason at the write that did not reach
// it, or at the latest when it is finished, never later and never as an
// unknown error; what reached the file stays readable, and a file that took
// every byte is whole.
struct CheckedRow {
    const char* name;
    int mode;           // 0 made anew, 1 appended to, 2 made anew and read back
    qsizetype room;     // bytes the file may grow to (0: no limit)
    bool finished;      // finish() succeeds
};
void PrintTo(const CheckedRow& r, std::ostream* os) { *os << r.name; }
class CheckedFiles : public ::testing::TestWithParam<CheckedRow> {};
TEST_P(CheckedFiles, AFileThatFillsUpSaysWhy)
{
    const CheckedRow& row = GetParam();
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("ergfile"));
    testutil::writeFile(name, "earlier\r\n");
    const QByteArray line = QByteArray(99, 'x') + '\n';
    CheckedFile file(name);
    std::unique_ptr<testutil::FileSizeLimit> full;
    if (row.room > 0)
        full = std::make_unique<testutil::FileSizeLimit>(row.room);
    ASSERT_TRUE(row.mode == 0 ? file.openNew() : row.mode == 1 ? file.openAppending() : file.openNewReadBack());
    // 2,000 lines: several times the writer's gathered bytes.
    bool written = true;
    for (int k = 0; k < 2000 && written; ++k)
        written = file.write(line) == line.size();
    if (row.mode == 2 && row.finished) {
        // Read back by position, through what is still gathered.
        ASSERT_TRUE(file.seek(100 * 1999));
        EXPECT_EQ(file.read(100), line);
    }
    const bool finished = file.finish();
    full.reset();
    EXPECT_EQ(finished, row.finished);
    EXPECT_FALSE(file.isOpen());
    const QByteArray onDisk = testutil::readFile(name);
    if (row.finished) {
        EXPECT_EQ(onDisk, (row.mode == 1 ? QByteArray("earlier\r\n") : QByteArray()) + line.repeated(2000));
        return;
    }
    EXPECT_EQ(file.errorString(), QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_LE(onDisk.size(), row.room);
}
INSTANTIATE_TEST_SUITE_P(Modes, CheckedFiles,
                         ::testing::Values(CheckedRow{"madeAnew", 0, 0, true}, CheckedRow{"appended", 1, 0, true},
                                           CheckedRow{"readBack", 2, 0, true},
                                           CheckedRow{"madeAnewOnAFullDisk", 0, 150000, false},
                                           CheckedRow{"appendedOnAFullDisk", 1, 150000, false},
                                           CheckedRow{"readBackOnAFullDisk", 2, 150000, false},
                                           CheckedRow{"lastBytesOnAFullDisk", 0, 199999, false}),
                         [](const auto& i) { return std::string(i.param.name); });

// Bytes written before a failure stay readable; every later write and the
// finish fail with the first reason.
TEST(CheckedFiles, WhatReachedTheFileStaysReadableAfterAFailure)
{
    QTemporaryDir dir;
    CheckedFile file(dir.filePath(QStringLiteral("pages")));
    ASSERT_TRUE(file.openNewReadBack());
    ASSERT_EQ(file.write("header"), 6);
    ASSERT_TRUE(file.flush());
    {
        const testutil::FileSizeLimit full(6);
        EXPECT_EQ(file.write(QByteArray(70000, 'p')), -1);
    }
    EXPECT_EQ(file.write("more"), -1);
    ASSERT_TRUE(file.seek(0));
    EXPECT_EQ(file.read(6), QByteArray("header"));
    EXPECT_FALSE(file.finish());
    EXPECT_EQ(file.errorString(), QString::fromLocal8Bit(std::strerror(EFBIG)));
}

// The writers run in a program of their own whose folder is full (the
// full-disk preload): the helper, and tarn.ini written by the profile
// functions.
TEST(OutputFilesOnAFullDiskChild, DISABLED_WriteIntoTheFullFolder)
{
    const QString folder = qEnvironmentVariable("TARN_TEST_CHILD_DIR");
    ASSERT_FALSE(folder.isEmpty());
    QString error;
    EXPECT_FALSE(replaceFile(folder + QStringLiteral("/list.txt"), QByteArray(5000, 'x'), &error));
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(ENOSPC)));
    EXPECT_FALSE(appendToFile(folder + QStringLiteral("/res.txt"), "more\r\n", &error));
    EXPECT_FALSE(WriteProfileStr(QStringLiteral("profil-gl"), QStringLiteral("Standard"), std::nullopt,
                                 folder + QStringLiteral("/tarn.ini"), &error));
    EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << error.toStdString();
}

TEST(OutputFiles, OnAFullDiskEveryFileStaysAsItWas)
{
    QTemporaryDir dir;
    const QMap<QString, QByteArray> before{{QStringLiteral("list.txt"), "an earlier list\r\n"},
                                           {QStringLiteral("res.txt"), "earlier\r\n"},
                                           {QStringLiteral("tarn.ini"), "[profil-gl]\r\nStandard=Norm=10000\r\n"}};
    for (auto it = before.begin(); it != before.end(); ++it)
        testutil::writeFile(dir.filePath(it.key()), it.value());
    QProcess child;
    QProcessEnvironment env = testutil::childTestEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), testutil::fullDiskLibrary());
    env.insert(QStringLiteral("TARN_TEST_FULL_DIR"), QFileInfo(dir.path()).canonicalFilePath());
    env.insert(QStringLiteral("TARN_TEST_CHILD_DIR"), dir.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=OutputFilesOnAFullDiskChild.DISABLED_WriteIntoTheFullFolder")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray output = child.readAllStandardOutput();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // A filter that matches nothing passes too: the child must have run its test.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_EQ(testutil::readFile(dir.filePath(it.key())), it.value()) << it.key().toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), before.size());
}

} // namespace
