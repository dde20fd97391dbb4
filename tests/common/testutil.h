#pragma once
#include "common/scriptedinteraction.h"
#include "frame/interaction.h"
#include "frame/program.h"
#include "frame/programscope.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace testutil {

QString sourceDir();
QString fixturesDir();
QString distDir();   // the laid-out installation of the build
QString tarnBinary();
// The library that makes a started program's writes below the folder of the
// environment variable TARN_TEST_FULL_DIR fail as on a full disk (LD_PRELOAD).
QString fullDiskLibrary();
// The library that refuses a started program's read leases (TARN_TEST_LEASE
// "EACCES" or "EINVAL") or breaks them at once ("break"), by LD_PRELOAD.
QString leaseLibrary();

// The environment for a child process that runs one test of this executable:
// this process's environment without the sharding of the suite, which would
// make the child skip its test when the test falls in another shard.
QProcessEnvironment childTestEnvironment();

// While it lives, no write of this process makes a file larger than bytes: a
// write past that fails (EFBIG) as a write to a full disk fails, in this
// process and without a preload.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    quint64 mSoft = 0;
    quint64 mHard = 0;
    void (*mSignal)(int) = nullptr;
};

QByteArray readFile(const QString& path);
// The text of a printout, as laid out on its pages (pdftotext of poppler-utils).
QString pdfText(const QString& file);
void writeFile(const QString& path, const QByteArray& bytes);
// Puts bytes under the name as an editor or a script saves: a new file renamed
// over the old one.
void replaceByRename(const QString& file, const QByteArray& bytes);
// Sets a file attribute of a file or folder (FS_IMMUTABLE_FL, FS_APPEND_FL) or
// takes it off again; false where the file system or the user may not.
bool markFile(const QString& path, int flag, bool on);
// Marks it unchangeable (FS_IMMUTABLE_FL: a folder then takes no new name and
// lets none go), or takes the mark off.
bool markUnchangeable(const QString& path, bool on);
// Leaves a database as a writer killed inside its transaction leaves it, made
// in this process: the change (sql) half on the file, whose pages reach the
// file before the end of the transaction (a cache of one page), and beside it
// the hot journal that undoes it. False, with a failure added, where the
// change did not reach the file or left no journal.
[[nodiscard]] bool leaveUnfinishedChange(const QString& database, const QString& sql);
// Copies a folder tree; returns false on failure.
bool copyTree(const QString& from, const QString& to);

// A fresh Program with a ScriptedInteraction whose unexpected questions fail the
// test. Restores the previous Program and current directory when destroyed.
class ScriptedProgram {
public:
    ScriptedProgram();
    ~ScriptedProgram();
    Program& program() { return mScope.program(); }
    ScriptedInteraction& ui() { return mUi; }

private:
    ProgramScope mScope;
    ScriptedInteraction mUi;
    QString mOldCwd;
};

// A temporary installation: the System directory (ini, vg, databases) and the
// language directories of build/dist copied into a temporary program directory.
// The folder of the installation's result files (ResDir in System/tarn.ini).
// A test installation has it empty: the demo runs of scripts/run.sh leave their
// printouts and result files in build/dist, and a test counts what its own run
// wrote.
inline constexpr char ResultsFolder[] = "results";

class TempInstallation {
public:
    TempInstallation();
    bool ok() const { return mOk; }
    QString dir() const { return mDir.path(); }
    QString path(const QString& relative) const { return mDir.filePath(relative); }
    // The program file path that start-up is given.
    QString programFile() const { return mDir.filePath(QStringLiteral("tarn")); }
    // The program (binary) placed at programFile() for a test that starts it:
    // a hard link where the file system allows one, so that no test copies
    // the program's megabytes again (a test must not write to the file), a
    // copy elsewhere. False when it could not be placed.
    bool placeProgram(const QString& binary = tarnBinary());
    // The installation made as it was copied again, the program kept: what a
    // test added goes, what it changed, removed or replaced (by a folder, a
    // link or a FIFO; its permissions) is copied anew from build/dist, and
    // what it left alone is not touched. False when something could not be
    // undone (a file a test left marked unchangeable).
    bool reset();

private:
    QTemporaryDir mDir;
    bool mOk = false;
};

// The base of a fixture whose tests share one installation: it is copied and
// given the program once for the test suite (SetUpTestSuite), and reset before
// each test, so that no test sees what another left. Base is ::testing::Test
// or ::testing::TestWithParam<T>; a fixture that has a SetUp of its own calls
// this one first.
template <class Base = ::testing::Test>
class SharedInstallationTest : public Base {
public:
    static void SetUpTestSuite()
    {
        shared() = std::make_unique<TempInstallation>();
        sPlaced = shared()->ok() && shared()->placeProgram();
    }
    static void TearDownTestSuite() { shared().reset(); }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(inst.ok() && sPlaced) << "no installation with the program in " << inst.dir().toStdString();
        ASSERT_TRUE(inst.reset()) << "the installation could not be reset: " << inst.dir().toStdString();
    }
    TempInstallation& inst = *shared();

private:
    static std::unique_ptr<TempInstallation>& shared()
    {
        static std::unique_ptr<TempInstallation> installation;
        return installation;
    }
    static inline bool sPlaced = false;
};

} // namespace testutil
