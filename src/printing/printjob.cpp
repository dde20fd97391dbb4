#include "printing/printjob.h"
#include "frame/interaction.h"
#include "frame/workslots.h"
#include "frame/cleanup.h"
#include "frame/codepage.h"
#include "frame/database.h"
#include "frame/durablefile.h"
#include "frame/errors.h"
#include "frame/errptnr.h"
#include "frame/links.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/outputfiles.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/textlib.h"
#include "printing/pagestream.h"
#include "frame/subsystemstates.h"

#include <QDir>
#include <QFile>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

PrintState::PrintState() = default;
PrintState::~PrintState() = default;

namespace {
// The lines and columns of Courier New 10 pt that a page of the printouts needs.
constexpr int kPageLines = 51;
constexpr int kPageColumns = 67;

std::shared_ptr<PrintState>& heldPrintState()
{
    return subsystemStates().held<PrintState>();
}
} // namespace

PrintState& printState()
{
    return *heldPrintState();
}

PrintDevice& currentPrinter()
{
    PrintState& s = printState();
    if (s.device) {
        s.fontMetrics.keepMeasuresOf(*s.device);
        return *s.device;
    }
    s.device = links<PrinterLinks>().systemPrinter();
    if (!s.device)
        s.device = std::make_unique<PdfPrintDevice>();
    s.fontMetrics.keepMeasuresOf(*s.device);
    return *s.device;
}

int16_t checkedInt16(int value)
{
    if (value < -32768 || value > 32767)
        throw OverflowError();
    return static_cast<int16_t>(value);
}

namespace {

void appendText(PrintState& s, int32_t x, int32_t y, QStringView text)
{
    appendPrText(s.PrPuffer, x, y, text);
}

void appendFontName(PrintState& s, const QString& name)
{
    s.PrPuffer += '2';
    appendPrStr4(s.PrPuffer, name);
}

// Where x of the sign's letter stands in its records: behind the record of
// the font Symbol ("2", L4 6, "Symbol") and the "3" of the text record.
constexpr qsizetype PlaceOfSign = 1 + 4 + 6 + 1;

// The records of a Pi sign of a Courier New line: the font Symbol, its letter
// "p" at x, y, and Courier New again. They are the same bytes for every sign
// but for the place: a copy of them is written, the place put into it.
const QByteArray& signRecords()
{
    static const QByteArray records = [] {
        QByteArray r("2");
        appendPrStr4(r, u"Symbol");
        const qsizetype text = r.size();
        appendPrText(r, 0, 0, u"p");
        Q_ASSERT(text == PlaceOfSign - 1);
        r += '2';
        appendPrStr4(r, u"Courier New");
        return r;
    }();
    return records;
}

// The records of a sign at a place that is not negative, written at out.
char* writeSign(char* out, int32_t x, int32_t y)
{
    const QByteArray& records = signRecords();
    std::memcpy(out, records.constData(), size_t(records.size()));
    putPrLong4(out + PlaceOfSign, x);
    putPrLong4(out + PlaceOfSign + 4, y);
    return out + records.size();
}

void appendSign(PrintState& s, int32_t x, int32_t y)
{
    if (x < 0 || y < 0) {
        // A place without an encoding: written as the stream writes it, which
        // throws.
        appendFontName(s, QStringLiteral("Symbol"));
        appendText(s, x, y, u"p");
        appendFontName(s, QStringLiteral("Courier New"));
        return;
    }
    const qsizetype at = s.PrPuffer.size();
    s.PrPuffer.resize(at + signRecords().size());
    writeSign(s.PrPuffer.data() + at, x, y);
}

// The text without the blanks at its end, as a view of it.
QStringView trailingBlanksCut(QStringView text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return text.first(n);
}

double textWidth(const QString& text)
{
    const PrintState& s = printState();
    return currentPrinter().textWidth(s.font, text);
}

bool sameFont(const PrinterFont& a, const PrinterFont& b)
{
    return a.size == b.size && a.bold == b.bold && a.underline == b.underline && a.name == b.name;
}

// The width of the number of the page being written (its text page) in the
// current font: kept for the pages 1, 2, ... while the fonts' metrics keep
// (PrintState::PageNumberWidths).
double pageNumberWidth(PrintState& s, const QString& page)
{
    PrintState::PageNumberWidths& kept = s.fontMetrics.pageNumbers;
    const PrintDevice* device = &currentPrinter();
    if (!s.fontMetrics.keeping())
        return textWidth(page);
    if (kept.device != device || !sameFont(kept.font, s.font))
        kept = {device, s.font, {}};
    const qsizetype k = s.PrSeite;
    if (k >= 1 && k <= qsizetype(kept.widths.size()))
        return kept.widths[size_t(k - 1)];
    const double width = textWidth(page);
    if (k == qsizetype(kept.widths.size()) + 1)
        kept.widths.push_back(width);
    return width;
}

CheckedFile* openPageFile(const QString& path, std::unique_ptr<CheckedFile>& slot, const QByteArray& header)
{
    slot.reset();
    auto f = std::make_unique<CheckedFile>(path);
    if (!f->openNewReadBack())
        throw TarnError(QStringLiteral("%1: %2").arg(path, f->errorString()), ErrNo::PathFileAccess);
    if (f->write(header) != header.size() || !f->flush())
        throw TarnError(QStringLiteral("%1: %2").arg(path, f->errorString()), ErrNo::PathFileAccess);
    slot = std::move(f);
    return slot.get();
}

// Appends a page at the end of a page file; returns the 1-based position after it.
int32_t appendPage(CheckedFile& file, const QByteArray& page)
{
    const qint64 end = file.size();
    // Flushed at once: the page is read back by position, also through other handles.
    if (!file.seek(end) || file.write(page) != page.size() || !file.flush())
        throw TarnError(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()), ErrNo::PathFileAccess);
    return int32_t(end + page.size() + 1);
}

// A length in twips as centimetres with two decimals.
QString centimetres(double twips)
{
    return plainNumber(std::round(twips * 2.54 / 1440 * 100) / 100);
}

// Which margin keys leave the print area too small, with their sizes: the
// area beyond the paper, or fewer lines and columns of Courier New 10 pt than a
// page of the printouts needs. The foot lines lie inside the area, so the
// area may reach past the paper by their height.
QStringList printAreaShortfalls(const std::array<double, 4>& r, int32_t pageWidth, int32_t pageHeight, int16_t lines,
                                int16_t columns)
{
    const PrintState& s = printState();
    const bool en = prog().LangNr == 2;
    QStringList out;
    if (pageWidth < s.PrRechts)
        out << (en ? QStringLiteral("Rand0 + Rand2 = %1 cm + %2 cm is wider than the paper (%3 cm)")
                   : QStringLiteral("Rand0 + Rand2 = %1 cm + %2 cm ist breiter als das Papier (%3 cm)"))
                   .arg(centimetres(r[0]), centimetres(r[2]), centimetres(pageWidth));
    if (pageHeight < s.PrUnten)
        out << (en ? QStringLiteral("Rand1 + Rand3 = %1 cm + %2 cm is higher than the paper (%3 cm)")
                   : QStringLiteral("Rand1 + Rand3 = %1 cm + %2 cm ist höher als das Papier (%3 cm)"))
                   .arg(centimetres(r[1]), centimetres(r[3]), centimetres(pageHeight));
    if (columns < kPageColumns)
        out << (en ? QStringLiteral("Rand2 = %1 cm holds %2 characters, a page needs %3 (%4 cm)")
                   : QStringLiteral("Rand2 = %1 cm fasst %2 Zeichen, eine Seite braucht %3 (%4 cm)"))
                   .arg(centimetres(r[2]))
                   .arg(columns)
                   .arg(kPageColumns)
                   .arg(centimetres(std::ceil(kPageColumns * double(s.PrZeichenBreite))));
    if (lines < kPageLines)
        out << (en ? QStringLiteral("Rand3 = %1 cm holds %2 lines, a page needs %3 (%4 cm)")
                   : QStringLiteral("Rand3 = %1 cm fasst %2 Zeilen, eine Seite braucht %3 (%4 cm)"))
                   .arg(centimetres(r[3]))
                   .arg(lines)
                   .arg(kPageLines)
                   .arg(centimetres(double(kPageLines) * s.PrZeilenHoehe));
    return out;
}

// The date of the page foot: the same text on every page of a job, made
// once for its date and language.
const QString& footDate(const QDate& date, int language)
{
    thread_local QDate keptDate;
    thread_local int keptLanguage = 0;
    thread_local QString text;
    if (text.isNull() || date != keptDate || language != keptLanguage) {
        text = shortDate(date, language);
        keptDate = date;
        keptLanguage = language;
    }
    return text;
}

} // namespace

QString pageFilePath()
{
    return nativePath(joinDesignPath(prog().WorkStr[Slot::Tp1], QStringLiteral("pages")));
}

QString archPageFilePath()
{
    return nativePath(joinDesignPath(prog().WorkStr[Slot::Tp1], QStringLiteral("archpages")));
}

bool PrInit()
{
    PrintState& s = printState();
    PrintDevice& printer = currentPrinter();
    printer.killDocument();
    s.currentX = 0;
    s.currentY = 0;

    const auto& r = prog().Raender;
    // The printer cannot hold the area: message 442, naming the margin keys and
    // the sizes that leave it too small, and no job. An area so large that its
    // lines or columns outgrow the job's counters ("50000 cm") is such an area too.
    QStringList tooSmall;
    auto areaRefused = [&tooSmall] {
        MsgBoxRes(QStringLiteral("442"), 0, prog().LangNr, {AnsiToOem(tooSmall.join(QStringLiteral("; ")))});
        return false;
    };
    constexpr double kLargestTwips = 2147483647.0;
    for (int i = 0; i < 4; ++i)
        if (!(std::abs(r[i]) <= kLargestTwips / 2)) {
            tooSmall << QStringLiteral("Rand%1 = %2 cm").arg(i).arg(centimetres(r[i]));
            return areaRefused();
        }
    s.PrLinks = toInt32(r[0]);
    s.PrRechts = toInt32(s.PrLinks + r[2]);
    s.PrOben = toInt32(r[1]);
    s.PrUnten = toInt32(r[1] + r[3]);

    const int32_t pageWidth = printer.pageWidth();
    const int32_t pageHeight = printer.pageHeight();
    QByteArray job("0");
    job += PrLong4(pageWidth);
    job += PrLong4(pageHeight);
    job += PrLong4(s.PrRechts - s.PrLinks);
    job += PrLong4(s.PrUnten - s.PrOben);
    job += PrLong4(s.PrLinks);
    job += PrLong4(s.PrOben);

    try {
        PrFont(10, false, false, QStringLiteral("Courier New"));
    } catch (const OverflowError&) {
        return areaRefused();
    }
    // Lines and columns are counted over the margins, before head and foot.
    const int16_t lines = s.PrZeilen;
    const int16_t columns = s.PrSpalten;
    s.PrOben += 2 * s.PrZeilenHoehe;
    s.PrUnten -= 2 * s.PrZeilenHoehe;

    QByteArray header = job;
    header += '2';
    header += PrStr4(s.font.name);
    header += '5';

    if (pageHeight < s.PrUnten || pageWidth < s.PrRechts || lines < kPageLines || columns < kPageColumns) {
        tooSmall = printAreaShortfalls(r, pageWidth, pageHeight, lines, columns);
        return areaRefused();
    }

    const int32_t afterHeader = int32_t(header.size() + 1);
    if (s.ArchivAktiv) {
        openPageFile(archPageFilePath(), s.archFile, header);
        s.PrArchTab = PrLong4(afterHeader);
    } else {
        s.archFile.reset();
        s.PrArchTab.clear();
    }
    openPageFile(pageFilePath(), s.pageFile, header);
    s.PrSeitenTab = PrLong4(afterHeader);
    s.PrSeite = 1;
    s.PrSeitenZahl = 1;
    s.PrPuffer.clear();
    return true;
}

void PrNeueSeite(bool restartNumbering, bool archiveCopy)
{
    PrintState& s = printState();
    if (!s.PrPuffer.isEmpty()) {
        s.PrPuffer += '5';
        if (!s.pageFile)
            throw TarnError(QStringLiteral("Bad file name or number (no print job open)"), 52);
        s.PrSeite += 1;
        s.PrSeitenZahl += 1;
        s.PrSeitenTab += PrLong4(appendPage(*s.pageFile, s.PrPuffer));
        if (archiveCopy && s.archFile)
            s.PrArchTab += PrLong4(appendPage(*s.archFile, s.PrPuffer));
        // Emptied with its room kept: the next page is written into it.
        s.PrPuffer.resize(0);
    }
    s.currentX = s.PrLinks;
    s.currentY = s.PrOben;
    if (restartNumbering)
        s.PrSeite = 1;
}

int32_t PrSeiteNr()
{
    return printState().PrSeite;
}

void closePageFiles()
{
    PrintState& s = printState();
    s.archFile.reset();
    s.pageFile.reset();
    deleteFile(pageFilePath());
    s.PrSeite = 0;
    s.PrSeitenZahl = 0;
    deleteFile(archPageFilePath());
}

namespace {
QString heldName(const QString& path)
{
    return path + QStringLiteral(".held");
}

// Hands the printer and what belongs to the user's session from one state to the other.
void shareSession(PrintState& from, PrintState& to)
{
    to.device = std::move(from.device);
    to.PdfDir = from.PdfDir;
    to.today = from.today;
}
} // namespace

PrintJobAside::PrintJobAside()
{
    // The open handles stay valid; only the names are freed for the new job,
    // which makes its page files anew under them.
    QStringList moved;
    for (const QString& path : {pageFilePath(), archPageFilePath()}) {
        if (!QFile::exists(path))
            continue;
        if (renameRaw(path, heldName(path))) {
            moved << path;
            continue;
        }
        QString text = QStringLiteral("%1 cannot be renamed to %2; the print job in hand keeps it")
                           .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(heldName(path)));
        // A page file that cannot take its name back is named, not left unseen.
        for (const QString& back : std::as_const(moved))
            if (!renameRaw(heldName(back), back))
                text += QStringLiteral("; %1 stays under %2")
                            .arg(QDir::toNativeSeparators(back), QDir::toNativeSeparators(heldName(back)));
        throw TarnError(text, ErrNo::PathFileAccess);
    }
    std::shared_ptr<PrintState>& current = heldPrintState();
    mHeld = std::exchange(current, std::make_shared<PrintState>());
    shareSession(*mHeld, *current);
}

PrintJobAside::~PrintJobAside()
{
    cleanupStep(QStringLiteral("PrinterGate"), QStringLiteral("PrintJobAside"),
                QStringLiteral("the page files of the print job in hand keep their names ending in .held until the "
                               "next start"),
                [this] { putBack(); });
}

void PrintJobAside::putBack()
{
    closePageFiles();
    std::shared_ptr<PrintState>& current = heldPrintState();
    shareSession(*current, *mHeld);
    current = std::move(mHeld);
    QStringList kept;
    for (const QString& path : {pageFilePath(), archPageFilePath()})
        if (QFile::exists(heldName(path)) && !renameRaw(heldName(path), path))
            kept << QDir::toNativeSeparators(heldName(path));
    if (!kept.isEmpty())
        throw TarnError(QStringLiteral("Cannot rename %1").arg(kept.join(QStringLiteral(", "))),
                        ErrNo::PathFileAccess);
}

void PrintState::FontMetricsCache::keepMeasuresOf(const PrintDevice& printer)
{
    if (!keeping())
        return;
    const std::shared_ptr<QtFontMeasures>& measures = printer.keptMeasures();
    if (measures == deviceMeasures)
        return;
    if (deviceMeasures)
        deviceMeasures->end();
    measures->begin();
    deviceMeasures = measures;
    // Another device measures from now on.
    pageNumbers = {};
}

void PrintState::FontMetricsCache::stop() noexcept
{
    fonts.clear();
    pageNumbers = {};
    if (deviceMeasures)
        deviceMeasures->end();
    deviceMeasures.reset();
}

KeptFontMetrics::KeptFontMetrics() : mScope(printState().fontMetrics) {}

// ---- writers

void PrFont(double size, std::optional<bool> bold, std::optional<bool> underline, std::optional<QString> name)
{
    PrintState& s = printState();
    PrintDevice& printer = currentPrinter();
    if (name) {
        PrinterFont asked = s.font;
        asked.name = *name;
        s.font.name = printer.resolveFont(asked).name;
        appendFontName(s, s.font.name);
    }
    PrinterFont asked = s.font;
    asked.size = size;
    if (bold)
        asked.bold = *bold;
    if (underline)
        asked.underline = *underline;
    const PrintState::FontMetrics* known = nullptr;
    if (s.fontMetrics.keeping()) {
        for (const PrintState::FontMetrics& m : s.fontMetrics.fonts) {
            if (m.device == &printer && sameFont(m.asked, asked)) {
                known = &m;
                break;
            }
        }
    }
    if (known) {
        s.font = known->resolved;
        s.PrZeilenHoehe = known->lineHeight;
        s.PrZeichenBreite = known->characterWidth;
    } else {
        s.font = printer.resolveFont(asked);
        s.PrZeilenHoehe = toInt16(printer.textHeight(s.font, QStringLiteral("R")));
        s.PrZeichenBreite =
            float(printer.textWidth(s.font, QStringLiteral("RR")) - printer.textWidth(s.font, QStringLiteral("R")));
        if (s.fontMetrics.keeping())
            s.fontMetrics.fonts.push_back({&printer, asked, s.font, s.PrZeilenHoehe, s.PrZeichenBreite});
    }
    // A device without extent (never a real font) gives no columns or lines.
    s.PrSpalten = s.PrZeichenBreite > 0
                      ? checkedInt16(int(std::floor(double(s.PrRechts - s.PrLinks) / s.PrZeichenBreite)))
                      : int16_t(0);
    s.PrZeilen = s.PrZeilenHoehe > 0 ? checkedInt16(int(std::floor(double(s.PrUnten - s.PrOben) / s.PrZeilenHoehe)))
                                     : int16_t(0);

    s.courierNew = s.font.name == QLatin1String("Courier New");
    s.PrPuffer += '1';
    appendPrLong4(s.PrPuffer, toInt32(s.font.size * 10));
    s.PrPuffer += s.font.bold ? 'B' : '.';
    s.PrPuffer += s.font.underline ? 'U' : '.';
}

void PrTextLine(const QString& joined)
{
    if (joined.isEmpty())
        return;
    PrTextLine(printState(), joined);
}

namespace {

// A piece of a line up to a Pi sign or its end, as offsets into the line's
// bytes: where it begins, where it ends without its blanks at the end (before
// its beginning when a sign begins it: it has no text), and where the sign
// behind it stands (-1 for the last piece).
struct LinePiece {
    qsizetype begin, end, sign;
};

// The bytes of the line being written and its pieces: its records are then
// written into the page buffer at once, which grows once for the line rather
// than for each text and sign of it. Emptied for each line, their room kept:
// as large as the longest line written.
struct LineScratch {
    QByteArray bytes;
    std::vector<LinePiece> pieces;
};

qsizetype endWithoutBlanks(const char* bytes, qsizetype begin, qsizetype end)
{
    while (end > begin && bytes[end - 1] == ' ')
        --end;
    return end;
}

// The pieces of the n bytes of a line, cut at its signs when signs: the
// bytes of their text records, and in signCount the number of signs.
qsizetype cutIntoPieces(const char* bytes, qsizetype n, bool signs, std::vector<LinePiece>& pieces,
                        qsizetype& signCount)
{
    pieces.clear();
    qsizetype size = 0;
    for (qsizetype begin = 0; begin < n;) {
        const void* found = signs ? std::memchr(bytes + begin, PiMarkCode, size_t(n - begin)) : nullptr;
        const qsizetype sign = found ? static_cast<const char*>(found) - bytes : -1;
        const qsizetype end = sign < 0 ? n : sign;
        // A sign at the start of a piece has no text before it.
        if (sign != begin) {
            pieces.push_back({begin, endWithoutBlanks(bytes, begin, end), sign});
            size += 13 + pieces.back().end - begin;
        } else {
            pieces.push_back({begin, begin - 1, sign});
        }
        if (sign < 0)
            break;
        ++signCount;
        begin = sign + 1;
    }
    return size;
}

} // namespace

void PrTextLine(PrintState& s, QStringView joined)
{
    if (joined.isEmpty())
        return;
    const int32_t y = toInt32(s.currentY);
    // In Courier New the line is cut at its Pi signs: a text record for each
    // piece before, between and behind them (none behind a last sign), the
    // records of a sign for each. The code page keeps the sign's code as its
    // byte and gives no other character that byte, nor a blank's: the pieces
    // are found in the bytes of the line.
    const bool signs = s.courierNew;
    thread_local LineScratch scratch;
    QByteArray& line = scratch.bytes;
    line.resize(0);
    appendAnsi(line, joined);
    const char* bytes = line.constData();
    const qsizetype n = line.size();
    std::vector<LinePiece>& pieces = scratch.pieces;
    qsizetype signCount = 0;
    const qsizetype size = cutIntoPieces(bytes, n, signs, pieces, signCount);
    QByteArray& page = s.PrPuffer;
    const qsizetype at = page.size();
    page.resize(at + size + (signCount > 0 ? signCount * signRecords().size() : 0));
    char* const start = page.data();
    char* out = start + at;
    // A place without an encoding (or a text too long for one) is written by
    // the stream's writers, which throw, behind what came before it.
    bool handedOver = false;
    auto refused = [&](auto write) {
        page.truncate(out - start);
        handedOver = true;
        write();
    };
    try {
        int32_t x = s.PrLinks;
        std::optional<int32_t> signY;
        for (const LinePiece& piece : pieces) {
            if (piece.end >= piece.begin) {
                const qsizetype length = piece.end - piece.begin;
                if (x < 0 || y < 0 || length > std::numeric_limits<int32_t>::max()) {
                    refused([&] { appendText(s, x, y, joined.sliced(piece.begin, length)); });
                    return;
                }
                *out = '3';
                putPrLong4(out + 1, x);
                putPrLong4(out + 5, y);
                putPrLong4(out + 9, int32_t(length));
                std::memcpy(out + 13, bytes + piece.begin, size_t(length));
                out += 13 + length;
                if (piece.sign >= 0)
                    x = toInt32(x + double(piece.sign - piece.begin) * s.PrZeichenBreite);
            }
            if (piece.sign < 0)
                break;
            // Pi is the letter "p" of the Symbol font, raised by a seventh of a line.
            if (!signY)
                signY = toInt32(y - s.PrZeilenHoehe / 7.0);
            if (x < 0 || *signY < 0) {
                refused([&] { appendSign(s, x, *signY); });
                return;
            }
            out = writeSign(out, x, *signY);
            x = toInt32(x + double(s.PrZeichenBreite));
        }
    } catch (...) {
        // A place out of range: the records before it stay, as written one by one.
        if (!handedOver)
            page.truncate(out - start);
        throw;
    }
}

void PrTextSymAt(double x, double y, const QString& joined)
{
    if (joined.isEmpty())
        return;
    PrintState& s = printState();
    if (s.font.name != QLatin1String("Arial")) {
        appendText(s, toInt32(x), toInt32(y), trailingBlanksCut(joined));
        return;
    }
    const QString fontName = s.font.name;
    // The Pi sign takes the room of a "w"; measured only for a text that has one.
    double piWidth = -1;
    QString rest = joined;
    while (!rest.isEmpty()) {
        const qsizetype mark = rest.indexOf(PiMark);
        if (mark < 0) {
            appendText(s, toInt32(x), toInt32(y), trailingBlanksCut(rest));
            break;
        }
        if (mark > 0) {
            const QString before = rest.left(mark);
            appendText(s, toInt32(x), toInt32(y), trailingBlanksCut(before));
            x += textWidth(before);
        }
        appendFontName(s, QStringLiteral("Symbol"));
        appendText(s, toInt32(x), toInt32(y), QStringLiteral("p"));
        appendFontName(s, fontName);
        if (piWidth < 0)
            piWidth = textWidth(QStringLiteral("w"));
        x += piWidth;
        rest = rest.mid(mark + 1);
    }
}

void PrTextZSAt(int16_t line, int16_t column, const QString& joined)
{
    PrintState& s = printState();
    const int product = int(line) * int(s.PrZeilenHoehe);
    s.currentY = s.PrOben + checkedInt16(product);
    if (joined.isEmpty())
        return;
    appendText(s, toInt32(column * double(s.PrZeichenBreite) + s.PrLinks), toInt32(s.currentY), trailingBlanksCut(joined));
}

void PrLinie(int16_t style, int16_t width, double x1, double y1, double x2, double y2)
{
    PrintState& s = printState();
    s.drawStyle = style;
    s.drawWidth = width;
    s.PrPuffer += '6';
    appendPrLong4(s.PrPuffer, s.drawStyle);
    appendPrLong4(s.PrPuffer, s.drawWidth);
    appendPrLong4(s.PrPuffer, toInt32(x1));
    appendPrLong4(s.PrPuffer, toInt32(y1));
    appendPrLong4(s.PrPuffer, toInt32(x2));
    appendPrLong4(s.PrPuffer, toInt32(y2));
}

void PrLf(double zeilenvorschub)
{
    PrLf(printState(), zeilenvorschub);
}

void PrLf(PrintState& s, double zeilenvorschub)
{
    ErrPtnr::CallStack(QStringLiteral("[PrinterGate] Sub PrLf(Optional zeilenvorschub As Variant)"));
    // The history holds the text of the number; a printout moves by a handful
    // of distances, so the texts of the last few are kept (the same bits give
    // the same text, whatever the number).
    struct Distance {
        double value = 0;
        QString text;
    };
    thread_local std::array<Distance, 4> distances{};
    thread_local size_t nextDistance = 0;
    const QString* text = nullptr;
    for (const Distance& d : distances) {
        if (!d.text.isNull() && std::memcmp(&d.value, &zeilenvorschub, sizeof(double)) == 0) {
            text = &d.text;
            break;
        }
    }
    if (!text) {
        Distance& d = distances[nextDistance];
        nextDistance = (nextDistance + 1) % distances.size();
        d.text = ErrPtnr::parameterValueText(QVariant(zeilenvorschub));
        d.value = zeilenvorschub;
        text = &d.text;
    }
    ErrPtnr::CallStackTextParam(QStringLiteral("zeilenvorschub"), *text);
    for (;;) {
        try {
            s.currentY = s.currentY + zeilenvorschub * s.PrZeilenHoehe;
            return;
        } catch (const ProgramEndRequested&) {
            throw;
        } catch (const std::exception& e) {
            switch (ErrPtnr::OnError(QStringLiteral("PrinterGate"), QStringLiteral("PrLf"), e)) {
            case 0: continue;
            case 3: throw ProgramEndRequested();
            default: return;
            }
        }
    }
}

bool PrPlatz(double n)
{
    return PrPlatz(printState(), n);
}

bool PrPlatz(const PrintState& s, double n)
{
    const double y = s.currentY + n * s.PrZeilenHoehe;
    return n >= 0 ? y > s.PrUnten : y < s.PrOben;
}

void PrKopf(std::optional<QString> title, std::optional<QString> right)
{
    PrintState& s = printState();
    const QString fontBefore = s.font.name;
    PrFont(9.5, true, false, QStringLiteral("Arial"));
    const double lh = s.PrZeilenHoehe;
    if (title || right) {
        s.PrKopfText = prog().ProgTitel + QStringLiteral("      ") + title.value_or(QString());
        s.PrKopfRechts = right.value_or(QString());
    }
    const double headY = s.PrOben - 2 * lh;
    PrTextSymAt(s.PrLinks, headY, s.PrKopfText);
    if (!s.PrKopfRechts.isEmpty())
        PrTextSymAt(s.PrRechts - textWidth(s.PrKopfRechts), headY, s.PrKopfRechts);

    const double headRule = s.PrOben - 0.6 * lh;
    PrLinie(0, 9, s.PrLinks, headRule, s.PrRechts, headRule);
    const double footRule = s.PrUnten + 0.5 * lh;
    PrLinie(0, 9, s.PrLinks, footRule, s.PrRechts, footRule);

    const double footY = s.PrUnten + lh;
    PrTextSymAt(s.PrLinks, footY, prog().TitelAnw);
    const QString& date = footDate(s.today(), prog().LangDruck);
    PrTextSymAt((s.PrRechts - s.PrLinks - textWidth(date)) / 2 + s.PrLinks, footY, date);
    const QString page = QString::number(s.PrSeite);
    PrTextSymAt(s.PrRechts - pageNumberWidth(s, page), footY, page);

    PrFont(10, false, false, fontBefore);
    PrTextZSAt(0, 0, QString());
}
