#pragma once

// While alive, the heap keeps what is freed for reuse instead of giving it back
// to the system: glibc maps a large block of its own and unmaps it when freed,
// and trims the top of the heap once 128 KiB are free there, so a procedure that
// frees and takes large buffers over and over (a page of a PDF document, the
// blocks and index pages of a merge) spends its time in page faults and system
// calls. Holds nest; when the last one ends the allocator's starting values
// come back, and the heap is trimmed once when the program next waits for an
// event (at once when there is no application object).
class HeapHold {
public:
    HeapHold();
    ~HeapHold();
    HeapHold(const HeapHold&) = delete;
    HeapHold& operator=(const HeapHold&) = delete;
};
