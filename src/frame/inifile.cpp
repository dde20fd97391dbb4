/*
 * Keeps an ini file as a list of its text lines, together with the line ending it found and
 * whether its last line ended. Lookups scan those lines case-insensitively, and the first matching
 * section or key wins. Edits change, insert or erase single lines, so comments, order and other
 * keys stay. GetProfileStr answers from the copy held in prog().IniMemory when its path matches,
 * and otherwise loads the file. WriteProfileStr always loads, edits and saves the whole file, and
 * saving replaces a held copy of the same path so later reads see the change.
 */
#include "frame/inifile.h"
#include "frame/codepage.h"
#include "frame/errors.h"
#include "frame/errptnr.h"
#include "frame/inputfile.h"
#include "frame/paths.h"
#include "frame/program.h"

#include "frame/outputfiles.h"

#include <QFile>

IniStore::IniStore(QString path) : mPath(std::move(path)) {}

void IniStore::load()
{
    // Cleared first, so a missing file leaves an empty store. mEol and mFinalEol then keep their
    // earlier values, which for a new store are "\r\n" and a final end.
    mLines.clear();
    const InputFile in = readInputFile(nativePath(mPath));
    if (in.state == InputFile::State::Refused)
        throw TarnError(in.problem, ErrNo::PathFileAccess);
    if (!in.read())
        return;
    const QString all = fromAnsi(in.bytes);
    // Any CRLF, or no line break at all (an empty file, say), gives "\r\n"; "a\nb\n" gives "\n".
    mEol = all.contains(QLatin1String("\r\n")) || !all.contains(u'\n') ? QStringLiteral("\r\n") : QStringLiteral("\n");
    mFinalEol = all.isEmpty() || all.endsWith(u'\n');
    QString normalized = all;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // "a\r\nb\r\n" becomes "a\nb\n" and splits into "a", "b", "". A lone "\r" stays inside its
    // line's text.
    mLines = normalized.split(u'\n');
    // Only the one empty piece left by the final break goes, so "a\n\n" keeps "a" and a blank
    // line.
    if (mFinalEol && !mLines.isEmpty() && mLines.back().isEmpty())
        mLines.removeLast();
}

QString IniStore::text() const
{
    // Reverses load: "a", "b" with "\r\n" and a final end give "a\r\nb\r\n"; no lines give "".
    QString out = mLines.join(mEol);
    if (!mLines.isEmpty() && mFinalEol)
        out += mEol;
    return out;
}

void IniStore::save() const
{
    QString error;
    if (!replaceFile(nativePath(mPath), toAnsi(text()), &error))
        throw TarnError(QStringLiteral("Cannot write %1: %2").arg(nativePath(mPath), error), ErrNo::PathFileAccess);
    // A copy held in memory follows the file it was read from.
    std::shared_ptr<IniStore>& held = prog().IniMemory;
    // Only another store of the exact same path string is replaced; when the held copy saves
    // itself, nothing needs replacing.
    if (held && held.get() != this && held->path() == mPath)
        held = std::make_shared<IniStore>(*this);
}

// "  [ Main ] ;x" is a header named "Main": text after the first ']' is ignored, and a '[' line
// without ']' is no header.
static bool isHeader(const QString& line, QString* name = nullptr)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return false;
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return false;
    if (name)
        *name = t.mid(1, close - 1).trimmed();
    return true;
}

// Lines before the first header belong to no section and are never found.
int IniStore::findSection(const QString& section) const
{
    QString name;
    for (int i = 0; i < mLines.size(); ++i)
        if (isHeader(mLines[i], &name) && name.compare(section.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// For the last section this is mLines.size().
int IniStore::sectionEnd(int header) const
{
    int i = header + 1;
    while (i < mLines.size() && !isHeader(mLines[i]))
        ++i;
    return i;
}

// Blank and ';' lines carry no key. A line without '=' is a key with an empty value. 'name = "a
// b"' gives name and a b; quotes are stripped only as a matching pair of at least two characters.
bool IniStore::splitKeyLine(const QString& line, QString& key, QString& value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';'))
        return false;
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0) {
        key = t;
        value.clear();
        return true;
    }
    key = t.left(eq).trimmed();
    value = t.mid(eq + 1).trimmed();
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return true;
}

int IniStore::findKey(int header, const QString& key) const
{
    const int end = sectionEnd(header);
    QString k, v;
    for (int i = header + 1; i < end; ++i)
        if (splitKeyLine(mLines[i], k, v) && k.compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool IniStore::hasSection(const QString& section) const
{
    return findSection(section) >= 0;
}

// Only the first matching section is searched, so keys in a later duplicate of it are not seen.
std::optional<QString> IniStore::value(const QString& section, const QString& key) const
{
    const int h = findSection(section);
    if (h < 0)
        return std::nullopt;
    const int line = findKey(h, key);
    if (line < 0)
        return std::nullopt;
    QString k, v;
    splitKeyLine(mLines[line], k, v);
    return v;
}

// Keys come in file order, duplicates included.
QStringList IniStore::keys(const QString& section) const
{
    QStringList out;
    const int h = findSection(section);
    if (h < 0)
        return out;
    const int end = sectionEnd(h);
    QString k, v;
    for (int i = h + 1; i < end; ++i)
        if (splitKeyLine(mLines[i], k, v))
            out << k;
    return out;
}

void IniStore::setValue(const QString& section, const QString& key, const QString& value)
{
    int h = findSection(section);
    if (h < 0) {
        // The section name is written as given, untrimmed, at the end of the file.
        mLines << (u'[' + section + u']');
        mLines << (key + u'=' + value);
        return;
    }
    const int line = findKey(h, key);
    if (line >= 0) {
        // Keep the key as the file writes it.
        const QString t = mLines[line];
        const qsizetype eq = t.indexOf(u'=');
        const QString keyText = eq >= 0 ? t.left(eq).trimmed() : t.trimmed();
        // The key keeps its spelling. Everything after '=' is replaced, and the value is written
        // without quotes.
        mLines[line] = keyText + u'=' + value;
        return;
    }
    // Insert after the last non-blank line of the section.
    int insertAt = sectionEnd(h);
    // With a header at 3, "a=1" at 4, a blank at 5 and the next header at 6, insertAt goes from 6
    // to 5. The key lands after a=1, and the blank stays before the next header.
    while (insertAt - 1 > h && mLines[insertAt - 1].trimmed().isEmpty())
        --insertAt;
    mLines.insert(insertAt, key + u'=' + value);
}

void IniStore::removeKey(const QString& section, const QString& key)
{
    const int h = findSection(section);
    if (h < 0)
        return;
    const int line = findKey(h, key);
    // Only the first matching key line goes; later duplicates remain.
    if (line >= 0)
        mLines.removeAt(line);
}

void IniStore::removeSection(const QString& section)
{
    const int h = findSection(section);
    if (h < 0)
        return;
    const int end = sectionEnd(h);
    // The header line and all lines up to the next header are erased.
    mLines.erase(mLines.begin() + h, mLines.begin() + end);
}

namespace {
// The copy in memory when it is the copy of file (named as the scope named it;
// any other spelling reads the file, which gives the same answer).
const IniStore* heldCopy(const QString& file)
{
    // Paths are compared exactly as strings.
    const IniStore* held = prog().IniMemory.get();
    if (!held || held->path() != file)
        return nullptr;
    return held;
}
} // namespace

QString GetProfileStr(const QString& appl, const std::optional<QString>& key, int bufferLength, const QString& file)
{
    ErrPtnr::CallStack(QStringLiteral(
        "[OBJ_TOOL] Function GetProfileStr(appl As String, Key As String, LgRet As Long, File As String) As String"));
    ErrPtnr::CallStackParam(QStringLiteral("appl"), appl);
    ErrPtnr::CallStackParam(QStringLiteral("Key"), key.value_or(QString()));
    ErrPtnr::CallStackParam(QStringLiteral("LgRet"), bufferLength);
    ErrPtnr::CallStackParam(QStringLiteral("File"), file);

    // Filled only when no held copy answers; load may throw TarnError for a refused file.
    std::optional<IniStore> read;
    const IniStore* held = heldCopy(file);
    if (!held) {
        read.emplace(file);
        read->load();
    }
    const IniStore& ini = held ? *held : *read;
    QString result;
    if (!key.has_value()) {
        if (!ini.hasSection(appl)) {
            result = Leer + QChar(0);
        } else {
            for (const QString& k : ini.keys(appl))
                result += k + QChar(0);
        }
        // The list keeps its final character 0 when it fits; a cut list ends with two.
        if (bufferLength > 1 && result.size() > bufferLength - 2)
            result = result.left(bufferLength - 2) + QChar(0);
        // bufferLength 10 and keys alpha, beta give alpha\0beta\0, 11 characters, more than 8. It
        // becomes alpha\0be plus one 0, 9 characters. A bufferLength of 1 or less leaves the list
        // uncut.
        return result;
    }
    const std::optional<QString> v = ini.value(appl, *key);
    result = v.has_value() ? *v : Leer;
    // bufferLength 4 and "ab  cd" give "ab " and then "ab". A bufferLength of 0 cuts nothing, and
    // a missing key gives Leer.
    if (bufferLength >= 1 && result.size() > bufferLength - 1)
        result = result.left(bufferLength - 1);
    while (result.endsWith(u' '))
        result.chop(1);
    return result;
}

bool WriteProfileStr(const QString& appl, const std::optional<QString>& key, const std::optional<QString>& value,
                     const QString& file, QString* error)
{
    // Reads the file itself, never the held copy. A load failure returns before anything is
    // written.
    IniStore ini(file);
    try {
        ini.load();
    } catch (const TarnError& e) {
        if (error)
            *error = e.message();
        return false;
    }
    if (!key.has_value())
        ini.removeSection(appl);
    else if (!value.has_value())
        ini.removeKey(appl, *key);
    else
        ini.setValue(appl, *key, *value);
    try {
        ini.save();
    } catch (const TarnError& e) {
        if (error)
            *error = e.message();
        return false;
    }
    return true;
}

// load throws before the assignment, so a failed scope leaves any earlier held copy in place.
IniMemoryScope::IniMemoryScope(const QString& file)
{
    auto ini = std::make_shared<IniStore>(file);
    ini->load();
    prog().IniMemory = std::move(ini);
}

IniMemoryScope::~IniMemoryScope()
{
    // Clears whatever copy is held, even one a later scope put there.
    prog().IniMemory.reset();
}
