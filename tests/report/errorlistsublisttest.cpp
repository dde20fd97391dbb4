/*
 * Checks that each entry of the error list written to a file names the innermost sub-list open at
 * its faulty position. Each case builds a qpo file from a top line plus opened, closed and faulty
 * lines and runs FehlPos with file output. The test splits the file into entries, finds each entry
 * by its Typ and checks which sub-list names it contains.
 */
#include "report/fehlpos.h"
#include "report/reportfixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace testutil;

namespace {

// Faulty positions in sub-lists: the sub-list each entry of the error list
// must name (empty: a position of the Q-list itself, named by none).
struct ElsNamedRow {
    const char* name;
    QByteArray qpo;
    // Pairs of a faulty line's Typ and the sub-list its entry must name; an empty name means the
    // entry may contain none of kElsSubLists.
    std::vector<std::pair<QString, QString>> named;
};
void PrintTo(const ElsNamedRow& r, std::ostream* os) { *os << r.name; }

class ElsSubListNamed : public ReportFixture, public ::testing::WithParamInterface<ElsNamedRow> {};

const QByteArray kElsHead = "Lnr=A1,Typ=TOP,B,Be=Top\r\n";

QByteArray elsOpen(const char* lnr, const char* typ)
{
    // Opens a sub-list at position lnr; both Typ and Be carry typ, so the sub-list goes by that
    // name either way.
    return QByteArray("Lnr=") + lnr + ",Stck=1,Typ=" + typ + ",Qm=Qsl,Aufl=ja,B,Be=" + typ + "\r\n";
}
// Qm=Ende with the same Lnr closes the sub-list that elsOpen opened under that number.
QByteArray elsClose(const char* lnr) { return QByteArray("Lnr=") + lnr + ",Qm=Ende\r\n"; }
QByteArray elsFaulty(const char* typ)
{
    // The assertion on the entry count requires each such line to give exactly one entry.
    return QByteArray("Stck=1,Typ=") + typ + ",Q,Bac=4211,F,Err=BacMil,R,Fit=5\r\n";
}

const QStringList kElsSubLists{QStringLiteral("SUBA"), QStringLiteral("SUBB"), QStringLiteral("SUBC")};

// Each entry names the sub-list it stands in, the innermost open one, however
// often and in whatever order the sub-lists come.
TEST_P(ElsSubListNamed, EachEntryNamesItsOwnSubList)
{
    writeFile(tp2 + "/qpo", kElsHead + GetParam().qpo);
    const QString out = dir.filePath(QStringLiteral("errors.txt"));
    // With true and a path, the list goes to that file, which is read back below.
    ASSERT_EQ(FehlPos(runValues, true, out), ErrorListAnswer::GoOn);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // One line for each entry.
    const QStringList entries = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(entries.size(), qsizetype(GetParam().named.size())) << entries.join(u'\n').toStdString();
    for (const auto& [typ, subList] : GetParam().named) {
        // The trailing comma stops one Typ from matching as a prefix of a longer one.
        const QString key = "Typ=" + typ + ",";
        const auto entry = std::find_if(entries.begin(), entries.end(), [&](const QString& e) { return e.contains(key); });
        ASSERT_NE(entry, entries.end()) << typ.toStdString();
        // The entry must contain its own sub-list's name and no other; for an empty name, none
        // match.
        for (const QString& name : kElsSubLists)
            EXPECT_EQ(entry->contains(name), name == subList)
                << typ.toStdString() << ": " << entry->toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ElsSubListNamed,
    ::testing::Values(
        ElsNamedRow{"subListAgainAfterAnother",
                    elsOpen("A2", "SUBA") + elsFaulty("R1") + elsClose("A2") + elsOpen("A3", "SUBB") +
                        elsFaulty("R2") + elsClose("A3") + elsOpen("A4", "SUBA") + elsFaulty("R3") + elsClose("A4"),
                    {{"R1", "SUBA"}, {"R2", "SUBB"}, {"R3", "SUBA"}}},
        ElsNamedRow{"outerAgainBehindANestedOne",
                    elsOpen("A2", "SUBA") + elsFaulty("R1") + elsOpen("A3", "SUBB") + elsFaulty("R2") +
                        elsOpen("A4", "SUBC") + elsFaulty("R3") + elsClose("A4") + elsFaulty("R4") + elsClose("A3") +
                        elsFaulty("R5") + elsClose("A2"),
                    {{"R1", "SUBA"}, {"R2", "SUBB"}, {"R3", "SUBC"}, {"R4", "SUBB"}, {"R5", "SUBA"}}},
        ElsNamedRow{"qlistItselfBetweenSubLists",
                    elsOpen("A2", "SUBA") + elsFaulty("R1") + elsClose("A2") + elsFaulty("R2") +
                        elsOpen("A3", "SUBB") + elsFaulty("R3") + elsClose("A3") + elsFaulty("R4"),
                    {{"R1", "SUBA"}, {"R2", ""}, {"R3", "SUBB"}, {"R4", ""}}}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
