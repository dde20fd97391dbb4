#include "frame/outputfiles.h"
#include "frame/errors.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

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

// The writer's process id in a name ".<file>.<pid>-<random>.part"; 0 when the
// name carries none (a file of an older program).
qint64 writerOf(const QString& partName)
{
    const QString core = partName.chopped(PartSuffix.size());
    const qsizetype dot = core.lastIndexOf(u'.');
    const qsizetype dash = core.lastIndexOf(u'-');
    if (dot < 0 || dash < dot)
        return 0;
    bool ok = false;
    const qint64 pid = core.mid(dot + 1, dash - dot - 1).toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

bool processRuns(qint64 pid)
{
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// The hidden mark that holds the name of a file still to be written.
QString markOf(const QString& nativeFile)
{
    const QFileInfo info(nativeFile);
    return info.dir().filePath(u'.' + info.fileName() + MarkSuffix);
}

} // namespace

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

void removeStaleOutputFiles(const QString& nativeDir)
{
    const QDir dir(nativeDir);
    const QStringList parts =
        dir.entryList({QStringLiteral(".*") + PartSuffix}, QDir::Files | QDir::Hidden | QDir::System);
    const QDateTime longAgo = QDateTime::currentDateTime().addDays(-1);
    for (const QString& name : parts) {
        const qint64 pid = writerOf(name);
        // A name without a writer is judged by its age: no run writes a file
        // for a day.
        const bool gone = pid > 0 ? !processRuns(pid) : QFileInfo(dir.filePath(name)).lastModified() < longAgo;
        if (gone)
            QFile::remove(dir.filePath(name));
    }
    for (const QString& name :
         dir.entryList({QStringLiteral(".*") + MarkSuffix}, QDir::Files | QDir::Hidden | QDir::System)) {
        WriterMark mark;
        if (mark.takeOver(dir.filePath(name)))
            QFile::remove(dir.filePath(name));
    }
}

OutputFile::OutputFile(QString nativeFile) : mFile(std::move(nativeFile)) {}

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
    mPart = privatePartName(mTarget);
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

bool OutputFile::commit()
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
        crashpoint::reached();
        whole = diskFlush().flushFile(mFd);
        if (!whole)
            mError = systemError(errno);
    }
    const int fd = std::exchange(mFd, -1);
    if (::close(fd) != 0 && whole) {
        whole = false;
        mError = systemError(errno);
    }
    if (whole && renameRaw(mPart, mTarget))
        return true;
    if (mError.isEmpty())
        mError = systemError(errno);
    QFile::remove(mPart);
    return false;
}

void OutputFile::cancel()
{
    mBuffer.clear();
    if (mFd < 0)
        return;
    ::close(mFd);
    mFd = -1;
    QFile::remove(mPart);
}

bool replaceFile(const QString& nativeFile, const QByteArray& bytes, QString* error)
{
    OutputFile out(nativeFile);
    const bool done = out.open() && out.write(bytes) && out.commit();
    if (!done && error)
        *error = out.errorString();
    return done;
}

bool appendToFile(const QString& nativeFile, const QByteArray& bytes, QString* error)
{
    auto failed = [&](int code) {
        if (error)
            *error = systemError(code);
        return false;
    };
    const int fd = ::open(QFile::encodeName(nativeFile).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return failed(errno);
    struct stat before {};
    const bool sized = ::fstat(fd, &before) == 0;
    bool whole = writeToRaw(fd, bytes.constData(), bytes.size());
    int code = whole ? 0 : errno;
    if (whole && !diskFlush().flushFile(fd)) {
        whole = false;
        code = errno;
    }
    // Cut back to where it ended before; should even that fail, the reason
    // given stays the first failure's.
    if (!whole && sized) {
        [[maybe_unused]] const int cut = ::ftruncate(fd, before.st_size);
    }
    if (::close(fd) != 0 && whole) {
        whole = false;
        code = errno;
    }
    return whole || failed(code);
}

void closeWorkFile(QFile& file)
{
    if (!file.isOpen())
        return;
    errno = 0;
    const bool flushed = !file.isWritable() || file.flush();
    // The system's reason, worded as every other message of the program words it.
    const QString why = errno != 0 ? systemError(errno) : file.errorString();
    file.close();
    if (!flushed)
        throw TarnError(QStringLiteral("Cannot write %1: %2").arg(file.fileName(), why), ErrNo::PathFileAccess);
}
