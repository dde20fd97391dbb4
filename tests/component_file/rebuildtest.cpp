#include "compfilefixture.h"
#include "component_file/btinh.h"
#include "component_file/btopen.h"
#include "component_file/btstore.h"
#include "component_file/neuinh.h"
#include "frame/markers.h"
#include "frame/restext.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QProcess>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <unistd.h>

namespace {

using testutil::readFile;

class RebuildTest : public CompFileTest {
protected:
    QString add(const QString& record)
    {
        const StoreOutcome out = AddBt(BtBlock{}, record, true);
        EXPECT_EQ(out.result, StoreResult::Stored) << record.toStdString();
        return out.block.address;
    }
    // Every entry of every leaf page of the index on disk.
    std::set<QString> leafEntries()
    {
        std::set<QString> out;
        QDirIterator it(path("i"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            if (f.endsWith(QStringLiteral("/hi")) || f.contains(QStringLiteral("/ss/")))
                continue;
            const QString page = QString::fromLatin1(readFile(f));
            for (int e = 0; e < 100; ++e) {
                const QString entry = page.mid(e * 24, 24);
                if (entry.startsWith(EndeZeichen))
                    break;
                out.insert(entry);
            }
        }
        return out;
    }
    QMap<QString, QByteArray> indexFiles()
    {
        QMap<QString, QByteArray> out;
        QDirIterator it(path("i"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            out.insert(f, readFile(f));
        }
        out.insert(path("abi"), readFile(path("abi")));
        return out;
    }
    QStringList errLines()
    {
        const QString text = QString::fromLatin1(readFile(tmp.filePath(QStringLiteral("NeuInhBE.err"))));
        QStringList lines = text.split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    void fillThreeBlocks()
    {
        // Long descriptions fill a block with four records.
        const QString pad = QString(3000, u'x');
        for (int i = 0; i < 12; ++i)
            add(QStringLiteral("Typ=R%1,An=U%1,Q,Bac=4111,B,").arg(i) + pad);
        add(QStringLiteral("Typ=C1,Q,Bac=1211"));
        ASSERT_TRUE(QFileInfo::exists(path("b4/10/02")));
    }
};

TEST_F(RebuildTest, AfterDeletingABlockTheIndexHoldsTheOtherBlocksKeys)
{
    fillThreeBlocks();
    const std::set<QString> before = leafEntries();
    ASSERT_EQ(before.size(), 25u);
    ASSERT_TRUE(QFile::remove(path("b4/10/01")));
    NeuInh();
    std::set<QString> expected;
    for (const QString& e : before)
        if (!e.endsWith(QStringLiteral("41001")))
            expected.insert(e);
    EXPECT_EQ(leafEntries(), expected);
    EXPECT_EQ(header(), QStringLiteral("Ss=00,Ib=0000,11=000,12=000,41=002"));
    EXPECT_FALSE(QFileInfo::exists(path("neuinh.tmp")));
    EXPECT_TRUE(errLines().isEmpty());
    const QStringList lines = sp.ui().headlessList().lines;
    EXPECT_TRUE(lines.contains(msg("36", {QString::number(expected.size())})));
    EXPECT_FALSE(lines.join(u'\n').contains(msg("192", {"0", "NeuInhBE.err"})));
    // The rebuilt index is the one in use.
    int n = 0;
    QString entry;
    ASSERT_TRUE(SuchInh(QStringLiteral("R11").leftJustified(18) + u'T', 2, n, entry, 1, 59));
    EXPECT_GT(n, 0);
}

TEST_F(RebuildTest, CancelKeepsTheOldIndex)
{
    fillThreeBlocks();
    const QMap<QString, QByteArray> before = indexFiles();
    // The cancel button is pressed while the second block is read.
    sp.ui().headlessList().cancelAfterAdds = 5;
    NeuInh();
    EXPECT_EQ(indexFiles(), before);
    EXPECT_FALSE(QFileInfo::exists(path("neuinh.tmp")));
    EXPECT_FALSE(sp.ui().headlessList().visible);
}

// A block file that exists but cannot be read stops the rebuild, which keeps the
// old index and names the file, rather than leaving its records out of the
// new index without a word.
TEST_F(RebuildTest, ABlockFileThatCannotBeReadKeepsTheOldIndex)
{
    fillThreeBlocks();
    const QString block = path("b4/10/01");
    ASSERT_TRUE(QFile::remove(block));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), block)); // opens, but every read fails
    const QMap<QString, QByteArray> before = indexFiles();
    const QString unreadable = QStringLiteral("b4\\10\\01 kann nicht gelesen werden: ") +
                               QString::fromLocal8Bit(std::strerror(EIO));
    QString said;
    sp.ui().expect(QuestionKind::Message, QStringLiteral("btschreiben"), [&](const Question& q) {
        said = q.text;
        return Answer::button(1);
    });
    NeuInh();
    EXPECT_TRUE(sp.ui().allUsed());
    EXPECT_TRUE(said.contains(unreadable)) << said.toStdString();
    EXPECT_EQ(indexFiles(), before);
    EXPECT_FALSE(QFileInfo::exists(path("neuinh.tmp")));
    const QString list = sp.ui().headlessList().lines.join(u'\n');
    EXPECT_TRUE(list.contains(unreadable)) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("das bisherige bleibt gültig"))) << list.toStdString();
}

// What the start cannot remove of a killed rebuild's folder (a page in a
// folder marked unchangeable) is named, with the system's reason.
TEST_F(RebuildTest, TheNextStartNamesAKilledRebuildsFolderItCannotRemove)
{
    ASSERT_TRUE(QDir().mkpath(path("neuinh.tmp/i/00")));
    testutil::writeFile(path("neuinh.tmp/i/00/00"), QByteArray(2400, ' '));
    if (!QFileInfo::exists(path("lockfile")))
        testutil::writeFile(path("lockfile"), "");
    if (!testutil::markUnchangeable(path("neuinh.tmp/i/00"), true))
        GTEST_SKIP() << "folders cannot be marked unchangeable here";
    sp.ui().always(QuestionKind::Message, QStringLiteral("reste"), Answer::button(1));
    removeRebuildLeftovers();
    testutil::markUnchangeable(path("neuinh.tmp/i/00"), false);
    ASSERT_EQ(sp.ui().asked.size(), 1u);
    const QString told = sp.ui().asked.front().text;
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(path("neuinh.tmp/i/00/00"))) &&
                told.contains(QString::fromLocal8Bit(std::strerror(EPERM))))
        << told.toStdString();
    removeRebuildLeftovers();
    EXPECT_FALSE(QFileInfo::exists(path("neuinh.tmp")));
}

// The private folder of a rebuild that was killed goes at the next start, but
// not while another copy holds the component file (a rebuild that still runs
// works in that folder).
TEST_F(RebuildTest, TheNextStartRemovesAKilledRebuildsFolderUnlessTheFileIsHeld)
{
    ASSERT_TRUE(QDir().mkpath(path("neuinh.tmp/i/00")));
    testutil::writeFile(path("neuinh.tmp/i/00/00"), QByteArray(2400, ' '));
    testutil::writeFile(path("neuinh.tmp/abi"), "header");
    if (!QFileInfo::exists(path("lockfile")))
        testutil::writeFile(path("lockfile"), "");
    const int held = ::open(QFile::encodeName(path("lockfile")).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    removeRebuildLeftovers();
    EXPECT_TRUE(QFileInfo::exists(path("neuinh.tmp/i/00/00"))) << "removed under a running rebuild";
    ::close(held);
    removeRebuildLeftovers();
    EXPECT_FALSE(QFileInfo::exists(path("neuinh.tmp")));
    // The index in use is untouched.
    EXPECT_TRUE(QFileInfo::exists(path("abi")));
}

TEST_F(RebuildTest, FaultyRecordsAreLoggedAndTheRestIndexed)
{
    const QString long19 = QStringLiteral("ABCDEFGHIJKLMNOPQRS");
    testutil::writeFile(path("b4/10/00"), "Typ=A1,Q,Bac=4111\r\nTyp=NOQ,Bac=4111\r\nTyp=W1,Q,Bac=1211\r\n"
                                          "Typ=" + long19.toLatin1() + ",Yk=A1-B1-C1,Q,Bac=4111\r\n\r\n");
    testutil::writeFile(path("b4/10/01"), "Typ=A1,Q,Bac=4111\r\nTyp=LAST,Q,Bac=4111");
    testutil::writeFile(path("b1/20/00"), "Typ=C1,Q,Bac=1211\r\n\r\n");
    NeuInh();
    const QString b0 = bin + QStringLiteral("\\b4\\10\\00");
    EXPECT_EQ(errLines(), (QStringList{msg("32", {b0}), msg("35", {QStringLiteral("W1").leftJustified(18) + u'T'}),
                                       msg("522", {",Typ=" + long19 + ", Block: " + b0}),
                                       msg("191", {QStringLiteral("A1").leftJustified(18) + u'T', "41001", "41000"})}));
    std::set<QString> entries = leafEntries();
    EXPECT_TRUE(entries.count(QStringLiteral("W1").leftJustified(18) + QStringLiteral("T41000")));
    EXPECT_TRUE(entries.count(QStringLiteral("LAST").leftJustified(18) + QStringLiteral("T41001")))
        << "a last record without line end is indexed";
    EXPECT_EQ(entries.size(), 5u);
    // The summary names the log where it stands.
    EXPECT_TRUE(sp.ui().headlessList().lines.contains(
        msg("192", {"4", QDir::toNativeSeparators(QDir::current().filePath(QStringLiteral("NeuInhBE.err")))})))
        << sp.ui().headlessList().lines.join(u'\n').toStdString();
    EXPECT_EQ(header(), QStringLiteral("Ss=00,Ib=0000,11=000,12=000,41=001"));
}

// The rebuild's log names a record's pi factor with the pi mark as the block
// holds it (code 227), the spelling a record takes, not as "?" or "{pi}".
TEST_F(RebuildTest, TheLogWritesThePiMarkAsTheBlockHoldsIt)
{
    const QByteArray mark(1, char(0xe3));
    testutil::writeFile(path("b4/10/00"), "Typ=P0,Q,Bac=4111," + mark + "qem=0\r\n");
    NeuInh();
    const QByteArray log = readFile(tmp.filePath(QStringLiteral("NeuInhBE.err")));
    EXPECT_TRUE(log.contains(mark + "qem: \"0\"")) << log.toStdString();
    EXPECT_FALSE(log.contains("?qem")) << log.toStdString();
    EXPECT_FALSE(log.contains("{pi}")) << log.toStdString();
}

// The error log is written through the checked writer: one that cannot be
// made (here a folder stands in its place) is said with the system's reason
// in the summary, which does not claim it was made; the index is rebuilt.
TEST_F(RebuildTest, AnErrorLogThatCannotBeWrittenIsSaid)
{
    testutil::writeFile(path("b4/10/00"), "Typ=A1,Q,Bac=4111\r\nTyp=NOQ,Bac=4111\r\n");
    const QString log = QDir::current().filePath(QStringLiteral("NeuInhBE.err"));
    ASSERT_TRUE(QDir().mkpath(log));
    NeuInh();
    const QStringList lines = sp.ui().headlessList().lines;
    EXPECT_TRUE(lines.contains(QStringLiteral("Das Fehlerprotokoll %1 kann nicht geschrieben werden: %2")
                                   .arg(QDir::toNativeSeparators(log), QString::fromLocal8Bit(std::strerror(EISDIR)))))
        << lines.join(u'\n').toStdString();
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("erstellt"))) << lines.join(u'\n').toStdString();
    EXPECT_EQ(leafEntries().size(), 1u);
}

TEST_F(RebuildTest, GroupWithHundredAndFiveBlocksGetsHeaderValue104)
{
    for (int b = 0; b <= 104; ++b)
        testutil::writeFile(path(QStringLiteral("b1/1%1/%2").arg(b / 100).arg(b % 100, 2, 10, QChar(u'0'))),
                            QStringLiteral("Typ=T%1,Q,Bac=1111\r\n\r\n").arg(b).toLatin1());
    NeuInh();
    EXPECT_EQ(header(), QStringLiteral("Ss=00,Ib=0001,11=104,12=000,41=000"));
    EXPECT_EQ(leafEntries().size(), 105u);
}

TEST_F(RebuildTest, MenuKeyAsksFirst)
{
    add(QStringLiteral("Typ=R1,Q,Bac=4111"));
    const QMap<QString, QByteArray> before = indexFiles();
    sp.ui().expect(QuestionKind::Message, QStringLiteral("33"), Answer::button(7));
    EXPECT_TRUE(RunComponentFileCommand(QStringLiteral("be.db")));
    EXPECT_EQ(indexFiles(), before);
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath(QStringLiteral("NeuInhBE.err"))));
    EXPECT_FALSE(RunComponentFileCommand(QStringLiteral("be.other")));
}

// The rebuild in a program of its own whose disk takes no new leaf page of the
// new index (the full-disk preload): the pages it writes in place must be
// known to be on the disk, or an index without the entries of the page that
// was lost would be put in place and reported as complete.
TEST(RebuildOnAFullDiskChild, DISABLED_Rebuild)
{
    const QString dir = qEnvironmentVariable("TARN_TEST_CHILD_DIR");
    ASSERT_FALSE(dir.isEmpty());
    testutil::ScriptedProgram sp;
    QDir::setCurrent(dir);
    Program& p = sp.program();
    p.LangNr = 1;
    p.Cf = QStringLiteral("L=1,Tp1=tp1,Tp2=tp2,Bin=") + dir + QStringLiteral("/int,G11=1,G12=1,G41=1");
    ASSERT_TRUE(InitBtDatei());
    // The first leaf page of the fresh index, and the file it is written
    // through, take their bytes; a new leaf page does not.
    const QString leaves = qEnvironmentVariable("TARN_TEST_FULL_DIR");
    qputenv("TARN_TEST_ROOM", (leaves + QStringLiteral("/00:") + leaves + QStringLiteral("/00.tmp") +
                               QString::number(QCoreApplication::applicationPid()))
                                  .toLocal8Bit());
    const QString full = QString::fromLocal8Bit(std::strerror(ENOSPC));
    QString said;
    sp.ui().expect(QuestionKind::Message, QStringLiteral("btschreiben"), [&](const Question& q) {
        said = q.text;
        return Answer::button(1);
    });
    NeuInh();
    EXPECT_TRUE(said.contains(QStringLiteral("i") + QDir::separator() + QStringLiteral("00") + QDir::separator() +
                              QStringLiteral("01: ") + full))
        << said.toStdString();
    const QString list = sp.ui().headlessList().lines.join(u'\n');
    EXPECT_TRUE(list.contains(full)) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("das bisherige bleibt gültig"))) << list.toStdString();
    EXPECT_FALSE(list.contains(msg("36", {QStringLiteral("101")}))) << list.toStdString();
}

TEST_F(RebuildTest, OnAFillingDiskTheOldIndexStaysAndTheFullDiskIsNamed)
{
    // 101 records: the rebuild splits the first leaf page into a new one.
    for (int i = 0; i <= 100; ++i)
        add(QStringLiteral("Typ=R%1,Q,Bac=4111").arg(i, 3, 10, QChar(u'0')));
    const QMap<QString, QByteArray> before = indexFiles();
    ASSERT_EQ(leafEntries().size(), 101u);
    QProcess child;
    QProcessEnvironment env = testutil::childTestEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), testutil::fullDiskLibrary());
    // The leaf pages of the new index.
    env.insert(QStringLiteral("TARN_TEST_FULL_DIR"),
               QFileInfo(bin).canonicalFilePath() + QStringLiteral("/neuinh.tmp/i/00"));
    env.insert(QStringLiteral("TARN_TEST_CHILD_DIR"), tmp.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=RebuildOnAFullDiskChild.DISABLED_Rebuild")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray output = child.readAllStandardOutput();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
    // The index in use is the old one, whole; nothing of the new one is left.
    EXPECT_EQ(indexFiles(), before);
    EXPECT_FALSE(QFileInfo::exists(path("neuinh.tmp")));
    forgetCachedPages(1);
    int n = 0;
    QString entry;
    ASSERT_TRUE(SuchInh(QStringLiteral("R000").leftJustified(18) + u'T', 2, n, entry, 1, 59));
    EXPECT_GT(n, 0);
}

} // namespace
