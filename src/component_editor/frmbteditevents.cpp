// The component editor's window: the user's clicks, keys and pastes on the
// fields, grids and the list passed to the model's events.
#include "component_editor/frmbtedit.h"
#include "frame/codepage.h"
#include "frame/markers.h"
#include "frame/qtinteraction.h"
#include "frame/qtrichtext.h"
#include "frame/restext.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QTableWidget>
#include <QHeaderView>
#include <QVBoxLayout>
#include <limits>

namespace {

// The whole description: it is never cut (a record too long for its block is
// refused when it is saved).
QString descriptionText(QTextEdit* box)
{
    // The largest int is handed in as the length, so GetRtbText gets no limit short of the box's
    // whole text.
    int length = std::numeric_limits<int>::max();
    return GetRtbText(box, length);
}

// The characters of text that keep accepts, in their order.
template <class Keep>
QString keptChars(const QString& text, Keep keep)
{
    // The text is walked once, keeping order; with a digit test, "a1b2" gives "12", and empty text
    // gives an empty string.
    QString kept;
    for (QChar c : text)
        if (keep(c))
            kept += c;
    return kept;
}
} // namespace

// Every user action of the widgets goes to the model's event of that control.
void frmBtEditWindow::connectActions()
{
    // 1. The record: its designations, block, file choice, lists, description,
    // scroll bar and the command buttons
    connectRecordActions();
    // 2. The search and its result list
    connectSearchActions();
}

// Each handler passes the change to the model's event and then calls afterAction, which redraws
// the whole window from the model and ends any wait the model has finished.
void frmBtEditWindow::connectRecordActions()
{
    for (int i = 0; i < 3; ++i)
        connect(mBT[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            // For a designation the box is rewritten only when filterPaste asks for a beep.
            // Otherwise the typed text stays as it is, and the model gets the box's text in its
            // OEM form.
            bool beep = false;
            const QString filtered = mModel.filterPaste(i, text, beep);
            if (beep) {
                QApplication::beep();
                mBT[i]->setText(filtered);
            }
            mModel.BT_Change(i, unicodeTextToOem(mBT[i]->text()));
            afterAction();
        });
    // Unlike the designations, the block is rewritten whenever filterPaste changed the text, with
    // no beep. The filtered text goes to the model unconverted.
    connect(mBlock, &QLineEdit::textEdited, this, [this](const QString& text) {
        bool beep = false;
        const QString filtered = mModel.filterPaste(BtEditModel::Block, text, beep);
        if (filtered != text)
            mBlock->setText(filtered);
        mModel.BTBlock_Change(filtered);
        afterAction();
    });
    connect(mInExGroup, &QButtonGroup::idClicked, this, [this](int id) {
        mModel.InExOpt_Click(id);
        afterAction();
    });
    // recordFromModel clears, refills and sets the current row of these lists, which emits
    // currentRowChanged. The mUpdating guard keeps those redraws from being reported back to the
    // model as user choices.
    for (int g = 1; g <= 3; ++g)
        connect(mGrid[g], &QListWidget::currentRowChanged, this, [this, g](int row) {
            if (!mUpdating)
                mModel.VarBox_RowChange(g, row);
        });
    // textChanged also fires when recordFromModel sets the text with SetRtbText, hence the guard.
    // This handler does not call afterAction, so typing here does not redraw the window.
    connect(mBe, &QTextEdit::textChanged, this, [this] {
        if (mUpdating)
            return;
        mModel.BTBe_Change(descriptionText(mBe));
        // Pasted text takes the box's font.
        mBe->setCurrentFont(QFont(QStringLiteral("Courier New"), 10));
    });
    // setRange and setValue in recordFromModel emit valueChanged, so the guard lets only the
    // user's own moves reach BtIScroll_Change.
    connect(mScroll, &QScrollBar::valueChanged, this, [this](int value) {
        if (mUpdating)
            return;
        mModel.BtIScroll_Change(value);
        afterAction();
    });
    for (int i = 0; i < BtEditModel::CmdCount; ++i)
        connect(mCmd[i], &QPushButton::clicked, this, [this, i] {
            // The busy cursor is restored before afterAction, so windowFromModel sets or clears
            // its own cursor from the model's cursorBusy alone.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            mModel.cmd_Click(i);
            QApplication::restoreOverrideCursor();
            afterAction();
        });
}

void frmBtEditWindow::connectSearchActions()
{
    // The group field keeps digits only: "12a3" is shown and passed as "123", as search field 2.
    connect(mGroup, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString digits = keptChars(text, [](QChar c) { return c.isDigit(); });
        if (digits != text)
            mGroup->setText(digits);
        mModel.results().txAusg_Change(mModel.controls(), 2, digits);
        afterAction();
    });
    for (int i = 0; i < 2; ++i)
        connect(mAusg[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            // Field 0 refuses only the two marker characters; field 1 keeps digits only, like the
            // group.
            const QString kept = keptChars(
                text, [i](QChar c) { return i == 0 ? (c != EndeZeichen && c != FolgeZeichen) : c.isDigit(); });
            if (kept != text)
                mAusg[i]->setText(kept);
            mModel.results().txAusg_Change(mModel.controls(), i, kept);
            afterAction();
        });
    connect(mKindGroup, &QButtonGroup::idClicked, this, [this](int id) {
        mModel.chkSuch_Click(id);
        afterAction();
        // The focus moves after afterAction, once the field may have been enabled. Kind 2 has no
        // search field of its own, so it moves no focus.
        if (id < 2)
            mAusg[id]->setFocus();
    });
    // Only the model is told; the window is not redrawn for the display form.
    connect(mFormGroup, &QButtonGroup::idClicked, this, [this](int id) { mModel.results().chkAnzeige_Click(id); });
    // Guarded like the record's scroll bar, since listFromModel sets this bar's range and value.
    connect(mVS, &QScrollBar::valueChanged, this, [this](int value) {
        if (mUpdating)
            return;
        mModel.results().VS_Change(mModel.controls(), value);
        afterAction();
    });
    // A row of -1 comes from listFromModel clearing the current cell and is ignored. With one
    // fixed row, the model's row 0 is the header, so table row 0 is model row 1.
    connect(mList, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (mUpdating || row < 0)
            return;
        mModel.results().BEGrid_RowColChange(mModel.results().list().BEGrid.fixedRows == 1 ? row + 1 : row);
        listFromModel();
    });
    connect(mList, &QTableWidget::cellClicked, this, [this](int, int) {
        mModel.results().BEGrid_Click(mModel.controls());
        afterAction();
    });
    // The filter refuses '=', ',' and the markers with a beep: "a=b" becomes "ab".
    connect(mFilter, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString kept = keptChars(
            text, [](QChar c) { return c != u'=' && c != u',' && c != EndeZeichen && c != FolgeZeichen; });
        if (kept != text) {
            QApplication::beep();
            mFilter->setText(kept);
        }
        mModel.results().EdFilter_Change(mModel.controls(), kept);
        afterAction();
    });
}
// Mouse events arrive at a grid's viewport, while focus and keys arrive at the grid itself, so
// both count. The result is 1 to 3, and 0 for anything else, since grid 0 is never checked.
int frmBtEditWindow::gridOf(QObject* o) const
{
    for (int g = 1; g <= 3; ++g)
        if (o == mGrid[g] || o == mGrid[g]->viewport())
            return g;
    return 0;
}

// Gives 0 to 2 for the designations, the model's Description or Block index, and -1 for any other
// object. fieldEvent treats any value up to 2 as a designation.
int frmBtEditWindow::fieldOf(QObject* o) const
{
    for (int i = 0; i < 3; ++i)
        if (o == mBT[i])
            return i;
    if (o == mBe)
        return BtEditModel::Description;
    if (o == mBlock)
        return BtEditModel::Block;
    return -1;
}

// Returning false leaves the event to Qt as well; true takes it.
bool frmBtEditWindow::listEvent(QObject* watched, QEvent* event)
{
    BtEditModel& m = mModel;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched == mList) {
            m.results().BEGrid_GotFocus(m.controls());
            afterAction();
        } else if ((watched == mAusg[0] || watched == mAusg[1]) && !mUpdating) {
            // Only the user's own step into a search field chooses its kind of
            // search: the focus that Qt moves on when the window disables the
            // button that had it (the search starting) must not undo "All".
            m.txAusg_GotFocus(watched == mAusg[0] ? 0 : 1);
            // fromModel is called rather than afterAction, so the focus and the waits stay as they
            // are.
            fromModel();
        }
        return false;
    case QEvent::MouseButtonPress: {
        // A right press gives the list the focus and is taken, so Qt does not move the current
        // cell before the model's menu.
        if (watched != mList->viewport())
            return false;
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::RightButton) {
            mList->setFocus();
            m.results().BEGrid_MouseDownRight(m.controls(), m.view().BT);
            afterAction();
            return true;
        }
        // rowAt gives -1 below the last row, which is sent as rowCount; otherwise the row is sent
        // 1-based. Row 0 sends 1, and a click below 5 rows sends 5. The press still goes on to Qt.
        const int row = mList->rowAt(int(me->position().y()));
        m.results().BEGrid_MouseDown(row < 0 ? mList->rowCount() : row + 1);
        return false;
    }
    case QEvent::MouseButtonDblClick:
        if (watched != mList->viewport())
            return false;
        listDoubleClick(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::KeyPress:
        if (watched != mList)
            return false;
        return listKeyPress(static_cast<QKeyEvent*>(event));
    default:
        return false;
    }
}

// A double click on a row of the list opens what it lists.
void frmBtEditWindow::listDoubleClick(QMouseEvent* me)
{
    BtEditModel& m = mModel;
    const int row = mList->rowAt(int(me->position().y()));
    if (row >= 0) {
        // The guard keeps the currentCellChanged handler from redrawing the list here; the model
        // is told the row directly next. A double click below the rows still reaches
        // BEGrid_DblClick.
        mUpdating = true;
        mList->setCurrentCell(row, 0);
        mUpdating = false;
        m.results().BEGrid_RowColChange(m.results().list().BEGrid.fixedRows == 1 ? row + 1 : row);
        m.results().BEGrid_MouseDown(row + 1);
    }
    m.BEGrid_DblClick();
    afterAction();
}

// A key pressed in the list: the paging and arrow keys and Enter go to the
// model; true when it was taken.
bool frmBtEditWindow::listKeyPress(QKeyEvent* key)
{
    BtEditModel& m = mModel;
    // Each paging or arrow key becomes a code for BEGrid_KeyDown. Enter goes to BEGrid_KeyPress,
    // and any other key, left and right among them, stays with Qt.
    int code = 0;
    switch (key->key()) {
    case Qt::Key_PageUp: code = 33; break;
    case Qt::Key_PageDown: code = 34; break;
    case Qt::Key_End: code = 35; break;
    case Qt::Key_Home: code = 36; break;
    case Qt::Key_Up: code = 38; break;
    case Qt::Key_Down: code = 40; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m.BEGrid_KeyPress(13);
        afterAction();
        return true;
    default:
        return false;
    }
    // The modifiers are bits: Shift 1, Ctrl 2, Alt 4, so Ctrl+Shift+PageDown sends 3.
    int shift = 0;
    if (key->modifiers() & Qt::ShiftModifier)
        shift |= 1;
    if (key->modifiers() & Qt::ControlModifier)
        shift |= 2;
    if (key->modifiers() & Qt::AltModifier)
        shift |= 4;
    // Whether Qt still handles the key is the model's answer.
    const bool consumed = m.results().BEGrid_KeyDown(m.controls(), code, shift, m.view().BT);
    afterAction();
    return consumed;
}

// List events come first, and anything they do not take falls through. The search fields are
// neither grids nor record fields, so they end at QDialog::eventFilter.
bool frmBtEditWindow::eventFilter(QObject* watched, QEvent* event)
{
    // 1. The result list and its search fields
    if (mList && (watched == mList || watched == mList->viewport() || watched == mAusg[0] || watched == mAusg[1]))
        if (listEvent(watched, event))
            return true;
    // 2. The lists of the record
    if (const int g = gridOf(watched); g > 0)
        return gridEvent(g, watched, event) || QDialog::eventFilter(watched, event);
    // 3. The designation fields, the block and the description
    const int field = fieldOf(watched);
    if (field < 0)
        return QDialog::eventFilter(watched, event);
    return fieldEvent(field, watched, event);
}

// An event of list g of the record; true when it was taken.
bool frmBtEditWindow::gridEvent(int g, QObject* watched, QEvent* event)
{
    // Focus and ordinary presses only notify the model and return false, so the list still selects
    // and takes focus as usual.
    switch (event->type()) {
    case QEvent::FocusIn:
        mModel.VarBox_GotFocus(g);
        break;
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        mModel.VarBox_GotFocus(g);
        if (me->button() == Qt::RightButton && watched == mGrid[g]->viewport()) {
            mGrid[g]->setFocus();
            mModel.VarBox_MouseDownRight(g);
            afterAction();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (watched == mGrid[g]->viewport()) {
            auto* me = static_cast<QMouseEvent*>(event);
            // The clicked row is set first so that VarBox_DblClick acts on it. A double click on
            // empty space still calls it, with false.
            QListWidgetItem* item = mGrid[g]->itemAt(me->position().toPoint());
            if (item)
                mModel.VarBox_RowChange(g, mGrid[g]->row(item));
            mModel.VarBox_DblClick(g, item != nullptr);
            afterAction();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        if (watched != mGrid[g])
            break;
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys with Shift, Ctrl or Alt are left to the list unchanged.
        if (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            break;
        if (key->key() == Qt::Key_Insert || key->key() == Qt::Key_Delete) {
            mModel.VarBox_KeyDown(g, key->key() == Qt::Key_Insert ? 45 : 46);
            afterAction();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            mModel.VarBox_KeyPress(g, QChar(u'\r'));
            afterAction();
            return true;
        }
        const QString text = key->text();
        // A printable character is taken, so it never reaches the list's own type-ahead search.
        if (!text.isEmpty() && text[0].isPrint()) {
            mModel.VarBox_KeyPress(g, text[0]);
            afterAction();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

// An event of field of the record (a designation, the block or the
// description).
bool frmBtEditWindow::fieldEvent(int field, QObject* watched, QEvent* event)
{
    // The description's focus is not reported to the model. The event goes on, so the field still
    // gets the focus.
    if (event->type() == QEvent::FocusIn) {
        if (field <= 2)
            mModel.BT_GotFocus(field);
        else if (field == BtEditModel::Block)
            mModel.BTBlock_GotFocus();
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    QString text = key->text();
    // Ctrl with a letter becomes its control character by its place in the alphabet: Ctrl+C gives
    // 3, Ctrl+V 22, Ctrl+X 24. Enter becomes a carriage return.
    if ((key->modifiers() & Qt::ControlModifier) && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
        text = QString(QChar(char16_t(key->key() - Qt::Key_A + 1)));
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        text = QStringLiteral("\r");
    // Navigation keys carry no text and keep their meaning.
    if (text.isEmpty() || key->key() == Qt::Key_Escape || key->key() == Qt::Key_Tab ||
        key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Delete)
        return QDialog::eventFilter(watched, event);
    bool beep = false;
    // An empty answer means the model refused or handled the key itself; the key is then taken and
    // the window redrawn.
    const std::optional<QChar> c = mModel.keyPress(field, text.at(0), beep);
    if (beep)
        QApplication::beep();
    if (!c) {
        afterAction();
        return true;
    }
    const char16_t u = c->unicode();
    // For these answers the original key event goes on to the widget.
    if (u == 3 || u == 8 || u == 22 || u == 24)
        return QDialog::eventFilter(watched, event); // copy, backspace, paste, cut as usual
    // The description inserts the model's character itself, 13 as a line break and PiChar through
    // InsertPi, and then hands the whole text to the model.
    if (field == BtEditModel::Description) {
        if (u == 13)
            mBe->insertPlainText(QStringLiteral("\n"));
        else if (*c == PiChar)
            InsertPi(mBe);
        else
            mBe->insertPlainText(QString(*c));
        mModel.BTBe_Change(descriptionText(mBe));
        afterAction();
        return true;
    }
    // For the block the widget inserts the original key, and its textEdited handler informs the
    // model.
    if (field == BtEditModel::Block)
        return QDialog::eventFilter(watched, event);
    // For a designation the model's OEM character is inserted at the cursor in Unicode, and the
    // whole box goes back to the model in OEM.
    mBT[field]->insert(QString(oemToUnicode(*c)));
    mModel.BT_Change(field, unicodeTextToOem(mBT[field]->text()));
    afterAction();
    return true;
}
