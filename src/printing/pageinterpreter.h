#pragma once
#include "printing/drawtarget.h"

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <cstdint>

class PrintDevice;

// The header page of a page file.
struct PageHeader {
    int32_t width = 0, height = 0;         // paper
    int32_t areaWidth = 0, areaHeight = 0; // print area over the margins
    int32_t left = 0, top = 0;
    QString fontName;
};
PageHeader readPageHeader(const QByteArray& header);

enum class PageSource { Pages, Archive };

// Number of pages in the page file (or the archive page file) of the open job.
int pageCount(PageSource source);
// The bytes of page k (from 1) and of the header page.
QByteArray readPage(PageSource source, int k);
QByteArray readHeaderPage(PageSource source);

// Scale factor of a zoom: -2 and -1 give 1; n > 0 n percent; 0 fits the print
// area into the field, never above 1.
double zoomFactor(int zoom, const QSizeF& field, const PageHeader& header);

// Draws page k of the open job onto the target. Zoom: -2 real size, -1 the
// printer (no scaling), 0 fit the print area into the field, n > 0 percent.
// A page that cannot be interpreted stops with a message box; errors reading
// the file reach the caller.
void PrZeigSeite(DrawTarget& target, int32_t k, int zoom, PageSource source);
// Draws page bytes (records up to "5") with a given factor.
void drawPageRecords(DrawTarget& target, const QByteArray& page, double factor);

enum class [[nodiscard]] PrintOutcome { Printed, Cancelled, Failed };

// Prints pages 1..length of the selection of the open job (or of its archive
// pages) on a device: the current printer or a PDF file; checks the progress
// window's cancel after each page.
PrintOutcome printPages(PrintDevice& device, const QString& selection, bool archive);
