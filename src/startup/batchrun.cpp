#include "startup/batchrun.h"
#include "frame/codepage.h"
#include "frame/errors.h"
#include "frame/inifile.h"
#include "frame/inputfile.h"
#include "frame/interaction.h"
#include "frame/links.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "startup/batchswitches.h"
#include "startup/jobfile.h"
#include "startup/startstep.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A line of the batch log file, appended: the log may hold lines of the start.
void appendBatchLog(const QString& errFile, const QString& line)
{
    if (auto* batch = dynamic_cast<BatchInteraction*>(&ui())) {
        batch->log(line);
        return;
    }
    QFile e(nativePath(errFile));
    if (e.open(QIODevice::Append))
        e.write(toAnsi(line) + "\r\n");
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
    // over the old one, and a lock on the job file itself would go with it.
    const QString lockName = r.sw.mid(1) + QStringLiteral(".lock");
    r.lockFile = ::open(QFile::encodeName(nativePath(lockName)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (r.lockFile < 0)
        return refuse(batchText("Die Sperrdatei  @1  kann nicht angelegt werden (@2); der Lauf beginnt nicht.",
                                "The lock file  @1  cannot be made (@2); the run does not start.")
                          .replace(QLatin1String("@1"), lockName)
                          .replace(QLatin1String("@2"), QString::fromLocal8Bit(std::strerror(errno))));
    if (::flock(r.lockFile, LOCK_EX | LOCK_NB) != 0)
        return refuse(batchText("Die Input-Datei  @1  wird gerade von einem anderen Lauf des Programms abgearbeitet; "
                                "dieser Lauf beginnt nicht, die Datei bleibt unverändert.",
                                "The input file  @1  is being worked through by another run of the program; this "
                                "run does not start, and the file is left as it is.")
                          .replace(QLatin1String("@1"), r.f));
    const QString native = nativePath(r.f);
    QString problem;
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
    r.closeJobFile();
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
// kept, with the marker line it needs.
void runLine(BatchRun& r, const QString& original)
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
        return;
    }
    QString shownLine = line;
    std::replace_if(shownLine.begin(), shownLine.end(), isControl, u'?');
    const QString job = QStringLiteral("   [") + r.f + QStringLiteral(": ") + shownLine + u']';
    const int errorsBefore = errorsLogged(r);
    bool ok = false;
    const bool ran = runStep([&] { ok = runJob(r, line, job); });
    if (ran && ok && errorsLogged(r) == errorsBefore)
        return;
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
}

} // namespace

int RunBatch(const QString& sw)
{
    Program& p = prog();
    p.MenuRunning = true;
    BatchRun r(sw);
    // 1. The jobs of the job file
    if (const std::optional<int> refused = readJobFile(r)) {
        p.MenuRunning = false;
        return *refused;
    }
    // 2. Each job in turn
    for (const QString& original : r.lines)
        runLine(r, original);
    // 3. The job file keeps the lines that did not complete, and those that
    // were added while the run went on
    runStep([&] {
        switch (keepJobLines(nativePath(r.f), r.read, r.kept, r.form)) {
        case JobFileKept::Rewritten:
            break;
        case JobFileKept::ChangedMeanwhile:
            ++r.failed;
            appendBatchLog(r.errFile,
                           QStringLiteral("Meldung batch: ") +
                               batchText("Die Input-Datei  @1  wurde während des Laufs verändert; sie bleibt, wie sie "
                                         "ist, auch mit den Zeilen, die dieser Lauf erledigt hat.",
                                         "The input file  @1  was changed while the run went on; it is left as it "
                                         "is, with the lines that this run completed as well.")
                                   .replace(QLatin1String("@1"), r.f));
            break;
        case JobFileKept::NotWritten:
            throw TarnError(QStringLiteral("Permission denied: %1").arg(r.f), ErrNo::PermissionDenied);
        }
    });
    p.MenuRunning = false;
    return r.failed == 0 ? BatchDone : BatchJobFailed;
}
