#include "frame/leadingnumber.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"

#include <gtest/gtest.h>
#include <array>
#include <cmath>

// The walks over parameter strings and number texts that skip what cannot
// match must answer as the plain definitions do: a look-up key by key, and the
// library's correctly rounded conversion.
namespace {

// The look-up of several keys in one walk gives each key what it alone gives:
// keys that share the last bits of their first character ("A", "a", "!", "Q",
// "q", "1"), keys asked twice, a key whose first item is not its only one.
TEST(KeyWalkViews, EveryKeyAsItsOwnLookUp)
{
    const std::array<QStringView, 10> keys = {u"A", u"a", u"!", u"Aa", u"Q", u"q", u"1", u"A", u"Typ", u"Tb"};
    const QStringList lists = {
        "A=1,a=2,!=3,Aa=4,Q=5,q=6,1=7,Typ=8,Tb=9",
        "Tb=9,Typ=8,1=7,q=6,Q=5,Aa=4,!=3,a=2,A=1",
        "a=first,A=x,A=second,a=y,Aa= z ,Q,q=,1=1/2",
        "XA=0,aA=0,!!=0,A=one" + QString(EndeZeichen),
        "Typ=1,Typ=2,Tb=,Tb=3,Q=4" + QString(EndeZeichen),
        ",,=,A,a=,!==,Aa=A=a",
        "",
        "Tb",
    };
    for (const QString& list : lists) {
        std::array<QStringView, keys.size()> read;
        read.fill(u"unset");
        ASSERT_TRUE(GetParamViews(list,
                                  {keys[0], keys[1], keys[2], keys[3], keys[4], keys[5], keys[6], keys[7], keys[8],
                                   keys[9]},
                                  read.data()))
            << qPrintable(list);
        for (size_t k = 0; k < keys.size(); ++k) {
            SCOPED_TRACE(("list '" + list + "', key '" + keys[k].toString() + "'").toStdString());
            const QStringView alone = GetParamView(list, keys[k]);
            EXPECT_EQ(read[k], alone);
            EXPECT_EQ(read[k].isNull(), alone.isNull());
        }
    }
}

// Sixteen keys at once, each found in its own place of a long list.
TEST(KeyWalkViews, SixteenKeysEachFound)
{
    QString list;
    std::array<QString, 16> names;
    for (int k = 0; k < 16; ++k) {
        names[size_t(k)] = QString(QChar(u'A' + k)) + QString::number(k);
        list += "Z" + QString::number(k) + "=0," + names[size_t(k)] + "=" + QString::number(k * 3) + ",";
    }
    std::array<QStringView, 16> read;
    ASSERT_TRUE(GetParamViews(list,
                              {names[0], names[1], names[2], names[3], names[4], names[5], names[6], names[7],
                               names[8], names[9], names[10], names[11], names[12], names[13], names[14], names[15]},
                              read.data()));
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(read[size_t(k)], QString::number(k * 3)) << k;
}

// Plain decimals are read from their digits: the characters beside the
// digits ("/" before "0", ":" after "9") end a number, and the value is the
// library's conversion of the same text to the bit.
struct KeyWalkNumberRow {
    const char* name;
    const char16_t* text;
    double expected; // the literal as the compiler reads it
};
void PrintTo(const KeyWalkNumberRow& r, std::ostream* os) { *os << r.name; }
class KeyWalkNumbers : public ::testing::TestWithParam<KeyWalkNumberRow> {};
TEST_P(KeyWalkNumbers, ReadAsTheConversion)
{
    const double read = readLeadingNumber(GetParam().text);
    EXPECT_EQ(read, GetParam().expected);
    EXPECT_EQ(std::signbit(read), std::signbit(GetParam().expected));
    EXPECT_EQ(read, readLeadingNumberByConversion(GetParam().text));
}
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyWalkNumbers,
    ::testing::Values(KeyWalkNumberRow{"colonEnds", u"12:5", 12}, KeyWalkNumberRow{"slashEnds", u"0.481/2.21", 0.481},
                      KeyWalkNumberRow{"colonEndsFraction", u"3.5:9", 3.5},
                      KeyWalkNumberRow{"slashEndsFraction", u"1.25/", 1.25},
                      KeyWalkNumberRow{"slashFirst", u"/5", 0}, KeyWalkNumberRow{"colonFirst", u":5", 0},
                      KeyWalkNumberRow{"pointSlash", u"./5", 0},
                      KeyWalkNumberRow{"blankBefore", u" 0.75", 0.75},
                      KeyWalkNumberRow{"tabBefore", u"\t-2.5", -2.5},
                      KeyWalkNumberRow{"controlCharacterBefore", u"\x1f" "7", 0},
                      KeyWalkNumberRow{"negativeZeroFraction", u"-0.000", -0.0},
                      KeyWalkNumberRow{"fullFraction", u"0.1234567890123456789", 0.1234567890123456789},
                      KeyWalkNumberRow{"twentyDigits", u"12345678901234567890", 12345678901234567890.0},
                      KeyWalkNumberRow{"hexadecimal", u"&H1F", 31}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
