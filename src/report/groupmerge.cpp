#include "report/groupmerge.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/workslots.h"
#include "report/componentrows.h"
#include "report/linefacts.h"
#include "report/qpolines.h"
#include "report/reporttext.h"

#include <QHash>
#include <QVarLengthArray>
#include <algorithm>
#include <deque>
#include <memory>

namespace {

ComputedRates computedRatesOf(QStringView results)
{
    std::array<ParamLookUp, 3> lookUps{{{resultKey(1), {}}, {resultKey(2), {}}, {resultKey(3), {}}}};
    const bool lookedUp = lookUpParams(results, lookUps.data(), lookUps.size());
    const QString list = lookedUp ? QString() : results.toString();
    ComputedRates rates;
    for (int m = 1; m <= 3; ++m) {
        if (lookedUp) {
            const auto [valueMin, valueMax] = pairValuesOf(lookUps[size_t(m - 1)].value);
            rates.bounds[size_t(2 * m - 2)] = float(valueMin);
            rates.bounds[size_t(2 * m - 1)] = float(valueMax);
            continue;
        }
        const ParamPair pair = GetParamPair(list, resultKey(m));
        rates.bounds[size_t(2 * m - 2)] = float(pair.valueMin);
        rates.bounds[size_t(2 * m - 1)] = float(pair.valueMax);
    }
    return rates;
}

// What decides whether two lines of a group are one component: the quantity,
// the designation key, the stress section and the rates computed.
struct MergeFacts {
    double quantity = 0;
    QString key;
    QString stress;
    ComputedRates rates;
};

// The rates computed of a line of qpo as its facts hold them: the facts read
// the same keys of the same section to single precision, as computedRatesOf
// does.
ComputedRates computedRatesOf(const LineFacts& facts)
{
    ComputedRates rates;
    for (size_t m = 1; m <= 3; ++m) {
        rates.bounds[2 * m - 2] = facts.rateMin[m];
        rates.bounds[2 * m - 1] = facts.rateMax[m];
    }
    return rates;
}

// The facts of a group line: true when they were read from views into the text
// of its qpo line (kept non-null, text its room), false when the line was split
// into the work strings for them. The rates come from the report's facts of
// the line when it has them (lineFacts non-null): the totals looked them up
// already.
bool mergeFactsOf(const GroupLine& line, const KeptGroupFiles* kept, QpoFacts* lineFacts, QString& text,
                  MergeFacts& facts)
{
    std::array<QStringView, 8> parts;
    if (kept && line.qpoLine >= 0 && kept->qpo->sections(line.qpoLine, text, parts)) {
        facts.quantity = readLeadingNumber(line.trimmedQuantity());
        facts.key = mergeKey(parts[size_t(Slot::Ident - Slot::Ident + 1)]);
        facts.stress = parts[size_t(Slot::S - Slot::Ident + 1)].toString();
        const LineFacts* known = lineFacts ? lineFacts->of(line.qpoLine) : nullptr;
        facts.rates = known ? computedRatesOf(*known) : computedRatesOf(parts[size_t(Slot::R - Slot::Ident + 1)]);
        return true;
    }
    const auto& w = prog().WorkStr;
    QString Stc;
    splitGroupLine(line, Stc);
    // Stc of a line of qpo is "Stck=" and its quantity text.
    facts.quantity = line.qpoLine >= 0 ? readLeadingNumber(line.trimmedQuantity())
                                       : readLeadingNumber(GetParam(Stc, QStringLiteral("Stck")));
    facts.key = mergeKey(w[Slot::Ident]);
    facts.stress = w[Slot::S];
    facts.rates = computedRatesOf(w[Slot::R]);
    return false;
}


// The entry a line joins: the first with its designation and rates whose
// stress section is the same text, else the first with its designation and
// rates whose stress data agree; null when none. A merged line prints its
// first line's rates times the quantity of all, so lines of other rates (a
// Kf, a Vne, a sub-list's own Dtu, keys the stress comparison leaves out)
// never join it. The entries are found through hashes of their designation
// and rates (and stress text), so that a group's lines merge in the time of
// its lines, not of their pairs: the few entries of one designation and rates
// are compared one by one, and where they are many (a board's parts list of
// one part at thousands of positions whose stress data differ while their
// rates do not) they are told apart by the hash of their stress data as
// stressDataClass gives it.
// Equal rates hash alike: -0 is taken as 0.
size_t ratesHash(const ComputedRates& rates, size_t seed)
{
    std::array<float, 6> bounds = rates.bounds;
    for (float& b : bounds)
        b = b == 0 ? 0.0f : b;
    return qHashBits(bounds.data(), sizeof bounds, seed);
}

class MergeIndex {
public:
    // The entries of one designation and rates in their order; once they are
    // many, the first of each stress text, the first of each class of stress
    // data (by the hash of the class, whose text is not kept) and those whose
    // stress data cannot be told so.
    // A bucket is held for each designation and rates of a group while it is
    // merged, and most have one entry: it stands in the bucket, and the tables
    // of many entries stand apart, made for the few buckets that get them.
    struct Many {
        QHash<QString, size_t> byText;
        QHash<size_t, size_t> byClass;
        std::vector<size_t> unclassed;
        bool classed = false;
    };
    struct Bucket {
        QVarLengthArray<size_t, 1> entries;
        // Null up to FewEntries entries.
        Many* many = nullptr;
    };

    // bucket: the entries of the line's designation and rates, made empty
    // when there are none (for add, which is to put the line's entry into
    // it); null for rates that are not comparable.
    MergedEntry* joined(std::vector<MergedEntry>& entries, const MergeFacts& facts, Bucket*& bucket)
    {
        bucket = nullptr;
        // Rates that are no number equal no rates: such a line joins nothing.
        if (!comparable(facts.rates))
            return nullptr;
        // Looked up once: a line of a designation and rates not met before
        // finds its bucket made here.
        bucket = &mBuckets[BucketKey{facts.key, facts.rates}];
        if (bucket->entries.isEmpty())
            return nullptr;
        if (MergedEntry* same = firstOfText(*bucket, entries, facts.stress))
            return same;
        StressData current(facts.stress);
        const auto agrees = [&](size_t e) { return current.agreesWith(entries[e].stress); };
        const auto firstAgreeing = [&]() -> MergedEntry* {
            for (size_t e : bucket->entries)
                if (agrees(e))
                    return &entries[e];
            return nullptr;
        };
        if (bucket->entries.size() <= FewEntries)
            return firstAgreeing();
        Many& many = *bucket->many;
        if (!many.classed)
            classify(*bucket, entries);
        const QString stressClass = stressDataClass(facts.stress);
        if (stressClass.isNull())
            return firstAgreeing();
        // The first entry of its class, or an earlier one that cannot be told as a class.
        size_t first = entries.size();
        if (const auto same = many.byClass.constFind(qHash(stressClass)); same != many.byClass.constEnd()) {
            // Two classes of one hash: compared one by one.
            if (!agrees(*same))
                return firstAgreeing();
            first = *same;
        }
        for (size_t e : many.unclassed) {
            if (e >= first)
                break;
            if (agrees(e)) {
                first = e;
                break;
            }
        }
        return first < entries.size() ? &entries[first] : nullptr;
    }

    // Entry index, just made of facts that joined no entry; bucket as joined
    // gave it.
    void add(size_t index, const std::vector<MergedEntry>& entries, Bucket* bucket)
    {
        const MergedEntry& e = entries[index];
        if (!comparable(e.rates))
            return;
        if (!bucket)
            bucket = &mBuckets[BucketKey{e.key, e.rates}];
        bucket->entries.push_back(index);
        // No entry before it has its text: it joined none.
        if (bucket->many)
            bucket->many->byText.insert(e.stress, index);
        else if (bucket->entries.size() > FewEntries)
            indexTexts(*bucket, entries);
        if (bucket->many && bucket->many->classed)
            classifyOne(*bucket->many, index, e.stress);
    }

private:
    // Entries of one designation and rates up to this many are compared one by one.
    static constexpr qsizetype FewEntries = 8;
    struct BucketKey {
        QString key;
        ComputedRates rates;
        bool operator==(const BucketKey&) const = default;
        friend size_t qHash(const BucketKey& k, size_t seed = 0)
        {
            return qHashMulti(seed, k.key, ratesHash(k.rates, seed));
        }
    };
    static bool comparable(const ComputedRates& rates)
    {
        return std::all_of(rates.bounds.begin(), rates.bounds.end(), [](float b) { return b == b; });
    }
    // The first entry of the bucket whose stress section is the text, or null.
    static MergedEntry* firstOfText(const Bucket& bucket, std::vector<MergedEntry>& entries, const QString& stress)
    {
        if (!bucket.many) {
            for (size_t e : bucket.entries)
                if (entries[e].stress == stress)
                    return &entries[e];
            return nullptr;
        }
        const auto same = bucket.many->byText.constFind(stress);
        return same == bucket.many->byText.constEnd() ? nullptr : &entries[*same];
    }
    void indexTexts(Bucket& bucket, const std::vector<MergedEntry>& entries)
    {
        bucket.many = &mMany.emplace_back();
        for (size_t e : bucket.entries)
            if (!bucket.many->byText.contains(entries[e].stress))
                bucket.many->byText.insert(entries[e].stress, e);
    }
    static void classifyOne(Many& many, size_t index, const QString& stress)
    {
        const QString stressClass = stressDataClass(stress);
        if (stressClass.isNull()) {
            many.unclassed.push_back(index);
            return;
        }
        // The first entry of a class stays.
        const size_t hash = qHash(stressClass);
        if (!many.byClass.contains(hash))
            many.byClass.insert(hash, index);
    }
    static void classify(Bucket& bucket, const std::vector<MergedEntry>& entries)
    {
        bucket.many->classed = true;
        for (size_t e : bucket.entries)
            classifyOne(*bucket.many, e, entries[e].stress);
    }
    QHash<BucketKey, Bucket> mBuckets;
    // What the buckets' pointers point to; a deque keeps each where it stands.
    std::deque<Many> mMany;
};

} // namespace

std::vector<MergedEntry> mergedEntries(const std::vector<GroupLine>& lines, const KeptGroupFiles* kept)
{
    std::vector<MergedEntry> entries;
    entries.reserve(lines.size());
    MergeIndex index;
    // A line of qpo laid out in its sections is read from views into its text,
    // and split into the work strings once, when it is the last line.
    QString text;
    const GroupLine* notSplit = nullptr;
    const std::shared_ptr<QpoFacts> lineFacts = kept ? keptReportFacts(kept->qpo) : nullptr;
    for (const GroupLine& line : lines) {
        MergeFacts facts;
        notSplit = mergeFactsOf(line, kept, lineFacts.get(), text, facts) ? &line : nullptr;
        MergeIndex::Bucket* bucket = nullptr;
        if (MergedEntry* found = index.joined(entries, facts, bucket)) {
            found->quantity += facts.quantity;
            continue;
        }
        entries.push_back({facts.quantity, std::move(facts.key), std::move(facts.stress), facts.rates, line});
        index.add(entries.size() - 1, entries, bucket);
    }
    if (notSplit) {
        QString Stc;
        splitGroupLine(*notSplit, Stc);
    }
    return entries;
}
