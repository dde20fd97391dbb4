/*
 * Reads the worksheets of an .xlsx package in the order its parts point to them. The root
 * relationships name the workbook part; its relationships name the shared strings and each sheet
 * part; the workbook part lists the sheets by relationship id. Shared strings are read into a list
 * first, because each cell of type "s" points into it by index. Each sheet part is then read cell
 * by cell through one CellCounter, so the cell limit counts across all sheets, and every part goes
 * through Package so the size limits hold for each.
 */
#include "workbook/xlsxreader.h"
#include "frame/program.h"
#include "workbook/xlsxpackage.h"

#include <QDir>
#include <QRegularExpression>

#include <charconv>

namespace {

using xlsx::kMaxColumn;
using xlsx::Package;
using xlsx::parseReference;
using xlsx::rowNumber;

struct Relationship {
    QString type;
    QString target; // part name inside the package
};

// The relationships part of a part ("xl/workbook.xml" -> "xl/_rels/workbook.xml.rels").
QString relsPartOf(const QString& part)
{
    // With no slash, as for the empty name of the package root, slash is -1 and mid(0) takes the
    // whole name: "" gives "_rels/.rels".
    const qsizetype slash = part.lastIndexOf(u'/');
    const QString dir = slash < 0 ? QString() : part.left(slash + 1);
    return dir + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

QString resolveTarget(const QString& sourcePart, const QString& target)
{
    // A leading "/" is relative to the package root; other targets are relative to the source
    // part's folder, with ".." folded: "worksheets/../x.xml" from "xl/workbook.xml" gives
    // "xl/x.xml".
    if (target.startsWith(u'/'))
        return QDir::cleanPath(target.mid(1));
    const qsizetype slash = sourcePart.lastIndexOf(u'/');
    const QString dir = slash < 0 ? QString() : sourcePart.left(slash + 1);
    return QDir::cleanPath(dir + target);
}

QHash<QString, Relationship> readRelationships(Package& pkg, const QString& sourcePart)
{
    QHash<QString, Relationship> rels;
    const QString relsPart = relsPartOf(sourcePart);
    // A part without relationships gives an empty hash, not an error.
    if (!pkg.has(relsPart))
        return rels;
    pkg.parse(relsPart, [&](QXmlStreamReader& xml) {
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != QLatin1String("Relationship"))
                continue;
            const auto a = xml.attributes();
            // External targets are not package parts.
            if (a.value(QLatin1String("TargetMode")) == QLatin1String("External"))
                continue;
            // With a repeated Id, insert replaces the entry, so the last one is kept.
            rels.insert(a.value(QLatin1String("Id")).toString(),
                        {a.value(QLatin1String("Type")).toString(),
                         resolveTarget(sourcePart, a.value(QLatin1String("Target")).toString())});
        }
    });
    return rels;
}

// Excel writes control characters of a text as "_xHHHH_".
QString decodeEscapes(QString s)
{
    // Skips the regular expression for text that cannot hold the pattern.
    if (!s.contains(QLatin1String("_x")))
        return s;
    static const QRegularExpression re(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(s);
    while (it.hasNext()) {
        const auto m = it.next();
        out += s.mid(last, m.capturedStart() - last);
        // "_x000D_" gives the character U+000D; a "_x" not followed by four hex digits and "_" is
        // kept as it is.
        out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        last = m.capturedEnd();
    }
    out += s.mid(last);
    return out;
}

// The text of a rich or plain string item (<si> or <is>), phonetic runs left out.
QString readStringItem(QXmlStreamReader& xml)
{
    QString text;
    // The item's name is saved because xml.name() changes while reading; the loop stops at the end
    // tag of that same item.
    const QString element = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == element)
            break;
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("rPh"))
            xml.skipCurrentElement();
        else if (xml.name() == QLatin1String("t"))
            text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return decodeEscapes(text);
}

QStringList readSharedStrings(Package& pkg, const QString& part)
{
    QStringList strings;
    if (part.isEmpty() || !pkg.has(part))
        return strings;
    pkg.parse(part, [&](QXmlStreamReader& xml) {
        while (!xml.atEnd()) {
            xml.readNext();
            // Each <si> adds one entry even when empty, so the indices in the sheets line up with
            // item order.
            if (xml.isStartElement() && xml.name() == QLatin1String("si"))
                strings << readStringItem(xml);
        }
    });
    return strings;
}

QString numberCellText(const QString& v)
{
    // from_chars ignores the locale, so only "." is a decimal point. "1.50" gives "1.5"; a leading
    // "+" is refused and the text is kept.
    const QByteArray bytes = v.trimmed().toLatin1();
    double d = 0;
    const auto r = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), d);
    if (r.ec != std::errc() || r.ptr != bytes.constData() + bytes.size())
        return v; // not a number after all: keep what the file says
    return workbookNumberText(d);
}

class CellCounter {
public:
    explicit CellCounter(qint64 limit) : mLimit(limit) {}
    void put(Worksheet& sheet, int row, int column, const QString& text)
    {
        if (text.isEmpty())
            return;
        // Counts before storing, so with a limit of 2 the third non-empty cell throws; empty texts
        // never count.
        if (++mCount > mLimit)
            throw WorkbookFailure{txt("die Arbeitsmappe hat mehr als %1 Zellen", "the workbook has more than %1 cells")
                                      .arg(mLimit)};
        sheet.setText(row, column, text);
    }

private:
    qint64 mLimit;
    qint64 mCount = 0;
};

void readSheetXml(QXmlStreamReader& xml, const QString& part, const QStringList& shared, Worksheet& sheet,
                  CellCounter& counter)
{
    // Keep the last cell's position, so a cell without "r" lands one column to its right; before
    // any <row>, row 0 becomes 1.
    int row = 0;
    int column = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            row = rowNumber(xml, row, part);
            column = 0;
            continue;
        }
        if (xml.name() != QLatin1String("c"))
            continue;
        const auto a = xml.attributes();
        int r = std::max(row, 1), c = column + 1;
        // A cell with "r" must be a valid reference; without it, the next column must stay within
        // kMaxColumn. After C5, a cell without "r" is D5.
        if (a.hasAttribute(QLatin1String("r")) ? !parseReference(a.value(QLatin1String("r")), r, c) : c > kMaxColumn)
            throw WorkbookFailure{txt("Teil %1: ungültige Zelladresse", "part %1: bad cell reference").arg(part)};
        row = r;
        column = c;
        const QString type = a.value(QLatin1String("t")).toString();
        QString value;
        QString inlineText;
        // Reads the cell's children up to its own end tag, keeping the last <v> and <is>; a
        // formula <f> and anything else is skipped.
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == QLatin1String("c"))
                break;
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("v"))
                value = xml.readElementText();
            else if (xml.name() == QLatin1String("is"))
                inlineText = readStringItem(xml);
            else
                xml.skipCurrentElement();
        }
        QString text;
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = value.trimmed().toInt(&ok);
            // A bad or out-of-range index refuses the whole workbook; the message shows at most 20
            // characters of the value.
            if (!ok || index < 0 || index >= shared.size())
                throw WorkbookFailure{
                    txt("Teil %1: Text %2 fehlt", "part %1: string %2 is missing").arg(part, value.left(20))};
            text = shared[index];
        } else if (type == QLatin1String("inlineStr")) {
            text = inlineText;
        } else if (type == QLatin1String("str") || type == QLatin1String("e") || type == QLatin1String("d")) {
            // Formula strings, error values and dates written as text are kept as they stand, with
            // escapes decoded.
            text = decodeEscapes(value);
        } else if (type == QLatin1String("b")) {
            // Only "1" is TRUE; any other value, even an empty one, is FALSE.
            text = value.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        } else if (!value.isEmpty()) {
            text = numberCellText(value);
        }
        counter.put(sheet, row, column, text);
    }
}

QString partOfType(const QHash<QString, Relationship>& rels, QLatin1String typeEnd, const QString& fallback)
{
    // Returns the first match in hash order, which is arbitrary when several relationships share a
    // type.
    for (const Relationship& r : rels)
        if (r.type.endsWith(typeEnd))
            return r.target;
    return fallback;
}

} // namespace

void readXlsx(QIODevice& device, WorkbookSheets& sheets, const WorkbookLimits& limits)
{
    Package pkg(device, limits);
    pkg.open();
    const auto rootRels = readRelationships(pkg, QString());
    // When the root relationships do not name it, the usual part name is tried.
    const QString workbookPart =
        partOfType(rootRels, QLatin1String("/officeDocument"), QStringLiteral("xl/workbook.xml"));
    const auto rels = readRelationships(pkg, workbookPart);
    // The fallback looks for "sharedStrings.xml" beside the workbook part; an absent part gives an
    // empty list.
    const QStringList shared = readSharedStrings(
        pkg, partOfType(rels, QLatin1String("/sharedStrings"),
                        resolveTarget(workbookPart, QStringLiteral("sharedStrings.xml"))));

    struct SheetRef {
        QString name;
        QString part;
    };
    std::vector<SheetRef> refs;
    pkg.parse(workbookPart, [&](QXmlStreamReader& xml) {
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != QLatin1String("sheet"))
                continue;
            QString id;
            // The id is the "id" attribute with any namespace prefix; if there are several, the
            // last one wins.
            for (const QXmlStreamAttribute& a : xml.attributes())
                if (a.name() == QLatin1String("id") && !a.prefix().isEmpty())
                    id = a.value().toString();
            // An unknown or missing id finds no relationship, and the sheet is left out.
            const auto rel = rels.constFind(id);
            // Chart and dialog sheets are not worksheets.
            if (rel == rels.constEnd() || !rel->type.endsWith(QLatin1String("/worksheet")))
                continue;
            // Checked before adding, so with a limit of 4096 the 4097th worksheet throws.
            if (qint64(refs.size()) >= limits.sheets)
                throw WorkbookFailure{txt("die Arbeitsmappe hat mehr als %1 Tabellenblätter",
                                          "the workbook has more than %1 worksheets")
                                          .arg(limits.sheets)};
            refs.push_back({xml.attributes().value(QLatin1String("name")).toString(), rel->target});
        }
    });
    CellCounter counter(limits.cells);
    for (const SheetRef& ref : refs) {
        auto sheet = std::make_shared<Worksheet>(ref.name);
        sheet->part = ref.part;
        pkg.parse(ref.part, [&](QXmlStreamReader& xml) { readSheetXml(xml, ref.part, shared, *sheet, counter); });
        // A sheet is added only after its part reads without error; on a throw the earlier sheets
        // stay in the caller's vector.
        sheets.push_back(sheet);
    }
}
