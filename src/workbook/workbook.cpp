/*
 * Picks the reader for a workbook by the first bytes of its content, not by its name, and turns
 * whatever WorkbookFailure either reader throws into one message that names the file. open only
 * turns a path into a device for read. read peeks at eight bytes without consuming them, so the
 * chosen reader still starts at the beginning. The look-ups by sheet name walk the sheet list in
 * workbook order.
 */
#include "workbook/workbook.h"
#include "workbook/binaryworkbook.h"
#include "workbook/xlsxreader.h"
#include "frame/program.h"

#include <QDir>
#include <QFile>

QStringList Workbook::sheetNames() const
{
    QStringList names;
    for (const auto& s : sheets)
        names << s->name();
    return names;
}

const Worksheet* Workbook::sheet(const QString& name) const
{
    // Linear search: when two names differ only in case, the first in workbook order wins.
    for (const auto& s : sheets)
        if (s->name().compare(name, Qt::CaseInsensitive) == 0)
            return s.get();
    return nullptr;
}

const Worksheet* Workbook::firstSheet() const
{
    return sheets.empty() ? nullptr : sheets.front().get();
}

QString workbookFileFilter()
{
    return txt("Excel-Dateien (*.xls;*.xlsx)|*.xls;*.xlsx|Alle Dateien (*.*)|*.*",
               "Excel files (*.xls;*.xlsx)|*.xls;*.xlsx|All files (*.*)|*.*");
}

std::optional<Workbook> Workbook::read(QIODevice& device, const QString& name, QString* error,
                                       const WorkbookLimits& limits)
{
    // Every failure returns an empty optional and leaves error untouched when the caller passed
    // null.
    auto failWith = [&](const QString& message) -> std::optional<Workbook> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    const QString shown = QDir::toNativeSeparators(name);
    const QByteArray magic = device.peek(8);
    Workbook book;
    try {
        // A ZIP local file header marks an .xlsx package; the eight fixed bytes compared next are
        // the compound file signature of a .xls.
        if (magic.startsWith("PK\x03\x04")) {
            readXlsx(device, book.sheets, limits);
        } else if (magic == QByteArray::fromHex("D0CF11E0A1B11AE1")) {
            // The binary reader needs the whole file in memory, so the size is checked before
            // readAll; with the default 128 MB limit a 200 MB file is refused with the text "128
            // MB".
            if (device.size() > limits.fileBytes)
                throw WorkbookFailure{txt("die Datei ist größer als %1 MB", "the file is larger than %1 MB")
                                          .arg(limitMegabytes(limits.fileBytes))};
            readBinaryWorkbook(device.readAll(), book.sheets, limits);
        } else {
            return failWith(txt("Die Datei %1 ist keine Arbeitsmappe (.xlsx oder .xls).",
                                "The file %1 is not a workbook (.xlsx or .xls).")
                                .arg(shown));
        }
    } catch (const WorkbookFailure& e) {
        // Only WorkbookFailure is caught; the reader's reason, which leaves the file out, is put
        // after the file name.
        return failWith(
            txt("Die Arbeitsmappe %1 kann nicht gelesen werden: %2", "The workbook %1 cannot be read: %2")
                .arg(shown, e.reason));
    }
    return book;
}

std::optional<Workbook> Workbook::open(const QString& path, QString* error, const WorkbookLimits& limits)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = txt("Die Arbeitsmappe %1 kann nicht geöffnet werden: %2", "The workbook %1 cannot be opened: %2")
                         .arg(QDir::toNativeSeparators(path), f.errorString());
        return std::nullopt;
    }
    // The path also serves as the name in read's messages.
    return read(f, path, error, limits);
}
