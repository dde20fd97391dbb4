#include "common/testlinks.h"
#include "qldbtest.h"
#include "qlist/qslcommands.h"
#include "frame/clock.h"
#include "frame/codepage.h"
#include "frame/markers.h"
#include "qlist/frmqslneu.h"
#include "qlist/qslneu.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QGroupBox>

namespace {


struct KeyCase {
    const char* name;
    char16_t typed;
    int inserted; // -1 refused
    bool beep;
};
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class HeadKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(HeadKeys, FieldKeyFilter)
{
    const KeyCase& c = GetParam();
    QslNeuModel m;
    bool beep = !c.beep;
    const std::optional<QChar> r = m.keyTyped(QChar(c.typed), beep);
    EXPECT_EQ(beep, c.beep);
    if (c.inserted < 0)
        EXPECT_FALSE(r.has_value());
    else
        EXPECT_EQ(r.value_or(QChar(0xFFFF)).unicode(), c.inserted);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HeadKeys,
    ::testing::Values(KeyCase{"Comma", u',', -1, true}, KeyCase{"Equals", u'=', -1, true},
                      KeyCase{"Letter", u'a', 'a', false}, KeyCase{"Copy", 3, 3, false},
                      KeyCase{"Backspace", 8, 8, false}, KeyCase{"CtrlPIsPiMark", 16, PiMarkCode, false},
                      KeyCase{"UmlautToOem", u'\u00e4', 0x84, false}, KeyCase{"Enter", 13, -1, true},
                      KeyCase{"Paste", 22, -1, true}, KeyCase{"Cut", 24, -1, true},
                      KeyCase{"ContinuationMark", 195, -1, true}, KeyCase{"EndMark", 254, -1, true},
                      KeyCase{"OutsideAnsi", u'\u0416', -1, true}),
    [](const auto& i) { return std::string(i.param.name); });

class HeadDialog : public QlListsFixture {
protected:
    HeadDialog()
    {
        // The editor belongs to the Q-list windows: here it only notes what it opens.
        testLinks.edit<QslCommandLinks>().openEditor = [this](const QString& Ln) { opened << Ln; };
        prog().LangNr = 2;
        for (int i = 0; i < 12; ++i)
            addList(LnFormat(i), {QStringLiteral("Typ=T%1").arg(i), QStringLiteral("Be=")});
        addList(QStringLiteral("00012"), {QStringLiteral("Typ=ABC,An=U12"), QStringLiteral("Be=")});
    }
    ReplacedLinks testLinks;
    QStringList opened; // the Q-lists handed to the editor
    // Runs the dialog with a person who does what act says, then closes it.
    void run(int mode, const std::function<void(QslNeuModel&)>& act)
    {
        ui.expect(QuestionKind::NewQsl, QStringLiteral("frmQslNeu"), [act](const Question& q) {
            auto& m = *modelOf<QslNeuModel>(q);
            act(m);
            m.CmdExit_Click();
            Answer a;
            a.applied = true;
            return a;
        });
        frmQslNeu::Run(mode);
        EXPECT_TRUE(ui.allUsed()) << ui.unused().join(u' ').toStdString();
    }
    ScriptedInteraction& ui = program.ui();
};

TEST_F(HeadDialog, HeadListKeepsDesignOrderUpperCaseAndPadsNumber)
{
    QslNeuModel m(1);
    m.fields[QslNeuModel::Ln] = QStringLiteral("12");
    m.fields[QslNeuModel::Be] = QStringLiteral("desc");
    m.fields[QslNeuModel::Typ] = QStringLiteral("abc");
    m.fields[QslNeuModel::Anlage] = QStringLiteral("x1");
    EXPECT_EQ(m.headList(), QStringLiteral("Typ=ABC,Anlage=X1,Be=desc,Ln=00012"));
    // OEM text: the umlaut (132) becomes its capital (142); the pi mark (227) stays
    // and never turns into the continuation mark (195).
    m.fields[QslNeuModel::Typ] = QStringLiteral("r") + QChar(0x84) + PiMark;
    m.fieldLeft(QslNeuModel::Typ);
    EXPECT_EQ(m.fields[QslNeuModel::Typ], QStringLiteral("R") + QChar(0x8E) + PiMark);
}

TEST_F(HeadDialog, LoadLocalisesByModeAndDatesANewList)
{
    const ClockOverride clock(QDateTime(QDate(2026, 3, 4), QTime(9, 0)));
    QslNeuModel neu(0);
    neu.Form_Load();
    EXPECT_EQ(neu.title, QStringLiteral("Create new QL  <A>"));
    EXPECT_EQ(neu.commandCaption, QStringLiteral("C&reate"));
    EXPECT_EQ(neu.exitCaption, QStringLiteral("&Close"));
    EXPECT_EQ(neu.labels[QslNeuModel::Ln], QStringLiteral("&QL No"));
    // The date in the interface language, whatever the system's date format.
    EXPECT_EQ(neu.fields[QslNeuModel::Be], QStringLiteral("4 Mar 2026"));
    EXPECT_FALSE(neu.lnVisible());
    EXPECT_TRUE(neu.extrasVisible());

    QslNeuModel del(2);
    del.Form_Load();
    EXPECT_EQ(del.title, QStringLiteral("Delete QL  <A>"));
    EXPECT_EQ(del.commandCaption, QStringLiteral("&Delete"));
    EXPECT_TRUE(del.fields[QslNeuModel::Be].isEmpty());
    EXPECT_TRUE(del.lnVisible());
    EXPECT_FALSE(del.extrasVisible());

    EXPECT_EQ(QslNeuModel(9).mode, 0);
}

TEST_F(HeadDialog, NoDesignationOnlySaysSo)
{
    ui.expect(Msg, QStringLiteral("10"), Answer::button(Mb::OK));
    run(0, [](QslNeuModel& m) {
        m.fields[QslNeuModel::Be] = QStringLiteral("only a description");
        EXPECT_EQ(m.CmdQSL_Click(), -1);
        EXPECT_EQ(m.tag, QStringLiteral("0"));
    });
    EXPECT_EQ(direct()->snapshot(QStringLiteral("select count(*) from qldb")).value(0).toInt(), 13);
}

TEST_F(HeadDialog, TakenTypeFocusesTypeAndKeepsEntries)
{
    ui.expect(Msg, QStringLiteral("157"), Answer::button(Mb::OK));
    run(0, [](QslNeuModel& m) {
        m.fields[QslNeuModel::Typ] = QStringLiteral("abc");
        m.fields[QslNeuModel::Tec] = QStringLiteral("XY");
        EXPECT_EQ(m.CmdQSL_Click(), int(QslNeuModel::Typ));
        EXPECT_EQ(m.fields[QslNeuModel::Typ], QStringLiteral("abc"));
        EXPECT_EQ(m.fields[QslNeuModel::Tec], QStringLiteral("XY"));
    });
}

// A new list's head that the editor's save would refuse is refused here, with
// the save's message and the focus in the field at fault; nothing is stored.
struct RefusedHeadRow {
    const char* name;
    int field;
    const char* value;
    const char* message;
};

class HeadDialogRefuses : public HeadDialog, public ::testing::WithParamInterface<RefusedHeadRow> {};

TEST_P(HeadDialogRefuses, WhatTheSaveWouldRefuse)
{
    const RefusedHeadRow& row = GetParam();
    ui.expect(Msg, QString::fromLatin1(row.message), Answer::button(Mb::OK));
    run(0, [&row](QslNeuModel& m) {
        m.fields[QslNeuModel::Typ] = QStringLiteral("NEU1");
        m.fields[row.field] = QString::fromLatin1(row.value);
        EXPECT_EQ(m.CmdQSL_Click(), row.field);
        EXPECT_EQ(m.fields[row.field], QString::fromLatin1(row.value)) << "the entry is kept for the correction";
    });
    EXPECT_EQ(direct()->snapshot(QStringLiteral("select count(*) from qldb")).value(0).toInt(), 13);
}

INSTANTIATE_TEST_SUITE_P(
    Heads, HeadDialogRefuses,
    ::testing::Values(RefusedHeadRow{"itemNumberBlockTooLong", QslNeuModel::Yk, "ABCDEFG-12", "120"},
                      RefusedHeadRow{"apostropheInTheType", QslNeuModel::Typ, "R'1", "31"},
                      RefusedHeadRow{"apostropheInTheDescription", QslNeuModel::Be, "O'Neil board", "31"},
                      RefusedHeadRow{"typeOverTwentyCharacters", QslNeuModel::Typ, "ABCDEFGHIJKLMNOPQRSTU", "504"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(HeadDialog, SeveralListsInARowEachOpenInTheEditor)
{
    run(0, [](QslNeuModel& m) {
        m.fields[QslNeuModel::Typ] = QStringLiteral("first");
        m.CmdQSL_Click();
        m.fields[QslNeuModel::Typ] = QStringLiteral("second");
        m.CmdQSL_Click();
    });
    EXPECT_EQ(QString::fromLatin1(testutil::readFile(QslPfad(QStringLiteral("A"), QStringLiteral("00014")).replace(u'\\', u'/')))
                  .section(QStringLiteral("\r\n"), 0, 0),
              QStringLiteral("Typ=SECOND"));
    EXPECT_EQ(opened, (QStringList{QStringLiteral("00013"), QStringLiteral("00014")}));
}

TEST_F(HeadDialog, OpenByNumberFindsIt)
{
    run(1, [](QslNeuModel& m) {
        m.fields[QslNeuModel::Ln] = QStringLiteral("12");
        m.CmdQSL_Click();
    });
    EXPECT_EQ(opened, QStringList{QStringLiteral("00012")});
}

TEST_F(HeadDialog, ConfirmedDeleteEmptiesIdentityFieldsOnly)
{
    ui.expect(Msg, QStringLiteral("160"), Answer::button(Mb::Yes));
    run(2, [](QslNeuModel& m) {
        m.fields[QslNeuModel::An] = QStringLiteral("u12");
        m.fields[QslNeuModel::Code] = QStringLiteral("KEPT");
        m.CmdQSL_Click();
        for (int i : {int(QslNeuModel::Ln), int(QslNeuModel::Typ), int(QslNeuModel::Yk), int(QslNeuModel::An)})
            EXPECT_TRUE(m.fields[i].isEmpty());
        EXPECT_EQ(m.fields[QslNeuModel::Code], QStringLiteral("KEPT"));
    });
}

TEST_F(HeadDialog, CloseBoxEndsTheDialog)
{
    QslNeuModel m(0);
    EXPECT_FALSE(m.Form_Unload());
    EXPECT_EQ(m.tag, QStringLiteral("1"));
}

// ---- the window

TEST_F(HeadDialog, WindowRefusesSeparatorsAndInsertsPiMark)
{
    QslNeuModel m(0);
    m.Form_Load();
    frmQslNeuWindow w(m, nullptr);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QLineEdit* typ = w.field(QslNeuModel::Typ);
    typ->setFocus();
    QTest::keyClicks(typ, QStringLiteral("a,b=c"));
    QTest::keyClick(typ, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(typ->text(), QStringLiteral("abc") + oemToUnicode(PiMark));
    EXPECT_FALSE(w.field(QslNeuModel::Ln)->isVisibleTo(&w));
    // Delete and backspace edit; they insert nothing.
    QTest::keyClick(typ, Qt::Key_Home);
    QTest::keyClick(typ, Qt::Key_Delete, Qt::NoModifier);
    QTest::keyClick(typ, Qt::Key_End);
    QTest::keyClick(typ, Qt::Key_Backspace);
    QTest::keyClick(typ, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(typ->text(), QStringLiteral("bc") + oemToUnicode(PiMark));
    QTest::keyClick(typ, Qt::Key_Home);
    QTest::keyClicks(typ, QStringLiteral("a"));
    // Leaving the field stores it upper-cased, the pi mark with its OEM code.
    w.field(QslNeuModel::Yk)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(m.fields[QslNeuModel::Typ], QStringLiteral("ABC") + PiMark);
    QTest::mouseClick(w.cmdExit(), Qt::LeftButton);
    EXPECT_EQ(m.tag, QStringLiteral("1"));
}

// The description is free text: a new Q-list keeps it as written, the date
// given and the words typed behind it, clicked into with the mouse; the
// designations are upper-cased.
TEST_F(HeadDialog, NewListKeepsTheDescriptionAsWritten)
{
    const ClockOverride clock(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    for (const int lang : {1, 2}) {
        prog().LangNr = lang;
        QslNeuModel m(0);
        m.Form_Load();
        frmQslNeuWindow w(m, nullptr);
        QString shownBe;
        QTimer::singleShot(0, &w, [&] {
            QTest::qWait(20);
            QLineEdit* typ = w.field(QslNeuModel::Typ);
            QTest::mouseClick(typ, Qt::LeftButton);
            QTest::keyClicks(typ, lang == 1 ? QStringLiteral("neu-de") : QStringLiteral("new-en"));
            QPlainTextEdit* be = w.description();
            QTest::mouseClick(be->viewport(), Qt::LeftButton);
            QTest::keyClick(be, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(be, QStringLiteral(" Muster"));
            QTest::keyClick(be, Qt::Key_Return);
            QTest::qWait(20);
            shownBe = w.description()->toPlainText();
            w.close();
        });
        w.run();
        const QString expected = (lang == 1 ? QStringLiteral("14.12.2026") : QStringLiteral("14 Dec 2026")) +
                                 QStringLiteral(" Muster");
        EXPECT_EQ(shownBe, expected);
        ASSERT_FALSE(opened.isEmpty());
        const QStringList lines = QString::fromLatin1(testutil::readFile(
                                                          QslPfad(QStringLiteral("A"), opened.last()).replace(u'\\', u'/')))
                                      .split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.value(0), lang == 1 ? QStringLiteral("Typ=NEU-DE") : QStringLiteral("Typ=NEW-EN"));
        EXPECT_EQ(lines.value(1), QStringLiteral("Be=") + expected);
    }
    EXPECT_TRUE(ui.allUsed()) << ui.unused().join(u' ').toStdString();
}

// Escape leaves the head dialog like its close button, from any field: the
// fields see every typed character, but Escape is the dialog's.
TEST_F(HeadDialog, EscapeInAFieldClosesTheDialog)
{
    QslNeuModel m(0);
    m.Form_Load();
    frmQslNeuWindow w(m, nullptr);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QLineEdit* typ = w.field(QslNeuModel::Typ);
    typ->setFocus();
    QTest::keyClicks(typ, QStringLiteral("ab"));
    QTest::keyClick(typ, Qt::Key_Escape);
    EXPECT_EQ(m.tag, QStringLiteral("1"));
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(ui.allUsed());
}

// The number field takes digits only: a letter is refused with a message naming
// the field; Enter in a field is the command button.
TEST_F(HeadDialog, NumberTakesDigitsAndEnterOpensTheList)
{
    QslNeuModel m(1);
    m.Form_Load();
    frmQslNeuWindow w(m, nullptr);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QStringList said;
    ui.expect(Msg, QStringLiteral("426"), [&said](const Question& q) {
        said << q.text;
        return Answer::button(Mb::OK);
    });
    QLineEdit* ln = w.field(QslNeuModel::Ln);
    ln->setFocus();
    QTest::keyClicks(ln, QStringLiteral("1x2"));
    EXPECT_EQ(ln->text(), QStringLiteral("12"));
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(QStringLiteral("QL No: \"x\" is no digit"))) << said[0].toStdString();
    QTest::keyClick(ln, Qt::Key_Return);
    EXPECT_EQ(opened, QStringList{QStringLiteral("00012")});
    EXPECT_TRUE(w.isVisible()) << "the dialog stays for the next Q-list";
    EXPECT_TRUE(ui.allUsed()) << ui.unused().join(u' ').toStdString();
    w.cmdExit()->click();
}

// A number pasted or typed past the filter is checked when the button is pressed:
// more than five digits would lose the first ones.
TEST_F(HeadDialog, NumberThatIsNoneIsRefusedByTheCommand)
{
    for (const char* number : {"1a", "100012", "1.5"}) {
        ui.expect(Msg, QStringLiteral("426"), Answer::button(Mb::OK));
        run(1, [number](QslNeuModel& m) {
            m.fields[QslNeuModel::Ln] = QString::fromLatin1(number);
            EXPECT_EQ(m.CmdQSL_Click(), int(QslNeuModel::Ln)) << number;
        });
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(HeadDialog, WindowRunsUntilClosedAndComesBackAfterACommand)
{
    QslNeuModel m(1);
    m.Form_Load();
    frmQslNeuWindow w(m, nullptr);
    bool shownAfterCommand = false;
    ui.expect(Msg, QStringLiteral("10"), Answer::button(Mb::OK));
    QTimer::singleShot(0, &w, [&] {
        QTest::mouseClick(w.cmdQsl(), Qt::LeftButton);
        shownAfterCommand = w.isVisible();
        w.close(); // the close box
    });
    w.run();
    EXPECT_TRUE(shownAfterCommand);
    EXPECT_EQ(m.tag, QStringLiteral("1"));
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.extras()->isVisibleTo(&w));
    EXPECT_TRUE(ui.allUsed());
}

// The dialog takes the keyboard when it is shown, the caret in its first field;
// when it comes back after a command (the Q-list editor was open meanwhile) the
// field the user typed in comes back marked, and Ctrl+A marks it too, so that
// the next head typed replaces the last one and is never joined to it.
TEST_F(HeadDialog, ComesBackWithTheKeyboardAndTheLastHeadMarked)
{
    QslNeuModel m(0);
    m.Form_Load();
    frmQslNeuWindow w(m, nullptr);
    QWidget* firstFocus = nullptr;
    QWidget* backFocus = nullptr;
    QString markedBack, markedByCtrlA;
    QTimer::singleShot(0, &w, [&] {
        QTest::qWait(20);
        firstFocus = QApplication::focusWidget();
        if (!firstFocus) {
            w.close();
            return;
        }
        QTest::keyClicks(firstFocus, QStringLiteral("AUDSUB"));
        QTest::keyClick(firstFocus, Qt::Key_Return);
        QTest::qWait(20);
        backFocus = w.focusWidget();
        if (auto* e = qobject_cast<QLineEdit*>(backFocus)) {
            markedBack = e->selectedText();
            e->end(false);
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            markedByCtrlA = e->selectedText();
            QTest::keyClicks(e, QStringLiteral("AUDTOP"));
            QTest::keyClick(e, Qt::Key_Return);
        }
        w.close();
    });
    w.run();
    EXPECT_EQ(firstFocus, w.field(QslNeuModel::Typ));
    EXPECT_EQ(backFocus, w.field(QslNeuModel::Typ));
    EXPECT_EQ(markedBack, QStringLiteral("AUDSUB"));
    EXPECT_EQ(markedByCtrlA, QStringLiteral("AUDSUB"));
    EXPECT_EQ(opened, (QStringList{QStringLiteral("00013"), QStringLiteral("00014")}));
    EXPECT_EQ(QString::fromLatin1(testutil::readFile(QslPfad(QStringLiteral("A"), QStringLiteral("00014")).replace(u'\\', u'/')))
                  .section(QStringLiteral("\r\n"), 0, 0),
              QStringLiteral("Typ=AUDTOP"));
    EXPECT_TRUE(ui.allUsed()) << ui.unused().join(u' ').toStdString();
}

// Back after a command, the head typed last stays marked while the window
// manager hands the keyboard around (the dialog losing and getting back its
// activation): the next number typed replaces it, never joins it ("34").
TEST_F(HeadDialog, LastHeadStaysMarkedWhileTheKeyboardIsHandedAround)
{
    QslNeuModel m(1);
    m.Form_Load();
    frmQslNeuWindow w(m, nullptr);
    QWidget other;
    QString markedBack, markedAfterSwitch;
    bool switched = false;
    QTimer::singleShot(0, &w, [&] {
        QTest::qWait(20);
        QLineEdit* ln = w.field(QslNeuModel::Ln);
        if (QApplication::focusWidget() != ln) {
            w.close();
            return;
        }
        QTest::keyClicks(ln, QStringLiteral("3"));
        QTest::keyClick(ln, Qt::Key_Return);
        QTest::qWait(20);
        markedBack = ln->selectedText();
        other.show();
        other.activateWindow();
        switched = QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }, 1000);
        w.activateWindow();
        switched = switched && QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }, 1000);
        QTest::qWait(20); // what the activation set going has run, as before a person types
        markedAfterSwitch = ln->selectedText();
        QTest::keyClicks(ln, QStringLiteral("4"));
        QTest::keyClick(ln, Qt::Key_Return);
        w.close();
    });
    w.run();
    EXPECT_EQ(markedBack, QStringLiteral("3"));
    EXPECT_TRUE(switched);
    EXPECT_EQ(markedAfterSwitch, QStringLiteral("3"));
    EXPECT_EQ(opened, (QStringList{QStringLiteral("00003"), QStringLiteral("00004")}));
    EXPECT_TRUE(ui.allUsed()) << ui.unused().join(u' ').toStdString();
}

// The number dialog opens with the caret in its number field.
TEST_F(HeadDialog, NumberDialogOpensWithTheCaretInTheNumber)
{
    QslNeuModel m(1);
    m.Form_Load();
    frmQslNeuWindow w(m, nullptr);
    QWidget* focus = nullptr;
    bool active = false;
    QTimer::singleShot(0, &w, [&] {
        QTest::qWait(20);
        focus = QApplication::focusWidget();
        active = QApplication::activeWindow() == &w;
        w.close();
    });
    w.run();
    EXPECT_TRUE(active);
    EXPECT_EQ(focus, w.field(QslNeuModel::Ln));
}

} // namespace
