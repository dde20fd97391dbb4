#include "prediction/recordsread.h"

#include <gtest/gtest.h>

// A record read keeps its Q section and its type as places in its text. Set
// by its place (the record's sections as found) or by its text (the work
// strings' split), a section gives the same text, null where the record has
// none and empty where it is empty, and holds the same heap.
namespace {

struct RecordPlaceRow {
    const char* name;
    QString record;
    qsizetype from; // -1: none
    qsizetype size;
};
void PrintTo(const RecordPlaceRow& r, std::ostream* os) { *os << r.name; }

class RecordPlaceOfText : public ::testing::TestWithParam<RecordPlaceRow> {};

TEST_P(RecordPlaceOfText, GivesWhatTheTextGives)
{
    const RecordPlaceRow& row = GetParam();
    const QString text = row.from < 0 ? QString() : row.record.mid(row.from, row.size);
    RecordRead byText, byPlace;
    byText.record = byPlace.record = row.record;
    byText.setQ(text);
    byText.setType(text);
    byPlace.setQAt(row.from, row.size);
    byPlace.setTypeAt(row.from, row.size);
    for (const auto& [fromText, fromPlace] : {std::pair{byText.q(), byPlace.q()}, {byText.type(), byPlace.type()}}) {
        EXPECT_EQ(fromPlace.isNull(), fromText.isNull());
        EXPECT_EQ(fromPlace, fromText);
        EXPECT_EQ(fromPlace.toString(), text);
    }
    EXPECT_EQ(byPlace.heapBytes(), byText.heapBytes());
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordPlaceOfText,
                         ::testing::Values(RecordPlaceRow{"none", QStringLiteral("Typ=R1"), -1, 0},
                                           RecordPlaceRow{"emptyAtTheEnd", QStringLiteral("Typ=R1,Q,"), 9, 0},
                                           RecordPlaceRow{"emptyInside", QStringLiteral("Typ=R1,Q,,Z,x"), 9, 0},
                                           RecordPlaceRow{"data", QStringLiteral("Typ=R1,Q,Bac=41,Vf=1"), 9, 11},
                                           RecordPlaceRow{"textMetEarlier", QStringLiteral("Typ=41,Q,41"), 9, 2},
                                           RecordPlaceRow{"type", QStringLiteral("Typ=R1,Q,Bac=41"), 4, 2}),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
