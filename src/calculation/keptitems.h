#pragma once
#include "frame/scopedcache.h"

#include <QString>
#include <array>

// Items of the results (slot 8) that depend on a few numbers alone: the
// constants of a temperature model, the temperatures a reference temperature
// gives at the run's ambient temperature. The positions of a list meet the
// same few of them again and again; the items written for a key are kept and
// appended as they were written, without the numbers formatted again. Kept
// only while a scope of keptItemsCache() lasts (a run), a few keys a table.
class KeptItems {
public:
    using Key = std::array<double, 4>;

    KeptItems();
    ~KeptItems();
    KeptItems(const KeptItems&) = delete;
    KeptItems& operator=(const KeptItems&) = delete;

    // Appends the items kept for key to the results; false where none are
    // kept: the caller writes them, then hands keep where they began.
    bool append(const Key& key);
    // Keeps the items the results hold from offset from on for key.
    void keep(const Key& key, qsizetype from);

private:
    friend class KeptItemsScope;
    struct Entry {
        Key key{};
        bool known = false;
        QString items;
    };
    Entry& entryOf(const Key& key);
    std::array<Entry, 16> mEntries;
    size_t mTurn = 0;
};

// The scope of every table of kept items (frame/scopedcache.h).
ScopedCache& keptItemsCache();
