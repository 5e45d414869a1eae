/*
 * Finds the shortest ways over a square grid with Dijkstra's algorithm. Cells lie row by row in
 * two flat arrays, one for blocked marks and one for distances. Block every shape before flooding:
 * marking a cell leaves distances already worked out unchanged. Each flood discards the previous
 * one's answers.
 */
#include "content/tools/LotGrid.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <utility>

namespace pb {
namespace {

// Marks a cell the flood has not reached; any finite distance is smaller, so the first way found
// replaces it.
constexpr float kFar = std::numeric_limits<float>::infinity();

} // namespace

// Rounding up covers the whole lot when the cell size does not divide it evenly. With halfSize 10
// and cell 0.25 there are 80 cells a side, 6400 in all.
LotGrid::LotGrid(float halfSize, float cell)
    : half_(halfSize), cell_(cell), n_(static_cast<int>(std::ceil(2.0f * halfSize / cell))),
      blocked_(static_cast<std::size_t>(n_ * n_), 0),
      distance_(static_cast<std::size_t>(n_ * n_), kFar) {}

int LotGrid::index(glm::vec2 p) const {
    // Floor keeps points just outside the low edge out: at half size 10 and cell 0.25, x = -10.1
    // gives -0.4 and so -1, where a plain cast would give cell 0.
    const int ix = static_cast<int>(std::floor((p.x + half_) / cell_));
    const int iz = static_cast<int>(std::floor((p.y + half_) / cell_));
    if (ix < 0 || iz < 0 || ix >= n_ || iz >= n_)
        return -1;
    return iz * n_ + ix;
}

glm::vec2 LotGrid::centreOf(int ix, int iz) const {
    return {-half_ + (static_cast<float>(ix) + 0.5f) * cell_,
            -half_ + (static_cast<float>(iz) + 0.5f) * cell_};
}

void LotGrid::block(const Footprint& f) {
    glm::vec2 c[4];
    f.corners(c);
    glm::vec2 lo = c[0], hi = c[0];
    for (glm::vec2 p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Clamping keeps the scan on the grid for shapes that reach past it; the centre test below
    // then settles each cell, turned rectangles included.
    const auto cellOf = [&](float v) {
        return std::clamp(static_cast<int>(std::floor((v + half_) / cell_)), 0, n_ - 1);
    };
    for (int iz = cellOf(lo.y); iz <= cellOf(hi.y); ++iz)
        for (int ix = cellOf(lo.x); ix <= cellOf(hi.x); ++ix)
            if (f.contains(centreOf(ix, iz)))
                blocked_[static_cast<std::size_t>(iz * n_ + ix)] = 1;
}

bool LotGrid::blocked(glm::vec2 p) const {
    const int i = index(p);
    return i < 0 || blocked_[static_cast<std::size_t>(i)];
}

void LotGrid::flood(glm::vec2 start) {
    std::fill(distance_.begin(), distance_.end(), kFar);
    const int first = index(start);
    // From a blocked or outside start every distance stays infinite, even the start's own.
    if (first < 0 || blocked_[static_cast<std::size_t>(first)])
        return;
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> todo;
    distance_[static_cast<std::size_t>(first)] = 0.0f;
    todo.push({0.0f, first});
    const float diagonal = cell_ * std::sqrt(2.0f);
    while (!todo.empty()) {
        const auto [d, i] = todo.top();
        todo.pop();
        // A cell is queued again whenever a shorter way turns up; this skips its outdated, longer
        // entries.
        if (d > distance_[static_cast<std::size_t>(i)])
            continue;
        const int ix = i % n_, iz = i / n_;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                const int jx = ix + dx, jz = iz + dz;
                if ((dx == 0 && dz == 0) || jx < 0 || jz < 0 || jx >= n_ || jz >= n_)
                    continue;
                const auto j = static_cast<std::size_t>(jz * n_ + jx);
                // A diagonal step needs both cells beside it free, so it never cuts a corner.
                if (blocked_[j] || blocked_[static_cast<std::size_t>(iz * n_ + jx)] ||
                    blocked_[static_cast<std::size_t>(jz * n_ + ix)])
                    continue;
                const float next = d + (dx != 0 && dz != 0 ? diagonal : cell_);
                if (next < distance_[j]) {
                    distance_[j] = next;
                    todo.push({next, static_cast<int>(j)});
                }
            }
    }
}

bool LotGrid::reachable(glm::vec2 p) const {
    return std::isfinite(distance(p));
}

float LotGrid::distance(glm::vec2 p) const {
    const int i = index(p);
    return i < 0 ? kFar : distance_[static_cast<std::size_t>(i)];
}

} // namespace pb
