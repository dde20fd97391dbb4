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

// The keys of identity joined by new lines, as recordOf looks records up.
QString RecordsRead::searchedKeys(const QString& text, const QString& identity, QStringList& keys)
{
    if (!text.isNull()) {
        const auto known = mKeysOfText.constFind(text);
        if (known != mKeysOfText.constEnd())
            return *known;
    }
    keys = componentSearchKeys(identity);
    QString searched = keys.join(u'\n');
    if (!text.isNull())
        mKeysOfText.insert(text, searched);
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

// One position of the text and keys done: what no later position needs goes.
void RecordsRead::usedOnce(const QString& text, const QString& searched)
{
    if (text.isNull())
        return;
    const auto left = mUsesLeft.find(qHash(text));
    if (left == mUsesLeft.end())
        return;
    if (--*left <= 0) {
        mUsesLeft.erase(left);
        mKeysOfText.remove(text);
    }
    const auto kept = mByKeys.find(searched);
    if (kept != mByKeys.end() && --kept->usesLeft <= 0) {
        mBytes -= kept->bytes;
        mByKeys.erase(kept);
    }
}

const RecordRead* RecordsRead::recordOf(const QString& identity)
{
    // What the position before left is let go now, after it was used.
    if (!mPendingText.isNull() || !mPendingKeys.isNull())
        usedOnce(std::exchange(mPendingText, QString()), std::exchange(mPendingKeys, QString()));
    const QString text = componentSearchText(identity);
    const auto uses = text.isNull() ? mUsesLeft.constEnd() : mUsesLeft.constFind(qHash(text));
    // Positions not counted keep their record for good.
    const int usesOfText = uses == mUsesLeft.constEnd() ? std::numeric_limits<int>::max() : *uses;
    const bool textMetBefore = !text.isNull() && mKeysOfText.contains(text);
    QStringList keys;
    const QString searched = searchedKeys(text, identity, keys);
    mPendingText = text;
    mPendingKeys = searched;
    const auto known = mByKeys.find(searched);
    if (known != mByKeys.end()) {
        // Another text of the same keys: its positions keep the record too.
        if (!textMetBefore)
            known->usesLeft = int(std::min<qint64>(qint64(known->usesLeft) + usesOfText, std::numeric_limits<int>::max()));
        return &known->read;
    }
    // Keys met under another text (or a record that could not be read):
    // formed here.
    if (keys.isEmpty())
        keys = componentSearchKeys(identity);
    auto& w = prog().WorkStr;
    RecordRead read;
    QString blockFile, blockText;
    // A damaged component file stops the run: its records would be reported missing.
    const int found = SuchBtTsa(0, keys, blockFile, blockText, read.record);
    if (found == 0 || found == -2)
        return nullptr;
    if (!read.record.isEmpty() && read.record != QLatin1String("FehlerYk")) {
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
    }
    // The record is kept for the positions of its text still to come (the
    // other texts of its keys add theirs when they come), or for good when
    // its positions were not counted.
    keep(searched, std::move(read), usesOfText);
    const auto kept = mByKeys.constFind(searched);
    return kept != mByKeys.constEnd() ? &kept->read : &mNotKept;
}
