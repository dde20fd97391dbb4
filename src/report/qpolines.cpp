#include "report/qpolines.h"
#include "frame/codepage.h"
#include "frame/errors.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/workslots.h"
#include "position_line/posline.h"
#include "qlist/qslaufloesen.h"
#include "qlist/qslfile.h"
#include "report/reportstate.h"
#include "report/reporttext.h"

#include <QFileInfo>
#include <QStringView>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

QpoLines::Qm kindOf(QStringView qm)
{
    if (qm.isEmpty())
        return QpoLines::Qm::None;
    if (qm == QLatin1String("Qsl"))
        return QpoLines::Qm::Qsl;
    if (qm == QLatin1String("Ende"))
        return QpoLines::Qm::Ende;
    return QpoLines::Qm::Other;
}

// The section markers with the work string each one fills, in the order in which
// the split looks for them.
struct Marker {
    QLatin1String text;
    int slot;
};
const std::array<Marker, 6> Markers{{{QLatin1String(",Q,"), Slot::Q},
                                     {QLatin1String(",Z,"), Slot::Z},
                                     {QLatin1String(",S,"), Slot::S},
                                     {QLatin1String(",F,"), Slot::F},
                                     {QLatin1String(",R,"), Slot::R},
                                     {QLatin1String(",B,"), Slot::B}}};

// Lines up to this length are laid out: every position in them stays below the
// length a parameter list may have, so no look-up of the split can throw.
constexpr qsizetype LaidOutLength = 32000;

// Whether any character of the text is one that flags marks. The characters
// are looked at in pieces of a fixed length and their answers combined without
// a branch, which the compiler turns into a few vector steps a piece.
template <typename Flags>
bool anyCharacter(const QString& text, Flags flags)
{
    const char16_t* c = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    constexpr qsizetype Piece = 16;
    unsigned any = 0;
    qsizetype i = 0;
    for (; i + Piece <= n; i += Piece) {
        uint16_t piece = 0;
        for (qsizetype k = 0; k < Piece; ++k)
            piece |= flags(c[i + k]);
        any |= piece;
    }
    for (; i < n; ++i)
        any |= flags(c[i]);
    return any != 0;
}

// Whether the text reads back from the file as it stands: no character that the
// code page maps to another one (beyond U+00FF, or U+0080 to U+009F, whose codes
// the code page reads as other characters), and no line end.
bool readsBackAsItIs(const QString& text)
{
    return !anyCharacter(text, [](char16_t u) {
        return uint16_t((u > 0xFFu) | (uint16_t(u - 0x80u) < 0x20u) | (u == u'\r') | (u == u'\n'));
    });
}

// Whether every character is one byte: up to U+00FF.
bool narrowText(const QString& text)
{
    return !anyCharacter(text, [](char16_t u) { return uint16_t(u > 0xFFu); });
}

// The bytes a line of text is written to the file as, into out (resized to the
// text's length), when the text reads back from the file as it stands
// (readsBackAsItIs); false, with out undefined, otherwise. One walk that
// converts and looks at the characters together, sixteen at a time.
bool fileBytesOf(QStringView text, QpoLines::Bytes& out)
{
    const qsizetype n = text.size();
    out = QpoLines::Bytes(n);
    const char16_t* s = text.utf16();
    char* d = out.data.get();
    qsizetype i = 0;
#if defined(__SSE2__)
    if (n >= 16) {
        // Sixteen characters packed into bytes a step, the last step over the
        // last sixteen. A character beyond U+00FF shows in its high byte; the
        // others are looked at as their bytes (0x80 to 0x9F: top bits 100).
        const __m128i top = _mm_set1_epi8(char(0xE0));
        const __m128i c1 = _mm_set1_epi8(char(0x80));
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i lf = _mm_set1_epi8('\n');
        __m128i wide = _mm_setzero_si128();
        __m128i bad = _mm_setzero_si128();
        const auto step = [&](qsizetype at) {
            const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at));
            const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at + 8));
            wide = _mm_or_si128(wide, _mm_or_si128(lo, hi));
            const __m128i b = _mm_packus_epi16(lo, hi);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + at), b);
            bad = _mm_or_si128(bad, _mm_cmpeq_epi8(_mm_and_si128(b, top), c1));
            bad = _mm_or_si128(bad, _mm_or_si128(_mm_cmpeq_epi8(b, cr), _mm_cmpeq_epi8(b, lf)));
        };
        for (; i + 16 <= n; i += 16)
            step(i);
        if (i < n)
            step(n - 16);
        bad = _mm_or_si128(bad, _mm_srli_epi16(wide, 8));
        return _mm_movemask_epi8(_mm_cmpeq_epi8(bad, _mm_setzero_si128())) == 0xFFFF;
    }
#endif
    unsigned any = 0;
    for (; i < n; ++i) {
        const char16_t u = s[i];
        any |= unsigned((u > 0xFFu) | (uint16_t(u - 0x80u) < 0x20u) | (u == u'\r') | (u == u'\n'));
        d[i] = char(uchar(u));
    }
    return any == 0;
}

// Whether file bytes read as Latin-1: no byte 0x80 to 0x9F, which the code
// page reads as other characters.
bool readsAsLatin1(QByteArrayView bytes)
{
    const uchar* b = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    // Sixteen bytes a step: a byte 0x80 to 0x9F is one whose top three bits
    // are 100.
    const __m128i top = _mm_set1_epi8(char(0xE0));
    const __m128i c1 = _mm_set1_epi8(char(0x80));
    __m128i any = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        any = _mm_or_si128(any, _mm_cmpeq_epi8(_mm_and_si128(v, top), c1));
    }
    if (_mm_movemask_epi8(any) != 0)
        return false;
#endif
    unsigned high = 0;
    for (; i < n; ++i)
        high |= unsigned(uchar(b[i] - 0x80u) < 0x20u);
    return high == 0;
}

} // namespace

bool QpoLines::read(const QString& designPath, QString& error)
{
    mLines.clear();
    QslLineReader in;
    if (!in.open(designPath)) {
        error = in.errorString();
        return false;
    }
    // A line the code page reads as Latin-1 is kept as the file's bytes as
    // they stand, without a text made of them.
    while (!in.atEnd()) {
        const QByteArrayView bytes = in.readPhysicalBytes();
        if (bytes.size() <= LaidOutLength && readsAsLatin1(bytes))
            addFileBytes(Bytes(bytes.data(), bytes.size()));
        else
            add(fromAnsi(QByteArray::fromRawData(bytes.data(), bytes.size())));
    }
    return true;
}

bool QpoLines::appendWritten(const QString& text)
{
    if (text.size() <= LaidOutLength) {
        // Turned into its file bytes once; the bytes are scanned.
        Bytes bytes;
        if (fileBytesOf(text, bytes)) {
            addFileBytes(std::move(bytes));
            return true;
        }
    } else if (readsBackAsItIs(text)) {
        add(text);
        return true;
    }
    // What the line writer puts into the file, read as the line reader reads it.
    const QByteArray bytes = toAnsi(text) + "\r\n";
    qsizetype begin = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if ((c != '\r' && c != '\n') || crInsideStoredLine(bytes, begin, i))
            continue;
        add(fromAnsi(bytes.mid(begin, i - begin)));
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        begin = i + 1;
    }
    return false;
}

// A line of at most LaidOutLength characters, as its file bytes, each of them
// a character of its own (no byte 0x80 to 0x9F).
void QpoLines::addFileBytes(Bytes bytes)
{
    Entry& e = mLines.emplace_back();
    e.hold(std::move(bytes));
    e.wide = false;
    scan(e, reinterpret_cast<const uchar*>(e.data()), qsizetype(e.bytes));
}

void QpoLines::take(QpoLines& other, qsizetype i)
{
    mLines.push_back(std::move(other.mLines[size_t(i)]));
    other.mLines[size_t(i)] = Entry{};
}

void QpoLines::add(const QString& text)
{
    Entry& e = mLines.emplace_back();
    e.wide = !narrowText(text);
    if (e.wide) {
        e.hold(Bytes(reinterpret_cast<const char*>(text.constData()), text.size() * 2));
    } else {
        Bytes b(text.size());
        std::transform(text.cbegin(), text.cend(), b.data.get(), [](QChar c) { return char(c.unicode()); });
        e.hold(std::move(b));
    }
    if (text.size() <= LaidOutLength) {
        scan(e, reinterpret_cast<const char16_t*>(text.constData()), text.size());
        return;
    }
    parse(e, text);
    layOut(e, text);
}

QString QpoLines::line(qsizetype i) const
{
    const Entry& e = mLines[size_t(i)];
    return part(e, 0, e.wide ? qsizetype(e.bytes) / 2 : qsizetype(e.bytes));
}

QString QpoLines::part(const Entry& e, qsizetype begin, qsizetype length)
{
    if (e.wide)
        return QString(reinterpret_cast<const QChar*>(e.data()) + begin, length);
    return QString::fromLatin1(e.data() + begin, length);
}

void QpoLines::parse(Entry& e, const QString& text)
{
    try {
        e.quantity = numParam(text, QStringLiteral("Stck"));
        e.qm = kindOf(GetParam(text, QStringLiteral("Qm")));
        e.unexpanded = e.qm == Qm::Qsl && isUnexpandedSubList(text);
        e.parsed = true;
    } catch (const std::exception&) {
        e.quantity = 0;
        e.qm = Qm::None;
        e.unexpanded = false;
        e.parsed = false;
    }
}

namespace {

// The lines are scanned as their characters (Char char16_t) or as their file
// bytes (uchar), which stand for the same characters.
template <class Char>
bool isSpaceChar(Char c)
{
    return QChar::isSpace(char32_t(c));
}

// Whether s[begin, end) is the ASCII text text.
template <class Char>
bool equalsAscii(const Char* s, qsizetype begin, qsizetype end, QLatin1StringView text)
{
    if (end - begin != text.size())
        return false;
    if constexpr (sizeof(Char) == 1) // the file's bytes: compared as one block
        return std::memcmp(s + begin, text.data(), size_t(text.size())) == 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (s[begin + i] != Char(uchar(text[i].toLatin1())))
            return false;
    return true;
}

// Whether s (n characters) holds the ASCII text text anywhere.
template <class Char>
bool containsAscii(const Char* s, qsizetype n, QLatin1StringView text)
{
    for (qsizetype p = 0; p + text.size() <= n; ++p)
        if (equalsAscii(s, p, p + text.size(), text))
            return true;
    return false;
}

// Whether the item at p of s (n characters) begins with key and "=".
template <class Char>
bool itemIs(const Char* s, qsizetype n, qsizetype p, QLatin1StringView key)
{
    const qsizetype k = key.size();
    return p + k < n && s[p + k] == Char('=') && equalsAscii(s, p, p + k, key);
}

// The place [begin, end) of the value of the item at p with a key of
// keyLength characters, ending at end (its comma, or n), as GetParam gives it:
// a last item loses its end mark, and the value is trimmed.
template <class Char>
std::pair<qsizetype, qsizetype> itemValue(const Char* s, qsizetype n, qsizetype p, qsizetype keyLength, qsizetype end)
{
    qsizetype begin = p + keyLength + 1;
    if (end == n && n > 0 && s[n - 1] == Char(EndeZeichenCode))
        --end;
    if (end < begin)
        return {0, 0};
    while (begin < end && isSpaceChar(s[begin]))
        ++begin;
    while (end > begin && isSpaceChar(s[end - 1]))
        --end;
    return {begin, end};
}

// readLeadingNumber of s[begin, end).
double numberAt(const char16_t* s, std::pair<qsizetype, qsizetype> v)
{
    return readLeadingNumber(QStringView(s + v.first, v.second - v.first));
}

double numberAt(const uchar* s, std::pair<qsizetype, qsizetype> v)
{
    QVarLengthArray<char16_t, 64> chars(v.second - v.first);
    std::copy(s + v.first, s + v.second, chars.data());
    return readLeadingNumber(QStringView(chars.data(), chars.size()));
}

template <class Char>
QpoLines::Qm kindAt(const Char* s, std::pair<qsizetype, qsizetype> v)
{
    if (v.second == v.first)
        return QpoLines::Qm::None;
    if (equalsAscii(s, v.first, v.second, QLatin1StringView("Qsl")))
        return QpoLines::Qm::Qsl;
    if (equalsAscii(s, v.first, v.second, QLatin1StringView("Ende")))
        return QpoLines::Qm::Ende;
    return QpoLines::Qm::Other;
}

// Where an item stands: its first character and its end (its comma, or n).
struct ItemPlace {
    qsizetype at = -1;
    qsizetype end = -1;
};

// The first items of a line with the keys "Stck", "Qm" and "Err".
struct KeyItems {
    ItemPlace stck, qm, err;

    // Notes the item at [p, end) of s (n characters) when it is the first with
    // one of the keys.
    template <class Char>
    void note(const Char* s, qsizetype n, qsizetype p, qsizetype end)
    {
        switch (s[p]) {
        case Char('S'):
            if (stck.at < 0 && itemIs(s, n, p, QLatin1StringView("Stck")))
                stck = {p, end};
            break;
        case Char('Q'):
            if (qm.at < 0 && itemIs(s, n, p, QLatin1StringView("Qm")))
                qm = {p, end};
            break;
        case Char('E'):
            if (err.at < 0 && itemIs(s, n, p, QLatin1StringView("Err")))
                err = {p, end};
            break;
        default:
            break;
        }
    }

    // note of the item at p, which is not empty, its end found only when it
    // is noted.
    template <class Char>
    void noteFrom(const Char* s, qsizetype n, qsizetype p)
    {
        ItemPlace* noted = nullptr;
        switch (s[p]) {
        case Char('S'):
            noted = stck.at < 0 && itemIs(s, n, p, QLatin1StringView("Stck")) ? &stck : nullptr;
            break;
        case Char('Q'):
            noted = qm.at < 0 && itemIs(s, n, p, QLatin1StringView("Qm")) ? &qm : nullptr;
            break;
        case Char('E'):
            noted = err.at < 0 && itemIs(s, n, p, QLatin1StringView("Err")) ? &err : nullptr;
            break;
        default:
            break;
        }
        if (!noted)
            return;
        qsizetype end = p + 1;
        while (end < n && s[end] != Char(','))
            ++end;
        *noted = {p, end};
    }
};

// Whether the error item of a sub-list line says that the list was not expanded
// (it is missing, or lies inside itself).
template <class Char>
bool unexpandedError(const Char* s, qsizetype n, ItemPlace err)
{
    const auto v = itemValue(s, n, err.at, 3, err.end);
    return equalsAscii(s, v.first, v.second, QLatin1StringView("QslFehlt")) ||
           equalsAscii(s, v.first, v.second, QLatin1StringView("QslZyklus"));
}

// Calls atComma(c) for the commas c of s (n characters) in the order in which
// they stand, at least for every one that a key's first letter ("S", "Q",
// "E") or a letter and a comma follow. Most commas begin an item that is
// neither a key asked for nor a marker: bytes are looked at sixteen a step
// (and the two behind them), and only those commas are handed on. The last
// bytes of a line of eighteen or more are looked at in one step more, over
// its last eighteen: the places of the steps before are left out of it.
template <class Char, class AtComma>
Q_ALWAYS_INLINE void forScannedCommas(const Char* s, qsizetype n, AtComma&& atComma)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    if constexpr (sizeof(Char) == 1) {
        const __m128i comma = _mm_set1_epi8(',');
        const __m128i letterS = _mm_set1_epi8('S');
        const __m128i letterQ = _mm_set1_epi8('Q');
        const __m128i letterE = _mm_set1_epi8('E');
        // The commas wanted at the sixteen places from at on, one bit each.
        const auto wanted = [&](qsizetype at) {
            const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at + 1));
            const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at + 2));
            const __m128i key = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(next, letterS), _mm_cmpeq_epi8(next, letterQ)),
                                             _mm_cmpeq_epi8(next, letterE));
            return quint32(_mm_movemask_epi8(
                _mm_and_si128(_mm_cmpeq_epi8(here, comma), _mm_or_si128(key, _mm_cmpeq_epi8(after, comma)))));
        };
        for (; i + 18 <= n; i += 16)
            for (quint32 mask = wanted(i); mask != 0; mask &= mask - 1)
                atComma(i + qCountTrailingZeroBits(mask));
        if (n >= 18 && i < n - 2) {
            const qsizetype last = n - 18; // i - 16 < last < i
            for (quint32 mask = wanted(last) & ~((quint32(1) << (i - last)) - 1); mask != 0; mask &= mask - 1)
                atComma(last + qCountTrailingZeroBits(mask));
            i = n - 2;
        }
    }
#endif
    for (; i < n; ++i)
        if (s[i] == Char(','))
            atComma(i);
}

} // namespace

// parse and layOut of a line of at most LaidOutLength characters, in one walk
// over its items: no position in it reaches the length at which a parameter
// list is refused, so no question can throw. The keys are the first items that
// begin with "Stck=", "Qm=" and "Err=" (as GetParam finds them), and the
// markers the first ",Q,", ",Z,", ... behind the quantity's item: a marker
// begins at a comma, so each one is met at the comma that ends an item. Only
// the commas that may begin a key or a marker are looked at.
template <class Char>
void QpoLines::scan(Entry& e, const Char* s, qsizetype n)
{
    KeyItems keys;
    // Layout: a line that begins with its quantity's item; its first comma.
    const bool quantityFirst = itemIs(s, n, 0, QLatin1StringView("Stck"));
    qsizetype firstComma = 0;
    while (firstComma < n && s[firstComma] != Char(','))
        ++firstComma;
    if (firstComma > 0)
        keys.note(s, n, 0, firstComma);
    qsizetype start = n; // where the markers are looked for from
    if (!quantityFirst || firstComma == n)
        firstComma = -1;
    else // A Q section right behind the quantity keeps its leading comma.
        start = firstComma + 2 < n && s[firstComma + 1] == Char('Q') && s[firstComma + 2] == Char(',') ? firstComma
                                                                                                          : firstComma + 1;
    std::array<Marked, 6> found{};
    size_t count = 0;
    unsigned seen = 0;
    bool hasQ = false;
    // The item behind the comma at c: a key, or a marker behind the quantity.
    const auto atComma = [&](qsizetype c) __attribute__((always_inline)) {
        if (c + 1 < n)
            keys.noteFrom(s, n, c + 1);
        if (c >= start && c + 2 < n && s[c + 2] == Char(',') && count < found.size()) {
            const int slot = sectionMarkerSlot(char16_t(s[c + 1]));
            if (slot >= 0 && !(seen & (1u << slot))) {
                seen |= 1u << slot;
                found[count++] = {c, slot};
                hasQ = hasQ || slot == Slot::Q;
            }
        }
    };
    // 1. One walk over the items: the keys, and the markers behind the quantity
    forScannedCommas(s, n, atComma);

    // 2. The quantity, the kind of line, and whether a sub-list stayed unexpanded
    const ItemPlace stck = keys.stck, qm = keys.qm, err = keys.err;
    e.quantity = stck.at < 0 ? readLeadingNumber(QStringView()) : numberAt(s, itemValue(s, n, stck.at, 4, stck.end));
    e.qm = qm.at < 0 ? Qm::None : kindAt(s, itemValue(s, n, qm.at, 2, qm.end));
    e.unexpanded = e.qm == Qm::Qsl && err.at >= 0 && unexpandedError(s, n, err);
    e.parsed = true;

    // 3. The sections behind the quantity, when the line begins with it
    e.laidOut = false;
    e.parts = {};
    if (!quantityFirst || firstComma < 0)
        return;
    // A quantity with blanks around it is left to PosTrenn.
    if (firstComma > 5 && (isSpaceChar(s[5]) || isSpaceChar(s[firstComma - 1])))
        return;
    e.stcLength = uint16_t(firstComma);
    if (firstComma == n - 1) {
        // Nothing behind the quantity: every section is absent.
        e.laidOut = true;
        return;
    }
    placeParts(e, s, n, start, found, count, hasQ);
}

template <class Char>
void QpoLines::placeParts(Entry& e, const Char* s, qsizetype n, qsizetype start, const std::array<Marked, 6>& found,
                          size_t count, bool hasQ)
{
    auto part = [&](int slot, qsizetype begin, qsizetype end) {
        e.parts[size_t(slot - Slot::Ident)] = {uint16_t(begin), uint16_t(end - begin)};
    };
    if (count == 0) {
        part(Slot::Ident, start, n);
        e.laidOut = true;
        return;
    }
    if (!hasQ) {
        // A sub-list head gives its code and technology to the identity.
        const qsizetype behind = std::min(found[0].pos + 3, n);
        if (containsAscii(s + behind, n - behind, QLatin1StringView("Code=")) ||
            containsAscii(s + behind, n - behind, QLatin1StringView("Tec=")))
            return;
    }
    part(Slot::Ident, start, found[0].pos);
    for (size_t i = 0; i < count; ++i) {
        const qsizetype begin = found[i].pos + 3;
        const qsizetype end = i + 1 < count ? found[i + 1].pos : n;
        if (end < begin)
            return; // overlapping markers
        part(found[i].slot, begin, end);
    }
    e.laidOut = true;
}

// The split of PosTrenn as parts of the line, for the lines the passes write:
// "Stck=" and the quantity first, then the identity and the sections. Any other
// line (the quantity inside, blanks around it, a head of a sub-list whose code
// or technology goes into the identity, sections that overlap) is split by
// PosTrenn itself when it is asked.
void QpoLines::layOut(Entry& e, const QString& s)
{
    e.laidOut = false;
    e.parts = {};
    const qsizetype n = s.size();
    if (n > LaidOutLength || !s.startsWith(QLatin1String("Stck=")))
        return;
    const qsizetype comma = s.indexOf(u',', 5);
    if (comma < 0)
        return;
    const QStringView value = QStringView(s).mid(5, comma - 5);
    if (value.size() != value.trimmed().size())
        return;
    e.stcLength = uint16_t(comma);
    if (comma == n - 1) {
        // Nothing behind the quantity: every section is absent.
        e.laidOut = true;
        return;
    }
    // The rest behind the quantity's item; a Q section right behind it keeps
    // its leading comma.
    qsizetype start = comma + 1;
    if (QStringView(s).mid(start).startsWith(QLatin1String("Q,")))
        start = comma;

    std::array<Marked, 6> found{};
    size_t count = 0;
    bool hasQ = false;
    for (const Marker& m : Markers) {
        const qsizetype p = s.indexOf(m.text, start);
        if (p < 0)
            continue;
        found[count++] = {p, m.slot};
        hasQ = hasQ || m.slot == Slot::Q;
    }
    // At most six: in the order in which they stand.
    for (size_t i = 1; i < count; ++i)
        for (size_t j = i; j > 0 && found[j].pos < found[j - 1].pos; --j)
            std::swap(found[j], found[j - 1]);
    placeParts(e, reinterpret_cast<const char16_t*>(s.constData()), n, start, found, count, hasQ);
}

double QpoLines::quantity(qsizetype i) const
{
    const Entry& e = mLines[size_t(i)];
    return e.parsed ? e.quantity : numParam(line(i), QStringLiteral("Stck"));
}

QpoLines::Qm QpoLines::qm(qsizetype i) const
{
    const Entry& e = mLines[size_t(i)];
    return e.parsed ? e.qm : kindOf(GetParam(line(i), QStringLiteral("Qm")));
}

bool QpoLines::unexpandedSubList(qsizetype i) const
{
    const Entry& e = mLines[size_t(i)];
    return e.parsed ? e.unexpanded : isUnexpandedSubList(line(i));
}

void QpoLines::split(qsizetype i, QString& Stc) const
{
    const Entry& e = mLines[size_t(i)];
    if (!e.laidOut) {
        PosTrenn(line(i), Stc);
        return;
    }
    auto& w = prog().WorkStr;
    // The work strings take a part of every position: a block made for one
    // gets room for the next (there are few of them).
    assignPart(e, 0, e.stcLength, Stc, true);
    for (int slot = Slot::Ident; slot <= Slot::R; ++slot) {
        const Part& p = e.parts[size_t(slot - Slot::Ident)];
        if (p.begin != Part::Absent)
            assignPart(e, p.begin, p.length, w[slot], true);
        else
            w[slot].clear();
    }
}

bool QpoLines::contains(qsizetype i, QLatin1StringView text) const
{
    const Entry& e = mLines[size_t(i)];
    if (e.wide)
        return QStringView(reinterpret_cast<const char16_t*>(e.data()), qsizetype(e.bytes) / 2).contains(text);
    // One byte a character: the bytes of the line are the Latin-1 of its text.
    const std::string_view line(e.data(), size_t(e.bytes));
    return line.find(std::string_view(text.data(), size_t(text.size()))) != std::string_view::npos;
}

QString QpoLines::left(qsizetype i, qsizetype n) const
{
    const Entry& e = mLines[size_t(i)];
    return part(e, 0, std::clamp<qsizetype>(n, 0, length(i)));
}

bool QpoLines::sections(qsizetype i, QString& text, std::array<QStringView, 8>& parts) const
{
    const Entry& e = mLines[size_t(i)];
    if (!e.laidOut)
        return false;
    assignPart(e, 0, length(i), text);
    const QStringView all(text);
    parts[0] = all.first(e.stcLength);
    for (size_t k = 1; k < parts.size(); ++k) {
        const Part& p = e.parts[k - 1];
        parts[k] = p.begin != Part::Absent ? all.sliced(p.begin, p.length) : QStringView();
    }
    return true;
}

bool QpoLines::identity(qsizetype i, QString& text, QStringView& identity) const
{
    const Entry& e = mLines[size_t(i)];
    if (!e.laidOut)
        return false;
    const Part& p = e.parts[0];
    if (p.begin == Part::Absent) {
        identity = QStringView();
    } else if (p.length == 0) {
        identity = QStringView(u"", 0); // empty, not null, as a part of the line's text
    } else {
        assignPart(e, p.begin, p.length, text);
        identity = text;
    }
    return true;
}

void QpoLines::assignPart(const Entry& e, qsizetype begin, qsizetype length, QString& target, bool withRoom)
{
    // The work strings take a part of every line of every pass: a string
    // that holds its characters alone, with room for the part, takes it into
    // them. A string shared with another (a kept copy) is left to that copy
    // and gets characters of its own.
    if (length == 0) {
        target = part(e, begin, length);
        return;
    }
    if (target.data_ptr().needsDetach() || target.data_ptr().freeSpaceAtEnd() + target.data_ptr().size < length) {
        if (!withRoom) {
            target = part(e, begin, length);
            return;
        }
        // A block of its own, with room for the part of a later line a bit
        // longer and for what the calculation appends to it.
        target = QString(length + length / 2 + 16, Qt::Uninitialized);
    }
    QString::DataPointer& d = target.data_ptr();
    // The checks above are those of a resize that keeps the block: the size
    // is set, and the characters and the closing null written, without them.
    d.size = length;
    char16_t* to = d.data();
    to[length] = u'\0';
    if (e.wide) {
        std::copy_n(reinterpret_cast<const char16_t*>(e.data()) + begin, length, to);
    } else {
        const uchar* from = reinterpret_cast<const uchar*>(e.data()) + begin;
        qsizetype k = 0;
#if defined(__SSE2__)
        // Sixteen bytes widened to sixteen characters a step; a part of sixteen
        // or more ends with its last sixteen, overlapping the step before.
        const __m128i zero = _mm_setzero_si128();
        const auto widen = [&](qsizetype at) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at), _mm_unpacklo_epi8(bytes, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at + 8), _mm_unpackhi_epi8(bytes, zero));
        };
        if (length >= 16) {
            for (; k + 16 <= length; k += 16)
                widen(k);
            if (k < length)
                widen(length - 16);
            k = length;
        } else if (length >= 8) {
            // Eight bytes a step, the second step ending with the part.
            for (const qsizetype at : {qsizetype(0), length - 8})
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at),
                                 _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + at)), zero));
            k = length;
        }
#endif
        for (; k < length; ++k)
            to[k] = from[k];
    }
}

std::shared_ptr<const QpoLines> reportQpo(QString& error)
{
    ReportState::QpoCache& kept = reportState().Qpo;
    if (kept.lines)
        return kept.lines;
    auto lines = std::make_shared<QpoLines>();
    if (!lines->read(scratchFile(Slot::Tp2, QStringLiteral("qpo")), error))
        return nullptr;
    if (kept.keeping())
        kept.lines = lines;
    return lines;
}

std::shared_ptr<const QpoLines> reportQpoOrNotFound()
{
    QString error;
    std::shared_ptr<const QpoLines> lines = reportQpo(error);
    if (!lines)
        throw TarnError(QStringLiteral("File not found: %1").arg(scratchFile(Slot::Tp2, QStringLiteral("qpo"))),
                        ErrNo::FileNotFound);
    return lines;
}

KeptQpoLines::KeptQpoLines(std::shared_ptr<const QpoLines> written)
    : mOuter(!reportState().Qpo.keeping()), mScope(reportState().Qpo)
{
    if (mOuter && written)
        reportState().Qpo.lines = std::move(written);
}
