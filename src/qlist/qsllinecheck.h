#pragma once
#include <QString>
#include <optional>
#include <utility>

class QslLineReader;

// The longest line of a Q-list file that the program takes (a head line or a
// position, its continuation lines joined), in characters. The program works
// on a line in a text of at most 32,767 characters, into which the expansion
// puts a sub-list's referring line beside its head and the run adds its
// results: a line of this length leaves room for all of that. No line that an
// editor, an import or a save of the program writes comes near it.
inline constexpr qsizetype QslLineMax = 8000;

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
struct [[nodiscard]] QslLineCheck {
    QslLineCheck(QslLineFault f = QslLineFault::None, QString why = QString(), bool holdsQuantity = false)
        : fault(f), reason(std::move(why)), counted(holdsQuantity)
    {
    }
    QslLineFault fault = QslLineFault::None;
    QString reason; // what is wrong, in the interface language
    // Whether the line holds a quantity (a non-empty "Stck"); set for a line
    // whose keys were read (one neither too long nor with control characters).
    bool counted = false;
    // For a counted line without a comment ("!"): whether it refers to a
    // sub-list (a non-empty "Qm"), as the writer of the expansion asks.
    std::optional<bool> subList;
    bool fine() const { return fault == QslLineFault::None; }
};
// Line lineNo (from 1) of a Q-list file, as QslZeileLesen gives it.
QslLineCheck checkQslLine(int lineNo, const QString& line);
// Tells the user (a message; in a batch run its log), naming the Q-list file
// path and the line.
void tellQslLineFault(const QString& path, int lineNo, const QString& line, const QslLineCheck& check);
// The line as it can be shown: each control character by its name ("<ESC>").
QString shownQslLine(const QString& line);

// Whether the two head lines of the Q-list file at path, which r holds whole,
// are within QslLineMax; when one is not, the user is told (tellQslLineFault).
// They are read before the positions are checked line by line. r is back at
// its first line afterwards.
bool qslHeadFits(const QString& path, QslLineReader& r);
// The same for head line lineNo (1 or 2) read before.
bool qslHeadLineFits(const QString& path, int lineNo, const QString& line);
