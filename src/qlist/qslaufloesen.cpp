#include "qlist/qslaufloesen.h"
#include "frame/workslots.h"
#include "frame/errors.h"
#include "frame/interaction.h"
#include "frame/itemnumber.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "qlist/qldb.h"
#include "qlist/qslfile.h"
#include "qlist/qslhead.h"
#include "qlist/qslsuch.h"
#include "qlist/positionvalues.h"
#include "frame/valuecheck.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <filesystem>
#include <map>

namespace {
QString workFile(const char* name)
{
    return joinDesignPath(prog().WorkStr[Slot::Tp2], QString::fromLatin1(name));
}

// A position whose values cannot be read ends the expansion (the user has been
// told which): counted as 0 pieces, or with a value cut short, it would give a
// result that looks sound.
struct PositionRefused {};

// A message under key naming each of items, one a line (%1 of the text);
// nothing when there are none.
void tellEach(const QString& key, const char* de, const char* en, const QStringList& items)
{
    if (!items.isEmpty())
        ui().messageBox(key, txt(de, en).arg(items.join(u'\n')), Mb::OKOnly | Mb::Exclamation);
}

QString placeOf(const QString& path, int lineNo)
{
    return (prog().LangNr == 2 ? QStringLiteral("Q-list %1, line %2") : QStringLiteral("Q-Liste %1, Zeile %2"))
        .arg(QDir::toNativeSeparators(nativePath(path)))
        .arg(lineNo);
}

bool isControl(QChar c)
{
    return c.unicode() < 32 ? c != u'\t' : c.unicode() == 127;
}

// QslDateiStatus, reading the file through r. With whole, a Q-list file to
// expand (the state empty) is left in r read whole and at its first line, so
// that its head and lines are taken without reading it again.
QString qslFileState(const QString& path, QslLineReader& r, bool whole)
{
    // Something that is there but no Q-list file (a FIFO, a device, a folder)
    // is refused with its name (openQslFile throws) rather than reported
    // missing; the file is read whole as it is opened.
    if (path.isEmpty() || !r.openQslFile(path))
        return QStringLiteral("FEHL");
    if (r.atEnd())
        return QStringLiteral("LEER");
    if (whole)
        r.readWhole();
    QString line = r.readPhysicalLine().mid(1);
    if (whole)
        r.rewind();
    if (line.endsWith(EndeZeichen))
        line.chop(1);
    return GetParamView(line, QStringLiteral("Typ")) == QLatin1String("FREI") ? QStringLiteral("FREI") : QString();
}

// Copies the lines of a Q-list file (in, at its first line) through the line
// writer of the work file; true when a written line refers to a sub-list. A
// line the program cannot take ends the expansion (the user has been told
// which).
bool copyPositions(const QString& path, QslLineReader& in, QslLineWriter& out, const QString& Rw, const QString& Chpf)
{
    QString& line = prog().WorkStr[Slot::Line];
    bool sublist = false;
    int lineNo = 0;
    while (!in.atEnd()) {
        line = QslZeileLesen(in);
        const QslLineCheck c = checkQslLine(++lineNo, line);
        if (!c.fine()) {
            tellQslLineFault(path, lineNo, line, c);
            throw PositionRefused{};
        }
        if (QslZeileSchreiben(out, line, Rw, Chpf, c.counted))
            sublist = true;
    }
    return sublist;
}

// Replaces qpo by qpoh in one step (the rename replaces the target atomically).
void replaceWorkFile(const QString& from, const QString& to)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(from.toStdString()), std::filesystem::path(to.toStdString()), ec);
    if (ec)
        throw TarnError(QStringLiteral("Cannot rename '%1' to '%2': %3").arg(from, to, QString::fromStdString(ec.message())),
                        ErrNo::PathFileAccess);
}

struct Reference {
    QString number; // empty: not found
    QString shown;
    QString note;
    bool deleted = false; // found, but its row is marked deleted
};

// The Q-list databases that the references are looked up in: the index of each
// is read once, at its first reference, and answers every reference of the
// expansion from memory (nothing writes it meanwhile), rather than one query
// per reference. A database that cannot be opened is tried again at the next
// reference, so each of them gets its message as before.
class ReferenceDatabases {
public:
    // The index of the database of letter qz; null when it cannot be opened.
    const QlDbIndex* index(const QString& qz)
    {
        const auto known = mRead.find(qz);
        if (known != mRead.end())
            return &known->second;
        OpenQlDb opened(prog().WorkStr[Slot::VqlDbase] + qz, 0);
        if (!opened)
            return nullptr;
        return &mRead.emplace(qz, QlDbIndex(opened.slot())).first->second;
    }

private:
    std::map<QString, QlDbIndex> mRead;
};

// The files of the sub-lists of one expansion, each read once: its count
// before the expansion and every pass take a list from memory, however often
// it is used.
class ListFiles {
public:
    // The state of the file at path (as QslDateiStatus gives it); when it is a
    // Q-list to expand (the state empty), r holds it whole, at its first line.
    QString open(const QString& path, QslLineReader& r)
    {
        auto known = mFiles.find(path);
        if (known == mFiles.end()) {
            File file;
            file.state = qslFileState(path, r, true);
            if (file.state.isEmpty()) {
                file.bytes = r.wholeBytes();
                file.name = r.fileName();
            }
            known = mFiles.emplace(path, std::move(file)).first;
        }
        if (known->second.state.isEmpty())
            r.openWhole(known->second.name, known->second.bytes);
        return known->second.state;
    }

private:
    struct File {
        QString state;
        QByteArray bytes;
        QString name; // as the first reading found it on the disk
    };
    std::map<QString, File> mFiles;
};

Reference lookUp(ReferenceDatabases& databases, const QString& qz, int kind, const QString& designation)
{
    Reference r;
    const QlDbIndex* index = databases.index(qz);
    if (!index)
        return r; // Open_Db has told the user; the reference counts as missing
    const SuchLnResult found = index->find(kind, designation, QStringLiteral("0"));
    if (found.found != QLatin1String("ERROR"))
        r.number = found.found;
    r.deleted = !r.number.isEmpty() && index->deleted(r.number);
    r.shown = found.shown;
    r.note = found.standNote;
    return r;
}

// A list on the way from the Q-list down to a line: its number in the work
// file ("A3") and its designation.
struct Enclosing {
    QString lnr;
    QString designation;
};

QString designationIn(const QString& line)
{
    for (const char* key : {"Typ", "Yk", "An"}) {
        const QString d = GetParam(line, QString::fromLatin1(key));
        if (!d.isEmpty())
            return d;
    }
    return QString();
}

QString shown(const Enclosing& e)
{
    return e.designation.isEmpty() ? e.lnr : e.designation + QStringLiteral(" (") + e.lnr + u')';
}

// The designation by which a line names a list (its type, item number or user
// number, the first given) and the kind of its look-up; 0 when it names none.
int designationKind(const QString& line, QString& designation)
{
    static const std::array<std::pair<QString, int>, 3> keys = {
        {{QStringLiteral("Typ"), 2}, {QStringLiteral("Yk"), 7}, {QStringLiteral("An"), 4}}};
    for (const auto& [key, kind] : keys) {
        designation = GetParam(line, key);
        if (!designation.isEmpty())
            return kind;
    }
    return 0;
}

// The path of a circle of sub-lists from the list it comes back to, as the
// messages name it: "IO (A3) > CHANNEL (A6) > IO (A3)". listOf gives the list
// of an element of [from, end).
template <class It, class ListOf>
QString circlePath(It from, It end, ListOf listOf)
{
    QStringList path;
    for (auto e = from; e != end; ++e)
        path << shown(listOf(*e));
    path << shown(listOf(*from));
    return path.join(QStringLiteral(" > "));
}

// As at the top: a list marked deleted stands in no database, and whatever
// its file still holds is not counted into a parent.
void tellDeletedSubList(const QString& number, const QString& designation, const QString& parent, const QString& qz)
{
    ui().messageBox(QStringLiteral("qslgeloescht"),
                    txt("Die Q-Liste %1 (%2), Unterliste in %3, ist in der Qsl-Datenbank %4 als gelöscht "
                        "markiert; sie wird nicht verwendet.",
                        "The Q-list %1 (%2), a sub-list in %3, is marked deleted in the Q-list database %4; "
                        "it is not used.")
                        .arg(LnKurz(number), designation, parent, qz),
                    Mb::OKOnly | Mb::Exclamation);
}

// The expansion stops at a sub-list marked deleted.
[[noreturn]] void refuseDeletedSubList(const QString& number, const QString& designation, const QString& parent,
                                       const QString& qz)
{
    tellDeletedSubList(number, designation, parent, qz);
    throw PositionRefused{};
}

// A sub-list whose file names it otherwise than its row is refused inside its
// parent as at the top: counted into the parent, it would be printed and
// filed under a name the database gives another list or none. True when it
// does (the user was told). The file is read whole and left at its first line.
bool tellOtherHead(ReferenceDatabases& databases, const QString& qz, const QString& number, QslLineReader& file,
                   const QString& designation, const QString& parent, const QString& path)
{
    const QlDbIndex* index = databases.index(qz);
    const std::optional<RowDesignations> row = index ? index->designations(number) : std::nullopt;
    if (!row)
        return false;
    const QString head = QslZeileLesen(file);
    file.rewind();
    const std::optional<HeadDisagreement> differs = headDisagreement(*row, head);
    if (!differs)
        return false;
    ui().messageBox(QStringLiteral("qslkopfzeile"),
                    txt("Die Q-Liste %1 (%2), Unterliste in %3, heißt in der Qsl-Datenbank %4 \"%5\", der Kopf "
                        "ihrer Datei %6 nennt sie \"%7\"; sie wird nicht verwendet, bis beide übereinstimmen.",
                        "The Q-list %1 (%2), a sub-list in %3, is named \"%5\" in the Q-list database %4, the head "
                        "of its file %6 names it \"%7\"; it is not used until both agree.")
                        .arg(LnKurz(number), shownValue(designation), shownValue(parent), qz, differs->inRow,
                             QDir::toNativeSeparators(nativePath(path)), differs->inHead),
                    Mb::OKOnly | Mb::Exclamation);
    return true;
}

// The entry of a missing sub-list in the message "QslFehlt": its designation
// (or, without one, the line that refers to it) and the list it stands in.
QString missingEntry(const QString& designation, const QString& line, const Enclosing& parent)
{
    if (designation.isEmpty())
        return txt("%1 (ohne Bezeichnung), Unterliste in %2", "%1 (no designation), a sub-list in %2")
            .arg(shownValue(line), shown(parent));
    return txt("%1, Unterliste in %2", "%1, a sub-list in %2").arg(shownValue(designation), shown(parent));
}

// A sub-list in place of its referring line (its file at subPath, read whole in
// sub, its head checked): a head line with the referring line and the sub-list's head, its lines,
// and its end line. True when a line written refers to a further sub-list.
bool writeSubList(const QString& subPath, const QString& subLnr, const QString& line, QslLineReader& sub,
                  QslLineWriter& out)
{
    QString identity, rest;
    KopfTrenn(sub, identity, rest);
    sub.rewind();
    const QString Rw = GetParam(rest, QStringLiteral("Rw"));
    const QString Chpf = GetParam(rest, QStringLiteral("Chpf"));
    out.writeLine(QStringLiteral("Lnr=") + subLnr + u',' + line + QStringLiteral(",Aufl=ja,B,") + rest);
    const bool further = copyPositions(subPath, sub, out, Rw, Chpf);
    out.writeLine(QStringLiteral("Lnr=") + subLnr + QStringLiteral(",Qm=Ende"));
    return further;
}

QString runPass(QslLineReader& in, QslLineWriter& out, int& more, ReferenceDatabases& databases, ListFiles& files,
                QStringList& cycles, QStringList& missing)
{
    Program& p = prog();
    const QString qz = p.WorkStr[Slot::Qz];
    more = 0;
    if (in.atEnd())
        return QString();
    const QString head = in.readPhysicalLine();
    out.writeLine(head);
    // The lists that enclose the current line: a reference to one of them would
    // expand without end.
    std::vector<Enclosing> enclosing{{GetParam(head, QStringLiteral("Lnr")), designationIn(head)}};

    // The reader of the sub-lists' files, its buffer kept from one to the next.
    QslLineReader sub;
    while (!in.atEnd()) {
        QString line = in.readPhysicalLine();
        const QString lnr = GetParam(line, QStringLiteral("Lnr"));
        const QString q = GetParam(line, QStringLiteral("Qm"));
        if (!lnr.isEmpty()) {
            if (q == QLatin1String("Ende")) {
                if (enclosing.size() > 1)
                    enclosing.pop_back();
            } else if (GetParamView(line, QStringLiteral("Aufl")) == QLatin1String("ja")) {
                enclosing.push_back({lnr, designationIn(line)});
            }
        }
        if (readLeadingNumber(GetParamView(line, QStringLiteral("Stck"))) < 0) {
            out.writeLine(line);
            continue;
        }
        if (q != QLatin1String("Qsl")) {
            if (q.isEmpty() || q == QLatin1String("Ende"))
                out.writeLine(line);
            else
                MsgBoxRes(QStringLiteral("130"), 0, p.LangNr, oemArgs({q, line}));
            continue;
        }
        const QString err = GetParam(line, QStringLiteral("Err"));
        if (GetParamView(line, QStringLiteral("Aufl")) == QLatin1String("ja") || err == QLatin1String("QslFehlt") ||
            err == QLatin1String("QslZyklus")) {
            out.writeLine(line);
            continue;
        }
        QString designation;
        const int kind = designationKind(line, designation);
        if (kind == 0) {
            // Dropping the line would lose a position silently; the report lists it.
            out.writeLine(line + QStringLiteral(",F,Err=QslFehlt"));
            const QString entry = missingEntry(QString(), line, enclosing.back());
            // A sub-list used many times names its missing list once.
            if (!missing.contains(entry))
                missing << entry;
            continue;
        }
        const Reference ref = lookUp(databases, qz, kind, designation);
        const QString subPath = ref.number.isEmpty() ? QString() : QslPfad(qz, ref.number);
        // The sub-list's file is read once: its state, its head and its lines.
        if (subPath.isEmpty() || !files.open(subPath, sub).isEmpty()) {
            out.writeLine(line + QStringLiteral(",F,Err=QslFehlt"));
            const QString entry = missingEntry(designation, line, enclosing.back());
            if (!missing.contains(entry))
                missing << entry;
            continue;
        }
        if (ref.deleted)
            refuseDeletedSubList(ref.number, designation, shown(enclosing.back()), qz);
        const QString subLnr = qz + LnKurz(ref.number);
        const auto again = std::find_if(enclosing.begin(), enclosing.end(), [&](const Enclosing& e) {
            return e.lnr.compare(subLnr, Qt::CaseInsensitive) == 0;
        });
        if (again != enclosing.end()) {
            // The reference stays as a position that cannot be computed; its
            // path from the list it comes back to names every list of the circle.
            const QString text = circlePath(again, enclosing.end(), [](const Enclosing& e) { return e; });
            if (!cycles.contains(text))
                cycles << text;
            out.writeLine(line + QStringLiteral(",F,Err=QslZyklus,Zyklus=") + text);
            continue;
        }
        if (!ref.shown.isEmpty())
            SetParam(line, QStringLiteral("Yk"), ref.shown);
        if (!ref.note.isEmpty())
            line += QStringLiteral(",F,Warn=") + ref.note;
        // A head over the line limit is refused before it is read.
        if (!qslHeadFits(subPath, sub))
            throw PositionRefused{};
        if (tellOtherHead(databases, qz, ref.number, sub, designation, shown(enclosing.back()), subPath))
            throw PositionRefused{};
        if (writeSubList(subPath, subLnr, line, sub, out))
            more = 1;
        if (ui().infoList().Canceled())
            return QStringLiteral("ABBRUCH");
    }
    return QString();
}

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
            (lineNo == 2 || first.size() > QslLineMax || !first.contains(QByteArrayView("Qsl"))))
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
        QString designation;
        const int kind = designationKind(line, designation);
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

// Walks Q-list Ln (5 digits) of letter qz, its file read whole in topFile, with
// its sub-lists, and counts what the expansion would give. Each list is read
// once, however often it is used, and kept in files for the expansion; the
// walk stops at the first limit passed, which the refusal names. A reference
// that closes a circle, and one to a list that is not there, stays one
// position, as the expansion keeps it.
ExpansionRefusal walkExpansion(const QString& qz, const QString& Ln, QslLineReader& topFile,
                               ReferenceDatabases& databases, ListFiles& files)
{
    struct Walked {
        QString number;
        Enclosing list;
        std::vector<SubListReference> refs;
        size_t next = 0;
        ExpansionSize size; // its positions and sub-lists, with those of its sub-lists
    };
    ExpansionRefusal refusal;
    // The size of each list walked to its end; one the expansion does not follow
    // is not there. Each list is read and counted once, however often it is used.
    std::map<QString, ExpansionSize> finished;
    qint64 distinctPositions = 0; // the positions of each list, counted once
    QString head;
    qint64 own = 0;
    std::vector<SubListReference> refs = subListReferences(topFile, &head, &own);
    topFile.rewind();
    distinctPositions += own;
    std::vector<Walked> path;
    path.push_back({Ln, {qz + LnKurz(Ln), designationIn(head)}, std::move(refs), 0, {own, 0}});
    refusal.top = shown(path.front().list);
    // A sub-list in place of its referring line: its positions for the line,
    // and itself as a sub-list used.
    auto add = [&](const ExpansionSize& sub) {
        Walked& at = path.back();
        at.size.positions += sub.positions - 1;
        at.size.subLists += 1 + sub.subLists;
        if (at.size.positions > QslExpandedPositionsMax)
            refusal.limit = ExpansionRefusal::Limit::Positions;
        else if (at.size.subLists > QslExpandedSubListsMax)
            refusal.limit = ExpansionRefusal::Limit::SubLists;
        else
            return false;
        refusal.within = shown(at.list);
        refusal.ownLines = distinctPositions > QslExpandedPositionsMax;
        return true;
    };
    QslLineReader sub; // the reader of the sub-lists' files, its buffer kept from one to the next
    while (true) {
        Walked& at = path.back();
        if (at.next >= at.refs.size()) {
            const Walked done = std::move(path.back());
            path.pop_back();
            finished[done.number] = done.size;
            if (path.empty()) {
                if (done.size.positions > QslExpandedPositionsMax) {
                    refusal.limit = ExpansionRefusal::Limit::Positions;
                    refusal.within = refusal.top;
                    refusal.ownLines = distinctPositions > QslExpandedPositionsMax;
                }
                return refusal;
            }
            if (add(done.size))
                return refusal;
            continue;
        }
        const SubListReference ref = at.refs[at.next++];
        const Reference found = lookUp(databases, qz, ref.kind, ref.designation);
        const QString& number = found.number;
        if (number.isEmpty() || found.deleted)
            continue;
        if (const auto known = finished.find(number); known != finished.end()) {
            if (add(known->second))
                return refusal;
            continue;
        }
        const QString lnr = qz + LnKurz(number);
        // A reference that closes a circle stays a line of its own.
        if (std::any_of(path.begin(), path.end(),
                        [&](const Walked& w) { return w.list.lnr.compare(lnr, Qt::CaseInsensitive) == 0; }))
            continue;
        // Its file is read once: its state and its references.
        if (!files.open(QslPfad(qz, number), sub).isEmpty())
            continue;
        // One level deeper than the limit: refused with the chain that goes there.
        if (path.size() > size_t(QslLevelsMax)) {
            refusal.limit = ExpansionRefusal::Limit::Levels;
            for (const Walked& w : path)
                refusal.chain << shown(w.list);
            refusal.chain << shown(Enclosing{lnr, ref.designation});
            return refusal;
        }
        qint64 lines = 0;
        std::vector<SubListReference> subRefs = subListReferences(sub, nullptr, &lines);
        distinctPositions += lines;
        path.push_back({number, {lnr, ref.designation}, std::move(subRefs), 0, {lines, 0}});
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

// Whether the expansion of Q-list Ln (its file read whole in file, at its first
// line, and left so) stays within the limits of its positions, its sub-lists
// and their levels; when not, the user is told which limit, which list and why.
bool expansionWithinLimit(const QString& Ln, QslLineReader& file, ReferenceDatabases& databases, ListFiles& files)
{
    const ExpansionRefusal r = walkExpansion(prog().WorkStr[Slot::Qz], Ln, file, databases, files);
    tellExpansionRefusal(r);
    return r.limit == ExpansionRefusal::Limit::None;
}

} // namespace

QslLineCheck checkQslLine(int lineNo, const QString& line)
{
    // Looked at first: every other check reads the line's keys, which a line
    // over the limit would make slow and then stop with no word of where.
    if (line.size() > QslLineMax)
        return {QslLineFault::TooLong,
                txt("die Zeile ist %1 Zeichen lang, eine Zeile einer Q-Liste höchstens %2",
                    "the line is %1 characters long, a line of a Q-list at most %2")
                    .arg(line.size())
                    .arg(QslLineMax)};
    if (std::any_of(line.begin(), line.end(), isControl))
        return {QslLineFault::Garbage, txt("Steuerzeichen in der Zeile", "control characters in the line")};
    const bool counted = !GetParamView(line, QStringLiteral("Stck")).isEmpty();
    if (lineNo <= 2) {
        if (counted)
            return {QslLineFault::NoHead, txt("eine Position statt der Kopfzeile", "a position in place of the head"),
                    counted};
        return {QslLineFault::None, QString(), counted};
    }
    if (!counted) {
        bool named = !GetParamView(line, QStringLiteral("Qm")).isEmpty();
        for (const char* key : {"Typ", "Yk", "An"})
            named = named || !GetParamView(line, QString::fromLatin1(key)).isEmpty();
        if (named)
            return {QslLineFault::NoQuantity, txt("Stückzahl (Stck) fehlt", "quantity (Stck) missing"), counted};
        return {QslLineFault::None, QString(), counted};
    }
    if (const QString problem = positionValueProblem(line); !problem.isEmpty())
        return {QslLineFault::BadValue, problem, counted};
    return {QslLineFault::None, QString(), counted};
}

QString shownQslLine(const QString& line)
{
    // Each control character by its name: a "?" would hide which one it is,
    // and written as it is a terminal would obey it or show nothing.
    return shownValue(line);
}

void tellQslLineFault(const QString& path, int lineNo, const QString& line, const QslLineCheck& check)
{
    const QString place = placeOf(path, lineNo);
    switch (check.fault) {
    case QslLineFault::None:
        return;
    case QslLineFault::NoQuantity:
        MsgBoxRes(QStringLiteral("63"), 0, prog().LangNr, oemArgs({line + QStringLiteral("   (") + place + u')'}));
        return;
    case QslLineFault::BadValue:
        ui().messageBox(QStringLiteral("Wert"), place + QStringLiteral(": ") + check.reason + u'\n' + line,
                        Mb::OKOnly | Mb::Exclamation);
        return;
    case QslLineFault::Garbage:
        ui().messageBox(QStringLiteral("qslzeile"),
                        place + QStringLiteral(": ") +
                            txt("die Zeile enthält Steuerzeichen (ein NUL-Zeichen oder ein anderes); so schreibt "
                                "keine Q-Liste eine Zeile:",
                                "the line holds control characters (a NUL or another); no Q-list writes a line so:") +
                            u'\n' + shownQslLine(line),
                        Mb::OKOnly | Mb::Exclamation);
        return;
    case QslLineFault::TooLong:
        ui().messageBox(QStringLiteral("qslzeile"),
                        place + QStringLiteral(": ") + check.reason + QStringLiteral(":\n") +
                            shownQslLine(line.left(60)) + QStringLiteral(" ..."),
                        Mb::OKOnly | Mb::Exclamation);
        return;
    case QslLineFault::NoHead:
        ui().messageBox(QStringLiteral("qslkopf"),
                        place + QStringLiteral(": ") +
                            txt("die Zeile ist eine Position; der Q-Liste fehlen ihre Kopfzeilen (Zeile 1 die "
                                "Kennwerte der Liste, Zeile 2 Be= und die Beschreibung), sie wird nicht als Q-Liste "
                                "gelesen:",
                                "the line is a position; the Q-list lacks its head lines (line 1 the keys of the "
                                "list, line 2 Be= and the description), and it is not read as a Q-list:") +
                            u'\n' + line,
                        Mb::OKOnly | Mb::Exclamation);
        return;
    }
}

bool qslHeadFits(const QString& path, QslLineReader& r)
{
    bool fits = true;
    for (int lineNo = 1; fits && lineNo <= 2 && !r.atEnd(); ++lineNo) {
        const QString line = QslZeileLesen(r);
        if (line.size() > QslLineMax) {
            tellQslLineFault(path, lineNo, line, checkQslLine(lineNo, line));
            fits = false;
        }
    }
    r.rewind();
    return fits;
}

namespace {
// The sub-lists of Q-list Ln (5 digits) of the current letter at any depth,
// judged as the expansion judges them, each list walked once. With tell, each
// sub-list the expansion refuses is told at once, with the expansion's message.
SubListFaults walkSubLists(const QString& Ln, bool tell)
{
    const QString qz = prog().WorkStr[Slot::Qz];
    // The lists from the Q-list down to the one being walked, each with the
    // references still to follow; a reference to one of them closes a circle.
    struct Walked {
        QString number;
        Enclosing list;
        std::vector<SubListReference> refs;
        size_t next = 0;
    };
    ReferenceDatabases databases;
    SubListFaults faults;
    QSet<QString> finished;
    QString head;
    std::vector<Walked> path;
    // Where each list of the path stands in it, by its number in capitals: a
    // deep chain of sub-lists is walked in steps that do not grow with it.
    QHash<QString, size_t> onPath;
    std::vector<SubListReference> refs = subListReferences(QslPfad(qz, Ln), &head, nullptr, true);
    path.push_back({Ln, {qz + LnKurz(Ln), designationIn(head)}, std::move(refs)});
    onPath.insert(path.back().list.lnr.toUpper(), 0);
    QslLineReader sub;
    while (!path.empty()) {
        Walked& at = path.back();
        if (at.next >= at.refs.size()) {
            finished.insert(at.number);
            onPath.remove(at.list.lnr.toUpper());
            path.pop_back();
            continue;
        }
        const SubListReference ref = at.refs[at.next++];
        const Enclosing parent = at.list;
        const Reference found =
            ref.leadsNowhere ? Reference{} : lookUp(databases, qz, ref.kind, ref.designation);
        const QString subPath = found.number.isEmpty() ? QString() : QslPfad(qz, found.number);
        if (subPath.isEmpty() || !qslFileState(subPath, sub, true).isEmpty()) {
            const QString entry = missingEntry(ref.leadsNowhere && ref.kind == 0 ? QString() : ref.designation,
                                               ref.line, parent);
            if (!faults.missing.contains(entry))
                faults.missing << entry;
            continue;
        }
        if (found.deleted) {
            if (tell)
                tellDeletedSubList(found.number, ref.designation, shown(parent), qz);
            faults.refused = true;
            continue;
        }
        const QString lnr = qz + LnKurz(found.number);
        if (const auto again = onPath.constFind(lnr.toUpper()); again != onPath.constEnd()) {
            const QString text = circlePath(path.begin() + qsizetype(*again), path.end(),
                                            [](const Walked& w) { return w.list; });
            if (!faults.cycles.contains(text))
                faults.cycles << text;
            continue;
        }
        if (finished.contains(found.number))
            continue;
        if (tell && tellOtherHead(databases, qz, found.number, sub, ref.designation, shown(parent), subPath)) {
            faults.refused = true;
            finished.insert(found.number);
            continue;
        }
        // Nested deeper than a prediction expands: refused as the prediction
        // refuses it, and the walk goes no deeper.
        if (path.size() > size_t(QslLevelsMax)) {
            ExpansionRefusal deep;
            deep.limit = ExpansionRefusal::Limit::Levels;
            deep.top = shown(path.front().list);
            for (const Walked& w : path)
                deep.chain << shown(w.list);
            deep.chain << shown(Enclosing{lnr, ref.designation});
            if (tell)
                tellExpansionRefusal(deep);
            faults.refused = true;
            return faults;
        }
        path.push_back({found.number, {lnr, ref.designation}, subListReferences(sub, nullptr, nullptr, true)});
        onPath.insert(lnr.toUpper(), path.size() - 1);
    }
    return faults;
}
} // namespace

QStringList QslZyklen(const QString& Ln)
{
    return walkSubLists(Ln, false).cycles;
}

SubListFaults QslUnterlistenPruefen(const QString& Ln)
{
    const SubListFaults faults = walkSubLists(Ln, true);
    tellEach(QStringLiteral("QslFehlt"),
             "Unterlisten der Q-Liste fehlen (nicht in der Qsl-Datenbank, ihre Datei fehlt, ist leer oder "
             "gelöscht):\n%1\nEine Prognose rechnet ohne ihre Positionen.",
             "Sub-lists of the Q-list are missing (not in the Q-list database, their file missing, empty or "
             "deleted):\n%1\nA prediction computes without their positions.",
             faults.missing);
    tellQslZyklen(faults.cycles);
    return faults;
}

QStringList listsUsingSubList(const QString& qz, const QString& number)
{
    ReferenceDatabases databases;
    const QlDbIndex* index = databases.index(qz);
    if (!index)
        return {};
    QStringList users;
    for (const QString& n : index->numbers()) {
        if (n == number)
            continue;
        QString head;
        for (const SubListReference& ref : subListReferences(QslPfad(qz, n), &head)) {
            if (lookUp(databases, qz, ref.kind, ref.designation).number == number) {
                users << shown({qz + LnKurz(n), designationIn(head)});
                break;
            }
        }
    }
    return users;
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

QString QslDateiStatus(const QString& path)
{
    QslLineReader r;
    return qslFileState(path, r, false);
}

void RecLeeren(const QString& mode, std::array<QString, 10>& rec)
{
    if (mode != QLatin1String("Del"))
        return;
    for (int i = 1; i <= 9; ++i)
        rec[i].clear();
}

bool isUnexpandedSubList(const QString& line)
{
    if (GetParamView(line, QStringLiteral("Qm")) != QLatin1String("Qsl"))
        return false;
    const QString err = GetParam(line, QStringLiteral("Err"));
    return err == QLatin1String("QslFehlt") || err == QLatin1String("QslZyklus");
}

namespace {
// The output of a pass that an error broke off is removed, so that no half pass
// is ever taken for the next level.
class PartialPass {
public:
    explicit PartialPass(QString nativeFile) : mFile(std::move(nativeFile)) {}
    ~PartialPass()
    {
        if (!mComplete)
            QFile::remove(mFile);
    }
    PartialPass(const PartialPass&) = delete;
    PartialPass& operator=(const PartialPass&) = delete;
    void complete() { mComplete = true; }

private:
    QString mFile;
    bool mComplete = false;
};

// One level pass over qpo through qpoh; more is set to 1 when a line written from
// a sub-list refers to a further sub-list. "ABBRUCH" on cancel, otherwise empty.
// The reference look-ups keep their databases open over all passes of a run;
// cycles collects the paths of the sub-list circles met.
QString QslAufloesStufe(int& more, ReferenceDatabases& databases, ListFiles& files, QStringList& cycles, QStringList& missing)
{
    const QString qpo = nativePath(workFile("qpo"));
    const QString qpoh = nativePath(workFile("qpoh"));
    QString result;
    {
        QslLineReader in;
        if (!in.open(workFile("qpo")))
            throw TarnError(QStringLiteral("File not found: %1").arg(qpo), ErrNo::FileNotFound);
        // Declared before the writer, so that the file is closed before it goes.
        PartialPass partial(qpoh);
        QslLineWriter out;
        if (!out.open(workFile("qpoh")))
            throw TarnError(QStringLiteral("Cannot create '%1'").arg(qpoh), ErrNo::PathFileAccess);
        result = runPass(in, out, more, databases, files, cycles, missing);
        out.close();
        partial.complete();
    }
    replaceWorkFile(qpoh, qpo);
    return result;
}
} // namespace

QString QslAufloesen(const QString& Ln, const QString& path, QStringList* cyclesFound, QStringList* missingFound)
{
    Program& p = prog();
    bool more = false;
    ReferenceDatabases databases;
    ListFiles files;
    {
        QslLineWriter qpo;
        if (!qpo.open(workFile("qpo")))
            throw TarnError(QStringLiteral("Cannot create '%1'").arg(workFile("qpo")), ErrNo::PathFileAccess);
        QslLineReader in;
        if (!qslFileState(path, in, true).isEmpty()) {
            // Its head cannot be read: the run stops here.
            MsgBoxRes(QStringLiteral("134"), 0, p.LangNr, oemArgs({path}));
            return QStringLiteral("ABBRUCH");
        }
        if (!qslHeadFits(path, in) || !expansionWithinLimit(Ln, in, databases, files))
            return QStringLiteral("ABBRUCH");
        QString identity, rest;
        KopfTrenn(in, identity, rest);
        in.rewind();
        qpo.writeLine(QStringLiteral("Lnr=") + p.WorkStr[Slot::Qz] + LnKurz(Ln) + u',' + identity + QStringLiteral(",B,") + rest);
        try {
            more = copyPositions(path, in, qpo, GetParam(rest, QStringLiteral("Rw")), GetParam(rest, QStringLiteral("Chpf")));
        } catch (const PositionRefused&) {
            return QStringLiteral("ABBRUCH");
        }
        qpo.close();
    }
    QString result;
    int level = 1;
    int again = more ? 1 : 0;
    const QString text = p.LangNr == 2 ? QStringLiteral("hierarchy:  ") : QStringLiteral("Hierarchiestufe:  ");
    QStringList cycles, missing;
    while (again == 1) {
        ui().infoList().Update(text + u' ' + QString::number(level));
        try {
            result = QslAufloesStufe(again, databases, files, cycles, missing);
        } catch (const PositionRefused&) {
            return QStringLiteral("ABBRUCH");
        }
        if (result == QLatin1String("ABBRUCH"))
            return result;
        ++level;
    }
    // The positions of a list inside itself, or of a list that is missing,
    // cannot be counted: the user learns which lists they are before the
    // results are read, and the result would otherwise look whole.
    tellEach(QStringLiteral("QslZyklus"),
             "Die Q-Liste enthält sich selbst über ihre Unterlisten:\n%1\nDiese Verweise werden nicht aufgelöst; "
             "die Fehlerliste nennt sie, und dem Ergebnis fehlen ihre Positionen.",
             "The Q-list contains itself through its sub-lists:\n%1\nThese references are not expanded; the error "
             "list names them and the result lacks their positions.",
             cycles);
    tellEach(QStringLiteral("QslFehlt"),
             "Unterlisten der Q-Liste fehlen (nicht in der Qsl-Datenbank, ihre Datei fehlt, ist leer oder "
             "gelöscht):\n%1\nDem Ergebnis fehlen ihre Positionen; die Fehlerliste nennt sie.",
             "Sub-lists of the Q-list are missing (not in the Q-list database, their file missing, empty or "
             "deleted):\n%1\nThe result lacks their positions; the error list names them.",
             missing);
    if (cyclesFound)
        *cyclesFound = cycles;
    if (missingFound)
        *missingFound = missing;
    return result;
}
