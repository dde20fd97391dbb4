#include "startup/batchlock.h"
#include "startup/jobfilestate.h"
#include "startup/jobfileswap.h"
#include "frame/inputfile.h"
#include "frame/outputfiles.h"
#include "frame/program.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QScopeGuard>
#include <cerrno>
#include <map>
#include <unistd.h>

// What a start finds of a killed run beside the job file, judged by the
// states of jobfileswap.h.

namespace {

QByteArray contentOf(const QString& name)
{
    const InputFile in = readInputFile(name);
    return in.read() ? in.bytes : QByteArray();
}

// The files of one round of a killed run.
struct RoundLeft {
    std::optional<RunFile> swap;
    std::optional<RunFile> aside;
    QByteArray sumW; // empty where no name tells it
    QByteArray sumR;
};

// Judges and finishes what one killed run left beside one job file.
class KilledRun {
public:
    KilledRun(QString job, RunTag tag, LeftoverTidy& tidy) : mJob(std::move(job)), mTag(std::move(tag)), mTidy(tidy)
    {
    }
    void add(const RunFile& f);
    void resolve();

private:
    bool jobThere() const { return QFileInfo::exists(mJob); }
    bool jobBeginsWith(const QByteArray& sum) const
    {
        return jobThere() && !sum.isEmpty() && prefixWithSum(contentOf(mJob), sum) >= 0;
    }
    bool secondNameOfJob(const QString& name) const
    {
        const FileId id = fileIdOf(name);
        return id.same(fileIdOf(mJob));
    }
    void keep(const QString& name, KeptRole role, KeptWhy why, const QString& reason = QString())
    {
        mTidy.kept << setAside(name, mJob, role, why, reason, true);
        mTidy.jobFilesSetAside << QFileInfo(mJob).fileName();
    }
    KeptWhy whyNotUnderName() const { return jobThere() ? KeptWhy::NameTaken : KeptWhy::NameRemoved; }
    // What a round leaves to the rounds before it.
    enum class Below {
        Resolve, // the round never took the name: the one before carries its late lines
        Copies,  // the round is done, or its lines stand beside the job file: theirs are copies
        Tails,   // the file it read is set aside: only their late lines are theirs alone
    };
    Below resolveRound(int k, const RoundLeft& rd);
    Below resolveSwap(int k, const RoundLeft& rd);
    Below resolveAside(int k, const RoundLeft& rd);
    bool placeNewLines(const RoundLeft& rd);
    void anotherProgramsFile(const QString& name, const RoundLeft& rd);
    void carryLate(int k, const QByteArray& late, const QString& from, const QByteArray& sumW);
    bool carryByRound(int k, const QByteArray& late);
    void keepLate(int k, const QByteArray& late, const QString& from, KeptWhy why);
    void finishLower(int below, Below how);

    QString mJob;
    RunTag mTag;
    LeftoverTidy& mTidy;
    std::map<int, RoundLeft> mRounds;
};

void KilledRun::add(const RunFile& f)
{
    if (f.kind == RunFile::New) {
        // Being written: a copy of lines that stand elsewhere.
        removeCopy(f.path, mTidy.notRemoved);
        return;
    }
    RoundLeft& rd = mRounds[f.round];
    (f.kind == RunFile::Swap ? rd.swap : rd.aside) = f;
    if (!f.sumW.isEmpty())
        rd.sumW = f.sumW;
    if (rd.sumR.isEmpty())
        rd.sumR = f.sumR;
}

// From the last round down: a round that is done (or whose lines stand
// beside the job file) carried the late lines of those before it, whose files
// are copies then; one that is not leaves them to the round before.
void KilledRun::resolve()
{
    for (auto it = mRounds.rbegin(); it != mRounds.rend(); ++it) {
        const Below how = resolveRound(it->first, it->second);
        if (how != Below::Resolve) {
            finishLower(it->first, how);
            return;
        }
    }
}

void KilledRun::finishLower(int below, Below how)
{
    for (const auto& [k, rd] : mRounds) {
        if (k >= below)
            break;
        for (const std::optional<RunFile>& f : {rd.swap, rd.aside}) {
            if (!f || !QFileInfo::exists(f->path))
                continue;
            const QByteArray bytes = contentOf(f->path);
            const qsizetype r = prefixWithSum(bytes, rd.sumR);
            if (r < 0)
                keep(f->path, KeptRole::Leftover, KeptWhy::NameTaken);
            else if (how == Below::Tails)
                keepLate(k, bytes.mid(r), f->path, whyNotUnderName());
            else
                removeCopy(f->path, mTidy.notRemoved);
        }
    }
}

KilledRun::Below KilledRun::resolveRound(int k, const RoundLeft& rd)
{
    if (rd.aside && QFileInfo::exists(rd.aside->path))
        return resolveAside(k, rd);
    if (rd.swap && QFileInfo::exists(rd.swap->path))
        return resolveSwap(k, rd);
    return Below::Resolve;
}

// No file moved aside: S holds the new lines (Ready, Returned), the file the
// exchange took out of the name (Exchanged) or another program's (Displaced).
KilledRun::Below KilledRun::resolveSwap(int k, const RoundLeft& rd)
{
    const QString s = rd.swap->path;
    if (secondNameOfJob(s)) {
        removeCopy(s, mTidy.notRemoved);
        return Below::Copies;
    }
    const QByteArray bytes = contentOf(s);
    const qsizetype w = prefixWithSum(bytes, rd.sumW);
    if (w >= 0 && w == bytes.size()) {
        // Ready (or Returned): the job file holds its lines, or it is set
        // aside; where the job file is the round's (given as a second name),
        // it is a copy.
        if (jobBeginsWith(rd.sumW)) {
            removeCopy(s, mTidy.notRemoved);
            return Below::Copies;
        }
        if (jobBeginsWith(rd.sumR)) {
            removeCopy(s, mTidy.notRemoved);
            return Below::Resolve;
        }
        if (jobThere() && holdsEveryLine(contentOf(mJob), bytes)) {
            removeCopy(s, mTidy.notRemoved);
            return Below::Copies;
        }
        keep(s, KeptRole::RunLines, whyNotUnderName());
        return Below::Copies;
    }
    if (const qsizetype r = prefixWithSum(bytes, rd.sumR); r >= 0) {
        carryLate(k, bytes.mid(r), s, rd.sumW);
        return Below::Copies;
    }
    if (w >= 0) {
        keep(s, KeptRole::RunLinesAppended, KeptWhy::NameTaken);
        return Below::Copies;
    }
    anotherProgramsFile(s, rd);
    return Below::Copies;
}

// Displaced: another program's file, taken out of the name by the exchange,
// goes back, and the run's file beside it.
void KilledRun::anotherProgramsFile(const QString& name, const RoundLeft& rd)
{
    if (jobBeginsWith(rd.sumW)) {
        if (exchangeRaw(name, mJob))
            keep(name, KeptRole::RunLinesAppended, KeptWhy::NameTaken);
        else
            keep(name, KeptRole::OtherList, KeptWhy::Refused, systemError(errno));
        return;
    }
    if (!jobThere() && renameNoReplaceRaw(name, mJob))
        return;
    keep(name, KeptRole::OtherList, KeptWhy::NameTaken);
}

// The new lines S take the name that the job file left (Aside): true when
// they stand under it.
bool KilledRun::placeNewLines(const RoundLeft& rd)
{
    const QString s = rd.swap->path;
    if (secondNameOfJob(s)) {
        removeCopy(s, mTidy.notRemoved);
        return true;
    }
    const QByteArray bytes = contentOf(s);
    if (prefixWithSum(bytes, rd.sumW) != bytes.size()) {
        keep(s, KeptRole::Leftover, KeptWhy::NameTaken);
        return false;
    }
    // Given the name already (the old name not removed yet): a copy.
    if (jobBeginsWith(rd.sumW)) {
        removeCopy(s, mTidy.notRemoved);
        return true;
    }
    if (jobThere()) {
        keep(s, KeptRole::RunLines, KeptWhy::NameTaken);
        return false;
    }
    if (renameNoReplaceRaw(s, mJob))
        return true;
    const int code = errno;
    keep(s, KeptRole::RunLines, code == EEXIST ? KeptWhy::NameTaken : KeptWhy::Refused,
         code == EEXIST ? QString() : systemError(code));
    return false;
}

// The job file moved aside: A holds it as read (with the late lines after
// it), or another program's file.
KilledRun::Below KilledRun::resolveAside(int k, const RoundLeft& rd)
{
    const QString a = rd.aside->path;
    const QByteArray bytes = contentOf(a);
    const qsizetype r = prefixWithSum(bytes, rd.sumR);
    const bool newLines = rd.swap && QFileInfo::exists(rd.swap->path);
    if (r < 0) {
        // AsideOther: it goes back; the run's lines beside it.
        if (jobThere() || !renameNoReplaceRaw(a, mJob))
            keep(a, KeptRole::OtherList, KeptWhy::NameTaken);
        if (newLines) {
            if (holdsEveryLine(contentOf(mJob), contentOf(rd.swap->path)))
                removeCopy(rd.swap->path, mTidy.notRemoved);
            else
                keep(rd.swap->path, KeptRole::RunLines, KeptWhy::NameTaken);
        }
        return Below::Copies;
    }
    const QByteArray late = bytes.mid(r);
    // Removing: every line the run read was done; the late lines become the
    // job file.
    if (rd.sumW == contentSum(QByteArray())) {
        carryLate(k, late, a, QByteArray());
        return Below::Copies;
    }
    if (newLines) {
        if (placeNewLines(rd))
            carryLate(k, late, a, rd.sumW);
        else
            keepLate(k, late, a, KeptWhy::NameTaken);
        return Below::Copies;
    }
    if (jobBeginsWith(rd.sumW)) {
        carryLate(k, late, a, rd.sumW);
        return Below::Copies;
    }
    // The run's new lines are gone and the job file is not the run's: whether
    // they ever took the name cannot be told, so the file as read stays in sight.
    keep(a, KeptRole::ReadList, whyNotUnderName());
    return Below::Tails;
}

// Late lines of round k, in the file from (after what the round read):
// carried into the job file while it is the run's (it begins with sumW), or
// beside it where a round removed it; from goes once they stand somewhere.
void KilledRun::carryLate(int k, const QByteArray& late, const QString& from, const QByteArray& sumW)
{
    if (late.isEmpty()) {
        removeCopy(from, mTidy.notRemoved);
        return;
    }
    if (sumW.isEmpty()) {
        const SwapResult made = placeLateLinesAsJobFile(mJob, mTag, k + 1, late);
        mTidy.kept << made.kept;
        mTidy.notRemoved << made.notRemoved;
        if (made.end == SwapEnd::Placed || made.linesAside) {
            if (made.linesAside)
                mTidy.jobFilesSetAside << QFileInfo(mJob).fileName();
            removeCopy(from, mTidy.notRemoved);
            return;
        }
        keepLate(k, late, from, KeptWhy::Refused);
        return;
    }
    if (jobBeginsWith(sumW) && carryByRound(k, late)) {
        removeCopy(from, mTidy.notRemoved);
        return;
    }
    keepLate(k, late, from, whyNotUnderName());
}

// One more round of the run, done by the start: the job file as it stands
// and the late lines. True when they stand under the name or beside it.
bool KilledRun::carryByRound(int k, const QByteArray& late)
{
    QString problem;
    const int fd = openInputFile(mJob, problem);
    if (fd < 0)
        return false;
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });
    const InputFile now = readOpenInputFile(fd, mJob);
    if (!now.read())
        return false;
    const bool lineOpen = !now.bytes.isEmpty() && endOfWholeLines(now.bytes) < now.bytes.size();
    SwapResult r =
        placeRound(mJob, mTag, k + 1, now.bytes + (lineOpen ? QByteArray("\r\n") : QByteArray()) + late,
                   {fd, now.bytes}, now.bytes.size());
    mTidy.kept << r.kept;
    mTidy.notRemoved << r.notRemoved;
    if (r.linesAside)
        mTidy.jobFilesSetAside << QFileInfo(mJob).fileName();
    if (!r.displaced.isEmpty()) {
        // No run writes into the file it took out now but one that was
        // killed: what stands after what it read is set aside.
        const QByteArray after = contentOf(r.displaced).mid(now.bytes.size());
        if (!after.isEmpty())
            keepLate(k + 1, after, r.displaced, KeptWhy::NameTaken);
        else
            removeCopy(r.displaced, mTidy.notRemoved);
    }
    keepRoundLines(mJob, r, mTidy.kept);
    return r.end == SwapEnd::Placed || r.linesAside;
}

void KilledRun::keepLate(int k, const QByteArray& late, const QString& from, KeptWhy why)
{
    if (late.isEmpty()) {
        removeCopy(from, mTidy.notRemoved);
        return;
    }
    SwapResult kept;
    if (keepLateLines(mJob, mTag, k + 1, late, why, QString(), kept)) {
        mTidy.kept << kept.kept;
        mTidy.notRemoved << kept.notRemoved;
        mTidy.jobFilesSetAside << QFileInfo(mJob).fileName();
        removeCopy(from, mTidy.notRemoved);
        return;
    }
    // They stay at the end of the file they are in, which is named.
    mTidy.notRemoved << kept.notRemoved;
    mTidy.kept << KeptFile{KeptRole::ReadWithLate, KeptWhy::Refused, kept.reason, from, QFileInfo(mJob).fileName(),
                           true, kept.reason};
    mTidy.jobFilesSetAside << QFileInfo(mJob).fileName();
}

// A file of an older version of the program without the marks that tell its
// state: removed only where it is empty or a copy of the job file.
void oldPart(const QString& name, const QString& job, LeftoverTidy& tidy)
{
    const QByteArray bytes = contentOf(name);
    const InputFile now = readInputFile(job);
    if (bytes.isEmpty() || (now.read() && now.bytes == bytes)) {
        removeCopy(name, tidy.notRemoved);
        return;
    }
    tidy.kept << setAside(name, job, KeptRole::Leftover, KeptWhy::NameTaken, QString(), true);
    tidy.jobFilesSetAside << QFileInfo(job).fileName();
}

// The switch's lock of the job file, for as long as the start judges it.
bool lockJobFile(const QString& job, const QString& heldJobFile, BatchLock& lock)
{
    if (job == heldJobFile)
        return true;
    return lock.claim(u'/' + QFileInfo(job).completeBaseName()).isEmpty();
}

void tidyBeside(const QDir& dir, const QString& job, const QStringList& names, LeftoverTidy& tidy)
{
    const QString nativeJob = dir.filePath(job);
    const QString here = hostMark();
    QMap<QString, KilledRun*> runs;
    std::vector<std::unique_ptr<KilledRun>> owned;
    QMap<QString, QStringList> elsewhere;
    for (const QString& name : names) {
        const std::optional<RunFile> f = runFileOf(dir, job, name);
        if (!f)
            continue;
        if (f->tag.host != here) {
            elsewhere[txt("Rechner %1, Prozess %2", "machine %1, process %2").arg(f->tag.host).arg(f->tag.pid)]
                << QDir::toNativeSeparators(f->path);
            continue;
        }
        if (f->kind == RunFile::OldPart) {
            oldPart(f->path, nativeJob, tidy);
            continue;
        }
        KilledRun*& run = runs[f->tag.text()];
        if (!run) {
            owned.push_back(std::make_unique<KilledRun>(nativeJob, f->tag, tidy));
            run = owned.back().get();
        }
        run->add(*f);
    }
    for (KilledRun* run : std::as_const(runs))
        run->resolve();
    for (auto it = elsewhere.cbegin(); it != elsewhere.cend(); ++it)
        tidy.otherMachines << txt("Neben der Input-Datei  %1  stehen Dateien eines Laufs auf einem anderen Rechner "
                                  "(%2): %3. Dieser Start lässt sie, wie sie sind; sie gehören dem Lauf, solange er "
                                  "läuft, und danach prüft sie der nächste Start auf jenem Rechner.",
                                  "Beside the input file  %1  stand files of a run on another machine (%2): %3. This "
                                  "start leaves them as they are; they are the run's while it goes on, and the next "
                                  "start on that machine judges them afterwards.")
                                  .arg(job, it.key(), it.value().join(QStringLiteral(", ")));
}

} // namespace

LeftoverTidy tidyJobFileLeftovers(const QString& nativeFolder, const QStringList& jobFileNames,
                                  const QString& heldJobFile)
{
    LeftoverTidy tidy;
    const QDir dir(nativeFolder);
    for (const QString& job : jobFileNames) {
        const QStringList names = dir.entryList(runFilePatterns(job), QDir::Files | QDir::Hidden | QDir::System);
        if (names.isEmpty())
            continue;
        // A run that holds the lock is working on these files, on this
        // machine or on another: they are its own until it ends.
        BatchLock lock;
        if (!lockJobFile(job, heldJobFile, lock))
            continue;
        tidyBeside(dir, job, names, tidy);
    }
    tidy.jobFilesSetAside.removeDuplicates();
    return tidy;
}
