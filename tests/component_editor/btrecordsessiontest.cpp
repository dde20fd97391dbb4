#include "bteditfixture.h"
#include "component_editor/btrecordsession.h"

namespace {

// The session on its own, on the fixture's internal component file: what it
// holds after an open, and what a save leaves in the file.
class BtRecordSessionTest : public BtEditTest {
protected:
    void SetUp() override
    {
        BtEditTest::SetUp();
        ASSERT_TRUE(session.openFile());
    }
    static QString key(const QString& type) { return BtEditModel::paddedDesignation(type) + u'T'; }

    BtRecordSession session;
};

TEST_F(BtRecordSessionTest, OpenByKeyHoldsTheBlockAtTheRecord)
{
    const QString block = store(QStringLiteral("Typ=S1,Q,Bac=1411"));
    store(QStringLiteral("Typ=S2,Q,Bac=1412"));
    const BtRecordSession::Found found = session.open(1, key(QStringLiteral("S2")));
    EXPECT_TRUE(found.found);
    EXPECT_EQ(found.result, 1) << "found in the internal file";
    EXPECT_EQ(BtRecordSession::BtBlockNr(found.file), block);
    EXPECT_EQ(session.address(), block);
    EXPECT_EQ(session.kind(), 1);
    EXPECT_EQ(session.count(), 2);
    EXPECT_EQ(session.index(), 2);
    EXPECT_EQ(session.record(0), QString()) << "records count from 1";
    EXPECT_EQ(session.record(2), QStringLiteral("Typ=S2,Q,Bac=1412"));

    // A key not stored shows no record; the block read before stays in hand.
    EXPECT_FALSE(session.open(1, key(QStringLiteral("NONE"))).found);
    EXPECT_EQ(session.index(), 0);
    EXPECT_EQ(session.count(), 2);
}

// The control list names the block file of the record opened last, once: a
// run reads the first "Badr" it holds, which must not be one opened before.
TEST_F(BtRecordSessionTest, ControlListNamesTheBlockOfTheLastOpenOnce)
{
    store(QStringLiteral("Typ=S1,Q,Bac=1411"));
    store(QStringLiteral("Typ=R1,Q,Bac=4111"));
    QString& controls = sp.program().WorkStr[Slot::SyPar];
    controls = QStringLiteral("Pw=ProBt");
    const BtRecordSession::Found first = session.open(1, key(QStringLiteral("S1")));
    ASSERT_TRUE(first.found);
    EXPECT_EQ(controls.toStdString(), ("Pw=ProBt,Badr=" + first.file).toStdString());
    const BtRecordSession::Found second = session.open(1, key(QStringLiteral("R1")));
    ASSERT_TRUE(second.found);
    ASSERT_NE(second.file, first.file) << "two groups, two blocks";
    EXPECT_EQ(controls.toStdString(), ("Pw=ProBt,Badr=" + second.file).toStdString());
    // Opened again, it stays one item.
    ASSERT_TRUE(session.open(1, key(QStringLiteral("R1"))).found);
    EXPECT_EQ(controls.count(QStringLiteral("Badr=")), 1);
}

TEST_F(BtRecordSessionTest, BlockByAddressAndTheWayBack)
{
    const QString block = store(QStringLiteral("Typ=B1,Q,Bac=1411"));
    store(QStringLiteral("Typ=B2,Q,Bac=1411"));
    store(QStringLiteral("Typ=B3,Q,Bac=1411"));
    EXPECT_EQ(session.openBlock(QStringLiteral("..\\") + block, 0), 1);
    EXPECT_EQ(session.address(), block) << "its last five digits";
    EXPECT_EQ(session.index(), 1);
    EXPECT_EQ(session.count(), 3);
    sp.ui().expect(QuestionKind::Message, QStringLiteral("27"), ok());
    EXPECT_LT(session.openBlock(QStringLiteral("14999"), 0), 1);
    EXPECT_EQ(session.address(), block) << "a block not read leaves the one in hand";

    // The place kept, left for a new record, and gone back to: the record after
    // the one kept, and never beyond the last.
    session.show(2);
    session.keepForBack();
    session.place(QString(), 1);
    EXPECT_TRUE(session.address().isEmpty());
    ASSERT_TRUE(session.back());
    EXPECT_EQ(session.address(), block);
    EXPECT_EQ(session.index(), 3);
    session.keepForBack();
    ASSERT_TRUE(session.back());
    EXPECT_EQ(session.index(), 3);
}

// A save that is refused says why and leaves the file and the block in hand
// as they were.
TEST_F(BtRecordSessionTest, RefusedSaveLeavesTheFile)
{
    struct Case {
        const char* name;
        QString record, group;
        const char* message;
    };
    const Case cases[] = {
        {"NoClassCode", QStringLiteral("Typ=R1,Q,Tec=1000"), QString(), "437"},
        {"FactorOfZero", QStringLiteral("Typ=R1,Q,Bac=4111,Kfm=0"), QStringLiteral("41"), "426"},
        {"RateOfZero", QStringLiteral("Typ=R1,Q,Bac=4111,Are=0"), QStringLiteral("41"), "426"},
    };
    store(QStringLiteral("Typ=R1,Q,Bac=4111,Kfm=1"));
    ASSERT_TRUE(session.open(1, key(QStringLiteral("R1"))).found);
    for (const Case& c : cases) {
        sp.ui().expect(QuestionKind::Message, QString::fromLatin1(c.message), ok());
        EXPECT_EQ(session.store(c.record, c.group), StoreResult::Refused) << c.name;
        EXPECT_EQ(blockOf(bin, QStringLiteral("41000")), QStringList{QStringLiteral("Typ=R1,Q,Bac=4111,Kfm=1")}) << c.name;
        EXPECT_EQ(session.record(1), QStringLiteral("Typ=R1,Q,Bac=4111,Kfm=1")) << c.name;
    }
    EXPECT_TRUE(sp.ui().allUsed());
}

TEST_F(BtRecordSessionTest, SaveWritesReplacesMovesAndDeletes)
{
    store(QStringLiteral("Typ=W0,Q,Bac=1411"));
    // A new record (no place) goes to the last block of its group.
    session.startNew(QStringLiteral("Typ=W1,Q,Bac=1411"));
    ASSERT_EQ(session.store(QStringLiteral("Typ=W1,Q,Bac=1411"), QStringLiteral("14")), StoreResult::Stored);
    EXPECT_EQ(session.address(), QStringLiteral("14000"));
    EXPECT_EQ(session.index(), 2);
    EXPECT_EQ(blockOf(bin, QStringLiteral("14000")),
              (QStringList{QStringLiteral("Typ=W0,Q,Bac=1411"), QStringLiteral("Typ=W1,Q,Bac=1411")}));
    // Within its group it is replaced where it stands.
    ASSERT_EQ(session.store(QStringLiteral("Typ=W1,Q,Bac=1412"), QStringLiteral("14")), StoreResult::Stored);
    EXPECT_EQ(blockOf(bin, QStringLiteral("14000")).value(1), QStringLiteral("Typ=W1,Q,Bac=1412"));
    // Another group moves it there, out of its old block.
    ASSERT_EQ(session.store(QStringLiteral("Typ=W1,Q,Bac=1511"), QStringLiteral("15")), StoreResult::Stored);
    EXPECT_EQ(session.address(), QStringLiteral("15000"));
    EXPECT_EQ(session.index(), 1);
    EXPECT_EQ(blockOf(bin, QStringLiteral("14000")), QStringList{QStringLiteral("Typ=W0,Q,Bac=1411")});
    EXPECT_EQ(blockOf(bin, QStringLiteral("15000")), QStringList{QStringLiteral("Typ=W1,Q,Bac=1511")});
    // An empty record deletes it: the block's last record, the block with it.
    ASSERT_EQ(session.store(QString(), QString()), StoreResult::Stored);
    EXPECT_FALSE(blockExists(bin, QStringLiteral("15000")));
    EXPECT_EQ(session.count(), 0);
    EXPECT_EQ(session.index(), 0);
    EXPECT_EQ(session.records(), QStringList{QString()});
}

// A designation added that another record holds is refused without a message.
TEST_F(BtRecordSessionTest, AddedDesignationThatIsTakenIsRefusedSilently)
{
    store(QStringLiteral("Typ=A0,Q,Bac=1411"));
    store(QStringLiteral("Typ=A1,Q,Bac=1411"));
    ASSERT_TRUE(session.open(1, key(QStringLiteral("A0"))).found);
    EXPECT_EQ(session.storeAddedDesignation(QStringLiteral("Typ=A0,Typ=A1,Q,Bac=1411")), StoreResult::Duplicate);
    EXPECT_EQ(blockOf(bin, QStringLiteral("14000")).value(0), QStringLiteral("Typ=A0,Q,Bac=1411"));
    EXPECT_EQ(session.storeAddedDesignation(QStringLiteral("Typ=A0,An=A0X,Q,Bac=1411")), StoreResult::Stored);
    EXPECT_EQ(blockOf(bin, QStringLiteral("14000")).value(0), QStringLiteral("Typ=A0,An=A0X,Q,Bac=1411"));
}

} // namespace
