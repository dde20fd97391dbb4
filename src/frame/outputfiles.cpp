#include "frame/outputfiles.h"
#include "frame/errors.h"
#include "frame/program.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>

#include <algorithm>
#include <optional>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

namespace {

const QString PartSuffix = QStringLiteral(".part");
const QString MarkSuffix = QStringLiteral(".reserved");

// The hidden mark that holds the name of a file still to be written.
QString markOf(const QString& nativeFile)
{
    const QFileInfo info(nativeFile);
    return info.dir().filePath(u'.' + info.fileName() + MarkSuffix);
}

} // namespace

qint64 writerOfTemporary(const QString& fileName)
{
    const qsizetype suffix = fileName.lastIndexOf(u'.');
    if (suffix <= 0)
        return 0;
    const QString core = fileName.left(suffix);
    const qsizetype dot = core.lastIndexOf(u'.');
    if (dot < 0)
        return 0;
    const qsizetype dash = core.indexOf(u'-', dot);
    if (dash < 0)
        return 0;
    bool ok = false;
    const qint64 pid = core.mid(dot + 1, dash - dot - 1).toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

bool writerRuns(qint64 pid)
{
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

QString hostMark()
{
    QString host = QSysInfo::machineHostName();
    for (QChar& c : host)
        if (!(c.isLetterOrNumber() && c.unicode() < 128))
            c = u'_';
    return host.isEmpty() ? QStringLiteral("_") : host;
}

bool ReservedName::take(const QString& nativeFile, QString* error)
{
    release();
    if (error)
        error->clear();
    if (QFileInfo::exists(nativeFile))
        return false;
    const QString mark = markOf(nativeFile);
    crashpoint::reached();
    if (!mMark.create(mark)) {
        const int why = errno;
        // A mark whose holder was killed is taken over; one that is held by a
        // running copy keeps the name taken.
        if (why != EEXIST && why != EWOULDBLOCK) {
            if (error)
                *error = systemError(why);
            return false;
        }
        if (why != EEXIST || !mMark.takeOver(mark))
            return false;
    }
    mFile = nativeFile;
    mMarkFile = mark;
    // A holder puts its file in place before it gives the name back: a file
    // that stands there now was written by the holder before (perhaps killed
    // before it gave the name back), and the name stays taken.
    if (QFileInfo::exists(nativeFile)) {
        release();
        return false;
    }
    return true;
}

void ReservedName::release()
{
    if (mMark.held()) {
        // Removed while still locked: a copy that opened the mark meanwhile
        // finds, once it has the lock, that the name no longer leads to it.
        crashpoint::reached();
        QFile::remove(mMarkFile);
        mMark.release();
    }
    mFile.clear();
    mMarkFile.clear();
}

QString privatePartName(const QString& nativeFile)
{
    const QFileInfo info(nativeFile);
    const QString unique = QStringLiteral("%1-%2")
                               .arg(QCoreApplication::applicationPid())
                               .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
    return info.dir().filePath(u'.' + info.fileName() + u'.' + unique + PartSuffix);
}

QStringList removeStaleOutputFiles(const QString& nativeDir, const QStringList& leaveAlone)
{
    const QDir dir(nativeDir);
    QStringList notRemoved;
    auto remove = [&](const QString& name) {
        if (!QFile::remove(dir.filePath(name)) && QFileInfo::exists(dir.filePath(name)))
            notRemoved << QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(dir.filePath(name)),
                                                        systemError(errno));
    };
    const QStringList parts =
        dir.entryList({QStringLiteral(".*") + PartSuffix}, QDir::Files | QDir::Hidden | QDir::System);
    const QDateTime longAgo = QDateTime::currentDateTime().addDays(-1);
    for (const QString& name : parts) {
        if (std::any_of(leaveAlone.begin(), leaveAlone.end(),
                        [&](const QString& owner) { return name.startsWith(u'.' + owner + u'.'); }))
            continue;
        const qint64 pid = writerOfTemporary(name);
        // A name without a writer is judged by its age: no run writes a file
        // for a day.
        const bool gone = pid > 0 ? !writerRuns(pid) : QFileInfo(dir.filePath(name)).lastModified() < longAgo;
        if (gone)
            remove(name);
    }
    for (const QString& name :
         dir.entryList({QStringLiteral(".*") + MarkSuffix}, QDir::Files | QDir::Hidden | QDir::System)) {
        WriterMark mark;
        if (mark.takeOver(dir.filePath(name)))
            remove(name);
    }
    return notRemoved;
}

QString fileSystemName(const QString& nativePath)
{
    QString path = QFileInfo(nativePath).canonicalFilePath();
    if (path.isEmpty())
        path = QFileInfo(nativePath).absoluteFilePath();
    QFile mounts(QStringLiteral("/proc/self/mountinfo"));
    if (!mounts.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    // "id parent major:minor root mount-point options ... - type source ...":
    // the longest mount point that holds the path is its file system.
    QString best;
    qsizetype bestLength = -1;
    for (const QByteArray& line : mounts.readAll().split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        const qsizetype dash = f.indexOf("-");
        if (f.size() < 5 || dash < 0 || dash + 1 >= f.size())
            continue;
        QString point = QString::fromUtf8(f[4]);
        point.replace(QLatin1String("\\040"), QLatin1String(" "));
        const bool holds = point == QLatin1String("/") || path == point || path.startsWith(point + u'/');
        if (holds && point.size() > bestLength) {
            bestLength = point.size();
            best = QString::fromUtf8(f[dash + 1]);
        }
    }
    return best.isEmpty() ? QStringLiteral("?") : best;
}

RenameProbe probeNoReplaceRename(const QString& nativeFolder)
{
    RenameProbe probe;
    const QString from = privatePartName(QDir(nativeFolder).filePath(QStringLiteral("tarn-rename")));
    const QString to = privatePartName(QDir(nativeFolder).filePath(QStringLiteral("tarn-rename")));
    const int fd = ::open(QFile::encodeName(from).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        probe.tried.renameError = errno;
        probe.notMade = true;
        return probe;
    }
    ::close(fd);
    probe.works = renameNoReplaceRaw(from, to, &probe.tried);
    // The probe's files go again; one the system keeps (a folder that takes
    // new files but lets none go) is named.
    for (const QString& file : {from, to})
        if (!QFile::remove(file) && QFileInfo::exists(file))
            probe.leftBehind << QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(file), systemError(errno));
    return probe;
}

OutputFile::OutputFile(QString nativeFile) : mFile(std::move(nativeFile)) {}

OutputFile::OutputFile(QString nativeFile, QString partName)
    : mFile(std::move(nativeFile)), mGivenPart(std::move(partName))
{
}

OutputFile::~OutputFile()
{
    cancel();
}

namespace {

// The file that a name leads to: a symbolic link is followed to the end (also
// when its target is not there yet), so that replacing the file keeps the link.
QString linkedFile(const QString& nativeFile)
{
    const QFileInfo info(nativeFile);
    if (!info.isSymLink())
        return nativeFile;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

} // namespace

bool OutputFile::open()
{
    cancel();
    mError.clear();
    mTarget = linkedFile(mFile);
    mPart = mGivenPart.isEmpty() ? privatePartName(mTarget) : mGivenPart;
    mFd = ::open(QFile::encodeName(mPart).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (mFd < 0) {
        mError = systemError(errno);
        return false;
    }
    // The file that replaces another one keeps its permissions.
    struct stat old {};
    if (::stat(QFile::encodeName(mTarget).constData(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(mFd, old.st_mode & 07777);
    return true;
}

bool OutputFile::write(const QByteArray& bytes)
{
    if (mFd < 0 || !mError.isEmpty())
        return false;
    mBuffer += bytes;
    return mBuffer.size() < (1 << 16) || writeOut();
}

bool OutputFile::writeOut()
{
    if (mFd < 0 || !mError.isEmpty())
        return false;
    if (!mBuffer.isEmpty() && !writeToRaw(mFd, mBuffer.constData(), mBuffer.size())) {
        mError = systemError(errno);
        return false;
    }
    mBuffer.clear();
    return true;
}

bool OutputFile::finishPart()
{
    if (mFd < 0) {
        if (mError.isEmpty())
            mError = systemError(EBADF);
        return false;
    }
    // 1. Every byte written, 2. flushed to the disk, 3. the file closed, each
    // checked: only then does it replace the final file.
    bool whole = writeOut();
    if (whole) {
        whole = crashpoint::proceed() && diskFlush().flushFile(mFd);
        if (!whole)
            mError = systemError(errno);
    }
    const int fd = std::exchange(mFd, -1);
    if (::close(fd) != 0 && whole) {
        whole = false;
        mError = systemError(errno);
    }
    return whole;
}

bool OutputFile::commit()
{
    if (finishPart() && renameRaw(mPart, mTarget))
        return true;
    if (mError.isEmpty())
        mError = systemError(errno);
    dropPart();
    return false;
}

bool OutputFile::finishAside()
{
    if (finishPart())
        return true;
    dropPart();
    return false;
}

void OutputFile::cancel()
{
    mBuffer.clear();
    if (mFd < 0)
        return;
    ::close(mFd);
    mFd = -1;
    dropPart();
}

void OutputFile::dropPart()
{
    if (!QFile::remove(mPart) && QFileInfo::exists(mPart))
        mLeftBehind = QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(mPart), systemError(errno));
}

bool replaceFile(const QString& nativeFile, const QByteArray& bytes, QString* error)
{
    OutputFile out(nativeFile);
    const bool done = out.open() && out.write(bytes) && out.commit();
    if (!done && error)
        *error = out.errorString();
    return done;
}

namespace {

// Appends bytes to the open file fd and closes it: every byte reaches the
// disk, or the file is cut back to where it ended before, so that no half
// record stays in it (should even that fail, the reason given stays the first
// failure's). False with code set when it could not.
bool appendAndClose(int fd, const QByteArray& bytes, int& code)
{
    struct stat before {};
    const bool sized = ::fstat(fd, &before) == 0;
    bool whole = writeToRaw(fd, bytes.constData(), bytes.size());
    code = whole ? 0 : errno;
    if (whole && !diskFlush().flushFile(fd)) {
        whole = false;
        code = errno;
    }
    if (!whole && sized) {
        [[maybe_unused]] const int cut = ::ftruncate(fd, before.st_size);
    }
    if (::close(fd) != 0 && whole) {
        whole = false;
        code = errno;
    }
    return whole;
}

bool appendFailed(int code, QString* error)
{
    if (error)
        *error = systemError(code);
    errno = code;
    return false;
}

} // namespace

bool appendToFile(const QString& nativeFile, const QByteArray& bytes, QString* error)
{
    const int fd = ::open(QFile::encodeName(nativeFile).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    int code = fd < 0 ? errno : 0;
    if (fd >= 0 && appendAndClose(fd, bytes, code))
        return true;
    return appendFailed(code, error);
}

bool appendToSameFile(const QString& nativeFile, const FileId& expected, const QByteArray& bytes, QString* error)
{
    const int fd = ::open(QFile::encodeName(nativeFile).constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    int code = fd < 0 ? errno : 0;
    if (code == ENOENT || code == ELOOP)
        code = ESTALE;
    if (fd >= 0 && !fileIdOf(fd).same(expected)) {
        ::close(fd);
        code = ESTALE;
    } else if (fd >= 0 && appendAndClose(fd, bytes, code)) {
        return true;
    }
    return appendFailed(code, error);
}

// ---- files written where they stand

namespace {

constexpr qsizetype GatheredBytes = 1 << 16;

// Writes every byte at offset (or at the end, appending); false with errno set.
bool writeAllAt(int fd, const char* data, qsizetype size, qint64 offset, bool append)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t w = append ? ::write(fd, data + done, size_t(size - done))
                                 : ::pwrite(fd, data + done, size_t(size - done), off_t(offset + done));
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (w == 0) {
            errno = EIO;
            return false;
        }
        done += w;
    }
    return true;
}

} // namespace

CheckedFile::CheckedFile(QString nativeFile) : mFile(std::move(nativeFile)) {}

CheckedFile::~CheckedFile()
{
    close();
}

void CheckedFile::setFileName(const QString& nativeFile)
{
    close();
    mFile = nativeFile;
}

bool CheckedFile::fail(int code)
{
    if (mError.isEmpty()) {
        mError = systemError(code);
        setErrorString(mError);
    }
    return false;
}

bool CheckedFile::open(OpenMode mode)
{
    close();
    mError.clear();
    mBuffer.clear();
    mBufferAt = 0;
    mAppend = (mode & Append) != 0;
    if (mAppend)
        mode |= WriteOnly;
    int flags = O_CLOEXEC;
    if (!(mode & WriteOnly))
        flags |= O_RDONLY; // read back only: nothing is made or cut
    else
        flags |= O_CREAT | ((mode & ReadOnly) ? O_RDWR : O_WRONLY);
    if (mAppend)
        flags |= O_APPEND;
    else if ((mode & WriteOnly) && ((mode & Truncate) || !(mode & ReadOnly)))
        flags |= O_TRUNC;
    mFd = ::open(QFile::encodeName(mFile).constData(), flags, 0666);
    if (mFd < 0)
        return fail(errno);
    // Gathered here: the device itself keeps no second buffer.
    return QIODevice::open(mode | Unbuffered);
}

qint64 CheckedFile::writeData(const char* data, qint64 size)
{
    if (mFd < 0 || failed())
        return -1;
    const qint64 at = pos();
    if (!mBuffer.isEmpty() && !mAppend && at != mBufferAt + mBuffer.size() && !flush())
        return -1;
    if (mBuffer.isEmpty())
        mBufferAt = at;
    mBuffer.append(data, qsizetype(size));
    if (mBuffer.size() >= GatheredBytes && !flush())
        return -1;
    return size;
}

qint64 CheckedFile::readData(char* data, qint64 maxSize)
{
    // What reached the file stays readable after a later write failed.
    if (mFd < 0 || (!failed() && !flush()))
        return -1;
    for (;;) {
        const ssize_t r = ::pread(mFd, data, size_t(maxSize), off_t(pos()));
        if (r >= 0)
            return r;
        if (errno != EINTR) {
            (void)fail(errno); // keeps the reason for errorString(); a read answers -1
            return -1;
        }
    }
}

qint64 CheckedFile::size() const
{
    struct stat st {};
    const qint64 onDisk = mFd >= 0 ? (::fstat(mFd, &st) == 0 ? qint64(st.st_size) : 0)
                                   : (::stat(QFile::encodeName(mFile).constData(), &st) == 0 ? qint64(st.st_size) : 0);
    if (mAppend)
        return onDisk + mBuffer.size();
    return mBuffer.isEmpty() ? onDisk : qMax(onDisk, mBufferAt + mBuffer.size());
}

bool CheckedFile::flush()
{
    if (failed())
        return false;
    if (mBuffer.isEmpty())
        return true;
    if (mFd < 0 || !writeAllAt(mFd, mBuffer.constData(), mBuffer.size(), mBufferAt, mAppend))
        return fail(mFd < 0 ? EBADF : errno);
    // Emptied, not freed: the next lines fill the same room.
    mBuffer.resize(0);
    return true;
}

bool CheckedFile::finish(bool sync)
{
    if (mFd < 0)
        return !failed();
    bool whole = flush();
    if (whole && sync && !diskFlush().flushFile(mFd))
        whole = fail(errno);
    const int fd = std::exchange(mFd, -1);
    if (::close(fd) != 0 && whole)
        whole = fail(errno);
    QIODevice::close();
    return whole;
}

void CheckedFile::close()
{
    if (mFd < 0)
        return;
    // A way out: what is gathered is still written (the file is read by name
    // elsewhere), but nobody hears of a failure.
    if (!failed() && !mBuffer.isEmpty())
        writeAllAt(mFd, mBuffer.constData(), mBuffer.size(), mBufferAt, mAppend);
    mBuffer.resize(0);
    ::close(std::exchange(mFd, -1));
    QIODevice::close();
}

QString writtenFileName(const QIODevice& device)
{
    const auto* file = dynamic_cast<const CheckedFile*>(&device);
    return file ? file->fileName() : QStringLiteral("(in memory)");
}

void closeWorkFile(CheckedFile& file)
{
    if (!file.isOpen())
        return;
    if (!file.finish())
        throw TarnError(QStringLiteral("Cannot write %1: %2").arg(file.fileName(), file.errorString()),
                        ErrNo::PathFileAccess);
}

bool writeInPlace(const QString& nativeFile, const QByteArray& bytes, QString* error)
{
    auto failed = [&](int code) {
        if (error)
            *error = systemError(code);
        errno = code;
        return false;
    };
    // Overwritten, not truncated first: a truncated and rewritten file makes
    // some file systems flush it on close.
    const int fd = ::open(QFile::encodeName(nativeFile).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return failed(errno);
    struct stat st {};
    bool whole = writeAllAt(fd, bytes.constData(), bytes.size(), 0, false);
    int code = whole ? 0 : errno;
    if (whole && ::fstat(fd, &st) == 0 && st.st_size > bytes.size() && ::ftruncate(fd, off_t(bytes.size())) != 0) {
        whole = false;
        code = errno;
    }
    if (::close(fd) != 0 && whole) {
        whole = false;
        code = errno;
    }
    return whole || failed(code);
}

// ---- copies kept while a job writes a file anew

namespace {

const QString BeforeSuffix = QStringLiteral(".before");

// The file whose copy the name holds, and the writer: ".<name>.<pid>@<host>-<random>.before".
struct CopyName {
    QString file;
    qint64 pid = 0;
    QString host;
};

std::optional<CopyName> copyNameOf(const QString& fileName)
{
    if (!fileName.startsWith(u'.') || !fileName.endsWith(BeforeSuffix))
        return std::nullopt;
    const QString core = fileName.mid(1, fileName.size() - 1 - BeforeSuffix.size());
    const qsizetype dot = core.lastIndexOf(u'.');
    const qsizetype at = core.indexOf(u'@', dot);
    const qsizetype dash = core.lastIndexOf(u'-');
    if (dot <= 0 || at < 0 || dash < at)
        return std::nullopt;
    CopyName n;
    bool ok = false;
    n.file = core.left(dot);
    n.pid = core.mid(dot + 1, at - dot - 1).toLongLong(&ok);
    n.host = core.mid(at + 1, dash - at - 1);
    if (!ok || n.pid <= 0)
        return std::nullopt;
    return n;
}

} // namespace

bool KeptCopy::keep(const QString& nativeFile, QString* error)
{
    const QFileInfo info(nativeFile);
    mFile = nativeFile;
    mCopy = info.dir().filePath(u'.' + info.fileName() + u'.' + QString::number(QCoreApplication::applicationPid()) +
                                u'@' + hostMark() + u'-' +
                                QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0')) +
                                BeforeSuffix);
    QFile in(nativeFile);
    QString why;
    if (!in.open(QIODevice::ReadOnly)) {
        why = in.errorString();
    } else {
        const QByteArray bytes = in.readAll();
        if (in.error() != QFileDevice::NoError)
            why = in.errorString();
        else if (!replaceFile(mCopy, bytes, &why) || !QFile::setPermissions(mCopy, info.permissions()))
            why = why.isEmpty() ? systemError(errno) : why;
    }
    if (why.isEmpty())
        return true;
    if (error)
        *error = why;
    mCopy.clear();
    return false;
}

bool KeptCopy::putBack()
{
    return !mCopy.isEmpty() && renameRaw(mCopy, mFile);
}

bool KeptCopy::drop()
{
    return mCopy.isEmpty() || removeRaw(mCopy);
}

QStringList restoreKeptCopies(const QString& nativeDir)
{
    const QDir dir(nativeDir);
    QStringList told;
    for (const QString& name :
         dir.entryList({QStringLiteral(".*") + BeforeSuffix}, QDir::Files | QDir::Hidden | QDir::System)) {
        const std::optional<CopyName> n = copyNameOf(name);
        if (!n || n->host != hostMark() || writerRuns(n->pid))
            continue;
        const QString file = QDir::toNativeSeparators(dir.filePath(n->file));
        if (renameRaw(dir.filePath(name), dir.filePath(n->file)))
            told << txt("Die Datei %1, die ein abgebrochener Lauf neu schrieb, steht wieder, wie sie vor ihm war.",
                        "The file %1, which a run that was ended wrote anew, stands again as it was before it.")
                        .arg(file);
        else
            told << txt("Die Datei %1, die ein abgebrochener Lauf neu schrieb, kann nicht wiederhergestellt werden "
                        "(%2); sie stand vor ihm so, wie  %3  sie enthält.",
                        "The file %1, which a run that was ended wrote anew, cannot be restored (%2); before it, "
                        "it held what  %3  holds.")
                        .arg(file, systemError(errno), QDir::toNativeSeparators(dir.filePath(name)));
    }
    return told;
}

bool deleteFile(const QString& nativeFile)
{
    return ::unlink(QFile::encodeName(nativeFile).constData()) == 0 || errno == ENOENT;
}

bool deleteFolder(const QString& nativeFolder)
{
    QDir folder(nativeFolder);
    if (!folder.exists())
        return true;
    if (folder.removeRecursively())
        return true;
    if (errno == 0)
        errno = EIO;
    return false;
}

bool deleteEmptyFolder(const QString& nativeFolder)
{
    return ::rmdir(QFile::encodeName(nativeFolder).constData()) == 0 || errno == ENOENT;
}
