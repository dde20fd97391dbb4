/*
 * Finds the sub-lists that a Q-list's lines refer to and words the messages about them.
 * ReferenceDatabases keeps one index per database letter, and ListFiles keeps one file's state and
 * bytes per path, so every walk of one expansion reads each of them only once. lookUp turns a kind
 * and a designation into a Reference through that index. otherHead compares a database row with a
 * file's head line. The tell functions show the messages about refused sub-lists.
 */
#include "qlist/qslreferences.h"
#include "frame/interaction.h"
#include "frame/paramstring.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/valuecheck.h"
#include "frame/workslots.h"
#include "qlist/qslfile.h"
#include "qlist/qslfilestate.h"
#include "qlist/qslsuch.h"

#include <QDir>
#include <array>
#include <optional>

namespace qslref {

const QlDbIndex* ReferenceDatabases::index(const QString& qz)
{
    // A letter already read is answered from memory; std::map keeps the address of each entry
    // valid while others are added.
    const auto known = mRead.find(qz);
    if (known != mRead.end())
        return &known->second;
    OpenQlDb opened(prog().WorkStr[Slot::VqlDbase] + qz, 0);
    // A failure is not stored, so the next reference to this letter tries to open the database
    // again.
    if (!opened)
        return nullptr;
    return &mRead.emplace(qz, QlDbIndex(opened.slot())).first->second;
}

QString ListFiles::open(const QString& path, QslLineReader& r)
{
    auto known = mFiles.find(path);
    // The first call for a path reads the file once. Its bytes are kept only when the state is
    // empty, that is, when the file is a Q-list to expand.
    if (known == mFiles.end()) {
        File file;
        file.state = qslFileState(path, r, true);
        if (file.state.isEmpty()) {
            file.bytes = r.wholeBytes();
            file.name = r.fileName();
        }
        known = mFiles.insert(path, std::move(file));
    }
    // This runs on the first call as well: every caller gets r reopened on the kept bytes at the
    // first line, never at the point the state check left it.
    if (known->state.isEmpty())
        r.openWhole(known->name, known->bytes);
    return known->state;
}

Reference lookUp(ReferenceDatabases& databases, const QString& qz, int kind, const QString& designation)
{
    Reference r;
    const QlDbIndex* index = databases.index(qz);
    if (!index)
        return r; // Open_Db has told the user; the reference counts as missing
    const SuchLnResult found = index->find(kind, designation, QStringLiteral("0"));
    // An "ERROR" answer leaves the number empty, which counts as not found. shown and note are
    // still copied.
    if (found.found != QLatin1String("ERROR"))
        r.number = found.found;
    // The deleted mark is looked up only for a number that was found.
    r.deleted = !r.number.isEmpty() && index->deleted(r.number);
    r.shown = found.shown;
    r.note = found.standNote;
    return r;
}

QString designationIn(const QString& line)
{
    // The order of the keys sets the priority: with Typ empty and Yk "123", the result is "123".
    for (const char* key : {"Typ", "Yk", "An"}) {
        const QString d = GetParam(line, QString::fromLatin1(key));
        if (!d.isEmpty())
            return d;
    }
    return QString();
}

QString shown(const Enclosing& e)
{
    // Example: {"A3", "IO"} gives "IO (A3)"; with an empty designation it gives just "A3".
    return e.designation.isEmpty() ? e.lnr : e.designation + QStringLiteral(" (") + e.lnr + u')';
}

ListDesignation designationKind(const QString& line)
{
    // The kinds go with the keys in the same order as in designationIn, so both functions pick the
    // same designation for a line.
    static const std::array<std::pair<QString, int>, 3> keys = {
        {{QStringLiteral("Typ"), 2}, {QStringLiteral("Yk"), 7}, {QStringLiteral("An"), 4}}};
    for (const auto& [key, kind] : keys) {
        const QString designation = GetParam(line, key);
        if (!designation.isEmpty())
            return {kind, designation};
    }
    return {};
}

void tellEach(const QString& key, const char* de, const char* en, const QStringList& items)
{
    // With no items, no message is shown.
    if (!items.isEmpty())
        ui().messageBox(key, txt(de, en).arg(items.join(u'\n')), Mb::OKOnly | Mb::Exclamation);
}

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

std::optional<OtherHead> otherHead(ReferenceDatabases& databases, const QString& qz, const QString& number,
                                   QslLineReader& file, const QString& path)
{
    const QString head = QslZeileLesen(file);
    // The head line is taken first and the reader is rewound, so callers can read the file again
    // from its first line.
    file.rewind();
    return otherHead(databases, qz, number, head, path);
}

std::optional<OtherHead> otherHead(ReferenceDatabases& databases, const QString& qz, const QString& number,
                                   const QString& head, const QString& path)
{
    const QlDbIndex* index = databases.index(qz);
    // A database that cannot be opened and a number without a row both give nullopt.
    const std::optional<RowDesignations> row = index ? index->designations(number) : std::nullopt;
    if (!row)
        return std::nullopt;
    const std::optional<HeadDisagreement> differs = headDisagreement(*row, head);
    if (!differs)
        return std::nullopt;
    return OtherHead{number, qz, path, *differs};
}

void tellOtherHead(const OtherHead& other, const QString& designation, const QString& parent)
{
    ui().messageBox(QStringLiteral("qslkopfzeile"),
                    txt("Die Q-Liste %1 (%2), Unterliste in %3, heißt in der Qsl-Datenbank %4 \"%5\", der Kopf "
                        "ihrer Datei %6 nennt sie \"%7\"; sie wird nicht verwendet, bis beide übereinstimmen.",
                        "The Q-list %1 (%2), a sub-list in %3, is named \"%5\" in the Q-list database %4, the head "
                        "of its file %6 names it \"%7\"; it is not used until both agree.")
                        .arg(LnKurz(other.number), shownValue(designation), shownValue(parent), other.qz,
                             other.differs.inRow, QDir::toNativeSeparators(nativePath(other.path)),
                             other.differs.inHead),
                    Mb::OKOnly | Mb::Exclamation);
}

QString missingEntry(const QString& designation, const QString& line, const Enclosing& parent)
{
    // Without a designation, the referring line itself names the missing entry.
    if (designation.isEmpty())
        return txt("%1 (ohne Bezeichnung), Unterliste in %2", "%1 (no designation), a sub-list in %2")
            .arg(shownValue(line), shown(parent));
    return txt("%1, Unterliste in %2", "%1, a sub-list in %2").arg(shownValue(designation), shown(parent));
}

} // namespace qslref
