#include "common/testutil.h"
#include "frame/database.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace testutil {

QString sourceDir() { return QStringLiteral(TARN_SOURCE_DIR); }
QString fixturesDir() { return QStringLiteral(TARN_FIXTURES_DIR); }
QString distDir() { return QStringLiteral(TARN_DIST_DIR); }
QString tarnBinary() { return QStringLiteral(TARN_BINARY); }
QString fullDiskLibrary() { return QStringLiteral(TARN_FULLDISK_LIB); }
QString leaseLibrary() { return QStringLiteral(TARN_LEASE_LIB); }

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

void replaceByRename(const QString& file, const QByteArray& bytes)
{
    writeFile(file + QStringLiteral(".new"), bytes);
    ASSERT_EQ(std::rename(QFile::encodeName(file + QStringLiteral(".new")).constData(),
                          QFile::encodeName(file).constData()),
              0);
}

bool markFile(const QString& path, int flag, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | flag : flags & ~flag;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

bool markUnchangeable(const QString& path, bool on)
{
    return markFile(path, FS_IMMUTABLE_FL, on);
}

bool leaveUnfinishedChange(const QString& database, const QString& sql)
{
    const QString journal = database + QStringLiteral("-journal");
    const QByteArray before = readFile(database);
    QByteArray halfChanged, undo;
    {
        const auto writer = Database::open(database, false);
        writer->execute(QStringLiteral("PRAGMA cache_size = 1"));
        writer->beginTransaction();
        writer->execute(sql);
        // The file and its journal as the disk holds them in the middle of
        // the change: what a kill at this moment leaves.
        halfChanged = readFile(database);
        undo = readFile(journal);
        writer->rollback();
    }
    if (halfChanged == before || undo.isEmpty()) {
        ADD_FAILURE() << "the change did not reach " << database.toStdString() << " or left no journal";
        return false;
    }
    writeFile(database, halfChanged);
    writeFile(journal, undo);
    return QFileInfo(journal).size() > 0;
}

bool copyTree(const QString& from, const QString& to)
{
    QDir src(from);
    if (!src.exists())
        return false;
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    QDir().mkpath(to);
    while (it.hasNext()) {
        const QString p = it.next();
        const QString rel = src.relativeFilePath(p);
        const QString target = QDir(to).filePath(rel);
        if (QFileInfo(p).isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else {
            QDir().mkpath(QFileInfo(target).path());
            QFile::remove(target);
            if (!QFile::copy(p, target))
                return false;
            QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
        }
    }
    return true;
}

ScriptedProgram::ScriptedProgram() : mOldCwd(QDir::currentPath())
{
    mUi.onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
    mScope.program().ui = &mUi;
}

ScriptedProgram::~ScriptedProgram()
{
    QDir::setCurrent(mOldCwd);
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    mSoft = old.rlim_cur;
    mHard = old.rlim_max;
    // Past the limit the system sends a signal that ends the process; ignored,
    // the write fails instead.
    mSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    limited.rlim_cur = rlim_t(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit()
{
    const rlimit old{rlim_t(mSoft), rlim_t(mHard)};
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, mSignal);
}

TempInstallation::TempInstallation()
{
    if (!mDir.isValid())
        return;
    const QDir dist(distDir());
    mOk = true;
    for (const QString& entry : dist.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        mOk = mOk && copyTree(dist.filePath(entry), mDir.filePath(entry));
}

} // namespace testutil

QProcessEnvironment testutil::childTestEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    return env;
}
