#include "calculation/calcinterface.h"
#include "calculation/systdb.h"
#include "frame/database.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/program.h"

#include <algorithm>

// The junction temperature from the power and the thermal resistance of the
// housing (LesRth).

namespace {

// The key of a housing in the table of thermal resistances: the DIP and DIK
// families share one row each, and the grid arrays are kept as PGA.
QString housingKey(const QString& gec)
{
    if (gec.startsWith(QLatin1String("DIP")))
        return QStringLiteral("DIP");
    if (gec.startsWith(QLatin1String("DIK")))
        return QStringLiteral("DIK");
    if (gec == QLatin1String("GRIDK"))
        return QStringLiteral("PGAK");
    if (gec == QLatin1String("GRIDP"))
        return QStringLiteral("PGAP");
    return gec;
}

// What the housing table holds for a housing: its thermal resistance (none
// read where the component data give one) and its air-flow coefficients.
struct HousingThermalData {
    bool special = false; // a housing that carries no thermal data at all
    MinMax resistance;
    QString coefficients;
};

HousingThermalData housingThermalData(const QString& key, const QString& pin, bool rteGiven)
{
    HousingThermalData data;
    Database& db = systemDb();
    const Snapshot kind = db.snapshot(QStringLiteral("SELECT Art, Sort FROM GECRTH WHERE Gec = ?"), {key});
    if (kind.recordCount() == 0)
        return data;
    if (kind.text(QStringLiteral("Art")) == QLatin1String("EXTRA")) {
        data.special = true;
        return data;
    }
    const int sort = toInt16(readLeadingNumber(kind.text(QStringLiteral("Sort"))));
    Snapshot rows;
    if (sort > 1)
        rows = db.snapshot(QStringLiteral("SELECT Rthjamin, Rthjamax, Param FROM GECRTH WHERE Gec = ?"), {key});
    else if (!pin.isEmpty())
        rows = db.snapshot(QStringLiteral("SELECT Rthjamin, Rthjamax, Param FROM GECRTH "
                                          "WHERE Gec = ? AND Pin <= ? ORDER BY Pin DESC"),
                           {key, readLeadingNumber(pin)});
    else
        return data;
    if (rows.recordCount() > 0) {
        if (!rteGiven) {
            data.resistance.min = toSingle(rows.value(QStringLiteral("Rthjamin")).toDouble());
            data.resistance.max = toSingle(rows.value(QStringLiteral("Rthjamax")).toDouble());
        }
        data.coefficients = rows.text(QStringLiteral("Param"));
    }
    return data;
}

// The thermal resistance r under the air flow of a fan (m/s, up to 10), from
// the housing's coefficients; written as Rtr where it changes.
void correctForAirFlow(MinMax& r, double fanSpeed, const QString& coefficients)
{
    if (fanSpeed <= 0 || coefficients.isEmpty())
        return;
    const double w = std::min(fanSpeed, 10.0);
    const double par1 = readLeadingNumber(GetParamView(coefficients, QStringLiteral("Par1")));
    const double par2 = readLeadingNumber(GetParamView(coefficients, QStringLiteral("Par2")));
    const double fw = (0.59 * w + 1.11) / (w + 0.7);
    const double f0 = 1.11 / 0.7;
    const double still = f0 * par2 + par1;
    // Both coefficients 0 describe no air-flow dependence: no correction.
    if (still == 0)
        return;
    const double factor = (fw * par2 + par1) / still;
    r.min = toSingle(r.min * factor);
    r.max = toSingle(r.max * factor);
    appendResult(QStringLiteral("Rtr"), FormBerS(r.min, r.max, 1));
}

} // namespace

void LesRth(double FanSpeed, QString& Result)
{
    Program& p = prog();
    const QString& q = p.WorkStr[Slot::Q];
    const QString& stress = p.WorkStr[Slot::S];
    Result.clear();
    try {
        // 1. The surrounding temperature and the power; without a power, no result
        const double tur = toSingle(readLeadingNumber(GetParamView(p.WorkStr[Slot::R], QStringLiteral("Tur"))));
        const double nmw = GetParamPair(stress, QStringLiteral("Nmw")).valueMin;
        const double ntyp = GetParamPair(q, QStringLiteral("Ntyp")).valueMin;
        if (nmw == 0 && ntyp == 0)
            return;
        const QString gec = GetParam(q, QStringLiteral("Gec")).toUpper();
        const QString pin = GetParam(q, QStringLiteral("Pin"));
        p.RunStr[RunSlot::Pin] = pin;
        // 2. The thermal resistance: stress data, component data or housing table
        MinMax r = readPair(stress, QStringLiteral("Rtk"));
        if (r.min == 0) {
            r = readPair(q, QStringLiteral("Rte"));
            const bool rteGiven = r.min != 0;
            const HousingThermalData housing = housingThermalData(housingKey(gec), pin, rteGiven);
            if (housing.special)
                return;
            if (housing.resistance.min != 0) {
                appendResult(QStringLiteral("Rtv"), FormBerS(housing.resistance.min, housing.resistance.max, 1));
                r = readPair(p.WorkStr[Slot::R], QStringLiteral("Rtv"));
            } else if (!rteGiven) {
                appendWarn(QStringLiteral("RtrDat"));
                appendWarn(QStringLiteral("RtrRef"));
            }
            if (r.min == 0)
                return;
            // 3. The air flow of a fan
            correctForAirFlow(r, FanSpeed, housing.coefficients);
        }
        // 4. The junction temperature
        const double power = nmw != 0 ? nmw : ntyp;
        const double tjMin = toSingle(tur + power * r.min / 1000);
        const double tjMax = toSingle(tur + power * r.max / 1000);
        Result = FormBerS(tjMin, tjMax, 1);
    } catch (const DbError& e) {
        abortOnDbError(QStringLiteral("  XHAP: LesRth !   "), e);
    }
}
