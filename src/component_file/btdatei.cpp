/*
 * Builds the paths and texts of a component file's layout on disk, and reads and writes its header
 * file "abi". Block file and block folder paths come from the last five characters of a block
 * address. The second-level index folder is either the standard one below the directory or a
 * separately configured folder. readHeader takes the header from what the open change already
 * holds before it touches the disk, and remembers what it reads, so later reads within that change
 * come from memory. DirList and sameFolder are folder helpers.
 */
#include "component_file/btdatei.h"
#include "frame/workslots.h"
#include "component_file/btjournal.h"
#include "component_file/btlock.h"
#include "component_file/componentfilesession.h"
#include "component_file/dosfile.h"
#include "frame/codepage.h"
#include "frame/markers.h"
#include "frame/paramstring.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/textlib.h"

#include <QDir>
#include <QFileInfo>

QString freePage()
{
    return QString(PageLength, EndeZeichen);
}

QString freshHeader()
{
    // Counters start at zero, and each group gets a slot only when Cf has a non-empty key G11 to
    // G99; with G11 and G15 set the result is "Ss=00,Ib=0000,11=000,15=000".
    QString h = QStringLiteral("Ss=00,Ib=0000");
    for (int gg = 11; gg <= 99; ++gg)
        if (!GetParam(prog().Cf, QStringLiteral("G%1").arg(gg)).isEmpty())
            h += QStringLiteral(",%1=000").arg(gg);
    return h;
}

QString blockFolderPath(const QString& directory, const QString& blockAddress)
{
    // Address "12345" gives folder D\b1\23; the six reserved characters are "\b", one digit, "\"
    // and two digits.
    const QStringView a = QStringView(blockAddress).right(5);
    QString path;
    path.reserve(directory.size() + 6);
    path.append(directory).append(QLatin1String("\\b")).append(a.mid(0, 1)).append(u'\\').append(a.mid(1, 2));
    return path;
}

QString blockFilePath(const QString& directory, const QString& blockAddress)
{
    // The folder's path and the file's name in room made once: a look-up of
    // a component names its block file each time.
    const QStringView a = QStringView(blockAddress).right(5);
    QString path;
    path.reserve(directory.size() + 9);
    path.append(directory).append(QLatin1String("\\b")).append(a.mid(0, 1)).append(u'\\').append(a.mid(1, 2));
    // The same address names file D\b1\23\45, three characters more than the folder.
    path.append(u'\\').append(a.mid(3, 2));
    return path;
}

QString secondLevelFolder(int kind)
{
    const Program& p = prog();
    return kind == BtKind::External ? secondLevelFolder(p.BexDir, p.SexDir) : secondLevelFolder(p.BinDir, p.SinDir);
}

QString secondLevelFolder(const QString& directory, const QString& set, qsizetype spare)
{
    QString f;
    // With no separate folder the page folder is D\i\ss, and spare leaves room for the page name
    // that the caller appends.
    if (set.isEmpty()) {
        f.reserve(directory.size() + 5 + spare);
        f.append(directory).append(QLatin1String("\\i\\ss"));
    } else {
        f.reserve(set.size() + spare);
        f.append(set);
    }
    return f;
}

bool readHeader(const QString& directory, int kind, int flags, QString& header)
{
    int lock = -1, data = -1, minimum = 0;
    header.clear();
    const QString file = directory + QStringLiteral("\\abi");
    // Within a change the header is kept in memory once it was read or written.
    if (const QString* known = unitText(file)) {
        header = *known;
        return true;
    }
    const int share = flags == BtFlags::LockedRead ? 2 : 0;
    if (!OpenBtFile(flags, header, file, directory, kind, 0, share, share, true, minimum, lock, data)) {
        header.clear();
        return false;
    }
    // Remembered so a later read within the same change returns this text without opening the file
    // again.
    rememberText(file, header);
    return true;
}

bool writeHeader(const QString& directory, const QString& header)
{
    const QString file = directory + QStringLiteral("\\abi");
    QByteArray bytes;
    if (!readForRewrite(file, bytes))
        return false;
    const QByteArray head = toAnsi(header);
    // Only the leading bytes are replaced: with a 40-byte file and a 30-character header, bytes 30
    // to 39 stay as they were.
    if (bytes.size() < head.size())
        bytes.resize(head.size());
    bytes.replace(0, head.size(), head);
    return componentFileSession().WritePagesInPlace ? writeFileDirect(file, bytes) : writeFileAtomic(file, bytes);
}

void DirList(const QString& path, const QString& kind, QStringList& list, int& count)
{
    count = 0;
    // The count is already zero here, while the list keeps its old entries.
    if (!Exist(path))
        return;
    QDir d(nativePath(path));
    QDir::Filters filters;
    if (kind == QLatin1String("File"))
        filters = QDir::Files;
    else if (kind == QLatin1String("Dir"))
        filters = QDir::Dirs;
    else
        filters = QDir::Dirs | QDir::Hidden | QDir::System;
    const QStringList names = d.entryList(filters | QDir::NoDotAndDotDot, QDir::Name);
    list.clear();
    // An empty element 0 makes the entries 1-based, and count leaves it out.
    list.append(QString());
    for (const QString& n : names)
        list.append(n);
    count = int(names.size());
}

bool sameFolder(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    const QString ca = QFileInfo(nativePath(a)).canonicalFilePath();
    // A canonical path is empty for a folder that does not exist, so two different missing paths
    // never match.
    return !ca.isEmpty() && ca == QFileInfo(nativePath(b)).canonicalFilePath();
}
