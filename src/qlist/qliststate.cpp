/*
 * Returns the Q-list layer's state, kept with the other subsystem states of the running program.
 */
#include "qlist/qliststate.h"
#include "frame/subsystemstates.h"

QlistState& qlistState()
{
    return subsystemStates().state<QlistState>();
}
