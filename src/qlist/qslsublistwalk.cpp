#include "qlist/qslsublistwalk.h"
#include "frame/interaction.h"
#include "frame/itemnumber.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/workslots.h"
#include "qlist/qslfile.h"
#include "qlist/qslfilestate.h"
#include "qlist/qsllinecheck.h"
#include "qlist/qslreferences.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <string_view>
#include <map>

using namespace qslref;

namespace {
// The sub-lists a Q-list file refers to (positions with a quantity that is not
// negative), with the kind of their designation.
struct SubListReference {
    int kind = 0;
    QString designation;
    // A reference without a designation, or with a malformed item number: it
    // leads to no list (the expansion counts it missing); line is the line.
    bool leadsNowhere = false;
    QString line;
};

// lines (optional) receives the number of lines after the two head lines. A
// line over the limit refers to nothing: every reader refuses it, naming it.
// With nowhere, the references that lead to no list are among them too. The
// file is read through in, from its first line.
std::vector<SubListReference> subListReferences(QslLineReader& in, QString* head, qint64* lines = nullptr,
                                                bool nowhere = false)
{
    std::vector<SubListReference> refs;
    if (lines)
        *lines = 0;
    for (int lineNo = 1; !in.atEnd(); ++lineNo) {
        bool ended = false;
        const QByteArrayView first = qslLineStart(in, ended);
        if (lines && lineNo > 2)
            ++*lines;
        // Most lines are components: a whole line without the mark of a
        // sub-list is passed over by its bytes (one a character, the mark
        // plain ASCII), before a text is made of it.
        if (lineNo > 1 && !qslLineMayContinue(first, ended) &&
            (lineNo == 2 || first.size() > QslLineMax ||
             std::string_view(first.data(), size_t(first.size())).find("Qsl") == std::string_view::npos))
            continue;
        QString line = qslLineRest(in, first, ended);
        if (line.size() > QslLineMax)
            continue;
        if (lineNo == 1 && head)
            *head = line;
        if (lineNo <= 2 || !line.contains(QStringView(u"Qsl")))
            continue;
        if (const qsizetype bang = line.indexOf(u'!'); bang >= 0)
            line.truncate(bang);
        const QString quantity = GetParam(line, QStringLiteral("Stck"));
        if (lineNo <= 2 || quantity.isEmpty() || readLeadingNumber(quantity) < 0 ||
            GetParamView(line, QStringLiteral("Qm")) != QLatin1String("Qsl"))
            continue;
        const auto [kind, designation] = designationKind(line);
        // A malformed item number leads nowhere (the check names it).
        QString yk, stand;
        if (kind == 7)
            YkNorm(designation, yk, stand);
        if (kind != 0 && (kind != 7 || !isItemNumberError(yk)))
            refs.push_back({kind, designation, false, QString()});
        else if (nowhere)
            refs.push_back({kind, designation, true, line});
    }
    return refs;
}

std::vector<SubListReference> subListReferences(const QString& path, QString* head, qint64* lines = nullptr,
                                                bool nowhere = false)
{
    QslLineReader in;
    if (!in.openQslFile(path)) {
        if (lines)
            *lines = 0;
        return {};
    }
    return subListReferences(in, head, lines, nowhere);
}

// What the expansion of a Q-list would give, counted from the files without
// expanding it (see QslExpandedPositionsMax).
struct ExpansionSize {
    qint64 positions = 0;
    qint64 subLists = 0;
};

// Why an expansion is refused, and what the message names.
struct ExpansionRefusal {
    enum class Limit { None, Positions, SubLists, Levels } limit = Limit::None;
    QString top;     // the Q-list as the messages name it
    QString within;  // the list whose sub-lists took the count past its limit
    bool ownLines = false; // positions: the lists hold that many themselves, used once each
    QStringList chain;     // levels: the lists from the Q-list down to the one too deep
};

// The chain of lists as a message names it: every list, or, for a long one,
// its first and last lists and how many stand between them.
QString chainText(const QStringList& chain)
{
    constexpr int shownAtEachEnd = 4;
    if (chain.size() <= 2 * shownAtEachEnd + 1)
        return chain.join(QStringLiteral(" > "));
    const qsizetype between = chain.size() - 2 * shownAtEachEnd;
    return chain.mid(0, shownAtEachEnd).join(QStringLiteral(" > ")) + QStringLiteral(" > ... ") +
           txt("(%1 weitere)", "(%1 more)").arg(between) + QStringLiteral(" ... > ") +
           chain.mid(chain.size() - shownAtEachEnd).join(QStringLiteral(" > "));
}

// The refusal of a sub-list nested one level deeper than the limit: the chain
// of lists from the Q-list (path) down to it (lnr, designation).
template <class Path>
void refuseTooDeep(ExpansionRefusal& refusal, const Path& path, const QString& lnr, const QString& designation)
{
    refusal.limit = ExpansionRefusal::Limit::Levels;
    for (const auto& w : path)
        refusal.chain << shown(w.list);
    refusal.chain << shown(Enclosing{lnr, designation});
}

// The walk of walkExpansion: the lists from the Q-list down to the one being
// counted, each with the references still to follow, and what is counted.
class ExpansionWalk {
public:
    ExpansionRefusal refusal;

    // The Q-list, its file read whole in topFile (and left at its first line):
    // its own lines and its references.
    ExpansionWalk(const QString& qz, const QString& Ln, QslLineReader& topFile) : mQz(qz)
    {
        QString head;
        qint64 own = 0;
        std::vector<SubListReference> refs = subListReferences(topFile, &head, &own);
        topFile.rewind();
        mDistinctPositions += own;
        mPath.push_back({Ln, {qz + LnKurz(Ln), designationIn(head)}, std::move(refs), 0, {own, 0}});
        refusal.top = shown(mPath.front().list);
    }

    bool atListEnd() const { return mPath.back().next >= mPath.back().refs.size(); }

    // The list whose references are all followed gives its size to the list
    // that uses it. True when the walk is over: back at the Q-list, or a
    // limit passed.
    bool closeList()
    {
        const Walked done = std::move(mPath.back());
        mPath.pop_back();
        mFinished[done.number] = done.size;
        if (mPath.empty()) {
            if (done.size.positions > QslExpandedPositionsMax) {
                refusal.limit = ExpansionRefusal::Limit::Positions;
                refusal.within = refusal.top;
                refusal.ownLines = mDistinctPositions > QslExpandedPositionsMax;
            }
            return true;
        }
        return add(done.size);
    }

    // The next reference of the current list: a list counted before adds its
    // size, one not counted yet is walked into. A reference that closes a
    // circle, and one to a list that is not there, stays one position, as the
    // expansion keeps it. True when a limit is passed.
    bool followNext(ReferenceDatabases& databases, ListFiles& files, QslLineReader& sub)
    {
        Walked& at = mPath.back();
        const SubListReference ref = at.refs[at.next++];
        const Reference found = lookUp(databases, mQz, ref.kind, ref.designation);
        const QString& number = found.number;
        if (number.isEmpty() || found.deleted)
            return false;
        if (const auto known = mFinished.find(number); known != mFinished.end())
            return add(known->second);
        const QString lnr = mQz + LnKurz(number);
        // A reference that closes a circle stays a line of its own.
        if (std::any_of(mPath.begin(), mPath.end(),
                        [&](const Walked& w) { return w.list.lnr.compare(lnr, Qt::CaseInsensitive) == 0; }))
            return false;
        // Its file is read once: its state and its references.
        if (!files.open(QslPfad(mQz, number), sub).isEmpty())
            return false;
        // One level deeper than the limit: refused with the chain that goes there.
        if (mPath.size() > size_t(QslLevelsMax)) {
            refuseTooDeep(refusal, mPath, lnr, ref.designation);
            return true;
        }
        qint64 lines = 0;
        std::vector<SubListReference> subRefs = subListReferences(sub, nullptr, &lines);
        mDistinctPositions += lines;
        mPath.push_back({number, {lnr, ref.designation}, std::move(subRefs), 0, {lines, 0}});
        return false;
    }

private:
    struct Walked {
        QString number;
        Enclosing list;
        std::vector<SubListReference> refs;
        size_t next = 0;
        ExpansionSize size; // its positions and sub-lists, with those of its sub-lists
    };

    // A sub-list in place of its referring line: its positions for the line,
    // and itself as a sub-list used. True when a limit is passed.
    bool add(const ExpansionSize& sub)
    {
        Walked& at = mPath.back();
        at.size.positions += sub.positions - 1;
        at.size.subLists += 1 + sub.subLists;
        if (at.size.positions > QslExpandedPositionsMax)
            refusal.limit = ExpansionRefusal::Limit::Positions;
        else if (at.size.subLists > QslExpandedSubListsMax)
            refusal.limit = ExpansionRefusal::Limit::SubLists;
        else
            return false;
        refusal.within = shown(at.list);
        refusal.ownLines = mDistinctPositions > QslExpandedPositionsMax;
        return true;
    }

    QString mQz;
    std::vector<Walked> mPath;
    // The size of each list walked to its end; one the expansion does not follow
    // is not there. Each list is read and counted once, however often it is used.
    std::map<QString, ExpansionSize> mFinished;
    qint64 mDistinctPositions = 0; // the positions of each list, counted once
};

// Walks Q-list Ln (5 digits) of letter qz, its file read whole in topFile, with
// its sub-lists, and counts what the expansion would give. Each list is read
// once, however often it is used, and kept in files for the expansion; the
// walk stops at the first limit passed, which the refusal names. A reference
// that closes a circle, and one to a list that is not there, stays one
// position, as the expansion keeps it.
ExpansionRefusal walkExpansion(const QString& qz, const QString& Ln, QslLineReader& topFile,
                               ReferenceDatabases& databases, ListFiles& files)
{
    // 1. The Q-list itself.
    ExpansionWalk walk(qz, Ln, topFile);
    QslLineReader sub; // the reader of the sub-lists' files, its buffer kept from one to the next
    while (true) {
        // 2. A list whose references are all followed is closed.
        if (walk.atListEnd()) {
            if (walk.closeList())
                return walk.refusal;
            continue;
        }
        // 3. Its next reference is followed.
        if (walk.followNext(databases, files, sub))
            return walk.refusal;
    }
}

// Tells the user which limit of the expansion a list passes, which list and why.
void tellExpansionRefusal(const ExpansionRefusal& r)
{
    QString text;
    switch (r.limit) {
    case ExpansionRefusal::Limit::None:
        return;
    case ExpansionRefusal::Limit::Positions:
        text = (r.ownLines ? txt("Die Q-Liste %1 ergibt mit ihren Unterlisten mehr als %2 Positionen: ihre Listen "
                                 "haben so viele Zeilen",
                                 "The Q-list %1 gives more than %2 positions with its sub-lists: its lists have so many "
                                 "lines")
                           : txt("Die Q-Liste %1 ergibt mit ihren Unterlisten mehr als %2 Positionen: %3 enthält "
                                 "ihre Unterlisten so oft",
                                 "The Q-list %1 gives more than %2 positions with its sub-lists: %3 holds its sub-lists "
                                 "so many times"))
                   .arg(r.top)
                   .arg(QslExpandedPositionsMax)
                   .arg(r.within);
        break;
    case ExpansionRefusal::Limit::SubLists:
        text = txt("Die Q-Liste %1 verwendet mit ihren Unterlisten mehr als %2 Unterlisten: %3 enthält ihre "
                   "Unterlisten so oft",
                   "The Q-list %1 uses more than %2 sub-lists with its sub-lists: %3 holds its sub-lists so many times")
                   .arg(r.top)
                   .arg(QslExpandedSubListsMax)
                   .arg(r.within);
        break;
    case ExpansionRefusal::Limit::Levels:
        text = txt("Die Q-Liste %1 schachtelt ihre Unterlisten tiefer als %2 Stufen: %3",
                   "The Q-list %1 nests its sub-lists deeper than %2 levels: %3")
                   .arg(r.top)
                   .arg(QslLevelsMax)
                   .arg(chainText(r.chain));
        break;
    }
    ui().messageBox(QStringLiteral("qslumfang"),
                    text + (r.limit == ExpansionRefusal::Limit::Levels
                                ? txt("; so tief geschachtelte Listen löst das Programm nicht auf, sie wird nicht "
                                      "verwendet.",
                                      "; the program does not expand lists nested so deep, and it is not used.")
                                : txt("; so große Listen löst das Programm nicht auf, sie wird nicht verwendet.",
                                      "; the program does not expand lists so large, and it is not used.")),
                    Mb::OKOnly | Mb::Exclamation);
}

// The walk of walkSubLists: the lists from the Q-list down to the one being
// walked, each with the references still to follow (a reference to one of
// them closes a circle), and the faults found.
struct FaultWalk {
    struct Walked {
        QString number;
        Enclosing list;
        std::vector<SubListReference> refs;
        size_t next = 0;
    };
    QString qz;
    bool tell = false;
    // Whether the walk stops at a list nested deeper than a prediction
    // expands (deep then names the chain); a walk for circles goes on.
    bool depthLimited = true;
    ExpansionRefusal deep;
    ReferenceDatabases databases;
    SubListFaults faults;
    QSet<QString> finished;
    std::vector<Walked> path;
    // Where each list of the path stands in it, by its number in capitals: a
    // deep chain of sub-lists is walked in steps that do not grow with it.
    QHash<QString, size_t> onPath;
    QslLineReader sub;

    void enter(const QString& number, const Enclosing& list, std::vector<SubListReference> refs)
    {
        path.push_back({number, list, std::move(refs)});
        onPath.insert(list.lnr.toUpper(), path.size() - 1);
    }
};

// The next reference of the list at the end of the walk's path, judged as the
// expansion judges it; a list not walked yet is entered. False when the walk
// goes no deeper: the list is nested deeper than a prediction expands.
bool judgeNextReference(FaultWalk& w)
{
    FaultWalk::Walked& at = w.path.back();
    const SubListReference ref = at.refs[at.next++];
    const Enclosing parent = at.list;
    const Reference found = ref.leadsNowhere ? Reference{} : lookUp(w.databases, w.qz, ref.kind, ref.designation);
    const QString subPath = found.number.isEmpty() ? QString() : QslPfad(w.qz, found.number);
    if (subPath.isEmpty() || !qslFileState(subPath, w.sub, true).isEmpty()) {
        const QString entry =
            missingEntry(ref.leadsNowhere && ref.kind == 0 ? QString() : ref.designation, ref.line, parent);
        if (!w.faults.missing.contains(entry))
            w.faults.missing << entry;
        return true;
    }
    if (found.deleted) {
        if (w.tell)
            tellDeletedSubList(found.number, ref.designation, shown(parent), w.qz);
        w.faults.refused = true;
        return true;
    }
    const QString lnr = w.qz + LnKurz(found.number);
    if (const auto again = w.onPath.constFind(lnr.toUpper()); again != w.onPath.constEnd()) {
        const QString text = circlePath(w.path.begin() + qsizetype(*again), w.path.end(),
                                        [](const FaultWalk::Walked& x) { return x.list; });
        if (!w.faults.cycles.contains(text))
            w.faults.cycles << text;
        return true;
    }
    if (w.finished.contains(found.number))
        return true;
    if (const std::optional<OtherHead> other =
            w.tell ? otherHead(w.databases, w.qz, found.number, w.sub, subPath) : std::nullopt) {
        tellOtherHead(*other, ref.designation, shown(parent));
        w.faults.refused = true;
        w.finished.insert(found.number);
        return true;
    }
    // Nested deeper than a prediction expands: refused as the prediction
    // refuses it, and the walk goes no deeper.
    if (w.depthLimited && w.path.size() > size_t(QslLevelsMax)) {
        w.deep.top = shown(w.path.front().list);
        refuseTooDeep(w.deep, w.path, lnr, ref.designation);
        w.faults.refused = true;
        return false;
    }
    w.enter(found.number, {lnr, ref.designation}, subListReferences(w.sub, nullptr, nullptr, true));
    return true;
}

// The sub-lists of Q-list Ln (5 digits) of the current letter at any depth,
// judged as the expansion judges them, each list walked once. With tell, each
// sub-list the expansion refuses is told at once, with the expansion's message.
// With depthLimited, the walk stops at a list nested deeper than a prediction
// expands (deep, when given, receives the refusal); without, it goes on to
// find every circle, however deep.
SubListFaults walkSubLists(const QString& Ln, bool tell, bool depthLimited = true, ExpansionRefusal* deep = nullptr)
{
    FaultWalk w;
    w.qz = prog().WorkStr[Slot::Qz];
    w.tell = tell;
    w.depthLimited = depthLimited;
    // 1. The Q-list itself.
    QString head;
    std::vector<SubListReference> refs = subListReferences(QslPfad(w.qz, Ln), &head, nullptr, true);
    w.enter(Ln, {w.qz + LnKurz(Ln), designationIn(head)}, std::move(refs));
    while (!w.path.empty()) {
        // 2. A list whose references are all followed leaves the path.
        const FaultWalk::Walked& at = w.path.back();
        if (at.next >= at.refs.size()) {
            w.finished.insert(at.number);
            w.onPath.remove(at.list.lnr.toUpper());
            w.path.pop_back();
            continue;
        }
        // 3. Its next reference is judged.
        if (!judgeNextReference(w))
            break;
    }
    if (deep)
        *deep = w.deep;
    return w.faults;
}

// The circles of Q-list Ln at any depth: a circle through more lists than
// the expansion nests, or one whose lists use each other so often that their
// count passes a limit, is named as what it is before the limit speaks.
QStringList circlesAtAnyDepth(const QString& Ln)
{
    return walkSubLists(Ln, false, false).cycles;
}
} // namespace

bool expansionWithinLimit(const QString& Ln, QslLineReader& file, ReferenceDatabases& databases, ListFiles& files)
{
    const ExpansionRefusal r = walkExpansion(prog().WorkStr[Slot::Qz], Ln, file, databases, files);
    if (r.limit == ExpansionRefusal::Limit::None)
        return true;
    tellQslZyklen(circlesAtAnyDepth(Ln));
    tellExpansionRefusal(r);
    return false;
}

QStringList QslZyklen(const QString& Ln)
{
    return walkSubLists(Ln, false).cycles;
}

SubListFaults QslUnterlistenPruefen(const QString& Ln)
{
    ExpansionRefusal deep;
    SubListFaults faults = walkSubLists(Ln, true, true, &deep);
    // The walk stopped at a list nested too deep: a circle beyond it is still
    // named, before the depth.
    if (deep.limit != ExpansionRefusal::Limit::None)
        for (const QString& cycle : circlesAtAnyDepth(Ln))
            if (!faults.cycles.contains(cycle))
                faults.cycles << cycle;
    tellEach(QStringLiteral("QslFehlt"),
             "Unterlisten der Q-Liste fehlen (nicht in der Qsl-Datenbank, ihre Datei fehlt, ist leer oder "
             "gelöscht):\n%1\nEine Prognose rechnet ohne ihre Positionen.",
             "Sub-lists of the Q-list are missing (not in the Q-list database, their file missing, empty or "
             "deleted):\n%1\nA prediction computes without their positions.",
             faults.missing);
    tellQslZyklen(faults.cycles);
    tellExpansionRefusal(deep);
    return faults;
}

SubListUsers listsUsingSubList(const QString& qz, const QString& number)
{
    ReferenceDatabases databases;
    const QlDbIndex* index = databases.index(qz);
    if (!index)
        return {};
    // 1. Every list's sub-lists, and the name each list is shown by: every
    // file read once.
    std::map<QString, QSet<QString>> usedBy; // a list's number: the lists whose lines name it
    std::map<QString, QString> shownAs;
    for (const QString& n : index->numbers()) {
        QString head;
        for (const SubListReference& ref : subListReferences(QslPfad(qz, n), &head)) {
            const QString sub = lookUp(databases, qz, ref.kind, ref.designation).number;
            if (!sub.isEmpty() && sub != n)
                usedBy[sub].insert(n);
        }
        shownAs[n] = shown({qz + LnKurz(n), designationIn(head)});
    }
    // 2. The lists that name it, then those above them at any depth, each once
    // and in the order of their numbers (a circle ends where it began).
    auto sortedNames = [&shownAs](QSet<QString> numbers) {
        QStringList sorted(numbers.begin(), numbers.end());
        std::sort(sorted.begin(), sorted.end());
        QStringList names;
        for (const QString& n : sorted)
            names << shownAs[n];
        return names;
    };
    const QSet<QString> direct = usedBy[number];
    QSet<QString> above, reached = direct;
    reached.insert(number);
    QStringList pending(direct.begin(), direct.end());
    while (!pending.isEmpty()) {
        for (const QString& user : usedBy[pending.takeLast()]) {
            if (reached.contains(user))
                continue;
            reached.insert(user);
            above.insert(user);
            pending << user;
        }
    }
    return {sortedNames(direct), sortedNames(above)};
}

void tellQslZyklen(const QStringList& cycles)
{
    tellEach(QStringLiteral("QslZyklus"),
             "Die Q-Liste enthält sich selbst über ihre Unterlisten:\n%1\nEine Prognose kann diese Verweise nicht "
             "auflösen; ihrem Ergebnis fehlten deren Positionen.",
             "The Q-list contains itself through its sub-lists:\n%1\nA prediction cannot expand these references; "
             "its result would lack their positions.",
             cycles);
}
