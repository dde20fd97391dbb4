#include "frame/mappedarena.h"

#include <QString>
#include <gtest/gtest.h>
#include <unordered_map>
#include <vector>

// The arena keeps the texts and entries copied in until it is released, takes
// its blocks from the system on their own and gives them all back on release;
// it serves again after that.
namespace {

TEST(MappedArena, KeepsTheTextsCopiedIn)
{
    MappedArena arena(4096);
    const QString longer(20000, u'x'); // beyond the first block
    const struct {
        const char* name;
        QString text;
    } rows[] = {{"null", QString()}, {"empty", QStringLiteral("")}, {"one", QStringLiteral("4")},
                {"codes", QStringLiteral("Bac=4110,Tec=1000,Vf=0,Pin=2")}, {"longer", longer}};
    std::vector<QStringView> copies;
    for (const auto& row : rows)
        copies.push_back(arena.copy(row.text));
    // Copies made later did not move or overwrite the earlier ones.
    for (size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(copies[i], QStringView(rows[i].text));
        EXPECT_EQ(copies[i].isNull(), rows[i].text.isNull());
        if (!rows[i].text.isEmpty()) {
            EXPECT_NE(copies[i].data(), rows[i].text.constData());
        }
    }
    EXPECT_GE(arena.taken(), size_t(2 * (1 + 28 + 20000)));
    EXPECT_GE(arena.mapped(), arena.taken());
}

TEST(MappedArena, GivesItsBlocksBackOnReleaseAndServesAgain)
{
    MappedArena arena(4096);
    EXPECT_EQ(arena.mapped(), 0u);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        {
            std::pmr::unordered_map<int, QString> kept(&arena);
            for (int i = 0; i < 5000; ++i)
                kept.emplace(i, QString::number(i));
            EXPECT_EQ(kept.at(4321), QStringLiteral("4321"));
            EXPECT_GT(arena.mapped(), 0u);
        }
        arena.release();
        EXPECT_EQ(arena.taken(), 0u);
        EXPECT_EQ(arena.mapped(), 0u);
    }
}

} // namespace
