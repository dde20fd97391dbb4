#include "workbook/xlsxwriter.h"
#include "frame/outputfiles.h"
#include "frame/program.h"
#include "workbook/workbook.h"
#include "workbook/xlsxpackage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringConverter>
#include <QXmlStreamReader>

#include <quazipnewinfo.h>

namespace {

using xlsx::kMaxColumn;
using xlsx::Package;
using xlsx::parseReference;
using xlsx::rowNumber;

QString columnLetters(int column)
{
    QString letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters;
}

// A cell text as XML character data. Characters XML cannot hold (control
// characters, CR, which a reader turns into LF, a surrogate without its pair)
// are written as Excel writes them, "_xHHHH_", and a text that looks like such
// an escape keeps its "_" by escaping it.
QString cellTextXml(const QString& text)
{
    auto isHex = [](QChar c) { return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f'); };
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        const char16_t u = ch.unicode();
        const bool lone = ch.isHighSurrogate()  ? !(i + 1 < text.size() && text[i + 1].isLowSurrogate())
                          : ch.isLowSurrogate() ? !(i > 0 && text[i - 1].isHighSurrogate())
                                                : false;
        const bool escapeLike = u == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && isHex(text[i + 2]) &&
                                isHex(text[i + 3]) && isHex(text[i + 4]) && isHex(text[i + 5]) && text[i + 6] == u'_';
        if (escapeLike || lone || (u < 0x20 && u != u'\t' && u != u'\n') || u == 0xFFFE || u == 0xFFFF)
            out += QStringLiteral("_x") + QString::number(u, 16).toUpper().rightJustified(4, u'0') + u'_';
        else if (u == u'&')
            out += QLatin1String("&amp;");
        else if (u == u'<')
            out += QLatin1String("&lt;");
        else if (u == u'>')
            out += QLatin1String("&gt;");
        else
            out += ch;
    }
    return out;
}

// One cell as an inline string (or empty), keeping the style of the cell it
// replaces; p is the prefix of the sheet's namespace with its ":" (or empty).
QString cellXml(const QString& p, int row, int column, const QString& text, const QString& style)
{
    QString xml = u'<' + p + QStringLiteral("c r=\"") + columnLetters(column) + QString::number(row) + u'"';
    if (!style.isEmpty())
        xml += QStringLiteral(" s=\"") + style.toHtmlEscaped() + u'"';
    if (text.isEmpty())
        return xml + QStringLiteral("/>");
    return xml + QStringLiteral(" t=\"inlineStr\"><") + p + QStringLiteral("is><") + p +
           QStringLiteral("t xml:space=\"preserve\">") + cellTextXml(text) + QStringLiteral("</") + p +
           QStringLiteral("t></") + p + QStringLiteral("is></") + p + QStringLiteral("c>");
}

QString rowXml(const QString& p, int row, const std::map<int, QString>& columns)
{
    QString xml = u'<' + p + QStringLiteral("row r=\"") + QString::number(row) + QStringLiteral("\">");
    for (const auto& [c, text] : columns)
        xml += cellXml(p, row, c, text, QString());
    return xml + QStringLiteral("</") + p + QStringLiteral("row>");
}

QString prefixOf(const QXmlStreamReader& xml)
{
    return xml.prefix().isEmpty() ? QString() : xml.prefix().toString() + u':';
}

[[noreturn]] void notWellFormed(const QString& why)
{
    throw WorkbookFailure{txt("Tabellenblatt nicht lesbar: %1", "worksheet cannot be read: %1").arg(why)};
}

// Copies a worksheet part as it stands and writes the given cells into it
// where they go: into the cell element they replace, or as new cells and rows in
// their order among those there are.
class SheetRewriter {
public:
    SheetRewriter(const QString& text, const WorkbookCells& cells) : mText(text), mXml(text)
    {
        for (const auto& [at, cellText] : cells)
            mRows[at.first][at.second] = cellText;
    }

    QString run()
    {
        while (!mXml.atEnd()) {
            mXml.readNext();
            const qsizetype end = mXml.characterOffset();
            if (mXml.tokenType() == QXmlStreamReader::DTD)
                notWellFormed(txt("Dokumenttyp-Deklaration", "document type declaration"));
            if (mXml.isStartElement())
                startElement(end);
            else if (mXml.isEndElement())
                endElement(end);
        }
        if (mXml.hasError())
            notWellFormed(mXml.errorString());
        if (!mSawSheetData)
            notWellFormed(txt("keine Zelltabelle", "no cell table"));
        copyUpTo(mText.size());
        return mOut;
    }

private:
    void copyUpTo(qsizetype at)
    {
        mOut += QStringView(mText).mid(mCopied, at - mCopied);
        mCopied = at;
    }

    // Where the tag that ends at end begins ("<" cannot stand inside a tag),
    // after checking that it is the tag of that element.
    qsizetype tagStart(qsizetype end, const QString& opening) const
    {
        const qsizetype lt = end > 0 ? mText.lastIndexOf(u'<', end - 1) : -1;
        if (lt < 0 || !QStringView(mText).mid(lt).startsWith(opening))
            notWellFormed(txt("unerwarteter Aufbau", "unexpected structure"));
        return lt;
    }

    bool selfClosing(qsizetype end) const { return end >= 2 && mText[end - 2] == u'/' && mText[end - 1] == u'>'; }

    void writePendingCells()
    {
        for (const auto& [c, cellText] : mPending)
            mOut += cellXml(mRowPrefix, mRow, c, cellText, QString());
        mPending.clear();
    }

    void writeRows()
    {
        for (const auto& [r, columns] : mRows)
            mOut += rowXml(mSheetPrefix, r, columns);
        mRows.clear();
    }

    void startElement(qsizetype end)
    {
        ++mDepth;
        const QString qname = mXml.qualifiedName().toString();
        if (!mSawSheetData && mXml.name() == QLatin1String("sheetData")) {
            mSawSheetData = true;
            mSheetDataDepth = mDepth;
            mSheetPrefix = prefixOf(mXml);
            mSheetDataEnd = end;
            tagStart(end, u'<' + qname);
        } else if (mSheetDataDepth && mDepth == mSheetDataDepth + 1 && mXml.name() == QLatin1String("row")) {
            startRow(end, qname);
        } else if (mRowDepth && mDepth == mRowDepth + 1 && mXml.name() == QLatin1String("c")) {
            startCell(end, qname);
        }
    }

    void startRow(qsizetype end, const QString& qname)
    {
        const qsizetype start = tagStart(end, u'<' + qname);
        mRow = rowNumber(mXml, mRow, QStringLiteral("sheet"));
        mColumn = 0;
        // Rows to change that have no element of their own come before this one.
        if (!mRows.empty() && mRows.begin()->first < mRow) {
            copyUpTo(start);
            while (!mRows.empty() && mRows.begin()->first < mRow) {
                mOut += rowXml(mSheetPrefix, mRows.begin()->first, mRows.begin()->second);
                mRows.erase(mRows.begin());
            }
        }
        mPending.clear();
        if (!mRows.empty() && mRows.begin()->first == mRow) {
            mPending = mRows.begin()->second;
            mRows.erase(mRows.begin());
        }
        mRowDepth = mDepth;
        mRowPrefix = prefixOf(mXml);
        if (selfClosing(end) && !mPending.empty()) {
            copyUpTo(end - 2);
            mOut += u'>';
            for (const auto& [c, cellText] : mPending)
                mOut += cellXml(mRowPrefix, mRow, c, cellText, QString());
            mOut += QStringLiteral("</") + qname + u'>';
            mCopied = end;
            mPending.clear();
        }
    }

    void startCell(qsizetype end, const QString& qname)
    {
        const qsizetype start = tagStart(end, u'<' + qname);
        const auto a = mXml.attributes();
        int r = mRow, c = mColumn + 1;
        if (a.hasAttribute(QLatin1String("r")) ? !parseReference(a.value(QLatin1String("r")), r, c) || r != mRow
                                               : c > kMaxColumn)
            notWellFormed(txt("ungültige Zelladresse", "bad cell reference"));
        mColumn = c;
        // Cells to write that have no element of their own come before this one.
        if (!mPending.empty() && mPending.begin()->first < c) {
            copyUpTo(start);
            while (!mPending.empty() && mPending.begin()->first < c) {
                mOut += cellXml(mRowPrefix, mRow, mPending.begin()->first, mPending.begin()->second, QString());
                mPending.erase(mPending.begin());
            }
        }
        const auto it = mPending.find(c);
        if (it == mPending.end())
            return;
        const QString style = a.value(QLatin1String("s")).toString();
        const bool empty = selfClosing(end);
        mXml.skipCurrentElement(); // up to and with its end tag
        const qsizetype cellEnd = empty ? end : mXml.characterOffset();
        if (!empty && !mXml.hasError())
            tagStart(cellEnd, QStringLiteral("</") + qname);
        --mDepth;
        copyUpTo(start);
        mOut += cellXml(mRowPrefix, mRow, c, it->second, style);
        mCopied = cellEnd;
        mPending.erase(it);
    }

    void endElement(qsizetype end)
    {
        if (mRowDepth && mDepth == mRowDepth) {
            if (!mPending.empty()) {
                copyUpTo(tagStart(end, QStringLiteral("</") + mRowPrefix + QStringLiteral("row")));
                writePendingCells();
            }
            mRowDepth = 0;
        } else if (mSheetDataDepth && mDepth == mSheetDataDepth) {
            if (!mRows.empty())
                endSheetData(end);
            mSheetDataDepth = 0;
        }
        --mDepth;
    }

    // The rows still to write go at the end of the cell table.
    void endSheetData(qsizetype end)
    {
        if (end == mSheetDataEnd && selfClosing(end)) {
            copyUpTo(end - 2);
            mOut += u'>';
            writeRows();
            mOut += QStringLiteral("</") + mSheetPrefix + QStringLiteral("sheetData>");
            mCopied = end;
        } else {
            copyUpTo(tagStart(end, QStringLiteral("</") + mSheetPrefix + QStringLiteral("sheetData")));
            writeRows();
        }
    }

    const QString& mText;
    QXmlStreamReader mXml;
    std::map<int, std::map<int, QString>> mRows; // cells still to write, by row and column
    QString mOut;
    qsizetype mCopied = 0; // mText up to here is in mOut
    int mDepth = 0;
    int mSheetDataDepth = 0; // while inside the cell table
    int mRowDepth = 0;       // while inside a row
    bool mSawSheetData = false;
    QString mSheetPrefix;
    QString mRowPrefix;
    qsizetype mSheetDataEnd = 0; // where the start tag of the cell table ends
    int mRow = 0;
    int mColumn = 0;
    std::map<int, QString> mPending; // cells of the current row still to write
};

} // namespace

QByteArray rewriteSheetXml(const QByteArray& source, const WorkbookCells& cells)
{
    // 1. The part's text, in the encoding it came in
    const bool bom = source.startsWith("\xEF\xBB\xBF") || source.startsWith("\xFF\xFE") ||
                     source.startsWith("\xFE\xFF");
    const QStringConverter::Encoding encoding =
        QStringConverter::encodingForData(source, u'<').value_or(QStringConverter::Utf8);
    QStringDecoder decode(encoding);
    const QString text = decode(source);
    if (decode.hasError())
        notWellFormed(txt("ungültige Zeichen", "invalid characters"));
    // 2. Changed where the cells go, copied as it stands everywhere else
    const QString out = SheetRewriter(text, cells).run();
    // 3. Back to the same encoding
    QStringEncoder encode(encoding, bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    const QByteArray written = encode(out);
    // 4. What is written must read back as its bytes stand, declaration
    // included, as the program's own reader and other programs read it.
    QXmlStreamReader check(written);
    while (!check.atEnd())
        check.readNext();
    if (check.hasError())
        notWellFormed(check.errorString());
    return written;
}

namespace {

// Writes parts into a new package at target. The package is made whole in
// memory and replaces target only once every byte of it is on the disk: a full
// disk never leaves the user's workbook cut.
void writePackage(const QString& target, const std::vector<std::pair<QString, QByteArray>>& parts)
{
    QBuffer package;
    {
        QuaZip zip(&package);
        if (!zip.open(QuaZip::mdCreate)) // raw write: a package in memory, which replaceFile then writes
            throw WorkbookFailure{txt("%1 kann nicht angelegt werden", "%1 cannot be created")
                                      .arg(QDir::toNativeSeparators(target))};
        for (const auto& [name, bytes] : parts) {
            QuaZipFile f(&zip);
            // A part of the workbook, written into the package in memory, which
            // replaceFile then writes.
            const bool written = f.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) // raw write: into the package in memory
                                 && f.write(bytes) == bytes.size();
            f.close();
            if (!written || f.getZipError() != ZIP_OK) {
                zip.close();
                throw WorkbookFailure{
                    txt("Teil %1 kann nicht geschrieben werden", "part %1 cannot be written").arg(name)};
            }
        }
        zip.close();
        if (zip.getZipError() != ZIP_OK)
            throw WorkbookFailure{txt("%1 kann nicht geschrieben werden", "%1 cannot be written")
                                      .arg(QDir::toNativeSeparators(target))};
    }
    QString error;
    if (!replaceFile(target, package.data(), &error))
        throw WorkbookFailure{txt("%1 kann nicht geschrieben werden: %2", "%1 cannot be written: %2")
                                  .arg(QDir::toNativeSeparators(target), error)};
}

QByteArray sheetXmlOf(const Worksheet& sheet)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                                 "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                 "<sheetData>");
    std::map<int, std::map<int, QString>> rows;
    for (const auto& [at, text] : sheet.cells())
        rows[at.first][at.second] = text;
    for (const auto& [r, columns] : rows)
        xml += rowXml(QString(), r, columns);
    xml += QStringLiteral("</sheetData></worksheet>");
    return xml.toUtf8();
}

// A new package with every sheet of a binary workbook, the cells written into one.
std::vector<std::pair<QString, QByteArray>> packageOf(const Workbook& book, const Worksheet* sheet,
                                                      const WorkbookCells& cells)
{
    std::vector<std::pair<QString, QByteArray>> parts;
    parts.push_back({QStringLiteral("[Content_Types].xml"), QByteArray()});
    QByteArray types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
    QByteArray sheets, rels;
    int n = 0;
    for (const auto& s : book.sheets) {
        ++n;
        Worksheet copy = *s;
        if (s.get() == sheet)
            for (const auto& [at, text] : cells)
                copy.setText(at.first, at.second, text);
        const QString part = QStringLiteral("xl/worksheets/sheet%1.xml").arg(n);
        types += "<Override PartName=\"/" + part.toUtf8() +
                 "\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        sheets += "<sheet name=\"" + s->name().toHtmlEscaped().toUtf8() + "\" sheetId=\"" + QByteArray::number(n) +
                  "\" r:id=\"rId" + QByteArray::number(n) + "\"/>";
        rels += "<Relationship Id=\"rId" + QByteArray::number(n) +
                "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                "Target=\"worksheets/sheet" +
                QByteArray::number(n) + ".xml\"/>";
        parts.push_back({part, sheetXmlOf(copy)});
    }
    parts[0].second = types + "</Types>";
    parts.push_back({QStringLiteral("_rels/.rels"),
                     "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                     "<Relationship Id=\"rId1\" "
                     "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                     "Target=\"xl/workbook.xml\"/></Relationships>"});
    parts.push_back({QStringLiteral("xl/workbook.xml"),
                     "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                     "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                     "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                     "<sheets>" +
                         sheets + "</sheets></workbook>"});
    parts.push_back({QStringLiteral("xl/_rels/workbook.xml.rels"),
                     "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
                         rels + "</Relationships>"});
    return parts;
}

} // namespace

bool writeXlsxCells(const QString& path, const QString& target, const QString& sheetName, const WorkbookCells& cells,
                    QString* error)
{
    try {
        const WorkbookLimits limits;
        std::optional<Workbook> book = Workbook::open(path, error, limits);
        if (!book)
            return false;
        const Worksheet* sheet = book->sheet(sheetName);
        if (!sheet)
            throw WorkbookFailure{txt("Tabelle %1 fehlt", "sheet %1 is missing").arg(sheetName)};
        std::vector<std::pair<QString, QByteArray>> parts;
        if (sheet->part.isEmpty()) {
            parts = packageOf(*book, sheet, cells);
        } else {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw WorkbookFailure{file.errorString()};
            Package pkg(file, limits);
            pkg.open();
            for (const QString& name : pkg.names()) {
                QByteArray bytes = pkg.read(name);
                if (name.compare(sheet->part, Qt::CaseInsensitive) == 0)
                    bytes = rewriteSheetXml(bytes, cells);
                parts.push_back({name, bytes});
            }
        }
        writePackage(target, parts);
        return true;
    } catch (const WorkbookFailure& e) {
        if (error)
            *error = txt("Die Arbeitsmappe %1 kann nicht geschrieben werden: %2",
                         "The workbook %1 cannot be written: %2")
                         .arg(QDir::toNativeSeparators(target), e.reason);
        return false;
    }
}
