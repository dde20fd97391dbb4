/*
 * Starts outside programs and opens documents, web pages and mail addresses through a replaceable
 * Launcher, and tells the user when nothing could open them. launcher() returns the launcher given
 * to setLauncher, or else one static desktop Launcher. openDocument and openAddress call its
 * openUrl and, on false, show message 482 or an address message. openUrl hands addresses straight
 * to the desktop, but checks a local file first with xdg-mime for a default program.
 */
#include "frame/launcher.h"
#include "frame/codepage.h"
#include "frame/interaction.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/restext.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {
// Not owned here; null selects the static desktop launcher.
Launcher* gLauncher = nullptr;

// The desktop hands a file to the program set up for its kind. Where the
// desktop can tell that none is (xdg-mime answers nothing), the file is not
// handed on: the opener would fail without a word.
bool desktopHasViewerFor(const QString& file)
{
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    // Without xdg-mime there is no way to ask, so the file is handed on.
    if (query.isEmpty())
        return true; // nothing to ask: let the opener try
    const QString mime = QMimeDatabase().mimeTypeForFile(file).name();
    QProcess p;
    p.start(query, {QStringLiteral("query"), QStringLiteral("default"), mime});
    // A query still running after three seconds is killed and counts as a viewer being present.
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(1000);
        return true;
    }
    // Only a normal exit with code 0 and empty output means no viewer, so a failing query never
    // blocks the opening.
    return p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 ||
           !p.readAllStandardOutput().trimmed().isEmpty();
}
} // namespace

bool Launcher::startCommand(const QString& commandLine)
{
    // Quotes are honoured: "\"my tool\" a b" gives the program "my tool" and the arguments a and
    // b. A blank line starts nothing.
    QStringList args = QProcess::splitCommand(commandLine);
    if (args.isEmpty())
        return false;
    const QString program = args.takeFirst();
    return QProcess::startDetached(nativePath(program), args);
}

bool Launcher::openUrl(const QString& urlOrPath)
{
    // Anything with "://" or a "mailto:" prefix is handed on unchanged; everything else is taken
    // as a file path and made absolute.
    if (urlOrPath.contains(QLatin1String("://")) || urlOrPath.startsWith(QLatin1String("mailto:")))
        return QDesktopServices::openUrl(QUrl(urlOrPath));
    const QString file = QFileInfo(nativePath(urlOrPath)).absoluteFilePath();
    if (!desktopHasViewerFor(file))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

bool openDocument(const QString& path)
{
    if (launcher().openUrl(path))
        return true;
    const QString shown = QDir::toNativeSeparators(QFileInfo(nativePath(path)).absoluteFilePath());
    // MsgBoxRes expects its arguments in the OEM code page, hence the conversion.
    MsgBoxRes(QStringLiteral("482"), Mb::OKOnly | Mb::Exclamation, prog().LangNr, {unicodeTextToOem(shown)});
    return false;
}

bool openAddress(const QString& url)
{
    if (launcher().openUrl(url))
        return true;
    const bool mail = url.startsWith(QLatin1String("mailto:"));
    // mid(7) drops the seven characters of "mailto:", so "mailto:a@b" shows "a@b".
    const QString address = mail ? url.mid(7) : url;
    ui().messageBox(QStringLiteral("adresse"),
                    mail ? txt("Es ist kein E-Mail-Programm eingerichtet, das eine Nachricht an %1 öffnet; bitte "
                               "schreiben Sie an diese Adresse.",
                               "No e-mail program is set up to open a message to %1; please write to this address.")
                               .arg(address)
                         : txt("Es ist kein Programm eingerichtet, das %1 öffnet; bitte öffnen Sie die Adresse im "
                               "Browser.",
                               "No program is set up to open %1; please open the address in a browser.")
                               .arg(address),
                    Mb::OKOnly | Mb::Exclamation);
    return false;
}

Launcher& launcher()
{
    static Launcher desktop;
    return gLauncher ? *gLauncher : desktop;
}

void setLauncher(Launcher* l)
{
    gLauncher = l;
}
