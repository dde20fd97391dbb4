#include "common/fixtureinstall.h"
#include "common/testutil.h"
#include "component_file/btopen.h"
#include "prediction/recordsread.h"
#include "startup/tarnstart.h"

#include <gtest/gtest.h>

// The records the completion has read stay in its table only while positions
// still to be completed name them, and the table holds at most its bound of
// the heap: a list of components used once each keeps none of them, and a
// record that finds no room is read again at its next position. The demo
// installation's component file gives the records.
// (Its own namespace: the test files of a folder are compiled together.)
namespace recordsread {

class RecordsReadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(inst.ok());
        ASSERT_NE(Main(inst.programFile(), QString()).action, StartAction::End);
        // The component file opened as a prediction opens it.
        ASSERT_TRUE(InitBtDatei());
    }
    // The position's identity: the component and designators of its own.
    static QString position(const char* type, int at)
    {
        return QStringLiteral("Typ=%1,Sl=R%2").arg(QLatin1String(type)).arg(at);
    }
    static void expectRecordOf(const RecordRead* read, const char* type)
    {
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(read->record.startsWith(QStringLiteral("Typ=%1,").arg(QLatin1String(type))))
            << read->record.toStdString();
        EXPECT_FALSE(read->q.isEmpty());
    }

    testutil::ScriptedProgram sp;
    testutil::TempInstallation inst;
};

// A record leaves with the position that needs it last: the table holds what
// the positions still to come name, whatever designators they carry, and a
// type written in other case is the same component.
TEST_F(RecordsReadTest, ARecordLeavesAtItsLastPosition)
{
    RecordsRead table;
    const std::pair<const char*, int> positions[] = {{"IC-CPU32", 1}, {"ic-cpu32", 2}, {"T-BC847", 3},
                                                     {"IC-CPU32", 4}, {"IC-LDO33", 5}, {"IC-LDO33", 6}};
    for (const auto& [type, at] : positions)
        table.countPosition(position(type, at));
    // The table as each position finds it: the position before it is done.
    const qsizetype kept[] = {1, 1, 2, 1, 1, 1};
    for (size_t i = 0; i < std::size(positions); ++i) {
        SCOPED_TRACE(i);
        expectRecordOf(table.recordOf(position(positions[i].first, positions[i].second)),
                       QString::fromLatin1(positions[i].first).toUpper().toLatin1().constData());
        EXPECT_EQ(table.size(), kept[i]);
    }
    EXPECT_GT(table.bytes(), 0);
}

// Positions that were not counted (a line not laid out in its sections) keep
// their record for the rest of the completion.
TEST_F(RecordsReadTest, ARecordOfPositionsNotCountedStays)
{
    RecordsRead table;
    table.countPosition(position("T-BC847", 1));
    expectRecordOf(table.recordOf(position("IC-OPAMP2", 7)), "IC-OPAMP2");
    expectRecordOf(table.recordOf(position("T-BC847", 1)), "T-BC847");
    expectRecordOf(table.recordOf(position("IC-OPAMP2", 8)), "IC-OPAMP2");
    EXPECT_EQ(table.size(), 1);
}

// Beyond its bound the table keeps nothing: each position is given its record,
// read again from the component file.
TEST_F(RecordsReadTest, BeyondItsBoundARecordIsReadAgain)
{
    RecordsRead table(100);
    for (int at = 1; at <= 3; ++at)
        table.countPosition(position("IC-SRAM1M", at));
    for (int at = 1; at <= 3; ++at) {
        expectRecordOf(table.recordOf(position("IC-SRAM1M", at)), "IC-SRAM1M");
        EXPECT_EQ(table.size(), 0);
        EXPECT_EQ(table.bytes(), 0);
    }
}

} // namespace recordsread
