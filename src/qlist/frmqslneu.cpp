#include "qlist/frmqslneu.h"
#include "frame/codepage.h"
#include "frame/markers.h"
#include "frame/qtinteraction.h"
#include "frame/qtwindowplace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

QWidget* frmQslNeuWindow::makeField(int i, QGroupBox* frame, const QFont& font)
{
    mLabel[i] = new QLabel(mModel.labels[i], frame);
    QWidget* edit = nullptr;
    if (i == QslNeuModel::Be) {
        mBe = new QPlainTextEdit(frame);
        mBe->setFont(font);
        mBe->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        mBe->setTabChangesFocus(true);
        mBe->setFixedHeight(70);
        edit = mBe;
    } else {
        mEdit[i] = new QLineEdit(frame);
        mEdit[i]->setFont(font);
        if (QslNeuModel::MaxLength[i] > 0)
            mEdit[i]->setMaxLength(QslNeuModel::MaxLength[i]);
        edit = mEdit[i];
    }
    edit->setObjectName(QStringLiteral("EQSL%1").arg(i));
    edit->installEventFilter(this);
    mLabel[i]->setBuddy(edit);
    auto* key = new QLabel(QString::fromLatin1(QslNeuModel::Keys[i]), frame);
    key->setObjectName(QStringLiteral("EQSLKey%1").arg(i));
    key->hide(); // carries the field's key, never shown
    return edit;
}

void frmQslNeuWindow::addButtons(QVBoxLayout* top)
{
    auto* buttons = new QHBoxLayout;
    mCmd = new QPushButton(mModel.commandCaption, this);
    mCmd->setObjectName(QStringLiteral("CmdQSL"));
    mCmd->setDefault(true);
    mExit = new QPushButton(mModel.exitCaption, this);
    mExit->setObjectName(QStringLiteral("CmdExit"));
    buttons->addStretch();
    buttons->addWidget(mCmd);
    buttons->addWidget(mExit);
    top->addLayout(buttons);
}

frmQslNeuWindow::frmQslNeuWindow(QslNeuModel& model, QWidget* owner) : QDialog(owner), mModel(model)
{
    setObjectName(QStringLiteral("frmQslNeu"));
    setWindowTitle(mModel.title);
    setModal(false);
    const QFont courier(QStringLiteral("Courier New"));
    auto* top = new QVBoxLayout(this);
    const int frameOf[QslNeuModel::FieldCount] = {0, 0, 0, 1, 1, 1, 1, 0};
    // 1. The two frames with their fields, in tab order.
    std::array<QGridLayout*, 2> grids{};
    for (int f = 0; f < 2; ++f) {
        mFrame[f] = new QGroupBox(mModel.frames[f], this);
        grids[f] = new QGridLayout(mFrame[f]);
        top->addWidget(mFrame[f]);
    }
    std::array<int, 2> rows{};
    for (int i : QslNeuModel::TabOrder) {
        QWidget* edit = makeField(i, mFrame[frameOf[i]], courier);
        QGridLayout* g = grids[frameOf[i]];
        g->addWidget(mLabel[i], rows[frameOf[i]], 0);
        g->addWidget(edit, rows[frameOf[i]], 1);
        ++rows[frameOf[i]];
    }
    // 2. The buttons.
    addButtons(top);

    // 3. What the model shows, the tab order and the commands.
    const bool lnVisible = mModel.lnVisible();
    mLabel[QslNeuModel::Ln]->setVisible(lnVisible);
    mEdit[QslNeuModel::Ln]->setVisible(lnVisible);
    mFrame[1]->setVisible(mModel.extrasVisible());
    // Tab order of the fields, as the model lists it.
    QWidget* previous = nullptr;
    for (int i : QslNeuModel::TabOrder) {
        QWidget* w = i == QslNeuModel::Be ? static_cast<QWidget*>(mBe) : mEdit[i];
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
    fromModel();
    connect(mCmd, &QPushButton::clicked, this, [this] { command(); });
    connect(mExit, &QPushButton::clicked, this, [this] {
        mModel.CmdExit_Click();
        hide();
        endIfDone();
    });
    adjustSize();
    if (QScreen* s = screen()) {
        QRect r = frameGeometry();
        r.moveCenter(s->geometry().center());
        move(r.topLeft());
    }
}

int frmQslNeuWindow::indexOf(QObject* o) const
{
    for (int i = 0; i < QslNeuModel::FieldCount; ++i)
        if (o == mEdit[i] || (i == QslNeuModel::Be && o == mBe))
            return i;
    return -1;
}

QString frmQslNeuWindow::textOf(int index) const
{
    return index == QslNeuModel::Be ? mBe->toPlainText() : mEdit[index]->text();
}

void frmQslNeuWindow::setTextOf(int index, const QString& text)
{
    if (index == QslNeuModel::Be)
        mBe->setPlainText(text);
    else
        mEdit[index]->setText(text);
}

void frmQslNeuWindow::toModel()
{
    for (int i = 0; i < QslNeuModel::FieldCount; ++i)
        mModel.fields[i] = unicodeTextToOem(textOf(i));
}

void frmQslNeuWindow::fromModel()
{
    for (int i = 0; i < QslNeuModel::FieldCount; ++i)
        setTextOf(i, oemTextToUnicode(mModel.fields[i]));
}

void frmQslNeuWindow::command()
{
    toModel();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    hide();
    int refused = -1;
    try {
        refused = mModel.CmdQSL_Click();
    } catch (...) {
        // The failure goes on to the error handler; the dialog comes back all
        // the same, or it would stay hidden with the menus waiting for it.
        QApplication::restoreOverrideCursor();
        fromModel();
        showAndFocus(isField(mLastField) ? mLastField : firstField());
        throw;
    }
    QApplication::restoreOverrideCursor();
    if (mModel.tag != QLatin1String("0")) {
        endIfDone();
        return;
    }
    fromModel();
    // Back after a command (the Q-list editor may have been open meanwhile):
    // the keyboard comes back to a field, whether the command came by Enter in
    // a field or by a click on its button. A field the command refused gets
    // the caret behind its text for the correction; otherwise the field the
    // user was in last comes back marked, so that the next head typed
    // replaces the last one.
    int field = refused >= 0 ? refused : mLastField;
    if (!isField(field) || !fieldWidget(field)->isVisibleTo(this))
        field = firstField();
    mMarkField = refused < 0 ? field : -1;
    showAndFocus(field);
}

bool frmQslNeuWindow::isField(int index)
{
    return index >= 0 && index < QslNeuModel::FieldCount;
}

QWidget* frmQslNeuWindow::fieldWidget(int index) const
{
    return index == QslNeuModel::Be ? static_cast<QWidget*>(mBe) : mEdit[size_t(index)];
}

int frmQslNeuWindow::firstField() const
{
    for (int i : QslNeuModel::TabOrder)
        if (fieldWidget(i)->isVisibleTo(this))
            return i;
    return -1;
}

void frmQslNeuWindow::showAndFocus(int field)
{
    show();
    takeKeyboard(this);
    if (!isField(field))
        return;
    fieldWidget(field)->setFocus(Qt::OtherFocusReason);
    // Shown again in the same pass of the event loop that hid it (and the
    // window it hid for closed), the dialog loses the activation to the main
    // window: it is asked for once more when those events have been handled.
    QTimer::singleShot(0, this, [this, field] {
        if (!isVisible())
            return;
        if (QApplication::activeWindow() != this) {
            raise();
            activateWindow();
        }
        QWidget* w = fieldWidget(field);
        if (!w->hasFocus())
            w->setFocus(Qt::OtherFocusReason);
        // Where the field had the focus already, no focus event came to mark it.
        if (field == mMarkField)
            markOrEnd(field);
    });
}

void frmQslNeuWindow::markOrEnd(int i)
{
    if (!isField(i))
        return;
    const bool mark = mMarkField == i;
    mMarkField = -1;
    if (i == QslNeuModel::Be) {
        if (mark)
            mBe->selectAll();
        else
            mBe->moveCursor(QTextCursor::End);
        return;
    }
    // Later, as the line edit places the caret at the click after its focus event.
    QLineEdit* e = mEdit[size_t(i)];
    QTimer::singleShot(0, e, [e, mark] {
        if (mark)
            e->selectAll();
        else
            e->end(false);
    });
}

void frmQslNeuWindow::run()
{
    if (mModel.tag != QLatin1String("0"))
        return;
    // The keyboard goes to the dialog, the caret into its first field.
    mMarkField = -1;
    showAndFocus(firstField());
    // Shown modeless: the event loop runs until an action ends the dialog.
    mWait.run();
    hide();
}

void frmQslNeuWindow::endIfDone()
{
    if (mModel.tag != QLatin1String("0"))
        mWait.end();
}

void frmQslNeuWindow::closeEvent(QCloseEvent* event)
{
    toModel();
    if (!mModel.Form_Unload())
        event->ignore();
    else
        QDialog::closeEvent(event);
    endIfDone();
}

void frmQslNeuWindow::reject()
{
    // Escape and the close box end the dialog like the close button.
    mModel.CmdExit_Click();
    hide();
    endIfDone();
}

bool frmQslNeuWindow::eventFilter(QObject* watched, QEvent* event)
{
    const int i = indexOf(watched);
    // The dialog losing or getting back its activation (a window that was
    // shown meanwhile, the window manager handing the keyboard on) neither
    // leaves nor enters a field: its text, mark and caret stay as they are.
    const auto reason = [event] { return static_cast<QFocusEvent*>(event)->reason(); };
    const bool windowSwitch = (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
                              (reason() == Qt::ActiveWindowFocusReason || reason() == Qt::PopupFocusReason);
    if (i >= 0 && windowSwitch) {
        if (event->type() == QEvent::FocusIn && mMarkField == i)
            markOrEnd(i);
    } else if (i >= 0) {
        if (event->type() == QEvent::FocusIn) {
            mLastField = i;
            markOrEnd(i);
        } else if (event->type() == QEvent::FocusOut) {
            mModel.fields[i] = unicodeTextToOem(textOf(i));
            mModel.fieldLeft(i);
            setTextOf(i, oemTextToUnicode(mModel.fields[i]));
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Navigation keys have no text and keep their meaning; Ctrl with a
            // letter is its control code, whatever text the platform gives it.
            QString text = key->text();
            if ((key->modifiers() & Qt::ControlModifier) && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
                text = QString(QChar(char16_t(key->key() - Qt::Key_A + 1)));
            // Escape is the dialog's cancel, whichever field has the focus;
            // Ctrl+A marks the whole field, as everywhere.
            if (text.isEmpty() || key->key() == Qt::Key_Escape || key->matches(QKeySequence::SelectAll))
                return QDialog::eventFilter(watched, event);
            // Enter is the command button, from any field.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                command();
                return true;
            }
            if (i == QslNeuModel::Ln && mModel.numberKeyRefused(text.at(0)))
                return true;
            // Delete produces no typed character of its own: it edits as usual.
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Delete)
                return QDialog::eventFilter(watched, event);
            bool beep = false;
            const std::optional<QChar> c = mModel.keyTyped(text.at(0), beep);
            if (beep)
                QApplication::beep();
            if (!c)
                return true;
            const char16_t u = c->unicode();
            if (u == 3 || u == 8)
                return QDialog::eventFilter(watched, event); // copy and backspace as usual
            if (u < 32 && u != PiMarkCode)
                return true;
            const QString insert(oemToUnicode(*c));
            if (i == QslNeuModel::Be) {
                if (mBe->toPlainText().size() < QslNeuModel::MaxLength[i])
                    mBe->insertPlainText(insert);
            } else {
                mEdit[i]->insert(insert);
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void registerQslNeuWindow(QtInteraction& ui)
{
    registerModelWindow<frmQslNeuWindow, QslNeuModel>(ui, QuestionKind::NewQsl);
}
