// ClearanceGrid: a square-celled map of the ground around a level, holding for every cell how
// far its centre is from the nearest obstacle (less that obstacle's extra margin), capped at a
// few metres. A cell whose clearance is below the car's half width plus a margin is closed to
// the car's centre. Cells outside the map count as blocked. Built by the Autopilot from an
// ObstacleScan for each plan; searched by GridPathPlanner.
#pragma once

#include "autopilot/GroundBox.h"

#include <glm/vec2.hpp>
#include <vector>

namespace pb {

class ClearanceGrid {
  public:
    static constexpr float kMaxClearance = 6.0f;

    // A map covering [min, max] with cells of `cell` metres, clear everywhere.
    ClearanceGrid(glm::vec2 min, glm::vec2 max, float cell);

    void add(const GroundBox& box);

    int width() const { return width_; }
    int height() const { return height_; }
    float cellSize() const { return cell_; }
    bool contains(int x, int z) const { return x >= 0 && z >= 0 && x < width_ && z < height_; }
    // Clearance of a cell; 0 outside the map.
    float clearance(int x, int z) const;
    // Clearance of the cell holding `p`.
    float clearanceAt(glm::vec2 p) const;
    // The cell holding `p` (possibly outside the map) and a cell's centre.
    glm::ivec2 cellOf(glm::vec2 p) const;
    glm::vec2 centreOf(glm::ivec2 c) const;
    // The smallest clearance met along the segment from `a` to `b`, sampled every half cell.
    float clearanceAlong(glm::vec2 a, glm::vec2 b) const;

  private:
    glm::vec2 min_;
    float cell_;
    int width_, height_;
    std::vector<float> clearance_;
};

} // namespace pb
