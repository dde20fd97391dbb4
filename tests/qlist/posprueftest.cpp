#include "common/testutil.h"
#include "frame/errors.h"
#include "frame/itemnumber.h"
#include "frame/markers.h"
#include "frame/paramstring.h"
#include "frame/restext.h"
#include "frame/valuecheck.h"
#include "qlist/paramitems.h"
#include "qlist/positionvalues.h"
#include "qlist/pospruef.h"

#include <gtest/gtest.h>

namespace {

const QString Allowed = QStringLiteral("Rw,Zf=###%,Degr,Chpfg,{pi}T=#.#");

// fault: the message id expected (0 sound); args fill it as the check does.
struct CheckRow {
    const char* name;
    QString line;
    int fault;
    QStringList args;
};
void PrintTo(const CheckRow& r, std::ostream* os) { *os << r.name; }

class PositionCheck : public ::testing::TestWithParam<CheckRow> {
protected:
    testutil::ScriptedProgram program;
};

TEST_P(PositionCheck, FirstFault)
{
    const CheckRow& row = GetParam();
    const QString expected = row.fault == 0 ? QString() : ResText(QString::number(row.fault), prog().LangNr, true, row.args);
    EXPECT_EQ(PosPruef(row.line, Allowed), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PositionCheck,
    ::testing::Values(
        CheckRow{"sound", "Stck=2,Typ=BC847,Sl=R1", 0, {}},
        CheckRow{"noQuantity", "Typ=BC847,Sl=R1", 63, {"Typ=BC847,Sl=R1"}},
        CheckRow{"emptyQuantity", "Stck=,Typ=BC847", 63, {"Stck=,Typ=BC847"}},
        CheckRow{"bSection", "Stck=2,Typ=BC847,B,text", 62, {"Stck=2,Typ=BC847,B,text"}},
        CheckRow{"fSection", "Stck=2,Typ=BC847,F,Err=1", 62, {"Stck=2,Typ=BC847,F,Err=1"}},
        CheckRow{"zSectionPasses", "Stck=2,Typ=X,Z,Bac=1", 0, {}},
        CheckRow{"noDesignation", "Stck=2,Sl=R1", 464, {"Stck=2,Sl=R1"}},
        CheckRow{"extraIdentityItem", "Stck=1,Typ=X,Xy=5", 72, {"Typ=X,Xy=5"}},
        CheckRow{"subListMarkAllowed", "Stck=1,Typ=X,Qm=Qsl,Sl=A", 0, {}},
        CheckRow{"twoTypesRemoved", "Stck=1,Typ=X,Typ=Y", 0, {}},
        CheckRow{"stressItemWithoutEquals", "Stck=1,Typ=X,S,Rw", 465, {"Typ=X"}},
        CheckRow{"stressItemWithoutAbbreviation", "Stck=1,Typ=X,S,=5", 466, {"Typ=X"}},
        CheckRow{"unknownAbbreviation", "Stck=1,Typ=X,S,Ub=5", 467, {"Ub", "Typ=X"}},
        // Mended: "R" is only part of "Rw"; "Z" only part of "Zf".
        CheckRow{"partOfAllowedAbbreviation", "Stck=1,Typ=X,S,R=1", 467, {"R", "Typ=X"}},
        CheckRow{"partOfMaskNotAnAbbreviation", "Stck=1,Typ=X,S,T=1", 467, {"T", "Typ=X"}},
        CheckRow{"piMarkWrittenAsBraces", QStringLiteral("Stck=1,Typ=X,S,") + PiMark + QStringLiteral("T=1.2"), 0, {}},
        CheckRow{"timeFactorWithoutPercent", "Stck=1,Typ=X,S,Rw=1,Zf=50", 468, {"Typ=X"}},
        CheckRow{"degradationWithoutPercent", "Stck=1,Typ=X,S,Zf=50%,Degr=3", 469, {"Typ=X"}},
        CheckRow{"degradationReplacesTimeFactor", "Stck=1,Typ=X,S,Zf=50,Degr=3", 469, {"Typ=X"}},
        CheckRow{"bothPercent", "Stck=1,Typ=X,S,Zf=50%,Degr=3%", 0, {}}),
    [](const auto& i) { return std::string(i.param.name); });

// The save check refuses what the prediction would refuse, with the same words:
// a position saved as "Stck=abc" would be counted as 0 pieces.
TEST(PositionCheckValues, RefusesWhatThePredictionRefuses)
{
    testutil::ScriptedProgram program;
    program.program().LangNr = 2;
    for (const char* text : {"Stck=abc,Typ=IC-CPU32", "Stck=-1e8,Typ=IC-CPU32", "Stck=1,5,Typ=IC-CPU32",
                             "Stck=1,Typ=X,S,Zf=150%", "Stck=1,Typ=X,S,Kf=0"}) {
        const QString line = QString::fromLatin1(text);
        const QString problem = positionValueProblem(line);
        ASSERT_FALSE(problem.isEmpty()) << text;
        EXPECT_EQ(PosPruef(line, Allowed), problem + QStringLiteral("   ") + line);
    }
    EXPECT_EQ(PosPruef(QStringLiteral("Stck=.5,Typ=X,S,Zf=50%"), Allowed), QString());
}

class PositionCheckItemNumbers : public ::testing::Test {
protected:
    testutil::ScriptedProgram program;
};

// A sub-list reference is normalised loosely (blocks and stand), a component
// strictly (letter and digits).
TEST_F(PositionCheckItemNumbers, SubListReferenceNormalisedLoosely)
{
    EXPECT_EQ(PosPruef(QStringLiteral("Stck=1,Yk=A12345-B1234-C123-A1,Qm=Qsl"), Allowed), QString());
    EXPECT_EQ(PosPruef(QStringLiteral("Stck=1,Yk=A1X-B1-C1-A1,Qm=Qsl"), Allowed), QString());
    const QString fault = PosPruef(QStringLiteral("Stck=1,Yk=A1X-B1-C1"), Allowed);
    EXPECT_TRUE(isItemNumberError(fault)) << fault.toStdString();
    EXPECT_TRUE(fault.endsWith(QStringLiteral(":  A1X-B1-C1")));
    EXPECT_TRUE(isItemNumberError(PosPruef(QStringLiteral("Stck=1,Yk=A1234567-B1,Qm=Qsl"), Allowed)));
}

TEST_F(PositionCheckItemNumbers, SecondMalformedNumberReported)
{
    const QString fault = PosPruef(QStringLiteral("Stck=1,Yk=A1-B1-C1,Yk=12345"), Allowed);
    EXPECT_EQ(fault, SachNrForm(QStringLiteral("12345")) + QStringLiteral(":  12345"));
}

} // namespace

namespace {

// The items of a line, looked up once, must answer as the look-ups of the
// parameter strings answer: the check of a Q-list line reads its keys through
// them, and the calculation reads the same keys through paramstring.
TEST(ParamItemsTest, AnswersAsTheLookUps)
{
    testutil::ScriptedProgram program;
    const QString end(EndeZeichen);
    const QStringList lines{
        QStringLiteral("Stck=2,Typ=B1,Sl=R1 R2,S,Ub=10,Ib=.02"),
        QStringLiteral("Stck= 3 ,Typ=B1"),                    // the value trimmed
        QStringLiteral("Stck=1,Typ=B1,S,Ub=1,5,Ib=2"),         // a decimal comma joins the next item
        QStringLiteral("Stck=1,Typ=B1,S,Ub=1,5,7,x,Ib=2"),     // two items joined, up to one that is no digit
        QStringLiteral("Stck=1,Typ=B1,S,Ub=1, 5 ,Ib=2"),       // the joined item trimmed
        QStringLiteral("Stck=1,Typ=B1,S,Ub=1,5=2"),            // an item with "=" is not joined
        QStringLiteral("Stck=1,Typ=B1,S,Ub=4") + end,          // the closing mark is no part of the value
        QStringLiteral("Stck=1,Typ=B1,S,Ub=4,5") + end,        // nor of a joined item
        QStringLiteral("Stck=1,Typ=B1,S,Ub=") + end,           // an empty value before the mark
        QStringLiteral("Stck=1,Ub=1,Ub=2,S,Ub=3"),             // the first occurrence
        QStringLiteral("XStck=1,Stck=4,=5,Ub"),                // a key only at the start of its item
        QStringLiteral("Stck=1=2,Ub==3"),                      // the value from the first "="
        QStringLiteral(""),
        QStringLiteral(","),
        QStringLiteral("Stck=1,Typ=B1,"),
    };
    // Each line also behind a first item of every length up to a step of
    // sixteen characters, so that its "," and "=" stand at every place of
    // the steps in which the items are found.
    QStringList shifted;
    for (const QString& line : lines)
        for (int lead = 0; lead <= 16; ++lead)
            shifted << (lead == 0 ? line : QString(lead, u'x') + u',' + line);
    for (const QString& line : std::as_const(shifted)) {
        const ParamItems items(line);
        for (const QString& key : {QStringLiteral("Stck"), QStringLiteral("Typ"), QStringLiteral("Ub"),
                                   QStringLiteral("Ib"), QStringLiteral("Sl"), QStringLiteral("Qm")}) {
            const QStringView expected = GetParamView(line, key);
            EXPECT_EQ(items.value(key).toString(), expected.toString()) << qPrintable(line) << " " << qPrintable(key);
            EXPECT_EQ(items.value(key).isNull(), expected.isEmpty() && findParamKey(line, key) < 0)
                << qPrintable(line) << " " << qPrintable(key);
            const qsizetype at = items.find(key);
            QString joined;
            EXPECT_EQ(at < 0 ? QString() : items.typedValue(at, joined).toString(), typedParamValue(line, key))
                << qPrintable(line) << " " << qPrintable(key);
        }
    }
}

// A line too long for the places of its items is checked through the look-ups
// as before: a key beyond their limit still stops the check with their error,
// and a line within it is judged as a short one.
TEST(ParamItemsTest, LongLineFallsBackToTheLookUps)
{
    testutil::ScriptedProgram program;
    const QString filler = QStringLiteral("Be=") + QString(40000, u'x');
    EXPECT_THROW((void)positionValueProblem(filler + QStringLiteral(",Stck=1,Typ=B1,S,Ub=1")), OverflowError);
    EXPECT_EQ(positionValueProblem(QStringLiteral("Stck=1,Typ=B1,S,Ub=1,") + filler), QString());
    EXPECT_FALSE(positionValueProblem(QStringLiteral("Stck=x,Typ=B1,") + filler).isEmpty());
    EXPECT_FALSE(positionValueProblem(QStringLiteral("Stck=1,Typ=B1,S,Ub=1,Ub=2,") + filler).isEmpty());
}

// The stress section a line's values are checked in: it begins behind the
// first ",S," and ends at the first ",Q,", ",Z,", ",B,", ",F," or ",R,"
// behind it. A key written twice inside it is refused; once inside and once
// behind its end it is not. Each line is judged alike when it is too long
// for the places of its items (a description behind it, read by the
// look-ups), where that adds no marker.
TEST(ParamItemsTest, StressSectionEndsAtTheNextMarker)
{
    testutil::ScriptedProgram program;
    struct Row {
        const char* line;
        bool refused;
        bool asLongLine; // the line ends so that ",B," behind it adds no marker
    };
    const Row rows[] = {
        {"Stck=1,Typ=X,S,Ub=1,Ub=2", true, true},
        {"Stck=1,Typ=X,S,Ub=1,Q,Ub=2", false, true},
        {"Stck=1,Typ=X,S,Ub=1,Z,Ub=2", false, true},
        {"Stck=1,Typ=X,S,Ub=1,B,Ub=2", false, true},
        {"Stck=1,Typ=X,S,Ub=1,F,Ub=2", false, true},
        {"Stck=1,Typ=X,S,Ub=1,R,Ub=2", false, true},
        {"Stck=1,Typ=X,S,Ub=1,X,Ub=2", true, true},   // no section's letter
        {"Stck=1,Typ=X,S,Ub=1,S,Ub=2", true, true},   // a second ",S," ends nothing
        {"Stck=1,Typ=X,S,Ub=1,Rw,Ub=2", true, true},  // an item, not a marker
        {"Stck=1,Typ=X,S,,Ub=1,Ub=2", true, true},    // an empty item behind the marker
        {"Stck=1,Typ=X,S,Q,Ub=1,Ub=2", true, true},   // its comma begins no marker
        {"Stck=1,Typ=X,Q,Ub=2,S,Ub=1", false, true},  // the section runs to the end
        {"Stck=1,Typ=X,R,S,Ub=1,Ub=2", true, true},   // a marker before it ends nothing
        {"Stck=1,Typ=X,SS,Ub=1,Ub=2", false, true},   // no section at all
        {"S,Ub=1,Ub=2", false, true},                 // a first item is no marker
        {"Stck=1,Typ=X,S,Ub=1,Ub=2,Q", true, false},  // a last item is no marker
        {"Stck=1,Typ=X,S,Ub=1,Q", false, false},
        {"Stck=1,Typ=X,S", false, false},
    };
    const QString description = QStringLiteral(",B,Be=") + QString(ParamItems::MaxItemsListSize, u'x');
    for (const Row& row : rows) {
        const QString line = QString::fromLatin1(row.line);
        EXPECT_EQ(!positionValueProblem(line).isEmpty(), row.refused) << row.line;
        if (row.asLongLine) {
            EXPECT_EQ(!positionValueProblem(line + description).isEmpty(), row.refused) << row.line << " (long)";
        }
    }
}

// An item that is one character alone with a "," behind it, as a section's
// letter stands between its commas; an empty item, a longer one and the last
// one (no "," behind it) are none.
TEST(ParamItemsTest, LoneCharacterItems)
{
    const QString list = QStringLiteral("S,Q,,Ab,=,Z");
    const ParamItems items(list);
    ASSERT_EQ(items.size(), 6);
    const char16_t expected[] = {u'S', u'Q', u'\0', u'\0', u'=', u'\0'};
    const qsizetype begins[] = {0, 2, 4, 5, 8, 10};
    for (qsizetype i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items.lone(i), expected[i]) << i;
        EXPECT_EQ(items.begin(i), begins[i]) << i;
    }
}

} // namespace
