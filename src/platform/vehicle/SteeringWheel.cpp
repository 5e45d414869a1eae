#include "platform/vehicle/SteeringWheel.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace pb {

float SteeringWheel::pointerAngle(const PointerEvent& e) const {
    const glm::vec2 c = engine().ui().worldRect(gameObject()).center();
    const glm::vec2 d = e.position - c;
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
    lastPointerAngle_ = pointerAngle(e);
    return true;
}

bool SteeringWheel::onPointerDrag(const PointerEvent& e) {
    if (!held_)
        return false;
    const float now = pointerAngle(e);
    float delta = now - lastPointerAngle_;
    // Across the bottom the angle wraps; take the short way round.
    if (delta > 180.0f)
        delta -= 360.0f;
    else if (delta < -180.0f)
        delta += 360.0f;
    lastPointerAngle_ = now;
    setAngle(angle_ + delta);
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
