#include "calculation/calcinterface.h"
#include "frame/codepage.h"
#include "frame/interaction.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/restext.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

void abortOnDbError(const QString& procedureText, const DbError& error)
{
    MsgBoxRes(QStringLiteral("473"), Mb::OKOnly, prog().LangNr,
              {procedureText, QString::number(error.nativeCode()), AnsiToOem(error.message())});
    throw CalculationAborted(error.message());
}

MinMax readPair(const QString& list, const QString& key)
{
    // The numbers of GetParamPair, read where they stand.
    return pairOf(GetParamView(list, key));
}

MinMax pairOf(QStringView v)
{
    const qsizetype slash = pairSlash(v);
    const QStringView lower = slash >= 0 ? v.first(slash) : v;
    const QStringView upper = slash >= 0 ? v.sliced(slash + 1) : v;
    return {toSingle(readLeadingNumber(lower)), toSingle(readLeadingNumber(upper))};
}

QStringList errCodes(const QString& codes)
{
    QStringList out;
    anyErrCode(codes, [&out](QStringView code) {
        out << code.toString();
        return false;
    });
    return out;
}

QStringList splitSubComponents(const QString& z)
{
    QStringList entries;
    QString rest = z;
    while (true) {
        // The search starts at the third character, behind the first entry's key.
        const qsizetype p = rest.indexOf(QLatin1String("Bac="), 2);
        if (p < 0)
            break;
        entries << rest.left(p - 1); // without the "," before "Bac="
        rest = rest.mid(p);
    }
    entries << rest;
    return entries;
}

namespace {
// Room the results of a position take when they first grow: a position writes
// a few hundred characters of results item by item, and they then move once
// or twice instead of at every doubling from a few characters on.
constexpr qsizetype ItemsRoom = 384;

// Copies a piece to out; the place behind it.
char16_t* copyPiece(char16_t* out, QStringView piece)
{
    if (!piece.isEmpty())
        std::memcpy(static_cast<void*>(out), piece.data(), size_t(piece.size()) * sizeof(QChar));
    return out + piece.size();
}

// Room for length characters behind those of list, in a block the list holds
// alone. A list shared with a copy moves into a block of its own size; only a
// list short of room takes twice its room (so that a list shared again and
// again does not grow at each item).
void growRoom(QString& list, qsizetype length)
{
    const qsizetype at = list.size();
    const qsizetype capacity = list.capacity();
    const qsizetype room = at + length > capacity ? 2 * capacity : capacity;
    list.reserve(std::max({at + length, room, ItemsRoom}));
}

// The room asked at every item: mostly there already, and then only checked.
inline void makeRoom(QString& list, qsizetype length)
{
    const QString::DataPointer& d = list.data_ptr();
    if (d.needsDetach() || d.freeSpaceAtEnd() < length)
        growRoom(list, length);
}

// One item ",prefix key=value" written behind the list at once. The results
// of a position grow item by item: the list takes room for several items when
// it needs more, so that most items are only copied.
void appendItem(QString& list, QStringView prefix, QStringView key, QStringView value)
{
    // 1. A piece of the list itself is copied before the list moves.
    const QChar* begin = list.constData();
    const QChar* end = begin + list.size();
    auto inList = [&](QStringView piece) { return piece.data() >= begin && piece.data() < end; };
    if (inList(prefix) || inList(key) || inList(value)) {
        QVarLengthArray<QChar, 128> item;
        item.append(u',');
        for (const QStringView piece : {prefix, key, QStringView(u"="), value})
            item.append(piece.data(), piece.size());
        list.append(item.constData(), item.size());
        return;
    }
    // 2. Room behind the characters.
    const qsizetype length = 2 + prefix.size() + key.size() + value.size();
    const qsizetype at = list.size();
    makeRoom(list, length);
    QString::DataPointer& d = list.data_ptr();
    // 3. The pieces behind the characters, and the closing zero a string keeps
    // behind its characters.
    char16_t* out = d.data() + at;
    *out++ = u',';
    out = copyPiece(out, prefix);
    out = copyPiece(out, key);
    *out++ = u'=';
    out = copyPiece(out, value);
    d.size = at + length;
    *out = u'\0';
}
} // namespace

void appendResult(const QString& key, const QString& value)
{
    appendItem(prog().WorkStr[Slot::R], {}, key, value);
}

void appendFactor(const QString& letters, const QString& value)
{
    const QChar pi = PiMark;
    appendItem(prog().WorkStr[Slot::R], QStringView(&pi, 1), letters, value);
}

void appendResultItems(QStringView items)
{
    QString& r = prog().WorkStr[Slot::R];
    // Items of the results themselves are copied before the results move.
    const QStringView all(r);
    if (!items.isEmpty() && items.data() >= all.data() && items.data() < all.data() + all.size()) {
        r.append(items);
        return;
    }
    // Copied into the room behind the characters, as appendItem copies.
    const qsizetype at = r.size();
    makeRoom(r, items.size());
    QString::DataPointer& d = r.data_ptr();
    *copyPiece(d.data() + at, items) = u'\0';
    d.size = at + items.size();
}

namespace {
// Whether a bound of a factor certainly reads other than 0 in single
// precision without being read: written in plain digits with at most one
// ".", and a digit other than 0 before the point or among the first places
// behind it (the value is then at least 1E-30, far above the smallest single).
// A bound in any other form (a sign, an exponent, blanks, far too small) is
// read as pairOf reads it. The factors the models write are mostly such
// plain numbers.
bool plainlyNotZero(QStringView bound)
{
    constexpr qsizetype PlacesSurelyAboveZero = 30;
    qsizetype point = -1;
    for (qsizetype i = 0; i < bound.size(); ++i) {
        const char16_t c = bound[i].unicode();
        if (c == u'.') {
            if (point >= 0)
                return false;
            point = i;
        } else if (c < u'0' || c > u'9') {
            return false;
        }
    }
    for (qsizetype i = 0; i < bound.size(); ++i) {
        const char16_t c = bound[i].unicode();
        if (c >= u'1' && c <= u'9')
            return point < 0 || i < point || i - point <= PlacesSurelyAboveZero;
    }
    return false;
}
// Where the first factor mark stands in all from at on (at least 0), or -1:
// the library's search of one character compares many at a step, and a
// position's results since the offset run to a few hundred characters, in
// which the marks stand an item or more apart.
qsizetype indexOfMark(QStringView all, qsizetype at)
{
    return all.indexOf(PiMark, std::max<qsizetype>(at, 0));
}
} // namespace

bool zeroFactorSince(qsizetype from)
{
    const QString& r = prog().WorkStr[Slot::R];
    // The items written since from (a negative from counts from the end, as
    // indexOf takes it): the factors' marks found by the library's search,
    // the few characters of an item walked one by one.
    const QStringView all(r);
    const qsizetype n = all.size();
    const auto find = [&all](QChar c, qsizetype at) { return plainIndexOf(all, c, at); };
    for (qsizetype at = indexOfMark(all, from < 0 ? from + n : from); at >= 0; at = indexOfMark(all, at + 1)) {
        const qsizetype eq = find(u'=', at);
        if (eq < 0)
            break;
        qsizetype end = find(u',', eq);
        if (end < 0)
            end = n;
        const QStringView value = all.sliced(eq + 1, end - eq - 1);
        const qsizetype slash = pairSlash(value);
        if (plainlyNotZero(slash >= 0 ? value.first(slash) : value) &&
            plainlyNotZero(slash >= 0 ? value.sliced(slash + 1) : value))
            continue;
        const MinMax f = pairOf(value);
        if (f.min == 0 || f.max == 0)
            return true;
    }
    return false;
}

void appendErr(const QString& code)
{
    appendItem(prog().WorkStr[Slot::F], {}, u"Err", code);
}

namespace {
// Whether the codes hold the item "key=value" whole (not as the start of a
// longer value).
bool holdsCode(QStringView codes, QStringView key, QStringView value)
{
    const qsizetype length = key.size() + 1 + value.size();
    for (qsizetype at = codes.indexOf(key); at >= 0; at = codes.indexOf(key, at + 1)) {
        const qsizetype end = at + length;
        if ((at == 0 || codes[at - 1] == u',') && end <= codes.size() && codes[at + key.size()] == u'=' &&
            codes.sliced(at + key.size() + 1, value.size()) == value && (end == codes.size() || codes[end] == u','))
            return true;
    }
    return false;
}
} // namespace

void appendWarn(const QString& code)
{
    QString& codes = prog().WorkStr[Slot::F];
    if (!holdsCode(codes, u"Warn", code))
        appendItem(codes, {}, u"Warn", code);
}

std::optional<double> ratioToRating(double given, double operating, double rating, const QString& missingRating)
{
    if (given > 0)
        return given;
    if (operating > 0 && rating == 0)
        appendWarn(missingRating);
    if (operating > 0 && rating > 0)
        return operating / rating;
    return std::nullopt;
}

namespace {
// 10 to the power of -decimals as std::pow gives it. The powers of 0 to 15
// decimals (the decimals factors are shown with) are worked out at the first
// call and kept, unchanged, for the life of the program: they depend on
// nothing else; a factor's bounds asked the library each time before. Other
// decimals ask it still.
double tenToTheMinus(int decimals)
{
    static const std::array<double, 16> powers = [] {
        // The base is read at run time, so that the compiler's exact powers
        // do not stand in for those of the library a factor was asked with.
        volatile double ten = 10.0;
        std::array<double, 16> p{};
        for (size_t d = 0; d < p.size(); ++d)
            p[d] = std::pow(ten, -int(d));
        return p;
    }();
    return decimals >= 0 && decimals < int(powers.size()) ? powers[size_t(decimals)] : std::pow(10.0, -decimals);
}
} // namespace

int factorDecimals(double min, double max, int decimals)
{
    // Two significant digits of a bound below the last decimal shown, at most
    // twelve decimals (a factor smaller than that is 0 for any rate).
    constexpr int MostDecimals = 12;
    int shown = decimals;
    for (const double bound : {min, max}) {
        const double size = std::fabs(bound);
        if (size == 0 || !std::isfinite(size) || size >= tenToTheMinus(decimals))
            continue;
        const int firstDigit = -int(std::floor(std::log10(size)));
        shown = std::max(shown, std::min(firstDigit + 1, MostDecimals));
    }
    return shown;
}
