#include "common/testutil.h"
#include "frame/editvar.h"
#include "frame/frmedit.h"
#include "frame/frminfolist.h"
#include "frame/interaction.h"

#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The close box of the value-input dialog: the cancel button, the back button
// where the cancel button deletes the row, and nothing where that is all there
// is. Escape: the back button while it is shown, else the cancel button, and
// likewise nothing where cancel deletes. Neither ever deletes.
struct EditCloseRow {
    const char* name;
    bool cancelDeletes;
    bool backVisible;
    int closeTag;  // the button the close box pressed; -1 none (the dialog stays)
    int escapeTag; // the button Escape pressed; -1 none
};

class EditCloseBox : public ::testing::TestWithParam<EditCloseRow> {
protected:
    // The button the action pressed, -1 when the dialog stayed.
    int leave(const std::function<void(frmEditWindow&)>& action)
    {
        testutil::ScriptedProgram sp;
        frmEdit::EditModel m;
        m.title = QStringLiteral("Wert");
        m.name = QStringLiteral("Pin:");
        m.input = QStringLiteral("4");
        m.okCaption = QStringLiteral("&Ok");
        m.cancelCaption = GetParam().cancelDeletes ? QStringLiteral("&Löschen") : QStringLiteral("&Abbrechen");
        m.backCaption = QStringLiteral("&Zurück");
        m.backVisible = GetParam().backVisible;
        m.cancelDeletes = GetParam().cancelDeletes;
        m.tag = -1;
        frmEditWindow w(m, nullptr);
        bool stayed = false;
        QTimer::singleShot(0, &w, [&] {
            action(w);
            stayed = w.isVisible();
            if (stayed)
                w.cmdOk()->click(); // end the dialog for the test
        });
        w.run();
        if (stayed) {
            EXPECT_EQ(m.tag, 0);
            return -1;
        }
        return m.tag;
    }
};

TEST_P(EditCloseBox, DoesWhatCancelDoes)
{
    EXPECT_EQ(leave([](frmEditWindow& w) { w.close(); }), GetParam().closeTag);
}

TEST_P(EditCloseBox, EscapeLeavesAsTheButtonsShownAllow)
{
    EXPECT_EQ(leave([](frmEditWindow& w) { QTest::keyClick(w.edText(), Qt::Key_Escape); }), GetParam().escapeTag);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, EditCloseBox,
                         ::testing::Values(EditCloseRow{"cancelButton", false, false, 1, 1},
                                           EditCloseRow{"cancelButtonBesideBack", false, true, 1, 2},
                                           EditCloseRow{"deleteButtonBesideBack", true, true, 2, 2},
                                           EditCloseRow{"deleteButtonAlone", true, false, -1, -1}),
                         [](const auto& i) { return std::string(i.param.name); });

// A number typed into the value dialog (the component editor's parameter
// popup and its fields) is read by the one rule for a comma: under the German
// interface a plain decimal comma is the point; a comma that may group
// thousands, and under the English interface any comma, is refused with what
// it may mean, quoting the text as typed, never cut to the field's length.
struct TypedNumberRow {
    const char* name;
    int lang;
    const char* key;
    const char* possible;
    const char* typed;
    const char* refusal; // part of message 426; nullptr: taken
    const char* result;  // EditVar's result when taken
};
void PrintTo(const TypedNumberRow& r, std::ostream* os) { *os << r.name; }
class ValueDialogNumbers : public ::testing::TestWithParam<TypedNumberRow> {};

TEST_P(ValueDialogNumbers, OneRuleForACommaTypedAndClicked)
{
    const TypedNumberRow& row = GetParam();
    testutil::ScriptedProgram sp;
    sp.program().LangNr = row.lang;
    // The dialog typed into with the keys and left with a click on a button.
    auto typeAndClick = [](const QString& text, bool ok) {
        return [text, ok](const Question& q) {
            frmEditWindow w(*modelOf<frmEdit::EditModel>(q), nullptr);
            QTimer::singleShot(0, &w, [&w, &text, ok] {
                w.edText()->selectAll();
                QTest::keyClicks(w.edText(), text);
                QTest::mouseClick(ok ? w.cmdOk() : w.cmdCan(), Qt::LeftButton);
            });
            w.run();
            Answer a;
            a.applied = true;
            return a;
        };
    };
    const QString key = QString::fromLatin1(row.key);
    sp.ui().expect(QuestionKind::Value, key, typeAndClick(QString::fromUtf8(row.typed), true));
    QString said, shownAgain;
    if (row.refusal) {
        sp.ui().expect(QuestionKind::Message, QStringLiteral("426"), [&said](const Question& q) {
            said = q.text;
            return Answer::button(Mb::OK);
        });
        sp.ui().expect(QuestionKind::Value, key, [&](const Question& q) {
            shownAgain = modelOf<frmEdit::EditModel>(q)->input;
            return typeAndClick(QString(), false)(q);
        });
    }
    QString result;
    const int tag = frmEdit::EditVar(key, QString(), result, QString::fromLatin1(row.possible), nullptr, false);
    EXPECT_TRUE(sp.ui().allUsed()) << sp.ui().unused().join(u' ').toStdString();
    if (!row.refusal) {
        EXPECT_EQ(tag, 0);
        EXPECT_EQ(result, QString::fromLatin1(row.result));
        return;
    }
    EXPECT_EQ(tag, 1);
    EXPECT_TRUE(result.isEmpty());
    EXPECT_TRUE(said.contains(QString::fromUtf8(row.refusal))) << said.toStdString();
    EXPECT_EQ(shownAgain, QString::fromUtf8(row.typed)) << "asked again with the text as typed";
}

INSTANTIATE_TEST_SUITE_P(
    Values, ValueDialogNumbers,
    ::testing::Values(
        TypedNumberRow{"complexityThousandsGerman", 1, "K1", "K1=#16", "1,500g",
                       "\"1,500g\" hat ein Komma und kann 1,5g oder 1500g hei\u00dfen", ""},
        TypedNumberRow{"complexityThousandsEnglish", 2, "K1", "K1=#16", "1,500g",
                       "\"1,500g\" has a comma and may mean 1.5g or 1500g", ""},
        TypedNumberRow{"complexityDecimalCommaGerman", 1, "K1", "K1=#16", "1,5Kg", nullptr, "K1=1.5Kg"},
        TypedNumberRow{"complexityDecimalCommaEnglish", 2, "K1", "K1=#16", "1,5Kg",
                       "\"1,5Kg\" has a decimal comma; write it with a point: 1.5Kg", ""},
        // Four characters of the field: the text is refused as typed, not cut to "1,50".
        TypedNumberRow{"unitsQuotedAsTyped", 1, "Vf", "Vf=#4", "1,500",
                       "\"1,500\" hat ein Komma und kann 1,5 oder 1500 hei\u00dfen", ""},
        TypedNumberRow{"unitsLongerThanTheField", 2, "Vf", "Vf=#4", "10000",
                       "\"10000\" is longer than the 4 characters Vf has", ""},
        TypedNumberRow{"unitsPlain", 2, "Vf", "Vf=#4", "1500", nullptr, "Vf=1500"}),
    [](const auto& i) { return std::string(i.param.name); });

// The message list: while it shows its button, the close box presses it (the
// run's Ok, or its Cancel); otherwise the run still writes to it and it stays.
TEST(InfoListCloseBox, PressesTheButtonShown)
{
    testutil::ScriptedProgram sp;
    frmInfoList list;
    list.Begin(QStringLiteral("Lauf"));
    list.Add(QStringLiteral("Zeile"));
    list.close();
    EXPECT_TRUE(list.isVisible());
    EXPECT_FALSE(list.Canceled());
    list.Wait(2); // a cancel button that the run polls
    list.close();
    EXPECT_TRUE(list.Canceled());
    list.Begin(QStringLiteral("Lauf"));
    QTimer::singleShot(0, &list, [&] { list.close(); });
    EXPECT_EQ(list.Wait(0).toString(), QStringLiteral("1")); // the Ok a waiting run gets
    list.Finish();
}

} // namespace

namespace {
// A list whose lines stand in columns is shown in a font of fixed pitch, so the
// columns line up on the screen; the next run's list starts proportional again.
TEST(InfoListFont, FixedPitchUntilTheNextBegin)
{
    testutil::ScriptedProgram sp;
    frmInfoList list;
    list.Begin(QStringLiteral("be.add"));
    const QFont normal = list.grid()->font();
    list.setFixedPitch(true);
    list.Add(QStringLiteral("BC847               A12-B1-C1           ok      in"));
    list.Add(QStringLiteral("WIDE-DESIGNATION-1  A12-B1-C2           nv"));
    EXPECT_TRUE(QFontInfo(list.grid()->font()).fixedPitch());
    const QFontMetrics fm(list.grid()->font());
    EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("iiii")), fm.horizontalAdvance(QStringLiteral("WWWW")));
    list.Begin(QStringLiteral("next"));
    EXPECT_EQ(list.grid()->font(), normal);
    list.Finish();
}

// A title longer than the list's own width widens the list instead of being cut.
TEST(InfoListTitle, LongTitleWidensTheList)
{
    testutil::ScriptedProgram sp;
    frmInfoList list;
    list.Begin(QStringLiteral("x"));
    const int own = list.width();
    const QString title = QStringLiteral("Hinzuf\u00fcgen von Anwender-Sachnummern aus der Arbeitsmappe Bauteile-2026.xlsx");
    list.Begin(title);
    EXPECT_GT(list.width(), own);
    EXPECT_GE(list.width(), QFontMetrics(list.font()).horizontalAdvance(title));
    EXPECT_EQ(list.grid()->columnWidth(0), list.grid()->width());
    list.Finish();
}
} // namespace
