// Loaded into a program that a test starts (LD_PRELOAD): the read leases the
// program asks for (fcntl F_SETLEASE) are answered as TARN_TEST_LEASE says:
//   EACCES  refused, as for a file of another user;
//   EINVAL  refused, as on a file system without leases;
//   break   granted, and the lease at once broken, as when a writer opens the
//           file (also through another name) while the lease is held: the
//           system's signal of a lease break (SIGIO) reaches the program.
// Every other call of fcntl goes through unchanged.
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

using Fcntl = int (*)(int, int, ...);

Fcntl next(const char* name)
{
    return reinterpret_cast<Fcntl>(::dlsym(RTLD_NEXT, name));
}

int leased(Fcntl real, int fd, int cmd, long arg)
{
    const char* how = std::getenv("TARN_TEST_LEASE");
    if (cmd != F_SETLEASE || arg == F_UNLCK || !how)
        return real(fd, cmd, arg);
    if (std::strcmp(how, "EACCES") == 0 || std::strcmp(how, "EINVAL") == 0) {
        errno = how[1] == 'A' ? EACCES : EINVAL;
        return -1;
    }
    const int result = real(fd, cmd, arg);
    if (result == 0 && std::strcmp(how, "break") == 0)
        ::kill(::getpid(), SIGIO);
    return result;
}

} // namespace

extern "C" {

// The argument of every command is one word (an int, a long or a pointer).
#define TARN_LEASED_FCNTL(name)                                                                                        \
    int name(int fd, int cmd, ...)                                                                                     \
    {                                                                                                                  \
        static const Fcntl real = next(#name);                                                                         \
        va_list args;                                                                                                  \
        va_start(args, cmd);                                                                                           \
        const long arg = va_arg(args, long);                                                                           \
        va_end(args);                                                                                                  \
        return leased(real, fd, cmd, arg);                                                                             \
    }

TARN_LEASED_FCNTL(fcntl)
TARN_LEASED_FCNTL(fcntl64)

} // extern "C"
