#include "qlist/qsllinecheck.h"
#include "frame/interaction.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/valuecheck.h"
#include "qlist/paramitems.h"
#include "qlist/positionvalues.h"
#include "qlist/qslfile.h"

#include <QDir>
#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
QString placeOf(const QString& path, int lineNo)
{
    return (prog().LangNr == 2 ? QStringLiteral("Q-list %1, line %2") : QStringLiteral("Q-Liste %1, Zeile %2"))
        .arg(QDir::toNativeSeparators(nativePath(path)))
        .arg(lineNo);
}

bool isControl(QChar c)
{
    return c.unicode() < 32 ? c != u'\t' : c.unicode() == 127;
}

// Whether the line holds a control character (isControl): every line of an
// expanded list is looked at, eight characters at a time.
bool holdsControl(QStringView line)
{
    const char16_t* s = line.utf16();
    const qsizetype n = line.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i lastControl = _mm_set1_epi16(0x1F);
    const __m128i tab = _mm_set1_epi16(u'\t');
    const __m128i del = _mm_set1_epi16(0x7F);
    const __m128i zero = _mm_setzero_si128();
    __m128i any = zero;
    for (; i + 8 <= n; i += 8) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        // Up to U+001F (nothing left when 0x1F is taken away), the tab not.
        const __m128i low = _mm_andnot_si128(_mm_cmpeq_epi16(c, tab), _mm_cmpeq_epi16(_mm_subs_epu16(c, lastControl), zero));
        any = _mm_or_si128(any, _mm_or_si128(low, _mm_cmpeq_epi16(c, del)));
    }
    if (_mm_movemask_epi8(any) != 0)
        return true;
#endif
    for (; i < n; ++i)
        if (isControl(QChar(s[i])))
            return true;
    return false;
}
} // namespace

QslLineCheck checkQslLine(int lineNo, const QString& line)
{
    // Looked at first: every other check reads the line's keys, which a line
    // over the limit would make slow and then stop with no word of where.
    if (line.size() > QslLineMax)
        return {QslLineFault::TooLong,
                txt("die Zeile ist %1 Zeichen lang, eine Zeile einer Q-Liste höchstens %2",
                    "the line is %1 characters long, a line of a Q-list at most %2")
                    .arg(line.size())
                    .arg(QslLineMax)};
    if (holdsControl(line))
        return {QslLineFault::Garbage, txt("Steuerzeichen in der Zeile", "control characters in the line")};
    // The line's items are found once: the quantity, the names and the values
    // are read from them.
    const ParamItems items(line);
    const qsizetype stck = items.find(u"Stck");
    const bool counted = stck >= 0 && !items.value(stck).isEmpty();
    if (lineNo <= 2) {
        if (counted)
            return {QslLineFault::NoHead, txt("eine Position statt der Kopfzeile", "a position in place of the head"),
                    counted};
        return {QslLineFault::None, QString(), counted};
    }
    if (!counted) {
        bool named = false;
        for (const char16_t* key : {u"Qm", u"Typ", u"Yk", u"An"})
            named = named || !items.value(QStringView(key)).isEmpty();
        if (named)
            return {QslLineFault::NoQuantity, txt("Stückzahl (Stck) fehlt", "quantity (Stck) missing"), counted};
        return {QslLineFault::None, QString(), counted};
    }
    // A comment behind "!" is no part of the values: the items of the text
    // before it are found anew.
    const bool comment = line.contains(u'!');
    const QString problem = comment ? positionValueProblem(line) : positionValueProblem(line, items, stck);
    if (!problem.isEmpty())
        return {QslLineFault::BadValue, problem, counted};
    QslLineCheck fine{QslLineFault::None, QString(), counted};
    if (!comment)
        fine.subList = !items.value(u"Qm").isEmpty();
    return fine;
}

QString shownQslLine(const QString& line)
{
    // Each control character by its name: a "?" would hide which one it is,
    // and written as it is a terminal would obey it or show nothing.
    return shownValue(line);
}

void tellQslLineFault(const QString& path, int lineNo, const QString& line, const QslLineCheck& check)
{
    const QString place = placeOf(path, lineNo);
    switch (check.fault) {
    case QslLineFault::None:
        return;
    case QslLineFault::NoQuantity:
        MsgBoxRes(QStringLiteral("63"), 0, prog().LangNr, oemArgs({line + QStringLiteral("   (") + place + u')'}));
        return;
    case QslLineFault::BadValue:
        ui().messageBox(QStringLiteral("Wert"), place + QStringLiteral(": ") + check.reason + u'\n' + line,
                        Mb::OKOnly | Mb::Exclamation);
        return;
    case QslLineFault::Garbage:
        ui().messageBox(QStringLiteral("qslzeile"),
                        place + QStringLiteral(": ") +
                            txt("die Zeile enthält Steuerzeichen (ein NUL-Zeichen oder ein anderes); so schreibt "
                                "keine Q-Liste eine Zeile:",
                                "the line holds control characters (a NUL or another); no Q-list writes a line so:") +
                            u'\n' + shownQslLine(line),
                        Mb::OKOnly | Mb::Exclamation);
        return;
    case QslLineFault::TooLong:
        ui().messageBox(QStringLiteral("qslzeile"),
                        place + QStringLiteral(": ") + check.reason + QStringLiteral(":\n") +
                            shownQslLine(line.left(60)) + QStringLiteral(" ..."),
                        Mb::OKOnly | Mb::Exclamation);
        return;
    case QslLineFault::NoHead:
        ui().messageBox(QStringLiteral("qslkopf"),
                        place + QStringLiteral(": ") +
                            txt("die Zeile ist eine Position; der Q-Liste fehlen ihre Kopfzeilen (Zeile 1 die "
                                "Kennwerte der Liste, Zeile 2 Be= und die Beschreibung), sie wird nicht als Q-Liste "
                                "gelesen:",
                                "the line is a position; the Q-list lacks its head lines (line 1 the keys of the "
                                "list, line 2 Be= and the description), and it is not read as a Q-list:") +
                            u'\n' + line,
                        Mb::OKOnly | Mb::Exclamation);
        return;
    }
}

bool qslHeadFits(const QString& path, QslLineReader& r)
{
    bool fits = true;
    for (int lineNo = 1; fits && lineNo <= 2 && !r.atEnd(); ++lineNo)
        fits = qslHeadLineFits(path, lineNo, QslZeileLesen(r));
    r.rewind();
    return fits;
}

bool qslHeadLineFits(const QString& path, int lineNo, const QString& line)
{
    if (line.size() <= QslLineMax)
        return true;
    tellQslLineFault(path, lineNo, line, checkQslLine(lineNo, line));
    return false;
}
