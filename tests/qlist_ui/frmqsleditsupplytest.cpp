// The Q-list editor of the demo installation refuses an operating voltage that
// the component's class does not allow where it is chosen and typed, as the
// run would give the position no rate: the logic circuit IC-LOGIC74 (class
// 1410, CMOS logic, whose voltage model holds up to 20 V in the demo system
// database, key Upl of its norm record) at 353 V, through the popup chosen
// with the mouse and the value typed, and typed into the line and saved with
// F8; 12 V is taken both ways. Real windows, in German and English.
#include "app/windows.h"
#include "common/testutil.h"
#include "common/widgets/demowindows.h"
#include "common/widgets/walk.h"
#include "common/widgets/windowtest.h"
#include "frame/frmedit.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "qlist/qslfile.h"
#include "qlist_ui/frmqsledit.h"
#include "qlist_ui/frmqslpopup.h"
#include "startup/tarnstart.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// The demo board's row of the logic circuit (row 0 the head, 1 "Be=").
constexpr int LogicRow = 5;

frmQslEditWindow* editor()
{
    return qobject_cast<frmQslEditWindow*>(shownWindow("frmQslEdit"));
}

class QslEditSupply : public DemoWindowsTest {
protected:
    // The demo board in the editor, walked through by steps; a step that never
    // comes ends every window the walk could be waiting in.
    void edit(std::vector<Walk::Step> steps)
    {
        Walk walk(std::move(steps), [] {
            // The question of the unsaved list is answered No: rejected, it
            // would keep the editor open.
            QWidget* modal = QApplication::activeModalWidget();
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->hide();
            else if (box && box->button(QMessageBox::No))
                box->button(QMessageBox::No)->click();
            else if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else if (frmQslEditWindow* e = editor())
                QTest::mouseClick(e->button(QStringLiteral("cancel")), Qt::LeftButton);
        });
        frmQslEdit::Run(QStringLiteral("00001"));
        EXPECT_TRUE(walk.done()) << "waiting for: " << walk.waitingFor().toStdString();
    }
    // The editor shown with no other window over it.
    static Walk::Step inEditor(const char* what, std::function<void(frmQslEditWindow*)> act)
    {
        return {what,
                [] { return editor() && !QApplication::activeModalWidget() && !QApplication::activePopupWidget(); },
                [act] { act(editor()); }};
    }
    // A message box shown: its text kept, then its button clicked.
    static Walk::Step boxAnswered(const char* what, QString* text,
                                  QMessageBox::StandardButton button = QMessageBox::Ok)
    {
        return {what, [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
                [text, button] {
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    *text = box->text();
                    ASSERT_NE(box->button(button), nullptr) << text->toStdString();
                    QTest::mouseClick(box->button(button), Qt::LeftButton);
                }};
    }
    // The value dialog shown: its text kept, then replaced by keys and OK
    // clicked.
    static Walk::Step valueTyped(const char* what, const QString& value, QString* shown = nullptr)
    {
        return {what, [] { return qobject_cast<frmEditWindow*>(QApplication::activeModalWidget()) != nullptr; },
                [value, shown] {
                    auto* d = qobject_cast<frmEditWindow*>(QApplication::activeModalWidget());
                    if (shown)
                        *shown = d->edText()->text();
                    d->edText()->selectAll();
                    QTest::keyClicks(d->edText(), value);
                    QTest::mouseClick(d->cmdOk(), Qt::LeftButton);
                }};
    }
    // The popup of the logic circuit's row opened by a right click, and "Ub"
    // chosen in it with the mouse.
    static std::vector<Walk::Step> ubChosen()
    {
        return {inEditor("the editor",
                         [](frmQslEditWindow* e) {
                             QTableWidget* grid = e->grid();
                             const QRect cell = grid->visualItemRect(grid->item(LogicRow, 0));
                             QTest::mousePress(grid->viewport(), Qt::RightButton, {}, cell.center());
                         }),
                {"the popup", [] { return qobject_cast<frmQslPopup*>(QApplication::activePopupWidget()) != nullptr; },
                 [] {
                     auto* popup = qobject_cast<frmQslPopup*>(QApplication::activePopupWidget());
                     const QList<QListWidgetItem*> ub =
                         popup->findItems(QStringLiteral("Ub "), Qt::MatchStartsWith);
                     ASSERT_EQ(ub.size(), 1);
                     popup->scrollToItem(ub[0]);
                     QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualItemRect(ub[0]).center());
                 }}};
    }
    // The line editor's text typed over by keys from its end: count characters
    // removed, then text, then Enter.
    static void retype(frmQslEditWindow* e, int count, const QString& text)
    {
        QTextEdit* line = e->lineEditor();
        QTest::keyClick(line, Qt::Key_End);
        for (int i = 0; i < count; ++i)
            QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
    }
    // The refusal of 353 V on the logic circuit in the user's language.
    QString refusal() const
    {
        return lang == 2 ? QStringLiteral("Ub: Ub 353 V lies above the highest supply voltage 20 V the voltage model "
                                          "of class 1410 holds for; please check Ub or give the component's maximum "
                                          "voltage Umax")
                         : QString::fromUtf8("Ub: Ub 353 V liegt \u00fcber der h\u00f6chsten Versorgungsspannung 20 V, "
                                             "f\u00fcr die das Spannungsmodell der Klasse 1410 gilt; bitte Ub pr\u00fcfen "
                                             "oder die Grenzspannung Umax des Bauelements angeben");
    }
    QString saved() const
    {
        return QString::fromLatin1(testutil::readFile(nativePath(QslPfad(QStringLiteral("A"), QStringLiteral("00001")))));
    }
};

// Chosen in the popup and typed: 353 V is refused with the limit and asked
// again as typed; 12 V goes into the line and its row.
TEST_P(QslEditSupply, PopupRefusesTheSupplyAndTakesTwelveVolts)
{
    QString told, askedAgain, line, row, question;
    std::vector<Walk::Step> steps = ubChosen();
    steps.push_back(valueTyped("the value of Ub", QStringLiteral("353")));
    steps.push_back(boxAnswered("the refusal", &told));
    steps.push_back(valueTyped("the value of Ub asked again", QStringLiteral("12"), &askedAgain));
    steps.push_back(inEditor("the editor after the popup", [&](frmQslEditWindow* e) {
        line = e->lineEditor()->toPlainText();
        row = e->grid()->item(LogicRow, 0)->text();
        QTest::mouseClick(e->button(QStringLiteral("cancel")), Qt::LeftButton);
    }));
    steps.push_back(boxAnswered("the question of the unsaved list", &question, QMessageBox::No));
    edit(std::move(steps));
    EXPECT_TRUE(told.contains(refusal())) << told.toStdString();
    EXPECT_EQ(askedAgain, QStringLiteral("353"));
    EXPECT_EQ(line, QStringLiteral("Stck=4,Typ=IC-LOGIC74,S,Ub=12"));
    EXPECT_EQ(row, line);
}

// Typed into the line and saved: the save stops at the logic circuit's row
// with the refusal; with 12 V the list is saved.
TEST_P(QslEditSupply, SaveStopsAtTheRowOfTheSupplyAndTakesTwelveVolts)
{
    QString told, faultyLine, savedBox;
    int stoppedAt = -1;
    edit({inEditor("the editor",
                   [](frmQslEditWindow* e) {
                       QTableWidget* grid = e->grid();
                       QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                         grid->visualItemRect(grid->item(LogicRow, 0)).center());
                       retype(e, 0, QStringLiteral(",S,Ub=353"));
                       QTest::keyClick(e->lineEditor(), Qt::Key_F8);
                   }),
          boxAnswered("the refusal of the save", &told),
          inEditor("the editor on the faulty row",
                   [&](frmQslEditWindow* e) {
                       stoppedAt = e->grid()->currentRow();
                       faultyLine = e->lineEditor()->toPlainText();
                       retype(e, 3, QStringLiteral("12"));
                       QTest::keyClick(e->lineEditor(), Qt::Key_F8);
                   }),
          boxAnswered("the list saved", &savedBox),
          inEditor("the editor after the save", [](frmQslEditWindow* e) {
              QTest::mouseClick(e->button(QStringLiteral("cancel")), Qt::LeftButton);
          })});
    EXPECT_TRUE(told.contains(refusal())) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Stck=4,Typ=IC-LOGIC74,S,Ub=353"))) << told.toStdString();
    EXPECT_EQ(stoppedAt, LogicRow);
    EXPECT_EQ(faultyLine, QStringLiteral("Stck=4,Typ=IC-LOGIC74,S,Ub=353"));
    EXPECT_TRUE(saved().contains(QStringLiteral("*Stck=4,Typ=IC-LOGIC74,S,Ub=12"))) << saved().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, QslEditSupply, ::testing::Values(1, 2), DemoWindowsTest::languageName);

} // namespace
