/*
 * Picks the arrow's aim point from the bay's box and the car's position, measured flat on the
 * ground. The member near_ carries over between calls, so the answer depends on where the car has
 * been as well as where it is.
 */
#include "gameplay/BayApproachAim.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace pb {

glm::vec3 BayApproachAim::aimFor(const GameObject& bay, glm::vec3 car) {
    const Transform& t = bay.transform();
    const auto* box = bay.getComponent<BoxCollider>();
    glm::vec3 axis = t.forward(); // from the open end towards the closed end
    axis.y = 0.0f;
    // Without a box, or with a forward axis pointing straight up or down, there is no entrance to
    // work out, and normalising a zero vector would give NaN.
    if (!box || glm::length(axis) < 1e-5f)
        return t.position();
    axis = glm::normalize(axis);
    const glm::vec3 across{axis.z, 0.0f, -axis.x};
    const glm::vec3 scale = t.lossyScale();
    const float halfLength = std::abs(box->size.z * scale.z) * 0.5f;
    const float halfWidth = std::abs(box->size.x * scale.x) * 0.5f;
    const glm::vec3 middle = t.position() + across * box->center.x + axis * box->center.z;
    const glm::vec3 entrance = middle - axis * halfLength;

    glm::vec3 fromEntrance = car - entrance;
    fromEntrance.y = 0.0f;
    const float away = glm::length(fromEntrance);
    // For a bay 5 long this is 10: near_ turns on below 10, off beyond 13, and keeps its state in
    // between.
    const float nearAt = kNearLengths * 2.0f * halfLength;
    if (away < nearAt)
        near_ = true;
    else if (away > nearAt + kLetGo)
        near_ = false;
    // Lined up: out in front of the open end, no wider than the bay and a little.
    const bool inLine = glm::dot(fromEntrance, axis) < 0.0f &&
                        std::abs(glm::dot(fromEntrance, across)) <= halfWidth + kInLineSide;
    if (near_ || inLine)
        return middle;
    return entrance - axis * kLead;
}

} // namespace pb
