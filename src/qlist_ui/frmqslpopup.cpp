// The Q-list editor's parameter popup window: its rows, where it opens, and
// the row chosen.
#include "qlist_ui/frmqslpopup.h"
#include "frame/qtwindowplace.h"

#include <QKeyEvent>
#include <QScrollBar>

frmQslPopup::frmQslPopup(const QStringList& captions, const QStringList& tags, QWidget* owner)
    : QListWidget(owner), mTags(tags)
{
    setObjectName(QStringLiteral("frmQslPopup"));
    setWindowFlags(Qt::Popup);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    // A caption is the key and the rest behind a tab: the key's column as wide
    // as the longest key, in the fixed-pitch font of the editor.
    qsizetype keyWidth = 0;
    for (const QString& c : captions)
        keyWidth = std::max(keyWidth, c.indexOf(u'\t'));
    for (const QString& c : captions) {
        const qsizetype tab = c.indexOf(u'\t');
        addItem(tab < 0 ? c : c.left(tab).leftJustified(keyWidth + 2) + c.mid(tab + 1));
    }
    if (count() > 0)
        setCurrentRow(0);
    connect(this, &QListWidget::itemClicked, this, [this](const QListWidgetItem* item) { choose(item); });
    connect(this, &QListWidget::itemEntered, this, [this](QListWidgetItem* item) { setCurrentItem(item); });
}

void frmQslPopup::placeAt(const QPoint& at)
{
    ensurePolished();
    const int rowHeight = std::max(1, sizeHintForRow(0));
    const int frame = 2 * frameWidth();
    const int width = sizeHintForColumn(0) + frame + verticalScrollBar()->sizeHint().width();
    const int needed = count() * rowHeight + frame;
    setGeometry(popupPlace(at, QSize(width, needed), rowHeight + frame));
}

QString frmQslPopup::run()
{
    mChosen.clear();
    show();
    setFocus(Qt::PopupFocusReason);
    if (isVisible())
        mWait.run();
    hide();
    return mChosen;
}

void frmQslPopup::choose(const QListWidgetItem* item)
{
    const int r = item ? row(item) : -1;
    if (r >= 0)
        mChosen = mTags.value(r);
    hide();
}

void frmQslPopup::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        choose(currentItem());
        return;
    case Qt::Key_Escape:
        hide();
        return;
    default:
        QListWidget::keyPressEvent(event);
    }
}

void frmQslPopup::hideEvent(QHideEvent* event)
{
    // However it goes (a row chosen, Escape, a click beside it), the wait ends.
    QListWidget::hideEvent(event);
    mWait.end();
}
