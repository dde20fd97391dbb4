/*
 * Drives the stress command on a Q-list position through its real Qt windows, once for each
 * installation language. The fixture builds a component file holding one component, BC847, and
 * sends the program's questions to a RecordingQt. A test queues its Steps with drive and then
 * calls RunDiaStress, which blocks. A 20 ms timer runs inside its event loops and performs the
 * next step only once a new question is asked whose key starts with that step's key. Afterwards
 * mNext shows how far the script got, and the rebuilt line and the recorded listing pages are
 * compared.
 */
#include "component_entry/posstress.h"
#include "component_file/btopen.h"
#include "frame/workslots.h"
#include "component_file/btdatei.h"
#include "component_file/btinh.h"
#include "component_file/btlock.h"
#include "component_file/dosfile.h"
#include "dialogue/frmbeprogein.h"
#include "common/widgets/windowtest.h"
#include "dialogue/frmdia.h"
#include "frame/qtinteraction.h"
#include "frame/restext.h"
#include "listingtestutil.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

namespace {

// The stress command of the selection-menu window on a Q-list position, with the
// real windows, in the German and the English installation.
class StressWindows : public etest::ListingTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ListingTest::SetUp();
        const QString lang = QString::fromLatin1(GetParam());
        // Any copy of this language's tree already in the directory is removed first, so the copy
        // starts from the installation data only.
        QDir(d.dir.filePath(lang)).removeRecursively();
        ASSERT_TRUE(testutil::copyTree(testutil::sourceDir() + QStringLiteral("/data/install/") + lang,
                                       d.dir.filePath(lang)));
        Program& p = prog();
        p.LangDir = lang + u'\\';
        // "de" selects language number 2; every other parameter, here "dd", selects number 1.
        p.LangNr = lang == QLatin1String("de") ? 2 : 1;
        // The lock wait goes back to its defaults and then gets a 5 ms pause. TearDown resets it
        // again, so the short pause does not carry over into other tests.
        lockWait() = LockWait{};
        lockWait().pauseMs = 5;
        const QString bin = d.dir.filePath(QStringLiteral("int"));
        QDir().mkpath(bin);
        p.Cf = QStringLiteral("Bin=") + bin;
        QString header;
        ASSERT_TRUE(InitInh(bin, header));
        ASSERT_TRUE(InitBtDatei());
        // Block 21000 holds the record of BC847, whose Bac and Tec appear in the first listing;
        // writeFile gets the path with forward slashes.
        testutil::writeFile(QString(blockFilePath(bin, QStringLiteral("21000"))).replace(u'\\', u'/'),
                            "Typ=BC847,Q,Bac=2110,Tec=1000\r\n\r\n");
        // The index entry is the type padded to 18 characters, then T and the block address. It is
        // inserted while holding the write lock on file 1, and setup stops if no lock handle above
        // 0 came back.
        const int lock = takeWriteLock(bin, 1);
        ASSERT_GT(lock, 0);
        int n = 0;
        QString found;
        ASSERT_TRUE(InsInh(QStringLiteral("BC847").leftJustified(18) + QStringLiteral("T21000"), n, found));
        forgetCachedPages(1);
        FClose(lock);
        // With a norm already set in GlPar the method menu is not asked, so both scripts begin at
        // the Dtu screen.
        p.WorkStr[Slot::GlPar] = QStringLiteral("Norm=12");
        registerSelectionMenuWindows(qt);
        registerDialogueWindows(qt);
        // From here on every question goes through qt, whose current key and asks count drive
        // watches.
        sp.program().ui = &qt;
    }
    void TearDown() override
    {
        frmBEProgEin::Unload();
        lockWait() = LockWait{};
    }

    struct Step {
        QString key;
        std::function<void()> act;
    };
    // Runs nothing itself: steps run from the timer while a later blocking call waits for input.
    // The timer is owned by mOwner, so it goes away with the fixture.
    void drive(std::vector<Step> steps)
    {
        mSteps = std::move(steps);
        auto* timer = new QTimer(&mOwner);
        QObject::connect(timer, &QTimer::timeout, [this, timer] {
            if (mNext >= mSteps.size()) {
                timer->stop();
                return;
            }
            // A step acts once per question. For example, when asks is still 4 and mSeen is 4
            // after the last step, the tick waits; a new question raises asks to 5, and the step
            // runs if the key matches. A key that does not match keeps the script waiting, and the
            // test then fails on mNext.
            if (qt.asks == mSeen || !qt.current.startsWith(mSteps[mNext].key))
                return;
            mSeen = qt.asks;
            mSteps[mNext++].act();
        });
        timer->start(20);
    }

    RecordingQt qt;
    QObject mOwner;
    std::vector<Step> mSteps;
    size_t mNext = 0;
    int mSeen = 0;
};

// Each helper returns a step action that captures the pointer or character it was given.
auto menuKeys(const char* k)
{
    return [k] { QTest::keyClicks(selectionMenuWindow(), QString::fromLatin1(k)); };
}
auto screenKey(char k)
{
    return [k] {
        frmDiaWindow* w = shownScreen();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, k);
    };
}
auto type(const char* text)
{
    return [text] {
        frmDiaWindow* w = shownScreen();
        ASSERT_NE(w, nullptr);
        // With empty text only Return is pressed, so the field is left empty.
        QTest::keyClicks(w->entryField(1), QString::fromLatin1(text));
        QTest::keyClick(w->entryField(1), Qt::Key_Return);
    };
}

TEST_P(StressWindows, StressCommandOnAPositionLine)
{
    const QString lang = QString::fromLatin1(GetParam());
    // Screenshots go to the directory in TARN_SHOTS, or to /tmp when it is unset, named after the
    // listing and the language.
    const QString shots = qEnvironmentVariable("TARN_SHOTS", QStringLiteral("/tmp"));
    QList<QStringList> pages;
    auto listing = [&pages, shots, lang](const char* name) {
        return [&pages, shots, lang, name] {
            pages << screenLines();
            frmDiaWindow* w = shownScreen();
            ASSERT_NE(w, nullptr);
            w->grab().save(QDir(shots).filePath(QStringLiteral("stress-%1-%2.png").arg(QLatin1String(name), lang)));
            QTest::keyClick(w, Qt::Key_Return);
        };
    };
    // The script follows the order of the questions: the first screen listing, the Dtu screen, the
    // two milq screens, the teie and ub entries, the drift and zf menus, the zf entry, and a
    // second listing.
    drive({
        {QStringLiteral("#7"), listing("component-data")},
        {QStringLiteral("qsl\\kopfpos#dtu"), type("5")},
        {QStringLiteral("btx\\milq#milqv"), screenKey('1')},
        {QStringLiteral("btx\\milq#qkl2"), screenKey('2')},
        {QStringLiteral("btx\\hl#teie"), type("10")},
        {QStringLiteral("btx\\uif#ub"), type("5")},
        {QStringLiteral("btx\\div#drift"), menuKeys("2")},
        {QStringLiteral("btx\\div#zf"), menuKeys("2")},
        {QStringLiteral("btx\\vftbzf#zfe"), type("50")},
        {QStringLiteral("#7"), listing("stress-data")},
    });
    QString line = QStringLiteral("Stck=2,Typ=BC847,Sl=R1! spare");
    // Blocks until the stress command finishes; all steps must have run by then.
    frmBEProgEin::RunDiaStress(line, nullptr, 0);
    EXPECT_EQ(mNext, mSteps.size()) << "waited at " << qt.current.toStdString();
    // The new items follow Sl=R1 in an S section, and the "! spare" remark stays at the end.
    EXPECT_EQ(line, QStringLiteral("Stck=2,Typ=BC847,Sl=R1,S,Dtu=5,Qkm=JANTX,Tei=10,Ub=5,Drift=1,Zf=50%! spare"));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].value(0), u'I' + msg(300));
    // The second page starts with its own title, message 340.
    EXPECT_EQ(pages[1].value(0), u'I' + msg(340));
    EXPECT_TRUE(pages[1].contains(u'*' + msg(346, {QStringLiteral("JANTX")})));
}

const auto returnKey = [] {
    frmDiaWindow* w = shownScreen();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, Qt::Key_Return);
};

// The duty-cycle menu has its cancel row, and Escape chooses it: the entry is
// cancelled as in the other menus, and the position keeps its line; continuous
// operation is not taken for it.
TEST_P(StressWindows, EscapeLeavesTheDutyCycleMenu)
{
    QStringList dutyRows;
    drive({
        {QStringLiteral("#7"), returnKey},
        {QStringLiteral("qsl\\kopfpos#dtu"), type("")},
        {QStringLiteral("btx\\milq#milqv"), screenKey('1')},
        {QStringLiteral("btx\\milq#qkl2"), screenKey('2')},
        {QStringLiteral("btx\\hl#teie"), type("10")},
        {QStringLiteral("btx\\uif#ub"), type("5")},
        {QStringLiteral("btx\\div#drift"), menuKeys("2")},
        {QStringLiteral("btx\\div#zf"),
         [&dutyRows] {
             for (const frmBEProgEin::MenuLabel& l : frmBEProgEin::state().Menu)
                 if (l.visible)
                     dutyRows << l.caption.trimmed();
             // Escape goes to the selection menu window, the same window that menuKeys types into.
             QTest::keyClick(selectionMenuWindow(), Qt::Key_Escape);
         }},
    });
    // A menu that does not take Escape would wait for ever: the test then
    // chooses continuous operation itself and fails.
    QTimer::singleShot(10000, &mOwner, [this] {
        if (qt.current.endsWith(QStringLiteral("#zf")) && frmBEProgEin::state().TastWarten) {
            ADD_FAILURE() << "Escape left the duty-cycle menu open";
            QTest::keyClicks(selectionMenuWindow(), QStringLiteral("1"));
        }
    });
    QString line = QStringLiteral("Stck=2,Typ=BC847,Sl=R1");
    frmBEProgEin::RunDiaStress(line, nullptr, 0);
    EXPECT_EQ(mNext, mSteps.size()) << "waited at " << qt.current.toStdString();
    // The cancel leaves the line exactly as it was, so no new section is added.
    EXPECT_EQ(line, QStringLiteral("Stck=2,Typ=BC847,Sl=R1"));
    EXPECT_TRUE(qt.current.endsWith(QStringLiteral("#zf"))) << "nothing is asked after it: " << qt.current.toStdString();
    // The cancel row's caption is resource text 1501 in the test's language, trimmed the same way
    // as the rows collected above.
    const QString cancel = ResStr(1501, 0, prog().LangNr).trimmed();
    EXPECT_TRUE(dutyRows.contains(cancel))
        << dutyRows.join(u'|').toStdString();
}

// Both suites run against the installation data copied in SetUp: "dd" with language number 1 and
// "de" with 2.
INSTANTIATE_TEST_SUITE_P(Languages, StressWindows, ::testing::Values("dd", "de"));

} // namespace
