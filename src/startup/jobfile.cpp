#include "startup/jobfile.h"
#include "frame/codepage.h"
#include "frame/durablefile.h"
#include "frame/inputfile.h"
#include "frame/outputfiles.h"
#include "frame/program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

bool isSymLink(const QString& nativeFile)
{
    struct stat link {};
    return ::lstat(QFile::encodeName(nativeFile).constData(), &link) == 0 && S_ISLNK(link.st_mode);
}

QString shownName(const QString& nativeFile)
{
    return QDir::toNativeSeparators(QFileInfo(nativeFile).fileName());
}

QString runDoesNotStart()
{
    return txt("; der Lauf beginnt nicht, die Datei bleibt unverändert.",
               "; the run does not start, and the file is left as it is.");
}

// How long a run waits at its end for whoever still writes into the job file it
// has replaced.
constexpr std::chrono::seconds LateWriterWait{5};

// The lease signal of a lease that is broken (a writer opens the file while the
// run holds its read lease for a moment, also through another name of the
// file): caught and passed over, where its default would end the process. The
// handler is a function of its own (not "ignored"), so that programs the run
// starts do not inherit it.
void leaseBroken(int) {}

void keepLeaseBreaksHarmless()
{
    static const bool set = [] {
        struct sigaction action {};
        action.sa_handler = &leaseBroken;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        return ::sigaction(SIGIO, &action, nullptr) == 0;
    }();
    static_cast<void>(set);
}

// What the system says of a read lease on the replaced job file: granted (no
// writer holds it), refused because a writer holds it, or not to be had at
// all (the file of another user, EACCES; a file system without leases,
// EINVAL), which tells nothing about writers.
enum class Lease { NoWriter, WriterHolds, NotGranted };

Lease askLease(int fd, int& refusal)
{
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0)
        return Lease::NoWriter;
    if (errno == EAGAIN || errno == EBUSY)
        return Lease::WriterHolds;
    refusal = errno;
    return Lease::NotGranted;
}

// Whether a process this user may look at holds the open file fd leads to
// open for writing. Without a lease this is all the run can learn of writers;
// processes of other users stay unseen.
bool visibleWriterHolds(int fd)
{
    struct stat own {};
    if (::fstat(fd, &own) != 0)
        return false;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (pid.isEmpty() || !pid[0].isDigit())
            continue;
        const QDir fds(proc.filePath(pid + QStringLiteral("/fd")));
        for (const QString& n : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
            struct stat st {};
            if (::stat(QFile::encodeName(fds.filePath(n)).constData(), &st) != 0 || st.st_dev != own.st_dev ||
                st.st_ino != own.st_ino)
                continue;
            QFile info(proc.filePath(pid + QStringLiteral("/fdinfo/") + n));
            if (!info.open(QIODevice::ReadOnly))
                continue;
            const QByteArray text = info.readAll();
            const qsizetype at = text.indexOf("flags:");
            if (at < 0)
                continue;
            const int flags = int(QByteArray(text.mid(at + 6, 24)).trimmed().split('\n').value(0).toInt(nullptr, 8));
            if ((flags & O_ACCMODE) != O_RDONLY)
                return true;
        }
    }
    return false;
}

// What reaches the job file that this run has just replaced or removed: whoever
// appends opens the file by its name and may still write into the old one. It is
// read until no writer holds it open any more (a read lease is granted only
// then; readers do not count), for at most LateWriterWait, so that a writer who
// keeps the old file open cannot hold the run: end.writerStayed then says that
// one still had it open. Where the system grants no lease, it is read for the
// whole wait, and end.leaseRefusal says why there was none.
QByteArray bytesWrittenLate(int fd, const QString& nativeFile, JobFileEnd& end)
{
    using namespace std::chrono;
    keepLeaseBreaksHarmless();
    QByteArray late;
    const auto deadline = steady_clock::now() + LateWriterWait;
    for (;;) {
        int refusal = 0;
        const Lease lease = askLease(fd, refusal);
        if (lease == Lease::NotGranted)
            end.leaseRefusal = refusal;
        const InputFile more = readOpenInputFile(fd, nativeFile);
        if (more.read() && !more.bytes.isEmpty())
            late += more.bytes;
        if (lease == Lease::NoWriter) {
            ::fcntl(fd, F_SETLEASE, F_UNLCK);
            break;
        }
        if (steady_clock::now() >= deadline) {
            end.writerStayed = lease == Lease::WriterHolds || visibleWriterHolds(fd);
            break;
        }
        std::this_thread::sleep_for(lease == Lease::NotGranted ? milliseconds(10) : milliseconds(1));
    }
    return late;
}

// Why no file can replace the job file: its folder takes no new file of its
// size (full, or not writable), or an empty text. What is written is dropped.
QString replacementProblem(const QString& nativeFile, const QByteArray& bytes)
{
    OutputFile probe(nativeFile);
    if (probe.open() && probe.write(bytes) && probe.writeOut())
        return QString();
    return probe.errorString();
}

} // namespace

QStringList jobLines(QByteArray bytes, JobFileForm& form)
{
    form.bom = bytes.startsWith("\xEF\xBB\xBF");
    if (form.bom)
        bytes.remove(0, 3);
    // The end-of-file mark of DOS editors (Ctrl-Z) behind the last line is no
    // part of a job; anywhere else it is a control character of a line.
    while (bytes.endsWith('\x1a'))
        bytes.chop(1);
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

QString jobFileLinkProblem(const QString& nativeFile)
{
    if (!isSymLink(nativeFile))
        return QString();
    return txt("Die Input-Datei  %1  ist ein symbolischer Verweis (auf %2); ein Lauf arbeitet nur eine gewöhnliche "
               "Datei im Programmordner ab, aus der er die erledigten Zeilen entfernen kann",
               "The input file  %1  is a symbolic link (to %2); a run works through a regular file in the program "
               "folder only, from which it can remove the completed lines")
               .arg(shownName(nativeFile), QDir::toNativeSeparators(QFileInfo(nativeFile).symLinkTarget())) +
           runDoesNotStart();
}

QString jobFileProblem(const QString& nativeFile, int fd, const QByteArray& bytes)
{
    // A file marked unchangeable or append-only can be read but not replaced:
    // every job would stay in it and run again next time.
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0)
        return txt("Die Input-Datei  %1  ist als unveränderlich oder nur erweiterbar markiert (chattr); der Lauf "
                   "könnte die erledigten Zeilen nicht aus ihr entfernen",
                   "The input file  %1  is marked unchangeable or append-only (chattr); the run could not remove "
                   "the completed lines from it")
                   .arg(shownName(nativeFile)) +
               runDoesNotStart();
    if (const QString why = replacementProblem(nativeFile, bytes); !why.isEmpty())
        return txt("Die Input-Datei  %1  kann nicht neu geschrieben werden (%2); der Lauf könnte die erledigten "
                   "Zeilen nicht aus ihr entfernen",
                   "The input file  %1  cannot be written anew (%2); the run could not remove the completed lines "
                   "from it")
                   .arg(shownName(nativeFile), why) +
               runDoesNotStart();
    return QString();
}

namespace {

// Whether the open file fd still begins with the bytes the run checked: no
// other program cut or overwrote it since.
bool stillBeginsWith(int fd, const QByteArray& checked)
{
    QByteArray start(checked.size(), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < start.size()) {
        const ssize_t r = ::pread(fd, start.data() + done, size_t(start.size() - done), off_t(done));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        done += r;
    }
    return start == checked;
}

// Whether the file under the name is the one the run checked (open as fd) and
// still holds what it held then.
bool isCheckedFile(int fd, const QString& nativeFile, const QByteArray& checked)
{
    return sameFile(fd, nativeFile) && stillBeginsWith(fd, checked);
}

// Another program's job file that could not go back under the job file's name
// (a third program made a new one in that moment): it takes a visible name of
// its own beside it, which the run names, rather than be lost.
QString keepAside(const QString& displaced, const QString& nativeFile)
{
    for (int n = 1; n < 1000; ++n) {
        const QString name = nativeFile + QStringLiteral(".%1.kept").arg(n);
        if (renameNoReplaceRaw(displaced, name))
            return name;
        if (errno != EEXIST)
            break;
    }
    return displaced;
}

// The run's hidden file removed; one the system keeps is named in end, so
// that the run says where it stands rather than leaving it unseen.
void removeHidden(const QString& nativeFile, JobFileEnd& end)
{
    if (!removeRaw(nativeFile))
        end.notRemoved = QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(nativeFile), systemError(errno));
}

// The job file of another program, displaced by this run's file, put back
// under its name; this run's file goes. What had to be kept aside is named in
// end.
void putBack(const QString& displaced, const QString& nativeFile, const QByteArray& ours, JobFileEnd& end)
{
    if (!exchangeRaw(displaced, nativeFile)) {
        end.keptAside = keepAside(displaced, nativeFile);
        return;
    }
    // What the exchange brought back is this run's file, unless a third
    // program replaced that one meanwhile as well.
    const InputFile back = readInputFile(displaced);
    if (back.read() && back.bytes == ours)
        removeHidden(displaced, end);
    else
        end.keptAside = keepAside(displaced, nativeFile);
}

// The job file (checked open as fd, its bytes checked) replaced by bytes in one
// exchange, so that a change another program made after the check is never
// overwritten: what the exchange displaced is that program's file when it is
// not the checked one, and goes back. Where the file system cannot exchange,
// the check is made once more right before a plain rename.
JobFileKept replaceCheckedFile(const QString& nativeFile, const QByteArray& bytes, int fd, const QByteArray& checked,
                               JobFileEnd& end)
{
    OutputFile out(nativeFile);
    if (!out.open() || !out.write(bytes)) {
        end.reason = out.errorString();
        return JobFileKept::NotWritten;
    }
    if (out.commitByExchange()) {
        const QString displaced = out.displacedFile();
        if (isCheckedFile(fd, displaced, checked)) {
            removeHidden(displaced, end);
            return JobFileKept::Rewritten;
        }
        putBack(displaced, nativeFile, bytes, end);
        return JobFileKept::ChangedMeanwhile;
    }
    // Removed by another program after the check: left so.
    if (errno == ENOENT)
        return JobFileKept::ChangedMeanwhile;
    if (errno != EINVAL) {
        end.reason = out.errorString();
        return JobFileKept::NotWritten;
    }
    if (!isCheckedFile(fd, nativeFile, checked))
        return JobFileKept::ChangedMeanwhile;
    return replaceFile(nativeFile, bytes, &end.reason) ? JobFileKept::Rewritten : JobFileKept::NotWritten;
}

// The job file (checked open as fd) removed: it is moved aside in one rename
// and removed only when it is the checked file; another program's file goes
// back.
JobFileKept removeCheckedFile(const QString& nativeFile, int fd, const QByteArray& checked, JobFileEnd& end)
{
    const QString aside = privatePartName(nativeFile);
    if (!renameRaw(nativeFile, aside)) {
        if (errno == ENOENT) // removed meanwhile: nothing is left to do
            return JobFileKept::Rewritten;
        end.reason = systemError(errno);
        return JobFileKept::NotWritten;
    }
    if (isCheckedFile(fd, aside, checked)) {
        removeHidden(aside, end);
        return JobFileKept::Rewritten;
    }
    if (!renameNoReplaceRaw(aside, nativeFile))
        end.keptAside = keepAside(aside, nativeFile);
    return JobFileKept::ChangedMeanwhile;
}

// The job file written anew with the lines, or removed when there are none,
// unless another program changed it after the check; NotWritten with
// end.reason set when that failed (the file is then as it was).
JobFileKept writeJobLines(const QString& nativeFile, const QStringList& lines, const JobFileForm& form, int fd,
                          const QByteArray& checked, JobFileEnd& end)
{
    if (lines.isEmpty())
        return fd < 0 ? JobFileKept::Rewritten : removeCheckedFile(nativeFile, fd, checked, end);
    QByteArray bytes;
    if (form.bom)
        bytes += "\xEF\xBB\xBF";
    for (const QString& line : lines)
        bytes += (form.utf8 ? line.toUtf8() : toAnsi(line)) + "\r\n";
    // A file that was not there when the run checked is made, unless another
    // program made one meanwhile.
    if (fd < 0) {
        OutputFile out(nativeFile);
        if (!out.open() || !out.write(bytes) || !out.commitByExchange(true)) {
            if (errno == EINVAL) // a file system that cannot exchange
                return replaceFile(nativeFile, bytes, &end.reason) ? JobFileKept::Rewritten : JobFileKept::NotWritten;
            end.reason = out.errorString();
            return JobFileKept::NotWritten;
        }
        if (out.displacedFile().isEmpty())
            return JobFileKept::Rewritten;
        putBack(out.displacedFile(), nativeFile, bytes, end);
        return JobFileKept::ChangedMeanwhile;
    }
    return replaceCheckedFile(nativeFile, bytes, fd, checked, end);
}

} // namespace

JobFileEnd keepJobLines(const QString& nativeFile, const QByteArray& read, const QStringList& kept,
                        const JobFileForm& form)
{
    JobFileEnd end;
    QString problem;
    // 1. The file as it stands now: what was appended to what this run read
    const bool link = isSymLink(nativeFile);
    const int fd = link ? -1 : openInputFile(nativeFile, problem);
    if (fd < 0 && (!problem.isEmpty() || link)) {
        end.kept = JobFileKept::ChangedMeanwhile;
        return end;
    }
    const auto closeFd = qScopeGuard([fd] {
        if (fd >= 0)
            ::close(fd);
    });
    QStringList lines = kept;
    QByteArray checked;    // the file as the check read it
    QByteArray unfinished; // the start of a line still being appended
    bool appendedDuringRun = false;
    if (fd >= 0) {
        const InputFile now = readOpenInputFile(fd, nativeFile);
        if (!now.read() || !now.bytes.startsWith(read)) {
            end.kept = JobFileKept::ChangedMeanwhile;
            return end;
        }
        checked = now.bytes;
        QByteArray appended = now.bytes.mid(read.size());
        appendedDuringRun = !appended.isEmpty();
        const qsizetype last = std::max(appended.lastIndexOf('\n'), appended.lastIndexOf('\r')) + 1;
        unfinished = appended.mid(last);
        appended.truncate(last);
        JobFileForm appendedForm;
        for (const QString& line : jobLines(appended, appendedForm))
            if (!line.trimmed().isEmpty())
                lines << line;
    }
    // 2. The lines that stay, in place of the file
    end.kept = writeJobLines(nativeFile, lines, form, fd, checked, end);
    if (end.kept != JobFileKept::Rewritten || fd < 0)
        return end;
    // 3. What writers still put into the replaced file, added to the new one
    const QByteArray written = bytesWrittenLate(fd, nativeFile, end);
    const QByteArray late = unfinished + written;
    // Without a lease the run cannot tell that whoever appended has finished:
    // lines that came while it ran or after it replaced the file say that
    // someone wrote, and what they write later would not reach the new file.
    end.linesCameUnwatched = end.leaseRefusal != 0 && (appendedDuringRun || !late.isEmpty());
    if (!late.isEmpty() && !appendToFile(nativeFile, late, &end.reason)) {
        end.kept = JobFileKept::NotWritten;
        end.notAdded = late;
    }
    return end;
}
