#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

struct DosFileTable;
struct JournalUnit;
struct WrittenBlock;
struct ComponentReads;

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
};

// The session of the running program (made at the start with the Program).
ComponentFileSession& componentFileSession();
