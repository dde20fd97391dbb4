/*
 * Walks the user through the stress details of one component with input screens and menus picked
 * by the component's class code, and writes each answer as a ",Key=value" item into the shared S
 * work string. Bac, Tec, Gec, Rte and Vf are read from the Q work string when the walk is set up,
 * and the Norm global parameter decides whether the military quality is asked. When the caller
 * passes a vector, each item added or cleared is also recorded there in the order it happens.
 * Escape in a screen ends the whole walk through an exception that BelastEin catches, leaving
 * "ABBRUCH" in Ret.
 */
#include "component_entry/belastein.h"
#include "frame/entrycheck.h"
#include "frame/interaction.h"
#include "frame/workslots.h"
#include "calculation/conditions.h"
#include "calculation/systdb.h"
#include "component_entry/entrysteps.h"
#include "component_entry/listlines.h"
#include "component_entry/milqkwahl.h"
#include "dialogue/beprogein.h"
#include "dialogue/dia.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/restext.h"

namespace {

// The language directory file whose chapters hold every menu and several of the screens.
const QString kDiv = QStringLiteral("btx\\div");

// Escape in an input screen: the entry ends there, with no further question.
struct EntryCancelled {};

// One walk: run() asks the common items first, then the branch for the class given by Bac's first
// digit, then the share item; Ret and the change list belong to the caller.
class StressEntry {
public:
    StressEntry(const QString& entryMode, QString& ret, std::vector<StressItem>* changedItems)
        : mode(entryMode), Ret(ret), changes(changedItems)
    {
        Program& p = prog();
        Norm = GetParam(p.WorkStr[Slot::GlPar], QStringLiteral("Norm"));
        const QString& q = p.WorkStr[Slot::Q];
        Bac = GetParam(q, QStringLiteral("Bac"));
        // Prefixes of the class code: Bac 3240 gives d1 "3", d2 "32" and d3 "324"; a shorter code
        // gives shorter prefixes.
        d1 = Bac.left(1);
        d2 = Bac.left(2);
        d3 = Bac.left(3);
        Tec = GetParam(q, QStringLiteral("Tec"));
        t1 = Tec.left(1);
        // Upper-cased so the housing tests against CHIP, SONDER and the rest match whatever case Q
        // holds.
        G = GetParam(q, QStringLiteral("Gec")).toUpper();
        Rte = GetParam(q, QStringLiteral("Rte"));
        // The lower value of the Rte pair; class1 uses it to decide whether a SONDER housing still
        // gets the Nmw screen.
        rte1 = GetParamPair(q, QStringLiteral("Rte")).valueMin;
        Vf = GetParam(q, QStringLiteral("Vf"));
    }

    void run();

private:
    QString& S() { return prog().WorkStr[Slot::S]; }
    void refresh() { frmBEProgEin::AnzQbSdTxt(2, S()); }

    void append(const QString& key, const QString& value)
    {
        // The comma goes before every item, so an S that starts empty begins with one, which run()
        // strips at its end.
        S() += u',' + key + u'=' + value;
        if (changes)
            changes->push_back({key, value, false});
    }
    void appendIfAny(const QString& key, const QString& value)
    {
        if (!value.isEmpty())
            append(key, value);
    }
    void removeItem(const QString& key)
    {
        // The item is cleared by setting it to an empty value, and the change list gets a record
        // with its removal flag set.
        SetParam(S(), key, QString());
        if (changes)
            changes->push_back({key, QString(), true});
    }

    // An input screen of the language directory on entry field 1 (preset given);
    // the answer is field 1.
    QString screen(const QString& file, const QString& chapter, const QString& preset = QString())
    {
        QStringList& f = entry::felder();
        // Field 1 is written next, so the field list is padded until index 1 exists.
        while (f.size() < 2)
            f.append(QString());
        f[1] = preset;
        QString kz, startBis;
        DiaDIN(entry::langFile(file), chapter, kz, startBis, f, Ret);
        // The screens offer "Cancel with <ESC>": asking on, to drop every
        // answer at the end, would make the user answer for nothing.
        if (Ret == QLatin1String("ABBRUCH"))
            throw EntryCancelled{};
        return entry::field(1);
    }
    QString menu(const QString& chapter, const QString& Bez = QString(), int AddButt = 0, int* chosenMode = nullptr)
    {
        QString kz;
        // The return value tells which row or added button ended the menu; kz holds the code of
        // the chosen answer.
        const int m = entry::menu(kDiv, chapter, kz, Bez, 2, AddButt);
        if (chosenMode)
            *chosenMode = m;
        return kz;
    }
    bool grpOf(std::initializer_list<const char*> codes, const QString& d) const
    {
        for (const char* c : codes)
            if (d == QLatin1String(c))
                return true;
        return false;
    }
    bool noHousing() const { return grpOf({"CHIP", "???", "XXX"}, G); }

    // The operating voltage, asked again while it lies above what the
    // component or its class's voltage model allows (supplyProblem).
    void askVoltage()
    {
        // Escape in the screen throws out of this loop, so it ends either there or with an
        // accepted value.
        for (;;) {
            const QString ub = screen(QStringLiteral("btx\\uif"), QStringLiteral("ub")).trimmed();
            const QString problem = supplyProblem(prog().WorkStr[Slot::Q], readLeadingNumber(ub));
            if (!problem.isEmpty()) {
                showRefusal(QStringLiteral("Ub: ") + problem);
                continue;
            }
            // An empty answer adds no Ub item, though S is still redisplayed.
            appendIfAny(QStringLiteral("Ub"), ub);
            refresh();
            return;
        }
    }
    void askCurrent()
    {
        appendIfAny(QStringLiteral("Ib"), screen(QStringLiteral("btx\\uif"), QStringLiteral("ib")).trimmed());
        refresh();
    }
    void askDrift();
    void askUnits();
    void milQuality();
    void class1();
    void class2();
    void class3();
    void class4();
    void class5();
    bool zener();

    QString mode;
    QString& Ret;
    std::vector<StressItem>* changes;
    QString Norm, Bac, d1, d2, d3, Tec, t1, G, Rte, Vf;
    double rte1 = 0;
};

void StressEntry::askDrift()
{
    for (;;) {
        int m = 0;
        const QString kz = menu(QStringLiteral("drift"), QString(), 4, &m);
        // Button 4 of this menu is the help page.
        if (m == 4) {
            // Leaving the help page goes back to the menu; it cancels nothing.
            QString pageRet;
            DiaBTX(entry::langFile(QStringLiteral("btx\\drift.txt")), QString(), 0, pageRet, true);
            continue;
        }
        const QString a = kz.toUpper();
        // Answer 1 stores Drift=0, answer 2 stores Drift=1, and any other answer, an empty one
        // included, stores Drift=0/1.
        append(QStringLiteral("Drift"), a == QLatin1String("1")   ? QStringLiteral("0")
                                        : a == QLatin1String("2") ? QStringLiteral("1")
                                                                  : QStringLiteral("0/1"));
        refresh();
        return;
    }
}

void StressEntry::askUnits()
{
    // Without a Vf in Q there is no limit to check against, so no screen is shown.
    if (Vf.isEmpty())
        return;
    for (;;) {
        const QString v = entry::rtrim(screen(QStringLiteral("btx\\vftbzf"), QStringLiteral("vfi"), Vf));
        if (v.toUpper() == QLatin1String("H")) {
            MsgNoHelp();
            continue;
        }
        // A value above Vf is refused with message 74 and the screen comes again: with Vf 10,
        // typing 12 is refused and typing 8 stores Vfi=8.
        if (listing::num(Vf) < listing::num(v)) {
            Ret = QString::number(MsgBoxRes(QStringLiteral("74"), 0, prog().LangNr));
            continue;
        }
        // Keeping the preset or clearing the field adds no item.
        if (!v.isEmpty() && v != Vf)
            append(QStringLiteral("Vfi"), entry::ltrim(v));
        refresh();
        return;
    }
}

void StressEntry::milQuality()
{
    QString qkm, qem;
    // Groups 325, 377 and 34 skip the quality question; Qkm and qem then stay empty and add
    // nothing, but S is still redisplayed.
    if (d3 != QLatin1String("325") && d3 != QLatin1String("377") && d2 != QLatin1String("34")) {
        QString key;
        for (;;) {
            DiaDIK(entry::langFile(QStringLiteral("btx\\milq")), QStringLiteral("milqv"), key);
            // H or h asks for help, which this screen does not offer; the question is repeated.
            if (key != QLatin1String("H") && key != QLatin1String("h"))
                break;
            MsgNoHelp();
        }
        if (key == QLatin1String("1"))
            MilQkWahl(d1, qkm);
        else if (key == QLatin1String("2"))
            qem = screen(QStringLiteral("btx\\milq"), QStringLiteral("piqe"));
    }
    appendIfAny(QStringLiteral("Qkm"), qkm);
    appendIfAny(QString(PiMark) + QStringLiteral("qem"), entry::rtrim(qem));
    refresh();
}

void StressEntry::class1()
{
    // Group 11 gets nothing here, and run() also skips its share menu.
    if (d2 == QLatin1String("11"))
        return;
    const QString tei = entry::rtrim(screen(QStringLiteral("btx\\hl"), QStringLiteral("teie")));
    appendIfAny(QStringLiteral("Tei"), tei);
    refresh();
    // Nmw is asked only when no Tei was given and the housing is known: any housing but SONDER, or
    // a SONDER with a nonzero lower Rte.
    if (tei.isEmpty() && !noHousing() && (G != QLatin1String("SONDER") || rte1 != 0)) {
        appendIfAny(QStringLiteral("Nmw"), entry::rtrim(screen(QStringLiteral("btx\\hl"), QStringLiteral("nmw"))));
        refresh();
    }
    if (d2 == QLatin1String("14") && grpOf({"40", "41"}, Tec.left(2)))
        askVoltage();
    if (d3 == QLatin1String("161"))
        askVoltage();
    if (Bac == QLatin1String("1312"))
        askDrift();
    if (d2 == QLatin1String("16"))
        askDrift();
}

// The Zener choice; true when it settled the self-heating.
bool StressEntry::zener()
{
    const QString z = menu(QStringLiteral("zener"), QStringLiteral("Tei"));
    if (z == QLatin1String("0") || z == QLatin1String("2")) {
        double Tref = 0;
        LesSin(prog().WorkStr[Slot::Q], 0, QStringLiteral("Tref"), Tref);
        // A class without a reference temperature is taken as one of 40 degrees.
        double d = Tref == 0 ? 0 : Tref - 40;
        // Tref 0 and Tref 40 both give 0 and so end at 30; Tref 65 gives 25.
        if (d == 0)
            d = 30;
        const QString value = plainSingle(d);
        // With d 25, answer 0 stores Tei=0/25 and settles the question; answer 2 stores Tei=25
        // without redisplay and returns false, so class2 still asks the Tei screen, whose answer
        // replaces it.
        if (z == QLatin1String("0")) {
            append(QStringLiteral("Tei"), QStringLiteral("0/") + value);
            refresh();
            return true;
        }
        append(QStringLiteral("Tei"), value);
        return false;
    }
    // Answer 1 stores Tei=0; any other answer stores nothing and leaves the question open.
    if (z == QLatin1String("1")) {
        append(QStringLiteral("Tei"), QStringLiteral("0"));
        refresh();
        return true;
    }
    return false;
}

void StressEntry::class2()
{
    if (d3 == QLatin1String("214")) {
        appendIfAny(QStringLiteral("Rtk"),
                    entry::rtrim(screen(QStringLiteral("btx\\tsabrth"), QStringLiteral("rtk"))));
        refresh();
    }
    if (d3 == QLatin1String("212"))
        askUnits();
    bool settled = false;
    if (d3 == QLatin1String("223") || d3 == QLatin1String("224"))
        settled = zener();
    // Group 23 gets neither the Tei nor the Nmw screen.
    if (!settled && d2 != QLatin1String("23")) {
        const QString tei = entry::rtrim(screen(QStringLiteral("btx\\hl"), QStringLiteral("teie")));
        if (!tei.isEmpty()) {
            // A typed Tei replaces any Tei that zener() stored as a default.
            removeItem(QStringLiteral("Tei"));
            append(QStringLiteral("Tei"), tei);
            refresh();
        } else if (!(Rte.isEmpty() && grpOf({"CHIP", "???", "XXX", "SONDER"}, G))) {
            const QString nmw = entry::rtrim(screen(QStringLiteral("btx\\hl"), QStringLiteral("nmw")));
            if (!nmw.isEmpty()) {
                // Tei and Nmw exclude each other here: a given Nmw clears a Tei stored earlier.
                if (!GetParam(S(), QStringLiteral("Tei")).isEmpty())
                    removeItem(QStringLiteral("Tei"));
                append(QStringLiteral("Nmw"), nmw);
            }
            refresh();
        }
    }
    if (d2 == QLatin1String("21"))
        askVoltage();
    if (d3 == QLatin1String("211") && t1 == QLatin1String("1"))
        askDrift();
    if (grpOf({"212", "213", "221", "222"}, d3))
        askDrift();
}

void StressEntry::class3()
{
    if (grpOf({"31", "32", "33"}, d2)) {
        const QString tei = entry::rtrim(screen(QStringLiteral("btx\\hl"), QStringLiteral("teie")));
        if (!tei.isEmpty()) {
            append(QStringLiteral("Tei"), tei);
            refresh();
        } else if (!G.isEmpty() && !noHousing() && (G != QLatin1String("SONDER") || !Rte.isEmpty())) {
            appendIfAny(QStringLiteral("Nmw"),
                        entry::rtrim(screen(QStringLiteral("btx\\hl"), QStringLiteral("nmw"))));
            refresh();
        }
    }
    if (d3 == QLatin1String("311") || d2 == QLatin1String("37"))
        askVoltage();
    // The two ranges overlap, so every Bac from 3210 to 3252 gets the current screen, 3240 for
    // example.
    const double n = listing::num(Bac);
    if ((n >= 3210 && n <= 3244) || (n >= 3230 && n <= 3252))
        askCurrent();
    // No redisplay here; run() refreshes after the class branch returns.
    if (d3 == QLatin1String("325") || d3 == QLatin1String("326"))
        appendIfAny(QStringLiteral("Degr"), entry::ltrim(screen(kDiv, QStringLiteral("degr"))));
}

void StressEntry::class4()
{
    if ((d3 == QLatin1String("411") && grpOf({"2", "3", "4"}, t1))
        || (d3 == QLatin1String("414") && grpOf({"1", "2"}, t1))) {
        const QString a = menu(QStringLiteral("qklyk"), QStringLiteral("Qks"));
        // Answers other than 1 and 2 add no Qks item.
        if (a == QLatin1String("1"))
            append(QStringLiteral("Qks"), QStringLiteral("LL"));
        else if (a == QLatin1String("2"))
            append(QStringLiteral("Qks"), QStringLiteral("GP"));
        refresh();
    }
    if (d2 == QLatin1String("41")) {
        appendIfAny(QStringLiteral("Tei"), screen(kDiv, QStringLiteral("tei")).trimmed());
        refresh();
        askVoltage();
    } else if (d2 == QLatin1String("42") || d2 == QLatin1String("43")) {
        appendIfAny(QStringLiteral("Tei"), screen(kDiv, QStringLiteral("tei")).trimmed());
    }
}

void StressEntry::class5()
{
    askUnits();
    // The fourth character of Bac decides; a 53 code whose fourth digit is 2 gets no Tei screen.
    if (d2 == QLatin1String("53") && Bac.mid(3, 1) != QLatin1String("2")) {
        appendIfAny(QStringLiteral("Tei"), screen(kDiv, QStringLiteral("tei")).trimmed());
        refresh();
    }
    // 541 and 542 stop after the units, so they get none of the menus below.
    if (d3 == QLatin1String("541") || d3 == QLatin1String("542"))
        return;
    if (d2 == QLatin1String("53") || d2 == QLatin1String("54")) {
        const QString a = menu(QStringLiteral("lab"));
        // Answer 0 means none and adds no item.
        if (a != QLatin1String("0"))
            append(QStringLiteral("Lab"), a);
        // A string comparison: "1" and any answer sorting after "0" open the class menu, while an
        // empty answer does not.
        if (a > QLatin1String("0")) {
            const QString k = menu(QStringLiteral("trcl"));
            if (k != QLatin1String("0"))
                append(QStringLiteral("Kl"), k);
        }
        refresh();
    }
    if (grpOf({"532", "533", "545"}, d3)) {
        const QString c = menu(QStringLiteral("acdc"));
        if (c != QLatin1String("0"))
            append(QStringLiteral("Acdc"), c);
        refresh();
    }
    if (grpOf({"53", "54", "55"}, d2)) {
        appendIfAny(QStringLiteral("Sh"), screen(kDiv, QStringLiteral("sh")).trimmed());
        refresh();
    }
    if (d2 == QLatin1String("53")) {
        const QString r = menu(QStringLiteral("akr"));
        if (r != QLatin1String("0"))
            append(QStringLiteral("Akr"), r);
        refresh();
    }
    if (d2 == QLatin1String("55")) {
        askVoltage();
        askCurrent();
    }
}

void StressEntry::run()
{
    // Dtu is asked only in QSL mode, never for group 37, and within class 5 only for group 53.
    if (mode == QLatin1String("QSL") && d2 != QLatin1String("37")
        && !(d1 == QLatin1String("5") && d2 != QLatin1String("53"))) {
        appendIfAny(QStringLiteral("Dtu"), entry::ltrim(screen(QStringLiteral("qsl\\kopfpos"), QStringLiteral("dtu"))));
        refresh();
    }
    if (Norm.contains(u'2'))
        milQuality();
    // A first digit that is not 1 to 5 runs no class branch.
    switch (int(listing::num(d1))) {
    case 1: class1(); break;
    case 2: class2(); break;
    case 3: class3(); break;
    case 4: class4(); break;
    case 5: class5(); break;
    default: break;
    }
    refresh();
    // The share menu comes for class 1 except group 11, for groups 21 and 32, and for classes 4
    // and 5 once S holds a Tei.
    if ((d1 == QLatin1String("1") && d2 != QLatin1String("11")) || d2 == QLatin1String("21")
        || d2 == QLatin1String("32")
        || ((d1 == QLatin1String("4") || d1 == QLatin1String("5"))
            && !GetParam(S(), QStringLiteral("Tei")).isEmpty())) {
        // With its cancel row, which Escape chooses as in every menu: it cancels
        // the entry, as a cancelled screen does, and never stands for
        // continuous operation, which has its own row.
        int chosen = 0;
        const QString zf = menu(QStringLiteral("zf"), QString(), 1, &chosen);
        // The cancel row sets Ret directly without an exception, so the answers already in S stay
        // and the walk ends normally.
        if (chosen == 1) {
            Ret = QStringLiteral("ABBRUCH");
        } else if (zf == QLatin1String("2")) {
            const QString share = entry::rtrim(screen(QStringLiteral("btx\\vftbzf"), QStringLiteral("zfe")));
            if (!share.isEmpty()) {
                append(QStringLiteral("Zf"), share + u'%');
                refresh();
            }
        }
    }
    // Removes the comma put before the first item when S started empty.
    if (S().startsWith(u','))
        S().remove(0, 1);
}

} // namespace

// Runs one walk on a temporary; on return Ret holds "ABBRUCH" after Escape or the cancel row,
// otherwise what the last dialogue left there.
void BelastEin(const QString& Mode, QString& Ret, std::vector<StressItem>* changes)
{
    try {
        StressEntry(Mode, Ret, changes).run();
    } catch (const EntryCancelled&) {
        // Items appended before the cancel remain in S and in the change list.
        Ret = QStringLiteral("ABBRUCH");
    }
}
