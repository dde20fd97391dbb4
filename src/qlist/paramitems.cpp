#include "qlist/paramitems.h"
#include "frame/markers.h"
#include "frame/paramstring.h"

namespace {
QStringView trimmedSpan(const QChar* s, qsizetype b, qsizetype e)
{
    // What QString::trimmed takes away (QChar::isSpace), as the look-ups trim.
    while (b < e && s[b].isSpace())
        ++b;
    while (e > b && s[e - 1].isSpace())
        --e;
    return QStringView(s + b, e - b);
}
} // namespace

ParamItems::ParamItems(QStringView list) : mList(list)
{
    const char16_t* s = list.utf16();
    const qsizetype n = list.size();
    Item item{0, -1, n};
    const auto at = [&](qsizetype i) {
        if (s[i] == u',') {
            item.end = i;
            mItems.append(item);
            item = Item{i + 1, -1, n};
        } else if (item.eq < 0) {
            item.eq = i;
        }
    };
    // Every line of an expanded list is split: only the places of its ","
    // and "=" are looked at.
    forEachCommaOrEquals(list, at);
    mItems.append(item);
}

QStringView ParamItems::key(qsizetype i) const
{
    const Item& it = mItems[i];
    return it.eq < 0 ? QStringView() : mList.sliced(it.begin, it.eq - it.begin);
}

qsizetype ParamItems::find(QStringView key) const
{
    if (key.isEmpty())
        return -1;
    for (qsizetype i = 0; i < mItems.size(); ++i) {
        const Item& it = mItems[i];
        // The first character tells most keys apart before a whole compare.
        if (it.eq - it.begin == key.size() && mList[it.begin] == key.front() &&
            mList.sliced(it.begin, key.size()) == key)
            return i;
    }
    return -1;
}

QStringView ParamItems::value(qsizetype i) const
{
    const Item& it = mItems[i];
    qsizetype end = it.end;
    // The closing mark of the string is no part of its last value.
    if (end == mList.size() && end > 0 && mList.back() == EndeZeichen)
        --end;
    if (end < it.eq + 1)
        return QStringView(mList.data() + it.eq + 1, 0);
    return trimmedSpan(mList.data(), it.eq + 1, end);
}

QStringView ParamItems::value(QStringView key) const
{
    const qsizetype i = find(key);
    return i < 0 ? QStringView() : value(i);
}

QStringView ParamItems::typedValue(qsizetype i, QString& joined) const
{
    const QStringView first = value(i);
    qsizetype next = i + 1;
    const auto continues = [&](QStringView item) {
        if (item.endsWith(EndeZeichen))
            item.chop(1);
        item = item.trimmed();
        // The next item is mostly a key: its first character ends the test.
        return !item.isEmpty() && item[0] >= u'0' && item[0] <= u'9' && !item.contains(u'=');
    };
    const auto itemText = [&](qsizetype k) { return mList.sliced(mItems[k].begin, mItems[k].end - mItems[k].begin); };
    if (next >= mItems.size() || !continues(itemText(next)))
        return first;
    joined = first.toString();
    for (; next < mItems.size() && continues(itemText(next)); ++next) {
        QStringView item = itemText(next);
        if (item.endsWith(EndeZeichen))
            item.chop(1);
        joined += u',';
        joined += item.trimmed();
    }
    return joined;
}
