#pragma once

// How a step of a long run ended, for the caller to decide what follows.
enum class [[nodiscard]] StepResult {
    Done,      // the step did its work
    Cancelled, // the user stopped it (the cancel button of the message list, a dialog)
    Failed,    // it could not go on; the user was told why
};
