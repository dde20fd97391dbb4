/*
 * A fixed-size modal dialog that draws a DiaModel as a grid of monospaced text cells, with the
 * model's buttons, check boxes and entry fields laid over it and a scroll bar for text pages. run
 * shows the model through start and rebuild, then blocks until screenEnded. Each user action
 * passes through forward. forward copies the field texts into the screen, calls the model, syncs
 * the controls, and hides the window and emits screenEnded once the model has ended. handleKey
 * routes keys by the model's mode, and clicks on painted action labels and label toggles become
 * key presses. One handler, which reuses a single dialog, serves screens and text pages.
 */
#include "dialogue/frmdia.h"
#include "dialogue/oemtext.h"
#include "dialogue/screen.h"
#include "dialogue/textpage.h"
#include "frame/qtrichtext.h"
#include "frame/qtinteraction.h"
#include "frame/qtmodal.h"
#include "frame/qtwindowplace.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <cmath>

namespace {
// The PC text-mode palette.
QColor pcColour(int n)
{
    static const QRgb colours[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
                                     0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    // n is masked to 0-15, so every value indexes the table.
    return QColor(colours[n & 15]);
}

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }
} // namespace

frmDiaWindow::frmDiaWindow(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("TARN f. Win"));
    setWindowModality(Qt::ApplicationModal);
    mFont = QFont(QStringLiteral("Courier New"), 9);
    mFont.setStyleHint(QFont::Monospace);
    mFont.setFixedPitch(true);
    setFont(mFont);
    const QFontMetricsF fm(mFont);
    // A cell is one character of the fixed-pitch font wide and the font height, rounded to whole
    // pixels, high. cellRect multiplies by these, so column 10 with 7.2 px cells starts at x 72.
    mCellW = fm.horizontalAdvance(QLatin1Char('R'));
    mCellH = int(std::nearbyint(fm.height()));
    mBar = new QScrollBar(Qt::Vertical, this);
    mBar->hide();
    mBar->installEventFilter(this);
    // Only the user's scrolling reaches the page. mInAction is set while the window moves the bar
    // itself, so that value change does not loop back into the model.
    connect(mBar, &QScrollBar::valueChanged, this, [this](int v) {
        if (mPage && !mInAction)
            forward([&] { mPage->scrollTo(v); });
    });
}

// Cell positions may be fractional, and each value is rounded on its own: a height of 1.1 rows at
// 15 px gives 17 px.
QRect frmDiaWindow::cellRect(double col, double row, double cols, double rows) const
{
    return QRect(int(std::lround(col * mCellW)), int(std::lround(row * mCellH)), int(std::lround(cols * mCellW)),
                 int(std::lround(rows * mCellH)));
}

void frmDiaWindow::run(DiaModel& model)
{
    start(model);
    // If the model has already ended after start, run returns without waiting; otherwise it blocks
    // until forward or closeEvent emits screenEnded.
    if (model.ended())
        return;
    const HiddenWindowKeys strayKeys(this);
    waitForSignal(this, &frmDiaWindow::screenEnded);
}

void frmDiaWindow::start(DiaModel& model)
{
    mModel = &model;
    // A model can be a DiaScreen, a TextPage or neither. Casts that come back null decide which
    // controls and keys are offered.
    mScreen = dynamic_cast<DiaScreen*>(&model);
    mPage = dynamic_cast<TextPage*>(&model);
    rebuild();
    show();
    // Centres the dialog on the available area of its screen, after show has given it a screen.
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    activateWindow();
    // Focus goes to the scroll bar of a text page that shows it. Otherwise it goes to the field
    // named by startEntry, with its text selected, then to the first empty field, and last to the
    // window.
    if (mPage && mBar->isVisible()) {
        mBar->setFocus();
    } else if (!mFields.isEmpty()) {
        QLineEdit* named = mScreen ? entryField(mScreen->startEntry) : nullptr;
        if (named) {
            named->setFocus(Qt::OtherFocusReason);
            named->selectAll();
        } else {
            firstFieldToFill()->setFocus();
        }
    } else {
        setFocus();
    }
}

void frmDiaWindow::rebuild()
{
    // 1. The controls of the previous screen go (they stay loaded but hidden, as the raster reuses them)
    qDeleteAll(mButtons);
    mButtons.clear();
    qDeleteAll(mChecks);
    mChecks.clear();
    qDeleteAll(mFields);
    mFields.clear();
    // Text shifts belong to one screen and are filled again by addCheckBox.
    mTextFrom.clear();

    // 2. The window's size and title
    const int barWidth = mPage ? mBar->sizeHint().width() : 0;
    // The dialog is columns x rows cells, plus the bar width for a text page, and cannot be
    // resized.
    setFixedSize(int(std::lround(mModel->columns * mCellW)) + barWidth, mModel->rows * mCellH);
    if (!mModel->caption.isEmpty())
        setWindowTitle(screenText(mModel->caption));

    // 3. The screen's buttons, check boxes and entry fields
    addButtons();
    if (mScreen) {
        // mChecks stays parallel to toggles, with null for label toggles, because syncControls and
        // checkBox look a box up by its toggle number.
        for (const ToggleControl& t : mScreen->toggles)
            mChecks << (t.kind == ToggleControl::CheckBox ? addCheckBox(t) : nullptr);
        for (const EntryField& f : mScreen->fields)
            addEntryField(f);
    }

    // 4. The scroll bar of a text page
    placeScrollBar(barWidth);
    // Sets the boxes' checked states from the model, which the new boxes do not have yet.
    syncControls();
}

void frmDiaWindow::addButtons()
{
    for (int i = 0; i < mModel->buttons.size(); ++i) {
        const ScreenButton& b = mModel->buttons[i];
        auto* pb = new QPushButton(screenText(b.caption), this);
        // With autoDefault off, Enter is not taken by a button; handleKey sends it to the model.
        pb->setAutoDefault(false);
        pb->setToolTip(screenText(b.toolTip));
        pb->setGeometry(cellRect(b.left, b.top, b.width, b.height));
        // The filter makes keys pressed while a button has focus still reach handleKey.
        pb->installEventFilter(this);
        // i is captured by value. The click reaches the model through forward, as a key would.
        connect(pb, &QPushButton::clicked, this, [this, i] { forward([&] { mModel->clickButton(i); }); });
        pb->show();
        mButtons << pb;
    }
}

QCheckBox* frmDiaWindow::addCheckBox(const ToggleControl& t)
{
    auto* box = new QCheckBox(screenText(t.caption.trimmed()), this);
    // The box fits its row with room above and below, so that the
    // boxes of rows one under the other stand apart, and a whole
    // cell, the blank of a text line, lies between it and its key
    // digit: with less the digit seems to touch the box.
    const int side = std::max(8, int(mCellH) - 4);
    box->setStyleSheet(QStringLiteral("QCheckBox { spacing: %1px; } "
                                      "QCheckBox::indicator { width: %2px; height: %2px; }")
                           .arg(std::max(6, int(std::ceil(mCellW)) + 1))
                           .arg(side));
    // The box and its key stand side by side in whole cells; the
    // text of the line begins a blank behind them (see textShift).
    const int cells = std::max(1, int(std::ceil(box->sizeHint().width() / mCellW)));
    box->setGeometry(cellRect(t.col, t.row, cells, 1));
    const int free = t.col + cells + 1;
    // For each row only the box that reaches furthest right is kept; its column and first free
    // cell drive textShift.
    if (!mTextFrom.contains(t.row) || mTextFrom[t.row].second < free)
        mTextFrom[t.row] = {t.col, free};
    box->installEventFilter(this);
    const int number = t.number;
    connect(box, &QCheckBox::clicked, this, [this, number] { forward([&] { mScreen->clickCheckBox(number); }); });
    box->show();
    return box;
}

void frmDiaWindow::addEntryField(const EntryField& f)
{
    auto* edit = new QLineEdit(fieldToDisplay(f.text), this);
    edit->setFrame(false);
    edit->setFont(mFont);
    // The marker's filler characters give the entry length; the field
    // shows two cells more so that the cursor has room behind the text.
    edit->setMaxLength(std::max(1, f.width - 2));
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, pcColour(7));
    pal.setColor(QPalette::Text, pcColour(0));
    edit->setPalette(pal);
    // 1.1 rows high, so the edit slightly overlaps the row below.
    edit->setGeometry(cellRect(f.col, f.row, f.width, 1.1));
    edit->installEventFilter(this);
    edit->show();
    mFields << edit;
}

void frmDiaWindow::placeScrollBar(int barWidth)
{
    if (!mPage) {
        mBar->hide();
        return;
    }
    // The bar starts one row down and spans 21 rows.
    mBar->setGeometry(width() - barWidth, mCellH, barWidth, 21 * mCellH);
    // While mInAction is set, the valueChanged handler ignores the range and value set from the
    // page.
    mInAction = true;
    mBar->setRange(0, mPage->scrollMax);
    mBar->setPageStep(mPage->scrollLargeStep);
    // firstShown counts from 1 and the bar from 0.
    mBar->setValue(mPage->firstShown - 1);
    mInAction = false;
    mBar->setVisible(mPage->scrollBarVisible);
}

void frmDiaWindow::syncControls()
{
    // mChecks.value gives null for label toggles and for numbers out of range, so those are
    // skipped.
    if (mScreen) {
        for (const ToggleControl& t : mScreen->toggles)
            if (QCheckBox* box = mChecks.value(t.number))
                box->setChecked(t.value != 0);
    }
    if (!mModel->caption.isEmpty())
        setWindowTitle(screenText(mModel->caption));
    update();
}

QLineEdit* frmDiaWindow::firstFieldToFill() const
{
    // The fields that come filled in (a database letter, a default) are
    // skipped: the user starts where there is something to type.
    for (QLineEdit* edit : mFields)
        if (edit->text().trimmed().isEmpty())
            return edit;
    // When every field is filled, the first one gets focus. start calls this only when there are
    // fields.
    return mFields.front();
}

QLineEdit* frmDiaWindow::entryField(int index) const
{
    if (!mScreen)
        return nullptr;
    // fieldOfIndex maps the screen's index to a field position. A negative or too large position
    // gives null.
    const int pos = mScreen->fieldOfIndex(index);
    return pos < 0 ? nullptr : mFields.value(pos);
}

QCheckBox* frmDiaWindow::checkBox(int toggleNumber) const
{
    return mChecks.value(toggleNumber);
}

// Copies each edit's text back in field order, converted from its display form. forward and
// closeEvent call this before the model acts, so the model sees what was typed.
void frmDiaWindow::pushFields()
{
    if (!mScreen)
        return;
    for (int i = 0; i < mFields.size(); ++i)
        mScreen->setFieldText(i, fieldFromDisplay(mFields[i]->text()));
}

template <typename F> void frmDiaWindow::forward(F action)
{
    // An ended model takes no more actions, including late clicks or scroll-bar moves.
    if (!mModel || mModel->ended())
        return;
    pushFields();
    // mInAction keeps the scroll bar's valueChanged from calling back into the model during the
    // action.
    mInAction = true;
    action();
    mInAction = false;
    syncControls();
    if (mModel->ended()) {
        hide();
        emit screenEnded();
        return;
    }
    if (mScreen && mScreen->refusedField >= 0) {
        // The screen stays open: say why, and put the user back into the field
        // with its text marked, so that typing replaces it.
        QLineEdit* field = mFields.value(mScreen->refusedField);
        // takeRefusal yields the message shown. The field comes from mFields by the index the
        // screen reported, and a stale index gives null and no focus change.
        showRefusal(mScreen->takeRefusal());
        if (field) {
            field->setFocus(Qt::OtherFocusReason);
            field->selectAll();
        }
    }
}

bool frmDiaWindow::handleKey(QKeyEvent* event, QObject* target)
{
    if (!mModel || mModel->ended())
        return false;
    const int key = event->key();
    const QString mode = mModel->mode;
    // Enter and Escape go to the model in every mode, BTX included.
    if (isEnter(key)) {
        forward([&] { mModel->pressEnter(); });
        return true;
    }
    if (key == Qt::Key_Escape) {
        forward([&] { mModel->pressEscape(); });
        return true;
    }
    // In mode BTX every other key goes on to the focused control.
    if (mode == QLatin1String("BTX"))
        return false;
    if (mode == QLatin1String("E")) {
        auto* edit = qobject_cast<QLineEdit*>(target);
        if (!edit)
            return false;
        // Up and Down move between the entry fields, as Tab does.
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            const int at = int(mFields.indexOf(edit));
            const int to = at + (key == Qt::Key_Down ? 1 : -1);
            if (at >= 0 && to >= 0 && to < mFields.size())
                mFields[to]->setFocus(key == Qt::Key_Down ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        // Ctrl+P inserts through InsertPi instead of typing.
        if (key == Qt::Key_P && (event->modifiers() & Qt::ControlModifier)) {
            InsertPi(edit);
            return true;
        }
        const QString text = event->text();
        if (text.size() != 1 || !text[0].isPrint() || (event->modifiers() & Qt::ControlModifier))
            return false; // Backspace, arrows and editing keys pass
        // typedInto can refuse the key (null: a beep, and the key is eaten), swap it for another
        // character (which is inserted instead), or accept it unchanged (the edit types it).
        const QChar typed = mScreen->typedInto(int(mFields.indexOf(edit)), text[0]);
        if (typed.isNull()) {
            QApplication::beep();
            return true;
        }
        if (typed != text[0]) {
            edit->insert(QString(typed));
            return true;
        }
        return false;
    }
    const QString text = event->text();
    if (text.size() != 1 || !text[0].isPrint())
        return false;
    // Outside entry mode the model works with the OEM form of the character; a character without
    // one passes on.
    const QChar c = unicodeToOem(text[0]);
    if (c.isNull())
        return false;
    // In mode Q every printable key goes to the model.
    if (mode == QLatin1String("Q")) {
        forward([&] { mModel->pressKey(c); });
        return true;
    }
    // Input screen without entry fields: keys of the screen act, others go to the focused control.
    if (mScreen && mScreen->keyTypes.contains(u',' + QString(c) + u'=')) {
        // keyTypes lists the screen's keys as ",c=" entries, so a key acts only if its entry is
        // present.
        forward([&] { mModel->pressKey(c); });
        return true;
    }
    return false;
}

// The buttons, boxes, fields and scroll bar all install this filter, so keys are handled the same
// wherever focus sits. Keys that are not handled go on to the control.
bool frmDiaWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event), watched))
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmDiaWindow::keyPressEvent(QKeyEvent* event)
{
    // An ignored key goes on to the parent widget.
    if (!handleKey(event, this))
        event->ignore();
}

void frmDiaWindow::clickAt(const QPoint& pos)
{
    if (!mScreen)
        return;
    // Action labels and label toggles send their key as a keystroke.
    for (const ActionLabel& a : mScreen->actions)
        if (cellRect(a.col, a.row, 4, 1).contains(pos)) {
            // An action label is 4 cells wide, matching how paintEvent draws it.
            const QChar key = a.key;
            // Action labels act only in mode Q or with no mode, but any hit on one ends the
            // search.
            if (mScreen->mode == QLatin1String("Q") || mScreen->mode.isEmpty())
                forward([&] { mScreen->pressKey(key); });
            return;
        }
    for (const ToggleControl& t : mScreen->toggles)
        if (t.kind == ToggleControl::Label && cellRect(t.col, t.row, t.width, 1).contains(pos)) {
            const QChar key = t.key;
            // Label toggles act only when the screen has no mode.
            if (mScreen->mode.isEmpty())
                forward([&] { mScreen->pressKey(key); });
            return;
        }
}

void frmDiaWindow::mousePressEvent(QMouseEvent* event)
{
    clickAt(event->position().toPoint());
}

void frmDiaWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    clickAt(event->position().toPoint());
}

void frmDiaWindow::closeEvent(QCloseEvent* event)
{
    if (!mModel || mModel->ended()) {
        event->accept();
        return;
    }
    // Fields are pushed first, so the cancel sees the typed text.
    pushFields();
    // The close box is the screen's cancel (its Escape); a screen without one
    // keeps the close box for the cases closeBox() lets through.
    mModel->pressEscape();
    if (mModel->ended() || mModel->closeBox()) {
        event->accept();
        hide();
        emit screenEnded();
        return;
    }
    // Ignoring the event keeps the screen open.
    event->ignore();
}

int frmDiaWindow::textShift(const DrawnText& t) const
{
    // A text that would start under a check box on its row moves right to
    // the first free cell behind it.
    const auto it = mTextFrom.constFind(t.row);
    // Texts that start left of the box's column are not moved.
    if (it == mTextFrom.constEnd() || t.col < it->first)
        return 0;
    int lead = 0;
    while (lead < t.text.size() && t.text[lead] == u' ')
        ++lead;
    // With the box's first free cell at 10, a text at column 2 with two leading blanks moves 10 -
    // (2 + 2) = 6 cells, so its first non-blank lands on column 10.
    return std::max(0, it->second - (t.col + lead));
}

QRect frmDiaWindow::drawnTextInk(int index) const
{
    // Gives the cell rectangle of a text's visible characters after its shift, without leading or
    // trailing blanks. An index out of range gives an empty rectangle.
    if (!mModel || index < 0 || index >= mModel->texts.size())
        return {};
    const DrawnText& t = mModel->texts[index];
    int lead = 0;
    while (lead < t.text.size() && t.text[lead] == u' ')
        ++lead;
    // Trimmed length, so trailing blanks add no width.
    const int length = int(t.text.trimmed().size());
    return cellRect(t.col + textShift(t) + lead, t.row, length, 1);
}

void frmDiaWindow::paintEvent(QPaintEvent*)
{
    if (!mModel)
        return;
    QPainter p(this);
    p.setFont(mFont);
    const CellColours win = schemeColours(mModel->scheme);
    // The whole window is first filled with the scheme's background.
    p.fillRect(rect(), pcColour(win.bg));
    for (const DrawnText& t : mModel->texts) {
        // Each text's background runs one cell past its last character.
        const QRect r = cellRect(t.col + textShift(t), t.row, t.text.size() + 1, 1);
        const CellColours c = attributeColours(t.attr);
        p.fillRect(r, pcColour(c.bg));
        p.setPen(pcColour(c.fg));
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, screenText(t.text));
    }
    if (!mScreen)
        return;
    for (const ActionLabel& a : mScreen->actions) {
        const QRect r = cellRect(a.col, a.row, 4, 1);
        p.fillRect(r, pcColour(7));
        p.setPen(pcColour(0));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        // The label shows its key centred inside a one-pixel frame.
        p.drawText(r, Qt::AlignCenter, screenText(QString(a.key)));
    }
    for (const ToggleControl& t : mScreen->toggles) {
        if (t.kind != ToggleControl::Label)
            continue;
        const QRect r = cellRect(t.col, t.row, t.width, 1);
        p.fillRect(r, pcColour(7));
        p.setPen(pcColour(0));
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, screenText(t.labelText()));
    }
}

void registerDialogueWindows(QtInteraction& ui)
{
    // A shared pointer lets both registered copies of the handler use one dialog, created on the
    // first question and kept for later ones.
    auto window = std::make_shared<std::unique_ptr<frmDiaWindow>>();
    const QtInteraction::Handler handler = [window](const Question& q) {
        // Questions without a DiaModel are cancelled.
        DiaModel* model = modelOf<DiaModel>(q);
        if (!model)
            return Answer::cancel();
        if (!*window)
            *window = std::make_unique<frmDiaWindow>();
        (*window)->run(*model);
        Answer a;
        a.applied = true;
        return a;
    };
    ui.registerHandler(QuestionKind::Screen, handler);
    ui.registerHandler(QuestionKind::TextPage, handler);
}
