#pragma once
#include "startup/jobfileswap.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>

// The job file of a batch switch: read into lines, and rewritten with the lines
// that are left when the run ends.

// How a job file was written: the file is rewritten the same way, so that
// the names in its kept lines stay what they were.
struct JobFileForm {
    bool utf8 = false;
    bool bom = false;
};

// The lines of a job file. Job files come from Windows editors (Windows-1252,
// CRLF) and from scripts and editors here (UTF-8, perhaps with a byte-order mark,
// LF or a lone CR): all of them read alike, so a file name with umlauts is the
// name that was written and no mark is taken for part of a job. The end-of-file
// mark of DOS editors (Ctrl-Z) at the end of the file is passed over.
[[nodiscard]] QStringList jobLines(QByteArray bytes, JobFileForm& form);

// A run removes the lines it completed by writing the job file anew and
// renaming it over the old one; when that cannot be done, the next run would do
// those jobs again. So a job file is refused before any of its jobs runs when
// it is a symbolic link (the run would replace the link, not the file it leads
// to), when it is marked unchangeable or append-only, or when no file of its
// size can be written beside it (a full disk, a folder without write
// permission), when it has further names (hard links), or when its folder lies
// on a file system that can neither rename a file without replacing another
// nor give it a second name (the run could overwrite a job file another
// program puts in place in that moment). Each function returns why, naming
// the file, or an empty text.
[[nodiscard]] QString jobFileLinkProblem(const QString& nativeFile);
// The job file (native path) open as fd, read as bytes. The files with which
// the check tried the folder and that the system kept go into leftBehind,
// each with its reason.
[[nodiscard]] QString jobFileProblem(const QString& nativeFile, int fd, const QByteArray& bytes, QStringList& leftBehind);

// How the job file ends the run.
enum class JobFileKept { Rewritten, ChangedMeanwhile, RemovedMeanwhile, NotWritten };

struct [[nodiscard]] JobFileEnd {
    JobFileKept kept = JobFileKept::Rewritten;
    QString reason;        // NotWritten: why (the system's reason)
    bool asItWas = true;   // NotWritten: the job file stands as it was (else keptAside names where)
    bool removing = false; // every line completed: the run meant to remove the job file
    bool removed = false;  // Rewritten: it went
    // Late lines (written into the job file after the run replaced it) that
    // could not be set aside, with the reason; they stand at the end of
    // lateLinesIn, the file the run took out of the name, which the next
    // start carries into the job file.
    QByteArray notAdded;
    QString notAddedReason;
    // The file the run took out of the name, left for the next start: it
    // holds late lines that could not be set aside (notAdded), or a writer
    // still held it open (writerStayed).
    QString lateLinesIn;
    bool writerStayed = false; // a writer still held the replaced file open when the run stopped waiting
    int leaseRefusal = 0;      // why the system granted no lease on the job file (errno), or 0
    // Without a lease, lines came while the run went on or into the replaced
    // file: the run cannot tell whether their writer has finished.
    bool linesCameUnwatched = false;
    // ChangedMeanwhile: the job file has that many further names (hard links)
    // given to it while the run went on.
    quint64 otherNames = 0;
    // Files set aside beside the job file under names of their own.
    QList<KeptFile> keptAside;
    // Files of the run (copies) that the system would not remove, each with
    // the reason.
    QStringList notRemoved;
};

// Rewrites the job file with the lines that did not complete and the lines that
// were appended to it while the run went on, or deletes it when there are none.
// A file that was changed meanwhile in any other way is left as it stands, also
// when the change comes between the check and the replacing (see
// jobfileswap.h): ChangedMeanwhile, with what had to be set aside in
// keptAside; one removed meanwhile stays removed (RemovedMeanwhile). No
// appended line is lost: what is appended while the file is replaced is read
// from the replaced file and carried into the new one. Whoever merely reads the
// file does not hold the run up; a writer that keeps the replaced file open is
// waited for a few seconds, and then the run says so (writerStayed). Where the
// system grants no lease (leaseRefusal), the replaced file is watched for the
// same few seconds, and lines that came say so (linesCameUnwatched).
// How long the run waits for writers of the file it replaced (5 seconds;
// tests shorten it).
void setLateWriterWait(std::chrono::milliseconds wait);

[[nodiscard]] JobFileEnd keepJobLines(const QString& nativeFile, const QByteArray& read, const QStringList& kept,
                                      const JobFileForm& form);
