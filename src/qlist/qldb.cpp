/*
 * Keeps the Q-list database, an SQLite file qldb.sqlite in a folder with one row per Q-list number
 * (LN), its designations and a deleted mark. Open_Db takes one of 30 slots in qlDbState().DbTab
 * and opens the file there; every other function reaches the connection through dbOfSlot, which
 * throws for a slot not open, so a slot is opened first and freed by Close_Db or by an OpenQlDb
 * that owns it. NewRec_Db replaces a row with the record in prog().QslRec, and allocateQslNumber
 * reuses the lowest deleted number or hands out the next one. Searches by number, type, user
 * number or item number with stand run through SuchLn_Db against the database, or through
 * QlDbIndex, which reads every row once and answers the same searches from hash tables folded as
 * the NOCASE columns compare.
 */
#include "qlist/qldb.h"
#include "frame/interaction.h"
#include "frame/workslots.h"
#include "frame/codepage.h"
#include "frame/database.h"
#include "frame/errors.h"
#include "frame/itemnumber.h"
#include "frame/numbers.h"
#include "frame/outputfiles.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/textlib.h"
#include "qlist/qslfile.h"
#include "frame/subsystemstates.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {
const QString DbFile = QStringLiteral("qldb.sqlite");
// The columns in the order of QslRec fields 1 to 9, then the deleted mark: NewRec_Db binds its
// values in this order, and ReadRec_Db reads column i-1 into record[i].
const QString Columns = QStringLiteral("ln,typ,yk,stand,an,tec,code,anl,be,deleted");

// SQLite result codes (the low byte of an extended code).
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteConstraint = 19;
constexpr int SqliteNotADatabase = 26;

// SQLite extended codes keep the primary code in the low byte, e.g. 261 & 0xff = 5, which counts
// as busy.
int primaryCode(const DbError& e)
{
    return e.nativeCode() & 0xff;
}

QString dbPath(const QString& folder)
{
    return joinDesignPath(folder, DbFile);
}

// Width of QslRec field i (1 to 9) from the program's field table, else the width of its column in
// Create_Db (LN 5, TYP 20, YK 17, STAND 2, AN 20, TEC 3, CODE 12, ANL 12, BE 148); index 0 is not
// a field.
int fieldWidth(int i)
{
    const int w = prog().QslFeldTab[i].width;
    if (w > 0)
        return w;
    static const int fallback[] = {0, 5, 20, 17, 2, 20, 3, 12, 12, 148};
    return fallback[i];
}

// Exactly width characters: "AB" at width 5 becomes "AB   ", a longer text is cut.
QString padCut(const QString& s, int width)
{
    return s.size() >= width ? s.left(width) : s.leftJustified(width, u' ');
}

// An empty text is bound as SQL NULL, so empty fields are stored as NULL and several rows can
// leave a unique column such as TYP or AN empty, since SQLite's unique indexes allow repeated
// NULLs.
QVariant textOrNull(const QString& v)
{
    return v.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(v);
}

// Message 473 names the operation last recorded in DbOperation, the native code and the driver's
// text.
void showDbError(const DbError& e)
{
    MsgBoxRes(QStringLiteral("473"), 0, prog().LangNr,
              {qlDbState().DbOperation + QStringLiteral(" !"), QString::number(e.nativeCode()), AnsiToOem(e.message())});
}

} // namespace

QlDbState& qlDbState()
{
    return subsystemStates().state<QlDbState>();
}

bool isBusy(const DbError& e)
{
    return primaryCode(e) == SqliteBusy || primaryCode(e) == SqliteLocked;
}

// Corrupt or not a database file at all.
bool isDamaged(const DbError& e)
{
    return primaryCode(e) == SqliteCorrupt || primaryCode(e) == SqliteNotADatabase;
}

// ---- store

void Create_Db(const QString& folder)
{
    if (!QFileInfo(nativePath(folder)).isDir())
        throw TarnError(QStringLiteral("Path not found: %1").arg(folder), ErrNo::PathNotFound);
    const QString path = dbPath(folder);
    // An existing database file is refused, never overwritten.
    if (QFileInfo::exists(nativePath(path)))
        throw TarnError(QStringLiteral("Database '%1' already exists.").arg(path), ErrNo::Database);
    // nativePath of a missing file resolves the folder part only; build it by hand.
    const QString file = QDir(nativePath(folder)).filePath(DbFile);
    std::unique_ptr<Database> db = Database::create(file);
    // Jet compared and indexed text case-insensitively; NOCASE keeps that.
    const QStringList statements{
        QStringLiteral("create table qldb (LN text(5) collate nocase, TYP text(20) collate nocase, "
                       "YK text(17) collate nocase, STAND text(2) collate nocase, AN text(20) collate nocase, "
                       "TEC text(3) collate nocase, CODE text(12) collate nocase, ANL text(12) collate nocase, "
                       "BE text(148) collate nocase, DELETED text(1) collate nocase, "
                       "constraint mycon primary key (LN))"),
        QStringLiteral("create index qldbindexyk on qldb ([YK])"),
        QStringLiteral("create index qldbindexcode on qldb ([CODE])"),
        QStringLiteral("create index qldbindexanl on qldb ([ANL])"),
        QStringLiteral("create index qldbindexdeleted on qldb ([DELETED])"),
        QStringLiteral("create unique index qldbindexln on qldb ([LN])"),
        QStringLiteral("create unique index qldbindextyp on qldb ([TYP])"),
        QStringLiteral("create unique index qldbindexan on qldb ([AN])"),
        QStringLiteral("create unique index qldbindexykst on qldb ([YK],[STAND])")};
    // Table first, then its indexes, in this order; any failing statement throws to the caller.
    for (const QString& s : statements)
        db->execute(s);
}

// Returns the slot (1 to 30) or 0 on any failure, with count set to the number of rows, deleted
// ones included. With check 1 the highest LN must equal count-1, as numbers handed out from 00000
// without a gap give; e.g. 12 rows with highest 00013 give message 139 with " 2".
int Open_Db(const QString& folder, long& count, int check, bool exclusive)
{
    Program& p = prog();
    qlDbState().DbOperation = QStringLiteral("QLDB: Open_Db");
    count = 0;
    int slot = 0;
    for (int i = 1; i <= 30; ++i)
        if (qlDbState().DbTab[i].inUse == 0) {
            slot = i;
            break;
        }
    if (slot == 0) {
        MsgBoxRes(QStringLiteral("150"), 0, p.LangNr);
        return 0;
    }
    QlDbSlot& s = qlDbState().DbTab[slot];
    // Marked taken before opening; every failing path below clears the mark again.
    s.inUse = 1;
    try {
        // Message 48 gets the folder's last character and the full path of the missing file.
        if (!QFileInfo(nativePath(folder)).isDir() || !QFileInfo(nativePath(dbPath(folder))).isFile()) {
            s.inUse = 0;
            const QString file = QFileInfo(nativePath(dbPath(folder))).absoluteFilePath();
            MsgBoxRes(QStringLiteral("48"), 0, p.LangNr, oemArgs({folder.right(1), QDir::toNativeSeparators(file)}));
            return 0;
        }
        s.db = Database::open(dbPath(folder), false);
        // Under locking_mode EXCLUSIVE, the lock that BEGIN EXCLUSIVE takes is kept after COMMIT,
        // so the lock is taken at once and held for the connection's life.
        if (exclusive) {
            // Held until the database is closed: other programs wait, then give up.
            s.db->execute(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
            s.db->execute(QStringLiteral("BEGIN EXCLUSIVE"));
            s.db->execute(QStringLiteral("COMMIT"));
        }
        Snapshot c = s.db->snapshot(QStringLiteral("select count(*) from qldb"));
        count = c.eof() ? 0 : long(c.value(0).toLongLong());
        if (check == 1) {
            Snapshot m = s.db->snapshot(QStringLiteral("select max(LN) from qldb"));
            const QVariant v = m.eof() ? QVariant() : m.value(0);
            // An empty table has a NULL maximum, read as -1, which equals count-1 for count 0, so
            // no message.
            const long highest = v.isNull() ? -1 : long(readLeadingNumber(v.toString()));
            if (highest != count - 1)
                MsgBoxRes(QStringLiteral("139"), 0, p.LangNr,
                          {u' ' + QString::number(std::labs(count - 1 - highest)), p.WorkStr[Slot::Qz]});
        }
        return slot;
    } catch (const DbError& e) {
        s.db.reset();
        s.inUse = 0;
        if (isBusy(e))
            MsgBoxRes(QStringLiteral("429"), 0, p.LangNr, {AnsiToOem(e.message())});
        else
            showDbError(e); // a look-up never ends the program: the caller gets slot 0
        return 0;
    }
}

// For callers that do not need the row count.
int Open_Db(const QString& folder, int check, bool exclusive)
{
    long count = 0;
    return Open_Db(folder, count, check, exclusive);
}

// Throws error 91 for a slot out of range or not open.
void Close_Db(int slot)
{
    if (slot < 1 || slot > 30 || !qlDbState().DbTab[slot].db)
        throw TarnError(QStringLiteral("Object variable not set (Q-list database slot %1)").arg(slot), 91);
    QlDbSlot& s = qlDbState().DbTab[slot];
    s.db.reset();
    s.inUse = 0;
}

// mSlot is 0 when Open_Db failed; close() then does nothing.
OpenQlDb::OpenQlDb(const QString& folder, int check, bool exclusive) : mSlot(Open_Db(folder, check, exclusive)) {}

OpenQlDb::OpenQlDb(const QString& folder, long& count, int check, bool exclusive)
    : mSlot(Open_Db(folder, count, check, exclusive))
{
}

// The moved-from owner keeps slot 0, so only one of the two closes it.
OpenQlDb::OpenQlDb(OpenQlDb&& other) noexcept : mSlot(std::exchange(other.mSlot, 0)) {}

OpenQlDb::~OpenQlDb()
{
    close();
}

// The slot is taken out first, so a second close or the destructor after close does nothing.
void OpenQlDb::close()
{
    const int slot = std::exchange(mSlot, 0);
    // Closing only frees the slot's connection; it never fails for a slot that is open.
    if (slot >= 1 && slot <= 30 && qlDbState().DbTab[slot].db)
        Close_Db(slot);
}

Database& dbOfSlot(int slot)
{
    if (slot < 1 || slot > 30 || !qlDbState().DbTab[slot].db)
        throw TarnError(QStringLiteral("Object variable not set (Q-list database slot %1)").arg(slot), 91);
    return *qlDbState().DbTab[slot].db;
}

// ---- records

int NewRec_Db(int slot, const std::function<void()>& beforeCommit, bool* committed)
{
    // Writes QslRec[1..9] as the row of number rec[1], deleting any row of that number first. A
    // "*" in field 2 marks the number deleted: only the number, padded to 5, is kept. Otherwise
    // each field loses its trailing blanks and is padded or cut to its width; rec is changed in
    // place, so the caller sees the stored form.
    Program& p = prog();
    qlDbState().DbOperation = QStringLiteral("QLDB: NewRec_Db");
    // Set before the write, so it is set even when the write fails.
    qlDbState().DbAenderung = true;
    auto& rec = p.QslRec;
    QString deleted;
    if (rec[2].trimmed() == QLatin1String("*")) {
        rec[1] = padCut(rec[1], 5);
        for (int i = 2; i <= 9; ++i)
            rec[i].clear();
        deleted = QStringLiteral("1");
    } else {
        deleted = QStringLiteral("0");
        for (int i = 1; i <= 9; ++i) {
            QString v = withoutTrailingBlanks(rec[i]);
            // Stand "0" or "*" means none; with an item number present and no stand, the stand
            // becomes two blanks, so that such a row can be found by its exact (YK, STAND) key.
            if (i == 4) {
                const QString t = withoutLeadingBlanks(v);
                if (t == QLatin1String("0") || t == QLatin1String("*"))
                    v.clear();
                if (v.isEmpty() && !rec[3].isEmpty())
                    v = QStringLiteral("  ");
            }
            if (!v.isEmpty())
                v = padCut(v, fieldWidth(i));
            rec[i] = v;
        }
    }

    Database& db = dbOfSlot(slot);
    const QString insert = QStringLiteral("insert into qldb (%1) values (?,?,?,?,?,?,?,?,?,?)").arg(Columns);
    QVariantList values;
    for (int i = 1; i <= 9; ++i)
        values << textOrNull(rec[i]);
    values << deleted;
    try {
        DbTransaction t(db, DbTransaction::Immediate);
        // The delete and the insert are committed together by t.commit below, so the row is
        // replaced and never left missing by a later failure.
        db.execute(QStringLiteral("delete from qldb where ln=?"), {rec[1]});
        int result = 1;
        try {
            db.insert(insert, values);
        } catch (const DbError& e) {
            // A constraint here is a unique index (TYP, AN or YK with STAND) held by another row.
            // The row is then stored with type, item number, stand and user number empty, and -1
            // tells the caller.
            if (primaryCode(e) != SqliteConstraint)
                throw;
            // The identity belongs to another Q-list: keep the rest of the head.
            QVariantList noIdentity = values;
            for (int i = 1; i <= 4; ++i)
                noIdentity[i] = textOrNull(QString());
            db.insert(insert, noIdentity);
            result = -1;
        }
        // Runs inside the transaction; if it throws there is no commit and committed stays unset.
        if (beforeCommit)
            beforeCommit();
        t.commit();
        if (committed)
            *committed = true;
        return result;
    } catch (const DbError& e) {
        // Busy also returns -1, like the constraint case; committed tells the two apart.
        if (isBusy(e)) {
            MsgBoxRes(QStringLiteral("429"), 0, p.LangNr, {AnsiToOem(e.message())});
            return -1;
        }
        showDbError(e);
        // Any other database error shows message 473 and ends the program.
        throw ProgramEndRequested();
    }
}

// position is one more than the number: position 1 reads number LnFormat(0). A missing row throws
// DbError 3021. A deleted row sets only record[1] and record[2] ("*") and leaves the other fields
// untouched; otherwise fields first..last, clamped to 1..9, are read from column i-1.
void ReadRec_Db(int slot, long position, std::array<QString, 10>& record, QString& status, int first, int last)
{
    const QString number = LnFormat(position - 1);
    Snapshot s = dbOfSlot(slot).snapshot(QStringLiteral("select %1 from qldb where ln=?").arg(Columns), {number});
    if (s.eof())
        throw DbError(QStringLiteral("No current record (Q-list %1)").arg(number), 3021);
    if (s.text(QStringLiteral("deleted")) == QLatin1String("1")) {
        record[1] = s.text(QStringLiteral("ln"));
        record[2] = QStringLiteral("*");
    } else {
        for (int i = std::max(first, 1); i <= std::min(last, 9); ++i)
            record[i] = s.text(i - 1);
    }
    status = QStringLiteral("T");
}

// ---- look-ups

std::optional<RowDesignations> rowDesignations_Db(int slot, const QString& number)
{
    const Snapshot s =
        dbOfSlot(slot).snapshot(QStringLiteral("select typ, yk, an from qldb where ln=?"), {number});
    if (s.eof())
        return std::nullopt;
    return RowDesignations{s.text(0), s.text(1), s.text(2)};
}

bool deletedRow_Db(int slot, const QString& number)
{
    const Snapshot s = dbOfSlot(slot).snapshot(QStringLiteral("select deleted from qldb where ln=?"), {number});
    return !s.eof() && s.text(0) == QLatin1String("1");
}

// Orders stands: "  " ranks 0 and " 3" ranks 3; letter and digit give 10 per letter plus the
// digit, case folded, e.g. "B2" = 22; a leading digit gives ten times the number read, e.g. "12" =
// 120; any other first character ranks 0.
int standRank(const QString& stand)
{
    const QString s = stand.leftJustified(2, u' ').left(2);
    const QChar a = s[0];
    const double last = readLeadingNumber(QStringView(s).mid(1, 1));
    if (a == u' ')
        return s[1] == u' ' ? 0 : int(last);
    const QChar up = a.toUpper();
    if (up >= u'A' && up <= u'Z')
        return 10 * (up.unicode() - u'A' + 1) + int(last);
    if (a.isDigit())
        return 10 * int(readLeadingNumber(s));
    return 0;
}

// Only a strictly higher rank replaces the best, so of equal ranks the earlier row wins.
void StandMax(QString& bestStand, const QString& stand, QString& bestNumber, const QString& number)
{
    if (standRank(stand) > standRank(bestStand)) {
        bestStand = stand;
        bestNumber = number;
    }
}

namespace {
// The stands stored for an item number (rows in ascending order of stand) as
// the search by stand weighs them; see SuchLn_Db.
template <class Rows>
void chooseStand(SuchLnResult& r, const QString& key, const QString& yk, const QString& stand, const QString& mode,
                 const Rows& rows)
{
    // "  " and " *" mean no stand was given.
    const bool standAsked = !(stand == QLatin1String("  ") || stand == QLatin1String(" *"));
    QString bestStand, bestNumber;
    QStringList stands;
    for (const auto& [number, stored] : rows) {
        QString st = stored;
        // A blank stand is weighed and listed as " 0", rank 0.
        if (st.trimmed().isEmpty())
            st = QStringLiteral(" 0");
        if (stands.isEmpty()) {
            bestStand = st;
            bestNumber = number;
        } else {
            StandMax(bestStand, st, bestNumber, number);
        }
        stands << withoutLeadingBlanks(st);
    }
    // No row of this item number: only the shown form of the key is set, found stays empty.
    if (stands.isEmpty()) {
        r.shown = QString(key).remove(u' ');
        return;
    }
    r.stands = stands.join(QStringLiteral(", "));
    r.shown = QString(yk).remove(u' ');
    // The shown form carries the best stand, e.g. item 4711 with best "B2" gives "4711-B2"; a best
    // of " 0" adds nothing.
    if (bestStand != QLatin1String(" 0"))
        r.shown += u'-' + QString(bestStand).remove(u' ');
    // Without a stand asked the best row is found; with a stand asked, mode "1" finds nothing and
    // drops the list, any other mode takes the best with the note "Stand".
    if (!standAsked) {
        r.found = bestNumber;
    } else if (mode == QLatin1String("1")) {
        r.found.clear();
        r.stands.clear();
    } else {
        r.found = bestNumber;
        r.standNote = QStringLiteral("Stand");
    }
}

// The item number and stand of a kind-7 key as stored; false (after message
// 140, found "ERROR") for a malformed item number.
bool itemKey(const QString& key, QString& yk, QString& stand, SuchLnResult& r)
{
    YkNorm(key, yk, stand);
    if (isItemNumberError(yk)) {
        MsgBoxRes(QStringLiteral("140"), 0, prog().LangNr, oemArgs({key}));
        r.found = QStringLiteral("ERROR");
        return false;
    }
    yk = padCut(yk, 17);
    stand = padCut(stand, 2);
    return true;
}

// The column and the stored form of the key of kinds 1, 2 and 4; no column
// for any other kind.
QString keyColumn(int kind, const QString& key, QString& stored)
{
    QString column;
    switch (kind) {
    case 1: column = QStringLiteral("ln"); break;
    case 2: column = QStringLiteral("typ"); break;
    case 4: column = QStringLiteral("an"); break;
    default: return column;
    }
    // The key in the form NewRec_Db stores it: leading blanks dropped and padded to 5 for a
    // number, 20 for a type or user number. Any other kind gives no column, so an empty result.
    stored = padCut(withoutLeadingBlanks(key), kind == 1 ? 5 : 20);
    return column;
}

// position is the number plus one, the inverse of ReadRec_Db: "00041" gives 42.
void setFound(SuchLnResult& r, const QString& number)
{
    r.found = number;
    r.position = long(readLeadingNumber(r.found)) + 1;
}

// A text as the columns (collation NOCASE) compare it: ASCII letters folded,
// every other character as it is.
QString compared(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(char16_t(c.unicode() + (u'a' - u'A')));
    return out;
}
} // namespace

// The first parameter is not read. For kind 7 an exact item number and stand wins; mode "2" stops
// there, other modes weigh every stand of the item number.
SuchLnResult SuchLn_Db(const QString&, int slot, int kind, const QString& key, const QString& mode)
{
    SuchLnResult r;
    Database& db = dbOfSlot(slot);
    if (kind == 7) {
        QString yk, stand;
        if (!itemKey(key, yk, stand, r))
            return r;
        Snapshot exact = db.snapshot(QStringLiteral("select ln from qldb where yk=? and stand=?"), {yk, stand});
        if (!exact.eof())
            setFound(r, exact.text(0));
        if (r.found.isEmpty() && mode != QLatin1String("2")) {
            Snapshot rows = db.snapshot(QStringLiteral("select ln, stand from qldb where yk=? order by stand asc"), {yk});
            std::vector<std::pair<QString, QString>> stands;
            for (rows.moveFirst(); !rows.eof(); rows.moveNext())
                stands.emplace_back(rows.text(0), rows.text(1));
            chooseStand(r, key, yk, stand, mode, stands);
        }
        return r;
    }
    QString k;
    const QString column = keyColumn(kind, key, k);
    if (column.isEmpty())
        return r;
    Snapshot s = db.snapshot(QStringLiteral("select ln from qldb where %1=?").arg(column), {k});
    if (!s.eof())
        setFound(r, s.text(0));
    return r;
}

// Numbers of rows not marked deleted, in text order.
QStringList QlDbIndex::numbers() const
{
    QStringList out;
    for (auto it = mDesignations.begin(); it != mDesignations.end(); ++it)
        if (!mDeleted.contains(it.key()))
            out << it.key();
    out.sort();
    return out;
}

QlDbIndex::QlDbIndex(int slot)
{
    // In the order of the rows, so that of rows alike the first one stands, as
    // for the database's own search.
    const Snapshot s =
        dbOfSlot(slot).snapshot(QStringLiteral("select ln, typ, an, yk, stand, deleted from qldb order by rowid"));
    struct Item {
        QString number, stand, sortKey;
        bool standNull;
    };
    QHash<QString, std::vector<Item>> items;
    // The tables of the numbers take an entry a row: made that large at once,
    // they are not made anew while they grow.
    mByNumber.reserve(qsizetype(s.rows().size()));
    mDesignations.reserve(qsizetype(s.rows().size()));
    // The first row of a key stands (as the database's own search finds it):
    // an entry made now takes the value, one made before keeps its own; the
    // key is looked up once.
    const auto firstOnly = [](auto& by, const QString& key, const auto& value) {
        // by[key] inserts a default entry only when the key is new, so a grown size shows the key
        // was new and takes the value; one lookup serves both test and insert.
        const qsizetype before = by.size();
        auto& at = by[key];
        if (by.size() != before)
            at = value;
    };
    for (const QVariantList& row : s.rows()) {
        // Each column's text and compared form made once.
        const auto text = [&](int i) { return row[i].isNull() ? QString() : row[i].toString(); };
        const QString number = text(0), typ = text(1), an = text(2), yk = text(3), stand = text(4);
        if (text(5) == QLatin1String("1"))
            mDeleted.insert(number);
        firstOnly(mDesignations, number, RowDesignations{typ, yk, an});
        // A Null never equals a key.
        if (!row[0].isNull())
            firstOnly(mByNumber, compared(number), number);
        if (!row[1].isNull())
            firstOnly(mByType, compared(typ), number);
        if (!row[2].isNull())
            firstOnly(mByUserNumber, compared(an), number);
        if (row[3].isNull())
            continue;
        const QString ykCompared = compared(yk), standCompared = compared(stand);
        // Item and stand are joined into one key; the 0x1F separator keeps "ab"+"c" apart from
        // "a"+"bc" unless a text itself holds that character.
        if (!row[4].isNull())
            firstOnly(mByItemAndStand, ykCompared + QChar(0x1F) + standCompared, number);
        // Rows with an item number but a NULL stand are listed too, as the database's search by
        // item number finds them.
        items[ykCompared].push_back({number, stand, standCompared, row[4].isNull()});
    }
    for (auto it = items.begin(); it != items.end(); ++it) {
        std::vector<Item>& rows = it.value();
        // Ascending as the database sorts the column: Null first, then the
        // folded texts by their bytes (UTF-8); equal ones keep their order.
        std::stable_sort(rows.begin(), rows.end(), [](const Item& a, const Item& b) {
            if (a.standNull || b.standNull)
                return a.standNull && !b.standNull;
            // Comparing the folded texts as UTF-8 bytes matches SQLite's byte order of text after
            // NOCASE folding.
            return a.sortKey.toUtf8() < b.sortKey.toUtf8();
        });
        std::vector<Stand>& stands = mStandsOfItem[it.key()];
        for (const Item& i : rows)
            stands.push_back({i.number, i.stand});
    }
}

std::optional<RowDesignations> QlDbIndex::designations(const QString& number) const
{
    const auto found = mDesignations.constFind(number);
    if (found == mDesignations.constEnd())
        return std::nullopt;
    return *found;
}

// The same searches and results as SuchLn_Db, answered from the tables built by the constructor.
SuchLnResult QlDbIndex::find(int kind, const QString& key, const QString& mode) const
{
    SuchLnResult r;
    if (kind == 7) {
        QString yk, stand;
        if (!itemKey(key, yk, stand, r))
            return r;
        const QString item = compared(yk);
        const auto exact = mByItemAndStand.constFind(item + QChar(0x1F) + compared(stand));
        if (exact != mByItemAndStand.constEnd())
            setFound(r, *exact);
        if (r.found.isEmpty() && mode != QLatin1String("2")) {
            std::vector<std::pair<QString, QString>> stands;
            const auto known = mStandsOfItem.constFind(item);
            if (known != mStandsOfItem.constEnd())
                for (const Stand& st : *known)
                    stands.emplace_back(st.number, st.stand);
            chooseStand(r, key, yk, stand, mode, stands);
        }
        return r;
    }
    QString k;
    const QString column = keyColumn(kind, key, k);
    if (column.isEmpty())
        return r;
    // keyColumn rejected every kind but 1, 2 and 4, so the last choice here serves kind 4.
    const QHash<QString, QString>& by = kind == 1 ? mByNumber : kind == 2 ? mByType : mByUserNumber;
    const auto found = by.constFind(compared(k));
    if (found != by.constEnd())
        setFound(r, *found);
    return r;
}

// Marks the number deleted through NewRec_Db ("*" in field 2), so allocateQslNumber can hand it
// out again. mPending is cleared first, so the destructor does not try again after a failed
// attempt.
void QslNumberReservation::giveBack()
{
    mPending = false;
    Program& p = prog();
    p.QslRec[1] = mNumber;
    p.QslRec[2] = QStringLiteral("*");
    NewRec_Db(mSlot);
}

QslNumberReservation::~QslNumberReservation()
{
    if (!mPending)
        return;
    // The error that left the file unwritten is on its way to the user; a
    // failure to give the number back must not replace it.
    cleanupStep(QStringLiteral("QLDB"), QStringLiteral("QslNumberReservation"),
                QStringLiteral("the Q-list number %1 was not given back and stays taken without a file").arg(mNumber),
                [this] { giveBack(); });
}

// True when the file was written; a folder or other non-plain file in its place, or a failed
// write, gives a message box and false.
bool writeNewQslFile(const QString& designPath, const QByteArray& bytes)
{
    const QString file = nativePath(designPath);
    const QFileInfo there(file);
    QString problem;
    if (there.exists() && !there.isFile())
        problem = txt("Wo die Datei %1 der neuen Q-Liste stehen soll, steht ein Ordner oder eine andere Datei als "
                      "eine gewöhnliche. Die Q-Liste wird nicht gespeichert; bitte entfernen Sie ihn.",
                      "Where the file %1 of the new Q-list should be, there is a folder or something else than a "
                      "plain file. The Q-list is not stored; please remove it.")
                      .arg(QDir::toNativeSeparators(file));
    else if (QString error; !replaceFile(file, bytes, &error))
        problem = txt("Die Datei %1 der neuen Q-Liste kann nicht geschrieben werden: %2. Die Q-Liste wird nicht "
                      "gespeichert.",
                      "The file %1 of the new Q-list cannot be written: %2. The Q-list is not stored.")
                      .arg(QDir::toNativeSeparators(file), error);
    if (problem.isEmpty())
        return true;
    ui().messageBox(QStringLiteral("qsldatei"), problem, Mb::OKOnly | Mb::Exclamation);
    return false;
}

// In one immediate transaction: the lowest deleted number is taken back, else the highest plus
// one, 00000 for an empty table. From 99999 on, message 141 refuses and nothing is written. A
// number ending in "00" opens a new folder of a hundred: e.g. 12300 for letter Q needs
// <VqlDir>Q1\23, made when missing. Returns the empty text on refusal or database error.
QString allocateQslNumber(const QString& letter, int slot)
{
    Program& p = prog();
    qlDbState().DbOperation = QStringLiteral("QLDB: NewRec_Db");
    Database& db = dbOfSlot(slot);
    try {
        DbTransaction t(db, DbTransaction::Immediate);
        QString number;
        Snapshot del = db.snapshot(QStringLiteral("select min(ln) from qldb where deleted='1'"));
        if (!del.eof() && !del.value(0).isNull()) {
            number = del.text(0);
            db.execute(QStringLiteral("update qldb set deleted='0' where ln=?"), {number});
        } else {
            Snapshot mx = db.snapshot(QStringLiteral("select max(ln) from qldb"));
            const long next = (mx.eof() || mx.value(0).isNull()) ? 0 : long(readLeadingNumber(mx.text(0))) + 1;
            number = LnFormat(next);
            if (next >= 99999) {
                t.rollback();
                MsgBoxRes(QStringLiteral("141"), 0, p.LangNr, {letter});
                return QString();
            }
            if (number.endsWith(QLatin1String("00"))) {
                const QString top = p.WorkStr[Slot::VqlDir] + letter + number.left(1);
                const QString sub = top + u'\\' + number.mid(1, 2);
                if (DCount(sub) == 0 && !QDir().mkpath(nativePath(top) + u'/' + number.mid(1, 2)))
                    throw TarnError(QStringLiteral("Path/File access error: %1").arg(sub), ErrNo::PathFileAccess);
            }
            // A row with only its number and deleted '0' holds the number until NewRec_Db fills
            // it.
            db.execute(QStringLiteral("insert into qldb (ln, deleted) values (?, '0')"), {number});
        }
        t.commit();
        qlDbState().DbAenderung = true;
        return number;
    } catch (const DbError& e) {
        if (isBusy(e))
            MsgBoxRes(QStringLiteral("429"), 0, p.LangNr, {AnsiToOem(e.message())});
        else
            showDbError(e);
        return QString();
    }
}
