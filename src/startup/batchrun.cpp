#include "startup/batchrun.h"
#include "frame/codepage.h"
#include "frame/errors.h"
#include "frame/inifile.h"
#include "frame/inputfile.h"
#include "frame/interaction.h"
#include "frame/links.h"
#include "frame/outputfiles.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/valuecheck.h"
#include "startup/batchswitches.h"
#include "startup/jobfile.h"
#include "startup/startstep.h"
#include "startup/startprocedures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// A line of the batch log file, appended: the log may hold lines of the start.
void appendBatchLog(const QString& errFile, const QString& line)
{
    if (auto* batch = dynamic_cast<BatchInteraction*>(&ui())) {
        batch->log(line);
        return;
    }
    QString why;
    if (!appendToFile(nativePath(errFile), toAnsi(line) + "\r\n", &why))
        std::fprintf(stderr, "%s (%s): %s\n", QFile::encodeName(nativePath(errFile)).constData(),
                     why.toLocal8Bit().constData(), line.toLocal8Bit().constData());
}

QString batchText(const char* german, const char* english)
{
    return prog().LangNr == 2 ? QString::fromUtf8(english) : QString::fromUtf8(german);
}

} // namespace

QString batchConfigurationProblem()
{
    Program& p = prog();
    if (!QFileInfo::exists(nativePath(p.IniFile)))
        return batchText("Die Konfigurationsdatei @1 fehlt.", "The configuration file @1 is missing.")
            .replace(QLatin1String("@1"), QDir::toNativeSeparators(nativePath(p.IniFile)));
    if (p.BinDir.isEmpty() || p.BinDir == Leer)
        return batchText("In der Konfigurationsdatei @1 fehlt der Schlüssel Bin im Abschnitt [fewe] (die interne "
                         "Bauelemente-Datei).",
                         "The configuration file @1 has no key Bin in section [fewe] (the internal component file).")
            .replace(QLatin1String("@1"), QDir::toNativeSeparators(nativePath(p.IniFile)));
    return QString();
}

namespace {

// What the steps of one batch run share.
struct BatchRun {
    explicit BatchRun(const QString& batchSwitch)
        : sw(batchSwitch), f(batchSwitch.mid(1) + QStringLiteral(".dat")),
          errFile(batchSwitch.mid(1) + QStringLiteral(".err")), batch(dynamic_cast<BatchInteraction*>(&ui()))
    {
    }
    ~BatchRun()
    {
        closeJobFile();
        if (lockFile >= 0)
            ::close(lockFile);
    }
    void closeJobFile()
    {
        if (jobFile >= 0)
            ::close(jobFile);
        jobFile = -1;
    }
    BatchRun(const BatchRun&) = delete;
    BatchRun& operator=(const BatchRun&) = delete;
    const QString sw;
    const QString f;       // the job file
    const QString errFile; // the log
    BatchInteraction* const batch;
    int lockFile = -1;     // "<switch>.lock", locked for the whole run
    int jobFile = -1;      // the job file while it is read
    QByteArray read;       // the job file as it was read
    QStringList lines;
    JobFileForm form;
    QStringList kept;      // the lines that did not complete, as they stood
    QStringList done;      // the lines that completed
    QString pendingMarker; // a line "@," that the kept lines still need
    int failed = 0;
};

// A run-time error answered during a job (the error dialog, logged as
// "Abbruch (error ...)") fails the job, whatever its procedure returned.
int errorsLogged(const BatchRun& r)
{
    return r.batch ? int(r.batch->logged.filter(QRegularExpression(QStringLiteral("^Abbruch \\(error "))).size())
                   : 0;
}

} // namespace

namespace {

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

} // namespace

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

namespace {

// Reads the lines of the job file. Returns the exit code when the run cannot
// start, and nothing when there are jobs to run.
std::optional<int> readJobFile(BatchRun& r)
{
    auto refuse = [&](const QString& text) {
        appendBatchLog(r.errFile, QStringLiteral("Meldung batch: ") + text);
        return BatchCannotStart;
    };
    // One run at a time works through a job file: a second copy started on it
    // would do every job a second time. The lock is held on a file of its own,
    // which nobody replaces: an editor saves the job file as a new file renamed
    // over the old one, and a lock on the job file itself would go with it. The
    // start took it already, so that a copy started at the same moment is told
    // that the file is in use; it is taken over from there.
    if (r.lockFile < 0) {
        if (const QString problem = takeBatchLock(r.sw, r.lockFile); !problem.isEmpty())
            return refuse(problem);
    }
    const QString native = nativePath(r.f);
    QString problem;
    // A link is refused before it is followed: the run would replace the link
    // with a file of its own and leave the completed jobs in the file it led to.
    if (const QString link = jobFileLinkProblem(native); !link.isEmpty())
        return refuse(link);
    r.jobFile = openInputFile(native, problem);
    if (!problem.isEmpty())
        return refuse(problem);
    if (r.jobFile < 0)
        return refuse(batchText("Die Input-Datei  @1  ist nicht vorhanden !", "The input file  @1  does not exist !")
                          .replace(QLatin1String("@1"), r.f));
    if (const QString config = batchConfigurationProblem(); !config.isEmpty()) {
        appendBatchLog(r.errFile,
                       QStringLiteral("Meldung konfig: ") + config + QStringLiteral("   [") + r.f + u']');
        return BatchCannotStart;
    }
    const InputFile in = readOpenInputFile(r.jobFile, native);
    if (!in.read())
        return refuse(in.problem);
    r.read = in.bytes;
    r.lines = jobLines(in.bytes, r.form);
    // A job file without a job is a mistake of whoever wrote it (an empty file,
    // a script that wrote nothing): the run says so instead of ending as done.
    const bool anyJob = std::any_of(r.lines.begin(), r.lines.end(), [](const QString& l) {
        QString t = l.trimmed();
        if (t.startsWith(QLatin1String("@,")))
            t = t.mid(2).trimmed();
        return !t.isEmpty();
    });
    if (!anyJob) {
        appendBatchLog(r.errFile, QStringLiteral("Meldung batch: ") +
                                      batchText("Die Input-Datei  @1  enthält keinen Auftrag !",
                                                "The input file  @1  holds no job !")
                                          .replace(QLatin1String("@1"), r.f));
        return BatchJobFailed;
    }
    // The completed lines can be removed from the file: otherwise the next run
    // would do them again.
    if (const QString unfit = jobFileProblem(native, r.jobFile, in.bytes); !unfit.isEmpty())
        return refuse(unfit);
    r.closeJobFile();
    // A run that prints stops before its first job when the paper cannot hold
    // the print area (message 442): each of its jobs would fail on it after
    // reading its Q-list.
    const BatchSwitch* s = findBatchSwitch(links<BatchSwitches>(), r.sw);
    bool fits = true;
    if (s && s->prints && !(runStep([&] { fits = links<StartProcedures>().PrintAreaFits(); }) && fits))
        return refuse(batchText("Die Druckausgabe kann nicht beginnen (siehe oben); der Lauf beginnt nicht, die "
                                "Input-Datei  @1  bleibt unverändert.",
                                "The printout cannot begin (see above); the run does not start, and the input "
                                "file  @1  is left as it is.")
                          .replace(QLatin1String("@1"), r.f));
    return std::nullopt;
}

void refuseLine(const BatchRun& r, const QString& job, const QString& reason)
{
    appendBatchLog(r.errFile, QStringLiteral("Meldung zeile: ") +
                                  batchText("Zeile nicht ausführbar (@1)", "Line cannot be run (@1)")
                                      .replace(QLatin1String("@1"), reason) +
                                  job);
}

// "<Q-list>,<profile>": both parts are needed; the profile is taken as it stands.
bool runPredictionJob(const BatchRun& r, const BatchSwitch& s, const QString& line, const QString& job)
{
    const qsizetype comma = line.indexOf(u',');
    if (comma < 0) {
        refuseLine(r, job, batchText("kein Komma zwischen Q-Liste und Profil", "no comma between Q-list and profile"));
        return false;
    }
    const QString number = line.left(comma).trimmed();
    const QString profile = line.mid(comma + 1);
    if (number.isEmpty() || profile.trimmed().isEmpty()) {
        refuseLine(r, job,
                   number.isEmpty() ? batchText("keine Q-Liste", "no Q-list") : batchText("kein Profil", "no profile"));
        return false;
    }
    return s.run({number, profile});
}

bool isControl(QChar c)
{
    return c.unicode() < 32 || c.unicode() == 127;
}

// A Q-list number of a job line: one to five digits.
bool isQlistNumber(const QString& text)
{
    return !text.isEmpty() && text.size() <= 5 &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Runs the procedure of the batch switch for one job line, its parts read by
// the form of the switch's lines; true when it did its job.
bool runJob(const BatchRun& r, const QString& line, const QString& job)
{
    // No editor or script writes a NUL or another control character into a
    // job: such a line is refused rather than read as some other job.
    if (std::any_of(line.begin(), line.end(), isControl)) {
        refuseLine(r, job, batchText("Steuerzeichen in der Zeile", "control characters in the line"));
        return false;
    }
    const BatchSwitch* s = findBatchSwitch(links<BatchSwitches>(), r.sw);
    if (!s)
        return false;
    switch (s->form) {
    case JobLineForm::QlistNumber:
        if (!isQlistNumber(line.trimmed())) {
            refuseLine(r, job,
                       batchText("keine Q-Listen-Nummer aus 1 bis 5 Ziffern", "no Q-list number of 1 to 5 digits"));
            return false;
        }
        return s->run({line.trimmed(), QString()});
    case JobLineForm::QlistAndProfile:
        return runPredictionJob(r, *s, line, job);
    case JobLineForm::FileAndProfile:
        if (const qsizetype comma = line.indexOf(u','); comma >= 0)
            return s->run({line.left(comma), line.mid(comma + 1)});
        return s->run({line, QString()});
    }
    return false;
}

// Runs one line of the job file; a job that did not complete is logged and
// kept, with the marker line it needs. False when "End" was answered during
// the job (also in a cleanup, where it could not be thrown): the run goes no
// further.
bool runLine(BatchRun& r, const QString& original)
{
    QString line = original.trimmed();
    bool marker = false;
    if (line.startsWith(QLatin1String("@,"))) {
        prog().Interaktiv = false;
        line = line.mid(2).trimmed();
        marker = true;
    }
    if (line.isEmpty()) {
        if (marker)
            r.pendingMarker = original;
        return true;
    }
    // Each control character by its name: a "?" would hide which one it is.
    const QString job = QStringLiteral("   [") + r.f + QStringLiteral(": ") + shownValue(line) + u']';
    const int errorsBefore = errorsLogged(r);
    bool ok = false;
    bool ran = false;
    bool ended = false;
    try {
        ran = runStep([&] { ok = runJob(r, line, job); });
    } catch (const ProgramEndRequested&) {
        ended = true;
    }
    ended = ended || prog().EndPending;
    if (ran && ok && !ended && errorsLogged(r) == errorsBefore) {
        r.done << original;
        return true;
    }
    ++r.failed;
    appendBatchLog(r.errFile, QStringLiteral("Meldung batch: ") +
                                  batchText("Auftrag nicht ausgeführt (Meldungen darüber), er bleibt in der "
                                            "Input-Datei",
                                            "Job not done (messages above); it stays in the input file") +
                                  job);
    if (!r.pendingMarker.isEmpty() && !original.trimmed().startsWith(QLatin1String("@,"))) {
        r.kept << r.pendingMarker;
        r.pendingMarker.clear();
    }
    r.kept << original;
    if (ended)
        appendBatchLog(r.errFile, QStringLiteral("Meldung batch: ") +
                                      batchText("Ende gewählt: der Lauf endet; die Aufträge ab dieser Zeile bleiben "
                                                "in der Input-Datei",
                                                "End chosen: the run ends; the jobs from this line on stay in the "
                                                "input file") +
                                      job);
    return !ended;
}

// The lines from next on, which a run ended by "End" did not reach, stay as
// they stood, behind the marker line they need.
void keepUnrun(BatchRun& r, qsizetype next)
{
    if (next >= r.lines.size())
        return;
    if (!r.pendingMarker.isEmpty())
        r.kept << std::exchange(r.pendingMarker, QString());
    for (qsizetype i = next; i < r.lines.size(); ++i)
        r.kept << r.lines[i];
}

void tellKept(BatchRun& r, const KeptFile& kept)
{
    ++r.failed;
    appendBatchLog(r.errFile, QStringLiteral("Meldung batch: ") + keptFileText(kept));
}

// A line of the log about the job file, which fails the run.
void tellJobFile(BatchRun& r, const char* german, const char* english, const QString& detail = QString())
{
    ++r.failed;
    appendBatchLog(r.errFile, QStringLiteral("Meldung batch: ") + batchText(german, english)
                                                                      .replace(QLatin1String("@1"), r.f)
                                                                      .replace(QLatin1String("@2"), detail));
}

// The job file changed by another program while the run went on, left as it
// stands: the lines this run completed are listed.
void tellChanged(BatchRun& r, const JobFileEnd& end)
{
    if (end.otherNames > 0)
        tellJobFile(r,
                    "Die Input-Datei  @1  hat während des Laufs weitere Namen (harte Verweise) bekommen; sie bleibt, "
                    "wie sie ist, auch mit den Zeilen, die dieser Lauf erledigt hat: bitte diese Zeilen aus ihr "
                    "löschen, bevor sie wieder abgearbeitet wird:",
                    "The input file  @1  was given further names (hard links) while the run went on; it is left as "
                    "it is, with the lines that this run completed as well: please delete these lines from it before "
                    "it is worked through again:");
    else
        tellJobFile(r,
                    "Die Input-Datei  @1  wurde während des Laufs verändert; sie bleibt, wie das andere Programm sie "
                    "hinterließ. Diese Zeilen hat der Lauf erledigt (falls sie noch in ihr stehen, bitte löschen, "
                    "bevor sie wieder abgearbeitet wird):",
                    "The input file  @1  was changed while the run went on; it is left as the other program left it. "
                    "The run completed these lines (should they still stand in it, please delete them before it is "
                    "worked through again):");
    for (const QString& line : r.done)
        appendBatchLog(r.errFile, QStringLiteral("   ") + line);
}

// The end of the run in the job file; whatever keeps the file from saying what
// is left to do fails the run and is said in the log, naming the file.
void keepLines(BatchRun& r)
{
    auto tell = [&](const char* german, const char* english, const QString& detail = QString()) {
        tellJobFile(r, german, english, detail);
    };
    const JobFileEnd end = keepJobLines(nativePath(r.f), r.read, r.kept, r.form);
    switch (end.kept) {
    case JobFileKept::Rewritten:
        break;
    case JobFileKept::ChangedMeanwhile:
        tellChanged(r, end);
        break;
    case JobFileKept::RemovedMeanwhile:
        tell("Die Input-Datei  @1  wurde während des Laufs entfernt und bleibt entfernt; die Aufträge, die nicht "
             "ausgeführt wurden, stehen oben.",
             "The input file  @1  was removed while the run went on and stays removed; the jobs not done are "
             "named above.");
        break;
    case JobFileKept::NotWritten:
        if (end.notAdded.isEmpty()) {
            tell("Die Input-Datei  @1  kann nicht neu geschrieben werden (@2); sie bleibt, wie sie war, auch mit den "
                 "Zeilen, die dieser Lauf erledigt hat: bitte diese Zeilen aus ihr löschen, bevor sie wieder "
                 "abgearbeitet wird:",
                 "The input file  @1  cannot be written anew (@2); it is left as it was, with the lines that this "
                 "run completed as well: please delete these lines from it before it is worked through again:",
                 end.reason);
            for (const QString& line : r.done)
                appendBatchLog(r.errFile, QStringLiteral("   ") + line);
        } else {
            JobFileForm form;
            tell("Die Zeilen, die während des Laufs an die Input-Datei  @1  angefügt wurden, können ihr nicht wieder "
                 "angefügt werden (@2); sie lauten: ",
                 "The lines appended to the input file  @1  while the run went on cannot be added to it again (@2); "
                 "they are: ",
                 end.reason);
            for (const QString& line : jobLines(end.notAdded, form))
                appendBatchLog(r.errFile, QStringLiteral("   ") + line);
        }
        break;
    }
    for (const KeptFile& kept : end.keptAside)
        tellKept(r, kept);
    if (!end.notRemoved.isEmpty())
        tell("Die Input-Datei  @1  ist auf dem neuen Stand; eine Datei des Laufs neben ihr kann nicht gelöscht werden und "
             "steht noch unter  @2 : bitte löschen.",
             "The input file  @1  is up to date; a file of the run beside it cannot be deleted and still stands "
             "as  @2 : please delete it.",
             end.notRemoved);
    if (end.linesCameUnwatched)
        tell("Das System gewährt auf die Input-Datei  @1  keine Lesesperre (Lease: @2); so kann der Lauf nicht "
             "erkennen, ob ein anderes Programm noch in sie schreibt. Während des Laufs oder danach kamen Zeilen "
             "hinzu; sie bleiben in der Input-Datei. Was ein Programm, das sie noch offen hält, danach schreibt, "
             "erreicht sie nicht: Zeilen bitte so anfügen, dass die Datei danach geschlossen wird (etwa mit  echo "
             "... >> @1), oder erst nach dem Lauf.",
             "The system grants no lease on the input file  @1  (@2); so the run cannot tell whether another "
             "program still writes into it. Lines came while the run went on or after it; they stay in the input "
             "file. What a program that still holds it open writes afterwards does not reach it: please append "
             "lines so that the file is closed afterwards (such as with  echo ... >> @1), or after the run.",
             QString::fromLocal8Bit(std::strerror(end.leaseRefusal)));
    if (end.writerStayed)
        tell("Ein anderes Programm hielt die Input-Datei  @1  am Ende des Laufs länger als 5 Sekunden zum Schreiben "
             "offen; was es danach noch in die ersetzte Datei schreibt, erreicht die neue nicht. Zeilen bitte so "
             "anfügen, dass die Datei danach geschlossen wird (etwa mit  echo ... >> @1), oder erst nach dem Lauf.",
             "Another program held the input file  @1  open for writing for more than 5 seconds at the end of the "
             "run; what it still writes into the replaced file does not reach the new one. Please append lines so "
             "that the file is closed afterwards (such as with  echo ... >> @1), or after the run.");
}

} // namespace

int RunBatch(const QString& sw, BatchLock claimed)
{
    Program& p = prog();
    p.MenuRunning = true;
    BatchRun r(sw);
    r.lockFile = claimed.takeOver(sw);
    // 1. The jobs of the job file
    if (const std::optional<int> refused = readJobFile(r)) {
        p.MenuRunning = false;
        return *refused;
    }
    // 2. Each job in turn; "End" ends the run with the files closed, and the
    // jobs not run stay in the job file
    qsizetype next = 0;
    while (next < r.lines.size() && runLine(r, r.lines[next++])) {
    }
    keepUnrun(r, next);
    // 3. The job file keeps the lines that did not complete, and those that
    // were added while the run went on
    runStep([&] { keepLines(r); });
    p.MenuRunning = false;
    return r.failed == 0 ? BatchDone : BatchJobFailed;
}
