#pragma once
#include <QString>
#include <QtGlobal>
#include <QStringList>
#include <array>
#include <memory>

struct DosFileTable;
struct JournalUnit;
struct WrittenBlock;
struct ComponentReads;

// When a merge closes a durable change. Records in a scattered order touch most
// blocks and index pages, so every change costs about a rewrite of what it
// staged: a change is closed when the bytes it stages reach `bytes` (48 MB, which
// holds a component file of several 100,000 records whole), so that a merge
// of any size commits its data about once and its cost per record stays flat.
// The staged contents are held in memory (as text, two bytes a character), which
// the bound limits as well. `records` and `millis` (0: none) cut changes after a
// number of records or a time; a merge uses neither, tests take them to make
// small changes.
struct MergeBatch {
    qint64 bytes = 48 * 1024 * 1024;
    int records = 0;
    int millis = 0;
};

// The component-file session of the running program: its open files, its change
// in progress, the index pages and the block it read last. One of the folders'
// states (frame/subsystemstates.h); reached through componentFileSession().
// It is made before every other folder's state and so goes after them: a
// state that goes may still close a file of the table or end the change, so
// both must still be there. Neither does anything of its own when it goes: the
// change is dropped unwritten, and the table's descriptors (and their locks)
// are not closed by it.
struct ComponentFileSession {
    // The table of open files and the change in progress (dosfile.h,
    // btjournal.h). The change goes first, the table of files last.
    std::shared_ptr<DosFileTable> DosFiles;
    std::shared_ptr<JournalUnit> Journal;
    // The block last written within the open change, kept with its records so
    // that a merge appends to it without splitting it anew (btstore.cpp).
    std::shared_ptr<WrittenBlock> LastBlock;
    // Index pages and blocks kept for a run that reads many components
    // (btreads.h); empty outside such a run.
    std::shared_ptr<ComponentReads> Reads;

    // The index page caches of the internal and the external file (0 top,
    // 1 second level, 2 leaf page), the names of the cached pages (empty: nothing
    // cached on that level), and the records of the block read last (BtSatz is
    // 1-based; element 0 is unused).
    std::array<QString, 3> InhSeiteInt, InhSeiteExt;
    QString SsDateiInt, IbDateiInt, SsDateiExt, IbDateiExt;
    QStringList BtSatz;
    int BtSatzAnz = 0;
    int BtSatzNr = 0;

    // While a merge runs, a fault of the file's capacity (a full group, a full
    // or broken index) is kept here, the first one only, in place of a message
    // for every record that meets it: the merge stops at it and says it once.
    bool HoldCapacityFaults = false;
    QString CapacityFault;
    // When a merge closes its changes.
    MergeBatch MergeBatches;

    // Index pages and the header are written in place instead of through a
    // temporary file (DirectPageWrites): for an index being built in a private
    // folder that nobody reads yet.
    bool WritePagesInPlace = false;
};

// The session of the running program (made at the start with the Program).
ComponentFileSession& componentFileSession();

// While alive, the session writes index pages and the header in place.
class DirectPageWrites {
public:
    explicit DirectPageWrites(ComponentFileSession& session)
        : mSession(session), mPrevious(session.WritePagesInPlace)
    {
        session.WritePagesInPlace = true;
    }
    ~DirectPageWrites() { mSession.WritePagesInPlace = mPrevious; }
    DirectPageWrites(const DirectPageWrites&) = delete;
    DirectPageWrites& operator=(const DirectPageWrites&) = delete;

private:
    ComponentFileSession& mSession;
    bool mPrevious;
};
