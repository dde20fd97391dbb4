// The added designations (frmBEBez without its widgets): the choice of the
// designation kinds and the file, and the rows of a workbook marked "x" added
// to the component file through the component editor, their outcome written
// back into the workbook.
#include "component_editor/bebez.h"
#include "frame/workslots.h"
#include "component_editor/btedit.h"
#include "component_file/btmessages.h"
#include "frame/codepage.h"
#include "frame/errptnr.h"
#include "frame/interaction.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "workbook/workbook.h"
#include "workbook/xlsxwriter.h"

#include <QDir>
#include <QFileInfo>
#include <map>

namespace {

int lang() { return prog().LangNr; }

QString iface(int n) { return ResStr(1740, n, lang()); }

// The column whose head (row 1) is name, else the column of its place.
int columnNamed(const Worksheet& sheet, const QString& name, int place)
{
    for (int c = 1; c <= sheet.lastColumn(); ++c)
        if (sheet.text(1, c).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return place;
}

// Message 473 reports a database error by its number. A workbook is read as the
// database engine read spreadsheets, so its failures carry that engine's numbers.
constexpr int WorkbookNotFound = 3024;   // could not find the file
constexpr int WorkbookLocked = 3051;     // the file cannot be opened (permission, lock)
constexpr int WorkbookUnreadable = 3274; // not a workbook, or a damaged one
constexpr int WorkbookNotWritten = 3027; // the results cannot be written

int openFailureNumber(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return WorkbookNotFound;
    return info.isReadable() ? WorkbookUnreadable : WorkbookLocked;
}

QString logField(const QString& text, int width)
{
    // A longer text keeps all of it and one blank before the next field.
    return text.size() < width ? text.leftJustified(width) : text + u' ';
}

// The sheet "Tabelle1" of the workbook at path; null, after a message that
// says so and names the sheets there are, when it has none: a database error
// number told the user nothing about a sheet named otherwise.
const Worksheet* matchingSheet(const Workbook& book, const QString& path)
{
    if (const Worksheet* sheet = book.sheet(QStringLiteral("Tabelle1")))
        return sheet;
    btMessage(QStringLiteral("bebezsheet"),
              QStringLiteral("Die Arbeitsmappe @1 hat kein Blatt \"Tabelle1\" (sie hat: @2).\nDie Bezeichnungen "
                             "werden aus dem Blatt \"Tabelle1\" gelesen, in der ersten Zeile die Spaltennamen a bis e."),
              QStringLiteral("The workbook @1 has no sheet \"Tabelle1\" (its sheets: @2).\nThe designations are read "
                             "from the sheet \"Tabelle1\", with the column names a to e in its first row."),
              {QDir::toNativeSeparators(path), book.sheetNames().join(QStringLiteral(", "))});
    return nullptr;
}

} // namespace

std::optional<QString> shortenedIcKey(const QString& key, int icMode)
{
    if (icMode == 0 || key.isEmpty() || key[0].isDigit())
        return std::nullopt;
    QString k = key;
    while (k.size() > 1 && !k[0].isDigit())
        k.remove(0, 1);
    if (!k[0].isDigit())
        return std::nullopt;
    if (icMode == 1) {
        const int family = k.left(2).toInt();
        if (k.size() < 3 || (family != 74 && family != 54))
            return std::nullopt;
    }
    return k;
}

void BeBezModel::RefOpt_Click(int index)
{
    RefBezNr = index;
    RefGewaehlt = true;
}

void BeBezModel::NeuOpt_Click(int index)
{
    NeuBezNr = index;
    NeuGewaehlt = true;
}

void BeBezModel::localise()
{
    caption = iface(0);
    cmdStart = iface(1);
    cmdClose = iface(2);
    frameCaption = {QString(), iface(3), iface(7), iface(8), iface(9)};
    RefOpt = {iface(4), iface(5), iface(6)};
    NeuOpt = {QString(), iface(5), iface(6)};
    ICOptText = {QString(), iface(10), iface(11)};
    DatNam = ResText(QStringLiteral("7"), lang(), true, oemArgs({QDir::toNativeSeparators(nativePath(file))}));
}

void BeBezModel::MenuBEBez(const QString& service)
{
    if (service == QLatin1String("can")) {
        RefBezNr = -1;
        Tag = QStringLiteral("1");
        return;
    }
    if (service != QLatin1String("ok"))
        return;
    if (NeuGewaehlt && RefGewaehlt)
        SearchBez();
    else
        MsgBoxRes(QStringLiteral("11"), 0, lang());
}

namespace {

// A workbook that cannot be read or written, told with its error number.
void tellWorkbookFailure(int number, const QString& reason)
{
    MsgBoxRes(QStringLiteral("473"), 0, lang(),
              {QStringLiteral("  frmBEBez: SearchBez !   "), QString::number(number), unicodeTextToOem(reason)});
}

// The columns of a row that take its outcome.
struct ResultColumns {
    int c, d, e;
};

// The outcome of each row added, kept for its row, and whether the user
// cancelled the list.
struct MarkedRows {
    WorkbookCells results;
    bool cancelled = false;
};

// Each row of the sheet marked "x" added in the editor, loaded without its
// window, its outcome kept for its row and logged.
MarkedRows addMarkedRows(const BeBezModel& m, const Worksheet& sheet, ResultColumns columns, InfoList& list)
{
    MarkedRows out;
    WorkbookCells& results = out.results;
    BtEditModel editor;
    editor.Form_Load();
    for (int r = 2; r <= sheet.lastRow(); ++r) {
        const QString a = sheet.text(r, 1).trimmed().toUpper();
        const QString b = sheet.text(r, 2).trimmed().toUpper();
        const QString c = sheet.text(r, 3).trimmed().toLower();
        if (c != QLatin1String("x"))
            continue;
        if (list.Canceled()) {
            list.Wait(-1);
            list.Finish();
            out.cancelled = true;
            return out;
        }
        QString key = a;
        bool shortened = false;
        QString result = editor.RunAddBez(key, m.RefBezNr, b, m.NeuBezNr, m.DatInEx, false);
        if (m.RefBezNr == 0 && result.startsWith(QLatin1String("nv")) && m.BEBezIcModus != 0) {
            if (const std::optional<QString> k = shortenedIcKey(key, m.BEBezIcModus)) {
                key = *k;
                shortened = true;
                result = editor.RunAddBez(key, m.RefBezNr, b, m.NeuBezNr, m.DatInEx, true);
            }
        }
        QString d;
        if (result.size() >= 2 && QStringLiteral("inex").contains(result.right(2))) {
            d = result.right(2);
            result.chop(2);
        }
        const QString e = shortened && result == QLatin1String("ok") ? key : QStringLiteral(" ");
        // Each result goes into the row it came from.
        results[{r, columns.c}] = result;
        results[{r, columns.d}] = d;
        results[{r, columns.e}] = e;
        list.Add(logField(a, 20) + logField(b, 20) +
                 result.leftJustified(8, u' ', true) + d);
    }
    return out;
}

// The results into the workbook, written once, also after a cancel: through a
// temporary file, so a failure leaves it as it was. A binary workbook keeps its
// file; its results go to an .xlsx of the same name beside it. The file written,
// or empty when it could not be.
QString writeResults(const QString& path, const Worksheet& sheet, const WorkbookCells& results)
{
    const QFileInfo info(path);
    const QString resultFile =
        info.suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0 || sheet.part.size() > 0
            ? path
            : info.dir().filePath(info.completeBaseName() + QStringLiteral(".xlsx"));
    QString error;
    if (!writeXlsxCells(path, resultFile, QStringLiteral("Tabelle1"), results, &error)) {
        tellWorkbookFailure(WorkbookNotWritten, error);
        return QString();
    }
    if (resultFile != path)
        btMessage(QStringLiteral("bebezxlsx"),
                  QStringLiteral("Die Ergebnisse stehen in der Arbeitsmappe\n@1\nDie Datei @2 bleibt unverändert."),
                  QStringLiteral("The results are in the workbook\n@1\nThe file @2 stays unchanged."),
                  {QDir::toNativeSeparators(resultFile), QDir::toNativeSeparators(path)});
    return resultFile;
}

} // namespace

void BeBezModel::SearchBez()
{
    ErrPtnr::CallStack(QStringLiteral("[frmBEBez] Sub SearchBez()"));
    const int l = lang();
    // 1. The list of the run
    BEBezIcModus = ICOpt[1] ? 1 : ICOpt[2] ? 2 : 0;
    InfoList& list = ui().infoList();
    list.Begin(ResText(NeuBezNr == 1 ? QStringLiteral("16") : QStringLiteral("17"), l, true));
    // The log's designations and results stand in columns.
    list.setFixedPitch(true);
    list.Add(QString());
    list.Wait(2);
    // 2. Sheet "Tabelle1" of the workbook and its result columns
    const QString path = nativePath(file);
    QString error;
    const std::optional<Workbook> book = Workbook::open(path, &error);
    const Worksheet* sheet = book ? matchingSheet(*book, path) : nullptr;
    if (!sheet) {
        if (!book)
            tellWorkbookFailure(openFailureNumber(path), error);
        Tag = QStringLiteral("1");
        return;
    }
    const int colC = columnNamed(*sheet, QStringLiteral("c"), 3);
    const int colD = columnNamed(*sheet, QStringLiteral("d"), 4);
    const int colE = columnNamed(*sheet, QStringLiteral("e"), 5);
    // 3. Each row marked "x" added in the editor
    const MarkedRows added = addMarkedRows(*this, *sheet, {colC, colD, colE}, list);
    // 4. The results into the workbook
    if (!added.results.empty())
        resultFile = writeResults(path, *sheet, added.results);
    // 5. The end of the list
    if (!added.cancelled) {
        list.Add(QString());
        list.Add(ResText(QStringLiteral("8"), l, true));
        list.Wait(0, true);
    }
    Tag = QStringLiteral("1");
}

void frmBEBez::Run()
{
    ErrPtnr::CallStack(QStringLiteral("[frmBEBez] Sub Run()"));
    Program& p = prog();
    BeBezModel m;
    Question open;
    open.key = QStringLiteral("be.add");
    open.text = ResStr(1707, 0, p.LangNr);
    const Answer chosen = ui().askOpenFile(open, FileParams{QString(), QString(), workbookFileFilter()});
    if (chosen.cancelled || chosen.text.isEmpty() || chosen.text == QLatin1String("ABBRUCH")) {
        ui().beep();
        return;
    }
    m.file = chosen.text;
    if (!p.WorkStr[Slot::ProgramDir].isEmpty())
        QDir::setCurrent(nativePath(p.WorkStr[Slot::ProgramDir]));
    m.localise();
    Question q;
    q.key = QStringLiteral("frmBEBez");
    q.text = m.caption;
    while (m.Tag == QLatin1String("0")) {
        const Answer a = ui().askDesignationMatch(q, m);
        m.MenuBEBez(a.cancelled ? QStringLiteral("can") : a.text);
    }
}
