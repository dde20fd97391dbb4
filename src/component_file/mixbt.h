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
// When a merge closes a durable change. Records in a scattered order touch most
// blocks and index pages, so every change costs about a rewrite of what it
// staged: a change is closed when the bytes it stages reach `bytes` (48 MB, which
// holds a component file of several 100,000 records whole), so that a merge
// of any size commits its data about once and its cost per record stays flat.
// The staged contents are held in memory (as text, two bytes a character), which
// the bound limits as well. `records` and `millis` (0: none) cut changes after a
// number of records or a time; a merge uses neither, tests take them to make
// small changes.
struct MergeBatch {
    qint64 bytes = 48 * 1024 * 1024;
    int records = 0;
    int millis = 0;
};
MergeBatch& mergeBatch();

bool MixBt(const QString& MixMode, const std::optional<QString>& BlAdr = std::nullopt,
           const std::optional<QString>& BlFormat = std::nullopt);
