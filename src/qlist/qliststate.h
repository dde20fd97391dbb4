#pragma once

class QslEditGrid;

// The Q-list editor as the Q-list layer sees it: the line grid of the open
// editor (the check reads a Q-list from it, new positions go into it); null while
// no editor is open. One of the folders' states (frame/subsystemstates.h);
// reached through qlistState().
struct QlistState {
    QslEditGrid* QslEdit = nullptr;
};

// The state of the running program (made at the start with the Program).
QlistState& qlistState();
