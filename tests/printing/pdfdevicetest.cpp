#include "common/testutil.h"
#include "frame/outputfiles.h"
#include "printing/printdevice.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPainter>
#include <QProcess>
#include <QThread>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Run by the test below in a process of its own, which is killed while it is in
// the middle of its document.
TEST(PdfKillChild, DISABLED_WriteHalfADocumentAndWait)
{
    const QString dir = qEnvironmentVariable("TARN_PDF_DIR");
    ASSERT_FALSE(dir.isEmpty());
    PdfPrintDevice device(dir + QStringLiteral("/result.pdf"));
    QPainter* painter = device.beginDocument();
    ASSERT_NE(painter, nullptr);
    for (int page = 1; page <= 3; ++page) {
        painter->drawText(1440, 1440, QStringLiteral("page %1").arg(page));
        ASSERT_TRUE(device.newPage());
    }
    testutil::writeFile(dir + QStringLiteral("/ready"), "");
    for (;;)
        QThread::msleep(50);
}

TEST(PdfOutput, AKillWhilePrintingLeavesNoFileUnderTheFinalName)
{
    QTemporaryDir tmp;
    QProcess child;
    QProcessEnvironment env = testutil::childTestEnvironment();
    env.insert(QStringLiteral("TARN_PDF_DIR"), tmp.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=PdfKillChild.DISABLED_WriteHalfADocumentAndWait")});
    QDeadlineTimer deadline(60000);
    while (!QFileInfo::exists(tmp.filePath("ready")) && !deadline.hasExpired() && child.state() != QProcess::NotRunning)
        QThread::msleep(5);
    ASSERT_TRUE(QFileInfo::exists(tmp.filePath("ready"))) << child.readAll().toStdString();
    child.kill();
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath("result.pdf")));
}

TEST(PdfOutput, ACompleteDocumentGetsItsNameAndADroppedOneKeepsTheOldFile)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath("result.pdf");
    {
        PdfPrintDevice device(file);
        QPainter* painter = device.beginDocument();
        ASSERT_NE(painter, nullptr);
        EXPECT_FALSE(QFileInfo::exists(file)) << "no file under the final name while it is written";
        painter->drawText(1440, 1440, QStringLiteral("complete"));
        ASSERT_TRUE(device.endDocument());
        EXPECT_EQ(device.outputFile(), file);
    }
    EXPECT_TRUE(isPdfFile(file));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"result.pdf"});
    const QByteArray complete = testutil::readFile(file);

    // The same name again, dropped half way: the complete file stays as it was.
    {
        PdfPrintDevice device(file);
        QPainter* painter = device.beginDocument();
        ASSERT_NE(painter, nullptr);
        painter->drawText(1440, 1440, QStringLiteral("dropped"));
        device.killDocument();
    }
    EXPECT_EQ(testutil::readFile(file), complete);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"result.pdf"});
}

// A document whose temporary file is no PDF when it ends (something else was
// put in its place) is refused for that reason, not for the reason of
// whatever call failed before it.
TEST(PdfOutput, ATemporaryFileThatIsNoPdfIsRefusedForThatReason)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath("result.pdf");
    PdfPrintDevice device(file);
    QPainter* painter = device.beginDocument();
    ASSERT_NE(painter, nullptr);
    painter->drawText(1440, 1440, QStringLiteral("replaced"));
    const QStringList parts = QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(parts.size(), 1);
    ASSERT_TRUE(QFile::remove(tmp.filePath(parts[0])));
    testutil::writeFile(tmp.filePath(parts[0]), "no document");
    errno = EACCES; // left by an earlier call, as a stale reason would be
    EXPECT_FALSE(device.endDocument());
    const QString error = device.lastError();
    EXPECT_FALSE(error.contains(systemError(EACCES))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("kein PDF-Dokument")) || error.contains(QStringLiteral("no PDF document")))
        << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A complete document that cannot take its final name (a folder has it) is
// refused with the system's reason of the rename, and leaves nothing behind.
TEST(PdfOutput, ADocumentThatCannotTakeItsNameSaysTheSystemsReason)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath("result.pdf");
    ASSERT_TRUE(QDir().mkpath(file + QStringLiteral("/inside")));
    PdfPrintDevice device(file);
    QPainter* painter = device.beginDocument();
    ASSERT_NE(painter, nullptr);
    painter->drawText(1440, 1440, QStringLiteral("no place"));
    EXPECT_FALSE(device.endDocument());
    const QString error = device.lastError();
    EXPECT_TRUE(error.endsWith(QStringLiteral(": ") + systemError(EISDIR))) << error.toStdString();
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A zlib stream of Qt's as it stands in a file, without the length that
// qCompress puts before it.
QByteArray qtDeflated(const QByteArray& bytes)
{
    return qCompress(bytes).mid(4);
}

// A zlib stream taken back to its bytes; empty when it is none. qUncompress
// reads a length before the stream, a first guess that it grows as it needs.
QByteArray inflated(const QByteArray& stream)
{
    QByteArray withLength(4, '\0');
    withLength[3] = 1;
    return qUncompress(withLength + stream);
}

// The device's pages are compressed as Qt compresses (zlib's default level, the
// same for every use in the process), and what draws them is what was drawn.
TEST(PdfOutput, PagesAreCompressedAsQtCompresses)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath("result.pdf");
    {
        PdfPrintDevice device(file);
        QPainter* painter = device.beginDocument();
        ASSERT_NE(painter, nullptr);
        for (int line = 1; line <= 60; ++line)
            painter->drawText(1440, 1440 + line * 240, QStringLiteral("Line %1 of the page, R%1 C%1").arg(line));
        ASSERT_TRUE(device.endDocument());
    }
    const QByteArray pdf = testutil::readFile(file);
    // The page's content: the stream that draws text.
    QByteArray stream, content;
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0 && content.isEmpty(); at = pdf.indexOf("stream\n", at + 1)) {
        const qsizetype start = at + 7;
        const qsizetype end = pdf.indexOf("endstream", start);
        ASSERT_GT(end, start);
        stream = pdf.mid(start, end - start);
        if (stream.endsWith('\n'))
            stream.chop(1);
        const QByteArray plain = inflated(stream);
        if (plain.contains(" Tj"))
            content = plain;
    }
    ASSERT_FALSE(content.isEmpty());
    EXPECT_EQ(stream, qtDeflated(content));
    EXPECT_NE(stream, qCompress(content, 3).mid(4)) << "the page tells the levels apart";
}

} // namespace

// The paper of the PDF output as the user measures it: a print area of
// Rand0 + Rand2 = 1 cm + 20 cm fills an A4 page (21 cm) and is not refused as
// wider than the paper. In whole points A4 is 595 pt = 20.99 cm wide.
TEST(PdfOutput, PaperSizesAreTheFullMeasureOfThePaper)
{
    QTemporaryDir tmp;
    PdfPrintDevice device(tmp.filePath(QStringLiteral("paper.pdf")));
    device.setPaperSize(PaperA4);
    // 210 mm / 25.4 mm an inch x 1440 twips an inch = 11905.5; 297 mm: 16837.8.
    EXPECT_EQ(device.pageWidth(), 11906);
    EXPECT_EQ(device.pageHeight(), 16838);
    EXPECT_GE(device.pageWidth(), (1.0 + 20.0) / 2.54 * 1440);
    // Letter: 8.5 in x 1440 = 12240, 11 in x 1440 = 15840.
    device.setPaperSize(PaperLetter);
    EXPECT_EQ(device.pageWidth(), 12240);
    EXPECT_EQ(device.pageHeight(), 15840);
}
