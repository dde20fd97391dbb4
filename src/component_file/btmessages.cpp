/*
 * Builds the component file's own two-language texts and shows them; capacity faults are instead
 * kept, the first one only, while the session holds them for a merge.
 */
#include "component_file/btmessages.h"
#include "component_file/componentfilesession.h"
#include "frame/interaction.h"
#include "frame/paths.h"
#include "frame/program.h"

#include <QDir>

QString btText(const QString& german, const QString& english, const QStringList& args)
{
    QString t = prog().LangNr == 2 ? english : german;
    // Placeholders are filled from the highest number down, so "@1" is not replaced inside "@10"
    // before that one is filled.
    for (qsizetype i = args.size(); i >= 1; --i)
        t.replace(QStringLiteral("@%1").arg(i), args[i - 1]);
    return t;
}

void btMessage(const QString& key, const QString& german, const QString& english, const QStringList& args)
{
    ui().messageBox(key, btText(german, english, args), 0);
}

void btCapacityFault(const QString& key, const QString& text)
{
    ComponentFileSession& session = componentFileSession();
    if (!session.HoldCapacityFaults) {
        ui().messageBox(key, text, 0);
        return;
    }
    // Only the first held fault is kept; later ones are dropped without a message.
    if (session.CapacityFault.isEmpty())
        session.CapacityFault = text;
}

void reportDamagedComponentFile(const QString& file)
{
    btMessage(QStringLiteral("btdefekt"),
              QStringLiteral("Die Bauelemente-Datei ist beschädigt oder unvollständig: @1 fehlt oder ist nicht "
                             "lesbar. Bitte das Inhaltsverzeichnis neu erstellen oder die Datei wiederherstellen."),
              QStringLiteral("The component file is damaged or incomplete: @1 is missing or cannot be read. Please "
                             "rebuild the index or restore the file."),
              {QDir::toNativeSeparators(nativePath(file))});
}
