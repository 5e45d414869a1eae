#include "engine/prefs/ProfileLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace pb {

std::string ProfileLock::lockPathFor(const std::string& profilePath) {
    std::error_code ec;
    auto real = std::filesystem::weakly_canonical(std::filesystem::absolute(profilePath, ec), ec);
    return (ec ? profilePath : real.string()) + ".lock";
}

ProfileLock::ProfileLock(const std::string& profilePath) {
    const std::string lockPath = lockPathFor(profilePath);
    // Close-on-exec: a program the game starts (a browser for a link) must not inherit the lock.
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0 && (errno == EACCES || errno == EROFS))
        fd_ = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        throw std::runtime_error("cannot make the lock file " + lockPath + " for the profile " +
                                 profilePath + ": " + std::strerror(errno));
    int rc;
    do
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc == 0)
        return;
    const int err = errno;
    ::close(fd_);
    fd_ = -1;
    if (err == EWOULDBLOCK)
        throw std::runtime_error("the profile is in use by another copy of ParkBay: " +
                                 profilePath);
    throw std::runtime_error("cannot lock the profile " + profilePath + " (" + lockPath +
                             "): " + std::strerror(err));
}

ProfileLock::~ProfileLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace pb
