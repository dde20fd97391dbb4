#include "calculation/calcinterface.h"
#include "frame/workslots.h"
#include "common/testutil.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(CalcInterface, ErrCodesInOrder)
{
    EXPECT_EQ(errCodes(",Err=Btd,Warn=Tj,Err=Bac"), QStringList({"Btd", "Bac"}));
    EXPECT_EQ(errCodes(",Warn=Inen"), QStringList());
}

TEST(CalcInterface, FactorKeyStartsWithPiMark)
{
    testutil::ScriptedProgram sp;
    appendFactor("t", "1.5");
    appendResult("Fit", "2");
    appendErr("Vf");
    appendWarn("Tj");
    EXPECT_EQ(sp.program().WorkStr[Slot::R], QStringLiteral(",") + QChar(227) + "t=1.5,Fit=2");
    EXPECT_EQ(sp.program().WorkStr[Slot::F], ",Err=Vf,Warn=Tj");
}

// The results grow item by item in room taken for several items: every item
// stands as a plain join would put it, a copy taken before keeps its text, and
// a value quoted from the results themselves is copied before they move.
TEST(CalcInterface, ResultsGrowItemByItem)
{
    testutil::ScriptedProgram sp;
    QString& r = sp.program().WorkStr[Slot::R];
    r = QStringLiteral("Tur=25");
    QString expected = r;
    const QString before = r;
    for (int i = 0; i < 300; ++i) {
        const QString value = QString::number(i) + QStringLiteral("/") + QString(i % 7, u'x');
        appendResult(QStringLiteral("K") + QString::number(i), value);
        expected += QStringLiteral(",K") + QString::number(i) + u'=' + value;
        if (i % 50 == 0) {
            // The results alone hold their characters, with no room to spare:
            // the item moves them while it quotes them.
            const QString quoted(r.constData(), r.size());
            r.squeeze();
            appendResult(QStringLiteral("Q"), r);
            expected += QStringLiteral(",Q=") + quoted;
        }
    }
    appendResult(QStringLiteral("Leer"), QString());
    expected += QStringLiteral(",Leer=");
    EXPECT_EQ(r, expected);
    EXPECT_EQ(before, QStringLiteral("Tur=25"));
}

// Results that a copy shares at every item (as the look-ups of a position keep
// one of the strings they search) move into a block of their own at each item,
// and that block grows with what they hold, not with the number of moves.
TEST(CalcInterface, ResultsSharedAtEachItemKeepTheirRoom)
{
    testutil::ScriptedProgram sp;
    QString& r = sp.program().WorkStr[Slot::R];
    QString expected;
    for (int i = 0; i < 200; ++i) {
        const QString kept = r;
        appendResult(QStringLiteral("K"), QString::number(i));
        expected += QStringLiteral(",K=") + QString::number(i);
        ASSERT_EQ(kept, expected.left(kept.size())) << i;
        ASSERT_LE(r.capacity(), 2 * r.size() + 1024) << i;
    }
    EXPECT_EQ(r, expected);
}

// A factor is shown with its decimals, or with two significant digits where a
// bound other than 0 lies below the last decimal shown: it never reads 0, nor
// one rounded-up digit, when it is not.
struct FactorTextCase {
    const char* name;
    double min, max;
    int decimals;
    const char* text;
};
void PrintTo(const FactorTextCase& c, std::ostream* os) { *os << c.name; }
class FactorText : public ::testing::TestWithParam<FactorTextCase> {};

TEST_P(FactorText, SignificantDigits)
{
    const FactorTextCase& c = GetParam();
    EXPECT_EQ(factorFormD(c.min, c.max, c.decimals).toStdString(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FactorText,
    ::testing::Values(FactorTextCase{"asManyDecimalsAsAsked", 1.2345, 1.2345, 2, "1.23"},
                      FactorTextCase{"atTheLastDecimal", 0.012, 0.012, 2, "0.01"},
                      // 0.1 exp(1.4/8.617e-5 (1/423 - 1/373)) of digital GaAs at Tj 100
                      FactorTextCase{"wouldReadZero", 0.00058066, 0.00058066, 2, "0.00058"},
                      FactorTextCase{"wouldRoundUp", 0.0089568, 0.0089568, 2, "0.009"},
                      FactorTextCase{"oneDecimal", 0.04, 0.04, 1, "0.04"},
                      FactorTextCase{"pairTakesTheSmallBoundsDigits", 0.00058066, 2.5, 2, "0.00058/2.5"},
                      FactorTextCase{"zeroStaysZero", 0, 0, 2, "0"}),
    [](const auto& i) { return std::string(i.param.name); });

// A factor written since an offset reads 0 at either bound as the rates read
// numbers: plain digits, a pair, and the forms the leading-number rule reads
// otherwise (an exponent, a sign, text, a value too small for single
// precision, nothing at all). Items that are no factor and factors before the
// offset are not looked at.
struct ZeroFactorCase {
    const char* name;
    const char* factor;
    bool zero;
};
using ZeroFactor = ::testing::TestWithParam<ZeroFactorCase>;

TEST_P(ZeroFactor, ReadAsTheRatesReadIt)
{
    testutil::ScriptedProgram sp;
    appendFactor("e", "0");
    appendResult("Ar", "0");
    const qsizetype from = sp.program().WorkStr[Slot::R].size();
    appendFactor("t", "1.5");
    appendFactor("q", QString::fromLatin1(GetParam().factor));
    appendResult("Fit", "0");
    EXPECT_EQ(zeroFactorSince(from), GetParam().zero);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ZeroFactor,
    ::testing::Values(ZeroFactorCase{"whole", "2", false}, ZeroFactorCase{"decimal", "0.05", false},
                      ZeroFactorCase{"pair", "0.5/12", false}, ZeroFactorCase{"pointFirst", ".5", false},
                      ZeroFactorCase{"zero", "0", true}, ZeroFactorCase{"zeroWithPlaces", "00.000", true},
                      ZeroFactorCase{"lowerBoundZero", "0/1.5", true}, ZeroFactorCase{"upperBoundZero", "1.5/0.0", true},
                      ZeroFactorCase{"nothing", "", true}, ZeroFactorCase{"onlyAPoint", ".", true},
                      ZeroFactorCase{"upperBoundMissing", "1.5/", true},
                      // 1E-30 is a single; 1E-46 is not, and reads 0 in single precision.
                      ZeroFactorCase{"smallButASingle", "0.000000000000000000000000000001", false},
                      ZeroFactorCase{"tooSmallForASingle", "0.0000000000000000000000000000000000000000000001", true},
                      ZeroFactorCase{"exponent", "2E-3", false}, ZeroFactorCase{"exponentTooSmall", "1E-50", true},
                      ZeroFactorCase{"signedZero", "-0", true}, ZeroFactorCase{"negative", "-1", false},
                      ZeroFactorCase{"text", "n.a.", true}, ZeroFactorCase{"digitsThenText", "5 max", false},
                      ZeroFactorCase{"twoPoints", "0.0.5", true}),
    [](const auto& i) { return std::string(i.param.name); });

// Where the results are looked at from: a zero factor at the start, then a
// long item and a factor that reads other than 0. An offset counts from the
// start, a negative one from the end (as indexOf counts it), one before the
// start takes the whole results, one at or past the end none of them.
struct ZeroFactorFromCase {
    const char* name;
    qsizetype (*from)(const QString& r);
    bool zero;
};
void PrintTo(const ZeroFactorFromCase& c, std::ostream* os) { *os << c.name; }
using ZeroFactorFrom = ::testing::TestWithParam<ZeroFactorFromCase>;

TEST_P(ZeroFactorFrom, LooksFromTheOffsetOn)
{
    testutil::ScriptedProgram sp;
    appendFactor("e", "0");
    appendResult("Long", QString(100, u'7'));
    appendFactor("t", "1.5");
    EXPECT_EQ(zeroFactorSince(GetParam().from(sp.program().WorkStr[Slot::R])), GetParam().zero);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ZeroFactorFrom,
    ::testing::Values(
        ZeroFactorFromCase{"start", [](const QString&) { return qsizetype(0); }, true},
        ZeroFactorFromCase{"atTheZeroFactor", [](const QString& r) { return r.indexOf(QStringView(u"e=0")) - 1; }, true},
        ZeroFactorFromCase{"behindTheZeroFactor", [](const QString& r) { return r.indexOf(QStringView(u"e=0")); },
                           false},
        ZeroFactorFromCase{"fromTheEndCoveringAll", [](const QString& r) { return -r.size(); }, true},
        ZeroFactorFromCase{"fromTheEndBehindTheZeroFactor",
                           [](const QString& r) { return r.indexOf(QStringView(u"e=0")) + 1 - r.size(); }, false},
        ZeroFactorFromCase{"beforeTheStart", [](const QString& r) { return -r.size() - 40; }, true},
        ZeroFactorFromCase{"atTheEnd", [](const QString& r) { return r.size(); }, false},
        ZeroFactorFromCase{"pastTheEnd", [](const QString& r) { return r.size() + 3; }, false}),
    [](const auto& i) { return std::string(i.param.name); });

// A factor is found wherever it stands behind the offset: after an item of
// any length, so that its mark falls on every place of a step of the search.
TEST(ZeroFactorAfter, ItemsOfEveryLength)
{
    for (const bool zero : {true, false}) {
        for (qsizetype pad = 0; pad <= 40; ++pad) {
            testutil::ScriptedProgram sp;
            appendFactor("e", "0");
            const qsizetype from = sp.program().WorkStr[Slot::R].size();
            appendResult("Tu", QString(pad, u'5'));
            appendFactor("t", "1.5");
            appendResult("Ts", QString(pad % 11, u'6'));
            appendFactor("q", zero ? "0" : "3");
            EXPECT_EQ(zeroFactorSince(from), zero) << "item of " << pad << " characters";
        }
    }
}

// The decimals of a factor: a bound below the last decimal shown takes two
// significant digits, at most twelve decimals; a bound at that decimal or
// above it, none more. Bounds at and just below a power of ten, within and
// beyond the decimals of the powers kept.
struct DecimalsCase {
    const char* name;
    double min, max;
    int decimals;
    int shown;
};
void PrintTo(const DecimalsCase& c, std::ostream* os) { *os << c.name; }
using FactorDecimals = ::testing::TestWithParam<DecimalsCase>;

TEST_P(FactorDecimals, TwoDigitsOfABoundBelowTheLastDecimal)
{
    const DecimalsCase& c = GetParam();
    EXPECT_EQ(factorDecimals(c.min, c.max, c.decimals), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FactorDecimals,
    ::testing::Values(DecimalsCase{"atTheLastDecimal", 0.001, 0.001, 3, 3},
                      DecimalsCase{"justBelowIt", 0.0009, 0.0009, 3, 5},
                      DecimalsCase{"lowerBoundBelow", 0.00005, 0.5, 2, 6},
                      DecimalsCase{"upperBoundBelow", 0.5, 0.04, 1, 3},
                      DecimalsCase{"noDecimalsAsked", 0.5, 0.5, 0, 2},
                      DecimalsCase{"atTheLastKeptPower", 1e-15, 1e-15, 15, 15},
                      DecimalsCase{"beyondTheKeptPowers", 1e-17, 1e-17, 16, 16},
                      DecimalsCase{"atMostTwelve", 1e-14, 1e-14, 2, 12},
                      DecimalsCase{"zeroAndNoNumber", 0, std::numeric_limits<double>::infinity(), 2, 2}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
