#include "qlist/qslaufloesen.h"
#include "frame/outputfiles.h"
#include "frame/errors.h"
#include "frame/interaction.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/workslots.h"
#include "qlist/qslfile.h"
#include "qlist/qslfilestate.h"
#include "qlist/qslhead.h"
#include "qlist/qsllinecheck.h"
#include "qlist/qslreferences.h"
#include "qlist/qslsublistwalk.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <filesystem>

using namespace qslref;

namespace {
QString workFile(const char* name)
{
    return joinDesignPath(prog().WorkStr[Slot::Tp2], QString::fromLatin1(name));
}

// A position whose values cannot be read ends the expansion (the user has been
// told which): counted as 0 pieces, or with a value cut short, it would give a
// result that looks sound.
struct PositionRefused {};

// The head lines of a Q-list file (the first two, those it has), read once:
// the head checks, the head line written for the list and the copy of its
// lines take them from here, and the reader stands behind them.
struct ListHead {
    std::array<QString, 2> lines;
    int count = 0;
    const QString& first() const { return lines[0]; }
    const QString& second() const { return lines[1]; }
};

ListHead readHead(QslLineReader& in)
{
    ListHead head;
    while (head.count < 2 && !in.atEnd())
        head.lines[size_t(head.count++)] = QslZeileLesen(in);
    return head;
}

// Copies the lines of a Q-list file (its head, then the lines of in behind it)
// through the line writer of the work file; true when a written line refers
// to a sub-list. A line the program cannot take ends the expansion (the user
// has been told which).
bool copyPositions(const QString& path, const ListHead& head, QslLineReader& in, QslLineWriter& out, const QString& Rw,
                   const QString& Chpf)
{
    QString& line = prog().WorkStr[Slot::Line];
    bool sublist = false;
    int lineNo = 0;
    const auto copy = [&] {
        const QslLineCheck c = checkQslLine(++lineNo, line);
        if (!c.fine()) {
            tellQslLineFault(path, lineNo, line, c);
            throw PositionRefused{};
        }
        if (QslZeileSchreiben(out, line, Rw, Chpf, c.counted, c.subList))
            sublist = true;
    };
    for (int i = 0; i < head.count; ++i) {
        line = head.lines[size_t(i)];
        copy();
    }
    while (!in.atEnd()) {
        line = QslZeileLesen(in);
        copy();
    }
    return sublist;
}

// Replaces qpo by qpoh in one step (the rename replaces the target atomically).
void replaceWorkFile(const QString& from, const QString& to)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(from.toStdString()), std::filesystem::path(to.toStdString()), ec); // raw write: a scratch file of the run, made anew by the next one, replaces its predecessor
    if (ec)
        throw TarnError(QStringLiteral("Cannot rename '%1' to '%2': %3").arg(from, to, QString::fromStdString(ec.message())),
                        ErrNo::PathFileAccess);
}

// The expansion stops at a sub-list marked deleted.
[[noreturn]] void refuseDeletedSubList(const QString& number, const QString& designation, const QString& parent,
                                       const QString& qz)
{
    tellDeletedSubList(number, designation, parent, qz);
    throw PositionRefused{};
}

// A sub-list in place of its referring line (its file at subPath, its head
// read and checked, sub behind it): a head line with the referring line and
// the sub-list's head, its lines, and its end line. True when a line written
// refers to a further sub-list.
bool writeSubList(const QString& subPath, const QString& subLnr, const QString& line, const ListHead& head,
                  QslLineReader& sub, QslLineWriter& out)
{
    QString identity, rest;
    KopfTrenn(head.first(), head.second(), identity, rest);
    const QString Rw = GetParam(rest, QStringLiteral("Rw"));
    const QString Chpf = GetParam(rest, QStringLiteral("Chpf"));
    out.writeLine(QStringLiteral("Lnr=") + subLnr + u',' + line + QStringLiteral(",Aufl=ja,B,") + rest);
    const bool further = copyPositions(subPath, head, sub, out, Rw, Chpf);
    out.writeLine(QStringLiteral("Lnr=") + subLnr + QStringLiteral(",Qm=Ende"));
    return further;
}

// A line that a pass moves through: the frames of the sub-lists that earlier
// passes expanded open and close the lists that enclose the lines after them.
void followFrames(const QString& line, const QString& q, std::vector<Enclosing>& enclosing)
{
    const QString lnr = GetParam(line, QStringLiteral("Lnr"));
    if (lnr.isEmpty())
        return;
    if (q == QLatin1String("Ende")) {
        if (enclosing.size() > 1)
            enclosing.pop_back();
    } else if (GetParamView(line, QStringLiteral("Aufl")) == QLatin1String("ja")) {
        enclosing.push_back({lnr, designationIn(line)});
    }
}

// Whether the line refers to no sub-list still to expand; such a line is
// written as it stands (a locked position, a component, a frame line, a
// sub-list already expanded or marked as not expandable), and a line of an
// unknown kind is told (message 130) and dropped.
bool passedAsItStands(const QString& line, const QString& q, QslLineWriter& out)
{
    if (readLeadingNumber(GetParamView(line, QStringLiteral("Stck"))) < 0) {
        out.writeLine(line);
        return true;
    }
    if (q != QLatin1String("Qsl")) {
        if (q.isEmpty() || q == QLatin1String("Ende"))
            out.writeLine(line);
        else
            MsgBoxRes(QStringLiteral("130"), 0, prog().LangNr, oemArgs({q, line}));
        return true;
    }
    const QString err = GetParam(line, QStringLiteral("Err"));
    if (GetParamView(line, QStringLiteral("Aufl")) == QLatin1String("ja") || err == QLatin1String("QslFehlt") ||
        err == QLatin1String("QslZyklus")) {
        out.writeLine(line);
        return true;
    }
    return false;
}

// What a pass works with besides the line at hand.
struct Pass {
    QString qz;
    ReferenceDatabases& databases;
    ListFiles& files;
    QStringList& cycles;
    QStringList& missing;
    QslLineWriter& out;
    QslLineReader sub; // the reader of the sub-lists' files, its buffer kept from one to the next
};

// A sub-list that cannot be found stays a position that cannot be computed,
// and the report lists it; a sub-list used many times names its missing list once.
void keepMissing(Pass& pass, const QString& line, const QString& entry)
{
    pass.out.writeLine(line + QStringLiteral(",F,Err=QslFehlt"));
    if (!pass.missing.contains(entry))
        pass.missing << entry;
}

// What became of a sub-list reference: kept as a position that cannot be
// computed (the sub-list missing or closing a circle), or the sub-list written
// in its place, with or without lines that refer to further sub-lists.
enum class Expanded { Kept, Written, WrittenWithFurther };

// The sub-list that line refers to, written in its place, or the line kept.
Expanded expandReference(Pass& pass, QString line, const std::vector<Enclosing>& enclosing)
{
    const auto [kind, designation] = designationKind(line);
    if (kind == 0) {
        // Dropping the line would lose a position silently.
        keepMissing(pass, line, missingEntry(QString(), line, enclosing.back()));
        return Expanded::Kept;
    }
    const Reference ref = lookUp(pass.databases, pass.qz, kind, designation);
    const QString subPath = ref.number.isEmpty() ? QString() : QslPfad(pass.qz, ref.number);
    // The sub-list's file is read once: its state, its head and its lines.
    if (subPath.isEmpty() || !pass.files.open(subPath, pass.sub).isEmpty()) {
        keepMissing(pass, line, missingEntry(designation, line, enclosing.back()));
        return Expanded::Kept;
    }
    if (ref.deleted)
        refuseDeletedSubList(ref.number, designation, shown(enclosing.back()), pass.qz);
    const QString subLnr = pass.qz + LnKurz(ref.number);
    const auto again = std::find_if(enclosing.begin(), enclosing.end(), [&](const Enclosing& e) {
        return e.lnr.compare(subLnr, Qt::CaseInsensitive) == 0;
    });
    if (again != enclosing.end()) {
        // The reference stays as a position that cannot be computed; its
        // path from the list it comes back to names every list of the circle.
        const QString text = circlePath(again, enclosing.end(), [](const Enclosing& e) { return e; });
        if (!pass.cycles.contains(text))
            pass.cycles << text;
        pass.out.writeLine(line + QStringLiteral(",F,Err=QslZyklus,Zyklus=") + text);
        return Expanded::Kept;
    }
    if (!ref.shown.isEmpty())
        SetParam(line, QStringLiteral("Yk"), ref.shown);
    if (!ref.note.isEmpty())
        line += QStringLiteral(",F,Warn=") + ref.note;
    // A head over the line limit is refused before it is read.
    const ListHead head = readHead(pass.sub);
    for (int i = 0; i < head.count; ++i)
        if (!qslHeadLineFits(subPath, i + 1, head.lines[size_t(i)]))
            throw PositionRefused{};
    if (const std::optional<OtherHead> other = otherHead(pass.databases, pass.qz, ref.number, head.first(), subPath)) {
        tellOtherHead(*other, designation, shown(enclosing.back()));
        throw PositionRefused{};
    }
    return writeSubList(subPath, subLnr, line, head, pass.sub, pass.out) ? Expanded::WrittenWithFurther
                                                                          : Expanded::Written;
}

QString runPass(QslLineReader& in, QslLineWriter& out, int& more, ReferenceDatabases& databases, ListFiles& files,
                QStringList& cycles, QStringList& missing)
{
    more = 0;
    if (in.atEnd())
        return QString();
    // 1. The head line, as it stands.
    const QString head = in.readPhysicalLine();
    out.writeLine(head);
    // The lists that enclose the current line: a reference to one of them would
    // expand without end.
    std::vector<Enclosing> enclosing{{GetParam(head, QStringLiteral("Lnr")), designationIn(head)}};
    Pass pass{prog().WorkStr[Slot::Qz], databases, files, cycles, missing, out, {}};
    while (!in.atEnd()) {
        const QString line = in.readPhysicalLine();
        const QString q = GetParam(line, QStringLiteral("Qm"));
        // 2. The frames of the lists expanded before.
        followFrames(line, q, enclosing);
        // 3. Lines with nothing to expand.
        if (passedAsItStands(line, q, out))
            continue;
        // 4. A sub-list reference: the sub-list in its place.
        const Expanded done = expandReference(pass, line, enclosing);
        if (done == Expanded::Kept)
            continue;
        if (done == Expanded::WrittenWithFurther)
            more = 1;
        if (ui().infoList().Canceled())
            return QStringLiteral("ABBRUCH");
    }
    return QString();
}

} // namespace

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
            deleteFile(mFile);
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
        const ListHead head = readHead(in);
        QString identity, rest;
        KopfTrenn(head.first(), head.second(), identity, rest);
        qpo.writeLine(QStringLiteral("Lnr=") + p.WorkStr[Slot::Qz] + LnKurz(Ln) + u',' + identity + QStringLiteral(",B,") + rest);
        try {
            more = copyPositions(path, head, in, qpo, GetParam(rest, QStringLiteral("Rw")),
                                 GetParam(rest, QStringLiteral("Chpf")));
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
