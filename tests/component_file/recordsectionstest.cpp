#include "common/testutil.h"
#include "component_file/btrecord.h"
#include "frame/program.h"
#include "frame/workslots.h"

#include <gtest/gtest.h>

// A reader that takes a record's sections by their places (the completion)
// gets what BtdTrenn puts into the work strings: the same identity, each
// section null where the record has none and empty where it is empty, in
// every order and overlap of the markers; a record holding BtdTrenn's own
// mark is left to BtdTrenn.
namespace {

// The identity and the Q, Z and B sections a record is cut into; a null
// text where the record has no such section.
struct RecordSectionsRow {
    const char* name;
    QString record;
    QString identity, q, z, b;
};
void PrintTo(const RecordSectionsRow& r, std::ostream* os) { *os << r.name; }

class RecordSectionsCut : public ::testing::TestWithParam<RecordSectionsRow> {};

// The text at a place, null where there is none.
QString recordSectionsText(const QString& record, const RecordSections::Place& at)
{
    return at.from < 0 ? QString() : record.mid(at.from, at.size);
}

void recordSectionsExpect(const QString& text, const QString& expected)
{
    EXPECT_EQ(text, expected);
    EXPECT_EQ(text.isNull(), expected.isNull());
}

TEST_P(RecordSectionsCut, AsTheWorkStringsGetThem)
{
    testutil::ScriptedProgram sp;
    const RecordSectionsRow& row = GetParam();
    RecordSections sections;
    ASSERT_TRUE(recordSections(row.record, sections));
    BtdTrenn(row.record);
    const auto& w = sp.program().WorkStr;
    EXPECT_EQ(row.record.left(sections.identity), row.identity);
    EXPECT_EQ(w[Slot::Ident], row.identity);
    const int sectionSlots[] = {Slot::Q, Slot::Z, Slot::B};
    const QString expected[] = {row.q, row.z, row.b};
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        recordSectionsExpect(recordSectionsText(row.record, sections.section[k]), expected[k]);
        recordSectionsExpect(w[sectionSlots[k]], expected[k]);
    }
}

const QString recordSectionsEmpty = QStringLiteral("");

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordSectionsCut,
    ::testing::Values(
        RecordSectionsRow{"noMarkers", QStringLiteral("Typ=A,Yk=B"), QStringLiteral("Typ=A,Yk=B"), {}, {}, {}},
        RecordSectionsRow{"dataOnly", QStringLiteral("Typ=R1,Q,Bac=4111,Vf=1"), QStringLiteral("Typ=R1"),
                          QStringLiteral("Bac=4111,Vf=1"), {}, {}},
        RecordSectionsRow{"allSections", QStringLiteral("Typ=R1,Q,Bac=41,Z,Bac=11,B,x"), QStringLiteral("Typ=R1"),
                          QStringLiteral("Bac=41"), QStringLiteral("Bac=11"), QStringLiteral("x")},
        RecordSectionsRow{"textBeforeData", QStringLiteral("Typ=R1,B,Text,Q,Bac=41"), QStringLiteral("Typ=R1"),
                          QStringLiteral("Bac=41"), {}, QStringLiteral("Text")},
        RecordSectionsRow{"startsWithMarker", QStringLiteral(",Q,Bac=41"), recordSectionsEmpty,
                          QStringLiteral("Bac=41"), {}, {}},
        RecordSectionsRow{"markerInDescription", QStringLiteral("Typ=R1,Q,Bac=41,B,a,Z,b"), QStringLiteral("Typ=R1"),
                          QStringLiteral("Bac=41"), QStringLiteral("b"), QStringLiteral("a")},
        RecordSectionsRow{"emptyData", QStringLiteral("Typ=R1,Q,,Z,Bac=11"), QStringLiteral("Typ=R1"),
                          recordSectionsEmpty, QStringLiteral("Bac=11"), {}},
        RecordSectionsRow{"emptyDataAtTheEnd", QStringLiteral("Typ=R1,Q,"), QStringLiteral("Typ=R1"),
                          recordSectionsEmpty, {}, {}},
        // A marker cut into by the next one (",Q,Z,") gives no section.
        RecordSectionsRow{"adjacentMarkers", QStringLiteral("Typ=R1,Q,Z,Bac=11"), QStringLiteral("Typ=R1"), {},
                          QStringLiteral("Bac=11"), {}},
        // A later marker whose closing comma is an earlier one's mark is no
        // marker there: the next one of its kind counts.
        RecordSectionsRow{"markerEndingAtAnEarlierMark", QStringLiteral("Typ=R1,Z,Q,Bac=41,Z,t"),
                          QStringLiteral("Typ=R1,Z"), QStringLiteral("Bac=41"), QStringLiteral("t"), {}},
        RecordSectionsRow{"descriptionEndingAtTheSubComponents", QStringLiteral("Typ=R1,B,Z,Bac=11"),
                          QStringLiteral("Typ=R1,B"), {}, QStringLiteral("Bac=11"), {}},
        RecordSectionsRow{"markerCutByTheEnd", QStringLiteral("Typ=R1,Q,Bac=41,B"), QStringLiteral("Typ=R1"),
                          QStringLiteral("Bac=41,B"), {}, {}}),
    [](const auto& i) { return std::string(i.param.name); });

// Where a marker ",letter," stands first in a text, or -1; its commas are
// looked for sixteen characters at a step, so markers stand on either side of
// a step's end, at the end, and cut by it.
struct SectionMarkRow {
    const char* name;
    QString text;
    char16_t letter;
    qsizetype at;
};
void PrintTo(const SectionMarkRow& r, std::ostream* os) { *os << r.name; }
class SectionMarkOfText : public ::testing::TestWithParam<SectionMarkRow> {};

TEST_P(SectionMarkOfText, IsTheFirstMarker)
{
    EXPECT_EQ(sectionMark(GetParam().text, GetParam().letter), GetParam().at);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SectionMarkOfText,
    ::testing::Values(SectionMarkRow{"data", QStringLiteral("Typ=R1,Q,Bac=41"), u'Q', 6},
                      SectionMarkRow{"otherLetter", QStringLiteral("Typ=R1,Q,Bac=41"), u'Z', -1},
                      SectionMarkRow{"commaEndingAStep", QStringLiteral("Typ=ABCDEFGHIJK,Q,x"), u'Q', 15},
                      SectionMarkRow{"markerOverAStep", QStringLiteral("Typ=ABCDEFGHIJ,Q,x"), u'Q', 14},
                      SectionMarkRow{"commaBeginningAStep", QStringLiteral("Typ=ABCDEFGHIJKL,Z,x"), u'Z', 16},
                      SectionMarkRow{"inALaterStep", QStringLiteral("Typ=R1,Be=") + QString(40, u'x') + QStringLiteral(",B,t"),
                                     u'B', 50},
                      SectionMarkRow{"atTheEnd", QStringLiteral("Typ=ABCDEFGHIJKLMNOPQRSTUV,Q,"), u'Q', 26},
                      SectionMarkRow{"cutByTheEnd", QStringLiteral("Typ=ABCDEFGHIJKLMNOPQRSTUVW,Q"), u'Q', -1},
                      SectionMarkRow{"nearMissesFirst", QStringLiteral("a,Q;,Qx,q,,Z,Q,,b,c,d,e,f,g,h,Q,"), u'Q', 12},
                      SectionMarkRow{"commasOnly", QStringLiteral("a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r"), u'Q', -1},
                      SectionMarkRow{"empty", QString(), u'Q', -1}),
    [](const auto& i) { return std::string(i.param.name); });

// A record holding the split mark (code 4) is not cut by its places: BtdTrenn
// splits it at that mark too.
TEST(RecordSectionsSplitMark, LeavesTheRecordToBtdTrenn)
{
    RecordSections sections;
    EXPECT_FALSE(recordSections(QStringLiteral("Typ=R1") + QChar(4) + QStringLiteral("x,Q,Bac=41,B,t"), sections));
    // Without a marker there is nothing to split: the record is its identity.
    const QString plain = QStringLiteral("Typ=R1") + QChar(4) + QStringLiteral("x");
    ASSERT_TRUE(recordSections(plain, sections));
    EXPECT_EQ(sections.identity, plain.size());
}

} // namespace
