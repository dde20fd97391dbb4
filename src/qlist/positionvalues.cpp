#include "qlist/positionvalues.h"
#include "frame/entrycheck.h"
#include "frame/markers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/valuecheck.h"
#include "qlist/paramitems.h"

#include <QStringList>
#include <QVarLengthArray>
#include <array>
#include <cstdint>

namespace {

// The value checks answer alike for alike questions: a text that a check
// accepted reads as the same number again. The lines of an expanded list ask
// the same few ("Stck=1", "Ub=5") line after line, so the last answers are
// kept, in a table of a fixed size and for short texts only. A refusal is not
// kept: its words follow the interface language.
constexpr qsizetype KeptTextMax = 24;
constexpr size_t KeptPlaces = 256;

size_t keptPlace(QStringView text, std::uintptr_t salt)
{
    std::uint64_t h = 1469598103934665603ull ^ salt;
    for (const QChar c : text) {
        h ^= c.unicode();
        h *= 1099511628211ull;
    }
    return size_t(h ^ (h >> 32)) % KeptPlaces;
}

// check(text).
CheckedValue keptValueCheck(ValueCheck check, QStringView text)
{
    struct Kept {
        QString text;
        ValueCheck check = nullptr;
        double value = 0;
    };
    thread_local std::array<Kept, KeptPlaces> kept;
    if (text.size() > KeptTextMax)
        return check(text);
    Kept& k = kept[keptPlace(text, reinterpret_cast<std::uintptr_t>(check))];
    if (k.check == check && k.text == text)
        return CheckedValue{k.value, QString()};
    CheckedValue v = check(text);
    if (v.ok()) {
        k.text = text.toString();
        k.check = check;
        k.value = v.value;
    }
    return v;
}

QString problem(const QString& key, const QString& refusal)
{
    // The pi mark of a key is shown as the letter the user knows.
    return withPiShown(key) + QStringLiteral(": ") + refusal;
}

QString keyTwice()
{
    return txt("der Schlüssel steht zweimal in der Zeile; die Rechnung nähme nur seinen ersten Wert",
               "the key is written twice in the line; the calculation would take its first value only");
}

// The check by the look-ups of paramstring, for strings too long for ParamItems
// (their look-ups refuse a key placed beyond the limit, and so does this).
QString valueProblemByLookUps(const QString& text)
{
    // A comment behind "!" is no part of the values.
    const QString line = text.left(text.indexOf(u'!'));
    const QString stck = QStringLiteral("Stck");
    if (!GetParamView(line, stck).isEmpty()) {
        const CheckedValue quantity = checkQuantity(typedParamValue(line, stck));
        if (!quantity.ok())
            return problem(stck, quantity.refusal);
        // A locked position is not computed: its other values are not read.
        if (isLockedQuantity(quantity.value))
            return QString();
    }
    // The values of a component stand in its S section (a key of the same name
    // in another section is not a stress); a sub-list reference carries its
    // temperature difference and time share among its own items.
    QString section;
    const qsizetype s = line.indexOf(QStringView(u",S,"));
    if (s >= 0) {
        // The section ends where the first of the other sections' markers stands.
        const QStringView rest = QStringView(line).sliced(s + 3);
        qsizetype end = rest.size();
        for (qsizetype i = 0; i + 2 < rest.size(); ++i) {
            if (rest[i] != u',' || rest[i + 2] != u',')
                continue;
            const char16_t c = rest[i + 1].unicode();
            if (c == u'Q' || c == u'Z' || c == u'B' || c == u'F' || c == u'R') {
                end = i;
                break;
            }
        }
        section = rest.first(end).toString();
    } else if (!GetParamView(line, QStringLiteral("Qm")).isEmpty()) {
        section = line;
    }
    if (section.isEmpty())
        return QString();
    // Every number of the section is checked as the editor's save check and the
    // windows check it, so that the run computes no value a window refuses. A
    // key written twice (in any spelling of its pi mark) is refused: the
    // calculation would read the first value and leave the other unused. The
    // identity items of a sub-list reference are no values and may repeat.
    const bool stress = s >= 0;
    QStringList seen;
    // The items are walked as views of the section: a key is copied only
    // where a value is looked up by it or a refusal names it.
    const QStringView all(section);
    for (qsizetype from = 0; from <= all.size();) {
        qsizetype comma = all.indexOf(u',', from);
        if (comma < 0)
            comma = all.size();
        const QStringView item = all.sliced(from, comma - from);
        from = comma + 1;
        const qsizetype eq = item.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QStringView key = item.first(eq);
        const ValueCheck check = parameterCheck(key);
        if (!check && !stress)
            continue;
        const QString spelled = parameterKey(key);
        if (seen.contains(spelled))
            return problem(QString(spelled).replace(QLatin1String("{pi}"), QString(PiMark)), keyTwice());
        seen << spelled;
        // A line holds the pi factor's key with its pi mark ("πqem"): written
        // "{pi}qem" the calculation would not find it.
        if (const QString braced = bracedKeyRefusal(key, false); !braced.isEmpty())
            return problem(key.toString(), braced);
        if (!check)
            continue;
        const QString named = key.toString();
        const CheckedValue v = check(typedParamValue(section, named));
        if (!v.ok())
            return problem(named, v.refusal);
    }
    return QString();
}

// The S section of line, the text before its comment (stress true), else the
// whole line of a sub-list reference, else nothing. The markers are read from
// the items already found: ",S," stands before the first item that is "S"
// alone with a "," behind it.
QStringView sectionOf(QStringView line, const ParamItems& items, bool& stress)
{
    qsizetype s = 1;
    while (s < items.size() && items.lone(s) != u'S')
        ++s;
    stress = s < items.size();
    if (!stress)
        return items.value(u"Qm").isEmpty() ? QStringView() : line;
    // The section ends where the first of the other sections' markers stands.
    const qsizetype from = items.begin(s + 1);
    for (qsizetype j = s + 2; j < items.size(); ++j) {
        const char16_t c = items.lone(j);
        if (c == u'Q' || c == u'Z' || c == u'B' || c == u'F' || c == u'R')
            return line.sliced(from, items.begin(j) - 1 - from);
    }
    return line.sliced(from);
}

// Whether two keys are one key (parameterKey): compared in place unless one
// of them holds a pi mark.
bool sameKey(QStringView a, QStringView b)
{
    const auto plain = [](QStringView k) { return !k.contains(PiMark) && !k.contains(PiChar); };
    if (plain(a) && plain(b))
        return a.trimmed() == b.trimmed();
    return parameterKey(a) == parameterKey(b);
}

// Every number of the section checked as the editor's save check and the
// windows check it, so that the run computes no value a window refuses. A
// key written twice (in any spelling of its pi mark) is refused: the
// calculation would read the first value and leave the other unused. The
// identity items of a sub-list reference (stress false) are no values and
// may repeat.
QString sectionProblem(QStringView section, bool stress)
{
    const ParamItems items(section);
    QVarLengthArray<QStringView, 16> seen;
    QString joined;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QStringView key = items.key(i);
        if (key.isEmpty())
            continue;
        const ValueCheck check = parameterCheck(key);
        if (!check && !stress)
            continue;
        for (const QStringView before : seen)
            if (sameKey(before, key))
                return problem(parameterKey(key).replace(QLatin1String("{pi}"), QString(PiMark)), keyTwice());
        seen.append(key);
        // A line holds the pi factor's key with its pi mark ("πqem"): written
        // "{pi}qem" the calculation would not find it.
        if (const QString braced = bracedKeyRefusal(key, false); !braced.isEmpty())
            return problem(key.toString(), braced);
        if (!check)
            continue;
        // The first item of the key is this one: an earlier one would have
        // been refused as the key written twice.
        const CheckedValue v = keptValueCheck(check, items.typedValue(i, joined));
        if (!v.ok())
            return problem(key.toString(), v.refusal);
    }
    return QString();
}

} // namespace

QString positionValueProblem(const QString& text)
{
    if (text.size() > ParamItems::MaxItemsListSize)
        return valueProblemByLookUps(text);
    // A comment behind "!" is no part of the values.
    const qsizetype bang = text.indexOf(u'!');
    const QStringView line = bang < 0 ? QStringView(text) : QStringView(text).first(bang);
    return positionValueProblem(line, ParamItems(line));
}

QString positionValueProblem(QStringView line, const ParamItems& items)
{
    return positionValueProblem(line, items, items.find(u"Stck"));
}

QString positionValueProblem(QStringView line, const ParamItems& items, qsizetype stck)
{
    if (stck >= 0 && !items.value(stck).isEmpty()) {
        QString joined;
        const CheckedValue quantity = keptValueCheck(checkQuantity, items.typedValue(stck, joined));
        if (!quantity.ok())
            return problem(QStringLiteral("Stck"), quantity.refusal);
        // A locked position is not computed: its other values are not read.
        if (isLockedQuantity(quantity.value))
            return QString();
    }
    // The values of a component stand in its S section (a key of the same name
    // in another section is not a stress); a sub-list reference carries its
    // temperature difference and time share among its own items.
    bool stress = false;
    const QStringView section = sectionOf(line, items, stress);
    if (section.isEmpty())
        return QString();
    return sectionProblem(section, stress);
}
