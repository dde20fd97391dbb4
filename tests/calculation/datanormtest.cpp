#include "calculation/calcinterface.h"
#include "frame/workslots.h"
#include "calculation/conditions.h"
#include "calculation/norm.h"
#include "calculation/normrecords.h"
#include "calculation/names.h"
#include "calculation/shippeddb.h"
#include "calculation/systdb.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"

// Every class and technology of the shipped failure-rate list, predicted by the
// norm and the user list under reference conditions (ambient 40 degC, environment
// Gb), gives a rate; at reference conditions every factor is 1, so the rates are
// the base rates of the norm list and of the user list.
namespace {

struct ListRow {
    QString bacTec;
    double k1 = 0;
    QString art;
    QString norm; // the base rate pair in rate form
};

// Classes whose norm model needs a multiple factor.
bool needsMultipleFactor(const QString& bac)
{
    const int c = bac.left(3).toInt();
    return c == 322 || c == 425 || (c >= 521 && c <= 524) || (c >= 531 && c <= 536) || (c >= 541 && c <= 545) ||
           c == 554;
}

TEST_F(ShippedDb, EveryClassPredictsItsBaseRatesUnderReferenceConditions)
{
    std::vector<ListRow> rows;
    {
        // the first complexity band of each class and technology
        Snapshot s = db().snapshot(QStringLiteral("SELECT BacTec, K1, Art, Armin, Armax FROM ARMILQRM "
                                                  "WHERE Dcode <> '' ORDER BY BacTec, K1"));
        for (s.moveFirst(); !s.eof(); s.moveNext()) {
            if (!rows.empty() && rows.back().bacTec == s.text(0))
                continue;
            rows.push_back({s.text(0), s.value(1).toDouble(), s.text(2),
                            rateForm(toSingle(s.value(3).toDouble()), toSingle(s.value(4).toDouble()))});
        }
    }
    ASSERT_GT(rows.size(), 150u);
    for (const ListRow& row : rows) {
        const QString bac = row.bacTec.left(4);
        QString q = QStringLiteral("Bac=%1,Tec=%2").arg(bac, row.bacTec.mid(4));
        if (bac.startsWith(u'1'))
            q += QStringLiteral(",K1=") + plainNumber(row.k1) + row.art.toLower();
        if (needsMultipleFactor(bac))
            q += QStringLiteral(",Vf=1");
        setComponent(QStringLiteral("Re=Ref"), QStringLiteral("Norm=13,Env=Gb,Tu=40"), q);
        PosBelastung(listedRunValues(), 0);
        FitNorm(listedRunValues(), 0);
        const QString& r = p().WorkStr[Slot::R];
        SCOPED_TRACE(q.toStdString() + " R: " + r.toStdString() + " F: " + p().WorkStr[Slot::F].toStdString());
        EXPECT_TRUE(errCodes(p().WorkStr[Slot::F]).isEmpty());
        EXPECT_EQ(GetParam(r, QStringLiteral("Fit")).toStdString(), row.norm.toStdString());
        const ParamPair aws = GetParamPair(r, QStringLiteral("Fita"));
        EXPECT_GT(aws.valueMin, 0);
    }
}

// The component's data, the norm's records and the temperature models read
// once under the passes' caches give what reading them at each position
// gives: every class and technology under operating conditions at 60 degC
// (where the temperature models count), the first and again the second time
// each comes, with all the others in between.
TEST_F(ShippedDb, EveryClassComputesAlikeWithItsDataReadOnce)
{
    std::vector<QString> components;
    {
        Snapshot s = db().snapshot(QStringLiteral("SELECT DISTINCT BacTec FROM ARMILQRM WHERE Dcode <> '' "
                                                  "ORDER BY BacTec"));
        for (s.moveFirst(); !s.eof(); s.moveNext()) {
            components.push_back(
                QStringLiteral("Bac=%1,Tec=%2,Vf=2,K1=10").arg(s.text(0).left(4), s.text(0).mid(4)));
        }
    }
    ASSERT_GT(components.size(), 150u);
    const auto computed = [&](const QString& q) {
        setComponent(QStringLiteral("Re=Ber"), QStringLiteral("Norm=13,Env=Gb,Tu=60"), q,
                     QStringLiteral("Ub=5,Ib=.01,Tei=3"));
        PosBelastung(listedRunValues(), 0);
        FitNorm(listedRunValues(), 0);
        return p().WorkStr[Slot::R] + u'|' + p().WorkStr[Slot::F] + u'|' + p().WorkStr[Slot::S];
    };
    std::vector<QString> alone;
    for (const QString& q : components)
        alone.push_back(computed(q));
    CacheScope data(componentDataCache());
    CacheScope records(recordModelsCache());
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < components.size(); ++i)
            EXPECT_EQ(computed(components[i]).toStdString(), alone[i].toStdString()) << round;
}

// The user list carries values of its own for some classes: a metal film resistor
// computes its user-list rate from them and its norm rate from the norm list.
TEST_F(ShippedDb, UserListRatesDifferWhereTheUserEnteredThem)
{
    setComponent(QStringLiteral("Re=Ref"), QStringLiteral("Norm=13,Env=Gb,Tu=40"), QStringLiteral("Bac=4210,Tec=0000"));
    PosBelastung(listedRunValues(), 0);
    FitNorm(listedRunValues(), 0);
    const QString& r = p().WorkStr[Slot::R];
    EXPECT_EQ(GetParam(r, QStringLiteral("Fit")).toStdString(), "0.2/0.6");
    EXPECT_EQ(GetParam(r, QStringLiteral("Fita")).toStdString(), "0.1/0.4");
}

// A contactor adds the rate of class 5550 for each auxiliary contact.
TEST_F(ShippedDb, ContactorAddsTheRateOfItsAuxiliaryContacts)
{
    setComponent(QStringLiteral("Re=Ref"), QStringLiteral("Norm=1,Env=Gb,Tu=40"),
                 QStringLiteral("Bac=5510,Tec=0000,Hisch=2"));
    PosBelastung(listedRunValues(), 0);
    FitNorm(listedRunValues(), 0);
    // base 10/30 plus 2 x 2 (Armin of 5550)
    EXPECT_EQ(GetParam(p().WorkStr[Slot::R], QStringLiteral("Fit")).toStdString(), "14/34");
}

// The summary position at the end of every sub-list is computed with the norm.
TEST_F(ShippedDb, SummaryPositionHasANormRate)
{
    setComponent(QStringLiteral("Re=Ref"), QStringLiteral("Norm=1,Env=Gb,Tu=40"), QStringLiteral("Bac=5112"));
    PosBelastung(listedRunValues(), 0);
    FitNorm(listedRunValues(), 0);
    EXPECT_EQ(GetParam(p().WorkStr[Slot::R], QStringLiteral("Fit")).toStdString(), "0.5/2");
}

} // namespace

namespace {

// A memory above the last band of the lists (1G bits, 2^30) has no rate of the
// norm or the user list, and the position says why beside the codes of the
// rates missing; within the last band it takes that band's rates. Row
// 11304000 of 1,073,741,824 bits: 172/515 fit at Tref 55 in both lists.
struct BandCase {
    const char* name;
    const char* k1;
    const char* codes;
    const char* rate; // Fit and Fita
};
void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }
class NormLastBand : public ShippedDb, public ::testing::WithParamInterface<BandCase> {};

TEST_P(NormLastBand, AboveItNoRateAndTheReason)
{
    const BandCase& c = GetParam();
    setComponent(QStringLiteral("Re=Ref"), QStringLiteral("Norm=13,Env=Gb,Tu=40"),
                 QStringLiteral("Bac=1130,Tec=4001,Gec=DIK1,Pin=40,K1=") + QLatin1String(c.k1));
    PosBelastung(listedRunValues(), 0);
    FitNorm(listedRunValues(), 0);
    EXPECT_EQ(p().WorkStr[Slot::F].toStdString(), c.codes);
    EXPECT_EQ(::GetParam(p().WorkStr[Slot::R], QStringLiteral("Fit")).toStdString(), c.rate);
    EXPECT_EQ(::GetParam(p().WorkStr[Slot::R], QStringLiteral("Fita")).toStdString(), c.rate);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, NormLastBand,
    ::testing::Values(BandCase{"lastBand", "1Gb", "", "172/515"},
                      BandCase{"twoGigabits", "2Gb", ",Err=NullFitSin,Warn=Kom1SAw,Err=NullFitAws", ""},
                      // 2^30 + 2^16 bits, the first count single precision tells from 2^30
                      BandCase{"justAbove", "1073807360b", ",Err=NullFitSin,Warn=Kom1SAw,Err=NullFitAws", ""}),
    [](const auto& i) { return std::string(i.param.name); });

// A relay is named from the row of the failure-rate list its rates come from:
// the name key and the rate key share the characters relays share, so that a
// mercury-wetted reed relay (5320, Tec 13..) is not named as a dry reed relay
// (Tec 11..), whose rates and handbook model differ.
TEST_F(ShippedDb, RelaysAreNamedFromTheRowOfTheirRates)
{
    const QStringList rows = column(QStringLiteral("SELECT BacTec FROM ARMILQRM WHERE BacTec LIKE '53%'"));
    ASSERT_FALSE(rows.isEmpty());
    for (const QString& bacTec : rows) {
        const QString bac = bacTec.left(4), tec = bacTec.mid(4);
        EXPECT_EQ(sharedRateKey(bac, tec).toStdString(), bacTec.toStdString());
        const QString txt = field(QStringLiteral("SELECT Txt FROM ARMILQRM WHERE BacTec = ?"), {bacTec});
        EXPECT_EQ(ClassName(bac, tec, 2).toStdString(), txt.toStdString()) << bacTec.toStdString();
    }
    // The characters the variants share (4 and 7 of the key) may hold anything.
    EXPECT_EQ(ClassName(QStringLiteral("5320"), QStringLiteral("1345"), 2), QStringLiteral("Mercury-wetted reed relay"));
    EXPECT_EQ(sharedRateKey(u"5320", u"1345"), QStringLiteral("53201305"));
    EXPECT_EQ(ClassName(QStringLiteral("5320"), QStringLiteral("1100"), 2), QStringLiteral("Reed relay"));
    EXPECT_EQ(ClassName(QStringLiteral("5330"), QStringLiteral("3199"), 2), QStringLiteral("Power relay high current"));
    EXPECT_EQ(ClassName(QStringLiteral("5331"), QStringLiteral("2100"), 1), QStringLiteral("Leistungsrelais"));
}

} // namespace
