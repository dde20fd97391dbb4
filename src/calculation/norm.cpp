#include "calculation/norm.h"
#include "calculation/conditions.h"
#include "calculation/calcinterface.h"
#include "calculation/normrecords.h"
#include "calculation/systdb.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/valuecheck.h"

#include <cmath>
#include <optional>
#include <utility>

namespace {
double num(const QString& list, QStringView key)
{
    return toSingle(readLeadingNumber(GetParamView(list, key)));
}

int prefixNumber(QStringView bac, int length)
{
    return toInt16(readLeadingNumber(bac.left(length)));
}

QChar charAt(QStringView text, int position) // from 1; a blank beyond the end
{
    return position >= 1 && position <= text.size() ? text[position - 1] : QChar(u' ');
}

QString record(const QString& dcode)
{
    return DalesXls(QStringLiteral("SINDAT"), QStringLiteral("Dcode"), dcode, QStringLiteral("Daten"));
}

bool inRange(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

// Multiple factor of a record: nearest integer, 1 for the class prefix 212.
int multipleFactor(QStringView text, QStringView bac)
{
    int vf = toInt16(readLeadingNumber(text));
    if (bac.left(3) == QLatin1String("212"))
        vf = 1;
    return vf;
}
} // namespace

namespace {
// What every step of the factor model reads of one component record: its class
// and technology codes, the reference-or-operating mode of the run and the norm
// parameter record its base rate came from.
struct ComponentModel {
    QString data;   // the record (main component or one sub-component entry)
    QString stress; // its stress data; empty for a sub-component
    ComponentInputs in; // what the steps read of data, read once for its text
    // Views into data, which the model holds unchanged.
    QStringView bac, tec, prefix1;
    int class1 = 0, class2 = 0, class3 = 0, classAll = 0;
    RateConditions conditions = RateConditions::Neither;
    QString dcode; // key of the norm parameter record
    QString rec;   // that record
    double tref = 0;
};

ComponentModel componentModel(const QString& data, const QString& stress, RateConditions conditions)
{
    ComponentModel c;
    c.data = data;
    c.stress = stress;
    c.in = componentInputs(data);
    c.bac = componentValue(c.data, c.in, &ComponentInputs::bac, u"Bac");
    c.tec = componentValue(c.data, c.in, &ComponentInputs::tec, u"Tec");
    c.prefix1 = c.bac.left(1);
    const ClassNumbers classes = c.in.read ? c.in.classes : classNumbersOf(c.bac);
    c.class1 = classes.first;
    c.class2 = classes.two;
    c.class3 = classes.three;
    c.classAll = classes.four;
    c.conditions = conditions;
    return c;
}

// The value of key in the component record of c (componentValue).
QStringView dataValue(const ComponentModel& c, TextSlice ComponentInputs::*slice, QStringView key)
{
    return componentValue(c.data, c.in, slice, key);
}

// Base rates of the norm table and the user list; tref and dcode come from the
// look-up that ran last (the norm's when both run).
struct TableRates {
    MinMax norm, aws;
    double tref = 0;
    QString dcode;
    bool weightable = false;
    // The row read, when the check of a table row refused its rates.
    std::optional<ZeroRateRow> zeroNorm, zeroAws;
    // The complexity lies above the last band of the list: no rate of it.
    bool beyondNorm = false, beyondAws = false;
};

// A row gives its rates only when the check of a table row takes them, as the
// rate editor checks what is typed into it: a rate of 0 is no rate, and taken
// for one bound it would leave the other standing, or the class out of the
// list's total without a word; a bound that is no rate, or a minimum above the
// maximum, would give a range no row could hold. The row refused is kept to be
// named if no rate given with the component takes its place. The look-up
// checks each row once a run (lookUpCheckedRates).
MinMax ratesOf(const RateRowVerdict& verdict)
{
    return MinMax{verdict.min, verdict.max};
}

// A complexity above the last band of a list gives no rate of that list; the
// position says why beside the code of the rate missing.
void markBeyondLastBand()
{
    appendWarn(QStringLiteral("Kom1SAw"));
}

std::optional<TableRates> tableRates(const QString& data, bool doNorm, bool doAws)
{
    TableRates t;
    RateRowVerdict spare; // the verdict where the rows are not kept
    const RateRowVerdict* row = &spare;
    if (doAws) {
        const QString res = lookUpKeptRates(data, 1, row, spare, t.tref, t.dcode, 1);
        if (res == QLatin1String("ABBRUCH"))
            return std::nullopt;
        // A complexity above every row has no user-list rate.
        if (res.contains(QStringView(u"max="))) {
            t.aws = {};
            t.beyondAws = true;
        } else {
            t.aws = ratesOf(*row);
            t.zeroAws = row->refused;
        }
        // A rate above 0 is the row's.
        if (t.aws.min > 0)
            appendResult(QStringLiteral("Ara"), row->shown);
    }
    if (doNorm) {
        const QString res = lookUpKeptRates(data, 0, row, spare, t.tref, t.dcode, 1);
        if (res == QLatin1String("ABBRUCH"))
            return std::nullopt;
        if (res.contains(QStringView(u"max="))) {
            t.norm = {};
            t.beyondNorm = true;
        } else {
            t.norm = ratesOf(*row);
            t.zeroNorm = row->refused;
        }
        if (t.norm.min > 0) {
            appendResult(QStringLiteral("Ar"), row->shown);
            t.weightable = true;
        }
    }
    return t;
}

// Individual rates given with the component replace the table rates: "Arx" of
// the stress data the norm's (never weighted), "Ari" of the stress data or of
// the record both.
TableRates withIndividualRates(TableRates t, const ComponentModel& c, bool doNorm, bool doAws)
{
    if (!GetParamView(c.stress, QStringLiteral("Arx")).isEmpty()) {
        if (doNorm)
            t.norm = readPair(c.stress, QStringLiteral("Arx"));
        t.weightable = false;
        return t;
    }
    QStringView given = GetParamView(c.stress, u"Ari");
    if (given.isEmpty())
        given = dataValue(c, &ComponentInputs::ari, u"Ari");
    if (!given.isEmpty()) {
        const MinMax ari = pairOf(given);
        if (doNorm) {
            t.norm = ari;
            t.weightable = false;
        }
        if (doAws)
            t.aws = ari;
    }
    return t;
}

// False when no method that runs has a base rate left (codes NullFitSin,
// NullFitAws). A table row whose rate of 0 left a method without one is noted,
// so that the run names it.
bool anyBaseRate(const TableRates& t, bool doNorm, bool doAws)
{
    const bool normZero = t.norm.min == 0 && t.norm.max == 0;
    if (doNorm && normZero) {
        appendErr(QStringLiteral("NullFitSin"));
        if (t.zeroNorm)
            noteZeroRateRow(*t.zeroNorm);
        if (t.beyondNorm)
            markBeyondLastBand();
        if (!doAws)
            return false;
    }
    if (doAws && t.aws.min == 0 && t.aws.max == 0) {
        appendErr(QStringLiteral("NullFitAws"));
        if (t.zeroAws)
            noteZeroRateRow(*t.zeroAws);
        if (t.beyondAws)
            markBeyondLastBand();
        if (!doNorm || normZero)
            return false;
    }
    return true;
}

// Chip factor of integrated circuits in chip form. The position's stress data
// then holds the chip factor the rate used, and no other: a factor inherited
// from the list (Chpfg) becomes the position's Chpf, and a component that is
// no chip keeps neither key. A sub-component has no stress data of its own;
// it leaves the main component's as they are.
double chipFactor(const ComponentModel& c, QString& r, QString& stressSlot)
{
    const bool ownStress = !c.stress.isEmpty();
    if (c.prefix1 != QLatin1String("1") || charAt(c.tec, 4) != u'3') {
        // Stress data without either key are left as they are.
        if (ownStress && stressSlot.contains(QStringView(u"Chpf")))
            SetParam(stressSlot, QStringLiteral("Chpf,Chpfg"), QString());
        return 1;
    }
    const QString chpfg = GetParam(c.stress, QStringLiteral("Chpfg"));
    const QString chpf = GetParam(c.stress, QStringLiteral("Chpf"));
    if (!chpfg.isEmpty()) {
        SetParam(stressSlot, QStringLiteral("Chpf"), chpfg);
        SetParam(stressSlot, QStringLiteral("Chpfg"), QString());
        return toSingle(readLeadingNumber(chpfg));
    }
    if (!chpf.isEmpty())
        return toSingle(readLeadingNumber(chpf));
    SetParam(r, QStringLiteral("Chpfv"), QStringLiteral("2"));
    return 2;
}

// Asic: a base pair moves inside its own range by the percentages pc.
MinMax withinAsicRange(const MinMax& base, const MinMax& pc)
{
    return {toSingle(base.min + (base.max - base.min) * pc.min / 100),
            toSingle(base.min + (base.max - base.min) * pc.max / 100)};
}

// Multiple factor; none (code Vf) for the classes that need one.
std::optional<int> multipleOf(const ComponentModel& c)
{
    // Read where they stand: the model holds both texts unchanged.
    const QStringView vfi = GetParamView(c.stress, u"Vfi");
    const int vf = multipleFactor(vfi.isEmpty() ? dataValue(c, &ComponentInputs::vf, u"Vf") : vfi, c.bac);
    if (vf != 0)
        return vf;
    if (needsMultipleFactor(c.bac)) {
        appendErr(QStringLiteral("Vf"));
        return std::nullopt;
    }
    return 1;
}

TemperatureModel temperatureModel(const ComponentModel& c)
{
    TemperatureModel m;
    auto tlimitOf = [](const QString& rc) {
        return rc.contains(QStringView(u"Tlimit=")) ? num(rc, QStringLiteral("Tlimit")) : 25.0;
    };
    auto rfOf = [](const QString& code) { return num(record(code), QStringLiteral("Rf")); };
    if (c.class2 != 53 && c.class2 != 58) {
        m.A = num(c.rec, QStringLiteral("A"));
        m.Ea1 = num(c.rec, QStringLiteral("Ea1"));
        m.Ea2 = num(c.rec, QStringLiteral("Ea2"));
        if (c.class3 == 544 || c.class3 == 545) {
            const QChar t1 = charAt(c.tec, 1);
            if (t1 == u'3')
                m.Rf = rfOf(QStringLiteral("540R2"));
            else if (t1 == u'0' || t1 == u'4')
                m.Rf = rfOf(QStringLiteral("540R1"));
        } else {
            m.Rf = num(c.rec, QStringLiteral("Rf"));
        }
        m.Tlimit = tlimitOf(c.rec);
        if (c.rec.contains(QStringView(u"Tref2="))) {
            m.Tref2 = num(c.rec, QStringLiteral("Tref2"));
            m.piecewise = true;
        }
    } else {
        const QString temperatureRecord = record(c.bac.left(2).toString() + (charAt(c.tec, 3) == u'2' ? "0T2" : "0T1"));
        m.A = num(temperatureRecord, QStringLiteral("A"));
        m.Ea1 = num(temperatureRecord, QStringLiteral("Ea1"));
        m.Ea2 = num(temperatureRecord, QStringLiteral("Ea2"));
        m.Tlimit = tlimitOf(temperatureRecord);
        if (inRange(c.class3, 531, 533)) {
            const QChar t1 = charAt(c.tec, 1);
            m.Rf = rfOf(t1 >= u'1' && t1 <= u'3' ? QStringLiteral("530R2") : QStringLiteral("530R1"));
        } else if (c.class3 == 535 || c.class3 == 536) {
            m.Rf = num(c.rec, QStringLiteral("Rf"));
        }
    }
    if (c.dcode == QLatin1String("00000") && m.Rf == 0)
        m.Rf = 1;
    return m;
}

struct TemperatureFactor {
    MinMax piT{1, 1};  // operating
    double piTob = 0;  // the non-operating share
};

TemperatureFactor temperatureFactor(const ComponentModel& c, const TemperatureModel& m, double z)
{
    TemperatureFactor t;
    if (m.piecewise)
        TempFakt2(c.class1, c.tref, m.Tref2, m.Tlimit, t.piT.min, t.piT.max, t.piTob, m.A, m.Ea1, m.Ea2, m.Rf, z);
    else
        TempFakt(c.class1, c.tref, m.Tlimit, t.piT.min, t.piT.max, t.piTob, m.A, m.Ea1, m.Ea2, m.Rf, z);
    return t;
}

// Voltage and current stress; none when the lamp table has no entry.
std::optional<MinMax> stressFactor(const ComponentModel& c)
{
    MinMax s{1, 1};
    if (!FaktorSpannungStrom(c.conditions, c.data, c.stress, c.class2, c.rec, s.min, s.max))
        return std::nullopt;
    return s;
}

MinMax driftFactor(const ComponentModel& c)
{
    const int k = c.class3;
    if (!(c.classAll == 1312 || c.class2 == 16 || (k == 211 && charAt(c.tec, 1) == u'1') || k == 212 || k == 213 ||
          k == 221 || k == 222))
        return {1, 1};
    const QString drift = GetParam(c.stress, QStringLiteral("Drift"));
    if (drift == QLatin1String("0")) {
        appendFactor(QStringLiteral("d"), QStringLiteral("1"));
    } else if (drift == QLatin1String("1")) {
        appendFactor(QStringLiteral("d"), QStringLiteral("2"));
        return {2, 2};
    } else if (drift == QLatin1String("0/1") || c.conditions == RateConditions::Operating) {
        appendFactor(QStringLiteral("d"), QStringLiteral("1/2"));
        return {1, 2};
    }
    return {1, 1};
}

// Quality class of resistors (class 41); applied to the classes 4x.
MinMax qualityFactor(const ComponentModel& c)
{
    if (c.class2 != 41)
        return {1, 1};
    const ParamPair pqs = GetParamPair(c.rec, QStringLiteral("Pqs"));
    QString qks = GetParam(c.stress, QStringLiteral("Qks"));
    if (qks.isEmpty())
        qks = dataValue(c, &ComponentInputs::qks, u"Qks").toString();
    if (qks == QLatin1String("LL") || qks == QLatin1String("GP")) {
        const bool ll = qks == QLatin1String("LL");
        const double f = ll ? pqs.valueMin : pqs.valueMax;
        appendFactor(QStringLiteral("q"), ll ? pqs.textMin : pqs.textMax);
        if (f == 0)
            appendErr(QStringLiteral("QualSAw"));
        return {f, f};
    }
    if (pqs.valueMin != 0 && pqs.valueMin != pqs.valueMax && c.conditions == RateConditions::Operating) {
        appendResult(QStringLiteral("Qkvs"), QStringLiteral("GP/LL"));
        appendFactor(QStringLiteral("qv"), pqs.textMin + u'/' + pqs.textMax);
        return {pqs.valueMin, pqs.valueMax};
    }
    return {1, 1};
}

// Environment of the method list ("Gb" is the reference).
MinMax environmentFactor(const ComponentModel& c, const QString& env)
{
    MinMax e{1, 1};
    if (env == QLatin1String("Gb"))
        return e;
    const QString family = env.left(2);
    const QString name = env.mid(2);
    const int k = c.class2;
    if (k == 53 || k == 54 || k == 58 || k == 59) {
        QString key = name;
        if (k == 53 || k == 54)
            key += charAt(c.tec, 1);
        else if (k == 58)
            key += charAt(c.tec, 2);
        e = readPair(record(c.bac.left(2).toString() + u'E' + family), key);
        if (e.min == 0 || e.max == 0)
            appendErr(QStringLiteral("EnvSAw"));
    } else if (name == QLatin1String("Gf") || name == QLatin1String("StGf")) {
        e = {2, 2};
    } else if (name == QLatin1String("Gm") || name == QLatin1String("StGm")) {
        e = {4, 4};
    }
    if (!e.isOne())
        appendFactor(QStringLiteral("e"), factorFormS(e, 1));
    return e;
}

// Contact load of relays and switches.
MinMax contactLoadFactor(const ComponentModel& c)
{
    MinMax la{1, 1};
    if (inRange(c.class3, 531, 536) || c.class3 == 544 || c.class3 == 545)
        FaktorKontaktlast(c.conditions, c.stress, c.rec, la.min, la.max);
    return la;
}

// Switching frequency relative to the record's reference (classes 55, 58, 59).
MinMax switchingFactor(const ComponentModel& c)
{
    MinMax sh{1, 1};
    QString shRef, shValue, shKey;
    if (c.class2 == 58) {
        shRef = GetParam(c.rec, QStringLiteral("Shy"));
        shValue = GetParam(c.stress, QStringLiteral("Shy"));
        shKey = QStringLiteral("Shyref");
    } else if (c.class2 == 55 || c.class2 == 59) {
        shRef = c.class2 == 55 ? QStringLiteral("1") : GetParam(c.rec, QStringLiteral("Sh"));
        shValue = GetParam(c.stress, QStringLiteral("Sh"));
        shKey = QStringLiteral("Shref");
    }
    if (shRef.isEmpty())
        return sh;
    const double reference = toSingle(readLeadingNumber(shRef));
    if (reference == 0)
        throw TarnError(QStringLiteral("Division by zero"), 11);
    const double ratio = toSingle(readLeadingNumber(shValue) / reference);
    if (ratio > 0)
        sh.min = sh.max = ratio < 1 ? 1 : ratio;
    else if (c.conditions == RateConditions::Reference)
        return sh;
    else
        sh = {1, 5};
    appendResult(shKey, shRef);
    appendFactor(QStringLiteral("sh"), factorFormS(sh, 1));
    return sh;
}

// The Akr code of relays (classes 531..533): N the record's lower, S its upper factor.
MinMax akrFactor(const ComponentModel& c)
{
    MinMax akr{1, 1};
    if (!inRange(c.class3, 531, 533))
        return akr;
    const MinMax pa = readPair(c.rec, QStringLiteral("Pa"));
    QString lower = GetParam(c.stress, QStringLiteral("Akr")).toUpper();
    QString upper = lower;
    if (lower.isEmpty()) {
        lower = upper = QStringLiteral("N");
        if (c.conditions == RateConditions::Operating)
            upper = QStringLiteral("S");
    }
    akr.min = lower == QLatin1String("N") ? pa.min : pa.max;
    akr.max = upper == QLatin1String("N") ? pa.min : pa.max;
    if (akr.min == 0 || akr.max == 0)
        appendErr(QStringLiteral("AkrSAw"));
    if (!akr.isOne())
        appendFactor(QStringLiteral("akr"), factorFormS(akr, 1));
    return akr;
}

// Every factor of the model except the base rate.
struct Factors {
    double ch = 1, Kf = 1, z = 100, Rf = 0;
    int vf = 1;
    TemperatureFactor temperature;
    MinMax s{1, 1}, d{1, 1}, q{1, 1}, e{1, 1}, la{1, 1}, sh{1, 1}, akr{1, 1};
};

// The rate of one auxiliary contact of a contactor (class 5550, its AR min),
// for n of them. A row the check of a table row refuses gives none while
// contacts are counted: the method then has no rate for the position (its
// code, NullFitAws or NullFitSin), and the row is named.
std::optional<double> auxiliaryContactRate(bool userList, int n)
{
    const QString contact = QStringLiteral("Bac=5550,Tec=0000");
    RateRowVerdict row;
    if (lookUpCheckedRates(contact, userList ? 1 : 0, row) == QLatin1String("ABBRUCH"))
        return 0.0;
    if (!row.refused || n == 0)
        return row.min;
    noteZeroRateRow(*row.refused);
    appendErr(userList ? QStringLiteral("NullFitAws") : QStringLiteral("NullFitSin"));
    return std::nullopt;
}

// The rate of one method from its base pair: the operating share at the
// operating factors plus the resting share at the non-operating temperature.
MinMax rateOf(const MinMax& table, bool userList, const ComponentModel& c, const Factors& f)
{
    MinMax rate;
    const MinMax base{toSingle(f.ch * table.min), toSingle(f.ch * table.max)};
    if (base.min > 0) {
        const double piT[2] = {f.temperature.piT.min, f.temperature.piT.max};
        const double s[2] = {f.s.min, f.s.max};
        const double b[2] = {base.min, base.max};
        const double dd[2] = {f.d.min, f.d.max};
        double out[2];
        for (int k = 0; k < 2; ++k) {
            const double operating = b[k] * f.vf * piT[k] * s[k] * dd[k] * f.Kf;
            const double resting = b[k] * f.vf * f.temperature.piTob * dd[k];
            out[k] = (f.z / 100) * operating + ((100 - f.z) / 100) * f.Rf * resting;
        }
        rate = {out[0], out[1]};
        if (c.prefix1 == QLatin1String("4")) {
            rate.min *= f.q.min;
            rate.max *= f.q.max;
        } else if (c.prefix1 == QLatin1String("5")) {
            rate.min *= f.la.min * f.sh.min * f.akr.min;
            rate.max *= f.la.max * f.sh.max * f.akr.max;
            if (c.class2 == 55) {
                // Additional contacts at the rate of class 5550 each.
                const int n = toInt16(readLeadingNumber(dataValue(c, &ComponentInputs::hisch, u"Hisch")));
                const std::optional<double> contact = auxiliaryContactRate(userList, n);
                if (!contact)
                    return {};
                const double extra = *contact;
                if (rate.min != 0)
                    rate.min += n * extra;
                if (rate.max != 0)
                    rate.max += n * extra;
            }
        }
    }
    rate.min *= f.e.min;
    rate.max *= f.e.max;
    return rate;
}
} // namespace

FitRates FitFaktoren(const RunValues& run, const QString& data, const QString& stress, double Kf, bool DoNorm,
                     bool DoAws)
{
    Program& p = prog();
    QString& r = p.WorkStr[Slot::R];
    ComponentModel c = componentModel(data, stress, run.conditions);

    // 1. Base rates
    const std::optional<TableRates> table = tableRates(data, DoNorm, DoAws);
    if (!table)
        return {};
    c.tref = table->tref;
    c.dcode = table->dcode;
    c.rec = keptRecord(c.dcode, record);
    TableRates base = withIndividualRates(*table, c, DoNorm, DoAws);
    // A model that ends early gives no rates; whether the norm rate came from
    // the norm table is still told.
    const FitRates none{{}, {}, base.weightable};
    if (!anyBaseRate(base, DoNorm, DoAws))
        return none;

    Factors f;
    f.Kf = Kf;
    // 2. Chip factor
    f.ch = chipFactor(c, r, p.WorkStr[Slot::S]);
    // 3. Asic
    if (const QStringView asic = dataValue(c, &ComponentInputs::asic, u"Asic"); !asic.isEmpty()) {
        const MinMax pc = pairOf(asic);
        base.norm = withinAsicRange(base.norm, pc);
        base.aws = withinAsicRange(base.aws, pc);
    }
    // 4.
    if ((base.norm.min > 0 || base.aws.min > 0) && findParamKey(r, QStringLiteral("Tref")) < 0)
        appendResult(QStringLiteral("Tref"), plainSingle(c.tref));
    // 5. Multiple factor
    const std::optional<int> vf = multipleOf(c);
    if (!vf)
        return none;
    f.vf = *vf;
    // 6. Operating share
    const QStringView zfr = GetParamView(r, u"Zfr");
    f.z = ValProz(zfr.isEmpty() ? QStringView(u"100%") : zfr);
    // 7., 8. Temperature
    const TemperatureModel model = keptTemperatureModel(c.dcode, c.bac, c.tec, [&] { return temperatureModel(c); });
    f.Rf = model.Rf;
    f.temperature = temperatureFactor(c, model, f.z);
    // 9. Stress
    const std::optional<MinMax> s = stressFactor(c);
    if (!s)
        return none;
    f.s = *s;
    // 10.-12. Drift, quality, environment
    f.d = driftFactor(c);
    f.q = qualityFactor(c);
    f.e = environmentFactor(c, run.environment);
    // 13. Electromechanical factors
    if (c.prefix1 == QLatin1String("5")) {
        f.la = contactLoadFactor(c);
        f.sh = switchingFactor(c);
        f.akr = akrFactor(c);
    }
    // 14. Product, norm then user list
    FitRates out;
    out.norm = rateOf(base.norm, false, c, f);
    out.aws = rateOf(base.aws, true, c, f);
    out.weightable = base.weightable;
    return out;
}

namespace {

// An individual base rate given with a record: rate x Kf x Vf, no other factor.
FitRates individualRate(const QString& rateText, const QString& vfText, QStringView recordBac, double kf, bool norm,
                        bool aws)
{
    const ParamPair m = GetParamPair(QStringLiteral("Are=") + rateText, QStringLiteral("Are"));
    int vf = multipleFactor(vfText, recordBac);
    if (vf == 0)
        vf = 1;
    const MinMax rate{m.valueMin * kf * vf, m.valueMax * kf * vf};
    FitRates out;
    if (norm)
        out.norm = rate;
    if (aws)
        out.aws = rate;
    return out;
}

// The total with the rates of the sub-components added, one after the other;
// nullopt when a sub-component leaves the position without a rate.
std::optional<FitRates> withSubComponents(const RunValues& run, const QString& z, double kf, bool doNorm, bool doAws,
                                          FitRates total)
{
    const QStringList entries = splitSubComponents(z);
    if (entries.size() > 9) {
        appendErr(QStringLiteral("Sub10SAw"));
        return std::nullopt;
    }
    for (const QString& entry : entries) {
        FitRates sub;
        const QString entryAre = GetParam(entry, QStringLiteral("Are"));
        if (!entryAre.isEmpty()) {
            sub = individualRate(entryAre, GetParam(entry, QStringLiteral("Vf")), GetParam(entry, QStringLiteral("Bac")),
                                 kf, doNorm, doAws);
        } else {
            sub = FitFaktoren(run, entry, QString(), kf, doNorm, doAws);
            if ((doNorm && sub.norm.min == 0) || (doAws && sub.aws.min == 0))
                return std::nullopt;
        }
        total.norm.min += sub.norm.min;
        total.norm.max += sub.norm.max;
        total.aws.min += sub.aws.min;
        total.aws.max += sub.aws.max;
    }
    return total;
}

// The norm's rate weighted when asked, and the rates into the results. A
// rate beside a factor of 0 written since resultsFrom, or whose minimum lies
// above its maximum, is no rate: the position is marked, so that the method's
// total is not printed as complete without it.
void storeRates(const FitRates& total, int ApplyWeighting, qsizetype resultsFrom)
{
    Program& p = prog();
    MinMax norm = total.norm;
    if (ApplyWeighting != 0 && total.weightable) {
        const double factor = toSingle(p.YkBewFaktor);
        SetParam(p.WorkStr[Slot::R], QStringLiteral("ARBew"), factorFormS(factor, factor, 2));
        norm.min *= factor;
        norm.max *= factor;
    }
    const bool zeroFactor = zeroFactorSince(resultsFrom);
    auto store = [&](const MinMax& rate, const QString& key, const QString& code) {
        if (!(rate.min > 0))
            return;
        if (zeroFactor || !(rate.max >= rate.min) || !fitsSingle(rate.max))
            appendErr(code);
        else
            appendResult(key, rateForm(rate));
    };
    store(norm, QStringLiteral("Fit"), QStringLiteral("NullSin"));
    store(total.aws, QStringLiteral("Fita"), QStringLiteral("NullAws"));
}

} // namespace

void FitNorm(const RunValues& run, int ApplyWeighting)
{
    Program& p = prog();
    const QString& q = p.WorkStr[Slot::Q];
    const QString& stress = p.WorkStr[Slot::S];
    // The component data stand unchanged while the rate is made.
    const ComponentInputs in = componentInputs(q);
    const QStringView bac = componentValue(q, in, &ComponentInputs::bac, u"Bac");
    bool doNorm = run.computes(u'1');
    const bool doAws = run.computes(u'3');

    // 1. No rate for a component whose errors leave it without data
    // A temperature outside the plausible ranges leaves the position without
    // a rate as a voltage above its limit does.
    static const QStringList blocking = {QStringLiteral("Bac"),  QStringLiteral("Bt"),   QStringLiteral("Umax"),
                                         QStringLiteral("Imax"), QStringLiteral("Inen"), TemperatureOutOfRangeCode,
                                         SupplyAboveClassCode};
    if (anyErrCode(p.WorkStr[Slot::F], [](QStringView code) { return blocking.contains(code); }))
        return;

    // 2. The multiplier, and an individual base rate of the stress or component data
    const qsizetype resultsFrom = p.WorkStr[Slot::R].size();
    const QStringView kfText = GetParamView(stress, QStringLiteral("Kf"));
    const double kf = kfText.isEmpty() ? 1 : toSingle(readLeadingNumber(kfText));
    // Whether the stress data gives an individual rate (the data change below).
    const bool arxGiven = !GetParamView(stress, QStringLiteral("Arx")).isEmpty();
    // Views: the component data stand unchanged, and the stress data until
    // the individual rate is taken.
    QStringView are = GetParamView(stress, u"Are");
    if (are.isEmpty())
        are = componentValue(q, in, &ComponentInputs::are, u"Are");

    // 3. The rate: the individual one as it stands, else the factors of the
    // component and of its sub-components
    FitRates total;
    try {
        if (!are.isEmpty() && !arxGiven) {
            const QString vfi = GetParam(stress, QStringLiteral("Vfi"));
            total = individualRate(are.toString(), vfi.isEmpty() ? GetParam(q, QStringLiteral("Vf")) : vfi, bac, kf,
                                   doNorm, doAws);
            // The rate given is taken as it stands: no chip factor went into it,
            // so the position shows none.
            SetParam(p.WorkStr[Slot::S], QStringLiteral("Chpf,Chpfg"), QString());
        } else {
            total = FitFaktoren(run, q, stress, kf, doNorm, doAws);

            const QString& z = p.WorkStr[Slot::Z];
            if (!z.isEmpty() && z.contains(QStringView(u"Bac="))) {
                // An individual rate of the main component covers its
                // sub-components for the norm; the user list still adds them.
                if (arxGiven)
                    doNorm = false;
                const std::optional<FitRates> withSubs = withSubComponents(run, z, kf, doNorm, doAws, total);
                if (!withSubs)
                    return;
                total = *withSubs;
            }
        }
    } catch (const OverflowError&) {
        // A factor left the number range (an exponential of an extreme stress
        // or temperature): no rate of the methods run, and their codes say so.
        if (doNorm)
            appendErr(QStringLiteral("NullSin"));
        if (doAws)
            appendErr(QStringLiteral("NullAws"));
        return;
    }

    // 4. The weighting, and the rates into the results
    storeRates(total, ApplyWeighting, resultsFrom);
}

bool needsMultipleFactor(QStringView bac)
{
    const int k = prefixNumber(bac, 3);
    return k == 322 || k == 425 || inRange(k, 521, 524) || inRange(k, 531, 536) || inRange(k, 541, 545) || k == 554;
}

bool countsUnits(QStringView bac, bool handbookRateGiven)
{
    return needsMultipleFactor(bac) || (prefixNumber(bac, 3) == 153 && !handbookRateGiven);
}

QString multipleFactorProblem(const QString& part)
{
    return multipleFactorProblem(GetParamView(part, u"Bac"), GetParamView(part, u"Vf"),
                                 !GetParamView(part, u"Arem").isEmpty());
}

QString multipleFactorProblem(QStringView bac, QStringView vf, bool handbookRateGiven)
{
    if (!countsUnits(bac, handbookRateGiven) || bac.startsWith(QLatin1String("212")))
        return QString();
    const QString klass = bac.left(4).toString();
    if (vf.trimmed().isEmpty())
        return txt("Wert fehlt: Bauelemente der Klasse %1 werden mit der Zahl ihrer Einheiten (Vf) berechnet",
                   "value missing: components of class %1 are computed with the number of their units (Vf)")
            .arg(klass);
    const CheckedValue units = checkNumber(vf);
    if (!units.ok())
        return units.refusal;
    // Units are counted: the norm would round a fraction to a number of its
    // own, and the handbook take it as it stands.
    if (units.value >= 1 && units.value == std::floor(units.value))
        return QString();
    return txt("\"%1\" ist keine Zahl von Einheiten: Bauelemente der Klasse %2 werden mit der Zahl ihrer Einheiten "
               "(Vf) berechnet, einer ganzen Zahl von mindestens 1",
               "\"%1\" is no number of units: components of class %2 are computed with the number of their units "
               "(Vf), a whole number of at least 1")
        .arg(vf.trimmed().toString(), klass);
}

QString notApplied(const QString& value, int language)
{
    return value + (language == 2 ? QStringLiteral(" (not applied)") : QStringLiteral(" (nicht angewandt)"));
}
