#pragma once
#include "component_file/btstore.h"

#include <QString>
#include <QStringList>

// The component editor's hold on the component file: the block read (its
// records from 1, their count, the record shown), where it stands (its block
// address and the file, 1 internal or 2 external; none for a new record) and
// the place to go back to after a copy into the internal file. It opens a
// record by its key or a block by its address, and saves, moves and deletes
// the record shown; it asks the user nothing but the messages of the file and
// of a refused save, and shows nothing.
class BtRecordSession {
public:
    // The block number of a block file: "..\1\23\45" gives "12345".
    static QString BtBlockNr(const QString& Badr);

    // The component file opened for the editor; false when it cannot be.
    [[nodiscard]] bool openFile();
    bool fileOk() const { return mFileOk; }

    // The block in hand.
    const QStringList& records() const { return mRecords; }
    int count() const { return mCount; }
    int index() const { return mIndex; }
    const QString& address() const { return mAddress; }
    int kind() const { return mKind; }
    // The stored text of record i; empty when there is none.
    QString record(int i) const { return mRecords.value(i); }

    // What an open by key found: HolBtInh's result (-2 the file is damaged,
    // above 0 the kind of file it was found in) and the block file.
    struct [[nodiscard]] Found {
        int result = 0;
        QString file;
        bool found = false; // the record is in hand, shown at index()
    };
    // The record of key (18 characters and its kind letter) in the files of
    // kind (0 both, 1 internal, 2 external). Found, its block is in hand at
    // the block address of the file; not found, no record is shown.
    [[nodiscard]] Found open(int kind, const QString& key);
    // The block of blockAddress (its last five digits) in the file of kind,
    // shown from its first record; the number HolBtInh's kinds use (below 1:
    // nothing read, the block in hand stays).
    [[nodiscard]] int openBlock(const QString& blockAddress, int kind);
    // The place kept for the way back read again, at the record after the one
    // it was at; false when it cannot be read.
    [[nodiscard]] bool back();

    // The record shown becomes i (1 to count()).
    void show(int i) { mIndex = i; }
    // Where the block stands, as the caption names it.
    void place(const QString& address, int kind);
    // No block: nothing in hand and no record shown.
    void clear();
    // A new component, not stored yet: its record is the only one.
    void startNew(const QString& record);

    // The place shown kept for the way back, and taken again.
    void keepForBack();
    void placeFromBack();

    // Stores record (the record shown replaced, or a new one where no place
    // is; an empty text deletes the record shown). A record is stored only
    // with a class code (group: its first two digits; message 437 without)
    // and data that a merge takes and a run computes with (the refusal is
    // shown); a new group moves it into its group and out of the old block in
    // one change. Stored, the block in hand is the one it went to, at its
    // record (no block when its last record went); otherwise it stays.
    [[nodiscard]] StoreResult store(const QString& record, const QString& group);
    // Stores the record with a designation added: as store, but a designation
    // indexed already is refused without a message (Duplicate).
    [[nodiscard]] StoreResult storeAddedDesignation(const QString& record);

    // The tests set a block as a read would leave it, as its friend
    // (tests/component_editor/bteditaccess.h).
    friend struct BtEditModelTestAccess;

private:
    // The block the last read left in the component-file session.
    void takeBlock();
    // The block in hand as a write takes it, and as a stored write left it.
    BtBlock block() const { return BtBlock{mAddress, mIndex, mKind, mRecords, mCount}; }
    void takeStored(const BtBlock& b);

    bool mFileOk = false;
    QStringList mRecords{QString()};
    int mCount = 0;
    int mIndex = 0;
    QString mAddress;
    int mKind = 0;
    QString mBackAddress;
    int mBackKind = 0;
    int mBackIndex = 0;
};
