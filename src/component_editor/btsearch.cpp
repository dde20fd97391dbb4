// The component editor's search on its own: search expressions and whether a
// record holds them, the prefilter of a block, the groups of a restriction,
// the listing of the name index, and the arithmetic of the paged list and of
// an index list printed in columns.
#include "component_editor/btsearch.h"
#include "component_file/btmessages.h"
#include "component_file/btdatei.h"
#include "component_file/btinh.h"
#include "component_file/btlock.h"
#include "component_file/btrecord.h"
#include "component_file/componentfilesession.h"
#include "component_file/dosfile.h"
#include "frame/markers.h"
#include "frame/paramstring.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

// Reads only the unbroken run of digits at the start, so "14a" gives 14 and "a14" gives 0. The
// loop stops at the first non-digit.
int leadingDigits(const QString& s)
{
    int v = 0;
    for (QChar c : s) {
        if (!c.isDigit())
            break;
        v = v * 10 + c.digitValue();
    }
    return v;
}

namespace {

// A page slot filled with EndeZeichen over its whole EntryLength marks a free entry. The index
// walk stops at the first such slot, so slots after it are never read. The string is built once,
// on first use.
const QString& freeEntry()
{
    static const QString e(EntryLength, EndeZeichen);
    return e;
}

} // namespace

// ---------------------------------------------------------------- expressions

SearchExpression prepareSearchExpression(const QString& such, const QString& dataKeys)
{
    SearchExpression out;
    QStringList invalid;
    int textTerms = 0;
    QString rest = such;
    // Each pass cuts one comma-separated piece off rest, so "Bac=14,Text=RES" gives the pieces
    // "Bac=14" and "Text=RES". An empty piece between two commas has no '=' and goes to invalid.
    while (!rest.isEmpty()) {
        const qsizetype comma = rest.indexOf(u',');
        const QString piece = comma < 0 ? rest : rest.left(comma);
        rest = comma < 0 ? QString() : rest.mid(comma + 1);
        const qsizetype eq = piece.indexOf(u'=');
        if (eq <= 0) {
            invalid << piece;
            continue;
        }
        // The value is upper-cased so that it can be compared with upper-cased record text. A
        // value of "?" becomes empty, which searchTermsHold takes as present with any value.
        SearchTerm t{piece.left(eq), piece.mid(eq + 1).toUpper()};
        if (t.value == QLatin1String("?"))
            t.value.clear();
        // Text terms are numbered Text1 and Text2 in their order. A third one ends the preparation
        // at once with message 525 and no terms, before any key is checked.
        if (t.key == QLatin1String("Text")) {
            if (textTerms >= 2) {
                out.message = 525;
                out.terms.clear();
                return out;
            }
            ++textTerms;
            t.key += QString::number(textTerms);
        }
        out.terms.push_back(t);
    }
    const QString allowed = u',' + dataKeys + QStringLiteral(",Text1,Text2,");
    for (auto it = out.terms.begin(); it != out.terms.end();) {
        // Keys are matched against the comma-bracketed list regardless of case. The second look-up
        // accepts a list entry written as key=... The key then takes the list's own spelling, so
        // "bac" becomes "Bac".
        qsizetype at = allowed.indexOf(u',' + it->key + u',', 0, Qt::CaseInsensitive);
        if (at < 0)
            at = allowed.indexOf(u',' + it->key + u'=', 0, Qt::CaseInsensitive);
        if (at < 0) {
            invalid << it->key + u'=' + it->value;
            it = out.terms.erase(it);
            continue;
        }
        it->key = allowed.mid(at + 1, it->key.size());
        ++it;
    }
    // A single bad piece or unknown key fails the whole expression with message 196, and every
    // rejected piece and term is listed.
    if (!invalid.isEmpty()) {
        out.message = 196;
        out.invalid = invalid.join(u',');
        out.terms.clear();
        return out;
    }
    // rebuilt shows the terms in the list's spelling. The {pi} replacement comes after it, so
    // rebuilt keeps the braced key while the terms carry PiMark.
    QStringList rebuilt;
    for (SearchTerm& t : out.terms) {
        rebuilt << t.key + u'=' + t.value;
        if (out.group.isEmpty() && t.key == QLatin1String("Bac"))
            out.group = t.value;
        t.key.replace(QLatin1String("{pi}"), QString(PiMark));
    }
    out.rebuilt = rebuilt.join(u',');
    return out;
}

bool searchTermsHold(const std::vector<SearchTerm>& terms, const QString& identity, const QString& qSection,
                     const QString& description)
{
    // Terms are checked in order and the first that fails gives false. An empty term list holds
    // for any record.
    for (const SearchTerm& t : terms) {
        if (t.key.startsWith(QLatin1String("Text"))) {
            const QString d = description.toUpper();
            // The upper-cased description must contain the value anywhere in it. An empty
            // description fails even when the value is empty.
            if (d.isEmpty() || d.size() < t.value.size() || !d.contains(t.value, Qt::CaseSensitive))
                return false;
            continue;
        }
        // The Q section is asked first and the identity part only when it gives nothing. Only the
        // Q-section value of Bacm and Gec is upper-cased. The value must be a prefix, so "Bac=14"
        // matches "141".
        QString s = GetParam(qSection, t.key);
        if (t.key == QLatin1String("Bacm") || t.key == QLatin1String("Gec"))
            s = s.toUpper();
        if (s.isEmpty())
            s = GetParam(identity, t.key);
        if (s.isEmpty() || !s.startsWith(t.value, Qt::CaseSensitive))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- block prefilter

namespace {

// Whether the upper case of c (as QString::toUpper gives it, which the search
// uses) holds an ASCII character although c is none: ß, ı, ſ, the Latin
// ligatures and a few more. Looked up once per character.
bool upperSpellsAscii(char16_t c)
{
    if (c < 0x80)
        return false;
    // Half of a pair: not decided one unit at a time; counted as such a character.
    if (QChar::isSurrogate(c))
        return true;
    // One entry per UTF-16 code unit, filled lazily. Values 1 and 2 keep the answer, so toUpper
    // runs at most once for each unit.
    static std::array<quint8, 65536> known{}; // 0 not looked up, 1 no, 2 yes
    quint8& k = known[c];
    if (k == 0) {
        const QString upper = QString(QChar(c)).toUpper();
        k = std::any_of(upper.begin(), upper.end(), [](QChar u) { return u.unicode() < 0x80; }) ? 2 : 1;
    }
    return k == 2;
}

bool textTerm(const SearchTerm& t)
{
    return t.key.startsWith(QLatin1String("Text"));
}

// Longer than the item functions take (they fail on such a record).
constexpr qsizetype LongestItemList = 32767;

} // namespace

BlockPrefilter::BlockPrefilter(const std::vector<SearchTerm>& terms)
{
    for (const SearchTerm& t : terms) {
        // A braced key is read up to its closing brace, and fails without one.
        if (t.key.startsWith(u'{')) {
            mNeedles.clear();
            return;
        }
        if (textTerm(t) || t.value.isEmpty())
            continue;
        // Only values that are wholly ASCII with no lower-case letter become needles. They are
        // matched case-sensitively against the block, which folded has upper-cased.
        const bool asciiUpper = std::all_of(t.value.begin(), t.value.end(), [](QChar c) {
            return c.unicode() < 0x80 && !(c >= u'a' && c <= u'z');
        });
        if (asciiUpper)
            mNeedles.emplace_back(t.value, Qt::CaseSensitive);
    }
}

QString BlockPrefilter::folded(const QString& text) const
{
    // Without needles, or for a text of 32767 units or more, the result is the null string, and
    // every part passes.
    if (mNeedles.empty() || text.size() >= LongestItemList)
        return QString();
    // Any character other than ASCII that could turn into ASCII letters lets
    // the text through.
    QString upper(text.size(), Qt::Uninitialized);
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    char16_t* out = reinterpret_cast<char16_t*>(upper.data());
    unsigned wide = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = in[i];
        // The unsigned subtraction turns the a to z test into one compare, because units below 'a'
        // wrap to large values. Only those letters shift by 32, and each position keeps its index.
        out[i] = char16_t(unsigned(c - u'a') < 26u ? c - 32 : c);
        wide |= c;
    }
    // wide reaches 0x80 only when some unit is not ASCII. Only then does the slower lookup per
    // character run.
    if (wide >= 0x80)
        for (qsizetype i = 0; i < text.size(); ++i)
            if (upperSpellsAscii(in[i]))
                return QString();
    return upper;
}

bool BlockPrefilter::holds(QStringView part) const
{
    // Every needle must occur in the part, and the first one missing gives false.
    for (const QStringMatcher& n : mNeedles)
        if (n.indexIn(part) < 0)
            return false;
    return true;
}

std::pair<int, int> searchGroupRange(const QString& r)
{
    // Example: an empty restriction gives 1 to 99, "7" gives 70 to 79, and "141" reads "14" and
    // gives 14 to 14. A non-digit start such as "x" gives 0 to 9.
    if (r.isEmpty())
        return {1, 99};
    if (r.size() == 1) {
        const int v = leadingDigits(r);
        return {10 * v, 10 * v + 9};
    }
    const int g = leadingDigits(r.left(2));
    return {g, g};
}

// ---------------------------------------------------------------- name index

IndexListing listNameIndex(const QString& bdir, int kind, QChar letter, const QString& prefix, bool contains,
                           const QString& group, const std::function<bool()>& poll)
{
    IndexListing out;
    const ComponentFileSession& session = componentFileSession();
    // The walk has three levels. The top page comes from the session (the Ext page for kind 2).
    // Second-level pages are named by the last two characters of a top entry. Leaf pages under
    // bdir\i are named by characters 20 and 21 and the last two characters of a second-level
    // entry.
    const QString top = (kind == 2 ? session.InhSeiteExt : session.InhSeiteInt)[0];
    const QString ssDir = secondLevelFolder(kind);
    const qsizetype L = prefix.size();
    // The listing reads into its own pages: the file's page cache keeps what
    // the look-ups loaded there.
    auto read = [&](const QString& file, QString& page) {
        page.clear();
        // A missing file, a failed locked read or an unsound page ends the listing with ok false.
        // Damage is reported only for a missing file or for a page that was read but is unsound.
        if (fileSize(file) < 0 || !lockedReadWhole(file, bdir, kind, page) || !indexPageIsSound(page)) {
            if (fileSize(file) < 0 || (!page.isEmpty() && !indexPageIsSound(page)))
                reportDamagedComponentFile(file);
            out.ok = false;
            return false;
        }
        return true;
    };
    for (int i = 0; i < EntriesPerPage && top.size() >= (i + 1) * EntryLength; ++i) {
        const QString e = top.mid(i * EntryLength, EntryLength);
        if (e == freeEntry())
            break;
        // Outside contains mode, entries whose leading L characters sort before the prefix are
        // skipped. The walk treats the pages as sorted.
        if (!contains && prefix > e.left(L))
            continue;
        QString second;
        if (!read(ssDir + u'\\' + e.right(2), second))
            return out;
        for (int j = 0; j < EntriesPerPage; ++j) {
            // poll is asked before each second-level slot. Stopping keeps the entries listed so
            // far.
            if (poll && poll()) {
                out.stopped = true;
                return out;
            }
            const QString s = second.mid(j * EntryLength, EntryLength);
            if (s == freeEntry())
                break;
            if (!contains && prefix > s.left(L))
                continue;
            QString leaf;
            if (!read(bdir + QStringLiteral("\\i\\") + s.mid(20, 2) + u'\\' + s.right(2), leaf))
                return out;
            // A leaf page whose first entry already sorts past the prefix ends the whole listing,
            // not just this page.
            if (!contains && leaf.left(L) > prefix)
                return out;
            for (int k = 0; k < EntriesPerPage; ++k) {
                const QString l = leaf.mid(k * EntryLength, EntryLength);
                if (l == freeEntry())
                    break;
                // The character after the designation must equal letter. The five characters from
                // 19 are the block address, which must start with group; an empty group accepts
                // every entry.
                if (l.at(DesignationLength) != letter || !l.mid(19, 5).startsWith(group))
                    continue;
                const QString designation = l.left(DesignationLength);
                if (contains ? !designation.contains(prefix) : designation.left(L) != prefix)
                    continue;
                out.entries.emplace_back(designation, l.mid(19, 5));
            }
        }
    }
    return out;
}

// ---------------------------------------------------------------- paging arithmetic

int pagedScale(qint32 count, int rows, int scale)
{
    // Example: count 100020 and rows 20 give d = 100000, then 50000, then 25000, so the scale is
    // 4. When every row fits, the given scale stays.
    if (count <= rows)
        return scale;
    scale = 1;
    for (qint32 d = count - rows; d >= 32768; d /= 2)
        scale *= 2;
    return scale;
}

int pagedBarMaximum(qint32 count, int rows, int scale, int minimum)
{
    if (count < rows)
        return minimum;
    // Example: count 100020, rows 20, scale 4 and minimum 1 give 100004 / 4 + 0 = 25001. A count
    // equal to rows gives the minimum.
    const double v = double(count - rows + scale) / double(scale) + minimum - 1;
    return int(std::nearbyint(v)); // a half goes to the even neighbour
}

IndexPrintLayout indexPrintLayout(qint32 entries, int charsPerLine, int linesPerPage)
{
    IndexPrintLayout out;
    // A narrow page still prints one column (no gap to divide then).
    out.cols = std::max(1, (charsPerLine + 3) / 27);
    out.gap = out.cols > 1 ? (charsPerLine + 3 - 24 * out.cols) / (out.cols - 1) : 0;
    linesPerPage = std::max(1, linesPerPage);
    out.perPage = linesPerPage * out.cols;
    out.places.reserve(size_t(std::max<qint32>(entries, 0)));
    for (qint32 j = 0; j < entries; ++j) {
        const int page = int(j / out.perPage);
        const int k = int(j % out.perPage);
        out.places.push_back({page, k % linesPerPage, (k / linesPerPage) * (out.gap + 24)});
    }
    // The count goes to the page's last slot, which is free whenever that page is not full. A
    // count that is an exact multiple of perPage, zero included, leaves countPage at -1.
    if (entries % out.perPage != 0) {
        out.countPage = int(entries / out.perPage);
        out.countLine = linesPerPage - 1;
        out.countColumn = (out.cols - 1) * (out.gap + 24);
    }
    return out;
}
