#include "engine/core/BoundedFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pb {
namespace {

std::string because(int error) {
    return "(" + std::string(std::strerror(error)) + ")";
}

// What a file of mode `mode` is, when it is not a plain file.
std::string kindOf(mode_t mode) {
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return "is a folder, not a file";
    if (S_ISFIFO(mode))
        return "is a named pipe (FIFO), not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "is a device, not a file";
    if (S_ISSOCK(mode))
        return "is a socket, not a file";
    return "is not a plain file";
}

std::string tooLarge(std::size_t limit, unsigned long long size, bool exact) {
    std::string why = "is larger than " + BoundedFile::sizeName(limit);
    if (exact)
        why += " (" + std::to_string(size) + " bytes)";
    return why;
}

// Reads an open plain file to its end, up to one byte past `maxBytes`.
BoundedFile::Problem readAll(int fd, std::size_t maxBytes, std::string& bytes, std::string& why) {
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = "cannot be read " + because(errno);
            return BoundedFile::Problem::Unreadable;
        }
        if (n == 0)
            return BoundedFile::Problem::None;
        // A file that grows while it is read is held to the limit too.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            why = tooLarge(maxBytes, 0, false);
            return BoundedFile::Problem::TooLarge;
        }
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
}

} // namespace

std::string BoundedFile::sizeName(std::size_t bytes) {
    constexpr std::size_t kKiB = 1024, kMiB = 1024 * 1024;
    if (bytes >= kMiB && bytes % kMiB == 0)
        return std::to_string(bytes / kMiB) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0)
        return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + " bytes";
}

std::string BoundedFile::notAFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return kindOf(st.st_mode);
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        return "is a link to a file that is not there";
    return {};
}

BoundedFile::Problem BoundedFile::read(const std::string& path, std::size_t maxBytes,
                                       std::string& bytes, std::string& why) {
    bytes.clear();
    why.clear();
    // Non-blocking, so a named pipe with no writer cannot hold the open; the type is then read
    // from the open file itself, so what is read is what was checked.
    int fd;
    do
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) {
            why = notAFile(path);
            if (!why.empty())
                return Problem::NotAFile;
            why = "does not exist";
            return Problem::Missing;
        }
        why = "cannot be read " + because(error);
        return Problem::Unreadable;
    }
    struct stat st {};
    Problem problem = Problem::None;
    if (::fstat(fd, &st) != 0) {
        why = "cannot be read " + because(errno);
        problem = Problem::Unreadable;
    } else if (!S_ISREG(st.st_mode)) {
        why = kindOf(st.st_mode);
        problem = Problem::NotAFile;
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        why = tooLarge(maxBytes, static_cast<unsigned long long>(st.st_size), true);
        problem = Problem::TooLarge;
    } else {
        bytes.reserve(static_cast<std::size_t>(st.st_size));
        problem = readAll(fd, maxBytes, bytes, why);
    }
    ::close(fd);
    if (problem != Problem::None)
        bytes.clear();
    return problem;
}

} // namespace pb
