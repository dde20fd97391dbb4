#include "calculation/calcinterface.h"
#include "frame/workslots.h"
#include "common/testutil.h"

#include <gtest/gtest.h>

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

} // namespace
