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
#include "qlist/positionvalues.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <algorithm>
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
    return GetParam(line, QStringLiteral("Typ")) == QLatin1String("FREI") ? QStringLiteral("FREI") : QString();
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
        if (const QslLineCheck c = checkQslLine(++lineNo, line); !c.fine()) {
            tellQslLineFault(path, lineNo, line, c);
            throw PositionRefused{};
        }
        if (QslZeileSchreiben(out, line, Rw, Chpf))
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

QString runPass(QslLineReader& in, QslLineWriter& out, int& more, ReferenceDatabases& databases, QStringList& cycles)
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

    const QString key[3] = {QStringLiteral("Typ"), QStringLiteral("Yk"), QStringLiteral("An")};
    const int kinds[3] = {2, 7, 4};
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
            } else if (GetParam(line, QStringLiteral("Aufl")) == QLatin1String("ja")) {
                enclosing.push_back({lnr, designationIn(line)});
            }
        }
        if (readLeadingNumber(GetParam(line, QStringLiteral("Stck"))) < 0) {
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
        if (GetParam(line, QStringLiteral("Aufl")) == QLatin1String("ja") || err == QLatin1String("QslFehlt") ||
            err == QLatin1String("QslZyklus")) {
            out.writeLine(line);
            continue;
        }
        QString designation;
        int kind = 0;
        for (int i = 0; i < 3 && kind == 0; ++i) {
            designation = GetParam(line, key[i]);
            if (!designation.isEmpty())
                kind = kinds[i];
        }
        if (kind == 0) {
            // Dropping the line would lose a position silently; the report lists it.
            out.writeLine(line + QStringLiteral(",F,Err=QslFehlt"));
            continue;
        }
        const Reference ref = lookUp(databases, qz, kind, designation);
        const QString subPath = ref.number.isEmpty() ? QString() : QslPfad(qz, ref.number);
        // The sub-list's file is read once: its state, its head and its lines.
        if (subPath.isEmpty() || !qslFileState(subPath, sub, true).isEmpty()) {
            out.writeLine(line + QStringLiteral(",F,Err=QslFehlt"));
            continue;
        }
        if (ref.deleted) {
            // As at the top: a list marked deleted stands in no database, and
            // whatever its file still holds is not counted into a parent.
            ui().messageBox(QStringLiteral("qslgeloescht"),
                            txt("Die Q-Liste %1 (%2), Unterliste in %3, ist in der Qsl-Datenbank %4 als gelöscht "
                                "markiert; sie wird nicht verwendet.",
                                "The Q-list %1 (%2), a sub-list in %3, is marked deleted in the Q-list database %4; "
                                "it is not used.")
                                .arg(LnKurz(ref.number), designation, shown(enclosing.back()), qz),
                            Mb::OKOnly | Mb::Exclamation);
            throw PositionRefused{};
        }
        const QString subLnr = qz + LnKurz(ref.number);
        const auto again = std::find_if(enclosing.begin(), enclosing.end(), [&](const Enclosing& e) {
            return e.lnr.compare(subLnr, Qt::CaseInsensitive) == 0;
        });
        if (again != enclosing.end()) {
            // The reference stays as a position that cannot be computed; its
            // path from the list it comes back to names every list of the circle.
            QStringList path;
            for (auto e = again; e != enclosing.end(); ++e)
                path << shown(*e);
            path << shown(*again);
            const QString text = path.join(QStringLiteral(" > "));
            if (!cycles.contains(text))
                cycles << text;
            out.writeLine(line + QStringLiteral(",F,Err=QslZyklus,Zyklus=") + text);
            continue;
        }
        if (!ref.shown.isEmpty())
            SetParam(line, QStringLiteral("Yk"), ref.shown);
        if (!ref.note.isEmpty())
            line += QStringLiteral(",F,Warn=") + ref.note;

        QString identity, rest;
        KopfTrenn(sub, identity, rest);
        sub.rewind();
        const QString Rw = GetParam(rest, QStringLiteral("Rw"));
        const QString Chpf = GetParam(rest, QStringLiteral("Chpf"));
        out.writeLine(QStringLiteral("Lnr=") + subLnr + u',' + line + QStringLiteral(",Aufl=ja,B,") + rest);
        if (copyPositions(subPath, sub, out, Rw, Chpf))
            more = 1;
        out.writeLine(QStringLiteral("Lnr=") + subLnr + QStringLiteral(",Qm=Ende"));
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
};

std::vector<SubListReference> subListReferences(const QString& path, QString* head)
{
    std::vector<SubListReference> refs;
    QslLineReader in;
    if (!in.openQslFile(path))
        return refs;
    const QString key[3] = {QStringLiteral("Typ"), QStringLiteral("Yk"), QStringLiteral("An")};
    const int kinds[3] = {2, 7, 4};
    for (int lineNo = 1; !in.atEnd(); ++lineNo) {
        QString line = QslZeileLesen(in);
        if (lineNo == 1 && head)
            *head = line;
        if (const qsizetype bang = line.indexOf(u'!'); bang >= 0)
            line.truncate(bang);
        const QString quantity = GetParam(line, QStringLiteral("Stck"));
        if (lineNo <= 2 || quantity.isEmpty() || readLeadingNumber(quantity) < 0 ||
            GetParam(line, QStringLiteral("Qm")) != QLatin1String("Qsl"))
            continue;
        for (int i = 0; i < 3; ++i) {
            const QString designation = GetParam(line, key[i]);
            if (designation.isEmpty())
                continue;
            // A malformed item number leads nowhere (the check names it).
            QString yk, stand;
            if (kinds[i] == 7)
                YkNorm(designation, yk, stand);
            if (kinds[i] != 7 || !isItemNumberError(yk))
                refs.push_back({kinds[i], designation});
            break;
        }
    }
    return refs;
}

} // namespace

QslLineCheck checkQslLine(int lineNo, const QString& line)
{
    if (std::any_of(line.begin(), line.end(), isControl))
        return {QslLineFault::Garbage, txt("Steuerzeichen in der Zeile", "control characters in the line")};
    const bool counted = !GetParam(line, QStringLiteral("Stck")).isEmpty();
    if (lineNo <= 2) {
        if (counted)
            return {QslLineFault::NoHead, txt("eine Position statt der Kopfzeile", "a position in place of the head")};
        return {};
    }
    if (!counted) {
        bool named = !GetParam(line, QStringLiteral("Qm")).isEmpty();
        for (const char* key : {"Typ", "Yk", "An"})
            named = named || !GetParam(line, QString::fromLatin1(key)).isEmpty();
        if (named)
            return {QslLineFault::NoQuantity, txt("Stückzahl (Stck) fehlt", "quantity (Stck) missing")};
        return {};
    }
    if (const QString problem = positionValueProblem(line); !problem.isEmpty())
        return {QslLineFault::BadValue, problem};
    return {};
}

QString shownQslLine(const QString& line)
{
    QString shown = line;
    std::replace_if(shown.begin(), shown.end(), isControl, u'?');
    return shown;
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

QStringList QslZyklen(const QString& Ln)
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
    QStringList cycles;
    QSet<QString> finished;
    QString head;
    std::vector<Walked> path;
    std::vector<SubListReference> refs = subListReferences(QslPfad(qz, Ln), &head);
    path.push_back({Ln, {qz + LnKurz(Ln), designationIn(head)}, std::move(refs)});
    while (!path.empty()) {
        Walked& at = path.back();
        if (at.next >= at.refs.size()) {
            finished.insert(at.number);
            path.pop_back();
            continue;
        }
        const SubListReference ref = at.refs[at.next++];
        const Reference found = lookUp(databases, qz, ref.kind, ref.designation);
        if (found.number.isEmpty() || found.deleted || !QslDateiStatus(QslPfad(qz, found.number)).isEmpty())
            continue;
        const QString lnr = qz + LnKurz(found.number);
        const auto again = std::find_if(path.begin(), path.end(), [&](const Walked& w) {
            return w.list.lnr.compare(lnr, Qt::CaseInsensitive) == 0;
        });
        if (again != path.end()) {
            QStringList shownPath;
            for (auto w = again; w != path.end(); ++w)
                shownPath << shown(w->list);
            shownPath << shown(again->list);
            const QString text = shownPath.join(QStringLiteral(" > "));
            if (!cycles.contains(text))
                cycles << text;
            continue;
        }
        if (finished.contains(found.number))
            continue;
        path.push_back({found.number, {lnr, ref.designation}, subListReferences(QslPfad(qz, found.number), nullptr)});
    }
    return cycles;
}

void tellQslZyklen(const QStringList& cycles)
{
    if (cycles.isEmpty())
        return;
    ui().messageBox(QStringLiteral("QslZyklus"),
                    txt("Die Q-Liste enthält sich selbst über ihre Unterlisten:\n%1\nEine Prognose kann diese "
                        "Verweise nicht auflösen; ihrem Ergebnis fehlten deren Positionen.",
                        "The Q-list contains itself through its sub-lists:\n%1\nA prediction cannot expand these "
                        "references; its result would lack their positions.")
                        .arg(cycles.join(u'\n')),
                    Mb::OKOnly | Mb::Exclamation);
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
    if (GetParam(line, QStringLiteral("Qm")) != QLatin1String("Qsl"))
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
QString QslAufloesStufe(int& more, ReferenceDatabases& databases, QStringList& cycles)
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
        result = runPass(in, out, more, databases, cycles);
        out.close();
        partial.complete();
    }
    replaceWorkFile(qpoh, qpo);
    return result;
}
} // namespace

QString QslAufloesen(const QString& Ln, const QString& path, QStringList* cyclesFound)
{
    Program& p = prog();
    bool more = false;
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
    ReferenceDatabases databases;
    const QString text = p.LangNr == 2 ? QStringLiteral("hierarchy:  ") : QStringLiteral("Hierarchiestufe:  ");
    QStringList cycles;
    while (again == 1) {
        ui().infoList().Update(text + u' ' + QString::number(level));
        try {
            result = QslAufloesStufe(again, databases, cycles);
        } catch (const PositionRefused&) {
            return QStringLiteral("ABBRUCH");
        }
        if (result == QLatin1String("ABBRUCH"))
            return result;
        ++level;
    }
    if (!cycles.isEmpty()) {
        // The positions of a list inside itself cannot be counted: the user
        // learns which lists form the circle before the results are read.
        const bool en = p.LangNr == 2;
        ui().messageBox(
            QStringLiteral("QslZyklus"),
            (en ? QStringLiteral("The Q-list contains itself through its sub-lists:\n%1\nThese references are not "
                                 "expanded; the error list names them and the result lacks their positions.")
                : QStringLiteral("Die Q-Liste enthält sich selbst über ihre Unterlisten:\n%1\nDiese Verweise werden "
                                 "nicht aufgelöst; die Fehlerliste nennt sie, und dem Ergebnis fehlen ihre "
                                 "Positionen."))
                .arg(cycles.join(u'\n')),
            Mb::OKOnly | Mb::Exclamation);
    }
    if (cyclesFound)
        *cyclesFound = cycles;
    return result;
}
