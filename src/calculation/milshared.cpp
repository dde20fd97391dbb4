#include "calculation/milshared.h"
#include "calculation/keptitems.h"
#include "calculation/names.h"
#include "calculation/recordconstants.h"
#include "calculation/systdb.h"
#include "frame/errors.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/scopedcache.h"
#include "frame/database.h"
#include "frame/program.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cmath>

namespace mil {

bool resultHasValue(const QString& key) { return !GetParamView(rSection(), key).isEmpty(); }
bool factorHasValue(const QString& letters)
{
    // The key is formed on the stack: the question makes no string.
    QVarLengthArray<QChar, 16> key;
    key.append(PiMark);
    key.append(letters.constData(), letters.size());
    return !GetParamView(rSection(), QStringView(key.constData(), key.size())).isEmpty();
}

double number(QStringView text) { return readLeadingNumber(text); }
double single(QStringView text) { return toSingle(readLeadingNumber(text)); }

QStringView componentDataValue(TextSlice ComponentInputs::*slice, QStringView key)
{
    const QString& q = componentData();
    return componentValue(q, componentInputs(q), slice, key);
}

double partialUseFactor()
{
    const QStringView vfi = GetParamView(stressData(), u"Vfi");
    return number(vfi.isEmpty() ? componentDataValue(&ComponentInputs::vf, u"Vf") : vfi);
}

namespace {

// The texts of the reference data the models ask at every position: the
// model records of MILFITNAME and the factor tables of MILFUNKT (and the
// quality tables in upper case), with what was read of them last: the
// factor of the run's environment in a table, the factors of a few quality
// classes in a quality table. A position of a list asks the same few records
// and tables as the one before; each is found here by its key alone, without
// the database's question of four texts, and read once. Kept only while a
// run keeps them (frame/scopedcache.h) and while the system database keeps
// its answers, under the database and the generation of answers they were
// read in; each key has a few places, by a cheap hash of it. An answer the
// database refused (an error shown and thrown) keeps nothing.
class ReferenceTexts : public ScopedCache {
public:
    enum class Kind : quint8 { ModelRecord, FactorTable, QualityTable };

    struct ClassFactor {
        QString klass; // as asked
        QualityClassFactor factor;
    };
    struct Entry {
        const Database* db = nullptr;
        quint64 generation = 0;
        Kind kind = Kind::ModelRecord;
        QString key;
        QString text;
        // ModelRecord: the fields read of it.
        std::optional<ModelTables> tables;
        std::optional<ModelConstants> constants;
        // FactorTable: the environment asked last and its factor.
        QString environment;
        std::optional<double> environmentFactor;
        // QualityTable: the factors of the classes asked.
        std::array<ClassFactor, 4> classes;
        size_t nextClass = 0;
    };

    // The entry of the text of kind under key, read where it is not kept;
    // nullptr where nothing is kept now (the text is then read by the caller).
    Entry* entry(Kind kind, const QString& key)
    {
        const Database* db = prog().SystDb.get();
        if (!keeping() || !db || !db->lookupCache() || !db->readOnly())
            return nullptr;
        quint32 h = 2166136261u ^ quint32(kind);
        for (const QChar c : key)
            h = (h ^ c.unicode()) * 16777619u;
        const size_t home = size_t(h ^ (h >> 16)) % mEntries.size();
        const quint64 generation = db->answersGeneration();
        // A key stands in one of Ways places from its own on; a key asked
        // anew takes an empty one of them, else the one whose turn it is.
        for (size_t w = 0; w < Ways; ++w) {
            Entry& e = mEntries[(home + w) % mEntries.size()];
            if (e.db == db && e.generation == generation && e.kind == kind && e.key.isNull() == key.isNull() &&
                e.key == key)
                return &e;
        }
        QString text = read(kind, key);
        size_t place = home + mTurn;
        for (size_t w = 0; w < Ways; ++w) {
            if (mEntries[(home + w) % mEntries.size()].db != db ||
                mEntries[(home + w) % mEntries.size()].generation != generation) {
                place = home + w;
                break;
            }
        }
        mTurn = (mTurn + 1) % Ways;
        Entry& e = mEntries[place % mEntries.size()];
        e = Entry{db, generation, kind, key, std::move(text), {}, {}, {}, {}, {}, 0};
        return &e;
    }
    static QString read(Kind kind, const QString& key)
    {
        if (kind == Kind::ModelRecord)
            return DalesXls(QStringLiteral("MILFITNAME"), QStringLiteral("Bacm"), key, QStringLiteral("Fit"));
        QString table = DalesXls(QStringLiteral("MILFUNKT"), QStringLiteral("Kl"), key, QStringLiteral("Param"));
        return kind == Kind::QualityTable ? table.toUpper() : table;
    }
    QString text(Kind kind, const QString& key)
    {
        const Entry* e = entry(kind, key);
        return e ? e->text : read(kind, key);
    }
    void invalidate() noexcept override
    {
        mEntries.fill(Entry{});
        mTurn = 0;
    }

protected:
    // The constants the models read of their records, the items of the
    // results that depend on a few numbers alone and the names of the
    // components are kept for as long.
    void start() override
    {
        invalidate();
        recordConstantsCache().begin();
        keptItemsCache().begin();
        componentNamesCache().begin();
    }
    void stop() noexcept override
    {
        invalidate();
        componentNamesCache().end();
        keptItemsCache().end();
        recordConstantsCache().end();
    }

private:
    static constexpr size_t Ways = 4;
    std::array<Entry, 128> mEntries;
    size_t mTurn = 0;
};

thread_local ReferenceTexts referenceTexts;

} // namespace

ScopedCache& referenceTextsCache()
{
    return referenceTexts;
}

QString modelRecord(const QString& model)
{
    return referenceTexts.text(ReferenceTexts::Kind::ModelRecord, model);
}

namespace {
ModelTables readModelTables(const QString& rec)
{
    ModelTables t;
    t.qc = GetParam(rec, QStringLiteral("Qc"));
    t.ec = GetParam(rec, QStringLiteral("Ec"));
    return t;
}

ModelConstants readModelConstants(const QString& rec)
{
    ModelConstants c;
    c.arText = GetParam(rec, QStringLiteral("Ar"));
    c.ctText = GetParam(rec, QStringLiteral("Ct"));
    c.ar = number(c.arText);
    c.ar2 = number(GetParamView(rec, u"Ar2"));
    c.ct = number(c.ctText);
    return c;
}

// The fields of the record of model read by read: kept with the record while
// it is the text rec, else read from rec (nothing kept, or the record read
// anew since).
template <typename Fields>
Fields recordFields(const QString& model, const QString& rec, std::optional<Fields> ReferenceTexts::Entry::*kept,
                    Fields (*read)(const QString&))
{
    ReferenceTexts::Entry* e = referenceTexts.entry(ReferenceTexts::Kind::ModelRecord, model);
    if (!e || e->text.constData() != rec.constData() || e->text.size() != rec.size())
        return read(rec);
    std::optional<Fields>& fields = e->*kept;
    if (!fields)
        fields = read(rec);
    return *fields;
}
} // namespace

ModelTables modelTables(const QString& model, const QString& rec)
{
    return recordFields(model, rec, &ReferenceTexts::Entry::tables, readModelTables);
}

ModelConstants modelConstants(const QString& model, const QString& rec)
{
    return recordFields(model, rec, &ReferenceTexts::Entry::constants, readModelConstants);
}

QString qualityTable(const QString& qc)
{
    return referenceTexts.text(ReferenceTexts::Kind::QualityTable, qc);
}

std::optional<QualityClassFactor> qualityClassFactor(const QString& qc, const QString& klass,
                                                     const std::function<std::optional<QualityClassFactor>()>& make)
{
    ReferenceTexts::Entry* kept = referenceTexts.entry(ReferenceTexts::Kind::QualityTable, qc);
    if (!kept)
        return make();
    for (const ReferenceTexts::ClassFactor& c : kept->classes)
        if (!c.klass.isNull() && c.klass == klass)
            return c.factor;
    const std::optional<QualityClassFactor> made = make();
    // make reads the table alone: the entry stands where it stood.
    if (made && !klass.isNull()) {
        kept->classes[kept->nextClass] = {klass, *made};
        kept->nextClass = (kept->nextClass + 1) % kept->classes.size();
    }
    return made;
}

MinMax temperaturePair(const QString& key)
{
    const MinMax t = readPair(rSection(), key);
    return t.max == 0 ? readPair(rSection(), QStringLiteral("Tref")) : t;
}

double ambientTemperature() { return single(GetParamView(rSection(), QStringLiteral("Tur"))); }

namespace {
// The factor of the run's environment in table ec, unreported.
bool environmentEntry(const QString& envm, const QString& ec, double& piE)
{
    ReferenceTexts::Entry* kept = referenceTexts.entry(ReferenceTexts::Kind::FactorTable, ec);
    if (kept && kept->environmentFactor && kept->environment.isNull() == envm.isNull() &&
        kept->environment == envm) {
        piE = *kept->environmentFactor;
        return true;
    }
    const QString table = kept ? kept->text : ReferenceTexts::read(ReferenceTexts::Kind::FactorTable, ec);
    const QStringView entry = envm.isEmpty() ? QStringView() : GetParamView(table, envm);
    if (entry.isEmpty()) {
        appendErr(MissingEnvironmentCode);
        return false;
    }
    piE = single(entry);
    if (kept) {
        kept->environment = envm;
        kept->environmentFactor = piE;
    }
    return true;
}
} // namespace

bool environmentFactor(const RunValues& run, const QString& ec, int decimals, double& piE)
{
    if (!environmentEntry(run.milEnvironment, ec, piE))
        return false;
    if (piE != 1)
        appendFactor(QStringLiteral("em"), factorFormS(piE, piE, decimals));
    return true;
}

LowerQuality lowerQualityOf(const QString& classPair)
{
    // The first and the second class as QString::section(u'/', n, n) cuts
    // them, read as views without the copies section() makes.
    const QStringView pair(classPair);
    const qsizetype first = plainIndexOf(pair, u'/');
    const QStringView lower = first < 0 ? pair : pair.first(first);
    QStringView upper;
    if (first >= 0) {
        upper = pair.sliced(first + 1);
        const qsizetype second = plainIndexOf(upper, u'/');
        if (second >= 0)
            upper = upper.first(second);
    }
    return {lower == u"LOWER", upper == u"LOWER"};
}

bool environmentPair(const RunValues& run, const QString& rec, const LowerQuality& lower, int decimals,
                     MinMax& piE)
{
    const QString ec = GetParam(rec, QStringLiteral("Ec"));
    const QString ecLower = GetParam(rec, QStringLiteral("EcL"));
    auto tableOf = [&](bool lowerQuality) { return lowerQuality && !ecLower.isEmpty() ? ecLower : ec; };
    if (!environmentEntry(run.milEnvironment, tableOf(lower.min), piE.min) ||
        !environmentEntry(run.milEnvironment, tableOf(lower.max), piE.max))
        return false;
    if (!piE.isOne())
        appendFactor(QStringLiteral("em"), factorFormS(piE.min, piE.max, decimals));
    return true;
}

bool voltageStressRatio(MinMax& ratio)
{
    const double umax = number(componentDataValue(&ComponentInputs::umax, u"Umax"));
    const double ub = number(GetParamView(stressData(), QStringLiteral("Ub")));
    const double vue = number(GetParamView(stressData(), QStringLiteral("Vue")));
    const std::optional<double> given = ratioToRating(vue, ub, umax, QStringLiteral("UbUmax"));
    if (given)
        ratio = {*given, *given};
    return given.has_value();
}

namespace {
// Decimals that show the value whole, to the precision of a single-precision
// number (a factor read as one is 1.1, not 1.10000002): at least two, at most eight.
int decimalsOf(double value)
{
    const double tolerance = std::max(1e-6 * std::fabs(value), 1e-12);
    int decimals = 2;
    for (; decimals < 8; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        if (std::fabs(std::nearbyint(value * scale) / scale - value) <= tolerance)
            break;
    }
    return decimals;
}
} // namespace

QString constantText(double value) { return FormBerD(value, value, decimalsOf(value)); }

QString constantText(double minimum, double maximum)
{
    return FormBerD(minimum, maximum, std::max(decimalsOf(minimum), decimalsOf(maximum)));
}

double divide(double numerator, double denominator)
{
    if (denominator == 0)
        throw TarnError(QStringLiteral("Division by zero"), 11);
    return numerator / denominator;
}

double power(double base, double exponent)
{
    if (base < 0 && exponent != std::trunc(exponent))
        throw InvalidArgumentError();
    return std::pow(base, exponent);
}

} // namespace mil
