#pragma once
#include <QString>

// The values of a Q-list position line that the calculation reads as numbers:
// the quantity "Stck" and every number of the S section (of a sub-list
// reference, its own items), each by the check of its kind (parameterCheck).
// What is wrong with the first bad value, as "key: reason" in the user's
// language (the reason quotes the value as written and names the limit); empty
// when every value present is sound. A key that stands twice in the S section
// (a value of a sub-list reference twice among its items) is refused too, its
// pi mark in any spelling. A comment behind "!" is not read. A line without a
// quantity is not judged here: that is the missing-quantity message's case; a
// locked position (negative quantity) has no other value read.
QString positionValueProblem(const QString& line);

class ParamItems;
// The same for a line without its comment (the text before "!"), whose items
// the caller has found already; at most ParamItems::MaxItemsListSize long.
QString positionValueProblem(QStringView line, const ParamItems& items);
// The same with the item of the quantity found already: its index among the
// items (ParamItems::find of "Stck"), or -1.
QString positionValueProblem(QStringView line, const ParamItems& items, qsizetype stck);
