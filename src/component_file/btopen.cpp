#include "component_file/btopen.h"
#include "component_file/btdatei.h"
#include "component_file/btinh.h"
#include "component_file/btjournal.h"
#include "component_file/btlock.h"
#include "component_file/btmessages.h"
#include "component_file/componentfilesession.h"
#include "component_file/dosfile.h"
#include "frame/outputfiles.h"
#include "frame/codepage.h"
#include "frame/interaction.h"
#include "frame/paramstring.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/textlib.h"
#include "frame/workslots.h"

#include <QDir>

bool InitBtDatei(bool loadIndex)
{
    Program& p = prog();
    ComponentFileSession& session = componentFileSession();
    for (auto* cache : {&session.InhSeiteInt, &session.InhSeiteExt})
        for (QString& page : *cache)
            page = QString(PageLength, u' ');
    p.WorkStr[Slot::Tp1] = GetParam(p.Cf, QStringLiteral("Tp1"));
    p.WorkStr[Slot::Tp2] = GetParam(p.Cf, QStringLiteral("Tp2"));
    p.BinDir = GetParam(p.Cf, QStringLiteral("Bin"));
    p.BexDir = GetParam(p.Cf, QStringLiteral("Bex"));
    p.SinDir = GetParam(p.Cf, QStringLiteral("Sin"));
    p.SexDir = GetParam(p.Cf, QStringLiteral("Sex"));
    session.SsDateiInt.clear();
    session.IbDateiInt.clear();
    session.SsDateiExt.clear();
    session.IbDateiExt.clear();
    if (!loadIndex)
        return true;
    const std::pair<QString*, int> files[] = {{&p.BinDir, BtKind::Internal}, {&p.BexDir, BtKind::External}};
    for (const auto& [dir, kind] : files) {
        if (dir->isEmpty())
            continue;
        // A change that a crash left half done is finished (under the
        // exclusive lock) before anybody reads the file.
        if (journalPresent(*dir)) {
            // An external file on a share this user may not write stays as it is.
            const int lock = takeWriteLock(*dir, kind);
            if (lock < 0 && kind == BtKind::Internal)
                return false;
            if (lock >= 0)
                FClose(lock);
        }
        const QString top = *dir + QStringLiteral("\\i\\hi");
        if (!Exist(top)) {
            // Without its index every record of the internal file would read as
            // missing. An external file may be absent (a share not mounted).
            if (kind == BtKind::Internal) {
                reportDamagedComponentFile(top);
                return false;
            }
            continue;
        }
        if (!loadTopPage(kind))
            return false;
    }
    return true;
}

bool InitInh(const QString& directory, QString& header)
{
    Program& p = prog();
    ComponentFileSession& session = componentFileSession();
    session.InhSeiteInt.fill(QString());
    session.SsDateiInt.clear();
    session.IbDateiInt.clear();
    const int language = p.LangNr;
    InfoList& list = ui().infoList();
    list.Begin(ResText(QStringLiteral("185"), language, true, oemArgs({shownPath(directory)})));
    list.Add(ResText(QStringLiteral("28"), language, true));

    const QString iDir = directory + QStringLiteral("\\i");
    QDir().mkpath(nativePath(iDir));
    // Only one level: the index folders hold no subfolders.
    QStringList folders;
    int count = 0;
    DirList(iDir, QStringLiteral("Dir"), folders, count);
    for (int k = 1; k <= count; ++k) {
        QDir sub(nativePath(iDir + u'\\' + folders[k]));
        for (const QString& f : sub.entryList(QDir::Files | QDir::Hidden | QDir::System))
            deleteFile(sub.filePath(f));
        deleteEmptyFolder(QDir(nativePath(iDir)).filePath(folders[k]));
    }

    header = freshHeader();
    QString failure;
    const QString abi = directory + QStringLiteral("\\abi");
    deleteFile(nativePath(abi));
    if (!writeFileAtomic(abi, toAnsi(header)))
        failure = abi;
    for (const char* sub : {"\\i", "\\i\\ss", "\\i\\00"})
        QDir().mkpath(nativePath(directory + QLatin1String(sub)));

    // The sentinel entry (19 free markers, then "00000") is the only entry of the
    // top page and of second-level page 00; the first leaf page is empty.
    QString page0 = freePage();
    const QString page2 = page0;
    page0.replace(19, 5, QStringLiteral("00000"));
    const QString page1 = page0;
    const std::pair<const char*, const QString*> pages[] = {
        {"\\i\\hi", &page0}, {"\\i\\ss\\00", &page1}, {"\\i\\00\\00", &page2}};
    for (const auto& [name, page] : pages)
        if (!writeFileAtomic(directory + QLatin1String(name), toAnsi(*page)) && failure.isEmpty())
            failure = directory + QLatin1String(name);
    session.InhSeiteInt = {page0, page1, page2};
    if (!failure.isEmpty()) {
        MsgBoxRes(QStringLiteral("29"), 0, language, oemArgs({ErrorMsg(WhichError()) + QStringLiteral(": ") + failure}));
        return false;
    }
    return true;
}
