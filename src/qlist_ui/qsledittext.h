#pragma once
#include <QString>
#include <QStringList>

// The text helpers the Q-list editor's parts share: the clipboard, the two
// spellings of the pi marker, what a row may hold, and its messages.
namespace qsledittext {

// The clipboard's text; empty without a GUI application (tests, batch).
QString clipText();
void setClipText(const QString& text);

// A row as the file holds it: the pi marker in place of the Greek pi; and back.
QString toStored(const QString& text);
QString toShown(const QString& text);

// The text a row holds after it came from the line editor or the clipboard:
// line breaks become blanks (one row stays one file line).
QString rowText(const QString& text);
// Pasted text without the continuation and end marks, which no line holds.
QString withoutMarks(const QString& text);

// The message id in the program's language.
int msg(const char* id, int buttons, const QStringList& args = {});

} // namespace qsledittext
