#include "common/testlinks.h"
#include "common/testutil.h"
#include "frame/errptnr.h"
#include "frame/frmerrptnr.h"
#include "printing/printfixture.h"
#include "printing/frmpreview.h"
#include "printing/protocolprint.h"
#include "printing/qtprinting.h"
#include "frame/qtinteraction.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The program (not only a test) binds the print layer to the error dialog's
// print button: the test process starts with the program's procedures.
TEST(ErrorDialogPrint, TheProgramBindsThePrintLayer)
{
    EXPECT_NE(dynamic_cast<ProtocolPrintout*>(links<ErrPtnr::ProtocolPrinting>().printer.get()), nullptr);
}

class ErrorDialogPrintout : public PrintFixture {};

TEST_F(ErrorDialogPrintout, PrintButtonShowsTheProtocolInThePreview)
{
    sp.program().LangNr = 2;
    ErrPtnr::ErrorDialogContent content;
    content.caption = QStringLiteral("TARN  V1.0 - Fehlermeldung");
    content.values = {QStringLiteral("53 (File not found)"), QStringLiteral("XHAP"), QStringLiteral("PosFueg"),
                      QStringLiteral("0")};
    content.callStack = {QStringLiteral("10:00:00 [XHAP] Sub PosFueg(Stc$, Pos$)")};
    content.when = QDateTime(QDate(2024, 3, 7), QTime(10, 0, 1));
    frmErrPtnr dialog;
    dialog.fill(content);

    QStringList pages;
    sp.ui().expect(QuestionKind::Preview, QStringLiteral("frmPreview"), [&pages](const Question&) {
        pages = pageTexts();
        return Answer::cancel();
    });
    dialog.protocolButton(0)->click();
    EXPECT_TRUE(sp.ui().allUsed()) << sp.ui().unused().join(u' ').toStdString();
    EXPECT_TRUE(pages.contains(QStringLiteral("TARN 1.0      Error protocol"))) << pages.join(u'|').toStdString();
    EXPECT_TRUE(pages.contains(QStringLiteral("F E H L E R P R O T O K O L L vom ErrorPartner")));
    EXPECT_TRUE(pages.contains(QStringLiteral("          Modul:        XHAP")));
    EXPECT_TRUE(pages.contains(QStringLiteral("          10:00:00 [XHAP] Sub PosFueg(Stc$, Pos$)")));
}

// The print button of the error dialog (a modal dialog) opens the preview in
// front of it: modal over the dialog, so that it can be read and used, and
// the dialog takes the keyboard again once the preview is closed.
TEST_F(ErrorDialogPrintout, PreviewStandsModalOverTheDialogAndGivesItBack)
{
    QtInteraction qt;
    registerPrintWindows(qt);
    sp.program().ui = &qt;
    ErrPtnr::ErrorDialogContent content;
    content.caption = QStringLiteral("TARN  V1.0 - Fehlermeldung");
    content.values = {QStringLiteral("53 (File not found)"), QStringLiteral("XHAP"), QStringLiteral("PosFueg"),
                      QStringLiteral("0")};
    frmErrPtnr dialog;
    dialog.fill(content);

    QWidget* preview = nullptr; // only compared: the window is gone by then
    QWidget* modalInPreview = nullptr;
    QWidget* previewOwner = nullptr;
    QWidget* modalAfterPreview = nullptr;
    QObject guard;
    auto* watch = new QTimer(&guard);
    QObject::connect(watch, &QTimer::timeout, [&] {
        if (preview)
            return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* p = qobject_cast<frmPreview*>(w); p && p->isVisible()) {
                preview = p;
                modalInPreview = QApplication::activeModalWidget();
                previewOwner = p->parentWidget();
                p->button(QStringLiteral("can"))->click();
                return;
            }
        }
    });
    watch->start(10);
    QTimer::singleShot(0, &guard, [&] {
        dialog.protocolButton(0)->click(); // returns when the preview is closed
        modalAfterPreview = QApplication::activeModalWidget();
        dialog.continueButton(1)->click();
    });
    // A dialog left open fails the test instead of blocking it.
    QTimer::singleShot(10000, &guard, [&] {
        if (dialog.isVisible()) {
            ADD_FAILURE() << "error dialog still open";
            dialog.continueButton(1)->click();
        }
    });
    dialog.exec();
    ASSERT_NE(modalInPreview, nullptr) << "the preview opened as a window behind the dialog";
    EXPECT_EQ(modalInPreview, preview);
    EXPECT_EQ(previewOwner, &dialog);
    EXPECT_EQ(modalAfterPreview, &dialog);
    EXPECT_EQ(dialog.answer(), ErrPtnr::ContinueNext);
}

} // namespace
