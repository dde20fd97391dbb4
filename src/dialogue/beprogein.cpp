/*
 * Runs the component-input window: entry commands load a single shared State, set its caption,
 * hand control to a linked procedure and unload it again. The menu interpreter reads a chapter of
 * a ".pop" menu file, lays its rows out as labels in that State, waits for a choice and, for an
 * item with a submenu, calls itself one column further right. Each wait loops over ui() questions
 * until Menu_Click or Form_KeyPress sets Tag to "1". Answers may be row indexes, hot keys, item
 * codes or whole code paths; a path leaves its remainder in pendingPath for the next submenu's
 * wait. Load must come before Refresh has any effect, and Unload resets everything but the
 * procedures.
 */
#include "dialogue/beprogein.h"
#include "dialogue/dia.h"
#include "dialogue/menufile.h"
#include "frame/errors.h"
#include "frame/errptnr.h"
#include "frame/links.h"
#include "frame/markers.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/textlib.h"
#include "frame/subsystemstates.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace frmBEProgEin {

namespace {

// Caption of a rule row: such a row cannot be chosen by click and never matches an answer's item
// code.
const QString kRule = QStringLiteral("--------");

// The question's key names the change ("load", "unload" or "update") so that the interface can
// rebuild the window from the current state.
void notifyWindow(const char* what)
{
    Question q;
    q.key = QString::fromLatin1(what);
    ui().menuWindowChanged(q, state());
}

// Keeps window coordinates within 16 bits; e.g. a left edge of PopNr*800+400 with PopNr 41 gives
// 33200 and throws OverflowError.
int checked16(long value)
{
    if (value < -32768 || value > 32767)
        throw OverflowError();
    return int(value);
}

// The design caption of the window is a resource-text reference with number 0.
QString windowCaption(int offset, const QString& a1 = QString())
{
    // A null a1 passes no argument at all, while an empty but non-null one passes one empty
    // argument.
    return localiseCaption(QStringLiteral("0 Bauelemente eingeben"), offset, a1.isNull() ? QStringList() : QStringList{a1})
        .text;
}

// The commands that ask one choice use a window of 0.7 x 0.7 of the main window,
// without side panels.
void makeSmall()
{
    State& s = state();
    s.smallSize = true;
    Refresh();
}

// Waits until a choice ends the menu: asks until the window's tag turns "1".
void waitForChoice(const QString& key, const QString& text)
{
    // A pending path left by applyMenuAnswer is answered first, without asking, so one path answer
    // walks down through nested submenus. An answer the interface has already applied is not
    // applied a second time.
    State& s = state();
    while (s.Tag == QLatin1String("0")) {
        if (!s.pendingPath.isEmpty()) {
            const QString path = std::exchange(s.pendingPath, QString());
            applyMenuAnswer(s, Answer::word(path));
            continue;
        }
        Question q;
        q.key = key;
        q.text = text;
        for (std::size_t i = 1; i < s.Menu.size(); ++i)
            q.choices << s.Menu[i].caption;
        const Answer a = ui().askMenu(q, s);
        if (!a.applied)
            applyMenuAnswer(s, a);
    }
}

// Searches from the bottom up and stops at row 3, so the last matching row wins and the band,
// title and rule never match; -1 when no row matches.
int rowOfCaption(const State& s, const QString& text)
{
    for (int i = int(s.Menu.size()) - 1; i >= 3; --i)
        if (s.Menu[i].caption.trimmed() == text)
            return i;
    return -1;
}

} // namespace

// ---------------------------------------------------------------- state

State::State() : procedures(links<Procedures>())
{
    // Panels 1 and 2 start with PanelRows empty rows each, the size AnzQbSdTxt restores on every
    // call.
    Vortext[0] = HeadingBox{};
    resetLabels();
    for (int t = 1; t <= 2; ++t)
        QbSdTxt[t] = QStringList(PanelRows, QString());
}

void State::resetLabels()
{
    // Two labels stay in each column, blanked, and only row 1 counts as shown until waitForRow
    // sets ZeilenAnz again.
    Menu.resize(2);
    Menu1.resize(2);
    for (auto* column : {&Menu, &Menu1})
        for (MenuLabel& l : *column) {
            l.visible = false;
            l.caption.clear();
            l.hotKey.clear();
            l.submenu.clear();
        }
    ZeilenAnz = 1;
}

void State::Menu_Click(int index)
{
    // The band, the title and its rule cannot be chosen.
    if (index >= 3) {
        WahlZeile = index;
        // Tag "1" is what ends the loop in waitForChoice.
        Tag = QStringLiteral("1");
    }
}

void State::Form_KeyPress(QChar key)
{
    // Hot keys count only while waitForRow is waiting; the key is upper-cased, so a typed "a"
    // matches hot key "A".
    if (!TastWarten)
        return;
    const QString k = QString(key).toUpper();
    if (HotKeys.contains(k)) {
        TastWahl = k;
        Tag = QStringLiteral("1");
    }
}

void State::escapePressed()
{
    if (!TastWarten)
        return;
    // Escape chooses the cancel row, or the back row where the menu has no cancel row.
    int row = rowOfCaption(*this, ResStr(1501, 0, prog().LangNr));
    if (row < 0)
        row = rowOfCaption(*this, ResStr(1504, 0, prog().LangNr));
    if (row >= 0)
        Menu_Click(row);
}

bool State::choosable(int row) const
{
    // A row must lie between 3 and both the last label and ZeilenAnz to be chosen.
    if (row < 3 || row >= int(Menu.size()) || row > ZeilenAnz)
        return false;
    const MenuLabel& m = Menu[size_t(row)];
    if (!m.visible)
        return false;
    // A menu file's items have their hot key; its headings, rules and
    // continuation lines have none. The housing menus choose every row but
    // their rule by click.
    if (!m.hotKey.isEmpty())
        return true;
    const QString shown = m.caption.trimmed();
    return Spalte2 && !shown.isEmpty() && shown != kRule;
}

int State::nextChoosableRow(int row, int step) const
{
    // Walks with wrap-around and tries each row once. A start outside the rows begins just before
    // the first or just after the last; e.g. last 6, row 6, step 1: 7 wraps to 3. Returns -1 when
    // no row can be chosen.
    const int last = std::min(int(Menu.size()) - 1, ZeilenAnz);
    const int count = last - 2;
    if (count <= 0)
        return -1;
    int r = row < 3 || row > last ? (step > 0 ? 2 : last + 1) : row;
    for (int i = 0; i < count; ++i) {
        r += step;
        if (r > last)
            r = 3;
        else if (r < 3)
            r = last;
        if (choosable(r))
            return r;
    }
    return -1;
}

void State::Selbox_KeyPress(int keyAscii)
{
    // Only Enter (13) confirms the list; other keys leave selboxTag as it is.
    if (keyAscii == 13)
        selboxTag = QStringLiteral("0");
}

void State::Selbox_MouseUp()
{
    selboxTag = QStringLiteral("0");
}

State& state()
{
    return subsystemStates().state<State>();
}

void Load(QObject* owner)
{
    State& s = state();
    // The list and the linked procedures survive the reset; every other field starts fresh.
    QStringList items = s.Selbox; // filled by the caller before the command
    Procedures procedures = s.procedures;
    s = State();
    s.Selbox = items;
    s.procedures = procedures;
    s.owner = owner;
    s.loaded = true;
    notifyWindow("load");
}

void Unload()
{
    State& s = state();
    // Nothing to undo when the window was never loaded and no list waits; otherwise the list is
    // dropped too, and only the procedures stay.
    if (!s.loaded && s.Selbox.isEmpty())
        return;
    Procedures procedures = s.procedures;
    s = State();
    s.procedures = procedures;
    notifyWindow("unload");
}

void Refresh()
{
    // Before Load, or after Unload, the window is not told of changes.
    if (state().loaded)
        notifyWindow("update");
}

void applyMenuAnswer(State& s, const Answer& a)
{
    // Cancel, back and help are answered by clicking the row whose caption is that resource text.
    // Without a cancel row the menu is marked abandoned and ended, so waitForRow returns nullopt;
    // a missing back or help row throws. After these come, in order, row index, hot key, exact
    // item code and code path.
    const bool cancel = a.cancelled || a.text == QLatin1String("ABBRUCH");
    if (cancel || a.text == QLatin1String("BACK") || a.text == QLatin1String("HELP")) {
        const int offset = cancel ? 1501 : a.text == QLatin1String("BACK") ? 1504 : 1505;
        const int row = rowOfCaption(s, ResStr(offset, 0, prog().LangNr));
        if (row >= 0) {
            s.Menu_Click(row);
        } else if (cancel) {
            // Nobody can choose (a batch run): the menu must end, not show again.
            s.abandoned = true;
            s.Tag = QStringLiteral("1");
        } else {
            throw TarnError(QStringLiteral("The menu offers no %1 row").arg(a.text));
        }
        return;
    }
    if (a.row) {
        s.Menu_Click(*a.row);
        return;
    }
    if (a.menuKey) {
        s.Form_KeyPress(*a.menuKey);
        return;
    }
    const int last = int(s.Menu.size()) - 1;
    for (int i = 3; i <= last; ++i) {
        if (s.Menu[i].caption.trimmed() != kRule && menuRowCode(s.Menu[i].caption) == a.text) {
            s.Menu_Click(i);
            return;
        }
    }
    // A path: the longest code of an item with a submenu that begins the text.
    int best = -1;
    qsizetype bestLength = 0;
    // E.g. rows with submenus and codes "1" and "12", answer "123": "12" is the longest prefix,
    // its row is clicked and "3" is left for the submenu to apply.
    for (int i = 3; i <= last; ++i) {
        const QString code = menuRowCode(s.Menu[i].caption);
        if (!s.Menu[i].submenu.isEmpty() && !code.isEmpty() && a.text.startsWith(code) && code.size() > bestLength) {
            best = i;
            bestLength = code.size();
        }
    }
    if (best < 0)
        throw TarnError(QStringLiteral("The menu has no item \"%1\"").arg(a.text));
    s.pendingPath = a.text.mid(bestLength);
    s.Menu_Click(best);
}

void applySelectAnswer(State& s, const Answer& a)
{
    if (a.row) {
        // The caller reads the list only at an index within it, so an out-of-range row yields no
        // choice. A designation is matched with both sides trimmed, and a text that matches
        // nothing throws.
        s.selboxIndex = *a.row;
    } else {
        s.selboxIndex = -1;
        for (int i = 0; i < s.Selbox.size(); ++i)
            if (s.Selbox[i].trimmed() == a.text.trimmed()) {
                s.selboxIndex = i;
                break;
            }
        if (s.selboxIndex < 0)
            throw TarnError(QStringLiteral("The list has no designation \"%1\"").arg(a.text));
    }
    s.Selbox_MouseUp();
}

// ---------------------------------------------------------------- side panels

void AnzQbSdTxt(int TabNr, const QString& AnzTxt)
{
    State& s = state();
    // Each call clears the panel to PanelRows empty rows before filling it. Empty pieces are
    // skipped, so "a,,b" fills rows 0 and 1, and the loop ends once ParseString sets pos to 0.
    if (TabNr < 1 || TabNr > 2)
        throw TarnError(QStringLiteral("Subscript out of range"), ErrNo::SubscriptOutOfRange);
    QStringList& panel = s.QbSdTxt[TabNr];
    panel = QStringList(PanelRows, QString());
    // The pi of factor keys travels as its marker so that the splitter sees one
    // character per byte.
    QString list = AnzTxt;
    list.replace(PiChar, PiMark);
    int row = 0;
    int pos = 1;
    do {
        QString piece = ParseString(pos, list, QStringLiteral(","));
        if (piece.isEmpty())
            continue;
        piece.replace(PiMark, PiChar);
        if (row < panel.size())
            panel[row] = piece;
        else
            panel << piece; // more rows than the panel has: it grows and scrolls
        ++row;
    } while (pos != 0);
    Refresh();
}

// ---------------------------------------------------------------- menu interpreter

namespace {
// Where a menu of the chain stands: its file and chapter, the text and the
// designation shown for the items chosen before it, its depth and its place.
struct MenuLevel {
    QString APop, Kap, AnzTxt, Bez;
    int PopNr = 0;
    int left = 0;
    int top = 0;
};

// Layout: the band, the title, then the rows overlapping by 15 twips.
void layOutMenu(State& s, const MenuRows& m, int left, int top)
{
    // The menu gets n+1 labels, at least two; label i (i at least 1) sits at top +
    // i*(LabelHeight-15). Captions are indented by five spaces, which every reader trims away
    // again.
    const int n = m.last();
    s.Menu.assign(std::max(n + 1, 2), MenuLabel{});
    for (int i = 0; i < int(s.Menu.size()); ++i) {
        MenuLabel& l = s.Menu[i];
        l.left = left;
        l.height = LabelHeight;
        l.top = i == 0 ? top : i == 1 ? top + LabelHeight - 15 : top + (LabelHeight - 15) * i;
        l.visible = true;
        if (i >= 1 && i <= n) {
            l.caption = QString(5, u' ') + m.rows[i].text;
            l.hotKey = m.rows[i].hotKey;
            l.submenu = m.rows[i].submenu;
        }
    }
    s.Menu[1].bold = true;
    s.Menu1.resize(2);
}

// Waits for a row: clicked or by its hot key; a row marked "-" gives the one
// above it. Nullopt when nobody can choose.
std::optional<int> waitForRow(State& s, const MenuRows& m, const QString& key)
{
    // ZeilenAnz bounds the rows that can be chosen, and Tag "0" opens the wait.
    const int n = m.last();
    s.ZeilenAnz = n;
    s.Tag = QStringLiteral("0");
    s.TastWahl.clear();
    s.TastWarten = true;
    waitForChoice(key, n >= 1 ? m.rows[1].text : QString());
    s.TastWarten = false;

    // The abandoned flag is cleared here, so the next menu is not cancelled by it.
    if (std::exchange(s.abandoned, false)) {
        s.resetLabels();
        return std::nullopt;
    }
    if (!s.TastWahl.isEmpty()) {
        const QString typed = s.TastWahl.toUpper();
        // A typed hot key is searched from the bottom up, so the last row with that key wins.
        for (int r = n; r >= 1; --r)
            if (m.rows[r].hotKey == typed) {
                s.WahlZeile = r;
                break;
            }
    }
    // A row out of range counts as 0. Rows marked "-" fall back upward; e.g. with rows 5 and 6
    // marked, choosing 6 gives 4.
    int row = (s.WahlZeile >= 0 && s.WahlZeile <= n) ? s.WahlZeile : 0;
    while (row > 0 && m.rows[row].state == QLatin1String("-"))
        --row;
    s.WahlZeile = row;
    return row;
}

// The return value of a standard item: help 4, back 2, cancel 1; 0 for any
// other row.
int standardItemMode(const QString& caption, const StandardItems& items)
{
    // Compared with the trimmed caption; the three texts are the resource texts 1505, 1504 and
    // 1501 in the current language.
    if (caption == items.help)
        return 4;
    if (caption == items.back)
        return 2;
    if (caption == items.cancel)
        return 1;
    return 0;
}

// Submenu: one column further right, below a heading box with the item. Its
// code is appended to kz when a choice ends it; the result is its return value.
int runSubmenu(const MenuLevel& level, const QString& caption, const QString& submenu, QString& kz)
{
    State& s = state();
    // T is the text shown so far plus the chosen code. A submenu written ">" names its chapter by
    // that code: the code itself at chapter "hg", otherwise chapter plus code, e.g. "ab" and "3"
    // give "ab3".
    const QString T = level.AnzTxt + kz;
    const QString C = submenu != QLatin1String(">") ? submenu : level.Kap == QLatin1String("hg") ? kz : level.Kap + kz;
    HeadingBox& box = s.Vortext[level.PopNr];
    // The heading box shows the item's caption without its last four characters, at this level's
    // place.
    box.text = caption.left(std::max<qsizetype>(0, caption.size() - 4));
    box.left = level.left;
    box.top = level.top;
    box.visible = true;
    const int boxHeight = int(std::lround(TextHeight * 1.2));
    AnzQbSdTxt(1, level.Bez + T);

    int subTop = level.top + boxHeight;
    QString K2;
    // The submenu opens one level deeper, just below the heading box.
    const int sub = BEBacTecWahl(level.APop, C, T, K2, level.Bez, level.PopNr + 1, subTop, 3);

    // Afterwards the boxes of deeper levels are removed, while box 0 is blanked and put back at
    // its home position.
    if (level.PopNr > 0) {
        s.Vortext.erase(level.PopNr);
    } else {
        HeadingBox& first = s.Vortext[0];
        first.text.clear();
        first.left = 240;
        first.top = 120;
    }
    if (sub == 0)
        kz += K2;
    return sub;
}
} // namespace

// Returns 0 when an item ends the choice, with its code path in kz, 1 on cancel or when nobody can
// choose, 2 on back and 4 on help. A missing chapter returns 0 with an empty kz.
int BEBacTecWahl(const QString& APop, const QString& Kap, const QString& AnzTxt, QString& kz, const QString& Bez,
                 int PopNr, int& ComTop, int AddButt)
{
    State& s = state();
    const int lang = prog().LangNr;
    s.ZeilenAnz = 1;
    if (ComTop == 0)
        ComTop = 400;
    // E.g. PopNr 2 gives a left edge of 2000.
    const int left = checked16(long(PopNr) * 800 + 400);
    const StandardItems items{AddButt, ResStr(1505, 0, lang), ResStr(1504, 0, lang), ResStr(1501, 0, lang)};
    s.HotKeys.clear();
    kz.clear();
    const QString file = APop + QStringLiteral(".pop");
    const QString key = dialogueKey(APop, Kap);
    const MenuLevel level{APop, Kap, AnzTxt, Bez, PopNr, left, ComTop};

    for (;;) {
        // 1. The chapter's rows
        const MenuChapter chapter = readMenuChapter(file, Kap);
        if (!chapter.found) {
            kz.clear();
            return 0;
        }
        s.WahlZeile = 0;
        const MenuRows m = buildMenuRows(chapter.lines, items);
        s.HotKeys = m.hotKeys;
        layOutMenu(s, m, left, ComTop);

        // 2. The choice
        const std::optional<int> chosen = waitForRow(s, m, key);
        if (!chosen)
            return 1;
        const int row = *chosen;
        const QString S = row > 0 ? s.Menu[row].caption.trimmed() : QString();
        s.resetLabels();
        // A row marked "0" shows the same menu again.
        if (m.rows[row].state == QLatin1String("0"))
            continue;
        if (const int mode = standardItemMode(S, items); mode > 0)
            return mode;

        // 3. The item's code, and its submenu
        kz = menuRowCode(S);
        const QString submenu = m.rows[row].submenu;
        if (submenu.isEmpty())
            return 0;
        const int sub = runSubmenu(level, S, submenu, kz);
        // Any other result of the submenu shows this menu again; on back, side panel 1 first gets
        // this level's text back.
        if (sub == 0 || sub == 1)
            return sub;
        if (sub == 2)
            AnzQbSdTxt(1, Bez + AnzTxt);
    }
}

// ---------------------------------------------------------------- entry commands

void RunPrognoseBE(QString& Ret)
{
    // Each step runs guarded, and a failed step ends the command at once.
    ErrPtnr::CallStack(QStringLiteral("[frmBEProgEin] Public Sub RunPrognoseBE(Ret$)"));
    ErrPtnr::CallStackParam(QStringLiteral("Ret$"), Ret);
    State& s = state();
    auto step = [](auto&& body) {
        return ErrPtnr::guarded(QStringLiteral("frmBEProgEin"), QStringLiteral("RunPrognoseBE"), false, [&] {
            body();
            return true;
        });
    };

    if (!step([&] {
            Load();
            const qsizetype eq = Ret.indexOf(u'=');
            // The caption names the text after the first "=" of Ret, or all of Ret when it has
            // none.
            s.caption = windowCaption(1759, eq >= 0 ? Ret.mid(eq + 1) : Ret);
            s.ZeilenAnz = 1;
            Refresh();
        }))
        return;

    if (Ret == QLatin1String("Select")) {
        bool chosen = false;
        if (!step([&] {
                Ret.clear();
                if (s.Selbox.isEmpty())
                    return; // nothing to choose from: the command ends as cancelled
                s.selboxVisible = true;
                HeadingBox& box = s.Vortext[0];
                box.text = QStringLiteral("   ") + ResText(QStringLiteral("114"), prog().LangNr, true) +
                           QStringLiteral("   ");
                box.fontSize = 9;
                box.bold = true;
                box.visible = true;
                // Asks until a valid index names a designation, or until the question is
                // cancelled.
                while (Ret.isEmpty()) {
                    s.selboxIndex = -1;
                    s.selboxTag = QStringLiteral("1");
                    Question q;
                    q.key = QStringLiteral("Selbox");
                    q.text = box.text.trimmed();
                    q.choices = s.Selbox;
                    const Answer a = ui().askSelection(q, s);
                    if (a.cancelled)
                        break;
                    if (!a.applied)
                        applySelectAnswer(s, a);
                    if (s.selboxIndex >= 0 && s.selboxIndex < s.Selbox.size())
                        Ret = s.Selbox[s.selboxIndex].trimmed();
                }
                chosen = !Ret.isEmpty();
                box = HeadingBox{};
                s.Selbox.clear();
                s.selboxVisible = false;
                Refresh();
            }))
            return;
        // No choice, or an empty list, ends the command with "ABBRUCH" and unloads the window.
        if (!chosen) {
            Ret = QStringLiteral("ABBRUCH");
            Unload();
            return;
        }
    }
    if (!step([&] { s.procedures.PrognoseBt(Ret); }))
        return;
    step([] { Unload(); });
}

void ShowPredictedComponent(const QString& designation)
{
    State& s = state();
    s.caption = windowCaption(1759, designation);
    Refresh();
}

void RunDiaStress(QString& Ret, QObject* Owner, int M_Edit)
{
    Load(Owner);
    State& s = state();
    s.caption = windowCaption(1761, withPiShown(Ret));
    s.ZeilenAnz = 1;
    Refresh();
    // The destructor unloads the window even when the procedure throws.
    struct Unloader {
        ~Unloader() { Unload(); }
    } unloader;
    s.procedures.PosStressEingabe(Ret, M_Edit);
}

QString RunEingabe()
{
    Load();
    State& s = state();
    s.caption = windowCaption(1760);
    s.ZeilenAnz = 1;
    Refresh();
    struct Unloader {
        ~Unloader() { Unload(); }
    } unloader;
    QString R;
    s.procedures.EingabeBauteil(R);
    return R;
}

namespace {
// Mode 0 gives the chosen code; modes 1, 2 and 4 give the words applyMenuAnswer understands; any
// other mode gives an empty text.
QString resultWord(int mode, const QString& chosen)
{
    switch (mode) {
    case 0: return chosen;
    case 1: return QStringLiteral("ABBRUCH");
    case 2: return QStringLiteral("BACK");
    case 4: return QStringLiteral("HELP");
    default: return QString();
    }
}

// Loads a small window with a caption for the scope of one command and unloads it on leaving,
// exceptions included.
struct SmallWindow {
    SmallWindow(int captionOffset, QObject* owner)
    {
        Load(owner);
        makeSmall();
        state().caption = windowCaption(captionOffset);
        state().ZeilenAnz = 1;
        Refresh();
    }
    ~SmallWindow() { Unload(); }
};
} // namespace

QString RunWahlBacsonst(const QString& DiaAdr, const QString& PopStr, int CapNr, QObject* Owner, int AddButt)
{
    SmallWindow window(1759 + CapNr, Owner);
    QString K;
    int top = 800;
    // Level 2 puts the menu's left edge at 2000, starting 800 from the top.
    const int M = BEBacTecWahl(prog().LangDir + DiaAdr, PopStr, QString(), K, QString(), 2, top, AddButt);
    return resultWord(M, K);
}

QString RunWahlGecsonst(int CapNr, QObject* Owner)
{
    SmallWindow window(1759 + CapNr, Owner);
    QString G, P, E;
    const int M = BEGehWahl(G, P, E, 0);
    return resultWord(M, G);
}

void RunPrognoseQSL(const QString& progmodus)
{
    SmallWindow window(1763, nullptr);
    state().procedures.PrognoseQsl(QString(), progmodus, false);
}

} // namespace frmBEProgEin
