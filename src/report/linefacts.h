#pragma once
#include "frame/paramstring.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QpoLines;

// Lines up to this length are looked up: every position in them stays below
// the length a parameter list may have, so no look-up of their sections throws.
inline constexpr qsizetype LookedUpLength = 32000;

// A value of each method, indexed by the method (1 to 3) as the report's
// sums are; no room for an index 0 in each fact of a 100,000-line qpo.
struct MethodRates {
    std::array<float, 3> values{};
    float& operator[](size_t m) { return values[m - 1]; }
    float operator[](size_t m) const { return values[m - 1]; }
};

// What the sections of a report read from the sections of a line of qpo (its
// split, as QpoLines::split gives it): the totals, the condensed sub-lists and
// the group files each look up the same keys of the same line. They are looked
// up once per line and report; every value is what the section's own look-up
// gives.
// The class code ("Bac" of Q) and the error codes of a line.
struct LineCodes {
    QString bac;
    QStringList errors;
};

struct LineFacts {
    // numParam(Stc, "Stck").
    double quantity = 0;
    // numParam(R, "Stck_Hw"), of a summary position only (0 otherwise).
    double mainPathQuantity = 0;
    // GetParam(Q, "Bac").
    const QString& bac() const
    {
        static const QString none;
        return codes ? codes->bac : none;
    }
    // The codes of the "Err" items of F in their order, as the totals take them
    // one after the other; the first is GetParam(F, "Err").
    const QStringList& errors() const
    {
        static const QStringList none;
        return codes ? codes->errors : none;
    }
    // GetParamPair(R, key) of Fit, Fita and Fitm (index 1 to 3): both values
    // are of single precision.
    MethodRates rateMin;
    MethodRates rateMax;
    // The identity holds blanks only.
    bool identityBlank = false;
    // GetParam(R, "Nbw") is empty.
    bool onMainPath = false;
    // The S section holds more than "Arx", commas and blanks (the totals' test).
    bool individualData = false;
    // The S section without "Arx", trimmed and without its commas, is not empty
    // (the condensed sub-lists' test).
    bool operatingData = false;

    // A summary position of a sub-list: no identity and the summary code 5112.
    bool summary() const { return identityBlank && bac() == QLatin1String("5112"); }

    // The class code and the error codes stand once in the facts of a qpo
    // (QpoFacts): a 100,000-line qpo has a few dozen class codes and errors on
    // few lines, and a text a line would add megabytes to the report's peak;
    // one index for both keeps a line's facts small where QpoFacts keeps them
    // (the facts of every line of a 100,000-position qpo are held at once).
    // Null: both empty.
    const LineCodes* codes = nullptr;
};

// The facts of a line too long for QpoFacts, from its split in the work
// strings (Stc its quantity part), looked up with GetParam and its kin so that a
// look-up that throws throws as it always did; bac and errors hold the texts
// the facts point to. Of a line that is no component (component false) only
// individualData and operatingData are looked up.
void lookUpLongLine(const QString& Stc, bool component, LineFacts& f, LineCodes& codes);

// GetParam(list, key) of plain keys (no brace, no "," or "=" in them) in one
// pass over the items of the list: the value of the first item that begins
// with the key and "=", up to the comma that ends it (the end mark of the last
// item left out), without the blanks around it; empty when there is none. False,
// with nothing looked up, for a list too long for GetParam to be sure not to
// throw. At most 32 keys.
struct ParamLookUp {
    QStringView key;
    QStringView value;
};
bool lookUpParams(QStringView list, ParamLookUp* keys, size_t count);

// The keys of a look-up by the last five bits of their first and of their
// second characters (bit k: key k; a key of one character has "=" second, as
// its items do), the table lookUpParams sorts them into to compare an item
// with those keys only that may begin as it does.
struct KeyTable {
    std::array<uint32_t, 32> first;
    std::array<uint32_t, 32> second;
};
KeyTable keyTableOf(const QStringView* keys, size_t count);
// lookUpParams with the table of its keys given: a look-up of the same keys
// in the sections of line after line does not sort them again for each.
// table must be keyTableOf of the keys.
bool lookUpParams(QStringView list, ParamLookUp* keys, size_t count, const KeyTable& table);
// lookUpParams of keys whose values are all null (as a look-up just laid out
// has them): they are not cleared once more. table, when given, must be
// keyTableOf of the keys.
bool lookUpFreshParams(QStringView list, ParamLookUp* keys, size_t count, const KeyTable* table = nullptr);

// A fixed set of keys with their table, made together once so that they
// cannot disagree (the keys a report reads in each line's sections).
template <size_t N>
struct ParamKeys {
    explicit ParamKeys(const std::array<QStringView, N>& k) : keys(k), table(keyTableOf(k.data(), N)) {}
    std::array<QStringView, N> keys;
    KeyTable table;
};

// numParam(Stc, "Stck"): the quantity of a position's quantity part, looked
// up in one walk where the part is short enough.
double quantityOfStc(const QString& Stc);

// The values of plain keys of a section as GetParam gives them: looked up in
// one pass when the section is short enough, else each asked of GetParam when
// it is asked (so that a look-up that throws throws where it always did). The
// section must outlive the keys.
template <size_t N>
class SectionKeys {
public:
    SectionKeys(const QString& section, const ParamKeys<N>& keys) : mSection(section)
    {
        for (size_t k = 0; k < N; ++k)
            mLookUps[k] = {keys.keys[k], QStringView()};
        mLookedUp = lookUpFreshParams(section, mLookUps.data(), N, &keys.table);
    }
    // GetParam(section, key k).
    QString operator[](size_t k) const
    {
        return mLookedUp ? mLookUps[k].value.toString() : GetParam(mSection, mLookUps[k].key.toString());
    }
    // The same as a view: of the section, or of held, which keeps the value
    // GetParam gave.
    QStringView view(size_t k, QString& held) const
    {
        if (mLookedUp)
            return mLookUps[k].value;
        held = GetParam(mSection, mLookUps[k].key.toString());
        return held;
    }
    // Whether GetParam(section, key k) is not empty.
    bool has(size_t k) const
    {
        QString held;
        return !view(k, held).isEmpty();
    }
    // The looked-up values from key k on, or null when the section was too
    // long to be looked up in one pass.
    const ParamLookUp* lookedUp(size_t k) const { return mLookedUp ? &mLookUps[k] : nullptr; }

private:
    const QString& mSection;
    std::array<ParamLookUp, N> mLookUps{};
    bool mLookedUp = false;
};

// text.contains(needle), found through the needle's character at rare, one
// that stands seldom in the texts searched ("w" of "ARBew="): the
// characters of a long line are looked at a block a step for it, and the
// needle compared only where it stands.
bool holdsText(QStringView text, QStringView needle, qsizetype rare);

// The values of every item of a plain key in a list no longer than
// LookedUpLength, in their order, up to the first empty one: what GetParam
// gives when each item is taken out with SetParam after it is read.
QStringList paramValues(QStringView list, QStringView key);
// The value lookUpParams gives of one plain key in a list no longer than
// LookedUpLength (GetParam's, as a view of the list), its items found as
// paramValues finds them.
QStringView firstParamValue(QStringView list, QStringView key);

// The two values (valueMin, valueMax) GetParamPair gives of a value that
// lookUpParams gave, no text made.
std::pair<double, double> pairValuesOf(QStringView value);

// SetParam(list, keys, QString()) of plain keys, each named once: the first
// item of each key taken out (the last item taken out with the comma before
// it, and an empty item behind the one taken out when it is the last), in
// one pass over the items. False, with the list unchanged, for a list too long
// for SetParam to be sure not to throw.
bool removeParams(QString& list, std::initializer_list<QStringView> keys);
// The list as removeParams leaves it, appended to out without a copy of the
// list made first. False, with out unchanged, for a list too long for that.
bool appendWithoutParams(QString& out, QStringView list, std::initializer_list<QStringView> keys);

// The facts of the lines of one qpo. A line's facts are made when a section
// first asks; a line too long for its look-ups to be sure not to throw has
// none, and the section then reads it as it always did.
class QpoFacts {
public:
    explicit QpoFacts(std::shared_ptr<const QpoLines> qpo);
    // The facts point into their own tables.
    QpoFacts(const QpoFacts&) = delete;
    QpoFacts& operator=(const QpoFacts&) = delete;
    // The facts of line i, or null. The work strings are left as they were.
    // They stand in one place that the next call fills anew: a section reads
    // them before it asks for another line's.
    const LineFacts* of(qsizetype i);
    // of(i)->individualData, for a line of which nothing else is read (the
    // head and closing lines of the sub-lists, which the totals ask this one
    // thing): from the line's facts when they are made, else from its stress
    // data alone, its other facts left unmade for a section that asks of(i).
    // Empty where of(i) gives null.
    std::optional<bool> individualDataOf(qsizetype i);
    const QpoLines& qpo() const { return *mQpo; }

private:
    enum class State : uint8_t { Unknown, Known, None };
    // What the table keeps of a line's facts, 40 bytes where LineFacts has 56:
    // the table holds a line of every qpo line from the totals to the end of
    // the component lists. The codes are an index into mCodes, the flags bits,
    // and the quantity on the main path, which only summary positions have,
    // stands in mMainPathQuantity.
    struct Kept {
        double quantity = 0;
        MethodRates rateMin;
        MethodRates rateMax;
        // 1 + the index of the line's codes in mCodes; 0: none.
        uint32_t codes = 0;
        State state = State::Unknown;
        uint8_t flags = 0;
    };
    // A 100,000-position qpo keeps the facts of every line at once (about
    // 110,000 lines), where every 8 bytes more add 0.9 MB to the report's peak.
    static_assert(sizeof(Kept) <= 40, "the kept facts of a line grew");
    void keep(qsizetype i, const LineFacts& facts, LineCodes&& codes);
    // use(parts) of the sections of line i: views into its text, or into the
    // work strings split from it, which are given back afterwards.
    template <class Use>
    void withSections(qsizetype i, Use&& use);
    std::shared_ptr<const QpoLines> mQpo;
    std::vector<Kept> mFacts;
    // The quantity on the main path of each summary position, by its line:
    // made with its facts, as many as the qpo has summary positions.
    QHash<qsizetype, double> mMainPathQuantity;
    // The facts of() gave last.
    LineFacts mShown;
    // The text of the line whose facts are made, its room kept from line to line.
    QString mText;
    // What the facts' class codes and error codes point to; a deque keeps
    // every element where it stands while more are added.
    std::deque<LineCodes> mCodes;
    // The codes of the lines without error codes, by their class code (as Kept::codes).
    QHash<QString, uint32_t> mCodesOfClass;
};

// The facts of the report's qpo: while a report runs (reportState().Qpo keeps)
// every section gets the same ones, kept until the report ends (they go with
// the report's qpo); a section called on its own gets facts of its own. They
// cannot go stale: they hold the lines they were made from, which nothing
// changes, and a section that walks other lines gets new ones.
std::shared_ptr<QpoFacts> reportFacts(const std::shared_ptr<const QpoLines>& qpo);
// The report's facts given back when the last section that reads them is
// done (the component lists merged): their table holds a fact of every qpo
// line, megabytes of a large list, which the sections after it would keep
// beside their own. A later section that asks gets them made anew.
void forgetReportFacts();
// The report's facts of qpo when they are kept still, or null (none are made).
std::shared_ptr<QpoFacts> keptReportFacts(const std::shared_ptr<const QpoLines>& qpo);

// The split of the last line a section took the facts of in place of splitting
// it: finish() splits it into Stc and the work strings, so that the section
// leaves them as its last split would have. A section left by an error does
// not finish, and nothing is split (a split can fail and ask the user, which
// no cleanup may do).
class PendingSplit {
public:
    explicit PendingSplit(const QpoLines& qpo) : mQpo(qpo) {}
    PendingSplit(const PendingSplit&) = delete;
    PendingSplit& operator=(const PendingSplit&) = delete;
    // Line i would have been split now.
    void set(qsizetype i) { mLine = i; }
    // The section split a line itself.
    void cancel() { mLine = -1; }
    // The section is done: the pending line is split.
    void finish();

private:
    const QpoLines& mQpo;
    qsizetype mLine = -1;
};
