#include "app/CatchUpFrames.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace pb {

int CatchUpFrames::framesFor(double wallSeconds) {
    const double owed = carry_ + std::max(wallSeconds, 0.0) / FrameLoop::kFixedFrame;
    // A hair over, so that wall time of exactly N frames counts as N despite rounding.
    const double whole = std::floor(owed + 1e-6);
    if (whole < 1.0) {
        // A picture faster than 60 a second still runs a frame: the page shows every frame.
        carry_ = 0.0;
        return 1;
    }
    if (whole >= Time::kMaxStepsPerFrame) {
        carry_ = 0.0;
        return Time::kMaxStepsPerFrame;
    }
    carry_ = std::max(owed - whole, 0.0);
    return static_cast<int>(whole);
}

} // namespace pb
