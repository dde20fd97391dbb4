#include "frame/frminfolist.h"
#include "frame/markers.h"
#include "frame/program.h"
#include "frame/qtwindowplace.h"
#include "frame/restext.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <cmath>

namespace {
int twipsToPixels(int twips, int dpi)
{
    return int(std::lround(double(twips) * dpi / 1440.0));
}

// A line as the list shows it: the pi mark of a factor's key is the Greek pi
// the user writes ("πqem", not "ãqem").
QString shownLine(const QString& line)
{
    QString s = line;
    s.replace(PiMark, PiChar);
    return s;
}

// The line broken into rows of at most width pixels, behind a comma or a blank
// where one falls in the row, else where the row is full: a line is read
// whole, however wide.
QString wrapped(const QString& line, const QFontMetrics& fm, int width)
{
    if (width <= 0 || fm.horizontalAdvance(line) <= width)
        return line;
    QString out;
    qsizetype start = 0;
    while (start < line.size()) {
        qsizetype end = start;
        qsizetype lastBreak = -1;
        int used = 0;
        while (end < line.size()) {
            const int w = fm.horizontalAdvance(line.at(end));
            if (end > start && used + w > width)
                break;
            used += w;
            if (line.at(end) == u',' || line.at(end) == u' ')
                lastBreak = end + 1;
            ++end;
        }
        if (end < line.size() && lastBreak > start)
            end = lastBreak;
        if (start > 0)
            out += u'\n';
        out += QStringView(line).mid(start, end - start);
        start = end;
    }
    return out;
}
} // namespace

frmInfoList::frmInfoList(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmInfoList"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(false);
    // A run's list shows while the user works on: it never takes the keyboard
    // when it comes (Wait asks for it when its button is to be pressed).
    setAttribute(Qt::WA_ShowWithoutActivating);
    const int dpi = logicalDpiY();
    mDesignWidth = twipsToPixels(6570, dpi);
    setFixedSize(mDesignWidth, twipsToPixels(7725, dpi));

    TT = new QTableWidget(this);
    TT->setObjectName(QStringLiteral("TT"));
    TT->setColumnCount(1);
    TT->horizontalHeader()->hide();
    TT->verticalHeader()->hide();
    TT->setShowGrid(false);
    TT->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TT->setSelectionMode(QAbstractItemView::NoSelection);
    TT->setFocusPolicy(Qt::NoFocus);
    TT->setWordWrap(false); // render breaks a long line into rows of its own
    TT->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TT->setGeometry(0, 0, twipsToPixels(6495, dpi), twipsToPixels(7095, dpi));
    mDesignGridWidth = TT->width();
    TT->setColumnWidth(0, TT->width());

    cmdWait = new QPushButton(this);
    cmdWait->setObjectName(QStringLiteral("cmdWait"));
    const int top = TT->height() + 6;
    cmdWait->setGeometry((width() - 160) / 2, top, 160, height() - top - 6);
    cmdWait->hide();
    connect(cmdWait, &QPushButton::clicked, this, &frmInfoList::buttonClicked);

    // The row height follows the font; the ring gets as many rows as fit.
    const int rowHeight = std::max(1, int(std::lround(1.2 * fontMetrics().height())));
    TT->verticalHeader()->setMinimumSectionSize(1);
    TT->verticalHeader()->setDefaultSectionSize(rowHeight);
    mRing.setFitRow(std::max(0, TT->height() / rowHeight - 1));
    mRing.reset();
    render();
}

frmInfoList::~frmInfoList()
{
    mWait.end();
}

void frmInfoList::render()
{
    fitWidthToLines();
    const QStringList& rows = mRing.rows();
    if (TT->rowCount() != rows.size())
        TT->setRowCount(int(rows.size()));
    const QBrush plain = palette().brush(QPalette::Button);
    const QBrush newest(QColor(224, 224, 224));
    const QFontMetrics metrics(TT->font());
    // The room for the text beside a scroll bar, which a line broken into rows
    // may bring.
    const int room =
        TT->width() - 2 * TT->frameWidth() - TT->verticalScrollBar()->sizeHint().width() - 2 * cellMargin();
    const int oneRow = TT->verticalHeader()->defaultSectionSize();
    // A row is laid out again only when its line or the room changed: a run
    // adds a line for every position, and the other rows stay as they were.
    if (room != mRenderedRoom || metrics.lineSpacing() != mRenderedSpacing) {
        mRendered.clear();
        mRenderedRoom = room;
        mRenderedSpacing = metrics.lineSpacing();
    }
    mRendered.resize(rows.size());
    QTableWidgetItem* newestItem = nullptr;
    for (int r = 0; r < rows.size(); ++r) {
        QTableWidgetItem* item = TT->item(r, 0);
        if (!item) {
            item = new QTableWidgetItem;
            TT->setItem(r, 0, item);
        }
        if (mRendered[r].isNull() || mRendered[r] != rows[r]) {
            const QString shown = wrapped(shownLine(rows[r]), metrics, room);
            item->setText(shown);
            TT->setRowHeight(r, oneRow + int(shown.count(u'\n')) * metrics.lineSpacing());
            mRendered[r] = rows[r];
        }
        item->setBackground(mRing.shaded(r) ? newest : plain);
        if (mRing.shaded(r))
            newestItem = item;
    }
    // Lines broken into several rows may take the list beyond its height: the
    // newest stays in view.
    if (newestItem)
        TT->scrollToItem(newestItem);
}

int frmInfoList::cellMargin() const
{
    return TT->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 4;
}

void frmInfoList::fitWidthToLines()
{
    // A line wider than the list widens it, as far as the screen has room; a
    // wider one still is broken into rows (render), never cut.
    const QFontMetrics metrics(TT->font());
    int widest = 0;
    for (const QString& row : mRing.rows())
        widest = std::max(widest, metrics.horizontalAdvance(shownLine(row)));
    const int column = widest + 2 * cellMargin();
    const int room = TT->width();
    if (column > room && isVisible()) {
        const QRect free = freeClientArea(this);
        const int wanted = std::min(width() + column - room, free.isEmpty() ? width() : free.width());
        if (wanted > width()) {
            setFixedWidth(wanted);
            TT->setFixedWidth(wanted - (mDesignWidth - mDesignGridWidth));
            cmdWait->move((wanted - cmdWait->width()) / 2, cmdWait->y());
            if (x() + frameGeometry().width() > (screen() ? screen()->availableGeometry().right() + 1 : x()))
                placeInsideScreen(this, ScreenPlace::TopRight);
        }
    }
    TT->setColumnWidth(0, TT->width());
}

void frmInfoList::yield()
{
    // Lets the user's click on the cancel button arrive while the run goes on.
    QCoreApplication::processEvents();
}

void frmInfoList::Add(const QString& text)
{
    mRing.add(text);
    render();
    yield();
}

void frmInfoList::Begin(const QString& titel)
{
    setWindowTitle(titel.isEmpty() ? ExpandText(QStringLiteral("TARN @V")) : titel);
    // A long title widens the list rather than being cut in its title bar.
    const int wide = std::max(mDesignWidth, titleBarWidth(this, 900));
    if (width() != wide) {
        setFixedWidth(wide);
        TT->setFixedWidth(wide - (mDesignWidth - mDesignGridWidth));
        TT->setColumnWidth(0, TT->width());
        cmdWait->move((wide - cmdWait->width()) / 2, cmdWait->y());
    }
    mPressed = 0;
    mFocus.showing(this);
    show();
    placeInsideScreen(this, ScreenPlace::TopRight);
    setFixedPitch(false);
    Clear(true);
    repaint();
}

void frmInfoList::setFixedPitch(bool on)
{
    QFont f = font();
    if (on) {
        f = QFont(QStringLiteral("Courier New"), 9);
        f.setStyleHint(QFont::TypeWriter);
        f.setFixedPitch(true);
    }
    TT->setFont(f);
}

void frmInfoList::Clear(bool auchFixed)
{
    mRing.clear(auchFixed);
    render();
    repaint();
}

void frmInfoList::Finish()
{
    mWait.end();
    // The keyboard, where the list had it (its button), goes back.
    mFocus.hiding(this);
    // Unloaded: the next use starts like a freshly loaded window.
    mPressed = 0;
    mTag.clear();
    cmdWait->hide();
    mRing.reset();
    render();
}

void frmInfoList::FixLines(int lines)
{
    mRing.fixLines(lines);
}

void frmInfoList::Update(const QString& text, bool zeilevor)
{
    if (mRing.update(text))
        render();
    if (zeilevor)
        Add(QString());
    else
        yield();
}

QVariant frmInfoList::Wait(const QVariant& aufwas, bool autoSchliessen)
{
    const WaitKind kind = waitKindOf(aufwas);
    QString caption;
    switch (kind) {
    case WaitKind::Text: caption = aufwas.toString(); mTag = QStringLiteral("1"); break;
    case WaitKind::Ok: caption = QStringLiteral("&Ok"); mTag = QStringLiteral("1"); break;
    case WaitKind::Cancel: caption = ResStr(1501, 0, prog().LangNr); mTag = QStringLiteral("2"); break;
    case WaitKind::Hide: cmdWait->hide(); return QVariant();
    case WaitKind::OtherInt: mTag = QStringLiteral("0"); return 0;
    case WaitKind::Other: return 0;
    }
    mRing.settle();
    render();
    cmdWait->setText(caption);
    cmdWait->show();
    raise();
    activateWindow();
    if (kind == WaitKind::Cancel)
        return QVariant();

    mPressed = 0;
    if (isVisible())
        mWait.run();
    cmdWait->hide();
    const QString result = mPressed != 0 ? mTag : QString();
    if (autoSchliessen)
        Finish();
    return result;
}

void frmInfoList::buttonClicked()
{
    mPressed = 1;
    if (mTag == QLatin1String("2"))
        cmdWait->hide();
    mWait.end();
}

void frmInfoList::closeEvent(QCloseEvent* event)
{
    // Only Finish closes the list; the run still writes to it. While the list
    // shows its button (Ok or Cancel), the close box does what the button does.
    event->ignore();
    if (cmdWait->isVisible())
        buttonClicked();
}
