#pragma once
#include "qlist/qldb.h"
#include "qlist/qslsuch.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

class QslLineReader;

// What an expansion of a Q-list and the walks over its sub-lists share: the
// look-up of a sub-list by the designation its referring line names it by,
// the databases and files they read once, and the messages that name
// sub-lists.
namespace qslref {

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
    const QlDbIndex* index(const QString& qz);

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
    QString open(const QString& path, QslLineReader& r);

private:
    struct File {
        QString state;
        QByteArray bytes;
        QString name; // as the first reading found it on the disk
    };
    // By path: the paths of one database's lists share a long beginning,
    // which a hashed look-up compares once and an ordered one at every step.
    QHash<QString, File> mFiles;
};

Reference lookUp(ReferenceDatabases& databases, const QString& qz, int kind, const QString& designation);

// A list on the way from the Q-list down to a line: its number in the work
// file ("A3") and its designation.
struct Enclosing {
    QString lnr;
    QString designation;
};

// The designation a head or referring line names its list by: its type, item
// number or user number, the first given.
QString designationIn(const QString& line);
// A list as the messages name it: "IO (A3)".
QString shown(const Enclosing& e);

// The designation by which a line names a list (its type, item number or user
// number, the first given) and the kind of its look-up; kind 0 when it names none.
struct ListDesignation {
    int kind = 0;
    QString designation;
};
ListDesignation designationKind(const QString& line);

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

// A message under key naming each of items, one a line (%1 of the text);
// nothing when there are none.
void tellEach(const QString& key, const char* de, const char* en, const QStringList& items);

// As at the top: a list marked deleted stands in no database, and whatever
// its file still holds is not counted into a parent.
void tellDeletedSubList(const QString& number, const QString& designation, const QString& parent, const QString& qz);

// A sub-list whose file names it otherwise than its row is refused inside its
// parent as at the top: counted into the parent, it would be printed and
// filed under a name the database gives another list or none.
struct OtherHead {
    QString number, qz, path; // the sub-list, its database letter and its file
    HeadDisagreement differs;
};
// The names of the row and of the head when they differ; nullopt when they
// agree or the database has no row of number. The file is read whole and left
// at its first line.
std::optional<OtherHead> otherHead(ReferenceDatabases& databases, const QString& qz, const QString& number,
                                   QslLineReader& file, const QString& path);
// The same for the file's head line read before.
std::optional<OtherHead> otherHead(ReferenceDatabases& databases, const QString& qz, const QString& number,
                                   const QString& head, const QString& path);
// Tells the user that the sub-list (named designation, inside the list parent)
// is refused for its other head.
void tellOtherHead(const OtherHead& other, const QString& designation, const QString& parent);

// The entry of a missing sub-list in the message "QslFehlt": its designation
// (or, without one, the line that refers to it) and the list it stands in.
QString missingEntry(const QString& designation, const QString& line, const Enclosing& parent);

} // namespace qslref
