#include "frame/codepage.h"
#include "frame/markers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/workslots.h"
#include "report/fehlpos.h"
#include "report/linefacts.h"
#include "report/qpolines.h"
#include "report/reportfixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace testutil;

namespace {

// The values of every item of key as GetParam gives them one after the
// other, each item taken out with SetParam once it is read.
QStringList lsrValuesByGetParam(const QString& list, const QString& key)
{
    QStringList values;
    QString rest = list;
    for (QString v = ::GetParam(rest, key); !v.isEmpty(); v = ::GetParam(rest, key)) {
        values << v;
        ::SetParam(rest, key, QString());
    }
    return values;
}

// Lists with the items of "Err" and "Warn" at the start, in the middle, at
// the end, none, several, and texts that look like them without being one.
const QStringList kLsrLists{
    QStringLiteral("Err=A"),
    QStringLiteral("Err=A,Typ=X,Warn=W1"),
    QStringLiteral("Typ=X,Err=A,Err=B,Ub=5"),
    QStringLiteral("Typ=X,Ub=5,Err=A"),
    QStringLiteral("Typ=X,Ub=5,Warn=W1,Warn=W2"),
    QStringLiteral("Typ=X,Ub=5"),
    QStringLiteral(""),
    QStringLiteral("XErr=1,Err=A,XWarn=2"),
    QStringLiteral("Typ=Err=1,Be=Warn=2,Err=B"),
    QStringLiteral("Errx=1,Warnung=2,Err=B,Warn=W"),
    QStringLiteral("Err,Warn,Err=B"),
    QStringLiteral("Err= A ,Err=\tB ,Warn= W"),
    QStringLiteral("Err=A,Err=,Err=C,Warn=,Warn=W"),
    QStringLiteral("Ea1=.2,Eam=.4,E=1,Err=A,Err=B") + EndeZeichen,
    QStringLiteral("W,Warn=C2Mil,Err=BacMil,Warn=Stand,") + EndeZeichen,
    QStringLiteral("Err=A,,Err=B,,"),
    QStringLiteral("Err="),
    QStringLiteral(",Err=A"),
    QStringLiteral("Typ=\u20AC,Err=\u00C4,Warn=\u20AC1"),
};

// The values of a key's items, and the first one alone, are what GetParam
// gives, wherever and however often the key stands: in a section of a few
// items and in a whole line (a long item before or behind them).
TEST(LsrItemsOfAKey, AreWhatGetParamGivesOneAfterTheOther)
{
    const QString filler = QStringLiteral("Be=") + QString(80, u'x');
    QStringList lists;
    for (const QString& list : kLsrLists)
        lists << list << filler + u',' + list << list + u',' + filler;
    for (const QString& list : lists) {
        for (const char* name : {"Err", "Warn"}) {
            const QString key = QString::fromLatin1(name);
            EXPECT_EQ(paramValues(list, key), lsrValuesByGetParam(list, key))
                << list.toStdString() << " / " << key.toStdString();
            EXPECT_EQ(firstParamValue(list, key).toString(), ::GetParam(list, key))
                << list.toStdString() << " / " << key.toStdString();
        }
    }
}

// A qpo line, whether it holds individual data alone asked, against what
// its split says: the S section without its "Arx" item holds more than
// commas and blanks.
struct LsrDataRow {
    const char* name;
    QString line;
};
void PrintTo(const LsrDataRow& r, std::ostream* os) { *os << r.name; }

class LsrIndividualData : public ReportFixture, public ::testing::WithParamInterface<LsrDataRow> {};

TEST_P(LsrIndividualData, IsWhatTheSplitsSSectionHolds)
{
    auto qpo = std::make_shared<QpoLines>();
    (void)qpo->appendWritten(GetParam().line); // judged by the line kept
    ASSERT_EQ(qpo->size(), 1);
    auto& w = prog().WorkStr;
    QString Stc;
    qpo->split(0, Stc);
    QString operating = w[Slot::S];
    ::SetParam(operating, QStringLiteral("Arx"), QString());
    const bool expected = !operating.remove(u',').remove(u' ').isEmpty();
    for (int slot = Slot::Ident; slot <= Slot::R; ++slot)
        w[slot] = QStringLiteral("left from before");

    QpoFacts facts(qpo);
    EXPECT_EQ(facts.individualDataOf(0), std::optional<bool>(expected));
    for (int slot = Slot::Ident; slot <= Slot::R; ++slot)
        EXPECT_EQ(w[slot], "left from before") << slot;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LsrIndividualData,
    ::testing::Values(
        LsrDataRow{"headWithoutS", "Lnr=A2,Stck=1,Typ=L,Qm=Qsl,B,Be=List,Code=7,Tec=2"},
        LsrDataRow{"headWithData", "Lnr=A2,Stck=1,Typ=L,Qm=Qsl,S,Tei=40,B,Code=7"},
        LsrDataRow{"headWithArxAlone", "Lnr=A2,Stck=1,Typ=L,Qm=Qsl,S,Arx=1,B,Code=7"},
        LsrDataRow{"headWithEmptyS", "Lnr=A2,Stck=1,Typ=L,Qm=Qsl,S,,B,Code=7"},
        LsrDataRow{"headWithBlanksInS", "Lnr=A2,Qm=Qsl,S, , ,B,Be=x"},
        LsrDataRow{"closingLine", "Lnr=A2,Qm=Ende"},
        LsrDataRow{"closingLineEndingInS", "Lnr=A2,Qm=Ende,S"},
        LsrDataRow{"closingLineWithData", "Lnr=A2,Qm=Ende,S,Tei=1"},
        LsrDataRow{"markerBehindQuantityFirst", "Stck=1,S,Tei=1,Qm=Qsl"},
        LsrDataRow{"markerBehindQuantityInside", "Lnr=A2,Stck=1,S,Tei=1,Qm=Qsl"},
        LsrDataRow{"markerBeforeQuantityLast", "Lnr=A2,Qm=Qsl,S,Stck=1"},
        LsrDataRow{"wideHeadWithData", "Lnr=A2,Typ=\u20AC,Qm=Qsl,S,Tei=5,B,Code=1"},
        LsrDataRow{"wideClosingLine", "Lnr=A2,Typ=\u20AC,Qm=Ende"},
        LsrDataRow{"positionWithData", "Stck=1,Typ=A,Q,Bac=4110,S,Tei=40,R,Fit=1"},
        LsrDataRow{"positionWithoutS", "Stck=1,Typ=A,Q,Bac=4110,R,Fit=1"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(ReportFixture, LsrALineLongerThanLaidOutHasNoIndividualDataAlone)
{
    auto qpo = std::make_shared<QpoLines>();
    (void)qpo->appendWritten("Lnr=A2,Qm=Ende,Be=" + QString(33000, u'x')); // judged by the line kept
    (void)qpo->appendWritten("Lnr=A2,Qm=Qsl,S,Tei=1,Be=" + QString(33000, u'x')); // judged by the line kept
    QpoFacts facts(qpo);
    EXPECT_EQ(facts.individualDataOf(0), std::nullopt);
    EXPECT_EQ(facts.individualDataOf(1), std::nullopt);
}

// A faulty line of qpo: the entry of the error list is the line without its
// first "Aufl" item (as SetParam takes it out), the text of each error code
// and of each warning in their order, and "EndPos".
struct LsrEntryRow {
    const char* name;
    QString line;
};
void PrintTo(const LsrEntryRow& r, std::ostream* os) { *os << r.name; }

class LsrErrorEntry : public ReportFixture, public ::testing::WithParamInterface<LsrEntryRow> {};

QStringList lsrExpectedEntry(const QString& line)
{
    QString shown = line;
    ::SetParam(shown, QStringLiteral("Aufl"), QString());
    QStringList entry{shown};
    for (const QString& code : lsrValuesByGetParam(line, QStringLiteral("Err")))
        entry << QChar(149) + QStringLiteral(" ") + errorCodeText(code);
    for (const QString& code : lsrValuesByGetParam(line, QStringLiteral("Warn")))
        entry << QChar(187) + QStringLiteral(" ") + errorCodeText(code);
    entry << QStringLiteral("EndPos");
    // As the file gives the lines back.
    for (QString& l : entry)
        l = fromAnsi(toAnsi(l));
    return entry;
}

TEST_P(LsrErrorEntry, ShowsTheLineWithoutAuflAndEachCode)
{
    const QString line = GetParam().line;
    writeFile(tp2 + "/qpo", "Lnr=A1,Typ=TOP,B,Be=Top\r\n" + toAnsi(line) + "\r\n");
    ASSERT_EQ(FehlPos(runValues, true, dir.filePath(QStringLiteral("errors.txt"))), ErrorListAnswer::GoOn);
    const QStringList written =
        fromAnsi(readFile(tp2 + "/fehl")).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(written, lsrExpectedEntry(line));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LsrErrorEntry,
    ::testing::Values(
        LsrEntryRow{"noAufl", "Stck=1,Typ=A,Q,Bac=4211,F,Err=BacMil,R,Fit=5"},
        LsrEntryRow{"auflFirst", "Aufl=ja,Stck=1,Typ=A,Q,Bac=4211,F,Err=BacMil,R,Fit=5"},
        LsrEntryRow{"auflInside", "Stck=1,Typ=A,Aufl=ja,Q,Bac=4211,F,Err=BacMil,R,Fit=5"},
        LsrEntryRow{"auflLast", "Stck=1,Typ=A,Q,Bac=4211,F,Err=BacMil,R,Fit=5,Aufl=ja"},
        LsrEntryRow{"auflLastBeforeEmptyItem", "Stck=1,Typ=A,Q,Bac=4211,F,Err=BacMil,R,Fit=5,Aufl=ja,"},
        LsrEntryRow{"auflTwice", "Stck=1,Aufl=1,Typ=A,Q,Bac=4211,F,Err=BacMil,Aufl=2"},
        LsrEntryRow{"auflEmpty", "Stck=1,Typ=A,Aufl=,Q,Bac=4211,F,Err=BacMil"},
        LsrEntryRow{"auflLookAlikes", "Stck=1,Typ=Aufl=1,XAufl=2,Aufl,Q,Bac=4211,F,Err=BacMil"},
        LsrEntryRow{"errFirstOfSeveral", "Err=BacMil,Stck=1,Typ=A,Q,Bac=4211,F,Err=C2Mil,R,Err=Stand,Fit=5"},
        LsrEntryRow{"errLast", "Stck=1,Typ=A,Q,Bac=4211,R,Fit=5,F,Err=BacMil"},
        LsrEntryRow{"errLookAlikes", "Stck=1,Typ=Err=1,XErr=2,Errx=3,Q,Bac=4211,F,Err=BacMil,Ea1=.2"},
        LsrEntryRow{"errAndWarnings", "Stck=1,Warn=C2Mil,Typ=A,F,Err=BacMil,Warn=K1Mil,R,Fit=5,Warn=Stand"},
        LsrEntryRow{"emptyWarnFirst", "Stck=1,Typ=A,F,Warn=,Err=BacMil,Warn=K1Mil"},
        LsrEntryRow{"wideLine", "Stck=1,Typ=\u20AC,Aufl=ja,F,Err=BacMil,Warn=C2Mil"}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
