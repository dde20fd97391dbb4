#pragma once
#include <QString>
#include <QStringList>

class QslLineReader;
namespace qslref {
class ReferenceDatabases;
class ListFiles;
} // namespace qslref

// What a Q-list may expand to with all its sub-lists; a list that would give
// more is refused before it is expanded. A list whose sub-lists are used many
// times over multiplies its positions with every level.
//   positions: the lines of every list after its head lines, a sub-list
//              reference counted as the positions of the sub-list it stands for
//   sub-lists: the sub-lists used, each time it is used (each adds a head and
//              a closing line to the expanded list)
//   levels:    the sub-lists nested in one another below the Q-list; each
//              level is one pass over the expanded list
inline constexpr qint64 QslExpandedPositionsMax = 1000000;
inline constexpr qint64 QslExpandedSubListsMax = 100000;
inline constexpr int QslLevelsMax = 100;

// The circles of sub-lists that Q-list Ln (5 digits) of the current letter
// contains at any depth, each as the path from the list it comes back to, as
// the expansion names them ("IO (A3) > CHANNEL (A6) > IO (A3)"); sub-lists that
// are not found, or locked by a negative quantity, are not followed.
QStringList QslZyklen(const QString& Ln);

// The lists of the database of letter qz that use Q-list number (5 digits) as
// a sub-list, found by the designations of their lines as a prediction finds
// them, each once as "DESIGNATION (A3)", in the order of their numbers: those
// whose lines name it, and those above them, which use it through one of
// them at any depth (a prediction of each would miss it). Lines of locked
// positions use nothing; a list whose file cannot be read is passed over.
struct SubListUsers {
    QStringList direct;
    QStringList above;
};
SubListUsers listsUsingSubList(const QString& qz, const QString& number);
// What keeps the sub-lists of a Q-list, at any depth, from a prediction, as
// the expansion judges them.
struct SubListFaults {
    // Sub-lists missing (not in the database, no designation, their file
    // missing, empty or deleted), as the message "QslFehlt" names them.
    QStringList missing;
    // Sub-lists marked deleted in their row, or whose file's head names
    // another list than their row: a prediction refuses the list.
    bool refused = false;
    QStringList cycles; // as QslZyklen gives them
    bool any() const { return refused || !missing.isEmpty() || !cycles.isEmpty(); }
};
// The sub-lists of Q-list Ln (5 digits) of the current letter checked for a
// fault check or a printout by the rules of a prediction: each sub-list that
// a prediction refuses is told with the prediction's message, and so are the
// missing ones ("QslFehlt") and the circles ("QslZyklus").
SubListFaults QslUnterlistenPruefen(const QString& Ln);
// Tells the user about the circles a fault check or a printout found (message
// "QslZyklus", one for all).
void tellQslZyklen(const QStringList& cycles);

// Whether the expansion of Q-list Ln (its file read whole in file, at its first
// line, and left so) stays within the limits of its positions, its sub-lists
// and their levels; when not, the user is told which limit, which list and why.
bool expansionWithinLimit(const QString& Ln, QslLineReader& file, qslref::ReferenceDatabases& databases,
                          qslref::ListFiles& files);
