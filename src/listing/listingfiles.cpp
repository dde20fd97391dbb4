/*
 * Keeps the two fixed-length listing files of a run in the shared ListingState and writes, reads,
 * rewinds, recreates and deletes them by file number. Every access goes through listingFileSlot,
 * where number 6 picks the "t.tmp" slot and any other number the "c.tmp" slot, and openListingFile
 * throws error 52 when that slot is empty or closed. ErgLf writes the record built in
 * WorkStr[Slot::Record] plus blank records and counts them in ErgZeilenC and ErgZeilenT. Readers
 * use those counters with readListingRecord. recreateListingFiles must run before any write, and
 * ListingFilesOfRun ties it to a scope.
 */
#include "listing/listingfiles.h"
#include "frame/codepage.h"
#include "frame/errors.h"
#include "frame/markers.h"
#include "frame/outputfiles.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/workslots.h"
#include "frame/subsystemstates.h"

#include <QFile>
#include <limits>

namespace {
// Error number thrown by openListingFile when a file number has no open file.
constexpr int kBadFileNumber = 52;
}

namespace {
// The name is taken before reset because the file object goes with it. Destroying the object
// closes the file before it is deleted. An empty slot is left alone.
void removeListingFile(std::unique_ptr<CheckedFile>& f)
{
    if (!f)
        return;
    const QString name = f->fileName();
    f.reset();
    deleteFile(name);
}
} // namespace

ListingState::~ListingState()
{
    removeListingFile(ListFile7);
    removeListingFile(ListFile6);
}

ListingState& listingState()
{
    return subsystemStates().state<ListingState>();
}

std::unique_ptr<CheckedFile>& listingFileSlot(int fileNumber)
{
    ListingState& state = listingState();
    return fileNumber == 6 ? state.ListFile6 : state.ListFile7;
}

CheckedFile& openListingFile(int fileNumber)
{
    std::unique_ptr<CheckedFile>& f = listingFileSlot(fileNumber);
    if (!f || !f->isOpen())
        throw TarnError(QStringLiteral("Bad file name or number (%1)").arg(fileNumber), kBadFileNumber);
    return *f;
}

// Counts whole records only: a file of 250 bytes gives 250 / 120 = 2. A missing file gives 0
// instead of throwing.
int listingRecordCount(int fileNumber)
{
    const std::unique_ptr<CheckedFile>& f = listingFileSlot(fileNumber);
    if (!f || !f->isOpen())
        return 0;
    return int(f->size() / ListRecordLength);
}

QString readListingRecord(int fileNumber, int record)
{
    CheckedFile& f = openListingFile(fileNumber);
    const qint64 keep = f.pos();
    // A position the file does not reach reads as an empty record.
    QByteArray bytes;
    // Record numbers start at 1, so record 3 begins at byte (3 - 1) * 120 = 240. Seeking back to
    // keep afterwards leaves the write position where the next ErgLf write expects it.
    if (f.seek(qint64(record - 1) * ListRecordLength))
        bytes = f.read(ListRecordLength);
    [[maybe_unused]] const bool back = f.seek(keep);
    // A short or failed read is padded with blanks to 120 characters, and longer text is cut
    // because truncate is true.
    return fromBytes(bytes).leftJustified(ListRecordLength, u' ', true);
}

namespace {
void writeRecord(int fileNumber, int16_t& counter, const QString& record)
{
    CheckedFile& f = openListingFile(fileNumber);
    // Checked before writing so the int16 counter cannot wrap past 32767. Nothing is written when
    // it throws.
    if (counter == std::numeric_limits<int16_t>::max())
        throw OverflowError();
    const QByteArray bytes = toBytes(record.leftJustified(ListRecordLength, u' ', true));
    // Written through at once: readers open the file by name as well.
    if (f.write(bytes) != bytes.size() || !f.flush())
        throw TarnError(QStringLiteral("Cannot write %1: %2").arg(f.fileName(), f.errorString()), ErrNo::PathFileAccess);
    ++counter;
}

void rewind(int fileNumber, int16_t& counter)
{
    // The counter is zeroed even when openListingFile then throws. Only the position goes back:
    // old records stay in the file until they are overwritten.
    counter = 0;
    CheckedFile& f = openListingFile(fileNumber);
    f.seek(0);
}

void recreate(int fileNumber, const QString& name)
{
    std::unique_ptr<CheckedFile>& f = listingFileSlot(fileNumber);
    // The old object is dropped before the path is deleted. If creation then fails, the slot stays
    // empty and later writes throw.
    f.reset();
    const QString path = nativePath(joinDesignPath(prog().WorkStr[Slot::Tp1], name));
    if (QFile::exists(path))
        deleteFile(path);
    auto file = std::make_unique<CheckedFile>(path);
    if (!file->openNewReadBack())
        throw TarnError(QStringLiteral("Path not found: %1 (%2)").arg(path, file->errorString()), ErrNo::PathNotFound);
    f = std::move(file);
}
} // namespace

QString emptyListRecord()
{
    return (QStringLiteral("*") + EndeZeichen).leftJustified(ListRecordLength, u' ');
}

void ErgLf(int16_t& nC, int16_t& nT)
{
    Program& p = prog();
    ListingState& listing = listingState();
    // Example ErgLf(3, 0): the built record goes to c.tmp, the record is reset to empty, and two
    // empty records follow, leaving nC at 0. With nC = -1 nothing is written and c.tmp is rewound.
    if (nC > 0) {
        writeRecord(7, listing.ErgZeilenC, p.WorkStr[Slot::Record]);
        --nC;
    }
    if (nT > 0) {
        writeRecord(6, listing.ErgZeilenT, p.WorkStr[Slot::Record]);
        --nT;
    }
    p.WorkStr[Slot::Record] = emptyListRecord();
    while (nC > 0) {
        writeRecord(7, listing.ErgZeilenC, p.WorkStr[Slot::Record]);
        --nC;
    }
    while (nT > 0) {
        writeRecord(6, listing.ErgZeilenT, p.WorkStr[Slot::Record]);
        --nT;
    }
    if (nC < 0)
        rewind(7, listing.ErgZeilenC);
    if (nT < 0)
        rewind(6, listing.ErgZeilenT);
}

void ErgLf(int nC, int nT)
{
    // Copies the counts into int16 locals so callers can pass plain numbers; the consumed values
    // are not handed back.
    int16_t c = int16_t(nC);
    int16_t t = int16_t(nT);
    ErgLf(c, t);
}

void recreateListingFiles()
{
    recreate(7, QStringLiteral("c.tmp"));
    recreate(6, QStringLiteral("t.tmp"));
}

bool listingFilesOpen()
{
    const ListingState& state = listingState();
    return state.ListFile7 && state.ListFile7->isOpen() && state.ListFile6 && state.ListFile6->isOpen();
}

ListingFilesOfRun::~ListingFilesOfRun()
{
    // mNested was fixed at construction: it is true when both files were already open.
    if (!mNested) {
        removeListingFiles();
        return;
    }
    // The outer scope gets them back open and empty, counting no record:
    // whatever the inner run wrote (its parameter lines) is no part of the
    // next listing shown.
    try {
        recreateListingFiles();
        listingState().ErgZeilenC = 0;
        listingState().ErgZeilenT = 0;
    } catch (const TarnError&) {
        removeListingFiles();
    }
}

void removeListingFiles()
{
    ListingState& state = listingState();
    removeListingFile(state.ListFile7);
    removeListingFile(state.ListFile6);
    // The counters go with the files, so readers see an empty listing.
    state.ErgZeilenC = 0;
    state.ErgZeilenT = 0;
}
