#include "calculation/milshared.h"
#include "calculation/systdb.h"
#include "frame/errors.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/scopedcache.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mil {

bool resultHasValue(const QString& key) { return !GetParamView(rSection(), key).isEmpty(); }
bool factorHasValue(const QString& letters) { return resultHasValue(piKey(letters)); }

double number(QStringView text) { return readLeadingNumber(text); }
double single(QStringView text) { return toSingle(readLeadingNumber(text)); }

QString modelRecord(const QString& model)
{
    return DalesXls(QStringLiteral("MILFITNAME"), QStringLiteral("Bacm"), model, QStringLiteral("Fit"));
}

double partialUseFactor()
{
    const QStringView vfi = GetParamView(stressData(), u"Vfi");
    return number(vfi.isEmpty() ? GetParamView(componentData(), u"Vf") : vfi);
}

namespace {

// The texts asked last with their upper case (see upperCaseOf). They serve
// every model, in a run or not; a run begins and ends them (frame/scopedcache.h),
// so that it starts with none and keeps none of its records after its end.
class UpperCaseTexts : public ScopedCache {
public:
    const QString& upperCaseOf(const QString& text)
    {
        for (const Entry& e : mEntries)
            if (e.text.constData() == text.constData() && e.text.size() == text.size())
                return e.upper;
        Entry& e = mEntries[mNext];
        mNext = (mNext + 1) % mEntries.size();
        e = Entry{text, text.toUpper()};
        return e.upper;
    }
    void invalidate() noexcept override
    {
        for (Entry& e : mEntries)
            e = Entry{};
        mNext = 0;
    }

private:
    struct Entry {
        QString text, upper;
    };
    std::array<Entry, 16> mEntries;
    size_t mNext = 0;
};

thread_local UpperCaseTexts upperCaseTexts;

} // namespace

ScopedCache& upperCaseCache()
{
    return upperCaseTexts;
}

QString upperCaseOf(const QString& text)
{
    if (text.isEmpty() || !text.data_ptr().isMutable())
        return text.toUpper();
    return upperCaseTexts.upperCaseOf(text);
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
    const QString table = DalesXls(QStringLiteral("MILFUNKT"), QStringLiteral("Kl"), ec, QStringLiteral("Param"));
    const QStringView entry = envm.isEmpty() ? QStringView() : GetParamView(table, envm);
    if (entry.isEmpty()) {
        appendErr(MissingEnvironmentCode);
        return false;
    }
    piE = single(entry);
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
    const QString lowerQuality = QStringLiteral("LOWER");
    return {classPair.section(u'/', 0, 0) == lowerQuality, classPair.section(u'/', 1, 1) == lowerQuality};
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
    const double umax = number(GetParamView(componentData(), QStringLiteral("Umax")));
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
