/*
 * Tests of splitting a position line and joining it back. PosTrenn separates the "Stck=" quantity
 * into its out-parameter and spreads the rest over the work slots prog().WorkStr: identity, then
 * the Q, Z, S, F, R and B sections. PosFueg builds the line back from a quantity and those same
 * slots in a fixed order. PosRwSetz edits the line held in Slot::Line to add the inherited Rw and
 * Chpfg keys. The slots are shared program state, which each fixture gets from its ScriptedProgram
 * member.
 */
#include "common/testutil.h"
#include "frame/workslots.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "position_line/posline.h"

#include <gtest/gtest.h>

namespace {

// Expected split: quantity part and the slots 2 (identity), 3 (Q), 4 (Z), 6 (S),
// 7 (F), 8 (R), 5 (B); then the canonical join.
struct SplitRow {
    const char* name;
    QString line;
    // Expected quantity out-parameter; it always has the form "Stck=…", even as a bare "Stck="
    // when the line has no quantity.
    QString stc;
    QString ident, q, z, s, f, r, b;
    // Expected PosFueg result from the split parts, with sections in the order quantity, identity,
    // Q, Z, S, F, R, B.
    QString joined;
};
// Gives gtest a printer for failing rows, so a failure shows the row's name rather than its
// strings, which can be 33000 characters long.
void PrintTo(const SplitRow& r, std::ostream* os) { *os << r.name; }

class PosSplitJoin : public ::testing::TestWithParam<SplitRow> {
protected:
    testutil::ScriptedProgram program;
};

TEST_P(PosSplitJoin, SplitsAndJoinsCanonically)
{
    const SplitRow& row = GetParam();
    auto& w = prog().WorkStr;
    // Slots 2 to 8 and the quantity are filled with "stale" first, so any slot that PosTrenn
    // leaves unset instead of clearing fails its comparison.
    for (int i = 2; i <= 8; ++i)
        w[i] = QStringLiteral("stale");
    QString stc = QStringLiteral("stale");
    PosTrenn(row.line, stc);
    EXPECT_EQ(stc, row.stc);
    EXPECT_EQ(w[Slot::Ident], row.ident);
    EXPECT_EQ(w[Slot::Q], row.q);
    EXPECT_EQ(w[Slot::Z], row.z);
    EXPECT_EQ(w[Slot::S], row.s);
    EXPECT_EQ(w[Slot::F], row.f);
    EXPECT_EQ(w[Slot::R], row.r);
    EXPECT_EQ(w[Slot::B], row.b);
    QString pos;
    // The join is checked on the slots exactly as the split left them, so each row also shows the
    // canonical order. For example, "Stck=1,Typ=A,B,Be=x,S,Rw=1,Q,Bac=2" comes back as
    // "Stck=1,Typ=A,Q,Bac=2,S,Rw=1,B,Be=x".
    PosFueg(stc, pos);
    EXPECT_EQ(pos, row.joined);
}

// Rows worth noting: a Typ=SUB head copies Code and Tec from the B section into the identity; a
// trailing character 254 after the last quantity is dropped; with overlapping markers, both the S
// and F sections hold "Err=9", so the join writes ",F,Err=9" twice; a line of over 33000
// characters still splits and joins unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, PosSplitJoin,
    ::testing::Values(
        SplitRow{"identityAndStress", "Stck=2,Typ=BC847,Sl=R1,S,Rw=1", "Stck=2", "Typ=BC847,Sl=R1", "", "", "Rw=1", "", "", "",
                 "Stck=2,Typ=BC847,Sl=R1,S,Rw=1"},
        SplitRow{"quantityInside", "Typ=X,Stck=3,Sl=R2", "Stck=3", "Typ=X,Sl=R2", "", "", "", "", "", "", "Stck=3,Typ=X,Sl=R2"},
        SplitRow{"noQuantity", "Typ=X,Sl=R2", "Stck=", "Typ=X,Sl=R2", "", "", "", "", "", "", "Stck=,Typ=X,Sl=R2"},
        SplitRow{"qSectionBehindQuantity", "Stck=1,Q,Bac=1111", "Stck=1", "", "Bac=1111", "", "", "", "", "", "Stck=1,Q,Bac=1111"},
        SplitRow{"sBehindQuantityStaysIdentity", "Stck=1,S,Rw=1", "Stck=1", "S,Rw=1", "", "", "", "", "", "", "Stck=1,S,Rw=1"},
        SplitRow{"outOfOrderSections", "Stck=1,Typ=A,B,Be=x,S,Rw=1,Q,Bac=2", "Stck=1", "Typ=A", "Bac=2", "", "Rw=1", "", "", "Be=x",
                 "Stck=1,Typ=A,Q,Bac=2,S,Rw=1,B,Be=x"},
        SplitRow{"allSections", "Stck=4,Typ=A,R,Fit=1,F,Err=9,Z,Bac=3,Q,Bac=1,S,Zf=5%", "Stck=4", "Typ=A", "Bac=1", "Bac=3", "Zf=5%", "Err=9",
                 "Fit=1", "", "Stck=4,Typ=A,Q,Bac=1,Z,Bac=3,S,Zf=5%,F,Err=9,R,Fit=1"},
        SplitRow{"subListHeadGivesCodeAndTec", "Stck=1,Typ=SUB,Qm=Qsl,Aufl=ja,B,Tec=ABC,Code=17,Be=Supply", "Stck=1",
                 "Typ=SUB,Qm=Qsl,Aufl=ja,Code=17,Tec=ABC", "", "", "", "", "", "Tec=ABC,Code=17,Be=Supply",
                 "Stck=1,Typ=SUB,Qm=Qsl,Aufl=ja,Code=17,Tec=ABC,B,Tec=ABC,Code=17,Be=Supply"},
        SplitRow{"qSectionKeepsCodeOut", "Stck=1,Typ=X,Q,Bac=1,B,Tec=ABC,Code=17", "Stck=1", "Typ=X", "Bac=1", "", "", "", "", "Tec=ABC,Code=17",
                 "Stck=1,Typ=X,Q,Bac=1,B,Tec=ABC,Code=17"},
        SplitRow{"markerInsideDescription", "Stck=1,Typ=X,B,a,S,b", "Stck=1", "Typ=X", "", "", "b", "", "", "a", "Stck=1,Typ=X,S,b,B,a"},
        SplitRow{"secondMarkerStaysText", "Stck=1,Typ=X,S,Rw=1,S,Zf=2%", "Stck=1", "Typ=X", "", "", "Rw=1,S,Zf=2%", "", "", "",
                 "Stck=1,Typ=X,S,Rw=1,S,Zf=2%"},
        SplitRow{"commentStaysInIdentity", "Stck=1,Typ=X,Sl=R1 ! spare", "Stck=1", "Typ=X,Sl=R1 ! spare", "", "", "", "", "", "",
                 "Stck=1,Typ=X,Sl=R1 ! spare"},
        SplitRow{"onlyQuantity", "Stck=7", "Stck=7", "", "", "", "", "", "", "", "Stck=7"},
        SplitRow{"empty", "", "Stck=", "", "", "", "", "", "", "", "Stck="},
        // The quantity as GetParam reads it and SetParam cuts it out.
        SplitRow{"blanksAroundTheQuantity", "Stck= 3 ,Typ=X,Q,Bac=1", "Stck=3", "Typ=X", "Bac=1", "", "", "", "", "",
                 "Stck=3,Typ=X,Q,Bac=1"},
        SplitRow{"emptyQuantity", "Stck=,Typ=X", "Stck=", "Typ=X", "", "", "", "", "", "", "Stck=,Typ=X"},
        SplitRow{"lastQuantityLosesItsEndMark", QStringLiteral("Typ=X,Sl=R1,Stck=2") + QChar(254), "Stck=2", "Typ=X,Sl=R1",
                 "", "", "", "", "", "", "Stck=2,Typ=X,Sl=R1"},
        SplitRow{"onlyQuantityWithEndMark", QStringLiteral("Stck=4") + QChar(254), "Stck=4", "", "", "", "", "", "", "",
                 "Stck=4"},
        SplitRow{"quantityBeforeALoneComma", "Typ=X,Stck=2,", "Stck=2", "Typ=X", "", "", "", "", "", "", "Stck=2,Typ=X"},
        SplitRow{"quantityKeyInsideAnotherKey", "XStck=9,Stck=1,Typ=A", "Stck=1", "XStck=9,Typ=A", "", "", "", "", "", "",
                 "Stck=1,XStck=9,Typ=A"},
        SplitRow{"secondQuantityStaysInTheIdentity", "Stck=1,Typ=A,Stck=2", "Stck=1", "Typ=A,Stck=2", "", "", "", "", "",
                 "", "Stck=1,Typ=A,Stck=2"},
        SplitRow{"qSectionWithoutQuantity", "Q,Bac=1", "Stck=", "", "Bac=1", "", "", "", "", "", "Stck=,Q,Bac=1"},
        // ",S," at 13 and ",F," at 15 of "Typ=X,Q,Bac=1,S,F,Err=9" overlap: the
        // S section runs from 16 to the end.
        SplitRow{"overlappingMarkers", "Stck=1,Typ=X,Q,Bac=1,S,F,Err=9", "Stck=1", "Typ=X", "Bac=1", "", "F,Err=9",
                 "Err=9", "", "", "Stck=1,Typ=X,Q,Bac=1,S,F,Err=9,F,Err=9"},
        SplitRow{"charactersBeyondLatin1", QStringLiteral("Stck=1,Typ=\u20ac1,Q,Bac=1,B,Be=\u201eneu\u201c"), "Stck=1",
                 QStringLiteral("Typ=\u20ac1"), "Bac=1", "", "", "", "", QStringLiteral("Be=\u201eneu\u201c"),
                 QStringLiteral("Stck=1,Typ=\u20ac1,Q,Bac=1,B,Be=\u201eneu\u201c")},
        SplitRow{"lineLongerThanAParameterList",
                 QStringLiteral("Stck=2,Typ=X,Q,Bac=1,Be=") + QString(33000, u'x') + QStringLiteral(",R,Fit=1"), "Stck=2",
                 "Typ=X", QStringLiteral("Bac=1,Be=") + QString(33000, u'x'), "", "", "", "Fit=1", "",
                 QStringLiteral("Stck=2,Typ=X,Q,Bac=1,Be=") + QString(33000, u'x') + QStringLiteral(",R,Fit=1")}),
    [](const auto& i) { return std::string(i.param.name); });

class PosLine : public ::testing::Test {
protected:
    testutil::ScriptedProgram program;
    // The program member is declared first, so prog() is set up before this reference to its 23
    // work strings is bound.
    std::array<QString, 23>& w = prog().WorkStr;
};

TEST_F(PosLine, CommentValueReadsWithComment)
{
    QString stc;
    PosTrenn(QStringLiteral("Stck=1,Typ=X,Sl=R1 ! spare"), stc);
    // Text after " ! " is kept as part of the Sl value, not cut off as a comment.
    EXPECT_EQ(GetParam(w[Slot::Ident], QStringLiteral("Sl")), QStringLiteral("R1 ! spare"));
}

TEST_F(PosLine, JoinWithEmptyQuantityBeginsWithComma)
{
    w[Slot::Ident] = QStringLiteral("Typ=X");
    for (int i = 3; i <= 8; ++i)
        w[i].clear();
    QString pos;
    // The separating comma is written even when the quantity is empty, so the line starts with
    // ",".
    PosFueg(QString(), pos);
    EXPECT_EQ(pos, QStringLiteral(",Typ=X"));
}

TEST_F(PosLine, JoinDropsOneLeadingCommaOfEachSection)
{
    w[Slot::Ident] = QStringLiteral(",Typ=X");
    w[Slot::Q].clear();
    w[Slot::Z].clear();
    w[Slot::B] = QStringLiteral(",,Be=a");
    w[Slot::S] = QStringLiteral(",Rw=1");
    w[Slot::F].clear();
    w[Slot::R] = QStringLiteral(",");
    QString pos;
    PosFueg(QStringLiteral("Stck=1"), pos);
    // The identity keeps its leading comma. The Q to B sections each lose exactly one: ",,Be=a"
    // becomes "B,,Be=a". A section left empty by this, like R, is left out of the line.
    EXPECT_EQ(pos, QStringLiteral("Stck=1,,Typ=X,S,Rw=1,B,,Be=a"));
    // The trimmed section is written back into its work slot, not only into the output.
    EXPECT_EQ(w[Slot::S], QStringLiteral("Rw=1"));
    EXPECT_EQ(w[Slot::R], QString());
}

// A line joined into a string that held an earlier, longer line (the passes
// reuse one), into a string shared with a copy, and into one of the work
// strings it is joined from, is the line joined into a new string; the copy
// keeps its text.
TEST_F(PosLine, JoinIntoAHeldStringGivesTheSameLine)
{
    // The slots are rebuilt before every join because PosFueg trims them and the loop joins into
    // one of the slots itself.
    const auto sections = [this] {
        w[Slot::Ident] = QStringLiteral("Typ=X");
        w[Slot::Q] = QStringLiteral("Bac=1");
        w[Slot::Z].clear();
        w[Slot::B].clear();
        w[Slot::S] = QStringLiteral("Ub=5");
        w[Slot::F].clear();
        w[Slot::R] = QStringLiteral("Fit=1/2");
    };
    const QString expected = QStringLiteral("Stck=1,Typ=X,Q,Bac=1,S,Ub=5,R,Fit=1/2");
    sections();
    QString held = QStringLiteral("Stck=2,") + QString(200, u'y');
    PosFueg(QStringLiteral("Stck=1"), held);
    EXPECT_EQ(held, expected);
    QString shared = QStringLiteral("Stck=3,") + QString(200, u'z');
    const QString copy = shared;
    PosFueg(QStringLiteral("Stck=1"), shared);
    EXPECT_EQ(shared, expected);
    EXPECT_EQ(copy, QStringLiteral("Stck=3,") + QString(200, u'z'));
    for (const int slot : {int(Slot::Ident), int(Slot::Q), int(Slot::S), int(Slot::R)}) {
        sections();
        // Extra capacity in the target slot means the output string is also one of the inputs
        // being read; the result must still equal the line joined into a fresh string.
        w[slot].reserve(200);
        PosFueg(QStringLiteral("Stck=1"), w[slot]);
        EXPECT_EQ(w[slot], expected) << slot;
    }
}

struct RwRow {
    const char* name;
    QString line, rw, chpfg, expected;
};
void PrintTo(const RwRow& r, std::ostream* os) { *os << r.name; }
class PosRw : public ::testing::TestWithParam<RwRow> {
protected:
    testutil::ScriptedProgram program;
};

TEST_P(PosRw, SetsInheritedKeys)
{
    prog().WorkStr[Slot::Line] = GetParam().line;
    // PosRwSetz rewrites WorkStr[Slot::Line] in place from the rw and chpfg arguments.
    PosRwSetz(GetParam().rw, GetParam().chpfg);
    EXPECT_EQ(prog().WorkStr[Slot::Line], GetParam().expected);
}

// Rw is set only for "1". It replaces an existing "Rw=0" or adds an S section, and Chpfg is
// appended to the S section. When both are added, the new S section is placed before an existing B
// section, keeping the canonical order.
INSTANTIATE_TEST_SUITE_P(
    Cases, PosRw,
    ::testing::Values(RwRow{"nothingLeavesOrderAlone", "Stck=1,Typ=X,B,a,S,Rw=0", "", "", "Stck=1,Typ=X,B,a,S,Rw=0"},
                      RwRow{"rwReplacesZero", "Stck=1,Typ=X,S,Rw=0", "1", "", "Stck=1,Typ=X,S,Rw=1"},
                      RwRow{"rwAddsSection", "Stck=1,Typ=X", "1", "", "Stck=1,Typ=X,S,Rw=1"},
                      RwRow{"rwOtherThanOneIgnored", "Stck=1,Typ=X", "0", "", "Stck=1,Typ=X"},
                      RwRow{"chpfgAppended", "Stck=1,Typ=X,S,Zf=5%", "", "K2", "Stck=1,Typ=X,S,Zf=5%,Chpfg=K2"},
                      RwRow{"bothInCanonicalOrder", "Stck=1,Typ=X,B,a", "1", "K2", "Stck=1,Typ=X,S,Rw=1,Chpfg=K2,B,a"}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
