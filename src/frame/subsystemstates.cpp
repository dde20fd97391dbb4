#include "frame/subsystemstates.h"
#include "frame/links.h"

#include <QtGlobal>

#include <string>

namespace {
SubsystemStates* gStates = nullptr;
} // namespace

SubsystemStates& subsystemStates()
{
    // States that nobody installed would outlive the run that made them; every
    // entry point that installs a Program installs a set of states with it.
    if (!gStates)
        qFatal("TARN: a folder's state was asked for without an installed set of states "
               "(installSubsystemStates or ProgramScope missing)");
    return *gStates;
}

SubsystemStates* installSubsystemStates(SubsystemStates* states)
{
    SubsystemStates* prev = gStates;
    gStates = states;
    return prev;
}


void SubsystemStates::notMade(const char* typeName)
{
    qFatal("TARN: the state %s was not made by the program's start (makeSubsystemStates).",
           readableTypeName(typeName).c_str());
}

void SubsystemStates::twice(const char* typeName)
{
    qFatal("TARN: the state %s was made twice.", readableTypeName(typeName).c_str());
}
