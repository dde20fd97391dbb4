#include "startup/tarnstart.h"
#include "startup/batchrun.h"
#include "startup/jobfileswap.h"
#include "startup/batchswitches.h"
#include "startup/startstep.h"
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

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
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

// What the start could not remove of what killed runs left, named.
void tellNotRemoved(const QStringList& files)
{
    for (const QString& file : files)
        ui().messageBox(QStringLiteral("reste"),
                        txt("Eine Datei, die ein abgebrochener Lauf hinterließ, kann nicht entfernt werden: %1; "
                            "bitte löschen.",
                            "A file that a run which was ended left cannot be removed: %1; please delete it.")
                            .arg(file),
                        Mb::OKOnly | Mb::Exclamation);
}

// Why files cannot be made in the folder (a design path), or an empty text.
QString unwritableFolder(const QString& folder)
{
    const QString native = QFileInfo(nativePath(folder)).absoluteFilePath();
    // Named as a temporary file of this process, so that a later start removes
    // it when this one is killed before it goes.
    const QString probeName = QDir(native).filePath(
        QStringLiteral(".tarn-probe.%1-XXXXXX.part").arg(QCoreApplication::applicationPid()));
    QTemporaryFile probe(probeName); // raw write: makes an empty file to see that the folder takes one, then removes it
    if (probe.open()) {
        const QString made = probe.fileName();
        if (!deleteFile(made))
            tellNotRemoved({QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(made), systemError(errno))});
        return QString();
    }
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

// The job files of the batch switches ("pr.dat", ...).
QStringList jobFileNames()
{
    QStringList names;
    for (const BatchSwitch& s : links<BatchSwitches>().table)
        names << QString::fromLatin1(s.name).mid(1) + QStringLiteral(".dat");
    return names;
}

// Temporary output files and name marks whose writer was killed (a result file
// or a PDF under its private name, the mark of its final name, the start's
// probe file; tarn.ini or cf.sys being replaced) go; those of copies still
// running stay. Beside the job files, what a killed run left is removed where
// it is the run's own and set aside under a visible name where it is not.
void removeStaleOutput(Program& p, const QString& fewe, const QString& heldSwitch)
{
    const QString resDir = feweValue(fewe, "ResDir");
    const QString programDir = nativePath(p.WorkStr[Slot::ProgramDir]);
    const QStringList jobFiles = jobFileNames();
    const LeftoverTidy tidy = tidyJobFileLeftovers(
        programDir, jobFiles, heldSwitch.isEmpty() ? QString() : heldSwitch.mid(1) + QStringLiteral(".dat"));
    for (const KeptFile& kept : tidy.kept)
        ui().messageBox(QStringLiteral("reste"), keptFileText(kept), Mb::OKOnly | Mb::Exclamation);
    for (const QString& elsewhere : tidy.otherMachines)
        ui().messageBox(QStringLiteral("reste"), elsewhere, Mb::OKOnly | Mb::Exclamation);
    p.JobFilesSetAsideAtStart = tidy.jobFilesSetAside;
    QStringList notRemoved = tidy.notRemoved;
    QStringList folders{programDir, nativePath(p.WorkStr[Slot::SystemDir])};
    if (!resDir.isEmpty() && resDir != Leer)
        folders << nativePath(resDir);
    // The result folder is often the program's own: each folder is swept once.
    folders.removeDuplicates();
    for (const QString& folder : folders) {
        notRemoved << removeStaleOutputFiles(folder, jobFiles);
        // A job killed while it wrote a file anew: the file as it stood before.
        for (const QString& restored : restoreKeptCopies(folder))
            ui().messageBox(QStringLiteral("reste"), restored, Mb::OKOnly | Mb::Exclamation);
    }
    tellNotRemoved(notRemoved);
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

// Why the text of "vg" is no set of lines to append, or an empty text. The
// installation keeps settings there that the results need (the version, the
// groups of the result file and their names): a file without a single
// key=value item, or with control characters (no text at all), would give
// results without them and not a word, so it is refused like a missing file.
QString vgProblem(const QString& file, const QString& all)
{
    const auto control = std::find_if(all.begin(), all.end(), [](QChar c) {
        return (c.unicode() < 32 && c != u'\t' && c != u'\r' && c != u'\n') || c.unicode() == 127;
    });
    if (control != all.end())
        return txt("Die Datei %1 enthält Steuerzeichen (Zeichen %2) und ist keine Textdatei; sie muss Zeilen "
                   "mit Einstellungen wie  ,Vers=1.0  enthalten.",
                   "The file %1 holds control characters (character %2) and is no text file; it must hold lines "
                   "of settings such as  ,Vers=1.0.")
            .arg(QDir::toNativeSeparators(file))
            .arg(control->unicode());
    static const QRegularExpression item(QStringLiteral("(^|,)[^,=\\s]+="),
                                         QRegularExpression::MultilineOption);
    if (!all.contains(item))
        return txt("Die Datei %1 enthält keine Einstellung (Zeilen wie  ,Vers=1.0); ohne sie fehlen den "
                   "Ergebnissen die Version und die Gruppen.",
                   "The file %1 holds no setting (lines such as  ,Vers=1.0); without them the results lack the "
                   "version and the groups.")
            .arg(QDir::toNativeSeparators(file));
    return QString();
}

// "vg": its lines are appended unchanged. A missing, empty or unreadable file
// is reported once and start-up goes on without extra lines.
void appendVgLines(Program& p)
{
    const QString file = nativePath(joinDesignPath(p.WorkStr[Slot::SystemDir], QStringLiteral("vg")));
    const InputFile vg = readInputFile(file);
    const QString problem = vg.read() ? vgProblem(file, fromAnsi(vg.bytes)) : QString();
    if (!vg.read() || !problem.isEmpty()) {
        requireStep([&] {
            if (!problem.isEmpty())
                throw TarnError(problem, ErrNo::PathFileAccess);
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
        const QString file = nativePath(joinDesignPath(p.WorkStr[Slot::SystemDir], QStringLiteral("cf.sys")));
        QString error;
        if (!replaceFile(file, toAnsi(p.Cf) + "\r\n", &error))
            throw TarnError(QStringLiteral("Path/File access error: %1: %2").arg(file, error), ErrNo::PathFileAccess);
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
    requireStep([] { startProcedures().RemoveRebuildLeftovers(); });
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

void readConfiguration(const QString& heldSwitch)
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
    removeStaleOutput(p, fewe, heldSwitch);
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
    // A writer of the system database (an administrator's tool) killed inside a
    // change left a journal that a read-only open cannot roll back: it is
    // rolled back first, or the failure names it.
    if (!runStep([&] { p.SystDb = Database::openForReading(path); }))
        throw ProgramEndRequested();
    // The lists below: a failure was said by the error handler, and the start
    // goes on without the list, unless the user chose to end the program.
    const auto list = [&](const QString& query, std::shared_ptr<Snapshot>& into) {
        if (!runStep([&] {
                if (!p.SystDb)
                    throw DbError(QStringLiteral("Object variable not set: SystDb"), 91);
                into = std::make_shared<Snapshot>(p.SystDb->snapshot(query));
            }) &&
            p.EndPending)
            throw ProgramEndRequested();
    };
    list(QStringLiteral("SELECT * FROM [AbkTxt]"), p.AbkRs);
    list(QStringLiteral("SELECT DISTINCT [BacTec],[Parameter] FROM [ARMILQRM]"), p.BacTecListe);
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
    const BatchSwitch* batchSwitch = findBatchSwitch(links<BatchSwitches>(), cmd);
    // Start-up asks the ini file many questions: it is read once. A file that
    // is refused (no regular file, too large) stops the start with its name.
    std::optional<IniMemoryScope> iniRead;
    try {
        iniRead.emplace(p.IniFile);
    } catch (const TarnError& e) {
        ui().messageBox(QStringLiteral("konfig"), e.message(), Mb::OKOnly | Mb::Critical);
        return {StartAction::End, {}, {}};
    }
    try {
        if (!runStep([&] {
                if (!QDir::setCurrent(nativePath(p.WorkStr[Slot::ProgramDir])))
                    throw TarnError(QStringLiteral("Path not found: %1").arg(p.WorkStr[Slot::ProgramDir]), ErrNo::PathNotFound);
            }))
            return {StartAction::End, {}, {}};
        // The program writes into its folder from the first step on (work
        // folders, cf.sys, the batch log, the job file): without it, it says so
        // rather than fail later where nobody can be told.
        if (const QString problem = unwritableFolder(p.WorkStr[Slot::ProgramDir]); !problem.isEmpty()) {
            ui().messageBox(QStringLiteral("start"), problem, Mb::OKOnly | Mb::Critical);
            return {StartAction::End, {}, {}};
        }
        // A batch run holds its job file from here on: a copy started at the
        // same moment on the same file is told that it is in use, rather than
        // finding it gone once this run has worked through it.
        if (batchSwitch) {
            if (const QString busy = result.batchLock.claim(QString::fromLatin1(batchSwitch->name)); !busy.isEmpty()) {
                ui().messageBox(QStringLiteral("batch"), busy, Mb::OKOnly | Mb::Critical);
                return {StartAction::End, {}, {}};
            }
        }
        if (!runStep([&] { readConfiguration(result.batchLock.heldSwitch()); }))
            return {StartAction::End, {}, {}};
        openSystemDatabase();
    } catch (const ProgramEndRequested&) {
        return {StartAction::End, {}, {}};
    } catch (const StartLeft&) {
        return {StartAction::End, {}, {}};
    }
    p.Interaktiv = true;

    if (cmd == QLatin1String("/configneu")) {
        result.action = StartAction::ConfigThenMain;
    } else if (batchSwitch) {
        result.action = StartAction::Batch;
        result.batchSwitch = QString::fromLatin1(batchSwitch->name);
    }
    return result;
}
