#include "calculation/conditions.h"
#include "calculation/mil.h"
#include "calculation/norm.h"
#include "frame/workslots.h"
#include "calculation/shippeddb.h"
#include "calculation/systdb.h"
#include "frame/formatters.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"

#include <QRegularExpression>
#include <cmath>

// Typical parts of every MIL-HDBK-217F family, computed by FitMil from the shipped
// model records and factor tables, against the handbook formula evaluated here.
// Every constant is written out below in the handbook's unit, failures per 10^6
// hours, with the section it comes from (1991 base edition for resistors,
// capacitors, inductive devices, switches and connectors, Notice 2 for the rest),
// and the product is converted to fit once. Reference conditions throughout.
// Environment tables are checked away from Gb, where every table reads 1.
namespace {

using std::exp;
using std::log;
using std::pow;
using std::sqrt;

// 1 failure per 10^6 hours = 1000 failures per 10^9 hours (fit).
constexpr double FitPerMillionHours = 1000;
double fit(double perMillionHours) { return FitPerMillionHours * perMillionHours; }

// Boltzmann's constant in eV/K as the microcircuit temperature factor uses it.
constexpr double Boltzmann = 8.617e-5;
// Microcircuits, 5.8: pi_T = 0.1 exp(-Ea/k (1/(Tj+273) - 1/298)).
double icTemperature(double ea, double tj) { return 0.1 * exp(-ea / Boltzmann * (1 / (tj + 273) - 1 / 298.0)); }
// Discrete semiconductors: pi_T = exp(-B (1/(Tj+273) - 1/298)).
double semiconductorTemperature(double b, double tj) { return exp(-b * (1 / (tj + 273) - 1 / 298.0)); }
// Relays 13.1 and switches 14.x, resistive load: pi_L = exp((S/0.8)^2).
double resistiveLoad(double s) { return exp(pow(s / 0.8, 2)); }
// Connectors 15.1, 15.2: pi_P = exp(((N-1)/10)^0.51064) for N active pins.
double connectorPins(double n) { return exp(pow((n - 1) / 10, 0.51064)); }

// --- resistors, 1991: lambda_b = A exp(B ((T+273)/NT)^G) exp(((S/NS) ((T+273)/273)^J)^H),
// T ambient 40 degC, S = 250 mW / 500 mW = 0.5 ---
// 9.2 RN (R, C, N), 1 kOhm (pi_R 1.0): A 5e-5, B 3.5, NT 398, G 1, NS 1, J 1, H 1;
// pi_Q M 1.0.
const double rnFilmBase = fit(5e-5 * exp(3.5 * ((40 + 273) / 398.0)) * exp((0.5 / 1) * ((40 + 273) / 273.0))) * 1.0;
// pi_E of RN (9.2): Gb 1, Gf 2 (= 2.782 fit), Nu 14 (= 19.47 fit).
const double rnFilm = rnFilmBase * 1;
const double rnFilmGroundFixed = rnFilmBase * 2;
const double rnFilmNavalUnsheltered = rnFilmBase * 14;
// 9.1 RC: A 4.5e-9, B 12, NT 343, G 1, NS 0.6, J 1, H 1; pi_R 1.0, pi_Q M 1.0;
// pi_E Ns 5.
const double rcComposition =
    fit(4.5e-9 * exp(12 * ((40 + 273) / 343.0)) * exp((0.5 / 0.6) * ((40 + 273) / 273.0))) * 1.0 * 1.0 * 5;
// 9.3 RD: A 0.00733, B 0.202, NT 298, G 2.6, NS 1.45, J 0.89, H 1.3; pi_Q M 1.0;
// pi_E Auc 14.
const double rdPowerFilm = fit(0.00733 * exp(0.202 * pow((40 + 273) / 298.0, 2.6))
                               * exp(pow((0.5 / 1.45) * pow((40 + 273) / 273.0, 0.89), 1.3)))
                           * 1.0 * 14;
// 9.6 RW: A 0.00148, B 1, NT 298, G 2, NS 0.5, J 1, H 1; pi_Q M 1.0; pi_E Sf 0.3.
const double rwWirewound =
    fit(0.00148 * exp(1 * pow((40 + 273) / 298.0, 2)) * exp((0.5 / 0.5) * ((40 + 273) / 273.0))) * 1.0 * 0.3;
// 9.8 RTH bead: lambda_b 0.021; pi_Q MIL-SPEC 1.0; pi_E Gf 5 (= 105 fit).
const double thermistorBead = fit(0.021) * 1.0 * 5;
// 9.4 RZ: lambda_b = 6e-5 per film resistor, 8 resistors; pi_T = exp(-4056 (1/(Tc+273)
// - 1/298)) at the case temperature the program assumes, ambient 40 + 27.5 degC;
// pi_Q lower 3.0; pi_E Gm 10.
const double network = fit(6e-5 * 8 * exp(-4056 * (1 / (40 + 27.5 + 273) - 1 / 298.0))) * 3.0 * 10;
// 9.4 RZ with 3 film resistors in use, ambient 40 degC, MIL-SPEC pi_Q 1.0, pi_E Gb 1:
// lambda_b 6e-5 x 3; the case temperature, where it is not known, estimated from
// the power stress S as Tc = T_A + 55 S (ambient + 27.5 only at half load), or the
// body temperature where a temperature rise is given.
double network3(double caseTemperature)
{
    return fit(6e-5 * 3 * exp(-4056 * (1 / (caseTemperature + 273) - 1 / 298.0))) * 1.0 * 1;
}
const double network3LightLoad = network3(40 + 55 * 0.1); // S = 10 mW / 100 mW (= 0.432 fit)
const double network3HalfLoad = network3(40 + 55 * 0.5);  // S = 50 mW / 100 mW (= 0.984 fit)
const double network3HeavyLoad = network3(40 + 55 * 0.9); // S = 0.9 given as Vne (= 2.028 fit)
const double network3Rise10 = network3(40 + 10);          // Tei 10 K: Tc = 50 degC (= 0.516 fit)

// --- capacitors, 1991: lambda_b = A ((S/NS)^H + 1) exp(B ((T+273)/NT)^G), S 0.5, T 40 ---
// CK rated 85 degC: A 0.0003, NS 0.3, H 3, B 1, NT 358, G 1; pi_CV 1 (reference
// conditions), pi_Q M 1.0; pi_E of CK: Gb 1, Aif 4 (= 16.19 fit).
const double ckBase = fit(0.0003 * (pow(0.5 / 0.3, 3) + 1) * exp(1 * pow((40 + 273) / 358.0, 1))) * 1.0 * 1.0;
const double ck = ckBase * 1;
const double ckInhabitedFighter = ckBase * 4;
// CDR with the CC constants: A 2.6e-9, NS 0.3, H 3, B 14.3, NT 398, G 1; pi_CV 1,
// pi_Q M 1.0; pi_E of CC and CDR: Gb 1, Auf 35.
const double cdrBase = fit(2.6e-9 * (pow(0.5 / 0.3, 3) + 1) * exp(14.3 * pow((40 + 273) / 398.0, 1))) * 1.0 * 1.0;
const double cdr = cdrBase * 1;
const double cdrUninhabitedFighter = cdrBase * 35;
// 10.12 CSR: A 0.00375, NS 0.4, H 3, B 2.6, NT 398, G 9; pi_SR 0.20 for 0.2 to 0.4
// ohm/V (the band the program takes under reference conditions), pi_CV 1, pi_Q M 1.0;
// pi_E of CSR: Gb 1 (= 2.987 fit, of the order of the parts-count rate, not 29.87),
// Arw 24.
const double csrBase = fit(0.00375 * (pow(0.5 / 0.4, 3) + 1) * exp(2.6 * pow((40 + 273) / 398.0, 9))) * 0.20 * 1.0 * 1.0;
const double csr = csrBase * 1;
const double csrRotaryWing = csrBase * 24;
// 10.13 CL: A 0.00165, NS 0.4, H 3, B 2.6, NT 398, G 9; pi_CV 1; pi_C construction not
// given: slug all-tantalum 0.30 to slug non-hermetic 3.0; pi_Q M 1.0; pi_E Auf 30.
const double clNonSolid =
    fit(0.00165 * (pow(0.5 / 0.4, 3) + 1) * exp(2.6 * pow((40 + 273) / 398.0, 9))) * 1.0 * 1.0 * 30;
const double clNonSolidMin = clNonSolid * 0.30;
const double clNonSolidMax = clNonSolid * 3.0;
// 10.13 CL at S = 4 V / 10 V = 0.4, 70 degC, rated 125 degC: lambda_b = 0.00165 ((0.4/0.4)^3 +
// 1) exp(2.6 ((70+273)/398)^9); pi_CV 1; pi_Q M 1.0; pi_E Gb 1. Construction not given:
// pi_C 0.30 to 3.0 (= 1.9577 / 19.577 fit).
const double clAt70 = fit(0.00165 * (pow(0.4 / 0.4, 3) + 1) * exp(2.6 * pow((70 + 273) / 398.0, 9))) * 1.0 * 1.0 * 1;
// CRH, rated 125 degC only: A 0.00055, NS 0.4, H 5, B 2.5, NT 398, G 18, at 85 degC;
// pi_CV 1, pi_Q M 1.0; pi_E of CRH: Gb 1 (= 3.231 fit; rated 85 would give 27.1), Gf 4.
const double crhBase = fit(0.00055 * (pow(0.5 / 0.4, 5) + 1) * exp(2.5 * pow((85 + 273) / 398.0, 18))) * 1.0 * 1.0;
const double crh = crhBase * 1;
const double crhGroundFixed = crhBase * 4;

// --- inductive devices, 1991 ---
// 11.2 coil rated 105 degC: lambda_b = 0.000379 exp(((THS+273)/352)^14), hot spot
// THS = 40 + 1.1 x (60 - 40) degC; pi_Q of coils MIL-SPEC 4.0; pi_E Gf 4 (coil table).
const double coilBase = fit(0.000379 * exp(pow((40 + 1.1 * (60 - 40) + 273) / 352.0, 14)));
const double coil = coilBase * 4.0 * 4;
// The same coil without a class: M 1.0 to MIL-SPEC 4.0; lower quality: 20.
const double coilDefaultMin = coilBase * 1.0 * 4;
const double coilDefaultMax = coilBase * 4.0 * 4;
const double coilLower = coilBase * 20 * 4;
// 11.2 coil rated 125 degC (the band up to 130): lambda_b = 0.000319 exp(((THS+273)/
// 364)^8.7), THS = 50 + 1.1 x (80 - 50) = 83 degC; pi_Q MIL-SPEC 4.0; pi_E Nu 16
// (= 46.55 fit).
const double coil125NavalUnsheltered = fit(0.000319 * exp(pow((50 + 1.1 * (80 - 50) + 273) / 364.0, 8.7))) * 4.0 * 16;
// 11.1 power transformer rated 130 degC: lambda_b = 0.0018 exp(((THS+273)/364)^8.7),
// THS = 40 + 1.1 x (60 - 40) degC; pi_Q of transformers MIL-SPEC 1.0, lower 3.0 (the
// established-reliability classes count as MIL-SPEC); pi_E Gf 6, Gm 12.
const double powerTransformerBase = fit(0.0018 * exp(pow((40 + 1.1 * (60 - 40) + 273) / 364.0, 8.7)));
const double powerTransformerMil = powerTransformerBase * 1.0 * 6;
const double powerTransformerLower = powerTransformerBase * 3.0 * 12;

// --- microcircuits, Notice 2: (C1 pi_T + C2 pi_E + lambda_cyc) pi_Q pi_L ---
// 5.1 bipolar digital 101-1000 gates: C1 0.0050; 5.8 TTL Ea 0.4 eV at Tj 55;
// 5.9 hermetic DIP (solder or weld seal) C2 = 2.8e-4 Np^1.08, 14 pins; 5.10 pi_E
// Gb 0.5, pi_Q B 1.0, pi_L 1.0.
const double bipolarLogic = fit(0.0050 * icTemperature(0.4, 55) + 2.8e-4 * pow(14, 1.08) * 0.5) * 1.0 * 1.0;
// 5.2 MOS EEPROM up to 16K bits: C1 0.00085; 5.8 MOS memory Ea 0.6 eV; C2 hermetic DIP,
// 28 pins; 5.11 Flotox cycling A1 B1: A1 = 6.817e-6 x 1000 cycles (10,000 h life),
// B1 = (16000/16000)^0.5 exp(-0.15/8.63e-5 (1/(Tj+273) - 1/333)); pi_Q B 1.0.
const double eeprom =
    fit(0.00085 * icTemperature(0.6, 55) + 2.8e-4 * pow(28, 1.08) * 0.5
        + 6.817e-6 * 1000 * sqrt(16000 / 16000.0) * exp(-0.15 / 8.63e-5 * (1 / (55 + 273.0) - 1 / 333.0)))
    * 1.0;
// 5.2 MOS SRAM 16K-64K bits: C1 0.016; Ea 0.6; 5.9 non-hermetic C2 = 3.6e-4 Np^1.08,
// 28 pins; pi_E Gb 0.5, pi_Q B 1.0.
const double sram = fit(0.016 * icTemperature(0.6, 55) + 3.6e-4 * pow(28, 1.08) * 0.5) * 1.0;

// --- discrete semiconductors, Notice 2: lambda_b pi_T pi_A pi_R pi_S pi_Q pi_E ---
// 6.1 fast-recovery power rectifier: lambda_b 0.069; pi_T = exp(-3091 (1/(Tj+273) -
// 1/298)) at Tj 40 (1.64392); pi_S = S^2.43 with S = 10 V / 20 V; pi_C metallurgically
// bonded 1.0 to not bonded 2.0 (construction not given); pi_Q JANTX 1.0; pi_E Gb 1
// (= 21.05 / 42.10 fit).
const double fastRecovery = fit(0.069 * semiconductorTemperature(3091, 40) * pow(0.5, 2.43)) * 1.0 * 1;
// 6.3 LF bipolar: lambda_b 0.00074, B 2114 at Tj 55, pi_A switching 0.7, pi_R =
// 0.5 W^0.37, pi_S = 0.045 exp(3.1 x 10 V / 20 V); pi_Q plastic 8.0; pi_E Aif 29.
const double lfBipolar = fit(0.00074 * semiconductorTemperature(2114, 55) * 0.7 * pow(0.5, 0.37)
                             * (0.045 * exp(3.1 * (10 / 20.0))))
                         * 8.0 * 29;
// 6.2 PIN diode: lambda_b 0.0081, B 2100 at Tj 55, pi_A 1, pi_R 0.5 (rated 1 W,
// up to 10 W); pi_Q JAN 5.0; pi_E Gb 1 or Aif 5.
const double pinDiode = fit(0.0081 * semiconductorTemperature(2100, 55) * 1 * 0.5) * 5.0;
// 6.7 HF power bipolar, gold metallisation: lambda_b 0.038 (up to 0.5 GHz and 1 W);
// voltage stress not given: pi_T from 0.1 exp(-2903 (1/(Tj+273) - 1/373)) (Vs up to
// 0.40) to 2.0 (0.55 - 0.35) exp(...) (Vs 0.55) at Tj 60; application and matching not
// given: pi_A from pulsed at a vanishing duty cycle (0.06 x 0 % + 0.40) to continuous
// wave 7.6, pi_M from input and output matched 1.0 to no matching network 4.0; pi_Q
// JANTX 1.0; pi_E Gb 1.
const double hfPower = fit(0.038 * exp(-2903 * (1 / (60 + 273.0) - 1 / 373.0))) * 1.0 * 1.0;
const double hfPowerMin = hfPower * 0.1 * (0.06 * 0 + 0.40) * 1.0;
const double hfPowerMax = hfPower * 2.0 * (0.55 - 0.35) * 7.6 * 4.0;
// 6.13 GaAs/AlGaAs laser, continuous wave: lambda_b 3.23; pi_T = exp(-4635 (1/(Tj+273)
// - 1/298)) at Tj 40; pi_Q hermetic 1.0; pi_I = (0.05 A)^0.68; pi_A CW 4.4; pi_P =
// 1/(2 (1 - Pr/Ps)) with Pr/Ps 0.5; pi_E Gb 1.
const double laser = fit(3.23 * exp(-4635 * (1 / (40 + 273.0) - 1 / 298.0)) * 1.0 * pow(0.05, 0.68) * 4.4
                         * (1 / (2 * (1 - 0.5)))) * 1;

// --- lamps, crystals, fuses, Notice 2 ---
// 20.1 incandescent 5 V d.c.: lambda_b = 0.074 x 5^1.29; pi_U 0.10 (illuminated under
// 10 % of the time); pi_A d.c. 3.3; pi_E Gb 1.
const double lamp = fit(0.074 * pow(5, 1.29)) * 0.10 * 3.3 * 1;
// 19.1 crystal at 10 MHz: lambda_b = 0.013 f^0.23; pi_Q 1.0; pi_E Gf 3.
const double crystal = fit(0.013 * pow(10, 0.23)) * 1.0 * 3;
// 22.1 fuse: lambda_b 0.010; pi_E Gm 8.
const double fuse = fit(0.010) * 8;
// 17.1 connections, terminal block: lambda_b 0.062 per connection, 4 connections;
// pi_E Gf 2 (= 496 fit).
const double terminalBlock = fit(0.062) * 4 * 2;

// --- relays, Notice 2 13.1: lambda_b pi_L pi_C pi_CYC pi_F pi_Q pi_E ---
// Rated 85 degC: lambda_b = 0.00555 exp(((T+273)/352)^15.7) at the body temperature
// 60 degC; pi_L resistive S = 1 A / 2 A; pi_C single contact 1; pi_CYC 10/h / 10 = 1;
// pi_Q M 1.0; pi_E Gb 1.
const double relay85 = fit(0.00555 * exp(pow((60 + 273) / 352.0, 15.7))) * resistiveLoad(0.5) * 1 * 1 * 1.0 * 1;
// pi_F: general purpose, armature (long), 0-5 A: 3; time delay: electronic 9, thermal 10.
const double generalPurposeRelay = relay85 * 3;
// Two contacts are DPST (pi_C 1.50) or SPDT (1.75); body temperature 40 degC, 1 cycle/h
// (pi_CYC = 1/10 = 0.1), S = 1 A / 2 A resistive, pi_F 3, pi_Q M 1.0, pi_E Gb 1
// (= 4.324 / 5.045 fit).
const double twoContactRelay = fit(0.00555 * exp(pow((40 + 273) / 352.0, 15.7))) * resistiveLoad(0.5) * 0.1 * 3 * 1.0;
const double twoContactRelayMin = twoContactRelay * 1.50;
const double twoContactRelayMax = twoContactRelay * 1.75;

// --- switches, 1991 (no pi_Q: the quality picks the base rate) ---
// 14.1 toggle: lambda_b MIL-SPEC 0.00045, lower quality 0.034; pi_CYC 1; pi_L
// resistive S = 1 A / 2 A; pi_C 1; pi_E Gf 3.
const double toggleMil = fit(0.00045) * 1 * resistiveLoad(0.5) * 1 * 3;
const double toggleLower = fit(0.034) * 1 * resistiveLoad(0.5) * 1 * 3;
// Two contacts, MIL-SPEC, Gb: pi_C DPST 1.5 to SPDT 1.7 (= 0.998 / 1.131 fit).
const double twoContactToggle = fit(0.00045) * 1 * resistiveLoad(0.5) * 1;
const double twoContactToggleMin = twoContactToggle * 1.5;
const double twoContactToggleMax = twoContactToggle * 1.7;
// 14.3 rotary, 4 contacts, lower quality: lambda_b = 0.10 + 4 x 0.02; pi_E Gf 3.
const double rotaryLower = fit(0.10 + 4 * 0.02) * 1 * resistiveLoad(0.5) * 3;

// --- connectors, 1991: lambda_b = A exp(-E/(T+273) + ((T+273)/T0)^P), T ambient
// (no insert temperature rise: no current given), pi_K 1 ---
// 15.2 PCB connector, insert material D: A 0.770, E 1528.8, T0 358, P 4.72 at 40 degC;
// 10 pins; pi_E Aif 11 (PCB table).
const double pcbConnector =
    fit(0.770 * exp(-1528.8 / (40 + 273.0) + pow((40 + 273) / 358.0, 4.72))) * connectorPins(10) * 11;
// 15.1 circular connector, insert material A: A 0.020, E 1592, T0 473, P 5.36 at 85
// degC; 10 pins; pi_E Gm 8.
const double circularConnector =
    fit(0.020 * exp(-1592 / (85 + 273.0) + pow((85 + 273) / 473.0, 5.36))) * connectorPins(10) * 8;

// --- the factors a model once left out, away from Gb and, where the factor is
// about quality, at the lower quality ---
// Notice 2 6.10 thyristor: lambda_b 0.0022; pi_T = exp(-3082 (1/(Tj+273) - 1/298)) at
// Tj 55; pi_R = (4 A)^0.40; pi_S = Vs^1.9 with Vs = 250 V / 500 V (0.10 at Vs <= 0.3);
// pi_Q JAN 2.4; pi_E Gf 6.
const double thyristor = fit(0.0022 * semiconductorTemperature(3082, 55) * pow(4, 0.40) * pow(0.5, 1.9)) * 2.4 * 6;
// The triac without voltage data: pi_S spans the table, 0.10 (Vs <= 0.3) to 1.0
// (Vs 1); no current rating: pi_R 1.0 (1 A) to 6.3 (100 A); pi_Q JANTX 1.0; pi_E Nu 19.
const double triac = fit(0.0022 * semiconductorTemperature(3082, 55)) * 1.0 * 19;
const double triacMin = triac * 1.0 * 0.10;
const double triacMax = triac * 6.3 * 1.0;
// 1991 9.8 thermistor bead: lambda_b 0.021; pi_Q lower quality 15; pi_E Gf 5.
const double thermistorBeadLower = fit(0.021) * 15 * 5;
// Notice 2 19.1 crystal at 10 MHz: lambda_b = 0.013 f^0.23; pi_Q lower quality 2.1;
// pi_E Gf 3.
const double crystalLower = fit(0.013 * pow(10, 0.23)) * 2.1 * 3;
// Notice 2 21.1 EMI filter, ceramic-ferrite construction: lambda_b 0.022; pi_Q lower
// quality 2.9; pi_E Gm 6.
const double filterLower = fit(0.022) * 2.9 * 6;
// 1991 15.1 circular connector, insert material B: A 0.431, E 2073.6, T0 423, P 4.66
// at 40 degC; 10 pins; pi_E lower quality Gf 5 (MIL-SPEC 1).
const double circularConnectorLower =
    fit(0.431 * exp(-2073.6 / (40 + 273.0) + pow((40 + 273) / 423.0, 4.66))) * connectorPins(10) * 5;
// Notice 2 6.7 HF power bipolar, gold metallisation, Vs = 25 V / 50 V = 0.5, in the
// second branch (0.40 < Vs <= 0.55): pi_T = 2.0 (Vs - 0.35) exp(-2903 (1/(Tj+273) -
// 1/373)) at Tj 60; lambda_b 0.038; pi_A 0.40 (pulsed, vanishing duty cycle) to 7.6
// (continuous wave), pi_M 1.0 to 4.0 (matching not given); pi_Q JANTX 1.0; pi_E Gf 2.
const double hfPowerHalfStress = fit(0.038 * 2.0 * (0.5 - 0.35) * exp(-2903 * (1 / (60 + 273.0) - 1 / 373.0))) * 1.0 * 2;
const double hfPowerHalfStressMin = hfPowerHalfStress * 0.40 * 1.0;
const double hfPowerHalfStressMax = hfPowerHalfStress * 7.6 * 4.0;
// Notice 2 6.8 GaAs FET, low power: lambda_b 0.052; pi_T = exp(-4485 (1/(Tj+273) -
// 1/298)) at Tj 55; pi_A 1.0; pi_M 1.0 (input and output matched) to 4.0 (none), not
// given; pi_Q JANTX 1.0; pi_E Gm 5.
const double gaasFet = fit(0.052 * semiconductorTemperature(4485, 55)) * 1.0 * 1.0 * 5;
// Notice 2 13.1 contactor rated 125 degC: lambda_b = 0.0054 exp(((T+273)/377)^10.4) at
// the body temperature 60 degC; resistive load S = 1 A / 2 A: pi_L = exp((S/0.8)^2) at
// both ends; pi_C single pole 1; pi_CYC 10/h / 10 = 1; pi_F balanced armature 10; pi_Q
// M 1.0; pi_E Gf 2.
const double contactorResistive =
    fit(0.0054 * exp(pow((60 + 273) / 377.0, 10.4))) * resistiveLoad(0.5) * 1 * 1 * 10 * 1.0 * 2;
// Notice 2 6.1 switching diode: lambda_b 0.0010; pi_T = exp(-3091 (1/(Tj+273) - 1/298))
// at Tj 55; pi_S = Vs^2.43 with Vs 10 V / 20 V; pi_C metallurgically bonded 1.0 to
// non-bonded 2.0 (construction not given); pi_Q JANTX 1.0; pi_E Ns 9.
const double switchingDiode = fit(0.0010 * semiconductorTemperature(3091, 55) * pow(0.5, 2.43)) * 1.0 * 9;
// Notice 2 13.1 general-purpose relay of lower quality, rated 85 degC: lambda_b =
// 0.00555 exp(((T+273)/352)^15.7) at 60 degC; resistive load S 0.5; pi_C 1; pi_CYC of
// commercial relays 1.0 below 10 cycles/h (5/h; MIL-SPEC would be 5/10); pi_F lower
// quality, 0-5 A general purpose, armature long 6 (MIL-SPEC 3); pi_Q lower 3.0; pi_E
// lower quality Gf 5 (MIL-SPEC 2).
const double relay85LowerWithoutApplication =
    fit(0.00555 * exp(pow((60 + 273) / 352.0, 15.7))) * resistiveLoad(0.5) * 1 * 1.0 * 3.0;
const double relayLowerBase = relay85LowerWithoutApplication * 6;
const double relayLower = relayLowerBase * 5;
// The same relay in further cells of the lower-quality column of 13.1: Auc 28, Auf
// 38, Arw 140, Mf 72.
const double relayLowerUninhabitedCargo = relayLowerBase * 28;
const double relayLowerUninhabitedFighter = relayLowerBase * 38;
const double relayLowerRotaryWing = relayLowerBase * 140;
const double relayLowerMissileFlight = relayLowerBase * 72;
// 1991 15.1 coaxial connector, insert material C: A 0.190, E 1298, T0 373, P 4.25
// at 50 degC; 2 pins; pi_K 1; pi_E lower quality Mf 20 (= 160 fit).
const double coaxialConnectorLowerMissileFlight =
    fit(0.190 * exp(-1298 / (50 + 273.0) + pow((50 + 273) / 373.0, 4.25))) * connectorPins(2) * 1 * 20;
// 1991 10 aluminium oxide capacitor (CU) rated 85 degC: lambda_b = 0.00254 ((S/0.5)^3
// + 1) exp(5.09 ((T+273)/358)^5), S 0.5, T 40; pi_CV 1 (reference conditions); pi_Q M
// 1.0; pi_E of CU Auc 28.
const double aluminiumCapacitor =
    fit(0.00254 * (pow(0.5 / 0.5, 3) + 1) * exp(5.09 * pow((40 + 273) / 358.0, 5))) * 1.0 * 1.0 * 28;

// --- hybrids, computed as one linear circuit of their transistor count, and GaAs
// MMICs (Notice 2): (C1 pi_T pi_A + C2 pi_E) pi_Q pi_L, pi_A 1 but for MMICs ---
// Thick-film hybrid (class 1510) of 5,000 transistors: 5.1 linear 1,001-10,000
// transistors C1 0.060 (the 301-1,000 row would be 0.040); 5.8 linear Ea 0.65 eV at
// Tj 60: pi_T = 0.1 exp(0.65/8.617e-5 (1/298 - 1/333)) = 1.43036; 5.9 hermetic DIP
// (solder or weld seal) C2 = 2.8e-4 Np^1.08 with 24 pins = 0.0086654; 5.10 pi_E Gb
// 0.5, pi_Q B 1.0, pi_L 1.0: 0.060 x 1.43036 + 0.0086654 x 0.5 = 0.090154 per 10^6 h
// = 90.154 fit.
const double thickFilmHybrid5000 = fit(0.060 * icTemperature(0.65, 60) + 2.8e-4 * pow(24, 1.08) * 0.5) * 1.0 * 1.0;
// Thin-film hybrid (class 1520) of 200 transistors: 5.1 linear 101-300 transistors
// C1 0.020 (the 301-1,000 row would be 0.040); pi_T at Tj 50 = 0.1 exp(0.65/8.617e-5
// (1/298 - 1/323)) = 0.709364; C2 = 2.8e-4 x 16^1.08 = 0.0055925; 5.10 pi_E Aic 4.0,
// pi_Q B 1.0, pi_L 1.0: 0.020 x 0.709364 + 0.0055925 x 4.0 = 0.036557 per 10^6 h =
// 36.557 fit.
const double thinFilmHybrid200 = fit(0.020 * icTemperature(0.65, 50) + 2.8e-4 * pow(16, 1.08) * 4.0) * 1.0 * 1.0;
// GaAs MMIC (class 1683) of 50 active elements: 5.4 MMIC 1-100 active elements C1
// 4.5; pi_T of GaAs, 5.8: 0.1 exp(-1.5/8.617e-5 (1/(Tj+273) - 1/423)) at Tj 100 =
// 0.00040203; pi_A 1.0 (low noise, low power) to 3.0 (driver, high power), the
// application not given; 5.9 hermetic DIP C2 = 2.8e-4 x 14^1.08 = 0.0048411; 5.10 pi_E
// Gb 0.5, pi_Q B 1.0, pi_L 1.0:
//   4.5 x 0.00040203 x 1 + 0.0048411 x 0.5 = 0.0042299 per 10^6 h = 4.230 fit,
//   4.5 x 0.00040203 x 3 + 0.0048411 x 0.5 = 0.0078481 per 10^6 h = 7.848 fit.
double gaasTemperature(double tj) { return 0.1 * exp(-1.5 / Boltzmann * (1 / (tj + 273) - 1 / 423.0)); }
const double mmicLowNoise = fit(4.5 * gaasTemperature(100) * 1.0 + 2.8e-4 * pow(14, 1.08) * 0.5) * 1.0 * 1.0;
const double mmicDriver = fit(4.5 * gaasTemperature(100) * 3.0 + 2.8e-4 * pow(14, 1.08) * 0.5) * 1.0 * 1.0;

// --- families and factors no hand point had reached ---
// Notice 2 5.1 bipolar PLA/PAL up to 200 gates: C1 0.010 (201-1,000 would be 0.021);
// 5.8 TTL Ea 0.4 eV at Tj 60; 5.9 hermetic DIP (solder or weld seal) C2 = 2.8e-4
// Np^1.08, 20 pins; 5.10 pi_E Aic 4, pi_Q B 1.0, pi_L 1.0 (= 33.607 fit).
const double palBipolar150Gates = fit(0.010 * icTemperature(0.4, 60) + 2.8e-4 * pow(20, 1.08) * 4) * 1.0 * 1.0;
// Notice 2 5.2 MOS DRAM, 16K < B <= 64K bits (65,536 bits is 64K): C1 0.0025 (the
// 256K band would be 0.0050); 5.8 MOS memory Ea 0.6 eV at Tj 55; 5.9 hermetic DIP C2 =
// 2.8e-4 Np^1.08, 16 pins; pi_E Gb 0.5, pi_Q B 1.0.
const double dram64K = fit(0.0025 * icTemperature(0.6, 55) + 2.8e-4 * pow(16, 1.08) * 0.5) * 1.0;
// Notice 2 6.12 diode-array (dot-matrix) display, C characters: lambda_b = 0.00009 +
// 0.00017 C + lambda_IC, lambda_IC 0.000043 with a logic chip (driver), else 0; pi_T =
// exp(-2790 (1/(Tj+273) - 1/298)); 5 x 7 dots a character.
// 175 dots = 5 characters, Tj 40, no driver; pi_Q JANTX 1.0; pi_E Gb 1 (= 1.4723 fit).
const double dotMatrix5 = fit((0.00009 + 0.00017 * 5 + 0) * semiconductorTemperature(2790, 40)) * 1.0 * 1;
// Notice 2 6.12 segment display, C characters: lambda_b = 0.00043 C; a sixteen-segment
// display of 64 segments has C = 64 / 16 = 4 characters (counted by 7 segments it
// would be 9.14, 8.114 fit); pi_T = exp(-2790 (1/(Tj+273) - 1/298)) at Tj 50; pi_Q
// JANTX 1.0; pi_E Gb 1 (= 3.550 fit).
const double sixteenSegment4 = fit(0.00043 * (64 / 16.0) * semiconductorTemperature(2790, 50)) * 1.0 * 1;
// 70 dots = 2 characters, Tj 60, with driver; pi_Q JAN 2.4; pi_E Auc 6 (= 18.222 fit).
const double dotMatrixDriver2 =
    fit((0.00009 + 0.00017 * 2 + 0.000043) * semiconductorTemperature(2790, 60)) * 2.4 * 6;
// Notice 2 13.1 mercury-wetted reed relay rated 85 degC: lambda_b = 0.00555 exp(((T+273)/
// 352)^15.7) at the body temperature 50 degC; resistive load S = 0.2 A / 1 A: pi_L =
// exp((S/0.8)^2); pi_C SPST 1.00; pi_CYC 10/h / 10 = 1; pi_F signal current, mercury
// wetted 1 (a dry reed would be 6); pi_Q M 1.0; pi_E Aic 7 (= 53.596 fit).
const double mercuryWettedReed =
    fit(0.00555 * exp(pow((50 + 273) / 352.0, 15.7))) * resistiveLoad(0.2) * 1.00 * 1 * 1 * 1.0 * 7;
// The lower-quality column of 13.1 pi_F, on the relay of lower quality above (60 degC,
// S 0.5, 5/h, pi_Q 3.0, pi_E Gf 5): mercury-wetted reed 3; dry reed 18; latching magnetic
// 10 (balanced armature, mercury wetted) to 20 (dry reed); medium power 3 (mercury
// wetted) to 6 (armature); time delay 12 (electronic) to 20 (thermal bimetal).
const double mercuryWettedReedLower = relay85LowerWithoutApplication * 3 * 5;
const double dryReedLower = relay85LowerWithoutApplication * 18 * 5;
const double latchingLowerMin = relay85LowerWithoutApplication * 10 * 5;
const double latchingLowerMax = relay85LowerWithoutApplication * 20 * 5;
const double mediumPowerLowerMin = relay85LowerWithoutApplication * 3 * 5;
const double mediumPowerLowerMax = relay85LowerWithoutApplication * 6 * 5;
const double timeDelayLowerMin = relay85LowerWithoutApplication * 12 * 5;
const double timeDelayLowerMax = relay85LowerWithoutApplication * 20 * 5;
// 13.1 contactor rated 125 degC of lower quality: lambda_b = 0.0054 exp(((T+273)/377)^
// 10.4) at 60 degC; resistive S 0.5; pi_C 1; pi_CYC commercial 10/h / 10 = 1; pi_F
// balanced armature, lower quality 20; pi_Q 3.0; pi_E lower Gf 5.
const double contactorLower =
    fit(0.0054 * exp(pow((60 + 273) / 377.0, 10.4))) * resistiveLoad(0.5) * 1 * 1 * 20 * 3.0 * 5;
// 1991 15.3 IC socket, 28 active contacts: lambda_b 0.00042; pi_P = exp(((N-1)/10)^
// 0.51064); pi_E Gf 3.
const double icSocket = fit(0.00042) * connectorPins(28) * 3;

// A thick- or thin-film hybrid's line says that it is computed as one linear
// circuit of its size.
std::string hybridMark(const QString& q)
{
    return q.startsWith(QLatin1String("Bac=151")) || q.startsWith(QLatin1String("Bac=152")) ? ",Warn=HybLin" : "";
}

struct HandbookCase {
    const char* name;
    const char* environment;
    QString q;
    QString s;
    QString r;
    const char* model; // the model the failure-rate list gives the class
    double expectedMin;
    double expectedMax;
    // The figure quoted for the part when the data were corrected ("min" or
    // "min/max"), to its last digit; empty where none was quoted.
    const char* figure = "";
};
void PrintTo(const HandbookCase& c, std::ostream* os) { *os << c.name; }

class HandbookRates : public ShippedDb, public ::testing::WithParamInterface<HandbookCase> {};

TEST_P(HandbookRates, ShippedDataGiveTheHandbookRate)
{
    const HandbookCase& c = GetParam();
    setComponent(QStringLiteral("Re=Ref"), QStringLiteral("Norm=2,Envm=") + QString::fromLatin1(c.environment), c.q,
                 c.s, c.r);
    FitMil(listedRunValues());
    const QString& result = p().WorkStr[Slot::R];
    EXPECT_EQ(p().WorkStr[Slot::F].toStdString(), hybridMark(c.q)) << result.toStdString();
    EXPECT_EQ(::GetParam(result, QStringLiteral("Bacm")).toStdString(), c.model);
    const ParamPair rate = GetParamPair(result, QStringLiteral("Fitm"));
    ASSERT_FALSE(rate.textMin.isEmpty()) << result.toStdString();
    EXPECT_NEAR(rate.valueMin, c.expectedMin, 1e-3 * c.expectedMin) << result.toStdString();
    EXPECT_NEAR(rate.valueMax, c.expectedMax, 1e-3 * c.expectedMax) << result.toStdString();
    if (*c.figure == '\0')
        return;
    // The program's rate shows the quoted figure to its last digit.
    const QString figure = QString::fromLatin1(c.figure);
    const QString lower = figure.section(u'/', 0, 0);
    const QString upper = figure.contains(u'/') ? figure.section(u'/', 1, 1) : lower;
    auto halfLastDigit = [](const QString& t) {
        const qsizetype point = t.indexOf(u'.');
        return 0.5 * std::pow(10.0, point < 0 ? 0 : -int(t.size() - point - 1)) + 1e-9;
    };
    EXPECT_NEAR(rate.valueMin, readLeadingNumber(lower), halfLastDigit(lower)) << c.figure;
    EXPECT_NEAR(rate.valueMax, readLeadingNumber(upper), halfLastDigit(upper)) << c.figure;
}

const QString Passive = QStringLiteral("Tur=40,Tb=40");
const QString Junction55 = QStringLiteral("Tur=40,Tj=55");

INSTANTIATE_TEST_SUITE_P(
    Families, HandbookRates,
    ::testing::Values(
        HandbookCase{"rnFilmResistor", "Gb", "Bac=4210,Tec=0000,Nmax=500,Qkm=M", "Nmw=250", Passive, "4RN", rnFilm,
                     rnFilm},
        HandbookCase{"rnFilmGroundFixed", "Gf", "Bac=4210,Tec=0000,Nmax=500,Qkm=M", "Nmw=250", Passive, "4RN",
                     rnFilmGroundFixed, rnFilmGroundFixed, "2.782"},
        HandbookCase{"rnFilmNavalUnsheltered", "Nu", "Bac=4210,Tec=0000,Nmax=500,Qkm=M", "Nmw=250", Passive,
                     "4RN", rnFilmNavalUnsheltered, rnFilmNavalUnsheltered, "19.47"},
        HandbookCase{"rcCompositionNavalSheltered", "Ns", "Bac=4230,Tec=0000,Nmax=500,Qkm=M", "Nmw=250", Passive, "4RC",
                     rcComposition, rcComposition},
        HandbookCase{"rdPowerFilmUninhabitedCargo", "Auc", "Bac=4280,Tec=0000,Nmax=500,Qkm=M", "Nmw=250", Passive,
                     "4RD", rdPowerFilm, rdPowerFilm},
        HandbookCase{"rwWirewoundSpaceFlight", "Sf", "Bac=4240,Tec=0000,Nmax=500,Qkm=M", "Nmw=250", Passive, "4RW",
                     rwWirewound, rwWirewound},
        HandbookCase{"thermistorBeadGroundFixed", "Gf", "Bac=4260,Tec=1000", "", Passive, "4RTHBEAD", thermistorBead,
                     thermistorBead, "105"},
        HandbookCase{"resistorNetwork", "Gm", "Bac=4250,Tec=0000,Vf=8,Qkm=Lower", "", Passive, "4RZ", network,
                     network},
        HandbookCase{"networkLightLoad", "Gb", "Bac=4250,Tec=0000,Vf=3,Nmax=100,Qkm=MIL", "Nmw=10", Passive, "4RZ",
                     network3LightLoad, network3LightLoad, "0.432"},
        HandbookCase{"networkHalfLoad", "Gb", "Bac=4250,Tec=0000,Vf=3,Nmax=100,Qkm=MIL", "Nmw=50", Passive, "4RZ",
                     network3HalfLoad, network3HalfLoad, "0.984"},
        HandbookCase{"networkHeavyLoad", "Gb", "Bac=4250,Tec=0000,Vf=3,Qkm=MIL", "Vne=.9", Passive, "4RZ",
                     network3HeavyLoad, network3HeavyLoad, "2.028"},
        HandbookCase{"networkWithoutStress", "Gb", "Bac=4250,Tec=0000,Vf=3,Qkm=MIL", "", Passive, "4RZ",
                     network3HalfLoad, network3HalfLoad, "0.984"},
        HandbookCase{"networkTemperatureRise", "Gb", "Bac=4250,Tec=0000,Vf=3,Nmax=100,Qkm=MIL", "Nmw=90,Tei=10",
                     "Tur=40,Tb=50", "4RZ", network3Rise10, network3Rise10, "0.516"},
        HandbookCase{"ckCapacitor", "Gb", "Bac=4110,Tec=2000,Umax=50,Qkm=M", "Ub=25", Passive, "4CK", ck, ck},
        HandbookCase{"ckCapacitorInhabitedFighter", "Aif", "Bac=4110,Tec=2000,Umax=50,Qkm=M", "Ub=25", Passive, "4CK",
                     ckInhabitedFighter, ckInhabitedFighter, "16.19"},
        HandbookCase{"cdrCapacitor", "Gb", "Bac=4110,Tec=2100,Umax=50,Qkm=M", "Ub=25", Passive, "4CDR", cdr, cdr},
        HandbookCase{"cdrCapacitorUninhabitedFighter", "Auf", "Bac=4110,Tec=2100,Umax=50,Qkm=M", "Ub=25", Passive,
                     "4CDR", cdrUninhabitedFighter, cdrUninhabitedFighter},
        HandbookCase{"csrTantalum", "Gb", "Bac=4120,Tec=1000,Umax=20,Qkm=M", "Ub=10", Passive, "4CFCS", csr, csr,
                     "2.987"},
        HandbookCase{"csrTantalumRotaryWing", "Arw", "Bac=4120,Tec=1000,Umax=20,Qkm=M", "Ub=10", Passive, "4CFCS",
                     csrRotaryWing, csrRotaryWing},
        HandbookCase{"clTantalumUninhabitedFighter", "Auf", "Bac=4120,Tec=2000,Umax=20,Qkm=M", "Ub=10", Passive, "4CL",
                     clNonSolidMin, clNonSolidMax},
        HandbookCase{"clTantalumConstructionNotGiven", "Gb", "Bac=4120,Tec=2000,Umax=10,Qkm=M", "Ub=4",
                     "Tur=70,Tb=70", "4CL", clAt70 * 0.30, clAt70 * 3.0},
        HandbookCase{"crhFilmAt85", "Gb", "Bac=4140,Tec=0000,Umax=50,Qkm=M", "Ub=25", "Tur=85,Tb=85", "4CRH", crh, crh,
                     "3.231"},
        HandbookCase{"crhFilmGroundFixed", "Gf", "Bac=4140,Tec=0000,Umax=50,Qkm=M", "Ub=25", "Tur=85,Tb=85", "4CRH",
                     crhGroundFixed, crhGroundFixed},
        HandbookCase{"coil", "Gf", "Bac=4330,Tec=0000,Tbmax=105,Qkm=MIL", "", "Tur=40,Tb=60", "4ICOIL", coil, coil},
        HandbookCase{"coilWithoutClass", "Gf", "Bac=4330,Tec=0000,Tbmax=105", "", "Tur=40,Tb=60", "4ICOIL",
                     coilDefaultMin, coilDefaultMax},
        HandbookCase{"coilLowerQuality", "Gf", "Bac=4330,Tec=0000,Tbmax=105,Qkm=Lower", "", "Tur=40,Tb=60", "4ICOIL",
                     coilLower, coilLower},
        HandbookCase{"coil125NavalUnsheltered", "Nu", "Bac=4330,Tec=0000,Tbmax=125,Qkm=MIL", "", "Tur=50,Tb=80",
                     "4ICOIL", coil125NavalUnsheltered, coil125NavalUnsheltered, "46.55"},
        HandbookCase{"powerTransformerMil", "Gf", "Bac=4310,Tec=0000,Tbmax=130,Qkm=MIL", "", "Tur=40,Tb=60",
                     "4ITRPOWER", powerTransformerMil, powerTransformerMil},
        HandbookCase{"powerTransformerClassS", "Gf", "Bac=4310,Tec=0000,Tbmax=130,Qkm=S", "", "Tur=40,Tb=60",
                     "4ITRPOWER", powerTransformerMil, powerTransformerMil},
        HandbookCase{"powerTransformerClassR", "Gf", "Bac=4310,Tec=0000,Tbmax=130,Qkm=R", "", "Tur=40,Tb=60",
                     "4ITRPOWER", powerTransformerMil, powerTransformerMil},
        HandbookCase{"powerTransformerClassP", "Gf", "Bac=4310,Tec=0000,Tbmax=130,Qkm=P", "", "Tur=40,Tb=60",
                     "4ITRPOWER", powerTransformerMil, powerTransformerMil},
        HandbookCase{"powerTransformerLowerQuality", "Gm", "Bac=4310,Tec=0000,Tbmax=130,Qkm=Lower", "",
                     "Tur=40,Tb=60", "4ITRPOWER", powerTransformerLower, powerTransformerLower},
        HandbookCase{"bipolarLogicHermeticDip", "Gb", "Bac=1410,Tec=1001,K1=1000g,Gec=DIK1,Pin=14,Qkm=B", "",
                     Junction55, "1DIGBIP1K", bipolarLogic, bipolarLogic},
        HandbookCase{"eeprom", "Gb", "Bac=1160,Tec=4001,K1=16Kb,Gec=DIK1,Pin=28,Qkm=B", "Pcyc=1000,Sylt=10000",
                     Junction55, "1MEMPROM16K", eeprom, eeprom},
        HandbookCase{"staticRam", "Gb", "Bac=1140,Tec=4002,K1=64Kb,Gec=CCP,Pin=28,Qkm=B", "", Junction55,
                     "1MEMSRAM64K", sram, sram},
        HandbookCase{"fastRecoveryRectifier", "Gb", "Bac=2530,Tec=0000,Umax=20,Qkm=JANTX", "Ub=10", "Tur=40,Tj=40",
                     "2DIOLFPRF", fastRecovery * 1.0, fastRecovery * 2.0, "21.05/42.10"},
        HandbookCase{"lfBipolarTransistor", "Aif", "Bac=2110,Tec=1000,Umax=20,Nmax=500,Qkm=Plastic",
                     "Ub=10,Drift=0", Junction55, "2TRLFBIP", lfBipolar, lfBipolar},
        HandbookCase{"pinDiodeGroundBenign", "Gb", "Bac=2260,Tec=0000,Nmax=1000,Qkm=JAN", "", Junction55,
                     "2DIOHFPIN", pinDiode * 1, pinDiode * 1},
        HandbookCase{"pinDiodeFighter", "Aif", "Bac=2260,Tec=0000,Nmax=1000,Qkm=JAN", "", Junction55, "2DIOHFPIN",
                     pinDiode * 5, pinDiode * 5},
        HandbookCase{"hfPowerTransistor", "Gb", "Bac=2180,Tec=1000,Qkm=JANTX", "", "Tur=40,Tj=60", "2TRHFHPBIPAU",
                     hfPowerMin, hfPowerMax},
        HandbookCase{"cwLaser", "Gb", "Bac=3250,Tec=1000", "Ib=.05,Degr=50", "Tur=40,Tj=40", "3LASERDIOGA", laser,
                     laser},
        HandbookCase{"dcLamp", "Gb", "Bac=3710,Tec=0000,Unen=5", "Zf=5%,Acdc=D", "Tur=40,Tj=40", "3LAMPS", lamp,
                     lamp},
        HandbookCase{"crystal", "Gf", "Bac=4610,Tec=0000,Fnen=10", "", Passive, "4QCRYSTAL", crystal, crystal},
        HandbookCase{"fuse", "Gm", "Bac=5610,Tec=0000", "", Passive, "5FUSE", fuse, fuse},
        HandbookCase{"terminalBlock", "Gf", "Bac=5160,Tec=0000,Vf=4", "", Passive, "5TERMBLOCK", terminalBlock,
                     terminalBlock, "496"},
        HandbookCase{"generalPurposeRelay", "Gb", "Bac=5310,Tec=1210,Vf=1,Imax=2,Qkm=M", "Ib=1,Lab=2,Kl=R,Sh=10",
                     "Tur=40,Tb=60", "5RELGP", generalPurposeRelay, generalPurposeRelay},
        HandbookCase{"generalPurposeRelayTwoContacts", "Gb", "Bac=5310,Tec=1210,Vf=2,Imax=2,Qkm=M",
                     "Ib=1,Lab=2,Kl=R,Sh=1", Passive, "5RELGP", twoContactRelayMin, twoContactRelayMax, "4.324/5.045"},
        HandbookCase{"timeDelayRelay", "Gb", "Bac=5340,Tec=0000,Vf=1,Imax=2,Qkm=M", "Ib=1,Lab=2,Kl=R,Sh=10",
                     "Tur=40,Tb=60", "5RELTD", relay85 * 9, relay85 * 10},
        HandbookCase{"toggleSwitchMil", "Gf", "Bac=5410,Tec=0000,Vf=1,Imax=2,Qkm=MIL", "Ib=1,Lab=2,Kl=R", Passive,
                     "5SWTOG", toggleMil, toggleMil},
        HandbookCase{"toggleSwitchTwoContacts", "Gb", "Bac=5410,Tec=0000,Vf=2,Imax=2,Qkm=MIL", "Ib=1,Lab=2,Kl=R",
                     Passive, "5SWTOG", twoContactToggleMin, twoContactToggleMax, "0.998/1.131"},
        HandbookCase{"toggleSwitchLowerQuality", "Gf", "Bac=5410,Tec=0000,Vf=1,Imax=2,Qkm=Lower", "Ib=1,Lab=2,Kl=R",
                     Passive, "5SWTOG", toggleLower, toggleLower},
        HandbookCase{"rotarySwitchLowerQuality", "Gf", "Bac=5430,Tec=0000,Vf=4,Imax=2,Qkm=Lower", "Ib=1,Lab=2,Kl=R",
                     Passive, "5SWROT", rotaryLower, rotaryLower},
        HandbookCase{"pcbConnector", "Aif", "Bac=5220,Tec=0000,Vf=10", "", Passive, "5CONPCB", pcbConnector,
                     pcbConnector},
        HandbookCase{"circularConnectorInsertA", "Gm", "Bac=5210,Tec=3000,Vf=10", "", "Tur=85,Tb=85", "5CONA",
                     circularConnector, circularConnector},
        HandbookCase{"thyristorHalfStress", "Gf", "Bac=2540,Tec=0000,Umax=500,Imax=4,Qkm=JAN", "Ub=250", Junction55,
                     "2THYR", thyristor, thyristor},
        HandbookCase{"triacWithoutVoltage", "Nu", "Bac=2550,Tec=0000,Qkm=JANTX", "", Junction55, "2THYR", triacMin,
                     triacMax},
        HandbookCase{"thermistorBeadLowerQuality", "Gf", "Bac=4260,Tec=1000,Qkm=Lower", "", Passive, "4RTHBEAD",
                     thermistorBeadLower, thermistorBeadLower},
        HandbookCase{"crystalLowerQuality", "Gf", "Bac=4610,Tec=0000,Fnen=10,Qkm=Lower", "", Passive, "4QCRYSTAL",
                     crystalLower, crystalLower},
        HandbookCase{"filterLowerQuality", "Gm", "Bac=4410,Tec=0000,Qkm=Lower", "", Passive, "4FILTER", filterLower,
                     filterLower},
        HandbookCase{"circularConnectorLowerQuality", "Gf", "Bac=5210,Tec=1000,Vf=10,Qkm=Lower", "", Passive, "5CONB",
                     circularConnectorLower, circularConnectorLower},
        HandbookCase{"hfPowerTransistorHalfStress", "Gf", "Bac=2180,Tec=1000,Umax=50,Qkm=JANTX", "Ub=25",
                     "Tur=40,Tj=60", "2TRHFHPBIPAU", hfPowerHalfStressMin, hfPowerHalfStressMax},
        HandbookCase{"gaasFetMatchingUnknown", "Gm", "Bac=2170,Tec=6000,Qkm=JANTX", "", Junction55, "2TRHFGAASFET",
                     gaasFet * 1.0, gaasFet * 4.0},
        HandbookCase{"contactorResistiveLoad", "Gf", "Bac=5510,Tec=0000,Imax=2,Qkm=M", "Ib=1,Lab=2,Kl=R,Sh=10",
                     "Tur=40,Tb=60", "5CONTACTOR", contactorResistive, contactorResistive},
        HandbookCase{"switchingDiodeConstructionUnknown", "Ns", "Bac=2210,Tec=0000,Umax=20,Qkm=JANTX", "Ub=10",
                     Junction55, "2DIOLFS", switchingDiode * 1.0, switchingDiode * 2.0},
        HandbookCase{"generalPurposeRelayLowerQuality", "Gf", "Bac=5310,Tec=1210,Vf=1,Imax=2,Qkm=Lower",
                     "Ib=1,Lab=2,Kl=R,Sh=5", "Tur=40,Tb=60", "5RELGP", relayLower, relayLower},
        HandbookCase{"relayLowerQualityUninhabitedCargo", "Auc", "Bac=5310,Tec=1210,Vf=1,Imax=2,Qkm=Lower",
                     "Ib=1,Lab=2,Kl=R,Sh=5", "Tur=40,Tb=60", "5RELGP", relayLowerUninhabitedCargo,
                     relayLowerUninhabitedCargo},
        HandbookCase{"relayLowerQualityUninhabitedFighter", "Auf", "Bac=5310,Tec=1210,Vf=1,Imax=2,Qkm=Lower",
                     "Ib=1,Lab=2,Kl=R,Sh=5", "Tur=40,Tb=60", "5RELGP", relayLowerUninhabitedFighter,
                     relayLowerUninhabitedFighter},
        HandbookCase{"relayLowerQualityRotaryWing", "Arw", "Bac=5310,Tec=1210,Vf=1,Imax=2,Qkm=Lower",
                     "Ib=1,Lab=2,Kl=R,Sh=5", "Tur=40,Tb=60", "5RELGP", relayLowerRotaryWing, relayLowerRotaryWing},
        HandbookCase{"relayLowerQualityMissileFlight", "Mf", "Bac=5310,Tec=1210,Vf=1,Imax=2,Qkm=Lower",
                     "Ib=1,Lab=2,Kl=R,Sh=5", "Tur=40,Tb=60", "5RELGP", relayLowerMissileFlight,
                     relayLowerMissileFlight},
        HandbookCase{"coaxialConnectorLowerQualityMissileFlight", "Mf", "Bac=5230,Tec=0000,Vf=2,Qkm=Lower", "",
                     "Tur=50,Tb=50", "5CONC", coaxialConnectorLowerMissileFlight, coaxialConnectorLowerMissileFlight,
                     "160"},
        HandbookCase{"aluminiumCapacitorUninhabitedCargo", "Auc", "Bac=4130,Tec=0000,Umax=50,Qkm=M", "Ub=25", Passive,
                     "4CU", aluminiumCapacitor, aluminiumCapacitor},
        HandbookCase{"palBipolar150Gates", "Aic", "Bac=1370,Tec=1101,K1=150g,Gec=DIK1,Pin=20,Qkm=B", "",
                     "Tur=40,Tj=60", "1PLABIP200", palBipolar150Gates, palBipolar150Gates, "33.607"},
        HandbookCase{"thickFilmHybrid5000Transistors", "Gb", "Bac=1510,Tec=0001,K1=5000t,Gec=DIK1,Pin=24,Qkm=B", "",
                     "Tur=40,Tj=60", "1LIN10K", thickFilmHybrid5000, thickFilmHybrid5000, "90.154"},
        HandbookCase{"thinFilmHybrid200Transistors", "Aic", "Bac=1520,Tec=0001,K1=200t,Gec=DIK1,Pin=16,Qkm=B", "",
                     "Tur=40,Tj=50", "1LIN300", thinFilmHybrid200, thinFilmHybrid200, "36.557"},
        HandbookCase{"gaasMmic50Elements", "Gb", "Bac=1683,Tec=6001,K1=50t,Gec=DIK1,Pin=14,Qkm=B", "",
                     "Tur=40,Tj=100", "1MMIC100", mmicLowNoise, mmicDriver, "4.23/7.85"},
        HandbookCase{"dram65536Bits", "Gb", "Bac=1130,Tec=4001,K1=65536b,Gec=DIK1,Pin=16,Qkm=B", "", Junction55,
                     "1MEMDRAM64K", dram64K, dram64K, "4.915"},
        HandbookCase{"dotMatrixFiveCharacters", "Gb", "Bac=3223,Tec=0000,Vf=175,Qkm=JANTX", "", "Tur=40,Tj=40",
                     "3DISPARR", dotMatrix5, dotMatrix5},
        HandbookCase{"sixteenSegmentDisplay", "Gb", "Bac=3222,Tec=0000,Vf=64,Qkm=JANTX", "", "Tur=40,Tj=50",
                     "3DISPSEG", sixteenSegment4, sixteenSegment4, "3.550"},
        HandbookCase{"dotMatrixWithDriverTwoCharacters", "Auc", "Bac=3224,Tec=0000,Vf=70,Qkm=JAN", "",
                     "Tur=40,Tj=60", "3DISPARRIC", dotMatrixDriver2, dotMatrixDriver2, "18.222"},
        HandbookCase{"mercuryWettedReedRelay", "Aic", "Bac=5320,Tec=1300,Vf=1,Imax=1,Qkm=M", "Ib=.2,Lab=2,Kl=R,Sh=10",
                     "Tur=50,Tb=50", "5RELMWREED", mercuryWettedReed, mercuryWettedReed, "53.596"},
        HandbookCase{"mercuryWettedReedRelayLowerQuality", "Gf", "Bac=5320,Tec=1300,Vf=1,Imax=2,Qkm=Lower",
                     "Ib=1,Lab=2,Kl=R,Sh=5", "Tur=40,Tb=60", "5RELMWREED", mercuryWettedReedLower,
                     mercuryWettedReedLower},
        HandbookCase{"dryReedRelayLowerQuality", "Gf", "Bac=5320,Tec=1100,Vf=1,Imax=2,Qkm=Lower", "Ib=1,Lab=2,Kl=R,Sh=5",
                     "Tur=40,Tb=60", "5RELREED", dryReedLower, dryReedLower},
        HandbookCase{"latchingRelayLowerQuality", "Gf", "Bac=5310,Tec=2200,Vf=1,Imax=2,Qkm=Lower",
                     "Ib=1,Lab=2,Kl=R,Sh=5", "Tur=40,Tb=60", "5RELLATCH", latchingLowerMin, latchingLowerMax},
        HandbookCase{"powerRelayLowerQuality", "Gf", "Bac=5330,Tec=2100,Vf=1,Imax=2,Qkm=Lower", "Ib=1,Lab=2,Kl=R,Sh=5",
                     "Tur=40,Tb=60", "5RELPOWER", mediumPowerLowerMin, mediumPowerLowerMax},
        HandbookCase{"timeDelayRelayLowerQuality", "Gf", "Bac=5340,Tec=0000,Vf=1,Imax=2,Qkm=Lower",
                     "Ib=1,Lab=2,Kl=R,Sh=5", "Tur=40,Tb=60", "5RELTD", timeDelayLowerMin, timeDelayLowerMax},
        HandbookCase{"contactorLowerQuality", "Gf", "Bac=5510,Tec=0000,Imax=2,Qkm=Lower", "Ib=1,Lab=2,Kl=R,Sh=10",
                     "Tur=40,Tb=60", "5CONTACTOR", contactorLower, contactorLower},
        HandbookCase{"icSocketGroundFixed", "Gf", "Bac=5240,Tec=1000,Vf=28", "", Passive, "5ICSOCKET", icSocket,
                     icSocket}),
    [](const auto& i) { return std::string(i.param.name); });

// A non-solid tantalum capacitor whose component data name the model of its
// construction takes that construction's one factor of 10.13; the class alone
// leaves the construction open (clTantalumConstructionNotGiven above).
struct ConstructionCase {
    const char* name;
    const char* model;
    double piC;
};
void PrintTo(const ConstructionCase& c, std::ostream* os) { *os << c.name; }

class TantalumConstruction : public ShippedDb, public ::testing::WithParamInterface<ConstructionCase> {};

TEST_P(TantalumConstruction, NamedConstructionTakesItsFactor)
{
    const ConstructionCase& c = GetParam();
    setComponent(QStringLiteral("Re=Ref"), QStringLiteral("Norm=2,Envm=Gb"),
                 QStringLiteral("Bac=4120,Tec=2000,Umax=10,Qkm=M,Bacm=") + QLatin1String(c.model), QStringLiteral("Ub=4"),
                 QStringLiteral("Tur=70,Tb=70"));
    FitMil(listedRunValues());
    const QString& result = p().WorkStr[Slot::R];
    EXPECT_EQ(p().WorkStr[Slot::F].toStdString(), "") << result.toStdString();
    const ParamPair rate = GetParamPair(result, QStringLiteral("Fitm"));
    ASSERT_FALSE(rate.textMin.isEmpty()) << result.toStdString();
    EXPECT_EQ(rate.textMin, rate.textMax) << result.toStdString();
    EXPECT_NEAR(rate.valueMin, clAt70 * c.piC, 1e-3 * clAt70 * c.piC) << result.toStdString();
}

// 10.13 pi_C by construction.
INSTANTIATE_TEST_SUITE_P(Constructions, TantalumConstruction,
                         ::testing::Values(ConstructionCase{"slugAllTantalum", "4CLSLUGTA", 0.30},
                                           ConstructionCase{"foilHermetic", "4CLFOILH", 1.0},
                                           ConstructionCase{"slugHermetic", "4CLSLUGH", 2.0},
                                           ConstructionCase{"foilNonHermetic", "4CLFOILN", 2.5},
                                           ConstructionCase{"slugNonHermetic", "4CLSLUGN", 3.0}),
                         [](const auto& i) { return std::string(i.param.name); });

// A memory class and technology of the list, and the stem of its models' names.
struct MemoryClass {
    const char* name;
    const char* bacTec;
    const char* modelStem;
};
void PrintTo(const MemoryClass& c, std::ostream* os) { *os << c.name; }

// Every memory class and technology of the list.
const MemoryClass MemoryClasses[] = {
    {"romBipolar", "1110,Tec=1001", "1MEMBIPROM"},
    {"romCmos", "1110,Tec=4001", "1MEMROM"},
    {"promBipolar", "1120,Tec=1001", "1MEMBIPROM"},
    {"epromCmos10KCycles", "1120,Tec=4011", "1MEMPROM"},
    {"epromCmos100KCycles", "1120,Tec=4021", "1MEMPROM"},
    {"epromCmosAbove100KCycles", "1120,Tec=4031", "1MEMPROM"},
    {"dramCmos", "1130,Tec=4001", "1MEMDRAM"},
    {"sramBipolar", "1140,Tec=1001", "1MEMBIPSRAM"},
    {"sramCmos", "1140,Tec=4001", "1MEMSRAM"},
    {"eepromCmos", "1160,Tec=4001", "1MEMPROM"},
};

// The model a memory of the given number of bits gets from the failure-rate list.
class MemoryBands : public ShippedDb, public ::testing::WithParamInterface<MemoryClass> {
protected:
    QString modelOf(const QString& bits)
    {
        QString names;
        const QString q = QStringLiteral("Bac=") + QLatin1String(GetParam().bacTec) + QStringLiteral(",K1=") + bits;
        EXPECT_EQ(LesSin(q, 0, QStringLiteral("Bacm"), names).toStdString(), "") << q.toStdString();
        return names.trimmed();
    }
};

// Notice 2 5.2 C1 bands: up to 16K, 16K to 64K, 64K to 256K, 256K to 1M bits, K
// being 1,024 bits; "64Kb" (64,000 bits) is a 64K part as well. Larger memories
// keep the 1M constant.
TEST_P(MemoryBands, EachBandEndsAtTheBinarySizeOfItsName)
{
    const QString stem = QLatin1String(GetParam().modelStem);
    const struct {
        const char* bits;
        const char* band;
    } edges[] = {{"16384b", "16K"},  {"16385b", "64K"},  {"64Kb", "64K"},       {"65536b", "64K"},
                 {"65537b", "256K"}, {"262144b", "256K"}, {"262145b", "1M"},    {"1048576b", "1M"},
                 {"1048577b", "1M"}, {"4194304b", "1M"},  {"1Gb", "1M"},        {"1073741824b", "1M"}};
    for (const auto& e : edges)
        EXPECT_EQ(modelOf(QLatin1String(e.bits)).toStdString(), (stem + QLatin1String(e.band)).toStdString())
            << e.bits;
}

INSTANTIATE_TEST_SUITE_P(
    Classes, MemoryBands,
    ::testing::ValuesIn(MemoryClasses),
    [](const auto& i) { return std::string(i.param.name); });

// The norm's memory bands above 1M end at binary sizes as those below: 4M is
// 4,194,304 bits (2^22), 16M 2^24, 64M 2^26, 256M 2^28, 1G 2^30. A part given by
// its exact bit count and the same part given by its size ("4Mb", 4,000,000
// bits) take one band's rates, and a part 64K bits larger the next band's (a
// complexity is read in single precision, which tells 2^30 + 1 from 2^30 no more).
class NormMemoryBands : public MemoryBands {
protected:
    QString ratesOf(const QString& bits)
    {
        double armin = 0, armax = 0;
        QString dcode;
        const QString q = QStringLiteral("Bac=") + QLatin1String(GetParam().bacTec) + QStringLiteral(",K1=") + bits;
        const QString answer = LesSin(q, 0, QStringLiteral("Armin,Armax,Dcode"), armin, armax, dcode);
        return answer.isEmpty() ? plainNumber(armin) + u'/' + plainNumber(armax) : answer;
    }
};

TEST_P(NormMemoryBands, ExactBitCountAndTypedSizeShareTheBand)
{
    const struct {
        const char* typed;
        double exact;
    } sizes[] = {{"1Mb", 1048576}, {"4Mb", 4194304}, {"16Mb", 16777216}, {"64Mb", 67108864},
                 {"256Mb", 268435456}, {"1Gb", 1073741824}};
    for (const auto& size : sizes) {
        const QString exact = plainNumber(size.exact) + u'b';
        const QString rates = ratesOf(exact);
        EXPECT_EQ(p().WorkStr[Slot::F].toStdString(), "") << exact.toStdString();
        EXPECT_EQ(ratesOf(QLatin1String(size.typed)).toStdString(), rates.toStdString()) << size.typed;
        if (size.exact < 1073741824) {
            EXPECT_NE(ratesOf(plainNumber(size.exact + 65536) + u'b').toStdString(), rates.toStdString())
                << "64K bits above " << exact.toStdString() << " lie in the next band";
        }
    }
    // Beyond the last band of 1G the list has no rate.
    p().WorkStr[Slot::F].clear();
    ratesOf(QStringLiteral("1073807360b"));
    EXPECT_TRUE(p().WorkStr[Slot::F].contains(QStringLiteral("Err=Kom1SAw"))) << p().WorkStr[Slot::F].toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Classes, NormMemoryBands,
    ::testing::ValuesIn(MemoryClasses),
    [](const auto& i) { return std::string(i.param.name); });

// A microcircuit larger than the last row of the handbook's table takes that
// row's die factor C1, and its rate is marked (warning K1Mil); a part within the
// table, and a model without a size limit, is not.
struct LastRowCase {
    const char* name;
    const char* q;
    const char* model;
    bool beyond;
};
void PrintTo(const LastRowCase& c, std::ostream* os) { *os << c.name; }
class BeyondLastRow : public ShippedDb, public ::testing::WithParamInterface<LastRowCase> {};

TEST_P(BeyondLastRow, RateOfTheLastRowIsMarked)
{
    const LastRowCase& c = GetParam();
    setComponent(QStringLiteral("Re=Ref"), QStringLiteral("Norm=2,Envm=Gb"),
                 QLatin1String(c.q) + QStringLiteral(",Gec=DIK1,Pin=40,Qkm=B"), {}, QStringLiteral("Tur=40,Tj=55"));
    FitMil(listedRunValues());
    const QString& result = p().WorkStr[Slot::R];
    EXPECT_EQ(::GetParam(result, QStringLiteral("Bacm")).toStdString(), c.model);
    EXPECT_FALSE(::GetParam(result, QStringLiteral("Fitm")).isEmpty()) << result.toStdString();
    EXPECT_EQ(p().WorkStr[Slot::F].toStdString(), (c.beyond ? ",Warn=K1Mil" : "") + hybridMark(QLatin1String(c.q)))
        << result.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, BeyondLastRow,
    ::testing::Values(LastRowCase{"mosProcessor64Bits", "Bac=1210,Tec=4001,K1=64b", "1MPMOS32", true},
                      LastRowCase{"mosProcessor32Bits", "Bac=1210,Tec=4001,K1=32b", "1MPMOS32", false},
                      LastRowCase{"bipolarProcessor64Bits", "Bac=1210,Tec=1001,K1=64b", "1MPBIP32", true},
                      LastRowCase{"dram1MExact", "Bac=1130,Tec=4001,K1=1048576b", "1MEMDRAM1M", false},
                      LastRowCase{"dramOneBitMore", "Bac=1130,Tec=4001,K1=1048577b", "1MEMDRAM1M", true},
                      LastRowCase{"dram1GExact", "Bac=1130,Tec=4001,K1=1073741824b", "1MEMDRAM1M", true},
                      LastRowCase{"eeprom8Mb", "Bac=1160,Tec=4001,K1=8Mb", "1MEMPROM1M", true},
                      LastRowCase{"bipolarGateArray100KGates", "Bac=1310,Tec=1001,K1=100Kg", "1DIGBIP60K", true},
                      LastRowCase{"bipolarGateArray60KGates", "Bac=1310,Tec=1001,K1=60000g", "1DIGBIP60K", false},
                      // CMOS logic above 60,000 gates takes the VHSIC model, which has no last row
                      LastRowCase{"cmosGateArray100KGates", "Bac=1310,Tec=4001,K1=100Kg", "1VGATEARR", false},
                      LastRowCase{"gaasLogic30KGates", "Bac=1410,Tec=6001,K1=30000g", "1DIGGAAS10K", true},
                      LastRowCase{"bipolarPal20KGates", "Bac=1370,Tec=1101,K1=20000g", "1PLABIP5K", true},
                      LastRowCase{"cmosFpga100KGates", "Bac=1370,Tec=4301,K1=100Kg", "1PLAMOS20K", true},
                      // beyond the last band of the class in the failure-rate list: that
                      // band's model, its last row
                      LastRowCase{"dram2Gb", "Bac=1130,Tec=4001,K1=2Gb", "1MEMDRAM1M", true},
                      LastRowCase{"flash8Gb", "Bac=1160,Tec=4001,K1=8Gb", "1MEMPROM1M", true},
                      LastRowCase{"linear20KTransistors", "Bac=1610,Tec=1001,K1=20000t", "1LIN10K", true},
                      LastRowCase{"mosPla200KGates", "Bac=1370,Tec=4101,K1=200Kg", "1PLAMOS20K", true},
                      LastRowCase{"mosProcessor128Bits", "Bac=1210,Tec=4001,K1=128b", "1MPMOS32", true},
                      LastRowCase{"gaasLogic100KGates", "Bac=1410,Tec=6001,K1=100Kg", "1DIGGAAS10K", true},
                      // MOS standard logic ends at 60,000 gates in the list, as the
                      // handbook's MOS row does: a larger part takes that row, marked
                      LastRowCase{"cmosStandardLogic100KGates", "Bac=1410,Tec=4001,K1=100Kg", "1DIGMOS60K", true},
                      // beyond the last band, where the rate does not depend on the
                      // size: a hybrid transistor array's rate is its transistors', a
                      // VHSIC's die density follows its area; neither is marked
                      LastRowCase{"hybridTransistorArray5000", "Bac=1530,Tec=0001,K1=5000t,Vf=4", "1HYBTRARRAY", false},
                      LastRowCase{"cmosGateArray200MGates", "Bac=1310,Tec=4001,K1=200000000g", "1VGATEARR", false},
                      // hybrids take the linear rows by their size, up to the last
                      LastRowCase{"thickFilmHybrid10000", "Bac=1510,Tec=0001,K1=10000t", "1LIN10K", false},
                      LastRowCase{"thickFilmHybrid20000", "Bac=1510,Tec=0001,K1=20000t", "1LIN10K", true},
                      LastRowCase{"gaasMmic2000", "Bac=1683,Tec=6001,K1=2000t", "1MMIC1K", true},
                      // A/D converters: the list's bands end at 24 bits, the last
                      // one naming the linear row of up to 10,000 transistors. A
                      // 32-bit converter lies beyond that band though within the
                      // row: it takes the band's model, marked all the same
                      LastRowCase{"adConverter24Bits", "Bac=1650,Tec=4001,K1=24b", "1LIN10K", false},
                      LastRowCase{"adConverter32Bits", "Bac=1650,Tec=4001,K1=32b", "1LIN10K", true}),
    [](const auto& i) { return std::string(i.param.name); });

// A part beyond the last band of its class with an individual handbook rate
// (Arem) is computed by that rate, not by the constant of the band's model:
// its rate is not marked as the last row's. Fitm = Kfm x Vf x Arem = 1 x 1 x 50.
TEST_F(ShippedDb, AnIndividualRateBeyondTheLastBandIsNotMarked)
{
    setComponent(QStringLiteral("Re=Ref"), QStringLiteral("Norm=2,Envm=Gb"),
                 QStringLiteral("Bac=1650,Tec=4001,K1=32b,Gec=DIK1,Pin=40,Qkm=B"), QStringLiteral("Arem=50"),
                 QStringLiteral("Tur=40,Tj=55"));
    FitMil(listedRunValues());
    const QString& result = p().WorkStr[Slot::R];
    EXPECT_EQ(::GetParam(result, QStringLiteral("Bacm")).toStdString(), "1LIN10K");
    EXPECT_EQ(::GetParam(result, QStringLiteral("Fitm")).toStdString(), "50") << result.toStdString();
    EXPECT_EQ(p().WorkStr[Slot::F].toStdString(), "") << result.toStdString();
}

// An operating value given without its rating is computed with the model's
// default ratio and told once per position, whichever methods read it: a
// small-signal bipolar transistor (class 2110, model 2TRLFBIP) with Ub 10 and no
// Umax, by the norm, by MIL-HDBK-217F, and by both; a relay (class 5310) with
// Ib 1 and no Imax by MIL-HDBK-217F, whose load factor reads the pair for each
// bound.
struct RatingCase {
    const char* name;
    const char* methods;
    const char* q;
    const char* s;
    const char* codes;
};
void PrintTo(const RatingCase& c, std::ostream* os) { *os << c.name; }
class RatingMissing : public ShippedDb, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(RatingMissing, IsToldOncePerPosition)
{
    const RatingCase& c = GetParam();
    setComponent(QStringLiteral("Re=Ber"), QLatin1String(c.methods), QLatin1String(c.q), QLatin1String(c.s));
    const RunValues run = listedRunValues();
    PosBelastung(run, 0);
    // The run computes the norm's rate only where it is asked for.
    if (run.computes(u'1'))
        FitNorm(run, 0);
    FitMil(run);
    EXPECT_EQ(p().WorkStr[Slot::F].toStdString(), c.codes) << p().WorkStr[Slot::R].toStdString();
}

const char* const SmallSignalTransistor = "Bac=2110,Tec=1000,Gec=TO18,Pin=3,Qkm=JANTX";
INSTANTIATE_TEST_SUITE_P(
    Positions, RatingMissing,
    ::testing::Values(RatingCase{"transistorNorm", "Norm=1,Env=Gb,Tu=40,Envm=Gb", SmallSignalTransistor, "Ub=10",
                                 ",Warn=UbUmax"},
                      RatingCase{"transistorHandbook", "Norm=2,Env=Gb,Tu=40,Envm=Gb", SmallSignalTransistor,
                                 "Ub=10", ",Warn=UbUmax"},
                      RatingCase{"transistorBothMethods", "Norm=12,Env=Gb,Tu=40,Envm=Gb", SmallSignalTransistor,
                                 "Ub=10", ",Warn=UbUmax"},
                      RatingCase{"relayHandbook", "Norm=2,Env=Gb,Tu=40,Envm=Gb", "Bac=5310,Tec=1210,Vf=1,Qkm=M",
                                 "Ib=1,Lab=2,Kl=R,Sh=10", ",Warn=IbImax"}),
    [](const auto& i) { return std::string(i.param.name); });

// Notice 2 5.1 MOS microprocessor of 64 bits with the C1 of the table's last row,
// up to 32 bits: 0.56; 5.8 MOS Ea 0.35 eV at Tj 55; 5.9 hermetic DIP C2 = 2.8e-4
// Np^1.08, 40 pins; 5.10 pi_E Gb 0.5, pi_Q B 1.0 (= 202.33 fit).
TEST_F(ShippedDb, LargerProcessorTakesTheLastRowsDieFactor)
{
    const double expected = fit(0.56 * icTemperature(0.35, 55) + 2.8e-4 * pow(40, 1.08) * 0.5) * 1.0;
    setComponent(QStringLiteral("Re=Ref"), QStringLiteral("Norm=2,Envm=Gb"),
                 QStringLiteral("Bac=1210,Tec=4001,K1=64b,Gec=DIK1,Pin=40,Qkm=B"), {}, QStringLiteral("Tur=40,Tj=55"));
    FitMil(listedRunValues());
    const ParamPair rate = GetParamPair(p().WorkStr[Slot::R], QStringLiteral("Fitm"));
    EXPECT_NEAR(rate.valueMin, expected, 1e-3 * expected) << p().WorkStr[Slot::R].toStdString();
    EXPECT_NEAR(rate.valueMax, expected, 1e-3 * expected);
}

// Notice 2 5.1 MOS microprocessor of 128 bits, beyond the last band of its
// class (64 bits) and the handbook's last row (up to 32 bits): C1 0.56 of that
// row; 5.8 MOS Ea 0.35 eV at Tj 80: pi_T = 0.1 exp(0.35/8.617e-5 (1/298 - 1/353))
// = 0.83627; 5.9 hermetic pin grid array C2 = 2.8e-4 Np^1.08 with 200 pins =
// 0.085448; 5.10 pi_E Gb 0.5, pi_Q B 1.0: (0.56 x 0.83627 + 0.085448 x 0.5) x 1
// = 0.51103 per 10^6 h = 511.03 fit, marked K1Mil.
TEST_F(ShippedDb, ProcessorBeyondTheListTakesTheLastRowsDieFactor)
{
    const double expected = fit(0.56 * icTemperature(0.35, 80) + 2.8e-4 * pow(200, 1.08) * 0.5) * 1.0;
    EXPECT_NEAR(expected, 511.03, 0.005);
    setComponent(QStringLiteral("Re=Ref"), QStringLiteral("Norm=2,Envm=Gb"),
                 QStringLiteral("Bac=1210,Tec=4001,K1=128b,Gec=PGAK,Pin=200,Qkm=B"), {}, QStringLiteral("Tur=40,Tj=80"));
    FitMil(listedRunValues());
    const QString& r = p().WorkStr[Slot::R];
    EXPECT_EQ(::GetParam(r, QStringLiteral("Bacm")), QStringLiteral("1MPMOS32"));
    EXPECT_EQ(::GetParam(r, QStringLiteral("C1m")), QStringLiteral("560")); // 0.56 per 10^6 h in fit
    const ParamPair rate = GetParamPair(r, QStringLiteral("Fitm"));
    EXPECT_NEAR(rate.valueMin, expected, 0.0005) << r.toStdString();
    EXPECT_NEAR(rate.valueMax, expected, 0.0005);
    EXPECT_EQ(p().WorkStr[Slot::F].toStdString(), ",Warn=K1Mil");
}

// The factors a relay's MIL line shows give its rate: nothing multiplies it
// unseen. Notice 2 13.1 mercury-wetted reed relay rated 85 degC, body temperature
// 40 + 10 K: lambda_b = 0.00555 exp(((50+273)/352)^15.7) (= 7.19 fit); operating
// conditions without a load given: the class's low-level load, whose factor is
// the program's own 1.33, which no table of the handbook gives (docs/installation.md,
// "Relays: the low-level load"); pi_C SPST 1.00; pi_CYC 5/h / 10 = 0.5; pi_F mercury wetted 1;
// pi_Q of the default class R/P: R .10, P .30; pi_E Gb 1 (= 0.478 / 1.435 fit).
TEST_F(ShippedDb, RelayLineShowsEveryFactorOfItsRate)
{
    const double base = fit(0.00555 * exp(pow((50 + 273) / 352.0, 15.7))) * 1.33 * 1.00 * 0.5 * 1;
    setComponent(QStringLiteral("Re=Ber"), QStringLiteral("Norm=2,Envm=Gb"),
                 QStringLiteral("Bac=5320,Tec=1300,Vf=1"), QStringLiteral("Tei=10,Sh=5"),
                 QStringLiteral("Tur=40,Tb=50"));
    FitMil(listedRunValues());
    const QString& result = p().WorkStr[Slot::R];
    EXPECT_EQ(p().WorkStr[Slot::F].toStdString(), "") << result.toStdString();
    const ParamPair rate = GetParamPair(result, QStringLiteral("Fitm"));
    EXPECT_NEAR(rate.valueMin, base * 0.10, 1e-3 * base * 0.10) << result.toStdString();
    EXPECT_NEAR(rate.valueMax, base * 0.30, 1e-3 * base * 0.30) << result.toStdString();
    // The product of the shown base rate and factors, within their rounding.
    MinMax shown{1, 1};
    for (const QString& key : {QStringLiteral("Arm"), PiMark + QStringLiteral("fm"), PiMark + QStringLiteral("cm"),
                               PiMark + QStringLiteral("lm"), PiMark + QStringLiteral("cycm"),
                               PiMark + QStringLiteral("qm"), PiMark + QStringLiteral("em")}) {
        if (GetParamView(result, key).isEmpty())
            continue;
        const ParamPair f = GetParamPair(result, key);
        shown.min *= f.valueMin;
        shown.max *= f.valueMax;
    }
    EXPECT_NEAR(shown.min, rate.valueMin, 5e-3 * rate.valueMin) << result.toStdString();
    EXPECT_NEAR(shown.max, rate.valueMax, 5e-3 * rate.valueMax) << result.toStdString();
}

// A display's line shows the characters its rate counts and the constants with
// the digits the rate uses: the diode-array display with logic chip adds 0.133
// fit (0.09 + 0.043, Notice 2 6.12), shown as such, not as 0.13; 70 dots are 2
// characters of 5 x 7.
TEST_F(ShippedDb, DisplayLineShowsCharactersAndConstantsWhole)
{
    setComponent(QStringLiteral("Re=Ref"), QStringLiteral("Norm=2,Envm=Gb"),
                 QStringLiteral("Bac=3224,Tec=0000,Vf=70,Qkm=JANTX"), {}, QStringLiteral("Tur=40,Tj=60"));
    FitMil(listedRunValues());
    const QString& result = p().WorkStr[Slot::R];
    EXPECT_EQ(::GetParam(result, QStringLiteral("C1m")).toStdString(), "0.17");
    EXPECT_EQ(::GetParam(result, QStringLiteral("C2m")).toStdString(), "0.133");
    EXPECT_EQ(::GetParam(result, QStringLiteral("Chrm")).toStdString(), "2");
}

// The factors a microcircuit's handbook line shows give its rate to the decimals the
// rate is printed with: (C1m x pi_tm x pi_am + C2m x pi_em) x pi_qm, each as shown
// (a factor not shown is 1). With pi_T shown to two decimals the product missed the
// rate by 1.4 to 2.4 % (the processor below: 0.84 for 0.83627, 514.1 for 511.0).
struct IcLine {
    const char* name;
    const char* environment;
    const char* q;
    const char* r;
};
void PrintTo(const IcLine& c, std::ostream* os) { *os << c.name; }
class IcLineFactors : public ShippedDb, public ::testing::WithParamInterface<IcLine> {};

TEST_P(IcLineFactors, ShownFactorsGiveTheRateAsPrinted)
{
    const IcLine& c = GetParam();
    setComponent(QStringLiteral("Re=Ref"), QStringLiteral("Norm=2,Envm=") + QLatin1String(c.environment),
                 QLatin1String(c.q), {}, QLatin1String(c.r));
    FitMil(listedRunValues());
    const QString& r = p().WorkStr[Slot::R];
    const ParamPair rate = GetParamPair(r, QStringLiteral("Fitm"));
    ASSERT_FALSE(rate.textMin.isEmpty()) << r.toStdString();
    auto shown = [&](const QString& key) {
        const ParamPair f = GetParamPair(r, key);
        return f.textMin.isEmpty() ? std::pair{1.0, 1.0} : std::pair{f.valueMin, f.valueMax};
    };
    const auto c1 = shown(QStringLiteral("C1m"));
    const auto piT = shown(PiMark + QStringLiteral("tm"));
    const auto piA = shown(PiMark + QStringLiteral("am"));
    const auto c2 = shown(QStringLiteral("C2m"));
    const auto piE = shown(PiMark + QStringLiteral("em"));
    const auto piQ = shown(PiMark + QStringLiteral("qm"));
    const double productMin = (c1.first * piT.first * piA.first + c2.first * piE.first) * piQ.first;
    const double productMax = (c1.second * piT.second * piA.second + c2.second * piE.second) * piQ.second;
    // Half a unit of the last decimal the rate is printed with.
    auto half = [](double v) { return 0.5 * std::pow(10.0, -printedRateDecimals(v)); };
    EXPECT_NEAR(productMin, rate.valueMin, half(rate.valueMin)) << r.toStdString();
    EXPECT_NEAR(productMax, rate.valueMax, half(rate.valueMax)) << r.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Microcircuits, IcLineFactors,
    ::testing::Values(IcLine{"mosProcessor128BitsAt80", "Gb", "Bac=1210,Tec=4001,K1=128b,Gec=PGAK,Pin=200,Qkm=B",
                             "Tur=40,Tj=80"},
                      IcLine{"thickFilmHybridAt60", "Gb", "Bac=1510,Tec=0001,K1=5000t,Gec=DIK1,Pin=24,Qkm=B",
                             "Tur=40,Tj=60"},
                      IcLine{"bipolarLogicAt55GroundMobile", "Gm", "Bac=1410,Tec=1001,K1=1000g,Gec=DIK1,Pin=14,Qkm=B",
                             "Tur=40,Tj=55"},
                      IcLine{"bipolarLogicRangeLowerClass", "Gb",
                             "Bac=1410,Tec=1001,K1=1000g,Gec=DIK1,Pin=14,Qkm=B-1", "Tur=40,Tj=45/70"},
                      IcLine{"gaasLogicAt100", "Gb", "Bac=1410,Tec=6001,K1=5000g,Gec=DIK1,Pin=40,Qkm=B",
                             "Tur=40,Tj=100"},
                      IcLine{"gaasMmicAt100", "Gb", "Bac=1683,Tec=6001,K1=50t,Gec=DIK1,Pin=14,Qkm=B",
                             "Tur=40,Tj=100"}),
    [](const auto& i) { return std::string(i.param.name); });

// No factor of 0 stands for a computed rate, and no pair whose minimum lies above
// its maximum: at a junction of -255 degC (Tu 40 and a sub-list 300 K colder) the
// die's temperature factor 0.1 exp(-0.4/8.617e-5 (1/18 - 1/298)) is about 1e-106 and
// reads 0; the position gets the code NullMil and no handbook rate.
TEST_F(ShippedDb, AFactorOfZeroGivesNoRateButItsCode)
{
    setComponent(QStringLiteral("Re=Ref"), QStringLiteral("Norm=2,Envm=Gb"),
                 QStringLiteral("Bac=1410,Tec=1001,K1=1000g,Gec=DIK1,Pin=14,Qkm=B"), {},
                 QStringLiteral("Tur=-260,Tj=-255/-230"));
    FitMil(listedRunValues());
    const QString& r = p().WorkStr[Slot::R];
    EXPECT_EQ(p().WorkStr[Slot::F].toStdString(), ",Err=NullMil") << r.toStdString();
    EXPECT_EQ(::GetParam(r, QStringLiteral("Fitm")).toStdString(), "") << r.toStdString();
}

// Bipolar programmable logic: the handbook's first band ends at 200 gates, the norm
// list's at 500. The model takes the 200-gate row; the norm rate of a 150-gate part
// still comes from the norm's 500-gate row.
TEST_F(ShippedDb, BipolarProgrammableLogicHasTheTwoHundredGateBand)
{
    const QString pal = QStringLiteral("Bac=1370,Tec=1101,K1=");
    for (const auto& [gates, model] : {std::pair{"200g", "1PLABIP200"}, std::pair{"201g", "1PLABIP1K"},
                                       std::pair{"500g", "1PLABIP1K"}}) {
        QString names;
        EXPECT_EQ(LesSin(pal + QLatin1String(gates), 0, QStringLiteral("Bacm"), names).toStdString(), "");
        EXPECT_EQ(names.trimmed().toStdString(), model) << gates;
    }
    double armin = 0, armax = 0;
    QString dcode;
    EXPECT_EQ(LesSin(pal + QStringLiteral("150g"), 0, QStringLiteral("Armin,Armax,Dcode"), armin, armax, dcode)
                  .toStdString(),
              "");
    EXPECT_EQ(armin, 6);
    EXPECT_EQ(armax, 18);
    EXPECT_EQ(dcode.toStdString(), "1370");
    EXPECT_EQ(p().WorkStr[Slot::F].toStdString(), "");
}

// Every row of the model records and factor tables says which edition of the
// handbook and which section, down to its subsection ("10.13", not "10"), its
// values come from; a row whose values could not be checked says why.
TEST_F(ShippedDb, EveryMilRowNamesEditionAndSection)
{
    const QRegularExpression source(QStringLiteral("^MIL-HDBK-217F (\\(1991\\)|Notice 2) \\d+\\.\\d+\\b"));
    const QRegularExpression reason(QStringLiteral("\\(unverified: \\w+( \\S+){3,}\\)$"));
    for (const char* table : {"MILFITNAME", "MILFUNKT"}) {
        Snapshot s = db().snapshot(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(table)));
        ASSERT_GT(s.recordCount(), 20) << table;
        for (s.moveFirst(); !s.eof(); s.moveNext()) {
            const QString quelle = s.text(QStringLiteral("Quelle"));
            EXPECT_TRUE(source.match(quelle).hasMatch())
                << table << " " << s.text(0).toStdString() << ": \"" << quelle.toStdString() << "\"";
            if (quelle.contains(QStringLiteral("unverified"))) {
                EXPECT_TRUE(reason.match(quelle).hasMatch())
                    << table << " " << s.text(0).toStdString() << " does not say why: \"" << quelle.toStdString() << "\"";
            }
        }
    }
}

// A model record that serves parts beyond the last row of its table: a part at
// the row's upper bound and one a unit above it both take the die factor C1 of
// that row, as the handbook prints it; only the larger one is marked (K1Mil).
// C1 per 10^6 hours, Notice 2: 5.1 microprocessors up to 32 bits, logic and gate
// arrays 30,001-60,000 gates, PLA/PAL bipolar 1,001-5,000 and MOS 5,001-20,000
// gates, linear 1,001-10,000 transistors; 5.2 memories 256K-1M bits; 5.4
// digital GaAs 1,001-10,000 active elements.
struct LastRowRate {
    const char* name;
    const char* q;        // the part's class and technology
    const char* atBound;  // K1 at the last row's upper bound
    const char* beyond;   // K1 a unit above it
    const char* model;
    double c1;            // per 10^6 hours
};
void PrintTo(const LastRowRate& c, std::ostream* os) { *os << c.name; }
class LastRowRates : public ShippedDb, public ::testing::WithParamInterface<LastRowRate> {
protected:
    // The die factor C1m of the part in fit, and its warnings.
    std::pair<double, QString> dieFactorOf(const char* k1)
    {
        setComponent(QStringLiteral("Re=Ref"), QStringLiteral("Norm=2,Envm=Gb"),
                     QLatin1String(GetParam().q) + QStringLiteral(",K1=") + QLatin1String(k1) +
                         QStringLiteral(",Gec=DIK1,Pin=40,Qkm=B"),
                     {}, QStringLiteral("Tur=40,Tj=55"));
        FitMil(listedRunValues());
        const QString& result = p().WorkStr[Slot::R];
        EXPECT_EQ(::GetParam(result, QStringLiteral("Bacm")).toStdString(), GetParam().model) << k1;
        return {readLeadingNumber(::GetParam(result, QStringLiteral("C1m"))), p().WorkStr[Slot::F]};
    }
};

TEST_P(LastRowRates, ALargerPartTakesTheLastRowsDieFactorMarked)
{
    const double c1 = fit(GetParam().c1);
    const auto [atBound, boundWarnings] = dieFactorOf(GetParam().atBound);
    EXPECT_NEAR(atBound, c1, 1e-9 * c1);
    EXPECT_EQ(boundWarnings.toStdString(), "");
    const auto [beyond, beyondWarnings] = dieFactorOf(GetParam().beyond);
    EXPECT_NEAR(beyond, c1, 1e-9 * c1);
    EXPECT_EQ(beyondWarnings.toStdString(), ",Warn=K1Mil");
}

INSTANTIATE_TEST_SUITE_P(
    Table, LastRowRates,
    ::testing::Values(
        LastRowRate{"bipolarProcessor", "Bac=1210,Tec=1001", "32b", "33b", "1MPBIP32", 0.24},
        LastRowRate{"mosProcessor", "Bac=1210,Tec=4001", "32b", "33b", "1MPMOS32", 0.56},
        LastRowRate{"bipolarGateArray", "Bac=1310,Tec=1001", "60000g", "60001g", "1DIGBIP60K", 0.080},
        LastRowRate{"bipolarPal", "Bac=1370,Tec=1101", "5000g", "5001g", "1PLABIP5K", 0.042},
        LastRowRate{"mosPal", "Bac=1370,Tec=4101", "20000g", "20001g", "1PLAMOS20K", 0.0068},
        LastRowRate{"linear", "Bac=1610,Tec=1001", "10000t", "10001t", "1LIN10K", 0.060},
        LastRowRate{"mosRom", "Bac=1110,Tec=4001", "1048576b", "1048577b", "1MEMROM1M", 0.0052},
        LastRowRate{"mosProm", "Bac=1120,Tec=4011", "1048576b", "1048577b", "1MEMPROM1M", 0.0068},
        LastRowRate{"mosDram", "Bac=1130,Tec=4001", "1048576b", "1048577b", "1MEMDRAM1M", 0.010},
        LastRowRate{"mosSram", "Bac=1140,Tec=4001", "1048576b", "1048577b", "1MEMSRAM1M", 0.062},
        LastRowRate{"bipolarRom", "Bac=1110,Tec=1001", "1048576b", "1048577b", "1MEMBIPROM1M", 0.075},
        LastRowRate{"bipolarSram", "Bac=1140,Tec=1001", "1048576b", "1048577b", "1MEMBIPSRAM1M", 0.042},
        LastRowRate{"gaasLogic", "Bac=1410,Tec=6001", "10000g", "10001g", "1DIGGAAS10K", 51}),
    [](const auto& i) { return std::string(i.param.name); });

// The summary position of a sub-list has its MIL-HDBK-217F model, so that the
// reports do not show the MIL result of every list as incomplete.
TEST_F(ShippedDb, SummaryPositionHasAMilRate)
{
    setComponent(QStringLiteral("Re=Ref"), QStringLiteral("Norm=2,Envm=Gb"), QStringLiteral("Bac=5112"), {},
                 QStringLiteral("Tur=40,Tb=40"));
    FitMil(listedRunValues());
    EXPECT_EQ(p().WorkStr[Slot::F].toStdString(), "");
    // reflow solder .069 per connection, pi_E Gb 1
    EXPECT_EQ(GetParam(p().WorkStr[Slot::R], QStringLiteral("Fitm")).toStdString(), "0.069");
}

// Relays have no environment factor for cannon launch in the handbook: the model
// stops with its code rather than count a factor of 0.
TEST_F(ShippedDb, RelayInAnEnvironmentWithoutFactorReportsTheCode)
{
    setComponent(QStringLiteral("Re=Ref"), QStringLiteral("Norm=2,Envm=Cl"), QStringLiteral("Bac=5310,Tec=1210,Vf=1"),
                 {}, QStringLiteral("Tur=40,Tb=60"));
    FitMil(listedRunValues());
    EXPECT_TRUE(p().WorkStr[Slot::F].contains(QStringLiteral("Err=EnvMil"))) << p().WorkStr[Slot::F].toStdString();
    EXPECT_TRUE(GetParam(p().WorkStr[Slot::R], QStringLiteral("Fitm")).isEmpty());
}

} // namespace
