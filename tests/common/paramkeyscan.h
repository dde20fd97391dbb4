#pragma once
#include <QString>

// The place of key in a parameter string, found the plain way: the first item
// (at the start of the string or behind a ",") that begins with key and an
// "="; a key in braces ("{x}") anywhere it is followed by "=". -1 when the
// string holds none. A place beyond the 32,767 characters that a position
// counts throws OverflowError. findParamKey (frame/paramstring.h) answers from
// an index of the string's keys once it is asked often; its answers must be
// this one's.
qsizetype findParamKeyByScan(const QString& list, const QString& key);
