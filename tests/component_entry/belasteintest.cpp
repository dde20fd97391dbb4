/*
 * Tests the stress-data entry BelastEin and its listing PruefQkBelast through a scripted user
 * interface. Each entry test queues the answers that screens, menus and messages should get, puts
 * a component record in the Q slot and a norm in the global-parameter slot, runs the entry, and
 * compares the stress list left in the S slot. Listing tests instead fill the S slot directly,
 * call PruefQkBelast, and compare the screen lines with texts built by msg. The fixture
 * StressEntry holds the shared setup and helpers. The parameterized suites Zener and
 * QualityListing each run one test body over a table of cases.
 */
#include "component_entry/belastein.h"
#include "frame/workslots.h"
#include "component_entry/pruefqkbelast.h"
#include "frame/paramstring.h"
#include "listingtestutil.h"

namespace {

// Fixture for both the entry and the listing tests. Its helpers wrap the work-string slots and the
// queued UI answers, so each test reads as the sequence of questions it expects.
class StressEntry : public etest::ListingTest {
protected:
    // Every test starts from norm 12 and an empty stress list. Tests that need another norm
    // overwrite the global-parameter slot before running.
    void SetUp() override
    {
        ListingTest::SetUp();
        prog().WorkStr[Slot::GlPar] = QStringLiteral("Norm=12");
        prog().WorkStr[Slot::S].clear();
    }
    // Replaces the component record whose Bac, Tec, Vf, Gec and further keys decide which
    // questions the entry asks.
    void q(const QString& list) { prog().WorkStr[Slot::Q] = list; }
    // Returns a reference, so tests can preset the list before a listing or a second run, as well
    // as read it afterwards.
    QString& S() { return prog().WorkStr[Slot::S]; }
    // Queues a screen question answered by a single word, used for the screens that choose among
    // lettered or numbered keys.
    void key(const QString& k, const QString& letter) { ui().expect(QuestionKind::Screen, k, Answer::word(letter)); }
    void field(const QString& k, const QString& value) { screen(k, {value}); }
    // The entry mode defaults to QSL, which asks the offset screen qsl\kopfpos#dtu; the tests that
    // pass EBT queue no such answer.
    QString run(const QString& mode = QStringLiteral("QSL"))
    {
        QString Ret;
        // Ret receives the entry's result word; the tests expect ABBRUCH when a menu or screen is
        // cancelled and an empty word after a normal last screen.
        BelastEin(mode, Ret);
        // Fails when a queued answer was never asked for, so a question the entry skipped shows up
        // here with its key.
        EXPECT_TRUE(ui().allUsed()) << ui().unused().join(u',').toStdString();
        return Ret;
    }
    // A relay of a Q-list position under the norm, up to its switching rate:
    // no offset or self-heating, load range 2 of a resistive DC load.
    void relayLoadAnswers()
    {
        prog().WorkStr[Slot::GlPar] = QStringLiteral("Norm=1");
        q(QStringLiteral("Bac=5320,Tec=112"));
        // Empty answers to the offset and self-heating screens add nothing to the list.
        field(QStringLiteral("qsl\\kopfpos#dtu"), QString());
        field(QStringLiteral("btx\\div#tei"), QString());
        menu(QStringLiteral("btx\\div#lab"), QStringLiteral("2"));
        // The answer to the btx\div#trcl menu is stored under the key Kl, as
        // RelayLoadDataAndTheirListing shows with Kl=R.
        menu(QStringLiteral("btx\\div#trcl"), QStringLiteral("R"));
        menu(QStringLiteral("btx\\div#acdc"), QStringLiteral("D"));
    }
    // The answers of the worked example for the small-signal transistor BC847.
    void bc847Answers(const QString& tei = QStringLiteral("10"))
    {
        // Traced through SmallSignalTransistorOfAQListPosition: the key answers 1 and then 2 store
        // Qkm=JANTX. Drift menu row 2 stores Drift=1. Duty-cycle row 2, followed by 50, stores
        // Zf=50%.
        field(QStringLiteral("qsl\\kopfpos#dtu"), QStringLiteral("5"));
        key(QStringLiteral("btx\\milq#milqv"), QStringLiteral("1"));
        key(QStringLiteral("btx\\milq#qkl2"), QStringLiteral("2"));
        field(QStringLiteral("btx\\hl#teie"), tei);
        field(QStringLiteral("btx\\uif#ub"), QStringLiteral("5"));
        menu(QStringLiteral("btx\\div#drift"), QStringLiteral("2"));
        menu(QStringLiteral("btx\\div#zf"), QStringLiteral("2"));
        field(QStringLiteral("btx\\vftbzf#zfe"), QStringLiteral("50"));
    }
};

// Runs the whole BC847 entry, then checks both the stored list and its listing, line by line.
TEST_F(StressEntry, SmallSignalTransistorOfAQListPosition)
{
    q(QStringLiteral("Bac=2110,Tec=1000"));
    bc847Answers();
    run();
    EXPECT_EQ(S(), QStringLiteral("Dtu=5,Qkm=JANTX,Tei=10,Ub=5,Drift=1,Zf=50%"));
    // Side panel 2 of the entry form holds the same entries as the list, once empty rows are
    // dropped.
    QStringList panel = frmBEProgEin::state().QbSdTxt[2];
    panel.removeAll(QString());
    EXPECT_EQ(panel.join(u','), S()) << "side panel 2 shows the list";

    PruefQkBelast();
    const QStringList s = screenLines();
    const QStringList expected = {u'I' + msg(340),
                                  QStringLiteral("*"),
                                  QStringLiteral("*"),
                                  u'*' + msg(342),
                                  u'*' + msg(346, {QStringLiteral("JANTX")}),
                                  u'*' + msg(367, {QStringLiteral("10")}),
                                  u'*' + msg(370, {QStringLiteral("5")}),
                                  u'*' + msg(373),
                                  u'*' + msg(376, {QStringLiteral("50%")})};
    EXPECT_EQ(s, expected);
    // The printed copy carries a U line from msg 341 at index 1, a heading that the screen lines
    // do not have.
    EXPECT_EQ(printLines().value(1), u'U' + msg(341)) << "the heading on paper only";
}

// A supply far above what the voltage model of CMOS logic holds for (up to 20
// V) is refused where it is typed, with the limit, and asked again.
TEST_F(StressEntry, ASupplyAboveTheClassIsAskedAgain)
{
    prog().WorkStr[Slot::GlPar] = QStringLiteral("Norm=1");
    q(QStringLiteral("Bac=1410,Tec=4102,K1=20,Gec=DIP,Pin=14"));
    field(QStringLiteral("qsl\\kopfpos#dtu"), QString());
    field(QStringLiteral("btx\\hl#teie"), QStringLiteral("10"));
    // Typed supply 353 triggers message 426 with the typed value and the 20 V limit. After OK, the
    // same screen is asked again and takes 5.
    field(QStringLiteral("btx\\uif#ub"), QStringLiteral("353"));
    ui().expect(QuestionKind::Message, QStringLiteral("426"), [](const Question& question) {
        EXPECT_TRUE(question.text.contains(QStringLiteral("353"))) << question.text.toStdString();
        EXPECT_TRUE(question.text.contains(QStringLiteral("20 V"))) << question.text.toStdString();
        return Answer::button(Mb::OK);
    });
    field(QStringLiteral("btx\\uif#ub"), QStringLiteral("5"));
    // Duty-cycle menu row 1 appends nothing, so the list ends at Ub=5. The empty offset leaves no
    // Dtu entry.
    menu(QStringLiteral("btx\\div#zf"), QStringLiteral("1"));
    run();
    EXPECT_EQ(S(), QStringLiteral("Tei=10,Ub=5"));
}

// The refusal of a supply names the voltages in the decimal mark of the
// user, who typed them: above the component's own Umax (12.5 V) and above
// the 20 V the voltage model of CMOS logic holds for.
TEST_F(StressEntry, TheRefusalOfASupplyInTheDecimalMarkOfTheUser)
{
    // Language 1 writes the decimal comma and language 2 the point. An Umax in the record sets the
    // limit that is named (12.5 V); without one, the limit is 20 V.
    const struct {
        int language;
        const char* component;
        const char* typed;
        const char* ub;
        const char* limit;
    } cases[] = {
        {1, "Bac=1410,Tec=4102,K1=20,Gec=DIP,Pin=14,Umax=12.5", "13,5", "Ub 13,5 V", "Umax 12,5 V"},
        {2, "Bac=1410,Tec=4102,K1=20,Gec=DIP,Pin=14,Umax=12.5", "13.5", "Ub 13.5 V", "Umax 12.5 V"},
        {1, "Bac=1410,Tec=4102,K1=20,Gec=DIP,Pin=14", "25,5", "Ub 25,5 V", " 20 V"},
        {2, "Bac=1410,Tec=4102,K1=20,Gec=DIP,Pin=14", "25.5", "Ub 25.5 V", " 20 V"},
    };
    for (const auto& c : cases) {
        userLanguage(c.language);
        // The loop reuses one fixture, so the norm and the stress list are reset on every pass.
        prog().WorkStr[Slot::GlPar] = QStringLiteral("Norm=1");
        S().clear();
        q(QString::fromLatin1(c.component));
        field(QStringLiteral("qsl\\kopfpos#dtu"), QString());
        field(QStringLiteral("btx\\hl#teie"), QStringLiteral("10"));
        field(QStringLiteral("btx\\uif#ub"), QString::fromLatin1(c.typed));
        QString shown;
        // Captures the refusal text rather than checking it inside the callback, so one
        // expectation after run reports both the typed value and the full text.
        ui().expect(QuestionKind::Message, QStringLiteral("426"), [&shown](const Question& question) {
            shown = question.text;
            return Answer::button(Mb::OK);
        });
        field(QStringLiteral("btx\\uif#ub"), QStringLiteral("5"));
        menu(QStringLiteral("btx\\div#zf"), QStringLiteral("1"));
        run();
        EXPECT_TRUE(shown.contains(QLatin1String(c.ub)) && shown.contains(QLatin1String(c.limit)))
            << c.typed << ": " << shown.toStdString();
    }
}

TEST_F(StressEntry, SingleComponentRunAsksNoOffset)
{
    // Mode EBT: no offset answer is queued, and run confirms that none was asked.
    q(QStringLiteral("Bac=2110,Tec=1000"));
    prog().WorkStr[Slot::GlPar] = QStringLiteral("Norm=1");
    field(QStringLiteral("btx\\hl#teie"), QString());
    field(QStringLiteral("btx\\hl#nmw"), QStringLiteral("120"));
    field(QStringLiteral("btx\\uif#ub"), QString());
    menu(QStringLiteral("btx\\div#drift"), QStringLiteral("1"));
    // The cancelled duty-cycle menu leaves the entries already written, Nmw=120 and Drift=0 from
    // menu row 1, in the list.
    cancelMenu(QStringLiteral("btx\\div#zf"));
    run(QStringLiteral("EBT"));
    EXPECT_EQ(S(), QStringLiteral("Nmw=120,Drift=0"));
}

TEST_F(StressEntry, OffsetIsNotAskedForLampsAndForContactGroupsButRelays)
{
    prog().WorkStr[Slot::GlPar] = QStringLiteral("Norm=1");
    // The three runs share one stress list. The first run stores Ub=24 and asks nothing else. The
    // second asks nothing at all. Only the third record asks the offset.
    q(QStringLiteral("Bac=3710,Tec=1100"));
    field(QStringLiteral("btx\\uif#ub"), QStringLiteral("24"));
    run();
    q(QStringLiteral("Bac=5410,Tec=3000"));
    run();
    q(QStringLiteral("Bac=5310,Tec=112"));
    // The answer " 7" is stored trimmed, as Dtu=7.
    field(QStringLiteral("qsl\\kopfpos#dtu"), QStringLiteral(" 7"));
    field(QStringLiteral("btx\\div#tei"), QString());
    // Menu answers 0 for the load range and for akr store nothing, unlike a cancelled menu, which
    // stores an empty value.
    menu(QStringLiteral("btx\\div#lab"), QStringLiteral("0"));
    field(QStringLiteral("btx\\div#sh"), QString());
    menu(QStringLiteral("btx\\div#akr"), QStringLiteral("0"));
    run();
    EXPECT_EQ(S(), QStringLiteral("Ub=24,Dtu=7"));
}

TEST_F(StressEntry, NoMilQualityWithoutTheMethodOrForItsExceptions)
{
    // ui().always answers a key any number of times, which covers whatever subset of these
    // questions each Bac asks. ui().asked collects questions across all three runs until it is
    // cleared after the loop.
    for (const char* bac : {"3250", "3770", "3430"}) {
        prog().WorkStr[Slot::GlPar] = QStringLiteral("Norm=12");
        q(QStringLiteral("Bac=") + QLatin1String(bac) + QStringLiteral(",Tec=1000"));
        S().clear();
        ui().always(QuestionKind::Screen, QStringLiteral("btx\\uif#ub"), Answer::word(QString()));
        ui().always(QuestionKind::Screen, QStringLiteral("btx\\uif#ib"), Answer::word(QString()));
        ui().always(QuestionKind::Screen, QStringLiteral("btx\\hl#teie"), Answer::word(QString()));
        ui().always(QuestionKind::Screen, QStringLiteral("btx\\div#degr"), Answer::word(QString()));
        ui().always(QuestionKind::Menu, QStringLiteral("btx\\div#zf"), Answer::cancel());
        run(QStringLiteral("EBT"));
        for (const Question& asked : ui().asked)
            EXPECT_FALSE(asked.key.startsWith(QLatin1String("btx\\milq"))) << bac;
    }
    ui().asked.clear();
    prog().WorkStr[Slot::GlPar] = QStringLiteral("Norm=13");
    // Under norm 13, this record runs through EBT without asking a single question.
    q(QStringLiteral("Bac=6910,Tec=0000"));
    run(QStringLiteral("EBT"));
    EXPECT_TRUE(ui().asked.isEmpty());
}

TEST_F(StressEntry, MilQualityAsAFactor)
{
    prog().WorkStr[Slot::GlPar] = QStringLiteral("Norm=2");
    q(QStringLiteral("Bac=6910,Tec=0000"));
    // Key answer 2 leads to the factor screen. Its value "2.5 " is stored trimmed after the PiMark
    // prefix.
    key(QStringLiteral("btx\\milq#milqv"), QStringLiteral("2"));
    field(QStringLiteral("btx\\milq#piqe"), QStringLiteral("2.5 "));
    run(QStringLiteral("EBT"));
    EXPECT_EQ(S(), QString(PiMark) + QStringLiteral("qem=2.5"));
}

struct ZenerCase {
    const char* answer;
    // When Tref is greater than 0, the test inserts one ARMILQRM row for BacTec 22301000 with this
    // reference temperature before the entry runs.
    double Tref; // 0: the class has no row
    const char* tei; // "-": the self-heating question follows, answered empty
    const char* list;
};

class Zener : public StressEntry, public ::testing::WithParamInterface<ZenerCase> {};

TEST_P(Zener, ChoiceGivesTheSelfHeating)
{
    const ZenerCase& c = GetParam();
    prog().WorkStr[Slot::GlPar] = QStringLiteral("Norm=1");
    if (c.Tref > 0) {
        // The system database is released and the file opened a second time for the insert, then
        // assigned again to SystDb so the entry reads the new row.
        prog().SystDb.reset();
        Database::open(QStringLiteral("SYST_DB.sqlite"), false)
            ->execute(QStringLiteral("INSERT INTO ARMILQRM (BacTec, Armin, Armax, Tref, Dcode) VALUES ('22301000', 1, 2, ?, 'D22')"),
                      {c.Tref});
        prog().SystDb = Database::open(QStringLiteral("SYST_DB.sqlite"), true);
    }
    q(QStringLiteral("Bac=2230,Tec=1000"));
    // The literal "cancel" stands for Escape on the zener menu. Any other answer is taken as the
    // chosen row.
    if (QLatin1String(c.answer) == QLatin1String("cancel"))
        cancelMenu(QStringLiteral("btx\\div#zener"));
    else
        menu(QStringLiteral("btx\\div#zener"), QString::fromLatin1(c.answer));
    if (QLatin1String(c.tei) != QLatin1String("-")) {
        field(QStringLiteral("btx\\hl#teie"), QString::fromLatin1(c.tei));
        // An empty self-heating answer is followed by the nmw screen, which is answered empty as
        // well.
        if (QLatin1String(c.tei).isEmpty())
            field(QStringLiteral("btx\\hl#nmw"), QString());
    }
    run(QStringLiteral("EBT"));
    EXPECT_EQ(S(), QString::fromLatin1(c.list));
}

// Traced: answer 0 with Tref 55 stores Tei=0/15, and with Tref 40 or no row it stores Tei=0/30.
// Answer 1 stores Tei=0. Answer 2 stores Tei=15 unless 8 is typed. A cancel stores nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, Zener,
    ::testing::Values(ZenerCase{"0", 55, "-", "Tei=0/15"},
                      // Reference temperature 40: the difference 0 is taken as 30.
                      ZenerCase{"0", 40, "-", "Tei=0/30"},
                      // No reference temperature at all: as for 40, not -40.
                      ZenerCase{"0", 0, "-", "Tei=0/30"}, ZenerCase{"1", 55, "-", "Tei=0"},
                      // Answer 2 derives a value that an entered self-heating replaces.
                      ZenerCase{"2", 55, "", "Tei=15"}, ZenerCase{"2", 55, "8", "Tei=8"},
                      ZenerCase{"cancel", 55, "", ""}));

TEST_F(StressEntry, UnitsLargerThanTheMultipleFactorAreRefusedUntilTheyFit)
{
    prog().WorkStr[Slot::GlPar] = QStringLiteral("Norm=1");
    q(QStringLiteral("Bac=5510,Tec=3000,Vf=4"));
    ui().expect(QuestionKind::Screen, QStringLiteral("btx\\vftbzf#vfi"), [](const Question&) {
        // Field 1 of the units screen is preset from the record's Vf=4. The answer 6 in that field
        // exceeds it and is refused with message 74.
        EXPECT_EQ(frmBEProgEin::state().EingabeFelder.value(1), QStringLiteral("4")) << "preset with Vf";
        Answer a;
        a.values = QStringList{QString(), QStringLiteral("6")};
        return a;
    });
    ui().expect(QuestionKind::Message, QStringLiteral("74"), Answer::button(Mb::OK));
    // The non-numeric answer "h" brings message 95. The screen is then asked again and takes 2.
    field(QStringLiteral("btx\\vftbzf#vfi"), QStringLiteral("h"));
    message(QStringLiteral("95"));
    field(QStringLiteral("btx\\vftbzf#vfi"), QStringLiteral("2"));
    field(QStringLiteral("btx\\div#sh"), QStringLiteral(" 12 "));
    field(QStringLiteral("btx\\uif#ub"), QString());
    field(QStringLiteral("btx\\uif#ib"), QString());
    EXPECT_EQ(run(), QStringLiteral("")) << "the last screen's result word";
    // Empty supply and current answers store nothing. " 12 " is stored trimmed as Sh=12.
    EXPECT_EQ(S(), QStringLiteral("Vfi=2,Sh=12"));
}

TEST_F(StressEntry, RelayCancelledMenusFollowTheirRules)
{
    prog().WorkStr[Slot::GlPar] = QStringLiteral("Norm=1");
    q(QStringLiteral("Bac=5320,Tec=112,Vf=2"));
    field(QStringLiteral("qsl\\kopfpos#dtu"), QString());
    // With Vf=2 in the record, the units answer 2 equals all units, and no Vfi entry appears in
    // the list.
    field(QStringLiteral("btx\\vftbzf#vfi"), QStringLiteral("2"));
    field(QStringLiteral("btx\\div#tei"), QStringLiteral("4"));
    cancelMenu(QStringLiteral("btx\\div#lab"));
    cancelMenu(QStringLiteral("btx\\div#acdc"));
    field(QStringLiteral("btx\\div#sh"), QString());
    cancelMenu(QStringLiteral("btx\\div#akr"));
    cancelMenu(QStringLiteral("btx\\div#zf"));
    // The cancelled duty cycle cancels the entry, as a cancelled screen does.
    EXPECT_EQ(run(), QStringLiteral("ABBRUCH"));
    // As designed: an empty menu answer is not "0" and is stored; no kind of load
    // is asked after it; the cancelled duty cycle appends nothing.
    EXPECT_EQ(S(), QStringLiteral("Tei=4,Lab=,Acdc=,Akr="));
}

// Continuous operation is a row of its own and appends nothing; the menu's
// cancel row (Escape) cancels the whole entry and is never taken for it.
TEST_F(StressEntry, DutyCycleCancelIsNoContinuousOperation)
{
    prog().WorkStr[Slot::GlPar] = QStringLiteral("Norm=1");
    // Gec=CHIP; menu row 1 of the drift menu stores Drift=0, and row 1 of the duty-cycle menu
    // appends nothing while the run still succeeds.
    q(QStringLiteral("Bac=1610,Tec=1000,Gec=CHIP"));
    field(QStringLiteral("btx\\hl#teie"), QString());
    field(QStringLiteral("btx\\uif#ub"), QString());
    menu(QStringLiteral("btx\\div#drift"), QStringLiteral("1"));
    menu(QStringLiteral("btx\\div#zf"), QStringLiteral("1"));
    EXPECT_NE(run(QStringLiteral("EBT")), QStringLiteral("ABBRUCH"));
    EXPECT_EQ(S(), QStringLiteral("Drift=0"));

    // Same answers, but the duty-cycle menu is cancelled: the run now ends with ABBRUCH.
    S().clear();
    field(QStringLiteral("btx\\hl#teie"), QString());
    field(QStringLiteral("btx\\uif#ub"), QString());
    menu(QStringLiteral("btx\\div#drift"), QStringLiteral("1"));
    cancelMenu(QStringLiteral("btx\\div#zf"));
    EXPECT_EQ(run(QStringLiteral("EBT")), QStringLiteral("ABBRUCH"));
}

TEST_F(StressEntry, RelayLoadDataAndTheirListing)
{
    relayLoadAnswers();
    field(QStringLiteral("btx\\div#sh"), QStringLiteral("1"));
    menu(QStringLiteral("btx\\div#akr"), QStringLiteral("S"));
    run();
    // The trcl answer appears as Kl=R, between Lab and Acdc.
    EXPECT_EQ(S(), QStringLiteral("Lab=2,Kl=R,Acdc=D,Sh=1,Akr=S"));
    PruefQkBelast();
    // mid(3) skips the heading line and the two bare asterisk lines. Under the fixture's language,
    // the load-range line shows 0,5 with a decimal comma and ends with the current kind DC.
    const QStringList s = screenLines().mid(3);
    EXPECT_EQ(s, (QStringList{u'*' + msg(342), u'*' + msg(355),
                              u'*' + msg(357, {QStringLiteral("2")}) + QStringLiteral("U > 0,5 V, I <= 100 mA  ")
                                  + msg(359) + QStringLiteral("  DC"),
                              u'*' + msg(364)}));
}

// The current kind of a contact load without a load range, or whose kind of
// load is none the listing names, stands on a line of its own with its label,
// never as a lone "DC".
TEST_F(StressEntry, CurrentKindAloneHasItsLabel)
{
    // Each language is crossed with two lists: one with only the current kind, and one with a load
    // range whose kind X gets no listing text. Both must yield the labelled line from message 98.
    for (const int lang : {1, 2}) {
        prog().LangNr = lang;
        for (const char* stress : {"Acdc=D", "Lab=2,Kl=X,Acdc=D"}) {
            ErgLf(-1, -1);
            prog().WorkStr[Slot::GlPar] = QStringLiteral("Norm=1");
            q(QStringLiteral("Bac=5310,Tec=112"));
            S() = QString::fromLatin1(stress);
            PruefQkBelast();
            const QStringList s = screenLines();
            EXPECT_TRUE(s.contains(u'*' + msg(98, {QStringLiteral("DC")}))) << stress << '\n'
                                                                         << s.join(u'\n').toStdString();
            EXPECT_FALSE(s.contains(QStringLiteral("*  DC"))) << stress;
        }
    }
    prog().LangNr = 2;
    // Pins the language-2 wording, so the contains checks above cannot pass on an empty or missing
    // message text.
    EXPECT_EQ(msg(98, {QStringLiteral("DC")}), QStringLiteral("YK : Type of current DC"));
}

// Escape in an input screen ends the entry there with "ABBRUCH": no further
// question is asked, where the next menus were asked and every answer then
// dropped. Leaving a help page with Escape cancels nothing.
TEST_F(StressEntry, EscapeInAnInputScreenEndsTheEntryThere)
{
    relayLoadAnswers();
    // Escape on the switching-rate screen ends the run at once. No answers are queued for the
    // menus that follow it.
    ui().expect(QuestionKind::Screen, QStringLiteral("btx\\div#sh"), Answer::cancel());
    EXPECT_EQ(run(), QStringLiteral("ABBRUCH"));

    S().clear();
    q(QStringLiteral("Bac=1610,Tec=1000,Gec=CHIP"));
    field(QStringLiteral("btx\\hl#teie"), QString());
    field(QStringLiteral("btx\\uif#ub"), QString());
    menu(QStringLiteral("btx\\div#drift"), QStringLiteral("HELP"));
    // Escape on the help page returns to the drift menu, which is asked again and answered with
    // row 2, stored as Drift=1.
    ui().expect(QuestionKind::TextPage, QStringLiteral("btx\\drift.txt"), Answer::cancel());
    menu(QStringLiteral("btx\\div#drift"), QStringLiteral("2"));
    menu(QStringLiteral("btx\\div#zf"), QStringLiteral("1"));
    EXPECT_NE(run(QStringLiteral("EBT")), QStringLiteral("ABBRUCH"));
    EXPECT_EQ(S(), QStringLiteral("Drift=1"));
}

TEST_F(StressEntry, DutyCycleOfPassivePartsNeedsASelfHeatingAlsoAnOldOne)
{
    prog().WorkStr[Slot::GlPar] = QStringLiteral("Norm=1");
    // With an empty list and no self-heating entered, the duty-cycle menu is not asked.
    q(QStringLiteral("Bac=4310,Tec=1000"));
    field(QStringLiteral("qsl\\kopfpos#dtu"), QString());
    field(QStringLiteral("btx\\div#tei"), QString());
    run();
    EXPECT_TRUE(S().isEmpty()) << "an empty list stays empty";
    // A Tei=3 already in the list is enough for the duty-cycle menu to be asked. Row 2 followed by
    // 30 appends Zf=30%.
    S() = QStringLiteral("Tei=3");
    field(QStringLiteral("qsl\\kopfpos#dtu"), QString());
    field(QStringLiteral("btx\\div#tei"), QString());
    menu(QStringLiteral("btx\\div#zf"), QStringLiteral("2"));
    field(QStringLiteral("btx\\vftbzf#zfe"), QStringLiteral("30"));
    run();
    EXPECT_EQ(S(), QStringLiteral("Tei=3,Zf=30%"));
}

TEST_F(StressEntry, DriftHelpShowsItsPageAndAsksAgain)
{
    prog().WorkStr[Slot::GlPar] = QStringLiteral("Norm=1");
    q(QStringLiteral("Bac=1610,Tec=1000,Gec=CHIP"));
    field(QStringLiteral("btx\\hl#teie"), QString());
    field(QStringLiteral("btx\\uif#ub"), QString());
    menu(QStringLiteral("btx\\div#drift"), QStringLiteral("HELP"));
    // The help page is left with an empty word. The drift menu then comes back and is cancelled,
    // which stores Drift=0/1.
    ui().expect(QuestionKind::TextPage, QStringLiteral("btx\\drift.txt"), Answer::word(QString()));
    cancelMenu(QStringLiteral("btx\\div#drift"));
    cancelMenu(QStringLiteral("btx\\div#zf"));
    run(QStringLiteral("EBT"));
    EXPECT_EQ(S(), QStringLiteral("Drift=0/1")) << "no power asked for a bare chip; a cancelled drift menu is 0/1";
}

struct QualityListCase {
    const char* bac;
    const char* norm;
    const char* stress;
    // message and arguments after the head; 0: the argument is the line
    std::vector<std::pair<int, std::vector<const char*>>> lines;
    // Appended after Vf=4 to the Q record, so a case can give the component record its own
    // factors.
    const char* record = ""; // further data of the component record
};

// The class line of a MIL class that a quality factor beside it overrules.
constexpr int kClassNotApplied = 1346;

class QualityListing : public StressEntry, public ::testing::WithParamInterface<QualityListCase> {};

TEST_P(QualityListing, Lines)
{
    const QualityListCase& c = GetParam();
    // A report before printed in English: the listing is the user's, German.
    prog().LangDruck = 2;
    prog().WorkStr[Slot::GlPar] = QStringLiteral("Norm=") + QLatin1String(c.norm);
    // Every case has Vf=4 in its record, so no units line is expected.
    q(QStringLiteral("Bac=") + QLatin1String(c.bac) + QStringLiteral(",Vf=4") + QString::fromLatin1(c.record));
    S() = QString::fromLatin1(c.stress);
    PruefQkBelast();
    QStringList expected;
    for (const auto& [id, args] : c.lines) {
        QStringList a;
        for (const char* x : args)
            a << QString::fromLatin1(x);
        if (id == 0)
            expected << u'*' + a.value(0);
        else if (id == 149)
            expected << QString(QChar(149)) + msg(348, {QString(PiMark), a.value(0)});
        else if (id == kClassNotApplied)
            expected << u'*' + msg(346, a) + QStringLiteral(" (nicht angewandt)");
        else if (id < 0)
            expected << QStringLiteral("*Deg: ") + msg(-id, a);
        else
            expected << u'*' + msg(id, a);
    }
    // mid(3) skips the heading and the two bare asterisk lines.
    EXPECT_EQ(screenLines().mid(3), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QualityListing,
    ::testing::Values(
        QualityListCase{"2110", "1", "", {{342, {}}, {375, {"100%"}}}},
        QualityListCase{"2110", "13", "Drift=0/1", {{342, {}}, {345, {}}, {374, {}}, {375, {"100%"}}}},
        QualityListCase{"2110", "2", "\xe3qem=3", {{347, {}}, {149, {"3"}}, {375, {"100%"}}}},
        QualityListCase{"4110", "2", "Qkm=S,Tei=5", {{346, {"S"}}, {351, {"S", "MIL-M-38510 Class C"}}, {368, {"5"}}, {375, {"100%"}}}},
        QualityListCase{"4110", "2", "Qkm=P/M", {{346, {"P/M"}}, {350, {"P/M"}}, {375, {"100%"}}}},
        // The factor given beside the class is what the calculation takes;
        // the German listing shows it with its decimal comma.
        QualityListCase{"4110", "2", "Qkm=S,\xe3qem=1.5",
                        {{kClassNotApplied, {"S"}}, {149, {"1,5"}}, {351, {"S", "MIL-M-38510 Class C"}}, {375, {"100%"}}}},
        QualityListCase{"5110", "1", "Tei=3,Ub=5", {{342, {}}}},
        QualityListCase{"3250", "1", "Degr=5,Ib=2", {{342, {}}, {-349, {"5"}}, {371, {"2"}}, {375, {"100%"}}}},
        // The factors a component record gives the calculation are listed
        // where the stress data give none: its quality factor or class for
        // the handbook, its norm quality class and its handbook multiple factor.
        QualityListCase{"2110", "2", "", {{347, {}}, {149, {"2"}}, {375, {"100%"}}}, ",\xe3qem=2"},
        QualityListCase{"4110", "2", "", {{346, {"S"}}, {351, {"S", "MIL-M-38510 Class C"}}, {375, {"100%"}}},
                        ",Qkm=S"},
        QualityListCase{"4110", "1", "", {{343, {}}, {375, {"100%"}}}, ",Qks=LL"},
        QualityListCase{"2110", "2", "", {{347, {}}, {0, {"MIL: Kfm = 2  Vielfachfaktor"}}, {375, {"100%"}}},
                        ",Kfm=2"},
        // The stress data's come first, as the calculation takes them.
        QualityListCase{"2110", "2", "Qkm=JANTX,Kfm=3", {{346, {"JANTX"}}, {0, {"MIL: Kfm = 3  Vielfachfaktor"}},
                                                         {375, {"100%"}}}, ",\xe3qem=2,Kfm=2"}));

// The figures of the stress data in the decimal mark of the listing's
// language, the user's, whatever a report before printed in: the load range's
// voltage, a switching rate, a voltage and a derived thermal resistance.
TEST_F(StressEntry, TheFiguresOfTheListingInTheLanguageOfTheUser)
{
    for (const int user : {1, 2}) {
        // userLanguage returns the decimal mark of the language it sets. The expected figures are
        // built with it, so one loop covers both marks.
        const QString m = userLanguage(user);
        prog().WorkStr[Slot::GlPar] = QStringLiteral("Norm=1");
        q(QStringLiteral("Bac=5210,Vf=4"));
        S() = QStringLiteral("Lab=2,Sh=0.5,Ub=4.5");
        // ErgLf(-1, -1) is called before each PruefQkBelast here, as in the other listing tests
        // that run several listings in a row.
        ErgLf(-1, -1);
        PruefQkBelast();
        QStringList lines = screenLines();
        EXPECT_TRUE(lines.contains(u'*' + msg(357, {QStringLiteral("2")}) + QStringLiteral("U > 0") + m +
                                   QStringLiteral("5 V, I <= 100 mA")))
            << lines.join(u'\n').toStdString();
        EXPECT_TRUE(lines.contains(u'*' + msg(356, {u'0' + m + u'5'}))) << lines.join(u'\n').toStdString();
        EXPECT_TRUE(lines.contains(u'*' + msg(370, {u'4' + m + u'5'}))) << lines.join(u'\n').toStdString();
        q(QStringLiteral("Bac=2110,Vf=1"));
        // The Rtv pair 50.5/80 is listed as 50, the mark, 5/80: only the decimal point changes.
        S() = QStringLiteral("Rtv=50.5/80");
        ErgLf(-1, -1);
        PruefQkBelast();
        lines = screenLines();
        EXPECT_TRUE(lines.contains(u'*' + msg(365, {QStringLiteral("50") + m + QStringLiteral("5/80")})))
            << lines.join(u'\n').toStdString();
    }
}

TEST_F(StressEntry, UnitsLineNamesPinsContactsOrStandsAlone)
{
    prog().WorkStr[Slot::GlPar] = QStringLiteral("Norm=3");
    // Norm 3 with Vf=4 and Vfi=2: 5210 appends message 353, 5310 message 354, and 5510 gives
    // message 352 alone.
    const std::pair<const char*, QString> cases[] = {{"5210", msg(352) + msg(353, {QStringLiteral("2")})},
                                                     {"5310", msg(352) + msg(354, {QStringLiteral("2")})},
                                                     {"5510", msg(352)}};
    for (const auto& [bac, line] : cases) {
        q(QStringLiteral("Bac=") + QLatin1String(bac) + QStringLiteral(",Vf=4"));
        S() = QStringLiteral("Vfi=2");
        ErgLf(-1, -1);
        PruefQkBelast();
        EXPECT_EQ(screenLines().mid(3), (QStringList{u'*' + msg(345), u'*' + line})) << bac;
    }
    q(QStringLiteral("Bac=5510,Vf=2"));
    ErgLf(-1, -1);
    PruefQkBelast();
    EXPECT_EQ(screenLines().mid(3), (QStringList{u'*' + msg(345)})) << "all units in use: no line";
}

} // namespace
