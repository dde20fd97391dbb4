/*
 * Tests the resource-text layer: numbered texts are looked up per language (1 gives German and 2
 * English in these cases), their @ placeholders are expanded from arguments, program fields and
 * the clock, and they are optionally converted from the OEM code page. The same texts reach the
 * user through MsgBoxRes, MsgNoHelp and localiseCaption. Each test first builds a ScriptedProgram.
 * Its program() supplies fields such as LangNr, TitelAnw and Cf that the expansion reads. Its ui()
 * answers the message questions by their key. Parameterised suites label each case by its row's
 * name, through PrintTo and the name lambda.
 */
#include "common/testutil.h"
#include "frame/clock.h"
#include "frame/errors.h"
#include "frame/interaction.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "startup/tarnstart.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace testutil;

namespace {

// Message 473 with the arguments XHAP, 3061 and "zu wenig Parameter": the arguments appear
// unchanged in both languages, only the fixed words differ, and the resource's line break has
// become a newline.
const QString kDbError473De = QStringLiteral("Prozedur  XHAP Datenbankfehler !\nFehler:   3061,   zu wenig Parameter !");
const QString kDbError473En = QStringLiteral("Procedure  XHAP Database error !\nError:   3061,   zu wenig Parameter !");

// A blank or empty number yields empty text, whatever language, OEM flag or arguments come with
// it.
TEST(ResText, BlankNumberGivesEmptyText)
{
    ScriptedProgram sp;
    EXPECT_EQ(ResText(QString(), 1, true), QString());
    EXPECT_EQ(ResText(QStringLiteral("   "), 2, false, {QStringLiteral("x")}), QString());
}

// One language case: the language number handed to ResText and the whole text expected; name only
// labels the case in test output.
struct LanguageRow {
    const char* name;
    int language;
    QString expected;
};
// Lets gtest print a parameter as its name instead of as raw bytes.
void PrintTo(const LanguageRow& r, std::ostream* os) { *os << r.name; }

class DatabaseErrorMessage : public ::testing::TestWithParam<LanguageRow> {};
TEST_P(DatabaseErrorMessage, ExpandsArgumentsAndLineBreak)
{
    ScriptedProgram sp;
    const QStringList args{QStringLiteral("XHAP"), QStringLiteral("3061"), QStringLiteral("zu wenig Parameter")};
    // The third argument true asks for conversion from OEM; the next test shows the difference it
    // makes.
    EXPECT_EQ(ResText(QStringLiteral("473"), GetParam().language, true, args), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Languages, DatabaseErrorMessage,
                         ::testing::Values(LanguageRow{"german", 1, kDbError473De},
                                           LanguageRow{"english", 2, kDbError473En}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(ResText, ConvertsFromOemOnlyWhenAsked)
{
    ScriptedProgram sp;
    // "muß" is stored as OEM 225 for the sharp s.
    const QString oem = ResText(QStringLiteral("288"), 1, false, {QStringLiteral("2")});
    EXPECT_EQ(oem, QStringLiteral("Fehler!  Block 2 mu") + QChar(225) + QStringLiteral(" mit einem Buchstaben beginnen"));
    // The same lookup with true turns that byte into ß, the only place where the two results
    // differ.
    EXPECT_EQ(ResText(QStringLiteral("288"), 1, true, {QStringLiteral("2")}),
              QStringLiteral("Fehler!  Block 2 muß mit einem Buchstaben beginnen"));
}

TEST(ResStr, MissingIdAndOverflow)
{
    ScriptedProgram sp;
    // Id 1501 in language 2 reads "&Cancel", the same text the English caption case reaches with
    // number 0 and offset 1501.
    EXPECT_EQ(ResStr(1501, 0, 2), QStringLiteral("&Cancel"));
    // A missing id throws ResourceNotFoundError carrying the id it looked for; for the arguments
    // 0, 1, 1 that id is 2001, so id() is checked and not just the type.
    try {
        ResStr(0, 1, 1);
        FAIL() << "id 2001 is not in the tables";
    } catch (const ResourceNotFoundError& e) {
        EXPECT_EQ(e.id(), 2001);
    }
    // Numbers beyond the accepted range throw OverflowError, both as ResStr's numeric arguments
    // and as the text number of ResText.
    EXPECT_THROW(ResStr(30000, 800, 2), OverflowError);
    EXPECT_THROW(ResText(QStringLiteral("40000"), 1, true), OverflowError);
}

// One ExpandText case: the text with placeholders, its arguments and the result expected for
// language 1.
struct ExpandRow {
    const char* name;
    QString text;
    QStringList args;
    QString expected;
};
void PrintTo(const ExpandRow& r, std::ostream* os) { *os << r.name; }

class Expand : public ::testing::TestWithParam<ExpandRow> {};
TEST_P(Expand, Placeholders)
{
    ScriptedProgram sp;
    // @U and @u both insert TitelAnw.
    sp.program().TitelAnw = QStringLiteral("Werk Nord");
    // @V and @v take the Vers entry of Cf; the entry before it holds a backslash before a comma,
    // and @V must still come out as 7.2.
    sp.program().Cf = QStringLiteral("De=dd\\,Vers=7.2,Qz=A");
    // Language 1 is passed, so @{473} expands to the German text.
    EXPECT_EQ(ExpandText(GetParam().text, GetParam().args, 1), GetParam().expected);
}
// The single argument most rows use, so @1 gives X and @2 to @9 give nothing.
const QStringList kX{QStringLiteral("X")};
// @ with one digit from 1 to 9 takes that argument, so @12 gives X then 2. @0, @@, an unknown
// letter and a final @ stay literal, and an index past the arguments gives empty text. Inserted
// arguments are not scanned again. @P is 0 without a print job. @[n] inserts n blanks with n
// rounded half to even (2.5 gives 2), and @(n) inserts character n, with 128 giving the euro sign
// of the Windows range. @{n} inserts message n with the same arguments, and stays literal without
// its closing brace.
INSTANTIATE_TEST_SUITE_P(
    Cases, Expand,
    ::testing::Values(
        ExpandRow{"oneDigitOnly", QStringLiteral("@12"), kX, QStringLiteral("X2")},
        ExpandRow{"doubleAtStays", QStringLiteral("@@1"), kX, QStringLiteral("@@1")},
        ExpandRow{"zeroStays", QStringLiteral("a@0b"), kX, QStringLiteral("a@0b")},
        ExpandRow{"unknownLetterStays", QStringLiteral("@x"), kX, QStringLiteral("@x")},
        ExpandRow{"finalAtStays", QStringLiteral("50 @"), kX, QStringLiteral("50 @")},
        ExpandRow{"argumentOutOfRange", QStringLiteral("[@1|@2|@9]"), kX, QStringLiteral("[X||]")},
        ExpandRow{"noArguments", QStringLiteral("@1@2"), {}, QString()},
        ExpandRow{"insertedArgumentNotRescanned", QStringLiteral("@1@2"),
                  QStringList{QStringLiteral("@2"), QStringLiteral("Y")}, QStringLiteral("@2Y")},
        ExpandRow{"lineBreak", QStringLiteral("a@/b"), {}, QStringLiteral("a\nb")},
        ExpandRow{"userTitleEitherCase", QStringLiteral("@U|@u"), {}, QStringLiteral("Werk Nord|Werk Nord")},
        ExpandRow{"version", QStringLiteral("TARN @V @v"), {}, QStringLiteral("TARN 7.2 7.2")},
        ExpandRow{"pageOfNoPrintJob", QStringLiteral("Seite @P"), {}, QStringLiteral("Seite 0")},
        ExpandRow{"blanks", QStringLiteral("@[10]@1"), kX, QStringLiteral("          X")},
        ExpandRow{"blanksHalfToEven", QStringLiteral("|@[2.5]|"), {}, QStringLiteral("|  |")},
        ExpandRow{"tab", QStringLiteral("a@(9)b"), {}, QStringLiteral("a\tb")},
        ExpandRow{"ansiCharacter", QStringLiteral("@(171)"), {}, QString(QChar(171))},
        ExpandRow{"ansiCharacterOfWindowsRange", QStringLiteral("@(128)"), {}, QString(QChar(0x20AC))},
        ExpandRow{"nestedMessageWithSameArguments", QStringLiteral(">@{473}<"),
                  QStringList{QStringLiteral("P"), QStringLiteral("1"), QStringLiteral("E")},
                  QStringLiteral(">Prozedur  P Datenbankfehler !\nFehler:   1,   E !<")},
        ExpandRow{"braceWithoutCloseStays", QStringLiteral("@{473 @1"), kX, QStringLiteral("@{473 X")}),
    [](const auto& i) { return std::string(i.param.name); });

// The date of the clock, written as the text's language writes dates, whatever
// the locale of the machine (German output on an English system stays German).
TEST(Expand, DateComesFromTheClockInTheTextsLanguage)
{
    ScriptedProgram sp;
    // Fixes the clock's date to 5 March 2024 so that @D has a known value.
    ClockOverride clock(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    // Keeps the machine's default locale so it can be restored at the end.
    const QLocale machine = QLocale();
    // An English default locale shows that language 1 still writes 05.03.2024: the format follows
    // the text's language, not QLocale's default.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(ExpandText(QStringLiteral("Stand: @D / @d"), {}, 1), QStringLiteral("Stand: 05.03.2024 / 05.03.2024"));
    // Language 2 writes the day without a leading zero and the month abbreviated.
    EXPECT_EQ(ExpandText(QStringLiteral("As of @D"), {}, 2), QStringLiteral("As of 5 Mar 2024"));
    // EXPECT failures do not leave the test, so this restore runs even when a check above fails.
    QLocale::setDefault(machine);
}

TEST(Expand, LanguageZeroMeansUserInterfaceLanguage)
{
    ScriptedProgram sp;
    // ExpandText without a language argument falls back to LangNr, here 2, so @{473} comes out in
    // English.
    sp.program().LangNr = 2;
    EXPECT_EQ(ExpandText(QStringLiteral("@{473}"), {QStringLiteral("P"), QStringLiteral("1"), QStringLiteral("E")}),
              QStringLiteral("Procedure  P Database error !\nError:   1,   E !"));
}

struct BadRow {
    const char* name;
    QString text;
};
void PrintTo(const BadRow& r, std::ostream* os) { *os << r.name; }
class ExpandInvalid : public ::testing::TestWithParam<BadRow> {};
TEST_P(ExpandInvalid, Throws)
{
    ScriptedProgram sp;
    // Unclosed @[ or @(, negative counts and characters above 255 throw InvalidArgumentError,
    // while an unclosed @{ stays as literal text.
    EXPECT_THROW(ExpandText(GetParam().text, {}, 1), InvalidArgumentError);
}
INSTANTIATE_TEST_SUITE_P(Cases, ExpandInvalid,
                         ::testing::Values(BadRow{"blanksWithoutBracket", QStringLiteral("@[10 x")},
                                           BadRow{"characterWithoutBracket", QStringLiteral("@(65")},
                                           BadRow{"negativeBlanks", QStringLiteral("@[-1]")},
                                           BadRow{"characterAbove255", QStringLiteral("@(256)")},
                                           BadRow{"negativeCharacter", QStringLiteral("@(-1)")}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(MsgBoxRes, ShowsConvertedTextKeyedByNumberAndReturnsTheButton)
{
    ScriptedProgram sp;
    Question seen;
    // The scripted interaction expects a Message question keyed "473" and answers OK; the handler
    // copies the question so its text, buttons and title can be checked after MsgBoxRes returns.
    sp.ui().expect(QuestionKind::Message, "473", [&](const Question& q) {
        seen = q;
        return Answer::button(Mb::OK);
    });
    EXPECT_EQ(MsgBoxRes(QStringLiteral("473"), Mb::OKOnly, 1, {QStringLiteral("XHAP")}), Mb::OK);
    // One argument: "@2" and "@3" become empty.
    EXPECT_EQ(seen.text, QStringLiteral("Prozedur  XHAP Datenbankfehler !\nFehler:   ,    !"));
    EXPECT_EQ(seen.buttons, Mb::OKOnly);
    // Message boxes raised from a resource text carry the title TARN.
    EXPECT_EQ(paramsOf<MessageParams>(seen).title, QStringLiteral("TARN"));
}

TEST(MsgBoxRes, ConvertsInsertedArgumentsFromOemToo)
{
    ScriptedProgram sp;
    Question seen;
    sp.ui().expect(QuestionKind::Message, "290", [&](const Question& q) {
        seen = q;
        return Answer::button(Mb::OK);
    });
    // Arguments are expected in OEM: an ANSI "ü" (252) is the OEM superscript three.
    MsgBoxRes(QStringLiteral("290"), Mb::OKOnly, 1, {QString(QChar(252)), QStringLiteral("6")});
    // The argument and the fixed text go through the same OEM conversion: 252 becomes ³, and the
    // resource's own umlaut comes out as ä.
    EXPECT_EQ(seen.text, QStringLiteral("Fehler!  Block ³ darf nicht länger als 6 Zeichen sein"));
}

TEST(MsgBoxRes, SixthAndLaterArgumentsAreAlwaysEmpty)
{
    ScriptedProgram sp;
    Question seen;
    sp.ui().expect(QuestionKind::Message, "473", [&](const Question& q) {
        seen = q;
        return Answer::button(Mb::OK);
    });
    // Six arguments are passed, one more than the fifth.
    MsgBoxRes(QStringLiteral("473"), Mb::OKOnly, 2,
              {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
               QStringLiteral("6")});
    // Message 473 uses only @1 to @3, so the English text shows 1, 2 and 3, and the extra
    // arguments raise no error.
    EXPECT_EQ(seen.text, QStringLiteral("Procedure  1 Database error !\nError:   2,   3 !"));
}

TEST(MsgNoHelp, ShowsMessage95InTheUserLanguage)
{
    ScriptedProgram sp;
    sp.program().LangNr = 2;
    Question seen;
    sp.ui().expect(QuestionKind::Message, "95", [&](const Question& q) {
        seen = q;
        return Answer::button(Mb::OK);
    });
    // MsgNoHelp takes no language and uses LangNr, so message 95 appears in English with an OK
    // button only.
    MsgNoHelp();
    EXPECT_EQ(seen.text, QStringLiteral("HELP not yet available. Sorry"));
    EXPECT_EQ(seen.buttons, Mb::OKOnly);
}

// One caption case: the design string and offset given to localiseCaption, and the text, tag and
// tool tip expected; nullopt means the caption has no tag or no tool tip.
struct CaptionRow {
    const char* name;
    int language;
    QString design;
    int offset;
    QString text;
    std::optional<QString> tag;
    std::optional<QString> toolTip;
};
void PrintTo(const CaptionRow& r, std::ostream* os) { *os << r.name; }
class Caption : public ::testing::TestWithParam<CaptionRow> {};
TEST_P(Caption, Localises)
{
    ScriptedProgram sp;
    sp.program().LangNr = GetParam().language;
    const LocalisedCaption c = localiseCaption(GetParam().design, GetParam().offset);
    EXPECT_EQ(c.text, GetParam().text);
    EXPECT_EQ(c.tag, GetParam().tag);
    EXPECT_EQ(c.toolTip, GetParam().toolTip);
}
// A design string is a number, optionally followed by #key, or it is plain text. The number plus
// the offset selects the text (1 + 1499 and 0 + 1500 both give "&Ok"), the tag is the key or else
// the number, and an empty design counts as 0. Plain text stays as written and gets no tag. A
// backslash and number after it add a tool tip in the current language, and a tool tip missing in
// English is dropped without error. Placeholders without arguments become empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, Caption,
    ::testing::Values(
        CaptionRow{"cancelGerman", 1, QStringLiteral("0 #can"), 1501, QStringLiteral("&Abbrechen"), QStringLiteral("can"),
                   std::nullopt},
        CaptionRow{"cancelEnglish", 2, QStringLiteral("0 #can"), 1501, QStringLiteral("&Cancel"), QStringLiteral("can"),
                   std::nullopt},
        CaptionRow{"numberWithoutKeyIsTheTag", 1, QStringLiteral("1 ok"), 1499, QStringLiteral("&Ok"),
                   QStringLiteral("1"), std::nullopt},
        CaptionRow{"emptyIsNumberZero", 2, QString(), 1500, QStringLiteral("&Ok"), QStringLiteral("0"), std::nullopt},
        CaptionRow{"plainTextWithToolTip", 1, QStringLiteral("Anl \\19"), 1635, QStringLiteral("Anl "), std::nullopt,
                   QStringLiteral("Sortieren/Suchen nach Anl-Bezeichnung")},
        CaptionRow{"resourceTextWithToolTip", 1, QStringLiteral("14 #save"), 1601, QStringLiteral("&Speichern "),
                   QStringLiteral("save"), QStringLiteral("Speichern der Stückliste ")},
        CaptionRow{"missingArgumentIsEmpty", 2, QStringLiteral("0 Preview"), 1714, QStringLiteral("Page preview          pages:  "),
                   QStringLiteral("0"), std::nullopt},
        CaptionRow{"plainTextStays", 1, QStringLiteral("Block&Index"), 1557, QStringLiteral("Block&Index"), std::nullopt,
                   std::nullopt},
        CaptionRow{"separatorStays", 2, QStringLiteral("-"), 1557, QStringLiteral("-"), std::nullopt, std::nullopt},
        CaptionRow{"missingEnglishToolTipIsIgnored", 2, QStringLiteral("Anl \\25"), 1557, QStringLiteral("Anl "),
                   std::nullopt, std::nullopt}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(Caption, ArgumentsFillThePlaceholders)
{
    ScriptedProgram sp;
    // The arguments fill the @ placeholders of text 1601, reached by number 0 plus offset 1601.
    EXPECT_EQ(localiseCaption(QStringLiteral("0 qsl"), 1601, {QStringLiteral("A"), QStringLiteral("12")}).text,
              QStringLiteral("Qualitäts-Stückliste      A   12        Zeilen:"));
}

TEST(Caption, MissingTextThrows)
{
    ScriptedProgram sp;
    // Number 1 with offset 0 names no text, and localiseCaption throws rather than returning the
    // design string.
    EXPECT_THROW(localiseCaption(QStringLiteral("1 #x"), 0, {}), ResourceNotFoundError);
}

} // namespace

namespace {
// A readable argument keeps its umlauts through the message when it is given in
// the OEM code page, as the whole message is converted from OEM once.
TEST(MsgBoxRes, ReadableArgumentsKeepTheirUmlautsThroughOemArgs)
{
    ScriptedProgram sp;
    QString shown;
    sp.ui().expect(QuestionKind::Message, "134", [&](const Question& q) {
        shown = q.text;
        return Answer::button(Mb::OK);
    });
    // oemArgs turns the readable argument into OEM first, so the single conversion of the whole
    // message gives back its umlauts and backslash.
    MsgBoxRes(QStringLiteral("134"), 0, 1, oemArgs({QStringLiteral("Prüfung\\Ä1")}));
    EXPECT_EQ(shown, QStringLiteral("Q-Sl  Prüfung\\Ä1  unter dieser DOS-Adresse nicht gefunden !"));
}
} // namespace
