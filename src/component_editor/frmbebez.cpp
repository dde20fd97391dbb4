// The window of the added designations: its frames and buttons, built from
// the model and passing the user's choices to it.
#include "component_editor/frmbebez.h"
#include "frame/qtinteraction.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

frmBEBezWindow::frmBEBezWindow(BeBezModel& model, QWidget* owner) : QDialog(owner), mModel(model)
{
    setObjectName(QStringLiteral("frmBEBez"));
    // The frames are stacked top to bottom. Their captions come from model.frameCaption at indexes
    // 1 to 4.
    setWindowTitle(model.caption);
    auto* layout = new QVBoxLayout(this);
    // 1. The workbook's name
    auto* name = new QLabel(model.DatNam, this);
    name->setObjectName(QStringLiteral("DatNam"));
    name->setWordWrap(true);
    layout->addWidget(name);
    // 2. The kinds of the reference designations and of those to add
    buildDesignationKinds(layout);
    // 3. The component file and the extended search for integrated circuits
    buildFileAndCircuits(layout);
    // 4. Start and Close
    buildButtons(layout);
}

QGroupBox* frmBEBezWindow::addFrame(QVBoxLayout* layout, int frame, const QString& objectName)
{
    // The box is parented to the window and added to the layout, so the window owns it.
    auto* box = new QGroupBox(mModel.frameCaption[frame], this);
    box->setObjectName(objectName);
    layout->addWidget(box);
    return box;
}

void frmBEBezWindow::buildDesignationKinds(QVBoxLayout* layout)
{
    QGroupBox* ref = addFrame(layout, 1, QStringLiteral("Frame1"));
    auto* refLayout = new QVBoxLayout(ref);
    auto* refGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        RefOpt[i] = new QRadioButton(mModel.RefOpt[i], ref);
        RefOpt[i]->setObjectName(QStringLiteral("RefOpt%1").arg(i));
        refGroup->addButton(RefOpt[i], i);
        refLayout->addWidget(RefOpt[i]);
    }
    QGroupBox* neu = addFrame(layout, 2, QStringLiteral("Frame2"));
    auto* neuLayout = new QVBoxLayout(neu);
    auto* neuGroup = new QButtonGroup(this);
    // NeuOpt uses the ids 1 and 2 only, which match the model's numbers. This code makes no
    // NeuOpt[0].
    for (int i = 1; i < 3; ++i) {
        NeuOpt[i] = new QRadioButton(mModel.NeuOpt[i], neu);
        NeuOpt[i]->setObjectName(QStringLiteral("NeuOpt%1").arg(i));
        neuGroup->addButton(NeuOpt[i], i);
        neuLayout->addWidget(NeuOpt[i]);
    }
    // A stored choice is checked only when the model marks it as chosen and its number lies in the
    // buttons' range. Otherwise no button of that group starts checked.
    if (mModel.RefGewaehlt && mModel.RefBezNr >= 0 && mModel.RefBezNr < 3)
        RefOpt[mModel.RefBezNr]->setChecked(true);
    if (mModel.NeuGewaehlt && mModel.NeuBezNr >= 1 && mModel.NeuBezNr < 3)
        NeuOpt[mModel.NeuBezNr]->setChecked(true);
    // These connections come after the preset. setChecked does not emit idClicked, so the preset
    // is not reported back to the model.
    connect(refGroup, &QButtonGroup::idClicked, this, [this](int id) { mModel.RefOpt_Click(id); });
    connect(neuGroup, &QButtonGroup::idClicked, this, [this](int id) { mModel.NeuOpt_Click(id); });
}

void frmBEBezWindow::buildFileAndCircuits(QVBoxLayout* layout)
{
    QGroupBox* db = addFrame(layout, 3, QStringLiteral("Frame3"));
    auto* dbLayout = new QHBoxLayout(db);
    auto* dbGroup = new QButtonGroup(this);
    const char* const files[] = {"Int.+ Ext.", "Int.", "Ext."};
    for (int i = 0; i < 3; ++i) {
        InExOpt[i] = new QRadioButton(QString::fromLatin1(files[i]), db);
        InExOpt[i]->setObjectName(QStringLiteral("InExOpt%1").arg(i));
        dbGroup->addButton(InExOpt[i], i);
        dbLayout->addWidget(InExOpt[i]);
    }
    // Clamping DatInEx keeps exactly one file option checked, even when the model holds an
    // out-of-range value.
    InExOpt[std::clamp(mModel.DatInEx, 0, 2)]->setChecked(true);
    QGroupBox* ic = addFrame(layout, 4, QStringLiteral("Frame4"));
    auto* icLayout = new QVBoxLayout(ic);
    for (int i = 1; i < 3; ++i) {
        ICOpt[i] = new QCheckBox(mModel.ICOptText[i], ic);
        ICOpt[i]->setObjectName(QStringLiteral("ICOpt%1").arg(i));
        ICOpt[i]->setChecked(mModel.ICOpt[i]);
        icLayout->addWidget(ICOpt[i]);
        // At most one of the two boxes is set.
        connect(ICOpt[i], &QCheckBox::toggled, this, [this, i](bool on) {
            // 3 - i maps box 1 to box 2 and back. Unchecking the other box emits toggled(false),
            // which does nothing here.
            if (on)
                ICOpt[3 - i]->setChecked(false);
        });
    }
    // File option clicks reach the model at once, while the circuit boxes are copied only when
    // Start is pressed.
    connect(dbGroup, &QButtonGroup::idClicked, this, [this](int id) { mModel.InExOpt_Click(id); });
}

void frmBEBezWindow::buildButtons(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    start = new QPushButton(mModel.cmdStart, this);
    start->setObjectName(QStringLiteral("cmd2"));
    // Being the default button, Start is also pressed by Enter.
    start->setDefault(true);
    close = new QPushButton(mModel.cmdClose, this);
    close->setObjectName(QStringLiteral("cmd1"));
    row->addStretch();
    row->addWidget(start);
    row->addWidget(close);
    layout->addLayout(row);
    connect(start, &QPushButton::clicked, this, [this] {
        // Only Start copies the circuit boxes into the model and sets mStarted. Close and Escape
        // reject, leaving the model's ICOpt unchanged.
        for (int i = 1; i < 3; ++i)
            mModel.ICOpt[i] = ICOpt[i]->isChecked();
        mStarted = true;
        accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void registerBEBezWindow(QtInteraction& ui)
{
    QtInteraction* qt = &ui;
    ui.registerHandler(QuestionKind::DesignationMatch, [qt](const Question& q) {
        // Without a BeBezModel attached, the question is cancelled at once.
        BeBezModel* model = modelOf<BeBezModel>(q);
        if (!model)
            return Answer::cancel();
        frmBEBezWindow window(*model, qt->owner());
        // The window runs modally. Only a Start answers "ok"; any other way of closing the window
        // cancels.
        window.exec();
        if (!window.started())
            return Answer::cancel();
        return Answer::word(QStringLiteral("ok"));
    });
}
