// ScriptedDriver: a plain driver for tests that steers the player's car along waypoints through
// its scripted input (CarController::input) and stops with the car's centre on the last one:
// it aims at the next waypoint, holds a parking pace and slows with the distance left. The
// last two waypoints should line up with the bay, so the car arrives straight.
#pragma once

#include "engine/core/GameObject.h"
#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <vector>

namespace pb::test {

class ScriptedDriver {
  public:
    ScriptedDriver(CarController& car, std::vector<glm::vec2> path, float cruiseKmh = 14.0f)
        : car_(car), path_(std::move(path)), cruiseKmh_(cruiseKmh) {}

    // Sets this step's input; true once the car stands still on the last waypoint.
    bool step() {
        const glm::vec3 p3 = car_.gameObject().transform().position();
        const glm::vec3 f3 = car_.gameObject().transform().forward();
        const glm::vec2 pos{p3.x, p3.z};
        const glm::vec2 fwd = glm::normalize(glm::vec2(f3.x, f3.z));
        const bool last = next_ + 1 >= path_.size();
        glm::vec2 target = path_[next_];
        if (!last && glm::length(target - pos) < 3.0f)
            target = path_[++next_];
        const glm::vec2 to = target - pos;
        const float distance = glm::length(to);
        const float heading = std::atan2(fwd.x, fwd.y);
        float error = std::atan2(to.x, to.y) - heading;
        while (error > 3.14159265f)
            error -= 6.2831853f;
        while (error < -3.14159265f)
            error += 6.2831853f;

        DriveInput in;
        const float speed = car_.speedKmh();
        const bool lastPoint = next_ + 1 >= path_.size();
        const bool passed = lastPoint && glm::dot(to, fwd) <= 0.05f;
        if (passed || (lastPoint && distance < 0.15f)) {
            in.brake = speed > 0.3f ? 1.0f : 0.0f;
            car_.input = in;
            return std::abs(speed) < 0.2f;
        }
        // Near the stop the car is already straight: hold the wheel still.
        in.steer = lastPoint && distance < 2.0f ? 0.0f : std::clamp(error / 0.45f, -1.0f, 1.0f);
        const float want = lastPoint ? std::min(cruiseKmh_, 1.0f + 2.2f * distance) : cruiseKmh_;
        if (speed < want - 0.5f)
            in.throttle = std::clamp((want - speed) / 6.0f, 0.25f, 0.8f);
        else if (speed > want + 1.0f)
            in.brake = std::clamp((speed - want) / 10.0f, 0.1f, 1.0f);
        car_.input = in;
        return false;
    }

    void release() { car_.input = DriveInput{}; }

  private:
    CarController& car_;
    std::vector<glm::vec2> path_;
    float cruiseKmh_;
    std::size_t next_ = 0;
};

} // namespace pb::test
