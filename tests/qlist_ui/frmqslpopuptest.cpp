#include "qlist_ui/frmqslpopup.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The parameters a position line offers, more than the screen's height holds
// at the popup's rows: "P00\t   mark   name 00" and so on.
struct Offer {
    QStringList captions, tags;
};
Offer offer(int n)
{
    Offer o;
    for (int i = 0; i < n; ++i) {
        const QString key = QStringLiteral("P%1").arg(i, 2, 10, QChar(u'0'));
        o.captions << key + QStringLiteral("\t  >>     name ") + QString::number(i);
        o.tags << key + QStringLiteral(",value");
    }
    return o;
}

// The free area below a title bar's height at the top of the screen.
QRect roomBelowTitleBars(const QWidget& w)
{
    const int titleBar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8;
    return w.screen()->availableGeometry().adjusted(0, titleBar, 0, 0);
}

// The popup opens at the click, below it or above it, whichever has more
// room, inside the screen's free area and never over the title bars at its
// top edge; the rows that do not fit are scrolled to.
TEST(ParameterPopup, OpensAtTheClickInsideTheRoomOfTheScreen)
{
    const Offer o = offer(200);
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* where;
        QPoint click;
        bool below;
    } clicks[] = {{"high", QPoint(avail.left() + 100, avail.top() + avail.height() / 4), true},
                  {"low", QPoint(avail.left() + 100, avail.top() + avail.height() * 3 / 4), false}};
    for (const auto& c : clicks) {
        frmQslPopup popup(o.captions, o.tags, nullptr);
        popup.placeAt(c.click);
        const QRect room = roomBelowTitleBars(popup);
        const QRect g = popup.geometry();
        EXPECT_TRUE(room.contains(g)) << c.where << ": " << g.x() << "," << g.y() << " " << g.width() << "x"
                                      << g.height();
        if (c.below)
            EXPECT_EQ(g.top(), c.click.y()) << c.where;
        else
            EXPECT_EQ(g.bottom() + 1, c.click.y()) << c.where;
        EXPECT_LT(g.height(), 200 * popup.sizeHintForRow(0)) << c.where << ": the rest is scrolled to";
        // Every caption is read whole in the popup's width.
        EXPECT_GE(popup.viewport()->width(), popup.sizeHintForColumn(0)) << c.where;
    }
}

// A short list opens below the click at its own height.
TEST(ParameterPopup, ShortListOpensBelowTheClickAtItsHeight)
{
    const Offer o = offer(5);
    frmQslPopup popup(o.captions, o.tags, nullptr);
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint click(avail.left() + 50, avail.bottom() - 5 * popup.sizeHintForRow(0) - 40);
    popup.placeAt(click);
    EXPECT_EQ(popup.geometry().topLeft(), click);
    EXPECT_GE(popup.height(), 5 * popup.sizeHintForRow(0));
}

// Keys choose as in a menu: the arrows, End and Enter; Escape chooses nothing.
TEST(ParameterPopup, EnterChoosesTheRowAndEscapeNothing)
{
    const Offer o = offer(40);
    const struct {
        const char* name;
        std::vector<Qt::Key> keys;
        QString chosen; // null: nothing
    } cases[] = {{"first", {Qt::Key_Return}, QStringLiteral("P00,value")},
                 {"downTwice", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, QStringLiteral("P02,value")},
                 {"last", {Qt::Key_End, Qt::Key_Return}, QStringLiteral("P39,value")},
                 {"escape", {Qt::Key_Down, Qt::Key_Escape}, QString()}};
    for (const auto& c : cases) {
        frmQslPopup popup(o.captions, o.tags, nullptr);
        popup.placeAt(QPoint(100, 100));
        QTimer::singleShot(0, &popup, [&] {
            for (Qt::Key k : c.keys)
                QTest::keyClick(&popup, k);
        });
        const QString chosen = popup.run();
        EXPECT_EQ(chosen, c.chosen) << c.name;
        EXPECT_EQ(chosen.isNull(), c.chosen.isNull()) << c.name;
        EXPECT_FALSE(popup.isVisible()) << c.name;
    }
}

} // namespace
