// The printouts of the Q-list database window: the filtered lists, short (in
// columns, by the key sorted on) and long (every key of each list).
#include "qlist_ui/qldblist.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/formatters.h"
#include "frame/workslots.h"
#include "printing/printjob.h"
#include "printing/printoutput.h"
#include "qlist/qslfile.h"

#include <algorithm>

namespace {

QString withoutTrailing(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    return s.left(n);
}

QString withoutLeading(const QString& s)
{
    qsizetype n = 0;
    while (n < s.size() && s.at(n) == u' ')
        ++n;
    return s.mid(n);
}

// The word of a deleted record's free number, in the language of the window.
QString freeWord()
{
    return txt("FREI", "FREE");
}

} // namespace

QString QldbList::sortTitle() const
{
    switch (SortArt) {
    case 0: return fieldKey(2);
    case 1: return fieldKey(3);
    case 2: return fieldKey(5);
    default: return fieldKey(1);
    }
}

void QldbList::printHead(const QString& message, const QString& title)
{
    const Program& p = prog();
    QString right = title;
    if (!FilterText.isEmpty() && title != fieldKey(1))
        right = title + QStringLiteral("   \"") + FilterText + u'"';
    PrKopf(ResText(message, p.LangNr, true, {p.WorkStr[Slot::Qz]}), right);
    PrFont(7.5, true, std::nullopt, QStringLiteral("Courier New"));
}

bool QldbList::readBlock(long d, std::vector<QVariantList>& block, std::array<QString, 10>& rec)
{
    // Records 1..199 come from the first block; record d >= 200 is row
    // (d mod 200) + 1 of the block read from index d - 1 when d was a multiple of 200.
    if (d % PrintBlock == 0 && !GetPage_DB(DbSlot, d - 1, d - 1 + PrintBlock, block, TotalRec))
        return false;
    const int row = d < PrintBlock ? int(d) : int(d % PrintBlock) + 1;
    QString res;
    GetOne(row, rec, block, res);
    for (int i = 1; i <= 9; ++i)
        rec[i] = cutAtNul(rec[i]);
    return true;
}

QString QldbList::shortEntryText(int printColumns) const
{
    const auto& r = prog().QslRecAlt;
    QString text;
    switch (SortArt) {
    case 0: text = r[2]; break;
    case 1: text = r[3] + u'-' + r[4]; break;
    case 2: text = r[5]; break;
    default:
        if (!r[2].isEmpty())
            text = QStringLiteral("t ") + r[2];
        else if (!r[3].isEmpty())
            text = QStringLiteral("s ") + r[3] + u'-' + r[4];
        else if (!r[5].isEmpty())
            text = QStringLiteral("a ") + r[5];
        else
            text = QStringLiteral("  ") + freeWord();
    }
    if (text.size() > printColumns - 9)
        text = text.left(std::max(0, printColumns - 9));
    return LnKurz(r[1]).rightJustified(5, u' ') + QStringLiteral("   ") + text;
}

QString QldbList::longLine() const
{
    const auto& r = prog().QslRecAlt;
    QStringList items;
    if (r[2] == QLatin1String("*")) {
        items << freeWord();
    } else {
        if (!r[2].isEmpty())
            items << QStringLiteral("Typ=") + withoutTrailing(r[2]).toUpper();
        if (!r[3].isEmpty()) {
            QString yk = QStringLiteral("Yk=") + QString(r[3]).remove(u' ').toUpper();
            if (!r[4].isEmpty())
                yk += u'-' + withoutLeading(r[4]).toUpper();
            items << yk;
        }
        if (!r[5].isEmpty())
            items << QStringLiteral("An=") + withoutTrailing(r[5]).toUpper();
        const char* keys[] = {"Tec=", "Code=", "Anlage=", "Be="};
        for (int i = 6; i <= 9; ++i)
            if (!r[i].isEmpty())
                items << QString::fromLatin1(keys[i - 6]) + withoutTrailing(r[i]);
    }
    return LnKurz(r[1]).rightJustified(5, u' ') + u' ' + items.join(QStringLiteral(", "));
}

void QldbList::newDirectoryPage(const QString& message)
{
    PrNeueSeite(false, false);
    printHead(message, sortTitle());
}

void QldbList::printDirectory(const QString& message, const std::function<void(long)>& entry)
{
    if (RecCount == 0)
        return;
    const QString title = sortTitle();
    if (!PrInit())
        return;
    printHead(message, title);
    std::vector<QVariantList> block;
    if (!GetPage_DB(DbSlot, 0, PrintBlock, block, TotalRec))
        return;
    const long count = RecCount;
    Program& p = prog();
    for (long d = 1; d <= count; ++d) {
        std::array<QString, 10> rec;
        if (!readBlock(d, block, rec))
            return;
        p.QslRecAlt = rec;
        entry(d);
    }
    PrNeueSeite(true, false);
    QString none;
    (void)PrAusgabe(none); // a failed printout was told; an empty one prints nothing
}

void QldbList::PrintFilterKurz()
{
    const QString message = QStringLiteral("165");
    // Entries of W characters in as many columns as the line holds, filled
    // down a column first; a page holds the columns' lines.
    const int W = SortArt <= 2 ? 29 : 30;
    long f = 1; // the record that begins the page
    printDirectory(message, [&](long d) {
        const PrintState& ps = printState();
        const int n = std::max(1, ps.PrSpalten / (W + 3));
        const int g = n > 1 ? (ps.PrSpalten - n * W) / (n - 1) : 3;
        const long P = long(n) * ps.PrZeilen;
        if (d - f >= P) {
            f += P;
            newDirectoryPage(message);
        }
        const int lines = std::max<int>(1, printState().PrZeilen);
        PrTextZS(int((d - f) % lines), int((d - f) / lines) * (g + W), shortEntryText(printState().PrSpalten));
    });
}

void QldbList::PrintFilterLang()
{
    const QString message = QStringLiteral("166");
    const QString indent(6, u' ');
    auto printLine = [&](const QString& text) {
        if (PrPlatz(1))
            newDirectoryPage(message);
        PrText(text);
        PrLf();
    };
    // Each record's line, wrapped at the line's width, its further lines indented.
    printDirectory(message, [&](long) {
        QString line = longLine();
        const int width = printState().PrSpalten;
        while (line.size() > width) {
            QString rest;
            TextUmbruch(line, width, QStringLiteral(" -,"), rest);
            printLine(line);
            line = indent + rest;
            if (rest.isEmpty())
                break;
        }
        printLine(line);
    });
}
