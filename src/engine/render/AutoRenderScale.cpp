#include "engine/render/AutoRenderScale.h"

#include <algorithm>

namespace pb {
namespace {

// A lowering this soon after a raise means the raise was a mistake.
constexpr int kRegretSeconds = 3;
// The longest wait for a raise, in seconds with room.
constexpr int kMaxRaiseAfter = 32;
// After this long without lowering, the wait goes back to its start.
constexpr int kCalmSeconds = 60;
constexpr int kSecondsCap = 1000;

} // namespace

bool AutoRenderScale::addFrame(float intervalSeconds, float costMs) {
    costs_.push_back(std::max(costMs, 0.0f));
    windowSeconds_ += std::max(intervalSeconds, 0.0f);
    // A whisker under a second counts: sixty frames of 1/60 s add up to a hair less in floats.
    if (windowSeconds_ < 0.999f || static_cast<int>(costs_.size()) < kMinFrames)
        return false;
    const auto mid = costs_.begin() + static_cast<std::ptrdiff_t>(costs_.size() / 2);
    std::nth_element(costs_.begin(), mid, costs_.end());
    const float median = *mid;
    costs_.clear();
    windowSeconds_ = 0.0f;
    const float before = scale_;
    judge(median);
    return scale_ != before;
}

void AutoRenderScale::judge(float medianMs) {
    secondsSinceRaise_ = std::min(secondsSinceRaise_ + 1, kSecondsCap);
    secondsSinceLower_ = std::min(secondsSinceLower_ + 1, kSecondsCap);
    if (secondsSinceLower_ >= kCalmSeconds)
        raiseAfter_ = 2;
    if (medianMs > kLongMs) {
        roomSeconds_ = 0;
        if (scale_ <= kMin)
            return;
        scale_ = std::max(kMin, scale_ - kStep);
        if (secondsSinceRaise_ <= kRegretSeconds)
            raiseAfter_ = std::min(raiseAfter_ * 2, kMaxRaiseAfter);
        secondsSinceLower_ = 0;
        return;
    }
    if (medianMs >= kRoomMs || scale_ >= kMax) {
        roomSeconds_ = 0;
        return;
    }
    if (++roomSeconds_ < raiseAfter_)
        return;
    scale_ = std::min(kMax, scale_ + kStep);
    roomSeconds_ = 0;
    secondsSinceRaise_ = 0;
}

} // namespace pb
