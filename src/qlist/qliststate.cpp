#include "qlist/qliststate.h"
#include "frame/program.h"
#include "frame/subsystemstates.h"

#include <memory>

QlistState& qlistState()
{
    std::shared_ptr<QlistState>& held = subsystemStates().held<QlistState>();
    if (!held)
        held = std::make_shared<QlistState>();
    return *held;
}
