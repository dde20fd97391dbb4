#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/workslots.h"
#include "report/linefacts.h"
#include "report/qpolines.h"
#include "report/reportfixture.h"
#include "report/reporttext.h"

#include <gtest/gtest.h>
#include <memory>

// The facts a line's results section R gives (the rates of each method,
// whether the line is on the main path, a summary position's quantity on the
// main path) are what GetParam gives of its split, wherever the keys stand in
// R, whether they stand at all, and whatever items look like them.

namespace {

struct ZrsCase {
    const char* name;
    QString line;
};

void PrintTo(const ZrsCase& c, std::ostream* os)
{
    *os << c.name;
}

// The facts of the one line of a qpo against GetParam of its split.
void zrsExpectFactsOfSplit(const QString& line)
{
    SCOPED_TRACE(line.toStdString());
    auto qpo = std::make_shared<QpoLines>();
    (void)qpo->appendWritten(line); // judged by the lines kept
    ASSERT_EQ(qpo->size(), 1);
    QString Stc;
    qpo->split(0, Stc);
    const QString R = prog().WorkStr[Slot::R];
    const QString Q = prog().WorkStr[Slot::Q];
    QpoFacts facts(qpo);
    const LineFacts* f = facts.of(0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->quantity, numParam(Stc, "Stck"));
    EXPECT_EQ(f->bac(), ::GetParam(Q, "Bac"));
    EXPECT_EQ(f->onMainPath, ::GetParam(R, "Nbw").isEmpty());
    EXPECT_EQ(f->mainPathQuantity, f->summary() ? numParam(R, "Stck_Hw") : 0);
    for (size_t k = 1; k <= 3; ++k) {
        const ParamPair r = GetParamPair(R, kResultKeys[k]);
        EXPECT_EQ(double(f->rateMin[k]), r.valueMin) << k;
        EXPECT_EQ(double(f->rateMax[k]), r.valueMax) << k;
    }
}

class ZrsFactsOfR : public ReportFixture, public ::testing::WithParamInterface<ZrsCase> {};

TEST_P(ZrsFactsOfR, AreWhatGetParamOfTheSplitGives)
{
    zrsExpectFactsOfSplit(GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ZrsFactsOfR,
    ::testing::Values(
        ZrsCase{"noNbwRatesAtTheEnd",
                "Stck=1,Typ=B1,Q,Bac=4110,R,Tur=40,Nev=2,Tref=40,Ara=0.5/1.5,Fit=0.481/2.21,Fita=0.4/2,Bacm=4CC,"
                "Fitm=0.103/12.264"},
        ZrsCase{"longItemsBehindEachKey",
                "Stck=2,Typ=B000001,Sl=R2 R3,Q,Bac=4510,Tec=0000,Vf=0,Pin=2,Umax=51,S,Ub=10,Ib=.02,R,Tur=40,Fit=0.218/"
                "0.774,Fita=0.2/0.7,Nbw=ab,Bacm=4FERRITE,Arm=2,Fitm=2/3,Tbmaxv=125,Arm=0.21/5.57"},
        ZrsCase{"nbwInTheMiddle", "Stck=1,Typ=B1,Q,Bac=4110,R,Nev=2,Nbw=1,Fit=1/2,Fita=3/4,Fitm=5/6"},
        ZrsCase{"nbwFirstOfR", "Stck=1,Typ=B1,R,Nbw=x,Fit=1/2"},
        ZrsCase{"nbwLastWithEndMark", "Stck=1,Typ=B1,R,Fit=1,Nev=3,Nbw=y\u00fe"},
        ZrsCase{"nbwEmpty", "Stck=1,Typ=B1,R,Nbw=,Fit=1,Nbw=z"},
        ZrsCase{"nbwBlank", "Stck=1,Typ=B1,R,Nbw= ,Fit=1"},
        ZrsCase{"nbwLookAlikes", "Stck=1,Typ=B1,R,XNbw=1,NbwX=2,Nbw,N=3,Nb=4,Fit=1,FFit=3,Fi=2,Fitmx=8"},
        ZrsCase{"keysInsideValues", "Stck=1,Typ=B1,R,Tx=Nbw=1,Bacm=4FERRITE,Ty=a,Fit=2/3,Ny=F,Tz=Fitm=7"},
        ZrsCase{"firstItemOfEachKeyCounts", "Stck=1,Typ=B1,R,Fit=1/2,Fit=9/9,Fita=3,Fita=8,Nbw=a,Nbw=,Fitm=4,Fitm=1"},
        ZrsCase{"keysWithoutValueAtTheEnd", "Stck=1,Typ=B1,R,Fita=2,Nbw"},
        ZrsCase{"lettersAloneAtTheEnd", "Stck=1,Typ=B1,R,Fit=1,N"},
        ZrsCase{"shortR", "Stck=1,Typ=B1,R,F"},
        ZrsCase{"emptyR", "Stck=1,Typ=B1,R"},
        ZrsCase{"summaryWithQuantity", "Stck=17,Q,Bac=5112,R,Fit=0.1/0.2,XStck_Hw=9,Stck_Hwx=8,Stck_Hw=3,Nbw=true"},
        ZrsCase{"summaryQuantityFirst", "Stck=17,Q,Bac=5112,R,Stck_Hw=4,Stck_Hw=5,Fit=0.1"},
        ZrsCase{"summaryWithoutQuantity", "Stck=17,Q,Bac=5112,R,Fit=0.1/0.2,Stck=2"},
        ZrsCase{"otherCodeWithQuantity", "Stck=17,Q,Bac=4110,R,Stck_Hw=3,Fit=1"},
        ZrsCase{"quantityAndCodeBlank", "Stck= 2 ,Typ=A,Q,Bac= 41 ,R,Fit=1"},
        ZrsCase{"quantityAndCodeEmpty", "Stck=,Typ=A,Q,Bac=,Tec=1,R,Fit=1"},
        ZrsCase{"quantityAlone", "Stck=4"},
        ZrsCase{"codeAloneWithEndMark", "Stck=4,Q,Bac=5112\u00fe"},
        ZrsCase{"quantityAndCodeLookAlikesFirst", "Stckx=3,Stck=5,Q,Bacm=1,Bac=2,R,Fit=1"},
        ZrsCase{"quantityAndCodeNotFirst", "Typ=A,Stck=6,Q,Tec=1,Bac=3,R,Fit=1"}),
    [](const ::testing::TestParamInfo<ZrsCase>& param) { return std::string(param.param.name); });

// Keys and look-alikes at every place of R relative to the blocks its
// characters are searched in: at a block's start or end, across two, in the
// short rest behind the last whole block.
TEST_F(ReportFixture, ZrsKeysAtEveryPlaceOfTheSearchedBlocksAreFound)
{
    for (int pad = 0; pad < 40; ++pad) {
        const QString filler = pad == 0 ? QString() : QStringLiteral("T=") + QString(pad, u'x') + u',';
        zrsExpectFactsOfSplit("Stck=1,Typ=B1,Q,Bac=4110,R," + filler + "Nbw=1,Fit=2/3");
        zrsExpectFactsOfSplit("Stck=1,Typ=B1,Q,Bac=4110,R," + filler + "XNbw=1,Fitm=4");
        zrsExpectFactsOfSplit("Stck=1,Typ=B1,Q,Bac=4110,R,Fit=5," + filler + "Fita=6/7");
        zrsExpectFactsOfSplit("Stck=3,Q,Bac=5112,R," + filler + "Stck_Hw=2,Fit=1");
    }
}

} // namespace
