#include "frame/inputfile.h"
#include "frame/outputfiles.h"
#include "frame/program.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString shown(const QString& nativeFile)
{
    return QDir::toNativeSeparators(nativeFile);
}

QString notRegular(const QString& nativeFile)
{
    return txt("Die Datei %1 ist keine gewöhnliche Datei (sondern ein Gerät, eine Pipe oder ein Ordner) und wird "
               "nicht gelesen.",
               "The file %1 is not a regular file (but a device, a pipe or a folder) and is not read.")
        .arg(shown(nativeFile));
}

QString cannotRead(const QString& nativeFile, int error)
{
    return txt("Die Datei %1 kann nicht gelesen werden: %2", "The file %1 cannot be read: %2")
        .arg(shown(nativeFile), systemError(error));
}

bool regular(const struct stat& st, const QString& nativeFile, QString& problem)
{
    if (!S_ISREG(st.st_mode)) {
        problem = notRegular(nativeFile);
        return false;
    }
    if (st.st_size > InputFileLimit) {
        problem = inputFileTooLarge(nativeFile);
        return false;
    }
    return true;
}

} // namespace

QString inputFileTooLarge(const QString& nativeFile)
{
    return txt("Die Datei %1 ist größer als %2 MB und wird nicht gelesen; keine Datei dieser Art wird so groß.",
               "The file %1 is larger than %2 MB and is not read; no file of its kind grows that large.")
        .arg(shown(nativeFile))
        .arg(InputFileLimit / (1024 * 1024));
}

namespace {

// Opens a regular file of at most the limit for reading: its name looked at
// before it is opened (opening some devices does something), and what was
// opened looked at again (a FIFO may have taken the file's place since).
// Non-blocking, so that no writer is waited for; the mode does nothing to a
// regular file. -1 when it is missing (problem empty) or refused (problem
// says why); st holds what fstat saw.
int openRegular(const QString& nativeFile, QString& problem, struct stat& st)
{
    problem.clear();
    const QByteArray name = QFile::encodeName(nativeFile);
    if (::stat(name.constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return -1;
    } else if (!regular(st, nativeFile, problem)) {
        return -1;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            problem = cannotRead(nativeFile, errno);
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !regular(st, nativeFile, problem)) {
        const int error = errno;
        ::close(fd);
        errno = error;
        if (problem.isEmpty())
            problem = cannotRead(nativeFile, error);
        return -1;
    }
    return fd;
}

} // namespace

int openInputFile(const QString& nativeFile, QString& problem)
{
    struct stat st {};
    const int fd = openRegular(nativeFile, problem, st);
    if (fd >= 0)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

namespace {

// Reads an open file from where it stands straight into bytes, which hold
// room for what is expected (a file's size as fstat saw it, and one byte
// more); the room grows while more comes, and the reading stops one byte past
// the limit, so that a file that grows while it is read is refused all the
// same. A read that stops short at the expected size has met the file's end:
// no further read is needed. Gives the file read, or refused with why.
InputFile readInto(int fd, QByteArray bytes, qint64 expected, const QString& nativeFile)
{
    InputFile in;
    qsizetype have = 0;
    for (;;) {
        if (have == bytes.size())
            bytes.resize(std::min<qsizetype>(std::max<qsizetype>(2 * have, 64 * 1024), InputFileLimit + 1));
        const ssize_t n = ::read(fd, bytes.data() + have, size_t(bytes.size() - have));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            in.state = InputFile::State::Refused;
            in.problem = cannotRead(nativeFile, errno);
            return in;
        }
        have += n;
        if (have > InputFileLimit) {
            in.state = InputFile::State::Refused;
            in.problem = inputFileTooLarge(nativeFile);
            return in;
        }
        if (n == 0 || (have == expected && have < bytes.size()))
            break;
    }
    bytes.truncate(have);
    in.state = InputFile::State::Read;
    in.bytes = std::move(bytes);
    return in;
}

} // namespace

InputFile readOpenInputFile(int fd, const QString& nativeFile)
{
    // Nothing is expected: read in pieces of 64 KiB up to the end.
    return readInto(fd, QByteArray(), -1, nativeFile);
}

InputFile readInputFile(const QString& nativeFile)
{
    // A file read whole takes five calls of the system: stat, open, fstat,
    // read and close.
    InputFile in;
    struct stat st {};
    const int fd = openRegular(nativeFile, in.problem, st);
    if (fd < 0) {
        if (!in.problem.isEmpty())
            in.state = InputFile::State::Refused;
        return in;
    }
    in = readInto(fd, QByteArray(qsizetype(st.st_size) + 1, Qt::Uninitialized), qint64(st.st_size), nativeFile);
    ::close(fd);
    return in;
}
