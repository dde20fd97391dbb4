// Builds the demo data of an installation from the readable text in data/demo:
// the internal component file (merged from components.blk exactly as the
// "/mb" batch merges a block file), the Q-list database "A" with its Q-list
// files (stored as the Q-list editor stores them), and the demo workbooks (a
// parts list to import and a special failure-rate list) from their cell text.
// Usage:
//   tarn_demo_data <installation directory> <data/demo directory>
#include "app/links.h"
#include "component_file/btdatei.h"
#include "component_file/btopen.h"
#include "component_file/mixbt.h"
#include "frame/codepage.h"
#include "frame/interaction.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/programscope.h"
#include "frame/workslots.h"
#include "startup/tarnstart.h"
#include "qlist/qldb.h"
#include "qlist/qslfile.h"
#include "qlist/qslhead.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>
#include <cstdio>

namespace {
bool fail(const char* what)
{
    // Always returns false, so callers can end with return fail(...).
    std::fprintf(stderr, "tarn_demo_data: %s\n", what);
    return false;
}

// Writes QslRec into the Q-list database of folder, opened and closed around
// the write; true when the row was written.
bool storeRecord(const QString& folder)
{
    // db is opened and closed within this call, once for each row stored.
    const OpenQlDb db(folder, 0, false);
    return db && NewRec_Db(db.slot()) == 1;
}

bool buildComponentFile(const QString& demo, BatchInteraction& ui)
{
    Program& p = prog();
    // The component folder is cleared and made again before InitInh, so no earlier component file
    // remains.
    QDir(nativePath(p.BinDir)).removeRecursively();
    QDir().mkpath(nativePath(p.BinDir));
    QString header;
    if (!InitInh(p.BinDir, header))
        return fail("cannot make the component file");
    // What the merge refused is in its log, printed below.
    (void)MixBt(QStringLiteral("be.mixbl"), QDir(demo).absoluteFilePath(QStringLiteral("components.blk")),
                std::nullopt);
    for (const QString& line : ui.logged)
        std::fprintf(stderr, "%s\n", qPrintable(line));
    return true;
}

bool buildQlists(const QString& demo)
{
    Program& p = prog();
    const QString letter = QStringLiteral("A");
    // Removing the whole Q-list work folder empties databases "A" and "V" alike before either is
    // rebuilt.
    QDir(nativePath(p.WorkStr[Slot::Vql])).removeRecursively();
    const QString folder = p.WorkStr[Slot::VqlDbase] + letter;
    QDir().mkpath(nativePath(folder));
    // The database must exist before storeRecord writes into it.
    Create_Db(folder);
    const QDir dir(QDir(demo).filePath(QStringLiteral("qlists")));
    // Files are taken in name order, so records are stored in that order.
    for (const QString& name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return fail("cannot read a Q-list text");
        // The text is decoded with fromAnsi and split on CRLF; trailing empty lines are dropped,
        // so "a\r\nb\r\n" gives ["a", "b"] rather than ["a", "b", ""].
        QStringList lines = fromAnsi(f.readAll()).split(QStringLiteral("\r\n"));
        while (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        const QString ln = name.left(5);
        const QString path = QslPfad(letter, ln);
        // QslPfad gives a backslash path; everything before its last backslash, with slashes, is
        // the folder to create, so "x\y\z" makes "x/y".
        QDir().mkpath(QString(path.left(path.lastIndexOf(u'\\'))).replace(u'\\', u'/'));
        writeQslFile(path, lines);
        // KopfToRec is called first and must succeed before storeRecord writes p.QslRec.
        if (!KopfToRec(path) || !storeRecord(folder))
            return fail("cannot store a Q-list");
    }
    // Database "V": enough Q-lists for the browser to page through, with deleted
    // numbers. Database "A" stays the small example the other demos name.
    const QString browseLetter = QStringLiteral("V");
    const QString browseFolder = p.WorkStr[Slot::VqlDbase] + browseLetter;
    QDir().mkpath(nativePath(browseFolder));
    Create_Db(browseFolder);
    QFile more(QDir(demo).filePath(QStringLiteral("qlist-directory.txt")));
    if (!more.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail("cannot read the Q-list directory text");
    // The file is read in Text mode, so CRLF line ends arrive as '\n'; empty lines and lines
    // starting with '#' are skipped.
    for (const QString& line : QString::fromUtf8(more.readAll()).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList parts = line.split(u'\t');
        // value() yields an empty string for a missing column, so a short line gives empty fields
        // rather than failing.
        const QString ln = parts.value(0);
        const QString path = QslPfad(browseLetter, ln);
        QDir().mkpath(QString(path.left(path.lastIndexOf(u'\\'))).replace(u'\\', u'/'));
        // A "FREI" entry gets a one-line file and a record cleared and then given only field 1 =
        // ln and field 2 = "*", without KopfToRec.
        if (parts.value(1) == QLatin1String("FREI")) {
            writeQslFile(path, {QStringLiteral("Typ=FREI")});
            p.QslRec = {};
            p.QslRec[1] = ln;
            p.QslRec[2] = QStringLiteral("*");
            if (!storeRecord(browseFolder))
                return fail("cannot store a deleted Q-list");
            continue;
        }
        // Any other entry gets three lines: columns 1 and 2 of the text and a fixed third line.
        writeQslFile(path, {parts.value(1), parts.value(2), QStringLiteral("Stck=1,Typ=R-1K")});
        if (!KopfToRec(path) || !storeRecord(browseFolder))
            return fail("cannot store a Q-list of the directory text");
    }
    return true;
}
// One worksheet of a demo workbook: rows of cell texts.
struct DemoSheet {
    QString name;
    QList<QStringList> rows;
};

// Reads the tab-separated text of a demo workbook ("[name]" starts a sheet, "#"
// a comment line).
std::vector<DemoSheet> readWorkbookText(const QString& file)
{
    std::vector<DemoSheet> sheets;
    QFile f(file);
    // An unreadable file yields no sheets, which buildWorkbooks treats as failure.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return sheets;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // "[Parts]" starts a sheet named "Parts".
            sheets.push_back({line.mid(1, line.size() - 2), {}});
            continue;
        }
        // Lines before the first sheet header and empty lines are dropped, so row numbers follow
        // only the kept lines.
        if (!sheets.empty() && !line.isEmpty())
            sheets.back().rows << line.split(u'\t');
    }
    return sheets;
}

QString columnName(int column)
{
    QString name;
    // Letters without a zero digit: 1 gives A, 26 gives Z, 28 gives AB (27 % 26 = 1 is B, then (27
    // / 26 = 1) gives A in front); 0 gives an empty name.
    for (; column > 0; column = (column - 1) / 26)
        name.prepend(QChar(u'A' + (column - 1) % 26));
    return name;
}

bool isPlainNumber(const QString& text)
{
    // Accepts "-12" and "3.5"; "1e3", "+1", ".5" and "1,5" fail and are written as text.
    static const QRegularExpression re(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    return re.match(text).hasMatch();
}

bool addPart(QuaZip& zip, const QString& name, const QString& xml)
{
    QuaZipFile f(&zip);
    if (!f.open(QIODevice::WriteOnly, QuaZipNewInfo(name)))
        return false;
    const QByteArray bytes = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n") +
                             xml.toUtf8();
    const bool ok = f.write(bytes) == bytes.size();
    f.close();
    return ok && f.getZipError() == ZIP_OK;
}

// Writes the sheets as a plain Office Open XML workbook: numbers as numbers,
// every other text as an inline string.
bool writeWorkbook(const QString& path, const std::vector<DemoSheet>& sheets)
{
    const QString main = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
    const QString rel = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
    const QString pkgRel = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    bool ok = true;
    QString types, list, rels;
    // Rows are numbered from 1 in the text's order; empty cells are skipped, but the column letter
    // still follows the position, so ["", "x"] in row 1 writes only B1.
    for (size_t i = 0; i < sheets.size(); ++i) {
        QString data;
        for (int r = 0; r < sheets[i].rows.size(); ++r) {
            data += QStringLiteral("<row r=\"%1\">").arg(r + 1);
            const QStringList& cells = sheets[i].rows[r];
            for (int c = 0; c < cells.size(); ++c) {
                if (cells[c].isEmpty())
                    continue;
                const QString ref = columnName(c + 1) + QString::number(r + 1);
                // A number can hold only digits, '-' and '.', so it goes into <v> unescaped; text
                // is escaped and kept with xml:space="preserve" so leading and trailing spaces
                // survive.
                if (isPlainNumber(cells[c]))
                    data += QStringLiteral("<c r=\"%1\"><v>%2</v></c>").arg(ref, cells[c]);
                else
                    data += QStringLiteral("<c r=\"%1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">%2</t></is></c>")
                                .arg(ref, cells[c].toHtmlEscaped());
            }
            data += QStringLiteral("</row>");
        }
        // n serves as the part number, sheetId and rId alike, so sheet i + 1 is sheet{n}.xml with
        // rId{n} on both sides.
        const QString n = QString::number(i + 1);
        ok = ok && addPart(zip, QStringLiteral("xl/worksheets/sheet%1.xml").arg(n),
                           QStringLiteral("<worksheet xmlns=\"%1\"><sheetData>%2</sheetData></worksheet>").arg(main, data));
        types += QStringLiteral("<Override PartName=\"/xl/worksheets/sheet%1.xml\" ContentType=\"application/"
                                "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>")
                     .arg(n);
        list += QStringLiteral("<sheet name=\"%1\" sheetId=\"%2\" r:id=\"rId%2\"/>").arg(sheets[i].name.toHtmlEscaped(), n);
        rels += QStringLiteral("<Relationship Id=\"rId%1\" Type=\"%2/worksheet\" Target=\"worksheets/sheet%1.xml\"/>")
                    .arg(n, rel);
    }
    // The package parts come after all sheets because they list what the loop collected; once ok
    // is false, later parts are skipped, but the archive is still closed.
    ok = ok &&
         addPart(zip, QStringLiteral("[Content_Types].xml"),
                 QStringLiteral("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                                "<Default Extension=\"rels\" ContentType=\"application/"
                                "vnd.openxmlformats-package.relationships+xml\"/>"
                                "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                                "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
                                "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>%1</Types>")
                     .arg(types)) &&
         addPart(zip, QStringLiteral("_rels/.rels"),
                 QStringLiteral("<Relationships xmlns=\"%1\"><Relationship Id=\"rId1\" Type=\"%2/officeDocument\" "
                                "Target=\"xl/workbook.xml\"/></Relationships>")
                     .arg(pkgRel, rel)) &&
         addPart(zip, QStringLiteral("xl/workbook.xml"),
                 QStringLiteral("<workbook xmlns=\"%1\" xmlns:r=\"%2\"><sheets>%3</sheets></workbook>").arg(main, rel, list)) &&
         addPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"),
                 QStringLiteral("<Relationships xmlns=\"%1\">%2</Relationships>").arg(pkgRel, rels));
    zip.close();
    return ok && zip.getZipError() == ZIP_OK;
}

// The demo workbooks: every "<name>.txt" of data/demo/workbooks becomes
// "demo/<name>.xlsx" of the installation.
bool buildWorkbooks(const QString& demo, const QString& dist)
{
    const QDir in(QDir(demo).filePath(QStringLiteral("workbooks")));
    const QDir out(QDir(dist).filePath(QStringLiteral("demo")));
    QDir().mkpath(out.path());
    for (const QString& name : in.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        const std::vector<DemoSheet> sheets = readWorkbookText(in.filePath(name));
        const QString target = out.filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".xlsx"));
        // An earlier file at target is removed before the workbook is written.
        QFile::remove(target);
        // A text with no "[name]" line yields no sheets and counts as failure.
        if (sheets.empty() || !writeWorkbook(target, sheets))
            return fail("cannot write a demo workbook");
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return fail("usage: tarn_demo_data <installation> <demo data>") ? 0 : 2;
    const QString dist = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString demo = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    const LinkSet links = wireLinks();
    const LinkSet::Installation linksInstalled(links);
    BatchInteraction ui;
    ProgramScope scope;
    // Messages of the start-up and the merge go to ui, whose logged lines buildComponentFile
    // prints.
    scope.program().ui = &ui;
    // The installation's program path is passed to the start-up; if it decides to end, nothing is
    // built and the exit status is 1.
    const StartResult start = Main(QDir(dist).filePath(QStringLiteral("tarn")), QString());
    int rc = 0;
    if (start.action == StartAction::End)
        rc = 1;
    else if (!buildComponentFile(demo, ui) || !buildQlists(demo) || !buildWorkbooks(demo, dist))
        rc = 1;
    return rc;
}
