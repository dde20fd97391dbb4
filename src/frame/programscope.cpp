#include "frame/programscope.h"
#include "frame/interaction.h"
#include "frame/links.h"
#include "frame/program.h"
#include "frame/subsystemstates.h"

ProgramScope::ProgramScope()
    : mBatch(std::make_unique<BatchInteraction>()), mProgram(std::make_unique<Program>()),
      mPrevious(installProgram(mProgram.get())), mStates(std::make_unique<SubsystemStates>()),
      mPreviousStates(installSubsystemStates(mStates.get()))
{
    mProgram->ui = mBatch.get();
    links<StateLinks>().makeStates(*mStates);
}

ProgramScope::~ProgramScope()
{
    // The states go first, while their Program is still installed: a state
    // that closes a file as it goes may still read the program's settings.
    installSubsystemStates(mPreviousStates);
    mStates.reset();
    installProgram(mPrevious);
}
