#include "component_file/btinh.h"
#include "component_file/btdatei.h"
#include "component_file/btjournal.h"
#include "component_file/btlock.h"
#include "component_file/btmessages.h"
#include "component_file/btreads.h"
#include "component_file/btrecord.h"
#include "component_file/componentfilesession.h"
#include "component_file/dosfile.h"
#include "frame/codepage.h"
#include "frame/errors.h"
#include "frame/errptnr.h"
#include "frame/interaction.h"
#include "frame/markers.h"
#include "frame/paramstring.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/textlib.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct Cache {
    std::array<QString, 3>& pages;
    QString& ssName;
    QString& ibName;
    QString dir;
    QString ssSet; // the second-level folder when it is set apart, else empty

    // The second-level page of that number, made in one piece: every search of
    // the index names it.
    QString ssFile(QStringView number) const
    {
        QString f = secondLevelFolder(dir, ssSet, 1 + number.size());
        f.append(u'\\').append(number);
        return f;
    }
    // Whether name is ssFile(number), told without making it: the page a
    // search needs is mostly the one it read last.
    bool isSsFile(QStringView name, QStringView number) const;
};

// Whether name is the parts joined, compared part by part in place.
bool isJoined(QStringView name, std::initializer_list<QStringView> parts)
{
    qsizetype at = 0;
    for (const QStringView part : parts) {
        if (name.size() - at < part.size() || name.sliced(at, part.size()) != part)
            return false;
        at += part.size();
    }
    return at == name.size();
}

bool Cache::isSsFile(QStringView name, QStringView number) const
{
    if (ssSet.isEmpty())
        return isJoined(name, {dir, u"\\i\\ss", u"\\", number});
    return isJoined(name, {ssSet, u"\\", number});
}

Cache cacheOf(int kind)
{
    Program& p = prog();
    ComponentFileSession& session = componentFileSession();
    if (kind == BtKind::External)
        return {session.InhSeiteExt, session.SsDateiExt, session.IbDateiExt, p.BexDir, p.SexDir};
    return {session.InhSeiteInt, session.SsDateiInt, session.IbDateiInt, p.BinDir, p.SinDir};
}

// A page that cannot be searched: cut short, zeroed or overwritten. Searching
// it would call indexed components "not in the file"; the reader must say that
// the file is damaged instead.
bool readPage(const QString& file, const QString& dir, int kind, int flags, QString& page)
{
    QString text;
    int lock = -1, data = -1, minimum = 0;
    // Within a change the page is kept in memory once it was read or written.
    bool trusted = false;
    if (const QString* known = unitText(file, &trusted)) {
        if (!trusted && !indexPageIsSound(*known)) {
            reportDamagedComponentFile(file);
            return false;
        }
        page = *known;
        return true;
    }
    // Within a run that keeps its reads, a page is read and checked once.
    if (const QString* kept = keptPage(file)) {
        page = *kept;
        return true;
    }
    // A page written by the open change exists only in what it staged.
    if (fileSize(file) < 0) {
        reportDamagedComponentFile(file);
        return false;
    }
    if (!OpenBtFile(flags, text, file, dir, kind, 0, 2, 2, true, minimum, lock, data))
        return false;
    if (!indexPageIsSound(text)) {
        reportDamagedComponentFile(file);
        return false;
    }
    rememberText(file, text);
    keepPage(file, text);
    page = text;
    return true;
}

// readsBack: the caller knows that the page reads back from its bytes. Every
// page in memory does (read from a file, or made of such pages and of entries
// checked before they went in), so a page changed by a checked entry does too.
bool writePage(const QString& file, const QString& page, bool readsBack = false)
{
    if (componentFileSession().WritePagesInPlace)
        return writeFileDirect(file, toAnsi(page));
    return writeTextAtomic(file, page, readsBack);
}

const QString& freeEntryText()
{
    static const QString e(EntryLength, EndeZeichen);
    return e;
}

bool pageFull(const QString& page)
{
    return QStringView(page).mid((EntriesPerPage - 1) * EntryLength, EntryLength) != freeEntryText();
}

// Built in one piece: a merge inserts into a page for every designation.
QString insertedAt(const QString& page, int position, const QString& entry)
{
    const qsizetype at = qMin<qsizetype>((position - 1) * EntryLength, page.size());
    QString out;
    out.reserve(qMin<qsizetype>(page.size() + entry.size(), PageLength));
    out.append(QStringView(page).left(qMin<qsizetype>(at, PageLength)));
    out.append(QStringView(entry).left(PageLength - out.size()));
    out.append(QStringView(page).mid(at).left(PageLength - out.size()));
    return out;
}

QString halfPage(const QString& page, bool lower)
{
    const int half = PageLength / 2;
    return (lower ? page.left(half) : page.mid(half, half)) + QString(half, EndeZeichen);
}

QString digits(int value, int width)
{
    return QString::number(value).rightJustified(width, u'0');
}

void message(const char* id, const QStringList& args = {})
{
    MsgBoxRes(QLatin1String(id), 0, prog().LangNr, args);
}

// The index cannot take the entry: a message, or, in a merge, the fault that
// stops it (every further record would meet it again).
void indexFault(const char* id, const QStringList& args = {})
{
    btCapacityFault(QLatin1String(id), ResText(QLatin1String(id), prog().LangNr, true, args.mid(0, 5)));
}

// Takes a new page number from the header counter ("Ib" or "Ss"); refuses a
// number beyond the counter's width and a page file that already holds data.
bool newPageNumber(const char* counter, int width, const QString& folderName, QString& number, QString& file)
{
    Program& p = prog();
    QString header;
    if (!readHeader(p.BinDir, BtKind::Internal, BtFlags::ReadHoldingLock, header))
        return false;
    const int next = GetParam(header, QLatin1String(counter)).toInt() + 1;
    const int limit = width == 4 ? 9999 : 99;
    number = digits(next, width);
    if (width == 4) {
        file = p.BinDir + QStringLiteral("\\i\\") + number.left(number.size() - 2) + u'\\' + number.right(2);
        if (next <= limit && next % 100 == 0)
            QDir().mkpath(nativePath(p.BinDir + QStringLiteral("\\i\\") + number.left(2)));
    } else {
        file = folderName + u'\\' + number;
    }
    const QString shown = width == 4 ? QStringLiteral("i\\") + number.left(number.size() - 2) + u'\\' + number.right(2)
                                     : QStringLiteral("i\\ss\\") + number;
    if (next > limit) {
        btCapacityFault(QStringLiteral("btindexfull"),
                        btText(QStringLiteral("Die Kapazität des Inhaltsverzeichnisses ist ausgeschöpft: alle @1 Seiten "
                                              "der Stufe @2 sind belegt."),
                               QStringLiteral("The capacity of the index is exhausted: all @1 pages of level @2 are "
                                              "in use."),
                               {QString::number(limit), width == 4 ? QStringLiteral("3") : QStringLiteral("2")}));
        return false;
    }
    if (fileSize(file) > 0) {
        indexFault("84", {shown});
        return false;
    }
    SetParam(header, QLatin1String(counter), number);
    return writeHeader(p.BinDir, header);
}

bool insertTop(const QString& entry)
{
    Program& p = prog();
    ComponentFileSession& session = componentFileSession();
    int n = 0;
    QString found;
    if (!SuchInh(entry.left(KeyLength), 0, n, found, BtKind::Internal, BtFlags::ReadHoldingLock))
        return false;
    QString& top = session.InhSeiteInt[0];
    if (n == 0 || pageFull(top)) {
        indexFault("85");
        return false;
    }
    const QString changed = insertedAt(top, std::abs(n), entry);
    if (!writePage(p.BinDir + QStringLiteral("\\i\\hi"), changed))
        return false;
    top = changed;
    if (pageFull(top))
        message("85");
    return true;
}

bool writeSecondLevel(const QString& file, const QString& page)
{
    Program& p = prog();
    if (!writePage(file, page))
        return false;
    const QString standard = p.BinDir + QStringLiteral("\\i\\ss");
    if (secondLevelFolder(BtKind::Internal) != standard)
        return writePage(standard + u'\\' + file.right(2), page);
    return true;
}

bool insertSecondLevel(const QString& entry)
{
    ComponentFileSession& session = componentFileSession();
    int n = 0;
    QString found;
    if (!SuchInh(entry.left(KeyLength), 1, n, found, BtKind::Internal, BtFlags::ReadHoldingLock))
        return false;
    if (n == 0 || n > 0 || pageFull(session.InhSeiteInt[1])) {
        indexFault("82");
        return false;
    }
    const QString page = insertedAt(session.InhSeiteInt[1], -n, entry);
    const QString oldFile = session.SsDateiInt;
    if (!pageFull(page)) {
        if (!writeSecondLevel(oldFile, page))
            return false;
        session.InhSeiteInt[1] = page;
        return true;
    }
    QString number, newFile;
    if (!newPageNumber("Ss", 2, secondLevelFolder(BtKind::Internal), number, newFile))
        return false;
    const QString lower = halfPage(page, true);
    if (!writeSecondLevel(newFile, lower))
        return false;
    if (!insertTop(lower.mid(1176, KeyLength) + QStringLiteral("000") + number))
        return false;
    session.SsDateiInt.clear();
    session.InhSeiteInt[1].clear();
    return writeSecondLevel(oldFile, halfPage(page, false));
}

// An index write that no change of the caller encloses is a change of its own:
// its pages (a split touches the new leaf, the second-level pages, the top page,
// the header and the old leaf) stay in memory while it runs and are written
// once each when it is done, all of them or none.
class OwnChange {
public:
    OwnChange() : mMine(!changeOpen() && !componentFileSession().WritePagesInPlace)
    {
        if (!mMine)
            return;
        openChange(prog().BinDir);
        mTop = componentFileSession().InhSeiteInt[0];
    }
    // Left without a commit: what was staged is dropped in memory only. The
    // top page goes back to the text it had, which is what the file still
    // holds; the destructor reads nothing from the disk.
    ~OwnChange()
    {
        if (mMine)
            drop();
    }
    OwnChange(const OwnChange&) = delete;
    OwnChange& operator=(const OwnChange&) = delete;
    // True when what was staged is durable (or nothing was the change's own).
    bool commit()
    {
        if (!mMine)
            return true;
        mMine = false;
        if (commitChange())
            return true;
        forgetPages();
        return false;
    }

private:
    // The cached pages may hold what was staged and never written.
    static void forgetPages()
    {
        forgetCachedPages(BtKind::Internal);
        componentFileSession().InhSeiteInt[0].clear();
        loadTopPage(BtKind::Internal, BtFlags::ReadHoldingLock);
    }
    void drop() noexcept
    {
        mMine = false;
        const bool staged = stagedCount() > 0;
        abandonChange();
        if (!staged)
            return;
        forgetCachedPages(BtKind::Internal);
        componentFileSession().InhSeiteInt[0] = mTop;
    }
    bool mMine;
    QString mTop; // the top page as the change found it
};

} // namespace


bool indexPageIsSound(const QString& page)
{
    if (page.size() != PageLength)
        return false;
    const QString freeEntry(EntryLength, EndeZeichen);
    bool freeSeen = false;
    QStringView previous;
    for (int i = 0; i < EntriesPerPage; ++i) {
        const QStringView e = QStringView(page).mid(i * EntryLength, EntryLength);
        if (e == freeEntry) {
            freeSeen = true;
            continue;
        }
        // Used entries stand together at the front, in ascending order, each a
        // key without control characters and a five-digit tail.
        if (freeSeen)
            return false;
        for (QChar c : e.left(KeyLength))
            if (c.unicode() < 32 || c.unicode() == 127)
                return false;
        for (QChar c : e.mid(KeyLength))
            if (c < u'0' || c > u'9')
                return false;
        if (!previous.isEmpty() && previous.compare(e, Qt::CaseSensitive) >= 0)
            return false;
        previous = e;
    }
    return true;
}

namespace {

// The order of key and the first characters of an entry, by character codes:
// negative, 0 (the entry starts with key) or positive. Where they differ
// within key, it is the order of key and the whole entry as well.
int compareKey(QStringView key, QStringView e)
{
    const char16_t* a = key.utf16();
    const char16_t* b = e.utf16();
    const qsizetype n = qMin(key.size(), e.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    // The entry is shorter than key only on a cut page: key sorts after it.
    return key.size() > e.size() ? 1 : 0;
}

} // namespace

namespace {

// searchPage with the entry as a view of the page: a search of the index goes
// through three pages and needs only the last entry as text.
int searchPageView(const QString& page, QStringView key, QStringView& entry)
{
    int lo = 1, hi = EntriesPerPage;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        if ((lo + hi) % 2 != 0 && mid % 2 != 0)
            ++mid; // a half rounds to the even neighbour
        const QStringView e = QStringView(page).mid((mid - 1) * EntryLength, EntryLength);
        const int order = compareKey(key, e);
        if (order == 0) {
            entry = e;
            return mid;
        }
        if (order > 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    if (lo > EntriesPerPage) {
        entry = QStringView();
        return 0;
    }
    entry = QStringView(page).mid((lo - 1) * EntryLength, EntryLength);
    return -lo;
}

} // namespace

int searchPage(const QString& page, const QString& key, QString& entry)
{
    QStringView found;
    const int n = searchPageView(page, key, found);
    entry = found.toString();
    return n;
}

bool loadTopPage(int kind, int flags)
{
    Cache c = cacheOf(kind);
    return readPage(c.dir + QStringLiteral("\\i\\hi"), c.dir, kind, flags, c.pages[0]);
}

bool indexReadable(int kind)
{
    Cache c = cacheOf(kind);
    if (c.dir.isEmpty())
        return true;
    forgetCachedPages(kind);
    QString top;
    if (!readPage(c.dir + QStringLiteral("\\i\\hi"), c.dir, kind, BtFlags::LockedRead, top))
        return false;
    c.pages[0] = top;
    auto usedEntries = [](const QString& page) {
        QStringList tails;
        const QString freeEntry(EntryLength, EndeZeichen);
        for (int i = 0; i < EntriesPerPage; ++i) {
            const QString e = page.mid(i * EntryLength, EntryLength);
            if (e != freeEntry)
                tails << e;
        }
        return tails;
    };
    for (const QString& upper : usedEntries(top)) {
        QString second;
        if (!readPage(c.ssFile(QStringView(upper).right(2)), c.dir, kind, BtFlags::LockedRead, second))
            return false;
        for (const QString& entry : usedEntries(second)) {
            QString leaf;
            const QString file = c.dir + QStringLiteral("\\i\\") + entry.mid(20, 2) + u'\\' + entry.right(2);
            if (!readPage(file, c.dir, kind, BtFlags::LockedRead, leaf))
                return false;
        }
    }
    return true;
}

void forgetCachedPages(int kind)
{
    Cache c = cacheOf(kind);
    c.ssName.clear();
    c.ibName.clear();
}

namespace {

// Every key of a leaf page lies above the parent entry before its own and up to
// its own (which holds the last key the page had when it was split off). A page
// that is sound on its own but breaks this was overwritten with another page's
// keys: searching it would call indexed components "not in the file".
bool leafWithinParent(const QString& file, const QString& page, QStringView before, QStringView own)
{
    const QString& freeEntry = freeEntryText();
    const QStringView first = QStringView(page).left(KeyLength);
    if (first == QStringView(freeEntry).left(KeyLength))
        return true;
    int used = 1;
    while (used < EntriesPerPage && QStringView(page).mid(used * EntryLength, EntryLength) != freeEntry)
        ++used;
    const QStringView last = QStringView(page).mid((used - 1) * EntryLength, KeyLength);
    if ((!before.isEmpty() && compareKey(before, first) >= 0) || compareKey(own, last) < 0) {
        reportDamagedComponentFile(file);
        return false;
    }
    return true;
}

} // namespace

bool lastLeafEmpty(int kind)
{
    const Cache c = cacheOf(kind);
    return !c.ibName.isEmpty() && QStringView(c.pages[2]).left(EntryLength) == freeEntryText();
}

QString lastLeafFile(int kind)
{
    return cacheOf(kind).ibName;
}

bool SuchInh(const QString& key, int levels, int& n, QString& entry, int kind, int flags, LeafPlace* place)
{
    if (place)
        *place = LeafPlace();
    Cache c = cacheOf(kind);
    QStringView found;
    n = searchPageView(c.pages[0], key, found);
    if (levels == 0 || n == 0) {
        entry = found.toString();
        return true;
    }
    if (!c.isSsFile(c.ssName, found.right(2))) {
        const QString ssFile = c.ssFile(found.right(2));
        if (!readPage(ssFile, c.dir, kind, flags, c.pages[1])) {
            entry = found.toString();
            return false;
        }
        c.ssName = ssFile;
    }
    n = searchPageView(c.pages[1], key, found);
    if (levels == 1 || n == 0) {
        entry = found.toString();
        return true;
    }
    if (!isJoined(c.ibName, {c.dir, u"\\i\\", found.mid(20, 2), u"\\", found.right(2)})) {
        QString ibFile;
        ibFile.reserve(c.dir.size() + 8);
        ibFile.append(c.dir).append(QLatin1String("\\i\\")).append(found.mid(20, 2)).append(u'\\').append(found.right(2));
        const int at = std::abs(n);
        const QStringView before =
            at > 1 ? QStringView(c.pages[1]).mid((at - 2) * EntryLength, KeyLength) : QStringView();
        if (!readPage(ibFile, c.dir, kind, flags, c.pages[2]) ||
            !leafWithinParent(ibFile, c.pages[2], before, found.left(KeyLength))) {
            entry = found.toString();
            return false;
        }
        c.ibName = ibFile;
    }
    n = searchPageView(c.pages[2], key, found);
    entry = found.toString();
    if (place && n != 0)
        *place = LeafPlace{key, c.ibName, c.pages[2], n};
    return true;
}

namespace {

// Takes where the caller's search of key in the open change ended, when the leaf
// is still the text searched: every write stages a new text, so a page that
// still shares it is unchanged, and a split of another page moves no key into
// or out of its range. Anything else (another key, the page written or read
// anew since) is searched again. The page goes into the cache as a search
// would put it there.
bool takeSearchedLeaf(const LeafPlace& searched, QStringView key, int& n, QString& entry)
{
    if (searched.file.isEmpty() || searched.n == 0 || searched.key != key)
        return false;
    const QString* now = unitText(searched.file);
    if (!now || !now->isSharedWith(searched.page))
        return false;
    Cache c = cacheOf(BtKind::Internal);
    c.pages[2] = *now;
    c.ibName = searched.file;
    n = searched.n;
    entry = c.pages[2].mid((std::abs(n) - 1) * EntryLength, EntryLength);
    return true;
}

} // namespace

bool InsInh(const QString& Neuadr, int& n, QString& Iret, const LeafPlace* searched)
{
    ErrPtnr::CallStack(QStringLiteral("[Bauteile_funktionen] Sub InsInh(Neuadr$, n%, Iret$)"));
    ErrPtnr::CallStackParam(QStringLiteral("Iret"), Iret);
    ErrPtnr::CallStackParam(QStringLiteral("n"), n);
    ErrPtnr::CallStackParam(QStringLiteral("Neuadr"), Neuadr);
    ComponentFileSession& session = componentFileSession();
    n = 0;
    try {
        // A key that sorts above the free marker would break the page order.
        if (!keySortsBelowFree(Neuadr.left(KeyLength)))
            return false;
        OwnChange change;
        if (!(searched && takeSearchedLeaf(*searched, QStringView(Neuadr).left(KeyLength), n, Iret)) &&
            !SuchInh(Neuadr.left(KeyLength), 2, n, Iret, BtKind::Internal, BtFlags::ReadHoldingLock)) {
            n = 0;
            return false;
        }
        if (n == 0) {
            indexFault("82");
            return false;
        }
        if (n > 0)
            return false;
        // A page left full by an earlier failed split takes nothing more: an
        // insert would push its last entry out.
        if (pageFull(session.InhSeiteInt[2])) {
            indexFault("82");
            n = 0;
            return false;
        }
        const QString page = insertedAt(session.InhSeiteInt[2], -n, Neuadr);
        const QString oldFile = session.IbDateiInt;
        const bool readsBack = textReadsBack(Neuadr);
        if (!pageFull(page)) {
            if (!writePage(oldFile, page, readsBack)) {
                n = 0;
                return false;
            }
            session.InhSeiteInt[2] = page;
            if (!change.commit()) {
                n = 0;
                return false;
            }
            return true;
        }
        // Split: the lower half goes to a new page, its last key into the parent;
        // the old page keeps the upper half and its parent entry. The old page is
        // shrunk last, when the new page and the parent are on disk.
        QString number, newFile;
        const int keepN = n;
        if (!newPageNumber("Ib", 4, QString(), number, newFile)) {
            n = 0;
            return false;
        }
        const QString lower = halfPage(page, true);
        if (!writePage(newFile, lower, readsBack) ||
            !insertSecondLevel(lower.mid(1176, KeyLength) + u'0' + number)) {
            n = 0;
            return false;
        }
        session.IbDateiInt.clear();
        session.InhSeiteInt[2].clear();
        if (!writePage(oldFile, halfPage(page, false), readsBack) || !change.commit()) {
            n = 0;
            return false;
        }
        n = keepN;
        return true;
    } catch (const TarnError& e) {
        const int answer = ErrPtnr::OnError(QStringLiteral("Bauteile_funktionen"), QStringLiteral("InsInh"), e);
        if (answer == 3)
            throw ProgramEndRequested();
        n = 0;
        return false;
    }
}

bool EntfInh(const QString& key, bool* removed)
{
    ComponentFileSession& session = componentFileSession();
    if (removed)
        *removed = false;
    int m = 0;
    QString entry;
    if (!SuchInh(key.left(KeyLength), 2, m, entry, BtKind::Internal, BtFlags::ReadHoldingLock))
        return false;
    if (m <= 0)
        return true;
    OwnChange change;
    const QString& leaf = session.InhSeiteInt[2];
    const QString page = leaf.left((m - 1) * EntryLength) + leaf.mid(m * EntryLength) + QString(EntryLength, EndeZeichen);
    if (!writePage(session.IbDateiInt, page, true))
        return false;
    session.InhSeiteInt[2] = page;
    if (!change.commit())
        return false;
    if (removed)
        *removed = true;
    return true;
}
