#include "qlist/qliststate.h"
#include "frame/program.h"

#include <memory>

QlistState& qlistState()
{
    std::shared_ptr<QlistState>& held = prog().Subsystems.held<QlistState>();
    if (!held)
        held = std::make_shared<QlistState>();
    return *held;
}
