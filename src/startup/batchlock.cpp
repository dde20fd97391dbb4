#include "startup/batchlock.h"
#include "frame/paths.h"
#include "frame/program.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

QString batchText(const char* german, const char* english)
{
    return prog().LangNr == 2 ? QString::fromUtf8(english) : QString::fromUtf8(german);
}

} // namespace

// Takes the lock on "<switch>.lock" beside the job file: fd receives it. Why it
// cannot be taken, or an empty text.
QString takeBatchLock(const QString& sw, int& fd)
{
    fd = -1;
    const QString lockName = sw.mid(1) + QStringLiteral(".lock");
    const QByteArray name = QFile::encodeName(nativePath(lockName));
    auto refused = [&](const char* german, const char* english, int error = 0) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        return batchText(german, english)
            .replace(QLatin1String("@1"), lockName)
            .replace(QLatin1String("@2"), QString::fromLocal8Bit(std::strerror(error)));
    };
    // The lock file is made in the program folder and nowhere else: a link
    // would make it wherever it leads, and something that is no file locks
    // nothing that other runs see.
    struct stat st {};
    const bool present = ::lstat(name.constData(), &st) == 0;
    if (present && S_ISLNK(st.st_mode))
        return refused("Die Sperrdatei  @1  ist ein symbolischer Verweis; sie muss eine gewöhnliche Datei im "
                       "Programmordner sein (den Verweis bitte löschen, der Lauf legt sie an). Der Lauf beginnt "
                       "nicht.",
                       "The lock file  @1  is a symbolic link; it must be a regular file in the program folder "
                       "(please delete the link; the run makes the file). The run does not start.");
    if (present && !S_ISREG(st.st_mode))
        return refused("Die Sperrdatei  @1  ist keine gewöhnliche Datei (sondern ein Ordner, ein Gerät oder eine "
                       "Pipe); der Lauf beginnt nicht.",
                       "The lock file  @1  is not a regular file (but a folder, a device or a pipe); the run does "
                       "not start.");
    fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666); // raw write: the run's lock file, only locked
    // A lock file that is there but cannot be written locks all the same.
    if (fd < 0 && present && (errno == EACCES || errno == EPERM || errno == EROFS))
        fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP)
            return refused("Die Sperrdatei  @1  ist ein symbolischer Verweis; der Lauf beginnt nicht.",
                           "The lock file  @1  is a symbolic link; the run does not start.");
        if (present)
            return refused("Die Sperrdatei  @1  kann nicht geöffnet werden (@2); der Lauf beginnt nicht.",
                           "The lock file  @1  cannot be opened (@2); the run does not start.", error);
        return refused("Die Sperrdatei  @1  kann nicht angelegt werden (@2); der Lauf beginnt nicht.",
                       "The lock file  @1  cannot be made (@2); the run does not start.", error);
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return refused("Die Sperrdatei  @1  ist keine gewöhnliche Datei; der Lauf beginnt nicht.",
                       "The lock file  @1  is not a regular file; the run does not start.");
    // A second name of another file (a hard link to the job file, say) is
    // refused as a symbolic link is: the lock would be taken on that file, and
    // the run would replace it under the lock.
    if (st.st_nlink > 1)
        return refused("Die Sperrdatei  @1  ist ein weiterer Name (harter Verweis) einer anderen Datei; sie muss "
                       "eine eigene Datei im Programmordner sein (den Verweis bitte löschen, der Lauf legt sie an). "
                       "Der Lauf beginnt nicht.",
                       "The lock file  @1  is another name (a hard link) of another file; it must be a file of its "
                       "own in the program folder (please delete the link; the run makes the file). The run does "
                       "not start.");
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error != EWOULDBLOCK)
            return refused("Die Sperrdatei  @1  kann nicht gesperrt werden (@2); der Lauf beginnt nicht.",
                           "The lock file  @1  cannot be locked (@2); the run does not start.", error);
        ::close(std::exchange(fd, -1));
        return batchText("Die Input-Datei  @1  wird gerade von einem anderen Lauf des Programms abgearbeitet; "
                         "dieser Lauf beginnt nicht, die Datei bleibt unverändert.",
                         "The input file  @1  is being worked through by another run of the program; this run "
                         "does not start, and the file is left as it is.")
            .replace(QLatin1String("@1"), sw.mid(1) + QStringLiteral(".dat"));
    }
    return QString();
}


BatchLock::~BatchLock()
{
    release();
}

BatchLock::BatchLock(BatchLock&& other) noexcept
    : mFd(std::exchange(other.mFd, -1)), mSwitch(std::exchange(other.mSwitch, QString()))
{
}

BatchLock& BatchLock::operator=(BatchLock&& other) noexcept
{
    if (this != &other) {
        release();
        mFd = std::exchange(other.mFd, -1);
        mSwitch = std::exchange(other.mSwitch, QString());
    }
    return *this;
}

void BatchLock::release() noexcept
{
    if (mFd >= 0)
        ::close(mFd);
    mFd = -1;
    mSwitch.clear();
}

QString BatchLock::claim(const QString& sw)
{
    release();
    int fd = -1;
    const QString problem = takeBatchLock(sw, fd);
    if (problem.isEmpty()) {
        mFd = fd;
        mSwitch = sw;
    }
    return problem;
}

int BatchLock::takeOver(const QString& sw)
{
    if (mFd < 0 || mSwitch != sw)
        return -1;
    mSwitch.clear();
    return std::exchange(mFd, -1);
}

