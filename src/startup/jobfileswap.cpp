#include "startup/jobfileswap.h"
#include "frame/inputfile.h"
#include "frame/program.h"
#include "frame/outputfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace {

const QString SwapSuffix = QStringLiteral(".swap");
const QString NewSuffix = QStringLiteral(".new");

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

// Whether the file under the name is the one the run checked, with no second
// name, and still holds what it held then (lines appended to it are carried
// over from the open file).
bool isCheckedFile(const CheckedJobFile& checked, const QString& name)
{
    const FileId named = fileIdOf(name);
    return named.same(fileIdOf(checked.fd)) && named.names == 1 && stillBeginsWith(checked.fd, checked.bytes);
}

// Whether the file under the name is the run's own, unchanged.
bool isOwnFile(const QString& name, const FileId& own, const QByteArray& bytes)
{
    const FileId named = fileIdOf(name);
    if (!named.same(own) || named.names != 1)
        return false;
    const InputFile now = readInputFile(name);
    return now.read() && now.bytes == bytes;
}

// A file of the run removed; one the system keeps is named.
void removeOwn(const QString& name, SwapResult& r)
{
    if (!removeRaw(name))
        r.notRemoved = QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(name), systemError(errno));
}

// A hidden file set aside under a visible name beside the job file, which no
// start removes: "pr.dat.1.kept" to "pr.dat.999.kept", then one that carries
// the process id; it keeps the hidden name only where the system gives none.
KeptFile keepAside(const QString& hidden, const QString& nativeFile, KeptRole role)
{
    const QString job = QFileInfo(nativeFile).fileName();
    for (int n = 1; n < 1000; ++n) {
        const QString name = nativeFile + QStringLiteral(".%1.kept").arg(n);
        if (renameNoReplaceRaw(hidden, name))
            return {role, name, job};
        if (errno != EEXIST)
            break;
    }
    const QString unique = nativeFile + QStringLiteral(".%1-%2.kept")
                                            .arg(QCoreApplication::applicationPid())
                                            .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
    if (renameNoReplaceRaw(hidden, unique))
        return {role, unique, job};
    return {role, hidden, job};
}

// Another program's file, out of the name, put back under it; set aside when
// a file stands there again.
void restore(const QString& hidden, const QString& nativeFile, KeptRole role, SwapResult& r)
{
    if (!renameNoReplaceRaw(hidden, nativeFile))
        r.kept << keepAside(hidden, nativeFile, role);
}

// The run's file (own, holding bytes) stands under the name, and the file that
// another program had put there stands under the hidden name part: it goes
// back. Should a newer file than the run's have taken the name meanwhile, that
// one stands, and the displaced one is set aside.
void putBack(const QString& part, const QString& nativeFile, const FileId& own, const QByteArray& bytes,
             SwapResult& r)
{
    r.end = SwapEnd::Changed;
    if (!exchangeRaw(part, nativeFile)) {
        r.kept << keepAside(part, nativeFile, errno == ENOENT ? KeptRole::ListAfterRemoval : KeptRole::OlderList);
        return;
    }
    if (isOwnFile(part, own, bytes)) {
        removeOwn(part, r);
        return;
    }
    // The name held a newer file than the run's: it takes the name again.
    if (exchangeRaw(part, nativeFile))
        r.kept << keepAside(part, nativeFile, KeptRole::OlderList);
    else
        r.kept << keepAside(part, nativeFile, KeptRole::NewerList);
}

// Where the file system cannot exchange two files: the job file moved aside,
// judged, and the file that is to stand put under the name by a rename that
// replaces nothing.
SwapResult placeByRenames(const QString& nativeFile, const QString& part, const FileId& own,
                          const CheckedJobFile& checked, const QString& run)
{
    SwapResult r;
    const QString aside = swapName(nativeFile, run, {checked.bytes});
    if (!renameRaw(nativeFile, aside)) {
        const int code = errno;
        removeOwn(part, r);
        r.end = code == ENOENT ? SwapEnd::RemovedMeanwhile : SwapEnd::Failed;
        r.reason = systemError(code);
        return r;
    }
    if (!isCheckedFile(checked, aside)) {
        removeOwn(part, r);
        restore(aside, nativeFile, KeptRole::OlderList, r);
        r.end = SwapEnd::Changed;
        return r;
    }
    if (renameNoReplaceRaw(part, nativeFile)) {
        r.end = SwapEnd::Placed;
        r.placed = own;
        r.checkedReleased = true;
        removeOwn(aside, r);
        return r;
    }
    const int code = errno;
    if (code == EEXIST) {
        // Another program made a job file in the moment the name was free:
        // it stands, and the run's lines stand beside it.
        r.kept << keepAside(part, nativeFile, KeptRole::RunLines);
        r.end = SwapEnd::Changed;
        r.checkedReleased = true;
        removeOwn(aside, r);
        return r;
    }
    removeOwn(part, r);
    restore(aside, nativeFile, KeptRole::ReadList, r);
    r.end = SwapEnd::Failed;
    r.reason = systemError(code);
    return r;
}

} // namespace

QString newSwapRun()
{
    return QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
}

QString newFileName(const QString& nativeFile, const QString& run)
{
    const QFileInfo info(nativeFile);
    return info.dir().filePath(u'.' + info.fileName() + u'.' + QString::number(QCoreApplication::applicationPid()) +
                               u'-' + run + NewSuffix);
}

QString swapName(const QString& nativeFile, const QString& run, const QList<QByteArray>& ownContents)
{
    const QFileInfo info(nativeFile);
    QString name = u'.' + info.fileName() + u'.' + QString::number(QCoreApplication::applicationPid()) + u'-' + run;
    for (const QByteArray& content : ownContents)
        name += u'-' + QString::fromLatin1(contentSum(content));
    return info.dir().filePath(name + SwapSuffix);
}

SwapResult placeJobFile(const QString& nativeFile, const QByteArray& bytes, const CheckedJobFile& checked)
{
    SwapResult r;
    const QString run = newSwapRun();
    // Written whole under a name that only ever holds the run's own lines,
    // and only then given the name that the exchange may fill with another
    // file.
    OutputFile out(nativeFile, newFileName(nativeFile, run));
    if (!out.open() || !out.write(bytes) || !out.finishAside()) {
        r.reason = out.errorString();
        return r;
    }
    const QString part = swapName(nativeFile, run, {bytes, checked.bytes});
    if (!renameRaw(out.partFile(), part)) {
        r.reason = systemError(errno);
        removeOwn(out.partFile(), r);
        return r;
    }
    const FileId own = fileIdOf(part);
    if (exchangeRaw(part, nativeFile)) {
        if (!isCheckedFile(checked, part)) {
            putBack(part, nativeFile, own, bytes, r);
            return r;
        }
        r.end = SwapEnd::Placed;
        r.placed = own;
        r.checkedReleased = true;
        removeOwn(part, r);
        return r;
    }
    const int code = errno;
    if (cannotRenameSo(code))
        return placeByRenames(nativeFile, part, own, checked, run);
    removeOwn(part, r);
    r.end = code == ENOENT ? SwapEnd::RemovedMeanwhile : SwapEnd::Failed;
    r.reason = systemError(code);
    return r;
}

SwapResult removeJobFile(const QString& nativeFile, const CheckedJobFile& checked)
{
    SwapResult r;
    const QString aside = swapName(nativeFile, newSwapRun(), {checked.bytes});
    if (!renameRaw(nativeFile, aside)) {
        // Removed meanwhile: nothing is left to do.
        r.end = errno == ENOENT ? SwapEnd::Removed : SwapEnd::Failed;
        r.reason = systemError(errno);
        return r;
    }
    if (isCheckedFile(checked, aside)) {
        r.end = SwapEnd::Removed;
        r.checkedReleased = true;
        removeOwn(aside, r);
        return r;
    }
    restore(aside, nativeFile, KeptRole::OlderList, r);
    r.end = SwapEnd::Changed;
    return r;
}

bool addLateLines(const QString& nativeFile, const SwapResult& swap, const QByteArray& late, QList<KeptFile>& kept,
                  QString* error)
{
    if (swap.end == SwapEnd::Placed) {
        if (appendToSameFile(nativeFile, swap.placed, late, error))
            return true;
        if (errno != ESTALE)
            return false;
    }
    // Written whole under a hidden name first; it holds a writer's lines, not
    // the run's own, so that a start after a kill keeps it.
    OutputFile out(nativeFile, swapName(nativeFile, newSwapRun(), {}));
    if (!out.open() || !out.write(late) || !out.finishAside()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    if (swap.end == SwapEnd::Removed && renameNoReplaceRaw(out.partFile(), nativeFile))
        return true;
    kept << keepAside(out.partFile(), nativeFile, KeptRole::LateLines);
    return true;
}

namespace {

// A hidden file of a run beside a job file: its writer and run, and the
// check sums of the contents that are the run's own (in the order written:
// the new lines first where there are two).
struct Leftover {
    QString name; // native
    qint64 pid = 0;
    QString run;
    QList<QByteArray> sums;
};

// Parses ".<job>.<pid>-<run>[-<sum>...].swap" and, from older programs,
// ".<job>.<pid>-<random>.part" (no sums).
Leftover leftoverOf(const QDir& dir, const QString& job, const QString& fileName)
{
    Leftover l;
    l.name = dir.filePath(fileName);
    const QString prefix = u'.' + job + u'.';
    const qsizetype suffix = fileName.lastIndexOf(u'.');
    const QStringList parts = fileName.mid(prefix.size(), suffix - prefix.size()).split(u'-');
    l.pid = writerOfTemporary(fileName);
    l.run = parts.value(1);
    if (fileName.endsWith(SwapSuffix))
        for (qsizetype i = 2; i < parts.size(); ++i)
            l.sums << parts[i].toLatin1();
    return l;
}

// A file of the run's own: empty, one of its own contents, or a copy of the
// job file as it stands.
bool holdsOwn(const Leftover& l, const QByteArray& content, const InputFile& job)
{
    return content.isEmpty() || l.sums.contains(contentSum(content)) || (job.read() && job.bytes == content);
}

// A run killed between moving the job file aside and putting its new file
// under the name (where the file system cannot exchange) left no job file:
// the new file takes the name, as the run would have done.
void finishPlacement(const QString& nativeJob, const QList<Leftover>& run)
{
    if (QFileInfo::exists(nativeJob))
        return;
    auto holds = [](const Leftover& l, qsizetype sums) {
        const InputFile in = readInputFile(l.name);
        return l.sums.size() == sums && in.read() && contentSum(in.bytes) == l.sums.front();
    };
    const bool checkedAside = std::any_of(run.begin(), run.end(), [&](const Leftover& l) { return holds(l, 1); });
    for (const Leftover& l : run)
        if (checkedAside && holds(l, 2))
            renameNoReplaceRaw(l.name, nativeJob);
}

} // namespace

LeftoverTidy tidyJobFileLeftovers(const QString& nativeFolder, const QStringList& jobFileNames)
{
    LeftoverTidy tidy;
    const QDir dir(nativeFolder);
    for (const QString& job : jobFileNames) {
        const QString nativeJob = dir.filePath(job);
        QHash<QString, QList<Leftover>> runs;
        const QStringList names = dir.entryList({u'.' + job + QStringLiteral(".*") + SwapSuffix,
                                                 u'.' + job + QStringLiteral(".*.part"),
                                                 u'.' + job + QStringLiteral(".*") + NewSuffix},
                                                QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : names) {
            const Leftover l = leftoverOf(dir, job, name);
            // A file of a running copy is its own; one without a writer is
            // another program's (no run of this program makes one).
            if (l.pid <= 0 || writerRuns(l.pid))
                continue;
            // One being written holds nothing but the run's own lines.
            if (name.endsWith(NewSuffix)) {
                if (!removeRaw(l.name))
                    tidy.notRemoved << QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(l.name),
                                                                     systemError(errno));
                continue;
            }
            runs[QString::number(l.pid) + u'-' + l.run] << l;
        }
        for (const QList<Leftover>& run : std::as_const(runs)) {
            finishPlacement(nativeJob, run);
            for (const Leftover& l : run) {
                if (!QFileInfo::exists(l.name))
                    continue;
                const InputFile in = readInputFile(l.name);
                if (in.read() && holdsOwn(l, in.bytes, readInputFile(nativeJob))) {
                    if (!removeRaw(l.name))
                        tidy.notRemoved << QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(l.name),
                                                                         systemError(errno));
                    continue;
                }
                tidy.kept << keepAside(l.name, nativeJob, KeptRole::Leftover);
            }
        }
    }
    return tidy;
}

namespace {

// What a file set aside beside the job file holds, and under which name.
QString keptText(KeptRole role)
{
    switch (role) {
    case KeptRole::OlderList:
        return txt("Die Datei, die ein anderes Programm unter  @1  gestellt hatte, bevor ein weiteres dort eine "
                         "neuere anlegte, steht jetzt daneben unter  @2 ; unter  @1  steht die neuere.",
                         "The file that another program had put under  @1  before a further one made a newer one "
                         "there now stands beside it as  @2 ; the newer one stands under  @1 .");
    case KeptRole::NewerList:
        return txt("Die Datei, die ein anderes Programm zuletzt unter  @1  gestellt hatte, konnte nicht an ihren "
                         "Platz zurück; sie steht jetzt daneben unter  @2 .",
                         "The file that another program put under  @1  last could not go back to its place; it "
                         "now stands beside it as  @2 .");
    case KeptRole::RunLines:
        return txt("Ein anderes Programm hat  @1  in dem Augenblick neu angelegt, in dem der Lauf seine Datei "
                         "an ihren Platz stellte; die Zeilen, die dieser Lauf übrig ließ, stehen unter  @2 .",
                         "Another program made  @1  anew in the moment the run put its file in place; the lines "
                         "that this run left stand as  @2 .");
    case KeptRole::ReadList:
        return txt("Die Input-Datei  @1, wie dieser Lauf sie las (mit allen ihren Zeilen), konnte nicht an ihren Platz "
                   "zurück, weil dort inzwischen eine andere steht; sie steht jetzt unter  @2 .",
                   "The input file  @1  as this run read it (with all its lines) could not go back to its place, as "
                   "another one stands there by now; it now stands as  @2 .");
    case KeptRole::LateLines:
        return txt("Zeilen, die nach dem Ersetzen noch in die alte Input-Datei  @1  geschrieben wurden, stehen "
                         "unter  @2 , weil unter  @1  inzwischen eine andere Datei (oder keine) steht.",
                         "Lines written into the old input file  @1  after it was replaced stand as  @2 , as "
                         "another file (or none) stands under  @1  by now.");
    case KeptRole::ListAfterRemoval:
        return txt("Die Datei, die ein anderes Programm unter  @1  gestellt hatte, steht unter  @2 , weil  @1  "
                         "inzwischen entfernt wurde und entfernt bleibt.",
                         "The file that another program had put under  @1  stands as  @2 , as  @1  was removed "
                         "meanwhile and stays removed.");
    case KeptRole::Leftover:
        break;
    }
    return txt("Neben der Input-Datei  @1  stand eine Datei eines abgebrochenen Laufs, die nicht dessen eigene "
                     "ist; sie steht jetzt unter  @2 .",
                     "Beside the input file  @1  stood a file of a run that was ended, which is not its own; it "
                     "now stands as  @2 .");
}

} // namespace

QString keptFileText(const KeptFile& kept)
{
    return keptText(kept.role)
        .replace(QLatin1String("@1"), kept.jobFile)
        .replace(QLatin1String("@2"), QDir::toNativeSeparators(kept.name));
}
