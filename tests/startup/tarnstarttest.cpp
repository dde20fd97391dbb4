#include "common/testutil.h"
#include "frame/workslots.h"
#include "frame/database.h"
#include "frame/errptnr.h"
#include "frame/formatters.h"
#include "frame/inifile.h"
#include "frame/launcher.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "startup/tarnstart.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

using namespace testutil;

namespace {

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(inst.ok());
        setLauncher(&launcher);
        ini = inst.path("System/tarn.ini");
    }
    void TearDown() override { setLauncher(nullptr); }

    void writeIni(const QByteArray& text) { writeFile(ini, text); }
    StartResult start(const QString& cmd = QString()) { return Main(inst.programFile(), cmd); }

    TempInstallation inst;
    ScriptedProgram sp;
    RecordingLauncher launcher;
    QString ini;
};

const QByteArray kIni = "[fewe]\nDe=DE\nAws=aws\nBin=C:\\bt\nBex=ext\nLpt=LPT1\nTsa=tas\nQslDruck=2.5\n"
                        "ResDir=res\nFont=Courier\nPaf=0\nRes=out.txt\nVql=qsl\nQz=b\nHwNw=1\nRand0=2 cm\n"
                        "Rand1=1\n[einheiten]\nUnits=cm=1440/2.54,in=1440\n[usertitel]\n"
                        "Titel=A forty character title 1234567890123\n[colorcodes]\nCrt=AtN=7\n"
                        "[Sonder-AR]\nYKBewertung=0.8\n[userini]\nc1=helper --start\n";

TEST_F(StartupTest, BuildsCfAndState)
{
    writeIni(kIni);
    writeFile(inst.path("System/vg"), ",Vers=7.2\n,DefUnit=mm\n");
    const StartResult r = start();
    EXPECT_EQ(r.action, StartAction::ShowMain);
    Program& p = prog();
    EXPECT_EQ(p.LangDir, "de\\");
    EXPECT_EQ(p.LangNr, 2);
    EXPECT_EQ(p.LangDruck, 2);
    // The exact line of cf.sys: Cf after "vg", before Crt, DefUnit and margins.
    const QByteArray cfsys = readFile(inst.path("System/cf.sys"));
    EXPECT_EQ(cfsys, QByteArray("De=de\\,L=2,Aws=aws,Tp1=tp1,Tp2=tp2,Tqs=tp1\\tqs,Bin=C:\\bt,Bex=ext,Sin=C:\\bt\\i\\ss,"
                                "Sex=ext\\i\\ss,Lpt=LPT1,Tsa=TAS,QslDruck=2,ResDir=res,Font=Courier,Paf=0,Res=out.txt,"
                                "Vql=qsl,Qz=B,Vers=7.2,DefUnit=mm\r\n"));
    EXPECT_EQ(p.WorkStr[Slot::Qz], "B");
    EXPECT_EQ(p.QslDruckNr, 2); // 2.5 to the even neighbour
    EXPECT_TRUE(p.HwNwKonfig);
    // The ini's DefUnit replaces the one from vg in place; the margins follow.
    EXPECT_TRUE(p.Cf.endsWith(",Vers=7.2,DefUnit=cm,AtN=7,Rand0=2 cm,Rand1=1")) << p.Cf.toStdString();
    // The unit factors are single precision, as GetParamPair reads them.
    EXPECT_DOUBLE_EQ(p.Raender[0], 2 * 1440 / double(2.54f));
    EXPECT_DOUBLE_EQ(p.Raender[1], 1440 / double(2.54f));
    EXPECT_EQ(p.Raender[2], 0);
    EXPECT_EQ(p.TitelAnw, QString("A forty character title 123456"));
    EXPECT_EQ(p.TitelAnw.size(), 30);
    EXPECT_EQ(p.ProgTitel, "TARN 7.2");
    EXPECT_DOUBLE_EQ(p.YkBewFaktor, double(0.8f));
    EXPECT_TRUE(p.YkBewKonfig);
    EXPECT_FALSE(p.SonderArKonfig);
    EXPECT_EQ(launcher.commands, QStringList{"helper --start"});
    EXPECT_EQ(GetProfileStr("fewe", QString("Missing"), 128, p.IniFile), "leer");
    EXPECT_EQ(GetParam(p.Cf, "Missing"), "");
    ASSERT_TRUE(p.SystDb);
    ASSERT_TRUE(p.AbkRs);
    ASSERT_TRUE(p.BacTecListe);
    EXPECT_GT(p.BacTecListe->recordCount(), 0);
    EXPECT_EQ(p.QslFeldTab[9].column, "BE");
    EXPECT_EQ(p.QlSuchArt[7], 20);
}

TEST_F(StartupTest, WorkDirectoriesEmptiedSubfoldersKept)
{
    writeIni(kIni);
    writeFile(inst.path("tp1/old.txt"), "x");
    writeFile(inst.path("tp1/sub/keep.txt"), "y");
    writeFile(inst.path("tp2/old2"), "z");
    static_cast<void>(start()); // what start-up leads to is not what this test looks at
    EXPECT_FALSE(QFile::exists(inst.path("tp1/old.txt")));
    EXPECT_FALSE(QFile::exists(inst.path("tp2/old2")));
    EXPECT_TRUE(QFile::exists(inst.path("tp1/sub/keep.txt")));
    EXPECT_FALSE(QDir(inst.path("tp1/tqs")).exists());
}

TEST_F(StartupTest, LanguageFallbacks)
{
    struct Row { QByteArray de; QString dir; int nr; };
    // Mended: an unknown or missing De gives German, not a directory at the root.
    for (const Row& r : {Row{"De=dd\n", "dd\\", 1}, Row{"De=fr\n", "dd\\", 1}, Row{"", "dd\\", 1}}) {
        writeIni("[fewe]\n" + r.de);
        static_cast<void>(start()); // what start-up leads to is not what this test looks at
        EXPECT_EQ(prog().LangDir, r.dir) << r.de.constData();
        EXPECT_EQ(prog().LangNr, r.nr);
    }
}

TEST_F(StartupTest, MissingIniStartsWithDefaults)
{
    QFile::remove(ini);
    static_cast<void>(start()); // what start-up leads to is not what this test looks at
    EXPECT_EQ(prog().LangNr, 1);
    EXPECT_EQ(GetParam(prog().Cf, "DefUnit"), "cm");
    EXPECT_EQ(prog().TitelAnw, QString(30, u' '));
    EXPECT_EQ(GetParam(prog().Cf, "Bin"), "");
    EXPECT_EQ(GetParam(prog().Cf, "Sin"), "\\i\\ss");
}

TEST_F(StartupTest, MissingVgIsReportedOnce)
{
    writeIni(kIni);
    QFile::remove(inst.path("System/vg"));
    sp.ui().expect(QuestionKind::Error, "TarnStart.Main", Answer::button(1));
    const StartResult r = start();
    EXPECT_EQ(r.action, StartAction::ShowMain);
    EXPECT_TRUE(sp.ui().allUsed());
    EXPECT_EQ(GetParam(prog().Cf, "Vers"), "");
}

// A step of the configuration that failed and was left (the only answer of a
// batch run) stops the start: the run must not go on with a configuration it
// was not given (no "vg" lines, no margin, no cf.sys).
struct LeftStepCase {
    const char* name;
    const char* file;       // removed from the installation, or empty
    QByteArray iniReplace;  // "from|to" in the ini, or empty
};
class StartupLeftStep : public StartupTest, public ::testing::WithParamInterface<LeftStepCase> {};

TEST_P(StartupLeftStep, EndsTheStart)
{
    const LeftStepCase c = GetParam();
    QByteArray text = kIni;
    if (!c.iniReplace.isEmpty()) {
        const QList<QByteArray> parts = c.iniReplace.split('|');
        text.replace(parts[0], parts[1]);
    }
    writeIni(text);
    writeFile(inst.path("System/vg"), ",Vers=7.2\n");
    if (*c.file)
        QFile::remove(inst.path(c.file));
    sp.ui().expect(QuestionKind::Error, "TarnStart.Main", Answer::button(2));
    EXPECT_EQ(start("/pr").action, StartAction::End);
    EXPECT_TRUE(sp.ui().allUsed());
}

INSTANTIATE_TEST_SUITE_P(Steps, StartupLeftStep,
                         ::testing::Values(LeftStepCase{"missingVg", "System/vg", {}},
                                           LeftStepCase{"refusedMargin", "", "Rand0=2 cm|Rand0=abc"},
                                           LeftStepCase{"unknownUnits", "", "Units=cm=1440/2.54,in=1440|Units=@@@"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(StartupTest, VgRefusedAsAFolderEndsTheStart)
{
    writeIni(kIni);
    QFile::remove(inst.path("System/vg"));
    ASSERT_TRUE(QDir().mkpath(inst.path("System/vg")));
    sp.ui().expect(QuestionKind::Error, "TarnStart.Main", Answer::button(2));
    EXPECT_EQ(start("/pr").action, StartAction::End);
}

// Units that name no unit of the margins is blamed, not the margins.
TEST_F(StartupTest, UnknownUnitNamesUnitsNotTheMargin)
{
    QByteArray text = kIni;
    text.replace("Units=cm=1440/2.54,in=1440", "Units=@@@");
    text.replace("Rand1=1\n", "");
    writeIni(text);
    writeFile(inst.path("System/vg"), ",Vers=7.2\n");
    QString shown;
    sp.ui().expect(QuestionKind::Error, "TarnStart.Main", [&shown](const Question& q) {
        shown = q.text;
        return Answer::button(1);
    });
    static_cast<void>(start()); // what start-up leads to is not what this test looks at
    EXPECT_TRUE(sp.ui().allUsed());
    EXPECT_TRUE(shown.contains("Rand0")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Units (\"@@@\")")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("\"cm\"")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("kein Druckrand")) << shown.toStdString();
}

// A margin the printout cannot have is said at the start, naming the key and
// the limit, and is not used; a margin that reads stays as it is.
struct MarginCase {
    const char* rand0;
    bool refused;
};
void PrintTo(const MarginCase& c, std::ostream* os) { *os << c.rand0; }
class StartupMargin : public StartupTest, public ::testing::WithParamInterface<MarginCase> {};

TEST_P(StartupMargin, IsRefusedNamingKeyAndLimitOrKept)
{
    const MarginCase c = GetParam();
    QByteArray text = kIni;
    text.replace("Rand0=2 cm", QByteArray("Rand0=") + c.rand0);
    writeIni(text);
    writeFile(inst.path("System/vg"), ",Vers=7.2\n");
    QString shown;
    if (c.refused)
        sp.ui().expect(QuestionKind::Error, "TarnStart.Main", [&shown](const Question& q) {
            shown = q.text;
            return Answer::button(1);
        });
    const StartResult r = start();
    EXPECT_EQ(r.action, StartAction::ShowMain);
    EXPECT_TRUE(sp.ui().allUsed());
    if (c.refused) {
        EXPECT_TRUE(shown.contains("Rand0")) << shown.toStdString();
        EXPECT_TRUE(shown.contains("50 cm")) << shown.toStdString();
        EXPECT_EQ(prog().Raender[0], 0);
        EXPECT_EQ(::GetParam(prog().Cf, "Rand0"), "");
    } else {
        EXPECT_EQ(::GetParam(prog().Cf, "Rand0"), QString::fromLatin1(c.rand0));
        EXPECT_GT(prog().Raender[0], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, StartupMargin,
                         ::testing::Values(MarginCase{"1000000000 cm", true}, MarginCase{"1e9 cm", true},
                                           MarginCase{"abc", true}, MarginCase{"51 cm", true},
                                           MarginCase{"50 cm", false}, MarginCase{"2 cm", false}),
                         [](const auto& i) { return "case" + std::to_string(i.index); });

TEST_F(StartupTest, MissingSystemDatabaseEndsWhenLeft)
{
    writeIni(kIni);
    QFile::remove(inst.path("System/SYST_DB.sqlite"));
    sp.ui().expect(QuestionKind::Error, "TarnStart.Main", Answer::button(2));
    EXPECT_EQ(start().action, StartAction::End);
}

// A list of the system database that cannot be read (its table gone): the
// start goes on without it where the user leaves the step, and ends where the
// user chooses to end the program.
TEST_F(StartupTest, AnUnreadableListOfTheSystemDatabaseEndsTheStartWhenTheUserEnds)
{
    writeIni(kIni);
    Database::open(inst.path("System/SYST_DB.sqlite"), false)->execute(QStringLiteral("DROP TABLE AbkTxt"));
    for (const auto& [answer, action] : {std::pair{ErrPtnr::LeaveProcedure, StartAction::ShowMain},
                                         std::pair{ErrPtnr::EndProgram, StartAction::End}}) {
        prog().EndPending = false;
        sp.ui().expect(QuestionKind::Error, "TarnStart.Main", Answer::button(answer));
        EXPECT_EQ(start().action, action) << "answer " << answer;
        EXPECT_TRUE(sp.ui().allUsed());
    }
    prog().EndPending = false;
}

// The rates of a failure-rate list, as one text.
QString rateRows(const Database& db)
{
    const Snapshot rows = db.snapshot(QStringLiteral("SELECT BacTec, K1, Armin, Armax FROM ARMILQRM ORDER BY 1, 2"));
    QStringList all;
    for (const QVariantList& row : rows.rows())
        all << row[0].toString() + u' ' + row[2].toString() + u'/' + row[3].toString();
    return all.join(u'\n');
}

// The system database left in the middle of a change by a writer (an
// administrator's tool) killed inside it: the start rolls the change back and
// the program reads the rates the database held before it.
TEST_F(StartupTest, ASystemDatabaseLeftInsideAChangeIsRolledBack)
{
    writeIni(kIni);
    const QString db = inst.path("System/SYST_DB.sqlite");
    const QString before = rateRows(*Database::open(db, true));
    ASSERT_TRUE(
        leaveUnfinishedChange(db, QStringLiteral("UPDATE ARMILQRM SET Armin = Armin * 1000, Armax = Armax * 1000")));
    EXPECT_EQ(start().action, StartAction::ShowMain);
    ASSERT_TRUE(prog().SystDb);
    EXPECT_EQ(rateRows(*prog().SystDb), before);
    EXPECT_FALSE(QFileInfo::exists(db + QStringLiteral("-journal")));
}

// The user list's journal put beside the system database (a mispaired
// journal, as a restore from a backup can leave it): it is not applied, the
// start names where it now stands, and reads the system database as it was;
// later starts do so too.
TEST_F(StartupTest, AJournalOfAnotherDatabaseBesideTheSystemDatabaseIsSetAside)
{
    writeIni(kIni);
    const QString db = inst.path("System/SYST_DB.sqlite");
    const QString users = inst.path("System/ARAWS.sqlite");
    const QString before = rateRows(*Database::open(db, true));
    const QByteArray whole = readFile(db);
    ASSERT_TRUE(leaveUnfinishedChange(users, QStringLiteral("UPDATE ARMILQRM SET Armin = Armin * 1000")));
    ASSERT_TRUE(QFile::rename(users + QStringLiteral("-journal"), db + QStringLiteral("-journal")));
    QString told;
    sp.ui().expect(QuestionKind::Message, "journal", [&told](const Question& q) {
        told = q.text;
        return Answer::button(Mb::OK);
    });
    EXPECT_EQ(start().action, StartAction::ShowMain);
    ASSERT_TRUE(prog().SystDb);
    EXPECT_EQ(rateRows(*prog().SystDb), before);
    EXPECT_EQ(readFile(db), whole);
    EXPECT_FALSE(QFileInfo::exists(db + QStringLiteral("-journal")));
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(QFileInfo(db).absoluteFilePath()) +
                              QStringLiteral("-journal.1.kept")))
        << told.toStdString();
    EXPECT_EQ(start().action, StartAction::ShowMain);
}

// Where the change cannot be rolled back (the file marked unchangeable), the
// start names the journal and what to do, and ends when told to.
TEST_F(StartupTest, ASystemDatabaseLeftInsideAChangeThatCannotBeUndoneIsNamed)
{
    writeIni(kIni);
    const QString db = inst.path("System/SYST_DB.sqlite");
    ASSERT_TRUE(leaveUnfinishedChange(db, QStringLiteral("UPDATE ARMILQRM SET Armin = Armin * 1000")));
    if (!markUnchangeable(db, true))
        GTEST_SKIP() << "files cannot be marked unchangeable here";
    QString shown;
    sp.ui().expect(QuestionKind::Error, "TarnStart.Main", [&shown](const Question& q) {
        shown = q.text;
        return Answer::button(2);
    });
    const StartAction action = start().action;
    markUnchangeable(db, false);
    EXPECT_EQ(action, StartAction::End);
    EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(QFileInfo(db).absoluteFilePath()) + QStringLiteral("-journal")))
        << shown.toStdString();
}

TEST_F(StartupTest, CommandLineSwitches)
{
    writeIni(kIni);
    EXPECT_EQ(start("/FL").action, StartAction::Batch);
    EXPECT_EQ(start(" /configneu ").action, StartAction::ConfigThenMain);
    EXPECT_EQ(start("/fl now").action, StartAction::ShowMain);
    EXPECT_EQ(start("/help").action, StartAction::ShowMain);
    EXPECT_EQ(start("/pr").batchSwitch, "/pr");
}

TEST(ProgramDirectory, RootsAndPaths)
{
    EXPECT_EQ(programDirectoryOf("C:\\tarn.exe"), "C:\\");
    EXPECT_EQ(programDirectoryOf("C:\\prog\\tarn.exe"), "C:\\prog");
    EXPECT_EQ(programDirectoryOf("/opt/tarn/tarn"), "/opt/tarn");
    EXPECT_EQ(programDirectoryOf("tarn"), "tarn");
    // No length limit on the path.
    const QString longDir = "/" + QString(300, u'a');
    EXPECT_EQ(programDirectoryOf(longDir + "/tarn"), longDir);
}

// The batch runs of the real program, in a temporary installation.
class BatchRunTest : public testutil::SharedInstallationTest<> {
protected:
    int run(const QString& sw)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(inst.dir());
        p.start(inst.programFile(), {sw});
        if (!p.waitForFinished(60000))
            return -1;
        return p.exitCode();
    }
};

TEST_F(BatchRunTest, MissingBatchFileWritesErrFile)
{
    // Without a job file the run cannot start.
    EXPECT_EQ(run("/fl"), 2);
    EXPECT_EQ(readFile(inst.path("fl.err")),
              QByteArray("Meldung batch: Die Input-Datei  fl.dat  ist nicht vorhanden !\r\n"));
    EXPECT_FALSE(QFile::exists(inst.path("fl.dat")));
    EXPECT_FALSE(QFile::exists(inst.path("pr.err")));
}

TEST_F(BatchRunTest, BatchFileIsDeletedAfterTheRun)
{
    writeFile(inst.path("fl.dat"), "@,\n0\n");
    EXPECT_EQ(run("/FL"), 0);
    EXPECT_FALSE(QFile::exists(inst.path("fl.dat")));
}

// A job that fails stays in the job file, with the "@," line that governs it;
// the completed ones go.
TEST_F(BatchRunTest, FailedJobStaysInTheBatchFile)
{
    writeFile(inst.path("fl.dat"), "@,\n0\n12\n");
    EXPECT_EQ(run("/fl"), 1);
    EXPECT_EQ(readFile(inst.path("fl.dat")), QByteArray("@,\r\n12\r\n"));
    const QString err = QString::fromLatin1(readFile(inst.path("fl.err")));
    // Q-list 12 is not in the database: named as the printout names it.
    EXPECT_TRUE(err.contains("Meldung 162: Ln=00012")) << err.toStdString();
    EXPECT_TRUE(err.contains("[fl.dat: 12]")) << err.toStdString();
}
// A copy takes the lock of its job file as it starts, before its configuration
// is read: a copy started in the same moment is told that the file is in use,
// rather than find it gone once the first has worked through it.
TEST_F(BatchRunTest, ACopyStartedWhileAnotherStartsIsToldTheFileIsInUse)
{
    writeFile(inst.path("fl.dat"), "0\n");
    ScriptedProgram starting;
    const StartResult first = Main(inst.programFile(), "/fl");
    ASSERT_EQ(first.action, StartAction::Batch);
    EXPECT_EQ(run("/fl"), 2);
    EXPECT_TRUE(QString::fromLatin1(readFile(inst.path("fl.err"))).contains("wird gerade von einem anderen Lauf"))
        << readFile(inst.path("fl.err")).toStdString();
    EXPECT_EQ(readFile(inst.path("fl.dat")), QByteArray("0\n"));
}
} // namespace
