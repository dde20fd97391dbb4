#include "calculation/calcinterface.h"
#include "calculation/listedrunvalues.h"
#include "frame/numbers.h"
#include "frame/workslots.h"
#include "frame/paramstring.h"
#include "prediction/execqsl.h"
#include "prediction/predfixture.h"

namespace {

// Rates at reference conditions are the table rates of the class:
//   system table  2311 2/5, 4111 1/2 (Vf 0), 2411 0, 5112 0.1
//   user list     2311 1/3, 4111 2,          2411 3/4, 5112 0.2/0.3
// Connections per piece (Nev): 2 x Vf for group 2, 2 for a 41 resistor, Pin when given.
const char* const UserList = "INSERT INTO ARMILQRM (BacTec, K1, Armin, Armax, Tref, Dcode) VALUES "
                             "('23110000', 0, 1, 3, 55, 'D2311'), ('41110000', 0, 2, 2, 70, 'D4111'), "
                             "('24110000', 0, 3, 4, 40, 'D2411'), ('51120000', 0, .2, .3, 40, 'D5112');";

class ExecQslTest : public PassTest {
protected:
    void SetUp() override
    {
        PassTest::SetUp();
        openUserList(QString::fromLatin1(UserList));
        p().WorkStr[Slot::SyPar] = QStringLiteral("Re=Ref");
        p().WorkStr[Slot::GlPar] = QStringLiteral("Norm=13000,Tu=40,Env=Gb");
    }
    StepResult run(bool lean = false, bool mainPath = false)
    {
        const PassesResult r = ExecQsl(listedRunValues(), PassOptions{lean, mainPath, false});
        mMainPathDropped = r.mainPathDropped;
        mTemperaturesRefused = r.temperaturesRefused;
        return r.result;
    }
    // Sum of quantity x the rate pair under key over the position lines.
    std::pair<double, double> total(const QString& key)
    {
        double lo = 0, hi = 0;
        for (const QString& l : qpo().mid(1)) {
            const ParamPair r = GetParamPair(l, key);
            const double n = readLeadingNumber(GetParam(l, QStringLiteral("Stck")));
            lo += n * r.valueMin;
            hi += n * r.valueMax;
        }
        return {lo, hi};
    }
    bool mMainPathDropped = false;
    bool mTemperaturesRefused = false;
};

TEST_F(ExecQslTest, ThreePositionsAndTheirSummaryPosition)
{
    writeQpo({"Lnr=A00001,Typ=BOARD,B,Demo", "Stck=3,Typ=R1,Q,Bac=2311,Vf=1", "Stck=2,Typ=R2,Q,Bac=4111,Vf=0",
              "Stck=1,Typ=U1,Q,Bac=2411,Vf=1"});
    EXPECT_EQ(run(), StepResult::Done);
    // Summary: 3 x 2 + 2 x 2 + 1 x 2 = 12 connections; Tref 40 is not below Tu 40: no Tb.
    EXPECT_EQ(qpo(), QStringList({
                         "Lnr=A00001,Typ=BOARD,B,Demo",
                         "Stck=3,Typ=R1,Q,Bac=2311,Vf=1,R,Tur=40,Zfr=100%,Nev=2,Tref=55,Ara=1/3,Ar=2/5,Fit=2/5,Fita=1/3",
                         "Stck=2,Typ=R2,Q,Bac=4111,Vf=0,R,Tur=40,Zfr=100%,Nev=2,Tref=70,Ara=2,Ar=1/2,Vuv=.5,Fit=1/2,Fita=2",
                         "Stck=1,Typ=U1,Q,Bac=2411,Vf=1,F,Err=NullFitSin,R,Tur=40,Zfr=100%,Nev=2,Tref=40,Ara=3/4,Fita=3/4",
                         "Stck=12,Q,Bac=5112,R,Ara=0.2/0.3,Ar=0.1,Tref=40,Fit=0.1,Fita=0.2/0.3",
                     }));
    // Norm:      3 x 2/5 + 2 x 1/2 + 1 x 0 + 12 x 0.1       =  9.2 / 20.2
    // User list: 3 x 1/3 + 2 x 2   + 1 x 3/4 + 12 x 0.2/0.3 = 12.4 / 20.6
    const auto norm = total(QStringLiteral("Fit"));
    const auto user = total(QStringLiteral("Fita"));
    EXPECT_NEAR(norm.first, 9.2, 1e-6); // pairs are read in single precision
    EXPECT_NEAR(norm.second, 20.2, 1e-6); // pairs are read in single precision
    EXPECT_NEAR(user.first, 12.4, 1e-6); // pairs are read in single precision
    EXPECT_NEAR(user.second, 20.6, 1e-6); // pairs are read in single precision
}

TEST_F(ExecQslTest, SubListsPassTheirRiseAndFactorDownAndCountTheirOwnConnections)
{
    p().WorkStr[Slot::GlPar] += QStringLiteral(",Zf=80%");
    writeQpo({"Lnr=A00001,Typ=BOARD,B,Demo", "Stck=1,Typ=R1,Q,Bac=4111,Vf=0",
              "Lnr=A00002,Stck=4,Typ=SUB,Qm=Qsl,S,Dtu=10,Zf=50%,B,Sub", "Stck=1,Typ=R2,Q,Bac=4111,Vf=0",
              "Lnr=A00003,Stck=2,Typ=SUBSUB,Qm=Qsl,S,Dtu=5,B,Subsub", "Stck=5,Typ=R3,Q,Bac=4111,Vf=0",
              "Lnr=A00003,Qm=Ende", "Lnr=A00002,Qm=Ende"});
    EXPECT_EQ(run(), StepResult::Done);
    const QStringList l = qpo();
    ASSERT_EQ(l.size(), 11);
    // The Q-list's own position: factor 80 %, no rise.
    EXPECT_EQ(GetParam(l[1], "Zfr"), "80%");
    EXPECT_EQ(GetParam(l[1], "Dtr"), "");
    // Sub-list: rise 10, factor 50 % of 80 % = 40 %.
    EXPECT_EQ(GetParam(l[3], "Dtr"), "10");
    EXPECT_EQ(GetParam(l[3], "Zfr"), "40%");
    // Nested: rise 10 + 5, factor kept.
    EXPECT_EQ(GetParam(l[5], "Dtr"), "15");
    EXPECT_EQ(GetParam(l[5], "Zfr"), "40%");
    // Summaries count the level's own positions, not multiplied by the sub-list quantity:
    // nested 5 x 2 = 10, sub-list 1 x 2 = 2, Q-list 1 x 2 = 2.
    EXPECT_TRUE(l[6].startsWith("Stck=10,Q,Bac=5112")) << l[6].toStdString();
    EXPECT_EQ(l[7], "Lnr=A00003,Qm=Ende");
    EXPECT_TRUE(l[8].startsWith("Stck=2,Q,Bac=5112")) << l[8].toStdString();
    EXPECT_EQ(l[9], "Lnr=A00002,Qm=Ende");
    EXPECT_TRUE(l[10].startsWith("Stck=2,Q,Bac=5112")) << l[10].toStdString();
}

TEST_F(ExecQslTest, NestingDeeperThanSixLevels)
{
    QStringList lines{"Lnr=A00001,Typ=BOARD,B,Demo"};
    for (int i = 1; i <= 8; ++i)
        lines << QStringLiteral("Lnr=A%1,Stck=1,Typ=S%2,Qm=Qsl,S,Dtu=1,B,x").arg(i + 1, 5, 10, QChar(u'0')).arg(i);
    lines << "Stck=1,Typ=R1,Q,Bac=4111,Vf=0";
    for (int i = 8; i >= 1; --i)
        lines << QStringLiteral("Lnr=A%1,Qm=Ende").arg(i + 1, 5, 10, QChar(u'0'));
    writeQpo(lines);
    EXPECT_EQ(run(), StepResult::Done);
    const QStringList l = qpo();
    EXPECT_EQ(GetParam(l[9], "Dtr"), "8"); // eight rises of 1
    EXPECT_TRUE(l[10].startsWith("Stck=2,Q,Bac=5112"));
    EXPECT_EQ(l.size(), 1 + 8 + 1 + 1 + 8); // head, references, position, one summary, ends
}

TEST_F(ExecQslTest, FractionalConnectionsAreSummedBeforeRounding)
{
    // 0.5 + 0.5 connections make one; rounding each addition would have made none.
    writeQpo({"Lnr=A00001,Typ=BOARD,B,Demo", "Stck=.5,Typ=R1,Q,Bac=4111,Vf=0,Pin=1",
              "Stck=.5,Typ=R2,Q,Bac=4111,Vf=0,Pin=1"});
    EXPECT_EQ(run(), StepResult::Done);
    EXPECT_TRUE(qpo().last().startsWith("Stck=1,Q,Bac=5112")) << qpo().last().toStdString();
}


TEST_F(ExecQslTest, IllegalQmIsDroppedAndAMissingSubListOpensNoLevel)
{
    sp.ui().expect(QuestionKind::Message, QStringLiteral("70"), Answer::button(Mb::OK));
    writeQpo({"Lnr=A00001,Typ=BOARD,B,Demo", "Lnr=A00009,Stck=1,Typ=GONE,Qm=Qsl,S,Dtu=20,F,Err=QslFehlt",
              "Stck=1,Typ=R1,Q,Bac=4111,Vf=0", "Stck=1,Typ=X,Qm=Odd", "Stck=-1,Typ=Text only"});
    EXPECT_EQ(run(), StepResult::Done);
    const QStringList l = qpo();
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l[1], "Lnr=A00009,Stck=1,Typ=GONE,Qm=Qsl,S,Dtu=20,F,Err=QslFehlt");
    EXPECT_EQ(GetParam(l[2], "Dtr"), ""); // the missing sub-list gave no rise
    EXPECT_EQ(l[3], "Stck=-1,Typ=Text only");
    EXPECT_TRUE(l[4].startsWith("Stck=2,Q,Bac=5112"));
    EXPECT_TRUE(sp.ui().allUsed());
}

// A reference that would put a list inside itself is left unexpanded: like a
// missing sub-list it opens no level, so the positions after it stay in the
// list they belong to and every list gets its own summary.
TEST_F(ExecQslTest, ASubListCircleOpensNoLevel)
{
    writeQpo({"Lnr=A00001,Typ=BOARD,B,Demo", "Lnr=A00003,Stck=1,Typ=IO,Qm=Qsl,S,Dtu=10,B,io",
              "Stck=1,Typ=R1,Q,Bac=4111,Vf=0",
              "Stck=1,Typ=BOARD,Qm=Qsl,S,Dtu=20,F,Err=QslZyklus,Zyklus=BOARD (A1) > IO (A3) > BOARD (A1)",
              "Stck=1,Typ=R2,Q,Bac=4111,Vf=0", "Lnr=A00003,Qm=Ende", "Stck=1,Typ=R3,Q,Bac=4111,Vf=0"});
    EXPECT_EQ(run(), StepResult::Done);
    const QStringList l = qpo();
    ASSERT_EQ(l.size(), 9) << l.join(u'\n').toStdString();
    EXPECT_EQ(l[3], "Stck=1,Typ=BOARD,Qm=Qsl,S,Dtu=20,F,Err=QslZyklus,Zyklus=BOARD (A1) > IO (A3) > BOARD (A1)");
    EXPECT_EQ(GetParam(l[2], "Dtr"), "10");
    EXPECT_EQ(GetParam(l[4], "Dtr"), "10"); // still inside IO, without the circle's rise
    EXPECT_TRUE(l[5].contains(",Q,Bac=5112")) << l[5].toStdString(); // IO's summary
    EXPECT_EQ(l[6], "Lnr=A00003,Qm=Ende");
    EXPECT_EQ(GetParam(l[7], "Dtr"), ""); // back on the board
    EXPECT_TRUE(l[8].contains(",Q,Bac=5112")) << l[8].toStdString(); // the board's summary
}

TEST_F(ExecQslTest, PositionWithAnErrorIsNeitherComputedNorCounted)
{
    writeQpo({"Lnr=A00001,Typ=BOARD,B,Demo", "Stck=3,Typ=NOPE,F,Err=Btd,R,Tjr=1"});
    EXPECT_EQ(run(), StepResult::Done);
    EXPECT_EQ(qpo(), QStringList({"Lnr=A00001,Typ=BOARD,B,Demo", "Stck=3,Typ=NOPE,F,Err=Btd"}));
}

TEST_F(ExecQslTest, LeanModeDropsIntermediateKeysExceptOnSummaries)
{
    writeQpo({"Lnr=A00001,Typ=BOARD,B,Demo", "Stck=1,Typ=R1,Q,Bac=2311,Vf=1"});
    EXPECT_EQ(run(true), StepResult::Done);
    const QStringList l = qpo();
    EXPECT_EQ(l[1], "Stck=1,Typ=R1,Q,Bac=2311,Vf=1,R,Tur=40,Zfr=100%,Tref=55,Ara=1/3,Fit=2/5,Fita=1/3");
    EXPECT_EQ(GetParam(l[2], "Ar"), "0.1");
}

TEST_F(ExecQslTest, MainPathWithoutClassListIsSwitchedOff)
{
    p().WorkStr[Slot::SyPar] += QStringLiteral(",HwNw=-1");
    writeQpo({"Lnr=A00001,Typ=BOARD,B,Demo", "Stck=1,Typ=R1,Q,Bac=2311,Vf=1"});
    EXPECT_EQ(run(false, true), StepResult::Done);
    EXPECT_TRUE(mMainPathDropped);
    EXPECT_FALSE(qpo().last().contains("Stck_Hw"));
}

TEST_F(ExecQslTest, MainPathCountsOnlyPositionsOnIt)
{
    testutil::writeFile(p().IniFile, "[Hauptweg]\r\nNw=BAC\r\nSource=Neben\r\nNeben=41,,5\r\n");
    writeQpo({"Lnr=A00001,Typ=BOARD,B,Demo", "Stck=3,Typ=R1,Q,Bac=2311,Vf=1", "Stck=2,Typ=R2,Q,Bac=4111,Vf=0"});
    EXPECT_EQ(run(false, true), StepResult::Done);
    EXPECT_FALSE(mMainPathDropped);
    EXPECT_TRUE(qpo()[2].contains(",Nbw=true"));
    // All: 3 x 2 + 2 x 2 = 10; main path without the 41 resistors: 6.
    EXPECT_TRUE(qpo().last().startsWith("Stck=10,Q,Bac=5112"));
    EXPECT_TRUE(qpo().last().endsWith(",Stck_Hw=6"));
}

TEST_F(ExecQslTest, CancelAtASubListEndKeepsWhatWasWritten)
{
    // The list reports the cancel after its three opening lines.
    sp.ui().headlessList().cancelAfterAdds = 3;
    writeQpo({"Lnr=A00001,Typ=BOARD,B,Demo", "Stck=1,Typ=R1,Q,Bac=4111,Vf=0",
              "Lnr=A00002,Stck=1,Typ=SUB,Qm=Qsl,B,Sub", "Stck=1,Typ=R2,Q,Bac=4111,Vf=0", "Lnr=A00002,Qm=Ende",
              "Stck=1,Typ=R3,Q,Bac=4111,Vf=0"});
    EXPECT_EQ(run(), StepResult::Cancelled);
    const QStringList l = qpo();
    ASSERT_EQ(l.size(), 7);
    EXPECT_EQ(l[5], "Lnr=A00002,Qm=Ende");
    EXPECT_TRUE(l[6].startsWith("Stck=2,Q,Bac=5112")); // the Q-list's connections so far
}

// A stress ratio far beyond the table (Vue 1e6, as a line could hold it before
// the checks refused it: exp(8 x (1e6^1.4 - .5^1.4)) for the resistor) takes the
// rate out of the number range. The position gets no rate of the methods run,
// its codes saying why (the error list names it), and the run goes on with the
// other positions; it used to end in the error dialog with "Overflow", and then
// to stop the whole run.
TEST_F(ExecQslTest, ARateOutOfTheNumberRangeGivesItsPositionNoRate)
{
    p().WorkStr[Slot::SyPar] = QStringLiteral("Re=Ber");
    writeQpo({"Lnr=A00001,Typ=BOARD,B,Demo", "Stck=1,Typ=R1,Q,Bac=4111,Vf=0",
              "Stck=2,Typ=R2,Sl=R7,Q,Bac=4111,Vf=0,S,Vue=1e6"});
    EXPECT_EQ(run(), StepResult::Done);
    EXPECT_TRUE(sp.ui().allUsed());
    const QStringList l = qpo();
    ASSERT_GE(l.size(), 3);
    EXPECT_TRUE(l[1].contains(QLatin1String(",Fit="))) << l[1].toStdString();
    EXPECT_TRUE(l[2].contains(QLatin1String("Err=NullSin,Err=NullAws"))) << l[2].toStdString();
    EXPECT_FALSE(l[2].contains(QLatin1String(",Fit="))) << l[2].toStdString();
}

TEST_F(ExecQslTest, DatabaseErrorEndsTheRunAndKeepsThePositionFile)
{
    sp.ui().expect(QuestionKind::Message, QStringLiteral("473"), Answer::button(Mb::OK));
    p().SystDb.reset();
    const QStringList before{"Lnr=A00001,Typ=BOARD,B,Demo", "Stck=1,Typ=R1,Q,Bac=2311,Vf=1"};
    writeQpo(before);
    EXPECT_EQ(run(), StepResult::Failed);
    EXPECT_EQ(qpo(), before);
    EXPECT_FALSE(QFile::exists(dir.filePath("qpoh")));
    EXPECT_TRUE(sp.ui().allUsed());
}

// A position is computed at Tu plus the temperature differences of every
// sub-list line above it; the sum is a temperature difference (-300 to 300 K),
// Tu + the sum (Tur) and the body temperature formed from it (Tb = Tur + Tref
// 70 - 40 for the resistor 4111 under reference conditions) temperatures
// (-273.15 to 300 degC). Outside, the position is not computed (code TempBer),
// the run names it by its lists and the sum, and says that it left it out.
struct LevelCase {
    const char* name;
    std::vector<int> differences; // Dtu of the sub-list lines, outermost first
    bool refused;
    const char* named; // what the message says, in German (the run's language)
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class TemperatureSums : public ExecQslTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(TemperatureSums, APositionIsComputedOnlyAtATemperatureItCanHave)
{
    const LevelCase& c = GetParam();
    QStringList lines{"Lnr=A00001,Typ=BOARD,B,Demo"};
    for (size_t i = 0; i < c.differences.size(); ++i)
        lines << QStringLiteral("Lnr=A%1,Stck=1,Typ=S%2,Qm=Qsl,S,Dtu=%3,B,x")
                     .arg(int(i) + 2, 5, 10, QChar(u'0'))
                     .arg(i + 1)
                     .arg(c.differences[i]);
    lines << "Stck=1,Typ=R1,Q,Bac=4111,Vf=0";
    for (size_t i = c.differences.size(); i >= 1; --i)
        lines << QStringLiteral("Lnr=A%1,Qm=Ende").arg(int(i) + 1, 5, 10, QChar(u'0'));
    writeQpo(lines);
    QString message;
    if (c.refused)
        sp.ui().expect(QuestionKind::Message, QStringLiteral("Temperatur"), [&](const Question& q) {
            message = q.text;
            return Answer::button(Mb::OK);
        });
    EXPECT_EQ(run(), StepResult::Done);
    EXPECT_TRUE(sp.ui().allUsed());
    EXPECT_EQ(mTemperaturesRefused, c.refused);
    const QString position = qpo()[int(c.differences.size()) + 1];
    ASSERT_TRUE(position.startsWith("Stck=1,Typ=R1")) << position.toStdString();
    EXPECT_EQ(position.contains(",Err=TempBer"), c.refused)
        << position.toStdString();
    // Refused, it has no rate of any method; computed, it has both.
    EXPECT_EQ(::GetParam(position, "Fit").isEmpty(), c.refused) << position.toStdString();
    EXPECT_EQ(::GetParam(position, "Fita").isEmpty(), c.refused) << position.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.named))) << message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Levels, TemperatureSums,
    ::testing::Values(
        // 40 - 300 = -260 degC ambient, Tb -230: cold, but a temperature.
        LevelCase{"oneLevelAtTheLowestDifference", {-300}, false, ""},
        // 40 + 300 = 340 degC: above the 300 of a temperature.
        LevelCase{"oneLevelAmbientAboveTheTop", {300}, true,
                  "Q-Liste BOARD (A00001) > S1 (A00002), Position Stck=1,Typ=R1: Tu 40 + Dtu 300 (S1 (A00002)) = 340 "
                  "\u00b0C: Tur: \"340\" liegt \u00fcber der Obergrenze von 300 \u00b0C"},
        // 40 + 250 = 290 degC ambient holds; its body 290 + 30 = 320 degC does not.
        LevelCase{"oneLevelBodyAboveTheTop", {250}, true, "= 290 \u00b0C, Tb 320 \u00b0C: Tb: \"320\" liegt"},
        // -280 - 280 = -560 K: no difference of a temperature; 40 - 560 = -520 degC.
        LevelCase{"twoLevels", {-280, -280}, true,
                  "Q-Liste BOARD (A00001) > S1 (A00002) > S2 (A00003), Position Stck=1,Typ=R1: Tu 40 + Dtu -280 "
                  "(S1 (A00002)) + Dtu -280 (S2 (A00003)) = -520 \u00b0C: Dtu: \"-560\" liegt \u00fcber der "
                  "Obergrenze von 300 K"},
        // 3 x -300 = -900 K, 40 - 900 = -860 degC.
        LevelCase{"threeLevels", {-300, -300, -300}, true,
                  "> S3 (A00004), Position Stck=1,Typ=R1: Tu 40 + Dtu -300 (S1 (A00002)) + Dtu -300 (S2 (A00003)) + "
                  "Dtu -300 (S3 (A00004)) = -860 \u00b0C: Dtu: \"-900\""},
        // 100 + 100 + 50 = 250 K, 290 degC ambient, body 320 degC.
        LevelCase{"threeLevelsWithinTheDifferenceButTooHot", {100, 100, 50}, true, "Tb 320 \u00b0C: Tb: \"320\""}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
