#include "calculation/calcinterface.h"
#include "calculation/shippeddb.h"
#include "calculation/systdb.h"
#include "frame/database.h"
#include "frame/workslots.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

// A component text remembers which of the kept rows it chose, for each way it
// is asked (database, columns, strict or lenient): asked again in any order,
// and after a list is opened anew, it must give what the database gives
// asked directly.
namespace {

struct KeptChoiceAsk {
    int userList;
    const char* columns;
    std::optional<int> mode;
    const char* component;
};

// Texts of one class (so of one set of kept rows) in different bands, the
// last above every band: strict it has no row, lenient the last one.
const KeptChoiceAsk kKeptChoiceAsks[] = {
    {0, "Armin,Armax,Tref,Dcode", 1, "Bac=1310,Tec=1000,K1=50"},
    {0, "Armin,Armax,Tref,Dcode", 1, "Bac=1310,Tec=1000,K1=500"},
    {0, "Armin,Armax,Tref,Dcode", 1, "Bac=1310,Tec=1000,K1=2E8"},
    {0, "Armin,Armax,Tref,Dcode", {}, "Bac=1310,Tec=1000,K1=2E8"},
    {0, "Armin,Armax,Tref,Dcode", {}, "Bac=1310,Tec=1000,K1=2000"},
    {0, "QRM", 1, "Bac=1310,Tec=1000,K1=2000"},
    {0, "QRM", 1, "Bac=1310,Tec=1000,K1=500"},
    {0, "QRM", 1, "Bac=1310,Tec=1000,K1=50"},
    {0, "Bacm", 1, "Bac=1310,Tec=1000,K1=2E8"},
    {0, "Bacm", {}, "Bac=1310,Tec=1000,K1=500"},
    {1, "Armin,Armax,Tref,Dcode", 1, "Bac=1310,Tec=1000,K1=2000"},
    {1, "Armin,Armax,Tref,Dcode", 1, "Bac=1310,Tec=1000,K1=50"},
    {1, "Armin,Armax", 1, "Bac=1110,Tec=1000,K1=100000"},
    {1, "Armin,Armax", 1, "Bac=1110,Tec=1000,K1=1E4"},
    {1, "Armin,Armax", {}, "Bac=1110,Tec=1000,K1=1E12"},
    {1, "Armin,Armax", 1, "Bac=1110,Tec=1000,K1=1E12"},
    {1, "Armin,Armax", 1, "Bac=1110,Tec=1000,K1=1E6"},
};

class KeptChoiceLookUps : public ShippedDb {
protected:
    void TearDown() override
    {
        setCaches(false);
        ShippedDb::TearDown();
    }
    void setCaches(bool on)
    {
        db().setLookupCache(on);
        p().AwsDb->setLookupCache(on);
    }
    // The result, the four values and the codes of one ask, as text. The
    // component is a string of its own, as each position reads its data anew.
    QString answer(const KeptChoiceAsk& a)
    {
        p().WorkStr[Slot::F].clear();
        QString v[4] = {"x", "x", "x", "x"};
        const QString component = QString::fromLatin1(a.component);
        const QString result =
            LesSin(component, a.userList, QString::fromLatin1(a.columns), v[0], v[1], v[2], v[3], a.mode);
        return QStringList{result, v[0], v[1], v[2], v[3], p().WorkStr[Slot::F]}.join(u'|');
    }
    // The answers of the asks in the order given by indices.
    QStringList answers(const std::vector<size_t>& order)
    {
        QStringList out;
        for (const size_t i : order)
            out << answer(kKeptChoiceAsks[i]);
        return out;
    }
    static std::vector<size_t> forward()
    {
        std::vector<size_t> order;
        for (size_t i = 0; i < std::size(kKeptChoiceAsks); ++i)
            order.push_back(i);
        return order;
    }
    static std::vector<size_t> backward()
    {
        std::vector<size_t> order = forward();
        std::reverse(order.begin(), order.end());
        return order;
    }
};

TEST_F(KeptChoiceLookUps, EachWayOfAskingATextGivesTheDirectAnswerInAnyOrder)
{
    const QStringList direct = answers(forward());
    QStringList directBack = answers(backward());
    // The table covers rows found and rows missing.
    EXPECT_TRUE(direct.join(u'\n').contains(QStringLiteral("ABBRUCH")));
    setCaches(true);
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(answers(forward()), direct) << "round " << round;
        EXPECT_EQ(answers(backward()), directBack) << "round " << round;
    }
}

// A user list opened anew has rows of its own, chosen in another order: what a
// text chose from the rows of the list before says nothing of them.
TEST_F(KeptChoiceLookUps, ChoicesOfOneListAreNotTakenForTheNext)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("ARAWS.sqlite"));
    ASSERT_TRUE(QFile::copy(distFile(QStringLiteral("System/ARAWS.sqlite")), copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    const std::vector<size_t> userAsks = {12, 13, 14, 15};
    // A text new to both lists first: the places the others kept before would
    // point to its choice.
    const std::vector<size_t> otherOrder = {16, 12, 15, 13, 14};
    QStringList direct;
    for (const size_t i : otherOrder)
        direct << answer(kKeptChoiceAsks[i]);
    setCaches(true);
    // Asked twice: the second time finds the choice, and the text keeps its place.
    answers(userAsks);
    answers(userAsks);
    p().AwsDb = Database::open(copy, true);
    p().AwsDb->setLookupCache(true);
    EXPECT_EQ(answers(otherOrder), direct);
}

// The verdict handed out by reference is the one a copy would give, whether
// the rows are kept or read for the look-up alone, and a look-up without a
// row leaves it as it was.
TEST_F(KeptChoiceLookUps, VerdictByReferenceIsTheCopiedVerdict)
{
    const QString components[] = {QStringLiteral("Bac=1310,Tec=1000,K1=500"),
                                  QStringLiteral("Bac=1310,Tec=1000,K1=2E8"), QStringLiteral("Bac=4110,Tec=1000")};
    for (const bool kept : {false, true}) {
        setCaches(kept);
        for (const QString& q : components) {
            for (const int userList : {0, 1}) {
                RateRowVerdict copied;
                const QString copiedResult = lookUpCheckedRates(q, userList, copied, {}, {}, 1);
                RateRowVerdict spare;
                const RateRowVerdict* byReference = nullptr;
                const QString result = lookUpKeptRates(q, userList, byReference, spare, {}, {}, 1);
                EXPECT_EQ(result, copiedResult) << q.toStdString();
                if (result == QLatin1String("ABBRUCH")) {
                    EXPECT_EQ(byReference, nullptr);
                    continue;
                }
                ASSERT_NE(byReference, nullptr) << q.toStdString();
                EXPECT_EQ(byReference == &spare, !kept);
                EXPECT_GT(copied.min, 0) << q.toStdString() << " " << userList;
                EXPECT_EQ(byReference->min, copied.min);
                EXPECT_EQ(byReference->max, copied.max);
                EXPECT_EQ(byReference->shown, copied.shown);
                EXPECT_EQ(byReference->refused.has_value(), copied.refused.has_value());
            }
        }
    }
    // A strict look-up above every band chooses no row.
    setCaches(true);
    RateRowVerdict spare;
    spare.shown = QStringLiteral("as it was");
    const RateRowVerdict* byReference = &spare;
    EXPECT_EQ(lookUpKeptRates(QStringLiteral("Bac=1310,Tec=1000,K1=2E8"), 0, byReference, spare, {}, {}, {}),
              QStringLiteral("ABBRUCH"));
    EXPECT_EQ(byReference, &spare);
    EXPECT_EQ(spare.shown, QStringLiteral("as it was"));
}

} // namespace
