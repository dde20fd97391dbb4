/*
 * Guides the user through entering one component's class, technology and class-specific data. The
 * answers are built up as key=value items in the Q work string, and that list is shown after each
 * answer. EingabeBauteil runs an Entry, whose loop moves between the re-entry points of Go: the
 * class menu, the technology with a table check, the complexity, then the individual rate and the
 * class block chosen by the first digit of the class. Each question returns 0 for on, 1 for cancel
 * and 2 for back. A cancel anywhere ends the entry with Ret set to "ABBRUCH", and a back leads to
 * that step's own target.
 */
#include "component_entry/eingabebauteil.h"
#include "frame/workslots.h"
#include "component_entry/eingabetec.h"
#include "component_entry/entrysteps.h"
#include "component_entry/klassendialoge.h"
#include "calculation/norm.h"
#include "calculation/systdb.h"
#include "dialogue/beprogein.h"
#include "dialogue/dia.h"
#include "frame/entrycheck.h"
#include "frame/formatters.h"
#include "frame/interaction.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/restext.h"

namespace {

// Result word of a cancelled entry; run also clears it from Ret when a table look-up left it there
// on an entry that finished.
const QString kAbbruch = QStringLiteral("ABBRUCH");

// Where a step leads next: on, cancel the entry, or one of the re-entry points.
enum class Go { On, Cancel, ClassMenu, Technology, Complexity, BackRule };

// How screenStep trims the typed field: Right strips trailing blanks and Both strips both sides.
// Left strips only leading blanks but treats an all-blank field as empty.
enum class Trim { Right, Both, Left };

double num(const QString& text)
{
    return readLeadingNumber(text);
}

// The entry's comma-separated key=value list, which every step edits and shows.
QString& list()
{
    return prog().WorkStr[Slot::Q];
}

// SetParam with an empty value is used to take each key of the comma-separated key list out of the
// entry's list.
void removeKeys(const QString& keys)
{
    SetParam(list(), keys, QString());
}

// An empty answer leaves the key absent rather than writing an empty item.
void setIfAny(const QString& key, const QString& value)
{
    if (!value.isEmpty())
        SetParam(list(), key, value);
}

void showList()
{
    entry::panel(list());
}

// Every "Err=BacFit" item of the F section.
void dropBacFit(QString& section)
{
    QStringList items = section.split(u',');
    items.removeAll(QStringLiteral("Err=BacFit"));
    section = items.join(u',');
}

// Holds one entry's answers between steps: the class code and its prefixes, the technology and its
// prefixes, the rate range and Dcode from the check, K1 with its gate count, and the housing
// answers that later questions reuse.
class Entry {
public:
    explicit Entry(QString& ret) : Ret(ret) {}
    void run();

private:
    // ---- steps of the frame
    Go classMenu();
    Go technology();
    Go check();
    Go complexity();
    Go individualRate();
    Go classBlock();
    // Target of a back whose step has no fixed one: the technology question when the list already
    // has a technology code above 0, otherwise the class menu.
    Go backRule() const { return num(GetParam(list(), QStringLiteral("Tec"))) > 0 ? Go::Technology : Go::ClassMenu; }

    // ---- class blocks
    Go class1();
    Go chipSize();
    Go asicFactor();
    Go class2();
    Go class3();
    Go class4();
    Go class5();
    Go class7();

    // ---- questions; each returns On, Cancel, or back (as Go::BackRule, which the
    // caller turns into its own target)
    int screenStep(const QString& file, const QString& chapter, const QString& key, Trim trim);
    int multipleFactor();
    int valueStep(const QString& chapter, const QString& typingChapter, const QString& key);
    int housing();
    bool typicalPowerCondition() const;

    QString& Ret;
    // d1, d2 and d3 are the first one, two and three characters of Bac, so Bac 3422 gives 3, 34
    // and 342; the class blocks branch on them, and d2 is what the comments call the group.
    QString Bac, d1, d2, d3;
    QString tec, t1, t2;
    // Rate range read by check or complexity; a non-zero sum means a rate is known, so
    // individualRate asks none.
    double Armin = 0, Armax = 0;
    QString Dcode;
    QString K1;
    double gates = 0;
    // Set when check could not verify the class data; it makes complexity cancel the entry for
    // class 1.
    bool checkFailed = false;
    QString Gec, Pin, Her;
};

void Entry::run()
{
    // Eleven empty field texts for the screens and an empty list before the first question.
    entry::felder() = QStringList(11);
    list().clear();

    // at is the current re-entry point. Each case turns its step's On into the next point, so a
    // Cancel from any step ends the loop, and any other target becomes the starting point of the
    // next turn.
    Go at = Go::ClassMenu;
    for (;;) {
        Go next = Go::On;
        switch (at) {
        case Go::ClassMenu:
            list().clear();
            next = classMenu();
            if (next == Go::On)
                next = Go::Technology;
            break;
        case Go::Technology:
            next = technology();
            if (next == Go::On)
                next = check();
            if (next == Go::On)
                next = Go::Complexity;
            break;
        case Go::Complexity:
            next = complexity();
            if (next != Go::On)
                break;
            showList();
            // An empty list here follows a failed check of a class other than 1, whose data were
            // dropped, so the entry starts again at the class menu.
            if (list().isEmpty()) {
                next = Go::ClassMenu;
                break;
            }
            next = individualRate();
            if (next != Go::On)
                break;
            showList();
            next = classBlock();
            if (next == Go::On) {
                if (Ret == kAbbruch) // a table look-up's word, not the user's
                    Ret.clear();
                return;
            }
            break;
        case Go::BackRule:
            next = backRule();
            break;
        case Go::On:
        case Go::Cancel:
            break;
        }
        if (next == Go::Cancel) {
            Ret = kAbbruch;
            return;
        }
        at = next;
    }
}

Go Entry::classMenu()
{
    entry::panel(QString());
    QString kz;
    const int m = entry::menu(QStringLiteral("btx\\bac"), QStringLiteral("hg"), kz, QStringLiteral("Bac="), 0, 1);
    // Only result 1 ends the entry here; any other result takes kz as the chosen class.
    if (m == 1)
        return Go::Cancel;
    // The class code is brought to four characters with "0", and the list restarts from it alone.
    Bac = FormStr(kz, 4, QStringLiteral("0"));
    list() = QStringLiteral("Bac=") + Bac;
    showList();
    d1 = Bac.left(1);
    d2 = Bac.left(2);
    d3 = Bac.left(3);
    return Go::On;
}

Go Entry::technology()
{
    // A new technology makes the items that depend on it invalid, so they are removed before it is
    // asked.
    removeKeys(QStringLiteral("Tec,K1,K2,Gec,Vf"));
    const int r = EingabeTec(Bac, tec);
    if (r == 1)
        return Go::Cancel;
    if (r == 2)
        return Go::ClassMenu;
    // t1 and t2 are set only from a non-empty code, and t2 only from two characters or more;
    // otherwise they keep their earlier values.
    if (!tec.isEmpty()) {
        SetParam(list(), QStringLiteral("Tec"), tec);
        t1 = tec.left(1);
        if (tec.size() > 1)
            t2 = tec.left(2);
    }
    return Go::On;
}

Go Entry::check()
{
    Program& p = prog();
    checkFailed = false;
    // Class 1 checks only the class here (mode 2), because its rate range is read once the
    // complexity is known; other classes read Armin, Armax and Dcode now.
    if (d1 == QLatin1String("1"))
        Ret = LesSin(list(), 0, QString(), {}, {}, {}, {}, 2);
    else
        Ret = LesSin(list(), 0, QStringLiteral("Armin,Armax,Dcode"), Armin, Armax, Dcode);
    if (Ret != kAbbruch) {
        // The class and technology are known now: a refusal of an earlier
        // attempt must not make the models skip the component.
        dropBacFit(p.WorkStr[Slot::F]);
        return Go::On;
    }
    // On "ABBRUCH" the Err item of the F work string says why. BacFit means the class and the
    // technology do not fit together, so message 96 names both and the user goes back to choose
    // again.
    const QString code = GetParam(p.WorkStr[Slot::F], QStringLiteral("Err"));
    if (code == QLatin1String("BacFit")) {
        MsgBoxRes(QStringLiteral("96"), 0, p.LangNr,
                  {GetParam(list(), QStringLiteral("Bac")), GetParam(list(), QStringLiteral("Tec"))});
        return Go::BackRule;
    }
    // Say why the component data are dropped before the entry goes on.
    const QString why = DalesXls(QStringLiteral("ERWA"), QStringLiteral("Fecode"), code,
                                 p.LangNr == 2 ? QStringLiteral("M2") : QStringLiteral("M1"));
    const QString head = p.LangNr == 2 ? QStringLiteral("The data of the component class %1 cannot be checked: %2")
                                       : QStringLiteral("Die Daten der Bauelementeklasse %1 sind nicht prüfbar: %2");
    ui().messageBox(QStringLiteral("ERWA"), head.arg(Bac, why.isEmpty() ? code : why), Mb::Exclamation);
    // Clearing the list and F lets run return to the class menu for classes other than 1;
    // checkFailed makes complexity cancel class 1.
    list().clear();
    p.WorkStr[Slot::F].clear();
    checkFailed = true;
    return Go::On;
}

Go Entry::complexity()
{
    Program& p = prog();
    // Removes everything that depends on the complexity before it is asked; only class 1 has a
    // complexity question.
    removeKeys(QStringLiteral("K1,K2,Are,Arem,Ari,Achip,Sac,Asic"));
    showList();
    if (d1 != QLatin1String("1"))
        return Go::On;
    const int r = KomplexWahl(K1);
    if (r == 1)
        return Go::Cancel;
    if (r == 2)
        return Go::BackRule;
    if (checkFailed)
        return Go::Cancel;
    setIfAny(QStringLiteral("K1"), K1);
    // Mode 1 reads the rate range for the class with its complexity. A non-empty result resets
    // Armin and Armax, so individualRate still asks a rate, and it may carry a K1max item.
    Ret = LesSin(list(), 0, QStringLiteral("Armin,Armax,Dcode"), Armin, Armax, Dcode, {}, 1);
    if (!Ret.isEmpty()) {
        Armin = 0;
        Armax = 0;
        const QString k1max = GetParam(Ret, QStringLiteral("K1max"));
        if (!k1max.isEmpty()) {
            QString copy = K1;
            double lo = 0, hi = 0;
            ValBereich(copy, lo, hi);
            // When K1max lies below the upper end of the chosen K1 range, message 97 shows K1max
            // with K1's last character appended, next to K1; the entry still goes on.
            if (num(k1max) < hi)
                MsgBoxRes(QStringLiteral("97"), 0, p.LangNr, {k1max + K1.right(1), K1});
        }
    }
    return Go::On;
}

Go Entry::individualRate()
{
    // Group 69 and any component with a known rate range need no individual rate.
    if (d2 == QLatin1String("69") || Armin + Armax != 0)
        return Go::On;
    // Without a positive Dcode, a class other than 1 is asked its rate as Are, otherwise as Ari.
    // Back goes to the complexity for class 1 and through backRule for the rest.
    const bool fieldRate = num(Dcode) <= 0 && d1 != QLatin1String("1");
    const int r = fieldRate ? screenStep(QStringLiteral("btx\\vftbzf"), QStringLiteral("are"), QStringLiteral("Are"),
                                         Trim::Right)
                            : screenStep(QStringLiteral("btx\\vftbzf"), QStringLiteral("ari"), QStringLiteral("Ari"),
                                         Trim::Right);
    if (r == 1)
        return Go::Cancel;
    if (r == 2)
        return d1 == QLatin1String("1") ? Go::Complexity : Go::BackRule;
    return Go::On;
}

Go Entry::classBlock()
{
    // Any first digit other than 1, 2, 3, 4, 5 and 7 has no block, and the entry finishes.
    switch (int(num(d1))) {
    case 1:
        return class1();
    case 2:
        return class2();
    case 3:
        return class3();
    case 4:
        return class4();
    case 5:
        return class5();
    case 7:
        return class7();
    default:
        return Go::On;
    }
}

// ---- questions

int Entry::screenStep(const QString& file, const QString& chapter, const QString& key, Trim trim)
{
    // The key is removed before the screen, so a back or an empty answer leaves it absent; results
    // 1 and 2 pass through unchanged, and 0 follows storing.
    removeKeys(key);
    const int r = entry::screen(file, chapter, QStringLiteral("1"), Ret);
    if (r == 1 || r == 2)
        return r;
    const QString typed = entry::field(1);
    QString value;
    switch (trim) {
    case Trim::Right:
        value = entry::rtrim(typed);
        break;
    case Trim::Both:
        value = entry::ltrim(entry::rtrim(typed));
        break;
    case Trim::Left:
        // Left keeps the trailing blanks of a non-blank answer and counts a blank one as empty.
        value = entry::rtrim(typed).isEmpty() ? QString() : entry::ltrim(typed);
        break;
    }
    setIfAny(key, value);
    showList();
    return 0;
}

int Entry::multipleFactor()
{
    removeKeys(QStringLiteral("Vf"));
    for (;;) {
        const int r = entry::screen(QStringLiteral("btx\\vftbzf"), QStringLiteral("vf"), QStringLiteral("1"), Ret);
        if (r == 1 || r == 2)
            return r;
        const QString value = entry::rtrim(entry::field(1));
        // The answer "H" in any case only says that no help exists and goes on with Vf unset.
        if (value.compare(QLatin1String("H"), Qt::CaseInsensitive) == 0) {
            MsgNoHelp();
            return 0;
        }
        // A class that is computed with its number of units is asked again
        // until it has one: without it the component would get no rate.
        if (const QString problem = multipleFactorProblem(Bac, value); !problem.isEmpty()) {
            showRefusal(QStringLiteral("Vf: ") + problem);
            continue;
        }
        setIfAny(QStringLiteral("Vf"), value);
        showList();
        return 0;
    }
}

// A menu answer of "0" leaves the key unset. "?" lets the user type the value on the typingChapter
// screen, where a back returns to the menu, and any other answer is stored as it is.
int Entry::valueStep(const QString& chapter, const QString& typingChapter, const QString& key)
{
    removeKeys(key);
    for (;;) {
        QString kz;
        const int m = entry::menu(QStringLiteral("btx\\div"), chapter, kz, QString(), 2, 3);
        if (m == 1 || m == 2)
            return m;
        if (kz == QLatin1String("0"))
            return 0;
        if (kz == QLatin1String("?")) {
            const int r = screenStep(QStringLiteral("btx\\hl"), typingChapter, key, Trim::Right);
            if (r == 2)
                continue;
            return r;
        }
        setIfAny(key, kz);
        showList();
        return 0;
    }
}

int Entry::housing()
{
    // Results 1 and 2 pass through; otherwise Gec, Pin and Her stay in the members for later
    // questions and checks.
    const int r = frmBEProgEin::BEGehWahl(Gec, Pin, Her, -1);
    if (r == 1 || r == 2)
        return r;
    if (!Her.isEmpty()) {
        // A code shorter than four characters gets its missing positions as
        // "0" first, so that the hermeticity always lands in position 4.
        tec = FormStr(tec, 4, QStringLiteral("0"));
        tec[3] = Her[0];
    }
    // The code is written back even without a hermeticity, so the list holds the technology as the
    // housing step leaves it.
    SetParam(list(), QStringLiteral("Tec"), tec);
    setIfAny(QStringLiteral("Gec"), Gec);
    setIfAny(QStringLiteral("Pin"), Pin);
    showList();
    return 0;
}

bool Entry::typicalPowerCondition() const
{
    const QString bbl = GetParam(prog().WorkStr[Slot::SyPar], QStringLiteral("Bbl"));
    const QString gec = Gec.toUpper();
    return bbl.isEmpty() && gec != QLatin1String("CHIP") && gec != QLatin1String("???") &&
           gec != QLatin1String("XXX");
}

// ---- class blocks. Each is a small loop over its own labels; a back whose
// target lies before the block leaves it with that target.

// A question of a block: cancel ends the entry, back runs backTo (a return or
// a jump to a label of the block). Plain braces, so that a "continue" in backTo
// reaches the block's loop.
#define STEP(call, backTo)                                                                                             \
    {                                                                                                                  \
        const int r_ = (call);                                                                                         \
        if (r_ == 1)                                                                                                   \
            return Go::Cancel;                                                                                         \
        if (r_ == 2) {                                                                                                 \
            backTo;                                                                                                    \
        }                                                                                                              \
    }

// The chip area of a chip of 100,000 gates or more, given as its gate count.
Go Entry::chipSize()
{
    // Only a complexity given in gates, ending in "g", is counted here; gates then also decides
    // whether asicFactor asks.
    if (!K1.endsWith(u'g'))
        return Go::On;
    const ParamPair pair = GetParamPair(QStringLiteral("K=") + K1, QStringLiteral("K"));
    // The lower bound is scaled by a K or M in it, so "150K" gives 150 × 1000 = 150000 gates,
    // enough to ask Achip and Sac.
    gates = num(pair.textMin);
    if (pair.textMin.contains(u'K'))
        gates *= 1000;
    if (pair.textMin.contains(u'M'))
        gates *= 1000000;
    if (gates < 100000)
        return Go::On;
    removeKeys(QStringLiteral("Achip,Sac"));
    const int r = entry::screen(QStringLiteral("btx\\kom"), QStringLiteral("asac"), QStringLiteral("12"), Ret);
    if (r == 1)
        return Go::Cancel;
    // Back from the chip area returns to the complexity question.
    if (r == 2)
        return Go::Complexity;
    setIfAny(QStringLiteral("Achip"), entry::ltrim(entry::field(1)));
    setIfAny(QStringLiteral("Sac"), entry::ltrim(entry::field(2)));
    showList();
    return Go::On;
}

// The ASIC's factor, asked for a large gate array of the technologies 3 to 5.
Go Entry::asicFactor()
{
    // Asks only for a Bac starting with 131, a technology starting with 3, 4 or 5, and at least
    // 10,000,000 gates as counted by chipSize.
    if (!(d3 == QLatin1String("131") &&
          (t1 == QLatin1String("3") || t1 == QLatin1String("4") || t1 == QLatin1String("5")) && gates >= 10000000))
        return Go::On;
    bool toHousing = false;
    while (!toHousing) {
        QString kz;
        const int m = entry::menu(QStringLiteral("btx\\tec"), QStringLiteral("asic"), kz, QString(), 0, 7);
        if (m == 1)
            return Go::Cancel;
        if (m == 2)
            return Go::Complexity;
        // Menu result 4 shows the ASIC help text and then offers the menu again.
        if (m == 4) {
            QString ret;
            DiaBTX(entry::langFile(QStringLiteral("btx1\\asic.txt")), QString(), 0, ret, true);
            continue;
        }
        // Any choice other than 1 goes on without an Asic item.
        if (kz != QLatin1String("1"))
            break;
        for (;;) {
            const int r = entry::screen(QStringLiteral("btx\\kom"), QStringLiteral("asice"), QStringLiteral("12"), Ret);
            if (r == 1)
                return Go::Cancel;
            if (r == 2)
                break; // the menu "asic" again
            QString f1 = entry::rtrim(entry::field(1));
            const QString f2 = entry::rtrim(entry::field(2));
            // Both fields empty, or a second field of "0", ask again. An empty first field counts
            // as 0, so the fields "" and "3" store Asic=0/3.
            if (f1.isEmpty() && f2.isEmpty())
                continue;
            if (f1.isEmpty())
                f1 = QStringLiteral("0");
            if (f2 == QLatin1String("0"))
                continue;
            SetParam(list(), QStringLiteral("Asic"), f1 + u'/' + f2);
            showList();
            toHousing = true;
            break;
        }
    }
    return Go::On;
}

Go Entry::class1()
{
    enum { ChipArea, Housing, TypicalPower } at = ChipArea;
    for (;;) {
        switch (at) {
        case ChipArea: {
            // 1. The chip's size and the ASIC's factor
            if (const Go go = chipSize(); go != Go::On)
                return go;
            if (const Go go = asicFactor(); go != Go::On)
                return go;
            at = Housing;
            break;
        }
        case Housing: {
            // 2. The housing, its thermal resistance and the highest ambient temperature
            removeKeys(QStringLiteral("Gec,Rte,Pin,Tumax"));
            // Back from the housing leaves the block for the complexity, while a back from the
            // thermal resistance or from Tumax asks the housing again.
            STEP(housing(), return Go::Complexity);
            QString Rte;
            STEP(RthGeh(Rte), continue);
            setIfAny(QStringLiteral("Rte"), Rte);
            showList();
            STEP(valueStep(QStringLiteral("tumax"), QStringLiteral("tumaxe"), QStringLiteral("Tumax")), continue);
            at = TypicalPower;
            break;
        }
        case TypicalPower: {
            // 3. The typical power and, for group 16, the highest supply voltage
            removeKeys(QStringLiteral("Ntyp"));
            if (typicalPowerCondition()) {
                QString Ntyp;
                // Back from the typical power returns to the housing; a back from Umax or Vf
                // repeats this part, starting with Ntyp.
                STEP(NtypWahl(Bac, Ntyp), at = Housing; continue);
                setIfAny(QStringLiteral("Ntyp"), Ntyp);
                showList();
            }
            if (d2 == QLatin1String("16"))
                STEP(screenStep(QStringLiteral("btx\\uif"), QStringLiteral("ubmax"), QStringLiteral("Umax"), Trim::Both),
                     continue);
            // A hybrid transistor array's handbook rate counts its transistors.
            if (countsUnits(Bac, false))
                STEP(multipleFactor(), continue);
            return Go::On;
        }
        }
    }
}

Go Entry::class2()
{
    enum { Start, Tjmax } at = Start;
    for (;;) {
        if (at == Start) {
            removeKeys(QStringLiteral("Vf,Gec,Rte,Pin,Tjmax"));
            showList();
            // Prefix 212 asks its number of units before the housing, so a back from the housing
            // returns to that question; otherwise a back from the housing leaves through backRule.
            if (d3 == QLatin1String("212")) {
                STEP(multipleFactor(), return Go::BackRule);
                STEP(housing(), continue);
            } else {
                STEP(housing(), return Go::BackRule);
            }
            QString Rte;
            STEP(RthGeh(Rte), continue);
            setIfAny(QStringLiteral("Rte"), Rte);
            showList();
            at = Tjmax;
        }
        // A back from Tjmax (prefix 214) or from Umax (group 21) restarts the block at Start,
        // which removes and asks its items again.
        removeKeys(QStringLiteral("Tjmax"));
        if (d3 == QLatin1String("214"))
            STEP(valueStep(QStringLiteral("tjmax"), QStringLiteral("tjmaxe"), QStringLiteral("Tjmax")), at = Start;
                 continue);
        if (d2 == QLatin1String("21"))
            STEP(screenStep(QStringLiteral("btx\\uif"), QStringLiteral("ubmax"), QStringLiteral("Umax"), Trim::Both),
                 at = Start; continue);
        return Go::On;
    }
}

Go Entry::class3()
{
    // v is the whole class code, for example 3215, which the ranges below test.
    const int v = int(num(Bac));
    auto in = [v](int from, int to) { return v >= from && v <= to; };
    // Every class computed with its number of units is asked for it.
    if (needsMultipleFactor(Bac) || v == 3422 || v == 3423 || (v == 3430 && t2 == QLatin1String("12")))
        STEP(multipleFactor(), return Go::BackRule);

    enum { Pins, Resistance } at = Pins;
    for (;;) {
        if (at == Pins) {
            removeKeys(QStringLiteral("Pin,Tumax"));
            // A back from the pin class or from Tumax leaves the block through backRule.
            STEP(BacKlasse(Pin), return Go::BackRule);
            setIfAny(QStringLiteral("Pin"), Pin);
            showList();
            if (d2 != QLatin1String("37"))
                STEP(valueStep(QStringLiteral("tumax"), QStringLiteral("tumaxe"), QStringLiteral("Tumax")),
                     return Go::BackRule);
            at = Resistance;
        }
        removeKeys(QStringLiteral("Rte,Ntyp"));
        showList();
        // These classes are asked the thermal resistance. For example, 3215 lies in 3210..3224, so
        // it gets Rte and, being in group 32, Imax. Ntyp follows only when an Rte was given.
        if (in(3100, 3140) || in(3210, 3224) || in(3230, 3252) || v == 3271 || v == 3280 || v == 3511 ||
            in(3310, 3360)) {
            STEP(screenStep(QStringLiteral("btx\\tsabrth"), QStringLiteral("rth"), QStringLiteral("Rte"), Trim::Right),
                 at = Pins; continue);
            if (!GetParam(list(), QStringLiteral("Rte")).isEmpty() && typicalPowerCondition()) {
                QString Ntyp;
                STEP(NtypWahl(Bac, Ntyp), continue);
                setIfAny(QStringLiteral("Ntyp"), Ntyp);
                showList();
            }
        }
        if (d3 == QLatin1String("311")) {
            STEP(screenStep(QStringLiteral("btx\\uif"), QStringLiteral("ubmax"), QStringLiteral("Umax"), Trim::Both),
                 continue);
        } else if (d2 == QLatin1String("37")) {
            // Back from Unen does not use backRule: prefix 372 goes to the class menu, and the
            // rest of group 37 goes to the technology.
            STEP(screenStep(QStringLiteral("btx\\uif"), QStringLiteral("unen"), QStringLiteral("Unen"), Trim::Both),
                 return d3 == QLatin1String("372") ? Go::ClassMenu : Go::Technology);
        } else if (d2 == QLatin1String("32") && (in(3210, 3224) || in(3230, 3252))) {
            STEP(screenStep(QStringLiteral("btx\\uif"), QStringLiteral("ibmax"), QStringLiteral("Imax"), Trim::Both),
                 continue);
        }
        return Go::On;
    }
}

Go Entry::class4()
{
    enum { Kind, Factor, Temperature } at = Kind;
    for (;;) {
        switch (at) {
        case Kind: {
            removeKeys(QStringLiteral("Gec,Vf,Pin"));
            QString kz;
            const int m = entry::menu(QStringLiteral("btx\\div"), QStringLiteral("gec"), kz, QStringLiteral("Gec"), 2, 3);
            if (m == 1)
                return Go::Cancel;
            if (m == 2)
                return Go::BackRule;
            // Any other choice keeps the Gec member's current value, which may be empty.
            if (kz == QLatin1String("1"))
                Gec = QStringLiteral("Draht");
            else if (kz == QLatin1String("2"))
                Gec = QStringLiteral("SMT");
            setIfAny(QStringLiteral("Gec"), Gec);
            showList();
            // Prefix 425 asks its number of units before the pin class; group 43 asks the pin
            // class here.
            if (d3 == QLatin1String("425")) {
                at = Factor;
                break;
            }
            if (d2 == QLatin1String("43")) {
                STEP(BacKlasse(Pin), continue);
                setIfAny(QStringLiteral("Pin"), Pin);
                showList();
            }
            at = Temperature;
            break;
        }
        case Factor:
            // Back from Vf returns to the kind, and a back from the pin class asks Vf again.
            STEP(multipleFactor(), at = Kind; continue);
            STEP(BacKlasse(Pin), continue);
            setIfAny(QStringLiteral("Pin"), Pin);
            showList();
            at = Temperature;
            break;
        case Temperature:
            // Back from Tbmax returns to the kind; a back from Umax (group 41) or Fnen (group 46)
            // asks Tbmax again.
            STEP(screenStep(QStringLiteral("btx\\vftbzf"), QStringLiteral("tbmax"), QStringLiteral("Tbmax"), Trim::Right),
                 at = Kind; continue);
            if (d2 == QLatin1String("41")) {
                STEP(screenStep(QStringLiteral("btx\\uif"), QStringLiteral("ubmax"), QStringLiteral("Umax"), Trim::Both),
                     continue);
            } else if (d2 == QLatin1String("46")) {
                STEP(screenStep(QStringLiteral("btx\\uif"), QStringLiteral("fnen"), QStringLiteral("Fnen"), Trim::Both),
                     continue);
            }
            return Go::On;
        }
    }
}

Go Entry::class5()
{
    enum { Start, Current, Temperature } at = Start;
    // Groups 55, 58 and 59 are asked their current; prefixes 551 to 554 are also asked Hisch.
    const bool currentAsked = d2 == QLatin1String("55") || d2 == QLatin1String("58") || d2 == QLatin1String("59");
    for (;;) {
        switch (at) {
        case Start:
            removeKeys(QStringLiteral("Vf,Pin"));
            showList();
            // Groups 52 to 54 and prefix 554 ask Vf before the pin class, so a back from the pin
            // class repeats Vf.
            if (d2 == QLatin1String("52") || d2 == QLatin1String("53") || d2 == QLatin1String("54") ||
                d3 == QLatin1String("554")) {
                STEP(multipleFactor(), return Go::BackRule);
                STEP(BacKlasse(Pin), continue);
            } else {
                STEP(BacKlasse(Pin), return Go::BackRule);
            }
            setIfAny(QStringLiteral("Pin"), Pin);
            showList();
            at = Current;
            break;
        case Current:
            if (currentAsked) {
                removeKeys(QStringLiteral("Hisch,Inen"));
                // Back from Inen restarts the block, and a back from Hisch asks Inen again.
                STEP(screenStep(QStringLiteral("btx\\uif"), QStringLiteral("inen"), QStringLiteral("Inen"), Trim::Both),
                     at = Start; continue);
                const int v3 = int(num(d3));
                if (v3 >= 551 && v3 <= 554)
                    STEP(screenStep(QStringLiteral("btx\\div"), QStringLiteral("hisch"), QStringLiteral("Hisch"),
                                    Trim::Left),
                         continue);
            }
            at = Temperature;
            break;
        case Temperature:
            // Every group except 51 is asked Tbmax; a back goes to the current for group 55 and to
            // the start for the rest.
            if (d2 != QLatin1String("51"))
                STEP(screenStep(QStringLiteral("btx\\vftbzf"), QStringLiteral("tbmax"), QStringLiteral("Tbmax"),
                                Trim::Right),
                     at = d2 == QLatin1String("55") ? Current : Start;
                     continue);
            return Go::On;
        }
    }
}

Go Entry::class7()
{
    // Only group 71 has a question in this block, its pin class.
    if (d2 == QLatin1String("71")) {
        STEP(BacKlasse(Pin), return Go::BackRule);
        setIfAny(QStringLiteral("Pin"), Pin);
        showList();
    }
    return Go::On;
}

#undef STEP

} // namespace

void EingabeBauteil(QString& Ret)
{
    // Each call builds a fresh Entry, so no answer carries over from an earlier entry.
    Entry(Ret).run();
}
