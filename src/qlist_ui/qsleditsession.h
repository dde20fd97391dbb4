#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class QslEditGrid;

// The Q-list file that the Q-list editor works on: its number and path, its
// rows as read, and its save: the checks that can stop a save at a row and
// the file written together with its record in the Q-list database. The rows
// are the editor's (the pi marker shown as the Greek pi); the session keeps
// none of them and asks nothing of the editor but its grid.
class QslEditSession {
public:
    // The rows of the Q-list Ln (5 digits) of the current database, at least two:
    // an empty file gives two empty rows after message 112; otherwise the
    // record the rows' head makes is kept as the one the database held
    // (prog().QslRecAlt), to tell a changed identity at the save.
    [[nodiscard]] QStringList open(const QString& Ln);

    const QString& number() const { return mLn; }
    // The file of the Q-list, as the design writes paths.
    QString path() const;

    // The identity items of the head rows (fields 2 to 9 of a Q-list's record,
    // the others empty), as the database keeps them.
    static std::array<QString, 10> headRecord(const QStringList& rows);

    // Why a save stops at a check: the message with its arguments and the row
    // it points at.
    struct [[nodiscard]] Refusal {
        QString id;
        QStringList args;
        int row = 0;
    };
    // The checks of a save, row by row through the grid (each row it reads
    // becomes the grid's current one): the head record (prog().QslRec, from
    // the first two rows), an identity that no other Q-list holds, and every
    // position line. Nullopt when the rows may be saved.
    [[nodiscard]] std::optional<Refusal> check(QslEditGrid& grid) const;
    // The rows written as the Q-list file together with its record, as one
    // unit: a failure (or a killed run) leaves both as they were and throws
    // TarnError.
    void write(const QStringList& rows) const;

private:
    QString mLn;
};
