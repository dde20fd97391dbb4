#pragma once
#include <QString>

// Opening the component files of the configuration, and making a fresh index.

// Loads the settings Tp1, Tp2, Bin, Bex, Sin, Sex and (with loadIndex) the two top
// index pages. False (the user was told which file) when the internal file has no
// top page, or a top page cannot be read or is damaged. The index rebuild loads
// the settings only: a damaged index is what it mends.
[[nodiscard]] bool InitBtDatei(bool loadIndex = true);

// Deletes the index of the component file in directory, writes a fresh header
// and a fresh empty index, and returns the fresh header text in header. Resets
// the internal page cache. False (after message 29) when the fresh header or a
// fresh page could not be written.
[[nodiscard]] bool InitInh(const QString& directory, QString& header);
