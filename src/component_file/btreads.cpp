#include "component_file/btreads.h"
#include "component_file/btrecord.h"
#include "component_file/componentfilesession.h"
#include "frame/heapbytes.h"
#include "frame/program.h"
#include "frame/scopedcache.h"

#include <QHash>

// The first record of each key of a kept block (see KeptBlock).
struct KeptRecordKeys {
    bool filled = false;
    bool usable = false;
    QHash<QString, int> first;
};

// Held by the component-file session; keeps while a scope is alive.
struct ComponentReads : ScopedCache {
    QHash<QString, QString> pages;
    QHash<QString, KeptBlock> blocks;
    qsizetype bytes = 0; // heap bytes held, counted as heapbytes.h counts them
    qsizetype bound = KeptReadBytes;
    bool paused = false; // a change of the component file is open
    quint64 forgotten = 0; // how often what was kept was forgotten

    void invalidate() noexcept override
    {
        pages.clear();
        blocks.clear();
        bytes = 0;
    }
};

namespace {

ComponentReads& readCache()
{
    std::shared_ptr<ComponentReads>& r = componentFileSession().Reads;
    if (!r)
        r = std::make_shared<ComponentReads>();
    return *r;
}

ComponentReads* reads()
{
    ComponentReads& r = readCache();
    return r.keeping() && !r.paused ? &r : nullptr;
}

} // namespace

ComponentReadScope::ComponentReadScope(qsizetype bound)
{
    ComponentReads& r = readCache();
    if (!r.keeping())
        r.bound = bound;
    r.begin();
}

ComponentReadScope::~ComponentReadScope()
{
    readCache().end();
}

const QString* keptPage(const QString& file)
{
    ComponentReads* r = reads();
    if (!r)
        return nullptr;
    const auto it = r->pages.constFind(file);
    return it == r->pages.cend() ? nullptr : &*it;
}

void keepPage(const QString& file, const QString& page)
{
    ComponentReads* r = reads();
    if (!r)
        return;
    const qsizetype bytes =
        heapBytes(file) + heapBytes(page) + hashEntryBytes(qsizetype(sizeof(QString) + sizeof(QString)));
    if (r->bytes + bytes > r->bound)
        return;
    r->bytes += bytes;
    r->pages.insert(file, page);
}

const KeptBlock* keptBlock(const QString& file)
{
    ComponentReads* r = reads();
    if (!r)
        return nullptr;
    const auto it = r->blocks.constFind(file);
    return it == r->blocks.cend() ? nullptr : &*it;
}

void keepBlock(const QString& file, const QString& text, KeptBlock& block)
{
    block.keys.reset();
    block.text = text;
    QString consumed = text;
    const int keepNr = componentFileSession().BtSatzNr;
    ZerlegBtBlock(consumed, block.records, block.count);
    componentFileSession().BtSatzNr = keepNr;
    ComponentReads* r = reads();
    if (!r)
        return;
    // The block's name, text and records, its entry, and its key table's
    // shared block (the table itself is counted when it is filled).
    const qsizetype bytes = heapBytes(file) + heapBytes(block.text) + heapBytes(block.records) +
                            hashEntryBytes(qsizetype(sizeof(QString) + sizeof(KeptBlock))) +
                            heapBlock(qsizetype(sizeof(KeptRecordKeys) + 2 * sizeof(void*)));
    if (r->bytes + bytes > r->bound)
        return;
    r->bytes += bytes;
    block.keys = std::make_shared<KeptRecordKeys>();
    r->blocks.insert(file, block);
}

namespace {

// Lists longer than this go through the parameter functions, which refuse
// positions beyond it: such a record is only ever compared by recordHasKey.
constexpr qsizetype LongIdentity = 32767;

// Fills the key table of a kept block, when the bound leaves room for it.
void fillKeys(const KeptBlock& block, KeptRecordKeys& keys)
{
    keys.filled = true;
    QHash<QString, int> first;
    qsizetype bytes = 0;
    try {
        for (int i = 1; i <= block.count && i < block.records.size(); ++i) {
            const QString& record = block.records[i];
            if (identityPart(record).size() >= LongIdentity)
                return;
            for (const QString& key : recordKeys(record)) {
                if (!first.contains(key)) {
                    first.insert(key, i);
                    bytes += heapBytes(key) + hashEntryBytes(qsizetype(sizeof(QString) + sizeof(int)));
                }
            }
        }
    } catch (const std::exception&) {
        return; // the records are looked through, and the look-up meets it there
    }
    ComponentReads* r = reads();
    if (!r || r->bytes + bytes > r->bound)
        return;
    r->bytes += bytes;
    keys.first = std::move(first);
    keys.usable = true;
}

} // namespace

int keptRecordWithKey(const KeptBlock& block, const QString& key)
{
    if (!block.keys)
        return -1;
    if (!block.keys->filled)
        fillKeys(block, *block.keys);
    if (!block.keys->usable)
        return -1;
    if (key.size() < KeyLength)
        return 0;
    return block.keys->first.value(key.left(KeyLength), 0);
}

void forgetKeptReads() noexcept
{
    if (ComponentReads* r = componentFileSession().Reads.get()) {
        r->invalidate();
        ++r->forgotten;
    }
}

quint64 componentFileChanges() noexcept
{
    const ComponentReads* r = componentFileSession().Reads.get();
    return r ? r->forgotten : 0;
}

qsizetype keptReadBytes()
{
    const ComponentReads* r = componentFileSession().Reads.get();
    return r ? r->bytes : 0;
}

void pauseKeptReads()
{
    readCache().paused = true;
    forgetKeptReads();
}

void resumeKeptReads() noexcept
{
    if (ComponentReads* r = componentFileSession().Reads.get())
        r->paused = false;
}
