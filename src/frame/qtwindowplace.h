#pragma once
#include <QObject>
#include <QPointer>
#include <QRect>

class QEvent;
class QWidget;

// Where the program's windows stand on the screen and where the keyboard goes
// when a dialog or box that took it goes away.

// The window the user works in: the modal dialog, the window on its way to the
// keyboard (takeKeyboard) or the active window, else the window a closing
// dialog gave the keyboard back to, else fallback. A message or a dialog
// belongs there, so that it stands over it.
QWidget* windowInUse(QWidget* fallback = nullptr);

// Raises window, asks the window manager for the keyboard and counts window as
// the one the user works in until the window manager has handed it over: a
// box or dialog asked meanwhile stands over it and gives the keyboard back to
// it, not to the window that still held the keyboard (which would be raised
// over it).
void takeKeyboard(QWidget* window);

// Where the keyboard is, to give it back when a dialog or box that took it goes
// away. Left to itself, the window manager hands the keyboard to the window
// that the closing one stood over (the owner, the main window, unless said
// otherwise), and the offscreen platform to none.
class FocusReturn {
public:
    // Notes the widget with the keyboard and its window (the active window when
    // no widget has it). Between a window's request for the keyboard and the
    // window manager's answer that is the window that asked; where no window
    // is active, the window a closing dialog gave the keyboard back to.
    void remember();
    // The window noted; null when none was active or it is gone.
    QWidget* window() const;
    // Activates the window noted and gives the widget noted the keyboard, where
    // they are still shown (and the widget enabled). Until the window manager
    // has activated it, the window counts as the window in use.
    void giveBack() const;

private:
    QPointer<QWidget> mWidget;
    QPointer<QWidget> mWindow;
};

// The keyboard of a box that shows while a run goes on (a progress list or
// box): the box stands over the window the user works in and, when it goes
// while it has the keyboard, gives the keyboard back there.
class BoxFocus {
public:
    // Before the box shows: notes the window in use and makes the box stand
    // over it. Nothing when the box is shown already.
    void showing(QWidget* box);
    // Hides the box; the keyboard goes back where it was when the box came,
    // unless another window took it meanwhile.
    void hiding(QWidget* box);

private:
    FocusReturn mReturn;
};

// While it lives, a key pressed into a window that is no longer shown goes to
// target instead: the platform can keep its keyboard on a box that closed (the
// progress list of a printout), and every key the user then types into the
// question that waits would be lost.
class HiddenWindowKeys : public QObject {
public:
    explicit HiddenWindowKeys(QWidget* target);
    ~HiddenWindowKeys() override;
    HiddenWindowKeys(const HiddenWindowKeys&) = delete;
    HiddenWindowKeys& operator=(const HiddenWindowKeys&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> mTarget;
};

// Makes a dialog stand over window (its top-level window) for the window
// manager, which keeps it above that window and gives that window the keyboard
// when it closes; who owns the dialog does not change. Without a window shown,
// the dialog stands over its owner again. Call it before the dialog shows.
void standOver(QWidget* dialog, QWidget* window);

// The width a window needs for its whole title in the title bar (the text and
// room for the window manager's buttons), at most maxWidth: a window whose
// content is narrower than its title is widened to it where the screen has room.
int titleBarWidth(const QWidget* window, int maxWidth = 700);

// Where a window stands on its screen: centred, or in the top right corner.
enum class ScreenPlace { Centre, TopRight };
// Moves a top-level window into the free area of its screen (panels and task
// bars excluded) with its title bar and borders; a window not yet decorated
// keeps room for a usual decoration. A window larger than that area is made
// smaller first. Call it after the window has its size.
void placeInsideScreen(QWidget* window, ScreenPlace place);
// The free area of the window's screen that its client part may take (the
// decoration kept free); empty without a screen.
QRect freeClientArea(const QWidget* window);

// Where a popup (a menu, a list of parameters) opens at the point at, needing
// the size needed: inside the free area of the screen below room for a title
// bar, so that it never reaches the top edge; below the point where it fits or
// where the room is larger, else above it; its height cut to that room (the
// popup scrolls the rest), at least minHeight.
QRect popupPlace(const QPoint& at, const QSize& needed, int minHeight);
