#include "calculation/conditions.h"
#include "calculation/calcinterface.h"
#include "calculation/keptitems.h"
#include "calculation/systdb.h"
#include "frame/formatters.h"
#include "frame/mappedarena.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/valuecheck.h"

#include <QHash>
#include <array>
#include <memory_resource>
#include <optional>
#include <unordered_map>

namespace {
double number(const QString& list, QStringView key)
{
    return toSingle(readLeadingNumber(GetParamView(list, key)));
}

int bac3Of(const QString& bac)
{
    return int(readLeadingNumber(bac.left(3)));
}

// The connections of the classes 2 to 5, by group and class code; vf is the
// multiple count given (0 when none).
double connectionsOfClass2(const QString& group, int bac3, bool vfGiven, double vf)
{
    if (vfGiven)
        return 2 * vf;
    if (group == QLatin1String("21"))
        return 3;
    if (group == QLatin1String("25")) {
        switch (bac3) {
        case 251:
        case 253:
            return 2;
        case 252:
            return 4;
        case 254:
        case 255:
            return 3;
        default:
            return 0;
        }
    }
    return 2;
}

double connectionsOfClass3(const QString& bac, int bac3, bool vfGiven, double vf)
{
    switch (bac3) {
    case 311:
        return 3;
    case 312:
        if (vfGiven)
            return vf;
        return bac == QLatin1String("3123") ? 8 : 2;
    case 322:
        return 28;
    case 324:
    case 326:
        return 12;
    case 331:
        return 4;
    default:
        return bac3 >= 361 && bac3 <= 364 ? 28 : 2;
    }
}

double connectionsOfClass4(int bac3, double vf)
{
    switch (bac3) {
    case 425:
        return vf;
    case 427:
        return 3;
    case 431:
        return 6;
    case 433:
        return 4;
    case 462:
        return 6;
    default:
        return 2;
    }
}

double connectionsOfClass5(const QString& group, int bac3, double vf, double hisch)
{
    if (group == QLatin1String("51"))
        return 0;
    if (group == QLatin1String("52"))
        return vf;
    if (group == QLatin1String("53"))
        return 2 * vf + 2;
    if (group == QLatin1String("54"))
        return 2 * vf;
    if (group == QLatin1String("55")) {
        const int k = bac3 == 551 ? 1 : bac3 == 552 ? 2 : bac3 == 553 ? 3 : 0;
        return 2 * (hisch + k) + 2;
    }
    if (group == QLatin1String("58") || group == QLatin1String("59"))
        return 0;
    return 2;
}

// Connections of a component without a pin count, by its class code.
double connectionCount(const QString& bac, const QString& vfText, double hisch)
{
    const bool vfGiven = !vfText.isEmpty();
    const double vf = vfGiven ? toInt16(readLeadingNumber(vfText)) : 0;
    const QString group = bac.left(2);
    const int bac3 = bac3Of(bac);
    switch (bac.isEmpty() ? u'\0' : bac[0].unicode()) {
    case u'1':
        return 40;
    case u'2':
        return connectionsOfClass2(group, bac3, vfGiven, vf);
    case u'3':
        return connectionsOfClass3(bac, bac3, vfGiven, vf);
    case u'4':
        return connectionsOfClass4(bac3, vf);
    case u'5':
        return connectionsOfClass5(group, bac3, vf, hisch);
    default:
        return 0;
    }
}

QString range(double min, double max)
{
    return FormBerS(min, max, 1);
}

// What the later steps read of the position: its class code, the given pin and
// multiple counts, and the ambient limits.
struct Position {
    QString bac, pin, vf;
    double tumax = 0;
    double tu = 0;
};

// What the rate models read of a component's data (its Q section): its class
// code and given pin and multiple counts (null or not as the look-up gave
// them), and its ratings and limits.
struct ComponentData {
    QString bac, bac2, bac3, bac1, pin, vf; // bac2: its first two characters
    double umax = 0, imax = 0, inen = 0, tjmax = 0, tbmax = 0, tumax = 0;
};

ComponentData componentDataOf(const QString& q)
{
    // The nine values in one walk over the section where it allows one (a
    // component's section is long, and each look-up of its own would walk
    // it again); key by key where a look-up may refuse it, so that it
    // refuses it where it always did.
    static constexpr std::array<QStringView, 9> Keys{u"Bac",   u"Pin",   u"Vf",    u"Umax", u"Imax",
                                                     u"Inen",  u"Tjmax", u"Tbmax", u"Tumax"};
    std::array<QStringView, Keys.size()> v;
    if (!GetParamViews(q, {Keys[0], Keys[1], Keys[2], Keys[3], Keys[4], Keys[5], Keys[6], Keys[7], Keys[8]},
                       v.data())) {
        for (size_t k = 0; k < Keys.size(); ++k)
            v[k] = GetParamView(q, Keys[k]);
    }
    const auto numberOf = [&v](size_t k) { return toSingle(readLeadingNumber(v[k])); };
    ComponentData d;
    const QStringView bac = v[0];
    d.bac = bac.toString();
    d.bac2 = bac.left(2).toString();
    d.bac3 = bac.left(3).toString();
    d.bac1 = bac.left(1).toString();
    d.pin = v[1].toString();
    d.vf = v[2].toString();
    d.umax = numberOf(3);
    d.imax = numberOf(4);
    d.inen = numberOf(5);
    d.tjmax = numberOf(6);
    d.tbmax = numberOf(7);
    d.tumax = numberOf(8);
    return d;
}

// A component is used at many positions of a list, each with its own stress
// data: its data is read once while the scope of the cache lasts (the
// calculation passes), and every later position of it takes what was read.
// The data read depends on the section's text alone, so nothing makes it
// stale. What it keeps lies in its own mapped arena, given back to the system
// whole when the scope ends: the report that follows grows in a heap without
// the cache's chunks scattered through it. The codes kept are shared among
// the components that have the same ones (a few classes, pin counts and
// multiples serve a whole list), so the heap holds each code once. It takes at
// most about KeptBytes bytes of its arena (each section's text, the entry and
// the table's room); once full, the data of further components is read at
// each of their positions, as without it. A section long enough for a look-up
// to refuse it is read at each position, so that the look-up refuses it where
// it always did.
class ComponentDataCache : public ScopedCache {
public:
    static constexpr std::size_t KeptBytes = 4 * 1000 * 1000;
    static constexpr qsizetype LongestSection = 32766;

    ComponentDataCache() { makeTables(); }

    const ComponentData& of(const QString& q)
    {
        if (!keeping() || q.size() > LongestSection) {
            mRead = componentDataOf(q);
            return mRead;
        }
        const auto found = mKept->find(QStringView(q));
        if (found != mKept->end()) {
            ++mHits;
            return found->second;
        }
        mRead = componentDataOf(q);
        if (mArena.taken() >= KeptBytes || !worthKeeping())
            return mRead;
        ComponentData kept = mRead;
        for (QString* code : {&kept.bac, &kept.bac2, &kept.bac3, &kept.bac1, &kept.pin, &kept.vf})
            *code = shared(*code);
        return mKept->emplace(mArena.copy(q), std::move(kept)).first->second;
    }
    void invalidate() noexcept override
    {
        // The tables live in the arena: they go before it.
        mKept.reset();
        mCodes.reset();
        mArena.release();
        makeTables();
        mRead = ComponentData{};
        mHits = 0;
    }
    qsizetype kept() const noexcept { return qsizetype(mKept->size()); }

private:
    // A list whose components seldom come again (each position a part of its
    // own) would only fill the arena, and raise the run's peak, with data
    // nobody asks for again: once TrialEntries components are kept and fewer
    // than one in eight of them was asked for again, no further one is kept
    // until the hits catch up. The answers are the same either way.
    static constexpr std::size_t TrialEntries = 1000;
    bool worthKeeping() const noexcept
    {
        return mKept->size() < TrialEntries || mHits * 8 >= mKept->size();
    }
    // The one copy of a code the cache keeps.
    QString shared(const QString& code)
    {
        if (code.isNull())
            return code;
        const auto found = mCodes->find(QStringView(code));
        if (found != mCodes->end())
            return found->second;
        // The key views the text of the value kept, which nothing changes.
        return mCodes->emplace(QStringView(code), code).first->second;
    }
    // Empty tables take nothing from the arena until something is kept.
    void makeTables() noexcept
    {
        mKept.emplace(&mArena);
        mCodes.emplace(&mArena);
    }

    // The hash of a kept text, kept beside it: not noexcept, so that the
    // table stores each key's hash (the standard library keeps none for a
    // hash it takes for cheap) and never hashes a kept text again, neither
    // in a walk of a bucket at each look-up nor when it grows; a section is
    // hashed once, when it is asked for.
    struct KeptTextHash {
        std::size_t operator()(QStringView text) const { return TextViewHash{}(text); }
    };
    template <typename Value>
    using Table = std::pmr::unordered_map<QStringView, Value, KeptTextHash>;

    MappedArena mArena;
    std::optional<Table<ComponentData>> mKept;
    std::optional<Table<QString>> mCodes;
    ComponentData mRead;
    std::size_t mHits = 0;
};

thread_local ComponentDataCache componentData;

// Copies the position's codes and limits into the run slots the rate models read.
Position loadRunValues(Program& p, const RunValues& run)
{
    const ComponentData& d = componentData.of(p.WorkStr[Slot::Q]);
    const QString& stress = p.WorkStr[Slot::S];
    const QString& r = p.WorkStr[Slot::R];
    // The slots share the texts read, rather than copies of them.
    const auto share = [&p](int slot, const QString& text) {
        QString& s = p.RunStr[size_t(slot)];
        if (s.isNull() != text.isNull() || s != text)
            s = text;
    };
    share(RunSlot::Bac, d.bac);
    share(RunSlot::Bac2, d.bac2);
    share(RunSlot::Bac3, d.bac3);
    share(RunSlot::Bac1, d.bac1);
    share(RunSlot::Pin, d.pin);
    share(RunSlot::Vf, d.vf);
    Position pos;
    pos.bac = p.RunStr[RunSlot::Bac];
    pos.pin = p.RunStr[RunSlot::Pin];
    pos.vf = p.RunStr[RunSlot::Vf];
    auto& val = p.RunVal;
    // The three values of the stress data in one walk over them; key by key,
    // each where it was always read, where a look-up may refuse them, so
    // that it refuses them there. Empty stress data (many positions) hold
    // none.
    std::array<QStringView, 3> given{};
    const bool once = stress.isEmpty() || GetParamViews(stress, {u"Dtu", u"Ub", u"Ib"}, given.data());
    const auto stressNumber = [&](size_t k, QStringView key) {
        return toSingle(readLeadingNumber(once ? given[k] : GetParamView(stress, key)));
    };
    val[RunNum::Dtu] = stressNumber(0, u"Dtu");
    val[RunNum::Umax] = d.umax;
    val[RunNum::Ub] = stressNumber(1, u"Ub");
    val[RunNum::Imax] = d.imax;
    val[RunNum::Inen] = d.inen;
    val[RunNum::Ib] = stressNumber(2, u"Ib");
    val[RunNum::Tjmax] = d.tjmax;
    val[RunNum::Tbmax] = d.tbmax;
    val[RunNum::Dtr] = number(r, u"Dtr");
    pos.tumax = d.tumax;
    pos.tu = toSingle(run.ambient);
    return pos;
}

void markSecondaryPath(QString& r, const QString& bac, const QStringList& prefixes)
{
    for (const QString& prefix : prefixes) {
        if (bac.left(prefix.size()) == prefix) {
            r += QStringLiteral(",Nbw=true");
            return;
        }
    }
}

// Ambient temperature of the position (Tur) with the rises passed down to it;
// the rises add up in Dtr.
double ambientTemperature(Program& p, QString& r, double tu)
{
    const auto& val = p.RunVal;
    const double tur = toSingle(tu + val[RunNum::Dtu] + val[RunNum::Dtr]);
    thread_local KeptItems kept;
    const KeptItems::Key key{tur, 0, 0, 0};
    if (!kept.append(key)) {
        const qsizetype from = r.size();
        appendResult(QStringLiteral("Tur"), plainSingle(tur));
        kept.keep(key, from);
    }
    if (val[RunNum::Dtu] != 0 && val[RunNum::Dtr] != 0)
        SetParam(r, QStringLiteral("Dtr"), plainSingle(val[RunNum::Dtu] + val[RunNum::Dtr]));
    return tur;
}

// The position's operating share multiplies the one passed down to it, in the
// results of the position.
void combineOperatingShare(const QString& stress)
{
    QString& r = prog().WorkStr[Slot::R];
    // Both shares are read where they stand, before the results change.
    QStringView zfr = GetParamView(r, u"Zfr");
    QStringView zf = GetParamView(stress, u"Zf");
    // The results hold no share yet: it goes behind them, where SetParam
    // would put it.
    const bool absent = zfr.isNull();
    if (zfr.isEmpty())
        zfr = u"100%";
    if (zf.isEmpty())
        zf = u"100%";
    const double share = ValProz(zf) * ValProz(zfr) / 100;
    if (!absent) {
        SetParam(r, QStringLiteral("Zfr"), plainSingle(share) + u'%');
        return;
    }
    // The item depends on the share alone: a list meets a few.
    thread_local KeptItems kept;
    const KeptItems::Key key{share, 0, 0, 0};
    if (kept.append(key))
        return;
    const qsizetype from = r.size();
    appendResult(QStringLiteral("Zfr"), plainSingle(share) + u'%');
    kept.keep(key, from);
}

// Voltage and current over their maxima, and a voltage above the supply the
// class's voltage model is meant for, stop the position; over the nominal
// current or the ambient maximum only warn. False when the position stops.
bool withinRatings(const Program& p, double tumax, double tur)
{
    const auto& val = p.RunVal;
    if (val[RunNum::Umax] > 0 && val[RunNum::Ub] > val[RunNum::Umax]) {
        appendErr(QStringLiteral("Umax"));
        return false;
    }
    if (val[RunNum::Umax] <= 0 && val[RunNum::Ub] > 0 && !supplyProblem(p.WorkStr[Slot::Q], val[RunNum::Ub]).isEmpty()) {
        appendErr(SupplyAboveClassCode);
        return false;
    }
    if (val[RunNum::Imax] > 0 && val[RunNum::Ib] > val[RunNum::Imax]) {
        appendErr(QStringLiteral("Imax"));
        return false;
    }
    if (val[RunNum::Inen] > 0 && val[RunNum::Ib] > val[RunNum::Inen])
        appendWarn(QStringLiteral("Inen"));
    if (tumax != 0 && tur > tumax)
        appendWarn(QStringLiteral("Tu"));
    return true;
}

// A voltage of the refusal in the decimal mark of the user, who typed it.
QString shownVoltage(double volts)
{
    return printedStoredFigure(plainSingle(volts), prog().LangNr);
}

} // namespace

QString supplyProblem(const QString& q, double ub)
{
    if (!(ub > 0))
        return QString();
    const double umax = number(q, u"Umax");
    if (umax > 0) {
        if (ub <= umax)
            return QString();
        return txt("Ub %1 V liegt über der Grenzspannung Umax %2 V des Bauelements",
                   "Ub %1 V lies above the component's maximum voltage Umax %2 V")
            .arg(shownVoltage(ub), shownVoltage(umax));
    }
    // The class's norm record, looked up as the norm looks it up; a class the
    // lists lack is told by the calculation, not here.
    QString& codes = prog().WorkStr[Slot::F];
    const QString codesBefore = codes;
    QString dcode;
    const bool found = LesSin(q, 0, QStringLiteral("Dcode"), dcode, {}, {}, {}, 1) != QLatin1String("ABBRUCH");
    codes = codesBefore;
    if (!found || dcode.isEmpty())
        return QString();
    const QString record = DalesXls(QStringLiteral("SINDAT"), QStringLiteral("Dcode"), dcode, QStringLiteral("Daten"));
    const double limit = toSingle(readLeadingNumber(GetParamView(record, u"Upl")));
    if (!(limit > 0) || ub <= limit)
        return QString();
    return txt("Ub %1 V liegt über der höchsten Versorgungsspannung %2 V, für die das Spannungsmodell der Klasse %3 "
               "gilt; bitte Ub prüfen oder die Grenzspannung Umax des Bauelements angeben",
               "Ub %1 V lies above the highest supply voltage %2 V the voltage model of class %3 holds for; please "
               "check Ub or give the component's maximum voltage Umax")
        .arg(shownVoltage(ub), shownVoltage(limit), GetParam(q, QStringLiteral("Bac")));
}

namespace {

void connectionResult(Program& p, const Position& pos)
{
    if (pos.pin.isEmpty())
        p.RunStr[RunSlot::Pin] = plainSingle(connectionCount(pos.bac, pos.vf, number(p.WorkStr[Slot::Q], u"Hisch")));
    if (!p.RunStr[RunSlot::Pin].isEmpty())
        appendResult(QStringLiteral("Nev"), p.RunStr[RunSlot::Pin]);
}

// Rise of the component over its surroundings under operating conditions,
// derived from the reference temperature of its base rate.
MinMax riseRange(double tref)
{
    double riseMin = toSingle(tref - 40 - 10);
    if (riseMin <= 5)
        riseMin = 5;
    return MinMax{riseMin, toSingle(tref - 40 + 15)};
}

// Passive and electromechanical components: body temperature Tb, from the given
// rise or from the reference temperature of the base rate.
void bodyTemperature(Program& p, double tur, bool reference)
{
    const QString& q = p.WorkStr[Slot::Q];
    const QString tei = GetParam(p.WorkStr[Slot::S], QStringLiteral("Tei"));
    MinMax tb;
    if (!tei.isEmpty()) {
        // A pair gives the body temperature as a range, as a pair gives the
        // junction temperature: its second half is used, not dropped.
        const qsizetype slash = pairSlash(tei);
        const double riseMin = readLeadingNumber(slash < 0 ? tei : tei.left(slash));
        const double riseMax = slash < 0 ? riseMin : readLeadingNumber(tei.mid(slash + 1).trimmed());
        tb = {toSingle(tur + riseMin), toSingle(tur + riseMax)};
        appendResult(QStringLiteral("Tb"), range(tb.min, tb.max));
    } else {
        double tref = 0;
        if (LesSin(q, 0, QStringLiteral("Tref"), tref) == QLatin1String("ABBRUCH"))
            return;
        const MinMax rise = riseRange(tref);
        if (reference)
            tb.min = tb.max = toSingle(tur + (tref - 40));
        else
            tb = {toSingle(tur + rise.min), toSingle(tur + rise.max)};
        // The items depend on the temperatures alone: a list meets a few.
        thread_local KeptItems kept;
        const KeptItems::Key key{tur, tref, reference ? 1.0 : 0.0, 0};
        if (!kept.append(key)) {
            const qsizetype from = p.WorkStr[Slot::R].size();
            appendResult(QStringLiteral("Tref"), plainSingle(tref));
            if (!reference)
                appendResult(QStringLiteral("Teiv"), range(rise.min, rise.max));
            if (tb.min != tref || tb.max != tref)
                appendResult(QStringLiteral("Tb"), range(tb.min, tb.max));
            kept.keep(key, from);
        }
    }
    if (p.RunVal[RunNum::Tbmax] > 0 && tb.max > p.RunVal[RunNum::Tbmax])
        appendWarn(QStringLiteral("Tb"));
}

// Junction from the reference temperature of the base rate, when neither a
// rise nor a power dissipation is given.
void junctionFromReference(Program& p, double tur, bool reference)
{
    auto& val = p.RunVal;
    double tref = 0;
    if (LesSin(p.WorkStr[Slot::Q], 0, QStringLiteral("Tref"), tref, {}, {}, {}, 1) == QLatin1String("ABBRUCH"))
        return;
    if (tref > val[RunNum::Tjmax])
        val[RunNum::Tjmax] = tref;
    const MinMax rise = riseRange(tref);
    MinMax tj;
    if (reference) {
        tj.min = tj.max = toSingle(tur + tref - 40);
        if (tj.max > val[RunNum::Tjmax])
            appendWarn(QStringLiteral("Tj"));
    } else {
        tj = {toSingle(tur + rise.min), toSingle(tur + rise.max)};
    }
    // The items depend on the temperatures alone: a list meets a few.
    thread_local KeptItems kept;
    const KeptItems::Key key{tur, tref, reference ? 1.0 : 0.0, 0};
    if (kept.append(key))
        return;
    const qsizetype from = p.WorkStr[Slot::R].size();
    appendResult(QStringLiteral("Tref"), plainSingle(tref));
    if (!reference)
        appendResult(QStringLiteral("Teiv"), range(rise.min, rise.max));
    if (tj.min != tref || tj.max != tref) {
        const QString shown = range(tj.min, tj.max);
        appendResult(QStringLiteral("Tj"), shown);
        appendResult(QStringLiteral("Tjr"), shown);
    }
    kept.keep(key, from);
}

// Semiconductors and integrated circuits: junction temperature Tj, from the
// given rise, the power dissipation or the reference temperature.
void junctionTemperature(Program& p, double tur, bool reference, double fan)
{
    const QString& stress = p.WorkStr[Slot::S];
    const double tjmax = p.RunVal[RunNum::Tjmax];
    if (!GetParamView(stress, QStringLiteral("Tei")).isEmpty()) {
        const ParamPair t = GetParamPair(stress, QStringLiteral("Tei"));
        const MinMax tj{toSingle(tur + t.valueMin), toSingle(tur + t.valueMax)};
        appendResult(QStringLiteral("Tj"), range(tj.min, tj.max));
        if (tj.max > tjmax)
            appendWarn(QStringLiteral("Tj"));
        return;
    }
    QString fromPower;
    LesRth(fan, fromPower);
    if (readPair(QStringLiteral("Tj=") + fromPower, QStringLiteral("Tj")).max > p.RunVal[RunNum::Tjmax])
        appendWarn(QStringLiteral("Tj"));
    if (!fromPower.isEmpty()) {
        appendResult(QStringLiteral("Tj"), fromPower);
        return;
    }
    junctionFromReference(p, tur, reference);
}
} // namespace

namespace {
// Whether checkTemperature takes the text. Its answer depends on the text
// alone, and the temperatures a list forms repeat from position to position:
// the answers of short texts are kept, in a table of a fixed size.
bool temperatureHolds(QStringView text)
{
    struct Known {
        std::array<char16_t, 15> chars{};
        qsizetype size = -1;
        bool holds = false;
    };
    thread_local std::array<Known, 32> known;
    const qsizetype size = text.size();
    if (size > qsizetype(Known{}.chars.size()))
        return checkTemperature(text).ok();
    quint32 h = 2166136261u;
    for (const QChar c : text)
        h = (h ^ c.unicode()) * 16777619u;
    Known& k = known[(h ^ (h >> 15)) % known.size()];
    if (k.size == size && std::equal(text.utf16(), text.utf16() + size, k.chars.begin()))
        return k.holds;
    k.size = size;
    std::copy(text.utf16(), text.utf16() + size, k.chars.begin());
    k.holds = checkTemperature(text).ok();
    return k.holds;
}

// The first refusal among the temperatures list holds under keys (each bound
// of a pair), led by its key; empty when every one holds. held, when given,
// receives for each key whether list holds it (asked up to the first refusal).
QString temperaturesProblem(const QString& list, std::initializer_list<QStringView> keys, bool* held = nullptr)
{
    // The list read once for all the keys; a list too long for that is asked
    // key by key, up to the first refusal.
    std::array<QStringView, 3> read;
    const bool once = keys.size() <= read.size() && GetParamViews(list, keys, read.data());
    for (size_t k = 0; k < keys.size(); ++k) {
        const QStringView key = keys.begin()[k];
        const QStringView value = once ? read[k] : GetParamView(list, key);
        if (held)
            held[k] = !value.isNull();
        if (value.isEmpty())
            continue;
        const qsizetype slash = pairSlash(value);
        for (const QStringView bound : {slash < 0 ? value : value.first(slash),
                                        slash < 0 ? QStringView() : value.sliced(slash + 1)}) {
            if (bound.isEmpty() || temperatureHolds(bound))
                continue;
            return key.toString() + QStringLiteral(": ") + checkTemperature(bound).refusal;
        }
    }
    return QString();
}

// formedTemperatureProblem; held receives whether the results hold Tur, Tj
// and Tb, where the check got that far.
QString formedTemperatureProblem(std::array<bool, 3>& held)
{
    const Program& p = prog();
    // The differences passed down and the position's own add up to one
    // difference to the run's ambient temperature.
    const double differences = toSingle(p.RunVal[RunNum::Dtu] + p.RunVal[RunNum::Dtr]);
    // No difference (most positions) is a plausible one: it is not written
    // out to be checked.
    if (differences != 0) {
        if (const CheckedValue d = checkTemperatureDifference(plainSingle(differences)); !d.ok())
            return QStringLiteral("Dtu: ") + d.refusal;
    }
    return temperaturesProblem(p.WorkStr[Slot::R], {u"Tur", u"Tj", u"Tb"}, held.data());
}

// The check of Tj and Tb once the class's step formed them, the results held
// (tjHeld, tbHeld) before it and from where it appended to them, with no
// refusal then. The step only appends: a key the results held keeps its first
// item, which passed; the first item of a key they lacked stands in what the
// step appended, which alone is walked, as a list of its own (it begins with
// the comma of its first item). Results long enough for a look-up to refuse
// them are checked whole, so that it refuses them where it always did.
QString formedLaterProblem(const QString& r, qsizetype from, bool tjHeld, bool tbHeld)
{
    if (r.size() > ComponentDataCache::LongestSection)
        return temperaturesProblem(r, {u"Tj", u"Tb"});
    if (tjHeld && tbHeld)
        return QString();
    const QString appended = QString::fromRawData(r.constData() + from, r.size() - from);
    if (tjHeld)
        return temperaturesProblem(appended, {u"Tb"});
    if (tbHeld)
        return temperaturesProblem(appended, {u"Tj"});
    return temperaturesProblem(appended, {u"Tj", u"Tb"});
}
} // namespace

QString formedTemperatureProblem()
{
    std::array<bool, 3> held{};
    return formedTemperatureProblem(held);
}

void PosBelastung(const RunValues& run, int SecondaryPathFlag, const QStringList& SecondaryPrefixes)
{
    Program& p = prog();
    QString& r = p.WorkStr[Slot::R];

    // 1. Codes and limits of the position into the run slots
    const Position pos = loadRunValues(p, run);
    // 2. Secondary path
    if (SecondaryPathFlag != 0)
        markSecondaryPath(r, pos.bac, SecondaryPrefixes);
    // 3. Ambient temperature and operating share; a temperature no part can
    // have is not computed
    const double tur = ambientTemperature(p, r, pos.tu);
    combineOperatingShare(p.WorkStr[Slot::S]);
    std::array<bool, 3> held{};
    if (!formedTemperatureProblem(held).isEmpty()) {
        appendErr(TemperatureOutOfRangeCode);
        return;
    }
    const qsizetype checkedUpTo = r.size();
    // 4. Ratings
    if (!withinRatings(p, pos.tumax, tur))
        return;
    // 5. Connections
    connectionResult(p, pos);
    if (p.RunVal[RunNum::Tjmax] == 0)
        p.RunVal[RunNum::Tjmax] = 150;
    // 6. Body or junction temperature by the component's class
    const bool reference = run.conditions == RateConditions::Reference;
    const QChar first = pos.bac.isEmpty() ? QChar() : pos.bac[0];
    if (first == u'4' || first == u'5')
        bodyTemperature(p, tur, reference);
    else if (first == u'1' || first == u'2' || first == u'3')
        junctionTemperature(p, tur, reference, run.fan);
    // The difference and Tur passed the check above and are as they were (the
    // steps since only append to the results): the temperatures the class's
    // step formed are checked.
    if (!formedLaterProblem(r, checkedUpTo, held[1], held[2]).isEmpty())
        appendErr(TemperatureOutOfRangeCode);
}

ScopedCache& componentDataCache()
{
    return componentData;
}

qsizetype componentDataKept()
{
    return componentData.kept();
}
