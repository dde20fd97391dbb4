#include "bteditfixture.h"
#include "component_editor/btsearch.h"
#include "component_editor/frmbtedit.h"

#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <sstream>
#include <gtest/gtest.h>

namespace {

// The component editor on a laptop screen (1366 x 768, less the title bar and
// the border): after a search with its result list it needs no more than the
// screen has, and the search area and the list are reachable there. Before, the
// window needed 839 pixels of height, and 1635 of width once the list opened.
class EditorOnALaptop : public BtEditTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        BtEditTest::SetUp();
        sp.program().LangNr = GetParam();
    }
};

TEST_P(EditorOnALaptop, SearchAreaAndResultListFit)
{
    const QSize room(1366 - 16, 768 - 64);
    for (int i = 0; i < 30; ++i)
        store(QStringLiteral("Typ=D%1,Q,Bac=141,Gec=SOT23,B,diode").arg(i, 2, 10, QLatin1Char('0')));
    BtEditModel m;
    loaded(m);
    frmBtEditWindow w(m, nullptr);
    w.show();
    EXPECT_LE(w.minimumSizeHint().height(), room.height()) << "before a search";

    m.chkSuch_Click(0);
    m.results().txAusg_Change(m.controls(), 0, QStringLiteral("Bac=14"));
    m.MenuBT(QStringLiteral("search in"));
    w.fromModel();
    ASSERT_TRUE(m.results().list().BEGrid.visible);
    ASSERT_EQ(m.results().list().BEGrid.rows.size(), 30);
    const QSize needed = w.minimumSizeHint();
    EXPECT_LE(needed.width(), room.width());
    EXPECT_LE(needed.height(), room.height());

    w.resize(room);
    w.layout()->activate();
    // The result list beside the record view, with its rows readable.
    QTableWidget* list = w.listGrid();
    ASSERT_TRUE(list->isVisible());
    EXPECT_TRUE(w.rect().contains(QRect(list->mapTo(&w, QPoint(0, 0)), list->size())));
    EXPECT_GE(list->height(), 10 * list->rowHeight(0));
    // The search expression and the block field are within the window, or the
    // record view scrolls to them.
    for (int field = 0; field < 2; ++field) {
        QLineEdit* edit = w.searchField(field);
        w.recordArea()->ensureWidgetVisible(edit);
        const QRect shown(edit->mapTo(w.recordArea()->viewport(), QPoint(0, 0)), edit->size());
        EXPECT_TRUE(w.recordArea()->viewport()->rect().contains(shown)) << "search field " << field;
        EXPECT_GE(edit->width(), 120) << "search field " << field;
    }
    // Not a sideways scroll bar: the record view keeps its whole width.
    EXPECT_GE(w.recordArea()->viewport()->width(), w.recordArea()->widget()->minimumSizeHint().width());
    const QString dir = qEnvironmentVariable("TARN_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w.grab().save(dir + QStringLiteral("/btedit-search-%1.png").arg(GetParam() == 2 ? "en" : "de"));
    w.hide();
}

// The editor opens centred in the free area of its screen, its client part
// below room for the title bar and above room for the border, before the
// window manager has decorated it as after. Placed by the frame's corner
// before its decoration was known, it got its title bar above the client:
// 704 pixels high at y 72, its bottom edge at 776 on a screen 768 high.
TEST_P(EditorOnALaptop, OpensCentredInsideTheScreenWithRoomForItsFrame)
{
    BtEditModel m;
    loaded(m);
    frmBtEditWindow w(m, nullptr);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QRect avail = w.screen()->availableGeometry();
    // The decoration as the window manager drew it, or a usual one (title bar
    // 32, border 8) where none is drawn.
    QMargins frame(w.geometry().left() - w.frameGeometry().left(), w.geometry().top() - w.frameGeometry().top(),
                   w.frameGeometry().right() - w.geometry().right(),
                   w.frameGeometry().bottom() - w.geometry().bottom());
    frame = QMargins(std::max(frame.left(), 8), std::max(frame.top(), 32), std::max(frame.right(), 8),
                     std::max(frame.bottom(), 8));
    const QRect free = avail.marginsRemoved(frame);
    const QRect client = w.geometry();
    std::ostringstream where;
    where << "screen " << avail.width() << "x" << avail.height() << ", client at " << client.x() << "," << client.y()
          << " " << client.width() << "x" << client.height();
    EXPECT_TRUE(free.contains(client)) << where.str();
    EXPECT_LE(std::abs((client.top() - free.top()) - (free.bottom() - client.bottom())), 1) << where.str();
    EXPECT_LE(std::abs((client.left() - free.left()) - (free.right() - client.right())), 1) << where.str();
    const QString dir = qEnvironmentVariable("TARN_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w.screen()->grabWindow(0).save(dir + QStringLiteral("/btedit-screen-%1.png").arg(GetParam() == 2 ? "en" : "de"));
    w.hide();
}

INSTANTIATE_TEST_SUITE_P(Languages, EditorOnALaptop, ::testing::Values(1, 2),
                         [](const auto& i) { return i.param == 2 ? std::string("English") : std::string("German"); });

} // namespace
