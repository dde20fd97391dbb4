#include "qldbtest.h"
#include "qlist/qslaufloesen.h"
#include "qlist/qslfilestate.h"
#include "qlist/qsllinecheck.h"
#include "qlist/qslsublistwalk.h"
#include "frame/markers.h"
#include "frame/paths.h"
#include "qlist/qslfile.h"

#include <QDir>
#include <chrono>

namespace {

class Expansion : public QlListsFixture {
protected:
    ScriptedInteraction& ui = program.ui();
    HeadlessInfoList& info = program.ui().headlessList();
    bool noQpoh() const { return !QFileInfo::exists(root.filePath(QStringLiteral("qpoh"))); }
};

TEST_F(Expansion, WorkedExampleByteForByte)
{
    const QString board = addList(QStringLiteral("00012"), {"Typ=BOARD,Code=17", "Be=Main board", "Stck=2,Typ=R1K",
                                                            "Stck=1,Typ=PSU,Qm=Qsl"});
    addList(QStringLiteral("00034"), {"Typ=PSU,Tec=ABC", "Be=Supply", "Stck=3,Typ=C100N"});
    info.Begin();
    info.Add(QString()); // the run's current line, which the level display overwrites
    EXPECT_EQ(QslAufloesen(QStringLiteral("00012"), board), QString());
    EXPECT_EQ(testutil::readFile(qpoPath()), QByteArray("Lnr=A12,Typ=BOARD,B,Code=17,Be=Main board\r\n"
                                                        "Stck=2,Typ=R1K\r\n"
                                                        "Lnr=A34,Stck=1,Typ=PSU,Qm=Qsl,Aufl=ja,B,Tec=ABC,Be=Supply\r\n"
                                                        "Stck=3,Typ=C100N\r\n"
                                                        "Lnr=A34,Qm=Ende\r\n"));
    EXPECT_TRUE(noQpoh());
    EXPECT_EQ(info.lines, QStringList{QStringLiteral("Hierarchiestufe:   1")});
}

// A sub-list reference whose mark stands on a continued physical line is a
// reference as well, for the expansion and for the walk that looks for
// circles before it: the lines are looked at as the logical lines they form.
TEST_F(Expansion, ReferenceOnAContinuedLineIsFollowed)
{
    const QString board = addList(QStringLiteral("00012"), {"Typ=BOARD,Code=17", "Be=Main board", "Stck=2,Typ=R1K",
                                                            "Stck=1,Typ=PSU,Qm=Qsl"});
    addList(QStringLiteral("00034"), {"Typ=PSU,Tec=ABC", "Be=Supply", "Stck=1,Typ=BOARD,Qm=Qsl"});
    const QByteArray end(1, char(EndeZeichenCode));
    const QByteArray continued(1, char(FolgeZeichenCode));
    testutil::writeFile(nativePath(board), "*Typ=BOARD,Code=17" + end + "\r\n*Be=Main board" + end +
                                               "\r\n*Stck=2,Typ=R1K" + end + "\r\n*Stck=1,Typ=PSU,Q" + continued +
                                               "\r\n*m=Qsl" + end + "\r\n");
    EXPECT_EQ(QslZyklen(QStringLiteral("00012")),
              QStringList{QStringLiteral("BOARD (A12) > PSU (A34) > BOARD (A12)")});
    info.Begin();
    info.Add(QString()); // the run's current line, which the level display overwrites
    ui.expect(QuestionKind::Message, QStringLiteral("QslZyklus"), Answer::button(Mb::OK));
    EXPECT_EQ(QslAufloesen(QStringLiteral("00012"), board), QString());
    const QStringList lines = qpoLines();
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Lnr=A34,Stck=1,Typ=PSU,Qm=Qsl,Aufl=ja"))) << lines[2].toStdString();
}

TEST_F(Expansion, ListWithoutReferencesRunsNoPass)
{
    const QString path = addList(QStringLiteral("00012"), {"Tec=SMD", "Be=Plain", "Stck=1,Typ=X ! spare", "Text line",
                                                           "Stck=2,Typ=Y,S,Zf=50%"});
    info.Begin();
    info.Add(QString()); // the run's current line, which the level display overwrites
    EXPECT_EQ(QslAufloesen(QStringLiteral("00012"), path), QString());
    EXPECT_EQ(qpoLines(), (QStringList{"Lnr=A12,,B,Tec=SMD,Be=Plain", "Stck=1,Typ=X ", "Stck=2,Typ=Y,S,Zf=50%"}));
    EXPECT_EQ(info.lines, QStringList{QString()}); // the current line stays as it was
    EXPECT_TRUE(noQpoh());
}

TEST_F(Expansion, NestedLevelsInheritOnlyTheirOwnHead)
{
    const QString top = addList(QStringLiteral("00000"), {"Typ=TOP,Rw=1", "Be=Top", "Stck=1,Typ=T1", "Stck=2,Typ=MID,Qm=Qsl"});
    addList(QStringLiteral("00001"), {"Typ=MID,Chpf=K2", "Be=Mid", "Stck=1,Typ=M1", "Stck=1,Typ=LOW,Qm=Qsl"});
    addList(QStringLiteral("00002"), {"Typ=LOW", "Be=Low", "Stck=4,Typ=L1,S,Rw=0"});
    prog().LangNr = 2;
    info.Begin();
    info.Add(QString()); // the run's current line, which the level display overwrites
    EXPECT_EQ(QslAufloesen(QStringLiteral("00000"), top), QString());
    EXPECT_EQ(qpoLines(), (QStringList{"Lnr=A0,Typ=TOP,B,Rw=1,Be=Top",
                                       "Stck=1,Typ=T1,S,Rw=1",
                                       "Lnr=A1,Stck=2,Typ=MID,Qm=Qsl,Aufl=ja,B,Chpf=K2,Be=Mid",
                                       "Stck=1,Typ=M1,S,Chpfg=K2",
                                       "Lnr=A2,Stck=1,Typ=LOW,Qm=Qsl,Aufl=ja,B,Be=Low",
                                       "Stck=4,Typ=L1,S,Rw=0",
                                       "Lnr=A2,Qm=Ende",
                                       "Lnr=A1,Qm=Ende"}));
    EXPECT_EQ(info.lines, QStringList{QStringLiteral("hierarchy:   2")}); // the line is overwritten per level
    EXPECT_TRUE(noQpoh());
}

TEST_F(Expansion, TwoListCycleStopsWithErrorCode)
{
    const QString a = addList(QStringLiteral("00000"), {"Typ=A", "Be=a", "Stck=1,Typ=B,Qm=Qsl", "Stck=1,Typ=C,Qm=Qsl"});
    addList(QStringLiteral("00001"), {"Typ=B", "Be=b", "Stck=1,Typ=A,Qm=Qsl"});
    addList(QStringLiteral("00002"), {"Typ=C", "Be=c", "Stck=1,Typ=B,Qm=Qsl"});
    info.Begin();
    info.Add(QString()); // the run's current line, which the level display overwrites
    ui.expect(QuestionKind::Message, QStringLiteral("QslZyklus"), Answer::button(Mb::OK));
    QStringList cycles;
    EXPECT_EQ(QslAufloesen(QStringLiteral("00000"), a, &cycles), QString());
    // B inside C is no cycle (only A is), so it expands once more there.
    EXPECT_EQ(qpoLines(), (QStringList{"Lnr=A0,Typ=A,B,Be=a",
                                       "Lnr=A1,Stck=1,Typ=B,Qm=Qsl,Aufl=ja,B,Be=b",
                                       "Stck=1,Typ=A,Qm=Qsl,F,Err=QslZyklus,Zyklus=A (A0) > B (A1) > A (A0)",
                                       "Lnr=A1,Qm=Ende",
                                       "Lnr=A2,Stck=1,Typ=C,Qm=Qsl,Aufl=ja,B,Be=c",
                                       "Lnr=A1,Stck=1,Typ=B,Qm=Qsl,Aufl=ja,B,Be=b",
                                       "Stck=1,Typ=A,Qm=Qsl,F,Err=QslZyklus,Zyklus=A (A0) > C (A2) > B (A1) > A (A0)",
                                       "Lnr=A1,Qm=Ende",
                                       "Lnr=A2,Qm=Ende"}));
    EXPECT_EQ(cycles, (QStringList{"A (A0) > B (A1) > A (A0)", "A (A0) > C (A2) > B (A1) > A (A0)"}));
    EXPECT_TRUE(ui.allUsed());
    EXPECT_TRUE(noQpoh());
}

// A circle that does not pass the Q-list itself (3 -> 6 -> 3 below 1), met in
// each of the three places it is referred to: every reference is marked with
// the circle's path, the user is told once per path, and every other position
// of every list is there.
TEST_F(Expansion, CycleBelowTheTopIsMarkedWhereverItIsMet)
{
    const QString board = addList(QStringLiteral("00001"), {"Typ=BOARD", "Be=board", "Stck=2,Typ=R1",
                                                            "Stck=1,Typ=IO,Qm=Qsl", "Stck=3,Typ=R9"});
    addList(QStringLiteral("00003"), {"Typ=IO", "Be=io", "Stck=4,Typ=OPTO", "Stck=1,Typ=CHANNEL,Qm=Qsl",
                                      "Stck=1,Typ=CHANNEL,Qm=Qsl", "Stck=1,Typ=C10"});
    addList(QStringLiteral("00006"), {"Typ=CHANNEL", "Be=ch", "Stck=1,Typ=R1K", "Stck=1,Typ=IO,Qm=Qsl", "Stck=2,Typ=D1"});
    info.Begin();
    info.Add(QString()); // the run's current line, which the level display overwrites
    ui.expect(QuestionKind::Message, QStringLiteral("QslZyklus"), Answer::button(Mb::OK));
    QStringList cycles;
    EXPECT_EQ(QslAufloesen(QStringLiteral("00001"), board, &cycles), QString());
    const QStringList channel{"Lnr=A6,Stck=1,Typ=CHANNEL,Qm=Qsl,Aufl=ja,B,Be=ch", "Stck=1,Typ=R1K",
                              "Stck=1,Typ=IO,Qm=Qsl,F,Err=QslZyklus,Zyklus=IO (A3) > CHANNEL (A6) > IO (A3)",
                              "Stck=2,Typ=D1", "Lnr=A6,Qm=Ende"};
    EXPECT_EQ(qpoLines(), QStringList({"Lnr=A1,Typ=BOARD,B,Be=board", "Stck=2,Typ=R1",
                                       "Lnr=A3,Stck=1,Typ=IO,Qm=Qsl,Aufl=ja,B,Be=io", "Stck=4,Typ=OPTO"}) +
                              channel + channel + QStringList({"Stck=1,Typ=C10", "Lnr=A3,Qm=Ende", "Stck=3,Typ=R9"}));
    EXPECT_EQ(cycles, QStringList{"IO (A3) > CHANNEL (A6) > IO (A3)"});
    ASSERT_TRUE(ui.allUsed());
    EXPECT_TRUE(ui.asked.value(0).text.contains(QStringLiteral("IO (A3) > CHANNEL (A6) > IO (A3)")))
        << ui.asked.value(0).text.toStdString();
    EXPECT_EQ(info.lines, QStringList{QStringLiteral("Hierarchiestufe:   3")});
}

TEST_F(Expansion, CancelGivesAbbruchAndKeepsExpandedPart)
{
    const QString top = addList(QStringLiteral("00000"), {"Typ=TOP", "Be=Top", "Stck=1,Typ=S1,Qm=Qsl", "Stck=1,Typ=S2,Qm=Qsl"});
    addList(QStringLiteral("00001"), {"Typ=S1", "Be=s1", "Stck=1,Typ=X"});
    addList(QStringLiteral("00002"), {"Typ=S2", "Be=s2", "Stck=1,Typ=Y"});
    info.Begin();
    info.Add(QString()); // the run's current line, which the level display overwrites
    info.cancelAfterAdds = 1;
    info.Add(QStringLiteral("cancel pressed"));
    EXPECT_EQ(QslAufloesen(QStringLiteral("00000"), top), QStringLiteral("ABBRUCH"));
    EXPECT_EQ(qpoLines(), (QStringList{"Lnr=A0,Typ=TOP,B,Be=Top", "Lnr=A1,Stck=1,Typ=S1,Qm=Qsl,Aufl=ja,B,Be=s1",
                                       "Stck=1,Typ=X", "Lnr=A1,Qm=Ende"}));
    EXPECT_TRUE(noQpoh());
}

// The database the references are looked up in stays open through the levels of
// one expansion and is closed at its end, however it ends.
TEST_F(Expansion, LeavesNoDatabaseSlotOpen)
{
    auto openSlots = [] {
        int n = 0;
        for (const QlDbSlot& s : qlDbState().DbTab)
            n += s.inUse != 0 || s.db != nullptr;
        return n;
    };
    const QString top = addList(QStringLiteral("00000"), {"Typ=TOP", "Be=Top", "Stck=1,Typ=S1,Qm=Qsl", "Stck=1,Typ=S2,Qm=Qsl",
                                                          "Stck=1,Typ=NONE,Qm=Qsl"});
    addList(QStringLiteral("00001"), {"Typ=S1", "Be=s1", "Stck=1,Typ=S2,Qm=Qsl"});
    addList(QStringLiteral("00002"), {"Typ=S2", "Be=s2", "Stck=1,Typ=Y"});
    info.Begin();
    info.Add(QString());
    ui.expect(QuestionKind::Message, QStringLiteral("QslFehlt"), Answer::button(Mb::OK));
    QStringList missing;
    EXPECT_EQ(QslAufloesen(QStringLiteral("00000"), top, nullptr, &missing), QString());
    // Each missing sub-list with the list that refers to it.
    EXPECT_EQ(missing, QStringList{QStringLiteral("NONE, Unterliste in TOP (A0)")});
    EXPECT_EQ(openSlots(), 0);
    EXPECT_EQ(qpoLines(), (QStringList{"Lnr=A0,Typ=TOP,B,Be=Top", "Lnr=A1,Stck=1,Typ=S1,Qm=Qsl,Aufl=ja,B,Be=s1",
                                       "Lnr=A2,Stck=1,Typ=S2,Qm=Qsl,Aufl=ja,B,Be=s2", "Stck=1,Typ=Y", "Lnr=A2,Qm=Ende",
                                       "Lnr=A1,Qm=Ende", "Lnr=A2,Stck=1,Typ=S2,Qm=Qsl,Aufl=ja,B,Be=s2", "Stck=1,Typ=Y",
                                       "Lnr=A2,Qm=Ende", "Stck=1,Typ=NONE,Qm=Qsl,F,Err=QslFehlt"}));

    info.cancelAfterAdds = 1;
    info.Add(QStringLiteral("cancel pressed"));
    EXPECT_EQ(QslAufloesen(QStringLiteral("00000"), top), QStringLiteral("ABBRUCH"));
    EXPECT_EQ(openSlots(), 0);
}

TEST_F(Expansion, MissingListFileStops)
{
    info.Begin();
    info.Add(QString()); // the run's current line, which the level display overwrites
    ui.expect(QuestionKind::Message, QStringLiteral("134"), Answer::button(Mb::OK));
    EXPECT_EQ(QslAufloesen(QStringLiteral("00005"), QslPfad(QStringLiteral("A"), QStringLiteral("00005"))),
              QStringLiteral("ABBRUCH"));
    EXPECT_TRUE(ui.allUsed());
}

// One reference in the root list 00000 (Typ=BOARD) and the lines it becomes.
struct RefRow {
    const char* name;
    QString reference;
    QStringList expected; // qpo lines behind the head line
    QStringList messages; // expected message ids, in their order
};
void PrintTo(const RefRow& r, std::ostream* os) { *os << r.name; }

class References : public Expansion, public ::testing::WithParamInterface<RefRow> {};

TEST_P(References, ExpandOrMark)
{
    const RefRow& row = GetParam();
    addList(QStringLiteral("00001"), {"Typ=PSU,Tec=ABC", "Be=Supply", "Stck=3,Typ=C100N"});
    addList(QStringLiteral("00002"), {"Typ=GONE", "Be=x"});
    writeQslFile(QslPfad(QStringLiteral("A"), QStringLiteral("00002")), {"Typ=FREI"});
    addList(QStringLiteral("00003"), {"Yk=A12345-B1234-C123-A1", "Be=A1", "Stck=1,Typ=RA"});
    addList(QStringLiteral("00004"), {"Yk=A12345-B1234-C123-B1", "Be=B1", "Stck=1,Typ=RB"});
    addList(QStringLiteral("00005"), {"Typ=EMPTY", "Be=x"});
    testutil::writeFile(root.filePath(QStringLiteral("A0/00/05")), QByteArray());
    addList(QStringLiteral("00006"), {"Typ=NOFILE", "Be=x"});
    QFile::remove(root.filePath(QStringLiteral("A0/00/06")));
    addList(QStringLiteral("00007"), {"An=U7,Rw=1,Chpf=K9", "Be=user", "Stck=2,Typ=RR"});
    addList(QStringLiteral("00008"), {"Yk=B12345-B1234-C123", "Be=plain", "Stck=1,Typ=RP"});
    const QString rootPath = addList(QStringLiteral("00000"), {"Typ=BOARD", "Be=Root", row.reference});

    for (const QString& message : row.messages)
        ui.expect(QuestionKind::Message, message, Answer::button(Mb::OK));
    info.Begin();
    info.Add(QString()); // the run's current line, which the level display overwrites
    EXPECT_EQ(QslAufloesen(QStringLiteral("00000"), rootPath), QString());
    QStringList expected{QStringLiteral("Lnr=A0,Typ=BOARD,B,Be=Root")};
    expected << row.expected;
    EXPECT_EQ(qpoLines(), expected);
    EXPECT_TRUE(ui.allUsed());
    EXPECT_TRUE(noQpoh());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, References,
    ::testing::Values(
        RefRow{"byType", "Stck=1,Typ=psu,Qm=Qsl",
               {"Lnr=A1,Stck=1,Typ=psu,Qm=Qsl,Aufl=ja,B,Tec=ABC,Be=Supply", "Stck=3,Typ=C100N", "Lnr=A1,Qm=Ende"}, {}},
        // A sub-list that is missing is marked and named in a message.
        RefRow{"unknownType", "Stck=1,Typ=NONE,Qm=Qsl", {"Stck=1,Typ=NONE,Qm=Qsl,F,Err=QslFehlt"}, {"QslFehlt"}},
        RefRow{"deletedList", "Stck=1,Typ=GONE,Qm=Qsl", {"Stck=1,Typ=GONE,Qm=Qsl,F,Err=QslFehlt"}, {"QslFehlt"}},
        RefRow{"emptyFile", "Stck=1,Typ=EMPTY,Qm=Qsl", {"Stck=1,Typ=EMPTY,Qm=Qsl,F,Err=QslFehlt"}, {"QslFehlt"}},
        RefRow{"missingFile", "Stck=1,Typ=NOFILE,Qm=Qsl", {"Stck=1,Typ=NOFILE,Qm=Qsl,F,Err=QslFehlt"}, {"QslFehlt"}},
        RefRow{"noDesignationMarked", "Stck=1,Qm=Qsl", {"Stck=1,Qm=Qsl,F,Err=QslFehlt"}, {"QslFehlt"}},
        RefRow{"malformedItemNumber", "Stck=1,Yk=A1234567-B1,Qm=Qsl", {"Stck=1,Yk=A1234567-B1,Qm=Qsl,F,Err=QslFehlt"},
               {"140", "QslFehlt"}},
        RefRow{"itemWithoutStandTakesHighest", "Stck=1,Yk=A12345-B1234-C123,Qm=Qsl",
               {"Lnr=A4,Stck=1,Yk=A12345-B1234-C123-B1,Qm=Qsl,Aufl=ja,B,Be=B1", "Stck=1,Typ=RB", "Lnr=A4,Qm=Ende"}, {}},
        RefRow{"itemWithUnknownStandWarns", "Stck=1,Yk=A12345-B1234-C123-C1,Qm=Qsl",
               {"Lnr=A4,Stck=1,Yk=A12345-B1234-C123-B1,Qm=Qsl,F,Warn=Stand,Aufl=ja,B,Be=B1", "Stck=1,Typ=RB", "Lnr=A4,Qm=Ende"}, {}},
        RefRow{"itemExactStand", "Stck=1,Yk=A12345-B1234-C123-A1,Qm=Qsl",
               {"Lnr=A3,Stck=1,Yk=A12345-B1234-C123-A1,Qm=Qsl,Aufl=ja,B,Be=A1", "Stck=1,Typ=RA", "Lnr=A3,Qm=Ende"}, {}},
        RefRow{"itemStoredWithoutStandUnchanged", "Stck=1,Yk=B12345-B1234-C123,Qm=Qsl",
               {"Lnr=A8,Stck=1,Yk=B12345-B1234-C123,Qm=Qsl,Aufl=ja,B,Be=plain", "Stck=1,Typ=RP", "Lnr=A8,Qm=Ende"}, {}},
        RefRow{"userNumberHeadInheritance", "Stck=1,An=U7,Qm=Qsl",
               {"Lnr=A7,Stck=1,An=U7,Qm=Qsl,Aufl=ja,B,Rw=1,Chpf=K9,Be=user", "Stck=2,Typ=RR,S,Rw=1,Chpfg=K9", "Lnr=A7,Qm=Ende"}, {}},
        RefRow{"illegalQmLeftOut", "Stck=1,Typ=PSU,Qm=Mod", {}, {"130"}},
        RefRow{"negativeQuantityNotExpanded", "Stck=-1,Typ=PSU,Qm=Qsl", {"Stck=-1,Typ=PSU,Qm=Qsl"}, {}},
        RefRow{"selfReference", "Stck=1,Typ=BOARD,Qm=Qsl",
               {"Stck=1,Typ=BOARD,Qm=Qsl,F,Err=QslZyklus,Zyklus=BOARD (A0) > BOARD (A0)"}, {"QslZyklus"}}),
    [](const auto& i) { return std::string(i.param.name); });

struct StatusRow {
    const char* name;
    QByteArray content; // null: no file
    QString status;
};
void PrintTo(const StatusRow& r, std::ostream* os) { *os << r.name; }
class FileStatus : public ::testing::TestWithParam<StatusRow> {
protected:
    testutil::ScriptedProgram program;
    QTemporaryDir dir;
};
TEST_P(FileStatus, Classifies)
{
    const QString path = dir.filePath(QStringLiteral("34"));
    if (!GetParam().content.isNull())
        testutil::writeFile(path, GetParam().content);
    EXPECT_EQ(QslDateiStatus(path), GetParam().status);
}
INSTANTIATE_TEST_SUITE_P(Cases, FileStatus,
                         ::testing::Values(StatusRow{"missing", QByteArray(), "FEHL"}, StatusRow{"empty", QByteArray(""), "LEER"},
                                           StatusRow{"deleted", "*Typ=FREI\xFE\r\n", "FREI"},
                                           StatusRow{"deletedWithoutMark", "*Typ=FREI\r\n", "FREI"},
                                           StatusRow{"inUse", "*Typ=ABC\xFE\r\n*Be=x\xFE\r\n", ""}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(RecLeerenTest, OnlyDelClears)
{
    std::array<QString, 10> rec;
    rec.fill(QStringLiteral("v"));
    RecLeeren(QStringLiteral("del"), rec);
    EXPECT_EQ(rec[3], QStringLiteral("v"));
    RecLeeren(QStringLiteral("Del"), rec);
    for (int i = 1; i <= 9; ++i)
        EXPECT_TRUE(rec[i].isEmpty());
    EXPECT_EQ(rec[0], QStringLiteral("v"));
}

// Sub-lists used many times over multiply their sub-lists and positions with
// every level: a list that would give more than the program expands is
// refused before a line of it is expanded, naming it, the limit it passes and
// the list whose sub-lists take it there.
TEST_F(Expansion, AFanOutBeyondTheLimitIsRefusedBeforeItIsExpanded)
{
    // Each of 21 levels uses the next one twice: 2^21 lists at the bottom.
    constexpr int levels = 21;
    QString top;
    for (int k = 0; k < levels; ++k) {
        const QString next = QStringLiteral("Stck=1,Typ=L%1,Qm=Qsl").arg(k + 1);
        const QString path = addList(LnFormat(k), {QStringLiteral("Typ=L%1").arg(k), "Be=level", next, next});
        if (k == 0)
            top = path;
    }
    addList(LnFormat(levels), {QStringLiteral("Typ=L%1").arg(levels), "Be=bottom", "Stck=1,Typ=R"});
    info.Begin();
    info.Add(QString());
    // L5 uses 2 + 4 + ... + 2^16 = 131,070 sub-lists below it, past the limit
    // of sub-lists, while its 2^16 positions are still far from theirs (L6
    // uses 65,534).
    ui.expect(QuestionKind::Message, QStringLiteral("qslumfang"), [](const Question& q) {
        EXPECT_TRUE(q.text.contains(QStringLiteral("L0 (A0)"))) << q.text.toStdString();
        EXPECT_TRUE(q.text.contains(QStringLiteral("mehr als %1 Unterlisten: L5 (A5) enthält ihre Unterlisten so oft")
                                        .arg(QslExpandedSubListsMax)))
            << q.text.toStdString();
        return Answer::button(Mb::OK);
    });
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(QslAufloesen(LnFormat(0), top), QStringLiteral("ABBRUCH"));
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(5));
    EXPECT_TRUE(ui.allUsed());
    EXPECT_LE(qpoLines().size(), 1);
}

// A sub-list whose head is longer than a line may be: named with its file and
// line, before its head is read.
TEST_F(Expansion, ASubListHeadOverTheLimitIsNamed)
{
    const QString top = addList(QStringLiteral("00000"), {"Typ=TOP", "Be=Top", "Stck=1,Typ=SUB,Qm=Qsl"});
    addList(QStringLiteral("00001"), {"Typ=SUB", "Be=sub", "Stck=1,Typ=X"});
    addFile(QStringLiteral("00001"), {"Typ=SUB", "Be=" + QString(QslLineMax, u'x'), "Stck=1,Typ=X"});
    info.Begin();
    info.Add(QString());
    ui.expect(QuestionKind::Message, QStringLiteral("qslzeile"), [](const Question& q) {
        EXPECT_TRUE(q.text.contains(QDir::toNativeSeparators(QStringLiteral("A0/00/01")))) << q.text.toStdString();
        EXPECT_TRUE(q.text.contains(QStringLiteral("Zeile 2"))) << q.text.toStdString();
        return Answer::button(Mb::OK);
    });
    EXPECT_EQ(QslAufloesen(QStringLiteral("00000"), top), QStringLiteral("ABBRUCH"));
    EXPECT_TRUE(ui.allUsed());
}

// A sub-list whose head lines hold a position in place of its keys or its
// description is refused as the Q-list itself is, naming its file and the line.
struct HeadRow {
    const char* name;
    QStringList lines; // of the sub-list's file
    const char* line;  // the line the message names
};
void PrintTo(const HeadRow& r, std::ostream* os) { *os << r.name; }
class SubListHead : public Expansion, public ::testing::WithParamInterface<HeadRow> {};

TEST_P(SubListHead, APositionInPlaceOfAHeadLineIsNamed)
{
    const QString top = addList(QStringLiteral("00000"), {"Typ=TOP", "Be=Top", "Stck=1,Typ=SUB,Qm=Qsl"});
    addList(QStringLiteral("00001"), {"Typ=SUB", "Be=sub", "Stck=1,Typ=X"});
    addFile(QStringLiteral("00001"), GetParam().lines);
    info.Begin();
    info.Add(QString());
    ui.expect(QuestionKind::Message, QStringLiteral("qslkopf"), [](const Question& q) {
        EXPECT_TRUE(q.text.contains(QDir::toNativeSeparators(QStringLiteral("A0/00/01")))) << q.text.toStdString();
        EXPECT_TRUE(q.text.contains(QString::fromLatin1(GetParam().line))) << q.text.toStdString();
        return Answer::button(Mb::OK);
    });
    EXPECT_EQ(QslAufloesen(QStringLiteral("00000"), top), QStringLiteral("ABBRUCH"));
    EXPECT_TRUE(ui.allUsed());
}

INSTANTIATE_TEST_SUITE_P(Lines, SubListHead,
                         ::testing::Values(HeadRow{"first", {"Stck=1,Typ=SUB", "Be=sub", "Stck=1,Typ=X"}, "Zeile 1"},
                                           HeadRow{"second", {"Typ=SUB", "Stck=1,Typ=X", "Stck=1,Typ=Y"}, "Zeile 2"}),
                         [](const auto& i) { return std::string(i.param.name); });

// The limit counts positions, as the message names them: a sub-list's
// reference and closing lines are none. A sub-list of 100 positions used
// 100 times in each of 100 lists that the Q-list uses gives exactly the
// limit's 1,000,000 positions in 10,100 sub-lists (and 1,020,201 lines with
// the references and closing lines): expanded. One position more is refused,
// naming the positions and the list whose sub-lists, used so often, take it
// there.
struct CountRow {
    const char* name;
    int extraPositions; // positions of the Q-list itself besides its sub-lists
    bool expanded;
    const char* said; // the message of a refusal
};
void PrintTo(const CountRow& r, std::ostream* os) { *os << r.name; }
class ExpansionCount : public Expansion, public ::testing::WithParamInterface<CountRow> {};
TEST_P(ExpansionCount, PositionsAreCountedAsTheMessageNamesThem)
{
    const CountRow& row = GetParam();
    QStringList top{"Typ=TOP", "Be=top"};
    top << QStringList(row.extraPositions, QStringLiteral("Stck=1,Typ=R"));
    QStringList board{"Typ=BOARD", "Be=board"};
    QStringList part{"Typ=PART", "Be=part"};
    for (int k = 0; k < 100; ++k) {
        top << QStringLiteral("Stck=1,Typ=BOARD%1,Qm=Qsl").arg(k);
        board << QStringLiteral("Stck=1,Typ=PART,Qm=Qsl");
        part << QStringLiteral("Stck=1,Typ=R%1").arg(k);
    }
    const QString path = addList(QStringLiteral("00000"), top);
    for (int k = 0; k < 100; ++k) {
        QStringList named = board;
        named[0] = QStringLiteral("Typ=BOARD%1").arg(k);
        addList(LnFormat(k + 1), named);
    }
    addList(LnFormat(101), part);
    info.Begin();
    info.Add(QString());
    if (!row.expanded)
        ui.expect(QuestionKind::Message, QStringLiteral("qslumfang"), [&](const Question& q) {
            EXPECT_TRUE(q.text.startsWith(QString::fromUtf8(row.said))) << q.text.toStdString();
            return Answer::button(Mb::OK);
        });
    EXPECT_EQ(QslAufloesen(QStringLiteral("00000"), path), row.expanded ? QString() : QStringLiteral("ABBRUCH"));
    EXPECT_TRUE(ui.allUsed());
    if (row.expanded) {
        EXPECT_EQ(qpoLines().size(), 1 + 1000000 + 2 * 10100);
    }
}
INSTANTIATE_TEST_SUITE_P(Limits, ExpansionCount,
                         ::testing::Values(CountRow{"atTheLimit", 0, true, ""},
                                           CountRow{"onePositionMore", 1, false,
                                                    "Die Q-Liste TOP (A0) ergibt mit ihren Unterlisten mehr als "
                                                    "1000000 Positionen: TOP (A0) enthält ihre Unterlisten so oft;"}),
                         [](const auto& i) { return std::string(i.param.name); });

// A list that holds more positions than the limit itself is refused naming
// its lines, not the sub-lists it uses once.
TEST_F(Expansion, ListsWithMorePositionsThanTheLimitAreNamedAsSuch)
{
    QStringList top{"Typ=TOP", "Be=top", "Stck=1,Typ=BIG,Qm=Qsl"};
    top << QStringList(QslExpandedPositionsMax / 2, QStringLiteral("Stck=1,Typ=R"));
    QStringList big{"Typ=BIG", "Be=big"};
    big << QStringList(QslExpandedPositionsMax / 2 + 1, QStringLiteral("Stck=1,Typ=C"));
    const QString path = addList(QStringLiteral("00000"), top);
    addList(QStringLiteral("00001"), big);
    info.Begin();
    info.Add(QString());
    ui.expect(QuestionKind::Message, QStringLiteral("qslumfang"), [](const Question& q) {
        EXPECT_TRUE(q.text.startsWith(QStringLiteral("Die Q-Liste TOP (A0) ergibt mit ihren Unterlisten mehr als "
                                                     "1000000 Positionen: ihre Listen haben so viele Zeilen;")))
            << q.text.toStdString();
        return Answer::button(Mb::OK);
    });
    EXPECT_EQ(QslAufloesen(QStringLiteral("00000"), path), QStringLiteral("ABBRUCH"));
    EXPECT_TRUE(ui.allUsed());
    EXPECT_LE(qpoLines().size(), 1);
}

// Sub-lists nest up to the limit of levels below the Q-list; one level more is
// refused before anything is expanded, naming the chain of lists that goes
// there: its first and last lists and how many stand between them.
TEST_F(Expansion, ALevelBeyondTheLimitIsRefusedNamingTheChain)
{
    for (const int levels : {QslLevelsMax, QslLevelsMax + 1}) {
        SCOPED_TRACE(levels);
        QString top;
        for (int k = 0; k <= levels; ++k) {
            QStringList lines{QStringLiteral("Typ=L%1").arg(k), "Be=level", "Stck=1,Typ=R"};
            if (k < levels)
                lines << QStringLiteral("Stck=1,Typ=L%1,Qm=Qsl").arg(k + 1);
            const QString path = addList(LnFormat(k), lines);
            if (k == 0)
                top = path;
        }
        info.Begin();
        info.Add(QString());
        const bool refused = levels > QslLevelsMax;
        if (refused)
            ui.expect(QuestionKind::Message, QStringLiteral("qslumfang"), [&](const Question& q) {
                EXPECT_TRUE(q.text.contains(
                    QStringLiteral("L0 (A0) schachtelt ihre Unterlisten tiefer als %1 Stufen: L0 (A0) > L1 (A1) > "
                                   "L2 (A2) > L3 (A3) > ... (%2 weitere) ... > L%3 (A%3) > L%4 (A%4) > L%5 (A%5) > "
                                   "L%6 (A%6)")
                        .arg(QslLevelsMax)
                        .arg(levels + 1 - 8)
                        .arg(levels - 3)
                        .arg(levels - 2)
                        .arg(levels - 1)
                        .arg(levels)))
                    << q.text.toStdString();
                return Answer::button(Mb::OK);
            });
        EXPECT_EQ(QslAufloesen(LnFormat(0), top), refused ? QStringLiteral("ABBRUCH") : QString());
        EXPECT_TRUE(ui.allUsed());
        if (!refused) {
            EXPECT_EQ(qpoLines().size(), 1 + 3 * levels + 1);
        }
    }
}

// A Q-list that contains itself is named as a circle, with the lists of the
// circle, before a limit speaks: a circle through more lists than the levels
// allow (150 lists, each naming the next, the last the first), and one whose
// lists use each other so often that the count of sub-lists passes its limit
// (20 lists, each naming the next twice, the last the first: 2^19 sub-lists
// below the first before the circle closes).
struct CircleShape {
    const char* name;
    int lists;
    int uses;          // how often each list names the next
    const char* limit; // the limit's message
};
void PrintTo(const CircleShape& r, std::ostream* os) { *os << r.name; }
class CircleBeyondALimit : public Expansion, public ::testing::WithParamInterface<CircleShape> {
protected:
    // The lists C0 .. C<n-1>; C0's file.
    QString addCircle()
    {
        const CircleShape& shape = GetParam();
        QString top;
        for (int k = 0; k < shape.lists; ++k) {
            QStringList lines{QStringLiteral("Typ=C%1").arg(k), "Be=circle", "Stck=1,Typ=R"};
            for (int u = 0; u < shape.uses; ++u)
                lines << QStringLiteral("Stck=1,Typ=C%1,Qm=Qsl").arg((k + 1) % shape.lists);
            const QString path = addList(LnFormat(k), lines);
            if (k == 0)
                top = path;
        }
        return top;
    }
    // The position of the first question of key in what was asked.
    qsizetype askedAt(const QString& key) const
    {
        for (qsizetype i = 0; i < ui.asked.size(); ++i)
            if (ui.asked[i].key == key)
                return i;
        return -1;
    }
};

TEST_P(CircleBeyondALimit, IsNamedAsACircleBeforeTheLimit)
{
    const CircleShape& shape = GetParam();
    const QString top = addCircle();
    info.Begin();
    info.Add(QString());
    QString circle;
    ui.expect(QuestionKind::Message, QStringLiteral("QslZyklus"), [&circle](const Question& q) {
        circle = q.text;
        return Answer::button(Mb::OK);
    });
    ui.expect(QuestionKind::Message, QStringLiteral("qslumfang"), [&shape](const Question& q) {
        EXPECT_TRUE(q.text.contains(QString::fromUtf8(shape.limit))) << q.text.toStdString();
        return Answer::button(Mb::OK);
    });
    EXPECT_EQ(QslAufloesen(LnFormat(0), top), QStringLiteral("ABBRUCH"));
    EXPECT_TRUE(ui.allUsed());
    EXPECT_TRUE(circle.contains(QStringLiteral("C0 (A0) > C1 (A1) > C2 (A2)"))) << circle.toStdString();
    EXPECT_TRUE(circle.contains(QStringLiteral("> C%1 (A%1) > C0 (A0)").arg(shape.lists - 1))) << circle.toStdString();
    EXPECT_LT(askedAt(QStringLiteral("QslZyklus")), askedAt(QStringLiteral("qslumfang")));
}

INSTANTIATE_TEST_SUITE_P(Shapes, CircleBeyondALimit,
                         ::testing::Values(CircleShape{"longerThanTheLevels", 150, 1, "tiefer als 100 Stufen"},
                                           CircleShape{"usedPastTheCountOfSubLists", 20, 2,
                                                       "mehr als 100000 Unterlisten"}),
                         [](const auto& i) { return std::string(i.param.name); });

// The fault check and the printout name such a circle before the depth too.
TEST_F(Expansion, TheSubListWalkOfCheckAndPrintoutNamesALongCircleBeforeTheDepth)
{
    for (int k = 0; k < 150; ++k)
        addList(LnFormat(k), {QStringLiteral("Typ=C%1").arg(k), "Be=circle", "Stck=1,Typ=R",
                              QStringLiteral("Stck=1,Typ=C%1,Qm=Qsl").arg((k + 1) % 150)});
    ui.expect(QuestionKind::Message, QStringLiteral("QslZyklus"), [](const Question& q) {
        EXPECT_TRUE(q.text.contains(QStringLiteral("C0 (A0) > C1 (A1)")) && q.text.contains(QStringLiteral("> C149 (A149) > C0 (A0)")))
            << q.text.toStdString();
        return Answer::button(Mb::OK);
    });
    ui.expect(QuestionKind::Message, QStringLiteral("qslumfang"), [](const Question& q) {
        EXPECT_TRUE(q.text.contains(QStringLiteral("tiefer als 100 Stufen"))) << q.text.toStdString();
        return Answer::button(Mb::OK);
    });
    const SubListFaults faults = QslUnterlistenPruefen(LnFormat(0));
    EXPECT_TRUE(faults.refused);
    EXPECT_EQ(faults.cycles.size(), 1);
    EXPECT_TRUE(ui.allUsed());
    ASSERT_GE(ui.asked.size(), 2);
    EXPECT_EQ(ui.asked[ui.asked.size() - 2].key, QStringLiteral("QslZyklus"));
    EXPECT_EQ(ui.asked.back().key, QStringLiteral("qslumfang"));
}

// The fault check and the printout judge the sub-lists as the prediction does:
// a chain nested deeper than it expands refuses the list there too.
TEST_F(Expansion, TheSubListWalkOfCheckAndPrintoutRefusesALevelBeyondTheLimit)
{
    for (const int levels : {QslLevelsMax, QslLevelsMax + 1}) {
        SCOPED_TRACE(levels);
        for (int k = 0; k <= levels; ++k) {
            QStringList lines{QStringLiteral("Typ=M%1").arg(k), "Be=level", "Stck=1,Typ=R"};
            if (k < levels)
                lines << QStringLiteral("Stck=1,Typ=M%1,Qm=Qsl").arg(k + 1);
            addList(LnFormat(k), lines);
        }
        const bool refused = levels > QslLevelsMax;
        if (refused)
            ui.expect(QuestionKind::Message, QStringLiteral("qslumfang"), [&](const Question& q) {
                EXPECT_TRUE(q.text.contains(QStringLiteral("M0 (A0) schachtelt ihre Unterlisten tiefer als %1 Stufen")
                                                .arg(QslLevelsMax)))
                    << q.text.toStdString();
                EXPECT_TRUE(q.text.contains(QStringLiteral("> M%1 (A%1)").arg(levels))) << q.text.toStdString();
                return Answer::button(Mb::OK);
            });
        const SubListFaults faults = QslUnterlistenPruefen(LnFormat(0));
        EXPECT_EQ(faults.any(), refused);
        EXPECT_TRUE(ui.allUsed());
    }
}

} // namespace
