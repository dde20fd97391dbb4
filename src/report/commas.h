#pragma once
#include <QtAlgorithms>
#include <QtGlobal>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The commas of a line one after the other, in the order in which they
// stand: sixteen characters are compared a step where the processor does that
// at once (two blocks of eight for two-byte characters, their results packed
// into one mask), and each comma is taken from the mask of a step.
template <class Char>
class Commas {
public:
    Commas(const Char* s, qsizetype n) : mS(s), mN(n) { load(0); }
    // The next comma, or n when none is left.
    qsizetype next()
    {
        while (mMask == 0) {
            if (mBase + Step >= mN)
                return mN;
            load(mBase + Step);
        }
        const int bit = qCountTrailingZeroBits(mMask);
        mMask &= mMask - 1;
        return mBase + bit;
    }

private:
    static constexpr qsizetype Step = 16;
    void load(qsizetype at)
    {
        mBase = at;
        mMask = 0;
#if defined(__SSE2__)
        if (at + Step <= mN) {
            mMask = maskAt(at);
            return;
        }
        // The last, partial block of a text of a block or more: the sixteen
        // characters that end the text are read, overlapping the block
        // before, and the marks of that block, already given, are dropped.
        // Nothing before the text's start or past its end is read.
        if (mN >= Step) {
            const qsizetype start = mN - Step;
            mMask = maskAt(start) >> (at - start);
            return;
        }
#endif
        for (qsizetype k = 0; k < Step && at + k < mN; ++k)
            if (mS[at + k] == Char(','))
                mMask |= 1u << k;
    }
#if defined(__SSE2__)
    // Bit k set where the character at + k is a comma, for k below sixteen.
    quint32 maskAt(qsizetype at) const
    {
        const __m128i* from = reinterpret_cast<const __m128i*>(mS + at);
        if constexpr (sizeof(Char) == 1) {
            return quint32(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(from), _mm_set1_epi8(','))));
        } else {
            // A comma gives all ones, any other character zero: packed to
            // bytes they stay so, one byte a character.
            const __m128i comma = _mm_set1_epi16(',');
            const __m128i low = _mm_cmpeq_epi16(_mm_loadu_si128(from), comma);
            const __m128i high = _mm_cmpeq_epi16(_mm_loadu_si128(from + 1), comma);
            return quint32(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
        }
    }
#endif
    static_assert(sizeof(Char) <= 2, "one or two bytes a character");
    const Char* mS;
    qsizetype mN;
    qsizetype mBase = 0;
    quint32 mMask = 0;
};
