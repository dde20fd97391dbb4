/*
 * Tests the value checkers behind number entry. Each checker takes the typed text and either
 * accepts it with its value or refuses it with a reason in the user's language, leaving value at
 * 0. One parameterised test runs a table of rows through a Check function pointer. Its cases show
 * the parsing rules (blanks, exponents including D, decimal commas, control characters) and each
 * checker's own range. checkRateRow applies two rate checks to a table row's bounds and names the
 * bound it refuses. The German test shows that the language comes from LangNr and that the
 * suggested number keeps its point under a German locale.
 */
#include "common/testutil.h"
#include "common/xlsxbuilder.h"
#include "frame/entrycheck.h"
#include "frame/valuecheck.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Check = CheckedValue (*)(QStringView);

// One checker case: which checker, the typed text, and either the value accepted or the English
// refusal.
struct CheckRow {
    const char* name;
    // Any checker of the signature fits, so the table mixes checkQuantity, checkRate,
    // checkTemperature and the others.
    Check check;
    const char* text;
    double value;        // expected when accepted
    const char* refusal; // English refusal expected; nullptr when accepted
};
void PrintTo(const CheckRow& r, std::ostream* os) { *os << r.name; }

class ValueCheck : public ::testing::TestWithParam<CheckRow> {
protected:
    // Each case gets its own ScriptedProgram, so setting LangNr in one case does not leak into the
    // next.
    testutil::ScriptedProgram sp;
};

TEST_P(ValueCheck, AcceptsOrSaysWhatIsWrong)
{
    const CheckRow& row = GetParam();
    // LangNr 2 makes the refusals English, matching the table's texts.
    sp.program().LangNr = 2;
    // The text is decoded as UTF-8, so rows may hold control characters such as ESC and DEL.
    const CheckedValue got = row.check(QString::fromUtf8(row.text));
    if (row.refusal == nullptr) {
        // When the row expects acceptance, a refusal is printed so the reason is visible in the
        // failure.
        EXPECT_TRUE(got.ok()) << got.refusal.toStdString();
        EXPECT_DOUBLE_EQ(got.value, row.value);
    } else {
        EXPECT_FALSE(got.ok()) << "accepted as " << got.value;
        EXPECT_EQ(got.refusal, QString::fromUtf8(row.refusal));
        // A refused value is exactly 0.0, not whatever was parsed before the refusal.
        EXPECT_EQ(got.value, 0.0);
    }
}

// Rows cover, per checker, the limit itself passing and the next value failing with the limit and
// its unit, and zero refused where it would drop a position or device family from the total.
// Negative quantities are accepted as locks under the same size limit. For commas, three digits
// after the comma give both readings (1,500 as 1.5 or 1500), other counts a single decimal
// reading, and a comma beside a grouping point general advice. "1e308" exceeds single precision
// and "1e400" exceeds double, and control characters are quoted as <ESC> or <DEL>.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueCheck,
    ::testing::Values(
        CheckRow{"quantityWhole", checkQuantity, "3", 3, nullptr},
        CheckRow{"quantityFraction", checkQuantity, ".5", 0.5, nullptr},
        CheckRow{"quantityZero", checkQuantity, "0", 0, nullptr},
        CheckRow{"quantityLockMark", checkQuantity, "-1", -1, nullptr},
        // Every negative quantity locks its position, not -1 alone.
        CheckRow{"quantityNegativeLocks", checkQuantity, "-3", -3, nullptr},
        CheckRow{"quantityNegativeFractionLocks", checkQuantity, "-.5", -0.5, nullptr},
        CheckRow{"quantityNegativeBeyondLimit", checkQuantity, "-1E7", 0,
                 "\"-1E7\" is above the upper limit of 9999999 for the size of a quantity (negative: a locked position)"},
        CheckRow{"quantityBlanksAround", checkQuantity, " 2 ", 2, nullptr},
        CheckRow{"quantityLetters", checkQuantity, "abc", 0, "\"abc\" is not a number"},
        CheckRow{"quantityEmpty", checkQuantity, "", 0, "value missing"},
        CheckRow{"quantityBlank", checkQuantity, "  ", 0, "value missing"},
        CheckRow{"quantityDecimalComma", checkQuantity, "1,5", 0,
                 "\"1,5\" has a decimal comma; write it with a point: 1.5"},
        CheckRow{"quantityTrailingLetters", checkQuantity, "12x", 0, "\"12x\" is not a number"},
        CheckRow{"quantityBeyondSingle", checkQuantity, "1e308", 0, "\"1e308\" is too large"},
        CheckRow{"temperatureDecimalPoint", checkTemperature, "40.5", 40.5, nullptr},
        CheckRow{"temperatureAbsoluteZero", checkTemperature, "-273.15", -273.15, nullptr},
        CheckRow{"temperatureDecimalComma", checkTemperature, "40,5", 0,
                 "\"40,5\" has a decimal comma; write it with a point: 40.5"},
        CheckRow{"temperatureBelowAbsoluteZero", checkTemperature, "-500", 0,
                 "\"-500\" is below absolute zero (-273.15 °C)"},
        CheckRow{"temperatureLetters", checkTemperature, "abc", 0, "\"abc\" is not a number"},
        CheckRow{"temperatureExponentWithoutDigits", checkTemperature, "3E", 0, "\"3E\" is not a number"},
        CheckRow{"percentageWithSign", checkPercentage, "80%", 80, nullptr},
        CheckRow{"percentageHundred", checkPercentage, "100", 100, nullptr},
        CheckRow{"percentageAboveHundred", checkPercentage, "150%", 0, "\"150%\" is more than 100 %"},
        CheckRow{"percentageNegative", checkPercentage, "-5%", 0,
                 "\"-5%\" is negative; a percentage is 0 to 100"},
        CheckRow{"percentageSignAlone", checkPercentage, "%", 0, "\"%\" is not a number"},
        CheckRow{"factorPoint", checkFactor, "0.5", 0.5, nullptr},
        CheckRow{"factorDecimalComma", checkFactor, "0,5", 0,
                 "\"0,5\" has a decimal comma; write it with a point: 0.5"},
        CheckRow{"factorNegative", checkFactor, "-2", 0,
                 "\"-2\" is no factor; it is above 0 (0 would take the position out of the total)"},
        CheckRow{"rateExponent", checkRate, "1.5E+03", 1500, nullptr},
        CheckRow{"rateOldExponent", checkRate, "2D2", 200, nullptr},
        CheckRow{"rateNegative", checkRate, "-5", 0, "\"-5\" is negative; a failure rate is above 0"},
        // The calculation takes 0 for no rate: the position would leave the total.
        CheckRow{"rateZero", checkRate, "0", 0,
                 "\"0\" is no failure rate; it is above 0 (0 would take the position out of the total)"},
        CheckRow{"rateZeroWithAPoint", checkRate, "0.0", 0,
                 "\"0.0\" is no failure rate; it is above 0 (0 would take the position out of the total)"},
        CheckRow{"rateSmallestAboveZero", checkRate, "1E-6", 1e-6, nullptr},
        CheckRow{"rateBeyondSingle", checkRate, "1e308", 0, "\"1e308\" is too large"},
        CheckRow{"rateGroupingAndComma", checkRate, "1.000,5", 0,
                 "\"1.000,5\" has a comma; write numbers with a decimal point and no thousands separator"},
        // Three digits behind the comma may group thousands: both readings are
        // shown, not "1.500", which reads as 1.5.
        CheckRow{"rateThousandsOrDecimals", checkRate, "1,500", 0,
                 "\"1,500\" has a comma and may mean 1.5 or 1500; write numbers with a decimal point and no "
                 "thousands separator: 1.5 or 1500"},
        CheckRow{"temperatureNegativeThousandsOrDecimals", checkTemperature, "-12,250", 0,
                 "\"-12,250\" has a comma and may mean -12.25 or -12250; write numbers with a decimal point and no "
                 "thousands separator: -12.25 or -12250"},
        CheckRow{"rateThousandOrOne", checkRate, "1,000", 0,
                 "\"1,000\" has a comma and may mean 1 or 1000; write numbers with a decimal point and no "
                 "thousands separator: 1 or 1000"},
        // A complexity is quoted whole, its letters with it, and a number
        // shown with a point keeps them.
        CheckRow{"complexityLettersQuotedWhole", checkComplexity, "12junk", 0, "\"12junk\" is not a number"},
        CheckRow{"complexityDecimalCommaKeepsItsLetters", checkComplexity, "0,5Kb", 0,
                 "\"0,5Kb\" has a decimal comma; write it with a point: 0.5Kb"},
        CheckRow{"complexityThousandsOrDecimalsKeepItsLetters", checkComplexity, "1,500Kb", 0,
                 "\"1,500Kb\" has a comma and may mean 1.5Kb or 1500Kb; write numbers with a decimal point and no "
                 "thousands separator: 1.5Kb or 1500Kb"},
        // Four digits behind it group no thousands: a decimal comma.
        CheckRow{"rateFourDecimals", checkRate, "1,5000", 0, "\"1,5000\" has a decimal comma; write it with a point: 1.5000"},
        CheckRow{"numberNegativeStress", checkNumber, "-12", -12, nullptr},
        CheckRow{"numberBeyondDouble", checkNumber, "1e400", 0, "\"1e400\" is too large"},
        CheckRow{"numberWithUnit", checkNumber, "5 V", 0, "\"5 V\" is not a number"},
        CheckRow{"numberHexIsNoPlainNumber", checkNumber, "&H1F", 0, "\"&H1F\" is not a number"},
        // A control character is named, not passed on for a terminal to obey.
        CheckRow{"temperatureWithEscape", checkTemperature, "4\x1b" "0", 0, "\"4<ESC>0\" is not a number"},
        CheckRow{"numberWithDelete", checkNumber, "1\x7f", 0, "\"1<DEL>\" is not a number"},
        // Upper limits: the limit itself passes, anything above is refused
        // with the limit and its unit.
        CheckRow{"quantityAtLimit", checkQuantity, "9999999", 9999999, nullptr},
        CheckRow{"quantityAboveLimit", checkQuantity, "1E7", 0,
                 "\"1E7\" is above the upper limit of 9999999 for the size of a quantity (negative: a locked position)"},
        CheckRow{"temperatureAtLimit", checkTemperature, "300", 300, nullptr},
        CheckRow{"temperatureAboveLimit", checkTemperature, "300.5", 0,
                 "\"300.5\" is above the upper limit of 300 °C for a temperature"},
        CheckRow{"selfHeatingAtLimit", checkTemperatureRise, "300", 300, nullptr},
        CheckRow{"selfHeatingAboveLimit", checkTemperatureRise, "99999", 0,
                 "\"99999\" is above the upper limit of 300 K for a self-heating"},
        CheckRow{"differenceBelowZeroAtLimit", checkTemperatureDifference, "-300", -300, nullptr},
        CheckRow{"differenceBeyondLimit", checkTemperatureDifference, "-301", 0,
                 "\"-301\" is above the upper limit of 300 K for the size of a temperature difference"},
        CheckRow{"factorAtLimit", checkFactor, "1000", 1000, nullptr},
        // A multiplying factor of 0 would drop the position from the total.
        CheckRow{"factorZero", checkFactor, "0", 0,
                 "\"0\" is no factor; it is above 0 (0 would take the position out of the total)"},
        CheckRow{"factorSmall", checkFactor, "1e-3", 0.001, nullptr},
        CheckRow{"factorAboveLimit", checkFactor, "1e9", 0, "\"1e9\" is above the upper limit of 1000 for a factor"},
        CheckRow{"piFactorSmall", checkPiFactor, ".01", 0.01, nullptr},
        CheckRow{"piFactorZero", checkPiFactor, "0", 0,
                 "\"0\" is no pi factor; it is above 0 (0 would take the device family out of the total)"},
        CheckRow{"piFactorNegative", checkPiFactor, "-1", 0,
                 "\"-1\" is no pi factor; it is above 0 (0 would take the device family out of the total)"},
        CheckRow{"piFactorAboveLimit", checkPiFactor, "1001", 0, "\"1001\" is above the upper limit of 1000 for a factor"},
        CheckRow{"rateAtLimit", checkRate, "1E9", 1e9, nullptr},
        CheckRow{"rateAboveLimit", checkRate, "1.5E9", 0,
                 "\"1.5E9\" is above the upper limit of 1000000000 fit for a failure rate"},
        CheckRow{"airSpeedBeyondTheCorrection", checkAirSpeed, "15", 15, nullptr},
        CheckRow{"airSpeedAboveLimit", checkAirSpeed, "51", 0, "\"51\" is above the upper limit of 50 m/s for an air speed"},
        CheckRow{"airSpeedNegative", checkAirSpeed, "-1", 0, "\"-1\" is negative; an air speed is 0 or more"},
        CheckRow{"electricalNegativeAtLimit", checkElectrical, "-1e6", -1e6, nullptr},
        CheckRow{"electricalAboveLimit", checkElectrical, "1000001", 0,
                 "\"1000001\" is above the upper limit of 1000000 for the size of a voltage or current (V, A)"}),
    [](const auto& i) { return std::string(i.param.name); });

// A row of a failure-rate table as the table editor and a run check it: each
// bound a failure rate, the minimum not above the maximum; the first refusal
// names its bound.
struct RateRowCase {
    // Text typed for the lower bound.
    const char* name;
    const char* min;
    // Text typed for the upper bound.
    const char* max;
    // A bound's refusal is prefixed with its name and a colon; an order conflict quotes both
    // bounds without one.
    const char* refusal; // nullptr: accepted
};
void PrintTo(const RateRowCase& r, std::ostream* os) { *os << r.name; }
// Own ScriptedProgram per row, as in ValueCheck, so LangNr stays per case.
class RateRow : public ::testing::TestWithParam<RateRowCase> {
protected:
    testutil::ScriptedProgram sp;
};

TEST_P(RateRow, AcceptsOrNamesTheBound)
{
    sp.program().LangNr = 2;
    const RateRowCase& row = GetParam();
    // checkRateRow gets the raw texts and checks each bound as a failure rate before comparing
    // them.
    const RateRowCheck check = checkRateRow(QString::fromUtf8(row.min), QString::fromUtf8(row.max));
    if (!row.refusal) {
        EXPECT_TRUE(check.ok()) << check.refusal().toStdString();
        // An accepted row also reports an empty refusal, not just ok().
        EXPECT_EQ(check.refusal(), QString());
    } else {
        EXPECT_FALSE(check.ok());
        EXPECT_EQ(check.refusal(), QString::fromUtf8(row.refusal));
    }
}

// With both bounds refused only the first refusal is reported, and it is the minimum's, as
// bothLetters shows.
INSTANTIATE_TEST_SUITE_P(
    Rows, RateRow,
    ::testing::Values(RateRowCase{"pair", ".4", "5", nullptr}, RateRowCase{"equal", "2", "2", nullptr},
                      RateRowCase{"minimumAboveMaximum", "5", ".4", "AR min \"5\" is above AR max \".4\""},
                      RateRowCase{"minimumNegative", "-.1", "5", "AR min: \"-.1\" is negative; a failure rate is above 0"},
                      RateRowCase{"maximumEmpty", "1", "", "AR max: value missing"},
                      RateRowCase{"maximumBeyondTheLimit", "1", "1E+31",
                                  "AR max: \"1E+31\" is above the upper limit of 1000000000 fit for a failure rate"},
                      // Both bounds refused: the minimum is named first.
                      RateRowCase{"bothLetters", "abc", "x", "AR min: \"abc\" is not a number"}),
    [](const auto& i) { return std::string(i.param.name); });

// The refusal is shown to a German user in German, and the decimal point of the
// suggestion stays a point under a German locale.
TEST(ValueCheckGerman, RefusesInTheUsersLanguage)
{
    testutil::ScriptedProgram sp;
    // GermanLocale switches to a German locale for this test, so the point in the suggestion 40.5
    // is checked against a locale whose decimal sign is a comma.
    testutil::GermanLocale german;
    // LangNr 1 gives the German refusal text.
    sp.program().LangNr = 1;
    EXPECT_EQ(checkTemperature(u"40,5").refusal, QString::fromUtf8("\"40,5\" hat ein Dezimalkomma; mit Punkt schreiben: 40.5"));
    // Under the German locale the point is still read as the decimal sign.
    EXPECT_DOUBLE_EQ(checkTemperature(u"40.5").value, 40.5);
}

} // namespace
