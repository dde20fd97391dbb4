#pragma once
#include "workbook/worksheet.h"

class QIODevice;

// Reads the worksheets of an Office Open XML workbook (.xlsx) into sheets:
// shared and inline strings, numbers as workbookNumberText gives them, booleans
// as "TRUE" or "FALSE", formula results as stored. Chart and dialog sheets are
// left out. Every part is inflated only as far as the limits allow. Throws
// WorkbookFailure.
void readXlsx(QIODevice& device, WorkbookSheets& sheets, const WorkbookLimits& limits);
