#include "calculation/calcinterface.h"
#include "calculation/conditions.h"
#include "calculation/listedrunvalues.h"
#include "calculation/mil.h"
#include "calculation/norm.h"
#include "calculation/systdb.h"
#include "common/testutil.h"
#include "component_file/btreads.h"
#include "frame/database.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/scopedcache.h"
#include "frame/workslots.h"
#include "prediction/execqsl.h"
#include "prediction/positionresults.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <malloc.h>
#include <algorithm>
#include <random>

// A position alike to one calculated before takes what the calculation left
// of that one: against calculating every position, the work strings, the run
// slots and the rows of the rate tables that gave no rate are the same after
// every position, and so is the position file the passes write.
namespace {

// The demo component records (their component data) and what positions add
// to them: stress data, the rise and share their sub-lists pass down, codes
// found before, sub-components.
QStringList demoComponents()
{
    QStringList out;
    for (const QByteArray& line : testutil::readFile(testutil::sourceDir() + "/data/demo/components.blk").split('\n')) {
        const QString record = QString::fromLatin1(line.trimmed());
        const qsizetype q = record.indexOf(QLatin1String(",Q,"));
        const qsizetype b = record.indexOf(QLatin1String(",B,"));
        if (q >= 0)
            out << record.mid(q + 3, (b < 0 ? record.size() : b) - q - 3);
    }
    return out;
}

const QStringList kStress{"",          "Tei=15",   "Tei=10/30",  "Nmw=120",   "Kf=2",      "Drift=1",
                          "Qks=LL",    "Sh=20",    "Akr=S",      "Chpfg=3",   "Arx=5",     "Are=3",
                          "Ari=2/4",   "Arem=1.5", "Kfm=2",      "Qkm=LOWER", "Ub=5,Ib=.1", "Vfi=4",
                          "Zf=50%",    "Dtu=7",    "Ub=100"};
// Ratings a stress can pass (then the position has no rate).
const QStringList kRatings{"", "", ",Umax=50,Imax=1"};
const QStringList kPassedDown{"", "Dtr=10", "Zfr=50%", "Dtr=5,Zfr=80%"};
const QStringList kCodes{"", "", "", "Warn=Tu"};
const QStringList kSubComponents{"", "", "", "", "Bac=4210,Tec=0000", "Bac=4510,Tec=0000,Bac=4210,Tec=0000"};

// The shipped system database and a copy of the shipped user list whose
// rates of one class are 0 (so that rows giving no rate are noted).
class PositionResultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Program& p = sp.program();
        p.SystDb = Database::open(testutil::distDir() + "/System/SYST_DB.sqlite", true);
        p.BacTecListe = std::make_unique<Snapshot>(
            p.SystDb->snapshot(QStringLiteral("SELECT DISTINCT [BacTec],[Parameter] FROM [ARMILQRM]")));
        userList(0);
        p.LangNr = 1;
        p.LangDruck = 1;
        p.YkBewFaktor = 0.8;
        p.WorkStr[Slot::Tp1] = dir.path();
        p.WorkStr[Slot::Tp2] = dir.path();
        p.IniFile = dir.filePath(QStringLiteral("tarn.ini"));
        testutil::writeFile(p.IniFile, "[Hauptweg]\r\nNw=BAC\r\nSource=Neben\r\nNeben=41,52,58\r\n");
        p.WorkStr[Slot::SyPar] = QStringLiteral("Re=Ber");
        p.WorkStr[Slot::GlPar] = QStringLiteral("Norm=12300,Tu=40,Vl=1,Env=Gf,Envm=Gf,Qk1m=B,Qk2m=JANTX,Qk4m=M,Qk5m=MIL");
    }
    void TearDown() override
    {
        sp.program().AwsDb.reset();
        sp.program().BacTecListe.reset();
        sp.program().SystDb.reset();
    }
    // The user list as the run opens it, with the rates of class 4210 times
    // factor (0: none).
    void userList(double factor)
    {
        const QString file = dir.filePath(QStringLiteral("ARAWS-%1.sqlite").arg(++lists));
        EXPECT_TRUE(QFile::copy(testutil::distDir() + "/System/ARAWS.sqlite", file));
        QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Database::open(file, false)->execute(
            QStringLiteral("UPDATE [ARMILQRM] SET [Armin] = [Armin] * ?, [Armax] = [Armax] * ? WHERE [BacTec] LIKE '4210%'"),
            {factor, factor});
        sp.program().AwsDb = Database::open(file, true);
        sp.program().AwsDb->setLookupCache(true);
    }

    testutil::ScriptedProgram sp;
    QTemporaryDir dir;
    int lists = 0;
};

// A position drawn from a few choices of each part, so that many repeat.
struct Drawn {
    QString q, z, s, f, r;
};

std::vector<Drawn> drawPositions(int count, unsigned seed)
{
    const QStringList components = demoComponents();
    std::mt19937 random(seed);
    auto pick = [&](const QStringList& from) { return from[int(random() % unsigned(from.size()))]; };
    auto fresh = [&] {
        return Drawn{pick(components) + pick(kRatings), pick(kSubComponents), pick(kStress), pick(kCodes),
                     pick(kPassedDown)};
    };
    // Sixty positions taken again and again, and a fresh one every fifth.
    // One of them passes its ratings.
    std::vector<Drawn> often{{components[0] + kRatings.last(), "", "Ub=100", "", ""}};
    for (int i = 1; i < 60; ++i)
        often.push_back(fresh());
    std::vector<Drawn> out;
    for (int i = 0; i < count; ++i)
        out.push_back(i % 5 == 0 ? fresh() : often[random() % often.size()]);
    return out;
}

// What a position leaves: its sections and the run slots.
QString stateAfter(bool answer)
{
    const Program& p = prog();
    QStringList s{answer ? "holds" : "no rate"};
    for (int slot = Slot::Q; slot <= Slot::R; ++slot)
        s << QStringLiteral("%1%2=%3").arg(p.WorkStr[size_t(slot)].isNull() ? "null " : "").arg(slot).arg(p.WorkStr[size_t(slot)]);
    for (const QString& t : p.RunStr)
        s << t;
    for (double v : p.RunVal)
        s << QString::number(v, 'g', 17);
    return s.join(u'|');
}

// The rows of the rate tables that gave no rate, taken.
QString rowsTaken()
{
    QStringList s;
    for (const ZeroRateRow& row : takeZeroRateRows())
        s << QStringLiteral("row %1 %2 %3").arg(row.userList).arg(row.bacTec).arg(row.k1);
    return s.join(u'|');
}

// The two steps of a position as the passes run them; calculations counts
// the steps that were calculated.
QString calculate(const RunValues& run, const Drawn& d, const QString& identity, int& calculations)
{
    auto& w = prog().WorkStr;
    w[Slot::Ident] = identity;
    w[Slot::Q] = d.q;
    w[Slot::Z] = d.z;
    w[Slot::S] = d.s;
    w[Slot::F] = d.f;
    w[Slot::R] = d.r;
    const bool holds = calculateOnce(PositionResults::Step::ConditionsAndNorm, [&] {
        ++calculations;
        PosBelastung(run, 1, {QStringLiteral("41"), QStringLiteral("52")});
        if (!GetParam(w[Slot::F], QStringLiteral("Err")).isEmpty())
            return false;
        FitNorm(run, 1);
        return true;
    });
    QString state = stateAfter(holds);
    calculateOnce(PositionResults::Step::Mil, [&] {
        ++calculations;
        FitMil(run);
        return true;
    });
    return state + u'#' + stateAfter(true);
}

TEST_F(PositionResultsTest, APositionPutBackIsThePositionCalculated)
{
    const RunValues run = listedRunValues();
    const std::vector<Drawn> positions = drawPositions(600, 86);
    // What each position leaves, and every hundred positions the rows noted
    // since the last hundred, taken; at the end the first hundred again,
    // every one of them like one before.
    auto all = [&](int& steps) {
        std::vector<QString> states;
        static_cast<void>(takeZeroRateRows());
        for (size_t i = 0; i < positions.size() + 100; ++i) {
            const Drawn& d = positions[i % positions.size()];
            states.push_back(calculate(run, d, QStringLiteral("Typ=P,Sl=R%1").arg(i), steps));
            if (i % 100 == 99)
                states.back() += u'#' + rowsTaken();
        }
        return states;
    };
    int plainSteps = 0, reusedSteps = 0;
    const std::vector<QString> plain = all(plainSteps);
    std::vector<QString> reused;
    {
        const CacheScope scope(positionResults());
        positionResults().keepFor(run, {QStringLiteral("switches")});
        reused = all(reusedSteps);
    }
    ASSERT_EQ(plain.size(), reused.size());
    for (size_t i = 0; i < plain.size(); ++i)
        ASSERT_EQ(reused[i].toStdString(), plain[i].toStdString()) << "position " << i;
    EXPECT_EQ(plainSteps, 1400);
    // Most positions repeat one before: fewer steps were calculated, though
    // every taking of the rows starts the kept steps afresh.
    EXPECT_LT(reusedSteps, plainSteps * 3 / 4) << reusedSteps;
    // The copy of the user list gives class 4210 no rate: its row was noted
    // in every hundred positions; and some positions pass their ratings.
    for (size_t i = 99; i < reused.size(); i += 100)
        EXPECT_TRUE(reused[i].contains("row 1 4210")) << i;
    EXPECT_TRUE(std::any_of(reused.begin(), reused.end(), [](const QString& r) { return r.startsWith("no rate"); }));
}

// What the cache keeps holds for one set of sources: another user list,
// another run's values or a change of the component file, and a position is
// calculated anew.
TEST_F(PositionResultsTest, WhatWasKeptIsForgottenWhenItsSourcesChange)
{
    RunValues run = listedRunValues();
    const Drawn resistor{"Bac=4210,Tec=0000,Pin=2", "", "", "", ""};
    const CacheScope scope(positionResults());
    positionResults().keepFor(run, {});
    int steps = 0;
    const QString first = calculate(run, resistor, "Typ=R1", steps);
    calculate(run, resistor, "Typ=R2", steps);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(first.contains(",Fita="));

    // The user list with a rate for the class.
    userList(1);
    const QString withRate = calculate(run, resistor, "Typ=R3", steps);
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(withRate.contains(",Fita=")) << withRate.toStdString();

    // Other values of the run.
    SetParam(prog().WorkStr[Slot::GlPar], QStringLiteral("Tu"), QStringLiteral("70"));
    run = listedRunValues();
    positionResults().keepFor(run, {});
    const QString hotter = calculate(run, resistor, "Typ=R4", steps);
    EXPECT_EQ(steps, 6);
    EXPECT_NE(hotter, withRate);
    positionResults().keepFor(run, {});
    calculate(run, resistor, "Typ=R5", steps);
    EXPECT_EQ(steps, 6);

    // A change of the component file.
    pauseKeptReads();
    resumeKeptReads();
    EXPECT_EQ(calculate(run, resistor, "Typ=R6", steps), hotter);
    EXPECT_EQ(steps, 8);
}

// The heap the process holds now (glibc's count of the bytes in use).
qint64 heapInUse()
{
    return qint64(mallinfo2().uordblks);
}

// What is kept holds at most KeptBytes of the heap, counted as the heap
// gives them: texts that grew as a step wrote them (room beyond their
// characters), a key and an outcome of their own, and run texts. Kept to the
// full, a position is calculated as without the cache.
TEST_F(PositionResultsTest, WhatIsKeptHoldsAtMostItsBoundOfTheHeap)
{
    const RunValues run = listedRunValues();
    auto& w = prog().WorkStr;
    const CacheScope scope(positionResults());
    positionResults().keepFor(run, {});
    const QString stress = QStringLiteral(",Ub=5").repeated(20);
    auto setPosition = [&](int i) {
        w[Slot::Q] = QStringLiteral("Bac=4210,Tec=0000,Pin=2,Umax=%1").arg(i);
        w[Slot::Z].clear();
        w[Slot::S] = QStringLiteral("Ub=%1").arg(i % 7) + stress;
        w[Slot::F].clear();
        w[Slot::R] = QStringLiteral("Tur=40");
    };
    const qint64 before = heapInUse();
    qint64 most = 0;
    // Three times as many positions as the bound holds, each followed by
    // the first again (a list whose positions are alike half the time).
    for (int i = 0; i < 60000; ++i) {
        setPosition(i);
        PositionResults::Position position;
        bool answer = false;
        ASSERT_FALSE(positionResults().putBack(PositionResults::Step::ConditionsAndNorm, position, answer));
        // A step writes its results piece by piece: the text grows with room.
        for (int k = 0; k < 12; ++k)
            w[Slot::R] += QStringLiteral(",Fit%1=%2/%3").arg(k).arg(i).arg(k);
        w[Slot::Q] += QStringLiteral(",Nev=2");
        prog().RunStr[size_t(RunSlot::Bac)] = QStringLiteral("4210");
        positionResults().keep(std::move(position), true);
        most = std::max(most, heapInUse() - before);
        setPosition(0);
        PositionResults::Position again;
        ASSERT_TRUE(positionResults().putBack(PositionResults::Step::ConditionsAndNorm, again, answer));
    }
    ASSERT_FALSE(positionResults().resting());
    w[Slot::Q].clear();
    w[Slot::S].clear();
    w[Slot::R].clear();
    EXPECT_LE(positionResults().bytesKept(), PositionResults::KeptBytes);
    // The heap it took, with room for the texts of one position in the work
    // strings and a table that doubled.
    EXPECT_LE(most, PositionResults::KeptBytes + 2 * 1000 * 1000) << most;
    // It was full: the count is the heap it held, not a part of it.
    EXPECT_GE(most, PositionResults::KeptBytes * 8 / 10) << most;
    // A position kept early is put back; one after it was full is not kept.
    setPosition(59999);
    PositionResults::Position last;
    bool answer = false;
    EXPECT_FALSE(positionResults().putBack(PositionResults::Step::ConditionsAndNorm, last, answer));
    setPosition(1);
    PositionResults::Position early;
    EXPECT_TRUE(positionResults().putBack(PositionResults::Step::ConditionsAndNorm, early, answer));
    EXPECT_TRUE(w[Slot::R].endsWith(QStringLiteral(",Fit11=1/11"))) << w[Slot::R].toStdString();
}

// A list whose positions are all different gains nothing from the cache:
// after a window of positions of which fewer than one in twenty were alike it
// rests, holding nothing, and every position is calculated; a list alike one
// time in ten keeps on, and the next run begins keeping again.
TEST_F(PositionResultsTest, ACacheThatPutsBackTooFewPositionsRestsForTheRun)
{
    const RunValues run = listedRunValues();
    const Drawn resistor{"Bac=4210,Tec=0000,Pin=2", "", "", "", ""};
    auto position = [&](int i) {
        Drawn d = resistor;
        d.s = QStringLiteral("Ub=%1").arg(i);
        return d;
    };
    int steps = 0;
    {
        const CacheScope scope(positionResults());
        positionResults().keepFor(run, {});
        // Every tenth position is the one before it: a tenth put back.
        for (int i = 0; i < 3 * PositionResults::LookUpWindow; ++i)
            calculate(run, position(i % 10 == 9 ? i - 1 : i), QStringLiteral("Typ=R%1").arg(i), steps);
        EXPECT_FALSE(positionResults().resting());
        EXPECT_GT(positionResults().bytesKept(), 0);
    }
    {
        const CacheScope scope(positionResults());
        positionResults().keepFor(run, {});
        EXPECT_FALSE(positionResults().resting());
        steps = 0;
        // Two steps a position: the window is full after half as many.
        for (int i = 0; i < PositionResults::LookUpWindow / 2; ++i)
            calculate(run, position(i), QStringLiteral("Typ=R%1").arg(i), steps);
        EXPECT_TRUE(positionResults().resting());
        EXPECT_EQ(positionResults().bytesKept(), 0);
        // Resting, it puts nothing back: a position alike is calculated.
        calculate(run, position(0), QStringLiteral("Typ=R0"), steps);
        EXPECT_EQ(steps, PositionResults::LookUpWindow + 2);
    }
    const CacheScope next(positionResults());
    EXPECT_FALSE(positionResults().resting());
}

// The passes over a position file of sub-lists that pass down their rise and
// share, with and without reusing results: the same file, whatever switches.
struct PassCase {
    const char* name;
    PassOptions options;
};
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }
class PassesReusing : public PositionResultsTest, public ::testing::WithParamInterface<PassCase> {
protected:
    QByteArray passes(const QByteArray& qpo, bool reuse)
    {
        testutil::writeFile(dir.filePath(QStringLiteral("qpo")), qpo);
        PassOptions options = GetParam().options;
        options.reuse = reuse;
        static_cast<void>(takeZeroRateRows());
        EXPECT_EQ(ExecQsl(listedRunValues(), options).result, StepResult::Done);
        QByteArray out = testutil::readFile(dir.filePath(QStringLiteral("qpo")));
        for (const ZeroRateRow& row : takeZeroRateRows())
            out += QStringLiteral("row %1 %2\r\n").arg(row.userList).arg(row.bacTec).toLatin1();
        return out;
    }
};

TEST_P(PassesReusing, WriteThePositionFileOfThePassesWithout)
{
    const std::vector<Drawn> drawn = drawPositions(300, 7);
    QByteArray qpo = "Lnr=A00001,Typ=BOARD,B,Demo\r\n";
    int list = 1;
    for (size_t i = 0; i < drawn.size(); ++i) {
        // Every 40 positions a sub-list opens, every 60 one closes.
        if (i % 40 == 20)
            qpo += QStringLiteral("Lnr=A%1,Stck=2,Typ=SUB,Qm=Qsl,S,Dtu=%2,Zf=%3%,B,Sub\r\n")
                       .arg(++list, 5, 10, QChar(u'0'))
                       .arg(i % 80 == 20 ? 5 : 0)
                       .arg(i % 120 == 20 ? 50 : 100)
                       .toLatin1();
        const Drawn& d = drawn[i];
        QString line = QStringLiteral("Stck=%1,Typ=P%2,Sl=R%2,Q,%3").arg(1 + i % 3).arg(i).arg(d.q);
        if (!d.z.isEmpty())
            line += QStringLiteral(",Z,") + d.z;
        if (!d.s.isEmpty())
            line += QStringLiteral(",S,") + d.s;
        if (!d.f.isEmpty())
            line += QStringLiteral(",F,") + d.f;
        qpo += line.toLatin1() + "\r\n";
        if (i % 60 == 59 && list > 1)
            qpo += QStringLiteral("Lnr=A%1,Qm=Ende\r\n").arg(list--, 5, 10, QChar(u'0')).toLatin1();
    }
    for (; list > 1; --list)
        qpo += QStringLiteral("Lnr=A%1,Qm=Ende\r\n").arg(list, 5, 10, QChar(u'0')).toLatin1();
    const QByteArray reused = passes(qpo, true);
    const QByteArray plain = passes(qpo, false);
    EXPECT_TRUE(reused == plain);
    const QList<QByteArray> a = reused.split('\n'), b = plain.split('\n');
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        ASSERT_EQ(a[i].toStdString(), b[i].toStdString()) << "line " << i;
}

INSTANTIATE_TEST_SUITE_P(Switches, PassesReusing,
                         ::testing::Values(PassCase{"plain", PassOptions{}},
                                           PassCase{"lean", PassOptions{true, false, false}},
                                           PassCase{"mainPath", PassOptions{false, true, false}},
                                           PassCase{"weighting", PassOptions{false, false, true}}),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
