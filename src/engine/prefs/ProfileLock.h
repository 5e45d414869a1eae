// ProfileLock: makes sure one copy of the game at a time plays a profile. Holds an exclusive
// flock() on a descriptor of the profile file itself for as long as it lives, so every name of
// the file (a symbolic link, a hard link, a bind mount) meets the same lock: the lock belongs to
// the file, not to a name. The kernel drops it when the process ends, however it ends, so a
// killed game never leaves a stale lock.
//
// flock rather than fcntl: SQLite locks the same file with classic POSIX (fcntl) record locks,
// and on Linux flock locks and POSIX locks never interact; an open-file-description (OFD) lock
// would conflict with SQLite's own locks on the bytes it covers. (Over NFS Linux emulates flock
// with a whole-file record lock, which would meet SQLite's; the profile's WAL mode needs a local
// file system anyway.) The descriptor must stay open while SQLite has the file open: closing
// any descriptor of a file drops every POSIX lock the process holds on it, so the owner closes
// its database first and this lock last.
// Created by SqlitePreferenceStore before it opens the database.
#pragma once

#include <string>

namespace pb {

class ProfileLock {
  public:
    // Takes the lock for the profile at `profilePath`, first making an empty file there when
    // `create` is set and there is none (SQLite takes an empty file for a new database). Throws
    // std::runtime_error saying so when another copy holds it, when there is no file (without
    // `create`), or why the file cannot be opened.
    ProfileLock(const std::string& profilePath, bool create);
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

  private:
    // Opens the file and locks it; false when the lock was taken but the path meanwhile names
    // another file (a copy moved the old one aside), so the caller tries again.
    bool lockOnce(const std::string& profilePath, bool create);

    int fd_ = -1;
};

} // namespace pb
