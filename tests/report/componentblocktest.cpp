#include "calculation/runvalues.h"
#include "frame/database.h"
#include "frame/paramstring.h"
#include "frame/workslots.h"
#include "position_line/posline.h"
#include "printing/printjob.h"
#include "report/positionen.h"
#include "report/reportfixture.h"
#include "report/totals.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace testutil;

namespace {

// The progress line is written digit by digit into its fields; its fields one
// by one, as the totals define them, say where every digit belongs. Zeros
// inside a number and numbers of an odd and an even count of digits are
// where a field written from its right goes wrong.
TEST(CblProgressLine, EveryDigitStandsWhereItsFieldPutsIt)
{
    const std::vector<std::array<double, 3>> cases = {
        {10, 100, 1000},
        {105, 1005, 10050},
        {-10, -100, -1001},
        {9, 99, 999},
        {10000000000, 100000000000000, 909090909090909},
        {-999999999999990, 20202, 1},
        {9.5, 99.5, -99.5},
    };
    for (const auto& [first, second, third] : cases) {
        EXPECT_EQ(progressLine(first, second, third).toStdString(),
                  (progressField(first) + progressField(second) + progressField(third)).toStdString())
            << first << " " << second << " " << third;
    }
}

// The block of a component position: the description beside the rate lines 1
// to 3 takes what room each rate line leaves (a wide rate or total takes
// some of it), and the lines behind them take the whole width without a rate.
struct CblWidthCase {
    const char* name;
    QString results;
};
void PrintTo(const CblWidthCase& c, std::ostream* os) { *os << c.name; }

class CblBlockWidths : public ReportFixture, public ::testing::WithParamInterface<CblWidthCase> {};

TEST_P(CblBlockWidths, EachLineIsAsWideAsItsRateLineLeavesRoom)
{
    ::SetParam(prog().WorkStr[Slot::SyPar], "Qpbt", "2");
    runValues = listedRunValues();
    PrFont(7.5, true, false, "Courier New");
    // Stress data of many items: a description of more lines than rate lines.
    QString stress;
    for (int k = 0; k < 50; ++k)
        stress += QStringLiteral(",K%1=1234567").arg(k, 2, 10, QLatin1Char('0'));
    QString Stc;
    PosTrenn("Stck=2,Typ=R,Q,Bac=4110,Tec=1000,S" + stress + ",R," + GetParam().results, Stc);
    std::array<QString, 4> rates;
    FitText(runValues, 2, rates);
    QStringList Poz{QString()};
    int16_t Apz = 0;
    AusBtPos(runValues, Stc, Poz, Apz);
    ASSERT_GE(Apz, 5);

    const int columns = printState().PrSpalten;
    for (int i = 1; i <= 3; ++i) {
        // The stress data mark every rate line.
        const QString suffix = rates[size_t(i)].isEmpty() ? QString() : rates[size_t(i)] + u'+';
        const qsizetype width = rates[size_t(i)].isEmpty() ? columns - 19 : columns - 37 - rateLineOverhang(rates[size_t(i)]);
        EXPECT_EQ(Poz[i].size(), width + 1 + suffix.size()) << i << ": " << Poz[i].toStdString();
        EXPECT_TRUE(Poz[i].endsWith(suffix)) << i << ": " << Poz[i].toStdString();
    }
    // Behind the rate lines the description is cut at the whole width: a line
    // of its items reaches beyond the width beside a rate.
    for (int i = 4; i < Apz; ++i) {
        EXPECT_GT(Poz[i].size(), columns - 37 + 1) << i << ": " << Poz[i].toStdString();
        EXPECT_LE(Poz[i].size(), columns - 19) << i << ": " << Poz[i].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CblBlockWidths,
    ::testing::Values(CblWidthCase{"wideSecondRateLine", "Fit=2,Fita=0.109/128960632,Fitm=3"},
                      CblWidthCase{"wideThirdRateLine", "Fit=2,Fita=3,Fitm=0.109/128960632"},
                      // Two rate lines: the third line of the description has no rate beside it.
                      CblWidthCase{"wideFirstOfTwoRateLines", "Fit=0.109/128960632,Fita=3"}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace

namespace {

// Components of different classes one after the other, each named as its
// own class is, whatever class the line before named.
class CblNames : public ReportFixture {};

TEST_F(CblNames, EachDescriptionNamesItsOwnClass)
{
    ::SetParam(prog().WorkStr[Slot::SyPar], "Qpbt", "");
    ::SetParam(prog().WorkStr[Slot::GlPar], "Norm", "1");
    runValues = listedRunValues();
    const std::array<QString, 2> lines = {"Stck=1,Typ=CK05,Q,Bac=4110,Tec=1000", "Stck=1,Typ=CK06,Q,Bac=4110,Tec=2000"};
    const std::array<std::string, 2> texts = {"         1 CK05,Ceramic capacitor class 1",
                                              "         1 CK06,Ceramic capacitor class 2"};
    const std::array<size_t, 8> order = {0, 1, 0, 0, 1, 1, 0, 1};
    for (const size_t k : order) {
        QString Stc;
        PosTrenn(lines[k], Stc);
        EXPECT_EQ(BtBeschreibung(runValues, 1, false).toStdString(), texts[k]) << k;
    }
}

} // namespace

namespace {

// The name of a handbook model is the one the system database gives now: a
// database put in its place, or a change written into it, names it anew.
class CblModelNames : public ReportFixture {
protected:
    std::string described()
    {
        QString Stc;
        PosTrenn("Stck=.5,Typ=CK05,Q,Bac=4110,Tec=1000,R,Fitm=1,Bacm=4CK", Stc);
        return BtBeschreibung(runValues, 0.5, false).toStdString();
    }
};

TEST_F(CblModelNames, FollowTheSystemDatabase)
{
    ::SetParam(prog().WorkStr[Slot::SyPar], "Qpbt", "");
    ::SetParam(prog().WorkStr[Slot::GlPar], "Norm", "12");
    runValues = listedRunValues();
    const std::string given = "       0.5 CK05,Ceramic capacitor class 1,Capacitor, ceramic general purpose (CK)";
    const std::string own = "       0.5 CK05,Ceramic capacitor class 1,Own model";
    const std::shared_ptr<Database> shipped = prog().SystDb;
    const QString copy = dir.filePath(QStringLiteral("syst_copy.sqlite"));
    ASSERT_TRUE(QFile::copy(distDir() + QStringLiteral("/System/SYST_DB.sqlite"), copy));
    const std::shared_ptr<Database> changed = Database::open(copy, false);

    EXPECT_EQ(described(), given);
    EXPECT_EQ(described(), given);
    prog().SystDb = changed;
    EXPECT_EQ(described(), given);
    changed->execute(QStringLiteral("UPDATE MILFITNAME SET Name = ? WHERE Bacm = ?"),
                     {QStringLiteral("Own model"), QStringLiteral("4CK")});
    EXPECT_EQ(described(), own);
    prog().SystDb = shipped;
    EXPECT_EQ(described(), given);
    prog().SystDb = changed;
    EXPECT_EQ(described(), own);
    prog().SystDb = shipped;
}

} // namespace
