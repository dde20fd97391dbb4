#include "report/printroutines.h"
#include "frame/workslots.h"
#include "frame/formatters.h"
#include "frame/interaction.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "printing/printjob.h"
#include "report/listing.h"
#include "report/reportstate.h"
#include "report/reporttext.h"

#include <QLocale>
#include <algorithm>

void DruckUeberschrift(const QString& Kind, double& lines, bool MArchPage, bool MLegend, bool M_ARSoList,
                       bool M_ARBew, const QString& Arg, int TextId)
{
    Program& p = prog();
    const int dr = p.LangDruck;
    const bool positions = Kind == QLatin1String("POS") || Kind == QLatin1String("QRM");
    const bool groups = Kind == QLatin1String("BE");
    const bool ranking = Kind == QLatin1String("PFUIBT") || Kind == QLatin1String("PFUIQS");
    if (lines > 0) {
        if (MLegend) {
            if (M_ARSoList)
                lines += 1;
            if (M_ARBew)
                lines += 1;
        }
        if (PrPlatz(lines)) {
            PrNeueSeite(false, MArchPage);
            PrKopf();
        }
    }
    PrFont(8.5, true, false, QStringLiteral("Arial"));
    PrLf(1);
    PrintState& s = printState();
    if (positions || groups) {
        PrTextSym(s.PrLinks, s.currentY, msgAnsi(positions ? 257 : 270, dr));
        PrLf(1);
    } else if (ranking) {
        PrTextSym(s.PrLinks, s.currentY, msgAnsi(TextId, dr, {Arg}));
        PrLf(1.5);
        PrFont(8.5, false, false, QStringLiteral("Arial"));
    }
    if (!MLegend)
        return;
    if (positions || groups) {
        PrLf(0.5);
        PrFont(8.5, false);
        // The marker of individual base failure rates is inserted by its code,
        // which is the block's marker in the Windows code page: converting the
        // line from OEM would turn it into another character.
        QStringList legend{msgAnsi(258, dr), msgOem(259, dr)};
        if (M_ARSoList)
            legend << msgAnsi(529, dr, {reportState().SonderArVersion});
        if (M_ARBew)
            legend << msgAnsi(530, dr, {printedStoredFigure(plainSingle(p.YkBewFaktor), dr)});
        for (const QString& text : legend) {
            PrTextSym(s.PrLinks, s.currentY, text.trimmed());
            PrLf(1);
        }
        PrLf(0.5);
        PrFont(7.5, true, false, QStringLiteral("Courier New"));
        PrText(msgAnsi(148, dr));
        PrLf(1);
    } else if (ranking) {
        PrFont(7.5, true, false, QStringLiteral("Courier New"));
        PrText(msgAnsi(147, dr));
        PrLf(1);
    }
}

void DruckBlock(ReportBlock& block, int16_t& count, bool MArchPage)
{
    if (block.size() <= size_t(count))
        block.resize(size_t(count) + 1);
    // The print state is looked up once for the block's lines, and again
    // after each new page: what starts a page may put the job aside for a
    // while (an error's protocol is printed), so nothing is taken for granted
    // past it.
    PrintState* s = &printState();
    if (PrPlatz(*s, count + 0.5)) {
        PrNeueSeite(false, MArchPage);
        PrKopf();
        PrFont(7.5, true);
        s = &printState();
    } else {
        PrLf(*s, 0.5);
    }
    for (int i = 1; i <= count; ++i) {
        QStringView entry = block[size_t(i)];
        while (entry.endsWith(u' '))
            entry.chop(1);
        if (entry.isEmpty()) {
            PrLf(*s, 0.5);
        } else {
            // Only a block longer than a whole page gets here without room:
            // it goes on on the next page rather than beyond the bottom margin.
            if (PrPlatz(*s, 1)) {
                PrNeueSeite(false, MArchPage);
                PrKopf();
                PrFont(7.5, true);
                s = &printState();
            }
            PrTextLine(*s, block[size_t(i)]);
            PrLf(*s, 1);
        }
    }
    if (count >= 1) {
        prog().WorkStr[Slot::Record] = block[1].leftJustified(ListRecordLength, u' ', true);
        ui().infoList().Update(prog().WorkStr[Slot::Record]);
    }
    count = 0;
    for (QString& entry : block)
        if (!entry.isEmpty())
            entry.resize(0);
}

namespace {

void cutTo(QString& text, int width, QString& rest)
{
    if (text.size() > width)
        TextUmbruch(text, width, QStringLiteral(", "), rest);
    while (text.endsWith(u' '))
        text.chop(1);
    if (text.endsWith(u','))
        text.chop(1);
}

} // namespace

QString ZellText(int16_t LineNr, int16_t Width, QString& Text, QString& Rest, const QString& Suffix)
{
    if (LineNr <= 0)
        return Text;
    const qsizetype lineWidth = qsizetype(Width) + 1;
    if (LineNr >= 2) {
        // The rest without the blanks and the comma it begins with, behind the
        // indent of a further line, made in one string with room for the line.
        qsizetype from = 0;
        while (from < Rest.size() && Rest[from] == u' ')
            ++from;
        if (LineNr >= 4 && from == Rest.size()) {
            Text = Rest;
            Text.remove(0, from);
            Rest.clear();
            return Text;
        }
        if (from < Rest.size() && Rest[from] == u',')
            ++from;
        constexpr qsizetype Indent = 11;
        QString indented;
        indented.reserve(Indent + std::max(Rest.size() - from, lineWidth) + Suffix.size());
        indented.resize(Indent, u' ');
        indented += QStringView(Rest).sliced(from);
        Text = std::move(indented);
        Rest.clear();
    }
    cutTo(Text, Width, Rest);
    if (LineNr <= 3) {
        // FormStr(Text, Width + 1, " ") in place.
        if (lineWidth <= 0)
            Text = FormStr(Text, Width + 1, QStringLiteral(" "));
        else if (lineWidth <= Text.size())
            Text.truncate(lineWidth);
        else
            Text.resize(lineWidth, u' ');
        if (!Suffix.isEmpty())
            Text += Suffix;
    }
    return Text;
}

namespace {

// A line of a cell: indent blanks and then r, cut at Width where ZellText cuts
// it (behind a blank at the width, else behind the last comma or blank within
// it, else at the width), without the blanks and the comma it ends with; lines
// 1 to 3 filled to Width + 1 and given the suffix. rest: what follows the cut.
// The line is written into line, whose room is used again.
void cutCellLine(QStringView r, qsizetype indent, int16_t LineNr, int16_t Width, QStringView& rest,
                 const QString& Suffix, QString& line)
{
    auto at = [&](qsizetype i) { return i < indent ? u' ' : r[i - indent].unicode(); };
    const qsizetype length = indent + r.size();
    qsizetype end = length;
    rest = {};
    if (length > Width) {
        qsizetype cut = Width;
        if (at(Width) != u' ') {
            while (cut > 0 && at(cut - 1) != u',' && at(cut - 1) != u' ')
                --cut;
            if (cut == 0)
                cut = Width;
            rest = r.sliced(std::max(cut - indent, qsizetype(0)));
        } else {
            rest = r.sliced(std::min(r.size(), qsizetype(Width) + 1 - indent));
        }
        end = cut;
    }
    while (end > 0 && at(end - 1) == u' ')
        --end;
    if (end > 0 && at(end - 1) == u',')
        --end;
    // The indent's blanks, the text up to end, and on lines 1 to 3 the blanks
    // up to Width + 1 and the suffix (end is never beyond Width), each
    // character written in place.
    const bool filled = LineNr <= 3;
    line.resize(filled ? Width + 1 + Suffix.size() : end);
    char16_t* out = reinterpret_cast<char16_t*>(line.data());
    out = std::fill_n(out, std::min(end, indent), u' ');
    if (end > indent)
        out = std::copy_n(r.utf16(), end - indent, out);
    if (filled) {
        out = std::fill_n(out, Width + 1 - end, u' ');
        std::copy_n(reinterpret_cast<const char16_t*>(Suffix.constData()), Suffix.size(), out);
    }
}

} // namespace

void firstCellLine(int16_t Width, QStringView text, QStringView& rest, const QString& Suffix, QString& line)
{
    Q_ASSERT(Width >= CellIndent);
    cutCellLine(text, 0, 1, Width, rest, Suffix, line);
}

void nextCellLine(int16_t LineNr, int16_t Width, QStringView& rest, const QString& Suffix, QString& line)
{
    Q_ASSERT(LineNr >= 2 && Width >= CellIndent);
    qsizetype from = 0;
    while (from < rest.size() && rest[from] == u' ')
        ++from;
    if (LineNr >= 4 && from == rest.size()) {
        rest = {};
        line.resize(0);
        return;
    }
    if (from < rest.size() && rest[from] == u',')
        ++from;
    cutCellLine(rest.sliced(from), CellIndent, LineNr, Width, rest, Suffix, line);
}

void SortListe(QStringList& lines, int16_t n, const QString& Key1, const QString& Key2)
{
    auto outOfOrder = [](const QString& a, const QString& b, const QString& key, bool& equal) {
        const QString name = key.mid(1);
        const double x = numParam(a, name);
        const double y = numParam(b, name);
        equal = x == y;
        return key.startsWith(u'+') ? x > y : y > x;
    };
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int i = 1; i < n; ++i) {
            bool equal = false;
            bool swap = outOfOrder(lines[i], lines[i + 1], Key1, equal);
            if (equal)
                swap = outOfOrder(lines[i], lines[i + 1], Key2, equal);
            if (swap) {
                lines.swapItemsAt(i, i + 1);
                swapped = true;
            }
        }
    }
}
