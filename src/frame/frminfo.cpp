/*
 * Builds a frameless modal about box that shows one of two painted pictures, chosen by a tag, with
 * a link button and a close button below. The constructor paints three pictures into labels
 * stacked at the same spot. activate, run on every show, picks the visible picture and sets the
 * captions in the program's language. The tag must be set before exec, which showAbout does; with
 * any tag other than "TARN" or "QE", activate stops after the close caption and all three pictures
 * stay shown over one another. The link button's target is read from the ini file each time it is
 * needed.
 */
#include "frame/frminfo.h"
#include "frame/qtinteraction.h"
#include "frame/inifile.h"
#include "frame/launcher.h"
#include "frame/program.h"
#include "frame/qtwindowplace.h"
#include "frame/restext.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <cmath>

namespace {

constexpr int PictureWidth = 800;
constexpr int PictureHeight = 576;

// Converts twips to pixels at 1440 twips per inch, rounding to the nearest pixel; at 96 dpi, 12000
// twips give 800 px.
int px(int twips, int dpi)
{
    return int(std::lround(double(twips) * dpi / 1440.0));
}

// The program's picture: its name and a failure-rate curve over the life of a
// device (early failures, useful life, wear-out).
QPixmap tarnPicture()
{
    QPixmap pm(PictureWidth, PictureHeight);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(0, 0, PictureWidth, 110, QColor(0, 60, 120));
    QFont title(QStringLiteral("Arial"), 48, QFont::Bold);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, PictureWidth, 110), Qt::AlignCenter, QStringLiteral("TARN"));

    // QRect's bottom is top + height - 1, so the axes end at y 469 and x 689.
    const QRect plot(110, 170, 580, 300);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    QPainterPath curve;
    curve.moveTo(plot.left() + 5, plot.top() + 20);
    curve.cubicTo(plot.left() + 60, plot.bottom() - 40, plot.left() + 120, plot.bottom() - 70,
                  plot.left() + 200, plot.bottom() - 70);
    curve.lineTo(plot.right() - 160, plot.bottom() - 70);
    curve.cubicTo(plot.right() - 80, plot.bottom() - 70, plot.right() - 30, plot.bottom() - 120,
                  plot.right() - 10, plot.top() + 20);
    p.setPen(QPen(QColor(200, 30, 30), 4));
    p.drawPath(curve);
    p.setPen(Qt::black);
    p.setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
    // The rectangle is 200 px wide and centred on the y axis, so the label sits above that axis.
    p.drawText(QRect(plot.left() - 100, plot.top() - 40, 200, 30), Qt::AlignCenter, QString(QChar(0x03BB)) +
                                                                                       QStringLiteral(" [fit]"));
    p.drawText(QRect(plot.right() - 40, plot.bottom() + 5, 80, 30), Qt::AlignCenter, QStringLiteral("t"));
    p.setFont(QFont(QStringLiteral("Arial"), 16));
    p.drawText(QRect(0, plot.bottom() + 40, PictureWidth, 40), Qt::AlignCenter,
               QStringLiteral("YK 70412  \u00b7  MIL-HDBK-217F  \u00b7  MTBF"));
    return pm;
}

// The centre's picture, with its line in the interface language.
QPixmap centrePicture(bool german)
{
    QPixmap pm(PictureWidth, PictureHeight);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 110, 60));
    // The circle spans y 70 to 370, the same band as the text rectangle below, so the text lands
    // in its middle.
    p.drawEllipse(QPoint(PictureWidth / 2, 220), 150, 150);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Arial"), 60, QFont::Bold));
    p.drawText(QRect(0, 70, PictureWidth, 300), Qt::AlignCenter, QStringLiteral("DLV"));
    p.setPen(QColor(0, 70, 40));
    p.setFont(QFont(QStringLiteral("Arial"), 22, QFont::Bold));
    p.drawText(QRect(0, 400, PictureWidth, 50), Qt::AlignCenter,
               german ? QStringLiteral("Zentrum für Qualität und Zuverlässigkeit")
                      : QStringLiteral("Centre for Quality and Reliability"));
    return pm;
}

// The label takes exactly the picture's size; the constructor moves it afterwards.
QLabel* pictureBox(QWidget* parent, const char* name, const QPixmap& pm)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setPixmap(pm);
    l->setGeometry(0, 0, PictureWidth, PictureHeight);
    return l;
}

} // namespace

frmInfo::frmInfo(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmInfo"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    const int dpi = logicalDpiY();
    // The width never drops below the picture's width. At 96 dpi this gives 800 by 633 px.
    setFixedSize(std::max(PictureWidth, px(12000, dpi)), px(9495, dpi));

    TarnBild = pictureBox(this, "TarnBild", tarnPicture());
    QEBildD = pictureBox(this, "QEBildD", centrePicture(true));
    QEBildE = pictureBox(this, "QEBildE", centrePicture(false));
    // Centres the pictures in a box that may be wider than they are: at 120 dpi the width is 1000,
    // so left is 100.
    const int left = (width() - PictureWidth) / 2;
    for (QLabel* l : {TarnBild, QEBildD, QEBildE})
        l->move(left, 0);

    const int top = px(8880, dpi);
    // At 96 dpi top is 592 and the buttons are 633 - 592 - 8 = 33 px high; the floor of 24 keeps
    // them usable when the box is short.
    const int buttonHeight = std::max(24, height() - top - 8);
    cmdweb = new QPushButton(this);
    cmdweb->setObjectName(QStringLiteral("cmdweb"));
    cmdweb->setAutoDefault(false);
    cmdweb->setGeometry(px(240, dpi), top, px(4095, dpi), buttonHeight);
    cmdclose = new QPushButton(this);
    cmdclose->setObjectName(QStringLiteral("cmdclose"));
    // Right-aligns the close button with the same margin the link button keeps on the left.
    cmdclose->setGeometry(width() - px(240, dpi) - px(2175, dpi), top, px(2175, dpi), buttonHeight);
    // Enter closes the box, and focus on the link button cannot make it the default, since its
    // autoDefault is off.
    cmdclose->setDefault(true);
    connect(cmdweb, &QPushButton::clicked, this, &frmInfo::webClicked);
    connect(cmdclose, &QPushButton::clicked, this, &QDialog::accept);
}

int frmInfo::showAbout(QWidget* owner, const QString& tag)
{
    frmInfo box(owner);
    box.setTag(tag);
    // Returns Accepted when the close button ends the box.
    return box.exec();
}

void frmInfo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs after the base class has shown the box, and on every show, so placement and captions
    // follow the current language.
    activate();
}

QString frmInfo::iniTarget() const
{
    // Any tag other than "QE" reads the hotline mail key. Trimming turns a value of only blanks
    // into an empty one, which disables the button.
    const QString key = mTag == QLatin1String("QE") ? QStringLiteral("WebSite") : QStringLiteral("HotlineMail");
    return GetProfileStr(QStringLiteral("fewe"), key, 128, prog().IniFile).trimmed();
}

void frmInfo::activate()
{
    placeInsideScreen(this, ScreenPlace::Centre);
    const int lang = prog().LangNr;
    cmdclose->setText(ResStr(1502, 0, lang));
    if (mTag == QLatin1String("TARN")) {
        cmdweb->setText(ResStr(1507, 0, lang));
        TarnBild->show();
        QEBildD->hide();
        QEBildE->hide();
    } else if (mTag == QLatin1String("QE")) {
        cmdweb->setText(ResStr(1506, 0, lang));
        // Language number 1 shows the picture painted with the German line; every other number
        // shows the English one.
        QEBildD->setVisible(lang == 1);
        QEBildE->setVisible(lang != 1);
        TarnBild->hide();
    } else {
        return;
    }
    // A missing key reads "leer": that is no address to open.
    const QString target = iniTarget();
    cmdweb->setEnabled(!target.isEmpty() && target != Leer);
}

void frmInfo::webClicked()
{
    const QString target = iniTarget();
    // Reads the ini file again, because it may have changed since the box was shown.
    if (target.isEmpty() || target == Leer)
        return;
    // What the window shows after the click is the same whether the desktop
    // opened the address or the user was told to open it by hand.
    if (mTag == QLatin1String("QE"))
        (void)openAddress(target);
    else if (mTag == QLatin1String("TARN"))
        (void)openAddress(QStringLiteral("mailto:") + target);
}
