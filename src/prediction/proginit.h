#pragma once
#include "calculation/runvalues.h"

#include <QString>
#include <functional>

// Prepares every prediction: checks that the header of the internal component
// file can be read (a warning only), reloads the component-file settings and
// the top index pages, recreates the listing files "c.tmp" and "t.tmp" empty
// and empties the method list. False when the index pages cannot be loaded;
// the caller then stops.
[[nodiscard]] bool ProgInit();

// ProgInit for a window that predicts and enters stress data for as long as it
// is open (the Q-list editor): each call is ProgInit, and the listing files it
// made stay until the last copy of the returned function goes with the window.
// A prediction started from the window leaves them open, as its stress entry
// writes its check listing into them afterwards.
std::function<bool()> keptProgInit();

// The run's values read from the profile's work strings (gl, sy) into out; a
// value that cannot be used is said in a message naming its key, and false
// stops the prediction before anything is computed.
[[nodiscard]] bool readUsableRunValues(const QString& gl, const QString& sy, RunValues& out);

// Tells the user of the rows of the rate tables that gave components no rate
// because they hold a rate of 0 (calculation/systdb.h): each row by its class,
// technology and complexity, with the table and its rates. Nothing when there
// are none.
void tellZeroRateRows();
