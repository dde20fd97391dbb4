#include "common/golden.h"
#include "common/testutil.h"
#include "frame/inifile.h"
#include "frame/paramstring.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <map>
#include <vector>
#include <gtest/gtest.h>

// The result files of predictions of every form of the position table and the
// component list, against the files the program wrote before it wrote their
// rows straight as bytes and copied its cell records in blocks: a spreadsheet
// user's files stay the same to the byte. The expected files are such runs'
// own; TARN_UPDATE_GOLDEN=1 writes them anew from this run, with the program
// named by TARN_REFERENCE_BINARY when given (a build of the program before).
namespace {

struct RunCase {
    const char* name;
    const char* list;           // the Q-list of pr.dat
    const char* methods;        // keys set in the methods of "Standard"
    const char* output;         // keys set in the output of "Standard"
    QStringList ini;            // "section|key|value" set in tarn.ini
    bool designatedPositions;   // Q-list 0 as a list of many positions with designators
};

// Sets each "key=value" of items in the parameter list.
void setKeys(QString& list, const QString& items)
{
    for (const QString& item : items.split(u',', Qt::SkipEmptyParts)) {
        const qsizetype eq = item.indexOf(u'=');
        SetParam(list, item.left(eq), item.mid(eq + 1));
    }
}

// Q-list 0 (its head kept) as a list like the prediction benchmark's: every
// demo component at several positions with quantities 1 to 3 and a
// designator for each piece, and two sub-lists, one of them twice.
void designatedPositions(const QString& file)
{
    const QList<QByteArray> demo = testutil::readFile(testutil::sourceDir() + "/data/demo/components.blk").split('\n');
    QByteArray list;
    for (const QByteArray& line : testutil::readFile(file).split('\n'))
        if (line.startsWith("*Typ=") || line.startsWith("*Be="))
            list += line + '\n';
    int designator = 1;
    for (int i = 0; i < 3 * int(demo.size()); ++i) {
        const QByteArray record = demo[i % demo.size()].trimmed();
        if (!record.startsWith("Typ="))
            continue;
        const int pieces = 1 + i % 3;
        QByteArray line = "*Stck=" + QByteArray::number(pieces) + ',' + record.left(record.indexOf(",Q,")) + ",Sl=";
        for (int k = 0; k < pieces; ++k)
            line += (k ? " R" : "R") + QByteArray::number(designator++);
        list += line + "\xFE\r\n";
    }
    list += "*Stck=2,Typ=POWER,Qm=Qsl\xFE\r\n*Stck=1,Typ=POWER,Qm=Qsl\xFE\r\n*Stck=3,Typ=FILTER,Qm=Qsl\xFE\r\n";
    testutil::writeFile(file, list);
}

// The cases run as the jobs of one start of the program, in a temporary
// installation with the program binary: each case has a profile of its own
// ("Probe1", "Probe2", ...) and its line in pr.dat. The jobs are independent:
// a case's settings in tarn.ini are switched on by its profile only, and only
// the case of list 0 changes that list. The result file of each job: those of
// one list are numbered in the order of its jobs. Empty where a job wrote none.
std::vector<QByteArray> resultsOf(const std::vector<RunCase>& cases, const QString& binary)
{
    testutil::TempInstallation inst;
    EXPECT_TRUE(inst.ok());
    EXPECT_TRUE(inst.placeProgram(binary));
    const QString ini = inst.path("System/tarn.ini");
    const QString standardMethods = GetProfileStr("profil-gl", QString("Standard"), 1024, ini);
    const QString standardOutput = GetProfileStr("profil-sy", QString("Standard"), 1024, ini);
    QByteArray jobs;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const RunCase& c = cases[k];
        const QString profile = QStringLiteral("Probe%1").arg(k + 1);
        QString methods = standardMethods, output = standardOutput;
        setKeys(methods, QString::fromLatin1(c.methods));
        setKeys(output, QString::fromLatin1(c.output));
        EXPECT_TRUE(WriteProfileStr("profil-gl", profile, methods, ini));
        EXPECT_TRUE(WriteProfileStr("profil-sy", profile, output, ini));
        for (const QString& entry : c.ini) {
            const QStringList p = entry.split(u'|');
            EXPECT_TRUE(WriteProfileStr(p[0], p[1], p[2], ini));
        }
        if (c.designatedPositions)
            designatedPositions(inst.path("qsl/A0/00/00"));
        jobs += QByteArray(c.list) + ',' + profile.toLatin1() + "\r\n";
    }
    testutil::writeFile(inst.path("pr.dat"), jobs);
    QProcess tarn;
    QProcessEnvironment env = testutil::childTestEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TARN_FIXED_CLOCK"), QStringLiteral("2024-03-07T10:00:00"));
    env.insert(QStringLiteral("LC_TIME"), QStringLiteral("C"));
    env.remove(QStringLiteral("DISPLAY"));
    tarn.setProcessEnvironment(env);
    tarn.setWorkingDirectory(inst.dir());
    tarn.start(inst.programFile(), {QStringLiteral("/pr")});
    EXPECT_TRUE(tarn.waitForFinished(300000));
    EXPECT_EQ(tarn.exitCode(), 0) << testutil::readFile(inst.path("pr.err")).toStdString();
    // The files of each list in the order of their numbers, taken by its jobs in turn.
    const QDir results(inst.path("results"));
    std::map<QByteArray, QStringList> filesOfList;
    for (const QString& f : results.entryList({"*.slk", "*.txt", "*.dat"}, QDir::Files, QDir::Name))
        filesOfList[f.mid(1, 5).toLatin1()] << f;
    EXPECT_EQ(results.entryList({"*.slk", "*.txt", "*.dat"}, QDir::Files).size(), qsizetype(cases.size()))
        << results.entryList().join(' ').toStdString() << "\n"
        << testutil::readFile(inst.path("pr.err")).toStdString();
    std::vector<QByteArray> out;
    for (const RunCase& c : cases) {
        QStringList& files = filesOfList[QByteArray(c.list).rightJustified(5, '0')];
        out.push_back(files.isEmpty() ? QByteArray() : testutil::readFile(results.filePath(files.takeFirst())));
    }
    return out;
}

const std::vector<RunCase>& resultCases()
{
    static const std::vector<RunCase> cases{
        // Positions repeating the demo components with designators, and
        // sub-lists: the position table and a long component list.
        RunCase{"designatedPositions", "0", "", "", {}, true},
        RunCase{"maximumValuesOnly", "1", "", "Mmax=1", {}, false},
        // Form M, in English.
        RunCase{"englishHandbookRates", "1", "Spnorm=3", "Ld=2", {}, false},
        // The user list's rates with the main path.
        RunCase{"userListMainPath", "1", "Spnorm=2", "HwNw=1",
                {"Hauptweg|Nw|BAC", "Hauptweg|Source|Nebenweg", "Hauptweg|Nebenweg|52,53,58"}, false},
        // Form W: the norm's rates weighted.
        RunCase{"weightedNorm", "1", "", "ARBewert=-1", {"Sonder-AR|YKBewertung|0.8"}, false},
        // A list with a component missing: sub-list rows marked incomplete.
        RunCase{"incompleteList", "7", "", "", {}, false},
        // A special format whose lines do not all end with a line break.
        RunCase{"specialFormat", "1", "", "Soform=Spalten", {"Sonder-Formate|Spalten|Format=ASCII,Typ=14,Ar=10,Stck=4"},
                false}};
    return cases;
}

// Each case's file is the file of the program before, to the byte.
TEST(ResultFiles, AreTheFilesOfTheProgramBefore)
{
    const std::vector<RunCase>& cases = resultCases();
    if (qEnvironmentVariableIsSet("TARN_UPDATE_GOLDEN")) {
        const QString binary = qEnvironmentVariable("TARN_REFERENCE_BINARY", testutil::tarnBinary());
        const std::vector<QByteArray> before = resultsOf(cases, binary);
        for (std::size_t k = 0; k < cases.size(); ++k)
            testutil::writeFile(testutil::fixturesDir() + "/prediction/resultfile-" + cases[k].name + ".slk", before[k]);
    }
    const std::vector<QByteArray> files = resultsOf(cases, testutil::tarnBinary());
    ASSERT_EQ(files.size(), cases.size());
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(cases[k].name);
        const QString expected = testutil::fixturesDir() + "/prediction/resultfile-" + cases[k].name + ".slk";
        EXPECT_FALSE(files[k].isEmpty());
        const QString difference = testutil::firstDifference(testutil::readFile(expected), files[k]);
        EXPECT_TRUE(difference.isEmpty()) << "differs from " << expected.toStdString() << ": " << difference.toStdString();
    }
}

// The connections of a module (the summary row of each list) in a German file
// of the handbook's rates at an ambient of 0 °C: named in German by their
// class, and at the run's 0 °C, not at the 40 °C their rate refers to.
TEST(ResultFiles, ConnectionsOfAGermanHandbookRunAtZeroDegrees)
{
    const RunCase c{"germanHandbookAtZero", "1", "Spnorm=3,Tu=0", "", {}, false};
    const QList<QByteArray> lines = resultsOf({c}, testutil::tarnBinary()).front().split('\n');
    int rows = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        EXPECT_FALSE(lines[i].contains("Connections of the module")) << lines[i].toStdString();
        if (!lines[i].startsWith("C;K\"Verbindungen der Baugruppe (Summenposition)\""))
            continue;
        ++rows;
        // The row's temperature cell (column 9) follows in its record.
        const QByteArray row = lines[i - 1].mid(lines[i - 1].indexOf(";Y") + 1).split(';').value(0);
        bool found = false;
        for (qsizetype k = i + 1; k < lines.size() && k < i + 12; ++k)
            if (lines[k].startsWith("C;" + row + ";X9;")) {
                EXPECT_EQ(lines[k], "C;" + row + ";X9;K0\r");
                found = true;
            }
        EXPECT_TRUE(found) << "no temperature cell in " << row.toStdString();
    }
    EXPECT_GE(rows, 1);
}

} // namespace
