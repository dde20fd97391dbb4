#include "common/testlinks.h"
#include "frame/errors.h"
#include "frame/markers.h"
#include "frame/restext.h"
#include "printfixture.h"
#include "printing/fontmeasure.h"
#include "printing/pagestream.h"

#include <QFileInfo>
#include <array>
#include <QRegularExpression>

namespace {

// Compares bytes with a checked-in file; TARN_WRITE_GOLDEN=1 writes it instead
// (the new file is then checked by hand before it is committed).
void expectGolden(const QString& name, const QByteArray& bytes)
{
    const QString path = testutil::fixturesDir() + QStringLiteral("/printing/") + name;
    if (qEnvironmentVariableIsSet("TARN_WRITE_GOLDEN"))
        testutil::writeFile(path, bytes);
    const QByteArray golden = testutil::readFile(path);
    ASSERT_FALSE(golden.isEmpty()) << "missing " << path.toStdString();
    EXPECT_EQ(bytes.toHex(' ').toStdString(), golden.toHex(' ').toStdString());
}

// Text records of a stream: "x,y:text" per record.
QStringList textRecords(const QByteArray& stream)
{
    QStringList out;
    int pos = 1;
    while (pos <= stream.size()) {
        const char op = stream[pos - 1];
        ++pos;
        if (op == '3') {
            const int x = PrGetLong(stream, pos);
            const int y = PrGetLong(stream, pos);
            out << QStringLiteral("%1,%2:%3").arg(x).arg(y).arg(PrGetStr(stream, pos));
        } else if (op == '2') {
            out << QStringLiteral("font ") + PrGetStr(stream, pos);
        } else if (op == '1') {
            pos += 6;
        } else if (op == '6') {
            pos += 24;
        }
    }
    return out;
}

using PrintJob = PrintFixture;

TEST_F(PrintJob, InitWritesTheHeaderPageAndMeasuresCourier)
{
    ASSERT_TRUE(PrInit());
    expectGolden(QStringLiteral("header.bin"), testutil::readFile(pagesFile()));
    // Courier New 10 pt on the fixed printer: 230 high, 120 wide; the area of
    // 14740 x 10206 twips holds 64 lines of 85 characters before head and foot.
    EXPECT_EQ(state().PrZeilenHoehe, 230);
    EXPECT_FLOAT_EQ(state().PrZeichenBreite, 120);
    EXPECT_EQ(state().PrSpalten, 85);
    EXPECT_EQ(state().PrOben, 850 + 460);
    EXPECT_EQ(state().PrUnten, 850 + 14740 - 460);
    EXPECT_EQ(state().PrSeitenTab, PrLong4(43)); // behind the 42 bytes of the header page
    EXPECT_EQ(state().PrSeitenZahl, 1);
    EXPECT_TRUE(state().PrPuffer.isEmpty());
}

struct AreaRow {
    const char* name;
    double height;
    double width;
    bool accepted;
};
void PrintTo(const AreaRow& r, std::ostream* os) { *os << r.name; }
class PrintArea : public PrintFixture, public ::testing::WithParamInterface<AreaRow> {};

TEST_P(PrintArea, TooSmallRefusesWithMessage442AndOpensNothing)
{
    const AreaRow& row = GetParam();
    sp.program().Raender = {1134, 850, row.width, row.height};
    if (!row.accepted)
        sp.ui().expect(QuestionKind::Message, QStringLiteral("442"), Answer::button(Mb::OK));
    EXPECT_EQ(PrInit(), row.accepted);
    EXPECT_EQ(QFileInfo::exists(pagesFile()), row.accepted);
    EXPECT_TRUE(sp.ui().allUsed());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PrintArea,
    ::testing::Values(AreaRow{"fiftyLines", 50 * 230 + 229, 10206, false},
                      AreaRow{"fiftyOneLines", 51 * 230, 10206, true},
                      AreaRow{"sixtySixColumns", 14740, 66 * 120 + 119, false},
                      AreaRow{"sixtySevenColumns", 14740, 67 * 120, true},
                      AreaRow{"tallerThanPaper", 16838, 10206, false}),
    [](const auto& i) { return std::string(i.param.name); });

// Message 442 names the margin keys and the sizes that leave the area too
// small, so the user knows which of the four to change (fixed printer: A4,
// 11906 x 16838 twips, 120 twips a character, 230 a line).
struct ShortfallRow {
    const char* name;
    std::array<double, 4> margins; // cm
    const char* named;
};
void PrintTo(const ShortfallRow& r, std::ostream* os) { *os << r.name; }
class PrintAreaShortfall : public PrintFixture, public ::testing::WithParamInterface<ShortfallRow> {};

TEST_P(PrintAreaShortfall, Message442NamesTheKeysAndSizes)
{
    const ShortfallRow& row = GetParam();
    for (int i = 0; i < 4; ++i)
        sp.program().Raender[i] = row.margins[i] * 1440 / 2.54;
    sp.ui().expect(QuestionKind::Message, QStringLiteral("442"), Answer::button(Mb::OK));
    EXPECT_FALSE(PrInit());
    ASSERT_EQ(sp.ui().asked.size(), 1);
    const QString text = sp.ui().asked[0].text;
    EXPECT_TRUE(text.contains(QString::fromUtf8(row.named))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PrintAreaShortfall,
    ::testing::Values(
        // 50 + 18 = 68 cm across paper of 21 cm
        ShortfallRow{"leftMarginOffThePaper", {50, 1.5, 18, 26}, "Rand0 + Rand2 = 50 cm + 18 cm"},
        ShortfallRow{"paperWidthNamed", {50, 1.5, 18, 26}, "(21 cm)"},
        ShortfallRow{"tooHigh", {2, 10, 18, 26}, "Rand1 + Rand3 = 10 cm + 26 cm"},
        // 10 cm = 5669 twips: 47 columns of 120; 67 need 8040 twips = 14.18 cm
        ShortfallRow{"tooNarrow", {2, 1.5, 10, 26}, "Rand2 = 10 cm fasst 47 Zeichen, eine Seite braucht 67 (14.18 cm)"},
        // 20 cm = 11339 twips: 49 lines of 230; 51 need 11730 twips = 20.69 cm
        ShortfallRow{"tooShort", {2, 1.5, 18, 20}, "Rand3 = 20 cm fasst 49 Zeilen, eine Seite braucht 51 (20.69 cm)"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(PrintJob, PageHeadRecordsMatchTheGoldenFile)
{
    ASSERT_TRUE(PrInit());
    PrKopf(QStringLiteral("Title"), QStringLiteral("Right"));
    expectGolden(QStringLiteral("kopf.bin"), state().PrPuffer);
    // Back in Courier New 10 pt, on the first line of the area.
    EXPECT_EQ(state().font.name, QStringLiteral("Courier New"));
    EXPECT_EQ(state().font.size, 10);
    EXPECT_FALSE(state().font.bold);
    EXPECT_EQ(state().currentY, state().PrOben);
}

TEST_F(PrintJob, PiMarkRecordsMatchTheGoldenFile)
{
    ASSERT_TRUE(PrInit());
    PrTextZS(1, 0);
    PrText("x", PiMark, "y");
    PrFont(9.5, false, false, QStringLiteral("Arial"));
    PrTextSym(2000, 3000, "a", PiMark, "b");
    expectGolden(QStringLiteral("pitext.bin"), state().PrPuffer);
}

TEST_F(PrintJob, PiInCourierIsRaisedAndAdvancesOneCharacter)
{
    ASSERT_TRUE(PrInit());
    PrTextZS(1, 0);
    state().PrPuffer.clear();
    PrText("x", PiMark, "y");
    const int y = state().PrOben + 230;
    // 230 / 7 = 32.9: raised by 33 twips.
    EXPECT_EQ(textRecords(state().PrPuffer),
              (QStringList{QStringLiteral("1134,%1:x").arg(y), QStringLiteral("font Symbol"),
                           QStringLiteral("1254,%1:p").arg(y - 33), QStringLiteral("font Courier New"),
                           QStringLiteral("1374,%1:y").arg(y)}));
}

TEST_F(PrintJob, APiSignRaisedAboveTheTopHasNoEncoding)
{
    ASSERT_TRUE(PrInit());
    state().PrPuffer.clear();
    // On the top edge the raised sign would stand above it: its place has no
    // encoding, as a text's there has none.
    state().currentY = 0;
    EXPECT_THROW(PrText("x", PiMark, "y"), InvalidArgumentError);
    // The stream holds what was written before the sign's y.
    QByteArray written;
    appendPrText(written, 1134, 0, u"x");
    written += '2';
    appendPrStr4(written, u"Symbol");
    written += '3';
    appendPrLong4(written, 1254);
    EXPECT_EQ(state().PrPuffer, written);
}

TEST_F(PrintJob, PiStaysAMarkerInOtherFontsOfPrText)
{
    ASSERT_TRUE(PrInit());
    PrFont(10, false, false, QStringLiteral("Arial"));
    state().PrPuffer.clear();
    PrText("x", PiMark, "y");
    EXPECT_EQ(textRecords(state().PrPuffer), QStringList{QStringLiteral("1134,0:x") + PiMark + u'y'});
}

struct JoinRow {
    const char* name;
    QString joined;
    QStringList records;
};
void PrintTo(const JoinRow& r, std::ostream* os) { *os << r.name; }
class TextLine : public PrintFixture, public ::testing::WithParamInterface<JoinRow> {};

TEST_P(TextLine, JoinsPartsAndTrimsOnTheRight)
{
    ASSERT_TRUE(PrInit());
    PrTextLine(GetParam().joined);
    EXPECT_EQ(textRecords(state().PrPuffer), GetParam().records);
}

INSTANTIATE_TEST_SUITE_P(Rows, TextLine,
                         ::testing::Values(JoinRow{"trailingBlanks", "ab  ", {"1134,0:ab"}},
                                           JoinRow{"onlyBlanks", "   ", {"1134,0:"}},
                                           JoinRow{"empty", "", {}},
                                           JoinRow{"leadingBlanksKept", "  a", {"1134,0:  a"}}),
                         [](const auto& i) { return std::string(i.param.name); });

// A Courier New line is cut at its Pi signs: each piece before, between and
// behind them is a text without its blanks at the end (an empty one for a
// piece of blanks), placed where its first character stands; a sign stands in
// its own column, raised; no text for nothing before a sign or behind the
// last. Characters above Latin-1 are written as their code page's bytes.
struct SignLineRow {
    const char* name;
    const char* line;    // "#" for a sign
    QStringList records; // "x:text", the sign's letter "p" in the font Symbol
};
void PrintTo(const SignLineRow& r, std::ostream* os) { *os << r.name; }
class SignLine : public PrintFixture, public ::testing::WithParamInterface<SignLineRow> {};

TEST_P(SignLine, CutsTheLineAtItsSigns)
{
    ASSERT_TRUE(PrInit());
    PrTextZS(1, 0);
    state().PrPuffer.clear();
    PrTextLine(QString::fromUtf8(GetParam().line).replace(u'#', PiMark));
    // Line 1 is 230 twips below the top; a sign is raised by 33 twips.
    const int y = state().PrOben + 230;
    QStringList expected;
    for (const QString& r : GetParam().records) {
        const qsizetype colon = r.indexOf(u':');
        const bool sign = r.sliced(colon + 1) == QLatin1String("p");
        if (sign)
            expected << QStringLiteral("font Symbol");
        expected << QStringLiteral("%1,%2%3").arg(r.first(colon)).arg(sign ? y - 33 : y).arg(r.sliced(colon));
        if (sign)
            expected << QStringLiteral("font Courier New");
    }
    EXPECT_EQ(textRecords(state().PrPuffer), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SignLine,
    ::testing::Values(SignLineRow{"severalSigns", "ab#cd  ##e ", {"1134:ab", "1374:p", "1494:cd", "1974:p", "2094:p", "2214:e"}},
                      SignLineRow{"signFirst", "#x", {"1134:p", "1254:x"}},
                      SignLineRow{"signLast", "x#", {"1134:x", "1254:p"}},
                      SignLineRow{"blanksBeforeASign", "   #b", {"1134:", "1494:p", "1614:b"}},
                      SignLineRow{"blanksBehindTheLastSign", "a#   ", {"1134:a", "1254:p", "1374:"}},
                      SignLineRow{"aboveLatin1", "\u20ac\u00e4#\u0101", {"1134:\u20ac\u00e4", "1374:p", "1494:?"}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(PrintJob, PartsAreJoinedBeforeWriting)
{
    ASSERT_TRUE(PrInit());
    PrText("a", QString(), "b ");
    EXPECT_EQ(textRecords(state().PrPuffer), QStringList{QStringLiteral("1134,0:ab")});
}

TEST_F(PrintJob, PagesAreAppendedWithTheirOffsets)
{
    ASSERT_TRUE(PrInit());
    QList<int> printedNumbers;
    for (int k = 1; k <= 4; ++k) {
        printedNumbers << PrSeiteNr();
        PrText("page");
        PrNeueSeite(k == 2);
    }
    EXPECT_EQ(printedNumbers, (QList<int>{1, 2, 1, 2}));
    EXPECT_EQ(state().PrSeitenTab.size(), 20);
    EXPECT_EQ(state().PrSeitenZahl, 5);

    const QByteArray file = testutil::readFile(pagesFile());
    int pos = 9; // entry 3
    const int start = PrGetLong(state().PrSeitenTab, pos);
    const int end = PrGetLong(state().PrSeitenTab, pos);
    EXPECT_EQ(end, file.size() + 1 - (end - start)); // page 3 is followed by page 4 of the same size
    const QByteArray page3 = file.mid(start - 1, end - start);
    EXPECT_TRUE(page3.startsWith('3'));
    EXPECT_TRUE(page3.endsWith('5'));
}

TEST_F(PrintJob, AnEmptyPageIsNotClosedButMovesAndRestarts)
{
    ASSERT_TRUE(PrInit());
    PrText("one");
    PrNeueSeite();
    state().currentY = 9999;
    PrNeueSeite(true);
    EXPECT_EQ(state().PrSeitenZahl, 2);
    EXPECT_EQ(state().PrSeite, 1);
    EXPECT_EQ(state().currentY, state().PrOben);
    EXPECT_EQ(state().currentX, state().PrLinks);
}

TEST_F(PrintJob, ArchiveCopyGoesToTheArchivePageFileOnly)
{
    state().ArchivAktiv = true;
    ASSERT_TRUE(PrInit());
    PrText("both");
    PrNeueSeite(false, true);
    PrText("pages only");
    PrNeueSeite(false, false);
    EXPECT_EQ(state().PrSeitenTab.size(), 12);
    EXPECT_EQ(state().PrArchTab.size(), 8);
    EXPECT_EQ(testutil::readFile(archPageFilePath()).size() + 1, [&] {
        int pos = 5;
        return PrGetLong(state().PrArchTab, pos);
    }());
}

TEST_F(PrintJob, LineAndColumnMoves)
{
    ASSERT_TRUE(PrInit());
    PrTextZS(3, 10);
    EXPECT_EQ(state().currentY, state().PrOben + 3 * 230);
    EXPECT_TRUE(state().PrPuffer.isEmpty());
    PrTextZS(2, 10, "x");
    EXPECT_EQ(textRecords(state().PrPuffer), QStringList{QStringLiteral("2334,%1:x").arg(state().PrOben + 460)});
    // 143 x 230 leaves the 16-bit range.
    EXPECT_THROW(PrTextZS(143, 0, "x"), OverflowError);
}

TEST_F(PrintJob, LineFeedAndSpace)
{
    ASSERT_TRUE(PrInit());
    PrTextZS(0, 0);
    PrLf(2.5);
    EXPECT_EQ(state().currentY, state().PrOben + 575);
    PrLf(-0.5);
    EXPECT_EQ(state().currentY, state().PrOben + 460);
    state().currentY = state().PrUnten;
    EXPECT_FALSE(PrPlatz(0));
    state().currentY = state().PrUnten + 1;
    EXPECT_TRUE(PrPlatz(0));
    state().currentY = state().PrOben + 230;
    EXPECT_FALSE(PrPlatz(-1));
    EXPECT_TRUE(PrPlatz(-1.5));
}

TEST_F(PrintJob, HeadTextsRepeatOrReset)
{
    ASSERT_TRUE(PrInit());
    PrKopf(QStringLiteral("First"), QStringLiteral("Right"));
    PrKopf();
    EXPECT_EQ(state().PrKopfText, QStringLiteral("TARN 1.0      First"));
    EXPECT_EQ(state().PrKopfRechts, QStringLiteral("Right"));
    state().PrPuffer.clear();
    PrKopf(QStringLiteral("Second"));
    EXPECT_TRUE(state().PrKopfRechts.isEmpty());
    // Head text and the three foot texts only: no right text.
    const QStringList texts = textRecords(state().PrPuffer).filter(QRegularExpression(QStringLiteral("^\\d")));
    EXPECT_EQ(texts.size(), 4);
}

TEST_F(PrintJob, PagePlaceholderExpandsToThePageNumber)
{
    ASSERT_TRUE(PrInit());
    PrText("x");
    PrNeueSeite();
    EXPECT_EQ(ExpandText(QStringLiteral("Seite @P")), QStringLiteral("Seite 2"));
}

} // namespace

// The system printer is looked for when the printer is first needed, once; a
// device set before wins, and no system printer leaves the PDF device.
TEST_F(PrintJob, SystemPrinterIsMadeOnFirstUseOnly)
{
    int asked = 0;
    auto installed = [&asked]() -> std::unique_ptr<PrintDevice> {
        ++asked;
        return std::make_unique<FakePrinter>();
    };
    ReplacedLinks testLinks;
    printState().device = nullptr;
    testLinks.edit<PrinterLinks>().systemPrinter = installed;
    EXPECT_EQ(asked, 0);
    ASSERT_TRUE(PrInit());
    EXPECT_EQ(asked, 1);
    EXPECT_NE(dynamic_cast<FakePrinter*>(&currentPrinter()), nullptr);
    EXPECT_EQ(asked, 1);

    printState().device = nullptr;
    testLinks.edit<PrinterLinks>().systemPrinter = [&asked]() -> std::unique_ptr<PrintDevice> {
        ++asked;
        return nullptr;
    };
    EXPECT_TRUE(currentPrinter().writesPdf()) << "no printer installed: the PDF device";
    EXPECT_EQ(asked, 2);

    testLinks.edit<PrinterLinks>().systemPrinter = installed;
    printState().device = std::make_unique<FakePrinter>();
    currentPrinter();
    EXPECT_EQ(asked, 2) << "a device set before is not replaced";
}

namespace {

// The fixed printer, counting how often it measures a font.
class CountingPrinter : public FakePrinter {
public:
    double textHeight(const PrinterFont& font, const QString& text) const override
    {
        ++measured;
        return FakePrinter::textHeight(font, text);
    }
    mutable int measured = 0;
};

struct FontSteps {
    int16_t lineHeight;
    float characterWidth;
    QString name;
    bool bold;
    QByteArray records;
};

FontSteps setFonts()
{
    PrintState& s = printState();
    s.PrPuffer.clear();
    FontSteps out{};
    PrFont(7.5, true, false, QStringLiteral("Courier New"));
    PrFont(9, false);
    PrFont(7.5, true, false, QStringLiteral("Courier New"));
    out.lineHeight = s.PrZeilenHoehe;
    out.characterWidth = s.PrZeichenBreite;
    out.name = s.font.name;
    out.bold = s.font.bold;
    out.records = s.PrPuffer;
    return out;
}

} // namespace

// While a report keeps the font metrics, a font asked for again is not measured
// again and sets what measuring it sets; the metrics are not kept beyond.
TEST_F(PrintJob, KeptFontMetricsMeasureEachFontOnce)
{
    auto counting = std::make_unique<CountingPrinter>();
    CountingPrinter* device = counting.get();
    state().device = std::move(counting);
    const FontSteps measured = setFonts();
    EXPECT_EQ(device->measured, 3);
    {
        const KeptFontMetrics kept;
        const FontSteps first = setFonts();
        const FontSteps again = setFonts();
        EXPECT_EQ(device->measured, 3 + 2);
        for (const FontSteps* k : {&first, &again}) {
            EXPECT_EQ(k->lineHeight, measured.lineHeight);
            EXPECT_EQ(k->characterWidth, measured.characterWidth);
            EXPECT_EQ(k->name, measured.name);
            EXPECT_EQ(k->bold, measured.bold);
            EXPECT_EQ(k->records, measured.records);
        }
    }
    setFonts();
    EXPECT_EQ(device->measured, 3 + 2 + 3);
}

// While the Qt metrics are kept, a text measured again in a font gives the
// width it gave the first time in that font, not the width of the same text
// in another font; texts beyond those kept are measured as before; each font's
// metrics are made once.
TEST_F(PrintJob, KeptFontMetricsGiveEachFontItsOwnWidths)
{
    const PrinterFont small{QStringLiteral("Arial"), 9.5, true, false};
    const PrinterFont large{QStringLiteral("Arial"), 20, false, false};
    QStringList texts{QStringLiteral("w"), QStringLiteral("13.12.2026"), QStringLiteral("Seite")};
    for (int i = 0; i < 100; ++i)
        texts << QString::number(i);
    std::vector<std::pair<double, double>> fresh;
    for (const QString& t : texts)
        fresh.emplace_back(qtTextWidth(small, t), qtTextWidth(large, t));
    ASSERT_LT(fresh[0].first, fresh[0].second) << "the two fonts must measure apart";
    QtFontMeasures measures;
    const CacheScope keep(measures);
    for (int round = 0; round < 2; ++round) {
        for (qsizetype i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(qtTextWidth(small, texts[i], &measures), fresh[size_t(i)].first) << texts[i].toStdString();
            EXPECT_EQ(qtTextWidth(large, texts[i], &measures), fresh[size_t(i)].second) << texts[i].toStdString();
        }
    }
    EXPECT_EQ(measures.measures.size(), 2u);
}

// A report that keeps its fonts' metrics has the device it measures with keep
// its Qt metrics as long; a device put in its place meanwhile takes over, and
// nothing is kept after the report.
TEST_F(PrintJob, KeptFontMetricsKeepTheQtMetricsOfTheDeviceMeasuredWith)
{
    state().device = std::make_unique<FakePrinter>();
    const std::shared_ptr<QtFontMeasures> first = state().device->keptMeasures();
    std::shared_ptr<QtFontMeasures> second;
    PrFont(9, false);
    EXPECT_FALSE(first->keeping());
    {
        const KeptFontMetrics kept;
        PrFont(9, false);
        EXPECT_TRUE(first->keeping());
        state().device = std::make_unique<FakePrinter>();
        second = state().device->keptMeasures();
        PrFont(9, false);
        EXPECT_FALSE(first->keeping());
        EXPECT_TRUE(second->keeping());
    }
    EXPECT_FALSE(second->keeping());
}

namespace {

// The fixed printer with characters twice as wide.
class WidePrinter : public FakePrinter {
public:
    double textWidth(const PrinterFont& font, const QString& text) const override
    {
        return 2 * FakePrinter::textWidth(font, text);
    }
};

} // namespace

// While a report keeps its fonts' metrics, the number in each page foot stands
// flush right by its own width, page after page, after the numbering starts
// again, and after another device takes over: a width kept for one number is
// not given to another, nor kept past the device that measured it.
TEST_F(PrintJob, KeptMetricsSetEveryPageNumberFlushRight)
{
    ASSERT_TRUE(PrInit());
    const KeptFontMetrics kept;
    // The place and text of the page number: the last text of the page head.
    auto footNumber = [this] {
        state().PrPuffer.clear();
        PrKopf();
        const QString last =
            textRecords(state().PrPuffer).filter(QRegularExpression(QStringLiteral("^\\d"))).back();
        const QString number = last.sliced(last.indexOf(u':') + 1);
        PrNeueSeite();
        return std::pair{last.first(last.indexOf(u',')).toInt(), number};
    };
    // A digit of Arial 9.5 pt measures 114 twips on the fixed printer.
    auto flushRight = [this](int page, int digitWidth) {
        const QString number = QString::number(page);
        return std::pair{int(state().PrRechts - digitWidth * number.size()), number};
    };
    for (int page = 1; page <= 12; ++page)
        EXPECT_EQ(footNumber(), flushRight(page, 114)) << page;
    PrKopf();
    PrNeueSeite(true);
    for (int page = 1; page <= 11; ++page)
        EXPECT_EQ(footNumber(), flushRight(page, 114)) << "again " << page;
    state().device = std::make_unique<WidePrinter>();
    for (int page : {12, 13})
        EXPECT_EQ(footNumber(), flushRight(page, 228)) << "wide " << page;
    PrKopf();
    PrNeueSeite(true);
    EXPECT_EQ(footNumber(), flushRight(1, 228)) << "wide, again";
}
