#pragma once
#include "printing/printdevice.h"

#include <QString>

// Text metrics of a font at 1440 dpi (one unit one twip): how every print
// device measures unless it measures otherwise (PrintDevice::textWidth).
double qtTextWidth(const PrinterFont& font, const QString& text);
double qtTextHeight(const PrinterFont& font, const QString& text);
