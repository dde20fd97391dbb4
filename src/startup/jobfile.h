#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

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
// name that was written and no mark is taken for part of a job.
QStringList jobLines(QByteArray bytes, JobFileForm& form);

// How the job file ends the run.
enum class JobFileKept { Rewritten, ChangedMeanwhile, NotWritten };

// Rewrites the job file with the lines that did not complete and the lines that
// were appended to it while the run went on, or deletes it when there are none.
// A file that was changed meanwhile in any other way is left as it stands. No
// appended line is lost: what is appended while the file is replaced is read
// from the replaced file and appended to the new one.
JobFileKept keepJobLines(const QString& nativeFile, const QByteArray& read, const QStringList& kept,
                         const JobFileForm& form);
