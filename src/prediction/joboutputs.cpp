/*
 * Tracks what a batch job put under final names and, if the job fails, undoes it. The constructor
 * empties the archive references kept in printState. Before the job, expect copies each given file
 * that already exists and lists those still absent. Afterwards, takeBack deletes the listed files,
 * restores every copy and removes the recorded archive entries, while keep deletes the copies.
 * Each restore or removal it attempts is reported in a message box. Without takesBack, expect and
 * takeBack return at once, so keep then finds nothing to drop.
 */
#include "prediction/joboutputs.h"
#include "frame/interaction.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "printing/archiv.h"
#include "printing/printjob.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <utility>

JobOutputs::JobOutputs(bool takesBack) : mTakesBack(takesBack)
{
    // Only archive entries recorded after this point are removed by takeBack.
    printState().archivedRefs.clear();
}

void JobOutputs::expect(const QStringList& designFiles, bool removeMade)
{
    if (!mTakesBack)
        return;
    for (const QString& file : designFiles) {
        const QString native = nativePath(file);
        if (file.isEmpty())
            continue;
        // An absent file is one the job may create; it is listed only when removeMade, otherwise a
        // failed job leaves whatever it made.
        if (!QFileInfo::exists(native)) {
            if (removeMade)
                mExpected << file;
            continue;
        }
        KeptCopy copy;
        QString why;
        // The copy holds the earlier contents until takeBack restores them or keep drops them.
        if (copy.keep(native, &why)) {
            mCopies.push_back(std::move(copy));
            continue;
        }
        // Without a copy, a failed job cannot restore this file; the user is warned and the job
        // goes on.
        ui().messageBox(QStringLiteral("ergkopie"),
                        txt("Von der Datei %1 lässt sich vor dem Auftrag keine Kopie anlegen (%2); schlägt der "
                            "Auftrag fehl, bleibt sie, wie er sie schrieb.",
                            "No copy of the file %1 can be made before the job (%2); should the job fail, it stays "
                            "as the job wrote it.")
                            .arg(QDir::toNativeSeparators(QFileInfo(native).absoluteFilePath()), why),
                        Mb::OKOnly | Mb::Exclamation);
    }
}

void JobOutputs::takeBack()
{
    if (!mTakesBack)
        return;
    // std::exchange empties mExpected first, so a second takeBack deletes nothing again.
    for (const QString& file : std::exchange(mExpected, {}))
        removeMadeFile(file);
    // Each copy is restored and reported separately, so one failure does not stop the rest.
    for (KeptCopy& copy : mCopies)
        putBack(copy);
    mCopies.clear();
    // Each reference still in printState is removed, then the list is emptied so none is removed
    // twice.
    for (const qint64 ref : printState().archivedRefs)
        removeArchived(ref);
    printState().archivedRefs.clear();
}

void JobOutputs::keep()
{
    // The copies are dropped one by one; each failure names the copy and reads errno for the
    // reason, leaving the user to delete it.
    for (KeptCopy& copy : mCopies)
        if (!copy.drop())
            ui().messageBox(QStringLiteral("reste"),
                            txt("Die Kopie %1, die der Auftrag von einer Datei anlegte, bevor er sie neu schrieb, "
                                "kann nicht gelöscht werden (%2); bitte löschen.",
                                "The copy %1 that the job made of a file before it wrote it anew cannot be deleted "
                                "(%2); please delete it.")
                                .arg(QDir::toNativeSeparators(copy.copy()), systemError(errno)),
                            Mb::OKOnly | Mb::Exclamation);
    // Clearing both lists means a later takeBack neither restores the copies nor deletes the files
    // of a job that completed.
    mCopies.clear();
    mExpected.clear();
}

void JobOutputs::putBack(KeptCopy& copy)
{
    const QString shown = QDir::toNativeSeparators(QFileInfo(copy.file()).absoluteFilePath());
    // On failure, errno gives the reason and the copy's path is shown, so the earlier contents can
    // still be recovered by hand.
    if (copy.putBack()) {
        ui().messageBox(QStringLiteral("ergentfernt"),
                        txt("Die Datei %1, die der nicht ausgeführte Auftrag neu schrieb, steht wieder, wie sie vor "
                            "ihm war.",
                            "The file %1, which the job that was not done wrote anew, stands again as it was before "
                            "it.")
                            .arg(shown),
                        Mb::OKOnly | Mb::Exclamation);
        return;
    }
    ui().messageBox(QStringLiteral("ergentfernt"),
                    txt("Die Datei %1, die der nicht ausgeführte Auftrag neu schrieb, kann nicht wiederhergestellt "
                        "werden (%2); wie sie vor ihm war, steht sie unter %3.",
                        "The file %1, which the job that was not done wrote anew, cannot be restored (%2); as it "
                        "was before it, it stands as %3.")
                        .arg(shown, systemError(errno), QDir::toNativeSeparators(copy.copy())),
                    Mb::OKOnly | Mb::Exclamation);
}

void JobOutputs::removeMadeFile(const QString& file)
{
    const QString native = nativePath(file);
    // A file the job never made is skipped without a message.
    if (!QFileInfo::exists(native))
        return;
    const QString shown = QDir::toNativeSeparators(QFileInfo(native).absoluteFilePath());
    // On failure, errno, read right after removeRaw, supplies the reason shown.
    if (removeRaw(native)) {
        ui().messageBox(QStringLiteral("ergentfernt"),
                        txt("Die Ergebnisdatei %1 des nicht ausgeführten Auftrags ist entfernt; ein neuer Lauf "
                            "schreibt sie wieder.",
                            "The result file %1 of the job that was not done is removed; a new run writes it again.")
                            .arg(shown),
                        Mb::OKOnly | Mb::Exclamation);
        return;
    }
    ui().messageBox(QStringLiteral("ergentfernt"),
                    txt("Die Ergebnisdatei %1 des nicht ausgeführten Auftrags kann nicht entfernt werden (%2); ein "
                        "neuer Lauf schreibt eine weitere.",
                        "The result file %1 of the job that was not done cannot be removed (%2); a new run writes "
                        "another one.")
                        .arg(shown, systemError(errno)),
                    Mb::OKOnly | Mb::Exclamation);
}

void JobOutputs::removeArchived(qint64 ref)
{
    QString why;
    // removeArchiveEntry fills why, which the failure message shows.
    if (removeArchiveEntry(ref, &why)) {
        ui().messageBox(QStringLiteral("archiventfernt"),
                        txt("Der Eintrag %1 des Archivs, den der nicht ausgeführte Auftrag gespeichert hatte, ist "
                            "wieder entfernt; ein neuer Lauf speichert ihn wieder.",
                            "The archive entry %1 that the job which was not done had stored is removed again; a "
                            "new run stores it again.")
                            .arg(ref),
                        Mb::OKOnly | Mb::Exclamation);
        return;
    }
    // The reference is formatted with QString::number so that the two-string arg fills %1 and %2
    // together.
    ui().messageBox(QStringLiteral("archiventfernt"),
                    txt("Der Eintrag %1 des Archivs, den der nicht ausgeführte Auftrag gespeichert hatte, kann nicht "
                        "entfernt werden (%2); bitte im Archiv löschen.",
                        "The archive entry %1 that the job which was not done had stored cannot be removed (%2); "
                        "please delete it in the archive.")
                        .arg(QString::number(ref), why),
                    Mb::OKOnly | Mb::Exclamation);
}

