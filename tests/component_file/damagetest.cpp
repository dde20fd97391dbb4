/*
 * Damages one part of a small internal component file and checks that look-ups, loading and
 * merging show the "btdefekt" message naming the damaged file, instead of treating an indexed
 * component as absent. DamagedFile stores three records, drops the cached pages and reloads. Its
 * search helper puts the identity into the work slot and calls SuchBtTsa. Each DamagedPart row
 * pairs a file with a damage function and the expected look-up result. Further tests cover a leaf
 * overwritten by another leaf, a damaged or missing index top, an undamaged control, a merge that
 * must write nothing, and indexPageIsSound on hand-built pages.
 */
#include "compfilefixture.h"
#include "component_file/btopen.h"
#include "frame/workslots.h"
#include "component_file/btinh.h"
#include "component_file/btreads.h"
#include "component_file/btrecord.h"
#include "component_file/btstore.h"
#include "component_file/btsuch.h"
#include "component_file/dosfile.h"
#include "component_file/mixbt.h"
#include "frame/markers.h"

#include <functional>

// A component file with a part cut, zeroed, overwritten or missing: a look-up
// says that the file cannot be read, naming the file, and never takes an
// indexed component for one that is not in the file.
namespace {

class DamagedFile : public CompFileTest {
protected:
    void SetUp() override
    {
        CompFileTest::SetUp();
        sp.program().IniFile = tmp.filePath(QStringLiteral("tarn.ini"));
        for (const char* r : {"Typ=R1,Q,Bac=4111", "Typ=R2,Q,Bac=4111", "Typ=C1,Q,Bac=1211"}) {
            ASSERT_EQ(AddBt(BtBlock{}, QString::fromLatin1(r), true).result, StoreResult::Stored);
        }
        // After this the pages the stores wrote are read from disk again rather than taken from
        // memory.
        forgetCachedPages(BtKind::Internal);
        ASSERT_TRUE(InitBtDatei());
    }
    int search(const QString& identity, QString& record)
    {
        // Results seen in these tests: 1 for a normal look-up whether or not it finds the record,
        // 0 for a damaged index, and -2 for a damaged block.
        sp.program().WorkStr[Slot::Ident] = identity;
        QString file, text;
        return SuchBtTsa(0, file, text, record);
    }
    // Expects the damage message once and returns its text.
    void expectDamageMessage(QString* text)
    {
        // The handler copies the message text and answers OK. allUsed later confirms that the
        // message was actually shown.
        sp.ui().expect(QuestionKind::Message, QStringLiteral("btdefekt"), [text](const Question& q) {
            *text = q.text;
            return Answer::button(Mb::OK);
        });
    }
    QString file(const QString& relative) const { return bin + u'/' + relative; }
};

struct DamageRow {
    const char* name;
    const char* file; // below the component file's folder
    std::function<void(const QString&)> damage;
    int result; // of the look-up
};
// Makes gtest print the row's name instead of its bytes.
void PrintTo(const DamageRow& r, std::ostream* os) { *os << r.name; }
class DamagedPart : public DamagedFile, public ::testing::WithParamInterface<DamageRow> {};

void cut(const QString& f)
{
    QFile file(f);
    // Integer division halves the size, so a 2401-byte file keeps 1200 bytes.
    ASSERT_TRUE(file.resize(file.size() / 2));
}
void zero(const QString& f)
{
    const qint64 size = QFileInfo(f).size();
    // The file keeps its length but every byte becomes zero.
    testutil::writeFile(f, QByteArray(size, '\0'));
}
void garbage(const QString& f)
{
    QByteArray bytes(QFileInfo(f).size(), '\0');
    // A fixed pattern of the same length, so every run damages the file identically.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 37 + 11) % 251);
    testutil::writeFile(f, bytes);
}
void removeFile(const QString& f)
{
    ASSERT_TRUE(QFile::remove(f));
}
// Sound on its own (every entry free), but the records are still in the blocks.
void wipe(const QString& f)
{
    // Every entry reads as free, so the page passes checks on its own, yet the blocks still hold
    // the records.
    testutil::writeFile(f, QByteArray(QFileInfo(f).size(), char(EndeZeichenCode)));
}

TEST_P(DamagedPart, LookUpSaysTheFileCannotBeRead)
{
    const QString damaged = file(QString::fromLatin1(GetParam().file));
    // A row that names a wrong path fails here instead of silently damaging nothing.
    ASSERT_TRUE(QFile::exists(damaged));
    GetParam().damage(damaged);
    // Without this step the look-up could use pages read before the damage.
    forgetCachedPages(BtKind::Internal);
    QString shown;
    expectDamageMessage(&shown);
    // Starting from a non-empty value shows that the look-up itself clears the record.
    QString record = QStringLiteral("old");
    EXPECT_EQ(search(QStringLiteral("Typ=R2"), record), GetParam().result);
    EXPECT_TRUE(record.isEmpty());
    EXPECT_TRUE(sp.ui().allUsed()) << "no message about the damage";
    // The message must name the part by its relative path with native separators.
    EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(QString::fromLatin1(GetParam().file)))) << shown.toStdString();
}

// Leaf page 0000 holds the keys, block 41000 the records of group 41.
INSTANTIATE_TEST_SUITE_P(
    Parts, DamagedPart,
    ::testing::Values(DamageRow{"leafPageCut", "i/00/00", cut, 0}, DamageRow{"leafPageZeroed", "i/00/00", zero, 0},
                      DamageRow{"leafPageGarbage", "i/00/00", garbage, 0},
                      DamageRow{"leafPageWiped", "i/00/00", wipe, 0},
                      DamageRow{"leafPageMissing", "i/00/00", removeFile, 0},
                      DamageRow{"secondLevelPageCut", "i/ss/00", cut, 0},
                      DamageRow{"secondLevelPageMissing", "i/ss/00", removeFile, 0},
                      DamageRow{"blockMissing", "b4/10/00", removeFile, 0},
                      // The block still has the first record: the second one was cut off.
                      DamageRow{"blockCut", "b4/10/00", cut, -2}, DamageRow{"blockZeroed", "b4/10/00", zero, -2}),
    [](const auto& i) { return std::string(i.param.name); });

// A leaf page overwritten with another leaf's page is sound on its own; its keys
// lie outside the range its parent entry gives it.
TEST_F(DamagedFile, LeafPageHoldingAnotherLeafsKeysIsDamaged)
{
    // 150 records are enough to split leaf 0000, which creates i/00/01.
    for (int k = 0; k < 150; ++k) {
        ASSERT_EQ(AddBt(BtBlock{}, QStringLiteral("Typ=P%1,Q,Bac=4111").arg(k, 3, 10, QChar(u'0')), true).result,
                  StoreResult::Stored);
    }
    // The split gave the lower keys to the new page 0001; 0000 kept the upper ones.
    ASSERT_TRUE(QFile::exists(file(QStringLiteral("i/00/01"))));
    forgetCachedPages(BtKind::Internal);
    QString record;
    // The look-up succeeds before the overwrite, so a failure afterwards can come only from the
    // copied page.
    ASSERT_EQ(search(QStringLiteral("Typ=P003"), record), 1);
    ASSERT_FALSE(record.isEmpty());
    // The copy holds 0000's upper keys, which lie outside the range the parent entry gives 0001.
    testutil::writeFile(file(QStringLiteral("i/00/01")), testutil::readFile(file(QStringLiteral("i/00/00"))));
    forgetCachedPages(BtKind::Internal);
    forgetKeptReads();
    QString shown;
    expectDamageMessage(&shown);
    EXPECT_EQ(search(QStringLiteral("Typ=P003"), record), 0);
    EXPECT_TRUE(record.isEmpty());
    EXPECT_TRUE(sp.ui().allUsed()) << "P003 was called missing";
    EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(QStringLiteral("i/00/01")))) << shown.toStdString();
}

TEST_F(DamagedFile, TopPageDamagedStopsLoading)
{
    zero(file(QStringLiteral("i/hi")));
    QString shown;
    expectDamageMessage(&shown);
    EXPECT_FALSE(InitBtDatei());
    EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(QStringLiteral("i/hi"))));
}

TEST_F(DamagedFile, InternalFileWithoutIndexStopsLoading)
{
    // With the whole index folder gone, the message names the top page i/hi.
    QDir(file(QStringLiteral("i"))).removeRecursively();
    QString shown;
    expectDamageMessage(&shown);
    EXPECT_FALSE(InitBtDatei());
    EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(QStringLiteral("i/hi"))));
}

TEST_F(DamagedFile, UndamagedFileFindsAndMissesWithoutMessages)
{
    QString record;
    EXPECT_EQ(search(QStringLiteral("Typ=R2"), record), 1);
    EXPECT_EQ(record, QStringLiteral("Typ=R2,Q,Bac=4111"));
    // A miss also returns 1, so only the empty record tells it apart from a hit.
    EXPECT_EQ(search(QStringLiteral("Typ=NONE"), record), 1);
    EXPECT_TRUE(record.isEmpty());
    EXPECT_TRUE(indexReadable(BtKind::Internal));
}

TEST_F(DamagedFile, MergeStopsBeforeWritingWhenAnyPageIsDamaged)
{
    const QString leaf = file(QStringLiteral("i/00/00"));
    garbage(leaf);
    // These snapshots are taken after the damage, so the comparisons show that the merge wrote
    // nothing at all.
    const QByteArray leafBefore = testutil::readFile(leaf);
    const QByteArray headerBefore = testutil::readFile(file(QStringLiteral("abi")));
    const QByteArray blockBefore = testutil::readFile(file(QStringLiteral("b4/10/00")));
    testutil::writeFile(tmp.filePath(QStringLiteral("new.txt")), "Typ=NEW,Q,Bac=4111\r\n");
    QString shown;
    expectDamageMessage(&shown);

    EXPECT_FALSE(MixBt(QStringLiteral("be.mixbl"), tmp.filePath(QStringLiteral("new.txt")), QString()));

    EXPECT_TRUE(sp.ui().allUsed());
    EXPECT_EQ(testutil::readFile(leaf), leafBefore);
    EXPECT_EQ(testutil::readFile(file(QStringLiteral("abi"))), headerBefore);
    EXPECT_EQ(testutil::readFile(file(QStringLiteral("b4/10/00"))), blockBefore);
}

struct PageRow {
    const char* name;
    std::function<QString()> page;
    bool sound;
};
void PrintTo(const PageRow& r, std::ostream* os) { *os << r.name; }
class PageCheck : public ::testing::TestWithParam<PageRow> {};
TEST_P(PageCheck, TellsSoundFromDamaged)
{
    EXPECT_EQ(indexPageIsSound(GetParam().page()), GetParam().sound);
}

// Builds a 24-character entry: the designation padded to 18, then 'T', then a five-character tail.
QString entry(const char* designation, const char* tail)
{
    return QString::fromLatin1(designation).leftJustified(18) + u'T' + QString::fromLatin1(tail);
}
QString page(const QStringList& entries)
{
    // The entries come first and free slots fill the rest, cut to PageLength.
    return (entries.join(QString()) + freePage()).left(PageLength);
}

// "entryBehindFree" writes an entry over the second 24-character slot, behind a free first slot.
// "short" and "long" differ from a free page by one character.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageCheck,
    ::testing::Values(PageRow{"free", [] { return freePage(); }, true},
                      PageRow{"sentinelOnly", [] { return page({QString(19, EndeZeichen) + "00000"}); }, true},
                      PageRow{"ascending", [] { return page({entry("A", "41000"), entry("B", "41001")}); }, true},
                      PageRow{"descending", [] { return page({entry("B", "41000"), entry("A", "41001")}); }, false},
                      PageRow{"duplicate", [] { return page({entry("A", "41000"), entry("A", "41000")}); }, false},
                      PageRow{"tailNotDigits", [] { return page({entry("A", "41x00")}); }, false},
                      PageRow{"controlInKey", [] { return page({entry("A\x01", "41000")}); }, false},
                      PageRow{"entryBehindFree",
                              [] { return QString(freePage()).replace(24, 24, entry("A", "41000")); }, false},
                      PageRow{"short", [] { return freePage().left(2399); }, false},
                      PageRow{"long", [] { return freePage() + u' '; }, false}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
