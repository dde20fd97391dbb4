#include "compfilefixture.h"
#include "component_file/btopen.h"
#include "frame/workslots.h"
#include "component_file/btinh.h"
#include "component_file/btreads.h"
#include "component_file/btrecord.h"
#include "component_file/btstore.h"
#include "component_file/btsuch.h"
#include "component_file/componentfilesession.h"
#include "component_file/dosfile.h"
#include "frame/itemnumber.h"
#include "frame/codepage.h"
#include "frame/heapbytes.h"

#include <QHashSeed>
#include <malloc.h>

namespace {

class LookupTest : public CompFileTest {
protected:
    // A block file written as another program would, and index entries for it.
    void putBlock(const QString& root, const QString& address, const QByteArray& text)
    {
        const QString file = blockFilePath(root, address);
        testutil::writeFile(QString(file).replace(u'\\', u'/'), text);
    }
    void index(const QString& key, const QString& address)
    {
        const int lock = takeWriteLock(sp.program().BinDir, 1);
        ASSERT_GT(lock, 0);
        int n = 0;
        QString found;
        ASSERT_TRUE(InsInh(key.leftJustified(19) + address, n, found));
        forgetCachedPages(1);
        FClose(lock);
    }
    static QString key(const QString& d, char kind) { return d.leftJustified(18) + QChar(kind); }
    // An external component file with its own index.
    void makeExternal(const std::function<void()>& fill)
    {
        ext = tmp.filePath(QStringLiteral("ext"));
        QDir().mkpath(ext);
        sp.program().BinDir = ext;
        QString h;
        ASSERT_TRUE(InitInh(ext, h));
        sp.program().SinDir.clear();
        fill();
        sp.program().Cf += QStringLiteral(",Bex=") + ext;
        ASSERT_TRUE(InitBtDatei());
    }
    int search(const QString& identity, QString& record, int kind = 0)
    {
        sp.program().WorkStr[Slot::Ident] = identity;
        QString file, text;
        const int r = SuchBtTsa(kind, file, text, record);
        EXPECT_EQ(sp.program().WorkStr[Slot::Ident], identity) << "the identity part stays";
        return r;
    }
    QString ext;
};

TEST_F(LookupTest, ItemNumberNotIndexedTypeIndexedGivesTheTypesRecord)
{
    putBlock(bin, "41000", "Typ=R1,Q,Bac=4111\r\n\r\n");
    index(key("R1", 'T'), "41000");
    QString record;
    EXPECT_EQ(search(QStringLiteral("Yk=A1-B2-C3,Typ=r1"), record), 1);
    EXPECT_EQ(record, QStringLiteral("Typ=R1,Q,Bac=4111"));
}

TEST_F(LookupTest, ItemNumbersComeBeforeUserNumbersAndTypes)
{
    putBlock(bin, "41000", "Typ=R1,Q,Bac=4111\r\nYk=A1-B2-C3,Q,Bac=4112\r\nAn=U7,Q,Bac=4113\r\n\r\n");
    index(key("R1", 'T'), "41000");
    index(key(SachNrForm("A1-B2-C3"), 'S'), "41000");
    index(key("U7", 'A'), "41000");
    QString record;
    EXPECT_EQ(search(QStringLiteral("Typ=R1,An=U7,Yk=a1-b2-c3"), record), 1);
    EXPECT_EQ(record, QStringLiteral("Yk=A1-B2-C3,Q,Bac=4112"));
    EXPECT_EQ(search(QStringLiteral("Typ=R1,An=U7"), record), 1);
    EXPECT_EQ(record, QStringLiteral("An=U7,Q,Bac=4113"));
}

struct NoKeyRow {
    const char* name;
    QString identity;
    int result;
    QString record;
};
void PrintTo(const NoKeyRow& r, std::ostream* os) { *os << r.name; }
class LookupWithoutHit : public LookupTest, public ::testing::WithParamInterface<NoKeyRow> {};

TEST_P(LookupWithoutHit, GivesResultAndRecord)
{
    QString record = QStringLiteral("old");
    EXPECT_EQ(search(GetParam().identity, record), GetParam().result);
    EXPECT_EQ(record, GetParam().record);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LookupWithoutHit,
    ::testing::Values(NoKeyRow{"onlyInvalidItemNumber", "Yk=123456", -3, "FehlerYk"},
                      // The later look-up of the user number empties the record.
                      NoKeyRow{"invalidItemNumberAndUnknownUserNumber", "Yk=123456,An=X9", 1, ""},
                      NoKeyRow{"nothingIndexed", "Typ=NOPE", 1, ""},
                      NoKeyRow{"noDesignation", "Sl=3", -3, ""}),
    [](const auto& i) { return std::string(i.param.name); });

// A designation that stands inside another record's text (a description or a
// longer key) never decides: only the record whose own item matches is returned.
TEST_F(LookupTest, RecordIsFoundByItsOwnIdentityItemsOnly)
{
    putBlock(bin, "41000",
             "Typ=R2,Q,Bac=4111,B,wie Typ=R1, aber 1%\r\nXTyp=R1,Typ=R3,Q,Bac=4111\r\nTyp=R1,Q,Bac=4112\r\n\r\n");
    index(key("R1", 'T'), "41000");
    QString file, text, record;
    int position = 0;
    EXPECT_EQ(HolBtInh(0, key("R1", 'T'), file, text, record, &position), 1);
    EXPECT_EQ(record, QStringLiteral("Typ=R1,Q,Bac=4112"));
    EXPECT_EQ(position, 3);
    EXPECT_EQ(componentFileSession().BtSatzAnz, 3);
    EXPECT_EQ(componentFileSession().BtSatz[3], record);
    EXPECT_TRUE(text.isEmpty()) << "the block text went into the record list";
    EXPECT_EQ(file, blockFilePath(bin, "41000"));
}

// A block the run keeps answers from its table of the first record of each
// key what looking through its records answers: the first record whose own
// identity items give the key, or none, for every kind of key.
TEST_F(LookupTest, AKeptBlockFindsWhatLookingThroughItsRecordsFinds)
{
    const auto block = [](bool longRecord) {
        return QByteArray("Typ=R1,Q,Bac=4111\r\n"
                          "Typ=R2,Typ=R1,Q,Bac=4112\r\n"
                          "An=U7,Typ= R3 ,Q,Bac=4113,B,Typ=R9\r\n"
                          "Yk=a1-b2-c3,Q,Bac=4114\r\n"
                          "XTyp=R8,Typ=R5,Q,Bac=4115\r\n"
                          "Typ=R4") +
               (longRecord ? ",Sl=" + QByteArray(33000, 'x') : QByteArray()) +
               ",Q,Bac=4116\r\n"
               "Yk=123456,Typ=R7,Q,Bac=4117\r\n\r\n";
    };
    const QStringList keys{key("R1", 'T'), key("R2", 'T'), key("R3", 'T'), key("U7", 'A'),
                           key(SachNrForm("A1-B2-C3"), 'S'), key("R5", 'T'), key("R7", 'T'), key("R9", 'T'),
                           key("R8", 'T'), key("R4", 'T')};
    for (const QString& k : keys)
        index(k, "41000");
    // With a record too long for the parameter functions in the block the
    // table is not made and the records are looked through.
    for (const bool longRecord : {false, true}) {
        putBlock(bin, "41000", block(longRecord));
        for (const QString& k : keys) {
            SCOPED_TRACE(k.toStdString() + (longRecord ? " with the long record" : ""));
            const bool damaged = k == key("R9", 'T') || k == key("R8", 'T');
            QString file, text, throughRecords, kept;
            int atThrough = -1, atKept = -1;
            if (damaged)
                sp.ui().expect(QuestionKind::Message, QStringLiteral("btdefekt"), Answer::button(1));
            const int through = HolBtInh(0, k, file, text, throughRecords, &atThrough);
            EXPECT_EQ(through, damaged ? -2 : 1);
            const ComponentReadScope keep;
            for (int again = 0; again < 2; ++again) {
                if (damaged)
                    sp.ui().expect(QuestionKind::Message, QStringLiteral("btdefekt"), Answer::button(1));
                EXPECT_EQ(HolBtInh(0, k, file, text, kept, &atKept), through);
                EXPECT_EQ(kept, throughRecords);
                EXPECT_EQ(atKept, atThrough);
            }
            EXPECT_TRUE(sp.ui().allUsed());
        }
    }
}

TEST_F(LookupTest, IndexNamingABlockWithoutTheRecordStopsTheSearch)
{
    putBlock(bin, "41000", "Typ=OTHER,Q,Bac=4111\r\n\r\n");
    putBlock(bin, "41001", "Typ=GOOD,Q,Bac=4111\r\n\r\n");
    index(key("GONE", 'T'), "41000");
    index(key("GOOD", 'T'), "41001");
    QString file, text, record;
    // Each time the user learns which block is damaged.
    sp.ui().expect(QuestionKind::Message, QStringLiteral("btdefekt"), Answer::button(1));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("btdefekt"), Answer::button(1));
    EXPECT_EQ(HolBtInh(0, key("GONE", 'T'), file, text, record), -2);
    EXPECT_EQ(search(QStringLiteral("Typ=GONE,Typ=GOOD"), record), -2);
    EXPECT_TRUE(record.isEmpty());
    EXPECT_TRUE(sp.ui().allUsed());
}

TEST_F(LookupTest, ExternalFileIsSearchedWhenTheInternalIndexDoesNotNameTheKey)
{
    makeExternal([&] {
        putBlock(ext, "12000", "Typ=C5,Q,Bac=1211\r\n\r\n");
        index(key("C5", 'T'), "12000");
    });
    QString file, text, record;
    EXPECT_EQ(HolBtInh(0, key("C5", 'T'), file, text, record), 2);
    EXPECT_EQ(record, QStringLiteral("Typ=C5,Q,Bac=1211"));
    EXPECT_EQ(HolBtInh(1, key("C5", 'T'), file, text, record), -1);
    EXPECT_EQ(HolBtInh(2, key("C5", 'T'), file, text, record), 2);
}

TEST_F(LookupTest, UnreadableInternalBlockFallsBackToTheExternalFile)
{
    makeExternal([&] { putBlock(ext, "12000", "Typ=C5,Q,Bac=1211\r\n\r\n"); });
    // The internal block "file" is a folder: it exists but cannot be read.
    QDir().mkpath(QString(blockFilePath(bin, "12000")).replace(u'\\', u'/'));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("155"), Answer::button(1));
    EXPECT_EQ(LiesBtBlock(QStringLiteral("B12000"), 0), 2);
    EXPECT_TRUE(sp.ui().allUsed());
    EXPECT_EQ(componentFileSession().BtSatzAnz, 1);
    EXPECT_EQ(componentFileSession().BtSatz[1], QStringLiteral("Typ=C5,Q,Bac=1211"));
}

TEST_F(LookupTest, ReadingABlockKeepsLinesUntrimmed)
{
    putBlock(bin, "41000", "Typ=A,Q,Bac=4111  \r\n\r\n  Typ=B,Q,Bac=4111\r\nTyp=C,Q,Bac=4111");
    EXPECT_EQ(LiesBtBlock(QStringLiteral("41000"), 1), 1);
    EXPECT_EQ(componentFileSession().BtSatzAnz, 3);
    EXPECT_EQ(componentFileSession().BtSatzNr, 1);
    EXPECT_EQ(componentFileSession().BtSatz.mid(1),
              (QStringList{"Typ=A,Q,Bac=4111  ", "  Typ=B,Q,Bac=4111", "Typ=C,Q,Bac=4111"}));
}

TEST_F(LookupTest, MissingAndEmptyBlocksGiveMessage27)
{
    sp.ui().expect(QuestionKind::Message, QStringLiteral("27"), Answer::button(1));
    EXPECT_EQ(LiesBtBlock(QStringLiteral("41009"), 0), -1);
    putBlock(bin, "41000", "\r\n\r\n");
    sp.ui().expect(QuestionKind::Message, QStringLiteral("27"), Answer::button(1));
    EXPECT_EQ(LiesBtBlock(QStringLiteral("41000"), 0), -2);
    EXPECT_TRUE(sp.ui().allUsed());
}

// What a position's identity holds besides its designations (quantity,
// designators, comments) never changes the component found; a run may reuse a
// record for every identity with the same search keys.
struct SameSearchRow {
    const char* name;
    QString a, b;
    bool same;
};
void PrintTo(const SameSearchRow& r, std::ostream* os) { *os << r.name; }
class SearchKeys : public ::testing::TestWithParam<SameSearchRow> {
protected:
    testutil::ScriptedProgram sp;
};

TEST_P(SearchKeys, DependOnTheDesignationsOnly)
{
    const QStringList a = componentSearchKeys(GetParam().a);
    EXPECT_FALSE(a.isEmpty());
    EXPECT_EQ(a == componentSearchKeys(GetParam().b), GetParam().same);
}

// A run takes the keys of a designation text it met before: identities with
// other keys never share a text.
TEST_P(SearchKeys, ShareTheirDesignationTextOnlyWithTheSameKeys)
{
    const QString a = componentSearchText(GetParam().a);
    const QString b = componentSearchText(GetParam().b);
    ASSERT_FALSE(a.isNull());
    ASSERT_FALSE(b.isNull());
    if (!GetParam().same) {
        EXPECT_NE(a, b);
    }
    // The completion counts and finds positions by the hash of the text, made
    // in a buffer of its own.
    for (const QString& identity : {GetParam().a, GetParam().b}) {
        size_t hash = 0;
        SearchTextBuffer text;
        ASSERT_TRUE(componentSearchTextHash(identity, text, hash));
        EXPECT_EQ(hash, qHash(componentSearchText(identity)));
    }
}

// An identity whose designations are not read in one walk has no text, and
// no hash.
TEST(SearchText, NoneForAnIdentityNotReadInOneWalk)
{
    const QString identity = QStringLiteral("Typ=R1,Be=") + QString(40000, u'x');
    size_t hash = 0;
    SearchTextBuffer text;
    EXPECT_TRUE(componentSearchText(identity).isNull());
    EXPECT_FALSE(componentSearchTextHash(identity, text, hash));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchKeys,
    ::testing::Values(SameSearchRow{"designators", "Typ=R1,Sl=R1 R2", "Typ=R1,Sl=C7", true},
                      SameSearchRow{"quantityAndCase", "Stck=2,Typ=r1", "Typ=R1", true},
                      SameSearchRow{"otherType", "Typ=R1,Sl=R1", "Typ=R2,Sl=R1", false},
                      SameSearchRow{"itemNumberFirst", "Typ=R1,Yk=A1-B2-C3", "Typ=R1", false},
                      SameSearchRow{"orderOfKinds", "An=U7,Typ=R1", "Typ=R1,An=U7", true},
                      SameSearchRow{"orderWithinAKind", "Typ=R1,Typ=R2", "Typ=R2,Typ=R1", false},
                      SameSearchRow{"rejectedItemNumber", "Yk=123456,Typ=R1", "Typ=R1", false},
                      SameSearchRow{"kindOfTheValue", "An=R1", "Typ=R1", false},
                      SameSearchRow{"oneValueOrTwo", "Typ=AB", "Typ=A,Typ=B", false},
                      SameSearchRow{"emptyValueOrNone", "Typ=,Typ=R1", "Typ=R1", false}),
    [](const auto& i) { return std::string(i.param.name); });

// The keys of an identity in the order in which they are searched: every item
// number (a rejected one ends them), every user number, every type; values
// trimmed and in capitals, as the parameter functions read them one after the
// other.
struct KeysRow {
    const char* name;
    QString identity;
    QStringList keys;
};
void PrintTo(const KeysRow& r, std::ostream* os) { *os << r.name; }
class SearchKeyList : public ::testing::TestWithParam<KeysRow> {
protected:
    testutil::ScriptedProgram sp;
};

QString typeKey(const char* d) { return QString::fromLatin1(d).leftJustified(18) + u'T'; }
QString userKey(const char* d) { return QString::fromLatin1(d).leftJustified(18) + u'A'; }
QString itemKey(const char* d) { return SachNrForm(QString::fromLatin1(d)).leftJustified(18) + u'S'; }

TEST_P(SearchKeyList, AreTheDesignationsInTheirOrder)
{
    EXPECT_EQ(componentSearchKeys(GetParam().identity), GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchKeyList,
    ::testing::Values(
        KeysRow{"oneType", "Typ=R1,Sl=R1 R2", {typeKey("R1")}},
        KeysRow{"everyKind", "Sl=X,Typ=r1,An=u7,Yk=a1-b2-c3,Typ=r2", {itemKey("A1-B2-C3"), userKey("U7"), typeKey("R1"), typeKey("R2")}},
        KeysRow{"blanksAroundValues", "Typ= r1 ,An= u 7", {userKey("U 7"), typeKey("R1")}},
        KeysRow{"keyInsideAnotherKey", "XTyp=Q,AnX=1,Typ=R1", {typeKey("R1")}},
        KeysRow{"emptyValue", "Typ=,Typ=R1", {typeKey(""), typeKey("R1")}},
        KeysRow{"longDesignation", "Typ=ABCDEFGHIJKLMNOPQRSTUVWXYZ", {typeKey("ABCDEFGHIJKLMNOPQR")}},
        KeysRow{"rejectedItemNumberEndsTheItemNumbers", "Yk=A1-B2-C3,Yk=123456,Yk=B1-C2,Typ=R1",
                {itemKey("A1-B2-C3"), QString(), typeKey("R1")}},
        // An end mark behind the last item is no part of its value, behind
        // another item it is (in capitals: 254 becomes 222); the user number
        // becomes the last item once the item number is taken out.
        KeysRow{"endMarks", QStringLiteral("An=U7") + QChar(254) + QStringLiteral(",Typ=R1") + QChar(254),
                {QStringLiteral("U7") + QChar(222) + QString(15, u' ') + u'A', typeKey("R1")}},
        KeysRow{"lastOnceTheItemNumberIsOut", QStringLiteral("An=U7") + QChar(254) + QStringLiteral(",Yk=A1-B2-C3"),
                {itemKey("A1-B2-C3"), userKey("U7")}},
        KeysRow{"endMarkInsideAValue", QStringLiteral("Typ=r") + QChar(254) + QStringLiteral("1,An=U7"),
                {userKey("U7"), QStringLiteral("R") + QChar(222) + QStringLiteral("1") + QString(15, u' ') + u'T'}},
        KeysRow{"identityLongerThanAParameterList", QStringLiteral("Typ=R1,Sl=") + QString(33000, u'x'), {typeKey("R1")}},
        KeysRow{"noDesignation", "Sl=R1,Stck=2", {}}),
    [](const auto& i) { return std::string(i.param.name); });

class KeptReadsTest : public LookupTest {
protected:
    void SetUp() override
    {
        LookupTest::SetUp();
        putBlock(bin, "41000", "Typ=R1,Q,Bac=4111\r\nTyp=R2,Q,Bac=4112\r\n\r\n");
        index(key("R1", 'T'), "41000");
        index(key("R2", 'T'), "41000");
    }
    // The block as another program might leave it while a run reads.
    void overwriteBlock() { putBlock(bin, "41000", "Typ=OTHER,Q,Bac=4111\r\n\r\n"); }
};

// Within a run the block is read once: later look-ups do not see the disk; once
// the run ends, the disk decides again.
TEST_F(KeptReadsTest, ARunReadsEachBlockOnce)
{
    QString record;
    {
        const ComponentReadScope keep;
        ASSERT_EQ(search(QStringLiteral("Typ=R1"), record), 1);
        overwriteBlock();
        EXPECT_EQ(search(QStringLiteral("Typ=R2,Sl=C3"), record), 1);
        EXPECT_EQ(record, QStringLiteral("Typ=R2,Q,Bac=4112"));
        EXPECT_GT(keptReadBytes(), 0);
    }
    EXPECT_EQ(keptReadBytes(), 0);
    sp.ui().expect(QuestionKind::Message, QStringLiteral("btdefekt"), Answer::button(1));
    EXPECT_EQ(search(QStringLiteral("Typ=R2"), record), -2);
    EXPECT_TRUE(sp.ui().allUsed());
}

// A change of the file made by the same program during the run is seen by
// every later look-up: the kept pages and blocks are forgotten.
TEST_F(KeptReadsTest, AChangeOfTheFileIsSeenByTheRun)
{
    const ComponentReadScope keep;
    QString record;
    ASSERT_EQ(search(QStringLiteral("Typ=R1"), record), 1);
    ASSERT_EQ(AddBt(BtBlock{}, QStringLiteral("Typ=R9,Q,Bac=4113"), true).result, StoreResult::Stored);
    EXPECT_EQ(search(QStringLiteral("Typ=R9"), record), 1);
    EXPECT_EQ(record, QStringLiteral("Typ=R9,Q,Bac=4113"));
    EXPECT_EQ(search(QStringLiteral("Typ=R2"), record), 1);
    EXPECT_EQ(record, QStringLiteral("Typ=R2,Q,Bac=4112"));
    // Once the change is done, the run keeps what it reads again.
    overwriteBlock();
    EXPECT_EQ(search(QStringLiteral("Typ=R2"), record), 1);
    EXPECT_EQ(record, QStringLiteral("Typ=R2,Q,Bac=4112"));
}

// Beyond its bound a run keeps nothing more and reads from the disk.
TEST_F(KeptReadsTest, NothingIsKeptBeyondTheBound)
{
    // The block with enough records that it takes more than what the two
    // index pages below the top page leave of the bound.
    QByteArray text = "Typ=R1,Q,Bac=4111\r\nTyp=R2,Q,Bac=4112\r\n";
    for (int i = 0; i < 100; ++i)
        text += "Typ=F" + QByteArray::number(i) + ",Q,Bac=4113\r\n";
    putBlock(bin, "41000", text + "\r\n");
    // Room for the two pages (their text, name and entry), not for the block.
    const qsizetype bound = 2 * (heapBlock(qsizetype(sizeof(QArrayData)) + 2401 * 2) + 1000);
    const ComponentReadScope keep(bound);
    QString record;
    ASSERT_EQ(search(QStringLiteral("Typ=R1"), record), 1);
    EXPECT_GT(keptReadBytes(), 2 * 2400 * 2);
    EXPECT_LE(keptReadBytes(), bound);
    overwriteBlock();
    sp.ui().expect(QuestionKind::Message, QStringLiteral("btdefekt"), Answer::button(1));
    EXPECT_EQ(search(QStringLiteral("Typ=R2"), record), -2);
    EXPECT_TRUE(sp.ui().allUsed());
}

// A list whose components lie in more blocks than the bound holds reads them
// block after block: once full, the block used longest ago leaves for the one
// read now, so that the block the list's next positions need is the one kept
// (kept from the first blocks on, every later look-up read its block from the
// disk again).
TEST_F(KeptReadsTest, TheBlocksReadLastAreKeptOnceTheBoundIsReached)
{
    const int blocks = 12;
    for (int b = 0; b < blocks; ++b) {
        QByteArray text;
        for (int r = 0; r < 40; ++r)
            text += QStringLiteral("Typ=B%1R%2,Q,Bac=4111\r\n").arg(b).arg(r).toLatin1();
        putBlock(bin, QStringLiteral("41%1").arg(b, 3, 10, QChar(u'0')), text + "\r\n");
        for (int r = 0; r < 40; ++r)
            index(key(QStringLiteral("B%1R%2").arg(b).arg(r), 'T'), QStringLiteral("41%1").arg(b, 3, 10, QChar(u'0')));
    }
    // Room for the index pages and a few blocks, not for all of them.
    const ComponentReadScope keep(60 * 1000);
    QString record;
    for (int b = 0; b < blocks; ++b)
        ASSERT_EQ(search(QStringLiteral("Typ=B%1R0").arg(b), record), 1);
    EXPECT_LE(keptReadBytes(), 60 * 1000);
    // The last block stays kept: its other records come from memory, not
    // from the disk where another program has changed it since.
    putBlock(bin, QStringLiteral("41%1").arg(blocks - 1, 3, 10, QChar(u'0')), "Typ=OTHER,Q,Bac=4111\r\n\r\n");
    for (int r = 1; r < 40; ++r) {
        ASSERT_EQ(search(QStringLiteral("Typ=B%1R%2").arg(blocks - 1).arg(r), record), 1);
        EXPECT_EQ(record, QStringLiteral("Typ=B%1R%2,Q,Bac=4111").arg(blocks - 1).arg(r));
    }
    // The first block left for later ones, and is read from the disk again.
    putBlock(bin, "41000", "Typ=OTHER,Q,Bac=4111\r\n\r\n");
    sp.ui().expect(QuestionKind::Message, QStringLiteral("btdefekt"), Answer::button(1));
    EXPECT_EQ(search(QStringLiteral("Typ=B0R1"), record), -2);
    EXPECT_TRUE(sp.ui().allUsed());
}

// The heap the process holds now (glibc's count of the bytes in use).
qint64 heapInUse()
{
    return qint64(mallinfo2().uordblks);
}

struct KeptBoundRow {
    const char* name;
    int count;   // pages or blocks offered
    int records; // records of a block; 0: index pages
    bool keys;   // each block's key table filled
};

void PrintTo(const KeptBoundRow& row, std::ostream* os)
{
    *os << row.name;
}

class KeptReadsBoundTest : public LookupTest, public ::testing::WithParamInterface<KeptBoundRow> {};

// What is kept holds at most its bound of the heap, counted as the heap gives
// it: a short record holds several times its characters (its block's header
// and room, its place in the list), and so does a key in its table. Each case
// offers two to four times what the bound holds, so that a count of the
// characters alone lets far more in; kept to the full, the reads used longest
// ago leave for later ones: the last read stays, the first has gone.
// The heap a hash table takes depends on where its keys fall, which the
// process's random hash seed decides: the same blocks took between about 1.97
// and 2.21 MB from one run to the next. The count is made under one seed, so
// that it is the same in every run.
struct KeptBoundFixedSeed {
    KeptBoundFixedSeed() { QHashSeed::setDeterministicGlobalSeed(); }
    ~KeptBoundFixedSeed() { QHashSeed::resetRandomGlobalSeed(); }
    KeptBoundFixedSeed(const KeptBoundFixedSeed&) = delete;
    KeptBoundFixedSeed& operator=(const KeptBoundFixedSeed&) = delete;
};

TEST_P(KeptReadsBoundTest, WhatIsKeptHoldsAtMostItsBoundOfTheHeap)
{
    const KeptBoundFixedSeed seed;
    forgetKeptReads(); // no table left over made under another seed
    constexpr qsizetype bound = 2 * 1000 * 1000;
    const KeptBoundRow& row = GetParam();
    auto file = [](int i) { return QStringLiteral("/c/bt/%1.btd").arg(i); };
    const qint64 before = heapInUse();
    qint64 most = 0;
    {
        const ComponentReadScope keep(bound);
        for (int i = 0; i < row.count; ++i) {
            if (row.records == 0) {
                keepPage(file(i), QString(2400, QChar(u'A' + i % 26)));
            } else {
                QString text;
                for (int k = 0; k < row.records; ++k)
                    text += QStringLiteral("Typ=B%1R%2,Q,Bac=4111\r\n").arg(i).arg(k);
                KeptBlock block;
                keepBlock(file(i), text, block);
                if (row.keys)
                    keptRecordWithKey(block, key(QStringLiteral("B%1R0").arg(i), 'T'));
            }
            most = std::max(most, heapInUse() - before);
        }
        EXPECT_LE(keptReadBytes(), bound);
        // The heap it took, with room for one block offered and not kept.
        EXPECT_LE(most, bound + bound / 10) << most;
        // It was full: the count is the heap it held, not a part of it.
        EXPECT_GE(most, bound * 8 / 10) << most;
        const bool firstKept = row.records == 0 ? keptPage(file(0)) != nullptr : keptBlock(file(0)) != nullptr;
        const bool lastKept =
            row.records == 0 ? keptPage(file(row.count - 1)) != nullptr : keptBlock(file(row.count - 1)) != nullptr;
        EXPECT_FALSE(firstKept);
        EXPECT_TRUE(lastKept);
        if (row.keys) {
            const KeptBlock* last = keptBlock(file(row.count - 1));
            ASSERT_NE(last, nullptr);
            EXPECT_EQ(keptRecordWithKey(*last, key(QStringLiteral("B%1R7").arg(row.count - 1), 'T')), 8);
        }
    }
    EXPECT_EQ(keptReadBytes(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptReadsBoundTest,
    ::testing::Values(KeptBoundRow{"indexPages", 1200, 0, false},
                      KeptBoundRow{"blocksOfShortRecords", 600, 100, false},
                      KeptBoundRow{"blocksWithTheirKeyTables", 600, 100, true},
                      KeptBoundRow{"blocksOfTwoRecords", 8000, 2, false}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
