#pragma once
#include "frame/charscan.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <initializer_list>

class ScopedCache;

// Parameter strings: comma-separated key=value items, case-sensitive keys, an
// optional final end mark (254). Section markers such as ",Q," are plain items.
//
// A key matches only where it stands at the start of the list or directly after a
// ",": "XTyp=1,Typ=2" reads Typ as 2, and setting A in "XA=1,A=2" changes the
// second item. Brace keys ("{Bez") match anywhere and take their value up to "}".

QString GetParam(const QString& list, const QString& key);
// The same value as a view into list, for reading it without a string of its
// own (a number); valid while list is unchanged. A null view where GetParam
// gives a null string.
QStringView GetParamView(const QString& list, QStringView key);

// GetParamView of list for each of keys (plain keys: not empty, no brace
// key, no "," or "=" in them) into values, in one walk over the items of list
// instead of a search a key. False, with nothing set, for a list long enough
// that a look-up may refuse it (or more than 16 keys): the caller asks key by
// key then, so that a look-up that refuses it throws where it would.
[[nodiscard]] bool GetParamViews(const QString& list, std::initializer_list<QStringView> keys, QStringView* values);

// For each key of the comma list keys: replace its value, remove the item when
// value is empty, or append ",key=value" when absent. An empty key ends the list.
void SetParam(QString& list, const QString& keys, const QString& value);
// SetParam(list, key, QString()) for one key (without a ","): its first item
// is removed, in one search of list.
void RemoveParam(QString& list, QStringView key);

// Calls at(i) for every place i of list that holds a "," or a "=", in the
// order in which they stand: how the items of a parameter string and their
// keys are told apart. Sixteen characters are looked at a step where the
// processor compares them at once, and only those places are handed on.
template <class At>
inline void forEachCommaOrEquals(QStringView list, At&& at)
{
    charscan::findMark(list.utf16(), 0, list.size(), u',', u'=', at);
}

// Where c stands first in v from from on, or -1: for the few characters of a
// value or an item, a plain walk costs less than a call of the library's search.
inline qsizetype plainIndexOf(QStringView v, QChar c, qsizetype from = 0)
{
    const QChar* s = v.data();
    for (qsizetype i = std::max<qsizetype>(from, 0); i < v.size(); ++i)
        if (s[i] == c)
            return i;
    return -1;
}
// Where the "/" of a pair "min/max" stands in v, or -1.
inline qsizetype pairSlash(QStringView v)
{
    return plainIndexOf(v, u'/');
}

struct ParamPair {
    QString textMin;
    QString textMax;
    double valueMin = 0; // single precision
    double valueMax = 0;
};
// The pair "min/max" under key; a single value stands for both.
ParamPair GetParamPair(const QString& list, const QString& key);
// Same, each converted to the nearest 16-bit integer (half to even); overflow throws.
void GetParamPairInt(const QString& list, const QString& key, int16_t& valueMin, int16_t& valueMax);

// n-th item (from 1) of a comma list; empty when absent.
QString ListItem(const QString& list, int n);

// Whether item is one whole token of list (tokens split at any of separators).
bool InListe(const QString& list, const QString& item, const QString& separators);

// Identity key for an item-number column letter: "T" Typ=, "S" Yk=, else An=.
// The letter is cut to its first character in the caller's variable.
QString NrKeyOfCol(QString& letter);

// Position (0-based) of the first occurrence of key+"=" at the start or after ","
// (anywhere for brace keys); -1 when none.
qsizetype findParamKey(const QString& list, const QString& key);

// The indexes of the keys of the strings looked up often (a scoped cache,
// frame/scopedcache.h; they serve every look-up, and a run begins and ends
// them). Of the calling thread.
ScopedCache& keyIndexCache();
