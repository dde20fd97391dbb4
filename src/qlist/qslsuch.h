#pragma once
#include "qlist/qldb.h"

#include <QString>
#include <optional>

// Finds a Q-list of database letter by the first designation given: number, type,
// item number with stand, user number. Mode "Pro" reads them from the control list
// (WorkStr 0: Qlnr, Qtyp, Qyk, Qan; an item number whose stand is not stored finds
// the highest stored stand); any other mode from designation (Ln, Typ, Yk, An).
// On return designation holds the found number (empty: none, "ERROR": malformed
// item number). status: empty when found and usable (path set to its file),
// "ABBRUCH" when not found, marked deleted in the database (message
// "qslgeloescht"), named otherwise in its file's head than in its row (message
// "qslkopfzeile") or the database could not be opened, "FEHL", "LEER" or
// "FREI" for a missing, empty or deleted file (message 101; path emptied). Without
// any designation: empty status, no message, path untouched.
void QslSuch(const QString& mode, const QString& letter, QString& designation, QString& path, QString& status);

// Whether the Q-list of number (5 digits) in the database of letter, found
// there by key, can be taken as it stands, as every path that reads a whole
// list takes it (the prediction, the fault check, the printout): empty when
// it can; "FEHL", "LEER" or "FREI" for a missing, empty or deleted file
// (message 101 naming key and letter); "ABBRUCH" when its row is marked
// deleted (message "qslgeloescht"), its head names it otherwise than its row
// (message "qslkopfzeile") or the database cannot be opened. deleted: whether
// the row is marked deleted, when the caller has read it already.
QString usableQslState(const QString& letter, const QString& number, const QString& key, bool deleted);
QString usableQslState(const QString& letter, const QString& number, const QString& key);

// Whether the head of the Q-list file (Typ, Yk, An) names the Q-list of number as
// its row in the database of letter does; otherwise (with tell) message
// "qslkopfzeile", naming both, and false.
bool headMatchesRow(const QString& letter, const QString& number, const QString& path, bool tell = true);

// How the head line of a Q-list file and the row of the list in its database
// name the list, when they disagree (Typ, Yk without its stand, An; letters in
// any case, blanks not counted): each as "Typ=...,Yk=...", control characters
// by their names.
struct HeadDisagreement {
    QString inRow, inHead;
};
// Nothing when head names the list as row does, or is no head at all (a
// position; the line check names that).
std::optional<HeadDisagreement> headDisagreement(const RowDesignations& row, const QString& head);
