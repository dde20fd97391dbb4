#include "qldbtest.h"
#include "frame/workslots.h"
#include "qlist/pospruef.h"
#include "qlist/qslimport.h"
#include "qlist/qsltemperature.h"

#include <QFileInfo>

namespace {

// Three nested lists of database A: a position is computed at Tu plus the
// temperature differences (Dtu) of every sub-list line above it and its own.
//   INNER  (A1): R1, R2 with its own Dtu -20
//   MIDDLE (A2): R3, INNER with Dtu -180       sums below MIDDLE: 0 to -200
//   DEEP   (A3): MIDDLE with Dtu -50           sums below DEEP:  -50 to -250
// A line that refers to one of them opens its own Dtu plus these; the sum is a
// temperature difference, -300 to 300 K.
class TemperatureSumFixture : public QlListsFixture {
protected:
    TemperatureSumFixture()
    {
        prog().LangNr = 2;
        addList(QStringLiteral("00001"), {"Typ=INNER", "Be=Inner", "Stck=1,Typ=R1", "Stck=1,Typ=R2,S,Dtu=-20"});
        addList(QStringLiteral("00002"),
                {"Typ=MIDDLE", "Be=Middle", "Stck=1,Typ=R3", "Stck=1,Typ=INNER,Qm=Qsl,S,Dtu=-180"});
        addList(QStringLiteral("00003"), {"Typ=DEEP", "Be=Deep", "Stck=1,Typ=MIDDLE,Qm=Qsl,S,Dtu=-50 ! cold"});
    }
};

struct SumCase {
    const char* name;
    const char* line;  // a line of another list, as the editor saves it
    const char* named; // what the refusal says; empty: the line is sound
};
void PrintTo(const SumCase& c, std::ostream* os) { *os << c.name; }
class SubListSums : public TemperatureSumFixture, public ::testing::WithParamInterface<SumCase> {};

// The editor's save check (and its popup, by the same check) refuses a line
// whose sums leave the range, naming the lists and the parts of the sum.
TEST_P(SubListSums, TheSaveCheckRefusesASumBeyondTheRange)
{
    const SumCase& c = GetParam();
    const QString line = QString::fromUtf8(c.line);
    const QString fault = PosPruef(line, QStringLiteral("Dtu,Zf"));
    EXPECT_EQ(subListTemperatureProblem(line, QStringLiteral("A")).isEmpty(), *c.named == '\0');
    if (*c.named == '\0')
        EXPECT_EQ(fault.toStdString(), "");
    else
        EXPECT_TRUE(fault.contains(QString::fromUtf8(c.named))) << fault.toStdString();
    EXPECT_TRUE(program.ui().asked.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SubListSums,
    ::testing::Values(
        // -280 + 0 and -280 - 20 = -300: at the limit
        SumCase{"oneLevelAtTheLimit", "Stck=1,Typ=INNER,Qm=Qsl,S,Dtu=-280", ""},
        // -290 - 20 = -310
        SumCase{"oneLevel", "Stck=1,Typ=INNER,Qm=Qsl,S,Dtu=-290",
                "Dtu: \"-310\" is above the upper limit of 300 K for the size of a temperature difference: "
                "Dtu -290 (INNER (A1)) + Dtu -20 (R2) = -310 K"},
        // -120 - 180 - 20 = -320
        SumCase{"twoLevels", "Stck=1,Typ=MIDDLE,Qm=Qsl,S,Dtu=-120",
                "Dtu -120 (MIDDLE (A2)) + Dtu -180 (INNER (A1)) + Dtu -20 (R2) = -320 K"},
        // -80 - 50 - 180 - 20 = -330
        SumCase{"threeLevels", "Stck=1,Typ=DEEP,Qm=Qsl,S,Dtu=-80",
                "Dtu -80 (DEEP (A3)) + Dtu -50 (MIDDLE (A2)) + Dtu -180 (INNER (A1)) + Dtu -20 (R2) = -330 K"},
        // the largest sum upward: 290 + 0 = 290 holds, 290 - 200 too
        SumCase{"twoLevelsUpward", "Stck=1,Typ=MIDDLE,Qm=Qsl,S,Dtu=290", ""},
        // no difference of its own: -250 below holds
        SumCase{"withoutItsOwn", "Stck=1,Typ=DEEP,Qm=Qsl", ""},
        // a locked line is not computed, and not judged
        SumCase{"locked", "Stck=-1,Typ=DEEP,Qm=Qsl,S,Dtu=-290", ""},
        // a sub-list the database does not have adds nothing (the expansion names it)
        SumCase{"missingSubList", "Stck=1,Typ=NOWHERE,Qm=Qsl,S,Dtu=-300", ""}),
    [](const auto& i) { return std::string(i.param.name); });

// The largest sum upward is checked as well as the smallest: WARM (A4) holds
// R4 without a difference and R5 with Dtu 20, so a line with Dtu 290 opens
// 290 + 0 = 290, which holds, and 290 + 20 = 310, which does not.
TEST_F(TemperatureSumFixture, TheLargestSumUpwardIsRefusedWhileTheSmallestHolds)
{
    addList(QStringLiteral("00004"), {"Typ=WARM", "Be=Warm", "Stck=1,Typ=R4", "Stck=1,Typ=R5,S,Dtu=20"});
    EXPECT_EQ(subListTemperatureProblem(QStringLiteral("Stck=1,Typ=WARM,Qm=Qsl,S,Dtu=290"), QStringLiteral("A"))
                  .toStdString(),
              "Dtu: \"310\" is above the upper limit of 300 K for the size of a temperature difference: "
              "Dtu 290 (WARM (A4)) + Dtu 20 (R5) = 310 K");
    EXPECT_EQ(subListTemperatureProblem(QStringLiteral("Stck=1,Typ=WARM,Qm=Qsl,S,Dtu=280"), QStringLiteral("A"))
                  .toStdString(),
              "");
}

// The refusal names the parts and the sum in the decimal mark of the user, who
// types them so: a German user reads "20,5", an English one "20.5".
TEST_F(TemperatureSumFixture, TheRefusalShowsItsFiguresInTheUsersDecimalMark)
{
    addList(QStringLiteral("00004"), {"Typ=WARM", "Be=Warm", "Stck=1,Typ=R4", "Stck=1,Typ=R5,S,Dtu=20.5"});
    const struct {
        int language;
        const char* quoted;
        const char* parts;
    } cases[] = {
        {1, "\"310,5\"", "Dtu 290 (WARM (A4)) + Dtu 20,5 (R5) = 310,5 K"},
        {2, "\"310.5\"", "Dtu 290 (WARM (A4)) + Dtu 20.5 (R5) = 310.5 K"},
    };
    for (const auto& c : cases) {
        prog().LangNr = c.language;
        const QString refusal =
            subListTemperatureProblem(QStringLiteral("Stck=1,Typ=WARM,Qm=Qsl,S,Dtu=290"), QStringLiteral("A"));
        EXPECT_TRUE(refusal.startsWith(QStringLiteral("Dtu: ") + QString::fromUtf8(c.quoted))) << refusal.toStdString();
        EXPECT_TRUE(refusal.endsWith(QString::fromUtf8(c.parts))) << refusal.toStdString();
    }
}

// A Q-list file imported into the database: its sub-list lines are judged by the
// lists they find there, and a sum beyond the range refuses the import, naming
// the file and the line.
TEST_F(TemperatureSumFixture, TheImportRefusesASumBeyondTheRange)
{
    prog().WorkStr[Slot::ProgramDir] = testutil::distDir();
    QDir::setCurrent(testutil::distDir());
    const QString source = root.filePath(QStringLiteral("board.txt"));
    writeQslFile(source, {"Typ=BOARD", "Be=Board", "Stck=2,Typ=R9", "Stck=1,Typ=DEEP,Qm=Qsl,S,Dtu=-80"});
    QString message;
    program.ui().expect(QuestionKind::OpenFile, QStringLiteral("1kopie"), Answer::word(source));
    program.ui().expect(Msg, QStringLiteral("Wert"), [&](const Question& q) {
        message = q.text;
        return Answer::button(Mb::OK);
    });
    EXPECT_EQ(QslImport(1), QStringLiteral("no"));
    EXPECT_TRUE(program.ui().allUsed()) << program.ui().unused().join(u' ').toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("line 4"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("= -330 K"))) << message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QslPfad(QStringLiteral("A"), QStringLiteral("00004")).replace(u'\\', u'/')));
}

} // namespace
