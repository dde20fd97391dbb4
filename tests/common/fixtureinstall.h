#pragma once
#include "common/qlrecord.h"
#include "common/testutil.h"
#include "component_file/mixbt.h"
#include "frame/database.h"
#include "frame/interaction.h"
#include "frame/program.h"
#include "frame/workslots.h"
#include "qlist/qslfile.h"
#include "qlist/qslhead.h"

#include <QString>
#include <QStringList>

// Steps that lay out the data of a prediction in a temporary installation
// after its start: fixture rows into its databases, components into its
// component file, Q-lists into database A.
namespace testutil {

// Runs the SQL script tests/fixtures/prediction/<script> on the database file
// of the installation (a path below it, such as "System/SYST_DB.sqlite").
inline void applyPredictionScript(const TempInstallation& inst, const char* database, const char* script)
{
    const auto db = Database::open(inst.path(QString::fromLatin1(database)), false);
    db->executeScript(QString::fromUtf8(readFile(fixturesDir() + "/prediction/" + QString::fromLatin1(script))));
}

// Merges a block file into the component file as the batch merge does; the
// lines the merge logged (none when every record went in).
inline QStringList mergeComponentBlock(const QString& blockFile)
{
    BatchInteraction batch;
    struct Answering {
        Interaction* before;
        explicit Answering(Interaction* by) : before(prog().ui) { prog().ui = by; }
        ~Answering() { prog().ui = before; }
    } answering(&batch);
    (void)MixBt(QStringLiteral("be.mixbl"), blockFile, std::nullopt); // judged by the file and its log
    return batch.logged;
}

// Writes a Q-list of database A under its number ("00000") and its row; false
// when the head or the row could not be stored.
inline bool storeQlistA(const QString& number, const QStringList& lines)
{
    const QString letter = QStringLiteral("A");
    const QString path = QslPfad(letter, number);
    writeQslFile(path, lines);
    return KopfToRec(path) && storeQslRecord(prog().WorkStr[Slot::VqlDbase] + letter) == 1;
}

} // namespace testutil
