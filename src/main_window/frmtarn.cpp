/*
 * Sets up the main window: a drawn start picture, a status line and a menu bar built from
 * menuTree(), with every command passed by key to the dispatcher. A design caption is kept for
 * each action so that MMenuIni can replace it with the localized resource text, both at start-up
 * and through relocalize after a language change. The window refuses to close while the dispatcher
 * reports a running command. It also closes, minimizes and restores the other visible top-level
 * windows together with itself.
 */
#include "main_window/frmtarn.h"
#include "frame/frminfo.h"
#include "main_window/frmkonfiguration.h"
#include "frame/errptnr.h"
#include "frame/interaction.h"
#include "frame/program.h"
#include "frame/qtinteraction.h"
#include "frame/restext.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {
// Resource offset of the window and menu captions; entry 0 is the window title.
constexpr int kCaptionOffset = 1557;

// The start picture: drawn, not loaded, so the installation needs no bitmap.
QPixmap startPicture()
{
    // The picture has a fixed size of 800 by 576, and all text and curve positions below are
    // absolute coordinates within it.
    QPixmap pm(800, 576);
    pm.fill(QColor(0, 0, 128));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont big(QStringLiteral("Arial"), 72, QFont::Bold);
    p.setFont(big);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRect(0, 140, 800, 140), Qt::AlignCenter, QStringLiteral("TARN"));
    QFont small(QStringLiteral("Arial"), 18);
    p.setFont(small);
    p.setPen(QColor(200, 210, 255));
    // LangNr 2 selects the English subtitle; any other value selects the German one.
    p.drawText(QRect(0, 300, 800, 40), Qt::AlignCenter,
               prog().LangNr == 2 ? QStringLiteral("Reliability prediction of electronic equipment")
                                  : QStringLiteral("Zuverlässigkeitsprognose elektronischer Baugruppen"));
    // A bathtub curve as a reminder of what failure rates are about.
    p.setPen(QPen(QColor(255, 200, 0), 4));
    QPainterPath curve;
    curve.moveTo(150, 380);
    curve.cubicTo(200, 520, 260, 500, 400, 500);
    curve.cubicTo(540, 500, 600, 520, 650, 380);
    p.drawPath(curve);
    return pm;
}

QString localized(const QString& designCaption)
{
    // Captions without a number are shown as written; numbered ones are looked up by that number
    // under kCaptionOffset.
    const DesignCaption d = parseDesignCaption(designCaption);
    if (!d.numbered)
        return designCaption;
    return ResStr(kCaptionOffset, d.number, prog().LangNr).trimmed();
}
} // namespace

frmTARN::frmTARN(QWidget* parent) : QMainWindow(parent), mDispatcher(*this)
{
    setObjectName(QStringLiteral("frmTARN"));
    auto* central = new QWidget(this);
    central->setAutoFillBackground(true);
    QPalette pal = central->palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 128));
    central->setPalette(pal);
    auto* layout = new QVBoxLayout(central);
    mPicture = new QLabel(central);
    mPicture->setPixmap(startPicture());
    mPicture->setAlignment(Qt::AlignCenter);
    layout->addWidget(mPicture);
    setCentralWidget(central);
    mStatus = new QLabel(this);
    mStatus->setFont(QFont(QStringLiteral("Arial"), 9));
    statusBar()->addWidget(mStatus, 1);

    buildMenus();
    MMenuIni();
    // Kept in mStatusText so that focusMain can restore it after a command has changed the line.
    mStatusText = QStringLiteral("   ") + ResText(QStringLiteral("172"), prog().LangNr, true);
    mStatus->setText(mStatusText);
    prog().MenuRunning = false;
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect g = s->availableGeometry();
        // Example: an available height of 1000 gives a top offset of 40 and a height of 920,
        // leaving 40 below.
        setGeometry(g.x(), g.y() + g.height() * 4 / 100, g.width(), g.height() * 92 / 100);
    }
}

void frmTARN::buildMenus()
{
    // Maps an item-array number to the menu filled from it, so menuTree must list a menu before
    // any of its items.
    QMap<int, QMenu*> arrays; // item array -> its menu
    auto addCommand = [this](QAction* a, const QString& key, const QString& designCaption) {
        connect(a, &QAction::triggered, this, [this, key] { mDispatcher.MenuTARN(key); });
        mActions.insert(key, a);
        mDesignCaptions.insert(a, designCaption);
    };
    for (const MenuEntry& e : menuTree()) {
        const DesignCaption d = parseDesignCaption(e.designCaption);
        // Array 0 is the menu bar itself. A negative submenu number marks a bar command; any other
        // number opens a top-level menu whose items use that number as their array.
        if (e.array == 0) {
            if (e.submenu < 0) {
                // A command standing on the menu bar itself ("calc.bt").
                QAction* a = menuBar()->addAction(e.designCaption);
                addCommand(a, d.key, e.designCaption);
                mBarActions << a;
            } else {
                QMenu* m = menuBar()->addMenu(e.designCaption);
                // A bar menu gets a caption entry but no dispatcher command. Bar menus and bar
                // commands both go into mBarActions, which setMenusEnabled toggles.
                mDesignCaptions.insert(m->menuAction(), e.designCaption);
                mBarActions << m->menuAction();
                arrays.insert(e.submenu, m);
            }
            continue;
        }
        QMenu* target = arrays.value(e.array);
        // A "-" caption makes a separator.
        if (e.designCaption == QLatin1String("-")) {
            target->addSeparator();
        } else if (e.submenu > 0) {
            // A submenu title carries its number as key and runs the protocol like any item.
            QMenu* sub = target->addMenu(e.designCaption);
            arrays.insert(e.submenu, sub);
            addCommand(sub->menuAction(), d.key, e.designCaption);
        } else {
            QAction* a = target->addAction(e.designCaption);
            // Shortcuts come from the menu table as key-sequence text.
            if (!e.shortcut.isEmpty())
                a->setShortcut(QKeySequence(e.shortcut));
            addCommand(a, d.key, e.designCaption);
        }
    }
}

void frmTARN::MMenuIni()
{
    ErrPtnr::CallStack(QStringLiteral("[frmTARN] Private Sub MMenuIni(IniDir$)"));
    ErrPtnr::CallStackParam(QStringLiteral("IniDir"), prog().LangDir);
    // Standard buttons and file dialogs speak the interface language.
    // Without its translation files Qt's own texts stay in English.
    (void)installQtTranslations(prog().LangNr);
    // Also run by relocalize, so the title and every caption follow the current LangNr.
    setWindowTitle(ExpandText(ResStr(kCaptionOffset, 0, prog().LangNr)));
    // Each text is derived again from its stored design caption, so repeated runs never translate
    // an already translated text.
    for (auto it = mDesignCaptions.constBegin(); it != mDesignCaptions.constEnd(); ++it)
        it.key()->setText(localized(it.value()));
}

bool frmTARN::pictureVisible() const
{
    return !mPicture->isHidden();
}

void frmTARN::setMenusEnabled(bool enabled)
{
    for (QAction* a : mBarActions)
        a->setEnabled(enabled);
}

void frmTARN::setStatusLine(const QString& text)
{
    mStatus->setText(text);
}

void frmTARN::hidePicture()
{
    mPicture->hide();
}

void frmTARN::focusMain()
{
    activateWindow();
    // While a menu command runs, the status line keeps what that command wrote.
    if (!prog().MenuRunning)
        mStatus->setText(mStatusText);
}

void frmTARN::showConfiguration()
{
    frmKonfiguration::Show0(this);
}

void frmTARN::relocalize()
{
    MMenuIni();
    // MMenuIni leaves the status text alone, so it is rebuilt here; the visible line changes at
    // the next focusMain.
    mStatusText = QStringLiteral("   ") + ResText(QStringLiteral("172"), prog().LangNr, true);
}

void frmTARN::endProgram()
{
    // closeAllWindows sends each window its close event, which reaches closeEvent here, before
    // exit ends the event loop.
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}

void frmTARN::showAbout(const QString& tag)
{
    frmInfo::showAbout(this, tag);
}

void frmTARN::closeEvent(QCloseEvent* event)
{
    // Closing is refused while a command runs.
    if (mDispatcher.menuBusy()) {
        event->ignore();
        return;
    }
    // Reached only when no command runs; accepting then closes every other visible top-level
    // window.
    ErrPtnr::CallStack(QStringLiteral("[frmTARN] Private Sub Form_Unload(Cancel As Integer)"));
    ErrPtnr::CallStackParam(QStringLiteral("Cancel"), 0);
    event->accept();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
}

void frmTARN::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        // Minimizing takes the other visible windows down with the main one. They are restored
        // only once a minimize has been seen, so state changes before the first minimize leave
        // them alone.
        const bool minimized = windowState() & Qt::WindowMinimized;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == this || !w->isVisible())
                continue;
            if (minimized)
                w->showMinimized();
            else if (mWasMinimized)
                w->showNormal();
        }
        if (minimized)
            mWasMinimized = true;
    }
    QMainWindow::changeEvent(event);
}
