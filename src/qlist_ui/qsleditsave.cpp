// Saving in the Q-list editor: the head record read from the first rows, the
// checks that can stop a save at a row, and the file written with its record.
#include "qlist_ui/qsledit.h"
#include "qlist_ui/qsledittext.h"
#include "frame/codepage.h"
#include "frame/database.h"
#include "frame/errors.h"
#include "frame/itemnumber.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/workslots.h"
#include "qlist/pospruef.h"
#include "qlist/qldb.h"
#include "qlist/qslfile.h"
#include "qlist/qslsave.h"

#include <optional>

using namespace qsledittext;

void QslEditModel::GetQslHead(std::array<QString, 10>& head)
{
    mRow = 0;
    const QString t = mRows.value(0);
    head[2] = GetParam(t, QStringLiteral("Typ")).toUpper();
    const QString y = GetParam(t, QStringLiteral("Yk"));
    if (!y.isEmpty()) {
        YkNorm(y, head[3], head[4], false);
    } else {
        head[3].clear();
        head[4].clear();
    }
    head[5] = GetParam(t, QStringLiteral("An")).toUpper();
    head[6] = GetParam(t, QStringLiteral("Tec")).toUpper();
    head[7] = GetParam(t, QStringLiteral("Code")).toUpper();
    head[8] = GetParam(t, QStringLiteral("Anlage")).toUpper();
    mRow = 1;
    head[9] = GetParam(mRows.value(1), QStringLiteral("Be"));
}

bool QslEditModel::stop(const QString& id, const QStringList& args, int r)
{
    mRowSettled = true;
    // The check leaves row r current as the grid's own row change does: the
    // highlight colours and the caption go with it, and it alone is selected.
    BT_RowColChange(r, r);
    MsgBoxRes(id, 0, prog().LangNr, args);
    mAktbtLoaded = UpdateHighlCaptAktbt(false, false);
    return false;
}

namespace {

// Why a save stops at a check: the message with its arguments and the row it
// points at.
struct Refusal {
    QString id;
    QStringList args;
    int row = 0;
};

// The identity items of the head row in the record (fields 1 to 8). Refused
// when the item number is malformed.
std::optional<Refusal> readIdentity(QslEditModel& m, std::array<QString, 10>& rec)
{
    rec[1] = m.qslLn();
    m.setCurrentRow(0);
    const QString t = toStored(m.rows().value(0));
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
std::optional<Refusal> readHeadRecord(QslEditModel& m)
{
    auto& rec = prog().QslRec;
    if (std::optional<Refusal> refusal = readIdentity(m, rec))
        return refusal;
    QString e;
    if (rec[2].size() > 20)
        e = QStringLiteral("Typ=") + rec[2];
    else if (rec[5].size() > 20)
        e = QStringLiteral("An=") + rec[5];
    if (!e.isEmpty())
        return Refusal{QStringLiteral("504"), {AnsiToOem(e)}, 0};
    m.setCurrentRow(1);
    rec[9] = GetParam(toStored(m.rows().value(1)), QStringLiteral("Be"));
    for (int i = 1; i <= 9; ++i)
        if (rec[i].contains(u'\''))
            return Refusal{QStringLiteral("31"), {AnsiToOem(rec[i])}, i == 9 ? 1 : 0};
    return std::nullopt;
}

// The identity may not be another Q-list's. The list's own number is no
// collision (a second save of a changed identity finds the first), and an
// item number that was removed is looked up nowhere.
std::optional<Refusal> identityTaken(const QslEditModel& m)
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
        if (!found.found.isEmpty() && found.found != QLatin1String("ERROR") && found.found != m.qslLn())
            return Refusal{QStringLiteral("107"), {AnsiToOem(k.key), QslPfad(qz, found.found), QString()}, 1};
    }
    return std::nullopt;
}

// The first position line that its check refuses, without its comment.
std::optional<Refusal> faultyPosition(QslEditModel& m)
{
    for (int k = 2; k < m.rows().size(); ++k) {
        m.setCurrentRow(k);
        QString line = toStored(m.rows()[k]);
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

// The file and its record are one unit: a failure (or a killed run) leaves
// both as they were, and a failure reaches the error handler.
void writeFileAndRecord(const QslEditModel& m)
{
    QStringList lines;
    for (const QString& r : m.rows())
        lines << QslEditModel::rowText(QslEditModel::withoutMarks(toStored(r)));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    if (saveQslWithRecord(prog().WorkStr[Slot::VqlDbase] + prog().WorkStr[Slot::Qz], m.path(), lines) == 0)
        throw TarnError(QStringLiteral("The record of Q-list %1 could not be written").arg(m.qslLn()),
                        ErrNo::PathFileAccess);
}

} // namespace

bool QslEditModel::SaveQsl()
{
    mRowSettled = false;
    // Settled again on every way out, also when a failure throws to the error
    // handler: an unsettled row would leave Ctrl+Enter dead for the session.
    struct Settle {
        bool& settled;
        ~Settle() { settled = true; }
    } settle{mRowSettled};
    const int r0 = mRow;
    // 1. The head record, 2. an identity of its own, 3. sound positions
    std::optional<Refusal> refusal = readHeadRecord(*this);
    if (!refusal)
        refusal = identityTaken(*this);
    if (!refusal)
        refusal = faultyPosition(*this);
    if (refusal)
        return stop(refusal->id, refusal->args, refusal->row);
    // 4. The file and its record written
    writeFileAndRecord(*this);
    mQslChanged = false;
    msg("110", 0, {AnsiToOem(path())});
    mRow = r0;
    mRowSettled = true;
    return true;
}
