#include "bteditfixture.h"
#include "frame/markers.h"
#include "component_editor/frmbtedit.h"
#include "component_file/recordcheck.h"
#include "dialogue/beprogein.h"
#include "prediction/prognosebt.h"
#include "frame/frminfobox.h"
#include "frame/qtinteraction.h"
#include "frame/restext.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

namespace {

// The real editor window; the value dialog, the popup and the message boxes
// answer from the test.
class StoryUi : public QtInteraction {
public:
    int messageBox(const QString& id, const QString& text, int buttons, const QString& title) override
    {
        messages << id;
        texts << text;
        if (shownBoxes.contains(id))
            return QtInteraction::messageBox(id, text, buttons, title);
        return Mb::OK;
    }
    QStringList messages, texts;
    QStringList shownBoxes; // shown as the user sees them, to be clicked
};

// Clicks, with the mouse, the button which of the next message box shown.
void clickInNextBox(QMessageBox::StandardButton which)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, which] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        QTest::mouseClick(box->button(which), Qt::LeftButton);
    });
    timer->start(20);
}

// Presses key, with the keyboard, in the next popup menu shown; active
// receives the text of the item marked then.
void pressInNextMenu(Qt::Key key, QString* active)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, key, active] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        *active = menu->activeAction() ? menu->activeAction()->text() : QString();
        QTest::keyClick(menu, key);
        // A menu the key left open fails the test rather than wait for ever.
        QTimer::singleShot(1000, [menu = QPointer<QMenu>(menu)] {
            if (menu && menu->isVisible()) {
                ADD_FAILURE() << "the menu did not react to the key";
                menu->close();
            }
        });
    });
    timer->start(20);
}

class BtEditWindowTest : public BtEditTest {
protected:
    void SetUp() override
    {
        BtEditTest::SetUp();
        registerBtEditWindow(storyUi);
        storyUi.registerHandler(QuestionKind::ComponentPopup, [](const Question&) { return Answer::word(QStringLiteral("edit")); });
        storyUi.registerHandler(QuestionKind::Value, [this](const Question& q) {
            edits << q.key;
            return Answer::word(values.value(q.key));
        });
        sp.program().ui = &storyUi;
    }
    void TearDown() override
    {
        sp.program().ui = &sp.ui();
        BtEditTest::TearDown();
    }
    static frmBtEditWindow* window()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<frmBtEditWindow*>(w); e && e->isVisible())
                return e;
        return nullptr;
    }
    // Runs the editor from the main menu's entry; act works on its window.
    void runEditor(const std::function<void(frmBtEditWindow*)>& act)
    {
        bool acted = false;
        QTimer::singleShot(0, [&] {
            frmBtEditWindow* w = window();
            ASSERT_NE(w, nullptr);
            acted = true;
            act(w);
            if (window())
                window()->close();
        });
        EXPECT_FALSE(frmBtEdit::Show0());
        EXPECT_TRUE(acted);
        EXPECT_EQ(window(), nullptr) << "the editor is gone when Show0 returns";
    }
    static void openType(frmBtEditWindow* w, const QString& type)
    {
        w->designation(0)->setFocus();
        QTest::keyClicks(w->designation(0), type);
        ASSERT_TRUE(w->command(2)->isEnabled());
        QTest::mouseClick(w->command(2), Qt::LeftButton);
    }
    static QStringList rows(QListWidget* g)
    {
        QStringList r;
        for (int i = 0; i < g->count(); ++i)
            r << g->item(i)->text();
        return r;
    }
    // A click on a radio button's circle: its label is as long as the
    // language makes it, and the widget's middle may lie beyond it.
    static void clickIndicator(QWidget* radio)
    {
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    }
    static void shot(QWidget* w, const QString& name)
    {
        const QImage image = w->grab().toImage();
        EXPECT_FALSE(image.isNull());
        const QString dir = qEnvironmentVariable("TARN_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            image.save(dir + u'/' + name);
    }

    StoryUi storyUi;
    QStringList edits;
    QHash<QString, QString> values;
};

TEST_F(BtEditWindowTest, EngineerChangesAPinCountAndCopiesTheComponent)
{
    store(QStringLiteral("Typ=BC847,Q,Bac=2111,Tec=1000,Pin=3,B,NPN-Transistor"));
    values[QStringLiteral("Pin")] = QStringLiteral("4");
    runEditor([&](frmBtEditWindow* w) {
        openType(w, QStringLiteral("bc847"));
        QListWidget* g = w->grid(2);
        EXPECT_EQ(rows(w->grid(1)), QStringList{QStringLiteral("Typ=BC847")});
        EXPECT_EQ(w->description()->toPlainText(), QStringLiteral("NPN-Transistor"));
        const QList<QListWidgetItem*> pin = g->findItems(QStringLiteral("Pin=3"), Qt::MatchExactly);
        ASSERT_EQ(pin.size(), 1);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(pin[0]).center());
        EXPECT_EQ(rows(g), (QStringList{QStringLiteral("Bac=2111"), QStringLiteral("Tec=1000"), QStringLiteral("Pin=4")}));
        EXPECT_TRUE(w->command(0)->isEnabled());
        shot(w, QStringLiteral("btedit-de.png"));
        QTest::mouseClick(w->command(0), Qt::LeftButton);
        EXPECT_FALSE(w->command(0)->isEnabled());
    });
    EXPECT_EQ(edits, QStringList{QStringLiteral("Pin")});
    EXPECT_EQ(blockOf(bin, QStringLiteral("21000")),
              QStringList{QStringLiteral("Typ=BC847,Q,Bac=2111,Tec=1000,Pin=4,B,NPN-Transistor")});

    values[QStringLiteral("Typ")] = QStringLiteral("BC848");
    runEditor([&](frmBtEditWindow* w) {
        openType(w, QStringLiteral("BC847"));
        EXPECT_TRUE(rows(w->grid(2)).contains(QStringLiteral("Pin=4")));
        QTest::mouseClick(w->command(7), Qt::LeftButton); // copy
        EXPECT_EQ(rows(w->grid(1)), QStringList{QStringLiteral("Typ=BC848")});
        QTest::mouseClick(w->command(0), Qt::LeftButton); // save
    });
    EXPECT_TRUE(storyUi.messages.contains(QStringLiteral("164")));
    EXPECT_EQ(blockOf(bin, QStringLiteral("21000")),
              (QStringList{QStringLiteral("Typ=BC847,Q,Bac=2111,Tec=1000,Pin=4,B,NPN-Transistor"),
                           QStringLiteral("Typ=BC848,Q,Bac=2111,Tec=1000,Pin=4,B,NPN-Transistor")}));

    sp.program().LangNr = 2;
    runEditor([&](frmBtEditWindow* w) {
        openType(w, QStringLiteral("BC848"));
        EXPECT_EQ(w->command(0)->text(), QStringLiteral("Sa&ve"));
        EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("Edit component ")));
        shot(w, QStringLiteral("btedit-en.png"));
    });
    EXPECT_EQ(storyUi.messages, QStringList{QStringLiteral("164")});
}

// The popup of a parameter row, opened by a double-click ("Bearbeiten (=)",
// "Löschen (Entf)"), takes Enter as a click on its first item: the value of
// the row is asked and changed. In both languages.
TEST_F(BtEditWindowTest, EnterInTheParameterRowPopupEditsTheRow)
{
    registerBtEditWindow(storyUi); // the popup the user sees, not an answer of the test
    store(QStringLiteral("Typ=BC847,Q,Bac=2111,Tec=1000,Pin=3,B,NPN-Transistor"));
    for (const int lang : {1, 2}) {
        sp.program().LangNr = lang;
        const QString before = QStringLiteral("Pin=%1").arg(2 + lang);
        values[QStringLiteral("Pin")] = QString::number(3 + lang);
        QString marked;
        runEditor([&](frmBtEditWindow* w) {
            openType(w, QStringLiteral("BC847"));
            QListWidget* g = w->grid(2);
            const QList<QListWidgetItem*> pin = g->findItems(before, Qt::MatchExactly);
            ASSERT_EQ(pin.size(), 1) << lang;
            pressInNextMenu(Qt::Key_Return, &marked);
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(pin[0]).center());
            EXPECT_TRUE(rows(g).contains(QStringLiteral("Pin=%1").arg(3 + lang))) << rows(g).join(' ').toStdString();
            QTest::mouseClick(w->command(0), Qt::LeftButton); // save
        });
        EXPECT_EQ(marked, ResStr(1661, 1, lang)) << lang;
    }
    EXPECT_EQ(edits, (QStringList{QStringLiteral("Pin"), QStringLiteral("Pin")}));
    EXPECT_EQ(blockOf(bin, QStringLiteral("21000")),
              QStringList{QStringLiteral("Typ=BC847,Q,Bac=2111,Tec=1000,Pin=5,B,NPN-Transistor")});
}

// A copy is a new component until it is saved: nothing of it is stored, so
// "BE Löschen" stays off; once saved, the copy can be deleted like any record.
TEST_F(BtEditWindowTest, AnUnsavedCopyOffersNoDelete)
{
    store(QStringLiteral("Typ=BC847,Q,Bac=2111,Tec=1000,Pin=3,B,NPN-Transistor"));
    for (const int lang : {1, 2}) {
        sp.program().LangNr = lang;
        values[QStringLiteral("Typ")] = QStringLiteral("BC84%1").arg(7 + lang);
        runEditor([&](frmBtEditWindow* w) {
            openType(w, QStringLiteral("BC847"));
            EXPECT_TRUE(w->command(8)->isEnabled());
            QTest::mouseClick(w->command(7), Qt::LeftButton); // copy
            EXPECT_EQ(rows(w->grid(1)), QStringList{QStringLiteral("Typ=") + values[QStringLiteral("Typ")]});
            EXPECT_FALSE(w->command(8)->isEnabled()) << "language " << lang << ": nothing of the copy is stored";
            EXPECT_TRUE(w->command(0)->isEnabled());
            QTest::mouseClick(w->command(8), Qt::LeftButton); // off: asks nothing
            QTest::mouseClick(w->command(0), Qt::LeftButton); // save
            EXPECT_TRUE(w->command(8)->isEnabled()) << "language " << lang << ": the saved copy can be deleted";
        });
    }
    EXPECT_EQ(storyUi.messages, (QStringList{QStringLiteral("164"), QStringLiteral("164")}));
    EXPECT_EQ(blockOf(bin, QStringLiteral("21000")).size(), 3);
}

// After a delete the record view shows the record that took the deleted one's
// place; the list beside it marks that record, in the data-search list as in
// the name-index list, never the one that is gone. The deleted record leaves
// the list, which counts one less; its last record deleted, the list is
// empty. In both languages.
TEST_F(BtEditWindowTest, AfterADeleteTheListMarksTheRecordShownAndDropsTheOneGone)
{
    const struct {
        const char* name;
        std::function<void(frmBtEditWindow*)> list;
    } lists[] = {
        {"data-search list",
         [](frmBtEditWindow* w) {
             clickIndicator(w->searchKind(2));
             QTest::mouseClick(w->command(13), Qt::LeftButton);
         }},
        {"name-index list",
         [](frmBtEditWindow* w) {
             w->designation(0)->setFocus();
             QTest::keyClicks(w->designation(0), QStringLiteral("BC8"));
             QTest::mouseClick(w->command(13), Qt::LeftButton);
         }},
    };
    storyUi.shownBoxes << QStringLiteral("435");
    auto rowOf = [](QTableWidget* list, const char* type) {
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->item(r, 0) && list->item(r, 0)->text().contains(QLatin1String(type)))
                return r;
        return -1;
    };
    auto deleteRow = [&](frmBtEditWindow* w, const char* type) {
        QTableWidget* list = w->listGrid();
        const int row = rowOf(list, type);
        ASSERT_GE(row, 0) << type;
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row, 0)).center());
        ASSERT_EQ(rows(w->grid(1)), QStringList{QStringLiteral("Typ=") + QLatin1String(type)});
        clickInNextBox(QMessageBox::Yes);
        QTest::mouseClick(w->command(8), Qt::LeftButton); // delete
    };
    for (const int lang : {1, 2}) {
        sp.program().LangNr = lang;
        // The count and the row, blanks aside: "Anzahl:  3/ 1".
        const QString count = QString::fromLatin1(lang == 2 ? "Number:" : "Anzahl:");
        auto counted = [&count](const QLabel* label, int n) {
            return QString(label->text()).remove(u' ').contains(count + QString::number(n) + u'/');
        };
        for (const auto& l : lists) {
            const std::string what = std::string(l.name) + (lang == 2 ? ", English" : ", German");
            for (const char* type : {"BC847", "BC848", "BC857"})
                store(QStringLiteral("Typ=%1,Q,Bac=2111,Tec=1000,Pin=3").arg(QLatin1String(type)));
            runEditor([&](frmBtEditWindow* w) {
                QApplication::setActiveWindow(w);
                ASSERT_TRUE(QTest::qWaitForWindowActive(w));
                l.list(w);
                QTableWidget* list = w->listGrid();
                ASSERT_TRUE(list->isVisible()) << what;
                auto* label = w->findChild<QLabel*>(QStringLiteral("Label3_1"));
                ASSERT_NE(label, nullptr);
                EXPECT_TRUE(counted(label, 3)) << label->text().toStdString();
                deleteRow(w, "BC848");
                ASSERT_EQ(rows(w->grid(1)), QStringList{QStringLiteral("Typ=BC857")}) << what;
                const QList<QTableWidgetItem*> marked = list->selectedItems();
                ASSERT_FALSE(marked.isEmpty()) << what;
                EXPECT_TRUE(list->item(marked.front()->row(), 0)->text().contains(QStringLiteral("BC857")))
                    << what << ": " << list->item(marked.front()->row(), 0)->text().toStdString();
                EXPECT_EQ(rowOf(list, "BC848"), -1) << what << ": the deleted record is still listed";
                EXPECT_TRUE(counted(label, 2)) << label->text().toStdString();
                // The others go too, the last one with its block.
                deleteRow(w, "BC847");
                deleteRow(w, "BC857");
                EXPECT_EQ(rowOf(list, "BC8"), -1) << what;
                EXPECT_TRUE(counted(label, 0)) << label->text().toStdString();
                shot(w, QStringLiteral("btedit-deleted-%1-%2.png").arg(lang == 2 ? "en" : "de").arg(&l == lists ? "data" : "index"));
            });
            EXPECT_TRUE(blockOf(bin, QStringLiteral("21000")).isEmpty()) << what;
            // The next list starts from a file of three records again.
            QDir(bin).removeRecursively();
            QDir().mkpath(bin);
            QString header;
            ASSERT_TRUE(InitInh(bin, header));
            ASSERT_TRUE(InitBtDatei());
        }
    }
}

// A search for all components, started with the mouse as a user does: the list
// shows, its close button can be pressed, and the kind of search chosen stays
// "All" for the next search.
TEST_F(BtEditWindowTest, AllStaysChosenAndTheListCanBeClosed)
{
    store(QStringLiteral("Typ=BC847,Q,Bac=2111,Tec=1000,Pin=3,B,NPN-Transistor"));
    store(QStringLiteral("Typ=BC857,Q,Bac=2111,Tec=1000,Pin=3,B,PNP-Transistor"));
    runEditor([&](frmBtEditWindow* w) {
        // The keyboard focus moves as on a screen: the window is the active one.
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::mouseClick(w->searchKind(2), Qt::LeftButton);
        ASSERT_TRUE(w->command(13)->isEnabled());
        for (int search = 1; search <= 2; ++search) {
            QTest::mouseClick(w->command(13), Qt::LeftButton);
            ASSERT_TRUE(w->listGrid()->isVisible()) << "search " << search;
            EXPECT_EQ(w->listGrid()->rowCount(), 2) << "search " << search;
            EXPECT_TRUE(w->searchKind(2)->isChecked()) << "search " << search;
            EXPECT_FALSE(w->searchKind(0)->isChecked()) << "search " << search;
            EXPECT_TRUE(w->command(10)->isEnabled()) << "search " << search;
        }
        QTest::mouseClick(w->command(10), Qt::LeftButton);
        EXPECT_FALSE(w->listGrid()->isVisible());
        // "All" is still chosen: the search can be started again at once.
        EXPECT_TRUE(w->searchKind(2)->isChecked());
        EXPECT_TRUE(w->command(13)->isEnabled());
        EXPECT_TRUE(w->command(14)->isEnabled());
        shot(w, QStringLiteral("btedit-list-closed.png"));
        QTest::mouseClick(w->command(13), Qt::LeftButton);
        EXPECT_TRUE(w->listGrid()->isVisible());
        EXPECT_EQ(w->listGrid()->rowCount(), 2);
    });
    EXPECT_TRUE(storyUi.messages.isEmpty()) << storyUi.messages.join(u' ').toStdString();
}

// A search over the file runs with its progress box over the editor. When the
// box goes, whether the search finished or was stopped with the box's stop
// button, the keyboard is the editor's again (the list found, or the list's
// close button after a stop), not the main window's that owns the box.
TEST_F(BtEditWindowTest, KeyboardComesBackToTheEditorAfterASearch)
{
    QWidget main;
    main.resize(1000, 700);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    storyUi.setOwner(&main);
    store(QStringLiteral("Typ=BC847,Q,Bac=2111,Tec=1000,Pin=3,B,NPN-Transistor"));
    store(QStringLiteral("Typ=BC857,Q,Bac=2111,Tec=1000,Pin=3,B,PNP-Transistor"));
    for (const bool stop : {false, true}) {
        const char* end = stop ? "stopped" : "finished";
        runEditor([&](frmBtEditWindow* w) {
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 1000)) << end;
            QTest::mouseClick(w->searchKind(2), Qt::LeftButton);
            ASSERT_TRUE(w->command(13)->isEnabled());
            bool boxSeen = false;
            // Runs in the scan's first turn of the event loop, the box standing.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<frmInfoBox*>(QApplication::activeModalWidget());
                boxSeen = box && box->isVisible();
                if (box && stop)
                    box->breakButton()->click();
            });
            QTest::mouseClick(w->command(13), Qt::LeftButton);
            EXPECT_TRUE(boxSeen) << end;
            EXPECT_EQ(w->listGrid()->isVisible(), !stop) << end;
            EXPECT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 1000))
                << end << ": the keyboard is with "
                << (QApplication::activeWindow() ? qPrintable(QApplication::activeWindow()->objectName()) : "no window");
            QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(focus && w->isAncestorOf(focus)) << end;
            EXPECT_EQ(focus, stop ? static_cast<QWidget*>(w->command(10)) : w->listGrid()) << end;
        });
    }
    storyUi.setOwner(nullptr);
}

// A search empties the record view: the record shown before is gone from the
// window, and the commands that act on the record shown (delete, copy, save,
// prediction) cannot reach it any more; neither after a designation that is
// not found.
TEST_F(BtEditWindowTest, NothingShownAfterASearchOrAMissOffersNothingToDelete)
{
    store(QStringLiteral("Typ=BC847,Q,Bac=2111,Tec=1000,Pin=3,B,NPN-Transistor"));
    const QString before = testutil::readFile(QString(blockFilePath(bin, QStringLiteral("21000"))).replace(u'\\', u'/'));
    const struct {
        const char* name;
        std::function<void(frmBtEditWindow*)> emptyTheView;
        const char* message; // what the user is told on the way
    } cases[] = {
        {"search without a result",
         [](frmBtEditWindow* w) {
             clickIndicator(w->searchKind(0));
             w->searchField(0)->setFocus();
             QTest::keyClicks(w->searchField(0), QStringLiteral("Bac=9"));
             ASSERT_TRUE(w->command(13)->isEnabled());
             QTest::mouseClick(w->command(13), Qt::LeftButton);
         },
         "235"},
        {"search with a list",
         [](frmBtEditWindow* w) {
             clickIndicator(w->searchKind(2));
             QTest::mouseClick(w->command(13), Qt::LeftButton);
             ASSERT_TRUE(w->listGrid()->isVisible());
             QTest::mouseClick(w->command(10), Qt::LeftButton);
         },
         nullptr},
        {"designation not found",
         [](frmBtEditWindow* w) {
             w->designation(0)->clear();
             openType(w, QStringLiteral("BC999"));
         },
         "194"},
    };
    for (const int lang : {1, 2})
    for (const auto& c : cases) {
        sp.program().LangNr = lang;
        storyUi.messages.clear();
        runEditor([&](frmBtEditWindow* w) {
            openType(w, QStringLiteral("BC847"));
            ASSERT_TRUE(w->command(8)->isEnabled()) << c.name;
            c.emptyTheView(w);
            EXPECT_TRUE(rows(w->grid(1)).isEmpty()) << c.name;
            for (const int i : {0, 7, 8, 9})
                EXPECT_FALSE(w->command(i)->isEnabled()) << c.name << ": command " << i;
            EXPECT_FALSE(w->windowTitle().contains(QStringLiteral("21000")))
                << c.name << ": " << w->windowTitle().toStdString();
            if (qEnvironmentVariableIsSet("TARN_SCREENSHOT_DIR"))
                shot(w, QStringLiteral("editor-empty-%1-%2.png")
                            .arg(QString::fromLatin1(c.name).replace(u' ', u'-'), lang == 2 ? "en" : "de"));
        });
        EXPECT_EQ(storyUi.messages, c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList())
            << c.name;
        EXPECT_EQ(testutil::readFile(QString(blockFilePath(bin, QStringLiteral("21000"))).replace(u'\\', u'/')), before)
            << c.name;
    }
}

// A stored record whose value a prediction refuses (K1=abcd, no complexity)
// is refused by the prediction of the editor before it asks anything: the
// conditions, the methods and their page would be answered for nothing.
TEST_F(BtEditWindowTest, ThePredictionRefusesARecordsValueBeforeItAsksAnything)
{
    store(QStringLiteral("Typ=IC-K1,Q,Bac=1110,Tec=1000,K1=abcd"));
    // The menus of the run as installed, its first question among them.
    QDir().mkpath(tmp.filePath(QStringLiteral("dd/btx")));
    ASSERT_TRUE(QFile::copy(testutil::sourceDir() + QStringLiteral("/data/install/dd/btx/div.pop"),
                            tmp.filePath(QStringLiteral("dd/btx/div.pop"))));
    sp.program().LangDir = QStringLiteral("dd\\");
    const auto kept = frmBEProgEin::state().procedures.PrognoseBt;
    frmBEProgEin::state().procedures.PrognoseBt = [](const QString& key) {
        QString k = key;
        PrognoseBt(k);
    };
    QStringList asked;
    storyUi.registerHandler(QuestionKind::Menu, [&asked](const Question& q) {
        asked << QStringLiteral("menu ") + q.key;
        return Answer::cancel();
    });
    runEditor([&](frmBtEditWindow* w) {
        openType(w, QStringLiteral("IC-K1"));
        ASSERT_TRUE(w->command(9)->isEnabled());
        QTest::mouseClick(w->command(9), Qt::LeftButton);
        EXPECT_TRUE(window()) << "the editor is back after the prediction";
    });
    frmBEProgEin::state().procedures.PrognoseBt = kept;
    EXPECT_TRUE(asked.isEmpty()) << asked.join(u' ').toStdString();
    // Told once as the editor opens it, once as the prediction refuses it.
    EXPECT_EQ(storyUi.messages, (QStringList{QStringLiteral("Wert"), QStringLiteral("Wert")}));
}

// A stored record that the merge would refuse opens with a message that
// says what is wrong and that a prediction does not compute with it until it
// is corrected: a run refuses such a record by name, whether a value it cannot
// take, a model name the system database lacks or a missing number of units
// is the fault.
TEST_F(BtEditWindowTest, ARecordToCorrectSaysWhatAPredictionDoesWithIt)
{
    testLinks.edit<RecordCheckLinks>().milModelProblem = [](const QString& bacm) {
        return bacm == QLatin1String("4XYZ") ? QStringLiteral("no model 4XYZ") : QString();
    };
    store(QStringLiteral("Typ=IC-K1,Q,Bac=1110,Tec=1000,K1=abcd"));
    store(QStringLiteral("Typ=R-XYZ,Q,Bac=4111,Bacm=4XYZ"));
    store(QStringLiteral("Typ=REL-1,Q,Bac=5310"));
    const struct {
        const char* type;
        int lang;
        const char* says;
    } cases[] = {
        {"IC-K1", 1, "Dieser Datensatz ist zu berichtigen, bevor eine Prognose mit ihm rechnet: K1: "},
        {"IC-K1", 2, "This record must be corrected before a prediction computes with it: K1: "},
        {"R-XYZ", 1, "Dieser Datensatz ist zu berichtigen, bevor eine Prognose mit ihm rechnet: Bacm: no model 4XYZ"},
        {"R-XYZ", 2, "This record must be corrected before a prediction computes with it: Bacm: no model 4XYZ"},
        {"REL-1", 1, "Dieser Datensatz ist zu berichtigen, bevor eine Prognose mit ihm rechnet: Vf: "},
        {"REL-1", 2, "This record must be corrected before a prediction computes with it: Vf: "},
    };
    for (const auto& c : cases) {
        sp.program().LangNr = c.lang;
        storyUi.texts.clear();
        runEditor([&](frmBtEditWindow* w) { openType(w, QString::fromLatin1(c.type)); });
        ASSERT_EQ(storyUi.texts.size(), 1) << c.type << " " << c.lang;
        EXPECT_TRUE(storyUi.texts[0].startsWith(QString::fromUtf8(c.says)))
            << c.type << " " << c.lang << ": " << storyUi.texts[0].toStdString();
    }
}

TEST_F(BtEditWindowTest, CtrlPPutsPiInPlaceOfTheSelectedDescriptionText)
{
    store(QStringLiteral("Typ=R10,Q,Bac=4111,Tec=1000,B,R in ohm"));
    runEditor([&](frmBtEditWindow* w) {
        openType(w, QStringLiteral("R10"));
        QTextEdit* box = w->description();
        box->setFocus();
        QTextCursor c = box->textCursor();
        c.setPosition(2);
        c.setPosition(4, QTextCursor::KeepAnchor); // "in"
        box->setTextCursor(c);
        QTest::keyClick(box, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(box->toPlainText(), QStringLiteral("R ") + PiChar + QStringLiteral(" ohm"));
        EXPECT_EQ(box->textCursor().position(), 3);
        QTest::keyClicks(box, QStringLiteral("x"));
        EXPECT_EQ(box->toPlainText(), QStringLiteral("R ") + PiChar + QStringLiteral("x ohm"));
        ASSERT_TRUE(w->command(0)->isEnabled());
        QTest::mouseClick(w->command(0), Qt::LeftButton); // save
    });
    const QStringList block = blockOf(bin, QStringLiteral("41000"));
    ASSERT_EQ(block.size(), 1);
    EXPECT_TRUE(block[0].endsWith(QStringLiteral("x ohm"))) << block[0].toStdString();
}

TEST_F(BtEditWindowTest, TypedAndPastedCommasNeverReachTheFields)
{
    runEditor([&](frmBtEditWindow* w) {
        QLineEdit* type = w->designation(0);
        type->setFocus();
        QTest::keyClicks(type, QStringLiteral("A,B=C"));
        EXPECT_EQ(type->text(), QStringLiteral("ABC"));
        type->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("X,Y"));
        type->paste();
        EXPECT_EQ(type->text(), QStringLiteral("XY"));
        w->block()->setFocus();
        QTest::keyClicks(w->block(), QStringLiteral("1x1000"));
        EXPECT_EQ(w->block()->text(), QStringLiteral("11000"));
        EXPECT_TRUE(w->command(2)->isEnabled());
        EXPECT_TRUE(type->text().isEmpty()) << "a block number empties the designations";
    });
}

} // namespace

namespace {

// The parameter popup opened for a new item (Insert, a right click): its
// parameter items are chosen at once with the arrow keys and Enter, or with
// the mouse; the popup with all its items offers them under "Neu (Einf)".
class ParameterPopup : public ::testing::Test {
protected:
    void SetUp() override { registerBtEditWindow(qt); }
    Question popup(const QStringList& tags) const
    {
        Question q;
        q.kind = QuestionKind::ComponentPopup;
        QStringList captions;
        for (const QString& t : tags)
            captions << (t == QLatin1String("new") ? QStringLiteral("Neu (Einf)") : t);
        q.choices = captions;
        q.params = PopupParams{
            tags,
            QStringList{QStringLiteral("Pin\t\tAnzahl der Anschl\u00fcsse"), QStringLiteral("Gec\t\tGeh\u00e4use"),
                        QStringLiteral("Vf\t\tVerlustfaktor")},
            QStringList{QStringLiteral("Pin,"), QStringLiteral("Gec,"), QStringLiteral("Vf,")}};
        return q;
    }
    static void later(std::function<void(QMenu*)> act)
    {
        QTimer::singleShot(0, [act] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            act(menu);
        });
    }
    testutil::ScriptedProgram sp;
    QtInteraction qt;
};

TEST_F(ParameterPopup, NewItemByKeyboard)
{
    later([](QMenu* menu) {
        for (int i = 0; i < 6 && !(menu->activeAction() && menu->activeAction()->text().startsWith("Gec")); ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    const Answer a = qt.ask(popup({QStringLiteral("new")}));
    EXPECT_FALSE(a.cancelled);
    EXPECT_EQ(a.text, QStringLiteral("Gec,"));
}

TEST_F(ParameterPopup, NewItemByMouse)
{
    later([](QMenu* menu) {
        QAction* vf = nullptr;
        for (QAction* action : menu->actions())
            if (action->text().startsWith(QStringLiteral("Vf")))
                vf = action;
        ASSERT_NE(vf, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(vf).center());
    });
    EXPECT_EQ(qt.ask(popup({QStringLiteral("new")})).text, QStringLiteral("Vf,"));
}

TEST_F(ParameterPopup, SubmenuOfTheFullPopupByKeyboard)
{
    later([](QMenu* menu) {
        for (int i = 0; i < 6 && !(menu->activeAction() && menu->activeAction()->menu()); ++i)
            QTest::keyClick(menu, Qt::Key_Down); // to "Neu (Einf)"
        QTest::keyClick(menu, Qt::Key_Right);
        QTimer::singleShot(0, [] {
            auto* sub = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(sub, nullptr);
            QTest::keyClick(sub, Qt::Key_Return); // its first item
        });
    });
    EXPECT_EQ(qt.ask(popup({QStringLiteral("edit"), QStringLiteral("new"), QStringLiteral("del")})).text,
              QStringLiteral("Pin,"));
}

} // namespace

namespace {

// Where the parameter popup opens: inside the free area of the screen and
// clear of its top edge, whatever the number of parameters; a list longer
// than the screen holds scrolls, and its last item is chosen by the keyboard.
struct PopupPlaceRow {
    const char* name;
    int items;  // parameter items offered
    int cursorY; // where the mouse is, from the top of the free area
};

class ParameterPopupPlace : public ::testing::TestWithParam<PopupPlaceRow> {};

TEST_P(ParameterPopupPlace, InsideTheScreenAndClearOfItsTopEdge)
{
    const PopupPlaceRow row = GetParam();
    testutil::ScriptedProgram sp;
    QtInteraction qt;
    registerBtEditWindow(qt);
    Question q;
    q.kind = QuestionKind::ComponentPopup;
    q.choices = {QStringLiteral("Neu (Einf)")};
    QStringList captions;
    QStringList tags;
    for (int i = 1; i <= row.items; ++i) {
        captions << QStringLiteral("K%1\t   i         Kenngr\u00f6\u00dfe %1").arg(i);
        tags << QStringLiteral("K%1,").arg(i);
    }
    q.params = PopupParams{QStringList{QStringLiteral("new")}, captions, tags};
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint mouse(avail.left() + 300, avail.top() + row.cursorY);
    QCursor::setPos(mouse);
    QRect shown;
    bool whole = false, shorterThanTheScreen = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        shown = menu->geometry();
        // A menu scrolls only where it is taller than the screen: a shorter
        // one must show its last item, or the mouse never reaches it.
        shorterThanTheScreen = menu->sizeHint().height() <= avail.height();
        whole = menu->rect().contains(menu->actionGeometry(menu->actions().constLast()));
        if (const QString dir = qEnvironmentVariable("TARN_SCREENSHOT_DIR"); !dir.isEmpty()) {
            QTest::qWait(200); // painted, before the screen is taken
            menu->screen()->grabWindow(0).save(dir + QStringLiteral("/popup-%1.png").arg(QLatin1String(row.name)));
        }
        QTest::keyClick(menu, Qt::Key_End);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    const Answer a = qt.ask(q);
    EXPECT_TRUE(avail.contains(shown)) << shown.y() << " " << shown.height();
    EXPECT_GT(shown.top(), avail.top()) << "the popup reaches the top edge";
    if (shown.height() < avail.height() / 2) {
        EXPECT_TRUE(shown.top() >= mouse.y() || shown.bottom() < mouse.y()) << "beside the mouse, not over it";
    }
    EXPECT_EQ(a.text, QStringLiteral("K%1,").arg(row.items)) << "the last item reached";
    if (shorterThanTheScreen) {
        EXPECT_TRUE(whole) << "the last item is out of sight: " << shown.y() << " " << shown.height();
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, ParameterPopupPlace,
                         ::testing::Values(PopupPlaceRow{"LongerThanTheScreen", 60, 300},
                                           PopupPlaceRow{"LongListLow", 30, 700},
                                           PopupPlaceRow{"ShortListLow", 5, 760},
                                           PopupPlaceRow{"ShortListHigh", 5, 5}),
                         [](const ::testing::TestParamInfo<PopupPlaceRow>& row) { return std::string(row.param.name); });

} // namespace
