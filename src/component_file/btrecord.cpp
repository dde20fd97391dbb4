#include "component_file/btrecord.h"
#include "component_file/componentfilesession.h"
#include "frame/charscan.h"
#include "frame/itemnumber.h"
#include "frame/codepage.h"
#include "frame/errors.h"
#include "frame/errptnr.h"
#include "frame/markers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/workslots.h"

#include <algorithm>
#include <array>

namespace {
// What BtdTrenn puts in place of the comma of each marker found, to split
// the record there.
constexpr QChar SplitMark(4);

// BtdTrenn of a record that holds the split mark itself (a file edited by
// hand): the record is split at every split mark, its own ones included, and
// each piece after the first that begins with a marker's letter and comma
// fills that section.
void splitAtMarks(const QString& record, const std::array<qsizetype, 3>& at)
{
    auto& w = prog().WorkStr;
    QString r = record;
    for (const qsizetype p : at)
        if (p >= 0)
            r[p] = SplitMark;
    const QStringList pieces = r.split(SplitMark);
    w[Slot::Ident] = pieces.first();
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QString& piece = pieces[i];
        if (piece.startsWith(QLatin1String("Q,")))
            w[Slot::Q] = piece.mid(2);
        else if (piece.startsWith(QLatin1String("Z,")))
            w[Slot::Z] = piece.mid(2);
        else if (piece.startsWith(QLatin1String("B,")))
            w[Slot::B] = OemToAnsiIfOem(piece.mid(2));
    }
}

// Where ",letter," stands in text first from from (not negative) on, or -1,
// as indexOf finds it: the search goes from comma to comma. The commas of
// sixteen characters are found at a step where the processor compares them at
// once: the items of a record are a few characters each, and a search of the
// library for each comma cost more than the walk.
qsizetype markerFrom(QStringView text, char16_t letter, qsizetype from)
{
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    const auto marker = [&](qsizetype comma) { return comma + 2 < n && s[comma + 1] == letter && s[comma + 2] == u','; };
    return charscan::findMark(s, std::max<qsizetype>(from, 0), n, u',', u',', marker);
}

// Where each of the markers ",Q,", ",Z," and ",B," stands in text first, or
// -1, in one walk over its characters (a record without sub-components or
// description would be walked to its end for each).
std::array<qsizetype, 3> firstMarkers(QStringView text)
{
    std::array<qsizetype, 3> first{-1, -1, -1};
    const char16_t* s = text.utf16();
    int missing = 3;
    for (qsizetype i = 0; i + 2 < text.size() && missing > 0; ++i) {
        if (s[i] != u',' || s[i + 2] != u',')
            continue;
        size_t k = 0;
        switch (s[i + 1]) {
        case u'Q': k = 0; break;
        case u'Z': k = 1; break;
        case u'B': k = 2; break;
        default: continue;
        }
        if (first[k] < 0) {
            first[k] = i;
            --missing;
        }
    }
    return first;
}
} // namespace

namespace {

// The places where BtdTrenn cuts a record: each marker (Q, Z, B) found one
// after the other as if the comma each begins with were marked before the
// next is looked for: a marker cannot begin at an earlier one's mark (their
// letters differ), but one whose closing comma is that mark (",Z,Q,") is no
// marker there, and the next of its kind counts.
std::array<qsizetype, 3> cutMarkers(QStringView record)
{
    constexpr std::array<char16_t, 3> Letters{u'Q', u'Z', u'B'};
    std::array<qsizetype, 3> at = firstMarkers(record);
    for (size_t k = 0; k < Letters.size(); ++k) {
        qsizetype& p = at[k];
        while (p >= 0 && std::find(at.begin(), at.begin() + qsizetype(k), p + 2) != at.begin() + qsizetype(k))
            p = markerFrom(record, Letters[k], p + 1);
    }
    return at;
}

} // namespace

bool recordSections(const QString& record, RecordSections& sections)
{
    sections = RecordSections{};
    const std::array<qsizetype, 3> at = cutMarkers(record);
    if (std::all_of(at.begin(), at.end(), [](qsizetype p) { return p < 0; })) {
        sections.identity = record.size();
        return true;
    }
    if (record.contains(SplitMark))
        return false;
    // The record is cut at the first comma of each marker found: the identity
    // before the first, each section from behind its marker up to the next
    // marker's comma. A section whose marker is cut into by the next one
    // (",Q,Z,") is no section.
    sections.identity = *std::min_element(at.begin(), at.end(), [](qsizetype a, qsizetype b) {
        return a >= 0 && (b < 0 || a < b);
    });
    for (size_t k = 0; k < at.size(); ++k) {
        if (at[k] < 0)
            continue;
        qsizetype end = record.size();
        for (const qsizetype other : at)
            if (other > at[k] && other < end)
                end = other;
        if (end - at[k] >= 3)
            sections.section[k] = {at[k] + 3, end - at[k] - 3};
    }
    return true;
}

void BtdTrenn(const QString& record)
{
    auto& w = prog().WorkStr;
    for (int i = Slot::Ident; i <= Slot::B; ++i)
        w[i].clear();
    if (record.isEmpty())
        return;
    RecordSections sections;
    if (!recordSections(record, sections)) {
        splitAtMarks(record, cutMarkers(record));
        return;
    }
    // Cut without a copy of the record.
    constexpr std::array<int, 3> Slots{Slot::Q, Slot::Z, Slot::B};
    w[Slot::Ident] = record.left(sections.identity);
    for (size_t k = 0; k < Slots.size(); ++k) {
        const RecordSections::Place& at = sections.section[k];
        if (at.from < 0)
            continue;
        const QString section = record.mid(at.from, at.size);
        w[Slots[k]] = Slots[k] == Slot::B ? OemToAnsiIfOem(section) : section;
    }
}

void forEachBlockLine(const QString& text, const std::function<void(QStringView)>& line)
{
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype lf = text.indexOf(u'\n', from);
        const bool last = lf < 0;
        if (last)
            lf = text.size();
        qsizetype end = lf;
        if (!last && end > from && text[end - 1] == u'\r')
            --end;
        if (end > from)
            line(QStringView(text).mid(from, end - from));
        from = lf + 1;
    }
}

QStringList blockLines(const QString& text)
{
    QStringList lines;
    forEachBlockLine(text, [&](QStringView l) { lines.append(l.toString()); });
    return lines;
}

void ZerlegBtBlock(QString& text, QStringList& records, int& count)
{
    records.clear();
    records.append(QString()); // element 0 unused
    count = 0;
    componentFileSession().BtSatzNr = 1;
    for (const QString& line : blockLines(text)) {
        records.append(line.trimmed());
        ++count;
    }
    text.clear();
}

namespace {
// A key in one piece: the designation cut or padded to 18 characters, the kind
// letter, and the table's flag behind it unless flag is null.
QString keyText(QStringView designation, QChar kind, QChar flag = QChar())
{
    QString key;
    key.reserve(KeyLength + 1);
    key.append(designation.left(DesignationLength));
    key.resize(DesignationLength, u' ');
    key.append(kind);
    if (!flag.isNull())
        key.append(flag);
    return key;
}
} // namespace

QString designationKey(const QString& designation, QChar kind)
{
    return keyText(designation, kind);
}

bool keySortsBelowFree(const QString& key)
{
    for (QChar c : key)
        if (c.unicode() >= EndeZeichenCode)
            return false;
    return true;
}

qsizetype sectionMark(QStringView text, char16_t letter)
{
    // Commas come a few to an item: the search goes from comma to comma.
    return markerFrom(text, letter, 0);
}

QString identityPart(const QString& record)
{
    const qsizetype q = sectionMark(record, u'Q');
    return q >= 0 ? record.left(q) : record;
}

QStringView identityOf(const QString& record)
{
    const qsizetype q = sectionMark(record, u'Q');
    return q >= 0 ? QStringView(record).first(q) : QStringView(record);
}

namespace {

// The values of the items of one kind, in record order and trimmed, as GetParam
// finds the items one after the other and SetParam removes them; take(value) is
// called for each. The items are read in place (a merge works out the keys of
// every record): an item of the kind is one that starts with its name and "=",
// its value runs to the next comma, and a last item loses an end mark behind
// it. Only a list too long for the list functions' positions goes through
// them, so that they report it. The name is taken as it is written: a text
// made of it for every record whose keys are worked out cost more than the
// walk, and the commas of a few items are found by a plain walk.
template <class Take>
void walkValuesOfKind(QStringView list, QLatin1String item, Take take)
{
    qsizetype start = 0;
    while (true) {
        const qsizetype comma = plainIndexOf(list, u',', start);
        const QStringView piece = list.mid(start, (comma < 0 ? list.size() : comma) - start);
        if (piece.size() > item.size() && piece[item.size()] == u'=' && piece.startsWith(item)) {
            QStringView value = piece.mid(item.size() + 1);
            if (comma < 0 && !value.isEmpty() && value.back() == EndeZeichen)
                value.chop(1);
            take(value.trimmed());
        }
        if (comma < 0)
            return;
        start = comma + 1;
    }
}

template <class Take>
void forEachValueOfKind(QString& identity, QLatin1String item, Take take)
{
    if (identity.size() < 32767) {
        walkValuesOfKind(identity, item, take);
        return;
    }
    const QString name = item;
    while (!identity.isEmpty() && findParamKey(identity, name) >= 0) {
        const QString v = GetParam(identity, name);
        SetParam(identity, name, QString());
        take(QStringView(v));
    }
}

// The same for an identity seen in place (each kind from the whole
// identity): only a list too long for the list functions is copied, for
// them to take its items out.
template <class Take>
void forEachValueOfKind(QStringView identity, QLatin1String item, Take take)
{
    if (identity.size() < 32767) {
        walkValuesOfKind(identity, item, take);
        return;
    }
    QString rest = identity.toString();
    forEachValueOfKind(rest, item, take);
}

// The key of a designation of a kind with the flag behind it; empty for an
// item number that the normaliser rejects.
QString keyOfValue(QStringView value, QChar letter, QChar flag = QChar())
{
    if (letter == u'S') {
        const QString n = SachNrForm(value.toString());
        return isItemNumberError(n) ? QString() : keyText(n, letter, flag);
    }
    return keyText(value, letter, flag);
}

} // namespace

namespace {

void recordKeysCall(const QString& Btd, int Sp, bool MZulangWeg)
{
    ErrPtnr::CallStack(QStringLiteral("[Bauteile_funktionen] Function UmfoBtTsa(Btd$, Sp%, Tsa$(), AnzTsa%(), "
                                      "MZulangWeg As Boolean, Optional Zulang) As Boolean"));
    ErrPtnr::CallStackParam(QStringLiteral("MZulangWeg"), MZulangWeg);
    ErrPtnr::CallStackParam(QStringLiteral("Sp"), Sp);
    ErrPtnr::CallStackParam(QStringLiteral("Btd"), Btd);
}

QChar keyFlag(int Sp)
{
    return Sp == 1 ? u'G' : u'N';
}

} // namespace

bool UmfoBtTsa(const QString& Btd, int Sp, TsaTable& table, bool MZulangWeg, QString* Zulang)
{
    recordKeysCall(Btd, Sp, MZulangWeg);
    auto& col = table.Tsa[Sp];
    for (QString& row : col)
        row.clear();
    table.AnzTsa[Sp] = 0;
    const QChar flag = keyFlag(Sp);
    bool tooLong = false;
    if (Btd.isEmpty())
        return false;
    QString identity = identityPart(Btd);
    QString zulang;
    int rows = 0;
    try {
        const std::pair<const char*, QChar> kinds[] = {{"Typ", u'T'}, {"Yk", u'S'}, {"An", u'A'}};
        for (const auto& [item, letter] : kinds) {
            forEachValueOfKind(identity, QLatin1String(item), [&, item = item, letter = letter](QStringView value) {
                const bool longName = value.size() > DesignationLength;
                if (longName) {
                    SetParam(zulang, QLatin1String(item), value.toString());
                    tooLong = true;
                }
                if (longName && MZulangWeg)
                    return;
                QString key = keyOfValue(value, letter, flag);
                if (key.isEmpty())
                    return;
                if (rows >= MaxKeysPerRecord)
                    throw TarnError(QStringLiteral("Subscript out of range"), ErrNo::SubscriptOutOfRange);
                col[++rows] = std::move(key);
            });
        }
    } catch (const TarnError& e) {
        const int answer = ErrPtnr::OnError(QStringLiteral("Bauteile_funktionen"), QStringLiteral("UmfoBtTsa"), e);
        if (answer == 3)
            throw ProgramEndRequested();
        // A record with more keys than the table holds is not indexed half.
        for (QString& row : col)
            row.clear();
        table.AnzTsa[Sp] = -1;
        return tooLong;
    }
    table.AnzTsa[Sp] = rows;
    if (Zulang && !zulang.isEmpty())
        *Zulang = zulang;
    return tooLong;
}

void takeKeys(const QString& Btd, int Sp, TsaTable& table, const TsaTable& known, int from)
{
    recordKeysCall(Btd, Sp, false);
    auto& col = table.Tsa[Sp];
    const int rows = known.AnzTsa[from];
    const QChar flag = keyFlag(Sp);
    for (int i = 0; i <= MaxKeysPerRecord; ++i) {
        if (i < 1 || i > rows || known.Tsa[from][i].isEmpty()) {
            col[i].clear();
            continue;
        }
        col[i] = known.Tsa[from][i];
        col[i][KeyLength] = flag;
    }
    table.AnzTsa[Sp] = rows;
}

bool recordHasKey(const QString& record, const QString& key)
{
    if (key.size() < KeyLength)
        return false;
    const QChar letter = key[KeyLength - 1];
    const char* item = letter == u'T' ? "Typ" : letter == u'S' ? "Yk" : letter == u'A' ? "An" : nullptr;
    if (!item)
        return false;
    const QStringView identity = identityOf(record);
    const QStringView wanted = QStringView(key).left(KeyLength);
    bool found = false;
    forEachValueOfKind(identity, QLatin1String(item), [&](QStringView value) {
        if (!found) {
            const QString k = keyOfValue(value, letter);
            found = !k.isEmpty() && k == wanted;
        }
    });
    return found;
}

QStringList recordKeys(const QString& record)
{
    return identityKeys(identityOf(record));
}

QStringList identityKeys(QStringView identity)
{
    QStringList keys;
    const std::pair<const char*, QChar> kinds[] = {{"Typ", u'T'}, {"Yk", u'S'}, {"An", u'A'}};
    for (const auto& [item, letter] : kinds) {
        // Each kind from the whole identity, as recordHasKey reads it.
        forEachValueOfKind(identity, QLatin1String(item), [&, letter = letter](QStringView value) {
            QString k = keyOfValue(value, letter);
            if (!k.isEmpty())
                keys << std::move(k);
        });
    }
    return keys;
}
