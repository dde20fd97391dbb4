#include "frame/program.h"
#include "frame/workslots.h"
#include "prediction/predfixture.h"
#include "prediction/workpass.h"
#include "qlist/qslfile.h"
#include "report/qpolines.h"

namespace {

class WorkFilePassTest : public PassTest {};

// A pass keeps some lines and writes others; the file it leaves holds each line
// as the line writer writes its text, byte for byte, and the lines it hands on
// answer as the lines read back from that file.
TEST_F(WorkFilePassTest, LeavesTheBytesOfTheLineWriterAndTheLinesOfTheFile)
{
    // Kept: a head with a Latin-1 letter, a line with a code the code page maps
    // (0x80, the euro sign) and one it leaves as it is (0x81).
    testutil::writeFile(dir.filePath(QStringLiteral("qpo")),
                        "Lnr=A1,Typ=\xc4,B,x\r\nStck=1,Typ=\x80\x81,Q,Bac=1\r\nStck=2,Typ=B,Q,Bac=1\r\n"
                        "Stck=3,Typ=C,Qm=Qsl,Err=QslFehlt\r\n");
    const QStringList written{QStringLiteral("Stck=2,Typ=B,Q,Bac=1,R,Fit=1"),
                              QStringLiteral("Stck= 5 ,Typ=\u00e4\u00a0,Q,Bac=1,S,F,Err=9"),
                              QStringLiteral("Stck=6,Typ=\u20ac\u03a9,Q,Bac=1"),
                              QStringLiteral("Stck=7,Typ=\u0090,Q,Bac=1"),
                              QStringLiteral("Stck=8,Typ=D\r\nStck=9,Typ=E"),
                              QString(),
                              QStringLiteral("Stck=1,Q,Bac=5112,R,Fit=0.1") + QString(32100, u'z')};
    QpoLines lines = readQpo();
    QStringList texts;
    {
        WorkFilePass pass(lines);
        const QpoLines& in = pass.in();
        for (qsizetype i : {0, 1}) {
            texts << in.line(i);
            pass.keep(pass.next());
        }
        pass.replace(pass.next(), written[0]);
        for (const QString& line : written.mid(1))
            pass.writeLine(line);
        texts << written;
        texts << in.line(3);
        pass.keep(pass.next());
        ASSERT_TRUE(pass.atEnd());
        pass.finish();
    }
    {
        QslLineWriter reference;
        ASSERT_TRUE(reference.open(dir.filePath(QStringLiteral("expected"))));
        for (const QString& text : texts)
            reference.writeLine(text);
        reference.close();
    }
    EXPECT_EQ(testutil::readFile(dir.filePath(QStringLiteral("qpo"))),
              testutil::readFile(dir.filePath(QStringLiteral("expected"))));

    const QpoLines back = readQpo();
    ASSERT_EQ(lines.size(), back.size());
    auto& w = p().WorkStr;
    for (qsizetype i = 0; i < back.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines.line(i), back.line(i));
        EXPECT_EQ(lines.quantity(i), back.quantity(i));
        EXPECT_EQ(lines.qm(i), back.qm(i));
        EXPECT_EQ(lines.unexpandedSubList(i), back.unexpandedSubList(i));
        QString stc;
        back.split(i, stc);
        const std::array<QString, 8> expected{stc, w[2], w[3], w[4], w[5], w[6], w[7], w[8]};
        lines.split(i, stc);
        EXPECT_EQ((std::array<QString, 8>{stc, w[2], w[3], w[4], w[5], w[6], w[7], w[8]}), expected);
    }
}

} // namespace
