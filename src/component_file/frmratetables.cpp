/*
 * Shows a RateTableModel in a grid window, either as an editor (the model is then also used as an
 * AwsEditModel) or as a viewer, and keeps widgets and model in step. The constructor builds the
 * grid, the status line, the group box and the buttons, then wires the signals. Each user action
 * (click, key, scroll, button) is passed to the model, and refresh then copies the model's status,
 * group text, cells, current cell and top row back into the widgets. mSyncing is set while the
 * window itself changes widgets, so that the signals those changes raise are not fed back to the
 * model. run shows the window and waits in mWait until the model's Tag is "1";
 * registerRateTableWindows makes one window for each question.
 */
#include "component_file/frmratetables.h"
#include "frame/qtcaptions.h"
#include "frame/qtinteraction.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Alignment of the data of each column (the title cells are centred, but "Name Bac").
Qt::Alignment dataAlignment(int col)
{
    // Columns 0, 1, 2 and 6 are centred, columns 3, 5, 8 and 9 are right-aligned, and any other
    // column is left-aligned.
    switch (col) {
    case 0: case 1: case 2: case 6: return Qt::AlignCenter;
    case 3: case 5: case 8: case 9: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}
} // namespace

// A null mEdit is how every other method tells the viewer from the editor; when editor is true,
// the model must really be an AwsEditModel for this cast to hold.
RateTableWindow::RateTableWindow(RateTableModel& model, bool editor, QWidget* owner)
    : QDialog(owner), mModel(model), mEdit(editor ? static_cast<AwsEditModel*>(&model) : nullptr)
{
    setObjectName(editor ? QStringLiteral("frmAWSedit") : QStringLiteral("frmYKedit"));
    setModal(false);
    // The same offset selects the captions of the window here and those of the buttons in
    // buildCommandRow.
    const int offset = editor ? 1708 : 1765;
    setWindowTitle(editor ? QStringLiteral("0 AWS") : QStringLiteral("0 YK"));
    LoadCaption(this, offset);

    auto* top = new QVBoxLayout(this);
    // 1. The grid of the table, under the decimal separator its numbers use
    auto* numbers = new QLabel(RateTableModel::numberConvention(), this);
    numbers->setObjectName(QStringLiteral("lblNumbers"));
    top->addWidget(numbers);
    // The grid is built before the command row, and connectActions runs last because it needs
    // mGrid, mGroup and mStatus to exist.
    buildGrid(*top);
    // 2. The status line, the group box and the buttons
    buildCommandRow(*top, offset);
    // 3. The model told of what the user does, and the window of its status
    connectActions();
    resize(900, 560);
    // Fills the widgets from the model once, before the window is first shown.
    refresh();
}

void RateTableWindow::buildGrid(QVBoxLayout& top)
{
    mGrid = new QTableWidget(this);
    mGrid->setObjectName(mEdit ? QStringLiteral("gAws") : QStringLiteral("gYk"));
    mGrid->setColumnCount(RateTableModel::Cols);
    mGrid->setHorizontalHeaderLabels(mModel.titles);
    mGrid->verticalHeader()->hide();
    mGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    mGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    mGrid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    const QFontMetrics fm(font());
    const int r = fm.horizontalAdvance(u'R');
    for (int c = 0; c < RateTableModel::Cols; ++c) {
        // The design width counts characters of 'R' plus the line on both sides, e.g. widthKeys 8,
        // an 'R' of 7 px and a line of 1 px give 9 * 7 + 2 = 65 px.
        mGrid->setColumnWidth(c, (mModel.widthKeys[size_t(c)] + 1) * r + 2 * mGrid->lineWidth());
        if (QTableWidgetItem* h = mGrid->horizontalHeaderItem(c))
            h->setTextAlignment(c == RateTableModel::ColName ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter);
    }
    // fitPage divides the viewport's height by this row height to count a page, e.g. a font 15 px
    // high gives rows of 18 px.
    mGrid->verticalHeader()->setDefaultSectionSize(qRound(1.2 * fm.height()));
    if (!mEdit) {
        // Nothing is selected visibly: every cell in the button face colour.
        QPalette p = mGrid->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Button));
        p.setColor(QPalette::Highlight, p.color(QPalette::Button));
        p.setColor(QPalette::HighlightedText, p.color(QPalette::ButtonText));
        mGrid->setPalette(p);
    }
    // Key presses reach the grid itself, but mouse presses reach its viewport, so both are
    // filtered.
    mGrid->installEventFilter(this);
    mGrid->viewport()->installEventFilter(this);
    top.addWidget(mGrid, 1);
}

void RateTableWindow::buildCommandRow(QVBoxLayout& top, int offset)
{
    mStatus = new QLabel(this);
    mStatus->setObjectName(QStringLiteral("lblStatus"));
    top.addWidget(mStatus);

    auto* topRow = new QHBoxLayout;
    mGroup = new QComboBox(this);
    mGroup->setObjectName(QStringLiteral("cboGruppe"));
    mGroup->setEditable(true);
    mGroup->addItems(mModel.groups);
    topRow->addWidget(mGroup);
    // In the editor the list has four buttons including save; the viewer has three.
    const QStringList captions = mEdit ? QStringList{"1 #gr", "2 #save", "3 #can", "4 #load"}
                                       : QStringList{"1 #gr", "2 #can", "3 #load"};
    QList<QObject*> controls;
    for (const QString& c : captions) {
        auto* b = new QPushButton(c, this);
        b->setAutoDefault(false);
        mCmd << b;
        controls << b;
        topRow->addWidget(b);
    }
    LoadCaptions(controls, offset);
    // The key is read from each button's "tag" property, which LoadCaptions is expected to have
    // set, so this loop has to follow that call; the lambda keeps its own copy of the key.
    for (QPushButton* b : std::as_const(mCmd)) {
        const QString key = b->property("tag").toString();
        b->setObjectName(QStringLiteral("cmd_") + key);
        connect(b, &QPushButton::clicked, this, [this, key] { command(key); });
    }
    top.addLayout(topRow);
}

void RateTableWindow::connectActions()
{
    // While refresh sets the edit text, the change is not written back to the model.
    connect(mGroup, &QComboBox::editTextChanged, this, [this](const QString& t) {
        if (!mSyncing)
            mModel.groupText = t;
    });
    // A row below 0 means there is no current cell, e.g. while the grid is emptied.
    connect(mGrid, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        if (mSyncing || row < 0)
            return;
        if (mEdit) {
            // Only AR min and AR max can become current.
            if (col < RateTableModel::ColArmin) {
                // The cell is moved under mSyncing so the nested currentCellChanged it raises is
                // ignored; e.g. a move to row 2, column 1 becomes row 2, ColArmin, and the model
                // gets cellMoved(3, ColArmin).
                mSyncing = true;
                mGrid->setCurrentCell(row, RateTableModel::ColArmin);
                mSyncing = false;
                col = RateTableModel::ColArmin;
            }
            // Grid rows count from 0, model rows from 1.
            mEdit->cellMoved(row + 1, col);
        }
    });
    connect(mGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (mSyncing)
            return;
        if (mEdit) {
            // The editor's model decides the top row itself and may move the current row, so the
            // window is refreshed; the viewer only records the top row, 1-based.
            mEdit->scroll(v + 1);
            refresh();
        } else {
            mModel.TopRow = v + 1;
        }
    });
    // Lets the model show its status during a long command, before the refresh that follows it;
    // repaint draws it at once without waiting for the event loop. The destructor clears this
    // callback.
    mModel.statusShown = [this] {
        mStatus->setText(mModel.status);
        mStatus->repaint();
    };
}

QPushButton* RateTableWindow::button(const QString& key) const
{
    // A linear search; nullptr when no button carries the key.
    for (QPushButton* b : mCmd)
        if (b->property("tag").toString() == key)
            return b;
    return nullptr;
}

void RateTableWindow::refresh()
{
    // Kept set for the whole copy, so that the setEditText, setCurrentCell and scroll bar changes
    // below are not fed back to the model.
    mSyncing = true;
    mStatus->setText(mModel.status);
    if (mGroup->currentText() != mModel.groupText)
        mGroup->setEditText(mModel.groupText);
    const int n = mModel.rowCount();
    // Only a change in count resizes the grid, so existing items and their formatting are kept.
    if (mGrid->rowCount() != n)
        mGrid->setRowCount(n);
    for (int r = 1; r <= n; ++r) {
        for (int c = 0; c < RateTableModel::Cols; ++c) {
            QTableWidgetItem* it = mGrid->item(r - 1, c);
            if (!it) {
                it = new QTableWidgetItem;
                // The editor aligns every column by dataAlignment; the viewer does so only from
                // ColArmin on and aligns the columns before it to the left.
                it->setTextAlignment(mEdit || c >= RateTableModel::ColArmin ? dataAlignment(c)
                                                                             : Qt::AlignLeft | Qt::AlignVCenter);
                // In the editor the columns before ColArmin are enabled but cannot be selected or
                // edited, and are drawn in the button colours.
                if (mEdit && c < RateTableModel::ColArmin) {
                    it->setFlags(Qt::ItemIsEnabled);
                    it->setBackground(palette().color(QPalette::Button));
                    it->setForeground(palette().color(QPalette::ButtonText));
                }
                mGrid->setItem(r - 1, c, it);
            }
            // A text is set only when it differs, so an unchanged cell is not repainted.
            if (it->text() != mModel.cell(r, c))
                it->setText(mModel.cell(r, c));
        }
    }
    fitColumns();
    // The current cell is placed only in the editor and only when rows exist; Row is 1-based, Col
    // 0-based.
    if (mEdit && n > 0)
        mGrid->setCurrentCell(mModel.Row - 1, mModel.Col);
    // A TopRow of 5 becomes scroll value 4; mSyncing keeps this from coming back as a scroll of
    // the model.
    mGrid->verticalScrollBar()->setValue(mModel.TopRow - 1);
    mSyncing = false;
}

void RateTableWindow::fitColumns()
{
    // Every cell is read whole: a column grows from its design width to its
    // longest text, the class names as the band bounds of ten digits
    // (1073741824) and the rates.
    const QFontMetrics fm(mGrid->font());
    // Two 'R' widths of room, e.g. a text 50 px wide needs 50 + 2 * 7 = 64 px.
    const int room = 2 * fm.horizontalAdvance(u'R');
    bool grown = false;
    for (int c = 0; c < RateTableModel::Cols; ++c) {
        // Starting from the current width means a column only ever grows.
        int w = mGrid->columnWidth(c);
        for (int r = 1; r <= mModel.rowCount(); ++r)
            w = std::max(w, fm.horizontalAdvance(mModel.cell(r, c)) + room);
        if (w != mGrid->columnWidth(c)) {
            mGrid->setColumnWidth(c, w);
            grown = true;
        }
    }
    // When no column grew, the window keeps its size.
    if (!grown)
        return;
    // The window grows with the columns, as far as the screen allows, so
    // that the rates beside the names stay in view.
    int columns = 2 * mGrid->frameWidth() + mGrid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < RateTableModel::Cols; ++c)
        columns += mGrid->columnWidth(c);
    const QMargins m = layout()->contentsMargins();
    int wanted = m.left() + columns + m.right();
    if (const QScreen* s = screen()) {
        const QRect free = s->availableGeometry();
        // The frame's decoration (frameGeometry minus width) is subtracted from the free screen
        // width, e.g. 1920 px free and 16 px of frame allow at most 1904 px.
        wanted = std::min(wanted, free.width() - (frameGeometry().width() - width()));
        // The window only grows, never shrinks, here.
        if (wanted > width()) {
            resize(wanted, height());
            // A window pushed past the screen's right edge moves left until its right edge meets
            // it, but never past the screen's left edge.
            if (frameGeometry().right() > free.right())
                move(std::max(free.left(), free.right() - frameGeometry().width()), y());
        }
    } else if (wanted > width()) {
        resize(wanted, height());
    }
}

void RateTableWindow::command(const QString& key)
{
    // The wait cursor covers the model's work, which may be long, and is restored before the
    // refresh.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (mEdit)
        mEdit->cmdClick(key);
    else
        static_cast<YkViewModel&>(mModel).MenuYK(key, false);
    QApplication::restoreOverrideCursor();
    refresh();
    // A command that set Tag to "1" ends the wait in run.
    endIfDone();
}

void RateTableWindow::endIfDone()
{
    if (mModel.Tag == QLatin1String("1"))
        mWait.end();
}

void RateTableWindow::run()
{
    show();
    mGrid->setFocus();
    // When the model is already done, run returns without waiting.
    if (mModel.Tag == QLatin1String("1"))
        return;
    // Blocks until endIfDone calls end, then hides the window.
    mWait.run();
    hide();
}

void RateTableWindow::reject()
{
    // Nothing happens when no button carries the key "can".
    if (!button(QStringLiteral("can")))
        return;
    command(QStringLiteral("can"));
}

void RateTableWindow::closeEvent(QCloseEvent* event)
{
    // The close box is the close button: unsaved edits of the user list are
    // offered for saving first, and a refused save keeps the window open.
    if (mModel.Tag != QLatin1String("1"))
        command(QStringLiteral("can"));
    // The close goes through only when the cancel command left Tag at "1".
    if (mModel.Tag == QLatin1String("1"))
        event->accept();
    else
        event->ignore();
}

void RateTableWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Called after the base class, so the viewport has its new height.
    fitPage();
}

void RateTableWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    fitPage();
}

void RateTableWindow::fitPage()
{
    const int h = mGrid->verticalHeader()->defaultSectionSize();
    // At least one row; the h > 0 test keeps out a division by zero. E.g. a viewport 400 px high
    // with rows of 18 px gives 22.
    if (h > 0)
        mModel.SeitenZeilen = std::max(1, mGrid->viewport()->height() / h);
}

bool RateTableWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (!mEdit)
        return QDialog::eventFilter(watched, event); // the viewer changes nothing
    // Every press on the viewport is consumed, also on the fixed columns or outside any cell, so
    // the grid's own selection never moves by itself; the model alone decides.
    if (watched == mGrid->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        const QModelIndex ix = mGrid->indexAt(me->position().toPoint());
        // The fixed columns take no click; AR min and AR max do.
        if (ix.isValid() && ix.column() >= RateTableModel::ColArmin) {
            mEdit->click(ix.row() + 1, ix.column());
            refresh();
        }
        return true;
    }
    if (watched == mGrid && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // A key not mapped here leaves code 0 and is handled as a character below.
        int code = 0;
        switch (ke->key()) {
        case Qt::Key_Delete: code = AwsEditModel::KeyDelete; break;
        case Qt::Key_PageUp: code = AwsEditModel::KeyPageUp; break;
        case Qt::Key_PageDown: code = AwsEditModel::KeyPageDown; break;
        case Qt::Key_End: code = AwsEditModel::KeyEnd; break;
        case Qt::Key_Home: code = AwsEditModel::KeyHome; break;
        case Qt::Key_Left: code = AwsEditModel::KeyLeft; break;
        case Qt::Key_Up: code = AwsEditModel::KeyUp; break;
        case Qt::Key_Right: code = AwsEditModel::KeyRight; break;
        case Qt::Key_Down: code = AwsEditModel::KeyDown; break;
        default: break;
        }
        if (code != 0) {
            // keyDown tells whether the grid should also handle the key; returning the opposite
            // lets the event through when it should.
            const bool pass = mEdit->keyDown(code);
            refresh();
            return !pass;
        }
        // Return and Enter become 13, Escape 27 only while a cell is being edited, Backspace 8,
        // any other key its first text character; keys with no text go on unchanged.
        QChar c;
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)
            c = QChar(13);
        else if (ke->key() == Qt::Key_Escape && !mEdit->EditAktiv)
            return QDialog::eventFilter(watched, event); // the window's cancel
        else if (ke->key() == Qt::Key_Escape)
            c = QChar(27);
        else if (ke->key() == Qt::Key_Backspace)
            c = QChar(8);
        else if (!ke->text().isEmpty())
            c = ke->text().at(0);
        else
            return QDialog::eventFilter(watched, event);
        mEdit->keyPress(c);
        refresh();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void registerRateTableWindows(QtInteraction& ui)
{
    // The handlers keep a pointer to ui, so ui has to outlive them.
    QtInteraction* qt = &ui;
    for (const QuestionKind kind : {QuestionKind::RateTableEdit, QuestionKind::RateTableView}) {
        const bool editor = kind == QuestionKind::RateTableEdit;
        ui.registerHandler(kind, [qt, editor](const Question& q) {
            RateTableModel* model = modelOf<RateTableModel>(q);
            // A question without a RateTableModel is answered with cancel.
            if (!model)
                return Answer::cancel();
            // The window lives on the stack: run blocks until the model is done, and the
            // destructor then clears statusShown.
            RateTableWindow window(*model, editor, qt->owner());
            window.run();
            Answer a;
            a.applied = true;
            return a;
        });
    }
}
