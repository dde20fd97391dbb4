#pragma once
#include <QByteArray>
#include <QString>

#include <functional>

// Writing files so that a run killed at any moment leaves every store readable,
// and the test hooks that prove it.

// How written data reaches the disk. The real policy flushes; tests that do not
// test durability run without flushes.
class DiskFlush {
public:
    virtual ~DiskFlush() = default;
    // Makes the data of one open file durable.
    [[nodiscard]] virtual bool flushFile(int fd) = 0;
    // Makes everything written so far to the file system that holds the folder
    // durable, new and renamed files included.
    [[nodiscard]] virtual bool flushFileSystem(const QString& nativeFolder) = 0;
};
class NoDiskFlush : public DiskFlush {
public:
    [[nodiscard]] bool flushFile(int) override { return true; }
    [[nodiscard]] bool flushFileSystem(const QString&) override { return true; }
};
DiskFlush& diskFlush();
// Installs a policy (nullptr: the real one again); returns the previous one.
DiskFlush* setDiskFlush(DiskFlush* policy);

// Test-only crash points: counts every write, flush and rename of the durable
// file layer (and, once databases are watched, every write, truncation, flush
// and deletion that SQLite does on a database or its journals) and, once armed,
// ends the process at once (_exit, no clean-up) at the n-th of them. A write at
// the crash point is cut in half first.
namespace crashpoint {
inline constexpr int ExitCode = 86;
void arm(int n); // 0 disarms
void reset();    // disarms, clears an interleaved action and sets the count to 0
// Runs the action once, at the n-th operation and before it, in place of what
// another copy of the program does between two steps of this one (0 clears).
void interleave(int n, std::function<void()> action);
[[nodiscard]] int count();
// Called by the layer before each operation; does not return at the armed one.
void reached();
// From now on, databases opened in this process count their writes as crash
// points (a file system layer under SQLite). Call it before the databases are
// opened.
void watchDatabases();
// Makes this process's file system refuse, as some do (a FUSE mount, a
// network file system), the renames with flags (the exchange of two files, a
// rename that never replaces) with the error flagsRefusal, and a second name
// for a file (a hard link) with linkRefusal; 0 gives the real answers again.
// Not touched by reset().
void refuseRenames(int flagsRefusal, int linkRefusal = 0);
// Makes the n-th operation (counted as for arm) fail without being done, as a
// call fails that the system refuses: its function returns its failure with
// errno set to code. With onward, every later operation fails too (a file
// system that goes on refusing). Operations that cannot report a failure (a
// write of a database, a step that only marks a point) go on. 0 clears;
// reset() clears it too.
void failAt(int n, int code, bool onward = false);
// Called by the layer and its writers before an operation that can fail:
// does not return at the armed crash point, and is false (errno set) at an
// injected failure.
[[nodiscard]] bool proceed();
}

// Writes bytes to a file in place (created or truncated), counting as one write
// of the layer; with flush, the file is flushed before it is closed (one more
// operation). False on failure.
[[nodiscard]] bool writeRaw(const QString& nativeFile, const QByteArray& bytes, bool flush = false);
// Writes bytes to an open file, counting as one write of the layer (cut in half
// at the crash point). False with errno set on failure.
[[nodiscard]] bool writeToRaw(int fd, const char* data, qsizetype size);
// Renames, counting as one rename of the layer.
[[nodiscard]] bool renameRaw(const QString& nativeFrom, const QString& nativeTo);
// Exchanges two files in one step, counting as one rename of the layer: each
// name then leads to the other's file, and neither is ever missing. False with
// errno set (ENOENT when either is not there; EINVAL, ENOSYS or EOPNOTSUPP
// where the file system cannot exchange: see cannotRenameSo).
[[nodiscard]] bool exchangeRaw(const QString& nativeA, const QString& nativeB);
// Renames unless a file stands under the new name (EEXIST), counting as one
// rename of the layer. Where the file system refuses renames with flags, the
// file gets the new name as a second name (a hard link, which the system never
// makes over a file, one more operation) and then loses the old one (a third);
// a run killed between them, or an old name the system will not remove, leaves
// the file under both names. False with errno set: EEXIST, or the reason of the
// call that failed (the rename's where it failed for another reason than that
// the file system cannot rename so, else the link's).
// tried (optional) receives what each way answered.
struct NoReplaceTried {
    int renameError = 0; // the rename with its flag: 0 when it did it
    bool linkTried = false;
    int linkError = 0;   // the second name, where it was tried: 0 when made
};
[[nodiscard]] bool renameNoReplaceRaw(const QString& nativeFrom, const QString& nativeTo,
                                      NoReplaceTried* tried = nullptr);
// Whether errno says that the file system cannot rename so (with a flag, or to
// a second name), rather than that this rename failed.
[[nodiscard]] bool cannotRenameSo(int code);
// Moves the file to a visible name beside nativeBase that no other file has
// and that no start of the program removes (the user's to keep or delete):
// "<base>.1.kept" to "<base>.999.kept", then one that carries the process id
// and a random part. Returns that name, or an empty text with errno set when
// the file could not be moved (it keeps its name then).
[[nodiscard]] QString keepVisibly(const QString& nativeFile, const QString& nativeBase);
// Removes a file, counting as one rename of the layer (a name goes).
[[nodiscard]] bool removeRaw(const QString& nativeFile);
// Makes everything written to the file system of the folder durable, counting
// as one operation of the layer.
[[nodiscard]] bool flushFolderRaw(const QString& nativeFolder);

// A check sum of contents as 16 hexadecimal digits (FNV-1a, 64 bits).
[[nodiscard]] QByteArray contentSum(const QByteArray& bytes);

// True when the name still leads to the open file (it was neither removed nor
// replaced since it was opened).
[[nodiscard]] bool sameFile(int fd, const QString& nativeFile);

// Which file a name leads to: its device and node, and how many names it has.
struct FileId {
    quint64 device = 0;
    quint64 node = 0;
    quint64 names = 0;
    [[nodiscard]] bool valid() const { return node != 0; }
    [[nodiscard]] bool same(const FileId& other) const { return valid() && device == other.device && node == other.node; }
};
// The regular file under the name itself (a link is not followed); invalid
// when none stands there.
[[nodiscard]] FileId fileIdOf(const QString& nativeFile);
// The open file.
[[nodiscard]] FileId fileIdOf(int fd);

// A file whose writer still runs: the writer holds an exclusive lock on it for
// as long as its work is unfinished. Whoever finds such a file can tell whether
// the writer is gone (the lock can be taken) and then take over.
class WriterMark {
public:
    WriterMark() = default;
    ~WriterMark() { release(); }
    WriterMark(const WriterMark&) = delete;
    WriterMark& operator=(const WriterMark&) = delete;

    // Creates the file (it must not exist) and holds it. False on failure.
    [[nodiscard]] bool create(const QString& nativeFile);
    // Holds an existing file when its writer is gone; false while it runs (or
    // when the file went meanwhile).
    [[nodiscard]] bool takeOver(const QString& nativeFile);
    [[nodiscard]] bool held() const { return mFd >= 0; }
    // Lets the file go (it stays on disk unless the holder removed it).
    void release();

private:
    int mFd = -1;
};
