/*
 * Implements the test helpers declared in testutil.h: build-time paths, file reads and writes that
 * report through gtest, file attributes set by ioctl, a database left in the middle of a
 * transaction, a lowered file-size limit, and a temporary installation. TempInstallation copies
 * the folders of build/dist once in its constructor. reset then brings the copy back in line with
 * build/dist through mirrorFolder and mirrorEntry, which call each other down the tree after
 * removeWhatIsNotIn has dropped the extra entries. This way a suite that shares one installation
 * rewrites only what a test changed.
 */
#include "common/testutil.h"
#include "frame/database.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace testutil {

// Each path is a string literal fixed when the tests are compiled.
QString sourceDir() { return QStringLiteral(TARN_SOURCE_DIR); }
QString fixturesDir() { return QStringLiteral(TARN_FIXTURES_DIR); }
QString distDir() { return QStringLiteral(TARN_DIST_DIR); }
QString tarnBinary() { return QStringLiteral(TARN_BINARY); }
QString fullDiskLibrary() { return QStringLiteral(TARN_FULLDISK_LIB); }
QString leaseLibrary() { return QStringLiteral(TARN_LEASE_LIB); }

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array, just as an empty file does.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString pdfText(const QString& file)
{
    QProcess p;
    // The output file "-" sends the text to standard output, and -layout keeps the columns of the
    // page.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // If the program cannot start or run, the expectation fails and the text returned is empty.
    EXPECT_TRUE(p.waitForFinished(30000)) << "pdftotext (poppler-utils) is needed";
    return QString::fromUtf8(p.readAllStandardOutput());
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // Parent folders are made first, so a fixture can write a deep path in one call.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

void replaceByRename(const QString& file, const QByteArray& bytes)
{
    // The bytes go to a sibling ".new" file first; the rename then puts a new file under the old
    // name in one step.
    writeFile(file + QStringLiteral(".new"), bytes);
    ASSERT_EQ(std::rename(QFile::encodeName(file + QStringLiteral(".new")).constData(),
                          QFile::encodeName(file).constData()),
              0);
}

bool markFile(const QString& path, int flag, bool on)
{
    // The file is opened read-only because a folder cannot be opened for writing. O_NONBLOCK keeps
    // the open from blocking on a FIFO.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    // The attributes are read and changed, so bits other than flag keep their values; if the read
    // fails, the write is skipped.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | flag : flags & ~flag;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

bool markUnchangeable(const QString& path, bool on)
{
    return markFile(path, FS_IMMUTABLE_FL, on);
}

bool leaveUnfinishedChange(const QString& database, const QString& sql)
{
    const QString journal = database + QStringLiteral("-journal");
    const QByteArray before = readFile(database);
    QByteArray halfChanged, undo;
    {
        const auto writer = Database::open(database, false);
        // With a cache of one page, changed pages spill to the file before the commit, so the file
        // is changed on disk halfway through.
        writer->execute(QStringLiteral("PRAGMA cache_size = 1"));
        writer->beginTransaction();
        writer->execute(sql);
        // The file and its journal as the disk holds them in the middle of
        // the change: what a kill at this moment leaves.
        halfChanged = readFile(database);
        undo = readFile(journal);
        // The rollback restores the file; the copies taken before it are written back below to
        // recreate what a kill leaves.
        writer->rollback();
    }
    // If the file is unchanged, the change stayed in memory; if the journal is empty, nothing
    // could undo it.
    if (halfChanged == before || undo.isEmpty()) {
        ADD_FAILURE() << "the change did not reach " << database.toStdString() << " or left no journal";
        return false;
    }
    writeFile(database, halfChanged);
    writeFile(journal, undo);
    return QFileInfo(journal).size() > 0;
}

bool copyTree(const QString& from, const QString& to)
{
    QDir src(from);
    if (!src.exists())
        return false;
    // Hidden entries are included, so dot files are copied too.
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    QDir().mkpath(to);
    while (it.hasNext()) {
        const QString p = it.next();
        const QString rel = src.relativeFilePath(p);
        const QString target = QDir(to).filePath(rel);
        if (QFileInfo(p).isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else {
            QDir().mkpath(QFileInfo(target).path());
            // QFile::copy does not overwrite an existing file, so the target is removed first.
            QFile::remove(target);
            if (!QFile::copy(p, target))
                return false;
            // Copies stay writable by the owner, so a later copy or reset can replace them even
            // when the source is read-only.
            QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
        }
    }
    return true;
}

ScriptedProgram::ScriptedProgram() : mOldCwd(QDir::currentPath())
{
    // An unexpected question becomes a test failure.
    mUi.onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
    // Questions of the program in this scope go to the script.
    mScope.program().ui = &mUi;
}

ScriptedProgram::~ScriptedProgram()
{
    // Tests may change the current directory; this restores it.
    QDir::setCurrent(mOldCwd);
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Both limits are kept so the destructor can put them back.
    mSoft = old.rlim_cur;
    mHard = old.rlim_max;
    // Past the limit the system sends a signal that ends the process; ignored,
    // the write fails instead.
    mSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    // Only the soft limit is lowered; the hard limit is kept, so the destructor may raise the soft
    // one again without privilege.
    limited.rlim_cur = rlim_t(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit()
{
    const rlimit old{rlim_t(mSoft), rlim_t(mHard)};
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, mSignal);
}

TempInstallation::TempInstallation()
{
    // Without a temporary folder, mOk stays false and nothing is copied.
    if (!mDir.isValid())
        return;
    const QDir dist(distDir());
    mOk = true;
    // Only the folders of build/dist are copied. The results folder is made empty, and the &&
    // stops the copying after the first failure.
    for (const QString& entry : dist.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        mOk = mOk && (entry == QLatin1String(ResultsFolder) ? QDir(mDir.path()).mkdir(entry)
                                                            : copyTree(dist.filePath(entry), mDir.filePath(entry)));
}

namespace {

namespace fs = std::filesystem;

// The kind of an entry, a link taken as itself; not_found when there is none.
fs::file_type typeOf(const fs::path& p)
{
    std::error_code ec;
    // Links are not followed, so a link left by a test is seen as a link and replaced.
    return fs::symlink_status(p, ec).type();
}

// Whether two regular files hold the same bytes.
bool sameBytes(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    const auto size = fs::file_size(a, ec);
    // Files of different sizes are never read.
    if (ec || fs::file_size(b, ec) != size || ec)
        return false;
    QFile fa(QString::fromStdString(a.string())), fb(QString::fromStdString(b.string()));
    return fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly) && fa.readAll() == fb.readAll();
}

// Every entry of the folder at that has none of the same name in the folder
// from goes; false on a failure.
bool removeWhatIsNotIn(const fs::path& from, const fs::path& at)
{
    std::error_code ec;
    std::vector<fs::path> present;
    // The entries are collected before any is removed, so removal does not disturb the iteration.
    for (const fs::directory_entry& e : fs::directory_iterator(at, ec))
        present.push_back(e.path());
    if (ec)
        return false;
    for (const fs::path& p : present) {
        // Only the name is compared here; an entry of the same name but another kind is replaced
        // later by mirrorEntry.
        if (typeOf(from / p.filename()) != fs::file_type::not_found)
            continue;
        fs::remove_all(p, ec);
        if (ec)
            return false;
    }
    return true;
}

bool mirrorEntry(const fs::path& from, const fs::path& to);

// The folder to made to hold what the folder from holds, and nothing else.
bool mirrorFolder(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    // A file, link or FIFO where a folder belongs is removed and a folder made in its place.
    if (typeOf(to) != fs::file_type::directory) {
        fs::remove_all(to, ec);
        if (ec || !fs::create_directory(to, ec))
            return false;
    }
    // Owner rights are added, so a folder a test made read-only can be emptied and refilled.
    fs::permissions(to, fs::perms::owner_all, fs::perm_options::add, ec);
    if (ec || !removeWhatIsNotIn(from, to))
        return false;
    for (const fs::directory_entry& e : fs::directory_iterator(from, ec))
        if (!mirrorEntry(e.path(), to / e.path().filename()))
            return false;
    return !ec;
}

// The entry to made what the pristine entry from is: a file that holds the
// same bytes keeps its place (its permissions made those of a copy again),
// any other is copied anew.
bool mirrorEntry(const fs::path& from, const fs::path& to)
{
    if (typeOf(from) == fs::file_type::directory)
        return mirrorFolder(from, to);
    std::error_code ec;
    // Owner read and write are added, as copyTree does: a source of 0444 gives 0644.
    const fs::perms perms = fs::status(from, ec).permissions() | fs::perms::owner_read | fs::perms::owner_write;
    if (ec)
        return false;
    // Checking for a regular file first keeps a link to a file of the same bytes from counting as
    // that file.
    if (typeOf(to) == fs::file_type::regular && sameBytes(from, to)) {
        if (fs::status(to, ec).permissions() != perms)
            fs::permissions(to, perms, ec);
        return !ec;
    }
    // remove_all also clears a folder or FIFO that stands where the file belongs.
    fs::remove_all(to, ec);
    if (ec || !fs::copy_file(from, to, ec))
        return false;
    fs::permissions(to, perms, ec);
    return !ec;
}

} // namespace

bool TempInstallation::placeProgram(const QString& binary)
{
    // link() refuses an existing name, so the old program file is removed first.
    QFile::remove(programFile());
    // A hard link fails across file systems; then the program is copied instead.
    if (::link(QFile::encodeName(binary).constData(), QFile::encodeName(programFile()).constData()) == 0)
        return true;
    return QFile::copy(binary, programFile());
}

bool TempInstallation::reset()
{
    if (!mOk)
        return false;
    const fs::path root = QFile::encodeName(dir()).toStdString();
    const fs::path dist = QFile::encodeName(distDir()).toStdString();
    std::error_code ec;
    // The root is made writable, so its entries can be removed.
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
    // The installation is the folders of build/dist and the program; its
    // files beside them are a test's own.
    const fs::path program = root / "tarn";
    std::vector<fs::path> present;
    for (const fs::directory_entry& e : fs::directory_iterator(root, ec))
        present.push_back(e.path());
    if (ec)
        return false;
    for (const fs::path& p : present) {
        // The program and every name that is a folder in build/dist stay; anything else at the top
        // belongs to a test and goes.
        if (p == program || typeOf(dist / p.filename()) == fs::file_type::directory)
            continue;
        fs::remove_all(p, ec);
        if (ec)
            return false;
    }
    for (const fs::directory_entry& e : fs::directory_iterator(dist, ec)) {
        if (typeOf(e.path()) != fs::file_type::directory)
            continue;
        const fs::path to = root / e.path().filename();
        if (e.path().filename() == ResultsFolder) {
            // Empty, whatever the runs in build/dist left there.
            std::error_code removed;
            fs::remove_all(to, removed);
            if (removed || !fs::create_directory(to, removed))
                return false;
        } else if (!mirrorFolder(e.path(), to)) {
            return false;
        }
    }
    return !ec;
}

} // namespace testutil

QProcessEnvironment testutil::childTestEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without these variables, the child runs its one test whatever shard the parent belongs to.
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    return env;
}
