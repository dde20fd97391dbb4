#include "common/testutil.h"
#include "printing/printdevice.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPainter>
#include <QProcess>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <zlib.h>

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

// What zlib makes of bytes through a stream that init sets up.
QByteArray deflatedBy(const QByteArray& bytes, const std::function<int(z_stream&)>& init)
{
    z_stream z{};
    EXPECT_EQ(init(z), Z_OK);
    QByteArray out(int(deflateBound(&z, uLong(bytes.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

// At a level, as deflateInit at that level would.
QByteArray deflated(const QByteArray& bytes, int level)
{
    return deflatedBy(bytes, [level](z_stream& z) {
        return deflateInit2_(&z, level, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY, ZLIB_VERSION, int(sizeof z));
    });
}

// Through deflateInit at zlib's default level, as Qt's PDF writer asks.
QByteArray deflatedAtDefault(const QByteArray& bytes)
{
    return deflatedBy(bytes, [](z_stream& z) { return deflateInit(&z, Z_DEFAULT_COMPRESSION); });
}

QByteArray inflated(const QByteArray& bytes)
{
    z_stream z{};
    EXPECT_EQ(inflateInit(&z), Z_OK);
    QByteArray out;
    char buffer[65536];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    z.avail_in = uInt(bytes.size());
    int r = Z_OK;
    while (r == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        r = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
    }
    EXPECT_EQ(r, Z_STREAM_END);
    inflateEnd(&z);
    return out;
}

// The device's pages are compressed at the fast level, and what draws them is
// what was drawn; zlib's default stays as it was for every other use.
TEST(PdfOutput, PagesAreCompressedFastAndOtherUsesKeepZlibsDefault)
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
    EXPECT_EQ(stream, deflated(content, FastPdfCompression::Level));
    EXPECT_NE(stream, deflated(content, 6)) << "the page tells the levels apart";

    // Outside a document the default is zlib's own (6).
    EXPECT_EQ(deflatedAtDefault(content), deflated(content, 6));
    {
        const FastPdfCompression hold;
        EXPECT_EQ(deflatedAtDefault(content), deflated(content, FastPdfCompression::Level));
    }
    EXPECT_EQ(deflatedAtDefault(content), deflated(content, 6));
}

} // namespace
