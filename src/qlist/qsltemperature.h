#pragma once
#include <QString>

// A position is computed at the run's ambient temperature Tu plus the
// temperature differences (Dtu) of every sub-list line that encloses it and
// its own. That sum is a temperature difference like each of its parts, with
// the same plausible range (-300 to 300 K); the run checks it with the
// temperature it forms (calculation/conditions.h). A list does not know the Tu
// of a run nor the lists that will use it, but it knows its sub-lists: the
// Q-list editor (popup and save check) and the import check a sub-list line
// by the sums it opens, its own Dtu plus those of the lines below it at any
// depth, down to every position.
//
// What is wrong with the sums of the sub-list line (a stored position line
// with "Qm=Qsl", without its comment) in the Q-list database of letter qz: the
// refusal of the largest sum in size, naming the lists it passes and its
// parts ("Dtu: "-560" is above ...: Dtu -280 + Dtu -280 (CHANNEL (A6)) = -560
// K"); empty when every sum holds, for any other line, and for a locked one.
// Sub-lists that are not found, and circles, add nothing (the expansion names
// them); a list is read once however often it is used.
QString subListTemperatureProblem(const QString& line, const QString& qz);
