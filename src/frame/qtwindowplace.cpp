#include "frame/qtwindowplace.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// The window the keyboard is on its way to. The window manager hands the
// keyboard over some time after it was asked, when the program has gone on
// already: a box asked in between would otherwise stand over (and give the
// keyboard back to) the window that held the keyboard before, or over none.
struct KeyboardWay {
    QPointer<QWidget> claimed;     // asked for the keyboard itself (takeKeyboard)
    QPointer<QWidget> claimedOver; // the window that was active when it asked
    QPointer<QWidget> handedBack;  // given the keyboard back by a closing dialog or box
};

KeyboardWay& keyboardWay()
{
    static KeyboardWay way;
    return way;
}

QWidget* shownOrNull(const QPointer<QWidget>& w)
{
    return w && w->isVisible() ? w.data() : nullptr;
}

// The way is over when the window manager has activated a window: the one that
// asked, or another than the one that held the keyboard when it asked (the
// user went elsewhere meanwhile).
void watchActivation()
{
    static bool watching = false;
    if (watching || !qApp)
        return;
    watching = true;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* now) {
        if (!now)
            return;
        KeyboardWay& k = keyboardWay();
        k.handedBack = nullptr;
        const bool staleAgain = k.claimedOver && k.claimedOver->windowHandle() == now;
        if (k.claimed && (k.claimed->windowHandle() == now || !staleAgain)) {
            k.claimed = nullptr;
            k.claimedOver = nullptr;
        }
    });
}

// The window that asked for the keyboard, while the window manager has not
// handed it over: Qt still counts the window that held it active, or none.
QWidget* claimingWindow(const QWidget* active)
{
    const KeyboardWay& k = keyboardWay();
    QWidget* claimed = shownOrNull(k.claimed);
    return claimed && claimed != active && (!active || active == k.claimedOver) ? claimed : nullptr;
}

} // namespace

QWidget* windowInUse(QWidget* fallback)
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    QWidget* active = QApplication::activeWindow();
    if (QWidget* claimed = claimingWindow(active))
        return claimed;
    if (active)
        return active;
    if (QWidget* back = shownOrNull(keyboardWay().handedBack))
        return back;
    return fallback;
}

void takeKeyboard(QWidget* window)
{
    if (!window)
        return;
    window = window->window();
    watchActivation();
    QWidget* active = QApplication::activeWindow();
    KeyboardWay& k = keyboardWay();
    if (active != window) {
        k.claimed = window;
        k.claimedOver = active;
    }
    window->raise();
    window->activateWindow();
}

void FocusReturn::remember()
{
    mWidget = QApplication::focusWidget();
    mWindow = mWidget ? mWidget->window() : QApplication::activeWindow();
    QWidget* instead = claimingWindow(mWindow);
    if (!instead && !mWindow)
        instead = shownOrNull(keyboardWay().handedBack);
    if (instead) {
        mWindow = instead;
        mWidget = instead->focusWidget();
    }
}

QWidget* FocusReturn::window() const
{
    return mWindow;
}

void FocusReturn::giveBack() const
{
    // Asked of the window manager even where Qt still counts the window active:
    // a box that closes at once may get the keyboard from the window manager
    // only after it is gone, and then nothing would hand it back.
    if (mWindow && mWindow->isVisible() && mWindow->windowHandle()) {
        mWindow->windowHandle()->requestActivate();
        if (QApplication::activeWindow() != mWindow) {
            watchActivation();
            keyboardWay().handedBack = mWindow;
        }
    }
    if (mWidget && mWidget->isVisible() && mWidget->isEnabled())
        mWidget->setFocus(Qt::OtherFocusReason);
}

void BoxFocus::showing(QWidget* box)
{
    if (box->isVisible())
        return;
    mReturn.remember();
    if (mReturn.window() == box) // still counted active after its last use
        mReturn = FocusReturn();
    standOver(box, mReturn.window());
}

void BoxFocus::hiding(QWidget* box)
{
    const QWidget* active = QApplication::activeWindow();
    const bool giveBack = box->isVisible() && (!active || active == box || active == mReturn.window());
    box->hide();
    if (giveBack)
        mReturn.giveBack();
    mReturn = FocusReturn();
}

HiddenWindowKeys::HiddenWindowKeys(QWidget* target) : mTarget(target)
{
    if (qApp)
        qApp->installEventFilter(this);
}

HiddenWindowKeys::~HiddenWindowKeys()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool HiddenWindowKeys::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    // Each key comes to the native window first and then to a widget in it:
    // it is taken once, from the widget.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !mTarget || !mTarget->isVisible() || widget->window()->isVisible())
        return false;
    if (type == QEvent::ShortcutOverride)
        return false;
    QWidget* to = mTarget->focusWidget();
    QCoreApplication::sendEvent(to && to->window() == mTarget->window() ? to : mTarget.data(), event);
    return true;
}

void standOver(QWidget* dialog, QWidget* window)
{
    if (!window || !window->isVisible())
        window = dialog->parentWidget();
    QWidget* over = window ? window->window() : nullptr;
    if (!dialog->isWindow() || over == dialog)
        return;
    // The native window is made now, so that it is shown with this transient
    // parent; who owns the dialog stays as it was.
    dialog->winId();
    if (QWindow* handle = dialog->windowHandle())
        handle->setTransientParent(over ? over->windowHandle() : nullptr);
}

int titleBarWidth(const QWidget* window, int maxWidth)
{
    // The window manager draws the title in a bold font of its own, often
    // larger than the window's: a third more than the window's bold font.
    QFont bold = window->font();
    bold.setBold(true);
    const int wanted = QFontMetrics(bold).horizontalAdvance(window->windowTitle()) * 4 / 3 + 120;
    int limit = maxWidth;
    if (const QScreen* s = window->screen())
        limit = std::min(limit, s->availableGeometry().width() - 40);
    return std::min(wanted, limit);
}

namespace {
// The decoration the window manager adds around the client part; before the
// window is decorated, room for a usual title bar and border.
QMargins decorationOf(const QWidget* window)
{
    const QRect client = window->geometry();
    const QRect frame = window->frameGeometry();
    const QMargins m(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                     frame.bottom() - client.bottom());
    return m.isNull() ? QMargins(8, 32, 8, 8) : m;
}
} // namespace

QRect freeClientArea(const QWidget* window)
{
    const QScreen* s = window->screen();
    return s ? s->availableGeometry().marginsRemoved(decorationOf(window)) : QRect();
}

void placeInsideScreen(QWidget* window, ScreenPlace place)
{
    const QRect free = freeClientArea(window);
    if (free.isEmpty())
        return;
    const QSize fitted = window->size().boundedTo(free.size());
    if (fitted != window->size()) {
        if (window->minimumSize() == window->maximumSize())
            window->setFixedSize(fitted);
        else
            window->resize(fitted);
    }
    QRect client(QPoint(), window->size());
    if (place == ScreenPlace::Centre)
        client.moveCenter(free.center());
    else
        client.moveTopRight(free.topRight());
    // Inside on every side (a centred window of odd size may stand out by one).
    client.moveLeft(std::max(free.left(), std::min(client.left(), free.right() - client.width() + 1)));
    client.moveTop(std::max(free.top(), std::min(client.top(), free.bottom() - client.height() + 1)));
    // The client part is placed, not the frame's corner: a window shown but
    // not yet decorated counts no frame, and moving its corner would put the
    // client there and its title bar above the screen.
    window->setGeometry(client);
}

QRect popupPlace(const QPoint& at, const QSize& needed, int minHeight)
{
    QRect free(at, needed);
    if (const QScreen* s = QGuiApplication::screenAt(at)) {
        const int titleBar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8;
        free = s->availableGeometry().adjusted(0, titleBar, 0, 0);
    }
    const int y = std::clamp(at.y(), free.top(), free.bottom() + 1);
    const int below = free.bottom() + 1 - y;
    const int above = y - free.top();
    const bool down = needed.height() <= below || below >= above;
    const int height = std::max(minHeight, std::min(needed.height(), down ? below : above));
    const int x = std::max(free.left(), std::min(at.x(), free.right() + 1 - needed.width()));
    return QRect(x, down ? y : y - height, needed.width(), height);
}
