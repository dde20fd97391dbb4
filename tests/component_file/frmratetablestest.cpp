#include "common/testutil.h"
#include "frame/workslots.h"
#include "component_file/frmratetables.h"
#include "frame/database.h"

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
