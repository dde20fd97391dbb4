#pragma once
#include "frame/errors.h"

#include <QString>
#include <exception>

namespace ErrPtnr {
// Writes the error protocol of an error that nobody can be asked about (a
// cleanup while another error is on its way to the user); shows nothing.
void LogError(const QString& module, const QString& procedure, const std::exception& error);
// The same for a failed cleanup step: the protocol's error text goes on with
// lost, which says what stays undone.
void LogCleanupError(const QString& module, const QString& procedure, const std::exception& error,
                     const QString& lost) noexcept;
// Keeps an "End" that could not be thrown; see Program::EndPending.
void noteEndPending() noexcept;
} // namespace ErrPtnr

// One cleanup step of a destructor. A destructor never throws: the owner's
// ordinary way out is an explicit finish (commit, close, ...) that reports its
// failure to the caller, and the destructor only undoes what was left
// unfinished, when the owner is left by an error or without that finish. An
// error of the step then goes to the error protocol with lost, which says what
// stays undone; an "End" answered inside the step is kept for the handler of
// the error that unwinds (Program::EndPending).
template <class F>
void cleanupStep(const QString& module, const QString& procedure, const QString& lost, F&& step) noexcept
{
    try {
        step();
    } catch (const std::exception& e) {
        ErrPtnr::LogCleanupError(module, procedure, e, lost);
    } catch (const ProgramEndRequested&) {
        ErrPtnr::noteEndPending();
    }
}
