/*
 * Reads the pages of a print job from its page file and plays their records onto a DrawTarget. A
 * page table (PrSeitenTab, or PrArchTab for the archive) holds 4-byte file positions: the head
 * runs from byte 1 up to entry 1, and page k runs from entry k to entry k+1. PrZeigSeite reads the
 * head, sets the start font and the page frame for the zoom, then drawPageRecords interprets the
 * page's opcodes. printPages runs this for every page on a PrintDevice, with one ShapedTexts
 * shared by all pages.
 */
#include "printing/pageinterpreter.h"
#include "frame/errors.h"
#include "frame/interaction.h"
#include "frame/outputfiles.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "printing/pagestream.h"
#include "printing/printdevice.h"
#include "printing/printjob.h"
#include "printing/shapedtexts.h"

#include <QPainter>
#include <algorithm>

PageHeader readPageHeader(const QByteArray& header)
{
    PageHeader h;
    int pos = 2; // behind the "0"
    // Each PrGetLong advances pos, so the fields must be read in exactly this stream order.
    h.width = PrGetLong(header, pos);
    h.height = PrGetLong(header, pos);
    h.areaWidth = PrGetLong(header, pos);
    h.areaHeight = PrGetLong(header, pos);
    h.left = PrGetLong(header, pos);
    h.top = PrGetLong(header, pos);
    ++pos; // the "2"
    h.fontName = PrGetStr(header, pos);
    return h;
}

namespace {
CheckedFile& sourceFile(PageSource source)
{
    PrintState& s = printState();
    // An absent file for the chosen source raises error 52 rather than returning an empty read.
    CheckedFile* f = source == PageSource::Archive ? s.archFile.get() : s.pageFile.get();
    if (!f)
        throw TarnError(QStringLiteral("Bad file name or number (no page file open)"), 52);
    return *f;
}

const QByteArray& sourceTable(PageSource source)
{
    const PrintState& s = printState();
    return source == PageSource::Archive ? s.PrArchTab : s.PrSeitenTab;
}

int32_t tableEntry(const QByteArray& table, int k)
{
    // Entries are 4 bytes at 1-based positions: entry 1 starts at byte 1, entry 2 at byte 5.
    int pos = 4 * k - 3;
    return PrGetLong(table, pos);
}

QByteArray readAt(CheckedFile& f, qint64 position, qint64 length)
{
    // Positions are 1-based, hence the seek to position - 1; a read shorter than length raises
    // error 62.
    if (!f.seek(position - 1))
        throw TarnError(QStringLiteral("%1: %2").arg(f.fileName(), f.errorString()), ErrNo::PathFileAccess);
    QByteArray bytes = f.read(length);
    if (bytes.size() != length)
        throw TarnError(QStringLiteral("Input past end of file %1").arg(f.fileName()), 62);
    return bytes;
}
} // namespace

int pageCount(PageSource source)
{
    const QByteArray& table = sourceTable(source);
    // A table of n+1 entries bounds n pages: 12 bytes give 3 entries and 2 pages.
    return table.isEmpty() ? 0 : int(table.size() / 4 - 1);
}

QByteArray readHeaderPage(PageSource source)
{
    // The head's length is entry 1 - 1, so it ends just before page 1 starts.
    return readAt(sourceFile(source), 1, tableEntry(sourceTable(source), 1) - 1);
}

QByteArray readPage(PageSource source, int k)
{
    const QByteArray& table = sourceTable(source);
    const int32_t start = tableEntry(table, k);
    const int32_t end = tableEntry(table, k + 1);
    return readAt(sourceFile(source), start, end - start);
}

double zoomFactor(int zoom, const QSizeF& field, const PageHeader& h)
{
    // A positive zoom is a percentage: 150 gives 1.5. Zoom 0 fits the printable area into the
    // field, never enlarging: field 7200x5000 and area 9000x13000 give min(0.8, 0.385, 1) = 0.385.
    // Any negative zoom gives 1.
    if (zoom > 0)
        return zoom / 100.0;
    if (zoom == 0) {
        if (h.areaWidth <= 0 || h.areaHeight <= 0)
            return 1;
        return std::min({field.width() / h.areaWidth, field.height() / h.areaHeight, 1.0});
    }
    return 1;
}

void drawPageRecords(DrawTarget& target, const QByteArray& page, double factor)
{
    // What the target holds back is drawn however the page ends.
    struct PageEnd {
        DrawTarget& target;
        ~PageEnd() { target.endPage(); }
    } pageEnd{target};
    int pos = 1;
    while (pos <= page.size()) {
        const char op = page[pos - 1];
        ++pos;
        switch (op) {
        case '1': {
            const int32_t size = PrGetLong(page, pos);
            if (pos + 1 > page.size())
                throw InvalidArgumentError(QStringLiteral("Input past end of page stream"));
            // The size is stored in tenths of a point: 120 at factor 1.5 gives 18 points. A '.'
            // flag byte means bold or underline is off.
            target.setFontSize(size / 10.0 * factor);
            target.setFontBold(page[pos - 1] != '.');
            target.setFontUnderline(page[pos] != '.');
            pos += 2;
            break;
        }
        case '2': {
            const QString name = PrGetStr(page, pos);
            target.setFontName(name);
            if (target.fontName() != name) {
                target.text(0, 0, QString());
                target.setFontName(name);
            }
            break;
        }
        case '3': {
            const int32_t x = PrGetLong(page, pos);
            const int32_t y = PrGetLong(page, pos);
            target.recordText(x, y, PrGetBytes(page, pos));
            break;
        }
        case '4': {
            const int32_t x = PrGetLong(page, pos);
            const int32_t y = PrGetLong(page, pos);
            const int32_t kind = PrGetLong(page, pos);
            const int32_t count = PrGetLong(page, pos);
            // Kind 1 repeats the light horizontal box character; any other kind repeats the double
            // one, count times.
            target.text(x, y, QString(count, QChar(kind == 1 ? 0x2500 : 0x2550)));
            break;
        }
        case '5':
            return;
        case '6': {
            target.setDrawStyle(PrGetLong(page, pos));
            target.setDrawWidth(PrGetLong(page, pos));
            const int32_t x1 = PrGetLong(page, pos);
            const int32_t y1 = PrGetLong(page, pos);
            const int32_t x2 = PrGetLong(page, pos);
            const int32_t y2 = PrGetLong(page, pos);
            target.line(x1, y1, x2, y2);
            break;
        }
        default:
            break; // not an opcode: the next byte is read as one
        }
    }
    // Reached only when the page's bytes end without a '5' record.
    throw InvalidArgumentError(QStringLiteral("Input past end of page stream"));
}

void PrZeigSeite(DrawTarget& target, int32_t k, int zoom, PageSource source)
{
    if (k == 0)
        return;
    const PageHeader h = readPageHeader(readHeaderPage(source));
    target.setFontName(h.fontName);

    const QSizeF page(h.width, h.height);
    const double factor = zoomFactor(zoom, target.fieldSize(), h);
    // Zoom -2 lays the page 1:1, and a positive zoom scales it from the origin. Zoom 0 also shifts
    // it by the left and top margins, so the printable area starts at the field's corner. Zoom -1
    // (printing) leaves the painter's transform as it is.
    if (zoom == -2) {
        target.placePage(QRectF(QPointF(0, 0), page), page);
    } else if (zoom > 0) {
        target.placePage(QRectF(QPointF(0, 0), page * factor), page);
    } else if (zoom == 0) {
        target.placePage(QRectF(QPointF(-h.left * factor, -h.top * factor), page * factor), page);
    }
    printState().PrZoom = float(factor);

    const QByteArray bytes = readPage(source, k);
    // Errors in the records become a message box here; errors reading the head or the page bytes
    // above propagate to the caller.
    try {
        drawPageRecords(target, bytes, factor);
    } catch (const TarnError& e) {
        ui().messageBox(QStringLiteral("0"),
                        QStringLiteral("Error %1:   %2").arg(e.number()).arg(e.message()), Mb::OKOnly);
    } catch (const std::exception& e) {
        ui().messageBox(QStringLiteral("0"), QStringLiteral("Error 5:   %1").arg(QString::fromLocal8Bit(e.what())),
                        Mb::OKOnly);
    }
}

PrintOutcome printPages(PrintDevice& device, const QString& selection, bool archive)
{
    const QString paf = GetParam(prog().Cf, QStringLiteral("Paf"));
    // Paf "0" chooses A4 and "1" Letter; any other value keeps the device's paper.
    if (paf == QLatin1String("0"))
        device.setPaperSize(PaperA4);
    else if (paf == QLatin1String("1"))
        device.setPaperSize(PaperLetter);
    // Pages 1 to n are printed, n being the length of selection.
    const int n = int(selection.size());
    if (n == 0)
        return PrintOutcome::Printed;
    QPainter* painter = device.beginDocument();
    if (!painter)
        return PrintOutcome::Failed;
    const PageSource source = archive ? PageSource::Archive : PageSource::Pages;
    // Laid-out texts are kept across pages, so a head that recurs on every page is shaped once.
    ShapedTexts shaped(*painter);
    for (int k = 1; k <= n; ++k) {
        // The progress window says how far the printout has come.
        ui().infoList().Update(prog().LangNr == 2 ? QStringLiteral("Page %1 of %2").arg(k).arg(n)
                                                  : QStringLiteral("Seite %1 von %2").arg(k).arg(n));
        {
            painter->save();
            // The target lives only in this block, so its destructor flushes held-back glyphs
            // before the painter is restored.
            PainterTarget target(*painter, &shaped);
            PrZeigSeite(target, k, -1, source);
            painter->restore();
        }
        if (k < n) {
            // A page break that fails drops the whole document. After the last page, endDocument
            // takes the place of newPage.
            if (!device.newPage()) {
                device.killDocument();
                return PrintOutcome::Failed;
            }
        } else if (!device.endDocument()) {
            return PrintOutcome::Failed;
        }
        // A cancel leaves the document open; the next PrInit drops it.
        if (ui().infoList().Canceled())
            return PrintOutcome::Cancelled;
    }
    return PrintOutcome::Printed;
}
