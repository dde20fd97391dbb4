#pragma once
#include <functional>

// Runs one step of the start or of a batch run under the error handler of Main
// (module "TarnStart"): the answer 0 repeats it (a bounded number of times), 1
// goes on. Returns false when the step was left (answer 2, the only answer of a
// batch run) or the program is to end (answer 3, noted as the program's end
// pending, Program::EndPending).
[[nodiscard]] bool runStep(const std::function<void()>& step);
