// The component editor's window: its widgets built and laid out, the record
// view, the commands, the search area and the list.
#include "component_editor/frmbtedit.h"
#include "frame/markers.h"
#include "frame/program.h"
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

// The description box: pasted text passes the model's key filter.
class DescriptionBox : public QTextEdit {
public:
    DescriptionBox(BtEditModel& model, QWidget* parent) : QTextEdit(parent), mModel(model) {}

protected:
    void insertFromMimeData(const QMimeData* source) override
    {
        if (!source || !source->hasText())
            return;
        bool beep = false;
        const QString text = mModel.filterPaste(BtEditModel::Description, source->text(), beep);
        if (beep)
            QApplication::beep();
        if (!text.isEmpty()) {
            insertPlainText(text);
            mModel.recordEdited();
        }
    }

private:
    BtEditModel& mModel;
};

// The component's name: wrapped onto two lines, which it always keeps. A label
// that takes its height from its width would make the scrolling record view
// as tall as all its boxes would like to be.
class NameLabel : public QLabel {
public:
    explicit NameLabel(QWidget* parent) : QLabel(parent) { setWordWrap(true); }
    bool hasHeightForWidth() const override { return false; }
    QSize minimumSizeHint() const override { return {0, 2 * fontMetrics().lineSpacing() + 2}; }
    QSize sizeHint() const override { return {QLabel::sizeHint().width(), minimumSizeHint().height()}; }
};
} // namespace

// The Q-list line being replaced, shown above the record.
void frmBtEditWindow::buildQslLine(QVBoxLayout* top)
{
    mQslLine = new QTextEdit(this);
    mQslLine->setObjectName(QStringLiteral("QslLine"));
    mQslLine->setReadOnly(true);
    mQslLine->setFixedHeight(40);
    QFont arial(QStringLiteral("Arial"), 8);
    arial.setBold(true);
    mQslLine->setFont(arial);
    top->addWidget(mQslLine);
}

// The three designation fields and the block field.
void frmBtEditWindow::buildIdentification(QHBoxLayout* head)
{
    const QFont courier(QStringLiteral("Courier New"));
    mFrame[BtEditModel::Frame1] = new QGroupBox(this);
    auto* g1 = new QGridLayout(mFrame[BtEditModel::Frame1]);
    for (int i = 0; i < 3; ++i) {
        mLabel[i] = new QLabel(mFrame[BtEditModel::Frame1]);
        mBT[i] = new QLineEdit(mFrame[BtEditModel::Frame1]);
        mBT[i]->setObjectName(QStringLiteral("BT%1").arg(i));
        mBT[i]->setFont(courier);
        mBT[i]->installEventFilter(this);
        mLabel[i]->setBuddy(mBT[i]);
        g1->addWidget(mLabel[i], i, 0);
        g1->addWidget(mBT[i], i, 1);
    }
    mLabel[7] = new QLabel(mFrame[BtEditModel::Frame1]);
    mBlock = new QLineEdit(mFrame[BtEditModel::Frame1]);
    mBlock->setObjectName(QStringLiteral("BTBlock"));
    mBlock->setMaxLength(5);
    mBlock->installEventFilter(this);
    mLabel[7]->setBuddy(mBlock);
    g1->addWidget(mLabel[7], 3, 0);
    g1->addWidget(mBlock, 3, 1);
    head->addWidget(mFrame[BtEditModel::Frame1], 3);
}

// The choice of the component file and the group field beside it.
void frmBtEditWindow::buildFileChoice(QHBoxLayout* head)
{
    mFrame[BtEditModel::Frame2] = new QGroupBox(this);
    auto* g2 = new QVBoxLayout(mFrame[BtEditModel::Frame2]);
    mInExGroup = new QButtonGroup(this);
    const char* const inExCaptions[] = {"Int.+ Ext.", "Int.", "Ext."};
    for (int i = 0; i < 3; ++i) {
        mInEx[i] = new QRadioButton(QString::fromLatin1(inExCaptions[i]), mFrame[BtEditModel::Frame2]);
        mInEx[i]->setObjectName(QStringLiteral("InExOpt%1").arg(i));
        mInExGroup->addButton(mInEx[i], i);
        g2->addWidget(mInEx[i]);
    }
    mFrame[BtEditModel::FrameGr] = new QGroupBox(this);
    auto* gGr = new QHBoxLayout(mFrame[BtEditModel::FrameGr]);
    mGroup = new QLineEdit(mFrame[BtEditModel::FrameGr]);
    mGroup->setObjectName(QStringLiteral("txAusg2"));
    mGroup->setMaxLength(4);
    gGr->addWidget(mGroup);
    auto* side = new QVBoxLayout;
    side->addWidget(mFrame[BtEditModel::Frame2]);
    side->addWidget(mFrame[BtEditModel::FrameGr]);
    head->addLayout(side, 1);
}

// The record view: the three data grids, the description, the name and the
// record scroll bar.
void frmBtEditWindow::buildRecordView(QVBoxLayout* top)
{
    const QFont courier(QStringLiteral("Courier New"));
    mFrame[BtEditModel::FrameBT] = new QGroupBox(this);
    auto* gBT = new QGridLayout(mFrame[BtEditModel::FrameBT]);
    // Small minimums: with the search area below, the window must still fit a
    // laptop screen 768 pixels high; the boxes grow with the window.
    const int heights[] = {0, 40, 64, 40};
    for (int g = 1; g <= 3; ++g) {
        mLabel[g + 2] = new QLabel(mFrame[BtEditModel::FrameBT]);
        mGrid[g] = new QListWidget(mFrame[BtEditModel::FrameBT]);
        mGrid[g]->setObjectName(QStringLiteral("VarBox%1").arg(g));
        mGrid[g]->setFont(courier);
        mGrid[g]->setSelectionMode(QAbstractItemView::SingleSelection);
        mGrid[g]->setMinimumHeight(heights[g]);
        mGrid[g]->installEventFilter(this);
        mGrid[g]->viewport()->installEventFilter(this);
        mLabel[g + 2]->setBuddy(mGrid[g]);
        gBT->addWidget(mLabel[g + 2], (g - 1) * 2, 0);
        gBT->addWidget(mGrid[g], (g - 1) * 2 + 1, 0);
    }
    mLabel[6] = new QLabel(mFrame[BtEditModel::FrameBT]);
    mBe = new DescriptionBox(mModel, mFrame[BtEditModel::FrameBT]);
    mBe->setObjectName(QStringLiteral("BTBe"));
    mBe->setFont(QFont(QStringLiteral("Courier New"), 10));
    mBe->setAcceptRichText(false);
    mBe->setFixedHeight(56);
    mBe->installEventFilter(this);
    mLabel[6]->setBuddy(mBe);
    gBT->addWidget(mLabel[6], 6, 0);
    gBT->addWidget(mBe, 7, 0);
    mName = new NameLabel(mFrame[BtEditModel::FrameBT]);
    mName->setObjectName(QStringLiteral("BEName"));
    gBT->addWidget(mName, 8, 0);
    mScroll = new QScrollBar(Qt::Vertical, mFrame[BtEditModel::FrameBT]);
    mScroll->setObjectName(QStringLiteral("BtIScroll"));
    gBT->addWidget(mScroll, 0, 1, 8, 1);
    top->addWidget(mFrame[BtEditModel::FrameBT], 1);
}

// The command frame, the search and list frames that hold commands too, and
// every command button in the frame it stands in.
void frmBtEditWindow::buildCommands()
{
    mFrame[BtEditModel::FrameCmd] = new QGroupBox(this);
    auto* gCmd = new QGridLayout(mFrame[BtEditModel::FrameCmd]);
    mFrame[BtEditModel::FrameSuDat] = new QGroupBox(this);
    new QHBoxLayout(mFrame[BtEditModel::FrameSuDat]);
    mFrame[BtEditModel::FrameList] = new QGroupBox(this);
    new QHBoxLayout(mFrame[BtEditModel::FrameList]);
    for (int i = 0; i < BtEditModel::CmdCount; ++i) {
        QWidget* parent = mFrame[BtEditModel::FrameCmd];
        if (i == 12)
            parent = mFrame[BtEditModel::FrameGr];
        else if (i == 13 || i == 14)
            parent = mFrame[BtEditModel::FrameSuDat];
        else if (i == 10 || i == 11 || i == 15)
            parent = mFrame[BtEditModel::FrameList];
        mCmd[i] = new QPushButton(parent);
        mCmd[i]->setObjectName(QStringLiteral("Cmd%1").arg(i));
        mCmd[i]->setAutoDefault(false);
    }
    const int cmdOrder[] = {2, 3, 0, 7, 4, 5, 8, 6, 9, 1};
    int k = 0;
    for (int i : cmdOrder) {
        gCmd->addWidget(mCmd[i], k / 5, k % 5);
        ++k;
    }
    static_cast<QHBoxLayout*>(mFrame[BtEditModel::FrameGr]->layout())->addWidget(mCmd[12]);
}

// The search area: expression, block, the kind of search and the list form.
void frmBtEditWindow::buildSearchArea()
{
    auto* suGrid = new QGridLayout;
    // The examples stand in the empty fields and in their tool tips, not beside
    // them: the search area with its list format is then no wider than the
    // record view, and the result list still finds room on a laptop screen.
    const char* const examples[] = {"Bac=11,Gec=SOT | Bac=7,Are=? | Bac=141,Tec=14,Gec=DIP | Bac=2,Text=Diode",
                                    "14003 | 12038"};
    const QString examplePrefix = prog().LangNr == 2 ? QStringLiteral("e.g.  ") : QStringLiteral("z. B.  ");
    mKindGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        mChkSuch[i] = new QRadioButton(mFrame[BtEditModel::FrameSuDat]);
        mChkSuch[i]->setObjectName(QStringLiteral("chkSuch%1").arg(i));
        mKindGroup->addButton(mChkSuch[i], i);
        suGrid->addWidget(mChkSuch[i], i, 0);
        if (i < 2) {
            mAusg[i] = new QLineEdit(mFrame[BtEditModel::FrameSuDat]);
            mAusg[i]->setObjectName(QStringLiteral("txAusg%1").arg(i));
            mAusg[i]->installEventFilter(this);
            suGrid->addWidget(mAusg[i], i, 1);
            // An expression is typed here, so its field gets room for one.
            mAusg[i]->setMinimumWidth(i == 0 ? 260 : 120);
            mExample[i] = examplePrefix + QString::fromLatin1(examples[i]);
            mAusg[i]->setPlaceholderText(mExample[i]);
        }
    }
    mAusg[2] = mGroup;
    mAusg[1]->setMaxLength(5);
    mFrameAusform = new QGroupBox(mFrame[BtEditModel::FrameSuDat]);
    mFrameAusform->setObjectName(QStringLiteral("FrameAusform"));
    auto* form = new QVBoxLayout(mFrameAusform);
    mFormGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        mChkAnzeige[i] = new QRadioButton(mFrameAusform);
        mChkAnzeige[i]->setObjectName(QStringLiteral("chkAnzeige%1").arg(i));
        mFormGroup->addButton(mChkAnzeige[i], i);
        form->addWidget(mChkAnzeige[i]);
    }
    mChkAnzeige[0]->setChecked(true);
    suGrid->addWidget(mFrameAusform, 0, 3, 3, 1);
    auto* suButtons = new QVBoxLayout;
    suButtons->addWidget(mCmd[13]);
    suButtons->addWidget(mCmd[14]);
    suGrid->addLayout(suButtons, 0, 4, 3, 1);
    suGrid->setColumnStretch(1, 1);
    static_cast<QHBoxLayout*>(mFrame[BtEditModel::FrameSuDat]->layout())->addLayout(suGrid);
}

// The list view: title and position, the grid with its bar, the progress, the
// filter and the list's commands.
void frmBtEditWindow::buildListView()
{
    const QFont courier(QStringLiteral("Courier New"));
    auto* vList = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
        mLabel3[i] = new QLabel(mFrame[BtEditModel::FrameList]);
        mLabel3[i]->setObjectName(QStringLiteral("Label3_%1").arg(i));
        mLabel3[i]->setFont(courier);
        vList->addWidget(mLabel3[i]);
    }
    auto* gridRow = new QHBoxLayout;
    mList = new QTableWidget(mFrame[BtEditModel::FrameList]);
    mList->setObjectName(QStringLiteral("BEGrid"));
    mList->setSelectionBehavior(QAbstractItemView::SelectRows);
    mList->setSelectionMode(QAbstractItemView::SingleSelection);
    mList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mList->verticalHeader()->hide();
    // One line per component: a long record is cut at the list's edge, not
    // broken over several lines.
    mList->setWordWrap(false);
    mList->installEventFilter(this);
    mList->viewport()->installEventFilter(this);
    gridRow->addWidget(mList, 1);
    mVS = new QScrollBar(Qt::Vertical, mFrame[BtEditModel::FrameList]);
    mVS->setObjectName(QStringLiteral("VS"));
    gridRow->addWidget(mVS);
    vList->addLayout(gridRow, 1);
    mInfo = new QLabel(mFrame[BtEditModel::FrameList]);
    mInfo->setObjectName(QStringLiteral("Info"));
    mCnt = new QLabel(mFrame[BtEditModel::FrameList]);
    mCnt->setObjectName(QStringLiteral("Cnt"));
    auto* progress = new QHBoxLayout;
    progress->addWidget(mInfo, 1);
    progress->addWidget(mCnt);
    vList->addLayout(progress);
    mFrameS = new QGroupBox(mFrame[BtEditModel::FrameList]);
    mFrameS->setObjectName(QStringLiteral("FrameS"));
    auto* gS = new QHBoxLayout(mFrameS);
    mFilter = new QLineEdit(mFrameS);
    mFilter->setObjectName(QStringLiteral("EdFilter"));
    mFilter->setFont(courier);
    gS->addWidget(mFilter, 1);
    gS->addWidget(mCmd[11]);
    vList->addWidget(mFrameS);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(mCmd[15]);
    listButtons->addWidget(mCmd[10]);
    vList->addLayout(listButtons);
    static_cast<QHBoxLayout*>(mFrame[BtEditModel::FrameList]->layout())->addLayout(vList);
}
