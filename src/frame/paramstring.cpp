#include "frame/paramstring.h"
#include "frame/scopedcache.h"
#include "frame/errors.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/textlib.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
constexpr qsizetype MaxListPosition = 32767;

[[noreturn]] Q_NEVER_INLINE void throwOverflow()
{
    throw OverflowError();
}

// Checked at every look-up: the check inline, the throw out of the way.
Q_ALWAYS_INLINE void checkPosition(qsizetype zeroBased)
{
    if (zeroBased + 1 > MaxListPosition) [[unlikely]]
        throwOverflow();
}
} // namespace

namespace {
// The first place from from on where s (n characters) holds c, or n. Eight
// characters at a time where the processor compares them at once: the
// strings searched are mostly short, and a call of the library's search for
// each would cost more than the search.
Q_ALWAYS_INLINE qsizetype findChar(const char16_t* s, qsizetype from, qsizetype n, char16_t c)
{
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(short(c));
    for (; i + 8 <= n; i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(chunk, wanted));
        if (mask != 0)
            return i + qCountTrailingZeroBits(quint32(mask)) / 2;
    }
#endif
    for (; i < n; ++i)
        if (s[i] == c)
            return i;
    return n;
}

// Where the search for a plain key (not a brace key) stops in list: at the
// first item (at the start of the list or behind a ",") that begins with the
// key and its "=". The places of the key's first character are tried in
// turn. Returns the place, or -1; scanned receives how far into list the
// search went.
qsizetype scanItems(QStringView list, QStringView key, qsizetype& scanned)
{
    const char16_t* s = list.utf16();
    const qsizetype n = list.size();
    const char16_t* k = key.utf16();
    const qsizetype length = key.size();
    // A match needs its "=" inside the list: it starts before last.
    const qsizetype last = n - length;
    for (qsizetype p = 0; p < last; ++p) {
        p = findChar(s, p, last, k[0]);
        if (p >= last)
            break;
        if ((p == 0 || s[p - 1] == u',') && s[p + length] == u'=' && std::equal(k + 1, k + length, s + p + 1)) {
            scanned = p + length;
            return p;
        }
    }
    scanned = n;
    return -1;
}

// The end of the item that begins at begin: its "," or -1.
qsizetype itemEndOf(QStringView list, qsizetype begin)
{
    const qsizetype end = findChar(list.utf16(), begin + 1, list.size(), u',');
    return end < list.size() ? end : -1;
}

// The keys of one parameter string: an item that begins with a key (at the
// start of the string or after a ",") and its "=". A key is found through 64
// chains by its length and first character; each chain keeps the order of the
// items, so that the first entry of a key is its first occurrence. An entry
// holds the whole length of its key, whatever it is.
struct KeyIndex {
    struct Entry {
        qsizetype begin;   // where the key stands
        qsizetype itemEnd; // the "," that ends the item, or -1
        qsizetype length;  // the key's length
        qint32 next;       // the next entry of the chain, or -1
        qint32 value;      // the value's place in values once asked, or -1
    };
    static constexpr int Chains = 64;
    std::vector<Entry> entries;
    // The values as GetParam hands them out, once asked: the string indexed
    // cannot change under its index, nor then a value. Apart from the
    // entries, which then are plain numbers, made and dropped at no cost.
    std::vector<QString> values;
    std::array<qint32, Chains> first{};
    std::array<qint32, Chains> last{};

    static int chainOf(qsizetype length, char16_t c)
    {
        return int(((quint32(length) * 0x10001u ^ c) * 0x9E3779B9u) >> 26);
    }

    // The items are told by their "," and their first "=": only the places
    // of both are looked at (forEachCommaOrEquals).
    void build(QStringView list)
    {
        entries.clear();
        values.clear();
        first.fill(-1);
        last.fill(-1);
        const char16_t* s = list.utf16();
        qsizetype begin = 0;   // where the item stands
        qsizetype keyEnd = -1; // its first "=", once met
        const auto at = [&](qsizetype i) {
            if (s[i] == u',') {
                if (keyEnd > begin)
                    add(s, Entry{begin, i, keyEnd - begin, -1, -1});
                begin = i + 1;
                keyEnd = -1;
            } else if (keyEnd < 0) {
                keyEnd = i;
            }
        };
        forEachCommaOrEquals(list, at);
        if (keyEnd > begin)
            add(s, Entry{begin, -1, keyEnd - begin, -1, -1});
    }

    void add(const char16_t* list, const Entry& e)
    {
        const qint32 at = qint32(entries.size());
        const int chain = chainOf(e.length, list[e.begin]);
        entries.push_back(e);
        if (last[chain] < 0)
            first[chain] = at;
        else
            entries[size_t(last[chain])].next = at;
        last[chain] = at;
    }

    // The entry of key (not empty) in list, the string the index was built
    // of, or nullptr. A key with a "," or "=" in it is never an entry's.
    Entry* find(const char16_t* list, QStringView key)
    {
        const qsizetype length = key.size();
        const char16_t* k = key.utf16();
        for (qint32 i = first[chainOf(length, k[0])]; i >= 0;) {
            Entry& e = entries[size_t(i)];
            if (e.length == length && list[e.begin] == k[0] && std::equal(k + 1, k + length, list + e.begin + 1))
                return &e;
            i = e.next;
        }
        return nullptr;
    }
};

// The indexes of the strings looked up often. An entry keeps a shallow copy
// of its string: the characters are then shared, and any change of the string
// through any of its owners makes that owner's copy of its own first, so a
// string whose characters start at the same address with the same length as
// an entry's is the entry's text, unchanged. Only strings that own their
// characters are indexed (a string over raw data may change under it).
//
// A string is searched until its searches have gone through it sixteen
// times (noted by its address and length only, holding no reference); then
// it is indexed. Most strings are asked a few times and then change or go
// (the results of a position grow between look-ups, a line is asked for a
// handful of keys): they are neither indexed in vain nor copied at their
// change because an index shares their characters. Making an index costs
// about as much as searching the string several times over, so a string
// asked only a few times more would not pay it back; one asked by many keys
// is indexed after a bounded number of searches. A note that matches another
// string of the same address and length only makes that one indexed sooner.
// A new index takes the place of one whose string has gone or changed (the
// entry alone holds its characters), else of one not asked since the hand
// last passed it: the strings asked again and again, as the records of the
// reference data, stay.
//
// The indexes serve every look-up, in a run or not (they cannot go stale); a
// run begins and ends them (frame/scopedcache.h), so that it starts with none
// and keeps no copy of its strings after its end.
class KeyIndexCache : public ScopedCache {
public:
    void invalidate() noexcept override
    {
        for (Slot& slot : mSlots) {
            slot.text = QString();
            slot.index.entries.clear();
            slot.index.values.clear();
            slot.data = nullptr;
            slot.size = -1;
            slot.asked = false;
        }
        mTable.fill(0);
        mSeen.fill(Seen{});
        mHand = 0;
        mLast = {};
    }

    // The index of list, or nullptr while the caller is to search it (and then
    // add how far it went to *searched, when given).
    Q_ALWAYS_INLINE KeyIndex* indexOf(const QString& list, qsizetype*& searched)
    {
        searched = nullptr;
        const QChar* data = list.constData();
        const qsizetype size = list.size();
        // The string asked last, asked again at once (a position's sections
        // are asked for several keys in a row): told without looking it up,
        // and without a call.
        if (data == mLast.data && size == mLast.size) {
            if (mLast.slot && mLast.slot->data == data && mLast.slot->size == size) {
                mLast.slot->asked = true;
                return &mLast.slot->index;
            }
            if (mLast.seen && mLast.seen->data == data && mLast.seen->size == size &&
                mLast.seen->scanned < SearchesBeforeIndex * size) {
                searched = &mLast.seen->scanned;
                return nullptr;
            }
        }
        return lookUp(list, searched);
    }

private:
    // indexOf for a string other than the one asked last.
    Q_NEVER_INLINE KeyIndex* lookUp(const QString& list, qsizetype*& searched)
    {
        const QChar* data = list.constData();
        const qsizetype size = list.size();
        // A string noted as searched has no index (a note is made only for a
        // string the table lacks, and indexing a string drops its note): it
        // is told without probing the table.
        const size_t home = bucketOf(data, size);
        Seen& seen = mSeen[home];
        if (seen.data != data || seen.size != size) {
            for (size_t b = home; mTable[b] != 0; b = (b + 1) % Buckets) {
                Slot& slot = mSlots[mTable[b] - 1];
                if (slot.data == data && slot.size == size) {
                    slot.asked = true;
                    mLast = {data, size, &slot, nullptr};
                    return &slot.index;
                }
            }
            seen = {data, size, 0};
        }
        if (seen.scanned < SearchesBeforeIndex * size) {
            searched = &seen.scanned;
            mLast = {data, size, nullptr, &seen};
            return nullptr;
        }
        seen = {};
        KeyIndex& index = add(list, home);
        mLast = {};
        return &index;
    }

    static constexpr size_t Slots = 32;
    // The slots are found through a table twice their number, by linear
    // probing: a string that is in no slot is told at its first empty bucket.
    static constexpr size_t Buckets = 64;
    static constexpr qsizetype SearchesBeforeIndex = 16;
    static size_t bucketOf(const QChar* data, qsizetype size)
    {
        const quint64 h = (quint64(quintptr(data)) ^ quint64(size) << 40) * 0x9E3779B97F4A7C15ull;
        return size_t(h >> 58); // the top six bits: one of 64 buckets
    }

    Q_NEVER_INLINE KeyIndex& add(const QString& list, size_t home)
    {
        const size_t at = victim();
        if (mSlots[at].data)
            release(at);
        Slot& slot = mSlots[at];
        slot.text = list;
        slot.data = list.constData();
        slot.size = list.size();
        slot.asked = false;
        slot.index.build(list);
        size_t b = home;
        while (mTable[b] != 0)
            b = (b + 1) % Buckets;
        mTable[b] = uint8_t(at + 1);
        return slot.index;
    }

    size_t victim()
    {
        while (true) {
            const size_t at = mHand;
            mHand = (mHand + 1) % Slots;
            Slot& slot = mSlots[at];
            if (!slot.data || !slot.text.data_ptr().isShared() || !slot.asked)
                return at;
            slot.asked = false;
        }
    }

    // Empties slot i and takes it out of the table; the entries behind it in
    // its run of buckets move up where their probing would not find them
    // across the gap.
    void release(size_t i)
    {
        Slot& slot = mSlots[i];
        size_t gap = bucketOf(slot.data, slot.size);
        while (mTable[gap] != i + 1)
            gap = (gap + 1) % Buckets;
        for (size_t b = (gap + 1) % Buckets; mTable[b] != 0; b = (b + 1) % Buckets) {
            const Slot& other = mSlots[mTable[b] - 1];
            const size_t want = bucketOf(other.data, other.size);
            // Whether want lies cyclically in (gap, b]: then the entry stays.
            const bool stays = gap < b ? (want > gap && want <= b) : (want > gap || want <= b);
            if (!stays) {
                mTable[gap] = mTable[b];
                gap = b;
            }
        }
        mTable[gap] = 0;
        slot.text = QString();
        slot.data = nullptr;
        slot.size = -1;
    }

    struct Slot {
        QString text;
        const QChar* data = nullptr;
        qsizetype size = -1;
        bool asked = false; // asked again since the hand passed
        KeyIndex index;
    };
    struct Seen {
        const QChar* data = nullptr;
        qsizetype size = -1;
        qsizetype scanned = 0;
    };
    std::array<Slot, Slots> mSlots;
    std::array<uint8_t, Buckets> mTable{}; // slot number + 1; 0 an empty bucket
    std::array<Seen, Buckets> mSeen{};
    size_t mHand = 0;
    // The string asked last and where it was found: its slot, or its note.
    struct Last {
        const QChar* data = nullptr;
        qsizetype size = -1;
        Slot* slot = nullptr;
        Seen* seen = nullptr;
    };
    Last mLast;
};

thread_local KeyIndexCache keyIndexes;

qsizetype scanForKey(QStringView list, QStringView key)
{
    if (key.isEmpty())
        return -1;
    if (key.front() == u'{') {
        // A brace key stands anywhere, followed by "=".
        const qsizetype after = key.size();
        qsizetype from = 0;
        while (true) {
            const qsizetype p = list.indexOf(key, from);
            if (p < 0)
                return -1;
            if (p + after < list.size() && list[p + after] == u'=') {
                checkPosition(p);
                return p;
            }
            from = p + 1;
        }
    }
    // Any other key only at the start of an item: the start of the list and
    // the places behind its commas are tried in turn.
    qsizetype scanned = 0;
    const qsizetype p = scanItems(list, key, scanned);
    if (p >= 0)
        checkPosition(p);
    return p;
}

// Where key stands in list and where its item ends (the "," behind it, or -1
// for the last item); false when list has no such key. Plain keys (no brace
// key) of strings that own their characters go through the index once the
// string is indexed; entry then receives the key's entry and owner its index,
// else entry is nullptr.
Q_ALWAYS_INLINE bool locateKey(const QString& list, QStringView key, qsizetype& begin, qsizetype& itemEnd,
                               KeyIndex::Entry*& entry, KeyIndex*& owner)
{
    entry = nullptr;
    // An empty list holds no key (the sections a position leaves empty are
    // asked often).
    if (key.isEmpty() || list.isEmpty())
        return false;
    if (key.front() != u'{' && list.data_ptr().isMutable()) {
        qsizetype* searched = nullptr;
        if (KeyIndex* index = keyIndexes.indexOf(list, searched)) {
            if (KeyIndex::Entry* e = index->find(QStringView(list).utf16(), key)) {
                checkPosition(e->begin);
                begin = e->begin;
                itemEnd = e->itemEnd;
                entry = e;
                owner = index;
                return true;
            }
            // Absent from the index: absent from the list, unless the key has
            // a "," or "=" in it (it may then stand across items).
            if (std::none_of(key.begin(), key.end(), [](QChar c) { return c == u',' || c == u'='; }))
                return false;
        } else {
            qsizetype scanned = 0;
            begin = scanItems(list, key, scanned);
            *searched += scanned;
            if (begin < 0)
                return false;
            checkPosition(begin);
            itemEnd = itemEndOf(list, begin);
            return true;
        }
    }
    begin = scanForKey(list, key);
    if (begin < 0)
        return false;
    itemEnd = itemEndOf(list, begin);
    return true;
}

bool locateKey(const QString& list, QStringView key, qsizetype& begin, qsizetype& itemEnd)
{
    KeyIndex::Entry* entry = nullptr;
    KeyIndex* owner = nullptr;
    return locateKey(list, key, begin, itemEnd, entry, owner);
}

// The characters from b to e, trimmed of what QString::trimmed takes away
// (QChar::isSpace), as a view into s.
Q_ALWAYS_INLINE QStringView trimmedSpan(const char16_t* s, qsizetype b, qsizetype e)
{
    while (b < e && QChar::isSpace(char32_t(s[b])))
        ++b;
    while (e > b && QChar::isSpace(char32_t(s[e - 1])))
        --e;
    return QStringView(s + b, e - b);
}

// The value of key in list as GetParamView hands it out; entry as locateKey
// gives it.
QStringView valueOf(const QString& list, QStringView key, KeyIndex::Entry*& entry, KeyIndex*& owner)
{
    qsizetype p = -1;
    qsizetype end = -1;
    if (!locateKey(list, key, p, end, entry, owner))
        return QStringView();
    if (key.front() == u'{') {
        end = list.indexOf(u'}', p + 1);
        if (end < 0)
            throw InvalidArgumentError();
    }
    const qsizetype valueStart = p + key.size() + 1;
    if (end < 0) {
        end = list.size();
        if (list.back() == EndeZeichen)
            --end;
    }
    checkPosition(end);
    if (end < valueStart)
        return QStringView();
    // A view into list, never a null one: an empty value is an empty string.
    return trimmedSpan(QStringView(list).utf16(), valueStart, end);
}
} // namespace

ScopedCache& keyIndexCache()
{
    return keyIndexes;
}

qsizetype findParamKey(const QString& list, const QString& key)
{
    qsizetype begin = -1, itemEnd = -1;
    return locateKey(list, key, begin, itemEnd) ? begin : -1;
}

QStringView GetParamView(const QString& list, QStringView key)
{
    // An empty list (the sections a position leaves empty) answers at once.
    if (list.isEmpty())
        return QStringView();
    KeyIndex::Entry* entry = nullptr;
    KeyIndex* owner = nullptr;
    return valueOf(list, key, entry, owner);
}

namespace {
// The value of the item that begins at begin with a key of length and its
// "=", up to end (its "," or the end of the list), as valueOf gives it.
QStringView itemValueAt(const char16_t* s, qsizetype n, qsizetype begin, qsizetype end, qsizetype length)
{
    qsizetype b = begin + length + 1;
    qsizetype e = end;
    if (e >= n && s[n - 1] == EndeZeichenCode)
        --e;
    if (e < b)
        return QStringView();
    return trimmedSpan(s, b, e);
}
} // namespace

bool GetParamViews(const QString& list, std::initializer_list<QStringView> keys, QStringView* values)
{
    const size_t count = keys.size();
    // Every place in the list stays within what a look-up accepts, so that
    // none of them could throw, and few keys are asked together.
    constexpr size_t MaxKeys = 16;
    const auto plain = [](QStringView key) {
        return !key.isEmpty() && key.front() != u'{' &&
               std::none_of(key.begin(), key.end(), [](QChar c) { return c == u',' || c == u'='; });
    };
    if (list.size() + 1 > MaxListPosition || count > MaxKeys || !std::all_of(keys.begin(), keys.end(), plain))
        return false;
    std::fill_n(values, count, QStringView());
    const char16_t* s = QStringView(list).utf16();
    const qsizetype n = list.size();
    const QStringView* key = keys.begin();
    // The keys by the last five bits of their first characters (bit k: key
    // k): an item is compared only with the keys that may begin as it does,
    // most items with none. Bits of keys found are cleared.
    std::array<quint32, 32> byFirst{};
    for (size_t k = 0; k < count; ++k)
        byFirst[key[k].utf16()[0] & 31u] |= 1u << k;
    quint32 unfound = (1u << count) - 1; // the keys not found yet
    for (qsizetype begin = 0; begin < n && unfound != 0;) {
        const qsizetype end = findChar(s, begin, n, u',');
        for (quint32 candidates = byFirst[s[begin] & 31u] & unfound; candidates != 0; candidates &= candidates - 1) {
            const int k = qCountTrailingZeroBits(candidates);
            const qsizetype length = key[k].size();
            // The first item that begins with the key and its "=".
            if (begin + length >= n || s[begin + length] != u'=' ||
                !std::equal(key[k].utf16(), key[k].utf16() + length, s + begin))
                continue;
            unfound &= ~(1u << k);
            values[k] = itemValueAt(s, n, begin, end, length);
        }
        begin = end + 1;
    }
    return true;
}

QString GetParam(const QString& list, const QString& key)
{
    if (list.isEmpty())
        return QString();
    // Trimmed before it is copied: one string made. The value of an indexed
    // string is made once and then shared by every look-up of it.
    KeyIndex::Entry* entry = nullptr;
    KeyIndex* owner = nullptr;
    const QStringView value = valueOf(list, key, entry, owner);
    if (!entry)
        return value.toString();
    std::vector<QString>& values = owner->values;
    if (entry->value < 0) {
        values.push_back(value.toString());
        entry->value = qint32(values.size() - 1);
    }
    return values[size_t(entry->value)];
}

namespace {
// Removes the item whose key stands at p and that ends at itemEnd (its ",",
// or -1 for the last item): with the comma behind it, or, as the last item
// (or the one before a final comma), with the comma before it.
void removeItem(QString& list, qsizetype p, qsizetype itemEnd)
{
    if (itemEnd < 0 || itemEnd == list.size() - 1) {
        list.truncate(p);
        if (list.endsWith(u','))
            list.chop(1);
    } else {
        list.remove(p, itemEnd + 1 - p);
    }
}
} // namespace

void RemoveParam(QString& list, QStringView key)
{
    if (key.trimmed().isEmpty())
        return;
    qsizetype p = -1, itemEnd = -1;
    if (locateKey(list, key, p, itemEnd))
        removeItem(list, p, itemEnd);
}

void SetParam(QString& list, const QString& keys, const QString& value)
{
    // The keys and the value must not change under the list's changes.
    if (&keys == &list || &value == &list) {
        const QString keysCopy = keys, valueCopy = value;
        SetParam(list, keysCopy, valueCopy);
        return;
    }
    const QStringView all(keys);
    qsizetype from = 0;
    while (true) {
        // The keys one by one: up to the next ",", untrimmed; an empty or blank
        // one ends the list.
        qsizetype comma = all.indexOf(u',', from);
        if (comma < 0)
            comma = all.size();
        const QStringView key = all.sliced(from, comma - from);
        if (key.trimmed().isEmpty())
            return;
        qsizetype p = -1, itemEnd = -1;
        if (locateKey(list, key, p, itemEnd)) {
            // The item runs from its key to the next "," (itemEnd), or to the
            // end of the list with whatever stands there.
            const qsizetype end = itemEnd < 0 ? list.size() : itemEnd;
            if (!value.isEmpty()) {
                const qsizetype valueStart = p + key.size() + 1;
                list.replace(valueStart, end - valueStart, value);
            } else {
                removeItem(list, p, itemEnd);
            }
        } else if (!value.isEmpty()) {
            list += u',';
            list += key;
            list += u'=';
            list += value;
        }
        if (comma >= all.size())
            return;
        from = comma + 1;
    }
}

ParamPair GetParamPair(const QString& list, const QString& key)
{
    // The value is split and read where it stands; only the two texts are
    // made (one, shared, for a single value).
    ParamPair r;
    const QStringView v = GetParamView(list, key);
    const qsizetype slash = pairSlash(v);
    if (slash >= 0) {
        const QStringView lower = v.first(slash);
        const QStringView upper = v.sliced(slash + 1);
        r.textMin = lower.toString();
        r.textMax = upper.toString();
        r.valueMin = toSingle(readLeadingNumber(lower));
        r.valueMax = toSingle(readLeadingNumber(upper));
    } else {
        r.textMin = v.toString();
        r.textMax = r.textMin;
        r.valueMin = r.valueMax = toSingle(readLeadingNumber(v));
    }
    return r;
}

void GetParamPairInt(const QString& list, const QString& key, int16_t& valueMin, int16_t& valueMax)
{
    const QStringView v = GetParamView(list, key);
    const qsizetype slash = pairSlash(v);
    const QStringView a = slash >= 0 ? v.first(slash) : v;
    const QStringView b = slash >= 0 ? v.sliced(slash + 1) : v;
    valueMin = toInt16(readLeadingNumber(a));
    valueMax = toInt16(readLeadingNumber(b));
}

QString ListItem(const QString& list, int n)
{
    if (n <= 0 || list.isEmpty())
        return QString();
    const QStringList items = list.split(u',');
    // A final "," does not open a further item.
    const qsizetype count = list.endsWith(u',') ? items.size() - 1 : items.size();
    if (n > count)
        return QString();
    return items[n - 1];
}

bool InListe(const QString& list, const QString& item, const QString& separators)
{
    int pos = 1;
    while (true) {
        const QString token = ParseString(pos, list, separators);
        if (token.isEmpty())
            return false;
        if (token == item)
            return true;
        if (pos == 0)
            return false;
    }
}

QString NrKeyOfCol(QString& letter)
{
    if (letter.size() > 1)
        letter = letter.left(1);
    if (letter == QLatin1String("T"))
        return QStringLiteral("Typ=");
    if (letter == QLatin1String("S"))
        return QStringLiteral("Yk=");
    return QStringLiteral("An=");
}
