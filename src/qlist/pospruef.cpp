#include "qlist/pospruef.h"
#include "frame/entrycheck.h"
#include "frame/itemnumber.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/workslots.h"
#include "frame/restext.h"
#include "position_line/posline.h"
#include "qlist/positionsupply.h"
#include "qlist/positionvalues.h"
#include "qlist/qsltemperature.h"

namespace {
// The lines and keys a message quotes show a pi factor's key with the Greek pi.
QString fault(int id, const QStringList& args)
{
    QStringList shown;
    for (const QString& a : args)
        shown << withPiShown(a);
    return ResText(QString::number(id), prog().LangNr, true, shown);
}

// Whole-item test: "R" is not allowed because "Rw" is.
bool abbreviationAllowed(const QString& allowed, const QString& abbreviation)
{
    for (const QString& item : allowed.split(u',')) {
        if (item.isEmpty())
            return false; // an empty item ends the list
        if (item.section(u'=', 0, 0) == abbreviation)
            return true;
    }
    return false;
}

// The run reads the same values and Dtu sums alike, and gives a position no
// rate at a supply its component does not allow: a line saved here it can
// compute. Empty when sound.
QString valueProblem(const QString& line, const QString& qz)
{
    QString problem = positionValueProblem(line);
    if (problem.isEmpty())
        problem = subListTemperatureProblem(line, qz);
    if (problem.isEmpty())
        problem = positionSupplyProblem(line);
    return problem;
}

// Removes every item of key that SetParam finds.
void removeAll(QString& list, const QString& key)
{
    for (;;) {
        const QString before = list;
        SetParam(list, key, QString());
        if (list == before)
            return;
    }
}
} // namespace

QString PosPruef(const QString& line, const QString& allowed)
{
    auto& w = prog().WorkStr;
    QString stc;
    PosTrenn(line, stc);
    if (stc == QLatin1String("Stck="))
        return fault(63, {line});
    if (const QString problem = valueProblem(line, w[Slot::Qz]); !problem.isEmpty())
        return problem + QStringLiteral("   ") + withPiShown(line);
    if (!w[Slot::Q].isEmpty() || !w[Slot::F].isEmpty() || !w[Slot::R].isEmpty() || !w[Slot::B].isEmpty())
        return fault(62, {line});
    if (GetParam(line, QStringLiteral("Typ")).isEmpty() && GetParam(line, QStringLiteral("Yk")).isEmpty() &&
        GetParam(line, QStringLiteral("An")).isEmpty())
        return fault(464, {line});

    const QString identity = w[Slot::Ident];
    QString copy = identity;
    const bool sublist = !GetParam(copy, QStringLiteral("Qm")).isEmpty();
    SetParam(copy, QStringLiteral("Qm"), QString());
    SetParam(copy, QStringLiteral("Sl"), QString());
    removeAll(copy, QStringLiteral("Typ"));
    removeAll(copy, QStringLiteral("An"));
    while (findParamKey(copy, QStringLiteral("Yk")) >= 0) {
        const QString number = GetParam(copy, QStringLiteral("Yk"));
        SetParam(copy, QStringLiteral("Yk"), QString());
        QString normal;
        if (sublist) {
            QString stand;
            YkNorm(number, normal, stand);
        } else {
            normal = SachNrForm(number);
        }
        if (isItemNumberError(normal))
            return normal + QStringLiteral(":  ") + number;
    }
    if (!copy.isEmpty())
        return fault(72, {identity});

    const QString stress = w[Slot::S];
    if (stress.isEmpty())
        return QString();
    // A locked position is not computed: its values are not read, on this path
    // as in the run (the quantity was checked above).
    const bool locked = isLockedQuantity(readLeadingNumber(GetParam(line, QStringLiteral("Stck"))));
    for (const QString& item : stress.split(u',')) {
        const qsizetype eq = item.indexOf(u'=');
        if (eq < 0)
            return fault(465, {identity});
        if (eq == 0)
            return fault(466, {identity});
        QString abbreviation = item.left(eq);
        abbreviation.replace(PiMark, QStringLiteral("{pi}"));
        if (!abbreviationAllowed(allowed, abbreviation))
            return fault(467, {item.left(eq), identity});
        if (locked)
            continue;
        // Every other stored number must be one of its kind too (the values the
        // calculation reads were checked above, as the run checks them).
        if (const ValueCheck check = parameterCheck(abbreviation)) {
            const CheckedValue v = check(item.mid(eq + 1));
            if (!v.ok())
                return withPiShown(item.left(eq)) + QStringLiteral(": ") + v.refusal + QStringLiteral("   ") +
                       withPiShown(line);
        }
    }
    QString result;
    if (locked)
        return result;
    const QString zf = GetParam(stress, QStringLiteral("Zf"));
    if (!zf.isEmpty() && !zf.endsWith(u'%'))
        result = fault(468, {identity});
    const QString degr = GetParam(stress, QStringLiteral("Degr"));
    if (!degr.isEmpty() && !degr.endsWith(u'%'))
        result = fault(469, {identity});
    return result;
}
