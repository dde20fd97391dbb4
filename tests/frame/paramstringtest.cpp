#include "frame/errors.h"
#include "frame/markers.h"
#include "common/paramkeyscan.h"
#include "frame/paramstring.h"

#include <gtest/gtest.h>
#include <array>

namespace {
const QString E = QString(EndeZeichen);

struct GetRow {
    const char* name;
    QString list;
    QString key;
    QString expected;
};

void PrintTo(const GetRow& r, std::ostream* os) { *os << r.name; }
class GetParamTable : public ::testing::TestWithParam<GetRow> {};

TEST_P(GetParamTable, ReadsValue)
{
    const GetRow& row = GetParam();
    EXPECT_EQ(::GetParam(row.list, row.key), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GetParamTable,
    ::testing::Values(
        GetRow{"simple", "Typ=ABC,Yk=12", "Yk", "12"},
        GetRow{"trimmed", "A=1,Typ= X ,B=2", "Typ", "X"},
        GetRow{"firstWins", "Typ=1,Typ=2", "Typ", "1"},
        // Mended: a key inside another key is passed over, the next whole key counts.
        GetRow{"insideOtherKeyMended", "XTyp=1,Typ=2", "Typ", "2"},
        GetRow{"suffixMended", "Fit=1,it=2", "it", "2"},
        GetRow{"prefixOfLongerKey", "Fita=3,Fit=4", "Fit", "4"},
        GetRow{"caseSensitive", "A=1,typ=2", "Typ", ""},
        GetRow{"equalsInValue", "A=x=y,B=1", "A", "x=y"},
        GetRow{"emptyValue", "A=1,B=", "B", ""},
        GetRow{"endMark", "A=1,B=5" + E, "B", "5"},
        GetRow{"endMarkNotLast", "A=1,B=5" + E + "x", "B", "5" + E + "x"},
        GetRow{"leadingBlank", " Typ=1", "Typ", ""},
        GetRow{"braceKey", "x{Bez= a, b }y", "{Bez", "a, b"},
        GetRow{"missing", "A=1", "B", ""},
        GetRow{"sectionMarkers", "Typ=R1,Q,Bac=4111,S,Ub=5", "Bac", "4111"}),
    [](const auto& i) { return std::string(i.param.name); });

struct SetRow {
    const char* name;
    QString list;
    QString keys;
    QString value;
    QString expected;
};

void PrintTo(const SetRow& r, std::ostream* os) { *os << r.name; }
class SetParamTable : public ::testing::TestWithParam<SetRow> {};

TEST_P(SetParamTable, Writes)
{
    const SetRow& row = GetParam();
    QString list = row.list;
    ::SetParam(list, row.keys, row.value);
    EXPECT_EQ(list, row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetParamTable,
    ::testing::Values(SetRow{"replace", "A=1,B=2,C=3", "B", "9", "A=1,B=9,C=3"},
                      SetRow{"removeMiddle", "A=1,B=2,C=3", "B", "", "A=1,C=3"},
                      SetRow{"removeLast", "A=1,B=2,C=3", "C", "", "A=1,B=2"},
                      SetRow{"removeFirst", "A=1,B=2,C=3", "A", "", "B=2,C=3"},
                      SetRow{"append", "A=1,B=2,C=3", "D", "4", "A=1,B=2,C=3,D=4"},
                      SetRow{"appendEmptyNoChange", "A=1,B=2,C=3", "D", "", "A=1,B=2,C=3"},
                      SetRow{"emptyList", "", "A", "1", ",A=1"},
                      SetRow{"removeOnly", "A=1", "A", "", ""},
                      SetRow{"twoKeys", "A=1,B=2,C=3", "A,C", "", "B=2"},
                      SetRow{"emptyKeyStops", "A=1,B=2,C=3", "A,,C", "", "B=2,C=3"},
                      // Mended: the whole key A is set, not the A inside XA.
                      SetRow{"insideOtherKeyMended", "XA=1,A=2", "A", "5", "XA=1,A=5"},
                      SetRow{"endMarkDropped", "A=1,B=2" + E, "B", "3", "A=1,B=3"},
                      SetRow{"removeLastWithEndMark", "A=1,B=2" + E, "B", "", "A=1"},
                      SetRow{"removeBeforeFinalComma", "A=1,B=2,", "B", "", "A=1"},
                      SetRow{"firstOfTwiceChanged", "A=1,B=2,A=3", "A", "7", "A=7,B=2,A=3"},
                      SetRow{"emptyValueItemReplaced", "A=,B=2", "A", "5", "A=5,B=2"},
                      SetRow{"keysEndWithComma", "A=1,B=2", "B,", "", "A=1"},
                      SetRow{"blankKeyStops", "A=1,B=2", " ,B", "", "A=1,B=2"},
                      SetRow{"keyWithBlankAppended", "A=1", " B", "2", "A=1, B=2"},
                      SetRow{"braceKeyAnywhere", "x{Bez=a}", "{Bez", "b", "x{Bez=b"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(ParamPair, Forms)
{
    ParamPair p = GetParamPair("Fit=2.5/7", "Fit");
    EXPECT_EQ(p.textMin, "2.5");
    EXPECT_EQ(p.textMax, "7");
    EXPECT_DOUBLE_EQ(p.valueMin, 2.5);
    EXPECT_DOUBLE_EQ(p.valueMax, 7);
    p = GetParamPair("Fit=4", "Fit");
    EXPECT_EQ(p.textMin, "4");
    EXPECT_EQ(p.textMax, "4");
    p = GetParamPair("Fit=/5", "Fit");
    EXPECT_EQ(p.textMin, "");
    EXPECT_EQ(p.textMax, "5");
    EXPECT_EQ(p.valueMin, 0);
    EXPECT_EQ(p.valueMax, 5);
    p = GetParamPair("A=1", "Fit");
    EXPECT_TRUE(p.textMin.isEmpty() && p.textMax.isEmpty());
    EXPECT_EQ(p.valueMin, 0);
    p = GetParamPair("Fit=1,5", "Fit");
    EXPECT_EQ(p.valueMin, 1);
    EXPECT_EQ(p.valueMax, 1);
    // Single precision, as stored.
    EXPECT_EQ(GetParamPair("Fit=0.1", "Fit").valueMin, double(0.1f));
}

TEST(ParamPair, IntegersRoundHalfToEvenAndOverflow)
{
    int16_t a = 0, b = 0;
    GetParamPairInt("Ag=2.5/3.5", "Ag", a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    EXPECT_THROW(GetParamPairInt("Ag=40000", "Ag", a, b), OverflowError);
}

TEST(ListItem, Items)
{
    EXPECT_EQ(ListItem("a,,c", 2), "");
    EXPECT_EQ(ListItem("a,b,c", 3), "c");
    EXPECT_EQ(ListItem("a,b,c", 4), "");
    EXPECT_EQ(ListItem("a,b,c", 0), "");
    EXPECT_EQ(ListItem("a,b,", 2), "b");
    EXPECT_EQ(ListItem("a,b,", 3), "");
    EXPECT_EQ(ListItem("", 1), "");
}

TEST(InListe, WholeTokensCaseSensitive)
{
    EXPECT_TRUE(InListe("Bac,Tec,Gec", "Tec", ","));
    EXPECT_FALSE(InListe("Bac,Tec", "tec", ","));
    EXPECT_FALSE(InListe("Rw,Ub", "R", ","));
    EXPECT_FALSE(InListe("Bac,,Tec", "Tec", ",")); // the first empty token ends the search
}

TEST(NrKeyOfCol, LettersAndCut)
{
    QString l = "Sx";
    EXPECT_EQ(NrKeyOfCol(l), "Yk=");
    EXPECT_EQ(l, "S");
    l = "T";
    EXPECT_EQ(NrKeyOfCol(l), "Typ=");
    l = "t";
    EXPECT_EQ(NrKeyOfCol(l), "An=");
    l = "";
    EXPECT_EQ(NrKeyOfCol(l), "An=");
}

TEST(GetParam, BraceWithoutCloseIsInvalidArgument)
{
    EXPECT_THROW(GetParam("{Bez=abc", "{Bez"), InvalidArgumentError);
}

TEST(GetParam, PositionBeyondLimitOverflows)
{
    const QString list = QString(32800, u'x') + ",K=1";
    EXPECT_THROW(GetParam(list, "K"), OverflowError);
}
// The look-ups of strings that own their characters go through the index of
// their keys; a string over raw characters is searched. Both must give the
// same answers, for the first look-up of a string and for the later ones.
const QString Pi = QString(PiMark);
const QStringList TrickyLists = {
    "", "A=1", "A", ",", ",,", "=", "=1,A=2", ",A=1", "A=1,", "A=1,,B=2", "A,B=1", "A=x=y,B=1", "A==,B",
    "Typ=1,Typ=2", "XTyp=1,Typ=2", "Fit=1,it=2", "Fita=3,Fit=4", "Fit=4,Fita=3", "a=1,A=2", "A=1,B=2,A=3",
    "A=1,B=5" + E, "A=1,B=5" + E + "x", "B=" + E, " Typ=1", "Typ =1,Typ=2", "Typ=R1,Q,Bac=4111,S,Ub=5",
    "x{Bez= a, b }y,A=1", Pi + "Ce=1/2," + Pi + "C=3", "Qm=Qsl,Lnr=A12,Err=QslFehlt", "Stck=,Stck=2",
    "K=1,K=,K=3", "A=1, B=2", "A=1,B= 2 ,C=  "};
const QStringList TrickyKeys = {"A",  "B",   "C",   "K",    "Typ", "Fit", "Fita", "it", "a",
                                "Q",  "S",   "Bac", "Ub",   "X",   "{Bez", "A=",  "A,B", "",
                                "Qm", "Err", "Lnr", "Stck", " B",  Pi + "Ce", Pi + "C", "Typ "};

// The same characters as a string that does not own them: never indexed.
QString unindexed(const QString& list) { return QString::fromRawData(list.constData(), list.size()); }

// Asks list often enough for its keys to be indexed: an absent key, so that
// each search goes through the whole string.
void askOften(const QString& list)
{
    for (int i = 0; i < 40; ++i)
        (void)findParamKey(list, "NoSuchKey");
}

// Removing one key is setting it empty: for every list and key (one without
// a ","), a list looked through or indexed, and a key standing beyond the
// places a look-up accepts.
TEST(RemoveParam, RemovesAsSettingTheKeyEmpty)
{
    QStringList lists = TrickyLists;
    lists << "A=1,B=2,A=3," << "B=1,A=2" + E << "XA=1,A=2,AX=3" << "A=1, =2";
    QStringList keys = TrickyKeys;
    keys << " ";
    for (const QString& list : lists) {
        for (const QString& key : keys) {
            if (key.contains(u','))
                continue;
            SCOPED_TRACE((list + " / " + key).toStdString());
            QString expected = list;
            SetParam(expected, key, QString());
            QString removed = list;
            RemoveParam(removed, key);
            EXPECT_EQ(removed, expected);
            QString indexed = list;
            askOften(indexed);
            RemoveParam(indexed, key);
            EXPECT_EQ(indexed, expected);
        }
    }
    QString far = QString(32800, u'x') + ",K=1";
    EXPECT_THROW(RemoveParam(far, u"K"), OverflowError);
    EXPECT_NO_THROW(RemoveParam(far, u"L"));
}

TEST(KeyIndex, AnswersAsTheScanForTrickyLists)
{
    for (int round = 0; round < 3; ++round) {
        for (const QString& stored : TrickyLists) {
            // A string of its own, as a position's work string is.
            const QString list = QString(stored.constData(), stored.size());
            for (const QString& key : TrickyKeys) {
                SCOPED_TRACE(("round " + QString::number(round) + ", list '" + list + "', key '" + key + "'")
                                 .toStdString());
                EXPECT_EQ(findParamKey(list, key), findParamKeyByScan(list, key));
                EXPECT_EQ(GetParam(list, key), GetParam(unindexed(list), key));
                EXPECT_EQ(findParamKey(list, key), findParamKeyByScan(list, key));
            }
        }
    }
}

// The index tells the items of a string by its "," and first "=" many
// characters at a time: every kind of item, each at every place against
// those runs of characters, is indexed as the search reads it.
TEST(KeyIndex, ItemsAtEveryPlaceAnswerAsTheScan)
{
    const QString items = "A=x=y,=3,B,Typ==2,,C=" + Pi + "D=5,E=6" + E;
    const QStringList keys = {"A", "B", "C", "Typ", "Typ=", "D", Pi + "D", "E", "x", "y", "F"};
    for (int lead = 0; lead < 40; ++lead) {
        const QString list = QString(lead, u'x') + "," + items;
        askOften(list);
        for (int round = 0; round < 2; ++round) {
            for (const QString& key : keys) {
                SCOPED_TRACE(("lead " + QString::number(lead) + ", key '" + key + "'").toStdString());
                EXPECT_EQ(findParamKey(list, key), findParamKeyByScan(list, key));
                EXPECT_EQ(GetParam(list, key), GetParam(unindexed(list), key));
            }
        }
    }
}

TEST(KeyIndex, ManyStringsLookedUpInTurn)
{
    // More strings than the index keeps, each asked again after the others.
    std::vector<QString> lists;
    for (int i = 0; i < 100; ++i)
        lists.push_back("N=" + QString::number(i) + ",A=" + QString::number(i * 7) + ",A=x");
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 100; ++i) {
            EXPECT_EQ(GetParam(lists[size_t(i)], "N"), QString::number(i));
            EXPECT_EQ(GetParam(lists[size_t((i * 37) % 100)], "A"), QString::number(((i * 37) % 100) * 7));
        }
    }
}

TEST(KeyIndex, ChangeOfTheStringIsSeen)
{
    // Each change meets a string that was indexed as it stood before.
    QString s = "A=1,B=2";
    s.reserve(256); // room to change it in place
    askOften(s);
    ASSERT_EQ(GetParam(s, "B"), "2");
    s[4] = u'C';
    EXPECT_EQ(GetParam(s, "B"), "");
    EXPECT_EQ(GetParam(s, "C"), "2");
    askOften(s);
    s += ",D=4";
    EXPECT_EQ(GetParam(s, "D"), "4");
    askOften(s);
    s.replace(0, 1, "E");
    EXPECT_EQ(GetParam(s, "A"), "");
    EXPECT_EQ(GetParam(s, "E"), "1");
    askOften(s);
    s.chop(2);
    EXPECT_EQ(GetParam(s, "D"), "");
    EXPECT_EQ(findParamKey(s, "D"), -1);
    askOften(s);
    SetParam(s, "C", "9");
    EXPECT_EQ(GetParam(s, "C"), "9");
    askOften(s);
    s.clear();
    EXPECT_EQ(GetParam(s, "C"), "");
    s.append("C=5,E=6");
    EXPECT_EQ(GetParam(s, "E"), "6");
}

TEST(KeyIndex, CopyKeepsItsTextWhenTheOriginalChanges)
{
    QString original = "A=1,B=2";
    const QString copy = original;
    askOften(copy);
    ASSERT_EQ(GetParam(copy, "A"), "1");
    original[2] = u'7';
    EXPECT_EQ(GetParam(original, "A"), "7");
    EXPECT_EQ(GetParam(copy, "A"), "1");
}

TEST(KeyIndex, RawCharactersChangedUnderTheString)
{
    QChar chars[] = {u'A', u'=', u'1', u',', u'B', u'=', u'2'};
    const QString raw = QString::fromRawData(chars, 7);
    ASSERT_EQ(GetParam(raw, "B"), "2");
    chars[4] = u'C';
    EXPECT_EQ(GetParam(raw, "B"), "");
    EXPECT_EQ(GetParam(raw, "C"), "2");
}

// A string asked often enough is indexed; the answers stay those of the
// search, also when the string changes in place afterwards and for keys the
// index cannot hold (a "," or "=" in them).
TEST(KeyIndex, StringAskedOftenThenChangedInPlace)
{
    QString s = "X=1,A,B=2,Typ=3";
    s.reserve(256);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(GetParam(s, "Q"), "");   // absent: each search goes through the whole string
        EXPECT_EQ(GetParam(s, "Typ"), "3");
    }
    // "A,B" stands across two items (its value ends at its own ","); "B=" is
    // found where "=" follows it.
    EXPECT_EQ(findParamKey(s, "A,B"), 4);
    EXPECT_EQ(findParamKey(s, "A,B"), findParamKeyByScan(s, "A,B"));
    EXPECT_EQ(GetParam(s, "A,B"), GetParam(unindexed(s), "A,B"));
    const QString twice = QString("B==5,B=6").repeated(1);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(GetParam(twice, "C"), "");
    EXPECT_EQ(GetParam(twice, "B="), "5");
    EXPECT_EQ(GetParam(twice, "B"), "=5");
    s[11] = u'Q';
    EXPECT_EQ(GetParam(s, "Typ"), "");
    EXPECT_EQ(GetParam(s, "Tyq"), "");
    EXPECT_EQ(GetParam(s, "TQp"), "3");
    EXPECT_EQ(GetParam(s, "QQp"), "");
    EXPECT_EQ(findParamKey(s, "X"), 0);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(GetParam(s, "Q"), "");
    s.replace(10, 4, "Qm=");
    EXPECT_EQ(GetParam(s, "Qm"), "3");
    EXPECT_EQ(GetParam(s, "TQp"), "");
}

// A key longer than 16 bits count is found by the index as by the search:
// its length is not taken for the length of a short key that begins alike.
TEST(KeyIndex, KeysLongerThanSixtyFiveThousandCharactersAnswerAsTheScan)
{
    // "A" and 65,536 characters: the list's first item is "A=...", whose key
    // "A" the long key's length would meet in 16 bits; the text behind the
    // long key in the list is no "=", so the list does not hold it.
    const QString tail = "=" + QString(65535, u'x');
    const QString longKey = "A" + tail;
    const QString list = "A" + tail + ",B=1";
    const QString exact = longKey + "=2";
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(findParamKey(list, longKey), findParamKeyByScan(list, longKey));
        EXPECT_EQ(findParamKey(list, longKey), -1);
        EXPECT_EQ(findParamKey(list, "Q"), -1);
        EXPECT_EQ(findParamKey(exact, longKey), 0);
        EXPECT_EQ(findParamKey(exact, "A"), findParamKeyByScan(exact, "A"));
    }
}

TEST(GetParamView, NullWhereGetParamIsNull)
{
    const QString list = "A=,B= x ,C";
    EXPECT_TRUE(GetParamView(list, u"Z").isNull());
    EXPECT_TRUE(GetParam(list, "Z").isNull());
    EXPECT_FALSE(GetParamView(list, u"A").isNull());
    EXPECT_TRUE(GetParamView(list, u"A").isEmpty());
    EXPECT_FALSE(GetParam(list, "A").isNull());
    EXPECT_EQ(GetParamView(list, u"B"), u"x");
    EXPECT_EQ(GetParamView(list, u"C"), QStringView());
}

TEST(KeyIndex, PositionBeyondLimitOverflowsAsTheScan)
{
    const QString list = QString(32800, u'x') + ",K=1,A=2";
    const QString head = "A=3," + QString(32800, u'x');
    askOften(list);
    askOften(head);
    EXPECT_THROW(findParamKeyByScan(list, "K"), OverflowError);
    EXPECT_THROW(findParamKey(list, "K"), OverflowError);
    EXPECT_THROW(GetParam(list, "A"), OverflowError);
    EXPECT_EQ(GetParam(head, "A"), "3");
    EXPECT_EQ(GetParam(head, "A"), GetParam(unindexed(head), "A"));
}
// Several keys read in one walk give what each look-up gives alone: null
// where absent, empty where the value is, the first item of a key, a value
// with its unit, the end mark of the last item dropped.
TEST(GetParamViews, AnswerAsEachLookUp)
{
    const QString withMark = "Tu=40 " + E;
    const QString lists[] = {
        "Tur=25,Tj=85/125,Tb=60",
        "Tb=60,Tj=85/125,Tur=25",
        "Tj=85,Tu=40,Tur= 25 °C ,Tj=99",
        "XTur=1,Tur=2,Tb=",
        "Tj,Tur,Tb=3,=4,,",
        "Tur=25/30," + withMark,
        "Tb=1",
        "",
    };
    const QStringView keys[] = {u"Tur", u"Tj", u"Tb", u"Tu"};
    for (const QString& list : lists) {
        std::array<QStringView, 4> read;
        read.fill(u"unset");
        ASSERT_TRUE(GetParamViews(list, {keys[0], keys[1], keys[2], keys[3]}, read.data())) << qPrintable(list);
        for (size_t k = 0; k < read.size(); ++k) {
            const QStringView alone = GetParamView(list, keys[k]);
            EXPECT_EQ(read[k], alone) << qPrintable(list) << " key " << qPrintable(keys[k].toString());
            EXPECT_EQ(read[k].isNull(), alone.isNull()) << qPrintable(list) << " key " << qPrintable(keys[k].toString());
        }
    }
    std::array<QStringView, 2> read;
    ASSERT_TRUE(GetParamViews("Tur= 25 °C ,Tb=", {u"Tur", u"Tb"}, read.data()));
    EXPECT_EQ(read[0], u"25 °C");
    EXPECT_FALSE(read[1].isNull());
    EXPECT_TRUE(read[1].isEmpty());
}

// A list long enough that a look-up may refuse it, and keys the walk does not
// read, are left to the look-ups: nothing is set, and the look-up key by key
// throws where it would.
TEST(GetParamViews, LongListsAndOtherKeysGoKeyByKey)
{
    const QString longList = "A=3," + QString(32800, u'x') + ",K=1";
    std::array<QStringView, 2> read{u"unset", u"unset"};
    EXPECT_FALSE(GetParamViews(longList, {u"A", u"K"}, read.data()));
    EXPECT_EQ(read[0], u"unset");
    EXPECT_EQ(GetParamView(longList, u"A"), u"3");
    EXPECT_THROW(GetParamView(longList, u"K"), OverflowError);
    EXPECT_FALSE(GetParamViews("{Bez=x},A=1", {u"{Bez", u"A"}, read.data()));
    EXPECT_FALSE(GetParamViews("A=1,B=2", {u"A", u"A,B"}, read.data()));
    EXPECT_FALSE(GetParamViews("A=1", {u"A", u""}, read.data()));
    const QString shortEnough = "A=3," + QString(32700, u'x') + ",K=1";
    ASSERT_TRUE(GetParamViews(shortEnough, {u"K", u"A"}, read.data()));
    EXPECT_EQ(read[0], GetParamView(shortEnough, u"K"));
    EXPECT_EQ(read[1], u"3");
}
} // namespace
