#include "frame/paramstring.h"
#include "frame/paramkeyscan.h"
#include "frame/errors.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/textlib.h"

#include <QStringList>
#include <array>
#include <vector>

namespace {
constexpr qsizetype MaxListPosition = 32767;

void checkPosition(qsizetype zeroBased)
{
    if (zeroBased + 1 > MaxListPosition)
        throw OverflowError();
}
} // namespace

namespace {
// The keys of one parameter string, in the order of their items: an item that
// begins with a key (at the start of the string or after a ",") and its "=";
// the first entry of a key is its first occurrence.
struct KeyIndex {
    struct Entry {
        qsizetype begin;   // where the key stands
        qsizetype itemEnd; // the "," that ends the item, or -1
        quint32 signature; // the key's length and first character: see signatureOf
    };
    std::vector<Entry> entries;

    static quint32 signatureOf(qsizetype length, char16_t first) { return quint32(length) << 16 | first; }

    void build(QStringView list)
    {
        entries.clear();
        const char16_t* s = list.utf16();
        const qsizetype n = list.size();
        qsizetype p = 0;
        while (p <= n) {
            qsizetype q = p;
            while (q < n && s[q] != u',' && s[q] != u'=')
                ++q;
            qsizetype end = q;
            if (q < n && s[q] == u'=') {
                while (end < n && s[end] != u',')
                    ++end;
                // A key longer than a signature holds is left to the scan.
                if (q > p && q - p <= 0xFFFF)
                    entries.push_back(Entry{p, end < n ? end : -1, signatureOf(q - p, s[p])});
            }
            if (end >= n)
                break;
            p = end + 1;
        }
    }

    // The entry of key (no "," or "=" in it, not empty), or nullptr; keys
    // longer than a signature holds answer "unknown" through tooLong.
    const Entry* find(const char16_t* list, QStringView key, bool& tooLong) const
    {
        const qsizetype length = key.size();
        tooLong = length > 0xFFFF;
        const char16_t* k = key.utf16();
        const quint32 signature = signatureOf(length, k[0]);
        for (const Entry& e : entries) {
            if (e.signature == signature && std::equal(k + 1, k + length, list + e.begin + 1))
                return &e;
        }
        return nullptr;
    }
};

// The indexes of the strings looked up more than once. An entry keeps a
// shallow copy of its string: the characters are then shared, and any change
// of the string through any of its owners makes that owner's copy of its own
// first, so a string whose characters start at the same address with the same
// length as an entry's is the entry's text, unchanged. Only strings that own
// their characters are indexed (a string over raw data may change under it).
//
// A string is indexed at its second look-up: the first one searches it and
// notes only its address and length, holding no reference. A string that is
// looked up once and then changed (the results of a position grow between
// look-ups) is then neither indexed in vain nor copied at its change because
// an index shares its characters. A note that matches another string of the
// same address and length only makes that one indexed at once.
class KeyIndexCache {
public:
    // The index of list, or nullptr at its first look-up: the caller searches.
    const KeyIndex* indexOf(const QString& list)
    {
        const QChar* data = list.constData();
        const qsizetype size = list.size();
        const size_t bucket = bucketOf(data, size);
        if (const uint8_t k = mBucket[bucket]) {
            Slot& slot = mSlots[k - 1];
            if (slot.data == data && slot.size == size)
                return &slot.index;
        }
        // A slot whose bucket another string has taken since.
        for (size_t i = 0; i < Slots; ++i) {
            if (mSlots[i].data == data && mSlots[i].size == size) {
                mBucket[bucket] = uint8_t(i + 1);
                return &mSlots[i].index;
            }
        }
        Seen& seen = mSeen[bucket];
        if (seen.data != data || seen.size != size) {
            seen = {data, size};
            return nullptr;
        }
        seen = {};
        // An entry that alone holds its characters belongs to a string that has
        // changed or gone: its characters are let go now, not kept in the heap
        // until the entry's turn comes.
        for (Slot& stale : mSlots) {
            if (stale.data && !stale.text.data_ptr().isShared()) {
                stale.text = QString();
                stale.data = nullptr;
                stale.size = -1;
            }
        }
        const size_t at = mNext;
        mNext = (mNext + 1) % Slots;
        Slot& slot = mSlots[at];
        slot.text = list;
        slot.data = data;
        slot.size = size;
        slot.index.build(list);
        mBucket[bucket] = uint8_t(at + 1);
        return &slot.index;
    }

private:
    static constexpr size_t Slots = 32;
    static constexpr size_t Buckets = 64;
    static size_t bucketOf(const QChar* data, qsizetype size)
    {
        const quint64 h = (quint64(quintptr(data)) ^ quint64(size) << 40) * 0x9E3779B97F4A7C15ull;
        return size_t(h >> 58); // the top six bits: one of 64 buckets
    }
    struct Slot {
        QString text;
        const QChar* data = nullptr;
        qsizetype size = -1;
        KeyIndex index;
    };
    struct Seen {
        const QChar* data = nullptr;
        qsizetype size = -1;
    };
    std::array<Slot, Slots> mSlots;
    std::array<uint8_t, Buckets> mBucket{}; // slot number + 1 of the string last found there; 0 none
    std::array<Seen, Buckets> mSeen{};
    size_t mNext = 0;
};

thread_local KeyIndexCache keyIndexes;

// Whether key is looked up through the index: the index knows plain keys (no
// brace key, no "," or "=" in them) of strings that own their characters.
bool indexed(const QString& list, QStringView key)
{
    if (list.isEmpty() || key.isEmpty() || key.front() == u'{' || !list.data_ptr().isMutable())
        return false;
    for (const QChar c : key) {
        if (c == u',' || c == u'=')
            return false;
    }
    return true;
}

qsizetype scanForKey(QStringView list, QStringView key)
{
    if (key.isEmpty())
        return -1;
    // The key followed by "=", searched without building that text.
    const bool brace = key.front() == u'{';
    const qsizetype after = key.size();
    qsizetype from = 0;
    while (true) {
        const qsizetype p = list.indexOf(key, from);
        if (p < 0)
            return -1;
        if (p + after < list.size() && list[p + after] == u'=' && (brace || p == 0 || list[p - 1] == u',')) {
            checkPosition(p);
            return p;
        }
        from = p + 1;
    }
}

// Where key stands in list and where its item ends (the "," behind it, or -1
// for the last item); false when list has no such key.
bool locateKey(const QString& list, QStringView key, qsizetype& begin, qsizetype& itemEnd)
{
    if (indexed(list, key)) {
        if (const KeyIndex* index = keyIndexes.indexOf(list)) {
            bool tooLong = false;
            const KeyIndex::Entry* e = index->find(QStringView(list).utf16(), key, tooLong);
            if (!tooLong) {
                if (!e)
                    return false;
                checkPosition(e->begin);
                begin = e->begin;
                itemEnd = e->itemEnd;
                return true;
            }
        }
    }
    begin = scanForKey(list, key);
    if (begin < 0)
        return false;
    itemEnd = list.indexOf(u',', begin + 1);
    return true;
}
} // namespace

qsizetype findParamKeyByScan(const QString& list, const QString& key)
{
    return scanForKey(list, key);
}

qsizetype findParamKey(const QString& list, const QString& key)
{
    qsizetype begin = -1, itemEnd = -1;
    return locateKey(list, key, begin, itemEnd) ? begin : -1;
}

QString GetParam(const QString& list, const QString& key)
{
    qsizetype p = -1;
    qsizetype end = -1;
    if (!locateKey(list, key, p, end))
        return QString();
    if (key.startsWith(u'{')) {
        end = list.indexOf(u'}', p + 1);
        if (end < 0)
            throw InvalidArgumentError();
    }
    const qsizetype valueStart = p + key.size() + 1;
    if (end < 0) {
        end = list.size();
        if (!list.isEmpty() && list.back() == EndeZeichen)
            --end;
    }
    checkPosition(end);
    if (end < valueStart)
        return QString();
    // Trimmed before it is copied: one string made. An empty value is an
    // empty string, not a null one.
    return QStringView(list).sliced(valueStart, end - valueStart).trimmed().toString();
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
            } else if (itemEnd < 0 || itemEnd == list.size() - 1) {
                list.truncate(p);
                if (list.endsWith(u','))
                    list.chop(1);
            } else {
                list.remove(p, itemEnd + 1 - p);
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
    ParamPair r;
    const QString v = GetParam(list, key);
    const qsizetype slash = v.indexOf(u'/');
    if (slash >= 0) {
        r.textMin = v.left(slash);
        r.textMax = v.mid(slash + 1);
        r.valueMin = toSingle(readLeadingNumber(r.textMin));
        r.valueMax = toSingle(readLeadingNumber(r.textMax));
    } else {
        r.textMin = v;
        r.textMax = v;
        r.valueMin = r.valueMax = toSingle(readLeadingNumber(v));
    }
    return r;
}

void GetParamPairInt(const QString& list, const QString& key, int16_t& valueMin, int16_t& valueMax)
{
    const QString v = GetParam(list, key);
    const qsizetype slash = v.indexOf(u'/');
    const QString a = slash >= 0 ? v.left(slash) : v;
    const QString b = slash >= 0 ? v.mid(slash + 1) : v;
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
