#include "platform/vehicle/SteeringWheel.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pb {
namespace {

// Within this share of the wheel's radius from its centre a pointer gives no angle.
constexpr float kDeadZone = 0.12f;

} // namespace

std::optional<float> SteeringWheel::pointerAngle(const PointerEvent& e) const {
    const Rect r = engine().ui().worldRect(gameObject());
    const glm::vec2 d = e.position - r.center();
    if (glm::length(d) < kDeadZone * 0.5f * std::min(r.size().x, r.size().y))
        return std::nullopt;
    // Canvas y points down: 0 at the top, growing clockwise.
    return glm::degrees(std::atan2(d.x, -d.y));
}

void SteeringWheel::setAngle(float degrees) {
    angle_ = std::clamp(degrees, -maxAngle, maxAngle);
    gameObject().transform().setLocalRotation(
        glm::angleAxis(glm::radians(-angle_), glm::vec3(0, 0, 1)));
}

bool SteeringWheel::onPointerDown(const PointerEvent& e) {
    held_ = true;
    grabAngle_ = angle_;
    swept_ = 0.0f;
    const auto at = pointerAngle(e);
    hasPointer_ = at.has_value();
    lastPointer_ = at.value_or(0.0f);
    return true;
}

bool SteeringWheel::onPointerDrag(const PointerEvent& e) {
    if (!held_)
        return false;
    const auto now = pointerAngle(e);
    if (!now)
        return true; // over the hub: wait for the finger to come out again
    if (hasPointer_) {
        float delta = *now - lastPointer_;
        // Across the bottom the angle wraps; take the short way round.
        if (delta > 180.0f)
            delta -= 360.0f;
        else if (delta < -180.0f)
            delta += 360.0f;
        swept_ += delta;
    }
    lastPointer_ = *now;
    hasPointer_ = true;
    setAngle(grabAngle_ + swept_);
    return true;
}

bool SteeringWheel::onPointerUp(const PointerEvent&) {
    held_ = false;
    return true;
}

void SteeringWheel::onFrame() {
    if (held_ || angle_ == 0.0f)
        return;
    // Springs back in real time, so it centres even while the game runs slowed down.
    const float step = returnSpeed * engine().time().unscaledDeltaTime();
    setAngle(std::abs(angle_) <= step ? 0.0f : angle_ - std::copysign(step, angle_));
}

void SteeringWheel::onDisabled() {
    held_ = false;
    setAngle(0.0f);
}

} // namespace pb
