#pragma once
#include <QString>

// Rebuilds the name index of the internal component file from its block files,
// under the file's exclusive lock. The new index is built in a private folder and
// replaces the old one only when it is complete: a cancel, or a key the index
// cannot take, keeps the old index. Problems go to "NeuInhBE.err" in the current
// directory and to the message list. A record whose data the merge refuses
// (recordDataProblem) is named there and indexed all the same, so that a run
// can name it and the component editor can open it to be corrected.
void NeuInh();

// Removes the private folder of a rebuild that was killed ("neuinh.tmp" in the
// internal component file), at the start: only while no copy of the program
// holds the component file (a running rebuild holds it for its whole work) and
// no interrupted switch of indexes still needs the folder's new pages.
void removeRebuildLeftovers();

// The menu commands of the component file: "be.mixbl", "be.mixdat" (merge) and
// "be.db" (index rebuild, after the user confirms). False for any other key.
[[nodiscard]] bool RunComponentFileCommand(const QString& key);
