/*
 * Finds a key in a parameter string by testing every character in turn, as the reference that an
 * indexed lookup must agree with.
 */
#include "common/paramkeyscan.h"
#include "frame/errors.h"

namespace {

constexpr qsizetype MaxListPosition = 32767;

qsizetype checked(qsizetype place)
{
    // Places count from 0, so place 32766 is position 32767 and passes; 32767 throws.
    if (place + 1 > MaxListPosition)
        throw OverflowError();
    return place;
}

bool followedByEquals(const QString& list, qsizetype place, const QString& key)
{
    const qsizetype after = place + key.size();
    return after < list.size() && list[after] == u'=';
}

} // namespace

qsizetype findParamKeyByScan(const QString& list, const QString& key)
{
    if (key.isEmpty())
        return -1;
    // A braced key may match anywhere, not only at an item start.
    if (key.front() == u'{') {
        for (qsizetype p = list.indexOf(key); p >= 0; p = list.indexOf(key, p + 1))
            if (followedByEquals(list, p, key))
                return checked(p);
        return -1;
    }
    for (qsizetype p = 0; p < list.size(); ++p) {
        const bool itemStart = p == 0 || list[p - 1] == u',';
        if (itemStart && QStringView(list).sliced(p).startsWith(key) && followedByEquals(list, p, key))
            return checked(p);
    }
    return -1;
}
