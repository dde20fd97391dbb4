#include "common/fixtureinstall.h"
#include "common/golden.h"
#include "common/testutil.h"
#include "frame/clock.h"
#include "frame/inifile.h"
#include "frame/interaction.h"
#include "frame/runphases.h"
#include "prediction/prognoseqsl.h"
#include "prediction/pagedump.h"
#include "startup/tarnstart.h"

#include <QDir>
#include <gtest/gtest.h>

// The report of a varied Q-list (nested sub-lists, one used twice, the demo
// components of every group at quantities 1 to 4, stress data that differ
// from position to position, a component and a sub-list missing) under each
// method stored, in English and German, with every section printed and
// written: its result file and its printout's texts stay those the program
// wrote before its sections read typed records of the positions in place of
// their text (each page's layout as a fingerprint). The clock is fixed, as the
// page heads and the result file carry the date. TARN_UPDATE_GOLDEN=1 writes
// them anew from this build, a change to review line by line.
// (Its own namespace: the test files of a folder are compiled together.)
namespace variedreport {

struct ProfileCase {
    const char* name;
    const char* methods; // the profile's methods
    const char* output;  // the profile's output and language
};

const ProfileCase Cases[] = {
    {"norm-en", "Norm=123,Tu=40,Env=Gb,Envm=Gb,Zf=100%,Qk1m=B,Qk2m=JANTX,Qk4m=M,Qk5m=MIL,Spnorm=1",
     "Pw=ProQs,Ld=2,Qpdr=12345670,Qs%=1,Bt%=1,Qpbt=12345,Qpsp=1234567,Re=Ber,File=Std"},
    {"userlist-de", "Norm=123,Tu=55,Env=Gb,Envm=Gf,Zf=80%,Qk1m=B,Qk2m=JANTX,Qk4m=M,Qk5m=MIL,Spnorm=2",
     "Pw=ProQs,Ld=1,Qpdr=12345670,Qs%=2,Bt%=2,Qpbt=12345,Qpsp=1234567,Re=Ber,File=Std"},
    {"mil-en", "Norm=123,Tu=30,Env=Gb,Envm=Gb,Zf=100%,Qk1m=B,Qk2m=JANTX,Qk4m=M,Qk5m=MIL,Spnorm=3",
     "Pw=ProQs,Ld=2,Qpdr=12345670,Qs%=1,Bt%=0,Qpbt=12345,Qpsp=1234567,Re=Ber,File=Std"},
    {"mil-de-max", "Norm=123,Tu=40,Env=Gb,Envm=Gb,Zf=100%,Qk1m=B,Qk2m=JANTX,Qk4m=M,Qk5m=MIL,Spnorm=3",
     "Pw=ProQs,Ld=1,Qpdr=12345670,Qs%=5,Bt%=3,Qpbt=12345,Qpsp=1234567,Re=Ber,File=Std,Mmax=1"},
    {"norm-de-weighted", "Norm=123,Tu=40,Env=Gb,Envm=Gb,Zf=100%,Qk1m=B,Qk2m=JANTX,Qk4m=M,Qk5m=MIL,Spnorm=1",
     "Pw=ProQs,Ld=1,Qpdr=12345670,Qs%=1,Bt%=1,Qpbt=12345,Qpsp=1234567,Re=Ber,File=Std,ARBewert=-1"},
};

// The designations of the demo components.
QStringList demoComponents()
{
    QStringList out;
    for (const QByteArray& line : testutil::readFile(testutil::sourceDir() + "/data/demo/components.blk").split('\n'))
        if (line.startsWith("Typ="))
            out << QString::fromLatin1(line.mid(4, line.indexOf(',') - 4));
    return out;
}

// count positions of the demo components from the first-th on: quantities 1
// to 4, and at most positions stress data of their own that differ from one
// use of a component to the next (some alike, so that positions merge).
QStringList positions(int first, int count)
{
    static const QStringList components = demoComponents();
    QStringList lines;
    for (int i = first; i < first + count; ++i) {
        QString line = QStringLiteral("Stck=%1,Typ=%2").arg(1 + i % 4).arg(components[i % components.size()]);
        switch (i % 7) {
        case 1: line += QStringLiteral(",S,Ub=%1,Ib=0.0%2").arg(5 + i % 3).arg(1 + i % 2); break;
        case 3: line += QStringLiteral(",S,Dtu=%1").arg(5 * (i % 3)); break;
        case 5: line += QStringLiteral(",S,Kf=%1").arg(1 + i % 2); break;
        default: break;
        }
        lines << line;
    }
    return lines;
}

class VariedReport : public ::testing::TestWithParam<ProfileCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(inst.ok());
        QDir(inst.path("results")).removeRecursively();
        QDir(inst.path("archiv")).removeRecursively();
        const QString ini = inst.path("System/tarn.ini");
        ASSERT_TRUE(WriteProfileStr("profil-gl", QString("Varied"), QString(GetParam().methods), ini));
        ASSERT_TRUE(WriteProfileStr("profil-sy", QString("Varied"), QString(GetParam().output), ini));
        ASSERT_NE(Main(inst.programFile(), QString()).action, StartAction::End);
        // The root: positions, the power part twice (once ten kelvin warmer),
        // the filter part with its deep part, a missing component and a
        // missing sub-list.
        ASSERT_TRUE(testutil::storeQlistA(
            "00000", QStringList{"Typ=VARIED-ROOT", "Be=Varied board"} + positions(0, 150) +
                         QStringList{"Stck=2,Typ=VARIED-POWER,Qm=Qsl", "Stck=1,Typ=VARIED-POWER,Qm=Qsl,S,Dtu=10",
                                     "Stck=3,Typ=VARIED-FILTER,Qm=Qsl", "Stck=2,Typ=NO-SUCH-PART"}));
        ASSERT_TRUE(
            testutil::storeQlistA("00001", QStringList{"Typ=VARIED-POWER", "Be=Power part"} + positions(150, 80)));
        ASSERT_TRUE(testutil::storeQlistA("00002", QStringList{"Typ=VARIED-FILTER", "Be=Filter part"} +
                                                       positions(230, 50) +
                                                       QStringList{"Stck=2,Typ=VARIED-DEEP,Qm=Qsl"}));
        ASSERT_TRUE(
            testutil::storeQlistA("00003", QStringList{"Typ=VARIED-DEEP", "Be=Deep part"} + positions(280, 40)));
        sp.ui().always(QuestionKind::Message, QStringLiteral("pdf"), Answer::button(Mb::OK));
    }

    ClockOverride clock{QDateTime(QDate(2024, 3, 7), QTime(10, 0))};
    testutil::ScriptedProgram sp;
    testutil::TempInstallation inst;
};

void expectGolden(const QByteArray& actual, const QString& name)
{
    testutil::expectGolden(actual, testutil::fixturesDir() + QStringLiteral("/prediction/") + name);
}

TEST_P(VariedReport, WritesTheFilesOfTheProgramBefore)
{
    QString pages;
    runPhases().onBegin = [&pages](const QString& phase) {
        if (phase != QLatin1String("PDF"))
            return;
        pages = dumpPrintedTexts();
    };
    (void)PrognoseQsl(QStringLiteral("Ln=0"), QStringLiteral("Varied"), true); // judged by its output
    runPhases().onBegin = nullptr;
    const QStringList files = QDir(inst.path("results")).entryList({"*.slk"}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << QDir(inst.path("results")).entryList().join(' ').toStdString();
    ASSERT_FALSE(pages.isEmpty());
    const QString name = QStringLiteral("varied-") + QLatin1String(GetParam().name);
    expectGolden(testutil::readFile(inst.path("results/" + files[0])), name + QStringLiteral(".slk"));
    expectGolden(pages.toUtf8(), name + QStringLiteral("-pages.txt"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, VariedReport, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<ProfileCase>& param) {
                             return QString::fromLatin1(param.param.name).remove(u'-').toStdString();
                         });

} // namespace variedreport
