#include "qlist/neuposeingabe.h"
#include "dialogue/dia.h"
#include "frame/interaction.h"
#include "position_line/posline.h"
#include "frame/codepage.h"
#include "frame/entrycheck.h"
#include "frame/numbers.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "qlist/fehlqsbt.h"
#include "qlist/qliststate.h"

#include <cmath>
#include <optional>

namespace {

QString screenFile()
{
    return prog().LangDir + QStringLiteral("qsl\\kopfpos");
}

// The leading number of a quantity, to the nearest whole number (a half to the
// even one); text that is no number gives 0.
double wholeQuantity(const QString& text)
{
    return std::nearbyint(readLeadingNumber(text));
}

// A quantity typed in front of the designation that is no number is refused as
// such, with the text typed; message 201 stays for a quantity left out. (The
// component form's quantity has a field of its own, which the screen checks.)
bool quantityRefused(const QString& text)
{
    if (text.trimmed().isEmpty())
        return false;
    const CheckedValue v = checkQuantity(text);
    if (v.ok())
        return false;
    showRefusal(txt("Stückzahl (Stck)", "Quantity (Stck)") + QStringLiteral(": ") + v.refusal);
    return true;
}

// An Sl value holding an item separator would break the line into stray items
// ("Sl=R1,R2" gives an item "R2"): it is refused with a message.
bool breaksTheLine(const QString& sl)
{
    if (!sl.contains(u',') && !sl.contains(u'=') && !sl.contains(u'!'))
        return false;
    MsgBoxRes(QStringLiteral("204"), 0, prog().LangNr, {AnsiToOem(sl)});
    return true;
}

// The entry in capitals, c2 and c3 its second and third comma (c3 -1 when
// none): the kind letter alone behind c2, at most the flag Q behind c3, no
// fourth item.
bool fitsTheForm(const QString& s, qsizetype c2, qsizetype c3)
{
    const QString kind = (c3 < 0 ? s.mid(c2 + 1) : s.mid(c2 + 1, c3 - c2 - 1)).trimmed();
    if (kind.size() != 1)
        return false;
    if (c3 < 0)
        return true;
    const QString flag = s.mid(c3 + 1).trimmed();
    return flag.isEmpty() || flag == QLatin1String("Q");
}

void append(const QString& line)
{
    qlistState().QslEdit->appendRow(line);
}

// The position typed on the screen as "quantity,designation,kind[,Q]"
// (typed as it was entered, s trimmed and in capitals), checked: its quantity,
// its kind, its designation and nothing more behind them; nullopt when a
// check refused it (its message said why). The identity of the line and
// whether it refers to a sub-list.
struct TypedPosition {
    QString identity;
    bool subList = false;
};
std::optional<TypedPosition> typedPosition(const QString& s, const QString& typed)
{
    Program& p = prog();
    const qsizetype c1 = s.indexOf(u',');
    const qsizetype c2 = c1 < 0 ? -1 : s.indexOf(u',', c1 + 1);
    const qsizetype c3 = c2 < 0 ? -1 : s.indexOf(u',', c2 + 1);
    if (c1 < 0 || c2 < 0) {
        MsgBoxRes(QStringLiteral("200"), 0, p.LangNr);
        return std::nullopt;
    }
    if (quantityRefused(s.left(c1)))
        return std::nullopt;
    if (c1 == 0) {
        MsgBoxRes(QStringLiteral("201"), 0, p.LangNr);
        return std::nullopt;
    }
    // A quantity given is not missing: one that gives no piece is told as such.
    if (wholeQuantity(s) == 0) {
        MsgBoxRes(QStringLiteral("89"), 0, p.LangNr, {AnsiToOem(s.left(c1).trimmed())});
        return std::nullopt;
    }
    const QString kind = s.mid(c2 + 1, 1).trimmed();
    QString key;
    if (kind == QLatin1String("T"))
        key = QStringLiteral(",Typ=");
    else if (kind == QLatin1String("S"))
        key = QStringLiteral(",Yk=");
    else if (kind == QLatin1String("A"))
        key = QStringLiteral(",An=");
    if (key.isEmpty()) {
        MsgBoxRes(QStringLiteral("202"), 0, p.LangNr);
        return std::nullopt;
    }
    // A position without a designation names no component at all.
    const QString designation = s.mid(c1 + 1, c2 - c1 - 1);
    if (designation.trimmed().isEmpty()) {
        MsgBoxRes(QStringLiteral("10"), 0, p.LangNr);
        return std::nullopt;
    }
    // Only the kind letter stands behind the second comma, and only the flag
    // Q behind a third: anything more (a second position typed behind the
    // first) would be lost, so the entry is refused as a whole.
    if (!fitsTheForm(s, c2, c3)) {
        MsgBoxRes(QStringLiteral("203"), 0, p.LangNr, {AnsiToOem(typed.trimmed())});
        return std::nullopt;
    }
    const bool subList = c3 >= 0 && s.mid(c3 + 1, 1) == QLatin1String("Q");
    return TypedPosition{s.left(c1) + key + designation, subList};
}

} // namespace

bool NeuPosEingabe()
{
    Program& p = prog();
    QlistState& qlist = qlistState();
    if (!qlist.QslEdit)
        return false;
    bool appended = false;
    int added = 0;
    QString lastAdded;
    QStringList anEin(4);
    // The field the caret starts in when the screen comes again: the one just
    // refused; after a position was added the fields are empty and the caret
    // stands in the first one.
    int startEntry = -1;
    while (true) {
        QString kz;
        // The screen says what was added so far.
        QString ret = added == 0 ? QString()
                                 : ResText(QStringLiteral("507"), p.LangNr, false,
                                           {QString::number(added), lastAdded})
                                       .left(76);
        QString startBis = QStringLiteral("VarS=1");
        DiaDIN(screenFile(), QStringLiteral("neupos"), kz, startBis, anEin, ret, std::nullopt, startEntry);
        if (ret == QLatin1String("ABBRUCH"))
            return appended;
        startEntry = 1;
        // 1. The screen's fields.
        const QString s = anEin.value(1).trimmed().toUpper();
        const QString sl = anEin.value(2).trimmed();
        const QString comment = anEin.value(3).trimmed();
        // 2. The position typed, checked.
        const std::optional<TypedPosition> typed = typedPosition(s, anEin.value(1));
        if (!typed)
            continue;
        if (breaksTheLine(sl)) {
            startEntry = 2;
            continue;
        }
        // 3. The position goes into the list.
        lastAdded = positionLine(typed->identity, sl, typed->subList, comment);
        append(lastAdded);
        appended = true;
        ++added;
        // A position is added once: the screen comes back empty, so that Enter
        // alone cannot add it again and new typing does not join the old.
        for (int i = 1; i <= 3; ++i)
            anEin[i].clear();
        startEntry = -1;
    }
}

bool NeuPosEingabe(const QString& identity)
{
    Program& p = prog();
    QlistState& qlist = qlistState();
    if (!qlist.QslEdit)
        return false;
    QStringList anEin(4);
    int startEntry = -1;
    while (true) {
        QString kz;
        QString ret = identity;
        QString startBis = QStringLiteral("VarS=1");
        DiaDIN(screenFile(), QStringLiteral("neube"), kz, startBis, anEin, ret, std::nullopt, startEntry);
        if (ret == QLatin1String("ABBRUCH"))
            return false;
        startEntry = 1;
        const QString quantity = anEin.value(1).trimmed();
        const QString sl = anEin.value(2).trimmed();
        const QString comment = anEin.value(3).trimmed();
        if (quantity.isEmpty())
            continue;
        const double n = wholeQuantity(quantity);
        if (n == 0) {
            MsgBoxRes(QStringLiteral("89"), 0, p.LangNr, {AnsiToOem(quantity)});
            continue;
        }
        if (breaksTheLine(sl)) {
            startEntry = 2;
            continue;
        }
        append(positionLine(plainNumber(n) + u',' + identity, sl, false, comment));
        return true;
    }
}
