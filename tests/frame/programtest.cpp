#include "frame/interaction.h"
#include "frame/programscope.h"
#include "frame/workslots.h"
#include "frame/program.h"
#include "frame/subsystemstates.h"
#include "component_file/componentfilesession.h"
#include "dialogue/beprogein.h"
#include "dialogue/dia.h"
#include "listing/listingfiles.h"
#include "printing/printjob.h"
#include "qlist/qldb.h"
#include "qlist/qliststate.h"
#include "report/reportstate.h"

#include <gtest/gtest.h>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// State that nobody installed must not be made up behind the caller's back: a
// tool or test that forgot to install a Program would otherwise share one hidden
// object with every other such caller and pass by accident.
TEST(ProgramDeathTest, ReachingTheStateWithoutAnInstalledProgramAborts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            installProgram(nullptr);
            prog();
        },
        "without an installed Program");
}

// Nor are the folders' states: a tool that installed a Program but no states
// would otherwise keep one run's print job or open files for the next.
TEST(ProgramDeathTest, ReachingAFoldersStateWithoutInstalledStatesAborts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            installSubsystemStates(nullptr);
            subsystemStates();
        },
        "without an installed set of states");
}

// Nor are answers: a Program whose installer set no interaction must not be
// answered by a hidden batch interaction (a batch run without its log, a window
// start without its windows).
TEST(ProgramDeathTest, AskingAProgramWithoutAnInteractionAborts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            ProgramScope scope;
            scope.program().ui = nullptr;
            ui();
        },
        "without an interaction");
}

// A scope answers without a person, with an interaction of its own: what one
// test's batch answers logged is not seen by the next.
TEST(ProgramTest, AScopeAnswersWithABatchInteractionOfItsOwn)
{
    Interaction* outer = &ui();
    {
        ProgramScope scope;
        auto* batch = dynamic_cast<BatchInteraction*>(&ui());
        ASSERT_NE(batch, nullptr);
        EXPECT_NE(static_cast<Interaction*>(batch), outer);
        EXPECT_EQ(ui().messageBox(QStringLiteral("1"), QStringLiteral("x"), Mb::YesNo), Mb::No);
        EXPECT_EQ(batch->logged.size(), 1);
    }
    ProgramScope next;
    auto* batch = dynamic_cast<BatchInteraction*>(&ui());
    ASSERT_NE(batch, nullptr);
    EXPECT_TRUE(batch->logged.isEmpty());
}

TEST(ProgramTest, ScopesNestAndRestoreTheProgramBefore)
{
    Program& outer = prog();
    {
        ProgramScope scope;
        EXPECT_EQ(&prog(), &scope.program());
        EXPECT_NE(&prog(), &outer);
        prog().WorkStr[Slot::SyPar] = QStringLiteral("inner");
    }
    EXPECT_EQ(&prog(), &outer);
    EXPECT_NE(outer.WorkStr[Slot::SyPar], QStringLiteral("inner"));
}

namespace {
// A state that notes when it goes; the log outlives the Program.
template <int N>
struct NotedState {
    explicit NotedState(std::vector<int>* log) : gone(log) {}
    ~NotedState() { gone->push_back(N); }
    std::vector<int>* gone;
};
} // namespace

// A state made later may use one made earlier while it goes (a print job that
// closes a file of a session), so they go in the reverse order of their making;
// a fresh ProgramScope starts every folder's state afresh and gives the outer
// states back when it ends.
TEST(ProgramTest, SubsystemStatesAreKeptPerProgramAndGoInReverseOrder)
{
    std::vector<int> gone;
    {
        ProgramScope scope;
        SubsystemStates& states = subsystemStates();
        states.make<NotedState<2>>(&gone);
        states.make<NotedState<1>>(&gone);
        states.make<NotedState<3>>(&gone);
        NotedState<1>* first = &states.state<NotedState<1>>();
        EXPECT_EQ(&states.state<NotedState<1>>(), first); // found again, not made anew
        ReportState* outerReport = &reportState();
        {
            ProgramScope inner;
            EXPECT_NE(&subsystemStates(), &states);
            EXPECT_NE(&reportState(), outerReport);
        }
        EXPECT_EQ(&subsystemStates(), &states);
        EXPECT_EQ(&reportState(), outerReport);
        EXPECT_TRUE(gone.empty());
    }
    EXPECT_EQ(gone, (std::vector<int>{3, 1, 2}));
}

// Every folder's state is there from the making of the Program on: asking for
// one finds it, whoever asks first.
TEST(ProgramTest, EveryFoldersStateIsMadeWithTheProgram)
{
    ProgramScope scope;
    EXPECT_NE(&componentFileSession(), nullptr);
    EXPECT_NE(&listingState(), nullptr);
    EXPECT_NE(&diaFields(), nullptr);
    EXPECT_NE(&frmBEProgEin::state(), nullptr);
    EXPECT_NE(&qlDbState(), nullptr);
    EXPECT_NE(&qlistState(), nullptr);
    EXPECT_NE(&printState(), nullptr);
    EXPECT_NE(&reportState(), nullptr);
}

// Asking never makes a state: one the start did not make is a fault that
// names it, and so is making one twice.
TEST(ProgramTestDeathTest, AStateNotMadeOrMadeTwiceIsAFaultThatNamesIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::vector<int> gone;
    ProgramScope scope;
    EXPECT_DEATH(subsystemStates().state<NotedState<7>>(), "NotedState<7>.*was not made");
    subsystemStates().make<NotedState<8>>(&gone);
    EXPECT_DEATH(subsystemStates().make<NotedState<8>>(&gone), "NotedState<8>.*made twice");
}

namespace {
// A state that asks, as it goes, for the state of type Asked.
template <class Asked>
struct AskingState {
    explicit AskingState(SubsystemStates* s) : states(s) {}
    ~AskingState() { (void)states->state<Asked>(); }
    SubsystemStates* states;
};
} // namespace

// A state made after another goes before it: the one that goes later and asks
// for it then meets the fault of a state not made, not the state gone, even
// when that state was found (and remembered) just before the set went.
TEST(ProgramTestDeathTest, AStateGoneIsNotFoundByOneThatGoesLater)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            SubsystemStates states;
            states.make<AskingState<NotedState<9>>>(&states);
            std::vector<int> gone;
            states.make<NotedState<9>>(&gone);
            (void)states.state<NotedState<9>>();
        },
        "NotedState<9>.*was not made");
}

namespace {
template <int N>
struct NumberedState {
    explicit NumberedState(int s) : set(s) {}
    int number = N;
    int set;
};

template <int... N>
void makeNumbered(SubsystemStates& states, int set, std::integer_sequence<int, N...>)
{
    (states.make<NumberedState<N>>(set), ...);
}

// The number and set of each state as the sets give them, the numbers asked
// in the order given, each of set a and then of set b.
template <int... N>
std::vector<std::pair<int, int>> foundStates(SubsystemStates& a, SubsystemStates& b, std::integer_sequence<int, N...>)
{
    std::vector<std::pair<int, int>> found;
    auto ask = [&found](SubsystemStates& states, auto* type) {
        using T = std::remove_pointer_t<decltype(type)>;
        const T& s = states.state<T>();
        found.emplace_back(s.number, s.set);
    };
    ((ask(a, static_cast<NumberedState<N>*>(nullptr)), ask(b, static_cast<NumberedState<N>*>(nullptr))), ...);
    return found;
}

template <int... N>
std::vector<std::pair<int, int>> expectedStates(std::integer_sequence<int, N...>)
{
    std::vector<std::pair<int, int>> expected;
    ((expected.emplace_back(N, 1), expected.emplace_back(N, 2)), ...);
    return expected;
}
} // namespace

// More states than a set remembers found ones, asked of two sets in turn and
// in changing orders, again and again: each answer is the state of the type
// asked, of the set asked, and a holder given a new state gives that one.
TEST(ProgramTest, EachStateIsFoundAsItsTypeAndSetHoldItWhateverWasAskedBefore)
{
    SubsystemStates a, b;
    const auto numbers = std::make_integer_sequence<int, 16>();
    makeNumbered(a, 1, numbers);
    makeNumbered(b, 2, numbers);
    const auto mixed = std::integer_sequence<int, 5, 13, 0, 8, 15, 3, 11, 6, 14, 1, 9, 4, 12, 2, 10, 7>();
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(foundStates(a, b, numbers), expectedStates(numbers)) << round;
        EXPECT_EQ(foundStates(a, b, mixed), expectedStates(mixed)) << round;
    }
    a.held<NumberedState<3>>() = std::make_shared<NumberedState<3>>(7);
    EXPECT_EQ(a.state<NumberedState<3>>().set, 7);
    EXPECT_EQ(b.state<NumberedState<3>>().set, 2);
}
