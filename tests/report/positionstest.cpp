#include "frame/codepage.h"
#include "frame/markers.h"
#include "frame/workslots.h"
#include "frame/paramstring.h"
#include "printing/printjob.h"
#include "position_line/posline.h"
#include "report/posfile.h"
#include "report/poslist.h"
#include "report/positionen.h"
#include "report/reportfixture.h"
#include "report/reporttext.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace testutil;

namespace {



QString pi(const char* key)
{
    return PiMark + QLatin1String(key);
}

class Positions : public ReportFixture {
protected:
    // Splits line into the work strings and writes its row at row 1, column 1.
    QStringList row(const QString& line, int16_t spnorm, bool mainPath = false, bool weighted = false,
                    bool maxOnly = false)
    {
        QString Stc;
        PosTrenn(line, Stc);
        reportState().SlkY = 1;
        reportState().SlkX = 1;
        records.clear();
        if (GetParam(line, "Qm") == "Qsl")
            AusFileQslPos(records, Stc, spnorm, mainPath, weighted, maxOnly);
        else
            AusFileBtDetail(records, Stc, spnorm, mainPath, weighted, maxOnly);
        return sylkCells(fromAnsi(records));
    }
    QByteArray records; // the row as the result file's bytes
};

struct RowCase {
    const char* name;
    QString line;
    int16_t spnorm;
    bool mainPath;
    bool weighted;
    QStringList cells;
    bool maxOnly = false; // the run shows maximum values only
};
void PrintTo(const RowCase& r, std::ostream* os) { *os << r.name; }
class PositionRows : public Positions, public ::testing::WithParamInterface<RowCase> {};

TEST_P(PositionRows, CellsOfTheRow)
{
    const RowCase& c = GetParam();
    EXPECT_EQ(row(c.line, c.spnorm, c.mainPath, c.weighted, c.maxOnly), c.cells);
    // Every row ends at column 1 of the next row.
    EXPECT_EQ(reportState().SlkY, 2);
    EXPECT_EQ(reportState().SlkX, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PositionRows,
    ::testing::Values(
        // The note stands in the first column after column 7; minimum, maximum and
        // total fall under the columns of the component rows (form N: 12).
        RowCase{"sublistIncompleteNorm",
                "Lnr=A2,Stck=4,Typ=SUB1,Qm=Qsl,Tec=T7,F,Warn=FepAll,R,Pos=3,Fein=1,Fit=2/6", 1, false, false,
                {"1,1=4", "1,3=\"SUB1\"", "1,4=\"Qsl   A2\"", "1,5=\"T7\"", "1,6=\"Pos=3\"",
                 "1,7=\"Fein=1\"", "1,8=\"incomplete !\"", "1,12=2", "1,13=6", "1,14=16"}},
        // A warning written before the condensing codes hides them.
        RowCase{"sublistFirstWarningFepQsl",
                "Lnr=A2,Stck=1,Yk=Y1,An=N1,Code=C5,Qm=Qsl,F,Warn=FepQsl,Warn=FepAll,R,Pos=3,Fein=0,Fit=2/6,Fit_Hw=3",
                1, true, true,
                {"1,1=1", "1,2=\"Y1\"", "1,3=\"C5\"", "1,4=\"Qsl   A2\"", "1,6=\"Pos=3\"", "1,7=\"Fein=0\"",
                 "1,13=2", "1,14=6", "1,15=4", "1,16=3"}},
        RowCase{"sublistMilWarningOnlyForMil",
                "Lnr=A2,Stck=.5,Qm=Qsl,F,Warn=FepMil,R,Fitm=10", 3, false, false,
                {"1,1=.5", "1,4=\"Qsl   A2\"", "1,6=\"Pos=\"", "1,7=\"Fein=\"",
                 "1,8=\"incomplete !\"", "1,17=10", "1,18=10", "1,19=5"}},
        // No temperature printed, none written (the cell stays empty); a
        // component row ends with the remarks.
        RowCase{"componentNormNoTemperature",
                "Stck=2,Typ=R1,Sl=R12,Q,Bac=4111,K1=10,Vf=5,R,Fit=2/4,Ar=1.5," + pi("t") + "=1.2," + pi("s") + "=.8", 1,
                false, false,
                {"1,1=2", "1,3=\"R1\"", "1,4=\"R12\"", "1,5=\"4111 0000\"", "1,6=\"10\"", "1,7=\"5  v\"",
                 "1,9=\"1,5\"", "1,10=\"1,2\"", "1,11=\",8\"", "1,12=2", "1,13=4", "1,14=6"}},
        RowCase{"componentWeightedWithSideAndShare",
                "Stck=3,Yk=4711,Q,Bac=4211,Tec=0100,Ari=7,S,Tei=40,F,R,Fit=1/3,Tj=55,ARBew=1.2,Nbw=true", 1, true, true,
                {"1,1=3", "1,2=\"4711\"", "1,5=\"4211 0100\"", 
                 "1,8=55", "1,9=\"i  7\"", "1,12=\"1,2\"", "1,13=1", "1,14=3", "1,15=6",
                 "1,16=0", "1,17=\"Tei=40\""}},
        RowCase{"componentShareWithoutMainPath",
                "Stck=1,Typ=X,Q,Bac=4111,R,Fita=10/30,Proa=12.5,Tb=70", 2, false, false,
                {"1,1=1", "1,3=\"X\"", "1,5=\"4111 0000\"", "1,8=70",
                 "1,12=10", "1,13=30", "1,14=20", "1,15=12.5"}},
        // The summary position of a sub-list: its name, its total on the main
        // path scaled to the main-path connections.
        RowCase{"summaryPositionMainPath", "Stck=10,Q,Bac=5112,R,Fit=1,Stck_Hw=4", 1, true, false,
                {"1,1=10", "1,3=\"Connections of the module (summary position)\"", 
                 "1,5=\"5112 0000\"", "1,12=1",
                 "1,13=1", "1,14=10", "1,15=4"}},
        // No connections counted: nothing on the main path, rather than a
        // division by zero.
        RowCase{"summaryPositionWithoutConnections", "Stck=0,Q,Bac=5112,R,Fit=1,Stck_Hw=4", 1, true, false,
                {"1,1=0", "1,3=\"Connections of the module (summary position)\"", "1,5=\"5112 0000\"",
                 "1,12=1", "1,13=1", "1,14=0", "1,15=0"}},
        RowCase{"milMissingModel", "Stck=1,Typ=Q9,Q,Bac=4211,Vf=2,K2=7,F,Err=BacMil,R,Fitm=0", 3, false, false,
                {"1,1=1", "1,3=\"Q9\"", "1,5=\"4211 0000\"", "1,7=\"7\"",
                 "1,8=\"missing !\""}},
        // Factors of two models show their overall range; remarks gather the
        // factors left and the thermal resistance used. The total is printed
        // with one decimal: (2 + 3) / 2 x .05 = .125, ".1".
        RowCase{"milTwoModelsAndRemarks",
                "Stck=.05,Typ=U1,Q,Bac=1111,Ntyp=2,Rte=40,R,Fitm=2/3,Bacm=1DIGBIP100/4CK,Tj=60,C1m=.5/1,C1m=1.5/2," +
                    pi("tm") + "=1.1," + pi("qm") + "=2," + pi("qem") + "=3," + pi("em") + "=.5," + pi("xm") +
                    "=9,Qkvm=B,Rtr=30",
                3, false, false,
                {"1,1=.05", "1,3=\"U1\"", "1,5=\"1111 0000\"", 
                 "1,8=\"1DIGBIP100/4CK\"", "1,9=60", "1,10=\"0,5/2  c\"", "1,12=\"1,1  t\"", 
                 "1,14=\"B\"", "1,15=\"2\"", "1,16=\",5\"", "1,17=2", "1,18=3", "1,19=.1",
                 "1,20=\"Pixm=9,Rtr=30,Rte=40\""}},
        // A handbook rate from the last row of its table for a larger part says so
        // among the remarks of the handbook's form, and only there.
        RowCase{"milRateBeyondTheLastRow",
                "Stck=1,Typ=F8,Q,Bac=1160,K1=8Mb,F,Warn=K1Mil,R,Bacm=1MEMPROM1M,Fitm=20/30,C1m=6.8," + pi("em") +
                    "=.5",
                3, false, false,
                {"1,1=1", "1,3=\"F8\"", "1,5=\"1160 0000\"", "1,6=\"8Mb\"", "1,8=\"1MEMPROM1M\"",
                 "1,10=\"6,8  c\"", "1,16=\",5\"", "1,17=20", "1,18=30", "1,19=25", "1,20=\"Warn=K1Mil\""}},
        RowCase{"normRateBesideAMarkedHandbookRate",
                "Stck=1,Typ=F8,Q,Bac=1160,K1=8Mb,F,Warn=K1Mil,R,Fit=30/90,Ar=30,Bacm=1MEMPROM1M,Fitm=20/30", 1, false,
                false,
                {"1,1=1", "1,3=\"F8\"", "1,5=\"1160 0000\"", "1,6=\"8Mb\"", "1,9=\"30\"", "1,12=30",
                 "1,13=90", "1,14=60"}},
        // A pi factor's key reads "Pi..." in the stress data alone too, as beside
        // the factors: the file's code page has no pi (its mark would be "ã").
        RowCase{"milIndividualRateStressRemarks",
                "Stck=1,Typ=U2,Q,Bac=1111,Bacm=4ck,S,Arem=5," + pi("qem") + "=4,R,Fitm=5,Qkm=S", 3, false, false,
                {"1,1=1", "1,3=\"U2\"", "1,5=\"1111 0000\"", 
                 "1,8=\"4CK\"", "1,10=\"e  5\"", "1,14=\"S\"",
                 "1,17=5", "1,18=5", "1,19=5", "1,20=\"Piqem=4\""}},
        // The total as the printed rate line shows it, with one decimal:
        // (.282 + .282) / 2 x 1.5 = .423, printed "0,4 fit"; a rate below 1
        // with three decimals, as printed.
        RowCase{"componentMeanOfTheRatesAsPrinted", "Stck=1.5,Typ=X,Q,Bac=4111,R,Fit=.282,Pros=12", 1, false, false,
                {"1,1=1.5", "1,3=\"X\"", "1,5=\"4111 0000\"", "1,12=.282", "1,13=.282", "1,14=.4", "1,15=12"}},
        // (.1 + .3) / 2 x 3 = .6; main path: all of it (not on a side path).
        RowCase{"componentMainPathOfTheRatesAsPrinted", "Stck=3,Typ=X,Q,Bac=4111,R,Fit=.1/.3", 1, true, false,
                {"1,1=3", "1,3=\"X\"", "1,5=\"4111 0000\"", "1,12=.1", "1,13=.3", "1,14=.6", "1,15=.6"}},
        RowCase{"sublistMeanOfTheRatesAsPrinted", "Lnr=A2,Stck=1.5,Typ=SUB2,Qm=Qsl,R,Pos=1,Fein=1,Fit=.282", 1,
                false, false,
                {"1,1=1.5", "1,3=\"SUB2\"", "1,4=\"Qsl   A2\"", "1,6=\"Pos=1\"", "1,7=\"Fein=1\"", "1,12=.282",
                 "1,13=.282", "1,14=.4"}},
        // Rates with the decimals of the printed line, chosen by the minimum's
        // size (from 1 to below 10: two): 7.054 is "7.05", 21.377 "21.38"; the
        // total (7.054 + 21.377) / 2 x 2 = 28.431, "28.4". A temperature pair
        // (self-heating as a range) stays a pair, as printed.
        RowCase{"componentRatesAsPrinted", "Stck=2,Typ=X,Q,Bac=4111,R,Fit=7.054/21.377,Tj=45/55", 1, false, false,
                {"1,1=2", "1,3=\"X\"", "1,5=\"4111 0000\"", "1,8=\"45/55\"", "1,12=7.05", "1,13=21.38",
                 "1,14=28.4"}},
        // Below the norm's lower limit the norm's factor holds at 25 degC: its row
        // shows the temperature the factor was computed with; the handbook's row,
        // whose factor holds at -20, the junction temperature.
        // The remarks say so, as the printout does beside the rate.
        RowCase{"normTemperatureAtItsLimit",
                "Stck=1,Typ=X,Q,Bac=2110,R,Tj=-20,Tjv=25," + pi("t") + "=0.31,Fit=1/3,Fitm=2", 1, false, false,
                {"1,1=1", "1,3=\"X\"", "1,5=\"2110 0000\"", "1,8=25", "1,10=\"0,31\"", "1,12=1", "1,13=3",
                 "1,14=2", "1,15=\"Tjv=25\""}},
        // A part beyond the last band of the norm list has no norm rate; its
        // row's remarks say why, as the printout does (the user list's row, which
        // has its rate, does not).
        RowCase{"normBeyondTheLastBand",
                "Stck=1,Typ=M,Q,Bac=1130,K1=2Gb,F,Err=NullFitSin,Warn=Kom1SAw,R,Tj=55,Fita=20,Fitm=30", 1, false,
                false,
                {"1,1=1", "1,3=\"M\"", "1,5=\"1130 0000\"", "1,6=\"2Gb\"", "1,8=55",
                 "1,15=\"Err=NullFitSin,Warn=Kom1SAw\""}},
        RowCase{"userListBesideANormBeyondTheLastBand",
                "Stck=1,Typ=M,Q,Bac=1130,K1=2Gb,F,Err=NullFitSin,Warn=Kom1SAw,R,Tj=55,Fita=20,Fitm=30", 2, false,
                false,
                {"1,1=1", "1,3=\"M\"", "1,5=\"1130 0000\"", "1,6=\"2Gb\"", "1,8=55", "1,12=20", "1,13=20",
                 "1,14=20"}},
        // The pi factors left beside the cells and a pi key of the stress data
        // behind them all read "Pi...", each item behind a comma.
        RowCase{"normFactorsAndStressDataWithPiKeys",
                "Stck=1,Typ=X,Q,Bac=4111,S,Tei=40," + pi("qem") + "=4,R,Fit=1/3,Ar=1," + pi("t") + "=1.2," + pi("s") +
                    "=.8," + pi("a") + "=2," + pi("b") + "=3",
                1, false, false,
                {"1,1=1", "1,3=\"X\"", "1,5=\"4111 0000\"", "1,9=\"1\"", "1,10=\"1,2\"", "1,11=\",8\"",
                 "1,12=1", "1,13=3", "1,14=2", "1,15=\"Pia=2,Pib=3,Tei=40,Piqem=4\""}},
        RowCase{"milTemperatureBesideANormLimit", "Stck=1,Typ=X,Q,Bac=2110,R,Tj=-20,Tjv=25,Fit=1/3,Fitm=2", 3,
                false, false, {"1,1=1", "1,3=\"X\"", "1,5=\"2110 0000\"", "1,9=-20", "1,17=2", "1,18=2", "1,19=2"}},
        // A position the run gave no rate (its component is missing) prints
        // none: its cells stay empty, not 0, 0 and 0.
        RowCase{"componentWithoutRate", "Stck=2,Typ=IC-MISSING,Q,F,Err=Btd", 1, false, false,
                {"1,1=2", "1,3=\"IC-MISSING\"", "1,5=\"0000\""}},
        RowCase{"sublistWithoutRate", "Lnr=A3,Stck=1,Typ=SUB3,Qm=Qsl,F,Err=QslFehlt", 1, true, false,
                {"1,1=1", "1,3=\"SUB3\"", "1,4=\"Qsl   A3\"", "1,6=\"Pos=\"", "1,7=\"Fein=\""}},
        // Maximum values only: the decimals of the maximum (6.126: two, 6.13),
        // and the total of the maximum, 6.126 x 4 = 24.504, "24.5", as the
        // column's head ("fit (max)") and the printed line say.
        RowCase{"maximumValuesOnly", "Stck=4,Typ=X,Q,Bac=4111,R,Fit=2/6.126", 1, false, false,
                {"1,1=4", "1,3=\"X\"", "1,5=\"4111 0000\"", "1,12=2", "1,13=6.13", "1,14=24.5"}, true}),
    [](const auto& i) { return std::string(i.param.name); });

// The quantity cell of the result file carries a picture with the decimals
// the quantity has, so that the spreadsheet shows 1.5 pieces as 1.5.
TEST_F(Positions, QuantityCellShowsItsDecimals)
{
    const struct {
        const char* quantity;
        const char* records;
    } cases[] = {
        {"4", "F;P1;FF0G;Y1;X1\r\nC;K4\r\n"},
        {"1.5", "F;P2;FF1G;Y1;X1\r\nC;K1.5\r\n"},
        {"2.25", "F;P3;FF2G;Y1;X1\r\nC;K2.25\r\n"},
        {".05", "F;P3;FF2G;Y1;X1\r\nC;K.05\r\n"},
        // More decimals than a picture has: the bare value, shown whole.
        {"1.125", "C;Y1;X1;K1.125\r\n"},
    };
    for (const auto& c : cases) {
        row(QStringLiteral("Stck=") + QLatin1String(c.quantity) + QStringLiteral(",Typ=R1,Q,Bac=4111,R,Fit=2"), 1);
        EXPECT_TRUE(records.startsWith(c.records)) << c.quantity << ": " << records.left(60).toStdString();
    }
}

struct HeadCase {
    const char* name;
    int16_t spnorm;
    bool mainPath;
    bool weighted;
    bool maxOnly;
    QString lastTitle;
    QString lastUnit;
};
void PrintTo(const HeadCase& r, std::ostream* os) { *os << r.name; }
class PositionHead : public Positions, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(PositionHead, TitleAndColumnRows)
{
    const HeadCase& c = GetParam();
    QByteArray head;
    writePositionTableHead(head, c.spnorm, c.mainPath, c.weighted, c.maxOnly);
    const QStringList all = sylkCells(fromAnsi(head));
    ASSERT_FALSE(all.isEmpty());
    EXPECT_EQ(all[0], "1,1=\"Failure rates for all positions of the Quality-list:\"");
    if (c.lastTitle.isEmpty()) {
        EXPECT_EQ(all.size(), 1);
        return;
    }
    const QStringList titles = all.filter(QRegularExpression("^2,"));
    const QStringList units = all.filter(QRegularExpression("^3,"));
    EXPECT_EQ(titles.first(), "2,1=\"Quantity\"");
    EXPECT_EQ(titles.last(), c.lastTitle);
    EXPECT_EQ(units.last(), c.lastUnit);
    // The units row keeps its empty leading columns: degrees stand under Tj / Tb.
    const int tjColumn = c.spnorm == 3 ? 9 : 8;
    EXPECT_TRUE(units.contains(QStringLiteral("3,%1=\"°C\"").arg(tjColumn))) << units.join(" ").toStdString();
    EXPECT_TRUE(titles.contains(QStringLiteral("2,%1=\"Tj / Tb\"").arg(tjColumn)));
    EXPECT_EQ(reportState().SlkY, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PositionHead,
    ::testing::Values(HeadCase{"norm", 1, false, false, false, "2,14=\"FR total\"", "3,14=\"fit  (mean)\""},
                      HeadCase{"normMaximum", 2, false, false, true, "2,14=\"FR total\"", "3,14=\"fit  (max)\""},
                      HeadCase{"normMainPath", 1, true, false, false, "2,15=\"FR Main P.\"", "3,15=\"fit  (mean)\""},
                      HeadCase{"weighted", 1, false, true, false, "2,15=\"FR total\"", "3,15=\"fit  (mean)\""},
                      HeadCase{"weightedMainPath", 1, true, true, false, "2,16=\"FR Main P.\"", "3,16=\"fit  (mean)\""},
                      HeadCase{"mil", 3, false, false, false, "2,19=\"FR total\"", "3,19=\"fit  (mean)\""},
                      HeadCase{"milMainPathMaximum", 3, true, false, true, "2,20=\"FR Main P.\"", "3,19=\"fit  (max)\""},
                      HeadCase{"noStoredMethod", 4, false, false, false, "", ""}),
    [](const auto& i) { return std::string(i.param.name); });

struct TextCase {
    const char* name;
    QString line;
    QString qpbt;
    QString norm;
    QString text;
};
void PrintTo(const TextCase& r, std::ostream* os) { *os << r.name; }
class Description : public Positions, public ::testing::WithParamInterface<TextCase> {};

TEST_P(Description, TextOfAComponentPosition)
{
    const TextCase& c = GetParam();
    ::SetParam(prog().WorkStr[Slot::SyPar], "Qpbt", c.qpbt);
    ::SetParam(prog().WorkStr[Slot::GlPar], "Norm", c.norm);
    runValues = listedRunValues();
    QString Stc;
    PosTrenn(c.line, Stc);
    EXPECT_EQ(BtBeschreibung(runValues, numParam(Stc, "Stck"), true).toStdString(), c.text.toStdString());
}

// The quantity is printed with the decimal mark of the print language, also
// when the same quantity was printed in the other language before.
TEST_F(Positions, QuantityOfADescriptionFollowsThePrintLanguage)
{
    QString Stc;
    PosTrenn("Stck=1.5,Typ=R,Q,Bac=4111", Stc);
    const int before = prog().LangDruck;
    std::vector<std::string> texts;
    for (const int language : {1, 2, 1}) {
        prog().LangDruck = language;
        texts.push_back(BtBeschreibung(runValues, 1.5, false).left(12).toStdString());
    }
    prog().LangDruck = before;
    EXPECT_EQ(texts, (std::vector<std::string>{"       1,5 R", "       1.5 R", "       1,5 R"}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Description,
    ::testing::Values(
        TextCase{"classDataHousingAndSubComponents",
                 "Stck=3,Sl=C1,Typ=CK05,Q,Bac=4110,Tec=1000,Gec=to92,Pin=3,K1=2,Z,Bac=4110,Tec=2000", "1", "1",
                 "         3 C1,CK05,Bac=4110,Tec=1000,Geh=TO92/3,Ceramic capacitor class 1 + Ceramic capacitor class 2,K1=2,"
                 "Bac=4110,Tec=2000"},
        TextCase{"milModelNamesOfTheResult", "Stck=.5,Typ=CK05,Q,Bac=4110,Tec=1000,R,Fitm=1,Bacm=4CK/4CC", "", "12",
                 "       0.5 CK05,Ceramic capacitor class 1,Capacitor, ceramic general purpose (CK)/Capacitor, ceramic "
                 "temperature compensating (CC, CCR)"},
        TextCase{"milModelNameOfASingleModel", "Stck=.5,Typ=CK05,Q,Bac=4110,Tec=1000,R,Fitm=1,Bacm=4CK", "", "12",
                 "       0.5 CK05,Ceramic capacitor class 1,Capacitor, ceramic general purpose (CK)"},
        TextCase{"qualityListClass", "Stck=1,Typ=M1,Q,Bac=0000", "", "2", "         1 M1,Qsl,Quality List"},
        // A share of a part is printed as it counts, with its decimals.
        // The printout is English: its quantities take the decimal point.
        TextCase{"fractionalQuantity", "Stck=1.5,Typ=M1,Q,Bac=0000", "", "2", "       1.5 M1,Qsl,Quality List"},
        TextCase{"fractionalQuantityTwoDecimals", "Stck=2.25,Typ=M1,Q,Bac=0000", "", "2",
                 "      2.25 M1,Qsl,Quality List"},
        TextCase{"quantityBelowOneThreeDecimals", "Stck=.125,Typ=M1,Q,Bac=0000", "", "2",
                 "     0.125 M1,Qsl,Quality List"},
        // The results keep everything but the totals.
        TextCase{"resultsWithoutTotals", "Stck=.05,Typ=R1,F,Warn=X,R,Fit=1/2,Fita=3,Fitm=4,Nev=1,Tur=2,Bacm=4RC,Tj=40",
                 "3", "1", "      0.05 R1,Warn=X,Bacm=4RC,Tj=40"},
        TextCase{"noClassDataNoFinalComma", "Stck=0,Typ=R1,S,Tei=40,B,Be=Note", "24", "1",
                 "         0 R1,Tei=40,Be=Note"},
        // The norm applies the Kf of the stress data only: a Kf of the record
        // beside the rates says that they do not contain it.
        TextCase{"recordKfMarkedNotApplied", "Stck=1,Typ=CK05,Q,Bac=4110,Tec=1000,Kf=2,K1=2,S,Kf=3,Tei=40", "12", "1",
                 "         1 CK05,Bac=4110,Tec=1000,Ceramic capacitor class 1,Kf=2 (not applied),K1=2,Kf=3,Tei=40"}),
    [](const auto& i) { return std::string(i.param.name); });

struct MarkCase {
    const char* name;
    QString line;
    QStringList ends;
};
void PrintTo(const MarkCase& r, std::ostream* os) { *os << r.name; }
class Markers : public Positions, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(Markers, BehindTheFailureRateLines)
{
    PrFont(7.5, true, false, "Courier New");
    QString Stc;
    PosTrenn(GetParam().line, Stc);
    QStringList Poz{QString()};
    int16_t Apz = 0;
    AusBtPos(runValues, Stc, Poz, Apz);
    QStringList ends;
    for (int i = 1; i <= Apz; ++i)
        if (Poz[i].contains(" fit"))
            ends << Poz[i].mid(Poz[i].lastIndexOf(" fit") + 4);
    EXPECT_EQ(ends, GetParam().ends);
}

const QString raquo = QString(QChar(171));
INSTANTIATE_TEST_SUITE_P(
    Table, Markers,
    ::testing::Values(MarkCase{"plain", "Stck=1,Typ=R,Q,Bac=4111,R,Fit=2,Fita=3", {"", ""}},
                      MarkCase{"specialListBeatsWeighting", "Stck=1,Typ=R,Q,Bac=4111,S,Arx=5,R,Fit=2,ARBew=1.2",
                               {"#"}},
                      MarkCase{"weighted", "Stck=1,Typ=R,Q,Bac=4111,R,Fit=2,ARBew=1.2", {"*"}},
                      // Commas alone are no operating data; more beside Arx are.
                      MarkCase{"stressDataOfCommasOnly", "Stck=1,Typ=R,Q,Bac=4111,S,,,,R,Fit=2", {""}},
                      MarkCase{"specialListWithOperatingData", "Stck=1,Typ=R,Q,Bac=4111,S,Arx=5,Tei=30,R,Fit=2",
                               {"#+"}},
                      // Norm and MIL only: the second line carries the second marker.
                      MarkCase{"individualRatesTwoLines", "Stck=1,Typ=R,Q,Bac=4111,Ari=2,S,Tei=30,R,Fit=2,Fitm=3",
                               {raquo + "+", raquo + "+"}},
                      MarkCase{"individualMilRate", "Stck=1,Typ=R,Q,Bac=4111,Arem=3,R,Fit=2,Fita=3,Fitm=3",
                               {"", "", raquo}},
                      // Rates given with the stress data mark as those of the component data.
                      MarkCase{"individualRatesInTheStressData",
                               "Stck=1,Typ=R,Q,Bac=4111,S,Are=2,Arem=3,R,Fit=2,Fita=3,Fitm=3",
                               {raquo + "+", raquo + "+", raquo + "+"}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(Positions, SublistBlockShowsItsDataAndMarksIndividualData)
{
    PrFont(7.5, true, false, "Courier New");
    QString Stc;
    PosTrenn("Lnr=A7,Stck=2,Typ=SUB,Qm=Qsl,S,Tei=40,F,Warn=FepAll,R,Pos=3,Fein=1,Fit=2/4,Nev=1,B,Be=Power", Stc);
    QStringList Poz{QString()};
    int16_t Apz = 0;
    AusQsPos(runValues, Stc, Poz, Apz);
    ASSERT_GE(Apz, 2);
    EXPECT_TRUE(Poz[1].startsWith("         2 Lnr=A7,SUB,Tei=40,Warn=FepAll,Pos=3,Fein=1,Power"))
        << Poz[1].toStdString();
    EXPECT_FALSE(Poz[1].contains("Nev="));
    EXPECT_TRUE(Poz[1].endsWith("6 fit+")) << Poz[1].toStdString();
    // The warning of the condensed list follows as its own line.
    EXPECT_TRUE(Poz[Apz].contains(QChar(187))) << Poz[Apz].toStdString();
}

class PositionReport : public Positions {
protected:
    // The position list of nested.qpo with a locked position and a sub-list
    // with individual data added at the top level.
    void makePol()
    {
        QByteArray qpo = readFile(fixturesDir() + "/report/nested.qpo");
        qpo += "Stck=-1,Typ=LOCKED,Q,Bac=4111,R,Fit=99\r\n";
        // Every negative quantity locks its position, not -1 alone.
        qpo += "Stck=-.5,Typ=HALFLOCKED,Q,Bac=4111,R,Fit=99\r\n";
        qpo += "Stck=.05,Typ=C2,Sl=C7,Q,Bac=4110,Tec=0100,Ari=3,S,Tei=50,R,Fit=3/5,Fita=4\r\n";
        writeFile(tp2 + "/qpo", qpo);
        ASSERT_TRUE(PosList(false));
        ergfile.setFileName(tp1 + "/ergfile");
        ASSERT_TRUE(ergfile.openNew());
    }
    CheckedFile ergfile;
};

TEST_F(PositionReport, PrintedBlocksAndFileRows)
{
    SetParam(prog().WorkStr[Slot::SyPar], "Qpbt", "123");
    runValues = listedRunValues();
    makePol();
    DruckPositionen(runValues, true, true, QString(), false, false, false, false, ergfile);
    ergfile.close();
    EXPECT_TRUE(prog().WorkStr[Slot::SylkHead].isEmpty());
    PrNeueSeite();
    const QString pages = dumpPages();
    expectGolden(pages.toUtf8(), "positions-pages.txt");
    EXPECT_FALSE(pages.contains("LOCKED"));
    EXPECT_TRUE(pages.contains("Failure rates for all positions of the Quality-list:"));
    const QString rows = QString::fromLatin1(readFile(tp1 + "/ergfile"));
    expectGolden(rows.toLatin1(), "positions-rows.txt");
    EXPECT_FALSE(rows.contains("LOCKED"));
    const QStringList c = sylkCells(rows);
    // Head rows 1 to 3, then the sub-list, the capacitor and the resistor.
    EXPECT_TRUE(c.contains("4,4=\"Qsl   A2\""));
    EXPECT_TRUE(c.contains("5,3=\"C1\""));
    EXPECT_TRUE(c.contains("6,1=.05"));
    EXPECT_TRUE(c.contains("6,9=\"i  3\""));
    EXPECT_EQ(reportState().SlkY, 7);
}

TEST_F(PositionReport, FileOnlyPrintsNothingAndSpecialFormatWritesNoSublistRow)
{
    makePol();
    // A format that is not printed: not even the font is set.
    DruckPositionen(runValues, false, true, "NichtDruck=1,Col=Typ", false, false, false, false, ergfile);
    ergfile.close();
    PrNeueSeite();
    EXPECT_EQ(dumpPages(), "");
    // No head and no sub-list row; the special-format text of a component comes
    // from its own writer.
    EXPECT_FALSE(readFile(tp1 + "/ergfile").contains("Qsl"));
    EXPECT_FALSE(readFile(tp1 + "/ergfile").contains("Failure rates for all positions"));
}

TEST_F(PositionReport, PrintOnlyWritesNoRows)
{
    makePol();
    DruckPositionen(runValues, true, false, QString(), false, false, false, false, ergfile);
    ergfile.close();
    EXPECT_TRUE(readFile(tp1 + "/ergfile").isEmpty());
    PrNeueSeite();
    EXPECT_TRUE(dumpPages().contains("Failure rates for all positions"));
}

} // namespace
