/*
 * Checks the input rules of the value editor through its free functions and through `EditVar`,
 * with every dialog and message answered by a `testutil::ScriptedProgram` script instead of a
 * person. Table tests cover `CheckMask` with the mask letters, `IsDigit` and the key filter
 * `acceptsKey`. `EditVarTest` loads a small snapshot of abbreviation records into the program. Its
 * `answer` helper scripts the value dialog and copies the dialog's `EditModel` into `shown`, so
 * each test can inspect what was shown after `EditVar` returns.
 */
#include "common/testutil.h"
#include "frame/database.h"
#include "frame/editvar.h"
#include "frame/restext.h"

#include <gtest/gtest.h>

using namespace frmEdit;

namespace {

// ---------------------------------------------------------------- CheckMask

struct MaskRow {
    const char* name;
    QString value;
    const char* mask;
    // What `CheckMask` must return for this row; `result` and `message` are checked whatever it
    // is.
    bool ok;
    QString result;     // the normalised value (the value itself on failure)
    const char* message; // the message shown, "" for none
};
// Lets gtest print a row by its name instead of dumping its bytes in failure output.
void PrintTo(const MaskRow& r, std::ostream* os) { *os << r.name; }

class CheckMaskTable : public ::testing::TestWithParam<MaskRow> {};

TEST_P(CheckMaskTable, NormalisesOrRefuses)
{
    const MaskRow& r = GetParam();
    testutil::ScriptedProgram sp;
    // The class rows depend on this configuration: with it, "1234" passes mask B while "9934" is
    // refused.
    sp.program().Cf = QStringLiteral(",Vers=1,12G=1,41G=4");
    // Only rows that expect a message script one, so `allUsed` below fails exactly when that
    // message was never shown.
    if (*r.message)
        sp.ui().expect(QuestionKind::Message, QString::fromLatin1(r.message), Answer::button(Mb::OK));
    QString result;
    EXPECT_EQ(CheckMask(r.value, QString::fromLatin1(r.mask), result), r.ok);
    // Compared as std::string so a mismatch prints readable text.
    EXPECT_EQ(result.toStdString(), r.result.toStdString());
    EXPECT_TRUE(sp.ui().allUsed()) << "message " << r.message << " not shown";
}

// The name lambda turns each row's name into the test name, so a failure points at the row.
INSTANTIATE_TEST_SUITE_P(
    Masks, CheckMaskTable,
    ::testing::Values(
        MaskRow{"classWithGroupKey", QStringLiteral("1234"), "B", true, QStringLiteral("1234"), ""},
        MaskRow{"classWithoutGroupKey", QStringLiteral("9934"), "B", false, QStringLiteral("9934"), "79"},
        MaskRow{"classThreeDigits", QStringLiteral("123"), "B", false, QStringLiteral("123"), "78"},
        MaskRow{"classWithLetter", QStringLiteral("12a4"), "B", false, QStringLiteral("12a4"), "78"},
        MaskRow{"classEmpty", QString(), "B", false, QString(), "78"},
        MaskRow{"technology", QStringLiteral("0099"), "T", true, QStringLiteral("0099"), ""},
        MaskRow{"technologyNeedsNoGroup", QStringLiteral("9934"), "T", true, QStringLiteral("9934"), ""},
        // 12.5 -> 12 (half to the even neighbour), 13.5 -> 14
        MaskRow{"percentHalfToEven", QStringLiteral("12.5%"), "P", true, QStringLiteral("12%"), ""},
        MaskRow{"percentHalfUp", QStringLiteral(" 13.5 "), "P", true, QStringLiteral("14%"), ""},
        MaskRow{"percentComma", QStringLiteral("12,5"), "P", false, QStringLiteral("12,5"), "425"},
        MaskRow{"percentBelowOne", QStringLiteral("0.4"), "P", false, QStringLiteral("0.4"), "425"},
        MaskRow{"percentTwoDots", QStringLiteral("1.2.3"), "P", false, QStringLiteral("1.2.3"), "425"},
        MaskRow{"percentEmpty", QString(), "P", false, QString(), "425"},
        MaskRow{"percentHuge", QStringLiteral("99999999999"), "P", false, QStringLiteral("99999999999"), "425"},
        MaskRow{"itemNumber", QStringLiteral("a12345 - b1234"), "S", true, QStringLiteral("A12345-B1234"), ""},
        MaskRow{"itemNumberBad", QStringLiteral("123"), "S", false, QStringLiteral("123"), "67"},
        MaskRow{"itemNumberEmpty", QString(), "S", true, QString(), ""},
        MaskRow{"lengthAndLower", QStringLiteral("AbC"), "#10c", true, QStringLiteral("abc"), ""},
        MaskRow{"upperThenClass", QStringLiteral("1234"), "CB", true, QStringLiteral("1234"), ""},
        MaskRow{"caseBeforeLaterLetters", QStringLiteral("xY"), "cXC", true, QStringLiteral("XY"), ""},
        MaskRow{"noMask", QStringLiteral(" any "), "", true, QStringLiteral(" any "), ""}),
    [](const auto& i) { return std::string(i.param.name); });

struct CharRow {
    const char* name;
    QString text;
    bool digit;
};
void PrintTo(const CharRow& r, std::ostream* os) { *os << r.name; }

class CharacterTests : public ::testing::TestWithParam<CharRow> {};

TEST_P(CharacterTests, ClassifyEveryCharacter)
{
    const CharRow& r = GetParam();
    // An empty text counts as digits; any sign, point, comma, letter or umlaut makes it false.
    EXPECT_EQ(IsDigit(r.text), r.digit);
}

INSTANTIATE_TEST_SUITE_P(Texts, CharacterTests,
                         ::testing::Values(CharRow{"empty", QString(), true},
                                           CharRow{"digits", QStringLiteral("0129"), true},
                                           CharRow{"exponent", QStringLiteral("-1.5E+2"), false},
                                           CharRow{"words", QStringLiteral("Ab cZ"), false},
                                           CharRow{"umlaut", QStringLiteral("\u00e4"), false},
                                           CharRow{"comma", QStringLiteral("1,5"), false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(EditKeyFilter, RefusesListSeparatorsMarkersAndControlKeys)
{
    // List separators, two high codes and the control codes 22 and 1 must be refused.
    for (QChar c : {QChar(u','), QChar(u'='), QChar(195), QChar(254), QChar(22), QChar(1)})
        EXPECT_FALSE(acceptsKey(c)) << int(c.unicode());
    // Letters, blanks, non-ASCII letters and the euro sign pass, as do the control codes 8, 13, 27
    // and 3.
    for (QChar c : {QChar(u'a'), QChar(u' '), QChar(u'%'), QChar(8), QChar(13), QChar(27), QChar(3), QChar(0xe4),
                    QChar(0x20AC)})
        EXPECT_TRUE(acceptsKey(c)) << int(c.unicode());
}

// ---------------------------------------------------------------- EditVar

class EditVarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Column names of the abbreviation records: the abbreviation, two title columns, help
        // columns, the unit and a popup column.
        const QStringList fields{QStringLiteral("Abk"), QStringLiteral("Z0D"), QStringLiteral("Z0E"),
                                 QStringLiteral("Z1D"), QStringLiteral("Z1E"), QStringLiteral("Z2D"),
                                 QStringLiteral("Z2E"), QStringLiteral("Einheit"), QStringLiteral("Pop")};
        // The help text of Tu carries blanks on both sides, so the test can check that the dialog
        // trims them. The units "mm2" and "{m}A" are stored in plain form and appear as symbols in
        // the dialog.
        std::vector<QVariantList> rows{
            {QStringLiteral("Tu"), QStringLiteral("Umgebungstemperatur"), QStringLiteral("Ambient temperature"),
             QStringLiteral(" Luft um das Ger\u00e4t "), QStringLiteral("Air"), QString(), QString(),
             QStringLiteral("\u00b0C"), QString()},
            {QStringLiteral("Qs"), QStringLiteral("Querschnitt"), QStringLiteral("Cross section"), QString(),
             QString(), QString(), QString(), QStringLiteral("mm2"), QString()},
            {QStringLiteral("Ir"), QStringLiteral("Reststrom"), QStringLiteral("Leakage"), QString(), QString(),
             QString(), QString(), QStringLiteral("{m}A"), QString()}};
        // `EditVar` looks up titles, help and units in this snapshot; Bac, Zfr and the number
        // parameters have no record here.
        sp.program().AbkRs = std::make_unique<Snapshot>(fields, rows);
    }

    // Answers the dialog of name with a responder that records the model.
    void answer(const QString& name, Answer a)
    {
        // Only the model of the last dialog answered this way survives in `shown`.
        sp.ui().expect(QuestionKind::Value, name, [this, a](const Question& q) {
            shown = *modelOf<EditModel>(q);
            return a;
        });
    }

    // Owns the scripted dialogs and the program state that `EditVar` reads.
    testutil::ScriptedProgram sp;
    EditModel shown;
};

TEST_F(EditVarTest, NameAndValueFromAPair)
{
    // With "=" as the name argument, the name and the value are both taken from the pair "Tu=40".
    answer(QStringLiteral("Tu"), Answer::word(QStringLiteral("45")));
    QString result;
    // Returns 0 for an accepted entry and writes "name=value" into `result`.
    EXPECT_EQ(EditVar(QStringLiteral("="), QStringLiteral("Tu=40"), result, QString(), nullptr, false), 0);
    EXPECT_EQ(result, QStringLiteral("Tu=45"));
    EXPECT_EQ(shown.input, QStringLiteral("40"));
    EXPECT_EQ(shown.title, QStringLiteral("Umgebungstemperatur"));
    // The name is shown with a trailing colon.
    EXPECT_EQ(shown.name, QStringLiteral("Tu:"));
    EXPECT_EQ(shown.help[0], QStringLiteral("Luft um das Ger\u00e4t"));
    EXPECT_EQ(shown.help[3], ResText(QStringLiteral("177"), 1, true, {QString()}));
    EXPECT_EQ(shown.unit, QStringLiteral("\u00b0C"));
    // With the last flag false the cancel button gets caption 1501.
    EXPECT_EQ(shown.cancelCaption, ResStr(1501, 0, 1));
    EXPECT_FALSE(shown.backVisible);
}

TEST_F(EditVarTest, ANameAloneHasAnEmptyValueAndEmptyOkGivesNoResult)
{
    answer(QStringLiteral("Tu"), Answer::word(QString()));
    // The stale content shows that an empty answer clears the result rather than leaving it alone.
    QString result = QStringLiteral("stale");
    EXPECT_EQ(EditVar(QStringLiteral("="), QStringLiteral("Tu"), result, QString(), nullptr, false), 0);
    EXPECT_TRUE(shown.input.isEmpty());
    EXPECT_TRUE(result.isEmpty());
}

TEST_F(EditVarTest, AngleBracketsMakeAFreeEntry)
{
    answer(QString(), Answer::word(QStringLiteral("x")));
    QString result;
    // An angle-bracketed name has no record, so the dialog shows the generic title 476 and no
    // name.
    EXPECT_EQ(EditVar(QStringLiteral("<neu>"), QString(), result, QString(), nullptr, false), 0);
    EXPECT_EQ(shown.title, ResText(QStringLiteral("476"), 1, true));
    EXPECT_EQ(shown.help[3], ResText(QStringLiteral("174"), 1, true, {ResText(QStringLiteral("175"), 1, false)}));
    EXPECT_TRUE(shown.name.isEmpty());
}

TEST_F(EditVarTest, AFailedMaskAsksAgainWithTheTypedValue)
{
    // The class check of mask B needs this configuration, as in the mask table.
    sp.program().Cf = QStringLiteral(",12G=1");
    answer(QStringLiteral("Bac"), Answer::word(QStringLiteral("123")));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("78"), Answer::button(Mb::OK));
    // The second dialog must reopen with the refused "123" rather than the original "4111". It is
    // scripted without `answer`, so `shown` still holds the first dialog's model.
    sp.ui().expect(QuestionKind::Value, QStringLiteral("Bac"), [](const Question& q) {
        EXPECT_EQ(modelOf<EditModel>(q)->input, QStringLiteral("123"));
        return Answer::word(QStringLiteral("1234"));
    });
    QString result;
    // The parameter list gives Bac the mask "#4B": length four, then the class check.
    EXPECT_EQ(EditVar(QStringLiteral("Bac"), QStringLiteral("4111"), result, QStringLiteral("Tec=T,Bac=#4B"), nullptr,
                      false),
              0);
    EXPECT_EQ(result, QStringLiteral("Bac=1234"));
    // The "#4" of the mask becomes the input's length limit.
    EXPECT_EQ(shown.maxLength, 4);
    EXPECT_EQ(shown.title, ResText(QStringLiteral("476"), 1, true)); // no record for Bac
    EXPECT_TRUE(sp.ui().allUsed());
}

TEST_F(EditVarTest, CancelDeleteAndBackLeaveTheResultEmpty)
{
    answer(QStringLiteral("Tu"), Answer::cancel());
    QString result;
    EXPECT_EQ(EditVar(QStringLiteral("Tu"), QStringLiteral("40"), result, QString(), nullptr, true), 1);
    EXPECT_TRUE(result.isEmpty());
    EXPECT_EQ(shown.cancelCaption, ResStr(1503, 0, 1));
    EXPECT_EQ(shown.help[3], ResText(QStringLiteral("173"), 1, true));

    answer(QStringLiteral("Tu"), Answer::word(QStringLiteral("BACK")));
    // The extra true argument makes the back button visible, and the typed word "BACK" stands for
    // pressing it, which returns 2.
    EXPECT_EQ(EditVar(QStringLiteral("Tu"), QStringLiteral("40"), result, QString(), nullptr, false, true), 2);
    EXPECT_TRUE(result.isEmpty());
    EXPECT_TRUE(shown.backVisible);
    EXPECT_EQ(shown.backCaption, ResStr(1504, 0, 1));
}

TEST_F(EditVarTest, PercentShownWithoutItsSignAndStoredWithIt)
{
    answer(QStringLiteral("Zfr"), Answer::word(QStringLiteral("12.5")));
    QString result;
    // The old value " 80% " is shown trimmed and without its sign as "80". The typed 12.5 goes
    // through mask P, is rounded half to even and is stored as "12%".
    EXPECT_EQ(EditVar(QStringLiteral("Zfr"), QStringLiteral(" 80% "), result, QStringLiteral("Zfr=P"), nullptr, false), 0);
    EXPECT_EQ(shown.input, QStringLiteral("80"));
    EXPECT_EQ(result, QStringLiteral("Zfr=12%"));
}

struct UnitRow {
    const char* name;
    const char* abk;
    QString unit;
};
void PrintTo(const UnitRow& r, std::ostream* os) { *os << r.name; }

// Adds row parameters to the `EditVarTest` fixture, so the records loaded in `SetUp` are
// available.
class EditVarUnits : public EditVarTest, public ::testing::WithParamInterface<UnitRow> {};

TEST_P(EditVarUnits, ShowTheSymbols)
{
    const QString abk = QString::fromLatin1(GetParam().abk);
    // Cancelled straight away, since only the model of the dialog matters here.
    answer(abk, Answer::cancel());
    QString result;
    EditVar(abk, QString(), result, QString(), nullptr, false);
    EXPECT_EQ(shown.unit, GetParam().unit);
}

INSTANTIATE_TEST_SUITE_P(Units, EditVarUnits,
                         ::testing::Values(UnitRow{"degreesAsStored", "Tu", QStringLiteral("\u00b0C")},
                                           UnitRow{"squareMillimetres", "Qs", QStringLiteral("mm\u00b2")},
                                           UnitRow{"micro", "Ir", QStringLiteral("\u00b5A")}),
                         [](const auto& i) { return std::string(i.param.name); });

// A parameter of a record or line editor (a parameter list is given) that holds
// a number: what is typed, and what the value dialog makes of it.
struct NumberRow {
    const char* name;
    int lang;
    const char* parameter;
    const char* typed;
    const char* result;  // the "name=value" given back; nullptr when refused
    const char* refusal; // part of message 426 when refused
};
void PrintTo(const NumberRow& r, std::ostream* os) { *os << r.name; }

class EditVarNumbers : public EditVarTest, public ::testing::WithParamInterface<NumberRow> {};

TEST_P(EditVarNumbers, RefusedAndAskedAgainOrTaken)
{
    const NumberRow& r = GetParam();
    // 1 selects the German and 2 the English texts the refusal rows expect.
    sp.program().LangNr = r.lang;
    const QString parameter = QString::fromLatin1(r.parameter);
    answer(parameter, Answer::word(QString::fromUtf8(r.typed)));
    QString message;
    if (r.refusal) {
        // Captures the refusal text, so the row can check its wording.
        sp.ui().expect(QuestionKind::Message, QStringLiteral("426"), [&](const Question& q) {
            message = q.text;
            return Answer::button(Mb::OK);
        });
        // After a refusal the dialog is asked again with the typed text and cancelled here, which
        // leaves the result empty.
        sp.ui().expect(QuestionKind::Value, parameter, [&](const Question& q) {
            EXPECT_EQ(modelOf<EditModel>(q)->input, QString::fromUtf8(r.typed)) << "the text as typed is kept";
            return Answer::cancel();
        });
    }
    QString result;
    // Zf carries mask P and Typ a length of 20; the other parameters have no mask and are checked
    // as numbers by their names.
    EditVar(parameter, QString(), result, QStringLiteral("Stck,Tu,Dtu,Tei,Zf=P,{pi}qem,Typ=#20,Vue,Kf"), nullptr, false);
    EXPECT_TRUE(sp.ui().allUsed());
    if (r.refusal) {
        EXPECT_TRUE(result.isEmpty());
        EXPECT_TRUE(message.contains(QString::fromUtf8(r.refusal))) << message.toStdString();
    } else {
        EXPECT_EQ(result, QString::fromUtf8(r.result));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Parameters, EditVarNumbers,
    ::testing::Values(NumberRow{"quantityLetters", 1, "Stck", "abc", nullptr, "\"abc\" ist keine Zahl"},
                      NumberRow{"temperatureLetter", 2, "Tu", "4o", nullptr, "\"4o\" is not a number"},
                      NumberRow{"temperatureBelowAbsoluteZero", 2, "Tu", "-300", nullptr, "absolute zero"},
                      NumberRow{"offsetLetters", 1, "Dtu", "abc", nullptr, "keine Zahl"},
                      NumberRow{"offsetNegative", 1, "Dtu", "-5", "Dtu=-5", nullptr},
                      NumberRow{"selfHeatingNegative", 2, "Tei", "-5", nullptr, "is negative"},
                      NumberRow{"selfHeatingPair", 2, "Tei", "0/30", "Tei=0/30", nullptr},
                      NumberRow{"percentageAboveHundred", 2, "Zf", "150", nullptr, "more than 100"},
                      NumberRow{"percentageThroughItsMask", 1, "Zf", "50", "Zf=50%", nullptr},
                      NumberRow{"piFactorGermanComma", 1, "{pi}qem", "1,5", "{pi}qem=1.5", nullptr},
                      NumberRow{"piFactorEnglishComma", 2, "{pi}qem", "1,5", nullptr, "write it with a point: 1.5"},
                      NumberRow{"textDropsTheComma", 1, "Typ", "A,B", "Typ=AB", nullptr},
                      // The popup offers a pair ("a/b allowed"); each half is checked.
                      NumberRow{"piFactorPair", 2, "{pi}qem", "2/3", "{pi}qem=2/3", nullptr},
                      NumberRow{"piFactorPairHalfZero", 2, "{pi}qem", "2/0", nullptr, "\"0\" is no pi factor"},
                      NumberRow{"stressRatioOverstress", 2, "Vue", "1.5", "Vue=1.5", nullptr},
                      NumberRow{"stressRatioAboveLimit", 2, "Vue", "2.5", nullptr, "upper limit of 2 for a stress ratio"},
                      NumberRow{"multipleFactorZero", 1, "Kf", "0", nullptr, "\"0\" ist kein Faktor"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(EditVarTest, TypedTextPassesTheKeyFilterAndTheLengthLimit)
{
    answer(QStringLiteral("Typ"), Answer::word(QStringLiteral("AB,C=DEFGH")));
    QString result;
    // The filter drops "," and "=", giving "ABCDEFGH". Mask "#4C" then keeps four characters in
    // upper case: "ABCD".
    EXPECT_EQ(EditVar(QStringLiteral("Typ"), QString(), result, QStringLiteral("Typ=#4C"), nullptr, false), 0);
    EXPECT_EQ(result, QStringLiteral("Typ=ABCD"));
}

} // namespace
