#include "prediction/recordsread.h"
#include "component_file/btrecord.h"
#include "component_file/btsuch.h"
#include "component_file/recordcheck.h"
#include "frame/codepage.h"
#include "frame/heapbytes.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/workslots.h"

#include <algorithm>
#include <limits>
#include <utility>

void RecordRead::place(const QString& text, Place& at, QString& own)
{
    const qsizetype from = text.isEmpty() ? 0 : record.indexOf(text);
    own = from < 0 ? text : QString();
    at = Place{qMax<qsizetype>(from, 0), from < 0 ? 0 : text.size(), text.isNull()};
}

qsizetype RecordRead::heapBytes() const
{
    qsizetype bytes = 0;
    for (const QString* t : {&record, &z, &b, &problem, &mOwnQ, &mOwnType})
        bytes += ::heapBytes(*t);
    return bytes;
}

namespace {

// The uses of a record, those of another text added.
int usesWith(int uses, int more)
{
    return int(std::min<qint64>(qint64(uses) + more, std::numeric_limits<int>::max()));
}

} // namespace

void RecordsRead::countPosition(QStringView identity, qsizetype line)
{
    // The text made in the table's own buffer and hashed as recordOf hashes
    // it: a buffer made anew for each position cost more than the hash.
    size_t hash = 0;
    if (!componentSearchTextHash(identity, mText, hash))
        return;
    ++mTexts[hash].usesLeft;
    if (line >= 0 && (mCountedHashes.empty() || mCountedHashes.back().line < line))
        mCountedHashes.push_back(CountedHash{hash, line});
}

// The hash counted for the position at line, where one was; the hashes of
// places passed over (a position the completion did not reach) are skipped.
bool RecordsRead::countedHash(qsizetype line, size_t& hash)
{
    if (line < 0)
        return false;
    while (mNextCounted < mCountedHashes.size() && mCountedHashes[mNextCounted].line < line)
        ++mNextCounted;
    if (mNextCounted == mCountedHashes.size() || mCountedHashes[mNextCounted].line != line)
        return false;
    hash = mCountedHashes[mNextCounted++].hash;
    return true;
}

// The keys of the position's designation text (null when it has none), joined
// by new lines, as recordOf looks records up; metBefore tells whether the text
// was met at an earlier position (its keys are then not formed again).
QString RecordsRead::keysOfOtherText(const QString& text, const QString& identity, QStringList& keys, bool& metBefore)
{
    metBefore = false;
    const bool hasText = !text.isNull();
    if (hasText) {
        const auto known = mKeysOfText.constFind(text);
        if (known != mKeysOfText.constEnd()) {
            metBefore = true;
            return *known;
        }
    }
    keys = componentSearchKeys(identity);
    QString searched = keys.join(u'\n');
    if (hasText)
        mKeysOfText.insert(text, searched);
    return searched;
}

std::shared_ptr<RecordsRead::Kept> RecordsRead::keep(const QString& searched, RecordRead&& read, int uses)
{
    // The table's entry and the record's own block with its shared count.
    qsizetype bytes = hashEntryBytes(qsizetype(sizeof(QString) + sizeof(std::shared_ptr<Kept>))) +
                      heapBlock(qsizetype(sizeof(Kept) + 2 * sizeof(void*))) + heapBytes(searched) +
                      read.heapBytes();
    if (mBytes + bytes > mBound) {
        mNotKept = std::move(read);
        return nullptr;
    }
    mBytes += bytes;
    auto kept = std::make_shared<Kept>(Kept{std::move(read), uses, bytes, false});
    mByKeys.insert(searched, kept);
    return kept;
}

// The record handed out for the position before, which was counted: what no
// later position needs goes.
void RecordsRead::releasePending()
{
    if (mPendingKept && --mPendingKept->usesLeft <= 0 && !mPendingKept->left) {
        mBytes -= mPendingKept->bytes;
        mPendingKept->left = true;
        mByKeys.remove(mPendingKeys);
    }
    mPendingKept.reset();
    mPendingKeys = QString();
}

namespace {

// The characters of record from from (size of them) as a string that holds
// no copy of them: it is only searched, while record stands unchanged.
QString partOf(const QString& record, qsizetype from, qsizetype size)
{
    return QString::fromRawData(record.constData() + from, size);
}

// The sections of read's record where recordSections found them, taken from
// the record without the work strings; returns the Q section, a part of the
// record that holds no copy of it.
QString takeSections(RecordRead& read, const RecordSections& sections)
{
    const QString& record = read.record;
    const auto& [q, z, b] = sections.section;
    read.setQAt(q.from, q.size);
    if (z.from >= 0)
        read.z = record.mid(z.from, z.size);
    if (b.from >= 0)
        read.b = OemToAnsiIfOem(record.mid(b.from, b.size));
    // The identity is the record's beginning: a value found in it stands at
    // the same place in the record.
    const QString identity = partOf(record, 0, sections.identity);
    const QStringView type = GetParamView(identity, u"Typ");
    const QChar* const begin = identity.constData();
    if (type.isNull())
        read.setTypeAt(-1, 0);
    else if (type.data() >= begin && type.data() + type.size() <= begin + identity.size())
        read.setTypeAt(type.data() - begin, type.size());
    else
        read.setType(type.toString());
    return q.from < 0 ? QString() : partOf(record, q.from, q.size);
}

// The sections of read's record as BtdTrenn puts them into the work strings
// (a record that holds BtdTrenn's own mark); returns the Q section.
QString takeSplitSections(RecordRead& read)
{
    auto& w = prog().WorkStr;
    BtdTrenn(read.record);
    read.setQ(w[Slot::Q]);
    read.z = w[Slot::Z];
    read.b = w[Slot::B];
    read.setType(GetParam(w[Slot::Ident], QStringLiteral("Typ")));
    return w[Slot::Q];
}

} // namespace

RecordRead RecordsRead::readRecord(const QString& identity, QStringList& keys, int& found)
{
    if (keys.isEmpty())
        keys = componentSearchKeys(identity);
    RecordRead read;
    QString blockFile, blockText;
    found = SuchBtTsa(0, keys, blockFile, blockText, read.record);
    if (found == 0 || found == -2 || read.record.isEmpty() || read.record == QLatin1String("FehlerYk"))
        return read;
    RecordSections sections;
    const QString q = recordSections(read.record, sections) ? takeSections(read, sections) : takeSplitSections(read);
    // Class 69 marks records that are kept in the file but never predicted.
    read.drop = GetParamView(q, QStringLiteral("Bac")).startsWith(QLatin1String("69"));
    // A record stored before its values were checked (an older
    // installation, a file edited by hand) is checked as a merge checks it;
    // one the run never computes refuses nothing.
    if (!read.drop)
        read.problem = recordDataProblem(read.record);
    // The run stops at a record refused, with the work strings as the
    // record's split left them.
    if (!read.problem.isEmpty())
        BtdTrenn(read.record);
    return read;
}

RecordsRead::MetText& RecordsRead::meet(Text& at, const QString& identity, QStringView text, QStringList& keys)
{
    if (mFreeMet.empty()) {
        at.met = int(mMet.size());
        mMet.emplace_back();
    } else {
        at.met = mFreeMet.back();
        mFreeMet.pop_back();
    }
    MetText& met = mMet[size_t(at.met)];
    met.text = text.toString();
    keys = componentSearchKeys(identity);
    met.searched = keys.join(u'\n');
    return met;
}

void RecordsRead::textUsed(QHash<size_t, Text>::iterator at)
{
    if (--at->usesLeft > 0)
        return;
    if (at->met >= 0) {
        mMet[size_t(at->met)] = MetText();
        mFreeMet.push_back(at->met);
    }
    mTexts.erase(at);
}

// A position of a counted text met first under its hash: its record is the
// text's own, found without a look-up once the text was given it.
const RecordRead* RecordsRead::recordOfText(const QString& identity, QStringView text,
                                            QHash<size_t, Text>::iterator at)
{
    QStringList keys;
    MetText& met = at->met >= 0 ? mMet[size_t(at->met)] : meet(*at, identity, text, keys);
    const int usesOfText = at->usesLeft;
    if (met.kept && met.kept->left)
        met.kept.reset();
    if (!met.kept) {
        // Another text of the same keys, or this one whose record found no
        // room before: its positions keep the record too.
        if (std::shared_ptr<Kept> known = mByKeys.value(met.searched)) {
            known->usesLeft = usesWith(known->usesLeft, usesOfText);
            met.kept = std::move(known);
        } else {
            // A damaged component file stops the run: its records would be
            // reported missing.
            int found = 0;
            RecordRead read = readRecord(identity, keys, found);
            if (found == 0 || found == -2)
                return nullptr;
            met.kept = keep(met.searched, std::move(read), usesOfText);
        }
    }
    const RecordRead* read = &mNotKept;
    if (met.kept) {
        mPendingKept = met.kept;
        mPendingKeys = met.searched;
        read = &met.kept->read;
    }
    textUsed(at);
    return read;
}

// A position of a text not counted (kept for good), or of a text that shares
// its hash with another met first.
const RecordRead* RecordsRead::recordOfOtherText(const QString& identity, bool hasText, QStringView text,
                                                 QHash<size_t, Text>::iterator at)
{
    const bool counted = at != mTexts.end();
    const int usesOfText = counted ? at->usesLeft : std::numeric_limits<int>::max();
    QStringList keys;
    bool textMetBefore = false;
    const QString ownText = hasText ? text.toString() : QString();
    const QString searched = keysOfOtherText(ownText, identity, keys, textMetBefore);
    if (counted && at->usesLeft <= 1)
        mKeysOfText.remove(ownText);
    if (counted)
        textUsed(at);
    std::shared_ptr<Kept> kept = mByKeys.value(searched);
    if (kept) {
        if (!textMetBefore)
            kept->usesLeft = usesWith(kept->usesLeft, usesOfText);
    } else {
        int found = 0;
        RecordRead read = readRecord(identity, keys, found);
        if (found == 0 || found == -2)
            return nullptr;
        kept = keep(searched, std::move(read), usesOfText);
        if (!kept)
            return &mNotKept;
    }
    if (counted) {
        mPendingKept = kept;
        mPendingKeys = searched;
    }
    return &kept->read;
}

const RecordRead* RecordsRead::recordOf(const QString& identity, qsizetype line)
{
    // What the position before left is let go now, after it was used.
    releasePending();
    // The designation text is made in the table's own buffer; its hash is the
    // one counted for the position's place, else made here.
    size_t hash = 0;
    const bool hasText = countedHash(line, hash) ? componentSearchText(identity, mText)
                                                 : componentSearchTextHash(identity, mText, hash);
    const QStringView text(mText.constData(), mText.size());
    const auto at = hasText ? mTexts.find(hash) : mTexts.end();
    if (at != mTexts.end() && (at->met < 0 || mMet[size_t(at->met)].text == text))
        return recordOfText(identity, text, at);
    return recordOfOtherText(identity, hasText, text, at);
}
