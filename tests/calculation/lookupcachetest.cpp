#include "calculation/calcinterface.h"
#include "calculation/milshared.h"
#include "calculation/names.h"
#include "frame/workslots.h"
#include "calculation/shippeddb.h"
#include "calculation/systdb.h"
#include "frame/database.h"
#include "frame/numbers.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <set>

// A prediction answers the look-ups in the reference data from memory after the
// first time. These tests put every class and technology of the shipped data
// through the look-ups twice, once straight from the database and once with the
// answers kept, and ask for the same answers.
namespace {

class LookupCache : public ShippedDb {
protected:
    void TearDown() override
    {
        db().setLookupCache(false);
        p().AwsDb->setLookupCache(false);
        ShippedDb::TearDown();
    }
    void setCaches(bool on)
    {
        db().setLookupCache(on);
        p().AwsDb->setLookupCache(on);
    }
    // The BacTec keys of ARMILQRM in a database.
    static QStringList keys(Database& d)
    {
        QStringList out;
        Snapshot s = d.snapshot(QStringLiteral("SELECT DISTINCT [BacTec] FROM [ARMILQRM] ORDER BY [BacTec]"));
        for (s.moveFirst(); !s.eof(); s.moveNext())
            out << s.text(0);
        return out;
    }
    // The complexities worth asking for a key: none, each bound of its rows,
    // one between two bounds and one above all.
    QStringList complexities(const QString& bacTec)
    {
        QStringList out{QString()};
        double highest = 0;
        for (const QString& k : column(QStringLiteral("SELECT DISTINCT [K1] FROM [ARMILQRM] WHERE [BacTec] = ? "
                                                      "AND [K1] IS NOT NULL ORDER BY [K1]"),
                                       {bacTec})) {
            out << k;
            const double v = QLocale::c().toDouble(k);
            if (v > 0)
                out << QString::number(v - 1, 'g', 17);
            highest = std::max(highest, v);
        }
        out << QString::number(highest + 1000, 'g', 17);
        return out;
    }

    // Every answer of the look-ups of one component, as text: result, the four
    // values and the codes appended to slot 7, for each way a caller asks.
    QStringList answers(const QString& component)
    {
        struct Ask {
            int userList;
            QString columns;
            std::optional<int> mode;
        };
        const Ask asks[] = {{0, "Armin,Armax,Tref,Dcode", {}}, {0, "Armin,Armax,Tref,Dcode", 1},
                            {1, "Armin,Armax,Tref,Dcode", 1},  {0, "Bacm", {}},
                            {0, "Bacm", 1},                    {0, "QRM", 1},
                            {0, "Tref", 1},                    {0, "", 2},
                            {0, "Parameter", 3}};
        QStringList out;
        for (const Ask& a : asks) {
            p().WorkStr[Slot::F].clear();
            QString v[4] = {"x", "x", "x", "x"};
            const QString result = LesSin(component, a.userList, a.columns, v[0], v[1], v[2], v[3], a.mode);
            out << QStringList{a.columns, result, v[0], v[1], v[2], v[3], p().WorkStr[Slot::F]}.join(u'|');
        }
        double number = -1;
        LesSin(component, 1, "Armax", number);
        out << QString::number(number, 'g', 17);
        return out;
    }
};

TEST_F(LookupCache, EveryClassAndTechnologyGivesTheAnswersOfTheDirectQueries)
{
    std::set<QString> bacTecs;
    for (const QString& k : keys(db()))
        bacTecs.insert(k);
    for (const QString& k : keys(*p().AwsDb))
        bacTecs.insert(k);
    ASSERT_GT(bacTecs.size(), 50u);

    // Components of every key, with each technology variant the key's group
    // folds together and each complexity that picks another row.
    QStringList components;
    for (const QString& bacTec : bacTecs) {
        const QString bac = bacTec.left(4);
        const QString tec = bacTec.mid(4);
        for (const QString& k1 : complexities(bacTec)) {
            QString c = QStringLiteral("Bac=") + bac + QStringLiteral(",Tec=") + tec;
            if (!k1.isEmpty())
                c += QStringLiteral(",K1=") + k1;
            components << c;
        }
        // A technology that is not stored: the first row of the class serves.
        components << QStringLiteral("Bac=") + bac + QStringLiteral(",Tec=") + tec.left(3) + u'9' +
                          QStringLiteral(",K1=1");
    }

    setCaches(false);
    QList<QStringList> direct;
    for (const QString& c : components)
        direct << answers(c);

    setCaches(true);
    for (int round = 0; round < 2; ++round) {
        const int before = db().statementsRun() + p().AwsDb->statementsRun();
        for (int i = 0; i < components.size(); ++i)
            ASSERT_EQ(answers(components[i]), direct[i]) << components[i].toStdString() << " round " << round;
        const int after = db().statementsRun() + p().AwsDb->statementsRun();
        // The second round asks nothing new: every answer comes from memory.
        if (round == 1)
            EXPECT_EQ(after, before);
        else
            EXPECT_GT(after, before);
    }
}

// The look-ups of one component data read its codes once; data changed
// since, in place (same characters' place, same length), or given anew is
// read again.
TEST_F(LookupCache, ComponentDataChangedInPlaceIsReadAnew)
{
    setCaches(true);
    QString component = QStringLiteral("Bac=4110,Tec=1000,K1=50");
    component.reserve(64);
    const QStringList first = answers(component);
    EXPECT_EQ(first, answers(QString(component.constData(), component.size())));
    component.replace(4, 4, QStringLiteral("1310"));
    const QStringList second = answers(component);
    EXPECT_EQ(second, answers(QString(component.constData(), component.size())));
    EXPECT_NE(second, first);
    // Data over characters it does not own is read each time.
    QChar raw[] = {u'B', u'a', u'c', u'=', u'4', u'1', u'1', u'0'};
    const QString over = QString::fromRawData(raw, 8);
    const QStringList overFirst = answers(over);
    raw[5] = u'5';
    EXPECT_EQ(answers(over), answers(QStringLiteral("Bac=4510")));
    EXPECT_NE(answers(over), overFirst);
}

// The rows a run has read are kept for the database they came from: a user
// list opened anew for the next run (here a copy whose rate of one class was
// changed) gives its own rate, not the one read from the list before.
TEST_F(LookupCache, RatesKeptForOneListAreNotThoseOfTheNext)
{
    const QString component = QStringLiteral("Bac=4110,Tec=1000");
    setCaches(true);
    double before = 0;
    ASSERT_EQ(LesSin(component, 1, QStringLiteral("Armin"), before), QString());
    ASSERT_GT(before, 0);

    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("ARAWS.sqlite"));
    ASSERT_TRUE(QFile::copy(distFile(QStringLiteral("System/ARAWS.sqlite")), copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    Database::open(copy, false)->execute(QStringLiteral("UPDATE [ARMILQRM] SET [Armin] = [Armin] * 2 + 1"));

    // 2 x before + 1 in the single precision of the table's rates.
    const double expected = toSingle(toSingle(before * 2) + 1);
    p().AwsDb = Database::open(copy, true);
    p().AwsDb->setLookupCache(true);
    double after = 0;
    ASSERT_EQ(LesSin(component, 1, QStringLiteral("Armin"), after), QString());
    EXPECT_NEAR(after, expected, 1e-3 * expected);
    EXPECT_NE(after, before);
}

// The model records and factor tables a run keeps, and what was read of them,
// are those of the system database they were read from: a database opened
// anew (a copy whose record, quality table and environment table of one model
// were changed) gives its own, and a record the caller read anew is read
// itself, not the one kept.
TEST_F(LookupCache, ModelRecordsAndTablesKeptForOneDatabaseAreNotThoseOfTheNext)
{
    const QString model = QStringLiteral("4CC");
    setCaches(true);
    const CacheScope kept{mil::referenceTextsCache()};
    RunValues run;
    run.milEnvironment = QStringLiteral("GB");
    auto asked = [&] {
        const QString rec = mil::modelRecord(model);
        const mil::ModelTables tables = mil::modelTables(model, rec);
        double piE = 0;
        const bool environment = mil::environmentFactor(run, tables.ec, 1, piE);
        const std::optional<mil::QualityClassFactor> klass =
            mil::qualityClassFactor(tables.qc, QStringLiteral("R"), [&]() -> std::optional<mil::QualityClassFactor> {
                return mil::QualityClassFactor{{1, 1}, mil::qualityTable(tables.qc).left(9), QString()};
            });
        return QStringList{rec, tables.qc, tables.ec, mil::qualityTable(tables.qc),
                           environment ? QString::number(piE, 'g', 9) : QStringLiteral("none"),
                           klass ? klass->pair : QStringLiteral("none")};
    };
    const QStringList first = asked();
    ASSERT_EQ(first[0], QStringLiteral("C1=2.6E-6,Sref=.3,Ps=3,Ct=14.3,Pt=1,Tr=125,Qc=4Q2,Ec=4E13"));
    ASSERT_EQ(first[1], QStringLiteral("4Q2"));
    ASSERT_EQ(first[2], QStringLiteral("4E13"));
    EXPECT_EQ(asked(), first);
    // A record other than the one kept is read as it stands.
    EXPECT_EQ(mil::modelTables(model, QStringLiteral("Qc=4Q9,Ec=4E1")).qc, QStringLiteral("4Q9"));

    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("SYST_DB.sqlite"));
    ASSERT_TRUE(QFile::copy(distFile(QStringLiteral("System/SYST_DB.sqlite")), copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    {
        auto writer = Database::open(copy, false);
        writer->execute(QStringLiteral("UPDATE [MILFITNAME] SET [Fit] = 'C1=1,Qc=4Q7,Ec=4E7' WHERE [Bacm] = '4CC'"));
        writer->execute(QStringLiteral("UPDATE [MILFUNKT] SET [Param] = 'r=3,gb=5' WHERE [Kl] = '4Q7'"));
        writer->execute(QStringLiteral("UPDATE [MILFUNKT] SET [Param] = 'GB=2.5' WHERE [Kl] = '4E7'"));
    }
    p().SystDb = Database::open(copy, true);
    p().SystDb->setLookupCache(true);
    const QStringList changed{QStringLiteral("C1=1,Qc=4Q7,Ec=4E7"), QStringLiteral("4Q7"), QStringLiteral("4E7"),
                              QStringLiteral("R=3,GB=5"),           QStringLiteral("2.5"), QStringLiteral("R=3,GB=5")};
    EXPECT_EQ(asked(), changed);
}

// The names of the classes: every key of the name table in both languages, and
// a class without a name, named alike with the names kept and without; a
// second round asks the database nothing.
TEST_F(LookupCache, ClassNamesKeptAreTheNamesOfTheDirectQueries)
{
    QStringList components;
    for (const QString& key : column(QStringLiteral("SELECT DISTINCT [BacTec] FROM [SINNAME] ORDER BY [BacTec]")))
        components << QStringLiteral("Bac=") + key.left(4) + QStringLiteral(",Tec=") + key.mid(4) + u'0';
    ASSERT_GT(components.size(), 50);
    // A few classes asked again and again, as a run asks them: without a
    // name; with a count or a complexity, each its own, one after the other.
    QStringList few{QStringLiteral("Bac=9999,Tec=0000"), QStringLiteral("Bac=4110")};
    for (const char* counted : {"5210", "5310", "5410"})
        for (const char* vf : {"2", "10", ""})
            few << QStringLiteral("Bac=%1,Tec=1000,Vf=%2").arg(QLatin1String(counted), QLatin1String(vf));
    for (const char* k : {"K1=50", "K1=5000", "K1=64kb,K2=8kb", "K1=64kb,K2=16kb"})
        few << QStringLiteral("Bac=1210,Tec=1000,") + QLatin1String(k)
            << QStringLiteral("Bac=1310,Tec=1000,") + QLatin1String(k);
    components << few;
    auto namesOf = [&](const QStringList& asked) {
        QStringList out;
        for (const QString& c : asked) {
            for (const QString& nameColumn : {QStringLiteral("N1"), QStringLiteral("N2")}) {
                p().WorkStr[Slot::F].clear();
                out << BtName(c, nameColumn) + u'|' + p().WorkStr[Slot::F];
            }
        }
        return out;
    };
    auto names = [&] { return namesOf(components); };
    setCaches(false);
    const QStringList direct = names();
    const QStringList directFew = namesOf(few);
    ASSERT_TRUE(direct.contains(QStringLiteral("|,Warn=BtName")));
    setCaches(true);
    EXPECT_EQ(names(), direct);
    const int before = db().statementsRun();
    EXPECT_EQ(names(), direct);
    EXPECT_EQ(db().statementsRun(), before);
    // A run keeps the names made: the same names, the same warnings.
    const CacheScope run{componentNamesCache()};
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(names(), direct) << "round " << round;
        EXPECT_EQ(namesOf(few), directFew) << "round " << round;
        EXPECT_EQ(namesOf(few), directFew) << "again, round " << round;
    }
}

// The keyed look-ups of the other tables: every key of the shipped data, asked
// with the answers kept, gives what the database gives.
TEST_F(LookupCache, KeyedTablesGiveTheAnswersOfTheDirectQueries)
{
    const std::pair<const char*, const char*> tables[] = {{"SINDAT", "Dcode"},   {"SINNAME", "BacTec"},
                                                          {"MILFITNAME", "Bacm"}, {"MILFUNKT", "Kl"},
                                                          {"GECRTH", "Gec"},      {"ERWA", "Fecode"},
                                                          {"AbkTxt", "Abk"}};
    for (const auto& [table, key] : tables) {
        const QString sql = QStringLiteral("SELECT * FROM [%1] WHERE [%2] = ?").arg(table, key);
        QStringList values = column(QStringLiteral("SELECT DISTINCT [%1] FROM [%2]").arg(key, table));
        ASSERT_FALSE(values.isEmpty()) << table;
        values << QStringLiteral("no such key");
        for (const QString& v : values) {
            db().setLookupCache(false);
            const Snapshot plain = db().snapshot(sql, {v});
            db().setLookupCache(true);
            for (int round = 0; round < 2; ++round) {
                const Snapshot kept = db().snapshot(sql, {v});
                EXPECT_EQ(kept.fields(), plain.fields()) << table;
                EXPECT_EQ(kept.rows(), plain.rows()) << table << " " << v.toStdString();
            }
        }
    }
}

// ---- The condition on the key column: the rows of the indexed range and
// JETLIKE are exactly those of the JETLIKE scan, for patterns with and without
// a fixed prefix, in every database of the installation.
struct PatternRow {
    const char* name;
    QString pattern;
    bool usesRange;
};
void PrintTo(const PatternRow& r, std::ostream* os) { *os << r.name; }

class BacTecCondition : public LookupCache, public ::testing::WithParamInterface<PatternRow> {};

TEST_P(BacTecCondition, SelectsTheRowsOfTheScan)
{
    const PatternRow& row = GetParam();
    QVariantList params;
    const QString where = bacTecCondition(row.pattern, params);
    EXPECT_EQ(where.contains(QLatin1String(">=")), row.usesRange) << where.toStdString();
    for (Database* d : {&db(), p().AwsDb.get()}) {
        const QString order = QStringLiteral(" ORDER BY [BacTec],[K1],[Armin]");
        const Snapshot scan = d->snapshot(
            QStringLiteral("SELECT [BacTec],[K1],[Armin] FROM [ARMILQRM] WHERE JETLIKE([BacTec], ?)") + order,
            {row.pattern});
        const Snapshot ranged =
            d->snapshot(QStringLiteral("SELECT [BacTec],[K1],[Armin] FROM [ARMILQRM] WHERE ") + where + order, params);
        EXPECT_EQ(ranged.rows(), scan.rows()) << d->path().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, BacTecCondition,
    ::testing::Values(PatternRow{"classAndTechnology", "4211123?", true},
                      PatternRow{"classOnly", "4211*", true},
                      // The last fixed character is the highest digit: the range
                      // ends at the character after it.
                      PatternRow{"lastFixedNine", "1419????", true}, PatternRow{"allNines", "9999*", true},
                      PatternRow{"wholeKey", "41110000", true}, PatternRow{"digitWildcard", "42#1*", true},
                      PatternRow{"setAfterPrefix", "4[12]11*", true},
                      // No fixed prefix, or one with letters (which match in
                      // either case): scanned.
                      PatternRow{"wildcardFirst", "?211*", false}, PatternRow{"starOnly", "*", false},
                      PatternRow{"setFirst", "[45]1*", false}, PatternRow{"letters", "abc*", false},
                      PatternRow{"quote", "42'1*", true}, PatternRow{"empty", "", false}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(LookupCache, ShortAndUnknownClassesFindNothingAsBefore)
{
    for (const char* c : {"Bac=4999", "Bac=9", "Bac=42'1,Tec=1231", "Bac=0000,Tec=0000"}) {
        setCaches(false);
        const QStringList direct = answers(c);
        setCaches(true);
        EXPECT_EQ(answers(c), direct) << c;
        EXPECT_EQ(answers(c), direct) << c;
    }
}

// A position (component data, sub-components) named in a language: the name,
// the warnings it adds, and the run slots it leaves, each set to mark before.
QString positionNamed(Program& program, const QString& q, const QString& z, int language,
                      const QString& mark = QStringLiteral("-"))
{
    program.WorkStr[Slot::Q] = q;
    program.WorkStr[Slot::Z] = z;
    program.WorkStr[Slot::F].clear();
    const int runSlots[] = {RunSlot::Bac, RunSlot::Bac2, RunSlot::Bac3, RunSlot::Bac1, RunSlot::Tec};
    for (const int s : runSlots)
        program.RunStr[s] = mark;
    QString out = PosBtName(language) + u'|' + program.WorkStr[Slot::F];
    for (const int s : runSlots)
        out += u'|' + program.RunStr[s];
    return out;
}

// The name of a position kept during a run is the name of the same component
// data, sub-components and language only: positions asked one after the other
// that differ in one of them are named with the names kept as without them.
TEST_F(LookupCache, PositionNamesKeptAreTheNamesOfTheirOwnInputs)
{
    struct Ask {
        QString q, z;
        int language;
    };
    const QString capacitor = QStringLiteral("Typ=R1,Bac=4140");
    const std::vector<Ask> asks{
        {capacitor, QString(), 2},
        {capacitor, QString(), 1},                                  // other language
        {capacitor, QStringLiteral("Bac=5312,Tec=1234,Vf=2"), 2},   // sub-component added
        {capacitor, QStringLiteral("Bac=5312,Tec=1234,Vf=3"), 2},   // its count other
        {capacitor, QStringLiteral("Bac=4999"), 2},                 // one without name
        {capacitor, QStringLiteral("Bac=4130"), 2},        // another one
        {capacitor, QStringLiteral("Bac=4130"), 2},        // asked again
        {QStringLiteral("Bac=0000"), QString(), 2},                // a sub-list between
        {QStringLiteral("Bac=0000"), QString(), 2},                // two
        {capacitor, QStringLiteral("Bac=4130"), 2},        // and again
        {QStringLiteral("Typ=X,Bac=4999"), QString(), 1},          // a class without name
        {QStringLiteral("Typ=Y,Bac=4999"), QString(), 1},          // by another component
        {QStringLiteral("Typ=C,Bac=1310,Tec=1000,K1=50"), QString(), 2},
        {QStringLiteral("Typ=C,Bac=1310,Tec=1000,K1=5000"), QString(), 2}, // other complexity
        {QStringLiteral("Typ=C,Bac=1310,Tec=1000,K1=5000,K2=8"), QString(), 2},
        {QStringLiteral("Typ=R1,Bac=5312,Vf=25"), QString(), 1},   // other codes, same Typ
        {QStringLiteral("Typ=R1,Bac=5312,Vf=26"), QString(), 1}};  // other count
    auto named = [&] {
        QStringList out;
        // Each position finds the run slots marked by its place.
        for (const Ask& a : asks)
            out << positionNamed(p(), a.q, a.z, a.language, QString::number(out.size()));
        return out;
    };
    setCaches(false);
    const QStringList direct = named();
    ASSERT_EQ(direct[0], QStringLiteral("Plastic film capacitor||4140|41|414|4|0000"));
    ASSERT_EQ(direct[4], QStringLiteral("Plastic film capacitor|,Warn=BtName|4999|49|499|4|0000"));
    ASSERT_EQ(direct[8], QStringLiteral("Qsl||0000|8|8|8|8"));
    setCaches(true);
    const CacheScope run{componentNamesCache()};
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(named(), direct) << "round " << round;
}

// A name table changed during a run (its answers forgotten) names the
// positions named before anew.
TEST_F(LookupCache, PositionNamesKeptFollowTheNameTable)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("SYST_DB.sqlite"));
    ASSERT_TRUE(QFile::copy(distFile(QStringLiteral("System/SYST_DB.sqlite")), copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    p().SystDb = Database::open(copy, true);
    p().SystDb->setLookupCache(true);
    const CacheScope run{componentNamesCache()};
    const QString q = QStringLiteral("Typ=R1,Bac=4140");
    EXPECT_EQ(positionNamed(p(), q, QString(), 2), QStringLiteral("Plastic film capacitor||4140|41|414|4|0000"));
    EXPECT_EQ(positionNamed(p(), q, QString(), 2), QStringLiteral("Plastic film capacitor||4140|41|414|4|0000"));
    {
        auto writer = Database::open(copy, false);
        writer->execute(QStringLiteral("UPDATE [SINNAME] SET [N2] = 'Thin film' WHERE [BacTec] = '4140000'"));
    }
    p().SystDb->answers().invalidate();
    EXPECT_EQ(positionNamed(p(), q, QString(), 2), QStringLiteral("Thin film||4140|41|414|4|0000"));
}

} // namespace
