/*
 * Asks through the "tsa" dialog for one identification of a component, as a type, an item number
 * or a third kind of entry, and returns it as an Ident text ("Typ=", "Yk=" or "An=") and a Key
 * padded to 18 characters plus a kind letter.
 */
#include "component_entry/eingabetypyk.h"
#include "frame/interaction.h"
#include "frame/workslots.h"
#include "component_entry/entrysteps.h"
#include "dialogue/dia.h"
#include "frame/formatters.h"
#include "frame/itemnumber.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/restext.h"

void EingabeTypYk(QString& Ident, QString& Key, QString& Ret)
{
    Program& p = prog();
    // Four empty fields, so the dialog opens blank.
    entry::felder() = QStringList(4);
    Ident.clear();
    Key.clear();
    Ret.clear();
    p.WorkStr[Slot::TsaMode] = GetParam(p.Cf, QStringLiteral("Tsa"));

    for (;;) {
        QString kz, startBis;
        DiaDIN(entry::langFile(QStringLiteral("btx\\tsabrth")), QStringLiteral("tsa"), kz, startBis, entry::felder(),
               Ret);
        if (Ret == QLatin1String("ABBRUCH"))
            return;

        // Later fields overwrite what earlier ones set: if fields 1 and 3 are both filled, the
        // "An=" entry wins.
        const QString t = entry::field(1).toUpper();
        if (!t.isEmpty()) {
            Ident = QStringLiteral("Typ=") + t;
            Key = FormStr(t, 18, QStringLiteral(" ")) + u'T';
        }
        const QString s = entry::field(2).toUpper();
        if (!s.isEmpty()) {
            const QString n = SachNrForm(s);
            // SachNrForm reports a rejected number by text starting "Fehler!" or "Error!"; the
            // dialog then reopens with only the typed number kept in field 2.
            if (n.left(7) == QLatin1String("Fehler!") || n.left(6) == QLatin1String("Error!")) {
                MsgBoxRes(QStringLiteral("67"), 0, p.LangNr, {s});
                entry::felder() = QStringList{QString(), QString(), s, QString()};
                continue;
            }
            Ident = QStringLiteral("Yk=") + s;
            Key = FormStr(n, 18, QStringLiteral(" ")) + u'S';
        }
        const QString u = entry::field(3).toUpper();
        if (!u.isEmpty()) {
            Ident = QStringLiteral("An=") + u;
            Key = FormStr(u, 18, QStringLiteral(" ")) + u'A';
        }
        return;
    }
}
