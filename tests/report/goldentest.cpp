#include "common/golden.h"

#include <gtest/gtest.h>

// A golden test that fails says where: the first line that differs, with both
// sides from there, rather than only the file's name.
TEST(GoldenFiles, AFailureShowsTheFirstLinesThatDiffer)
{
    EXPECT_TRUE(testutil::firstDifference("a\nb\n", "a\nb\n").isEmpty());

    const QString changed = testutil::firstDifference("head\nrate 1.5\nfoot\n", "head\nrate 1.6\nfoot\n");
    EXPECT_TRUE(changed.startsWith(QStringLiteral("first difference in line 2 (expected 4 lines, got 4)")))
        << changed.toStdString();
    EXPECT_TRUE(changed.contains(QStringLiteral("     2| rate 1.5\n")));
    EXPECT_TRUE(changed.contains(QStringLiteral("     2| rate 1.6\n")));
    EXPECT_FALSE(changed.contains(QStringLiteral("| head")));

    const QString shorter = testutil::firstDifference("a\nb\nc", "a\nb");
    EXPECT_TRUE(shorter.contains(QStringLiteral("line 3"))) << shorter.toStdString();
    EXPECT_TRUE(shorter.contains(QStringLiteral("(end of text)")));
}
