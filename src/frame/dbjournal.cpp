/*
 * Judges the SQLite roll-back journal beside a database file and tests whether it may be applied
 * there. journalBeside inspects the file under "<db>-journal" with lstat and, for a non-empty
 * regular file, asks a read-only SQLite connection whether it is hot. tryJournal copies the
 * database twice and the journal beside one copy into a temporary folder, lets a writing
 * connection roll that copy back, and compares its integrity check and schema list with those of
 * the untouched copy. databaseDamage runs the same integrity check on the real file. Each question
 * goes through a short-lived QtSql connection under a name of its own.
 */
#include "frame/dbjournal.h"
#include "frame/outputfiles.h"
#include "frame/program.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <atomic>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// Numbers the connection names; atomic, so that connections made on different threads never share
// a name.
std::atomic<int> gJournalConnections{0};

// A connection of its own to one database file, for a few questions.
class Connection {
public:
    Connection(const QString& nativeFile, bool readOnly)
        : mName(QStringLiteral("tarn_journal_%1").arg(++gJournalConnections))
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mName);
        c.setDatabaseName(nativeFile);
        if (readOnly)
            c.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!c.open())
            mError = c.lastError();
    }
    ~Connection()
    {
        {
            QSqlDatabase c = QSqlDatabase::database(mName, false);
            if (c.isOpen())
                c.close();
        }
        QSqlDatabase::removeDatabase(mName);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The first column of each row the statement gives, or nothing (the
    // failure then in error()).
    std::optional<QStringList> rows(const QString& sql)
    {
        // A failed open or an earlier failed statement makes every later question give nothing,
        // and the first error stays in error().
        if (mError.isValid())
            return std::nullopt;
        QSqlQuery q(QSqlDatabase::database(mName, false));
        if (!q.exec(sql)) {
            mError = q.lastError();
            return std::nullopt;
        }
        QStringList all;
        while (q.next())
            all << q.value(0).toString();
        return all;
    }
    const QSqlError& error() const { return mError; }
    QString errorText() const
    {
        // Prefers SQLite's own message to Qt's composed text.
        return mError.databaseText().isEmpty() ? mError.text() : mError.databaseText();
    }

private:
    QString mName;
    QSqlError mError;
};

// Lists each schema object as "type name", sorted, so two lists are equal only when they hold the
// same kinds and names.
const QString SchemaQuestion =
    QStringLiteral("SELECT type || ' ' || name FROM sqlite_master ORDER BY type, name");

// A file copied whole, through the checked writer.
bool copyWhole(const QString& from, const QString& to, QString& why)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        why = in.errorString();
        return false;
    }
    CheckedFile out(to);
    if (!out.openNew()) {
        why = out.errorString();
        return false;
    }
    while (!in.atEnd()) {
        const QByteArray piece = in.read(1 << 20);
        // An empty read with no error is the end of the file; a read error aborts the copy with
        // its reason.
        if (piece.isEmpty() && in.error() != QFileDevice::NoError) {
            why = in.errorString();
            return false;
        }
        // A short write ends the loop; out.finish() then decides whether the copy is reported as
        // failed.
        if (out.write(piece) != piece.size())
            break;
    }
    if (!out.finish()) {
        why = out.errorString();
        return false;
    }
    return true;
}

} // namespace

JournalBeside journalBeside(const QString& nativeDb)
{
    JournalBeside j;
    j.journal = nativeDb + QStringLiteral("-journal");
    struct stat st {};
    // lstat rather than stat, so that a link under the journal's name counts as NoFile instead of
    // as its target; when lstat fails the state stays None.
    if (::lstat(QFile::encodeName(j.journal).constData(), &st) != 0)
        return j;
    if (!S_ISREG(st.st_mode)) {
        j.state = JournalBeside::NoFile;
        return j;
    }
    // An empty journal holds nothing to roll back, so it counts as None.
    if (st.st_size == 0)
        return j;
    // SQLite itself says whether the journal is hot: a reader that finds one
    // cannot roll it back and says so.
    Connection reader(nativeDb, true);
    const std::optional<QStringList> rows = reader.rows(SchemaQuestion);
    // Hot only when the read fails with SQLITE_READONLY_ROLLBACK; a successful read or any other
    // failure counts as NotHot.
    const bool hot = !rows && reader.error().nativeErrorCode().toInt() == SQLITE_READONLY_ROLLBACK;
    j.state = hot ? JournalBeside::Hot : JournalBeside::NotHot;
    return j;
}

JournalTrial tryJournal(const QString& nativeDb, const QString& nativeJournal)
{
    JournalTrial t;
    // Removes its folder and the copies in it when it goes out of scope; writer is declared later
    // and so is closed first.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        t.failure = dir.errorString();
        return t;
    }
    // 1. The database as it stands, and a copy of it with the journal beside
    const QString plain = dir.filePath(QStringLiteral("plain.sqlite"));
    const QString trial = dir.filePath(QStringLiteral("trial.sqlite"));
    // A failed copy puts the system's reason in failure and leaves belongs false: no verdict
    // either way.
    if (!copyWhole(nativeDb, plain, t.failure) || !copyWhole(nativeDb, trial, t.failure) ||
        !copyWhole(nativeJournal, trial + QStringLiteral("-journal"), t.failure))
        return t;
    // Stays empty when the database as it stands cannot be read, and step 3 then accepts any sound
    // result.
    std::optional<QStringList> now;
    {
        Connection reader(plain, true);
        now = reader.rows(SchemaQuestion);
    }
    // 2. The copy rolled back by a connection that may write: its first
    // question rolls the journal back
    Connection writer(trial, false);
    const std::optional<QStringList> after = writer.rows(SchemaQuestion);
    if (!after) {
        t.why = txt("die Datenbank ließe sich danach nicht lesen (%1)",
                    "the database could not be read afterwards (%1)")
                    .arg(writer.errorText());
        return t;
    }
    const std::optional<QStringList> check = writer.rows(QStringLiteral("PRAGMA integrity_check(5)"));
    // The check reports at most five findings; anything but the single row "ok" counts as damage.
    if (!check || *check != QStringList{QStringLiteral("ok")}) {
        t.why = txt("die Datenbank wäre danach beschädigt (%1)", "the database would be damaged afterwards (%1)")
                    .arg(check ? check->join(QStringLiteral("; ")) : writer.errorText());
        return t;
    }
    // 3. The same tables as the database holds now
    if (now && *now != *after) {
        t.why = txt("die Datenbank hätte danach andere Tabellen (%1) als jetzt (%2)",
                    "the database would hold other tables afterwards (%1) than now (%2)")
                    .arg(after->join(QStringLiteral(", ")), now->join(QStringLiteral(", ")));
        return t;
    }
    t.belongs = true;
    return t;
}

QString databaseDamage(const QString& nativeDb)
{
    // A failure to open or read returns the error text, so an unreadable database also yields a
    // non-empty answer.
    Connection reader(nativeDb, true);
    const std::optional<QStringList> check = reader.rows(QStringLiteral("PRAGMA integrity_check(5)"));
    if (!check)
        return reader.errorText();
    if (*check == QStringList{QStringLiteral("ok")})
        return QString();
    return check->join(QStringLiteral("; "));
}
