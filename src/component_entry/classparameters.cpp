/*
 * Looks up the class parameter list of a component by its identity. It searches the component
 * record, splits it into the work strings, takes the class and technology codes from the Q work
 * string and reads the "Parameter" column for that pair. Any exception during these steps becomes
 * an empty list and a warning from TellClassParametersUnread. That warning combines the caller's
 * two-language wording with the exception's description.
 */
#include "component_entry/classparameters.h"
#include "calculation/systdb.h"
#include "component_file/btrecord.h"
#include "component_file/btsuch.h"
#include "frame/errptnr.h"
#include "frame/interaction.h"
#include "frame/keptworkslots.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/workslots.h"

#include <exception>

QString ClassParameterList(const QString& identity, QString& bac, QString& tec)
{
    Program& p = prog();
    // The header promises that the caller's work strings are left as they were; kept holds Ident
    // and R for that while Ident is overwritten below.
    const KeptWorkSlots kept(Slot::Ident, Slot::R);
    QString list;
    try {
        p.WorkStr[Slot::Ident] = identity;
        QString blockFile, blockText, record;
        // A zero result, an empty record or the "FehlerYk" record all give an empty list with no
        // message, and bac and tec then keep what the caller passed in.
        if (SuchBtTsa(p.BexDir.isEmpty() ? 1 : 0, blockFile, blockText, record) != 0 && !record.isEmpty() &&
            record != QLatin1String("FehlerYk")) {
            BtdTrenn(record);
            // Ident is written again after BtdTrenn, so that it names identity for the look-up
            // that follows.
            p.WorkStr[Slot::Ident] = identity;
            bac = GetParam(p.WorkStr[Slot::Q], QStringLiteral("Bac"));
            tec = GetParam(p.WorkStr[Slot::Q], QStringLiteral("Tec"));
            // A class without a technology code is read with Tec=0000, while tec itself is
            // returned empty.
            LesSin(QStringLiteral("Bac=") + bac + QStringLiteral(",Tec=") +
                       (tec.isEmpty() ? QStringLiteral("0000") : tec),
                   0, QStringLiteral("Parameter"), list, {}, {}, {}, 3);
        }
    } catch (const std::exception& e) {
        // No class markers rather than no popup; the user is told why they are missing.
        list.clear();
        TellClassParametersUnread("Die Parameter der Klasse von %1", "The parameters of the class of %1", identity,
                                  e);
    }
    return list;
}

void TellClassParametersUnread(const char* whoseDe, const char* whoseEn, const QString& what,
                               const std::exception& e)
{
    ui().messageBox(QStringLiteral("klassenparam"),
                    txt("%1 können nicht gelesen werden: %2\r\nDie Auswahl zeigt sie nicht markiert.",
                        "%1 cannot be read: %2\r\nThe choice shows them unmarked.")
                        .arg(txt(whoseDe, whoseEn).arg(what), ErrPtnr::describe(e).second),
                    Mb::OKOnly | Mb::Exclamation);
}
