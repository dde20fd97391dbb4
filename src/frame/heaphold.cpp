#include "frame/heaphold.h"

#include <QCoreApplication>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// The holds alive and the bound of the innermost; the allocator's settings
// are the process's.
int gHolds = 0;
int gMapAbove = 0;
} // namespace

HeapHold::HeapHold(int mapAbove)
{
#if defined(__GLIBC__)
    if (gHolds++ == 0)
        mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mOuterMapAbove = gMapAbove;
    gMapAbove = mapAbove;
    mallopt(M_MMAP_THRESHOLD, mapAbove);
#else
    (void)mapAbove;
#endif
}

HeapHold::~HeapHold()
{
#if defined(__GLIBC__)
    gMapAbove = mOuterMapAbove;
    if (gMapAbove > 0)
        mallopt(M_MMAP_THRESHOLD, gMapAbove);
    if (--gHolds == 0) {
        // The allocator's starting values.
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024);
        // Giving the kept memory back takes a while (tens of milliseconds after
        // a large run): it is done when the program next waits for an event,
        // not before the end of what the hold was made for. A program that ends
        // first gives it all back at once; a later hold keeps it again.
        if (QCoreApplication* app = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(
                app,
                [] {
                    if (gHolds == 0)
                        malloc_trim(0);
                },
                Qt::QueuedConnection);
        } else {
            malloc_trim(0);
        }
    }
#endif
}
