#include "frame/outputfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// The program's removals say whether nothing stands under the name
// afterwards: a name already free is no failure, a folder is no file, and a
// folder that still holds something stays unless it goes with its contents.
TEST(DeleteFiles, TrueWhenNothingStandsUnderTheName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("scratch.tmp"));
    touch(file);
    EXPECT_TRUE(deleteFile(file));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(deleteFile(file)) << "a name already free";

    const QString folder = dir.filePath(QStringLiteral("tp1"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/own")));
    touch(folder + QStringLiteral("/own/a.pag"));
    errno = 0;
    EXPECT_FALSE(deleteFile(folder)) << "a folder is no file";
    EXPECT_NE(errno, 0);
    EXPECT_FALSE(deleteEmptyFolder(folder)) << "it still holds a folder";
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_TRUE(deleteFolder(folder));
    EXPECT_FALSE(QDir(folder).exists());
    EXPECT_TRUE(deleteFolder(folder)) << "a folder already gone";

    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(deleteEmptyFolder(folder));
    EXPECT_FALSE(QDir(folder).exists());
    EXPECT_TRUE(deleteEmptyFolder(folder));
}

} // namespace
