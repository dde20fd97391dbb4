#include "frame/paramstring.h"
#include "report/fehlpos.h"
#include "report/reportfixture.h"

#include <gtest/gtest.h>

using namespace testutil;

namespace {

// A faulty position whose line is longer than a printed line of the error
// list (86 characters): the lines it is printed in.
struct WrapRow {
    const char* name;
    QString line;
    QStringList printed;
};
void PrintTo(const WrapRow& r, std::ostream* os) { *os << r.name; }

class ErrorListWrap : public ReportFixture, public ::testing::WithParamInterface<WrapRow> {};

// The texts drawn on the pages, in order.
QStringList errorListTexts()
{
    QStringList texts;
    for (const QString& l : dumpPages().split(u'\n'))
        if (l.startsWith(QLatin1String("text ")))
            texts << l.sliced(l.indexOf(u' ', 5) + 1);
    return texts;
}

// A line is cut behind a blank at the width, the blank left out and what
// follows kept as it stands; else behind the last blank, comma or hyphen
// within the width, without the blanks at the cut; else at the width. What is
// left is cut again while it is too long.
TEST_P(ErrorListWrap, CutsAPositionLineToTheWidth)
{
    writeFile(tp2 + "/qpo", "Lnr=A1,Typ=BOARD,B,Be=Board\r\n" + GetParam().line.toLatin1() + "\r\n");
    sp.ui().expect(QuestionKind::Message, "12", Answer::button(Mb::Yes));
    sp.ui().expect(QuestionKind::Message, "13", Answer::button(Mb::Yes));
    ASSERT_EQ(FehlPos(runValues, false, QString()), ErrorListAnswer::GoOn);
    const QStringList texts = errorListTexts();
    const qsizetype first = texts.indexOf(GetParam().printed.front());
    ASSERT_GE(first, 0) << texts.join(u'\n').toStdString();
    EXPECT_EQ(texts.mid(first, GetParam().printed.size() + 1),
              GetParam().printed + QStringList{QString(QChar(0x2022)) + " No MIL-HDBK-217F model for the component"});
}

const QString kWrapTail = QStringLiteral(",Q,Bac=4211,F,Err=BacMil,R,Fit=5");

INSTANTIATE_TEST_SUITE_P(
    Rows, ErrorListWrap,
    ::testing::Values(
        // Blanks at the width and behind it: the second line begins with the one
        // behind.
        WrapRow{"blankAtTheWidth", "Stck=1,Typ=" + QString(75, u'A') + "  " + QString(10, u'B') + kWrapTail,
                {"Stck=1,Typ=" + QString(75, u'A'), " " + QString(10, u'B') + kWrapTail}},
        WrapRow{"behindAHyphen", "Stck=1,Typ=" + QString(60, u'A') + "-" + QString(30, u'B') + kWrapTail,
                {"Stck=1,Typ=" + QString(60, u'A') + "-", QString(30, u'B') + kWrapTail}},
        WrapRow{"blanksBeforeTheCut", "Stck=1,Typ=" + QString(60, u'A') + "   " + QString(40, u'B') + kWrapTail,
                {"Stck=1,Typ=" + QString(60, u'A'), QString(40, u'B') + kWrapTail}},
        WrapRow{"noBreakWithinTheWidth", "Typ=" + QString(100, u'A') + ",Stck=1" + kWrapTail,
                {"Typ=" + QString(82, u'A'), QString(18, u'A') + ",Stck=1" + kWrapTail}},
        WrapRow{"cutTwice", "Stck=1,Typ=" + QString(80, u'A') + "-" + QString(90, u'B') + kWrapTail,
                {"Stck=1,", "Typ=" + QString(80, u'A') + "-", QString(86, u'B'), QString(4, u'B') + kWrapTail}}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
