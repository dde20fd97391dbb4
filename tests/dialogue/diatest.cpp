/*
 * Tests the dialogue layer: the DIN input screens, DIK key-choice screens and BTX text pages of
 * frmDia, and the DiaDIN and DiaDIK calls. A scripted UI gets each question, inspects or clicks
 * the screen built for it and returns an answer. The Dialogue fixture writes a language file with
 * several chapters and points LangDir and Cf at it, so each test only names a file and a chapter.
 * The tests check the return values: 0 when a screen ends normally, 1 on cancel and 2 for DIK's
 * BACK button. They also check the in/out strings kz, startBis, anEin and ret, and the cases that
 * throw TarnError. Text-page tests cover row layout, scrolling past 20 lines and record counts
 * taken from listing and record files.
 */
#include "dialogue/dia.h"
#include "frame/workslots.h"
#include "diatestutil.h"
#include "frame/errors.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "report/listing.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace dtest;

namespace {

// A small language directory with the chapters the tests ask.
class Dialogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        Program& p = sp.program();
        p.LangDir = QStringLiteral("dd\\");
        p.Cf = QStringLiteral("De=dd\\,Tp1=tp1");
        QDir(d.dir.path()).mkpath(QStringLiteral("tp1"));
        d.write(QStringLiteral("dd/btx/t.dia"),
                oemFile({head("excl"), "ITest.", "*" + Mk + "BX__" + Cl + " Variante X.", "*" + Mk + "BY__" + Cl + " Variante Y.",
                         "*Weiter mit <ENTER>.",
                         head("esc"), "*Typ " + Mk + "E0xxxxxxxx1" + Cl + ".", "*Bem " + Mk + "E2xxxxxxxx1" + Cl + ".",
                         "*" + Mk + "BT__" + Cl + " T.", "*Abbruch mit <ESC>.",
                         head("noesc"), "*Abbruch mit <ESC>.", "*Typ " + Mk + "E0xxxxxxxx1" + Cl + ".",
                         head("db"), "*Datenbank RET$, nicht RET$.", "SWeiter mit <ENTER>" + Seg + "Neu with <CREATE>" + Seg +
                                                                          "Abbruch mit <ESC>.",
                         head("keys"), "*" + Mk + "A1. eins.", "*" + Mk + "A2. zwei.", "*" + Mk + "A3. drei.",
                         "STaste mit Kennzeichen.",
                         head("last")}));
    }

    testutil::ScriptedProgram sp;
    DiaDir d;
    // The dialogue path has backslashes and no extension; the scripted questions name it relative
    // to LangDir, followed by # and the chapter.
    QString t = QStringLiteral("dd\\btx\\t");
};

// ---- missing files and chapters

struct MissingRow {
    const char* name;
    QString file;
    QString kap;
};
// Names each case in gtest output by its row name instead of dumping the struct.
void PrintTo(const MissingRow& r, std::ostream* os) { *os << r.name; }
class MissingChapter : public Dialogue, public ::testing::WithParamInterface<MissingRow> {};

TEST_P(MissingChapter, DinShowsMessage100AndCancels)
{
    // Mended: the program goes on; the caller sees a cancel.
    sp.ui().expect(QuestionKind::Message, QStringLiteral("100"), Answer::button(Mb::OK));
    // Every in/out value is preset so the test proves that DIN leaves kz, startBis and anEin
    // untouched on this path and only sets ret to ABBRUCH.
    QString kz = QStringLiteral("old"), startBis = QStringLiteral("A=1"), ret = QStringLiteral("in");
    QStringList anEin{QStringLiteral("x")};
    EXPECT_EQ(frmDia::DIN(GetParam().file, GetParam().kap, kz, startBis, anEin, ret), 1);
    EXPECT_EQ(ret, QStringLiteral("ABBRUCH"));
    EXPECT_EQ(kz, QStringLiteral("old"));
    EXPECT_EQ(startBis, QStringLiteral("A=1"));
    EXPECT_EQ(anEin, QStringList{QStringLiteral("x")});
    // The message 100 box offers only an OK button.
    EXPECT_EQ(sp.ui().asked.back().buttons, Mb::OKOnly);
}

TEST_P(MissingChapter, DikShowsMessage100AndCancels)
{
    sp.ui().expect(QuestionKind::Message, QStringLiteral("100"), Answer::button(Mb::OK));
    QString kz = QStringLiteral("old");
    EXPECT_EQ(frmDia::DIK(GetParam().file, GetParam().kap, kz), 1);
    // Unlike DIN, DIK clears kz when the chapter is missing.
    EXPECT_EQ(kz, QString());
}

// Three ways to miss: no such file, no such chapter, or a head on the file's last line with no
// body behind it.
INSTANTIATE_TEST_SUITE_P(Cases, MissingChapter,
                         ::testing::Values(MissingRow{"file", "dd\\btx\\none", "excl"},
                                           MissingRow{"chapter", "dd\\btx\\t", "nosuch"},
                                           MissingRow{"headOnLastLine", "dd\\btx\\t", "last"}),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- input screen

TEST_F(Dialogue, DinExclusiveToggles)
{
    sp.ui().expect(QuestionKind::Screen, QStringLiteral("btx\\t#excl"), [](const Question& q) {
        DiaScreen* s = screenOf(q);
        EXPECT_EQ(paramsOf<ScreenParams>(q).screen, QStringLiteral("DIN"));
        EXPECT_EQ(s->caption, QStringLiteral("Test"));
        // The toggles X and Y are exclusive, so switching Y on clears X. The @ in the incoming
        // startBis values is gone in the result: X=@1,Y=@0 comes back as X=0,Y=1.
        s->clickCheckBox(1); // Y on: X goes off
        s->pressEnter();     // a screen with toggles ends on Enter
        Answer a;
        a.applied = true;
        return a;
    });
    QString kz, startBis = QStringLiteral("X=@1,Y=@0"), ret;
    QStringList anEin;
    EXPECT_EQ(frmDia::DIN(t, QStringLiteral("excl"), kz, startBis, anEin, ret), 0);
    EXPECT_EQ(startBis, QStringLiteral("X=0,Y=1"));
    EXPECT_EQ(ret, QString());
    EXPECT_EQ(kz, QString());
}

TEST_F(Dialogue, DinCancelReturnsTypedTextsAndToggles)
{
    Answer a;
    // Code 27 cancels, yet the typed values still come back. The entry that got an empty answer
    // keeps its old text one, and toggle T is appended to startBis as ,T=1.
    a.values = {QStringLiteral("R1"), QString(), QString(1500, u'x')}; // mended: no cut at 1000 characters
    a.toggles.insert(u'T', 1);
    a.code = 27;
    sp.ui().expect(QuestionKind::Screen, QStringLiteral("btx\\t#esc"), a);
    QString kz = QStringLiteral("K"), startBis, ret;
    QStringList anEin{QString(), QStringLiteral("one"), QString()};
    EXPECT_EQ(frmDia::DIN(t, QStringLiteral("esc"), kz, startBis, anEin, ret), 1);
    EXPECT_EQ(ret, QStringLiteral("ABBRUCH"));
    EXPECT_EQ(kz, QStringLiteral("K"));
    EXPECT_EQ(anEin[0], QStringLiteral("R1"));
    EXPECT_EQ(anEin[1], QStringLiteral("one"));
    EXPECT_EQ(anEin[2].size(), 1500);
    EXPECT_EQ(startBis, QStringLiteral(",T=1"));
}

TEST_F(Dialogue, DinEscapeOnlyWhereTheLastLineAllowsIt)
{
    Answer esc;
    esc.code = 27;
    // In chapter noesc the escape sentence is not the last line, so escape is not allowed there
    // and answering with code 27 throws TarnError.
    sp.ui().expect(QuestionKind::Screen, QStringLiteral("btx\\t#noesc"), esc);
    QString kz, startBis, ret;
    QStringList anEin{QString()};
    EXPECT_THROW(frmDia::DIN(t, QStringLiteral("noesc"), kz, startBis, anEin, ret), TarnError);
}

TEST_F(Dialogue, DinButtonTagIsTheResultWord)
{
    sp.ui().expect(QuestionKind::Screen, QStringLiteral("btx\\t#db"), [](const Question& q) {
        DiaScreen* s = screenOf(q);
        // Only the first RET$ is replaced by the incoming ret value A and the closing period is
        // dropped. The button tag <CREATE> from the S line comes back as the result word.
        EXPECT_EQ(s->texts.value(0).text, QStringLiteral("Datenbank A, nicht RET$"));
        return Answer::word(QStringLiteral("CREATE"));
    });
    QString kz = QStringLiteral("old"), startBis, ret = QStringLiteral("A");
    QStringList anEin;
    EXPECT_EQ(frmDia::DIN(t, QStringLiteral("db"), kz, startBis, anEin, ret), 0);
    EXPECT_EQ(ret, QStringLiteral("CREATE"));
    EXPECT_EQ(kz, QString());
}

TEST_F(Dialogue, DiaDinBackButtonOnlyWhenAsked)
{
    Answer back = Answer::word(QStringLiteral("BACK"));
    sp.ui().expect(QuestionKind::Screen, QStringLiteral("btx\\t#db"), back);
    QString kz, startBis, ret;
    QStringList anEin;
    // The last argument 2 lets DiaDIN accept a BACK answer; without it, the same answer throws
    // TarnError.
    DiaDIN(t, QStringLiteral("db"), kz, startBis, anEin, ret, 2);
    EXPECT_EQ(ret, QStringLiteral("BACK"));

    sp.ui().expect(QuestionKind::Screen, QStringLiteral("btx\\t#db"), back);
    EXPECT_THROW(DiaDIN(t, QStringLiteral("db"), kz, startBis, anEin, ret), TarnError);
}

TEST_F(Dialogue, BatchCancelsEveryScreen)
{
    // BatchInteraction answers with a cancel, so both calls return 1 without any scripted
    // expectation.
    BatchInteraction batch;
    sp.program().ui = &batch;
    QString kz, startBis, ret;
    QStringList anEin{QString()};
    EXPECT_EQ(frmDia::DIN(t, QStringLiteral("noesc"), kz, startBis, anEin, ret), 1);
    EXPECT_EQ(frmDia::DIK(t, QStringLiteral("keys"), kz), 1);
}

// ---- key-choice screen

TEST_F(Dialogue, DikReturnsTheChosenKey)
{
    // The chosen key 2 matches the A2 entry of chapter keys and comes back in kz; the screen is
    // asked as DIK.
    sp.ui().expect(QuestionKind::Screen, QStringLiteral("btx\\t#keys"), Answer::word(QStringLiteral("2")));
    QString kz;
    EXPECT_EQ(frmDia::DIK(t, QStringLiteral("keys"), kz), 0);
    EXPECT_EQ(kz, QStringLiteral("2"));
    EXPECT_EQ(paramsOf<ScreenParams>(sp.ui().asked.back()).screen, QStringLiteral("DIK"));
}

TEST_F(Dialogue, DikKeyOutsideTheChapterDoesNothing)
{
    // The chapter offers keys 1 to 3 only, so the answer 4 throws TarnError.
    sp.ui().expect(QuestionKind::Screen, QStringLiteral("btx\\t#keys"), Answer::word(QStringLiteral("4")));
    QString kz;
    EXPECT_THROW(frmDia::DIK(t, QStringLiteral("keys"), kz), TarnError);
}

TEST_F(Dialogue, DikExtraButtons)
{
    sp.ui().expect(QuestionKind::Screen, QStringLiteral("btx\\t#keys"), Answer::word(QStringLiteral("BACK")));
    QString kz = QStringLiteral("x");
    // With 3 as the last argument, BACK returns 2 and empties kz; with 1, escape returns 1.
    EXPECT_EQ(frmDia::DIK(t, QStringLiteral("keys"), kz, 3), 2);
    EXPECT_EQ(kz, QString());

    sp.ui().expect(QuestionKind::Screen, QStringLiteral("btx\\t#keys"), Answer::word(QStringLiteral("BACK")));
    DiaDIK(t, QStringLiteral("keys"), kz, 3);
    EXPECT_EQ(kz, QString());

    Answer esc;
    esc.code = 27;
    sp.ui().expect(QuestionKind::Screen, QStringLiteral("btx\\t#keys"), esc);
    EXPECT_EQ(frmDia::DIK(t, QStringLiteral("keys"), kz, 1), 1);
}

// ---- text pages

QString rowsOf(const TextPage& p)
{
    // Joins each drawn text as row:text with | between them, so a whole page can be compared as
    // one string.
    QStringList out;
    for (const DrawnText& t : p.texts)
        out << QString::number(t.row) + u':' + t.text;
    return out.join(u'|');
}

class TextPages : public Dialogue {
protected:
    void writeLines(int n)
    {
        // Each line is a * text record with CRLF; its final period is not drawn, so the text page
        // shows Zeile 2 and not Zeile 2. for that line.
        QByteArray bytes;
        for (int i = 1; i <= n; ++i)
            bytes += "*Zeile " + QByteArray::number(i) + ".\r\n";
        d.write(QStringLiteral("dd/btx/page.txt"), bytes);
    }
    QString page = QStringLiteral("dd\\btx\\page.txt");
};

TEST_F(TextPages, TwentyLinesNeedNoScrollBar)
{
    // Twenty lines fit on one page: no scroll bar appears, and an empty answer clears ret.
    writeLines(20);
    sp.ui().expect(QuestionKind::TextPage, QStringLiteral("btx\\page.txt"), [](const Question& q) {
        TextPage* p = textPageOf(q);
        EXPECT_FALSE(p->scrollBarVisible);
        EXPECT_EQ(p->texts.size(), 20);
        return Answer::word(QString());
    });
    QString ret = QStringLiteral("x");
    frmDia::BTX(page, QString(), 0, ret);
    EXPECT_EQ(ret, QString());
    // Shown from memory: no scratch copy of the page is left in the work folder.
    EXPECT_FALSE(QFileInfo::exists(d.path(QStringLiteral("tp1/btx.tmp"))));
}

TEST_F(TextPages, TwentyOneLinesScroll)
{
    // With 21 lines scrollMax is 1. After scrolling by one, 20 texts are drawn and Zeile 2 starts
    // at row 1; a cancel sets ret to ABBRUCH.
    writeLines(21);
    sp.ui().expect(QuestionKind::TextPage, QStringLiteral("btx\\page.txt"), [](const Question& q) {
        TextPage* p = textPageOf(q);
        EXPECT_TRUE(p->scrollBarVisible);
        EXPECT_EQ(p->scrollMax, 1);
        EXPECT_EQ(p->texts.size(), 21);
        p->scrollTo(1);
        EXPECT_EQ(p->texts.size(), 20);
        EXPECT_EQ(p->texts.front().text, QStringLiteral("Zeile 2"));
        EXPECT_EQ(p->texts.front().row, 1);
        return Answer::cancel();
    });
    QString ret;
    frmDia::BTX(page, QString(), 0, ret);
    EXPECT_EQ(ret, QStringLiteral("ABBRUCH"));
}

TEST_F(TextPages, WithoutCancelEscapeDoesNothing)
{
    writeLines(3);
    sp.ui().expect(QuestionKind::TextPage, QStringLiteral("btx\\page.txt"), [](const Question& q) {
        TextPage* p = textPageOf(q);
        EXPECT_EQ(p->buttons.size(), 1);
        p->pressEscape();
        EXPECT_FALSE(p->ended());
        EXPECT_FALSE(p->closeBox());
        p->clickButton(0);
        Answer a;
        a.applied = true;
        return a;
    });
    QString ret;
    // With the last argument true, the page has one button only: escape neither ends the page nor
    // closes it, and the button does.
    frmDia::BTX(page, QString(), 0, ret, true);
    EXPECT_EQ(ret, QString());
}

TEST_F(TextPages, RecordsAreDrawnByTheirType)
{
    // In the caption ^ stands for a blank. The *. record leaves row 2 empty and the empty line
    // leaves row 7 empty. Folge adds a hyphen, and codes 16 and 17 enclose a span drawn on its
    // own. The L record draws its code 78 times, and the X record is cut at 120 characters.
    d.write(QStringLiteral("dd/btx/page.txt"),
            oemFile({"IListe^der^Werte.", "*Ger" + QString(QChar(char16_t(132))) + "t.", "*.", "*Trenn" + Folge,
                     "*vor " + QString(QChar(char16_t(16))) + "mitte" + QString(QChar(char16_t(17))) + " nach.",
                     "FFett.", "L196.", "", "Xanders." + QString(130, u'y')}));
    sp.ui().expect(QuestionKind::TextPage, QStringLiteral("btx\\page.txt"), [](const Question& q) {
        TextPage* p = textPageOf(q);
        EXPECT_EQ(p->caption, QStringLiteral("Liste der Werte"));
        const QString expected = QStringLiteral("1:Ger") + QChar(char16_t(132)) +
                                 QStringLiteral("t|3:Trenn-|4:vor |4: mitte |4: nach|5:Fett|6:") +
                                 QString(78, QChar(char16_t(196))) + QStringLiteral("|8:anders.") + QString(111, u'y'); // cut at 120, the last y is the flag
        EXPECT_EQ(rowsOf(*p), expected);
        EXPECT_EQ(p->texts[3].col, 6); // "vor " at 2, the span behind it
        EXPECT_EQ(p->texts[3].attr, u'i');
        return Answer::word(QString());
    });
    QString ret;
    frmDia::BTX(page, QString(), 0, ret);
}

TEST_F(TextPages, ListingFileBoundsTheRecordCount)
{
    sp.program().WorkStr[Slot::Tp1] = QStringLiteral("tp1");
    recreateListingFiles();
    // Listing 7 is filled with 50 records through ErgLf. A requested count of 80 or of -1 both
    // give a page of 50 records.
    ErgLf(-1, -1);
    for (int i = 1; i <= 50; ++i) {
        sp.program().WorkStr[Slot::Record] = QStringLiteral("*Satz %1").arg(i) + End;
        ErgLf(1, 0);
    }
    for (const int asked : {80, -1}) {
        sp.ui().expect(QuestionKind::TextPage, QStringLiteral("#7"), [](const Question& q) {
            EXPECT_EQ(textPageOf(q)->recordCount(), 50);
            return Answer::word(QString());
        });
        QString ret;
        frmDia::BTX(QString(), QStringLiteral("#7"), asked, ret);
    }
    // Reading the page leaves the listing's write position alone.
    sp.program().WorkStr[Slot::Record] = QStringLiteral("*Satz 51") + End;
    ErgLf(1, 0);
    EXPECT_EQ(listingRecordCount(7), 51);
    // Nothing to show: no page at all.
    QString ret = QStringLiteral("x");
    frmDia::BTX(QString(), QStringLiteral("#7"), 0, ret);
    EXPECT_EQ(ret, QString());
}

TEST_F(TextPages, NamedRecordFile)
{
    // The file holds three fixed 120-character records, but the requested count of 2 limits the
    // page to two; a record file that does not exist throws TarnError.
    d.write(QStringLiteral("tp1/rec.tmp"), toBytes(QStringLiteral("*eins").leftJustified(120) +
                                                    QStringLiteral("*zwei").leftJustified(120) +
                                                    QStringLiteral("*drei").leftJustified(120)));
    sp.ui().expect(QuestionKind::TextPage, QStringLiteral("tp1\\rec.tmp"), [](const Question& q) {
        EXPECT_EQ(textPageOf(q)->recordCount(), 2);
        return Answer::word(QString());
    });
    QString ret;
    frmDia::BTX(QString(), QStringLiteral("tp1\\rec.tmp"), 2, ret);
    EXPECT_THROW(frmDia::BTX(QString(), QStringLiteral("tp1\\none.tmp"), 2, ret), TarnError);
}

TEST_F(TextPages, MissingTextFileIsAnError)
{
    QString ret;
    // A named text file that does not exist throws TarnError instead of showing an empty page.
    EXPECT_THROW(frmDia::BTX(QStringLiteral("dd\\btx\\none.txt"), QString(), 0, ret), TarnError);
}

} // namespace
