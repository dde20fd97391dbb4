#include "calculation/listedrunvalues.h"
#include "frame/workslots.h"
#include "prediction/execqsl.h"
#include "prediction/predfixture.h"

#include <ostream>
#include <string>

// What pass 1 takes out of a position whatever its rate: the results' "Tjr",
// and the MIL quality of the component data where the data give the pi
// factor of quality. The positions carry an error, so that no rate model
// runs and the lines show only what the pass itself changed.
namespace {

struct PassOneKeysRow {
    const char* name;
    const char16_t* position; // the position line in qpo before the pass
    const char16_t* expected; // the same line after it
};

// A failing row is named by its name.
void PrintTo(const PassOneKeysRow& row, std::ostream* out)
{
    *out << row.name;
}

class PassOneKeysTest : public PassTest, public ::testing::WithParamInterface<PassOneKeysRow> {
protected:
    void SetUp() override
    {
        PassTest::SetUp();
        p().WorkStr[Slot::SyPar] = QStringLiteral("Re=Ref");
        p().WorkStr[Slot::GlPar] = QStringLiteral("Norm=13000,Tu=40,Env=Gb");
    }
};

TEST_P(PassOneKeysTest, TheLineAfterPassOne)
{
    const PassOneKeysRow& row = GetParam();
    const QString head = QStringLiteral("Lnr=A00001,Typ=BOARD,B,Demo");
    writeQpo({head, QString::fromUtf16(row.position)});
    ASSERT_EQ(ExecQsl(listedRunValues(), PassOptions{false, false, false}).result, StepResult::Done);
    // A position with an error counts no connections: no summary line.
    EXPECT_EQ(qpo(), QStringList({head, QString::fromUtf16(row.expected)}));
}

// "\u00e3qem" is the pi factor of quality as the data write it (the pi mark,
// code 227, before its letters).
INSTANTIATE_TEST_SUITE_P(
    Table, PassOneKeysTest,
    ::testing::Values(
        PassOneKeysRow{"tjrAlone", u"Stck=3,Typ=NOPE,F,Err=Btd,R,Tjr=1", u"Stck=3,Typ=NOPE,F,Err=Btd"},
        PassOneKeysRow{"tjrFirst", u"Stck=3,Typ=NOPE,F,Err=Btd,R,Tjr=1,Nev=2", u"Stck=3,Typ=NOPE,F,Err=Btd,R,Nev=2"},
        PassOneKeysRow{"tjrBetween", u"Stck=3,Typ=NOPE,F,Err=Btd,R,Nev=2,Tjr=85,Fit=3",
                       u"Stck=3,Typ=NOPE,F,Err=Btd,R,Nev=2,Fit=3"},
        PassOneKeysRow{"tjrLast", u"Stck=3,Typ=NOPE,F,Err=Btd,R,Nev=2,Tjr=85", u"Stck=3,Typ=NOPE,F,Err=Btd,R,Nev=2"},
        PassOneKeysRow{"tjrWithoutValue", u"Stck=3,Typ=NOPE,F,Err=Btd,R,Tjr=,Nev=2", u"Stck=3,Typ=NOPE,F,Err=Btd,R,Nev=2"},
        // Keys that only hold the letters are other keys.
        PassOneKeysRow{"tjrLookalikesStay", u"Stck=3,Typ=NOPE,F,Err=Btd,R,XTjr=1,Tjrx=2",
                       u"Stck=3,Typ=NOPE,F,Err=Btd,R,XTjr=1,Tjrx=2"},
        PassOneKeysRow{"tjrInAValueStays", u"Stck=3,Typ=NOPE,F,Err=Btd,R,Be=Tjr=1",
                       u"Stck=3,Typ=NOPE,F,Err=Btd,R,Be=Tjr=1"},
        // Only a pi factor with a value takes the place of the MIL quality.
        PassOneKeysRow{"piQualityDropsMilQuality", u"Stck=1,Typ=NOPE,Q,Bac=2311,\u00e3qem=2,Qkm=LOWER,F,Err=Btd",
                       u"Stck=1,Typ=NOPE,Q,Bac=2311,\u00e3qem=2,F,Err=Btd"},
        PassOneKeysRow{"piQualityBehindMilQuality", u"Stck=1,Typ=NOPE,Q,Qkm=LOWER,Bac=2311,\u00e3qem=2/3,F,Err=Btd",
                       u"Stck=1,Typ=NOPE,Q,Bac=2311,\u00e3qem=2/3,F,Err=Btd"},
        PassOneKeysRow{"piQualityWithoutValue", u"Stck=1,Typ=NOPE,Q,Bac=2311,\u00e3qem=,Qkm=LOWER,F,Err=Btd",
                       u"Stck=1,Typ=NOPE,Q,Bac=2311,\u00e3qem=,Qkm=LOWER,F,Err=Btd"},
        PassOneKeysRow{"piQualityLookalike", u"Stck=1,Typ=NOPE,Q,Bac=2311,X\u00e3qem=2,Qkm=LOWER,F,Err=Btd",
                       u"Stck=1,Typ=NOPE,Q,Bac=2311,X\u00e3qem=2,Qkm=LOWER,F,Err=Btd"},
        PassOneKeysRow{"piQualityBehindLookalike",
                       u"Stck=1,Typ=NOPE,Q,Bac=2311,X\u00e3qem=2,\u00e3qem=4,Qkm=LOWER,F,Err=Btd",
                       u"Stck=1,Typ=NOPE,Q,Bac=2311,X\u00e3qem=2,\u00e3qem=4,F,Err=Btd"},
        PassOneKeysRow{"milQualityAlone", u"Stck=1,Typ=NOPE,Q,Bac=2311,Qkm=LOWER,F,Err=Btd",
                       u"Stck=1,Typ=NOPE,Q,Bac=2311,Qkm=LOWER,F,Err=Btd"}),
    [](const ::testing::TestParamInfo<PassOneKeysRow>& i) { return std::string(i.param.name); });

} // namespace
