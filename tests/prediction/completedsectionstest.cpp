#include "common/fixtureinstall.h"
#include "common/testutil.h"
#include "frame/inifile.h"
#include "frame/interaction.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/workslots.h"
#include "position_line/posline.h"
#include "prediction/prognoseqsl.h"
#include "startup/tarnstart.h"

#include <QDir>
#include <gtest/gtest.h>

// Each completed position carries the Q section of its own component's record,
// whatever the position before it held: the components alternate, with Q
// sections of other lengths and keys (tests/fixtures/prediction/handcheck.blk:
// the capacitor's is the longest, the resistor's the shortest).
namespace {

const char* const CsMethods = "Norm=123,Tu=50,Env=IEGf,Envm=Gf,Zf=80%,Qk4m=P,Spnorm=1";
const char* const CsControl = "Pw=ProQs,Qpdr=00045000,Qpsp=0004000,Bt%=0,Ld=2,Re=Ref,File=Std";

struct CsRecordQ {
    const char* typ;
    const char* bac;
    const char* vf;
    const char* umax;
    const char* qks;
};

// The Q keys of the three records of the block file.
const CsRecordQ CsRecords[] = {
    {"HC-C1", "4111", "0", "50", "LL"},
    {"HC-R1", "4211", "", "", ""},
    {"HC-F1", "5611", "2", "", ""},
};

class CsCompletedSections : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testutil::prepareHandCheckRun(inst, QStringLiteral("Sections"), CsMethods, CsControl));
        for (const QString& line :
             testutil::mergeComponentBlock(testutil::fixturesDir() + "/prediction/handcheck.blk"))
            ADD_FAILURE() << "merge: " << line.toStdString();
        sp.ui().always(QuestionKind::Message, QStringLiteral("pdf"), Answer::button(Mb::OK));
    }

    // The computed lines of the components' positions the run appended to the
    // copy of "qpo" (not the list's summary position).
    QStringList positionLines()
    {
        QStringList found;
        const QStringList all =
            QString::fromLatin1(testutil::readFile(inst.path("qpo-copy.txt"))).split(QStringLiteral("\r\n"));
        for (const QString& line : all)
            if (line.startsWith(QLatin1String("Stck=")) && line.contains(QLatin1String("Typ=HC-")))
                found << line;
        return found;
    }

    testutil::ScriptedProgram sp;
    testutil::TempInstallation inst;
};

const CsRecordQ* csRecordOf(const QString& typ)
{
    for (const CsRecordQ& r : CsRecords)
        if (typ == QLatin1String(r.typ))
            return &r;
    return nullptr;
}

TEST_F(CsCompletedSections, EveryPositionHoldsTheQSectionOfItsOwnRecord)
{
    // Long after short, short after long, and a component met again after others.
    const QStringList order = {"HC-C1", "HC-R1", "HC-F1", "HC-R1", "HC-C1", "HC-F1", "HC-C1", "HC-R1"};
    QStringList lines = {"Typ=SECTIONS", "Be=Alternating components"};
    for (const QString& typ : order)
        lines << QStringLiteral("Stck=1,Typ=") + typ;
    ASSERT_TRUE(testutil::storeQlistA(QStringLiteral("00000"), lines));
    ASSERT_TRUE(PrognoseQsl(QStringLiteral("Ln=0"), QStringLiteral("Sections"), true));

    const QStringList computed = positionLines();
    ASSERT_EQ(computed.size(), order.size());
    auto& w = prog().WorkStr;
    for (qsizetype i = 0; i < computed.size(); ++i) {
        SCOPED_TRACE(computed[i].toStdString());
        QString stc;
        PosTrenn(computed[i], stc);
        const CsRecordQ* record = csRecordOf(GetParam(w[Slot::Ident], QStringLiteral("Typ")));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(GetParam(w[Slot::Ident], QStringLiteral("Typ")), order[i]);
        const QString q = w[Slot::Q];
        EXPECT_EQ(GetParam(q, QStringLiteral("Bac")), QString::fromLatin1(record->bac));
        EXPECT_EQ(GetParam(q, QStringLiteral("Tec")), QStringLiteral("0000"));
        EXPECT_EQ(GetParam(q, QStringLiteral("Vf")), QString::fromLatin1(record->vf));
        EXPECT_EQ(GetParam(q, QStringLiteral("Umax")), QString::fromLatin1(record->umax));
        EXPECT_EQ(GetParam(q, QStringLiteral("Qks")), QString::fromLatin1(record->qks));
    }
}

} // namespace
