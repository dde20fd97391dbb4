/*
 * Prepares each prediction run and turns the problems found in its values and rate tables into
 * messages. ProgInit opens the internal component file under a lock only to check its header, and
 * warns without stopping. It then loads the component file, recreates the listing files and
 * empties the method list. keptProgInit holds a set of listing files that is replaced on each call
 * and lives as long as the returned function. readUsableRunValues and tellZeroRateRows report what
 * the calculation code found, so that the run can stop or go on knowingly.
 */
#include "prediction/proginit.h"
#include "calculation/systdb.h"
#include "component_file/btopen.h"
#include "frame/interaction.h"
#include "frame/numbers.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "prediction/runparams.h"
#include "listing/listingfiles.h"
#include "report/listing.h"

#include "component_file/btlock.h"

#include <memory>
#include <optional>

bool ProgInit()
{
    Program& p = prog();
    {
        QString header;
        int minimum = 1, lock = -1;
        // Message 73 is shown only when data or minimum came back as -1; any other failure of the
        // open passes silently.
        int data = -2; // stays -2 when only the lock file could not be taken
        if (!OpenBtFile(BtFlags::LockedRead, header, p.BinDir + QStringLiteral("\\abi"), p.BinDir, BtKind::Internal,
                        0, 2, 2, true, minimum, lock, data)) {
            // The header is only checked here; the start-up goes on either way.
            if (data == -1 || minimum == -1)
                MsgBoxRes(QStringLiteral("73"), Mb::OKOnly, p.LangNr, oemArgs({shownPath(p.BinDir)}));
        }
    }
    // Failing to load the component file is the only case that stops the caller.
    if (!InitBtDatei())
        return false;
    recreateListingFiles();
    GlPar().clear();
    return true;
}

std::function<bool()> keptProgInit()
{
    // Shared so that every copy of the returned function holds the same listing files.
    auto held = std::make_shared<std::optional<ListingFilesOfRun>>();
    return [held] {
        // The previous set is released before a new one is made, so at most one set is held at any
        // time.
        held->reset();
        held->emplace();
        return ProgInit();
    };
}

bool readUsableRunValues(const QString& gl, const QString& sy, RunValues& out)
{
    QString problem;
    // out is assigned even when a problem is found, so the caller has to stop on false and not use
    // it.
    out = readRunValues(gl, sy, &problem);
    if (problem.isEmpty())
        return true;
    ui().messageBox(QStringLiteral("profil"),
                    txt("Die Parameter der Prognose sind nicht verwendbar: %1",
                        "The parameters of the prediction cannot be used: %1")
                        .arg(problem),
                    Mb::OKOnly | Mb::Exclamation);
    return false;
}

void tellZeroRateRows()
{
    // Taking the rows clears the noted set, so each row is reported once and the cache then
    // forgets what it kept.
    const std::vector<ZeroRateRow> rows = takeZeroRateRows();
    if (rows.empty())
        return;
    // A stored rate as it stands in the table: a Null field says so.
    auto stored = [](const QString& value) { return value.isEmpty() ? txt("(leer)", "(empty)") : value; };
    QStringList named;
    for (const ZeroRateRow& r : rows) {
        // The first four characters of bacTec are the class and the rest the technology: "1234AB"
        // gives "Bac 1234  Tec AB".
        QString row = QStringLiteral("Bac ") + r.bacTec.left(4) + QStringLiteral("  Tec ") + r.bacTec.mid(4);
        // K1 is named only when it is non-zero.
        if (r.k1 != 0)
            row += QStringLiteral("  K1 ") + plainNumber(r.k1);
        row += QStringLiteral(":  AR min ") + stored(r.min) + QStringLiteral(", AR max ") + stored(r.max) +
               QStringLiteral(" fit  (") +
               (r.userList ? txt("anwenderspezifische Ausfallraten", "user-specific failure rates")
                           : txt("Norm-Ausfallraten YK 70412 der Systemdatenbank",
                                 "norm failure rates YK 70412 of the system database")) +
               QStringLiteral("): ") + r.refusal;
        named << row;
    }
    // The components of these rows got no rate of that method, and its total
    // is incomplete (their positions name the code).
    ui().messageBox(QStringLiteral("NullRate"),
                    txt("Zeilen der Ausfallratentabellen, die keine Ausfallrate geben:\n%1\nDie Bauelemente dieser "
                        "Zeilen haben keine Ausfallrate dieser Methode, und deren Summe ist unvollständig. Bitte die "
                        "Zeilen berichtigen (anwenderspezifische Ausfallraten: Menü Datei, Anwenderspez. Ausfallraten "
                        "bearbeiten).",
                        "Rows of the failure-rate tables that give no failure rate:\n%1\nThe components of these "
                        "rows have no failure rate of that method, and its total is incomplete. Please correct the "
                        "rows (user-specific failure rates: menu File, Edit the user-specific failure rates).")
                        .arg(named.join(u'\n')),
                    Mb::OKOnly | Mb::Exclamation);
}
