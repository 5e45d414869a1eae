#include "app/KeyBindingsFile.h"

#include "engine/core/BoundedFile.h"
#include "engine/core/PrintableText.h"
#include "engine/input/KeyNames.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <ostream>
#include <system_error>
#include <unistd.h>

namespace pb {
namespace {

namespace fs = std::filesystem;

std::string because(int error) {
    return "(" + std::string(std::strerror(error)) + ")";
}

} // namespace

KeyBindings KeyBindingsFile::load(const std::string& folder, std::ostream& err, const Log& log) {
    const std::string path = (fs::path(folder) / kFileName).string();
    // The path as messages show it: a folder's name could hold a terminal's escape sequence.
    const std::string shown = PrintableText::of(path);
    const KeyBindings defaults = KeyBindings::defaults();
    std::error_code ec;
    // A link to nowhere is the player's too: it is reported, not replaced.
    if (fs::symlink_status(path, ec).type() == fs::file_type::not_found) {
        std::string error;
        if (write(path, defaults.toText(), error))
            log("keys: wrote the default keys to " + shown);
        else
            log("keys: playing with the default keys; could not write them to " + shown + " " +
                error);
        return defaults;
    }
    std::string text, error;
    KeyBindings bindings;
    if (!read(path, text, error) ||
        !KeyBindings::parse(text, bindings, error, &KeyNames::isKeyName)) {
        const std::string message =
            "keys: " + shown + " " + error + "; playing with the default keys";
        err << "parkbay: " << message << "\n";
        log(message);
        return defaults;
    }
    log("keys: read " + shown);
    return bindings;
}

bool KeyBindingsFile::read(const std::string& path, std::string& text, std::string& error) {
    switch (BoundedFile::read(path, KeyBindings::kMaxTextBytes, text, error)) {
    case BoundedFile::Problem::None:
        return true;
    case BoundedFile::Problem::TooLarge:
        error += ", which is no keys file (a keys file is a few lines)";
        return false;
    default:
        return false;
    }
}

bool KeyBindingsFile::write(const std::string& path, const std::string& text, std::string& error) {
    // Written in full beside the file, then renamed into place: a crash leaves either no keys
    // file or a whole one, never half of one.
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    ::unlink(temp.c_str()); // left by a crashed run that had this process id
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) {
        error = because(errno);
        return false;
    }
    std::size_t done = 0;
    errno = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    int failure = done < text.size() ? (errno ? errno : EIO) : 0;
    if (!failure && ::fsync(fd) != 0)
        failure = errno;
    if (::close(fd) != 0 && !failure)
        failure = errno;
    if (!failure && std::rename(temp.c_str(), path.c_str()) != 0)
        failure = errno;
    if (failure) {
        ::unlink(temp.c_str());
        error = because(failure);
        return false;
    }
    return true;
}

} // namespace pb
