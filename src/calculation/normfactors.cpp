#include "calculation/calcinterface.h"
#include "calculation/keptitems.h"
#include "calculation/norm.h"
#include "calculation/recordconstants.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/program.h"

#include <cmath>

namespace {
constexpr int DivisionByZero = 11;

// Temperature on the Arrhenius scale; the constants are the norm's own, not the
// more precise physical ones.
double arrheniusZ(double celsius)
{
    if (celsius + 273 == 0)
        throw TarnError(QStringLiteral("Division by zero"), DivisionByZero);
    return 11605 * (1.0 / 313 - 1.0 / (celsius + 273));
}

struct TwoTerm {
    double A, Ea1, Ea2;
    double operator()(double x) const
    {
        const double v = A * std::exp(Ea1 * x) + (1 - A) * std::exp(Ea2 * x);
        if (!std::isfinite(v))
            throw OverflowError();
        return v;
    }
};

double num(const QString& list, QStringView key)
{
    return toSingle(readLeadingNumber(GetParamView(list, key)));
}

// A constant of the norm parameter record, as num reads it.
double constant(const QString& record, QStringView key)
{
    return toSingle(recordConstant(record, key));
}

// The component temperature pair of slot 8 for the class digit; Tref where the
// position has none.
MinMax componentTemperature(int classDigit, bool otherClassesUseTref)
{
    const QString& r = prog().WorkStr[Slot::R];
    QStringView key;
    if (classDigit >= 1 && classDigit <= 3)
        key = u"Tj";
    else if (classDigit == 4 || classDigit == 5)
        key = u"Tb";
    else if (!otherClassesUseTref)
        return {0, 0};
    if (!key.isEmpty()) {
        // The pair of the class's key when its lower half has a text.
        const QStringView v = GetParamView(r, key);
        const qsizetype slash = pairSlash(v);
        if (!(slash >= 0 ? v.first(slash) : v).isEmpty())
            return pairOf(v);
    }
    return pairOf(GetParamView(r, u"Tref"));
}

// The temperature the factor holds for where the norm's lower limit replaced
// the component's: "Tjv" (junction) or "Tbv" (body) with the pair taken, so
// that the factor is never shown beside a temperature it was not computed
// with; empty where the component's own temperature was taken.
struct TakenTemperature {
    QString key;
    QString text;
};

TakenTemperature takenTemperature(int classDigit, const MinMax& given, const MinMax& taken)
{
    if (given.min == taken.min && given.max == taken.max)
        return {};
    const QString key = classDigit <= 3 ? QStringLiteral("Tjv") : QStringLiteral("Tbv");
    return {key, FormBerS(float(taken.min), float(taken.max), 1)};
}

// The constants of the temperature model: a few models serve a whole list.
void writeModelConstants(double A, double Ea1, double Ea2)
{
    thread_local KeptItems kept;
    const KeptItems::Key key{A, Ea1, Ea2, 0};
    if (kept.append(key))
        return;
    const qsizetype from = prog().WorkStr[Slot::R].size();
    if (A != 0)
        appendResult(QStringLiteral("A"), plainSingle(A));
    if (Ea1 != 0)
        appendResult(QStringLiteral("Ea1"), plainSingle(Ea1));
    if (Ea2 != 0)
        appendResult(QStringLiteral("Ea2"), plainSingle(Ea2));
    kept.keep(key, from);
}

void writeTemperatureKeys(double A, double Ea1, double Ea2, const QString& tref2Text, const TakenTemperature& taken,
                          double piMin, double piMax)
{
    writeModelConstants(A, Ea1, Ea2);
    if (!tref2Text.isEmpty())
        appendResult(QStringLiteral("Tref2"), tref2Text);
    if (!taken.key.isEmpty())
        appendResult(taken.key, taken.text);
    appendFactor(QStringLiteral("t"), factorFormD(piMin, piMax, 2));
}

void writeNonOperatingKeys(double Rf, double piTob)
{
    if (Rf != 1)
        appendResult(QStringLiteral("Rf"), plainSingle(Rf));
    appendFactor(QStringLiteral("tob"), factorFormD(piTob, piTob, 2));
}
} // namespace

void TempFakt(int ClassDigit, double Tref, double Tlimit, double& PiTMin, double& PiTMax, double& PiTob, double A,
              double Ea1, double Ea2, double Rf, double z)
{
    const TwoTerm g{A, Ea1, Ea2};
    const double tur = num(prog().WorkStr[Slot::R], u"Tur");
    MinMax t = componentTemperature(ClassDigit, false);
    const MinMax given = t;
    if (ClassDigit >= 1 && ClassDigit <= 5) {
        // The norm's model does not hold below its lower limit.
        if (t.min <= Tlimit)
            t.min = Tlimit;
        if (t.max <= Tlimit)
            t.max = Tlimit;
    }
    const double reference = g(arrheniusZ(Tref));
    PiTMin = g(arrheniusZ(t.min)) / reference;
    PiTMax = g(arrheniusZ(t.max)) / reference;
    if (!(PiTMin == 1 && PiTMax == 1))
        writeTemperatureKeys(A, Ea1, Ea2, QString(), takenTemperature(ClassDigit, given, t), PiTMin, PiTMax);
    if (z == 100)
        return;
    PiTob = g(arrheniusZ(tur > Tlimit ? tur : Tlimit)) / reference;
    writeNonOperatingKeys(Rf, PiTob);
}

void TempFakt2(int ClassDigit, double Tref, double Tref2, double Tlimit, double& PiTMin, double& PiTMax,
               double& PiTob, double A, double Ea1, double Ea2, double Rf, double z)
{
    const TwoTerm g{A, Ea1, Ea2};
    const double tur = num(prog().WorkStr[Slot::R], u"Tur");
    // Between Tref2 and the lower limit the model holds at the limit; below
    // Tref2 the second branch takes over.
    auto bounded = [&](double t) { return (t >= Tref2 && t <= Tlimit) ? Tlimit : t; };
    const double reference = g(arrheniusZ(Tref));
    auto factor = [&](double t) {
        if (t < Tref2) {
            if (t + 273 == 0 || Tref2 + 273 == 0)
                throw TarnError(QStringLiteral("Division by zero"), DivisionByZero);
            return g(11605 * (1.0 / (t + 273) - 1.0 / (Tref2 + 273)));
        }
        return g(arrheniusZ(t)) / reference;
    };
    MinMax t = componentTemperature(ClassDigit, true);
    const MinMax given = t;
    t.min = bounded(t.min);
    t.max = bounded(t.max);
    PiTMin = factor(t.min);
    PiTMax = factor(t.max);
    if (!(PiTMin == 1 && PiTMax == 1))
        writeTemperatureKeys(A, Ea1, Ea2, (t.min < Tref2 || t.max < Tref2) ? plainSingle(Tref2) : QString(),
                             takenTemperature(ClassDigit, given, t), PiTMin, PiTMax);
    if (z == 100)
        return;
    PiTob = factor(bounded(tur));
    writeNonOperatingKeys(Rf, PiTob);
}

namespace {
// A ratio of operating value to rating, given directly, computed, or the
// record's default for the mode (documented under vKey).
MinMax stressRatio(RateConditions mode, double given, double operating, double rating, const QString& warning,
                   const QString& record, const char* refKey, const char* berKey, const QString& vKey)
{
    if (const std::optional<double> ratio = ratioToRating(given, operating, rating, warning)) {
        const double v = toSingle(*ratio);
        return {v, v};
    }
    if (mode == RateConditions::Reference) {
        const ParamPair d = GetParamPair(record, QLatin1String(refKey));
        if (!d.textMin.isEmpty())
            appendResult(vKey, d.textMin);
        return {d.valueMin, d.valueMax};
    }
    if (mode == RateConditions::Operating) {
        const ParamPair d = GetParamPair(record, QLatin1String(berKey));
        if (!d.textMin.isEmpty())
            appendResult(vKey, d.textMin + u'/' + d.textMax);
        return {d.valueMin, d.valueMax};
    }
    return {0, 0};
}

double expFactor(double c, double x, double exponent, double reference)
{
    const double v = std::exp(c * (std::pow(x, exponent) - std::pow(reference, exponent)));
    if (!std::isfinite(v))
        throw OverflowError();
    return v;
}

// Current part of the relay and switch classes: the ratio to the nominal
// current, at least floor.
double currentPart(const QString& data, const QString& stress, const QString& record, double floor)
{
    const double ib = num(stress, u"Ib");
    const double inen = num(data, u"Inen");
    double i = num(stress, u"Vie");
    if (i == 0)
        i = toSingle(ratioToRating(0, ib, inen, QStringLiteral("IbInen")).value_or(0));
    const double viref = constant(record, u"Viref");
    if (i == 0)
        i = viref;
    if (i < floor)
        i = floor;
    const double c4 = constant(record, u"C4");
    return c4 > 0 ? expFactor(c4, i, constant(record, u"C5"), viref) : 1;
}

// The factor of the applied voltage: the one given, else the record's for the
// reference or operating conditions.
MinMax appliedVoltageFactor(RateConditions Conditions, double ub, const QString& record)
{
    MinMax u{ub, ub};
    if (ub == 0) {
        if (Conditions == RateConditions::Reference)
            u = readPair(record, QStringLiteral("Uref"));
        else if (Conditions == RateConditions::Operating)
            u = readPair(record, QStringLiteral("Uber"));
    }
    if (u.min > 0)
        appendResult(QStringLiteral("Ubv"), plainSingle(u.min) + (u.min != u.max ? u'/' + plainSingle(u.max) : QString()));
    const double c1 = constant(record, u"C1"), c2 = constant(record, u"C2"), uref = constant(record, u"Uref");
    return {expFactor(c1, u.min, c2, uref), expFactor(c1, u.max, c2, uref)};
}

// The factor of a step table: entries "1", "2", ... of bound/factor, ascending
// bounds; the first bound at or above the ratio gives it. False when the table
// ends below the ratio.
bool stepTableFactor(const QString& record, double ratio, double& s)
{
    for (int k = 1;; ++k) {
        const ParamPair e = GetParamPair(record, QString::number(k));
        if (e.valueMin == 0) {
            appendErr(QStringLiteral("UlampSAw"));
            return false;
        }
        if (e.valueMin >= ratio) {
            s = e.valueMax;
            return true;
        }
    }
}
} // namespace

bool FaktorSpannungStrom(RateConditions Conditions, const QString& data, const QString& stress, int Class,
                         const QString& record, double& sMin, double& sMax)
{
    sMin = sMax = 1;
    bool alwaysWrite = false;
    const double ub = num(stress, u"Ub");
    switch (Class) {
    case 14: {
        const MinMax v = appliedVoltageFactor(Conditions, ub, record);
        sMin = v.min;
        sMax = v.max;
        break;
    }
    case 16:
    case 21:
    case 31:
    case 41: {
        const MinMax v = stressRatio(Conditions, num(stress, u"Vue"), ub, num(data, u"Umax"), QStringLiteral("UbUmax"), record,
                                     "Vref", "Vber", QStringLiteral("Vuv"));
        const double c3 = constant(record, u"C3");
        if (c3 > 0) {
            const double c2 = constant(record, u"C2"), vref = constant(record, u"Vref");
            sMin = expFactor(c3, v.min, c2, vref);
            sMax = expFactor(c3, v.max, c2, vref);
        }
        break;
    }
    case 32: {
        const MinMax i = stressRatio(Conditions, num(stress, u"Vie"), num(stress, u"Ib"), num(data, u"Imax"), QStringLiteral("IbImax"),
                                     record, "Viref", "Viber", QStringLiteral("Viv"));
        const double c4 = constant(record, u"C4");
        if (c4 > 0) {
            const double c5 = constant(record, u"C5"), viref = constant(record, u"Viref");
            sMin = expFactor(c4, i.min, c5, viref);
            sMax = expFactor(c4, i.max, c5, viref);
        }
        break;
    }
    case 37: {
        const MinMax v = stressRatio(Conditions, num(stress, u"Vue"), ub, num(data, u"Unen"), QStringLiteral("UbUnen"), record,
                                     "Vref", "Vber", QStringLiteral("Vuv"));
        if (!stepTableFactor(record, v.min, sMin) || !stepTableFactor(record, v.max, sMax))
            return false;
        break;
    }
    case 55:
    case 58: {
        const double c1 = constant(record, u"C1"), c2 = constant(record, u"C2"), uref = constant(record, u"Uref");
        double u = uref;
        if (ub != 0) {
            appendResult(QStringLiteral("Uref"), GetParam(record, QStringLiteral("Uref")));
            alwaysWrite = true;
            u = ub;
        }
        double sv = expFactor(c1, u, c2, uref);
        if (sv < 1)
            sv = 1;
        sMin = sMax = currentPart(data, stress, record, Class == 58 ? 0.5 : 0) * sv;
        break;
    }
    case 59:
        sMin = sMax = currentPart(data, stress, record, 0.1);
        break;
    default:
        return true;
    }
    if (sMin != 1 || sMax != 1 || alwaysWrite)
        appendFactor(QStringLiteral("s"), factorFormD(sMin, sMax, 2));
    return true;
}

void FaktorKontaktlast(RateConditions Conditions, const QString& stress, const QString& record, double& laMin,
                       double& laMax)
{
    const bool ref = Conditions == RateConditions::Reference;
    const bool ber = Conditions == RateConditions::Operating;
    struct Texts {
        QString lower, upper;
    };
    // The user's value, else the record's default for the mode (documented).
    auto choose = [&](const char* key, const char* refKey, const char* berKey, const QString& docKey,
                      bool documentOnlyWhenBoth) {
        const QString given = GetParam(stress, QLatin1String(key));
        if (!given.isEmpty())
            return Texts{given, given};
        if (!ref && !ber)
            return Texts{};
        const ParamPair d = GetParamPair(record, QLatin1String(ref ? refKey : berKey));
        if (!documentOnlyWhenBoth || (!d.textMin.isEmpty() && !d.textMax.isEmpty()))
            appendResult(docKey, d.textMin + (d.textMin != d.textMax ? u'/' + d.textMax : QString()));
        return Texts{d.textMin, d.textMax};
    };
    const Texts lab = choose("Lab", "Labv", "Labvb", QStringLiteral("Labv"), false);
    const Texts kl = choose("Kl", "Klv", "Klvb", QStringLiteral("Klv"), false);
    const Texts acdc = choose("Acdc", "Acdcv", "Acdcvb", QStringLiteral("Acdcv"), true);
    // The factor of the load type and class for the current kind; a record
    // that does not tell the kinds apart (no key with it) has one factor for
    // both, that of the key without it: the kind of current, which the
    // handbook's lamp model also asks, takes no rate away.
    auto factor = [&](const QString& load, const QString& kind) -> double {
        if (load.isEmpty() && kind.isEmpty())
            return 0;
        const QString key = load + kind.toUpper();
        if (kind.isEmpty() || findParamKey(record, key) >= 0)
            return constant(record, key);
        return load.isEmpty() ? 0 : constant(record, load);
    };
    laMin = factor(lab.lower + kl.lower.toUpper(), acdc.lower);
    laMax = factor(lab.upper + kl.upper.toUpper(), acdc.upper);
    if (laMin == 0)
        appendErr(QStringLiteral("KolastSAw"));
    appendFactor(QStringLiteral("la"), factorFormS(laMin, laMax, 1));
}
