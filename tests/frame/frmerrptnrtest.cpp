#include "common/testutil.h"
#include "frame/codepage.h"
#include "frame/errors.h"
#include "frame/errptnr.h"
#include "frame/frmerrptnr.h"
#include "frame/launcher.h"
#include "frame/qtinteraction.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace testutil;

namespace {

class ErrorDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        sp.program().ProgramFile = dir.filePath(QStringLiteral("tarn"));
        sp.program().ProgramName = QStringLiteral("tarn");
        sp.program().ui = &qt;
        qt.registerHandler(QuestionKind::Message, [this](const Question& q) {
            messages << q.key;
            return Answer::button(Mb::Yes);
        });
    }

    // Raises an error through OnError and runs `inDialog` on the dialog once shown.
    int raise(const std::function<void(frmErrPtnr&)>& inDialog)
    {
        QTimer::singleShot(0, &guard, [&] {
            auto* d = qobject_cast<frmErrPtnr*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            inDialog(*d);
        });
        // A dialog left open fails the test instead of blocking it.
        QTimer::singleShot(5000, &guard, [] {
            if (auto* d = qobject_cast<frmErrPtnr*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "error dialog still open";
                d->continueButton(1)->click();
            }
        });
        return ErrPtnr::OnError(QStringLiteral("XHAP"), QStringLiteral("PosFueg"),
                                TarnError(QStringLiteral("File not found"), ErrNo::FileNotFound));
    }

    ScriptedProgram sp;
    QTemporaryDir dir;
    QtInteraction qt;
    QStringList messages;
    QObject guard; // ends the test's timers with the test
};

TEST_F(ErrorDialogTest, ShowsTheErrorAndOnlyContinueAndEnd)
{
    ErrPtnr::CallStack(QStringLiteral("[XHAP] Sub PosFueg(Stc$, Pos$)"));
    ErrPtnr::CallStackParam(QStringLiteral("Stc"), QStringLiteral("S1"));
    std::array<bool, 4> visible{};
    QString title, error;
    int historyRows = 0;
    const int answer = raise([&](frmErrPtnr& d) {
        for (int i = 0; i < 4; ++i)
            visible[i] = d.continueButton(i)->isVisible();
        title = d.windowTitle();
        error = d.errorValue(0)->text();
        historyRows = d.callStack()->count();
        QTest::keyClick(&d, Qt::Key_Escape); // no way out but a continuation button
        d.close();
        EXPECT_TRUE(d.isVisible());
        QTest::mouseClick(d.continueButton(3), Qt::LeftButton);
    });
    EXPECT_EQ(answer, ErrPtnr::EndProgram);
    EXPECT_EQ(visible, (std::array<bool, 4>{false, true, false, true}));
    EXPECT_TRUE(title.endsWith(" - Fehlermeldung"));
    EXPECT_EQ(error, "53 (File not found)");
    EXPECT_EQ(historyRows, 2);
}

// The dialog and the protocol it writes speak the interface language and name
// the program as the other windows do.
TEST_F(ErrorDialogTest, SpeaksTheInterfaceLanguageInTheWindowAndTheProtocol)
{
    const struct {
        int lang;
        const char* title;
        const char* firstTitle;
        const char* print;
        const char* next;
        const char* end;
    } rows[] = {{1, " - Fehlermeldung", "Fehler-Nr:", "&Drucken", "Fortsetzen mit &nächstem Befehl", "Programm &beenden"},
                {2, " - Error message", "Error no.:", "&Print", "&Continue with the next command", "&End the program"}};
    sp.program().Cf = QStringLiteral("Vers=4.2");
    for (const auto& row : rows) {
        sp.program().LangNr = row.lang;
        sp.program().ProgInfo.clear();
        QString title, firstTitle, print, next, end;
        QStringList frames;
        raise([&](frmErrPtnr& d) {
            title = d.windowTitle();
            firstTitle = d.errorTitle(0)->text();
            for (QGroupBox* b : d.findChildren<QGroupBox*>())
                frames << b->title();
            print = d.protocolButton(0)->text();
            next = d.continueButton(1)->text();
            end = d.continueButton(3)->text();
            d.continueButton(1)->click();
        });
        EXPECT_EQ(title, QStringLiteral("TARN 4.2") + QString::fromUtf8(row.title));
        EXPECT_EQ(firstTitle, QString::fromUtf8(row.firstTitle));
        EXPECT_EQ(print, QString::fromUtf8(row.print));
        EXPECT_EQ(next, QString::fromUtf8(row.next));
        EXPECT_EQ(end, QString::fromUtf8(row.end));
        if (row.lang == 2) {
            EXPECT_FALSE(frames.join(u' ').contains(QStringLiteral("Fehler"))) << frames.join(u'|').toStdString();
        }
    }
    // One protocol in each language went to the file, the program named as in
    // the title.
    const QString ept = fromAnsi(readFile(dir.filePath(QStringLiteral("tarn.EPT"))));
    EXPECT_EQ(ept.count(QStringLiteral("TARN 4.2 - Fehlermeldung\r\n")), 1);
    EXPECT_EQ(ept.count(QStringLiteral("          Fehler-Nr:\t")), 1);
    EXPECT_EQ(ept.count(QStringLiteral("TARN 4.2 - Error message\r\n")), 1);
    EXPECT_EQ(ept.count(QStringLiteral("          Error no.:\t")), 1);
}

// An error text longer than the window is wide is shown whole, in lines
// broken between words, in both languages; the window grows to hold it and
// stays inside the screen.
TEST_F(ErrorDialogTest, ShowsALongErrorTextWhole)
{
    const QString file = QStringLiteral("/home/engineer/projects/board-7/qlists/dbase_A/0/00/00017");
    const struct {
        int lang;
        QString error;
    } rows[] = {{1, QStringLiteral("Die Datei %1 ist keine gewöhnliche Datei (sondern ein Gerät, eine Pipe oder ein "
                                   "Ordner) und wird nicht gelesen.")
                        .arg(file)},
                {2, QStringLiteral("The file %1 is not a regular file (but a device, a pipe or a folder) and is not "
                                   "read.")
                        .arg(file)}};
    for (const auto& row : rows) {
        sp.program().LangNr = row.lang;
        QTimer::singleShot(0, &guard, [&] {
            auto* d = qobject_cast<frmErrPtnr*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            QLabel* error = d->errorValue(0);
            EXPECT_TRUE(error->text().contains(row.error)) << error->text().toStdString();
            // Every word of the text is in the label's room: read in lines
            // as wide as the label, it needs no more height than it has.
            const QFontMetrics fm(error->font());
            const QRect needed = fm.boundingRect(QRect(0, 0, error->width(), 10000), Qt::TextWordWrap, error->text());
            EXPECT_LE(needed.width(), error->width()) << row.lang;
            EXPECT_LE(needed.height(), error->height()) << row.lang;
            const QWidget* frame = error->parentWidget();
            EXPECT_TRUE(frame->rect().contains(error->geometry())) << row.lang;
            EXPECT_TRUE(d->screen()->availableGeometry().contains(d->frameGeometry())) << row.lang;
            if (const QString shots = qEnvironmentVariable("TARN_SCREENSHOT_DIR"); !shots.isEmpty())
                d->grab().save(shots + QStringLiteral("/errptnr-long-%1.png").arg(row.lang == 2 ? "en" : "de"));
            d->continueButton(1)->click();
        });
        ErrPtnr::OnError(QStringLiteral("EQSL"), QStringLiteral("QslImport"), TarnError(row.error, ErrNo::PathFileAccess));
    }
}

// The note of the e-mail button breaks its lines between words at the width
// of its box: every line break of its text ends a sentence, in both languages.
TEST_F(ErrorDialogTest, TheMailNoteBreaksItsLinesBetweenWords)
{
    QtInteraction real; // the real message box
    RecordingLauncher rec;
    setLauncher(&rec);
    sp.program().ui = &real;
    for (const int lang : {1, 2}) {
        sp.program().LangNr = lang;
        QString note;
        int linesShown = 0;
        raise([&](frmErrPtnr& d) {
            QTimer::singleShot(0, &guard, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                ASSERT_NE(label, nullptr);
                note = label->text();
                const QFontMetrics fm(label->font());
                linesShown = fm.boundingRect(label->contentsRect(), Qt::TextWordWrap, note).height() / fm.lineSpacing();
                if (const QString shots = qEnvironmentVariable("TARN_SCREENSHOT_DIR"); !shots.isEmpty())
                    box->grab().save(shots + QStringLiteral("/mailnote-%1.png").arg(lang == 2 ? "en" : "de"));
                box->accept();
            });
            QTest::mouseClick(d.protocolButton(2), Qt::LeftButton);
            d.continueButton(1)->click();
        });
        ASSERT_FALSE(note.isEmpty()) << lang;
        for (const QString& line : note.split(u'\n'))
            EXPECT_TRUE(line.isEmpty() || line.endsWith(u'.')) << lang << ": a line ends inside a sentence: "
                                                               << line.toStdString();
        EXPECT_GT(linesShown, 3) << lang << ": the box breaks the paragraphs into lines of its width";
    }
    EXPECT_EQ(rec.opened.size(), 2);
    setLauncher(nullptr);
}

TEST_F(ErrorDialogTest, ProtocolButtonsWorkWhileTheDialogStaysOpen)
{
    const int answer = raise([&](frmErrPtnr& d) {
        QTest::mouseClick(d.protocolButton(1), Qt::LeftButton); // save
        EXPECT_TRUE(d.isVisible());
        QTest::mouseClick(d.continueButton(1), Qt::LeftButton);
    });
    EXPECT_EQ(answer, ErrPtnr::ContinueNext);
    EXPECT_EQ(messages, QStringList{"ErrPtnr.saved"});
    // The saved protocol is the one appended to the protocol file.
    EXPECT_EQ(readFile(dir.filePath("tarn.ERR")), readFile(dir.filePath("tarn.EPT")));
}

} // namespace
