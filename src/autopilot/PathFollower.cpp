#include "autopilot/PathFollower.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace pb {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kSearchAhead = 8.0f; // metres of the way looked at beyond the last progress
constexpr float kStopTolerance = 0.12f;
constexpr float kStopDecel = 1.1f; // m/s^2 planned while slowing for the end
constexpr float kCreepKmh = 2.6f;
constexpr float kRollingKmh = 2.2f; // below this the brake pedal would back the car up

float wrap(float a) {
    while (a > kPi)
        a -= 2.0f * kPi;
    while (a < -kPi)
        a += 2.0f * kPi;
    return a;
}

float angleOf(glm::vec2 d) {
    return std::atan2(d.x, d.y);
}

} // namespace

void PathFollower::follow(std::vector<glm::vec2> points, float cruiseKmh, bool stopAtEnd,
                          bool reverse) {
    points_ = std::move(points);
    if (points_.size() == 1)
        points_.push_back(points_.front());
    arc_.assign(points_.size(), 0.0f);
    for (std::size_t k = 1; k < points_.size(); ++k)
        arc_[k] = arc_[k - 1] + glm::length(points_[k] - points_[k - 1]);
    cruiseKmh_ = cruiseKmh;
    stopAtEnd_ = stopAtEnd;
    reverse_ = reverse;
    progress_ = 0.0f;
    remaining_ = arc_.empty() ? 0.0f : arc_.back();
    arrived_ = false;
}

glm::vec2 PathFollower::pointAt(float s) const {
    if (points_.empty())
        return glm::vec2(0.0f);
    const std::size_t n = points_.size();
    if (s >= arc_.back()) {
        // Beyond the end the way runs on along its last leg.
        glm::vec2 dir = points_[n - 1] - points_[n - 2];
        const float len = glm::length(dir);
        dir = len > 1e-5f ? dir / len : glm::vec2(0.0f);
        return points_[n - 1] + dir * (s - arc_.back());
    }
    const auto it = std::upper_bound(arc_.begin(), arc_.end(), s);
    const std::size_t k = static_cast<std::size_t>(std::max<long>(1, it - arc_.begin()));
    const float seg = arc_[k] - arc_[k - 1];
    const float t = seg > 1e-5f ? (s - arc_[k - 1]) / seg : 0.0f;
    return points_[k - 1] + (points_[k] - points_[k - 1]) * t;
}

float PathFollower::project(glm::vec2 p) {
    float best = progress_;
    float bestD = glm::length(pointAt(progress_) - p);
    const std::size_t n = points_.size();
    // The legs that end before the progress are behind the car: start at the first that
    // reaches it (the arc lengths only grow along the way).
    const auto first =
        n < 2 ? arc_.end() : std::lower_bound(arc_.begin() + 1, arc_.end(), progress_);
    for (auto k = static_cast<std::size_t>(first - arc_.begin()); k < n; ++k) {
        if (arc_[k - 1] > progress_ + kSearchAhead)
            break;
        const glm::vec2 a = points_[k - 1], b = points_[k];
        const glm::vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        float t = len2 > 1e-8f ? glm::dot(p - a, ab) / len2 : 0.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        const float s = arc_[k - 1] + t * std::sqrt(len2);
        if (s < progress_ || s > progress_ + kSearchAhead)
            continue;
        const float d = glm::length(a + ab * t - p);
        if (d < bestD - 1e-5f) {
            bestD = d;
            best = s;
        }
    }
    // Past the end: progress follows the last leg's line.
    if (n >= 2 && best >= arc_.back() - 1e-4f) {
        glm::vec2 dir = points_[n - 1] - points_[n - 2];
        const float len = glm::length(dir);
        if (len > 1e-5f)
            best = std::max(best, arc_.back() + glm::dot(p - points_[n - 1], dir / len));
    }
    return best;
}

DriveInput PathFollower::step(const Pose& pose) {
    DriveInput in;
    if (points_.size() < 2)
        return in;
    in.reverse = reverse_;
    progress_ = std::max(progress_, project(pose.position));
    remaining_ = arc_.back() - progress_;
    // Speed in the direction of travel.
    const float v = reverse_ ? -pose.speedKmh : pose.speedKmh;
    const float vMs = std::abs(pose.speedKmh) / 3.6f;

    if (stopAtEnd_ && remaining_ <= kStopTolerance) {
        // At the end: brake off the pace, then let the car's hold keep it still.
        if (v > kRollingKmh)
            in.brake = 1.0f;
        arrived_ = std::abs(pose.speedKmh) < 0.3f;
        return in;
    }
    if (!stopAtEnd_ && remaining_ <= 0.5f)
        arrived_ = true;

    // Pure pursuit from the rear axle, with the car's travel direction as its heading.
    const glm::vec2 travel = reverse_ ? -pose.forward : pose.forward;
    const glm::vec2 rear = pose.position + pose.forward * car_.rearAxle;
    const float lookahead = std::clamp(2.6f + 0.45f * vMs, 2.6f, 7.0f);
    const glm::vec2 aim = pointAt(progress_ + lookahead);
    const glm::vec2 toAim = aim - rear;
    const float alpha = glm::length(toAim) > 1e-4f ? wrap(angleOf(toAim) - angleOf(travel)) : 0.0f;
    const float reach = std::max(glm::length(toAim), 1.0f);
    float wheel = std::atan(2.0f * car_.wheelBase * std::sin(alpha) / reach);
    // A way that turns back behind the car: full lock round towards it (pure pursuit alone
    // would hardly steer at a point straight behind).
    if (std::abs(alpha) > kPi * 0.5f)
        wheel = (alpha >= 0.0f ? 1.0f : -1.0f) * kPi;
    // Backing up, the front wheels turn the tail the other way.
    if (reverse_)
        wheel = -wheel;
    in.steer = std::clamp(wheel / (car_.maxSteerDeg * kPi / 180.0f), -1.0f, 1.0f);

    // The pace: cruise, less for the bend ahead, less again near a stop.
    const glm::vec2 far = pointAt(progress_ + std::max(7.0f, 1.6f * lookahead));
    const float bend = std::abs(wrap(angleOf(far - pose.position) - angleOf(travel)));
    float want = cruiseKmh_ * std::clamp(1.0f - bend / 1.7f, 0.35f, 1.0f);
    if (reverse_)
        want = std::min(want, 9.0f);
    if (stopAtEnd_) {
        const float d = std::max(remaining_ - kStopTolerance * 0.5f, 0.0f);
        want = std::min(want, std::max(kCreepKmh, 3.6f * std::sqrt(2.0f * kStopDecel * d)));
    }
    if (v < want - 0.4f)
        in.throttle = std::clamp(0.18f + (want - v) / 7.0f, 0.18f, 0.85f);
    else if (v > want + 1.2f && v > kRollingKmh)
        in.brake = std::clamp((v - want) / 8.0f, 0.1f, 1.0f);
    return in;
}

} // namespace pb
