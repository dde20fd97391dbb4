#include "calculation/calcfixture.h"
#include "calculation/componentinputs.h"
#include "calculation/conditions.h"
#include "calculation/mil.h"
#include "calculation/milfixture.h"
#include "calculation/norm.h"
#include "calculation/systdb.h"

#include <gtest/gtest.h>

// The norm and the handbook read a component's data once for its text and
// keep what they read with the key of its rates: each pass reads a position's
// data anew, as a string of its own, and a list repeats a few components. A
// text too long to be read ahead is read key by key where each step needs a
// value: the same data padded beyond that length are the reference a kept
// reading must agree with.
namespace {

const QString NormOnly = QStringLiteral("Norm=1,Tu=40,Env=Gb");

// The data with an item behind them that makes them too long to be read ahead.
QString paddedData(const QString& q)
{
    return q + QStringLiteral(",Zz=") + QString(LongestReadAhead, u'x');
}

class ComponentInputsTest : public CalcTest {
protected:
    // What the position's conditions and its norm rate write (results, codes
    // and the stress data as left), the component data given as q.
    QString rate(const QString& q, const QString& s, const QString& z = QString())
    {
        setPosition(q, s, QString(), NormOnly, QStringLiteral("Re=Ref"));
        work(4) = z;
        PosBelastung(listedRunValues(), 0);
        FitNorm(listedRunValues(), 0);
        return work(8) + u'|' + work(7) + u'|' + work(6);
    }
};

struct InputsRow {
    const char* name;
    QString q, s, z = QString();
};
void PrintTo(const InputsRow& r, std::ostream* os) { *os << r.name; }

class ComponentInputsTable : public ComponentInputsTest, public ::testing::WithParamInterface<InputsRow> {};

TEST_P(ComponentInputsTable, ReadAheadAsReadKeyByKey)
{
    const InputsRow& row = GetParam();
    ASSERT_FALSE(componentInputs(paddedData(row.q)).read);
    const QString byKey = rate(paddedData(row.q), row.s, row.z);
    EXPECT_EQ(rate(row.q, row.s, row.z).toStdString(), byKey.toStdString());
    // Asked again, as the next pass asks, in a string of its own.
    EXPECT_EQ(rate(QString(row.q.constData(), row.q.size()), row.s, row.z).toStdString(), byKey.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Data, ComponentInputsTable,
    ::testing::Values(
        InputsRow{"individualRateOfTheData", "Tec=0000,Bac=4111,Vf=3,Are=2/8", "Tei=5"},
        InputsRow{"individualRateOfTheDataBesideTheStress", "Bac=4111,Vf=3,Are=2/8", "Are=7,Tei=5"},
        InputsRow{"ariOfTheData", "Bac=2311,Vf=1,Ari= 4/6 ", ""},
        InputsRow{"ariOfTheStressBeforeTheData", "Bac=2311,Vf=1,Ari=4/6", "Ari=9"},
        InputsRow{"asicRange", "Bac=2311,Asic=20/80,Vf=1", ""},
        InputsRow{"multipleFactorOfTheData", "Bac=5312,Tec=1234,Vf=2", ""},
        InputsRow{"multipleFactorMissing", "Bac=5312,Tec=1234", ""},
        InputsRow{"multipleFactorOfTheStress", "Bac=5312,Tec=1234,Vf=2", "Vfi=3"},
        InputsRow{"extraContacts", "Bac=5511,Hisch=3", ""},
        InputsRow{"qualityOfTheData", "Bac=4111,Qks=LL", ""},
        InputsRow{"qualityOfTheStressFirst", "Bac=4111,Qks=LL", "Qks=GP"},
        InputsRow{"chipByTechnology", "Bac=1112,Tec=4123,K1=2k", "Chpf=3"},
        InputsRow{"emptyValues", "Bac=2311,Vf=,Ari=,Asic=", ""},
        InputsRow{"subComponents", "Bac=2311,Vf=1", "", "Bac=4111,Are=1/2,Vf=2,Bac=2311,Vf=1,Ari=3"}),
    [](const ::testing::TestParamInfo<InputsRow>& row) { return std::string(row.param.name); });

// Texts of one length whose values stand at other places, one after the
// other and each again in a string of its own: each position takes what its
// own text holds, never what was read of the text before.
TEST_F(ComponentInputsTest, TextsOfOneLengthKeepTheirOwnValues)
{
    const QString texts[] = {QStringLiteral("Bac=4111,Qks=LL,Vf=1"), QStringLiteral("Bac=4111,Vf=1,Qks=GP"),
                             QStringLiteral("Vf=1,Bac=2311,Asic=9"), QStringLiteral("Bac=2311,Ari=4,Vf=1")};
    QStringList byKey;
    for (const QString& q : texts)
        byKey << rate(paddedData(q), QString());
    for (int round = 0; round < 3; ++round) {
        for (int k = 0; k < 4; ++k) {
            const QString& q = texts[k];
            EXPECT_EQ(rate(round == 0 ? q : QString(q.constData(), q.size()), QString()).toStdString(),
                      byKey[k].toStdString())
                << "text " << k << ", round " << round;
        }
    }
    // A text changed reads its new values.
    QString q = texts[0];
    EXPECT_EQ(rate(q, QString()), byKey[0]);
    q.replace(13, 2, QStringLiteral("GP"));
    EXPECT_EQ(rate(q, QString()), rate(paddedData(q), QString()));
    EXPECT_NE(rate(q, QString()), byKey[0]);
}

// The handbook's model, its multiplier, an individual rate and the quality,
// of the component data or of the stress data before them.
struct MilInputsRow {
    const char* name;
    QString q, s;
};
void PrintTo(const MilInputsRow& r, std::ostream* os) { *os << r.name; }

class MilInputsTable : public miltest::MilFixture, public ::testing::WithParamInterface<MilInputsRow> {
protected:
    MilInputsTable()
    {
        record(QStringLiteral("1DIG"), QStringLiteral("Ar=10,Qc=1Q,Ec=1E"));
        table(QStringLiteral("1Q"), QStringLiteral("CSP=10,B=2"));
        table(QStringLiteral("1E"), QStringLiteral("Gb=.5"));
        normRow(QStringLiteral("14101002"), 1000, QStringLiteral("1DIG"));
    }
    // What the handbook's rate writes (results and codes), the data given as q.
    QString rate(const QString& q, const QString& s)
    {
        work(q, s, QStringLiteral("Tj=25"));
        FitMil(listedRunValues());
        return R() + u'|' + F();
    }
};

TEST_P(MilInputsTable, ReadAheadAsReadKeyByKey)
{
    const MilInputsRow& row = GetParam();
    const QString byKey = rate(paddedData(row.q), row.s);
    EXPECT_TRUE(byKey.contains(QStringLiteral("Fitm="))) << byKey.toStdString();
    EXPECT_EQ(rate(row.q, row.s).toStdString(), byKey.toStdString());
    EXPECT_EQ(rate(QString(row.q.constData(), row.q.size()), row.s).toStdString(), byKey.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Data, MilInputsTable,
    ::testing::Values(MilInputsRow{"modelOfTheData", "Bac=1410,Tec=1002,Gec=DIP,Pin=16,Bacm=1dig", ""},
                      MilInputsRow{"modelPairOfTheData", "Bac=1410,Tec=1002,Bacm= 1DIG/1dig ,Gec=DIP,Pin=16", ""},
                      MilInputsRow{"modelOfTheTable", "Bac=1410,Tec=1002,Gec=DIP,Pin=16,K1=200", ""},
                      MilInputsRow{"multiplierOfTheData", "Bac=1410,Kfm=2,Tec=1002,Gec=DIP,Pin=16,Bacm=1DIG", ""},
                      MilInputsRow{"multiplierOfTheStressFirst", "Bac=1410,Tec=1002,Gec=DIP,Pin=16,Bacm=1DIG,Kfm=2",
                                   "Kfm=3"},
                      MilInputsRow{"individualRateOfTheData", "Bac=4111,Bacm=4RC,Arem=4/6,Kfm=2", ""},
                      MilInputsRow{"individualRateOfTheStressFirst", "Bac=4111,Bacm=4RC,Arem=4,Kfm=2", "Arem=1,Kfm=5"},
                      MilInputsRow{"displayCountIgnored", "Bac=3221,Bacm=3X,Vf=4", "Arem=2"},
                      MilInputsRow{"qualityClassOfTheData", "Bac=1410,Tec=1002,Qkm=B,Gec=DIP,Pin=16,Bacm=1DIG", ""},
                      MilInputsRow{"qualityClassOfTheStressFirst", "Bac=1410,Tec=1002,Gec=DIP,Pin=16,Bacm=1DIG,Qkm=B",
                                   "Qkm=CSP"},
                      MilInputsRow{"qualityFactorOfTheData",
                                   miltest::pi("Bac=1410,πqem=3,Tec=1002,Gec=DIP,Pin=16,Bacm=1DIG"), ""}),
    [](const ::testing::TestParamInfo<MilInputsRow>& row) { return std::string(row.param.name); });

} // namespace
