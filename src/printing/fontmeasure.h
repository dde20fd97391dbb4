#pragma once
#include "frame/scopedcache.h"

#include <QString>
#include <memory>
#include <vector>

class QFontMetricsF;

// The font of the printer object as the writers set it and the device reports it.
struct PrinterFont {
    QString name;
    double size = 0; // points
    bool bold = false;
    bool underline = false;
};

// The Qt metrics of the fonts measured, kept while a report keeps its fonts'
// metrics (KeptFontMetrics). Made anew, metrics look the font up in the font
// database; kept, the metrics of each font are made once, as the report
// measures the head and foot of every page in the same few fonts. Kept
// metrics keep the widths of the texts measured in them too: the heads and
// feet measure the same date, head text and Pi sign on every page.
struct QtFontMeasures : ScopedCache {
    struct Measure {
        PrinterFont font;
        std::shared_ptr<const QFontMetricsF> metrics;
    };
    std::vector<Measure> measures;
    void invalidate() noexcept override { measures.clear(); }
};

// Text metrics of a font at 1440 dpi (one unit one twip): how every print
// device measures unless it measures otherwise (PrintDevice::textWidth). The
// metrics are kept in kept while it keeps them.
double qtTextWidth(const PrinterFont& font, const QString& text, QtFontMeasures* kept = nullptr);
double qtTextHeight(const PrinterFont& font, const QString& text, QtFontMeasures* kept = nullptr);
