#include "calculation/recordconstants.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"

#include <gtest/gtest.h>
#include <QString>

// The constants of a record read while a run keeps them are the numbers the
// record holds as it stands: the number of a pair's lower half, 0 for a key
// it lacks, a key too long to be kept read as well; a record changed since
// (a copy changed, characters it does not own changed under it) gives its new
// numbers.
namespace {

struct ConstantCase {
    const char* name;
    const char16_t* key;
    double expected;
};

TEST(RecordConstantsKept, AreTheNumbersTheRecordHolds)
{
    const ConstantCase cases[] = {
        {"exponent", u"C1", 2.6e-6},     {"leading point", u"Sref", .3},
        {"pair, its lower half", u"Tr", 85}, {"whole number", u"Ps", 3},
        {"key of its first letters", u"Ct", 14.3}, {"key too long to be kept", u"LongestKey", 7},
        {"missing key", u"C9", 0},       {"text", u"Qc", 4},
    };
    // A record of its own characters, as the database hands records out.
    const QString text = QStringLiteral("C1=2.6E-6,Sref=.3,Tr=85/125,Ps=3,Ct=14.3,Pt=1,LongestKey=7,Qc=4Q2");
    const QString record(text.constData(), text.size());
    for (const ConstantCase& c : cases)
        EXPECT_EQ(recordConstant(record, QStringView(c.key)), c.expected) << c.name << ", not kept";
    const CacheScope run{recordConstantsCache()};
    for (int round = 0; round < 2; ++round)
        for (const ConstantCase& c : cases)
            EXPECT_EQ(recordConstant(record, QStringView(c.key)), c.expected) << c.name << ", round " << round;
}

TEST(RecordConstantsKept, FollowTheRecordAsItStands)
{
    const CacheScope run{recordConstantsCache()};
    const QString text = QStringLiteral("C1=2,C2=3");
    QString record(text.constData(), text.size());
    EXPECT_EQ(recordConstant(record, u"C1"), 2);
    // The record changed where it stands: the copy kept keeps the record's
    // characters as they were, and the record changes in characters of its own.
    record.replace(QStringLiteral("C1=2"), QStringLiteral("C1=5"));
    EXPECT_EQ(recordConstant(record, u"C1"), 5);
    // A copy shares the record's characters and reads the same.
    const QString copy = record;
    EXPECT_EQ(recordConstant(copy, u"C2"), 3);

    // Characters the record does not own may change under it: read each time.
    QChar raw[] = {u'C', u'1', u'=', u'4'};
    const QString over = QString::fromRawData(raw, 4);
    EXPECT_EQ(recordConstant(over, u"C1"), 4);
    raw[3] = u'8';
    EXPECT_EQ(recordConstant(over, u"C1"), 8);
}

} // namespace
