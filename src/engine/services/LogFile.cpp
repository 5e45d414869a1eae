#include "engine/services/LogFile.h"

#include "engine/core/BoundedFile.h"
#include "engine/core/PrintableText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pb {
namespace {

// Room kept below the cap for the note that closes a full file.
constexpr std::size_t kNoteRoom = 512;
// A buffer this full is written out at once.
constexpr std::size_t kBufferBytes = 64u << 10;

// Writes all of `text` to `fd`; the error number, or 0.
int writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

} // namespace

LogFile::LogFile(const std::string& path) : path_(path) {
    if (!path_.empty())
        open();
}

LogFile::~LogFile() {
    noteRepeats();
    flush();
    if (ownsFd_)
        ::close(fd_);
}

void LogFile::open() {
    // Non-blocking, so a named pipe nobody reads cannot hold the start; then blocking again.
    const int fd =
        ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        failed(errno);
        return;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    ownsFd_ = true;
    struct stat st {};
    // Only a plain file is capped and kept in turns; a terminal or /dev/null is written as is.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        capped_ = true;
        fileBytes_ = static_cast<std::size_t>(st.st_size);
    }
}

void LogFile::failed(int error) {
    std::fprintf(stderr, "parkbay: cannot write the log %s (%s); the log goes to stderr instead\n",
                 PrintableText::of(path_).c_str(), std::strerror(error));
    if (ownsFd_)
        ::close(fd_);
    fd_ = 2;
    ownsFd_ = false;
    capped_ = false;
}

void LogFile::write(const std::string& line) {
    if (hasLast_ && line == last_) {
        ++repeats_;
    } else {
        noteRepeats();
        last_ = line;
        hasLast_ = true;
        append(PrintableText::of(line, kMaxLineBytes) + "\n");
    }
    if (!buffering_ || buffer_.size() >= kBufferBytes)
        flush();
    else
        flushIfDue();
}

void LogFile::noteRepeats() {
    if (repeats_ == 0)
        return;
    append("(repeated " + std::to_string(repeats_) + (repeats_ == 1 ? " time)\n" : " times)\n"));
    repeats_ = 0;
}

void LogFile::flushIfDue() {
    buffering_ = true;
    if (!buffer_.empty() && Clock::now() - lastFlush_ >= std::chrono::seconds(1))
        flush();
}

void LogFile::flush() {
    lastFlush_ = Clock::now();
    if (buffer_.empty())
        return;
    const int error = writeAll(fd_, buffer_);
    if (error == 0)
        fileBytes_ += buffer_.size();
    else if (fd_ != 2) {
        failed(error);
        writeAll(fd_, buffer_);
    }
    buffer_.clear();
}

void LogFile::append(const std::string& text) {
    if (capped_ && fileBytes_ + buffer_.size() + text.size() + kNoteRoom > kMaxBytes)
        rotate();
    buffer_ += text;
}

void LogFile::rotate() {
    const std::string kept = path_ + ".1";
    buffer_ += "(the log reached its " + BoundedFile::sizeName(kMaxBytes) +
               " cap here; it goes on in " + PrintableText::of(path_) +
               ", and this part is kept as " + PrintableText::of(kept) + ")\n";
    flush();
    if (!capped_)
        return; // the write failed: the log now goes to stderr
    if (::rename(path_.c_str(), kept.c_str()) != 0) {
        failed(errno);
        return;
    }
    ::close(fd_);
    ownsFd_ = false;
    fileBytes_ = 0;
    open();
    buffer_ += "(the log goes on from " + PrintableText::of(kept) + ", which reached the " +
               BoundedFile::sizeName(kMaxBytes) + " cap)\n";
}

} // namespace pb
