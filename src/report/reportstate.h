#pragma once
#include "frame/scopedcache.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QpoLines;
class QpoFacts;
class KeptGroupFiles;

// Program-wide state of the Q-list report: the run totals that the sections
// read, the SYLK cursor of the result file and the report flags. One of the
// folders' states (frame/subsystemstates.h); reached through reportState().
//
// Method index m: 1 norm YK 70412 ("Fit"), 2 user list ("Fita"), 3 MIL-HDBK-217F
// ("Fitm"); kind j: 0 mean, 1 minimum, 2 maximum. Index 0 of the method
// dimension is unused, so the code reads like the tables of the report.
using MethodTotals = std::array<std::array<double, 3>, 4>;

struct ReportState {
    // Totals of the run; PosList re-uses FitSum and FitSumHw as block sums, so
    // every section that reads the run totals from them runs before it.
    MethodTotals FitSum{};
    std::array<double, 4> FitSumHw{};
    // FitSum of each method that is free of errors in the run, zero otherwise.
    MethodTotals FitSumOk{};
    // Per component group g (0..n): GrpSum[g][0][0] the effective quantity,
    // GrpSum[g][m][j] the totals of method m of kind j.
    std::vector<MethodTotals> GrpSum;

    // Running cursor of the SYLK result file, reset by the driver per run.
    int16_t SlkY = 1;
    int16_t SlkX = 1;
    int16_t SlkXMax = 0;

    // Version (three digits) of the special failure-rate list of the run; set by
    // the Q-list run before the report.
    QString SonderArVersion;

    // The position file qpo of the running report, read by the first section
    // that needs it, and what the sections read from its lines
    // (report/linefacts.h): kept while a report runs (KeptQpoLines, a scope
    // of this scoped cache, frame/scopedcache.h) and dropped when
    // it ends.
    // A number's text as a report writes it (format: which of its ways):
    // the rates and totals of components repeat from row to row.
    struct NumberText {
        quint64 bits = 0;
        int format = -1; // -1: none kept
        int language = 0;
        QString text;
    };
    struct QpoCache : ScopedCache {
        std::shared_ptr<const QpoLines> lines;
        std::shared_ptr<QpoFacts> facts;
        // Each value has the one entry its key picks.
        std::array<NumberText, 256> numberTexts{};
        void invalidate() noexcept override
        {
            lines.reset();
            facts.reset();
            numberTexts.fill(NumberText{});
        }
    };
    QpoCache Qpo;
    // The group files of the running report while it keeps them in memory
    // (report/grouplines.h).
    KeptGroupFiles* GroupFiles = nullptr;
};

ReportState& reportState();

// The text make() gives of value in format, kept while the report keeps its
// qpo: a text that depends on nothing but its value, its format and the
// language of the printout (whose decimal mark it may hold) cannot go stale.
// Formats are told apart by a number of the caller's (a number of decimals,
// a width). make() runs in place, without a function object around it: the
// rates of the component rows ask for their texts many thousand times.
template <class Make>
QString keptNumberText(double value, int format, const Make& make);

// The entry of keptNumberText that value, format and the printout's language
// pick, nullptr while the report keeps no qpo. When it holds another text
// (hit false), its key is set and its format is none until the caller
// stores the new text and format: a text that was not made is never found.
ReportState::NumberText* keptNumberEntry(double value, int format, bool& hit);

template <class Make>
QString keptNumberText(double value, int format, const Make& make)
{
    bool hit = false;
    ReportState::NumberText* e = keptNumberEntry(value, format, hit);
    if (e == nullptr)
        return make();
    if (!hit) {
        e->text = make();
        e->format = format;
    }
    return e->text;
}

// The group table of the run made anew with n + 1 zeroed groups, n being the
// second number of the configuration key "Ag".
void resetGroupTable();
