/* A write-failure shim for the profile tests, preloaded into the game (LD_PRELOAD) where the
 * tests cannot mount a small tmpfs: every write to a file under $PB_ENOSPC_DIR fails with ENOSPC,
 * as on a full disk, once $PB_ENOSPC_AFTER bytes (default 0) have gone to such files. Without
 * $PB_ENOSPC_DIR it passes every call through. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static long long written;

/* Whether a write of `count` bytes to `fd` finds the disk full. */
static int diskFull(int fd, size_t count) {
    const char* dir = getenv("PB_ENOSPC_DIR");
    if (!dir || !*dir)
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
    const char* after = getenv("PB_ENOSPC_AFTER");
    const long long budget = after ? atoll(after) : 0;
    if (written + (long long)count > budget) {
        errno = ENOSPC;
        return 1;
    }
    written += (long long)count;
    return 0;
}

ssize_t write(int fd, const void* buf, size_t count) {
    static ssize_t (*real)(int, const void*, size_t);
    if (!real)
        real = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    return diskFull(fd, count) ? -1 : real(fd, buf, count);
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
    static ssize_t (*real)(int, const void*, size_t, off_t);
    if (!real)
        real = (ssize_t(*)(int, const void*, size_t, off_t))dlsym(RTLD_NEXT, "pwrite");
    return diskFull(fd, count) ? -1 : real(fd, buf, count, offset);
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off64_t offset) {
    static ssize_t (*real)(int, const void*, size_t, off64_t);
    if (!real)
        real = (ssize_t(*)(int, const void*, size_t, off64_t))dlsym(RTLD_NEXT, "pwrite64");
    return diskFull(fd, count) ? -1 : real(fd, buf, count, offset);
}

ssize_t writev(int fd, const struct iovec* iov, int iovcnt) {
    static ssize_t (*real)(int, const struct iovec*, int);
    if (!real)
        real = (ssize_t(*)(int, const struct iovec*, int))dlsym(RTLD_NEXT, "writev");
    size_t total = 0;
    for (int i = 0; i < iovcnt; ++i)
        total += iov[i].iov_len;
    return diskFull(fd, total) ? -1 : real(fd, iov, iovcnt);
}
