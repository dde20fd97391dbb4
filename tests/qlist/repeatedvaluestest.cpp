#include "common/testutil.h"
#include "qlist/positionvalues.h"
#include "qlist/qsllinecheck.h"

#include <gtest/gtest.h>

// The lines of an expanded list repeat their keys and values line after line.
// Whatever the check keeps from one line for the next, each line must be
// judged as if it were the only one: a text accepted under one key is not
// accepted under another, a refusal speaks the language of the moment, and a
// locked quantity stays locked however often it is read.
namespace {

struct RepeatedValuesRow {
    const char* line;
    const char* problem; // in English; empty when the line is sound
};

// In this order, each row after one that asks the same text or the same key.
const RepeatedValuesRow RepeatedValuesRows[] = {
    {"Stck=1,Typ=X,S,Ub=1.5", ""},
    {"Stck=1,Typ=X,S,Pin=1.5", "Pin: \"1.5\" is not a whole number; a count is counted"},
    {"Stck=1.5,Typ=X", ""},
    {"Stck=1,Typ=X,S,Hisch=1.5", "Hisch: \"1.5\" is not a whole number; a count is counted"},
    {"Stck=1,Typ=X,S,Ib=1.5", ""},
    {"Stck=1,Typ=X,S,Ub=abc", "Ub: \"abc\" is not a number"},
    {"Stck=1,Typ=X,S,Uq=abc", ""},
    {"Stck=1,Typ=X,S,Ub =abc", "Ub : \"abc\" is not a number"},
    {"Stck=1,Typ=X,S,ub=abc", ""},
    {"Stck=1,Typ=X,S,Ub=1,5", "Ub: \"1,5\" has a decimal comma; write it with a point: 1.5"},
    {"Stck=1,Typ=X,S,Ub=15", ""},
    {"Stck=-1,Typ=X,S,Ub=1", ""},
    {"Stck=-1,Typ=X,S,Ub=abc", ""},
    {"Stck=1,Typ=X,S,Ub=abc", "Ub: \"abc\" is not a number"},
    {"Stck=-1e8,Typ=X",
     "Stck: \"-1e8\" is above the upper limit of 9999999 for the size of a quantity (negative: a locked position)"},
    {"Stck=1,Typ=X,S,Zf=50%", ""},
    {"Stck=1,Typ=X,S,Degr=50%", ""},
    {"Stck=1,Typ=X,S,Zf=150%", "Zf: \"150%\" is more than 100 %"},
    {"Stck=1,Typ=X,S,Ub=1.500000000000000000000000000001", ""},
    {"Stck=1,Typ=X,S,Pin=1.500000000000000000000000000001",
     "Pin: \"1.500000000000000000000000000001\" is not a whole number; a count is counted"},
};

class RepeatedValuesCheck : public ::testing::Test {
protected:
    testutil::ScriptedProgram program;
};

// Twice through the table: the second time every question has been asked before.
TEST_F(RepeatedValuesCheck, EachLineJudgedAsAlone)
{
    program.program().LangNr = 2;
    for (int round = 0; round < 2; ++round) {
        for (const RepeatedValuesRow& row : RepeatedValuesRows) {
            const QString line = QString::fromLatin1(row.line);
            EXPECT_EQ(positionValueProblem(line).toStdString(), std::string(row.problem)) << row.line << " round " << round;
        }
    }
}

// The keys of the S section come and go by the dozen; each one keeps its own
// check among many others asked in between.
TEST_F(RepeatedValuesCheck, EachKeyKeepsItsCheck)
{
    program.program().LangNr = 2;
    const char* checked[] = {"Stck", "Pin", "K1", "Hisch", "Vf", "Vfi", "Tu", "Tumax", "Tjmax", "Tbmax", "Dtu",
                             "Ub", "Ib", "Umax", "Unen", "Imax", "Inen", "Vl", "Ntyp", "Nmax", "Nmw", "Rtk",
                             "Achip", "Sac", "Fnen", "Sh", "Shy", "Pcyc", "Sylt", "Vue", "Vie", "Vne", "Tei",
                             "Rte", "Zf", "Degr", "Asic", "Kf", "Kfm", "Chpf", "Chpfg", "Are", "Ari", "Arem", "Arx"};
    QStringList unchecked;
    for (int i = 0; i < 80; ++i)
        unchecked << QStringLiteral("Key%1").arg(i);
    for (int round = 0; round < 3; ++round) {
        for (const char* key : checked) {
            const QString line = QStringLiteral("Stck=1,Typ=X,S,%1=abc").arg(QLatin1String(key));
            EXPECT_TRUE(positionValueProblem(line).startsWith(QLatin1String(key) + QStringLiteral(": \"abc\"")))
                << key << " round " << round;
        }
        for (const QString& key : unchecked) {
            const QString line = QStringLiteral("Stck=1,Typ=X,S,%1=abc").arg(key);
            EXPECT_EQ(positionValueProblem(line), QString()) << key.toStdString() << " round " << round;
        }
    }
}

// A refusal is made in the language the user reads now, after the same value
// was refused in the other one.
TEST_F(RepeatedValuesCheck, RefusalInTheLanguageOfTheMoment)
{
    const QString line = QStringLiteral("Stck=1,Typ=X,S,Pin=1.5");
    program.program().LangNr = 2;
    EXPECT_EQ(positionValueProblem(line), QStringLiteral("Pin: \"1.5\" is not a whole number; a count is counted"));
    program.program().LangNr = 1;
    EXPECT_EQ(positionValueProblem(line), QStringLiteral("Pin: \"1.5\" ist keine ganze Zahl; eine Anzahl wird gezählt"));
    const QslLineCheck check = checkQslLine(3, line);
    EXPECT_EQ(check.fault, QslLineFault::BadValue);
    EXPECT_EQ(check.reason, QStringLiteral("Pin: \"1.5\" ist keine ganze Zahl; eine Anzahl wird gezählt"));
    program.program().LangNr = 2;
    EXPECT_EQ(checkQslLine(3, line).reason, QStringLiteral("Pin: \"1.5\" is not a whole number; a count is counted"));
}

} // namespace
