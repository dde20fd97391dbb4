#include "prediction/prognoseqsl.h"
#include "calculation/calcinterface.h"
#include "calculation/milshared.h"
#include "calculation/runvalues.h"
#include "calculation/systdb.h"
#include "frame/cleanup.h"
#include "frame/codepage.h"
#include "dialogue/dia.h"
#include "frame/database.h"
#include "frame/errptnr.h"
#include "frame/formatters.h"
#include "frame/heaphold.h"
#include "frame/interaction.h"
#include "frame/numbers.h"
#include "frame/outputfiles.h"
#include "frame/paramstring.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/scopedcache.h"
#include "frame/runphases.h"
#include "frame/textlib.h"
#include "listing/listingfiles.h"
#include "prediction/execqsl.h"
#include "prediction/joboutputs.h"
#include "prediction/execqslbtd.h"
#include "prediction/proginit.h"
#include "prediction/runparams.h"
#include "prediction/runprofile.h"
#include "printing/archiv.h"
#include "printing/printdevice.h"
#include "printing/printjob.h"
#include "printing/printoutput.h"
#include "qlist/qslsuch.h"
#include "report/bewertung.h"
#include "report/druckqslprog.h"
#include "report/componentrows.h"
#include "report/listing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <cerrno>
#include <optional>
#include <utility>


namespace {

const QString Abbruch = QStringLiteral("ABBRUCH");

// window, the user failure-rate list, and the print job when the run did not
// reach its output (a job left open would only be dropped by the next run).
// close() is the ordinary way out and reports its failure; left by an error,
// the run is closed by the destructor, which writes a failure to the protocol.
struct RunResources {
    bool infoOpen = false;
    bool jobOpen = false;
    bool closed = false;
    RunResources() = default;
    RunResources(const RunResources&) = delete;
    RunResources& operator=(const RunResources&) = delete;
    ~RunResources()
    {
        if (!closed)
            cleanupStep(QStringLiteral("XHAP"), QStringLiteral("PrognoseQsl"),
                        QStringLiteral("the print job of the broken-off run was not dropped"), [this] { close(); });
    }
    void close()
    {
        Program& p = prog();
        // The run's number goes with the run, whatever dropping its job says.
        struct Forgetting {
            Program& p;
            ~Forgetting() { p.ErgLnr.clear(); }
        } forgetting{p};
        p.AwsDb.reset();
        if (std::exchange(infoOpen, false))
            ui().infoList().Finish();
        if (std::exchange(jobOpen, false)) {
            // A job that cannot be dropped still gives up its page files.
            struct GivingUp {
                bool dropped = false;
                ~GivingUp()
                {
                    if (!dropped)
                        closePageFiles();
                }
            } givingUp;
            QString none;
            (void)PrAusgabe(none, -1); // discarded: whether it held pages does not matter
            givingUp.dropped = true;
        }
        closed = true;
    }
};

// The rows a SYLK result file can address: its row cursor is 16-bit.
constexpr qint64 SylkRows = 32767;

// The position table of a result file takes a row per position, its
// evaluation of the sub-lists a row per sub-list of the Q-list itself, and its
// component list a row per component below three head rows, below at least one
// head row of the file: a list with more cannot be written, and is refused
// before it is computed.
bool resultFileHolds(qint64 positions, qint64 subLists, qint64 components = 0)
{
    if (positions + subLists + (components > 0 ? components + 3 : 0) + 1 <= SylkRows)
        return true;
    QStringList rows;
    if (positions > 0)
        rows << txt("%1 Positionen", "%1 positions").arg(positions);
    if (subLists > 0)
        rows << txt("%1 Unterlisten", "%1 sub-lists").arg(subLists);
    if (components > 0)
        rows << txt("%1 Bauteile (nach Bezeichnung und Belastungsdaten)", "%1 components (by designation and stress "
                    "data)")
                    .arg(components);
    const QString text = txt("Die Q-Liste hat %1, deren Zeilen die Ergebnisdatei schreibt; die Ergebnisdatei (SYLK) "
                             "fasst höchstens %2 Zeilen. Die Prognose wird nicht gerechnet.",
                             "The Q-list has %1 whose rows the result file writes; the result file (SYLK) holds at "
                             "most %2 rows. The prediction is not computed.")
                             .arg(rows.join(txt(" und ", " and ")))
                             .arg(SylkRows);
    ui().messageBox(QStringLiteral("sylkzeilen"), text, Mb::OKOnly | Mb::Exclamation);
    return false;
}

// The Q-list screen. False when the user cancelled it.
bool askQsl(QString criteria[4])
{
    Program& p = prog();
    QStringList& f = diaFields();
    const QString tsa = GetParam(p.Cf, QStringLiteral("Tsa"));
    while (true) {
        f[0] = p.WorkStr[Slot::Qz];
        f[1].clear();
        f[2].clear();
        f[3].clear();
        if (!tsa.contains(u'T'))
            f[2].clear();
        if (!tsa.contains(u'S'))
            f[3].clear();
        if (!tsa.contains(u'A'))
            f[4].clear();
        QString kz, startBis, ret;
        DiaDIN(p.LangDir + QStringLiteral("qsl\\kopfpos"), QStringLiteral("suchqz"), kz, startBis, f, ret);
        if (ret == Abbruch)
            return false;
        bool any = false;
        for (int i = 0; i < 4; ++i) {
            criteria[i] = f.value(i + 1).trimmed().toUpper();
            any = any || !criteria[i].isEmpty();
        }
        if (any) {
            p.WorkStr[Slot::Qz] = f.value(0).trimmed().toUpper();
            return true;
        }
    }
}

// What the steps of a run share.
struct PredictionRun {
    explicit PredictionRun(PrintState& job) : print(job) {}
    // The print job of the program, handed to the run at its start.
    PrintState& print;
    QString name;  // the profile's name, shown in the progress window
    RunValues values; // read once the lists are complete; the calculation and the report take them
    RunFlags flags;
    QString qpsp;  // what the result file holds
    QString resDir;
    QString ErgFile, ProgFehlFile;
    bool autoName = false;  // the result file is named after the Q-list once it is known
    bool resultFileWanted = false;
    bool lean = false;
    QString Lnr, head;
    QStringList cycles;
    QStringList missingSubLists;
    // Positions left out for a temperature outside the plausible ranges.
    bool temperaturesRefused = false;
    // The lines of qpo as the last step wrote them, from the completion to the report.
    std::shared_ptr<QpoLines> qpo = std::make_shared<QpoLines>();
};

// a batch job would end without its archive entry, so it does not run.
bool archiveReady(const PredictionRun& run, bool ADruck)
{
    const PrintState& ps = run.print;
    if (!ADruck || ps.archiveProblem.isEmpty() || !ps.ArchivArt.contains(QLatin1String("PROGQL")))
        return true;
    ui().messageBox(QStringLiteral("archiv"),
                    txt("Das Archiv in %1 ist nicht lesbar (%2); die Prognose wird nicht gerechnet.",
                        "The archive in %1 cannot be read (%2); the prediction is not computed.")
                        .arg(QDir::toNativeSeparators(nativePath(ps.ArchivDir)), ps.archiveProblem),
                    Mb::OKOnly | Mb::Exclamation);
    return false;
}

// The Q-list, from the job's description or asked on screen, entered in the
// run's parameters. False when the user cancelled.
bool chooseQsl(const QString& desc)
{
    Program& p = prog();
    QString& sy = SyPar();
    const QString before = sy;
    auto choose = [&](const QString (&crit)[4]) {
        sy = before;
        SetParam(sy, QStringLiteral("Qz"), p.WorkStr[Slot::Qz]);
        const char* qkeys[] = {"Qlnr", "Qtyp", "Qyk", "Qan"};
        for (int i = 0; i < 4; ++i)
            if (!crit[i].isEmpty())
                sy += u',' + QString::fromLatin1(qkeys[i]) + u'=' + crit[i];
    };
    QString crit[4]; // number, type, item number, user number
    if (!desc.isEmpty()) {
        const char* keys[] = {"Ln", "Typ", "Yk", "An"};
        for (int i = 0; i < 4; ++i) {
            const QString v = GetParam(desc, QString::fromLatin1(keys[i]));
            if (!v.isEmpty()) {
                crit[i] = v;
                break;
            }
        }
        choose(crit);
        return true;
    }
    // A Q-list the user names is looked up at once: one that is not found (the
    // search said so) is asked again, rather than ending the whole run.
    while (true) {
        if (!askQsl(crit))
            return false;
        choose(crit);
        QString number, path, status;
        QslSuch(QStringLiteral("Pro"), p.WorkStr[Slot::Qz], number, path, status);
        if (status.isEmpty())
            return true;
    }
}

// The run's values from its lists. A value that its check refuses (a
// temperature or a time share that is no number) stops the run before anything
// is computed; the message names the key.
bool readValues(PredictionRun& run)
{
    return readUsableRunValues(GlPar(), SyPar(), run.values);
}

// Where the result file goes: a fixed name, a name made later from the
// Q-list, or a name the user chooses now. False when the user cancelled.
bool chooseResultFile(bool ADruck, PredictionRun& run)
{
    Program& p = prog();
    run.resDir = GetParam(p.Cf, QStringLiteral("ResDir"));
    const QString file = GetParam(SyPar(), QStringLiteral("File"));
    if (file.isEmpty()) {
    } else if (file.size() > 4 && file.startsWith(QLatin1String("Std|"))) {
        run.ErgFile = run.resDir + u'\\' + file.mid(4);
        run.ProgFehlFile = run.ErgFile + QStringLiteral("_Fehl");
    } else if (ADruck || file == QLatin1String("Std")) {
        run.autoName = true;
        run.ErgFile = run.resDir;
    } else {
        QString dir = run.resDir, chosen;
        if (!WahlErgDatei(dir, ResText(QStringLiteral("299"), p.LangNr, true), QString(), chosen, 0))
            return false;
        run.ErgFile = dir;
    }
    // A result directory that is not there yet (a new installation) is made,
    // rather than computing the whole run and then failing to write its file.
    if (!run.ErgFile.isEmpty())
        QDir().mkpath(nativePath(run.resDir));
    return true;
}

// The progress window, titled with the profile's name.
void openProgress(const PredictionRun& run, RunResources& res)
{
    const int lang = prog().LangNr;
    InfoList& info = ui().infoList();
    QString title = ResText(QStringLiteral("214"), lang, true);
    if (!run.name.isEmpty())
        title += (lang == 2 ? QStringLiteral("          Profile:  ") : QStringLiteral("          Profil:  ")) + run.name;
    info.Begin(title);
    res.infoOpen = true;
    info.Add(lang == 2 ? QStringLiteral("Expanding the Q-list") : QStringLiteral("Auflösen der Q-Liste"));
    info.Add(QString());
    info.Wait(2);
}

// The Q-list expanded into its positions. False when the expansion was
// cancelled or the result file could not hold the positions.
bool expandQsl(PredictionRun& run)
{
    Program& p = prog();
    p.WorkStr[Slot::Qz] = run.values.databaseLetter;
    run.lean = run.values.printSections == QLatin1String("00000070") && run.qpsp == QLatin1String("0000007");

    // Only a result file with the position table needs a row per position,
    // and one with the evaluation a row per sub-list of the Q-list.
    run.resultFileWanted = run.qpsp != QLatin1String("0000000");
    const bool file = !run.ErgFile.isEmpty() && run.resultFileWanted;
    const bool positionRows = file && run.qpsp.mid(2, 1) == QLatin1String("3");
    const bool subListRows = file && run.qpsp.mid(6, 1) == QLatin1String("7");
    const bool componentRows = file && run.qpsp.mid(3, 1) == QLatin1String("4");
    ExpandedCounts rows;
    const StepResult expansion = ExecQslBtd(
        run.lean, run.Lnr, run.flags.specialList, run.head, &run.cycles,
        [&](const ExpandedCounts& counts) {
            rows.positions = positionRows ? counts.positions : 0;
            rows.topSubLists = subListRows ? counts.topSubLists : 0;
            return (!positionRows && !subListRows) || resultFileHolds(rows.positions, rows.topSubLists);
        },
        run.qpo.get(), &run.missingSubLists);
    if (expansion != StepResult::Done)
        return false;
    // The components are known once the positions are completed: a list whose
    // component list the result file cannot hold is refused before the
    // calculation, not after it. Counting them looks at every line's stress
    // data; a list with room in the file for a row of every line needs none.
    if (componentRows) {
        const qint64 lines = run.qpo->size() - 1;
        const bool roomForEveryLine = rows.positions + rows.topSubLists + lines + 4 <= SylkRows;
        if (!roomForEveryLine && !resultFileHolds(rows.positions, rows.topSubLists, componentRowsAtLeast(*run.qpo)))
            return false;
    }
    ui().infoList().Add(QString(20, QChar(0x2500)));
    return true;
}

// The user failure-rate list, when its method is computed. Without it the run
// cannot compute what was asked; the run ends, the program goes on.
bool openUserList(const RunValues& values)
{
    Program& p = prog();
    if (!values.computes(u'3'))
        return true;
    try {
        p.AwsDb = Database::openForReading(joinDesignPath(p.WorkStr[Slot::AwsDir], QStringLiteral("ARAWS.sqlite")));
        p.AwsDb->setLookupCache(true);
    } catch (const DbError& e) {
        MsgBoxRes(QStringLiteral("473"), Mb::OKOnly, p.LangNr,
                  {QStringLiteral("  XHAP: PrognoseQsl !   "), QString::number(e.nativeCode()),
                   AnsiToOem(e.message())});
        return false;
    }
    return true;
}

// The calculation passes. False when they were cancelled or failed.
bool calculate(PredictionRun& run)
{
    const PassesResult passes =
        ExecQsl(run.values, PassOptions{run.lean, run.flags.mainPath, run.flags.weighting}, run.qpo.get());
    if (passes.mainPathDropped) {
        // No main path without its class list: neither counted nor reported.
        run.flags.mainPath = false;
        run.values.mainPath = false;
        SetParam(SyPar(), QStringLiteral("HwNw"), QString());
    }
    run.temperaturesRefused = passes.temperaturesRefused;
    return passes.result == StepResult::Done;
}

// The names under which the archive keeps the run's printout and result file.
struct ArchiveNames {
    QString archive, print, file;
};

ArchiveNames archiveNames(const PredictionRun& run, bool writesFile)
{
    const PrintState& ps = run.print;
    ArchiveNames names;
    if (!ps.ArchivAktiv)
        return names;
    names.archive = ArchivBez(run.head, QStringLiteral("PROGQL"), prog().WorkStr[Slot::Qz], run.Lnr);
    if (names.archive.isEmpty())
        return names;
    const QString& typ = ps.ProgTyp;
    if (typ == QLatin1String("PRT") || typ == QLatin1String("PRT1"))
        names.print = names.archive;
    else if (typ == QLatin1String("DAT1"))
        (writesFile ? names.file : names.print) = names.archive;
    else if (typ == QLatin1String("DAT"))
        names.file = names.archive;
    return names;
}

// The printout closed (as PDF or on paper) and the result file archived.
void closeOutput(const PredictionRun& run, ArchiveNames& names, bool ADruck, RunResources& res)
{
    const PrintState& ps = run.print;
    res.jobOpen = false;
    {
        PhaseScope phase(QStringLiteral("PDF"));
        (void)PrAusgabe(names.print, ADruck ? 1 : 0); // a failed printout was told; an empty one prints nothing
    }
    if (names.archive.isEmpty())
        return;
    if ((ps.ProgTyp == QLatin1String("PRT1") && names.print == Abbruch && !run.ErgFile.isEmpty()) ||
        run.flags.mainPath)
        names.file = names.archive;
    // A profile may ask for the main path without a result file; there is
    // then nothing to store.
    if (!names.file.isEmpty() && !run.ErgFile.isEmpty() && Exist(run.ErgFile)) {
        PhaseScope phase(QStringLiteral("archive"));
        // A result file the archive did not take fails the run as a printout
        // that did not reach it does.
        QString why;
        if (!ArchivSpeichern(names.file, run.ErgFile, QStringLiteral("slk"), &why)) {
            run.print.outputFailed = true;
            MsgBoxRes(QStringLiteral("487"), Mb::OKOnly, prog().LangNr,
                      oemArgs({printFailure(nativePath(run.ErgFile), why)}));
        }
    }
}

// The files a run's result file brings with it: the ".bs2" and ".pro" files
// of the user-specific evaluation.
QStringList resultFileWithItsFiles(const QString& ergFile)
{
    const QString base = evaluationBase(ergFile.trimmed());
    return {ergFile, base + QStringLiteral(".bs2"), base + QStringLiteral(".pro")};
}

// The printout closed, and whether the run gave a complete result; what the
// job made goes again when not (see JobOutputs). An error thrown on the way
// is the caller's to take back after.
bool finishOutput(PredictionRun& run, ArchiveNames& names, ReportResult report, bool fileMissing, bool ADruck,
                  RunResources& res, JobOutputs& made)
{
    // A printout gets its name only with a complete result, as the result file.
    std::optional<HeldPrintout> held;
    if (ADruck)
        held.emplace();
    closeOutput(run, names, ADruck, res);
    // A Q-list that contains itself, or refers to a sub-list that is missing,
    // gives a result without the positions of that circle or sub-list: it is
    // printed with its error list, but the run is not a complete one (a batch
    // job stays and says so in its exit status). So is a run whose report was
    // cancelled or broken off by an error, and one whose printout, PDF or
    // archive copy could not be written, and one that left positions out for a
    // temperature no part can have.
    const bool reportWhole = report == ReportResult::Written || report == ReportResult::OnlyErrorList;
    bool complete = reportWhole && run.cycles.isEmpty() && run.missingSubLists.isEmpty() && !fileMissing &&
                    !run.print.outputFailed && !run.temperaturesRefused;
    if (held && !held->finish(complete))
        complete = false;
    if (!complete)
        made.takeBack();
    return complete;
}

// The report, the result file, the printout and the archive copies of a run
// whose result file has its name.
bool writeReportAndOutput(PredictionRun& run, bool ADruck, RunResources& res, ArchiveNames& names, bool writesFile,
                          JobOutputs& made)
{
    Program& p = prog();
    ReportResult report = ReportResult::Written;
    {
        PhaseScope phase(QStringLiteral("report"));
        // The print job begins with the report, the first step of the run that
        // measures text: starting it measures the printer's font, which loads
        // the fonts of the system, and a run that ends before its report
        // (cancelled, its list refused) does not wait for that. A print area
        // that the paper cannot hold ends the run here, with message 442 and
        // nothing written.
        if (!PrInit())
            return false;
        res.jobOpen = true;
        report = DruckQslProg(run.values, ADruck, run.ErgFile, run.ProgFehlFile, !names.print.isEmpty(),
                              run.flags.specialList, run.flags.weighting, std::move(run.qpo));
    }
    // The run is back at the main menu.
    SetParam(SyPar(), QStringLiteral("Pw"), QStringLiteral("Hmenu"));
    const bool onlyErrors = report == ReportResult::OnlyErrorList;
    if (onlyErrors)
        names = {};
    // A result file that should have been written and was not (the report said
    // why) fails the run, even though the printout goes on.
    const bool fileMissing = writesFile && !onlyErrors && QFileInfo(nativePath(run.ErgFile)).size() == 0;
    p.AwsDb.reset();
    ui().infoList().Finish();
    res.infoOpen = false;

    return finishOutput(run, names, report, fileMissing, ADruck, res, made);
}

// The report, the result file and the archive copies. False when the run
// did not give a complete result.
bool writeOutput(PredictionRun& run, bool ADruck, RunResources& res)
{
    Program& p = prog();
    // A name is taken only for a file that will be written, and held until the
    // run ends: the file stands under it once it is complete.
    ReservedName reserved;
    if (run.autoName && !run.resultFileWanted) {
        run.ErgFile.clear();
    } else if (run.autoName) {
        QString dir = run.resDir, fileName;
        if (!WahlErgDatei(dir, run.Lnr, QStringLiteral(".slk"), fileName, 1, &reserved))
            return false;
        run.ErgFile = dir;
    }
    const bool writesFile = !run.ErgFile.isEmpty() && run.resultFileWanted;
    p.ErgLnr = run.Lnr;

    ArchiveNames names = archiveNames(run, writesFile);
    JobOutputs made(ADruck);
    if (writesFile)
        made.expect(resultFileWithItsFiles(run.ErgFile), run.autoName);
    // The database letter of the run is the current one from here on.
    if (!run.values.databaseLetter.isEmpty())
        p.WorkStr[Slot::Qz] = run.values.databaseLetter.toUpper();
    // Whatever fails from here on, also by an error thrown, takes back what
    // the job made.
    try {
        const bool complete = writeReportAndOutput(run, ADruck, res, names, writesFile, made);
        if (complete)
            made.keep();
        else
            made.takeBack();
        return complete;
    } catch (...) {
        made.takeBack();
        throw;
    }
}

// The caches of the run (frame/scopedcache.h): the system database is read-only
// during the run, so every look-up is answered once and then from memory, and
// so are the rate rows and the indexes of the strings looked up often; the
// texts of the numbers, pairs and model names written last are kept as well.
// Begun with the run and ended however it ends: the reference data may change
// between runs, and the next run asks afresh.
struct RunCaches {
    std::optional<CacheScope> systemAnswers;
    CacheScope rateRows{rateRowsCache()};
    CacheScope keyIndexes{keyIndexCache()};
    CacheScope numberTexts{numberTextCache()};
    CacheScope pairTexts{pairTextCache()};
    CacheScope referenceTexts{mil::referenceTextsCache()};
    explicit RunCaches(Program& p)
    {
        if (p.SystDb)
            systemAnswers.emplace(p.SystDb->answers());
    }
};

bool runPrediction(const QString& desc, const QString& progmodus, bool ADruck, RunResources& res)
{
    Program& p = prog();
    PredictionRun run(printState());
    // 1. A fresh run, with its caches.
    SyPar().clear();
    runPhases().clear();
    const RunCaches caches(p);
    // 2. The parameters, from the dialogs or a stored profile
    if (!chooseProfile(progmodus, ADruck, run.name, run.flags))
        return false;
    // 3. A batch job needs its archive
    if (!archiveReady(run, ADruck))
        return false;
    run.qpsp = GetParam(SyPar(), QStringLiteral("Qpsp"));
    // 4. The Q-list
    if (!chooseQsl(desc))
        return false;
    // The run's values, read once from the complete lists
    if (!readValues(run))
        return false;
    // 5. The result file
    if (!chooseResultFile(ADruck, run))
        return false;
    // 6. The progress window
    openProgress(run, res);
    // 7. Expansion
    if (!expandQsl(run))
        return false;
    // 8. The user failure-rate list
    if (!openUserList(run.values))
        return false;
    // 9. Calculation; rows of the rate tables that gave no rate are named
    const bool calculated = calculate(run);
    tellZeroRateRows();
    if (!calculated)
        return false;
    // 10. Report, result file, archive
    return writeOutput(run, ADruck, res);
}

} // namespace

bool PrognoseQsl(const QString& desc, const QString& progmodus, bool ADruck)
{
    ErrPtnr::CallStack(QStringLiteral("[XHAP] Sub PrognoseQsl(desc$, progmodus$, ADruck)"));
    ErrPtnr::CallStackParam(QStringLiteral("desc"), desc);
    ErrPtnr::CallStackParam(QStringLiteral("progmodus"), progmodus);
    ErrPtnr::CallStackParam(QStringLiteral("ADruck"), ADruck);

    // The expansion, the passes and the report free and take buffers for every
    // Q-list and position; the heap keeps what they free until the run ends
    // rather than giving it back and asking for it again. The tables of a
    // large list's lines and facts (megabytes each, taken once a pass or
    // report) are given back when freed, so that they do not stand in the heap
    // beside the next pass's (the printout's page buffers have a hold of their
    // own).
    const HeapHold heap(2 * 1024 * 1024);
    const ListingFilesOfRun listingFiles;
    if (!ProgInit())
        return false;
    return ErrPtnr::guarded(QStringLiteral("XHAP"), QStringLiteral("PrognoseQsl"), false, [&] {
        RunResources res;
        bool ok = false;
        try {
            ok = runPrediction(desc, progmodus, ADruck, res);
        } catch (const CalculationAborted&) {
            // Message 473 was shown; the run ends with what it has opened closed.
            ok = false;
        }
        res.close();
        return ok;
    });
}
