#include "prediction/positionresults.h"
#include "calculation/systdb.h"
#include "component_file/btreads.h"
#include "frame/database.h"
#include "frame/heapbytes.h"
#include "frame/numbers.h"
#include "frame/program.h"
#include "frame/subsystemstates.h"
#include "frame/workslots.h"

#include <QHash>
#include <array>
#include <vector>

namespace {

// The run slots a step writes (the position's class codes, pin and multiple
// counts, and its limits and rises, calculation/conditions.cpp and LesRth):
// the others stay as the run set them.
constexpr std::array kRunTexts{RunSlot::Bac, RunSlot::Bac2, RunSlot::Bac3, RunSlot::Bac1,
                               RunSlot::Tec, RunSlot::Pin,  RunSlot::Vf};
constexpr std::array kRunNumbers{RunNum::Dtu, RunNum::Umax,  RunNum::Ub,    RunNum::Imax, RunNum::Inen,
                                 RunNum::Ib,  RunNum::Tjmax, RunNum::Tbmax, RunNum::Dtr};

// What a step left of a position.
struct Outcome {
    QString q, z, s, f, r;
    std::array<QString, kRunTexts.size()> runTexts;
    std::array<double, kRunNumbers.size()> runNumbers{};
    bool answer = false;
};

// What the kept outcomes hold for besides the positions: the answers of the
// two databases, the changes of the component file, and the rows that gave
// no rate as they are noted (once each, until they are taken: a position
// that notes one is calculated before its like is put back, and after they
// were taken, its like is calculated again and notes it again).
struct Sources {
    quint64 system = 0, user = 0, componentFile = 0, rowsTaken = 0;
    bool operator==(const Sources&) const = default;
};

Sources sourcesNow()
{
    const Program& p = prog();
    return {p.SystDb ? p.SystDb->answersGeneration() : 0, p.AwsDb ? p.AwsDb->answersGeneration() : 0,
            componentFileChanges(), zeroRateRowsTaken()};
}

// Texts alike, a null one and an empty one told apart.
bool same(const QString& a, const QString& b)
{
    return a.isNull() == b.isNull() && a == b;
}

// The text with no more room than its characters need: a work string grows
// as it is written, and a kept copy of it would hold its room.
void compact(QString& s)
{
    if (s.capacity() > s.size())
        s = QString(s.constData(), s.size());
}

} // namespace

bool PositionResults::Position::operator==(const Position& o) const
{
    return step == o.step && hash == o.hash && same(q, o.q) && same(z, o.z) && same(s, o.s) && same(f, o.f) &&
           same(r, o.r);
}

struct PositionResults::Kept {
    QHash<Position, Outcome> outcomes;
    qsizetype bytes = 0;
    // The positions asked for and put back in the current window.
    int lookUps = 0;
    int putBack = 0;
    bool resting = false;
    QString keptFor;   // the run's values and switches
    Sources sources{};
};

PositionResults::PositionResults() : mKept(std::make_unique<Kept>()) {}
PositionResults::~PositionResults() = default;

void PositionResults::invalidate() noexcept
{
    mKept->outcomes.clear();
    mKept->bytes = 0;
    mKept->keptFor.clear();
}

void PositionResults::start()
{
    invalidate();
    mKept->lookUps = 0;
    mKept->putBack = 0;
    mKept->resting = false;
}

bool PositionResults::resting() const
{
    return mKept->resting;
}

void PositionResults::keepFor(const RunValues& run, const QStringList& settings)
{
    QStringList all{run.methods,          run.environment,     run.milEnvironment,
                    run.ambientText,      plainNumber(run.ambient),
                    run.fanText,          plainNumber(run.fan),
                    run.operatingShareText, plainNumber(run.operatingShare),
                    QString::number(int(run.conditions)), plainNumber(prog().YkBewFaktor)};
    for (const FamilyQuality& f : run.quality)
        all << QString(f.digit) + u'|' + f.klass + u'|' + f.factor;
    all << settings;
    const QString keptFor = all.join(QChar(0));
    if (keptFor != mKept->keptFor) {
        invalidate();
        mKept->keptFor = keptFor;
    }
}

bool PositionResults::putBack(Step step, Position& position, bool& answer)
{
    Kept& k = *mKept;
    const Sources now = sourcesNow();
    // What was kept no longer holds.
    if (!(now == k.sources)) {
        const QString keptFor = k.keptFor;
        invalidate();
        k.keptFor = keptFor;
        k.sources = now;
    }
    auto& w = prog().WorkStr;
    position.step = step;
    position.q = w[Slot::Q];
    position.z = w[Slot::Z];
    position.s = w[Slot::S];
    position.f = w[Slot::F];
    position.r = w[Slot::R];
    position.hash = qHashMulti(0, int(step), position.q, position.z, position.s, position.f, position.r);
    const auto found = k.outcomes.constFind(position);
    const bool hit = found != k.outcomes.constEnd();
    k.putBack += hit;
    if (++k.lookUps == LookUpWindow) {
        const bool tooFew = k.putBack * 20 < k.lookUps;
        k.lookUps = 0;
        k.putBack = 0;
        // Too few positions alike: what is kept costs more than it saves.
        if (tooFew) {
            invalidate();
            k.resting = true;
            return false;
        }
    }
    if (!hit)
        return false;
    const Outcome& o = *found;
    w[Slot::Q] = o.q;
    w[Slot::Z] = o.z;
    w[Slot::S] = o.s;
    w[Slot::F] = o.f;
    w[Slot::R] = o.r;
    Program& p = prog();
    for (size_t i = 0; i < kRunTexts.size(); ++i)
        p.RunStr[size_t(kRunTexts[i])] = o.runTexts[i];
    for (size_t i = 0; i < kRunNumbers.size(); ++i)
        p.RunVal[size_t(kRunNumbers[i])] = o.runNumbers[i];
    answer = o.answer;
    return true;
}

void PositionResults::keep(Position&& position, bool answer)
{
    Kept& k = *mKept;
    if (k.resting || k.bytes >= KeptBytes)
        return;
    const Program& p = prog();
    const auto& w = p.WorkStr;
    Outcome o;
    o.q = w[Slot::Q];
    o.z = w[Slot::Z];
    o.s = w[Slot::S];
    o.f = w[Slot::F];
    o.r = w[Slot::R];
    for (size_t i = 0; i < kRunTexts.size(); ++i)
        o.runTexts[i] = p.RunStr[size_t(kRunTexts[i])];
    for (size_t i = 0; i < kRunNumbers.size(); ++i)
        o.runNumbers[i] = p.RunVal[size_t(kRunNumbers[i])];
    o.answer = answer;
    // The bytes kept: each text that holds a block of its own (a section the
    // step left as it found it shares the block of the key's), the entry, and
    // the hash table's room for it.
    qsizetype bytes = hashEntryBytes(qsizetype(sizeof(Position) + sizeof(Outcome)));
    for (QString* key : {&position.q, &position.z, &position.s, &position.f, &position.r}) {
        compact(*key);
        bytes += heapBytes(*key);
    }
    const std::array<std::pair<QString*, const QString*>, 5> sections{
        {{&o.q, &position.q}, {&o.z, &position.z}, {&o.s, &position.s}, {&o.f, &position.f}, {&o.r, &position.r}}};
    for (const auto& [kept, key] : sections) {
        if (kept->constData() == key->constData() || same(*kept, *key)) {
            *kept = *key;
            continue;
        }
        compact(*kept);
        bytes += heapBytes(*kept);
    }
    for (QString& t : o.runTexts) {
        compact(t);
        bytes += heapBytes(t);
    }
    if (k.bytes + bytes > KeptBytes) {
        // Full: nothing more is kept until what is kept is forgotten.
        k.bytes = KeptBytes;
        return;
    }
    k.bytes += bytes;
    k.outcomes.insert(std::move(position), std::move(o));
}

qsizetype PositionResults::bytesKept() const
{
    return mKept->bytes;
}

PositionResults& positionResults()
{
    return subsystemStates().state<PositionResults>();
}
