// The Q-list editor's commands: the dispatcher, what becomes of a changed line
// before a command, the commands on the file, the blocks of rows, the line
// editor's text, the stress data and the search; the save with its session and
// the parameter popup; the clicks on a row that run them. They use the rows
// and the line editor of qsledit.cpp, which never calls back here.
#include "qlist_ui/qsledit.h"
#include "qlist_ui/qsledittext.h"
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

void QslEditModel::BT_DblClick(int mouseRow)
{
    if (!takeClickedRow(mouseRow))
        return;
    MenuQSL(QStringLiteral("edit"));
}

void QslEditModel::BT_RightClick(int mouseRow)
{
    if (!takeClickedRow(mouseRow))
        return;
    ParamPopup();
    if (mView)
        mView->refresh();
}

// ---------------------------------------------------------------- the dispatcher

void QslEditModel::runHidden(const std::function<void()>& command)
{
    if (mView)
        mView->hideWindow();
    command();
    if (mView)
        mView->showWindow();
}

void QslEditModel::MenuQSL(const QString& what)
{
    ErrPtnr::CallStack(QStringLiteral("[frmQslEdit] Private Sub MenuQSL(what As Variant)"));
    ErrPtnr::CallStackParam(QStringLiteral("what"), what);
    ErrPtnr::guarded(QStringLiteral("frmQslEdit"), QStringLiteral("MenuQSL"), false, [&] {
        const QString desc = QStringLiteral("Ln=") + mSession.number();
        const bool group = kGroup.contains(what);

        // Stage 1: the line in the editor was changed.
        bool saveNow = false;
        if (lineChanged() && !settleChangedLine(what, group, saveNow))
            return true;

        // Stage 2: the command.
        if (what == QLatin1String("save")) {
            if (mState.qslChanged)
                SaveQsl();
            else
                msg("119", 0);
        } else if (what == QLatin1String("print")) {
            printCommand(desc);
        } else if (group) {
            groupCommand(what, desc, saveNow);
        } else if (what == QLatin1String("del")) {
            if (LoeschQsl(desc) == QLatin1String("T"))
                mState.tag = QStringLiteral("1");
        } else if (what == QLatin1String("import")) {
            importCommand();
        } else if (what == QLatin1String("new")) {
            if (NeuPosEingabe()) {
                mState.row = mState.rowSel = int(mState.rows.size()) - 1;
                mState.aktbtLoaded = UpdateHighlCaptAktbt(true, false);
                changed();
            }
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
    if (mView)
        mView->refresh();
}

// Save and print keep or drop the changed line as the user says; the commands
// of the group may also save the list with it, or not run at all.
bool QslEditModel::settleChangedLine(const QString& what, bool group, bool& saveNow)
{
    if (what == QLatin1String("save") || what == QLatin1String("print")) {
        if (msg("103", 4) == 6)
            storeLine(mState.row, mState.aktbtText);
        else
            setAktBT(mState.rows.value(mState.row));
        mState.aktbtOrig = mState.aktbtText;
    } else if (group) {
        const int r = msg("122", 3);
        if (r == 6) {
            storeLine(mState.row, mState.aktbtText);
            saveNow = true;
        } else if (r == 7) {
            setAktBT(mState.rows.value(mState.row));
        } else {
            return false;
        }
    }
    return true;
}

void QslEditModel::printCommand(const QString& desc)
{
    if (mState.qslChanged) {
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
void QslEditModel::groupCommand(const QString& what, const QString& desc, bool saveNow)
{
    if (what == QLatin1String("cancel"))
        mState.tag = QStringLiteral("1");
    bool saved = true;
    if (saveNow) {
        saved = SaveQsl();
    } else if (mState.qslChanged) {
        const int r = msg("163", 3);
        if (r == 6) {
            saved = SaveQsl();
        } else if (r == 2) {
            if (what == QLatin1String("cancel"))
                mState.tag = QStringLiteral("0");
        }
    }
    // A save the user asked for that stopped at a check keeps the window
    // open on the faulty line and runs no command: closing would drop
    // every edit.
    if (!saved) {
        mState.tag = QStringLiteral("0");
        return;
    }
    if (what == QLatin1String("checkprint") || what == QLatin1String("checkfile")) {
        runHidden([&] {
            QString ln = mSession.number();
            qlistState().QslEdit = this;
            FehlQsBt(ln, what == QLatin1String("checkprint"), false, false);
        });
    } else if (kProfiles.contains(what)) {
        runHidden([&] { PrognoseQsl(desc, what, false); });
    } else if (what.endsWith(QLatin1String("kopie"))) {
        QslImport(what.left(1).toInt(), desc);
    } else if (what == QLatin1String("belist")) {
        mServices.listComponents(desc);
    }
}

// Components taken over from the component editor join the list at its end.
void QslEditModel::importCommand()
{
    const int before = int(mState.rows.size());
    runHidden([&] {
        QString adr;
        links<ComponentEditorLink>().Show0(adr, QStringLiteral("add"));
    });
    if (mState.rows.size() > before) {
        changed();
        mState.row = mState.rowSel = int(mState.rows.size()) - 1;
        mState.aktbtLoaded = UpdateHighlCaptAktbt(true, false);
    }
}

// The stress data of the current row, entered as a list or through the dialogue.
// What was entered goes into the row at once, as the components taken over from
// the component editor do: the list and the line show it, and the list counts
// as changed. A value typed into the line editor still waits for Enter.
void QslEditModel::stressCommand(bool dialogue)
{
    const QString before = toStored(mState.rows.value(mState.row));
    QString text = before;
    if (dialogue) {
        frmBEProgEin::RunDiaStress(text, nullptr, 0);
        if (mView)
            mView->showWindow();
    } else {
        PosStressEingabe(text, true);
    }
    if (text != before)
        storeLine(mState.row, toShown(text));
    mState.aktbtOrig = mState.rows.value(mState.row);
    setAktBT(toShown(text));
}

void QslEditModel::blockCommand(const QString& what)
{
    if (mState.row < 2 || mState.rowSel < 2) {
        msg("446", 0);
        return;
    }
    const int first = std::min(mState.row, mState.rowSel);
    const int last = std::min(std::max(mState.row, mState.rowSel), int(mState.rows.size()) - 1);
    if (what != QLatin1String("bt.del")) {
        setClipText(mState.rows.mid(first, last - first + 1).join(u'\r'));
        if (!clipText().trimmed().isEmpty()) {
            mState.btPasteEnabled = true;
            mState.pasteEnabled = false;
        }
        if (what == QLatin1String("bt.copy"))
            return;
    }
    mState.row = last == mState.rows.size() - 1 ? first - 1 : first;
    for (int r = last; r >= first; --r)
        mState.rows.removeAt(r);
    changed();
    mState.highlRow = std::min(int(mState.rows.size()) - 1, mState.highlRow);
    mState.rowSel = mState.row;
    mState.aktbtLoaded = UpdateHighlCaptAktbt(true, true);
}

void QslEditModel::pasteCommand(const QString& what)
{
    if (mState.row < 2) {
        msg("447", 0);
        return;
    }
    if (what == QLatin1String("ln.paste")) {
        mState.rows.insert(mState.row, QString());
        changed();
        ++mState.highlRow;
    } else {
        const int s0 = mState.row;
        QString s = clipText();
        while (!s.isEmpty()) {
            const qsizetype cr = s.indexOf(u'\r');
            QString piece = cr < 0 ? s : s.left(cr);
            s = cr < 0 ? QString() : s.mid(cr + 1);
            if (cr >= 0 && s.startsWith(u'\n'))
                s.remove(0, 1);
            changed();
            mState.rows.insert(mState.row, rowText(withoutMarks(piece)));
            ++mState.row;
        }
        mState.highlRow = mState.row;
        mState.row = s0;
    }
    mState.rowSel = mState.row;
    mState.aktbtLoaded = UpdateHighlCaptAktbt(true, false);
}

void QslEditModel::textCommand(const QString& what)
{
    const QString t = mState.aktbtText;
    const int s0 = std::clamp(mState.selStart, 0, int(t.size()));
    const int len = std::clamp(mState.selLength, 0, int(t.size()) - s0);
    if (what == QLatin1String("paste")) {
        const QString c = withoutMarks(clipText());
        if (c.isEmpty())
            return;
        mState.aktbtText = t.left(s0) + c + t.mid(s0 + len);
        mState.selStart = s0 + int(c.size());
        mState.selLength = 0;
        mState.cutEnabled = mState.copyEnabled = false;
        return;
    }
    if (len == 0)
        return;
    setClipText(t.mid(s0, len));
    if (!clipText().trimmed().isEmpty()) {
        mState.btPasteEnabled = false;
        mState.pasteEnabled = true;
    }
    if (what == QLatin1String("copy"))
        return;
    if (len >= t.trimmed().size()) {
        setAktBT(QString());
        return;
    }
    mState.aktbtText = t.left(s0) + t.mid(s0 + len);
    mState.selStart = s0;
    mState.selLength = 0;
}

void QslEditModel::search(bool next)
{
    int start;
    const int s0 = mState.row;
    if (!next) {
        Question q;
        q.key = QStringLiteral("1514");
        q.text = ResStr(1500, 15, prog().LangNr);
        const Answer a = ui().askInput(q, InputParams{ResStr(1500, 14, prog().LangNr), mState.findText});
        if (!a.cancelled && !a.text.isEmpty())
            mState.findText = a.text;
        start = 1;
    } else {
        start = s0 < mState.rows.size() - 1 ? s0 + 1 : 0;
    }
    mState.rowSettled = false;
    int found = -1;
    for (int i = start; i < mState.rows.size(); ++i) {
        if (mState.rows[i].contains(mState.findText, Qt::CaseInsensitive)) {
            found = i;
            break;
        }
    }
    mState.row = s0;
    mState.rowSettled = true;
    if (found >= 0) {
        mState.row = mState.rowSel = found;
        mState.aktbtLoaded = UpdateHighlCaptAktbt(true, false);
    }
}

// ---------------------------------------------------------------- saving

bool QslEditModel::stop(const QString& id, const QStringList& args, int r)
{
    mState.rowSettled = true;
    // The check leaves row r current as the grid's own row change does: the
    // highlight colours and the caption go with it, and it alone is selected.
    BT_RowColChange(r, r);
    MsgBoxRes(id, 0, prog().LangNr, args);
    mState.aktbtLoaded = UpdateHighlCaptAktbt(false, false);
    return false;
}

bool QslEditModel::SaveQsl()
{
    mState.rowSettled = false;
    // Settled again on every way out, also when a failure throws to the error
    // handler: an unsettled row would leave Ctrl+Enter dead for the session.
    struct Settle {
        bool& settled;
        ~Settle() { settled = true; }
    } settle{mState.rowSettled};
    const int r0 = mState.row;
    // 1. The checks, each of which can stop the save at its row
    if (const std::optional<QslEditSession::Refusal> refusal = mSession.check(*this))
        return stop(refusal->id, refusal->args, refusal->row);
    // 2. The file and its record written
    mSession.write(mState.rows);
    mState.qslChanged = false;
    msg("110", 0, {AnsiToOem(shownPath(mSession.path()))});
    mState.row = r0;
    mState.rowSettled = true;
    return true;
}

// ---------------------------------------------------------------- the parameter popup

void QslEditModel::ParamPopup()
{
    // 1. What the line offers
    const std::optional<QslParamPopup> popup =
        QslParamPopup::open(mState.aktbtText, mState.row, mServices.classParameters);
    if (!popup) {
        ui().beep();
        return;
    }
    // 2. The popup
    Question q;
    q.key = QStringLiteral("up");
    q.choices = popup->captions();
    const Answer a = ui().askQslPopup(q, *this, PopupParams{popup->tags(), {}, {}});
    // 3. The value of the parameter chosen into the line, and the line into
    // its row, as Enter stores it: the list never shows another value than
    // the line beside it.
    const QString before = mState.aktbtText;
    setAktBT(popup->lineWith(a.cancelled ? QString() : a.text.section(u',', 0, 0)));
    if (!a.cancelled && mState.aktbtText != before) {
        mState.aktbtOrig = mState.aktbtText;
        storeLine(mState.row, mState.aktbtText);
    }
}
