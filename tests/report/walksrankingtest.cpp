#include "frame/paramstring.h"
#include "frame/workslots.h"
#include "report/groupmerge.h"
#include "report/grouplines.h"
#include "report/pfui.h"
#include "report/reportfixture.h"
#include "report/reportstate.h"
#include "report/reporttext.h"

#include <gtest/gtest.h>
#include <vector>

using namespace testutil;

namespace {

QStringList cwLinesOf(const QString& path)
{
    return QString::fromLatin1(readFile(path)).split("\r\n", Qt::SkipEmptyParts);
}

// The qpo lines of a group file kept in memory, by their index in qpo.
std::vector<qsizetype> cwQpoLinesOf(const KeptGroupFiles& kept, const char* group)
{
    std::vector<qsizetype> indices;
    const auto file = kept.files.find(scratchFile(Slot::Tp2, QStringLiteral("gr.") + QLatin1String(group)));
    if (file == kept.files.end())
        return indices;
    for (const GroupLine& line : file->second)
        indices.push_back(line.qpoLine);
    return indices;
}

// The quantity and the type of each merged line, in their order.
QStringList cwMerged(const QStringList& lines)
{
    std::vector<GroupLine> group;
    for (const QString& line : lines)
        group.push_back(GroupLine::ofText(line));
    QStringList out;
    for (const MergedEntry& e : mergedEntries(group, nullptr))
        out << QStringLiteral("%1 %2").arg(e.quantity).arg(GetParam(e.line.text(), QStringLiteral("Typ")));
    return out;
}

} // namespace

using CwComponentWalks = ReportFixture;

// The ranking file of each method takes the lines of that method's component
// file whose share reaches the limit, each with its own method's share and
// nothing of another's.
TEST_F(CwComponentWalks, EachRankedLineIsItsMethodsListLine)
{
    SetParam(prog().WorkStr[Slot::SyPar], "Bt%", "50");
    runValues = listedRunValues();
    reportState().FitSumOk[1] = {10, 5, 15};
    reportState().FitSumOk[3] = {20, 10, 30};
    writeFile(tp2 + "/gr.41", "Stck=1,Typ=A,Q,Bac=4111,R,Fit=8,Fitm=2\r\n"
                              "Stck=1,Typ=B,Q,Bac=4111,R,Fit=2,Fitm=18\r\n");
    ComponentRankingFiles files;
    files.open();
    PfuiBtDatei(runValues, tp2 + "/gr.41", files);
    files.close();

    const QStringList norm = cwLinesOf(tp2 + "/filebts");
    const QStringList handbook = cwLinesOf(tp2 + "/filebtm");
    ASSERT_EQ(norm.size(), 2);
    ASSERT_EQ(handbook.size(), 2);
    // A: 8 of 10 by the norm, 2 of 20 by the handbook; B: 2 of 10, 18 of 20.
    EXPECT_EQ(readFile(tp2 + "/pfuibts"), (norm[0] + "\r\n").toLatin1());
    EXPECT_EQ(readFile(tp2 + "/pfuibtm"), (handbook[1] + "\r\n").toLatin1());
    EXPECT_EQ(GetParam(norm[0], "Pros"), "80");
    EXPECT_EQ(GetParam(handbook[1], "Prom"), "90");
    for (const QString& line : norm)
        EXPECT_FALSE(line.contains("Prom=")) << line.toStdString();
    for (const QString& line : handbook)
        EXPECT_FALSE(line.contains("Pros=")) << line.toStdString();
    EXPECT_TRUE(readFile(tp2 + "/filebta").isEmpty());
    EXPECT_TRUE(readFile(tp2 + "/pfuibta").isEmpty());
}

// Positions of groups that take turns go each into the file of its own
// group, in their order, whether the group files are kept in memory or written.
TEST_F(CwComponentWalks, PositionsOfAlternatingGroupsKeepTheirGroups)
{
    writeFile(tp2 + "/qpo", "Lnr=A1,Typ=TOP\r\n"
                            "Stck=1,Typ=R1,Q,Bac=4111,R,Fit=1\r\n"
                            "Stck=2,Typ=C1,Q,Bac=3111,R,Fit=1\r\n"
                            "Stck=3,Typ=R2,Q,Bac=4112,R,Fit=1\r\n"
                            "Stck=4,Typ=R3,Q,Bac=4113,R,Fit=1\r\n"
                            "Stck=5,Typ=C2,Q,Bac=3112,R,Fit=1\r\n");
    double unassigned = -1;
    GruppenDateien(unassigned);
    EXPECT_EQ(cwLinesOf(tp2 + "/gr.41"), QStringList({"Stck=1,Typ=R1,Q,Bac=4111,R,Fit=1",
                                                      "Stck=3,Typ=R2,Q,Bac=4112,R,Fit=1",
                                                      "Stck=4,Typ=R3,Q,Bac=4113,R,Fit=1"}));
    EXPECT_EQ(cwLinesOf(tp2 + "/gr.31"),
              QStringList({"Stck=2,Typ=C1,Q,Bac=3111,R,Fit=1", "Stck=5,Typ=C2,Q,Bac=3112,R,Fit=1"}));

    KeptGroupFiles kept;
    GruppenDateien(unassigned);
    EXPECT_EQ(cwQpoLinesOf(kept, "41"), (std::vector<qsizetype>{1, 3, 4}));
    EXPECT_EQ(cwQpoLinesOf(kept, "31"), (std::vector<qsizetype>{2, 5}));
    EXPECT_EQ(kept.files.size(), 2u);
}

// Lines merge with the first line of their designation, rates and stress
// data, however the lines of other designations and rates come between;
// a designation with many entries of other stress data finds the one whose
// numbers agree though their text differs.
TEST_F(CwComponentWalks, LinesJoinTheirComponentAcrossOthers)
{
    const QStringList interleaved = {"Stck=1,Typ=A,Q,Bac=4111,S,Ub=1,R,Fit=2",
                                     "Stck=2,Typ=B,Q,Bac=4111,S,Ub=1,R,Fit=2",
                                     "Stck=3,Typ=A,Q,Bac=4111,S,Ub=1,R,Fit=3",
                                     "Stck=4,Typ=A,Q,Bac=4111,S,Ub=1,R,Fit=2",
                                     "Stck=5,Typ=A,Q,Bac=4111,S,Ub=1,R,Fit=3",
                                     "Stck=6,Typ=B,Q,Bac=4111,S,Ub=2,R,Fit=2",
                                     "Stck=7,Typ=B,Q,Bac=4111,S,Ub=1.0,R,Fit=2"};
    EXPECT_EQ(cwMerged(interleaved), QStringList({"5 A", "9 B", "8 A", "6 B"}));

    QStringList many;
    for (int ub = 10; ub < 22; ++ub)
        many << QStringLiteral("Stck=1,Typ=M,Q,Bac=4111,S,Ub=%1,R,Fit=2").arg(ub);
    many << "Stck=2,Typ=M,Q,Bac=4111,S,Ub=13.00,R,Fit=2";
    many << "Stck=4,Typ=M,Q,Bac=4111,S,Ub=21,R,Fit=2";
    const QStringList merged = cwMerged(many);
    ASSERT_EQ(merged.size(), 12);
    EXPECT_EQ(merged[3], "3 M");
    EXPECT_EQ(merged[11], "5 M");
    EXPECT_EQ(merged[0], "1 M");
}
