#include "frame/codepage.h"
#include "frame/workslots.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "listing/listingfiles.h"
#include "report/druckkopf.h"
#include "report/gesamt.h"
#include "report/paramtext.h"
#include "report/printroutines.h"
#include "report/reportfixture.h"
#include "report/sylk.h"

#include <QLocale>
#include <QScopeGuard>
#include <gtest/gtest.h>

using namespace testutil;

namespace {

// The text cells of SYLK records, in order.
QStringList cellTexts(const QString& records)
{
    QStringList out;
    for (const QString& r : records.split("\r\n", Qt::SkipEmptyParts))
        if (r.startsWith("C;"))
            out << r.mid(r.indexOf(";K") + 2);
    return out;
}

class Sections : public ReportFixture {
protected:
    QStringList records(int from = 1)
    {
        QStringList out;
        for (int r = from; r <= ErgZeilenC(); ++r)
            out << readListingRecord(7, r);
        return out;
    }
    static int ErgZeilenC() { return listingState().ErgZeilenC; }
};

QString sectionRecord(const QString& letterAndText)
{
    return (letterAndText + EndeZeichen).leftJustified(120);
}

TEST_F(Sections, ParamTextHeadOfASingleComponentListing)
{
    prog().WorkStr[Slot::GlPar] = "Norm=13,Env=Gb,Tu=40";
    ParamText(listedRunValues(), "E", false, false);
    const QStringList r = records();
    ASSERT_GE(r.size(), 5);
    EXPECT_EQ(r[0], sectionRecord("I" + AnsiToOem("TARN  HANDBOOK AND GLOBAL DATA")));
    EXPECT_EQ(r[1], sectionRecord("*"));
    EXPECT_EQ(r[2], sectionRecord("*Norm: YK  AWS  "));
    EXPECT_EQ(r[3], sectionRecord("*"));
    EXPECT_EQ(r[4], sectionRecord("UEnvironment :"));
}

// A handbook run whose environment was not chosen has no environment to name:
// the listing shows no empty "Environment :" head; with one, the head stands
// above its name.
TEST_F(Sections, ParamTextShowsNoEnvironmentHeadWithoutAnEnvironment)
{
    prog().WorkStr[Slot::GlPar] = "Norm=2,Tu=40";
    ParamText(listedRunValues(), "E", false, false);
    EXPECT_FALSE(records().join(u'|').contains("Environment")) << records().join(u'|').toStdString();

    prog().WorkStr[Slot::GlPar] = "Norm=2,Envm=Gb,Tu=40";
    ParamText(listedRunValues(), "E", false, false);
    const QStringList r = records();
    const qsizetype head = r.indexOf(sectionRecord("UEnvironment :"));
    ASSERT_GE(head, 0) << r.join(u'|').toStdString();
    EXPECT_TRUE(r.mid(head + 1, 3).join(u'|').contains("*MIL: ")) << r.join(u'|').toStdString();
}

// The description shows the values handed to it, and writes none of them into
// the run's slots: whoever reads a slot afterwards reads what its own step put there.
TEST_F(Sections, ParamTextShowsTheHandedValuesAndLeavesTheRunSlots)
{
    prog().WorkStr[Slot::GlPar] = "Norm=1,Env=Gb,Tu=40,Zf=100%";
    RunValues run = listedRunValues();
    run.ambientText = "55";
    run.fanText = "2";
    run.operatingShareText = "50%";
    for (const int slot : {RunSlot::Methods, RunSlot::Env, RunSlot::Envm, RunSlot::Tu, RunSlot::Vl})
        prog().RunStr[slot] = "kept";
    HeadlessInfoList& list = sp.ui().headlessList();
    list.lines.clear();
    ParamText(run, "ZC", false, false);
    EXPECT_EQ(list.lines, QStringList({" YKA: Nonmobile operation ground benign",
                                       " Tu:  55°C mean component ambient temperature   fan operation Va=2 m/s",
                                       " YKA: Intermittent operation 50% of system operation time"}));
    for (const int slot : {RunSlot::Methods, RunSlot::Env, RunSlot::Envm, RunSlot::Tu, RunSlot::Vl})
        EXPECT_EQ(prog().RunStr[slot], "kept") << slot;
}

struct FileRowCase {
    const char* name;
    QString gl;
    QStringList rows;
};
void PrintTo(const FileRowCase& r, std::ostream* os) { *os << r.name; }
class ParamRows : public Sections, public ::testing::WithParamInterface<FileRowCase> {};

TEST_P(ParamRows, FileRowsOfTheStoredMethod)
{
    prog().WorkStr[Slot::GlPar] = GetParam().gl;
    prog().WorkStr[Slot::SylkHead].clear();
    ParamText(listedRunValues(), "QD", false, true);
    EXPECT_EQ(cellTexts(prog().WorkStr[Slot::SylkHead]), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParamRows,
    ::testing::Values(
        FileRowCase{"normWithDustAndFan", "Norm=1,Spnorm=1,Env=YKStGf,Tu=55,Vl=2,Zf=50%",
                {"\"The results are valid under following conditions:\"",
                 "\"YKA: E2  Stationary use, partially or non-weather-protected according to IEC 61709\"",
                 "\"YKA: Environment with extreme levels of dust and harmful substances (YK 70412)\"",
                 "\"Tu:  55°C mean component ambient temperature   fan operation Va=2 m/s\"",
                 "\"YKA: Intermittent operation 50% of system operation time\""}},
        // The stored method MIL: no norm environment row; the classes and factors are.
        FileRowCase{"milRows", QString("Norm=2,Spnorm=3,Env=Gb,Tu=40,Vl=0,Zf=50%,Qk2m=B,") + PiMark + "q1em=2",
                {"\"The results are valid under following conditions:\"",
                 "\"Tu:  40°C mean component ambient temperature\"",
                 "\"MIL: Continuous operation 8760 h per year\"",
                 "\"MIL: Qk2m = B         Global Quality Class according MIL for DH + OE\"",
                 "\"MIL: Piq1em = 2    Global Quality Factor according MIL for IC\""}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(Sections, ParamTextMessageListLines)
{
    prog().WorkStr[Slot::GlPar] = "Norm=1,Env=Gb,Tu=40,Zf=100%";
    HeadlessInfoList& list = sp.ui().headlessList();
    list.lines.clear();
    ParamText(listedRunValues(), "ZC", false, false);
    EXPECT_EQ(list.lines, QStringList({" YKA: Nonmobile operation ground benign",
                                       " Tu:  40°C mean component ambient temperature",
                                       " Zf:  Continuous operation 8760 h per year"}));
}

// The figures of the run's parameters (ambient, fan air, time share, a
// family's quality factor) in the decimal mark of the language of each text:
// the listing and the message list in the user's, the printout in the print
// language; the result file's rows keep them as the run's lists hold them. A
// factor of four characters is shown whole (it was cut to three: 0.25 read 0.2).
TEST_F(Sections, ParamTextFiguresInTheLanguageOfEachText)
{
    // The result file holds the time share of a run that stores the norm, the
    // quality factors of one that stores the handbook.
    for (const char* stored : {"1", "3"}) {
        const QString gl = QStringLiteral("Norm=12,Spnorm=") + stored +
                           QStringLiteral(",Env=Gb,Envm=Gb,Tu=40.5,Vl=1.5,Zf=50.5%,") + PiMark +
                           QStringLiteral("q1em=0.25");
        for (const int user : {1, 2}) {
            const int print = 3 - user;
            prog().LangNr = user;
            prog().LangDruck = print;
            prog().WorkStr[Slot::GlPar] = gl;
            prog().WorkStr[Slot::SylkHead].clear();
            ErgLf(-1, -1);
            closePageFiles();
            ASSERT_TRUE(PrInit());
            ParamText(listedRunValues(), "QD", true, true);
            PrNeueSeite(true);
            const QString shownMark = user == 1 ? "," : ".";
            const QString printedMark = print == 1 ? "," : ".";
            const QString listing = records().join(u'|');
            for (const QString& figure : {"Tu:  40" + shownMark + "5", "=1" + shownMark + "5 m/s",
                                          " 50" + shownMark + "5% ", "q1em = 0" + shownMark + "25"})
                EXPECT_TRUE(listing.contains(figure)) << user << ": " << figure.toStdString() << " in "
                                                      << listing.toStdString();
            const QString pages = dumpPages();
            for (const QString& figure : {"40" + printedMark + "5°C", "=1" + printedMark + "5 m/s",
                                          " 50" + printedMark + "5% ", "q1em = 0" + printedMark + "25"})
                EXPECT_TRUE(pages.contains(figure)) << print << ": " << figure.toStdString() << " in "
                                                    << pages.toStdString();
            const QString rows = cellTexts(prog().WorkStr[Slot::SylkHead]).join(u'|');
            const char* kept = stored == QLatin1String("1") ? " 50.5% " : "Piq1em = 0.25 ";
            for (const char* figure : {"Tu:  40.5°C", "=1.5 m/s", kept})
                EXPECT_TRUE(rows.contains(QString::fromUtf8(figure))) << figure << " in " << rows.toStdString();
        }
    }
}

// The weighting factor of the legend in the decimal mark of the printout, with
// the digits the factor holds (a factor of 1.1 read 1.10000002384186).
TEST_F(Sections, TheLegendsWeightingFactorInThePrintLanguage)
{
    prog().YkBewFaktor = toSingle(1.1);
    for (const int print : {1, 2}) {
        prog().LangDruck = print;
        closePageFiles();
        ASSERT_TRUE(PrInit());
        double lines = 5;
        DruckUeberschrift("POS", lines, false, true, false, true);
        PrNeueSeite(true);
        const QString factor = print == 1 ? "Faktor 1,1 bewertet" : "factor 1.1 are";
        EXPECT_TRUE(dumpPages().contains(factor)) << dumpPages().toStdString();
    }
}

struct SectionHeadCase {
    const char* name;
    QString sy;
    QString head;
    QString designation;
};
void PrintTo(const SectionHeadCase& r, std::ostream* os) { *os << r.name; }
class HeadDesignation : public Sections, public ::testing::WithParamInterface<SectionHeadCase> {};

TEST_P(HeadDesignation, FromControlListThenQpoHead)
{
    prog().WorkStr[Slot::SyPar] = GetParam().sy;
    runValues = listedRunValues();
    writeFile(tp2 + "/qpo", (GetParam().head + "\r\n").toLatin1());
    QString kind;
    DruckKopf(runValues, kind, true, true, false);
    EXPECT_EQ(kind, "214");
    EXPECT_EQ(printState().PrKopfRechts, GetParam().designation);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HeadDesignation,
    ::testing::Values(SectionHeadCase{"typWinsInControlList", "Qyk=k1 ,Qtyp=t1", "Typ=X", "T1"},
                      SectionHeadCase{"ykOfTheHeadLine", "Qyk=k1,Qtyp=t1", "Lnr=A1,Yk=y9,Typ=X", "Y9"},
                      SectionHeadCase{"anOnlyWhenEmpty", "", "Lnr=A1,An=a5,Typ=X", "a5"},
                      SectionHeadCase{"noLnrKeepsTheControlList", "Qan=n2", "Yk=y9", "N2"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(Sections, HeadRowsWithoutPrinting)
{
    prog().WorkStr[Slot::GlPar] = "Spnorm=0";
    runValues = listedRunValues();
    writeFile(tp2 + "/qpo", "Lnr=a4,Typ=T,Anlage=Hall,B,Be=Board\r\n");
    QString kind = "Fehl";
    QString out;
    DruckKopf(runValues, kind, false, true, false, &out);
    EXPECT_EQ(kind, "215");
    // No method title: its 4 and 8 blanks stay.
    EXPECT_EQ(cellTexts(prog().WorkStr[Slot::SylkHead]),
              QStringList({"\"Reliability Lab        TARN 1.0      Missing Items            7 Mar 2024\"",
                           "\"T        Lnr: A4       Install:   Hall\"", "\"Board\""}));
    EXPECT_TRUE(out.startsWith("RELIABILITY LAB"));
    EXPECT_EQ(reportState().SlkY, 6); // rows 1, 3, 4, 5 and one more down
    EXPECT_EQ(dumpPages(), "");
}

class FileTotals : public Sections {
protected:
    QStringList run()
    {
        prog().WorkStr[Slot::SylkHead].clear();
        SectionFlags sections{};
        sections[1] = true;
        AusFileSumme(runValues, res, Errg, sections, false, widths, mainPath, false, false);
        return cellTexts(prog().WorkStr[Slot::SylkHead]);
    }
    QString res = ",Anzposq=0,Anzposb=1,Nfein=0,Sumstc=1";
    ErrCounts Errg;
    SlkWidths widths{};
    bool mainPath = false;
};

TEST_F(FileTotals, MaximumValuesWithMainPath)
{
    ReportState& s = reportState();
    runValues.maxValuesOnly = true;
    s.FitSum[1] = {1000000, 500000, 1500000};
    s.FitSumHw[1] = 100;
    mainPath = true;
    const QStringList cells = run();
    // Maximum 1 500 000 fit: 666.67 h, below 4000 h, so no years cell; main path
    // 100 fit: 10^7 h, 1141.55 a. Each figure as the total page prints it:
    // whole fit and hours (667), years with one decimal (1141.6).
    EXPECT_EQ(cells.mid(0, 12), QStringList({"\"Total Results:\"", "\"FR max\"", "\"MTBF min\"", "\"MTBF min\"",
                                             "\"fit\"", "\"hours\"", "\"years\"", "\"total\"", "1500000",
                                             "667", "\"main path\"", "100"}));
    EXPECT_EQ(cells[12], "10000000");
    EXPECT_EQ(cells[13], "1141.6");
    EXPECT_EQ(widths[1], 4);
    EXPECT_EQ(widths[5], 8);
}

// The result file's total holds the figures as the total page prints them,
// rounded, not as computed: mean 152.7295 fit gives 153 fit; its MTBF 10^9 /
// 152.7295 = 6,547,523.56 h gives 6547524 h and 6,547,523.56 / 8760 = 747.434 a
// gives 747.4 a (one decimal); the range of the bounds 100.25 and 205.2095 fit
// stays a text line (10^9 / 205.2095 / 8760 = 556.286 a, 10^9 / 100.25 / 8760 =
// 1138.706 a).
TEST_F(FileTotals, FiguresRoundedAsTheTotalPagePrintsThem)
{
    reportState().FitSum[1] = {152.7295, 100.25, 205.2095};
    const QStringList cells = run();
    EXPECT_EQ(cells.mid(0, 10), QStringList({"\"Total Results:\"", "\"FR mean\"", "\"MTBF mean\"", "\"MTBF mean\"",
                                             "\"fit\"", "\"hours\"", "\"years\"", "153", "6547524", "747.4"}));
    ASSERT_GE(cells.size(), 12);
    EXPECT_TRUE(cells[11].contains(QStringLiteral("100 - 205 fit"))) << cells[11].toStdString();
    // The English printout's decimal point.
    EXPECT_TRUE(cells[11].contains(QStringLiteral("556.3 - 1 138.7 a"))) << cells[11].toStdString();
}

TEST_F(FileTotals, MissingSublistGivesIncompletenessAndPartialSumBlocks)
{
    reportState().FitSum[1] = {82, 58, 106};
    Errg[-1] = 1;
    res = ",Anzposq=3,Anzposb=2,Nfein=0,Sumstc=1";
    const QStringList cells = run();
    EXPECT_EQ(cells.mid(0, 4),
              QStringList({"\"Failure rate prediction is not complete !\"",
                           "\"Not included:   1 secondary Q-list(s) out of 3\"", "\"Total sum for all items included:\"",
                           "\"EN/IEC 61709  (YK 70412)   Failure Rate: 58 - 106 fit     MTBF: 1 076.9 - 1 968.2 a\""}));
    EXPECT_EQ(widths[1], 0); // no table
}

TEST(PrintRoutines, ZellTextCutsAndIndents)
{
    QString text = "Resistor, carbon film, 0.25 W";
    QString rest;
    // Broken behind the last comma or blank within 10; the trailing comma goes.
    EXPECT_EQ(ZellText(1, 10, text, rest, ""), "Resistor   ");
    EXPECT_EQ(rest, "carbon film, 0.25 W");
    // Lines 2 and 3 are filled to width + 1 and get the suffix; from line 4 on not.
    EXPECT_EQ(ZellText(2, 20, text, rest, "|"), "           carbon    |");
    EXPECT_EQ(ZellText(4, 20, text, rest, "|"), "           film");
    EXPECT_EQ(ZellText(4, 20, text, rest, "|"), "           0.25 W");
    EXPECT_EQ(ZellText(4, 20, text, rest, "|"), "");
}

// The lines of a cell cut from views of its text are the lines ZellText cuts,
// whatever the text: a blank at the width, a word longer than the line, commas
// and blanks where a line begins or ends, a rest of blanks only. Cut into one
// buffer used again for every line, each line is the same, whatever longer
// line the buffer held before.
TEST(PrintRoutines, CellLinesOfViewsCutAsZellText)
{
    QString kept;
    const QStringList texts = {
        "Resistor, carbon film, 0.25 W, Tu=40, Pv=0.1/0.2, Err=12",
        "x, Averyveryveryverylongwordwithoutanybreak,and,more,,,items, , ,end",
        "  ,  leading blanks and a comma,then items,,",
        "blank exactly at the width  two blanks   three",
        "Sl=R12,Typ=RC,Yk=1234,An=Widerstand, ,Bac=1000,Tec=0001,Geh=SMD/2",
        "Averyveryveryverylongwordwithoutanybreakatthestartofthecell,then more",
        "          ",
        ",",
        "",
    };
    for (const QString& whole : texts) {
        for (int16_t width = CellIndent; width <= 40; ++width) {
            for (const QString& suffix : {QString(), QStringLiteral("  12 - 20 fit*")}) {
                QString text = whole;
                QString rest;
                QStringView left;
                QStringView keptLeft;
                QString first;
                firstCellLine(width, whole, left, suffix, first);
                EXPECT_EQ(first, ZellText(1, width, text, rest, suffix)) << qPrintable(whole) << " width " << width;
                firstCellLine(width, whole, keptLeft, suffix, kept);
                EXPECT_EQ(kept, first) << qPrintable(whole) << " width " << width;
                for (int16_t line = 2; line <= 12; ++line) {
                    const QString expected = ZellText(line, width, text, rest, suffix);
                    QString fresh;
                    nextCellLine(line, width, left, suffix, fresh);
                    EXPECT_EQ(fresh, expected) << qPrintable(whole) << " width " << width << " line " << line;
                    nextCellLine(line, width, keptLeft, suffix, kept);
                    EXPECT_EQ(kept, expected) << qPrintable(whole) << " width " << width << " line " << line;
                }
            }
        }
    }
}

TEST(PrintRoutines, SortListeByTwoKeys)
{
    QStringList lines = {"", "N=a,Pros=1,Fit=5", "N=b,Pros=3,Fit=1", "N=c,Pros=1,Fit=9", "N=d,Pros=3,Fit=2"};
    SortListe(lines, 4, "-Pros", "+Fit");
    EXPECT_EQ(lines, QStringList({"", "N=b,Pros=3,Fit=1", "N=d,Pros=3,Fit=2", "N=a,Pros=1,Fit=5",
                                  "N=c,Pros=1,Fit=9"}));
    SortListe(lines, 1, "+Pros", "+Fit");
    EXPECT_EQ(lines[1], "N=b,Pros=3,Fit=1");
}

TEST_F(Sections, DruckBlockPrintsABlankEntryAsHalfALineAndEmptiesTheBlock)
{
    PrFont(7.5, true, false, "Courier New");
    ReportBlock block = {"", "first", "  ", "third"};
    int16_t count = 3;
    const double y = printState().currentY;
    DruckBlock(block, count, false);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(block[1].isEmpty());
    // Half a line before, one line each for entries 1 and 3, half a line for 2.
    EXPECT_DOUBLE_EQ(printState().currentY - y, 3.0 * printState().PrZeilenHoehe);
}

TEST_F(Sections, HeadingWithLegendAsksForItsLinesAndStartsANewPage)
{
    reportState().SonderArVersion = "007";
    prog().YkBewFaktor = 1.5;
    // The program runs under the user's locale (the test main fixes another).
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
    double lines = 5;
    DruckUeberschrift("POS", lines, false, true, true, true);
    EXPECT_EQ(lines, 7);
    PrintState& s = printState();
    s.currentY = s.PrUnten - s.PrZeilenHoehe;
    double zero = 0;
    DruckUeberschrift("POS", zero, false, true, true, true);
    EXPECT_EQ(zero, 0); // never breaks the page
    lines = 1;
    DruckUeberschrift("BE", lines, false, false, false, false);
    PrNeueSeite();
    EXPECT_EQ(pageCount(PageSource::Pages), 2);
    EXPECT_TRUE(dumpPages().contains("Items using base failure rates from the extra failure rate list version 007"));
    // The factor is written with "." whatever the machine's locale (the suite
    // also runs under a German one).
    EXPECT_TRUE(dumpPages().contains("weighted by factor 1.5")) << dumpPages().toStdString();
}

} // namespace
