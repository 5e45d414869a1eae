// ProfileLock: makes sure one copy of the game at a time plays a profile. Holds an exclusive
// advisory lock (flock) on PROFILE.lock beside the profile for as long as it lives; the kernel
// drops the lock when the process ends, however it ends, so a killed game never leaves a stale
// lock. Created by SqlitePreferenceStore before it opens the database.
#pragma once

#include <string>

namespace pb {

class ProfileLock {
  public:
    // Takes the lock for the profile at `profilePath`. Throws std::runtime_error saying so when
    // another copy holds it, or why the lock file cannot be made.
    explicit ProfileLock(const std::string& profilePath);
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    // The lock file for a profile: the real file's path (symbolic links resolved) plus ".lock".
    static std::string lockPathFor(const std::string& profilePath);

  private:
    int fd_ = -1;
};

} // namespace pb
