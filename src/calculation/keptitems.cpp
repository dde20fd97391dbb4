/*
 * Every KeptItems table of a thread registers itself in one list, so that the scope's invalidate
 * can clear all of them at once. Each table holds 16 entries. While the scope keeps, append copies
 * the items kept for a key into the results, and keep stores the results' tail under that key.
 */
#include "calculation/keptitems.h"
#include "calculation/calcinterface.h"
#include "frame/program.h"
#include "frame/workslots.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
std::vector<KeptItems*>& tables()
{
    thread_local std::vector<KeptItems*> all;
    return all;
}
} // namespace

class KeptItemsScope : public ScopedCache {
public:
    void invalidate() noexcept override
    {
        for (KeptItems* t : tables()) {
            t->mEntries.fill(KeptItems::Entry{});
            t->mTurn = 0;
        }
    }
};

namespace {
thread_local KeptItemsScope keptItemsScope;

bool sameKey(const KeptItems::Key& a, const KeptItems::Key& b)
{
    // Bit for bit: a number that formats otherwise (-0) is another key.
    return std::memcmp(a.data(), b.data(), sizeof(a)) == 0;
}
} // namespace

KeptItems::KeptItems()
{
    tables().push_back(this);
}

KeptItems::~KeptItems()
{
    auto& all = tables();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

KeptItems::Entry& KeptItems::entryOf(const Key& key)
{
    for (Entry& e : mEntries)
        if (e.known && sameKey(e.key, key))
            return e;
    // With no entry of the key, the entry at mTurn is overwritten in turn, so a 17th new key
    // replaces the oldest.
    Entry& e = mEntries[mTurn];
    mTurn = (mTurn + 1) % mEntries.size();
    // Not known until keep sets the items.
    e = Entry{key, false, QString()};
    return e;
}

bool KeptItems::append(const Key& key)
{
    if (!keptItemsScope.keeping())
        return false;
    for (const Entry& e : mEntries) {
        if (e.known && sameKey(e.key, key)) {
            appendResultItems(e.items);
            return true;
        }
    }
    return false;
}

void KeptItems::keep(const Key& key, qsizetype from)
{
    if (!keptItemsScope.keeping())
        return;
    Entry& e = entryOf(key);
    // The items written since from: results 40 long, from 25, keeps the last 15 characters.
    e.items = prog().WorkStr[Slot::R].sliced(from);
    e.known = true;
}

ScopedCache& keptItemsCache()
{
    return keptItemsScope;
}
