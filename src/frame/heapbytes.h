#pragma once
#include <QString>
#include <QStringList>

// The heap bytes that what a cache keeps really holds, counted as glibc's
// allocator gives them, so that a bound in bytes bounds the memory a process
// uses and not only the characters of its texts (a short text holds several
// times its characters: its block's header and the allocator's word, rounded
// to sixteen bytes; a list holds a block of its own for its elements).

// The bytes the heap gives a block of n bytes: with malloc's word in front,
// rounded to its sixteen bytes, at least 32.
qsizetype heapBlock(qsizetype n);

// The bytes a text holds on the heap: its block's header, its room and the
// zero behind it; a text without a block of its own (null, or the shared
// empty one) holds none.
qsizetype heapBytes(const QString& s);

// The bytes a list of texts holds: its own block with its room, and each text's.
qsizetype heapBytes(const QStringList& list);

// The bytes of an entry of n bytes in a hash table, with the table's room for
// it (its spans grow by half as they fill).
qsizetype hashEntryBytes(qsizetype n);
