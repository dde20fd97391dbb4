#pragma once
#include "frame/scopedcache.h"

#include <QString>
#include <QStringView>

// The constants of a reference record (a norm parameter record, a handbook
// model record): the number of the value under key by the leading-number rule,
// as readLeadingNumber(GetParamView(record, key)) gives it.
//
// The positions of a list ask the same few records for the same constants at
// every position; while a scope of recordConstantsCache() lasts (a run), the
// constants read of a record are kept with it, found by the record's own
// characters (a record handed out shared is the same text while the copy kept
// here shares it) and its key. A record over characters it does not own, and
// a key of more than a few characters, are read each time.
double recordConstant(const QString& record, QStringView key);

ScopedCache& recordConstantsCache();
