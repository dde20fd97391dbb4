#pragma once
#include <QStringView>

// readLeadingNumber (frame/numbers.h) works out a decimal number of few digits
// and a small power of ten itself, in one correctly rounded operation on exact
// values. This is the same reading that converts every decimal number by the
// library's conversion: the values agree to the bit, the sign of a zero
// included.
double readLeadingNumberByConversion(QStringView text);
