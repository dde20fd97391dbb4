/*
 * Recognises the Symbol font by name in any case, and maps Symbol text to Unicode through a table
 * of 26 lower-case letters.
 */
#include "printing/symbolfont.h"

bool isSymbolFont(const QString& name)
{
    return name.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0;
}

QString symbolToUnicode(const QString& text)
{
    // Lower-case letters of the Symbol font's layout.
    static const char16_t greek[26] = {0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9,
                                       0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1,
                                       0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6};
    QString out = text;
    // Only a to z are mapped, indexed from 'a'; all other characters stay.
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(greek[c.unicode() - u'a']);
    return out;
}
