/*
 * Decides which position lines make one row of a component list: a designation key taken from the
 * first of item number, user number and type, a group taken from the class code, and stress data
 * compared key by key. The 18 stress keys are looked up in one pass over a section when that
 * succeeds, and read one by one with GetParam otherwise. StressData keeps the current section's
 * values between comparisons, and stressDataClass turns the values into one text usable as a hash
 * key. componentRowsAtLeast joins group, designation key and stress class into one text per line
 * and counts the distinct texts.
 */
#include "report/componentrows.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/valuecheck.h"
#include "frame/workslots.h"
#include "report/linefacts.h"
#include "report/qpolines.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <cstring>

namespace {

// The letter and the value, made in one string.
QString keyOf(char16_t letter, QStringView value)
{
    // One allocation for letter and value; Uninitialized leaves all size+1 characters to be
    // written below.
    QString key(value.size() + 1, Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(key.data());
    to[0] = letter;
    std::copy_n(value.utf16(), value.size(), to + 1);
    return key;
}

} // namespace

QString mergeKey(QStringView identity)
{
    // The three keys are looked up in one pass; when that fails, each is read with GetParam from a
    // copy of the identity, in the same order of Yk, then An, then Typ.
    std::array<ParamLookUp, 3> keys{{{u"Yk", {}}, {u"An", {}}, {u"Typ", {}}}};
    if (lookUpParams(identity, keys.data(), keys.size())) {
        if (!keys[0].value.isEmpty())
            return keyOf(u'S', keys[0].value);
        if (!keys[1].value.isEmpty())
            return keyOf(u'A', keys[1].value);
        if (!keys[2].value.isEmpty())
            return keyOf(u'T', keys[2].value);
        return QString();
    }
    const QString list = identity.toString();
    const QString yk = GetParam(list, QStringLiteral("Yk"));
    if (!yk.isEmpty())
        return QLatin1Char('S') + yk;
    const QString an = GetParam(list, QStringLiteral("An"));
    if (!an.isEmpty())
        return QLatin1Char('A') + an;
    const QString typ = GetParam(list, QStringLiteral("Typ"));
    if (!typ.isEmpty())
        return QLatin1Char('T') + typ;
    return QString();
}

// A class code whose group part could leave the work directory is counted
// like a position without a class code.
bool usableGroup(const QString& group)
{
    // Any character other than a letter or digit, such as "." or "/", makes the group unusable;
    // "0A" is usable, an empty group is not.
    for (QChar c : group)
        if (!c.isLetterOrNumber())
            return false;
    return !group.isEmpty();
}

namespace {

// The keys of a stress section that change a failure rate, and whether each
// is compared as its text (else as its leading number).
struct StressKey {
    QString key;
    bool asText;
};

const std::array<StressKey, 18>& stressKeys()
{
    // The pi-mark key must stay last, since stressClass reads it with back(); this order is also
    // the order of the values in every lookup array and of the parts of both class texts.
    static const std::array<StressKey, 18> keys{{{QStringLiteral("Acdc"), true},
                                                 {QStringLiteral("Akr"), true},
                                                 {QStringLiteral("Degr"), false},
                                                 {QStringLiteral("Drift"), true},
                                                 {QStringLiteral("Dtu"), false},
                                                 {QStringLiteral("Fb"), false},
                                                 {QStringLiteral("Ib"), false},
                                                 {QStringLiteral("Lab"), true},
                                                 {QStringLiteral("Qkm"), true},
                                                 {QStringLiteral("Qks"), true},
                                                 {QStringLiteral("Rtk"), false},
                                                 {QStringLiteral("Sh"), false},
                                                 {QStringLiteral("Sylt"), false},
                                                 {QStringLiteral("Tei"), false},
                                                 {QStringLiteral("Ub"), false},
                                                 {QStringLiteral("Vfi"), false},
                                                 {QStringLiteral("Zf"), false},
                                                 {QString(PiMark) + QStringLiteral("qem"), false}}};
    return keys;
}

// The value of a key as the comparison takes it.
QString comparedValue(const StressKey& k, const QString& value)
{
    if (k.asText)
        return value;
    // Numbers are written with 17 significant digits, so two equal doubles give the same text and
    // different ones differ; "2.50" and "2.5" both give "2.5", and -0 gives "0".
    const double v = readLeadingNumber(value);
    return QString::number(v == 0 ? 0.0 : v, 'g', 17);
}

// The stress data of a line as the calculation leaves it, as classes of
// sameStressData: a position with a pi factor of its own loses its "Qkm".
QString stressClass(const QString& stress)
{
    QString out;
    const bool ownPiFactor = !GetParam(stress, stressKeys().back().key).isEmpty();
    for (const StressKey& k : stressKeys()) {
        // Qkm is taken out as an empty value, which as a text key compares as an empty text.
        const bool takenOut = ownPiFactor && k.key == QLatin1String("Qkm");
        out += comparedValue(k, takenOut ? QString() : GetParam(stress, k.key));
        // A zero character ends each value so that neighbouring values cannot run together.
        out += QChar(0);
    }
    return out;
}

} // namespace

namespace {

// The stress keys looked up in one pass over a list, when it is short enough.
bool lookUpStressKeys(const QString& list, std::array<ParamLookUp, 18>& values)
{
    // The keys with their table, made once: every line of a group is compared.
    static const ParamKeys<18> keys = [] {
        std::array<QStringView, 18> k;
        for (size_t i = 0; i < k.size(); ++i)
            k[i] = stressKeys()[i].key;
        return ParamKeys<18>(k);
    }();
    // Each entry is reset to its key with an empty value, so a key absent from the list reads
    // empty rather than keeping the value of an earlier list.
    for (size_t k = 0; k < keys.keys.size(); ++k)
        values[k] = {keys.keys[k], QStringView()};
    return lookUpParams(list, values.data(), values.size(), keys.table);
}

} // namespace

namespace {

bool sameValues(const std::array<ParamLookUp, 18>& storedValues, const std::array<ParamLookUp, 18>& currentValues)
{
    for (size_t k = 0; k < storedValues.size(); ++k) {
        const QStringView a = storedValues[k].value, b = currentValues[k].value;
        // Most keys stand in neither section: two empty values read 0 alike.
        if (a.isEmpty() && b.isEmpty())
            continue;
        // Text keys must match exactly, the others by leading number; a number that is NaN is
        // never equal, not even to itself.
        const bool same = stressKeys()[k].asText ? a == b : readLeadingNumber(a) == readLeadingNumber(b);
        if (!same)
            return false;
    }
    return true;
}

} // namespace

StressData::StressData(const QString& current) : mCurrent(current) {}

bool StressData::agreesWith(const QString& stored)
{
    std::array<ParamLookUp, 18> storedValues;
    // A stored section too long for one pass takes the slow comparison, with the current section
    // read the slow way too.
    if (!lookUpStressKeys(stored, storedValues))
        return sameStressData(stored, mCurrent);
    // The current section is looked up at most once, at the first call; mValues then holds views
    // into mCurrent, which is why the section must outlive the object.
    if (mState == State::Unknown)
        mState = lookUpStressKeys(mCurrent, mValues) ? State::Known : State::TooLong;
    return mState == State::Known ? sameValues(storedValues, mValues) : sameStressData(stored, mCurrent);
}

bool sameStressData(const QString& stored, const QString& current)
{
    std::array<ParamLookUp, 18> storedValues, currentValues;
    if (lookUpStressKeys(stored, storedValues) && lookUpStressKeys(current, currentValues))
        return sameValues(storedValues, currentValues);
    // When either section fails the one-pass lookup, every key of both is read with GetParam and
    // compared the same way.
    for (const StressKey& k : stressKeys()) {
        const QString a = GetParam(stored, k.key);
        const QString b = GetParam(current, k.key);
        const bool same = k.asText ? a == b : readLeadingNumber(a) == readLeadingNumber(b);
        if (!same)
            return false;
    }
    return true;
}

QString stressDataClass(const QString& stress)
{
    std::array<ParamLookUp, 18> values;
    // Null when the section cannot be looked up in one pass.
    if (!lookUpStressKeys(stress, values))
        return QString();
    const std::array<StressKey, 18>& keys = stressKeys();
    QString out;
    // 18 keys at 5 characters each reserves 90, the room of four characters a number and more.
    out.reserve(qsizetype(values.size()) * 5);
    for (size_t k = 0; k < values.size(); ++k) {
        const QStringView v = values[k].value;
        if (keys[k].asText) {
            // Its length first: a text may hold any character.
            out += QChar(char16_t(v.size()));
            out += v;
            continue;
        }
        double number = readLeadingNumber(v);
        // A NaN makes the whole class null, since sameStressData never calls it equal to anything.
        if (number != number)
            return QString();
        if (number == 0)
            number = 0; // -0 is 0
        // The double's 64 bits become four characters, lowest 16 bits first, so equal numbers give
        // equal characters once -0 has been made 0.
        quint64 bits = 0;
        std::memcpy(&bits, &number, sizeof bits);
        for (int part = 0; part < 4; ++part)
            out += QChar(char16_t(bits >> (16 * part)));
    }
    return out;
}

qint64 componentRowsAtLeast(const QpoLines& qpo)
{
    QSet<QString> rows;
    QString text;
    std::array<QStringView, 8> parts;
    // Index 0 is the head line of the Q-list and is not counted.
    for (qsizetype i = 1; i < qpo.size(); ++i) {
        // Lines with a Qm mark, with a locked quantity or not laid out in their sections are
        // skipped.
        if (qpo.qm(i) != QpoLines::Qm::None || isLockedQuantity(qpo.quantity(i)) || !qpo.sections(i, text, parts))
            continue;
        std::array<ParamLookUp, 1> bac{{{u"Bac", {}}}};
        if (!lookUpParams(parts[size_t(Slot::Q - Slot::Ident + 1)], bac.data(), bac.size()))
            continue;
        // The group is the first two characters of Bac in the Q section, e.g. "07123" gives "07";
        // a section where the lookup fails is skipped.
        const QString group = bac[0].value.left(2).toString();
        if (!usableGroup(group))
            continue;
        // Group, designation key and stress class are joined with zero characters; the set counts
        // each distinct text once, so two lines of group 07 with the same key and stress data make
        // one row.
        rows.insert(group + QChar(0) + mergeKey(parts[size_t(Slot::Ident - Slot::Ident + 1)]) + QChar(0) +
                    stressClass(parts[size_t(Slot::S - Slot::Ident + 1)].toString()));
    }
    return rows.size();
}
