#pragma once
#include <QString>
#include <QStringList>
#include <array>

// Expansion of a Q-list with all its nested sub-lists into the work file "qpo" of
// the folder WorkStr 11 (Tp2), which every prediction pass reads:
//   head line       Lnr=<Qz><n>,<identity>,B,<head rest>
//   position lines  as stored, without "!" comments, Rw/Chpfg of their own head
//   sub-list        Lnr=<Qz><n>,<referring line>,Aufl=ja,B,<head rest of the sub-list>
//                   ... its lines, framed the same way ...
//                   Lnr=<Qz><n>,Qm=Ende
//   not expandable  <referring line>,F,Err=QslFehlt   (not found, no designation,
//                                                      file missing/empty/deleted)
//                   <referring line>,F,Err=QslZyklus,Zyklus=<path>
//                                   (refers to a list that already contains it;
//                                    the path names the lists of the circle,
//                                    "IO (A3) > CHANNEL (A6) > IO (A3)")
// Each level pass expands one more level through "qpoh", which then replaces "qpo".

// Expands Q-list Ln (5 digits) of the current letter (WorkStr 16) whose file is
// path. "ABBRUCH" when the user cancelled in the message-list window or the file
// is missing, empty or deleted (message 134); otherwise empty. When sub-lists
// form a circle, a message "QslZyklus" names each path, and cycles (when
// given) receives them. When sub-lists are missing (Err=QslFehlt), a message
// "QslFehlt" names each with the list that refers to it, and missing (when
// given) receives them.
QString QslAufloesen(const QString& Ln, const QString& path, QStringList* cycles = nullptr,
                     QStringList* missing = nullptr);

// The longest line of a Q-list file that the program takes (a head line or a
// position, its continuation lines joined), in characters. The program works
// on a line in a text of at most 32,767 characters, into which the expansion
// puts a sub-list's referring line beside its head and the run adds its
// results: a line of this length leaves room for all of that. No line that an
// editor, an import or a save of the program writes comes near it.
inline constexpr qsizetype QslLineMax = 8000;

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

// The lines of a Q-list file that the program cannot take as they stand. The
// prediction, the fault check and the printout judge every line alike:
//   TooLong     the line is longer than QslLineMax
//   NoHead      line 1 or 2 is a position: the head lines (the list's keys and
//               "Be=" with its description) are missing, and reading the file
//               as a Q-list would take positions for them
//   Garbage     the line holds a control character (a NUL, ...), which no
//               editor, import or save of the program writes
//   NoQuantity  a line after the head names a component or a sub-list but has
//               no quantity (Stck)
//   BadValue    a value of a position does not read as what it is
enum class QslLineFault { None, TooLong, NoHead, Garbage, NoQuantity, BadValue };
struct QslLineCheck {
    QslLineFault fault = QslLineFault::None;
    QString reason; // what is wrong, in the interface language
    // Whether the line holds a quantity (a non-empty "Stck"); set for a line
    // whose keys were read (one neither too long nor with control characters).
    bool counted = false;
    bool fine() const { return fault == QslLineFault::None; }
};
// Line lineNo (from 1) of a Q-list file, as QslZeileLesen gives it.
QslLineCheck checkQslLine(int lineNo, const QString& line);
// Tells the user (a message; in a batch run its log), naming the Q-list file
// path and the line.
void tellQslLineFault(const QString& path, int lineNo, const QString& line, const QslLineCheck& check);
// The line as it can be shown: each control character by its name ("<ESC>").
QString shownQslLine(const QString& line);

class QslLineReader;
// Whether the two head lines of the Q-list file at path, which r holds whole,
// are within QslLineMax; when one is not, the user is told (tellQslLineFault).
// They are read before the positions are checked line by line. r is back at
// its first line afterwards.
bool qslHeadFits(const QString& path, QslLineReader& r);

// The circles of sub-lists that Q-list Ln (5 digits) of the current letter
// contains at any depth, each as the path from the list it comes back to, as
// the expansion names them ("IO (A3) > CHANNEL (A6) > IO (A3)"); sub-lists that
// are not found, or locked by a negative quantity, are not followed.
QStringList QslZyklen(const QString& Ln);

// The lists of the database of letter qz that use Q-list number (5 digits) as
// a sub-list, found by the designations of their lines as a prediction finds
// them, each once as "DESIGNATION (A3)", in the order of their numbers. Lines
// of locked positions use nothing; a list whose file cannot be read is passed
// over.
QStringList listsUsingSubList(const QString& qz, const QString& number);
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

// A sub-list reference that the expansion left unexpanded (not found, or a
// circle): it opens no frame of lines and has no end line.
bool isUnexpandedSubList(const QString& line);

// "FEHL" no file at path, "LEER" empty file, "FREI" a deleted Q-list, else empty.
QString QslDateiStatus(const QString& path);

// Mode "Del" empties the fields 1..9 of rec; any other mode does nothing.
void RecLeeren(const QString& mode, std::array<QString, 10>& rec);
