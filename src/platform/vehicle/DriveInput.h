// DriveInput: what a driver asks of a car in one physics step: throttle and brake (0..1),
// steering (-1 full left .. 1 full right), handbrake, boost and reverse (the gear lever in R:
// the throttle drives backwards). Steering comes two ways: `steer`, a proportional wheel
// position (a game controller's stick, the on-screen wheel, the autopilot) that the car follows
// at once, and `steerKeys`, left or right held on keys or on-screen buttons (-1, 0 or 1), which
// the car turns its wheel towards over a moment, so a tap steers a little. Keyboard, game
// controller and on-screen controls each fill one; merge() combines them so any source can drive.
#pragma once

#include <algorithm>

namespace pb {

struct DriveInput {
    float throttle = 0.0f;
    float brake = 0.0f;
    float steer = 0.0f;
    bool handbrake = false;
    bool boost = false;
    bool reverse = false;
    float steerKeys = 0.0f;

    void merge(const DriveInput& other) {
        throttle = std::clamp(std::max(throttle, other.throttle), 0.0f, 1.0f);
        brake = std::clamp(std::max(brake, other.brake), 0.0f, 1.0f);
        steer = std::clamp(steer + other.steer, -1.0f, 1.0f);
        handbrake = handbrake || other.handbrake;
        boost = boost || other.boost;
        reverse = reverse || other.reverse;
        steerKeys = std::clamp(steerKeys + other.steerKeys, -1.0f, 1.0f);
    }
};

} // namespace pb
