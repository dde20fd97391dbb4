/*
 * Checks the resource text tables that the program compiles in. Each table file must hold only
 * "id<TAB>text" lines in its id range, and every id must be found by hasResourceText. German and
 * English ids must pair up 2000 apart. The interface tables must hold no bytes 128 to 159, every
 * text must expand without throwing, and caption tool-tip references must exist. A manifest,
 * usedids.txt, lists the message and interface numbers the code passes; each must exist in both
 * languages, and every literal number in a MsgBoxRes or ResText call under src must be listed.
 * Malformed lines are reported through EXPECT, and reading goes on.
 */
#include "common/testutil.h"
#include "frame/interaction.h"
#include "frame/restext.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

using namespace testutil;

namespace {

// A table's file name and the inclusive range its ids must fall in; each English range is the
// German one plus 2000.
struct TableFile {
    const char* name;
    int firstId;
    int lastId;
};
// The order matters: German comes before English at each pair of indexes, so
// BothLanguagesHoldTheSameIds pairs k with k+1, and the interface test takes indexes 2 and 3.
const TableFile kFiles[] = {{"messages-de.txt", 2002, 2552},
                            {"messages-en.txt", 4002, 4552},
                            {"interface-de.txt", 3500, 3819},
                            {"interface-en.txt", 5500, 5819}};

QString resourcesDir() { return sourceDir() + QStringLiteral("/src/resources/"); }

// Ids of a table file; the test fails on any line that is not "id<TAB>text" in range.
std::set<int> idsOf(const TableFile& f)
{
    std::set<int> ids;
    const QByteArray bytes = readFile(resourcesDir() + QLatin1String(f.name));
    EXPECT_FALSE(bytes.isEmpty()) << f.name;
    int lineNo = 0;
    // Splitting on '\n' leaves any '\r' at the line's end, which the check below reports. The
    // empty piece after a final newline is skipped as an empty line.
    for (const QByteArray& line : bytes.split('\n')) {
        ++lineNo;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype tab = line.indexOf('\t');
        bool ok = false;
        // tab > 0 needs at least one character before the tab, so a line without a tab or starting
        // with one fails. For example, "2005\tText" has its tab at 4 and gives id 2005.
        const int id = tab > 0 ? line.left(tab).toInt(&ok) : 0;
        EXPECT_TRUE(ok) << f.name << ":" << lineNo << ": not \"id<TAB>text\"";
        EXPECT_FALSE(line.contains('\r')) << f.name << ":" << lineNo;
        if (!ok)
            continue;
        EXPECT_TRUE(id >= f.firstId && id <= f.lastId) << f.name << ":" << lineNo << ": id " << id << " out of range";
        // insert's second member is false when the id was already seen.
        EXPECT_TRUE(ids.insert(id).second) << f.name << ":" << lineNo << ": id " << id << " twice";
    }
    return ids;
}

TEST(TextTables, WellFormedAndCompiledIn)
{
    for (const TableFile& f : kFiles)
        for (int id : idsOf(f))
            EXPECT_TRUE(hasResourceText(id)) << "id " << id << " of " << f.name << " is not in the program";
}

TEST(TextTables, BothLanguagesHoldTheSameIds)
{
    for (int k : {0, 2}) {
        const std::set<int> de = idsOf(kFiles[k]);
        const std::set<int> en = idsOf(kFiles[k + 1]);
        for (int id : de) {
            // The English table has no tool tips 5792 to 5799 (German holds "-" there).
            if (id >= 3792 && id <= 3799)
                continue;
            EXPECT_TRUE(en.count(id + 2000)) << "German " << id << " has no English " << id + 2000;
        }
        for (int id : en)
            EXPECT_TRUE(de.count(id - 2000)) << "English " << id << " has no German " << id - 2000;
    }
}

TEST(TextTables, InterfaceTextsHoldNoCodePage850Letters)
{
    // The interface tables are Windows-1252, whose codes 128 to 159 are only
    // typographic signs the texts never use; an umlaut written in the message
    // tables' code page 850 lands there (132, "ä", shows as a low quote).
    for (const TableFile& f : {kFiles[2], kFiles[3]}) {
        int lineNo = 0;
        for (const QByteArray& line : readFile(resourcesDir() + QLatin1String(f.name)).split('\n')) {
            ++lineNo;
            for (const char c : line) {
                const auto code = static_cast<unsigned char>(c);
                EXPECT_FALSE(code >= 128 && code <= 159)
                    << f.name << ":" << lineNo << ": code " << int(code) << " in \"" << line.toStdString() << "\"";
            }
        }
    }
    ScriptedProgram sp;
    // Number 1596 in language 1 is id 3596 of interface-de, so its "ä" must come through as the
    // Unicode letter.
    EXPECT_EQ(ResStr(0, 1596, 1), QStringLiteral("Service Zuverlässigkeits-Berechnungen bei DLV"));
}

TEST(TextTables, EveryTextExpands)
{
    // A "@[" or "@(" without its bracket, or a "@{id}" of a missing message, throws.
    ScriptedProgram sp;
    const QStringList args{"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (int language : {1, 2})
        for (int n = 2; n <= 1819; ++n) {
            const int id = n + language * 2000;
            if (!hasResourceText(id))
                continue;
            try {
                ExpandText(ResStr(0, n, language), args, language);
            } catch (const TarnError& e) {
                // The failure is recorded and the loop goes on, so every bad text is named in one
                // run.
                ADD_FAILURE() << "text " << id << ": " << e.message().toStdString();
            }
        }
}

TEST(TextTables, ToolTipReferencesExist)
{
    // A caption ending in "\k" shows tool tip 1770 + k; only the English tips 5792-5799 may be missing.
    ScriptedProgram sp;
    for (int language : {1, 2})
        for (int n = 1500; n <= 1769; ++n) {
            const int id = n + language * 2000;
            if (!hasResourceText(id))
                continue;
            const QString text = ResStr(0, n, language);
            // The search starts at index 1, so a backslash at the very start is not taken as the
            // tool-tip mark.
            const qsizetype slash = text.indexOf(u'\\', 1);
            if (slash < 0)
                continue;
            const QString digits = text.mid(slash + 1).trimmed();
            bool ok = false;
            // For example, a caption "Open\3" gives k = 3, so tool tip 1773 must exist, checked as
            // id 3773 in German.
            const int k = digits.toInt(&ok);
            EXPECT_TRUE(ok) << "text " << id << " has no tool-tip number behind \\";
            if (ok) {
                EXPECT_TRUE(hasResourceText(1770 + k + language * 2000)) << "tool tip " << k << " of text " << id;
            }
        }
}

// One manifest entry: kind is "msg" or "text", number carries no language offset, and line is its
// line in usedids.txt for messages.
struct UsedId {
    QString kind;
    int number;
    int line;
};

std::vector<UsedId> manifest()
{
    std::vector<UsedId> used;
    const QByteArray bytes = readFile(sourceDir() + QStringLiteral("/tests/resources/usedids.txt"));
    EXPECT_FALSE(bytes.isEmpty());
    int lineNo = 0;
    for (const QByteArray& raw : bytes.split('\n')) {
        ++lineNo;
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // An entry reads, for example, "msg 17". Any other count of words gives n = 0 with ok
        // false.
        const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
        bool ok = false;
        const int n = parts.size() == 2 ? parts[1].toInt(&ok) : 0;
        EXPECT_TRUE(ok && (parts[0] == QLatin1String("msg") || parts[0] == QLatin1String("text")))
            << "usedids.txt:" << lineNo << ": " << line.toStdString();
        if (ok)
            used.push_back({parts[0], n, lineNo});
    }
    return used;
}

TEST(TextTables, EveryIdTheCodePassesExistsInBothLanguages)
{
    for (const UsedId& u : manifest()) {
        const bool message = u.kind == QLatin1String("msg");
        // German id = number + 2000 and English id = number + 4000, so msg 17 must exist as 2017
        // and 4017.
        const int german = u.number + 2000;
        if (message)
            EXPECT_TRUE(german >= 2002 && german <= 2552) << "usedids.txt:" << u.line << ": not a message number";
        else
            EXPECT_TRUE(german >= 3500 && german <= 3819) << "usedids.txt:" << u.line << ": not an interface text";
        EXPECT_TRUE(hasResourceText(german)) << "usedids.txt:" << u.line << ": German " << german << " missing";
        EXPECT_TRUE(hasResourceText(german + 2000))
            << "usedids.txt:" << u.line << ": English " << german + 2000 << " missing";
    }
}

TEST(TextTables, MessageNumbersInTheSourcesAreInTheManifest)
{
    std::set<int> listed;
    for (const UsedId& u : manifest())
        if (u.kind == QLatin1String("msg"))
            listed.insert(u.number);
    // Matches only a literal number in QStringLiteral as the first argument, with spaces allowed,
    // as in MsgBoxRes(QStringLiteral(" 17 ")), capturing 17.
    const QRegularExpression call(
        QStringLiteral(R"((?:MsgBoxRes|ResText)\(\s*QStringLiteral\("\s*(\d+)\s*"\))"));
    // Walks every .cpp and .h file under src, subfolders included.
    QDirIterator it(sourceDir() + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString code = QString::fromUtf8(readFile(path));
        for (auto m = call.globalMatch(code); m.hasNext();) {
            const int n = m.next().captured(1).toInt();
            EXPECT_TRUE(listed.count(n)) << "message " << n << " used in " << path.toStdString()
                                         << " is not in tests/resources/usedids.txt";
        }
    }
}

} // namespace
