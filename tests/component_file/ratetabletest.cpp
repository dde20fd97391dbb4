#include "app/procedures.h"
#include "frame/workslots.h"
#include "component_file/awsedit.h"
#include "frame/database.h"
#include "main_window/menutarn.h"
#include "frame/restext.h"
#include "common/testutil.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using testutil::ScriptedProgram;
using testutil::TempInstallation;

namespace {

// Every column of every row of the user table, in a stable order, as stored.
std::vector<QVariantList> allRows(const QString& path)
{
    auto db = Database::open(path, true);
    return db->snapshot(QStringLiteral("SELECT rowid, * FROM [ARMILQRM] ORDER BY rowid")).rows();
}

class RateTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(inst.ok());
        sp.program().WorkStr[Slot::AwsDir] = inst.path(QStringLiteral("System"));
        sp.program().WorkStr[Slot::SystemDir] = inst.path(QStringLiteral("System"));
        sp.program().LangNr = 1;
    }
    QString araws() const { return inst.path(QStringLiteral("System/ARAWS.sqlite")); }

    // Types a text into the current cell and ends it with Enter.
    static void type(AwsEditModel& m, const QString& text)
    {
        for (QChar c : text)
            m.keyPress(c);
        m.keyPress(QChar(13));
    }

    TempInstallation inst;
    ScriptedProgram sp;
};

TEST_F(RateTableTest, EditorLoadsTheFirstGroupWithTheValuesAsLoaded)
{
    AwsEditModel m;
    m.FormLoad();
    ASSERT_EQ(m.Tag, QStringLiteral("0"));
    EXPECT_EQ(m.AktGruppe, QStringLiteral("11"));
    EXPECT_EQ(m.groups, (QStringList{"11", "12", "13", "14", "16", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(m.titles.at(7), QStringLiteral("Name Bac"));
    EXPECT_EQ(m.widthKeys[7], 40);
    ASSERT_EQ(m.rowCount(), 90);
    EXPECT_EQ(m.cell(1, 0), QStringLiteral("1110"));
    EXPECT_EQ(m.cell(1, 1), QStringLiteral("1000"));
    // The band bounds as stored: 16384 and 65536 bits, not "1,6E+4" and "6,6E+4".
    EXPECT_EQ(m.cell(1, 3), QStringLiteral("16384"));
    EXPECT_EQ(m.cell(2, 3), QStringLiteral("65536"));
    EXPECT_EQ(m.cell(1, 8), QStringLiteral("3"));
    EXPECT_EQ(m.cell(3, 8), QStringLiteral("7,68"));
    EXPECT_FLOAT_EQ(m.AltWerte[2][0], 7.68f);
    EXPECT_EQ(m.Row, 1);
    EXPECT_EQ(m.Col, 8);
    ASSERT_NE(prog().AwsDb, nullptr);
    m.close();
    EXPECT_EQ(prog().AwsDb, nullptr);
}

// Saving changes exactly the edited rows' Armin and Armax; every other value of
// the table stays as it was. Row 3 has K1 262144: the row is found by the K1
// it was loaded with.
TEST_F(RateTableTest, SaveWritesOnlyTheEditedValues)
{
    auto before = allRows(araws());
    {
        AwsEditModel m;
        m.FormLoad();
        ASSERT_EQ(m.cell(3, 3), QStringLiteral("262144"));
        m.click(3, 8);
        type(m, QStringLiteral("1.5"));
        EXPECT_EQ(m.cell(3, 8), QStringLiteral("1,5"));
        EXPECT_EQ(m.Col, 9);
        (void)m.keyDown(AwsEditModel::KeyDelete); // judged by the rows
        type(m, QStringLiteral("4"));
        EXPECT_EQ(m.cell(3, 9), QStringLiteral("4"));
        EXPECT_TRUE(m.Geaendert);
        // The save says that it saved, where, and which row with which values.
        QString said;
        sp.ui().expect(Msg, QStringLiteral("aws.saved"), [&](const Question& q) {
            said = q.text;
            return Answer::button(Mb::OK);
        });
        m.MenuAWS(QStringLiteral("save"), true);
        EXPECT_EQ(m.updatesSent, 1);
        EXPECT_TRUE(said.startsWith(QStringLiteral("1 Zeile der Gruppe 11 ist in "))) << said.toStdString();
        EXPECT_TRUE(said.contains(QDir::toNativeSeparators(araws()))) << said.toStdString();
        EXPECT_TRUE(said.endsWith(QStringLiteral("\n1110 1000  262144  ") + m.cell(3, 7).trimmed() +
                                  QStringLiteral(":  1,5 / 4")))
            << said.toStdString();
        EXPECT_FALSE(m.Geaendert);
        // Reloaded from the database.
        EXPECT_EQ(m.cell(3, 8), QStringLiteral("1,5"));
        EXPECT_FLOAT_EQ(m.AltWerte[2][0], 1.5f);
        m.close();
    }
    auto after = allRows(araws());
    ASSERT_EQ(before.size(), after.size());
    auto db = Database::open(araws(), true);
    const Snapshot s = db->snapshot(QStringLiteral("SELECT rowid FROM [ARMILQRM] WHERE [BacTec] = ? AND [K1] = ?"),
                                    {QStringLiteral("11101000"), 262144.0});
    ASSERT_EQ(s.recordCount(), 1);
    const qint64 edited = s.rows()[0][0].toLongLong();
    const QStringList fields = db->snapshot(QStringLiteral("SELECT rowid, * FROM [ARMILQRM] LIMIT 1")).fields();
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i][0].toLongLong() != edited) {
            EXPECT_EQ(before[i], after[i]) << "row " << i;
            continue;
        }
        for (int f = 0; f < fields.size(); ++f) {
            const QString name = fields[f];
            if (name.compare(QLatin1String("Armin"), Qt::CaseInsensitive) == 0)
                EXPECT_DOUBLE_EQ(after[i][f].toDouble(), 1.5);
            else if (name.compare(QLatin1String("Armax"), Qt::CaseInsensitive) == 0)
                EXPECT_DOUBLE_EQ(after[i][f].toDouble(), 4.0);
            else
                EXPECT_EQ(before[i][f], after[i][f]) << name.toStdString();
        }
    }
}

TEST_F(RateTableTest, SaveWithoutChangedValuesSendsNothing)
{
    const QByteArray before = testutil::readFile(araws());
    AwsEditModel m;
    m.FormLoad();
    // An edit that puts the same value back is no change.
    type(m, QStringLiteral("3"));
    EXPECT_FALSE(m.Geaendert);
    // and the save says so, as the Q-list editor does.
    sp.ui().expect(Msg, QStringLiteral("119"), Answer::button(Mb::OK));
    m.MenuAWS(QStringLiteral("save"), false);
    EXPECT_EQ(m.updatesSent, 0);
    EXPECT_TRUE(sp.ui().allUsed());
    m.close();
    EXPECT_EQ(testutil::readFile(araws()), before);
}

// A maximum typed below the row's minimum is refused where it is typed
// (message 503 naming both and the row); a minimum raised above the maximum
// waits for its maximum, and the save refuses the pair while it stays so.
TEST_F(RateTableTest, MinimumAboveMaximumIsRefused)
{
    const QByteArray before = testutil::readFile(araws());
    AwsEditModel m;
    m.FormLoad();
    m.click(3, 8);
    type(m, QStringLiteral("90000"));
    EXPECT_EQ(m.Col, 9) << "a minimum above the old maximum is taken; its maximum follows";
    QString text;
    sp.ui().expect(QuestionKind::Message, QStringLiteral("503"), [&](const Question& q) {
        text = q.text;
        return Answer::button(Mb::OK);
    });
    (void)m.keyDown(AwsEditModel::KeyDelete); // judged by the rows
    type(m, QStringLiteral("20"));
    EXPECT_TRUE(text.contains(QStringLiteral("90000")) && text.contains(QStringLiteral("20"))) << text.toStdString();
    EXPECT_TRUE(m.EditAktiv) << "the refused maximum stays in editing";
    EXPECT_EQ(m.Row, 3);
    EXPECT_EQ(m.Col, 9);
    // Escape gives the old maximum back; the pair is still wrong, and neither
    // the save button nor closing with "save" writes it.
    m.keyPress(QChar(27));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("503"), Answer::button(Mb::OK));
    m.cmdClick(QStringLiteral("save"));
    EXPECT_TRUE(m.Geaendert);
    sp.ui().expect(QuestionKind::Message, QStringLiteral("118"), Answer::button(Mb::Yes));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("503"), Answer::button(Mb::OK));
    m.cmdClick(QStringLiteral("can"));
    EXPECT_EQ(m.Tag, QStringLiteral("0")) << "the editor stays open for the correction";
    EXPECT_EQ(m.Row, 3);
    EXPECT_EQ(m.Col, 9);
    // A maximum above the minimum is taken and saved.
    (void)m.keyDown(AwsEditModel::KeyDelete); // judged by the rows
    type(m, QStringLiteral("99000"));
    sp.ui().expect(Msg, QStringLiteral("aws.saved"), Answer::button(Mb::OK));
    m.cmdClick(QStringLiteral("save"));
    EXPECT_FALSE(m.Geaendert);
    EXPECT_TRUE(sp.ui().allUsed());
    m.close();
    EXPECT_NE(testutil::readFile(araws()), before);
}

// Closing the editor with its save: the word of what was saved comes when the
// list is closed, so that the box does not keep the list locked for others.
TEST_F(RateTableTest, ASaveOnTheWayOutIsToldWithTheListClosed)
{
    AwsEditModel m;
    m.FormLoad();
    m.click(3, 8);
    type(m, QStringLiteral("1.5"));
    sp.ui().expect(Msg, QStringLiteral("118"), Answer::button(Mb::Yes));
    m.cmdClick(QStringLiteral("can"));
    EXPECT_EQ(m.Tag, QStringLiteral("1"));
    EXPECT_TRUE(sp.ui().allUsed()) << "no word yet: the list is still open";
    bool closedWhenTold = false;
    bool writable = false;
    sp.ui().expect(Msg, QStringLiteral("aws.saved"), [&](const Question& q) {
        closedWhenTold = prog().AwsDb == nullptr;
        // Another user can take the list for writing while the box stands.
        try {
            auto other = Database::open(araws(), false);
            other->execute(QStringLiteral("BEGIN IMMEDIATE"));
            other->execute(QStringLiteral("COMMIT"));
            writable = true;
        } catch (const DbError&) {
        }
        EXPECT_TRUE(q.text.startsWith(QStringLiteral("1 Zeile der Gruppe 11"))) << q.text.toStdString();
        return Answer::button(Mb::OK);
    });
    m.close();
    EXPECT_TRUE(sp.ui().allUsed());
    EXPECT_TRUE(closedWhenTold);
    EXPECT_TRUE(writable);
}

struct TrimCase {
    const char* name;
    const char* typed;
    const char* cell;
    bool accepted;
    int refusedKeys = 0; // typed characters the cell refused, each with a message
    const char* refusal = "68"; // the message of a cell that is not accepted
};
void PrintTo(const TrimCase& c, std::ostream* os) { *os << c.name; }

class CellCheckTest : public RateTableTest, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(CellCheckTest, EnterChecksTheCell)
{
    const TrimCase& c = GetParam();
    AwsEditModel m;
    m.FormLoad();
    for (int k = 0; k < c.refusedKeys; ++k)
        sp.ui().expect(Msg, QStringLiteral("aws.typed"), Answer::button(Mb::OK));
    if (!c.accepted)
        sp.ui().expect(QuestionKind::Message, QString::fromLatin1(c.refusal), Answer::button(Mb::OK));
    (void)m.keyDown(AwsEditModel::KeyDelete); // judged by the rows
    type(m, QString::fromLatin1(c.typed));
    EXPECT_EQ(m.cell(1, 8), QString::fromLatin1(c.cell));
    EXPECT_EQ(m.EditAktiv, !c.accepted);
    EXPECT_EQ(m.Geaendert, c.accepted);
    EXPECT_EQ(m.Col, c.accepted ? 9 : 8);
    EXPECT_TRUE(sp.ui().allUsed());
    m.close();
}

INSTANTIATE_TEST_SUITE_P(Cells, CellCheckTest,
                         ::testing::Values(TrimCase{"TrailingCommaDropped", "1,2,", "1,2", true},
                                           TrimCase{"PointTakenAsComma", "1.2", "1,2", true},
                                           // A rate of 0 is no rate: refused as a line's rate of 0
                                           // is (message 426), also where an emptied cell becomes 0.
                                           TrimCase{"CommasAloneBecomeZeroRefused", ",,", "0", false, 0, "426"},
                                           TrimCase{"EmptiedBecomesZeroRefused", "", "0", false, 0, "426"},
                                           TrimCase{"ZeroWithDecimalsRefused", "0,00", "0,00", false, 0, "426"},
                                           // What the cell cannot take is refused with a
                                           // message, never cut or stripped unseen.
                                           TrimCase{"SeventhCharacterRefused", "1234567", "123456", true, 1},
                                           TrimCase{"LetterRefused", "1a2", "12", true, 1},
                                           TrimCase{"MinusSignRefused", "-5", "5", true, 1},
                                           TrimCase{"PlusSignRefused", "+5", "5", true, 1},
                                           TrimCase{"ExponentRefused", "1e-5", "15", true, 2},
                                           TrimCase{"TwoCommasRefused", "1,2,3", "1,2,3", false},
                                           // A comma that may group thousands is never read as 1.5.
                                           TrimCase{"ThousandsCommaRefused", "1,500", "1,500", false, 0, "426"},
                                           TrimCase{"GermanThousandsPointRefused", "1.500", "1,500", false, 0, "426"},
                                           TrimCase{"PlainDecimalCommaTaken", "1,25", "1,25", true}),
                         [](const auto& i) { return std::string(i.param.name); });

// A rate of 0 is refused where it is typed with the words of the line check,
// naming the row and the column; a row that holds a 0 already (an older list,
// one edited by hand) is not written with it: its other rate may be corrected,
// but the save refuses the row until the 0 is gone, and writes nothing.
TEST_F(RateTableTest, ARateOfZeroIsRefusedTypedAndStored)
{
    sp.program().LangNr = 2;
    {
        auto db = Database::open(araws(), false);
        db->execute(QStringLiteral("UPDATE [ARMILQRM] SET [Armax] = 0 WHERE [BacTec] = ? AND [K1] = ?"),
                    {QStringLiteral("11101000"), 65536.0});
    }
    const QByteArray before = testutil::readFile(araws());
    AwsEditModel m;
    m.FormLoad();
    ASSERT_EQ(m.cell(2, 9), QStringLiteral("0"));
    QString said;
    sp.ui().expect(QuestionKind::Message, QStringLiteral("426"), [&](const Question& q) {
        said = q.text;
        return Answer::button(Mb::OK);
    });
    m.click(1, 9);
    type(m, QStringLiteral("0"));
    EXPECT_TRUE(said.contains(QStringLiteral("1110 1000  AR max: \"0\" is no failure rate; it is above 0")))
        << said.toStdString();
    EXPECT_TRUE(m.EditAktiv);
    m.keyPress(QChar(27));
    // The row loaded with a maximum of 0: its minimum is taken, the save is not.
    m.click(2, 8);
    type(m, QStringLiteral("5"));
    EXPECT_TRUE(m.Geaendert);
    sp.ui().expect(QuestionKind::Message, QStringLiteral("426"), [&](const Question& q) {
        said = q.text;
        return Answer::button(Mb::OK);
    });
    m.cmdClick(QStringLiteral("save"));
    EXPECT_TRUE(said.contains(QStringLiteral("1110 1000  AR max: \"0\" is no failure rate"))) << said.toStdString();
    EXPECT_EQ(m.updatesSent, 0);
    EXPECT_TRUE(m.Geaendert);
    EXPECT_EQ(m.Row, 2);
    EXPECT_EQ(m.Col, 9) << "the refused rate becomes the current cell";
    // With the maximum corrected, the row is written.
    (void)m.keyDown(AwsEditModel::KeyDelete); // judged by the rows
    type(m, QStringLiteral("14.4"));
    sp.ui().expect(Msg, QStringLiteral("aws.saved"), Answer::button(Mb::OK));
    m.cmdClick(QStringLiteral("save"));
    EXPECT_EQ(m.updatesSent, 1);
    EXPECT_TRUE(sp.ui().allUsed());
    m.close();
    EXPECT_NE(testutil::readFile(araws()), before);
}

// The refusals name the character and the value the cell keeps, in the
// user's language; the cell stays in editing.
TEST_F(RateTableTest, RefusedCharactersAreNamedWithTheValueKept)
{
    sp.program().LangNr = 2;
    AwsEditModel m;
    m.FormLoad();
    sp.ui().always(Msg, QStringLiteral("aws.typed"), Answer::button(Mb::OK));
    for (const QChar c : QStringLiteral("12,345-6"))
        m.keyPress(c);
    QStringList said;
    for (const Question& q : sp.ui().asked)
        if (q.key == QLatin1String("aws.typed"))
            said << q.text;
    ASSERT_EQ(said.size(), 2);
    EXPECT_EQ(said[0],
              QStringLiteral("A failure rate consists of digits and one decimal point, without a sign: "
                             "\"-\" is not taken, the value stays \"12,345\"."));
    EXPECT_EQ(said[1],
              QStringLiteral("A failure rate has at most 6 characters in this cell: \"6\" is not added, the value "
                             "stays \"12,345\". Please correct the value so that it fits the cell."));
    EXPECT_EQ(m.cell(1, 8), QStringLiteral("12,345"));
    EXPECT_TRUE(m.EditAktiv);
    // A sign typed on a cell not being edited leaves the cell as it was.
    m.keyPress(QChar(27));
    m.keyPress(QChar(u'-'));
    EXPECT_EQ(m.cell(1, 8), QStringLiteral("3"));
    EXPECT_FALSE(m.EditAktiv);
    m.close();
}

// A refused cell stays in editing and is never written.
TEST_F(RateTableTest, RefusedCellIsNotSaved)
{
    const QByteArray before = testutil::readFile(araws());
    AwsEditModel m;
    m.FormLoad();
    sp.ui().expect(QuestionKind::Message, QStringLiteral("68"), Answer::button(Mb::OK));
    type(m, QStringLiteral("1,2,3"));
    // The button asks the leave question; the check refuses again, so "save" is dropped.
    sp.ui().expect(QuestionKind::Message, QStringLiteral("103"), Answer::button(Mb::Yes));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("68"), Answer::button(Mb::OK));
    m.cmdClick(QStringLiteral("save"));
    EXPECT_TRUE(m.EditAktiv);
    EXPECT_TRUE(sp.ui().allUsed());
    m.close();
    EXPECT_EQ(testutil::readFile(araws()), before);
}

TEST_F(RateTableTest, EscapeRestoresAndEnterWalksTheRows)
{
    AwsEditModel m;
    m.FormLoad();
    m.SeitenZeilen = 2;
    m.keyPress(QChar(u'9'));
    EXPECT_EQ(m.cell(1, 8), QStringLiteral("9"));
    m.keyPress(QChar(27));
    EXPECT_EQ(m.cell(1, 8), QStringLiteral("3"));
    EXPECT_FALSE(m.EditAktiv);
    m.keyPress(QChar(27));
    EXPECT_EQ(m.cell(1, 8), QStringLiteral("3"));
    m.keyPress(QChar(13));
    m.keyPress(QChar(13));
    EXPECT_EQ(m.Row, 2);
    EXPECT_EQ(m.Col, 8);
    EXPECT_EQ(m.TopRow, 1);
    m.keyPress(QChar(13));
    m.keyPress(QChar(13));
    EXPECT_EQ(m.Row, 3);
    EXPECT_EQ(m.TopRow, 2); // row 3 was below the two visible rows
    m.cellMoved(m.rowCount(), 9);
    m.keyPress(QChar(13));
    EXPECT_EQ(m.Row, m.rowCount());
    EXPECT_EQ(m.Col, 9);
    EXPECT_FALSE(m.Geaendert);
    m.close();
}

// No to the leave question puts the old text back: the list is as loaded, and
// closing asks nothing. A value typed back to the one loaded is no change
// either; a value that differs is, and closing asks whether to save it.
TEST_F(RateTableTest, LeaveQuestionNoRestoresAndCloseAsksOnlyForAChange)
{
    const struct {
        const char* name;
        QString typed;  // into AR min of row 1 (loaded: 3), ended by Enter; null: No to the leave question
        bool changed;
    } cases[] = {{"noRestores", QString(), false}, {"typedBack", QStringLiteral("3"), false},
                 {"typedBackWithDecimals", QStringLiteral("3,0"), false}, {"changed", QStringLiteral("4"), true}};
    for (const auto& c : cases) {
        AwsEditModel m;
        m.FormLoad();
        if (c.typed.isNull()) {
            m.cellMoved(1, 8);
            m.keyPress(QChar(u'7'));
            sp.ui().expect(QuestionKind::Message, QStringLiteral("103"), Answer::button(Mb::No));
            m.click(2, 9);
            EXPECT_EQ(m.cell(1, 8), QStringLiteral("3")) << c.name;
            EXPECT_EQ(m.Row, 2) << c.name;
            EXPECT_EQ(m.Col, 9) << c.name;
        } else {
            type(m, c.typed);
        }
        EXPECT_EQ(m.Geaendert, c.changed) << c.name;
        if (c.changed)
            sp.ui().expect(QuestionKind::Message, QStringLiteral("118"), Answer::button(Mb::No));
        m.MenuAWS(QStringLiteral("can"), false);
        EXPECT_EQ(m.Tag, QStringLiteral("1")) << c.name;
        EXPECT_TRUE(sp.ui().allUsed()) << c.name;
        m.close();
    }
}

// The scroll bar's arrow, held, goes on scrolling while the leave question is
// open: the question is asked once, not again over itself, and the view stays
// on the edited cell until it is answered.
TEST_F(RateTableTest, ScrollingUnderTheOpenLeaveQuestionAsksNothingMore)
{
    AwsEditModel m;
    m.FormLoad();
    m.SeitenZeilen = 5;
    m.keyPress(QChar(u'7'));
    int asked = 0;
    int topWhileAsked = 0;
    sp.ui().expect(QuestionKind::Message, QStringLiteral("103"), [&](const Question&) {
        ++asked;
        m.scroll(5); // the held arrow's next steps
        m.scroll(6);
        topWhileAsked = m.TopRow;
        return Answer::button(Mb::Yes);
    });
    m.scroll(4);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(topWhileAsked, 1) << "the view stays on the edited row while the question is open";
    EXPECT_EQ(m.TopRow, 4);
    EXPECT_EQ(m.cell(1, 8), QStringLiteral("7"));
    EXPECT_FALSE(m.EditAktiv);
    EXPECT_TRUE(sp.ui().allUsed());
    m.close();
}

TEST_F(RateTableTest, ScrollAwayFromAnEditedCell)
{
    AwsEditModel m;
    m.FormLoad();
    m.SeitenZeilen = 5;
    m.keyPress(QChar(u'7'));
    m.scroll(1); // row 1 stays visible: nothing asked
    EXPECT_TRUE(m.EditAktiv);
    // Row 1 would vanish: No keeps the view on the edited cell with its old text.
    sp.ui().expect(QuestionKind::Message, QStringLiteral("103"), Answer::button(Mb::No));
    m.scroll(2);
    EXPECT_EQ(m.TopRow, 1);
    EXPECT_EQ(m.cell(1, 8), QStringLiteral("3"));
    EXPECT_FALSE(m.EditAktiv);
    // Yes with a valid text applies the scroll.
    m.keyPress(QChar(u'8'));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("103"), Answer::button(Mb::Yes));
    m.scroll(4);
    EXPECT_EQ(m.TopRow, 4);
    EXPECT_EQ(m.cell(1, 8), QStringLiteral("8"));
    EXPECT_TRUE(sp.ui().allUsed());
    m.close();
}

TEST_F(RateTableTest, GroupWithoutRowsKeepsTheGrid)
{
    AwsEditModel m;
    m.FormLoad();
    m.groupText = QStringLiteral("99");
    sp.ui().expect(QuestionKind::Message, QStringLiteral("44"), Answer::button(Mb::OK));
    m.MenuAWS(QStringLiteral("load"), false);
    EXPECT_EQ(m.groupText, QStringLiteral("99"));
    EXPECT_EQ(m.rowCount(), 90);
    EXPECT_EQ(m.cell(1, 0), QStringLiteral("1110"));
    const int loads = m.reloads;
    m.MenuAWS(QStringLiteral("load"), false); // the group shown already
    EXPECT_EQ(m.reloads, loads);
    // The values as loaded are still known: only the edited row is sent.
    type(m, QStringLiteral("4"));
    sp.ui().expect(Msg, QStringLiteral("aws.saved"), Answer::button(Mb::OK));
    m.MenuAWS(QStringLiteral("save"), false);
    EXPECT_EQ(m.updatesSent, 1);
    EXPECT_TRUE(sp.ui().allUsed());
    m.close();
}

TEST_F(RateTableTest, RowsWithoutDcodeAreNotShown)
{
    {
        auto db = Database::open(araws(), false);
        db->execute(QStringLiteral("INSERT INTO [ARMILQRM] ([BacTec],[K1],[Art],[Armin],[Armax],[Dcode]) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {QStringLiteral("11000000"), 1.0, QStringLiteral("B"), 1.0, 2.0, QString()});
    }
    AwsEditModel m;
    m.FormLoad();
    EXPECT_EQ(m.rowCount(), 90);
    m.close();
}

// Rows without K1 or values are still found and written.
TEST_F(RateTableTest, RowWithEmptyK1AndValuesIsSaved)
{
    {
        auto db = Database::open(araws(), false);
        db->execute(QStringLiteral("INSERT INTO [ARMILQRM] ([BacTec],[Art],[Dcode],[Txt]) VALUES (?, ?, ?, ?)"),
                    {QStringLiteral("11000000"), QStringLiteral("B"), QStringLiteral("1100"), QStringLiteral("x")});
    }
    AwsEditModel m;
    m.FormLoad();
    ASSERT_EQ(m.cell(1, 0) + m.cell(1, 1), QStringLiteral("11000000"));
    EXPECT_EQ(m.cell(1, 3), QString());
    EXPECT_EQ(m.cell(1, 8), QString());
    // A rate left empty would be written as 0, which is no rate: both are typed.
    type(m, QStringLiteral("2"));
    type(m, QStringLiteral("6"));
    sp.ui().expect(Msg, QStringLiteral("aws.saved"), Answer::button(Mb::OK));
    m.MenuAWS(QStringLiteral("save"), false);
    m.close();
    auto db = Database::open(araws(), true);
    const Snapshot s = db->snapshot(QStringLiteral("SELECT [Armin],[Armax] FROM [ARMILQRM] WHERE [BacTec] = ?"),
                                    {QStringLiteral("11000000")});
    ASSERT_EQ(s.recordCount(), 1);
    EXPECT_DOUBLE_EQ(s.value(0).toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(s.value(1).toDouble(), 6.0);
}

TEST_F(RateTableTest, MissingUserDatabaseShowsMessage473)
{
    QFile::remove(araws());
    sp.ui().expect(QuestionKind::Message, QStringLiteral("473"), Answer::button(Mb::OK));
    frmAWSedit::Show0();
    EXPECT_TRUE(sp.ui().allUsed());
    EXPECT_EQ(prog().AwsDb, nullptr);
}

// A list that another program holds is refused with message 473, and a list the
// editor holds cannot be written by anyone else.
TEST_F(RateTableTest, TheListIsHeldExclusively)
{
    {
        auto other = Database::open(araws(), false);
        other->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        sp.ui().expect(QuestionKind::Message, QStringLiteral("473"), Answer::button(Mb::OK));
        AwsEditModel m;
        m.FormLoad();
        EXPECT_EQ(m.Tag, QStringLiteral("1"));
        EXPECT_TRUE(sp.ui().allUsed());
        other->execute(QStringLiteral("ROLLBACK"));
    }
    AwsEditModel m;
    m.FormLoad();
    ASSERT_EQ(m.Tag, QStringLiteral("0"));
    EXPECT_THROW(Database::open(araws(), true)->snapshot(QStringLiteral("SELECT COUNT(*) FROM [ARMILQRM]")), DbError);
    m.close();
    EXPECT_NO_THROW(Database::open(araws(), true)->snapshot(QStringLiteral("SELECT COUNT(*) FROM [ARMILQRM]")));
}

TEST_F(RateTableTest, ShowZeroHandsTheEditorToTheWindowAndClosesTheDatabase)
{
    bool shown = false;
    sp.ui().expect(QuestionKind::RateTableEdit, QStringLiteral("frmAWSedit"), [&](const Question& q) {
        auto* m = static_cast<AwsEditModel*>(modelOf<RateTableModel>(q));
        shown = m && m->rowCount() == 90 && prog().AwsDb != nullptr;
        m->MenuAWS(QStringLiteral("can"), false);
        return Answer();
    });
    frmAWSedit::Show0();
    EXPECT_TRUE(shown);
    EXPECT_EQ(prog().AwsDb, nullptr);
}

// "gr" cancelled keeps everything; a chosen group replaces unsaved edits
// without a question, and "can" still asks about them.
TEST_F(RateTableTest, GroupSelection)
{
    QDir::setCurrent(inst.dir()); // the program directory; restored by ScriptedProgram
    sp.program().LangDir = QStringLiteral("dd\\");
    AwsEditModel m;
    m.FormLoad();
    m.keyPress(QChar(u'7'));
    m.keyPress(QChar(13));
    sp.ui().expect(QuestionKind::Menu, QStringLiteral("btx\\bac#aws"), Answer::cancel());
    m.MenuAWS(QStringLiteral("gr"), false);
    EXPECT_EQ(m.AktGruppe, QStringLiteral("11"));
    EXPECT_EQ(m.cell(1, 8), QStringLiteral("7"));
    sp.ui().expect(QuestionKind::Menu, QStringLiteral("btx\\bac#aws"), Answer::word(QStringLiteral("12")));
    m.MenuAWS(QStringLiteral("gr"), false);
    EXPECT_EQ(m.AktGruppe, QStringLiteral("12"));
    ASSERT_GT(m.rowCount(), 0);
    EXPECT_TRUE(m.cell(1, 0).startsWith(QStringLiteral("12")));
    EXPECT_EQ(m.AltWerte.size(), size_t(m.rowCount()));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("118"), Answer::button(Mb::No));
    m.MenuAWS(QStringLiteral("can"), false);
    EXPECT_TRUE(sp.ui().allUsed());
    m.close();
}

// The main menu's keys show the windows under its busy protocol.
class NoView : public MainView {
public:
    void setMenusEnabled(bool) override {}
    void setStatusLine(const QString&) override {}
    void hidePicture() override {}
    void focusMain() override {}
    void showConfiguration() override {}
    void relocalize() override {}
    void endProgram() override {}
    void showAbout(const QString&) override {}
};

TEST_F(RateTableTest, MainMenuStartsBothWindows)
{
    NoView view;
    MenuDispatcher d(view);
    installEntryProcedures(d);
    QStringList shown;
    for (const QuestionKind kind : {QuestionKind::RateTableEdit, QuestionKind::RateTableView}) {
        const QString k = questionKindWord(kind);
        sp.ui().expect(kind, kind == QuestionKind::RateTableEdit ? QStringLiteral("frmAWSedit") : QStringLiteral("frmYKedit"),
                       [&shown, k](const Question& q) {
                           EXPECT_TRUE(prog().MenuRunning);
                           shown << k;
                           modelOf<RateTableModel>(q)->Tag = QStringLiteral("1");
                           return Answer();
                       });
    }
    d.MenuTARN(QStringLiteral("aws"));
    d.MenuTARN(QStringLiteral("yk"));
    EXPECT_EQ(shown, (QStringList{"awsedit", "ykedit"}));
    EXPECT_FALSE(prog().MenuRunning);
    EXPECT_EQ(prog().AwsDb, nullptr);
}

// ----------------------------------------------------------------- viewer

struct ArtCase {
    const char* name;
    const char* group;
    const char* shown;
};
void PrintTo(const ArtCase& c, std::ostream* os) { *os << c.name; }

class ViewerArtTest : public RateTableTest, public ::testing::WithParamInterface<ArtCase> {};

TEST_P(ViewerArtTest, UnitLettersShowAsWords)
{
    const ArtCase& c = GetParam();
    YkViewModel m;
    m.FormLoad();
    ASSERT_EQ(m.Tag, QStringLiteral("0"));
    m.groupText = QString::fromLatin1(c.group);
    m.MenuYK(QStringLiteral("load"));
    ASSERT_GT(m.rowCount(), 0);
    EXPECT_EQ(m.cell(1, 4), QString::fromLatin1(c.shown));
    m.close();
}

INSTANTIATE_TEST_SUITE_P(Units, ViewerArtTest,
                         ::testing::Values(ArtCase{"BitFromB", "11101000", "Bit"},
                                           ArtCase{"GateFromG", "12601000", "Gate"},
                                           ArtCase{"TransFromT", "15100000", "Trans"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(RateTableTest, ViewerUsesItsOwnHandleAndLeavesSystDbOpen)
{
    sp.program().SystDb = Database::open(inst.path(QStringLiteral("System/SYST_DB.sqlite")), true);
    Database* systDb = sp.program().SystDb.get();
    sp.ui().expect(QuestionKind::RateTableView, QStringLiteral("frmYKedit"), [&](const Question& q) {
        auto* m = static_cast<YkViewModel*>(modelOf<RateTableModel>(q));
        EXPECT_EQ(m->widthKeys[7], 45);
        EXPECT_EQ(m->rowCount(), 90);
        m->MenuYK(QStringLiteral("save")); // no such command here
        EXPECT_EQ(m->Tag, QStringLiteral("0"));
        m->MenuYK(QStringLiteral("can"));
        return Answer();
    });
    frmYKedit::Show0();
    EXPECT_TRUE(sp.ui().allUsed());
    ASSERT_EQ(sp.program().SystDb.get(), systDb);
    EXPECT_GT(systDb->snapshot(QStringLiteral("SELECT COUNT(*) FROM [ARMILQRM]")).value(0).toInt(), 0);
}

// Class names that cannot be read leave the table in use with the texts of its
// rows, and the user is told so once, not once a row.
TEST_F(RateTableTest, UnreadableClassNamesAreToldOnceAndTheRowTextsStay)
{
    // A database without the names table in place of the system database.
    sp.program().SystDb = Database::open(araws(), true);
    sp.ui().expect(QuestionKind::Message, QStringLiteral("klassennamen"), [](const Question& q) {
        EXPECT_TRUE(q.text.contains(QStringLiteral("SINNAME"))) << q.text.toStdString();
        return Answer::button(Mb::OK);
    });
    AwsEditModel m;
    m.FormLoad();
    EXPECT_TRUE(sp.ui().allUsed()) << sp.ui().unused().join(u' ').toStdString();
    ASSERT_EQ(m.rowCount(), 90);
    EXPECT_FALSE(m.cell(1, AwsEditModel::ColName).trimmed().isEmpty());
    m.close();
}

TEST_F(RateTableTest, ViewerWithoutSystemDatabaseShowsMessage473)
{
    sp.program().WorkStr[Slot::SystemDir] = inst.path(QStringLiteral("nowhere"));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("473"), Answer::button(Mb::OK));
    frmYKedit::Show0();
    EXPECT_TRUE(sp.ui().allUsed());
}

} // namespace
