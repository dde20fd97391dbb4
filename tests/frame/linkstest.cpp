#include "app/links.h"
#include "common/testlinks.h"
#include "main_window/konfiguration.h"
#include "frame/links.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct NeverWiredLinks {
    std::function<void()> call;
};

struct ThreeLinks {
    std::function<void()> first;
    std::function<int(int)> second;
    std::shared_ptr<int> third;

    template <class F>
    void forEachLink(F&& f) const
    {
        f("first", first);
        f("second", second);
        f("third", third);
    }
};

ThreeLinks allBound()
{
    return ThreeLinks{[] {}, [](int n) { return n; }, std::make_shared<int>(1)};
}

// A field added to a struct and left out of its forEachLink, and a field visited
// in place of another.
struct FieldLeftOut {
    std::function<void()> first;
    std::function<int(int)> second;
    std::function<void()> added;

    template <class F>
    void forEachLink(F&& f) const
    {
        f("first", first);
        f("second", second);
    }
};
struct FieldVisitedTwice {
    std::function<void()> first;
    std::function<void()> second;

    template <class F>
    void forEachLink(F&& f) const
    {
        f("first", first);
        f("second", first);
    }
};

static_assert(linkFieldCount<ThreeLinks> == 3);
static_assert(linkFieldCount<FieldLeftOut> == 3);
static_assert(linkFieldCount<NeverWiredLinks> == 1);

// The test process runs with the program's set installed: a second installation
// beside it would let two sets answer for the same links, so it must not pass.
TEST(LinksDeathTest, ASecondInstallationWhileOneLivesAborts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            LinkSet other;
            const LinkSet::Installation second(other);
        },
        "second set of links");
}

// A link the program's wiring forgot is named, not silently taken as unbound.
TEST(LinksDeathTest, ALinkThatWasNotWiredAbortsNamingItsType)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(links<NeverWiredLinks>(), "NeverWiredLinks");
}

// A struct with one empty callable is refused at the installation, whichever
// field it is, and the message names the struct and the field.
class EmptyLinkDeathTest : public ::testing::TestWithParam<const char*> {};

TEST_P(EmptyLinkDeathTest, StopsTheInstallationNamingStructAndField)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string field = GetParam();
    ThreeLinks three = allBound();
    if (field == "first")
        three.first = nullptr;
    else if (field == "second")
        three.second = nullptr;
    else
        three.third.reset();
    LinkSet set;
    set.put(three);
    EXPECT_DEATH(const LinkSet::Installation installed(set), "ThreeLinks::" + field + " was not bound");
}

INSTANTIATE_TEST_SUITE_P(Fields, EmptyLinkDeathTest, ::testing::Values("first", "second", "third"));

// A field that forEachLink does not visit would escape the check of empty
// callables: the installation refuses the struct, bound or not, and names it.
TEST(LinksDeathTest, AFieldThatTheCheckDoesNotVisitStopsTheInstallation)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    {
        LinkSet set;
        set.put(FieldLeftOut{[] {}, [](int n) { return n; }, nullptr});
        EXPECT_DEATH(const LinkSet::Installation installed(set), "FieldLeftOut have 3 fields, .* visits 2");
    }
    {
        LinkSet set;
        set.put(FieldVisitedTwice{[] {}, nullptr});
        EXPECT_DEATH(const LinkSet::Installation installed(set), "FieldVisitedTwice have 2 fields, .* visits 1");
    }
}

// The program's own wiring binds every callable of every struct, also without
// a system printer (the test process and a machine without a print system).
TEST(Links, TheProgramsWiringBindsEveryCallable)
{
    const LinkSet set = wireLinks();
    set.checkVisited([](const char* type, std::size_t fields, std::size_t visited) {
        ADD_FAILURE() << readableTypeName(type) << ": " << fields << " fields, " << visited << " visited";
    });
    set.checkBound([](const char* type, const char* field) {
        ADD_FAILURE() << "unbound: " << type << "::" << field;
    });
}

// A test's replacement is read at the next use, the links it leaves alone stay
// the program's, and the program's set comes back at the end.
TEST(Links, AReplacedLinkIsReadAtOnceAndTheProgramsSetComesBack)
{
    ASSERT_EQ(LinkSet::installed(), &programLinks());
    {
        ReplacedLinks replaced;
        int printed = 0;
        replaced.edit<KonfigPrinting>().PrTestSeite = [&printed] { ++printed; };
        links<KonfigPrinting>().PrTestSeite();
        EXPECT_EQ(printed, 1);
        EXPECT_TRUE(links<KonfigPrinting>().checkPrintArea);
    }
    EXPECT_EQ(LinkSet::installed(), &programLinks());
}

} // namespace
