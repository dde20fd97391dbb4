#pragma once
#include "frame/scopedcache.h"
#include "frame/cleanup.h"
#include "frame/errors.h"

#include <QIODevice>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QHash>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The databases of the program are SQLite files opened through QtSql. This layer
// offers what the code expects of the old engine: read-only snapshots (all rows
// in memory), statements with bound parameters only, and Jet's LIKE with "*", "?"
// and "#" as the SQL function JETLIKE(value, pattern), case-insensitive.

class DbError : public TarnError {
public:
    DbError(const QString& text, int nativeCode)
        : TarnError(text, ErrNo::Database), mNativeCode(nativeCode) {}
    int nativeCode() const noexcept { return mNativeCode; }

private:
    int mNativeCode;
};

// A static copy of the rows of a query: move first/next/previous, find.
class Snapshot {
public:
    Snapshot() = default;
    Snapshot(QStringList fields, std::vector<QVariantList> rows);

    int recordCount() const { return int(mRows.size()); }
    bool eof() const { return mPos >= int(mRows.size()) || mRows.empty(); }
    bool bof() const { return mPos < 0 || mRows.empty(); }
    void moveFirst() { mPos = 0; }
    void moveLast() { mPos = int(mRows.size()) - 1; }
    void moveNext() { if (mPos < int(mRows.size())) ++mPos; }
    void movePrevious() { if (mPos >= 0) --mPos; }
    int position() const { return mPos; }
    void setPosition(int row) { mPos = row; }

    const QStringList& fields() const { return mFields; }
    int fieldIndex(const QString& name) const; // case-insensitive; -1
    int fieldIndex(QStringView name) const;
    QVariant value(const QString& name) const; // of the current row; throws on unknown field
    QVariant value(int index) const;
    // Text of a field: Null gives the empty text.
    QString text(const QString& name) const;
    QString text(int index) const;

    // Moves to the first (next) row for which pred holds; returns false and keeps
    // no row current (noMatch) when none does.
    [[nodiscard]] bool findFirst(const std::function<bool(const Snapshot&)>& pred);
    bool findNext(const std::function<bool(const Snapshot&)>& pred);
    // Convenience: field equals value, compared case-insensitively as the engine did.
    bool findFirst(const QString& field, const QString& value);
    bool noMatch() const { return mNoMatch; }

    const std::vector<QVariantList>& rows() const { return mRows; }

private:
    QStringList mFields;
    std::vector<QVariantList> mRows;
    int mPos = 0;
    bool mNoMatch = false;
};

class Database {
public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing database file (design path); throws DbError when missing
    // or unreadable. Read-only opens never write the file. A failure on a file
    // beside which a writer ended in the middle of a change left its journal
    // (a hot journal, which the opener must roll back and here could not: the
    // file, the journal or the folder cannot be written) names the journal and
    // what to do.
    static std::unique_ptr<Database> open(const QString& path, bool readOnly);
    // Opens, read-only, a database that a writer may have changed (the user
    // list, the system database, which an administrator's tool may write): a
    // writer ended inside a transaction leaves a hot journal beside it, which a
    // read-only connection cannot roll back, and every reader would fail on
    // it. The unfinished change is rolled back first, by a short connection
    // that may write, so that the reader sees the last finished state; where it
    // cannot be, DbError names the unfinished change and what to do.
    //
    // Every open of an existing file (also a writer's, whose first question
    // would roll the journal back) first judges the journal beside it (see
    // frame/dbjournal.h): one that does not belong to the database, or that is
    // no regular file, is set aside under a visible name and named, never
    // applied; one that cannot be set aside keeps the database from opening.
    // After a roll-back, and after a journal was set aside, the database is
    // checked: a damaged one is refused by name (DbError) and left as it is.
    static std::unique_ptr<Database> openForReading(const QString& path);
    // Opens or creates a database file for writing.
    static std::unique_ptr<Database> create(const QString& path);

    Snapshot snapshot(const QString& sql, const QVariantList& params = {}) const;
    // The text of field in the first row of table whose keyColumn equals key
    // (a text parameter); the empty text when no row matches or the field is
    // Null. The names must be plain (letters, digits, "_"), else DbError 3075.
    // While the database keeps its answers (setLookupCache) each question is
    // put to it once; the answer is forgotten with the others.
    QString fieldText(const QString& table, const QString& keyColumn, const QString& key, const QString& field) const;
    // Executes one statement; returns the number of rows changed.
    int execute(const QString& sql, const QVariantList& params = {});
    // Executes a statement and returns the new row's id.
    qint64 insert(const QString& sql, const QVariantList& params = {});
    // Writes the bytes of from (size bytes from its current position) into
    // the blob of column in row rowid of table (of the schema, "main" or an
    // attached name), which holds as many bytes (an insert of zeroblob(size)),
    // in pieces: a file stored in the database never stands whole in memory.
    // Throws DbError when the blob cannot be written, and TarnError when from
    // holds fewer bytes than size.
    void writeBlob(const QString& schema, const QString& table, const QString& column, qint64 rowid, QIODevice& from,
                   qint64 size);
    // Executes a script of statements separated by ";" at line ends.
    void executeScript(const QString& script);

    void beginTransaction(bool immediate = false);
    void commit();
    void rollback();

    bool readOnly() const { return mReadOnly; }
    const QString& path() const { return mPath; }
    QSqlDatabase connection() const;

    // While on, snapshot() of a read-only database answers a statement it has
    // already run with the same parameters from memory: during a prediction the
    // reference data cannot change, and the same few questions are asked for
    // every position. Switching it off forgets every answer; any statement that
    // may write forgets them too.
    void setLookupCache(bool on);
    bool lookupCache() const { return mAnswerCache.keeping(); }
    // The kept answers as a scoped cache (frame/scopedcache.h): a
    // scope of it keeps them from its beginning to its end; setLookupCache
    // switches them on and off at once.
    ScopedCache& answers() const { return mAnswerCache; }
    // Statements answered by the database itself since the cache was last
    // switched on (or since the database was opened).
    int statementsRun() const { return mStatementsRun; }
    // Tells the answers kept apart: it changes whenever they are forgotten and
    // differs between any two databases, so that a caller keeping answers of
    // its own under a typed key knows when they no longer hold.
    quint64 answersGeneration() const { return mGeneration; }

private:
    Database(QString connectionName, QString path, bool readOnly);
    Snapshot query(const QString& sql, const QVariantList& params) const;
    void forgetAnswers() const noexcept;
    class AnswerCache : public ScopedCache {
    public:
        explicit AnswerCache(const Database& db) : mDb(db) {}
        void invalidate() noexcept override { mDb.forgetAnswers(); }

    protected:
        void start() override
        {
            mDb.mStatementsRun = 0;
            invalidate();
        }

    private:
        const Database& mDb;
    };
    QString mConnection;
    QString mPath;
    bool mReadOnly;
    mutable int mStatementsRun = 0;
    mutable QHash<QString, Snapshot> mAnswers;
    // The answers of fieldText, under the names asked (a run asks of few
    // tables and fields, tens of thousands of keys) and then the key. A null
    // key is bound as NULL, an empty one as '': they are different questions.
    struct FieldAnswers {
        QString table, keyColumn, field;
        QHash<QString, QString> byKey;
        std::optional<QString> ofNullKey;
        bool asks(const QString& t, const QString& k, const QString& f) const noexcept;
        bool standsAt(const QString& t, const QString& k, const QString& f) const noexcept; // the same strings
    };
    FieldAnswers& fieldAnswersOf(const QString& table, const QString& keyColumn, const QString& field) const;
    mutable std::vector<FieldAnswers> mFieldAnswers;
    mutable size_t mLastFieldAnswers = 0; // the index of those asked last
    mutable quint64 mGeneration = 0;
    mutable AnswerCache mAnswerCache{*this};
};

// A transaction of one database, rolled back unless committed. commit() and
// rollback() are the ways out, and both report their failure; the destructor
// only rolls back what neither ended (the owner left by an error) and writes a
// failure of that to the error protocol (frame/cleanup.h). Immediate takes the
// write lock at once, so that two programs never both read the state and then
// both write.
class DbTransaction {
public:
    enum Lock { Deferred, Immediate };
    explicit DbTransaction(Database& db, Lock lock = Deferred) : mDb(db) { mDb.beginTransaction(lock == Immediate); }
    ~DbTransaction()
    {
        if (!mDone)
            cleanupStep(QStringLiteral("Database"), QStringLiteral("DbTransaction"),
                        QStringLiteral("the open transaction of %1 was not rolled back").arg(mDb.path()),
                        [this] { mDb.rollback(); });
    }
    DbTransaction(const DbTransaction&) = delete;
    DbTransaction& operator=(const DbTransaction&) = delete;
    // A commit that fails leaves the transaction to the destructor's rollback.
    void commit()
    {
        mDb.commit();
        mDone = true;
    }
    void rollback()
    {
        mDone = true;
        mDb.rollback();
    }

private:
    Database& mDb;
    bool mDone = false;
};

// How long an open or a statement waits for another process's lock on the
// database file before it fails (5 s unless set). Tests that provoke a lock
// set it short; a connection takes the value current when it is opened.
void setDatabaseBusyTimeout(int milliseconds);

// Jet LIKE pattern match ("*" any run, "?" one character, "#" one digit,
// "[...]" a set), case-insensitive.
bool jetLikeMatch(const QString& value, const QString& pattern);
