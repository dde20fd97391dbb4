#include "calculation/calcinterface.h"
#include "calculation/mil.h"
#include "calculation/shippeddb.h"
#include "calculation/systdb.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/workslots.h"

#include <QSet>

// Every class of the shipped failure-rate lists (the system database's norm
// table and the user list) walked through every look-up a run makes of it, at
// every size its rows name, between them, above the last and without one: the
// row a look-up lands on holds what the model reads from it. A row kept for one
// model alone (a band of the handbook the norm list does not have) must never
// hand an empty reference temperature or data key to another.
namespace {

struct ClassRows {
    QString bacTec;
    QList<double> sizes; // the K1 of its rows, ascending
    bool anyModel = false;
};

// The classes of a list with the sizes of their rows.
std::vector<ClassRows> classesOf(Database& db)
{
    std::vector<ClassRows> out;
    Snapshot s = db.snapshot(QStringLiteral("SELECT BacTec, K1, Bacm FROM ARMILQRM ORDER BY BacTec, K1"));
    for (s.moveFirst(); !s.eof(); s.moveNext()) {
        if (out.empty() || out.back().bacTec.compare(s.text(0), Qt::CaseInsensitive) != 0)
            out.push_back({s.text(0), {}, false});
        if (!s.value(1).isNull() && s.value(1).toDouble() > 0)
            out.back().sizes << s.value(1).toDouble();
        out.back().anyModel = out.back().anyModel || !s.text(2).trimmed().isEmpty();
    }
    return out;
}

// The component data of a class at a size (none: 0).
QString componentAt(const QString& bacTec, double k1)
{
    QString q = QStringLiteral("Bac=") + bacTec.left(4) + QStringLiteral(",Tec=") + bacTec.mid(4);
    if (k1 > 0)
        q += QStringLiteral(",K1=") + plainNumber(k1);
    return q;
}

// The sizes a run may meet for a class: none (where the class takes one), each
// row's, one above each (between the bands), and ten times the last.
QList<double> sizesToWalk(const ClassRows& c)
{
    QList<double> out;
    if (!c.bacTec.startsWith(u'1'))
        out << 0;
    for (const double k : c.sizes)
        out << k << k + 1;
    if (!c.sizes.isEmpty())
        out << 10 * c.sizes.back();
    return out;
}

class LookUpRows : public ShippedDb {
protected:
    void clearCodes()
    {
        p().WorkStr[Slot::F].clear();
        p().WorkStr[Slot::R].clear();
    }
    bool dataKeyKnown(const QString& dcode)
    {
        return !DalesXls(QStringLiteral("SINDAT"), QStringLiteral("Dcode"), dcode, QStringLiteral("Daten")).isEmpty();
    }
    // What is missing from the row the look-ups land on for data q; empty
    // when it holds everything its models read.
    QStringList missing(const QString& q, bool userList);
    QStringList missingOfModel(const QString& q);
};

QStringList LookUpRows::missing(const QString& q, bool userList)
{
    QStringList out;
    // The rates of the norm or the user list, with the reference temperature
    // and the key of the norm's data of their row (lenient: a part above the
    // last band takes it).
    clearCodes();
    RateRowVerdict verdict;
    QVariant tref, dcode;
    if (lookUpCheckedRates(q, userList ? 1 : 0, verdict, tref, dcode, 1) != u"ABBRUCH") {
        if (tref.isNull())
            out << QStringLiteral("rates: Tref");
        if (!dataKeyKnown(dcode.toString()))
            out << QStringLiteral("rates: Dcode '%1'").arg(dcode.toString());
        if (verdict.refused)
            out << QStringLiteral("rates: ") + verdict.refused->refusal;
    }
    if (userList)
        return out;
    // The reference temperature the conditions take, strict (a body) and
    // lenient (a junction).
    for (const std::optional<int> mode : {std::optional<int>(), std::optional<int>(1)}) {
        clearCodes();
        QVariant t;
        if (LesSin(q, 0, QStringLiteral("Tref"), t, {}, {}, {}, mode) != u"ABBRUCH" && t.isNull())
            out << QStringLiteral("Tref (mode %1)").arg(mode ? 1 : 0);
    }
    // The load data of the handbook's contact-load factor, and the report's
    // fields of the position.
    clearCodes();
    QVariant d;
    if (LesSin(q, 0, QStringLiteral("Dcode"), d, {}, {}, {}, 1) != u"ABBRUCH" && !dataKeyKnown(d.toString()))
        out << QStringLiteral("Dcode '%1'").arg(d.toString());
    return out + missingOfModel(q);
}

// The model of the handbook: its name, its record, and its tables.
QStringList LookUpRows::missingOfModel(const QString& q)
{
    clearCodes();
    QString names;
    if (LesSin(q, 0, QStringLiteral("Bacm"), names, {}, {}, {}, 1) == u"ABBRUCH")
        return {};
    QStringList out;
    for (const QString& model : names.trimmed().split(u'/')) {
        if (!milModelKnown(model)) {
            out << QStringLiteral("Bacm '%1'").arg(model);
            continue;
        }
        const QString rec = DalesXls(QStringLiteral("MILFITNAME"), QStringLiteral("Bacm"), model, QStringLiteral("Fit"));
        for (const QString& table : {::GetParam(rec, QStringLiteral("Qc")), ::GetParam(rec, QStringLiteral("Ec"))})
            if (!table.isEmpty() &&
                DalesXls(QStringLiteral("MILFUNKT"), QStringLiteral("Kl"), table, QStringLiteral("Param")).isEmpty())
                out << QStringLiteral("table %1 of %2").arg(table, model);
    }
    return out;
}

TEST_F(LookUpRows, EveryRowALookUpReachesHoldsWhatItsModelReads)
{
    int walked = 0;
    for (const bool userList : {false, true}) {
        for (const ClassRows& c : classesOf(userList ? *p().AwsDb : db())) {
            for (const double k1 : sizesToWalk(c)) {
                const QString q = componentAt(c.bacTec, k1);
                const QStringList gaps = missing(q, userList);
                EXPECT_TRUE(gaps.isEmpty()) << (userList ? "user list " : "") << q.toStdString() << ": "
                                            << gaps.join(QStringLiteral("; ")).toStdString();
                ++walked;
            }
            // A class whose rows name a model gives it at every size.
            if (!userList && c.anyModel && !c.sizes.isEmpty()) {
                clearCodes();
                QString names;
                EXPECT_NE(LesSin(componentAt(c.bacTec, c.sizes.front()), 0, QStringLiteral("Bacm"), names, {}, {}, {},
                                 1),
                          QStringLiteral("ABBRUCH"))
                    << c.bacTec.toStdString();
            }
        }
    }
    EXPECT_GT(walked, 1000);
}

// The bands of the norm list for thick- and thin-film hybrids end at 1,000
// transistors; the rows above serve the handbook's model alone. A hybrid of
// any size takes the norm's reference temperature 55 degC; one beyond 1,000
// transistors has no norm rate, and the last band of the norm is named as its
// K1max (the component entry's message 97).
TEST_F(LookUpRows, HybridsBeyondTheNormBandsTakeItsLastBand)
{
    for (const char* bacTec : {"15100000", "15200000"}) {
        for (const double k1 : {10.0, 200.0, 300.0, 1000.0, 5000.0, 10000.0, 20000.0}) {
            const QString q = componentAt(QLatin1String(bacTec), k1);
            clearCodes();
            double tref = 0;
            EXPECT_EQ(LesSin(q, 0, QStringLiteral("Tref"), tref, {}, {}, {}, 1), QString(k1 > 1000 ? "K1max=1000" : ""))
                << q.toStdString();
            EXPECT_EQ(tref, 55) << q.toStdString();
            QString armin, armax, dcode;
            EXPECT_EQ(LesSin(q, 0, QStringLiteral("Armin,Armax,Dcode"), armin, armax, dcode, {}, 1),
                      QString(k1 > 1000 ? "K1max=1000" : ""))
                << q.toStdString();
            EXPECT_EQ(dcode, QLatin1String(bacTec).left(4)) << q.toStdString();
        }
    }
}

} // namespace
