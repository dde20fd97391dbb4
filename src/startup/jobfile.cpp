#include "startup/jobfile.h"
#include "startup/jobfilestate.h"
#include "startup/jobfileswap.h"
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
#include <optional>
#include <thread>
#include <utility>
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
// has replaced (tests shorten it).
std::chrono::milliseconds gLateWriterWait{5000};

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
// then; readers do not count), until the deadline at most (the wait after
// the first round), so that a writer who keeps the old file open cannot hold
// the run: end.writerStayed then says that one still had it open. Where the
// system grants no lease, it is read for the whole wait, and
// end.leaseRefusal says why there was none.
QByteArray bytesWrittenLate(int fd, const QString& nativeFile, JobFileEnd& end,
                            std::chrono::steady_clock::time_point deadline)
{
    using namespace std::chrono;
    keepLeaseBreaksHarmless();
    QByteArray late;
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
QString replacementProblem(const QString& nativeFile, const QByteArray& bytes, QStringList& leftBehind)
{
    OutputFile probe(nativeFile, newFileName(nativeFile, newRunTag(), 1));
    const bool written = probe.open() && probe.write(bytes) && probe.writeOut();
    const QString why = written ? QString() : probe.errorString();
    probe.cancel();
    if (!probe.leftBehind().isEmpty())
        leftBehind << probe.leftBehind();
    return why;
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

namespace {

// Why the run could not put its file in place of the job file without
// perhaps replacing one that another program puts there in the same moment:
// the folder renames no file without replacing another, neither by a rename
// that refuses to nor through a second name; or an empty text.
QString noReplaceProblem(const QString& nativeFile, QStringList& leftBehind)
{
    const QString folder = QFileInfo(nativeFile).absolutePath();
    const RenameProbe probe = probeNoReplaceRename(folder);
    leftBehind << probe.leftBehind;
    if (probe.works)
        return QString();
    if (probe.tried.linkTried)
        return txt("Die Input-Datei  %1  liegt auf einem Dateisystem (%2), das eine Datei weder umbenennen kann, ohne "
                   "eine andere zu ersetzen (%3), noch ihr einen zweiten Namen geben (%4); der Lauf könnte eine "
                   "Input-Datei überschreiben, die ein anderes Programm im selben Augenblick an ihren Platz stellt",
                   "The input file  %1  lies on a file system (%2) that can neither rename a file without replacing "
                   "another (%3) nor give it a second name (%4); the run could overwrite an input file that another "
                   "program puts in its place in the same moment")
            .arg(shownName(nativeFile), fileSystemName(folder), systemError(probe.tried.renameError),
                 systemError(probe.tried.linkError));
    return txt("In ihrem Ordner (Dateisystem %2) kann keine Datei umbenannt werden, ohne eine andere zu ersetzen (%3); "
               "so kann der Lauf die Input-Datei  %1  nicht durch eine neue ersetzen",
               "In its folder (file system %2) no file can be renamed without replacing another (%3); so the run "
               "cannot put a new file in place of the input file  %1")
        .arg(shownName(nativeFile), fileSystemName(folder), systemError(probe.tried.renameError));
}

// Why the file cannot be replaced: marked so, further names, no room beside
// it, no rename that replaces nothing; or an empty text.
QString replacementRefusal(const QString& nativeFile, int fd, const QByteArray& bytes, QStringList& leftBehind)
{
    // A file marked unchangeable or append-only can be read but not replaced:
    // every job would stay in it and run again next time.
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0)
        return txt("Die Input-Datei  %1  ist als unveränderlich oder nur erweiterbar markiert (chattr); der Lauf "
                   "könnte die erledigten Zeilen nicht aus ihr entfernen",
                   "The input file  %1  is marked unchangeable or append-only (chattr); the run could not remove "
                   "the completed lines from it")
            .arg(shownName(nativeFile));
    // Under another name (a hard link) the completed lines would stay.
    if (const FileId id = fileIdOf(fd); id.names > 1)
        return txt("Die Input-Datei  %1  hat weitere Namen (harte Verweise, %2 Namen insgesamt); der Lauf könnte die "
                   "erledigten Zeilen nur unter diesem einen entfernen, unter den anderen blieben sie",
                   "The input file  %1  has further names (hard links, %2 names in all); the run could remove the "
                   "completed lines under this one only, and they would stay under the others")
            .arg(shownName(nativeFile))
            .arg(id.names);
    if (const QString why = replacementProblem(nativeFile, bytes, leftBehind); !why.isEmpty())
        return txt("Die Input-Datei  %1  kann nicht neu geschrieben werden (%2); der Lauf könnte die erledigten "
                   "Zeilen nicht aus ihr entfernen",
                   "The input file  %1  cannot be written anew (%2); the run could not remove the completed lines "
                   "from it")
            .arg(shownName(nativeFile), why);
    // Without a rename that never replaces a file, the run could overwrite a
    // job file that another program puts in place in the moment it puts its
    // own there.
    return noReplaceProblem(nativeFile, leftBehind);
}

} // namespace

QString jobFileProblem(const QString& nativeFile, int fd, const QByteArray& bytes, QStringList& leftBehind)
{
    const QString why = replacementRefusal(nativeFile, fd, bytes, leftBehind);
    return why.isEmpty() ? QString() : why + runDoesNotStart();
}

namespace {

// The new text of the job file: the lines that stay, in the form it was
// written in.
QByteArray jobFileBytes(const QStringList& lines, const JobFileForm& form)
{
    QByteArray bytes;
    if (form.bom)
        bytes += "\xEF\xBB\xBF";
    for (const QString& line : lines)
        bytes += (form.utf8 ? line.toUtf8() : toAnsi(line)) + "\r\n";
    return bytes;
}

JobFileKept keptBy(SwapEnd end)
{
    switch (end) {
    case SwapEnd::Placed:
    case SwapEnd::Removed:
        return JobFileKept::Rewritten;
    case SwapEnd::Changed:
        return JobFileKept::ChangedMeanwhile;
    case SwapEnd::RemovedMeanwhile:
        return JobFileKept::RemovedMeanwhile;
    case SwapEnd::Failed:
        break;
    }
    return JobFileKept::NotWritten;
}

// What a round set aside and could not remove, into the run's end.
void takeOver(JobFileEnd& end, const SwapResult& round)
{
    end.keptAside << round.kept;
    end.notRemoved << round.notRemoved;
}

// Where the late lines of a round go, and what comes of the round's file:
// the next round carries them into the job file (true: go on with next);
// otherwise they stand beside it, and the round's displaced file goes once
// they stand somewhere (it keeps them where they could not be written).
struct LateCarry {
    SwapResult next;
    int fd = -1;          // the job file as the next round read it
    QByteArray unfinished; // the start of a line in it still being written
};

// Late lines that no round puts into the job file, beside it; the displaced
// file goes once they stand there, and keeps them otherwise.
void keepLate(const QString& nativeFile, const RunTag& tag, int round, const QByteArray& late,
              const SwapResult& from, KeptWhy why, const QString& reason, JobFileEnd& end)
{
    SwapResult kept;
    if (keepLateLines(nativeFile, tag, round, late, why, reason, kept)) {
        takeOver(end, kept);
        removeCopy(from.displaced, end.notRemoved);
        return;
    }
    takeOver(end, kept);
    end.notAdded += late;
    end.notAddedReason = kept.reason;
    end.lateLinesIn = from.displaced;
}

// The next round for late lines after the run's file took the name: the job
// file as it stands now (still the run's file) and the late lines.
std::optional<LateCarry> carryIntoJobFile(const QString& nativeFile, const RunTag& tag, int round,
                                          const SwapResult& from, const QByteArray& late, JobFileEnd& end)
{
    QString problem;
    LateCarry c;
    c.fd = openInputFile(nativeFile, problem);
    const InputFile now = c.fd >= 0 ? readOpenInputFile(c.fd, nativeFile) : InputFile{};
    if (c.fd < 0 || !fileIdOf(c.fd).same(from.placed) || !now.read()) {
        if (c.fd >= 0)
            ::close(c.fd);
        const bool there = QFileInfo::exists(nativeFile);
        keepLate(nativeFile, tag, round, late, from, there ? KeptWhy::NameTaken : KeptWhy::NameRemoved, QString(),
                 end);
        return std::nullopt;
    }
    const qsizetype whole = endOfWholeLines(now.bytes);
    c.unfinished = now.bytes.mid(whole);
    c.next = placeRound(nativeFile, tag, round, now.bytes.left(whole) + late, {c.fd, now.bytes}, whole);
    takeOver(end, c.next);
    if (c.next.end == SwapEnd::Placed || c.next.linesAside) {
        removeCopy(from.displaced, end.notRemoved);
        return c;
    }
    // Neither in the job file nor beside it: the late lines stand as ".kept".
    keepLate(nativeFile, tag, round, late, from, KeptWhy::Refused,
             c.next.end == SwapEnd::Failed ? c.next.reason : QString(), end);
    ::close(c.fd);
    return std::nullopt;
}

// What writers put into the job file after the round's last read (see
// jobfileswap.h): carried into the job file round by round while it is the
// run's, else set aside; the round's displaced file goes only then.
void carryOverLateLines(const QString& nativeFile, const RunTag& tag, SwapResult round, int fd,
                        QByteArray unfinished, bool appendedDuringRun, JobFileEnd& end)
{
    const auto deadline = std::chrono::steady_clock::now() + gLateWriterWait;
    int roundFd = -1; // the file descriptors of later rounds are closed here
    const auto closeRoundFd = qScopeGuard([&] {
        if (roundFd >= 0)
            ::close(roundFd);
    });
    bool anyLate = false;
    for (int k = 2; !round.displaced.isEmpty(); ++k) {
        const QByteArray late = std::exchange(unfinished, QByteArray()) +
                                bytesWrittenLate(roundFd >= 0 ? roundFd : fd, nativeFile, end, deadline);
        anyLate = anyLate || !late.isEmpty();
        // A writer that still holds the file may write more into it: it stays
        // under its visible name with all that came, for the next start to
        // carry into the job file.
        if (end.writerStayed && round.linesToKeep.isEmpty()) {
            end.lateLinesIn = round.displaced;
            break;
        }
        if (late.isEmpty()) {
            removeCopy(round.displaced, end.notRemoved);
            break;
        }
        if (round.end == SwapEnd::Removed) {
            const SwapResult made = placeLateLinesAsJobFile(nativeFile, tag, k, late);
            takeOver(end, made);
            if (made.end == SwapEnd::Placed || made.linesAside)
                removeCopy(round.displaced, end.notRemoved);
            else
                keepLate(nativeFile, tag, k, late, round, KeptWhy::Refused, made.reason, end);
            break;
        }
        if (round.end != SwapEnd::Placed) {
            keepLate(nativeFile, tag, k, late, round, KeptWhy::NameTaken, QString(), end);
            break;
        }
        const std::optional<LateCarry> next = carryIntoJobFile(nativeFile, tag, k, round, late, end);
        if (!next)
            break;
        if (roundFd >= 0)
            ::close(roundFd);
        roundFd = next->fd;
        round = next->next;
        unfinished = next->unfinished;
    }
    keepRoundLines(nativeFile, round, end.keptAside);
    // Without a lease the run cannot tell that whoever appended has finished:
    // lines that came while it ran or after it replaced the file say that
    // someone wrote, and what they write later would not reach the new file.
    end.linesCameUnwatched = end.leaseRefusal != 0 && (appendedDuringRun || anyLate);
}

} // namespace

void setLateWriterWait(std::chrono::milliseconds wait)
{
    gLateWriterWait = wait;
}

JobFileEnd keepJobLines(const QString& nativeFile, const QByteArray& read, const QStringList& kept,
                        const JobFileForm& form)
{
    JobFileEnd end;
    QString problem;
    // 1. The file as it stands now: what was appended to what this run read
    const bool link = isSymLink(nativeFile);
    const int fd = link ? -1 : openInputFile(nativeFile, problem);
    if (fd < 0) {
        // Removed by another program: it stays removed, also where every line
        // completed (the run says so).
        end.kept = !problem.isEmpty() || link ? JobFileKept::ChangedMeanwhile : JobFileKept::RemovedMeanwhile;
        return end;
    }
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });
    const InputFile now = readOpenInputFile(fd, nativeFile);
    if (!now.read() || !now.bytes.startsWith(read)) {
        end.kept = JobFileKept::ChangedMeanwhile;
        return end;
    }
    // A second name given to the job file meanwhile would keep the completed
    // lines under it.
    if (const FileId id = fileIdOf(fd); id.names > 1) {
        end.kept = JobFileKept::ChangedMeanwhile;
        end.otherNames = id.names - 1;
        return end;
    }
    QStringList lines = kept;
    QByteArray appended = now.bytes.mid(read.size());
    const bool appendedDuringRun = !appended.isEmpty();
    const qsizetype last = endOfWholeLines(appended);
    const QByteArray unfinished = appended.mid(last); // the start of a line still being appended
    appended.truncate(last);
    JobFileForm appendedForm;
    for (const QString& line : jobLines(appended, appendedForm))
        if (!line.trimmed().isEmpty())
            lines << line;
    // 2. The lines that stay, in place of the file (round 1)
    const RunTag tag = newRunTag();
    const SwapResult round = placeRound(nativeFile, tag, 1, lines.isEmpty() ? QByteArray() : jobFileBytes(lines, form),
                                        {fd, now.bytes}, now.bytes.size() - unfinished.size());
    end.kept = keptBy(round.end);
    end.reason = round.reason;
    end.asItWas = round.asItWas;
    end.removing = lines.isEmpty();
    end.removed = round.end == SwapEnd::Removed;
    takeOver(end, round);
    // 3. What writers still put into the replaced file (further rounds)
    carryOverLateLines(nativeFile, tag, round, fd, unfinished, appendedDuringRun, end);
    return end;
}
