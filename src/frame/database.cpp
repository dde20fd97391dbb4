#include "frame/database.h"
#include "frame/dbjournal.h"
#include "frame/durablefile.h"
#include "frame/interaction.h"
#include "frame/outputfiles.h"
#include "frame/paths.h"
#include "frame/program.h"

#include <QDateTime>
#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace {
std::atomic<int> gConnectionCounter{0};
std::atomic<int> gBusyTimeout{5000};
std::atomic<quint64> gAnswerGenerations{0};

bool likeAt(const QString& v, int vi, const QString& p, int pi)
{
    while (pi < p.size()) {
        const QChar c = p[pi];
        if (c == u'*') {
            while (pi < p.size() && p[pi] == u'*')
                ++pi;
            if (pi == p.size())
                return true;
            for (int k = vi; k <= v.size(); ++k)
                if (likeAt(v, k, p, pi))
                    return true;
            return false;
        }
        if (vi >= v.size())
            return false;
        if (c == u'?') {
            ++vi;
            ++pi;
        } else if (c == u'#') {
            if (!v[vi].isDigit())
                return false;
            ++vi;
            ++pi;
        } else if (c == u'[') {
            const int close = int(p.indexOf(u']', pi + 1));
            if (close < 0)
                return false;
            QString set = p.mid(pi + 1, close - pi - 1);
            bool negate = set.startsWith(u'!');
            if (negate)
                set.remove(0, 1);
            bool in = false;
            const QChar ch = v[vi].toUpper();
            for (int k = 0; k < set.size(); ++k) {
                if (k + 2 < set.size() && set[k + 1] == u'-') {
                    if (ch >= set[k].toUpper() && ch <= set[k + 2].toUpper())
                        in = true;
                    k += 2;
                } else if (set[k].toUpper() == ch) {
                    in = true;
                }
            }
            if (in == negate)
                return false;
            ++vi;
            pi = close + 1;
        } else {
            if (v[vi].toUpper() != c.toUpper())
                return false;
            ++vi;
            ++pi;
        }
    }
    return vi == v.size();
}

void jetLikeSql(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc != 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* v = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    sqlite3_result_int(ctx, jetLikeMatch(QString::fromUtf8(v), QString::fromUtf8(p)) ? 1 : 0);
}

// What a statement does, as the user is told it.
QString operationOf(const QString& sql)
{
    const QString verb = sql.trimmed().section(u' ', 0, 0).toUpper();
    if (verb == QLatin1String("SELECT") || verb == QLatin1String("PRAGMA"))
        return txt("Lesen", "reading");
    if (verb == QLatin1String("BEGIN"))
        return txt("Beginn einer Änderung", "starting a change");
    if (verb == QLatin1String("COMMIT"))
        return txt("Speichern der Änderung", "saving the change");
    if (verb == QLatin1String("ROLLBACK"))
        return txt("Zurücknehmen der Änderung", "undoing the change");
    return txt("Schreiben", "writing");
}

// The reason of an SQLite failure in the interface language, with SQLite's own
// words behind it for whoever looks further.
QString reasonOf(const QSqlError& e)
{
    QString reason;
    switch (e.nativeErrorCode().toInt() & 0xFF) {
    case SQLITE_FULL: reason = txt("der Datenträger ist voll", "the disk is full"); break;
    case SQLITE_READONLY: reason = txt("die Datenbank ist schreibgeschützt", "the database is read-only"); break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        reason = txt("die Datei ist beschädigt oder keine Datenbank", "the file is damaged or no database");
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        reason = txt("die Datenbank ist von einem anderen Programm gesperrt", "the database is locked by another program");
        break;
    case SQLITE_CANTOPEN: reason = txt("die Datei kann nicht geöffnet werden", "the file cannot be opened"); break;
    case SQLITE_IOERR: reason = txt("Fehler beim Lesen oder Schreiben der Datei", "the file could not be read or written"); break;
    case SQLITE_PERM:
    case SQLITE_AUTH: reason = txt("keine Berechtigung", "no permission"); break;
    case SQLITE_CONSTRAINT:
        reason = txt("ein Wert verletzt eine Regel der Tabelle", "a value breaks a rule of the table");
        break;
    default: break;
    }
    const QString own = e.databaseText().trimmed().isEmpty() ? e.text().trimmed() : e.databaseText().trimmed();
    return reason.isEmpty() ? own : reason + QStringLiteral(" (") + own + u')';
}

// Names the database file and what was done: the bare words of SQLite ("database
// or disk is full") do not tell the user which of the program's databases failed.
[[noreturn]] void throwDb(const QString& path, const QString& operation, const QSqlError& e)
{
    throw DbError(txt("Datenbank %1: %2 nicht möglich, %3", "Database %1: %2 failed, %3")
                      .arg(QDir::toNativeSeparators(QFileInfo(nativePath(path)).absoluteFilePath()), operation,
                           reasonOf(e)),
                  e.nativeErrorCode().toInt());
}

// Every value goes in as a bound parameter, never as SQL text.
void prepareAndRun(const QString& path, QSqlQuery& q, const QString& sql, const QVariantList& params)
{
    if (!q.prepare(sql))
        throwDb(path, operationOf(sql), q.lastError());
    for (const QVariant& p : params)
        q.addBindValue(p);
    if (!q.exec())
        throwDb(path, operationOf(sql), q.lastError());
}
} // namespace

bool jetLikeMatch(const QString& value, const QString& pattern)
{
    return likeAt(value, 0, pattern, 0);
}

// ---- Snapshot

Snapshot::Snapshot(QStringList fields, std::vector<QVariantList> rows)
    : mFields(std::move(fields)), mRows(std::move(rows))
{
}

int Snapshot::fieldIndex(const QString& name) const
{
    return fieldIndex(QStringView(name));
}

int Snapshot::fieldIndex(QStringView name) const
{
    for (int i = 0; i < mFields.size(); ++i)
        if (QStringView(mFields[i]).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Snapshot::value(int index) const
{
    if (mPos < 0 || mPos >= int(mRows.size()))
        throw DbError(QStringLiteral("No current record"), 3021);
    if (index < 0 || index >= mFields.size())
        throw DbError(QStringLiteral("Item not found in this collection"), 3265);
    return mRows[mPos][index];
}

QVariant Snapshot::value(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("Item not found in this collection: %1").arg(name), 3265);
    return value(i);
}

QString Snapshot::text(const QString& name) const
{
    const QVariant v = value(name);
    return v.isNull() ? QString() : v.toString();
}

QString Snapshot::text(int index) const
{
    const QVariant v = value(index);
    return v.isNull() ? QString() : v.toString();
}

bool Snapshot::findFirst(const std::function<bool(const Snapshot&)>& pred)
{
    mPos = -1;
    return findNext(pred);
}

bool Snapshot::findNext(const std::function<bool(const Snapshot&)>& pred)
{
    const int start = mPos;
    for (int i = start + 1; i < int(mRows.size()); ++i) {
        mPos = i;
        if (pred(*this)) {
            mNoMatch = false;
            return true;
        }
    }
    mPos = start < 0 ? 0 : start;
    mNoMatch = true;
    return false;
}

bool Snapshot::findFirst(const QString& field, const QString& value)
{
    const int idx = fieldIndex(field);
    if (idx < 0)
        throw DbError(QStringLiteral("Item not found in this collection: %1").arg(field), 3265);
    return findFirst([&](const Snapshot& s) {
        const QVariant v = s.mRows[s.mPos][idx];
        return !v.isNull() && v.toString().compare(value, Qt::CaseInsensitive) == 0;
    });
}

// ---- Database

Database::Database(QString connectionName, QString path, bool readOnly)
    : mConnection(std::move(connectionName)), mPath(std::move(path)), mReadOnly(readOnly),
      mGeneration(++gAnswerGenerations)
{
}

Database::~Database()
{
    {
        QSqlDatabase db = QSqlDatabase::database(mConnection, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(mConnection);
}

QSqlDatabase Database::connection() const
{
    return QSqlDatabase::database(mConnection, false);
}

void setDatabaseBusyTimeout(int milliseconds)
{
    gBusyTimeout = milliseconds;
}

static std::unique_ptr<Database> openConnection(const QString& path, bool readOnly, bool mustExist,
                                          const std::function<std::unique_ptr<Database>(QString)>& make)
{
    const QString file = nativePath(path);
    if (mustExist && !QFileInfo(file).isFile())
        throw DbError(QStringLiteral("Could not find file '%1'.").arg(path), 3024);
    const QString name = QStringLiteral("tarn_db_%1").arg(++gConnectionCounter);
    std::unique_ptr<Database> db = make(name);
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        c.setDatabaseName(file);
        const QString busy = QStringLiteral("QSQLITE_BUSY_TIMEOUT=") + QString::number(gBusyTimeout.load());
        c.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;") + busy : busy);
        if (!c.open())
            throwDb(path, txt("Öffnen", "opening"), c.lastError());
        const QVariant h = c.driver()->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0) {
            sqlite3* handle = *static_cast<sqlite3* const*>(h.data());
            if (handle)
                sqlite3_create_function(handle, "JETLIKE", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                        &jetLikeSql, nullptr, nullptr);
        }
        // Touch the schema so a file that is no database fails here, not later.
        QSqlQuery q(c);
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
            throwDb(path, txt("Öffnen", "opening"), q.lastError());
    }
    return db;
}

namespace {

// A journal beside the file that holds a change: the change of a writer that
// ended in the middle of it (a hot journal), which whoever opens the file next
// must undo.
bool unfinishedChangeBeside(const QString& file)
{
    return QFileInfo(file + QStringLiteral("-journal")).size() > 0;
}

// The failure to open a database beside which a writer's unfinished change
// stands: it names the journal and what to do, keeping the code of the
// failure.
DbError unfinishedChangeError(const QString& path, const DbError& e)
{
    const QString file = QDir::toNativeSeparators(QFileInfo(nativePath(path)).absoluteFilePath());
    return DbError(txt("Datenbank %1: ein Programm wurde mitten in einer Änderung beendet (ihr Journal %2 steht noch "
                       "daneben), und die Änderung kann nicht zurückgenommen werden: %3. Bitte die Datenbank, ihr "
                       "Journal und ihren Ordner beschreibbar machen; wer sie danach zuerst öffnet, nimmt die "
                       "Änderung zurück.",
                       "Database %1: a program was ended in the middle of a change (its journal %2 still stands "
                       "beside it), and the change cannot be undone: %3. Please make the database, its journal and "
                       "its folder writable; whoever opens it first then undoes the change.")
                       .arg(file, file + QStringLiteral("-journal"), e.message()),
                   e.nativeCode());
}

} // namespace

namespace {

// What was done with a journal beside the database before it was opened.
enum class JournalDone { Nothing, OwnToRollBack, SetAside };

QString shownFile(const QString& nativeFile)
{
    return QDir::toNativeSeparators(QFileInfo(nativeFile).absoluteFilePath());
}

// A journal that does not belong to the database (see frame/dbjournal.h) is
// moved to a visible name beside it, which no start removes, and named: the
// database is left as it is. One that cannot be moved keeps the database
// from being opened, naming the journal.
void setJournalAside(const QString& nativeDb, const JournalBeside& j, const QString& why)
{
    const QString kept = keepVisibly(j.journal, j.journal);
    if (kept.isEmpty())
        throw DbError(txt("Datenbank %1: das Journal %2 daneben gehört nicht zu ihr (%3), und es kann nicht "
                          "beiseitegelegt werden (%4). Bitte das Journal aus dem Ordner nehmen; die Datenbank "
                          "ist unverändert.",
                          "Database %1: the journal %2 beside it does not belong to it (%3), and it cannot be set "
                          "aside (%4). Please take the journal out of the folder; the database is unchanged.")
                          .arg(shownFile(nativeDb), shownFile(j.journal), why, systemError(errno)),
                      SQLITE_CANTOPEN);
    ui().messageBox(QStringLiteral("journal"),
                    txt("Datenbank %1: das Journal %2 daneben gehört nicht zu ihr (%3); es ist nicht angewandt "
                        "worden und steht jetzt unter %4. Die Datenbank bleibt, wie sie ist.",
                        "Database %1: the journal %2 beside it does not belong to it (%3); it was not applied and "
                        "now stands as %4. The database is left as it is.")
                        .arg(shownFile(nativeDb), shownFile(j.journal), why, shownFile(kept)),
                    Mb::OKOnly | Mb::Exclamation);
}

// Before a database file is opened: a journal beside it that a writer left in
// the middle of a change is rolled back by the opener only when it belongs to
// the database; any other is set aside.
JournalDone settleJournal(const QString& nativeDb)
{
    const JournalBeside j = journalBeside(nativeDb);
    if (j.state == JournalBeside::NoFile) {
        setJournalAside(nativeDb, j,
                        txt("es ist keine gewöhnliche Datei, sondern ein Verweis, ein Gerät oder ein Ordner",
                            "it is no regular file but a link, a device or a folder"));
        return JournalDone::SetAside;
    }
    if (j.state != JournalBeside::Hot)
        return JournalDone::Nothing;
    const JournalTrial trial = tryJournal(nativeDb, j.journal);
    if (!trial.failure.isEmpty())
        throw DbError(txt("Datenbank %1: ein Programm wurde mitten in einer Änderung beendet (ihr Journal %2 steht "
                          "noch daneben), und ob das Journal zu ihr gehört, lässt sich nicht prüfen (%3); die "
                          "Datenbank ist unverändert.",
                          "Database %1: a program was ended in the middle of a change (its journal %2 still stands "
                          "beside it), and whether the journal belongs to it cannot be checked (%3); the database "
                          "is unchanged.")
                          .arg(shownFile(nativeDb), shownFile(j.journal), trial.failure),
                      SQLITE_CANTOPEN);
    if (trial.belongs)
        return JournalDone::OwnToRollBack;
    setJournalAside(nativeDb, j, txt("seine Rücknahme: %1", "rolled back: %1").arg(trial.why));
    return JournalDone::SetAside;
}

// After a roll-back, or after a journal was set aside, the database is
// checked: a damaged one is refused by name and left as it is.
void refuseDamaged(const QString& nativeDb)
{
    const QString damage = databaseDamage(nativeDb);
    if (damage.isEmpty())
        return;
    throw DbError(txt("Die Datenbank %1 ist beschädigt (%2); sie bleibt, wie sie ist. Bitte sie aus einer Sicherung "
                      "wiederherstellen.",
                      "The database %1 is damaged (%2); it is left as it is. Please restore it from a backup.")
                      .arg(shownFile(nativeDb), damage),
                  SQLITE_CORRUPT);
}

std::unique_ptr<Database> openUnchecked(const QString& path, bool readOnly, bool mustExist,
                                        const std::function<std::unique_ptr<Database>(QString)>& make)
{
    try {
        return openConnection(path, readOnly, mustExist, make);
    } catch (const DbError& e) {
        // A database held by another writer has its journal beside it as well:
        // that one is busy, not unfinished.
        const int primary = e.nativeCode() & 0xFF;
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || !unfinishedChangeBeside(nativePath(path)))
            throw;
        throw unfinishedChangeError(path, e);
    }
}

} // namespace

static std::unique_ptr<Database> openImpl(const QString& path, bool readOnly, bool mustExist,
                                          const std::function<std::unique_ptr<Database>(QString)>& make,
                                          bool rollBackForReading = false)
{
    const QString file = nativePath(path);
    const JournalDone journal = QFileInfo(file).isFile() ? settleJournal(file) : JournalDone::Nothing;
    if (journal == JournalDone::OwnToRollBack && readOnly && rollBackForReading) {
        // A reader cannot roll the change back: a connection that may write
        // does, for that moment; where it cannot, the failure names the journal.
        const std::unique_ptr<Database> writer = openUnchecked(path, false, mustExist, make);
    }
    std::unique_ptr<Database> db = openUnchecked(path, readOnly, mustExist, make);
    if (journal != JournalDone::Nothing)
        refuseDamaged(file);
    return db;
}

std::unique_ptr<Database> Database::open(const QString& path, bool readOnly)
{
    return openImpl(path, readOnly, true, [&](QString name) {
        return std::unique_ptr<Database>(new Database(std::move(name), path, readOnly));
    });
}

std::unique_ptr<Database> Database::openForReading(const QString& path)
{
    return openImpl(
        path, true, true,
        [&](QString name) { return std::unique_ptr<Database>(new Database(std::move(name), path, true)); }, true);
}

std::unique_ptr<Database> Database::create(const QString& path)
{
    return openImpl(path, false, false, [&](QString name) {
        return std::unique_ptr<Database>(new Database(std::move(name), path, false));
    });
}

void Database::setLookupCache(bool on)
{
    if (!on) {
        while (mAnswerCache.keeping())
            mAnswerCache.end();
    } else if (mAnswerCache.keeping()) {
        mAnswerCache.invalidate();
    } else {
        mAnswerCache.begin();
    }
}

void Database::forgetAnswers() const noexcept
{
    mAnswers.clear();
    mFieldAnswers.clear();
    mGeneration = ++gAnswerGenerations;
}

namespace {
// Whether the database is handed NULL for the parameter, as the driver binds
// it: a null text or byte array is NULL, an empty one is '' (a null variant
// of these types is no null variant since Qt 6), and so is an invalid date
// or time.
bool boundAsNull(const QVariant& p)
{
    if (p.isNull())
        return true;
    switch (p.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(p.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(p.constData())->isNull();
    case QMetaType::QDateTime:
        return !static_cast<const QDateTime*>(p.constData())->isValid();
    case QMetaType::QDate:
        return static_cast<const QDate*>(p.constData())->isNull();
    case QMetaType::QTime:
        return !static_cast<const QTime*>(p.constData())->isValid();
    default:
        return false;
    }
}

// The question as one key: the statement and each parameter with its type, so
// that the number 1 and the text "1" stay different questions, and a NULL
// and an empty text too.
QString questionKey(const QString& sql, const QVariantList& params)
{
    QString key = sql;
    for (const QVariant& p : params) {
        key += QChar(0x1F);
        if (boundAsNull(p)) {
            key += u'N';
            continue;
        }
        key += QString::number(p.typeId()) + u':';
        if (p.typeId() == QMetaType::Double)
            key += QString::number(p.toDouble(), 'g', 17);
        else
            key += p.toString();
    }
    return key;
}
} // namespace

Snapshot Database::snapshot(const QString& sql, const QVariantList& params) const
{
    if (!mAnswerCache.keeping() || !mReadOnly)
        return query(sql, params);
    const QString key = questionKey(sql, params);
    const auto known = mAnswers.constFind(key);
    if (known != mAnswers.constEnd())
        return *known;
    Snapshot answer = query(sql, params);
    mAnswers.insert(key, answer);
    return answer;
}

namespace {
// Table and column names come from the code, never from data; anything else
// is refused rather than pasted into a statement.
bool isPlainName(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!(c.isLetterOrNumber() || c == u'_'))
            return false;
    return true;
}
} // namespace

QString Database::fieldText(const QString& table, const QString& keyColumn, const QString& key,
                            const QString& field) const
{
    // A question answered before was about plain names: it is answered again
    // without a statement. The database is read-only and keeps its answers
    // only during a run, when nothing changes it; setLookupCache and every
    // write forget these answers with the others, and a database opened anew
    // is another object with none.
    const bool keep = mAnswerCache.keeping() && mReadOnly;
    if (keep) {
        const FieldAnswers& known = fieldAnswersOf(table, keyColumn, field);
        if (key.isNull()) {
            if (known.ofNullKey)
                return *known.ofNullKey;
        } else if (const auto found = known.byKey.constFind(key); found != known.byKey.constEnd()) {
            return *found;
        }
    }
    if (!isPlainName(table) || !isPlainName(keyColumn) || !isPlainName(field))
        throw DbError(QStringLiteral("Invalid name in query"), 3075);
    const Snapshot s =
        snapshot(QStringLiteral("SELECT [%1] FROM [%2] WHERE [%3] = ?").arg(field, table, keyColumn), {key});
    const QString answer = s.recordCount() == 0 ? QString() : s.text(0);
    if (keep) {
        FieldAnswers& known = fieldAnswersOf(table, keyColumn, field);
        if (key.isNull())
            known.ofNullKey = answer;
        else
            known.byKey.insert(key, answer);
    }
    return answer;
}

bool Database::FieldAnswers::asks(const QString& t, const QString& k, const QString& f) const noexcept
{
    return field == f && table == t && keyColumn == k;
}

bool Database::FieldAnswers::standsAt(const QString& t, const QString& k, const QString& f) const noexcept
{
    const auto at = [](const QString& a, const QString& b) {
        return a.constData() == b.constData() && a.size() == b.size();
    };
    return at(field, f) && at(table, t) && at(keyColumn, k);
}

// The answers kept for the names, made when there are none.
Database::FieldAnswers& Database::fieldAnswersOf(const QString& table, const QString& keyColumn,
                                                 const QString& field) const
{
    // The names are mostly the very strings asked before (the callers' own
    // literals): looked for by where they stand before by their characters.
    if (mLastFieldAnswers < mFieldAnswers.size() && mFieldAnswers[mLastFieldAnswers].standsAt(table, keyColumn, field))
        return mFieldAnswers[mLastFieldAnswers];
    for (const bool byPlace : {true, false}) {
        for (size_t i = 0; i < mFieldAnswers.size(); ++i) {
            const FieldAnswers& a = mFieldAnswers[i];
            if (byPlace ? a.standsAt(table, keyColumn, field) : a.asks(table, keyColumn, field)) {
                mLastFieldAnswers = i;
                return mFieldAnswers[i];
            }
        }
    }
    mLastFieldAnswers = mFieldAnswers.size();
    mFieldAnswers.push_back(FieldAnswers{table, keyColumn, field, {}, std::nullopt});
    return mFieldAnswers.back();
}

Snapshot Database::query(const QString& sql, const QVariantList& params) const
{
    ++mStatementsRun;
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    prepareAndRun(mPath, q, sql, params);
    QStringList fields;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        fields << rec.fieldName(i);
    std::vector<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row << q.value(i);
        rows.push_back(std::move(row));
    }
    return Snapshot(std::move(fields), std::move(rows));
}

int Database::execute(const QString& sql, const QVariantList& params)
{
    forgetAnswers();
    QSqlQuery q(connection());
    prepareAndRun(mPath, q, sql, params);
    return q.numRowsAffected();
}

qint64 Database::insert(const QString& sql, const QVariantList& params)
{
    forgetAnswers();
    QSqlQuery q(connection());
    prepareAndRun(mPath, q, sql, params);
    return q.lastInsertId().toLongLong();
}

namespace {
// A blob handle of SQLite, closed however its writer is left.
struct BlobHandle {
    sqlite3_blob* blob = nullptr;
    ~BlobHandle()
    {
        if (blob)
            sqlite3_blob_close(blob);
    }
};
} // namespace

void Database::writeBlob(const QString& schema, const QString& table, const QString& column, qint64 rowid,
                         QIODevice& from, qint64 size)
{
    forgetAnswers();
    const QVariant h = connection().driver()->handle();
    sqlite3* handle = h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(h.data())
                                                                           : nullptr;
    const QString operation = txt("Schreiben", "writing");
    auto failed = [&](int code, const QString& reason) {
        return DbError(txt("Datenbank %1: %2 nicht möglich, %3", "Database %1: %2 failed, %3")
                           .arg(QDir::toNativeSeparators(QFileInfo(nativePath(mPath)).absoluteFilePath()), operation,
                                reason),
                       code);
    };
    if (!handle)
        throw failed(SQLITE_MISUSE, QStringLiteral("no SQLite connection"));
    auto sqliteFailed = [&](int code) { return failed(code, QString::fromUtf8(sqlite3_errmsg(handle))); };
    BlobHandle blob;
    if (const int rc = sqlite3_blob_open(handle, schema.toUtf8().constData(), table.toUtf8().constData(),
                                         column.toUtf8().constData(), rowid, 1, &blob.blob);
        rc != SQLITE_OK)
        throw sqliteFailed(rc);
    if (sqlite3_blob_bytes(blob.blob) != size)
        throw failed(SQLITE_MISMATCH, QStringLiteral("the blob holds %1 bytes, not %2")
                                          .arg(sqlite3_blob_bytes(blob.blob))
                                          .arg(size));
    // Pieces of the size SQLite's pages are written in, many at a time.
    constexpr qint64 Piece = 64 * 1024;
    std::vector<char> buffer(size_t(std::min(size, Piece)));
    for (qint64 done = 0; done < size;) {
        const qint64 want = std::min(Piece, size - done);
        const qint64 got = from.read(buffer.data(), want);
        if (got <= 0) {
            const auto* file = qobject_cast<const QFileDevice*>(&from);
            throw TarnError(QStringLiteral("%1: %2 of %3 bytes read: %4")
                                .arg(file ? QDir::toNativeSeparators(file->fileName()) : mPath, QString::number(done),
                                     QString::number(size), from.errorString()),
                            ErrNo::PathFileAccess);
        }
        if (const int rc = sqlite3_blob_write(blob.blob, buffer.data(), int(got), int(done)); rc != SQLITE_OK)
            throw sqliteFailed(rc);
        done += got;
    }
    const int rc = sqlite3_blob_close(std::exchange(blob.blob, nullptr));
    if (rc != SQLITE_OK)
        throw sqliteFailed(rc);
}

void Database::executeScript(const QString& script)
{
    forgetAnswers();
    QString current;
    const QStringList lines = script.split(u'\n');
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("--")) && current.trimmed().isEmpty())
            continue;
        current += raw + u'\n';
        if (line.endsWith(u';')) {
            QSqlQuery q(connection());
            if (!q.exec(current))
                throwDb(mPath, operationOf(current), q.lastError());
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty()) {
        QSqlQuery q(connection());
        if (!q.exec(current))
            throwDb(mPath, operationOf(current), q.lastError());
    }
}

void Database::beginTransaction(bool immediate)
{
    if (!immediate) {
        if (!connection().transaction())
            throwDb(mPath, operationOf(QStringLiteral("BEGIN")), connection().lastError());
        return;
    }
    QSqlQuery q(connection());
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        throwDb(mPath, operationOf(QStringLiteral("BEGIN IMMEDIATE")), q.lastError());
}

void Database::commit()
{
    if (!connection().commit())
        throwDb(mPath, operationOf(QStringLiteral("COMMIT")), connection().lastError());
}

void Database::rollback()
{
    if (!connection().rollback())
        throwDb(mPath, operationOf(QStringLiteral("ROLLBACK")), connection().lastError());
}
