#include "common/testutil.h"
#include "common/xlsxbuilder.h"
#include "frame/database.h"
#include "frame/inifile.h"
#include "qlist/qslfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

// The program's batch runs, started as a user's script starts them: the exit
// status, the lines of "<switch>.err" and what is left of the job file.
namespace {

struct BatchRow {
    const char* name;
    const char* batchSwitch;  // "pr", "mb"
    QByteArray jobs;          // the job file; empty: none
    std::function<void(testutil::TempInstallation&)> damage;
    int exitCode;
    QStringList errHas;       // texts that must stand in one line of the .err file each
    QByteArray jobsLeft;      // the job file afterwards; empty: deleted
    bool resultWritten;       // a result file of the three-position Q-list
    const char* fullDisk = nullptr; // a folder of the installation whose writes fail as on a full disk
    const char* room = nullptr;     // files and folders in it, ":" between them, that still take writes
};
void PrintTo(const BatchRow& r, std::ostream* os) { *os << r.name; }

// The rows and the tests of their own share one installation, made as it was
// before each.
class BatchExit : public testutil::SharedInstallationTest<::testing::TestWithParam<BatchRow>> {
protected:
    // The program as a user's script starts it; fullDisk names a folder of the
    // installation whose writes fail as on a full disk, room the files and
    // folders in it that still take writes.
    void start(QProcess& tarn, const QString& sw, const char* fullDisk = nullptr, const char* room = nullptr)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TARN_FIXED_CLOCK"), QStringLiteral("2024-03-07T10:00:00"));
        env.remove(QStringLiteral("DISPLAY"));
        if (fullDisk) {
            env.insert(QStringLiteral("LD_PRELOAD"), testutil::fullDiskLibrary());
            env.insert(QStringLiteral("TARN_TEST_FULL_DIR"),
                       QFileInfo(inst.path(QString::fromLatin1(fullDisk))).canonicalFilePath());
            QStringList places;
            const QString root = QFileInfo(inst.dir()).canonicalFilePath();
            for (const QString& place : QString::fromLatin1(room ? room : "").split(u':', Qt::SkipEmptyParts))
                places << root + u'/' + place;
            env.insert(QStringLiteral("TARN_TEST_ROOM"), places.join(u':'));
        }
        tarn.setProcessEnvironment(env);
        tarn.setWorkingDirectory(inst.dir());
        tarn.start(inst.programFile(), {u'/' + sw});
    }
    int run(const QString& sw, const char* fullDisk = nullptr, const char* room = nullptr)
    {
        QProcess tarn;
        start(tarn, sw, fullDisk, room);
        EXPECT_TRUE(tarn.waitForFinished(180000));
        EXPECT_EQ(tarn.exitStatus(), QProcess::NormalExit);
        return tarn.exitCode();
    }
};

void setIni(testutil::TempInstallation& inst, const char* section, const char* key, const char* value)
{
    ASSERT_TRUE(WriteProfileStr(QString::fromLatin1(section), QString::fromLatin1(key), QString::fromLatin1(value),
                                inst.path("System/tarn.ini")));
}

TEST_P(BatchExit, StatusLogAndJobFile)
{
    const BatchRow& row = GetParam();
    const QString sw = QString::fromLatin1(row.batchSwitch);
    const QString jobFile = inst.path(sw + ".dat");
    if (!row.jobs.isEmpty())
        testutil::writeFile(jobFile, row.jobs);
    if (row.damage)
        row.damage(inst);
    const QByteArray jobsBefore = row.jobsLeft == "=" ? testutil::readFile(jobFile) : QByteArray();

    EXPECT_EQ(run(sw, row.fullDisk, row.room), row.exitCode);

    const QStringList err = QString::fromLatin1(testutil::readFile(inst.path(sw + ".err"))).split("\r\n");
    for (const QString& expected : row.errHas) {
        bool found = false;
        for (const QString& line : err)
            found = found || line.contains(expected);
        EXPECT_TRUE(found) << "no line with \"" << expected.toStdString() << "\" in\n"
                           << err.join('\n').toStdString();
    }
    // Empty: deleted (or, a FIFO, left as it was); "=": as it was before the run.
    if (row.jobsLeft.isEmpty())
        EXPECT_FALSE(QFileInfo(jobFile).isFile());
    else if (row.jobsLeft == "=")
        EXPECT_EQ(testutil::readFile(jobFile), jobsBefore);
    else
        EXPECT_EQ(testutil::readFile(jobFile), row.jobsLeft);
    EXPECT_EQ(QFile::exists(inst.path("results/A0000000.slk")), row.resultWritten);
}

// The leaf page of the demo index (52 records fit one leaf).
const char* kLeaf = "bt/int/i/00/00";
// The demo Q-list 0 of database A: R-10K 4 times, C-100N twice, T-BC847 once.
const char* kQlist0 = "qsl/A0/00/00";

void replaceIn(const QString& path, const QByteArray& from, const QByteArray& to)
{
    QByteArray bytes = testutil::readFile(path);
    ASSERT_TRUE(bytes.contains(from)) << path.toStdString();
    testutil::writeFile(path, bytes.replace(from, to));
}

// Q-list 0 with these lines (Windows-1252).
void writeQlist0(testutil::TempInstallation& inst, const QStringList& lines)
{
    testutil::writeFile(inst.path(kQlist0), qslFileBytes(lines));
}

// The demo board (Q-list 1) with its sub-list IO (3) colder than the board by
// dtuIo, each of the three channels (6) in IO by dtuChannel; the run's Tu is 40.
void colderSubLists(testutil::TempInstallation& inst, const char* dtuIo, const char* dtuChannel)
{
    replaceIn(inst.path("qsl/A0/00/01"), "Typ=IO,Qm=Qsl,S,Zf=50%", QByteArray("Typ=IO,Qm=Qsl,S,Zf=50%,Dtu=") + dtuIo);
    replaceIn(inst.path("qsl/A0/00/03"), "Typ=CHANNEL,Qm=Qsl", QByteArray("Typ=CHANNEL,Qm=Qsl,S,Dtu=") + dtuChannel);
}

// Three levels: the channels hold the relay outputs (5) once more, 300 K colder.
void threeColdLevels(testutil::TempInstallation& inst)
{
    colderSubLists(inst, "-300", "-300");
    QByteArray bytes = testutil::readFile(inst.path("qsl/A0/00/06"));
    testutil::writeFile(inst.path("qsl/A0/00/06"), bytes + qslFileBytes({"Stck=1,Typ=RELAYS,Qm=Qsl,S,Dtu=-300"}));
}

// A line of control characters in Q-list 0, as no Q-list writes one.
void garbageLine(testutil::TempInstallation& inst)
{
    writeQlist0(inst, {"Typ=DEMO3", "Be=Three-position example", "Stck=4,Typ=R-10K",
                       QString::fromLatin1("%%\x01\x02 garbage", 12), "Stck=1,Typ=T-BC847"});
}

// The position C-100N of Q-list 0 without its quantity.
void withoutQuantity(testutil::TempInstallation& inst)
{
    replaceIn(inst.path(kQlist0), "Stck=2,", "");
}

// The leaf page wiped: every entry free, while the blocks still hold the records.
void wipeLeaf(testutil::TempInstallation& inst)
{
    testutil::writeFile(inst.path(kLeaf), QByteArray(2400, char(0xFE)));
}

// Demo Q-list 6 (CHANNEL) refers to 3 (IO), which refers to 6 three times.
void closeCircle(testutil::TempInstallation& inst)
{
    QByteArray bytes = testutil::readFile(inst.path("qsl/A0/00/06"));
    testutil::writeFile(inst.path("qsl/A0/00/06"), bytes + qslFileBytes({"Stck=1,Typ=IO,Qm=Qsl"}));
}

// Q-list 0 (row DEMO3) with the head of Q-list 2.
void headOfAnotherList(testutil::TempInstallation& inst)
{
    replaceIn(inst.path(kQlist0), "Typ=DEMO3", "Typ=POWER");
}

// Q-list 2 (POWER), a sub-list of 1 (DEMOBOARD), marked deleted in its row.
void deleteSubList2(testutil::TempInstallation& inst)
{
    auto db = Database::open(inst.path("qsl/dbase_A/qldb.sqlite"), false);
    db->execute(QStringLiteral("update qldb set deleted='1' where ln='00002'"));
}

// Q-list n (5 digits) marked deleted in its row.
void markDeleted(testutil::TempInstallation& inst, const char* number)
{
    auto db = Database::open(inst.path("qsl/dbase_A/qldb.sqlite"), false);
    db->execute(QStringLiteral("update qldb set deleted='1' where ln='%1'").arg(QLatin1String(number)));
}

// Q-list 0 deleted as the Q-list menu deletes a list: its row marked deleted,
// its file holding the deleted mark.
void deleteQlist0(testutil::TempInstallation& inst)
{
    markDeleted(inst, "00000");
    writeQlist0(inst, {"Typ=FREI"});
}

// Q-list 2 (POWER), a sub-list of 1 (DEMOBOARD), deleted as the menu deletes it.
void deleteSubList2AsTheMenuDoes(testutil::TempInstallation& inst)
{
    markDeleted(inst, "00002");
    testutil::writeFile(inst.path("qsl/A0/00/02"), qslFileBytes({"Typ=FREI"}));
}

// The R-10K record of the component file as an older installation stored it,
// with a handbook factor of 0, which the merge now refuses.
void olderRecordWithAFactorOfZero(testutil::TempInstallation& inst)
{
    replaceIn(inst.path("bt/int/b4/20/00"), "Typ=R-10K,Q,Bac=4210,Tec=0000,Pin=2,",
              "Typ=R-10K,Q,Bac=4210,Tec=0000,Pin=2,Kfm=0,");
}

// The R-10K record as a resistor network (class 4250, computed with its
// number of units) without its units, as an older installation stored it.
void olderNetworkWithoutUnits(testutil::TempInstallation& inst)
{
    replaceIn(inst.path("bt/int/b4/20/00"), "Typ=R-10K,Q,Bac=4210,Tec=0000,Pin=2,",
              "Typ=R-10K,Q,Bac=4250,Tec=0000,Pin=2,");
}

// The R-10K record naming a MIL model the system database does not have.
void olderRecordOfAnUnknownModel(testutil::TempInstallation& inst)
{
    replaceIn(inst.path("bt/int/b4/20/00"), "Typ=R-10K,Q,Bac=4210,Tec=0000,Pin=2,",
              "Typ=R-10K,Q,Bac=4210,Tec=0000,Pin=2,Bacm=4NOMODEL,");
}

void replaceByFifo(const QString& path)
{
    QFile::remove(path);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0) << path.toStdString();
}

// Larger than any input file may be, made of lines that would read well.
void overTheLimit(const QString& path, const QByteArray& line)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (qint64 written = 0; written <= 16 * 1024 * 1024; written += line.size())
        f.write(line);
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// The program folder full, its sub-folders and the batch logs with room left:
// only a new file beside the job file cannot be written.
const char* kOnlyTheProgramFolderFull = "System:tp1:tp2:results:archiv:bt:qsl:pr.err:mb.err:fl.err:dr.err";

// Q-list 0 with a position whose stress section is longer than a line may be.
void positionOverTheLimit(testutil::TempInstallation& inst)
{
    QString stress;
    for (int k = 0; stress.size() <= 8000; ++k)
        stress += QStringLiteral(",X%1=1").arg(k);
    writeQlist0(inst, {"Typ=DEMO3", "Be=Three-position example", "Stck=4,Typ=R-10K,S" + stress, "Stck=1,Typ=T-BC847"});
}

// Q-list 0 with a description of a megabyte.
void headOverTheLimit(testutil::TempInstallation& inst)
{
    writeQlist0(inst, {"Typ=DEMO3", "Be=" + QString(1 << 20, u'x'), "Stck=4,Typ=R-10K"});
}

// The user-specific rates of the class of R-10K (4210) stored with a minimum
// of 0, as an older list or one edited by hand holds them.
void userRateOfZero(testutil::TempInstallation& inst)
{
    auto db = Database::open(inst.path("System/ARAWS.sqlite"), false);
    db->execute(QStringLiteral("UPDATE ARMILQRM SET Armin = 0 WHERE BacTec LIKE '4210%'"));
}

// A special failure-rate list whose rate of C-100N is a text cell with a
// decimal comma, switched on in the profile "Standard".
void specialListWithADecimalComma(testutil::TempInstallation& inst)
{
    ASSERT_TRUE(testutil::writeXlsx(inst.path("System/comma.xlsx"),
                                    {{QStringLiteral("VERS"), {{"s:Version"}, {"n:1"}}},
                                     {QStringLiteral("AR"), {{"s:Bezeichnung", "s:AR", "s:TSA"},
                                                             {"s:C-100N", "s:0,8", "s:T"}}}}));
    setIni(inst, "Sonder-AR", "ARListe", "System\\comma.xlsx");
    replaceIn(inst.path("System/tarn.ini"), "Re=Ber,File=Std", "Re=Ber,File=Std,ARSoList=-1");
}

// "results" a plain file: no printout or PDF can be written into it.
void resultsAFile(testutil::TempInstallation& inst)
{
    QDir(inst.path("results")).removeRecursively();
    testutil::writeFile(inst.path("results"), "no folder");
}

INSTANTIATE_TEST_SUITE_P(
    Runs, BatchExit,
    ::testing::Values(
        BatchRow{"allJobsDone", "pr", "0,Standard\r\n", {}, 0, {"Meldung pdf: "}, "", true},
        BatchRow{"noJobFile", "pr", "", {}, 2, {"Meldung batch: ", "pr.dat"}, "", false},
        BatchRow{"semicolonSeparator", "pr", "0;Standard\r\n", {}, 1,
                 {"Meldung zeile: ", "[pr.dat: 0;Standard]"}, "0;Standard\r\n", false},
        BatchRow{"lineWithoutProfile", "pr", "0,\r\n", {}, 1, {"Meldung zeile: ", "[pr.dat: 0,]"}, "0,\r\n", false},
        BatchRow{"profileNotStored", "pr", "0,Missing\r\n", {}, 1, {"Meldung profil: ", "[pr.dat: 0,Missing]"},
                 "0,Missing\r\n", false},
        // A good line after a bad one runs; only the bad one stays.
        BatchRow{"goodLineAfterABadOne", "pr", "0;Standard\r\n0,Standard\r\n", {}, 1,
                 {"[pr.dat: 0;Standard]", "Meldung pdf: "}, "0;Standard\r\n", true},
        BatchRow{"indexPageCut", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) {
                     QFile f(i.path(kLeaf));
                     ASSERT_TRUE(f.resize(1000));
                 },
                 1, {"Meldung btdefekt: ", QDir::toNativeSeparators(QStringLiteral("i/00/00"))}, "0,Standard\r\n",
                 false},
        BatchRow{"indexPageZeroed", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) { testutil::writeFile(i.path(kLeaf), QByteArray(2400, '\0')); },
                 1, {"Meldung btdefekt: "}, "0,Standard\r\n", false},
        BatchRow{"componentFileMissing", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) { QDir(i.path("bt/int")).removeRecursively(); }, 1,
                 {"Meldung btdefekt: "}, "0,Standard\r\n", false},
        BatchRow{"iniNumberOutOfRange", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) { setIni(i, "fewe", "QslDruck", "99999999999"); }, 2,
                 {"QslDruck=99999999999", "Meldung start: "}, "0,Standard\r\n", false},
        BatchRow{"systemDatabaseMissing", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) { QFile::remove(i.path("System/SYST_DB.sqlite")); }, 2,
                 {"SYST_DB", "Meldung start: "}, "0,Standard\r\n", false},
        BatchRow{"iniWithoutBin", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) {
                     ASSERT_TRUE(WriteProfileStr("fewe", QString("Bin"), std::nullopt, i.path("System/tarn.ini")));
                 },
                 2, {"Meldung konfig: ", "Bin"}, "0,Standard\r\n", false},
        // An archive that should keep the run but cannot be read fails the job
        // before it computes, naming the archive's folder.
        BatchRow{"archiveUnreadable", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) {
                     ASSERT_TRUE(QDir().mkpath(i.path("archiv")));
                     testutil::writeFile(i.path("archiv/ArchivSuch.sqlite"), QByteArray(4096, 'x'));
                 },
                 1, {"Meldung archiv: ", "archiv", "[pr.dat: 0,Standard]"}, "0,Standard\r\n", false},
        BatchRow{"mergeOfAMissingBlockFile", "mb", "nowhere.blk\r\n", {}, 1,
                 {"nowhere.blk", "[mb.dat: nowhere.blk]"}, "nowhere.blk\r\n", false},
        BatchRow{"mergeWithAnUnknownImportProfile", "mb", "System/vg,NoSuchProfile\r\n", {}, 1,
                 {"NoSuchProfile"}, "System/vg,NoSuchProfile\r\n", false},
        // Job files written here: a byte-order mark, lone CRs, UTF-8 names.
        BatchRow{"jobFileWithoutAJob", "pr", " \r\n", {}, 1, {"Meldung batch: ", "pr.dat"}, " \r\n", false},
        BatchRow{"byteOrderMarkAndCarriageReturns", "pr", "\xEF\xBB\xBF\r0,Standard\r", {}, 0, {"Meldung pdf: "}, "",
                 true},
        BatchRow{"mergeOfABlockFileWithUmlauts", "mb", "Bl\xC3\xB6" "cke.blk\n",
                 [](testutil::TempInstallation& i) {
                     testutil::writeFile(i.path(QStringLiteral("Bl\u00F6cke.blk")),
                                         "Typ=NEW-PART,Q,Bac=4210,Tec=0000,Pin=2\r\n");
                 },
                 0, {}, "", false},
        // Values that cannot be read fail the job and say which and where.
        BatchRow{"mergeOfAFactorWithADecimalComma", "mb", "new.blk\r\n",
                 [](testutil::TempInstallation& i) {
                     testutil::writeFile(i.path("new.blk"), "Typ=NEW-PART,Q,Bac=4210,Tec=0000,Pin=2,K1=0,5\r\n");
                 },
                 1, {"K1: \"0,5\"", "[mb.dat: new.blk]"}, "new.blk\r\n", false},
        BatchRow{"quantityWithLetters", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) { replaceIn(i.path(kQlist0), "Stck=4,", "Stck=abc,"); }, 1,
                 {"Meldung Wert: ", "Stck: \"abc\"", "[pr.dat: 0,Standard]"}, "0,Standard\r\n", false},
        BatchRow{"positionWithoutQuantity", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) { replaceIn(i.path(kQlist0), "Stck=2,", ""); }, 1,
                 {"Meldung 63: ", "Typ=C-100N"}, "0,Standard\r\n", false},
        BatchRow{"ambientWithADecimalComma", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) { replaceIn(i.path("System/tarn.ini"), "Tu=40,", "Tu=40,5,"); }, 1,
                 {"Meldung profil: ", "Tu: \"40,5\""}, "0,Standard\r\n", false},
        BatchRow{"profileWithoutAMethod", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) {
                     replaceIn(i.path("System/tarn.ini"), "Standard=Norm=12300,", "Standard=Norm=00000,");
                 },
                 1, {"Meldung profil: ", "Norm=00000"}, "0,Standard\r\n", false},
        BatchRow{"profileWithoutControlList", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) {
                     ASSERT_TRUE(WriteProfileStr("profil-sy", QString("Standard"), std::nullopt,
                                                 i.path("System/tarn.ini")));
                 },
                 1, {"Meldung profil: ", "[profil-sy]"}, "0,Standard\r\n", false},
        BatchRow{"specialListMissing", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) {
                     setIni(i, "Sonder-AR", "ARListe", "System\\nothere.xlsx");
                     replaceIn(i.path("System/tarn.ini"), "Re=Ber,File=Std", "Re=Ber,File=Std,ARSoList=-1");
                 },
                 1, {"Meldung SonderAR: ", "nothere.xlsx"}, "0,Standard\r\n", false},
        // Input files that no real one is: a FIFO, a device, larger than the limit.
        BatchRow{"jobFileIsAFifo", "pr", "0,Standard\r\n", [](testutil::TempInstallation& i) { replaceByFifo(i.path("pr.dat")); },
                 2, {"Meldung batch: ", "pr.dat", "keine gewöhnliche Datei"}, {}, false},
        BatchRow{"jobFileOverTheLimit", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) { overTheLimit(i.path("pr.dat"), "0,Standard\r\n"); }, 2,
                 {"Meldung batch: ", "pr.dat", "größer als 16 MB"}, "=", false},
        BatchRow{"iniIsADevice", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) {
                     QFile::remove(i.path("System/tarn.ini"));
                     ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), i.path("System/tarn.ini")));
                 },
                 2, {"Meldung konfig: ", "tarn.ini", "keine gewöhnliche Datei", "Meldung start: "}, "0,Standard\r\n",
                 false},
        BatchRow{"iniOverTheLimit", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) { overTheLimit(i.path("System/tarn.ini"), "; comment\r\n"); }, 2,
                 {"Meldung konfig: ", "tarn.ini", "größer als 16 MB"}, "0,Standard\r\n", false},
        BatchRow{"qlistFileIsAFifo", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) { replaceByFifo(i.path(kQlist0)); }, 1,
                 {QDir::toNativeSeparators(QStringLiteral("A0/00/00")), "keine gewöhnliche Datei"}, "0,Standard\r\n",
                 false},
        // Every failure says its reason.
        BatchRow{"mergeOnAFullDisk", "mb", "new.blk\r\n",
                 [](testutil::TempInstallation& i) {
                     testutil::writeFile(i.path("new.blk"), "Typ=NEW-PART,Q,Bac=4210,Tec=0000,Pin=2\r\n");
                 },
                 1, {"Meldung mixbt: ", QDir::toNativeSeparators(QStringLiteral("bt/int/journal")), systemError(ENOSPC)},
                 "new.blk\r\n", false, "bt/int"},
        // The job fails and takes back its result file, which the rerun writes
        // under the same number.
        BatchRow{"archiveOnAFullDisk", "pr", "0,Standard\r\n", {}, 1,
                 {"ArchivSuch.sqlite", "Schreiben nicht möglich, der Datenträger ist voll", "Meldung ergentfernt: "},
                 "0,Standard\r\n", false, "archiv"},
        BatchRow{"qlistDatabaseDamaged", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) {
                     QByteArray bytes = testutil::readFile(i.path("qsl/dbase_A/qldb.sqlite"));
                     for (qsizetype k = 4096; k < bytes.size(); ++k)
                         bytes[k] = char(k * 7);
                     testutil::writeFile(i.path("qsl/dbase_A/qldb.sqlite"), bytes);
                 },
                 1, {"Meldung 473: ", "qldb.sqlite", "Lesen nicht möglich, die Datei ist beschädigt"}, "0,Standard\r\n",
                 false},
        // Each quantity within its limit, their connections not: 108 positions of
        // 9,999,999 resistors of 2 connections are 2,159,999,784, beyond
        // 2,147,483,647, which 107 of them (2,139,999,786) are not.
        BatchRow{"quantitiesBeyondTheConnectionCount", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) {
                     QStringList lines{"Typ=DEMO3", "Be=Three-position example"};
                     for (int k = 1; k <= 110; ++k)
                         lines << QStringLiteral("Stck=9999999,Typ=R-10K,Sl=R%1").arg(k);
                     writeQlist0(i, lines);
                 },
                 1, {"Meldung Wert: ", "Q-Liste DEMO3 (A0), Position Stck=9999999,Typ=R-10K,Sl=R108;"},
                 "0,Standard\r\n", false},
        BatchRow{"qlistDatabaseOfTheLetterMissing", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) { setIni(i, "fewe", "Qz", "Q"); }, 1,
                 {"Meldung 48: ", QDir::toNativeSeparators(QStringLiteral("qsl/dbase_Q/qldb.sqlite"))},
                 "0,Standard\r\n", false},
        BatchRow{"checkLineWithANul", "fl", QByteArray("1\0" "2\r\n", 5), {}, 1,
                 {"Meldung zeile: ", "Steuerzeichen", "[fl.dat: 1<NUL>2]"}, QByteArray("1\0" "2\r\n", 5), false},
        BatchRow{"checkNumberBeyondTheRange", "fl", "1234567296\r\n", {}, 1,
                 {"Meldung zeile: ", "keine Q-Listen-Nummer", "[fl.dat: 1234567296]"}, "1234567296\r\n", false},
        BatchRow{"printNumberBeyondTheRange", "dr", "1234567296\r\n", {}, 1,
                 {"Meldung zeile: ", "keine Q-Listen-Nummer", "[dr.dat: 1234567296]"}, "1234567296\r\n", false},
        BatchRow{"leafPageWiped", "pr", "0,Standard\r\n",
                 wipeLeaf,
                 1, {"Meldung btdefekt: ", QDir::toNativeSeparators(QStringLiteral("i/00/00"))}, "0,Standard\r\n",
                 false},
        BatchRow{"checkWithTheLeafPageWiped", "fl", "0\r\n",
                 wipeLeaf,
                 1, {"Meldung btdefekt: ", QDir::toNativeSeparators(QStringLiteral("i/00/00"))}, "0\r\n", false},
        // The check and the printout name what the prediction refuses.
        BatchRow{"checkGarbageLine", "fl", "0\r\n",
                 garbageLine,
                 1, {"Meldung qslzeile: ", "Zeile 4", "Steuerzeichen"}, "0\r\n", false},
        BatchRow{"printGarbageLine", "dr", "0\r\n",
                 garbageLine,
                 1, {"Meldung qslzeile: ", "Zeile 4", "Steuerzeichen"}, "0\r\n", false},
        BatchRow{"predictGarbageLine", "pr", "0,Standard\r\n",
                 garbageLine,
                 1, {"Meldung qslzeile: ", "Zeile 4"}, "0,Standard\r\n", false},
        BatchRow{"checkPositionWithoutQuantity", "fl", "0\r\n",
                 withoutQuantity, 1, {"Meldung 63: ", "Typ=C-100N", "Zeile 4"}, "0\r\n", false},
        BatchRow{"printPositionWithoutQuantity", "dr", "0\r\n",
                 withoutQuantity, 1, {"Meldung 63: ", "Typ=C-100N", "Zeile 4"}, "0\r\n", false},
        BatchRow{"checkCircleOfSubLists", "fl", "3\r\n", closeCircle, 1,
                 {"Meldung QslZyklus: ", "IO (A3) > CHANNEL (A6) > IO (A3)"}, "3\r\n", false},
        BatchRow{"printCircleOfSubLists", "dr", "3\r\n", closeCircle, 1,
                 {"Meldung QslZyklus: ", "IO (A3) > CHANNEL (A6) > IO (A3)"}, "3\r\n", false},
        BatchRow{"predictRowMarkedDeleted", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) {
                     auto db = Database::open(i.path("qsl/dbase_A/qldb.sqlite"), false);
                     db->execute(QStringLiteral("update qldb set deleted='1' where ln='00000'"));
                 },
                 1, {"Meldung qslgeloescht: ", "gelöscht"}, "0,Standard\r\n", false},
        // A head that names another list than its row: refused naming both, on
        // each path that would file or print the list under the head's name.
        BatchRow{"predictHeadNamingAnotherList", "pr", "0,Standard\r\n", headOfAnotherList, 1,
                 {"Meldung qslkopfzeile: ", "\"Typ=DEMO3\"", "\"Typ=POWER\""}, "0,Standard\r\n", false},
        BatchRow{"printHeadNamingAnotherList", "dr", "0\r\n", headOfAnotherList, 1,
                 {"Meldung qslkopfzeile: ", "\"Typ=DEMO3\"", "\"Typ=POWER\""}, "0\r\n", false},
        BatchRow{"checkHeadNamingAnotherList", "fl", "0\r\n", headOfAnotherList, 1,
                 {"Meldung qslkopfzeile: ", "\"Typ=DEMO3\"", "\"Typ=POWER\""}, "0\r\n", false},
        // A sub-list marked deleted is refused inside its parent as at the top.
        BatchRow{"predictSubListMarkedDeleted", "pr", "1,Standard\r\n", deleteSubList2, 1,
                 {"Meldung qslgeloescht: ", "2 (POWER), Unterliste in DEMOBOARD (A1)"}, "1,Standard\r\n", false},
        BatchRow{"checkSubListMarkedDeleted", "fl", "1\r\n", deleteSubList2, 1,
                 {"Meldung qslgeloescht: ", "2 (POWER)", "[fl.dat: 1]"}, "1\r\n", false},
        // A list marked deleted is refused by the check and the printout as by
        // the prediction; so is one deleted as the Q-list menu deletes it.
        BatchRow{"checkRowMarkedDeleted", "fl", "0\r\n", [](testutil::TempInstallation& i) { markDeleted(i, "00000"); },
                 1, {"Meldung qslgeloescht: ", "[fl.dat: 0]"}, "0\r\n", false},
        BatchRow{"printRowMarkedDeleted", "dr", "0\r\n", [](testutil::TempInstallation& i) { markDeleted(i, "00000"); },
                 1, {"Meldung qslgeloescht: ", "[dr.dat: 0]"}, "0\r\n", false},
        BatchRow{"checkListDeletedByTheMenu", "fl", "0\r\n", deleteQlist0, 1, {"Meldung 101: ", "[fl.dat: 0]"},
                 "0\r\n", false},
        BatchRow{"printListDeletedByTheMenu", "dr", "0\r\n", deleteQlist0, 1, {"Meldung 101: ", "[dr.dat: 0]"},
                 "0\r\n", false},
        // A sub-list that is missing leaves the parent's result without its
        // positions: the job fails and says which, and its printout goes
        // with its result file.
        BatchRow{"predictSubListDeletedByTheMenu", "pr", "1,Standard\r\n", deleteSubList2AsTheMenuDoes, 1,
                 {"Meldung QslFehlt: ", "POWER, Unterliste in DEMOBOARD (A1)", "Meldung pdfentfernt: "},
                 "1,Standard\r\n", false},
        // A sub-list whose head names another list than its row is refused
        // inside its parent as at the top.
        BatchRow{"predictSubListHeadNamingAnotherList", "pr", "1,Standard\r\n",
                 [](testutil::TempInstallation& i) { replaceIn(i.path("qsl/A0/00/02"), "Typ=POWER", "Typ=IO"); }, 1,
                 {"Meldung qslkopfzeile: ", "2 (POWER), Unterliste in DEMOBOARD (A1)", "\"Typ=POWER\"", "\"Typ=IO\""},
                 "1,Standard\r\n", false},
        BatchRow{"checkSubListHeadNamingAnotherList", "fl", "1\r\n",
                 [](testutil::TempInstallation& i) { replaceIn(i.path("qsl/A0/00/02"), "Typ=POWER", "Typ=IO"); }, 1,
                 {"Meldung qslkopfzeile: ", "\"Typ=POWER\"", "\"Typ=IO\"", "[fl.dat: 1]"}, "1\r\n", false},
        // The check and the printout judge the sub-lists at every depth as the
        // prediction does: one it refuses, or one that is missing, fails them.
        BatchRow{"printSubListMarkedDeleted", "dr", "1\r\n", deleteSubList2, 1,
                 {"Meldung qslgeloescht: ", "2 (POWER), Unterliste in DEMOBOARD (A1)", "[dr.dat: 1]"}, "1\r\n", false},
        BatchRow{"checkSubListDeletedByTheMenu", "fl", "1\r\n", deleteSubList2AsTheMenuDoes, 1,
                 {"Meldung QslFehlt: ", "POWER, Unterliste in DEMOBOARD (A1)", "[fl.dat: 1]"}, "1\r\n", false},
        BatchRow{"printSubListDeletedByTheMenu", "dr", "1\r\n", deleteSubList2AsTheMenuDoes, 1,
                 {"Meldung QslFehlt: ", "POWER, Unterliste in DEMOBOARD (A1)", "[dr.dat: 1]"}, "1\r\n", false},
        BatchRow{"printSubListHeadNamingAnotherList", "dr", "1\r\n",
                 [](testutil::TempInstallation& i) { replaceIn(i.path("qsl/A0/00/02"), "Typ=POWER", "Typ=IO"); }, 1,
                 {"Meldung qslkopfzeile: ", "2 (POWER), Unterliste in DEMOBOARD (A1)", "[dr.dat: 1]"}, "1\r\n",
                 false},
        BatchRow{"checkSubListMissingOneLevelDown", "fl", "1\r\n",
                 [](testutil::TempInstallation& i) { testutil::writeFile(i.path("qsl/A0/00/06"), ""); }, 1,
                 {"Meldung QslFehlt: ", "CHANNEL, Unterliste in IO (A3)", "[fl.dat: 1]"}, "1\r\n", false},
        // A list the database does not hold: the check says so as the printout does.
        BatchRow{"checkListNotInTheDatabase", "fl", "42\r\n", {}, 1, {"Meldung 162: ", "Ln=00042", "[fl.dat: 42]"},
                 "42\r\n", false},
        BatchRow{"printListNotInTheDatabase", "dr", "42\r\n", {}, 1, {"Meldung 162: ", "Ln=00042", "[dr.dat: 42]"},
                 "42\r\n", false},
        // A rate of 0 stored in the user-specific list gives no rate: the run
        // names the row, and the list's total is printed as incomplete.
        // Temperatures no part can have: the sum of the sub-lists' differences
        // (40 - 280 - 280 = -520 degC, three levels 40 - 900 = -860 degC) is
        // refused where it is formed, naming the lists and the sum; the
        // positions are not computed and the job fails.
        BatchRow{"predictTwoLevelsOfColdSubLists", "pr", "1,Standard\r\n",
                 [](testutil::TempInstallation& i) { colderSubLists(i, "-280", "-280"); }, 1,
                 {"Meldung Temperatur: ",
                  "Q-Liste DEMOBOARD (A1) > IO (A3) > CHANNEL (A6), ",
                  "Positionen: Tu 40 + Dtu -280 (IO (A3)) + Dtu -280 (CHANNEL (A6)) = -520",
                  "Dtu: \"-560\" liegt über der Obergrenze von 300 K"},
                 "1,Standard\r\n", false},
        // The fault check refuses the line of the board whose difference,
        // summed with those below it, leaves the range.
        BatchRow{"checkTwoLevelsOfColdSubLists", "fl", "1\r\n",
                 [](testutil::TempInstallation& i) { colderSubLists(i, "-280", "-280"); }, 1,
                 {"Meldung Wert: ", "Dtu -280 (IO (A3)) + Dtu -280 (CHANNEL (A6)) = -560 K", "[fl.dat: 1]"},
                 "1\r\n", false},
        BatchRow{"predictThreeLevelsOfColdSubLists", "pr", "1,Standard\r\n", threeColdLevels, 1,
                 {"Meldung Temperatur: ",
                  "Q-Liste DEMOBOARD (A1) > IO (A3) > CHANNEL (A6) > RELAYS (A5), ",
                  "Tu 40 + Dtu -300 (IO (A3)) + Dtu -300 (CHANNEL (A6)) + Dtu -300 (RELAYS (A5)) = -860"},
                 "1,Standard\r\n", false},
        BatchRow{"predictWithAUserRateOfZero", "pr", "0,Standard\r\n", userRateOfZero, 0,
                 {"Meldung NullRate: ", "Bac 4210  Tec 0000:  AR min 0, AR max 0.4 fit"}, "", true},
        // A row the rate editor would refuse gives no rate either, named as stored.
        BatchRow{"predictWithAUserRowOfItsMinimumAboveItsMaximum", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) {
                     auto db = Database::open(i.path("System/ARAWS.sqlite"), false);
                     db->execute(QStringLiteral("UPDATE ARMILQRM SET Armin = 5 WHERE BacTec LIKE '4210%'"));
                 },
                 0, {"Meldung NullRate: ", "Bac 4210  Tec 0000:  AR min 5, AR max 0.4 fit", "AR min \"5\" liegt über AR max \"0.4\""},
                 "", true},
        // The special list reads its rates as every rate is read.
        BatchRow{"specialListRateWithADecimalComma", "pr", "0,Standard\r\n", specialListWithADecimalComma, 1,
                 {"Meldung SonderAR: ", "Zeile 2: \"0,8\" hat ein Dezimalkomma"}, "0,Standard\r\n", false},
        // A record's model names and the keys its class is computed with are
        // checked values, refused by the merge with the record.
        BatchRow{"mergeOfAModelTheDatabaseLacks", "mb", "new.blk\r\n",
                 [](testutil::TempInstallation& i) {
                     testutil::writeFile(i.path("new.blk"), "Typ=NEW-PART,Q,Bac=4210,Tec=0000,Pin=2,Bacm=9NOMODEL\r\n"
                                                            "Typ=NEW-RES,Q,Bac=4210,Tec=0000,Pin=2,Bacm=RES\r\n"
                                                            "Typ=NEW-GOOD,Q,Bac=4210,Tec=0000,Pin=2,Bacm=4RC\r\n");
                 },
                 1, {"Bacm: ", "\"9NOMODEL\"", "\"RES\"", "[mb.dat: new.blk]"}, "new.blk\r\n", false},
        BatchRow{"mergeOfARecordWithoutItsUnits", "mb", "new.blk\r\n",
                 [](testutil::TempInstallation& i) {
                     testutil::writeFile(i.path("new.blk"), "Typ=NEW-LED,Q,Bac=3220,Tec=0000,Pin=10\r\n");
                 },
                 1, {"Vf: Wert fehlt", "NEW-LED", "[mb.dat: new.blk]"}, "new.blk\r\n", false},
        BatchRow{"mergeOfAComplexityWithLetters", "mb", "new.blk\r\n",
                 [](testutil::TempInstallation& i) {
                     testutil::writeFile(i.path("new.blk"), "Typ=NEW-IC,Q,Bac=1410,Tec=4102,K1=abc,Pin=14\r\n");
                 },
                 1, {"K1: \"abc\"", "NEW-IC", "[mb.dat: new.blk]"}, "new.blk\r\n", false},
        BatchRow{"mergeOfAPiFactorInBraces", "mb", "new.blk\r\n",
                 [](testutil::TempInstallation& i) {
                     testutil::writeFile(i.path("new.blk"), "Typ=NEW-PART,Q,Bac=4210,Tec=0000,Pin=2,{pi}qem=5\r\n");
                 },
                 1, {"{pi}qem: ", "NEW-PART", "[mb.dat: new.blk]"}, "new.blk\r\n", false},
        // A CR alone inside a stored line splits nothing: the line is refused
        // and named, the CR by its name.
        BatchRow{"predictLineWithAStrayCarriageReturn", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) {
                     writeQlist0(i, {"Typ=DEMO3", "Be=Three-position example", "Stck=4,Typ=R-10K\rStck=9,Typ=R-1K",
                                     "Stck=2,Typ=C-100N", "Stck=1,Typ=T-BC847"});
                 },
                 1, {"Meldung qslzeile: ", "Zeile 3", "Stck=4,Typ=R-10K<CR>Stck=9,Typ=R-1K"}, "0,Standard\r\n", false},
        // A control character of a head is named, not hidden.
        BatchRow{"printHeadWithAControlCharacter", "dr", "0\r\n",
                 [](testutil::TempInstallation& i) { replaceIn(i.path(kQlist0), "Typ=DEMO3", "Typ=DEMO3\x1b"); }, 1,
                 {"Typ=DEMO3<ESC>"}, "0\r\n", false},
        // Records are checked as typed lines are: a merge refuses a record
        // with a value a line could not hold and merges the others; a record
        // an older installation stored so is refused by the prediction and
        // named by the check.
        BatchRow{"mergeOfAHandbookFactorOfZero", "mb", "new.blk\r\n",
                 [](testutil::TempInstallation& i) {
                     testutil::writeFile(i.path("new.blk"), "Typ=NEW-PART,Q,Bac=4210,Tec=0000,Pin=2,Kfm=0\r\n"
                                                            "Typ=NEW-GOOD,Q,Bac=4210,Tec=0000,Pin=2,Kfm=1\r\n");
                 },
                 1, {"Kfm: \"0\"", "NEW-PART", "[mb.dat: new.blk]"}, "new.blk\r\n", false},
        BatchRow{"predictWithAnOlderRecordOfAFactorOfZero", "pr", "0,Standard\r\n", olderRecordWithAFactorOfZero, 1,
                 {"Meldung Wert: ", "Typ=R-10K", "Kfm: \"0\"", "[pr.dat: 0,Standard]"}, "0,Standard\r\n", false},
        BatchRow{"checkAnOlderRecordOfAFactorOfZero", "fl", "0\r\n", olderRecordWithAFactorOfZero, 1,
                 {"Meldung Wert: ", "Typ=R-10K", "Kfm: \"0\"", "[fl.dat: 0]"}, "0\r\n", false},
        // What the merge refuses of a record's data, the prediction and the
        // check refuse in a record stored before: units missing, a model the
        // system database lacks.
        BatchRow{"predictWithAnOlderRecordWithoutUnits", "pr", "0,Standard\r\n", olderNetworkWithoutUnits, 1,
                 {"Meldung Wert: ", "Typ=R-10K", "Vf: Wert fehlt", "[pr.dat: 0,Standard]"}, "0,Standard\r\n",
                 false},
        BatchRow{"checkAnOlderRecordWithoutUnits", "fl", "0\r\n", olderNetworkWithoutUnits, 1,
                 {"Meldung Wert: ", "Typ=R-10K", "Vf: Wert fehlt", "[fl.dat: 0]"}, "0\r\n", false},
        BatchRow{"predictWithAnOlderRecordOfAnUnknownModel", "pr", "0,Standard\r\n", olderRecordOfAnUnknownModel,
                 1, {"Meldung Wert: ", "Typ=R-10K", "Bacm: ", "\"4NOMODEL\"", "[pr.dat: 0,Standard]"},
                 "0,Standard\r\n", false},
        BatchRow{"checkAnOlderRecordOfAnUnknownModel", "fl", "0\r\n", olderRecordOfAnUnknownModel, 1,
                 {"Meldung Wert: ", "Typ=R-10K", "Bacm: ", "[fl.dat: 0]"}, "0\r\n", false},
        // A failed step of the start stops the run as a refused tarn.ini does:
        // no job runs on a configuration it was not given.
        BatchRow{"vgMissing", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) { QFile::remove(i.path("System/vg")); }, 2,
                 {"Abbruch (error TarnStart.Main): ", "vg", "Meldung start: "}, "0,Standard\r\n", false},
        BatchRow{"vgAFolder", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) {
                     QFile::remove(i.path("System/vg"));
                     ASSERT_TRUE(QDir().mkpath(i.path("System/vg")));
                 },
                 2, {"Abbruch (error TarnStart.Main): ", "vg", "Meldung start: "}, "0,Standard\r\n", false},
        // A "vg" that is empty or no text gives results without the settings
        // the installation keeps there: refused like a missing one.
        BatchRow{"vgEmpty", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) { testutil::writeFile(i.path("System/vg"), ""); }, 2,
                 {"Abbruch (error TarnStart.Main): ", "vg", "keine Einstellung", "Meldung start: "}, "0,Standard\r\n",
                 false},
        BatchRow{"vgGarbage", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) {
                     testutil::writeFile(i.path("System/vg"), QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0,G11=1", 15));
                 },
                 2, {"Abbruch (error TarnStart.Main): ", "vg", "Steuerzeichen", "Meldung start: "}, "0,Standard\r\n",
                 false},
        BatchRow{"vgAFifo", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) { replaceByFifo(i.path("System/vg")); }, 2,
                 {"Abbruch (error TarnStart.Main): ", "vg", "Meldung start: "}, "0,Standard\r\n", false},
        BatchRow{"marginThatDoesNotRead", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) { setIni(i, "fewe", "Rand0", "abc"); }, 2,
                 {"Abbruch (error TarnStart.Main): ", "Rand0: \"abc\"", "Meldung start: "}, "0,Standard\r\n", false},
        BatchRow{"unitsThatNameNoUnit", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) { setIni(i, "einheiten", "Units", "@@@"); }, 2,
                 {"Rand0: \"2 cm\": die Einheit \"cm\" steht nicht in [einheiten] Units (\"@@@\")", "Meldung start: "},
                 "0,Standard\r\n", false},
        // A margin within its range whose area leaves the paper: 442 names it,
        // and a run that prints does not start.
        BatchRow{"marginOffThePaper", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) { setIni(i, "fewe", "Rand0", "50 cm"); }, 2,
                 {"Meldung 442: ", "Rand0 + Rand2 = 50 cm + 18 cm ist breiter als das Papier", "Meldung batch: "},
                 "0,Standard\r\n", false},
        BatchRow{"printMarginOffThePaper", "dr", "0\r\n",
                 [](testutil::TempInstallation& i) { setIni(i, "fewe", "Rand0", "50 cm"); }, 2,
                 {"Meldung 442: ", "Rand0 + Rand2 = 50 cm + 18 cm ist breiter als das Papier", "Meldung batch: "},
                 "0\r\n", false},
        BatchRow{"checkMarginOffThePaper", "fl", "7\r\n",
                 [](testutil::TempInstallation& i) { setIni(i, "fewe", "Rand0", "50 cm"); }, 2,
                 {"Meldung 442: ", "Meldung batch: "}, "7\r\n", false},
        // A merge prints nothing: the print area does not keep it from running.
        BatchRow{"mergeWithAMarginOffThePaper", "mb", "new.blk\r\n",
                 [](testutil::TempInstallation& i) {
                     setIni(i, "fewe", "Rand0", "50 cm");
                     testutil::writeFile(i.path("new.blk"), "Typ=NEW-PART,Q,Bac=4210,Tec=0000,Pin=2\r\n");
                 },
                 0, {}, "", false},
        BatchRow{"predictWithoutHeadLines", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) {
                     writeQlist0(i, {"Stck=4,Typ=R-10K", "Stck=2,Typ=C-100N", "Stck=1,Typ=T-BC847"});
                 },
                 1, {"Meldung qslkopf: ", QDir::toNativeSeparators(QStringLiteral("A0/00/00")), "Kopfzeilen"},
                 "0,Standard\r\n", false},
        // A full disk: a job file that could not be written anew is refused
        // before any of its jobs runs; the file stays as it was.
        BatchRow{"jobFileOnAFullDisk", "pr", "0,Standard\r\n0,Missing\r\n", {}, 2,
                 {"Meldung batch: ", "pr.dat  kann nicht neu geschrieben werden", systemError(ENOSPC)}, "=", false, ".",
                 kOnlyTheProgramFolderFull},
        BatchRow{"mergeJobFileOnAFullDisk", "mb", "new.blk\r\nnowhere.blk\r\n",
                 [](testutil::TempInstallation& i) {
                     testutil::writeFile(i.path("new.blk"), "Typ=NEW-PART,Q,Bac=4210,Tec=0000,Pin=2\r\n");
                 },
                 2, {"Meldung batch: ", "mb.dat  kann nicht neu geschrieben werden", systemError(ENOSPC)}, "=", false,
                 ".", kOnlyTheProgramFolderFull},
        BatchRow{"checkJobFileOnAFullDisk", "fl", "0\r\n12\r\n", {}, 2,
                 {"Meldung batch: ", "fl.dat  kann nicht neu geschrieben werden", systemError(ENOSPC)}, "=", false, ".",
                 kOnlyTheProgramFolderFull},
        // The configuration string cannot be written: the start stops.
        BatchRow{"configurationOnAFullDisk", "pr", "0,Standard\r\n", {}, 2,
                 {"cf.sys", systemError(ENOSPC), "Meldung start: "}, "=", false, "System"},
        // Result files, work files: the job fails and says what and why.
        BatchRow{"resultFileOnAFullDisk", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) { ASSERT_TRUE(QDir().mkpath(i.path("results"))); }, 1,
                 {systemError(ENOSPC)}, "0,Standard\r\n", false, "results"},
        // The report's work files: the ranking lists of the components, and
        // the rows of the result file, whose last bytes wait in a buffer.
        BatchRow{"rankingFilesOnAFullDisk", "pr", "0,Standard\r\n", {}, 1,
                 {QDir::toNativeSeparators(QStringLiteral("tp2/pfuibt")), systemError(ENOSPC)}, "0,Standard\r\n",
                 false, "tp2", "tp2/qpo:tp2/qpoh:tp2/pol:tp2/fehl"},
        // The merge's log in the work folder lost its lines: the merge says so.
        BatchRow{"mergeLogOnAFullDisk", "mb", "new.blk\r\n",
                 [](testutil::TempInstallation& i) {
                     testutil::writeFile(i.path("new.blk"), "Typ=NEW-PART,Q,Bac=4210,Tec=0000,Pin=2\r\n");
                 },
                 1, {"Meldung mixbtlog: ", "MixBT.log", systemError(ENOSPC)}, "new.blk\r\n", false, "tp2"},
        BatchRow{"resultRowsOnAFullDisk", "pr", "0,Standard\r\n", {}, 1,
                 {QDir::toNativeSeparators(QStringLiteral("tp1/ergfile")), systemError(ENOSPC)}, "0,Standard\r\n",
                 false, "tp1", "tp1/pages:tp1/archpages:tp1/c.tmp:tp1/t.tmp"},
        // A job file that is a link is refused: the link and its file stay.
        BatchRow{"jobFileALink", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) {
                     ASSERT_TRUE(QFile::rename(i.path("pr.dat"), i.path("jobs.txt")));
                     ASSERT_TRUE(QFile::link(i.path("jobs.txt"), i.path("pr.dat")));
                 },
                 2, {"Meldung batch: ", "pr.dat  ist ein symbolischer Verweis"}, "=", false},
        // A job file with a second name (a hard link) is refused before any job
        // runs: its completed lines would stay under the other name.
        BatchRow{"jobFileAHardLink", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) {
                     ASSERT_EQ(::link(QFile::encodeName(i.path("pr.dat")).constData(),
                                      QFile::encodeName(i.path("jobs.bak")).constData()),
                               0);
                 },
                 2, {"Meldung batch: ", "pr.dat  hat weitere Namen"}, "=", false},
        // A lock file that is another name of the job file (a hard link) is
        // refused as a symbolic link is, before any job runs.
        BatchRow{"lockFileAHardLinkOfTheJobFile", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) {
                     ASSERT_EQ(::link(QFile::encodeName(i.path("pr.dat")).constData(),
                                      QFile::encodeName(i.path("pr.lock")).constData()),
                               0);
                 },
                 2, {"Meldung batch: ", "pr.lock", "harter Verweis"}, "=", false},
        // A job file that ends in the end-of-file mark of DOS editors (Ctrl-Z)
        // runs as without it; the mark inside a line is named.
        BatchRow{"jobFileEndingInCtrlZ", "pr", "0,Standard\r\n\x1a", {}, 0, {}, {}, true},
        BatchRow{"checkLineWithACtrlZInside", "fl", "1\x1a" "2\r\n", {}, 1,
                 {"Meldung zeile: ", "Steuerzeichen", "[fl.dat: 1<SUB>2]"}, "1\x1a" "2\r\n", false},
        // The lock file is made in the program folder or not at all.
        BatchRow{"lockFileAFolder", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) { ASSERT_TRUE(QDir().mkpath(i.path("pr.lock"))); }, 2,
                 {"Meldung batch: ", "pr.lock", "keine gewöhnliche Datei"}, "=", false},
        // A printout that could not be made fails its job, which stays.
        BatchRow{"printIntoAResultFolderThatIsAFile", "dr", "0\r\n", resultsAFile, 1,
                 {"Meldung 487: ", QDir::toNativeSeparators(QStringLiteral("/results/TARN_")),
                  ".pdf kann nicht geschrieben werden: " + systemError(ENOTDIR)},
                 "0\r\n", false},
        BatchRow{"checkIntoAResultFolderThatIsAFile", "fl", "7\r\n", resultsAFile, 1,
                 {"Meldung 487: ", QDir::toNativeSeparators(QStringLiteral("/results/TARN_")),
                  ".pdf kann nicht geschrieben werden: " + systemError(ENOTDIR)},
                 "7\r\n", false},
        // A printout on a full disk: message 487 names the file and the reason.
        BatchRow{"printOnAFullDisk", "dr", "0\r\n",
                 [](testutil::TempInstallation& i) { ASSERT_TRUE(QDir().mkpath(i.path("results"))); }, 1,
                 {"Meldung 487: ", QDir::toNativeSeparators(QStringLiteral("/results/TARN_")),
                  ".pdf kann nicht geschrieben werden: " + systemError(ENOSPC)},
                 "0\r\n", false, "results"},
        BatchRow{"checkOnAFullDisk", "fl", "7\r\n",
                 [](testutil::TempInstallation& i) { ASSERT_TRUE(QDir().mkpath(i.path("results"))); }, 1,
                 {"Meldung 487: ", QDir::toNativeSeparators(QStringLiteral("/results/TARN_")),
                  ".pdf kann nicht geschrieben werden: " + systemError(ENOSPC)},
                 "7\r\n", false, "results"},
        BatchRow{"predictOnAFullDisk", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) { ASSERT_TRUE(QDir().mkpath(i.path("results"))); }, 1,
                 {"Meldung 487: ", QDir::toNativeSeparators(QStringLiteral("/results/TARN_")),
                  ".pdf kann nicht geschrieben werden: " + systemError(ENOSPC)},
                 "0,Standard\r\n", false, "results"},
        // A line longer than a line of a Q-list may be is refused at once,
        // naming the list and the line, on every path that reads it.
        BatchRow{"predictLineOverTheLimit", "pr", "0,Standard\r\n", positionOverTheLimit, 1,
                 {"Meldung qslzeile: ", QDir::toNativeSeparators(QStringLiteral("A0/00/00")), "Zeile 3",
                  "höchstens 8000"},
                 "0,Standard\r\n", false},
        BatchRow{"checkLineOverTheLimit", "fl", "0\r\n", positionOverTheLimit, 1,
                 {"Meldung qslzeile: ", "Zeile 3", "höchstens 8000"}, "0\r\n", false},
        BatchRow{"predictHeadOverTheLimit", "pr", "0,Standard\r\n", headOverTheLimit, 1,
                 {"Meldung qslzeile: ", QDir::toNativeSeparators(QStringLiteral("A0/00/00")), "Zeile 2",
                  "1048579 Zeichen"},
                 "0,Standard\r\n", false},
        BatchRow{"printHeadOverTheLimit", "dr", "0\r\n", headOverTheLimit, 1,
                 {"Meldung qslzeile: ", "Zeile 2", "höchstens 8000"}, "0\r\n", false},
        BatchRow{"specialListRowOfAnUnknownKind", "pr", "0,Standard\r\n",
                 [](testutil::TempInstallation& i) {
                     ASSERT_TRUE(testutil::writeXlsx(
                         i.path("System/sonder.xlsx"),
                         {{QStringLiteral("VERS"), {{"s:Version"}, {"n:3"}}},
                          {QStringLiteral("AR"),
                           {{"s:Bezeichnung", "s:AR", "s:TSA"}, {"s:R-10K", "n:5", "s:T"}, {"s:C-100N", "n:2", "s:X"}}}}));
                     setIni(i, "Sonder-AR", "ARListe", "System\\sonder.xlsx");
                     replaceIn(i.path("System/tarn.ini"), "Re=Ber,File=Std", "Re=Ber,File=Std,ARSoList=-1");
                 },
                 1, {"Meldung SonderAR: ", "sonder.xlsx", "\"AR\", Zeile 3", "\"X\""}, "0,Standard\r\n", false}),
    [](const auto& i) { return std::string(i.param.name); });

// A merge into a component file whose index cannot be read writes nothing: not a
// block, not an index page, not the header.
TEST_F(BatchExit, MergeIntoADamagedIndexWritesNothing)
{
    testutil::writeFile(inst.path("new.blk"), "Typ=NEW-PART,Q,Bac=4210,Tec=0000,Pin=2\r\n");
    testutil::writeFile(inst.path("mb.dat"), "new.blk\r\n");
    testutil::writeFile(inst.path(kLeaf), QByteArray(2400, 'x'));
    const QByteArray abi = testutil::readFile(inst.path("bt/int/abi"));
    const QStringList blocksBefore = QDir(inst.path("bt/int/b4/21")).entryList(QDir::Files);
    QByteArray blockBytes;
    for (const QString& b : blocksBefore)
        blockBytes += testutil::readFile(inst.path("bt/int/b4/21/" + b));

    EXPECT_EQ(run("mb"), 1);

    EXPECT_EQ(testutil::readFile(inst.path(kLeaf)), QByteArray(2400, 'x'));
    EXPECT_EQ(testutil::readFile(inst.path("bt/int/abi")), abi);
    QByteArray blockBytesAfter;
    for (const QString& b : QDir(inst.path("bt/int/b4/21")).entryList(QDir::Files))
        blockBytesAfter += testutil::readFile(inst.path("bt/int/b4/21/" + b));
    EXPECT_EQ(blockBytesAfter, blockBytes);
    EXPECT_TRUE(QString::fromLatin1(testutil::readFile(inst.path("mb.err"))).contains("Meldung btdefekt: "));
}

// All hundred result-file numbers of the Q-list used: the job fails before its
// output and says which names, where and why.
TEST_F(BatchExit, NoFreeResultFileNumberIsNamed)
{
    QDir().mkpath(inst.path("results"));
    for (int k = 0; k <= 99; ++k)
        testutil::writeFile(inst.path(QStringLiteral("results/A00000%1.slk").arg(k, 2, 10, QChar(u'0'))), "earlier");
    testutil::writeFile(inst.path("pr.dat"), "0,Standard\r\n");
    EXPECT_EQ(run("pr"), 1);
    EXPECT_EQ(testutil::readFile(inst.path("pr.dat")), QByteArray("0,Standard\r\n"));
    const QString err = QString::fromLatin1(testutil::readFile(inst.path("pr.err")));
    const QStringList named = err.split("\r\n").filter("Meldung ergname: ");
    ASSERT_EQ(named.size(), 1) << err.toStdString();
    EXPECT_TRUE(named[0].contains("A00000??.slk")) << named[0].toStdString();
    EXPECT_TRUE(named[0].contains(QFileInfo(inst.path("results")).absoluteFilePath())) << named[0].toStdString();
    EXPECT_TRUE(named[0].contains("keine freie Nummer")) << named[0].toStdString();
    EXPECT_TRUE(QDir(inst.path("results")).entryList({"*.pdf"}, QDir::Files).isEmpty());
}

using testutil::markFile;
using testutil::markUnchangeable;

// A job file marked unchangeable could not lose its completed lines: the run
// does not start, rather than do every job again next time.
TEST_F(BatchExit, AnUnchangeableJobFileIsRefusedBeforeAnyJob)
{
    testutil::writeFile(inst.path("pr.dat"), "0,Standard\r\n");
    if (!markUnchangeable(inst.path("pr.dat"), true))
        GTEST_SKIP() << "files cannot be marked unchangeable here";
    const int status = run("pr");
    markUnchangeable(inst.path("pr.dat"), false);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(testutil::readFile(inst.path("pr.dat")), QByteArray("0,Standard\r\n"));
    EXPECT_FALSE(QFile::exists(inst.path("results/A0000000.slk"))) << "the job ran";
    EXPECT_TRUE(QString::fromLatin1(testutil::readFile(inst.path("pr.err"))).contains("unveränderlich"));
}

// A lock file that is there but cannot be written locks all the same: a run
// started while another holds it does not start, and one started after it
// works through its jobs.
TEST_F(BatchExit, AnUnchangeableLockFileStillLocks)
{
    testutil::writeFile(inst.path("pr.dat"), "0,Standard\r\n");
    testutil::writeFile(inst.path("pr.lock"), "");
    if (!markUnchangeable(inst.path("pr.lock"), true))
        GTEST_SKIP() << "files cannot be marked unchangeable here";
    struct Unmark {
        QString path;
        ~Unmark() { markUnchangeable(path, false); }
    } unmark{inst.path("pr.lock")};
    // The lock another run holds: it can only read the file either.
    const int held = ::open(QFile::encodeName(inst.path("pr.lock")).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0) << std::strerror(errno);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0) << std::strerror(errno);
    const int whileHeld = run("pr");
    ::close(held);
    EXPECT_EQ(whileHeld, 2);
    EXPECT_EQ(testutil::readFile(inst.path("pr.dat")), QByteArray("0,Standard\r\n"));
    EXPECT_TRUE(QString::fromLatin1(testutil::readFile(inst.path("pr.err"))).contains("anderen Lauf"))
        << testutil::readFile(inst.path("pr.err")).toStdString();
    EXPECT_FALSE(QFile::exists(inst.path("results/A0000000.slk"))) << "the job ran beside the run holding the lock";

    QFile::remove(inst.path("pr.err"));
    const int status = run("pr");
    EXPECT_EQ(status, 0) << testutil::readFile(inst.path("pr.err")).toStdString();
    EXPECT_FALSE(QFile::exists(inst.path("pr.dat")));
}

// A lock file that is a link, dangling or not, is refused: nothing is made
// where it leads, outside the installation.
TEST_F(BatchExit, ALockFileThatIsALinkIsRefusedAndMakesNothingElsewhere)
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("made.lock"));
    testutil::writeFile(inst.path("pr.dat"), "0,Standard\r\n");
    ASSERT_TRUE(QFile::link(target, inst.path("pr.lock")));
    EXPECT_EQ(run("pr"), 2);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(testutil::readFile(inst.path("pr.dat")), QByteArray("0,Standard\r\n"));
    const QString err = QString::fromLatin1(testutil::readFile(inst.path("pr.err")));
    EXPECT_TRUE(err.contains("pr.lock  ist ein symbolischer Verweis")) << err.toStdString();
}

// The list of every run's positions (key Res) on a full disk: the job fails,
// saying so, and the list keeps what it had, without half a run after it.
TEST_F(BatchExit, AListOfRunsThatCannotBeAppendedIsSaidAndKeepsItsLines)
{
    testutil::writeFile(inst.path("pr.dat"), "0,Standard\r\n");
    testutil::writeFile(inst.path("runs/res.txt"), "earlier\r\n");
    setIni(inst, "fewe", "Res", "runs\\res.txt");
    EXPECT_EQ(run("pr", "runs"), 1);
    EXPECT_EQ(testutil::readFile(inst.path("runs/res.txt")), QByteArray("earlier\r\n"));
    EXPECT_EQ(testutil::readFile(inst.path("pr.dat")), QByteArray("0,Standard\r\n"));
    const QString err = QString::fromLatin1(testutil::readFile(inst.path("pr.err")));
    EXPECT_TRUE(err.contains("res.txt") && err.contains(systemError(ENOSPC))) << err.toStdString();
}

// A System folder that is full keeps the configuration string it had.
TEST_F(BatchExit, AFullSystemFolderKeepsTheConfigurationString)
{
    testutil::writeFile(inst.path("pr.dat"), "0,Standard\r\n");
    testutil::writeFile(inst.path("System/cf.sys"), "De=dd\\,L=1\r\n");
    EXPECT_EQ(run("pr", "System"), 2);
    EXPECT_EQ(testutil::readFile(inst.path("System/cf.sys")), QByteArray("De=dd\\,L=1\r\n"));
    EXPECT_EQ(QDir(inst.path("System")).entryList({".*"}, QDir::Files | QDir::Hidden), QStringList());
}

// A program folder in which no file can be made stops the start, and says so
// where the user sees it (the batch log cannot be written there): on the error
// output, naming the folder, with exit status 2 and the job file as it was.
TEST_F(BatchExit, AProgramFolderThatCannotBeWrittenStopsTheStartNamingIt)
{
    testutil::writeFile(inst.path("pr.dat"), "0,Standard\r\n");
    // The program runs as a user for whom the folder is read-only: root may
    // write anywhere, so it runs as "nobody" then.
    const bool root = ::geteuid() == 0;
    QDirIterator all(inst.dir(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (root && all.hasNext()) {
        const QString f = all.next();
        const QFileDevice::Permissions other =
            QFileInfo(f).isDir() ? QFile::ReadOther | QFile::ExeOther : QFileDevice::Permissions(QFile::ReadOther);
        QFile::setPermissions(f, QFile::permissions(f) | other);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(inst.dir()).constData(), 0555), 0);
    QProcess tarn;
    if (root)
        tarn.setChildProcessModifier([] {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(99);
        });
    start(tarn, QStringLiteral("pr"));
    EXPECT_TRUE(tarn.waitForFinished(60000));
    const QString shown = QString::fromLocal8Bit(tarn.readAllStandardError());
    ::chmod(QFile::encodeName(inst.dir()).constData(), 0700);

    EXPECT_EQ(tarn.exitCode(), 2) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Meldung start: ")) && shown.contains(inst.dir())) << shown.toStdString();
    EXPECT_EQ(testutil::readFile(inst.path("pr.dat")), QByteArray("0,Standard\r\n"));
    EXPECT_FALSE(QFile::exists(inst.path("pr.err")));
}

// A result folder that takes no file (marked unchangeable): the printout of
// "/dr" and the list of "/fl" name the file and the system's reason, not a
// lack of free names.
TEST_F(BatchExit, APrintoutIntoAnUnchangeableResultFolderNamesTheFileAndTheReason)
{
    ASSERT_TRUE(QDir().mkpath(inst.path("results")));
    if (!markUnchangeable(inst.path("results"), true))
        GTEST_SKIP() << "folders cannot be marked unchangeable here";
    // Q-list 7 holds a faulty position: its check prints a list.
    for (const auto& [sw, job] : {std::pair{"dr", "0\r\n"}, std::pair{"fl", "7\r\n"}}) {
        SCOPED_TRACE(sw);
        testutil::writeFile(inst.path(QStringLiteral("%1.dat").arg(QLatin1String(sw))), job);
        const int status = run(QString::fromLatin1(sw));
        EXPECT_EQ(status, 1);
        const QString err = QString::fromLatin1(testutil::readFile(inst.path(QStringLiteral("%1.err").arg(QLatin1String(sw)))));
        EXPECT_TRUE(err.contains(QStringLiteral("Meldung 487: ")) &&
                    err.contains(QDir::toNativeSeparators(QStringLiteral("/results/TARN_"))) &&
                    err.contains(".pdf kann nicht geschrieben werden: " + systemError(EPERM)))
            << err.toStdString();
        EXPECT_FALSE(err.contains(QStringLiteral("kein freier Dateiname"))) << err.toStdString();
    }
    markUnchangeable(inst.path("results"), false);
}

// A prediction that fails once its printout is under way (the work folder
// fills while the report is written) keeps no printout under a final name: the
// PDF of the failed job goes as its numbered result file does, and the rerun
// writes the one and only printout.
TEST_F(BatchExit, AFailedPredictionKeepsNoPrintout)
{
    QDir().mkpath(inst.path("results"));
    testutil::writeFile(inst.path("pr.dat"), "0,Standard\r\n");
    EXPECT_EQ(run("pr", "tp1", "tp1/pages:tp1/archpages:tp1/c.tmp:tp1/t.tmp"), 1);
    const QDir results(inst.path("results"));
    EXPECT_TRUE(results.entryList({"*.pdf"}, QDir::Files).isEmpty()) << results.entryList().join(' ').toStdString();
    EXPECT_TRUE(results.entryList({".*.part"}, QDir::Files | QDir::Hidden).isEmpty());
    const QString err = QString::fromLatin1(testutil::readFile(inst.path("pr.err")));
    EXPECT_TRUE(err.contains(QStringLiteral("Meldung pdfentfernt: "))) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("Meldung pdf: "))) << err.toStdString();

    EXPECT_EQ(run("pr"), 0);
    EXPECT_EQ(results.entryList({"*.pdf"}, QDir::Files).size(), 1) << results.entryList().join(' ').toStdString();
}

// A writer of the user list killed inside its transaction (run by the tests
// below in a process of its own): every rate of the list multiplied by a
// thousand, with a cache so small that the changed pages reach the file
// before the end of the transaction, which never comes.
TEST(UserListWriter, DISABLED_KilledInsideATransaction)
{
    const auto db = Database::open(qEnvironmentVariable("TARN_USER_LIST"), false);
    db->execute(QStringLiteral("PRAGMA cache_size = 1"));
    db->beginTransaction();
    db->execute(QStringLiteral("UPDATE ARMILQRM SET Armin = Armin * 1000, Armax = Armax * 1000"));
    ::raise(SIGKILL);
}

// The user list of the installation left by such a writer: its journal beside
// it, its file holding half of a change.
void killAWriterInsideATransaction(const QString& list)
{
    const QByteArray before = testutil::readFile(list);
    QProcess writer;
    QProcessEnvironment env = testutil::childTestEnvironment();
    env.insert(QStringLiteral("TARN_USER_LIST"), list);
    writer.setProcessEnvironment(env);
    writer.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_also_run_disabled_tests"),
                  QStringLiteral("--gtest_filter=UserListWriter.DISABLED_KilledInsideATransaction")});
    ASSERT_TRUE(writer.waitForFinished(60000));
    ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << writer.readAll().toStdString();
    ASSERT_GT(QFileInfo(list + QStringLiteral("-journal")).size(), 0) << "no journal left";
    ASSERT_NE(testutil::readFile(list), before) << "the change did not reach the file";
}

// The rates of the user list, as one text.
QString userRates(const QString& list)
{
    const auto db = Database::open(list, true);
    const Snapshot rows = db->snapshot(QStringLiteral("SELECT BacTec, K1, Armin, Armax FROM ARMILQRM ORDER BY 1, 2"));
    QStringList all;
    for (const QVariantList& row : rows.rows())
        all << row[0].toString() + u' ' + row[2].toString() + u'/' + row[3].toString();
    return all.join(u'\n');
}

// The next run rolls the unfinished change back and predicts with the rates
// the list held before it, where every run failed on the journal (the list
// opened read-only could not roll it back).
TEST_F(BatchExit, AUserListLeftInsideAChangeIsRolledBackByTheNextRun)
{
    const QString list = inst.path("System/ARAWS.sqlite");
    const QString before = userRates(list);
    killAWriterInsideATransaction(list);
    testutil::writeFile(inst.path("pr.dat"), "0,Standard\r\n");
    EXPECT_EQ(run("pr"), 0) << testutil::readFile(inst.path("pr.err")).toStdString();
    EXPECT_FALSE(QFileInfo::exists(list + QStringLiteral("-journal")));
    EXPECT_EQ(userRates(list), before);
    EXPECT_TRUE(QFile::exists(inst.path("results/A0000000.slk")));
}

// Where the change cannot be rolled back (the list marked unchangeable), the
// run says what is unfinished and what to do; the job stays.
TEST_F(BatchExit, AUserListLeftInsideAChangeThatCannotBeUndoneIsNamed)
{
    const QString list = inst.path("System/ARAWS.sqlite");
    killAWriterInsideATransaction(list);
    if (!markUnchangeable(list, true))
        GTEST_SKIP() << "files cannot be marked unchangeable here";
    testutil::writeFile(inst.path("pr.dat"), "0,Standard\r\n");
    const int status = run("pr");
    markUnchangeable(list, false);
    EXPECT_EQ(status, 1);
    const QString err = QString::fromLatin1(testutil::readFile(inst.path("pr.err")));
    EXPECT_TRUE(err.contains(QStringLiteral("mitten in einer Änderung beendet")) &&
                err.contains(QDir::toNativeSeparators(list) + QStringLiteral("-journal")))
        << err.toStdString();
    EXPECT_EQ(testutil::readFile(inst.path("pr.dat")), QByteArray("0,Standard\r\n"));
}

// The system database, too, is left so by a writer (an administrator's tool)
// killed inside its change: the next run rolls it back and predicts with the
// rates it held before, where every run ended on it (exit status 2, "die
// Datenbank ist schreibgeschützt": the database opened read-only could not
// roll the change back).
TEST_F(BatchExit, ASystemDatabaseLeftInsideAChangeIsRolledBackByTheNextRun)
{
    const QString db = inst.path("System/SYST_DB.sqlite");
    const QString before = userRates(db);
    killAWriterInsideATransaction(db);
    testutil::writeFile(inst.path("pr.dat"), "0,Standard\r\n");
    EXPECT_EQ(run("pr"), 0) << testutil::readFile(inst.path("pr.err")).toStdString();
    EXPECT_FALSE(QFileInfo::exists(db + QStringLiteral("-journal")));
    EXPECT_EQ(userRates(db), before);
    EXPECT_TRUE(QFile::exists(inst.path("results/A0000000.slk")));
}

// Where it cannot be rolled back (the file marked unchangeable), the run does
// not start and names the journal and what to do.
TEST_F(BatchExit, ASystemDatabaseLeftInsideAChangeThatCannotBeUndoneIsNamed)
{
    const QString db = inst.path("System/SYST_DB.sqlite");
    killAWriterInsideATransaction(db);
    if (!markUnchangeable(db, true))
        GTEST_SKIP() << "files cannot be marked unchangeable here";
    testutil::writeFile(inst.path("pr.dat"), "0,Standard\r\n");
    const int status = run("pr");
    markUnchangeable(db, false);
    EXPECT_EQ(status, 2);
    const QString err = QString::fromLatin1(testutil::readFile(inst.path("pr.err")));
    EXPECT_TRUE(err.contains(QStringLiteral("mitten in einer Änderung beendet")) &&
                err.contains(QDir::toNativeSeparators(db) + QStringLiteral("-journal")))
        << err.toStdString();
    EXPECT_EQ(testutil::readFile(inst.path("pr.dat")), QByteArray("0,Standard\r\n"));
}

// The listing files of a run go when it ends.
TEST_F(BatchExit, TheListingFilesGoWhenTheRunEnds)
{
    testutil::writeFile(inst.path("pr.dat"), "0,Standard\r\n");
    EXPECT_EQ(run(QStringLiteral("pr")), 0);
    EXPECT_FALSE(QFile::exists(inst.path("tp1/c.tmp")));
    EXPECT_FALSE(QFile::exists(inst.path("tp1/t.tmp")));
}

// The start's probe of its folder, which a folder that takes new files but
// lets none go (append-only) keeps, is named; once the folder lets it go, the
// next start removes it.
TEST_F(BatchExit, TheStartsProbeFileThatStaysIsNamedAndGoesAtTheNextStart)
{
    if (!markFile(inst.dir(), FS_APPEND_FL, true))
        GTEST_SKIP() << "folders cannot be marked append-only here";
    const int status = run("fl"); // no job file: the start alone
    markFile(inst.dir(), FS_APPEND_FL, false);
    EXPECT_EQ(status, 2);
    const QStringList probes = QDir(inst.dir()).entryList({QStringLiteral(".tarn-probe*")}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(probes.size(), 1);
    const QString err = QString::fromLatin1(testutil::readFile(inst.path("fl.err")));
    EXPECT_TRUE(err.contains(QStringLiteral("Meldung reste: ")) && err.contains(probes.front())) << err.toStdString();
    EXPECT_EQ(run("fl"), 2);
    EXPECT_FALSE(QFile::exists(inst.path(probes.front())));
}

// Temporary output files of a copy that was killed go at the next start; those
// of a copy still running (here: this test) stay.
TEST_F(BatchExit, TemporaryFilesOfAKilledRunGoAtTheNextStart)
{
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForStarted(10000));
    const qint64 endedPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished(10000));
    const QString dead = QStringLiteral("results/.A0000000.slk.%1-0a1b2c3d.part").arg(endedPid);
    const QString live =
        QStringLiteral("results/.A0000001.slk.%1-0a1b2c3d.part").arg(QCoreApplication::applicationPid());
    QDir().mkpath(inst.path("results"));
    testutil::writeFile(inst.path(dead), "half");
    testutil::writeFile(inst.path(live), "half");
    EXPECT_EQ(run("fl"), 2); // no job file: the start alone
    EXPECT_FALSE(QFile::exists(inst.path(dead)));
    EXPECT_TRUE(QFile::exists(inst.path(live)));
}

} // namespace
