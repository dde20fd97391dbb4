// The text helpers the Q-list editor's parts share: the clipboard, the pi
// marker's spellings, a row's text, and the messages.
#include "qlist_ui/qsledittext.h"
#include "frame/interaction.h"
#include "frame/markers.h"
#include "frame/program.h"
#include "frame/restext.h"

#include <QClipboard>
#include <QGuiApplication>

namespace qsledittext {

namespace {
QClipboard* clipboard()
{
    // Only a GUI application has a clipboard; under a plain QCoreApplication, or with none, the
    // cast yields null and callers treat the clipboard as empty or skip writing.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}
} // namespace

QString clipText()
{
    QClipboard* c = clipboard();
    return c ? c->text() : QString();
}
void setClipText(const QString& text)
{
    if (QClipboard* c = clipboard()) {
        c->clear();
        c->setText(text);
    }
}

// Every PiChar becomes PiMark; toShown below does the reverse, so a row goes through toShown when
// read and through toStored before checks and writes.
QString toStored(const QString& text)
{
    QString s = text;
    s.replace(PiChar, PiMark);
    return s;
}
QString toShown(const QString& text)
{
    QString s = text;
    s.replace(PiMark, PiChar);
    return s;
}

QString rowText(const QString& text)
{
    QString s = text;
    // Each break becomes one blank, so "a\r\nb" turns into "a  b" with two blanks and the text
    // keeps its length.
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    return s;
}

QString withoutMarks(const QString& text)
{
    QString s = text;
    s.remove(FolgeZeichen);
    s.remove(EndeZeichen);
    return s;
}

int msg(const char* id, int buttons, const QStringList& args)
{
    // The id is looked up in prog().LangNr's language, and MsgBoxRes's result comes back
    // unchanged; e.g. the line editor stores a changed line only when the result is 6.
    return MsgBoxRes(QString::fromLatin1(id), buttons, prog().LangNr, args);
}

} // namespace qsledittext
