// GroundBox: the footprint of one collider on the ground plane, as the autopilot's planner sees
// it: an oriented rectangle (centre, unit axes, half extents) plus the extra room the car must
// keep from it (more for verges and fail volumes, which end the run on contact). Made by
// ObstacleScan, drawn into a ClearanceGrid.
#pragma once

#include <glm/vec2.hpp>

namespace pb {

struct GroundBox {
    glm::vec2 centre{0.0f};
    glm::vec2 axisX{1.0f, 0.0f}; // unit, across
    glm::vec2 axisZ{0.0f, 1.0f}; // unit, along
    glm::vec2 half{0.5f};        // half extents along axisX and axisZ
    float extraMargin = 0.0f;    // metres of room kept beyond the car's usual margin

    // Distance from `p` to the rectangle (0 inside).
    float distanceTo(glm::vec2 p) const;
};

} // namespace pb
