#include "calculation/mil.h"
#include "calculation/milshared.h"
#include "calculation/systdb.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"

#include <array>
#include <cmath>

using namespace mil;

namespace {

const QString HybridArray = QStringLiteral("1HYBTRARRAY");

// GaAs dies: digital circuits and MMICs, whose temperature factor is 0.1 at
// 150 degC.
bool gaas(const QString& model)
{
    return model.startsWith(u"1DIGGAAS") || model.startsWith(u"1MMIC");
}

// The application factor of GaAs MMICs: 1 for low-noise and low-power parts,
// 3 for drivers and high-power parts. The data give no application, so the
// pair spans both, as for any other input not given.
constexpr MinMax MmicApplication{1, 3};

// Activation energy (eV) of the die by class group and technology.
double activationEnergy(const QString& model, QStringView bac2, QStringView tec2)
{
    double ea = 0.5;
    static const QStringList fourTenths = {QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("13"),
                                           QStringLiteral("17"), QStringLiteral("20"), QStringLiteral("21"),
                                           QStringLiteral("22"), QStringLiteral("23"), QStringLiteral("25")};
    if (bac2 == u"11")
        ea = 0.6;
    else if (bac2 == u"16")
        ea = 0.65;
    else if (fourTenths.contains(tec2))
        ea = 0.4;
    else if (tec2 == u"14" || tec2 == u"16")
        ea = 0.45;
    else if (tec2 == u"12")
        ea = 0.5;
    else if ((tec2 >= u"30" && tec2 <= u"39") || (tec2 >= u"40" && tec2 <= u"49"))
        ea = 0.35;
    else if (tec2 >= u"50" && tec2 <= u"59")
        ea = 0.5;
    else if (tec2 >= u"60" && tec2 <= u"69")
        ea = 1.5;
    // Digital GaAs dies have 1.4 eV; GaAs MMICs have 1.5 eV.
    if (model.startsWith(u"1DIGGAAS"))
        ea = 1.4;
    else if (model.startsWith(u"1MMIC"))
        ea = 1.5;
    else if (model.startsWith(u"1LIN"))
        ea = 0.65;
    else if (model.startsWith(u"1V"))
        ea = 0.35;
    return toSingle(ea);
}

// Package failure rate of the monolithic model by hermeticity and package kind.
double monolithicPackageRate(QChar tecLast, const QString& gec, int np)
{
    if (tecLast == u'1') {
        if (gec == u"DIK1" || gec == u"CCK" || gec == u"PGAK")
            return 0.28 * std::pow(np, 1.08);
        if (gec == u"DIK" || gec == u"DIK2")
            return 0.09 * std::pow(np, 1.51);
        if (gec == u"FPK")
            return 0.03 * std::pow(np, 1.82);
        if (gec.startsWith(u"TO"))
            return 0.03 * std::pow(np, 2.01);
        appendWarn(QStringLiteral("GecMil"));
        return 0.28 * std::pow(np, 1.08);
    }
    if (tecLast == u'2')
        return 0.36 * std::pow(np, 1.08);
    appendWarn(QStringLiteral("C2Mil"));
    return 0;
}

double vhsicPackageType(const QString& gec)
{
    if (gec == u"DIK" || gec == u"DIK1" || gec == u"DIK2")
        return 1;
    if (gec == u"DIP")
        return 1.3;
    if (gec == u"PGAK")
        return 2.2;
    if (gec == u"PGAP")
        return 2.9;
    if (gec == u"CCK")
        return 4.7;
    if (gec == u"CCP")
        return 6.1;
    appendWarn(QStringLiteral("Gec2Mil"));
    return 6.1;
}

MinMax complexityRange()
{
    QString k1 = GetParam(componentData(), QStringLiteral("K1"));
    MinMax r;
    if (!k1.isEmpty())
        ValBereich(k1, r.min, r.max);
    return r;
}

// Die density factor of VHSIC parts from chip area (mm^2) and feature size (um);
// the handbook's area in cm^2 / 0.21 is the area in mm^2 / 21.
MinMax dieDensityFactor()
{
    const MinMax k1 = complexityRange();
    const bool large = k1.max > 100000;
    const double achip = single(GetParamView(componentData(), QStringLiteral("Achip")));
    const double sac = single(GetParamView(componentData(), QStringLiteral("Sac")));
    const MinMax area = achip == 0 ? (large ? MinMax{80, 200} : MinMax{40, 100}) : MinMax{achip, achip};
    const MinMax feature = sac == 0 ? (large ? MinMax{0.8, 1.0} : MinMax{1.0, 1.25}) : MinMax{sac, sac};
    MinMax cd;
    cd.min = toSingle(area.min * 0.64 / 21 * std::pow(2 / feature.max, 2) + 0.36);
    cd.max = toSingle(area.max * 0.64 / 21 * std::pow(2 / feature.min, 2) + 0.36);
    if (achip == 0 && !resultHasValue(QStringLiteral("Achipv")))
        appendResult(QStringLiteral("Achipv"), FormBerS(area.min, area.max, 1));
    if (sac == 0 && !resultHasValue(QStringLiteral("Sacv")))
        appendResult(QStringLiteral("Sacv"), FormBerS(feature.min, feature.max, 2));
    appendFactor(QStringLiteral("cdm"), factorFormS(cd.min, cd.max, 2));
    return cd;
}

// Whether a model's rate depends on the size of the part (its K1): the die
// factors of the microcircuit tables do; a hybrid transistor array's rate is
// that of its transistors, and a VHSIC's die density follows its chip area, so
// that a part beyond the last row of its table is computed as any other.
bool rateDependsOnSize(const QString& model)
{
    return model != HybridArray && !model.startsWith(u"1V");
}

// A part larger than the last row its die factor comes from (a memory above 1M
// bits, a 64-bit processor) takes that row's factor: no larger one is given.
// The row ends where the record's Kmax says (the last row of the handbook's
// table), or where the last band of the class in the failure-rate list ends
// (pastLastBand: the list had no band for the part, and its last one named the
// model). The warning says that the rate is the last row's, wherever the rate
// is listed or printed; the one place that decides it.
void markBeyondLastRow(const QString& model, const QString& rec, bool pastLastBand)
{
    if (!rateDependsOnSize(model))
        return;
    const double kmax = number(GetParamView(rec, QStringLiteral("Kmax")));
    if (pastLastBand || (kmax > 0 && complexityRange().max > kmax))
        appendWarn(QStringLiteral("K1Mil"));
}

// The die factor C1 of the model record, reported; false (code BacMil) when the
// record has none.
bool dieFactor(const QString& rec, double& c1)
{
    c1 = number(GetParamView(rec, QStringLiteral("Ar")));
    if (!(c1 > 0)) {
        appendErr(QStringLiteral("BacMil"));
        return false;
    }
    appendResult(QStringLiteral("C1m"), constantText(c1));
    return true;
}

// Read/write cycling rate of EEPROMs (Flotox term A1 x B1). The handbook's A1 =
// 6.817e-6 x C takes the total programming cycles C over the part's life; Pcyc
// counts the cycles per 10,000 operating hours and Sylt the life in hours, so that
// C = Pcyc x Sylt / 10,000 (with neither given, 100 to 10,000 cycles over
// 10,000 h). The cycles and the system life are read from the stress data and
// documented in R; they stay in the stress data so that a second calculation of
// the same component gives the same.
MinMax cyclingRate(double tjMax)
{
    const MinMax k1 = complexityRange();
    MinMax cycles;
    const QString pcyc = GetParam(stressData(), QStringLiteral("Pcyc"));
    if (!pcyc.isEmpty()) {
        cycles.min = cycles.max = number(pcyc);
        SetParam(rSection(), QStringLiteral("Pcyc"), pcyc);
    } else {
        cycles = {100, 10000};
        appendResult(QStringLiteral("Pcycv"), QStringLiteral("100/10K"));
    }
    double life = 10000;
    const QString sylt = GetParam(stressData(), QStringLiteral("Sylt"));
    if (!sylt.isEmpty()) {
        life = single(sylt);
        SetParam(rSection(), QStringLiteral("Sylt"), sylt);
    } else {
        appendResult(QStringLiteral("Syltv"), QStringLiteral("10K"));
    }
    const double a1Min = 6.817 * 0.001 * cycles.min * life / 10000;
    const double a1Max = 6.817 * 0.001 * cycles.max * life / 10000;
    const double b1 = std::sqrt(k1.max / 16000) * std::exp(-(15000 / 8.63) * (1 / (tjMax + 273) - 1.0 / 333));
    const MinMax rate{toSingle(a1Min * b1), toSingle(a1Max * b1)};
    appendResult(QStringLiteral("Arcycm"), factorFormS(rate.min, rate.max, 1));
    return rate;
}

// The temperature factor of the die at the junction temperatures, and
// whether this calculation wrote it to the results.
struct DieTemperature {
    MinMax piT;
    bool shown = false;
};

// The temperature factor of the die at the junction temperatures; with the
// activation energy, into the results unless it is 1.
DieTemperature dieTemperatureFactor(const QString& model, QStringView bac, QStringView tec, const MinMax& tj)
{
    const double ea = activationEnergy(model, bac.left(2), tec.left(2));
    // GaAs dies are rated at 150 degC, silicon at 25 degC.
    const double tr = gaas(model) ? 423 : 298;
    auto temperatureFactor = [&](double t) { return 0.1 * std::exp((ea / 8.617) * 100000 * (1 / tr - 1 / (t + 273))); };
    DieTemperature out;
    out.piT = {temperatureFactor(tj.min), temperatureFactor(tj.max)};
    const QString t = factorFormD(out.piT.min, out.piT.max, 2);
    if (t != u"1") {
        if (!resultHasValue(QStringLiteral("Eam")))
            appendResult(QStringLiteral("Eam"), plainNumber(ea, true));
        out.shown = !factorHasValue(QStringLiteral("tm"));
        if (out.shown)
            appendFactor(QStringLiteral("tm"), t);
    }
    return out;
}

// The package factor C2 of the housing and its pins, into the results; false
// for a bare chip, which has no package rate.
bool packageFactor(const QString& q, QStringView tec, bool vhsic, double& c2, bool& shown)
{
    const QString gec = GetParam(q, QStringLiteral("Gec")).toUpper();
    const QChar tecLast = tec.isEmpty() ? QChar() : tec.back();
    if (gec == u"CHIP" || tecLast == u'3') {
        appendErr(QStringLiteral("ChipMil"));
        return false;
    }
    const int np = toInt16(number(GetParamView(q, QStringLiteral("Pin"))));
    c2 = vhsic ? vhsicPackageType(gec) * (2.2 + 0.0172 * np) : monolithicPackageRate(tecLast, gec, np);
    shown = !resultHasValue(QStringLiteral("C2m"));
    if (shown)
        appendResult(QStringLiteral("C2m"), factorFormD(c2, c2, 2));
    return true;
}

} // namespace

namespace {

// What the die and package steps of a monolithic, VHSIC or MMIC model give,
// and which of their factors this calculation wrote to the results.
struct MonolithicTerms {
    double vf = 0;
    MinMax tj, piT, application{1, 1};
    double c2 = 0;
    double eos = 0;
    bool piTShown = false, c2Shown = false;
};

// The partial-use, temperature, application and package factors and, for a
// VHSIC, the overstress rate; false for a bare chip (code written).
bool monolithicTerms(const QString& model, QStringView bac, MonolithicTerms& t)
{
    const QString& q = componentData();
    t.vf = partialUseFactor();
    t.tj = temperaturePair(QStringLiteral("Tj"));
    const QStringView tec = componentDataValue(&ComponentInputs::tec, u"Tec");
    const DieTemperature die = dieTemperatureFactor(model, bac, tec, t.tj);
    t.piT = die.piT;
    t.piTShown = die.shown;
    if (model.startsWith(u"1MMIC")) {
        t.application = MmicApplication;
        if (!factorHasValue(QStringLiteral("am")))
            appendFactor(QStringLiteral("am"), factorFormD(t.application, 2));
    }
    const bool vhsic = model.startsWith(u"1V");
    if (!packageFactor(q, tec, vhsic, t.c2, t.c2Shown))
        return false;
    if (vhsic) {
        t.eos = 65;
        if (!resultHasValue(QStringLiteral("Eosvm")))
            appendResult(QStringLiteral("Eosvm"), FormBerS(65, 65, 1));
    }
    return true;
}

// The key of the die's temperature factor, made once.
const QString& dieTemperatureKey()
{
    static const QString key = piKey(QStringLiteral("tm"));
    return key;
}

// The rate as kept in the results: three decimals, read back in single
// precision.
double keptRate(double rate)
{
    return toSingle(readLeadingNumber(FormBerD(rate, rate, 3)));
}

// The texts a rate is printed with from its value in the results (keptRate):
// at the decimals of its own size and at those of the pair's minimum, as the
// position list prints a pair. Made once a rate: the digits of the factors are
// tried against it in turn.
struct PrintedRate {
    PrintedRate(double kept, int pairDecimals)
    {
        decimals = {printedRateDecimals(kept), pairDecimals};
        texts[0] = FormWert(0, decimals[0], kept);
        // Where its own decimals are the pair's (the minimum's always are), one
        // text serves both.
        texts[1] = decimals[1] == decimals[0] ? texts[0] : FormWert(0, decimals[1], kept);
    }
    std::array<int, 2> decimals{};
    std::array<QString, 2> texts;
};

// Whether a rate worked out from the shown factors prints as the rate.
bool printedAlike(double product, const PrintedRate& rate)
{
    for (size_t i = 0; i < rate.decimals.size(); ++i) {
        // The same decimals give the same text as compared already.
        if (i > 0 && rate.decimals[i] == rate.decimals[0])
            continue;
        if (FormWert(0, rate.decimals[i], product) != rate.texts[i])
            return false;
    }
    return true;
}

// The shown value of a factor at decimals, as a reader takes it from the line.
MinMax shownAt(const MinMax& factor, int decimals)
{
    return pairOf(FormBerD(factor.min, factor.max, decimals));
}

// The decimals of a factor whose term multiplies it by perTerm (by bound): its
// two decimals where they do, more where each of the two factors shown (the
// die's temperature factor and the package rate) may take a quarter of half
// the rate's last printed digit.
int decimalsForTheRate(const MinMax& factor, const MinMax& perTerm, const MinMax& rate)
{
    int decimals = factorDecimals(factor.min, factor.max, 2);
    for (const auto& [multiplier, fit] : {std::pair{perTerm.min, rate.min}, std::pair{perTerm.max, rate.max}}) {
        const double tolerance = 0.5 * std::pow(10.0, -printedRateDecimals(fit)) / 4;
        if (multiplier > 0 && tolerance > 0)
            decimals = std::max(decimals, int(std::ceil(std::log10(0.5 * multiplier / tolerance))));
    }
    return decimals;
}

// The die's temperature factor and the package rate a line shows, given the
// digits that make the rate worked out from the shown factors print as the
// rate (decimalsForTheRate, and one more each while a rate on the edge of a
// printed digit still comes out one unit off), at most 9: the most a fraction
// is written with. Where no digits do (the rate kept with three decimals
// rounds the other way than the product does), the first ones stand. Only the
// factors this calculation wrote are given digits (piTShown, c2Shown); the
// rest of the rate (cycling, overstress) is taken as computed.
void showFactorsToTheRate(const MonolithicTerms& t, const MinMax& perPiT, const MinMax& perC2, const MinMax& rate)
{
    if (!t.piTShown && !t.c2Shown)
        return;
    const MinMax c2{t.c2, t.c2};
    constexpr int MostDecimals = 9;
    const int firstT = std::min(decimalsForTheRate(t.piT, perPiT, rate), MostDecimals);
    const int firstC = std::min(decimalsForTheRate(c2, perC2, rate), MostDecimals);
    const double keptMin = keptRate(rate.min);
    const int pairDecimals = printedRateDecimals(keptMin);
    const PrintedRate printedMin(keptMin, pairDecimals), printedMax(keptRate(rate.max), pairDecimals);
    const auto alikeAt = [&](int dT, int dC) {
        const MinMax piT = t.piTShown ? shownAt(t.piT, dT) : t.piT;
        const MinMax pkg = t.c2Shown ? shownAt(c2, dC) : c2;
        const double restMin = rate.min - perPiT.min * t.piT.min - perC2.min * t.c2;
        const double restMax = rate.max - perPiT.max * t.piT.max - perC2.max * t.c2;
        return printedAlike(perPiT.min * piT.min + perC2.min * pkg.min + restMin, printedMin) &&
               printedAlike(perPiT.max * piT.max + perC2.max * pkg.max + restMax, printedMax);
    };
    int dT = firstT, dC = firstC;
    // Each pair of digits is tried once: the answer for the last one tried
    // decides whether the first ones stand.
    bool alike = alikeAt(dT, dC);
    while (!alike && (dT < MostDecimals || dC < MostDecimals)) {
        dT = std::min(dT + 1, MostDecimals);
        dC = std::min(dC + 1, MostDecimals);
        alike = alikeAt(dT, dC);
    }
    if (!alike) {
        dT = firstT;
        dC = firstC;
    }
    if (t.piTShown)
        SetParam(rSection(), dieTemperatureKey(), FormBerD(t.piT.min, t.piT.max, dT));
    if (t.c2Shown)
        SetParam(rSection(), QStringLiteral("C2m"), FormBerD(t.c2, t.c2, dC));
}

} // namespace

void MilIC(const RunValues& run, const QString& model, double& FitMin, double& FitMax, double Kfm,
           bool pastLastBand)
{
    const bool hybrid = model == HybridArray;
    const bool vhsic = model.startsWith(u"1V");
    // A view: the component data stand unchanged while the rate is made.
    const QStringView bac = componentDataValue(&ComponentInputs::bac, u"Bac");

    // 1. The die complexity factor C1 of the model record
    const QString rec = modelRecord(model);
    double c1 = 0;
    if (!dieFactor(rec, c1))
        return;
    markBeyondLastRow(model, rec, pastLastBand);
    // A thick- or thin-film hybrid is computed as one linear circuit of its
    // transistor count (the handbook's hybrid model sums the parts inside,
    // which the data do not list): its line says so.
    const QStringView bac3 = bac.left(3);
    if (model.startsWith(u"1LIN") && (bac3 == u"151" || bac3 == u"152"))
        appendWarn(QStringLiteral("HybLin"));
    MinMax cd{1, 1};
    if (vhsic)
        cd = dieDensityFactor();
    const ModelTables tables = modelTables(model, rec);
    const QString& qc = tables.qc;
    const QString& ec = tables.ec;

    // 2. A hybrid's own rate; else the partial-use, temperature, application
    // and package factors and, for a VHSIC, the overstress rate
    MonolithicTerms t;
    if (hybrid) {
        MilHL(run, model, FitMin, FitMax, Kfm);
        if (fSection().contains(QStringLiteral("Err=Vf")))
            return;
    } else if (!monolithicTerms(model, bac, t)) {
        return;
    }

    // 3. The quality, environment and cycling factors
    double qMin = 1, qMax = 1;
    if (!MilQFakt(run, model, qc, qMin, qMax))
        return;
    double piE = 1;
    if (!environmentFactor(run, ec, 2, piE))
        return;
    MinMax cyc;
    if (bac.left(3) == u"116")
        cyc = cyclingRate(t.tj.max);

    // 4. The rate of the model
    if (hybrid) {
        FitMin = (1 + 0.2 * piE) * FitMin * qMin * Kfm;
        FitMax = (1 + 0.2 * piE) * FitMax * qMax * Kfm;
        return;
    }
    const double vf = t.vf == 0 ? 1 : t.vf;
    // Kfm multiplies the die term only: the package, overstress and cycling terms
    // belong to the one housing. What multiplies the temperature factor and the
    // package rate in each bound gives them the digits they are shown with.
    MinMax perPiT, perC2;
    if (vhsic) {
        if (!factorHasValue(QStringLiteral("mfgv")))
            appendFactor(QStringLiteral("mfgv"), QStringLiteral("0.55"));
        perPiT = {vf * 0.55 * c1 * cd.min * Kfm, vf * 0.55 * c1 * cd.max * Kfm};
        perC2 = {vf * piE * qMin, vf * piE * qMax};
        FitMin = vf * (0.55 * c1 * t.piT.min * cd.min * Kfm + piE * t.c2 * qMin + t.eos);
        FitMax = vf * (0.55 * c1 * t.piT.max * cd.max * Kfm + piE * t.c2 * qMax + t.eos);
    } else {
        perPiT = {vf * qMin * c1 * t.application.min * Kfm, vf * qMax * c1 * t.application.max * Kfm};
        perC2 = {vf * qMin * piE, vf * qMax * piE};
        FitMin = vf * qMin * (c1 * t.piT.min * t.application.min * Kfm + piE * t.c2 + cyc.min);
        FitMax = vf * qMax * (c1 * t.piT.max * t.application.max * Kfm + piE * t.c2 + cyc.max);
    }
    showFactorsToTheRate(t, perPiT, perC2, {FitMin, FitMax});
}
