#include "frame/markers.h"
#include "frame/paramstring.h"

#include <gtest/gtest.h>
#include <array>

// The several-key look-up walks the items of a list once and finds their ends
// eight characters at a time: every item, wherever it falls within or across
// those steps, must answer as the look-up of one key does.
namespace {

void viewsWalkExpectAlike(const QString& list, std::initializer_list<QStringView> keys)
{
    std::array<QStringView, 4> read;
    read.fill(u"unset");
    ASSERT_LE(keys.size(), read.size());
    ASSERT_TRUE(GetParamViews(list, keys, read.data())) << qPrintable(list);
    for (size_t k = 0; k < keys.size(); ++k) {
        const QStringView key = keys.begin()[k];
        const QStringView alone = GetParamView(list, key);
        EXPECT_EQ(read[k], alone) << qPrintable(list) << " key " << qPrintable(key.toString());
        EXPECT_EQ(read[k].isNull(), alone.isNull()) << qPrintable(list) << " key " << qPrintable(key.toString());
    }
}

// Items moved one character at a time over several steps: the key at the
// start of a step, at its end, right behind a step's last character, and as
// the list's last item.
TEST(ParamViewsWalk, ItemStartsAtEveryPlaceOfAStep)
{
    const QString tails[] = {
        ",Ab=1,Cd=2",
        ",XAb=0,Ab= 1 ,Cd=,Ab=9",
        ",,Cd=2,,Ab=1,",
        ",Cd=2/3,Ab=1" + QString(EndeZeichen),
        ",Ab",
        ",Ab=",
        ",Cd=4,Ef=5,Gh=6,Ab=7,Cd=8,Ef=9,Gh=10,Ij=11,Ab=12",
    };
    for (int lead = 0; lead <= 40; ++lead) {
        for (const QString& tail : tails) {
            const QString list = QString(lead, u'x') + tail;
            viewsWalkExpectAlike(list, {u"Ab", u"Cd", u"Ef", u"Ij"});
            viewsWalkExpectAlike(list.mid(1), {u"Ab", u"Cd", u"Gh"});
        }
    }
}

// Long lists of many short items, as component data are: each key's first
// item wins, wherever in the list it stands.
TEST(ParamViewsWalk, ManyItemsFirstOneWins)
{
    QString list;
    for (int i = 0; i < 60; ++i)
        list += QStringLiteral("K%1=%2,").arg(i % 7).arg(i);
    list += QStringLiteral("Last=end");
    viewsWalkExpectAlike(list, {u"K3", u"K6", u"Last", u"K9"});
    std::array<QStringView, 3> read;
    ASSERT_TRUE(GetParamViews(list, {u"Last", u"K6", u"K0"}, read.data()));
    EXPECT_EQ(read[0], u"end");
    EXPECT_EQ(read[1], u"6");
    EXPECT_EQ(read[2], u"0");
}

// As many keys as the walk takes, several of them sharing the last bits of
// their first characters: the last key is found as well as the first.
TEST(ParamViewsWalk, SixteenKeysAndSharedFirstBits)
{
    const QString list = "a=0,A=1,q=2,Q=3,B=4,b=5,R=6,r=7,C=8,c=9,S=10,s=11,D=12,d=13,T=14,t=15";
    std::array<QStringView, 16> read;
    ASSERT_TRUE(GetParamViews(list, {u"t", u"T", u"d", u"D", u"s", u"S", u"c", u"C", u"r", u"R", u"b", u"B", u"Q",
                                     u"q", u"A", u"a"},
                              read.data()));
    for (size_t k = 0; k < read.size(); ++k)
        EXPECT_EQ(read[k], QString::number(15 - int(k))) << k;
    std::array<QStringView, 17> tooMany;
    tooMany.fill(u"unset");
    EXPECT_FALSE(GetParamViews(list, {u"t", u"T", u"d", u"D", u"s", u"S", u"c", u"C", u"r", u"R", u"b", u"B", u"Q",
                                      u"q", u"A", u"a", u"x"},
                               tooMany.data()));
    EXPECT_EQ(tooMany[0], u"unset");
}

// A key that is not plain, in any place of the keys and with its "," or "="
// anywhere in it, leaves the list to the look-ups: nothing is set.
TEST(ParamViewsWalk, KeysThatAreNotPlain)
{
    const QString list = "A=1,B=2,C=3,A=B=4,,=5";
    const QStringView notPlain[] = {u"", u"{A", u"=", u",", u"=A", u",A", u"A=", u"A,", u"A=B", u"AB,C"};
    for (const QStringView bad : notPlain) {
        const auto refused = [&](std::initializer_list<QStringView> keys) {
            std::array<QStringView, 3> read;
            read.fill(u"unset");
            EXPECT_FALSE(GetParamViews(list, keys, read.data())) << qPrintable(bad.toString());
            for (const QStringView v : read)
                EXPECT_EQ(v, u"unset") << qPrintable(bad.toString());
        };
        refused({bad});
        refused({bad, u"A"});
        refused({u"A", bad});
        refused({u"A", u"B", bad});
    }
}

} // namespace
