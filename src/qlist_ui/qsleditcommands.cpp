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
            if (mQslChanged)
                SaveQsl();
            else
                msg("119", 0);
        } else if (what == QLatin1String("print")) {
            printCommand(desc);
        } else if (group) {
            groupCommand(what, desc, saveNow);
        } else if (what == QLatin1String("del")) {
            if (LoeschQsl(desc) == QLatin1String("T"))
                mTag = QStringLiteral("1");
        } else if (what == QLatin1String("import")) {
            importCommand();
        } else if (what == QLatin1String("new")) {
            if (NeuPosEingabe()) {
                mRow = mRowSel = int(mRows.size()) - 1;
                mAktbtLoaded = UpdateHighlCaptAktbt(true, false);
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
            storeLine(mRow, mAktbtText);
        else
            setAktBT(mRows.value(mRow));
        mAktbtOrig = mAktbtText;
    } else if (group) {
        const int r = msg("122", 3);
        if (r == 6) {
            storeLine(mRow, mAktbtText);
            saveNow = true;
        } else if (r == 7) {
            setAktBT(mRows.value(mRow));
        } else {
            return false;
        }
    }
    return true;
}

void QslEditModel::printCommand(const QString& desc)
{
    if (mQslChanged) {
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
        mTag = QStringLiteral("1");
    bool saved = true;
    if (saveNow) {
        saved = SaveQsl();
    } else if (mQslChanged) {
        const int r = msg("163", 3);
        if (r == 6) {
            saved = SaveQsl();
        } else if (r == 2) {
            if (what == QLatin1String("cancel"))
                mTag = QStringLiteral("0");
        }
    }
    // A save the user asked for that stopped at a check keeps the window
    // open on the faulty line and runs no command: closing would drop
    // every edit.
    if (!saved) {
        mTag = QStringLiteral("0");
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
    const int before = int(mRows.size());
    runHidden([&] {
        QString adr;
        links<ComponentEditorLink>().Show0(adr, QStringLiteral("add"));
    });
    if (mRows.size() > before) {
        changed();
        mRow = mRowSel = int(mRows.size()) - 1;
        mAktbtLoaded = UpdateHighlCaptAktbt(true, false);
    }
}

// The stress data of the current row, entered as a list or through the dialogue.
// What was entered goes into the row at once, as the components taken over from
// the component editor do: the list and the line show it, and the list counts
// as changed. A value typed into the line editor still waits for Enter.
void QslEditModel::stressCommand(bool dialogue)
{
    const QString before = toStored(mRows.value(mRow));
    QString text = before;
    if (dialogue) {
        frmBEProgEin::RunDiaStress(text, nullptr, 0);
        if (mView)
            mView->showWindow();
    } else {
        PosStressEingabe(text, true);
    }
    if (text != before)
        storeLine(mRow, toShown(text));
    mAktbtOrig = mRows.value(mRow);
    setAktBT(toShown(text));
}

void QslEditModel::blockCommand(const QString& what)
{
    if (mRow < 2 || mRowSel < 2) {
        msg("446", 0);
        return;
    }
    const int first = std::min(mRow, mRowSel);
    const int last = std::min(std::max(mRow, mRowSel), int(mRows.size()) - 1);
    if (what != QLatin1String("bt.del")) {
        setClipText(mRows.mid(first, last - first + 1).join(u'\r'));
        if (!clipText().trimmed().isEmpty()) {
            mBtPasteEnabled = true;
            mPasteEnabled = false;
        }
        if (what == QLatin1String("bt.copy"))
            return;
    }
    mRow = last == mRows.size() - 1 ? first - 1 : first;
    for (int r = last; r >= first; --r)
        mRows.removeAt(r);
    changed();
    mHighlRow = std::min(int(mRows.size()) - 1, mHighlRow);
    mRowSel = mRow;
    mAktbtLoaded = UpdateHighlCaptAktbt(true, true);
}

void QslEditModel::pasteCommand(const QString& what)
{
    if (mRow < 2) {
        msg("447", 0);
        return;
    }
    if (what == QLatin1String("ln.paste")) {
        mRows.insert(mRow, QString());
        changed();
        ++mHighlRow;
    } else {
        const int s0 = mRow;
        QString s = clipText();
        while (!s.isEmpty()) {
            const qsizetype cr = s.indexOf(u'\r');
            QString piece = cr < 0 ? s : s.left(cr);
            s = cr < 0 ? QString() : s.mid(cr + 1);
            if (cr >= 0 && s.startsWith(u'\n'))
                s.remove(0, 1);
            changed();
            mRows.insert(mRow, rowText(withoutMarks(piece)));
            ++mRow;
        }
        mHighlRow = mRow;
        mRow = s0;
    }
    mRowSel = mRow;
    mAktbtLoaded = UpdateHighlCaptAktbt(true, false);
}

void QslEditModel::textCommand(const QString& what)
{
    const QString t = mAktbtText;
    const int s0 = std::clamp(mSelStart, 0, int(t.size()));
    const int len = std::clamp(mSelLength, 0, int(t.size()) - s0);
    if (what == QLatin1String("paste")) {
        const QString c = withoutMarks(clipText());
        if (c.isEmpty())
            return;
        mAktbtText = t.left(s0) + c + t.mid(s0 + len);
        mSelStart = s0 + int(c.size());
        mSelLength = 0;
        mCutEnabled = mCopyEnabled = false;
        return;
    }
    if (len == 0)
        return;
    setClipText(t.mid(s0, len));
    if (!clipText().trimmed().isEmpty()) {
        mBtPasteEnabled = false;
        mPasteEnabled = true;
    }
    if (what == QLatin1String("copy"))
        return;
    if (len >= t.trimmed().size()) {
        setAktBT(QString());
        return;
    }
    mAktbtText = t.left(s0) + t.mid(s0 + len);
    mSelStart = s0;
    mSelLength = 0;
}

void QslEditModel::search(bool next)
{
    int start;
    const int s0 = mRow;
    if (!next) {
        Question q;
        q.key = QStringLiteral("1514");
        q.text = ResStr(1500, 15, prog().LangNr);
        const Answer a = ui().askInput(q, InputParams{ResStr(1500, 14, prog().LangNr), mFindText});
        if (!a.cancelled && !a.text.isEmpty())
            mFindText = a.text;
        start = 1;
    } else {
        start = s0 < mRows.size() - 1 ? s0 + 1 : 0;
    }
    mRowSettled = false;
    int found = -1;
    for (int i = start; i < mRows.size(); ++i) {
        if (mRows[i].contains(mFindText, Qt::CaseInsensitive)) {
            found = i;
            break;
        }
    }
    mRow = s0;
    mRowSettled = true;
    if (found >= 0) {
        mRow = mRowSel = found;
        mAktbtLoaded = UpdateHighlCaptAktbt(true, false);
    }
}

// ---------------------------------------------------------------- saving

bool QslEditModel::stop(const QString& id, const QStringList& args, int r)
{
    mRowSettled = true;
    // The check leaves row r current as the grid's own row change does: the
    // highlight colours and the caption go with it, and it alone is selected.
    BT_RowColChange(r, r);
    MsgBoxRes(id, 0, prog().LangNr, args);
    mAktbtLoaded = UpdateHighlCaptAktbt(false, false);
    return false;
}

bool QslEditModel::SaveQsl()
{
    mRowSettled = false;
    // Settled again on every way out, also when a failure throws to the error
    // handler: an unsettled row would leave Ctrl+Enter dead for the session.
    struct Settle {
        bool& settled;
        ~Settle() { settled = true; }
    } settle{mRowSettled};
    const int r0 = mRow;
    // 1. The checks, each of which can stop the save at its row
    if (const std::optional<QslEditSession::Refusal> refusal = mSession.check(*this))
        return stop(refusal->id, refusal->args, refusal->row);
    // 2. The file and its record written
    mSession.write(mRows);
    mQslChanged = false;
    msg("110", 0, {AnsiToOem(mSession.path())});
    mRow = r0;
    mRowSettled = true;
    return true;
}

// ---------------------------------------------------------------- the parameter popup

void QslEditModel::ParamPopup()
{
    // 1. What the line offers
    const std::optional<QslParamPopup> popup = QslParamPopup::open(mAktbtText, mRow, mServices.classParameters);
    if (!popup) {
        ui().beep();
        return;
    }
    // 2. The popup
    Question q;
    q.key = QStringLiteral("up");
    q.choices = popup->captions();
    const Answer a = ui().askQslPopup(q, *this, PopupParams{popup->tags(), {}, {}});
    // 3. The value of the parameter chosen into the line
    setAktBT(popup->lineWith(a.cancelled ? QString() : a.text.section(u',', 0, 0)));
}
