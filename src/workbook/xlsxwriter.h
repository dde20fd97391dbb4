#pragma once
#include "workbook/worksheet.h"

#include <QByteArray>

// Writes the cells (an empty text empties a cell) into the sheet of the workbook
// at path and stores the result at target (which may be path). An .xlsx keeps
// every other part as it was, and in the sheet's part every byte outside the
// cells written: a new or changed cell is written in the sheet's own namespace
// and prefix. A binary workbook becomes a new .xlsx with all its sheets. The
// result is written to a temporary file beside target and then takes its place,
// so a failure changes nothing; error then says why, naming the file.
bool writeXlsxCells(const QString& path, const QString& target, const QString& sheetName, const WorkbookCells& cells,
                    QString* error = nullptr);

// The text of a worksheet part with the cells written into it as above. Throws
// WorkbookFailure when the part is not well-formed.
QByteArray rewriteSheetXml(const QByteArray& source, const WorkbookCells& cells);
