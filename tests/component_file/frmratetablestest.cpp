#include "common/testutil.h"
#include "frame/workslots.h"
#include "component_file/frmratetables.h"
#include "frame/database.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The editor window typed into like a user: digits and a point go into the
// current AR min cell, Enter moves to AR max, the save button writes the value.
TEST(RateTableWindow, TypingAndSavingInTheEditorWindow)
{
    testutil::TempInstallation inst;
    ASSERT_TRUE(inst.ok());
    testutil::ScriptedProgram sp;
    sp.program().WorkStr[Slot::AwsDir] = inst.path(QStringLiteral("System"));
    sp.program().LangNr = 1;
    AwsEditModel model;
    model.FormLoad();
    ASSERT_EQ(model.Tag, QStringLiteral("0"));
    {
        RateTableWindow w(model, true, nullptr);
        w.show();
        QTableWidget* grid = w.grid();
        grid->setFocus();
        EXPECT_EQ(grid->rowCount(), 90);
        EXPECT_EQ(grid->horizontalHeaderItem(9)->text(), QStringLiteral("AR max"));
        EXPECT_EQ(grid->currentColumn(), 8);
        QTest::keyClicks(grid, QStringLiteral("2.5"));
        EXPECT_EQ(grid->item(0, 8)->text(), QStringLiteral("2,5"));
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(grid->currentColumn(), 9);
        EXPECT_TRUE(model.Geaendert);
        // Letters and a sign change nothing, and each is refused with a word.
        sp.ui().expect(Msg, QStringLiteral("aws.typed"), Answer::button(Mb::OK));
        sp.ui().expect(Msg, QStringLiteral("aws.typed"), Answer::button(Mb::OK));
        sp.ui().expect(Msg, QStringLiteral("aws.typed"), Answer::button(Mb::OK));
        QTest::keyClicks(grid, QStringLiteral("a-b"));
        EXPECT_EQ(grid->item(0, 9)->text(), QStringLiteral("9"));
        QPushButton* save = w.button(QStringLiteral("save"));
        ASSERT_NE(save, nullptr);
        sp.ui().expect(Msg, QStringLiteral("aws.saved"), Answer::button(Mb::OK));
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_FALSE(model.Geaendert);
        EXPECT_TRUE(sp.ui().allUsed());
        w.close();
        EXPECT_EQ(model.Tag, QStringLiteral("1"));
    }
    model.close();
    auto db = Database::open(inst.path(QStringLiteral("System/ARAWS.sqlite")), true);
    const Snapshot s = db->snapshot(
        QStringLiteral("SELECT [Armin],[Armax] FROM [ARMILQRM] WHERE [BacTec] = ? AND [K1] = ?"),
        {QStringLiteral("11101000"), 16384.0});
    ASSERT_EQ(s.recordCount(), 1);
    EXPECT_DOUBLE_EQ(s.value(0).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(s.value(1).toDouble(), 9.0);
}

// The English editor shows its rates with a decimal point and says so; a rate
// typed with a comma ("1,500": 1.5 or 1500?) is refused with both readings and
// never saved; typed with a point it is taken. The German editor keeps its
// decimal comma and says so, and refuses a comma that may group thousands.
struct ConventionRow {
    const char* name;
    int lang;
    const char* label;      // the window's word on the numbers
    const char* loaded;     // AR min of row 3 as loaded (7.68 fit)
    const char* ambiguous;  // typed; refused with the words below
    const char* mayMean;
    const char* plain;      // typed then; taken, shown as below and saved as 1.5
    const char* shown;
    const char* kind;       // the title of the column of the complexity's kind
};
void PrintTo(const ConventionRow& r, std::ostream* os) { *os << r.name; }
class RateEditorNumbers : public ::testing::TestWithParam<ConventionRow> {};

TEST_P(RateEditorNumbers, OneConventionSaidAndNoCommaReadInSilence)
{
    const ConventionRow& row = GetParam();
    testutil::TempInstallation inst;
    ASSERT_TRUE(inst.ok());
    testutil::ScriptedProgram sp;
    sp.program().WorkStr[Slot::AwsDir] = inst.path(QStringLiteral("System"));
    sp.program().LangNr = row.lang;
    AwsEditModel model;
    model.FormLoad();
    ASSERT_EQ(model.Tag, QStringLiteral("0"));
    {
        RateTableWindow w(model, true, nullptr);
        w.show();
        auto* label = w.findChild<QLabel*>(QStringLiteral("lblNumbers"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(row.label));
        QTableWidget* grid = w.grid();
        EXPECT_EQ(grid->horizontalHeaderItem(4)->text(), QString::fromLatin1(row.kind));
        EXPECT_EQ(grid->item(2, 8)->text(), QString::fromLatin1(row.loaded));
        // AR min of the first row, chosen with the mouse.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0, 8)).center());
        grid->setFocus();
        QString said;
        sp.ui().expect(QuestionKind::Message, QStringLiteral("426"), [&](const Question& q) {
            said = q.text;
            return Answer::button(Mb::OK);
        });
        QTest::keyClicks(grid, QString::fromLatin1(row.ambiguous));
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_TRUE(said.contains(QString::fromUtf8(row.mayMean))) << said.toStdString();
        EXPECT_TRUE(model.EditAktiv);
        EXPECT_EQ(grid->currentColumn(), 8);
        QTest::keyClick(grid, Qt::Key_Escape);
        QTest::keyClicks(grid, QString::fromLatin1(row.plain));
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(grid->item(0, 8)->text(), QString::fromLatin1(row.shown));
        sp.ui().expect(Msg, QStringLiteral("aws.saved"), Answer::button(Mb::OK));
        QTest::mouseClick(w.button(QStringLiteral("save")), Qt::LeftButton);
        EXPECT_TRUE(sp.ui().allUsed());
        w.close();
    }
    model.close();
    auto db = Database::open(inst.path(QStringLiteral("System/ARAWS.sqlite")), true);
    const Snapshot s = db->snapshot(QStringLiteral("SELECT [Armin] FROM [ARMILQRM] WHERE [BacTec] = ? AND [K1] = ?"),
                                    {QStringLiteral("11101000"), 16384.0});
    ASSERT_EQ(s.recordCount(), 1);
    EXPECT_DOUBLE_EQ(s.value(0).toDouble(), 1.5);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, RateEditorNumbers,
    ::testing::Values(ConventionRow{"english", 2, "Numbers with a decimal point (1.5 fit)", "7.68", "1,500",
                                    "AR min: \"1,500\" has a comma and may mean 1.5 or 1500; write numbers with a "
                                    "decimal point and no thousands separator: 1.5 or 1500",
                                    "1.5", "1.5", "Kind"},
                      // A German point is the comma: "1.500" reads as "1,500" and is refused as well, its
                      // readings written as the window takes them, with the decimal comma it says.
                      ConventionRow{"german", 1, "Zahlen mit Dezimalkomma (1,5 fit)", "7,68", "1.500",
                                    "AR min: \"1,500\" hat ein Komma und kann 1,5 oder 1500 hei\u00dfen; Zahlen ohne "
                                    "Tausendertrennung schreiben: 1,5 oder 1500",
                                    "1,5", "1,5", "Art"}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace

namespace {

// The viewer and the editor name each class in the interface language, from the
// system database's names, and show every name whole.
TEST(RateTableWindow, ClassNamesInTheInterfaceLanguageAndWhole)
{
    testutil::TempInstallation inst;
    ASSERT_TRUE(inst.ok());
    testutil::ScriptedProgram sp;
    sp.program().WorkStr[Slot::SystemDir] = inst.path(QStringLiteral("System"));
    sp.program().WorkStr[Slot::AwsDir] = inst.path(QStringLiteral("System"));
    sp.program().SystDb = Database::open(inst.path(QStringLiteral("System/SYST_DB.sqlite")), true);
    const struct {
        int lang;
        const char* first; // class 1110, technology 1000
        const char* longest;
    } rows[] = {{1, "Festwertspeicher ROM bipolar", "Programmierbarer Festwertspeicher PROM/EPROM CMOS über 100K Zyklen"},
                {2, "Read-only memory ROM bipolar", "Programmable read-only memory PROM/EPROM CMOS above 100K cycles"}};
    auto check = [](RateTableModel& model, bool editor, const QString& first, const QString& longest,
                    const std::string& where) {
        model.FormLoad();
        ASSERT_EQ(model.Tag, QStringLiteral("0"));
        RateTableWindow w(model, editor, nullptr);
        w.show();
        QTableWidget* grid = w.grid();
        EXPECT_EQ(grid->item(0, RateTableModel::ColName)->text(), first) << where;
        QStringList names;
        const QFontMetrics fm(grid->font());
        for (int r = 0; r < grid->rowCount(); ++r) {
            const QString name = grid->item(r, RateTableModel::ColName)->text();
            names << name;
            EXPECT_LE(fm.horizontalAdvance(name), grid->columnWidth(RateTableModel::ColName))
                << where << ": " << name.toStdString();
        }
        EXPECT_TRUE(names.contains(longest)) << where;
        w.close();
    };
    for (const auto& row : rows) {
        sp.program().LangNr = row.lang;
        const std::string lang = "language " + std::to_string(row.lang);
        YkViewModel viewer;
        check(viewer, false, QString::fromUtf8(row.first), QString::fromUtf8(row.longest), lang + " viewer");
        viewer.close();
        AwsEditModel editor;
        check(editor, true, QString::fromUtf8(row.first), QString::fromUtf8(row.longest), lang + " editor");
        editor.close();
    }
}

// Every cell of the viewer and the editor is read whole, a band bound of ten
// digits (the memories' 1G band, 1073741824 bits) with all its digits: no
// text is cut short by its column.
TEST(RateTableWindow, EveryCellIsShownWhole)
{
    testutil::TempInstallation inst;
    ASSERT_TRUE(inst.ok());
    testutil::ScriptedProgram sp;
    sp.program().WorkStr[Slot::SystemDir] = inst.path(QStringLiteral("System"));
    sp.program().WorkStr[Slot::AwsDir] = inst.path(QStringLiteral("System"));
    auto check = [](RateTableModel& model, bool editor, const QString& where) {
        model.FormLoad();
        ASSERT_EQ(model.Tag, QStringLiteral("0"));
        RateTableWindow w(model, editor, nullptr);
        w.show();
        QTableWidget* grid = w.grid();
        const QFontMetrics fm(grid->font());
        // The room the grid's cells keep beside their text, on each side.
        const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
        QStringList bounds;
        for (int r = 0; r < grid->rowCount(); ++r) {
            bounds << grid->item(r, 3)->text();
            for (int c = 0; c < grid->columnCount(); ++c) {
                const QString text = grid->item(r, c)->text();
                EXPECT_LE(fm.horizontalAdvance(text) + 2 * margin, grid->columnWidth(c))
                    << where.toStdString() << ": row " << r + 1 << ", column " << c + 1 << ": " << text.toStdString();
            }
        }
        EXPECT_TRUE(bounds.contains(QStringLiteral("1073741824")))
            << where.toStdString() << ": " << bounds.join(u' ').toStdString();
        EXPECT_TRUE(bounds.contains(QStringLiteral("1048576"))) << where.toStdString();
        if (const QString shots = qEnvironmentVariable("TARN_SCREENSHOT_DIR"); !shots.isEmpty())
            w.grab().save(shots + QStringLiteral("/ratetable-%1.png").arg(where));
        w.close();
    };
    for (const int lang : {1, 2}) {
        sp.program().LangNr = lang;
        const QString language = lang == 2 ? QStringLiteral("en") : QStringLiteral("de");
        YkViewModel viewer;
        check(viewer, false, QStringLiteral("viewer-") + language);
        viewer.close();
        AwsEditModel editor;
        check(editor, true, QStringLiteral("editor-") + language);
        editor.close();
    }
}

// The viewer shows the norm table; typing into its grid changes nothing.
TEST(RateTableWindow, ViewerGridIgnoresTyping)
{
    testutil::TempInstallation inst;
    ASSERT_TRUE(inst.ok());
    testutil::ScriptedProgram sp;
    sp.program().WorkStr[Slot::SystemDir] = inst.path(QStringLiteral("System"));
    sp.program().LangNr = 1;
    YkViewModel model;
    model.FormLoad();
    ASSERT_EQ(model.Tag, QStringLiteral("0"));
    {
        RateTableWindow w(model, false, nullptr);
        w.show();
        QTableWidget* grid = w.grid();
        grid->setFocus();
        grid->setCurrentCell(0, 8);
        const QString before = grid->item(0, 8)->text();
        QTest::keyClicks(grid, QStringLiteral("12"));
        QTest::keyClick(grid, Qt::Key_Delete);
        EXPECT_EQ(grid->item(0, 8)->text(), before);
        EXPECT_EQ(model.cell(1, 8), before);
        EXPECT_EQ(grid->item(0, 4)->text(), QStringLiteral("Bit"));
        EXPECT_EQ(w.button(QStringLiteral("save")), nullptr);
        QTest::mouseClick(w.button(QStringLiteral("can")), Qt::LeftButton);
        EXPECT_EQ(model.Tag, QStringLiteral("1"));
    }
    model.close();
}

} // namespace

namespace {

// Escape is the cancel button of both windows; in the editor it first undoes
// the cell being typed into, and only a second Escape leaves.
TEST(RateTableWindow, EscapeCancelsTheViewerAndTheEditorWhenNotEditing)
{
    testutil::TempInstallation inst;
    ASSERT_TRUE(inst.ok());
    testutil::ScriptedProgram sp;
    sp.program().WorkStr[Slot::AwsDir] = inst.path(QStringLiteral("System"));
    sp.program().WorkStr[Slot::SystemDir] = inst.path(QStringLiteral("System"));
    sp.program().LangNr = 1;
    {
        YkViewModel viewer;
        viewer.FormLoad();
        RateTableWindow w(viewer, false, nullptr);
        w.show();
        w.grid()->setFocus();
        QTest::keyClick(w.grid(), Qt::Key_Escape);
        EXPECT_EQ(viewer.Tag, QStringLiteral("1"));
        viewer.close();
    }
    AwsEditModel editor;
    editor.FormLoad();
    {
        RateTableWindow w(editor, true, nullptr);
        w.show();
        QTableWidget* grid = w.grid();
        grid->setFocus();
        const QString before = grid->item(0, 8)->text();
        QTest::keyClicks(grid, QStringLiteral("7"));
        ASSERT_TRUE(editor.EditAktiv);
        QTest::keyClick(grid, Qt::Key_Escape);
        EXPECT_EQ(grid->item(0, 8)->text(), before);
        EXPECT_EQ(editor.Tag, QStringLiteral("0"));
        QTest::keyClick(grid, Qt::Key_Escape);
        EXPECT_EQ(editor.Tag, QStringLiteral("1"));
        EXPECT_TRUE(sp.ui().allUsed());
    }
    editor.close();
}

} // namespace
