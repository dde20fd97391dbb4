#pragma once
#include "calculation/runvalues.h"
#include "frame/scopedcache.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

// A component used at many positions is calculated once for each set of
// stress data and conditions: what a step of the calculation passes leaves of
// a position is kept, and put back for every later position whose sections
// the step reads are the same.
//
// A step reads the position's component data, sub-components, stress data,
// codes and results (work strings 3, 4, 6, 7, 8; into the results the pass
// has written what the enclosing sub-lists pass down, Dtr and Zfr), the run's
// values and the switches of the passes, the evaluation factor, the reference
// data and the user list; never the identity (whose designators differ from
// position to position) nor the description. It writes those sections and
// the run slots (RunStr, RunVal): both are kept and put back. The rows of the
// rate tables that gave no rate, which it notes (noteZeroRateRow), stay
// noted until they are taken.
//
// A cache of the one shape (frame/scopedcache.h): the passes of a run begin
// and end it, so that the report never holds it. What it keeps holds for the
// run's values and switches it was kept under (another set forgets it), and
// is forgotten when the answers of the system database or of the user list
// are (another database, or a change of one), when the component file
// changes, and when the rows that gave no rate are taken (a position alike is
// then calculated, and notes its row again). It holds at most KeptBytes bytes
// of the heap, counted as the heap gives them (each text's block with its
// header and room, the entries and the hash table's room for them); once
// full, later positions are calculated as without it. A cache that puts back
// fewer than one in twenty of the last LookUpWindow positions it was asked
// for (a list whose positions are all different) rests for the rest of the
// run: it forgets what it kept and is asked no more, so that such a list is
// calculated as fast as without it.
class PositionResults : public ScopedCache {
public:
    static constexpr qsizetype KeptBytes = 16 * 1000 * 1000;
    static constexpr int LookUpWindow = 1000;

    // The steps of the passes, told apart in what is kept.
    enum class Step { ConditionsAndNorm = 1, Mil = 2 };

    // The position in the work strings, as the step finds it.
    struct Position {
        Step step = Step::ConditionsAndNorm;
        QString q, z, s, f, r;
        size_t hash = 0;
        bool operator==(const Position& o) const;
        friend size_t qHash(const Position& p, size_t = 0) { return p.hash; }
    };

    PositionResults();
    ~PositionResults() override;
    void invalidate() noexcept override;

    // The run's values and the switches of the passes (settings, as texts)
    // that the steps read: what is kept holds for one set, and another
    // forgets it.
    void keepFor(const RunValues& run, const QStringList& settings);

    // Whether the step was kept for a position alike: then the work strings
    // and the run slots are as that step left them, and answer is its
    // answer. Otherwise position receives what keep() needs.
    bool putBack(Step step, Position& position, bool& answer);
    // Keeps what the step left of the position in the work strings, and its
    // answer.
    void keep(Position&& position, bool answer);
    // The heap bytes kept now, as counted against KeptBytes.
    qsizetype bytesKept() const;
    // Whether it rests for the rest of the run (too few positions alike).
    bool resting() const;

    struct Kept;

protected:
    void start() override;

private:
    std::unique_ptr<Kept> mKept;
};

PositionResults& positionResults();

// Runs calculation (a step of the position in the work strings, giving a
// truth value), or puts back what it left of an earlier position alike while
// the cache keeps. A step left by an exception keeps nothing.
template <typename Calculation>
bool calculateOnce(PositionResults::Step step, Calculation&& calculation)
{
    PositionResults& results = positionResults();
    if (!results.keeping() || results.resting())
        return std::forward<Calculation>(calculation)();
    PositionResults::Position position;
    bool answer = false;
    if (results.putBack(step, position, answer))
        return answer;
    answer = std::forward<Calculation>(calculation)();
    results.keep(std::move(position), answer);
    return answer;
}
