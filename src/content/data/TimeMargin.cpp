#include "content/data/TimeMargin.h"

#include <algorithm>
#include <cmath>

namespace pb {

float TimeMargin::forLevel(int number, int levels) {
    if (levels <= 1)
        return kFirst;
    const float t =
        static_cast<float>(std::clamp(number, 1, levels) - 1) / static_cast<float>(levels - 1);
    return kFirst + (kLast - kFirst) * t;
}

float TimeMargin::timeFor(float slowest, int number, int levels) {
    return std::ceil(slowest * forLevel(number, levels) / kRoundTo) * kRoundTo;
}

StarRule TimeMargin::starsFor(float slowest, float time) {
    const float used = slowest / std::max(time, 1.0f);
    StarRule rule;
    // Just above the share the slowest car leaves, so that it earns two stars and a quicker run
    // three.
    rule.three = std::min((std::floor((1.0f - used) * 100.0f) + 1.0f) / 100.0f, 1.0f);
    const float two = std::clamp(1.0f - kTwoStarPace * used, 0.0f, 1.0f);
    rule.two = std::min(std::round(two * 100.0f) / 100.0f, rule.three);
    return rule;
}

} // namespace pb
