#include "common/fixtureinstall.h"
#include "common/testutil.h"
#include "component_file/btopen.h"
#include "component_file/btreads.h"
#include "component_file/btrecord.h"
#include "component_file/btsuch.h"
#include "component_file/recordcheck.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/workslots.h"
#include "prediction/recordsread.h"
#include "startup/tarnstart.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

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
        EXPECT_FALSE(read->q().isEmpty());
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

// Whatever the table and the component file's kept reads hold, each position
// is given the record a look-up of its own gives: the table unbounded, holding
// one record or none, the kept reads on, off or all but empty; positions of
// one component met again, under a type in other case, not counted, not in
// the file, and of an item number the look-up rejects.
struct SameAnswersRow {
    const char* name;
    qsizetype tableBound;
    qsizetype keptReads; // the kept reads' bound; 0: no scope
    qsizetype mostKept;  // the most records the table held at once
};
void PrintTo(const SameAnswersRow& r, std::ostream* os) { *os << r.name; }
class RecordsReadAnswers : public RecordsReadTest, public ::testing::WithParamInterface<SameAnswersRow> {};

TEST_P(RecordsReadAnswers, AreThoseOfALookUpOfTheirOwn)
{
    struct Position {
        QString identity;
        bool counted;
    };
    const Position positions[] = {
        {position("IC-CPU32", 1), true},  {position("T-BC847", 2), true},   {position("ic-cpu32", 3), true},
        {position("NOPE", 4), true},      {QStringLiteral("Yk=123456,Sl=R5"), true},
        {position("IC-LDO33", 6), false}, {position("T-BC847", 7), true},   {position("IC-CPU32", 8), true},
        {position("IC-LDO33", 9), false}, {position("NOPE", 10), true},     {position("T-BC847", 11), true},
    };
    // What a look-up of its own and the split of its record give.
    struct Expected {
        QString record, q, z, b, type, problem;
        bool drop = false;
    };
    std::vector<Expected> expected;
    auto& w = prog().WorkStr;
    for (const Position& p : positions) {
        Expected e;
        QString file, text;
        ASSERT_NE(SuchBtTsa(0, componentSearchKeys(p.identity), file, text, e.record), 0);
        if (!e.record.isEmpty() && e.record != QLatin1String("FehlerYk")) {
            BtdTrenn(e.record);
            e.q = w[Slot::Q];
            e.z = w[Slot::Z];
            e.b = w[Slot::B];
            e.type = ::GetParam(w[Slot::Ident], QStringLiteral("Typ"));
            e.drop = GetParamView(w[Slot::Q], QStringLiteral("Bac")).startsWith(QLatin1String("69"));
            e.problem = recordDataProblem(e.record);
        }
        expected.push_back(e);
    }
    std::optional<ComponentReadScope> keep;
    if (GetParam().keptReads > 0)
        keep.emplace(GetParam().keptReads);
    RecordsRead table(GetParam().tableBound);
    for (const Position& p : positions)
        if (p.counted)
            table.countPosition(p.identity);
    qsizetype mostKept = 0;
    for (size_t i = 0; i < std::size(positions); ++i) {
        SCOPED_TRACE(i);
        const RecordRead* read = table.recordOf(positions[i].identity);
        mostKept = std::max(mostKept, table.size());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->record, expected[i].record);
        EXPECT_EQ(read->q().toString(), expected[i].q);
        EXPECT_EQ(read->z, expected[i].z);
        EXPECT_EQ(read->b, expected[i].b);
        EXPECT_EQ(read->type().toString(), expected[i].type);
        EXPECT_EQ(read->drop, expected[i].drop);
        EXPECT_EQ(read->problem, expected[i].problem);
        EXPECT_LE(table.bytes(), GetParam().tableBound);
    }
    EXPECT_EQ(mostKept, GetParam().mostKept);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordsReadAnswers,
                         ::testing::Values(SameAnswersRow{"unbounded", RecordsReadBytes, 0, 4},
                                           SameAnswersRow{"unboundedKeptReads", RecordsReadBytes, KeptReadBytes, 4},
                                           SameAnswersRow{"oneRecord", 900, KeptReadBytes, 1},
                                           SameAnswersRow{"oneRecordKeptReadsFull", 900, 2000, 1},
                                           SameAnswersRow{"none", 0, 0, 0}, SameAnswersRow{"noneKeptReads", 0, KeptReadBytes, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace recordsread
