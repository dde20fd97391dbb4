// The component editor's hold on the component file: a record opened by its
// key, a block by its address, the way back after a copy, and the record
// shown saved, moved into its group or deleted.
#include "component_editor/btrecordsession.h"
#include "component_file/btopen.h"
#include "component_file/btstore.h"
#include "component_file/btsuch.h"
#include "component_file/componentfilesession.h"
#include "component_file/recordcheck.h"
#include "frame/entrycheck.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/interaction.h"
#include "frame/workslots.h"

#include <algorithm>

QString BtRecordSession::BtBlockNr(const QString& Badr)
{
    const QString c = Badr.right(7);
    if (c.size() < 7)
        return QString();
    return c.mid(0, 1) + c.mid(2, 2) + c.mid(5, 2);
}

bool BtRecordSession::openFile()
{
    mFileOk = InitBtDatei();
    return mFileOk;
}

void BtRecordSession::takeBlock()
{
    const ComponentFileSession& session = componentFileSession();
    mRecords = session.BtSatz;
    if (mRecords.isEmpty())
        mRecords << QString();
    mRecords[0].clear();
    mCount = session.BtSatzAnz;
}

BtRecordSession::Found BtRecordSession::open(int kind, const QString& key)
{
    Found out;
    mIndex = 0;
    QString text, record;
    int index = 0;
    out.result = HolBtInh(kind, key, out.file, text, record, &index);
    if (out.result > 0 && !record.isEmpty() && index > 0) {
        takeBlock();
        mIndex = index;
        // The control list names the block of the record opened last: a run
        // reads the first "Badr" it holds, so an open replaces the item an
        // earlier one left rather than adding a second.
        SetParam(prog().WorkStr[Slot::SyPar], QStringLiteral("Badr"), out.file);
        place(BtBlockNr(out.file), out.result);
        out.found = true;
    }
    return out;
}

int BtRecordSession::openBlock(const QString& blockAddress, int kind)
{
    const int k = LiesBtBlock(blockAddress, kind);
    if (k < 1)
        return k;
    takeBlock();
    mIndex = 1;
    place(blockAddress.right(5), k);
    return k;
}

bool BtRecordSession::back()
{
    placeFromBack();
    if (LiesBtBlock(mAddress, mKind) < 1)
        return false;
    takeBlock();
    mIndex = mBackIndex;
    if (mIndex < mCount)
        ++mIndex;
    mIndex = std::clamp(mIndex, 1, std::max(mCount, 1));
    return true;
}

void BtRecordSession::place(const QString& address, int kind)
{
    mAddress = address;
    mKind = kind;
}

void BtRecordSession::clear()
{
    mIndex = 0;
    mCount = 0;
    mRecords = QStringList{QString()};
}

void BtRecordSession::startNew(const QString& record)
{
    mRecords = QStringList{record};
    mIndex = 0;
    mCount = 0;
}

void BtRecordSession::keepForBack()
{
    mBackAddress = mAddress;
    mBackIndex = mIndex;
    mBackKind = mKind;
}

void BtRecordSession::placeFromBack()
{
    mAddress = mBackAddress;
    mKind = mBackKind;
}

void BtRecordSession::takeStored(const BtBlock& b)
{
    mAddress = b.address;
    mIndex = b.index;
    mKind = b.source;
    mRecords = b.records;
    mCount = b.count;
}

StoreResult BtRecordSession::store(const QString& record, const QString& group)
{
    if (!record.isEmpty()) {
        if (group.isEmpty()) {
            MsgBoxRes(QStringLiteral("437"), 0, prog().LangNr);
            return StoreResult::Refused;
        }
        // The record is stored only with data that a merge takes and a run
        // computes with.
        if (const QString problem = recordDataProblem(record); !problem.isEmpty()) {
            showRefusal(problem);
            return StoreResult::Refused;
        }
    }
    // A new group moves the record: into its new group and out of the old block
    // in one change, so that a refused write leaves it where it was.
    bool moving = false;
    if (!record.isEmpty() && mIndex > 0 && mIndex < mRecords.size() && !mAddress.isEmpty()) {
        const QString oldGroup = GetParam(mRecords[mIndex], QStringLiteral("Bac")).left(2);
        moving = oldGroup != group;
    }
    const StoreOutcome out = moving ? MoveBt(block(), record, false) : AddBt(block(), record, false);
    if (!out.stored())
        return out.result;
    takeStored(out.block);
    if (mCount < 1)
        clear(); // the block's last record is gone, and the block with it
    else
        mIndex = std::clamp(mIndex, 1, mCount);
    return out.result;
}

StoreResult BtRecordSession::storeAddedDesignation(const QString& record)
{
    const StoreOutcome out = AddBt(block(), record, true);
    if (out.stored())
        takeStored(out.block);
    return out.result;
}
