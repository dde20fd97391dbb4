/*
 * Tests the listing writer: ErgLf writes the record work string as a fixed 120-byte record to the
 * screen file tp1/c.tmp, the print file tp1/t.tmp, or both, and then resets the buffer to the
 * empty record. InitDruck reads the configuration string and recreates both files. Each fixture's
 * temporary directory is made current first, so the relative scratch paths resolve inside it.
 */
#include "common/testutil.h"
#include "frame/workslots.h"
#include "frame/codepage.h"
#include "frame/errors.h"
#include "frame/program.h"
#include "listing/listingfiles.h"
#include "report/listing.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// The expected empty record is two mark bytes followed by padding, 120 bytes in all.
const QByteArray kEmpty = QByteArray("*\xFE") + QByteArray(118, ' ');

QByteArray listingRecord(const QByteArray& content)
{
    // Pads content with spaces to the 120-byte record width; callers pass shorter content.
    return content + QByteArray(120 - content.size(), ' ');
}

class Listing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The directory must be current before the mkpath and InitDruck calls, because both use
        // the relative tp1 path.
        QDir::setCurrent(dir.path());
        QDir().mkpath(QStringLiteral("tp1"));
        // Tp1 names the directory just created; Tp2 is only stored, never created.
        sp.program().Cf = QStringLiteral("De=dd\\,Aws=aws,Tp1=tp1,Tp2=tp2");
        InitDruck();
    }
    QByteArray c() { return testutil::readFile(dir.filePath(QStringLiteral("tp1/c.tmp"))); }
    QByteArray t() { return testutil::readFile(dir.filePath(QStringLiteral("tp1/t.tmp"))); }
    void setLine(const QByteArray& bytes) { sp.program().WorkStr[Slot::Record] = fromBytes(bytes); }

    testutil::ScriptedProgram sp;
    QTemporaryDir dir;
};

TEST_F(Listing, EmptyRecordByteForByte)
{
    EXPECT_EQ(toBytes(emptyListRecord()), kEmpty);
}

TEST_F(Listing, LineAndEmptyLineToBothFiles)
{
    setLine("IErgebnis \xC3\xFE"); // continuation mark and end mark keep their bytes
    int16_t nC = 2, nT = 2;
    // Each count is the number of records written, the line first and then empty ones: 2 gives the
    // line plus one kEmpty.
    ErgLf(nC, nT);
    const QByteArray expected = listingRecord("IErgebnis \xC3\xFE") + kEmpty;
    EXPECT_EQ(c(), expected);
    EXPECT_EQ(t(), expected);
    EXPECT_EQ(listingState().ErgZeilenC, 2);
    EXPECT_EQ(listingState().ErgZeilenT, 2);
    EXPECT_EQ(nC, 0); // positive counts are consumed
    EXPECT_EQ(nT, 0);
    EXPECT_EQ(toBytes(sp.program().WorkStr[Slot::Record]), kEmpty);
}

TEST_F(Listing, ScreenOnlyWithTwoEmptyLines)
{
    setLine("*Zeile\xFE");
    // A count of 3 gives the line plus two empty records; a count of 0 leaves t.tmp untouched.
    ErgLf(3, 0);
    EXPECT_EQ(c(), listingRecord("*Zeile\xFE") + kEmpty + kEmpty);
    EXPECT_EQ(t(), QByteArray());
    EXPECT_EQ(listingState().ErgZeilenC, 3);
}

TEST_F(Listing, ZeroCountsOnlyEmptyTheBuffer)
{
    setLine("*Zeile\xFE");
    ErgLf(0, 0);
    EXPECT_EQ(c(), QByteArray());
    EXPECT_EQ(toBytes(sp.program().WorkStr[Slot::Record]), kEmpty);
}

TEST_F(Listing, RewindOverwritesWithoutTruncating)
{
    for (const char* line : {"*eins\xFE", "*zwei\xFE", "*drei\xFE"}) {
        setLine(line);
        ErgLf(1, 1);
    }
    int16_t nC = -1, nT = -1;
    // Negative counts reset the record counters to 0, so the next write lands on record 1. The
    // file is not shortened, so "zwei" and "drei" remain.
    ErgLf(nC, nT);
    EXPECT_EQ(nC, -1); // negative counts stay
    EXPECT_EQ(listingState().ErgZeilenC, 0);
    setLine("*neu\xFE");
    ErgLf(1, 1);
    EXPECT_EQ(listingState().ErgZeilenC, 1);
    EXPECT_EQ(c(), listingRecord("*neu\xFE") + listingRecord("*zwei\xFE") + listingRecord("*drei\xFE"));
    EXPECT_EQ(toBytes(readListingRecord(7, 1)), listingRecord("*neu\xFE"));
}

TEST_F(Listing, LongLineIsCutAt120)
{
    setLine("*" + QByteArray(130, 'x'));
    ErgLf(1, 0);
    // The 131-byte line keeps only its first 120 bytes.
    EXPECT_EQ(c(), "*" + QByteArray(119, 'x'));
}

TEST_F(Listing, CounterOverflowIsAnError)
{
    // 32767 is the largest int16_t, so one more record cannot be counted.
    listingState().ErgZeilenC = 32767;
    EXPECT_THROW(ErgLf(1, 0), OverflowError);
}

TEST_F(Listing, InitDruckRecreatesAndTakesTheLanguage)
{
    setLine("*alt\xFE");
    ErgLf(1, 1);
    sp.program().Cf = QStringLiteral("De=DE\\,Aws=aws,Tp1=tp1,Tp2=tp2");
    listingState().ErgZeilenC = 5;
    InitDruck();
    EXPECT_EQ(sp.program().LangDir, QStringLiteral("de\\"));
    EXPECT_EQ(sp.program().LangNr, 2);
    EXPECT_EQ(sp.program().WorkStr[Slot::AwsDir], QStringLiteral("aws"));
    EXPECT_EQ(sp.program().WorkStr[Slot::Tp2], QStringLiteral("tp2"));
    EXPECT_EQ(c(), QByteArray());
    EXPECT_EQ(t(), QByteArray());
    EXPECT_EQ(listingState().ErgZeilenC, 5); // the next listing starts with a rewind
}

TEST_F(Listing, MissingScratchDirectoryIsAnError)
{
    // The configuration names a scratch directory that does not exist.
    sp.program().Cf = QStringLiteral("De=dd\\,Tp1=nosuch");
    EXPECT_THROW(InitDruck(), TarnError);
}

TEST(ListingNotOpen, WriteIsAnError)
{
    testutil::ScriptedProgram sp;
    // No InitDruck call was made, so the files are not open and no record is written.
    EXPECT_THROW(ErgLf(1, 0), TarnError);
    EXPECT_EQ(listingRecordCount(7), 0);
}

} // namespace
