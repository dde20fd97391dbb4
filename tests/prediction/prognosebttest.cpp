#include "common/answers.h"
#include "common/scriptedinteraction.h"
#include "common/testutil.h"
#include "frame/workslots.h"
#include "component_file/mixbt.h"
#include "dialogue/beprogein.h"
#include "dialogue/dia.h"
#include "dialogue/textpage.h"
#include "frame/database.h"
#include "frame/interaction.h"
#include "frame/markers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "startup/tarnstart.h"
#include "prediction/prognosebt.h"
#include "printing/pageinterpreter.h"
#include "printing/printfixture.h"
#include "printing/printjob.h"

#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

// The single-component prediction run headless in a temporary installation:
// every question is answered from a script, the printer is the fixed-metric
// fake, and the components come from tests/fixtures/prediction/ (the rates of
// their classes from the hand-check rows of the system database and the user list).
namespace {

using answers::enter;
using answers::fields;
using answers::key;
using answers::toggles;

// The text of a page in the form the screen shows (one line per record).
QString pageText(const Question& q)
{
    QStringList lines;
    if (TextPage* t = textPageOf(q))
        for (const QString& r : t->records)
            lines << r;
    return lines.join(u'\n');
}

// The script, and every text page shown, in order.
class PageRecorder : public ScriptedInteraction {
public:
    Answer ask(const Question& q) override
    {
        if (q.kind == QuestionKind::TextPage) {
            pages << pageText(q);
            if (onPage)
                return onPage(pages.size(), pages.back());
        }
        return ScriptedInteraction::ask(q);
    }
    QStringList pages;
    // Answers the pages in place of the script: page number from 1 and its text.
    std::function<Answer(int, const QString&)> onPage;
};

class SingleComponentRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(inst.ok());
        QDir(inst.path("archiv")).removeRecursively();
        applyScript("System/SYST_DB.sqlite", "handcheck-systdb.sql");
        applyScript("System/ARAWS.sqlite", "handcheck-araws.sql");
        ASSERT_NE(Main(inst.programFile(), QString()).action, StartAction::End);
        merge("singlecomponent.blk");
        auto fake = std::make_unique<FakePrinter>();
        printer = fake.get();
        printState().device = std::move(fake);
        printState().today = [] { return QDate(2024, 3, 7); };
        opens = 0;
        awsOpener() = [this](const QString& path) {
            ++opens;
            return Database::openForReading(path);
        };
        ui.onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
        ui.always(QuestionKind::TextPage, QStringLiteral("#7"), enter());
        sp.program().ui = &ui;
    }
    void TearDown() override
    {
        awsOpener() = [](const QString& path) { return Database::openForReading(path); };
        EXPECT_TRUE(ui.allUsed()) << ui.unused().join(" ").toStdString();
    }

    void applyScript(const char* database, const char* script)
    {
        const auto db = Database::open(inst.path(database), false);
        db->executeScript(QString::fromUtf8(
            testutil::readFile(testutil::fixturesDir() + "/prediction/" + QString::fromLatin1(script))));
    }
    void merge(const char* blk)
    {
        BatchInteraction batch;
        Interaction* before = prog().ui;
        prog().ui = &batch;
        // Judged by the file and its log.
        (void)MixBt(QStringLiteral("be.mixbl"), testutil::fixturesDir() + "/prediction/" + QString::fromLatin1(blk),
              std::nullopt);
        prog().ui = before;
        for (const QString& line : batch.logged)
            ADD_FAILURE() << "merge: " << line.toStdString();
    }

    void step(QuestionKind kind, const char* k, Answer a)
    {
        ui.expect(kind, QString::fromLatin1(k), a);
    }
    void step(QuestionKind kind, const char* k, ScriptedInteraction::Responder r)
    {
        ui.expect(kind, QString::fromLatin1(k), r);
    }
    QStringList asked() const
    {
        QStringList out;
        for (const Question& q : ui.asked)
            out << questionKindWord(q.kind) + u' ' + q.key;
        return out;
    }

    PageRecorder ui; // outlives the program that points to it
    testutil::ScriptedProgram sp;
    testutil::TempInstallation inst;
    FakePrinter* printer = nullptr;
    int opens = 0;
};

// The norm's temperature scale.
double z(double celsius)
{
    return 11605 * (1.0 / 313 - 1.0 / (celsius + 273));
}

struct Pair {
    double min, max;
};

// Resistor HC-R1 (class 4211, norm 1/3 fit at Tref 70, user list 1.5/2.5, one
// Arrhenius term with Ea1 .4; MIL model 4RHC), no stress data, reference
// conditions, environment Gb (factor 1 in both), operating share 100 %:
//   body temperature Tu + (70 - 40); pi_t = exp(.4 (z(Tu + 30) - z(70)))
//   norm = 1/3 x pi_t, user list = 1.5/2.5 x pi_t
//   MIL: lambda_b = 4.5E-6 exp(12 (Tu+273)/343) exp((.5/.6) (Tu+273)/273), S .5
//        by default; pi_Q 3 as entered, pi_E Gb 1
struct Resistor {
    Pair norm, user, mil;
    explicit Resistor(double Tu)
    {
        const double piT = std::exp(.4 * (z(Tu + 30) - z(70)));
        norm = {1 * piT, 3 * piT};
        user = {1.5 * piT, 2.5 * piT};
        const double lambdaB =
            .0000045 * std::exp(12 * (Tu + 273) / (70 + 273)) * std::exp((.5 / .6) * ((Tu + 273) / 273));
        mil = {lambdaB * 3, lambdaB * 3};
    }
};

void expectRate(const QString& results, const char* key, const Pair& hand)
{
    const ParamPair p = GetParamPair(results, QString::fromLatin1(key));
    EXPECT_NEAR(p.valueMin, hand.min, 0.0006) << key << " in " << results.toStdString();
    EXPECT_NEAR(p.valueMax, hand.max, 0.0006) << key << " in " << results.toStdString();
}

// A table row of the listing: "<standard> | edition | min | max | mean | fit", the
// numbers with one decimal below 100 fit, in the decimal mark of the listing's
// language (a German listing's comma unless given).
QString rowOf(const QString& page, const QString& standard)
{
    for (const QString& l : page.split(u'\n'))
        if (l.contains(standard))
            return l.simplified();
    return QString();
}
QString oneDecimal(double v, QChar mark = u',')
{
    return QLocale::c().toString(v, 'f', 1).replace(u'.', mark);
}
void expectRow(const QString& page, const char* standard, const Pair& hand, QChar mark = u',')
{
    const QString row = rowOf(page, QString::fromLatin1(standard));
    const QString number = QStringLiteral("(\\d+\\") + mark + QStringLiteral("\\d)");
    const QRegularExpression numbers(number + QStringLiteral("\\D+") + number + QStringLiteral("\\D+") + number +
                                     QStringLiteral("\\D*fit"));
    const auto m = numbers.match(row);
    ASSERT_TRUE(m.hasMatch()) << standard << ": " << row.toStdString();
    EXPECT_EQ(m.captured(1), oneDecimal(hand.min, mark)) << row.toStdString();
    EXPECT_EQ(m.captured(2), oneDecimal(hand.max, mark)) << row.toStdString();
    EXPECT_EQ(m.captured(3), oneDecimal(double(float((float(hand.min) + float(hand.max)) / 2.0f)), mark))
        << row.toStdString();
}

// The texts of the pages of the open print job.
QStringList printedTexts()
{
    DrawnTexts t;
    for (int k = 1; k <= pageCount(PageSource::Pages); ++k)
        drawPageRecords(t, readPage(PageSource::Pages, k), 1.0);
    return t.texts;
}

class ResistorRun : public SingleComponentRun {
protected:
    // Conditions, the three methods (or the ones given), temperature Tu, then
    // the stress data of the resistor: MIL quality factor 3, no self-heating.
    void parameters(const char* Tu, Answer methods = toggles({{'2', 1}, {'3', 1}}))
    {
        step(QuestionKind::Menu, "btx\\div#refber", key("1"));
        step(QuestionKind::Screen, "btx\\glob#norm", methods);
        step(QuestionKind::Menu, "btx\\div#menu", key("2"));
        step(QuestionKind::Screen, "btx\\glob#tuvl", fields({QString::fromLatin1(Tu), "0"}));
    }
    void stress(bool withMil = true)
    {
        if (withMil) {
            step(QuestionKind::Screen, "btx\\milq#milqv", key("2"));
            step(QuestionKind::Screen, "btx\\milq#piqe", fields({"", "3"}));
        }
        step(QuestionKind::Screen, "btx\\div#tei", enter());
    }
    // The preview keeps the printed texts and closes.
    void preview()
    {
        step(QuestionKind::Preview, "frmPreview", [this](const Question&) {
            printed << printedTexts();
            return Answer::cancel();
        });
    }
    void next(const char* code) { step(QuestionKind::Menu, "btx\\div#ret", key(code)); }
    // The results of the component at each result page (the page with the rate table).
    void keepResults()
    {
        ui.onPage = [this](int, const QString& page) {
            if (page.contains(QStringLiteral("YK 70412")) || page.contains(QStringLiteral("MIL-HDBK-217F")))
                results << prog().WorkStr[Slot::R];
            return enter();
        };
    }
    QString resultPage(int n = 1) const
    {
        int seen = 0;
        for (const QString& p : ui.pages)
            if (rowOf(p, QStringLiteral("fit")).size() && ++seen == n)
                return p;
        return QString();
    }
    QList<QStringList> printed;
    QStringList results;
};

TEST_F(ResistorRun, EveryMethodGivesTheRateOfTheModelInTheTableAndOnThePrintedPage)
{
    parameters("50");
    stress();
    preview();
    next("1");
    keepResults();
    QString k = QStringLiteral("Typ=HC-R1");
    PrognoseBt(k);

    const Resistor hand(50);
    ASSERT_EQ(results.size(), 1);
    expectRate(results[0], "Fit", hand.norm);
    expectRate(results[0], "Fita", hand.user);
    expectRate(results[0], "Fitm", hand.mil);
    const QString page = resultPage();
    expectRow(page, "YK 70412", hand.norm);
    expectRow(page, "Anwenderliste", hand.user);
    expectRow(page, "MIL-HDBK-217F", hand.mil);
    // The printout holds the same rows.
    ASSERT_EQ(printed.size(), 1);
    const QString print = printed[0].join(u'\n');
    expectRow(print, "YK 70412", hand.norm);
    expectRow(print, "MIL-HDBK-217F", hand.mil);
    EXPECT_TRUE(print.contains(QStringLiteral("Ausfallraten-Prognose"))) << print.toStdString();
    // The user list was open for this one component only.
    EXPECT_EQ(opens, 1);
    EXPECT_FALSE(prog().AwsDb);
}

// An ambient of 999 C is refused at its screen with the value and the limit,
// and the screen is asked again, where the run used to compute the part at
// more than 1000 C.
TEST_F(ResistorRun, AnAmbientOutOfRangeIsRefusedAndAskedAgain)
{
    step(QuestionKind::Menu, "btx\\div#refber", key("1"));
    step(QuestionKind::Screen, "btx\\glob#norm", toggles({{'2', 1}, {'3', 1}}));
    step(QuestionKind::Menu, "btx\\div#menu", key("2"));
    step(QuestionKind::Screen, "btx\\glob#tuvl", fields({"999", "0"}));
    QString message;
    step(QuestionKind::Message, "426", [&](const Question& q) {
        message = q.text;
        return Answer::button(Mb::OK);
    });
    step(QuestionKind::Screen, "btx\\glob#tuvl", fields({"50", "0"}));
    stress();
    preview();
    next("1");
    keepResults();
    QString k = QStringLiteral("Typ=HC-R1");
    PrognoseBt(k);
    EXPECT_TRUE(message.contains(QStringLiteral("\"999\" liegt über der Obergrenze von 300 °C"))) << message.toStdString();
    ASSERT_EQ(results.size(), 1);
    expectRate(results[0], "Fit", Resistor(50).norm);
}

// The method screen with nothing ticked is told and asked again: the single
// component is computed by the method then chosen, never by none.
TEST_F(ResistorRun, NoMethodIsRefusedAndAskedAgain)
{
    step(QuestionKind::Menu, "btx\\div#refber", key("1"));
    step(QuestionKind::Screen, "btx\\glob#norm", toggles({{'1', 0}}));
    step(QuestionKind::Message, "88", Answer::button(Mb::OK));
    step(QuestionKind::Screen, "btx\\glob#norm", toggles({{'1', 1}}));
    step(QuestionKind::Menu, "btx\\div#menu", key("2"));
    step(QuestionKind::Screen, "btx\\glob#tuvl", fields({"50", "0"}));
    stress(false);
    preview();
    next("1");
    keepResults();
    QString k = QStringLiteral("Typ=HC-R1");
    PrognoseBt(k);
    ASSERT_EQ(results.size(), 1);
    expectRate(results[0], "Fit", Resistor(50).norm);
    EXPECT_TRUE(GetParam(results[0], QStringLiteral("Fitm")).isEmpty()) << results[0].toStdString();
}

// A row of the user list whose stored rates the rate editor would refuse gives
// the component no rate of the list, and the run names the row with its rates
// as stored and why, where it used to compute with them (a minimum above the
// maximum gave a range from the one to the other) or to read a text as 0. The
// row of HC-R1 (class 4211) holds 1.5/2.5 fit; the norm's rate stays.
struct StoredRowCase {
    const char* name;
    const char* set;     // the SET clause of the row
    const char* stored;  // how the message shows the stored rates
    const char* why;     // the refusal of the editor's check
};
void PrintTo(const StoredRowCase& r, std::ostream* os) { *os << r.name; }
class StoredUserRow : public ResistorRun, public ::testing::WithParamInterface<StoredRowCase> {};

TEST_P(StoredUserRow, IsRefusedAndNamedAsStored)
{
    const StoredRowCase& row = GetParam();
    {
        const auto db = Database::open(inst.path("System/ARAWS.sqlite"), false);
        db->execute(QStringLiteral("UPDATE ARMILQRM SET %1 WHERE BacTec LIKE '4211%'").arg(QString::fromUtf8(row.set)));
    }
    parameters("50");
    stress();
    QString said;
    step(QuestionKind::Message, "NullRate", [&](const Question& q) {
        said = q.text;
        return Answer::button(Mb::OK);
    });
    preview();
    next("1");
    keepResults();
    QString k = QStringLiteral("Typ=HC-R1");
    PrognoseBt(k);
    EXPECT_TRUE(said.contains(QStringLiteral("Bac 4211  Tec "))) << said.toStdString();
    EXPECT_TRUE(said.contains(QString::fromUtf8(row.stored))) << said.toStdString();
    EXPECT_TRUE(said.contains(QString::fromUtf8(row.why))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("anwenderspezifische Ausfallraten"))) << said.toStdString();
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(::GetParam(results[0], QStringLiteral("Fita")), QString());
    EXPECT_EQ(::GetParam(results[0], QStringLiteral("Ara")), QString());
    expectRate(results[0], "Fit", Resistor(50).norm);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StoredUserRow,
    ::testing::Values(
        StoredRowCase{"rateOfZero", "Armin = 0", "AR min 0, AR max 2.5 fit", "AR min: \"0\" ist keine Ausfallrate"},
        StoredRowCase{"minimumAboveMaximum", "Armin = 5, Armax = 0.4", "AR min 5, AR max 0.4 fit",
                      "AR min \"5\" liegt über AR max \"0.4\""},
        StoredRowCase{"negative", "Armin = -0.1", "AR min -0.1, AR max 2.5 fit", "AR min: \"-0.1\" ist negativ"},
        StoredRowCase{"empty", "Armin = NULL", "AR min (leer), AR max 2.5 fit", "AR min: Wert fehlt"},
        StoredRowCase{"letters", "Armin = 'abc'", "AR min abc, AR max 2.5 fit", "AR min: \"abc\" ist keine Zahl"},
        StoredRowCase{"decimalComma", "Armin = '0,5'", "AR min 0,5, AR max 2.5 fit",
                      "AR min: \"0,5\" hat ein Dezimalkomma"},
        // Beyond one failure an hour (1E9 fit), where the printout showed a
        // figure no column holds.
        StoredRowCase{"beyondTheLimit", "Armin = 1e30, Armax = 1e31", "AR min 1E+30, AR max 1E+31 fit",
                      "AR min: \"1E+30\" liegt über der Obergrenze von 1000000000 fit"},
        // Above the limit by less than its fifteen digits show (1E9 + 1.2E-7,
        // the next double above 1E9): written with the digits it has, and refused.
        StoredRowCase{"justAboveTheLimit", "Armax = 1000000000.00000012",
                      "AR min 1.5, AR max 1000000000.0000001 fit",
                      "AR max: \"1000000000.0000001\" liegt über der Obergrenze von 1000000000 fit"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(ResistorRun, OnlyMilComputesOnlyMilAndNeverOpensTheUserList)
{
    parameters("50", toggles({{'1', 0}, {'2', 1}}));
    stress();
    preview();
    next("1");
    keepResults();
    QString k = QStringLiteral("Typ=HC-R1");
    PrognoseBt(k);
    ASSERT_EQ(results.size(), 1);
    expectRate(results[0], "Fitm", Resistor(50).mil);
    EXPECT_EQ(GetParam(results[0], QStringLiteral("Fit")), QString());
    EXPECT_EQ(GetParam(results[0], QStringLiteral("Fita")), QString());
    EXPECT_EQ(opens, 0);
}

TEST_F(ResistorRun, AnItemNumberArgumentIsNormalisedAndAfterTheNextComponentChoiceTheIdentityIsAsked)
{
    parameters("50");
    stress();
    preview();
    next("2");
    // The next component is asked, never taken from the argument again.
    step(QuestionKind::Screen, "btx\\tsabrth#tsa", Answer::cancel());
    QString k = QStringLiteral("Yk=a12-b3-c4");
    PrognoseBt(k);
    ASSERT_GE(ui.pages.size(), 2);
    // Found by its normalised number: the record's type leads the identity, and
    // the data page names the block it came from.
    EXPECT_TRUE(ui.pages[1].contains(QStringLiteral("HC-Y1"))) << ui.pages[1].toStdString();
    EXPECT_TRUE(ui.pages[1].contains(QStringLiteral("bt/int/b"))) << ui.pages[1].toStdString();
}

TEST_F(ResistorRun, NewRunParametersKeepTheComponentAndItsStressDataAndRecompute)
{
    parameters("50");
    stress();
    preview();
    // "GL": new temperature only, then the same component is computed again.
    next("3");
    step(QuestionKind::Menu, "btx\\div#beaprof", key("2"));
    step(QuestionKind::Screen, "btx\\glob#tuvl", fields({"60", "0"}));
    preview();
    next("1");
    keepResults();
    QString k = QStringLiteral("Typ=HC-R1");
    PrognoseBt(k);
    ASSERT_EQ(results.size(), 2);
    expectRate(results[1], "Fit", Resistor(60).norm);
    expectRate(results[1], "Fitm", Resistor(60).mil); // the entered pi_Q 3 is still there
    // No identity and no stress entry the second time.
    EXPECT_EQ(asked().count(QStringLiteral("screen btx\\div#tei")), 1);
}

TEST_F(ResistorRun, NewStressDataAskTheParametersAndTheStressDataAgain)
{
    parameters("50");
    stress();
    preview();
    next("4");
    step(QuestionKind::Menu, "btx\\div#beaprof", key("2"));
    step(QuestionKind::Screen, "btx\\glob#tuvl", fields({"60", "0"}));
    stress();
    preview();
    next("1");
    keepResults();
    QString k = QStringLiteral("Typ=HC-R1");
    PrognoseBt(k);
    ASSERT_EQ(results.size(), 2);
    expectRate(results[1], "Fit", Resistor(60).norm);
    EXPECT_EQ(asked().count(QStringLiteral("screen btx\\tsabrth#tsa")), 0);
    EXPECT_EQ(asked().count(QStringLiteral("screen btx\\div#tei")), 2);
}

TEST_F(ResistorRun, ACancelledResultPageDropsThePrintoutButOffersTheNextStep)
{
    parameters("50");
    stress();
    next("1");
    ui.onPage = [](int, const QString& page) {
        return page.contains(QStringLiteral("YK 70412")) ? Answer::cancel() : enter();
    };
    QString k = QStringLiteral("Typ=HC-R1");
    PrognoseBt(k);
    EXPECT_EQ(asked().count(QStringLiteral("preview frmPreview")), 0);
    EXPECT_EQ(printer->begun, 0);
}

// The user list cannot be opened: the message names the procedure, this
// component's printout is dropped, and the run goes on with the next step.
TEST_F(ResistorRun, AUserListThatCannotBeOpenedEndsOnlyThisComponent)
{
    awsOpener() = [this](const QString&) -> std::unique_ptr<Database> {
        ++opens;
        throw DbError(QStringLiteral("unable to open database file"), 14);
    };
    parameters("50");
    stress();
    QString shown;
    step(QuestionKind::Message, "473", [&shown](const Question& q) {
        shown = q.text;
        return Answer::button(Mb::OK);
    });
    next("1");
    QString k = QStringLiteral("Typ=HC-R1");
    PrognoseBt(k);
    EXPECT_TRUE(shown.contains(QStringLiteral("XHAP: PrognoseBt"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("14"))) << shown.toStdString();
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(asked().count(QStringLiteral("preview frmPreview")), 0);
    EXPECT_FALSE(prog().AwsDb);
}

TEST_F(ResistorRun, ANonRelevantComponentEndsTheLoopWithItsMessage)
{
    step(QuestionKind::Menu, "btx\\div#refber", key("2"));
    step(QuestionKind::Screen, "btx\\glob#norm", enter());
    step(QuestionKind::Menu, "btx\\div#menu", key("1"));
    QString shown;
    step(QuestionKind::Message, "64", [&shown](const Question& q) {
        shown = q.text;
        return Answer::button(Mb::OK);
    });
    QString k = QStringLiteral("Typ=HC-NR");
    PrognoseBt(k);
    EXPECT_TRUE(shown.contains(QStringLiteral("HC-NR"))) << shown.toStdString();
    EXPECT_EQ(GetParam(prog().WorkStr[Slot::SyPar], QStringLiteral("Re")), QStringLiteral("Ber"));
}

// Two components in a row: each data page names the block of its own record,
// and a component that the file lacks carries no block at all.
TEST_F(ResistorRun, EachComponentNamesItsOwnBlockAndOneEnteredByHandNone)
{
    parameters("50");
    stress();
    preview();
    next("2");
    step(QuestionKind::Screen, "btx\\tsabrth#tsa", fields({"", "SJ-WAVE"}));
    QStringList blocks;
    ui.onPage = [&blocks](int, const QString& page) {
        const QRegularExpression block(QStringLiteral("(bt/\\S+):"));
        const auto m = block.match(page);
        if (m.hasMatch())
            blocks << m.captured(1);
        return enter();
    };
    step(QuestionKind::Screen, "btx\\milq#milqv", key("2"));
    step(QuestionKind::Screen, "btx\\milq#piqe", fields({"", "1"}));
    step(QuestionKind::Screen, "btx\\vftbzf#vfi", enter());
    preview();
    next("2");
    step(QuestionKind::Screen, "btx\\tsabrth#tsa", fields({"", "NOT-IN-FILE"}));
    // The user is told that the designation is not in the component file before
    // the entry of its data starts with the class menu; cancelled, the run ends.
    step(QuestionKind::Message, "53", Answer::button(Mb::OK));
    step(QuestionKind::Menu, "btx\\bac#hg", Answer::cancel());
    QString k = QStringLiteral("Typ=HC-R1");
    PrognoseBt(k);
    ASSERT_EQ(blocks.size(), 2) << ui.pages.join("\n-----\n").toStdString();
    EXPECT_NE(blocks[0], blocks[1]);
    EXPECT_EQ(GetParam(prog().WorkStr[Slot::SyPar], QStringLiteral("Badr")), QString());
    EXPECT_EQ(GetParam(prog().WorkStr[Slot::Ident], QStringLiteral("Typ")), QStringLiteral("NOT-IN-FILE"));
}

// The window's caption names the component being predicted, the next one as
// soon as the run has its identity; before, it named the first component for
// the whole run (from the menu, none at all).
TEST_F(ResistorRun, TheCaptionNamesTheComponentOfEachPass)
{
    parameters("50");
    stress();
    preview();
    next("2");
    step(QuestionKind::Screen, "btx\\tsabrth#tsa", fields({"", "SJ-WAVE"}));
    step(QuestionKind::Screen, "btx\\milq#milqv", key("2"));
    step(QuestionKind::Screen, "btx\\milq#piqe", fields({"", "1"}));
    step(QuestionKind::Screen, "btx\\vftbzf#vfi", enter());
    preview();
    next("1");
    QStringList captions;
    ui.onPage = [&captions](int, const QString& page) {
        if (rowOf(page, QStringLiteral("fit")).size())
            captions << frmBEProgEin::state().caption;
        return enter();
    };
    QString k = QStringLiteral("Typ=HC-R1");
    PrognoseBt(k);
    ASSERT_EQ(captions.size(), 2) << captions.join(" | ").toStdString();
    EXPECT_TRUE(captions[0].endsWith(QStringLiteral("HC-R1"))) << captions[0].toStdString();
    EXPECT_TRUE(captions[1].endsWith(QStringLiteral("SJ-WAVE"))) << captions[1].toStdString();
}

// A microcircuit of the demo file gets the comment page of the norm; cancelling
// it ends the loop without a printout and without the next-step menu.
TEST_F(ResistorRun, ACancelledCommentPageEndsTheLoop)
{
    step(QuestionKind::Menu, "btx\\div#refber", key("1"));
    step(QuestionKind::Screen, "btx\\glob#norm", enter());
    step(QuestionKind::Menu, "btx\\div#menu", key("1"));
    ui.always(QuestionKind::Screen, QStringLiteral("*"), enter()); // the stress data as proposed
    step(QuestionKind::Menu, "btx\\div#drift", key("2"));
    step(QuestionKind::Menu, "btx\\div#zf", key("1"));
    bool commentsSeen = false;
    ui.onPage = [&commentsSeen](int, const QString& page) {
        if (!page.contains(QStringLiteral("die Ausfallrate gilt")))
            return enter();
        commentsSeen = true;
        return Answer::cancel();
    };
    QString k = QStringLiteral("Typ=IC-OPAMP2");
    PrognoseBt(k);
    EXPECT_TRUE(commentsSeen) << ui.pages.join("\n-----\n").toStdString();
    EXPECT_EQ(asked().count(QStringLiteral("preview frmPreview")), 0);
    EXPECT_EQ(asked().count(QStringLiteral("menu btx\\div#ret")), 0);
    EXPECT_EQ(printer->begun, 0);
}

// The engineer ends the printout as a PDF file from the preview.
TEST_F(ResistorRun, ThePrintoutEndsAsAPdfFile)
{
    parameters("50");
    stress();
    step(QuestionKind::Preview, "frmPreview", [](const Question&) {
        Answer a = Answer::word(QStringLiteral("pr"));
        a.toPdf = true;
        return a;
    });
    const QString pdf = inst.path("hc-r1.pdf");
    step(QuestionKind::SaveFile, "pdfdatei", Answer::word(pdf));
    next("1");
    QString k = QStringLiteral("Typ=HC-R1");
    PrognoseBt(k);
    const QByteArray bytes = testutil::readFile(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF")) << pdf.toStdString();
    // Kept for a look when asked for (TARN_KEEP_PDF names the copy).
    if (qEnvironmentVariableIsSet("TARN_KEEP_PDF"))
        testutil::writeFile(qEnvironmentVariable("TARN_KEEP_PDF"), bytes);
}

// What the printout of one component says of a record's multiple factor and
// of a self-heating entered as a pair, and the name its PDF is proposed under:
// the Kf of a record is marked as not applied (the norm takes Kf from the
// stress data only), a temperature rise is in K, and the Save-As dialog
// proposes the component, not the name of the result folder.
TEST_F(ResistorRun, ThePrintoutMarksARecordsKfAndProposesThePdfUnderTheComponent)
{
    parameters("50");
    step(QuestionKind::Screen, "btx\\milq#milqv", key("2"));
    step(QuestionKind::Screen, "btx\\milq#piqe", fields({"", "3"}));
    step(QuestionKind::Screen, "btx\\div#tei", fields({"", "10/20"}));
    step(QuestionKind::Menu, "btx\\div#zf", key("1")); // asked with a self-heating
    QStringList print;
    step(QuestionKind::Preview, "frmPreview", [&print](const Question&) {
        print = printedTexts();
        Answer a = Answer::word(QStringLiteral("pr"));
        a.toPdf = true;
        return a;
    });
    QString proposed;
    step(QuestionKind::SaveFile, "pdfdatei", [&](const Question& q) {
        proposed = paramsOf<FileParams>(q).file;
        return Answer::word(inst.path("hc-rk.pdf"));
    });
    next("1");
    QString k = QStringLiteral("Typ=HC-RK");
    PrognoseBt(k);

    const QString printedText = print.join(u'\n');
    const QString checkPage = ui.pages.join(u'\n');
    for (const QString& text : {printedText, checkPage}) {
        EXPECT_TRUE(text.contains(QStringLiteral("Kf         : 2 (nicht angewandt)"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Tei: 10/20 K "))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("10/20\u00b0C"))) << text.toStdString();
    }
    EXPECT_EQ(proposed, QStringLiteral("HC-RK.pdf")) << asked().join(u'|').toStdString();
    EXPECT_TRUE(testutil::readFile(inst.path("hc-rk.pdf")).startsWith("%PDF"));
}

} // namespace

namespace {

// The figures of a component's listing and of its printout in the language of
// the user: typed into the German windows with a decimal comma and shown with
// it, in the English ones with a point; the factors of the calculation, which
// the listing shows as the results hold them, keep the point. A Q-list report
// before the run may have printed in the other language of its profile: the
// component's printout is in the language of its listing all the same.
struct LanguageCase {
    const char* name;
    int language;       // of the user: 1 German, 2 English
    int printedBefore;  // the print language a report before left
    const char* ambient; // Tu and the self-heating Tei as typed
    const char* selfHeating;
    QChar mark;
    const char* title; // of the printout's head
    const char* date;  // its foot
};
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

class ListingLanguage : public ResistorRun, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(ListingLanguage, FiguresInTheListingAndOnThePrintedPage)
{
    const LanguageCase& c = GetParam();
    Program& p = prog();
    p.LangNr = c.language;
    p.LangDir = c.language == 2 ? QStringLiteral("de\\") : QStringLiteral("dd\\");
    ::SetParam(p.Cf, QStringLiteral("De"), p.LangDir);
    ::SetParam(p.Cf, QStringLiteral("L"), QString::number(c.language));
    p.LangDruck = c.printedBefore;
    step(QuestionKind::Menu, "btx\\div#refber", key("1"));
    step(QuestionKind::Screen, "btx\\glob#norm", toggles({{'2', 1}, {'3', 1}}));
    step(QuestionKind::Menu, "btx\\div#menu", key("2"));
    step(QuestionKind::Screen, "btx\\glob#tuvl", fields({QString::fromLatin1(c.ambient), "0"}));
    step(QuestionKind::Screen, "btx\\milq#milqv", key("2"));
    step(QuestionKind::Screen, "btx\\milq#piqe", fields({"", "3"}));
    step(QuestionKind::Screen, "btx\\div#tei", fields({"", QString::fromLatin1(c.selfHeating)}));
    step(QuestionKind::Menu, "btx\\div#zf", key("1"));
    preview();
    next("1");
    keepResults();
    QString k = QStringLiteral("Typ=HC-RK");
    PrognoseBt(k);

    // The norm's rate at the body temperature Tu + Tei, 50.5 + 10.5 = 61 and
    // 50.5 + 20.25 = 70.75 C, which the results hold to a tenth (70.8) and the
    // norm reads so: 1/3 fit at Tref 70 C times pi_t = exp(.4 (z(Tb) - z(70))).
    const double piMin = std::exp(.4 * (z(61) - z(70)));
    const double piMax = std::exp(.4 * (z(70.8) - z(70)));
    const Pair norm{1 * piMin, 3 * piMax};
    ASSERT_EQ(results.size(), 1);
    expectRate(results[0], "Fit", norm);
    // The results keep the point: they are read back.
    EXPECT_EQ(::GetParam(results[0], QStringLiteral("Tb")), QStringLiteral("61/70.8"));
    ASSERT_EQ(printed.size(), 1);
    const QString listing = ui.pages.join(u'\n');
    const QString print = printed[0].join(u'\n');
    const QString m(c.mark);
    for (const QString& text : {listing, print}) {
        for (const QString& figure : {QStringLiteral("Tu:  50") + m + u'5', QStringLiteral("Tei: 10") + m +
                                      QStringLiteral("5/20") + m + QStringLiteral("25 K"),
                                      QStringLiteral("Tb : 61/70") + m + u'8', QStringLiteral("Tu=50") + m + u'5'})
            EXPECT_TRUE(text.contains(figure)) << figure.toStdString() << " in\n" << text.toStdString();
        expectRow(text, "YK 70412", norm, c.mark);
        EXPECT_TRUE(text.contains(QStringLiteral("YKA: Zfr=100%,Ara=1.5/2.5,Ar=1/3,Tref=70,A=1,Ea1=.4,")))
            << text.toStdString();
    }
    EXPECT_TRUE(printed[0].contains(QString::fromLatin1(c.title))) << print.toStdString();
    EXPECT_TRUE(printed[0].contains(QString::fromLatin1(c.date))) << print.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ListingLanguage,
    ::testing::Values(
        LanguageCase{"german", 1, 1, "50,5", "10,5/20,25", u',', "TARN 1.0      Ausfallraten-Prognose", "07.03.2024"},
        LanguageCase{"english", 2, 2, "50.5", "10.5/20.25", u'.', "TARN 1.0      Failure Rate Prediction",
                     "7 Mar 2024"},
        LanguageCase{"germanAfterAnEnglishReport", 1, 2, "50,5", "10,5/20,25", u',',
                     "TARN 1.0      Ausfallraten-Prognose", "07.03.2024"}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
