// The Q-list editor's clipboard: rows and text copied and pasted.
#include "qlist_ui/qsleditclipboard.h"
#include "qlist_ui/qsledittext.h"

using namespace qsledittext;

void QslEditClipboard::enableByContents()
{
    // Text made of blanks only counts as empty, so both pastes are disabled then.
    const bool clip = !clipText().trimmed().isEmpty();
    mState.btPasteEnabled = mState.pasteEnabled = clip;
}

void QslEditClipboard::copyRows(const QStringList& rows)
{
    setClipText(rows.join(u'\r'));
    // When the joined rows are blank, the menu states stay as they were.
    if (!clipText().trimmed().isEmpty()) {
        mState.btPasteEnabled = true;
        mState.pasteEnabled = false;
    }
}

void QslEditClipboard::copyText(const QString& text)
{
    setClipText(text);
    if (!clipText().trimmed().isEmpty()) {
        mState.btPasteEnabled = false;
        mState.pasteEnabled = true;
    }
}

QStringList QslEditClipboard::rows() const
{
    // Lines end in CR, CR LF or (the last) nothing.
    QStringList pieces;
    QString s = clipText();
    // Example: "a\r\nb\rc" gives a, b and c; a final CR adds no empty row, since the loop ends
    // once nothing is left, and an empty clipboard gives no rows.
    while (!s.isEmpty()) {
        const qsizetype cr = s.indexOf(u'\r');
        pieces << (cr < 0 ? s : s.left(cr));
        s = cr < 0 ? QString() : s.mid(cr + 1);
        if (cr >= 0 && s.startsWith(u'\n'))
            s.remove(0, 1);
    }
    return pieces;
}

QString QslEditClipboard::text() const
{
    return withoutMarks(clipText());
}
