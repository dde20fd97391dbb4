#include "frame/entrycheck.h"
#include "frame/codepage.h"
#include "frame/interaction.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/program.h"
#include "frame/restext.h"

#include <cmath>

namespace {

CheckedValue refused(const QString& why)
{
    CheckedValue r;
    r.refusal = why;
    return r;
}

QString quoted(QStringView text)
{
    return u'"' + shownValue(text.trimmed()) + u'"';
}

CheckedValue above(QStringView text, double limit, const char* kindDe, const char* kindEn)
{
    return refused(txt("%1 liegt über der Obergrenze von %2 für %3", "%1 is above the upper limit of %2 for %3")
                       .arg(quoted(text), plainNumber(limit), txt(kindDe, kindEn)));
}

// One value, or two of the same kind written "a/b"; the value of a pair is its
// first part, as the readers take it.
CheckedValue pairOf(QStringView text, ValueCheck part)
{
    const qsizetype slash = text.indexOf(u'/');
    if (slash < 0)
        return part(text);
    const CheckedValue low = part(text.left(slash));
    if (!low.ok())
        return low;
    const CheckedValue high = part(text.mid(slash + 1));
    if (!high.ok())
        return high;
    return low;
}

struct ParameterKind {
    const char* abbreviation;
    ValueCheck check;
};

// Every stored parameter that holds a number. Texts (designations, housing,
// material, lifetime as written) and menu codes (quality classes, load kinds,
// drift) are not here.
const ParameterKind kParameters[] = {
    {"Stck", checkQuantity},
    {"Pin", checkCount},
    {"Hisch", checkCount},
    {"Vf", checkMagnitude},
    {"Vfi", checkMagnitude},
    {"Tu", checkTemperature},
    {"Tumax", checkTemperature},
    {"Tjmax", checkTemperature},
    {"Tbmax", checkTemperature},
    {"Dtu", checkTemperatureDifference},
    {"Ub", checkElectrical},
    {"Ib", checkElectrical},
    {"Umax", checkElectrical},
    {"Unen", checkElectrical},
    {"Imax", checkElectrical},
    {"Inen", checkElectrical},
    {"Vl", checkAirSpeed},
    {"Ntyp", checkMagnitude},
    {"Nmax", checkMagnitude},
    {"Nmw", checkMagnitude},
    {"Rtk", checkMagnitude},
    {"Achip", checkMagnitude},
    {"Sac", checkMagnitude},
    {"Fnen", checkMagnitude},
    {"Sh", checkMagnitude},
    {"Shy", checkMagnitude},
    {"Pcyc", checkMagnitude},
    {"Sylt", checkMagnitude},
    {"Vue", checkStressRatio},
    {"Vie", checkStressRatio},
    {"Vne", checkStressRatio},
    {"Tei", checkTemperatureRisePair},
    {"Rte", checkMagnitudePair},
    {"Zf", checkPercentage},
    {"Degr", checkPercentage},
    {"Asic", checkPercentagePair},
    {"Kf", checkFactor},
    {"Kfm", checkFactor},
    {"Chpf", checkFactor},
    {"Chpfg", checkFactor},
    {"{pi}qem", checkPiFactorPair},
    {"Are", checkRatePair},
    {"Ari", checkRatePair},
    {"Arem", checkRatePair},
    {"Arx", checkRatePair},
};

} // namespace

CheckedValue checkCount(QStringView text)
{
    CheckedValue r = checkNumber(text);
    if (r.ok() && r.value < 0)
        return refused(txt("%1 ist negativ; eine Anzahl ist 0 oder mehr", "%1 is negative; a count is 0 or more")
                           .arg(quoted(text)));
    if (r.ok() && r.value != std::floor(r.value))
        return refused(txt("%1 ist keine ganze Zahl; eine Anzahl wird gezählt", "%1 is not a whole number; a count is counted")
                           .arg(quoted(text)));
    if (r.ok() && r.value > valuelimit::Count)
        return above(text, valuelimit::Count, "eine Anzahl", "a count");
    return r;
}

CheckedValue checkMagnitude(QStringView text)
{
    CheckedValue r = checkNumber(text);
    if (r.ok() && r.value < 0)
        return refused(txt("%1 ist negativ; der Wert ist 0 oder mehr", "%1 is negative; the value is 0 or more")
                           .arg(quoted(text)));
    if (r.ok() && r.value > valuelimit::Magnitude)
        return above(text, valuelimit::Magnitude, "eine Größe", "a size");
    return r;
}

CheckedValue checkStressRatio(QStringView text)
{
    CheckedValue r = checkNumber(text);
    if (r.ok() && r.value < 0)
        return refused(txt("%1 ist negativ; ein Belastungsverhältnis ist 0 oder mehr",
                           "%1 is negative; a stress ratio is 0 or more")
                           .arg(quoted(text)));
    if (r.ok() && r.value > valuelimit::StressRatio)
        return above(text, valuelimit::StressRatio, "ein Belastungsverhältnis (Betriebs- zu Nennwert)",
                     "a stress ratio (operating to rated value)");
    return r;
}

CheckedValue checkMagnitudePair(QStringView text)
{
    return pairOf(text, checkMagnitude);
}

CheckedValue checkTemperatureRisePair(QStringView text)
{
    return pairOf(text, checkTemperatureRise);
}

CheckedValue checkPercentagePair(QStringView text)
{
    return pairOf(text, checkPercentage);
}

CheckedValue checkPiFactorPair(QStringView text)
{
    return pairOf(text, checkPiFactor);
}

CheckedValue checkRatePair(QStringView text)
{
    return pairOf(text, checkRate);
}

ValueCheck parameterCheck(QStringView abbreviation)
{
    // A merge asks for every item of every record: the plain keys are compared
    // in place, and only a key with a pi mark is spelled out first.
    const QStringView key = abbreviation.trimmed();
    if (!key.isEmpty() && (key.front() == PiMark || key.front() == PiChar))
        return parameterCheck(QString(QStringLiteral("{pi}") + key.mid(1).toString()));
    for (const ParameterKind& k : kParameters)
        if (key == QLatin1StringView(k.abbreviation))
            return k.check;
    return nullptr;
}

QString parameterKey(QStringView key)
{
    QString k = key.trimmed().toString();
    k.replace(PiMark, QStringLiteral("{pi}"));
    k.replace(PiChar, QStringLiteral("{pi}"));
    return k;
}

QChar numericFieldKey(QChar typed)
{
    if (typed == u',' && prog().LangNr != 2)
        return QChar(u'.');
    return typed;
}

void showRefusal(const QString& refusal)
{
    MsgBoxRes(QStringLiteral("426"), Mb::OKOnly | Mb::Exclamation, prog().LangNr, {AnsiToOem(refusal)});
}
