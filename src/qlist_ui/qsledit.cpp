// The Q-list editor's model: its services, opening a Q-list, the rows with the
// current row and its highlight, the line editor and the grid's events, and the
// window's run. The commands (qsleditcommands.cpp) use what is here.
#include "qlist_ui/qsledit.h"
#include "qlist_ui/qsledittext.h"
#include "frame/workslots.h"
#include "frame/errptnr.h"
#include "frame/interaction.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "component_entry/classparameters.h"
#include "prediction/execqslbelist.h"
#include "prediction/proginit.h"
#include "qlist/qliststate.h"
#include "qlist/qslfile.h"

#include <algorithm>
#include <utility>

using namespace qsledittext;

namespace {

constexpr int Offset = 1601;

} // namespace

QslEditView* openQslEditorView()
{
    const auto* model = dynamic_cast<const QslEditModel*>(qlistState().QslEdit);
    return model ? model->view() : nullptr;
}

QslEditServices QslEditModel::programServices()
{
    QslEditServices s;
    s.startUp = keptProgInit();
    s.listComponents = [](const QString& desc) {
        QString Lnr = desc;
        ExecQslBEList(Lnr);
    };
    s.classParameters = ClassParameterList;
    return s;
}

QslEditModel::QslEditModel(QslEditServices services) : mServices(std::move(services))
{
    // A service left out would only fail at the command that needs it, long
    // after the mistake: the editor is refused where it is made.
    const std::pair<const char*, bool> bound[] = {{"startUp", bool(mServices.startUp)},
                                                  {"listComponents", bool(mServices.listComponents)},
                                                  {"classParameters", bool(mServices.classParameters)}};
    for (const auto& [name, ok] : bound)
        if (!ok)
            qFatal("The Q-list editor was made without its service QslEditServices::%s.", name);
}

QslEditModel::~QslEditModel()
{
    if (qlistState().QslEdit == this)
        qlistState().QslEdit = nullptr;
}

QString QslEditModel::captionText(int n)
{
    return localiseCaption(QString::number(n), Offset).text;
}

QString QslEditModel::captionToolTip(int n)
{
    return localiseCaption(QString::number(n), Offset).toolTip.value_or(QString());
}

QString QslEditModel::toolTipText(int k)
{
    return ResStr(1770, k, prog().LangNr);
}

// ---------------------------------------------------------------- opening

bool QslEditModel::Open(const QString& Ln)
{
    Program& p = prog();
    mState.progOk = mServices.startUp();
    mState.findText.clear();
    mState.rowSettled = false;
    if (Ln.isEmpty())
        return false;
    mState.caption = localiseCaption(QStringLiteral("0"), Offset, {p.WorkStr[Slot::Qz], LnKurz(Ln)}).text;
    const qsizetype colon = mState.caption.indexOf(u':');
    mState.captPrefix = (colon >= 0 ? mState.caption.left(colon + 1) : mState.caption) + QStringLiteral("   ");
    mState.rows = QStringList{QString()};
    mState.row = mState.rowSel = mState.topRow = 0;
    mState.qslChanged = false;
    mState.rows = mSession.open(Ln);
    mState.row = mState.rowSel = 0;
    if (GetParam(mState.rows[0], QStringLiteral("Typ")) == QLatin1String("FREI")) {
        msg("162", 0, {QStringLiteral("Ln=") + Ln, p.WorkStr[Slot::Qz]});
        mState.tag = QStringLiteral("1");
        return false;
    }
    mState.rowSettled = true;
    mState.row = mState.rowSel = 1;
    mState.highlRow = mState.colouredRow = 1;
    mState.aktbtLoaded = true;
    mState.aktbtOrig = mState.rows[1];
    setAktBT(mState.rows[1]);
    const bool clip = !clipText().trimmed().isEmpty();
    mState.btPasteEnabled = mState.pasteEnabled = clip;
    mState.cutEnabled = mState.copyEnabled = false;
    mState.tag = QStringLiteral("0");
    if (!mState.progOk) {
        mState.tag = QStringLiteral("1");
        return false;
    }
    renewCaption();
    return true;
}

// ---------------------------------------------------------------- row change

void QslEditModel::renewCaption()
{
    mState.caption = mState.captPrefix + QString::number(mState.rows.size()) + u'/' + QString::number(mState.row + 1);
}

void QslEditModel::ResetHighl()
{
    mState.colouredRow = mState.row;
}

bool QslEditModel::UpdateHighlCaptAktbt(bool MColorCapt, bool MAktbtNeu, bool MNotAktSel)
{
    if (MColorCapt) {
        ResetHighl();
        renewCaption();
    }
    if (mState.row != mState.highlRow) {
        if (mState.row < mState.topRow)
            mState.topRow = std::max(0, mState.row);
        else if (mState.row > mState.topRow + mState.visRows - 1)
            mState.topRow = mState.row - mState.visRows + 1;
        if (!MNotAktSel && lineChanged()) {
            const int moved = mState.row;
            mState.row = mState.highlRow;
            if (msg("103", 4) == 6)
                storeLine(mState.highlRow, mState.aktbtText);
            mState.row = moved;
        }
        mState.highlRow = mState.row;
    } else if (!MAktbtNeu) {
        return false;
    }
    mState.aktbtOrig = mState.rows.value(mState.row);
    setAktBT(mState.rows.value(mState.row));
    mState.rowSel = mState.row;
    if (mView)
        mView->refresh();
    return true;
}

void QslEditModel::storeLine(int r, const QString& text)
{
    if (r < 0 || r >= mState.rows.size())
        return;
    mState.rows[r] = rowText(withoutMarks(text));
    mState.qslChanged = true;
}

void QslEditModel::changed()
{
    mState.qslChanged = true;
}

// ---------------------------------------------------------------- the line editor

void QslEditModel::setAktBT(const QString& text)
{
    mState.aktbtText = text;
    mState.selStart = int(text.size());
    mState.selLength = 0;
}

void QslEditModel::AktBT_Change(const QString& text, int start, int length)
{
    // The continuation and end marks cannot be typed; pasted in, they would split
    // the line in the file.
    mState.aktbtText = withoutMarks(text);
    mState.selStart = std::clamp(start - int(text.size() - mState.aktbtText.size()), 0, int(mState.aktbtText.size()));
    mState.selLength = mState.aktbtText.size() == text.size() ? length : 0;
    mState.cutEnabled = mState.copyEnabled = mState.selLength != 0;
}

void QslEditModel::AktBT_Select(int start, int length)
{
    mState.selStart = start;
    mState.selLength = length;
    mState.cutEnabled = mState.copyEnabled = length != 0;
}

bool QslEditModel::moveUp(int shift)
{
    if (mState.row <= 0)
        return false;
    if (shift == 0)
        mState.row -= 1;
    else if (shift == 1)
        mState.row -= std::min(PageRows, mState.row);
    else if (shift == 2)
        mState.row = 0;
    else
        return false;
    return true;
}

bool QslEditModel::moveDown(int shift)
{
    const int last = int(mState.rows.size()) - 1;
    if (mState.row >= last)
        return false;
    if (shift == 0)
        mState.row += 1;
    else if (shift == 1)
        mState.row += std::min(PageRows, last - mState.row);
    else if (shift == 2)
        mState.row = last;
    else
        return false;
    return true;
}

bool QslEditModel::AktBT_KeyDown(int keyCode, int shift)
{
    if (keyCode == 33) {
        keyCode = 38;
        shift = 1;
    } else if (keyCode == 34) {
        keyCode = 40;
        shift = 1;
    }
    if (keyCode == 13) {
        if (lineChanged()) {
            mState.aktbtOrig = mState.aktbtText;
            storeLine(mState.row, mState.aktbtText);
        }
        if (mState.row < mState.rows.size() - 1) {
            ++mState.row;
            mState.rowSel = mState.row;
            mState.aktbtLoaded = UpdateHighlCaptAktbt(true, false, true);
        }
        if (mView)
            mView->refresh();
        return true;
    }
    bool moved = false;
    if (keyCode == 38)
        moved = moveUp(shift);
    else if (keyCode == 40)
        moved = moveDown(shift);
    if (moved)
        mState.rowSel = mState.row;
    if ((keyCode >= 1 && keyCode <= 15) || keyCode > 18)
        mState.aktbtLoaded = UpdateHighlCaptAktbt(true, false);
    return moved;
}

QslEditModel::Typed QslEditModel::AktBT_KeyPress(int code)
{
    if (mState.aktbtLoaded) {
        mState.aktbtOrig = mState.aktbtText;
        mState.aktbtLoaded = false;
    }
    if ((code >= 32 && code <= 194) || (code >= 196 && code <= 253))
        return Typed::Insert;
    switch (code) {
    case 6:
    case 8:
    case 9:
    case 23:
    case 255:
        return Typed::Insert;
    case 10:
        if (mState.rowSettled && mState.row >= 0 && mState.row < mState.rows.size())
            setAktBT(mState.rows[mState.row]);
        return Typed::Drop;
    case 13:
        AktBT_KeyDown(13, 0);
        return Typed::Drop;
    case 16:
        return Typed::Pi;
    default:
        ui().beep();
        return Typed::Beep;
    }
}

void QslEditModel::AktBT_KeyUp(int keyCode, int shift)
{
    if (!((keyCode == 45 && (shift & 1)) || (keyCode == 86 && (shift & 2))))
        return;
    int p = std::clamp(mState.selStart + mState.selLength, 0, int(mState.aktbtText.size()));
    QString t = mState.aktbtText;
    bool removed = false;
    while (p >= 1 && (t[p - 1] == u'\r' || t[p - 1] == u'\n')) {
        t.remove(p - 1, 1);
        --p;
        removed = true;
    }
    if (removed) {
        setAktBT(t);
        mState.selStart = p;
    }
}

// ---------------------------------------------------------------- grid events

void QslEditModel::BT_RowColChange(int newRow, int newRowSel)
{
    if (newRow < 0 || newRow >= mState.rows.size())
        return;
    mState.row = newRow;
    mState.rowSel = std::clamp(newRowSel, 0, int(mState.rows.size()) - 1);
    ResetHighl();
    renewCaption();
}

void QslEditModel::BT_Click(int mouseRow)
{
    if (mouseRow >= 0 && mouseRow < mState.rows.size() && mouseRow != mState.row)
        BT_RowColChange(mouseRow, mouseRow);
    mState.aktbtLoaded = UpdateHighlCaptAktbt(false, false);
}

void QslEditModel::BT_DragEnd()
{
    const int block = mState.rowSel;
    mState.aktbtLoaded = UpdateHighlCaptAktbt(false, false);
    mState.rowSel = block;
}

// A double or right click makes the clicked row current and takes its line as
// the unchanged original; false when the click was below the last row.
bool QslEditModel::takeClickedRow(int mouseRow)
{
    if (mouseRow < 0 || mouseRow >= mState.rows.size())
        return false;
    mState.row = mState.rowSel = mouseRow;
    ResetHighl();
    renewCaption(); // the caption names the row the click made current
    mState.aktbtLoaded = UpdateHighlCaptAktbt(false, false);
    if (mState.aktbtLoaded) {
        mState.aktbtOrig = mState.aktbtText;
        mState.aktbtLoaded = false;
    }
    return true;
}

void QslEditModel::BT_Scroll(int newTop)
{
    mState.topRow = std::max(0, newTop);
    const int last = int(mState.rows.size()) - 1;
    int r = mState.row;
    if (r < mState.topRow)
        r = mState.topRow;
    else if (r > mState.topRow + PageRows)
        r = mState.topRow + PageRows;
    r = std::clamp(r, 0, last);
    if (r != mState.row) {
        mState.row = mState.rowSel = r;
        mState.aktbtLoaded = UpdateHighlCaptAktbt(true, false);
    }
}

void QslEditModel::appendRow(const QString& text)
{
    mState.rows << rowText(withoutMarks(toShown(text)));
}

// ---------------------------------------------------------------- the window

void frmQslEdit::Run(const QString& Ln, QslEditServices services)
{
    ErrPtnr::CallStack(QStringLiteral("[frmQslEdit] Sub Run(Ln$)"));
    ErrPtnr::CallStackParam(QStringLiteral("Ln$"), Ln);
    QlistState& qlist = qlistState();
    QslEditModel model(std::move(services));
    QslEditGrid* before = qlist.QslEdit;
    qlist.QslEdit = &model;
    ErrPtnr::guarded(QStringLiteral("frmQslEdit"), QStringLiteral("Run"), false, [&] {
        if (!model.Open(Ln))
            return true;
        Question q;
        q.key = QStringLiteral("frmQslEdit");
        q.text = model.state().caption;
        ui().askQslEditor(q, model);
        return true;
    });
    qlist.QslEdit = before;
}
