#include "calculation/calcfixture.h"
#include "calculation/calcinterface.h"
#include "calculation/conditions.h"
#include "calculation/keptitems.h"
#include "frame/paramstring.h"
#include "frame/workslots.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct ConditionRow {
    const char* name;
    QString syPar;
    QString glPar;
    QString q;
    QString s;
    QString r;        // as the run hands it over
    QString results;  // slot 8 afterwards
    QString codes;    // slot 7 afterwards
};
void PrintTo(const ConditionRow& r, std::ostream* os) { *os << r.name; }

// What PosBelastung leaves of a position: results, codes and run slots.
struct Evaluated {
    QString results, codes;
    std::vector<QString> texts;
    std::vector<bool> nullTexts;
    std::vector<double> numbers;
    bool operator==(const Evaluated&) const = default;
};

class PosBelastungTable : public CalcTest, public ::testing::WithParamInterface<ConditionRow> {
protected:
    Evaluated evaluated(const ConditionRow& row)
    {
        setPosition(row.q, row.s, row.r, row.glPar, row.syPar);
        PosBelastung(listedRunValues(), 0);
        Evaluated e{work(8), work(7), {}, {}, {}};
        for (const int slot : {RunSlot::Bac, RunSlot::Bac2, RunSlot::Bac3, RunSlot::Bac1, RunSlot::Pin, RunSlot::Vf}) {
            e.texts.push_back(p().RunStr[size_t(slot)]);
            e.nullTexts.push_back(p().RunStr[size_t(slot)].isNull());
        }
        for (const int n : {RunNum::Dtu, RunNum::Umax, RunNum::Ub, RunNum::Imax, RunNum::Inen, RunNum::Ib, RunNum::Tjmax,
                            RunNum::Tbmax, RunNum::Dtr})
            e.numbers.push_back(p().RunVal[size_t(n)]);
        return e;
    }
};

TEST_P(PosBelastungTable, Evaluates)
{
    const ConditionRow& row = GetParam();
    setPosition(row.q, row.s, row.r, row.glPar, row.syPar);
    PosBelastung(listedRunValues(), 0);
    EXPECT_EQ(work(8), row.results);
    EXPECT_EQ(work(7), row.codes);
    // The input sections stay as they were.
    EXPECT_EQ(work(3), row.q);
    EXPECT_EQ(work(6), row.s);
}

// The data of a component read once under the passes' cache gives what
// reading it at each position gives: at the first position of the data and
// at a later one, with another component's position in between.
TEST_P(PosBelastungTable, SameWithComponentDataRead)
{
    const ConditionRow& row = GetParam();
    const Evaluated alone = evaluated(row);
    ConditionRow other = row;
    other.q = QStringLiteral("Bac=4111,Pin=7,Umax=99,Vf=");
    CacheScope scope(componentDataCache());
    EXPECT_EQ(evaluated(row), alone);
    evaluated(other);
    EXPECT_EQ(evaluated(row), alone);
}

// What a scope of the cache kept is gone when it ends; a later scope reads
// the data again and gives the same.
TEST_P(PosBelastungTable, SameAfterTheCacheBeganAgain)
{
    const ConditionRow& row = GetParam();
    const Evaluated alone = evaluated(row);
    ConditionRow other = row;
    other.q = QStringLiteral("Bac=4111,Pin=7,Umax=99,Vf=");
    const Evaluated otherAlone = evaluated(other);
    for (int scope = 0; scope < 2; ++scope) {
        const CacheScope kept(componentDataCache());
        EXPECT_EQ(evaluated(other), otherAlone);
        EXPECT_EQ(evaluated(row), alone);
        EXPECT_EQ(evaluated(other), otherAlone);
    }
    EXPECT_EQ(evaluated(row), alone);
}

// A run keeps the items its positions' temperatures give: the position of
// the row, at its first and at a later evaluation, with positions of another
// class and of another mode in between, gives what it gives alone.
TEST_P(PosBelastungTable, SameWithTheRunsItemsKept)
{
    const ConditionRow& row = GetParam();
    const Evaluated alone = evaluated(row);
    ConditionRow other = row;
    other.q = QStringLiteral("Bac=3111");
    other.s.clear();
    ConditionRow otherMode = row;
    otherMode.syPar = row.syPar == QLatin1String("Re=Ref") ? QStringLiteral("Re=Ber") : QStringLiteral("Re=Ref");
    const Evaluated otherAlone = evaluated(other);
    const Evaluated otherModeAlone = evaluated(otherMode);
    const CacheScope run(keptItemsCache());
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(evaluated(row), alone) << "round " << round;
        EXPECT_EQ(evaluated(other), otherAlone) << "round " << round;
        EXPECT_EQ(evaluated(otherMode), otherModeAlone) << "round " << round;
    }
}

// A component section too long to be read in one walk is read key by key:
// the same codes, ratings and limits as from a short one.
class LongComponentSection : public PosBelastungTable {};
TEST_F(LongComponentSection, ReadsAsAShortOne)
{
    ConditionRow row{"section", QStringLiteral("Re=Ber"), QStringLiteral("Norm=1,Tu=40"),
                     QStringLiteral("Bac=3111,Pin=3,Vf=3,Umax=25,Imax=2,Inen=1,Tjmax=70,Tbmax=90,Tumax=35"),
                     QStringLiteral("Ub=12,Ib=.5,Tei=10/20"), {}, {}, {}};
    const Evaluated shortOne = evaluated(row);
    EXPECT_EQ(shortOne.codes, ",Warn=Tu");
    // Dtu, Umax, Ub, Imax, Inen, Ib, Tjmax, Tbmax, Dtr
    EXPECT_EQ(shortOne.numbers, (std::vector<double>{0, 25, 12, 2, 1, .5, 70, 90, 0}));
    row.q += QStringLiteral(",Bem=") + QString(33000, u'x');
    EXPECT_EQ(evaluated(row), shortOne);
}

// A list whose components never come again fills the cache with data nobody
// asks for: after a trial of 1,000 components it keeps no further one while
// fewer than one in eight of them was asked for again, and keeps again once
// the hits catch up. The answers stay those of reading at every position.
class ComponentDataKept : public PosBelastungTable {};
TEST_F(ComponentDataKept, StopsKeepingComponentsThatNeverComeAgain)
{
    const auto row = [](int n) {
        return ConditionRow{"part", QStringLiteral("Re=Ber"), QStringLiteral("Norm=1,Tu=40"),
                            QStringLiteral("Bac=3111,Pin=%1").arg(n), QStringLiteral("Tei=1"), QString(), QString(),
                            QString()};
    };
    const Evaluated alone = evaluated(row(5000));
    const CacheScope scope(componentDataCache());
    for (int n = 1; n <= 1200; ++n)
        evaluated(row(n));
    EXPECT_EQ(componentDataKept(), 1000);
    EXPECT_EQ(evaluated(row(5000)), alone) << "a component not kept is read as without the cache";
    EXPECT_EQ(componentDataKept(), 1000);
    // 125 hits on kept components: one in eight.
    for (int n = 1; n <= 125; ++n)
        evaluated(row(n));
    EXPECT_EQ(evaluated(row(5000)), alone);
    EXPECT_EQ(componentDataKept(), 1001);
}

const QString Ber = QStringLiteral("Re=Ber");
const QString Ref = QStringLiteral("Re=Ref");
const QString Tu40 = QStringLiteral("Norm=1,Tu=40");

INSTANTIATE_TEST_SUITE_P(
    Cases, PosBelastungTable,
    ::testing::Values(
        // Tur = 40 + 5 + 10 = 55; Dtr = 5 + 10; Tj = 55 + 10 / 55 + 20.
        ConditionRow{"junctionFromTei", Ber, Tu40, "Bac=3111,Pin=14", "Dtu=5,Tei=10/20", ",Dtr=10",
                     ",Dtr=15,Tur=55,Zfr=100%,Nev=14,Tj=65/75", ""},
        ConditionRow{"junctionAboveTjmax", Ber, Tu40, "Bac=3111,Pin=14,Tjmax=70", "Dtu=5,Tei=10/20", ",Dtr=10",
                     ",Dtr=15,Tur=55,Zfr=100%,Nev=14,Tj=65/75", ",Warn=Tj"},
        // Tjmax 0 compares with 150: 40 + 120 / 40 + 130.
        ConditionRow{"tjmaxZeroIs150", Ber, Tu40, "Bac=3111,Pin=2", "Tei=120/130", "",
                     ",Tur=40,Zfr=100%,Nev=2,Tj=160/170", ",Warn=Tj"},
        ConditionRow{"dtuWithoutDtr", Ber, Tu40, "Bac=3111,Pin=2", "Dtu=5,Tei=1", "", ",Tur=45,Zfr=100%,Nev=2,Tj=46",
                     ""},
        // 50 % of a passed-down 80 %.
        ConditionRow{"operatingShare", Ber, Tu40, "Bac=3111,Pin=2", "Zf=50%,Tei=1", ",Zfr=80%",
                     ",Zfr=40%,Tur=40,Nev=2,Tj=41", ""},
        // "XZfr" is another key: the share 50 % x 100 % goes behind the results.
        ConditionRow{"shareBesideLookAlikeKey", Ber, Tu40, "Bac=3111,Pin=2", "Zf=50%,Tei=1", ",XZfr=80%",
                     ",XZfr=80%,Tur=40,Zfr=50%,Nev=2,Tj=41", ""},
        ConditionRow{"ubAboveUmaxEnds", Ber, Tu40, "Bac=4111,Umax=25", "Ub=30,Tei=5", "", ",Tur=40,Zfr=100%",
                     ",Err=Umax"},
        ConditionRow{"umaxZeroNoTest", Ber, Tu40, "Bac=4111,Umax=0", "Ub=30,Tei=5", "", ",Tur=40,Zfr=100%,Nev=2,Tb=45",
                     ""},
        ConditionRow{"ibAboveImaxAndInen", Ber, Tu40, "Bac=4111,Imax=1,Inen=.5", "Ib=2,Tei=5", "", ",Tur=40,Zfr=100%",
                     ",Err=Imax"},
        ConditionRow{"ibAboveInenOnly", Ber, Tu40, "Bac=4111,Imax=3,Inen=.5", "Ib=2,Tei=5", "",
                     ",Tur=40,Zfr=100%,Nev=2,Tb=45", ",Warn=Inen"},
        // A self-heating pair on a body temperature: both halves, as on a
        // junction: Tb = 40 + 10 / 40 + 20; the upper one is compared with Tbmax.
        ConditionRow{"bodyFromTeiPair", Ber, Tu40, "Bac=4111", "Tei=10/20", "", ",Tur=40,Zfr=100%,Nev=2,Tb=50/60", ""},
        ConditionRow{"bodyFromTeiPairAboveTbmax", Ber, Tu40, "Bac=5311,Tbmax=55", "Tei=10/20", "",
                     ",Tur=40,Zfr=100%,Nev=2,Tb=50/60", ",Warn=Tb"},
        ConditionRow{"ambientAboveTumax", Ber, Tu40, "Bac=0000,Tumax=35", "", "", ",Tur=40,Zfr=100%,Nev=0", ",Warn=Tu"},
        // Tref 70 under operating conditions: rise 70 - 50 = 20 to 70 - 25 = 45, Tb 60 to 85.
        ConditionRow{"bodyOperating", Ber, Tu40, "Bac=4111", "", "", ",Tur=40,Zfr=100%,Nev=2,Tref=70,Teiv=20/45,Tb=60/85",
                     ""},
        // Reference conditions: Tb = 40 + 70 - 40 = 70, equal to Tref: not written.
        ConditionRow{"bodyReference", Ref, Tu40, "Bac=4111", "", "", ",Tur=40,Zfr=100%,Nev=2,Tref=70", ""},
        ConditionRow{"bodyAboveTbmax", Ber, Tu40, "Bac=4111,Tbmax=80", "", "",
                     ",Tur=40,Zfr=100%,Nev=2,Tref=70,Teiv=20/45,Tb=60/85", ",Warn=Tb"},
        // Tref 50: rise 0 is raised to 5, the upper rise is 25.
        ConditionRow{"lowRiseRaisedTo5", Ber, Tu40, "Bac=5811,Tec=1234", "", "",
                     ",Tur=40,Zfr=100%,Nev=0,Tref=50,Teiv=5/25,Tb=45/65", ""},
        // Group 21 without pins: 3 connections; Tj = 40 + 200 x 50 / 1000.
        ConditionRow{"junctionFromPower", Ber, Tu40, "Bac=2111", "Rtk=50,Nmw=200", "",
                     ",Tur=40,Zfr=100%,Nev=3,Tj=50", ""},
        // Tref 60 of the K1 band 2000: rise 10 to 35.
        ConditionRow{"junctionFromTref", Ber, Tu40, "Bac=1112,Tec=3120,K1=2k", "", "",
                     ",Tur=40,Zfr=100%,Nev=40,Tref=60,Teiv=10/35,Tj=50/75,Tjr=50/75", ""},
        // Tref 55 raises Tjmax 50 to 55; Tj = 60 + 55 - 40 = 75 lies above it.
        ConditionRow{"junctionReferenceAboveTjmax", Ref, "Tu=60", "Bac=3111,Tjmax=50", "", "",
                     ",Tur=60,Zfr=100%,Nev=3,Tref=55,Tj=75,Tjr=75", ",Warn=Tj"},
        ConditionRow{"junctionReferenceAtTref", Ref, Tu40, "Bac=3111", "", "", ",Tur=40,Zfr=100%,Nev=3,Tref=55", ""},
        // A junction or body temperature formed above 300 degC or below
        // -273.15 degC (each bound of a pair) leaves the position without a
        // rate: Tj = 40 + 270 / 40 + 280; 40 + 10 / 40 + 270; Tb = 40 - 320.
        ConditionRow{"junctionFormedAboveTheTop", Ber, Tu40, "Bac=3111,Pin=2", "Tei=270/280", "",
                     ",Tur=40,Zfr=100%,Nev=2,Tj=310/320", ",Warn=Tj,Err=TempBer"},
        ConditionRow{"junctionUpperBoundAboveTheTop", Ber, Tu40, "Bac=3111,Pin=2", "Tei=10/270", "",
                     ",Tur=40,Zfr=100%,Nev=2,Tj=50/310", ",Warn=Tj,Err=TempBer"},
        ConditionRow{"bodyFormedBelowAbsoluteZero", Ber, Tu40, "Bac=4111", "Tei=-320", "",
                     ",Tur=40,Zfr=100%,Nev=2,Tb=-280", ",Err=TempBer"},
        // The results read the first item of a key: a junction temperature
        // they held before the class's step stays the one read, though the
        // step appends one above the top.
        ConditionRow{"junctionHeldBeforeTheStep", Ber, Tu40, "Bac=3111,Pin=2", "Tei=270/280", ",Tj=50",
                     ",Tj=50,Tur=40,Zfr=100%,Nev=2,Tj=310/320", ",Warn=Tj"},
        // The key they lacked is the step's: Tj = 40 + 270 / 40 + 280 beside
        // a body temperature held,
        ConditionRow{"bodyHeldJunctionFormedAboveTheTop", Ber, Tu40, "Bac=3111,Pin=2", "Tei=270/280", ",Tb=50",
                     ",Tb=50,Tur=40,Zfr=100%,Nev=2,Tj=310/320", ",Warn=Tj,Err=TempBer"},
        // and Tb = 40 - 320 beside a junction temperature held.
        ConditionRow{"junctionHeldBodyFormedBelowAbsoluteZero", Ber, Tu40, "Bac=4111", "Tei=-320", ",Tj=50",
                     ",Tj=50,Tur=40,Zfr=100%,Nev=2,Tb=-280", ",Err=TempBer"},
        // An ambient temperature the position cannot have ends the evaluation
        // before the ratings, the connections and the class's temperatures:
        // Tur = 40 + 270 = 310 lies above 300 degC; a difference of 350 K to
        // the run's -200 degC lies beyond 300 K, though Tur = 150 would do.
        ConditionRow{"ambientFormedAboveTheTop", Ber, Tu40, "Bac=3111,Pin=2", "Dtu=270,Tei=1", "",
                     ",Tur=310,Zfr=100%", ",Err=TempBer"},
        ConditionRow{"differenceBeyondItsLimit", Ber, "Norm=1,Tu=-200", "Bac=3111,Pin=2", "Dtu=350,Tei=1", "",
                     ",Tur=150,Zfr=100%", ",Err=TempBer"},
        // No housing data and no Tref row: the look-up's code ends the evaluation.
        ConditionRow{"lookupCodeEnds", Ber, Tu40, "Bac=1112", "", "", ",Tur=40,Zfr=100%,Nev=40", ",Err=Kom"}),
    [](const auto& i) { return std::string(i.param.name); });

struct CountRow {
    const char* name;
    QString q;
    QString nev;
};
void PrintTo(const CountRow& r, std::ostream* os) { *os << r.name; }

class ConnectionCount : public CalcTest, public ::testing::WithParamInterface<CountRow> {};

TEST_P(ConnectionCount, ByClass)
{
    setPosition(GetParam().q, "Tei=1");
    PosBelastung(listedRunValues(), 0);
    EXPECT_EQ(::GetParam(work(8), "Nev"), GetParam().nev);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionCount,
    ::testing::Values(CountRow{"pinsGiven", "Bac=1112,Pin=14", "14"}, CountRow{"integratedCircuit", "Bac=1112", "40"},
                      CountRow{"group2TwiceVf", "Bac=2211,Vf=4", "8"},
                      CountRow{"group2VfNearestEven", "Bac=2211,Vf=2.5", "4"},
                      CountRow{"group21", "Bac=2111", "3"}, CountRow{"class252", "Bac=2521", "4"},
                      CountRow{"class256", "Bac=2561", "0"}, CountRow{"group2Other", "Bac=2211", "2"},
                      CountRow{"class3123", "Bac=3123", "8"}, CountRow{"class3122", "Bac=3122", "2"},
                      CountRow{"class312Vf", "Bac=3122,Vf=5", "5"}, CountRow{"class322", "Bac=3221", "28"},
                      CountRow{"class363", "Bac=3631", "28"}, CountRow{"class3Other", "Bac=3711", "2"},
                      CountRow{"class425NoVf", "Bac=4251", "0"}, CountRow{"class431", "Bac=4311", "6"},
                      CountRow{"group52", "Bac=5211,Vf=9", "9"}, CountRow{"group53", "Bac=5311,Vf=3", "8"},
                      CountRow{"group54", "Bac=5411,Vf=3", "6"},
                      // 2 x (Hisch 2 + 1) + 2
                      CountRow{"class551", "Bac=5511,Hisch=2", "8"}, CountRow{"group59", "Bac=5911", "0"},
                      CountRow{"group5Other", "Bac=5711", "2"}, CountRow{"otherClass", "Bac=7111", "0"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(CalcTest, PosBelastungFillsRunSlots)
{
    setPosition("Bac=3111,Umax=25,Imax=2,Inen=1,Tbmax=90,Vf=3", "Dtu=5,Ub=12,Ib=.5,Tei=1", ",Dtr=2", "Tu=30");
    PosBelastung(listedRunValues(), 0);
    EXPECT_EQ(p().RunStr[RunSlot::Bac], "3111");
    EXPECT_EQ(p().RunStr[RunSlot::Bac2], "31");
    EXPECT_EQ(p().RunStr[RunSlot::Bac3], "311");
    EXPECT_EQ(p().RunStr[RunSlot::Bac1], "3");
    EXPECT_EQ(p().RunStr[RunSlot::Pin], "3");
    EXPECT_EQ(p().RunStr[RunSlot::Vf], "3");
    const auto& v = p().RunVal;
    EXPECT_EQ(v[RunNum::Dtu], 5);
    EXPECT_EQ(v[RunNum::Umax], 25);
    EXPECT_EQ(v[RunNum::Ub], 12);
    EXPECT_EQ(v[RunNum::Imax], 2);
    EXPECT_EQ(v[RunNum::Inen], 1);
    EXPECT_EQ(v[RunNum::Ib], .5);
    EXPECT_EQ(v[RunNum::Tjmax], 150);
    EXPECT_EQ(v[RunNum::Tbmax], 90);
    EXPECT_EQ(v[RunNum::Dtr], 2);
}

// The run slots follow each position, also where the one before held more,
// less or the same: a code cut shorter, a count left out, a class repeated.
TEST_F(CalcTest, PosBelastungRunSlotsFollowEachPosition)
{
    struct Step {
        const char* q;
        const char* bac2;
        const char* bac3;
        const char* bac1;
        const char* pin; // the connection count where the position gives none
        const char* vf;
        bool vfNull;
    };
    const Step steps[] = {
        {"Bac=3111,Pin=3,Vf=3", "31", "311", "3", "3", "3", false},
        {"Bac=31,Vf=", "31", "31", "3", "2", "", false},
        {"Bac=4111,Pin=7", "41", "411", "4", "7", "", true},
        {"Bac=4111,Pin=7", "41", "411", "4", "7", "", true},
        {"Pin=5", "", "", "", "5", "", true},
    };
    for (const Step& step : steps) {
        setPosition(step.q, "Tei=1", "", "Tu=30");
        PosBelastung(listedRunValues(), 0);
        const QString q = QString::fromLatin1(step.q);
        EXPECT_EQ(p().RunStr[RunSlot::Bac], GetParam(q, "Bac")) << step.q;
        EXPECT_EQ(p().RunStr[RunSlot::Bac].isNull(), GetParam(q, "Bac").isNull()) << step.q;
        EXPECT_EQ(p().RunStr[RunSlot::Bac2], step.bac2) << step.q;
        EXPECT_EQ(p().RunStr[RunSlot::Bac3], step.bac3) << step.q;
        EXPECT_EQ(p().RunStr[RunSlot::Bac1], step.bac1) << step.q;
        EXPECT_EQ(p().RunStr[RunSlot::Pin], step.pin) << step.q;
        EXPECT_EQ(p().RunStr[RunSlot::Vf], step.vf) << step.q;
        EXPECT_EQ(p().RunStr[RunSlot::Vf].isNull(), step.vfNull) << step.q;
    }
}

TEST_F(CalcTest, PosBelastungMarksSecondaryPath)
{
    setPosition("Bac=4111", "Tei=1");
    PosBelastung(listedRunValues(), 1, {"3", "41"});
    EXPECT_EQ(work(8), ",Nbw=true,Tur=40,Zfr=100%,Nev=2,Tb=41");
    setPosition("Bac=4111", "Tei=1");
    PosBelastung(listedRunValues(), 0, {"41"});
    EXPECT_FALSE(work(8).contains("Nbw"));
    setPosition("Bac=4111", "Tei=1");
    PosBelastung(listedRunValues(), 1, {"42", "5"});
    EXPECT_FALSE(work(8).contains("Nbw"));
}

} // namespace
