#pragma once
#include "qlist/qldb.h"

#include <QString>

// Writes the current record QslRec into the Q-list database of folder, opened
// and closed around the write, as a fixture that lays out stored Q-lists needs
// it. Returns what NewRec_Db returned, 0 when the database could not be opened.
inline int storeQslRecord(const QString& folder)
{
    const OpenQlDb db(folder, 0, false);
    if (!db)
        return 0;
    return NewRec_Db(db.slot());
}
