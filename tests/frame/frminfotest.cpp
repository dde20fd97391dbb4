/*
 * Tests the frmInfo about box: each way out of the modal box for both tags, the web button opening
 * the mail or web target read from the ini file, and which picture and captions show for each tag
 * and language. Each test points the program's ini file into a fresh temporary folder and installs
 * a recording launcher, so nothing really opens and every target is kept in rec.opened. The
 * launcher is cleared again at teardown.
 */
#include "frame/restext.h"
#include "common/testutil.h"
#include "frame/frminfo.h"
#include "frame/launcher.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace testutil;

namespace {

class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A temporary folder that could not be made would leave the ini path unusable, so the test
        // stops here.
        ASSERT_TRUE(dir.isValid());
        sp.program().IniFile = dir.filePath(QStringLiteral("tarn.ini"));
        setLauncher(&rec);
    }
    // Clears the launcher so none is left pointing at this fixture's recorder once the fixture is
    // gone.
    void TearDown() override { setLauncher(nullptr); }

    // Shows the box modal and runs `action` once it is up; false when it did
    // not close within five seconds.
    bool closesBy(frmInfo& box, const std::function<void(frmInfo&)>& action)
    {
        // A zero-delay timer fires only once exec() has started its event loop, so the action
        // finds the box already shown and modal.
        QTimer::singleShot(0, &box, [&] { action(box); });
        // 99 marks a timeout: if the action left the box open, done(99) ends exec() after five
        // seconds, so closesBy returns false instead of hanging the test.
        QTimer::singleShot(5000, &box, [&] { box.done(99); });
        const int r = box.exec();
        return r != 99 && !box.isVisible();
    }

    // Clicks the web button of the box with the mouse, sees the box still up,
    // and closes it by its close button; false when it did not close.
    bool webClickKeepsItOpen()
    {
        frmInfo box;
        box.setTag(QStringLiteral("TARN"));
        return closesBy(box, [](frmInfo& b) {
            // Without an ini key this click opens nothing, yet the box must still stay up.
            QTest::mouseClick(b.cmdweb, Qt::LeftButton);
            EXPECT_TRUE(b.isVisible());
            QTest::mouseClick(b.cmdclose, Qt::LeftButton);
        });
    }

    ScriptedProgram sp;
    QTemporaryDir dir;
    RecordingLauncher rec;
};

struct WayOut {
    const char* name;
    std::function<void(frmInfo&)> action;
};
void PrintTo(const WayOut& r, std::ostream* os) { *os << r.name; }
class AboutBoxWayOut : public AboutBoxTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(AboutBoxWayOut, OpensAndCloses)
{
    for (const char* tag : {"TARN", "QE"}) {
        frmInfo box;
        box.setTag(QString::fromLatin1(tag));
        bool shown = false;
        EXPECT_TRUE(closesBy(box, [&](frmInfo& b) {
            // Read inside the running dialog, because after exec() returns the box is hidden and
            // the check would say nothing.
            shown = b.isVisible() && b.isModal();
            GetParam().action(b);
        })) << tag;
        EXPECT_TRUE(shown) << tag;
    }
    // Every way out only closes the box, so no target was opened for either tag.
    EXPECT_TRUE(rec.opened.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AboutBoxWayOut,
    ::testing::Values(WayOut{"closeButtonClick", [](frmInfo& b) { QTest::mouseClick(b.cmdclose, Qt::LeftButton); }},
                      WayOut{"closeButtonByKeyboard",
                             [](frmInfo& b) {
                                 b.cmdclose->setFocus();
                                 QTest::keyClick(b.cmdclose, Qt::Key_Space);
                             }},
                      WayOut{"enterOnTheDefaultButton", [](frmInfo& b) { QTest::keyClick(&b, Qt::Key_Return); }},
                      WayOut{"escapeKey", [](frmInfo& b) { QTest::keyClick(&b, Qt::Key_Escape); }},
                      WayOut{"windowClosed", [](frmInfo& b) { b.close(); }}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(AboutBoxTest, WebButtonKeepsTheBoxOpen)
{
    // Written with CRLF line ends, as in the other ini texts here; the key holds the address the
    // web button mails to.
    writeFile(sp.program().IniFile, "[fewe]\r\nHotlineMail=help@tarn.test\r\n");
    EXPECT_TRUE(webClickKeepsItOpen());
    EXPECT_EQ(rec.opened, QStringList{"mailto:help@tarn.test"});
}

// A desktop that opens no mail program: the user is told the address to write
// to, and the box stays open.
TEST_F(AboutBoxTest, WebButtonTellsTheAddressWhenNothingOpensIt)
{
    writeFile(sp.program().IniFile, "[fewe]\r\nHotlineMail=help@tarn.test\r\n");
    // The recording launcher now reports the open as failed, which sends the box to its fallback
    // message.
    rec.result = false;
    QString told;
    // The scripted UI answers the expected message with OK and keeps its text so the address can
    // be checked.
    sp.ui().expect(QuestionKind::Message, QStringLiteral("adresse"), [&told](const Question& q) {
        told = q.text;
        return Answer::button(Mb::OK);
    });
    EXPECT_TRUE(webClickKeepsItOpen());
    // Fails if the expected message was never shown.
    EXPECT_TRUE(sp.ui().allUsed());
    EXPECT_TRUE(told.contains(QStringLiteral("help@tarn.test"))) << told.toStdString();
}

struct PictureRow {
    const char* name;
    QString tag;
    int language;
    bool tarn, german, english;
    int webCaptionId; // resource id of the web button caption
};
void PrintTo(const PictureRow& r, std::ostream* os) { *os << r.name; }
class AboutBoxPicture : public AboutBoxTest, public ::testing::WithParamInterface<PictureRow> {};

TEST_P(AboutBoxPicture, ShowsExactlyOnePicture)
{
    const PictureRow& row = GetParam();
    sp.program().LangNr = row.language;
    frmInfo box;
    box.setTag(row.tag);
    box.show();
    EXPECT_EQ(box.TarnBild->isVisible(), row.tarn);
    EXPECT_EQ(box.QEBildD->isVisible(), row.german);
    EXPECT_EQ(box.QEBildE->isVisible(), row.english);
    // The web caption's resource id depends on tag and language: 3507 for TARN, 3506 for QE in
    // German, 5506 for QE in English. The close caption is resource 1502 in the current language.
    EXPECT_EQ(box.cmdweb->text(), ResStr(0, row.webCaptionId, 0));
    EXPECT_EQ(box.cmdclose->text(), ResStr(1502, 0, row.language));
    // The program picture is loaded at 800 by 576 even on rows where it is hidden.
    EXPECT_EQ(box.TarnBild->pixmap().size(), QSize(800, 576));
}

INSTANTIATE_TEST_SUITE_P(Tags, AboutBoxPicture,
                         ::testing::Values(PictureRow{"program", "TARN", 1, true, false, false, 3507},
                                           PictureRow{"centreGerman", "QE", 1, false, true, false, 3506},
                                           PictureRow{"centreEnglish", "QE", 2, false, false, true, 5506}),
                         [](const auto& i) { return std::string(i.param.name); });

struct TargetRow {
    const char* name;
    QString tag;
    QByteArray ini;
    QString opened; // empty: the button is disabled
};
void PrintTo(const TargetRow& r, std::ostream* os) { *os << r.name; }
class AboutBoxTarget : public AboutBoxTest, public ::testing::WithParamInterface<TargetRow> {};

TEST_P(AboutBoxTarget, OpensTheIniTargetOrIsDisabled)
{
    const TargetRow& row = GetParam();
    writeFile(sp.program().IniFile, row.ini);
    frmInfo box;
    box.setTag(row.tag);
    box.show();
    // Empty row.opened means a missing or empty key, so the button must be disabled; the click
    // below must then open nothing.
    EXPECT_EQ(box.cmdweb->isEnabled(), !row.opened.isEmpty());
    QTest::mouseClick(box.cmdweb, Qt::LeftButton);
    EXPECT_EQ(rec.opened, row.opened.isEmpty() ? QStringList() : QStringList{row.opened});
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AboutBoxTarget,
    ::testing::Values(TargetRow{"mail", "TARN", "[fewe]\r\nHotlineMail=help@tarn.test\r\n", "mailto:help@tarn.test"},
                      TargetRow{"web", "QE", "[fewe]\r\nWebSite=https://dlv.example/\r\n", "https://dlv.example/"},
                      // Mended: a missing key read "leer" and opened "leer" or "mailto:leer".
                      TargetRow{"mailKeyMissing", "TARN", "[fewe]\r\nWebSite=x\r\n", ""},
                      TargetRow{"webKeyMissing", "QE", "[fewe]\r\nHotlineMail=x\r\n", ""},
                      TargetRow{"mailEmpty", "TARN", "[fewe]\r\nHotlineMail=\r\n", ""},
                      TargetRow{"webEmpty", "QE", "[fewe]\r\nWebSite=\r\n", ""}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
