#pragma once
#include <QString>

// findParamKey (frame/paramstring.h) answers the look-ups of a string that owns
// its characters from an index of its keys, made at the first look-up of the
// string and kept for the strings looked up last; a change of the string leaves
// it unknown to the index, which is made anew at its next look-up. This is the
// same look-up by searching the string, without the index: the answers agree.
qsizetype findParamKeyByScan(const QString& list, const QString& key);
