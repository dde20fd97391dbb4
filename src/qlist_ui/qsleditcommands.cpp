// The Q-list editor's commands: the dispatcher, what becomes of a changed line
// before a command, the commands on the file, the blocks of rows, the line's
// text, the stress data and the search; the save with its session and the
// parameter popup; the clicks on a row that run them.
#include "qlist_ui/qsleditcommands.h"
#include "qlist_ui/qsleditclipboard.h"
#include "qlist_ui/qsleditrows.h"
#include "qlist_ui/qsleditsearch.h"
#include "qlist_ui/qsleditservices.h"
#include "qlist_ui/qsleditsession.h"
#include "qlist_ui/qsleditframe.h"
#include "qlist_ui/qsledittext.h"
#include "qlist_ui/qsllineeditor.h"
#include "component_entry/posstress.h"
#include "dialogue/beprogein.h"
#include "frame/codepage.h"
#include "frame/errptnr.h"
#include "frame/interaction.h"
#include "frame/links.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "prediction/prognoseqsl.h"
#include "qlist/fehlqsbt.h"
#include "qlist/neuposeingabe.h"
#include "qlist/printqsl.h"
#include "qlist/qliststate.h"
#include "qlist/qslcommands.h"
#include "qlist/qslimport.h"

#include <algorithm>

using namespace qsledittext;

namespace {

const QStringList kGroup = {
    QStringLiteral("checkprint"),    QStringLiteral("checkfile"),       QStringLiteral("cancel"),
    QStringLiteral("standardprof.ql"), QStringLiteral("selectprof.ql"), QStringLiteral("newprof.ql"),
    QStringLiteral("newprofspstd.ql"), QStringLiteral("newprofspwahl.ql"), QStringLiteral("3kopie"),
    QStringLiteral("4kopie"),        QStringLiteral("5kopie"),          QStringLiteral("belist")};
const QStringList kProfiles = {QStringLiteral("standardprof.ql"), QStringLiteral("selectprof.ql"),
                               QStringLiteral("newprof.ql"), QStringLiteral("newprofspstd.ql"),
                               QStringLiteral("newprofspwahl.ql")};

} // namespace

// ---------------------------------------------------------------- clicks that run commands

void QslEditCommands::BT_DblClick(int mouseRow)
{
    if (!mParts.line.takeClickedRow(mouseRow))
        return;
    MenuQSL(QStringLiteral("edit"));
}

void QslEditCommands::BT_RightClick(int mouseRow)
{
    if (!mParts.line.takeClickedRow(mouseRow))
        return;
    ParamPopup();
    mParts.window.refresh();
}

// ---------------------------------------------------------------- the dispatcher

void QslEditCommands::runHidden(const std::function<void()>& command)
{
    mParts.window.hide();
    command();
    mParts.window.show();
}

void QslEditCommands::MenuQSL(const QString& what)
{
    ErrPtnr::CallStack(QStringLiteral("[frmQslEdit] Private Sub MenuQSL(what As Variant)"));
    ErrPtnr::CallStackParam(QStringLiteral("what"), what);
    ErrPtnr::guarded(QStringLiteral("frmQslEdit"), QStringLiteral("MenuQSL"), false, [&] {
        const QString desc = QStringLiteral("Ln=") + mParts.session.number();
        const bool group = kGroup.contains(what);

        // Stage 1: the line in the editor was changed.
        bool saveNow = false;
        if (mParts.line.lineChanged() && !settleChangedLine(what, group, saveNow))
            return true;

        // Stage 2: the command.
        if (what == QLatin1String("save")) {
            if (mParts.rows.changed())
                (void)SaveQsl(); // a check that stopped it told the user; the rows stay
            else
                msg("119", 0);
        } else if (what == QLatin1String("print")) {
            printCommand(desc);
        } else if (group) {
            groupCommand(what, desc, saveNow);
        } else if (what == QLatin1String("del")) {
            if (LoeschQsl(desc) == QLatin1String("T"))
                mParts.window.tag = QStringLiteral("1");
        } else if (what == QLatin1String("import")) {
            importCommand();
        } else if (what == QLatin1String("new")) {
            newCommand();
        } else if (what == QLatin1String("find") || what == QLatin1String("findnext")) {
            search(what == QLatin1String("findnext"));
        } else if (what == QLatin1String("bt.cut") || what == QLatin1String("bt.copy") ||
                   what == QLatin1String("bt.del")) {
            blockCommand(what);
        } else if (what == QLatin1String("bt.paste") || what == QLatin1String("ln.paste")) {
            pasteCommand(what);
        } else if (what == QLatin1String("cut") || what == QLatin1String("copy") || what == QLatin1String("paste")) {
            textCommand(what);
        } else if (what == QLatin1String("edit") || what == QLatin1String("dias")) {
            stressCommand(what == QLatin1String("dias"));
        }
        return true;
    });
    mParts.window.refresh();
}

// Save and print keep or drop the changed line as the user says; the commands
// of the group may also save the list with it, or not run at all.
bool QslEditCommands::settleChangedLine(const QString& what, bool group, bool& saveNow)
{
    QslLineEditor& line = mParts.line;
    if (what == QLatin1String("save") || what == QLatin1String("print")) {
        if (msg("103", 4) == 6)
            mParts.rows.store(mParts.rows.current(), line.state().aktbtText);
        else
            line.setAktBT(mParts.rows.currentText());
        line.keepAsOriginal();
    } else if (group) {
        const int r = msg("122", 3);
        if (r == 6) {
            mParts.rows.store(mParts.rows.current(), line.state().aktbtText);
            saveNow = true;
        } else if (r == 7) {
            line.setAktBT(mParts.rows.currentText());
        } else {
            return false;
        }
    }
    return true;
}

void QslEditCommands::printCommand(const QString& desc)
{
    if (mParts.rows.changed()) {
        if (msg("153", 1) != 1)
            return;
        // A list that cannot be saved is not printed from its old file.
        if (!SaveQsl())
            return;
    }
    runHidden([&] { PrintQSL(desc, false); });
}

// The commands that work on the saved file: the checks, the predictions, the
// imports, the component list and closing.
void QslEditCommands::groupCommand(const QString& what, const QString& desc, bool saveNow)
{
    QString& tag = mParts.window.tag;
    if (what == QLatin1String("cancel"))
        tag = QStringLiteral("1");
    bool saved = true;
    if (saveNow) {
        saved = SaveQsl();
    } else if (mParts.rows.changed()) {
        const int r = msg("163", 3);
        if (r == 6) {
            saved = SaveQsl();
        } else if (r == 2) {
            if (what == QLatin1String("cancel"))
                tag = QStringLiteral("0");
        }
    }
    // A save the user asked for that stopped at a check keeps the window
    // open on the faulty line and runs no command: closing would drop
    // every edit.
    if (!saved) {
        tag = QStringLiteral("0");
        return;
    }
    if (what == QLatin1String("checkprint") || what == QLatin1String("checkfile")) {
        runHidden([&] {
            QString ln = mParts.session.number();
            qlistState().QslEdit = &mParts.grid;
            // What the check found, or why it could not be made, is in its
            // list and messages.
            (void)FehlQsBt(ln, what == QLatin1String("checkprint"), false, false);
        });
    } else if (kProfiles.contains(what)) {
        // A run that stopped told the user why.
        runHidden([&] { (void)PrognoseQsl(desc, what, false); });
    } else if (what.endsWith(QLatin1String("kopie"))) {
        QslImport(what.left(1).toInt(), desc);
    } else if (what == QLatin1String("belist")) {
        mParts.services.listComponents(desc);
    }
}

// New positions entered join the list at its end, the last one current.
void QslEditCommands::newCommand()
{
    if (!NeuPosEingabe())
        return;
    mParts.rows.select(mParts.rows.last());
    mParts.line.followRow(true);
    mParts.rows.markChanged();
}

// Components taken over from the component editor join the list at its end.
void QslEditCommands::importCommand()
{
    const int before = mParts.rows.count();
    runHidden([&] {
        QString adr;
        links<ComponentEditorLink>().Show0(adr, QStringLiteral("add"));
    });
    if (mParts.rows.count() > before) {
        mParts.rows.markChanged();
        mParts.rows.select(mParts.rows.last());
        mParts.line.followRow(true);
    }
}

// The stress data of the current row, entered as a list or through the dialogue.
// What was entered goes into the row at once, as the components taken over from
// the component editor do: the list and the line show it, and the list counts
// as changed. A value typed into the line editor still waits for Enter.
void QslEditCommands::stressCommand(bool dialogue)
{
    const QString before = toStored(mParts.rows.currentText());
    QString text = before;
    if (dialogue) {
        frmBEProgEin::RunDiaStress(text, nullptr, 0);
        mParts.window.show();
    } else {
        PosStressEingabe(text, true);
    }
    if (text != before)
        mParts.rows.store(mParts.rows.current(), toShown(text));
    mParts.line.setOriginal(mParts.rows.currentText());
    mParts.line.setAktBT(toShown(text));
}

void QslEditCommands::blockCommand(const QString& what)
{
    QslEditRows& rows = mParts.rows;
    if (rows.current() < 2 || rows.state().rowSel < 2) {
        msg("446", 0);
        return;
    }
    const int first = rows.blockFirst();
    const int last = rows.blockLast();
    if (what != QLatin1String("bt.del")) {
        mParts.clipboard.copyRows(rows.state().rows.mid(first, last - first + 1));
        if (what == QLatin1String("bt.copy"))
            return;
    }
    const bool atEnd = last == rows.last();
    rows.remove(first, last);
    rows.setCurrent(atEnd ? first - 1 : first);
    rows.setHighlight(std::min(rows.last(), rows.state().highlRow));
    rows.setSelectionEnd(rows.current());
    mParts.line.followRow(true, true);
}

void QslEditCommands::pasteCommand(const QString& what)
{
    QslEditRows& rows = mParts.rows;
    if (rows.current() < 2) {
        msg("447", 0);
        return;
    }
    if (what == QLatin1String("ln.paste")) {
        rows.insert(rows.current(), {QString()});
        rows.setHighlight(rows.state().highlRow + 1);
    } else {
        const QStringList pasted = mParts.clipboard.rows();
        rows.insert(rows.current(), pasted);
        rows.setHighlight(rows.current() + int(pasted.size()));
    }
    rows.setSelectionEnd(rows.current());
    mParts.line.followRow(true);
}

void QslEditCommands::textCommand(const QString& what)
{
    QslLineEditor& line = mParts.line;
    if (what == QLatin1String("paste")) {
        if (const QString c = mParts.clipboard.text(); !c.isEmpty())
            line.paste(c);
        return;
    }
    const QString selected = line.selectedText();
    if (selected.isEmpty())
        return;
    mParts.clipboard.copyText(selected);
    if (what == QLatin1String("copy"))
        return;
    line.cutSelection();
}

void QslEditCommands::search(bool next)
{
    QslEditRows& rows = mParts.rows;
    const int s0 = rows.current();
    int start = 1;
    if (!next)
        mParts.search.ask();
    else
        start = s0 < rows.last() ? s0 + 1 : 0;
    const int found = mParts.search.find(rows.state().rows, start);
    rows.settle(true);
    if (found >= 0) {
        rows.select(found);
        mParts.line.followRow(true);
    }
}

// ---------------------------------------------------------------- saving

bool QslEditCommands::stop(const QString& id, const QStringList& args, int r)
{
    mParts.rows.settle(true);
    // The check leaves row r current as the grid's own row change does: the
    // highlight colours and the caption go with it, and it alone is selected.
    mParts.rows.rowColChange(r, r);
    MsgBoxRes(id, 0, prog().LangNr, args);
    mParts.line.followRow(false);
    return false;
}

bool QslEditCommands::SaveQsl()
{
    QslEditRows& rows = mParts.rows;
    rows.settle(false);
    // Settled again on every way out, also when a failure throws to the error
    // handler: an unsettled row would leave Ctrl+Enter dead for the session.
    struct Settle {
        QslEditRows& rows;
        ~Settle() { rows.settle(true); }
    } settle{rows};
    const int r0 = rows.current();
    // 1. The checks, each of which can stop the save at its row
    if (const std::optional<QslEditSession::Refusal> refusal = mParts.session.check(mParts.grid))
        return stop(refusal->id, refusal->args, refusal->row);
    // 2. The file and its record written
    mParts.session.write(rows.state().rows);
    rows.markSaved();
    msg("110", 0, {AnsiToOem(shownPath(mParts.session.path()))});
    rows.setCurrent(r0);
    return true;
}

// ---------------------------------------------------------------- the parameter popup

void QslEditCommands::ParamPopup()
{
    QslLineEditor& line = mParts.line;
    // 1. What the line offers
    const std::optional<QslParamPopup> popup =
        QslParamPopup::open(line.state().aktbtText, mParts.rows.current(), mParts.services.classParameters);
    if (!popup) {
        ui().beep();
        return;
    }
    // 2. The popup
    Question q;
    q.key = QStringLiteral("up");
    q.choices = popup->captions();
    const Answer a = ui().askQslPopup(q, mParts.model, PopupParams{popup->tags(), {}, {}});
    // 3. The value of the parameter chosen into the line, and the line into
    // its row, as Enter stores it: the list never shows another value than
    // the line beside it.
    const QString before = line.state().aktbtText;
    line.setAktBT(popup->lineWith(a.cancelled ? QString() : a.text.section(u',', 0, 0)));
    if (!a.cancelled && line.state().aktbtText != before)
        line.storeInRow();
}
