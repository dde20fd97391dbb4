#pragma once
#include "calculation/runvalues.h"

#include <QString>
#include <memory>

class QpoLines;

// How the report of a run ended.
enum class [[nodiscard]] ReportResult {
    Written,       // every section chosen, and the result file when one was asked for
    OnlyErrorList, // the user stopped at the error list: nothing else was output
    Cancelled,     // the cancel button of the message list: no result file
    Failed,        // a run-time error broke it off (the user saw it): no result file
};

// The report of a Q-list prediction, called once per run by the prediction run
// inside its open print job, after the calculation has rewritten qpo: the error
// list, the printed sections chosen by the run's values (print and file
// sections, print language, maximum values, special format, main path, the
// stored method) and the result file ErgFile (SYLK, or the lines of a special
// format), then the clean-up of Tp1 and Tp2 (files the print job and the
// listing records hold open stay). ErgFile is trimmed and ProgFehlFile may be
// emptied in place. The run's lists are left as they are. written, when given,
// holds the lines the run last wrote to qpo: the sections read them, not the
// file.
ReportResult DruckQslProg(const RunValues& run, bool ADruck, QString& ErgFile, QString& ProgFehlFile, bool MArchPage,
                          bool M_ARSoList, bool M_ARBew, std::shared_ptr<const QpoLines> written = nullptr);
