#pragma once
#include "component_editor/btedit.h"

// States of the component editor's model that the tests set where no event of
// the window leads to them, reached as the friend of the model and of its parts.
struct BtEditModelTestAccess {
    // The grid's rows as the popup's edits would leave them.
    static void setGridRows(BtEditModel& m, int g, const QStringList& rows) { m.mView.VarBox[g].rows = rows; }

    // A block in place as a read of the component file leaves it: records from
    // 1, their count, the file kind and the block's address, the record index.
    static void setBlock(BtEditModel& m, const QStringList& records, int count, int kind, const QString& address,
                         int index = 0)
    {
        BtRecordSession& s = m.mSession;
        s.mRecords = records;
        s.mCount = count;
        s.mKind = kind;
        s.mAddress = address;
        s.mIndex = index;
    }

    // The search area that the next search reads (1 designations, 2 search fields).
    static void setInputArea(BtEditModel& m, int area) { m.mResults.mSearch.EingabeBereich = area; }

    // A name-index listing of the kind (0 type, 1 item number, 2 user number,
    // named keyName) in the file kind, its first page laid out for rows rows.
    static void setIndexList(BtEditModel& m, std::vector<std::pair<QString, QString>> entries, int kind,
                             const QString& keyName, int fileKind, int rows)
    {
        BtResultList::ResultList& l = m.mResults.mList;
        l.IdxCount = qint32(entries.size());
        l.IdxList = std::move(entries);
        l.IdxKeyKind = kind;
        l.IdxKeyName = keyName;
        l.ListBiBe = fileKind;
        l.IdxTop = 0;
        l.IdxScale = 1;
        l.pageRowsFit = rows;
        l.ListArt = 1;
        l.BEGrid = BtEditModel::ListGrid{};
        l.BEGrid.rows = {keyName + QStringLiteral("\tBlock"), QString()};
        l.BEGrid.fixedRows = 1;
        l.BEGrid.row = 1;
        l.VS = BtEditModel::ScrollBar{0, 32767, 0, true, false};
        m.mResults.ResizeGrid();
        m.mResults.DisplayPage(m.mCtl);
    }

    // The search expression and group the list head names.
    static void setSelection(BtEditModel& m, const QString& searchText, const QString& group)
    {
        m.mResults.mList.SuchBegriffText = searchText;
        m.mResults.mList.ListGruppe = group;
    }

    // A data-search list of the file kind holding rows.
    static void setDataList(BtEditModel& m, const QStringList& rows, int fileKind)
    {
        m.mResults.mList.ListArt = 2;
        m.mResults.mList.ListBiBe = fileKind;
        m.mResults.mList.BEGrid.visible = true;
        m.mResults.mList.BEGrid.rows = rows;
    }
};
