#include "frame/markers.h"
#include "printfixture.h"
#include "printing/pagestream.h"
#include "printing/symbolfont.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <functional>

namespace {

// Records what the interpreter asks of a target.
class RecordingTarget : public DrawTarget {
public:
    void setFontName(const QString& name) override
    {
        mName = name;
        calls << QStringLiteral("name ") + name;
    }
    QString fontName() const override { return mName; }
    void setFontSize(double points) override { calls << QStringLiteral("size %1").arg(points); }
    void setFontBold(bool bold) override { calls << QStringLiteral("bold %1").arg(bold); }
    void setFontUnderline(bool u) override { calls << QStringLiteral("underline %1").arg(u); }
    void setDrawStyle(int s) override { calls << QStringLiteral("style %1").arg(s); }
    void setDrawWidth(int w) override { calls << QStringLiteral("width %1").arg(w); }
    void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override
    {
        calls << QStringLiteral("line %1,%2-%3,%4").arg(x1).arg(y1).arg(x2).arg(y2);
    }
    void text(int32_t x, int32_t y, const QString& t) override { calls << QStringLiteral("text %1,%2 %3").arg(x).arg(y).arg(t); }
    QSizeF fieldSize() const override { return field; }
    void placePage(const QRectF& frame, const QSizeF&) override { placed = frame; }

    QStringList calls;
    QSizeF field;
    QRectF placed;

private:
    QString mName;
};

class Interpreter : public PrintFixture {
protected:
    // A job with one page holding a font, a text and a line.
    void writeOnePage()
    {
        ASSERT_TRUE(PrInit());
        PrFont(12, true, false);
        PrTextZS(0, 0, "Hello");
        PrLinie(0, 9, 100, 200, 300, 400);
        PrNeueSeite();
    }
};

TEST_F(Interpreter, DrawsTheRecordsOfAPage)
{
    writeOnePage();
    RecordingTarget t;
    PrZeigSeite(t, 1, -1, PageSource::Pages);
    EXPECT_EQ(t.calls, (QStringList{QStringLiteral("name Courier New"), QStringLiteral("size 12"),
                                    QStringLiteral("bold 1"), QStringLiteral("underline 0"),
                                    QStringLiteral("text 1134,1310 Hello"), QStringLiteral("style 0"),
                                    QStringLiteral("width 9"), QStringLiteral("line 100,200-300,400")}));
}

TEST_F(Interpreter, PageZeroDrawsNothing)
{
    writeOnePage();
    RecordingTarget t;
    PrZeigSeite(t, 0, 0, PageSource::Pages);
    EXPECT_TRUE(t.calls.isEmpty());
}

TEST_F(Interpreter, ZoomScalesFontsButNotCoordinates)
{
    writeOnePage();
    RecordingTarget t;
    PrZeigSeite(t, 1, 150, PageSource::Pages);
    EXPECT_TRUE(t.calls.contains(QStringLiteral("size 18")));
    EXPECT_TRUE(t.calls.contains(QStringLiteral("text 1134,1310 Hello")));
    EXPECT_EQ(t.placed.size(), QSizeF(11906 * 1.5, 16838 * 1.5));
    EXPECT_FLOAT_EQ(state().PrZoom, 1.5f);
}

struct ZoomRow {
    const char* name;
    int zoom;
    QSizeF field;
    double factor;
};
void PrintTo(const ZoomRow& r, std::ostream* os) { *os << r.name; }
class Zoom : public ::testing::TestWithParam<ZoomRow> {};

TEST_P(Zoom, Factor)
{
    PageHeader h;
    h.width = 11906;
    h.height = 16838;
    h.areaWidth = 10000;
    h.areaHeight = 15000;
    EXPECT_DOUBLE_EQ(zoomFactor(GetParam().zoom, GetParam().field, h), GetParam().factor);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Zoom,
    ::testing::Values(ZoomRow{"printer", -1, {}, 1}, ZoomRow{"realSize", -2, {}, 1},
                      ZoomRow{"percent", 75, {}, 0.75},
                      // Twice as wide as the area, equally high: the smaller ratio, 1.
                      ZoomRow{"fitWideField", 0, {20000, 15000}, 1},
                      ZoomRow{"fitNeverEnlarges", 0, {40000, 30000}, 1},
                      ZoomRow{"fitHalfHeight", 0, {20000, 7500}, 0.5}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(Interpreter, FitPutsTheMarginsOutsideTheField)
{
    writeOnePage();
    RecordingTarget t;
    t.field = QSizeF(10206 / 2.0, 20000); // half the area's width
    PrZeigSeite(t, 1, 0, PageSource::Pages);
    EXPECT_EQ(t.placed, QRectF(-1134 * 0.5, -850 * 0.5, 11906 * 0.5, 16838 * 0.5));
}

TEST(PageRecords, AStrayByteBetweenRecordsIsSkipped)
{
    const QByteArray text = QByteArray("3") + PrLong4(1) + PrLong4(2) + PrStr4(QStringLiteral("a"));
    RecordingTarget clean, stray;
    drawPageRecords(clean, text + text + "5", 1);
    drawPageRecords(stray, text + "x" + text + "5", 1);
    EXPECT_EQ(clean.calls, stray.calls);
    EXPECT_EQ(clean.calls.size(), 2);
}

TEST(PageRecords, TheCharacterRuleRecordDrawsBoxCharacters)
{
    RecordingTarget t;
    drawPageRecords(t, QByteArray("4") + PrLong4(5) + PrLong4(6) + PrLong4(1) + PrLong4(3) + "5", 1);
    EXPECT_EQ(t.calls, QStringList{QStringLiteral("text 5,6 ") + QString(3, QChar(0x2500))});
}

TEST_F(Interpreter, APageWithoutEndDrawsItsRecordsThenReportsTheError)
{
    writeOnePage();
    // Cut the final "5" off page 1 by moving its end entry back.
    state().PrSeitenTab = state().PrSeitenTab.left(4) + PrLong4([&] {
                              int pos = 5;
                              return PrGetLong(state().PrSeitenTab, pos) - 1;
                          }());
    sp.ui().expect(QuestionKind::Message, QStringLiteral("0"), Answer::button(Mb::OK));
    RecordingTarget t;
    PrZeigSeite(t, 1, -1, PageSource::Pages);
    EXPECT_TRUE(t.calls.contains(QStringLiteral("line 100,200-300,400")));
    ASSERT_TRUE(sp.ui().allUsed());
    EXPECT_TRUE(sp.ui().asked.back().text.startsWith(QStringLiteral("Error 5:")));
}

TEST(SymbolFont, LatinLettersStandForGreek)
{
    EXPECT_EQ(symbolToUnicode(QStringLiteral("p")), QString(QChar(0x03C0)));
    EXPECT_EQ(symbolToUnicode(QStringLiteral("abw1")), QStringLiteral("αβω1"));
}

namespace {
// A white image of 288 dpi (a twip is a fifth of a pixel) with what draw puts on it.
QImage rendered(const std::function<void(QPainter&)>& draw)
{
    QImage image(1000, 800, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(288 / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(painter);
    return image;
}

bool blank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}
} // namespace

// The pi of a factor is drawn in the family of the text it stands in (the
// monospaced lines of a report, the proportional heads), not in whatever
// font the system substitutes for "Symbol".
TEST(SymbolFont, PiTakesTheFamilyOfItsText)
{
    for (const char* family : {"Courier New", "Arial"}) {
        const QString resolved = QFontInfo(QFont(QString::fromLatin1(family))).family();
        const QImage symbol = rendered([&](QPainter& painter) {
            PainterTarget target(painter);
            target.setFontName(QString::fromLatin1(family));
            target.setFontName(QStringLiteral("Symbol"));
            target.text(100, 100, QStringLiteral("p"));
        });
        const QImage pi = rendered([&](QPainter& painter) {
            PainterTarget target(painter);
            target.setFontName(resolved);
            target.text(100, 100, QString(QChar(0x03C0)));
        });
        EXPECT_FALSE(blank(pi)) << family;
        EXPECT_EQ(symbol, pi) << family;
    }
}

// The target draws a text from glyphs: laid out once and kept, or put
// together from the glyphs and advances of characters it has laid out
// before. On the page that must be what the painter's own text routine
// draws, in every font, for a text's first and later times.
TEST(PainterTargetText, LandsAsThePaintersTextRoutineDrawsIt)
{
    struct Font {
        const char* family;
        double points;
        bool bold;
        bool underline;
    };
    const Font fonts[] = {{"Courier New", 9, false, false}, {"Courier New", 9.5, true, false},
                          {"Arial", 10, false, false},      {"Arial", 7.5, true, false},
                          {"Courier New", 8.5, false, true}};
    // Kerning pairs for the proportional face, a tab (laid out by the
    // routine itself), page bytes above 127 ("\x95" is a bullet), and texts
    // that come again or are made of characters met before.
    const QList<QByteArray> texts{"Stck=2,Typ=B0013,Sl=R26 R27,Q", "AV To Wa yy", "\x95 Vielfachfaktor f\xfcr",
                                  "a\tb",  "Typ=B0017,Sl=R23", "Stck=2,Typ=B0013,Sl=R26 R27,Q",
                                  "  Enthalten in QL: L3-0-0-0", "AV To Wa yy"};
    for (const Font& f : fonts) {
        const QImage viaTarget = rendered([&](QPainter& painter) {
            PainterTarget target(painter);
            target.setFontName(QString::fromLatin1(f.family));
            target.setFontSize(f.points);
            target.setFontBold(f.bold);
            target.setFontUnderline(f.underline);
            int32_t y = 100;
            for (const QByteArray& t : texts) {
                target.recordText(100, y, t);
                y += 400;
            }
            target.endPage();
        });
        const QImage viaPainter = rendered([&](QPainter& painter) {
            const double dpi = painter.device()->logicalDpiY();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.setPen(Qt::black);
            painter.scale(dpi / 1440.0, dpi / 1440.0);
            QFont font;
            font.setFamily(QString::fromLatin1(f.family));
            font.setPointSizeF(f.points * 1440.0 / dpi);
            font.setBold(f.bold);
            font.setUnderline(f.underline);
            painter.setFont(font);
            const double ascent = QFontMetricsF(font, painter.device()).ascent();
            double y = 100;
            for (const QByteArray& t : texts) {
                painter.drawText(QPointF(100, y + ascent), pageText(t));
                y += 400;
            }
        });
        EXPECT_FALSE(blank(viaPainter)) << f.family << " " << f.points;
        EXPECT_EQ(viaTarget, viaPainter) << f.family << " " << f.points << (f.bold ? " bold" : "")
                                         << (f.underline ? " underlined" : "");
    }
}

namespace {
// A one-page PDF document at the PDF device's resolution with what draw puts on it.
QByteArray pdfOf(const std::function<void(QPainter&)>& draw)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(1440);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        draw(painter);
    }
    return buffer.data();
}

// Where the page's text puts each glyph, in the units the content is
// written in, with the size of its font: the glyph's place is the sum of
// the steps from the start of its text object, as a reader adds them up.
QStringList glyphPlaces(const QByteArray& pdf)
{
    QStringList places;
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
        const qsizetype start = at + 7;
        const qsizetype end = pdf.indexOf("endstream", start);
        QByteArray withLength(4, '\0');
        withLength[3] = 1;
        QByteArray stream = pdf.mid(start, end - start);
        if (stream.endsWith('\n'))
            stream.chop(1);
        const QByteArray content = qUncompress(withLength + stream);
        if (!content.contains(" Tj"))
            continue;
        double x = 0, y = 0;
        QByteArray size;
        for (const QByteArray& line : content.split('\n')) {
            const QList<QByteArray> op = line.split(' ');
            if (line == "BT")
                x = y = 0;
            else if (op.size() >= 3 && op[2] == "Tf")
                size = op[1];
            else if (op.size() >= 5 && op[2] == "Td" && op[4] == "Tj") {
                x += op[0].toDouble();
                y += op[1].toDouble();
                places << QStringLiteral("%1 %2 %3").arg(x, 0, 'f', 9).arg(y, 0, 'f', 9).arg(QString::fromLatin1(size));
            }
        }
    }
    std::sort(places.begin(), places.end());
    return places;
}
} // namespace

// In a PDF document the target leaves out spaces and draws texts in runs;
// every other glyph must come out where the painter's text routine puts it,
// at the same size, also at places the writer cannot put down in full (a
// baseline of many digits, far right or low on the page).
TEST(PainterTargetText, PdfPutsEveryGlyphWhereThePaintersTextRoutineDoes)
{
    struct Font {
        const char* family;
        double points;
        bool bold;
    };
    const Font fonts[] = {{"Courier New", 9, false}, {"Courier New", 7.5, true}, {"Arial", 9.5, true}};
    const QList<QByteArray> texts{"Stck=2,Typ=B0013,Sl=R26 R27,Q", "89 465,9 fit", "  Enthalten in QL: L3-0-0-0",
                                  "AV To Wa yy", "89 465,9 fit"};
    const int32_t places[][2] = {{1134, 100}, {5761, 1400}, {9000, 12117}, {1494, 15521}, {10791, 2378}};
    for (const Font& f : fonts) {
        const QStringList viaTarget = glyphPlaces(pdfOf([&](QPainter& painter) {
            PainterTarget target(painter);
            target.setFontName(QString::fromLatin1(f.family));
            target.setFontSize(f.points);
            target.setFontBold(f.bold);
            for (qsizetype k = 0; k < texts.size(); ++k)
                target.recordText(places[k][0], places[k][1], texts[k]);
            target.endPage();
        }));
        const QStringList viaPainter = glyphPlaces(pdfOf([&](QPainter& painter) {
            QFont font;
            font.setFamily(QString::fromLatin1(f.family));
            font.setPointSizeF(f.points);
            font.setBold(f.bold);
            painter.setFont(font);
            const double ascent = QFontMetricsF(font, painter.device()).ascent();
            for (qsizetype k = 0; k < texts.size(); ++k)
                painter.drawText(QPointF(places[k][0], places[k][1] + ascent), pageText(texts[k]));
        }));
        qsizetype characters = 0, spaces = 0;
        for (const QByteArray& t : texts) {
            characters += t.size();
            spaces += t.count(' ');
        }
        ASSERT_EQ(viaPainter.size(), characters) << f.family;
        // Each glyph of the target at a place where the painter has one.
        QStringList unmatched;
        std::set_difference(viaTarget.begin(), viaTarget.end(), viaPainter.begin(), viaPainter.end(),
                            std::back_inserter(unmatched));
        EXPECT_TRUE(unmatched.isEmpty()) << f.family << " " << f.points << ": "
                                         << unmatched.join(QStringLiteral("; ")).toStdString();
        EXPECT_GE(viaTarget.size(), characters - spaces) << f.family << " " << f.points;
    }
}

TEST_F(Interpreter, PrintsEveryPageWithNewPagesBetween)
{
    ASSERT_TRUE(PrInit());
    writeNumberedPages(3);
    EXPECT_EQ(printPages(currentPrinter(), QStringLiteral("xyz"), false), PrintOutcome::Printed);
    EXPECT_EQ(printer->begun, 1);
    EXPECT_EQ(printer->newPages, 2);
    EXPECT_EQ(printer->ended, 1);
}

TEST_F(Interpreter, CancelStopsAfterThePagePrinting)
{
    ASSERT_TRUE(PrInit());
    writeNumberedPages(2);
    HeadlessInfoList& list = sp.ui().headlessList();
    list.Begin();
    list.cancelAfterAdds = 0;
    list.Add(QString());
    EXPECT_EQ(printPages(*printer, QStringLiteral("++"), false), PrintOutcome::Cancelled);
    EXPECT_EQ(printer->newPages, 1);
    EXPECT_EQ(printer->ended, 0);
    // On the last page the end of the document is sent before the cancel counts.
    EXPECT_EQ(printPages(currentPrinter(), QStringLiteral("+"), false), PrintOutcome::Cancelled);
    EXPECT_EQ(printer->ended, 1);
}

TEST_F(Interpreter, PaperSizeFollowsTheConfiguration)
{
    ASSERT_TRUE(PrInit());
    writeNumberedPages(1);
    sp.program().Cf = QStringLiteral(",Paf=1");
    EXPECT_EQ(printPages(currentPrinter(), QStringLiteral("+"), false), PrintOutcome::Printed);
    EXPECT_EQ(printer->paper, PaperLetter);
}

} // namespace
