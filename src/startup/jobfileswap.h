#pragma once
#include "frame/durablefile.h"
#include "startup/jobfilestate.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// How the job file takes the lines that a run leaves, or goes, at the end of
// the run, so that whatever another program does to it at that moment or
// before the next start (replace it, cut it, append to it, remove it, give it
// a second name, make it anew, remove the files beside it) stands, and a run
// killed at any step loses no line: nothing is ever overwritten, deleted,
// doubled or left only under a hidden name.
//
// The run ends its job file J ("pr.dat") in rounds. Round 1 puts W, the lines
// left (those that failed, and those appended while the run went on), in
// place of R, the file as the run read it last; where every line completed, W
// is empty and J goes. A writer may still hold the old file open and write
// into it after that last read: what it writes (the late lines T, with the
// end of a line that R held only in part) is carried into J by the next
// round, whose R is J as it then stands and whose W is that and T. The
// rounds end when no late line came, at most 5 seconds after the first.
//
// The files of round k beside J, <id> being "<pid>@<host>-<run>-<k>" (the
// host's name with anything but letters and digits as "_"; <run> a random
// mark of the run), <W> and <R> the check sums of W and R:
//   N  ".pr.dat.<id>.new"           hidden: W being written; always a copy
//   S  "pr.dat.<id>-<W>-<R>.swap"   W, whole and flushed; after an exchange
//                                    with J, the file that stood under the name
//   A  "pr.dat.<id>-<W>-<R>.aside"  J moved aside (where the file system
//                                    cannot exchange two files, and where J goes)
// S and A are visible: a line that is done nowhere else never lives under a
// hidden name, so that a program that removes hidden files removes copies
// only. "T" below stands for the late lines in the file.
//
// The states of a round, what is on disk, and what the next start does where
// the run was killed in that state (a start judges the files of a run only
// while it holds the lock of the job file's switch, which a run holds from its
// start to its end: a run that still holds it, on this machine or on another
// that shares the folder and its locks, is never judged; the files of a run
// on another machine are left to that machine's next start and named):
//
//   Writing    J = R..., N partly written      N goes.
//   Ready      J = R..., S = W                 J still holds every line of S
//                                               (begins with R, or holds each
//                                               line): S goes; otherwise (J
//                                               removed or replaced meanwhile)
//                                               S is set aside as ".kept".
//   Exchanged  J = W..., S = R + T             the round is done: T goes into
//                                               J by one more round, or beside
//                                               it as ".kept" where J is no
//                                               longer the run's; then S goes.
//   Displaced  J = W..., S = Y (another        Y goes back under the name, the
//              program's file, put under the    run's file (with what was
//              name before the exchange)        appended to it) beside it as
//                                               ".kept".
//   Returned   J = Y, S = W..., the run's      S set aside as ".kept" (the
//              file after Y went back           run itself drops S where
//                                               nothing was appended to it).
//   Aside      no J (or one that another       S takes the name (as ".kept"
//              program made meanwhile),        beside another program's J);
//              S = W, A = R + T                 then as Placed.
//   AsideOther no J, S = W, A = Y              Y goes back under the name (as
//                                               ".kept" beside a newer J); S as
//                                               ".kept".
//   Placed     J = W..., A = R + T             as Exchanged, with A.
//   Removing   no J, A = R + T, W empty        T becomes the job file (as
//                                               ".kept" beside another
//                                               program's J); A goes.
// A round whose files tell neither (S gone, J not the run's: A = R + T where
// the run's lines may have been removed by the user or may never have taken
// the name) keeps A as ".kept". Where a round is not done, the rounds before
// it still carry their late lines; where it is, their files are copies and go.
//
// A call that fails (the exchange, a rename, the second name that replaces a
// rename with a flag, a write, a flush, a removal) leaves J as it was, or
// under a visible name that the run names; the run judges what stands after
// every call by what the files hold and which file a name leads to, never by
// what it assumed the call did. A file of the run the system will not remove
// is a copy, and is named as such.

// The job file as the run checked it: open as fd, holding bytes.
struct CheckedJobFile {
    int fd = -1;
    QByteArray bytes;
};

enum class [[nodiscard]] SwapEnd {
    Placed,           // the round's file stands under the name
    Removed,          // the job file is gone, as the run wanted
    Changed,          // another program's change stands
    RemovedMeanwhile, // another program removed the job file; it stays removed
    Failed,           // a call failed: the job file is as it was, or stands where kept names
};

struct [[nodiscard]] SwapResult {
    SwapEnd end = SwapEnd::Failed;
    QString reason;          // Failed: the system's reason for each call that failed
    bool asItWas = true;     // Failed: the job file stands as the run read it
    QList<KeptFile> kept;    // files set aside beside the job file
    QStringList notRemoved;  // copies of the run the system would not remove, each with its reason
    FileId placed;           // Placed: the round's file under the name
    // The file the round took out of the name (the file it read, with what
    // writers still put into it), kept under its visible name until its late
    // lines are carried; empty when the round took none out.
    QString displaced;
    bool linesAside = false; // the round's lines stand (or are to stand) in a file set aside
    // The round's lines (S), which another program's job file keeps from the
    // name: set aside as ".kept" once the displaced file's late lines are
    // taken care of, so that a start after a kill meanwhile still finds
    // both of the round's files.
    QString linesToKeep;
};
// The round's lines set aside, where they are to be (see linesToKeep).
void keepRoundLines(const QString& nativeFile, SwapResult& round, QList<KeptFile>& kept);

// One round: the job file, read as read (open, unchanged since), takes bytes,
// or goes where bytes is empty; see above. bytes accounts for the first
// accounted bytes of what was read: what follows (the start of a line still
// being written) counts with the late lines.
[[nodiscard]] SwapResult placeRound(const QString& nativeFile, const RunTag& tag, int round, const QByteArray& bytes,
                                    const CheckedJobFile& read, qsizetype accounted);
// Late lines after the run removed the job file: they become the job file
// (a round that reads nothing), or stand beside another program's as ".kept".
[[nodiscard]] SwapResult placeLateLinesAsJobFile(const QString& nativeFile, const RunTag& tag, int round,
                                                 const QByteArray& late);
// Late lines that no round carries into the job file, set aside as
// "<job>.<id>.kept", a name that tells the round that wrote it: a start after
// a kill finds them there and does not write them again. They go into r's
// kept; why (and reason) say why they do not stand in the job file. False
// when they could not be written (the reason in r).
[[nodiscard]] bool keepLateLines(const QString& nativeFile, const RunTag& tag, int round, const QByteArray& late,
                                 KeptWhy why, const QString& reason, SwapResult& r);
// Removes a copy of the run; one the system keeps is noted with its reason.
void removeCopy(const QString& nativeName, QStringList& notRemoved);

// At a start: what runs that were killed left beside the job files is
// finished or set aside (see above), for each job file whose switch's lock
// this start holds or can take; heldJobFile names the one whose lock it holds
// already (or is empty). Returns the files set aside, the copies the system
// would not remove (with the reason), the runs of other machines left alone,
// and the job files beside which lines were set aside.
struct LeftoverTidy {
    QList<KeptFile> kept;
    QStringList notRemoved;
    QStringList otherMachines; // one text a run, naming its machine and files
    QStringList jobFilesSetAside;
};
[[nodiscard]] LeftoverTidy tidyJobFileLeftovers(const QString& nativeFolder, const QStringList& jobFileNames,
                                                const QString& heldJobFile);
