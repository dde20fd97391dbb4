/*
 * Reaches the report's shared state among the subsystem states, rebuilds its group totals from the
 * configuration, and picks entries of the number-text cache.
 */
#include "report/reportstate.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/subsystemstates.h"

#include <cstring>
#include <memory>

ReportState& reportState()
{
    return subsystemStates().state<ReportState>();
}

void resetGroupTable()
{
    int16_t first = 0, groups = 0;
    GetParamPairInt(prog().Cf, QStringLiteral("Ag"), first, groups);
    // A negative count still gives one group; a count of 4 gives entries 0 to 4.
    reportState().GrpSum.assign(size_t(groups < 0 ? 0 : groups) + 1, MethodTotals{});
}

ReportState::NumberText* keptNumberEntry(double value, int format, bool& hit)
{
    ReportState::QpoCache& kept = reportState().Qpo;
    if (!kept.keeping())
        return nullptr;
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int language = prog().LangDruck;
    // The format is mixed into the value's bits and the product spread, so the top byte picks one
    // of 256 entries, and two values may share one.
    const quint64 key = (bits ^ quint64(uint32_t(format)) << 40) * 0x9E3779B97F4A7C15ull;
    ReportState::NumberText& e = kept.numberTexts[size_t(key >> 56)];
    // On a miss the format becomes -1, so the entry matches nothing until its caller stores a
    // text.
    hit = e.format == format && e.bits == bits && e.language == language;
    if (!hit) {
        e.bits = bits;
        e.format = -1;
        e.language = language;
    }
    return &e;
}
