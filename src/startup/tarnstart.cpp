#include "startup/tarnstart.h"
#include "frame/workslots.h"
#include "frame/codepage.h"
#include "frame/database.h"
#include "frame/durablefile.h"
#include "frame/errors.h"
#include "frame/errptnr.h"
#include "frame/formatters.h"
#include "frame/inifile.h"
#include "frame/inputfile.h"
#include "frame/instancelock.h"
#include "frame/interaction.h"
#include "frame/launcher.h"
#include "frame/links.h"
#include "frame/numbers.h"
#include "frame/outputfiles.h"
#include "frame/paramstring.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/textlib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <QScopeGuard>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

const StartProcedures& startProcedures()
{
    return links<StartProcedures>();
}

QString ini(const QString& section, const QString& key, int buffer)
{
    return GetProfileStr(section, key, buffer, prog().IniFile);
}

// Section "fewe" as a key list "key=value,key=value".
QString readFeweList()
{
    Program& p = prog();
    QString names = GetProfileStr(QStringLiteral("fewe"), std::nullopt, 1024, p.IniFile);
    if (names.endsWith(QChar(0)))
        names.chop(1);
    QString list;
    int pos = 1;
    while (true) {
        const QString name = ParseString(pos, names, QString(QChar(0)));
        if (name.isEmpty())
            break;
        list += name + u'=' + GetProfileStr(QStringLiteral("fewe"), name, 128, p.IniFile) + u',';
        if (pos == 0)
            break;
    }
    if (!list.isEmpty())
        list.chop(1);
    return list;
}

// Runs one start-up step under the error handler of Main. Returns false when
// start-up must stop (answer 2 leaves Main, answer 3 ends the program).
bool runStep(const std::function<void()>& step)
{
    for (int attempt = 0;; ++attempt) {
        try {
            step();
            return true;
        } catch (const std::exception& e) {
            const int answer = ErrPtnr::OnError(QStringLiteral("TarnStart"), QStringLiteral("Main"), e);
            if (answer == 0 && attempt < 3)
                continue; // repeat the statement, a bounded number of times
            if (answer == 1 || answer == 0)
                return true;
            return false;
        }
    }
}

// The error dialog's answer "leave" to a step of the configuration: start-up
// stops there, as a refused tarn.ini stops it. Not a std::exception, so that
// the handler of the enclosing step lets it pass.
struct StartLeft {};

// A step of the configuration whose failure the start cannot go on without
// unless the user chose to continue: a batch run (which cannot choose) does not
// start, rather than run on a configuration it was not given.
void requireStep(const std::function<void()>& step)
{
    if (!runStep(step))
        throw StartLeft{};
}

// Why files cannot be made in the folder (a design path), or an empty text.
QString unwritableFolder(const QString& folder)
{
    const QString native = QFileInfo(nativePath(folder)).absoluteFilePath();
    QTemporaryFile probe(QDir(native).filePath(QStringLiteral(".tarn-probe-XXXXXX")));
    if (probe.open())
        return QString();
    return txt("Im Programmordner %1 kann keine Datei angelegt werden (%2). Das Programm braucht ihn für seine "
               "Arbeitsordner, seine Konfiguration und die Batch-Protokolle; es startet nicht.",
               "No file can be made in the program folder %1 (%2). The program needs it for its work folders, its "
               "configuration and the batch logs; it does not start.")
        .arg(QDir::toNativeSeparators(native), probe.errorString());
}

} // namespace

QString programDirectoryOf(const QString& programFile)
{
    qsizetype i = -1;
    for (qsizetype k = programFile.size() - 1; k >= 0; --k)
        if (programFile[k] == u'\\' || programFile[k] == u'/') {
            i = k;
            break;
        }
    if (i < 0)
        return programFile;
    if (i > 0 && programFile[i - 1] == u':')
        return programFile.left(i + 1);
    if (i == 0)
        return programFile.left(1); // the file system root keeps its separator
    return programFile.left(i);
}

void fillQslFieldTables()
{
    Program& p = prog();
    const struct { const char* name; const char* column; int width; } fields[] = {
        {"Ln", "LN", 5},     {"Typ", "TYP", 20}, {"Yk", "YK", 17},      {"Stand", "STAND", 2}, {"An", "AN", 20},
        {"Tec", "TEC", 3},   {"Code", "CODE", 12}, {"Anlage", "ANL", 12}, {"Be", "BE", 148}};
    for (int i = 0; i < 9; ++i)
        p.QslFeldTab[i + 1] = {QString::fromLatin1(fields[i].name), QString::fromLatin1(fields[i].column), fields[i].width};
    const int widths[] = {5, 20, 17, 20, 12, 12, 20, 1};
    for (int i = 0; i < 8; ++i)
        p.QlSuchArt[i + 1] = widths[i];
    for (int i = 1; i <= 9; ++i) {
        p.QslRec[i].clear();
        p.QslRecAlt[i].clear();
    }
}

namespace {

QString feweValue(const QString& fewe, const char* key)
{
    return GetParam(fewe, QString::fromLatin1(key));
}

// Language and the start of the configuration string. An unknown or missing De
// gives German rather than a language directory at the root.
void readLanguage(Program& p, const QString& fewe)
{
    QString de = feweValue(fewe, "De").toLower();
    if (de != QLatin1String("dd") && de != QLatin1String("de"))
        de = QStringLiteral("dd");
    p.LangDir = de + u'\\';
    p.LangNr = (p.LangDir == QLatin1String("de\\")) ? 2 : 1;
    p.LangDruck = p.LangNr;
    p.Cf = QStringLiteral("De=") + p.LangDir + QStringLiteral(",L=") + QString::number(p.LangNr);
    p.WorkStr[Slot::AwsDir] = feweValue(fewe, "Aws");
}

// Work directories (relative to the program directory): emptied only when no
// other copy of this installation runs; otherwise folders of this copy's own.
void readWorkDirectories(Program& p)
{
    const InstanceLock& instance = claimWorkDirectories();
    p.WorkStr[Slot::Tp1] = instance.tp1();
    p.WorkStr[Slot::Tp2] = instance.tp2();
    p.WorkStr[Slot::Tqs] = p.WorkStr[Slot::Tp1] + QStringLiteral("\\tqs");
    p.Cf += QStringLiteral(",Aws=") + p.WorkStr[Slot::AwsDir] + QStringLiteral(",Tp1=") + p.WorkStr[Slot::Tp1] +
            QStringLiteral(",Tp2=") + p.WorkStr[Slot::Tp2] + QStringLiteral(",Tqs=") + p.WorkStr[Slot::Tqs];
}

void readComponentFileFolders(Program& p, const QString& fewe)
{
    p.BinDir = feweValue(fewe, "Bin");
    p.BexDir = feweValue(fewe, "Bex");
    p.SinDir = p.BinDir + QStringLiteral("\\i\\ss");
    p.SexDir = p.BexDir + QStringLiteral("\\i\\ss");
    p.Cf += QStringLiteral(",Bin=") + p.BinDir + QStringLiteral(",Bex=") + p.BexDir + QStringLiteral(",Sin=") +
            p.SinDir + QStringLiteral(",Sex=") + p.SexDir;
}

// A number that does not fit is named with its key: a bare "Overflow" tells
// the user nothing about which of the file's values is wrong.
void readPrintSettings(Program& p, const QString& fewe)
{
    auto fv = [&](const char* key) { return feweValue(fewe, key); };
    const double qd = readLeadingNumber(fv("QslDruck"));
    if (!(std::nearbyint(qd) >= -32768.0 && std::nearbyint(qd) <= 32767.0))
        throw OverflowError(QStringLiteral("Overflow: [fewe] QslDruck=%1 (%2)").arg(fv("QslDruck"), p.IniFile));
    p.QslDruckNr = toInt16(qd);
    p.Cf += QStringLiteral(",Lpt=") + fv("Lpt") + QStringLiteral(",Tsa=") + fv("Tsa").toUpper() +
            QStringLiteral(",QslDruck=") + QString::number(p.QslDruckNr) + QStringLiteral(",ResDir=") + fv("ResDir") +
            QStringLiteral(",Font=") + fv("Font") + QStringLiteral(",Paf=") + fv("Paf") + QStringLiteral(",Res=") +
            fv("Res");
}

// Temporary output files and name marks whose writer was killed (a result file
// or a PDF under its private name, the mark of its final name) go; those of
// copies still running stay.
void removeStaleOutput(Program& p, const QString& fewe)
{
    const QString resDir = feweValue(fewe, "ResDir");
    removeStaleOutputFiles(nativePath(resDir.isEmpty() || resDir == Leer ? p.WorkStr[Slot::ProgramDir] : resDir));
}

void readQlistSettings(Program& p, const QString& fewe)
{
    p.WorkStr[Slot::Vql] = feweValue(fewe, "Vql");
    p.WorkStr[Slot::VqlDir] = p.WorkStr[Slot::Vql] + u'\\';
    p.WorkStr[Slot::VqlDbase] = p.WorkStr[Slot::VqlDir] + QStringLiteral("dbase_");
    p.WorkStr[Slot::Qz] = feweValue(fewe, "Qz").toUpper();
    p.Cf += QStringLiteral(",Vql=") + p.WorkStr[Slot::Vql] + QStringLiteral(",Qz=") + p.WorkStr[Slot::Qz];
    p.HwNwKonfig = readLeadingNumber(feweValue(fewe, "HwNw")) != 0;
    p.WorkStr[Slot::TsaMode] = feweValue(fewe, "Tsa").toUpper();
}

// "vg": its lines are appended unchanged. A missing file is reported once and
// start-up goes on without extra lines.
void appendVgLines(Program& p)
{
    const QString file = nativePath(joinDesignPath(p.WorkStr[Slot::SystemDir], QStringLiteral("vg")));
    const InputFile vg = readInputFile(file);
    if (!vg.read()) {
        requireStep([&] {
            if (vg.state == InputFile::State::Refused)
                throw TarnError(vg.problem, ErrNo::PathFileAccess);
            throw TarnError(QStringLiteral("File not found: %1").arg(file), ErrNo::FileNotFound);
        });
        return;
    }
    QString all = fromAnsi(vg.bytes);
    all.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = all.split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (const QString& line : lines)
        p.Cf += line;
}

// "userini": start each command, without waiting.
void startUserCommands(Program& p)
{
    QString names = GetProfileStr(QStringLiteral("userini"), std::nullopt, 1024, p.IniFile);
    if (names.trimmed() == Leer + QChar(0) || names.trimmed() == Leer)
        return;
    if (names.endsWith(QChar(0)))
        names.chop(1);
    int pos = 1;
    while (true) {
        const QString name = ParseString(pos, names, QString(QChar(0)));
        if (name.isEmpty())
            break;
        const QString command = GetProfileStr(QStringLiteral("userini"), name, 1024, p.IniFile);
        requireStep([&] {
            if (!launcher().startCommand(command))
                throw TarnError(QStringLiteral("Cannot start: %1").arg(command), ErrNo::FileNotFound);
        });
        if (pos == 0)
            break;
    }
}

// "cf.sys": Cf as it stands now, one line.
void writeCfSys(Program& p)
{
    requireStep([&] {
        QSaveFile f(nativePath(joinDesignPath(p.WorkStr[Slot::SystemDir], QStringLiteral("cf.sys"))));
        if (!f.open(QIODevice::WriteOnly))
            throw TarnError(QStringLiteral("Path/File access error: %1").arg(f.fileName()), ErrNo::PathFileAccess);
        f.write(toAnsi(p.Cf) + "\r\n");
        if (!f.commit())
            throw TarnError(QStringLiteral("Path/File access error: %1").arg(f.fileName()), ErrNo::PathFileAccess);
    });
}

// A margin is at most half a metre, more than any sheet a printer takes (the
// print job checks the area against the paper). Why the value of a margin key
// cannot be used, naming what is wrong: the number, its unit (missing from
// [einheiten] Units, or Units itself unreadable), or the limit; or an empty
// text, with the value in twips.
QString marginProblem(const Program& p, const QString& key, const QString& value, double& twips)
{
    constexpr double kMarginLimitCm = 50;
    const QString place = p.IniFile + QStringLiteral(" [fewe] ") + key;
    const QString limit = plainNumber(kMarginLimitCm);
    if (!ValUnit(value, twips)) {
        twips = 0;
        const QString t = value.trimmed();
        qsizetype digits = 0;
        while (digits < t.size() && (t[digits].isDigit() || t[digits] == u'.'))
            ++digits;
        QString unit = t.mid(digits).trimmed().toLower();
        if (unit.isEmpty())
            unit = GetParam(p.Cf, QStringLiteral("DefUnit"));
        const bool word = !unit.isEmpty() && std::all_of(unit.begin(), unit.end(), [](QChar c) { return c.isLetter(); });
        if (digits > 0 && word && GetParamPair(p.EinhListe, unit).valueMax == 0)
            return txt("%1: \"%2\": die Einheit \"%3\" steht nicht in [einheiten] Units (\"%4\"); dort steht "
                       "jede Einheit als Name=Twips/Anzahl, etwa cm=1440/2.54",
                       "%1: \"%2\": the unit \"%3\" is not in [einheiten] Units (\"%4\"); each unit stands "
                       "there as name=twips/count, such as cm=1440/2.54")
                .arg(place, value, unit, p.EinhListe);
        return txt("%1: \"%2\" ist kein Druckrand; er ist eine Zahl mit Einheit zwischen 0 und %3 cm",
                   "%1: \"%2\" is no print margin; it is a number with a unit between 0 and %3 cm")
            .arg(place, value, limit);
    }
    // (The units table holds its factors in single precision: a small slack.)
    if (twips >= 0 && twips <= kMarginLimitCm * 1440 / 2.54 * (1 + 1e-6))
        return QString();
    twips = 0;
    return txt("%1: \"%2\" ist kein Druckrand; er liegt zwischen 0 und %3 cm",
               "%1: \"%2\" is no print margin; it lies between 0 and %3 cm")
        .arg(place, value, limit);
}

// Units and margins; DefUnit first, because ValUnit takes it for bare numbers.
void readUnitsAndMargins(Program& p, const QString& fewe)
{
    p.EinhListe = ini(QStringLiteral("einheiten"), QStringLiteral("Units"), 256);
    QString defUnit = ini(QStringLiteral("einheiten"), QStringLiteral("DefUnit"), 256);
    if (defUnit == Leer)
        defUnit = QStringLiteral("cm");
    SetParam(p.Cf, QStringLiteral("DefUnit"), defUnit);
    for (int i = 0; i < 4; ++i) {
        const QString key = QStringLiteral("Rand") + QString::number(i);
        QString v = GetParam(fewe, key);
        double twips = 0;
        if (!v.trimmed().isEmpty() && v != Leer) {
            if (const QString problem = marginProblem(p, key, v, twips); !problem.isEmpty()) {
                twips = 0;
                v.clear();
                requireStep([&] { throw TarnError(problem, ErrNo::InvalidArgument); });
            }
        }
        p.Raender[i] = twips;
        SetParam(p.Cf, key, v);
    }
}

void readTitles(Program& p)
{
    QString titel = ini(QStringLiteral("usertitel"), QStringLiteral("Titel"), 80);
    if (titel.trimmed() == Leer)
        titel.clear();
    p.ProgTitel = ExpandText(QStringLiteral("TARN @V"));
    p.TitelAnw = (titel + QString(30, u' ')).left(30);
}

// Abbreviation lists and the keys of PDF output.
void readAbbreviationsAndPdfKeys(Program& p)
{
    const char* abk[] = {"Bebez", "Bedat", "Zubedat", "Qslkopf", "Qslstress"};
    for (int i = 0; i < 5; ++i)
        p.AbkListen[i + 1] = ini(QStringLiteral("abbreviations"), QString::fromLatin1(abk[i]), 512);
    p.MilParam = ini(QStringLiteral("abbreviations"), QStringLiteral("MilParam"), 512);
    p.InfoParam = ini(QStringLiteral("abbreviations"), QStringLiteral("InfoParam"), 512);
    p.QslParam = ini(QStringLiteral("abbreviations"), QStringLiteral("QslParam"), 512);
    p.SonderParam = ini(QStringLiteral("abbreviations"), QStringLiteral("SonderParam"), 512);
    p.PdfPrint = ini(QStringLiteral("fewe"), QStringLiteral("PdfPrint"), 96);
    p.PdfConvert = ini(QStringLiteral("fewe"), QStringLiteral("PdfConvert"), 96);
    p.Ghost = ini(QStringLiteral("fewe"), QStringLiteral("Ghost"), 96);
    p.PsFile = ini(QStringLiteral("fewe"), QStringLiteral("PsFile"), 96);
}

// The archive, when configured, and a Q-list save that a killed run left half
// done: it is finished or undone before anything reads the Q-lists.
void startArchiveAndRecovery()
{
    if (ini(QStringLiteral("archive"), QStringLiteral("ArchivFlag"), 96) == QLatin1String("1"))
        requireStep([] { startProcedures().ArchivStart(); });
    requireStep([] { startProcedures().RecoverQslSaves(); });
}

void readSpecialList(Program& p)
{
    p.SonderArDatei = ini(QStringLiteral("Sonder-AR"), QStringLiteral("ARListe"), 96);
    p.SonderArKonfig = !p.SonderArDatei.isEmpty() && p.SonderArDatei != Leer;
    const QString ykBew = ini(QStringLiteral("Sonder-AR"), QStringLiteral("YKBewertung"), 96);
    p.YkBewFaktor = toSingle(readLeadingNumber(ykBew));
    if (!std::isfinite(p.YkBewFaktor))
        throw OverflowError(QStringLiteral("Overflow: [Sonder-AR] YKBewertung=%1 (%2)").arg(ykBew, p.IniFile));
    p.YkBewKonfig = p.YkBewFaktor != 0;
}

} // namespace

void readConfiguration()
{
    Program& p = prog();
    const QString fewe = readFeweList();
    // 1. Language; the configuration string Cf begins
    readLanguage(p, fewe);
    // 2. Work directories
    readWorkDirectories(p);
    // 3. Component file folders
    readComponentFileFolders(p, fewe);
    // 4. Printing and output settings
    readPrintSettings(p, fewe);
    removeStaleOutput(p, fewe);
    // 5. Q-list folders and modes
    readQlistSettings(p, fewe);
    // 6. The lines of "vg"
    appendVgLines(p);
    // 7. The user's start commands
    startUserCommands(p);
    // 8. Cf so far to "cf.sys"; the colour codes follow it
    writeCfSys(p);
    p.Cf += u',' + ini(QStringLiteral("colorcodes"), QStringLiteral("Crt"), 256);
    // 9. Q-list field tables
    fillQslFieldTables();
    // 10. Units, margins, titles, abbreviations
    readUnitsAndMargins(p, fewe);
    readTitles(p);
    readAbbreviationsAndPdfKeys(p);
    // 11. Archive and unfinished Q-list saves
    startArchiveAndRecovery();
    // 12. Special list
    readSpecialList(p);
}

void openSystemDatabase()
{
    Program& p = prog();
    const QString path = joinDesignPath(p.WorkStr[Slot::SystemDir], QStringLiteral("SYST_DB.sqlite"));
    if (!runStep([&] { p.SystDb = Database::open(path, true); }))
        throw ProgramEndRequested();
    runStep([&] {
        if (!p.SystDb)
            throw DbError(QStringLiteral("Object variable not set: SystDb"), 91);
        p.AbkRs = std::make_unique<Snapshot>(p.SystDb->snapshot(QStringLiteral("SELECT * FROM [AbkTxt]")));
    });
    runStep([&] {
        if (!p.SystDb)
            throw DbError(QStringLiteral("Object variable not set: SystDb"), 91);
        p.BacTecListe = std::make_unique<Snapshot>(
            p.SystDb->snapshot(QStringLiteral("SELECT DISTINCT [BacTec],[Parameter] FROM [ARMILQRM]")));
    });
}

StartResult Main(const QString& programFile, const QString& commandLine)
{
    Program& p = prog();
    ErrPtnr::CallStack(QStringLiteral("[TarnStart] Sub Main()"));
    p.ProgramFile = programFile;
    p.ProgramName = QFileInfo(programFile).completeBaseName();
    p.WorkStr[Slot::ProgramDir] = programDirectoryOf(programFile);
    // The program's paths use "\\" as separator, so a folder whose name holds a
    // backslash cannot be named in them: the program then works from inside its
    // folder and names it ".".
    if (const QString nativeDir = QFileInfo(programFile).absolutePath();
        nativeDir.contains(u'\\') && QDir::setCurrent(nativeDir))
        p.WorkStr[Slot::ProgramDir] = QStringLiteral(".");
    // The program directory is a native path; the System directory is kept with
    // "\" separators like every path the program stores (a root directory gives
    // two separators in a row) and resolved by nativePath.
    p.WorkStr[Slot::SystemDir] = p.WorkStr[Slot::ProgramDir] + QStringLiteral("\\System");
    const QString cmd = commandLine.trimmed().toLower();
    p.IniFile = p.WorkStr[Slot::SystemDir] + QStringLiteral("\\tarn.ini");

    StartResult result;
    // Start-up asks the ini file many questions: it is read once. A file that
    // is refused (no regular file, too large) stops the start with its name.
    std::optional<IniMemoryScope> iniRead;
    try {
        iniRead.emplace(p.IniFile);
    } catch (const TarnError& e) {
        ui().messageBox(QStringLiteral("konfig"), e.message(), Mb::OKOnly | Mb::Critical);
        return {StartAction::End, {}};
    }
    try {
        if (!runStep([&] {
                if (!QDir::setCurrent(nativePath(p.WorkStr[Slot::ProgramDir])))
                    throw TarnError(QStringLiteral("Path not found: %1").arg(p.WorkStr[Slot::ProgramDir]), ErrNo::PathNotFound);
            }))
            return {StartAction::End, {}};
        // The program writes into its folder from the first step on (work
        // folders, cf.sys, the batch log, the job file): without it, it says so
        // rather than fail later where nobody can be told.
        if (const QString problem = unwritableFolder(p.WorkStr[Slot::ProgramDir]); !problem.isEmpty()) {
            ui().messageBox(QStringLiteral("start"), problem, Mb::OKOnly | Mb::Critical);
            return {StartAction::End, {}};
        }
        if (!runStep([] { readConfiguration(); }))
            return {StartAction::End, {}};
        openSystemDatabase();
    } catch (const ProgramEndRequested&) {
        return {StartAction::End, {}};
    } catch (const StartLeft&) {
        return {StartAction::End, {}};
    }
    p.Interaktiv = true;

    if (cmd == QLatin1String("/configneu"))
        result.action = StartAction::ConfigThenMain;
    else if (cmd == QLatin1String("/fl") || cmd == QLatin1String("/dr") || cmd == QLatin1String("/pr") ||
             cmd == QLatin1String("/mb")) {
        result.action = StartAction::Batch;
        result.batchSwitch = cmd;
    }
    return result;
}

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

// How a job file was written: the file is rewritten the same way, so that
// the names in its kept lines stay what they were.
struct JobFileForm {
    bool utf8 = false;
    bool bom = false;
};

// The lines of a job file. Job files come from Windows editors (Windows-1252,
// CRLF) and from scripts and editors here (UTF-8, perhaps with a byte-order mark,
// LF or a lone CR): all of them read alike, so a file name with umlauts is the
// name that was written and no mark is taken for part of a job.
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

// How the job file ends the run.
enum class JobFileKept { Rewritten, ChangedMeanwhile, NotWritten };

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

// Rewrites the job file with the lines that did not complete and the lines that
// were appended to it while the run went on, or deletes it when there are none.
// A file that was changed meanwhile in any other way is left as it stands. No
// appended line is lost: what is appended while the file is replaced is read
// from the replaced file and appended to the new one.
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

// "<Q-list>,<profile>": both parts are needed.
bool runPredictionJob(const BatchRun& r, const QString& line, const QString& job)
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
    return startProcedures().PrognoseQsl(QStringLiteral("Ln=") + number, profile);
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

// Runs the procedure of the batch switch for one job line; true when it did
// its job.
bool runJob(const BatchRun& r, const QString& line, const QString& job)
{
    // No editor or script writes a NUL or another control character into a
    // job: such a line is refused rather than read as some other job.
    if (std::any_of(line.begin(), line.end(), isControl)) {
        refuseLine(r, job, batchText("Steuerzeichen in der Zeile", "control characters in the line"));
        return false;
    }
    if ((r.sw == QLatin1String("/fl") || r.sw == QLatin1String("/dr")) && !isQlistNumber(line.trimmed())) {
        refuseLine(r, job,
                   batchText("keine Q-Listen-Nummer aus 1 bis 5 Ziffern", "no Q-list number of 1 to 5 digits"));
        return false;
    }
    if (r.sw == QLatin1String("/fl")) {
        QString number = line.trimmed();
        return startProcedures().FehlQsBt(number);
    }
    if (r.sw == QLatin1String("/dr")) {
        const QString n = line.trimmed();
        return startProcedures().PrintQSL(QStringLiteral("Ln=") + QString(5 - n.size(), u'0') + n);
    }
    if (r.sw == QLatin1String("/pr"))
        return runPredictionJob(r, line, job);
    if (r.sw == QLatin1String("/mb")) {
        const qsizetype comma = line.indexOf(u',');
        if (comma >= 0)
            return startProcedures().MixBt(line.left(comma), line.mid(comma + 1));
        return startProcedures().MixBt(line, QString());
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
