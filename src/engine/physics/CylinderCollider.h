// CylinderCollider: an upright cylinder in its object's space, `radius` round and `height`
// tall, centred on `center`; its radius follows the larger of the object's x and z scales, its
// height the y scale. For posts, poles, trunks and cones: a car that meets one off-centre is
// turned along its round side instead of catching on a corner. Added by content builders.
#pragma once

#include "engine/physics/Collider.h"

#include <glm/vec3.hpp>

namespace pb {

class CylinderCollider : public Collider {
  public:
    CylinderCollider() = default;
    CylinderCollider(float cylinderRadius, float cylinderHeight,
                     glm::vec3 cylinderCenter = glm::vec3(0.0f))
        : center(cylinderCenter), radius(cylinderRadius), height(cylinderHeight) {}

    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 1.0f;

    Bounds localBounds() const override { return {center, {2.0f * radius, height, 2.0f * radius}}; }
};

} // namespace pb
