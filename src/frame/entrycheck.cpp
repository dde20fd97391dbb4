/*
 * Checks typed and stored parameter values. Each check reads a number through checkNumber, adds
 * its own sign and range tests, and refuses with a message in the interface language that quotes
 * the text. Pair checks run one check on both halves of "a/b". A fixed table ties each numeric
 * parameter abbreviation to its check, and parameterCheck finds it through an index by first
 * character that is built on first use. Typed entries go through checkTyped, which turns a German
 * decimal comma into a point before checking and puts the typed text back into the refusal;
 * showRefusal then shows that refusal to the user.
 */
#include "frame/entrycheck.h"
#include "frame/codepage.h"
#include "frame/interaction.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/program.h"
#include "frame/restext.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

// Builds a failed result that carries only the refusal text; every other field keeps the default
// CheckedValue gives it.
CheckedValue refused(const QString& why)
{
    CheckedValue r;
    r.refusal = why;
    return r;
}

// Quotes the trimmed text in the form shownValue gives it. checkTyped rebuilds this same form to
// find the quote and swap it, so the two must stay alike.
QString quoted(QStringView text)
{
    return u'"' + shownValue(text.trimmed()) + u'"';
}

// The refusal for a value over its kind's limit. The limit is written by plainNumber and the kind
// in the interface language.
CheckedValue above(QStringView text, double limit, const char* kindDe, const char* kindEn)
{
    return refused(txt("%1 liegt über der Obergrenze von %2 für %3", "%1 is above the upper limit of %2 for %3")
                       .arg(quoted(text), plainNumber(limit), txt(kindDe, kindEn)));
}

// One value, or two of the same kind written "a/b"; the value of a pair is its
// first part, as the readers take it.
CheckedValue pairOf(QStringView text, ValueCheck part)
{
    // Only the first slash splits: "1/2/3" checks "1" and "2/3", and the second half's own check
    // decides on the rest. The low half is checked first, so a refusal quotes only the half at
    // fault.
    const qsizetype slash = text.indexOf(u'/');
    if (slash < 0)
        return part(text);
    const CheckedValue low = part(text.left(slash));
    if (!low.ok())
        return low;
    const CheckedValue high = part(text.mid(slash + 1));
    if (!high.ok())
        return high;
    // Both halves passed, and the pair's value is the low one: "10/20" gives 10.
    return low;
}

// Ties a stored abbreviation to the check of its value.
struct ParameterKind {
    QLatin1StringView abbreviation;
    ValueCheck check;
};

// Every stored parameter that holds a number. Texts (designations, housing,
// material, lifetime as written) and menu codes (quality classes, load kinds,
// drift) are not here.
const ParameterKind kParameters[] = {
    {QLatin1StringView("Stck"), checkQuantity},
    {QLatin1StringView("Pin"), checkCount},
    {QLatin1StringView("K1"), checkComplexity},
    {QLatin1StringView("Hisch"), checkCount},
    {QLatin1StringView("Vf"), checkMagnitude},
    {QLatin1StringView("Vfi"), checkMagnitude},
    {QLatin1StringView("Tu"), checkTemperature},
    {QLatin1StringView("Tumax"), checkTemperature},
    {QLatin1StringView("Tjmax"), checkTemperature},
    {QLatin1StringView("Tbmax"), checkTemperature},
    {QLatin1StringView("Dtu"), checkTemperatureDifference},
    {QLatin1StringView("Ub"), checkElectrical},
    {QLatin1StringView("Ib"), checkElectrical},
    {QLatin1StringView("Umax"), checkElectrical},
    {QLatin1StringView("Unen"), checkElectrical},
    {QLatin1StringView("Imax"), checkElectrical},
    {QLatin1StringView("Inen"), checkElectrical},
    {QLatin1StringView("Vl"), checkAirSpeed},
    {QLatin1StringView("Ntyp"), checkMagnitude},
    {QLatin1StringView("Nmax"), checkMagnitude},
    {QLatin1StringView("Nmw"), checkMagnitude},
    {QLatin1StringView("Rtk"), checkMagnitudePair},
    {QLatin1StringView("Achip"), checkMagnitude},
    {QLatin1StringView("Sac"), checkMagnitude},
    {QLatin1StringView("Fnen"), checkMagnitude},
    {QLatin1StringView("Sh"), checkMagnitude},
    {QLatin1StringView("Shy"), checkMagnitude},
    {QLatin1StringView("Pcyc"), checkMagnitude},
    {QLatin1StringView("Sylt"), checkMagnitude},
    {QLatin1StringView("Vue"), checkStressRatio},
    {QLatin1StringView("Vie"), checkStressRatio},
    {QLatin1StringView("Vne"), checkStressRatio},
    {QLatin1StringView("Tei"), checkTemperatureRisePair},
    {QLatin1StringView("Rte"), checkMagnitudePair},
    {QLatin1StringView("Zf"), checkPercentage},
    {QLatin1StringView("Degr"), checkPercentage},
    {QLatin1StringView("Asic"), checkPercentagePair},
    {QLatin1StringView("Kf"), checkFactor},
    {QLatin1StringView("Kfm"), checkFactor},
    {QLatin1StringView("Chpf"), checkFactor},
    {QLatin1StringView("Chpfg"), checkFactor},
    {QLatin1StringView("{pi}qem"), checkPiFactorPair},
    {QLatin1StringView("Are"), checkRatePair},
    {QLatin1StringView("Ari"), checkRatePair},
    {QLatin1StringView("Arem"), checkRatePair},
    {QLatin1StringView("Arx"), checkRatePair},
};

} // namespace

CheckedValue checkCount(QStringView text)
{
    CheckedValue r = checkNumber(text);
    // The order of the tests sets the message. "-2.5" is refused as negative before it could be
    // refused as not whole, and the limit is tested last.
    if (r.ok() && r.value < 0)
        return refused(txt("%1 ist negativ; eine Anzahl ist 0 oder mehr", "%1 is negative; a count is 0 or more")
                           .arg(quoted(text)));
    // floor differs only for a fraction: 3.0 passes and 3.5 is refused.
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
    // Only the sign and the upper bound are tested, so fractions pass.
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
    // The tests are strict, so 0 and 2 themselves both pass.
    if (r.ok() && r.value > valuelimit::StressRatio)
        return above(text, valuelimit::StressRatio, "ein Belastungsverhältnis (Betriebs- zu Nennwert)",
                     "a stress ratio (operating to rated value)");
    return r;
}

namespace {
// One count of a complexity, its letters taken off: the unit letter, then the
// multiplier; the value is the count times the multiplier.
CheckedValue complexityCount(QStringView typed)
{
    // Letters come off the end, the unit letter first and then the multiplier. "64Kb" drops "b",
    // then "K" sets 1e3 and leaves "64". Lower-case "g" is a unit and "G" a multiplier, so "10Gg"
    // is 1e10 gates, and "5m" is five million. A lone letter is never taken off, because of the
    // size test.
    QStringView number = typed.trimmed();
    if (number.size() > 1 && (number.back() == u'b' || number.back() == u'g' || number.back() == u't'))
        number.chop(1);
    // The letter count passed to the number check below is the trimmed length minus what remains:
    // 4 - 2 = 2 for "64Kb".
    double multiplier = 1;
    if (number.size() > 1) {
        switch (number.back().unicode()) {
        case u'K': case u'k': multiplier = 1e3; break;
        case u'M': case u'm': multiplier = 1e6; break;
        case u'G': multiplier = 1e9; break;
        default: break;
        }
        if (multiplier != 1)
            number.chop(1);
    }
    // A refusal quotes the complexity as typed, its letters with it.
    CheckedValue r = checkNumberBeforeLetters(typed, typed.trimmed().size() - number.size());
    if (!r.ok())
        return r;
    // The multiplier is applied before the tests, so "0K" fails as no complexity and "2000G"
    // (2e12) is above the limit.
    r.value *= multiplier;
    if (r.value <= 0)
        return refused(txt("%1 ist keine Komplexität; sie ist größer als 0",
                           "%1 is no complexity; it is above 0")
                           .arg(quoted(typed)));
    if (r.value > valuelimit::Magnitude)
        return above(typed, valuelimit::Magnitude, "eine Komplexität", "a complexity");
    return r;
}
} // namespace

CheckedValue checkComplexity(QStringView text)
{
    // Each half of "a/b" carries its own letters: "10K/100Kg" reads as 10000 and 100000, and its
    // value is 10000.
    return pairOf(text, complexityCount);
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

namespace {
// The places of the table's abbreviations by the last five bits of their first
// character, in the table's order: every item of every record and line read
// asks for its key's check, and a key is compared with the few that may begin
// as it does instead of with the whole table.
const std::array<std::vector<quint8>, 32>& parametersByFirst()
{
    // The places are stored as quint8, so the table may hold at most 256 entries.
    static_assert(std::size(kParameters) <= 256);
    // Built once, on first use. The initialization of a function-local static is thread-safe in
    // C++11 and later.
    static const std::array<std::vector<quint8>, 32> table = [] {
        std::array<std::vector<quint8>, 32> t;
        for (size_t i = 0; i < std::size(kParameters); ++i)
            t[kParameters[i].abbreviation.front().unicode() & 31u].push_back(quint8(i));
        return t;
    }();
    return table;
}
} // namespace

ValueCheck parameterCheck(QStringView abbreviation)
{
    // A merge asks for every item of every record: the plain keys are compared
    // in place, and only a key with a pi mark is spelled out first.
    const QStringView key = abbreviation.trimmed();
    // Only a leading pi mark or Greek pi is rewritten to "{pi}" and looked up again. The new key
    // begins with "{", so the recursion stops after one step.
    if (!key.isEmpty() && (key.front() == PiMark || key.front() == PiChar))
        return parameterCheck(QString(QStringLiteral("{pi}") + key.mid(1).toString()));
    // An empty or all-blank key has no check.
    if (key.isEmpty())
        return nullptr;
    for (const quint8 i : parametersByFirst()[key.front().unicode() & 31u]) {
        const ParameterKind& k = kParameters[i];
        // The comparison is exact and case-sensitive: "tu" finds no check, though it shares a
        // bucket with "Tu".
        if (key.size() == k.abbreviation.size() && key == k.abbreviation)
            return k.check;
    }
    return nullptr;
}

QString bracedKeyRefusal(QStringView key, bool inRecord)
{
    // Any key whose trimmed text starts with "{" is refused, not only "{pi}qem".
    if (!key.trimmed().startsWith(u'{'))
        return QString();
    if (inRecord)
        return txt("der Schlüssel steht in einem Datensatz mit dem Pi-Zeichen (\u03c0qem); so liest die Rechnung ihn "
                   "nicht",
                   "a record holds the key with the pi sign (\u03c0qem); written so, the calculation does not read it");
    return txt("der Schlüssel steht in einer Zeile mit dem Pi-Zeichen (\u03c0qem); so liest die Rechnung ihn nicht",
               "a line holds the key with the pi sign (\u03c0qem); written so, the calculation does not read it");
}

QString parameterKey(QStringView key)
{
    QString k = key.trimmed().toString();
    // Every pi mark and Greek pi in the key is replaced, not only a leading one.
    k.replace(PiMark, QStringLiteral("{pi}"));
    k.replace(PiChar, QStringLiteral("{pi}"));
    return k;
}

bool fieldsTakeDecimalComma()
{
    // Language 2 is the English interface; every other language takes the comma.
    return prog().LangNr != 2;
}

QString typedNumber(QStringView typed)
{
    if (!fieldsTakeDecimalComma())
        return typed.toString();
    return plainDecimalCommas(typed);
}

CheckedValue checkTyped(ValueCheck check, QStringView typed, QString* accepted)
{
    // The text is converted first and then checked.
    const QString read = typedNumber(typed);
    // Lives for the whole check call below, and is set by the same rule that converted the text.
    const DecimalCommaField field(fieldsTakeDecimalComma());
    CheckedValue v = check(read);
    // The refusal of a value read with a point quotes the text the user typed.
    if (!v.ok() && read != typed)
        v.refusal.replace(u'"' + shownValue(QStringView(read).trimmed()) + u'"',
                          u'"' + shownValue(typed.trimmed()) + u'"');
    // Written even on refusal, so a caller must test the result before storing it.
    if (accepted)
        *accepted = read;
    return v;
}

void showRefusal(const QString& refusal)
{
    // The refusal is converted by AnsiToOem and passed as the message's one argument, in the
    // interface language.
    MsgBoxRes(QStringLiteral("426"), Mb::OKOnly | Mb::Exclamation, prog().LangNr, {AnsiToOem(refusal)});
}
