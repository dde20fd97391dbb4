#pragma once
#include <QString>

// The lock of a batch switch's job file ("<switch>.lock" in the current
// directory), held by a run from its start to its end: a copy started at the
// same moment on the same file is told that it is in use, and a start judges
// what a killed run left beside the job file only while it holds the lock
// (a run that holds it is alive, on this machine or on another that shares
// the folder). Let go when the object goes, unless the run took it.
class BatchLock {
public:
    BatchLock() = default;
    ~BatchLock();
    BatchLock(BatchLock&& other) noexcept;
    BatchLock& operator=(BatchLock&& other) noexcept;
    BatchLock(const BatchLock&) = delete;
    BatchLock& operator=(const BatchLock&) = delete;

    // Takes the lock of the switch's job file (a lock held before is let go).
    // Why it cannot be taken (in use, or the lock file is a link or no regular
    // file), naming the file, or an empty text.
    [[nodiscard]] QString claim(const QString& sw);
    // The lock's descriptor for the run of switch sw, given up by this object;
    // -1 when it holds none for sw.
    [[nodiscard]] int takeOver(const QString& sw);
    // The switch whose lock it holds ("/pr"), or an empty text.
    const QString& heldSwitch() const { return mSwitch; }

private:
    void release() noexcept;
    int mFd = -1;
    QString mSwitch;
};

// Takes the lock on "<switch>.lock": fd receives it. Why it cannot be taken,
// naming the file, or an empty text.
[[nodiscard]] QString takeBatchLock(const QString& sw, int& fd);
