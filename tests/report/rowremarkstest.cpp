#include "frame/codepage.h"
#include "frame/paramstring.h"
#include "position_line/posline.h"
#include "report/posfile.h"
#include "report/reportfixture.h"
#include "report/reportstate.h"

#include <gtest/gtest.h>

using namespace testutil;

namespace {

struct RemarkStressCase {
    const char* name;
    QString stress;
};
void PrintTo(const RemarkStressCase& c, std::ostream* os) { *os << c.name; }

class RemarkStressOfARow : public ReportFixture, public ::testing::WithParamInterface<RemarkStressCase> {};

// The remarks of a component row close with its stress data less the first
// item of each individual rate, as SetParam takes them out: whether "Ar"
// stands in the section or not, in a key or in a value, and in whichever
// case, the remark cell holds what the items left give.
TEST_P(RemarkStressOfARow, StressDataWithoutTheIndividualRates)
{
    const QString S = GetParam().stress;
    const QString line = QStringLiteral("Stck=1,Typ=R1,Q,Bac=4111,S,") + S + QStringLiteral(",R,Fit=2");
    QString Stc;
    PosTrenn(line, Stc);
    reportState().SlkY = 1;
    reportState().SlkX = 1;
    QByteArray records;
    AusFileBtDetail(records, Stc, 1, false, false, false);
    const QStringList cells = sylkCells(fromAnsi(records));
    ASSERT_FALSE(cells.isEmpty());

    QString expected = S;
    for (const char* key : {"Ari", "Are", "Arem"})
        ::SetParam(expected, QLatin1String(key), QString());
    const QString last = cells.back();
    EXPECT_EQ(last.mid(last.indexOf(u'=') + 1), u'"' + expected + u'"');
}

INSTANTIATE_TEST_SUITE_P(
    Table, RemarkStressOfARow,
    ::testing::Values(RemarkStressCase{"noRates", "Ub=10,Ib=.02"},
                      RemarkStressCase{"arInAnotherKey", "Arx=3,Ub=1"},
                      RemarkStressCase{"arInAValue", "Tei=Ar,Ub=2"},
                      RemarkStressCase{"otherCase", "ari=1,AREM=2,Ub=3"},
                      RemarkStressCase{"firstItemOfEachRate", "Ub=1,Ari=5,Are=6,Arem=7,Ari=8"},
                      RemarkStressCase{"lastItemOnly", "Ub=1,Arem=7"},
                      RemarkStressCase{"firstItemOnly", "Are=1,Tei=40"}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
