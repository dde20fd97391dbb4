#include "common/xlsxbuilder.h"
#include "frame/errors.h"
#include "frame/leadingnumber.h"
#include "frame/numbers.h"
#include "frame/textlib.h"

#include <cmath>
#include <gtest/gtest.h>
#include <clocale>
#include <cmath>
#include <string>

namespace {
struct ReadRow {
    const char* name;
    const char* text;
    double expected;
};
void PrintTo(const ReadRow& r, std::ostream* os) { *os << r.name; }
class LeadingNumber : public ::testing::TestWithParam<ReadRow> {};
TEST_P(LeadingNumber, Reads)
{
    EXPECT_DOUBLE_EQ(readLeadingNumber(QString::fromLatin1(GetParam().text)), GetParam().expected);
    testutil::GermanLocale german;
    EXPECT_DOUBLE_EQ(readLeadingNumber(QString::fromLatin1(GetParam().text)), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Cases, LeadingNumber,
                         ::testing::Values(ReadRow{"commaEnds", "12,5", 12}, ReadRow{"dExponent", "1D3", 1000},
                                           ReadRow{"hex", "&H1F", 31}, ReadRow{"octal", "&O17", 15},
                                           ReadRow{"leadingBlanks", " \t\n 4.5x", 4.5},
                                           ReadRow{"noNumber", "abc", 0}, ReadRow{"empty", "", 0},
                                           ReadRow{"sign", "-2.5e-1", -0.25}, ReadRow{"pointFirst", ".4", 0.4},
                                           ReadRow{"exponentWithoutDigits", "3E", 3},
                                           ReadRow{"unit", "2 cm", 2},
                                           // Fifteen digits are read as a whole number, more by from_chars.
                                           ReadRow{"fifteenDigits", "123456789012345", 123456789012345.0},
                                           ReadRow{"sixteenDigits", "1234567890123456", 1234567890123456.0},
                                           ReadRow{"leadingZeros", "007", 7}, ReadRow{"pointLast", "12.", 12},
                                           ReadRow{"plusPoint", "+.5", 0.5}, ReadRow{"signOnly", "-", 0},
                                           ReadRow{"exponentOnly", "e5", 0},
                                           ReadRow{"beyondSixteen", "999999999999999999999", 1e21}),
                         [](const auto& i) { return std::string(i.param.name); });

// Decimal numbers of few digits are worked out from their digits; the value
// must be the nearest double to the decimal number, to the bit, as the
// library's conversion gives it. The expected values are the compiler's own
// (correctly rounded) reading of the same literal; the rows sit where a
// shortcut that multiplies by a rounded power of ten, or that takes a
// mantissa or a power too large to be exact, is one bit off.
struct ExactRow {
    const char* name;
    const char16_t* text;
    double expected;
};
void PrintTo(const ExactRow& r, std::ostream* os) { *os << r.name; }
class LeadingNumberToTheBit : public ::testing::TestWithParam<ExactRow> {};
TEST_P(LeadingNumberToTheBit, IsTheNearestDouble)
{
    const double read = readLeadingNumber(GetParam().text);
    EXPECT_EQ(std::signbit(read), std::signbit(GetParam().expected));
    EXPECT_EQ(read, GetParam().expected);
    EXPECT_EQ(read, readLeadingNumberByConversion(GetParam().text));
}
INSTANTIATE_TEST_SUITE_P(
    Cases, LeadingNumberToTheBit,
    ::testing::Values(
        // 3 x 0.1 is 0.30000000000000004; 3 / 10 is 0.3.
        ExactRow{"tenthNotByMultiplying", u"0.3", 0.3}, ExactRow{"hundredths", u"4.35", 4.35},
        ExactRow{"negativeFraction", u"-17.0625", -17.0625}, ExactRow{"exponentAndFraction", u"1.23456E-2", 1.23456E-2},
        ExactRow{"exponentUp", u"2.5D+20", 2.5e20}, ExactRow{"largestExactPower", u"1E22", 1e22},
        // 10^23 and 10^-23 are not exact doubles: the conversion reads them.
        ExactRow{"powerBeyondExact", u"1E23", 1e23}, ExactRow{"smallPowerBeyondExact", u"3E-23", 3e-23},
        ExactRow{"fractionBeyondExact", u".00000000000000000000000007", 7e-26},
        // 2^53 is exact; 2^53 + 1 is not and rounds to the even neighbour.
        ExactRow{"mantissaTwoTo53", u"9007199254740992", 9007199254740992.0},
        ExactRow{"mantissaAboveTwoTo53", u"9007199254740993", 9007199254740992.0},
        ExactRow{"mantissaAboveTwoTo53WithPoint", u"900719925474099.3", 900719925474099.3},
        // Rounded to a double first and divided then, the mantissa is rounded
        // twice: 6371552051218333 in place of 6371552051218332.
        ExactRow{"mantissaRoundedTwice", u"6371552051218332.4", 6371552051218332.4},
        ExactRow{"twentyDigits", u"12345678901234567890.5", 12345678901234567890.5},
        ExactRow{"negativeZeroWithExponent", u"-0.000E5", -0.0}, ExactRow{"longExponent", u"5E-0000003", 5e-3}),
    [](const auto& i) { return std::string(i.param.name); });

// Users run under a German locale: its decimal comma must change nothing.
TEST(LeadingNumberUnderGermanLocale, ReadsThePointAsDecimalPoint)
{
    testutil::GermanLocale german;
    EXPECT_DOUBLE_EQ(readLeadingNumber(u"1.5"), 1.5);
    EXPECT_DOUBLE_EQ(readLeadingNumber(u"-.25x"), -0.25);
    EXPECT_DOUBLE_EQ(readLeadingNumber(u"+2.5E1"), 25);
    EXPECT_DOUBLE_EQ(readLeadingNumber(u"2,5"), 2);
    EXPECT_EQ(plainNumber(1.5), QStringLiteral("1.5"));
    // Out of range as the C library reads it: infinity, or zero.
    EXPECT_TRUE(std::isinf(readLeadingNumber(u"1E999")));
    EXPECT_DOUBLE_EQ(readLeadingNumber(u"1E-999"), 0);
}

// The sign of zero and of the limits is kept, whichever way the digits are read.
TEST(LeadingNumberSigns, ZeroAndLimitsKeepTheirSign)
{
    EXPECT_TRUE(std::signbit(readLeadingNumber(u"-0")));
    EXPECT_TRUE(std::signbit(readLeadingNumber(u"-0.0")));
    EXPECT_FALSE(std::signbit(readLeadingNumber(u"0")));
    EXPECT_TRUE(std::signbit(readLeadingNumber(u"-1e-400")));
    EXPECT_EQ(readLeadingNumber(u"-1e400"), -HUGE_VAL);
    EXPECT_EQ(readLeadingNumber(u"-999999999999999"), -999999999999999.0);
}

TEST(IntegerConversion, HalfToEvenAndOverflow)
{
    EXPECT_EQ(toInt16(2.5), 2);
    EXPECT_EQ(toInt16(3.5), 4);
    EXPECT_EQ(toInt16(-2.5), -2);
    EXPECT_EQ(toInt16(32767.4), 32767);
    EXPECT_THROW(toInt16(32767.5), OverflowError);
    EXPECT_THROW(toInt16(-32769), OverflowError);
    EXPECT_EQ(toInt32(2147483647.0), 2147483647);
    EXPECT_THROW(toInt32(2147483648.0), OverflowError);
}

struct PlainRow {
    const char* name;
    double value;
    bool single;
    const char* expected;
};
void PrintTo(const PlainRow& r, std::ostream* os) { *os << r.name; }
class PlainNumber : public ::testing::TestWithParam<PlainRow> {};
TEST_P(PlainNumber, Writes)
{
    EXPECT_EQ(plainNumber(GetParam().value, GetParam().single), QString::fromLatin1(GetParam().expected));
    testutil::GermanLocale german;
    EXPECT_EQ(plainNumber(GetParam().value, GetParam().single), QString::fromLatin1(GetParam().expected));
}
INSTANTIATE_TEST_SUITE_P(
    Cases, PlainNumber,
    ::testing::Values(PlainRow{"belowOne", 0.4, false, ".4"}, PlainRow{"negativeBelowOne", -0.4, false, "-.4"},
                      PlainRow{"integer", 12, false, "12"}, PlainRow{"noTrailingZeros", 2.50, false, "2.5"},
                      PlainRow{"large", 1e15, false, "1E+15"}, PlainRow{"zero", 0, false, "0"},
                      PlainRow{"singleDigits", 1.0 / 3.0, true, ".3333333"},
                      PlainRow{"doubleDigits", 1.0 / 3.0, false, ".333333333333333"},
                      PlainRow{"singleLarge", 12345678, true, "1.234568E+07"},
                      PlainRow{"small", 0.00001, false, "1E-05"}, PlainRow{"singleOfTenth", 0.1, true, ".1"},
                      // The mantissa of a power of ten loses its zeros, the
                      // exponent keeps its own.
                      PlainRow{"largeWithFraction", 1.5e20, false, "1.5E+20"},
                      PlainRow{"negativeSmallWithExponent", -1.25e-7, false, "-1.25E-07"},
                      PlainRow{"negativeSmallFixed", -0.000125, false, "-.000125"},
                      PlainRow{"tenThousand", 10000, false, "10000"},
                      PlainRow{"singleHundredths", 0.05, true, ".05"},
                      PlainRow{"infinity", HUGE_VAL, false, "INF"},
                      PlainRow{"minusInfinity", -HUGE_VAL, false, "-INF"},
                      PlainRow{"notANumber", std::nan(""), false, "0"}, PlainRow{"minusZero", -0.0, false, "0"},
                      // A single that underflows keeps the sign of its value.
                      PlainRow{"singleUnderflow", -1e-50, true, "-0"},
                      // Whole numbers below 10^7 (single) or 10^15 are written in full.
                      PlainRow{"singleLargestInFull", 9999999, true, "9999999"},
                      PlainRow{"singleTenMillion", 1e7, true, "1E+07"},
                      PlainRow{"doubleLargestInFull", 999999999999999.0, false, "999999999999999"},
                      PlainRow{"doubleNegativeInFull", -123456789012345.0, false, "-123456789012345"},
                      // 16777217 is no single: it becomes 16777216, then 7 digits.
                      PlainRow{"singleRounded", 16777217, true, "1.677722E+07"},
                      PlainRow{"singleWidened", 45.3, true, "45.3"}, PlainRow{"minusHalf", -0.5, false, "-.5"}),
    [](const auto& i) { return std::string(i.param.name); });

// A number as the user reads it, with every digit a check of its text needs:
// the next double above 1E9 (1E9 + 1.2E-7) reads 1000000000 in 15 digits, inside
// the limit of a rate, and is written with the digits that keep it above.
struct UserNumberRow {
    const char* name;
    double value;
    const char* expected;
};
void PrintTo(const UserNumberRow& r, std::ostream* os) { *os << r.name; }
class UserNumberText : public ::testing::TestWithParam<UserNumberRow> {};
TEST_P(UserNumberText, KeepsEveryDigitOfTheValue)
{
    EXPECT_EQ(exactNumber(GetParam().value).toStdString(), GetParam().expected);
    EXPECT_EQ(readLeadingNumber(exactNumber(GetParam().value)), GetParam().value);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, UserNumberText,
    ::testing::Values(UserNumberRow{"zeroBeforeThePoint", 0.4, "0.4"}, UserNumberRow{"negativeBelowOne", -0.4, "-0.4"},
                      UserNumberRow{"whole", 1e9, "1000000000"},
                      UserNumberRow{"justAboveALimit", std::nextafter(1e9, 2e9), "1000000000.0000001"},
                      UserNumberRow{"large", 1e30, "1E+30"}),
    [](const auto& i) { return std::string(i.param.name); });

// The C library under the locale of the program's users, where "," is the
// decimal point; the number layer must read and write as under C.
class GermanLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        mOld = std::setlocale(LC_ALL, nullptr);
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
            FAIL() << "locale de_DE.UTF-8 is not installed (scripts/install-deps.sh generates it)";
    }
    void TearDown() override { std::setlocale(LC_ALL, mOld.c_str()); }
    std::string mOld;
};

TEST_F(GermanLocale, NumbersReadAndWriteWithAPoint)
{
    EXPECT_DOUBLE_EQ(readLeadingNumber(u"1.5"), 1.5);
    EXPECT_DOUBLE_EQ(readLeadingNumber(u"2,75"), 2.0);
    EXPECT_DOUBLE_EQ(readLeadingNumber(u"-3.25E2"), -325.0);
    EXPECT_EQ(plainNumber(2.75), QStringLiteral("2.75"));
    EXPECT_EQ(plainSingle(0.1), QStringLiteral(".1"));
    EXPECT_EQ(plainNumber(12345678.5), QStringLiteral("12345678.5"));
    EXPECT_EQ(fixedNumber(2.75, 1), QStringLiteral("2.8"));
}

struct FixedRow {
    const char* name;
    double value;
    int decimals;
    const char* expected;
};
void PrintTo(const FixedRow& r, std::ostream* os) { *os << r.name; }
class FixedNumber : public ::testing::TestWithParam<FixedRow> {};
TEST_P(FixedNumber, Writes)
{
    EXPECT_EQ(fixedNumber(GetParam().value, GetParam().decimals), QString::fromLatin1(GetParam().expected));
}
// 2.675 is 2.67499999999999982236431605997495353221893310546875 in binary: it
// rounds down; 0.125 is exact and ties to even, as printf rounds.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedNumber,
    ::testing::Values(FixedRow{"twoDecimals", 2.675, 2, "2.67"}, FixedRow{"tieToEven", 0.125, 2, "0.12"},
                      FixedRow{"noDecimals", 2.5, 0, "2"}, FixedRow{"negative", -1.05, 1, "-1.1"},
                      FixedRow{"noGrouping", 1234567.891, 1, "1234567.9"}, FixedRow{"padsZeros", 3, 3, "3.000"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(LeadingNumberRange, TooLargeIsInfiniteTooSmallIsZero)
{
    EXPECT_EQ(readLeadingNumber(u"1E999"), HUGE_VAL);
    EXPECT_EQ(readLeadingNumber(u"-1E999"), -HUGE_VAL);
    EXPECT_EQ(readLeadingNumber(u"1E-999"), 0.0);
    EXPECT_EQ(readLeadingNumber(u"+7"), 7.0);
}

TEST(ParseString, TokensAndEnd)
{
    int pos = 1;
    const QString text = "a,b,,c";
    EXPECT_EQ(ParseString(pos, text, ","), "a");
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(ParseString(pos, text, ","), "b");
    EXPECT_EQ(ParseString(pos, text, ","), "");
    EXPECT_EQ(ParseString(pos, text, ","), "c");
    EXPECT_EQ(pos, 0);
    pos = 1;
    const QString names = QString("k1") + QChar(0) + "k2" + QChar(0);
    EXPECT_EQ(ParseString(pos, names, QString(QChar(0))), "k1");
    EXPECT_EQ(ParseString(pos, names, QString(QChar(0))), "k2");
    EXPECT_EQ(ParseString(pos, names, QString(QChar(0))), "");
    EXPECT_EQ(pos, 0);
}

TEST(TextLib, BlanksOnlyAreTrimmed)
{
    // Tabs and line ends belong to the text (unlike QString::trimmed).
    EXPECT_EQ(withoutLeadingBlanks("  \tA1 "), QStringLiteral("\tA1 "));
    EXPECT_EQ(withoutTrailingBlanks(" A1\r  "), QStringLiteral(" A1\r"));
    EXPECT_EQ(withoutTrailingBlanks("   "), QString());
}
} // namespace
