#pragma once
#include "frame/charscan.h"

#include <QtAlgorithms>
#include <QtGlobal>

// The commas of a line one after the other, in the order in which they
// stand: the commas of sixteen characters are found at a step
// (charscan::blockMask), and each is taken from the mask of a step.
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
    static constexpr qsizetype Step = charscan::Block;
    void load(qsizetype at)
    {
        mBase = at;
        mMask = 0;
        if (at + Step <= mN) {
            mMask = charscan::blockMask(mS + at, Char(','));
            return;
        }
        // The last, partial block of a text of a block or more: the sixteen
        // characters that end the text are read, overlapping the block
        // before, and the marks of that block, already given, are dropped.
        // Nothing before the text's start or past its end is read.
        if (mN >= Step) {
            const qsizetype start = mN - Step;
            mMask = charscan::blockMask(mS + start, Char(',')) >> (at - start);
            return;
        }
        for (qsizetype k = 0; k < Step && at + k < mN; ++k)
            if (mS[at + k] == Char(','))
                mMask |= 1u << k;
    }
    static_assert(sizeof(Char) <= 2, "one or two bytes a character");
    const Char* mS;
    qsizetype mN;
    qsizetype mBase = 0;
    quint32 mMask = 0;
};
