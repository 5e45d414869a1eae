#include "autopilot/ParallelPark.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace pb {
namespace {

constexpr float kRadiusSlack = 1.1f; // the car turns a little wider than its geometry says
constexpr float kSwitchSlack = 1.4f;
constexpr float kSweepMargin = 0.1f;
constexpr float kLaneMargin = 0.3f;
constexpr float kEndMargin = 0.2f;
constexpr float kReverseKmh = 3.5f;
constexpr float kStraightCos = 0.9995f; // within about 2 degrees of the bay's axis

glm::vec2 facing(float theta) {
    return {std::sin(theta), std::cos(theta)};
}

// How far the manoeuvre carries the car along the bay, for a car starting `out` metres out.
float leadFor(float out, float radius) {
    const float c = std::clamp(1.0f - out / (2.0f * radius), -1.0f, 1.0f);
    return 2.0f * radius * std::sqrt(1.0f - c * c);
}

} // namespace

bool ParallelPark::sweepsClear(const BayFrame& bay, const KinematicPlanner& fitter,
                               const KinematicPlanner::Car& car, float side, float out,
                               float back) {
    const float radius = car.minRadius * kRadiusSlack;
    const float lead = leadFor(out, radius) - back;
    const glm::vec2 lane = bay.centre() + bay.across() * (side * out);
    // The lane alongside, from behind the bay to beyond the start.
    for (float t = -car.half.y - back; t <= lead + car.half.y; t += 0.5f)
        if (!fitter.fits(lane + bay.axis() * t, bay.axis(), kLaneMargin))
            return false;
    // The two arcs backwards, on the rear axle, a quarter metre at a time.
    float theta = std::atan2(bay.axis().x, bay.axis().y);
    glm::vec2 rear = lane + bay.axis() * lead + facing(theta) * car.rearAxle;
    float steer = -side;
    for (int k = 0; k < 200; ++k) {
        const glm::vec2 centre = rear - facing(theta) * car.rearAxle;
        const float x = bay.local(rear).x * side;
        if (steer == -side && x <= radius * (1.0f - glm::dot(facing(theta), bay.axis())))
            steer = side;
        if (steer == side && (glm::dot(facing(theta), bay.axis()) >= kStraightCos || x <= 0.0f))
            return true;
        if (!fitter.fits(centre, facing(theta), kSweepMargin))
            return false;
        const float ds = -0.25f, kappa = steer / radius;
        const float t1 = theta + kappa * ds;
        rear += glm::vec2(std::cos(theta) - std::cos(t1), std::sin(t1) - std::sin(theta)) / kappa;
        theta = t1;
    }
    return false;
}

std::optional<ParallelPark> ParallelPark::plan(const BayFrame& bay, const KinematicPlanner& fitter,
                                               const KinematicPlanner::Car& car) {
    // Ending as near the bay's centre as leaves the car's nose clear of what is ahead of the
    // bay; the car then creeps forward to the centre.
    for (float back = 0.0f; back <= 3.5f; back += 0.5f) {
        if (!fitter.fits(bay.onAxis(-back), bay.axis(), kEndMargin))
            break;
        for (float extra = 0.3f; extra <= 2.5f; extra += 0.25f)
            for (float side : {1.0f, -1.0f}) {
                const float out = 2.0f * car.half.x + extra;
                if (!sweepsClear(bay, fitter, car, side, out, back))
                    continue;
                const float lead = leadFor(out, car.minRadius * kRadiusSlack) - back;
                return ParallelPark(bay, car,
                                    bay.centre() + bay.across() * (side * out) + bay.axis() * lead,
                                    side, out);
            }
    }
    return std::nullopt;
}

DriveInput ParallelPark::step(glm::vec2 position, glm::vec2 forward, float speedKmh) {
    DriveInput in;
    in.reverse = true;
    const float x = bay_.local(position + forward * car_.rearAxle).x * side_;
    const float skew = 1.0f - glm::dot(forward, bay_.axis()); // 1 - cos of the angle
    // Straighten up once an arc somewhat wider than full lock would bring the rear axle onto
    // the bay's axis: the wheels take a moment to swing across, and the arc from then on is
    // steered to end straight on the axis.
    const float radius = car_.minRadius * kSwitchSlack;
    if (stage_ == 0 && x <= radius * skew)
        stage_ = 1;
    if (stage_ == 1 && (skew <= 1.0f - kStraightCos || x <= 0.0f))
        stage_ = 2;
    if (stage_ == 2) {
        in.brake = std::abs(speedKmh) > 2.0f ? 1.0f : 0.0f;
        return in;
    }
    if (stage_ == 0) {
        in.steer = -side_;
    } else {
        // The arc that ends straight on the axis from here, no tighter than the lock allows.
        const float maxTan = car_.wheelBase / car_.minRadius;
        const float wanted = car_.wheelBase * skew / std::max(x, 0.05f);
        in.steer = side_ * std::clamp(wanted / maxTan, 0.0f, 1.0f);
    }
    if (-speedKmh < kReverseKmh)
        in.throttle = 0.35f;
    else if (-speedKmh > kReverseKmh + 1.5f)
        in.brake = 0.3f;
    return in;
}

} // namespace pb
