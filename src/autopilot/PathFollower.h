// PathFollower: turns a way on the ground into pedal and steering input for one car, step by
// step. It steers by pure pursuit (the rear axle aims at a point a speed-dependent distance
// ahead on the way, which runs on along its last leg beyond the end), holds a cruising pace,
// slows for the turns ahead and, when told to stop at the end, slows with the distance left so
// the car stands with its centre on the last point. It drives forward or in reverse (the lever
// in R). It only computes input; the Autopilot hands it to the car. Made by the Autopilot.
#pragma once

#include "platform/vehicle/DriveInput.h"

#include <glm/vec2.hpp>
#include <vector>

namespace pb {

class PathFollower {
  public:
    // What the follower needs to know of the car.
    struct Car {
        float wheelBase = 2.6f;
        float rearAxle = -1.3f;    // along the car from its centre
        float maxSteerDeg = 35.0f; // front-wheel lock
    };
    // Where the car is this step.
    struct Pose {
        glm::vec2 position{0.0f};
        glm::vec2 forward{0.0f, 1.0f};
        float speedKmh = 0.0f; // signed, negative backing up
    };

    void setCar(const Car& car) { car_ = car; }
    // A new way (two points or more) at `cruiseKmh`; progress starts at its beginning.
    void follow(std::vector<glm::vec2> points, float cruiseKmh, bool stopAtEnd, bool reverse);
    DriveInput step(const Pose& pose);

    // Metres of the way left from the car's centre to its end.
    float remaining() const { return remaining_; }
    // Whether the car has reached a way's end (and, for a stop, stands there).
    bool arrived() const { return arrived_; }
    bool reversing() const { return reverse_; }
    const std::vector<glm::vec2>& points() const { return points_; }

  private:
    // Arc length of the point of the way nearest to `p`, looked for a little ahead of the last.
    float project(glm::vec2 p);
    glm::vec2 pointAt(float s) const;

    Car car_;
    std::vector<glm::vec2> points_;
    std::vector<float> arc_; // arc length at each point
    float cruiseKmh_ = 15.0f;
    bool stopAtEnd_ = true;
    bool reverse_ = false;
    float progress_ = 0.0f;
    float remaining_ = 0.0f;
    bool arrived_ = false;
};

} // namespace pb
