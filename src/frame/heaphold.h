#pragma once

// While alive, the heap keeps what is freed for reuse instead of giving it back
// to the system: glibc maps a large block of its own and unmaps it when freed,
// and trims the top of the heap once 128 KiB are free there, so a procedure that
// frees and takes large buffers over and over (a page of a PDF document, the
// blocks and index pages of a merge) spends its time in page faults and system
// calls. Holds nest; when the last one ends the allocator's starting values
// come back, and the heap is trimmed once when the program next waits for an
// event (at once when there is no application object).
//
// Blocks larger than mapAbove are still mapped and unmapped by themselves, so
// that a block taken once and freed (the lines of a pass, the facts of a
// report) goes back to the system when freed instead of standing in the heap
// for the rest of the hold beside what is taken after it. A hold inside
// another uses its own bound while it lives and gives the outer one's back.
class HeapHold {
public:
    static constexpr int DefaultMapAbove = 32 * 1024 * 1024;
    explicit HeapHold(int mapAbove = DefaultMapAbove);
    ~HeapHold();
    HeapHold(const HeapHold&) = delete;
    HeapHold& operator=(const HeapHold&) = delete;

private:
    int mOuterMapAbove = 0; // the bound of the hold around this one, or 0
};
