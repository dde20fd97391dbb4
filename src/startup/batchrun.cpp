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

// The files with which the run tried the job file's folder, where the system
// kept them.
void tellProbesLeft(const BatchRun& r, const QStringList& probes)
{
    for (const QString& probe : probes)
        appendBatchLog(r.errFile, QStringLiteral("Meldung batch: ") +
                                      batchText("Eine Datei, mit der der Lauf den Ordner der Input-Datei  @1  prüfte, "
                                                "kann nicht gelöscht werden und steht noch dort: @2; bitte löschen.",
                                                "A file with which the run tried the folder of the input file  @1  "
                                                "cannot be deleted and still stands there: @2; please delete it.")
                                          .replace(QLatin1String("@1"), r.f)
                                          .replace(QLatin1String("@2"), probe));
}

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
    QStringList probesLeft;
    const QString unfit = jobFileProblem(native, r.jobFile, in.bytes, probesLeft);
    tellProbesLeft(r, probesLeft);
    if (!unfit.isEmpty())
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
void tellJobFile(BatchRun& r, const char* german, const char* english, const QString& detail = QString(),
                 const QString& file = QString())
{
    ++r.failed;
    appendBatchLog(r.errFile, QStringLiteral("Meldung batch: ") +
                                  batchText(german, english)
                                      .replace(QLatin1String("@3"), QDir::toNativeSeparators(file))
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

// Copies of the run that the system kept, and writers the run could not
// watch or wait for.
void tellLeftAndUnwatched(BatchRun& r, const JobFileEnd& end)
{
    auto tell = [&](const char* german, const char* english, const QString& detail = QString()) {
        tellJobFile(r, german, english, detail);
    };
    for (const QString& copy : end.notRemoved)
        tell("Eine Datei des Laufs neben der Input-Datei  @1  kann nicht gelöscht werden und steht noch unter  @2 ; "
             "sie enthält nur, was auch anderswo steht: bitte löschen.",
             "A file of the run beside the input file  @1  cannot be deleted and still stands as  @2 ; it holds "
             "nothing that does not stand elsewhere as well: please delete it.",
             copy);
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
        tellJobFile(r,
                    "Ein anderes Programm hielt die Input-Datei  @1  am Ende des Laufs länger als 5 Sekunden zum "
                    "Schreiben offen; die ersetzte Datei bleibt mit dem, was es hineinschrieb und noch schreibt, unter "
                    "@3  stehen, und der nächste Start übernimmt diese Zeilen in die Input-Datei. Zeilen bitte so "
                    "anfügen, dass die Datei danach geschlossen wird (etwa mit  echo ... >> @1), oder erst nach dem "
                    "Lauf.",
                    "Another program held the input file  @1  open for writing for more than 5 seconds at the end of "
                    "the run; the replaced file stays, with what it wrote and still writes into it, as  @3 , and the "
                    "next start carries these lines into the input file. Please append lines so that the file is "
                    "closed afterwards (such as with  echo ... >> @1), or after the run.",
                    QString(), end.lateLinesIn);
}

// The job file could not take the lines left: where it stands, and the
// lines this run completed, which stay in it.
void tellNotWritten(BatchRun& r, const JobFileEnd& end)
{
    if (!end.asItWas)
        tellJobFile(r,
                    "Die Input-Datei  @1  kann nicht neu geschrieben werden (@2), und sie konnte auch nicht wieder "
                    "unter ihren Namen: sie steht, wie dieser Lauf sie las, unter dem Namen, den die nächste Meldung "
                    "nennt. Diese Zeilen darin hat der Lauf erledigt: bitte löschen, bevor sie wieder abgearbeitet "
                    "wird:",
                    "The input file  @1  cannot be written anew (@2), and it could not go back under its name either: "
                    "it stands, as this run read it, under the name that the next message gives. The run completed "
                    "these lines of it: please delete them before it is worked through again:",
                    end.reason);
    else if (end.removing)
        tellJobFile(r,
                    "Die Input-Datei  @1, deren Aufträge alle ausgeführt wurden, kann nicht entfernt werden (@2); sie "
                    "bleibt, wie sie war: bitte löschen, bevor sie wieder abgearbeitet wird. Ihre Zeilen:",
                    "The input file  @1, whose jobs were all done, cannot be removed (@2); it is left as it was: "
                    "please delete it before it is worked through again. Its lines:",
                    end.reason);
    else
        tellJobFile(r,
                    "Die Input-Datei  @1  kann nicht neu geschrieben werden (@2); sie bleibt, wie sie war, auch mit "
                    "den Zeilen, die dieser Lauf erledigt hat: bitte diese Zeilen aus ihr löschen, bevor sie wieder "
                    "abgearbeitet wird:",
                    "The input file  @1  cannot be written anew (@2); it is left as it was, with the lines that this "
                    "run completed as well: please delete these lines from it before it is worked through again:",
                    end.reason);
    for (const QString& line : r.done)
        appendBatchLog(r.errFile, QStringLiteral("   ") + line);
}

// Late lines that could be neither carried into the job file nor set aside.
void tellNotAdded(BatchRun& r, const JobFileEnd& end)
{
    tellJobFile(r,
                "Zeilen, die nach dem letzten Lesen noch in die Input-Datei  @1  geschrieben wurden, lassen sich weder "
                "in sie übernehmen noch neben ihr ablegen (@2); sie stehen am Ende der Datei  @3 , die der nächste "
                "Start in die Input-Datei übernimmt. Sie lauten:",
                "Lines written into the input file  @1  after the run read it last can neither be carried into it "
                "nor set aside beside it (@2); they stand at the end of the file  @3 , which the next start carries "
                "into the input file. They are:",
                end.notAddedReason, end.lateLinesIn);
    JobFileForm form;
    for (const QString& line : jobLines(end.notAdded, form))
        appendBatchLog(r.errFile, QStringLiteral("   ") + line);
}

// The end of the run in the job file; whatever keeps the file from saying what
// is left to do fails the run and is said in the log, naming the file.
void keepLines(BatchRun& r)
{
    const JobFileEnd end = keepJobLines(nativePath(r.f), r.read, r.kept, r.form);
    switch (end.kept) {
    case JobFileKept::Rewritten:
        break;
    case JobFileKept::ChangedMeanwhile:
        tellChanged(r, end);
        break;
    case JobFileKept::RemovedMeanwhile:
        if (r.kept.isEmpty())
            tellJobFile(r,
                        "Die Input-Datei  @1  wurde während des Laufs entfernt und bleibt entfernt; ihre Aufträge "
                        "wurden alle ausgeführt.",
                        "The input file  @1  was removed while the run went on and stays removed; its jobs were all "
                        "done.");
        else
            tellJobFile(r,
                        "Die Input-Datei  @1  wurde während des Laufs entfernt und bleibt entfernt; die Aufträge, die "
                        "nicht ausgeführt wurden, stehen oben.",
                        "The input file  @1  was removed while the run went on and stays removed; the jobs not done "
                        "are named above.");
        break;
    case JobFileKept::NotWritten:
        tellNotWritten(r, end);
        break;
    }
    if (!end.notAdded.isEmpty())
        tellNotAdded(r, end);
    for (const KeptFile& kept : end.keptAside)
        tellKept(r, kept);
    tellLeftAndUnwatched(r, end);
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
    // A failure was said by the error handler; the run ends here either way.
    (void)runStep([&] { keepLines(r); });
    // A run that was killed before left lines that the start set aside beside
    // this job file: the user has them to look at.
    if (p.JobFilesSetAsideAtStart.contains(r.f))
        tellJobFile(r,
                    "Neben der Input-Datei  @1  hat der Start Zeilen eines abgebrochenen Laufs abgelegt (siehe die "
                    "Meldungen des Starts oben); bitte prüfen, ob ihre Aufträge noch auszuführen sind.",
                    "Beside the input file  @1  the start set aside lines of a run that was ended (see the start's "
                    "messages above); please check whether their jobs are still to be done.");
    p.MenuRunning = false;
    return r.failed == 0 ? BatchDone : BatchJobFailed;
}
