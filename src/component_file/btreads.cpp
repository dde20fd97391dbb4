#include "component_file/btreads.h"
#include "component_file/btrecord.h"
#include "component_file/componentfilesession.h"
#include "frame/heapbytes.h"
#include "frame/program.h"
#include "frame/scopedcache.h"

#include <QHash>
#include <list>

// The first record of each key of a kept block (see KeptBlock).
struct KeptRecordKeys {
    bool filled = false;
    bool usable = false;
    // Whether the block is kept still: the table of a block that left is not
    // filled (its copy is dropped by its reader).
    bool kept = true;
    qsizetype bytes = 0; // heap bytes of the table, counted with its block
    QHash<QString, int> first;
};

// Held by the component-file session; keeps while a scope is alive. Once
// the bound is reached, what was used longest ago leaves for what is read
// now: a list's components lie in blocks one after another, and the blocks
// its next positions need are those read last, not the first ones read.
struct ComponentReads : ScopedCache {
    struct Kept {
        QString page;      // an index page
        KeptBlock block;   // or a block
        qsizetype bytes = 0;
        std::list<QString>::iterator use; // its place in uses
    };
    QHash<QString, Kept> pages;
    QHash<QString, Kept> blocks;
    // The files kept, the one used longest ago first; a block's name is
    // marked by a leading '\n' (no file name holds one).
    std::list<QString> uses;
    qsizetype bytes = 0; // heap bytes held, counted as heapbytes.h counts them
    qsizetype bound = KeptReadBytes;
    bool paused = false; // a change of the component file is open
    quint64 forgotten = 0; // how often what was kept was forgotten

    void invalidate() noexcept override
    {
        for (Kept& k : blocks)
            if (k.block.keys)
                k.block.keys->kept = false;
        pages.clear();
        blocks.clear();
        uses.clear();
        bytes = 0;
    }
    // The bytes an entry of the list of uses holds, with its name.
    static qsizetype useBytes(const QString& name) { return heapBlock(qsizetype(3 * sizeof(void*))) + heapBytes(name); }
    // Room for n more bytes, made by letting what was used longest ago go;
    // false (nothing let go) when n alone passes the bound.
    bool makeRoom(qsizetype n)
    {
        if (n > bound)
            return false;
        while (bytes + n > bound && !uses.empty())
            leave(uses.front());
        return true;
    }
    void leave(const QString& use)
    {
        const bool block = use.startsWith(u'\n');
        QHash<QString, Kept>& table = block ? blocks : pages;
        const auto it = table.find(block ? use.mid(1) : use);
        if (it != table.end()) {
            bytes -= it->bytes;
            if (it->block.keys) {
                bytes -= it->block.keys->bytes;
                it->block.keys->kept = false;
            }
            table.erase(it);
        }
        uses.pop_front();
    }
    void touch(Kept& k) { uses.splice(uses.end(), uses, k.use); }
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
    const auto it = r->pages.find(file);
    if (it == r->pages.end())
        return nullptr;
    r->touch(*it);
    return &it->page;
}

void keepPage(const QString& file, const QString& page)
{
    ComponentReads* r = reads();
    if (!r || r->pages.contains(file))
        return;
    const qsizetype bytes = heapBytes(file) + heapBytes(page) +
                            hashEntryBytes(qsizetype(sizeof(QString) + sizeof(ComponentReads::Kept))) +
                            ComponentReads::useBytes(file);
    if (!r->makeRoom(bytes))
        return;
    r->bytes += bytes;
    ComponentReads::Kept& k = r->pages[file];
    k.page = page;
    k.bytes = bytes;
    k.use = r->uses.insert(r->uses.end(), file);
}

const KeptBlock* keptBlock(const QString& file)
{
    ComponentReads* r = reads();
    if (!r)
        return nullptr;
    const auto it = r->blocks.find(file);
    if (it == r->blocks.end())
        return nullptr;
    r->touch(*it);
    return &it->block;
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
    if (!r || r->blocks.contains(file))
        return;
    // The block's name, text and records, its entry, its place among the
    // uses, and its key table's shared block (the table itself is counted
    // when it is filled).
    const QString use = u'\n' + file;
    const qsizetype bytes = heapBytes(file) + heapBytes(block.text) + heapBytes(block.records) +
                            hashEntryBytes(qsizetype(sizeof(QString) + sizeof(ComponentReads::Kept))) +
                            ComponentReads::useBytes(use) +
                            heapBlock(qsizetype(sizeof(KeptRecordKeys) + 2 * sizeof(void*)));
    if (!r->makeRoom(bytes))
        return;
    r->bytes += bytes;
    block.keys = std::make_shared<KeptRecordKeys>();
    ComponentReads::Kept& k = r->blocks[file];
    k.block = block;
    k.bytes = bytes;
    k.use = r->uses.insert(r->uses.end(), use);
}

namespace {

// Lists longer than this go through the parameter functions, which refuse
// positions beyond it: such a record is only ever compared by recordHasKey.
constexpr qsizetype LongIdentity = 32767;

// Fills the key table of a kept block, when the bound leaves room for it.
void fillKeys(const KeptBlock& block, KeptRecordKeys& keys)
{
    keys.filled = true;
    if (!keys.kept)
        return; // its block left: its reader looks through the records
    QHash<QString, int> first;
    qsizetype bytes = 0;
    try {
        for (int i = 1; i <= block.count && i < block.records.size(); ++i) {
            const QStringView identity = identityOf(block.records[i]);
            if (identity.size() >= LongIdentity)
                return;
            for (const QString& key : identityKeys(identity)) {
                if (!first.contains(key)) {
                    first.insert(key, i);
                    bytes += heapBytes(key) + hashEntryBytes(qsizetype(sizeof(QString) + sizeof(int)));
                }
            }
        }
    } catch (const std::exception&) {
        return; // the records are looked through, and the look-up meets it there
    }
    // The table is counted with its block; room is made for it from what
    // was used before the block (the block itself was used last).
    ComponentReads* r = reads();
    if (!r || !keys.kept || bytes > r->bound / 4)
        return;
    r->makeRoom(bytes);
    if (!keys.kept)
        return;
    r->bytes += bytes;
    keys.bytes = bytes;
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
