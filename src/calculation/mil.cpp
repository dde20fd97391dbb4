#include "calculation/mil.h"
#include "calculation/milshared.h"
#include "calculation/systdb.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/valuecheck.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace mil;

namespace {

void removeBacMilCode()
{
    QString& f = fSection();
    const QString code = QStringLiteral("Err=BacMil");
    const qsizetype at = f.indexOf(code);
    if (at < 0)
        return;
    if (f == code)
        f.clear();
    else if (at == 0)
        f.remove(0, code.size() + 1);
    else if (at + code.size() == f.size())
        f.remove(at - 1, code.size() + 1);
    else
        f.remove(at, code.size() + 1);
}

void splitPair(const QString& text, QString& lower, QString& upper)
{
    const qsizetype slash = pairSlash(text);
    lower = slash < 0 ? text : text.left(slash);
    upper = slash < 0 ? text : text.mid(slash + 1);
}

// No factor of 0 stands beside a rate, no pair whose minimum lies above its
// maximum (a temperature no model is meant for gives both), and no rate beyond
// the numbers a rate is held in (an exponential of a body at 240 degC): such a
// position has no rate of this method, and its code says so, so that the
// method's total is not printed as complete without it. resultsFrom: where the
// model's factors begin in the results.
bool rateStands(double fitMin, double fitMax, qsizetype resultsFrom)
{
    if (fitMin > 0 && fitMax >= fitMin && fitsSingle(fitMax) && !zeroFactorSince(resultsFrom))
        return true;
    appendErr(QStringLiteral("NullMil"));
    return false;
}

// pastLastBand: the model is that of the last band of the class in the
// failure-rate list, taken for a part larger than that band.
void callFamily(const RunValues& run, const QString& model, double& fitMin, double& fitMax, double kfm,
                bool pastLastBand)
{
    switch (model.isEmpty() ? u'\0' : model.front().unicode()) {
    case u'1': MilIC(run, model, fitMin, fitMax, kfm, pastLastBand); break;
    case u'2':
    case u'3': MilHL(run, model, fitMin, fitMax, kfm); break;
    case u'4': MilPas(run, model, fitMin, fitMax, kfm); break;
    case u'5': MilEM(run, model, fitMin, fitMax, kfm); break;
    default:
        // A name of no family is no model of the handbook: the component has
        // no rate of this method, said as for a model the database lacks, so
        // that the method's total is not printed as complete without it.
        appendErr(QStringLiteral("BacMil"));
        break;
    }
}

// Bounds of a rate a model sets.
struct RateBounds {
    double& min;
    double& max;
};

// The rates of the pair of models (the upper one computed only where it is
// another); false, with the code NullMil, when a value of a model left the
// number range: the position has no rate of this method, said so.
bool ratesOfModels(const RunValues& run, const std::pair<QString, QString>& models, double kfm, bool pastLastBand,
                   RateBounds first, RateBounds second)
{
    try {
        callFamily(run, models.first, first.min, first.max, kfm, pastLastBand);
        second.min = first.min;
        second.max = first.max;
        if (models.second != models.first)
            callFamily(run, models.second, second.min, second.max, kfm, pastLastBand);
    } catch (const OverflowError&) {
        appendErr(QStringLiteral("NullMil"));
        return false;
    }
    return true;
}

// A view into the stress or the component data (read as in holds them), valid
// while both stand unchanged.
QStringView valueOfStressOrComponent(const ComponentInputs& in, TextSlice ComponentInputs::*slice, QStringView key)
{
    const QStringView s = GetParamView(stressData(), key);
    return s.isEmpty() ? componentValue(componentData(), in, slice, key) : s;
}

} // namespace

bool MilBlockedBy(const QString& codes)
{
    // The norm and user-list "no rate" codes do not concern this method; any other
    // error code stops it.
    QString rest = codes;
    QString code = GetParam(rest, QStringLiteral("Err"));
    while (code == u"NullFitAws" || code == u"NullFitSin") {
        SetParam(rest, QStringLiteral("Err"), QString());
        code = GetParam(rest, QStringLiteral("Err"));
    }
    return !code.isEmpty();
}

void FitMil(const RunValues& run)
{
    // Views: the component data stand unchanged while the rate is made.
    const ComponentInputs in = componentInputs(componentData());
    const QStringView bac = componentValue(componentData(), in, &ComponentInputs::bac, u"Bac");
    const QStringView prefix3 = bac.left(3);
    const QStringView prefix2 = bac.left(2);

    if (MilBlockedBy(fSection()))
        return;

    QString lower, upper;
    splitPair(componentValue(componentData(), in, &ComponentInputs::bacm, u"Bacm").toString(), lower, upper);
    lower = lower.toUpper();
    upper = upper.toUpper();
    bool hasModel = true;
    bool pastLastBand = false;
    if (lower.isEmpty()) {
        QString names;
        // A part larger than the last band of its class takes the model of that
        // band; the model marks its rate where it depends on the size.
        const QString found = LesSin(componentData(), 0, QStringLiteral("Bacm"), names, {}, {}, {}, 1);
        hasModel = found != u"ABBRUCH";
        if (hasModel) {
            splitPair(names.trimmed(), lower, upper);
            hasModel = !(lower.isEmpty() && upper.isEmpty());
        }
        pastLastBand = hasModel && found.startsWith(u"K1max=");
        const QString drift = GetParam(stressData(), QStringLiteral("Drift"));
        if (hasModel) {
            // Diodes in linear application use the general-purpose analog model.
            if (drift == u"1") {
                if (lower == u"2DIOLFS")
                    lower = QStringLiteral("2DIOLFGPA");
                if (upper == u"2DIOLFS")
                    upper = QStringLiteral("2DIOLFGPA");
            }
            appendResult(QStringLiteral("Bacm"), lower == upper ? lower : lower + u'/' + upper);
        }
    }

    const QStringView kfmText = valueOfStressOrComponent(in, &ComponentInputs::kfm, u"Kfm");
    const double kfm = kfmText.isEmpty() ? 1.0 : number(kfmText);

    const QString aremKey = QStringLiteral("Arem");
    if (!valueOfStressOrComponent(in, &ComponentInputs::arem, aremKey).isEmpty()) {
        const QString& source = GetParamView(stressData(), aremKey).isEmpty() ? componentData() : stressData();
        const ParamPair arem = GetParamPair(source, aremKey);
        double vf = partialUseFactor();
        // The count is part of the individual rate of displays, connectors, relays,
        // switches and hybrid arrays.
        if (prefix3 == u"322" || (prefix2 > u"51" && prefix2 < u"56") || lower == u"1HYBTRARRAY"
            || upper == u"1HYBTRARRAY" || vf == 0)
            vf = 1;
        appendResult(QStringLiteral("Fitm"), FormBerD(kfm * vf * arem.valueMin, kfm * vf * arem.valueMax, 3));
        removeBacMilCode();
        return;
    }
    if (!hasModel)
        return;

    // A model that cannot be computed (its code written) leaves the component
    // without a rate, also when the other bound's model could be.
    const qsizetype codesBefore = fSection().size();
    const qsizetype resultsBefore = rSection().size();
    double l1 = 0, u1 = 0;
    double l2 = 0, u2 = 0;
    if (!ratesOfModels(run, {lower, upper}, kfm, pastLastBand, {l1, u1}, {l2, u2}))
        return;
    if (fSection().indexOf(QStringView(u"Err="), codesBefore) >= 0)
        return;
    const double fitMin = std::min(l1, l2);
    const double fitMax = std::max(u1, u2);
    if (rateStands(fitMin, fitMax, resultsBefore))
        appendResult(QStringLiteral("Fitm"), FormBerD(fitMin, fitMax, 3));
}

namespace {
// The run's quality of the model family; family 3 takes that of family 2.
const FamilyQuality* runQualityOf(const RunValues& run, QChar family)
{
    return run.qualityOf(family == u'3' ? QChar(u'2') : family);
}

// Where the quality comes from: a factor given as a number, or else the class
// (empty when no source names one).
struct QualitySource {
    std::optional<MinMax> factor;
    QString klass;
};

// The most specific source: stress data, component data q (read as in holds
// it), then the run.
QualitySource qualitySource(const QString& q, const ComponentInputs& in, const QString& s,
                            const FamilyQuality* runQuality)
{
    static const QString qem = piKey(QStringLiteral("qem"));
    auto givenPair = [&](const QString& list) {
        const ParamPair p = GetParamPair(list, qem);
        return QualitySource{MinMax{p.valueMin, p.valueMax}, QString()};
    };
    if (!GetParamView(s, qem).isEmpty())
        return givenPair(s);
    QStringView klass = GetParamView(s, u"Qkm");
    if (klass.isEmpty()) {
        if (!componentValue(q, in, &ComponentInputs::qem, qem).isEmpty())
            return givenPair(q);
        klass = componentValue(q, in, &ComponentInputs::qkm, u"Qkm");
    }
    if (klass.isEmpty() && runQuality) {
        if (!runQuality->factor.isEmpty()) {
            const double f = single(runQuality->factor);
            return QualitySource{MinMax{f, f}, QString()};
        }
        return QualitySource{std::nullopt, runQuality->klass};
    }
    return QualitySource{std::nullopt, klass.toString()};
}

} // namespace

bool milClassOverruled(const QString& stress)
{
    const QualitySource source = qualitySource(QString(), ComponentInputs{}, stress, nullptr);
    return source.factor && !GetParamView(stress, QStringLiteral("Qkm")).isEmpty();
}

namespace {

// Default classes: the usual quality of parts bought without a screening
// requirement, by family and hermetic or plastic technology. Empty for a family
// without a default.
QString defaultClass(QChar family, const QString& Qc, const QString& table, QStringView bac2, QStringView tec)
{
    const QChar tecLast = tec.back();
    const QStringView tec2 = tec.left(2);
    if (family == u'1')
        return tecLast == u'1' ? QStringLiteral("B/CSH") : QStringLiteral("CSP");
    if (family == u'2' || family == u'3') {
        QString klass = tecLast == u'0'   ? QStringLiteral("JANTX/Plastic")
                        : tecLast == u'1' ? QStringLiteral("JANTX/Lower")
                                          : QStringLiteral("Plastic");
        // A table without a plastic level (high-frequency transistors) counts
        // plastic parts as its lowest level.
        if (GetParamView(table, QStringLiteral("PLASTIC")).isEmpty())
            klass.replace(QStringLiteral("Plastic"), QStringLiteral("Lower"));
        return klass;
    }
    if (family == u'4') {
        // By the quality table of the model: resistor networks (4Q7),
        // thermistors (4Q5), quartz crystals (4Q6) and filters (4Q9) have no
        // established-reliability levels. Transformers (4Q3) and coils (4Q10)
        // span M to MIL-SPEC; the transformers' table counts M as MIL-SPEC.
        // Capacitors of established reliability (4Q4) span R to L, fixed
        // resistors (4Q1) and the other capacitors (4Q2) R to MIL-SPEC.
        const bool milSpecOnly = Qc == u"4Q5" || Qc == u"4Q6" || Qc == u"4Q7" || Qc == u"4Q9";
        return (Qc == u"4Q3" || Qc == u"4Q10") ? QStringLiteral("M/MIL")
               : Qc == u"4Q4"                  ? QStringLiteral("R/L")
               : milSpecOnly                   ? QStringLiteral("MIL")
                                               : QStringLiteral("R/MIL");
    }
    if (family == u'5') {
        if (bac2 != u"53" && bac2 != u"55")
            return QStringLiteral("MIL");
        if (tec2 == u"13")
            return QStringLiteral("R/P");
        if (tec2 == u"11" || tec2 == u"12" || tec2 == u"14")
            return QStringLiteral("P/U");
        if (tec2 == u"21" || tec2 == u"22")
            return QStringLiteral("U/M");
        if (tec2 == u"31" || tec2 == u"32")
            return QStringLiteral("M/L");
        return QStringLiteral("L/MIL");
    }
    return QString();
}

// The factor pair of the class (one class, or "lower/upper") in the model's
// quality table qc; false, with the code appended, when an entry is missing.
bool factorOfClass(const QString& qc, const QString& table, const QString& klass, double& qMin, double& qMax,
                   QString* classPair)
{
    const auto read = [&]() -> std::optional<QualityClassFactor> {
        QString lower, upper;
        splitPair(klass.toUpper(), lower, upper);
        const QStringView entryMin = GetParamView(table, lower);
        const QStringView entryMax = GetParamView(table, upper);
        if (lower.isEmpty() || upper.isEmpty() || entryMin.isEmpty() || entryMax.isEmpty())
            return std::nullopt;
        const MinMax q{single(entryMin), single(entryMax)};
        return QualityClassFactor{q, lower + u'/' + upper, factorFormS(q.min, q.max, 2)};
    };
    const std::optional<QualityClassFactor> f = qualityClassFactor(qc, klass, read);
    if (!f) {
        appendErr(MissingQualityCode);
        return false;
    }
    qMin = f->factor.min;
    qMax = f->factor.max;
    if (classPair)
        *classPair = f->pair;
    if (!(qMin == 1 && qMax == 1) && !factorHasValue(QStringLiteral("qm")))
        appendFactor(QStringLiteral("qm"), f->shown);
    return true;
}
} // namespace

namespace {
// The quality of a model as its sources give it: a factor given as a number, or a
// class (the family's default where no source names one), with the model's table.
struct ResolvedQuality {
    std::optional<MinMax> factor;
    QString klass;
    bool defaultClass = false;
    QString table;
};

ResolvedQuality resolveQuality(const RunValues& run, const QString& model, const QString& Qc)
{
    const QString& q = componentData();
    const ComponentInputs in = componentInputs(q);
    QStringView tec = componentValue(q, in, &ComponentInputs::tec, u"Tec");
    if (tec.isEmpty())
        tec = u"0000";
    const QChar family = model.isEmpty() ? QChar() : model.front();

    // 1. A factor or a class from the most specific source
    const QualitySource source = qualitySource(q, in, stressData(), runQualityOf(run, family));
    ResolvedQuality r;
    if (source.factor) {
        r.factor = source.factor;
        return r;
    }
    // 2. The model's quality table; the family's default class where none is named
    r.table = qualityTable(Qc);
    r.klass = source.klass;
    if (r.klass.isEmpty()) {
        const QStringView bac = componentValue(q, in, &ComponentInputs::bac, u"Bac");
        r.klass = defaultClass(family, Qc, r.table, bac.left(2), tec);
        r.defaultClass = !r.klass.isEmpty();
    }
    return r;
}
} // namespace

bool MilQFakt(const RunValues& run, const QString& model, const QString& Qc, double& qMin, double& qMax,
              QString* classPair)
{
    if (classPair)
        classPair->clear();
    const ResolvedQuality quality = resolveQuality(run, model, Qc);
    if (quality.factor) {
        // A factor given as a number multiplies the rate as a class's factor does,
        // and is reported as one, with the digits it was given.
        qMin = quality.factor->min;
        qMax = quality.factor->max;
        if (!(qMin == 1 && qMax == 1) && !factorHasValue(QStringLiteral("qm")))
            appendFactor(QStringLiteral("qm"), constantText(qMin, qMax));
        return true;
    }
    if (quality.klass.isEmpty())
        return true;
    if (quality.defaultClass && !resultHasValue(QStringLiteral("Qkvm")))
        appendResult(QStringLiteral("Qkvm"), quality.klass);
    // 3. The factor of the class
    return factorOfClass(Qc, quality.table, quality.klass, qMin, qMax, classPair);
}

std::optional<MinMax> mil::recordQualityFactor(const RunValues& run, const QString& rec, const QString& model,
                                              const QString& qc, bool reportRecordText)
{
    const ParamPair pq = GetParamPair(rec, QStringLiteral("Pq"));
    MinMax q{pq.valueMin, pq.valueMin}; // a second value of the record is not used
    if (q.min == 0) {
        if (!MilQFakt(run, model, qc, q.min, q.max))
            return std::nullopt;
        return q;
    }
    if (q.min != 1)
        appendFactor(QStringLiteral("qm"),
                     reportRecordText ? GetParam(rec, QStringLiteral("Pq")) : factorFormS(q.min, q.min, 2));
    return q;
}

QString MilQualityClasses(const RunValues& run, const QString& model, const QString& Qc)
{
    const ResolvedQuality quality = resolveQuality(run, model, Qc);
    if (quality.factor || quality.klass.isEmpty())
        return QString();
    QString lower, upper;
    splitPair(quality.klass.toUpper(), lower, upper);
    return lower + u'/' + upper;
}

// The load-stress factor of a low-level load, for both bounds. It is no value
// of the handbook's load-stress formulas by load type: it is the program's own,
// declared so in the installation notes (the resistive formula gives it at a
// stress of about 0.43).
constexpr double LowLevelLoadFactor = 1.33;

void MilLastFakt(RateConditions conditions, double& lMin, double& lMax)
{
    const bool ref = conditions == RateConditions::Reference;
    const bool ber = conditions == RateConditions::Operating;
    const QStringView bac2 = GetParamView(componentData(), u"Bac").left(2);
    const double imax = number(GetParamView(componentData(), QStringLiteral("Imax")));
    const double ib = number(GetParamView(stressData(), QStringLiteral("Ib")));

    QString dcode;
    if (LesSin(componentData(), 0, QStringLiteral("Dcode"), dcode, {}, {}, {}, 1) == u"ABBRUCH")
        return;
    const QString record = DalesXls(QStringLiteral("SINDAT"), QStringLiteral("Dcode"), dcode, QStringLiteral("Daten"));

    // Load kind and load type: the stress data, else the defaults of the norm
    // record for the mode, documented once under Labv/Klv. True when the stress
    // data give the pair.
    auto readPair = [&](const QString& key, const QString& refKey, const QString& berKey, QString& lo, QString& hi) {
        const ParamPair given = GetParamPair(stressData(), key);
        lo = given.textMin;
        hi = given.textMax;
        if (!hi.isEmpty())
            return true;
        const ParamPair def = ref ? GetParamPair(record, refKey) : ber ? GetParamPair(record, berKey) : ParamPair{};
        lo = def.textMin;
        hi = def.textMax;
        if (!resultHasValue(refKey))
            appendResult(refKey, lo == hi ? lo : lo + u'/' + hi);
        return false;
    };
    QString kindMin, kindMax, typeMin, typeMax;
    readPair(QStringLiteral("Lab"), QStringLiteral("Labv"), QStringLiteral("Labvb"), kindMin, kindMax);
    const bool typeGiven = readPair(QStringLiteral("Kl"), QStringLiteral("Klv"), QStringLiteral("Klvb"), typeMin, typeMax);
    // A contactor whose stress data do not say the load spans the handbook's loads,
    // resistive to lamp; a load given is that load's factor.
    if (bac2 == u"55" && !typeGiven) {
        typeMin = QStringLiteral("R");
        typeMax = QStringLiteral("C");
    }
    // Low-level loads take one factor for both bounds; it multiplies the rate like
    // any other load factor and is reported like one.
    if (kindMin == u"1") {
        lMin = lMax = toSingle(LowLevelLoadFactor);
        appendFactor(QStringLiteral("lm"), factorFormS(lMin, lMax, 2));
        return;
    }

    double factor[2] = {0, 0};
    double ratio[2] = {0, 0};
    const QString types[2] = {typeMin, typeMax};
    const std::optional<double> given = ratioToRating(0, ib, imax, QStringLiteral("IbImax"));
    for (int b = 0; b < 2; ++b) {
        const QString& t = types[b];
        double d = 0;
        const bool known = t == u"R" || t == u"F" || t == u"L" || t == u"C";
        const double s = given ? *given : t == u"L" ? 0.7 : 0.3;
        if (t == u"R" || t == u"F")
            d = 0.8;
        else if (t == u"L")
            d = 0.4;
        else if (t == u"C")
            d = 0.2;
        if (known) {
            factor[b] = toSingle(std::exp(std::pow(s / d, 2)));
            ratio[b] = s;
        } else {
            factor[b] = b == 0 ? 0 : factor[0];
            ratio[b] = b == 0 ? 0 : ratio[0];
        }
    }
    lMin = factor[0];
    lMax = factor[1];
    if (ib == 0 || imax == 0)
        appendResult(QStringLiteral("Viv"), FormBerS(ratio[0], ratio[1], 2));
    appendFactor(QStringLiteral("lm"), factorFormS(lMin, lMax, 2));
}

bool milModelKnown(const QString& model)
{
    return !model.isEmpty() && QStringView(u"12345").contains(model.front()) &&
           !modelRecord(model.toUpper()).isEmpty();
}

QString milModelProblem(const QString& bacm)
{
    QString lower, upper;
    splitPair(bacm.trimmed(), lower, upper);
    for (const QString& model : {lower.trimmed(), upper.trimmed()}) {
        if (!milModelKnown(model))
            return txt("das MIL-HDBK-217F-Modell \"%1\" gibt es in der Systemdatenbank nicht",
                       "the system database has no MIL-HDBK-217F model \"%1\"")
                .arg(shownValue(model));
    }
    return QString();
}
