#include "frame/errors.h"
#include "frame/paramstring.h"
#include "qlist/qslaufloesen.h"
#include "qlist/qslfile.h"
#include "report/qpolines.h"
#include "report/reportfixture.h"
#include "report/reporttext.h"

#include <gtest/gtest.h>

using namespace testutil;

namespace {

struct Content {
    const char* name;
    QByteArray bytes;
};

void PrintTo(const Content& c, std::ostream* os)
{
    *os << c.name;
}

class QpoLinesAsTheReader : public ReportFixture, public ::testing::WithParamInterface<Content> {};

// Every line and every answer is what the passes got from the file through
// QslLineReader and the parameter functions before.
TEST_P(QpoLinesAsTheReader, GivesTheLinesAndAnswersOfThePhysicalLines)
{
    const QString qpo = tp2 + QStringLiteral("/qpo");
    const Content& content = GetParam();
    writeFile(qpo, content.bytes);
    QStringList expected;
    QslLineReader in(qpo);
    ASSERT_TRUE(in.isOpen());
    while (!in.atEnd())
        expected << in.readPhysicalLine();

    QString error;
    const std::shared_ptr<const QpoLines> lines = reportQpo(error);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), expected.size());
    for (qsizetype i = 0; i < lines->size(); ++i) {
        SCOPED_TRACE(i);
        const QString& text = expected[i];
        EXPECT_EQ(lines->line(i), text);
        EXPECT_EQ(lines->quantity(i), numParam(text, QStringLiteral("Stck")));
        const QString qm = ::GetParam(text, QStringLiteral("Qm"));
        const QpoLines::Qm kind = qm.isEmpty()                    ? QpoLines::Qm::None
                                  : qm == QLatin1String("Qsl")  ? QpoLines::Qm::Qsl
                                  : qm == QLatin1String("Ende") ? QpoLines::Qm::Ende
                                                                : QpoLines::Qm::Other;
        EXPECT_EQ(lines->qm(i), kind);
        EXPECT_EQ(lines->unexpandedSubList(i), isUnexpandedSubList(text));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Contents, QpoLinesAsTheReader,
    ::testing::Values(
        Content{"empty", QByteArray()},
        Content{"crlf", "Lnr=00001,Be=Head\r\nStck=2,Typ=R1,Q,Bac=4111\r\nStck=1,Typ=L1,Qm=Qsl\r\nQm=Ende,Lnr=L1\r\n"},
        Content{"mixedEnds", "head\nStck=1,Qm=Qsl,Err=QslFehlt\rStck=1,Qm=Qsl,Err=QslZyklus\r\n\n\r\rStck=-1,Qm=X"},
        Content{"crAtTheEnd", "Stck=3,Typ=A\r"},
        // A CR LF across the reader's reads of 64 KiB: the CR is byte 65535.
        Content{"acrossTheReadSize", "Lnr=A1," + QByteArray(28, 'x') + "\r\n" +
                                         QByteArray("Stck=1,Typ=" + QByteArray(87, 'y') + "\r\n").repeated(656) +
                                         "Stck=2,Qm=Qsl\r\nQm=Ende,Lnr=A1\r\n"},
        Content{"marksAndHighBytes",
                QByteArray("head\r\nStck= 4 ,Typ=\x80\x81\x9f\xc3,Qm= Qsl ,Err=Other\xfe\r\nStck=x,Qm=\r\n")}),
    [](const ::testing::TestParamInfo<Content>& param) { return std::string(param.param.name); });

// A line whose keys lie beyond the length a parameter list may have throws when
// a pass asks, as asking the text did.
TEST_F(ReportFixture, AQuestionThatThrewOnTheTextThrowsWhenAsked)
{
    writeFile(tp2 + QStringLiteral("/qpo"), "head\r\n" + QByteArray(40000, 'x') + ",Stck=5\r\n");
    QString error;
    const std::shared_ptr<const QpoLines> lines = reportQpo(error);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2);
    EXPECT_THROW(lines->quantity(1), OverflowError);
    EXPECT_EQ(lines->quantity(0), 0);
}

// While a report runs, every section walks the lines that the first one read,
// and they go when the report ends; a section called on its own reads the
// file each time.
TEST_F(ReportFixture, TheReportReadsQpoOnceAndDropsItAtItsEnd)
{
    const QString qpo = tp2 + QStringLiteral("/qpo");
    QString error;
    writeFile(qpo, "first\r\n");
    EXPECT_EQ(reportQpo(error)->line(0), "first");
    writeFile(qpo, "second\r\n");
    EXPECT_EQ(reportQpo(error)->line(0), "second");
    {
        const QpoRunScope run;
        const std::shared_ptr<const QpoLines> read = reportQpo(error);
        writeFile(qpo, "third\r\n");
        EXPECT_EQ(reportQpo(error), read);
        EXPECT_EQ(reportQpo(error)->line(0), "second");
    }
    EXPECT_FALSE(reportState().Qpo);
    EXPECT_EQ(reportQpo(error)->line(0), "third");
}

// A file that cannot be read is not kept: the next section tries again.
TEST_F(ReportFixture, AMissingQpoIsNotKept)
{
    const QpoRunScope run;
    QString error;
    EXPECT_FALSE(reportQpo(error));
    EXPECT_FALSE(error.isEmpty());
    writeFile(tp2 + QStringLiteral("/qpo"), "head\r\n");
    ASSERT_TRUE(reportQpo(error));
    EXPECT_EQ(reportQpo(error)->line(0), "head");
}

} // namespace
