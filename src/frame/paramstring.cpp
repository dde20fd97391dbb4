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
        qsizetype length;  // of the key
        char16_t first;    // the key's first character
    };
    std::vector<Entry> entries;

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
                if (q > p)
                    entries.push_back(Entry{p, end < n ? end : -1, q - p, s[p]});
            }
            if (end >= n)
                break;
            p = end + 1;
        }
    }

    const Entry* find(QStringView list, QStringView key) const
    {
        const char16_t k0 = key.utf16()[0];
        const qsizetype length = key.size();
        for (const Entry& e : entries) {
            if (e.length == length && e.first == k0 && list.sliced(e.begin, length) == key)
                return &e;
        }
        return nullptr;
    }
};

// The indexes of the strings looked up last. An entry keeps a shallow copy of
// its string: the characters are then shared, and any change of the string
// through any of its owners makes that owner's copy of its own first, so a
// string whose characters start at the same address with the same length as an
// entry's is the entry's text, unchanged. Only strings that own their
// characters are indexed (a string over raw data may change under it).
class KeyIndexCache {
public:
    const KeyIndex& indexOf(const QString& list)
    {
        const QChar* data = list.constData();
        const qsizetype size = list.size();
        // Most look-ups ask the string the one before asked.
        if (mSlots[mLast].data == data && mSlots[mLast].size == size)
            return mSlots[mLast].index;
        for (size_t i = 0; i < mSlots.size(); ++i) {
            if (mSlots[i].data == data && mSlots[i].size == size) {
                mLast = i;
                return mSlots[i].index;
            }
        }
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
        mLast = mNext;
        Slot& slot = mSlots[mNext];
        mNext = (mNext + 1) % mSlots.size();
        slot.text = list;
        slot.data = data;
        slot.size = size;
        slot.index.build(list);
        return slot.index;
    }

private:
    struct Slot {
        QString text;
        const QChar* data = nullptr;
        qsizetype size = -1;
        KeyIndex index;
    };
    std::array<Slot, 32> mSlots;
    size_t mNext = 0;
    size_t mLast = 0;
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
} // namespace

qsizetype findParamKeyByScan(const QString& list, const QString& key)
{
    if (key.isEmpty())
        return -1;
    // The key followed by "=", searched without building that text.
    const bool brace = key.startsWith(u'{');
    const qsizetype after = key.size();
    qsizetype from = 0;
    while (true) {
        const qsizetype p = list.indexOf(QStringView(key), from);
        if (p < 0)
            return -1;
        if (p + after < list.size() && list[p + after] == u'=' && (brace || p == 0 || list[p - 1] == u',')) {
            checkPosition(p);
            return p;
        }
        from = p + 1;
    }
}

qsizetype findParamKey(const QString& list, const QString& key)
{
    if (!indexed(list, key))
        return findParamKeyByScan(list, key);
    const KeyIndex::Entry* e = keyIndexes.indexOf(list).find(list, key);
    if (!e)
        return -1;
    checkPosition(e->begin);
    return e->begin;
}

QString GetParam(const QString& list, const QString& key)
{
    qsizetype p;
    qsizetype end;
    if (indexed(list, key)) {
        const KeyIndex::Entry* e = keyIndexes.indexOf(list).find(list, key);
        if (!e)
            return QString();
        checkPosition(e->begin);
        p = e->begin;
        end = e->itemEnd;
    } else {
        p = findParamKeyByScan(list, key);
        if (p < 0)
            return QString();
        if (key.startsWith(u'{')) {
            end = list.indexOf(u'}', p + 1);
            if (end < 0)
                throw InvalidArgumentError();
        } else {
            end = list.indexOf(u',', p + 1);
        }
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
    return list.mid(valueStart, end - valueStart).trimmed();
}

void SetParam(QString& list, const QString& keys, const QString& value)
{
    int pos = 1;
    while (true) {
        const QString key = ParseString(pos, keys, QStringLiteral(","));
        if (key.trimmed().isEmpty())
            return;
        const qsizetype p = findParamKey(list, key);
        if (p >= 0) {
            const QString head = list.left(p);
            const qsizetype comma = list.indexOf(u',', p + 1);
            const QString tail = comma < 0 ? QString() : list.mid(comma);
            if (!value.isEmpty()) {
                list = head + key + u'=' + value + tail;
            } else if (tail.size() < 2) {
                list = head;
                if (list.endsWith(u','))
                    list.chop(1);
            } else {
                list = head + tail.mid(1);
            }
        } else if (!value.isEmpty()) {
            list += u',' + key + u'=' + value;
        }
        if (pos == 0)
            return;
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
    } else {
        r.textMin = v;
        r.textMax = v;
    }
    r.valueMin = toSingle(readLeadingNumber(r.textMin));
    r.valueMax = toSingle(readLeadingNumber(r.textMax));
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
