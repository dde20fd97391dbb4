#include "frame/protocolmail.h"
#include "frame/inifile.h"
#include "frame/interaction.h"
#include "frame/launcher.h"
#include "frame/program.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

namespace ErrPtnr {

QString HotlineAddress()
{
    const QString a = GetProfileStr(QStringLiteral("fewe"), QStringLiteral("HotlineMail"), 512, prog().IniFile).trimmed();
    // A missing key reads as "leer", which is no address.
    if (a.isEmpty() || a == Leer)
        return DefaultHotlineMail;
    return a;
}

void MailProtocol(const QString& protocol)
{
    const QString address = HotlineAddress();
    ui().messageBox(
        QStringLiteral("ErrPtnr.mail"),
        // Two paragraphs, each one line: the message box breaks them between
        // words at its own width.
        txt("Es wird jetzt Ihr Standard-Email-Programm aufgerufen. Die Fehlerbeschreibung sowie das Fehlerprotokoll "
            "wurden zu Ihrer Bequemlichkeit in die Zwischenablage kopiert.\r\n"
            "\r\n"
            "Bitte fügen Sie den Inhalt der Zwischenablage in Ihre Email ein, indem Sie in Ihrem Email-Programm "
            "die Tasten [Strg] und [Einfg] gleichzeitig betätigen. Alternativ können Sie den Inhalt in die EMail "
            "einfügen, indem Sie den Befehl 'Einfügen' aus dem Menü 'Bearbeiten' ausführen.",
            "Your standard e-mail program is called now. The error description and the error protocol "
            "were copied to the clipboard for your convenience.\r\n"
            "\r\n"
            "Please paste the content of the clipboard into your e-mail by pressing the keys [Ctrl] and [V] "
            "together in your e-mail program, or with the command 'Paste' of its menu 'Edit'."),
        Mb::OKOnly);
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QClipboard* cb = QGuiApplication::clipboard();
        cb->clear();
        cb->setText(protocol);
    }
    // Without a mail program the protocol is still on the clipboard, as the
    // message above said.
    (void)launcher().openUrl(QStringLiteral("mailto:") + address);
}

} // namespace ErrPtnr
