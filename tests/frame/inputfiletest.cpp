#include "common/testutil.h"
#include "frame/errors.h"
#include "frame/inifile.h"
#include "frame/inputfile.h"

#include <QElapsedTimer>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

// Files read whole from outside: what is no regular file, or larger than the
// limit, is refused with its name at once, never read without end or waited on.
namespace {

struct InputRow {
    const char* name;
    std::function<void(const QString&)> make; // makes the file at the path
    InputFile::State state;
    const char* problemHas; // in the problem, besides the file's name; nullptr: no problem
};
void PrintTo(const InputRow& r, std::ostream* os) { *os << r.name; }
class InputFiles : public ::testing::TestWithParam<InputRow> {};

void sized(const QString& path, qint64 size)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(size));
}

TEST_P(InputFiles, AreReadOrRefusedWithTheirName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pr.dat"));
    if (GetParam().make)
        GetParam().make(path);
    QElapsedTimer clock;
    clock.start();
    const InputFile in = readInputFile(path);
    EXPECT_LT(clock.elapsed(), 5000) << "waited or read without end";
    EXPECT_EQ(in.state, GetParam().state);
    if (GetParam().problemHas) {
        EXPECT_TRUE(in.problem.contains(path) && in.problem.contains(QString::fromUtf8(GetParam().problemHas)))
            << in.problem.toStdString();
    } else {
        EXPECT_TRUE(in.problem.isEmpty()) << in.problem.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, InputFiles,
    ::testing::Values(
        InputRow{"regular", [](const QString& p) { testutil::writeFile(p, "0,Standard\r\n"); }, InputFile::State::Read,
                 nullptr},
        InputRow{"missing", {}, InputFile::State::Missing, nullptr},
        InputRow{"fifo", [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0644), 0); },
                 InputFile::State::Refused, "keine gewöhnliche Datei"},
        InputRow{"device", [](const QString& p) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), p)); },
                 InputFile::State::Refused, "keine gewöhnliche Datei"},
        InputRow{"folder", [](const QString& p) { ASSERT_TRUE(QDir().mkpath(p)); }, InputFile::State::Refused,
                 "keine gewöhnliche Datei"},
        InputRow{"atTheLimit", [](const QString& p) { sized(p, InputFileLimit); }, InputFile::State::Read, nullptr},
        InputRow{"overTheLimit", [](const QString& p) { sized(p, InputFileLimit + 1); }, InputFile::State::Refused,
                 "größer als 16 MB"}),
    [](const auto& i) { return std::string(i.param.name); });

// The configuration is read through the same door: a FIFO in its place is
// refused with its name, and nothing is written into it.
TEST(InputFilesOfTheConfiguration, AnIniThatIsAFifoIsRefusedNotReadAsEmpty)
{
    testutil::ScriptedProgram sp;
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("tarn.ini"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(ini).constData(), 0644), 0);
    try {
        GetProfileStr(QStringLiteral("fewe"), QStringLiteral("Bin"), 128, ini);
        ADD_FAILURE() << "read as an empty file";
    } catch (const TarnError& e) {
        EXPECT_TRUE(e.message().contains(ini)) << e.message().toStdString();
    }
    EXPECT_FALSE(WriteProfileStr(QStringLiteral("fewe"), QStringLiteral("Bin"), QStringLiteral("x"), ini));
    EXPECT_FALSE(QFileInfo(ini).isFile());
}

} // namespace
