#pragma once
#include <memory>

class BatchInteraction;
class SubsystemStates;
struct Program;

// Installs a fresh Program for the lifetime of the scope (tests, tools). Its
// interaction is a BatchInteraction that the scope owns (no person: messages
// answered and logged in memory, choices cancelled), so that code run in the
// scope never waits for a person; a test that answers questions itself sets
// program().ui to its own interaction. The scope has a fresh set of the
// folders' states, made by the program's links (StateLinks), which must be
// installed.
class ProgramScope {
public:
    ProgramScope();
    ~ProgramScope();
    Program& program() { return *mProgram; }

private:
    std::unique_ptr<BatchInteraction> mBatch;
    std::unique_ptr<Program> mProgram;
    Program* mPrevious;
    // Made after the Program, so that the states go before it.
    std::unique_ptr<SubsystemStates> mStates;
    SubsystemStates* mPreviousStates;
};
