/*
 * Tests the listing of an entry's results: ErgTabelle's rate table, ErgFehlList's error, warning
 * and intermediate-result lines, KommBedingung's conditions and KommErg's comment file, and
 * WeiterWahl's choice of the next step. The ResultListing fixture sets the configured norms and
 * the method list and clears slots 3 to 8. Each test then fills the R, F, Q or S slots, calls one
 * listing function and compares screenLines() or printLines(), whose lines begin with a kind
 * letter. Tests that list twice call ErgLf(-1, ...) between runs, after which the next listing's
 * lines stand alone. Parameterized suites run their case tables through one test body each.
 */
#include "component_entry/ergliste.h"
#include "frame/workslots.h"
#include "component_entry/kommerg.h"
#include "component_entry/weiterwahl.h"
#include "frame/formatters.h"
#include "listing/listingfiles.h"

#include <QFile>
#include <cctype>
#include "listingtestutil.h"

namespace {

class ResultListing : public etest::ListingTest {
protected:
    void SetUp() override
    {
        ListingTest::SetUp();
        Program& p = prog();
        // Each configured norm is "name/edition". The table splits it at the slash, so "YK
        // 70412/2004-09" fills the name column with "YK 70412" and the edition column with
        // "2004-09".
        p.Cf = QStringLiteral("No1=YK 70412/2004-09,No2=MIL-HDBK-217F/Notice2,No3=Anwenderliste/Ver.1.0");
        // Tu=40 is the temperature that appears in the table's heading message 393 as "40".
        p.WorkStr[Slot::GlPar] = QStringLiteral("Norm=13,Tu=40");
        // Slots 3 to 8 start empty in every test, and each test sets only those it needs.
        for (int i = 3; i <= 8; ++i)
            p.WorkStr[size_t(i)].clear();
    }
    void addErwa(const QString& code, const QString& text)
    {
        // The read-only handle is dropped and a writable one inserts the row with the same text
        // for both languages. The program then gets a fresh read-only handle, so later lookups see
        // the new code.
        prog().SystDb.reset();
        Database::open(QStringLiteral("SYST_DB.sqlite"), false)
            ->execute(QStringLiteral("INSERT INTO ERWA (Fecode, M1, M2) VALUES (?, ?, ?)"), {code, text, text});
        prog().SystDb = Database::open(QStringLiteral("SYST_DB.sqlite"), true);
    }
    static QString box(std::initializer_list<int> codes)
    {
        QString s;
        for (int c : codes)
            s += QChar(c);
        return s;
    }
};

TEST_F(ResultListing, TableOfNormAndUserListRates)
{
    // Fit holds the min/max rates of norm 1 and Fita those of the user list, norm 3. Their means
    // are 150 and 50.
    prog().WorkStr[Slot::R] = QStringLiteral("Fit=100/200,Fita=40/60");
    ErgTabelle(QStringLiteral("13"));
    // v is the column separator that the data rows are split on in the later tests.
    const QChar v(179);
    const QString h20(20, QChar(196)), h9(9, QChar(196)), h12(12, QChar(196)), h5(5, QChar(196));
    // Means 150 and 50: one decimal (50 is below 100).
    const QStringList expected = {
        QStringLiteral("*"),
        u'U' + msg(393, {QStringLiteral("40")}),
        u'H' + QChar(218) + h20 + QChar(194) + h9 + QChar(194) + h12 + QChar(194) + h12 + QChar(194) + h12
            + QChar(194) + h5 + QChar(191),
        u'H' + v + QStringLiteral(" Norm bzw. Handbuch ") + v + QStringLiteral("  Stand  ") + v
            + QStringLiteral(" AR minimal ") + v + QStringLiteral(" AR maximal ") + v + QStringLiteral("  AR mittel ") + v
            + QStringLiteral("     ") + v,
        u'H' + QChar(195) + h20 + QChar(197) + h9 + QChar(197) + h12 + QChar(197) + h12 + QChar(197) + h12
            + QChar(197) + h5 + QChar(180),
        u'H' + v + QStringLiteral(" YK 70412           ") + v + QStringLiteral(" 2004-09 ") + v
            + QStringLiteral("      100   ") + v + QStringLiteral("      200   ") + v + QStringLiteral("      150   ")
            + v + QStringLiteral(" fit ") + v,
        u'H' + v + QStringLiteral(" Anwenderliste      ") + v + QStringLiteral(" Ver.1.0 ") + v
            + QStringLiteral("       40   ") + v + QStringLiteral("       60   ") + v + QStringLiteral("       50   ")
            + v + QStringLiteral(" fit ") + v,
        u'H' + QChar(192) + h20 + QChar(193) + h9 + QChar(193) + h12 + QChar(193) + h12 + QChar(193) + h12
            + QChar(193) + h5 + QChar(217)};
    // The table follows a blank "*" line and the heading message 393 carrying Tu.
    EXPECT_EQ(screenLines(), expected);
    // The width adds up as 20 + 9 + 12 + 12 + 12 + 5 = 70 column characters plus 7 separators, 77
    // in all.
    for (const QString& l : expected.mid(2))
        EXPECT_EQ(l.size(), 78) << "77 characters after the letter";
}

// The table names each list in the language of the interface: the installed
// configuration gives the user list a German and an English name.
TEST_F(ResultListing, TheInstalledListsAreNamedInTheLanguageOfTheInterface)
{
    QFile vg(testutil::sourceDir() + QStringLiteral("/data/install/System/vg"));
    ASSERT_TRUE(vg.open(QIODevice::ReadOnly));
    // The file's lines are joined into one configuration string, and "L=1" is put in front of it
    // before it becomes Cf.
    const QString configuration = QString::fromLatin1(vg.readAll()).remove(u'\r').remove(u'\n');
    const struct {
        int lang;
        const char* userList;
    } rows[] = {{1, " Anwenderliste      "}, {2, " User list          "}};
    for (const auto& row : rows) {
        prog().LangNr = row.lang;
        prog().Cf = QStringLiteral("L=1") + configuration;
        prog().WorkStr[Slot::R] = QStringLiteral("Fit=100/200,Fita=40/60,Fitm=10/20");
        ErgTabelle(QStringLiteral("123"));
        const QStringList lines = screenLines();
        const QChar v(179);
        QStringList names;
        // Only the data rows end in " fit " and a separator. Section 1, between the first two
        // separators, is the name column.
        for (const QString& l : lines)
            if (l.startsWith(u'H') && l.endsWith(QStringLiteral(" fit ") + v))
                names << l.section(v, 1, 1);
        EXPECT_EQ(names, (QStringList{QStringLiteral(" YK 70412           "), QStringLiteral(" MIL-HDBK-217F      "),
                                      QString::fromLatin1(row.userList)}))
            << row.lang;
        // Clears the listing before the next language's run.
        ErgLf(-1, 0);
    }
}

// results fills the R slot, norm is passed to ErgTabelle, and normMean is the expected text of the
// norm row's mean column.
struct DecimalsCase {
    const char* results;
    const char* norm;
    const char* normMean;
    int language = 1; // of the user, whose listing it is
};

class Decimals : public ResultListing, public ::testing::WithParamInterface<DecimalsCase> {};

TEST_P(Decimals, FollowTheSmallestMeans)
{
    prog().LangNr = GetParam().language;
    prog().WorkStr[Slot::R] = QString::fromLatin1(GetParam().results);
    ErgTabelle(QString::fromLatin1(GetParam().norm));
    const QString row = screenLines().value(5);
    EXPECT_EQ(row.mid(60, 10), QString::fromLatin1(GetParam().normMean)) << row.toStdString();
}

// The rates in the decimal mark of the listing's language, the marks of a
// column one under the other.
INSTANTIATE_TEST_SUITE_P(Cases, Decimals,
                         ::testing::Values(
                             // 150 and 0.05: three decimals (0.05 is below 0.1).
                             DecimalsCase{"Fit=100/200,Fita=.04/.06", "13", "   150    "},
                             // 0.05 first sets three, the user list's 0.5 then two.
                             DecimalsCase{"Fit=.04/.06,Fita=.4/.6", "13", "      0,05"},
                             DecimalsCase{"Fit=.04/.06,Fita=.4/.6", "13", "      0.05", 2},
                             DecimalsCase{"Fit=10/21", "1", "      15,5"},
                             DecimalsCase{"Fit=10/21", "1", "      15.5", 2},
                             DecimalsCase{"Fit=100/200", "1", "       150"},
                             DecimalsCase{"Fit=10/20", "1", "      15  "},
                             // A rate of single precision shows the 7 digits
                             // it holds: 123456789 is held as 123456792.
                             DecimalsCase{"Fit=123456789", "1", " 123456800"}));

// A rate too wide for the table's decimals (a user list's 5 000 000 fit beside
// the norm's 0.05, three decimals) is shown with as many as its column has
// room for: the columns beside it keep their places.
TEST_F(ResultListing, AWideRateKeepsTheColumnsOfTheTable)
{
    prog().WorkStr[Slot::R] = QStringLiteral("Fit=.04/.06,Fita=4000000/6000000");
    ErgTabelle(QStringLiteral("13"));
    const QStringList lines = screenLines();
    const QChar v(179);
    // Sections 3 to 5 are the minimum, maximum and mean columns, each still 12 characters wide in
    // both rows.
    EXPECT_EQ(lines.value(5).section(v, 3, 5), QStringLiteral("      0,04  ") + v + QStringLiteral("      0,06  ") +
                                                   v + QStringLiteral("      0,05  "));
    EXPECT_EQ(lines.value(6).section(v, 3, 5), QStringLiteral(" 4000000    ") + v + QStringLiteral(" 6000000    ") +
                                                   v + QStringLiteral(" 5000000    "));
    // Every line from the third keeps the 78 characters of the normal table.
    for (const QString& l : lines.mid(2))
        EXPECT_EQ(l.size(), 78) << l.toStdString();
}

TEST_F(ResultListing, EditionColumnTakesTheLastSevenOfAZeroAndTheEdition)
{
    prog().WorkStr[Slot::R] = QStringLiteral("Fit=1/3");
    prog().Cf = QStringLiteral("No1=YK/12345");
    ErgTabelle(QStringLiteral("1"));
    // "0" + "12345" gives "012345", shorter than seven. The column is then 8 characters wide, so
    // the separator falls one place earlier than usual.
    EXPECT_EQ(screenLines().value(5).mid(23, 9), QStringLiteral(" 012345 ") + QChar(179))
        << "a short edition makes the column narrower";
    // Clears the listing before the second run.
    ErgLf(-1, -1);
    prog().Cf = QStringLiteral("No1=YK/ABCDEFGH");
    ErgTabelle(QStringLiteral("1"));
    // "0" + "ABCDEFGH" is nine characters, and the last seven are "BCDEFGH".
    EXPECT_EQ(screenLines().value(5).mid(23, 10), QStringLiteral(" BCDEFGH ") + QChar(179));
}

TEST_F(ResultListing, NoRateGivesTheBreakOffHeadingAndAnEmptyTable)
{
    // Without any Fit entry the heading is message 394 instead of 393.
    prog().WorkStr[Slot::R] = QStringLiteral("Nev=1");
    ErgTabelle(QStringLiteral("13"));
    const QStringList s = screenLines();
    // The six lines are the blank "*", the heading, and the table's top border, header, middle
    // border and bottom border, with no data row.
    ASSERT_EQ(s.size(), 6);
    EXPECT_EQ(s[1], u'U' + msg(394));
    EXPECT_TRUE(s[5].startsWith(u'H' + QChar(192)));
    // A minimum of 0 has no row even with a maximum.
    ErgLf(-1, -1);
    prog().WorkStr[Slot::R] = QStringLiteral("Fit=0/5");
    ErgTabelle(QStringLiteral("1"));
    // Fit=0/5 again gives six lines: a zero minimum leaves out the row even with a maximum of 5.
    EXPECT_EQ(screenLines().size(), 6);
}

TEST_F(ResultListing, ErrorsWarningsAndALongWarningSplit)
{
    // Builds a 79-character warning whose last character is not a blank, so it cannot fit in 78
    // and must be split.
    QString long79 = QStringLiteral("Warnung ");
    while (long79.size() < 79)
        long79 += QStringLiteral("abcd ");
    long79 = long79.left(79);
    ASSERT_NE(long79[78], u' ');
    addErwa(QStringLiteral("W1"), QStringLiteral("Erste Warnung"));
    addErwa(QStringLiteral("W2"), long79);
    // Err codes are looked up in ERWA: BacFit is in the fixture's rows and W1 and W2 are added
    // above. Only the first seven listed lines are compared below.
    prog().WorkStr[Slot::F] = QStringLiteral("Err=BacFit,Err=Other,Warn=W1,Warn=W2");
    // The R slot starts with a comma that ErgFehlList removes, as checked at the end.
    prog().WorkStr[Slot::R] = QStringLiteral(",Nev=1,Fit=5/7");
    ErgFehlList();
    QString first = long79, rest;
    // The expected split comes from TextUmbruch with width 78 and the break characters " -,". The
    // rest is then listed after ten blanks.
    TextUmbruch(first, 78, QStringLiteral(" -,"), rest);
    const QStringList s = screenLines();
    ASSERT_GE(s.size(), 7);
    EXPECT_EQ(s.mid(0, 7), (QStringList{u'I' + msg(377), QStringLiteral("*"), u'U' + msg(378),
                                        QStringLiteral("*Klasse und Technologie fehlen"),
                                        QStringLiteral("*Erste Warnung"), u'*' + first,
                                        QStringLiteral("*          ") + rest}));
    EXPECT_EQ(prog().WorkStr[Slot::R], QStringLiteral("Nev=1,Fit=5/7")) << "the leading comma goes";
    EXPECT_FALSE(rest.isEmpty());
}

TEST_F(ResultListing, IntermediateResultsDefaultsAndRates)
{
    prog().WorkStr[Slot::GlPar] = QStringLiteral("Norm=12");
    prog().WorkStr[Slot::Q] = QStringLiteral("Bac=1610,Ntyp=30");
    prog().WorkStr[Slot::R] =
        QStringLiteral("Tj=55,Rtv=120,Qkvm=B,Acdcv=D,Nev=1,Tur=2,Ar=5,Tref=55,Fit=5/7,Bacm=M1,C1m=.01,Fitm=3/4");
    ErgFehlList();
    const QStringList s = screenLines();
    EXPECT_EQ(s.mid(2), (QStringList{QStringLiteral("*"), u'U' + msg(379), u'*' + msg(542, {QStringLiteral("120")}),
                                     u'*' + msg(383, {QStringLiteral("55"), QStringLiteral("Ntyp")}),
                                     u'*' + msg(387, {QStringLiteral("B")}),
                                     u'*' + msg(390, {QStringLiteral("DC")}), QStringLiteral("*YKA: Ar=5,Tref=55"),
                                     QStringLiteral("*MIL: Bacm=M1,C1m=.01")}));
    // The intermediate heading goes to the printed listing too.
    EXPECT_TRUE(printLines().contains(u'U' + msg(379)));
}

// The temperatures, resistances and ratios of the results in the decimal mark
// of the listing's language, the user's; the factors of a method's line are
// the results as they are held and keep the point.
TEST_F(ResultListing, IntermediateFiguresInTheLanguageOfTheUser)
{
    for (const int user : {1, 2}) {
        // m is the decimal mark of the user's language, which takes the place of the point in each
        // figure: "80.5" becomes "80" + m + "5".
        const QString m = userLanguage(user);
        prog().WorkStr[Slot::GlPar] = QStringLiteral("Norm=1");
        prog().WorkStr[Slot::Q] = QStringLiteral("Bac=1610,Ntyp=30");
        prog().WorkStr[Slot::R] = QStringLiteral("Tj=55.5/60.25,Rtr=80.5,Vuv=.4/.55,Ar=1.5,Tref=55,Fit=5/7");
        // Clears the listing before each user's run.
        ErgLf(-1, -1);
        ErgFehlList();
        // The YKA line keeps "1.5" with a point in both languages, unlike the figures above it.
        EXPECT_EQ(screenLines().mid(4),
                  (QStringList{u'*' + msg(382, {QStringLiteral("80") + m + u'5'}),
                               u'*' + msg(383, {QStringLiteral("55") + m + QStringLiteral("5/60") + m +
                                                    QStringLiteral("25"),
                                                QStringLiteral("Ntyp")}),
                               u'*' + msg(391, {u'0' + m + QStringLiteral("4/0") + m + QStringLiteral("55")}),
                               QStringLiteral("*YKA: Ar=1.5,Tref=55")}))
            << user;
    }
}

// Mended: a model that the component data name is not written into the results,
// and its factors were listed nowhere. Its MIL line is listed all the same, led by
// the model: after the rates of the other methods, or after the operating
// conditions where the run computes the handbook's rate alone; a run whose error
// code kept the handbook's rate from being computed lists none.
struct NamedModelCase {
    const char* name;
    const char* methods;
    const char* results;
    const char* codes;
    const char* milLine; // empty: no MIL line
};
// Prints only the case name in gtest output, not the raw pointers.
void PrintTo(const NamedModelCase& c, std::ostream* os) { *os << c.name; }
class NamedModelLine : public ResultListing, public ::testing::WithParamInterface<NamedModelCase> {};

TEST_P(NamedModelLine, ListsTheFactorsOfTheModel)
{
    const NamedModelCase& c = GetParam();
    prog().WorkStr[Slot::GlPar] = QLatin1String(c.methods);
    // The model is given in lower case as "4rz" but is listed as "4RZ" in each expected MIL line.
    prog().WorkStr[Slot::Q] = QStringLiteral("Bac=4250,Bacm=4rz,Vf=3");
    prog().WorkStr[Slot::R] = QLatin1String(c.results);
    prog().WorkStr[Slot::F] = QLatin1String(c.codes);
    ErgFehlList();
    QStringList milLines;
    for (const QString& line : screenLines())
        if (line.startsWith(QLatin1String("*MIL: ")))
            milLines << line;
    // An empty milLine in the case expects no MIL line at all.
    EXPECT_EQ(milLines, *c.milLine ? QStringList{QLatin1String(c.milLine)} : QStringList{});
}

// Each case's name becomes the test name through the last argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, NamedModelLine,
    ::testing::Values(
        NamedModelCase{"afterTheNormRates", "Norm=12", "Tref=40,Nev=1,Tur=40,Ar=5,Fit=5/7,Fita=4,Arm=.06,Vnv=.5,Fitm=.984",
                       "", "*MIL: Bacm=4RZ,Arm=.06,Vnv=.5"},
        NamedModelCase{"handbookAlone", "Norm=2", "Tref=40,Teiv=5/20,Nev=1,Tur=40,Arm=.06,Tcr=67.5,Fitm=.984", "",
                       "*MIL: Bacm=4RZ,Arm=.06,Tcr=67.5"},
        NamedModelCase{"individualRate", "Norm=2", "Tref=40,Nev=1,Tur=40,Fitm=5", "", "*MIL: Bacm=4RZ"},
        NamedModelCase{"normHasNoRateButTheHandbookRuns", "Norm=12", "Tref=40,Nev=1,Tur=40,Arm=.06,Fitm=.984",
                       ",Err=NullFitSin", "*MIL: Bacm=4RZ,Arm=.06"},
        NamedModelCase{"blockedByAnError", "Norm=12", "Tref=40,Nev=1,Tur=40,Ar=5", ",Err=Bt", ""},
        NamedModelCase{"handbookNotRun", "Norm=1", "Tref=40,Nev=1,Tur=40,Ar=5,Fit=5/7", "", ""}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(ResultListing, WithoutAnyRateTheMissingDataLine)
{
    prog().WorkStr[Slot::S] = QStringLiteral("Tei=5");
    // With no rate, the lines after the heading are message 380 carrying Tj, then message 392 for
    // the missing data. The S slot's Tei gives no line.
    prog().WorkStr[Slot::R] = QStringLiteral("Tj=60,Nev=1");
    ErgFehlList();
    EXPECT_EQ(screenLines().mid(2), (QStringList{QStringLiteral("*"), u'U' + msg(379),
                                                 u'*' + msg(380, {QStringLiteral("60")}), u'*' + msg(392)}));
}

// ---- comments

struct CondCase {
    // norm, results, q and s fill the GlPar, R, Q and S slots. cond is the condition text handed
    // to KommBedingung and holds is its expected result.
    const char* name;
    const char* norm;    // method list
    const char* results; // R section
    const char* q;       // Q section
    const char* s;       // S section
    const char* cond;
    bool holds;
};

class Condition : public ResultListing, public ::testing::WithParamInterface<CondCase> {};

TEST_P(Condition, Holds)
{
    const CondCase& c = GetParam();
    prog().WorkStr[Slot::GlPar] = QString::fromLatin1(c.norm);
    prog().WorkStr[Slot::R] = QString::fromLatin1(c.results);
    prog().WorkStr[Slot::Q] = QString::fromLatin1(c.q);
    prog().WorkStr[Slot::S] = QString::fromLatin1(c.s);
    QString cond = QString::fromLatin1(c.cond);
    // Starts from the opposite of the expected result, so a call that leaves result untouched
    // fails the check.
    bool result = !c.holds;
    KommBedingung(cond, result);
    EXPECT_EQ(result, c.holds) << c.name;
}

// As the cases show, a Norm digit must name a method that has a rate, a class is matched by prefix
// with "?" for any digit, and "-" negates a value. A key absent from the component passes, and Gec
// compares without regard to case.
INSTANTIATE_TEST_SUITE_P(
    Cases, Condition,
    ::testing::Values(
        CondCase{"user list without rate", "Norm=13", "Fit=10/20", "", "", "Norm=3", false},
        CondCase{"norm with rate", "Norm=13", "Fit=10/20", "", "", "Norm=3/1", false},
        CondCase{"any digit", "Norm=13", "Fit=10/20", "", "", "Norm=31", true},
        CondCase{"no result at all", "Norm=13", "", "", "", "", false},
        CondCase{"empty condition", "Norm=1", "Fit=1/1", "", "", "", true},
        CondCase{"class 3??", "Norm=1", "Fit=1/1", "Bac=31", "", "Bac=3??", true},
        CondCase{"class 31 against 319", "Norm=1", "Fit=1/1", "Bac=3190", "", "Bac=31", true},
        CondCase{"class 31 against 321", "Norm=1", "Fit=1/1", "Bac=3210", "", "Bac=31", false},
        CondCase{"-AB against AC", "Norm=1", "Fit=1/1", "Tec=AC", "", "Tec=-AB", false},
        CondCase{"-AB against CA", "Norm=1", "Fit=1/1", "Tec=CA", "", "Tec=-AB", true},
        CondCase{"Zf 100 without Zf", "Norm=1", "Fit=1/1", "", "", "Zf=100", true},
        CondCase{"Zf -100 without Zf", "Norm=1", "Fit=1/1", "", "", "Zf=-100", false},
        CondCase{"Zf -100 with 50%", "Norm=1", "Fit=1/1", "", "Zf=50%", "Zf=-100", true},
        CondCase{"Env -GB on GF", "Norm=1,Env=GF", "Fit=1/1", "", "", "Env=-GB", true},
        CondCase{"Env -GB on GB", "Norm=1,Env=GB", "Fit=1/1", "", "", "Env=-GB", false},
        CondCase{"Env NS on GB", "Norm=1,Env=GB", "Fit=1/1", "", "", "Env=NS", false},
        CondCase{"Arh 1 of 30 against 10", "Norm=13", "Fit=30/30,Fita=10/10", "", "", "Arh=1", true},
        CondCase{"Art 3 of 10 against 30 and 0", "Norm=13", "Fit=30/30,Fita=10/10", "", "", "Art=3", false},
        CondCase{"Arh untested with one result", "Norm=13", "Fit=30/30", "", "", "Arh=3", true},
        CondCase{"Arh outside 1 to 3", "Norm=13", "Fit=30/30,Fita=10/10", "", "", "Arh=4", false},
        CondCase{"Gec in any case", "Norm=1", "Fit=1/1", "Gec=to92", "", "Gec=TO92", true},
        CondCase{"Qklm absent in the component", "Norm=1", "Fit=1/1", "", "", "Qklm=B", true},
        CondCase{"Qklm differs", "Norm=1", "Fit=1/1", "", "Qklm=S", "Qklm=B", false},
        CondCase{"all keys pass", "Norm=12,Env=GB", "Fit=1/1,Fitm=5/5", "Bac=2110,Tec=1000,Gec=TO92", "Zf=50%",
                 "Norm=2,Env=GB,Bac=21,Tec=1,Gec=TO92,Zf=50", true}),
    [](const ::testing::TestParamInfo<CondCase>& i) {
        // gtest test names may hold only letters, digits and underscores, so every other character
        // of the case name becomes '_'.
        std::string n;
        for (const char* c = i.param.name; *c; ++c)
            n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return n;
    });

class Comments : public ResultListing {
protected:
    // Writes the comment file into the language directory's btx folder, replacing any copied one.
    void file(const QByteArray& lines) { d.write(QStringLiteral("dd/btx/kbn.txt"), lines); }
};

TEST_F(Comments, ActiveBlocksUnderOneHeadingUntilTheEndLine)
{
    prog().WorkStr[Slot::GlPar] = QStringLiteral("Norm=1");
    prog().WorkStr[Slot::R] = QStringLiteral("Fit=1/1");
    prog().WorkStr[Slot::Q] = QStringLiteral("Bac=2110");
    // A condition line starts a block that governs the lines after it. Text around the condition
    // on that line is not listed, and a condition without its closing marker runs to the line's
    // end. Lines before the first active block are skipped, and the ENDE line stops the listing.
    file("*never listed\r\n"
         "\x10" "Bac=3" "\x11\r\n"
         "*not for this class\r\n"
         "x\x10" "Bac=2" "\x11 y\r\n"
         "*first\r\n"
         "Usecond   \r\n"
         "\x10" "Norm=1\r\n"
         "*third, the condition ran to the line's end\r\n"
         "\x10" "ENDE" "\x11\r\n"
         "*after the end\r\n");
    KommErg();
    // The screen heading is in capitals, and the blank "Usecond   " loses its trailing blanks.
    EXPECT_EQ(screenLines(), (QStringList{QStringLiteral("ITARN  KOMMENTARE ZU DEN ERMITTELTEN ERGEBNISSEN"),
                                          QStringLiteral("*"), QStringLiteral("*first"), QStringLiteral("Usecond"),
                                          QStringLiteral("*third, the condition ran to the line's end")}));
    // The printed listing gets the heading in mixed case between two blank lines.
    EXPECT_EQ(printLines().mid(0, 3), (QStringList{QStringLiteral("*"),
                                                   QStringLiteral("UKommentare zu den ermittelten Ergebnissen"),
                                                   QStringLiteral("*")}));
}

TEST_F(Comments, NothingWithoutActiveBlockOrWithoutFile)
{
    prog().WorkStr[Slot::R] = QStringLiteral("Fit=1/1");
    prog().WorkStr[Slot::GlPar] = QStringLiteral("Norm=1");
    file("\x10" "Norm=2" "\x11\r\n*no\r\n");
    KommErg();
    // The two line counters stay at zero both when no block's condition holds and when the file is
    // missing.
    EXPECT_EQ(listingState().ErgZeilenC + listingState().ErgZeilenT, 0);
    QFile::remove(d.dir.filePath(QStringLiteral("dd/btx/kbn.txt")));
    KommErg();
    EXPECT_EQ(listingState().ErgZeilenC + listingState().ErgZeilenT, 0);
}

TEST_F(Comments, InstalledFilesHaveTheirHeadingInEachLanguage)
{
    prog().WorkStr[Slot::GlPar] = QStringLiteral("Norm=1");
    prog().WorkStr[Slot::R] = QStringLiteral("Fit=1/1");
    prog().WorkStr[Slot::Q] = QStringLiteral("Bac=1310");
    KommErg();
    EXPECT_EQ(screenLines().value(0), QStringLiteral("ITARN  KOMMENTARE ZU DEN ERMITTELTEN ERGEBNISSEN"));
    // With the installed "de" tree and language 2 the heading is the English one, and the
    // installed file still lists lines for class 1310.
    ASSERT_TRUE(testutil::copyTree(testutil::sourceDir() + QStringLiteral("/data/install/de"),
                                   d.dir.filePath(QStringLiteral("de"))));
    prog().LangDir = QStringLiteral("de\\");
    prog().LangNr = 2;
    ErgLf(-1, -1);
    KommErg();
    EXPECT_EQ(screenLines().value(0), QStringLiteral("ITARN  COMMENTS TO THE RESULTS"));
    EXPECT_GT(listingState().ErgZeilenC, 2);
}

// ---- next step

struct NextCase {
    // ret answers the first menu, and beaprof the second where it is asked. word is what
    // WeiterWahl returns, and methods is the GlPar slot afterwards.
    const char* ret;     // "" cancels the menu
    const char* beaprof; // "" cancels, "-" not asked
    const char* word;
    const char* methods; // WorkStr 1 afterwards
    // Each flag is true when WeiterWahl left that slot empty; results covers the F and R slots
    // together.
    bool control, position, stress, results;
};

class NextStep : public ResultListing, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextStep, PreparesTheWorkStrings)
{
    const NextCase& c = GetParam();
    Program& p = prog();
    p.WorkStr[Slot::SyPar] = QStringLiteral("Re=Ber");
    p.WorkStr[Slot::GlPar] = QStringLiteral("Norm=12,Env=GB,Envm=GB,Tu=40,Vl=0");
    // Slots 2 to 8 start non-empty, so their emptiness afterwards shows which ones WeiterWahl
    // cleared.
    for (int i = 2; i <= 8; ++i)
        p.WorkStr[size_t(i)] = QStringLiteral("x");
    // An empty code queues a cancel of that menu instead of an answer.
    auto answer = [this](const char* key, const char* code) {
        if (*code)
            menu(QString::fromLatin1(key), QString::fromLatin1(code));
        else
            cancelMenu(QString::fromLatin1(key));
    };
    answer("btx\\div#ret", c.ret);
    if (QLatin1String(c.beaprof) != QLatin1String("-"))
        answer("btx\\div#beaprof", c.beaprof);
    EXPECT_EQ(WeiterWahl(), QString::fromLatin1(c.word));
    // Checks that every queued answer was used, so an unasked beaprof menu fails the case.
    EXPECT_TRUE(ui().allUsed());
    EXPECT_EQ(p.WorkStr[Slot::GlPar], QString::fromLatin1(c.methods));
    EXPECT_EQ(p.WorkStr[Slot::SyPar].isEmpty(), c.control);
    EXPECT_EQ(p.WorkStr[Slot::Ident].isEmpty(), c.position);
    EXPECT_EQ(p.WorkStr[Slot::S].isEmpty(), c.stress);
    EXPECT_EQ(p.WorkStr[Slot::F].isEmpty() && p.WorkStr[Slot::R].isEmpty(), c.results);
}

// 1 clears everything and returns ABBRUCH, and 2 returns KB keeping the methods. 3 returns GL,
// with beaprof 1 dropping Env and Envm and 2 dropping Tu and Vl. 4 with beaprof 3 returns SD
// keeping only Norm. Cancelling the first menu returns "" and keeps every slot.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextStep,
    ::testing::Values(NextCase{"1", "-", "ABBRUCH", "", true, true, true, true},
                      NextCase{"2", "-", "KB", "Norm=12,Env=GB,Envm=GB,Tu=40,Vl=0", false, true, true, true},
                      NextCase{"3", "", "GL", "Norm=12,Env=GB,Envm=GB,Tu=40,Vl=0", false, false, false, true},
                      NextCase{"3", "1", "GL", "Norm=12,Tu=40,Vl=0", false, false, false, true},
                      NextCase{"3", "2", "GL", "Norm=12,Env=GB,Envm=GB", false, false, false, true},
                      NextCase{"4", "3", "SD", "Norm=12", false, false, true, true},
                      NextCase{"", "-", "", "Norm=12,Env=GB,Envm=GB,Tu=40,Vl=0", false, false, false, false}));

} // namespace
