#pragma once
#include "calculation/runvalues.h"
#include "frame/program.h"
#include "frame/workslots.h"

// The run's values as the method list and the control list of the work strings
// hold them: the tests set a run up as the lists of a profile.
inline RunValues listedRunValues()
{
    return readRunValues(prog().WorkStr[Slot::GlPar], prog().WorkStr[Slot::SyPar]);
}
