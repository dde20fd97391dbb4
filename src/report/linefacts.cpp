#include "report/linefacts.h"
#include "report/commas.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/workslots.h"
#include "report/qpolines.h"
#include "report/reportstate.h"
#include "report/reporttext.h"

#include <QScopeGuard>
#include <QVarLengthArray>
#include <algorithm>
#include <utility>

namespace {

// text.trimmed(): a text that begins and ends with a printable ASCII
// character other than the blank (nearly every value of a section), which
// no whitespace can stand before or behind, as it is without a call for it.
QStringView trimmedValue(QStringView text)
{
    auto plain = [](char16_t c) { return c > u' ' && c < 0x7F; };
    if (text.isEmpty() || (plain(text.front().unicode()) && plain(text.back().unicode())))
        return text;
    return text.trimmed();
}

// The value of an item that begins with a key of length keyLength and "=",
// from its start to the comma that ends it (or the end of the list).
QStringView itemValue(QStringView list, qsizetype item, qsizetype comma, qsizetype keyLength)
{
    qsizetype end = comma;
    const qsizetype n = list.size();
    if (end == n && n > 0 && list[n - 1] == EndeZeichen)
        --end;
    const qsizetype valueStart = item + keyLength + 1;
    if (end < valueStart)
        return QStringView();
    return trimmedValue(list.sliced(valueStart, end - valueStart));
}

// Where c stands first in s from from on (below n), or -1: a line is
// searched a few times for a key, each search too short for a call into the
// library to pay.
qsizetype findFrom(const char16_t* s, qsizetype from, qsizetype n, char16_t c)
{
    return charscan::findMark(s, from, n, c, c, [](qsizetype) { return true; });
}

// lookUpParams of one plain key; a first item of the key (the quantity
// part's "Stck", Q's "Bac" on nearly every line) is read where it stands.
QStringView paramValue(QStringView list, QStringView key)
{
    const qsizetype n = list.size(), k = key.size();
    const char16_t* s = list.utf16();
    if (n <= LookedUpLength && k > 0 && n > k && s[k] == u'=' && std::equal(s, s + k, key.utf16())) {
        const qsizetype comma = findFrom(s, k + 1, n, u',');
        return itemValue(list, 0, comma < 0 ? n : comma, k);
    }
    ParamLookUp lookUp{key, QStringView()};
    lookUpParams(list, &lookUp, 1);
    return lookUp.value;
}

// Where the "/" of a pair stands, or -1: a value is a few characters, looked
// at one by one.
qsizetype slashOf(QStringView value)
{
    const qsizetype at = std::find(value.begin(), value.end(), u'/') - value.begin();
    return at == value.size() ? -1 : at;
}

// GetParamPair of the value v: both values of single precision.
void ratePair(QStringView v, float& valueMin, float& valueMax)
{
    const qsizetype slash = slashOf(v);
    const QStringView textMin = slash >= 0 ? v.first(slash) : v;
    const QStringView textMax = slash >= 0 ? v.sliced(slash + 1) : v;
    valueMin = float(readLeadingNumber(textMin));
    valueMax = float(readLeadingNumber(textMax));
}

QString withoutArx(const QString& sSection)
{
    QString rest = sSection;
    if (!removeParams(rest, {u"Arx"}))
        SetParam(rest, QStringLiteral("Arx"), QString());
    return rest;
}

bool anythingBesidesCommasAndBlanks(QStringView text)
{
    for (QChar c : text)
        if (c != u',' && c != u' ')
            return true;
    return false;
}

// !text.trimmed().remove(u',').isEmpty(), without a copy.
bool anythingBesidesCommas(QStringView text)
{
    for (QChar c : text.trimmed())
        if (c != u',')
            return true;
    return false;
}

// The sections of a split line: Stc (0), then the work strings Ident to R (1 to 7).
using Sections = std::array<QStringView, 8>;
QStringView section(const Sections& parts, int slot)
{
    return parts[size_t(slot - Slot::Ident + 1)];
}

// individualData and operatingData of the stress data S.
void operatingFacts(QStringView S, LineFacts& f)
{
    // A section without "Arx" (most) has nothing to take out: it is read where it stands.
    const bool arx = holdsText(S, u"Arx", 2);
    const QString operating = arx ? withoutArx(S.toString()) : QString();
    const QStringView rest = arx ? QStringView(operating) : S;
    f.individualData = anythingBesidesCommasAndBlanks(rest);
    f.operatingData = anythingBesidesCommas(rest);
}

// lookUpFreshParams of plain keys (below 32) that begin with a or b, letters that begin few
// items: only their places are looked at, sixteen characters a step (the last the sixteen
// that end the list), and those that begin an item compared with the keys: no walk.
void lookUpByFirstLetters(QStringView list, ParamLookUp* keys, size_t count, char16_t a, char16_t b)
{
    const qsizetype n = list.size();
    const char16_t* s = list.utf16();
    uint32_t wanted = (1u << count) - 1;
    constexpr qsizetype Step = charscan::Block;
    auto take = [&](qsizetype at) {
        for (uint32_t c = at == 0 || s[at - 1] == u',' ? wanted : 0; c != 0; c &= c - 1) {
            const int k = qCountTrailingZeroBits(c);
            const qsizetype length = keys[k].key.size();
            const char16_t* key = keys[k].key.utf16();
            if (n - at > length && s[at + length] == u'=' && std::equal(s + at, s + at + length, key)) {
                const qsizetype comma = findFrom(s, at + length + 1, n, u',');
                keys[k].value = itemValue(list, at, comma < 0 ? n : comma, length);
                wanted &= ~(1u << k);
            }
        }
    };
    for (qsizetype at = 0; n < Step && at < n; ++at)
        if (s[at] == a || s[at] == b)
            take(at);
    for (qsizetype i = 0; n >= Step && n <= LookedUpLength && wanted != 0 && i < n; i += Step) {
        const qsizetype from = std::min(i, n - Step);
        for (quint32 m = charscan::blockMask(s + from, a, b) >> (i - from); m != 0 && wanted != 0; m &= m - 1)
            take(i + qCountTrailingZeroBits(m));
    }
}

void lookUp(const Sections& parts, LineFacts& f, LineCodes& codes)
{
    f.quantity = readLeadingNumber(paramValue(parts[0], u"Stck"));
    codes.bac = paramValue(section(parts, Slot::Q), u"Bac").toString();
    f.codes = &codes;
    f.identityBlank = section(parts, Slot::Ident).trimmed().isEmpty();
    // R searched for the first letters of the rates (at its end) and "Nbw" (seldom there).
    const QStringView R = section(parts, Slot::R);
    std::array<ParamLookUp, 4> r{{{kResultKeys[1], {}}, {kResultKeys[2], {}}, {kResultKeys[3], {}}, {u"Nbw", {}}}};
    lookUpByFirstLetters(R, r.data(), r.size(), u'F', u'N');
    for (size_t k = 1; k <= 3; ++k) {
        // The methods often give a position the same rates (the user list
        // those of the norm): a text as the one before is not read again.
        if (k > 1 && r[k - 1].value == r[k - 2].value) {
            f.rateMin[k] = f.rateMin[k - 1];
            f.rateMax[k] = f.rateMax[k - 1];
        } else {
            ratePair(r[k - 1].value, f.rateMin[k], f.rateMax[k]);
        }
    }
    f.onMainPath = r[3].value.isEmpty();
    f.mainPathQuantity = f.summary() ? readLeadingNumber(firstParamValue(R, u"Stck_Hw")) : 0;
    operatingFacts(section(parts, Slot::S), f);
    codes.errors = paramValues(section(parts, Slot::F), u"Err");
}

} // namespace

void lookUpLongLine(const QString& Stc, bool component, LineFacts& f, LineCodes& codes)
{
    const auto& w = prog().WorkStr;
    QString operating = w[Slot::S];
    SetParam(operating, QStringLiteral("Arx"), QString());
    f.individualData = anythingBesidesCommasAndBlanks(operating);
    f.operatingData = anythingBesidesCommas(operating);
    if (!component)
        return;
    QString F = w[Slot::F];
    for (QString code = GetParam(F, QStringLiteral("Err")); !code.isEmpty(); code = GetParam(F, QStringLiteral("Err"))) {
        codes.errors << code;
        SetParam(F, QStringLiteral("Err"), QString());
    }
    codes.bac = GetParam(w[Slot::Q], QStringLiteral("Bac"));
    f.codes = &codes;
    f.quantity = numParam(Stc, QStringLiteral("Stck"));
    f.identityBlank = w[Slot::Ident].trimmed().isEmpty();
    f.mainPathQuantity = f.summary() ? numParam(w[Slot::R], QStringLiteral("Stck_Hw")) : 0;
    f.onMainPath = GetParam(w[Slot::R], QStringLiteral("Nbw")).isEmpty();
    for (size_t k = 1; k <= 3; ++k) {
        const ParamPair r = GetParamPair(w[Slot::R], kResultKeys[k]);
        f.rateMin[k] = float(r.valueMin);
        f.rateMax[k] = float(r.valueMax);
    }
}

namespace {

// The first character of a key, by which it is sorted.
char16_t firstOf(QStringView key)
{
    return key.isEmpty() ? u'\0' : key.utf16()[0];
}

// Key k into the table by its first two characters.
void addKey(KeyTable& table, size_t k, QStringView key)
{
    const char16_t d = key.size() < 2 ? u'=' : key.utf16()[1];
    table.first[firstOf(key) & 31u] |= 1u << k;
    table.second[d & 31u] |= 1u << k;
}

} // namespace

KeyTable keyTableOf(const QStringView* keys, size_t count)
{
    KeyTable byStart{};
    for (size_t k = 0; k < count && k < 32; ++k)
        addKey(byStart, k, keys[k]);
    return byStart;
}

namespace {

// lookUpParams with the table of the keys, or null to sort them here; the
// values are cleared first unless they are known to be null (fresh).
bool lookUpWith(QStringView list, ParamLookUp* keys, size_t count, const KeyTable* table, bool fresh = false)
{
    const qsizetype n = list.size();
    if (n > LookedUpLength)
        return false;
    const char16_t* s = list.utf16();
    // One key that the first item has (the quantity part "Stck=...", a record
    // part led by its class code, as most look-ups of one key meet): its value
    // is that item's, found without a table of the keys or a walk of the rest.
    if (count == 1) {
        const QStringView key = keys[0].key;
        const qsizetype keyLength = key.size();
        if (keyLength > 0 && n > keyLength && s[keyLength] == u'=' && QStringView(s, keyLength) == key) {
            const qsizetype comma = std::find(s, s + n, u',') - s;
            if (comma > keyLength) {
                keys[0].value = itemValue(list, 0, comma, keyLength);
                return true;
            }
        }
    }
    if (!fresh) {
        for (size_t k = 0; k < count; ++k)
            keys[k].value = QStringView();
    }
    // Bit k: key k is still looked for.
    uint32_t wanted = count >= 32 ? ~0u : (1u << count) - 1;
    // The keys by the last five bits of their first two characters: an item
    // is compared with those keys alone that may begin as it does (the keys of
    // a section are many, and begin with the same few letters as its items);
    // the characters themselves are compared below. A small table, set up in
    // a few steps where it is not given.
    KeyTable made;
    if (!table) {
        made = KeyTable{};
        for (size_t k = 0; k < count && k < 32; ++k)
            addKey(made, k, keys[k].key);
        table = &made;
    }
    const KeyTable& byStart = *table;
    Commas<char16_t> commas(s, n);
    for (qsizetype item = 0; item <= n && wanted != 0;) {
        const qsizetype comma = commas.next();
        const qsizetype length = comma - item;
        // An item of a key has the key's characters and "=": two at least.
        if (length > 1) {
            const char16_t c = s[item];
            for (uint32_t candidates = byStart.first[c & 31u] & byStart.second[s[item + 1] & 31u] & wanted;
                 candidates != 0; candidates &= candidates - 1) {
                const int k = qCountTrailingZeroBits(candidates);
                const QStringView key = keys[k].key;
                const qsizetype keyLength = key.size();
                // Keys are a few characters: compared here, past the first
                // one, which is known to agree.
                const char16_t* k0 = key.utf16();
                if (length > keyLength && s[item + keyLength] == u'=' && c == k0[0] &&
                    std::equal(k0 + 1, k0 + keyLength, s + item + 1)) {
                    keys[k].value = itemValue(list, item, comma, keyLength);
                    wanted &= ~(1u << k);
                }
            }
        }
        item = comma + 1;
    }
    return true;
}

} // namespace

bool lookUpParams(QStringView list, ParamLookUp* keys, size_t count)
{
    return lookUpWith(list, keys, count, nullptr);
}

bool lookUpParams(QStringView list, ParamLookUp* keys, size_t count, const KeyTable& table)
{
    return lookUpWith(list, keys, count, &table);
}

bool lookUpFreshParams(QStringView list, ParamLookUp* keys, size_t count, const KeyTable* table)
{
    return lookUpWith(list, keys, count, table, true);
}

bool holdsText(QStringView text, QStringView needle, qsizetype rare)
{
    const QChar c = needle[rare];
    const qsizetype last = text.size() - (needle.size() - rare);
    for (qsizetype at = text.indexOf(c, rare); at >= 0 && at <= last; at = text.indexOf(c, at + 1))
        if (text.sliced(at - rare, needle.size()) == needle)
            return true;
    return false;
}

namespace {

// Whether items of key can be found by nextItemOf: a key of a few
// characters, looked at one by one.
bool searchable(QStringView key)
{
    return !key.isEmpty() && std::find(key.begin(), key.end(), u',') == key.end();
}

// The first item of key (a character or more, no comma) from from on: where
// it begins, or -1, and in comma where it ends. Items of a key are found by
// its first character, which the items of other keys seldom begin with,
// looked for in blocks of characters; each place where it begins an item (at
// the start or behind a comma) is compared with the key.
qsizetype nextItemOf(QStringView list, QStringView key, qsizetype from, qsizetype& comma)
{
    const qsizetype n = list.size();
    const qsizetype length = key.size();
    const char16_t* s = list.utf16();
    const char16_t first = key.utf16()[0];
    for (qsizetype at = findFrom(s, from, n, first); at >= 0; at = findFrom(s, at + 1, n, first)) {
        if ((at > 0 && s[at - 1] != u',') || n - at <= length || s[at + length] != u'=' ||
            list.sliced(at, length) != key)
            continue;
        comma = findFrom(s, at + length + 1, n, u',');
        if (comma < 0)
            comma = n;
        return at;
    }
    return -1;
}

} // namespace

QStringView firstParamValue(QStringView list, QStringView key)
{
    if (!searchable(key))
        return paramValue(list, key);
    qsizetype comma = 0;
    const qsizetype at = nextItemOf(list, key, 0, comma);
    return at < 0 ? QStringView() : itemValue(list, at, comma, key.size());
}

QStringList paramValues(QStringView list, QStringView key)
{
    QStringList values;
    // A long list (a whole line) is searched for the key's first character;
    // a short one (a section of a few items) is walked item by item, cheaper
    // than a search called for it.
    constexpr qsizetype SearchedLength = 64;
    if (list.size() > SearchedLength && searchable(key)) {
        qsizetype comma = 0;
        for (qsizetype at = nextItemOf(list, key, 0, comma); at >= 0; at = nextItemOf(list, key, comma + 1, comma)) {
            const QStringView value = itemValue(list, at, comma, key.size());
            if (value.isEmpty())
                break;
            values << value.toString();
        }
        return values;
    }
    const qsizetype n = list.size();
    const qsizetype length = key.size();
    Commas<char16_t> commas(list.utf16(), n);
    for (qsizetype item = 0; item <= n;) {
        const qsizetype comma = commas.next();
        if (comma - item > length && list[item + length] == u'=' && list.sliced(item, length) == key) {
            const QStringView value = itemValue(list, item, comma, length);
            if (value.isEmpty())
                break;
            values << value.toString();
        }
        item = comma + 1;
    }
    return values;
}

std::pair<double, double> pairValuesOf(QStringView value)
{
    const qsizetype slash = slashOf(value);
    return {toSingle(readLeadingNumber(slash >= 0 ? value.first(slash) : value)),
            toSingle(readLeadingNumber(slash >= 0 ? value.sliced(slash + 1) : value))};
}

namespace {

// The items of a list as they stand; a taken out item is marked by an end
// before its begin. The sections of a line have a few dozen items: they stay
// on the stack.
struct ListItem {
    qsizetype begin;
    qsizetype end;
};
using ListItems = QVarLengthArray<ListItem, 64>;

// The items of list with the first item of each key marked as taken out, as
// SetParam(list, key, QString()) takes it out (the item behind it too when
// that is the last one and empty); false when no item was taken out.
bool markRemoved(const char16_t* s, qsizetype n, std::initializer_list<QStringView> keys, ListItems& items)
{
    Commas<char16_t> commas(s, n);
    for (qsizetype item = 0; item <= n;) {
        const qsizetype comma = commas.next();
        items.push_back({item, comma});
        item = comma + 1;
    }
    auto removed = [](const ListItem& i) { return i.end < i.begin; };
    bool changed = false;
    for (const QStringView key : keys) {
        const qsizetype keyLength = key.size();
        const qsizetype count = items.size();
        qsizetype found = count;
        for (qsizetype k = 0; k < count; ++k) {
            const ListItem& i = items[k];
            if (!removed(i) && i.end - i.begin > keyLength && s[i.begin + keyLength] == u'=' &&
                QStringView(s + i.begin, keyLength) == key) {
                found = k;
                break;
            }
        }
        if (found == items.size())
            continue;
        changed = true;
        items[found].end = items[found].begin - 1;
        // The item behind it, when it is the last one and empty, goes with it.
        qsizetype next = found + 1;
        while (next < items.size() && removed(items[next]))
            ++next;
        if (next < items.size() && items[next].begin == items[next].end) {
            qsizetype after = next + 1;
            while (after < items.size() && removed(items[after]))
                ++after;
            if (after == items.size())
                items[next].end = items[next].begin - 1;
        }
    }
    return changed;
}

// Kept items written at to, each behind a comma but the first. Kept items
// that stand one after the other are one piece of the list, the commas between
// them included: each such piece is copied at once.
struct KeptPieces {
    const char16_t* s;
    char16_t* to;
    qsizetype length = 0;
    // The piece of kept items being gathered, from its first item's begin to
    // its last item's end; none while begin is -1.
    qsizetype begin = -1, end = -1;
    bool first = true;

    void keep(qsizetype itemBegin, qsizetype itemEnd)
    {
        if (begin < 0)
            begin = itemBegin;
        end = itemEnd;
    }
    void put()
    {
        if (begin < 0)
            return;
        if (!first)
            to[length++] = u',';
        std::copy_n(s + begin, end - begin, to + length);
        length += end - begin;
        first = false;
        begin = -1;
    }
};

// The items kept, written at to; their length.
qsizetype writeKept(const char16_t* s, const ListItems& items, char16_t* to)
{
    KeptPieces pieces{s, to};
    for (const ListItem& i : items) {
        if (i.end < i.begin)
            pieces.put();
        else
            pieces.keep(i.begin, i.end);
    }
    pieces.put();
    return pieces.length;
}

// Whether the item from item to comma is one of key: the key, "=" and more.
bool isItemOf(const char16_t* s, qsizetype item, qsizetype comma, QStringView key)
{
    const qsizetype keyLength = key.size();
    return comma - item > keyLength && s[item + keyLength] == u'=' &&
           std::equal(key.utf16(), key.utf16() + keyLength, s + item);
}

// What writeKept writes of the items markRemoved leaves, in one walk over
// the list: each item is compared with those keys alone still looked for that
// begin with its first character, and the kept items are copied as they are
// passed. -1, with what was written of no use, where the walk cannot say:
// keys of no character or more than 32, or an empty item (whether such an
// item goes with a key taken out before it depends on the order of the keys,
// which markRemoved follows). Behind the last key found only an empty last
// item counts: while the last item stands, no other is the last one left.
qsizetype writeWithoutKeys(const char16_t* s, qsizetype n, std::initializer_list<QStringView> keys, char16_t* to)
{
    if (keys.size() > 32)
        return -1;
    std::array<uint32_t, 32> byFirst{};
    const QStringView* key = keys.begin();
    for (size_t k = 0; k < keys.size(); ++k) {
        if (key[k].isEmpty())
            return -1;
        byFirst[firstOf(key[k]) & 31u] |= 1u << k;
    }
    uint32_t wanted = keys.size() == 32 ? ~0u : (1u << keys.size()) - 1;
    KeptPieces pieces{s, to};
    Commas<char16_t> commas(s, n);
    qsizetype item = 0;
    for (; item <= n && wanted != 0;) {
        const qsizetype comma = commas.next();
        if (comma == item)
            return -1;
        const char16_t c = s[item];
        uint32_t candidates = byFirst[c & 31u] & wanted;
        for (; candidates != 0; candidates &= candidates - 1) {
            const int k = qCountTrailingZeroBits(candidates);
            if (isItemOf(s, item, comma, key[k])) {
                wanted &= ~(1u << k);
                break;
            }
        }
        if (candidates != 0)
            pieces.put();
        else
            pieces.keep(item, comma);
        item = comma + 1;
    }
    // Every key found: the rest is kept as it stands, unless it ends in an
    // empty item.
    if (item <= n) {
        if (item == n || s[n - 1] == u',')
            return -1;
        pieces.keep(item, n);
    }
    pieces.put();
    return pieces.length;
}

} // namespace

bool removeParams(QString& list, std::initializer_list<QStringView> keys)
{
    const qsizetype n = list.size();
    if (n > LookedUpLength)
        return false;
    const char16_t* s = reinterpret_cast<const char16_t*>(list.constData());
    ListItems items;
    if (!markRemoved(s, n, keys, items))
        return true;
    QString out(n, Qt::Uninitialized);
    out.truncate(writeKept(s, items, reinterpret_cast<char16_t*>(out.data())));
    list = out;
    return true;
}

bool appendWithoutParams(QString& out, QStringView list, std::initializer_list<QStringView> keys)
{
    const qsizetype n = list.size();
    if (n > LookedUpLength)
        return false;
    const char16_t* s = list.utf16();
    // Written behind what out holds, in room made once.
    const qsizetype at = out.size();
    out.resize(at + n);
    char16_t* to = reinterpret_cast<char16_t*>(out.data()) + at;
    qsizetype length = writeWithoutKeys(s, n, keys, to);
    if (length < 0) {
        ListItems items;
        if (markRemoved(s, n, keys, items)) {
            length = writeKept(s, items, to);
        } else {
            std::copy_n(s, n, to);
            length = n;
        }
    }
    out.truncate(at + length);
    return true;
}

namespace {

// The flags of a line's facts as QpoFacts keeps them.
enum FactFlag : uint8_t {
    IdentityBlank = 1,
    OnMainPath = 2,
    IndividualData = 4,
    OperatingData = 8,
    Summary = 16,
};

} // namespace

QpoFacts::QpoFacts(std::shared_ptr<const QpoLines> qpo) : mQpo(std::move(qpo)), mFacts(size_t(mQpo->size())) {}

void QpoFacts::keep(qsizetype i, const LineFacts& facts, LineCodes&& codes)
{
    const bool summary = facts.summary();
    // A line with error codes keeps its own codes, the others share those of
    // their class code.
    uint32_t codesAt = 0;
    if (!codes.errors.isEmpty()) {
        mCodes.emplace_back(std::move(codes));
        codesAt = uint32_t(mCodes.size());
    } else if (!codes.bac.isEmpty()) {
        uint32_t& shared = mCodesOfClass[codes.bac];
        if (shared == 0) {
            mCodes.push_back(LineCodes{codes.bac, {}});
            shared = uint32_t(mCodes.size());
        }
        codesAt = shared;
    }
    Kept& k = mFacts[size_t(i)];
    k.quantity = facts.quantity;
    k.rateMin = facts.rateMin;
    k.rateMax = facts.rateMax;
    k.codes = codesAt;
    k.flags = uint8_t((facts.identityBlank ? IdentityBlank : 0) | (facts.onMainPath ? OnMainPath : 0) |
                      (facts.individualData ? IndividualData : 0) | (facts.operatingData ? OperatingData : 0) |
                      (summary ? Summary : 0));
    if (summary)
        mMainPathQuantity.insert(i, facts.mainPathQuantity);
    k.state = State::Known;
}

const LineFacts* QpoFacts::of(qsizetype i)
{
    Kept& k = mFacts[size_t(i)];
    if (k.state == State::Unknown) {
        k.state = State::None;
        if (mQpo->length(i) <= LookedUpLength) {
            try {
                LineFacts facts;
                LineCodes codes;
                withSections(i, [&](const Sections& parts) { lookUp(parts, facts, codes); });
                keep(i, facts, std::move(codes));
            } catch (const std::exception&) {
                k = Kept{};
                k.state = State::None;
            }
        }
    }
    if (k.state != State::Known)
        return nullptr;
    // The kept facts laid out as the sections read them.
    LineFacts& f = mShown;
    f.quantity = k.quantity;
    f.rateMin = k.rateMin;
    f.rateMax = k.rateMax;
    f.codes = k.codes == 0 ? nullptr : &mCodes[k.codes - 1];
    f.identityBlank = (k.flags & IdentityBlank) != 0;
    f.onMainPath = (k.flags & OnMainPath) != 0;
    f.individualData = (k.flags & IndividualData) != 0;
    f.operatingData = (k.flags & OperatingData) != 0;
    f.mainPathQuantity = (k.flags & Summary) != 0 ? mMainPathQuantity.value(i) : 0;
    return &f;
}

std::optional<bool> QpoFacts::individualDataOf(qsizetype i)
{
    Kept& k = mFacts[size_t(i)];
    if (k.state == State::Unknown && mQpo->length(i) <= LookedUpLength) {
        // A line without the marker ",S," anywhere (the head and closing lines
        // of most sub-lists) splits into no S section: taking out the
        // quantity's item joins the comma before it to what stood behind its
        // own comma, which makes no marker the line lacks, and the comma put
        // before a leading "Q," only marks Q. Nothing is split for the answer.
        if (!mQpo->contains(i, QLatin1StringView(",S,")))
            return false;
        try {
            LineFacts facts;
            withSections(i, [&](const Sections& parts) { operatingFacts(section(parts, Slot::S), facts); });
            return facts.individualData;
        } catch (const std::exception&) {
            // As of(i) leaves a line whose split failed: without facts, and
            // not split again.
            k = Kept{};
            k.state = State::None;
        }
    }
    const LineFacts* f = of(i);
    return f ? std::optional<bool>(f->individualData) : std::nullopt;
}

template <class Use>
void QpoFacts::withSections(qsizetype i, Use&& use)
{
    Sections parts;
    if (mQpo->sections(i, mText, parts)) {
        use(parts);
        return;
    }
    auto& w = prog().WorkStr;
    std::array<QString, Slot::R - Slot::Ident + 1> kept;
    for (int slot = Slot::Ident; slot <= Slot::R; ++slot)
        kept[size_t(slot - Slot::Ident)] = w[slot];
    const auto giveBack = qScopeGuard([&] {
        for (int slot = Slot::Ident; slot <= Slot::R; ++slot)
            w[slot] = std::move(kept[size_t(slot - Slot::Ident)]);
    });
    QString Stc;
    mQpo->split(i, Stc);
    parts[0] = Stc;
    for (int slot = Slot::Ident; slot <= Slot::R; ++slot)
        parts[size_t(slot - Slot::Ident + 1)] = w[slot];
    use(parts);
}

std::shared_ptr<QpoFacts> reportFacts(const std::shared_ptr<const QpoLines>& qpo)
{
    ReportState& s = reportState();
    if (!s.Qpo.keeping())
        return std::make_shared<QpoFacts>(qpo);
    if (!s.Qpo.facts || &s.Qpo.facts->qpo() != qpo.get())
        s.Qpo.facts = std::make_shared<QpoFacts>(qpo);
    return s.Qpo.facts;
}

void forgetReportFacts()
{
    reportState().Qpo.facts.reset();
}

std::shared_ptr<QpoFacts> keptReportFacts(const std::shared_ptr<const QpoLines>& qpo)
{
    const ReportState& s = reportState();
    return s.Qpo.keeping() && s.Qpo.facts && &s.Qpo.facts->qpo() == qpo.get() ? s.Qpo.facts : nullptr;
}

void PendingSplit::finish()
{
    if (mLine < 0)
        return;
    QString Stc;
    mQpo.split(std::exchange(mLine, -1), Stc);
}

double quantityOfStc(const QString& Stc)
{
    ParamLookUp quantity{u"Stck", {}};
    return lookUpParams(Stc, &quantity, 1) ? readLeadingNumber(quantity.value) : numParam(Stc, QStringLiteral("Stck"));
}
