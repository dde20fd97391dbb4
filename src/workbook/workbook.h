#pragma once
#include "workbook/worksheet.h"

#include <QStringList>
#include <optional>

class QIODevice;

// A spreadsheet workbook read whole into memory: Office Open XML (.xlsx) or the
// older binary format (.xls). The kind is told by the file's content, not by
// its name. Every cell comes back as text:
//   - text as it stands (shared or inline strings, formula results);
//   - numbers (dates too, as their serial number) as the shortest text with "."
//     that reads back to the same value, whatever the locale: 3 gives "3",
//     1.5 gives "1.5", 0.5 gives "0.5";
//   - booleans as "TRUE" or "FALSE" (.xlsx; the binary reader sees them as 1 or 0);
//   - an empty or missing cell as the empty text.
class Workbook {
public:
    // Opens and reads the workbook at a native path. nullopt when it cannot be
    // read, is damaged or exceeds the limits; error then says why, naming the file.
    static std::optional<Workbook> open(const QString& path, QString* error = nullptr,
                                        const WorkbookLimits& limits = {});
    // The same from an open device (random access); name stands for the file in
    // the message.
    static std::optional<Workbook> read(QIODevice& device, const QString& name, QString* error = nullptr,
                                        const WorkbookLimits& limits = {});

    // Worksheet names in workbook order.
    QStringList sheetNames() const;
    // The sheet of that name (compared without regard to case); nullptr if none.
    const Worksheet* sheet(const QString& name) const;
    // The first worksheet in workbook order; nullptr when there is none.
    const Worksheet* firstSheet() const;

    WorkbookSheets sheets;
};

// The file filter of a dialog that chooses a workbook, in the user's language
// ("Text|pattern|..." with patterns joined by ";"): both kinds of workbook, then
// every file.
QString workbookFileFilter();
