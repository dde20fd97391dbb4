#include "compfilefixture.h"
#include "common/testlinks.h"
#include "component_file/btopen.h"
#include "frame/workslots.h"
#include "component_file/btinh.h"
#include "component_file/mixbt.h"
#include "component_file/neuinh.h"
#include "component_file/recordcheck.h"

// Records that must not go into a component file, and what the user is told.
namespace {

struct RefusalRow {
    const char* name;
    QString record;
    QString reason; // empty: accepted
};
void PrintTo(const RefusalRow& r, std::ostream* os) { *os << r.name; }
class Refusal : public ::testing::TestWithParam<RefusalRow> {
protected:
    void SetUp() override { sp.program().LangNr = 2; }
    testutil::ScriptedProgram sp;
};

const QString kCf = QStringLiteral("L=2,G11=1,G15=1,G41=5");

TEST_P(Refusal, NamesTheReason)
{
    EXPECT_EQ(recordRefusal(GetParam().record, kCf), GetParam().reason);
}

// A record goes into a block while the block's length plus the record's stay
// below 12,800 characters: an empty block takes 12,800 - 1 = 12,799.
const int kLongest = 12800 - 1;
QString recordOfLength(int length)
{
    const QString head = QStringLiteral("Typ=LONG,Q,Bac=4111,B,");
    return head + QString(length - head.size(), u'x');
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refusal,
    ::testing::Values(
        RefusalRow{"plain", "Typ=R1,Q,Bac=4111,Pin=2,B,Resistor 1.5 kOhm", ""},
        RefusalRow{"emptyType", "Typ=,Q,Bac=4111", "Empty designation Typ= not allowed"},
        RefusalRow{"blankUserNumber", "Typ=R1,An=  ,Q,Bac=4111", "Empty designation An= not allowed"},
        RefusalRow{"noDesignation", "Sl=3,Q,Bac=4111", "No designation (Typ=, Yk= or An=)"},
        RefusalRow{"nulInDesignation", QStringLiteral("Typ=R") + QChar(0) + "1,Q,Bac=4111",
                   "Control character (code 0) at position 6 not allowed"},
        RefusalRow{"tabInValue", "Typ=R1,Q,Bac=4111,Gec=SO\t8", "Control character (code 9) at position 25 not allowed"},
        RefusalRow{"deleteCharacter", "Typ=R1\x7f,Q,Bac=4111", "Control character (code 127) at position 7 not allowed"},
        RefusalRow{"hugeNumber", "Typ=R1,Q,Bac=4111,K2=1E39", "Number out of range: K2=1E39"},
        // The complexity is a count with its letters, above 0, as the
        // calculation reads it: anything else would choose a band unseen.
        RefusalRow{"complexityHuge", "Typ=U1,Q,Bac=1111,K1=1E39", "K1: \"1E39\" is too large"},
        RefusalRow{"complexityLetters", "Typ=U1,Q,Bac=1111,K1=abc", "K1: \"abc\" is not a number"},
        RefusalRow{"complexityNegative", "Typ=U1,Q,Bac=1111,K1=-5", "K1: \"-5\" is no complexity; it is above 0"},
        RefusalRow{"complexityZeroUpper", "Typ=U1,Q,Bac=1111,K1=1K/0Kb", "K1: \"0Kb\" is no complexity; it is above 0"},
        RefusalRow{"complexityAboveLimit", "Typ=U1,Q,Bac=1111,K1=2000Gb",
                   "K1: \"2000Gb\" is above the upper limit of 1000000000000 for a complexity"},
        // A refusal quotes the complexity whole, its letters with it.
        RefusalRow{"complexityLettersQuotedWhole", "Typ=U1,Q,Bac=1111,K1=12junk", "K1: \"12junk\" is not a number"},
        RefusalRow{"complexityWordQuotedWhole", "Typ=U1,Q,Bac=1111,K1=abck", "K1: \"abck\" is not a number"},
        RefusalRow{"complexityForms", "Typ=U1,Q,Bac=1111,K1=64Kb,Z,Bac=1111,K1=10K/100Kg,Bac=1111,K1=65536", ""},
        RefusalRow{"complexityRangeOfTheMenu", "Typ=U1,Q,Bac=1111,K1=3Kt/30Kt", ""},
        // A key is written with the pi mark in a record, as in a line.
        RefusalRow{"piFactorInBraces", "Typ=R1,Q,Bac=4111,{pi}qem=5",
                   QString::fromUtf8("{pi}qem: a record holds the key with the pi sign (\u03c0qem); written so, the "
                                     "calculation does not read it")},
        // A class computed with its number of units has no rate without it.
        RefusalRow{"displayWithoutUnits", "Typ=D1,Q,Bac=3220,Tec=0000",
                   "Vf: value missing: components of class 3220 are computed with the number of their units (Vf)"},
        RefusalRow{"displayWithNoUnit", "Typ=D1,Q,Bac=3227,Vf=0",
                   "Vf: \"0\" is no number of units: components of class 3227 are computed with the number of their "
                   "units (Vf), a whole number of at least 1"},
        // Units are counted: the norm would take 2 for 1.5, the handbook 1.5.
        RefusalRow{"displayWithAFractionOfUnits", "Typ=D1,Q,Bac=3227,Vf=1.5",
                   "Vf: \"1.5\" is no number of units: components of class 3227 are computed with the number of "
                   "their units (Vf), a whole number of at least 1"},
        RefusalRow{"subComponentRelayWithoutUnits", "Typ=R1,Q,Bac=4111,Z,Bac=4210,Are=3,Bac=5310,Tec=1200",
                   "Vf: value missing: components of class 5310 are computed with the number of their units (Vf)"},
        RefusalRow{"subComponentNetworkWithUnits", "Typ=N1,Q,Bac=4111,Z,Bac=4250,Vf=6", ""},
        // A hybrid transistor array's handbook rate is that of its transistors,
        // Vf of them; one whose handbook rate is given with it counts none.
        RefusalRow{"hybridTransistorArrayWithoutUnits", "Typ=H1,Q,Bac=1530,Tec=0001,K1=8t",
                   "Vf: value missing: components of class 1530 are computed with the number of their units (Vf)"},
        RefusalRow{"hybridTransistorArrayWithUnits", "Typ=H1,Q,Bac=1530,Tec=0001,K1=8t,Vf=8", ""},
        RefusalRow{"hybridTransistorArrayWithItsRate", "Typ=H1,Q,Bac=1530,Tec=0001,K1=8t,Arem=5", ""},
        RefusalRow{"hugeNegativeNumber", "Typ=R1,Q,Bac=4111,K2=-99999999999999999999999999999999999999999",
                   "Number out of range: K2=-99999999999999999999999999999999999999999"},
        // 3.4E38 is below the largest single-precision number (3.40282347E38).
        RefusalRow{"largestSingle", "Typ=R1,Q,Bac=4111,K2=3.4E38", ""},
        RefusalRow{"designationLikeANumberIsNoNumber", "Typ=1N4148,Q,Bac=1111", ""},
        RefusalRow{"descriptionIsFreeText", "Typ=R1,Q,Bac=4111,B,Lot=1E99", ""},
        RefusalRow{"groupNotConfigured", "Typ=PCB,Q,Bac=6911", "Component group 69 (Bac=6911) is not configured"},
        RefusalRow{"noClassCode", "Typ=R1,Q,Tec=1", "Component group  (Bac=) is not configured"},
        // The values of the line table are checked as a Q-list line's: a record
        // holds nothing a typed line could not.
        RefusalRow{"handbookFactorZero", "Typ=R1,Q,Bac=4111,Kfm=0",
                   "Kfm: \"0\" is no factor; it is above 0 (0 would take the position out of the total)"},
        RefusalRow{"handbookFactorNegative", "Typ=R1,Q,Bac=4111,Kfm=-2", "Kfm: \"-2\" is no factor; it is above 0 (0 would take the position out of the total)"},
        RefusalRow{"handbookFactorLetters", "Typ=R1,Q,Bac=4111,Kfm=abc", "Kfm: \"abc\" is not a number"},
        RefusalRow{"handbookFactorAboveLimit", "Typ=R1,Q,Bac=4111,Kfm=5000",
                   "Kfm: \"5000\" is above the upper limit of 1000 for a factor"},
        RefusalRow{"piFactorZero", QString::fromUtf8("Typ=R1,Q,Bac=4111,\u00e3qem=0"),
                   QString::fromUtf8("\u03c0qem: \"0\" is no pi factor; it is above 0 (0 would take the device "
                                     "family out of the total)")},
        RefusalRow{"handbookRateNegative", "Typ=R1,Q,Bac=4111,Arem=-3",
                   "Arem: \"-3\" is negative; a failure rate is above 0"},
        RefusalRow{"rateNegative", "Typ=R1,Q,Bac=4111,Are=-5", "Are: \"-5\" is negative; a failure rate is above 0"},
        RefusalRow{"rateNegativeUpperHalf", "Typ=R1,Q,Bac=4111,Are=5/-1",
                   "Are: \"-1\" is negative; a failure rate is above 0"},
        RefusalRow{"rateAboveLimit", "Typ=R1,Q,Bac=4111,Are=1000000001",
                   "Are: \"1000000001\" is above the upper limit of 1000000000 fit for a failure rate"},
        RefusalRow{"rateZero", "Typ=R1,Q,Bac=4111,Are=0",
                   "Are: \"0\" is no failure rate; it is above 0 (0 would take the position out of the total)"},
        RefusalRow{"individualBaseRateZero", "Typ=R1,Q,Bac=4111,Ari=0", "Ari: \"0\" is no failure rate; it is above 0 (0 would take the position out of the total)"},
        RefusalRow{"subComponentRateZero", "Typ=R1,Q,Bac=4111,Z,Bac=4210,Are=0", "Are: \"0\" is no failure rate; it is above 0 (0 would take the position out of the total)"},
        RefusalRow{"countNotWhole", "Typ=R1,Q,Bac=4111,Pin=2.5", "Pin: \"2.5\" is not a whole number; a count is counted"},
        RefusalRow{"valueMissing", "Typ=R1,Q,Bac=4111,Kf=", "Kf: value missing"},
        RefusalRow{"soundPairsAndFactors",
                   QString::fromUtf8("Typ=R1,Q,Bac=4111,Are=2/8,Ari=1,Arem=0.5/3,\u00e3qem=2/3,Rte=2/3,Kfm=1,Kf=2,"
                                     "Vf=0,Tumax=125,Asic=10/90,Z,Bac=4210,Are=3,B,Kfm=0 in the description"),
                   ""},
        RefusalRow{"longestRecord", recordOfLength(kLongest), ""},
        RefusalRow{"recordTooLong", recordOfLength(kLongest + 1),
                   "Record too long: 12800 characters, a block holds at most 12799"},
        RefusalRow{"threeMegabyteRecord", recordOfLength(3 * 1024 * 1024),
                   "Record too long: 3145728 characters, a block holds at most 12799"}),
    [](const auto& i) { return std::string(i.param.name); });

// The records the installation ships pass the check of every value, and each
// of them with one value spoiled is refused, naming the key: a check that
// passed everything would pass the first half too.
TEST(RecordValues, ShippedDemoRecordsPassAndEachSpoiledOneIsRefused)
{
    testutil::ScriptedProgram sp;
    sp.program().LangNr = 2;
    QFile f(testutil::sourceDir() + QStringLiteral("/data/demo/components.blk"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A value beyond each kind's limit, put into the record's component data.
    const std::pair<const char*, const char*> spoils[] = {
        {"Tumax=301", "Tumax"}, {"Kf=0", "Kf"}, {"Are=2,5", "Are"}, {"Vl=51", "Vl"}, {"Asic=101", "Asic"},
    };
    int records = 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QString record = QString::fromLatin1(line).trimmed();
        if (record.isEmpty())
            continue;
        EXPECT_EQ(recordValueProblem(record), QString()) << record.toStdString();
        const auto& [spoil, key] = spoils[records++ % std::size(spoils)];
        QString spoiled = record;
        const qsizetype q = spoiled.indexOf(QStringLiteral(",Q,"));
        ASSERT_GE(q, 0) << record.toStdString();
        // No shipped record holds these keys: the spoil is the record's only value of its key.
        spoiled.insert(q + 3, QString::fromLatin1(spoil) + u',');
        const QString problem = recordValueProblem(spoiled);
        EXPECT_TRUE(problem.startsWith(QString::fromLatin1(key))) << spoiled.toStdString() << ": " << problem.toStdString();
    }
    EXPECT_GT(records, 0);
}

class RefusedOnMerge : public CompFileTest {
protected:
    void SetUp() override
    {
        CompFileTest::SetUp();
        sp.program().IniFile = tmp.filePath(QStringLiteral("tarn.ini"));
        sp.program().WorkStr[Slot::ProgramDir] = tmp.path();
    }
    QStringList mergeLog()
    {
        QString text = QString::fromLatin1(testutil::readFile(tmp.filePath(QStringLiteral("tp2/MixBT.log"))));
        text.chop(2);
        return text.split(QStringLiteral("\r\n"));
    }
};

TEST_F(RefusedOnMerge, EachRefusalNamesReasonAndLineAndTheRestIsMerged)
{
    testutil::writeFile(tmp.filePath(QStringLiteral("in.txt")),
                        "Typ=,Q,Bac=4111\r\nTyp=OK1,Q,Bac=4111\r\nTyp=PCB,Q,Bac=6911\r\nTyp=X\x01Y,Q,Bac=4111\r\n"
                        "Typ=OK2,Q,Bac=1111\r\n");
    EXPECT_FALSE(MixBt(QStringLiteral("be.mixbl"), tmp.filePath(QStringLiteral("in.txt")), QString()))
        << "a run with refused records is no success";
    const QStringList log = mergeLog();
    ASSERT_EQ(log.size(), 6) << log.join('\n').toStdString();
    EXPECT_EQ(log[0], QStringLiteral("Nicht übernommen (Leere Bezeichnung Typ= nicht zulässig) in Zeile 1: "
                                     "Typ=,Q,Bac=4111"));
    EXPECT_TRUE(log[1].contains(QStringLiteral("OK1")));
    EXPECT_EQ(log[2], QStringLiteral("Nicht übernommen (Bauelemente-Gruppe 69 (Bac=6911) ist nicht konfiguriert) in "
                                     "Zeile 3: Typ=PCB,Q,Bac=6911"));
    EXPECT_TRUE(log[3].startsWith(QStringLiteral("Nicht übernommen (Steuerzeichen (Code 1) an Stelle 6 nicht "
                                                 "zulässig) in Zeile 4: ")));
    EXPECT_TRUE(log[4].contains(QStringLiteral("OK2")));
    EXPECT_EQ(log[5], QStringLiteral(" 2  Bauelemente von insgesamt   5  wurden eingemischt"));
    int n = 0;
    QString found;
    ASSERT_TRUE(SuchInh(QStringLiteral("PCB").leftJustified(18) + u'T', 2, n, found, BtKind::Internal, 59));
    EXPECT_LE(n, 0) << "the refused record is not indexed";
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("b6/90/00")))) << "nor stored";
}

// A model name is a checked value: one the system database lacks is refused
// with the name, by the merge as by the record check (the calculation's
// answer stands in here; the names it knows are tested with the models).
TEST_F(RefusedOnMerge, AModelTheDatabaseLacksIsRefused)
{
    ReplacedLinks links;
    links.edit<RecordCheckLinks>().milModelProblem = [](const QString& bacm) {
        return bacm.compare(QLatin1String("4RC"), Qt::CaseInsensitive) == 0 ? QString()
                                                                            : QStringLiteral("no model ") + bacm;
    };
    EXPECT_EQ(recordDataProblem(QStringLiteral("Typ=R1,Q,Bac=4111,Bacm=4rc")), QString());
    EXPECT_EQ(recordDataProblem(QStringLiteral("Typ=R1,Q,Bac=4111,Bacm=RES")), QStringLiteral("Bacm: no model RES"));
    // Only the component's own data count: the description is free text.
    EXPECT_EQ(recordDataProblem(QStringLiteral("Typ=R1,Q,Bac=4111,B,Bacm=RES")), QString());
    testutil::writeFile(tmp.filePath(QStringLiteral("in.txt")),
                        "Typ=R1,Q,Bac=4111,Bacm=9NOMODEL\r\nTyp=R2,Q,Bac=4111,Bacm=4RC\r\n");
    EXPECT_FALSE(MixBt(QStringLiteral("be.mixbl"), tmp.filePath(QStringLiteral("in.txt")), QString()));
    const QStringList log = mergeLog();
    ASSERT_EQ(log.size(), 3) << log.join('\n').toStdString();
    EXPECT_EQ(log[0], QStringLiteral("Nicht übernommen (Bacm: no model 9NOMODEL) in Zeile 1: "
                                     "Typ=R1,Q,Bac=4111,Bacm=9NOMODEL"));
    EXPECT_TRUE(log[1].contains(QStringLiteral("R2")));
}

// A block of a group that is not configured and cannot be read is named in
// the list too: its records would otherwise go missing without a word.
TEST_F(RefusedOnMerge, RebuildNamesAnUnconfiguredBlockItCannotRead)
{
    QDir().mkpath(path(QStringLiteral("b6/90")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), path(QStringLiteral("b6/90/00")))); // every read fails
    testutil::writeFile(path(QStringLiteral("b4/10/00")), "Typ=R1,Q,Bac=4111\r\n\r\n");
    sp.ui().always(QuestionKind::Message, QStringLiteral("*"), Answer::button(1));
    NeuInh();
    const QStringList err = QString::fromLatin1(testutil::readFile(tmp.filePath(QStringLiteral("NeuInhBE.err"))))
                                .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(err.size(), 1) << err.join('\n').toStdString();
    EXPECT_TRUE(err[0].startsWith(QStringLiteral("Die Blockdatei ")) &&
                err[0].contains(QStringLiteral("b6\\90\\00 kann nicht gelesen werden: ")))
        << err[0].toStdString();
    int n = 0;
    QString found;
    ASSERT_TRUE(InitBtDatei());
    ASSERT_TRUE(SuchInh(QStringLiteral("R1").leftJustified(18) + u'T', 2, n, found, BtKind::Internal, 59));
    EXPECT_GT(n, 0) << "the configured groups are indexed all the same";
}

// The rebuild skips what no index can hold as it stands, and lists every
// record it skips: a block of a group that is not configured included. A
// record with data the merge refuses stays findable, named in the list, so
// that a run names it and the component editor opens it.
TEST_F(RefusedOnMerge, RebuildListsEveryRecordItSkips)
{
    ReplacedLinks links;
    links.edit<RecordCheckLinks>().milModelProblem = [](const QString& bacm) {
        return bacm == QLatin1String("4XYZ") ? QStringLiteral("kein Modell 4XYZ") : QString();
    };
    testutil::writeFile(path(QStringLiteral("b6/90/00")), "Typ=PCB,Q,Bac=6911\r\nTyp=PCB2,Q,Bac=6912\r\n\r\n");
    testutil::writeFile(path(QStringLiteral("b4/10/00")), "Typ=R1,Q,Bac=4111\r\nTyp=,Q,Bac=4111\r\nTyp=R2,Q,Bac=4111,"
                                                          "Kfm=0\r\nTyp=R3,Q,Bac=4111,Bacm=4XYZ\r\n\r\n");
    sp.ui().always(QuestionKind::Message, QStringLiteral("*"), Answer::button(1));
    NeuInh();
    const QStringList err = QString::fromLatin1(testutil::readFile(tmp.filePath(QStringLiteral("NeuInhBE.err"))))
                                .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(err.size(), 5) << err.join('\n').toStdString();
    EXPECT_TRUE(err[0].startsWith(QStringLiteral("Nicht eingetragen (Leere Bezeichnung Typ= nicht zulässig): "
                                                 "Typ=,Q,Bac=4111, Block: ")));
    // A value the line table refuses, named with its key and limit.
    EXPECT_TRUE(err[1].startsWith(QStringLiteral("Eingetragen, bitte im Bauteileditor berichtigen (Kfm: \"0\" ist "
                                                 "kein Faktor; er ist größer als 0 (0 nähme die Position aus der "
                                                 "Summe)): Typ=R2,Q,Bac=4111,Kfm=0, Block: ")))
        << err[1].toStdString();
    // A model name the system database lacks, indexed and named all the same.
    EXPECT_TRUE(err[2].startsWith(QStringLiteral("Eingetragen, bitte im Bauteileditor berichtigen (Bacm: kein Modell "
                                                 "4XYZ): Typ=R3,Q,Bac=4111,Bacm=4XYZ, Block: ")))
        << err[2].toStdString();
    EXPECT_TRUE(err[3].startsWith(QStringLiteral("Nicht eingetragen (Bauelemente-Gruppe 69 ist nicht konfiguriert): "
                                                 "Typ=PCB,Q,Bac=6911, Block: ")));
    EXPECT_TRUE(err[4].contains(QStringLiteral("Typ=PCB2,Q,Bac=6912")));
    int n = 0;
    QString found;
    ASSERT_TRUE(InitBtDatei());
    ASSERT_TRUE(SuchInh(QStringLiteral("R1").leftJustified(18) + u'T', 2, n, found, BtKind::Internal, 59));
    EXPECT_GT(n, 0) << "the sound record is indexed";
    ASSERT_TRUE(SuchInh(QStringLiteral("R2").leftJustified(18) + u'T', 2, n, found, BtKind::Internal, 59));
    EXPECT_GT(n, 0) << "the record to correct is indexed";
    ASSERT_TRUE(SuchInh(QStringLiteral("PCB").leftJustified(18) + u'T', 2, n, found, BtKind::Internal, 59));
    EXPECT_LE(n, 0) << "a record of a group that is not configured is not";
}

} // namespace
