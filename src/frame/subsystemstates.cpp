#include "frame/subsystemstates.h"

#include <QtGlobal>

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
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

namespace {
std::string readableType(const char* typeName)
{
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(typeName, nullptr, nullptr, &status),
                                                          std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(typeName);
}
} // namespace

void SubsystemStates::notMade(const char* typeName)
{
    qFatal("TARN: the state %s was not made by the program's start (makeSubsystemStates).",
           readableType(typeName).c_str());
}

void SubsystemStates::twice(const char* typeName)
{
    qFatal("TARN: the state %s was made twice.", readableType(typeName).c_str());
}
