#pragma once
#include <QString>

// The batch runner: works through the job file of a batch switch, one job a
// line, and keeps the lines that did not complete.

// Exit status of a batch run.
inline constexpr int BatchDone = 0;        // every job line completed
inline constexpr int BatchJobFailed = 1;   // at least one job line failed
inline constexpr int BatchCannotStart = 2; // no job file, no configuration, no system database

// The lock of a batch switch's job file ("<switch>.lock" in the current
// directory), taken by the start for the run it prepares, so that a copy
// started at the same moment on the same file is told that it is in use; the
// run takes it over. Let go when the object goes, unless the run took it.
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
    QString claim(const QString& sw);
    // The lock's descriptor for the run of switch sw, given up by this object;
    // -1 when it holds none for sw.
    int takeOver(const QString& sw);

private:
    void release() noexcept;
    int mFd = -1;
    QString mSwitch;
};

// Runs the job file of a batch switch (batchswitches.h) in the current
// directory, with the lock that the start claimed for it (none: the run takes
// it itself). The caller ends the program afterwards with the returned status.
// Every failure is logged to "<switch>.err" (with the job line and the job file);
// a job line that failed stays in the job file, the completed ones are removed,
// and the file is deleted when every line completed.
int RunBatch(const QString& sw, BatchLock claimed = {});

// Why a batch run cannot start with the configuration read at start-up (the
// configuration file is missing, or names no internal component file), or an
// empty text.
QString batchConfigurationProblem();

