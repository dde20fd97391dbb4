#pragma once
#include "common/qlrecord.h"
#include "common/testutil.h"
#include "component_file/mixbt.h"
#include "frame/database.h"
#include "frame/inifile.h"
#include "frame/interaction.h"
#include "frame/program.h"
#include "frame/workslots.h"
#include "qlist/qslfile.h"
#include "qlist/qslhead.h"
#include "startup/tarnstart.h"

#include <QDir>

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

// Lays out the hand-checked data in a fresh installation and starts the
// program: its rows in the system database and the user list, the computed
// positions copied into "qpo-copy.txt" (the file of key Res), and a profile of
// the given methods and control sections. False when a step failed.
inline bool prepareHandCheckRun(const TempInstallation& inst, const QString& profile, const char* methods,
                                const char* control)
{
    if (!inst.ok())
        return false;
    QDir(inst.path("results")).removeRecursively();
    QDir(inst.path("archiv")).removeRecursively();
    applyPredictionScript(inst, "System/SYST_DB.sqlite", "handcheck-systdb.sql");
    applyPredictionScript(inst, "System/ARAWS.sqlite", "handcheck-araws.sql");
    const QString ini = inst.path("System/tarn.ini");
    return WriteProfileStr("fewe", QStringLiteral("Res"), QStringLiteral("qpo-copy.txt"), ini) &&
           WriteProfileStr("profil-gl", profile, QString::fromLatin1(methods), ini) &&
           WriteProfileStr("profil-sy", profile, QString::fromLatin1(control), ini) &&
           Main(inst.programFile(), QString()).action != StartAction::End;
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
