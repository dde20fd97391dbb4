// Fuzz target: the fast paths of a run against their plain twins. Each fast
// path answers a question that a plain function of the program answers too,
// and must answer it alike, exceptions included:
//
//   - the key index of a parameter string (findParamKey, GetParam of a string
//     that owns its characters) and the search (findParamKeyByScan, GetParam
//     of the same characters held raw, which are never indexed), also after
//     the string changed in place and after the index was begun, ended or
//     forgotten as a run does;
//   - the look-up of several keys in one pass (lookUpParams) and GetParam;
//   - the removal of several keys in one pass (removeParams) and SetParam,
//     and the copy without them behind other text (appendWithoutParams);
//   - the values of every item of a key in one pass (paramValues) and GetParam
//     asked again after SetParam took out each item read;
//   - the lines of qpo as a pass keeps them (QpoLines::appendWritten) and as
//     the file written from them reads back (QpoLines::read), each line's
//     bytes, quantity, kind, split into the work strings and the rest against
//     the line's text, PosTrenn and GetParam;
//   - the sections of a qpo line as views into its text (QpoLines::sections)
//     and its split into the work strings, its length and the search of its
//     text against the text;
//   - the progress line of the totals in one piece (progressLine) and its
//     three fields (progressField);
//   - the keys of a component record worked out once and handed on (takeKeys)
//     and worked out anew (UmfoBtTsa), and the keys of a record (recordKeys)
//     against the test of one key (recordHasKey);
//   - the results of a position grown item by item in room taken ahead
//     (appendResult), values and keys quoted from the results themselves
//     included, against the plain join of the same items;
//   - a text record of a page made at once (appendPrText) against its
//     fields;
//   - a leading number worked out from its digits (readLeadingNumber) and
//     converted by the library (readLeadingNumberByConversion), to the bit,
//     for every value of the line and the line itself;
//   - the Windows-1252 bytes of a text written many characters at a time
//     (appendAnsi) and character by character, and the text of bytes read
//     many at a time (fromAnsi) and byte by byte;
//   - the cell records of a line of the result file written straight as its
//     bytes (appendSylkLine) and as text (SylkZeile) turned into bytes, the
//     cursor after them included.
//
// The input is text (Windows-1252, as the files hold it): its lines are the
// parameter strings, qpo lines and records; the keys are the keys of their
// items, the lines themselves when short, and a few of every list. A
// difference ends the process with a message, so that the driver keeps the
// input.
#include "app/links.h"
#include "calculation/calcinterface.h"
#include "component_file/btrecord.h"
#include "component_file/btsuch.h"
#include "frame/codepage.h"
#include "frame/errors.h"
#include "frame/interaction.h"
#include "frame/leadingnumber.h"
#include "frame/numbers.h"
#include "common/paramkeyscan.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/programscope.h"
#include "frame/scopedcache.h"
#include "frame/workslots.h"
#include "position_line/posline.h"
#include "printing/pagestream.h"
#include "qlist/qslaufloesen.h"
#include "qlist/qslfile.h"
#include "report/linefacts.h"
#include "report/qpolines.h"
#include "report/reportstate.h"
#include "report/reporttext.h"
#include "report/sylk.h"
#include "report/totals.h"

#include <QDir>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>

namespace {

[[noreturn]] void differ(const char* what, const QString& list, const QString& key, const QString& fast,
                         const QString& plain)
{
    std::fprintf(stderr, "fastpaths: %s differ\n  list: %s\n  key: %s\n  fast: %s\n  plain: %s\n", what,
                 list.left(300).toUtf8().constData(), key.left(100).toUtf8().constData(),
                 fast.left(300).toUtf8().constData(), plain.left(300).toUtf8().constData());
    std::abort();
}

// What a question gave: its answer, or the exception it threw. Held as it
// came: every check asks thousands of questions, and text made of each
// answer cost more than the answers.
struct Outcome {
    QString answer;
    const char* thrown = nullptr; // the kind of exception, or none
    QString what;                 // the text of a standard exception

    bool operator==(const Outcome& o) const
    {
        return (thrown == nullptr) == (o.thrown == nullptr) &&
               (thrown ? std::strcmp(thrown, o.thrown) == 0 && what == o.what : answer == o.answer);
    }
    QString text() const
    {
        return thrown ? QStringLiteral("throws ") + QString::fromLatin1(thrown) + what : QStringLiteral("= ") + answer;
    }
};

template <class Question>
Outcome outcome(Question&& question)
{
    try {
        return {question(), nullptr, QString()};
    } catch (const OverflowError&) {
        return {QString(), "overflow", QString()};
    } catch (const InvalidArgumentError&) {
        return {QString(), "invalid argument", QString()};
    } catch (const std::exception& e) {
        return {QString(), "", QString::fromUtf8(e.what())};
    }
}

template <class Fast, class Plain>
void same(const char* what, const QString& list, const QString& key, Fast&& fast, Plain&& plain)
{
    const Outcome a = outcome(fast);
    const Outcome b = outcome(plain);
    if (!(a == b))
        differ(what, list, key, a.text(), b.text());
}

QString number(qsizetype n)
{
    return QString::number(n);
}

// The same characters held raw: such a string is never indexed.
QString unindexed(const QString& list)
{
    return QString::fromRawData(list.constData(), list.size());
}

// A key the one-pass functions take: not blank (a blank key ends the keys
// of SetParam), no brace key, no "," or "=".
bool plainKey(const QString& key)
{
    return !key.trimmed().isEmpty() && key.front() != u'{' && !key.contains(u',') && !key.contains(u'=');
}

QStringList keysOf(const QStringList& lines)
{
    std::set<QString> keys{QStringLiteral("Stck"), QStringLiteral("Qm"), QStringLiteral("Err"), QStringLiteral("Typ"),
                           QStringLiteral("Bac"), QStringLiteral("A"), QStringLiteral("A="), QStringLiteral("A,B"),
                           QStringLiteral("{Bez")};
    for (const QString& line : lines) {
        if (line.size() <= 20)
            keys.insert(line);
        for (const QString& item : line.split(u',')) {
            const qsizetype eq = item.indexOf(u'=');
            if (eq > 0 && keys.size() < 64)
                keys.insert(item.left(eq));
        }
    }
    return QStringList(keys.begin(), keys.end());
}

// The key index against the search: several rounds, so that the string is
// indexed; between them the string changes in place, and the indexes are
// forgotten or a run begins and ends them, as the input says.
void keyIndexAgainstScan(const QString& line, const QStringList& keys, uint8_t steer)
{
    QString list = line;
    list.reserve(line.size() + 16); // room to change it in place
    for (int round = 0; round < 8; ++round) {
        for (const QString& key : keys) {
            same("findParamKey and the scan", list, key, [&] { return number(findParamKey(list, key)); },
                 [&] { return number(findParamKeyByScan(list, key)); });
            same("GetParam indexed and raw", list, key, [&] { return GetParam(list, key); },
                 [&] { return GetParam(unindexed(list), key); });
        }
        if (round == 4 && !list.isEmpty())
            list[(steer * 31) % list.size()] = QChar(steer % 2 ? u',' : u'=');
        if (round == 5)
            list.append(QStringLiteral(",Typ=1"));
        if (round == 6 && (steer & 4))
            keyIndexCache().invalidate();
        if (round == 6 && (steer & 8)) {
            keyIndexCache().begin();
            keyIndexCache().end();
        }
    }
}

void lookUpAgainstGetParam(const QString& list, const QStringList& keys)
{
    std::vector<ParamLookUp> lookUps;
    for (const QString& key : keys)
        if (plainKey(key) && lookUps.size() < 32)
            lookUps.push_back({key, QStringView()});
    if (!lookUpParams(list, lookUps.data(), lookUps.size()))
        return;
    for (const ParamLookUp& l : lookUps) {
        const QString key = l.key.toString();
        same("lookUpParams and GetParam", list, key, [&] { return l.value.toString(); },
             [&] { return GetParam(list, key); });
    }
}

// The values of every item of a key in one pass (paramValues) against GetParam
// asked again after SetParam took out each item read.
void valuesAgainstGetParam(const QString& list, const QStringList& keys)
{
    if (list.size() > LookedUpLength)
        return;
    for (const QString& key : keys) {
        if (!plainKey(key))
            continue;
        same("paramValues and GetParam with SetParam", list, key, [&] { return paramValues(list, key).join(u'\n'); },
             [&] {
                 QStringList values;
                 QString rest = list;
                 for (QString v = GetParam(rest, key); !v.isEmpty(); v = GetParam(rest, key)) {
                     values << v;
                     SetParam(rest, key, QString());
                 }
                 return values.join(u'\n');
             });
    }
}

void removalAgainstSetParam(const QString& list, const QStringList& keys)
{
    for (qsizetype from = 0; from < keys.size(); from += 3) {
        QStringList some;
        std::vector<QStringView> views;
        for (qsizetype k = from; k < keys.size() && some.size() < 3; ++k)
            if (plainKey(keys[k]))
                some << keys[k];
        for (const QString& k : some)
            views.push_back(k);
        if (some.isEmpty())
            continue;
        QString removed = list;
        bool done = false;
        switch (views.size()) {
        case 1: done = removeParams(removed, {views[0]}); break;
        case 2: done = removeParams(removed, {views[0], views[1]}); break;
        default: done = removeParams(removed, {views[0], views[1], views[2]}); break;
        }
        if (!done)
            continue;
        same("removeParams and SetParam", list, some.join(u','), [&] { return removed; },
             [&] {
                 QString set = list;
                 SetParam(set, some.join(u','), QString());
                 return set;
             });
        // The one-walk copy behind text already there gives the same list.
        const QString before = QStringLiteral("head,");
        QString appended = before;
        switch (views.size()) {
        case 1: done = appendWithoutParams(appended, list, {views[0]}); break;
        case 2: done = appendWithoutParams(appended, list, {views[0], views[1]}); break;
        default: done = appendWithoutParams(appended, list, {views[0], views[1], views[2]}); break;
        }
        if (done)
            same("appendWithoutParams and removeParams", list, some.join(u','),
                 [&] { return appended; }, [&] { return before + removed; });
    }
}

QString workStrings(const QString& Stc)
{
    const auto& w = prog().WorkStr;
    QString all = Stc;
    for (int slot = Slot::Ident; slot <= Slot::R; ++slot)
        all += QChar(0x1F) + (w[slot].isNull() ? QStringLiteral("(null)") : w[slot]);
    return all;
}

// The sections of a line as views into its text against its split into the
// work strings, and its length and the search of its text against the text.
void sectionsAgainstSplit(const QpoLines& lines, qsizetype i, const QString& text)
{
    same("length and the text's size", text, QString(), [&] { return number(lines.length(i)); },
         [&] { return number(text.size()); });
    for (const char* needle : {"Err=", "Warn=", "=", ","})
        same("contains and the text's search", text, QString::fromLatin1(needle),
             [&] { return number(lines.contains(i, QLatin1StringView(needle))); },
             [&] { return number(text.contains(QLatin1StringView(needle))); });
    QString held;
    std::array<QStringView, 8> parts;
    if (!lines.sections(i, held, parts))
        return;
    same("sections and split", text, QString(),
         [&] {
             // What the views give, in the shape of the work strings.
             auto& w = prog().WorkStr;
             for (int slot = Slot::Ident; slot <= Slot::R; ++slot)
                 w[slot] = parts[size_t(slot - Slot::Ident + 1)].toString();
             return workStrings(parts[0].toString());
         },
         [&] {
             QString Stc;
             lines.split(i, Stc);
             return workStrings(Stc);
         });
}

// The progress line of the totals made in one piece against its three fields.
void progressLineAgainstFields(const QByteArray& bytes)
{
    std::array<double, 3> totals{};
    for (size_t k = 0; k < totals.size(); ++k) {
        if (bytes.size() < qsizetype(8 * (k + 1)))
            break;
        std::memcpy(&totals[k], bytes.constData() + 8 * k, 8);
    }
    // Also the plain totals the runs have: whole and half numbers around the sizes.
    for (double& t : totals)
        for (const double v : {t, std::trunc(t / 1e3) + 0.5, -t / 7})
            same("progressLine and progressField", QString::number(v, 'g', 17), QString(),
                 [&] { return progressLine(v, totals[1], totals[2]); },
                 [&] { return progressField(v) + progressField(totals[1]) + progressField(totals[2]); });
}

// A text record of a page at a place (a negative one throws), made at once
// and field by field behind what the page buffer holds already; what the
// buffer holds after a throw is compared too.
void pageTextRecordAgainstItsFields(const QString& text, const QByteArray& before)
{
    for (const int32_t x : {int32_t(text.size() % 977), int32_t(-1 - before.size())}) {
        const int32_t y = int32_t(before.size()) * 1440 - 2;
        QByteArray one = before;
        QByteArray fields = before;
        same("appendPrText and its fields", text, QString::number(x),
             [&] {
                 appendPrText(one, x, y, text);
                 return QString::fromLatin1(one.toHex());
             },
             [&] {
                 fields += '3';
                 appendPrLong4(fields, x);
                 appendPrLong4(fields, y);
                 appendPrStr4(fields, text);
                 return QString::fromLatin1(fields.toHex());
             });
        if (one != fields)
            differ("appendPrText and its fields after a throw", text, QString::number(x),
                   QString::fromLatin1(one.toHex()), QString::fromLatin1(fields.toHex()));
    }
}

// The records of a line written straight as the result file's bytes against
// the bytes of its text records, under formats, moves and alignments the
// steering byte picks, at a cursor that may run beyond its 16 bits; the
// cursor after them too.
void sylkBytesAgainstText(const QString& line, uint8_t steer)
{
    static const int formats[] = {-1, 0, 1, 2, 3, 4, 5, 9};
    static const char* const aligns[] = {"", "C", "R", "L;x"};
    const int fmt = formats[steer % 8];
    const QString align = QString::fromLatin1(aligns[(steer >> 3) % 4]);
    const int rowAdd = (steer >> 5) % 3;
    const int colAdd = int(line.size() % 3) - 1;
    const int16_t y = steer & 0x80 ? int16_t(32766) : int16_t(1 + line.size() % 50);
    const int16_t x = int16_t(1 + steer % 20);
    auto cursor = [] {
        const ReportState& s = reportState();
        return QStringLiteral(" at %1,%2 max %3").arg(s.SlkY).arg(s.SlkX).arg(s.SlkXMax);
    };
    auto start = [&] {
        reportState().SlkY = y;
        reportState().SlkX = x;
        reportState().SlkXMax = int16_t(steer % 7);
    };
    same("appendSylkLine and the text's records", line, QString::number(fmt) + align,
         [&] {
             start();
             QByteArray bytes = QByteArrayLiteral("head");
             appendSylkLine(bytes, line, rowAdd, colAdd, fmt, align);
             return QString::fromLatin1(bytes.toHex()) + cursor();
         },
         [&] {
             start();
             const QByteArray bytes = "head" + toAnsi(SylkZeile(line, rowAdd, colAdd, fmt, align));
             return QString::fromLatin1(bytes.toHex()) + cursor();
         });
}

// The lines a pass keeps against the file written from them, and each
// line's answers against the plain functions of its text.
void qpoLinesAgainstTheFile(const QStringList& texts, const QString& file)
{
    QpoLines kept;
    {
        QslLineWriter out;
        if (!out.open(file))
            std::abort();
        for (const QString& text : texts) {
            out.writeLine(text);
            (void)kept.appendWritten(text); // what it kept is compared with the file
        }
        out.close();
    }
    QpoLines read;
    QString error;
    if (!read.read(file, error))
        std::abort();
    if (kept.size() != read.size())
        differ("kept and read qpo sizes", texts.join(u'|'), QString(), number(kept.size()), number(read.size()));
    for (qsizetype i = 0; i < read.size(); ++i) {
        const QString text = read.line(i);
        same("kept and read line", text, QString(), [&] { return kept.line(i); }, [&] { return text; });
        same("kept and read file bytes", text, QString(),
             [&] { return kept.narrow(i) ? QString::fromLatin1(kept.fileBytes(i)) : QStringLiteral("(wide)"); },
             [&] { return read.narrow(i) ? QString::fromLatin1(read.fileBytes(i)) : QStringLiteral("(wide)"); });
        for (const QpoLines* lines : {&kept, &read}) {
            same("quantity", text, QString(), [&] { return QString::number(lines->quantity(i), 'g', 17); },
                 [&] { return QString::number(numParam(text, QStringLiteral("Stck")), 'g', 17); });
            same("Qm", text, QString(), [&] { return number(int(lines->qm(i))); },
                 [&] {
                     const QString qm = GetParam(text, QStringLiteral("Qm"));
                     return number(qm.isEmpty() ? 0 : qm == QLatin1String("Qsl") ? 1 : qm == QLatin1String("Ende") ? 2 : 3);
                 });
            same("unexpanded sub-list", text, QString(), [&] { return number(lines->unexpandedSubList(i)); },
                 [&] { return number(isUnexpandedSubList(text)); });
            same("split and PosTrenn", text, QString(),
                 [&] {
                     QString Stc;
                     lines->split(i, Stc);
                     return workStrings(Stc);
                 },
                 [&] {
                     QString Stc;
                     PosTrenn(text, Stc);
                     return workStrings(Stc);
                 });
            sectionsAgainstSplit(*lines, i, text);
        }
    }
}

QString column(const TsaTable& t, int sp)
{
    QString all = number(t.AnzTsa[size_t(sp)]);
    for (const QString& row : t.Tsa[size_t(sp)])
        all += u'|' + row;
    return all;
}

void recordKeysAgainstTheirWorking(const QString& record)
{
    TsaTable known;
    (void)UmfoBtTsa(record, 1, known, false); // the keys are compared, not the lengths
    for (int sp = 1; sp <= 2; ++sp) {
        same("takeKeys and UmfoBtTsa", record, number(sp),
             [&] {
                 TsaTable taken;
                 takeKeys(record, sp, taken, known, 1);
                 return column(taken, sp);
             },
             [&] {
                 TsaTable worked;
                 (void)UmfoBtTsa(record, sp, worked, false);
                 return column(worked, sp);
             });
    }
    QStringList keys;
    try {
        keys = recordKeys(record);
    } catch (const std::exception&) {
        return; // recordHasKey meets the same list
    }
    for (const QString& key : keys)
        same("recordKeys and recordHasKey", record, key, [&] { return QStringLiteral("true"); },
             [&] { return recordHasKey(record, key) ? QStringLiteral("true") : QStringLiteral("false"); });
    for (qsizetype k = 0; k < known.AnzTsa[1] && k < MaxKeysPerRecord; ++k) {
        const QString key = known.Tsa[1][size_t(k + 1)];
        same("recordHasKey and recordKeys", record, key,
             [&] { return recordHasKey(record, key) ? QStringLiteral("true") : QStringLiteral("false"); },
             [&] { return keys.contains(key.left(KeyLength)) ? QStringLiteral("true") : QStringLiteral("false"); });
    }
}

void resultsAgainstTheirJoin(const QString& line, const QStringList& keys)
{
    QString& r = prog().WorkStr[Slot::R];
    // The results begin as a copy of the line: the first item leaves the line as it is.
    r = line;
    QString plain = line;
    int i = 0;
    for (const QString& key : keys) {
        // A value quoted from the results doubles them: a few times are enough
        // to move them to new room again and again, for a line of any length;
        // results of hundreds of kilobytes only made every input slow under
        // the sanitizers.
        if (r.size() > 4 * line.size() + 512)
            break;
        // A copy of its own: the results hold their characters alone, and an
        // item that needs more room moves them.
        const QString before(r.constData(), r.size());
        if (i % 2 == 1)
            r.squeeze();
        switch (i++ % 4) {
        case 0:
            appendResult(key, line);
            plain += u',' + key + u'=' + line;
            break;
        case 1:
            appendResult(key, r);
            plain += u',' + key + u'=' + before;
            break;
        case 2:
            appendResult(r, key);
            plain += u',' + before + u'=' + key;
            break;
        default:
            appendResult(key, QString());
            plain += u',' + key + u'=';
            break;
        }
        if (r != plain)
            differ("results and their join", line, key, r, plain);
    }
    r.clear();
}

// Identities of one designation text have the same search keys; a
// designator item added never changes the text.
void searchTextAgainstKeys(const QString& a, const QString& b)
{
    const QString withDesignator = a + QStringLiteral(",Sl=R1");
    for (const QString* other : {&b, &withDesignator}) {
        const QString textA = componentSearchText(a);
        const QString textB = componentSearchText(*other);
        if (textA.isNull() || textA != textB) {
            if (other == &withDesignator && !textA.isNull() && !textB.isNull())
                differ("search text and a designator", a, *other, textA, textB);
            continue;
        }
        same("search text and search keys", a, *other, [&] { return componentSearchKeys(a).join(u'|'); },
             [&] { return componentSearchKeys(*other).join(u'|'); });
    }
}

// The bits of a double, so that the sign of a zero and a NaN count too.
QString bitsOf(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return QString::number(bits, 16);
}

// Every value of the line (what follows each "=" or "/"), and the line.
void numbersAgainstTheirConversion(const QString& line)
{
    const QStringView all(line);
    for (qsizetype i = -1; i < all.size(); ++i) {
        if (i >= 0 && all[i] != u'=' && all[i] != u'/')
            continue;
        const QStringView text = all.sliced(i + 1);
        same("a leading number and its conversion", line, text.left(40).toString(),
             [&] { return bitsOf(readLeadingNumber(text)); },
             [&] { return bitsOf(readLeadingNumberByConversion(text)); });
    }
}

void codePageAgainstOneByOne(const QString& line, const QByteArray& bytes)
{
    QByteArray whole, single;
    appendAnsi(whole, line);
    for (qsizetype i = 0; i < line.size(); ++i)
        appendAnsi(single, QStringView(line).sliced(i, 1));
    if (whole != single)
        differ("appendAnsi and one by one", line, QString(), QString::fromLatin1(whole.toHex()),
               QString::fromLatin1(single.toHex()));
    QString oneByOne;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        oneByOne += fromAnsi(bytes.sliced(i, 1));
    const QString text = fromAnsi(bytes);
    if (text != oneByOne)
        differ("fromAnsi and one by one", text, QString(), text, oneByOne);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A Program gets its folders' states through the program's links; the
    // error handler's protocols go to a folder of the target's own.
    static const LinkSet links = wireLinks();
    static const LinkSet::Installation linksInstalled(links);
    static ProgramScope scope;
    static QTemporaryDir dir;
    static BatchInteraction ui;
    static const bool installed = [] {
        prog().ui = &ui;
        prog().ProgramFile = dir.filePath(QStringLiteral("tarn"));
        prog().WorkStr[Slot::Tp2] = dir.path();
        return true;
    }();
    (void)installed;
    ui.logged.clear();
    if (size > 70000)
        return 0;
    const QString text = fromAnsi(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QStringList lines = text.split(u'\n');
    const QStringList keys = keysOf(lines);
    const uint8_t steer = size > 0 ? data[size - 1] : 0;
    for (const QString& line : lines) {
        keyIndexAgainstScan(line, keys, steer);
        lookUpAgainstGetParam(line, keys);
        removalAgainstSetParam(line, keys);
        valuesAgainstGetParam(line, keys);
        recordKeysAgainstTheirWorking(line);
        resultsAgainstTheirJoin(line, keys);
        numbersAgainstTheirConversion(line);
        sylkBytesAgainstText(line, steer);
    }
    codePageAgainstOneByOne(text, QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (qsizetype i = 0; i < lines.size(); ++i)
        searchTextAgainstKeys(lines[i], lines[(i + 1) % lines.size()]);
    qpoLinesAgainstTheFile(lines, dir.filePath(QStringLiteral("qpo")));
    progressLineAgainstFields(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    // The input as UTF-16 too, for characters beyond the code page.
    const QString wide(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));
    QByteArray before;
    for (const QString& page : {text, wide}) {
        pageTextRecordAgainstItsFields(page, before);
        before = QByteArray(qsizetype(steer % 7), '3');
    }
    for (const QString& line : lines)
        pageTextRecordAgainstItsFields(line, before);
    return 0;
}
