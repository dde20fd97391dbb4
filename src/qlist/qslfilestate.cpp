#include "qlist/qslfilestate.h"
#include "frame/markers.h"
#include "frame/paramstring.h"
#include "qlist/qslfile.h"

QString qslFileState(const QString& path, QslLineReader& r, bool whole)
{
    // Something that is there but no Q-list file (a FIFO, a device, a folder)
    // is refused with its name (openQslFile throws) rather than reported
    // missing; the file is read whole as it is opened.
    if (path.isEmpty() || !r.openQslFile(path))
        return QStringLiteral("FEHL");
    if (r.atEnd())
        return QStringLiteral("LEER");
    if (whole)
        r.readWhole();
    QString line = r.readPhysicalLine().mid(1);
    if (whole)
        r.rewind();
    if (line.endsWith(EndeZeichen))
        line.chop(1);
    return GetParamView(line, QStringLiteral("Typ")) == QLatin1String("FREI") ? QStringLiteral("FREI") : QString();
}

QString QslDateiStatus(const QString& path)
{
    QslLineReader r;
    return qslFileState(path, r, false);
}

void RecLeeren(const QString& mode, std::array<QString, 10>& rec)
{
    if (mode != QLatin1String("Del"))
        return;
    for (int i = 1; i <= 9; ++i)
        rec[i].clear();
}
