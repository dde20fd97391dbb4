#include "qldbtest.h"
#include "qlist/fehlqsbt.h"
#include "qlist/neuposeingabe.h"
#include "qlist/qliststate.h"
#include "dialogue/dia.h"
#include "dialogue/frmdia.h"
#include "dialogue/screen.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

const QString NeuPos = QStringLiteral("qsl\\kopfpos#neupos");
const QString NeuBe = QStringLiteral("qsl\\kopfpos#neube");

// The open editor's grid as the entry sees it: appended rows only.
struct Grid : QslEditGrid {
    QStringList rows{QStringLiteral("Typ=X"), QStringLiteral("Be=")};
    int rowCount() const override { return int(rows.size()); }
    int currentRow() const override { return 1; }
    void setCurrentRow(int) override {}
    QString currentText() const override { return {}; }
    void setTag(const QString&) override {}
    void appendRow(const QString& text) override { rows << text; }
};

// The screen filled in: field 1 the entry, 2 Sl, 3 the comment.
Answer typed(const QString& entry, const QString& sl = {}, const QString& comment = {})
{
    Answer a;
    a.values = QStringList{QString(), entry, sl, comment};
    a.code = 13;
    return a;
}

class NeuPosTest : public QlRootFixture {
protected:
    NeuPosTest()
    {
        prog().LangNr = 2;
        prog().LangDir = QStringLiteral("dd\\");
        QDir::setCurrent(testutil::distDir());
        qlistState().QslEdit = &grid;
    }
    ~NeuPosTest() override { qlistState().QslEdit = nullptr; }
    QStringList added() const { return grid.rows.mid(2); }
    ScriptedInteraction& ui = program.ui();
    Grid grid;
};

struct LineCase {
    const char* name;
    const char* entry;
    const char* sl;
    const char* comment;
    const char* line;
};
void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

class NeuPosLines : public NeuPosTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(NeuPosLines, EntryBecomesOneLine)
{
    const LineCase& c = GetParam();
    ui.expect(QuestionKind::Screen, NeuPos,
              typed(QString::fromUtf8(c.entry), QString::fromUtf8(c.sl), QString::fromUtf8(c.comment)));
    ui.expect(QuestionKind::Screen, NeuPos, Answer::cancel());
    EXPECT_TRUE(NeuPosEingabe());
    EXPECT_EQ(added(), QStringList{QString::fromUtf8(c.line)});
    EXPECT_TRUE(ui.allUsed());
}

INSTANTIATE_TEST_SUITE_P(
    Examples, NeuPosLines,
    ::testing::Values(LineCase{"TypeWithSl", "2,BC847,T", "R1", "", "Stck=2,Typ=BC847,Sl=R1"},
                      LineCase{"SubListWithComment", "1,NETZTEIL,T,Q", "", "spare", "Stck=1,Typ=NETZTEIL,Qm=Qsl! spare"},
                      LineCase{"ItemNumberInUpperCase", "3,abc,s", "", "", "Stck=3,Yk=ABC"},
                      LineCase{"LockedPosition", "-1,ABC,T", "", "", "Stck=-1,Typ=ABC"},
                      LineCase{"QuantityKeptAsTyped", "2.5,ABC,T", "", "", "Stck=2.5,Typ=ABC"},
                      LineCase{"UserNumberFlagInLowerCase", "1,x,a,q", "", "", "Stck=1,An=X,Qm=Qsl"}),
    [](const auto& i) { return std::string(i.param.name); });

struct RefusalCase {
    const char* name;
    const char* entry;
    const char* sl;
    const char* message;
    int field = 1; // the field the caret is put back into
};
void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class NeuPosRefusals : public NeuPosTest, public ::testing::WithParamInterface<RefusalCase> {};

// A refused entry is said, kept as typed, and the caret goes back into the
// field that was refused.
TEST_P(NeuPosRefusals, FaultyEntryShowsTheScreenAgainAndAddsNothing)
{
    const RefusalCase& c = GetParam();
    ui.expect(QuestionKind::Screen, NeuPos, typed(QString::fromUtf8(c.entry), QString::fromUtf8(c.sl)));
    ui.expect(Msg, QString::fromLatin1(c.message), Answer::button(Mb::OK));
    QStringList again;
    int startEntry = -2;
    ui.expect(QuestionKind::Screen, NeuPos, [&](const Question& q) {
        const DiaScreen* s = screenOf(q);
        startEntry = s->startEntry;
        for (const EntryField& f : s->fields)
            again << f.text;
        return Answer::cancel();
    });
    EXPECT_FALSE(NeuPosEingabe());
    EXPECT_TRUE(added().isEmpty());
    EXPECT_TRUE(ui.allUsed()) << ui.unused().join(u' ').toStdString();
    EXPECT_EQ(again, (QStringList{QString::fromUtf8(c.entry), QString::fromUtf8(c.sl), QString()}));
    EXPECT_EQ(startEntry, c.field);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, NeuPosRefusals,
    ::testing::Values(RefusalCase{"NoSecondComma", "2,ABC", "", "200"}, RefusalCase{"NoQuantity", ",ABC,T", "", "201"},
                      // A quantity given is not missing: 0 is told as giving no piece.
                      RefusalCase{"ZeroQuantity", "0,ABC,T", "", "89"},
                      RefusalCase{"QuantityRoundedToZero", "0.4,ABC,T", "", "89"},
                      RefusalCase{"QuantityNoNumber", "X,ABC,T", "", "426"},
                      RefusalCase{"QuantityBeyondTheLimit", "-1e8,ABC,T", "", "426"},
                      RefusalCase{"UnknownKind", "2,ABC,X", "", "202"},
                      RefusalCase{"NoKind", "2,ABC,", "", "202"},
                      RefusalCase{"EmptyDesignation", "2,,T", "", "10"},
                      RefusalCase{"TextBehindTheKind", "1.5,AUDIT5-R,T12000000,R-10K,T", "", "203"},
                      RefusalCase{"KindAsAWord", "2,ABC,TYP", "", "203"},
                      RefusalCase{"FlagNotQ", "2,ABC,T,X", "", "203"},
                      RefusalCase{"FourthItem", "2,ABC,T,Q,R1", "", "203"},
                      RefusalCase{"SlWithComma", "2,ABC,T", "R1,R2", "204", 2},
                      RefusalCase{"SlWithEquals", "2,ABC,T", "R1=R2", "204", 2},
                      RefusalCase{"SlWithComment", "2,ABC,T", "R1!x", "204", 2}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(NeuPosTest, CancelAfterTwoEntriesKeepsBothAndReportsThem)
{
    ui.expect(QuestionKind::Screen, NeuPos, typed(QStringLiteral("1,A,T"), QStringLiteral("R1"), QStringLiteral("c")));
    // The screen comes again empty, the caret in its first field: an added
    // position is not offered for a second Enter.
    QStringList again;
    int startEntry = -2;
    ui.expect(QuestionKind::Screen, NeuPos, [&](const Question& q) {
        const DiaScreen* s = screenOf(q);
        startEntry = s->startEntry;
        for (const EntryField& f : s->fields)
            again << f.text;
        return typed(QStringLiteral("2,B,S"));
    });
    ui.expect(QuestionKind::Screen, NeuPos, Answer::cancel());
    EXPECT_TRUE(NeuPosEingabe());
    EXPECT_EQ(added(), (QStringList{QStringLiteral("Stck=1,Typ=A,Sl=R1! c"), QStringLiteral("Stck=2,Yk=B")}));
    EXPECT_EQ(again, (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(startEntry, -1);
}

TEST_F(NeuPosTest, CancelAtOnceReturnsFalse)
{
    ui.expect(QuestionKind::Screen, NeuPos, Answer::cancel());
    EXPECT_FALSE(NeuPosEingabe());
    ui.expect(QuestionKind::Screen, NeuBe, Answer::cancel());
    EXPECT_FALSE(NeuPosEingabe(QStringLiteral("Typ=BC847")));
    EXPECT_TRUE(added().isEmpty());
}

TEST_F(NeuPosTest, ComponentFormTakesTheWholeQuantity)
{
    ui.expect(QuestionKind::Screen, NeuBe, typed(QString()));      // empty: asked again, no message
    ui.expect(QuestionKind::Screen, NeuBe, typed(QStringLiteral("0")));
    QString said;
    ui.expect(Msg, QStringLiteral("89"), [&said](const Question& q) {
        said = q.text;
        return Answer::button(Mb::OK);
    });
    ui.expect(QuestionKind::Screen, NeuBe, typed(QStringLiteral("2.5"), QStringLiteral("R7"), QStringLiteral("spare")));
    EXPECT_TRUE(NeuPosEingabe(QStringLiteral("Typ=BC847")));
    EXPECT_EQ(added(), QStringList{QStringLiteral("Stck=2,Typ=BC847,Sl=R7! spare")});
    EXPECT_TRUE(ui.allUsed()) << ui.unused().join(u' ').toStdString();
    EXPECT_TRUE(said.startsWith(QStringLiteral("The quantity  0  gives 0 pieces"))) << said.toStdString();
}

TEST_F(NeuPosTest, QuantityThatIsNoNumberIsSaidAsSuch)
{
    QString said;
    ui.expect(QuestionKind::Screen, NeuPos, typed(QStringLiteral("zwei,ABC,T")));
    ui.expect(Msg, QStringLiteral("426"), [&said](const Question& q) {
        said = q.text;
        return Answer::button(Mb::OK);
    });
    ui.expect(QuestionKind::Screen, NeuPos, Answer::cancel());
    EXPECT_FALSE(NeuPosEingabe());
    EXPECT_TRUE(ui.allUsed()) << ui.unused().join(u' ').toStdString();
    // The entry is taken in capitals.
    EXPECT_TRUE(said.contains(QStringLiteral("Quantity (Stck): \"ZWEI\" is not a number"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("Missing")));
    EXPECT_TRUE(added().isEmpty());
}

TEST_F(NeuPosTest, NothingIsAskedWithoutAnOpenEditor)
{
    qlistState().QslEdit = nullptr;
    EXPECT_FALSE(NeuPosEingabe());
    EXPECT_FALSE(NeuPosEingabe(QStringLiteral("Typ=A")));
}

} // namespace

namespace {
// Everything the screen draws, as one text.
QString screenTextOf(const Question& q)
{
    QStringList out;
    if (const DiaScreen* s = screenOf(q))
        for (const DrawnText& t : s->texts)
            out << t.text;
    return out.join(u' ');
}

// The screen comes back with the last entry still in its fields, so Enter alone
// adds that position once more: the screen says how many positions were added
// and which one last, so that a repeated Enter is seen, not found later.
TEST_F(NeuPosTest, ScreenSaysWhatWasAdded)
{
    QStringList shown;
    auto record = [&](const Answer& a) {
        return [&shown, a](const Question& q) {
            shown << screenTextOf(q);
            return a;
        };
    };
    ui.expect(QuestionKind::Screen, NeuPos, record(typed(QStringLiteral("2,BC847,T"), QStringLiteral("R1"))));
    ui.expect(QuestionKind::Screen, NeuPos, record(typed(QStringLiteral("2,BC847,T"), QStringLiteral("R1"))));
    ui.expect(QuestionKind::Screen, NeuPos, record(Answer::cancel()));
    EXPECT_TRUE(NeuPosEingabe());
    ASSERT_EQ(shown.size(), 3);
    EXPECT_FALSE(shown[0].contains(QStringLiteral("added"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].contains(QStringLiteral("1 position(s) added, the last:  Stck=2,Typ=BC847,Sl=R1")))
        << shown[1].toStdString();
    EXPECT_TRUE(shown[2].contains(QStringLiteral("2 position(s) added, the last:  Stck=2,Typ=BC847,Sl=R1")))
        << shown[2].toStdString();
    EXPECT_EQ(added().size(), 2);
}
} // namespace

namespace {
// The screen in its window, typed into as the user types: into the field that
// holds the caret, each entry ended with Enter.
class NeuPosWindow : public NeuPosTest {
protected:
    // Answers the next screen by typing text where the caret is and pressing
    // key; records the field the caret stood in and what it held marked.
    void typeInto(const QString& text, Qt::Key key = Qt::Key_Return)
    {
        ui.expect(QuestionKind::Screen, NeuPos, [this, text, key](const Question& q) {
            DiaScreen* s = screenOf(q);
            window.start(*s);
            QApplication::setActiveWindow(&window);
            auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            Seen seen;
            for (int d = 1; d <= 3; ++d)
                if (window.entryField(d) == field)
                    seen.caretIn = d;
            if (field)
                seen.marked = field->selectedText();
            for (const DrawnText& t : s->texts)
                seen.screen += t.text + u' ';
            seen.fields = {window.entryField(1)->text(), window.entryField(2)->text(), window.entryField(3)->text()};
            shown << seen;
            if (field)
                QTest::keyClicks(field, text);
            QTest::keyClick(field ? static_cast<QWidget*>(field) : &window, key);
            EXPECT_TRUE(s->ended());
            Answer a;
            a.applied = true;
            return a;
        });
    }
    struct Seen {
        int caretIn = 0;
        QString marked;
        QStringList fields;
        QString screen;
    };
    QList<Seen> shown;
    frmDiaWindow window;
};

// Enter after every field, as a user who takes Enter for "next field" types:
// the position is added once, then the fields are empty and the caret stands in
// the first one again, so that what is typed next is checked as a position of
// its own and refused, never added as a copy of the last one.
TEST_F(NeuPosWindow, EnterAfterEachFieldAddsThePositionOnce)
{
    typeInto(QStringLiteral("1.5,AUDIT5-R,T"));
    typeInto(QStringLiteral("R5"));
    ui.expect(Msg, QStringLiteral("200"), Answer::button(Mb::OK));
    typeInto(QStringLiteral("x"));
    ui.expect(Msg, QStringLiteral("200"), Answer::button(Mb::OK));
    typeInto(QString(), Qt::Key_Escape);
    EXPECT_TRUE(NeuPosEingabe());
    EXPECT_TRUE(ui.allUsed()) << ui.unused().join(u' ').toStdString();
    EXPECT_EQ(added(), QStringList{QStringLiteral("Stck=1.5,Typ=AUDIT5-R")});
    ASSERT_EQ(shown.size(), 4);
    for (const Seen& seen : shown)
        EXPECT_EQ(seen.caretIn, 1) << "the caret stands in the Position field";
    EXPECT_EQ(shown[1].fields, (QStringList{QString(), QString(), QString()})) << "empty after the position was added";
    EXPECT_TRUE(shown[1].screen.contains(QStringLiteral("1 position(s) added, the last:  Stck=1.5,Typ=AUDIT5-R")))
        << shown[1].screen.toStdString();
    // After the refusal the entry is kept and marked: typing replaces it.
    EXPECT_EQ(shown[2].fields.value(0), QStringLiteral("R5"));
    EXPECT_EQ(shown[2].marked, QStringLiteral("R5"));
    EXPECT_EQ(shown[3].marked, QStringLiteral("x"));
}

// A second position typed behind the kind letter is refused as a whole, with
// the entry named, and nothing of it is added.
TEST_F(NeuPosWindow, TextBehindTheKindIsRefusedNotDropped)
{
    typeInto(QStringLiteral("1.5,AUDIT5-R,T12000000,R-10K,T"));
    QString said;
    ui.expect(Msg, QStringLiteral("203"), [&said](const Question& q) {
        said = q.text;
        return Answer::button(Mb::OK);
    });
    typeInto(QString(), Qt::Key_Escape);
    EXPECT_FALSE(NeuPosEingabe());
    EXPECT_TRUE(ui.allUsed()) << ui.unused().join(u' ').toStdString();
    EXPECT_TRUE(added().isEmpty());
    EXPECT_TRUE(said.contains(QStringLiteral("1.5,AUDIT5-R,T12000000,R-10K,T"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Nothing was added"))) << said.toStdString();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].caretIn, 1);
    EXPECT_EQ(shown[1].marked, QStringLiteral("1.5,AUDIT5-R,T12000000,R-10K,T"));
}

// Ctrl+A marks the whole text of an entry field, so that typing replaces it.
TEST_F(NeuPosWindow, CtrlAMarksTheField)
{
    ui.expect(QuestionKind::Screen, NeuPos, [this](const Question& q) {
        DiaScreen* s = screenOf(q);
        window.start(*s);
        QApplication::setActiveWindow(&window);
        QLineEdit* sl = window.entryField(2);
        sl->setFocus();
        QTest::keyClicks(sl, QStringLiteral("R7"));
        QTest::keyClick(sl, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(sl->selectedText(), QStringLiteral("R7"));
        QTest::keyClicks(sl, QStringLiteral("R8"));
        EXPECT_EQ(sl->text(), QStringLiteral("R8"));
        QTest::keyClick(sl, Qt::Key_Escape);
        Answer a;
        a.applied = true;
        return a;
    });
    EXPECT_FALSE(NeuPosEingabe());
    EXPECT_TRUE(ui.allUsed()) << ui.unused().join(u' ').toStdString();
}
} // namespace
