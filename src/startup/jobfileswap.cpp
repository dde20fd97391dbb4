#include "startup/jobfileswap.h"
#include "startup/jobfilestate.h"
#include "frame/inputfile.h"
#include "frame/outputfiles.h"
#include "frame/program.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <utility>
#include <unistd.h>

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

// Whether the file under the name is the one the round read, with no second
// name, and still begins with what it read (lines appended to it are its late
// lines).
bool isReadFile(const CheckedJobFile& read, const QString& name)
{
    const FileId named = fileIdOf(name);
    return named.same(fileIdOf(read.fd)) && named.names == 1 && stillBeginsWith(read.fd, read.bytes);
}

QString reasonOf(int code)
{
    return systemError(code == 0 ? EIO : code);
}

// The round's names and what it works with.
struct RoundFiles {
    QString job;
    QString newFile;
    QString swap;
    QString aside;
};

RoundFiles roundFiles(const QString& nativeFile, const RunTag& tag, int round, const QByteArray& bytes,
                      const QByteArray& accountedRead)
{
    return {nativeFile, newFileName(nativeFile, tag, round),
            swapFileName(nativeFile, tag, round, bytes, accountedRead),
            asideFileName(nativeFile, tag, round, bytes, accountedRead)};
}

// Another program's file, out of the name, put back under it by a rename
// that replaces nothing; set aside (role) when that cannot be.
bool restore(const QString& from, const QString& nativeFile, KeptRole role, SwapResult& r)
{
    if (renameNoReplaceRaw(from, nativeFile))
        return true;
    const int code = errno;
    if (code == EEXIST && role == KeptRole::OtherList)
        r.kept << setAside(from, nativeFile, KeptRole::OlderList, KeptWhy::NameNewer);
    else if (code == EEXIST)
        r.kept << setAside(from, nativeFile, role, KeptWhy::NameTaken);
    else
        r.kept << setAside(from, nativeFile, role, KeptWhy::Refused, reasonOf(code));
    return false;
}

// The round's new lines written whole under N and given the visible name S:
// false (the reason in r) when that could not be; N and S are copies then.
bool writeNewFile(const RoundFiles& f, const QByteArray& bytes, SwapResult& r)
{
    OutputFile out(f.job, f.newFile);
    if (!out.open() || !out.write(bytes) || !out.finishAside()) {
        r.reason = out.errorString();
        if (!out.leftBehind().isEmpty())
            r.notRemoved << out.leftBehind();
        return false;
    }
    if (!renameRaw(f.newFile, f.swap)) {
        r.reason = reasonOf(errno);
        removeCopy(f.newFile, r.notRemoved);
        return false;
    }
    return true;
}

// The run's file (own, holding bytes) stands under the name, and the file
// that another program had put there stands as S: it goes back. Should a
// newer file than the run's have taken the name meanwhile, that one stands,
// and the displaced one is set aside.
void putBack(const RoundFiles& f, const FileId& own, const QByteArray& bytes, SwapResult& r)
{
    r.end = SwapEnd::Changed;
    if (!exchangeRaw(f.swap, f.job)) {
        const int code = errno;
        r.kept << setAside(f.swap, f.job, KeptRole::OtherList, code == ENOENT ? KeptWhy::NameRemoved : KeptWhy::Refused,
                           code == ENOENT ? QString() : reasonOf(code));
        return;
    }
    // S holds what stood under the name: the run's file, known by the file
    // it is (lines another program appended to it since keep it the run's),
    // or a newer one.
    const FileId named = fileIdOf(f.swap);
    if (named.same(own)) {
        const InputFile now = readInputFile(f.swap);
        if (now.read() && now.bytes == bytes && named.names == 1) {
            removeCopy(f.swap, r.notRemoved);
            return;
        }
        r.kept << setAside(f.swap, f.job, KeptRole::RunLinesAppended, KeptWhy::NameTaken);
        r.linesAside = true;
        return;
    }
    if (exchangeRaw(f.swap, f.job))
        r.kept << setAside(f.swap, f.job, KeptRole::OlderList, KeptWhy::NameNewer);
    else
        r.kept << setAside(f.swap, f.job, KeptRole::OtherList, KeptWhy::Refused, reasonOf(errno));
}

// What the ways of a rename that replaces nothing answered, each named.
QString noReplaceReason(const NoReplaceTried& tried)
{
    const QString rename = txt("Umbenennen ohne Ersetzen: ", "rename without replacing: ") +
                           reasonOf(tried.renameError);
    if (!tried.linkTried)
        return rename;
    return rename + QStringLiteral("; ") + txt("zweiter Name: ", "second name: ") + reasonOf(tried.linkError);
}

// The new lines (S) take the name after the job file was moved aside (A) and
// judged the round's: by a rename that never replaces a file.
void placeAside(const RoundFiles& f, const FileId& own, SwapResult& r)
{
    NoReplaceTried tried;
    if (renameNoReplaceRaw(f.swap, f.job, &tried)) {
        r.end = SwapEnd::Placed;
        r.placed = own;
        r.displaced = f.aside;
        // Where its old name could not go, S is a second name of the job file.
        if (QFileInfo::exists(f.swap))
            removeCopy(f.swap, r.notRemoved);
        return;
    }
    const int code = errno;
    if (code == EEXIST) {
        // Another program made a job file in the moment the name was free: it
        // stands, and the run's lines stand beside it.
        r.linesToKeep = f.swap;
        r.linesAside = true;
        r.end = SwapEnd::Changed;
        r.displaced = f.aside;
        return;
    }
    // The name cannot be given: the job file goes back as it was read, or
    // stands, named, where it is; S holds lines that it holds as well.
    r.end = SwapEnd::Failed;
    r.reason = noReplaceReason(tried);
    removeCopy(f.swap, r.notRemoved);
    r.asItWas = restore(f.aside, f.job, KeptRole::ReadList, r);
}

// Where the file system cannot exchange two files (or the exchange failed):
// the job file moved aside, judged, and the file that is to stand put under
// the name by a rename that replaces nothing.
void placeByRenames(const RoundFiles& f, const FileId& own, const CheckedJobFile& read, int exchangeError,
                    SwapResult& r)
{
    if (!renameRaw(f.job, f.aside)) {
        const int code = errno;
        removeCopy(f.swap, r.notRemoved);
        r.end = code == ENOENT ? SwapEnd::RemovedMeanwhile : SwapEnd::Failed;
        // Each call that failed with its own reason: the exchange only where
        // it failed for another reason than that the file system cannot.
        const QString rename = txt("Umbenennen: ", "rename: ") + reasonOf(code);
        r.reason = cannotRenameSo(exchangeError)
                       ? rename
                       : txt("Tausch der Namen: ", "exchange of the names: ") + reasonOf(exchangeError) +
                             QStringLiteral("; ") + rename;
        return;
    }
    if (!isReadFile(read, f.aside)) {
        removeCopy(f.swap, r.notRemoved);
        restore(f.aside, f.job, KeptRole::OtherList, r);
        r.end = SwapEnd::Changed;
        return;
    }
    placeAside(f, own, r);
}

SwapResult removeRound(const RoundFiles& f, const CheckedJobFile& read)
{
    SwapResult r;
    if (!renameRaw(f.job, f.aside)) {
        const int code = errno;
        r.end = code == ENOENT ? SwapEnd::RemovedMeanwhile : SwapEnd::Failed;
        r.reason = reasonOf(code);
        return r;
    }
    if (isReadFile(read, f.aside)) {
        r.end = SwapEnd::Removed;
        r.displaced = f.aside;
        return r;
    }
    restore(f.aside, f.job, KeptRole::OtherList, r);
    r.end = SwapEnd::Changed;
    return r;
}

} // namespace

void keepRoundLines(const QString& nativeFile, SwapResult& round, QList<KeptFile>& kept)
{
    if (round.linesToKeep.isEmpty())
        return;
    kept << setAside(std::exchange(round.linesToKeep, QString()), nativeFile, KeptRole::RunLines, KeptWhy::NameTaken);
}

void removeCopy(const QString& nativeName, QStringList& notRemoved)
{
    if (!removeRaw(nativeName))
        notRemoved << QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(nativeName), reasonOf(errno));
}

SwapResult placeRound(const QString& nativeFile, const RunTag& tag, int round, const QByteArray& bytes,
                      const CheckedJobFile& read, qsizetype accounted)
{
    const RoundFiles f = roundFiles(nativeFile, tag, round, bytes, read.bytes.left(accounted));
    if (bytes.isEmpty())
        return removeRound(f, read);
    SwapResult r;
    // 1. Ready: the new lines whole under S, beside the job file
    if (!writeNewFile(f, bytes, r))
        return r;
    const FileId own = fileIdOf(f.swap);
    // 2. Exchanged: S and the job file change places in one step
    if (exchangeRaw(f.swap, f.job)) {
        if (!isReadFile(read, f.swap)) {
            putBack(f, own, bytes, r);
            return r;
        }
        r.end = SwapEnd::Placed;
        r.placed = own;
        r.displaced = f.swap;
        return r;
    }
    const int code = errno;
    if (code == ENOENT && !QFileInfo::exists(f.job) && QFileInfo::exists(f.swap)) {
        removeCopy(f.swap, r.notRemoved);
        r.end = SwapEnd::RemovedMeanwhile;
        return r;
    }
    // 3. Aside, then Placed: where the file system cannot exchange, or the
    // exchange failed for another reason, the job file is moved aside first
    placeByRenames(f, own, read, code, r);
    return r;
}

SwapResult placeLateLinesAsJobFile(const QString& nativeFile, const RunTag& tag, int round, const QByteArray& late)
{
    const RoundFiles f = roundFiles(nativeFile, tag, round, late, QByteArray());
    SwapResult r;
    if (!writeNewFile(f, late, r))
        return r;
    const FileId own = fileIdOf(f.swap);
    if (renameNoReplaceRaw(f.swap, f.job)) {
        r.end = SwapEnd::Placed;
        r.placed = own;
        if (QFileInfo::exists(f.swap))
            removeCopy(f.swap, r.notRemoved);
        return r;
    }
    const int code = errno;
    r.end = SwapEnd::Changed;
    r.linesAside = true;
    r.kept << setAside(f.swap, f.job, KeptRole::LateLines, code == EEXIST ? KeptWhy::NameTaken : KeptWhy::Refused,
                       code == EEXIST ? QString() : reasonOf(code));
    return r;
}

bool keepLateLines(const QString& nativeFile, const RunTag& tag, int round, const QByteArray& late, KeptWhy why,
                   const QString& reason, SwapResult& r)
{
    QString name = lateKeptName(nativeFile, tag, round);
    const KeptFile told{KeptRole::LateLines, why, reason, name, QFileInfo(nativeFile).fileName(), false, QString()};
    // Written before (by a run that was killed after it): it stands; what
    // came after it stands beside it under a name of its own.
    QByteArray rest = late;
    if (const InputFile there = readInputFile(name); there.read() && late.startsWith(there.bytes)) {
        r.kept << told;
        rest = late.mid(there.bytes.size());
        if (rest.isEmpty())
            return true;
        name = nativeFile + QStringLiteral(".1.kept");
    }
    OutputFile out(nativeFile, newFileName(nativeFile, tag, round));
    if (!out.open() || !out.write(rest) || !out.finishAside()) {
        r.reason = out.errorString();
        if (!out.leftBehind().isEmpty())
            r.notRemoved << out.leftBehind();
        return false;
    }
    if (renameNoReplaceRaw(out.partFile(), name)) {
        r.kept << KeptFile{told.role, why, reason, name, told.jobFile, false, QString()};
        return true;
    }
    const int code = errno;
    // The name is taken by another file: one of the numbered names.
    KeptFile aside = code == EEXIST ? setAside(out.partFile(), nativeFile, KeptRole::LateLines, why, reason)
                                    : KeptFile{};
    if (code != EEXIST || !aside.keptNameRefused.isEmpty()) {
        r.reason = code != EEXIST ? reasonOf(code) : aside.keptNameRefused;
        removeCopy(out.partFile(), r.notRemoved);
        return false;
    }
    r.kept << aside;
    return true;
}
