#include "common/testutil.h"
#include "common/xlsxbuilder.h"
#include "component_file/recordcheck.h"
#include "dialogue/dia.h"
#include "frame/entrycheck.h"
#include "frame/inifile.h"
#include "prediction/profiles.h"
#include "prediction/specialratelist.h"
#include "qlist/pospruef.h"
#include "qlist/positionvalues.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

// Values that used to pass silently (a quantity read as 0, "40,5" read as 40, a
// rate used as read) are refused where they are read, with the key and the value.
namespace {

enum class Reader {
    Position,    // a position line of a Q-list
    Profile,     // a stored prediction profile: "<method list>" or "<method list>|<control list>"
    SpecialList, // the rate cell of the special failure-rate list
    Record,      // a component record to be merged
    Window,      // an entry field of an input screen: "<file>#<chapter>|<field digit>|<typed text>"
    SaveCheck,   // a line of the Q-list editor at its save check
};

struct BadValueRow {
    const char* name;
    Reader reader;
    const char* input;
    const char* message; // English text the refusal holds
};
void PrintTo(const BadValueRow& r, std::ostream* os) { *os << r.name; }

class BadValue : public ::testing::TestWithParam<BadValueRow> {
protected:
    QString read(const BadValueRow& row)
    {
        const QString input = QString::fromUtf8(row.input);
        switch (row.reader) {
        case Reader::Position:
            return positionValueProblem(input);
        case Reader::Record:
            return recordRefusal(input, QString());
        case Reader::Window: {
            const QStringList parts = input.split(u'|');
            const ValueCheck check = entryFieldCheck(parts[0], parts[1].toInt());
            EXPECT_NE(check, nullptr) << parts[0].toStdString();
            return check ? check(parts[2]).refusal : QString();
        }
        case Reader::SaveCheck:
            return PosPruef(input, QStringLiteral("Tei,Zf,Degr,Dtu,Ub,Ib,Vue,Vie,Vne,{pi}qem,Kf,Are"));
        case Reader::Profile: {
            sp.program().IniFile = dir.filePath(QStringLiteral("tarn.ini"));
            const QStringList lists = input.split(u'|');
            EXPECT_TRUE(WriteProfileStr(QStringLiteral("profil-gl"), QStringLiteral("P"), lists[0], sp.program().IniFile));
            if (lists.size() > 1) {
                EXPECT_TRUE(WriteProfileStr(QStringLiteral("profil-sy"), QStringLiteral("P"), lists[1],
                                            sp.program().IniFile));
            }
            return storedProfileProblem(QStringLiteral("P"));
        }
        case Reader::SpecialList: {
            const QString path = dir.filePath(QStringLiteral("list.xlsx"));
            EXPECT_TRUE(testutil::writeXlsx(
                path, {{QStringLiteral("VERS"), {{QStringLiteral("s:Version")}, {QStringLiteral("n:1")}}},
                       {QStringLiteral("AR"),
                        {{QStringLiteral("s:Bezeichnung"), QStringLiteral("s:AR"), QStringLiteral("s:TSA")},
                         {QStringLiteral("s:R-10K"), QStringLiteral("s:") + input, QStringLiteral("s:T")}}}}));
            QString error;
            const std::optional<SpecialRateList> list = readSpecialRateList(path, &error);
            return list ? QString() : error;
        }
        }
        return QString();
    }
    testutil::ScriptedProgram sp;
    QTemporaryDir dir;
};

TEST_P(BadValue, IsRefusedWithKeyAndValue)
{
    const BadValueRow& row = GetParam();
    sp.program().LangNr = 2;
    const QString got = read(row);
    EXPECT_TRUE(got.contains(QString::fromUtf8(row.message))) << "refusal: \"" << got.toStdString() << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadValue,
    ::testing::Values(
        BadValueRow{"quantityLetters", Reader::Position, "Stck=abc,Typ=R-10K", "Stck: \"abc\" is not a number"},
        BadValueRow{"quantityNegativeBeyondLimit", Reader::Position, "Stck=-1e8,Typ=R-10K",
                    "Stck: \"-1e8\" is above the upper limit of 9999999 for the size of a quantity"},
        BadValueRow{"quantityDecimalComma", Reader::Position, "Stck=1,5,Typ=R-10K",
                    "Stck: \"1,5\" has a decimal comma; write it with a point: 1.5"},
        BadValueRow{"quantityTooLarge", Reader::Position, "Stck=1e308,Typ=R-10K", "Stck: \"1e308\" is too large"},
        BadValueRow{"temperatureDifferenceLetters", Reader::Position, "Stck=1,Typ=R-10K,S,Dtu=abc",
                    "Dtu: \"abc\" is not a number"},
        BadValueRow{"timeShareAboveHundred", Reader::Position, "Stck=1,Typ=R-10K,S,Zf=150%",
                    "Zf: \"150%\" is more than 100 %"},
        // The stress section ends at the next section's marker, whichever comes
        // first; a letter that marks no section does not end it.
        BadValueRow{"stressBeforeResults", Reader::Position, "Stck=1,Typ=R-10K,S,Zf=150%,R,Nev=1,B,Be=a",
                    "Zf: \"150%\" is more than 100 %"},
        BadValueRow{"stressBetweenSections", Reader::Position, "Stck=1,Typ=R-10K,Q,Bac=1,S,Zf=150%,F,Err=x",
                    "Zf: \"150%\" is more than 100 %"},
        BadValueRow{"stressPastNoMarker", Reader::Position, "Stck=1,Typ=R-10K,S,Dtu=1,X,q,Zf=150%,R,Nev=1",
                    "Zf: \"150%\" is more than 100 %"},
        BadValueRow{"voltageBeyondTheField", Reader::Position, "Stck=1,Typ=R-10K,S,Ub=1e400",
                    "Ub: \"1e400\" is too large"},
        BadValueRow{"selfHeatingNegative", Reader::Position, "Stck=1,Typ=T-BC847,S,Tei=-500",
                    "Tei: \"-500\" is negative; a self-heating is 0 or more"},
        BadValueRow{"selfHeatingPairWithLetters", Reader::Position, "Stck=1,Typ=T-BC847,S,Tei=5/x",
                    "Tei: \"x\" is not a number"},
        BadValueRow{"subListTimeShare", Reader::Position, "Stck=1,Typ=SUB,Qm=Qsl,Zf=-5%",
                    "Zf: \"-5%\" is negative"},
        BadValueRow{"ambientLetters", Reader::Profile, "Norm=10000,Tu=abc|Pw=ProQs", "Tu: \"abc\" is not a number"},
        BadValueRow{"ambientDecimalComma", Reader::Profile, "Norm=10000,Tu=40,5|Pw=ProQs",
                    "Tu: \"40,5\" has a decimal comma; write it with a point: 40.5"},
        BadValueRow{"ambientBelowAbsoluteZero", Reader::Profile, "Norm=10000,Tu=-300|Pw=ProQs",
                    "Tu: \"-300\" is below absolute zero"},
        BadValueRow{"unknownMethod", Reader::Profile, "Norm=99999,Tu=40|Pw=ProQs", "names no known method (Norm=99999"},
        BadValueRow{"noMethod", Reader::Profile, "Tu=40|Pw=ProQs", "names no known method (Norm=;"},
        BadValueRow{"noControlList", Reader::Profile, "Norm=10000,Tu=40", "has no entry in section [profil-sy]"},
        BadValueRow{"specialRateNegative", Reader::SpecialList, "-5",
                    "sheet \"AR\", row 2: \"-5\" is negative; a failure rate is above 0"},
        BadValueRow{"specialRateTooLarge", Reader::SpecialList, "1e308", "row 2: \"1e308\" is too large"},
        BadValueRow{"specialRateGrouped", Reader::SpecialList, "1.000,5",
                    "row 2: \"1.000,5\" has a comma; write numbers with a decimal point"},
        BadValueRow{"recordFactorDecimalComma", Reader::Record, "Typ=NEW,Q,Bac=4210,K1=0,5",
                    "K1: \"0,5\" has a decimal comma; write it with a point: 0.5"},
        // Values of no physical device, the same message wherever they are entered
        // or read: the window's field, the editor's save check, the batch run's
        // reading of a Q-list line or a stored profile.
        BadValueRow{"ambientAboveLimitWindow", Reader::Window, "btx\\glob#tuvl|0|999",
                    "\"999\" is above the upper limit of 300 °C for a temperature"},
        BadValueRow{"ambientAboveLimitProfile", Reader::Profile, "Norm=10000,Tu=1000|Pw=ProQs",
                    "Tu: \"1000\" is above the upper limit of 300 °C for a temperature"},
        BadValueRow{"selfHeatingAboveLimitWindow", Reader::Window, "btx\\hl#teie|1|99999",
                    "\"99999\" is above the upper limit of 300 K for a self-heating"},
        BadValueRow{"selfHeatingAboveLimitSaveCheck", Reader::SaveCheck, "Stck=1,Typ=T-BC847,S,Tei=99999",
                    "Tei: \"99999\" is above the upper limit of 300 K for a self-heating"},
        BadValueRow{"selfHeatingAboveLimitRun", Reader::Position, "Stck=1,Typ=T-BC847,S,Tei=5/99999",
                    "Tei: \"99999\" is above the upper limit of 300 K for a self-heating"},
        BadValueRow{"airSpeedAboveLimitWindow", Reader::Window, "btx\\glob#tuvl|1|60",
                    "\"60\" is above the upper limit of 50 m/s for an air speed"},
        BadValueRow{"airSpeedLettersProfile", Reader::Profile, "Norm=10000,Tu=40,Vl=abc|Pw=ProQs",
                    "Vl: \"abc\" is not a number"},
        BadValueRow{"airSpeedNegativeProfile", Reader::Profile, "Norm=10000,Tu=40,Vl=-1|Pw=ProQs",
                    "Vl: \"-1\" is negative; an air speed is 0 or more"},
        BadValueRow{"airSpeedInfiniteProfile", Reader::Profile, "Norm=10000,Tu=40,Vl=1e999|Pw=ProQs",
                    "Vl: \"1e999\" is too large"},
        BadValueRow{"sublistLimitWindow", Reader::Window, "qsl\\para#prozqs|0|200", "\"200\" is more than 100 %"},
        BadValueRow{"sublistLimitProfile", Reader::Profile, "Norm=10000,Tu=40|Pw=ProQs,Qs%=200",
                    "Qs%: \"200\" is more than 100 %"},
        BadValueRow{"componentLimitWindow", Reader::Window, "qsl\\para#prozbt|0|-5", "\"-5\" is negative"},
        BadValueRow{"componentLimitProfile", Reader::Profile, "Norm=10000,Tu=40|Pw=ProQs,Bt%=-5",
                    "Bt%: \"-5\" is negative; a percentage is 0 to 100"},
        BadValueRow{"quantityAboveLimitWindow", Reader::Window, "qsl\\kopfpos#neube|1|1e8",
                    "\"1e8\" is above the upper limit of 9999999 for the size of a quantity"},
        BadValueRow{"quantityAboveLimitSaveCheck", Reader::SaveCheck, "Stck=1e8,Typ=R-10K",
                    "Stck: \"1e8\" is above the upper limit of 9999999 for the size of a quantity"},
        BadValueRow{"quantityAboveLimitRun", Reader::Position, "Stck=1e8,Typ=R-10K",
                    "Stck: \"1e8\" is above the upper limit of 9999999 for the size of a quantity"},
        BadValueRow{"temperatureDifferenceWindow", Reader::Window, "qsl\\kopfpos#dtu|1|-500",
                    "\"-500\" is above the upper limit of 300 K for the size of a temperature difference"},
        BadValueRow{"temperatureDifferenceRun", Reader::Position, "Stck=1,Typ=SUB,Qm=Qsl,Dtu=500",
                    "Dtu: \"500\" is above the upper limit of 300 K for the size of a temperature difference"},
        BadValueRow{"voltageAboveLimitWindow", Reader::Window, "btx\\uif#ub|1|2e6",
                    "\"2e6\" is above the upper limit of 1000000 for the size of a voltage or current (V, A)"},
        BadValueRow{"voltageAboveLimitSaveCheck", Reader::SaveCheck, "Stck=1,Typ=R-10K,S,Ub=2e6",
                    "Ub: \"2e6\" is above the upper limit of 1000000 for the size of a voltage or current"},
        BadValueRow{"voltageAboveLimitRun", Reader::Position, "Stck=1,Typ=R-10K,S,Ub=-2e6",
                    "Ub: \"-2e6\" is above the upper limit of 1000000 for the size of a voltage or current"},
        BadValueRow{"stressRatioAboveLimitSaveCheck", Reader::SaveCheck, "Stck=1,Typ=R-10K,S,Vue=2.5",
                    "Vue: \"2.5\" is above the upper limit of 2 for a stress ratio"},
        BadValueRow{"stressRatioAboveLimitRun", Reader::Position, "Stck=1,Typ=L-LAMP,S,Vne=2.5",
                    "Vne: \"2.5\" is above the upper limit of 2 for a stress ratio"},
        // Every number of a line that the run takes is checked as the editor
        // checks it, not the quantity and the stress values alone.
        BadValueRow{"multipleFactorLettersRun", Reader::Position, "Stck=1,Typ=R-10K,S,Kf=abc",
                    "Kf: \"abc\" is not a number"},
        BadValueRow{"multipleFactorNegativeRun", Reader::Position, "Stck=1,Typ=R-10K,S,Kf=-2",
                    "Kf: \"-2\" is no factor"},
        BadValueRow{"multipleFactorAboveLimitRun", Reader::Position, "Stck=1,Typ=R-10K,S,Kf=5000",
                    "Kf: \"5000\" is above the upper limit of 1000 for a factor"},
        BadValueRow{"individualRateAboveLimitRun", Reader::Position, "Stck=1,Typ=R-10K,S,Are=2e9",
                    "Are: \"2e9\" is above the upper limit of 1000000000 fit for a failure rate"},
        BadValueRow{"individualRatePairHalfRun", Reader::Position, "Stck=1,Typ=R-10K,S,Arem=2/-8",
                    "Arem: \"-8\" is negative; a failure rate is above 0"},
        BadValueRow{"chipFactorAboveLimitRun", Reader::Position, "Stck=1,Typ=IC-CHIP,S,Chpf=5000",
                    "Chpf: \"5000\" is above the upper limit of 1000 for a factor"},
        BadValueRow{"powerLettersRun", Reader::Position, "Stck=1,Typ=T-BC847,S,Nmw=1x",
                    "Nmw: \"1x\" is not a number"},
        // A factor of 0 would take the position out of a total without a word.
        BadValueRow{"multipleFactorZeroRun", Reader::Position, "Stck=1,Typ=R-10K,S,Kf=0",
                    "Kf: \"0\" is no factor; it is above 0 (0 would take the position out of the total)"},
        BadValueRow{"handbookMultipleFactorZeroRun", Reader::Position, "Stck=1,Typ=R-10K,S,Kfm=0",
                    "Kfm: \"0\" is no factor; it is above 0"},
        BadValueRow{"chipFactorZeroSaveCheck", Reader::SaveCheck, "Stck=1,Typ=IC-CHIP,S,Chpfg=0",
                    "Chpfg: \"0\" is no factor; it is above 0"},
        BadValueRow{"piFactorZeroRun", Reader::Position, "Stck=1,Typ=R-10K,S,\u00e3qem=0",
                    "\u03c0qem: \"0\" is no pi factor; it is above 0"},
        BadValueRow{"piFactorPairHalfZeroRun", Reader::Position, "Stck=1,Typ=R-10K,S,\u00e3qem=2/0",
                    "\u03c0qem: \"0\" is no pi factor"},
        BadValueRow{"piFactorPairHalfZeroWindow", Reader::Window, "btx\\milq#piqe|1|2/0", "\"0\" is no pi factor"},
        // The stress-data screens take the line table's check of their parameter.
        BadValueRow{"timeShareScreen", Reader::Window, "btx\\vftbzf#zfe|1|150", "\"150\" is more than 100 %"},
        BadValueRow{"auxiliaryContactsScreen", Reader::Window, "btx\\div#hisch|1|2.5",
                    "\"2.5\" is not a whole number"},
        BadValueRow{"ratePairHalfNegativeWindow", Reader::Window, "btx\\vftbzf#are|1|2/-1",
                    "\"-1\" is negative; a failure rate is above 0"},
        // A rate of 0 is no rate: the calculation would drop the position from
        // the total, as it drops a component missing from the file.
        BadValueRow{"rateZeroRun", Reader::Position, "Stck=1,Typ=R-10K,S,Are=0",
                    "Are: \"0\" is no failure rate; it is above 0 (0 would take the position out of the total)"},
        BadValueRow{"baseRateZeroSaveCheck", Reader::SaveCheck, "Stck=1,Typ=R-10K,S,Ari=0",
                    "Ari: \"0\" is no failure rate"},
        BadValueRow{"rateLowerHalfZeroRun", Reader::Position, "Stck=1,Typ=R-10K,S,Arem=0/5",
                    "Arem: \"0\" is no failure rate"},
        BadValueRow{"rateZeroWindow", Reader::Window, "btx\\vftbzf#ari|1|0", "\"0\" is no failure rate"},
        BadValueRow{"rateZeroSpecialList", Reader::SpecialList, "0", "row 2: \"0\" is no failure rate"},
        // A key written twice, in any spelling of its pi mark: the calculation
        // would use the first value only.
        BadValueRow{"keyTwiceRun", Reader::Position, "Stck=1,Typ=R-10K,S,Kf=2,Kf=3",
                    "Kf: the key is written twice in the line"},
        BadValueRow{"piKeyTwiceSaveCheck", Reader::SaveCheck, "Stck=1,Typ=R-10K,S,\u00e3qem=2/3,Kf=2,{pi}qem=3/4",
                    "\u03c0qem: the key is written twice in the line"},
        // Written "{pi}qem" in a line, the key is not the one the calculation reads.
        BadValueRow{"piKeyInBracesRun", Reader::Position, "Stck=1,Typ=R-10K,S,{pi}qem=3/4",
                    "{pi}qem: a line holds the key with the pi sign"},
        BadValueRow{"subListValueTwiceRun", Reader::Position, "Stck=1,Typ=SUB,Qm=Qsl,Dtu=5,Dtu=6",
                    "Dtu: the key is written twice in the line"},
        // A control character is named where the value is shown.
        BadValueRow{"ambientControlCharacterProfile", Reader::Profile, "Norm=10000,Tu=4\x1b" "0|Pw=ProQs",
                    "Tu: \"4<ESC>0\" is not a number"},
        BadValueRow{"rateAboveLimitWindow", Reader::Window, "btx\\vftbzf#are|1|2e9",
                    "\"2e9\" is above the upper limit of 1000000000 fit for a failure rate"},
        BadValueRow{"rateAboveLimitSpecialList", Reader::SpecialList, "2e9",
                    "row 2: \"2e9\" is above the upper limit of 1000000000 fit for a failure rate"},
        // A pi factor of 0 would drop its whole family from the handbook's total.
        BadValueRow{"piFactorZeroWindow", Reader::Window, "btx\\milq#piqegl|1|0",
                    "\"0\" is no pi factor; it is above 0"},
        BadValueRow{"piFactorZeroProfile", Reader::Profile, "Norm=20000,Tu=40,\u00e3q4em=0|Pw=ProQs",
                    "\u03c0q4em: \"0\" is no pi factor; it is above 0"},
        BadValueRow{"piFactorNegativeProfile", Reader::Profile, "Norm=20000,Tu=40,\u00e3q1em=-2|Pw=ProQs",
                    "\u03c0q1em: \"-2\" is no pi factor"},
        BadValueRow{"piFactorZeroSaveCheck", Reader::SaveCheck, "Stck=1,Typ=R-10K,S,\u00e3qem=0",
                    "\"0\" is no pi factor"}),
    [](const auto& i) { return std::string(i.param.name); });

// The sound forms of the same values still pass: a lock mark, a fraction, a pair,
// a decimal comma typed in the user's own spreadsheet.
TEST(SoundValue, PassesEveryReader)
{
    testutil::ScriptedProgram sp;
    // Every negative quantity locks its position: its values are not read.
    for (const char* line : {"Stck=-1,Typ=R-10K,S,Dtu=abc", "Stck=-3,Typ=R-10K,S,Kf=0", "Stck=-.5,Typ=R-10K,S,Kf=abc",
                             "Stck=.5,Typ=R-10K,S,Zf=50%,Tei=5/10,Ub=-12,Dtu=-3", "Stck=0,Typ=R-10K",
                             "Stck=1,Typ=SUB,Qm=Qsl,Dtu=5,Zf=80%",
                             // Values of the other sections are no stresses, in any order.
                             "Stck=1,Typ=R-10K,S,Zf=50%,R,Zf=abc", "Stck=1,Typ=R-10K,S,Zf=50%,B,Kf=0,Q,Kf=0",
                             "Stck=1,Typ=R-10K,S,Dtu=1,Z,Zf=150%,F,Kf=0"})
        EXPECT_EQ(positionValueProblem(QString::fromLatin1(line)), QString()) << line;
    // Pairs where the calculation reads a pair, an overstress up to twice the
    // rating (the lamp tables reach 1.1), small factors above 0.
    const QString pairs = QString::fromUtf8(
        "Stck=1,Typ=L-LAMP,S,\u00e3qem=2/3,Are=2/8,Ari=1/2,Arx=3/4,Arem=1/5,Vue=1.1,Vie=2,Vne=1.08,Kf=.5,Kfm=1000,Chpf=1.5");
    EXPECT_EQ(positionValueProblem(pairs), QString());
    EXPECT_EQ(PosPruef(pairs, QStringLiteral("{pi}qem,Are,Ari,Arx,Arem,Vue,Vie,Vne,Kf,Kfm,Chpf")), QString());
    for (const char* typed : {"2/3", " 2 / 3 ", "1.5"})
        EXPECT_TRUE(parameterCheck(u"{pi}qem")(QString::fromLatin1(typed)).ok()) << typed;
    EXPECT_TRUE(entryFieldCheck(QStringLiteral("btx\\milq#piqe"), 1)(u"2/3").ok());
    EXPECT_TRUE(entryFieldCheck(QStringLiteral("btx\\vftbzf#are"), 1)(u"2/8").ok());
    EXPECT_TRUE(entryFieldCheck(QStringLiteral("btx\\uif#ub"), 1)(u"-12").ok());
    // The thermal-resistance screen takes the pair the line and the run take.
    EXPECT_TRUE(entryFieldCheck(QStringLiteral("btx\\tsabrth#rth"), 1)(u"2/3").ok());
    EXPECT_EQ(PosPruef(QStringLiteral("Stck=1,Typ=T-BC847,S,Rte=2/3"), QStringLiteral("Rte")), QString());
    // The user's own thermal resistance of a position is a pair as well: the
    // calculation reads both halves, the screen, the save check and the run
    // take it alike.
    EXPECT_TRUE(entryFieldCheck(QStringLiteral("btx\\tsabrth#rtk"), 1)(u"50/100").ok());
    EXPECT_EQ(PosPruef(QStringLiteral("Stck=1,Typ=T-BC847,S,Rtk=50/100"), QStringLiteral("Rtk")), QString());
    EXPECT_EQ(positionValueProblem(QStringLiteral("Stck=1,Typ=T-BC847,S,Nmw=200,Rtk=50/100")), QString());
    // A locked position's values are not read by the save check either.
    EXPECT_EQ(PosPruef(QStringLiteral("Stck=-2,Typ=R-10K,S,Kf=0,Zf=50"), QStringLiteral("Kf,Zf=P")), QString());
    EXPECT_EQ(recordRefusal(QStringLiteral("Typ=NEW,Q,Bac=4210,K1=0.5,B,Be=a,5"), QStringLiteral("G42=x")),
              QString());
    // The values at their limits pass.
    for (const char* line : {"Stck=9999999,Typ=R-10K,S,Tei=300,Ub=-1e6,Ib=1e6", "Stck=1,Typ=SUB,Qm=Qsl,Dtu=-300"})
        EXPECT_EQ(positionValueProblem(QString::fromLatin1(line)), QString()) << line;
    EXPECT_EQ(PosPruef(QStringLiteral("Stck=1.5,Typ=R-10K,S,Vue=1,Tei=300,\u00e3qem=.5"), QStringLiteral("Vue,Tei,{pi}qem")),
              QString());
}

} // namespace
