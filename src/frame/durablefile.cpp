#include "frame/durablefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// ---- flushes ----

class RealDiskFlush : public DiskFlush {
public:
    bool flushFile(int fd) override { return ::fdatasync(fd) == 0; }
    bool flushFileSystem(const QString& nativeFolder) override
    {
        const int fd = ::open(QFile::encodeName(nativeFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool ok = ::syncfs(fd) == 0;
        ::close(fd);
        return ok;
    }
};

RealDiskFlush gRealFlush;
DiskFlush* gFlush = &gRealFlush;

// ---- crash points ----

int gCrashAt = 0;
int gOperations = 0;
int gInterleaveAt = 0;
std::function<void()> gInterleaved;
int gFlagsRefusal = 0; // the renames with flags refused with this error (tests)
int gLinkRefusal = 0;  // hard links refused with this error (tests)
int gFailAt = 0;       // the operation that fails without being done (tests)
int gFailCode = 0;
bool gFailOnward = false;

// What becomes of an operation of the layer.
enum class Step { Go, Crash, Fail };

// Counts the operation and runs the interleaved action when this operation is
// its one; says whether this operation is the armed crash point (the caller
// then cuts its write and ends the process) or one that is to fail.
Step nextStep()
{
    ++gOperations;
    if (gInterleaveAt > 0 && gOperations == gInterleaveAt) {
        gInterleaveAt = 0;
        const std::function<void()> action = std::exchange(gInterleaved, nullptr);
        if (action)
            action();
    }
    if (gCrashAt > 0 && gOperations == gCrashAt)
        return Step::Crash;
    if (gFailAt > 0 && (gOperations == gFailAt || (gFailOnward && gOperations > gFailAt)))
        return Step::Fail;
    return Step::Go;
}

bool atCrashPoint()
{
    return nextStep() == Step::Crash;
}

[[noreturn]] void crashNow()
{
    ::_exit(crashpoint::ExitCode);
}

// ---- the database files under watch ----
//
// A file system layer of SQLite's own kind that passes everything to the
// default one and counts the operations that change what is on disk.

sqlite3_vfs* gBaseVfs = nullptr;
sqlite3_vfs gWatchVfs;
sqlite3_io_methods gWatchMethods;

struct WatchedFile {
    sqlite3_file base;
    sqlite3_file* real; // the base layer's file, right behind this struct
};

sqlite3_file* realOf(sqlite3_file* f)
{
    return reinterpret_cast<WatchedFile*>(f)->real;
}

int watchClose(sqlite3_file* f)
{
    sqlite3_file* r = realOf(f);
    return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}
int watchRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
{
    sqlite3_file* r = realOf(f);
    return r->pMethods->xRead(r, buffer, amount, offset);
}
int watchWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset)
{
    sqlite3_file* r = realOf(f);
    if (atCrashPoint()) {
        r->pMethods->xWrite(r, buffer, amount / 2, offset);
        crashNow();
    }
    return r->pMethods->xWrite(r, buffer, amount, offset);
}
int watchTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    crashpoint::reached();
    sqlite3_file* r = realOf(f);
    return r->pMethods->xTruncate(r, size);
}
int watchSync(sqlite3_file* f, int flags)
{
    crashpoint::reached();
    sqlite3_file* r = realOf(f);
    return r->pMethods->xSync(r, flags);
}
int watchFileSize(sqlite3_file* f, sqlite3_int64* size)
{
    sqlite3_file* r = realOf(f);
    return r->pMethods->xFileSize(r, size);
}
int watchLock(sqlite3_file* f, int level)
{
    sqlite3_file* r = realOf(f);
    return r->pMethods->xLock(r, level);
}
int watchUnlock(sqlite3_file* f, int level)
{
    sqlite3_file* r = realOf(f);
    return r->pMethods->xUnlock(r, level);
}
int watchCheckReservedLock(sqlite3_file* f, int* out)
{
    sqlite3_file* r = realOf(f);
    return r->pMethods->xCheckReservedLock(r, out);
}
int watchFileControl(sqlite3_file* f, int op, void* arg)
{
    sqlite3_file* r = realOf(f);
    return r->pMethods->xFileControl(r, op, arg);
}
int watchSectorSize(sqlite3_file* f)
{
    sqlite3_file* r = realOf(f);
    return r->pMethods->xSectorSize(r);
}
int watchDeviceCharacteristics(sqlite3_file* f)
{
    sqlite3_file* r = realOf(f);
    return r->pMethods->xDeviceCharacteristics(r);
}

int watchOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    auto* w = reinterpret_cast<WatchedFile*>(f);
    w->real = reinterpret_cast<sqlite3_file*>(w + 1);
    w->real->pMethods = nullptr;
    const int rc = gBaseVfs->xOpen(gBaseVfs, name, w->real, flags, outFlags);
    // Version 1 of the methods: no shared memory and no memory mapping, so every
    // change of a file goes through the counted calls.
    w->base.pMethods = w->real->pMethods ? &gWatchMethods : nullptr;
    return rc;
}
int watchDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    crashpoint::reached();
    return gBaseVfs->xDelete(gBaseVfs, name, syncDir);
}

} // namespace

DiskFlush& diskFlush()
{
    return *gFlush;
}

DiskFlush* setDiskFlush(DiskFlush* policy)
{
    DiskFlush* previous = gFlush;
    gFlush = policy ? policy : &gRealFlush;
    return previous;
}

void crashpoint::arm(int n)
{
    gCrashAt = n;
}

void crashpoint::reset()
{
    gCrashAt = 0;
    gOperations = 0;
    gInterleaveAt = 0;
    gInterleaved = nullptr;
    failAt(0, 0);
}

void crashpoint::failAt(int n, int code, bool onward)
{
    gFailAt = n;
    gFailCode = code;
    gFailOnward = onward;
}

namespace {

// Ends the process at the crash point; false (errno set) at an injected
// failure.
bool goOn(Step step)
{
    if (step == Step::Crash)
        crashNow();
    if (step != Step::Fail)
        return true;
    errno = gFailCode;
    return false;
}

} // namespace

bool crashpoint::proceed()
{
    return goOn(nextStep());
}

void crashpoint::interleave(int n, std::function<void()> action)
{
    gInterleaveAt = n;
    gInterleaved = std::move(action);
}

int crashpoint::count()
{
    return gOperations;
}

void crashpoint::reached()
{
    if (atCrashPoint())
        crashNow();
}

void crashpoint::refuseRenames(int flagsRefusal, int linkRefusal)
{
    gFlagsRefusal = flagsRefusal;
    gLinkRefusal = linkRefusal;
}

void crashpoint::watchDatabases()
{
    if (gBaseVfs)
        return;
    gBaseVfs = sqlite3_vfs_find(nullptr);
    if (!gBaseVfs)
        return;
    gWatchVfs = *gBaseVfs;
    gWatchVfs.pNext = nullptr;
    gWatchVfs.zName = "tarn-watch";
    gWatchVfs.szOsFile = int(sizeof(WatchedFile)) + gBaseVfs->szOsFile;
    gWatchVfs.xOpen = &watchOpen;
    gWatchVfs.xDelete = &watchDelete;
    gWatchMethods = sqlite3_io_methods{};
    gWatchMethods.iVersion = 1;
    gWatchMethods.xClose = &watchClose;
    gWatchMethods.xRead = &watchRead;
    gWatchMethods.xWrite = &watchWrite;
    gWatchMethods.xTruncate = &watchTruncate;
    gWatchMethods.xSync = &watchSync;
    gWatchMethods.xFileSize = &watchFileSize;
    gWatchMethods.xLock = &watchLock;
    gWatchMethods.xUnlock = &watchUnlock;
    gWatchMethods.xCheckReservedLock = &watchCheckReservedLock;
    gWatchMethods.xFileControl = &watchFileControl;
    gWatchMethods.xSectorSize = &watchSectorSize;
    gWatchMethods.xDeviceCharacteristics = &watchDeviceCharacteristics;
    sqlite3_vfs_register(&gWatchVfs, 1);
}

namespace {

bool writeAll(int fd, const char* data, qsizetype size)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t w = ::write(fd, data + done, size_t(size - done));
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += w;
    }
    return true;
}

} // namespace

bool writeRaw(const QString& nativeFile, const QByteArray& bytes, bool flush)
{
    const Step step = nextStep();
    if (step == Step::Fail)
        return goOn(step);
    const bool crash = step == Step::Crash;
    const int fd = ::open(QFile::encodeName(nativeFile).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    // At a crash point the write is cut in half: a torn write.
    if (!writeAll(fd, bytes.constData(), crash ? bytes.size() / 2 : bytes.size())) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    if (crash)
        crashNow();
    if (flush) {
        if (!crashpoint::proceed() || !diskFlush().flushFile(fd)) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return false;
        }
    }
    return ::close(fd) == 0;
}

bool writeToRaw(int fd, const char* data, qsizetype size)
{
    const Step step = nextStep();
    // At the crash point the write is cut in half: a torn write.
    if (step == Step::Crash)
        writeAll(fd, data, size / 2);
    return goOn(step) && writeAll(fd, data, size);
}

bool renameRaw(const QString& nativeFrom, const QString& nativeTo)
{
    if (!crashpoint::proceed())
        return false;
    return ::rename(QFile::encodeName(nativeFrom).constData(), QFile::encodeName(nativeTo).constData()) == 0;
}

namespace {

bool renameWithFlag(const QString& nativeFrom, const QString& nativeTo, unsigned flag)
{
    if (gFlagsRefusal != 0) {
        errno = gFlagsRefusal;
        return false;
    }
    return ::renameat2(AT_FDCWD, QFile::encodeName(nativeFrom).constData(), AT_FDCWD,
                       QFile::encodeName(nativeTo).constData(), flag) == 0;
}

} // namespace

bool cannotRenameSo(int code)
{
    return code == EINVAL || code == ENOSYS || code == EOPNOTSUPP;
}

bool exchangeRaw(const QString& nativeA, const QString& nativeB)
{
    return crashpoint::proceed() && renameWithFlag(nativeA, nativeB, RENAME_EXCHANGE);
}

bool renameNoReplaceRaw(const QString& nativeFrom, const QString& nativeTo, NoReplaceTried* tried)
{
    NoReplaceTried none;
    NoReplaceTried& t = tried ? *tried : none;
    t = NoReplaceTried{};
    if (!crashpoint::proceed() || !renameWithFlag(nativeFrom, nativeTo, RENAME_NOREPLACE)) {
        t.renameError = errno;
        if (t.renameError == 0)
            t.renameError = EIO;
    }
    if (t.renameError == 0)
        return true;
    if (t.renameError == EEXIST || t.renameError == ENOENT || !cannotRenameSo(t.renameError)) {
        errno = t.renameError;
        return false;
    }
    // A second name is never made over a file: the link says EEXIST where a
    // file stands, as the rename would.
    t.linkTried = true;
    if (!crashpoint::proceed())
        t.linkError = errno;
    else if (gLinkRefusal != 0)
        t.linkError = gLinkRefusal;
    else if (::link(QFile::encodeName(nativeFrom).constData(), QFile::encodeName(nativeTo).constData()) != 0)
        t.linkError = errno;
    if (t.linkError != 0) {
        errno = t.linkError;
        return false;
    }
    // Should the old name stay (a removal refused), the file has the new name
    // all the same; the old one is a second name of it, which the caller finds
    // by the names the file has.
    [[maybe_unused]] const bool oldNameGone = removeRaw(nativeFrom);
    return true;
}

bool removeRaw(const QString& nativeFile)
{
    if (!crashpoint::proceed())
        return false;
    return ::unlink(QFile::encodeName(nativeFile).constData()) == 0 || errno == ENOENT;
}

bool flushFolderRaw(const QString& nativeFolder)
{
    return crashpoint::proceed() && diskFlush().flushFileSystem(nativeFolder);
}

QString keepVisibly(const QString& nativeFile, const QString& nativeBase)
{
    int code = 0;
    for (int n = 1; n < 1000; ++n) {
        const QString name = nativeBase + QStringLiteral(".%1.kept").arg(n);
        if (renameNoReplaceRaw(nativeFile, name))
            return name;
        code = errno;
        if (code != EEXIST) {
            errno = code;
            return QString();
        }
    }
    const QString unique = nativeBase + QStringLiteral(".%1-%2.kept")
                                            .arg(QCoreApplication::applicationPid())
                                            .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
    if (renameNoReplaceRaw(nativeFile, unique))
        return unique;
    return QString();
}

QByteArray contentSum(const QByteArray& bytes)
{
    quint64 h = 14695981039346656037ULL; // FNV-1a, 64 bits
    for (const char c : bytes) {
        h ^= quint8(c);
        h *= 1099511628211ULL;
    }
    return QByteArray::number(h, 16).rightJustified(16, '0');
}

// ---- writer marks ----

bool sameFile(int fd, const QString& nativeFile)
{
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::stat(QFile::encodeName(nativeFile).constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

namespace {

FileId idOf(const struct stat& st)
{
    return FileId{quint64(st.st_dev), quint64(st.st_ino), quint64(st.st_nlink)};
}

} // namespace

FileId fileIdOf(const QString& nativeFile)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(nativeFile).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return FileId{};
    return idOf(st);
}

FileId fileIdOf(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return FileId{};
    return idOf(st);
}

namespace {

// A holder that removed the file between our open and our lock leaves us a
// file nobody else will look at: the name must still lead to it.
int lockedOrClosed(int fd, const QString& nativeFile)
{
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !sameFile(fd, nativeFile)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

bool WriterMark::create(const QString& nativeFile)
{
    release();
    // Close-on-exec: a program started meanwhile must not keep the lock alive
    // after this run has gone.
    mFd = lockedOrClosed(
        ::open(QFile::encodeName(nativeFile).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666), nativeFile);
    return mFd >= 0;
}

bool WriterMark::takeOver(const QString& nativeFile)
{
    release();
    mFd = lockedOrClosed(::open(QFile::encodeName(nativeFile).constData(), O_RDWR | O_CLOEXEC), nativeFile);
    return mFd >= 0;
}

void WriterMark::release()
{
    if (mFd >= 0)
        ::close(mFd);
    mFd = -1;
}
