// The Q-list file of the Q-list editor: reading its rows, the checks that can
// stop a save at a row, and the file written with its record.
#include "qlist_ui/qsleditsession.h"
#include "qlist_ui/qsledittext.h"
#include "frame/codepage.h"
#include "frame/errors.h"
#include "frame/itemnumber.h"
#include "frame/paramstring.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/workslots.h"
#include "qlist/fehlqsbt.h"
#include "qlist/pospruef.h"
#include "qlist/qldb.h"
#include "qlist/qslfile.h"
#include "qlist/qslsave.h"

#include <QFileInfo>

using namespace qsledittext;
using Refusal = QslEditSession::Refusal;

QString QslEditSession::path() const
{
    return QslPfad(prog().WorkStr[Slot::Qz], mLn);
}

QStringList QslEditSession::open(const QString& Ln)
{
    Program& p = prog();
    mLn = Ln;
    const QFileInfo file(nativePath(path()));
    if (file.exists() && file.size() == 0) {
        // Two empty head rows, so that the window has what it relies on.
        msg("112", 0, {AnsiToOem(shownPath(path()))});
        return QStringList{QString(), QString()};
    }
    QStringList rows;
    for (const QString& line : readQslFile(path()))
        rows << toShown(line);
    while (rows.size() < 2)
        rows << QString();
    const std::array<QString, 10> head = headRecord(rows);
    for (int i = 2; i <= 9; ++i)
        p.QslRecAlt[i] = head[i];
    p.QslRecAlt[1] = Ln;
    return rows;
}

std::array<QString, 10> QslEditSession::headRecord(const QStringList& rows)
{
    std::array<QString, 10> head;
    const QString t = rows.value(0);
    head[2] = GetParam(t, QStringLiteral("Typ")).toUpper();
    const QString y = GetParam(t, QStringLiteral("Yk"));
    if (!y.isEmpty())
        YkNorm(y, head[3], head[4], false);
    head[5] = GetParam(t, QStringLiteral("An")).toUpper();
    head[6] = GetParam(t, QStringLiteral("Tec")).toUpper();
    head[7] = GetParam(t, QStringLiteral("Code")).toUpper();
    head[8] = GetParam(t, QStringLiteral("Anlage")).toUpper();
    head[9] = GetParam(rows.value(1), QStringLiteral("Be"));
    return head;
}

namespace {

// The identity items of the head row in the record (fields 1 to 8). Refused
// when the item number is malformed.
std::optional<Refusal> readIdentity(const QString& Ln, QslEditGrid& grid, std::array<QString, 10>& rec)
{
    rec[1] = Ln;
    grid.setCurrentRow(0);
    const QString t = toStored(grid.currentText());
    rec[2] = GetParam(t, QStringLiteral("Typ")).toUpper();
    const QString y = GetParam(t, QStringLiteral("Yk"));
    if (!y.isEmpty()) {
        QString n, stand;
        YkNorm(y, n, stand, true);
        if (n.startsWith(QLatin1String("Fehler!")) || n.startsWith(QLatin1String("Error!")))
            return Refusal{QStringLiteral("120"), {AnsiToOem(n) + QStringLiteral(":  Yk=") + AnsiToOem(y)}, 0};
        rec[3] = n;
        rec[4] = stand;
    } else {
        rec[3].clear();
        rec[4].clear();
    }
    rec[5] = GetParam(t, QStringLiteral("An")).toUpper();
    rec[6] = GetParam(t, QStringLiteral("Tec")).toUpper();
    rec[7] = GetParam(t, QStringLiteral("Code")).toUpper();
    rec[8] = GetParam(t, QStringLiteral("Anlage")).toUpper();
    return std::nullopt;
}

// The head record from the first two rows. Refused for a malformed item
// number, a designation too long, or a quote the database cannot store.
std::optional<Refusal> readHeadRecord(const QString& Ln, QslEditGrid& grid)
{
    auto& rec = prog().QslRec;
    if (std::optional<Refusal> refusal = readIdentity(Ln, grid, rec))
        return refusal;
    QString e;
    if (rec[2].size() > 20)
        e = QStringLiteral("Typ=") + rec[2];
    else if (rec[5].size() > 20)
        e = QStringLiteral("An=") + rec[5];
    if (!e.isEmpty())
        return Refusal{QStringLiteral("504"), {AnsiToOem(e)}, 0};
    grid.setCurrentRow(1);
    rec[9] = GetParam(toStored(grid.currentText()), QStringLiteral("Be"));
    for (int i = 1; i <= 9; ++i)
        if (rec[i].contains(u'\''))
            return Refusal{QStringLiteral("31"), {AnsiToOem(rec[i])}, i == 9 ? 1 : 0};
    return std::nullopt;
}

// The identity may not be another Q-list's. The list's own number is no
// collision (a second save of a changed identity finds the first), and an
// item number that was removed is looked up nowhere.
std::optional<Refusal> identityTaken(const QString& Ln)
{
    Program& p = prog();
    const QString qz = p.WorkStr[Slot::Qz];
    const auto& rec = p.QslRec;
    const auto& alt = p.QslRecAlt;
    struct Key {
        QString key;
        int kind;
    };
    std::vector<Key> keys;
    if (rec[2] != alt[2])
        keys.push_back({rec[2].trimmed(), 2});
    if ((rec[3] != alt[3] || rec[4] != alt[4]) && !rec[3].isEmpty())
        keys.push_back({rec[3] + u'-' + rec[4], 7});
    if (rec[5] != alt[5])
        keys.push_back({rec[5].trimmed(), 4});
    for (const Key& k : keys) {
        if (k.key.isEmpty())
            continue;
        SuchLnResult found;
        {
            const OpenQlDb db(p.WorkStr[Slot::VqlDbase] + qz);
            if (!db)
                throw TarnError(QStringLiteral("Cannot open the Q-list database %1").arg(qz), ErrNo::PathFileAccess);
            found = SuchLn_Db(qz, db.slot(), k.kind, k.key, QStringLiteral("2"));
        }
        if (!found.found.isEmpty() && found.found != QLatin1String("ERROR") && found.found != Ln)
            return Refusal{QStringLiteral("107"), {AnsiToOem(k.key), QslPfad(qz, found.found), QString()}, 1};
    }
    return std::nullopt;
}

// The first position line that its check refuses, without its comment.
std::optional<Refusal> faultyPosition(QslEditGrid& grid)
{
    for (int k = 2; k < grid.rowCount(); ++k) {
        grid.setCurrentRow(k);
        QString line = toStored(grid.currentText());
        const qsizetype bang = line.indexOf(u'!');
        if (bang >= 0)
            line = line.left(bang);
        if (!line.contains(QLatin1String("Yk=")) && !line.contains(QLatin1String("Stck=")) &&
            !line.contains(QLatin1String("Typ=")))
            continue;
        const QString message = AnsiToOem(PosPruef(line, prog().AbkListen[5]));
        if (!message.isEmpty())
            return Refusal{QStringLiteral("120"), {message}, k};
    }
    return std::nullopt;
}

} // namespace

std::optional<Refusal> QslEditSession::check(QslEditGrid& grid) const
{
    // 1. The head record, 2. an identity of its own, 3. sound positions
    std::optional<Refusal> refusal = readHeadRecord(mLn, grid);
    if (!refusal)
        refusal = identityTaken(mLn);
    if (!refusal)
        refusal = faultyPosition(grid);
    return refusal;
}

void QslEditSession::write(const QStringList& rows) const
{
    QStringList lines;
    for (const QString& r : rows)
        lines << rowText(withoutMarks(toStored(r)));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    if (saveQslWithRecord(prog().WorkStr[Slot::VqlDbase] + prog().WorkStr[Slot::Qz], path(), lines) == 0)
        throw TarnError(QStringLiteral("The record of Q-list %1 could not be written").arg(mLn),
                        ErrNo::PathFileAccess);
}
