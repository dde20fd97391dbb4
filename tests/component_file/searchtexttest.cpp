#include "component_file/btsuch.h"
#include "frame/markers.h"

#include <gtest/gtest.h>

// The designation text under which the completion counts and finds the
// positions of a component: every Yk, An and Typ value in the order of the
// items, each behind its kind's letter, trimmed as the parameter functions
// trim it; no text (null) for an identity with an end mark or too long to be
// read in one walk.
namespace {

struct SearchTextRow {
    const char* name;
    QString identity;
    QString text; // null: none
};
void PrintTo(const SearchTextRow& r, std::ostream* os) { *os << r.name; }

class SearchTextOfIdentity : public ::testing::TestWithParam<SearchTextRow> {};

// The same identity padded by a description item to size characters.
QString searchTextPadded(const QString& identity, qsizetype size)
{
    const QString item = QStringLiteral(",Be=");
    return identity + item + QString(size - identity.size() - item.size(), u'x');
}

TEST_P(SearchTextOfIdentity, HoldsEachDesignationValueOnce)
{
    const SearchTextRow& row = GetParam();
    const QString text = componentSearchText(row.identity);
    EXPECT_EQ(text.isNull(), row.text.isNull());
    EXPECT_EQ(text, row.text);
    // The buffer the completion reuses from one position to the next gives
    // the same text after a longer one was made in it.
    SearchTextBuffer buffer;
    ASSERT_TRUE(componentSearchText(QStringLiteral("Typ=") + QString(600, u'L'), buffer));
    EXPECT_EQ(componentSearchText(row.identity, buffer), !row.text.isNull());
    EXPECT_EQ(QStringView(buffer.constData(), buffer.size()), QStringView(row.text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchTextOfIdentity,
    ::testing::Values(
        SearchTextRow{"positionItems", QStringLiteral("Stck=2,Typ=B000001,Sl=R2 R3"), QStringLiteral("#TB000001,")},
        SearchTextRow{"everyKindInItsOrder", QStringLiteral("An=U1,Yk=A1,Typ=T1,Typ=T2"),
                      QStringLiteral("#AU1,SA1,TT1,TT2,")},
        SearchTextRow{"blanksTrimmed", QStringLiteral("Typ= R1 ,An=\tU7\r"), QStringLiteral("#TR1,AU7,")},
        SearchTextRow{"unicodeBlankTrimmed", QStringLiteral("Typ=\u00A0R1\u2003"), QStringLiteral("#TR1,")},
        SearchTextRow{"blankInsideKept", QStringLiteral("Typ=R 1"), QStringLiteral("#TR 1,")},
        SearchTextRow{"emptyValues", QStringLiteral("Yk=,Typ= ,An="), QStringLiteral("#S,T,A,")},
        SearchTextRow{"otherItemsPassed", QStringLiteral("Typ,TypX=1,Ty=2,YK=3,an=4,XTyp=5,Yk,A=6,Typ=R1"),
                      QStringLiteral("#TR1,")},
        SearchTextRow{"emptyItems", QStringLiteral(",,Typ=R1,"), QStringLiteral("#TR1,")},
        SearchTextRow{"noItems", QString(), QStringLiteral("#")},
        SearchTextRow{"valueLongerThanTheBuffer", QStringLiteral("Typ=") + QString(300, u'v'),
                      QStringLiteral("#T") + QString(300, u'v') + u','},
        // The walk looks at sixteen characters a step: items and end marks
        // on either side of a step's end.
        SearchTextRow{"commaEndingAStep", QStringLiteral("Typ=ABCDEFGHIJK,Typ=Z"), QStringLiteral("#TABCDEFGHIJK,TZ,")},
        SearchTextRow{"commaBeginningAStep", QStringLiteral("Typ=ABCDEFGHIJKL,Typ=Z"),
                      QStringLiteral("#TABCDEFGHIJKL,TZ,")},
        SearchTextRow{"itemsOverSteps", QStringLiteral("Stck=1,Sl=R1 R2,Typ=ABCDEFGHIJ,An=U7,Be=xyz,Yk= 9 "),
                      QStringLiteral("#TABCDEFGHIJ,AU7,S9,")},
        SearchTextRow{"endMarkInTheFirstStep",
                      QStringLiteral("Typ=R1,Sl=R1") + EndeZeichen + QStringLiteral(" R2 R3 R4 R5 R6 R7 R8 R9"), QString()},
        SearchTextRow{"endMarkInALaterStep",
                      QStringLiteral("Typ=R1,Sl=R1 R2 R3") + EndeZeichen + QStringLiteral(" R4 R5 R6 R7 R8 R9,An=1"),
                      QString()},
        SearchTextRow{"endMarkBehind", QStringLiteral("Typ=R1") + EndeZeichen, QString()},
        SearchTextRow{"endMarkInAnotherItem", QStringLiteral("Typ=R1,Be=a") + EndeZeichen + QStringLiteral("b"),
                      QString()},
        SearchTextRow{"longestWalked", searchTextPadded(QStringLiteral("Typ=R1"), 32766), QStringLiteral("#TR1,")},
        SearchTextRow{"tooLongToWalk", searchTextPadded(QStringLiteral("Typ=R1"), 32767), QString()}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
