#pragma once
#include <QString>

// Whether a font name names the Symbol font (in any case).
bool isSymbolFont(const QString& name);

// Text in the Symbol font is written with Latin letters that stand for Greek
// ones ("p" for pi); fonts here are Unicode, so the letters are mapped.
QString symbolToUnicode(const QString& text);
