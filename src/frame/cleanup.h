#pragma once
#include <QString>
#include <exception>
#include <stdexcept>

namespace ErrPtnr {
// Writes the error protocol of an error that nobody can be asked about (a
// cleanup while another error is on its way to the user); shows nothing.
void LogError(const QString& module, const QString& procedure, const std::exception& error);
} // namespace ErrPtnr

// One cleanup step of a destructor whose owner was made when errorsAtMaking
// exceptions were in flight (std::uncaught_exceptions()). On an ordinary exit
// an error of the step goes on to the owner's caller like any other; while
// another error unwinds the stack a second one would end the program, so it is
// written to the error protocol instead and the first error goes on. A
// destructor that uses it is declared noexcept(false).
template <class F>
void cleanupStep(const QString& module, const QString& procedure, int errorsAtMaking, F&& step)
{
    try {
        step();
    } catch (const std::exception& e) {
        if (std::uncaught_exceptions() <= errorsAtMaking)
            throw;
        ErrPtnr::LogError(module, procedure, e);
    }
}
