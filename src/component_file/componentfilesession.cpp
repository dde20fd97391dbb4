#include "component_file/componentfilesession.h"
#include "frame/program.h"
#include "frame/subsystemstates.h"

ComponentFileSession& componentFileSession()
{
    std::shared_ptr<ComponentFileSession>& held = subsystemStates().held<ComponentFileSession>();
    if (!held)
        held = std::make_shared<ComponentFileSession>();
    return *held;
}
