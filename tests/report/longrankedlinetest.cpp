#include "frame/errors.h"
#include "frame/paramstring.h"
#include "frame/workslots.h"
#include "report/pfui.h"
#include "report/reportfixture.h"
#include "report/reportstate.h"

#include <gtest/gtest.h>

using namespace testutil;

namespace {

// A line too long for the one-pass look-up of its sections goes the other
// way through the ranking: its share must be the one a short line of the
// same rates gets, set in its R section as there, and its long item kept
// where it stands. A rate or share that stands beyond what a look-up reaches
// in its section is refused, not read as missing.
struct LrlRow {
    const char* name;
    const char* before; // the text before the long item
    const char* after;  // the text behind it
    const char* ranked; // the line ranked, with "<long>" for the item; null: refused
};
void PrintTo(const LrlRow& r, std::ostream* os) { *os << r.name; }

class LrlLongLines : public ReportFixture, public ::testing::WithParamInterface<LrlRow> {};

QStringList lrlLinesOf(const QString& path)
{
    return QString::fromLatin1(readFile(path)).split("\r\n", Qt::SkipEmptyParts);
}

TEST_P(LrlLongLines, ALongLineTakesTheShareOfItsRates)
{
    const QString item = QStringLiteral("Zz=") + QString(33000, u'x');
    ::SetParam(prog().WorkStr[Slot::SyPar], "Bt%", "50");
    runValues = listedRunValues();
    reportState().FitSumOk[1] = {10, 5, 15};
    const QString longLine = QLatin1String(GetParam().before) + item + QLatin1String(GetParam().after);
    writeFile(tp2 + "/gr.41", (longLine + "\r\nStck=1,Typ=B,Q,Bac=4111,R,Fit=2\r\n").toLatin1());
    ComponentRankingFiles files;
    files.open();
    if (!GetParam().ranked) {
        EXPECT_THROW(PfuiBtDatei(runValues, tp2 + "/gr.41", files), OverflowError);
        return;
    }
    PfuiBtDatei(runValues, tp2 + "/gr.41", files);
    files.close();

    // A: 8 of 10 by the norm, ranked; B: 2 of 10, listed only.
    const QString ranked = QString::fromLatin1(GetParam().ranked).replace(QStringLiteral("<long>"), item);
    const QStringList norm = lrlLinesOf(tp2 + "/filebts");
    ASSERT_EQ(norm.size(), 2);
    EXPECT_TRUE(norm[0] == ranked) << norm[0].left(80).toStdString() << " ... " << norm[0].right(40).toStdString();
    EXPECT_EQ(norm[1], "Stck=1,Typ=B,Q,Bac=4111,R,Fit=2,Pros=20");
    EXPECT_TRUE(readFile(tp2 + "/pfuibts") == (ranked + "\r\n").toLatin1());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LrlLongLines,
    ::testing::Values(
        LrlRow{"inQ", "Stck=1,Typ=A,Q,Bac=4111,", ",R,Fit=8", "Stck=1,Typ=A,Q,Bac=4111,<long>,R,Fit=8,Pros=80"},
        LrlRow{"inRBeforeTheRate", "Stck=1,Typ=A,Q,Bac=4111,R,", ",Fit=8", nullptr},
        LrlRow{"inRBehindTheRate", "Stck=1,Typ=A,Q,Bac=4111,R,Fit=8,", "", "Stck=1,Typ=A,Q,Bac=4111,R,Fit=8,<long>,Pros=80"},
        LrlRow{"inBBehindR", "Stck=1,Typ=A,Q,Bac=4111,R,Fit=8,B,", "", "Stck=1,Typ=A,Q,Bac=4111,R,Fit=8,Pros=80,B,<long>"},
        LrlRow{"shareAlreadyInRBeforeIt", "Stck=1,Typ=A,Q,Bac=4111,R,Pros=7,Fit=8,", "",
               "Stck=1,Typ=A,Q,Bac=4111,R,Pros=80,Fit=8,<long>"},
        LrlRow{"rateBehindTheShareAndTheItem", "Stck=1,Typ=A,Q,Bac=4111,R,Pros=7,", ",Fit=8", nullptr}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
