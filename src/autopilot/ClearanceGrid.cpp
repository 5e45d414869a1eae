/*
 * Keeps one capped distance per cell, row by row, and only ever lowers it as boxes are drawn in,
 * so boxes may overlap and come in any order. Queries turn a point into its cell and return that
 * cell's figure, so a reading belongs to the cell's centre rather than to the exact point.
 */
#include "autopilot/ClearanceGrid.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace pb {

ClearanceGrid::ClearanceGrid(glm::vec2 min, glm::vec2 max, float cell)
    : min_(min), cell_(cell),
      width_(std::max(1, static_cast<int>(std::ceil((max.x - min.x) / cell)))),
      height_(std::max(1, static_cast<int>(std::ceil((max.y - min.y) / cell)))),
      clearance_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                 kMaxClearance) {}

void ClearanceGrid::add(const GroundBox& box) {
    // Only cells within the capped clearance of the box can change.
    const float reach = std::abs(box.half.x * box.axisX.x) + std::abs(box.half.y * box.axisZ.x);
    const float reachZ = std::abs(box.half.x * box.axisX.y) + std::abs(box.half.y * box.axisZ.y);
    // The stored figure is the distance less extraMargin, so a box with a margin of 0.6 still
    // changes cells up to 6.6 m away. The added cell allows for rounding to whole cells.
    const float pad = kMaxClearance + box.extraMargin + cell_;
    const glm::ivec2 lo = cellOf(box.centre - glm::vec2(reach + pad, reachZ + pad));
    const glm::ivec2 hi = cellOf(box.centre + glm::vec2(reach + pad, reachZ + pad));
    for (int z = std::max(lo.y, 0); z <= std::min(hi.y, height_ - 1); ++z)
        for (int x = std::max(lo.x, 0); x <= std::min(hi.x, width_ - 1); ++x) {
            const float d = box.distanceTo(centreOf({x, z})) - box.extraMargin;
            float& c = clearance_[static_cast<std::size_t>(z) * width_ + x];
            c = std::min(c, std::max(d, 0.0f));
        }
}

float ClearanceGrid::clearance(int x, int z) const {
    // Without this test x = -1 would read the last cell of the row before.
    if (!contains(x, z))
        return 0.0f;
    return clearance_[static_cast<std::size_t>(z) * width_ + x];
}

float ClearanceGrid::clearanceAt(glm::vec2 p) const {
    const glm::ivec2 c = cellOf(p);
    return clearance(c.x, c.y);
}

glm::ivec2 ClearanceGrid::cellOf(glm::vec2 p) const {
    // Floor, unlike a plain cast, puts a point 0.3 cells before min_ in cell -1, outside the map,
    // not in cell 0.
    return {static_cast<int>(std::floor((p.x - min_.x) / cell_)),
            static_cast<int>(std::floor((p.y - min_.y) / cell_))};
}

glm::vec2 ClearanceGrid::centreOf(glm::ivec2 c) const {
    return min_ + (glm::vec2(c) + 0.5f) * cell_;
}

float ClearanceGrid::clearanceAlong(glm::vec2 a, glm::vec2 b) const {
    const float length = glm::length(b - a);
    // At least one, so a segment of no length does not divide by zero.
    const int samples = std::max(1, static_cast<int>(std::ceil(length / (cell_ * 0.5f))));
    float least = kMaxClearance;
    for (int k = 0; k <= samples; ++k)
        least = std::min(least, clearanceAt(a + (b - a) * (static_cast<float>(k) /
                                                           static_cast<float>(samples))));
    return least;
}

} // namespace pb
