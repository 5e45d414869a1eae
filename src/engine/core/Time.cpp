/*
 * Advances the scaled and unscaled clocks and turns scaled time into a count of fixed steps.
 * beginFrame saves the totals before changing them, so cancelFrame can undo the latest frame; a
 * suspended frame is counted but moves neither clock.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace pb {

int Time::beginFrame(float unscaledSeconds) {
    unscaledSeconds = std::max(0.0f, unscaledSeconds);
    const float scale = std::max(0.0f, timeScale);
    ++frameCount_;
    timeBefore_ = time_;
    unscaledTimeBefore_ = unscaledTime_;
    accumulatorBefore_ = accumulator_;
    realDeltaTime_ = unscaledSeconds;
    unscaledDeltaTime_ = unscaledSeconds;
    deltaTime_ = unscaledSeconds * scale;
    unscaledTime_ += unscaledSeconds;
    time_ += deltaTime_;
    accumulator_ += deltaTime_;
    // A tiny tolerance keeps 0.02 s frames from drifting a step behind through rounding.
    const double step = kFixedDelta;
    int steps = static_cast<int>((accumulator_ + 1e-9) / step);
    accumulator_ -= steps * step;
    // The tolerance can grant a step slightly early, which leaves a tiny negative remainder.
    if (accumulator_ < 0.0)
        accumulator_ = 0.0;
    if (steps > kMaxStepsPerFrame) {
        steps = kMaxStepsPerFrame;
        // Drops the backlog, so one long frame does not force extra steps on later ones.
        accumulator_ = 0.0;
    }
    return steps;
}

void Time::beginSuspendedFrame(float realSeconds) {
    ++frameCount_;
    realDeltaTime_ = std::max(0.0f, realSeconds);
    deltaTime_ = 0.0f;
    unscaledDeltaTime_ = 0.0f;
    timeBefore_ = time_;
    unscaledTimeBefore_ = unscaledTime_;
    accumulatorBefore_ = accumulator_;
}

// The frame count and realDeltaTime_ are not rolled back.
void Time::cancelFrame() {
    time_ = timeBefore_;
    unscaledTime_ = unscaledTimeBefore_;
    accumulator_ = accumulatorBefore_;
    deltaTime_ = 0.0f;
    unscaledDeltaTime_ = 0.0f;
}

} // namespace pb
