#include "compfilefixture.h"
#include "component_file/btdatei.h"
#include "component_file/btinh.h"
#include "component_file/btlock.h"
#include "component_file/btreads.h"
#include "component_file/btrecord.h"
#include "component_file/btsuch.h"
#include "component_file/dosfile.h"
#include "component_file/recordcheck.h"

// How a record's items are told apart when it is checked: an item ends at
// each comma, its key ends at its first "=", a key is read without the
// blanks around it. A record that is read differently here is refused for
// another value, or taken with one the calculation would refuse.
namespace {

struct ItemWalkRow {
    const char* name;
    QString record;
    QString refusal; // empty: accepted
};
void PrintTo(const ItemWalkRow& r, std::ostream* os) { *os << r.name; }

class ItemWalkRefusal : public ::testing::TestWithParam<ItemWalkRow> {
protected:
    void SetUp() override { sp.program().LangNr = 2; }
    testutil::ScriptedProgram sp;
};

const QString kItemWalkGroups = QStringLiteral("L=2,G11=1,G15=1,G41=5");

TEST_P(ItemWalkRefusal, NamesTheValueAsTheCalculationReadsIt)
{
    EXPECT_EQ(recordRefusal(GetParam().record, kItemWalkGroups).toStdString(), GetParam().refusal.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ItemWalkRefusal,
    ::testing::Values(
        // The key ends at the first "=": the rest is the value.
        ItemWalkRow{"secondEqualsSignBelongsToTheValue", "Typ=R1,Q,Bac=4111,Are=5=3", "Are: \"5=3\" is not a number"},
        ItemWalkRow{"equalsSignAsDesignation", "Typ==,Q,Bac=4111", ""},
        // A bare number behind a value was a decimal comma.
        ItemWalkRow{"decimalCommaInARate", "Typ=R1,Q,Bac=4111,Are=0,5",
                    "Are: \"0,5\" has a decimal comma; write it with a point: 0.5"},
        ItemWalkRow{"decimalCommaInAFreeNumber", "Typ=R1,Q,Bac=4111,K2=1,5",
                    "K2: \"1,5\" has a decimal comma; write it with a point: 1.5"},
        ItemWalkRow{"itemWithItsOwnKeyIsNoDecimalPart", "Typ=R1,Q,Bac=4111,K2=1,5=2", ""},
        ItemWalkRow{"bareItemBetweenKeys", "Typ=R1,Q,Bac=4111,X,Are=-5",
                    "Are: \"-5\" is negative; a failure rate is above 0"},
        // Keys are read without the blanks around them, of any kind.
        ItemWalkRow{"blankBeforeKey", "Typ=R1,Q,Bac=4111, Are=-5", "Are: \"-5\" is negative; a failure rate is above 0"},
        ItemWalkRow{"noBreakSpaceBehindKey", QString::fromUtf8("Typ=R1,Q,Bac=4111,Are\u00a0=-5"),
                    "Are: \"-5\" is negative; a failure rate is above 0"},
        ItemWalkRow{"noBreakSpaceBeforeKey", QString::fromUtf8("Typ=R1,Q,Bac=4111,\u00a0Kfm=0"),
                    "Kfm: \"0\" is no factor; it is above 0 (0 would take the position out of the total)"},
        ItemWalkRow{"blankInsideKeyIsKept", "Typ=R1,Q,Bac=4111,A re=-5", ""},
        ItemWalkRow{"blankDesignationName", "Typ=R1, An = ,Q,Bac=4111", "Empty designation An= not allowed"},
        // Empty items are passed, at the start and the end too.
        ItemWalkRow{"emptyItems", ",Typ=R1,,Q,,Bac=4111,,Are=-5,",
                    "Are: \"-5\" is negative; a failure rate is above 0"},
        ItemWalkRow{"emptyKey", "Typ=R1,Q,Bac=4111,=-5", ""},
        // The items of the sub-components are walked as the component's.
        ItemWalkRow{"subComponentItems", "Typ=R1,Q,Bac=4111,Z,Bac=4210, Are=0,5",
                    "Are: \"0,5\" has a decimal comma; write it with a point: 0.5"}),
    [](const auto& i) { return std::string(i.param.name); });

// A record holding a control character is refused before its values are
// read; the values of one read all the same are read as the calculation reads
// them, the key without the blanks around it.
TEST(ItemWalkValues, KeysAreReadWithoutControlBlanksAroundThem)
{
    testutil::ScriptedProgram sp;
    sp.program().LangNr = 2;
    const QString notWhole = QStringLiteral("Pin: \"2.5\" is not a whole number; a count is counted");
    for (const QString& record : {QStringLiteral("Typ=R1,Q,Bac=4111,Pin\t=2.5"), QStringLiteral("Typ=R1,Q,Bac=4111,\tPin=2.5"),
                                  QStringLiteral("Typ=R1,Q,Bac=4111,\r\nPin \t=2.5")})
        EXPECT_EQ(recordValueProblem(record).toStdString(), notWhole.toStdString()) << record.toStdString();
    EXPECT_EQ(recordValueProblem(QStringLiteral("Typ=R1,Q,Bac=4111,P\tin=2.5")), QString());
}

// The keys a look-up searches hold the designations in capitals, as upper
// case gives them, cut to 18 characters after that: a letter whose capital is
// longer moves what stands behind it, and characters beside the letters keep
// their codes.
struct ItemWalkKeysRow {
    const char* name;
    QString identity;
    QStringList keys;
};
void PrintTo(const ItemWalkKeysRow& r, std::ostream* os) { *os << r.name; }
class ItemWalkSearchKeys : public ::testing::TestWithParam<ItemWalkKeysRow> {
protected:
    testutil::ScriptedProgram sp;
};

QString itemWalkKey(const QString& designation, char16_t kind)
{
    return designation.leftJustified(18) + QChar(kind);
}

TEST_P(ItemWalkSearchKeys, HoldTheDesignationsInCapitals)
{
    EXPECT_EQ(componentSearchKeys(GetParam().identity).join(u'|').toStdString(),
              GetParam().keys.join(u'|').toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ItemWalkSearchKeys,
    ::testing::Values(
        ItemWalkKeysRow{"lettersOnly", "Typ=abcxyz,An=mno", {itemWalkKey("MNO", u'A'), itemWalkKey("ABCXYZ", u'T')}},
        ItemWalkKeysRow{"signsBesideTheLetters", "Typ=`a{z}@[~1_", {itemWalkKey("`A{Z}@[~1_", u'T')}},
        ItemWalkKeysRow{"eighteenCharacters", "Typ=abcdefghijklmnopqr", {itemWalkKey("ABCDEFGHIJKLMNOPQR", u'T')}},
        ItemWalkKeysRow{"cutAfterUpperCase", "Typ=abcdefghijklmnopqrst", {itemWalkKey("ABCDEFGHIJKLMNOPQR", u'T')}},
        ItemWalkKeysRow{"sharpSLengthens", QString::fromUtf8("Typ=stra\u00dfe"), {itemWalkKey("STRASSE", u'T')}},
        ItemWalkKeysRow{"sharpSMovesTheCut", QString::fromUtf8("An=\u00df\u00df\u00df\u00df\u00df\u00df\u00df\u00df\u00dfxy"),
                        {itemWalkKey(QString(18, u'S'), u'A')}},
        ItemWalkKeysRow{"accentedLetter", QString::fromUtf8("Typ=\u00e9t\u00e9"),
                        {itemWalkKey(QString::fromUtf8("\u00c9T\u00c9"), u'T')}},
        ItemWalkKeysRow{"otherLettersBehindTheCut", QString::fromUtf8("Typ=abcdefghijklmnopqr\u00e9"),
                        {itemWalkKey("ABCDEFGHIJKLMNOPQR", u'T')}},
        ItemWalkKeysRow{"emptyType", "Typ=", {itemWalkKey("", u'T')}}),
    [](const auto& i) { return std::string(i.param.name); });

// The block an index entry names is the one its last five characters give,
// read from the disk or from what a run keeps; a look-up in another block
// would find no record there and call the file damaged.
class ItemWalkBlockLookup : public CompFileTest, public ::testing::WithParamInterface<bool> {
protected:
    void itemWalkPut(const QString& address, const QByteArray& text, const QString& designation)
    {
        testutil::writeFile(QString(blockFilePath(bin, address)).replace(u'\\', u'/'), text);
        const int lock = takeWriteLock(sp.program().BinDir, 1);
        ASSERT_GT(lock, 0);
        int n = 0;
        QString found;
        ASSERT_TRUE(InsInh(designationKey(designation, u'T') + address, n, found));
        forgetCachedPages(1);
        FClose(lock);
    }
};

TEST_P(ItemWalkBlockLookup, ReadsTheBlockTheEntryNames)
{
    itemWalkPut(QStringLiteral("41000"), "Typ=R7,Q,Bac=4111\r\nTyp=R8,Q,Bac=4112\r\n\r\n", QStringLiteral("R8"));
    itemWalkPut(QStringLiteral("11003"), "Typ=C7,Q,Bac=1111\r\n\r\n", QStringLiteral("C7"));
    std::optional<ComponentReadScope> keep;
    if (GetParam())
        keep.emplace();
    const struct {
        const char* designation;
        const char* address;
        const char* record;
    } rows[] = {{"R8", "41000", "Typ=R8,Q,Bac=4112"}, {"C7", "11003", "Typ=C7,Q,Bac=1111"}};
    for (int round = 0; round < 2; ++round) { // the second from what was kept
        for (const auto& row : rows) {
            QString file, text, record;
            EXPECT_EQ(HolBtInh(0, designationKey(QString::fromLatin1(row.designation), u'T'), file, text, record), 1)
                << row.designation;
            EXPECT_EQ(file, blockFilePath(bin, QString::fromLatin1(row.address))) << row.designation;
            EXPECT_EQ(record.toStdString(), row.record);
        }
    }
    // A key without its kind letter finds the entry that begins with it, and
    // the record of that entry's whole key.
    QString file, text, record;
    EXPECT_EQ(HolBtInh(0, QStringLiteral("R8").leftJustified(DesignationLength), file, text, record), 1);
    EXPECT_EQ(record.toStdString(), "Typ=R8,Q,Bac=4112");
}

INSTANTIATE_TEST_SUITE_P(FromDiskOrKept, ItemWalkBlockLookup, ::testing::Bool());

} // namespace
