/*
 * Turns the Animator's "Walk" flag into limb angles and a body height, with onStart recording the
 * rest height that onFrame adds the bob to.
 */
#include "effects/WalkCycle.h"

#include "engine/core/Engine.h"
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

namespace pb {

void WalkCycle::onStart() {
    if (body)
        bodyRestY_ = body->localPosition().y;
}

void WalkCycle::onFrame() {
    const float dt = engine().time().deltaTime();
    const auto* animator = gameObject().getComponent<Animator>();
    const bool walking = animator && animator->getBool("Walk");
    float bob = 0.0f;
    if (walking) {
        // The clock is in radians, one full turn per stride: at 1.6 strides per second it gains
        // about 10.05 each second.
        clock_ += dt * stridesPerSecond * 2.0f * 3.14159265f;
        swing_ = swingDegrees * std::sin(clock_);
        // The absolute value gives two rises per stride, one for each step.
        bob = bobHeight * std::abs(std::sin(clock_));
    } else {
        // Ease back to standing within about a quarter of a second.
        swing_ *= std::max(0.0f, 1.0f - 8.0f * dt);
        clock_ = 0.0f;
    }
    for (const Limb& limb : limbs)
        if (limb.pivot)
            limb.pivot->setLocalRotation(
                glm::angleAxis(glm::radians(swing_ * limb.phase), glm::vec3(1.0f, 0.0f, 0.0f)));
    if (body) {
        glm::vec3 at = body->localPosition();
        at.y = bodyRestY_ + bob;
        body->setLocalPosition(at);
    }
}

} // namespace pb
