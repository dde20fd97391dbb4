#include "calculation/calcinterface.h"
#include "calculation/componentinputs.h"
#include "calculation/mil.h"
#include "calculation/milfixture.h"
#include "calculation/normrecords.h"
#include "calculation/systdb.h"
#include "frame/program.h"
#include "frame/scopedcache.h"
#include "frame/workslots.h"

#include <gtest/gtest.h>
#include <iterator>
#include <string>

// The handbook's families take the class and technology codes, the
// partial-use count and the ratings of the component data as read once for
// its text; a text too long to be read ahead is read key by key, the
// reference a value read ahead must agree with. The temperature models of the
// norm are kept by the record, class and technology codes together; items
// kept of the results are appended behind them as they were written.
namespace {

// The data with an item behind them that makes them too long to be read ahead.
QString rmrPadded(const QString& q)
{
    return q + QStringLiteral(",Zz=") + QString(LongestReadAhead, u'x');
}

struct RmrRow {
    const char* name;
    QString q, s, r;
    QString shows; // a piece of the results that only the codes of the data give
    QString control = QStringLiteral("Re=Ber");
    QString methods = QStringLiteral("Norm=2,Envm=Gb,πq2em=1");
};
void PrintTo(const RmrRow& row, std::ostream* os) { *os << row.name; }

class RmrFamilies : public miltest::MilFixture, public ::testing::WithParamInterface<RmrRow> {
protected:
    RmrFamilies()
    {
        record(QStringLiteral("2TRLFBIP"), QStringLiteral("Ar=.74,Ct=2114,Qc=2Q,Ec=2E"));
        record(QStringLiteral("3DISP"), QStringLiteral("Ar=10,Ar2=5,Qc=2Q,Ec=2E"));
        record(QStringLiteral("2DIOLFS"), QStringLiteral("Ar=3.8,Ct=3091,Qc=2Q,Ec=2E"));
        record(QStringLiteral("2THYR"), QStringLiteral("Ar=2.2,Qc=2Q,Ec=2E"));
        table(QStringLiteral("2E"), QStringLiteral("Gb=1,Gf=6"));
        record(QStringLiteral("1DIG"), QStringLiteral("Ar=10,Qc=1Q,Ec=1E"));
        table(QStringLiteral("1Q"), QStringLiteral("B=1,CSH=2,CSP=10"));
        table(QStringLiteral("1E"), QStringLiteral("Gb=.5,Gf=2"));
        record(QStringLiteral("5REL"), QStringLiteral("C1=5.9,T0=352,Pot=15.7,Pf=3,Pq=1,Ec=5E"));
        table(QStringLiteral("5E"), QStringLiteral("Gb=1,Gf=3"));
        normRow(QStringLiteral("55200000"), 0, QStringLiteral("5REL"), QStringLiteral("R55"));
        normData(QStringLiteral("R55"), QStringLiteral("Labvb=2,Klvb=R"));
        record(QStringLiteral("4RC"), QStringLiteral("C1=4.5E-6,Ct=12,Tb=70,Pt=1,Sref=.6,Ps1=1,Ps2=1,Pq=1,Ec=4E"));
        table(QStringLiteral("4E"), QStringLiteral("Gb=1,Gf=4"));
    }
    // What the handbook's rate writes (results and codes), the data given as q.
    QString rate(const RmrRow& row, const QString& q)
    {
        work(q, row.s, row.r, row.methods, row.control);
        FitMil(listedRunValues());
        return R() + u'|' + F();
    }
};

TEST_P(RmrFamilies, CodesReadAheadAsReadKeyByKey)
{
    const RmrRow& row = GetParam();
    ASSERT_FALSE(componentInputs(rmrPadded(row.q)).read);
    const QString byKey = rate(row, rmrPadded(row.q));
    EXPECT_TRUE(byKey.contains(miltest::pi(row.shows.toUtf8().constData()))) << byKey.toStdString();
    EXPECT_EQ(rate(row, row.q).toStdString(), byKey.toStdString());
    // Asked again, as the next pass asks, in a string of its own.
    EXPECT_EQ(rate(row, QString(row.q.constData(), row.q.size())).toStdString(), byKey.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Data, RmrFamilies,
    ::testing::Values(
        // class 213 with a technology beginning with 1: the rating factor .77 to 1.3
        RmrRow{"transistorRatingByClassAndTechnology", "Bac=2131,Tec=1000,Bacm=2TRLFBIP", "", "Tj=25",
               "πprm=0.77/1.3"},
        // (5000/1000)^.37 = 1.81392
        RmrRow{"transistorRatingByPower", "Bac=2111,Bacm=2TRLFBIP,Nmax=5000", "Drift=0", "Tj=25", "πprm=1.81"},
        // 16^.4 = 3.03143
        RmrRow{"thyristorRatingByCurrent", "Bac=2411,Bacm=2THYR,Imax=16", "", "Tj=25", "πprm=3.03"},
        // S = 3/10 = .3: .3^2.43 = .054
        RmrRow{"diodeStressByVoltageRating", "Bac=2111,Bacm=2DIOLFS,Umax=10", "Ub=3", "Tj=25", "πsm=0.05,"},
        // seven-segment display 3221: 28 segments are 4 characters, 4 x 10 + 5 = 45
        RmrRow{"displayCharactersByClass", "Bac=3221,Bacm=3DISP,Vf=28", "", "Tj=25", "Chrm=4,Fitm=45"},
        // class group 11: activation energy .6 eV
        RmrRow{"dieEnergyByClass", "Bac=1110,Tec=1002,Gec=DIP,Pin=16,Bacm=1DIG", "", "Tj=85", "Eam=.6"},
        // technology group 30: .35 eV
        RmrRow{"dieEnergyByTechnology", "Bac=1410,Tec=3002,Gec=DIP,Pin=16,Bacm=1DIG", "", "Tj=85", "Eam=.35"},
        // 3 x 45.952 = 137.856
        RmrRow{"partialUseOfTheData", "Bac=1410,Tec=1002,Gec=DIP,Pin=16,Vf=3,Bacm=1DIG", "", "Tj=25",
               "Fitm=137.856"},
        // relay class 552 has two contacts and Hisch one more: 7.95 to 27866.276
        RmrRow{"relayContactsByClass", "Bac=5520,Bacm=5REL,Hisch=1,Imax=2", "Ib=1", "Tur=40,Tb=60",
               "Fitm=7.95/27866.276", QStringLiteral("Re=Ber"), QStringLiteral("Norm=2,Envm=Gb")},
        // resistor class 4220 has the factor 1.6
        RmrRow{"resistorFactorByClass", "Bac=4220,Bacm=4RC", "", "Tur=40,Tb=60", "πrrm=1.6",
               QStringLiteral("Re=Ref"), QStringLiteral("Norm=2,Envm=Gb")}),
    [](const ::testing::TestParamInfo<RmrRow>& row) { return std::string(row.param.name); });

// Keys of record, class and technology codes whose characters run together
// alike: each is its own model, made once while the scope lasts.
TEST(RmrTemperatureModels, EachCodeTripleKeepsItsOwnModel)
{
    testutil::ScriptedProgram program;
    CacheScope scope(recordModelsCache());
    struct Codes {
        const char* dcode;
        const char* bac;
        const char* tec;
    };
    const Codes codes[] = {{"D1", "5310", "0000"}, {"D15", "310", "0000"}, {"D1", "53100", "000"},
                           {"D1", "5310", "0001"}, {"D1", "5310", ""},     {"", "D15310", "0000"}};
    int made = 0;
    const auto modelOf = [&](const Codes& c) {
        return keptTemperatureModel(QString::fromLatin1(c.dcode), QString::fromLatin1(c.bac),
                                    QString::fromLatin1(c.tec), [&] {
                                        TemperatureModel m;
                                        m.A = ++made;
                                        return m;
                                    });
    };
    for (int round = 0; round < 2; ++round) {
        for (size_t k = 0; k < std::size(codes); ++k)
            EXPECT_EQ(modelOf(codes[k]).A, double(k + 1)) << "codes " << k << ", round " << round;
    }
    EXPECT_EQ(made, int(std::size(codes)));
}

// Items kept of the results, appended behind results as a position holds
// them: alone, shared with a copy, empty, or too many for the room taken.
TEST(RmrResultItems, AppendedBehindTheResultsAsWritten)
{
    testutil::ScriptedProgram program;
    struct Row {
        const char* name;
        QString before, items;
    };
    const Row rows[] = {{"nothingYet", QString(), QStringLiteral(",A=1,Ea1=.3")},
                        {"behindResults", QStringLiteral("Tj=25,Tur=40"), QStringLiteral(",A=1,Ea1=.3")},
                        {"noItems", QStringLiteral("Tj=25"), QString()},
                        {"beyondTheRoom", QStringLiteral("Tj=25"), QStringLiteral(",Zz=") + QString(5000, u'x')}};
    for (const Row& row : rows) {
        QString& r = prog().WorkStr[Slot::R];
        r = row.before;
        const QString copy = r; // shares the characters of the results
        appendResultItems(row.items);
        EXPECT_EQ(r.toStdString(), (row.before + row.items).toStdString()) << row.name;
        // The characters end where a string's end: read up to the closing zero.
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(r.utf16())), r.toStdU16String()) << row.name;
        EXPECT_EQ(copy.toStdString(), row.before.toStdString()) << row.name;
    }
    // Item after item, as the positions of a list append them.
    QString& r = prog().WorkStr[Slot::R];
    r = QStringLiteral("Tj=25");
    QString expected = r;
    const QString kept[] = {QStringLiteral(",A=1,Ea1=.3"), QStringLiteral(",Tjv=40"), QStringLiteral(",Ea2=.1")};
    for (int k = 0; k < 200; ++k) {
        const QString& items = kept[k % 3];
        appendResultItems(items);
        expected += items;
    }
    EXPECT_EQ(r.toStdString(), expected.toStdString());
    // Items of the results themselves.
    appendResultItems(QStringView(r).first(5));
    EXPECT_EQ(r.toStdString(), (expected + QStringLiteral("Tj=25")).toStdString());
}

} // namespace
