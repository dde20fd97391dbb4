#include "component_file/btjournal.h"
#include "component_file/btreads.h"
#include "component_file/componentfilesession.h"
#include "frame/codepage.h"
#include "frame/interaction.h"
#include "frame/outputfiles.h"
#include "frame/paths.h"
#include "frame/program.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

// ---- the unit ----

const QByteArray JournalName = "journal";
const QByteArray JournalHead = "TARN change journal 1\n";
const QString NewSuffix = QStringLiteral(".jnew");

struct Staged {
    QString design; // the path as the caller gave it
    StagedFile file;
    // A write staged as text: file.bytes are made from it when someone needs
    // the bytes (a reader of bytes, the commit).
    QString text;
    bool textual = false;
    bool trusted = false;  // text given by the writer, not decoded from bytes
    bool encoded = true;   // file.bytes hold the text's bytes
};

struct Unit {
    bool open = false;
    QString directory;
    QString directoryKey; // with a trailing "/"
    // By key; hashed, because a merge looks its pages and blocks up for every
    // record (the commit puts them in key order).
    QHash<QString, Staged> files;
    // What was read from the folder while the unit holds its lock, by key.
    QHash<QString, QString> remembered;
    // Keys of the paths seen (in their "\" form), so that each path is cleaned once.
    QHash<QString, QString> keys;
    std::vector<std::pair<QString, QString>> folderSwaps; // design target, design source
    // Undo log for marks: key and what was staged before (nullopt: nothing),
    // or of an append in place the length it kept and the end it cut.
    struct Undo {
        QString key;
        std::optional<Staged> before;
        qsizetype kept = -1;
        QString cut;
    };
    std::vector<Undo> undo;
    qint64 bytes = 0; // of everything staged
};

} // namespace

// Held by the component-file session: a change in progress belongs to the run
// that opened it.
struct JournalUnit {
    Unit unit;
    QString failure; // why the last commit failed: the file and the system's reason
};

namespace {

Unit& unit()
{
    ComponentFileSession& session = componentFileSession();
    if (!session.Journal)
        session.Journal = std::make_shared<JournalUnit>();
    return session.Journal->unit;
}

// A cheap key for a design path: no look-up on disk, absolute, clean.
QString keyOf(const QString& design)
{
    QString p = design;
    p.replace(u'\\', u'/');
    if (p.size() >= 2 && p[1] == u':' && p[0].isLetter())
        p = p.mid(2);
    if (!p.startsWith(u'/'))
        p = QDir::currentPath() + u'/' + p;
    return QDir::cleanPath(p);
}

// keyOf through the unit's memo.
const QString& unitKey(Unit& u, const QString& design)
{
    auto it = u.keys.constFind(design);
    if (it == u.keys.cend())
        it = u.keys.insert(design, keyOf(design));
    return *it;
}

// The bytes a staged file writes (one byte per character of a text).
qint64 sizeOf(const Staged& s)
{
    if (s.file.removed)
        return 0;
    return s.textual && !s.encoded ? s.text.size() : s.file.bytes.size();
}

// Makes the bytes of a text staged write.
StagedFile& encoded(Staged& s)
{
    if (!s.encoded) {
        s.file.bytes = toAnsi(s.text);
        s.encoded = true;
    }
    return s.file;
}

bool readAll(const QString& nativeFile, QByteArray& bytes)
{
    QFile f(nativeFile);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bytes = f.readAll();
    return true;
}

// Paths in the journal are relative to the component file's folder when they
// lie inside it: other installations may reach the same folder by another path.
QByteArray journalPath(const QString& nativeDir, const QString& nativeFile)
{
    const QString abs = QFileInfo(nativeFile).absoluteFilePath();
    const QString base = QFileInfo(nativeDir).absoluteFilePath() + u'/';
    const QString rel = abs.startsWith(base) ? abs.mid(base.size()) : abs;
    return QFile::encodeName(rel);
}

QString fromJournalPath(const QString& nativeDir, const QByteArray& path)
{
    const QString p = QFile::decodeName(path);
    return p.startsWith(u'/') ? p : nativeDir + u'/' + p;
}

bool removeTreeCounted(const QString& nativeFolder)
{
    QDir d(nativeFolder);
    if (!d.exists())
        return true;
    crashpoint::reached();
    return deleteFolder(nativeFolder);
}

// One line of a journal.
struct Entry {
    char kind = 0; // 'W' write, 'D' delete, 'R' folder swap
    QString target; // native
    QString source; // native: the new content or the new folder
    qint64 size = 0;
    QByteArray sum;
};

// Puts a checked journal's entries in place: renames what is still beside its
// target, deletes what goes, swaps folders whose new folder is still there.
bool applyEntries(const std::vector<Entry>& entries)
{
    bool ok = true;
    for (const Entry& e : entries) {
        if (e.kind == 'W') {
            if (QFileInfo::exists(e.source) && !renameRaw(e.source, e.target))
                ok = false;
        } else if (e.kind == 'D') {
            if (QFileInfo::exists(e.target) && !removeRaw(e.target))
                ok = false;
        } else if (e.kind == 'R') {
            const QString old = e.target + QStringLiteral(".alt");
            if (!QFileInfo::exists(e.source)) {
                removeTreeCounted(old); // swapped already; the old folder may be left
                continue;
            }
            if (!removeTreeCounted(old))
                ok = false;
            if (QFileInfo::exists(e.target) && !renameRaw(e.target, old)) {
                ok = false;
                continue;
            }
            if (!renameRaw(e.source, e.target))
                ok = false;
            removeTreeCounted(old);
        }
    }
    return ok;
}

// Puts a new content in place once the journal and the content are durable:
// the target goes first, then the content is renamed to its name. A file
// system that sees a file renamed over another one writes the new file's data
// out at once and makes the writer wait for it, for every page of every change;
// a rename to a free name does not. A crash between the two is finished by the
// next opener from the content beside the target.
bool moveIntoPlace(const Entry& e)
{
    return removeRaw(e.target) && renameRaw(e.source, e.target);
}

void logRepair(const QString& nativeDir, const QString& line)
{
    const QString log = nativeDir + QStringLiteral("/journal.log");
    QString why;
    if (appendToFile(log, QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1() + ' ' + line.toUtf8() + '\n',
                     &why))
        return;
    // The repair itself went through; only its note is missing, and the user
    // learns why.
    ui().messageBox(QStringLiteral("journallog"),
                    txt("Die Notiz \"%1\" kann nicht in %2 geschrieben werden: %3",
                        "The note \"%1\" cannot be written to %2: %3")
                        .arg(line, QDir::toNativeSeparators(log), why),
                    Mb::OKOnly | Mb::Exclamation);
}

} // namespace

bool changeOpen()
{
    return unit().open;
}

QString changeDirectory()
{
    return unit().directory;
}

void openChange(const QString& directory)
{
    Unit& u = unit();
    u = Unit();
    u.open = true;
    // What a run kept of the file may be changed now.
    pauseKeptReads();
    u.directory = directory;
    u.directoryKey = keyOf(directory) + u'/';
}

int changeMark()
{
    return int(unit().undo.size());
}

void rollbackChange(int mark)
{
    Unit& u = unit();
    while (int(u.undo.size()) > mark) {
        auto& [key, before, kept, cut] = u.undo.back();
        if (kept >= 0) {
            Staged& s = u.files[key];
            u.bytes += kept + cut.size() - s.text.size();
            s.text.truncate(kept);
            s.text.append(cut);
            u.undo.pop_back();
            continue;
        }
        if (const auto now = u.files.constFind(key); now != u.files.cend())
            u.bytes -= sizeOf(*now);
        if (before) {
            u.bytes += sizeOf(*before);
            u.files[key] = std::move(*before);
        } else {
            u.files.remove(key);
        }
        u.undo.pop_back();
    }
}

void keepChangeSoFar()
{
    unit().undo.clear();
}

int stagedCount()
{
    return int(unit().files.size());
}

qint64 stagedBytes()
{
    return unit().bytes;
}

const StagedFile* stagedFile(const QString& file)
{
    Unit& u = unit();
    if (!u.open || u.files.isEmpty())
        return nullptr;
    const auto it = u.files.find(unitKey(u, file));
    return it == u.files.end() ? nullptr : &encoded(*it);
}

namespace {

void stage(const QString& file, const Staged& content)
{
    Unit& u = unit();
    const QString key = unitKey(u, file);
    Staged& s = u.files[key];
    if (s.design.isNull()) {
        u.undo.push_back({key, std::nullopt, -1, QString()});
    } else {
        u.bytes -= sizeOf(s);
        u.undo.push_back({key, std::move(s), -1, QString()});
    }
    s = content;
    u.bytes += sizeOf(s);
    s.design = file;
}

// True when text reads back from its bytes as it is: every character has a
// byte of its own in Windows-1252 (undefined codes stay as they are).
bool readsBackSame(QStringView text)
{
    // Almost every text is Latin-1 outside the codes 0x80-0x9F (ASCII, or index
    // pages with their free mark 254), which reads back as it is; four
    // characters at a time tell, and only other texts are looked at closely.
    const char16_t* chars = text.utf16();
    const qsizetype n = text.size();
    quint64 others = 0;
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 x;
        std::memcpy(&x, chars + i, sizeof x);
        // A character above 0xFF, or one whose bits 5-7 are 100 (0x80-0x9F):
        // the lane of y is zero exactly there.
        const quint64 y = (x & 0x00E000E000E000E0ULL) ^ 0x0080008000800080ULL;
        others |= (x & 0xFF00FF00FF00FF00ULL) | ((y - 0x0001000100010001ULL) & ~y & 0x8000800080008000ULL);
    }
    for (; i < n; ++i)
        others |= quint64(chars[i] > 0xFF || (chars[i] >= 0x80 && chars[i] < 0xA0));
    if (others == 0)
        return true;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
            continue;
        if (fromAnsi(toAnsi(QString(ch))) != QString(ch))
            return false;
    }
    return true;
}

} // namespace

void stageWrite(const QString& file, const QByteArray& bytes)
{
    Staged s;
    s.file = StagedFile{false, bytes};
    stage(file, s);
}

void stageRemove(const QString& file)
{
    Staged s;
    s.file = StagedFile{true, QByteArray()};
    stage(file, s);
}

bool textReadsBack(const QString& text)
{
    return readsBackSame(text);
}

void stageText(const QString& file, const QString& text, bool readsBack)
{
    if (!readsBack && !readsBackSame(text)) {
        stageWrite(file, toAnsi(text));
        return;
    }
    Staged s;
    s.text = text;
    s.textual = true;
    s.trusted = true;
    s.encoded = false;
    stage(file, s);
}

bool appendStagedText(const QString& file, QString& shared, qsizetype cut, QStringView tail)
{
    Unit& u = unit();
    if (!u.open)
        return false;
    const auto it = u.files.find(unitKey(u, file));
    if (it == u.files.end())
        return false;
    Staged& s = *it;
    if (s.file.removed || !s.textual || !s.trusted || s.encoded || !s.text.isSharedWith(shared) ||
        cut > s.text.size() || !readsBackSame(tail))
        return false;
    // The caller's copy goes, so that the text grows where it stands.
    shared = QString();
    const qsizetype kept = s.text.size() - cut;
    u.undo.push_back({it.key(), std::nullopt, kept, s.text.mid(kept)});
    s.text.truncate(kept);
    s.text.append(tail);
    u.bytes += tail.size() - cut;
    shared = s.text;
    return true;
}

void rememberText(const QString& file, const QString& text)
{
    Unit& u = unit();
    if (!u.open)
        return;
    const QString& key = unitKey(u, file);
    if (key.startsWith(u.directoryKey) && !u.files.contains(key))
        u.remembered[key] = text;
}

const QString* unitText(const QString& file, bool* trusted)
{
    Unit& u = unit();
    if (!u.open)
        return nullptr;
    const QString& key = unitKey(u, file);
    if (const auto it = u.files.find(key); it != u.files.end()) {
        Staged& s = *it;
        if (s.file.removed)
            return nullptr;
        if (!s.textual) {
            s.text = fromAnsi(s.file.bytes);
            s.textual = true;
        }
        if (trusted)
            *trusted = s.trusted;
        return &s.text;
    }
    if (const auto it = u.remembered.find(key); it != u.remembered.end()) {
        if (trusted)
            *trusted = true;
        return &*it;
    }
    return nullptr;
}

bool unitLength(const QString& file, qint64& length)
{
    Unit& u = unit();
    if (!u.open)
        return false;
    const QString& key = unitKey(u, file);
    if (const auto it = u.files.constFind(key); it != u.files.cend()) {
        const Staged& s = *it;
        // One byte per character.
        length = s.file.removed ? -1 : s.encoded ? s.file.bytes.size() : s.text.size();
        return true;
    }
    if (const auto it = u.remembered.constFind(key); it != u.remembered.cend()) {
        length = it->size();
        return true;
    }
    return false;
}

void stageFolderSwap(const QString& target, const QString& source)
{
    unit().folderSwaps.emplace_back(target, source);
}

void abandonChange()
{
    unit() = Unit();
    resumeKeptReads();
}

QString changeFailure()
{
    unit();
    return componentFileSession().Journal->failure;
}

namespace {

// What one commit writes: the journal, and the entries it lists with the new
// content of each (pointing into the staged files of the unit committed).
struct CommitPlan {
    QString dir; // native
    QString journalFile;
    std::vector<Entry> entries;
    std::vector<const QByteArray*> contents;
    QByteArray journal;
};

// Says which file failed and why; called before anything is removed, which
// would change errno. A failure that set none was the disk's.
void noteCommitFailure(const QString& file)
{
    componentFileSession().Journal->failure =
        QDir::toNativeSeparators(file) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno ? errno : EIO));
}

// Step 1: the staged files in key order, as the journal always listed them,
// then the folder swaps, and the journal's closing check sum.
CommitPlan planCommit(Unit& work)
{
    std::vector<std::pair<QString, Staged*>> staged;
    staged.reserve(size_t(work.files.size()));
    for (auto it = work.files.begin(); it != work.files.end(); ++it)
        staged.emplace_back(it.key(), &*it);
    std::sort(staged.begin(), staged.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [key, s] : staged)
        encoded(*s);
    CommitPlan plan;
    plan.dir = nativePath(work.directory);
    plan.journalFile = plan.dir + u'/' + QString::fromLatin1(JournalName);
    plan.journal = JournalHead;
    for (const auto& [key, s] : staged) {
        const Staged& one = *s;
        Entry e;
        e.target = nativePath(one.design);
        if (one.file.removed) {
            e.kind = 'D';
            plan.journal += "D\t" + journalPath(plan.dir, e.target) + '\n';
        } else {
            e.kind = 'W';
            e.source = e.target + NewSuffix;
            e.size = one.file.bytes.size();
            e.sum = contentSum(one.file.bytes);
            plan.journal += "W\t" + journalPath(plan.dir, e.target) + '\t' + journalPath(plan.dir, e.source) + '\t' +
                            QByteArray::number(e.size) + '\t' + e.sum + '\n';
        }
        plan.entries.push_back(e);
        plan.contents.push_back(&one.file.bytes);
    }
    for (const auto& [target, source] : work.folderSwaps) {
        Entry e;
        e.kind = 'R';
        e.target = nativePath(target);
        e.source = nativePath(source);
        plan.journal += "R\t" + journalPath(plan.dir, e.target) + '\t' + journalPath(plan.dir, e.source) + '\n';
        plan.entries.push_back(e);
        plan.contents.push_back(nullptr);
    }
    plan.journal += "E\t" + contentSum(plan.journal) + '\n';
    return plan;
}

// Step 2: the journal, every new content beside its target, one flush of the
// folder. False, with nothing of the change left behind, when a write failed.
bool makeCommitDurable(const CommitPlan& plan)
{
    auto dropNewContents = [&] {
        for (const Entry& e : plan.entries)
            if (e.kind == 'W')
                deleteFile(e.source);
        deleteFile(plan.journalFile);
    };
    errno = 0;
    if (!writeRaw(plan.journalFile, plan.journal)) {
        noteCommitFailure(plan.journalFile);
        deleteFile(plan.journalFile);
        return false;
    }
    QSet<QString> folders;
    for (size_t k = 0; k < plan.entries.size(); ++k) {
        const Entry& e = plan.entries[k];
        if (e.kind != 'W')
            continue;
        // Each folder once: a merge writes thousands of files into a few folders.
        const QString folder = QFileInfo(e.target).path();
        if (!folders.contains(folder)) {
            QDir().mkpath(folder);
            folders.insert(folder);
        }
        errno = 0;
        if (!writeRaw(e.source, *plan.contents[k])) {
            noteCommitFailure(e.source);
            dropNewContents();
            return false;
        }
    }
    errno = 0;
    if (!flushFolderRaw(plan.dir)) {
        noteCommitFailure(plan.dir);
        dropNewContents();
        return false;
    }
    return true;
}

// The journal of a change that is done with. One the system will not remove
// is taken up again by the next opener, which finds the files as the journal
// leaves them; the repair log says so.
void dropJournal(const QString& nativeDir, const QString& journalFile)
{
    if (!removeRaw(journalFile))
        logRepair(nativeDir, QStringLiteral("the journal of a change that is done could not be removed (%1); the next "
                                            "opener takes it up again")
                                 .arg(systemError(errno)));
}

// Step 3: the new contents into place, then the deletes and folder swaps; the
// journal goes when all of it is durable. A failure here is finished by the
// next opener from the journal.
void putCommitInPlace(const CommitPlan& plan)
{
    bool applied = true;
    std::vector<Entry> rest;
    for (const Entry& e : plan.entries) {
        if (e.kind == 'W')
            applied = moveIntoPlace(e) && applied;
        else
            rest.push_back(e);
    }
    applied = applyEntries(rest) && applied;
    if (applied && flushFolderRaw(plan.dir))
        dropJournal(plan.dir, plan.journalFile);
}

} // namespace

bool commitChange()
{
    Unit& u = unit();
    componentFileSession().Journal->failure.clear();
    if (!u.open)
        return false;
    Unit work = std::move(u);
    u = Unit();
    resumeKeptReads();
    if (work.files.isEmpty() && work.folderSwaps.empty())
        return true;
    // 1. The journal and what it lists
    const CommitPlan plan = planCommit(work);
    // 2. Written and flushed, or nothing changed
    if (!makeCommitDurable(plan))
        return false;
    // 3. Durable from here on
    putCommitInPlace(plan);
    return true;
}

bool journalPresent(const QString& directory)
{
    return !directory.isEmpty() &&
           QFileInfo::exists(nativePath(directory) + u'/' + QString::fromLatin1(JournalName));
}

Recovery recoverChange(const QString& directory)
{
    if (!journalPresent(directory))
        return Recovery::Nothing;
    const QString dir = nativePath(directory);
    const QString journalFile = dir + u'/' + QString::fromLatin1(JournalName);
    QByteArray journal;
    if (!readAll(journalFile, journal))
        return Recovery::Failed;

    // The journal counts only when it is whole: its last line holds the check
    // sum of everything before it.
    bool whole = false;
    std::vector<Entry> entries;
    const qsizetype endLine = journal.lastIndexOf("\nE\t") + 1;
    if (journal.startsWith(JournalHead) && endLine > 0 && journal.endsWith('\n') &&
        journal.mid(endLine + 2, 16) == contentSum(journal.left(endLine))) {
        whole = true;
        const QList<QByteArray> lines = journal.left(endLine).mid(JournalHead.size()).split('\n');
        for (const QByteArray& line : lines) {
            if (line.isEmpty())
                continue;
            const QList<QByteArray> f = line.split('\t');
            Entry e;
            e.kind = f[0].isEmpty() ? 0 : f[0][0];
            if (e.kind == 'W' && f.size() == 5) {
                e.target = fromJournalPath(dir, f[1]);
                e.source = fromJournalPath(dir, f[2]);
                e.size = f[3].toLongLong();
                e.sum = f[4];
            } else if (e.kind == 'D' && f.size() == 2) {
                e.target = fromJournalPath(dir, f[1]);
            } else if (e.kind == 'R' && f.size() == 3) {
                e.target = fromJournalPath(dir, f[1]);
                e.source = fromJournalPath(dir, f[2]);
            } else {
                whole = false;
                break;
            }
            entries.push_back(e);
        }
    }

    // Forward only when every new content is complete beside its target or is
    // in place already. The renames start only after the flush that made all
    // new contents durable, so a content that is missing or cut means that no
    // target has been touched yet.
    bool complete = whole;
    for (const Entry& e : entries) {
        if (!complete || e.kind != 'W')
            continue;
        QByteArray bytes;
        if (readAll(e.source, bytes)) {
            complete = bytes.size() == e.size && contentSum(bytes) == e.sum;
        } else {
            complete = readAll(e.target, bytes) && bytes.size() == e.size && contentSum(bytes) == e.sum;
        }
    }
    if (complete) {
        const bool ok = applyEntries(entries) && flushFolderRaw(dir);
        if (!ok) {
            logRepair(dir, QStringLiteral("a change left half done could not be finished; it stays in the journal"));
            return Recovery::Failed;
        }
        dropJournal(dir, journalFile);
        logRepair(dir, QStringLiteral("finished a change left half done (%1 files)").arg(entries.size()));
        return Recovery::RolledForward;
    }
    for (const Entry& e : entries)
        if (e.kind == 'W')
            deleteFile(e.source);
    dropJournal(dir, journalFile);
    logRepair(dir, QStringLiteral("undid a change left half done (%1 files were not written completely)")
                       .arg(entries.size()));
    return Recovery::RolledBack;
}
