/*
 * Builds a scrolling text page from its records and draws them on a 120-column raster, twenty-one
 * records at a time starting at firstShown, with each record's type choosing its attribute or a
 * special drawing. setup resets the model, decides on the scroll range, draws the first page and
 * adds a default continue button and, on request, a cancel button. scrollTo redraws from another
 * first record, and pressEnter ends the page with an empty result word.
 */
#include "dialogue/textpage.h"
#include "dialogue/oemtext.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/program.h"

#include <algorithm>

namespace {
constexpr char16_t kSpanOpen = 16;
constexpr char16_t kSpanClose = 17;

QString withoutTrailingBlanks(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    s.truncate(n);
    return s;
}

// The text between a record's type and its flag; a record that goes on in the
// next one ends in a hyphen.
QString recordText(const QString& r)
{
    const QChar flag = r.back();
    // The first character is the type and the last is the flag, so a record like "*Hello  x" gives
    // "Hello"; records shorter than two characters give an empty text.
    QString text = withoutTrailingBlanks(r.size() >= 2 ? r.mid(1, r.size() - 2) : QString());
    if (flag == FolgeZeichen)
        text += u'-';
    return text;
}

// A plain text line whose marked spans are shown inverse, each with a blank on
// either side.
void addSpannedText(QList<DrawnText>& texts, int col, int row, const QString& text)
{
    // Example at col 2: "ab", span "cd", "e" gives "ab" at 2, " cd " inverted at 4, and "e" at 8.
    // A span that is never closed runs to the end of the line.
    QString rest = text;
    while (!rest.isEmpty()) {
        const qsizetype p = rest.indexOf(QChar(kSpanOpen));
        if (p < 0) {
            texts << DrawnText{col, row, rest, QChar(u't')};
            break;
        }
        if (p > 0) {
            texts << DrawnText{col, row, rest.left(p), QChar(u't')};
            col += int(p);
        }
        rest = rest.mid(p + 1);
        const qsizetype q = rest.indexOf(QChar(kSpanClose));
        const QString span = u' ' + (q < 0 ? rest : rest.left(q)) + u' ';
        texts << DrawnText{col, row, span, QChar(u'i')};
        col += int(span.size());
        rest = q < 0 ? QString() : rest.mid(q + 1);
    }
}
} // namespace

void TextPage::setup(const QStringList& pageRecords, bool cancelButton)
{
    records = pageRecords;
    columns = 120;
    rows = 25;
    resultWord.clear();
    keyResult.clear();
    mode = QStringLiteral("BTX");
    KoloR(QStringLiteral("w"));
    texts.clear();
    buttons.clear();
    firstShown = 1;
    // With 25 records, scrollMax is 5: scrollTo(5) makes firstShown 6, and DisplayBTX then shows
    // records 6 to 25 and stops at 26.
    scrollBarVisible = recordCount() >= 21;
    scrollMax = scrollBarVisible ? recordCount() - 20 : 0;
    DisplayBTX(0, 20);

    ScreenButton go;
    go.place = 1;
    go.caption = prog().LangNr == 2 ? QStringLiteral("Con&tinue") : QStringLiteral("&Weiter");
    go.tag = QStringLiteral("ENTER");
    go.isDefault = true;
    addButton(go);
    if (cancelButton) {
        ScreenButton cancel;
        cancel.place = 3;
        cancel.caption = interfaceText(1501, prog().LangNr);
        cancel.tag = QStringLiteral("ESC");
        cancel.isCancel = true;
        addButton(cancel);
    }
    layoutButtons();
    keyList = QStringLiteral(",13,27");
}

void TextPage::scrollTo(int value)
{
    // Out-of-range values are clamped, so firstShown stays between 1 and scrollMax + 1.
    value = std::clamp(value, 0, scrollMax);
    firstShown = value + 1;
    DisplayBTX(0, 20);
}

void TextPage::DisplayBTX(int first, int last)
{
    // Redrawing from an empty list leaves nothing of a longer previous page.
    texts.clear();
    int row = 1;
    for (int i = first; i <= last; ++i) {
        const int rec = firstShown + i;
        if (rec > recordCount())
            break;
        const QString r = withoutTrailingBlanks(records[rec - 1]);
        // A blank record still takes up a row.
        if (r.isEmpty()) {
            ++row;
            continue;
        }
        const QChar type = r[0];
        const QString text = recordText(r);

        int col = 2;
        switch (type.unicode()) {
        case u'*':
        case u'#':
            // An empty marked record on the top row is skipped without using up the row.
            if (text.isEmpty() && row == 1)
                continue;
            addSpannedText(texts, col, row, text);
            break;
        case u'I':
            // A record of this type on the top row becomes the window caption instead of a drawn
            // line.
            if (row == 1) {
                caption = text;
                continue;
            }
            PRIF(col, row, text, QChar(u'i'));
            break;
        case u'J':
            col = 1;
            PRIF(col, row, u' ' + text + u' ', QChar(u'i'));
            break;
        case u'F':
        case u'G':
            PRIF(col, row, text, QChar(u'f'));
            break;
        case u'H':
            PRIF(col, row, text, QChar(u'h'));
            break;
        case u'U':
            PRIF(col, row, text, QChar(u'u'));
            break;
        case u'L': {
            // Only the low byte of the leading number is kept, and that character is repeated
            // across 78 cells as a rule line.
            const int code = int(readLeadingNumber(text));
            PRIF(col, row, QString(78, QChar(char16_t(code & 0xFF))), QChar(u't'));
            break;
        }
        default:
            PRIF(col, row, text, QChar(u't'));
            break;
        }
        ++row;
    }
}

void TextPage::pressEnter()
{
    // A second Enter after the page has ended changes nothing.
    if (mEnded)
        return;
    resultWord.clear();
    end();
}
