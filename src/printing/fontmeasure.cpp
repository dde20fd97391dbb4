// Text measured in a printer font: the default of every print device, Qt's
// metrics of the font at 1440 dpi, with the metrics a device keeps while a
// report is written (QtFontMeasures).
#include "printing/fontmeasure.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <memory>

namespace {

// A paint device of 1440 dpi, so that font metrics come out in twips.
const QPaintDevice* twipDevice()
{
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(1440.0 / 0.0254);
        i.setDotsPerMeterX(dotsPerMeter);
        i.setDotsPerMeterY(dotsPerMeter);
        return i;
    }();
    return &image;
}

QFont qtFont(const PrinterFont& f)
{
    QFont font(f.name);
    font.setPointSizeF(f.size > 0 ? f.size : 1);
    font.setBold(f.bold);
    font.setUnderline(f.underline);
    return font;
}
// The metrics of a font, with the widths of the texts measured in them.
struct KeptMetrics : QFontMetricsF {
    KeptMetrics(const QFont& font, const QPaintDevice* device) : QFontMetricsF(font, device) {}
    mutable QHash<QString, double> widths;
};

// The kept metrics of a font, made on first use; none while nothing keeps
// them. Only this function puts metrics into the kept ones, so that each is a
// KeptMetrics.
const KeptMetrics* keptMetrics(const PrinterFont& f, QtFontMeasures* kept)
{
    if (!kept || !kept->keeping())
        return nullptr;
    for (const QtFontMeasures::Measure& m : kept->measures)
        if (m.font.name == f.name && m.font.size == f.size && m.font.bold == f.bold && m.font.underline == f.underline)
            return static_cast<const KeptMetrics*>(m.metrics.get());
    kept->measures.push_back({f, std::make_shared<const KeptMetrics>(qtFont(f), twipDevice())});
    return static_cast<const KeptMetrics*>(kept->measures.back().metrics.get());
}
} // namespace

double qtTextWidth(const PrinterFont& font, const QString& text, QtFontMeasures* measures)
{
    const KeptMetrics* kept = keptMetrics(font, measures);
    if (!kept)
        return QFontMetricsF(qtFont(font), twipDevice()).horizontalAdvance(text);
    const auto known = kept->widths.constFind(text);
    if (known != kept->widths.cend())
        return *known;
    const double width = kept->horizontalAdvance(text);
    // Texts beyond the few that recur (the numbers of the pages) are measured
    // each time rather than kept without end.
    constexpr qsizetype kKeptWidths = 64;
    if (kept->widths.size() < kKeptWidths)
        kept->widths.insert(text, width);
    return width;
}

double qtTextHeight(const PrinterFont& font, const QString&, QtFontMeasures* measures)
{
    // The printer object's text height is the line height of the font, whatever
    // the text.
    if (const KeptMetrics* kept = keptMetrics(font, measures))
        return kept->height();
    return QFontMetricsF(qtFont(font), twipDevice()).height();
}
