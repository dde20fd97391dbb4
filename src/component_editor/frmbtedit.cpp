// The component editor's window: made and placed, the model's state shown
// part by part, run until the model ends it, and its close box.
#include "component_editor/frmbtedit.h"
#include "frame/codepage.h"
#include "frame/markers.h"
#include "frame/program.h"
#include "frame/qtinteraction.h"
#include "frame/qtwindowplace.h"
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
#include <QProxyStyle>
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

// Twips of the window layout to pixels at 96 dpi.
int px(int twips) { return twips / 15; }

// The open windows by the frame of the model each shows: the model's own
// questions find theirs through its frame, as the frame's messages do.
QHash<const BtEditControls*, QPointer<frmBtEditWindow>>& windows()
{
    static QHash<const BtEditControls*, QPointer<frmBtEditWindow>> w;
    return w;
}
} // namespace

frmBtEditWindow::frmBtEditWindow(BtEditModel& model, QWidget* owner) : QDialog(owner), mModel(model)
{
    setObjectName(QStringLiteral("frmBtEdit"));
    setModal(false);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    // The record view, the commands and the search area scroll together where
    // the screen is lower than they are: on a laptop screen the search stays
    // reachable and the result list keeps its place beside them.
    mRecordArea = new QScrollArea(this);
    mRecordArea->setObjectName(QStringLiteral("RecordArea"));
    mRecordArea->setFrameShape(QFrame::NoFrame);
    mRecordArea->setWidgetResizable(true);
    mRecordArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* recordPane = new QWidget;
    auto* top = new QVBoxLayout(recordPane);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(4);
    outer->addWidget(mRecordArea, 3);

    buildQslLine(top);
    auto* head = new QHBoxLayout;
    buildIdentification(head);
    buildFileChoice(head);
    top->addLayout(head);
    buildRecordView(top);
    buildCommands();
    buildSearchArea();
    buildListView();
    top->addWidget(mFrame[BtEditModel::FrameCmd]);
    top->addWidget(mFrame[BtEditModel::FrameSuDat]);
    mRecordArea->setWidget(recordPane);
    outer->addWidget(mFrame[BtEditModel::FrameList], 2);
    // The frames' own margins are kept small: every pixel of height counts on a
    // screen 768 pixels high.
    for (QGroupBox* frame : findChildren<QGroupBox*>())
        if (QLayout* l = frame->layout()) {
            l->setContentsMargins(6, 2, 6, 4);
            l->setSpacing(3);
        }
    connectActions();

    fromModel();
    resize(boundedToScreen(QSize(px(BtEditModel::RecordViewWidth), 720)));
    // Its client part is placed, with room for the title bar above it: placed
    // by the frame's corner before the window manager has decorated it, the
    // window got its title bar above the client and stood out at the bottom.
    placeInsideScreen(this, ScreenPlace::Centre);
}
QSize frmBtEditWindow::boundedToScreen(QSize size) const
{
    // Room is left for the title bar and the border that the window manager adds.
    if (const QScreen* s = screen())
        size = size.boundedTo(s->availableGeometry().size() - QSize(16, 64));
    return size.expandedTo(minimumSizeHint());
}

void frmBtEditWindow::fitRecordArea()
{
    // The record view never scrolls sideways: its area is as wide as it needs.
    QWidget* pane = mRecordArea->widget();
    if (!pane)
        return;
    pane->layout()->activate();
    const int wanted = pane->minimumSizeHint().width() + mRecordArea->verticalScrollBar()->sizeHint().width();
    if (mRecordArea->minimumWidth() != wanted)
        mRecordArea->setMinimumWidth(wanted);
}

// The list opens to the right of the record view and widens the window: move
// it left (and up) as far as needed so that the whole window, its title bar
// and border with it, stays on the screen.
void frmBtEditWindow::keepOnScreen()
{
    if (!isVisible() || !layout())
        return;
    layout()->activate();
    const QRect free = freeClientArea(this);
    QRect r = geometry();
    if (free.isEmpty() || free.contains(r))
        return;
    if (r.right() > free.right())
        r.moveRight(free.right());
    if (r.bottom() > free.bottom())
        r.moveBottom(free.bottom());
    if (r.left() < free.left())
        r.moveLeft(free.left());
    if (r.top() < free.top())
        r.moveTop(free.top());
    setGeometry(r);
}

void frmBtEditWindow::fromModel()
{
    mUpdating = true;
    setWindowTitle(mModel.controls().window.caption);
    // 1. The commands and the frames that hold them
    commandsFromModel();
    // 2. The record's labels, designations, block and group
    identificationFromModel();
    // 3. The record's grids, description, name and scroll bar
    recordFromModel();
    // 4. The search area and the result list
    searchFromModel();
    listFromModel();
    // 5. The window's size, place and cursor
    fitRecordArea();
    windowFromModel();
    mUpdating = false;
}

void frmBtEditWindow::commandsFromModel()
{
    const BtEditModel& m = mModel;
    for (int i = 0; i < BtEditModel::CmdCount; ++i) {
        mCmd[i]->setText(m.controls().cmd[i].caption);
        mCmd[i]->setToolTip(m.controls().cmd[i].toolTip);
        mCmd[i]->setEnabled(m.controls().cmd[i].enabled);
        mCmd[i]->setVisible(m.controls().cmd[i].visible);
    }
    for (int f = 0; f < BtEditModel::FrameCount; ++f) {
        if (!mFrame[f])
            continue;
        mFrame[f]->setEnabled(m.controls().window.frameEnabled[f]);
        mFrame[f]->setTitle(m.controls().window.frameCaption[f]);
        const bool listArea = f == BtEditModel::FrameList && m.controls().window.width <= BtEditModel::RecordViewWidth;
        mFrame[f]->setVisible(m.controls().window.frameVisible[f] && !listArea);
    }
}

void frmBtEditWindow::identificationFromModel()
{
    const BtEditModel& m = mModel;
    for (int i = 0; i < 8; ++i) {
        if (!mLabel[i])
            continue;
        mLabel[i]->setText(m.view().Label1[i]);
        mLabel[i]->setEnabled(m.view().labelEnabled[i]);
    }
    if (m.view().descriptionPrompt) {
        mLabel[6]->setText(QStringLiteral("<b><font color='#008080'>%1</font></b>")
                               .arg(m.view().descriptionPromptText.toHtmlEscaped()));
    }
    for (int i = 0; i < 3; ++i) {
        if (unicodeTextToOem(mBT[i]->text()) != m.view().BT[i])
            mBT[i]->setText(oemTextToUnicode(m.view().BT[i]));
        mBT[i]->setToolTip(m.view().designationToolTip);
        mInEx[i]->setChecked(m.view().InExOpt[i] != 0);
    }
    if (mBlock->text() != m.view().BTBlock)
        mBlock->setText(m.view().BTBlock);
    mBlock->setEnabled(m.view().BTBlockEnabled);
    mBlock->setToolTip(m.view().blockToolTip);
    mLabel[7]->setToolTip(m.view().blockToolTip);
    mGroup->setText(m.results().search().txAusg[2]);
    mGroup->setToolTip(m.results().search().txAusgToolTip[2]);
}

void frmBtEditWindow::recordFromModel()
{
    const BtEditModel& m = mModel;
    for (int g = 1; g <= 3; ++g) {
        const BtEditModel::Grid& grid = m.view().VarBox[g];
        QStringList now;
        for (int r = 0; r < mGrid[g]->count(); ++r)
            now << mGrid[g]->item(r)->text();
        if (now != grid.rows) {
            mGrid[g]->clear();
            mGrid[g]->addItems(grid.rows);
        }
        mGrid[g]->setCurrentRow(grid.row);
        mGrid[g]->setEnabled(grid.enabled);
        mGrid[g]->setStyleSheet(grid.highlighted ? QStringLiteral("QListWidget { background: rgb(0,192,192); }")
                                                 : QString());
    }
    if (mBe->toPlainText() != m.view().BTBe)
        SetRtbText(mBe, m.view().BTBe);
    mBe->setEnabled(m.view().BTBeEnabled);
    mBe->setStyleSheet(m.view().BTBeHighlighted ? QStringLiteral("QTextEdit { background: rgb(0,192,192); }")
                                                : QString());
    mName->setText(m.view().BEName);
    mName->setEnabled(m.view().BENameEnabled);
    SetRtbText(mQslLine, m.view().QslLine);
    mQslLine->setVisible(!m.view().QslLine.isEmpty());
    mScroll->setRange(m.view().BtIScroll.minimum, m.view().BtIScroll.maximum);
    mScroll->setValue(m.view().BtIScroll.value);
    mScroll->setEnabled(m.view().BtIScroll.enabled);
    mScroll->setVisible(m.view().BtIScroll.visible);
}

void frmBtEditWindow::searchFromModel()
{
    const BtEditModel& m = mModel;
    for (int i = 0; i < 2; ++i)
        if (mAusg[i]->text() != m.results().search().txAusg[i])
            mAusg[i]->setText(m.results().search().txAusg[i]);
    for (int i = 0; i < 3; ++i) {
        mAusg[i]->setToolTip(i < 2 ? m.results().search().txAusgToolTip[i] + u'\n' + mExample[i] : m.results().search().txAusgToolTip[i]);
        mChkSuch[i]->setChecked(m.results().search().chkSuch[i]);
        mChkSuch[i]->setText(ResStr(1661, 30 + i, prog().LangNr));
    }
    mChkAnzeige[0]->setText(ResStr(1661, 33, prog().LangNr));
    mChkAnzeige[1]->setText(ResStr(1661, 34, prog().LangNr));
    mFrameAusform->setTitle(ResStr(1661, 29, prog().LangNr));
    mFrameAusform->setVisible(m.results().search().FrameAusformVisible);
    mFrameS->setTitle(ResStr(1661, 23, prog().LangNr));
}

void frmBtEditWindow::windowFromModel()
{
    const BtEditModel& m = mModel;
    if (m.controls().window.width > BtEditModel::RecordViewWidth && width() < px(m.controls().window.width))
        resize(boundedToScreen(QSize(px(m.controls().window.width), height())));
    else if (m.controls().window.width <= BtEditModel::RecordViewWidth && width() > px(BtEditModel::RecordViewWidth))
        resize(boundedToScreen(QSize(px(BtEditModel::RecordViewWidth), height())));
    keepOnScreen();
    if (m.controls().window.cursorBusy && !mBusyCursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        mBusyCursor = true;
    } else if (!m.controls().window.cursorBusy && mBusyCursor) {
        QApplication::restoreOverrideCursor();
        mBusyCursor = false;
    }
}

void frmBtEditWindow::listFromModel()
{
    const bool wasUpdating = mUpdating;
    mUpdating = true;
    const BtEditModel& m = mModel;
    mLabel3[0]->setText(m.results().list().Label3[0]);
    mLabel3[1]->setText(m.results().list().Label3[1]);
    mInfo->setText(m.results().list().Info);
    mCnt->setText(m.results().list().Cnt);
    const bool index = m.results().list().BEGrid.fixedRows == 1;
    if (!m.results().list().BEGrid.visible) {
        // A hidden list is filled when it is shown: a search that finds many
        // components refreshes the window every few hits, and filling every
        // row each time grew with the square of the hits.
    } else if (index) {
        const QStringList head = m.results().list().BEGrid.rows.value(0).split(u'\t');
        mList->setColumnCount(2);
        mList->setHorizontalHeaderLabels({head.value(0), head.value(1)});
        mList->horizontalHeader()->show();
        mList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        mList->setFont(QFont(QStringLiteral("Courier New"), 9));
        const int rows = std::max(0, int(m.results().list().BEGrid.rows.size()) - 1);
        mList->setRowCount(rows);
        for (int r = 0; r < rows; ++r) {
            const QStringList cells = m.results().list().BEGrid.rows[r + 1].split(u'\t');
            for (int c = 0; c < 2; ++c) {
                const QString text = oemTextToUnicode(cells.value(c));
                QTableWidgetItem* item = mList->item(r, c);
                if (!item)
                    mList->setItem(r, c, new QTableWidgetItem(text));
                else if (item->text() != text)
                    item->setText(text);
            }
        }
        mList->setColumnWidth(0, 160);
        mList->setColumnWidth(1, 70);
        if (m.results().list().BEGrid.row >= 1 && m.results().list().BEGrid.row <= rows)
            mList->setCurrentCell(m.results().list().BEGrid.row - 1, 0);
        else
            mList->setCurrentCell(-1, -1); // no entry stands for the record shown
    } else {
        mList->setColumnCount(1);
        mList->horizontalHeader()->hide();
        mList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        mList->setFont(QFont(QStringLiteral("Arial"), 8));
        const int rows = int(m.results().list().BEGrid.rows.size());
        mList->setRowCount(rows);
        for (int r = 0; r < rows; ++r) {
            const QString text = oemTextToUnicode(m.results().list().BEGrid.rows[r]);
            QTableWidgetItem* item = mList->item(r, 0);
            if (!item)
                mList->setItem(r, 0, new QTableWidgetItem(text));
            else if (item->text() != text)
                item->setText(text);
        }
        mList->horizontalHeader()->setStretchLastSection(true);
        if (m.results().list().BEGrid.row >= 0 && m.results().list().BEGrid.row < rows)
            mList->setCurrentCell(m.results().list().BEGrid.row, 0);
        else
            mList->setCurrentCell(-1, -1);
    }
    mList->setVisible(m.results().list().BEGrid.visible);
    mVS->setRange(m.results().list().VS.minimum, m.results().list().VS.maximum);
    mVS->setPageStep(std::max(1, m.results().list().VSLargeChange));
    mVS->setValue(m.results().list().VS.value);
    mVS->setVisible(m.results().list().VS.visible && index);
    mFrameS->setVisible(m.results().list().FrameSVisible);
    if (mFilter->text() != oemTextToUnicode(m.results().list().EdFilter))
        mFilter->setText(oemTextToUnicode(m.results().list().EdFilter));
    mUpdating = wasUpdating;
}

void frmBtEditWindow::afterAction()
{
    fromModel();
    const QString focus = mModel.takeFocus();
    if (!focus.isEmpty()) {
        QWidget* w = nullptr;
        if (focus == QLatin1String("BTBe"))
            w = mBe;
        else if (focus == QLatin1String("BEGrid"))
            w = mList;
        else if (focus.startsWith(QLatin1String("Cmd")))
            w = mCmd[focus.mid(3).toInt()];
        if (w && w->isVisible() && w->isEnabled())
            w->setFocus();
    }
    if (!mModel.record().BTBeWait)
        mDescWait.end();
    if (mModel.controls().window.Tag != QLatin1String("0"))
        mWait.end();
}

void frmBtEditWindow::run()
{
    if (mModel.controls().window.Tag != QLatin1String("0"))
        return;
    fromModel();
    show();
    mWait.run();
    hide();
}

void frmBtEditWindow::waitForDescription()
{
    fromModel();
    show();
    raise();
    mBe->setFocus();
    if (!mModel.record().BTBeWait)
        return;
    mDescWait.run();
}

void frmBtEditWindow::closeEvent(QCloseEvent* event)
{
    // The editor ends through its Tag; the window itself stays until Show0 ends.
    event->ignore();
    (void)mModel.Form_QueryUnload(); // a refused close leaves the Tag unset, and the editor goes on
    afterAction();
}

void frmBtEditWindow::reject()
{
    // Escape does not close the editor: only "Exit" and the close box do.
}
namespace {

// The window's own questions: load, show, hide, update, run and unload.
Answer answerWindowQuestion(QtInteraction& qt, const Question& q)
{
    // The model's own questions (load, unload, run) carry the model, the
    // frame's messages (update, hide, show) the frame.
    BtEditModel* model = std::holds_alternative<const BtEditControls*>(q.model) ? nullptr : modelOf<BtEditModel>(q);
    const BtEditControls* frame = model ? &model->controls() : modelOf<const BtEditControls>(q);
    if (!frame)
        return Answer::cancel();
    QPointer<frmBtEditWindow>& w = windows()[frame];
    if (q.key == QLatin1String("load")) {
        if (!model)
            return Answer::cancel();
        if (!w)
            w = new frmBtEditWindow(*model, qt.owner());
        w->show();
    } else if (q.key == QLatin1String("unload")) {
        delete w.data();
        windows().remove(frame);
    } else if (w) {
        if (q.key == QLatin1String("hide"))
            w->hide();
        else if (q.key == QLatin1String("show"))
            w->show();
        else if (q.key == QLatin1String("update"))
            w->fromModel();
        else if (q.key == QLatin1String("frmBtEdit"))
            w->run();
    } else {
        windows().remove(frame);
    }
    Answer a;
    a.applied = true;
    return a;
}

// The wait for a new component's description, in the window that asks it.
Answer answerDescriptionWait(const Question& q)
{
    BtEditModel* model = modelOf<BtEditModel>(q);
    QPointer<frmBtEditWindow> w;
    if (model)
        w = windows().value(&model->controls());
    if (!w)
        return Answer::cancel();
    w->waitForDescription();
    Answer a;
    a.applied = true;
    return a;
}

// The items of the record's pop-up menu, each action with the tag it answers.
void fillPopupMenu(QMenu& menu, const Question& q, const PopupParams& params, QHash<QAction*, QString>& tagOf)
{
    const QStringList& tags = params.tags;
    const QStringList& paramCaptions = params.paramCaptions;
    const QStringList& paramTags = params.paramTags;
    auto addParameters = [&](QMenu* to) {
        for (int k = 0; k < paramCaptions.size(); ++k)
            tagOf[to->addAction(paramCaptions[k])] = paramTags.value(k);
    };
    if (tags.size() == 1 && tags[0] == QLatin1String("new")) {
        // Opened for a new item (Insert, a right click): the parameter items
        // themselves, under the caption of "Neu (Einf)", so that the arrow
        // keys, Enter and the mouse choose one at once.
        QAction* head = menu.addAction(q.choices.value(0));
        head->setEnabled(false);
        menu.addSeparator();
        addParameters(&menu);
        const QList<QAction*> all = menu.actions();
        if (all.size() > 2)
            menu.setActiveAction(all[2]);
    } else {
        for (int i = 0; i < tags.size() && i < q.choices.size(); ++i) {
            if (tags[i] == QLatin1String("new")) {
                QMenu* sub = menu.addMenu(q.choices[i]);
                sub->setObjectName(QStringLiteral("up"));
                addParameters(sub);
            } else {
                if (tags[i] == QLatin1String("trans") && i > 0)
                    menu.addSeparator();
                tagOf[menu.addAction(q.choices[i])] = tags[i];
            }
        }
        // The first item is marked, so that Enter chooses it as a click
        // would; the arrow keys move on from it.
        for (QAction* a : menu.actions())
            if (a->isEnabled() && !a->isSeparator()) {
                menu.setActiveAction(a);
                break;
            }
    }
}

// At the mouse; opened by a key while the mouse is elsewhere, below the grid's
// current row.
QPoint popupPosition()
{
    QPoint at = QCursor::pos();
    if (auto* view = qobject_cast<QAbstractItemView*>(QApplication::focusWidget())) {
        if (!view->rect().contains(view->mapFromGlobal(at))) {
            const QRect row = view->visualRect(view->currentIndex());
            at = view->viewport()->mapToGlobal(row.isValid() ? row.bottomLeft() : QPoint(0, 0));
        }
    }
    return at;
}

// A menu that scrolls its items where they are more than its height holds.
class ScrollingMenuStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_Menu_Scrollable)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The menu opens where a popup opens (popupPlace): never at the top edge of
// the screen, a long list of parameters scrolling in the room beside the point.
class PopupInside : public QObject {
public:
    PopupInside(QMenu& menu, QPoint at) : QObject(&menu), mAt(at)
    {
        auto* style = new ScrollingMenuStyle;
        style->setParent(&menu);
        menu.setStyle(style);
        menu.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The menu placed itself when it showed: it is moved where it belongs.
        if (event->type() == QEvent::Show) {
            auto* menu = static_cast<QMenu*>(watched);
            const QFontMetrics fm(menu->font());
            menu->setGeometry(placeOf(menu->sizeHint(), 3 * fm.height(), menu->screen()));
        }
        return false;
    }

private:
    // A menu scrolls only where it is taller than its screen: cut to the room
    // beside the point, a shorter one would lose its last items out of sight
    // and out of reach. Such a menu stands whole on the screen instead, over
    // the point where it must.
    QRect placeOf(const QSize& needed, int minHeight, const QScreen* screen) const
    {
        QRect place = popupPlace(mAt, needed, minHeight);
        if (place.height() >= needed.height() || !screen)
            return place;
        const QRect avail = screen->availableGeometry();
        if (needed.height() > avail.height())
            return place;
        // Placed as from the screen's last row: above it, as low as it goes.
        place = popupPlace(QPoint(mAt.x(), avail.bottom()), needed, minHeight);
        if (place.height() < needed.height()) // taller than the room below a title bar
            place = QRect(place.x(), avail.bottom() + 1 - needed.height(), place.width(), needed.height());
        return place;
    }

    QPoint mAt;
};

// The record's pop-up menu: the tag of the item chosen, or cancel.
Answer answerPopup(QtInteraction& qt, const Question& q)
{
    QHash<QAction*, QString> tagOf;
    QMenu menu(qt.owner());
    menu.setObjectName(QStringLiteral("up0"));
    fillPopupMenu(menu, q, paramsOf<PopupParams>(q), tagOf);
    const QPoint at = popupPosition();
    new PopupInside(menu, at);
    QAction* chosen = menu.exec(at);
    if (!chosen || !tagOf.contains(chosen))
        return Answer::cancel();
    return Answer::word(tagOf.value(chosen));
}

} // namespace

void registerBtEditWindow(QtInteraction& ui)
{
    QtInteraction* qt = &ui;
    // 1. The window itself
    ui.registerHandler(QuestionKind::ComponentEditor, [qt](const Question& q) { return answerWindowQuestion(*qt, q); });
    // 2. The wait for a new component's description
    ui.registerHandler(QuestionKind::ComponentText, [](const Question& q) { return answerDescriptionWait(q); });
    // 3. The pop-up menu of the record's grids
    ui.registerHandler(QuestionKind::ComponentPopup, [qt](const Question& q) { return answerPopup(*qt, q); });
}
