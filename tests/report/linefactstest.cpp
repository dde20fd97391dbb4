#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/workslots.h"
#include "printing/printjob.h"
#include "report/btgruppen.h"
#include "report/commas.h"
#include "report/linefacts.h"
#include "report/pfui.h"
#include "report/qpolines.h"
#include "report/reportfixture.h"
#include "report/reporttext.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace testutil;

namespace {

struct FactsCase {
    const char* name;
    QString line;
};

void PrintTo(const FactsCase& c, std::ostream* os)
{
    *os << c.name;
}

class LineFactsOfALine : public ReportFixture, public ::testing::WithParamInterface<FactsCase> {};

// The facts of a line are what the sections' own look-ups in its split give,
// and asking for them leaves the work strings alone.
TEST_P(LineFactsOfALine, AreWhatTheLookUpsOfTheSplitGive)
{
    auto qpo = std::make_shared<QpoLines>();
    (void)qpo->appendWritten(GetParam().line); // judged by the lines kept
    ASSERT_EQ(qpo->size(), 1);

    auto& w = prog().WorkStr;
    QString Stc;
    qpo->split(0, Stc);
    const QString Q = w[Slot::Q], S = w[Slot::S], F = w[Slot::F], R = w[Slot::R], Ident = w[Slot::Ident];
    for (int slot = Slot::Ident; slot <= Slot::R; ++slot)
        w[slot] = QStringLiteral("left from before");

    QpoFacts facts(qpo);
    const LineFacts* f = facts.of(0);
    ASSERT_NE(f, nullptr);
    for (int slot = Slot::Ident; slot <= Slot::R; ++slot)
        EXPECT_EQ(w[slot], "left from before") << slot;

    EXPECT_EQ(f->quantity, numParam(Stc, "Stck"));
    EXPECT_EQ(f->bac(), ::GetParam(Q, "Bac"));
    EXPECT_EQ(f->identityBlank, Ident.trimmed().isEmpty());
    EXPECT_EQ(f->mainPathQuantity, f->summary() ? numParam(R, "Stck_Hw") : 0);
    EXPECT_EQ(f->onMainPath, ::GetParam(R, "Nbw").isEmpty());
    QString operating = S;
    ::SetParam(operating, "Arx", QString());
    EXPECT_EQ(f->operatingData, !operating.trimmed().remove(u',').isEmpty());
    QStringList errors;
    QString rest = F;
    for (QString code = ::GetParam(rest, "Err"); !code.isEmpty(); code = ::GetParam(rest, "Err")) {
        errors << code;
        ::SetParam(rest, "Err", QString());
    }
    EXPECT_EQ(f->errors(), errors);
    for (size_t k = 1; k <= 3; ++k) {
        const ParamPair r = GetParamPair(R, kResultKeys[k]);
        EXPECT_EQ(double(f->rateMin[k]), r.valueMin) << k;
        EXPECT_EQ(double(f->rateMax[k]), r.valueMax) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineFactsOfALine,
    ::testing::Values(
        FactsCase{"computedPosition", "Stck=2,Typ=B0001,Sl=R1 R2,Q,Bac=4110,Tec=1000,S,Arx=3,R,Nev=2,Fit=1.5/2,Fitm=0.25"},
        FactsCase{"summaryPosition", "Stck=17,Q,Bac=5112,R,Fit=0.1/0.2,Tb=40,Stck_Hw=3,Nbw=true"},
        FactsCase{"blankIdentityOtherCode", "Stck=17,  ,Q,Bac=5111,R,Stck_Hw=3"},
        FactsCase{"errorsUpToTheFirstEmptyOne", "Stck=1,Typ=A,F,Err=BacSin,Warn=W,Err= XMil ,Err=,Err=Late,R,Fit=1"},
        FactsCase{"lastErrorWithEndMark", "Stck=1,Typ=A,R,Fit=1,F,Err=A1,Err=B2\u00fe"},
        FactsCase{"lastRateWithEndMark", "Stck=1,Typ=A,R,Fita=3/4\u00fe"},
        FactsCase{"keysInsideOtherItems", "Stck=1,Typ=A,Q,XBac=9,Bac=,R,NFit=7,Fit= 2 / 5 ,Fit=9,Fitax=1,Fita"},
        FactsCase{"keyWithoutValueAtTheEnd", "Stck=1,Typ=A,R,Fit=\u00fe"},
        FactsCase{"operatingDataOfBlanksAndCommas", "Stck=1,Typ=A,S,Arx=2, , ,R,Fit=1"},
        FactsCase{"operatingDataOfATab", "Stck=1,Typ=A,S,\t,R,Fit=1"},
        FactsCase{"operatingData", "Stck=1,Typ=A,S,Tei=40,Arx=1,R,Fit=1"},
        FactsCase{"quantityInside", "Typ=X,Stck= 3.5 ,Q,Bac=1"},
        FactsCase{"noQuantity", "Typ=X,Q,Bac=1,R,Fitm=1E+3/2e3"},
        FactsCase{"subListHead", "Lnr=A3,Stck=4,Typ=L1,Qm=Qsl,B,Be=List"},
        FactsCase{"closingLine", "Lnr=A3,Qm=Ende"},
        FactsCase{"empty", ""}),
    [](const ::testing::TestParamInfo<FactsCase>& param) { return std::string(param.param.name); });

// The facts of many lines of one qpo, asked in one order and then in the
// other, are each what the facts of that line alone are: every line keeps its
// own quantity, rates, flags, codes and quantity on the main path, and a line
// asked again reads as it did, not as the line asked before it.
TEST_F(ReportFixture, TheFactsOfManyLinesAreEachThoseOfTheLineAlone)
{
    const QStringList lines{"Stck=2,Typ=B0001,Sl=R1 R2,Q,Bac=4110,Tec=1000,S,Arx=3,R,Nev=2,Fit=1.5/2,Fitm=0.25",
                            "Stck=17,Q,Bac=5112,R,Fit=0.1/0.2,Tb=40,Stck_Hw=3,Nbw=true",
                            "Stck=1,Typ=A,F,Err=BacSin,Warn=W,Err= XMil ,Err=,Err=Late,R,Fit=1",
                            "Stck=5,Q,Bac=5112,R,Fit=0.3/0.4,Stck_Hw=7",
                            "Stck=1,Typ=A,S,Tei=40,Arx=1,R,Fit=1,F,Err=A1,Err=B2",
                            "Stck=3,Typ=C,Q,Bac=4110,S, , ,R,Fita=3/4",
                            "Lnr=A3,Stck=4,Typ=L1,Qm=Qsl,B,Be=List",
                            "Stck=9,Typ=D,Q,Bac=0511,S,\t,R,Fitm=1E+3/2e3,Nbw=x",
                            "Lnr=A3,Qm=Ende"};
    auto qpo = std::make_shared<QpoLines>();
    for (const QString& line : lines)
        (void)qpo->appendWritten(line); // judged by the lines kept
    ASSERT_EQ(qpo->size(), lines.size());

    // What each line's facts are on their own, made before any of the many
    // (the codes copied: the facts point into the table that made them).
    struct Alone {
        LineFacts facts;
        QString bac;
        QStringList errors;
        bool summary;
    };
    std::vector<Alone> alone;
    for (const QString& line : lines) {
        auto one = std::make_shared<QpoLines>();
        (void)one->appendWritten(line); // judged by the lines kept
        QpoFacts facts(one);
        const LineFacts* f = facts.of(0);
        ASSERT_NE(f, nullptr) << line.toStdString();
        alone.push_back({*f, f->bac(), f->errors(), f->summary()});
    }

    QpoFacts facts(qpo);
    std::vector<qsizetype> order;
    for (qsizetype i = 0; i < qpo->size(); ++i)
        order.push_back(i);
    for (qsizetype i = qpo->size() - 1; i >= 0; --i)
        order.push_back(i);
    for (const qsizetype i : order) {
        SCOPED_TRACE(lines[i].toStdString());
        const LineFacts* f = facts.of(i);
        ASSERT_NE(f, nullptr);
        const Alone& a = alone[size_t(i)];
        EXPECT_EQ(f->quantity, a.facts.quantity);
        EXPECT_EQ(f->mainPathQuantity, a.facts.mainPathQuantity);
        EXPECT_EQ(f->bac(), a.bac);
        EXPECT_EQ(f->errors(), a.errors);
        EXPECT_EQ(f->summary(), a.summary);
        EXPECT_EQ(f->identityBlank, a.facts.identityBlank);
        EXPECT_EQ(f->onMainPath, a.facts.onMainPath);
        EXPECT_EQ(f->individualData, a.facts.individualData);
        EXPECT_EQ(f->operatingData, a.facts.operatingData);
        for (size_t k = 1; k <= 3; ++k) {
            EXPECT_EQ(f->rateMin[k], a.facts.rateMin[k]) << k;
            EXPECT_EQ(f->rateMax[k], a.facts.rateMax[k]) << k;
        }
    }
}

// One pass for several keys gives what GetParam gives for each of them.
TEST(LookUpParams, GiveWhatGetParamGives)
{
    const QStringList lists{"Fit=1", "XFit=1,Fit=2,Fit=3", "Fitx=1,Fit= 4 ,Nbw=true", "a,Fit,Fit=5", "Fit=,Fit=6",
                            "Fit=7\u00fe", "Fit=8\u00fe,Nbw=1", "Fit=\u00fe", "Fit=a=b,Nbw", "Nbw=1,", ",Fit=9,",
                            "", ",", "Fit", "=Fit=1,Fit=2", "Fitm=1/2,Fita=3,Fit=4,Stck_Hw=7,Nbw= x \u00fe",
                            // Keys and items beginning beyond ASCII (the pi mark).
                            "\u00e3=1,\u00e3s=2,\u00e3t=3,\u00e3t=4", "\u00e4t=1,\u00e3tx=2,Fit=3\u00fe",
                            // Values with whitespace around them, and without.
                            "Fit=\t1/2\t,Nbw=\u00a0x", "Fit=1\u00a0,Nbw=\r", "Fit= 7 ,Nbw=~", "Fit=!\u00fe,Nbw=\u007f",
                            // A key of one letter, and keys and items of one first letter.
                            "Ar=2,A=1", "A,A=,Tbv=1,A=5,T=2,Tb=3", "Tref=1,Tb,Tbx=2,Tb=4,Ab=1,A=7\u00fe", "A=\u00fe",
                            // The key's item first, with the value up to its comma or the end mark.
                            "Tb= 3 \u00fe", "Tb==,Tb=2", "A=1=2,A=3", "Nbw=\u00fe,Nbw=1", "Tb=,Tb=5"};
    for (const QString& list : lists) {
        std::array<ParamLookUp, 8> keys{{{u"Fit", {}},
                                         {u"Fita", {}},
                                         {u"Fitm", {}},
                                         {u"Nbw", {}},
                                         {u"Stck_Hw", {}},
                                         {u"\u00e3t", {}},
                                         {u"A", {}},
                                         {u"Tb", {}}}};
        ASSERT_TRUE(lookUpParams(list, keys.data(), keys.size()));
        for (const ParamLookUp& k : keys)
            EXPECT_EQ(k.value.toString(), GetParam(list, k.key.toString())) << list.toStdString() << " " << k.key.toString().toStdString();
        // Each key alone, as most look-ups ask, whether the first item is its or not.
        for (const ParamLookUp& k : keys) {
            ParamLookUp alone{k.key, u"left"};
            ASSERT_TRUE(lookUpParams(list, &alone, 1));
            EXPECT_EQ(alone.value.toString(), GetParam(list, k.key.toString()))
                << "alone: " << list.toStdString() << " " << k.key.toString().toStdString();
        }
    }
    std::array<ParamLookUp, 1> tooLong{{{u"Fit", u"left"}}};
    EXPECT_FALSE(lookUpParams(QString(32001, u'x'), tooLong.data(), 1));
}

// Taking keys out in one pass leaves what SetParam leaves, key after key.
TEST(RemoveParams, LeavesWhatSetParamLeaves)
{
    const QStringList lists{"Fit=1", "a=1,Fit=1", "a=1,Fit=1,", "Fit=1,", "a=1,Fit=1,,", "a,,Fit=1", "Fit=1,Nev=2,",
                            "Nev=2,Fit=1,", "XFit=1,Fit=2,Fit=3", "Fit,Fit=,a", "Tur=1,b=2,Nev=3\u00fe", "", ",", ",,",
                            "Fitm=1,Fita=2,Fit=3,Tur=4,Nev=5", "a=1,Fit=1,,Nev=2,", "=Fit=1,Fit=2", "Fita=1/2,Fitx=3"};
    for (const QString& list : lists) {
        QString expected = list;
        SetParam(expected, "Nev,Tur,Fit,Fita,Fitm", QString());
        QString taken = list;
        ASSERT_TRUE(removeParams(taken, {u"Nev", u"Tur", u"Fit", u"Fita", u"Fitm"}));
        EXPECT_EQ(taken, expected) << list.toStdString();
        expected = list;
        SetParam(expected, "Fit", QString());
        taken = list;
        ASSERT_TRUE(removeParams(taken, {u"Fit"}));
        EXPECT_EQ(taken, expected) << list.toStdString();
        // The same behind a text that is there already.
        QString behind = QStringLiteral("Typ=B1,");
        ASSERT_TRUE(appendWithoutParams(behind, list, {u"Fit"}));
        EXPECT_EQ(behind, QStringLiteral("Typ=B1,") + expected) << list.toStdString();
    }
    // Other sets of keys over lists whose items begin alike: keys of one
    // first letter and of first letters a table of their last five bits puts
    // together ("A", "a" and "!"), keys that begin as another ends, keys named
    // twice, and the empty items behind keys taken out in another
    // order than they stand.
    const QStringList alike{"Bac=1,Tec=2,Gec=3,Pin=4", "Pin=4,Gec=3,Tec=2,Bac=1,", "Bac=1,,Pin=2,", "Tec=2,x,Bac=1,,",
                            "a=1,A=2,!=3,A=4,a=5", "A=1,,a=2,", "Ab=1,A=2,Abc=3,Ab=4", "=1,A=2,=3", "Pin=1,Pin=2,Pin=3,",
                            "x,Bac=1,,Tec=2,,", "Bac,Bac=,Bac=1,Tec=", "Gec=1,Pin=2,,,", "A=1,b=2,Ab=3,,"};
    // Each list of keys a variable of its own: its characters live as long.
    const std::initializer_list<QStringView> classKeys{u"Bac", u"Tec", u"Gec", u"Pin"}, pinBac{u"Pin", u"Bac"},
        oneLetters{u"A", u"a", u"!"}, prefixes{u"Ab", u"A", u"Abc"}, twice{u"Pin", u"Pin"};
    const std::vector<std::pair<QString, std::initializer_list<QStringView>>> keySets{
        {"Bac,Tec,Gec,Pin", classKeys}, {"Pin,Bac", pinBac}, {"A,a,!", oneLetters},
        {"Ab,A,Abc", prefixes},         {"Pin,Pin", twice}};
    for (const QString& list : alike + lists) {
        for (const auto& [named, keys] : keySets) {
            QString expected = list;
            SetParam(expected, named, QString());
            QString taken = list;
            ASSERT_TRUE(removeParams(taken, keys));
            EXPECT_EQ(taken, expected) << list.toStdString() << " without " << named.toStdString();
            QString behind = QStringLiteral("Typ=B1,");
            ASSERT_TRUE(appendWithoutParams(behind, list, keys));
            EXPECT_EQ(behind, QStringLiteral("Typ=B1,") + expected) << list.toStdString() << " without " << named.toStdString();
        }
    }
    QString tooLong(32001, u'x');
    EXPECT_FALSE(removeParams(tooLong, {u"Fit"}));
    EXPECT_EQ(tooLong, QString(32001, u'x'));
    QString kept = QStringLiteral("a");
    EXPECT_FALSE(appendWithoutParams(kept, tooLong, {u"Fit"}));
    EXPECT_EQ(kept, QStringLiteral("a"));
}

// Whether a line holds individual data, asked alone (as the totals ask it of
// the head and closing lines of sub-lists), is what its facts say, asked
// before its facts are made or after, and the work strings are left alone; a
// line too long for facts has no answer either.
TEST_F(ReportFixture, IndividualDataAskedAloneIsThatOfTheFacts)
{
    const QStringList lines{"Lnr=A3,Stck=4,Typ=L1,Qm=Qsl,B,Be=List",
                            "Lnr=A3,Stck=4,Typ=L1,Qm=Qsl,S,Arx=2,B,Be=List",
                            "Lnr=A3,Stck=4,Typ=L1,Qm=Qsl,S,Arx=2, , ,B,Be=List",
                            "Lnr=A4,Stck=2,Typ=L2,Qm=Qsl,S,Tei=40,Arx=1",
                            "Lnr=A5,Stck=1,Qm=Qsl,S,\t",
                            "Stck=3,Typ=L6,Qm=Qsl,S,Ub=5,Err=QslNf",
                            "Stck=1,Typ=A,S,Tei=40,Arx=1,R,Fit=1",
                            "Stck=3,Typ=C,Q,Bac=4110,S, , ,R,Fita=3/4",
                            "Lnr=A3,Qm=Ende",
                            "Lnr=A3,Qm=Ende,S,Tei=1",
                            "Stck=1,Qm=Qsl,Typ=X,S,Tei=2,Be=" + QString(33000, u'x')};
    auto qpo = std::make_shared<QpoLines>();
    for (const QString& line : lines)
        (void)qpo->appendWritten(line); // judged by the lines kept
    ASSERT_EQ(qpo->size(), lines.size());
    auto& w = prog().WorkStr;
    for (int slot = Slot::Ident; slot <= Slot::R; ++slot)
        w[slot] = QStringLiteral("left from before");
    QpoFacts alone(qpo), after(qpo), truth(qpo);
    for (qsizetype i = 0; i < qpo->size(); ++i) {
        const LineFacts* f = truth.of(i);
        const std::optional<bool> expected = f ? std::optional<bool>(f->individualData) : std::nullopt;
        EXPECT_EQ(alone.individualDataOf(i), expected) << lines[i].toStdString();
        ASSERT_EQ(after.of(i) != nullptr, f != nullptr);
        EXPECT_EQ(after.individualDataOf(i), expected) << lines[i].toStdString();
        // The line's facts are still made in full when a section asks them.
        const LineFacts* late = alone.of(i);
        ASSERT_EQ(late != nullptr, f != nullptr);
        if (late) {
            EXPECT_EQ(late->quantity, f->quantity) << lines[i].toStdString();
        }
    }
    for (int slot = Slot::Ident; slot <= Slot::R; ++slot)
        EXPECT_EQ(w[slot], "left from before") << slot;
}

TEST_F(ReportFixture, ALineTooLongForSureLookUpsHasNoFacts)
{
    auto qpo = std::make_shared<QpoLines>();
    // Judged by the lines kept.
    (void)qpo->appendWritten("Stck=1,Typ=X,Q,Bac=1,Be=" + QString(33000, u'x') + ",R,Fit=1");
    QpoFacts facts(qpo);
    EXPECT_EQ(facts.of(0), nullptr);
}

// The split a section left pending is done when the section finishes; a
// section left by an error splits nothing, as a split can fail and ask the
// user while the error is on its way.
TEST_F(ReportFixture, APendingSplitIsDoneOnlyWhenTheSectionFinishes)
{
    QpoLines qpo;
    // Judged by the lines kept.
    (void)qpo.appendWritten(QStringLiteral("Stck=2,Typ=B0001,Q,Bac=4110,S,Tei=40,R,Fit=1.5/2"));
    auto& w = prog().WorkStr;
    for (const bool finished : {false, true}) {
        SCOPED_TRACE(finished ? "finished" : "leftByAnError");
        w[Slot::Q] = QStringLiteral("left from before");
        try {
            PendingSplit split(qpo);
            split.set(0);
            if (finished)
                split.finish();
            throw TarnError(QStringLiteral("section broken off"), 5);
        } catch (const TarnError&) {
        }
        EXPECT_EQ(w[Slot::Q], finished ? QStringLiteral("Bac=4110") : QStringLiteral("left from before"));
    }
}

// The positions of qpo into their group files, and each group's lines merged
// into the component and ranking files, as the report's closing sections do.
void groupAndRankComponents(const RunValues& run, double& unassigned)
{
    GruppenDateien(unassigned);
    ComponentRankingFiles files;
    files.open();
    for (int n = 1; n <= 99; ++n) {
        const QString name = scratchFile(Slot::Tp2, QStringLiteral("gr.") + QString::number(n));
        if (groupFileExists(name))
            PfuiBtDatei(run, name, files);
    }
    files.close();
}

// The group files that a report keeps in memory give the component lists, the
// merged group lines and the ranking files that the files in Tp2 give.
TEST_F(ReportFixture, KeptGroupFilesGiveWhatTheFilesGive)
{
    const QString qpoText =
        "Lnr=A1,Typ=TOP\r\n"
        "Lnr=A2,Stck=3,Typ=SUB,Qm=Qsl,Aufl=ja\r\n"
        "Stck=2,Typ=A,Q,Bac=4111,R,Fit=2/4\r\n"
        "Stck=1,Yk=X1,Typ=B,Q,Bac=4111,S,Tei=40,R,Fit=15/25\r\n"
        "Lnr=A2,Qm=Ende\r\n"
        "Stck=3,Typ=A,Q,Bac=4111,R,Fit=2/4\r\n"
        "Stck=1,Typ=A,Q,Bac=4111,S,Kf=10,R,Fit=20/40\r\n"
        "Stck=1,Yk=X1,Typ=other,Q,Bac=4111,S,Tei=40,Xyz=1,R,Fit=15/25\r\n"
        "Stck=1,Yk=X1,Q,Bac=4111,S,Tei=60,R,Fit=15/25\r\n"
        "Stck=0.5,Typ=C,Q,Bac=0511,R,Fit=1\r\n"
        "Stck=1,Typ=D,Q,Bac=5,R,Fit=1\r\n"
        "Stck=2,Typ=NOCLASS,R,Fit=1\r\n"
        "Typ=LATE,Stck=2,Q,Bac=4111,R,Fit=1\r\n";
    writeFile(tp2 + "/qpo", qpoText.toLatin1());
    reportState().FitSumOk[1] = {100, 80, 120};

    struct Outcome {
        double unassigned = 0;
        QByteArray records;
        QByteArray filebts, pfuibts;
    };
    const double top = printState().currentY;
    auto runComponentLists = [&](bool kept) {
        std::unique_ptr<KeptGroupFiles> groups;
        if (kept)
            groups = std::make_unique<KeptGroupFiles>();
        Outcome o;
        printState().PrPuffer.clear();
        printState().currentY = top;
        groupAndRankComponents(runValues, o.unassigned);
        DruckBtGruppen(runValues, o.unassigned, false, false, false);
        o.records = printState().PrPuffer;
        o.filebts = readFile(tp2 + "/filebts");
        o.pfuibts = readFile(tp2 + "/pfuibts");
        return o;
    };
    const Outcome fromFiles = runComponentLists(false);
    const Outcome inMemory = runComponentLists(true);
    EXPECT_EQ(inMemory.unassigned, fromFiles.unassigned);
    EXPECT_EQ(inMemory.filebts.toStdString(), fromFiles.filebts.toStdString());
    EXPECT_EQ(inMemory.pfuibts.toStdString(), fromFiles.pfuibts.toStdString());
    EXPECT_EQ(inMemory.records, fromFiles.records);
    // The merged components, the group of one digit ("gr.5", merged but not
    // listed) and the group "05" (listed but not merged) are all there.
    EXPECT_TRUE(fromFiles.filebts.contains("Stck=9,Typ=A"));
    // A's position of another rate keeps a line of its own.
    EXPECT_TRUE(fromFiles.filebts.contains("Stck=1,Typ=A,Q,Bac=4111,S,Kf=10,R,Fit=20/40"));
    EXPECT_TRUE(fromFiles.filebts.contains("Typ=D"));
    EXPECT_FALSE(fromFiles.filebts.contains("Typ=C"));
    EXPECT_TRUE(fromFiles.records.contains(" C,"));
    EXPECT_FALSE(fromFiles.records.contains(" D,"));
    // Kept in memory, nothing is written to Tp2.
    EXPECT_TRUE(QDir(tp2).entryList({"gr.*"}, QDir::Files).isEmpty());
    EXPECT_EQ(keptGroupFiles(), nullptr);
}

} // namespace

namespace {

// While a report runs, the merge of a group's lines takes the rates of each line
// from the report's facts of qpo: every method's lower and upper rate decides
// apart, at single precision, as reading the group file does.
TEST_F(ReportFixture, MergeInAReportTakesTheRatesOfEveryMethodFromTheFacts)
{
    const QString qpoText = "Lnr=A1,Typ=TOP\r\n"
                            "Stck=2,Typ=A,Q,Bac=4111,R,Fit=2/4,Fita=1/3,Fitm=5/7\r\n"
                            "Stck=1,Typ=A,Q,Bac=4111,R,Fit=2/5,Fita=1/3,Fitm=5/7\r\n"
                            "Stck=1,Typ=A,Q,Bac=4111,R,Fit=2/4,Fita=1/2,Fitm=5/7\r\n"
                            "Stck=1,Typ=A,Q,Bac=4111,R,Fit=2/4,Fita=1/3,Fitm=6/7\r\n"
                            "Stck=3,Typ=A,Q,Bac=4111,R,Fit=2/4,Fita=1/3,Fitm=5/7\r\n"
                            // 2.0000001 is 2 at single precision (the next single above 2 is
                            // 2 + 2^-22 = 2.00000024): the same rate, so it joins.
                            "Stck=1,Typ=A,Q,Bac=4111,R,Fit=2.0000001/4,Fita=1/3,Fitm=5/7\r\n";
    writeFile(tp2 + "/qpo", qpoText.toLatin1());
    reportState().FitSumOk[1] = {100, 80, 120};

    auto componentFile = [&](bool inReport) {
        std::optional<KeptQpoLines> keptQpo;
        std::unique_ptr<KeptGroupFiles> groups;
        if (inReport) {
            keptQpo.emplace();
            groups = std::make_unique<KeptGroupFiles>();
        }
        double unassigned = 0;
        groupAndRankComponents(runValues, unassigned);
        return QString::fromLatin1(readFile(tp2 + "/filebts")).split("\r\n", Qt::SkipEmptyParts);
    };
    const QStringList fromFiles = componentFile(false);
    const QStringList inReport = componentFile(true);
    EXPECT_EQ(inReport, fromFiles);
    // 2 + 3 + 1 of the first rates; each line of another rate in one bound of
    // one method stays apart.
    ASSERT_EQ(inReport.size(), 4) << inReport.join('\n').toStdString();
    EXPECT_TRUE(inReport[0].startsWith("Stck=6,Typ=A,Q,Bac=4111,R,Fit=2/4,Fita=1/3,Fitm=5/7"));
    EXPECT_TRUE(inReport[1].startsWith("Stck=1,Typ=A,Q,Bac=4111,R,Fit=2/5,"));
    EXPECT_TRUE(inReport[2].startsWith("Stck=1,Typ=A,Q,Bac=4111,R,Fit=2/4,Fita=1/2,"));
    EXPECT_TRUE(inReport[3].startsWith("Stck=1,Typ=A,Q,Bac=4111,R,Fit=2/4,Fita=1/3,Fitm=6/7"));
}

} // namespace

// The search through a rare character finds what contains finds, wherever
// the needle stands and however often the character stands elsewhere.
TEST(HoldsText, FindsWhatContainsFinds)
{
    const QStringList texts{"ARBew=1",      "x,ARBew=",    "ARBew",        "RBew=1",      "w,ww,ARBew=,w",
                            "ARBeARBew=",   "ARBew,ARBew=", "",             "w",           "ARBEw=",
                            "Sl=R1,Bac=4110,Tec=1000,Vf=0,Pin=2,Umax=50,Inen=.1,Tur=40,Ar=0.5/1.5,ARBew=1.2"};
    for (const QString& text : texts)
        EXPECT_EQ(holdsText(text, u"ARBew=", 4), text.contains(u"ARBew=")) << text.toStdString();
    for (const QString& text : {QStringLiteral("Arx=1"), QStringLiteral("x,Arx"), QStringLiteral("Ar,x"),
                                QStringLiteral("Ub=1,Arx"), QStringLiteral("Arx"), QStringLiteral("xx")}) {
        EXPECT_EQ(holdsText(text, u"Arx", 2), text.contains(u"Arx")) << text.toStdString();
        EXPECT_EQ(holdsText(text, u"Arx=", 2), text.contains(u"Arx=")) << text.toStdString();
    }
}

// The commas of a line, found a block of characters a step, are those a
// character-by-character walk finds, in the blocks and in the rest behind
// the last whole block, of one-byte and two-byte characters alike.
TEST(Commas, FoundWhereTheyStand)
{
    auto commasOf = [](const QString& line) {
        std::vector<qsizetype> at;
        for (qsizetype k = 0; k < line.size(); ++k)
            if (line[k] == u',')
                at.push_back(k);
        at.push_back(line.size());
        return at;
    };
    for (int length = 0; length <= 70; ++length) {
        for (const int every : {1, 2, 3, 7, 16, 17, 100}) {
            QString plain(length, u'a');
            for (int k = every - 1; k < length; k += every)
                plain[k] = u',';
            // A two-byte character whose low byte is that of a comma is none.
            QString wide = plain;
            if (length > 5 && wide[5] != u',')
                wide[5] = QChar(0x2C2C);
            const QByteArray bytes = plain.toLatin1();
            Commas<uchar> narrowCommas(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
            for (const qsizetype at : commasOf(plain))
                EXPECT_EQ(narrowCommas.next(), at) << length << " " << every;
            Commas<char16_t> wideCommas(reinterpret_cast<const char16_t*>(wide.constData()), wide.size());
            for (const qsizetype at : commasOf(wide))
                EXPECT_EQ(wideCommas.next(), at) << length << " " << every;
        }
    }
}
