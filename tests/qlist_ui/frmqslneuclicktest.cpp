// The Q-list head dialog in the demo installation, driven as a user drives it:
// its buttons clicked with the mouse as well as ended with Enter and Escape,
// the Q-list editor it opens closed with its button, the question of a delete
// answered with a click, in both languages. After a click the focus sits on
// the button: the dialog must come back with the keyboard in a field all the
// same, and never take the button for one.
#include "app/windows.h"
#include "common/testutil.h"
#include "common/widgets/demowindows.h"
#include "common/widgets/walk.h"
#include "common/widgets/windowtest.h"
#include "frame/database.h"
#include "frame/program.h"
#include "frame/workslots.h"
#include "qlist/frmqslneu.h"
#include "qlist/qslneu.h"
#include "startup/tarnstart.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

frmQslNeuWindow* headDialog()
{
    return qobject_cast<frmQslNeuWindow*>(shownWindow("frmQslNeu"));
}

class HeadDialogClicks : public DemoWindowsTest {
protected:
    // Runs the dialog of mode with the walk; every step must be taken.
    void run(int mode, std::vector<Walk::Step> steps)
    {
        // A step that never comes ends the dialog, shown or not.
        Walk walk(std::move(steps), [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<frmQslNeuWindow*>(w))
                    d->cmdExit()->click();
        });
        frmQslNeu::Run(mode);
        EXPECT_TRUE(walk.done()) << "waiting for: " << walk.waitingFor().toStdString();
        EXPECT_EQ(headDialog(), nullptr);
    }
    // Rows of the current Q-list database that meet where (its texts are
    // stored padded to their widths).
    static int rows(const QString& where, const QList<QVariant>& values)
    {
        const Program& p = prog();
        const auto db =
            Database::open(p.WorkStr[Slot::VqlDbase] + p.WorkStr[Slot::Qz] + QStringLiteral("\\qldb.sqlite"), true);
        return db ? db->snapshot(QStringLiteral("select count(*) from qldb where ") + where, values).value(0).toInt()
                  : -1;
    }
    const char* word(const char* german, const char* english) const { return lang == 2 ? english : german; }

    // The head dialog shown, with the keyboard in field.
    static Walk::Step headWith(const char* what, int field, std::function<void(frmQslNeuWindow*)> act)
    {
        return {what,
                [field] {
                    frmQslNeuWindow* d = headDialog();
                    return d && !shownWindow("frmQslEdit") && QApplication::focusWidget() == d->field(field);
                },
                [act] { act(headDialog()); }};
    }
    // The head dialog shown with the keyboard in field: text typed there and
    // the dialog's command clicked.
    static Walk::Step typedAndClicked(const char* what, int field, const QString& text)
    {
        return headWith(what, field, [field, text](frmQslNeuWindow* d) {
            QTest::keyClicks(d->field(field), text);
            QTest::mouseClick(d->cmdQsl(), Qt::LeftButton);
        });
    }
    // A message box shown: its text kept, then button clicked.
    static Walk::Step boxAnswered(const char* what, QMessageBox::StandardButton button, QString* text)
    {
        return {what, [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
                [button, text] {
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    *text = box->text();
                    QTest::mouseClick(box->button(button), Qt::LeftButton);
                }};
    }
    // The Q-list editor shown; closed with a click on its close button.
    static Walk::Step editorClosedByClick(QStringList* captions)
    {
        return {"the Q-list editor", [] { return shownWindow("frmQslEdit") != nullptr; },
                [captions] {
                    QWidget* editor = shownWindow("frmQslEdit");
                    *captions << editor->windowTitle();
                    auto* close = editor->findChild<QPushButton*>(QStringLiteral("cmd_cancel"));
                    ASSERT_NE(close, nullptr);
                    QTest::mouseClick(close, Qt::LeftButton);
                }};
    }
};

// Open a Q-list by its number with a click on the command button, close the
// editor with a click, and the dialog comes back with the number marked; the
// same by Enter; the close button ends the dialog.
TEST_P(HeadDialogClicks, OpenByClickAndByEnter)
{
    QStringList editors;
    QString markedAfterClick, markedAfterEnter, caption;
    run(1, {headWith("the open dialog", QslNeuModel::Ln,
                     [&](frmQslNeuWindow* d) {
                         caption = d->cmdQsl()->text();
                         QTest::keyClicks(d->field(QslNeuModel::Ln), QStringLiteral("1"));
                         QTest::mouseClick(d->cmdQsl(), Qt::LeftButton);
                     }),
            editorClosedByClick(&editors),
            headWith("the open dialog after a click", QslNeuModel::Ln,
                     [&](frmQslNeuWindow* d) {
                         QLineEdit* ln = d->field(QslNeuModel::Ln);
                         markedAfterClick = ln->selectedText();
                         QTest::keyClicks(ln, QStringLiteral("2"));
                         QTest::keyClick(ln, Qt::Key_Return);
                     }),
            editorClosedByClick(&editors),
            headWith("the open dialog after Enter", QslNeuModel::Ln,
                     [&](frmQslNeuWindow* d) {
                         markedAfterEnter = d->field(QslNeuModel::Ln)->selectedText();
                         QTest::mouseClick(d->cmdExit(), Qt::LeftButton);
                     })});
    EXPECT_EQ(caption, QString::fromUtf8(word("&Bearbeiten", "&Edit")));
    ASSERT_EQ(editors.size(), 2);
    EXPECT_TRUE(editors[0].contains(QStringLiteral(" 1 "))) << editors[0].toStdString();
    EXPECT_TRUE(editors[1].contains(QStringLiteral(" 2 "))) << editors[1].toStdString();
    EXPECT_EQ(markedAfterClick, QStringLiteral("1")) << "the number typed comes back marked";
    EXPECT_EQ(markedAfterEnter, QStringLiteral("2"));
}

// A new list created with a click comes back to its type marked; Escape, the
// key of the close button, ends the dialog.
TEST_P(HeadDialogClicks, NewListByClick)
{
    QStringList editors;
    QString marked;
    const QString type = QStringLiteral("KLICK%1").arg(lang);
    run(0, {headWith("the new-list dialog", QslNeuModel::Typ,
                     [&](frmQslNeuWindow* d) {
                         EXPECT_EQ(d->cmdQsl()->text(), QString::fromUtf8(word("&Erstellen", "C&reate")));
                         QTest::keyClicks(d->field(QslNeuModel::Typ), type);
                         QTest::mouseClick(d->cmdQsl(), Qt::LeftButton);
                     }),
            editorClosedByClick(&editors),
            headWith("the new-list dialog after a click", QslNeuModel::Typ,
                     [&](frmQslNeuWindow* d) {
                         marked = d->field(QslNeuModel::Typ)->selectedText();
                         QTest::keyClick(d->field(QslNeuModel::Typ), Qt::Key_Escape);
                     })});
    EXPECT_EQ(editors.size(), 1);
    EXPECT_EQ(marked, type);
    EXPECT_EQ(rows(QStringLiteral("trim(typ)=?"), {type}), 1) << "the list is stored";
}

// A delete confirmed with a click on the question's Yes: the dialog comes back
// with the number field empty and the keyboard in it.
TEST_P(HeadDialogClicks, DeleteByClickAnsweredByClick)
{
    QString question;
    bool emptied = false;
    run(2, {headWith("the delete dialog", QslNeuModel::Ln,
                     [&](frmQslNeuWindow* d) {
                         EXPECT_EQ(d->cmdQsl()->text(), QString::fromUtf8(word("&Löschen", "&Delete")));
                         QTest::keyClicks(d->field(QslNeuModel::Ln), QStringLiteral("7"));
                         QTest::mouseClick(d->cmdQsl(), Qt::LeftButton);
                     }),
            {"the question of the delete",
             [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
             [&] {
                 auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                 question = box->text();
                 QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
             }},
            headWith("the delete dialog after the delete", QslNeuModel::Ln, [&](frmQslNeuWindow* d) {
                emptied = d->field(QslNeuModel::Ln)->text().isEmpty();
                QTest::mouseClick(d->cmdExit(), Qt::LeftButton);
            })});
    EXPECT_TRUE(question.contains(QStringLiteral("Ln=7"))) << question.toStdString();
    EXPECT_TRUE(emptied);
    EXPECT_EQ(rows(QStringLiteral("ln=? and deleted='1'"), {QStringLiteral("00007")}), 1) << "list 7 is deleted";
}

// A new list whose type another list has already: the message names the type
// taken and the list that has it; after its OK, clicked, the dialog comes
// back to the type field and nothing is stored.
TEST_P(HeadDialogClicks, NewListWithATakenTypeNamesIt)
{
    QString told;
    run(0, {typedAndClicked("the new-list dialog", QslNeuModel::Typ, QStringLiteral("POWER")),
            boxAnswered("the message of the type taken", QMessageBox::Ok, &told),
            headWith("the new-list dialog after the message", QslNeuModel::Typ,
                     [](frmQslNeuWindow* d) { QTest::mouseClick(d->cmdExit(), Qt::LeftButton); })});
    EXPECT_TRUE(told.startsWith(QString::fromUtf8(word("Typ=POWER  ist bereits in Qsl-Nr.   2  enthalten",
                                                       "Typ=POWER  duplicate found in QL No   2 !"))))
        << told.toStdString();
    EXPECT_EQ(rows(QStringLiteral("trim(typ)=?"), {QStringLiteral("POWER")}), 1) << "no second POWER";
}

// The question of a delete names every list that a prediction would find
// without the sub-list: the one whose line names it, and those above it (the
// demo's CHANNEL is a sub-list of IO, which DEMOBOARD uses). Answered No with
// a click, nothing is deleted.
TEST_P(HeadDialogClicks, DeleteOfASubListNamesTheListsAboveIt)
{
    QString question;
    run(2, {typedAndClicked("the delete dialog", QslNeuModel::Ln, QStringLiteral("6")),
            boxAnswered("the question of the delete", QMessageBox::No, &question),
            headWith("the delete dialog after No", QslNeuModel::Ln,
                     [](frmQslNeuWindow* d) { QTest::mouseClick(d->cmdExit(), Qt::LeftButton); })});
    EXPECT_TRUE(question.contains(QString::fromUtf8(word("Unterliste in IO (A3), über diese auch in DEMOBOARD (A1);",
                                                         "sub-list in IO (A3), through them also in DEMOBOARD (A1);"))))
        << question.toStdString();
    EXPECT_EQ(rows(QStringLiteral("ln=? and deleted='1'"), {QStringLiteral("00006")}), 0) << "nothing deleted";
}

// A command that fails (here a delete whose check of the other lists meets a
// folder where a list's file should be) is told, and the dialog comes back
// with the keyboard in its field: it never stays hidden with the menus
// waiting for it.
TEST_P(HeadDialogClicks, ComesBackAfterACommandThatFails)
{
    const QString file = inst.path(QStringLiteral("qsl/A0/00/03"));
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file));
    QString told;
    run(2, {headWith("the delete dialog", QslNeuModel::Ln,
                     [](frmQslNeuWindow* d) {
                         QTest::keyClicks(d->field(QslNeuModel::Ln), QStringLiteral("7"));
                         QTest::mouseClick(d->cmdQsl(), Qt::LeftButton);
                     }),
            {"the message about the folder",
             [] {
                 auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                 return box && box->text().contains(QStringLiteral("03"));
             },
             [&] {
                 auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                 told = box->text();
                 QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
             }},
            headWith("the delete dialog after the failure", QslNeuModel::Ln,
                     [](frmQslNeuWindow* d) { QTest::keyClick(d->field(QslNeuModel::Ln), Qt::Key_Escape); })});
    EXPECT_TRUE(told.contains(QString::fromUtf8(word("Ordner", "folder")))) << told.toStdString();
    EXPECT_EQ(rows(QStringLiteral("ln=? and deleted='1'"), {QStringLiteral("00007")}), 0) << "nothing deleted";
}

INSTANTIATE_TEST_SUITE_P(Languages, HeadDialogClicks, ::testing::Values(1, 2), DemoWindowsTest::languageName);

} // namespace
