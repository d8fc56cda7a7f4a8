// A preloaded library for the fault tests: system calls on one file fail as the
// environment says, as they do on a sick disk or a busy system.
//   QUAZZIMO_FAIL_PATH    the file (as the program names it)
//   QUAZZIMO_FAIL_OPEN    errno for open() of that file (a number), or unset
//   QUAZZIMO_FAIL_READ    errno for read() from it, or unset
//   QUAZZIMO_FAIL_TIMES   how many calls fail before they work again (default: all)
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static int failedFd = -1;
static int failures = 0;

static int envInt(const char* name) {
    const char* text = getenv(name);
    return text && *text ? atoi(text) : 0;
}

static int shouldFail(void) {
    const int times = envInt("QUAZZIMO_FAIL_TIMES");
    if (times > 0 && failures >= times) return 0;
    ++failures;
    return 1;
}

static int isTarget(const char* path) {
    const char* target = getenv("QUAZZIMO_FAIL_PATH");
    return target && path && strcmp(path, target) == 0;
}

static int openWith(int (*real)(const char*, int, ...), const char* path, int flags, mode_t mode) {
    const int error = envInt("QUAZZIMO_FAIL_OPEN");
    if (error && isTarget(path) && !(flags & (O_WRONLY | O_RDWR)) && shouldFail()) {
        errno = error;
        return -1;
    }
    const int fd = real(path, flags, mode);
    if (fd >= 0 && isTarget(path) && !(flags & (O_WRONLY | O_RDWR))) failedFd = fd;
    return fd;
}

int open(const char* path, int flags, ...) {
    static int (*real)(const char*, int, ...);
    if (!real) real = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
    va_end(args);
    return openWith(real, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    static int (*real)(const char*, int, ...);
    if (!real) real = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open64");
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
    va_end(args);
    return openWith(real, path, flags, mode);
}

ssize_t read(int fd, void* buffer, size_t size) {
    static ssize_t (*real)(int, void*, size_t);
    if (!real) real = (ssize_t(*)(int, void*, size_t))dlsym(RTLD_NEXT, "read");
    const int error = envInt("QUAZZIMO_FAIL_READ");
    if (error && fd == failedFd && shouldFail()) {
        errno = error;
        return -1;
    }
    return real(fd, buffer, size);
}

int close(int fd) {
    static int (*real)(int);
    if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "close");
    if (fd == failedFd) failedFd = -1;
    return real(fd);
}
