// LogFile: the game's log as one buffered stream that cannot fill a disk. A line that comes again
// and again (a diagnostic written every frame) is written once, and a "(repeated N times)" note
// follows when a different line comes or the log closes. A log file is capped at kMaxBytes: at
// the cut it says so, is kept as PATH.1 (replacing an older one) and a new PATH goes on. The
// buffer is written out at least once a second (flushIfDue, called every frame), before the
// first frame at once, and when the log closes, so a crash loses at most the last second. A path
// that cannot be written (a missing folder, a full disk) is reported once on stderr and the log
// goes on to stderr: the run itself does not depend on its log. Owned by HeadlessHostServices.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace pb {

class LogFile {
  public:
    static constexpr std::size_t kMaxBytes = 1u << 20;
    // The longest line kept; a longer one is cut short with a note of its length.
    static constexpr std::size_t kMaxLineBytes = 16u << 10;

    // Appends to `path`, or writes to stderr when it is empty.
    explicit LogFile(const std::string& path);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    void write(const std::string& line);
    // Writes the buffer out when it is a second old; from the first call on, lines wait in the
    // buffer (before it, each is written at once).
    void flushIfDue();
    void flush();

  private:
    using Clock = std::chrono::steady_clock;

    void open();
    void append(const std::string& text);
    void noteRepeats();
    void rotate();
    void failed(int error);

    std::string path_;
    int fd_ = 2;
    bool ownsFd_ = false;
    bool capped_ = false; // a plain file, held to kMaxBytes
    std::size_t fileBytes_ = 0;
    std::string buffer_;
    std::string last_;
    bool hasLast_ = false;
    long long repeats_ = 0;
    bool buffering_ = false;
    Clock::time_point lastFlush_ = Clock::now();
};

} // namespace pb
