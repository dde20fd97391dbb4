// The Q-list editor's window: its menus, grid, line editor and buttons, the
// model's state shown, and the user's keys and commands passed to the model.
#include "qlist_ui/frmqsledit.h"
#include "qlist_ui/frmqslpopup.h"
#include "frame/codepage.h"
#include "frame/qtinteraction.h"
#include "frame/qtrichtext.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <limits>

namespace {
QFont fixedFont()
{
    // The same 8-point fixed-pitch font is used by the grid, the line editor and the popup, so row
    // text lines up in columns.
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSize(8);
    f.setBold(false);
    f.setItalic(false);
    return f;
}

QString caption(int n)
{
    // Captions are trimmed before use as menu items and button texts.
    return QslEditModel::captionText(n).trimmed();
}

// The whole line: what is typed is never cut.
QString lineText(QTextEdit* line)
{
    // Passing the largest int as the length means GetRtbText does not shorten the text.
    int length = std::numeric_limits<int>::max();
    return GetRtbText(line, length);
}

int shiftBits(Qt::KeyboardModifiers m)
{
    // Shift gives bit 1 and Ctrl bit 2, so Shift+Ctrl gives 3 and Alt alone gives 0.
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0);
}
} // namespace

frmQslEditWindow::frmQslEditWindow(QslEditModel& model, QWidget* owner) : QDialog(owner), mModel(model)
{
    setObjectName(QStringLiteral("frmQslEdit"));
    setModal(false);
    // The destructor clears this view pointer again, so the model never calls a destroyed window.
    mModel.setView(this);
    auto* top = new QVBoxLayout(this);
    buildMenus(top);
    buildGrid(top);
    buildLineEditor(top);
    buildButtons(top);
    connectActions();

    // The size is set before centring so the frame geometry used for it is final.
    resize(900, 520);
    if (QScreen* s = screen()) {
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
    refresh();
}

// The menu bar: edit, Q-list and prediction, each command with its key.
void frmQslEditWindow::buildMenus(QVBoxLayout* top)
{
    auto* bar = new QMenuBar(this);
    top->setMenuBar(bar);
    QMenu* edit = bar->addMenu(caption(1));
    // Each number is a caption index and each key the word MenuQSL receives; the shortcut, when
    // given, also triggers the command.
    addCommand(edit, 2, QStringLiteral("ln.paste"), QKeySequence(Qt::CTRL | Qt::Key_F3));
    edit->addSeparator();
    addCommand(edit, 3, QStringLiteral("bt.cut"), QKeySequence(Qt::Key_F1));
    addCommand(edit, 4, QStringLiteral("bt.copy"), QKeySequence(Qt::Key_F2));
    addCommand(edit, 5, QStringLiteral("bt.paste"), QKeySequence(Qt::Key_F3));
    edit->addSeparator();
    addCommand(edit, 6, QStringLiteral("bt.del"), QKeySequence(Qt::CTRL | Qt::Key_F6));
    edit->addSeparator();
    addCommand(edit, 7, QStringLiteral("cut"));
    addCommand(edit, 8, QStringLiteral("copy"));
    addCommand(edit, 9, QStringLiteral("paste"));
    edit->addSeparator();
    addCommand(edit, 10, QStringLiteral("find"), QKeySequence(Qt::CTRL | Qt::Key_F));
    addCommand(edit, 11, QStringLiteral("findnext"), QKeySequence(Qt::CTRL | Qt::Key_W));
    edit->addSeparator();
    addCommand(edit, 12, QStringLiteral("cancel"), QKeySequence(Qt::Key_F5));

    QMenu* qsl = bar->addMenu(caption(13));
    addCommand(qsl, 14, QStringLiteral("save"), QKeySequence(Qt::Key_F8));
    addCommand(qsl, 15, QStringLiteral("print"), QKeySequence(Qt::Key_F7));
    qsl->addSeparator();
    addCommand(qsl, 16, QStringLiteral("checkprint"), QKeySequence(Qt::Key_F6));
    addCommand(qsl, 32, QStringLiteral("checkfile"), QKeySequence(Qt::Key_F4));
    qsl->addSeparator();
    addCommand(qsl, 33, QStringLiteral("belist"), QKeySequence(Qt::CTRL | Qt::Key_F4));
    qsl->addSeparator();
    // This item reuses caption 8, the caption of the copy command, but has its own key.
    addCommand(qsl, 8, QStringLiteral("4kopie"), QKeySequence(Qt::Key_F9));
    QMenu* exportMenu = qsl->addMenu(caption(17));
    addCommand(exportMenu, 18, QStringLiteral("5kopie"), QKeySequence(Qt::Key_F11));
    addCommand(exportMenu, 19, QStringLiteral("3kopie"), QKeySequence(Qt::Key_F12));
    qsl->addSeparator();
    addCommand(qsl, 20, QStringLiteral("del"), QKeySequence(Qt::CTRL | Qt::Key_F5));

    QMenu* prediction = bar->addMenu(caption(21));
    addCommand(prediction, 22, QStringLiteral("standardprof.ql"));
    addCommand(prediction, 23, QStringLiteral("selectprof.ql"));
    prediction->addSeparator();
    addCommand(prediction, 24, QStringLiteral("newprof.ql"));
    QMenu* resultMenu = prediction->addMenu(caption(25));
    addCommand(resultMenu, 26, QStringLiteral("newprofspstd.ql"));
    addCommand(resultMenu, 27, QStringLiteral("newprofspwahl.ql"));
}

// The rows of the Q-list.
void frmQslEditWindow::buildGrid(QVBoxLayout* top)
{
    mGrid = new QTableWidget(this);
    mGrid->setObjectName(QStringLiteral("BT"));
    mGrid->setColumnCount(1);
    mGrid->horizontalHeader()->hide();
    mGrid->verticalHeader()->hide();
    mGrid->horizontalHeader()->setStretchLastSection(true);
    mGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Contiguous selection lets one block of rows be chosen, whose two ends refresh() takes from
    // the model's row and rowSel.
    mGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    mGrid->setWordWrap(false);
    mGrid->setFont(fixedFont());
    // Rows are the font height plus 4 pixels.
    mGrid->verticalHeader()->setDefaultSectionSize(QFontMetrics(fixedFont()).height() + 4);
    // The grid's tooltip is two tooltip texts joined.
    mGrid->setToolTip(QslEditModel::toolTipText(7) + QslEditModel::toolTipText(8));
    mGrid->installEventFilter(this);
    mGrid->viewport()->installEventFilter(this);
    top->addWidget(mGrid, 1);
}

// The line editor of the current row.
void frmQslEditWindow::buildLineEditor(QVBoxLayout* top)
{
    mLine = new QTextEdit(this);
    mLine->setObjectName(QStringLiteral("AktBT"));
    // The editor holds plain text without wrapping; its fixed height is two text lines plus 8
    // pixels.
    mLine->setAcceptRichText(false);
    mLine->setLineWrapMode(QTextEdit::NoWrap);
    mLine->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mLine->setFont(fixedFont());
    mLine->setFixedHeight(QFontMetrics(fixedFont()).height() * 2 + 8);
    mLine->setToolTip(QslEditModel::toolTipText(5));
    // Tab stays in the line editor as a key instead of moving the focus.
    mLine->setTabChangesFocus(false);
    mLine->installEventFilter(this);
    top->addWidget(mLine);
}

// The command buttons below the line editor.
void frmQslEditWindow::buildButtons(QVBoxLayout* top)
{
    auto* buttons = new QHBoxLayout;
    // Each button has the key MenuQSL receives and the index of its caption and tooltip.
    const struct {
        const char* key;
        int n;
    } kButtons[] = {{"import", 31}, {"edit", 30}, {"new", 28}, {"dias", 29}, {"cancel", 12}, {"save", 14}};
    for (const auto& b : kButtons) {
        const QString key = QString::fromLatin1(b.key);
        auto* button = new QPushButton(caption(b.n), this);
        button->setObjectName(QStringLiteral("cmd_") + key);
        button->setToolTip(QslEditModel::captionToolTip(b.n));
        // Buttons are never default and never take the focus, so Enter stays with the line editor
        // and a click leaves the keyboard there.
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        mButtons.insert(key, button);
        buttons->addWidget(button);
    }
    top->addLayout(buttons);
}

// The buttons, the line editor and the grid hand the user's actions to the
// model's events.
void frmQslEditWindow::connectActions()
{
    for (auto it = mButtons.cbegin(); it != mButtons.cend(); ++it) {
        const QString key = it.key();
        connect(it.value(), &QPushButton::clicked, this, [this, key] { command(key); });
    }
    // The whole text and the selection, as start and length, go to AktBT_Change; the window is
    // redrawn only when the model changed the text, so ordinary typing keeps the caret where it
    // is.
    connect(mLine, &QTextEdit::textChanged, this, [this] {
        if (mSyncing)
            return;
        const QTextCursor c = mLine->textCursor();
        mModel.line().AktBT_Change(lineText(mLine), c.selectionStart(), c.selectionEnd() - c.selectionStart());
        if (mModel.line().state().aktbtText != mLine->toPlainText())
            refresh();
        else
            mActions.value(QStringLiteral("cut"))->setEnabled(mModel.line().state().cutEnabled);
    });
    // A new selection in the line editor is passed to the model, and cut and copy follow its
    // flags.
    connect(mLine, &QTextEdit::selectionChanged, this, [this] {
        if (mSyncing)
            return;
        syncSelection();
        mActions.value(QStringLiteral("cut"))->setEnabled(mModel.line().state().cutEnabled);
        mActions.value(QStringLiteral("copy"))->setEnabled(mModel.line().state().copyEnabled);
    });
    connect(mGrid, &QTableWidget::currentCellChanged, this, [this](int r, int, int, int) {
        if (mSyncing || r < 0)
            return;
        // The other end of the block is the far end of the selected range that holds row r; with
        // no such range it is r itself. For a range of 3 to 7 and r = 7, other is 3.
        int other = r;
        for (const QTableWidgetSelectionRange& range : mGrid->selectedRanges())
            if (range.topRow() <= r && r <= range.bottomRow())
                other = range.topRow() == r ? range.bottomRow() : range.topRow();
        mModel.line().BT_RowColChange(r, other);
        refresh();
    });
    connect(mGrid, &QTableWidget::itemSelectionChanged, this, [this] {
        if (mSyncing)
            return;
        // The far end, seen from the model's current row, of every selected range that holds that
        // row goes to BT_SelChange.
        const int r = mModel.currentRow();
        for (const QTableWidgetSelectionRange& range : mGrid->selectedRanges())
            if (range.topRow() <= r && r <= range.bottomRow())
                mModel.line().BT_SelChange(range.topRow() == r ? range.bottomRow() : range.topRow());
    });
    // A click loads its row and sends the keyboard back to the line editor.
    connect(mGrid, &QTableWidget::cellClicked, this, [this](int r, int) {
        mModel.line().BT_Click(r);
        refresh();
        mLine->setFocus();
    });
    connect(mGrid, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        // A double click runs through the model's commands and may end the editor, so endIfDone
        // follows.
        mModel.commands().BT_DblClick(r);
        refresh();
        endIfDone();
    });
    // Scrolling made by the user tells the model the new first row; refresh() sets the bar with
    // mSyncing on, so its own moves are not reported.
    connect(mGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (mSyncing)
            return;
        mModel.line().BT_Scroll(v);
        refresh();
    });
}

frmQslEditWindow::~frmQslEditWindow()
{
    mModel.setView(nullptr);
}

QAction* frmQslEditWindow::addCommand(QMenu* menu, int n, const QString& key, const QKeySequence& shortcut)
{
    QAction* a = menu->addAction(caption(n));
    a->setObjectName(key);
    a->setProperty("tag", key);
    // An action with a shortcut is also added to the window with window scope, so the key works
    // while the focus is in the line editor.
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    connect(a, &QAction::triggered, this, [this, key] { command(key); });
    // The first action made for a key is the one refresh() enables and disables.
    if (!mActions.contains(key))
        mActions.insert(key, a);
    return a;
}

void frmQslEditWindow::syncSelection()
{
    const QTextCursor c = mLine->textCursor();
    // The model receives the selection as a start and a length, the length being 0 when nothing is
    // selected.
    mModel.line().AktBT_Select(c.selectionStart(), c.selectionEnd() - c.selectionStart());
}

void frmQslEditWindow::command(const QString& key)
{
    // The selection is passed first so the command acts on what is selected in the line editor at
    // this moment.
    syncSelection();
    mModel.commands().MenuQSL(key);
    refresh();
    // A command's dialog (find, copy, export, the list file) belongs to the
    // main window; the keyboard comes back here, to the line being edited.
    if (isVisible()) {
        raise();
        activateWindow();
        mLine->setFocus();
    }
    endIfDone();
}

void frmQslEditWindow::refresh()
{
    // mSyncing stays on while the model's state is written into the controls, so the handlers do
    // not send it back as user input.
    mSyncing = true;
    const QslEditRows::State& shown = mModel.rows().state();
    const QslLineEditor::State& line = mModel.line().state();
    const QslEditClipboard::State& clip = mModel.clipboard().state();
    setWindowTitle(shown.caption);
    const int n = int(shown.rows.size());
    // The row count is changed only when it differs, and each item's text only when it changed, to
    // avoid needless redraws.
    if (mGrid->rowCount() != n)
        mGrid->setRowCount(n);
    const QBrush highlight = palette().highlight();
    const QBrush highlightText = palette().base();
    for (int r = 0; r < n; ++r) {
        QTableWidgetItem* item = mGrid->item(r, 0);
        if (!item) {
            item = new QTableWidgetItem;
            mGrid->setItem(r, 0, item);
        }
        if (item->text() != shown.rows[r])
            item->setText(shown.rows[r]);
        // Only the coloured row gets explicit highlight brushes; every other row has its colours
        // cleared back to the defaults.
        if (r == shown.colouredRow) {
            item->setBackground(highlight);
            item->setForeground(highlightText);
        } else {
            item->setData(Qt::BackgroundRole, QVariant());
            item->setData(Qt::ForegroundRole, QVariant());
        }
    }
    if (mModel.currentRow() >= 0 && mModel.currentRow() < n) {
        if (mGrid->currentRow() != mModel.currentRow())
            mGrid->setCurrentCell(mModel.currentRow(), 0, QItemSelectionModel::NoUpdate);
        // The block runs from the current row to rowSel in either order: a row of 8 and a rowSel
        // of 5 select rows 5 to 8.
        const int first = std::min(shown.row, shown.rowSel), last = std::max(shown.row, shown.rowSel);
        bool same = false;
        const auto ranges = mGrid->selectedRanges();
        // When the only selected range already matches the block, the selection is left alone.
        if (ranges.size() == 1 && ranges[0].topRow() == first && ranges[0].bottomRow() == last)
            same = true;
        if (!same) {
            mGrid->clearSelection();
            // The block is selected only when its last row exists in the grid.
            if (last < n)
                mGrid->setRangeSelected(QTableWidgetSelectionRange(first, 0, last, 0), true);
        }
    }
    if (mGrid->verticalScrollBar()->value() != shown.topRow)
        mGrid->verticalScrollBar()->setValue(shown.topRow);
    // The line is rewritten only when its text differs, so an unchanged line keeps its caret.
    if (mLine->toPlainText() != line.aktbtText)
        SetRtbText(mLine, line.aktbtText);
    QTextCursor c = mLine->textCursor();
    const int len = int(line.aktbtText.size());
    // The selection is clamped to the text: with 10 characters, a start of 8 and a length of 5
    // select characters 8 to 10.
    const int s = std::clamp(line.selStart, 0, len);
    const int e = std::clamp(line.selStart + line.selLength, 0, len);
    if (c.selectionStart() != s || c.selectionEnd() != e) {
        c.setPosition(s);
        c.setPosition(e, QTextCursor::KeepAnchor);
        mLine->setTextCursor(c);
    }
    mLine->setFont(fixedFont());
    mActions.value(QStringLiteral("cut"))->setEnabled(line.cutEnabled);
    mActions.value(QStringLiteral("copy"))->setEnabled(line.copyEnabled);
    mActions.value(QStringLiteral("paste"))->setEnabled(clip.pasteEnabled);
    mActions.value(QStringLiteral("bt.paste"))->setEnabled(clip.btPasteEnabled);
    mSyncing = false;
}

void frmQslEditWindow::hideWindow()
{
    hide();
}

void frmQslEditWindow::showWindow()
{
    // The window is shown again only while the editor is running.
    if (mModel.window().tag == QLatin1String("0"))
        show();
}

void frmQslEditWindow::run()
{
    // run() returns without showing the window if the model has already ended the editor.
    if (mModel.window().tag != QLatin1String("0"))
        return;
    show();
    mLine->setFocus();
    // The caption is renewed after the window is shown and before the first refresh, so the title
    // is up to date.
    mModel.rows().renewCaption();
    refresh();
    // The tag is tested again after the first refresh; mWait.run() returns only when endIfDone
    // calls end().
    if (mModel.window().tag == QLatin1String("0"))
        mWait.run();
    hide();
}

void frmQslEditWindow::endIfDone()
{
    // Once the tag is no longer "0", a running wait is ended; when no wait runs, the window is
    // only hidden.
    if (mModel.window().tag != QLatin1String("0")) {
        if (mWait.running())
            mWait.end();
        else
            hide();
    }
}

// The cancel command asks about unsaved changes; if the tag is still "0" afterwards, the close is
// refused.
void frmQslEditWindow::closeEvent(QCloseEvent* event)
{
    // The close box is the close command: unsaved changes are asked about, and
    // Cancel keeps the window open.
    if (mModel.window().tag == QLatin1String("0"))
        command(QStringLiteral("cancel"));
    if (mModel.window().tag == QLatin1String("0"))
        event->ignore();
    else
        QWidget::closeEvent(event); // QDialog's would reject(), which Escape must not do
}

void frmQslEditWindow::reject()
{
    // Escape is a character of the line editor (it beeps), not a way out.
}

// True means the key was handled here and the text edit never sees it; false leaves the key to the
// text edit.
bool frmQslEditWindow::lineKeyPress(QKeyEvent* key)
{
    const int shift = shiftBits(key->modifiers());
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // One Enter stores a changed line and moves one row; Ctrl+Enter drops the
        // edit and reloads the line.
        if (ctrl)
            mModel.line().AktBT_KeyPress(10);
        else
            (void)mModel.line().AktBT_KeyDown(13, shift); // Enter is the line editor's, taken or not
        refresh();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // The four row keys become codes 38, 40, 33 and 34 for AktBT_KeyDown.
        const int code = key->key() == Qt::Key_Up ? 38 : key->key() == Qt::Key_Down ? 40
                       : key->key() == Qt::Key_PageUp ? 33 : 34;
        // The selection is passed before the row moves, so the model knows the caret of the line
        // it leaves.
        syncSelection();
        (void)mModel.line().AktBT_KeyDown(code, shift); // the rows' keys are the line editor's, taken or not
        refresh();
        return true;
    }
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
        // Modifier keys alone do nothing here.
        return false;
    default:
        break;
    }
    // The clipboard keys of the box itself; a paste is cleaned when the key is up.
    if (ctrl && (key->key() == Qt::Key_V || key->key() == Qt::Key_C || key->key() == Qt::Key_X ||
                 key->key() == Qt::Key_A || key->key() == Qt::Key_Z || key->key() == Qt::Key_Insert))
        return false;
    // Caret and editing keys are left to the text edit; the changes they make reach the model
    // through textChanged and selectionChanged.
    if (key->key() == Qt::Key_Insert || key->key() == Qt::Key_Delete || key->key() == Qt::Key_Left ||
        key->key() == Qt::Key_Right || key->key() == Qt::Key_Home || key->key() == Qt::Key_End)
        return false;
    int code = 0;
    // Ctrl with a letter gives its control code, A as 1 through Z as 26.
    if (ctrl && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) {
        code = key->key() - Qt::Key_A + 1;
    } else {
        const QString text = key->text();
        if (text.isEmpty())
            return false;
        const QChar c = text.at(0);
        // A typed control character keeps its own code, such as 8 for Backspace or 27 for Escape.
        if (c.unicode() < 32) {
            code = c.unicode();
        } else {
            // Other characters are converted with toAnsi; only a single byte counts, and a '?'
            // that was not typed as '?' means no code, so the code becomes 0.
            const QByteArray b = toAnsi(QString(c));
            code = (b.size() == 1 && (b[0] != '?' || c == u'?')) ? uchar(b[0]) : 0;
        }
    }
    syncSelection();
    // Key codes as the row moves know them: letters and digits keep theirs; any
    // other key must not pass for a page or arrow key ("!" is 33 in Qt).
    const int k = key->key();
    const int vbKey = (k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9) ? k : 200;
    (void)mModel.line().AktBT_KeyDown(vbKey, shift); // the key press follows, as for every key
    // The model's answer decides the key: Insert lets the text edit type it, Pi inserts the pi
    // character instead, Beep and Drop swallow it, with Beep also sounding.
    switch (mModel.line().AktBT_KeyPress(code)) {
    case QslLineEditor::Typed::Insert:
        return false;
    case QslLineEditor::Typed::Pi:
        InsertPi(mLine);
        return true;
    case QslLineEditor::Typed::Beep:
        QApplication::beep();
        refresh();
        return true;
    case QslLineEditor::Typed::Drop:
        refresh();
        return true;
    }
    return true;
}

bool frmQslEditWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mLine && event->type() == QEvent::KeyPress) {
        if (lineKeyPress(static_cast<QKeyEvent*>(event)))
            return true;
    }
    if (watched == mLine && event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only the releases of Insert and V reach the model, as codes 45 and 86, so a paste made
        // with either key is handled when the key comes up.
        const int code = key->key() == Qt::Key_Insert ? 45 : key->key() == Qt::Key_V ? 86 : 0;
        if (code != 0) {
            syncSelection();
            mModel.line().AktBT_KeyUp(code, shiftBits(key->modifiers()));
            refresh();
        }
    }
    if (watched == mGrid && event->type() == QEvent::FocusIn) {
        // The grid hands the focus on to the line editor, the caret at its end.
        if (isVisible()) {
            // The caret is moved to the end and that position passed to the model before the focus
            // moves.
            QTextCursor c = mLine->textCursor();
            c.movePosition(QTextCursor::End);
            mLine->setTextCursor(c);
            syncSelection();
            mLine->setFocus();
        }
    }
    if (watched == mGrid->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A drag selects a block and makes the row it ends on current; a click
        // loads its row itself.
        if (mouse->button() == Qt::LeftButton && mPressRow >= 0 &&
            mGrid->rowAt(int(mouse->position().y())) != mPressRow) {
            mModel.line().BT_DragEnd();
            refresh();
        }
        // The press row is reset after every release, so a release without a press in the viewport
        // is never taken for a drag end.
        mPressRow = -1;
    }
    if (watched == mGrid->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The row under the left press is remembered; a release over another row counts as a drag.
        if (mouse->button() == Qt::LeftButton)
            mPressRow = mGrid->rowAt(int(mouse->position().y()));
        // A right click goes to BT_RightClick for the row under the mouse and is always swallowed,
        // so it never changes the grid's selection.
        if (mouse->button() == Qt::RightButton) {
            const int r = mGrid->rowAt(int(mouse->position().y()));
            if (r >= 0) {
                mModel.commands().BT_RightClick(r);
                refresh();
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void registerQslEditWindow(QtInteraction& ui)
{
    // Questions of kind QslEditor are answered by opening this window over the model.
    registerModelWindow<frmQslEditWindow, QslEditModel>(ui, QuestionKind::QslEditor);
    QtInteraction* qt = &ui;
    // The popup lists the question's choices with their tags at the mouse position; a null result
    // is answered as cancel, while any other string, even an empty one, is returned as the chosen
    // word.
    ui.registerHandler(QuestionKind::QslPopup, [qt](const Question& q) {
        frmQslPopup popup(q.choices, paramsOf<PopupParams>(q).tags, qt->owner());
        popup.setFont(fixedFont());
        popup.placeAt(QCursor::pos());
        const QString chosen = popup.run();
        return chosen.isNull() ? Answer::cancel() : Answer::word(chosen);
    });
}
