#include "frame/frminfobox.h"
#include "frame/program.h"
#include "frame/qtmodal.h"
#include "frame/qtwindowplace.h"
#include "frame/restext.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

frmInfoBox::frmInfoBox(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmInfoBox"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(false);
    const int dpi = logicalDpiY();
    mDesignWidth = int(std::lround(8535.0 * dpi / 1440));
    setFixedSize(mDesignWidth, int(std::lround(1980.0 * dpi / 1440)));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);

    Msg = new QLabel(this);
    Msg->setObjectName(QStringLiteral("Msg"));
    Msg1 = new QLabel(this);
    Msg1->setObjectName(QStringLiteral("Msg1"));
    Cnt = new QLabel(this);
    Cnt->setObjectName(QStringLiteral("Cnt"));
    CmBreak = new QPushButton(ResStr(1501, 0, prog().LangNr), this);
    CmBreak->setObjectName(QStringLiteral("CmBreak"));
    CmBreak->setAutoDefault(false);
    CmBreak->hide();
    connect(CmBreak, &QPushButton::clicked, this, [this] { mBreak = true; });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Msg);
    layout->addWidget(Msg1);
    layout->addWidget(Cnt);
    layout->addWidget(CmBreak, 0, Qt::AlignHCenter);
    centre();
}

void frmInfoBox::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (CmBreak->isVisible())
        CmBreak->click();
}

void frmInfoBox::centre()
{
    placeInsideScreen(this, ScreenPlace::Centre);
}

void frmInfoBox::Begin(const QString& text, const QString& titel, bool cbreak)
{
    // The box stands over the window the user works in, which gets the
    // keyboard back when the box goes (Finish), not over the main window that
    // owns the box.
    mFocus.showing(this);
    Msg->setText(text);
    setWindowTitle(titel);
    // A long title widens the box rather than being cut in its title bar.
    setFixedWidth(std::max(mDesignWidth, titleBarWidth(this, 900)));
    Cnt->clear();
    (void)fitToText(); // grown or not, the box is centred next
    centre();
    CmBreak->setVisible(cbreak);
    mBreak = false;
    // A box begun with its stop stands over every window while it shows: the
    // run gives the windows their turn through it, and nothing but the stop
    // can be pressed meanwhile. (The modality takes effect on the next show.)
    const Qt::WindowModality modality = cbreak ? Qt::ApplicationModal : Qt::NonModal;
    if (windowModality() != modality) {
        hide();
        setWindowModality(modality);
    }
    show();
    repaint();
}

void frmInfoBox::Counter(const QString& text)
{
    Cnt->setText(text);
    if (fitToText())
        centre();
    Cnt->repaint();
}

bool frmInfoBox::fitToText()
{
    // Its lines are read whole: a longer one widens the box as far as the
    // screen has room.
    int text = 0;
    for (const QLabel* l : {Msg, Msg1, Cnt})
        text = std::max(text, l->fontMetrics().horizontalAdvance(l->text()));
    const QMargins m = layout()->contentsMargins();
    int wanted = text + m.left() + m.right() + 8;
    const QRect free = freeClientArea(this);
    if (!free.isEmpty())
        wanted = std::min(wanted, free.width());
    if (wanted <= width())
        return false;
    setFixedWidth(wanted);
    return true;
}

void frmInfoBox::EnableBreak(bool)
{
    CmBreak->show();
}

void frmInfoBox::Finish()
{
    // Unloaded: the next Begin finds the box as freshly loaded. The keyboard
    // goes back where it was when the box came, however the run ended
    // (finished, stopped or failed), unless another window took it meanwhile.
    mFocus.hiding(this);
    Msg->clear();
    Msg1->clear();
    Cnt->clear();
    CmBreak->hide();
    CmBreak->setText(ResStr(1501, 0, prog().LangNr));
}

void frmInfoBox::setMsg1(const QString& text)
{
    Msg1->setText(text);
    if (fitToText())
        centre();
    Msg1->repaint();
}

void frmInfoBox::setMsg(const QString& text)
{
    Msg->setText(text);
    if (fitToText())
        centre();
    Msg->repaint();
}

void frmInfoBox::setBreakCaption(const QString& text)
{
    CmBreak->setText(text);
}

void frmInfoBox::yield()
{
    QCoreApplication::processEvents();
}

void frmInfoBox::waitForBreak()
{
    if (mBreak)
        return;
    CmBreak->show();
    waitForSignal(CmBreak, &QPushButton::clicked, this);
}
