#include "dialogue/beprogein.h"
#include "dialogue/frmbeprogein.h"
#include "dialogue/menutestutil.h"
#include "frame/editvar.h"
#include "frame/frmedit.h"
#include "frame/qtinteraction.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

using namespace frmBEProgEin;

namespace {

const QString kPara = QStringLiteral("\u00A7");

// The real windows, driven with key and mouse events while the logic waits.
class SelectionMenuWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerSelectionMenuWindows(qtUi);
        registerEditWindow(qtUi);
        sp.program().ui = &qtUi;
        prog().LangDir = QStringLiteral("dd\\");
        d.write(QStringLiteral("dd/btx/bac.pop"),
                mtest::ansiFile({QStringLiteral("@hg"), QStringLiteral("I     Bauelemente-Klasse"),
                                 QStringLiteral("A1    Integrierte Schaltungen ") + kPara + u'>',
                                 QStringLiteral("A2    Diskrete Halbleiter"),
                                 QStringLiteral("F     Dioden und Transistoren"),
                                 QStringLiteral("C     Passive Bauelemente"), QStringLiteral("A4    Widerst\u00e4nde"),
                                 QStringLiteral("A41   Netzwerke"), QStringLiteral("@1"),
                                 QStringLiteral("I     Integrierte Schaltungen"), QStringLiteral("A1    Digital"),
                                 QStringLiteral("A5    Linear"), QStringLiteral("X"), QStringLiteral("Z3    Speicher"),
                                 QStringLiteral("A6    ROM")}));
    }
    void TearDown() override { Unload(); }

    // Shows the class menu of the page "hg" with addButt's buttons until a row
    // is chosen or the menu is left; kz receives the chosen row's key.
    static int classMenu(QString& kz, int addButt = 3)
    {
        int top = 0;
        return BEBacTecWahl(QStringLiteral("dd\\btx\\bac"), QStringLiteral("hg"), QString(), kz, QStringLiteral("Bac="),
                            0, top, addButt);
    }

    // Runs f once the window waits (the next turn of the event loop).
    static void later(std::function<void()> f) { QTimer::singleShot(0, std::move(f)); }
    // The main window shown as the owner of every dialog, and the menu window
    // loaded over it with the keyboard: the window the user works in.
    QPointer<frmBEProgEinWindow> loadInUse(QWidget& main)
    {
        main.resize(800, 600);
        main.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&main));
        qtUi.setOwner(&main);
        Load();
        const QPointer<frmBEProgEinWindow> w = selectionMenuWindow();
        if (w) {
            w->activateWindow();
            w->setFocus();
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w; }, 1000));
        }
        return w;
    }

    testutil::ScriptedProgram sp;
    QtInteraction qtUi;
    mtest::MenuDir d;
};

TEST_F(SelectionMenuWindowTest, KeysAndClicksChooseThroughTheWindow)
{
    Load();
    AnzQbSdTxt(2, QStringLiteral("Tu=40,Ub=5"));
    later([] {
        frmBEProgEinWindow* w = selectionMenuWindow();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
        EXPECT_EQ(w->panel(2)->item(1, 0)->text(), QStringLiteral("Ub=5"));
        QLabel* title = w->menuLabel(1);
        EXPECT_TRUE(title->font().bold());
        QTest::mouseClick(title, Qt::LeftButton); // the title cannot be chosen
        EXPECT_EQ(state().Tag, QStringLiteral("0"));
        QTest::mouseClick(w->menuLabel(3), Qt::LeftButton); // "1": opens the submenu
        later([] {
            frmBEProgEinWindow* w2 = selectionMenuWindow();
            EXPECT_EQ(w2->panel(1)->item(0, 0)->text(), QStringLiteral("Bac=1"));
            ASSERT_NE(w2->headingBox(0), nullptr);
            EXPECT_TRUE(w2->headingBox(0)->text().contains(QStringLiteral("Integrierte")));
            // The submenu column stands one step right of the outer one.
            EXPECT_GT(w2->menuLabel(3)->x(), w2->headingBox(0)->x());
            w2->grab().save(QStringLiteral("/tmp/frmbeprogein.png"));
            QTest::keyClick(w2, Qt::Key_5);
        });
    });
    QString kz;
    EXPECT_EQ(classMenu(kz), 0);
    EXPECT_EQ(kz, QStringLiteral("15"));
    EXPECT_FALSE(selectionMenuWindow()->close()); // the close box never closes it
    Unload();
    QApplication::processEvents();
    EXPECT_EQ(selectionMenuWindow(), nullptr);
}

// The platform can leave its keyboard on a box that closed (the progress list
// of a printout, after the preview was left with Escape): the digit typed then
// still chooses the row of the menu that waits, where it was lost and the menu
// took only clicks.
TEST_F(SelectionMenuWindowTest, KeysTypedIntoAClosedBoxReachTheMenuThatWaits)
{
    QWidget main;
    const QPointer<frmBEProgEinWindow> w = loadInUse(main);
    ASSERT_NE(w, nullptr);
    QDialog box(&main);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.hide();
    later([&box] {
        QTest::keyClick(&box, Qt::Key_2);
        // A menu still waiting is left with Escape, so that the test ends.
        later([] {
            if (state().Tag == QLatin1String("0") && selectionMenuWindow())
                QTest::keyClick(selectionMenuWindow(), Qt::Key_Escape);
        });
    });
    QString kz;
    EXPECT_EQ(classMenu(kz), 0);
    EXPECT_EQ(kz, QStringLiteral("2"));
}

// The keys of every menu besides its hot keys: the arrow keys move over the
// rows that can be chosen (not the headings, rules and continuation lines),
// Enter chooses the row reached, Escape is the Cancel row (or Back without one).
struct MenuKeysRow {
    const char* name;
    std::vector<Qt::Key> keys;
    int addButt;
    int result; // 0 chosen, 1 Cancel, 2 Back
    const char* kz;
};

class SelectionMenuKeys : public SelectionMenuWindowTest, public ::testing::WithParamInterface<MenuKeysRow> {};

TEST_P(SelectionMenuKeys, ArrowsEnterAndEscape)
{
    Load();
    const std::vector<Qt::Key> keys = GetParam().keys;
    later([keys] {
        frmBEProgEinWindow* w = selectionMenuWindow();
        ASSERT_NE(w, nullptr);
        for (Qt::Key k : keys)
            QTest::keyClick(w, k);
    });
    QString kz;
    EXPECT_EQ(classMenu(kz, GetParam().addButt), GetParam().result);
    if (GetParam().result == 0) {
        EXPECT_EQ(kz, QString::fromLatin1(GetParam().kz));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SelectionMenuKeys,
    ::testing::Values(
        MenuKeysRow{"downTwiceThenEnter", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, 3, 0, "2"},
        // From "2" the next row down passes the continuation line, the heading
        // and the rule to "4".
        MenuKeysRow{"downSkipsWhatCannotBeChosen", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Enter}, 3, 0,
                    "4"},
        MenuKeysRow{"upFromTheTopReachesCancel", {Qt::Key_Up, Qt::Key_Return}, 3, 1, ""},
        MenuKeysRow{"escapeIsCancel", {Qt::Key_Escape}, 3, 1, ""},
        MenuKeysRow{"escapeIsBackWithoutCancel", {Qt::Key_Escape}, 2, 2, ""}),
    [](const auto& i) { return std::string(i.param.name); });

// The designation list of the single-component prediction: Escape leaves it as
// the menus' Cancel does.
TEST_F(SelectionMenuWindowTest, EscapeLeavesTheDesignationList)
{
    state().Selbox = QStringList{QStringLiteral("BC847"), QStringLiteral("BC848")};
    Load();
    Question q;
    q.key = QStringLiteral("Selbox");
    state().selboxVisible = true;
    later([] {
        frmBEProgEinWindow* w = selectionMenuWindow();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->selbox()->isVisible());
        QTest::keyClick(w->selbox(), Qt::Key_Escape);
    });
    const Answer a = qtUi.askSelection(q, state());
    EXPECT_TRUE(a.cancelled);
}

TEST_F(SelectionMenuWindowTest, ValueDialogFiltersKeysAndChecksTheMask)
{
    later([] {
        auto* dlg = qobject_cast<frmEditWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_FALSE(dlg->cmdBck()->isVisible());
        dlg->edText()->clear();
        QTest::keyClicks(dlg->edText(), QStringLiteral("ab,c=d"));
        EXPECT_EQ(dlg->edText()->text(), QStringLiteral("abcd"));
        dlg->cmdOk()->click();
    });
    QString result;
    EXPECT_EQ(frmEdit::EditVar(QStringLiteral("Typ"), QStringLiteral("x"), result, QStringLiteral("Typ=#10C"), nullptr,
                               false, false),
              0);
    EXPECT_EQ(result, QStringLiteral("Typ=ABCD"));
    // Without a back button Escape is the cancel button.
    later([] {
        auto* dlg = qobject_cast<frmEditWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        QTest::keyClick(dlg->edText(), Qt::Key_Escape);
        if (dlg->isVisible()) {
            ADD_FAILURE() << "Escape left the dialog open";
            dlg->cmdOk()->click();
        }
    });
    EXPECT_EQ(frmEdit::EditVar(QStringLiteral("Typ"), QStringLiteral("x"), result, QStringLiteral("Typ=#10C"), nullptr,
                               false, false),
              1);
    EXPECT_TRUE(result.isEmpty());
}

// The value dialog asked while the user works in a window of its own (here a
// selection menu, over the main window that owns every dialog) stands over that
// window, so that the window manager gives it the keyboard back when the
// dialog closes; and the keyboard does come back to it, however the dialog is
// left, never to the main window.
TEST_F(SelectionMenuWindowTest, ValueDialogGivesTheKeyboardBackToTheWindowInUse)
{
    QWidget main;
    const QPointer<frmBEProgEinWindow> w = loadInUse(main);
    ASSERT_NE(w, nullptr);

    const struct {
        const char* way;
        std::function<void(frmEditWindow*)> leave;
        int result; // the back button is shown: Escape is back, the close box cancel
    } ways[] = {
        {"Escape", [](frmEditWindow* dlg) { QTest::keyClick(dlg->edText(), Qt::Key_Escape); }, 2},
        {"close box", [](frmEditWindow* dlg) { dlg->close(); }, 1},
    };
    for (const auto& way : ways) {
        QWindow* over = nullptr;
        later([&] {
            auto* dlg = qobject_cast<frmEditWindow*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            over = dlg->windowHandle()->transientParent();
            way.leave(dlg);
            if (dlg->isVisible()) {
                ADD_FAILURE() << way.way << " left the dialog open";
                dlg->cmdOk()->click();
            }
        });
        QString result;
        EXPECT_EQ(frmEdit::EditVar(QStringLiteral("Pin"), QString(), result, QString(), nullptr, false, true),
                  way.result)
            << way.way;
        ASSERT_TRUE(w) << way.way;
        EXPECT_EQ(over, w->windowHandle()) << way.way;
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w; }, 1000))
            << way.way << ": the keyboard is with " << (QApplication::activeWindow() ? qPrintable(QApplication::activeWindow()->objectName()) : "no window");
        EXPECT_EQ(QApplication::focusWidget(), w.data()) << way.way;
    }
    qtUi.setOwner(nullptr);
}

// A value refused by its check (a message, then the dialog again) and the
// dialog then left: the message and the dialog asked again stand over the
// window the user works in, and the keyboard comes back there, not to the main
// window. Between the dialog going and the window manager handing the keyboard
// back, Qt counts no window active; the message belongs to the window the
// dialog gave the keyboard back to.
TEST_F(SelectionMenuWindowTest, RefusedValueAndTheDialogAgainKeepTheWindowInUse)
{
    QWidget main;
    main.setObjectName(QStringLiteral("main"));
    const QPointer<frmBEProgEinWindow> w = loadInUse(main);
    ASSERT_NE(w, nullptr);

    QWidget* messageOver = nullptr;
    QWindow* againOver = nullptr;
    int step = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dlg = qobject_cast<frmEditWindow*>(modal); dlg && step == 0) {
            step = 1;
            QTest::keyClicks(dlg->edText(), QStringLiteral("0")); // a factor of 0 is refused
            dlg->cmdOk()->click();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal); box && step == 1) {
            step = 2;
            messageOver = box->parentWidget();
            box->button(QMessageBox::Ok)->click();
        } else if (auto* again = qobject_cast<frmEditWindow*>(modal); again && step == 2) {
            step = 3;
            againOver = again->windowHandle()->transientParent();
            QTest::keyClick(again->edText(), Qt::Key_Escape);
        }
    });
    driver.start(10);
    QString result;
    frmEdit::EditVar(QStringLiteral("Kf"), QString(), result, QStringLiteral("Kf"), nullptr, false);
    driver.stop();
    ASSERT_EQ(step, 3);
    ASSERT_TRUE(w);
    EXPECT_EQ(messageOver, w.data()) << "the message stands over "
                                     << (messageOver ? qPrintable(messageOver->objectName()) : "nothing");
    EXPECT_EQ(againOver, w->windowHandle());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w; }, 1000))
        << "the keyboard is with "
        << (QApplication::activeWindow() ? qPrintable(QApplication::activeWindow()->objectName()) : "no window");
    qtUi.setOwner(nullptr);
}

// The window of an entry comes while another window (the Q-list editor) still
// holds the keyboard: the screens asked before the window manager has handed
// the keyboard over stand over the entry's window and give the keyboard back
// to it, so that the editor is never raised over it.
TEST_F(SelectionMenuWindowTest, ScreenAskedAsTheWindowComesStandsOverIt)
{
    QWidget main;
    main.resize(800, 600);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    qtUi.setOwner(&main);
    QWidget editor(&main, Qt::Window);
    editor.setObjectName(QStringLiteral("editor"));
    auto* line = new QLineEdit(&editor);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    editor.activateWindow();
    line->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &editor; }, 1000));

    // The entry's window comes, and its first question is asked at once.
    Load();
    QPointer<frmBEProgEinWindow> w = selectionMenuWindow();
    ASSERT_NE(w, nullptr);
    QWindow* over = nullptr;
    later([&] {
        auto* dlg = qobject_cast<frmEditWindow*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        over = dlg->windowHandle()->transientParent();
        QTest::keyClick(dlg->edText(), Qt::Key_Escape);
    });
    QString result;
    frmEdit::EditVar(QStringLiteral("Pin"), QString(), result, QString(), nullptr, false, true);
    ASSERT_TRUE(w);
    EXPECT_EQ(over, w->windowHandle());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w; }, 1000))
        << "the keyboard is with "
        << (QApplication::activeWindow() ? qPrintable(QApplication::activeWindow()->objectName()) : "no window");
    qtUi.setOwner(nullptr);
}

} // namespace
