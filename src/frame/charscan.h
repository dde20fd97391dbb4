#pragma once
#include <QtAlgorithms>
#include <QtGlobal>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Finding the marks of a text (its ",", "=", the end mark): parameter
// strings, identities and result lines are walked from comma to comma, a few
// characters an item, and a search of the library for each mark cost more
// than the walk. Sixteen characters are compared a step where the processor
// does that at once. For two-byte (char16_t) and one-byte characters.
namespace charscan {

// The characters one mask covers.
inline constexpr qsizetype Block = 16;

#if defined(__SSE2__)
namespace detail {
// One byte a character of the sixteen from s: all ones where it is a (or b),
// else zero. Two-byte characters are compared in two halves of eight whose
// results (all ones or zero) stay so packed to bytes.
template <class Char>
Q_ALWAYS_INLINE __m128i equalBytes(const Char* s, Char a)
{
    static_assert(sizeof(Char) <= 2, "one or two bytes a character");
    const __m128i* from = reinterpret_cast<const __m128i*>(s);
    if constexpr (sizeof(Char) == 1) {
        return _mm_cmpeq_epi8(_mm_loadu_si128(from), _mm_set1_epi8(char(a)));
    } else {
        const __m128i wa = _mm_set1_epi16(short(a));
        const __m128i low = _mm_cmpeq_epi16(_mm_loadu_si128(from), wa);
        const __m128i high = _mm_cmpeq_epi16(_mm_loadu_si128(from + 1), wa);
        return _mm_packs_epi16(low, high);
    }
}

template <class Char>
Q_ALWAYS_INLINE __m128i equalBytes(const Char* s, Char a, Char b)
{
    static_assert(sizeof(Char) <= 2, "one or two bytes a character");
    const __m128i* from = reinterpret_cast<const __m128i*>(s);
    if constexpr (sizeof(Char) == 1) {
        const __m128i v = _mm_loadu_si128(from);
        return _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(char(a))), _mm_cmpeq_epi8(v, _mm_set1_epi8(char(b))));
    } else {
        const __m128i wa = _mm_set1_epi16(short(a));
        const __m128i wb = _mm_set1_epi16(short(b));
        const __m128i lowChars = _mm_loadu_si128(from);
        const __m128i highChars = _mm_loadu_si128(from + 1);
        const __m128i low = _mm_or_si128(_mm_cmpeq_epi16(lowChars, wa), _mm_cmpeq_epi16(lowChars, wb));
        const __m128i high = _mm_or_si128(_mm_cmpeq_epi16(highChars, wa), _mm_cmpeq_epi16(highChars, wb));
        return _mm_packs_epi16(low, high);
    }
}
} // namespace detail
#endif

namespace detail {
// Whether found stops the walk at at. One that gives nothing sees every place.
template <class Found>
Q_ALWAYS_INLINE bool stopsAt(Found& found, qsizetype at)
{
    if constexpr (std::is_void_v<std::invoke_result_t<Found&, qsizetype>>) {
        found(at);
        return false;
    } else {
        return found(at);
    }
}
} // namespace detail

// Bit k set where s[k] is a, for k below Block. Reads s[0] to s[Block - 1],
// nothing else.
template <class Char>
Q_ALWAYS_INLINE quint32 blockMask(const Char* s, Char a)
{
#if defined(__SSE2__)
    return quint32(_mm_movemask_epi8(detail::equalBytes(s, a)));
#else
    quint32 mask = 0;
    for (qsizetype k = 0; k < Block; ++k)
        mask |= quint32(s[k] == a) << k;
    return mask;
#endif
}

// Bit k set where s[k] is a or b, for k below Block; reads as above.
template <class Char>
Q_ALWAYS_INLINE quint32 blockMask(const Char* s, Char a, Char b)
{
#if defined(__SSE2__)
    return quint32(_mm_movemask_epi8(detail::equalBytes(s, a, b)));
#else
    quint32 mask = 0;
    for (qsizetype k = 0; k < Block; ++k)
        mask |= quint32(s[k] == a || s[k] == b) << k;
    return mask;
#endif
}

// Hands each place i from from to n - 1 that holds a or b (they may be the
// same) to found(i), in the order in which they stand, until found gives
// true: that place is returned, else -1. A found that gives nothing is handed
// every place. Whole blocks a step; the rest, fewer than Block, one character
// at a time, so nothing past n is read.
template <class Char, class Found>
Q_ALWAYS_INLINE qsizetype findMark(const Char* s, qsizetype from, qsizetype n, Char a, Char b, Found&& found)
{
    qsizetype i = from;
    for (; i + Block <= n; i += Block)
        for (quint32 mask = blockMask(s + i, a, b); mask != 0; mask &= mask - 1)
            if (const qsizetype at = i + qCountTrailingZeroBits(mask); detail::stopsAt(found, at))
                return at;
    for (; i < n; ++i)
        if ((s[i] == a || s[i] == b) && detail::stopsAt(found, i))
            return i;
    return -1;
}

} // namespace charscan
