#pragma once
#include <QString>
#include <QStringView>
#include <cstdint>

class ScopedCache;

// The program's own number rules for user and file text; never use the locale or
// QString::toDouble on such text.

// Leading-number rule: leading blanks, tabs and line feeds are skipped, then an
// optional sign, digits, optional "." and digits, optional exponent ("E" or "D",
// optional sign, digits). Reading stops at the first other character; no number
// gives 0. "&H" and "&O" introduce hexadecimal and octal integers. "12,5" reads 12.
double readLeadingNumber(QStringView text);

// Conversion to an integer: nearest, a half to the even neighbour; out of range
// throws OverflowError.
int16_t toInt16(double value);
int32_t toInt32(double value);

// Plain number text: "." as decimal point, no leading blank, no zero before the
// point (".4", "-.4"), no trailing zeros, 7 significant digits for single precision
// and 15 for double; exponent form ("1E+15", "1E-05") where the digits do not suffice.
QString plainNumber(double value, bool singlePrecision = false);
inline QString plainSingle(double value) { return plainNumber(value, true); }
// The texts of the numbers written last, kept for plainNumber: a scoped cache
// (frame/scopedcache.h).
ScopedCache& numberTextCache();
// A number as the user reads and types it: plainNumber with a zero before the
// point ("0.4", "-0.4"), or, where its 15 digits would round the value (1E9 +
// 1.2E-7 would read 1000000000), the shortest text that reads back as the value
// ("1000000000.0000001"), so that a check of the text judges the value itself.
QString exactNumber(double value);
// The same characters written to out, which has room for PlainNumberRoom;
// returns their count. For texts built of several numbers without a string
// for each.
constexpr int PlainNumberRoom = 64;
int writePlainNumber(double value, bool singlePrecision, char* out);
// The decimal digits of value written to out (room for 20); returns their count.
int writeWholeDigits(quint64 value, char* out);

// Fixed point with "." as decimal point and exactly decimals digits behind it
// (nearest, as printf rounds the binary value), no grouping: 2.75 with 1 decimal
// is "2.8", with 0 decimals "3".
QString fixedNumber(double value, int decimals);

// Round to single precision, as a value stored in a single-precision variable.
inline double toSingle(double value) { return static_cast<double>(static_cast<float>(value)); }

// Whether a value can be held in single precision: finite and within its
// largest number (3.4E38). A rate beyond it could be neither stored nor summed
// nor printed.
inline bool fitsSingle(double value)
{
    return value >= -3.4028234663852886e38 && value <= 3.4028234663852886e38;
}
