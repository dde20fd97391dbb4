#include "calculation/conditions.h"
#include "calculation/mil.h"
#include "calculation/shippeddb.h"
#include "frame/formatters.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/workslots.h"

#include <cmath>

// Parts of every family of the handbook run as a prediction runs them: the
// conditions of the position first (PosBelastung: the reference temperature
// of the class's row, under operating conditions without data the default
// self-heating), then the model, at the junction or body temperature the
// program formed. Reference conditions at Tu 40 give Tj = Tu + (Tref - 40);
// operating conditions give the range Tu + 5 (at least; Tref - 50 where
// larger) to Tu + (Tref - 25): Tref 55 gives Tj 45 to 70 degC, Tref 40 a body
// at 45 to 55 degC. Every constant below is the handbook's (failures per 10^6
// hours, MIL-HDBK-217F Notice 2; resistors, capacitors, inductive devices,
// switches and connectors the 1991 base edition), converted to fit once.
// (Its own namespace: the test files of a folder are compiled together.)
namespace milconditions {

using std::exp;
using std::pow;

double fit(double perMillionHours) { return 1000 * perMillionHours; }
// 5.8: pi_T = 0.1 exp(-Ea/k (1/(Tj+273) - 1/298)), k = 8.617e-5 eV/K.
double icTemperature(double ea, double tj) { return 0.1 * exp(-ea / 8.617e-5 * (1 / (tj + 273) - 1 / 298.0)); }
// 5.8, GaAs MMICs: Ea 1.5 eV, pi_T 0.1 at 150 degC.
double gaasTemperature(double tj) { return 0.1 * exp(-1.5 / 8.617e-5 * (1 / (tj + 273) - 1 / 423.0)); }
// Discrete semiconductors: pi_T = exp(-B (1/(Tj+273) - 1/298)).
double semiconductorTemperature(double b, double tj) { return exp(-b * (1 / (tj + 273) - 1 / 298.0)); }
// 5.9: C2 of a hermetic DIP (solder or weld seal) 2.8e-4 Np^1.08, non-hermetic 3.6e-4 Np^1.08.
double hermeticDip(int pins) { return 2.8e-4 * pow(pins, 1.08); }
double nonHermetic(int pins) { return 3.6e-4 * pow(pins, 1.08); }

// 5.1 bipolar digital 101-1,000 gates C1 0.0050, TTL Ea 0.4 eV, hermetic DIP of
// 14 pins, pi_E Gb 0.5, pi_Q B 1.0, pi_L 1.0.
double bipolarLogic(double tj) { return fit(0.0050 * icTemperature(0.4, tj) + hermeticDip(14) * 0.5); }
// 5.2 MOS SRAM 16K-64K bits C1 0.016, Ea 0.6 eV, non-hermetic package of 28 pins,
// pi_E Gb 0.5, pi_Q B 1.0.
double staticRam(double tj) { return fit(0.016 * icTemperature(0.6, tj) + nonHermetic(28) * 0.5); }
// 5.1 linear 1-100 transistors C1 0.010, Ea 0.65 eV, hermetic DIP of 8 pins,
// pi_E Gf 2.0, pi_Q B 1.0.
double operationalAmplifier(double tj) { return fit(0.010 * icTemperature(0.65, tj) + hermeticDip(8) * 2.0); }
// A thick-film hybrid of 5,000 transistors as one linear circuit: 5.1 linear
// 1,001-10,000 transistors C1 0.060, Ea 0.65 eV, hermetic DIP of 24 pins, pi_E
// Gb 0.5, pi_Q B 1.0 (at Tj 55: 0.060 x 1.012676 + 0.0086654 x 0.5 = 65.094 fit).
double thickFilmHybrid5000(double tj) { return fit(0.060 * icTemperature(0.65, tj) + hermeticDip(24) * 0.5); }
// A thin-film hybrid of 200 transistors: 5.1 linear 101-300 transistors C1
// 0.020, hermetic DIP of 16 pins, pi_E Aic 4.0, pi_Q B 1.0.
double thinFilmHybrid200(double tj) { return fit(0.020 * icTemperature(0.65, tj) + hermeticDip(16) * 4.0); }
// 5.4 GaAs MMIC 1-100 active elements C1 4.5, pi_A 1 (low noise) to 3 (driver),
// the application not given; hermetic DIP of 14 pins, pi_E Gb 0.5, pi_Q B 1.0.
double mmic(double tj, double piA) { return fit(4.5 * gaasTemperature(tj) * piA + hermeticDip(14) * 0.5); }
// 6.3 LF bipolar transistor: lambda_b 0.00074, B 2114, pi_A switching 0.7, pi_R
// 0.5 W rated: 0.5^0.37, pi_S = 0.045 exp(3.1 x 10 V / 20 V), pi_Q plastic 8.0,
// pi_E Aif 29.
double lfBipolar(double tj)
{
    return fit(0.00074 * semiconductorTemperature(2114, tj) * 0.7 * pow(0.5, 0.37) * 0.045 * exp(3.1 * 0.5)) * 8.0 *
           29;
}
// 6.1 switching diode: lambda_b 0.0010, B 3091, pi_S = (10 V / 20 V)^2.43, pi_C
// metallurgically bonded 1.0 to not bonded 2.0 (not given), pi_Q JANTX 1.0, pi_E Ns 9.
double switchingDiode(double tj, double piC)
{
    return fit(0.0010 * semiconductorTemperature(3091, tj) * pow(0.5, 2.43) * piC) * 1.0 * 9;
}
// 6.13 GaAs/AlGaAs laser, continuous wave: lambda_b 3.23, B 4635, pi_Q hermetic
// 1.0, pi_I = (0.05 A)^0.68, pi_A CW 4.4, pi_P = 1/(2 (1 - 0.5)), pi_E Gb 1.
double laser(double tj)
{
    return fit(3.23 * semiconductorTemperature(4635, tj) * pow(0.05, 0.68) * 4.4 * (1 / (2 * (1 - 0.5))));
}
// 6.11 phototransistor: lambda_b 0.0055, B 2790, pi_Q JANTX 1.0, pi_E Gb 1.
double phototransistor(double tj) { return fit(0.0055 * semiconductorTemperature(2790, tj)); }
// 11.2 coil rated 105 degC: lambda_b = 0.000379 exp(((THS+273)/352)^14), the hot
// spot THS = Tu + 1.1 (Tb - Tu); pi_Q MIL-SPEC 4.0, pi_E Gf 4.
double coil(double tb) { return fit(0.000379 * exp(pow((40 + 1.1 * (tb - 40) + 273) / 352.0, 14))) * 4.0 * 4; }
// 9.2 RN film resistor at the ambient 40 degC (the body temperature does not
// enter): A 5e-5, B 3.5, NT 398, S = 250 mW / 500 mW; pi_R 1.0, pi_Q M 1.0, pi_E Gb 1.
const double filmResistor = fit(5e-5 * exp(3.5 * ((40 + 273) / 398.0)) * exp(0.5 * ((40 + 273) / 273.0)));
// 13.1 general-purpose relay rated 85 degC: lambda_b = 0.00555 exp(((Tb+273)/
// 352)^15.7), pi_L = exp((1 A / 2 A / 0.8)^2) resistive, pi_C 1, pi_CYC 10/h / 10 =
// 1, pi_F armature (long) 3, pi_Q M 1.0, pi_E Gb 1.
double relay(double tb) { return fit(0.00555 * exp(pow((tb + 273) / 352.0, 15.7))) * exp(pow(0.5 / 0.8, 2)) * 3; }
// 15.2 PCB connector at the ambient 40 degC, insert material D: A 0.770, E
// 1528.8, T0 358, P 4.72; pi_P = exp(((10 - 1)/10)^0.51064) for 10 pins; pi_E Aif 11.
const double pcbConnector = fit(0.770 * exp(-1528.8 / (40 + 273.0) + pow((40 + 273) / 358.0, 4.72))) *
                            exp(pow((10 - 1) / 10.0, 0.51064)) * 11;

struct ConditionsCase {
    const char* name;
    const char* environment;
    const char* conditions; // "Ref" or "Ber"
    QString q;
    QString s;
    const char* temperature; // the temperature formed: "Tj=..." or "Tb=..." ("" where it is the ambient)
    const char* model;
    double expectedMin;
    double expectedMax;
};
void PrintTo(const ConditionsCase& c, std::ostream* os) { *os << c.name; }

class MilUnderConditions : public ShippedDb, public ::testing::WithParamInterface<ConditionsCase> {};

TEST_P(MilUnderConditions, TheTemperatureFormedGivesTheHandbookRate)
{
    const ConditionsCase& c = GetParam();
    setComponent(QStringLiteral("Re=") + QLatin1String(c.conditions),
                 QStringLiteral("Norm=2,Tu=40,Envm=") + QLatin1String(c.environment), c.q, c.s);
    PosBelastung(listedRunValues(), 0);
    FitMil(listedRunValues());
    const QString& r = p().WorkStr[Slot::R];
    // A hybrid's line says that it is computed as one linear circuit.
    const bool hybrid = c.q.startsWith(QLatin1String("Bac=151")) || c.q.startsWith(QLatin1String("Bac=152"));
    EXPECT_EQ(p().WorkStr[Slot::F].toStdString(), hybrid ? ",Warn=HybLin" : "") << r.toStdString();
    const QString temperature = QLatin1String(c.temperature);
    if (!temperature.isEmpty()) {
        const QString key = temperature.section(u'=', 0, 0);
        EXPECT_EQ(::GetParam(r, key).toStdString(), temperature.section(u'=', 1).toStdString()) << r.toStdString();
    }
    EXPECT_EQ(::GetParam(r, QStringLiteral("Bacm")).toStdString(), c.model);
    const ParamPair rate = GetParamPair(r, QStringLiteral("Fitm"));
    ASSERT_FALSE(rate.textMin.isEmpty()) << r.toStdString();
    EXPECT_NEAR(rate.valueMin, c.expectedMin, 1e-3 * c.expectedMin) << r.toStdString();
    EXPECT_NEAR(rate.valueMax, c.expectedMax, 1e-3 * c.expectedMax) << r.toStdString();
}

const QString Logic = QStringLiteral("Bac=1410,Tec=1001,K1=1000g,Gec=DIK1,Pin=14,Qkm=B");
const QString Sram = QStringLiteral("Bac=1140,Tec=4002,K1=64Kb,Gec=CCP,Pin=28,Qkm=B");
const QString OpAmp = QStringLiteral("Bac=1610,Tec=1001,K1=50t,Gec=DIK1,Pin=8,Qkm=B");
const QString ThickHybrid = QStringLiteral("Bac=1510,Tec=0001,K1=5000t,Gec=DIK1,Pin=24,Qkm=B");
const QString ThinHybrid = QStringLiteral("Bac=1520,Tec=0001,K1=200t,Gec=DIK1,Pin=16,Qkm=B");
const QString Mmic = QStringLiteral("Bac=1683,Tec=6001,K1=50t,Gec=DIK1,Pin=14,Qkm=B");
const QString Transistor = QStringLiteral("Bac=2110,Tec=1000,Umax=20,Nmax=500,Qkm=Plastic");
const QString Diode = QStringLiteral("Bac=2210,Tec=0000,Umax=20,Qkm=JANTX");
const QString Laser = QStringLiteral("Bac=3250,Tec=1000");
const QString Phototransistor = QStringLiteral("Bac=3110,Tec=0000,Qkm=JANTX");
const QString Coil = QStringLiteral("Bac=4330,Tec=0000,Tbmax=105,Qkm=MIL");
const QString Resistor = QStringLiteral("Bac=4210,Tec=0000,Nmax=500,Qkm=M");
const QString Relay = QStringLiteral("Bac=5310,Tec=1210,Vf=1,Imax=2,Qkm=M");
const QString Connector = QStringLiteral("Bac=5220,Tec=0000,Vf=10");
const QString RelayLoad = QStringLiteral("Ib=1,Lab=2,Kl=R,Sh=10");

INSTANTIATE_TEST_SUITE_P(
    Families, MilUnderConditions,
    ::testing::Values(
        ConditionsCase{"bipolarLogicReference", "Gb", "Ref", Logic, "", "Tref=55", "1DIGBIP1K", bipolarLogic(55),
                       bipolarLogic(55)},
        ConditionsCase{"bipolarLogicOperating", "Gb", "Ber", Logic, "", "Tj=45/70", "1DIGBIP1K", bipolarLogic(45),
                       bipolarLogic(70)},
        ConditionsCase{"staticRamOperating", "Gb", "Ber", Sram, "", "Tj=45/70", "1MEMSRAM64K", staticRam(45),
                       staticRam(70)},
        ConditionsCase{"operationalAmplifierReference", "Gf", "Ref", OpAmp, "", "Tref=55", "1LIN100",
                       operationalAmplifier(55), operationalAmplifier(55)},
        ConditionsCase{"thickFilmHybridReference", "Gb", "Ref", ThickHybrid, "", "Tref=55", "1LIN10K",
                       thickFilmHybrid5000(55), thickFilmHybrid5000(55)},
        ConditionsCase{"thickFilmHybridOperating", "Gb", "Ber", ThickHybrid, "", "Tj=45/70", "1LIN10K",
                       thickFilmHybrid5000(45), thickFilmHybrid5000(70)},
        ConditionsCase{"thinFilmHybridOperating", "Aic", "Ber", ThinHybrid, "", "Tj=45/70", "1LIN300",
                       thinFilmHybrid200(45), thinFilmHybrid200(70)},
        ConditionsCase{"mmicReference", "Gb", "Ref", Mmic, "", "Tref=55", "1MMIC100", mmic(55, 1), mmic(55, 3)},
        ConditionsCase{"mmicOperating", "Gb", "Ber", Mmic, "", "Tj=45/70", "1MMIC100", mmic(45, 1), mmic(70, 3)},
        ConditionsCase{"lfBipolarTransistorReference", "Aif", "Ref", Transistor, "Ub=10,Drift=0", "Tref=55",
                       "2TRLFBIP", lfBipolar(55), lfBipolar(55)},
        ConditionsCase{"lfBipolarTransistorOperating", "Aif", "Ber", Transistor, "Ub=10,Drift=0", "Tj=45/70",
                       "2TRLFBIP", lfBipolar(45), lfBipolar(70)},
        ConditionsCase{"switchingDiodeOperating", "Ns", "Ber", Diode, "Ub=10", "Tj=45/70", "2DIOLFS",
                       switchingDiode(45, 1.0), switchingDiode(70, 2.0)},
        ConditionsCase{"laserReference", "Gb", "Ref", Laser, "Ib=.05,Degr=50", "Tref=55", "3LASERDIOGA", laser(55),
                       laser(55)},
        ConditionsCase{"laserOperating", "Gb", "Ber", Laser, "Ib=.05,Degr=50", "Tj=45/70", "3LASERDIOGA", laser(45),
                       laser(70)},
        ConditionsCase{"phototransistorOperating", "Gb", "Ber", Phototransistor, "", "Tj=45/70", "3PHOTOTR",
                       phototransistor(45), phototransistor(70)},
        ConditionsCase{"coilReference", "Gf", "Ref", Coil, "", "Tref=40", "4ICOIL", coil(40), coil(40)},
        ConditionsCase{"coilOperating", "Gf", "Ber", Coil, "", "Tb=45/55", "4ICOIL", coil(45), coil(55)},
        ConditionsCase{"filmResistorOperating", "Gb", "Ber", Resistor, "Nmw=250", "Tb=45/55", "4RN", filmResistor,
                       filmResistor},
        ConditionsCase{"relayReference", "Gb", "Ref", Relay, RelayLoad, "Tref=40", "5RELGP", relay(40), relay(40)},
        ConditionsCase{"relayOperating", "Gb", "Ber", Relay, RelayLoad, "Tb=45/55", "5RELGP", relay(45), relay(55)},
        ConditionsCase{"pcbConnectorOperating", "Aif", "Ber", Connector, "", "Tb=45/55", "5CONPCB", pcbConnector,
                       pcbConnector}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace milconditions

// (Its own namespace: the test files of a folder are compiled together.)
namespace milfactorproduct {

// A microcircuit's line shows its factors with the digits that make them give
// its printed rate: C1 x piT x piA x (Kfm) + C2 x piE, times piQ, worked out from
// the texts the line shows and rounded as the rate is printed (by its size),
// is the printed rate. Walked over the microcircuit classes of every model kind
// of 5.1 to 5.4 (the hybrids as one linear circuit) in every environment,
// under reference and operating conditions.
class FactorsGiveTheRate : public ShippedDb {
protected:
    // The value of a shown factor's bound (1 where the line shows none).
    static double shown(const QString& r, const QString& key, bool upper)
    {
        const ParamPair p = GetParamPair(r, key);
        if (p.textMin.isEmpty())
            return 1;
        return upper ? p.valueMax : p.valueMin;
    }
    static QString printedAt(double fit, int decimals) { return FormWert(0, decimals, fit); }
};

TEST_F(FactorsGiveTheRate, MicrocircuitLinesInEveryEnvironment)
{
    const QString pi = QString(PiMark);
    const char* parts[] = {
        "Bac=1610,Tec=1001,K1=20000t,Gec=DIK1,Pin=14,Qkm=B",  // linear beyond its table
        "Bac=1510,Tec=0001,K1=5000t,Gec=DIK1,Pin=24,Qkm=B",   // thick-film hybrid
        "Bac=1370,Tec=1101,K1=10000g,Gec=DIK1,Pin=24,Qkm=B",  // PAL beyond its table
        "Bac=1220,Tec=4001,K1=16,Gec=DIK1,Pin=40,Qkm=B",      // CMOS 16-bit controller
        "Bac=1410,Tec=4102,K1=20,Gec=DIP,Pin=14",             // CMOS logic, plastic
        "Bac=1140,Tec=4002,K1=64Kb,Gec=CCP,Pin=28,Qkm=B",     // MOS SRAM
        "Bac=1683,Tec=6001,K1=50t,Gec=DIK1,Pin=14,Qkm=B",     // GaAs MMIC
    };
    const char* environments[] = {"Gb", "Gf", "Gm", "Ns", "Nu", "Aic", "Aif", "Auc", "Auf", "Arw", "Sf", "Mf", "Ml", "Cl"};
    int lines = 0;
    for (const char* part : parts) {
        for (const char* env : environments) {
            for (const char* conditions : {"Re=Ref", "Re=Ber"}) {
                setComponent(QLatin1String(conditions), QStringLiteral("Norm=2,Tu=40,Envm=") + QLatin1String(env),
                             QLatin1String(part));
                PosBelastung(listedRunValues(), 0);
                FitMil(listedRunValues());
                const QString& r = p().WorkStr[Slot::R];
                const ParamPair rate = GetParamPair(r, QStringLiteral("Fitm"));
                ASSERT_FALSE(rate.textMin.isEmpty()) << part << " " << env << ": " << r.toStdString();
                for (const bool upper : {false, true}) {
                    const double product =
                        (shown(r, QStringLiteral("C1m"), upper) * shown(r, pi + "tm", upper) *
                             shown(r, pi + "am", upper) +
                         shown(r, QStringLiteral("C2m"), upper) * shown(r, pi + "em", upper)) *
                        shown(r, pi + "qm", upper);
                    // A rate printed alone takes the decimals of its size, a
                    // pair those of its minimum.
                    const double fit = toSingle(upper ? rate.valueMax : rate.valueMin);
                    for (const int decimals :
                         {printedRateDecimals(fit), printedRateDecimals(toSingle(rate.valueMin))})
                        EXPECT_EQ(printedAt(product, decimals).toStdString(), printedAt(fit, decimals).toStdString())
                            << part << " " << env << " " << conditions << (upper ? " max" : " min") << ": "
                            << r.toStdString();
                    ++lines;
                }
            }
        }
    }
    EXPECT_EQ(lines, 7 * 14 * 2 * 2);
}

} // namespace milfactorproduct
