#include "prediction/recordsread.h"
#include "component_file/btrecord.h"
#include "component_file/btsuch.h"
#include "component_file/recordcheck.h"
#include "frame/heapbytes.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/workslots.h"

#include <algorithm>
#include <limits>
#include <utility>

void RecordsRead::countPosition(QStringView identity)
{
    size_t hash = 0;
    if (componentSearchTextHash(identity, hash))
        ++mUsesLeft[hash];
}

// The keys of the position's designation text (in mText when hasText), joined
// by new lines, as recordOf looks records up; metBefore tells whether the text
// was met at an earlier position (its keys are then not formed again).
QString RecordsRead::searchedKeys(bool hasText, const QString& identity, QStringList& keys, bool& metBefore)
{
    metBefore = false;
    if (hasText) {
        const auto known = mKeysOfText.constFind(mText);
        if (known != mKeysOfText.constEnd()) {
            metBefore = true;
            return *known;
        }
    }
    keys = componentSearchKeys(identity);
    QString searched = keys.join(u'\n');
    if (hasText)
        mKeysOfText.insert(mText, searched);
    return searched;
}

void RecordsRead::keep(const QString& searched, RecordRead&& read, int uses)
{
    qsizetype bytes = hashEntryBytes(qsizetype(sizeof(QString) + sizeof(Kept))) + heapBytes(searched);
    for (const QString* t : {&read.record, &read.q, &read.z, &read.b, &read.type, &read.problem})
        bytes += heapBytes(*t);
    if (mBytes + bytes > mBound) {
        mNotKept = std::move(read);
        return;
    }
    mBytes += bytes;
    mByKeys.insert(searched, Kept{std::move(read), uses, bytes});
}

// The record handed out for the position before, which was counted: what no
// later position needs goes.
void RecordsRead::releasePending()
{
    if (mPendingKept && --mPendingKept->usesLeft <= 0) {
        mBytes -= mPendingKept->bytes;
        mByKeys.remove(mPendingKeys);
    }
    mPendingKept = nullptr;
    mPendingKeys = QString();
}

RecordRead RecordsRead::readRecord(const QString& identity, QStringList& keys, int& found)
{
    if (keys.isEmpty())
        keys = componentSearchKeys(identity);
    auto& w = prog().WorkStr;
    RecordRead read;
    QString blockFile, blockText;
    found = SuchBtTsa(0, keys, blockFile, blockText, read.record);
    if (found == 0 || found == -2 || read.record.isEmpty() || read.record == QLatin1String("FehlerYk"))
        return read;
    BtdTrenn(read.record);
    read.q = w[Slot::Q];
    read.z = w[Slot::Z];
    read.b = w[Slot::B];
    read.type = GetParam(w[Slot::Ident], QStringLiteral("Typ"));
    // Class 69 marks records that are kept in the file but never predicted.
    read.drop = GetParamView(w[Slot::Q], QStringLiteral("Bac")).startsWith(QLatin1String("69"));
    // A record stored before its values were checked (an older
    // installation, a file edited by hand) is checked as a merge checks it;
    // one the run never computes refuses nothing.
    if (!read.drop)
        read.problem = recordDataProblem(read.record);
    return read;
}

const RecordRead* RecordsRead::recordOf(const QString& identity)
{
    // What the position before left is let go now, after it was used.
    releasePending();
    // The designation text is made in the table's own buffer and hashed once.
    const bool hasText = componentSearchText(identity, mText);
    const auto uses = hasText ? mUsesLeft.find(qHash(mText)) : mUsesLeft.end();
    const bool counted = uses != mUsesLeft.end();
    // Positions not counted keep their record for good.
    const int usesOfText = counted ? *uses : std::numeric_limits<int>::max();
    QStringList keys;
    bool textMetBefore = false;
    const QString searched = searchedKeys(hasText, identity, keys, textMetBefore);
    // The position is done with its text: after the last position of the
    // text its keys go (its record goes at the next call, after it was used).
    if (counted && --*uses <= 0) {
        mUsesLeft.erase(uses);
        mKeysOfText.remove(mText);
    }
    if (counted)
        mPendingKeys = searched;
    const auto known = mByKeys.find(searched);
    if (known != mByKeys.end()) {
        // Another text of the same keys: its positions keep the record too.
        if (!textMetBefore)
            known->usesLeft = int(std::min<qint64>(qint64(known->usesLeft) + usesOfText, std::numeric_limits<int>::max()));
        mPendingKept = counted ? &*known : nullptr;
        return &known->read;
    }
    // Keys met under another text (or a record that could not be read):
    // formed here. A damaged component file stops the run: its records would
    // be reported missing.
    int found = 0;
    RecordRead read = readRecord(identity, keys, found);
    if (found == 0 || found == -2)
        return nullptr;
    // The record is kept for the positions of its text still to come (the
    // other texts of its keys add theirs when they come), or for good when
    // its positions were not counted.
    keep(searched, std::move(read), usesOfText);
    const auto kept = mByKeys.find(searched);
    if (kept == mByKeys.end())
        return &mNotKept;
    mPendingKept = counted ? &*kept : nullptr;
    return &kept->read;
}
