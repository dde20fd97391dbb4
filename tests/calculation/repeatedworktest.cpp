#include "calculation/calcfixture.h"
#include "calculation/conditions.h"
#include "calculation/keptitems.h"
#include "calculation/mil.h"
#include "calculation/milfixture.h"
#include "frame/scopedcache.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A position's stress data and the results the run hands it.
struct RepeatedWorkPosition {
    const char* name;
    QString s;
    QString r;
};

class RepeatedWorkShares : public CalcTest {
protected:
    QString resultsOf(const RepeatedWorkPosition& position)
    {
        setPosition(QStringLiteral("Bac=3111,Pin=2"), position.s, position.r, QStringLiteral("Norm=1,Tu=40"),
                    QStringLiteral("Re=Ber"));
        PosBelastung(listedRunValues(), 0);
        return work(8);
    }
};

// Shares of their own, the whole time given or not, one passed down and one
// beside a key that only looks alike: each position's results under a run
// that keeps the items its positions wrote are those it gives alone, whatever
// came before it, in either order and when met again.
TEST_F(RepeatedWorkShares, EachPositionGivesItsOwnShare)
{
    const std::vector<RepeatedWorkPosition> positions{
        {"half", QStringLiteral("Zf=50%,Tei=1"), {}},
        {"whole", QStringLiteral("Tei=1"), {}},
        {"quarter", QStringLiteral("Zf=25%,Tei=1"), {}},
        {"wholeGiven", QStringLiteral("Zf=100%,Tei=1"), {}},
        {"passedDown", QStringLiteral("Zf=50%,Tei=1"), QStringLiteral(",Zfr=80%")},
        {"besideLookAlike", QStringLiteral("Zf=50%,Tei=1"), QStringLiteral(",XZfr=80%")},
        {"tenth", QStringLiteral("Zf=10%,Tei=1"), {}},
    };
    std::vector<QString> alone;
    for (const RepeatedWorkPosition& position : positions)
        alone.push_back(resultsOf(position));
    // The shares stand in the results as the position's times the one passed down.
    EXPECT_TRUE(alone[0].contains(QStringLiteral("Zfr=50%"))) << alone[0].toStdString();
    EXPECT_TRUE(alone[1].contains(QStringLiteral("Zfr=100%"))) << alone[1].toStdString();
    EXPECT_TRUE(alone[2].contains(QStringLiteral("Zfr=25%"))) << alone[2].toStdString();
    EXPECT_TRUE(alone[4].contains(QStringLiteral("Zfr=40%"))) << alone[4].toStdString();

    const CacheScope run(keptItemsCache());
    for (int round = 0; round < 2; ++round) {
        for (size_t k = 0; k < positions.size(); ++k)
            EXPECT_EQ(resultsOf(positions[k]), alone[k]) << positions[k].name << ", round " << round;
        for (size_t k = positions.size(); k-- > 0;)
            EXPECT_EQ(resultsOf(positions[k]), alone[k]) << positions[k].name << " backwards, round " << round;
    }
}

// A microcircuit of a quality pair whose rates print with other decimals (the
// minimum below 10 fit, the maximum above 100): its shown factors take the
// digits that give the maximum both at its own decimals and at the minimum's,
// as the position list prints the pair.
struct RepeatedWorkIcRow {
    const char* name;
    const char* tj;
    const char* pins;
    const char* expectedR;
};
void PrintTo(const RepeatedWorkIcRow& row, std::ostream* os) { *os << row.name; }

class RepeatedWorkIcPair : public miltest::MilFixture, public ::testing::WithParamInterface<RepeatedWorkIcRow> {
protected:
    RepeatedWorkIcPair()
    {
        record(QStringLiteral("1DIG"), QStringLiteral("Ar=10,Qc=1Q,Ec=1E"));
        table(QStringLiteral("1Q"), QStringLiteral("B=1,CSH=2,CSP=10"));
        table(QStringLiteral("1E"), QStringLiteral("Gb=.5,Gf=2"));
    }
};

TEST_P(RepeatedWorkIcPair, ShowsTheFactorsToBothDecimals)
{
    const RepeatedWorkIcRow& row = GetParam();
    work(QStringLiteral("Bac=1410,Tec=1001,Gec=XYZ,Pin=%1,Bacm=1DIG").arg(QLatin1String(row.pins)), QString(),
         QStringLiteral("Tj=%1").arg(QLatin1String(row.tj)));
    FitMil(listedRunValues());
    EXPECT_EQ(miltest::txt(R()), miltest::txt(miltest::pi(row.expectedR)));
    EXPECT_EQ(miltest::txt(F()), ",Warn=GecMil"); // the housing XYZ is not one the handbook names
}

// Hermetic, unknown housing: C2 = 0.28 x pins^1.08; class B/CSH: piQ 1/2; piE 0.5.
// 25/150, 8 pins: 2 x (10 x 9.98005 + 0.5 x 2.6454) = 202.2464, printed 202.2
// and, at the minimum's two decimals, 202.25; shown as 9.98 and 2.645 the
// factors would give 202.245, which prints 202.24.
INSTANTIATE_TEST_SUITE_P(
    Table, RepeatedWorkIcPair,
    ::testing::Values(
        RepeatedWorkIcRow{"eightPins", "25/150", "8",
                          "Tj=25/150,C1m=10,Eam=.4,πtm=0.1/9.98005,C2m=2.6454,Qkvm=B/CSH,πqm=1/2,πem=0.5,"
                          "Fitm=2.323/202.246"},
        RepeatedWorkIcRow{"warmRange", "60/130", "16",
                          "Tj=60/130,C1m=10,Eam=.4,πtm=0.51409/5.78908,C2m=5.5925,Qkvm=B/CSH,πqm=1/2,πem=0.5,"
                          "Fitm=7.937/121.374"},
        RepeatedWorkIcRow{"hotMaximum", "25/175", "28",
                          "Tj=25/175,C1m=10,Eam=.4,πtm=0.1/18.41148,C2m=10.235,Qkvm=B/CSH,πqm=1/2,πem=0.5,"
                          "Fitm=6.118/378.465"}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
