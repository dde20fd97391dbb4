// Loaded into a program that a test starts (LD_PRELOAD): every write to a file
// below the folder TARN_TEST_FULL_DIR (a canonical path) fails as it fails on a
// full disk, with ENOSPC. Writes elsewhere (the batch log, the work folders) go
// through, so that the program can say what happened; so do writes to the
// files and folders below it that TARN_TEST_ROOM names (canonical paths
// separated by ":"), as files that still had room on the disk. A name that ends
// in "*" stands for every path that begins with what is before it (the
// temporary name of a file, which carries a process id). With
// TARN_TEST_UNLINK_REFUSED set to an error number, removing a file below the
// folder fails with it as well (one that still had room included), as a
// removal fails on a device that refuses it.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// Whether path is the file or folder of length characters at place, or below it.
bool within(const char* path, const char* place, size_t length)
{
    return length > 0 && std::strncmp(path, place, length) == 0 && (path[length] == '/' || path[length] == '\0');
}

bool hasRoom(const char* path)
{
    const char* room = std::getenv("TARN_TEST_ROOM");
    while (room && *room) {
        const char* end = std::strchr(room, ':');
        const size_t length = end ? size_t(end - room) : std::strlen(room);
        if (within(path, room, length))
            return true;
        if (length > 1 && room[length - 1] == '*' && std::strncmp(path, room, length - 1) == 0)
            return true;
        room = end ? end + 1 : nullptr;
    }
    return false;
}

bool onFullDisk(int fd)
{
    const char* folder = std::getenv("TARN_TEST_FULL_DIR");
    if (!folder || !*folder)
        return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t n = ::readlink(link, path, sizeof path - 1);
    if (n <= 0)
        return false;
    path[n] = '\0';
    const size_t length = std::strlen(folder);
    return std::strncmp(path, folder, length) == 0 && path[length] == '/' && !hasRoom(path);
}

// Whether a removal of the path (relative to the current folder, or
// absolute) is to fail, and with which error.
int unlinkRefusal(const char* path)
{
    const char* code = std::getenv("TARN_TEST_UNLINK_REFUSED");
    const char* folder = std::getenv("TARN_TEST_FULL_DIR");
    if (!code || !*code || !folder || !*folder)
        return 0;
    char resolved[4096];
    if (path[0] == '/') {
        std::snprintf(resolved, sizeof resolved, "%s", path);
    } else {
        char cwd[2048];
        if (!::getcwd(cwd, sizeof cwd))
            return 0;
        std::snprintf(resolved, sizeof resolved, "%s/%s", cwd, path);
    }
    const size_t length = std::strlen(folder);
    if (std::strncmp(resolved, folder, length) != 0 || resolved[length] != '/')
        return 0;
    return std::atoi(code);
}

template <class F>
F next(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

ssize_t write(int fd, const void* buffer, size_t count)
{
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    if (count > 0 && onFullDisk(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, buffer, count);
}

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset)
{
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    if (count > 0 && onFullDisk(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, buffer, count, offset);
}

ssize_t pwrite64(int fd, const void* buffer, size_t count, off64_t offset)
{
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    if (count > 0 && onFullDisk(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, buffer, count, offset);
}

ssize_t writev(int fd, const struct iovec* vector, int count)
{
    static const auto real = next<ssize_t (*)(int, const struct iovec*, int)>("writev");
    if (count > 0 && onFullDisk(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, vector, count);
}

int unlink(const char* path)
{
    static const auto real = next<int (*)(const char*)>("unlink");
    if (const int code = unlinkRefusal(path); code != 0) {
        errno = code;
        return -1;
    }
    return real(path);
}

} // extern "C"
