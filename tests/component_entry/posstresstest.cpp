/*
 * Calls PosStressEingabe directly on Q-list position lines and scripts the program's questions
 * through ui().expect. Each expected question is registered before the call, and allUsed shows
 * afterwards whether every one of them was asked. The fixture writes a small internal component
 * file, in which BC847 is indexed to block 21000, and sets a norm in GlPar. It also replaces the
 * component editor with callbacks that do nothing. The tests check the rebuilt line, the listing
 * pages, and the messages for lines that are refused or cancelled.
 */
#include "common/testlinks.h"
#include "component_editor/btedit.h"
#include "component_entry/classparameters.h"
#include "component_entry/posstress.h"
#include "component_file/btdatei.h"
#include "component_file/btinh.h"
#include "component_file/btlock.h"
#include "component_file/btopen.h"
#include "component_file/dosfile.h"
#include "frame/workslots.h"
#include "listingtestutil.h"

namespace {

// A position line of a Q-list whose component BC847 is in a small internal
// component file.
class PositionStress : public etest::ListingTest {
protected:
    void SetUp() override
    {
        ListingTest::SetUp();
        lockWait() = LockWait{};
        // A 5 ms lock pause for the test; TearDown restores the defaults.
        lockWait().pauseMs = 5;
        Program& p = prog();
        bin = d.dir.filePath(QStringLiteral("int"));
        QDir().mkpath(bin);
        // Cf names the language directory, the internal bin directory and G21=2, all in one
        // comma-separated string.
        p.Cf = QStringLiteral("De=dd\\,Bin=") + bin + QStringLiteral(",G21=2");
        QString header;
        ASSERT_TRUE(InitInh(bin, header));
        ASSERT_TRUE(InitBtDatei());
        block("21000", "Typ=BC847,Q,Bac=2110,Tec=1000\r\n\r\n");
        index("BC847", "21000");
        p.WorkStr[Slot::GlPar] = QStringLiteral("Norm=12");
        // No component editor: it is closed at once without a choice.
        testLinks.edit<ComponentEditorLink>() = ComponentEditorLink{[](QString&, const QString&) {},
                                                                    [](const QString&) {}, [] {}, [] {}};
    }
    void TearDown() override { lockWait() = LockWait{}; }
    void block(const char* address, const QByteArray& text)
    {
        // The block file path is built with backslashes and turned to forward slashes before
        // writing.
        testutil::writeFile(QString(blockFilePath(bin, QLatin1String(address))).replace(u'\\', u'/'), text);
    }
    void index(const char* type, const char* address)
    {
        const int lock = takeWriteLock(bin, 1);
        ASSERT_GT(lock, 0);
        int n = 0;
        QString found;
        // The type is padded to 18 characters and followed by T and the address. Indexing a second
        // type to the same block gives an entry whose block has no matching record.
        ASSERT_TRUE(InsInh(QString::fromLatin1(type).leftJustified(18) + u'T' + QLatin1String(address), n, found));
        forgetCachedPages(1);
        FClose(lock);
    }
    // The screen listing shown next, recorded when it is shown.
    void listing(QStringList* shown, const QString& word = QString())
    {
        // The word is the answer to the text page: empty to go on, or for example "ABBRUCH" to
        // cancel.
        ui().expect(QuestionKind::TextPage, QStringLiteral("#7"), [shown, word](const Question&) {
            if (shown)
                *shown = screenLines();
            return Answer::word(word);
        });
    }
    // Registers one complete stress entry in the order the command asks it; only the tei value
    // varies between calls.
    void answers(const QString& tei)
    {
        screen(QStringLiteral("qsl\\kopfpos#dtu"), {QStringLiteral("5")});
        ui().expect(QuestionKind::Screen, QStringLiteral("btx\\milq#milqv"), Answer::word(QStringLiteral("1")));
        ui().expect(QuestionKind::Screen, QStringLiteral("btx\\milq#qkl2"), Answer::word(QStringLiteral("2")));
        screen(QStringLiteral("btx\\hl#teie"), {tei});
        screen(QStringLiteral("btx\\uif#ub"), {QStringLiteral("5")});
        menu(QStringLiteral("btx\\div#drift"), QStringLiteral("2"));
        menu(QStringLiteral("btx\\div#zf"), QStringLiteral("2"));
        screen(QStringLiteral("btx\\vftbzf#zfe"), {QStringLiteral("50")});
    }
    // A message expected with its text holding part.
    void messageWith(const char* id, const QString& part, int button = Mb::OK)
    {
        ui().expect(QuestionKind::Message, QString::fromLatin1(id), [part, button](const Question& q) {
            EXPECT_TRUE(q.text.contains(part)) << q.text.toStdString();
            return Answer::button(button);
        });
    }
    QString bin;
    ReplacedLinks testLinks;
};

TEST_F(PositionStress, StressCommandRebuildsTheLineAndAnEntryAgainReplacesItsItems)
{
    // The trailing blanks after the remark are dropped in the rebuilt line.
    QString pos = QStringLiteral("Stck=2,Typ=BC847,Sl=R1! spare  ");
    QStringList first, second;
    listing(&first);
    answers(QStringLiteral("10"));
    listing(&second);
    PosStressEingabe(pos, false);
    EXPECT_TRUE(ui().allUsed()) << ui().unused().join(u',').toStdString();
    // The S section and its items are inserted before the "!" remark.
    EXPECT_EQ(pos, QStringLiteral("Stck=2,Typ=BC847,Sl=R1,S,Dtu=5,Qkm=JANTX,Tei=10,Ub=5,Drift=1,Zf=50%! spare"));
    EXPECT_EQ(first.value(0), u'I' + msg(300));
    EXPECT_TRUE(first.contains(QStringLiteral("*Code       : Bac = 2110  Tec = 1000")));
    EXPECT_EQ(second.value(0), u'I' + msg(340)) << "the screen listing was rewound after the first showing";
    EXPECT_TRUE(second.contains(u'*' + msg(376, {QStringLiteral("50%")})));

    listing(nullptr);
    answers(QStringLiteral("20"));
    listing(nullptr);
    PosStressEingabe(pos, false);
    // With tei 20, the second entry changes only Tei=10 to Tei=20 and keeps every other item in
    // its place.
    EXPECT_EQ(pos, QStringLiteral("Stck=2,Typ=BC847,Sl=R1,S,Dtu=5,Qkm=JANTX,Tei=20,Ub=5,Drift=1,Zf=50%! spare"))
        << "the items asked again take their old places";
}

TEST_F(PositionStress, ItemsNotAskedStayAndOtherSectionsAreDropped)
{
    // The line holds Qm=X and the sections Q, S, F and R.
    QString pos = QStringLiteral("Stck=1,Typ=BC847,Qm=X,Q,Bac=2110,S,Tei=3,Rw=1,F,Err=Kom,R,Fit=1/2");
    listing(nullptr);
    answers(QStringLiteral("10"));
    listing(nullptr);
    PosStressEingabe(pos, false);
    // Qm=X and the Q, F and R sections are dropped. S keeps Tei, now 10, and Rw in their places,
    // and the items asked for the first time follow them.
    EXPECT_EQ(pos, QStringLiteral("Stck=1,Typ=BC847,S,Tei=10,Rw=1,Dtu=5,Qkm=JANTX,Ub=5,Drift=1,Zf=50%"));
}

TEST_F(PositionStress, RefusalsLeaveTheLine)
{
    struct Case {
        QString line;
        const char* id;
        QString part;
    };
    // Each case is a line, the message id it must raise, and a part of that message's text. The
    // line must come back unchanged.
    const Case cases[] = {
        {QStringLiteral("Lnr=A00001,Typ=Head"), "51", ResText(QStringLiteral("52"), 1, true)},
        {QStringLiteral("Typ=X,Stck=1"), "51", ResText(QStringLiteral("52"), 1, true)},
        {QStringLiteral("Stck=1,Qm=Qsl,Lnr=A00002"), "57", QStringLiteral("Lnr=A00002  ist kein Bauelement")},
        {QStringLiteral("Stck=1,Typ=UNKNOWN"), "53", QStringLiteral("Typ=UNKNOWN wurde")},
    };
    for (const Case& c : cases) {
        QString pos = c.line;
        messageWith(c.id, c.part);
        PosStressEingabe(pos, false);
        EXPECT_EQ(pos, c.line);
        EXPECT_TRUE(ui().allUsed()) << c.id;
    }
}

TEST_F(PositionStress, ADamagedComponentFileIsReportedNotPassedOverSilently)
{
    // The damaged-file message comes before message 53 for the type.
    index("BROKEN", "21000"); // the block holds no such record
    QString pos = QStringLiteral("Stck=1,Typ=BROKEN");
    ui().expect(QuestionKind::Message, QStringLiteral("btdefekt"), Answer::button(Mb::OK));
    messageWith("53", QStringLiteral("Typ=BROKEN"));
    PosStressEingabe(pos, false);
    EXPECT_TRUE(ui().allUsed());
    EXPECT_EQ(pos, QStringLiteral("Stck=1,Typ=BROKEN"));
}

TEST_F(PositionStress, CancelInTheFirstListingOrTheMethodMenuEnds)
{
    const QString line = QStringLiteral("Stck=1,Typ=BC847");
    QString pos = line;
    // Answering ABBRUCH on the first listing ends the entry before any screen is asked.
    listing(nullptr, QStringLiteral("ABBRUCH"));
    PosStressEingabe(pos, false);
    EXPECT_EQ(pos, line);

    // With GlPar empty, the method menu sdmil is asked after the listing; cancelling it also
    // leaves the line unchanged.
    prog().WorkStr[Slot::GlPar].clear();
    // The listing is reset as in SetUp before the second run.
    ErgLf(-1, -1);
    listing(nullptr);
    cancelMenu(QStringLiteral("btx\\div#sdmil"));
    PosStressEingabe(pos, false);
    EXPECT_EQ(pos, line);
    EXPECT_TRUE(ui().allUsed());
}

TEST_F(PositionStress, MethodMenuWithoutNormChoosesTheMethods)
{
    prog().WorkStr[Slot::GlPar].clear();
    QString pos = QStringLiteral("Stck=1,Typ=BC847");
    listing(nullptr);
    menu(QStringLiteral("btx\\div#sdmil"), QStringLiteral("1"));
    // Empty Dtu and Ub entries produce no items, and the milq screens are not asked at all.
    screen(QStringLiteral("qsl\\kopfpos#dtu"), {QString()});
    screen(QStringLiteral("btx\\hl#teie"), {QStringLiteral("7")});
    screen(QStringLiteral("btx\\uif#ub"), {QString()});
    menu(QStringLiteral("btx\\div#drift"), QStringLiteral("1"));
    menu(QStringLiteral("btx\\div#zf"), QStringLiteral("1")); // continuous operation
    listing(nullptr);
    PosStressEingabe(pos, false);
    EXPECT_TRUE(ui().allUsed()) << ui().unused().join(u',').toStdString();
    // Choosing 1 in the method menu writes Norm=13 into GlPar.
    EXPECT_EQ(prog().WorkStr[Slot::GlPar], QStringLiteral("Norm=13")) << "no MIL quality was asked";
    // Drift menu choice 1 gives Drift=0. Zf choice 1, continuous operation, adds no Zf item and no
    // zfe screen.
    EXPECT_EQ(pos, QStringLiteral("Stck=1,Typ=BC847,S,Tei=7,Drift=0"));
}

TEST_F(PositionStress, EditModeOpensTheEditorAndRewritesOnlyAReplacedDesignation)
{
    QStringList calls;
    ComponentEditorLink& editor = testLinks.edit<ComponentEditorLink>();
    // Show0 records its address and search text. Only the search "replace" gives back a new
    // address: 18 padded characters, then "10".
    editor.Show0 = [&calls](QString& Adr, const QString& MSuch) {
        calls << Adr + u'|' + MSuch;
        if (MSuch == QLatin1String("replace"))
            Adr = QStringLiteral("A1-B2-C3").leftJustified(18) + QStringLiteral("10");
    };
    editor.hideQslEditor = [&calls] { calls << QStringLiteral("hide"); };
    editor.showQslEditor = [&calls] { calls << QStringLiteral("show"); };
    editor.setQslLine = [&calls](const QString& t) { calls << t; };

    QString pos = QStringLiteral("Stck=1,Typ=BC847,Sl=R1! c");
    // In edit mode a known type opens the editor between hide and show, with the type padded to 18
    // characters plus "00" and an empty search, and the line is left as it was.
    PosStressEingabe(pos, true);
    EXPECT_EQ(pos, QStringLiteral("Stck=1,Typ=BC847,Sl=R1! c"));
    EXPECT_EQ(calls, (QStringList{QStringLiteral("hide"), QStringLiteral("BC847").leftJustified(18) + QStringLiteral("00|"),
                                  QStringLiteral("show")}));

    calls.clear();
    pos = QStringLiteral("Stck=3,Typ=NEW1,Sl=R2,Q,Bac=2110,S,Ub=5! c");
    // NEW1 is not indexed; answering Yes to message 53 searches in the editor for another
    // component.
    messageWith("53", QStringLiteral("nach anderem BE suchen"), Mb::Yes);
    PosStressEingabe(pos, true);
    // Typ=NEW1 gives way to Yk with the first 18 characters of the returned address, trimmed; the
    // Q section is dropped and S stays.
    EXPECT_EQ(pos, QStringLiteral("Stck=3,Yk=A1-B2-C3,Sl=R2,S,Ub=5! c"));
    // The first editor call shows the whole line with the "Qsl:  " prefix.
    EXPECT_EQ(calls.value(0), QStringLiteral("Qsl:  Stck=3,Typ=NEW1,Sl=R2,Q,Bac=2110,S,Ub=5! c"));
    EXPECT_EQ(calls.value(2), QStringLiteral("NEW1").leftJustified(18) + QStringLiteral("00|replace"));

    calls.clear();
    const QString line = QStringLiteral("Stck=3,Typ=NEW1");
    pos = line;
    // Answering No ends the entry before any editor call.
    messageWith("53", QStringLiteral("NEW1"), Mb::No);
    PosStressEingabe(pos, true);
    EXPECT_EQ(pos, line);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(ui().allUsed());
}

TEST_F(PositionStress, ClassLookUpOfAnotherComponentLeavesThePositionInHand)
{
    auto& w = prog().WorkStr;
    const QStringList position{QStringLiteral("Typ=R7"), QStringLiteral("Bac=4111"), QStringLiteral("Z1"),
                               QStringLiteral("Be=mine"), QStringLiteral("Ub=5"), QStringLiteral("Err=X"),
                               QStringLiteral("Tu=40")};
    // Fills the slots Ident to R with the seven values of position; the check at the end shows the
    // look-up left them unchanged.
    for (int i = Slot::Ident; i <= Slot::R; ++i)
        w[i] = position[i - Slot::Ident];
    // Without reference data the list itself is not read; the look-up still is.
    ui().expect(QuestionKind::Message, QStringLiteral("473"), Answer::button(Mb::OK));
    // The popup goes on without the class markers, and says so.
    ui().expect(QuestionKind::Message, QStringLiteral("klassenparam"), [](const Question& q) {
        EXPECT_TRUE(q.text.contains(QStringLiteral("Typ=BC847"))) << q.text.toStdString();
        return Answer::button(Mb::OK);
    });
    QString bac, tec;
    // The look-up returns an empty list but still fills bac and tec from block 21000.
    EXPECT_EQ(ClassParameterList(QStringLiteral("Typ=BC847"), bac, tec), QString());
    EXPECT_EQ(bac, QStringLiteral("2110"));
    EXPECT_EQ(tec, QStringLiteral("1000"));
    for (int i = Slot::Ident; i <= Slot::R; ++i)
        EXPECT_EQ(w[i], position[i - Slot::Ident]) << "slot " << i;
    EXPECT_TRUE(ui().allUsed()) << ui().unused().join(u' ').toStdString();
}

// So do the handbook parameters of a class in the component editor.
TEST_F(PositionStress, HandbookParametersThatCannotBeReadAreToldMissing)
{
    ui().expect(QuestionKind::Message, QStringLiteral("473"), Answer::button(Mb::OK));
    ui().expect(QuestionKind::Message, QStringLiteral("klassenparam"), [](const Question& q) {
        EXPECT_TRUE(q.text.contains(QStringLiteral("Bac=4111,Tec=0000"))) << q.text.toStdString();
        return Answer::button(Mb::OK);
    });
    // Bac=4111,Tec=0000 gives the same two messages and an empty result.
    EXPECT_EQ(links<BtEditLinks>().milParameters(QStringLiteral("Bac=4111,Tec=0000")), QString());
    EXPECT_TRUE(ui().allUsed()) << ui().unused().join(u' ').toStdString();
}

} // namespace
