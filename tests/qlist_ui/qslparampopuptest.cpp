#include "common/testutil.h"
#include "frame/markers.h"
#include "frame/program.h"
#include "qlist_ui/qslparampopup.h"

#include <gtest/gtest.h>

namespace {

// The popup of a line on its own: the stress-data keys "Kf,Tei,Dtu,Chpf,Rw,Zf=P"
// (Kf and Dtu passed down to sub-lists), the head keys of the component data,
// and a class lookup that the test sets.
class QslParamPopupTest : public ::testing::Test {
protected:
    QslParamPopupTest()
    {
        Program& p = prog();
        p.LangNr = 2;
        p.LangDir = QStringLiteral("dd\\");
        QDir::setCurrent(testutil::distDir());
        p.AbkListen[4] = QStringLiteral("Typ,Yk,An,Tec,Code,Anlage");
        p.AbkListen[5] = QStringLiteral("Kf,Tei,Dtu,Chpf,Rw,Zf=P");
        p.QslParam = QStringLiteral("Kf,Dtu");
        p.InfoParam.clear();
        p.SonderParam.clear();
        p.MilParam.clear();
    }
    ~QslParamPopupTest() override { EXPECT_TRUE(ui.allUsed()) << ui.unused().join(u' ').toStdString(); }

    std::optional<QslParamPopup> popup(const QString& line, int row = 5)
    {
        return QslParamPopup::open(line, row, [this](const QString&, QString& bac, QString& tec) {
            bac = classBac;
            tec = classTec;
            return classList;
        });
    }
    // The value dialog of key answers v.
    void value(const QString& key, const QString& v)
    {
        Answer a;
        a.values = QStringList{v};
        ui.expect(QuestionKind::Value, key, a);
    }
    // The mark and name of key's item; "none" when it is not offered.
    static QString captionOf(const QslParamPopup& p, const QString& key)
    {
        for (const QString& c : p.captions())
            if (c.section(u'\t', 0, 0) == key)
                return c.section(u'\t', 1);
        return QStringLiteral("none");
    }

    testutil::ScriptedProgram program;
    ScriptedInteraction& ui = program.ui();
    QString classBac, classTec, classList;
};

TEST_F(QslParamPopupTest, OffersTheStressKeysWithTheirDefaults)
{
    const std::optional<QslParamPopup> p = popup(QStringLiteral("Stck=1,Typ=P5"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->tags(), (QStringList{QStringLiteral("Kf,Kf"), QStringLiteral("Tei,Tei"), QStringLiteral("Dtu,Dtu"),
                                     QStringLiteral("Chpf,Chpf"), QStringLiteral("Rw,Rw"), QStringLiteral("Zf,P")}));
    ASSERT_EQ(p->captions().size(), p->tags().size());
    // No source names a key: each stands unmarked (13 blanks), without a name.
    EXPECT_EQ(captionOf(*p, QStringLiteral("Tei")), QString(13, u' '));
}

TEST_F(QslParamPopupTest, PositionGetsTheValueInItsStressSection)
{
    struct Case {
        QString line, key, value, result;
    };
    const Case cases[] = {
        {QStringLiteral("Stck=2,Typ=P3,Q,Bac=1234,S,Kf=2! spare"), QStringLiteral("Tei"), QStringLiteral("15"),
         QStringLiteral("Stck=2,Typ=P3,S,Kf=2,Tei=15! spare")},
        {QStringLiteral("Stck=1,Typ=P4"), QStringLiteral("Dtu"), QStringLiteral("5"),
         QStringLiteral("Stck=1,Typ=P4,S,Dtu=5")},
        {QStringLiteral("Stck=1,Typ=P5,S,Kf=2,Dtu=3"), QStringLiteral("Kf"), QString(),
         QStringLiteral("Stck=1,Typ=P5,S,Dtu=3")},
    };
    for (const Case& c : cases) {
        value(c.key, c.value);
        const std::optional<QslParamPopup> p = popup(c.line);
        ASSERT_TRUE(p) << c.line.toStdString();
        EXPECT_EQ(p->lineWith(c.key), c.result) << c.line.toStdString();
    }
    // Rw is set without a question.
    EXPECT_EQ(popup(QStringLiteral("Stck=1,Typ=P5"))->lineWith(QStringLiteral("Rw")),
              QStringLiteral("Stck=1,Typ=P5,S,Rw=1"));
}

// The pi factor is found in whatever spelling the line holds it: its value is
// shown, and the new one takes its place instead of standing beside it.
TEST_F(QslParamPopupTest, PiFactorShowsAndReplacesTheKeyTheLineHolds)
{
    prog().AbkListen[5] += QStringLiteral(",{pi}qem");
    const QString pi(PiChar);
    for (const QString& held : {pi + QStringLiteral("qem"), QStringLiteral("{pi}qem")}) {
        QString shown;
        ui.expect(QuestionKind::Value, QStringLiteral("{pi}qem"), [&shown](const Question& q) {
            shown = paramsOf<ValueParams>(q).value;
            Answer a;
            a.values = QStringList{QStringLiteral("3/4")};
            return a;
        });
        const std::optional<QslParamPopup> p = popup(QStringLiteral("Stck=1,Typ=P5,S,") + held + QStringLiteral("=2/3,Kf=2"));
        ASSERT_TRUE(p);
        EXPECT_EQ(captionOf(*p, pi + QStringLiteral("qem")), QString(13, u' ')) << "offered with the Greek pi";
        EXPECT_EQ(p->lineWith(QStringLiteral("{pi}qem")), QStringLiteral("Stck=1,Typ=P5,S,Kf=2,") + pi + QStringLiteral("qem=3/4"))
            << held.toStdString();
        EXPECT_EQ(shown, QStringLiteral("2/3")) << held.toStdString();
    }
}

TEST_F(QslParamPopupTest, SubListLineMarksItsOwnParameters)
{
    const std::optional<QslParamPopup> p = popup(QStringLiteral("Stck=1,Typ=SUB,Qm=Qsl"), 4);
    ASSERT_TRUE(p);
    EXPECT_EQ(captionOf(*p, QStringLiteral("Kf")), QStringLiteral("  >>     "));
    EXPECT_EQ(captionOf(*p, QStringLiteral("Dtu")), QStringLiteral("  >>     "));
    EXPECT_EQ(captionOf(*p, QStringLiteral("Tei")), QString(13, u' '));
    value(QStringLiteral("Dtu"), QStringLiteral("4"));
    EXPECT_EQ(p->lineWith(QStringLiteral("Dtu")), QStringLiteral("Stck=1,Typ=SUB,Qm=Qsl,S,Dtu=4"));
}

TEST_F(QslParamPopupTest, ChipParameterOnlyForChipClassesInThinFilm)
{
    struct Case {
        const char* bac;
        const char* tec;
        bool marked;
    };
    classList = QStringLiteral(",Chpf,Tei");
    for (const Case c : {Case{"1234", "0003", true}, Case{"1234", "0001", false}, Case{"2234", "0003", false}}) {
        classBac = QString::fromLatin1(c.bac);
        classTec = QString::fromLatin1(c.tec);
        const std::optional<QslParamPopup> p = popup(QStringLiteral("Stck=1,Typ=P3"), 3);
        ASSERT_TRUE(p);
        EXPECT_EQ(captionOf(*p, QStringLiteral("Chpf")) == QLatin1String("  >>     "), c.marked) << c.bac << c.tec;
        EXPECT_EQ(captionOf(*p, QStringLiteral("Tei")), QStringLiteral("  >>     ")) << c.bac << c.tec;
        EXPECT_EQ(p->lineWith(QString()), QStringLiteral("Stck=1,Typ=P3")) << "nothing chosen changes nothing";
    }
}

TEST_F(QslParamPopupTest, HeadLineTakesTheHeadKeysAndOtherLinesOfferNone)
{
    const std::optional<QslParamPopup> head = popup(QStringLiteral("Typ=LIST1,Tec=T0"), 0);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->tags().first(), QStringLiteral("Typ,Typ"));
    value(QStringLiteral("Tec"), QStringLiteral("T5"));
    EXPECT_EQ(head->lineWith(QStringLiteral("Tec")), QStringLiteral("Typ=LIST1,Tec=T5"));

    EXPECT_FALSE(popup(QStringLiteral("Typ=LIST1,Tec=T0"), 1)) << "a head line's keys only in the head row";
    EXPECT_FALSE(popup(QStringLiteral("Be=first list"), 1));
    EXPECT_FALSE(popup(QStringLiteral("a text line"), 2));
    // An empty parameter list offers nothing.
    prog().AbkListen[5].clear();
    EXPECT_FALSE(popup(QStringLiteral("Stck=1,Typ=P4"), 4));
}

} // namespace

#include "qlist/qldbtest.h"

namespace {

// The popup of a sub-list line checks the temperature difference typed with
// those it is summed with below it, as the save check of the list does: a
// sub-list MIDDLE whose line to INNER has Dtu -180, and a position of INNER
// its own -20. -120 gives -120 - 180 - 20 = -320 K and is asked again; -80
// gives -280 K and is taken.
class SubListPopupTemperature : public QlListsFixture {
protected:
    SubListPopupTemperature()
    {
        Program& p = prog();
        p.LangNr = 2;
        p.LangDir = QStringLiteral("dd\\");
        p.AbkListen[5] = QStringLiteral("Kf,Tei,Dtu,Chpf,Rw,Zf=P");
        p.QslParam = QStringLiteral("Kf,Dtu");
        addList(QStringLiteral("00001"), {"Typ=INNER", "Be=Inner", "Stck=1,Typ=R1", "Stck=1,Typ=R2,S,Dtu=-20"});
        addList(QStringLiteral("00002"),
                {"Typ=MIDDLE", "Be=Middle", "Stck=1,Typ=R3", "Stck=1,Typ=INNER,Qm=Qsl,S,Dtu=-180"});
    }
};

TEST_F(SubListPopupTemperature, ASumBeyondTheRangeIsAskedAgain)
{
    ScriptedInteraction& ui = program.ui();
    for (const char* typed : {"-120", "-80"}) {
        Answer a;
        a.values = QStringList{QString::fromLatin1(typed)};
        ui.expect(QuestionKind::Value, QStringLiteral("Dtu"), a);
    }
    QString refusal;
    ui.expect(Msg, QStringLiteral("426"), [&](const Question& q) {
        refusal = q.text;
        return Answer::button(Mb::OK);
    });
    const std::optional<QslParamPopup> p =
        QslParamPopup::open(QStringLiteral("Stck=1,Typ=MIDDLE,Qm=Qsl"), 4,
                            [](const QString&, QString&, QString&) { return QString(); });
    ASSERT_TRUE(p);
    EXPECT_EQ(p->lineWith(QStringLiteral("Dtu")), QStringLiteral("Stck=1,Typ=MIDDLE,Qm=Qsl,S,Dtu=-80"));
    EXPECT_TRUE(ui.allUsed()) << ui.unused().join(u' ').toStdString();
    EXPECT_TRUE(refusal.contains(QStringLiteral("Dtu -120 (MIDDLE (A2)) + Dtu -180 (INNER (A1)) + Dtu -20 (R2) = -320 K")))
        << refusal.toStdString();
}

} // namespace
