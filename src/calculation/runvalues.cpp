#include "calculation/runvalues.h"
#include "frame/formatters.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/valuecheck.h"

namespace {

double leadingNumber(const QString& list, const char* key)
{
    return readLeadingNumber(GetParam(list, QLatin1String(key)));
}

// The value of a checked key: what the check gives, or the leading number of the
// text when the check refuses it (the refusal goes to problem, the first one only).
double checked(const QString& list, const QString& k, CheckedValue (*check)(QStringView), double fallback,
               QString* problem)
{
    if (findParamKey(list, k) < 0)
        return fallback;
    const CheckedValue v = check(typedParamValue(list, k));
    if (v.ok())
        return v.value;
    // The pi marker of a key is shown as the letter the user knows.
    if (problem && problem->isEmpty())
        *problem = QString(k).replace(PiMark, QChar(0x03C0)) + QStringLiteral(": ") + v.refusal;
    return fallback;
}

double checked(const QString& list, const char* key, CheckedValue (*check)(QStringView), double fallback,
               QString* problem)
{
    return checked(list, QString::fromLatin1(key), check, fallback, problem);
}

} // namespace

const FamilyQuality* RunValues::qualityOf(QChar digit) const
{
    for (const FamilyQuality& f : quality)
        if (f.digit == digit)
            return &f;
    return nullptr;
}

RunValues readRunValues(const QString& gl, const QString& sy, QString* problem)
{
    RunValues v;
    v.methods = GetParam(gl, QStringLiteral("Norm"));
    v.environment = GetParam(gl, QStringLiteral("Env"));
    v.milEnvironment = GetParam(gl, QStringLiteral("Envm"));
    v.ambientText = GetParam(gl, QStringLiteral("Tu"));
    v.ambient = checked(gl, "Tu", checkTemperature, readLeadingNumber(v.ambientText), problem);
    v.fanText = GetParam(gl, QStringLiteral("Vl"));
    v.fan = checked(gl, "Vl", checkAirSpeed, readLeadingNumber(v.fanText), problem);
    v.operatingShareText = GetParam(gl, QStringLiteral("Zf"));
    // A share that is not given is the whole time.
    const double share = ValProz(v.operatingShareText);
    v.operatingShare = toSingle(checked(gl, "Zf", checkPercentage, share < 0 ? 100 : share, problem));
    for (FamilyQuality& f : v.quality) {
        f.klass = GetParam(gl, QStringLiteral("Qk") + f.digit + u'm');
        const QString key = QString(PiMark) + u'q' + f.digit + QStringLiteral("em");
        f.factor = GetParam(gl, key);
        // A factor of 0 would take the whole family out of the total without a word.
        if (!f.factor.isEmpty())
            checked(gl, key, checkPiFactor, 0, problem);
    }
    v.storedMethod = int(leadingNumber(gl, "Spnorm"));

    const QString re = GetParam(sy, QStringLiteral("Re"));
    v.conditions = re == QLatin1String("Ref")   ? RateConditions::Reference
                   : re == QLatin1String("Ber") ? RateConditions::Operating
                                                : RateConditions::Neither;
    v.printSections = GetParam(sy, QStringLiteral("Qpdr"));
    v.fileSections = GetParam(sy, QStringLiteral("Qpsp"));
    v.componentParts = GetParam(sy, QStringLiteral("Qpbt"));
    v.sublistLimit = checked(sy, "Qs%", checkPercentage, leadingNumber(sy, "Qs%"), problem);
    v.componentLimit = checked(sy, "Bt%", checkPercentage, leadingNumber(sy, "Bt%"), problem);
    v.printLanguage = int(leadingNumber(sy, "Ld"));
    v.maxValuesOnly = leadingNumber(sy, "Mmax") != 0;
    v.mainPath = leadingNumber(sy, "HwNw") != 0;
    v.specialFormat = GetParam(sy, QStringLiteral("Soform"));
    v.databaseLetter = GetParam(sy, QStringLiteral("Qz"));
    v.number = GetParam(sy, QStringLiteral("Qlnr"));
    v.type = GetParam(sy, QStringLiteral("Qtyp"));
    v.itemNumber = GetParam(sy, QStringLiteral("Qyk"));
    v.userNumber = GetParam(sy, QStringLiteral("Qan"));
    return v;
}
