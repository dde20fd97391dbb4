/*
 * Gives the running program's component-file session, held among the subsystem states.
 */
#include "component_file/componentfilesession.h"
#include "frame/subsystemstates.h"

ComponentFileSession& componentFileSession()
{
    return subsystemStates().state<ComponentFileSession>();
}
