/*
 * Exercises the component file's key index: a header file "abi" and a tree of fixed-size pages
 * under "i", with the top page "hi", second-level pages under "ss" and leaves at
 * i/<hundreds>/<units>. Each test runs on a fresh fixture index under a write lock. It inserts
 * 24-character entries (a 19-character key plus a five-character block) through InsInh, looks them
 * up through SuchInh and removes them through EntfInh. It then compares the pages on disk byte for
 * byte with stored fixtures, or checks their order directly. Page splits, failed splits, full
 * pages and header writes are driven into their edge cases, and searchPage is checked alone on
 * built pages.
 */
#include "compfilefixture.h"
#include "component_file/btinh.h"
#include "component_file/btopen.h"
#include "component_file/btrecord.h"
#include "component_file/componentfilesession.h"
#include "component_file/dosfile.h"
#include "frame/markers.h"
#include "frame/paramstring.h"

#include <QRandomGenerator>
#include <set>

namespace {

using testutil::readFile;

QByteArray fixture(const QString& rel)
{
    return readFile(testutil::fixturesDir() + QStringLiteral("/component_file/") + rel);
}

// Pads a designation to 18 characters and appends the kind letter, giving a 19-character key: for
// "A" that is "A", 17 spaces and "T".
QString typeKey(const QString& t)
{
    return t.leftJustified(18, u' ') + u'T';
}

class IndexTest : public CompFileTest {
protected:
    // The lock is taken after the base fixture has built the index and is held for the whole test;
    // a lock number of zero or below stops the test before any index call.
    void SetUp() override
    {
        CompFileTest::SetUp();
        lock = takeWriteLock(bin, 1);
        ASSERT_GT(lock, 0);
    }
    // Releases the lock before the base teardown runs.
    void TearDown() override
    {
        FClose(lock);
        CompFileTest::TearDown();
    }
    // Joins key and block into one entry; InsInh returns false when the key is already present,
    // and the entry it found there is dropped here, so tests that need it call InsInh directly.
    bool insert(const QString& key, const QString& block, int& n)
    {
        QString found;
        return InsInh(key + block, n, found);
    }
    // Searches down to the leaf (mode 2); as the tests read it, the position is above zero for a
    // key found and below zero for an absent one, and the search call itself must succeed.
    int find(const QString& key, QString& entry, int kind = 1)
    {
        int n = 0;
        EXPECT_TRUE(SuchInh(key, 2, n, entry, kind, 26));
        return n;
    }
    // Handle from takeWriteLock, held from SetUp to TearDown.
    int lock = -1;
};

TEST_F(IndexTest, FreshIndexIsWrittenByteForByte)
{
    EXPECT_EQ(readFile(path("abi")), fixture("fresh_index/abi"));
    EXPECT_EQ(readFile(path("i/hi")), fixture("fresh_index/hi"));
    EXPECT_EQ(readFile(path("i/ss/00")), fixture("fresh_index/ss00"));
    EXPECT_EQ(readFile(path("i/00/00")), fixture("fresh_index/leaf0000"));
}

TEST_F(IndexTest, FreshHeaderWithoutGroupKeys)
{
    sp.program().Cf = QStringLiteral("Bin=") + bin;
    EXPECT_EQ(freshHeader(), QStringLiteral("Ss=00,Ib=0000"));
}

// InitInh must delete page folders the fresh index does not have (i/07) and write leaf 0 afresh,
// so the key inserted before is no longer found.
TEST_F(IndexTest, InitInhReplacesAnOldIndex)
{
    int n = 0;
    ASSERT_TRUE(insert(typeKey("OLD"), "11000", n));
    QDir().mkpath(path("i/07"));
    testutil::writeFile(path("i/07/00"), "stale");
    QString header;
    ASSERT_TRUE(InitInh(bin, header));
    EXPECT_FALSE(QFileInfo::exists(path("i/07")));
    EXPECT_EQ(readFile(path("i/00/00")), fixture("fresh_index/leaf0000"));
    QString entry;
    EXPECT_LT(find(typeKey("OLD"), entry), 0);
}

// DirList keeps the list's first element and replaces the rest with the names found; count is the
// number of names, and a missing folder gives zero without touching the list.
TEST_F(IndexTest, DirListOfTheIndexFolderNamesPageFoldersNotPages)
{
    QStringList list{QStringLiteral("keep")};
    int count = -1;
    DirList(bin + QStringLiteral("\\i"), QStringLiteral("Dir"), list, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(list.mid(1), (QStringList{"00", "ss"}));
    DirList(bin + QStringLiteral("\\i"), QStringLiteral("File"), list, count);
    EXPECT_EQ(list.mid(1), (QStringList{"hi"}));
    DirList(bin + QStringLiteral("\\nowhere"), QStringLiteral("Dir"), list, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(list.mid(1), (QStringList{"hi"})) << "a missing folder leaves the list alone";
}

// Mode 0 gives a 24-character entry of 19 free markers ending in 00000, mode 2 the all-free leaf
// entry; both report -1, the insert slot before the first entry.
TEST_F(IndexTest, SearchInAFreshIndexFindsTheFreeEntryOfLeafZero)
{
    QString entry;
    int n = 0;
    ASSERT_TRUE(SuchInh(typeKey("ANY"), 0, n, entry, 1, 26));
    EXPECT_EQ(n, -1);
    EXPECT_EQ(entry, QString(19, EndeZeichen) + QStringLiteral("00000"));
    EXPECT_EQ(find(typeKey("ANY"), entry), -1);
    EXPECT_EQ(entry, QString(24, EndeZeichen));
}

TEST_F(IndexTest, HundredthInsertSplitsFiftyFiftyAsDesigned)
{
    // Inserted from the highest down, so every insert goes to the front.
    for (int i = 99; i >= 0; --i) {
        int n = 0;
        ASSERT_TRUE(insert(typeKey(QStringLiteral("T%1").arg(i, 3, 10, QChar(u'0'))), "11000", n)) << i;
        ASSERT_LT(n, 0);
    }
    EXPECT_EQ(readFile(path("i/00/00")), fixture("split_at_100/leaf0000"));
    EXPECT_EQ(readFile(path("i/00/01")), fixture("split_at_100/leaf0001"));
    EXPECT_EQ(readFile(path("i/ss/00")), fixture("split_at_100/ss00"));
    EXPECT_EQ(readFile(path("i/hi")), fixture("split_at_100/hi"));
    EXPECT_EQ(readFile(path("abi")), fixture("split_at_100/abi"));
}

TEST_F(IndexTest, KeyIndexedAlreadyChangesNothing)
{
    int n = 0;
    ASSERT_TRUE(insert(typeKey("A"), "11000", n));
    const QByteArray before = readFile(path("i/00/00"));
    QString found;
    // A second insert of the same key with another block fails, reports the existing entry at
    // position 1 and leaves the leaf bytes unchanged.
    EXPECT_FALSE(InsInh(typeKey("A") + "12000", n, found));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(found, typeKey("A") + "11000");
    EXPECT_EQ(readFile(path("i/00/00")), before);
}

TEST_F(IndexTest, KeyEqualToAnUpperEntryDescendsIntoThatChild)
{
    for (int i = 0; i < 100; ++i) {
        int n = 0;
        ASSERT_TRUE(insert(typeKey(QStringLiteral("T%1").arg(i, 3, 10, QChar(u'0'))), "11000", n));
    }
    // T049 is the highest key of the new page 0001 and the key of its upper entry.
    QString entry;
    int n = 0;
    // Mode 1 stops above the leaves: the upper entry found ends in the child page 00001, while the
    // default mode 2 search reaches the leaf entry itself.
    ASSERT_TRUE(SuchInh(typeKey("T049"), 1, n, entry, 1, 26));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(entry.right(5), QStringLiteral("00001"));
    EXPECT_GT(find(typeKey("T049"), entry), 0);
    EXPECT_EQ(entry, typeKey("T049") + "11000");
}

TEST_F(IndexTest, RemovingTheHighestKeyKeepsTheUpperEntryForLaterKeys)
{
    for (int i = 0; i < 100; ++i) {
        int n = 0;
        ASSERT_TRUE(insert(typeKey(QStringLiteral("T%1").arg(i, 3, 10, QChar(u'0'))), "11000", n));
    }
    bool removed = false;
    ASSERT_TRUE(EntfInh(typeKey("T049"), &removed));
    EXPECT_TRUE(removed);
    QString entry;
    EXPECT_LT(find(typeKey("T049"), entry), 0);
    // Re-inserted, it goes back to page 0001, whose upper entry still names it.
    int n = 0;
    ASSERT_TRUE(insert(typeKey("T049"), "12000", n));
    // The session's last leaf path ends in 00\01, so the reinsert went to the page whose upper
    // entry was kept after the removal.
    EXPECT_EQ(componentFileSession().IbDateiInt.right(5), QStringLiteral("00\\01"));
}

TEST_F(IndexTest, SplitNeedingPageNumber100CreatesItsFolder)
{
    QString h = header();
    // With Ib at 0099 the split's new leaf gets number 100, whose path i/01/00 needs a folder not
    // yet made; the header then counts 0100.
    SetParam(h, QStringLiteral("Ib"), QStringLiteral("0099"));
    ASSERT_TRUE(writeHeader(bin, h));
    for (int i = 0; i < 100; ++i) {
        int n = 0;
        ASSERT_TRUE(insert(typeKey(QStringLiteral("T%1").arg(i, 3, 10, QChar(u'0'))), "11000", n));
    }
    EXPECT_EQ(readFile(path("i/01/00")), fixture("split_at_100/leaf0001"));
    EXPECT_EQ(GetParam(header(), QStringLiteral("Ib")), QStringLiteral("0100"));
}

// The header is written back over the file's first bytes: an "abi" that exists
// but cannot be read is not written over with the header alone, and the write
// failure names it; an "abi" that does not exist is made from the header.
TEST_F(IndexTest, HeaderIsNotWrittenOverAFileThatCannotBeRead)
{
    const QString abi = path("abi");
    ASSERT_TRUE(QFile::remove(abi));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), abi)); // opens, but every read fails
    (void)takeWriteFailure();
    EXPECT_FALSE(writeHeader(bin, QStringLiteral("Ss=00,Ib=0000,11=000")));
    EXPECT_EQ(QFileInfo(abi).symLinkTarget(), QStringLiteral("/proc/self/mem")) << "the file is not replaced";
    EXPECT_TRUE(takeWriteFailure().contains(QStringLiteral("abi"))) << "the failure names the file";

    // With the file gone, the header alone becomes the whole file.
    ASSERT_TRUE(QFile::remove(abi));
    EXPECT_TRUE(writeHeader(bin, QStringLiteral("Ss=00,Ib=0000,11=000")));
    EXPECT_EQ(readFile(abi), QByteArray("Ss=00,Ib=0000,11=000"));
}

TEST_F(IndexTest, SurplusPageStopsTheSplitAndLosesNoEntry)
{
    for (int i = 0; i < 99; ++i) {
        int n = 0;
        ASSERT_TRUE(insert(typeKey(QStringLiteral("T%1").arg(i, 3, 10, QChar(u'0'))), "11000", n));
    }
    const QByteArray leaf = readFile(path("i/00/00"));
    // A stray file at i/00/01, the page the split would create, makes the 100th insert fail with
    // message 84; the header stays as in the fresh fixture, so no page number was taken.
    testutil::writeFile(path("i/00/01"), "surplus");
    sp.ui().expect(QuestionKind::Message, QStringLiteral("84"), Answer::button(1));
    int n = 0;
    EXPECT_FALSE(insert(typeKey("T099"), "11000", n));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(sp.ui().allUsed());
    EXPECT_EQ(readFile(path("i/00/00")), leaf) << "the old page is untouched";
    EXPECT_EQ(header(), QString::fromLatin1(fixture("fresh_index/abi")));
    QString entry;
    for (int i = 0; i < 99; ++i)
        EXPECT_GT(find(typeKey(QStringLiteral("T%1").arg(i, 3, 10, QChar(u'0'))), entry), 0);
}

// A split that fails after it staged pages (here the second-level page is
// full) drops them without reading the disk: the top page is the one the
// insert found, and a top page that cannot be read at that moment raises no
// message from the cleanup.
TEST_F(IndexTest, AFailedSplitDropsItsPagesWithoutReadingTheDisk)
{
    for (int i = 0; i < 99; ++i) {
        int n = 0;
        ASSERT_TRUE(insert(typeKey(QStringLiteral("T%1").arg(i, 3, 10, QChar(u'0'))), "11000", n));
    }
    // The second-level page is rewritten as full and its cached copy dropped, so the split cannot
    // place its upper entry; the top page file is then removed so any reread of it would fail.
    testutil::writeFile(path("i/ss/00"), filledSecondLevel(99));
    forgetCachedPages(1);
    const QString top = componentFileSession().InhSeiteInt[0];
    ASSERT_TRUE(QFile::remove(path("i/hi")));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("82"), Answer::button(1));
    int n = 0;
    EXPECT_FALSE(insert(typeKey("T099"), "11000", n));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(sp.ui().allUsed());
    EXPECT_EQ(componentFileSession().InhSeiteInt[0], top);
    QString entry;
    EXPECT_GT(find(typeKey("T050"), entry), 0);
    EXPECT_FALSE(QFile::exists(path("i/00/01"))) << "the staged leaf stays unwritten";
}

TEST_F(IndexTest, FullLeafPageIsRefusedBeforeTheInsert)
{
    // A page left full (100 entries) by an earlier failed split.
    QString page;
    // Exactly 100 entries fill all 2400 characters, leaving no free entry.
    for (int i = 0; i < 100; ++i)
        page += typeKey(QStringLiteral("T%1").arg(i, 3, 10, QChar(u'0'))) + "11000";
    testutil::writeFile(path("i/00/00"), page.toLatin1());
    forgetCachedPages(1);
    sp.ui().expect(QuestionKind::Message, QStringLiteral("82"), Answer::button(1));
    int n = 0;
    // T0505 sorts between T050 and T051, so it belongs inside the full page; message 82 is raised
    // and the page file keeps its bytes.
    EXPECT_FALSE(insert(typeKey("T0505"), "11000", n));
    EXPECT_EQ(readFile(path("i/00/00")), page.toLatin1());
}

TEST_F(IndexTest, KeyAboveTheFreeMarkerIsNotInserted)
{
    int n = 0;
    // The key with a euro sign is refused, and leaf 0 stays identical to the fresh fixture, so
    // nothing was written.
    EXPECT_FALSE(insert(typeKey(QStringLiteral("A") + QChar(0x20AC)), "11000", n));
    EXPECT_EQ(readFile(path("i/00/00")), fixture("fresh_index/leaf0000"));
}

// used is the number of entries built into the page; n is the result searchPage must return.
struct SearchRow {
    const char* name;
    int used;     // entries K000.. in the page
    QString key;
    int n;
};
void PrintTo(const SearchRow& r, std::ostream* os) { *os << r.name; }
class SearchPageTable : public ::testing::TestWithParam<SearchRow> {};

TEST_P(SearchPageTable, FindsPositionOrInsertPosition)
{
    const SearchRow& row = GetParam();
    QString page;
    // Keys are the even numbers K000, K002, and so on up to K(2*used-2), each padded to 19
    // characters with block 11000; the rest of the 2400 characters is filled with free markers.
    for (int i = 0; i < row.used; ++i)
        page += QStringLiteral("K%1").arg(i * 2, 3, 10, QChar(u'0')).leftJustified(18) + u'T' + "11000";
    page += QString(2400 - page.size(), EndeZeichen);
    QString entry;
    EXPECT_EQ(searchPage(page, row.key, entry), row.n);
    // Position |n| counts from one; for an absent key the entry returned is the one now at its
    // insert position, and 0 comes with an empty entry.
    if (row.n != 0)
        EXPECT_EQ(entry, page.mid((std::abs(row.n) - 1) * 24, 24));
    else
        EXPECT_TRUE(entry.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchPageTable,
    ::testing::Values(SearchRow{"emptyPage", 0, QStringLiteral("K000").leftJustified(18) + u'T', -1},
                      SearchRow{"first", 10, QStringLiteral("K000").leftJustified(18) + u'T', 1},
                      SearchRow{"last", 100, QStringLiteral("K198").leftJustified(18) + u'T', 100},
                      SearchRow{"between", 10, QStringLiteral("K003").leftJustified(18) + u'T', -3},
                      SearchRow{"prefixMatches", 10, QStringLiteral("K004"), 3},
                      SearchRow{"behindFullPage", 100, QStringLiteral("K999").leftJustified(18) + u'T', 0},
                      SearchRow{"caseIsBinary", 10, QStringLiteral("k000").leftJustified(18) + u'T', -11}),
    [](const auto& i) { return std::string(i.param.name); });

// Many random designations: every one is found, every page stays sorted, the
// header counters name the last pages; removing half keeps the rest findable.
TEST_F(IndexTest, RandomDesignationsStayFindableAndSorted)
{
    // Fixed seeds, 4711 for the keys and 17 for the shuffle, keep the run repeatable.
    QRandomGenerator rng(4711);
    std::set<QString> keys;
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-/. abcxyz");
    // Trimmed, non-empty designations of up to 18 characters are padded and given kind T, S or A;
    // the set drops duplicates until 20000 distinct keys remain.
    while (keys.size() < 20000) {
        QString d;
        const int len = 1 + int(rng.bounded(18));
        for (int i = 0; i < len; ++i)
            d += alphabet[int(rng.bounded(int(alphabet.size())))];
        d = d.trimmed();
        if (d.isEmpty())
            continue;
        const char kinds[] = {'T', 'S', 'A'};
        keys.insert(d.leftJustified(18) + QChar(kinds[rng.bounded(3)]));
    }
    std::vector<QString> order(keys.begin(), keys.end());
    std::shuffle(order.begin(), order.end(), std::mt19937(17));
    for (const QString& k : order) {
        int n = 0;
        ASSERT_TRUE(insert(k, "11000", n)) << k.toStdString();
    }
    for (const QString& k : order) {
        QString entry;
        ASSERT_GT(find(k, entry), 0) << k.toStdString();
    }

    // Pages on disk: sorted, no key twice, every leaf key in a leaf.
    const QString h = header();
    // Ib and Ss name the last leaf and the last second-level page; at 100 entries a leaf, 20000
    // keys need at least 200 leaves, and half-full pages after splits need more.
    const int lastLeaf = GetParam(h, QStringLiteral("Ib")).toInt();
    const int lastSs = GetParam(h, QStringLiteral("Ss")).toInt();
    EXPECT_GT(lastLeaf, 200);
    EXPECT_GT(lastSs, 0);
    size_t leafEntries = 0;
    for (int leaf = 0; leaf <= lastLeaf; ++leaf) {
        // Leaf number 1234 is stored at i/12/34.
        const QString p = QStringLiteral("i/%1/%2").arg(leaf / 100, 2, 10, QChar(u'0')).arg(leaf % 100, 2, 10, QChar(u'0'));
        const QString page = QString::fromLatin1(readFile(path(p)));
        ASSERT_EQ(page.size(), 2400) << p.toStdString();
        QString previous;
        for (int e = 0; e < 100; ++e) {
            const QString entry = page.mid(e * 24, 24);
            // The first all-free entry ends the used part of a leaf.
            if (entry == QString(24, EndeZeichen))
                break;
            EXPECT_LT(previous, entry) << p.toStdString();
            previous = entry;
            ++leafEntries;
        }
    }
    EXPECT_EQ(leafEntries, keys.size());
    // No leaf or second-level page past the header's counters may exist.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("i/%1/%2").arg((lastLeaf + 1) / 100, 2, 10, QChar(u'0'))
                                            .arg((lastLeaf + 1) % 100, 2, 10, QChar(u'0')))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("i/ss/%1").arg(lastSs + 1, 2, 10, QChar(u'0')))));

    // Every second key in the shuffled order is removed; the others must still be found.
    for (size_t i = 0; i < order.size(); i += 2) {
        bool removed = false;
        ASSERT_TRUE(EntfInh(order[i], &removed));
        ASSERT_TRUE(removed);
    }
    for (size_t i = 0; i < order.size(); ++i) {
        QString entry;
        if (i % 2 == 0)
            EXPECT_LT(find(order[i], entry), 0);
        else
            ASSERT_GT(find(order[i], entry), 0) << order[i].toStdString();
    }
}

} // namespace
