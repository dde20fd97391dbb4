#include "compfilefixture.h"
#include "common/testlinks.h"
#include "component_file/recordcheck.h"

// A run checks every record it reads, and the check of a key is remembered by
// the key's text: keys that a short hash cannot tell apart, and keys met again
// in other records, must still be checked each by its own kind.
namespace {

struct RkcCase {
    const char* name;
    QString record;
    QString problem; // empty: accepted
};

class RkcRecordKeys : public ::testing::Test {
protected:
    void SetUp() override { sp.program().LangNr = 2; }
    testutil::ScriptedProgram sp;
};

// In the order given, and then once more: the second time every key is one
// already met.
void rkcExpectInOrder(const std::vector<RkcCase>& cases)
{
    for (int round = 0; round < 2; ++round)
        for (const RkcCase& c : cases)
            EXPECT_EQ(recordValueProblem(c.record).toStdString(), c.problem.toStdString()) << c.name << " (round " << round << ")";
}

// "Pin" and "PjO", "Stck" and "StdL" give the same sum of characters times
// powers of 31: a table that told keys apart by such a sum alone would check
// the one by the other's kind.
TEST_F(RkcRecordKeys, KeysOfOneHashAreCheckedEachByItsOwnKind)
{
    rkcExpectInOrder({
        {"countFirst", "Typ=R1,Q,Bac=4111,Pin=2.5", "Pin: \"2.5\" is not a whole number; a count is counted"},
        {"textAfterCount", "Typ=R1,Q,Bac=4111,PjO=2.5", ""},
        {"textFirst", "Typ=R1,Q,Bac=4111,StdL=x", ""},
        {"quantityAfterText", "Typ=R1,Q,Bac=4111,StdL=x,Stck=x", "Stck: \"x\" is not a number"},
    });
}

// The same key in many records, beside the pi mark and a key in braces: what
// a record refuses does not depend on the records checked before it.
TEST_F(RkcRecordKeys, KeysMetAgainAreCheckedAsAtFirst)
{
    rkcExpectInOrder({
        {"acceptedCount", "Typ=R1,Q,Bac=4111,Pin=4", ""},
        {"refusedCount", "Typ=R1,Q,Bac=4111,Pin=2.5", "Pin: \"2.5\" is not a whole number; a count is counted"},
        {"piMark", QString::fromUtf8("Typ=R1,Q,Bac=4111,\u00e3qem=0"), QString::fromUtf8("\u03c0qem: \"0\" is no pi factor; it is above 0 (0 would take the device "
                                   "family out of the total)")},
        {"piMarkAccepted", QString::fromUtf8("Typ=R1,Q,Bac=4111,\u00e3qem=2"), ""},
        {"braces", "Typ=R1,Q,Bac=4111,{pi}qem=5", QString::fromUtf8("{pi}qem: a record holds the key with the pi sign (\u03c0qem); written so, the "
                           "calculation does not read it")},
        {"bracesAfterPiMark", "Typ=R1,Q,Bac=4111, {pi}qem =2", QString::fromUtf8("{pi}qem: a record holds the key with the pi sign (\u03c0qem); written so, the "
                           "calculation does not read it")},
        {"unknownKeyNumber", "Typ=R1,Q,Bac=4111,Xyz=1E39", "Number out of range: Xyz=1E39"},
        {"unknownKeyText", "Typ=R1,Q,Bac=4111,Xyz=abc", ""},
    });
}

} // namespace
