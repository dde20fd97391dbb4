#pragma once
#include <QtAlgorithms>
#include <QtGlobal>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The commas of a line one after the other, in the order in which they
// stand: the characters are compared sixteen bytes a step where the processor
// does that at once, and each comma is taken from the mask of a step.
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
        return mBase + bit / BitsPerChar;
    }

private:
    static constexpr qsizetype Step = 16 / qsizetype(sizeof(Char));
    static constexpr int BitsPerChar = int(sizeof(Char));
    void load(qsizetype at)
    {
        mBase = at;
        mMask = 0;
#if defined(__SSE2__)
        if (at + Step <= mN) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mS + at));
            const __m128i commas = sizeof(Char) == 1 ? _mm_cmpeq_epi8(chunk, _mm_set1_epi8(','))
                                                     : _mm_cmpeq_epi16(chunk, _mm_set1_epi16(','));
            // Of a two-byte character only its first bit counts.
            mMask = quint32(_mm_movemask_epi8(commas)) & (sizeof(Char) == 1 ? 0xFFFFu : 0x5555u);
            return;
        }
#endif
        for (qsizetype k = 0; k < Step && at + k < mN; ++k)
            if (mS[at + k] == Char(','))
                mMask |= 1u << (k * BitsPerChar);
    }
    const Char* mS;
    qsizetype mN;
    qsizetype mBase = 0;
    quint32 mMask = 0;
};
