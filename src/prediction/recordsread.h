#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

// The component records a run has read, by the keys the look-up searched (not
// by the whole identity: positions of one component differ in their
// designators): a component used at many positions is read from the file once,
// and split into its sections once.
struct RecordRead {
    QString record; // empty: not found; "FehlerYk": an item number was rejected
    // The sections BtdTrenn gives of a record found.
    QString q, z, b;
    QString type;      // its "Typ"
    bool drop = false; // of class 69..
    // What is wrong with the data of the record (recordDataProblem); empty
    // when every value is sound.
    QString problem;
};

// The table of the records read holds at most this much of the heap; a record
// read beyond it is read again from the component file at its next position.
inline constexpr qsizetype RecordsReadBytes = 56 * 1000 * 1000;
// The component file's reads kept while the positions are completed. The table
// of records read is what positions of a component met before find; the kept
// reads serve the look-ups of components met first, whose records lie block
// after block, and a record the table holds no room for. Where the list holds
// more components than the table, a larger table finds more of them again
// than kept blocks would: a component's record comes again only after the
// whole list of components has been read, when kept blocks, used longest ago,
// have left, so the heap the two share goes mostly to the table.
inline constexpr qsizetype CompletionReadBytes = 8 * 1000 * 1000;

// The records read, each kept while positions still to be completed name it:
// the positions of every designation text are counted before the completion,
// and a text, its keys and its record leave the table at its last position,
// so that a list of components used once each keeps none of them.
class RecordsRead {
public:
    explicit RecordsRead(qsizetype bound = RecordsReadBytes) : mBound(bound) {}
    // Counts a position of the designation text of identity.
    void countPosition(QStringView identity);
    // The record of a position's identity, from the table or else from the
    // component file; null when the component file could not be read. The
    // position is then done with its record: what no later position needs
    // leaves (the record handed out stays until the next call).
    const RecordRead* recordOf(const QString& identity);
    // The records kept and the heap bytes they hold, as counted against the bound.
    qsizetype size() const { return mByKeys.size(); }
    qsizetype bytes() const { return mBytes; }

private:
    struct Kept {
        RecordRead read;
        int usesLeft = 0; // of the positions counted; those not counted keep it
        qsizetype bytes = 0;
    };
    QString searchedKeys(bool hasText, const QString& identity, QStringList& keys, bool& metBefore);
    void keep(const QString& searched, RecordRead&& read, int uses);
    void releasePending();
    // The record of keys (formed of identity when empty) from the component
    // file; found as SuchBtTsa answers.
    static RecordRead readRecord(const QString& identity, QStringList& keys, int& found);

    QHash<QString, Kept> mByKeys;
    // The keys of the designation texts met (componentSearchText): most
    // positions name a component met before, whose keys are then not formed
    // again.
    QHash<QString, QString> mKeysOfText;
    // The positions still to come of each designation text counted, by the
    // hash of the text (two texts of one hash count together, and keep their
    // records until the last position of both).
    QHash<size_t, int> mUsesLeft;
    qsizetype mBound;
    qsizetype mBytes = 0;
    RecordRead mNotKept; // a record read beyond the bound, for its position
    // The kept record handed out last to a counted position, and its keys:
    // its use is counted at the next call, after the position was completed
    // (nothing changes the table in between, so the entry stays where it is).
    Kept* mPendingKept = nullptr;
    QString mPendingKeys;
    // The designation text of the position at hand, its characters reused
    // from one position to the next.
    QString mText;
};
