// The Q-list database window without its widgets (frmQldbList): its load,
// the filter and the sort, the paged record set and its grid, the records
// and the commands on them.
#include "qlist_ui/qldblist.h"
#include "frame/workslots.h"
#include "frame/codepage.h"
#include "frame/database.h"
#include "frame/errors.h"
#include "frame/errptnr.h"
#include "frame/formatters.h"
#include "frame/interaction.h"
#include "frame/markers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "prediction/prognoseqsl.h"
#include "qlist/fehlqsbt.h"
#include "qlist/printqsl.h"
#include "qlist/qldb.h"
#include "qlist/qslcommands.h"
#include "qlist/qslfile.h"
#include "qlist/qslneu.h"

#include <algorithm>
#include <cmath>

namespace {
// The base handed to localiseCaption: captionText(n) and captionToolTip(n) both look up entry n
// relative to it, so caption 0 and its tooltip come from the same entry.
constexpr int Offset = 1635;

// A column past the end of the row and a database null both come back as a null string, so GetOne
// can read any row, even an empty one, without a range check.
QString cell(const QVariantList& row, int column)
{
    const QVariant v = row.value(column);
    return v.isNull() ? QString() : v.toString();
}

// The column titles are the head keys, which read as abbreviations in both
// languages except the two German words among them.
QString columnTitle(int field)
{
    // In language 2, fields 8 and 9 get English titles; every other field, and every field in
    // other languages, is titled with its head key.
    if (prog().LangNr == 2) {
        if (field == 8)
            return QStringLiteral("System");
        if (field == 9)
            return QStringLiteral("Description");
    }
    return QldbList::fieldKey(field);
}

int fieldWidth(int field)
{
    // A configured width above zero wins; otherwise the fixed table is used, so with nothing
    // configured field 3 is 17 characters wide and field 1 is 5.
    const int w = prog().QslFeldTab[field].width;
    if (w > 0)
        return w;
    static const int fallback[] = {0, 5, 20, 17, 2, 20, 3, 12, 12, 148};
    return fallback[field];
}

// One caption per sort kind, indexed by SortArt; sortCaption clamps the kind to 0..7, so kind 9
// shows "Be ".
const char* const SortCaptions[8] = {"Typ ", "Yk ", "An ", "Ln ", "Ln* ", "Code ", "Anl ", "Be "};
} // namespace

// The commands that act on the selected record: MenuQLDB runs them only when Selection() yields an
// Ln value, and those from index 5 on are handed to PrognoseQsl with the command name itself.
const QStringList QldbList::RecordCommands = {
    QStringLiteral("edit"),          QStringLiteral("del"),           QStringLiteral("print"),
    QStringLiteral("checkprint"),    QStringLiteral("checkfile"),     QStringLiteral("standardprof.ql"),
    QStringLiteral("selectprof.ql"), QStringLiteral("newprof.ql"),    QStringLiteral("newprofspstd.ql"),
    QStringLiteral("newprofspwahl.ql")};

QString QldbList::cutAtNul(const QString& s)
{
    // Only the text before the first NUL is kept, so "AB\0xy" gives "AB"; a string without NUL
    // comes back unchanged.
    const qsizetype at = s.indexOf(QChar(u'\0'));
    return at < 0 ? s : s.left(at);
}

QString QldbList::fieldKey(int field)
{
    // These keys are both the column titles and the keys of the "key=value" pairs that Selection()
    // builds.
    const QString name = prog().QslFeldTab[field].name;
    if (!name.isEmpty())
        return name;
    static const char* fallback[] = {"", "Ln", "Typ", "Yk", "Stand", "An", "Tec", "Code", "Anlage", "Be"};
    return QString::fromLatin1(fallback[field]);
}

QString QldbList::captionText(int n)
{
    // The Qz work string is filled into the caption text.
    return localiseCaption(QString::number(n), Offset, {prog().WorkStr[Slot::Qz]}).text;
}

std::optional<QString> QldbList::captionToolTip(int n)
{
    return localiseCaption(QString::number(n), Offset).toolTip;
}

QString QldbList::sortCaption(int kind)
{
    return QString::fromLatin1(SortCaptions[std::clamp(kind, 0, 7)]);
}

QString QldbList::sortToolTip(int kind)
{
    // Sort kinds 0..7 map to resource entries 13..20; the filter's tooltip is entry 11 of the same
    // resource.
    return ResStr(1770, 13 + std::clamp(kind, 0, 7), prog().LangNr);
}

QString QldbList::filterToolTip()
{
    return ResStr(1770, 11, prog().LangNr);
}

int QldbList::fullColumnChars(int c)
{
    // LN, TYP, YK with its stand, AN, TEC, CODE, ANL, BE: the field width + 1.
    static const int fields[8] = {1, 2, 3, 5, 6, 7, 8, 9};
    // Grid column 2 shows Yk and Stand joined by a dash, so it needs both widths plus 2: with the
    // fallback widths, 17 + 2 + 2 = 21. Every other column is its field's width plus 1, for
    // example column 0 (Ln) 5 + 1 = 6.
    if (c == 2)
        return fieldWidth(3) + fieldWidth(4) + 2;
    return fieldWidth(fields[std::clamp(c, 0, 7)]) + 1;
}

QString QldbList::folder() const
{
    // The database folder is the VqlDbase work string with the Qz work string appended.
    return prog().WorkStr[Slot::VqlDbase] + prog().WorkStr[Slot::Qz];
}

// ---- loading and closing

void QldbList::Form_Load()
{
    // While Busy is not 0, DisplayPage and VS_Change return at once, so nothing is drawn from the
    // half-set state below.
    Busy = 1;
    // The window shows the caption as it shows the rows, from the OEM code page.
    CaptionPrefix = AnsiToOem(captionText(0)) + QStringLiteral("  ");
    caption = CaptionPrefix;
    TopRec = 0;
    RecCount = 0;
    ScaleFak = 1;
    gridVisible = false;
    vsMax = MaxScroll;
    vsValue = 0;
    // The digits are the fields shown, in column order; the first must be Ln, which rowCells
    // treats apart. Field 4 has no column of its own because it is joined to field 3.
    ColSet = QStringLiteral("12356789");
    // -1 keeps Grid_SelChange from enabling the record commands until the load below has finished
    // and set it to 0.
    SelDone = -1;
    // Row 0 of grid holds the column titles; rows 1..PageSize hold the records of the page.
    grid.assign(2, QStringList());
    currentRow = 1;
    for (int c = 0; c < 8; ++c)
        columnChars[c] = fullColumnChars(c);
    Busy = 0;
    // Sets the default sort kind 4; the pending-change flags this may raise are cleared again
    // after the first load.
    SortByOpt_Click(4);
    cmdUpdateEnabled = false;
    printDirEnabled = true;

    // Open_Db also fills TotalRec; a slot below 1 means the database could not be opened, and tag
    // "1" ends the window.
    DbSlot = Open_Db(folder(), TotalRec, 1);
    if (DbSlot < 1) {
        tag = QStringLiteral("1");
        return;
    }
    if (view)
        view->relayout();
    else
        Form_Resize(PageSize + 1);
    LoadQslList();
    FilterChanged = false;
    SortChanged = false;
    // 0 arms Grid_SelChange: the first selection change after loading enables the record commands,
    // once.
    SelDone = 0;
}

bool QldbList::Form_Unload()
{
    // Only a slot in 1..30 that is still marked in use is closed; resetting DbSlot to 0 makes a
    // second unload close nothing.
    if (DbSlot >= 1 && DbSlot <= 30 && qlDbState().DbTab[DbSlot].inUse) {
        Close_Db(DbSlot);
        DbSlot = 0; // the slot may be handed out again
    }
    // A tag of "0" refuses the unload, but the tag is set to "1" either way, so the next call is
    // accepted; Show0 relies on this.
    const bool refuse = tag == QLatin1String("0");
    tag = QStringLiteral("1");
    return !refuse;
}

// ---- filter and sort

std::optional<QChar> QldbList::filterKey(QChar c, bool& beep) const
{
    return headFieldKey(c, beep);
}

void QldbList::EdFilter_Change(const QString& text)
{
    // The filter is only stored here; it takes effect when CmdUpdate_Click reloads the list, and
    // printing stays off until then.
    filterBox = text;
    FilterChanged = true;
    cmdUpdateEnabled = true;
    printDirEnabled = false;
}

void QldbList::SortByOpt_Click(int index)
{
    const int previous = SortArt;
    SortArt = index;
    // Choosing the kind already in use leaves the pending state untouched.
    if (index != previous) {
        SortChanged = true;
        cmdUpdateEnabled = true;
        printDirEnabled = false;
    }
}

void QldbList::CmdUpdate_Click()
{
    // With no pending change, no reload is made.
    if (!FilterChanged && !SortChanged)
        return;
    Busy = 0;
    LoadQslList();
    FilterChanged = false;
    SortChanged = false;
    cmdUpdateEnabled = false;
    // Printing is offered again only for sort kinds 0..4.
    printDirEnabled = SortArt < 5;
}

// ---- record set, page and grid

void QldbList::LoadQslList()
{
    Program& p = prog();
    qlDbState().DbOperation = QStringLiteral("Loadqsllist");
    gridVisible = false;
    scrollVisible = false;
    // Kept so that an empty result can put the cursor back where it was.
    const int rememberedRow = currentRow;
    if (grid.empty())
        grid.assign(2, QStringList());
    QStringList titles;
    for (const QChar d : ColSet)
        titles << columnTitle(d.digitValue());
    grid[0] = titles;
    currentRow = 0;

    const long rememberedTop = TopRec;
    TopRec = 0;
    const int busy = Busy;
    // Busy is raised while the scroll values are zeroed, so a VS_Change arriving now returns at
    // once.
    Busy = 1;
    vsMax = 0;
    vsValue = 0;
    Busy = busy;

    // Resource text 273 and "..." stand in the status fields while the query runs; the refresh
    // shows them before Select_Db blocks.
    infoText = ResText(QStringLiteral("273"), p.LangNr, false, {p.WorkStr[Slot::Qz]});
    cntText = QStringLiteral("...");
    if (view)
        view->refresh();

    const long rememberedCount = RecCount;
    RecCount = 0;
    // The filter always goes to the database upper-cased.
    FilterText = filterBox.toUpper();
    try {
        Select_Db(DbSlot, Rs, FilterText, RecCount, SortArt, TopRec, TotalRec);
    } catch (const DbError& e) {
        // The filter goes to the database as a value: an error here is the
        // database's own, and the browser cannot go on with it.
        infoText.clear();
        cntText.clear();
        // The earlier count and top record are put back before the error is shown, and the window
        // is then closed.
        RecCount = rememberedCount;
        TopRec = rememberedTop;
        MsgBoxRes(QStringLiteral("473"), 0, p.LangNr,
                  {QStringLiteral("  frmQldbList: Loadqsllist !   "), QString::number(e.nativeCode()),
                   AnsiToOem(e.message())});
        fatalClose();
        return;
    }
    infoText.clear();
    cntText.clear();

    if (RecCount != 0) {
        AdjustScroller();
        // Busy is cleared first because DisplayPage does nothing while it is not 0.
        Busy = 0;
        DisplayPage();
        currentRow = 1;
    } else {
        // An empty result keeps the old count, top record and cursor row, so the scroller and page
        // keep their earlier extent.
        MsgBoxRes(QStringLiteral("235"), 0, p.LangNr);
        gridVisible = true;
        scrollVisible = true;
        RecCount = rememberedCount;
        TopRec = rememberedTop;
        AdjustScroller();
        Busy = 0;
        DisplayPage();
        currentRow = rememberedRow;
    }
    if (view)
        view->refresh();
}

void QldbList::fatalClose()
{
    // The list can no longer be trusted: the browser closes, the program goes on.
    tag = QStringLiteral("1");
    if (view)
        view->refresh();
}

// Fetches the records from unten for oben - unten rows, for example 20 rows from record 40 for a
// page of 20 at TopRec 40. Returns false after showing a database error and closing the window;
// callers then clear Busy.
bool QldbList::GetPage_DB(int globDBfile, long unten, long oben, std::vector<QVariantList>& ergebnis,
                          long& globtRec)
{
    Program& p = prog();
    ergebnis.clear();
    try {
        // After a change by another command, the set is requeried, TotalRec is recounted with
        // count(*), and RecCount is taken from the requeried set; an empty set leaves RecCount 0
        // and no rows.
        if (qlDbState().DbAenderung) {
            // Another command wrote the database: the set may have lost or gained rows.
            if (Rs)
                Rs->requery();
            qlDbState().DbAenderung = false;
            const Snapshot c = dbOfSlot(globDBfile).snapshot(QStringLiteral("select count(*) from qldb"));
            globtRec = c.eof() ? 0 : long(c.value(0).toLongLong());
            if (!Rs || Rs->recordCount() == 0) {
                RecCount = 0;
                return true;
            }
            RecCount = Rs->recordCount();
        }
        if (Rs)
            ergebnis = Rs->fetch(unten, oben - unten);
        return true;
    } catch (const DbError& e) {
        MsgBoxRes(QStringLiteral("473"), 0, p.LangNr,
                  {QStringLiteral("  frmQldbList: GetPage_DB !   "), QString::number(e.nativeCode()),
                   AnsiToOem(e.message())});
        fatalClose();
        return false;
    }
}

QStringList QldbList::rowCells() const
{
    // Reads the record that DisplayPage has just put into the shared QslRecAlt.
    const auto& r = prog().QslRecAlt;
    QStringList cells;
    cells << LnKurz(cutAtNul(r[1]));
    // A deleted record, marked "*" in field 2 by GetOne, shows only its Ln and the star.
    if (r[2] == QLatin1String("*")) {
        cells << QStringLiteral("*");
        return cells;
    }
    for (qsizetype k = 1; k < ColSet.size(); ++k) {
        const int d = ColSet.at(k).digitValue();
        QString v = cutAtNul(r[d]);
        // Yk and Stand share a column: "A" and "2" give "A-2", while an empty Yk stays empty even
        // when a Stand is set.
        if (d == 3 && !v.isEmpty())
            v = v + u'-' + cutAtNul(r[4]);
        cells << v;
    }
    return cells;
}

// Redraws grid rows first..last of the page that starts at TopRec; the whole page is fetched even
// when only one row is redrawn. Busy is 3 while drawing, so a scroll change made here does not
// re-enter.
void QldbList::DisplayPage(int first, int last)
{
    if (Busy != 0)
        return;
    Busy = 3;
    if (RecCount == 0)
        return;
    const int rememberedRow = currentRow;
    // The scroll position is the top record in scroll units, capped at vsMax.
    vsValue = std::min<long>(TopRec / ScaleFak, vsMax);
    if (first < 1)
        first = 1;
    if (last < 0 || last > PageSize)
        last = PageSize;
    if (first == 1 && last == PageSize)
        gridVisible = false;
    if (PageSize < 1)
        PageSize = 1;
    grid.resize(std::size_t(PageSize) + 1);

    if (!GetPage_DB(DbSlot, TopRec, TopRec + PageSize, PageRows, TotalRec)) {
        Busy = 0;
        return;
    }
    for (int i = first; i <= last; ++i) {
        QStringList cells;
        // Rows past the last record are left empty: with RecCount 100, TopRec 95 and PageSize 10,
        // rows 1..5 are filled and rows 6..10 are blank.
        if (TopRec + i <= RecCount) {
            std::array<QString, 10> rec;
            QString res;
            GetOne(i, rec, PageRows, res);
            prog().QslRecAlt = rec;
            cells = rowCells();
        }
        grid[std::size_t(i)] = cells;
    }
    gridVisible = true;
    currentRow = rememberedRow;
    scrollVisible = true;
    // The caption reads as the prefix, the total number of records, "/ " and the number that
    // passed the filter.
    caption = CaptionPrefix + u' ' + QString::number(TotalRec) + QStringLiteral("/ ") + QString::number(RecCount);
    Busy = 0;
    if (view)
        view->refresh();
}

void QldbList::AdjustScroller()
{
    // Busy is raised and lowered by one, so an outer Busy value survives.
    Busy += 1;
    if (RecCount > PageSize) {
        ScaleFak = 1;
        long d = RecCount - PageSize;
        // The excess over a page is halved until it fits the scroll bar, and ScaleFak doubles each
        // time, so scroll value × ScaleFak is a record number: an excess of 3 × MaxScroll gives
        // ScaleFak 4 and vsMax of about 3/4 MaxScroll.
        while (d > MaxScroll) {
            ScaleFak *= 2;
            d /= 2;
        }
        vsMax = int(d);
    } else {
        vsMax = 0;
    }
    Busy -= 1;
}

void QldbList::Form_Resize(int rowsThatFit)
{
    gridVisible = true;
    // rowsThatFit includes the title row; at least one record row is kept.
    const int rows = std::max(2, rowsThatFit);
    PageSize = rows - 1;
    AdjustScroller();
    // One page in scroll units, never less than 1.
    vsLargeChange = PageSize > ScaleFak ? PageSize / ScaleFak : 1;
    if (RecCount < PageSize) {
        vsMax = 0;
    } else {
        // Rounded half to even, so that at an exact half the scroll range stays the
        // one the list has always had.
        const double m = double(RecCount - PageSize + ScaleFak) / ScaleFak;
        double whole = std::floor(m);
        const double frac = m - whole;
        if (frac > 0.5 || (frac == 0.5 && std::fmod(whole, 2.0) != 0))
            whole += 1;
        vsMax = int(std::min<double>(whole, MaxScroll));
    }
    DisplayPage();
}

void QldbList::VS_Change(int value)
{
    if (Busy != 0)
        return;
    // The scroll value is turned back into a record number through ScaleFak.
    TopRec = long(value) * ScaleFak;
    DisplayPage();
}

// Returns true for the keys it handles, so the caller can pass any other key on.
bool QldbList::Grid_KeyDown(int keyCode)
{
    switch (keyCode) {
    case 34: // PgDn
        if (TopRec + PageSize < RecCount) {
            TopRec += PageSize;
            DisplayPage();
        }
        return true;
    case 33: // PgUp
        // With less than a page above, PgUp goes to the first record.
        if (TopRec >= PageSize) {
            TopRec -= PageSize;
            DisplayPage();
        } else if (TopRec != 0) {
            TopRec = 0;
            DisplayPage();
        }
        return true;
    case 40: // Down
        if (currentRow == PageSize && currentRow + TopRec < RecCount) {
            // The rows below the title shift up by one, so only the new last row has to be fetched
            // and drawn.
            grid.push_back(QStringList());
            grid.erase(grid.begin() + 1);
            TopRec += 1;
            currentRow = PageSize;
            DisplayPage(PageSize, PageSize);
        } else if (currentRow < PageSize) {
            ++currentRow;
        }
        return true;
    case 38: // Up
        if (currentRow == 1 && TopRec != 0) {
            // The rows shift down by one, and the resize drops the row pushed past the page.
            grid.insert(grid.begin() + 1, QStringList());
            if (TopRec < ScaleFak) {
                // Fewer records above than a step: the page starts at the first record.
                TopRec = 0;
                currentRow = 1;
                grid.resize(std::size_t(PageSize) + 1);
                DisplayPage();
            } else {
                TopRec -= ScaleFak;
                if (ScaleFak == 1) {
                    grid.resize(std::size_t(PageSize) + 1);
                    DisplayPage(1, 1);
                } else {
                    // The page moved back by ScaleFak records, so row ScaleFak holds the record
                    // just above the old top one.
                    currentRow = ScaleFak;
                    grid.resize(std::size_t(PageSize) + 1);
                    DisplayPage();
                }
            }
        } else if (currentRow > 1) {
            --currentRow;
        }
        return true;
    case 36: // Home
        currentRow = 1;
        if (TopRec != 0) {
            TopRec = 0;
            DisplayPage();
        }
        return true;
    case 35: { // End
        // With 100 records and PageSize 10 the page starts at record 90 and the cursor lands on
        // row 10; with fewer records than a page it lands on the last record.
        const long top = PageSize < RecCount ? RecCount - PageSize : 0;
        if (top != TopRec) {
            TopRec = top;
            DisplayPage();
        }
        currentRow = int(RecCount - TopRec);
        return true;
    }
    default:
        return false;
    }
}

void QldbList::Grid_SelChange()
{
    // Runs once per load, after Form_Load or LoadQslList has armed it.
    if (SelDone == 0) {
        recordCommandsEnabled = true;
        SelDone = -1;
    }
}

void QldbList::Grid_DblClick(int mouseRow, int mouseCol)
{
    // Column 0 and columns past 7 are ignored.
    if (mouseCol <= 0 || mouseCol > 7)
        return;
    if (mouseRow == 0) {
        const int full = fullColumnChars(mouseCol);
        // A double click on a title toggles the column between its full width and one character.
        columnChars[mouseCol] = columnChars[mouseCol] != full ? full : 1;
        if (view)
            view->refresh();
    } else if (mouseRow > 0) {
        MenuQLDB(QStringLiteral("edit"));
    }
}

// ---- records and commands

void QldbList::GetOne(int p, std::array<QString, 10>& FD, const std::vector<QVariantList>& ergebnis, QString& res)
{
    const QVariantList none;
    // An index outside 1..the number of fetched rows reads an empty row, so fields 1..9 all become
    // null strings; FD[0] is never touched.
    const QVariantList& row = p >= 1 && std::size_t(p) <= ergebnis.size() ? ergebnis[std::size_t(p) - 1] : none;
    for (int i = 1; i <= 9; ++i)
        FD[i] = cell(row, i - 1);
    // The record is marked deleted by setting field 2 to "*".
    if (cell(row, DELETED) == QLatin1String("1"))
        FD[2] = QStringLiteral("*");
    res = QStringLiteral("T");
}

QString QldbList::Selection()
{
    QString result;
    // Nothing is selected without records or with the cursor outside the page.
    if (RecCount == 0 || currentRow < 1 || currentRow > PageSize)
        return result;
    Program& p = prog();
    const OpenQlDb second(folder(), 1);
    // When the database cannot be opened again, nothing is selected.
    if (!second)
        return result;
    QString res;
    // A cursor below the last record leaves res empty, and so the result empty.
    if (RecCount >= currentRow + TopRec)
        GetOne(currentRow, p.QslRecAlt, PageRows, res);
    if (res == QLatin1String("T")) {
        auto& r = p.QslRecAlt;
        // This also changes the shared QslRecAlt: Yk "A" and Stand "2" become "A-2".
        r[3] = r[3] + u'-' + r[4];
        for (const QChar c : ColSet) {
            const int d = c.digitValue();
            r[d] = cutAtNul(r[d]);
            // With the fallback keys the result reads, for example, "Ln=L1,Yk=A-2"; empty fields
            // are left out.
            if (!r[d].isEmpty())
                result += u',' + fieldKey(d) + u'=' + r[d];
        }
        // A deleted record selects nothing.
        if (r[2] == QLatin1String("*"))
            result.clear();
        if (result.startsWith(u','))
            result.remove(0, 1);
    }
    return result;
}

void QldbList::MenuQLDB(const QString& what)
{
    ErrPtnr::CallStack(QStringLiteral("[frmQldbList] Sub MenuQLDB(what As Variant)"));
    ErrPtnr::CallStackParam(QStringLiteral("what"), what);
    ErrPtnr::guarded(QStringLiteral("frmQldbList"), QStringLiteral("MenuQLDB"), false, [&] {
        QString desc;
        // A record command without an Ln in the selection does nothing.
        if (RecordCommands.contains(what)) {
            desc = Selection();
            if (GetParam(desc, QStringLiteral("Ln")).isEmpty())
                return true;
        }
        // Hides this window while a command runs and shows it again after.
        auto hidden = [this](auto&& command) {
            if (view)
                view->hideWindow();
            command();
            if (view)
                view->showWindow();
        };
        if (what == QLatin1String("exit")) {
            tag = QStringLiteral("1");
        } else if (what == QLatin1String("new")) {
            hidden([] { frmQslNeu::Run(0); });
            // The page is redrawn because these commands can change the database; GetPage_DB
            // requeries when they did.
            DisplayPage();
        } else if (what == QLatin1String("edit")) {
            hidden([&] { OeffneQsl(desc); });
            DisplayPage();
        } else if (what == QLatin1String("del")) {
            if (LoeschQsl(desc) == QLatin1String("T"))
                DisplayPage();
        } else if (what == QLatin1String("print")) {
            hidden([&] { PrintQSL(desc, false); });
        } else if (what == QLatin1String("checkprint") || what == QLatin1String("checkfile")) {
            hidden([&] {
                QString ln = GetParam(desc, QStringLiteral("Ln"));
                // What the check found, or why it could not be made, is in its
                // list and messages.
                (void)FehlQsBt(ln, what == QLatin1String("checkprint"), true, false);
            });
        } else if (RecordCommands.indexOf(what) >= 5) {
            // A run that stopped told the user why.
            hidden([&] { (void)PrognoseQsl(desc, what, false); });
            DisplayPage();
        } else if (what == QLatin1String("short")) {
            PrintFilterKurz();
        } else if (what == QLatin1String("long")) {
            PrintFilterLang();
        } else if (what == QLatin1String("fnt<")) {
            // The font size stays within 1..100.
            if (fontSize > 1) {
                fontSize -= 1;
                if (view)
                    view->relayout();
            }
        } else if (what == QLatin1String("fnt>")) {
            if (fontSize < 100) {
                fontSize += 1;
                if (view)
                    view->relayout();
            }
        }
        return true;
    });
    // The view is refreshed whatever the command was.
    if (view)
        view->refresh();
}


// ---- the window

void frmQldbList::Show0()
{
    ErrPtnr::CallStack(QStringLiteral("[frmQldbList] Sub Show0()"));
    QldbList model;
    // Tag "0" makes Form_Unload refuse while the window is open.
    model.tag = QStringLiteral("0");
    Question q;
    q.key = QStringLiteral("frmQldbList");
    q.text = QldbList::captionText(0);
    ErrPtnr::guarded(QStringLiteral("frmQldbList"), QStringLiteral("Show0"), false, [&] {
        // The window runs inside askQlDbList and returns once it has ended.
        ui().askQlDbList(q, model);
        return true;
    });
    // Whatever ended the window, its database slot is free afterwards.
    model.tag = QStringLiteral("1");
    (void)model.Form_Unload(); // with the tag set it is not refused
}
