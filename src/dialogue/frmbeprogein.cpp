/*
 * A Qt window that shows a menu State: two columns of clickable row labels, framed heading boxes,
 * an optional designation list and, in the large size, two side panels of text rows. Mouse, key
 * and close-box input goes to the State's handlers (Menu_Click, Form_KeyPress, escapePressed,
 * Selbox_KeyPress, Selbox_MouseUp). After each input, checkChoice emits choiceMade once State::Tag
 * is no longer "0". waitForChoice and waitForSelection block on choiceMade and selectionMade. The
 * handlers that registerSelectionMenuWindows installs share one window through a static QPointer,
 * create it on demand, refresh it from the model on each question and delete it on "unload".
 */
#include "dialogue/frmbeprogein.h"
#include "dialogue/beprogein.h"
#include "frame/qtinteraction.h"
#include "frame/qtmodal.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <cmath>

using frmBEProgEin::HeadingBox;
using frmBEProgEin::MenuLabel;
using frmBEProgEin::State;

namespace {

// The window is laid out in twips, as its menus are; the screen has 15 twips
// to a pixel.
int px(double twips)
{
    // Rounds to the nearest pixel, so 1440 twips give 96 px and 22 twips give 1 px.
    return int(std::lround(twips / 15.0));
}

// Every label and heading of the window uses Arial; headings pass their own bold flag and size,
// and the rest take 8.25 points.
QFont windowFont(bool bold = false, double size = 8.25)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(size);
    f.setBold(bold);
    return f;
}

// A row caption as the label shows it: blanks kept, and the letter behind "&"
// underlined as the hot key of Help, Back and Cancel.
QString labelText(const QString& caption)
{
    QString html;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        // "&Back" becomes "<u>B</u>ack". A "&&" underlines the second "&", and a trailing "&" has
        // no letter behind it, so it falls through and shows as a plain ampersand.
        if (c == u'&' && i + 1 < caption.size()) {
            html += QStringLiteral("<u>") + QString(caption.at(++i)).toHtmlEscaped() + QStringLiteral("</u>");
        } else if (c == u' ') {
            // Rich text would collapse runs of blanks, so each one becomes a non-breaking space.
            html += QStringLiteral("&nbsp;");
        } else {
            html += QString(c).toHtmlEscaped();
        }
    }
    return html;
}

// The one window that all the handlers below share. QPointer turns null when the window is
// deleted, so the next question builds a new one.
QPointer<frmBEProgEinWindow>& currentWindow()
{
    static QPointer<frmBEProgEinWindow> window;
    return window;
}

} // namespace

frmBEProgEinWindow::frmBEProgEinWindow(State& state, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window), mState(state), mMainWindow(mainWindow)
{
    setObjectName(QStringLiteral("frmBEProgEin"));
    setFont(windowFont());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(pal);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);

    // Menu labels, headings and the list live on mCanvas inside the scroll area. The area does not
    // resize the canvas; layoutColumns sets its size.
    mArea = new QScrollArea(this);
    mArea->setFrameShape(QFrame::NoFrame);
    mArea->setWidgetResizable(false);
    mArea->viewport()->setAutoFillBackground(false);
    mArea->setFocusPolicy(Qt::NoFocus);
    mCanvas = new QWidget;
    mCanvas->setMouseTracking(true);
    // The filter on the canvas sees mouse moves over empty space, so eventFilter can clear the
    // highlight there.
    mCanvas->installEventFilter(this);
    mArea->setWidget(mCanvas);

    // Both side panels are children of the window, not the canvas, so they stay put while the menu
    // scrolls. Their viewports report mouse moves to eventFilter, which clears the highlight.
    for (QTableWidget** p : {&mPanel1, &mPanel2}) {
        auto* t = new QTableWidget(frmBEProgEin::PanelRows, 1, this);
        t->horizontalHeader()->hide();
        t->verticalHeader()->hide();
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionMode(QAbstractItemView::NoSelection);
        t->setFocusPolicy(Qt::NoFocus);
        t->setMouseTracking(true);
        t->viewport()->installEventFilter(this);
        *p = t;
    }

    // The designation list starts hidden and disabled, and refresh shows it only while
    // State::selboxVisible is set. The list and its viewport are both filtered, so its keys and
    // mouse releases reach eventFilter.
    mSelbox = new QListWidget(mCanvas);
    QFont courier(QStringLiteral("Courier New"));
    courier.setPointSizeF(9.75);
    mSelbox->setFont(courier);
    mSelbox->hide();
    mSelbox->setEnabled(false);
    mSelbox->installEventFilter(this);
    mSelbox->viewport()->installEventFilter(this);

    // Placement comes before refresh because refresh sizes the list and canvas from mArea's size,
    // which placePanels sets.
    placeWindow();
    refresh();
}

// Searches by the "box" property that refresh stores. It returns null for a hidden or empty
// heading, since refresh makes no label for those.
QLabel* frmBEProgEinWindow::headingBox(int index) const
{
    for (QLabel* l : mHeadings)
        if (l->property("box").toInt() == index)
            return l;
    return nullptr;
}

// Sizes the window from the main window's geometry, or from 1000x700 when there is none. Small
// takes 70% of width and height, 15% down; large takes 98% x 95%, 3.5% down. For example, a
// 1000x700 main window at top 0 gives a small window of 700x490 at (150, 105).
void frmBEProgEinWindow::placeWindow()
{
    QRect main(0, 0, 1000, 700);
    if (mMainWindow)
        main = mMainWindow->geometry();
    const int W = main.width(), H = main.height(), T = main.top();
    if (mState.smallSize) {
        const int w = int(0.7 * W), h = int(0.7 * H);
        setGeometry((W - w) / 2, T + int(0.15 * H), w, h);
    } else {
        const int w = int(0.98 * W), h = int(0.95 * H);
        setGeometry((W - w) / 2, T + int(0.035 * H), w, h);
    }
    // Remembered so that refresh re-places the window only when smallSize has changed.
    mSmallApplied = mState.smallSize;
    placePanels();
}

// Each panel takes 15% of the width and 46% of the height at the right edge, the second 0.5% below
// the first. For example, a width of 980 gives pw 147 and left int(970.2) - 147 = 823.
void frmBEProgEinWindow::placePanels()
{
    const int w = width(), h = height();
    const int pw = int(0.15 * w), ph = int(0.46 * h);
    const int left = int(0.99 * w) - pw;
    const int top1 = int(0.035 * h);
    mPanel1->setGeometry(left, top1, pw, ph);
    mPanel2->setGeometry(left, top1 + ph + int(0.005 * h), pw, ph);
    for (QTableWidget* t : {mPanel1, mPanel2}) {
        t->setColumnWidth(0, pw);
        // The rows share the panel height less 4 px, and each is at least 12 px.
        t->verticalHeader()->setDefaultSectionSize(std::max(12, (ph - 4) / frmBEProgEin::PanelRows));
    }
    const bool panels = !mState.smallSize;
    mPanel1->setVisible(panels);
    mPanel2->setVisible(panels);
    // In the small size the panels hide and the scroll area takes the whole width; otherwise it
    // stops 4 px short of the panels.
    mArea->setGeometry(0, 0, panels ? left - 4 : w, h);
}

// Keeps the panels and the scroll area matched to the new size; the menu columns are not laid out
// again here.
void frmBEProgEinWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placePanels();
}

void frmBEProgEinWindow::refresh()
{
    if (mSmallApplied != mState.smallSize)
        placeWindow();
    if (!mState.caption.isEmpty())
        setWindowTitle(mState.caption);

    // Side panels.
    for (int t = 1; t <= 2; ++t) {
        QTableWidget* table = panel(t);
        const QStringList& rows = mState.QbSdTxt[t];
        // Each table keeps at least PanelRows rows. Rows past the end of the model get empty
        // items, because QStringList::value returns an empty string there.
        table->setRowCount(std::max<int>(frmBEProgEin::PanelRows, int(rows.size())));
        for (int r = 0; r < table->rowCount(); ++r)
            table->setItem(r, 0, new QTableWidgetItem(rows.value(r)));
    }

    // Heading boxes.
    qDeleteAll(mHeadings);
    // Headings are rebuilt from scratch on every refresh, while layoutColumns reuses the menu
    // labels.
    mHeadings.clear();
    for (const auto& [index, box] : mState.Vortext) {
        // A hidden or empty box gets no label, so headingBox cannot find it.
        if (!box.visible || box.text.isEmpty())
            continue;
        auto* l = new QLabel(box.text, mCanvas);
        l->setProperty("box", index);
        // A model size of 8 maps to 8.25 points, the window's default size.
        l->setFont(windowFont(box.bold, box.fontSize == 8 ? 8.25 : box.fontSize));
        l->setFrameShape(QFrame::Box);
        const QFontMetricsF fm(l->font());
        // The width is the text advance plus 6 px for the frame; the height is 1.2 line heights;
        // both are rounded up.
        l->setGeometry(px(box.left), px(box.top), int(std::ceil(fm.horizontalAdvance(box.text))) + 6,
                       int(std::ceil(fm.height() * 1.2)));
        l->setMouseTracking(true);
        l->installEventFilter(this);
        l->show();
        mHeadings << l;
    }

    // The designation list sits under its heading.
    if (mState.selboxVisible) {
        // The list goes 8 px below heading 0, or at y 40 without it. It is at least 300x120 px, or
        // half the scroll area when that is larger.
        const QLabel* head = headingBox(0);
        const int top = head ? head->geometry().bottom() + 8 : 40;
        mSelbox->setGeometry(px(240), top, std::max(300, mArea->width() / 2), std::max(120, mArea->height() / 2));
        mSelbox->clear();
        mSelbox->addItems(mState.Selbox);
        // No row is current until the user picks one, so an Enter pressed first stores -1 as
        // selboxIndex.
        mSelbox->setCurrentRow(-1);
        mSelbox->show();
        mSelbox->setEnabled(true);
    } else {
        mSelbox->clear();
        mSelbox->hide();
        mSelbox->setEnabled(false);
    }

    // Laid out last, so the canvas size also takes in the headings and the list placed above.
    layoutColumns();
}

void frmBEProgEinWindow::layoutColumns()
{
    // sync grows or shrinks one column's labels to the model's length and reuses the ones that
    // remain. New labels carry their row index and column as properties, which eventFilter reads.
    auto sync = [this](QList<QLabel*>& labels, const std::vector<MenuLabel>& model, int column) {
        while (labels.size() > int(model.size()))
            delete labels.takeLast();
        while (labels.size() < int(model.size())) {
            auto* l = new QLabel(mCanvas);
            l->setProperty("row", int(labels.size()));
            l->setProperty("column", column);
            l->setAutoFillBackground(true);
            l->setMouseTracking(true);
            l->installEventFilter(this);
            labels << l;
        }
        for (int i = 0; i < labels.size(); ++i) {
            const MenuLabel& m = model[i];
            QLabel* l = labels[i];
            // The raw caption is kept as a property because the label text is HTML; widthOf
            // measures the raw caption.
            l->setProperty("caption", m.caption);
            l->setTextFormat(Qt::RichText);
            l->setText(labelText(m.caption));
            l->setFont(windowFont(m.bold));
            l->setVisible(m.visible);
        }
    };
    sync(mMenu, mState.Menu, 0);
    sync(mMenu1, mState.Menu1, 1);

    // The column is as wide as its widest caption plus five blanks, the title
    // measured in bold.
    auto widthOf = [](const QList<QLabel*>& labels, const QString& pad) {
        // Row 0 is skipped, only row 1 is measured in bold, and rows with empty captions count for
        // nothing.
        double w = 0;
        for (int i = 1; i < labels.size(); ++i)
            if (!labels[i]->property("caption").toString().isEmpty())
                w = std::max(w, QFontMetricsF(windowFont(i == 1)).horizontalAdvance(labels[i]->property("caption").toString() + pad));
        return int(std::ceil(w));
    };
    const bool twoColumns = mState.Spalte2;
    // With two columns the left column gets only two blanks of padding, so it sits closer to the
    // right one.
    const int leftWidth = widthOf(mMenu, twoColumns ? QStringLiteral("  ") : QStringLiteral("     "));
    const int rightWidth = twoColumns ? widthOf(mMenu1, QStringLiteral("     ")) : 0;
    int bottom = 0, right = 0;
    for (int i = 0; i < mMenu.size(); ++i) {
        const MenuLabel& m = mState.Menu[i];
        // The positions come from the left column's model in twips. A right-column label takes the
        // same top and height, shifted right by the left column's width.
        mMenu[i]->setGeometry(px(m.left), px(m.top), leftWidth, px(m.height));
        if (twoColumns && i < mMenu1.size()) {
            mMenu1[i]->setGeometry(px(m.left) + leftWidth, px(m.top), rightWidth, px(m.height));
            mMenu1[i]->setVisible(mState.Menu1[i].visible);
        } else if (i < mMenu1.size()) {
            // In one-column mode the right-column labels stay hidden.
            mMenu1[i]->hide();
        }
        // Only visible rows stretch the canvas.
        if (m.visible) {
            bottom = std::max(bottom, px(m.top + m.height));
            right = std::max(right, px(m.left) + leftWidth + rightWidth);
        }
    }
    // Headings and the list also stretch the canvas. The canvas gets a 20 px margin and is never
    // smaller than the area less 2 px.
    for (QLabel* h : mHeadings) {
        bottom = std::max(bottom, h->geometry().bottom());
        right = std::max(right, h->geometry().right());
    }
    if (mSelbox->isVisible()) {
        bottom = std::max(bottom, mSelbox->geometry().bottom());
        right = std::max(right, mSelbox->geometry().right());
    }
    // Long menus scroll rather than run off the window.
    mCanvas->resize(std::max(right + 20, mArea->width() - 2), std::max(bottom + 20, mArea->height() - 2));
    // A new layout drops the keyboard row and clears the highlight, since row 0 is never lit.
    mKeyRow = 0;
    highlight(0);
}

// A row is lit only when it is 3 or more and no higher than State::ZeilenAnz, so rows 0-2 never
// light up. Row 0 keeps the window background, and other rows get the button colours. The right
// column follows the left only while Spalte2 is set.
void frmBEProgEinWindow::highlight(int row)
{
    const QColor normal = palette().color(QPalette::Button);
    const QColor lit = palette().color(QPalette::Highlight);
    for (int i = 0; i < mMenu.size(); ++i) {
        const bool on = row >= 3 && i == row && i <= mState.ZeilenAnz;
        for (QLabel* l : {mMenu.value(i), mState.Spalte2 ? mMenu1.value(i) : nullptr}) {
            if (!l)
                continue;
            QPalette p = l->palette();
            p.setColor(QPalette::Window, i == 0 ? palette().color(QPalette::Window) : on ? lit : normal);
            p.setColor(QPalette::WindowText, on ? palette().color(QPalette::HighlightedText)
                                                : palette().color(QPalette::ButtonText));
            l->setPalette(p);
        }
    }
}

// The State marks a finished choice by setting Tag to anything other than "0". The emitted
// choiceMade ends the wait in waitForChoice.
void frmBEProgEinWindow::checkChoice()
{
    if (mState.Tag != QLatin1String("0"))
        emit choiceMade();
}

void frmBEProgEinWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        mState.escapePressed();
        checkChoice();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The arrows act only while State::TastWarten is set. A negative row from nextChoosableRow
        // means there is nowhere to go, so the highlight stays.
        if (mState.TastWarten) {
            const int row = mState.nextChoosableRow(mKeyRow, event->key() == Qt::Key_Down ? 1 : -1);
            if (row >= 0) {
                mKeyRow = row;
                highlight(row);
            }
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter chooses the highlighted row only if the State still calls it choosable.
        if (mState.TastWarten && mState.choosable(mKeyRow)) {
            mState.Menu_Click(mKeyRow);
            checkChoice();
        }
        return;
    default:
        break;
    }
    const QString text = event->text();
    // Any other single printable character goes to the State as a menu key; other keys go on to
    // QWidget.
    if (text.size() == 1 && text.at(0).isPrint()) {
        mState.Form_KeyPress(text.at(0));
        checkChoice();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmBEProgEinWindow::closeEvent(QCloseEvent* event)
{
    // Only the program unloads the window (it deletes it, without closing).
    // The close box does what Escape does: it leaves the designation list, or
    // chooses the menu's Cancel (or Back) row.
    event->ignore();
    // An open list is left the same way Escape in the list leaves it, and the menu is not touched.
    if (mSelbox->isVisible()) {
        mSelectionCancelled = true;
        emit selectionMade();
        return;
    }
    mState.escapePressed();
    checkChoice();
}

bool frmBEProgEinWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (mSelbox && (watched == mSelbox || watched == mSelbox->viewport())) {
        // Only key presses give a key code; every other event gives 0 here.
        const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
        if (key == Qt::Key_Escape) {
            // Escape leaves the list without a designation, as the menus' Cancel does.
            mSelectionCancelled = true;
            emit selectionMade();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter is passed to the State as key code 13 before the row is read below.
            mState.Selbox_KeyPress(13);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // Let the list select the item under the mouse first.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Runs queued, after the list has handled the release, so currentRow is the
                    // clicked item.
                    mState.Selbox_MouseUp();
                    mState.selboxIndex = mSelbox->currentRow();
                    emit selectionMade();
                },
                Qt::QueuedConnection);
            // The release is not consumed, so the list still gets it.
            return false;
        } else {
            return false;
        }
        // After Enter, the current row (-1 when there is none) is stored and the wait for a
        // selection ends.
        mState.selboxIndex = mSelbox->currentRow();
        emit selectionMade();
        return true;
    }
    auto* label = qobject_cast<QLabel*>(watched);
    // Labels with a "row" property are menu rows. Headings carry "box" instead and do not count as
    // rows.
    const bool isRow = label && label->property("row").isValid();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (isRow) {
            // A row is chosen on the press, not on the release.
            mState.Menu_Click(label->property("row").toInt());
            checkChoice();
            return true;
        }
        break;
    case QEvent::MouseMove:
        // Leaving the column (onto the window, a panel or a heading) clears the
        // highlight. The row under the mouse is also the one Enter chooses.
        mKeyRow = isRow ? label->property("row").toInt() : 0;
        highlight(mKeyRow);
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void frmBEProgEinWindow::waitForChoice()
{
    // Returns at once when the State already holds a choice.
    if (mState.Tag != QLatin1String("0"))
        return;
    takeKeyboard(this);
    setFocus();
    const HiddenWindowKeys strayKeys(this);
    waitForSignal(this, &frmBEProgEinWindow::choiceMade, this);
}

void frmBEProgEinWindow::waitForSelection()
{
    // Reset so that a cancel left over from an earlier selection is not read as this one.
    mSelectionCancelled = false;
    takeKeyboard(this);
    mSelbox->setFocus();
    waitForSignal(this, &frmBEProgEinWindow::selectionMade, this);
}

frmBEProgEinWindow* selectionMenuWindow()
{
    return currentWindow().data();
}

void registerSelectionMenuWindows(QtInteraction& ui)
{
    QtInteraction* qt = &ui;
    // ensure creates the shared window on first use. Its parent is the model's owner when that is
    // a QWidget, else the interaction's owner. WA_DeleteOnClose is set, although closeEvent
    // ignores every close.
    auto ensure = [qt](const Question& q) {
        QPointer<frmBEProgEinWindow>& w = currentWindow();
        const bool made = !w;
        if (made) {
            State& s = requireModel<State>(q);
            QWidget* owner = qobject_cast<QWidget*>(s.owner);
            w = new frmBEProgEinWindow(s, owner ? owner : qt->owner());
            w->setAttribute(Qt::WA_DeleteOnClose);
        }
        // Every question refreshes the window from the model, whether it was just made or not.
        w->refresh();
        w->show();
        // The window the entry goes on in from now on: the screens asked next
        // stand over it and give the keyboard back to it, and the window the
        // entry was started from (the Q-list editor) stays behind it.
        if (made)
            takeKeyboard(w);
        return w.data();
    };
    ui.registerHandler(QuestionKind::MenuWindow, [ensure](const Question& q) {
        // "unload" deletes the window later but clears the pointer at once, so the next question
        // builds a new window.
        if (q.key == QLatin1String("unload")) {
            if (QPointer<frmBEProgEinWindow>& w = currentWindow())
                w->deleteLater(), w = nullptr;
        } else if (q.key == QLatin1String("load") || currentWindow()) {
            ensure(q);
        }
        return Answer();
    });
    ui.registerHandler(QuestionKind::Menu, [ensure](const Question& q) {
        QPointer<frmBEProgEinWindow> w = ensure(q);
        // w is a QPointer copy, so a window deleted during the wait reads as null afterwards.
        w->waitForChoice();
        if (!w)
            return Answer::cancel(); // the window went away with the program
        Answer a;
        a.applied = true;
        return a;
    });
    ui.registerHandler(QuestionKind::Selection, [ensure](const Question& q) {
        // An empty list is cancelled without showing the window.
        if (requireModel<State>(q).Selbox.isEmpty())
            return Answer::cancel();
        QPointer<frmBEProgEinWindow> w = ensure(q);
        w->waitForSelection();
        if (!w || w->selectionCancelled())
            return Answer::cancel();
        Answer a;
        a.applied = true;
        return a;
    });
}
