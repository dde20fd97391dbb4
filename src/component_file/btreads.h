#pragma once
#include <QString>
#include <QStringList>
#include <memory>

// Reads of a component file kept for a run. A prediction looks up thousands of
// positions whose components lie in a few blocks and index pages; reading and
// splitting them again for every position costs file opens, locks and parsing
// that tell nothing new. While a ComponentReadScope is alive, index pages and
// blocks read from the component files are kept in memory (a block already
// split into its records) and later reads take them from there.
//
// Bound: what is kept holds at most KeptReadBytes bytes of the heap, counted
// as the heap gives them (frame/heapbytes.h): each page's and block's text and
// file name, a block's records and their list, its key table's keys and
// entries, and each entry's room in its tables. Once it is full, the page or
// block used longest ago leaves for the one read now: a list's next positions
// need the blocks of the components met last (the components of a parts list
// lie block after block), not those read first. A page or block larger than
// the bound is read from the disk as without the scope. A scope inside another keeps for the outer
// one. A change of the component file opened in this process forgets
// everything kept, and nothing kept is used while a change is open (the change
// has its own copies). The kept reads are a scoped cache
// (frame/scopedcache.h), the scope a scope of it.
inline constexpr qsizetype KeptReadBytes = 32 * 1000 * 1000;

class ComponentReadScope {
public:
    // The bound is that of the outermost scope.
    explicit ComponentReadScope(qsizetype bound = KeptReadBytes);
    ~ComponentReadScope();
    ComponentReadScope(const ComponentReadScope&) = delete;
    ComponentReadScope& operator=(const ComponentReadScope&) = delete;
};

struct KeptRecordKeys;

// A block as kept: its text and its records (1-based, element 0 unused, as
// ZerlegBtBlock gives them). A block that the run keeps also gets a table of
// the first record of each key, filled at its first look-up; copies of the
// block share it. It goes with the block when what was kept is forgotten, and
// a kept block never changes, so the table cannot go stale.
struct KeptBlock {
    QString text;
    QStringList records;
    int count = 0;
    std::shared_ptr<KeptRecordKeys> keys;
};

// The kept index page of a file (design path), or null.
const QString* keptPage(const QString& file);
void keepPage(const QString& file, const QString& page);
// The kept block of a file, or null.
const KeptBlock* keptBlock(const QString& file);
// Splits text into records and keeps it when the bound allows; returns the
// block (kept or not) through block.
void keepBlock(const QString& file, const QString& text, KeptBlock& block);
// The first record (1-based) of a kept block whose own identity items give key,
// as recordHasKey tells it; 0 when no record does; -1 when the block has no key
// table (it is not kept, or its table would pass the bound), so that its
// records are to be looked through.
int keptRecordWithKey(const KeptBlock& block, const QString& key);
// Forgets everything kept.
void forgetKeptReads() noexcept;
// How often what was kept was forgotten: it changes whenever the component
// file may have changed, for whoever keeps what was read from it.
quint64 componentFileChanges() noexcept;
// A change of the component file opens: everything kept is forgotten, and
// nothing is kept or used until it closes (the change has its own copies of
// what it reads and writes).
void pauseKeptReads();
// The change closed: reads are kept again while a scope is alive.
void resumeKeptReads() noexcept;
// The heap bytes kept now, as counted against the bound (for tests of it).
qsizetype keptReadBytes();
