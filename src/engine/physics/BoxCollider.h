// BoxCollider: an axis-aligned box in its object's space, `size` wide and centred on `center`,
// scaled by the object's scale when it is registered. The usual collider for car bodies,
// sensors, bays and level volumes. Added by content builders and car templates.
#pragma once

#include "engine/physics/Collider.h"

#include <glm/vec3.hpp>

namespace pb {

class BoxCollider : public Collider {
  public:
    BoxCollider() = default;
    explicit BoxCollider(glm::vec3 boxSize, glm::vec3 boxCenter = glm::vec3(0.0f))
        : center(boxCenter), size(boxSize) {}

    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    Bounds localBounds() const override { return {center, size}; }
};

} // namespace pb
