/* A kill shim for the profile tests, preloaded into the game (LD_PRELOAD): it counts the
 * process's fsync and fdatasync calls and, at number $PB_KILL_AT_SYNC (from 1), ends the process
 * at once with _exit(PB_KILLED_CODE) instead of syncing, as a kill between two writes would: what
 * was written before stays in the files, nothing after it happens. With $PB_SYNC_COUNT_FILE set,
 * a run that ends normally writes there how many syncs it made. Without either it only passes
 * the calls through. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#define PB_KILLED_CODE 86

static long syncs;

static void countSync(void) {
    ++syncs;
    const char* at = getenv("PB_KILL_AT_SYNC");
    if (at && *at && atol(at) == syncs)
        _exit(PB_KILLED_CODE);
}

int fsync(int fd) {
    static int (*real)(int);
    if (!real)
        real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    countSync();
    return real(fd);
}

int fdatasync(int fd) {
    static int (*real)(int);
    if (!real)
        real = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
    countSync();
    return real(fd);
}

__attribute__((destructor)) static void writeCount(void) {
    const char* file = getenv("PB_SYNC_COUNT_FILE");
    if (!file || !*file)
        return;
    FILE* out = fopen(file, "w");
    if (!out)
        return;
    fprintf(out, "%ld\n", syncs);
    fclose(out);
}
