#pragma once
#include "frame/durablefile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// How the job file takes the lines that a run leaves, or goes, at the end of
// the run, so that whatever another program does to it at that moment (replace
// it, cut it, append to it, remove it, give it a second name) stands: it is
// never overwritten, never deleted and never hidden.
//
// The run's new file is written under a hidden name of its own beside the job
// file, then the two change places in one step (an exchange of the two names);
// what came out is judged afterwards: the file the run checked (the same file,
// no second name, still beginning with what was checked) is the run's to
// remove, and any other file goes back under the name. Where the file system
// cannot exchange two files (some FUSE mounts, network file systems), the job
// file is moved aside in one rename and judged there, and the file that is to
// stand then takes the name by a rename that never replaces a file (or, where
// that flag is refused as well, as a second name, which the system never makes
// over a file): whatever another program makes under the name in that moment
// stays. A file system that offers neither is refused before the first job.
//
// Every hidden name carries the process id and the check sums of the contents
// that are the run's own (its new lines, the job file it checked): a start
// after a run that was killed removes such a file only when it holds one of
// them, and sets any other aside under a visible name. The run's new file is
// written under a name of its own (".new", which a start removes as it is)
// and takes such a name once it is whole.

// What a file set aside beside the job file holds.
enum class KeptRole {
    OlderList,        // another program's job list, after which a newer one took the name
    NewerList,        // another program's job list that could not take the name again
    RunLines,         // the lines this run left, where another program made a new job file meanwhile
    ReadList,         // the job file as the run read it, which could not go back under its name
    LateLines,        // lines that a writer put into the job file this run had replaced
    ListAfterRemoval, // another program's job list, whose name was removed meanwhile
    Leftover,         // found at a start: a file of a killed run that is not the run's own
};

struct KeptFile {
    KeptRole role = KeptRole::OlderList;
    // Native path: a visible name beside the job file that no start removes
    // ("pr.dat.1.kept"), or the hidden one where the system gave none.
    QString name;
    QString jobFile; // the job file's name beside it ("pr.dat")
};

// What the kept file holds and where it stands, for the user.
QString keptFileText(const KeptFile& kept);

// The job file as the run checked it: open as fd, holding bytes.
struct CheckedJobFile {
    int fd = -1;
    QByteArray bytes;
};

enum class SwapEnd {
    Placed,           // the run's file stands under the name
    Removed,          // the job file is gone, as the run wanted
    Changed,          // another program's change stands
    RemovedMeanwhile, // another program removed the job file; it stays removed
    Failed,           // the file system refused; the job file is as it was
};

struct SwapResult {
    SwapEnd end = SwapEnd::Failed;
    QString reason;       // Failed: the system's reason
    QList<KeptFile> kept; // files set aside beside the job file
    QString notRemoved;   // a hidden file of the run the system would not remove, with the reason
    FileId placed;        // Placed: the run's file under the name
    // The checked file lost its name through the run: what writers still put
    // into it is the run's to carry over.
    bool checkedReleased = false;
};

// The job file written anew with bytes, or removed.
SwapResult placeJobFile(const QString& nativeFile, const QByteArray& bytes, const CheckedJobFile& checked);
SwapResult removeJobFile(const QString& nativeFile, const CheckedJobFile& checked);

// Lines that came after the run had replaced or removed the job file: added to
// the run's file while it still stands under the name (placed), or, where the
// run removed the job file, made the job file while no other stands there;
// otherwise set aside under a visible name (LateLines). False when they could
// not be written; error says why.
bool addLateLines(const QString& nativeFile, const SwapResult& swap, const QByteArray& late, QList<KeptFile>& kept,
                  QString* error);

// The hidden name of a file of this run beside the job file, carrying the
// check sums of the contents that are the run's own; run tells the files of
// one run apart from another's of the same process.
QString swapName(const QString& nativeFile, const QString& run, const QList<QByteArray>& ownContents);
// The hidden name under which the run writes a file of its own lines: it never
// holds another's, so that a start after a kill removes it as it is.
QString newFileName(const QString& nativeFile, const QString& run);
QString newSwapRun();

// At a start: what runs that were killed left beside the job files (their
// hidden files, whose writer is gone) is removed where it is their own, the
// change a run was killed in finished; any other file is set aside under a
// visible name. Returns the files set aside and those the system would not
// remove (with the reason).
struct LeftoverTidy {
    QList<KeptFile> kept;
    QStringList notRemoved;
};
LeftoverTidy tidyJobFileLeftovers(const QString& nativeFolder, const QStringList& jobFileNames);
