#include "common/fixtureinstall.h"
#include "common/testutil.h"
#include "component_file/btopen.h"
#include "component_file/btrecord.h"
#include "component_file/btsuch.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/workslots.h"
#include "prediction/recordsread.h"
#include "startup/tarnstart.h"

#include <gtest/gtest.h>
#include <vector>

// The completion counts the designation text of each position with the
// position's place in the list, and asks for its record with the same place:
// the text is then hashed once. Given their places or not, the positions are
// given the same records, split as BtdTrenn splits them, and the table lets
// each record go at the same position: after the last one that names it. The
// demo installation's component file gives the records.
namespace {

struct CplPosition {
    QString identity;
    qsizetype counted; // the place it was counted at; -1: not counted
    qsizetype asked;   // the place it is asked at; -1: asked without one; CplNotAsked
};
// A position counted that the completion does not reach.
constexpr qsizetype CplNotAsked = -2;

struct CplRow {
    const char* name;
    std::vector<CplPosition> positions;
    // The records the table holds as each position has its record (the one
    // before it done); written by hand from the positions still to come.
    std::vector<qsizetype> kept;
    // The positions asked whose record is of the class never predicted.
    int dropped = 0;
};
void PrintTo(const CplRow& r, std::ostream* os) { *os << r.name; }

QString cplAt(const char* type, int at)
{
    return QStringLiteral("Typ=%1,Sl=R%2").arg(QLatin1String(type)).arg(at);
}

// A user number longer than the room a designation text finds on the stack,
// the two of them alike in all but their last character; the type finds the
// record (the user number's key, cut to its length, is in no record).
QString cplLong(char last, const char* type, int at)
{
    return QStringLiteral("An=%1%2,Typ=%3,Sl=R%4")
        .arg(QString(300, u'W'))
        .arg(QLatin1Char(last))
        .arg(QLatin1String(type))
        .arg(at);
}

class CplCountedPlaces : public ::testing::TestWithParam<CplRow> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(inst.ok());
        ASSERT_NE(Main(inst.programFile(), QString()).action, StartAction::End);
        ASSERT_TRUE(InitBtDatei());
    }
    // The record given for identity, beside a look-up and a split of its own.
    static void cplExpectRecord(const RecordRead& read, const QString& identity)
    {
        QString file, text, record;
        EXPECT_EQ(SuchBtTsa(0, componentSearchKeys(identity), file, text, record), 1);
        EXPECT_EQ(read.record, record);
        auto& w = prog().WorkStr;
        BtdTrenn(record);
        EXPECT_FALSE(read.q().isEmpty());
        EXPECT_EQ(read.q().toString(), w[Slot::Q]);
        EXPECT_EQ(read.z, w[Slot::Z]);
        EXPECT_EQ(read.type().toString(), ::GetParam(w[Slot::Ident], QStringLiteral("Typ")));
    }
    // The kept counts of the positions asked of table as the row counts them,
    // with their places (withPlaces) or without.
    std::vector<qsizetype> keptAsAsked(bool withPlaces)
    {
        const CplRow& row = GetParam();
        RecordsRead table;
        for (const CplPosition& p : row.positions)
            if (p.counted >= 0)
                table.countPosition(p.identity, withPlaces ? p.counted : -1);
        std::vector<qsizetype> kept;
        int dropped = 0;
        for (size_t i = 0; i < row.positions.size(); ++i) {
            SCOPED_TRACE(i);
            const CplPosition& p = row.positions[i];
            if (p.asked == CplNotAsked)
                continue;
            const RecordRead* read = table.recordOf(p.identity, withPlaces ? p.asked : -1);
            EXPECT_NE(read, nullptr);
            if (read) {
                cplExpectRecord(*read, p.identity);
                dropped += read->drop;
            }
            kept.push_back(table.size());
        }
        EXPECT_EQ(dropped, row.dropped);
        return kept;
    }

    testutil::ScriptedProgram sp;
    testutil::TempInstallation inst;
};

TEST_P(CplCountedPlaces, GiveTheRecordsAndLetThemGoAsWithout)
{
    EXPECT_EQ(keptAsAsked(true), GetParam().kept);
    EXPECT_EQ(keptAsAsked(false), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, CplCountedPlaces,
    ::testing::Values(
        // One designation at two positions side by side, then another.
        CplRow{"equalTogether",
               {{cplAt("IC-CPU32", 1), 1, 1}, {cplAt("IC-CPU32", 2), 2, 2}, {cplAt("T-BC847", 3), 3, 3}},
               {1, 1, 1}},
        // One designation apart: the other's record leaves after its last
        // position, the first's after its own last.
        CplRow{"equalApart",
               {{cplAt("IC-CPU32", 1), 1, 1},
                {cplAt("T-BC847", 2), 2, 2},
                {cplAt("IC-CPU32", 3), 3, 3},
                {cplAt("T-BC847", 4), 4, 4},
                {cplAt("IC-LDO33", 5), 5, 5}},
               {1, 2, 2, 1, 1}},
        // A position not counted between the counted ones takes no counted
        // hash: its record stays for good.
        CplRow{"notCountedBetween",
               {{cplAt("IC-CPU32", 1), 1, 1},
                {cplAt("IC-OPAMP2", 2), -1, 2},
                {cplAt("IC-CPU32", 3), 3, 3},
                {cplAt("T-BC847", 4), 4, 4}},
               {1, 2, 2, 2}},
        // A counted place the completion does not reach: the places after it
        // take their own hashes, and the designation it named keeps its
        // record.
        CplRow{"placePassedOver",
               {{cplAt("IC-CPU32", 1), 1, 1},
                {cplAt("T-BC847", 2), 2, CplNotAsked},
                {cplAt("IC-CPU32", 3), 3, 3},
                {cplAt("T-BC847", 4), 4, 4},
                {cplAt("IC-LDO33", 5), 5, 5}},
               {1, 1, 1, 2}},
        // The printed circuit board, whose class is never predicted, apart.
        CplRow{"neverPredictedApart",
               {{cplAt("PCB-4L", 1), 1, 1}, {cplAt("T-BC847", 2), 2, 2}, {cplAt("PCB-4L", 3), 3, 3}},
               {1, 2, 1},
               2},
        // Designations longer than the room on the stack, alike but for their
        // end: two texts, each with its own positions.
        CplRow{"longerThanTheStack",
               {{cplLong('1', "IC-CPU32", 1), 1, 1},
                {cplLong('2', "T-BC847", 2), 2, 2},
                {cplLong('1', "IC-CPU32", 3), 3, 3},
                {cplAt("IC-LDO33", 4), 4, 4}},
               {1, 2, 1, 1}}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
