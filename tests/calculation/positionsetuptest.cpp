#include "calculation/calcfixture.h"
#include "calculation/calcinterface.h"
#include "calculation/conditions.h"
#include "calculation/keptitems.h"
#include "frame/workslots.h"

#include <gtest/gtest.h>
#include <array>
#include <optional>
#include <vector>

// What a position takes of its component data, its stress data and the run
// before the rate models: the same whether the component's data was read at
// this position or kept from an earlier one, and whatever the run before.
namespace {

// The numbers PosBelastung left in the run slots, the results and codes.
struct SetUpSeen {
    std::array<double, 9> numbers{};
    QString results, codes, pin;
    bool operator==(const SetUpSeen&) const = default;
};
void PrintTo(const SetUpSeen& s, std::ostream* os)
{
    for (const double n : s.numbers)
        *os << n << ' ';
    *os << s.results.toStdString() << ' ' << s.codes.toStdString() << ' ' << s.pin.toStdString();
}

class SetUpPositions : public CalcTest {
protected:
    SetUpSeen setUp(const QString& q, const QString& s, const QString& glPar = QStringLiteral("Norm=1,Tu=40"))
    {
        setPosition(q, s, QString(), glPar);
        PosBelastung(listedRunValues(), 0);
        SetUpSeen seen;
        const int runNumbers[] = {RunNum::Dtu,   RunNum::Umax,  RunNum::Ub,    RunNum::Imax, RunNum::Inen,
                             RunNum::Ib,    RunNum::Tjmax, RunNum::Tbmax, RunNum::Dtr};
        for (size_t k = 0; k < seen.numbers.size(); ++k)
            seen.numbers[k] = p().RunVal[size_t(runNumbers[k])];
        seen.results = work(8);
        seen.codes = work(7);
        seen.pin = p().RunStr[RunSlot::Pin];
        return seen;
    }
};

// Component data of one length that differ in their last characters only: a
// kept component must not answer for another one of its length, however many
// are kept and in whatever order they come again.
QString setUpPart(int n)
{
    return QStringLiteral("Bac=3111,Pin=3,Vf=3,Imax=2,Tbmax=90,Umax=%1").arg(100 + n % 900, 3, 10, QChar(u'0'));
}

TEST_F(SetUpPositions, KeptComponentsAnswerForThemselvesAlone)
{
    constexpr int Parts = 600;
    std::vector<SetUpSeen> alone;
    for (int n = 0; n < Parts; ++n)
        alone.push_back(setUp(setUpPart(n), QStringLiteral("Ub=1,Tei=1")));
    ASSERT_NE(alone[0], alone[1]);
    const CacheScope scope(componentDataCache());
    for (int round = 0; round < 3; ++round) {
        // Each round in another order: forwards, backwards, by a stride.
        for (int k = 0; k < Parts; ++k) {
            const int n = round == 0 ? k : round == 1 ? Parts - 1 - k : (k * 7) % Parts;
            ASSERT_EQ(setUp(setUpPart(n), QStringLiteral("Ub=1,Tei=1")), alone[size_t(n)])
                << "round " << round << ", part " << n;
        }
    }
    EXPECT_EQ(componentDataKept(), Parts);
}

// The stress values a position gives, in any order, against what each key
// reads: the first of a key repeated, a key that only begins like another, a
// key without a value, no stress data at all.
struct SetUpStressRow {
    const char* name;
    QString stress;
    double dtu, ub, ib;
};
void PrintTo(const SetUpStressRow& r, std::ostream* os) { *os << r.name; }

class SetUpStress : public SetUpPositions, public ::testing::WithParamInterface<SetUpStressRow> {};

TEST_P(SetUpStress, ReadsEachKeyOfTheStressData)
{
    const SetUpStressRow& row = GetParam();
    for (const bool kept : {false, true}) {
        std::optional<CacheScope> scope;
        if (kept)
            scope.emplace(componentDataCache());
        // A component that asks nothing of the database.
        setUp(QStringLiteral("Bac=3111,Pin=3,Umax=200,Imax=9"), row.stress);
        EXPECT_EQ(p().RunVal[RunNum::Dtu], row.dtu) << (kept ? "kept" : "read");
        EXPECT_EQ(p().RunVal[RunNum::Ub], row.ub) << (kept ? "kept" : "read");
        EXPECT_EQ(p().RunVal[RunNum::Ib], row.ib) << (kept ? "kept" : "read");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetUpStress,
    ::testing::Values(SetUpStressRow{"none", QString(), 0, 0, 0},
                      SetUpStressRow{"inOrder", QStringLiteral("Dtu=5,Ub=12,Ib=.5,Tei=1"), 5, 12, .5},
                      SetUpStressRow{"reversed", QStringLiteral("Tei=1,Ib=.25,Ub=7,Dtu=3"), 3, 7, .25},
                      SetUpStressRow{"firstOfRepeated", QStringLiteral("Ub=4,Ib=1,Ub=9,Ib=2,Tei=1"), 0, 4, 1},
                      SetUpStressRow{"longerKeys", QStringLiteral("Ubx=8,Ibmax=3,Dtux=2,Ib=.5,Tei=1"), 0, 0, .5},
                      SetUpStressRow{"emptyValues", QStringLiteral("Dtu=,Ub=,Ib=6,Tei=1"), 0, 0, 6},
                      SetUpStressRow{"longStress",
                                     QStringLiteral("Ub=11,Ib=.75,Dtu=1,Tei=1,Bem=") + QString(33000, u'x'), 1, 11,
                                     .75}),
    [](const auto& i) { return std::string(i.param.name); });

// The run's ambient temperature is the run's, not the one of the run before:
// two runs over the same component within one scope of the kept data and
// items give each its own Tur and temperatures.
TEST_F(SetUpPositions, EachRunTakesItsOwnAmbientTemperature)
{
    const QString q = QStringLiteral("Bac=3111,Pin=3,Umax=200");
    const QString s = QStringLiteral("Tei=10");
    const SetUpSeen at40 = setUp(q, s, QStringLiteral("Norm=1,Tu=40"));
    const SetUpSeen at60 = setUp(q, s, QStringLiteral("Norm=1,Tu=60"));
    ASSERT_TRUE(at40.results.contains(QStringLiteral("Tur=40"))) << at40.results.toStdString();
    ASSERT_TRUE(at60.results.contains(QStringLiteral("Tur=60"))) << at60.results.toStdString();
    const CacheScope data(componentDataCache());
    const CacheScope items(keptItemsCache());
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(setUp(q, s, QStringLiteral("Norm=1,Tu=40")), at40) << "round " << round;
        EXPECT_EQ(setUp(q, s, QStringLiteral("Norm=1,Tu=60")), at60) << "round " << round;
    }
}

} // namespace
