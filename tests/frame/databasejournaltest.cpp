#include "common/testutil.h"
#include "frame/database.h"

#include <QDir>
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

} // namespace
