#include "component_file/btsuch.h"
#include "component_file/btmessages.h"
#include "frame/interaction.h"
#include "frame/workslots.h"
#include "component_file/btdatei.h"
#include "component_file/btinh.h"
#include "component_file/btlock.h"
#include "component_file/btreads.h"
#include "component_file/btrecord.h"
#include "component_file/componentfilesession.h"
#include "component_file/dosfile.h"
#include "frame/itemnumber.h"
#include "frame/markers.h"
#include "frame/charscan.h"
#include "frame/codepage.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/textlib.h"

#include <QVarLengthArray>
#include <QtAlgorithms>
#include <algorithm>
#include <array>

namespace {

// The first record of the block whose identity items give the key. Records are
// compared item by item, so a designation inside a description or another key
// ("XTyp=") never matches.
bool findRecord(const KeptBlock& block, const QString& key, QString& record, int& position)
{
    // A block the run keeps knows the first record of each key.
    const int kept = keptRecordWithKey(block, key);
    if (kept >= 0) {
        position = kept;
        if (kept == 0)
            return false;
        record = block.records[kept];
        return true;
    }
    for (int i = 1; i <= block.count; ++i)
        if (recordHasKey(block.records[i], key)) {
            record = block.records[i];
            position = i;
            return true;
        }
    position = 0;
    return false;
}

// A block that the index names but that is not there: the file is incomplete.
bool indexedBlockReadable(const QString& blockFile)
{
    if (fileSize(blockFile) >= 0) // staged by the open change or on disk
        return true;
    reportDamagedComponentFile(blockFile);
    return false;
}

// Reads the block that an index entry names from the component file in dir:
// from what the run kept, else from the disk under the shared lock. Returns 1
// when read, 0 when it could not be read, -1 when it is missing (the user was
// told).
int readIndexedBlock(const QString& dir, int kind, const QString& entry, QString& blockFile, KeptBlock& block)
{
    blockFile = blockFilePath(dir, entry); // its last five characters
    if (const KeptBlock* kept = keptBlock(blockFile)) {
        block = *kept;
        return 1;
    }
    if (!indexedBlockReadable(blockFile))
        return -1;
    QString text;
    if (!lockedReadWhole(blockFile, dir, kind, text))
        return 0;
    keepBlock(blockFile, text, block);
    return 1;
}

// Whether a record in the blocks of the component file in dir carries key.
bool blocksHoldKey(const QString& dir, int kind, const QString& key)
{
    QString header;
    if (!readHeader(dir, kind, BtFlags::LockedRead, header))
        return false;
    for (int gg = 11; gg <= 99; ++gg) {
        const QString group = QString::number(gg);
        const QString last = GetParam(header, group);
        if (last.isEmpty())
            continue;
        for (int b = 0; b <= int(readLeadingNumber(last)); ++b) {
            const QString file = blockFilePath(dir, group + QString::number(b).rightJustified(3, u'0'));
            if (fileSize(file) < 0)
                continue;
            KeptBlock block;
            if (const KeptBlock* kept = keptBlock(file)) {
                block = *kept;
            } else {
                QString text;
                if (!lockedReadWhole(file, dir, kind, text))
                    continue;
                keepBlock(file, text, block);
            }
            for (int i = 1; i <= block.count; ++i)
                if (recordHasKey(block.records[i], key))
                    return true;
        }
    }
    return false;
}

// A key not found in a leaf page of the index that holds no entry at all, while
// a block of the file holds a record with that key: the page was wiped or
// overwritten, and the component is not missing, the file is damaged (the user
// is told). An empty page is rare (a leaf whose records were all deleted), so
// the blocks are only looked through then.
bool emptyLeafHides(const QString& dir, int kind, const QString& key)
{
    if (!lastLeafEmpty(kind) || !blocksHoldKey(dir, kind, key))
        return false;
    reportDamagedComponentFile(lastLeafFile(kind));
    return true;
}

// The key of the records an index entry names: its first KeyLength
// characters. Where the key searched is whole, the entry found begins with it
// and it is taken as it is, without a copy of them.
QString entryKey(const QString& entry, const QString& key)
{
    if (key.size() == KeyLength && QStringView(entry).left(KeyLength) == QStringView(key))
        return key;
    return entry.left(KeyLength);
}

} // namespace

int HolBtInh(int kind, const QString& key, QString& blockFile, QString& blockText, QString& record, int* recordIndex)
{
    Program& p = prog();
    ComponentFileSession& session = componentFileSession();
    record.clear();
    int result = -1;
    int source = 0;
    QString entry;
    KeptBlock block;
    if (kind == 0 || kind == 1) {
        int n = 0;
        if (!p.BinDir.isEmpty()) {
            // An index that cannot be searched must not read as "not indexed".
            if (!SuchInh(key, 2, n, entry, BtKind::Internal, BtFlags::LockedRead))
                return 0;
            if (n < 0 && emptyLeafHides(p.BinDir, BtKind::Internal, key))
                return 0;
            if (n > 0) {
                const int read = readIndexedBlock(p.BinDir, BtKind::Internal, entry, blockFile, block);
                if (read < 0)
                    return 0;
                if (read > 0)
                    source = 1;
                else
                    result = 0;
            }
        }
    }
    if (source == 0 && (kind == 0 || kind == 2) && !p.BexDir.isEmpty()) {
        int n = 0;
        if (!SuchInh(key, 2, n, entry, BtKind::External, BtFlags::LockedRead))
            return 0;
        if (n < 0 && emptyLeafHides(p.BexDir, BtKind::External, key))
            return 0;
        if (n > 0) {
            const int read = readIndexedBlock(p.BexDir, BtKind::External, entry, blockFile, block);
            if (read < 0)
                return 0;
            if (read > 0)
                source = 2;
            else
                result = 0;
        }
    }
    if (source == 0)
        return result;
    blockText = block.text;
    int position = 0;
    if (!findRecord(block, entryKey(entry, key), record, position)) {
        // The index names this block for the key: a block without the record
        // was cut or overwritten.
        reportDamagedComponentFile(blockFile);
        return -2;
    }
    if (recordIndex) {
        session.BtSatz = block.records;
        session.BtSatzAnz = block.count;
        session.BtSatzNr = 1;
        blockText.clear();
        *recordIndex = position;
    }
    return source;
}

namespace {

// Lists from this length on may hold keys where the parameter functions refuse
// them: they are read through those functions, so that they refuse as before.
constexpr qsizetype LongList = 32767;

// An identity names a component by one or two designations: their views are
// kept on the stack.
using ItemValues = std::array<QVarLengthArray<QStringView, 4>, 3>; // Yk, An, Typ

// The values of the designation items of an identity without an end mark and
// shorter than a parameter list may be, in one walk over its items: the
// values of each kind in the order in which they stand are those that
// GetParam finds one after the other while SetParam removes each (removing an
// item changes no other item; only an end mark behind a last item would
// differ).
bool walksInOne(QStringView identity)
{
    return identity.size() < LongList && !identity.contains(EndeZeichen);
}

// Hands each designation item of an identity that walksInOne to take(kind,
// value) in the order in which they stand: kind 0 "Yk", 1 "An", 2 "Typ"; the
// value trimmed.
template <typename Take> void walkDesignations(QStringView identity, Take take)
{
    const char16_t* s = identity.utf16();
    const qsizetype n = identity.size();
    qsizetype p = 0;
    for (;;) {
        qsizetype end = p;
        while (end < n && s[end] != u',')
            ++end;
        // Most items begin with none of the three letters: they are passed by
        // their first character.
        const QStringView item(s + p, end - p);
        switch (item.isEmpty() ? u'\0' : item.front().unicode()) {
        case u'Y':
            if (item.startsWith(QLatin1String("Yk=")))
                take(0, item.mid(3).trimmed());
            break;
        case u'A':
            if (item.startsWith(QLatin1String("An=")))
                take(1, item.mid(3).trimmed());
            break;
        case u'T':
            if (item.startsWith(QLatin1String("Typ=")))
                take(2, item.mid(4).trimmed());
            break;
        default:
            break;
        }
        if (end >= n)
            break;
        p = end + 1;
    }
}

ItemValues itemValuesInOneWalk(const QString& identity)
{
    ItemValues values;
    walkDesignations(identity, [&](int kind, QStringView value) { values[size_t(kind)].push_back(value); });
    return values;
}

// designationKey(value.toString().toUpper(), letter) made in one piece: a
// value of ASCII characters, as nearly all are, keeps its length in upper
// case, so it is upper-cased as it is copied into the key; any other goes
// through toUpper, which may lengthen it before it is cut.
QString upperDesignationKey(QStringView value, QChar letter)
{
    static_assert(KeyLength == DesignationLength + 1);
    if (!std::all_of(value.begin(), value.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return designationKey(value.toString().toUpper(), letter);
    QString key(KeyLength, u' ');
    QChar* out = key.data();
    const qsizetype n = std::min(value.size(), qsizetype(DesignationLength));
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = value[i].unicode();
        out[i] = QChar(c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c);
    }
    out[DesignationLength] = letter;
    return key;
}

QStringList searchKeysOf(const ItemValues& values)
{
    QStringList keys;
    keys.reserve(values[0].size() + values[1].size() + values[2].size());
    for (const QStringView value : values[0]) {
        const QString number = SachNrForm(value.toString().toUpper());
        if (isItemNumberError(number)) {
            keys << QString(); // the rejected item number ends the item numbers
            break;
        }
        keys << designationKey(number, u'S');
    }
    for (const QStringView value : values[1])
        keys << upperDesignationKey(value, u'A');
    for (const QStringView value : values[2])
        keys << upperDesignationKey(value, u'T');
    return keys;
}

} // namespace

QStringList componentSearchKeys(const QString& identity)
{
    if (walksInOne(identity))
        return searchKeysOf(itemValuesInOneWalk(identity));
    QString rest = identity;
    QStringList keys;
    while (findParamKey(rest, QStringLiteral("Yk")) >= 0) {
        const QString value = GetParam(rest, QStringLiteral("Yk")).toUpper();
        SetParam(rest, QStringLiteral("Yk"), QString());
        const QString number = SachNrForm(value);
        if (isItemNumberError(number)) {
            keys << QString(); // the rejected item number ends the item numbers
            break;
        }
        keys << designationKey(number, u'S');
    }
    const std::pair<const char*, QChar> others[] = {{"An", u'A'}, {"Typ", u'T'}};
    for (const auto& [item, letter] : others) {
        while (findParamKey(rest, QLatin1String(item)) >= 0) {
            const QString value = GetParam(rest, QLatin1String(item)).toUpper();
            SetParam(rest, QLatin1String(item), QString());
            keys << designationKey(value, letter);
        }
    }
    return keys;
}

QString componentSearchText(const QString& identity)
{
    SearchTextBuffer text;
    return componentSearchText(identity, text) ? QString(reinterpret_cast<const QChar*>(text.constData()), text.size())
                                               : QString();
}

namespace {

// The kind of a designation item (0 "Yk", 1 "An", 2 "Typ", as
// walkDesignations gives it) and the length of its name with its "=";
// -1 for any other item.
int designationKind(const char16_t* item, qsizetype size, qsizetype& name)
{
    // Most items begin with none of the three letters: they are passed by
    // their first character.
    if (size < 3)
        return -1;
    switch (item[0]) {
    case u'Y':
        name = 3;
        return item[1] == u'k' && item[2] == u'=' ? 0 : -1;
    case u'A':
        name = 3;
        return item[1] == u'n' && item[2] == u'=' ? 1 : -1;
    case u'T':
        name = 4;
        return size >= 4 && item[1] == u'y' && item[2] == u'p' && item[3] == u'=' ? 2 : -1;
    default:
        return -1;
    }
}

// value.trimmed(): a value whose ends are printable ASCII characters, as
// nearly all are, has nothing to trim, and the ends are not tested against
// every blank of Unicode.
QStringView trimmedValue(QStringView value)
{
    const auto printable = [](QChar c) { return c.unicode() > u' ' && c.unicode() < 0x7F; };
    if (value.isEmpty() || (printable(value.front()) && printable(value.back())))
        return value;
    return value.trimmed();
}

} // namespace

namespace {

// Hands the end of each comma-separated item of an identity to item(end), in
// their order, the last one's (the identity's end) too; false, at the first
// end mark, where the identity holds one. The commas and end marks of sixteen
// characters are found at a step where the processor compares them at once:
// every position's identity is walked so, twice.
template <typename Item> bool forEachItemEnd(QStringView identity, Item item)
{
    const char16_t* s = identity.utf16();
    const qsizetype n = identity.size();
    qsizetype i = 0;
    for (; i + charscan::Block <= n; i += charscan::Block) {
        if (charscan::blockMask(s + i, EndeZeichenCode) != 0)
            return false;
        for (quint32 mask = charscan::blockMask(s + i, u','); mask != 0; mask &= mask - 1)
            item(i + qCountTrailingZeroBits(mask));
    }
    for (; i < n; ++i) {
        if (s[i] == EndeZeichenCode)
            return false;
        if (s[i] == u',')
            item(i);
    }
    item(n);
    return true;
}

} // namespace

bool componentSearchText(QStringView identity, SearchTextBuffer& text)
{
    text.clear();
    const qsizetype n = identity.size();
    if (n >= LongList)
        return false;
    // Each value behind its kind's letter and ended by a ",", which no value
    // holds, in the order of the items: two texts are equal only where the
    // values of each kind are, in their order. The items are those
    // walkDesignations hands over; the text is never longer than the identity
    // and its "#" (an item gives at most its value and two characters, and
    // its name is longer), so it is written into room made once.
    static constexpr char16_t Letters[3] = {u'S', u'A', u'T'};
    text.resize(n + 1);
    char16_t* out = text.data();
    *out++ = u'#';
    const char16_t* s = identity.utf16();
    qsizetype p = 0; // where the item begins
    const bool walked = forEachItemEnd(identity, [&](qsizetype end) {
        qsizetype name = 0;
        if (const int kind = designationKind(s + p, end - p, name); kind >= 0) {
            const QStringView value = trimmedValue(QStringView(s + p + name, end - p - name));
            *out++ = Letters[kind];
            out = std::copy(value.utf16(), value.utf16() + value.size(), out);
            *out++ = u',';
        }
        p = end + 1;
    });
    if (!walked) {
        text.clear();
        return false;
    }
    text.resize(out - text.data());
    return true;
}

bool componentSearchTextHash(QStringView identity, SearchTextBuffer& text, size_t& hash)
{
    if (!componentSearchText(identity, text))
        return false;
    hash = qHash(QStringView(text.constData(), text.size()));
    return true;
}

int SuchBtTsa(int kind, QString& blockFile, QString& blockText, QString& record)
{
    return SuchBtTsa(kind, componentSearchKeys(prog().WorkStr[Slot::Ident]), blockFile, blockText, record);
}

int SuchBtTsa(int kind, const QStringList& keys, QString& blockFile, QString& blockText, QString& record)
{
    blockFile.clear();
    blockText.clear();
    record.clear();
    bool nothingSearched = true;
    int result = 0;
    for (const QString& key : keys) {
        if (key.isEmpty()) {
            record = QStringLiteral("FehlerYk");
            continue;
        }
        nothingSearched = false;
        const int r = HolBtInh(kind, key, blockFile, blockText, record);
        if (r == -2 || r == 0)
            return r;
        result = 1;
        if (!record.isEmpty())
            return result;
    }
    return nothingSearched ? -3 : result;
}

int LiesBtBlock(const QString& blockAddress, int kind)
{
    Program& p = prog();
    ComponentFileSession& session = componentFileSession();
    int result = -1;
    const QString address = blockAddress.right(5);
    QString text;
    int source = 0;
    if ((kind == 0 || kind == 1) && !p.BinDir.isEmpty()) {
        const QString file = blockFilePath(p.BinDir, address);
        if (fileSize(file) >= 0) {
            if (lockedReadWhole(file, p.BinDir, BtKind::Internal, text))
                source = 1;
            else
                result = 0;
        }
    }
    if (source == 0 && (kind == 0 || kind == 2) && !p.BexDir.isEmpty()) {
        const QString file = blockFilePath(p.BexDir, address);
        if (fileSize(file) >= 0) {
            if (lockedReadWhole(file, p.BexDir, BtKind::External, text))
                source = 2;
            else
                result = 0;
        }
    }
    if (source == 0) {
        MsgBoxRes(QStringLiteral("27"), 0, p.LangNr, {blockAddress});
        return result;
    }
    session.BtSatzNr = 0;
    if (!text.contains(QLatin1String("Yk=")) && !text.contains(QLatin1String("Typ=")) &&
        !text.contains(QLatin1String("An="))) {
        MsgBoxRes(QStringLiteral("27"), 0, p.LangNr, {blockAddress});
        return -2;
    }
    // Lines are kept untrimmed here, as the editor shows them.
    session.BtSatz.clear();
    session.BtSatz.append(QString());
    session.BtSatzAnz = 0;
    session.BtSatzNr = 1;
    for (const QString& line : blockLines(text)) {
        session.BtSatz.append(line);
        ++session.BtSatzAnz;
    }
    return source;
}
