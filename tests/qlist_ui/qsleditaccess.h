#pragma once
#include "qlist_ui/qsledit.h"

// States of the Q-list editor's model that the tests set where no event of the
// window leads to them, reached as the model's friend.
struct QslEditModelTestAccess {
    // A row's text as an edit or a command leaves it (the changed flag stays).
    static void setRow(QslEditModel& m, int r, const QString& text) { m.mRows.mState.rows[r] = text; }
    static void setChanged(QslEditModel& m, bool changed) { m.mRows.mState.qslChanged = changed; }
};
