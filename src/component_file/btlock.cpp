/*
 * Opens a component file's lock file and data file with retries, waiting while another process
 * holds them and showing a cancellable wait box from the fourth refused attempt. OpenBtFile
 * composes those opens, a read and the closes into one access driven by added flag values, with
 * the lock file taken first and released last. takeWriteLock adds the journal's crash recovery:
 * after the exclusive lock is taken, a change left half done is finished, and the user is told
 * with the lock released.
 */
#include "component_file/btlock.h"
#include "component_file/btjournal.h"
#include "component_file/btmessages.h"
#include "component_file/dosfile.h"
#include "frame/interaction.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/restext.h"

#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>

LockWait& lockWait()
{
    // One instance for the process; its fields are read at each wait, so setting pauseMs or
    // pendingEvents before an open changes every later retry.
    static LockWait w;
    return w;
}

namespace {

QString accessText(int access)
{
    // Language number 2 selects English; any other value gives the German text. Access 0 is read,
    // 1 write, anything else read/write.
    const bool en = prog().LangNr == 2;
    switch (access) {
    case 0: return en ? QStringLiteral("Read access") : QStringLiteral("Lese-Zugriff");
    case 1: return en ? QStringLiteral("Write access") : QStringLiteral("Schreib-Zugriff");
    default: return en ? QStringLiteral("Read/write access") : QStringLiteral("Lese-Schreib-Zugriff");
    }
}

QString fileText(int kind)
{
    const bool en = prog().LangNr == 2;
    QString k;
    switch (kind) {
    case BtKind::Internal: k = en ? QStringLiteral("internal") : QStringLiteral("interne"); break;
    case BtKind::External: k = en ? QStringLiteral("external") : QStringLiteral("externe"); break;
    default: k = en ? QStringLiteral("other") : QStringLiteral("andere"); break;
    }
    return k + (en ? QStringLiteral(" component file") : QStringLiteral(" BE-Datei"));
}

void runPendingEvents(int attempt)
{
    // A callback set in lockWait replaces the info box's own yield.
    if (lockWait().pendingEvents)
        lockWait().pendingEvents(attempt);
    else
        ui().infoBox().yield();
}

// The pause between two attempts; window events keep running from the fourth
// attempt on so that a cancel is seen at once.
bool pauseOrCancel(int attempt, bool boxShown)
{
    // Sleeps in slices of at most 50 ms until pauseMs has passed, so with the default of 1000 ms a
    // shown box is polled about twenty times per pause.
    QDeadlineTimer until(lockWait().pauseMs);
    while (!until.hasExpired()) {
        if (boxShown) {
            runPendingEvents(attempt);
            if (ui().infoBox().breakRequested())
                return false;
        }
        const qint64 left = until.remainingTime();
        QThread::msleep(quint64(std::clamp<qint64>(left, 0, 50)));
    }
    return true;
}

} // namespace

int OpenFileRetry(int which, const QString& file, int access, int share, const QString& accessTxt,
                  const QString& fileTxt)
{
    // The lock file is shown only by its kind text; a data file by its shown path with the kind in
    // parentheses.
    const QString shown = which == 32 ? fileTxt : shownPath(file) + QStringLiteral("    (") + fileTxt + u')';
    const int language = prog().LangNr;
    int result = -1;
    bool boxShown = false;
    int createTries = 0;
    for (int attempt = 1;; ++attempt) {
        int handle = -1;
        FOpenAll(file, access, share, handle);
        // Success is judged by the DOS error alone; a handle of -1 without an error raises message
        // 154 and is still returned as -1.
        if (DOSError() == 0) {
            if (handle == -1)
                MsgBoxRes(QStringLiteral("154"), 0, language, oemArgs({shown}));
            result = handle;
            break;
        }
        const int code = WhichError();
        if (code == DosErr::Locked) {
            // Attempts 1 to 3 only pause; the box, its beep and its cancel button come once, on
            // attempt 4, and stay until the loop ends.
            if (attempt >= 4) {
                if (!boxShown) {
                    ui().infoBox().Begin(ResText(QStringLiteral("152"), language, true, {accessTxt}),
                                         ResText(QStringLiteral("151"), language, true, oemArgs({shown})));
                    ui().beep();
                    ui().infoBox().EnableBreak(true);
                    boxShown = true;
                }
                runPendingEvents(attempt);
                if (ui().infoBox().breakRequested()) {
                    result = -1;
                    break;
                }
                // Nobody can press cancel in a batch run: give up after a while
                // instead of hanging the job.
                if (!ui().isInteractive() && attempt >= lockWait().unattendedAttempts) {
                    // With the default of 30 attempts a batch run gives up on attempt 30, after 29
                    // pauses, roughly half a minute.
                    MsgBoxRes(QStringLiteral("155"), 0, language, oemArgs({shown, ErrorMsg(code)}));
                    result = -1;
                    break;
                }
            }
            if (!pauseOrCancel(attempt, boxShown)) {
                result = -1;
                break;
            }
            continue;
        }
        if (which == 32 && code == DosErr::FileNotFound) {
            // A missing lock file is created; one that cannot be created (a
            // read-only folder) must not be retried for ever. A reader then goes
            // on without a lock: nobody can write there either.
            if (++createTries <= lockWait().createAttempts && FCreate(file))
                continue;
            // Creation is tried up to createAttempts times (3 by default), each followed at once
            // by a new open without a pause; once they are used up a reader gets NoLockHandle, a
            // writer a message and -1.
            if (access == 0) {
                result = NoLockHandle;
                break;
            }
            MsgBoxRes(QStringLiteral("155"), 0, language, oemArgs({shown, ErrorMsg(WhichError())}));
            result = -1;
            break;
        }
        // A lock file a reader may not open is treated like one that cannot be created: the read
        // goes on unlocked with NoLockHandle.
        if (which == 32 && code == DosErr::AccessRefused && access == 0) {
            result = NoLockHandle;
            break;
        }
        // A refused read of a data file in share mode 1 to 3 returns -75 so that OpenBtFile can
        // try share mode 4.
        if (code == DosErr::AccessRefused && access == 0 && share >= 1 && share <= 3) {
            result = -75;
            break;
        }
        MsgBoxRes(QStringLiteral("155"), 0, language, oemArgs({shown, ErrorMsg(code)}));
        result = -1;
        break;
    }
    if (boxShown)
        ui().infoBox().Finish();
    return result;
}

bool OpenBtFile(int flags, QString& text, const QString& dataFile, const QString& directory, int kind, int access,
                int dataShare, int lockShare, bool whole, int& minLength, int& lockHandle, int& dataHandle)
{
    const QString accTxt = accessText(access);
    const QString fTxt = fileText(kind);
    const QString dir = directory.trimmed();
    const QString lockFile = dir + QStringLiteral("\\lockfile");
    bool lockOpened = false;
    int rest = flags;
    // Flags are taken apart from the highest value down, like bits: 59 is 32+16+8+2+1 (lock, open,
    // read, close data, close lock), 26 is 16+8+2, and 32 takes the lock only.
    if (rest >= 32) {
        rest -= 32;
        // With an empty directory no lock is taken and lockOpened stays false, so later failures
        // leave lockHandle as the caller passed it.
        if (!dir.isEmpty()) {
            lockHandle = OpenFileRetry(32, lockFile, access, lockShare, accTxt, fTxt);
            if (lockHandle == -75)
                lockHandle = OpenFileRetry(32, lockFile, access, 4, accTxt, fTxt);
            if (lockHandle < 0) {
                lockHandle = -1;
                return false;
            }
            lockOpened = true;
        }
    }
    auto closeLock = [&] {
        if (lockHandle > 0)
            FClose(lockHandle);
        lockHandle = -1;
    };
    if (rest >= 16) {
        rest -= 16;
        dataHandle = OpenFileRetry(16, dataFile, access, dataShare, accTxt, fTxt);
        if (dataHandle == -75)
            dataHandle = OpenFileRetry(16, dataFile, access, 4, accTxt, fTxt);
        // A failed data open releases a lock taken in this call, but never one the caller holds
        // (flags 26).
        if (dataHandle < 0) {
            dataHandle = -1;
            if (lockOpened)
                closeLock();
            return false;
        }
    }
    if (rest >= 8) {
        rest -= 8;
        // The existing text is blanked first; without whole, FGet reads exactly as many characters
        // as text holds, so the caller sizes it beforehand.
        text.fill(u' ');
        const qint64 length = FLof(dataHandle);
        // Example: minLength 100 and a 60-byte file set minLength to -1 and fail; a minLength
        // passed negative fails the read too, before anything is read.
        if (minLength > 0 && length < minLength)
            minLength = -1;
        if (minLength < 0) {
            FClose(dataHandle);
            dataHandle = -1;
            if (lockOpened)
                closeLock();
            return false;
        }
        if (whole)
            text = QString(int(length), u' ');
        FGet(dataHandle, text);
        if (DOSError() != 0) {
            FClose(dataHandle);
            dataHandle = -1;
            if (lockOpened)
                closeLock();
            return false;
        }
    }
    if (rest >= 4)
        rest -= 4;
    if (rest >= 2) {
        rest -= 2;
        FClose(dataHandle);
        dataHandle = -1;
    }
    // Step 1 closes the lock even when it was not opened in this call, so a caller holding it can
    // release it through the flags.
    if (rest >= 1)
        closeLock();
    return true;
}

bool lockedReadWhole(const QString& dataFile, const QString& directory, int kind, QString& text, int minLength)
{
    int lock = -1, data = -1;
    // The minimum is copied so the caller's argument is not turned into -1 by a short file; access
    // 0 and share mode 2 for both files make this a shared read.
    int minimum = minLength;
    text.clear();
    const bool ok = OpenBtFile(BtFlags::LockedRead, text, dataFile, directory, kind, 0, 2, 2, true, minimum, lock, data);
    if (!ok)
        text.clear();
    return ok;
}

// What the start of a change found and did with a change that a crash (or a
// killed program) left half done: a merge, too, may have been cut off there.
void reportRecovery(Recovery recovery, const QString& directory)
{
    if (recovery == Recovery::Failed) {
        btMessage(QStringLiteral("btjournal"),
                  QStringLiteral("Eine unterbrochene Änderung der Bauteile-Datei @1 kann nicht abgeschlossen "
                                 "werden (siehe journal.log). Die Datei wird nicht geändert."),
                  QStringLiteral("An interrupted change of the component file @1 cannot be finished (see "
                                 "journal.log). The file is not changed."),
                  {directory});
        return;
    }
    if (recovery == Recovery::Nothing)
        return;
    if (recovery == Recovery::RolledForward)
        btMessage(QStringLiteral("btrecovered"),
                  QStringLiteral("Eine unterbrochene Änderung der Bauelemente-Datei @1 wurde jetzt abgeschlossen: "
                                 "sie ist vollständig gespeichert (siehe journal.log)."),
                  QStringLiteral("An interrupted change of the component file @1 has now been finished: it is "
                                 "stored completely (see journal.log)."),
                  {directory});
    else
        btMessage(QStringLiteral("btrecovered"),
                  QStringLiteral("Eine unterbrochene Änderung der Bauelemente-Datei @1 wurde jetzt rückgängig "
                                 "gemacht: die Datei ist wie vor dieser Änderung (siehe journal.log). War es eine "
                                 "Übernahme, bitte sie wiederholen; schon übernommene Bauelemente werden dabei als "
                                 "vorhanden gemeldet."),
                  QStringLiteral("An interrupted change of the component file @1 has now been undone: the file is "
                                 "as it was before that change (see journal.log). If it was a merge, please run it "
                                 "again; components merged already are then reported as present."),
                  {directory});
}

int takeWriteLock(const QString& directory, int kind)
{
    for (bool told = false;;) {
        int lock = -1, data = -1, minimum = 0;
        QString none;
        // Access 2 and share mode 1 take the lock file exclusively; NoLockHandle cannot come back
        // here, since it is given only for access 0.
        if (!OpenBtFile(BtFlags::TakeLock, none, QString(), directory, kind, 2, 1, 1, false, minimum, lock, data))
            return -1;
        // A change that a crash left half done is finished before anything else.
        const Recovery recovery = recoverChange(directory.trimmed());
        // On a failed recovery the lock is released before the message, and the caller gets -1
        // with no lock held.
        if (recovery == Recovery::Failed) {
            FClose(lock);
            reportRecovery(recovery, directory.trimmed());
            return -1;
        }
        // The loop runs at most twice: after a report told is set, so the second pass returns the
        // lock whatever recovery then finds, unless it fails.
        if (recovery == Recovery::Nothing || told)
            return lock;
        // Said once, without the lock held; the file is taken again for the caller.
        FClose(lock);
        reportRecovery(recovery, directory.trimmed());
        told = true;
    }
}
