#include "frame/inputfile.h"
#include "frame/program.h"

#include <QDir>
#include <QFile>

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
        .arg(shown(nativeFile), QString::fromLocal8Bit(std::strerror(error)));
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

int openInputFile(const QString& nativeFile, QString& problem)
{
    problem.clear();
    const QByteArray name = QFile::encodeName(nativeFile);
    // Looked at before it is opened: opening some devices does something.
    struct stat st {};
    if (::stat(name.constData(), &st) == 0 && !regular(st, nativeFile, problem))
        return -1;
    // Not waiting for a writer, should a FIFO have taken the file's place since.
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
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

InputFile readOpenInputFile(int fd, const QString& nativeFile)
{
    InputFile in;
    // Read up to one byte past the limit: a file that grows while it is read
    // is refused all the same.
    QByteArray bytes;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            in.state = InputFile::State::Refused;
            in.problem = cannotRead(nativeFile, errno);
            return in;
        }
        if (n == 0)
            break;
        bytes.append(buffer, n);
        if (bytes.size() > InputFileLimit) {
            in.state = InputFile::State::Refused;
            in.problem = inputFileTooLarge(nativeFile);
            return in;
        }
    }
    in.state = InputFile::State::Read;
    in.bytes = std::move(bytes);
    return in;
}

InputFile readInputFile(const QString& nativeFile)
{
    InputFile in;
    const int fd = openInputFile(nativeFile, in.problem);
    if (fd < 0) {
        if (!in.problem.isEmpty())
            in.state = InputFile::State::Refused;
        return in;
    }
    in = readOpenInputFile(fd, nativeFile);
    ::close(fd);
    return in;
}
