#pragma once
#include <QList>
#include <QString>
#include <optional>

// Merging component records into the internal component file.
//   "be.mixbl":  one file of records: a block file (one record per line), or,
//                with an import profile, a text file in another column layout
//   "be.mixdat": every block of another component file (chosen by the user)
// Every record is checked, looked up against the internal index and added with
// AddBt; what is refused is written to "MixBT.log" in Tp2 (and to the message
// list in an interactive run). blockFile and profile are given by the batch
// switch "/mb"; the menu passes neither (the user chooses the file).
// Nothing is written when the internal file or its index cannot be read. Every
// record must pass recordRefusal. True when the run went through and no record
// was refused (records found in the file already are no failure).

[[nodiscard]] bool MixBt(const QString& MixMode, const std::optional<QString>& BlAdr = std::nullopt,
           const std::optional<QString>& BlFormat = std::nullopt);
