#pragma once
#include "frame/durablefile.h"
#include "frame/outputfiles.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The names of a run's files beside the job file and what their contents
// tell (see jobfileswap.h): shared by the run's rounds and the start that
// judges what a killed run left.

// What a file set aside beside the job file holds.
enum class KeptRole {
    OtherList,        // another program's job list, which could not go back under the name
    OlderList,        // another program's job list, after which a newer one took the name
    RunLines,         // the lines the run left
    RunLinesAppended, // the run's file, with lines appended to it after it took the name
    ReadList,         // the job file as the run read it, with every line, also the completed ones
    ReadWithLate,     // that, and after it lines written into it late, which could not be set aside alone
    LateLines,        // lines that a writer put into the job file after the run's last read
    Leftover,         // found at a start: a file of a killed run that holds neither's lines
};

// Why it is not under the job file's name.
enum class KeptWhy {
    NameTaken,   // another file stands under the name
    NameNewer,   // a newer file than it took the name meanwhile
    NameRemoved, // the job file was removed meanwhile, and stays removed
    Refused,     // the system refused to give it the name (reason)
};

struct KeptFile {
    KeptRole role = KeptRole::OtherList;
    KeptWhy why = KeptWhy::NameTaken;
    QString reason; // Refused: the system's reason
    // Native path: a visible name beside the job file that no start removes
    // ("pr.dat.1.kept"), or the visible name it had where the system gave it
    // no other.
    QString name;
    QString jobFile;        // the job file's name beside it ("pr.dat")
    bool killedRun = false; // set aside by a start, from a run that was killed
    // The file could not take a ".kept" name (the system's reason): it
    // stands under the visible name it had.
    QString keptNameRefused;
};

// What the kept file holds, why it stands there and where, for the user.
[[nodiscard]] QString keptFileText(const KeptFile& kept);

// The mark of a run in the names of its files beside the job file.
struct RunTag {
    qint64 pid = 0;
    QString host; // the machine's name, letters and digits only ("_" for the rest)
    QString run;  // eight hexadecimal digits
    [[nodiscard]] QString text() const; // "<pid>@<host>-<run>"
};
[[nodiscard]] RunTag newRunTag();

// The hidden name under which a round writes its new lines (see jobfileswap.h).
[[nodiscard]] QString newFileName(const QString& nativeFile, const RunTag& tag, int round);


// The visible names of round k's files (S and A), named by the check sums
// of what the round puts under the name (w) and of what it read (r).
[[nodiscard]] QString swapFileName(const QString& nativeFile, const RunTag& tag, int round, const QByteArray& w,
                     const QByteArray& r);
[[nodiscard]] QString asideFileName(const QString& nativeFile, const RunTag& tag, int round, const QByteArray& w,
                      const QByteArray& r);
// Where late lines stand that no round carried into the job file.
[[nodiscard]] QString lateKeptName(const QString& nativeFile, const RunTag& tag, int round);

// A file of a run beside the job file, as its name tells.
struct RunFile {
    enum Kind { New, Swap, Aside, OldPart };
    Kind kind = New;
    QString path; // native
    RunTag tag;
    int round = 1;
    QByteArray sumW; // hexadecimal; empty where the name does not tell (names of older versions)
    QByteArray sumR;
    bool oldForm = false; // a name of an older version of the program (hidden, no machine)
};
// The file's name read as one of a run beside the job file job, or nothing.
[[nodiscard]] std::optional<RunFile> runFileOf(const QDir& dir, const QString& job, const QString& fileName);
// The patterns of every such name beside job.
[[nodiscard]] QStringList runFilePatterns(const QString& job);

// The length of the first part of content whose check sum is sum (as
// contentSum gives it), or -1 when no part has it.
[[nodiscard]] qsizetype prefixWithSum(const QByteArray& content, const QByteArray& sum);
// The late lines of a file that begins with what a round read (of length
// read): what follows that, from the end of the last whole line of it on
// (a line the round read only in part goes with them).
[[nodiscard]] QByteArray lateLinesOf(const QByteArray& content, qsizetype read);
// The end of the last whole line of bytes (0 when none ends).
[[nodiscard]] qsizetype endOfWholeLines(const QByteArray& bytes);
// Whether every non-empty line of part stands in whole among the lines of content.
[[nodiscard]] bool holdsEveryLine(const QByteArray& content, const QByteArray& part);

// A file set aside under a visible name beside the job file that no start
// removes; it keeps its name where the system gives it none (the reason
// then goes into the kept file's reason where it has none).
[[nodiscard]] KeptFile setAside(const QString& nativeName, const QString& nativeFile, KeptRole role, KeptWhy why,
                  const QString& reason = QString(), bool killedRun = false);
