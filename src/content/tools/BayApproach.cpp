#include "content/tools/BayApproach.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace pb {
namespace {

using glm::vec2;

constexpr float kLaneMargin = 0.3f;  // kept from the cars along the lane
constexpr float kSweepMargin = 0.1f; // kept while backing in
constexpr float kRadiusSlack = 1.1f; // a real car turns a little wider than its geometry
constexpr float kStraightCos = 0.9995f;

vec2 facing(float theta) {
    return {std::sin(theta), std::cos(theta)};
}

Footprint carAt(vec2 centre, float theta, const BayApproach::Car& car, float margin) {
    return {centre, car.footprint * 0.5f + vec2(margin), glm::degrees(theta)};
}

} // namespace

bool BayApproach::clear(const Footprint& f) const {
    if (!f.within(lot_))
        return false;
    return std::none_of(blockers_.begin(), blockers_.end(),
                        [&](const Footprint& b) { return b.overlaps(f); });
}

bool BayApproach::straightRunIn(const LevelBay& bay, float length) const {
    const Footprint b{bay.position, vec2(bay.width, bay.length) * 0.5f, bay.heading};
    const Footprint runIn{
        b.centre - b.along() * (b.half.y + length * 0.5f), {b.half.x, length * 0.5f}, bay.heading};
    return clear(runIn);
}

bool BayApproach::turnsIn(const LevelBay& bay, const Car& car, float side) const {
    // Where the car was on a quarter turn at its tightest (a little wider) that ends with it
    // standing on the run-in: followed backwards on the rear axle.
    const Footprint b{bay.position, vec2(bay.width, bay.length) * 0.5f, bay.heading};
    const float radius = car.minRadius * kRadiusSlack;
    float theta = glm::radians(bay.heading);
    vec2 rear =
        b.centre - b.along() * (b.half.y + car.footprint.y * 0.5f) + facing(theta) * car.rearAxle;
    const float ds = -0.25f, kappa = side / radius;
    for (float turned = 0.0f; turned < 1.5708f; turned += std::abs(kappa * ds)) {
        const float t1 = theta + kappa * ds;
        rear += vec2(std::cos(theta) - std::cos(t1), std::sin(t1) - std::sin(theta)) / kappa;
        theta = t1;
        if (!clear(carAt(rear - facing(theta) * car.rearAxle, theta, car, 0.0f)))
            return false;
    }
    return true;
}

bool BayApproach::sweepClear(const Footprint& bay, const Car& car, float side, float out,
                             float back) const {
    const float radius = car.minRadius * kRadiusSlack;
    const float c = std::clamp(1.0f - out / (2.0f * radius), -1.0f, 1.0f);
    const float lead = 2.0f * radius * std::sqrt(1.0f - c * c) - back;
    const vec2 lane = bay.centre + bay.across() * (side * out);
    const float theta0 = glm::radians(bay.heading);
    for (float t = -car.footprint.y * 0.5f - back; t <= lead + car.footprint.y * 0.5f; t += 0.5f)
        if (!clear(carAt(lane + bay.along() * t, theta0, car, kLaneMargin)))
            return false;
    // The two arcs backwards, followed on the rear axle a quarter metre at a time.
    float theta = theta0;
    vec2 rear = lane + bay.along() * lead + facing(theta) * car.rearAxle;
    float steer = -side;
    for (int k = 0; k < 400; ++k) {
        const vec2 centre = rear - facing(theta) * car.rearAxle;
        const float x = glm::dot(rear - bay.centre, bay.across()) * side;
        const float skew = 1.0f - glm::dot(facing(theta), bay.along());
        if (steer == -side && x <= radius * skew)
            steer = side;
        if (steer == side && (skew <= 1.0f - kStraightCos || x <= 0.0f))
            return true;
        if (!clear(carAt(centre, theta, car, kSweepMargin)))
            return false;
        const float ds = -0.25f, kappa = steer / radius;
        const float t1 = theta + kappa * ds;
        rear += vec2(std::cos(theta) - std::cos(t1), std::sin(t1) - std::sin(theta)) / kappa;
        theta = t1;
    }
    return false;
}

bool BayApproach::backsIn(const LevelBay& bay, const Car& car) const {
    const Footprint b{bay.position, vec2(bay.width, bay.length) * 0.5f, bay.heading};
    // Ending as near the bay's centre as the room ahead of the car allows.
    for (float back = 0.0f; back <= 3.5f; back += 0.5f) {
        const Footprint end{b.centre - b.along() * back, car.footprint * 0.5f, bay.heading};
        if (!clear(end))
            break;
        for (float extra = 0.3f; extra <= 2.5f; extra += 0.25f)
            for (float side : {1.0f, -1.0f})
                if (sweepClear(b, car, side, car.footprint.x + extra, back))
                    return true;
    }
    return false;
}

std::string BayApproach::problem(const LevelBay& bay, const Car& car) const {
    // A run-in a car length long, and room to come onto it: straight on, or out of a turn at
    // the car's tightest circle from either side.
    const float length = car.footprint.y;
    if (straightRunIn(bay, length) && (straightRunIn(bay, length + car.minRadius) ||
                                       turnsIn(bay, car, 1.0f) || turnsIn(bay, car, -1.0f)))
        return "";
    if (backsIn(bay, car))
        return "";
    std::ostringstream out;
    out << "has no straight run-in of " << length << " m that a car turning in " << car.minRadius
        << " m can come onto, nor room to back in between the cars beside it";
    return out.str();
}

} // namespace pb
