#pragma once
#include <QString>
#include <array>

class QslLineReader;

// "FEHL" no file at path, "LEER" empty file, "FREI" a deleted Q-list, else empty.
QString QslDateiStatus(const QString& path);

// QslDateiStatus, reading the file through r. With whole, a Q-list file to
// expand (the state empty) is left in r read whole and at its first line, so
// that its head and lines are taken without reading it again.
QString qslFileState(const QString& path, QslLineReader& r, bool whole);

// Mode "Del" empties the fields 1..9 of rec; any other mode does nothing.
void RecLeeren(const QString& mode, std::array<QString, 10>& rec);
