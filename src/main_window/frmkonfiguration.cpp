/*
 * Builds the configuration dialog from resource captions, loads a KonfigModel into its widgets,
 * and writes the widgets back into the model before each action. The constructor lays out four
 * group boxes, wires the buttons and then calls LoadKonfig. LoadKonfig sets mLoading so that the
 * paper list's index signal does not recompute the print size while the widgets are filled. OK and
 * Save both go through takeOver, which copies the fields into the model and lets CopyKonfigToCf
 * check them and apply them to the program; Save then also writes the ini file. An event filter
 * lets the database-letter field take only what the model accepts.
 */
#include "main_window/frmkonfiguration.h"
#include "frame/errptnr.h"
#include "frame/formatters.h"
#include "frame/interaction.h"
#include "frame/links.h"
#include "frame/program.h"
#include "frame/restext.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Resource offset of the dialog's captions; cap(n) reads caption n of it in the current interface
// language.
constexpr int kOffset = 1532;
QString cap(int n)
{
    return ResStr(kOffset, n, prog().LangNr);
}
} // namespace

frmKonfiguration::frmKonfiguration(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmKonfiguration"));
    setWindowTitle(cap(0));
    auto* top = new QVBoxLayout(this);
    // 1. Language and folders
    buildLanguageAndFolders(*top);
    // 2. How Q-lists are printed
    buildQslPrintChoice(*top);
    // 3. Paper and print area
    buildPageBox(*top);
    // 4. The user's title and the buttons
    buildTitleAndButtons(*top);
    connectActions();
    LoadKonfig();
}

void frmKonfiguration::buildLanguageAndFolders(QVBoxLayout& top)
{
    auto* langBox = new QGroupBox(cap(5), this);
    auto* langLayout = new QHBoxLayout(langBox);
    // Indices 1 and 2 are used so that the index equals the language number; element 0 stays null.
    mLang[1] = new QRadioButton(cap(7), langBox);
    mLang[2] = new QRadioButton(cap(8), langBox);
    langLayout->addWidget(mLang[1]);
    langLayout->addWidget(mLang[2]);
    top.addWidget(langBox);

    auto* dirBox = new QGroupBox(cap(6), this);
    auto* dirs = new QGridLayout(dirBox);
    // Pairs of model field index and caption number, in screen order, so field 3 comes last even
    // though its index is lower. mBe[0] is made in buildTitleAndButtons.
    const struct { int field; int caption; } dirRows[] = {{1, 1}, {2, 2}, {4, 16}, {5, 17}, {3, 4}};
    int row = 0;
    for (const auto& r : dirRows) {
        dirs->addWidget(new QLabel(cap(r.caption), dirBox), row, 0);
        mBe[r.field] = new QLineEdit(dirBox);
        dirs->addWidget(mBe[r.field], row, 1);
        ++row;
    }
    dirs->addWidget(new QLabel(cap(3), dirBox), row, 0);
    mQsl = new QLineEdit(dirBox);
    mQsl->setMaxLength(1);
    mQsl->setFixedWidth(40);
    // Typing into the letter field is handled entirely by eventFilter.
    mQsl->installEventFilter(this);
    dirs->addWidget(mQsl, row, 1, Qt::AlignLeft);
    top.addWidget(dirBox);
}

void frmKonfiguration::buildQslPrintChoice(QVBoxLayout& top)
{
    auto* druckBox = new QGroupBox(cap(20), this);
    auto* druck = new QHBoxLayout(druckBox);
    // Buttons 1 to 3 match the model's qslDruck numbers; element 0 stays null.
    for (int i = 1; i <= 3; ++i) {
        mQslDruck[i] = new QRadioButton(cap(20 + i), druckBox);
        druck->addWidget(mQslDruck[i]);
    }
    top.addWidget(druckBox);
}

void frmKonfiguration::buildPageBox(QVBoxLayout& top)
{
    auto* pageBox = new QGroupBox(cap(15), this);
    auto* page = new QGridLayout(pageBox);
    page->addWidget(new QLabel(cap(12), pageBox), 0, 0);
    mPaper = new QComboBox(pageBox);
    page->addWidget(mPaper, 0, 1, 1, 3);
    // mRand 0 and 1 are typed margins, and 2 and 3 are print width and height. The unit labels get
    // DefUnit in LoadKonfig.
    for (int i = 0; i < 4; ++i) {
        mRand[i] = new QLineEdit(pageBox);
        mRand[i]->setFixedWidth(80);
    }
    for (int i = 0; i < 3; ++i)
        mUnit[i] = new QLabel(pageBox);
    page->addWidget(new QLabel(cap(10), pageBox), 1, 0);
    page->addWidget(mRand[0], 1, 1);
    page->addWidget(mUnit[0], 1, 2);
    page->addWidget(new QLabel(cap(11), pageBox), 2, 0);
    page->addWidget(mRand[1], 2, 1);
    page->addWidget(mUnit[1], 2, 2);
    page->addWidget(new QLabel(cap(14), pageBox), 3, 0);
    page->addWidget(mRand[2], 3, 1);
    page->addWidget(new QLabel(QStringLiteral("x"), pageBox), 3, 2);
    page->addWidget(mRand[3], 3, 3);
    page->addWidget(mUnit[2], 3, 4);
    top.addWidget(pageBox);
}

void frmKonfiguration::buildTitleAndButtons(QVBoxLayout& top)
{
    auto* titleBox = new QGroupBox(cap(18), this);
    auto* titleLayout = new QHBoxLayout(titleBox);
    mBe[0] = new QLineEdit(titleBox);
    mBe[0]->setMaxLength(30);
    titleLayout->addWidget(mBe[0]);
    top.addWidget(titleBox);

    auto* buttons = new QHBoxLayout;
    mTest = new QPushButton(cap(19), this);
    mPrinter = new QPushButton(cap(24), this);
    mSave = new QPushButton(cap(9), this);
    mOk = new QPushButton(ResStr(1500, 0, prog().LangNr), this);
    mCancel = new QPushButton(ResStr(1501, 0, prog().LangNr), this);
    for (QPushButton* b : {mTest, mPrinter, mSave, mOk, mCancel}) {
        // With autoDefault off on every button, Enter does not go to whichever button has focus.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // Enter takes the configuration over, as OK does; it never prints a test page.
    mOk->setDefault(true);
    top.addLayout(buttons);
}

void frmKonfiguration::connectActions()
{
    // Copies all fields into the model first so that margins typed so far are kept. The model then
    // recomputes width and height, and only those two fields are refreshed. Signals during loading
    // and the -1 of a cleared list are ignored.
    connect(mPaper, &QComboBox::currentIndexChanged, this, [this](int pos) {
        if (mLoading || pos < 0)
            return;
        toModel();
        mModel.paperChosen(pos);
        mRand[2]->setText(mModel.rand[2]);
        mRand[3]->setText(mModel.rand[3]);
    });
    for (int i = 2; i <= 3; ++i)
        connect(mRand[i], &QLineEdit::textEdited, this, [this] {
            mModel.typedInPrintSize();
            mLoading = true;
            mPaper->setCurrentIndex(2);
            mLoading = false;
        });
    connect(mOk, &QPushButton::clicked, this, [this] {
        if (takeOver())
            accept();
    });
    // Save takes the values over like OK but leaves the dialog open. SaveKonfig runs
    // CopyKonfigToCf once more before writing the ini file.
    connect(mSave, &QPushButton::clicked, this, [this] {
        toModel();
        if (takeOver())
            (void)mModel.SaveKonfig(); // what kept it from saving was shown; the dialogue stays
    });
    connect(mCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(mTest, &QPushButton::clicked, this, &frmKonfiguration::testPage);
    connect(mPrinter, &QPushButton::clicked, this, &frmKonfiguration::printerSetup);
}

void frmKonfiguration::LoadKonfig()
{
    mLoading = true;
    mModel.LoadKonfig();
    for (QLabel* l : mUnit)
        l->setText(mModel.defUnit);
    // lang and qslDruck index the radio arrays directly; the model's LoadKonfig keeps them within
    // 1..2 and 1..3.
    mLang[mModel.lang]->setChecked(true);
    mQslDruck[mModel.qslDruck]->setChecked(true);
    for (int i = 0; i < 6; ++i)
        mBe[i]->setText(mModel.be[i]);
    mQsl->setText(mModel.qsl);
    mPaper->clear();
    // Filling and selecting in the list emit index changes, which mLoading keeps away from
    // paperChosen.
    mPaper->addItems(mModel.paperList);
    mPaper->setCurrentIndex(mModel.paper);
    for (int i = 0; i < 4; ++i)
        mRand[i]->setText(mModel.rand[i]);
    mLoading = false;
}

void frmKonfiguration::toModel()
{
    // Any state other than the second button being checked counts as language 1.
    mModel.lang = mLang[2]->isChecked() ? 2 : 1;
    // If no print button is checked, qslDruck keeps its previous value.
    for (int i = 1; i <= 3; ++i)
        if (mQslDruck[i]->isChecked())
            mModel.qslDruck = i;
    for (int i = 0; i < 6; ++i)
        mModel.be[i] = mBe[i]->text();
    mModel.qsl = mQsl->text();
    mModel.paper = mPaper->currentIndex();
    for (int i = 0; i < 4; ++i)
        mModel.rand[i] = mRand[i]->text();
}

bool frmKonfiguration::takeOver()
{
    toModel();
    const KonfigModel::Result r = mModel.CopyKonfigToCf();
    // Only a bad margin names a field to focus. For the other results the focus stays where it is
    // and the dialog remains open.
    if (r.check == KonfigModel::Check::BadMargin)
        mRand[r.field]->setFocus();
    return r.check == KonfigModel::Check::Ok;
}

bool frmKonfiguration::eventFilter(QObject* watched, QEvent* event)
{
    // The letter field only ever holds one capital letter; every key is swallowed.
    if (watched == mQsl && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // Navigation and dialog keys pass through, so Tab, Escape and Enter keep working, and
        // every other key is consumed. Typing "q" stores "Q" in the model and shows it; typing "7"
        // is refused and the field keeps its letter.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Escape ||
            k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            return false;
        if (!k->text().isEmpty() && mModel.typedInQsl(k->text().at(0)))
            mQsl->setText(mModel.qsl);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmKonfiguration::testPage()
{
    // The test page is printed with the margins as typed; the margins in effect
    // stay as they were.
    Program& p = prog();
    // Raender is swapped only for the test page. It is put back after printing and also when a
    // margin cannot be read, with focus on that field.
    const std::array<double, 4> kept = p.Raender;
    for (int i = 0; i < 4; ++i) {
        double v = 0;
        if (!KonfigModel::readMargin(mRand[i]->text(), v)) {
            p.Raender = kept;
            mRand[i]->setFocus();
            return;
        }
        p.Raender[i] = v;
    }
    mTest->setEnabled(false);
    links<KonfigPrinting>().PrTestSeite();
    mTest->setEnabled(true);
    p.Raender = kept;
}

void frmKonfiguration::printerSetup()
{
    // The printer here is local, so the chosen settings are dropped when the page dialog closes.
    QPrinter printer;
    QPageSetupDialog dlg(&printer, this);
    dlg.exec();
}

void frmKonfiguration::Show0(QWidget* owner)
{
    // Records the call for error reporting. Any std::exception from building or running the dialog
    // is reported through ErrPtnr instead of leaving Show0.
    ErrPtnr::CallStack(QStringLiteral("[frmKonfiguration] Sub Show0()"));
    try {
        frmKonfiguration dlg(owner);
        dlg.exec();
    } catch (const std::exception& e) {
        ErrPtnr::OnError(QStringLiteral("frmKonfiguration"), QStringLiteral("Show0"), e);
    }
}
