#include "common/testutil.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <gtest/gtest.h>

// The end of a batch run where the system grants no read lease on the job file
// (the file of another user: EACCES; a file system without leases: EINVAL), as
// the program started by a user's script meets it: lines that a writer adds
// while the run goes on, and after it has replaced the file, are never lost
// under an exit status 0.
namespace {

class BatchLease : public testutil::SharedInstallationTest<::testing::TestWithParam<const char*>> {
protected:
    void SetUp() override
    {
        SharedInstallationTest::SetUp();
        jobFile = inst.path("pr.dat");
    }
    void start(QProcess& tarn, const char* lease)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TARN_FIXED_CLOCK"), QStringLiteral("2024-03-07T10:00:00"));
        env.remove(QStringLiteral("DISPLAY"));
        env.insert(QStringLiteral("LD_PRELOAD"), testutil::leaseLibrary());
        env.insert(QStringLiteral("TARN_TEST_LEASE"), QString::fromLatin1(lease));
        tarn.setProcessEnvironment(env);
        tarn.setWorkingDirectory(inst.dir());
        tarn.start(inst.programFile(), {QStringLiteral("/pr")});
    }
    QString err() const { return QString::fromLatin1(testutil::readFile(inst.path("pr.err"))); }

    QString jobFile;
};

// A writer holds the job file open and adds a line every 150 ms, from the
// start of the run until after it has replaced the file: each line is kept,
// and the run fails, naming the file and why it could not watch it.
TEST_P(BatchLease, LinesOfAWriterThatHoldsTheFileAreKeptAndFailTheRun)
{
    testutil::writeFile(jobFile, "0,Standard\r\n");
    const int fd = ::open(QFile::encodeName(jobFile).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    QProcess tarn;
    start(tarn, GetParam());
    QByteArray added;
    for (int k = 1; k <= 20; ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        const QByteArray line = "0,Late" + QByteArray::number(k) + "\r\n";
        ASSERT_EQ(::write(fd, line.constData(), size_t(line.size())), line.size());
        added += line;
    }
    ::close(fd);
    ASSERT_TRUE(tarn.waitForFinished(120000));
    EXPECT_EQ(tarn.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tarn.exitCode(), 1);
    // The completed line went; every line the writer added stayed.
    EXPECT_EQ(testutil::readFile(jobFile), added);
    const QString log = err();
    EXPECT_TRUE(log.contains(QStringLiteral("keine Lesesperre"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QString::fromLocal8Bit(std::strerror(QByteArray(GetParam()) == "EACCES" ? EACCES : EINVAL))))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("pr.dat"))) << log.toStdString();
}

// Nobody writes: the run is done, and says nothing about leases.
TEST_P(BatchLease, WithoutAWriterTheRunIsDone)
{
    testutil::writeFile(jobFile, "0,Standard\r\n");
    QProcess tarn;
    start(tarn, GetParam());
    ASSERT_TRUE(tarn.waitForFinished(120000));
    EXPECT_EQ(tarn.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tarn.exitCode(), 0) << err().toStdString();
    EXPECT_FALSE(QFileInfo::exists(jobFile));
    EXPECT_FALSE(err().contains(QStringLiteral("Lesesperre"))) << err().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Refused, BatchLease, ::testing::Values("EACCES", "EINVAL"),
                         [](const auto& i) { return std::string(i.param); });

// A lease broken while the run holds it (a writer opening the file in that
// moment, also through another name) does not end the process: the system's
// signal of the break is caught.
TEST(BatchLeaseBreak, ABrokenLeaseDoesNotEndTheRun)
{
    testutil::TempInstallation inst;
    ASSERT_TRUE(inst.ok());
    ASSERT_TRUE(inst.placeProgram());
    testutil::writeFile(inst.path("pr.dat"), "0,Standard\r\n");
    QProcess tarn;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("DISPLAY"));
    env.insert(QStringLiteral("LD_PRELOAD"), testutil::leaseLibrary());
    env.insert(QStringLiteral("TARN_TEST_LEASE"), QStringLiteral("break"));
    tarn.setProcessEnvironment(env);
    tarn.setWorkingDirectory(inst.dir());
    tarn.start(inst.programFile(), {QStringLiteral("/pr")});
    ASSERT_TRUE(tarn.waitForFinished(120000));
    EXPECT_EQ(tarn.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tarn.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(inst.path("pr.dat")));
}

} // namespace
