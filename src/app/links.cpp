#include "app/links.h"
#include "app/batchswitches.h"
#include "app/states.h"
#include "calculation/conditions.h"
#include "calculation/mil.h"
#include "calculation/names.h"
#include "calculation/norm.h"
#include "calculation/systdb.h"
#include "component_editor/btedit.h"
#include "component_entry/classparameters.h"
#include "component_entry/eingabebauteil.h"
#include "component_entry/posstress.h"
#include "component_file/mixbt.h"
#include "component_file/neuinh.h"
#include "component_file/ratetable.h"
#include "component_file/recordcheck.h"
#include "dialogue/beprogein.h"
#include "frame/errptnr.h"
#include "frame/interaction.h"
#include "main_window/konfiguration.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/subsystemstates.h"
#include "startup/tarnstart.h"
#include "prediction/execqslbelist.h"
#include "prediction/proginit.h"
#include "prediction/prognosebt.h"
#include "prediction/prognoseqsl.h"
#include "printing/archiv.h"
#include "printing/printjob.h"
#include "printing/printoutput.h"
#include "printing/protocolprint.h"
#include "qlist/fehlqsbt.h"
#include "qlist/neuposeingabe.h"
#include "qlist/positionsupply.h"
#include "qlist/printqsl.h"
#include "qlist/qliststate.h"
#include "qlist/qslcommands.h"
#include "qlist/qslsave.h"
#include "qlist_ui/qsledit.h"

#include <array>
#include <utility>

namespace {

// A print job started with the margins r and closed without output tells
// whether the printer can hold the area (PrInit shows message 442 when not).
bool checkPrintArea(const std::array<double, 4>& r)
{
    Program& program = prog();
    // The margins in effect come back on every way out, a failure included.
    struct Restore {
        std::array<double, 4>& target;
        std::array<double, 4> kept;
        ~Restore() { target = kept; }
    } restore{program.Raender, program.Raender};
    program.Raender = r;
    const bool ok = PrInit();
    if (ok) {
        QString title;
        (void)PrAusgabe(title, -1); // discarded: whether it held pages does not matter
    }
    return ok;
}

// The MIL-HDBK-217F parameter list of a class ("Bac=..,Tec=..") from the system
// database, which only the program's start opens.
QString milParameters(const QString& bacTec)
{
    QString list;
    try {
        LesSin(bacTec, 0, QStringLiteral("Parameter"), list, {}, {}, {}, 3);
    } catch (const std::exception& e) {
        // No markers rather than no popup; the user is told why they are missing.
        list.clear();
        TellClassParametersUnread("Die MIL-HDBK-217F-Parameter der Klasse %1",
                                  "The MIL-HDBK-217F parameters of the class %1", bacTec, e);
    }
    return list;
}

// The links of the component file's windows and checks.
void putComponentFileLinks(LinkSet& set)
{
    // The rate-table windows choose their component group in the selection menu
    // (component_file -> dialogue) and name the classes from the system database's
    // names (component_file -> calculation).
    set.put(RateTableLinks{[](const QString& popStr) {
                               return frmBEProgEin::RunWahlBacsonst(QStringLiteral("btx\\bac"), popStr, 3, nullptr, 1);
                           },
                           [](const QString& bac, const QString& tec) {
                               return ClassName(bac, tec, prog().LangNr);
                           }});
    // The record check asks the calculation whether a record's model names are
    // in the system database and whether its class is computed with its
    // number of units (component_file -> calculation).
    set.put(RecordCheckLinks{[](const QString& bacm) { return milModelProblem(bacm); },
                             [](const QString& part) { return multipleFactorProblem(part); }});
}

// The start-up, the batch switches and the states a Program gets (frame,
// startup).
void putStartLinks(LinkSet& set)
{
    // A Program made for a test or a tool gets its folders' states as the
    // program's start makes them (frame).
    set.put(StateLinks{makeSubsystemStates});

    // The start-up (startup).
    StartProcedures start;
    start.ArchivStart = [] { ArchivStart(); };
    start.RecoverQslSaves = [] { recoverAllQslSaves(); };
    start.RemoveRebuildLeftovers = [] { removeRebuildLeftovers(); };
    start.PrintAreaFits = [] { return checkPrintArea(prog().Raender); };
    set.put(std::move(start));

    // The batch switches, one table for the program's entry, the start-up and
    // the batch runner (startup).
    set.put(batchSwitchTable());
}

// What the frame prints through the print layer, and the print layer's
// printer (frame -> printing).
void putPrintLinks(LinkSet& set, std::function<std::unique_ptr<PrintDevice>()> systemPrinter)
{
    // The configuration dialog checks the margins and prints its test page
    // through the print layer (frame).
    set.put(KonfigPrinting{checkPrintArea, [] { PrTestSeite(); }});

    // The error dialog's print button prints the protocol through the print
    // layer (frame).
    set.put(ErrPtnr::ProtocolPrinting{std::make_shared<ProtocolPrintout>()});

    // The print layer's printer: the system's, else PDF files (printing).
    if (!systemPrinter)
        systemPrinter = []() -> std::unique_ptr<PrintDevice> { return nullptr; };
    set.put(PrinterLinks{std::move(systemPrinter)});

    // The "\P" of the texts is the number of the page being printed (frame).
    set.put(TextLinks{[] { return int(PrSeiteNr()); }});
}

// The selection-menu window starts the predictions and the component entry
// (dialogue).
void putSelectionMenuLinks(LinkSet& set)
{
    frmBEProgEin::Procedures procedures;
    procedures.PrognoseQsl = [](const QString& desc, const QString& mode, bool print) {
        (void)PrognoseQsl(desc, mode, print); // a run that stopped told the user why
    };
    procedures.EingabeBauteil = [](QString& Ret) { EingabeBauteil(Ret); };
    procedures.PosStressEingabe = [](QString& Pos, int M_Edit) { PosStressEingabe(Pos, M_Edit != 0); };
    procedures.PrognoseBt = [](const QString& key) {
        QString k = key;
        PrognoseBt(k);
    };
    set.put(std::move(procedures));
}

// The editors' links to each other and to the calculation (qlist, qlist_ui,
// component_entry, component_editor).
void putEditorLinks(LinkSet& set)
{
    // The Q-list commands open the Q-list editor (qlist -> qlist_ui).
    set.put(QslCommandLinks{[](const QString& Ln) { frmQslEdit::Run(Ln); }});

    // The stress entry of a Q-list position opens the component editor on the
    // position's component, the line being replaced shown above the record, and
    // hides the open Q-list editor meanwhile (component_entry -> component_editor,
    // qlist_ui). The line is held by the two links that pass it on, not by the
    // program.
    auto qslLine = std::make_shared<QString>();
    ComponentEditorLink editor;
    editor.Show0 = [qslLine](QString& Adr, const QString& MSuch) {
        const QString line = std::exchange(*qslLine, QString());
        frmBtEdit::Show0(Adr, MSuch, line);
    };
    editor.setQslLine = [qslLine](const QString& text) { *qslLine = text; };
    editor.hideQslEditor = [] {
        if (QslEditView* view = openQslEditorView())
            view->hideWindow();
    };
    editor.showQslEditor = [] {
        if (QslEditView* view = openQslEditorView())
            view->showWindow();
    };
    set.put(std::move(editor));

    // The component editor names its components and marks the MIL parameters
    // through the calculation and hands designations to the open Q-list editor
    // (component_editor -> calculation, qlist).
    BtEditLinks btEdit;
    btEdit.componentName = [](int language) { return PosBtName(language); };
    btEdit.milParameters = milParameters;
    btEdit.NeuPosEingabe = [](const QString& designation) {
        return qlistState().QslEdit != nullptr && NeuPosEingabe(designation);
    };
    set.put(std::move(btEdit));

    // The Q-list editor's popup and save and the fault check judge a
    // position's operating voltage as the run does (qlist -> calculation).
    set.put(SupplyCheckLinks{[](const QString& q, double ub) { return supplyProblem(q, ub); }});
}

} // namespace

LinkSet wireLinks(std::function<std::unique_ptr<PrintDevice>()> systemPrinter)
{
    LinkSet set;
    // 1. The start-up and the batch switches
    putStartLinks(set);
    // 2. Printing
    putPrintLinks(set, std::move(systemPrinter));
    // 3. The selection menu's procedures
    putSelectionMenuLinks(set);
    // 4. The rate tables and the record check (component_file)
    putComponentFileLinks(set);
    // 5. The editors
    putEditorLinks(set);
    return set;
}
