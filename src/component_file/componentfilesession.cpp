#include "component_file/componentfilesession.h"
#include "frame/program.h"

ComponentFileSession& componentFileSession()
{
    std::shared_ptr<ComponentFileSession>& held = prog().Subsystems.held<ComponentFileSession>();
    if (!held)
        held = std::make_shared<ComponentFileSession>();
    return *held;
}
