#include "frame/errors.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/workslots.h"
#include "position_line/posline.h"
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
        // A byte the code page reads as another character, at every place
        // of a line against the sixteen-byte steps its bytes are looked at in.
        Content{"c1ByteAtEveryPlace",
                [] {
                    QByteArray bytes("head\r\n");
                    for (int at = 0; at <= 40; ++at)
                        bytes += "Stck=1,Typ=" + QByteArray(at, 'x') + '\x85' + QByteArray(40 - at, 'y') + "\r\n";
                    return bytes;
                }()},
        Content{"marksAndHighBytes",
                QByteArray("head\r\nStck= 4 ,Typ=\x80\x81\x9f\xc3,Qm= Qsl ,Err=Other\xfe\r\nStck=x,Qm=\r\n")},
        // Keys as GetParam finds them: the first item that begins with the key
        // and "=", a last item without its end mark, values trimmed.
        Content{"oddItems",
                QByteArray("head\r\n"
                           "XStck=9,Stck=2,Stck=5,Typ=A\r\n"
                           "Typ=A,Stck=7\xfe\r\n"
                           "Err=QslFehlt,Stck=1,Qm=Qsl\r\n"
                           "Stck=1,Qm=Qsl,Err= QslZyklus \xfe\r\n"
                           "Stck=1,Qm=Qsl,Err=QslFehlt\xfe,Err=QslZyklus\r\n"
                           "Stck=1,Qm=Qsl\xfe\r\n"
                           "Stck=1,Qm=Qsl\xfe,Err=QslFehlt\r\n"
                           "Stck=1,Qm=Ende,Qm=Qsl\r\n"
                           "Stck=1,Q,Bac=1,R,Qm=Ende\r\n"
                           ",,Stck=3,,Qm=,Qm=Qsl,\r\n"
                           "Stck==4,Qm\r\n"
                           "Stck\r\n"
                           "Stck=\xfe\r\n"
                           "Stck=1e3\xfe,Qm=Z\r\n"
                           ",\r\n")}),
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
        const KeptQpoLines run;
        const std::shared_ptr<const QpoLines> read = reportQpo(error);
        writeFile(qpo, "third\r\n");
        EXPECT_EQ(reportQpo(error), read);
        EXPECT_EQ(reportQpo(error)->line(0), "second");
    }
    EXPECT_FALSE(reportState().Qpo.lines);
    EXPECT_EQ(reportQpo(error)->line(0), "third");
}

// A file that cannot be read is not kept: the next section tries again.
TEST_F(ReportFixture, AMissingQpoIsNotKept)
{
    const KeptQpoLines run;
    QString error;
    EXPECT_FALSE(reportQpo(error));
    EXPECT_FALSE(error.isEmpty());
    writeFile(tp2 + QStringLiteral("/qpo"), "head\r\n");
    ASSERT_TRUE(reportQpo(error));
    EXPECT_EQ(reportQpo(error)->line(0), "head");
}

// The sections of a line as the passes take them are those PosTrenn cuts from
// its text, for the lines the passes write and for every odd line beside them.
struct SplitCase {
    const char* name;
    QString line;
};

void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name;
}

class QpoLinesSplit : public ReportFixture, public ::testing::WithParamInterface<SplitCase> {};

// The split of text, kept as a pass writes it, against PosTrenn's.
void expectSplitAsPosTrenn(const QString& text)
{
    QpoLines lines;
    (void)lines.appendWritten(text); // judged by the lines kept
    ASSERT_EQ(lines.size(), 1);
    ASSERT_EQ(lines.line(0), text);

    auto& w = prog().WorkStr;
    QString expectedStc;
    PosTrenn(text, expectedStc);
    std::array<QString, 7> expected;
    for (int slot = Slot::Ident; slot <= Slot::R; ++slot)
        expected[size_t(slot - Slot::Ident)] = w[slot];

    for (int slot = Slot::Ident; slot <= Slot::R; ++slot)
        w[slot] = QStringLiteral("left from the position before");
    QString stc = QStringLiteral("left");
    lines.split(0, stc);
    EXPECT_EQ(stc, expectedStc);
    for (int slot = Slot::Ident; slot <= Slot::R; ++slot) {
        SCOPED_TRACE(slot);
        const QString& want = expected[size_t(slot - Slot::Ident)];
        EXPECT_EQ(w[slot], want);
        // An absent section is empty as PosTrenn leaves it, a present one empty or not.
        EXPECT_EQ(w[slot].isNull(), want.isNull());
    }
    // The identity part alone is the one the sections give, absent or empty alike.
    QString whole = QStringLiteral("left"), identityText = QStringLiteral("left");
    std::array<QStringView, 8> parts;
    QStringView identity = u"left";
    const bool laidOut = lines.sections(0, whole, parts);
    ASSERT_EQ(lines.identity(0, identityText, identity), laidOut);
    if (laidOut) {
        EXPECT_EQ(identity, parts[1]);
        EXPECT_EQ(identity.isNull(), parts[1].isNull());
    }
}

TEST_P(QpoLinesSplit, SetsTheWorkStringsAsPosTrennDoes)
{
    expectSplitAsPosTrenn(GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, QpoLinesSplit,
    ::testing::Values(
        SplitCase{"computedPosition", "Stck=2,Typ=B0001,Sl=R1 R2,Q,Bac=4110,Tec=1000,Vf=0,Pin=2,S,Arx=3,R,Nev=2,Fit=1.5/2"},
        SplitCase{"summaryPosition", "Stck=17,Q,Bac=5112,R,Fit=0.1/0.2,Tb=40,Stck_Hw=3"},
        SplitCase{"allSectionsOutOfOrder", "Stck=4,Typ=A,R,Fit=1,F,Err=9,Z,Bac=3,Q,Bac=1,S,Zf=5%,B,Be=x"},
        SplitCase{"charactersBeyondLatin1", "Stck=1,Typ=\u20ac1,Sl=R\u00e41,Q,Bac=1,B,Be=\u201eneu\u201c"},
        SplitCase{"emptySections", "Stck=1,Typ=A,Q,,S,,R,"},
        SplitCase{"blanksAroundTheQuantity", "Stck= 3 ,Typ=X,Q,Bac=1"},
        SplitCase{"emptyQuantity", "Stck=,Typ=X,Q,Bac=1"},
        SplitCase{"quantityInside", "Typ=X,Stck=3,Sl=R2,Q,Bac=1"},
        SplitCase{"onlyTheQuantity", "Stck=7"},
        SplitCase{"commaBehindTheQuantity", "Stck=7,"},
        SplitCase{"zRightBehindTheQuantity", "Stck=1,Z,Bac=3"},
        SplitCase{"sRightBehindTheQuantity", "Stck=1,S,Rw=1,R,Fit=2"},
        SplitCase{"markerInsideASection", "Stck=1,Typ=X,Q,Bac=1,Be=a,S,b,S,Rw=1"},
        SplitCase{"overlappingMarkers", "Stck=1,Typ=X,Q,Bac=1,S,F,Err=9"},
        SplitCase{"noQSectionWithCode", "Stck=1,Typ=SUB,Qm=Qsl,B,Tec=ABC,Code=17,Be=Supply"},
        SplitCase{"noQSectionWithoutCode", "Stck=1,Typ=X,Sl=R1,F,Err=Btd"},
        SplitCase{"subListHead", "Lnr=A3,Stck=1,Typ=L1,Qm=Qsl,B,Be=List"},
        SplitCase{"closingLine", "Lnr=A3,Qm=Ende"},
        SplitCase{"empty", ""},
        SplitCase{"longLine", "Stck=1,Typ=X,Q,Bac=1,Be=" + QString(33000, u'x') + ",R,Fit=1"},
        SplitCase{"justLaidOut", "Stck=1,Typ=X,Q,Bac=1,Be=" + QString(31975, u'x')},
        SplitCase{"justNotLaidOut", "Stck=1,Typ=X,Q,Bac=1,Be=" + QString(31976, u'x')},
        SplitCase{"quantityWithEndMark", QStringLiteral("Stck=2") + QChar(254) + QStringLiteral(",Typ=X,Q,Bac=1")},
        SplitCase{"lastItemWithEndMark", QStringLiteral("Stck=2,Typ=X,Q,Bac=1") + QChar(254)},
        SplitCase{"qMarkerAtTheFirstComma", "Stck=2,Q,Bac=1,Q,Bac=2,S,Rw=1"},
        SplitCase{"sMarkerAtTheFirstCommaAndLater", "Stck=2,S,Rw=1,S,Zf=2%,Q,Bac=1"},
        SplitCase{"markersMeetingAtTheirCommas", "Stck=2,Typ=X,Q,S,Z,F,R,B,Be=1"},
        SplitCase{"markerAtTheEnd", "Stck=2,Typ=X,Q,"},
        SplitCase{"sectionLikeTextInAValue", "Stck=2,Typ=X,Sl=R1,Q,Bac=1,Be=a,B,b,S,c"},
        SplitCase{"codeBehindAnotherMarker", "Stck=1,Typ=SUB,Qm=Qsl,F,Err=1,B,Code=7"},
        SplitCase{"emptyItems", "Stck=1,,Typ=X,,Q,,Bac=1,,"},
        SplitCase{"quantityKeyInsideAnotherKey", "Stck=1,XStck=2,Typ=X,Q,Bac=1"},
        SplitCase{"noComma", "Stck=1"}),
    [](const ::testing::TestParamInfo<SplitCase>& param) { return std::string(param.param.name); });

// The work strings take the sections of line after line into their own
// blocks where they can: a copy of one taken between two splits (as what a
// pass keeps of a position) keeps its text, and each split gives the line's
// sections, longer or shorter than the ones before, of one byte a character
// or of two.
TEST_F(ReportFixture, ASplitLeavesCopiesOfTheWorkStringsAsTheyWere)
{
    const QStringList texts{
        "Stck=1,Typ=A,Q,Bac=4110,S,Ub=5,R,Fit=1",
        "Stck=12,Typ=LONGER-DESIGNATION,Sl=R1 R2 R3,Q,Bac=4110,Tec=1000,Vf=0,Pin=2,S,Ub=5,Ib=.1,F,Err=9,R,Tur=40,Fit=1/2",
        "Stck=2,Typ=B,Q,Bac=1,R,Fit=3",
        "Stck=3,Typ=\u20ac,Q,Bac=\u00e41,S,Ub=7,R,Fit=4",
        "Stck=1,Typ=A,Q,Bac=4110,S,Ub=5,R,Fit=1"};
    auto& w = prog().WorkStr;
    // The sections of each line as PosTrenn cuts them.
    std::vector<std::array<QString, 8>> expected;
    for (const QString& t : texts) {
        std::array<QString, 8> e;
        PosTrenn(t, e[0]);
        for (int slot = Slot::Ident; slot <= Slot::R; ++slot)
            e[size_t(slot - Slot::Ident + 1)] = QString(w[slot].constData(), w[slot].size());
        expected.push_back(e);
    }
    QpoLines lines;
    for (const QString& t : texts)
        (void)lines.appendWritten(t); // judged by the lines kept
    QString stc;
    std::array<QString, 8> held;
    std::array<QString, 8> heldText;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        lines.split(i, stc);
        EXPECT_EQ(stc, expected[size_t(i)][0]);
        for (int slot = Slot::Ident; slot <= Slot::R; ++slot)
            EXPECT_EQ(w[slot], expected[size_t(i)][size_t(slot - Slot::Ident + 1)]) << slot;
        // The copies taken at the line before have kept their text.
        for (size_t k = 0; k < held.size(); ++k)
            EXPECT_EQ(held[k], heldText[k]) << k;
        // Copies of every second line are held across the next split.
        held = {};
        heldText = {};
        if (i % 2 == 0) {
            held[0] = stc;
            for (int slot = Slot::Ident; slot <= Slot::R; ++slot)
                held[size_t(slot - Slot::Ident + 1)] = w[slot];
            for (size_t k = 0; k < held.size(); ++k)
                heldText[k] = QString(held[k].constData(), held[k].size());
        }
    }
}

// A line held one byte a character is looked at sixteen characters a step:
// the markers, look-alikes of them and the keys at every place against the
// steps answer as the text's own look-ups and PosTrenn, in lines of one byte
// a character and of two.
TEST_F(ReportFixture, SectionsAndKeysAtEveryPlaceOfTheScanSteps)
{
    for (const QString& wide : {QString(), QStringLiteral("\u20ac")}) {
        for (int lead = 0; lead < 20; ++lead) {
            const QString text = "Stck=2,Typ=" + wide + QString(lead, u'x') +
                                 ",Be=a,Sb,Q,Bac=1,Ex=1,S,Rw=1,Q,Z,2,F,Err=QslFehlt,R,Fit=1,Qm=Qsl,B,Be=b";
            SCOPED_TRACE(text.toStdString());
            expectSplitAsPosTrenn(text);
            QpoLines lines;
            (void)lines.appendWritten(text);
            EXPECT_EQ(lines.quantity(0), 2);
            EXPECT_EQ(lines.qm(0), QpoLines::Qm::Qsl);
            EXPECT_TRUE(lines.unexpandedSubList(0));
        }
    }
}

// A line a pass writes is kept as the next pass would read it from the file:
// characters the code page lacks as "?", and a line end inside the text
// ending a line there.
TEST_F(ReportFixture, AWrittenLineIsKeptAsTheFileGivesItBack)
{
    const QStringList written{QStringLiteral("Stck=1,Typ=W\u00e4rme,Q,Bac=1"),
                              QStringLiteral("Stck=1,Typ=\u20ac\u2122,Q,Bac=1"),
                              QStringLiteral("Stck=1,Typ=\u03a9\u0081,Q,Bac=1"),
                              QStringLiteral("Stck=1,Typ=A\rStck=2,Typ=B"),
                              QStringLiteral("Stck=3,Typ=C\n"),
                              QStringLiteral("Stck=4,Typ=D\r"),
                              QStringLiteral("Stck=5,Typ=E\r\nStck=6,Q,Bac=1"),
                              QString(),
                              // Lines the file gives back as they are, and odd ones beside them.
                              QStringLiteral("Stck= 7 ,Typ=X,Q,Bac=1,S,F,Err=9"),
                              QStringLiteral("Stck=8,Typ=\u00c4\u00ff,Q,Bac=1,B,Be=\u00a0x\u00a0"),
                              QStringLiteral("Stck=9,Typ=X,Q,Bac=1,R,Fit=\n2,Qm=Qsl,Err=QslFehlt"),
                              QStringLiteral("Stck=1,Typ=\u0080,S,Rw=1"),
                              QStringLiteral("Stck=1,Typ=\u009f\u0090,Q,Bac=1"),
                              QStringLiteral("Lnr=A3,Stck=1,Typ=L,Qm=Qsl,Err=QslZyklus,B,Code=1"),
                              QStringLiteral("Stck=2,Typ=X,Q,Bac=1,Be=") + QString(32100, u'y') + QStringLiteral(",R,Fit=1"),
                              QStringLiteral("Stck=3,Typ=X,Q,Bac=1,Be=") + QString(31975, u'y'),
                              QStringLiteral("Stck=4") + QChar(254),
                              QStringLiteral(","),
                              // A CR alone inside a stored line stays in it; one
                              // behind its end mark ends it.
                              QStringLiteral("*tck=1,Typ=A\rb"),
                              QStringLiteral("*Stck=1,Typ=A") + QChar(254) + QStringLiteral("\rStck=2"),
                              QStringLiteral("*\rStck=3")};
    const QString qpo = tp2 + QStringLiteral("/qpo");
    QpoLines kept;
    {
        QslLineWriter out;
        ASSERT_TRUE(out.open(qpo));
        for (const QString& text : written) {
            out.writeLine(text);
            (void)kept.appendWritten(text); // judged by the lines kept
        }
        out.close();
    }
    QpoLines read;
    QString error;
    ASSERT_TRUE(read.read(qpo, error));
    ASSERT_EQ(kept.size(), read.size());
    auto& w = prog().WorkStr;
    for (qsizetype i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        const QString text = read.line(i);
        EXPECT_EQ(kept.line(i), text);
        EXPECT_EQ(kept.quantity(i), numParam(text, QStringLiteral("Stck")));
        EXPECT_EQ(kept.qm(i), read.qm(i));
        EXPECT_EQ(kept.unexpandedSubList(i), isUnexpandedSubList(text));
        EXPECT_EQ(kept.narrow(i), read.narrow(i));
        if (kept.narrow(i)) {
            EXPECT_EQ(kept.fileBytes(i), read.fileBytes(i));
        }
        QString expectedStc;
        PosTrenn(text, expectedStc);
        const std::array<QString, 7> expected{w[2], w[3], w[4], w[5], w[6], w[7], w[8]};
        QString stc;
        kept.split(i, stc);
        EXPECT_EQ(stc, expectedStc);
        for (int slot = Slot::Ident; slot <= Slot::R; ++slot)
            EXPECT_EQ(w[slot], expected[size_t(slot - Slot::Ident)]) << slot;
    }
    EXPECT_EQ(kept.line(1), QStringLiteral("Stck=1,Typ=\u20ac\u2122,Q,Bac=1"));
    EXPECT_EQ(kept.line(2).mid(11, 1), QStringLiteral("?"));
    EXPECT_EQ(kept.line(4), QStringLiteral("Stck=2,Typ=B"));
    EXPECT_EQ(kept.quantity(4), 2);
}

// The lines a run hands to the report are the ones its sections walk: the
// file is not read.
TEST_F(ReportFixture, TheReportWalksTheLinesTheRunHandsOver)
{
    writeFile(tp2 + QStringLiteral("/qpo"), "from the file\r\n");
    auto written = std::make_shared<QpoLines>();
    (void)written->appendWritten(QStringLiteral("as the run wrote it")); // judged by the lines kept
    QString error;
    {
        const KeptQpoLines run(written);
        EXPECT_EQ(reportQpo(error)->line(0), "as the run wrote it");
    }
    EXPECT_FALSE(reportState().Qpo.lines);
    EXPECT_EQ(reportQpo(error)->line(0), "from the file");
}

} // namespace
