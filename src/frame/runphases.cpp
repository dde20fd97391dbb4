/*
 * Divides the time of a run among its phases: at each begin and end, the wall time, process CPU
 * time and page faults since the last mark are charged to the innermost open phase. Because begin
 * charges before it opens the new phase, an inner phase pauses its outer one.
 */
#include "frame/runphases.h"
#include "frame/program.h"

#include <ctime>
#include <sys/resource.h>

namespace {
std::int64_t nowNs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}
} // namespace

void RunPhases::clear()
{
    mTimes.clear();
    mOpen.clear();
}

void RunPhases::charge()
{
    const std::int64_t wall = nowNs(CLOCK_MONOTONIC);
    const std::int64_t cpu = nowNs(CLOCK_PROCESS_CPUTIME_ID);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const std::int64_t minor = usage.ru_minflt;
    const std::int64_t major = usage.ru_majflt;
    // Time before any phase has opened is not charged to any phase, but the marks are still
    // updated.
    if (!mOpen.empty()) {
        PhaseTime& t = mTimes[mOpen.back()];
        t.wallNs += wall - mLastWall;
        t.cpuNs += cpu - mLastCpu;
        t.minorFaults += minor - mLastMinor;
        t.majorFaults += major - mLastMajor;
    }
    mLastWall = wall;
    mLastCpu = cpu;
    mLastMinor = minor;
    mLastMajor = major;
}

void RunPhases::begin(const QString& name)
{
    if (onBegin)
        onBegin(name);
    charge();
    std::size_t index = 0;
    // A name seen before reuses its entry, so a phase that recurs adds to one total.
    while (index < mTimes.size() && mTimes[index].name != name)
        ++index;
    if (index == mTimes.size())
        mTimes.push_back(PhaseTime{name});
    mOpen.push_back(index);
}

void RunPhases::end()
{
    charge();
    // An end without a matching begin only charges.
    if (!mOpen.empty())
        mOpen.pop_back();
}

RunPhases& runPhases()
{
    Program& p = prog();
    // The phase times are created on first use and shared through the Program.
    if (!p.Phases)
        p.Phases = std::make_shared<RunPhases>();
    return *p.Phases;
}
