// The searches of the component editor's list: the name-index list of a kind
// of designation, the records of a block, and the records of the groups that
// a search expression matches, each scanned with a stop; the search area's
// events that choose them.
#include "component_editor/btresultlist.h"
#include "component_editor/btsearch.h"
#include "component_file/btdatei.h"
#include "component_file/btlock.h"
#include "component_file/btrecord.h"
#include "component_file/componentfilesession.h"
#include "component_file/dosfile.h"
#include "frame/errptnr.h"
#include "frame/interaction.h"
#include "frame/markers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/workslots.h"

#include <algorithm>

QString BtResultList::ListTitel(const QString& grp, int BiBe, int padding)
{
    mList.ListBiBe = BiBe;
    mList.ListGruppe = grp;
    const int l = prog().LangNr;
    const QString word = BiBe == 1 ? ResText(QStringLiteral("206"), l, true)
                         : BiBe == 2 ? ResText(QStringLiteral("207"), l, true)
                                     : QString();
    mList.Label3[0] = u' ' + word + txt(" Bauelemente-Datei", " Component Database");
    if (grp.isEmpty())
        return QStringLiteral(" ");
    return u' ' + txt("Gruppe: ", "Group: ") + grp + QString(padding, u' ');
}

void BtResultList::showStopped()
{
    mList.Label3[1] = mList.ListKopfText + txt("-  (Suche abgebrochen)", "-  (search stopped)");
}

void BtResultList::SearchStart(BtEditControls& frame, const QString& cmdStr, Designations& designations)
{
    ErrPtnr::CallStack(QStringLiteral("[frmBtEdit] Public Sub SearchStart(cmdStr$)"));
    ErrPtnr::CallStackParam(QStringLiteral("cmdStr$"), cmdStr);
    ErrPtnr::guarded(QStringLiteral("frmBtEdit"), QStringLiteral("SearchStart"), false, [&] {
        Program& p = prog();
        const int file = cmdStr.right(2) == QLatin1String("ex") ? 2 : 1;
        QString kind, designation;
        static const char* const letters[] = {"T", "S", "A"};
        for (int i = 0; i < 3; ++i) {
            designations[i] = designations[i].trimmed().toUpper();
            if (!designations[i].isEmpty()) {
                kind = QString::fromLatin1(letters[i]);
                designation = designations[i];
                break;
            }
        }
        static const char* const options[] = {"s", "b", "a"};
        for (int i = 0; i < 3; ++i)
            if (mSearch.chkSuch[i])
                kind += QString::fromLatin1(options[i]);
        if (kind.isEmpty()) {
            if (mSearch.EingabeBereich == 1)
                MsgBoxRes(QStringLiteral("171"), 0, p.LangNr);
            return true;
        }
        const QString dir = file == 1 ? p.BinDir : p.BexDir;
        if (!dir.isEmpty()) {
            if (kind == QLatin1String("s")) {
                QString such = mSearch.txAusg[0].left(1000);
                such.replace(PiChar, QStringLiteral("{pi}"));
                if (such.trimmed().isEmpty())
                    MsgBoxRes(QStringLiteral("180"), 0, p.LangNr);
                else
                    ViewBEDatList(frame, dir, such, mSearch.txAusg[2], file, false, designations);
            } else if (kind == QLatin1String("b")) {
                ViewBEDatList(frame, dir, mSearch.txAusg[1], QString(), file, true, designations);
            } else if (kind == QLatin1String("a")) {
                ViewBEDatList(frame, dir, QString(), mSearch.txAusg[2], file, false, designations);
            } else if (mSearch.EingabeBereich == 1) {
                ViewBEIndexList(frame, dir, kind.left(1), designation, mSearch.txAusg[2], file, designations);
            }
            ui().infoList().Finish();
        }
        frame.showWindow();
        return true;
    });
    frame.refresh();
}

// What a data search looks for: a block's records, or the records that the
// expression matches in the groups named.
struct BtResultList::DataSearch {
    QString searchText, blockText, groupText;
    SearchExpression expr;
};

// The block named (five digits) read whole; nullopt when the name or the read fails.
std::optional<BtResultList::DataSearch> BtResultList::blockSearch(const QString& bdir, const QString& Such, int BiBe)
{
    if (Such.size() != 5) {
        MsgBoxRes(QStringLiteral("54"), 0, prog().LangNr);
        return std::nullopt;
    }
    DataSearch d;
    d.searchText = QStringLiteral("Block: ") + Such;
    mList.SuchBegriffText = d.searchText;
    const QString file = blockFilePath(bdir, Such);
    if (fileSize(file) >= 0 && !lockedReadWhole(file, bdir, BiBe, d.blockText))
        return std::nullopt;
    return d;
}

// The expression checked against the component-data keys, searched for as
// rebuilt. Nullopt, after its message, when it is refused.
std::optional<BtResultList::DataSearch> BtResultList::expressionSearch(const QString& Such, const QString& Gr)
{
    const Program& p = prog();
    const int l = p.LangNr;
    DataSearch d;
    d.expr = prepareSearchExpression(Such, p.AbkListen[2]);
    if (d.expr.message == 525) {
        MsgBoxRes(QStringLiteral("525"), 1, l);
        return std::nullopt;
    }
    if (d.expr.message == 196) {
        MsgBoxRes(QStringLiteral("196"), 1, l, {d.expr.invalid});
        return std::nullopt;
    }
    d.searchText = d.expr.rebuilt.isEmpty() ? ResText(QStringLiteral("199"), l, true) : d.expr.rebuilt;
    mList.SuchBegriffText = txt("Suchbegriff: ", "Search string: ") + d.searchText;
    d.groupText = d.expr.group.isEmpty() ? Gr : d.expr.group;
    return d;
}

// The list frame replaces the record view while the scan runs; the stop
// button ends it.
void BtResultList::showScanStart(BtEditControls& frame, const QString& searchText)
{
    const int l = prog().LangNr;
    mList.ListKopfText += searchText + QStringLiteral("      ") + txt("Anzahl: ", "Number: ");
    mList.ListKopfText.replace(QLatin1String("{pi}"), QString(PiChar));
    mList.Label3[1] = mList.ListKopfText;
    mList.BEGrid = ListGrid{};
    frame.window.width = 15345;
    mList.VS.visible = false;
    frame.window.frameVisible[FrameList] = true;
    frame.cmd[10].enabled = true; // closes the list (stops a scan while one runs)
    frame.enableCmd(QStringLiteral("2,3,13,14,15"), false);
    frame.enableFrames(false);
    mList.FrameSVisible = false;
    frame.cmd[10].caption = ResStr(1661, 40, l);
    mList.SuchStop = false;
    frame.window.focus = QStringLiteral("Cmd10");
    frame.window.cursorBusy = true;
    mList.Cnt = QStringLiteral("...");
    frame.refresh();
}

// The records of the block, all of them, join the list; their count.
qint32 BtResultList::listBlock(QString blockText)
{
    QStringList records;
    int n = 0;
    ZerlegBtBlock(blockText, records, n);
    qint32 count = 0;
    for (int i = 1; i <= n; ++i) {
        mList.BEGrid.rows << records.value(i);
        ++count;
        if (count % 10 == 0)
            mList.Cnt = QString::number(count);
    }
    return count;
}

// The progress box of a scan over the component file. It stands over the
// editor while the scan runs: its stop button ends the scan, and the windows
// get their turn through it alone, so that nothing re-enters the editor
// meanwhile. Closed however the scan ends.
class ScanBox {
public:
    explicit ScanBox(const QString& text) : mBox(ui().infoBox()) { mBox.Begin(text, QStringLiteral("TARN"), true); }
    ~ScanBox() { mBox.Finish(); }
    ScanBox(const ScanBox&) = delete;
    ScanBox& operator=(const ScanBox&) = delete;

    // Gives the windows their turn; true once the stop was pressed.
    bool stopped()
    {
        mBox.yield();
        return mBox.breakRequested();
    }
    void counter(const QString& text) { mBox.Counter(text); }

private:
    InfoBox& mBox;
};

// A scan over the blocks of a file of the component file: its folder and kind,
// the terms the records must hold, and the count of records found so far.
struct BtResultList::Scan {
    const QString& bdir;
    int BiBe;
    const std::vector<SearchTerm>& terms;
    qint32 count = 0;
};

// The records of one block file that the expression matches join the list;
// false when the file could not be read.
bool BtResultList::scanBlockFile(BtEditControls& frame, Scan& scan, const QString& file, const BlockPrefilter& filter)
{
    const QString& bdir = scan.bdir;
    const int BiBe = scan.BiBe;
    qint32& count = scan.count;
    Program& p = prog();
    QString text;
    if (!lockedReadWhole(file, bdir, BiBe, text))
        return false;
    // Split as ZerlegBtBlock splits. With the filter, a block or a line that
    // cannot match is counted as checked without being split into its
    // sections; only the last line is split all the same, so that the scan
    // leaves the work slots as the check of every record does.
    componentFileSession().BtSatzNr = 1;
    const QString folded = filter.folded(text);
    const bool blockMay = folded.isNull() || filter.holds(folded);
    std::vector<QStringView> lines;
    forEachBlockLine(text, [&](QStringView line) { lines.push_back(line); });
    for (size_t i = 0; i < lines.size(); ++i) {
        ++mList.AnzGeprueft;
        const QStringView line = lines[i];
        const bool may = blockMay && (folded.isNull() ||
                                      filter.holds(QStringView(folded).mid(line.data() - text.constData(), line.size())));
        if (!may && i + 1 < lines.size())
            continue;
        const QString record = line.trimmed().toString();
        BtdTrenn(record);
        if (!may || !searchTermsHold(scan.terms, p.WorkStr[Slot::Ident], p.WorkStr[Slot::Q], p.WorkStr[Slot::B]))
            continue;
        mList.BEGrid.rows << QString(record).replace(PiMark, PiChar);
        mList.BEGrid.row = int(mList.BEGrid.rows.size()) - 1;
        ++count;
        if (count % 10 == 0) {
            mList.Cnt = QString::number(count);
            frame.refresh();
        }
    }
    return true;
}

// Every block of the groups in turn, up to the last block the header names for
// each. False when stopped or a block could not be read.
bool BtResultList::scanGroups(BtEditControls& frame, Scan& scan, const QString& groupText, ScanBox& box)
{
    const QString found = txt("Gefunden: ", "Found: ");
    QString header;
    if (!lockedReadWhole(scan.bdir + QStringLiteral("\\abi"), scan.bdir, scan.BiBe, header))
        return true;
    const auto [from, to] = searchGroupRange(groupText);
    const BlockPrefilter filter(scan.terms);
    for (int g = std::max(from, 0); g <= to; ++g) {
        const QString last = GetParam(header, QString::number(g));
        if (last.isEmpty())
            continue;
        const int lastBlock = leadingDigits(last.trimmed());
        for (int b = 0; b <= lastBlock; ++b) {
            if (box.stopped()) {
                mList.SuchStop = true;
                return false;
            }
            const QString address =
                QStringLiteral("%1%2").arg(g, 2, 10, QLatin1Char('0')).arg(b, 3, 10, QLatin1Char('0'));
            if (b % 5 == 0) {
                mList.Info = QStringLiteral("Block: ") + address + QStringLiteral("   ") + found + QString::number(scan.count);
                box.counter(mList.Info);
                frame.refresh();
            }
            const QString file = blockFilePath(scan.bdir, address);
            if (fileSize(file) < 0)
                continue;
            if (!scanBlockFile(frame, scan, file, filter))
                return false;
        }
    }
    return true;
}

// The list as the scan left it: shown with its count, or message 235 when
// nothing was found; a stopped scan shows nothing.
void BtResultList::showScanResult(BtEditControls& frame, bool cancelled, qint32 count)
{
    if (cancelled) {
        mList.BEGrid.rows.clear();
        showStopped();
        return;
    }
    if (count == 0) {
        MsgBoxRes(QStringLiteral("235"), 0, prog().LangNr);
        return;
    }
    mList.BEGrid.visible = true;
    mList.BEGrid.row = 0;
    // The count is the list's rows: it follows a record deleted from it.
    mList.Label3[1] = mList.ListKopfText + QString::number(count) + QStringLiteral("/1");
    if (frame.window.shown)
        frame.window.focus = QStringLiteral("BEGrid");
}

void BtResultList::ViewBEDatList(BtEditControls& frame, const QString& bdir, const QString& Such, const QString& Gr,
                                 int BiBe, bool MBlock,
                                 const Designations& designations)
{
    ErrPtnr::CallStack(QStringLiteral(
        "[frmBtEdit] Private Sub ViewBEDatList(bdir$, Such$, Gr$, BiBe%, found&, MBlock As Boolean)"));
    ErrPtnr::CallStackParam(QStringLiteral("Such$"), Such);
    mList.AnzGeprueft = 0;
    mList.ListKopfText = ListTitel(Gr, BiBe, 6);
    // 1. What to look for
    const std::optional<DataSearch> search =
        MBlock ? blockSearch(bdir, Such, BiBe) : expressionSearch(Such, Gr);
    if (!search)
        return;
    // 2. The scan
    showScanStart(frame, search->searchText);
    bool cancelled = false;
    qint32 count = 0;
    if (MBlock) {
        count = listBlock(search->blockText);
    } else {
        ScanBox box(mList.SuchBegriffText);
        Scan scan{bdir, BiBe, search->expr.terms};
        cancelled = !scanGroups(frame, scan, search->groupText, box);
        count = scan.count;
    }
    // 3. The result
    showScanResult(frame, cancelled, count);
    listCommonEnd(frame, designations);
    mList.ListArt = 2;
    frame.refresh();
}

void BtResultList::startIndexList(BtEditControls& frame, int k, const QString& prefix, const QString& grp, int BiBe)
{
    const int l = prog().LangNr;
    mList.IdxBusy = 1;
    mList.ListKopfText = ListTitel(grp, BiBe, 10);
    static const char* const names[] = {"Typ", "Yk", "An"};
    mList.IdxKeyName = QString::fromLatin1(names[k]);
    mList.IdxKeyKind = k;
    mList.ListKopfText += mList.IdxKeyName + QStringLiteral(":  ");
    mList.SuchBegriffText = prefix;
    mList.ListKopfText += prefix.isEmpty() ? ResText(QStringLiteral("199"), l, true) : prefix;
    mList.ListKopfText += QString(10, u' ') + txt("Anzahl: ", "Number: ");
    mList.Label3[1] = mList.ListKopfText;
    mList.IdxScale = 1;
    mList.IdxTop = 0;
    mList.IdxCount = 0;
    mList.BEGrid = ListGrid{};
    frame.window.width = 15345;
    mList.VS = ScrollBar{0, 32767, 0, true, false};
    mList.BEGrid.rows = {mList.IdxKeyName + QStringLiteral("\tBlock"), QString()};
    mList.BEGrid.fixedRows = 1;
    mList.BEGrid.row = 1;
    ResizeGrid();
    frame.window.frameVisible[FrameList] = true;
    frame.cmd[10].enabled = true; // closes the list (stops a scan while one runs)
    mList.VS.maximum = mList.VS.minimum;
    mList.VS.value = mList.VS.minimum;
    frame.enableCmd(QStringLiteral("2,3,13,14,15"), false);
    frame.cmd[10].caption = ResStr(1661, 40, l);
    mList.SuchStop = false;
    frame.window.focus = QStringLiteral("Cmd10");
    frame.window.cursorBusy = true;
    mList.FrameSVisible = false;
    frame.enableFrames(false);
    mList.BEGrid.visible = false;
    mList.VS.visible = false;
    mList.Info = ResText(QStringLiteral("273"), l, true);
    mList.Cnt = QStringLiteral("...");
    mList.IdxList.clear();
    frame.refresh();
}

void BtResultList::ViewBEIndexList(BtEditControls& frame, const QString& bdir, const QString& kind, QString prefix,
                                   const QString& grp,
                                   int BiBe, const Designations& designations)
{
    const int l = prog().LangNr;
    // 1. The list laid out empty under its head, the window waiting for the scan
    const int k = kind == QLatin1String("S") ? 1 : kind == QLatin1String("A") ? 2 : 0;
    startIndexList(frame, k, prefix, grp, BiBe);

    // 2. The name index read: every entry that begins with (or, after "*",
    // holds) the prefix
    bool contains = false;
    if (prefix.size() > 1 && prefix.startsWith(u'*')) {
        prefix.remove(0, 1);
        contains = true;
    } else if (prefix == QLatin1String("*")) {
        prefix.clear();
    }
    IndexListing listing;
    {
        ScanBox box(mList.Info);
        listing = listNameIndex(bdir, BiBe, QChar(u"TSA"[k]), prefix, contains, grp, [this, &box] {
            if (box.stopped())
                mList.SuchStop = true;
            return mList.SuchStop;
        });
    }
    // 3. The entries shown. No cap of our own: the list holds every entry found.
    mList.IdxList = listing.entries;
    mList.IdxCount = qint32(mList.IdxList.size());
    if (listing.stopped)
        showStopped();
    if (!listing.stopped) {
        if (mList.IdxCount > 0) {
            mList.Info.clear();
            mList.Cnt.clear();
            AdjustScroller();
            mList.IdxBusy = 0;
            DisplayPage(frame);
            ResizeGrid();
        } else {
            mList.IdxBusy = 0;
            MsgBoxRes(QStringLiteral("235"), 0, l);
        }
    }
    mList.IdxBusy = 0;
    listCommonEnd(frame, designations);
    mList.ListArt = 1;
    frame.refresh();
}

// ---------------------------------------------------------------- search-area events

void BtResultList::chkSuch_Click(BtEditControls& frame, int index)
{
    for (int i = 0; i < 3; ++i) {
        if (i == index)
            continue;
        mSearch.chkSuch[i] = false;
        if (i < 2)
            mSearch.txAusg[i].clear();
    }
    if (index >= 0 && index < 3)
        mSearch.chkSuch[index] = true;
    mSearch.FrameAusformVisible = true;
    mSearch.EingabeBereich = 2;
    frame.cmd[15].enabled = false;
    frame.enableCmd(QStringLiteral("13,14"), true);
}

void BtResultList::txAusg_Change(BtEditControls& frame, int index, const QString& text)
{
    if (index >= 0 && index < 3)
        mSearch.txAusg[index] = text;
    if (!(mSearch.txAusg[0] + mSearch.txAusg[1] + mSearch.txAusg[2]).trimmed().isEmpty())
        frame.enableCmd(QStringLiteral("13,14"), true);
}

void BtResultList::txAusg_GotFocus(BtEditControls& frame, int index)
{
    if (index < 0 || index > 1)
        return;
    chkSuch_Click(frame, index);
    mSearch.EingabeBereich = 2;
    mSearch.FrameAusformVisible = true;
}
