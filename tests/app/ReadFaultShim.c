/* A read-failure shim for the profile tests, preloaded into the game (LD_PRELOAD): the Nth read
 * ($PB_READ_FAIL_AT, counted from 1) of a file under $PB_READ_FAIL_DIR fails with the errno
 * $PB_READ_FAIL_ERRNO (default EIO), as a bad sector or a flaky disk would, and every other read
 * passes. When it has failed a read it creates the file $PB_READ_FAIL_MARK, so a test can loop N
 * over every read a run does and stop once a run had no Nth read. Without $PB_READ_FAIL_DIR it
 * passes every call through. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static long long reads;

/* Whether this read of `fd` is the one to fail; sets errno when it is. */
static int failHere(int fd) {
    const char* dir = getenv("PB_READ_FAIL_DIR");
    const char* at = getenv("PB_READ_FAIL_AT");
    if (!dir || !*dir || !at)
        return 0;
    char link[64], target[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n < 0)
        return 0;
    target[n] = '\0';
    const size_t len = strlen(dir);
    if (strncmp(target, dir, len) != 0 || (target[len] != '/' && target[len] != '\0'))
        return 0;
    if (++reads != atoll(at))
        return 0;
    const char* mark = getenv("PB_READ_FAIL_MARK");
    if (mark && *mark) {
        const int m = open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (m >= 0)
            close(m);
    }
    const char* code = getenv("PB_READ_FAIL_ERRNO");
    errno = code && *code ? atoi(code) : EIO;
    return 1;
}

ssize_t read(int fd, void* buf, size_t count) {
    static ssize_t (*real)(int, void*, size_t);
    if (!real)
        real = (ssize_t(*)(int, void*, size_t))dlsym(RTLD_NEXT, "read");
    return failHere(fd) ? -1 : real(fd, buf, count);
}

ssize_t pread(int fd, void* buf, size_t count, off_t offset) {
    static ssize_t (*real)(int, void*, size_t, off_t);
    if (!real)
        real = (ssize_t(*)(int, void*, size_t, off_t))dlsym(RTLD_NEXT, "pread");
    return failHere(fd) ? -1 : real(fd, buf, count, offset);
}

ssize_t pread64(int fd, void* buf, size_t count, off64_t offset) {
    static ssize_t (*real)(int, void*, size_t, off64_t);
    if (!real)
        real = (ssize_t(*)(int, void*, size_t, off64_t))dlsym(RTLD_NEXT, "pread64");
    return failHere(fd) ? -1 : real(fd, buf, count, offset);
}

ssize_t readv(int fd, const struct iovec* iov, int iovcnt) {
    static ssize_t (*real)(int, const struct iovec*, int);
    if (!real)
        real = (ssize_t(*)(int, const struct iovec*, int))dlsym(RTLD_NEXT, "readv");
    return failHere(fd) ? -1 : real(fd, iov, iovcnt);
}
