#include "startup/jobfile.h"
#include "frame/codepage.h"
#include "frame/inputfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

// Appends bytes to the file of the name, made when it is not there.
bool appendBytes(const QString& nativeFile, const QByteArray& bytes)
{
    QFile f(nativeFile);
    return f.open(QIODevice::WriteOnly | QIODevice::Append) && f.write(bytes) == bytes.size() && f.flush();
}

// What reaches the job file that this run has just replaced or removed: whoever
// appends opens the file by its name and may still write into the old one. It is
// read until nobody holds it open any more (a write lease is granted only then);
// where the system grants no lease, until nothing came for a while. Bounded, so
// that a writer who keeps the old file open cannot hold the run.
QByteArray bytesWrittenLate(int fd, const QString& nativeFile)
{
    using namespace std::chrono;
    QByteArray late;
    const auto deadline = steady_clock::now() + seconds(5);
    auto lastGrowth = steady_clock::now();
    while (steady_clock::now() < deadline) {
        const bool alone = ::fcntl(fd, F_SETLEASE, F_WRLCK) == 0;
        const bool leases = alone || errno == EAGAIN || errno == EBUSY;
        const InputFile more = readOpenInputFile(fd, nativeFile);
        if (more.read() && !more.bytes.isEmpty()) {
            late += more.bytes;
            lastGrowth = steady_clock::now();
        }
        if (alone) {
            ::fcntl(fd, F_SETLEASE, F_UNLCK);
            break;
        }
        if (!leases && steady_clock::now() - lastGrowth > milliseconds(100))
            break;
        std::this_thread::sleep_for(milliseconds(1));
    }
    return late;
}

} // namespace

QStringList jobLines(QByteArray bytes, JobFileForm& form)
{
    form.bom = bytes.startsWith("\xEF\xBB\xBF");
    if (form.bom)
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString all = utf8(bytes);
    form.utf8 = form.bom || !utf8.hasError();
    if (!form.utf8)
        all = fromAnsi(bytes);
    all.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    all.replace(u'\r', u'\n');
    QStringList lines = all.split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

JobFileKept keepJobLines(const QString& nativeFile, const QByteArray& read, const QStringList& kept,
                         const JobFileForm& form)
{
    QString problem;
    const int fd = openInputFile(nativeFile, problem);
    if (!problem.isEmpty())
        return JobFileKept::ChangedMeanwhile;
    const auto closeFd = qScopeGuard([fd] {
        if (fd >= 0)
            ::close(fd);
    });
    QStringList lines = kept;
    QByteArray unfinished; // the start of a line still being appended
    if (fd >= 0) {
        const InputFile now = readOpenInputFile(fd, nativeFile);
        if (!now.read() || !now.bytes.startsWith(read))
            return JobFileKept::ChangedMeanwhile;
        QByteArray appended = now.bytes.mid(read.size());
        const qsizetype end = std::max(appended.lastIndexOf('\n'), appended.lastIndexOf('\r')) + 1;
        unfinished = appended.mid(end);
        appended.truncate(end);
        JobFileForm appendedForm;
        for (const QString& line : jobLines(appended, appendedForm))
            if (!line.trimmed().isEmpty())
                lines << line;
    }
    if (lines.isEmpty()) {
        if (fd >= 0 && !QFile::remove(nativeFile) && QFileInfo::exists(nativeFile))
            return JobFileKept::NotWritten;
    } else {
        QSaveFile out(nativeFile);
        if (!out.open(QIODevice::WriteOnly))
            return JobFileKept::NotWritten;
        if (form.bom)
            out.write("\xEF\xBB\xBF");
        for (const QString& line : lines)
            out.write((form.utf8 ? line.toUtf8() : toAnsi(line)) + "\r\n");
        if (!out.commit())
            return JobFileKept::NotWritten;
    }
    if (fd < 0)
        return JobFileKept::Rewritten;
    const QByteArray late = unfinished + bytesWrittenLate(fd, nativeFile);
    if (!late.isEmpty() && !appendBytes(nativeFile, late))
        return JobFileKept::NotWritten;
    return JobFileKept::Rewritten;
}
