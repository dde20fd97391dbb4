#pragma once
#include <QString>
#include <QStringList>

// The one writer of component records: adds a record to the internal component
// file, replaces or deletes a record of a block, and keeps the internal name
// index in step, all under the internal file's exclusive lock.

// The block a write works on, as the caller holds it, and as the write leaves
// it once it stored.
struct BtBlock {
    QString address;    // the block's address; empty: a new record finds its place
    int index = 0;      // the record of records the write replaces or deletes
    int source = 0;     // the file of the block: 1 internal, 2 external
    QStringList records; // the block's records from 1 (0 unused)
    int count = 0;      // how many it holds
};

// How a write ended.
enum class [[nodiscard]] StoreResult {
    Stored,    // the change is in the file
    Duplicate, // a new designation is indexed already (message 92 unless noMessage)
    Refused,   // nothing changed, or the change stopped on a failure
};
// The word of a result in the logs and tables the user reads: "ok", "dop", "no".
QString storeResultWord(StoreResult result);

// A write's result, and the block: the one the record went to (an add: the
// internal file's block, at the record; a delete of its last record: empty)
// when it was stored, the block given otherwise.
struct [[nodiscard]] StoreOutcome {
    StoreResult result = StoreResult::Refused;
    BtBlock block;
    bool stored() const { return result == StoreResult::Stored; }
};

//   block.address empty, record given: add
//   block.address and record given: replace record block.index
//   block.address given, record empty: delete record block.index
StoreOutcome AddBt(BtBlock block, const QString& record, bool noMessage);

struct TsaTable;
struct LeafPlace;
// What a merge found out about a record before it adds it: keys (column 1) are
// the record's keys from UmfoBtTsa(record, 1, keys, false), and free tells that
// the merge searched each of them in the index of the change it holds open and
// found none. An add that joins that change takes them and searches nothing
// again; any other write works them out anew. places, when given, holds where
// each key's search ended (by the rows of keys), for the index inserts.
struct KnownKeys {
    const TsaTable* keys = nullptr;
    bool free = false;
    const LeafPlace* places = nullptr;
};
StoreOutcome AddBt(BtBlock block, const QString& record, bool noMessage, const KnownKeys& known);

// Replaces record block.index of block.address by record and moves it to the
// last block of the group of its class code (a group change), as one change
// under the lock: the record is never held by neither block nor by both.
// Designations that the old record had already are not duplicates. Results as
// AddBt; stored, the outcome's block is the new one.
StoreOutcome MoveBt(BtBlock block, const QString& record, bool noMessage);
