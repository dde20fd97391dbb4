#include "common/testutil.h"
#include "frame/database.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A database that a writer left in the middle of a change (killed inside its
// transaction: half the change on the file, the hot journal beside it) is
// opened for reading at the state of its last finished change: the opener
// rolls the change back, which a read-only connection alone cannot, and names
// the journal and what to do where the change cannot be rolled back.
namespace {

class UnfinishedChange : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("rates.sqlite"));
        // Rows enough for several pages, so that a cache of one page spills.
        QString script = QStringLiteral("CREATE TABLE T (K INTEGER, V REAL, Txt TEXT);\n");
        for (int k = 1; k <= 200; ++k)
            script += QStringLiteral("INSERT INTO T VALUES (%1, %1.5, '%2');\n").arg(k).arg(QString(100, u'x'));
        Database::create(file)->executeScript(script);
        before = values(*Database::open(file, true));
    }
    void TearDown() override { testutil::markUnchangeable(file, false); }

    // Every value of the table, as one text.
    static QString values(const Database& db)
    {
        const Snapshot rows = db.snapshot(QStringLiteral("SELECT K, V FROM T ORDER BY K"));
        QStringList all;
        for (const QVariantList& row : rows.rows())
            all << row[0].toString() + u' ' + row[1].toString();
        return all.join(u'\n');
    }
    QString journal() const { return file + QStringLiteral("-journal"); }

    testutil::ScriptedProgram sp;
    QTemporaryDir dir;
    QString file;
    QString before;
};

TEST_F(UnfinishedChange, IsRolledBackWhenTheDatabaseIsOpenedForReading)
{
    ASSERT_TRUE(testutil::leaveUnfinishedChange(file, QStringLiteral("UPDATE T SET V = V * 1000")));
    std::unique_ptr<Database> db;
    try {
        db = Database::openForReading(file);
    } catch (const DbError& e) {
        FAIL() << "not opened: " << e.message().toStdString();
    }
    ASSERT_TRUE(db);
    EXPECT_TRUE(db->readOnly());
    EXPECT_EQ(values(*db), before);
    EXPECT_FALSE(QFileInfo::exists(journal()));
}

TEST_F(UnfinishedChange, ThatCannotBeRolledBackIsNamedWithItsJournal)
{
    ASSERT_TRUE(testutil::leaveUnfinishedChange(file, QStringLiteral("UPDATE T SET V = V * 1000")));
    if (!testutil::markUnchangeable(file, true))
        GTEST_SKIP() << "files cannot be marked unchangeable here";
    try {
        Database::openForReading(file);
        ADD_FAILURE() << "a database left in the middle of a change was opened as it stands";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(QFileInfo(journal()).absoluteFilePath())))
            << e.message().toStdString();
    }
    testutil::markUnchangeable(file, false);
    EXPECT_GT(QFileInfo(journal()).size(), 0) << "the journal of the change went without it";
    // Once the file takes the change again, the next opener undoes it.
    EXPECT_EQ(values(*Database::openForReading(file)), before);
}

// A journal beside the database that is not its own (another database's, as
// a restore from a backup or a copy can leave it; a link to a device) is never
// applied: it is set aside under a visible name that the message names, and
// the database is read as it stands. Where the database is damaged, the
// opener refuses it by name and leaves the file as it is, for the user to
// restore.
TEST_F(UnfinishedChange, AJournalThatIsNotItsOwnIsSetAsideAndNeverApplied)
{
    struct Row {
        const char* name;
        std::function<void(const QString& journal)> put;
        bool damaged; // the database's own pages damaged besides
    };
    const QString other = dir.filePath(QStringLiteral("users.sqlite"));
    {
        QString script = QStringLiteral("CREATE TABLE U (Name TEXT, Pass TEXT);\n");
        for (int k = 1; k <= 200; ++k)
            script += QStringLiteral("INSERT INTO U VALUES ('user%1', '%2');\n").arg(k).arg(QString(80, u'p'));
        Database::create(other)->executeScript(script);
    }
    ASSERT_TRUE(testutil::leaveUnfinishedChange(other, QStringLiteral("UPDATE U SET Pass = Name || Pass")));
    const QByteArray foreign = testutil::readFile(other + QStringLiteral("-journal"));
    const QByteArray whole = testutil::readFile(file);
    const Row rows[] = {
        {"anotherDatabasesJournal", [&](const QString& j) { testutil::writeFile(j, foreign); }, false},
        {"aLinkToADevice", [](const QString& j) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), j)); }, false},
        {"anotherDatabasesJournalBesideADamagedDatabase", [&](const QString& j) { testutil::writeFile(j, foreign); },
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testutil::writeFile(file, whole);
        if (row.damaged) {
            // The pages of the table's rows overwritten.
            QByteArray bytes = whole;
            bytes.replace(4096, 8192, QByteArray(8192, '\x55'));
            testutil::writeFile(file, bytes);
        }
        row.put(journal());
        const QByteArray bytesBefore = testutil::readFile(file);
        QString told;
        sp.ui().expect(QuestionKind::Message, QStringLiteral("journal"), [&](const Question& q) {
            told = q.text;
            return Answer::button(Mb::OK);
        });
        QString refused;
        try {
            EXPECT_EQ(values(*Database::openForReading(file)), before);
        } catch (const DbError& e) {
            refused = e.message();
        }
        const QString kept = journal() + QStringLiteral(".1.kept");
        EXPECT_FALSE(QFileInfo::exists(journal()) || QFileInfo(journal()).isSymLink());
        EXPECT_TRUE(QFileInfo(kept).isSymLink() || QFileInfo::exists(kept));
        EXPECT_TRUE(told.contains(QDir::toNativeSeparators(QFileInfo(kept).absoluteFilePath()))) << told.toStdString();
        EXPECT_EQ(testutil::readFile(file), bytesBefore) << "the database was written";
        if (row.damaged) {
            EXPECT_TRUE(refused.contains(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath())) &&
                        refused.contains(QStringLiteral("beschädigt")))
                << refused.toStdString();
        } else {
            EXPECT_TRUE(refused.isEmpty()) << refused.toStdString();
        }
        QFile::remove(kept);
    }
}

} // namespace
