// The floor of the PDF stage: a bare Qt program that draws the pages of a kept
// page file (the drawing records a printout is written as before it is
// rendered) into a PDF file with QPdfWriter and QPainter, as plainly as Qt
// allows: the page size and resolution of the program's PDF output, one font
// object per font change, every text drawn at its place. It knows nothing of
// previews, zoom, archives or the print system. Like the program's PDF device
// it keeps Qt's page buffers in the heap while the document is written:
// without that, glibc maps, trims and grows two buffers of 17 MB for every
// page, which is the allocator's work, not Qt's drawing, and tripled the
// floor (1.5 s against 0.55 s for the 313 pages of a 10k run).
//
//   pdf_floor <page file> [runs] [--program]
//
// The page file comes from `qlist_prediction --keep <dir>` (<dir>/pages, the
// printout's pages when its PDF stage began). Prints the wall and CPU time of
// the least of the runs (3 by default) and the number of pages drawn; the
// ratio of the program's PDF stage to this floor is the figure to compare.
// With --program the same process also draws the pages as the program's PDF
// stage does (printPages into its PDF device), alternately with the floor,
// runs pairs of them, and prints each pair's ratio and their median; the
// program's PDF is left beside the page file (<page file>.pdf), to compare the
// output of two builds.
#include "frame/heaphold.h"
#include "app/links.h"
#include "frame/program.h"
#include "printing/pageinterpreter.h"
#include "printing/pagestream.h"
#include "printing/printdevice.h"
#include "printing/printjob.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include "benchsupport.h"
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>
#include <ctime>

namespace {

using bench::Clock;

// Draws every page after the header page; returns the number of pages.
int drawPages(const QByteArray& stream, const QString& pdfFile)
{
    QPdfWriter writer(pdfFile);
    writer.setResolution(1440);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    QFont font;
    qreal ascent = 0;
    auto useFont = [&] {
        painter.setFont(font);
        ascent = QFontMetricsF(font, &writer).ascent();
    };
    int pages = 0;
    bool header = true;
    bool drawn = false;
    int pos = 1;
    while (pos <= stream.size()) {
        const char op = stream[pos - 1];
        ++pos;
        switch (op) {
        case '0':
            for (int i = 0; i < 6; ++i)
                PrGetLong(stream, pos);
            break;
        case '1':
            font.setPointSizeF(PrGetLong(stream, pos) / 10.0);
            font.setBold(stream[pos - 1] != '.');
            font.setUnderline(stream[pos] != '.');
            pos += 2;
            useFont();
            break;
        case '2':
            font.setFamily(PrGetStr(stream, pos));
            useFont();
            break;
        case '3': {
            const int x = PrGetLong(stream, pos);
            const int y = PrGetLong(stream, pos);
            painter.drawText(QPointF(x, y + ascent), PrGetStr(stream, pos));
            drawn = true;
            break;
        }
        case '4': {
            const int x = PrGetLong(stream, pos);
            const int y = PrGetLong(stream, pos);
            const int kind = PrGetLong(stream, pos);
            const int count = PrGetLong(stream, pos);
            painter.drawText(QPointF(x, y + ascent), QString(count, QChar(kind == 1 ? 0x2500 : 0x2550)));
            drawn = true;
            break;
        }
        case '5':
            if (header) {
                header = false;
                break;
            }
            ++pages;
            if (pos <= stream.size())
                writer.newPage();
            break;
        case '6': {
            PrGetLong(stream, pos);
            painter.setPen(QPen(Qt::black, PrGetLong(stream, pos)));
            const int x1 = PrGetLong(stream, pos);
            const int y1 = PrGetLong(stream, pos);
            const int x2 = PrGetLong(stream, pos);
            const int y2 = PrGetLong(stream, pos);
            painter.drawLine(x1, y1, x2, y2);
            drawn = true;
            break;
        }
        default:
            break;
        }
    }
    painter.end();
    return drawn ? pages : 0;
}

// Steps over the fields of a record whose opcode was read.
void skipFields(char op, const QByteArray& stream, int& pos)
{
    const int longs = op == '0' || op == '6' ? 6 : op == '4' ? 4 : op == '1' ? 1 : op == '3' ? 2 : 0;
    for (int i = 0; i < longs; ++i)
        PrGetLong(stream, pos);
    if (op == '1')
        pos += 2;
    else if (op == '2')
        PrGetStr(stream, pos);
    else if (op == '3')
        PrGetBytes(stream, pos);
}

// The page file as the open print job of the program: the file and the table
// of where each page starts (1-based, one entry past the last page). Gives the
// number of pages.
int openAsPrintJob(const QString& pageFile, const QByteArray& stream)
{
    PrintState& s = printState();
    s.pageFile = std::make_unique<CheckedFile>(pageFile);
    if (!s.pageFile->openWritten())
        qFatal("cannot read %s", qPrintable(pageFile));
    s.PrSeitenTab.clear();
    int pages = 0;
    bool header = true;
    int pos = 1;
    while (pos <= stream.size()) {
        const char op = stream[pos - 1];
        ++pos;
        if (op != '5') {
            skipFields(op, stream, pos);
            continue;
        }
        // Behind the header page, the table's first entry.
        if (!std::exchange(header, false))
            ++pages;
        s.PrSeitenTab += PrLong4(pos);
    }
    return pages;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // The program's allocator settings while it writes a PDF document, for the
    // whole run (the program's device would give them back after its pages).
    const HeapHold heap;
    if (argc < 2) {
        std::fprintf(stderr, "usage: pdf_floor <page file> [runs]\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray stream = in.readAll();
    const int runs = argc > 2 && argv[2][0] != '-' ? std::max(1, std::atoi(argv[2])) : 3;
    QTemporaryDir tmp;
    int pages = 0;
    if (argc > 2 && std::strcmp(argv[argc - 1], "--program") == 0) {
        // A Program gets its folders' states through the program's links.
        const LinkSet links = wireLinks();
        const LinkSet::Installation linksInstalled(links);
        ProgramScope scope;
        const int jobPages = openAsPrintJob(QString::fromLocal8Bit(argv[1]), stream);
        const QString selection(jobPages, u'+');
        std::vector<double> cpuRatios, wallRatios;
        for (int i = 1; i <= runs; ++i) {
            const Clock a = Clock::read();
            PdfPrintDevice device(tmp.filePath(QStringLiteral("program.pdf")));
            const PrintOutcome outcome = printPages(device, selection, false);
            const Clock program = Clock::read() - a;
            const Clock b = Clock::read();
            pages = drawPages(stream, tmp.filePath(QStringLiteral("floor.pdf")));
            const Clock floor = Clock::read() - b;
            cpuRatios.push_back(double(program.cpuNs) / double(floor.cpuNs));
            wallRatios.push_back(double(program.wallNs) / double(floor.wallNs));
            std::printf("pair %d: program %d pages%s: wall %.1f ms, CPU %.1f ms; floor %d pages: wall %.1f ms, CPU "
                        "%.1f ms; ratio wall %.2f, CPU %.2f\n",
                        i, jobPages, outcome == PrintOutcome::Printed ? "" : " (not printed)", program.wallNs / 1e6,
                        program.cpuNs / 1e6, pages, floor.wallNs / 1e6, floor.cpuNs / 1e6, wallRatios.back(),
                        cpuRatios.back());
            std::fflush(stdout);
        }
        std::printf("ratio of the program's PDF stage to the floor over %d pairs: median wall %.2f, CPU %.2f\n", runs,
                    median(wallRatios), median(cpuRatios));
        const QString kept = QString::fromLocal8Bit(argv[1]) + QStringLiteral(".pdf");
        QFile::remove(kept);
        QFile::copy(tmp.filePath(QStringLiteral("program.pdf")), kept);
        return 0;
    }
    const Clock least = bench::best(runs, [&] { pages = drawPages(stream, tmp.filePath(QStringLiteral("floor.pdf"))); });
    std::printf("floor: %d pages (%lld bytes of page records) drawn into a PDF file: wall %.1f ms, CPU %.1f ms "
                "(least of %d runs)\n",
                pages, static_cast<long long>(stream.size()), least.wallNs / 1e6, least.cpuNs / 1e6, runs);
    return 0;
}
