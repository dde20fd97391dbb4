#include "frame/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace {
// Whether path names an existing file or folder, as QFileInfo::exists tells
// it (a link is followed: a broken one does not exist), by one stat of the
// file system without the objects of QFileInfo.
bool existsOnDisk(const QString& path)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return QFileInfo::exists(path);
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

bool isAscii(const char* s, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80)
            return false;
    return true;
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// The entries of folder dir (hidden and special ones too, not "." and "..")
// whose names equal name but for case, as QString::compare tells it: how
// many, and the last one found in match. The folder is read once, without a
// list of its names; a name and an entry both of ASCII characters are
// compared byte by byte, any other entry through its decoded name.
int caseVariants(const QString& dir, const QString& name, QString& match)
{
    DIR* d = ::opendir(QFile::encodeName(dir).constData());
    if (!d)
        return 0;
    const QByteArray wanted = QFile::encodeName(name);
    const bool asciiName = isAscii(wanted.constData(), size_t(wanted.size()));
    int count = 0;
    while (const dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        const size_t length = std::strlen(n);
        if (asciiName && isAscii(n, length)) {
            if (length != size_t(wanted.size()))
                continue;
            bool equal = true;
            for (size_t i = 0; i < length && equal; ++i)
                equal = asciiLower(n[i]) == asciiLower(wanted[qsizetype(i)]);
            if (equal) {
                match = QString::fromLatin1(n, qsizetype(length));
                ++count;
            }
            continue;
        }
        const QString entry = QFile::decodeName(QByteArray(n, qsizetype(length)));
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            match = entry;
            ++count;
        }
    }
    ::closedir(d);
    return count;
}
} // namespace

QString nativePathAsWritten(const QString& designPath)
{
    QString p = designPath;
    p.replace(u'\\', u'/');
    if (p.size() >= 2 && p[1] == u':' && p[0].isLetter())
        p = p.mid(2);
    return p;
}

QString nativePath(const QString& designPath)
{
    const QString p = nativePathAsWritten(designPath);
    if (p.isEmpty())
        return p;
    // Fast path: exact case exists.
    if (existsOnDisk(p))
        return p;
    // A missing name without letters has no other case, and when its folder
    // exists as written there is nothing else to resolve: the common case of a
    // file about to be made (a new block or index page), answered without
    // listing the folder.
    if (const qsizetype slash = p.lastIndexOf(u'/'); slash > 0 && slash + 1 < p.size()) {
        const QStringView last = QStringView(p).mid(slash + 1);
        const bool caseless = std::all_of(last.begin(), last.end(), [](QChar c) {
            return c.unicode() < 128 && !c.isLetter() && c != u'.';
        });
        if (caseless && existsOnDisk(p.left(slash)))
            return p;
    }
    const bool absolute = p.startsWith(u'/');
    const QStringList parts = p.split(u'/', Qt::KeepEmptyParts);
    QString built = absolute ? QStringLiteral("/") : QString();
    bool resolving = true;
    for (qsizetype k = 0; k < parts.size(); ++k) {
        const QString& part = parts[k];
        if (part.isEmpty()) {
            continue;
        }
        QString candidate = built.isEmpty() ? part : (built.endsWith(u'/') ? built + part : built + u'/' + part);
        if (resolving && !existsOnDisk(candidate) && part != QLatin1String(".") && part != QLatin1String("..")) {
            QString match;
            const int count = caseVariants(built.isEmpty() ? QStringLiteral(".") : built, part, match);
            if (count == 1)
                candidate = built.isEmpty() ? match : (built.endsWith(u'/') ? built + match : built + u'/' + match);
            else
                resolving = false; // the rest cannot exist either
        }
        built = candidate;
    }
    if (p.endsWith(u'/') && !built.endsWith(u'/'))
        built += u'/';
    return built;
}

QString shownPath(const QString& designPath)
{
    return QDir::toNativeSeparators(nativePath(designPath));
}

QString joinDesignPath(const QString& dir, const QString& name)
{
    if (dir.isEmpty())
        return name;
    if (dir.endsWith(u'\\') || dir.endsWith(u'/'))
        return dir + name;
    return dir + u'\\' + name;
}

QString withExtension(const QString& path, const QString& extension)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    const QString name = path.mid(slash + 1);
    if (name.isEmpty() || name.contains(u'.'))
        return path;
    return path + u'.' + extension;
}
