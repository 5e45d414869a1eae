// StartupTimings: where the start-up of the process went, phase by phase. Each mark records how
// long after the process started a phase ended ("window opened", "first frame presented");
// `--timings` prints them, so a slower start shows at once which phase grew. The clock is the
// kernel's start time of the process (10 ms steps) carried on with a steady clock. The app and
// the desktop runner mark their phases; nothing else reads the clock.
#pragma once

#include <string>
#include <vector>

namespace pb {

class StartupTimings {
  public:
    struct Mark {
        std::string phase;
        double ms = 0.0; // after process start
    };

    // Milliseconds since the process started (negative when the system cannot tell).
    static double sinceProcessStart();
    static void mark(const std::string& phase);
    static const std::vector<Mark>& marks();
    // One line a mark: "  123.4 ms  +12.0  window opened".
    static std::string report();
};

} // namespace pb
