#include "qlist/positionsupply.h"
#include "component_file/btopen.h"
#include "component_file/btrecord.h"
#include "component_file/componentfilesession.h"
#include "component_file/btsuch.h"
#include "frame/keptworkslots.h"
#include "frame/links.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/valuecheck.h"
#include "frame/workslots.h"
#include "position_line/posline.h"

namespace {

// The operating voltage the run reads from a position line's stress data, as
// it reads it (single precision); 0 for a line it does not take so: without
// one, a sub-list line (it passes no voltage down) or a locked position. The
// line is split into the work strings, which the caller keeps.
double operatingVoltage(const QString& text)
{
    const QString line = text.left(text.indexOf(u'!'));
    if (!GetParamView(line, QStringLiteral("Qm")).isEmpty() ||
        isLockedQuantity(readLeadingNumber(GetParamView(line, QStringLiteral("Stck")))))
        return 0;
    QString stc;
    PosTrenn(line, stc);
    return toSingle(readLeadingNumber(GetParamView(prog().WorkStr[Slot::S], QStringLiteral("Ub"))));
}

// The component file opened as a run opens it at its start, when nothing in
// this session has opened it yet: its index is read from its top page, which
// a look-up does not read itself. Opened in vain (the user was told why), it
// is not tried again: the pages are then blank, and nothing is found.
void openComponentFile()
{
    if (componentFileSession().InhSeiteInt[0].isEmpty())
        static_cast<void>(InitBtDatei());
}

bool isRecord(const QString& record)
{
    return !record.isEmpty() && record != QLatin1String("FehlerYk");
}

} // namespace

QString recordSupplyProblem(const QString& record, const QString& line)
{
    if (!isRecord(record))
        return QString();
    const KeptWorkSlots kept(Slot::Ident, Slot::R);
    const double ub = operatingVoltage(line);
    if (!(ub > 0))
        return QString();
    BtdTrenn(record);
    const QString problem = links<SupplyCheckLinks>().supplyProblem(prog().WorkStr[Slot::Q], ub);
    return problem.isEmpty() ? QString() : QStringLiteral("Ub: ") + problem;
}

QString positionSupplyProblem(const QString& line)
{
    QString record;
    {
        const KeptWorkSlots kept(Slot::Ident, Slot::R);
        if (!(operatingVoltage(line) > 0))
            return QString();
        // The run looks the component up in both files, by the identity the
        // split left.
        openComponentFile();
        QString blockFile, blockText;
        if (SuchBtTsa(0, blockFile, blockText, record) != 1)
            return QString();
    }
    return recordSupplyProblem(record, line);
}
