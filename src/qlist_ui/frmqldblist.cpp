// The window of the Q-list database: its menus, controls and paged grid,
// the model's state shown, run until the model ends it.
#include "qlist_ui/frmqldblist.h"
#include "frame/codepage.h"
#include "frame/markers.h"
#include "frame/qtinteraction.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Texts of the model hold OEM codes; the window shows the characters they mean.
QString shown(const QString& oem)
{
    // Each character is mapped on its own, so the shown text has the same length as the stored
    // one; the pi marker is tested first and becomes PiChar instead of going through the code-page
    // table.
    QString s = oem;
    for (QChar& c : s)
        c = c == PiMark ? PiChar : oemToUnicode(c);
    return s;
}
// This is the reverse of shown(), used before a typed filter reaches the model; a character with
// no OEM code becomes '?', so shown(stored(x)) can differ from x.
QString stored(const QString& text)
{
    QString s = text;
    for (QChar& c : s) {
        if (c == PiChar) {
            c = PiMark;
            continue;
        }
        // A null result means the character has no OEM code; writing '?' in its place keeps the
        // text's length and position of every other character.
        const QChar o = unicodeToOem(c);
        c = o.isNull() ? QChar(u'?') : o;
    }
    return s;
}
} // namespace

frmQldbListWindow::frmQldbListWindow(QldbList& model, QWidget* owner) : QDialog(owner), mModel(model)
{
    setObjectName(QStringLiteral("frmQldbList"));
    setModal(false);
    // The model reaches the window through view; setting it before Form_Load means any hideWindow,
    // relayout or refresh the model calls while loading lands here.
    mModel.view = this;
    auto* top = new QVBoxLayout(this);
    buildMenus(top);
    buildControls(top);
    buildInfoRow(top);
    buildGrid(top);
    connectActions();

    // The size is set before loading and centring, because the centring below moves the frame
    // geometry, which must already have its final size.
    resize(900, 560);
    mModel.Form_Load();
    // resizeEvent relayouts only once this is true, so the resizes done while building and loading
    // do not reach Form_Resize before the model is loaded.
    mLoaded = true;
    // The window is centred only when the model is still running after Form_Load; any other tag
    // means loading already ended the browser and run() will return at once.
    if (mModel.tag == QLatin1String("0")) {
        if (QScreen* s = screen()) {
            QRect r = frameGeometry();
            r.moveCenter(s->availableGeometry().center());
            move(r.topLeft());
        }
    }
    refresh();
}

// Menus: every item passes its key to the dispatcher.
void frmQldbListWindow::buildMenus(QVBoxLayout* top)
{
    auto* bar = new QMenuBar(this);
    top->setMenuBar(bar);
    // Each number is a caption index of QldbList; each key is the word MenuQLDB receives when the
    // item is chosen.
    QMenu* window = bar->addMenu(QldbList::captionText(1));
    addCommand(window, 2, QStringLiteral("fnt<"));
    addCommand(window, 3, QStringLiteral("fnt>"));
    window->addSeparator();
    addCommand(window, 4, QStringLiteral("exit"));
    QMenu* qsl = bar->addMenu(QldbList::captionText(5));
    addCommand(qsl, 6, QStringLiteral("new"));
    addCommand(qsl, 7, QStringLiteral("edit"));
    addCommand(qsl, 8, QStringLiteral("del"));
    addCommand(qsl, 9, QStringLiteral("print"));
    qsl->addSeparator();
    addCommand(qsl, 10, QStringLiteral("checkprint"));
    addCommand(qsl, 25, QStringLiteral("checkfile"));
    // The prediction menu, its result submenu and the print menu are kept in members because
    // refresh() enables or disables them from the model's flags.
    mPredictionMenu = bar->addMenu(QldbList::captionText(11));
    addCommand(mPredictionMenu, 12, QStringLiteral("standardprof.ql"));
    addCommand(mPredictionMenu, 13, QStringLiteral("selectprof.ql"));
    mPredictionMenu->addSeparator();
    addCommand(mPredictionMenu, 14, QStringLiteral("newprof.ql"));
    // The result submenu sits inside the prediction menu and is enabled together with the record
    // commands.
    mResultMenu = mPredictionMenu->addMenu(QldbList::captionText(15));
    addCommand(mResultMenu, 16, QStringLiteral("newprofspstd.ql"));
    addCommand(mResultMenu, 17, QStringLiteral("newprofspwahl.ql"));
    mPrintMenu = bar->addMenu(QldbList::captionText(18));
    addCommand(mPrintMenu, 19, QStringLiteral("short"));
    addCommand(mPrintMenu, 20, QStringLiteral("long"));
}

// Filter, sort options and buttons.
void frmQldbListWindow::buildControls(QVBoxLayout* top)
{
    auto* controls = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    mFilter = new QLineEdit(this);
    mFilter->setObjectName(QStringLiteral("EdFilter"));
    QFont filterFont(QStringLiteral("Courier New"));
    filterFont.setPointSizeF(9.75);
    filterFont.setBold(true);
    mFilter->setFont(filterFont);
    mFilter->setToolTip(QldbList::filterToolTip());
    // The event filter sees every key first, so filterKey can change, refuse or beep on a
    // character before the line edit inserts it.
    mFilter->installEventFilter(this);
    mUpdate = new QPushButton(QldbList::captionText(21), this);
    mUpdate->setObjectName(QStringLiteral("CmdUpdate"));
    // captionToolTip is optional: a caption without a tip leaves the control with none.
    if (auto tip = QldbList::captionToolTip(21))
        mUpdate->setToolTip(*tip);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(mUpdate);
    filterRow->addWidget(mFilter, 1);
    left->addLayout(filterRow);
    // The two labels take captions 23 and 24 and are named TextLab1 and TextLab2.
    for (int i = 0; i < 2; ++i) {
        mTextLab[i] = new QLabel(QldbList::captionText(23 + i), this);
        mTextLab[i]->setObjectName(QStringLiteral("TextLab%1").arg(i + 1));
        if (auto tip = QldbList::captionToolTip(23 + i))
            mTextLab[i]->setToolTip(*tip);
        left->addWidget(mTextLab[i]);
    }
    controls->addLayout(left, 1);
    mSortFrame = new QGroupBox(QldbList::captionText(22), this);
    mSortFrame->setObjectName(QStringLiteral("SortFrame"));
    if (auto tip = QldbList::captionToolTip(22))
        mSortFrame->setToolTip(*tip);
    auto* sortGrid = new QGridLayout(mSortFrame);
    // The eight sort options fill two rows of four: option k goes to row k / 4, column k % 4, so
    // option 5 lands in row 1, column 1.
    for (int k = 0; k < 8; ++k) {
        mSort[k] = new QRadioButton(QldbList::sortCaption(k), mSortFrame);
        mSort[k]->setObjectName(QStringLiteral("SortByOpt%1").arg(k));
        mSort[k]->setToolTip(QldbList::sortToolTip(k));
        sortGrid->addWidget(mSort[k], k / 4, k % 4);
    }
    controls->addWidget(mSortFrame);
    mExit = new QPushButton(QldbList::captionText(4), this);
    mExit->setObjectName(QStringLiteral("CmdExit"));
    if (auto tip = QldbList::captionToolTip(4))
        mExit->setToolTip(*tip);
    controls->addWidget(mExit, 0, Qt::AlignTop);
    top->addLayout(controls);
}

// The progress of a long update, hidden until one runs.
void frmQldbListWindow::buildInfoRow(QVBoxLayout* top)
{
    mInfo = new QLabel(this);
    mInfo->setObjectName(QStringLiteral("Info"));
    mCnt = new QLabel(this);
    mCnt->setObjectName(QStringLiteral("Cnt"));
    auto* infoRow = new QHBoxLayout;
    infoRow->addWidget(mInfo);
    infoRow->addWidget(mCnt);
    infoRow->addStretch();
    top->addLayout(infoRow);
    // Both labels stay hidden until refresh() finds a non-empty info or count text in the model.
    mInfo->hide();
    mCnt->hide();
}

// The grid shows one page; the scroll bar beside it pages through the set.
void frmQldbListWindow::buildGrid(QVBoxLayout* top)
{
    auto* gridRow = new QHBoxLayout;
    mGrid = new QTableWidget(this);
    mGrid->setObjectName(QStringLiteral("Grid"));
    // Eight columns match the eight titles, cell texts and columnChars entries that refresh()
    // reads from the model.
    mGrid->setColumnCount(8);
    mGrid->verticalHeader()->hide();
    mGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The grid holds only one page of records, so its own vertical bar is off; the separate mVS
    // bar pages through the whole set via VS_Change.
    mGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Cells are never edited in place; a double click goes to the model as Grid_DblClick.
    mGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    mGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    mGrid->horizontalHeader()->setHighlightSections(false);
    mGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    mGrid->installEventFilter(this);
    mGrid->viewport()->installEventFilter(this);
    gridRow->addWidget(mGrid, 1);
    mVS = new QScrollBar(Qt::Vertical, this);
    mVS->setObjectName(QStringLiteral("VS"));
    gridRow->addWidget(mVS);
    top->addLayout(gridRow, 1);
}

// The controls hand the user's actions to the model's events.
void frmQldbListWindow::connectActions()
{
    // Only the option being turned on acts, and not while refresh() sets the checks itself;
    // without the mSyncing test, each refresh would sort again.
    for (int k = 0; k < 8; ++k)
        connect(mSort[k], &QRadioButton::toggled, this, [this, k](bool on) {
            if (on && !mSyncing) {
                mModel.SortByOpt_Click(k);
                refresh();
            }
        });
    // refresh() sets the bar's range and value with mSyncing on, so only moves made by the user
    // reach VS_Change.
    connect(mVS, &QScrollBar::valueChanged, this, [this](int v) {
        if (mSyncing)
            return;
        mModel.VS_Change(v);
    });
    // The model counts rows from 1, its row 0 being the title row, so table row r is model row r +
    // 1; a row of -1 (no current cell) is ignored.
    connect(mGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (mSyncing || row < 0)
            return;
        mModel.setCurrentRow(row + 1);
        mModel.Grid_SelChange();
        refresh();
    });
    // A double click on a cell passes its model row; one on a column header passes row 0, the
    // title row.
    connect(mGrid, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { mModel.Grid_DblClick(row + 1, column); });
    connect(mGrid->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int column) { mModel.Grid_DblClick(0, column); });
    // The typed text is converted to the model's OEM form before EdFilter_Change, and refresh()
    // then shows the filtered page.
    connect(mFilter, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (mSyncing)
            return;
        mModel.EdFilter_Change(stored(text));
        refresh();
    });
    // The wait cursor covers only the update itself and is restored before the grid is redrawn.
    connect(mUpdate, &QPushButton::clicked, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        mModel.CmdUpdate_Click();
        QApplication::restoreOverrideCursor();
        refresh();
    });
    // The exit button goes through the same path as the exit menu item, so the model decides
    // whether the browser ends.
    connect(mExit, &QPushButton::clicked, this, [this] { command(QStringLiteral("exit")); });
}

QAction* frmQldbListWindow::addCommand(QMenu* menu, int n, const QString& key)
{
    // The key is stored as the action's name and its tag property, and mActions lets refresh()
    // find the action by key to enable it.
    QAction* a = menu->addAction(QldbList::captionText(n));
    a->setObjectName(key);
    a->setProperty("tag", key);
    connect(a, &QAction::triggered, this, [this, key] { command(key); });
    mActions.insert(key, a);
    return a;
}

void frmQldbListWindow::command(const QString& key)
{
    // After MenuQLDB the window shows the new state, and endIfDone ends the wait if the command
    // moved the tag away from "0", as exit does.
    mModel.MenuQLDB(key);
    refresh();
    endIfDone();
}

int frmQldbListWindow::charWidth() const
{
    // With the fixed-pitch grid font every character has this width, so a column of n characters
    // is n times this value wide.
    return QFontMetrics(mGrid->font()).horizontalAdvance(u'R');
}

void frmQldbListWindow::relayout()
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(mModel.fontSize);
    mGrid->setFont(f);
    mGrid->horizontalHeader()->setFont(f);
    // Each row is the font height plus 4 pixels; the minimum section size of 1 lets rows shrink to
    // that pitch at any font size.
    const int pitch = QFontMetrics(f).height() + 4;
    mGrid->verticalHeader()->setDefaultSectionSize(pitch);
    mGrid->verticalHeader()->setMinimumSectionSize(1);
    // Before the window is shown the viewport can report a height of 0; the grid height minus its
    // header is then used instead.
    const int available = mGrid->viewport()->height() > 0 ? mGrid->viewport()->height()
                                                          : mGrid->height() - mGrid->horizontalHeader()->height();
    // The title row is the header; rows that fit below it are the page.
    const int rows = std::max(1, available / pitch) + 1;
    mModel.Form_Resize(rows);
    refresh();
}

void frmQldbListWindow::refresh()
{
    // Before loading ends, the window is only filled when the model is running; mSyncing then
    // blocks every handler from echoing the values set here back to the model.
    if (!mLoaded && mModel.tag != QLatin1String("0"))
        return;
    mSyncing = true;
    setWindowTitle(shown(mModel.caption));
    mInfo->setVisible(!mModel.infoText.isEmpty());
    mInfo->setText(shown(mModel.infoText));
    mCnt->setVisible(!mModel.cntText.isEmpty());
    mCnt->setText(mModel.cntText);

    // The model's grid holds the titles in row 0 and the page below it, so the table gets one row
    // fewer; an empty grid gives 0 rows.
    const int rows = std::max(0, int(mModel.grid.size()) - 1);
    mGrid->setRowCount(rows);
    QStringList titles = mModel.grid.empty() ? QStringList() : mModel.grid[0];
    // Titles are padded to eight so that setHorizontalHeaderLabels always covers every column.
    while (titles.size() < 8)
        titles << QString();
    mGrid->setHorizontalHeaderLabels(titles);
    for (int r = 1; r <= rows; ++r) {
        const QStringList& cells = mModel.grid[std::size_t(r)];
        for (int c = 0; c < 8; ++c) {
            QTableWidgetItem* item = mGrid->item(r - 1, c);
            // Existing items are reused; only cells that do not yet have an item get a new one.
            if (!item) {
                item = new QTableWidgetItem;
                mGrid->setItem(r - 1, c, item);
            }
            // A row with fewer than eight cells shows empty text in the rest.
            item->setText(c < cells.size() ? shown(cells[c]) : QString());
            item->setTextAlignment(c == 0 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
            // Column 0 is right-aligned and painted with the button colour, so it looks like a row
            // header.
            if (c == 0)
                item->setBackground(palette().button());
        }
    }
    const int w = charWidth();
    for (int c = 0; c < 8; ++c)
        mGrid->setColumnWidth(c, mModel.columnChars[c] * w + 1);
    // The current row is set only when it lies on the shown page; the column is kept but is at
    // least 1, so column 0 never becomes current.
    if (mModel.currentRow >= 1 && mModel.currentRow <= rows)
        mGrid->setCurrentCell(mModel.currentRow - 1, std::max(1, mGrid->currentColumn()));
    // The grid stays visible when it has rows even if the model's flag is off.
    mGrid->setVisible(mModel.gridVisible || rows > 0);

    // The bar runs from 0 to vsMax, and its page step is the model's large change.
    mVS->setRange(0, mModel.vsMax);
    mVS->setValue(mModel.vsValue);
    mVS->setPageStep(mModel.vsLargeChange);
    mVS->setVisible(mModel.scrollVisible);

    // The text is replaced only when it differs, so a refresh during typing does not move the
    // caret to the end of the filter.
    if (mFilter->text() != shown(mModel.filterBox))
        mFilter->setText(shown(mModel.filterBox));
    // Exactly the option numbered SortArt is checked; a value outside 0 to 7 leaves all eight
    // unchecked.
    for (int k = 0; k < 8; ++k)
        mSort[k]->setChecked(k == mModel.SortArt);
    mUpdate->setEnabled(mModel.cmdUpdateEnabled);
    mPrintMenu->menuAction()->setEnabled(mModel.printDirEnabled);
    // All record commands share one flag; keys without an action in mActions are skipped.
    for (const QString& key : QldbList::RecordCommands)
        if (QAction* a = mActions.value(key))
            a->setEnabled(mModel.recordCommandsEnabled);
    mResultMenu->menuAction()->setEnabled(mModel.recordCommandsEnabled);
    mSyncing = false;
}

void frmQldbListWindow::hideWindow()
{
    hide();
}

void frmQldbListWindow::showWindow()
{
    // The window is shown again only while the browser is still running.
    if (mModel.tag == QLatin1String("0"))
        show();
}

void frmQldbListWindow::run()
{
    // If Form_Load already ended the browser, run() returns without showing the window.
    if (mModel.tag != QLatin1String("0"))
        return;
    show();
    // relayout runs after show() so the viewport has its real height when the page size is worked
    // out.
    relayout();
    mGrid->setFocus();
    // The tag is tested again because Form_Resize in relayout can end the browser; mWait.run()
    // returns only when endIfDone calls end().
    if (mModel.tag == QLatin1String("0"))
        mWait.run();
    hide();
}

void frmQldbListWindow::endIfDone()
{
    // Called after commands and events, this ends the wait as soon as the model's tag is no longer
    // "0".
    if (mModel.tag != QLatin1String("0"))
        mWait.end();
}

void frmQldbListWindow::closeEvent(QCloseEvent* event)
{
    // The first unload frees the slot and is refused while the browser waits;
    // the end of the wait then closes the window.
    if (!mModel.Form_Unload())
        event->ignore();
    else
        QDialog::closeEvent(event);
    // Whether the close was refused or accepted, Form_Unload may have ended the browser, and this
    // ends the wait in that case.
    endIfDone();
}

void frmQldbListWindow::reject()
{
    // Escape reaches reject(); running the exit command instead of closing lets the model decide
    // whether the browser ends.
    command(QStringLiteral("exit"));
}

void frmQldbListWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The page size is recomputed only after loading, while running and when not minimized, since
    // a minimized window has no usable viewport height.
    if (mLoaded && mModel.tag == QLatin1String("0") && !isMinimized())
        relayout();
}

bool frmQldbListWindow::event(QEvent* e)
{
    // Form_Activate runs before the dialog handles the activation.
    if (e->type() == QEvent::WindowActivate)
        mModel.Form_Activate();
    const bool handled = QDialog::event(e);
    // Every event except painting checks for the end, so a change of tag made anywhere in the
    // model ends the wait promptly.
    if (e->type() != QEvent::Paint)
        endIfDone();
    return handled;
}

bool frmQldbListWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mGrid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        int code = 0;
        switch (key->key()) {
        // The navigation keys become the numeric codes Grid_KeyDown takes; Return and Enter open
        // the current record like the edit command.
        case Qt::Key_PageDown: code = 34; break;
        case Qt::Key_PageUp: code = 33; break;
        case Qt::Key_Down: code = 40; break;
        case Qt::Key_Up: code = 38; break;
        case Qt::Key_Home: code = 36; break;
        case Qt::Key_End: code = 35; break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            command(QStringLiteral("edit"));
            return true;
        default: break;
        }
        if (code != 0) {
            // The position is saved before the key so that Grid_SelChange runs only when the key
            // actually moved the current row or the first shown record.
            const int before = mModel.currentRow;
            const long top = mModel.TopRec;
            (void)mModel.Grid_KeyDown(code); // what moved is read from the rows below
            if (before != mModel.currentRow || top != mModel.TopRec)
                mModel.Grid_SelChange();
            refresh();
            endIfDone();
            return true;
        }
    }
    if (watched == mFilter && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        QString text = key->text();
        // Ctrl with a letter becomes its control character, A as 1 through Z as 26, so Ctrl+C
        // becomes 3.
        if ((key->modifiers() & Qt::ControlModifier) && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
            text = QString(QChar(char16_t(key->key() - Qt::Key_A + 1)));
        // Empty texts and these editing or focus keys are left to the line edit itself.
        if (text.isEmpty() || key->key() == Qt::Key_Escape || key->key() == Qt::Key_Tab ||
            key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Delete || key->key() == Qt::Key_Return ||
            key->key() == Qt::Key_Enter)
            return QDialog::eventFilter(watched, event);
        bool beep = false;
        // filterKey can replace the character, ask for a beep or refuse it, in which case no value
        // comes back and the key is swallowed.
        const std::optional<QChar> c = mModel.filterKey(text.at(0), beep);
        if (beep)
            QApplication::beep();
        if (!c)
            return true;
        const char16_t u = c->unicode();
        // Codes 3 and 8, Ctrl+C and Backspace, are handed back to the line edit so it copies or
        // deletes as usual.
        if (u == 3 || u == 8)
            return QDialog::eventFilter(watched, event);
        // Any other control character is dropped; a printable result is inserted in its displayed
        // form, and textChanged then passes the filter to the model.
        if (u < 32)
            return true;
        mFilter->insert(shown(QString(*c)));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void registerQldbListWindow(QtInteraction& ui)
{
    // Questions of kind QlDbList are answered by opening this window over the model.
    registerModelWindow<frmQldbListWindow, QldbList>(ui, QuestionKind::QlDbList);
}
