#pragma once
#include "component_editor/bteditcontrols.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>
#include <vector>

struct SearchTerm;
class BlockPrefilter;
class ScanBox;

// The list beside the component editor's record view and the search area that
// fills it: the name-index list of one kind of designation (paged: only the
// rows that the grid shows are laid out, however many entries it has) and the
// data-search list of the records that an expression or a block names; their
// keys and scroll bar, the filter, and the list printed or written to a file.
// btlistsearch.cpp holds the searches, btresultlist.cpp the rest, which the
// searches use. It holds no other part of the editor: the window's frame
// (the command buttons, the list's frame, the busy cursor) is handed to the
// calls that change it, and the designation fields of the record view to the
// calls that look at them (a search typed there is ready to start) or take
// them for a search.
class BtResultList : public BtEditTypes {
public:
    // The search area: the search fields with the group, the kind of search and
    // the list form.
    struct SearchArea {
        std::array<QString, 3> txAusg; // search fields; 2 is the group
        std::array<QString, 3> txAusgToolTip;
        int EingabeBereich = 0;        // 1 designation area, 2 search area
        std::array<bool, 3> chkSuch{}; // expression, block, all
        bool FrameAusformVisible = false;
        int ListForm = 0; // 0 text block, 1 five data blocks per component
    };
    // The result list beside the record view, with its scroll bar, filter and
    // progress texts.
    struct ResultList {
        int ListArt = 0; // 1 index list, 2 data-search list
        int ListBiBe = 0;
        QString ListKopfText, SuchBegriffText, ListGruppe, IdxKeyName;
        qint32 AnzGeprueft = 0;
        std::vector<std::pair<QString, QString>> IdxList; // entry k at k - 1: designation (18), block
        qint32 IdxCount = 0, IdxTop = 0;
        int IdxRows = 20, IdxScale = 1, IdxBusy = 0, IdxMouseRow = 0;
        int pageRowsFit = 20; // data rows the window's grid shows
        ScrollBar VS;
        int VSLargeChange = 1;
        ListGrid BEGrid;
        std::array<QString, 2> Label3;
        QString Info, Cnt;
        bool FrameSVisible = false;
        QString EdFilter;
        bool applyFilter = false; // the next redraw looks for the filter text ("filt")
        bool SuchStop = false;    // the running scan is to stop
        // The current row (kept by syncListCell): the designation cell of the
        // name-index list with its kind (0 type, 1 item number, 2 user number),
        // and the record of the data-search list.
        QString listCell;
        int IdxKeyKind = 0;
        QString datListRow;
    };

    BtResultList() = default;
    BtResultList(const BtResultList&) = delete;
    BtResultList& operator=(const BtResultList&) = delete;

    const SearchArea& search() const { return mSearch; }
    // The fields the record view's events and the load set.
    SearchArea& searchArea() { return mSearch; }
    const ResultList& list() const { return mList; }

    // ---- the searches (btlistsearch.cpp). A scan over the component file
    // shows the progress box with a stop (ui().infoBox()); the windows get
    // their turn only through that box.
    // The search of cmdStr ("search in", "search ex") by the search area or,
    // before it, by the first designation typed (trimmed and upper-cased in
    // its field).
    void SearchStart(BtEditControls& frame, const QString& cmdStr, Designations& designations);
    QString ListTitel(const QString& grp, int BiBe, int padding);
    // Whether the search fields or the designations hold a search to start (a
    // kind chosen, a text or a designation typed).
    [[nodiscard]] bool searchReady(const Designations& designations) const;
    // A kind of search chosen, a search field entered: the designation fields
    // are the caller's to empty.
    void chkSuch_Click(BtEditControls& frame, int index);
    void chkAnzeige_Click(int index) { mSearch.ListForm = index; }
    void txAusg_Change(BtEditControls& frame, int index, const QString& text);
    void txAusg_GotFocus(BtEditControls& frame, int index);

    // ---- the list (btresultlist.cpp)
    // The list closed ("exit"): a running scan stops; the search chosen can be
    // started again.
    void closeList(BtEditControls& frame, const Designations& designations);
    // The filter applied ("filt"): the list shows the first entry that starts
    // with the filter text.
    void applyFilter(BtEditControls& frame);
    void syncListCell(); // listCell / datListRow from the current row
    // The row of record (stored at blockAddress) becomes the current one where
    // the list holds it; otherwise no row is marked.
    void markRecord(BtEditControls& frame, const QString& record, const QString& blockAddress);
    // The record (stored at blockAddress) was deleted: its row leaves the
    // list, which counts one less and marks no row, so that the list offers
    // nothing that is gone.
    void forgetRecord(BtEditControls& frame, const QString& record, const QString& blockAddress);
    void DisplayPage(BtEditControls& frame, std::optional<int> first = std::nullopt,
                     std::optional<int> last = std::nullopt);
    void AdjustScroller();
    void ResizeGrid();
    void VS_Change(BtEditControls& frame, int value);
    // Returns true when the key was consumed. The list's pop-up (Shift+F10,
    // the context key, a right click) ends as a search does, with the
    // designations of the record view.
    [[nodiscard]] bool BEGrid_KeyDown(BtEditControls& frame, int keyCode, int shift, const Designations& designations);
    void BEGrid_Click(BtEditControls& frame);
    void BEGrid_GotFocus(BtEditControls& frame);
    void BEGrid_RowColChange(int row);
    void BEGrid_MouseDownRight(BtEditControls& frame, const Designations& designations);
    // The index-list row under a mouse press (1 the first data row).
    void BEGrid_MouseDown(int row);
    void EdFilter_Change(BtEditControls& frame, const QString& text);
    // The list output of the pop-up: "lst.print", "lst.file" or "lst.open".
    void up1cmd_Click(BtEditControls& frame, const QString& tag, const Designations& designations);
    void AusgabeListe(BtEditControls& frame, const QString& Ausgabe, int ModusDruck);
    static QString BEHead(int BiBe, const QString& bdir);
    void AusgabeBT(QString& btd);
    // The printed lines of one record (all of them, however many), wrapped at columns.
    static QStringList recordPrintLines(QString& btd, int form, int columns);
    // The selection line of the list head.
    QString selectionLine(int ModusDruck) const;
    // The lines of the list file, the head line first.
    QStringList listFileLines(int ModusDruck) const;

    // The tests set lists no search of theirs leads to as the model's friend
    // (tests/component_editor/bteditaccess.h).
    friend struct BtEditModelTestAccess;

private:
    struct DataSearch;
    struct Scan;
    std::optional<DataSearch> blockSearch(const QString& bdir, const QString& Such, int BiBe);
    std::optional<DataSearch> expressionSearch(const QString& Such, const QString& Gr);
    void showScanStart(BtEditControls& frame, const QString& searchText);
    qint32 listBlock(QString blockText);
    bool scanBlockFile(BtEditControls& frame, Scan& scan, const QString& file, const BlockPrefilter& filter);
    bool scanGroups(BtEditControls& frame, Scan& scan, const QString& groupText, ScanBox& box);
    void showScanResult(BtEditControls& frame, bool cancelled, qint32 count);
    qint32 indexEntryOf(const QString& record, const QString& blockAddress) const;
    void ViewBEDatList(BtEditControls& frame, const QString& bdir, const QString& Such, const QString& Gr, int BiBe,
                       bool MBlock,
                       const Designations& designations);
    void ViewBEIndexList(BtEditControls& frame, const QString& bdir, const QString& kind, QString prefix,
                         const QString& grp, int BiBe,
                         const Designations& designations);
    void listCommonEnd(BtEditControls& frame, const Designations& designations);
    // The name-index list of kind k (0 type, 1 item number, 2 user number) laid
    // out empty under its head, the window busy until the scan ends.
    void startIndexList(BtEditControls& frame, int k, const QString& prefix, const QString& grp, int BiBe);
    // A stopped search says so in the head of its list.
    void showStopped();
    void positionText();
    void openListPopup(BtEditControls& frame, const Designations& designations);
    // Down or Page Down (keyCode 40, 34) and Up or Page Up (38, 33) in the
    // name-index list, a line or a page at a time; with Ctrl to its end or start.
    void indexListDown(BtEditControls& frame, int keyCode, bool ctrl);
    void indexListUp(BtEditControls& frame, int keyCode, bool ctrl);

    SearchArea mSearch;
    ResultList mList;
};
