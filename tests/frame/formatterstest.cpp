#include "common/testutil.h"
#include "common/xlsxbuilder.h"
#include "frame/errors.h"
#include "frame/formatters.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace testutil;

namespace {

auto rowName = [](const auto& i) { return std::string(i.param.name); };

struct FormStrRow {
    const char* name;
    QString text;
    int width;
    QString fill;
    QString expected;
    QString textAfter;
};
void PrintTo(const FormStrRow& r, std::ostream* os) { *os << r.name; }
class FormStrCase : public ::testing::TestWithParam<FormStrRow> {};
TEST_P(FormStrCase, PadsCutsOrRemoves)
{
    QString t = GetParam().text;
    EXPECT_EQ(FormStr(t, GetParam().width, GetParam().fill), GetParam().expected);
    EXPECT_EQ(t, GetParam().textAfter);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, FormStrCase,
    ::testing::Values(
        FormStrRow{"leftAligned", "Typ1", 6, " ", "Typ1  ", "Typ1"},
        FormStrRow{"rightAligned", "Typ1", -6, " ", "  Typ1", "Typ1"},
        FormStrRow{"cut", "Typ1", 3, " ", "Typ", "Typ1"},
        FormStrRow{"cutNegative", "Typ1", -3, " ", "Typ", "Typ1"},
        FormStrRow{"exactWidth", "Typ1", -4, "0", "Typ1", "Typ1"},
        FormStrRow{"zeroPadded", "123", -5, "0", "00123", "123"},
        FormStrRow{"firstFillCharacterOnly", "ab", 4, "xy", "abxx", "ab"},
        FormStrRow{"widthZeroRemovesFill", "1020", 0, "0", "12", "12"},
        FormStrRow{"widthZeroLongFillNeverMatches", "1020", 0, "02", "1020", "1020"}),
    rowName);

struct ZahlRow {
    const char* name;
    double value;
    int width;
    int decimals;
    QString expected;
};
void PrintTo(const ZahlRow& r, std::ostream* os) { *os << r.name; }
class FormZahlCase : public ::testing::TestWithParam<ZahlRow> {};
TEST_P(FormZahlCase, Formats)
{
    EXPECT_EQ(FormZahl(GetParam().value, GetParam().width, GetParam().decimals), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, FormZahlCase,
    ::testing::Values(
        // 8 + 2 + 1 = 11 characters; "12 345" padded to 8, ",68" behind.
        ZahlRow{"groups", 12345.678, 8, 2, "  12 345,68"},
        // A figure of the report comes from rates of single precision, which
        // hold 7 significant digits: more are not shown (1 234 567,89 would
        // show 9). 12 + 2 + 1 = 15 characters, the decimals rounded away.
        ZahlRow{"sevenDigitsHeld", 1234567.891, 12, 2, "      1 234 568"},
        ZahlRow{"tenDigitsThreeGroups", 1234567890, 13, 0, "1 234 568 000"},
        // 123456789 fit held in single precision is 123456792.
        ZahlRow{"singleOfNineDigits", 123456792, 11, 1, "  123 456 800"},
        // 9,999,999 x 1E9 summed with other rates: 7 digits in exponent form,
        // no fraction behind the exponent.
        ZahlRow{"sumInExponentForm", 9.99999913345692e15, 11, 1, " 9,999999E+15"},
        ZahlRow{"trailingZeroRemoved", 2.5, 4, 2, "    2,5"},
        ZahlRow{"wholeNumber", 2, 4, 2, "      2"},
        ZahlRow{"fractionCarries", 2.999, 4, 2, "      3"},
        ZahlRow{"halfToEvenDown", 3.5, 4, 0, "   3"},
        ZahlRow{"halfDroppedAtZeroDecimals", 2.5, 4, 0, "   2"},
        ZahlRow{"aboveHalfCarries", 2.6, 4, 0, "   3"},
        ZahlRow{"scaledHalfToEven", 2.25, 4, 1, "   2,2"},
        ZahlRow{"scaledHalfUp", 2.75, 4, 1, "   2,8"},
        ZahlRow{"noNegativeZero", -0.001, 4, 2, "      0"},
        ZahlRow{"tooWideDropsDecimals", -1234.5, 3, 1, "-1 234"},
        ZahlRow{"negativeFraction", -0.25, 2, 2, "-0,25"},
        ZahlRow{"leadingZerosOfFraction", 1.05, 1, 2, "1,05"},
        // 16 digits and more: the exponent form, without group blanks inside it.
        ZahlRow{"exponentFormHasNoGroups", 1.234567e16, 11, 1, " 1,234567E+16"},
        // The report's formats: a rate line's total (11, 1), a total in fit
        // (11, 0), MTBF years (9, 1), a share in percent (3, 1).
        ZahlRow{"rateLineTotal", 152.7295, 11, 1, "        152,7"},
        // 0.5 scaled by 1 is a half, which goes to the even 0.
        ZahlRow{"halfOfZero", 0.5, 11, 0, "          0"},
        ZahlRow{"halfOfOne", 1.5, 11, 0, "          1"},
        // 9.995 is held as 9.99499999999999921...: 99.4999... hundredths
        // give 9,99, and 9.9499... tenths round up to the whole 10.
        ZahlRow{"justBelowHalfOfAHundredth", 9.995, 8, 2, "       9,99"},
        ZahlRow{"tenthsCarryIntoTheWhole", 9.995, 8, 1, "        10"},
        // 0.15 is held as 0.14999...; times 10 it is the double 1.5, and the
        // half goes to the even 2.
        ZahlRow{"tenthOnAHalf", 0.15, 8, 1, "       0,2"},
        // 99.96 % carries into a hundred that fills the column.
        ZahlRow{"shareCarriesToAHundred", 99.96, 3, 1, "  100"},
        // 8 significant digits asked: the 7 held, -1234567.
        ZahlRow{"negativeGroupsHeldDigits", -1234567.25, 11, 1, "   -1 234 567"},
        ZahlRow{"negativeGroupsAndFraction", -1234.56, 8, 2, "  -1 234,56"},
        ZahlRow{"negativeRoundsToZero", -0.04, 11, 1, "            0"},
        ZahlRow{"sevenDigitsWithTheirTenth", 999999.95, 11, 1, "    999 999,9"},
        ZahlRow{"exponentOfAWholeTotal", 1.5e17, 11, 0, "    1,5E+17"}),
    rowName);

// A quantity keeps its decimals: 1.5 pieces count 1.5 times and are printed so,
// where FormZahl with no decimals gives "1" (the half goes to the even side).
// Ten characters in all, as the position list's column; whole quantities and
// the quantities under 1 that fitted before print as they did.
class QuantityCase : public ::testing::TestWithParam<ZahlRow> {};
TEST_P(QuantityCase, KeepsItsDecimals)
{
    EXPECT_EQ(formatQuantity(GetParam().value, GetParam().width), GetParam().expected);
    EXPECT_EQ(quantityDecimals(GetParam().value), GetParam().decimals);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, QuantityCase,
    ::testing::Values(
        ZahlRow{"whole", 4, 10, 0, "         4"},
        ZahlRow{"wholeGrouped", 1234567, 10, 0, " 1 234 567"},
        ZahlRow{"oneAndAHalf", 1.5, 10, 1, "       1,5"},
        ZahlRow{"twoAndAQuarter", 2.25, 10, 2, "      2,25"},
        ZahlRow{"half", 0.5, 10, 1, "       0,5"},
        ZahlRow{"twentiethAsBefore", 0.05, 10, 2, "      0,05"},
        ZahlRow{"eighth", 0.125, 10, 3, "     0,125"},
        ZahlRow{"thousandth", 0.001, 10, 3, "     0,001"},
        // 1/3 as typed to seven places: six decimals are kept.
        ZahlRow{"sixDecimalsAtMost", 0.3333333, 10, 6, "  0,333333"},
        // The whole part takes the room it needs, and the decimals stay: a
        // quantity holds every digit it is written with.
        ZahlRow{"wideWholePartKeepsDecimals", 1234567.5, 10, 1, "1 234 567,5"},
        ZahlRow{"countOfEightDigits", 20000078, 10, 0, "20 000 078"},
        ZahlRow{"zero", 0, 10, 0, "         0"},
        ZahlRow{"lockMark", -1, 10, 0, "        -1"}),
    rowName);

struct WertRow {
    const char* name;
    double width;
    int decimals;
    double value;
    QString expected;
};
void PrintTo(const WertRow& r, std::ostream* os) { *os << r.name; }
class FormWertCase : public ::testing::TestWithParam<WertRow> {};
TEST_P(FormWertCase, Formats)
{
    EXPECT_EQ(FormWert(GetParam().width, GetParam().decimals, GetParam().value), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, FormWertCase,
    ::testing::Values(
        WertRow{"aligned", 8, 2, 5.25, "    5.25"},
        WertRow{"trailingZeroBecomesBlank", 8, 2, 5.5, "    5.5 "},
        WertRow{"wholeShowsBlanksForPoint", 8, 2, 5, "    5   "},
        WertRow{"noWidthRemovesZeros", 0, 2, 5.5, "5.5"},
        WertRow{"noWidthWhole", 0, 2, 5, "5"},
        WertRow{"overflow", 4, 2, 123.4, "Üblauf!"},           // 3 + 1 + 2 = 6 > 4
        WertRow{"overflowCountsSign", 4, 2, -12.5, "Üblauf!"}, // 1 + 2 + 1 + 2 = 6 > 4
        WertRow{"justFits", 6, 2, 123.4, "123.4 "},
        WertRow{"thousands", 6, -3, 12345, "    12"},
        WertRow{"thousandsHalfToEvenDown", 0, -3, 12500, "12"},
        WertRow{"thousandsHalfToEvenUp", 0, -3, 13500, "14"},
        WertRow{"thousandsOverflow", 1, -3, 12345, "Üblauf!"},
        WertRow{"negativeBelowHalfIsZero", 0, 0, -0.4, "0"},
        WertRow{"negativeAboveHalf", 0, 0, -0.6, "-1"},
        WertRow{"negativeWithFraction", 0, 2, -0.05, "-0.05"},
        WertRow{"fractionCarries", 7, 2, 9.999, "  10   "}),
    rowName);

TEST(FormBer, PairOrSingleValue)
{
    EXPECT_EQ(FormBerS(2, 2, 1), QStringLiteral("2"));
    EXPECT_EQ(FormBerD(0.5, 1.25, 2), QStringLiteral("0.5/1.25"));
    // The single 0.1 widened to double is 0.100000001490116...: two decimals give .1.
    EXPECT_EQ(FormBerS(0.1f, 0.35f, 2), QStringLiteral("0.1/0.35"));
}

struct BerRow {
    const char* name;
    double minimum;
    double maximum;
    int decimals;
    bool single;
    QString expected;
};
void PrintTo(const BerRow& r, std::ostream* os) { *os << r.name; }
class FormBerCase : public ::testing::TestWithParam<BerRow> {};
TEST_P(FormBerCase, Formats)
{
    const BerRow& r = GetParam();
    EXPECT_EQ(r.single ? FormBerS(float(r.minimum), float(r.maximum), r.decimals) : FormBerD(r.minimum, r.maximum, r.decimals),
              r.expected);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, FormBerCase,
    ::testing::Values(BerRow{"trailingZerosDropped", 12, 48, 3, false, "12/48"},
                      // The scaled fraction .5 goes to the even neighbour 0.
                      BerRow{"halfFractionToEven", 2.5, 2.5, 0, false, "2"},
                      BerRow{"roundsUpIntoWhole", .9996, .9996, 3, false, "1"},
                      BerRow{"noMinusZero", -.4, -.4, 0, false, "0"},
                      BerRow{"negative", -.6, -.6, 0, false, "-1"},
                      // 0.1 in single precision widens to 0.100000001...
                      BerRow{"singleWidened", .1, .1, 2, true, "0.1"},
                      // Bounds are compared before rounding: a pair stays a pair.
                      BerRow{"equalAfterRoundingStillPair", 1.001, 1.002, 2, false, "1/1"}),
    rowName);

// Awkward values of FormWert. The whole part is cut off first and the
// fraction, scaled to the decimals, goes to the nearest integer, a half to the
// even one, as the binary value lies; a fraction that reaches a whole unit is
// carried. Each expected text is worked out by hand (beside the row) and is
// also what the forms gave before they wrote their digits into one buffer.
// "#Overflow" stands for OverflowError. Each row is checked under the C
// locale and under the users' German one.
struct AwkwardRow {
    const char* name;
    double width;
    int decimals;
    double value;
    const char* expected;
};
void PrintTo(const AwkwardRow& r, std::ostream* os) { *os << r.name; }
QString formWertOrError(double width, int decimals, double value)
{
    try {
        return FormWert(width, decimals, value);
    } catch (const OverflowError&) {
        return QStringLiteral("#Overflow");
    }
}
class FormWertAwkward : public ::testing::TestWithParam<AwkwardRow> {};
TEST_P(FormWertAwkward, Formats)
{
    const AwkwardRow& r = GetParam();
    const QString expected = QString::fromUtf8(r.expected);
    EXPECT_EQ(formWertOrError(r.width, r.decimals, r.value), expected);
    GermanLocale german;
    EXPECT_EQ(formWertOrError(r.width, r.decimals, r.value), expected);
}
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();
INSTANTIATE_TEST_SUITE_P(
    Cases, FormWertAwkward,
    ::testing::Values(
        AwkwardRow{"zero", 0, 2, 0, "0"},
        AwkwardRow{"minusZero", 0, 2, -0.0, "0"},                   // no sign before a zero
        AwkwardRow{"negativeRoundsToZero", 0, 2, -0.004, "0"},      // .4 hundredths -> 0, sign dropped
        AwkwardRow{"halfHundredthIsHalf", 0, 2, -0.005, "0"},       // 0.005 x 100 is 0.5 in binary -> 0 (even)
        AwkwardRow{"halfToEvenDown", 0, 0, 0.5, "0"},               // fraction .5 -> 0
        AwkwardRow{"wholeIsCutFirst", 0, 0, 1.5, "1"},              // 1 and fraction .5 -> 0: 1
        AwkwardRow{"wholeIsCutFirstNegative", 0, 0, -2.5, "-2"},    // -(2 and .5 -> 0)
        AwkwardRow{"quarterToEven", 0, 1, 0.25, "0.2"},             // 2.5 tenths -> 2
        AwkwardRow{"binaryBelowHalfTiesUp", 0, 1, 0.35, "0.4"},     // 0.35 x 10 rounds to 3.5 in binary -> 4
        AwkwardRow{"eighthToEven", 0, 2, 1.125, "1.12"},            // 12.5 hundredths -> 12
        AwkwardRow{"sixteenthToEven", 0, 3, 2.0625, "2.062"},       // 62.5 thousandths -> 62
        AwkwardRow{"binaryBelowHalf", 0, 2, 9.995, "9.99"},         // 9.99499999... -> 99.4999 hundredths -> 99
        AwkwardRow{"carriesIntoWhole", 0, 2, 9.999, "10"},          // 99.9 -> 100 hundredths: 10 and 0
        AwkwardRow{"negativeInWidth", 8, 2, -1.5, "   -1.5 "},      // the zero of .50 becomes a blank
        AwkwardRow{"negativeJustFits", 6, 2, -12.5, "-12.5 "},      // 6 - 1 - 1 - 2 = 2 digits of room
        AwkwardRow{"negativeOverflows", 5, 2, -12.5, "Üblauf!"},    // 1 digit of room for 2
        AwkwardRow{"signCountsThoughDropped", 7, 0, -0.4, "      0"},
        AwkwardRow{"blanksForNoFraction", 10, 4, -0.00005, "    0     "}, // 0.5 ten-thousandths -> 0
        AwkwardRow{"oneTenThousandth", 10, 4, 0.00015, "    0.0001"},     // 1.4999 -> 1
        AwkwardRow{"halfWholeCutInWidth", 3, 0, 999.5, "999"},
        AwkwardRow{"largeInExponentForm", 0, 2, 1e15, "1E+15"},     // the whole part as plainNumber writes it
        AwkwardRow{"largestInFull", 0, 0, 123456789012345, "123456789012345"},
        AwkwardRow{"hugeFractionLost", 0, 2, 1e20, "1E+20"},
        AwkwardRow{"negativeLarge", 0, 0, -2.5e15, "-2.5E+15"},
        AwkwardRow{"tiny", 0, 2, 1e-300, "0"},
        AwkwardRow{"nineDecimals", 0, 9, 1e-9, "0.000000001"},
        AwkwardRow{"thousandsToEven", 0, -3, 12500, "12"},          // 12.5 -> 12
        AwkwardRow{"hundredsNegative", 0, -2, -150, "-2"},          // -1.5 -> -2
        AwkwardRow{"tensInWidth", 6, -1, -12345, " -1234"},         // -1234.5 -> -1234
        AwkwardRow{"tensOverflow", 4, -1, -12345, "Üblauf!"},       // "-1234" is 5 wide
        AwkwardRow{"fractionBeyondInt32", 0, 12, 0.5, "#Overflow"}, // 5e11 twelfths of a unit
        AwkwardRow{"notANumber", 0, 2, NaN, "#Overflow"},
        AwkwardRow{"infinity", 0, 2, Inf, "#Overflow"},
        AwkwardRow{"notANumberScaled", 0, -1, NaN, "#Overflow"}),
    rowName);

TEST(FormBer, AwkwardPairs)
{
    GermanLocale german;
    EXPECT_EQ(FormBerD(1.5, 1.5, 1), QStringLiteral("1.5"));
    EXPECT_EQ(FormBerD(-0.004, 0.004, 2), QStringLiteral("0/0")); // both round to 0, the sign goes
    EXPECT_EQ(FormBerD(2.5, 3.5, 0), QStringLiteral("2/3"));     // each whole part cut, .5 -> 0
    EXPECT_EQ(FormBerD(0, 1e15, 0), QStringLiteral("0/1E+15"));
    EXPECT_EQ(FormBerD(-1, -1, 3), QStringLiteral("-1"));
    EXPECT_EQ(FormBerS(45.3f, 45.3f, 1), QStringLiteral("45.3")); // 45.2999992 -> 2.99992 tenths -> 3
    EXPECT_THROW(FormBerD(NaN, 1, 2), OverflowError);
}

// The figures of a printout take the decimal mark of its language; a pair of
// single-precision rates shows the 7 digits they hold; a value in exponent
// form has no fraction behind its exponent (1.29851866e15 + 0.25 is not
// "1.29851866156458E+15.25").
TEST(Formatters, FiguresOfAPrintoutInItsLanguage)
{
    ScriptedProgram sp;
    for (const int language : {1, 2}) {
        sp.program().LangDruck = language;
        const QString mark = language == 2 ? QStringLiteral(".") : QStringLiteral(",");
        EXPECT_EQ(printedDecimalMark(), mark.front());
        EXPECT_EQ(FormZahl(1.5, 4, 1), QStringLiteral("   1") + mark + u'5');
        EXPECT_EQ(FormZahl(-1234.56, 8, 2), QStringLiteral("  -1 234") + mark + QStringLiteral("56"));
        EXPECT_EQ(FormZahl(0.0625, 9, 3), QStringLiteral("        0") + mark + QStringLiteral("062"));
        EXPECT_EQ(FormZahl(9.99999913345692e15, 11, 1), QStringLiteral(" 9") + mark + QStringLiteral("999999E+15"));
        EXPECT_EQ(formatQuantity(1234567.5, 10), QStringLiteral("1 234 567") + mark + u'5');
        EXPECT_EQ(printedRange(67, 550.7, 1), QStringLiteral("67/550") + mark + u'7');
        EXPECT_EQ(printedRange(123456792, 123456792, 0), QStringLiteral("123456800"));
        EXPECT_EQ(printedFigure(9.99999919882240e15, 0), QStringLiteral("9") + mark + QStringLiteral("999999E+15"));
    }
    // The forms of values and factors keep the point, the language aside.
    EXPECT_EQ(FormBerS(123456792.0f, 123456792.0f, 0), QStringLiteral("123456800"));
    EXPECT_EQ(FormBerS(1.29851866e15f, 1.29851866e15f, 2), QStringLiteral("1.298519E+15"));
    EXPECT_EQ(FormBerD(1.5e15 + 0.25, 1.5e15 + 0.25, 2), QStringLiteral("1.5E+15"));
    EXPECT_EQ(FormBerS(0.23566f, 0.59786f, 5), QStringLiteral("0.23566/0.59786"));
}

// A figure as a section or the run's parameters hold it, shown in the decimal
// mark of a language (the one given, else the print language): each number
// with the decimals its text has and the 7 significant digits a value holds;
// what is no such figure stays as it is.
struct StoredFigureRow {
    const char* name;
    const char* stored;
    const char* german;
    const char* english;
};
void PrintTo(const StoredFigureRow& r, std::ostream* os) { *os << r.name; }
class StoredFigure : public ::testing::TestWithParam<StoredFigureRow> {};

TEST_P(StoredFigure, InBothLanguages)
{
    ScriptedProgram sp;
    const StoredFigureRow& r = GetParam();
    const QString stored = QString::fromUtf8(r.stored);
    EXPECT_EQ(printedStoredFigure(stored, 1), QString::fromUtf8(r.german));
    EXPECT_EQ(printedStoredFigure(stored, 2), QString::fromUtf8(r.english));
    // Without a language, the print language's.
    for (const int language : {1, 2}) {
        sp.program().LangDruck = language;
        EXPECT_EQ(printedStoredFigure(stored), printedStoredFigure(stored, language));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoredFigure,
    ::testing::Values(StoredFigureRow{"whole", "40", "40", "40"},
                      StoredFigureRow{"oneDecimal", "50.5", "50,5", "50.5"},
                      StoredFigureRow{"pair", "61/70.8", "61/70,8", "61/70.8"},
                      StoredFigureRow{"pairOfDecimals", "10.5/20.25", "10,5/20,25", "10.5/20.25"},
                      StoredFigureRow{"noZeroBeforeThePoint", ".4/.55", "0,4/0,55", "0.4/0.55"},
                      StoredFigureRow{"trailingZeros", "2.50", "2,5", "2.5"},
                      StoredFigureRow{"negative", "-0.5", "-0,5", "-0.5"},
                      StoredFigureRow{"share", "50.5%", "50,5%", "50.5%"},
                      StoredFigureRow{"heldDigits", "12.3456789", "12,34568", "12.34568"},
                      StoredFigureRow{"exponent", "1.5E-05", "1,5E-05", "1.5E-05"},
                      StoredFigureRow{"tenDecimals", "0.0000000001", "0,0000000001", "0.0000000001"},
                      StoredFigureRow{"class", "B-1", "B-1", "B-1"},
                      StoredFigureRow{"multiplier", "1.5k", "1.5k", "1.5k"},
                      StoredFigureRow{"threeParts", "1.5/2/3", "1.5/2/3", "1.5/2/3"},
                      StoredFigureRow{"secondNoNumber", "1.5/x", "1.5/x", "1.5/x"},
                      StoredFigureRow{"decimalComma", "40,5", "40,5", "40,5"},
                      StoredFigureRow{"empty", "", "", ""}),
    [](const auto& i) { return std::string(i.param.name); });

// A figure of a column of a listing: right-aligned in its width, the marks of
// the column one under the other, in the mark of the language given.
TEST(Formatters, FiguresOfAColumnInTheLanguageGiven)
{
    ScriptedProgram sp;
    sp.program().LangDruck = 2;
    EXPECT_EQ(printedFigure(12.5, 2, 10, 1), QStringLiteral("     12,5 "));
    EXPECT_EQ(printedFigure(3.25, 2, 10, 1), QStringLiteral("      3,25"));
    EXPECT_EQ(printedFigure(3.25, 2, 10, 2), QStringLiteral("      3.25"));
    EXPECT_EQ(printedFigure(3.25, 2, 10), QStringLiteral("      3.25"));
    EXPECT_EQ(printedFigure(123456789, 0, 10, 1), QStringLiteral(" 123456800"));
    EXPECT_EQ(printedFigure(5000000, 3, 10, 1), QStringLiteral("Üblauf!"));
    EXPECT_EQ(printedRange(0.5, 1.25, 2, 1), QStringLiteral("0,5/1,25"));
    EXPECT_EQ(printedDecimalMark(1), u',');
    EXPECT_EQ(printedDecimalMark(2), u'.');
    EXPECT_EQ(printedDecimalMark(), u'.');
}

TEST(Formatters, IntegerOverflowIsRaised)
{
    EXPECT_THROW(FormWert(0, -1, 3e10), OverflowError);
    EXPECT_THROW(FormWert(40000, 0, 1), OverflowError);
    EXPECT_THROW(FormZahl(0.5, 4, 12), OverflowError);
}

struct BreakRow {
    const char* name;
    QString text;
    int width;
    QString breaks;
    QString line;
    QString rest;
};
void PrintTo(const BreakRow& r, std::ostream* os) { *os << r.name; }
class Umbruch : public ::testing::TestWithParam<BreakRow> {};
TEST_P(Umbruch, Breaks)
{
    QString t = GetParam().text;
    QString rest = QStringLiteral("old");
    TextUmbruch(t, GetParam().width, GetParam().breaks, rest);
    EXPECT_EQ(t, GetParam().line);
    EXPECT_EQ(rest, GetParam().rest);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, Umbruch,
    ::testing::Values(BreakRow{"fits", "0123456789", 20, " ", "0123456789", ""},
                      BreakRow{"barNeverFits", "ab cd|ef g", 20, " ", "ab cd|ef", "g"},
                      BreakRow{"blankJustBehindWidth", "abc def", 3, " ", "abc", "def"},
                      BreakRow{"blankBehindWidthNotTrimmed", "abc  def ", 3, " ", "abc", " def "},
                      BreakRow{"hyphenStaysOnFirstLine", "ab-cdef", 4, " -", "ab-", "cdef"},
                      BreakRow{"noBreakCharacterCutsAtWidth", "abcdefgh", 4, " ", "abcd", "efgh"},
                      BreakRow{"lastBreakCharacterWins", "a b,c d,efgh", 8, ", ", "a b,c d,", "efgh"},
                      BreakRow{"outerBlanksOfBreakRemoved", "ab  cd  efgh", 5, " ", "ab", "cd  efgh"},
                      BreakRow{"blanksBehindCommaLeaveTheRest", "ab,  cdef", 5, ",", "ab,", "cdef"},
                      BreakRow{"exactLengthIsBroken", "abcd", 4, " ", "abcd", ""}),
    rowName);

// Fixed metrics: every character is 10 units wide, "W" 25.
double fixedWidth(const QString& s)
{
    double w = 0;
    for (const QChar c : s)
        w += c == u'W' ? 25 : 10;
    return w;
}

struct SplitRow {
    const char* name;
    QString text;
    double width;
    QString part;
    QString rest;
};
void PrintTo(const SplitRow& r, std::ostream* os) { *os << r.name; }
class Split : public ::testing::TestWithParam<SplitRow> {};
TEST_P(Split, ToPrintedWidth)
{
    QString t = GetParam().text;
    EXPECT_EQ(SplitToWidth(t, GetParam().width, QStringLiteral(". -"), fixedWidth), GetParam().part);
    EXPECT_EQ(t, GetParam().rest);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, Split,
    ::testing::Values(SplitRow{"fitsWhole", "  Gehäuse  ", 100, "Gehäuse", ""},
                      SplitRow{"atLastSeparator", "Kondensator Tantal fest", 150, "Kondensator", "Tantal fest"},
                      SplitRow{"separatorKept", "ICs-Speicher", 60, "ICs-", "Speicher"},
                      SplitRow{"noSeparatorCutAtWidth", "Widerstandsnetzwerk", 50, "Wid", "erstandsnetzwerk"},
                      SplitRow{"separatorAtFirstPositionIgnored", "-abcdef", 30, "-ab", "cdef"},
                      SplitRow{"measuredNotCounted", "WWWW WW", 60, "WW", "WW WW"},
                      SplitRow{"oneCharacterFits", "Wx", 30, "W", "x"}),
    rowName);

// A long description is split line by line at a cost that grows with its
// length, not with its square: the characters measured for all its lines stay
// a small multiple of the text (measuring the whole rest for every line, or
// shortening a line one character at a time, measured millions here).
TEST(Split, ALongTextCostsInProportionToItsLength)
{
    const QString words = QStringLiteral("Power supply board with mains filter and relay outputs. ");
    for (const int length : {148, 2000, 8000}) {
        SCOPED_TRACE(length);
        const QString text = words.repeated(length / words.size() + 1).left(length);
        qint64 measured = 0;
        const TextWidthMeasure counting = [&](const QString& s) {
            measured += s.size();
            return fixedWidth(s);
        };
        QStringView rest(text);
        QStringList lines;
        while (!rest.isEmpty())
            lines << SplitToWidth(rest, 1000, QStringLiteral(". -"), counting);
        // Every line as the plain split gives it, and the words all there.
        QString plainRest = text;
        for (const QString& line : lines)
            EXPECT_EQ(SplitToWidth(plainRest, 1000, QStringLiteral(". -"), fixedWidth), line);
        EXPECT_EQ(lines.join(u' ').simplified(), text.simplified());
        EXPECT_LE(measured, 12 * length + 1000) << lines.size() << " lines";
    }
}

TEST(Split, NothingFitsIsAnError)
{
    QString t = QStringLiteral("Wort");
    EXPECT_THROW(SplitToWidth(t, 5, QStringLiteral(". -"), fixedWidth), InvalidArgumentError);
}

struct ProzRow {
    const char* name;
    QString text;
    double expected;
};
void PrintTo(const ProzRow& r, std::ostream* os) { *os << r.name; }
class Proz : public ::testing::TestWithParam<ProzRow> {};
TEST_P(Proz, Reads)
{
    EXPECT_DOUBLE_EQ(ValProz(GetParam().text), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Cases, Proz,
                         ::testing::Values(ProzRow{"percent", "50%", 50}, ProzRow{"commaEnds", "12,5%", 12},
                                           ProzRow{"onlyPercent", "%", 0}, ProzRow{"letters", "abc", 0},
                                           ProzRow{"empty", "", -1}, ProzRow{"blanks", "   ", -1},
                                           ProzRow{"trailingBlanks", "7.5%  ", 7.5}, ProzRow{"onePercentOnly", "5%%", 5}),
                         rowName);

struct BereichRow {
    const char* name;
    QString text;
    double minimum;
    double maximum;
    QString textAfter;
};
void PrintTo(const BereichRow& r, std::ostream* os) { *os << r.name; }
class Bereich : public ::testing::TestWithParam<BereichRow> {};
TEST_P(Bereich, Reads)
{
    QString t = GetParam().text;
    double lo = -1, hi = -1;
    ValBereich(t, lo, hi);
    EXPECT_DOUBLE_EQ(lo, GetParam().minimum);
    EXPECT_DOUBLE_EQ(hi, GetParam().maximum);
    EXPECT_EQ(t, GetParam().textAfter);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, Bereich,
    ::testing::Values(BereichRow{"range", "10k/2M", 10000, 2000000, "10k/2M"},
                      BereichRow{"commaEnds", "4,7", 4, 4, "4,7"},
                      BereichRow{"giga", "1G", 1e9, 1e9, "1G"},
                      BereichRow{"lowerGIsDropped", "1g", 1, 1, "1"},
                      BereichRow{"noDigit", "abc", 0, 0, "abc"},
                      BereichRow{"empty", "  ", 0, 0, ""},
                      BereichRow{"trimmed", " 64Kb/1Mb ", 64, 1000000, "64Kb/1M"},
                      BereichRow{"missingMinimum", "/5m", 0, 5000000, "/5m"},
                      BereichRow{"missingMaximum", "5k/", 5000, 0, "5k/"},
                      BereichRow{"singleLetterKept", "t", 0, 0, "t"}),
    rowName);

class Units : public ::testing::Test {
protected:
    void SetUp() override
    {
        sp.program().EinhListe = QStringLiteral("mm=1440/25.4,cm=1440/2.54,in=1440,bad=5/0");
        sp.program().Cf = QStringLiteral("DefUnit=cm");
    }
    ScriptedProgram sp;
};

TEST_F(Units, NumberWithUnit)
{
    double v = -1;
    EXPECT_TRUE(ValUnit(QStringLiteral(" 12.5 mm "), v));
    EXPECT_NEAR(v, 12.5 * 1440 / 25.4, 1e-3);
}

TEST_F(Units, NumberWithoutUnitUsesDefUnit)
{
    double v = -1;
    EXPECT_TRUE(ValUnit(QStringLiteral("7"), v));
    EXPECT_NEAR(v, 7 * 1440 / 2.54, 1e-3);
}

TEST_F(Units, RefusedTexts)
{
    double v = -1;
    EXPECT_FALSE(ValUnit(QStringLiteral("12.5.3 cm"), v)); // unit ".3 cm" is not in the list
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(ValUnit(QStringLiteral("-5 mm"), v));
    EXPECT_FALSE(ValUnit(QStringLiteral("mm"), v));
    EXPECT_FALSE(ValUnit(QStringLiteral("3 ft"), v));
    EXPECT_FALSE(ValUnit(QStringLiteral("3 bad"), v)); // a zero divisor is refused, not divided by
}

} // namespace
