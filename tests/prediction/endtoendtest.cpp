#include "common/golden.h"
#include "common/testutil.h"
#include "frame/database.h"
#include "frame/inifile.h"
#include "frame/markers.h"
#include "frame/paramstring.h"

#include <QDir>
#include <QFile>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>

// The batch prediction of the demo Q-list, run by the program itself in a
// temporary copy of the installation, without a display and without a printer.
namespace {

class BatchPrediction : public testutil::SharedInstallationTest<> {
protected:
    void SetUp() override
    {
        SharedInstallationTest::SetUp();
        if (HasFatalFailure())
            return;
        // A fresh installation: no results or archive of earlier runs in the build.
        QDir(inst.path("results")).removeRecursively();
        QDir(inst.path("archiv")).removeRecursively();
        QFile::remove(inst.path("pr.err"));
        // The report appends the computed position file to the file of key Res.
        ASSERT_TRUE(WriteProfileStr("fewe", QString("Res"), QString("qpo-copy.txt"), inst.path("System/tarn.ini")));
    }
    int run(const QByteArray& prDat, const QString& locale = QString())
    {
        testutil::writeFile(inst.path("pr.dat"), prDat);
        QProcess tarn;
        start(tarn, QStringLiteral("/pr"), locale);
        EXPECT_TRUE(tarn.waitForFinished(120000));
        return tarn.exitCode();
    }
    void start(QProcess& tarn, const QString& batchSwitch, const QString& locale = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The printed date is written in the report's language whatever the
        // platform's date format (held to C here, English, while the report is
        // German); numbers follow the locale of the run (the second CI pass
        // runs under German).
        env.remove(QStringLiteral("LC_ALL"));
        env.insert(QStringLiteral("LC_TIME"), QStringLiteral("C"));
        if (!locale.isEmpty()) {
            env.insert(QStringLiteral("LANG"), locale);
            for (const char* category : {"LC_NUMERIC", "LC_CTYPE", "LC_MONETARY"})
                env.insert(QString::fromLatin1(category), locale);
        }
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TARN_FIXED_CLOCK"), QStringLiteral("2024-03-07T10:00:00"));
        env.remove(QStringLiteral("DISPLAY"));
        tarn.setProcessEnvironment(env);
        tarn.setWorkingDirectory(inst.dir());
        tarn.start(inst.programFile(), {batchSwitch});
    }
    QStringList lines(const QString& relative)
    {
        QStringList l = QString::fromLatin1(testutil::readFile(inst.path(relative))).split(QStringLiteral("\r\n"));
        // The copy of the position file ends in blank lines.
        while (!l.isEmpty() && l.back().trimmed().isEmpty())
            l.removeLast();
        return l;
    }
};

// Pages of a PDF file: its page objects.
int pdfPages(const QString& file)
{
    const QByteArray pdf = testutil::readFile(file);
    return int(pdf.count("/Type /Page\n")) + int(pdf.count("/Type /Page\r")) + int(pdf.count("/Type /Page>"));
}

TEST_F(BatchPrediction, DemoBoardUnderTheStandardProfile)
{
    EXPECT_EQ(run("1,Standard\r\n"), 0);
    EXPECT_FALSE(QFile::exists(inst.path("pr.dat")));

    // The result file, named after the database letter, the number and a counter.
    // TARN_UPDATE_GOLDEN=1 rewrites the expected file from this run.
    testutil::expectGolden(testutil::readFile(inst.path("results/A0000100.slk")),
                           testutil::fixturesDir() + "/prediction/demoboard-standard.slk");

    // No printer: the direct printout is a PDF in the result directory, and the
    // batch log says where.
    const QStringList pdfs = QDir(inst.path("results")).entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    // The total page with the group shares, the user-specific evaluation, the
    // ranking lists, the position detail report with the Q-data fill-in lines
    // and the component list by groups (a line for each rate at which a
    // component's positions are computed).
    EXPECT_EQ(pdfPages(inst.path("results/" + pdfs[0])), 10);
    const QStringList err = lines("pr.err");
    ASSERT_EQ(err.size(), 1);
    EXPECT_TRUE(err[0].startsWith("Meldung pdf: ") && err[0].contains(pdfs[0])) << err[0].toStdString();

    // Routing DAT1 with a result file archives the result file.
    {
        const auto db = Database::open(inst.path("archiv/ArchivSuch.sqlite"), true);
        Snapshot rows = db->snapshot("SELECT * FROM [ArchivSuche]");
        ASSERT_EQ(rows.recordCount(), 1);
        EXPECT_EQ(rows.text("Typ"), "slk");
    }

    const QStringList qpo = lines("qpo-copy.txt");
    ASSERT_FALSE(qpo.isEmpty());
    EXPECT_TRUE(qpo.first().startsWith("Lnr=A1,Typ=DEMOBOARD,"));
    // Positions: board 25, power 17, filter 6, inputs/outputs 10, relays 6 and
    // three channels of 12 = 100, less the printed circuit board (class 69).
    int positions = 0, ends = 0;
    for (const QString& l : qpo) {
        positions += !l.contains("Qm=") && !l.contains("Bac=5112") && l != qpo.first();
        ends += l.contains("Qm=Ende");
    }
    EXPECT_EQ(positions, 99);
    EXPECT_EQ(ends, 7);
    // The demo components fit the models of their classes: every position is
    // predicted by the norm, the user list and MIL-HDBK-217F without a fault. The
    // one code is the mark of the 8-Mbit flash, larger than the handbook's memory
    // table, whose last row gives its rate.
    for (const QString& l : qpo) {
        EXPECT_FALSE(l.contains("Typ=PCB-4L"));
        if (l == qpo.first() || l.contains("Qm="))
            continue;
        const bool flash = l.contains("Typ=IC-FLASH8M");
        EXPECT_EQ(l.contains(",F,Warn=K1Mil,R,"), flash) << l.toStdString();
        EXPECT_FALSE(QString(l).remove(",F,Warn=K1Mil,").contains(",F,")) << l.toStdString();
        for (const char* key : {",Fit=", ",Fita=", ",Fitm="})
            EXPECT_TRUE(l.contains(key)) << key << " missing: " << l.toStdString();
    }

    // A second run of the same Q-list writes the next result file.
    EXPECT_EQ(run("1,Standard\r\n"), 0);
    EXPECT_TRUE(QFile::exists(inst.path("results/A0000101.slk")));
}

// A profile of its own: the methods of "Standard" with other output choices.
void addProfile(const QString& ini, const QString& name, const QString& output)
{
    const QString methods = GetProfileStr("profil-gl", QString("Standard"), 1024, ini);
    ASSERT_TRUE(WriteProfileStr("profil-gl", name, methods, ini));
    ASSERT_TRUE(WriteProfileStr("profil-sy", name, output, ini));
}

TEST_F(BatchPrediction, FeedbackFormAlone)
{
    addProfile(inst.path("System/tarn.ini"), "Rueck",
               "Pw=ProQs,Qpdr=00000008,Qs%=5,Bt%=5,Qpbt=1,Qpsp=0000000,Ld=2,Re=Ber,File=Std");
    EXPECT_EQ(run("1,Rueck\r\n"), 0);
    // No result file; the printout is the form: the positions with their
    // fill-in lines (the board's 26 and two sub-Q-lists) and the form page.
    EXPECT_TRUE(QDir(inst.path("results")).entryList({"*.slk"}, QDir::Files).isEmpty());
    const QStringList pdfs = QDir(inst.path("results")).entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    const int pages = pdfPages(inst.path("results/" + pdfs[0]));
    EXPECT_GE(pages, 3);
    if (qEnvironmentVariableIsSet("TARN_REPORT_PDF"))
        QFile::copy(inst.path("results/" + pdfs[0]), qEnvironmentVariable("TARN_REPORT_PDF") + "-form.pdf");
}

TEST_F(BatchPrediction, LeanEvaluationWithItsTextFiles)
{
    const QString ini = inst.path("System/tarn.ini");
    addProfile(ini, "Bewert", "Pw=ProQs,Qpdr=00000070,Qs%=5,Bt%=5,Qpbt=1,Qpsp=0000007,Ld=2,Re=Ber,File=Std");
    ASSERT_TRUE(WriteProfileStr("fewe", QString("Resbs2pro"), QString("True"), ini));
    EXPECT_EQ(run("1,Bewert\r\n"), 0);
    const QByteArray slk = testutil::readFile(inst.path("results/A0000100.slk"));
    ASSERT_FALSE(slk.isEmpty());
    // The demo board's two sub-Q-lists, classified by the demo's "bew.an"
    // (B 500 to 1000 fit, C 1000 to 5000 fit):
    //   POWER: (187.96 + 1651.46) / 2 = 919.71 fit, 10^9 / 919.71 = 1 087 299 h,
    //          / 8760 = 124.1 years; 25 positions, none with own data.
    //   IO:    (199.71 + 1864.54) / 2 = 1032.125 fit, 968 875 h, 110.6 years.
    // The cells hold the figures as the printed rows show them: whole fit
    // (188, 1651, 920; 200, 1865, 1032), whole hours, years with one decimal.
    EXPECT_TRUE(slk.contains("\"POWER\""));
    EXPECT_TRUE(slk.contains("C;K920\r\n"));
    EXPECT_TRUE(slk.contains("C;K1032\r\n"));
    EXPECT_TRUE(slk.contains("C;K1087299\r\n"));
    EXPECT_TRUE(slk.contains("C;K124.1\r\n"));
    EXPECT_TRUE(slk.contains("C;K\"B\"\r\n"));
    EXPECT_TRUE(slk.contains("C;K\"25/0\"\r\n"));
    // The evaluation's column widths.
    EXPECT_TRUE(slk.contains("F;W2 2 18\r\n"));
    EXPECT_TRUE(slk.contains("F;W8 8 9\r\n"));
    EXPECT_TRUE(slk.contains("F;W10 10 5\r\n"));

    const QStringList bs2 = lines("results/A0000100.bs2");
    ASSERT_GE(bs2.size(), 2);
    EXPECT_EQ(bs2.mid(bs2.size() - 2), QStringList({"POWER               |                    |B|   1087299|25/0",
                                                    "IO                  |                    |C|    968875|57/0"}));
    const QStringList pro = lines("results/A0000100.pro");
    ASSERT_GE(pro.size(), 2);
    EXPECT_EQ(pro.mid(pro.size() - 2), QStringList({"POWER               |         920|       124,1",
                                                    "IO                  |        1032|       110,6"}));
    const QStringList pdfs = QDir(inst.path("results")).entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    if (qEnvironmentVariableIsSet("TARN_REPORT_PDF"))
        QFile::copy(inst.path("results/" + pdfs[0]), qEnvironmentVariable("TARN_REPORT_PDF") + "-lean.pdf");
}

using testutil::pdfText;

// A share of a part: the three-position example with 1.5 resistors in place of
// 4. The run counts it 1.5 times, and the report in either language, its
// ranking list and the result file show 1.5 where a whole number stood.
TEST_F(BatchPrediction, AFractionalQuantityIsPrintedAsItCounts)
{
    QFile list(inst.path("qsl/A0/00/00"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    QByteArray text = list.readAll();
    list.close();
    ASSERT_TRUE(text.contains("*Stck=4,Typ=R-10K"));
    text.replace("*Stck=4,Typ=R-10K", "*Stck=1.5,Typ=R-10K");
    testutil::writeFile(inst.path("qsl/A0/00/00"), text);

    for (const char* ld : {"1", "2"}) {
        SCOPED_TRACE(ld);
        const QString name = QStringLiteral("Teil") + QLatin1String(ld);
        addProfile(inst.path("System/tarn.ini"), name,
                   QStringLiteral("Pw=ProQs,Qpdr=12345670,Qs%=5,Bt%=5,Qpbt=12345,Qpsp=1234567,Re=Ber,Ld=") +
                       QLatin1String(ld) + QStringLiteral(",File=Std|") + name + QStringLiteral(".slk"));
        QDir results(inst.path("results"));
        for (const QString& pdf : results.entryList({"*.pdf"}, QDir::Files))
            results.remove(pdf);
        EXPECT_EQ(run("0," + name.toLatin1() + "\r\n"), 0);

        // The position is counted 1.5 times: 1.5 pieces of two connections each
        // are 3 connections of the summary, beside 2 x 2 and 1 x 3.
        const QStringList qpo = lines("qpo-copy.txt");
        ASSERT_FALSE(qpo.isEmpty());
        EXPECT_TRUE(qpo.last().startsWith("Stck=10,Q,Bac=5112")) << qpo.last().toStdString();
        QFile::remove(inst.path("qpo-copy.txt"));

        // The result file's quantity cell: the value and a picture with one decimal.
        const QByteArray slk = testutil::readFile(inst.path("results/" + name + ".slk"));
        EXPECT_TRUE(QRegularExpression("F;P2;FF1G;Y\\d+;X1\r\nC;K1\\.5\r\n").match(QString::fromLatin1(slk)).hasMatch())
            << slk.toStdString();

        // The printout: the position list and the component ranking list.
        const QStringList pdfs = results.entryList({"*.pdf"}, QDir::Files);
        ASSERT_EQ(pdfs.size(), 1);
        const QString printed = pdfText(inst.path("results/" + pdfs[0]));
        // In the decimal mark of the printout's language.
        const QString quantity = QLatin1String(ld) == u"2" ? QStringLiteral("1\\.5") : QStringLiteral("1,5");
        EXPECT_GE(printed.count(QRegularExpression("(^|\\s)" + quantity + " R-10K")), 2) << printed.toStdString();
        EXPECT_EQ(printed.count(QRegularExpression("(^|\\s)[12] R-10K")), 0) << printed.toStdString();
    }
}

// Values no device has fail their jobs with a message that names the key, the
// value and the limit, where they used to be computed (an ambient of 1000 C gave
// 16,323,520 fit with exit status 0) or to end in "Overflow" (a self-heating of
// 99999 K).
TEST_F(BatchPrediction, ValuesOfNoDeviceFailTheirJobsAndSaySo)
{
    const QString ini = inst.path("System/tarn.ini");
    QString methods = GetProfileStr("profil-gl", QString("Standard"), 1024, ini);
    SetParam(methods, QStringLiteral("Tu"), QStringLiteral("1000"));
    ASSERT_TRUE(WriteProfileStr("profil-gl", QString("Heiss"), methods, ini));
    ASSERT_TRUE(WriteProfileStr("profil-sy", QString("Heiss"), GetProfileStr("profil-sy", QString("Standard"), 1024, ini), ini));
    SetParam(methods, QStringLiteral("Tu"), QStringLiteral("40"));
    SetParam(methods, PiMark + QStringLiteral("q4em"), QStringLiteral("0"));
    ASSERT_TRUE(WriteProfileStr("profil-gl", QString("Null"), methods, ini));
    ASSERT_TRUE(WriteProfileStr("profil-sy", QString("Null"), GetProfileStr("profil-sy", QString("Standard"), 1024, ini), ini));
    addProfile(ini, "Rang", "Pw=ProQs,Qpdr=12345670,Qs%=200,Bt%=5,Qpbt=12345,Qpsp=1234567,Re=Ber,File=Std");

    QFile list(inst.path("qsl/A0/00/00"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    QByteArray text = list.readAll();
    list.close();
    text.replace("*Stck=1,Typ=T-BC847", "*Stck=1,Typ=T-BC847,S,Tei=99999");
    testutil::writeFile(inst.path("qsl/A0/00/00"), text);

    EXPECT_EQ(run("1,Heiss\r\n1,Null\r\n1,Rang\r\n0,Standard\r\n"), 1);
    EXPECT_EQ(testutil::readFile(inst.path("pr.dat")), QByteArray("1,Heiss\r\n1,Null\r\n1,Rang\r\n0,Standard\r\n"));
    const QString err = QString::fromLatin1(testutil::readFile(inst.path("pr.err")));
    for (const char* expected : {"Tu: \"1000\" liegt \xfc" "ber der Obergrenze von 300 \xb0" "C f\xfc" "r eine Temperatur",
                                 "q4em: \"0\" ist kein Pi-Faktor",
                                 "Qs%: \"200\" ist mehr als 100 %",
                                 "Tei: \"99999\" liegt \xfc" "ber der Obergrenze von 300 K"})
        EXPECT_TRUE(err.contains(QString::fromLatin1(expected))) << expected << "\n" << err.toStdString();
    EXPECT_FALSE(err.contains("Overflow")) << err.toStdString();
    EXPECT_TRUE(QDir(inst.path("results")).entryList({"*.slk"}, QDir::Files).isEmpty());
}

// Temperatures inside the ranges at which a model's exponential leaves the
// numbers a rate is held in (the demo board's power supply 175 or 200 K above
// the board: film capacitors and coils at 215 to 255 degC), and a logic circuit
// at a supply far above any its class has (53 and 353 V, its voltage factor
// 121 and 1.3E15): the positions are refused by their codes in the printout's
// error list, the totals printed as incomplete, and the job completes; it
// ended in "Overflow" with no result file, and computed the logic circuit
// into rates of 10^15 fit with a complete total.
TEST_F(BatchPrediction, NumbersBeyondTheRangesOfTheModelsAreRefusedByPosition)
{
    QFile board(inst.path("qsl/A0/00/01"));
    ASSERT_TRUE(board.open(QIODevice::ReadOnly));
    const QByteArray original = board.readAll();
    board.close();
    ASSERT_TRUE(original.contains("Typ=POWER,Qm=Qsl,S,Dtu=10"));
    for (const char* dtu : {"175", "200"}) {
        SCOPED_TRACE(dtu);
        QByteArray text = original;
        text.replace("Typ=POWER,Qm=Qsl,S,Dtu=10", QByteArray("Typ=POWER,Qm=Qsl,S,Dtu=") + dtu);
        testutil::writeFile(inst.path("qsl/A0/00/01"), text);
        QDir(inst.path("results")).removeRecursively();
        QFile::remove(inst.path("pr.err"));
        EXPECT_EQ(run("1,Standard\r\n"), 0);
        const QString err = QString::fromLatin1(testutil::readFile(inst.path("pr.err")));
        EXPECT_FALSE(err.contains("Overflow")) << err.toStdString();
        EXPECT_FALSE(testutil::readFile(inst.path("results/A0000100.slk")).isEmpty()) << err.toStdString();
        const QStringList pdfs = QDir(inst.path("results")).entryList({"*.pdf"}, QDir::Files);
        ASSERT_EQ(pdfs.size(), 1);
        const QString printed = pdfText(inst.path("results/" + pdfs[0]));
        EXPECT_TRUE(printed.contains(QString::fromUtf8("ein Wert liegt au\u00dferhalb des Zahlenbereichs: keine Rate")))
            << printed.toStdString();
        EXPECT_TRUE(printed.contains(QString::fromUtf8("unvollst\u00e4ndig"))) << printed.toStdString();
    }
    testutil::writeFile(inst.path("qsl/A0/00/01"), original);

    QFile list(inst.path("qsl/A0/00/00"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    QByteArray text = list.readAll();
    list.close();
    text.replace("*Stck=4,Typ=R-10K", "*Stck=1,Typ=IC-LOGIC74,S,Ub=53\xfe\r\n*Stck=1,Typ=IC-LOGIC74,S,Ub=353\xfe\r\n"
                                      "*Stck=4,Typ=R-10K");
    testutil::writeFile(inst.path("qsl/A0/00/00"), text);
    QDir(inst.path("results")).removeRecursively();
    EXPECT_EQ(run("0,Standard\r\n"), 0);
    const QString slk = QString::fromLatin1(testutil::readFile(inst.path("results/A0000000.slk")));
    EXPECT_FALSE(slk.contains(QStringLiteral("E+15"))) << slk.toStdString();
    const QStringList pdfs = QDir(inst.path("results")).entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    const QString printed = pdfText(inst.path("results/" + pdfs[0]));
    EXPECT_FALSE(printed.contains(QStringLiteral("E+15"))) << printed.toStdString();
    EXPECT_GE(printed.count(QStringLiteral("Err=UbKlasse")), 2) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QString::fromUtf8("unvollst\u00e4ndig"))) << printed.toStdString();
}

TEST_F(BatchPrediction, ASecondStartLeavesTheWorkFilesOfARunningPredictionAlone)
{
    testutil::writeFile(inst.path("pr.dat"), "1,Standard\r\n");
    QProcess first;
    start(first, QStringLiteral("/pr"));
    // The second copy starts while the first one works in tp1 and tp2.
    const QDir tp1(inst.path("tp1")), tp2(inst.path("tp2"));
    QDeadlineTimer deadline(60000);
    while (first.state() != QProcess::NotRunning && !deadline.hasExpired() &&
           tp1.entryList(QDir::Files).isEmpty() && tp2.entryList(QDir::Files).isEmpty())
        QThread::msleep(1);
    ASSERT_NE(first.state(), QProcess::NotRunning) << "the prediction ended before it wrote a work file";
    QProcess second;
    start(second, QStringLiteral("/fl"));
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_TRUE(QFile::exists(inst.path("fl.err")));
    ASSERT_TRUE(first.waitForFinished(120000));
    EXPECT_EQ(first.exitCode(), 0);

    EXPECT_EQ(testutil::readFile(inst.path("results/A0000100.slk")),
              testutil::readFile(testutil::fixturesDir() + "/prediction/demoboard-standard.slk"));
    EXPECT_EQ(QDir(inst.path("results")).entryList({"*.pdf"}, QDir::Files).size(), 1);
    EXPECT_EQ(lines("pr.err").size(), 1) << lines("pr.err").join("\n").toStdString();
    // The second copy worked in folders of its own and removed them.
    EXPECT_TRUE(tp1.entryList({"inst*"}, QDir::Dirs).isEmpty());
    EXPECT_TRUE(tp2.entryList({"inst*"}, QDir::Dirs).isEmpty());
}

TEST_F(BatchPrediction, ProfilesThatCannotRunAreLoggedAndTheRestRuns)
{
    // Two jobs fail: the run says so, and only they stay in the job file.
    EXPECT_EQ(run("1,Missing\r\n1,newprof.ql\r\n0,Standard\r\n"), 1);
    EXPECT_EQ(testutil::readFile(inst.path("pr.dat")), QByteArray("1,Missing\r\n1,newprof.ql\r\n"));
    const QStringList err = lines("pr.err");
    ASSERT_EQ(err.size(), 5) << err.join("\n").toStdString();
    EXPECT_TRUE(err[0].startsWith("Meldung profil: ")) << err[0].toStdString();
    EXPECT_TRUE(err[0].contains("\"Missing\""));
    EXPECT_TRUE(err[1].startsWith("Meldung batch: ")) << err[1].toStdString();
    EXPECT_TRUE(err[1].endsWith("[pr.dat: 1,Missing]")) << err[1].toStdString();
    EXPECT_TRUE(err[2].startsWith("Meldung newprof: ")) << err[2].toStdString();
    EXPECT_TRUE(err[3].startsWith("Meldung batch: ")) << err[3].toStdString();
    EXPECT_TRUE(err[3].endsWith("[pr.dat: 1,newprof.ql]")) << err[3].toStdString();
    EXPECT_TRUE(err[4].startsWith("Meldung pdf: ")) << err[4].toStdString();
    // The third line ran: the three-position Q-list and its summary.
    const QStringList qpo = lines("qpo-copy.txt");
    ASSERT_EQ(qpo.size(), 5);
    EXPECT_TRUE(qpo[0].startsWith("Lnr=A0,Typ=DEMO3,"));
    EXPECT_TRUE(qpo[4].contains(",Q,Bac=5112")) << qpo[4].toStdString();
}

// A circle of sub-lists below the Q-list (IO 3 -> CHANNEL 6 -> IO 3, met in each
// of IO's three channels): each reference is an entry of the error list with
// the circle's path, every other position is computed as without it, and the
// batch job fails and stays in the job file.
TEST_F(BatchPrediction, SubListCircleIsListedWithItsPathAndFailsTheJob)
{
    // Without the circle first: the positions it must leave as they are.
    EXPECT_EQ(run("1,Standard\r\n"), 0);
    const QStringList plain = lines("qpo-copy.txt");
    ASSERT_FALSE(plain.isEmpty());
    QFile::remove(inst.path("qpo-copy.txt"));
    QFile::remove(inst.path("pr.err"));

    // The channel list gets a reference back to the list it is part of.
    QFile channel(inst.path("qsl/A0/00/06"));
    ASSERT_TRUE(channel.open(QIODevice::Append));
    channel.write("*Stck=1,Typ=IO,Qm=Qsl\xFE\r\n");
    channel.close();
    // "Standard" with its result file and error list in files of a given name.
    addProfile(inst.path("System/tarn.ini"), "Kreis",
               "Pw=ProQs,Qpdr=12345670,Qs%=5,Bt%=5,Qpbt=12345,Qpsp=1234567,Ld=1,Re=Ber,File=Std|kreis.slk");

    EXPECT_EQ(run("1,Kreis\r\n"), 1);
    EXPECT_EQ(testutil::readFile(inst.path("pr.dat")), QByteArray("1,Kreis\r\n"));
    const QString path = QStringLiteral("IO (A3) > CHANNEL (A6) > IO (A3)");
    const QStringList err = lines("pr.err");
    EXPECT_EQ(err.filter(QRegularExpression("^Meldung QslZyklus: .*" + QRegularExpression::escape(path))).size(), 1)
        << err.join("\n").toStdString();
    ASSERT_FALSE(err.isEmpty());
    EXPECT_TRUE(err.last().startsWith("Meldung batch: ") && err.last().endsWith("[pr.dat: 1,Kreis]"))
        << err.join("\n").toStdString();

    // The three references stay as entries; without them, every position and
    // every summary is the one of the run without the circle.
    QStringList qpo = lines("qpo-copy.txt");
    const QStringList circles = qpo.filter("Err=QslZyklus");
    EXPECT_EQ(circles.size(), 3);
    for (const QString& c : circles)
        EXPECT_EQ(c, "Stck=1,Typ=IO,Qm=Qsl,F,Err=QslZyklus,Zyklus=" + path);
    qpo.removeIf([](const QString& l) { return l.contains("Err=QslZyklus"); });
    EXPECT_EQ(qpo, plain);

    // The output is there, and its error list names the circle each time.
    EXPECT_TRUE(QFile::exists(inst.path("results/kreis.slk")));
    const QString fehl = QString::fromLatin1(testutil::readFile(inst.path("results/kreis.slk_Fehl")));
    EXPECT_EQ(fehl.count("Zyklus=" + path), 3) << fehl.toStdString();
    EXPECT_EQ(fehl.count(QString::fromUtf8("Unter-Qsl enthält sich selbst")), 3) << fehl.toStdString();
}

// A run whose report is English names its components in English, one contact
// in the singular, and its error list keeps the keys of the Q-list's lines,
// as the run's list shows them ("Stck=1", not "Pcs=1").
TEST_F(BatchPrediction, AnEnglishRunNamesInEnglishAndKeepsTheKeysOfTheLines)
{
    addProfile(inst.path("System/tarn.ini"), "English",
               "Pw=ProQs,Qpdr=12345670,Qs%=5,Bt%=5,Qpbt=12345,Qpsp=1234567,Ld=2,Re=Ber,File=Std|en.slk");
    EXPECT_EQ(run("1,English\r\n"), 0);
    const QStringList pdfs = QDir(inst.path("results")).entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    const QString board = pdfText(inst.path("results/" + pdfs[0]));
    // S-PUSH (Bac=5420, Vf=1) has one contact, K-RELAY12 (Bac=5310, Vf=2) two.
    EXPECT_TRUE(board.contains(QStringLiteral("Pushbutton switch 1 contact,"))) << board.toStdString();
    EXPECT_FALSE(board.contains(QStringLiteral(" 1 contacts"))) << board.toStdString();
    EXPECT_TRUE(board.contains(QStringLiteral("monostable 2 contacts,"))) << board.toStdString();

    // Q-list 7 holds a component the component file lacks.
    EXPECT_EQ(run("7,English\r\n"), 0);
    const QString fehl = QString::fromLatin1(testutil::readFile(inst.path("results/en.slk_Fehl")));
    EXPECT_TRUE(fehl.startsWith(QStringLiteral("Stck=1,Typ=IC-MISSING"))) << fehl.toStdString();
    EXPECT_TRUE(fehl.contains(QStringLiteral("Component not in the component file"))) << fehl.toStdString();
    EXPECT_FALSE(fehl.contains(QStringLiteral("Pcs="))) << fehl.toStdString();
}

// A job that fails after its numbered result file was written (a sub-list is
// missing) leaves no result file behind: the rerun, until the cause is mended
// and then, writes the result under the same number, never a second one.
TEST_F(BatchPrediction, AFailedJobLeavesNoNumberedResultFileToDouble)
{
    const QByteArray power = testutil::readFile(inst.path("qsl/A0/00/02"));
    ASSERT_TRUE(QFile::remove(inst.path("qsl/A0/00/02")));
    const QString removed = QDir::toNativeSeparators(QFileInfo(inst.path("results/A0000100.slk")).absoluteFilePath());
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        QFile::remove(inst.path("pr.err"));
        EXPECT_EQ(run("1,Standard\r\n"), 1);
        EXPECT_EQ(QDir(inst.path("results")).entryList({"*.slk"}, QDir::Files), QStringList());
        const QStringList err = lines("pr.err");
        EXPECT_EQ(err.filter(QRegularExpression("^Meldung ergentfernt: .*" + QRegularExpression::escape(removed))).size(),
                  1)
            << err.join("\n").toStdString();
        EXPECT_EQ(testutil::readFile(inst.path("pr.dat")), QByteArray("1,Standard\r\n"));
    }
    testutil::writeFile(inst.path("qsl/A0/00/02"), power);
    EXPECT_EQ(run("1,Standard\r\n"), 0);
    EXPECT_EQ(QDir(inst.path("results")).entryList({"*.slk"}, QDir::Files), QStringList{"A0000100.slk"});
}

// Under the locale of the users, where the C library writes "2,75" and reads
// "1.5" as 1, the result file is the same, byte for byte, as under C.
TEST_F(BatchPrediction, GermanLocaleWritesTheSameResultFile)
{
    EXPECT_EQ(run("1,Standard\r\n", QStringLiteral("C")), 0);
    const QByteArray underC = testutil::readFile(inst.path("results/A0000100.slk"));
    ASSERT_FALSE(underC.isEmpty());
    EXPECT_EQ(run("1,Standard\r\n", QStringLiteral("de_DE.UTF-8")), 0);
    EXPECT_FALSE(QFile::exists(inst.path("pr.dat")));
    EXPECT_EQ(testutil::readFile(inst.path("results/A0000101.slk")), underC);
    const QStringList pdfs = QDir(inst.path("results")).entryList({"*.pdf"}, QDir::Files);
    EXPECT_EQ(pdfs.size(), 2) << "a printout of each run";
}

// Outputs of one installation: result files, PDFs and archive rows.
struct Outputs {
    int slk = 0, pdf = 0, parts = 0; // parts: temporary files and name marks left
    QStringList archived; // the file types of the archive rows
};
Outputs outputsOf(const testutil::TempInstallation& inst)
{
    Outputs o;
    const QDir results(inst.path("results"));
    o.slk = int(results.entryList({"*.slk"}, QDir::Files).size());
    o.pdf = int(results.entryList({"*.pdf"}, QDir::Files).size());
    // Temporary files and name marks: none may stay when the runs are over.
    o.parts = int(results.entryList({"*.part", "*.reserved"}, QDir::Files | QDir::Hidden).size());
    if (QFile::exists(inst.path("archiv/ArchivSuch.sqlite"))) {
        const auto db = Database::open(inst.path("archiv/ArchivSuch.sqlite"), true);
        const Snapshot rows = db->snapshot("SELECT [Typ] FROM [ArchivSuche] ORDER BY [Ref]");
        for (const QVariantList& row : rows.rows())
            o.archived << row[0].toString();
    }
    return o;
}

// Three copies of the program are started on the same job file at the same
// time, and a printout runs beside them (in the same second of the clock): the
// jobs are done once, by the copy that took the job file, while the others say
// that it is in use (or, started after it was done, that there is none), and
// every output keeps its own name.
TEST_F(BatchPrediction, ThreeCopiesAtOnceDoEachJobOnceAndKeepEveryOutput)
{
    const int jobs = 3, copies = 3;
    QByteArray prDat;
    for (int k = 0; k < jobs; ++k)
        prDat += "0,Standard\r\n";
    testutil::writeFile(inst.path("pr.dat"), prDat);
    testutil::writeFile(inst.path("dr.dat"), "0\r\n1\r\n7\r\n");
    std::vector<std::unique_ptr<QProcess>> running;
    for (int c = 0; c < copies; ++c) {
        running.push_back(std::make_unique<QProcess>());
        start(*running.back(), QStringLiteral("/pr"));
    }
    QProcess printout;
    start(printout, QStringLiteral("/dr"));
    int done = 0;
    for (auto& tarn : running) {
        ASSERT_TRUE(tarn->waitForFinished(300000));
        done += tarn->exitCode() == 0;
        EXPECT_TRUE(tarn->exitCode() == 0 || tarn->exitCode() == 2) << lines("pr.err").join("\n").toStdString();
    }
    ASSERT_TRUE(printout.waitForFinished(300000));
    EXPECT_EQ(printout.exitCode(), 0) << lines("dr.err").join("\n").toStdString();
    EXPECT_EQ(done, 1);
    // Each copy that did not start says why, and that the job file stays.
    const QStringList refused = lines("pr.err").filter(QRegularExpression("^Meldung batch: "));
    EXPECT_EQ(lines("pr.err").filter(QRegularExpression("^Meldung (?!pdf: |batch: |start: )")), QStringList());
    EXPECT_EQ(refused.size(), copies - 1) << refused.join("\n").toStdString();
    for (const QString& line : refused)
        EXPECT_TRUE(line.contains("wird gerade von einem anderen Lauf") || line.contains("ist nicht vorhanden"))
            << line.toStdString();
    EXPECT_FALSE(QFile::exists(inst.path("pr.dat")));
    const Outputs o = outputsOf(inst);
    EXPECT_EQ(o.slk, jobs);
    EXPECT_EQ(o.pdf, jobs + 3);
    EXPECT_EQ(o.archived, QStringList(jobs, QStringLiteral("slk")));
    EXPECT_EQ(o.parts, 0);
    // Every result file is whole, and they are the same run after run.
    const QDir results(inst.path("results"));
    const QStringList slk = results.entryList({"*.slk"}, QDir::Files);
    ASSERT_FALSE(slk.isEmpty());
    const QByteArray first = testutil::readFile(results.filePath(slk.first()));
    EXPECT_TRUE(first.endsWith("E\r\n"));
    for (const QString& f : slk)
        EXPECT_EQ(testutil::readFile(results.filePath(f)), first) << f.toStdString();
    for (const QString& f : results.entryList({"*.pdf"}, QDir::Files))
        EXPECT_TRUE(testutil::readFile(results.filePath(f)).trimmed().endsWith("%%EOF")) << f.toStdString();
    std::printf("[ three copies ] %d predictions: %d result files, %d PDFs, %d archive rows\n", jobs, o.slk, o.pdf,
                int(o.archived.size()));
}

// The printed sections and the result-file switches of a profile, under the
// installation's archive routing DAT1 (the result file when there is one, else
// the printout): every combination runs cleanly and archives what it made.
struct ProfileRow {
    const char* name;
    const char* output; // the profile's control list
    int slk, pdf;
    QStringList archived;
};
void PrintTo(const ProfileRow& r, std::ostream* os) { *os << r.name; }
class ProfileArchive : public BatchPrediction, public ::testing::WithParamInterface<ProfileRow> {};

TEST_P(ProfileArchive, RunsCleanlyAndArchivesWhatItMade)
{
    const ProfileRow& row = GetParam();
    addProfile(inst.path("System/tarn.ini"), "Probe", QString::fromLatin1(row.output));
    EXPECT_EQ(run("0,Probe\r\n"), 0) << lines("pr.err").join("\n").toStdString();
    EXPECT_FALSE(QFile::exists(inst.path("pr.dat")));
    const Outputs o = outputsOf(inst);
    EXPECT_EQ(o.slk, row.slk);
    EXPECT_EQ(o.pdf, row.pdf);
    EXPECT_EQ(o.archived, row.archived);
    EXPECT_EQ(o.parts, 0);
    EXPECT_TRUE(lines("pr.err").filter(QRegularExpression("^Meldung (?!pdf: )")).isEmpty())
        << lines("pr.err").join("\n").toStdString();
}

const QStringList kSlk{QStringLiteral("slk")};
const QStringList kPdf{QStringLiteral("pdf")};

INSTANTIATE_TEST_SUITE_P(
    Profiles, ProfileArchive,
    ::testing::Values(
        ProfileRow{"everySectionAndFile", "Pw=ProQs,Qpdr=12345670,Qs%=5,Bt%=5,Qpbt=12345,Qpsp=1234567,File=Std", 1, 1,
                   kSlk},
        ProfileRow{"reportWithoutFile", "Pw=ProQs,Qpdr=12345670,Qs%=5,Bt%=5,Qpbt=12345,Qpsp=1234567", 0, 1, kPdf},
        ProfileRow{"reportWithEveryFileSectionOff",
                   "Pw=ProQs,Qpdr=12345670,Qs%=5,Bt%=5,Qpbt=12345,Qpsp=0000000,File=Std", 0, 1, kPdf},
        ProfileRow{"feedbackFormAlone", "Pw=ProQs,Qpdr=00000008,Qs%=5,Bt%=5,Qpbt=1,Qpsp=0000000,Ld=2", 0, 1, {}},
        ProfileRow{"feedbackFormWithFileSwitchButNoSection",
                   "Pw=ProQs,Qpdr=00000008,Qs%=5,Bt%=5,Qpbt=1,Qpsp=0000000,Ld=2,File=Std", 0, 1, {}},
        ProfileRow{"feedbackFormAndFile", "Pw=ProQs,Qpdr=00000008,Qs%=5,Bt%=5,Qpbt=1,Qpsp=1234567,File=Std", 1, 1,
                   kSlk},
        ProfileRow{"fileAndNoPrintedSection", "Pw=ProQs,Qpdr=00000000,Qs%=5,Bt%=5,Qpbt=1,Qpsp=1234567,File=Std", 1, 1,
                   kSlk},
        ProfileRow{"namedFile", "Pw=ProQs,Qpdr=12345670,Qs%=5,Bt%=5,Qpbt=12345,Qpsp=1234567,File=Std|named.slk", 1,
                   1, kSlk}),
    [](const auto& i) { return std::string(i.param.name); });

// Appends a stored Q-list line count times to a Q-list file.
void appendLines(const QString& file, const QByteArray& line, int count)
{
    testutil::writeFile(file, testutil::readFile(file) + line.repeated(count));
}

// A flat Q-list with more positions than the result file has rows is refused
// before anything is computed: no result file, no printout, the job stays.
TEST_F(BatchPrediction, AListLongerThanTheResultFileIsRefusedAtOnce)
{
    appendLines(inst.path("qsl/A0/00/00"), "*Stck=1,Typ=R-10K\xFE\r\n", 32767);
    EXPECT_EQ(run("0,Standard\r\n"), 1);
    EXPECT_EQ(testutil::readFile(inst.path("pr.dat")), QByteArray("0,Standard\r\n"));
    const QStringList err = lines("pr.err");
    ASSERT_FALSE(err.isEmpty());
    EXPECT_TRUE(err[0].startsWith("Meldung sylkzeilen: ") && err[0].contains("32770") && err[0].contains("32767"))
        << err.join("\n").toStdString();
    const Outputs o = outputsOf(inst);
    EXPECT_EQ(o.slk + o.pdf, 0);
    EXPECT_FALSE(QFile::exists(inst.path("qpo-copy.txt"))) << "the report ran";
}

// The evaluation of the sub-lists in the result file takes a row for each
// sub-list of the Q-list: a list with more of them than the file has rows is
// refused before anything is computed, as the position table is.
TEST_F(BatchPrediction, AListWithMoreSubListsThanTheResultFileIsRefusedAtOnce)
{
    appendLines(inst.path("qsl/A0/00/07"), "*Stck=1,Typ=DEMO3,Qm=Qsl\xFE\r\n", 32767);
    addProfile(inst.path("System/tarn.ini"), "Gross",
               "Pw=ProQs,Qpdr=12345670,Qs%=5,Bt%=5,Qpbt=12345,Qpsp=1204567,Re=Ber,File=Std");
    EXPECT_EQ(run("7,Gross\r\n"), 1);
    EXPECT_EQ(testutil::readFile(inst.path("pr.dat")), QByteArray("7,Gross\r\n"));
    const QStringList err = lines("pr.err");
    ASSERT_FALSE(err.isEmpty());
    EXPECT_TRUE(err[0].startsWith("Meldung sylkzeilen: Die Q-Liste hat 32767 Unterlisten,") &&
                err[0].contains("höchstens 32767 Zeilen"))
        << err.join("\n").toStdString();
    const Outputs o = outputsOf(inst);
    EXPECT_EQ(o.slk + o.pdf, 0);
}

// The component list of the result file takes a row for each component, and
// a component at positions of other stress data is a row for each: a list of
// fewer positions than the file has rows whose positions and components
// together need more is refused once its positions are completed, before the
// calculation, and not after it with a broken-off report.
struct ComponentRowsCase {
    const char* name;
    int components;
    int positionsEach; // each with other stress data
    const char* counted; // what the message counts
};
void PrintTo(const ComponentRowsCase& c, std::ostream* os) { *os << c.name; }
class ComponentRows : public BatchPrediction, public ::testing::WithParamInterface<ComponentRowsCase> {};

TEST_P(ComponentRows, AListWhoseComponentListTheResultFileCannotHoldIsRefusedBeforeTheCalculation)
{
    const ComponentRowsCase& c = GetParam();
    QByteArray records, positions;
    for (int i = 0; i < c.components; ++i) {
        const QByteArray type = "BIG" + QByteArray::number(i).rightJustified(5, '0');
        records += "Typ=" + type + ",Q,Bac=4210,Tec=0000,Pin=2,Umax=100\r\n";
        for (int k = 0; k < c.positionsEach; ++k)
            positions += "*Stck=1,Typ=" + type + (c.positionsEach > 1 ? ",S,Ub=" + QByteArray::number(k + 1) : "") +
                         "\xFE\r\n";
    }
    testutil::writeFile(inst.path("big.blk"), records);
    testutil::writeFile(inst.path("mb.dat"), "big.blk\r\n");
    QProcess merge;
    start(merge, QStringLiteral("/mb"));
    ASSERT_TRUE(merge.waitForFinished(120000));
    ASSERT_EQ(merge.exitCode(), 0) << testutil::readFile(inst.path("mb.err")).toStdString();
    testutil::writeFile(inst.path("qsl/A0/00/00"), testutil::readFile(inst.path("qsl/A0/00/00")) + positions);

    EXPECT_EQ(run("0,Standard\r\n"), 1);
    EXPECT_EQ(testutil::readFile(inst.path("pr.dat")), QByteArray("0,Standard\r\n"));
    const QStringList err = lines("pr.err");
    ASSERT_FALSE(err.isEmpty());
    EXPECT_TRUE(err[0].startsWith(QStringLiteral("Meldung sylkzeilen: Die Q-Liste hat %1,").arg(c.counted)) &&
                err[0].contains("höchstens 32767 Zeilen") && err[0].contains("nicht gerechnet"))
        << err.join("\n").toStdString();
    const Outputs o = outputsOf(inst);
    EXPECT_EQ(o.slk + o.pdf, 0);
    EXPECT_FALSE(QFile::exists(inst.path("qpo-copy.txt"))) << "the report ran";
}

// Beside the list's own three positions and components: 16,400 components at
// a position each, 16,403 position rows and as many component rows below
// the three head rows of the list and the file's head row (32,810 rows); and
// 3,300 components at five positions each of other stress data, 16,503
// positions and as many rows of components.
INSTANTIATE_TEST_SUITE_P(
    Lists, ComponentRows,
    ::testing::Values(
        ComponentRowsCase{"componentsOfTheirOwn", 16400, 1, "16403 Positionen und 16403 Bauteile (nach Bezeichnung und Belastungsdaten)"},
        ComponentRowsCase{"componentsAtPositionsOfOtherStressData", 3300, 5,
                          "16503 Positionen und 16503 Bauteile (nach Bezeichnung und Belastungsdaten)"}),
    [](const auto& i) { return std::string(i.param.name); });

// An installation in a folder whose name holds a backslash works as any other.
TEST_F(BatchPrediction, AnInstallationPathWithABackslashWorks)
{
    QTemporaryDir outer;
    const QString moved = outer.filePath(QStringLiteral("TARN\\Demo"));
    ASSERT_TRUE(QDir().rename(inst.dir(), moved));
    testutil::writeFile(moved + "/pr.dat", "0,Standard\r\n");
    QProcess tarn;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("DISPLAY"));
    tarn.setProcessEnvironment(env);
    tarn.setWorkingDirectory(outer.path());
    tarn.start(moved + QStringLiteral("/tarn"), {QStringLiteral("/pr")});
    EXPECT_TRUE(tarn.waitForFinished(120000));
    const int code = tarn.exitCode();
    const QString err = QString::fromLatin1(testutil::readFile(moved + "/pr.err"));
    const QStringList slk = QDir(moved + "/results").entryList({"*.slk"}, QDir::Files);
    const QStringList pdf = QDir(moved + "/results").entryList({"*.pdf"}, QDir::Files);
    const bool archived = QFile::exists(moved + "/archiv/ArchivSuch.sqlite");
    ASSERT_TRUE(QDir().rename(moved, inst.dir()));
    EXPECT_EQ(code, 0) << err.toStdString();
    EXPECT_EQ(slk, QStringList{QStringLiteral("A0000000.slk")});
    EXPECT_EQ(pdf.size(), 1);
    EXPECT_TRUE(archived);
    EXPECT_FALSE(QFile::exists(inst.path("pr.dat")));
    EXPECT_EQ(outputsOf(inst).archived, kSlk);
}

} // namespace
