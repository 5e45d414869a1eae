#include "engine/core/StartupTimings.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <time.h>
#include <unistd.h>

namespace pb {
namespace {

// The process's age in milliseconds: now less the kernel's start time of the process, which
// /proc gives in clock ticks (so the age reads up to one tick, 10 ms, long). In the
// browser the monotonic clock is the page's own, which starts when the page begins loading.
double ageFromProc() {
#ifdef __EMSCRIPTEN__
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
#else
    std::ifstream stat("/proc/self/stat");
    std::string content((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = content.rfind(')');
    // The time since boot to the nanosecond, on the clock the start time counts on, so only
    // the start time itself is in 10 ms steps (/proc/uptime would add steps of its own).
    timespec now{};
    if (close == std::string::npos || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return -1.0;
    const double uptime = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    // Field 22 is the start time in clock ticks after boot; fields restart counting after ')'.
    std::istringstream fields(content.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) {
            const double ticks = std::stod(field);
            return (uptime - ticks / static_cast<double>(sysconf(_SC_CLK_TCK))) * 1000.0;
        }
    return -1.0;
#endif
}

struct Clock {
    double ageAtOrigin = ageFromProc();
    std::chrono::steady_clock::time_point origin = std::chrono::steady_clock::now();
    std::vector<StartupTimings::Mark> marks;
    std::mutex mutex;
};

Clock& clock() {
    static Clock c;
    return c;
}

} // namespace

double StartupTimings::sinceProcessStart() {
    Clock& c = clock();
    if (c.ageAtOrigin < 0.0)
        return -1.0;
    const auto now = std::chrono::steady_clock::now();
    return c.ageAtOrigin + std::chrono::duration<double, std::milli>(now - c.origin).count();
}

void StartupTimings::mark(const std::string& phase) {
    const double ms = sinceProcessStart();
    Clock& c = clock();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.marks.push_back({phase, ms});
}

const std::vector<StartupTimings::Mark>& StartupTimings::marks() {
    return clock().marks;
}

std::string StartupTimings::report() {
    Clock& c = clock();
    std::lock_guard<std::mutex> lock(c.mutex);
    std::string out;
    double previous = 0.0;
    for (const Mark& m : c.marks) {
        char line[160];
        std::snprintf(line, sizeof line, "%8.1f ms  %+7.1f  %s\n", m.ms, m.ms - previous,
                      m.phase.c_str());
        out += line;
        previous = m.ms;
    }
    return out;
}

} // namespace pb
