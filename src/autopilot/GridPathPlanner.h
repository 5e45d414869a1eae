// GridPathPlanner: finds a way for the car's centre across a ClearanceGrid with A* over the
// cells and their eight neighbours. A cell is open when its clearance is at least the given
// radius; the step cost grows as the clearance falls below a comfortable distance, so the way
// keeps off obstacles where there is room. The cells' staircase is then pulled straight where a
// straight line keeps at least the clearance the found way had. A start or goal that lies a
// little inside the closed cells (a car squeezed against a cone) may still be left or reached.
// Deterministic: ties are broken by cell order. Used by the Autopilot.
#pragma once

#include "autopilot/ClearanceGrid.h"

#include <glm/vec2.hpp>
#include <vector>

namespace pb {

class GridPathPlanner {
  public:
    explicit GridPathPlanner(const ClearanceGrid& grid) : grid_(grid) {}

    // Metres of clearance beyond the radius the cost stops caring about.
    float comfort = 1.5f;

    // The way from `from` to `to` (both included) for a centre that keeps `radius` from
    // obstacles; empty when there is none.
    std::vector<glm::vec2> plan(glm::vec2 from, glm::vec2 to, float radius) const;

  private:
    std::vector<glm::ivec2> search(glm::ivec2 start, glm::ivec2 goal, float radius) const;
    std::vector<glm::vec2> pullStraight(const std::vector<glm::vec2>& raw, float radius) const;
    // The open cell nearest to `c` (itself when open) within `reach` metres, else `c`.
    glm::ivec2 nearestOpen(glm::ivec2 c, float radius, float reach) const;

    const ClearanceGrid& grid_;
};

} // namespace pb
