#include "common/fixtureinstall.h"
#include "common/sylkfile.h"
#include "common/testutil.h"
#include "frame/inifile.h"
#include "frame/interaction.h"
#include "frame/paramstring.h"
#include "prediction/prognoseqsl.h"
#include "startup/tarnstart.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

// The component lists of a Q-list report (the list by groups, the ranking of
// the relevant components and the result file's list of all components) merge
// the positions of one component into one line only where the rates computed
// for them agree: positions of one resistor at other rates keep lines of their
// own. A whole prediction in a temporary installation whose rates for the
// resistor come from tests/fixtures/prediction/handcheck-*.sql; every expected
// figure is worked out here from those rows. (Its own namespace: the test files
// of a folder are compiled together.)
namespace mergedlines {

// Run: reference conditions, ambient 50 deg C, operating share 80 %, norm
// environment IE Gf (factor 2 for group 42), MIL environment Gf.
const char* const Methods = "Norm=123,Tu=50,Env=IEGf,Envm=Gf,Zf=80%,Qk4m=P,Spnorm=1";
const char* const Control = "Pw=ProQs,Qpdr=00045000,Qpsp=0004000,Bt%=0,Ld=2,Re=Ref,File=Std";
constexpr double Share = 0.8;   // operating share
constexpr double NormEnv = 2;   // IE Gf, group 42
constexpr double MilQuality = 3; // record 4RHC: Pq 3
constexpr double MilEnv = 2.5;   // table HCE4: Gf 2.5

// The norm's temperature scale and the resistor's one Arrhenius term (record
// HCR: A 1, Ea1 .4, Rf .2; table row 42110000: Tref 70).
double z(double celsius)
{
    return 11605 * (1.0 / 313 - 1.0 / (celsius + 273));
}
double piT(double celsius)
{
    return std::exp(.4 * (z(celsius) - z(70)));
}

struct Pair {
    double min, max;
    double mean() const { return (min + max) / 2; }
};

// Norm rate of resistor HC-R1 at the ambient tu: under reference conditions the
// body lies Tref - 40 = 30 K above it; the non-operating share at tu. The
// multiple factor Kf multiplies the operating part.
//   rate = base x (.8 pi_t(tu + 30) Kf + .2 x Rf .2 x pi_t(tu)) x 2, base 1/3
Pair normRate(double tu, double kf)
{
    const double factor = (Share * piT(tu + 30) * kf + (1 - Share) * .2 * piT(tu)) * NormEnv;
    return {1 * factor, 3 * factor};
}

// MIL rate of 4RHC at the ambient tu and power stress s (.5 by default under
// reference conditions):
//   lambda_b = 4.5e-6 exp(12 (tu + 273)/343) exp((s/.6) (tu + 273)/273), x pi_Q x pi_E
double milRate(double tu, double s)
{
    return 4.5e-6 * std::exp(12 * (tu + 273) / 343) * std::exp((s / .6) * ((tu + 273) / 273)) * MilQuality * MilEnv;
}

// The four lines of the resistor, in the order of their first positions:
//   plain:  Stck=1 and Stck=2 at 50 deg C                   norm 2.382/7.147   MIL  7.313
//   Kf=10:  Stck=1, the norm's operating part ten times     norm 23.51/70.53   MIL  7.313
//   Vne=.9: Stck=1, the MIL stress .9                       norm 2.382/7.147   MIL 16.095
//   sub-list WARM x 2 with Dtu=10: Stck=1 at 60 deg C       norm 3.426/10.277  MIL 10.698
struct Line {
    double quantity;
    Pair norm;
    double mil;
};
std::vector<Line> resistorLines()
{
    return {{3, normRate(50, 1), milRate(50, .5)},
            {1, normRate(50, 10), milRate(50, .5)},
            {1, normRate(50, 1), milRate(50, .9)},
            {2, normRate(60, 1), milRate(60, .5)}};
}

class MergedComponentLines : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testutil::prepareHandCheckRun(inst, QStringLiteral("Merge"), Methods, Control));
        mergeComponents(testutil::fixturesDir() + "/prediction/handcheck.blk");
        storeQlist(QStringLiteral("00000"), {"Typ=MERGE", "Be=One resistor at four rates", "Stck=1,Typ=HC-R1",
                                             "Stck=1,Typ=HC-R1,S,Kf=10", "Stck=2,Typ=HC-R1",
                                             "Stck=1,Typ=HC-R1,S,Vne=.9", "Stck=2,Typ=WARM,Qm=Qsl,S,Dtu=10"});
        storeQlist(QStringLiteral("00001"), {"Typ=WARM", "Be=Ten kelvin warmer", "Stck=1,Typ=HC-R1"});
        sp.ui().always(QuestionKind::Message, QStringLiteral("pdf"), Answer::button(Mb::OK));
    }

    void mergeComponents(const QString& blockFile)
    {
        for (const QString& line : testutil::mergeComponentBlock(blockFile))
            ADD_FAILURE() << "merge: " << line.toStdString();
    }

    void storeQlist(const QString& number, const QStringList& lines)
    {
        ASSERT_TRUE(testutil::storeQlistA(number, lines));
    }

    // The printout as text, from the PDF the run wrote.
    QString printedText()
    {
        const QStringList pdfs = QDir(inst.path("results")).entryList({"*.pdf"}, QDir::Files);
        EXPECT_EQ(pdfs.size(), 1);
        if (pdfs.isEmpty())
            return QString();
        return testutil::pdfText(inst.path("results/" + pdfs[0]));
    }

    testutil::SylkFile resultFile()
    {
        return testutil::SylkFile(testutil::readFile(inst.path("results/A0000000.slk")));
    }

    testutil::ScriptedProgram sp;
    testutil::TempInstallation inst;
};

// The lines of a section of the printout that name the resistor, up to the
// next heading.
QStringList resistorLinesOf(const QString& text, const QString& heading)
{
    const qsizetype at = text.indexOf(heading);
    if (at < 0)
        return {};
    QStringList found;
    const QStringList lines = text.mid(at + heading.size()).split(u'\n');
    for (const QString& line : lines) {
        if (line.contains(QStringLiteral("Relevant ")) || line.contains(QStringLiteral("sorted by groups")))
            break;
        if (line.contains(QStringLiteral("HC-R1")))
            found << line.simplified();
    }
    return found;
}

// A printed figure with blanks between thousands (the English printout's
// decimal point, a German one's comma).
double printed(const QString& text)
{
    return QString(text).remove(u' ').replace(u',', u'.').toDouble();
}

TEST_F(MergedComponentLines, EveryLineIsItsQuantityTimesTheRateOfItsPositions)
{
    ASSERT_TRUE(PrognoseQsl(QStringLiteral("Ln=0"), QStringLiteral("Merge"), true));
    const std::vector<Line> hand = resistorLines();

    // 1. The result file's list of all components (norm, the stored method):
    // one row per line, its quantity, the single rates and the total.
    const testutil::SylkFile file = resultFile();
    const auto [titleRow, titleCol] = file.find(QRegularExpression("Failure rates for all components"));
    ASSERT_NE(titleRow, 0);
    std::vector<int> rows;
    for (int row = titleRow + 1; row < titleRow + 40; ++row)
        if (file.at(row, 3) == u"HC-R1")
            rows.push_back(row);
    ASSERT_EQ(rows.size(), hand.size());
    double shares = 0;
    for (int row = titleRow + 1; row < titleRow + 40; ++row)
        shares += file.at(row, 15).toDouble();
    for (size_t i = 0; i < hand.size(); ++i) {
        const int row = rows[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(file.at(row, 1).toDouble(), hand[i].quantity);
        // Rates with the decimals of the printed rate line (two below 10, one above).
        EXPECT_NEAR(file.at(row, 12).toDouble(), hand[i].norm.min, 0.051);
        EXPECT_NEAR(file.at(row, 13).toDouble(), hand[i].norm.max, 0.051);
        // plain 3 x 4.764 = 14.3, Kf 47.0, Vne 4.8, sub-list 2 x 6.852 = 13.7
        EXPECT_NEAR(file.at(row, 14).toDouble(), hand[i].quantity * hand[i].norm.mean(), 0.051);
    }
    // The shares of the list (the resistor's lines and the connections of the
    // lists), each with one decimal, add up to the total.
    EXPECT_NEAR(shares, 100, 0.3);

    // 2. The printout: the list by groups and the ranking of the relevant
    // components (limit 0 %: every line), each line with its total.
    const QString text = printedText();
    const QStringList groups = resistorLinesOf(text, QStringLiteral("Component list sorted by groups"));
    ASSERT_EQ(groups.size(), hand.size()) << text.toStdString();
    // A line with stress data of its own is marked "+".
    const QRegularExpression groupLine(R"(^(\d+) HC-R1.* YK [\d.]+/[\d.]+ ([\d ]+(?:\.\d+)?) fit\+?$)");
    for (size_t i = 0; i < hand.size(); ++i) {
        const QRegularExpressionMatch m = groupLine.match(groups[int(i)]);
        ASSERT_TRUE(m.hasMatch()) << groups[int(i)].toStdString();
        EXPECT_EQ(m.captured(1).toDouble(), hand[i].quantity) << groups[int(i)].toStdString();
        EXPECT_NEAR(printed(m.captured(2)), hand[i].quantity * hand[i].norm.mean(), 0.051)
            << groups[int(i)].toStdString();
    }
    // The ranking by share, largest first: Kf 47.0, plain 14.3, sub-list 13.7,
    // Vne 4.8 fit; each share its total of the same total.
    const QStringList ranking = resistorLinesOf(
        text, QStringLiteral("Relevant Components: >= 0 % of total failure rate using YK 70412"));
    ASSERT_EQ(ranking.size(), hand.size()) << text.toStdString();
    const QRegularExpression rankingLine(R"(^(\d+) HC-R1.* YK ([\d.]+)/([\d.]+) fit ([\d.]+) %$)");
    const size_t order[] = {1, 0, 3, 2};
    std::vector<double> percent;
    for (size_t k = 0; k < hand.size(); ++k) {
        const Line& line = hand[order[k]];
        const QRegularExpressionMatch m = rankingLine.match(ranking[int(k)]);
        ASSERT_TRUE(m.hasMatch()) << ranking[int(k)].toStdString();
        EXPECT_EQ(m.captured(1).toDouble(), line.quantity) << ranking[int(k)].toStdString();
        EXPECT_NEAR(m.captured(2).toDouble(), line.quantity * line.norm.min, 0.051 * line.quantity);
        EXPECT_NEAR(m.captured(3).toDouble(), line.quantity * line.norm.max, 0.051 * line.quantity);
        percent.push_back(printed(m.captured(4)));
    }
    // Kf 47.02 fit against plain 14.29 fit: the share in the same ratio (to the
    // decimal each share is printed with).
    const double ratio = hand[1].norm.mean() / (hand[0].quantity * hand[0].norm.mean());
    EXPECT_NEAR(percent[0] / percent[1], ratio, 0.01 * ratio);
}

// A microcircuit larger than the last band of its class in the failure-rate
// list (microprocessors end at 64 bits) takes that band's handbook model, whose
// table ends at 32 bits, and its rate is marked K1Mil in the printout and among
// the remarks of the result file's position table.
TEST_F(MergedComponentLines, AProcessorBeyondTheListTakesTheLastRowMarked)
{
    const QString block = inst.path("mp128.blk");
    testutil::writeFile(block, "Typ=HC-MP128,Q,Bac=1210,Tec=4001,K1=128b,Gec=PGAK,Pin=200,B,Processor of 128 bits\r\n");
    mergeComponents(block);
    storeQlist(QStringLiteral("00000"), {"Typ=MERGE", "Be=A large processor", "Stck=1,Typ=HC-MP128"});
    const QString ini = inst.path("System/tarn.ini");
    ASSERT_TRUE(WriteProfileStr("profil-gl", QString("Mil"), QString("Norm=2,Tu=50,Envm=Gb,Qk1m=B,Spnorm=3"), ini));
    ASSERT_TRUE(WriteProfileStr("profil-sy", QString("Mil"),
                                QString("Pw=ProQs,Qpdr=00300000,Qpsp=0030000,Ld=2,Re=Ref,File=Std"), ini));
    ASSERT_TRUE(PrognoseQsl(QStringLiteral("Ln=0"), QStringLiteral("Mil"), true));

    // Notice 2 5.1 MOS microprocessor, the last row (up to 32 bits): C1 0.56; the
    // junction at Tu 50 + Tref 55 - 40 = 65 deg C; 5.8 Ea 0.35 eV: pi_T =
    // 0.1 exp(0.35/8.617e-5 (1/298 - 1/338)) = 0.50177; 5.9 hermetic pin grid
    // array C2 = 2.8e-4 x 200^1.08 = 0.085448; 5.10 pi_E Gb 0.5, pi_Q B 1.0:
    // (0.56 x 0.50177 + 0.085448 x 0.5) x 1000 = 323.71 fit.
    const double piT = 0.1 * std::exp(0.35 / 8.617e-5 * (1 / 298.0 - 1 / 338.0));
    const double hand = (0.56 * piT + 2.8e-4 * std::pow(200, 1.08) * 0.5) * 1000;
    const QStringList qpo = QString::fromLatin1(testutil::readFile(inst.path("qpo-copy.txt"))).split("\r\n");
    const QStringList positions = qpo.filter(QStringLiteral("HC-MP128"));
    ASSERT_EQ(positions.size(), 1) << qpo.join("\n").toStdString();
    EXPECT_NEAR(::GetParamPair(positions[0], QStringLiteral("Fitm")).valueMin, hand, 0.0005 * hand)
        << positions[0].toStdString();
    EXPECT_EQ(::GetParam(positions[0], QStringLiteral("Bacm")), QStringLiteral("1MPMOS32"));
    EXPECT_TRUE(positions[0].contains(QStringLiteral("Warn=K1Mil"))) << positions[0].toStdString();

    const QString text = printedText();
    EXPECT_TRUE(text.contains(QStringLiteral("MIL-HDBK-217F: K1 beyond the last row of the table, whose constant is used")))
        << text.toStdString();
    const testutil::SylkFile file = resultFile();
    const auto [row, col] = file.find(QRegularExpression(QStringLiteral("^HC-MP128$")));
    ASSERT_NE(row, 0);
    bool marked = false;
    for (int c = col + 1; c < col + 30; ++c)
        marked = marked || file.at(row, c).contains(QStringLiteral("Warn=K1Mil"));
    EXPECT_TRUE(marked);
}

} // namespace mergedlines
