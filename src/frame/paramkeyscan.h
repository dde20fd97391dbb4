#pragma once
#include <QString>

// findParamKey (frame/paramstring.h) answers the look-ups of a string that owns
// its characters by searching its items, and from an index of its keys once
// its searches have gone through it sixteen times; the indexes are kept for the
// strings asked again and again. A change of the string leaves it unknown to
// the index, which is made anew when it is asked often again. This is the same
// look-up by searching the whole string, without the index: the answers agree.
qsizetype findParamKeyByScan(const QString& list, const QString& key);
