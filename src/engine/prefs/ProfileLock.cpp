/*
 * Opens the profile, takes a non-blocking flock on it and then checks that the path still names
 * the locked file. If it does not, the descriptor is closed and the constructor starts over, up to
 * five times; other failures throw at once.
 */
#include "engine/prefs/ProfileLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pb {
namespace {

int openProfile(const std::string& path, bool create) {
    // Close-on-exec: a program the game starts (a browser for a link) must not inherit the lock.
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0644);
    // flock needs no write access: a read-only file is refused later, with its own message.
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // When both opens fail, errno comes from the read-only one, and lockOnce reports it.
    return fd;
}

// Device and inode together identify a file, whatever name led to it.
bool sameFile(int fd, const std::string& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

} // namespace

ProfileLock::ProfileLock(const std::string& profilePath, bool create) {
    for (int attempt = 0; attempt < 5; ++attempt)
        if (lockOnce(profilePath, create))
            return;
    throw std::runtime_error("cannot lock the profile " + profilePath +
                             ": another program keeps replacing the file");
}

bool ProfileLock::lockOnce(const std::string& profilePath, bool create) {
    fd_ = openProfile(profilePath, create);
    if (fd_ < 0 && errno == ENOENT && !create)
        throw std::runtime_error("there is no profile at " + profilePath);
    if (fd_ < 0)
        throw std::runtime_error("cannot open the profile " + profilePath +
                                 " to lock it: " + std::strerror(errno));
    int rc;
    // LOCK_NB makes a held lock fail at once instead of waiting; only a call interrupted by a
    // signal is repeated.
    do
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    // Saved now because the calls below may overwrite errno.
    const int err = errno;
    if (rc == 0 && sameFile(fd_, profilePath))
        return true;
    ::close(fd_);
    // A throwing constructor runs no destructor, so the descriptor is closed here by hand.
    fd_ = -1;
    if (rc == 0)
        return false;
    if (err == EWOULDBLOCK)
        throw std::runtime_error("the profile is in use by another copy of ParkBay: " +
                                 profilePath);
    throw std::runtime_error("cannot lock the profile " + profilePath + ": " + std::strerror(err));
}

ProfileLock::~ProfileLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace pb
