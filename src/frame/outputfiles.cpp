#include "frame/outputfiles.h"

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

namespace {

const QString PartSuffix = QStringLiteral(".part");
const QString MarkSuffix = QStringLiteral(".reserved");

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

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
    if (mFd >= 0) {
        ::close(mFd);
        QFile::remove(mPart);
    }
}

bool OutputFile::open()
{
    mPart = privatePartName(mFile);
    mFd = ::open(QFile::encodeName(mPart).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (mFd < 0) {
        mError = systemError(errno);
        return false;
    }
    return true;
}

bool OutputFile::write(const QByteArray& bytes)
{
    if (mFd < 0 || !mError.isEmpty())
        return false;
    mBuffer += bytes;
    return mBuffer.size() < (1 << 16) || flush();
}

bool OutputFile::flush()
{
    if (!mBuffer.isEmpty() && !writeToRaw(mFd, mBuffer.constData(), mBuffer.size())) {
        mError = systemError(errno);
        return false;
    }
    mBuffer.clear();
    return true;
}

bool OutputFile::commit()
{
    if (mFd < 0)
        return false;
    bool synced = mError.isEmpty() && flush();
    if (synced) {
        crashpoint::reached();
        synced = ::fsync(mFd) == 0;
    }
    if (!synced && mError.isEmpty())
        mError = systemError(errno);
    ::close(mFd);
    mFd = -1;
    if (synced && renameRaw(mPart, mFile))
        return true;
    if (mError.isEmpty())
        mError = systemError(errno);
    QFile::remove(mPart);
    return false;
}
