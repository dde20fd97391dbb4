#pragma once
#include "component_file/btsuch.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <vector>

// The component records a run has read, by the keys the look-up searched (not
// by the whole identity: positions of one component differ in their
// designators): a component used at many positions is read from the file once,
// and split into its sections once.
struct RecordRead {
    QString record; // empty: not found; "FehlerYk": an item number was rejected
    // The sections BtdTrenn gives of a record found (Q and the "Typ" through
    // q() and type()).
    QString z, b;
    bool drop = false; // of class 69..
    // What is wrong with the data of the record (recordDataProblem); empty
    // when every value is sound.
    QString problem;

    QStringView q() const { return part(mQ, mOwnQ); }
    QStringView type() const { return part(mType, mOwnType); }
    // The Q section and the type, kept as their place in the record where
    // the record holds their text (it mostly does), so that a table of many
    // records holds each text once; else as a text of their own.
    void setQ(const QString& q) { place(q, mQ, mOwnQ); }
    void setType(const QString& type) { place(type, mType, mOwnType); }
    // The same for a text the record holds at from (size characters), or a
    // null text where from is negative.
    void setQAt(qsizetype from, qsizetype size) { placeAt(from, size, mQ, mOwnQ); }
    void setTypeAt(qsizetype from, qsizetype size) { placeAt(from, size, mType, mOwnType); }
    // The heap the texts hold, as heapbytes.h counts it.
    qsizetype heapBytes() const;

private:
    struct Place {
        qsizetype from = 0;
        qsizetype size = 0;
        bool null = false; // the text was null (a null view gives a null text again)
    };
    QStringView part(const Place& at, const QString& own) const
    {
        if (at.null)
            return QStringView();
        return own.isNull() ? QStringView(record).sliced(at.from, at.size) : QStringView(own);
    }
    void place(const QString& text, Place& at, QString& own);
    static void placeAt(qsizetype from, qsizetype size, Place& at, QString& own)
    {
        own = QString();
        at = size > 0 ? Place{from, size, false} : Place{0, 0, from < 0};
    }
    Place mQ, mType;
    QString mOwnQ, mOwnType; // null where the text is the record's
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
    // Counts a position of the designation text of identity. line, where
    // given, is the position's place in the list (the places counted rising):
    // recordOf given the same place finds the text's hash kept from this walk.
    void countPosition(QStringView identity, qsizetype line = -1);
    // Room for the hashes of as many positions counted with their places: a
    // list's lines are an upper bound, and room made once is not copied as it
    // grows.
    void expectPositions(qsizetype count) { mCountedHashes.reserve(size_t(std::max<qsizetype>(count, 0))); }
    // The record of a position's identity, from the table or else from the
    // component file; null when the component file could not be read. The
    // position is then done with its record: what no later position needs
    // leaves (the record handed out stays until the next call). line as
    // countPosition was given it, with the same identity.
    const RecordRead* recordOf(const QString& identity, qsizetype line = -1);
    // The records kept and the heap bytes they hold, as counted against the bound.
    qsizetype size() const { return mByKeys.size(); }
    qsizetype bytes() const { return mBytes; }

private:
    struct Kept {
        RecordRead read;
        int usesLeft = 0; // of the positions counted; those not counted keep it
        qsizetype bytes = 0;
        bool left = false; // no longer in the table (a text may still hold it)
    };
    // The designation texts counted, by their hash: the positions still to
    // come of the texts of that hash, and (once met) the first of them with
    // its keys and its record, so that its later positions find the record
    // through this one look-up. Another text of the same hash (two texts of
    // one hash count together, and keep their records until the last
    // position of both) goes the way of a text not counted.
    struct Text {
        int usesLeft = 0;
        int met = -1; // its place in mMet, once met
    };
    struct MetText {
        QString text;
        QString searched;
        std::shared_ptr<Kept> kept; // its record, once the text was given it
    };
    const RecordRead* recordOfText(const QString& identity, QStringView text, QHash<size_t, Text>::iterator at);
    const RecordRead* recordOfOtherText(const QString& identity, bool hasText, QStringView text,
                                        QHash<size_t, Text>::iterator at);
    // The text of at met now, with its keys formed into keys.
    MetText& meet(Text& at, const QString& identity, QStringView text, QStringList& keys);
    // The position of at is done with its text: after its last one the text goes.
    void textUsed(QHash<size_t, Text>::iterator at);
    // The keys searched and whether the text was met before, for a position
    // whose text (null when it has none) has no entry of its own; a text met
    // first has its keys formed into keys.
    QString keysOfOtherText(const QString& text, const QString& identity, QStringList& keys, bool& metBefore);
    std::shared_ptr<Kept> keep(const QString& searched, RecordRead&& read, int uses);
    void releasePending();
    // The record of keys (formed of identity when empty) from the component
    // file; found as SuchBtTsa answers.
    static RecordRead readRecord(const QString& identity, QStringList& keys, int& found);

    QHash<QString, std::shared_ptr<Kept>> mByKeys;
    QHash<size_t, Text> mTexts;
    // The texts met whose positions are still to come; the places of those
    // that went are reused.
    std::vector<MetText> mMet;
    std::vector<int> mFreeMet;
    // The keys of the designation texts met that are not counted, or share
    // their hash with another text met first: most positions name a component
    // met before, whose keys are then not formed again.
    QHash<QString, QString> mKeysOfText;
    qsizetype mBound;
    qsizetype mBytes = 0;
    RecordRead mNotKept; // a record read beyond the bound, for its position
    // The kept record handed out last to a counted position and its keys: its
    // use is counted at the next call, after the position was completed.
    std::shared_ptr<Kept> mPendingKept;
    QString mPendingKeys;
    // The hashes of the designation texts counted at a place in the list, in
    // the order of their places, and the next one recordOf takes: a position's
    // text is hashed once, as it is counted (sixteen bytes a position, kept
    // while the list is completed).
    struct CountedHash {
        size_t hash;
        qsizetype line;
    };
    std::vector<CountedHash> mCountedHashes;
    size_t mNextCounted = 0;
    [[nodiscard]] bool countedHash(qsizetype line, size_t& hash);
    // The designation text of the position at hand (or counted), its room
    // reused from one position to the next: a text met before is found by
    // it without a string made of it.
    SearchTextBuffer mText;
};
