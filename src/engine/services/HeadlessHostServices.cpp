/*
 * Serves a run without a window: requests to vibrate or open a link become log lines, passed
 * through log() into the one LogFile. As log() is virtual, a derived class that overrides it
 * receives these lines too.
 */
#include "engine/services/HeadlessHostServices.h"

#include <string>
#include <unistd.h>

namespace pb {

HeadlessHostServices::HeadlessHostServices(const std::string& logPath) : log_(logPath) {}

HeadlessHostServices::~HeadlessHostServices() = default;

void HeadlessHostServices::vibrate() {
    log("vibrate");
}

void HeadlessHostServices::vibrateFor(int milliseconds) {
    log("vibrate " + std::to_string(milliseconds) + " ms");
}

bool HeadlessHostServices::openUrl(const std::string& url) {
    // No window, no browser: the attempt is logged and reported as not opened.
    log("open url: " + url);
    return false;
}

int HeadlessHostServices::systemMemoryMB() const {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 for a value it cannot tell; the result 0 then stands for unknown.
    if (pages <= 0 || pageSize <= 0)
        return 0;
    // Widened before multiplying, as the byte count can exceed 32 bits: 2097152 pages of 4096
    // bytes give 8192.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

void HeadlessHostServices::log(const std::string& line) {
    log_.write(line);
}

} // namespace pb
