/*
 * Builds the names a run gives its files beside the job file, reads such names back, and judges
 * file contents by check sum and by lines. newRunTag gives a run's tag. The name builders combine
 * that tag with a round number, and the visible names also carry the check sums of the written and
 * the read bytes. runFileOf parses a name into a RunFile, accepting both the current form and the
 * hidden form without machine or round. runFilePatterns gives the matching globs. setAside records
 * where keepVisibly put a file, or the system's reason when it gave no name.
 */
#include "startup/jobfilestate.h"
#include "frame/outputfiles.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

namespace {

const QString SwapSuffix = QStringLiteral(".swap");
const QString AsideSuffix = QStringLiteral(".aside");
const QString NewSuffix = QStringLiteral(".new");
const QString PartSuffix = QStringLiteral(".part");

// A name beside the job file, with the folder the job file's path gives.
QString beside(const QString& nativeFile, const QString& name)
{
    // The folder is what remains once the file name is cut off the path's end, so separators and
    // relativeness stay as given: "dir/pr.dat" with "x" gives "dir/x".
    return nativeFile.left(nativeFile.size() - QFileInfo(nativeFile).fileName().size()) + name;
}

QString roundId(const RunTag& tag, int round)
{
    // For example, tag text "12@box-0a1b2c3d" and round 2 give "12@box-0a1b2c3d-2".
    return tag.text() + u'-' + QString::number(round);
}

QString visibleName(const QString& nativeFile, const RunTag& tag, int round, const QByteArray& w,
                    const QByteArray& r, const QString& suffix)
{
    // The name has no leading dot and carries two sums, written bytes first and read bytes second:
    // "pr.dat.12@box-0a1b2c3d-2-<w>-<r>.swap".
    return beside(nativeFile, QFileInfo(nativeFile).fileName() + u'.' + roundId(tag, round) + u'-' +
                                  QString::fromLatin1(contentSum(w)) + u'-' + QString::fromLatin1(contentSum(r)) +
                                  suffix);
}

bool isSum(const QString& text)
{
    // A sum is exactly 16 lowercase hexadecimal digits, so upper-case letters or another length
    // make the name not the run's.
    if (text.size() != 16)
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() || (c >= u'a' && c <= u'f'); });
}

// "<pid>@<host>-<run>-<round>[-<W>-<R>]", the name between the job file's
// and the suffix.
std::optional<RunFile> currentForm(const QStringList& parts, RunFile f)
{
    const qsizetype at = parts.value(0).indexOf(u'@');
    bool pidOk = false;
    bool roundOk = false;
    f.tag.pid = parts.value(0).left(at).toLongLong(&pidOk);
    f.tag.host = parts.value(0).mid(at + 1);
    f.tag.run = parts.value(1);
    // The middle was split on '-', so the run part cannot hold one; the round must parse and be at
    // least 1.
    f.round = parts.value(2).toInt(&roundOk);
    if (!pidOk || !roundOk || f.round < 1 || f.tag.host.isEmpty() || f.tag.run.isEmpty())
        return std::nullopt;
    // Swap and Aside names need both sums, giving 5 parts; the other kinds need exactly 3.
    const bool sums = f.kind == RunFile::Swap || f.kind == RunFile::Aside;
    if (parts.size() != (sums ? 5 : 3))
        return std::nullopt;
    if (sums) {
        if (!isSum(parts[3]) || !isSum(parts[4]))
            return std::nullopt;
        f.sumW = parts[3].toLatin1();
        f.sumR = parts[4].toLatin1();
    }
    return f;
}

// Names of the version before: ".<job>.<pid>-<run>[-<sum>...].swap" (two
// sums: its new lines and the file it read; one: the job file moved aside),
// ".<job>.<pid>-<run>.new" and ".<job>.<pid>-<random>.part". They carry no
// machine and no round.
std::optional<RunFile> olderForm(const QStringList& parts, RunFile f)
{
    bool pidOk = false;
    f.tag.pid = parts.value(0).toLongLong(&pidOk);
    // Older names carry no machine, so this machine is assumed.
    f.tag.host = hostMark();
    f.tag.run = parts.value(1);
    f.oldForm = true;
    if (!pidOk || f.tag.run.isEmpty() || parts.size() > 4)
        return std::nullopt;
    // A hidden .swap with one sum was the job file moved aside and becomes Aside with that sum as
    // sumR. With two sums the order is w, then r. Any other kind, or a Swap without sums, must
    // have exactly 2 parts.
    if (f.kind == RunFile::Swap && parts.size() == 3) {
        f.kind = RunFile::Aside;
        f.sumR = parts[2].toLatin1();
    } else if (f.kind == RunFile::Swap && parts.size() == 4) {
        f.sumW = parts[2].toLatin1();
        f.sumR = parts[3].toLatin1();
    } else if (parts.size() != 2) {
        return std::nullopt;
    }
    return f;
}

} // namespace

QString RunTag::text() const
{
    return QString::number(pid) + u'@' + host + u'-' + run;
}

RunTag newRunTag()
{
    // generate() gives 32 bits, printed as eight zero-padded lowercase hex digits.
    return RunTag{QCoreApplication::applicationPid(), hostMark(),
                  QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'))};
}

QString newFileName(const QString& nativeFile, const RunTag& tag, int round)
{
    // Hidden, with no sums, for example ".pr.dat.12@box-0a1b2c3d-2.new".
    return beside(nativeFile, u'.' + QFileInfo(nativeFile).fileName() + u'.' + roundId(tag, round) + NewSuffix);
}

QString swapFileName(const QString& nativeFile, const RunTag& tag, int round, const QByteArray& w,
                     const QByteArray& r)
{
    return visibleName(nativeFile, tag, round, w, r, SwapSuffix);
}

QString asideFileName(const QString& nativeFile, const RunTag& tag, int round, const QByteArray& w,
                      const QByteArray& r)
{
    return visibleName(nativeFile, tag, round, w, r, AsideSuffix);
}

QString lateKeptName(const QString& nativeFile, const RunTag& tag, int round)
{
    return beside(nativeFile, QFileInfo(nativeFile).fileName() + u'.' + roundId(tag, round) + QStringLiteral(".kept"));
}

QStringList runFilePatterns(const QString& job)
{
    // Visible names need an '@', matching only the current form; hidden ones match both forms.
    return {job + QStringLiteral(".*@*") + SwapSuffix, job + QStringLiteral(".*@*") + AsideSuffix,
            u'.' + job + QStringLiteral(".*") + NewSuffix, u'.' + job + QStringLiteral(".*") + SwapSuffix,
            u'.' + job + QStringLiteral(".*") + PartSuffix};
}

std::optional<RunFile> runFileOf(const QDir& dir, const QString& job, const QString& fileName)
{
    RunFile f;
    f.path = dir.filePath(fileName);
    const bool hidden = fileName.startsWith(u'.');
    const QString prefix = (hidden ? QStringLiteral(".") : QString()) + job + u'.';
    if (!fileName.startsWith(prefix))
        return std::nullopt;
    // The job name may contain dots, but the prefix has already covered it, so the last dot starts
    // the suffix.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString suffix = fileName.mid(dot);
    // Visible names may only be .swap or .aside; hidden ones may be .swap, .new or .part.
    if (suffix == SwapSuffix)
        f.kind = RunFile::Swap;
    else if (suffix == AsideSuffix && !hidden)
        f.kind = RunFile::Aside;
    else if (suffix == NewSuffix && hidden)
        f.kind = RunFile::New;
    else if (suffix == PartSuffix && hidden)
        f.kind = RunFile::OldPart;
    else
        return std::nullopt;
    const QStringList parts = fileName.mid(prefix.size(), dot - prefix.size()).split(u'-');
    if (parts.value(0).contains(u'@'))
        return currentForm(parts, f);
    // A visible name without '@' belongs to no run.
    if (!hidden)
        return std::nullopt;
    return olderForm(parts, f);
}

qsizetype prefixWithSum(const QByteArray& content, const QByteArray& sum)
{
    bool ok = false;
    const quint64 wanted = sum.toULongLong(&ok, 16);
    // A sum that is not hexadecimal or not 16 characters long matches nothing.
    if (!ok || sum.size() != 16)
        return -1;
    // The check sum of contentSum (FNV-1a, 64 bits), taken after each byte.
    quint64 h = 14695981039346656037ULL;
    // A sum equal to the starting value matches the empty prefix, so the result is 0.
    if (h == wanted)
        return 0;
    for (qsizetype i = 0; i < content.size(); ++i) {
        h ^= quint8(content[i]);
        h *= 1099511628211ULL;
        // The shortest matching length wins; for example, 3 means the hash taken after the third
        // byte equals the sum.
        if (h == wanted)
            return i + 1;
    }
    return -1;
}

qsizetype endOfWholeLines(const QByteArray& bytes)
{
    // Both searches give -1 when absent, so the result is 0; "a\nb" gives 2, and a lone '\r' also
    // ends a line.
    return std::max(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r')) + 1;
}

namespace {

QList<QByteArray> linesOf(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    // "\n", "\r\n" and a lone '\r' all end lines. Blank and whitespace-only lines are dropped,
    // while the kept lines keep their spaces.
    for (QByteArray line : bytes.split('\n')) {
        while (line.endsWith('\r'))
            line.chop(1);
        for (const QByteArray& part : line.split('\r'))
            if (!part.trimmed().isEmpty())
                lines << part;
    }
    return lines;
}

} // namespace

bool holdsEveryLine(const QByteArray& content, const QByteArray& part)
{
    const QList<QByteArray> have = linesOf(content);
    const QList<QByteArray> want = linesOf(part);
    // Only membership counts, not order or count: a line twice in part is held by one copy in
    // content, and an empty part is held by anything.
    return std::all_of(want.begin(), want.end(), [&](const QByteArray& l) { return have.contains(l); });
}

KeptFile setAside(const QString& nativeName, const QString& nativeFile, KeptRole role, KeptWhy why,
                  const QString& reason, bool killedRun)
{
    KeptFile kept{role, why, reason, nativeName, QFileInfo(nativeFile).fileName(), killedRun, QString()};
    const QString name = keepVisibly(nativeName, nativeFile);
    // An empty name from keepVisibly means refusal, and errno is read at once so the reason is
    // that call's.
    if (name.isEmpty())
        kept.keptNameRefused = systemError(errno);
    else
        kept.name = name;
    return kept;
}
