/*
 * Measures along each axis how far a point overshoots the rectangle, then combines both; exact for
 * unit, perpendicular axes.
 */
#include "autopilot/GroundBox.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace pb {

float GroundBox::distanceTo(glm::vec2 p) const {
    const glm::vec2 d = p - centre;
    const float dx = std::max(std::abs(glm::dot(d, axisX)) - half.x, 0.0f);
    const float dz = std::max(std::abs(glm::dot(d, axisZ)) - half.y, 0.0f);
    return std::sqrt(dx * dx + dz * dz);
}

} // namespace pb
