#include "startup/startstep.h"
#include "frame/cleanup.h"
#include "frame/errptnr.h"

#include <exception>

bool runStep(const std::function<void()>& step)
{
    for (int attempt = 0;; ++attempt) {
        try {
            step();
            return true;
        } catch (const std::exception& e) {
            const int answer = ErrPtnr::OnError(QStringLiteral("TarnStart"), QStringLiteral("Main"), e);
            if (answer == 0 && attempt < 3)
                continue; // repeat the statement, a bounded number of times
            if (answer == 1 || answer == 0)
                return true;
            // "End" is the user's choice for the whole program, not for this
            // step alone: a caller that goes on without the step sees it.
            if (answer == ErrPtnr::EndProgram)
                ErrPtnr::noteEndPending();
            return false;
        }
    }
}
