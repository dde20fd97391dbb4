#pragma once

class SubsystemStates;

// Makes the state of every folder into an empty set, in the program's fixed
// order: the component-file session first (it goes last), then the listing
// files, the dialogue, the Q-list slots and Q-list state, the print job and the
// report.
void makeSubsystemStates(SubsystemStates& states);
