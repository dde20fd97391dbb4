#include "qlist/lesenslexcel.h"
#include "position_line/posline.h"
#include "frame/outputfiles.h"
#include "frame/workslots.h"
#include "frame/codepage.h"
#include "frame/errors.h"
#include "frame/entrycheck.h"
#include "frame/errptnr.h"
#include "frame/interaction.h"
#include "frame/itemnumber.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "workbook/workbook.h"

#include <QFileInfo>

namespace {

// Identity key of a kind cell: its first character, T Typ=, S Yk=, else An=.
QString kindKey(const QString& cell)
{
    QString letter = cell.trimmed().toUpper();
    return NrKeyOfCol(letter);
}

// One line of "importfehl.txt": before and after, each in 40 columns.
QString changeLine(const QString& before, const QString& after)
{
    return before.leftJustified(40, u' ', true) + after.leftJustified(40, u' ', true);
}

void writeAnsiLines(const QString& designPath, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += toAnsi(line) + "\r\n";
    QString error;
    if (!replaceFile(nativePath(designPath), bytes, &error))
        throw TarnError(QStringLiteral("Cannot write '%1': %2").arg(designPath, error), ErrNo::PathFileAccess);
}

// The cells of the workbook's first sheet; a workbook without sheets reads empty.
struct SheetCells {
    const Worksheet* sheet;
    QString operator()(int row, int column) const { return sheet ? sheet->text(row, column) : QString(); }
};

// The designation of the list in the head row, checked. Empty when it cannot
// name a Q-list (the user was told why).
QString listDesignation(const SheetCells& cell, const QString& headKey)
{
    const int lang = prog().LangNr;
    const QString designation = cell(1, 4).trimmed().toUpper();
    if (designation.isEmpty()) {
        MsgBoxRes(QStringLiteral("543"), Mb::OKOnly, lang);
        return {};
    }
    if (designation.contains(u',')) {
        MsgBoxRes(QStringLiteral("544"), Mb::OKOnly, lang);
        return {};
    }
    if (designation.size() > 20) {
        MsgBoxRes(QStringLiteral("545"), Mb::OKOnly, lang);
        return {};
    }
    if (headKey == QLatin1String("Yk=")) {
        QString normal, stand;
        YkNorm(designation, normal, stand);
        if (normal.startsWith(QLatin1String("Fehler!")) || normal.startsWith(QLatin1String("Error!"))) {
            MsgBoxRes(QStringLiteral("120"), Mb::OKOnly, lang,
                      {AnsiToOem(normal) + QStringLiteral(":  Yk=") + AnsiToOem(designation)});
            return {};
        }
    }
    return designation;
}

// The Q-list's head line: designation, technology, code and plant.
QString headLine(const SheetCells& cell, const QString& headKey, const QString& designation)
{
    QString head = headKey + designation;
    const struct {
        int column;
        int length;
        const char* key;
    } headItems[] = {{6, 3, ",Tec="}, {7, 12, ",Code="}, {8, 12, ",Anlage="}};
    for (const auto& item : headItems) {
        const QString value = cell(1, item.column).trimmed().left(item.length).trimmed();
        if (!value.isEmpty())
            head += QLatin1String(item.key) + value;
    }
    return head;
}

// The report's lines, and what kind of change each was; a value the import
// refuses, with its row.
struct ChangeList {
    QStringList lines;
    ImportChanges tally;
    QString refusal;
};

// A value with its commas made points, the change noted for the report.
QString withPoints(const QString& value, ChangeList& changes)
{
    if (!value.contains(u','))
        return value;
    const QString pointed = QString(value).replace(u',', u'.');
    changes.lines << changeLine(value, pointed);
    ++changes.tally.commas;
    return pointed;
}

// The position's name, as long as its kind allows; a missing name is marked.
QString positionName(const QString& cellText, const QString& key, bool subList, ChangeList& changes)
{
    if (cellText.isEmpty())
        return ResText(QStringLiteral("547"), prog().LangNr, true);
    QString name = withPoints(cellText, changes);
    const int limit = subList ? 20 : key == QLatin1String("Yk=") ? 17 : 18;
    if (name.size() > limit) {
        changes.lines << changeLine(name, name.left(limit));
        ++changes.tally.cuts;
        name = name.left(limit);
    }
    return name;
}

// The position line of a row whose quantity cell is filled; empty when the
// quantity is refused (changes.refusal says why).
QString positionRow(const SheetCells& cell, int row, const QString& quantityText, ChangeList& changes)
{
    // Cells are read by value, so a number keeps its fraction in any locale; a
    // text keeps its leading number only, but a comma in it is read by the one
    // rule of every value field: "2,5" is 2.5 under the German interface, and
    // "1,500" (1.5 or 1500?) is refused, never read as 1.
    double value = readLeadingNumber(quantityText);
    if (quantityText.contains(u',')) {
        const CheckedValue checked = checkTyped(checkQuantity, quantityText);
        if (!checked.ok()) {
            changes.refusal = txt("Zeile %1, Spalte 2 (Stückzahl): %2", "row %1, column 2 (quantity): %2")
                                  .arg(row)
                                  .arg(checked.refusal);
            return QString();
        }
        value = checked.value;
    }
    const QString quantity = plainSingle(toSingle(value));
    const QString key = kindKey(cell(row, 3));
    const bool subList = cell(row, 6).trimmed().toUpper() == QLatin1String("Q");
    const QString name = positionName(cell(row, 4).trimmed(), key, subList, changes);
    // A comma in the Sl value would end it early and break the line's items.
    const QString sl = withPoints(cell(row, 5).trimmed(), changes);
    const QString comment = (cell(row, 7).trimmed() + QStringLiteral("  ") + cell(row, 8).trimmed() +
                             QStringLiteral("  ") + cell(row, 9).trimmed())
                                .left(100);
    return positionLine(quantity + u',' + key + name, sl, subList, comment);
}

// The rows below the head: comment rows (marked X) and positions, up to the
// first row with another mark or without a quantity.
void readRows(const SheetCells& cell, QStringList& lines, ChangeList& changes)
{
    // A list without an end row ends after the sheet's last used row.
    const int lastRow = cell.sheet ? cell.sheet->lastRow() : 0;
    for (int row = 3; row <= lastRow; ++row) {
        const QString mark = cell(row, 1).trimmed().toUpper();
        if (mark == QLatin1String("X")) {
            QString text;
            for (int column = 2; column <= 9; ++column)
                text += QStringLiteral("  ") + cell(row, column).trimmed();
            lines << text.trimmed();
            continue;
        }
        if (!mark.isEmpty())
            break;
        const QString quantityText = cell(row, 2).trimmed();
        if (quantityText.isEmpty())
            break;
        const QString line = positionRow(cell, row, quantityText, changes);
        if (!changes.refusal.isEmpty())
            return;
        lines << line;
    }
}

bool readPartsList(QString& Qadrq, ImportChanges* tally)
{
    Program& p = prog();
    // 1. The workbook. One that cannot be opened is a run-time error of the
    // import: the error handler names it and offers to try again.
    QString error;
    const QString path = nativePath(Qadrq);
    const std::optional<Workbook> book = Workbook::open(path, &error);
    if (!book)
        throw TarnError(error, QFileInfo::exists(path) ? ErrNo::InvalidFileFormat : ErrNo::FileNotFound);
    const SheetCells cell{book->firstSheet()};
    // 2. The head row
    const QString headKey = kindKey(cell(1, 3));
    const QString designation = listDesignation(cell, headKey);
    if (designation.isEmpty())
        return false;
    QStringList lines{headLine(cell, headKey, designation), QStringLiteral("Be=") + cell(2, 4).trimmed()};
    // 3. The positions
    ChangeList changes;
    readRows(cell, lines, changes);
    if (!changes.refusal.isEmpty()) {
        showRefusal(changes.refusal);
        return false;
    }
    // 4. Both files are written whole or not at all; the report only when
    // something changed (an older report then stays).
    if (!changes.lines.isEmpty()) {
        QStringList report{ResText(QStringLiteral("546"), p.LangNr, true), QString()};
        report += changes.lines;
        writeAnsiLines(joinDesignPath(p.WorkStr[Slot::Tp2], QStringLiteral("importfehl.txt")), report);
    }
    const QString target = joinDesignPath(p.WorkStr[Slot::Tp2], QStringLiteral("importtemp"));
    writeAnsiLines(target, lines);
    Qadrq = target;
    if (tally)
        *tally = changes.tally;
    return true;
}

} // namespace

bool LesenSLExcel(QString& Qadrq, ImportChanges* changes)
{
    ErrPtnr::CallStack(QStringLiteral("[EQSL] Function LesenSLExcel(Qadrq$) As Boolean"));
    ErrPtnr::CallStackParam(QStringLiteral("Qadrq$"), Qadrq);
    return ErrPtnr::guarded(QStringLiteral("EQSL"), QStringLiteral("LesenSLExcel"), false,
                            [&] { return readPartsList(Qadrq, changes); });
}
