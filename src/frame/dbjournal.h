#pragma once
#include <QString>

// The roll-back journal that SQLite keeps beside a database ("<file>-journal")
// while a writer changes it, and that stays behind when the writer ends in the
// middle of the change (a "hot" journal): whoever opens the database next
// rolls the change back from it.
//
// A journal names no database. SQLite's own checks (its header's magic
// number, the check sum of each page it holds, computed with a number of the
// journal's own) hold for the journal of any database, so a journal that a
// restore from a backup or a copy put beside another database (a mispaired
// journal) is rolled back into it all the same and writes that database's
// pages over this one's. So a journal is applied only when it belongs to the
// database, and that is told by what its roll-back gives: it is tried first
// on a private copy of both files, and the journal belongs when the copy,
// rolled back, passes SQLite's integrity check and holds the same tables,
// indexes, views and triggers (by kind and name) as the database holds now
// (where the database as it stands cannot be read, any sound result will do:
// a writer killed while it made the database leaves it so). A journal of
// another copy of the same database (the same tables) cannot be told apart
// from its own this way.

// What stands beside the database under its journal's name.
struct JournalBeside {
    enum State {
        None,    // no journal, or an empty one (nothing to roll back)
        NotHot,  // a journal that a writer still works with, or that holds nothing to roll back
        Hot,     // a writer ended in the middle of a change: the journal is to be rolled back
        NoFile,  // no regular file (a link, a device, a folder): no journal SQLite made
    };
    State state = None;
    QString journal; // native path
};
[[nodiscard]] JournalBeside journalBeside(const QString& nativeDb);

// Whether a hot journal belongs to the database, tried on a copy of both.
struct JournalTrial {
    bool belongs = false;
    QString why;     // why it does not belong, for the user
    QString failure; // the trial could not be made: the system's reason (neither belongs nor not)
};
[[nodiscard]] JournalTrial tryJournal(const QString& nativeDb, const QString& nativeJournal);

// What SQLite's integrity check finds wrong with the database (its first
// findings), or an empty text when it is sound.
[[nodiscard]] QString databaseDamage(const QString& nativeDb);
