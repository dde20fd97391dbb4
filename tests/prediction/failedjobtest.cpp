#include "common/testutil.h"
#include "frame/database.h"
#include "frame/inifile.h"
#include "qlist/qslfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

// A "/pr" job that fails, whichever step failed (its printout or the archive
// copy not written on a full disk, a sub-list missing once the report is
// printed): none of its outputs stays under a final name (result file,
// printout, archive entry), and the job, which stays in the job file, takes
// the same number when it is run again.
namespace {

struct FailedJobRow {
    const char* name;
    QByteArray job;      // the line of pr.dat
    const char* progTyp; // what the archive keeps of a prediction: DAT1 the result file, PRT the printout
    std::function<void(testutil::TempInstallation&)> damage;
    const char* fullDisk; // a folder whose writes fail as on a full disk, or none
    const char* room;     // what still takes writes in it
    const char* told;     // a text of pr.err
    bool rerunDone;       // run again without the full disk, the job is done
};
void PrintTo(const FailedJobRow& r, std::ostream* os) { *os << r.name; }

class FailedJob : public testutil::SharedInstallationTest<::testing::TestWithParam<FailedJobRow>> {
protected:
    void SetUp() override
    {
        SharedInstallationTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(QDir().mkpath(inst.path("results")));
    }
    int run(const char* fullDisk = nullptr, const char* room = nullptr, int unlinkRefused = 0)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TARN_FIXED_CLOCK"), QStringLiteral("2024-03-07T10:00:00"));
        env.remove(QStringLiteral("DISPLAY"));
        if (fullDisk) {
            const QString root = QFileInfo(inst.dir()).canonicalFilePath();
            env.insert(QStringLiteral("LD_PRELOAD"), testutil::fullDiskLibrary());
            env.insert(QStringLiteral("TARN_TEST_FULL_DIR"), root + u'/' + QString::fromLatin1(fullDisk));
            QStringList places;
            for (const QString& place : QString::fromLatin1(room ? room : "").split(u':', Qt::SkipEmptyParts))
                places << root + u'/' + place;
            env.insert(QStringLiteral("TARN_TEST_ROOM"), places.join(u':'));
            if (unlinkRefused != 0)
                env.insert(QStringLiteral("TARN_TEST_UNLINK_REFUSED"), QString::number(unlinkRefused));
        }
        QProcess tarn;
        tarn.setProcessEnvironment(env);
        tarn.setWorkingDirectory(inst.dir());
        tarn.start(inst.programFile(), {QStringLiteral("/pr")});
        EXPECT_TRUE(tarn.waitForFinished(180000));
        return tarn.exitCode();
    }
    QStringList results(const char* pattern) const
    {
        return QDir(inst.path("results")).entryList({QString::fromLatin1(pattern)}, QDir::Files | QDir::Hidden);
    }
    // The entries of the archive: its search rows and its data rows.
    std::pair<qint64, qint64> archived() const
    {
        auto count = [](const QString& file, const char* table) -> qint64 {
            if (!QFile::exists(file))
                return 0;
            const auto db = Database::open(file, true);
            const Snapshot n = db->snapshot(QStringLiteral("SELECT count(*) FROM [%1]").arg(QLatin1String(table)));
            return n.value(0).toLongLong();
        };
        return {count(inst.path("archiv/ArchivSuch.sqlite"), "ArchivSuche"),
                count(inst.path("archiv/Archiv1.sqlite"), "Daten")};
    }
};

TEST_P(FailedJob, LeavesNoneOfItsOutputs)
{
    const FailedJobRow& row = GetParam();
    ASSERT_TRUE(WriteProfileStr(QStringLiteral("archive"), QStringLiteral("ProgTyp"), QString::fromLatin1(row.progTyp),
                                inst.path("System/tarn.ini")));
    testutil::writeFile(inst.path("pr.dat"), row.job);
    if (row.damage)
        row.damage(inst);
    const auto before = archived();

    EXPECT_EQ(run(row.fullDisk, row.room), 1);
    const QString err = QString::fromLatin1(testutil::readFile(inst.path("pr.err")));
    EXPECT_TRUE(err.contains(QString::fromUtf8(row.told))) << err.toStdString();
    EXPECT_EQ(results("*.slk"), QStringList()) << err.toStdString();
    EXPECT_EQ(results("*.pdf"), QStringList()) << err.toStdString();
    EXPECT_EQ(results(".*"), QStringList()) << err.toStdString();
    EXPECT_EQ(archived(), before) << err.toStdString();
    EXPECT_EQ(testutil::readFile(inst.path("pr.dat")), row.job);
    if (!row.rerunDone)
        return;

    EXPECT_EQ(run(), 0) << testutil::readFile(inst.path("pr.err")).toStdString();
    EXPECT_EQ(results("*.slk"), QStringList{QStringLiteral("A0000000.slk")});
    EXPECT_EQ(results("*.pdf").size(), 1);
    EXPECT_EQ(archived(), std::make_pair(before.first + 1, before.second + 1));
}

// Q-list 2 (POWER), a sub-list of 1 (DEMOBOARD), deleted as the menu deletes.
void deleteSubListTwo(testutil::TempInstallation& inst)
{
    auto db = Database::open(inst.path("qsl/dbase_A/qldb.sqlite"), false);
    db->execute(QStringLiteral("update qldb set deleted='1' where ln='00002'"));
    testutil::writeFile(inst.path("qsl/A0/00/02"), qslFileBytes({"Typ=FREI"}));
}

// The result file and its reservation still have room in the result folder;
// the printout has none.
const char* kOnlyTheResultFile = "results/.A0000000.slk*";

INSTANTIATE_TEST_SUITE_P(
    Steps, FailedJob,
    ::testing::Values(
        FailedJobRow{"printoutOnAFullDisk", "0,Standard\r\n", "DAT1", {}, "results", kOnlyTheResultFile,
                     "Meldung 487: ", true},
        FailedJobRow{"archivedPrintoutOnAFullDisk", "0,Standard\r\n", "PRT", {}, "results", kOnlyTheResultFile,
                     "Meldung 487: ", true},
        FailedJobRow{"resultFileArchiveOnAFullDisk", "0,Standard\r\n", "DAT1", {}, "archiv", nullptr,
                     "ArchivSuch.sqlite", true},
        FailedJobRow{"printoutArchiveOnAFullDisk", "0,Standard\r\n", "PRT", {}, "archiv", nullptr,
                     "ArchivSuch.sqlite", true},
        FailedJobRow{"subListMissingAfterTheArchivedPrintout", "1,Standard\r\n", "PRT", deleteSubListTwo, nullptr,
                     nullptr, "Meldung archiventfernt: ", false},
        FailedJobRow{"subListMissingAfterTheArchivedResultFile", "1,Standard\r\n", "DAT1", deleteSubListTwo, nullptr,
                     nullptr, "Meldung ergentfernt: ", false}),
    [](const auto& i) { return std::string(i.param.name); });

class FailedJobFiles : public FailedJob {};

// The ".bs2" and ".pro" files of a result file, and a result file that the
// profile names, that stood before a job that fails and that it wrote anew
// stand again as they were; the job's result file, which stood nowhere
// before, goes. A removal that the system refuses is named with the error of
// that removal.
TEST_F(FailedJobFiles, WhatStoodBeforeStandsAgainAsItWas)
{
    ASSERT_TRUE(WriteProfileStr(QStringLiteral("fewe"), QStringLiteral("Resbs2pro"), QStringLiteral("True"),
                                inst.path("System/tarn.ini")));
    deleteSubListTwo(inst);
    testutil::writeFile(inst.path("results/A0000100.bs2"), "bs2 of before\r\n");
    testutil::writeFile(inst.path("results/A0000100.pro"), "pro of before\r\n");
    testutil::writeFile(inst.path("pr.dat"), "1,Standard\r\n");
    EXPECT_EQ(run(), 1);
    const QString err = QString::fromLatin1(testutil::readFile(inst.path("pr.err")));
    EXPECT_EQ(testutil::readFile(inst.path("results/A0000100.bs2")), QByteArray("bs2 of before\r\n"))
        << err.toStdString();
    EXPECT_EQ(testutil::readFile(inst.path("results/A0000100.pro")), QByteArray("pro of before\r\n"));
    EXPECT_EQ(results("*.slk"), QStringList()) << err.toStdString();
    EXPECT_EQ(results(".*"), QStringList()) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("A0000100.bs2, die der nicht ausgeführte Auftrag neu schrieb, steht "
                                            "wieder, wie sie vor ihm war")))
        << err.toStdString();

    // A result file that the profile names, which stood before: as it was.
    const QString ini = inst.path("System/tarn.ini");
    ASSERT_TRUE(WriteProfileStr(QStringLiteral("profil-gl"), QStringLiteral("Named"),
                                GetProfileStr(QStringLiteral("profil-gl"), QStringLiteral("Standard"), 1024, ini), ini));
    ASSERT_TRUE(WriteProfileStr(QStringLiteral("profil-sy"), QStringLiteral("Named"),
                                QStringLiteral("Pw=ProQs,Qpdr=12345670,Qs%=5,Bt%=5,Qpbt=12345,Qpsp=1234567,Ld=1,Re=Ber,"
                                               "File=Std|named.slk"),
                                ini));
    testutil::writeFile(inst.path("results/named.slk"), "slk of before\r\n");
    testutil::writeFile(inst.path("pr.dat"), "1,Named\r\n");
    QFile::remove(inst.path("pr.err"));
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(testutil::readFile(inst.path("results/named.slk")), QByteArray("slk of before\r\n"))
        << testutil::readFile(inst.path("pr.err")).toStdString();
    EXPECT_TRUE(QString::fromLatin1(testutil::readFile(inst.path("pr.err")))
                    .contains(QStringLiteral("named.slk, die der nicht ausgeführte Auftrag neu schrieb, steht wieder")))
        << testutil::readFile(inst.path("pr.err")).toStdString();
    testutil::writeFile(inst.path("pr.dat"), "1,Standard\r\n");

    // The removal of the job's result file refused: named with its error.
    QFile::remove(inst.path("pr.err"));
    EXPECT_EQ(run("results", "results", EBUSY), 1);
    const QString refused = QString::fromLatin1(testutil::readFile(inst.path("pr.err")));
    EXPECT_TRUE(refused.contains(QStringLiteral("A0000100.slk des nicht ausgeführten Auftrags kann nicht entfernt "
                                                "werden (") +
                                 QString::fromLocal8Bit(std::strerror(EBUSY))))
        << refused.toStdString();
}

} // namespace
