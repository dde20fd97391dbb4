// The component editor's list beside the record view: the list ended,
// closed and filtered; the paged name-index list, its scroll bar and keys;
// the current row; the list printed or written to a file.
#include "component_editor/btresultlist.h"
#include "component_editor/bteditlinks.h"
#include "frame/outputfiles.h"
#include "frame/workslots.h"
#include "component_editor/btsearch.h"
#include "component_file/btmessages.h"
#include "component_file/btrecord.h"
#include "frame/codepage.h"
#include "frame/errptnr.h"
#include "frame/formatters.h"
#include "frame/interaction.h"
#include "frame/itemnumber.h"
#include "frame/links.h"
#include "frame/launcher.h"
#include "frame/markers.h"
#include "frame/paramstring.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "printing/printjob.h"
#include "printing/printoutput.h"

#include <QDir>
#include <cmath>
#include <optional>

namespace {

// A number with the blank of its sign place, as the list's position shows it.
QString signed_(qint64 v) { return v < 0 ? QString::number(v) : u' ' + QString::number(v); }

// The kind is clamped to 0..2, so a kind outside that range takes the first or the last letter;
// for example kind 5 gives the letter at index 2.
QChar kindLetter(int kind) { return QChar(u"TSA"[std::clamp(kind, 0, 2)]); }

} // namespace



// Ends a list output run started by up1cmd_Click. It turns frames and command 1 back on, drops the
// busy cursor, empties Info and Cnt and restores the caption of command 10.
void BtResultList::listCommonEnd(BtEditControls& frame, const Designations& designations)
{
    frame.enableFrames(true);
    frame.window.cursorBusy = false;
    mList.Info.clear();
    mList.Cnt.clear();
    frame.cmd[10].caption = ResStr(1661, 24, prog().LangNr);
    frame.cmd[1].enabled = true;
    // A list closed while it was made: the search chosen can be started again.
    if (!frame.window.frameVisible[FrameList] && searchReady(designations))
        frame.enableCmd(QStringLiteral("13,14"), true);
}

// True when any search check box is set, or any txAusg or designation field has text left after
// trimming. For example, designations {"  ", "A"} is ready, but only blanks and no checks is not.
bool BtResultList::searchReady(const Designations& designations) const
{
    const auto filled = [](const auto& fields) {
        return std::any_of(fields.begin(), fields.end(), [](const QString& f) { return !f.trimmed().isEmpty(); });
    };
    return std::any_of(mSearch.chkSuch.begin(), mSearch.chkSuch.end(), [](bool c) { return c; }) ||
           filled(mSearch.txAusg) || filled(designations);
}

// ---------------------------------------------------------------- the list closed, filtered, ended

void BtResultList::closeList(BtEditControls& frame, const Designations& designations)
{
    // SuchStop is set before the frame is hidden, so a search loop still running can see it and
    // end.
    mList.SuchStop = true;
    frame.window.frameVisible[FrameList] = false;
    frame.window.width = RecordViewWidth;
    // The search chosen can be started again; a running one is left alone
    // until it has seen the stop.
    if (!frame.window.cursorBusy && searchReady(designations))
        frame.enableCmd(QStringLiteral("13,14"), true);
}

// IdxBusy is reset so DisplayPage does not return early, and the applyFilter flag is consumed by
// DisplayPage, which jumps to the first matching entry.
void BtResultList::applyFilter(BtEditControls& frame)
{
    // The result list comes with the search; its filter redraws it there.
    frame.cmd[11].enabled = false;
    mList.IdxBusy = 0;
    mList.applyFilter = true;
    DisplayPage(frame);
}


// IdxBusy is raised around the change of maximum so that VS_Change, which returns while IdxBusy is
// non-zero, does not page the list. With IdxCount 1000, IdxRows 20 and IdxScale 1 the maximum is
// 980, and it is capped at 32767.
void BtResultList::AdjustScroller()
{
    ++mList.IdxBusy;
    if (mList.IdxCount > mList.IdxRows) {
        mList.IdxScale = pagedScale(mList.IdxCount, mList.IdxRows, mList.IdxScale);
        mList.VS.maximum = int(std::min<qint32>((mList.IdxCount - mList.IdxRows) / mList.IdxScale, 32767));
    } else {
        mList.VS.maximum = 0;
    }
    --mList.IdxBusy;
}

// The page has at least one row, and the grid keeps a head row plus at least one more.
void BtResultList::ResizeGrid()
{
    mList.IdxRows = std::max(1, mList.pageRowsFit);
    if (mList.BEGrid.rows.size() < 2)
        mList.BEGrid.rows = {mList.BEGrid.rows.value(0), QString()};
    AdjustScroller();
    // The large step is in scroll units: 20 rows at scale 4 gives 5, and a scale of the row count
    // or more gives 1.
    mList.VSLargeChange = mList.IdxScale < mList.IdxRows ? mList.IdxRows / mList.IdxScale : 1;
    // This maximum replaces the one AdjustScroller set, and the value is then pulled down so it
    // never exceeds it.
    mList.VS.maximum = pagedBarMaximum(mList.IdxCount, mList.IdxRows, mList.IdxScale, mList.VS.minimum);
    mList.VS.value = std::min(mList.VS.value, mList.VS.maximum);
}

// The index list shows its total count and the absolute position of the cursor row. For example,
// IdxCount 500, row 3 and IdxTop 40 give " 500/ 43". Other lists show their grid row count and the
// row plus one.
void BtResultList::positionText()
{
    if (mList.ListArt == 1 || (mList.ListArt == 0 && mList.BEGrid.fixedRows == 1))
        mList.Label3[1] =
            mList.ListKopfText + signed_(mList.IdxCount) + u'/' + signed_(qint64(mList.BEGrid.row) + mList.IdxTop);
    else
        mList.Label3[1] = mList.ListKopfText + QString::number(mList.BEGrid.rows.size()) + u'/' +
                          QString::number(mList.BEGrid.row + 1);
}

void BtResultList::DisplayPage(BtEditControls& frame, std::optional<int> first, std::optional<int> last)
{
    ErrPtnr::CallStack(
        QStringLiteral("[frmBtEdit] Sub DisplayPage(Optional first As Variant, Optional last As Variant)"));
    // A redraw is already under way (or the scroller is being adjusted), so this call does
    // nothing.
    if (mList.IdxBusy != 0)
        return;
    mList.IdxBusy = 3;
    // Clear puts IdxBusy back to 0 on every return path, including the early ones for an empty
    // list and an unmatched filter.
    struct Clear {
        int& busy;
        ~Clear() { busy = 0; }
    } clear{mList.IdxBusy};
    // An empty list leaves the grid rows as they were.
    if (mList.IdxCount == 0)
        return;
    int R = mList.BEGrid.row;
    if (mList.applyFilter) {
        mList.applyFilter = false;
        // The filter is trimmed and upper-cased, while entries are compared as stored with a
        // case-sensitive startsWith. The first match wins.
        const QString f = mList.EdFilter.trimmed().toUpper();
        if (!f.isEmpty()) {
            qint32 k = 0;
            for (qint32 i = 1; i <= mList.IdxCount; ++i) {
                if (mList.IdxList[size_t(i - 1)].first.startsWith(f)) {
                    k = i;
                    break;
                }
            }
            // No entry matches: the message is shown and the page, top and row stay as they were.
            if (k == 0) {
                MsgBoxRes(QStringLiteral("235"), 0, prog().LangNr);
                return;
            }
            // The match goes to the top of the page on row 1. For example, a match at the 7th
            // entry gives IdxTop 6, and row 1 shows entry 7.
            mList.IdxTop = k - 1;
            R = 1;
        }
    }
    // The scroll position follows IdxTop in scroll units, so a redraw from the keys keeps the bar
    // in step.
    mList.VS.value = std::min(int(mList.IdxTop / mList.IdxScale), mList.VS.maximum);
    // Without bounds the whole page is redrawn, and a last bound past the page is cut to IdxRows.
    // The keys pass a single row to redraw only that one.
    int f1 = first.value_or(1);
    int l1 = std::min(last.value_or(mList.IdxRows), mList.IdxRows);
    if (mList.IdxRows < 1)
        mList.IdxRows = 1;
    // The grid keeps exactly IdxRows + 1 rows; row 0 is the head.
    while (mList.BEGrid.rows.size() < mList.IdxRows + 1)
        mList.BEGrid.rows << QString();
    while (mList.BEGrid.rows.size() > mList.IdxRows + 1)
        mList.BEGrid.rows.removeLast();
    // Grid row i shows entry IdxTop + i. Rows past the last entry are set empty, so nothing from
    // an earlier page stays behind.
    for (int i = std::max(f1, 1); i <= std::min<qint64>(l1, mList.IdxCount); ++i) {
        const qint64 e = qint64(mList.IdxTop) + i;
        const std::vector<std::pair<QString, QString>>& entries = mList.IdxList;
        mList.BEGrid.rows[i] =
            e > mList.IdxCount ? QString() : entries[size_t(e - 1)].first + u'\t' + entries[size_t(e - 1)].second;
    }
    mList.FrameSVisible = true;
    mList.BEGrid.visible = true;
    mList.VS.visible = true;
    // The cursor row stays inside the page and never lands on the head row.
    mList.BEGrid.row = std::clamp(R, 1, mList.IdxRows);
    frame.cmd[10].caption = ResStr(1661, 24, prog().LangNr);
    mList.Label3[1] =
        mList.ListKopfText + signed_(mList.IdxCount) + u'/' + signed_(qint64(mList.BEGrid.row) + mList.IdxTop);
    // Focus is moved only when the window is shown.
    if (frame.window.shown)
        frame.window.focus = QStringLiteral("BEGrid");
    syncListCell();
}

// The grid shows PiMark as PiChar, so the data-list row is turned back to stored form here. The
// index list keeps only the designation column.
void BtResultList::syncListCell()
{
    // The head row of the name-index list is no entry.
    if (mList.BEGrid.fixedRows == 1)
        mList.listCell = mList.BEGrid.row < 1 ? QString() : mList.BEGrid.rows.value(mList.BEGrid.row).section(u'\t', 0, 0);
    else
        mList.datListRow = QString(mList.BEGrid.rows.value(mList.BEGrid.row)).replace(PiChar, PiMark);
}

// The entry of the name-index list that stands for record (stored at
// blockAddress): its designation of the list's kind with its block; 1 the
// first entry, 0 where the list has none.
qint32 BtResultList::indexEntryOf(const QString& record, const QString& blockAddress) const
{
    // Only the part of the record before the first ",Q," is searched, for the parameter that
    // matches the clamped key kind. Kind 1 is also formatted by SachNrForm before it is compared.
    static const char* const keys[] = {"Typ", "Yk", "An"};
    const int kind = std::clamp(mList.IdxKeyKind, 0, 2);
    QString designation = GetParam(record.section(QStringLiteral(",Q,"), 0, 0), QString::fromLatin1(keys[kind]));
    if (kind == 1 && !designation.isEmpty())
        designation = SachNrForm(designation);
    designation = designation.trimmed();
    // The search is linear and the first entry equal in both designation and block wins. An empty
    // designation skips the loop and yields 0.
    for (qint32 i = 1; !designation.isEmpty() && i <= mList.IdxCount; ++i) {
        const auto& entry = mList.IdxList[size_t(i - 1)];
        if (entry.second.trimmed() == blockAddress && entry.first.trimmed() == designation)
            return i;
    }
    return 0;
}

// The row of the record shown: the data-search list lists records as stored,
// the name-index list their designations of its kind with their blocks. A
// record not listed leaves no row marked, so that no row stands for a record
// the view does not show.
void BtResultList::markRecord(BtEditControls& frame, const QString& record, const QString& blockAddress)
{
    // Command 15 stays off until the user clicks a row.
    frame.cmd[15].enabled = false;
    if (mList.ListArt == 2) {
        // The grid holds records with PiMark replaced by PiChar, so the record is converted the
        // same way before the lookup. An empty record or one not listed gives row -1.
        const QString shown = QString(record).replace(PiMark, PiChar);
        mList.BEGrid.row = record.isEmpty() ? -1 : int(mList.BEGrid.rows.indexOf(shown));
        syncListCell();
        if (mList.BEGrid.row >= 0)
            positionText();
        return;
    }
    if (mList.ListArt != 1)
        return;
    const qint32 k = indexEntryOf(record, blockAddress);
    if (k == 0) {
        mList.BEGrid.row = 0; // the head row: no entry marked
        mList.listCell.clear();
        return;
    }
    // An entry off the page is brought to the top, with IdxTop clamped so the last page stays
    // full. For example, count 100, 20 rows and k 95 give IdxTop 80, and the entry appears on row
    // 15.
    if (k <= mList.IdxTop || k > mList.IdxTop + mList.IdxRows) {
        mList.IdxTop = std::clamp(k - 1, 0, std::max(0, mList.IdxCount - mList.IdxRows));
        mList.BEGrid.row = int(k - mList.IdxTop);
        DisplayPage(frame);
    }
    // The row is set again after DisplayPage, which clamps the row and may return early while
    // busy.
    mList.BEGrid.row = int(k - mList.IdxTop);
    positionText();
    syncListCell();
}

void BtResultList::forgetRecord(BtEditControls& frame, const QString& record, const QString& blockAddress)
{
    if (mList.ListArt == 2) {
        // Only the first grid row equal to the converted record is removed, and no row is left
        // marked.
        const qsizetype at = mList.BEGrid.rows.indexOf(QString(record).replace(PiMark, PiChar));
        if (at < 0)
            return;
        mList.BEGrid.rows.removeAt(at);
        mList.BEGrid.row = -1;
        syncListCell();
        positionText();
        return;
    }
    if (mList.ListArt != 1)
        return;
    const qint32 k = indexEntryOf(record, blockAddress);
    if (k == 0)
        return;
    // The entry is erased and the count and top are recomputed from the list, so the page ends no
    // later than the last entry.
    mList.IdxList.erase(mList.IdxList.begin() + (k - 1));
    mList.IdxCount = qint32(mList.IdxList.size());
    mList.IdxTop = std::clamp(mList.IdxTop, 0, std::max(0, mList.IdxCount - mList.IdxRows));
    // The page is laid out anew; rows past the last entry stay empty.
    for (qsizetype r = 1; r < mList.BEGrid.rows.size(); ++r)
        mList.BEGrid.rows[r].clear();
    AdjustScroller();
    // DisplayPage clamps the row to at least 1, so the row is reset to 0 after it.
    mList.BEGrid.row = 0;
    DisplayPage(frame);
    mList.BEGrid.row = 0; // no entry marked until the caller marks one
    mList.listCell.clear();
    positionText();
}

void BtResultList::VS_Change(BtEditControls& frame, int value)
{
    // Value changes made while the list is busy come from AdjustScroller or DisplayPage, and must
    // not page the list again.
    if (mList.IdxBusy != 0)
        return;
    mList.VS.value = value;
    // Scrolling drops the filter text and disables its command, so a later filter starts from the
    // new page.
    mList.EdFilter.clear();
    frame.cmd[11].enabled = false;
    // The bar counts in steps of IdxScale entries; value 10 at scale 4 puts entry 41 on row 1.
    mList.IdxTop = qint32(value) * mList.IdxScale;
    DisplayPage(frame);
}

bool BtResultList::BEGrid_KeyDown(BtEditControls& frame, int keyCode, int shift, const Designations& designations)
{
    // 1. Home and End open the list's popup
    if (keyCode == 36 || keyCode == 35) {
        // Home and End open the popup in either list kind.
        openListPopup(frame, designations);
        return true;
    }
    // 2. Only the name-index list moves by keys of its own
    if (mList.ListArt != 1)
        return false;
    // 3. Down and Page Down, Up and Page Up; with Ctrl to the end or the start
    switch (keyCode) {
    case 34:
    case 40:
        // A shift value of 2 is taken as Ctrl.
        indexListDown(frame, keyCode, shift == 2);
        return true;
    case 33:
    case 38:
        indexListUp(frame, keyCode, shift == 2);
        return true;
    default:
        return false;
    }
}

void BtResultList::indexListDown(BtEditControls& frame, int keyCode, bool ctrl)
{
    const qint32 before = mList.IdxTop;
    // Ctrl goes to the last full page with the cursor on the last entry. For example, 100 entries
    // and 20 rows give IdxTop 80 and row 20; fewer entries than rows give IdxTop 0 and row equal
    // to the count.
    if (ctrl) {
        mList.IdxTop = mList.IdxCount > mList.IdxRows ? mList.IdxCount - mList.IdxRows : 0;
        mList.BEGrid.row = int(mList.IdxCount - mList.IdxTop);
        if (mList.IdxTop != before)
            DisplayPage(frame);
        else
            positionText();
        return;
    }
    // Page Down moves a whole page when a whole page follows, otherwise to the last full page. For
    // example, count 50, 20 rows and top 20 give top 30. The cursor row is kept.
    if (keyCode == 34) {
        if (qint64(mList.IdxTop) + 2 * mList.IdxRows <= mList.IdxCount)
            mList.IdxTop += mList.IdxRows;
        else if (qint64(mList.IdxTop) + mList.IdxRows < mList.IdxCount)
            mList.IdxTop = mList.IdxCount - mList.IdxRows;
        if (mList.IdxTop != before)
            DisplayPage(frame);
        return;
    }
    // Down on the bottom row scrolls by one entry. Grid rows shift up by one, and only the new
    // bottom row is filled by DisplayPage.
    if (mList.BEGrid.row >= mList.IdxRows && qint64(mList.BEGrid.row) + mList.IdxTop < mList.IdxCount) {
        mList.BEGrid.rows.removeAt(1);
        mList.BEGrid.rows << QString();
        ++mList.IdxTop;
        mList.BEGrid.row = mList.IdxRows;
        DisplayPage(frame, mList.IdxRows, mList.IdxRows);
    } else if (mList.BEGrid.row < mList.IdxRows && qint64(mList.BEGrid.row) + mList.IdxTop < mList.IdxCount) {
        ++mList.BEGrid.row; // inside the page the cursor moves as in any grid
        positionText();
    }
}

void BtResultList::indexListUp(BtEditControls& frame, int keyCode, bool ctrl)
{
    const qint32 before = mList.IdxTop;
    // Ctrl goes to the first entry, and the page is redrawn only if it was not already at the top.
    if (ctrl) {
        mList.BEGrid.row = 1;
        if (mList.IdxTop != 0) {
            mList.IdxTop = 0;
            DisplayPage(frame);
        } else {
            positionText();
        }
        return;
    }
    // Page Up steps back a whole page, or to the top when less than a page is above.
    if (keyCode == 33) {
        if (mList.IdxTop >= mList.IdxRows)
            mList.IdxTop -= mList.IdxRows;
        else if (mList.IdxTop != 0)
            mList.IdxTop = 0;
        if (mList.IdxTop != before)
            DisplayPage(frame);
        return;
    }
    // Up on row 1 scrolls back by IdxScale entries, not below 0. A blank row is inserted at the
    // top of the page.
    if (mList.BEGrid.row <= 1 && mList.IdxTop > 0) {
        mList.BEGrid.rows.insert(1, QString());
        mList.IdxTop = std::max<qint32>(mList.IdxTop - mList.IdxScale, 0);
        // At scale 1 the rows have shifted down by one, so the extra last row is dropped and only
        // row 1 is filled.
        if (mList.IdxScale == 1) {
            mList.BEGrid.rows.removeLast();
            mList.BEGrid.row = 1;
            DisplayPage(frame, 1, 1);
        } else {
            // At a larger scale the page is redrawn whole, with the cursor on row min(scale,
            // rows). For example, scale 4 and top 10 give top 6 and row 4, which shows entry 10.
            mList.BEGrid.row = std::min(mList.IdxScale, mList.IdxRows);
            DisplayPage(frame);
        }
    } else if (mList.BEGrid.row > 1) {
        --mList.BEGrid.row;
        positionText();
    }
}

void BtResultList::BEGrid_RowColChange(int row)
{
    // The grid reports a row change; the position text and the list cell are updated to follow it.
    mList.BEGrid.row = row;
    positionText();
    syncListCell();
}

void BtResultList::BEGrid_Click(BtEditControls& frame)
{
    // A clicked row can now be opened through command 15.
    frame.cmd[15].enabled = true;
    syncListCell();
}

void BtResultList::BEGrid_GotFocus(BtEditControls& frame)
{
    // While the list has focus, search commands 13 and 14 are off.
    frame.enableCmd(QStringLiteral("13,14"), false);
    if (mList.ListArt == 1) {
        // Focusing the index list clears the search inputs and checks, but not the designations.
        // Command 15 is set up only when a row is already marked.
        mSearch.txAusg[0].clear();
        mSearch.txAusg[1].clear();
        mSearch.chkSuch = {};
        mSearch.EingabeBereich = 1;
        mSearch.FrameAusformVisible = false;
        if (mList.BEGrid.row > 0) {
            frame.cmd[15].key = QStringLiteral("oplistbe");
            frame.cmd[15].enabled = true;
        }
    } else if (mList.ListArt == 2) {
        // In the data list, command 15 is always set up for the row under the cursor.
        mSearch.EingabeBereich = 2;
        frame.cmd[15].key = QStringLiteral("opdatlistbe");
        frame.cmd[15].enabled = true;
    }
    syncListCell();
}

void BtResultList::BEGrid_MouseDownRight(BtEditControls& frame,
                                         const Designations& designations) { openListPopup(frame, designations); }

void BtResultList::BEGrid_MouseDown(int row)
{
    // Only the index list opens a row by double click on it (see BEGrid_DblClick).
    if (mList.ListArt == 1)
        mList.IdxMouseRow = row;
}

void BtResultList::EdFilter_Change(BtEditControls& frame, const QString& text)
{
    // The filter is applied only when command 11 runs, and that command is enabled only for
    // non-blank text.
    mList.EdFilter = text;
    frame.cmd[11].enabled = !text.trimmed().isEmpty();
}

void BtResultList::openListPopup(BtEditControls& frame, const Designations& designations)
{
    Question q;
    q.key = QStringLiteral("up1");
    // Each tag pairs with the choice at the same index, from resources 41 to 43. Only a
    // non-cancelled answer whose text is one of the tags runs.
    QStringList tags{QStringLiteral("lst.file"), QStringLiteral("lst.print"), QStringLiteral("lst.open")};
    for (int n : {41, 42, 43})
        q.choices << ResStr(1661, n, prog().LangNr);
    const Answer a = ui().askComponentPopup(q, frame, PopupParams{tags, {}, {}});
    if (!a.cancelled && tags.contains(a.text))
        up1cmd_Click(frame, a.text, designations);
}

// ---------------------------------------------------------------- list output

void BtResultList::up1cmd_Click(BtEditControls& frame, const QString& tag, const Designations& designations)
{
    // Commands and frames stay off and the cursor busy while output runs. listCommonEnd restores
    // them even when the grid is hidden and nothing is written.
    frame.enableCmd(QStringLiteral("3,13,14,15"), false);
    frame.enableFrames(false);
    frame.cmd[10].caption = ResStr(1661, 40, prog().LangNr);
    mList.SuchStop = false;
    frame.window.cursorBusy = true;
    if (mList.BEGrid.visible)
        AusgabeListe(frame, tag, mList.ListArt);
    listCommonEnd(frame, designations);
    frame.refresh();
}

// BiBe 1 and 2 put their own text before the file text, and any other value puts bdir after it.
QString BtResultList::BEHead(int BiBe, const QString& bdir)
{
    const int l = prog().LangNr;
    const QString file = ResText(QStringLiteral("208"), l, true);
    if (BiBe == 1)
        return ResText(QStringLiteral("206"), l, true) + u' ' + file;
    if (BiBe == 2)
        return ResText(QStringLiteral("207"), l, true) + u' ' + file;
    return file + u' ' + bdir;
}

// In index mode a "*" term counts as none. For example, key name K, term "AB" and group "3" give K
// "AB..."   Gr 3. No term and no group print the all-entries text.
QString BtResultList::selectionLine(int ModusDruck) const
{
    const QString all = ResText(QStringLiteral("199"), prog().LangNr, true);
    QString sel = mList.SuchBegriffText;
    const QString& grp = mList.ListGruppe;
    if (ModusDruck == 1) {
        if (sel == QLatin1String("*"))
            sel.clear();
        if (sel.isEmpty() && grp.isEmpty())
            return mList.IdxKeyName + QStringLiteral("   ") + all;
        QString out = mList.IdxKeyName + QStringLiteral(" \"") + sel + QStringLiteral("...\"");
        if (!grp.isEmpty())
            out += QStringLiteral("   Gr ") + grp;
        return out;
    }
    // The data list prints the term as it stands, with "*" taken literally.
    if (sel.isEmpty() && grp.isEmpty())
        return QStringLiteral("   ") + all;
    return grp.isEmpty() ? sel : sel + QStringLiteral("   Gr ") + grp;
}

QStringList BtResultList::listFileLines(int ModusDruck) const
{
    // The first line holds the head and the selection, separated by five spaces.
    QStringList lines{BEHead(mList.ListBiBe, QString()) + QStringLiteral("     ") + selectionLine(ModusDruck)};
    if (ModusDruck == 1) {
        // Each name-index line holds the designation cut or padded to 20 characters, the kind
        // letter, two spaces and the block.
        const QChar letter = kindLetter(mList.IdxKeyKind);
        for (const auto& [designation, block] : mList.IdxList)
            lines << designation.trimmed().leftJustified(20, u' ', true) + letter + QStringLiteral("  ") +
                         block.trimmed();
    } else {
        // Data rows are written from the first grid row on, in stored form with PiMark.
        for (const QString& row : mList.BEGrid.rows)
            lines << QString(row).replace(PiChar, PiMark);
    }
    return lines;
}

QStringList BtResultList::recordPrintLines(QString& btd, int form, int columns)
{
    // Lines are never narrower than 8 columns.
    columns = std::max(8, columns);
    QStringList lines;
    // An over-long line is cut by TextUmbruch at ", ", and the rest continues on lines indented by
    // four spaces until it fits.
    auto wrapped = [&](QString line) {
        while (line.size() > columns) {
            QString rest;
            TextUmbruch(line, columns, QStringLiteral(", "), rest);
            lines << line;
            line = QStringLiteral("    ") + rest;
        }
        lines << line;
    };
    if (form == 0) {
        btd = OemToAnsiIfOem(btd);
        wrapped(btd);
    } else {
        // After BtdTrenn(btd) the fields are read from the work slots, so this order is needed.
        // The name, Z and description lines appear only when not empty.
        BtdTrenn(btd);
        const Program& p = prog();
        const QString identity = p.WorkStr[Slot::Ident], q = p.WorkStr[Slot::Q], z = p.WorkStr[Slot::Z], description = p.WorkStr[Slot::B];
        wrapped(identity);
        const QString name = OemToAnsi(links<BtEditLinks>().componentName(p.LangNr));
        if (!name.isEmpty())
            wrapped(QStringLiteral("    ") + name);
        wrapped(QStringLiteral("    ") + q);
        if (!z.isEmpty())
            wrapped(QStringLiteral("    ") + z);
        if (!description.isEmpty())
            wrapped(QStringLiteral("    ") + description);
    }
    return lines;
}

void BtResultList::AusgabeBT(QString& btd)
{
    // PrPlatz is used here as true when a new page is needed.
    const QStringList lines = recordPrintLines(btd, mSearch.ListForm, printState().PrSpalten);
    // Every line of a long record is printed; a record longer than a page
    // starts on a fresh page and goes on over the next.
    if (PrPlatz(std::min<qsizetype>(lines.size(), std::max<int>(1, printState().PrZeilen)))) {
        PrNeueSeite(false, false);
        PrKopf(QString(), QString());
        PrFont(7.5, true, false, QStringLiteral("Courier New"));
    }
    for (const QString& line : lines) {
        if (PrPlatz(1)) {
            PrNeueSeite(false, false);
            PrKopf(QString(), QString());
            PrFont(7.5, true, false, QStringLiteral("Courier New"));
        }
        PrText(line);
        PrLf();
    }
    // A gap of three quarters of a line separates records.
    PrLf(0.75);
}

namespace {
// The name index on pages in columns, its count at the end.
void printIndexList(const BtResultList& m, const QString& head, const QString& sel)
{
    const int l = prog().LangNr;
    // Page -1 means no page is open yet. The layout is computed once, on the first page, from the
    // count, columns and rows.
    int page = -1;
    IndexPrintLayout layout;
    const QChar letter = kindLetter(m.list().IdxKeyKind);
    auto openPage = [&](bool first) {
        if (!first)
            PrNeueSeite(false, false);
        PrKopf(head, sel);
        PrFont(7.5, true, false, QStringLiteral("Courier New"));
        if (first)
            layout = indexPrintLayout(m.list().IdxCount, printState().PrSpalten, printState().PrZeilen);
    };
    for (qint32 j = 0; j < m.list().IdxCount; ++j) {
        if (page < 0) {
            openPage(true);
            page = 0;
        }
        const IndexPrintLayout::Place& at = layout.places[size_t(j)];
        // Each entry has a layout place that names its page, and a change of page opens a new page
        // with the head.
        if (at.page != page) {
            openPage(false);
            page = at.page;
        }
        const auto& [designation, block] = m.list().IdxList[size_t(j)];
        // The designation is padded with dots to 18 characters; for example "AB" becomes "AB" with
        // a blank and 15 dots. The kind letter, a dot and the block follow.
        const QString text =
            (designation.trimmed() + u' ' + QString(18, u'.')).left(18) + letter + u'.' + block.trimmed();
        PrTextZS(at.line, at.column, text);
    }
    // The count is printed only where the layout has kept a place for it.
    if (layout.countPage >= 0)
        PrTextZS(layout.countLine, layout.countColumn,
                 ResText(QStringLiteral("179"), l, true, {QString::number(m.list().IdxCount)}));
}

// The records found, each as the list form shows it, and where room is left
// the count (of a block, or found of those checked).
void printDataList(BtResultList& m, const QString& head, const QString& sel)
{
    const int l = prog().LangNr;
    PrKopf(head, sel);
    PrFont(7.5, true, false, QStringLiteral("Courier New"));
    // Each grid row is turned back to stored form and printed as a record by AusgabeBT.
    for (const QString& row : m.list().BEGrid.rows) {
        QString btd = QString(row).replace(PiChar, PiMark);
        m.AusgabeBT(btd);
    }
    // The count line is printed only when PrPlatz(2) does not call for a new page. The count is
    // the number of grid rows.
    if (!PrPlatz(2)) {
        PrLf();
        const qint32 rows = qint32(m.list().BEGrid.rows.size());
        // A selection starting with "Block" prints the count alone; any other selection also
        // prints AnzGeprueft.
        if (sel.startsWith(QLatin1String("Block")))
            PrText(ResText(QStringLiteral("179"), l, true, {QString::number(rows)}));
        else
            PrText(ResText(QStringLiteral("39"), l, true,
                           {QString::number(m.list().AnzGeprueft), QString::number(rows)}));
        PrLf();
    }
}

// The file the list goes to: the fixed list file that is then opened, or one
// the user names (the caller shows that it is asked); nullopt when the user
// cancels.
std::optional<QString> listFileTarget(const QString& Ausgabe)
{
    const Program& p = prog();
    // The open choice always writes to the same fixed file under the program folder, with no
    // dialog.
    if (Ausgabe == QLatin1String("lst.open"))
        return p.WorkStr[Slot::ProgramDir] + QStringLiteral("\\Tp2\\BEList.txt");
    Question q;
    q.key = QStringLiteral("lst.file");
    const Answer a = ui().askSaveFile(
        q, FileParams{GetParam(p.Cf, QStringLiteral("ResDir")), QString(), allFilesFilter()});
    // The dialog may change the current folder, so it is set back to the program folder whatever
    // the answer.
    if (!p.WorkStr[Slot::ProgramDir].isEmpty())
        QDir::setCurrent(nativePath(p.WorkStr[Slot::ProgramDir]));
    // An empty answer or "ABBRUCH" counts as a cancel.
    if (a.cancelled || a.text.isEmpty() || a.text == QLatin1String("ABBRUCH"))
        return std::nullopt;
    return a.text;
}

// Written whole through a temporary file: a failure leaves no partial list
// and keeps a list written before. False, after the message, on a failure.
bool writeListFile(const QString& path, const QStringList& lines)
{
    // The target folder is created first, so a path in a new folder can be written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray bytes;
    // Each line is ended with CR LF and encoded with toAnsi.
    for (const QString& line : lines)
        bytes += toAnsi(line + QStringLiteral("\r\n"));
    QString error;
    const bool ok = replaceFile(path, bytes, &error);
    if (!ok)
        btMessage(QStringLiteral("lstwrite"),
                  QStringLiteral("Die Liste konnte nicht in die Datei  @1  geschrieben werden:@/@2"),
                  QStringLiteral("The list could not be written to the file  @1:@/@2"),
                  {unicodeTextToOem(path), unicodeTextToOem(error)});
    return ok;
}
} // namespace

// The mode decides the printed form: 1 prints the name index in columns, any other value prints
// each record.
void BtResultList::AusgabeListe(BtEditControls& frame, const QString& Ausgabe, int ModusDruck)
{
    if (Ausgabe == QLatin1String("lst.print")) {
        // When PrInit fails nothing is printed.
        if (!PrInit())
            return;
        // The info text is shown and refreshed before the long work starts.
        mList.Info = ResText(QStringLiteral("523"), prog().LangNr, true);
        frame.refresh();
        const QString head = BEHead(mList.ListBiBe, QString());
        const QString sel = selectionLine(ModusDruck);
        if (ModusDruck == 1)
            printIndexList(*this, head, sel);
        else
            printDataList(*this, head, sel);
        // The last page is closed before PrAusgabe sends the printout.
        PrNeueSeite(true, false);
        QString title;
        (void)PrAusgabe(title); // a failed printout was told; an empty one prints nothing
        return;
    }
    // Any other tag leaves the list untouched.
    if (Ausgabe != QLatin1String("lst.file") && Ausgabe != QLatin1String("lst.open"))
        return;
    if (Ausgabe == QLatin1String("lst.file")) {
        mList.Info = ResText(QStringLiteral("524"), prog().LangNr, true);
        frame.refresh();
    }
    const std::optional<QString> file = listFileTarget(Ausgabe);
    // A cancelled dialog writes nothing.
    if (!file)
        return;
    const QString path = nativePath(*file);
    if (!writeListFile(path, listFileLines(ModusDruck)))
        return;
    // The document is opened only after a successful write.
    if (Ausgabe == QLatin1String("lst.open"))
        openDocument(path);
}
