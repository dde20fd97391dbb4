#include "frame/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

// A design path is resolved against the folders as they are: "\" becomes "/",
// a drive letter goes, and a component missing in the case written is the one
// entry that equals it but for case (by Unicode case folding), hidden and
// special entries included; with none or several the rest stays as written.
namespace {

class NativePath : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path();
        for (const char* folder : {"Alpha/Beta", "dup", "Straße", "MiXeD"})
            ASSERT_TRUE(QDir(root).mkpath(QString::fromUtf8(folder)));
        for (const char* file : {"Alpha/Beta/File.TXT", "Alpha/.Hidden", "dup/AB", "dup/ab", "Straße/ſtar",
                                 "Straße/Kelvin", "MiXeD/ǅ"}) {
            QFile f(root + u'/' + QString::fromUtf8(file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        ASSERT_EQ(::symlink("nowhere", QFile::encodeName(root + "/Alpha/Broken").constData()), 0);
        ASSERT_EQ(::mkfifo(QFile::encodeName(root + "/Alpha/Pipe").constData(), 0600), 0);
    }
    QString design(const char* path) const { return QDir::toNativeSeparators(root) + QString::fromUtf8(path); }
    QString native(const char* path) const { return root + QString::fromUtf8(path); }

    QTemporaryDir dir;
    QString root;
};

TEST_F(NativePath, ResolvesEachComponentByCase)
{
    const std::pair<const char*, const char*> cases[] = {
        {"\\alpha\\beta\\file.txt", "/Alpha/Beta/File.TXT"},
        {"/ALPHA/BETA/FILE.TXT", "/Alpha/Beta/File.TXT"},
        {"/Alpha/Beta/File.TXT", "/Alpha/Beta/File.TXT"},
        // A file about to be made keeps its name; the folders are resolved.
        {"/alpha/beta/new.txt", "/Alpha/Beta/new.txt"},
        {"/alpha/beta/123", "/Alpha/Beta/123"},
        // A broken link, a pipe and a hidden file are entries too.
        {"/alpha/broken", "/Alpha/Broken"},
        {"/alpha/pipe", "/Alpha/Pipe"},
        {"/alpha/.hidden", "/Alpha/.Hidden"},
        // Two entries equal but for case: neither is taken.
        {"/dup/Ab", "/dup/Ab"},
        {"/dup/ab", "/dup/ab"},
        // Unicode folding: the long s is an s, the Kelvin sign a k, the title
        // case digraph its small and capital forms.
        {"/straße/STAR", "/Straße/ſtar"},
        {"/STRAßE/\u212Aelvin", "/Straße/Kelvin"},
        {"/mixed/ǆ", "/MiXeD/ǅ"},
        {"/STRASSE", "/STRASSE"},
        {"/nope/x", "/nope/x"},
        {"/alpha/", "/Alpha/"},
        {"//alpha//beta", "/Alpha/Beta"},
    };
    for (const auto& [asked, expected] : cases)
        EXPECT_EQ(nativePath(design(asked)), native(expected)) << asked;
    EXPECT_EQ(nativePath(QStringLiteral("C:") + design("\\alpha")), native("/Alpha"));
    EXPECT_EQ(nativePath(QString()), QString());
    // A file made meanwhile is found in its own case.
    QFile made(root + "/Alpha/Beta/Made.txt");
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    EXPECT_EQ(nativePath(design("/alpha/beta/made.TXT")), native("/Alpha/Beta/Made.txt"));
}

} // namespace
