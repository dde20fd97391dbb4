#include "calculation/conditions.h"
#include "calculation/mil.h"
#include "calculation/norm.h"
#include "calculation/shippeddb.h"
#include "frame/paramstring.h"
#include "frame/workslots.h"

// Stress and temperatures a model is not meant for: a supply far above what
// the part or its class's voltage model allows is refused (code UbKlasse, no
// rate of any method, as above the part's rated voltage, code Umax), and a
// value of a model that leaves the numbers a rate is held in gives no rate of
// that method (codes NullSin, NullAws, NullMil) rather than an error of the
// program.
// (Its own namespace: the test files of a folder are compiled together.)
namespace overstress {

struct SupplyCase {
    const char* name;
    const char* q;
    const char* ub;
    const char* codes;   // the F section after the conditions and both models
    bool rated;          // whether the norm gives a rate
};
void PrintTo(const SupplyCase& c, std::ostream* os) { *os << c.name; }

class Supply : public ShippedDb, public ::testing::WithParamInterface<SupplyCase> {};

// CMOS logic's voltage model (norm record 1410: exp(0.1 (Ub - 5))) holds up to
// 20 V; a contactor's coil model (5510) up to 250 V.
TEST_P(Supply, AboveTheClassOrThePartIsRefused)
{
    const SupplyCase& c = GetParam();
    setComponent(QStringLiteral("Re=Ber"), QStringLiteral("Norm=123,Tu=40,Env=Gb,Envm=Gb"), QLatin1String(c.q),
                 QStringLiteral("Ub=") + QLatin1String(c.ub));
    PosBelastung(listedRunValues(), 0);
    FitNorm(listedRunValues(), 0);
    FitMil(listedRunValues());
    const QString& r = p().WorkStr[Slot::R];
    EXPECT_EQ(p().WorkStr[Slot::F].toStdString(), c.codes) << r.toStdString();
    EXPECT_EQ(!::GetParam(r, QStringLiteral("Fit")).isEmpty(), c.rated) << r.toStdString();
    if (!c.rated) {
        EXPECT_TRUE(::GetParam(r, QStringLiteral("Fitm")).isEmpty()) << r.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Supply,
    ::testing::Values(SupplyCase{"logicAtItsSupply", "Bac=1410,Tec=4102,K1=20,Gec=DIP,Pin=14", "5", "", true},
                      SupplyCase{"logicAtTheLimit", "Bac=1410,Tec=4102,K1=20,Gec=DIP,Pin=14", "20", "", true},
                      SupplyCase{"logicAt53Volts", "Bac=1410,Tec=4102,K1=20,Gec=DIP,Pin=14", "53", ",Err=UbKlasse",
                                 false},
                      SupplyCase{"logicAt353Volts", "Bac=1410,Tec=4102,K1=20,Gec=DIP,Pin=14", "353", ",Err=UbKlasse",
                                 false},
                      // The part's own rating allows what its class's model does not.
                      SupplyCase{"logicRatedFor60Volts", "Bac=1410,Tec=4102,K1=20,Gec=DIP,Pin=14,Umax=60", "53", "",
                                 true},
                      SupplyCase{"logicAboveItsRating", "Bac=1410,Tec=4102,K1=20,Gec=DIP,Pin=14,Umax=15", "53",
                                 ",Err=Umax", false},
                      SupplyCase{"contactorCoilAt400Volts", "Bac=5510,Tec=0000", "400", ",Err=UbKlasse", false},
                      // Bipolar logic has no voltage model: its supply enters no rate.
                      SupplyCase{"bipolarLogicHasNoVoltageModel", "Bac=1410,Tec=1001,K1=1000g,Gec=DIK1,Pin=14", "53",
                                 "", true}),
    [](const auto& i) { return std::string(i.param.name); });

// What the entry of the stress data tells where the voltage is typed.
TEST_F(ShippedDb, ASupplyAboveTheClassIsToldWithItsLimit)
{
    p().LangNr = 2;
    EXPECT_EQ(supplyProblem(QStringLiteral("Bac=1410,Tec=4102,K1=20"), 353).toStdString(),
              "Ub 353 V lies above the highest supply voltage 20 V the voltage model of class 1410 holds for; please "
              "check Ub or give the component's maximum voltage Umax");
    EXPECT_EQ(supplyProblem(QStringLiteral("Bac=1410,Tec=4102,K1=20,Umax=15"), 16).toStdString(),
              "Ub 16 V lies above the component's maximum voltage Umax 15 V");
    EXPECT_TRUE(supplyProblem(QStringLiteral("Bac=1410,Tec=4102,K1=20"), 12).isEmpty());
    EXPECT_TRUE(supplyProblem(QStringLiteral("Bac=4210,Tec=0000"), 353).isEmpty());
    EXPECT_TRUE(p().WorkStr[Slot::F].isEmpty());
}

// The norm's voltage factor of a logic circuit rated for a million volts at
// 900,000 V: exp(0.1 x 899,995) leaves the numbers; the film capacitor's
// handbook rate at a body of 245 to 255 degC (exp(2.5 ((T + 273) / 398)^18) =
// 10^104) leaves those a rate is held in.
TEST_F(ShippedDb, ValuesBeyondTheNumberRangeGiveNoRateOfTheirMethod)
{
    setComponent(QStringLiteral("Re=Ber"), QStringLiteral("Norm=13,Tu=40,Env=Gb"),
                 QStringLiteral("Bac=1410,Tec=4102,K1=20,Gec=DIP,Pin=14,Umax=1000000"), QStringLiteral("Ub=900000"));
    PosBelastung(listedRunValues(), 0);
    FitNorm(listedRunValues(), 0);
    EXPECT_EQ(p().WorkStr[Slot::F].toStdString(), ",Err=NullSin,Err=NullAws");
    EXPECT_TRUE(::GetParam(p().WorkStr[Slot::R], QStringLiteral("Fit")).isEmpty());

    setComponent(QStringLiteral("Re=Ber"), QStringLiteral("Norm=2,Tu=240,Envm=Gb"), QStringLiteral("Bac=4140,Tec=0000"));
    PosBelastung(listedRunValues(), 0);
    FitMil(listedRunValues());
    const QString& r = p().WorkStr[Slot::R];
    EXPECT_EQ(::GetParam(r, QStringLiteral("Tb")).toStdString(), "245/255");
    EXPECT_EQ(p().WorkStr[Slot::F].toStdString(), ",Err=NullMil") << r.toStdString();
    EXPECT_TRUE(::GetParam(r, QStringLiteral("Fitm")).isEmpty()) << r.toStdString();
    // Its base rate is shown with the digits it holds.
    EXPECT_TRUE(::GetParam(r, QStringLiteral("Arm")).contains(QStringLiteral("E+104"))) << r.toStdString();
    EXPECT_LE(::GetParam(r, QStringLiteral("Arm")).size(), 27) << r.toStdString();
}

} // namespace overstress
