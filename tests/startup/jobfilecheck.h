#pragma once
#include "common/testlinks.h"
#include "common/testutil.h"
#include "startup/batchswitches.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <string_view>
#include <utility>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <sys/stat.h>
#include <unistd.h>

// What stands beside a job file after a run or a start, as the job-file tests
// judge it.
namespace jobfilecheck {

// The switch's jobs done by run while links live (true: the job completed).
inline void runJobsWith(ReplacedLinks& links, const char* sw, std::function<bool(const JobParts&)> run)
{
    for (BatchSwitch& s : links.edit<BatchSwitches>().table)
        if (s.name == std::string_view(sw))
            s.run = std::move(run);
}

// The files of a run beside the job file: its hidden ones and its visible
// ".swap" and ".aside" files, which no run or start may leave behind.
inline QStringList runFiles(const QString& dir, const QString& job)
{
    QStringList all =
        QDir(dir).entryList({u'.' + job + QStringLiteral("*")}, QDir::Files | QDir::Hidden | QDir::System);
    all << QDir(dir).entryList({job + QStringLiteral(".*.swap"), job + QStringLiteral(".*.aside")}, QDir::Files);
    return all;
}

// The files set aside beside the job file (".kept").
inline QStringList keptFiles(const QString& dir, const QString& job)
{
    return QDir(dir).entryList({job + QStringLiteral(".*.kept")}, QDir::Files);
}

// The job lines of a file's bytes.
inline QList<QByteArray> linesOf(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    for (QByteArray line : bytes.split('\n')) {
        while (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

// Every job line that stands beside the program: in the job file and in the
// files set aside.
struct Standing {
    QList<QByteArray> jobFile;
    QList<QByteArray> kept;
    int count(const QByteArray& line) const { return int(jobFile.count(line) + kept.count(line)); }
};

inline Standing standing(const QString& dir, const QString& job)
{
    Standing s;
    const QString jobFile = QDir(dir).filePath(job);
    if (QFileInfo::exists(jobFile))
        s.jobFile = linesOf(testutil::readFile(jobFile));
    for (const QString& k : keptFiles(dir, job))
        s.kept << linesOf(testutil::readFile(QDir(dir).filePath(k)));
    return s;
}

inline QString show(const Standing& s)
{
    QStringList j, k;
    for (const QByteArray& l : s.jobFile)
        j << QString::fromLatin1(l);
    for (const QByteArray& l : s.kept)
        k << QString::fromLatin1(l);
    return QStringLiteral("job file [%1], kept [%2]").arg(j.join(u','), k.join(u','));
}

// Copies the files of a folder (not its subfolders' files) as they stand,
// with the names that lead to one file (hard links) leading to one file in
// the copy too: what a run left is judged there as it was left.
inline bool copyFolderKeepingLinks(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    QHash<QPair<quint64, quint64>, QString> copied;
    for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString source = QDir(from).filePath(name);
        const QString target = QDir(to).filePath(name);
        struct stat st {};
        if (::lstat(QFile::encodeName(source).constData(), &st) != 0)
            return false;
        const QPair<quint64, quint64> id{quint64(st.st_dev), quint64(st.st_ino)};
        if (const auto it = copied.constFind(id); it != copied.constEnd()) {
            if (::link(QFile::encodeName(*it).constData(), QFile::encodeName(target).constData()) != 0)
                return false;
            continue;
        }
        if (!QFile::copy(source, target))
            return false;
        copied.insert(id, target);
    }
    for (const QString& sub : QDir(from).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        if (!testutil::copyTree(QDir(from).filePath(sub), QDir(to).filePath(sub)))
            return false;
    return true;
}

} // namespace jobfilecheck
