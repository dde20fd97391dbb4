#include "report/grouplines.h"
#include "frame/paths.h"
#include "position_line/posline.h"
#include "report/qpolines.h"
#include "report/reportstate.h"

#include <QFile>

KeptGroupFiles::KeptGroupFiles()
{
    reportState().GroupFiles = this;
}

KeptGroupFiles::~KeptGroupFiles()
{
    if (reportState().GroupFiles == this)
        reportState().GroupFiles = nullptr;
}

KeptGroupFiles* keptGroupFiles()
{
    return reportState().GroupFiles;
}

bool groupFileExists(const QString& designPath)
{
    if (const KeptGroupFiles* kept = keptGroupFiles())
        return kept->files.count(designPath) != 0;
    return QFile::exists(nativePath(designPath));
}

void splitGroupLine(const GroupLine& line, QString& Stc)
{
    if (line.qpoLine < 0) {
        PosTrenn(line.text(), Stc);
        return;
    }
    keptGroupFiles()->qpo->split(line.qpoLine, Stc);
    // The quantity item's value as GetParam reads it, written into the room
    // the split left in Stc: the ranking and the groups printout split each
    // merged line.
    const QStringView quantity = line.trimmedQuantity();
    Stc.resize(0);
    Stc.append(u"Stck=");
    Stc.append(quantity);
}
