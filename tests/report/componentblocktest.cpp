#include "calculation/runvalues.h"
#include "frame/paramstring.h"
#include "frame/workslots.h"
#include "position_line/posline.h"
#include "printing/printjob.h"
#include "report/positionen.h"
#include "report/reportfixture.h"
#include "report/totals.h"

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
