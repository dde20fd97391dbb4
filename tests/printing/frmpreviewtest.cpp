/*
 * Tests of the print preview window, each run over the fixture's job of 21 numbered pages that
 * SetUp writes after PrInit. A test builds a PreviewState from a page count and two flags, shows a
 * frmPreview over it, drives it with button clicks, keys, the zoom box or the page field, and
 * reads the result back from the window's widgets and from the state's AktSeite, decided() and
 * confirmed(). Questions the window asks are answered by expectations queued on the fixture's
 * scripted ui before the click that raises them. The last test swaps in a real Qt interaction so
 * that PrAusgabe runs the window's own loop.
 */
#include "frame/qtinteraction.h"
#include "printfixture.h"
#include "printing/frmpreview.h"
#include "printing/previewstate.h"
#include "printing/printoutput.h"
#include "printing/qtprinting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QScreen>
#include <QDir>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <algorithm>

namespace {

class PreviewWindow : public PrintFixture {
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp stops the test before its body runs, so no test works on a job that
        // was never started.
        ASSERT_TRUE(PrInit());
        writeNumberedPages(21);
    }
    // The key is the text the window uses to find the button, such as "<", ">>", "can" or "pr
    // mit".
    void click(frmPreview& w, const char* key) { QTest::mouseClick(w.button(QString::fromLatin1(key)), Qt::LeftButton); }
};

TEST_F(PreviewWindow, PagesZoomsAndCancels)
{
    PreviewState state(21, false, false);
    frmPreview w(state);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.pageView()->pageCount(), 21);
    EXPECT_EQ(w.pageEdit()->text(), QStringLiteral("1"));
    EXPECT_TRUE(w.windowTitle().contains(QStringLiteral("21")));
    // Without archive the archive buttons and, without a PDF printer, the PDF box are hidden.
    EXPECT_FALSE(w.button(QStringLiteral("pr ohne"))->isVisible());
    EXPECT_FALSE(w.button(QStringLiteral("arch"))->isVisible());
    EXPECT_FALSE(w.pdfBox()->isVisible());

    // On page 1, turning back stays on page 1.
    click(w, "<");
    EXPECT_EQ(w.pageEdit()->text(), QStringLiteral("1"));
    click(w, ">");
    click(w, ">");
    EXPECT_EQ(w.pageEdit()->text(), QStringLiteral("3"));
    EXPECT_EQ(w.pageView()->currentPage(), 3);
    click(w, ">>");
    EXPECT_EQ(w.pageView()->currentPage(), 21);
    // On the last page, turning forward leaves AktSeite at 21.
    click(w, ">");
    EXPECT_EQ(state.AktSeite, 21);
    click(w, "<<");
    EXPECT_EQ(w.pageView()->currentPage(), 1);

    EXPECT_EQ(w.zoomBox()->currentText(), QStringLiteral("100%"));
    // Index 0 of the zoom box is 150%, so ZoomWert is 150 and the view's factor is 1.5.
    w.zoomBox()->setCurrentIndex(0);
    EXPECT_EQ(w.ZoomWert(), 150);
    EXPECT_DOUBLE_EQ(w.pageView()->zoomFactor(), 1.5);
    // The entry text has a leading space, and it still reads as 75.
    w.zoomBox()->setCurrentText(QStringLiteral(" 75%"));
    EXPECT_EQ(w.ZoomWert(), 75);
    // "Auto" gives ZoomWert 0, which the view shows as FitInView.
    w.zoomBox()->setCurrentText(QStringLiteral("Auto"));
    EXPECT_EQ(w.ZoomWert(), 0);
    EXPECT_EQ(w.pageView()->zoomMode(), QPrintPreviewWidget::FitInView);

    // A picture of the window is saved as preview.png only when TARN_KEEP_PDF names a folder.
    if (const QString keep = qEnvironmentVariable("TARN_KEEP_PDF"); !keep.isEmpty()) {
        QDir().mkpath(keep);
        w.grab().save(QDir(keep).filePath(QStringLiteral("preview.png")));
    }
    // Cancel decides the state without confirming it.
    click(w, "can");
    EXPECT_TRUE(state.decided());
    EXPECT_FALSE(state.confirmed());
}

// Where the head of the page being shown stands in the view, in viewport pixels.
int pageHeadInView(frmPreview& w, int page)
{
    auto* view = w.pageView()->findChild<QGraphicsView*>();
    // -1000 stands for "no head found"; it fails the callers' check that the head is at 0 or below
    // it.
    if (!view)
        return -1000;
    QList<double> tops;
    // Only top-level items count, one top edge per item; sorted, the page-th smallest edge is
    // taken as that page's head. For page 2 that is tops[1].
    for (QGraphicsItem* item : view->scene()->items())
        if (!item->parentItem())
            tops << item->sceneBoundingRect().top();
    std::sort(tops.begin(), tops.end());
    if (page > tops.size())
        return -1000;
    return view->mapFromScene(QPointF(0, tops[page - 1])).y();
}

TEST_F(PreviewWindow, FitsTheScreenAndOpensOnTheHeadOfPageOne)
{
    PreviewState state(21, false, false);
    frmPreview w(state);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents();
    const QRect avail = w.screen()->availableGeometry();
    // The whole window must lie inside the screen's available area and within 1366 by 728 pixels.
    EXPECT_TRUE(avail.contains(w.geometry())) << w.geometry().width() << "x" << w.geometry().height();
    EXPECT_LE(w.width(), 1366);
    EXPECT_LE(w.height(), 768 - 40);
    // At 100 % a page is taller than the window: its head is at the top of
    // the view, not scrolled away above it.
    const int head = pageHeadInView(w, 1);
    // A head between 0 and 20 viewport pixels means the page opens at its top with at most a small
    // margin above it.
    EXPECT_GE(head, 0);
    EXPECT_LE(head, 20);
    // Turning to another page shows that page's head too.
    QTest::keyClick(&w, Qt::Key_PageDown);
    EXPECT_EQ(w.pageView()->currentPage(), 2);
    const int head2 = pageHeadInView(w, 2);
    EXPECT_GE(head2, 0);
    EXPECT_LE(head2, 20);
}

TEST_F(PreviewWindow, KeysTurnPagesAndEscapeCancels)
{
    PreviewState state(21, false, false);
    frmPreview w(state);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::setActiveWindow(&w);
    QTest::keyClick(&w, Qt::Key_PageDown);
    QTest::keyClick(&w, Qt::Key_PageDown);
    EXPECT_EQ(w.pageEdit()->text(), QStringLiteral("3"));
    QTest::keyClick(&w, Qt::Key_PageUp);
    EXPECT_EQ(w.pageView()->currentPage(), 2);
    // Ctrl+End turns to the last page and Ctrl+Home to the first.
    QTest::keyClick(&w, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(w.pageView()->currentPage(), 21);
    QTest::keyClick(&w, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(w.pageView()->currentPage(), 1);
    // Also from the page view itself, which would otherwise only scroll.
    auto* view = w.pageView()->findChild<QGraphicsView*>();
    ASSERT_NE(view, nullptr);
    // The key goes to the viewport, which would otherwise only scroll, and it must still turn the
    // page.
    QTest::keyClick(view->viewport(), Qt::Key_PageDown);
    EXPECT_EQ(w.pageView()->currentPage(), 2);
    EXPECT_FALSE(state.decided());
    // Escape in the page field cancels the job just as the cancel button does.
    QTest::keyClick(w.pageEdit(), Qt::Key_Escape);
    EXPECT_TRUE(state.decided());
    EXPECT_FALSE(state.confirmed());
}

// A page number typed into the page field and confirmed with Enter turns to
// that page; one that is no page of the job puts the page shown back.
TEST_F(PreviewWindow, PageFieldTurnsPages)
{
    PreviewState state(5, false, false);
    frmPreview w(state);
    w.show();
    QLineEdit* field = w.pageEdit();
    // On a five-page job "4" turns to page 4, while "9", "0" and "x" are no pages and leave page 4
    // shown; "2" then ends on page 2.
    for (const char* typed : {"4", "9", "0", "x", "2"}) {
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(typed));
        QTest::keyClick(field, Qt::Key_Return);
    }
    EXPECT_EQ(state.AktSeite, 2);
    EXPECT_EQ(field->text(), QStringLiteral("2"));
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("4"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(state.AktSeite, 4);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("6"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(state.AktSeite, 4) << "the job has five pages";
    EXPECT_EQ(field->text(), QStringLiteral("4"));
    EXPECT_FALSE(state.decided());
}

TEST_F(PreviewWindow, PrintCommandAsksAboutTheLongJob)
{
    PreviewState state(21, true, true);
    frmPreview w(state);
    w.show();
    EXPECT_TRUE(w.button(QStringLiteral("arch"))->isVisible());
    EXPECT_TRUE(w.pdfBox()->isVisible());
    // Answering No to message 94 leaves the job undecided and the print button still enabled.
    sp.ui().expect(QuestionKind::Message, QStringLiteral("94"), Answer::button(Mb::No));
    click(w, "pr mit");
    EXPECT_FALSE(state.decided());
    EXPECT_TRUE(w.button(QStringLiteral("pr mit"))->isEnabled());
    // The PDF box is ticked before "pr ohne" is clicked; the Yes answer then confirms the job with
    // ArchivJa false and pdfTicked true.
    w.pdfBox()->setChecked(true);
    sp.ui().expect(QuestionKind::Message, QStringLiteral("94"), Answer::button(Mb::Yes));
    click(w, "pr ohne");
    EXPECT_TRUE(state.confirmed());
    EXPECT_FALSE(state.ArchivJa);
    EXPECT_TRUE(state.pdfTicked);
}

// A head of the job's pages that cannot be read is said once, with its
// reason, and no page is tried without it (each would fail on it again).
TEST_F(PreviewWindow, AHeadThatCannotBeReadIsSaidOnce)
{
    QFile pages(pageFilePath());
    // Cutting the page file down to 3 bytes leaves too little for its head to be read.
    ASSERT_TRUE(pages.resize(3));
    QString said;
    // The handler keeps the message text so the reason and the file name can be checked; allUsed
    // shows the queued message was asked.
    sp.ui().expect(Msg, QStringLiteral("frmPreview.header"), [&](const Question& q) {
        said = q.text;
        return Answer::button(Mb::OK);
    });
    PreviewState state(21, false, false);
    frmPreview w(state);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(sp.ui().allUsed());
    EXPECT_TRUE(said.contains(QStringLiteral("Kopf ist nicht lesbar"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("pages"))) << said.toStdString();
    click(w, "can");
    EXPECT_FALSE(state.confirmed());
}

TEST_F(PreviewWindow, ClosingTheWindowCancelsTheJob)
{
    // The preview as the screen shows it: PrAusgabe waits in the window's loop.
    QtInteraction qtUi;
    // The print windows are registered on the real interaction, so PrAusgabe opens the preview and
    // waits in its loop.
    registerPrintWindows(qtUi);
    sp.program().ui = &qtUi;
    // The zero timer fires only once that loop runs, then closes the visible preview.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmPreview") && w->isVisible())
                w->close();
    });
    QString title;
    // Closing counts as a cancel: PrAusgabe returns true, sets the title to "ABBRUCH" and never
    // begins the printer.
    EXPECT_TRUE(PrAusgabe(title));
    EXPECT_EQ(title, QStringLiteral("ABBRUCH"));
    EXPECT_EQ(printer->begun, 0);
}

} // namespace
