/*
 * Estimates heap use per block with heapBlock, counting each text's block and a list's own element
 * block; hashEntryBytes adds half again for table room.
 */
#include "frame/heapbytes.h"

#include <algorithm>

qsizetype heapBlock(qsizetype n)
{
    // With an 8-byte size_t, n = 40 gives 40 + 8 + 15 = 63, which rounds down to 48; n = 10 gives
    // the floor of 32.
    return std::max<qsizetype>(32, (n + qsizetype(sizeof(size_t)) + 15) & ~qsizetype(15));
}

qsizetype heapBytes(const QString& s)
{
    return s.capacity() > 0 ? heapBlock(qsizetype(sizeof(QArrayData)) + (s.capacity() + 1) * 2) : 0;
}

qsizetype heapBytes(const QStringList& list)
{
    qsizetype bytes =
        list.capacity() > 0 ? heapBlock(qsizetype(sizeof(QArrayData)) + list.capacity() * qsizetype(sizeof(QString)))
                            : 0;
    for (const QString& s : list)
        bytes += heapBytes(s);
    return bytes;
}

qsizetype hashEntryBytes(qsizetype n)
{
    return heapBlock(n) * 3 / 2;
}
