#include "prediction/druckbtprog.h"
#include "frame/codepage.h"
#include "frame/errptnr.h"
#include "listing/listingfiles.h"
#include "frame/markers.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "printing/printjob.h"

#include <QStringList>

namespace {

// The column bar of a table after the conversion (the stand-in of OEM 179).
const QChar kTableBar{char16_t(166)};

// The ANSI code page has no box-drawing characters; the frames and tables of the
// listings print with the stand-ins that Windows' own conversion uses, not as "?".
QChar boxStandIn(QChar oem)
{
    switch (oem.unicode()) {
    case 179: case 186: case 204: case 185: return QChar(char16_t(166)); // vertical
    case 196: case 205: case 193: case 194: case 202: case 203: return QChar(u'-'); // horizontal, tees up and down
    case 180: case 181: case 182: case 183: case 184: case 187: case 188: case 189: case 190: case 191:
    case 192: case 195: case 197: case 198: case 199: case 200: case 201: case 206: case 207: case 208:
    case 209: case 210: case 211: case 212: case 213: case 214: case 215: case 216: case 217: case 218:
        return QChar(u'+');
    default: return QChar();
    }
}

QString oemToPrinted(const QString& oem)
{
    QString out = OemToAnsi(oem);
    for (qsizetype i = 0; i < oem.size() && i < out.size(); ++i)
        if (const QChar c = boxStandIn(oem[i]); !c.isNull())
            out[i] = c;
    return out;
}

QString rtrimmed(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

// The text of a trimmed record: from its second character up to the one before
// the end mark. The pi marker keeps its code on every line, so that the printer
// draws pi wherever the listing put one (the code page conversion would turn
// it into another letter).
QString printedText(const QString& trimmedRecord)
{
    QString text = trimmedRecord.mid(1);
    const qsizetype end = text.indexOf(EndeZeichen);
    if (end >= 0)
        text.truncate(end);
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    while (from <= text.size()) {
        qsizetype pi = text.indexOf(PiMark, from);
        if (pi < 0)
            pi = text.size();
        out += oemToPrinted(text.mid(from, pi - from));
        if (pi < text.size())
            out += PiMark;
        from = pi + 1;
    }
    return out;
}

bool isEmptyLine(const QString& trimmedRecord)
{
    return trimmedRecord == QStringLiteral("*") + EndeZeichen || trimmedRecord == QStringLiteral("*") ||
           trimmedRecord.isEmpty();
}

void setTypeFont(QChar type)
{
    if (type == u'F' || type == u'I')
        PrFont(9, true, false);
    else if (type == u'U')
        PrFont(9, false, true);
    else if (type == u'G')
        PrFont(10, true, false);
    else
        PrFont(9, false, false);
}

// The page head leaves the print job's 10-point font behind; the listing's
// lines are 9 point on every page.
void followingPage(bool MArchPage)
{
    PrNeueSeite(false, MArchPage);
    PrKopf();
    PrFont(9, false, false);
}

// A rule of the framed blocks. The design placed it from the record number,
// which is only right on the first page; placed from the current line it sits
// under its text on every page.
void rule(double lengthInCharacters, double linesFromHere)
{
    const PrintState& s = printState();
    const double y = s.currentY + linesFromHere * s.PrZeilenHoehe;
    PrLinie(0, 4, s.PrLinks, y, s.PrLinks + lengthInCharacters * s.PrZeichenBreite, y);
}

// The records of a printout, read from listing file 6 (from 1; records[0]
// unused), and the next one to print.
struct Records {
    QStringList lines;
    int count = 0;
    int next = 1;
};

// A "*" record: a line alone. An empty one at the foot of a page starts no
// new page unless something follows it. False when nothing does: the
// printout ends.
bool printLineAlone(Records& r, const QString& current, bool& MArchPage)
{
    if (PrPlatz(1)) {
        if (isEmptyLine(current)) {
            while (r.next <= r.count && isEmptyLine(r.lines[r.next]))
                ++r.next;
            if (r.next > r.count)
                return false;
        }
        followingPage(MArchPage);
    }
    if (!isEmptyLine(current))
        PrText(printedText(current));
    PrLf();
    return true;
}

// A framed block ("F-"): a rule, the framed line, a rule.
void printFramed(Records& r, const QString& current)
{
    rule(current.size() - 2, 0.4);
    PrLf();
    if (r.next <= r.count) {
        const QString framed = printedText(r.lines[r.next]);
        PrText(framed);
        PrLf();
        r.next += 2;
        rule(r.lines[r.next - 2].size() - 2, 0.2);
    } else {
        ++r.next;
    }
    PrLf();
}

// A table ("H+") up to blockEnd: its head line between rules, its rows, a
// closing rule; the bars of the table become blanks.
void printTable(Records& r, int blockEnd)
{
    auto tableLine = [&](int i) {
        QString line = printedText(r.lines[i]);
        line.replace(kTableBar, QStringLiteral("  "));
        PrText(line);
    };
    rule(82, 0.6);
    PrLf();
    if (r.next <= blockEnd) {
        tableLine(r.next);
        PrLf();
    }
    r.next += 2;
    rule(82, 0.6);
    PrLf();
    for (; r.next < blockEnd; ++r.next) {
        tableLine(r.next);
        PrLf();
    }
    r.next = std::max(r.next, blockEnd) + 1;
    rule(82, 0.6);
    PrLf();
}

// The records of one type that follow current, on one page.
void printBlock(Records& r, const QString& current, QChar type, bool& MArchPage)
{
    int blockEnd = r.next - 1; // the last record of the block
    while (blockEnd + 1 <= r.count && !r.lines[blockEnd + 1].isEmpty() && r.lines[blockEnd + 1][0] == type)
        ++blockEnd;
    const int lines = blockEnd - (r.next - 1) + 1;
    if (PrPlatz(lines))
        followingPage(MArchPage);
    setTypeFont(type);
    const QString text = printedText(current);
    if (text.startsWith(QLatin1String("F-"))) {
        printFramed(r, current);
    } else if (text.startsWith(QLatin1String("H+"))) {
        printTable(r, blockEnd);
    } else {
        PrText(text);
        PrLf();
        for (; r.next <= blockEnd; ++r.next) {
            PrText(printedText(r.lines[r.next]));
            PrLf();
        }
    }
    PrFont(9, false, false);
}

} // namespace

void DruckBtProg(bool& MArchPage)
{
    ErrPtnr::CallStack(QStringLiteral("[XHAP] Sub DruckBtProg(MArchPage)"));
    ErrPtnr::CallStackParam(QStringLiteral("MArchPage"), MArchPage);
    ErrPtnr::guarded(QStringLiteral("XHAP"), QStringLiteral("DruckBtProg"), false, [&] {
        // 1. The records of listing file 6; nothing is printed when all are empty
        Program& p = prog();
        Records r;
        r.count = std::min<int>(listingState().ErgZeilenT, listingRecordCount(6));
        r.lines = QStringList(r.count + 1);
        for (int i = 1; i <= r.count; ++i)
            r.lines[i] = rtrimmed(readListingRecord(6, i));
        while (r.next <= r.count && isEmptyLine(r.lines[r.next]))
            ++r.next;
        if (r.next > r.count)
            return true;
        // 2. The head and the body font
        const int lang = p.LangDruck;
        PrKopf(ResText(QStringLiteral("214"), lang, true), ResText(QStringLiteral("295"), lang, true));
        PrFont(9, false, false);
        // 3. Each record: a "*" line alone, or a block of one type on one page
        while (r.next <= r.count) {
            const QString current = r.lines[r.next];
            ++r.next;
            const QChar type = current.isEmpty() ? QChar(u'*') : current[0];
            if (type == u'*') {
                if (!printLineAlone(r, current, MArchPage))
                    break;
                continue;
            }
            printBlock(r, current, type, MArchPage);
        }
        // 4. The last page
        PrNeueSeite(true, MArchPage);
        return true;
    });
}
