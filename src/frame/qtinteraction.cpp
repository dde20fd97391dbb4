#include "frame/qtinteraction.h"
#include "frame/markers.h"
#include "frame/frmerrptnr.h"
#include "frame/frminfobox.h"
#include "frame/frminfolist.h"
#include "frame/paths.h"
#include "frame/restext.h"

#include <QApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTranslator>
#include <QWindow>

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

namespace {

// Puts the keyboard back where it was before a box took it.
class FocusKeeper {
public:
    FocusKeeper() { mPlace.remember(); }
    ~FocusKeeper() { mPlace.giveBack(); }
    FocusKeeper(const FocusKeeper&) = delete;
    FocusKeeper& operator=(const FocusKeeper&) = delete;

private:
    FocusReturn mPlace;
};

} // namespace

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

bool installQtTranslations(int langNr)
{
    static QPointer<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed.data();
    }
    // The interface language decides, not the system locale: a German
    // interface under C.UTF-8 still gets German standard buttons.
    const QLocale locale = languageLocale(langNr);
    if (langNr == 2)
        return true; // Qt's own texts are English
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    installed = t;
    return true;
}

QtInteraction::QtInteraction()
{
    registerHandler(QuestionKind::Error, [this](const Question& q) { return frmErrPtnr::ask(q, mOwner); });
    // A directory (the folder of another component file to merge, "be.mixdat"):
    // the text is the dialog's title, the parameters' folder the one it opens in.
    registerHandler(QuestionKind::Directory, [this](const Question& q) {
        FocusKeeper keep;
        const QString start = paramsOf<FileParams>(q).dir;
        const QString dir = QFileDialog::getExistingDirectory(windowInUse(mOwner), q.text,
                                                              start.isEmpty() ? QString() : nativePath(start));
        return dir.isEmpty() ? Answer::cancel() : Answer::word(QDir::toNativeSeparators(dir));
    });
}

QtInteraction::~QtInteraction()
{
    // Windows without an owner are ours to delete; the others go with their owner.
    if (mList && !mList->parent())
        delete mList.data();
    if (mBox && !mBox->parent())
        delete mBox.data();
}

InfoList& QtInteraction::infoList()
{
    if (!mList)
        mList = new frmInfoList(mOwner);
    return *mList;
}

InfoBox& QtInteraction::infoBox()
{
    if (!mBox)
        mBox = new frmInfoBox(mOwner);
    return *mBox;
}

const QtInteraction::Handler* QtInteraction::handlerOf(QuestionKind kind) const
{
    const auto it = mHandlers.find(kind);
    return it != mHandlers.end() ? &it->second : nullptr;
}

namespace {
// Dialogs that stand over the window the user works in and end with an answer:
// when one closes, the keyboard goes back to that window (the Q-list editor
// after its find, copy, export and list commands), not to the main window that
// owns every dialog. Windows that stay open or come back for the next question
// (the selection menus, the editors) are not among them.
bool returnsFocus(QuestionKind kind)
{
    switch (kind) {
    case QuestionKind::Screen:
    case QuestionKind::TextPage:
    case QuestionKind::Value:
    case QuestionKind::OpenFile:
    case QuestionKind::SaveFile:
    case QuestionKind::Directory:
    case QuestionKind::DirectoryOrFile:
    case QuestionKind::Preview:
    case QuestionKind::Profile:
    case QuestionKind::Error:
    case QuestionKind::NormChoice:
    case QuestionKind::Input:
    case QuestionKind::NewQsl:
    case QuestionKind::DesignationMatch:
        return true;
    default:
        return false;
    }
}
} // namespace

Answer QtInteraction::ask(const Question& q)
{
    if (const Handler* handler = handlerOf(q.kind)) {
        if (!returnsFocus(q.kind))
            return (*handler)(q);
        FocusKeeper keep;
        return (*handler)(q);
    }
    if (q.kind == QuestionKind::Message)
        return Answer::button(messageBox(q.key, q.text, q.buttons));
    // A question without a window of its own: show it as a message, then cancel.
    FocusKeeper keep;
    QMessageBox::information(windowInUse(mOwner), QStringLiteral("TARN"), q.text.isEmpty() ? questionKindWord(q.kind) + u' ' + q.key : q.text);
    return Answer::cancel();
}

void QtInteraction::notify(const Question& q)
{
    if (const Handler* handler = handlerOf(q.kind))
        (*handler)(q);
}

bool QtInteraction::answers(QuestionKind kind) const
{
    return kind == QuestionKind::Message || handlerOf(kind);
}

void QtInteraction::registerHandler(QuestionKind kind, Handler handler)
{
    mHandlers.insert_or_assign(kind, std::move(handler));
}

int QtInteraction::messageBox(const QString& id, const QString& text, int buttons, const QString& title)
{
    if (const Handler* handler = handlerOf(QuestionKind::Message)) {
        Question q;
        q.kind = QuestionKind::Message;
        q.key = id;
        q.text = text;
        q.buttons = buttons;
        return (*handler)(q).code;
    }
    FocusKeeper keep;
    QMessageBox box(windowInUse(mOwner));
    box.setWindowTitle(title.isEmpty() ? QStringLiteral("TARN") : title);
    QString shown = withPiShown(text);
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    box.setText(shown);
    switch (buttons & 0x70) {
    case Mb::Critical: box.setIcon(QMessageBox::Critical); break;
    case Mb::QuestionIcon: box.setIcon(QMessageBox::Question); break;
    case Mb::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Mb::Information: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct B { QMessageBox::StandardButton sb; int code; };
    std::vector<B> set;
    switch (buttons & 7) {
    case Mb::OKCancel: set = {{QMessageBox::Ok, Mb::OK}, {QMessageBox::Cancel, Mb::Cancel}}; break;
    case Mb::AbortRetryIgnore:
        set = {{QMessageBox::Abort, Mb::Abort}, {QMessageBox::Retry, Mb::Retry}, {QMessageBox::Ignore, Mb::Ignore}};
        break;
    case Mb::YesNoCancel:
        set = {{QMessageBox::Yes, Mb::Yes}, {QMessageBox::No, Mb::No}, {QMessageBox::Cancel, Mb::Cancel}};
        break;
    case Mb::YesNo: set = {{QMessageBox::Yes, Mb::Yes}, {QMessageBox::No, Mb::No}}; break;
    case Mb::RetryCancel: set = {{QMessageBox::Retry, Mb::Retry}, {QMessageBox::Cancel, Mb::Cancel}}; break;
    default: set = {{QMessageBox::Ok, Mb::OK}}; break;
    }
    QMessageBox::StandardButtons all;
    for (const B& b : set)
        all |= b.sb;
    box.setStandardButtons(all);
    const int def = (buttons & Mb::DefaultButton3) ? 2 : (buttons & Mb::DefaultButton2) ? 1 : 0;
    if (def < int(set.size()))
        box.setDefaultButton(set[def].sb);
    const auto r = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const B& b : set)
        if (b.sb == r)
            return b.code;
    return (buttons & 7) == Mb::OKOnly ? Mb::OK : Mb::Cancel;
}

void QtInteraction::beep()
{
    QApplication::beep();
}
