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
    mProgOk = mServices.startUp();
    mFindText.clear();
    mRowSettled = false;
    if (Ln.isEmpty())
        return false;
    mCaption = localiseCaption(QStringLiteral("0"), Offset, {p.WorkStr[Slot::Qz], LnKurz(Ln)}).text;
    const qsizetype colon = mCaption.indexOf(u':');
    mCaptPrefix = (colon >= 0 ? mCaption.left(colon + 1) : mCaption) + QStringLiteral("   ");
    mRows = QStringList{QString()};
    mRow = mRowSel = mTopRow = 0;
    mQslChanged = false;
    mRows = mSession.open(Ln);
    mRow = mRowSel = 0;
    if (GetParam(mRows[0], QStringLiteral("Typ")) == QLatin1String("FREI")) {
        msg("162", 0, {QStringLiteral("Ln=") + Ln, p.WorkStr[Slot::Qz]});
        mTag = QStringLiteral("1");
        return false;
    }
    mRowSettled = true;
    mRow = mRowSel = 1;
    mHighlRow = mColouredRow = 1;
    mAktbtLoaded = true;
    mAktbtOrig = mRows[1];
    setAktBT(mRows[1]);
    const bool clip = !clipText().trimmed().isEmpty();
    mBtPasteEnabled = mPasteEnabled = clip;
    mCutEnabled = mCopyEnabled = false;
    mTag = QStringLiteral("0");
    if (!mProgOk) {
        mTag = QStringLiteral("1");
        return false;
    }
    renewCaption();
    return true;
}

// ---------------------------------------------------------------- row change

void QslEditModel::renewCaption()
{
    mCaption = mCaptPrefix + QString::number(mRows.size()) + u'/' + QString::number(mRow + 1);
}

void QslEditModel::ResetHighl()
{
    mColouredRow = mRow;
}

bool QslEditModel::UpdateHighlCaptAktbt(bool MColorCapt, bool MAktbtNeu, bool MNotAktSel)
{
    if (MColorCapt) {
        ResetHighl();
        renewCaption();
    }
    if (mRow != mHighlRow) {
        if (mRow < mTopRow)
            mTopRow = std::max(0, mRow);
        else if (mRow > mTopRow + mVisRows - 1)
            mTopRow = mRow - mVisRows + 1;
        if (!MNotAktSel && lineChanged()) {
            const int moved = mRow;
            mRow = mHighlRow;
            if (msg("103", 4) == 6)
                storeLine(mHighlRow, mAktbtText);
            mRow = moved;
        }
        mHighlRow = mRow;
    } else if (!MAktbtNeu) {
        return false;
    }
    mAktbtOrig = mRows.value(mRow);
    setAktBT(mRows.value(mRow));
    mRowSel = mRow;
    if (mView)
        mView->refresh();
    return true;
}

void QslEditModel::storeLine(int r, const QString& text)
{
    if (r < 0 || r >= mRows.size())
        return;
    mRows[r] = rowText(withoutMarks(text));
    mQslChanged = true;
}

void QslEditModel::changed()
{
    mQslChanged = true;
}

// ---------------------------------------------------------------- the line editor

void QslEditModel::setAktBT(const QString& text)
{
    mAktbtText = text;
    mSelStart = int(text.size());
    mSelLength = 0;
}

void QslEditModel::AktBT_Change(const QString& text, int start, int length)
{
    // The continuation and end marks cannot be typed; pasted in, they would split
    // the line in the file.
    mAktbtText = withoutMarks(text);
    mSelStart = std::clamp(start - int(text.size() - mAktbtText.size()), 0, int(mAktbtText.size()));
    mSelLength = mAktbtText.size() == text.size() ? length : 0;
    mCutEnabled = mCopyEnabled = mSelLength != 0;
}

void QslEditModel::AktBT_Select(int start, int length)
{
    mSelStart = start;
    mSelLength = length;
    mCutEnabled = mCopyEnabled = length != 0;
}

bool QslEditModel::moveUp(int shift)
{
    if (mRow <= 0)
        return false;
    if (shift == 0)
        mRow -= 1;
    else if (shift == 1)
        mRow -= std::min(PageRows, mRow);
    else if (shift == 2)
        mRow = 0;
    else
        return false;
    return true;
}

bool QslEditModel::moveDown(int shift)
{
    const int last = int(mRows.size()) - 1;
    if (mRow >= last)
        return false;
    if (shift == 0)
        mRow += 1;
    else if (shift == 1)
        mRow += std::min(PageRows, last - mRow);
    else if (shift == 2)
        mRow = last;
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
            mAktbtOrig = mAktbtText;
            storeLine(mRow, mAktbtText);
        }
        if (mRow < mRows.size() - 1) {
            ++mRow;
            mRowSel = mRow;
            mAktbtLoaded = UpdateHighlCaptAktbt(true, false, true);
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
        mRowSel = mRow;
    if ((keyCode >= 1 && keyCode <= 15) || keyCode > 18)
        mAktbtLoaded = UpdateHighlCaptAktbt(true, false);
    return moved;
}

QslEditModel::Typed QslEditModel::AktBT_KeyPress(int code)
{
    if (mAktbtLoaded) {
        mAktbtOrig = mAktbtText;
        mAktbtLoaded = false;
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
        if (mRowSettled && mRow >= 0 && mRow < mRows.size())
            setAktBT(mRows[mRow]);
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
    int p = std::clamp(mSelStart + mSelLength, 0, int(mAktbtText.size()));
    QString t = mAktbtText;
    bool removed = false;
    while (p >= 1 && (t[p - 1] == u'\r' || t[p - 1] == u'\n')) {
        t.remove(p - 1, 1);
        --p;
        removed = true;
    }
    if (removed) {
        setAktBT(t);
        mSelStart = p;
    }
}

// ---------------------------------------------------------------- grid events

void QslEditModel::BT_RowColChange(int newRow, int newRowSel)
{
    if (newRow < 0 || newRow >= mRows.size())
        return;
    mRow = newRow;
    mRowSel = std::clamp(newRowSel, 0, int(mRows.size()) - 1);
    ResetHighl();
    renewCaption();
}

void QslEditModel::BT_Click(int mouseRow)
{
    if (mouseRow >= 0 && mouseRow < mRows.size() && mouseRow != mRow)
        BT_RowColChange(mouseRow, mouseRow);
    mAktbtLoaded = UpdateHighlCaptAktbt(false, false);
}

void QslEditModel::BT_DragEnd()
{
    const int block = mRowSel;
    mAktbtLoaded = UpdateHighlCaptAktbt(false, false);
    mRowSel = block;
}

// A double or right click makes the clicked row current and takes its line as
// the unchanged original; false when the click was below the last row.
bool QslEditModel::takeClickedRow(int mouseRow)
{
    if (mouseRow < 0 || mouseRow >= mRows.size())
        return false;
    mRow = mRowSel = mouseRow;
    ResetHighl();
    renewCaption(); // the caption names the row the click made current
    mAktbtLoaded = UpdateHighlCaptAktbt(false, false);
    if (mAktbtLoaded) {
        mAktbtOrig = mAktbtText;
        mAktbtLoaded = false;
    }
    return true;
}

void QslEditModel::BT_Scroll(int newTop)
{
    mTopRow = std::max(0, newTop);
    const int last = int(mRows.size()) - 1;
    int r = mRow;
    if (r < mTopRow)
        r = mTopRow;
    else if (r > mTopRow + PageRows)
        r = mTopRow + PageRows;
    r = std::clamp(r, 0, last);
    if (r != mRow) {
        mRow = mRowSel = r;
        mAktbtLoaded = UpdateHighlCaptAktbt(true, false);
    }
}

void QslEditModel::appendRow(const QString& text)
{
    mRows << rowText(withoutMarks(toShown(text)));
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
        q.text = model.caption();
        ui().askQslEditor(q, model);
        return true;
    });
    qlist.QslEdit = before;
}
