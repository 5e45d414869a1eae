// HullCollider: the convex hull of `points` in its object's space, scaled by the object's scale
// when it is registered. For solids whose edges are bevelled or whose corners are cut (kerbs a
// wheel climbs, cars and barriers a glancing car slides off), where a box would catch square.
// Added by content builders; the points must not all lie in one plane.
#pragma once

#include "engine/physics/Collider.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <utility>
#include <vector>

namespace pb {

class HullCollider : public Collider {
  public:
    HullCollider() = default;
    explicit HullCollider(std::vector<glm::vec3> hullPoints) : points(std::move(hullPoints)) {}

    std::vector<glm::vec3> points;

    Bounds localBounds() const override {
        if (points.empty())
            return {};
        glm::vec3 lo = points.front(), hi = points.front();
        for (const glm::vec3& p : points) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return {(lo + hi) * 0.5f, hi - lo};
    }
};

} // namespace pb
