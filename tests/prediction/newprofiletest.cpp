/*
 * Tests that drive the dialogs of a new prediction profile and whole Q-list runs through a
 * scripted user interface. The NewProfile fixture starts the program in a temporary installation,
 * and each test queues the expected questions with answers on sp.ui(). It then calls one entry
 * point: ParamWahl for the method list GlPar, EnvWahl for the environment, AusgabeWahl for the
 * control list SyPar, or PrognoseQsl for a whole run. Checks look at the resulting lists, the
 * returned word, the ini profile sections and the files under results. TearDown fails a test whose
 * queued answers were not all asked for.
 */
#include "common/answers.h"
#include "common/testutil.h"
#include "frame/workslots.h"
#include "dialogue/dia.h"
#include "frame/inifile.h"
#include "frame/launcher.h"
#include "frame/markers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "startup/tarnstart.h"
#include "prediction/ausgabewahl.h"
#include "prediction/paramwahl.h"
#include "prediction/prognoseqsl.h"
#include "prediction/profiles.h"
#include "prediction/runparams.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// The dialogs of a new prediction profile, answered screen by screen from a
// script, on the installation's own dialogue files and demo data.
namespace {

using testutil::ScriptedProgram;
using testutil::TempInstallation;

// One scripted answer: question kind, key (file#chapter), answer.
struct Step {
    // The dialog must ask a question of this kind under this key, or the scripted answer does not
    // fit. The key is a dialogue file and chapter ("btx\\glob#norm"), a message number ("426") or
    // a window name ("save", "frmPreview").
    QuestionKind kind;
    const char* key;
    Answer answer;
};

using answers::enter;
using answers::fields;
using answers::key;
using answers::toggles;

// Shared fixture: a fresh installation and program per test, with the program's configuration
// switches reset so each case starts from the same state.
class NewProfile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(inst.ok());
        // Clearing results and archiv lets the later checks on result files see only what this
        // test's run wrote.
        QDir(inst.path("results")).removeRecursively();
        QDir(inst.path("archiv")).removeRecursively();
        // The recording launcher collects the documents the dialogs open, checked through
        // launcher.opened. It is set before Main so the program uses it from the start.
        setLauncher(&launcher);
        ASSERT_EQ(Main(inst.programFile(), QString()).action, StartAction::ShowMain);
        // Special list and HwNw configuration off and a zero weighting factor by default.
        // SpecialListReducesTheStoredProfileToTheNorm turns them on to get its extra messages 490
        // and 526–528.
        p().HwNwKonfig = false;
        p().SonderArKonfig = false;
        p().YkBewFaktor = 0;
    }
    void TearDown() override
    {
        // Every expected question must have been asked; the unused keys are printed to show where
        // the dialog left the script.
        EXPECT_TRUE(sp.ui().allUsed()) << sp.ui().unused().join(" ").toStdString();
        // Unhooked here because the launcher is a member and is destroyed with the fixture.
        setLauncher(nullptr);
    }
    Program& p() { return sp.program(); }
    // Appends expectations in order, so two calls in a row form one longer script.
    void script(const std::vector<Step>& steps)
    {
        for (const Step& s : steps)
            sp.ui().expect(s.kind, QString::fromLatin1(s.key), s.answer);
    }
    // Reads a profile entry from the ini file the program currently uses, which a test may
    // redirect through p().IniFile.
    QString ini(const char* section, const char* name)
    {
        return GetProfileStr(QString::fromLatin1(section), QString::fromLatin1(name), 1024, p().IniFile);
    }

    TempInstallation inst;
    ScriptedProgram sp;
    RecordingLauncher launcher;
};

// ---- the method dialog of a Q-list run

struct MethodCase {
    // Case name, used as the test name and by PrintTo.
    const char* name;
    std::vector<Step> steps;
    // The expected GlPar after ParamWahl. Cancelled cases keep a partial list that starts with a
    // comma, such as ",Norm=10000".
    QString methods; // the method list afterwards
    // The expected returned word: "" after a full dialog, "Standard" when MIL alone needs no
    // factor screen, "ABBRUCH" on cancel.
    QString ret;
};
// Makes gtest print only the case name instead of the bytes of the struct.
void PrintTo(const MethodCase& c, std::ostream* os)
{
    *os << c.name;
}

class MethodDialog : public NewProfile, public ::testing::WithParamInterface<MethodCase> {};

// Each case starts as a Q-list run (Pw=ProQs) with an empty method list.
TEST_P(MethodDialog, BuildsTheMethodList)
{
    const MethodCase& c = GetParam();
    SyPar() = QStringLiteral("Pw=ProQs");
    GlPar().clear();
    script(c.steps);
    // ret is preset to "old" so the check proves ParamWahl writes it on every path; no case
    // expects "old".
    QString ret = QStringLiteral("old");
    ParamWahl(ret, false);
    EXPECT_EQ(GlPar(), c.methods);
    EXPECT_EQ(ret, c.ret);
}

// Prefix of the MIL pi-factor keys, so the expected lists read Pi + "q1em=1.5" and so on.
const QString Pi(PiMark);

// The digits of Norm follow the toggles of btx\\glob#norm: position n holds n when ticked, with
// toggle 1 on by default. So {'2',1} gives 12000, {'1',0},{'2',1} gives 02000, and {'1',0},{'3',1}
// gives 00300.
INSTANTIATE_TEST_SUITE_P(
    Cases, MethodDialog,
    ::testing::Values(
        // The factor screen writes its result word: no longer "Standard".
        MethodCase{"normAndMilStandardConditionsWithClasses",
                   {{QuestionKind::Screen, "btx\\glob#norm", toggles({{'2', 1}})},
                    {QuestionKind::Menu, "btx\\div#menu", key("1")},
                    {QuestionKind::Screen, "btx\\glob#zfgl", enter()},
                    {QuestionKind::Screen, "btx\\milq#milqvgl", key("1")},
                    {QuestionKind::Screen, "btx\\milq#qkl1", key("2")},
                    {QuestionKind::Screen, "btx\\milq#qkl2", key("1")},
                    {QuestionKind::Screen, "btx\\milq#qkl4", key("6")},
                    {QuestionKind::Screen, "btx\\milq#qkl5", key("1")}},
                   "Norm=12000,Tu=40,Vl=0,Env=Gb,Envm=Gb,Zf=100%,Qk1m=B,Qk2m=JANTXV,Qk4m=Lower,Qk5m=MIL",
                   ""},
        MethodCase{"milAloneHasNoFactorAndStaysStandard",
                   {{QuestionKind::Screen, "btx\\glob#norm", toggles({{'1', 0}, {'2', 1}})},
                    {QuestionKind::Menu, "btx\\div#menu", key("1")},
                    {QuestionKind::Screen, "btx\\milq#milqvgl", key("0")}},
                   "Norm=02000,Tu=40,Vl=0,Env=Gb,Envm=Gb",
                   "Standard"},
        MethodCase{"userListBlankTemperatureIecDust",
                   {{QuestionKind::Screen, "btx\\glob#norm", toggles({{'1', 0}, {'3', 1}})},
                    {QuestionKind::Menu, "btx\\div#menu", key("3")},
                    {QuestionKind::Screen, "btx\\glob#tuvl", fields({"  ", "2"})},
                    {QuestionKind::Menu, "btx\\div#env", key("2")},
                    {QuestionKind::Menu, "btx\\div#enviec", key("3")},
                    {QuestionKind::Menu, "btx\\div#enviecstaub", key("1")},
                    {QuestionKind::Screen, "btx\\glob#zfgl", fields({"80  "})}},
                   "Norm=00300,Tu=0,Vl=2,Env=IEStGm,Zf=80%",
                   ""},
        MethodCase{"normEnvironmentOfTheNorm",
                   {{QuestionKind::Screen, "btx\\glob#norm", enter()},
                    {QuestionKind::Menu, "btx\\div#menu", key("3")},
                    {QuestionKind::Screen, "btx\\glob#tuvl", fields({"55", "1"})},
                    {QuestionKind::Menu, "btx\\div#env", key("1")},
                    {QuestionKind::Menu, "btx\\div#envsn", key("HELP")},
                    {QuestionKind::TextPage, "btx\\envsn.txt", enter()},
                    {QuestionKind::Menu, "btx\\div#envsn", key("2")},
                    {QuestionKind::Screen, "btx\\glob#zfgl", enter()}},
                   "Norm=10000,Tu=55,Vl=1,Env=YKKfz,Zf=100%",
                   ""},
        MethodCase{"detailedMilEnvironmentAndPiFactors",
                   {{QuestionKind::Screen, "btx\\glob#norm", toggles({{'1', 0}, {'2', 1}})},
                    {QuestionKind::Menu, "btx\\div#menu", key("3")},
                    {QuestionKind::Screen, "btx\\glob#tuvl", enter()},
                    {QuestionKind::Screen, "btx\\envm#grob", key("HELP")},
                    {QuestionKind::TextPage, "btx\\envmg.txt", enter()},
                    {QuestionKind::Screen, "btx\\envm#grob", key("4")},
                    {QuestionKind::Screen, "btx\\envm#menu", key("2")},
                    {QuestionKind::Screen, "btx\\envm#air", key("3")},
                    {QuestionKind::Screen, "btx\\milq#milqvgl", key("2")},
                    {QuestionKind::Screen, "btx\\milq#piqegl", fields({"1.5", " 2 ", "", ""})}},
                   "Norm=02000,Tu=40,Vl=0,Envm=Auc," + Pi + "q1em=1.5," + Pi + "q2em=2," + Pi + "q4em=," + Pi +
                       "q5em=",
                   ""},
        // A cancelled MIL environment is left to be asked again, not taken from
        // an earlier choice.
        MethodCase{"cancelledMilEnvironmentStaysAbsent",
                   {{QuestionKind::Screen, "btx\\glob#norm", toggles({{'1', 0}, {'2', 1}})},
                    {QuestionKind::Menu, "btx\\div#menu", key("3")},
                    {QuestionKind::Screen, "btx\\glob#tuvl", enter()},
                    {QuestionKind::Screen, "btx\\envm#grob", Answer::cancel()},
                    {QuestionKind::Screen, "btx\\milq#milqvgl", key("0")}},
                   "Norm=02000,Tu=40,Vl=0",
                   ""},
        // A value that is no number of its field's kind is told and the screen
        // asked again with what was typed; nothing of it reaches the method list.
        MethodCase{"temperatureWithALetterIsAskedAgain",
                   {{QuestionKind::Screen, "btx\\glob#norm", enter()},
                    {QuestionKind::Menu, "btx\\div#menu", key("2")},
                    {QuestionKind::Screen, "btx\\glob#tuvl", fields({"4o", "0"})},
                    {QuestionKind::Message, "426", Answer::button(Mb::OK)},
                    {QuestionKind::Screen, "btx\\glob#tuvl", fields({"40", "0"})},
                    {QuestionKind::Screen, "btx\\glob#zfgl", enter()}},
                   "Norm=10000,Tu=40,Vl=0,Env=Gb,Zf=100%",
                   ""},
        MethodCase{"timeFactorThatIsNoNumberIsAskedAgain",
                   {{QuestionKind::Screen, "btx\\glob#norm", enter()},
                    {QuestionKind::Menu, "btx\\div#menu", key("1")},
                    {QuestionKind::Screen, "btx\\glob#zfgl", fields({"abc"})},
                    {QuestionKind::Message, "426", Answer::button(Mb::OK)},
                    {QuestionKind::Screen, "btx\\glob#zfgl", fields({"80"})}},
                   "Norm=10000,Tu=40,Vl=0,Env=Gb,Zf=80%",
                   ""},
        // Under the German interface "1,5" is 1.5; "1,500" may mean 1500 as well.
        MethodCase{"piFactorWithAThousandsCommaIsAskedAgain",
                   {{QuestionKind::Screen, "btx\\glob#norm", toggles({{'1', 0}, {'2', 1}})},
                    {QuestionKind::Menu, "btx\\div#menu", key("1")},
                    {QuestionKind::Screen, "btx\\milq#milqvgl", key("2")},
                    {QuestionKind::Screen, "btx\\milq#piqegl", fields({"1,500", "", "", ""})},
                    {QuestionKind::Message, "426", Answer::button(Mb::OK)},
                    {QuestionKind::Screen, "btx\\milq#piqegl", fields({"1.5", "", "", ""})}},
                   "Norm=02000,Tu=40,Vl=0,Env=Gb,Envm=Gb," + Pi + "q1em=1.5," + Pi + "q2em=," + Pi + "q4em=," + Pi +
                       "q5em=",
                   ""},
        // A run needs a method: with none ticked the screen is told and asked
        // again as the user left it (the norm still off).
        MethodCase{"noMethodIsAskedAgain",
                   {{QuestionKind::Screen, "btx\\glob#norm", toggles({{'1', 0}})},
                    {QuestionKind::Message, "88", Answer::button(Mb::OK)},
                    {QuestionKind::Screen, "btx\\glob#norm", toggles({{'3', 1}})},
                    {QuestionKind::Menu, "btx\\div#menu", key("1")},
                    {QuestionKind::Screen, "btx\\glob#zfgl", enter()}},
                   "Norm=00300,Tu=40,Vl=0,Env=Gb,Zf=100%",
                   ""},
        MethodCase{"noMethodThenCancel",
                   {{QuestionKind::Screen, "btx\\glob#norm", toggles({{'1', 0}})},
                    {QuestionKind::Message, "88", Answer::button(Mb::OK)},
                    {QuestionKind::Screen, "btx\\glob#norm", Answer::cancel()}},
                   "",
                   "ABBRUCH"},
        MethodCase{"cancelledMethodScreen", {{QuestionKind::Screen, "btx\\glob#norm", Answer::cancel()}}, "", "ABBRUCH"},
        MethodCase{"cancelledTemperature",
                   {{QuestionKind::Screen, "btx\\glob#norm", enter()},
                    {QuestionKind::Menu, "btx\\div#menu", key("2")},
                    {QuestionKind::Screen, "btx\\glob#tuvl", Answer::cancel()}},
                   ",Norm=10000",
                   "ABBRUCH"},
        MethodCase{"cancelledFactor",
                   {{QuestionKind::Screen, "btx\\glob#norm", enter()},
                    {QuestionKind::Menu, "btx\\div#menu", key("1")},
                    {QuestionKind::Screen, "btx\\glob#zfgl", Answer::cancel()}},
                   ",Norm=10000,Tu=40,Vl=0,Env=Gb",
                   "ABBRUCH"}),
    [](const auto& i) { return std::string(i.param.name); });

// With a single-component run (Pw=ProBt) and a method list that already holds every key, ParamWahl
// called with true asks no question and leaves the list unchanged.
TEST_F(NewProfile, SingleComponentRunWithAFullListAsksNothing)
{
    SyPar() = QStringLiteral("Pw=ProBt");
    GlPar() = QStringLiteral("Norm=12000,Tu=40,Vl=0,Env=Gb,Envm=Gb");
    QString ret;
    ParamWahl(ret, true);
    EXPECT_EQ(GlPar(), QStringLiteral("Norm=12000,Tu=40,Vl=0,Env=Gb,Envm=Gb"));
    EXPECT_TRUE(sp.ui().asked.isEmpty());
}

// Both kinds of menu window: one of its own (Q-list run) and the open
// selection-menu window (single-component run).
class EnvironmentMenus : public NewProfile, public ::testing::WithParamInterface<bool> {};

// The IEC help key opens the document and shows the same submenu again. BACK goes up to
// btx\\div#env, and the choice made there is then 2, 2, 2. EnvWahl returns an empty word and
// appends Env=IEGf to the existing Norm entry.
TEST_P(EnvironmentMenus, IecHelpOpensTheDocumentAndBackReturnsToTheFirstMenu)
{
    script({{QuestionKind::Menu, "btx\\div#env", key("2")},
            {QuestionKind::Menu, "btx\\div#enviec", key("HELP")},
            {QuestionKind::Menu, "btx\\div#enviec", key("BACK")},
            {QuestionKind::Menu, "btx\\div#env", key("2")},
            {QuestionKind::Menu, "btx\\div#enviec", key("2")},
            {QuestionKind::Menu, "btx\\div#enviecstaub", key("2")}});
    GlPar() = QStringLiteral("Norm=10000");
    // The parameter chooses the window kind: false for a window of its own, true for the
    // selection-menu window, as named in the instantiation.
    EXPECT_EQ(EnvWahl(GetParam()), QString());
    EXPECT_EQ(GlPar(), QStringLiteral("Norm=10000,Env=IEGf"));
    ASSERT_EQ(launcher.opened.size(), 1);
    EXPECT_TRUE(launcher.opened[0].endsWith(QStringLiteral("IEC61709Env.pdf"))) << launcher.opened[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, EnvironmentMenus, ::testing::Values(false, true),
                         [](const auto& i) { return std::string(i.param ? "selectionWindow" : "ownWindow"); });

// ---- the output dialog

struct OutputCase {
    const char* name;
    // Passed to AusgabeWahl. True adds the qsl\\para#teilsp screen and the Qpsp key to the dialog.
    bool resultFile;
    std::vector<Step> steps;
    // The expected SyPar. It begins with a comma because the keys are appended to a list the test
    // clears.
    QString control; // the control list afterwards
    QString ret;
};
void PrintTo(const OutputCase& c, std::ostream* os)
{
    *os << c.name;
}

class OutputDialog : public NewProfile, public ::testing::WithParamInterface<OutputCase> {};

// Same pattern as the method dialog, on the output screens and the control list SyPar.
TEST_P(OutputDialog, BuildsTheControlList)
{
    const OutputCase& c = GetParam();
    SyPar().clear();
    script(c.steps);
    QString ret;
    AusgabeWahl(ret, c.resultFile);
    EXPECT_EQ(SyPar(), c.control);
    EXPECT_EQ(ret, c.ret);
}

// A cancel that still carries toggles: the answer's text is the cancel word "ABBRUCH" while the
// toggles are set. In cancelledSectionsScreenGoesOn, turning toggle 2 off this way still changes
// Qpdr from 12300000 to 10300000, and the dialog goes on.
Answer cancelWith(std::initializer_list<std::pair<char, int>> t)
{
    Answer a = toggles(t);
    a.text = QStringLiteral("ABBRUCH");
    return a;
}

// Qpdr holds one digit per toggle of qsl\\para#teil, with n at position n when ticked. For
// example, turning 3 off and 4 and 6 on gives 12040600, and the percentage screens prozqs and
// prozbt then add Qs%=2 and Bt%=10.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutputDialog,
    ::testing::Values(
        OutputCase{"presetsWithoutResultFile",
                   false,
                   {{QuestionKind::Screen, "qsl\\para#teil", enter()},
                    {QuestionKind::Screen, "qsl\\para#btqrm", enter()},
                    {QuestionKind::Screen, "qsl\\para#var", enter()}},
                   ",Qpdr=12300000,Qpbt=12340,Ld=1,Re=Ref",
                   ""},
        OutputCase{"componentRankingWithoutTable",
                   false,
                   {{QuestionKind::Screen, "qsl\\para#teil", toggles({{'3', 0}, {'4', 1}, {'6', 1}})},
                    {QuestionKind::Screen, "qsl\\para#prozqs", fields({"2"})},
                    {QuestionKind::Screen, "qsl\\para#prozbt", fields({"10"})},
                    {QuestionKind::Screen, "qsl\\para#btlist", toggles({{'2', 0}})},
                    {QuestionKind::Screen, "qsl\\para#var", enter()}},
                   ",Qpdr=12040600,Qs%=2,Bt%=10,Qpbt=10340,Ld=1,Re=Ref",
                   ""},
        // Toggles 3, 4 and 7 of the result file are alternatives.
        OutputCase{"resultFileAndEveryOption",
                   true,
                   {{QuestionKind::Screen, "qsl\\para#teil", enter()},
                    {QuestionKind::Screen, "qsl\\para#btqrm", enter()},
                    {QuestionKind::Screen, "qsl\\para#teilsp", toggles({{'4', 1}})},
                    {QuestionKind::Screen, "qsl\\para#var", toggles({{'1', 1}, {'2', 1}, {'3', 1}, {'4', 1}})}},
                   ",Qpdr=12300000,Qpbt=12340,Qpsp=1204000,Ld=2,Re=Ber,Mmax=-1",
                   "SPEICH"},
        OutputCase{"cancelledSectionsScreenGoesOn",
                   false,
                   {{QuestionKind::Screen, "qsl\\para#teil", cancelWith({{'2', 0}})},
                    {QuestionKind::Screen, "qsl\\para#btqrm", Answer::cancel()},
                    {QuestionKind::Screen, "qsl\\para#var", enter()}},
                   ",Qpdr=10300000,Qpbt=12340,Ld=1,Re=Ref",
                   ""},
        OutputCase{"cancelledLastScreen",
                   false,
                   {{QuestionKind::Screen, "qsl\\para#teil", toggles({{'3', 0}})},
                    {QuestionKind::Screen, "qsl\\para#var", Answer::cancel()}},
                   ",Qpdr=12000000",
                   "ABBRUCH"}),
    [](const auto& i) { return std::string(i.param.name); });

// With only toggle 7 ticked, Qpdr is 00000070. Both the working slot Tp2 and the Tp2 entry of Cf
// go back to "tp2", although the test had set them to another path first.
TEST_F(NewProfile, CalculationFilesSectionResetsTheSecondScratchDirectory)
{
    p().WorkStr[Slot::Tp2] = QStringLiteral("C:\\elsewhere");
    SetParam(p().Cf, QStringLiteral("Tp2"), QStringLiteral("C:\\elsewhere"));
    script({{QuestionKind::Screen, "qsl\\para#teil", toggles({{'1', 0}, {'2', 0}, {'3', 0}, {'7', 1}})},
            {QuestionKind::Screen, "qsl\\para#var", enter()}});
    SyPar().clear();
    QString ret;
    AusgabeWahl(ret, false);
    EXPECT_EQ(GetParam(SyPar(), QStringLiteral("Qpdr")), QStringLiteral("00000070"));
    EXPECT_EQ(p().WorkStr[Slot::Tp2], QStringLiteral("tp2"));
    EXPECT_EQ(GetParam(p().Cf, QStringLiteral("Tp2")), QStringLiteral("tp2"));
}

} // namespace

// ---- the whole run on the new-profile path

namespace {

// The norm alone under standard conditions, with the parameter page confirmed. It gives the method
// list "Norm=10000,Tu=40,Vl=0,Env=Gb,Zf=100%", as PlainNewProfileStoresNothingAndHasNoResultFile
// checks.
const std::vector<Step> normOnlyStandard = {{QuestionKind::Screen, "btx\\glob#norm", enter()},
                                            {QuestionKind::Menu, "btx\\div#menu", key("1")},
                                            {QuestionKind::Screen, "btx\\glob#zfgl", enter()},
                                            {QuestionKind::TextPage, "#7", enter()}};

class NewProfileRun : public NewProfile {
protected:
    // Result files of a run are .slk files; an empty list means the run wrote none.
    QStringList resultFiles() { return QDir(inst.path("results")).entryList({"*.slk"}, QDir::Files); }
};

// A full run that stores its result file: the norm with factor 90, the output toggle var 4, the
// profile saved as "Neu" and the preview cancelled.
TEST_F(NewProfileRun, StoredResultFileProfileIsSavedAndRuns)
{
    script({{QuestionKind::Screen, "btx\\glob#norm", enter()},
            {QuestionKind::Menu, "btx\\div#menu", key("1")},
            {QuestionKind::Screen, "btx\\glob#zfgl", fields({"90"})}});
    // The parameter page lists what was asked before the output options.
    QString page;
    // Records the parameter page's lines and answers with an empty word to go on.
    sp.ui().expect(QuestionKind::TextPage, QStringLiteral("#7"), [&](const Question& q) {
        page = textPageOf(q)->records.join(QChar(10));
        return Answer::word(QString());
    });
    script({{QuestionKind::Screen, "qsl\\para#teil", enter()},
            {QuestionKind::Screen, "qsl\\para#btqrm", enter()},
            {QuestionKind::Screen, "qsl\\para#teilsp", enter()},
            {QuestionKind::Screen, "qsl\\para#var", toggles({{'4', 1}})},
            {QuestionKind::Profile, "save", Answer::word(QStringLiteral("Neu"))},
            {QuestionKind::Preview, "frmPreview", Answer::cancel()}});
    (void)PrognoseQsl(QStringLiteral("Ln=0"), QStringLiteral("newprofspstd.ql"), false); // judged by its output

    // One method: no choice window, and it is the stored one.
    const QString methods = QStringLiteral("Norm=10000,Tu=40,Vl=0,Env=Gb,Zf=90%,Spnorm=1");
    // Stored with File=Std but without the Q-list keys Qz and Qlnr, which appear in SyPar only
    // after the list is chosen.
    const QString control = QStringLiteral("Pw=ProQs,Qpdr=12300000,Qpbt=12340,Qpsp=1230000,Ld=1,Re=Ref,File=Std");
    EXPECT_EQ(GlPar(), methods);
    EXPECT_EQ(ini("profil-gl", "Neu"), methods);
    // The profile holds no Q-list keys; the run's list has them after it.
    EXPECT_EQ(ini("profil-sy", "Neu"), control);
    EXPECT_TRUE(SyPar().contains(QStringLiteral(",Qz=A,Qlnr=0"))) << SyPar().toStdString();
    // After the run, the Pw key of the run's list reads Hmenu instead of the stored ProQs.
    EXPECT_EQ(GetParam(SyPar(), QStringLiteral("Pw")), QStringLiteral("Hmenu"));
    // The name was made after the run.
    EXPECT_EQ(resultFiles(), QStringList{QStringLiteral("A0000000.slk")});
    EXPECT_TRUE(page.contains(QStringLiteral("Norm: YK"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("90% der System-Betriebszeit"))) << page.toStdString();
}

// A Q-list the user names that is not in the database is said (message 101)
// and asked again; the run goes on with the one named next.
TEST_F(NewProfileRun, AQListThatIsNotFoundIsAskedAgain)
{
    // The two script calls queue one sequence: methods, parameter page, output screens, then the
    // Q-list search.
    script(normOnlyStandard);
    script({{QuestionKind::Screen, "qsl\\para#teil", enter()},
            {QuestionKind::Screen, "qsl\\para#btqrm", enter()},
            {QuestionKind::Screen, "qsl\\para#var", enter()},
            {QuestionKind::Screen, "qsl\\kopfpos#suchqz", fields({"A", "4711"})},
            {QuestionKind::Message, "101", Answer::button(Mb::OK)},
            {QuestionKind::Screen, "qsl\\kopfpos#suchqz", fields({"A", "0"})},
            {QuestionKind::Preview, "frmPreview", Answer::cancel()}});
    (void)PrognoseQsl(QString(), QStringLiteral("newprof.ql"), false); // judged by its output
    // Only the number asked last reaches the control list; 4711 leaves no trace.
    EXPECT_TRUE(SyPar().endsWith(QStringLiteral(",Qz=A,Qlnr=0"))) << SyPar().toStdString();
    EXPECT_FALSE(SyPar().contains(QStringLiteral("4711")));
}

TEST_F(NewProfileRun, PlainNewProfileStoresNothingAndHasNoResultFile)
{
    script(normOnlyStandard);
    script({{QuestionKind::Screen, "qsl\\para#teil", enter()},
            {QuestionKind::Screen, "qsl\\para#btqrm", enter()},
            {QuestionKind::Screen, "qsl\\para#var", enter()},
            {QuestionKind::Preview, "frmPreview", Answer::cancel()}});
    // Snapshot of the stored profile names; a plain new profile must not add one.
    const QStringList before = profileNames();
    (void)PrognoseQsl(QStringLiteral("Ln=0"), QStringLiteral("newprof.ql"), false); // judged by its output
    EXPECT_EQ(GlPar(), QStringLiteral("Norm=10000,Tu=40,Vl=0,Env=Gb,Zf=100%"));
    // Without the result-file toggle there is no File key at all.
    EXPECT_TRUE(GetParam(SyPar(), QStringLiteral("File")).isEmpty());
    EXPECT_EQ(profileNames(), before);
    EXPECT_TRUE(resultFiles().isEmpty());
}

TEST_F(NewProfileRun, CancelledMethodChoiceEndsWithoutOutput)
{
    // The norm and MIL are ticked, so the run asks which method to use; that choice is the
    // question cancelled below.
    script({{QuestionKind::Screen, "btx\\glob#norm", toggles({{'2', 1}})},
            {QuestionKind::Menu, "btx\\div#menu", key("1")},
            {QuestionKind::Screen, "btx\\glob#zfgl", enter()},
            {QuestionKind::Screen, "btx\\milq#milqvgl", key("0")}});
    QStringList offered;
    // Records the marks the choice window offers, then cancels it; the test expects "1" and "3".
    sp.ui().expect(QuestionKind::NormChoice, QStringLiteral("NormWahl"), [&](const Question& q) {
        offered = paramsOf<NormChoiceParams>(q).marks;
        return Answer::cancel();
    });
    (void)PrognoseQsl(QStringLiteral("Ln=0"), QStringLiteral("newprofspwahl.ql"), false); // judged by its output
    EXPECT_EQ(offered, (QStringList{"1", "3"}));
    EXPECT_TRUE(resultFiles().isEmpty());
    // Either the results directory does not exist or it is empty.
    EXPECT_FALSE(QFile::exists(inst.path("results")) && !QDir(inst.path("results")).isEmpty());
}

// The special list holds norm rates only: the other methods leave the profile,
// and the profile stored afterwards holds the reduced list. The profile is
// stored before the Q-list is asked, so cancelling the Q-list keeps it.
TEST_F(NewProfileRun, SpecialListReducesTheStoredProfileToTheNorm)
{
    // These three settings make the run ask the messages 490, 526, 527 and 528 after the output
    // screens.
    p().SonderArKonfig = true;
    p().HwNwKonfig = true;
    p().YkBewFaktor = 1.5;
    script({{QuestionKind::Screen, "btx\\glob#norm", toggles({{'2', 1}, {'3', 1}})},
            {QuestionKind::Menu, "btx\\div#menu", key("1")},
            {QuestionKind::Screen, "btx\\glob#zfgl", enter()},
            {QuestionKind::Screen, "btx\\milq#milqvgl", key("1")},
            {QuestionKind::Screen, "btx\\milq#qkl1", key("1")},
            {QuestionKind::Screen, "btx\\milq#qkl2", key("1")},
            {QuestionKind::Screen, "btx\\milq#qkl4", key("1")},
            {QuestionKind::Screen, "btx\\milq#qkl5", key("1")}});
    // The method choice is answered with button 3.
    sp.ui().expect(QuestionKind::NormChoice, QStringLiteral("NormWahl"), Answer::button(3));
    script({{QuestionKind::TextPage, "#7", enter()},
            {QuestionKind::Screen, "qsl\\para#teil", enter()},
            {QuestionKind::Screen, "qsl\\para#btqrm", enter()},
            {QuestionKind::Screen, "qsl\\para#teilsp", enter()},
            {QuestionKind::Screen, "qsl\\para#var", toggles({{'4', 1}})},
            {QuestionKind::Message, "490", Answer::button(Mb::Yes)},
            {QuestionKind::Message, "526", Answer::button(Mb::Yes)},
            {QuestionKind::Message, "528", Answer::button(Mb::OK)}});
    // The weighting factor in the decimal mark of the German question.
    QString weighting;
    // Captures the question's text and declines with No, so the weighting factor's wording can be
    // checked.
    sp.ui().expect(QuestionKind::Message, QStringLiteral("527"), [&weighting](const Question& q) {
        weighting = q.text;
        return Answer::button(Mb::No);
    });
    script({{QuestionKind::Profile, "save", Answer::word(QStringLiteral("Sonder"))},
            {QuestionKind::Screen, "qsl\\kopfpos#suchqz", Answer::cancel()}});
    (void)PrognoseQsl(QString(), QStringLiteral("newprofspstd.ql"), false); // judged by its output
    // The factor 1.5 set above is shown with a German decimal comma.
    EXPECT_TRUE(weighting.contains(QStringLiteral("Bewertungsfaktor 1,5 "))) << weighting.toStdString();

    // Only the norm keys remain, with Spnorm=1; the MIL entries chosen on the qkl screens are
    // gone. The control list carries HwNw=-1 and ARSoList=-1 from the special-list answers.
    EXPECT_EQ(ini("profil-gl", "Sonder"), QStringLiteral("Norm=10000,Tu=40,Vl=0,Env=Gb,Zf=100%,Spnorm=1"));
    EXPECT_EQ(ini("profil-sy", "Sonder"),
              QStringLiteral("Pw=ProQs,Qpdr=12300000,Qpbt=12340,Qpsp=1230000,Ld=1,Re=Ref,HwNw=-1,ARSoList=-1,File=Std"));
}

// A profile that cannot be written must not pass for stored.
TEST_F(NewProfileRun, AProfileThatCannotBeStoredIsReported)
{
    // The ini file is pointed into the subdirectory "missing-directory". The run must then report
    // the failed save with message "profilsave", and no file may appear there.
    p().IniFile = inst.path("missing-directory/tarn.ini");
    script(normOnlyStandard);
    script({{QuestionKind::Screen, "qsl\\para#teil", enter()},
            {QuestionKind::Screen, "qsl\\para#btqrm", enter()},
            {QuestionKind::Screen, "qsl\\para#var", toggles({{'4', 1}})},
            {QuestionKind::Profile, "save", Answer::word(QStringLiteral("Neu"))},
            {QuestionKind::Message, "profilsave", Answer::button(Mb::OK)},
            {QuestionKind::Screen, "qsl\\kopfpos#suchqz", Answer::cancel()}});
    (void)PrognoseQsl(QString(), QStringLiteral("newprof.ql"), false); // judged by its output
    EXPECT_FALSE(QFile::exists(p().IniFile));
}

} // namespace
