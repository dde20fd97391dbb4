#include "frame/heaphold.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// The holds alive; the allocator's settings are the process's.
int gHolds = 0;
} // namespace

HeapHold::HeapHold()
{
#if defined(__GLIBC__)
    if (gHolds++ == 0) {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    }
#endif
}

HeapHold::~HeapHold()
{
#if defined(__GLIBC__)
    if (--gHolds == 0) {
        // The allocator's starting values.
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024);
        malloc_trim(0);
    }
#endif
}
