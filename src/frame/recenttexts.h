#pragma once
#include "frame/scopedcache.h"

#include <QtGlobal>
#include <array>

// The texts of the values written last, where a text depends on nothing but
// its value (a number and its precision, a pair and its decimals): a kept one
// cannot go stale. Entry holds a value and its text; each value has the one
// entry its key picks. They serve every text written, in a run or not; a run
// begins and ends them (frame/scopedcache.h), so that it starts with none and
// keeps none after its end. There are 2^Bits entries.
template <class Entry, int Bits = 6>
class RecentTexts : public ScopedCache {
    static_assert(Bits >= 1 && Bits <= 16);

public:
    Entry& entryOf(quint64 key) { return mEntries[size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - Bits))]; }
    void invalidate() noexcept override
    {
        for (Entry& e : mEntries)
            e = Entry{};
    }

private:
    std::array<Entry, size_t(1) << Bits> mEntries;
};
