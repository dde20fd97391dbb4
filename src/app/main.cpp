#include "app/batchswitches.h"
#include "app/links.h"
#include "app/procedures.h"
#include "app/states.h"
#include "app/windows.h"
#include "frame/errors.h"
#include "main_window/frmtarn.h"
#include "frame/interaction.h"
#include "frame/program.h"
#include "frame/subsystemstates.h"
#include "frame/qtapplication.h"
#include "frame/qtinteraction.h"
#include "startup/batchrun.h"
#include "startup/tarnstart.h"
#include "printing/qtprinting.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <optional>
#include <utility>

namespace {
bool haveDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

QString commandLineOf(int argc, char** argv)
{
    QStringList parts;
    for (int i = 1; i < argc; ++i)
        parts << QString::fromLocal8Bit(argv[i]);
    return parts.join(u' ');
}

// A start without a display runs only a batch switch (offscreen): a window
// cannot be shown. The exit status when the program cannot go on.
std::optional<int> refusedWithoutDisplay(const BatchSwitches& switches, bool batch)
{
    if (haveDisplay())
        return std::nullopt;
    if (!batch) {
        std::fprintf(stderr,
                     "tarn: no display (DISPLAY is not set); the window cannot be shown.\n"
                     "Run a batch job (%s) or start under a display.\n",
                     batchSwitchNames(switches).toLocal8Bit().constData());
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::nullopt;
}

// Does what the start decided: the batch run, or the main window (after the
// configuration dialog for "/configneu"); returns the exit status. "End the
// program" in an error dialog unwinds to here.
int runStartAction(StartResult& start, const QString& cmd, bool batch, BatchInteraction& batchUi,
                   QtInteraction& qtUi, TarnApplication& app)
{
    int rc = 0;
    try {
        switch (start.action) {
        case StartAction::End:
            rc = 1;
            if (batch) {
                batchUi.log(QStringLiteral("Meldung start: ") +
                            (prog().LangNr == 2 ? QStringLiteral("The batch run could not start (see above); %1 "
                                                                 "is left as it was.")
                                                : QStringLiteral("Der Batch-Lauf konnte nicht starten (siehe oben); "
                                                                 "%1 bleibt unverändert."))
                                .arg(cmd.mid(1) + QStringLiteral(".dat")));
                rc = BatchCannotStart;
            }
            break;
        case StartAction::Batch:
            rc = RunBatch(start.batchSwitch, std::move(start.batchLock));
            // An "End" answered in a cleanup ends the job as an "End" does.
            if (prog().EndPending)
                rc = 1;
            break;
        case StartAction::ConfigThenMain:
        case StartAction::ShowMain: {
            frmTARN window;
            installEntryProcedures(window.dispatcher());
            qtUi.setOwner(&window);
            if (start.action == StartAction::ConfigThenMain)
                window.showConfiguration();
            window.show();
            rc = app.exec();
            break;
        }
        }
    } catch (const ProgramEndRequested&) {
        rc = 1;
    }
    return rc;
}
} // namespace

int main(int argc, char** argv)
{
    // 1. The command line, and whether there is a display for it
    const QString cmd = commandLineOf(argc, argv).trimmed().toLower();
    const BatchSwitches switches = batchSwitchTable();
    const bool batch = findBatchSwitch(switches, cmd) != nullptr;
    if (const std::optional<int> refused = refusedWithoutDisplay(switches, batch))
        return *refused;
    TarnApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TARN"));

    // 2. The links, the program, the folders' states and the interactions
    const LinkSet links = wireLinks(makeSystemPrinter);
    const LinkSet::Installation linksInstalled(links);
    Program program;
    installProgram(&program);
    // The state of each folder (print job, report, component-file session, ...):
    // owned here for the life of the program, made after the Program so that it
    // goes before it.
    SubsystemStates states;
    installSubsystemStates(&states);
    makeSubsystemStates(states);
    QtInteraction qtUi;
    registerWindows(qtUi);
    BatchInteraction batchUi;
    program.ui = batch ? static_cast<Interaction*>(&batchUi) : static_cast<Interaction*>(&qtUi);

    // 3. The start
    const QString programFile = QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath();
    // A batch run logs from the first step of the start on: a start that fails
    // (configuration, system database) must leave its reason in "<switch>.err".
    const QString batchLog = QFileInfo(programFile).absolutePath() + u'/' + cmd.mid(1) + QStringLiteral(".err");
    if (batch)
        batchUi.setLogFile(batchLog);
    StartResult start = Main(programFile, commandLineOf(argc, argv));

    // 4. What the start decided; the program state closes its databases and
    // files on the way out
    const int rc = runStartAction(start, cmd, batch, batchUi, qtUi, app);
    installSubsystemStates(nullptr);
    installProgram(nullptr);
    return rc;
}
