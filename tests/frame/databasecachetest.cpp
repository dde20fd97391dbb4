#include "frame/database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// A read-only database may keep the answers to the statements it was asked
// while its look-up cache is on. A second connection that writes the file shows
// what is answered from memory and what from the file.
namespace {

class LookupCacheDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        writer = Database::create(dir.filePath("t.sqlite"));
        writer->executeScript("CREATE TABLE T (K TEXT, V INTEGER);\n"
                              "INSERT INTO T VALUES ('1', 10);\n"
                              "INSERT INTO T VALUES ('a', 20);\n");
        reader = Database::open(dir.filePath("t.sqlite"), true);
    }
    // V of the row with key k, as the reader answers; -1 when there is none.
    int value(Database& d, const QVariant& k)
    {
        const Snapshot s = d.snapshot("SELECT V FROM T WHERE K = ?", {k});
        return s.recordCount() == 0 ? -1 : s.value(0).toInt();
    }
    QTemporaryDir dir;
    std::unique_ptr<Database> writer;
    std::unique_ptr<Database> reader;
};

TEST_F(LookupCacheDb, AnswersRepeatedQuestionsFromMemoryUntilSwitchedOff)
{
    reader->setLookupCache(true);
    EXPECT_EQ(value(*reader, "1"), 10);
    EXPECT_EQ(value(*reader, "a"), 20);
    EXPECT_EQ(reader->statementsRun(), 2);
    writer->execute("UPDATE T SET V = 11 WHERE K = '1'");
    // Asked before: the kept answer, without a statement.
    EXPECT_EQ(value(*reader, "1"), 10);
    EXPECT_EQ(reader->statementsRun(), 2);
    // Switching off forgets every answer.
    reader->setLookupCache(false);
    EXPECT_EQ(value(*reader, "1"), 11);
    reader->setLookupCache(true);
    EXPECT_EQ(value(*reader, "1"), 11);
}

TEST_F(LookupCacheDb, ParametersOfOtherTypesOrOtherStatementsAreOtherQuestions)
{
    reader->setLookupCache(true);
    EXPECT_EQ(value(*reader, "1"), 10);
    writer->execute("UPDATE T SET V = 12 WHERE K = '1'");
    // The number 1 and the text "1" are different questions, and so is a
    // statement that differs only in its text.
    EXPECT_EQ(value(*reader, 1), 12);
    const Snapshot other = reader->snapshot("SELECT V FROM T WHERE K = ? ", {"1"});
    EXPECT_EQ(other.value(0).toInt(), 12);
    EXPECT_EQ(value(*reader, QVariant()), -1);
    EXPECT_EQ(reader->statementsRun(), 4);
}

// A null text is bound as NULL and an empty one as '': two questions, each
// answered as the database answers it, whichever is asked first. The same
// for byte arrays.
TEST_F(LookupCacheDb, NullAndEmptyParametersAreDifferentQuestions)
{
    struct Pair {
        const char* name;
        QVariant null;
        QVariant empty;
    };
    for (const Pair& p : {Pair{"text", QVariant(QString()), QVariant(QStringLiteral(""))},
                          Pair{"bytes", QVariant(QByteArray()), QVariant(QByteArray(""))}}) {
        for (const bool nullFirst : {true, false}) {
            SCOPED_TRACE(std::string(p.name) + (nullFirst ? ", null first" : ", empty first"));
            reader->setLookupCache(false);
            reader->setLookupCache(true);
            auto isNull = [&](const QVariant& v) {
                return reader->snapshot("SELECT ? IS NULL", {v}).value(0).toInt();
            };
            const int first = isNull(nullFirst ? p.null : p.empty);
            const int second = isNull(nullFirst ? p.empty : p.null);
            EXPECT_EQ(first, nullFirst ? 1 : 0);
            EXPECT_EQ(second, nullFirst ? 0 : 1);
            EXPECT_EQ(reader->statementsRun(), 2);
            // Asked again: from memory, each its own answer.
            EXPECT_EQ(isNull(p.null), 1);
            EXPECT_EQ(isNull(p.empty), 0);
            EXPECT_EQ(reader->statementsRun(), 2);
        }
    }
}

TEST_F(LookupCacheDb, StatementThatMayWriteForgetsTheAnswers)
{
    reader->setLookupCache(true);
    EXPECT_EQ(value(*reader, "1"), 10);
    writer->execute("UPDATE T SET V = 13 WHERE K = '1'");
    reader->execute("PRAGMA cache_size = 100");
    EXPECT_EQ(value(*reader, "1"), 13);
}

TEST_F(LookupCacheDb, DatabaseOpenForWritingAnswersFromTheFile)
{
    writer->setLookupCache(true);
    EXPECT_EQ(value(*writer, "1"), 10);
    writer->execute("UPDATE T SET V = 14 WHERE K = '1'");
    EXPECT_EQ(value(*writer, "1"), 14);
    std::unique_ptr<Database> second = Database::open(dir.filePath("t.sqlite"), false);
    second->setLookupCache(true);
    EXPECT_EQ(value(*second, "1"), 14);
    writer->execute("UPDATE T SET V = 15 WHERE K = '1'");
    EXPECT_EQ(value(*second, "1"), 15);
}

// One field of a row, asked by table, key column, key and field: answered
// once while the read-only database keeps its answers, forgotten with them.
TEST_F(LookupCacheDb, FieldOfARowIsAskedOnce)
{
    writer->executeScript("CREATE TABLE F (K TEXT, V TEXT);\n"
                          "INSERT INTO F VALUES ('1', 'one');\n"
                          "INSERT INTO F VALUES ('', 'blank');\n"
                          "INSERT INTO F VALUES ('n', NULL);\n");
    reader->setLookupCache(true);
    EXPECT_EQ(reader->fieldText("F", "K", "1", "V"), "one");
    EXPECT_EQ(reader->fieldText("F", "K", "x", "V"), ""); // no row
    EXPECT_EQ(reader->fieldText("F", "K", "n", "V"), ""); // Null
    EXPECT_TRUE(reader->fieldText("F", "K", "n", "V").isNull());
    EXPECT_EQ(reader->fieldText("F", "K", QStringLiteral(""), "V"), "blank");
    const int run = reader->statementsRun();
    writer->execute("UPDATE F SET V = 'uno' WHERE K = '1'");
    writer->execute("UPDATE F SET V = 'leer' WHERE K = ''");
    EXPECT_EQ(reader->fieldText("F", "K", "1", "V"), "one");
    EXPECT_EQ(reader->fieldText("F", "K", QStringLiteral(""), "V"), "blank");
    EXPECT_EQ(reader->fieldText("F", "K", "n", "V"), "");
    EXPECT_EQ(reader->statementsRun(), run);
    reader->setLookupCache(false);
    EXPECT_EQ(reader->fieldText("F", "K", "1", "V"), "uno");
    // Without the look-up cache every question is put to the database.
    writer->execute("UPDATE F SET V = 'eins' WHERE K = '1'");
    EXPECT_EQ(reader->fieldText("F", "K", "1", "V"), "eins");
}

// Kept answers are told apart by every part of the question: keys of any
// length that differ in one character only, and the same key asked of
// another key column or field, each keep their own answer.
TEST_F(LookupCacheDb, KeptFieldAnswersDifferInEveryPartOfTheQuestion)
{
    writer->executeScript("CREATE TABLE G (K TEXT, KK TEXT, V TEXT, VV TEXT);\n"
                          "INSERT INTO G VALUES ('abc', 'x', 'v-abc', 'vv-abc');\n"
                          "INSERT INTO G VALUES ('abd', 'abc', 'v-abd', 'vv-abd');\n"
                          "INSERT INTO G VALUES ('abcdefgh', 'y', 'v-8', 'vv-8');\n"
                          "INSERT INTO G VALUES ('abcdefgi', 'z', 'v-8i', 'vv-8i');\n"
                          "INSERT INTO G VALUES ('abcdefghi', 'w', 'v-9', 'vv-9');\n");
    struct Row {
        const char *keyColumn, *key, *field, *expected;
    };
    const Row rows[] = {{"K", "abc", "V", "v-abc"},         {"K", "abd", "V", "v-abd"},
                        {"KK", "abc", "V", "v-abd"},        {"K", "abc", "VV", "vv-abc"},
                        {"K", "abcdefgh", "V", "v-8"},      {"K", "abcdefgi", "V", "v-8i"},
                        {"K", "abcdefghi", "V", "v-9"},     {"K", "abcdefghi", "VV", "vv-9"},
                        {"K", "abcd", "V", ""}};
    reader->setLookupCache(true);
    for (int pass = 0; pass < 2; ++pass) // asked, then answered from what is kept
        for (const Row& r : rows)
            EXPECT_EQ(reader->fieldText("G", r.keyColumn, r.key, r.field), r.expected)
                << pass << ' ' << r.keyColumn << ' ' << r.key << ' ' << r.field;
}

TEST_F(LookupCacheDb, FieldOfARowRefusesNamesThatAreNotPlain)
{
    for (const bool cache : {false, true}) {
        reader->setLookupCache(cache);
        try {
            reader->fieldText("T", "K", "1", "V; DROP TABLE T");
            ADD_FAILURE() << "no error";
        } catch (const DbError& e) {
            EXPECT_EQ(e.nativeCode(), 3075);
        }
        EXPECT_THROW(reader->fieldText("", "K", "1", "V"), DbError);
        EXPECT_EQ(reader->fieldText("T", "K", "1", "V"), "10");
    }
}

// A kept answer is a copy: moving through one does not move the next.
TEST_F(LookupCacheDb, KeptAnswerStartsAtItsFirstRow)
{
    reader->setLookupCache(true);
    Snapshot first = reader->snapshot("SELECT K FROM T ORDER BY K");
    first.moveLast();
    EXPECT_EQ(first.text(0), "a");
    const Snapshot again = reader->snapshot("SELECT K FROM T ORDER BY K");
    EXPECT_EQ(again.position(), 0);
    EXPECT_EQ(again.text(0), "1");
}

} // namespace
