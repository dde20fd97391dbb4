#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/workslots.h"
#include "report/linefacts.h"
#include "report/qpolines.h"
#include "report/reportfixture.h"
#include "report/reporttext.h"

#include <gtest/gtest.h>
#include <memory>

using namespace testutil;

namespace {

// The rates of a line's facts: a method whose rate text is that of the
// method before it takes that method's values. Whichever methods share
// their text (next to each other or not, both absent or empty, alike only
// in their first figure or in their second), each method's rates are those
// GetParamPair reads of its own key, and the facts of the lines asked before
// leave nothing behind.
class FactRatesOfMethods : public ReportFixture {};

TEST_F(FactRatesOfMethods, EachMethodReadsItsOwnRates)
{
    const QStringList lines{"Stck=1,Typ=A,R,Fit=2/4,Fita=2/4,Fitm=2/4",
                            "Stck=1,Typ=A,R,Fit=2/4,Fita=2/4,Fitm=5/7",
                            "Stck=1,Typ=A,R,Fit=1/3,Fita=5/7,Fitm=5/7",
                            "Stck=1,Typ=A,R,Fit=5/7,Fita=1/3,Fitm=5/7",
                            "Stck=1,Typ=A,R,Fit=5/7,Fita=5/8,Fitm=6/8",
                            "Stck=1,Typ=A,R,Fita=3/9",
                            "Stck=1,Typ=A,R,Fit=3/9,Fitm=",
                            "Stck=1,Typ=A,R,Fit=0.5,Fita= 0.5 ,Fitm=0.50",
                            "Stck=1,Typ=A,R,Nev=2"};
    auto qpo = std::make_shared<QpoLines>();
    for (const QString& line : lines)
        (void)qpo->appendWritten(line); // judged by the lines kept
    ASSERT_EQ(qpo->size(), lines.size());
    QpoFacts facts(qpo);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const LineFacts* f = facts.of(i);
        ASSERT_NE(f, nullptr) << i;
        const QString R = lines[i].mid(lines[i].indexOf(QLatin1String(",R,")) + 3);
        for (size_t k = 1; k <= 3; ++k) {
            const ParamPair r = GetParamPair(R, kResultKeys[k]);
            EXPECT_EQ(double(f->rateMin[k]), r.valueMin) << lines[i].toStdString() << " method " << k;
            EXPECT_EQ(double(f->rateMax[k]), r.valueMax) << lines[i].toStdString() << " method " << k;
        }
    }
}

} // namespace
