/*
 * Turns two points into a short list of waypoints in three stages. The goal is first moved to an
 * open cell if its own is too tight, then A* runs over the cells, and the resulting chain of cell
 * centres is thinned greedily into longer straight legs. An empty list from the search passes
 * straight through as "no way". The planner only reads the grid, so the grid must outlive it and
 * have its boxes added before planning.
 */
#include "autopilot/GridPathPlanner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <limits>
#include <queue>

namespace pb {
namespace {

// How far from the start or the goal closed cells may still be crossed.
constexpr float kEscapeReach = 2.5f;
constexpr float kCostWeight = 4.0f;

// With std::greater the queue hands out the lowest f first, and the lower index when two are
// equal.
struct Open {
    float f;
    std::int32_t index;
    bool operator>(const Open& o) const { return f != o.f ? f > o.f : index > o.index; }
};

} // namespace

// Scans a disc of cells around c. With a reach of 2.5 m and 0.5 m cells, r is 5 and offsets up to
// dx² + dz² = 25 count. The strict comparison keeps the first of equally near cells in row order.
glm::ivec2 GridPathPlanner::nearestOpen(glm::ivec2 c, float radius, float reach) const {
    if (grid_.clearance(c.x, c.y) >= radius)
        return c;
    const int r = static_cast<int>(std::ceil(reach / grid_.cellSize()));
    glm::ivec2 best = c;
    int bestD = std::numeric_limits<int>::max();
    for (int dz = -r; dz <= r; ++dz)
        for (int dx = -r; dx <= r; ++dx) {
            const int d = dx * dx + dz * dz;
            if (d < bestD && d <= r * r && grid_.clearance(c.x + dx, c.y + dz) >= radius) {
                bestD = d;
                best = {c.x + dx, c.y + dz};
            }
        }
    return best;
}

std::vector<glm::ivec2> GridPathPlanner::search(glm::ivec2 start, glm::ivec2 goal,
                                                float radius) const {
    const int w = grid_.width(), h = grid_.height();
    if (!grid_.contains(start.x, start.y) || !grid_.contains(goal.x, goal.y))
        return {};
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    std::vector<float> g(n, std::numeric_limits<float>::infinity());
    std::vector<std::int32_t> from(n, -1);
    std::vector<std::uint8_t> closed(n, 0);
    const float cell = grid_.cellSize();
    const float escape = kEscapeReach / cell;
    auto index = [w](int x, int z) { return static_cast<std::int32_t>(z * w + x); };
    auto open = [&](int x, int z) {
        const float c = grid_.clearance(x, z);
        if (c >= radius)
            return true;
        // Closed cells near either end may be crossed, but one with no clearance at all stays shut
        // even there.
        if (!grid_.contains(x, z) || c <= 0.0f)
            return false;
        const glm::vec2 p(x, z);
        return glm::length(p - glm::vec2(start)) <= escape ||
               glm::length(p - glm::vec2(goal)) <= escape;
    };
    // Length of the shortest eight-way walk with nothing in between: 5 cells by 2 gives 5 + 0.83 =
    // 5.83 cells. It never exceeds the real cost, since stepCost charges at least the plain
    // length.
    auto heuristic = [&](int x, int z) {
        const float dx = std::abs(static_cast<float>(x - goal.x));
        const float dz = std::abs(static_cast<float>(z - goal.y));
        return cell * (std::max(dx, dz) + 0.41421356f * std::min(dx, dz));
    };
    auto stepCost = [&](int x, int z, float length) {
        const float c = grid_.clearance(x, z);
        // With radius 1.2 and comfort 1.5, a clearance of 1.95 gives lack 0.5 and triples the
        // step's cost. At exactly the radius lack is 1 and the factor 5; values up to 2 arise only
        // in the closed cells let through near the ends. Comfort must be above zero, as it divides
        // here.
        const float lack = std::clamp((radius + comfort - c) / comfort, 0.0f, 2.0f);
        return length * cell * (1.0f + kCostWeight * lack);
    };

    std::priority_queue<Open, std::vector<Open>, std::greater<>> frontier;
    const std::int32_t s = index(start.x, start.y), t = index(goal.x, goal.y);
    g[static_cast<std::size_t>(s)] = 0.0f;
    frontier.push({heuristic(start.x, start.y), s});
    static constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    static constexpr int kDz[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    while (!frontier.empty()) {
        const Open top = frontier.top();
        frontier.pop();
        const std::size_t u = static_cast<std::size_t>(top.index);
        // A cell is pushed again whenever a cheaper way to it turns up, so its older, dearer
        // entries surface later and are dropped here.
        if (closed[u])
            continue;
        closed[u] = 1;
        // Stop when the goal is taken, not when it is first pushed, as a cheaper way to it may
        // still be waiting.
        if (top.index == t)
            break;
        const int ux = top.index % w, uz = top.index / w;
        for (int k = 0; k < 8; ++k) {
            const int vx = ux + kDx[k], vz = uz + kDz[k];
            if (!grid_.contains(vx, vz) || !open(vx, vz))
                continue;
            // A diagonal step may not cut the corner of a closed cell.
            if (k >= 4 && (!open(ux + kDx[k], uz) || !open(ux, uz + kDz[k])))
                continue;
            const std::size_t v = static_cast<std::size_t>(index(vx, vz));
            if (closed[v])
                continue;
            const float cost = g[u] + stepCost(vx, vz, k >= 4 ? 1.41421356f : 1.0f);
            if (cost < g[v]) {
                g[v] = cost;
                from[v] = top.index;
                frontier.push({cost + heuristic(vx, vz), static_cast<std::int32_t>(v)});
            }
        }
    }
    if (!closed[static_cast<std::size_t>(t)])
        return {};
    std::vector<glm::ivec2> cells;
    // The start is closed first, so its from entry stays -1 and ends the walk back.
    for (std::int32_t c = t; c != -1; c = from[static_cast<std::size_t>(c)])
        cells.push_back({c % w, c / w});
    std::reverse(cells.begin(), cells.end());
    return cells;
}

std::vector<glm::vec2> GridPathPlanner::pullStraight(const std::vector<glm::vec2>& raw,
                                                     float radius) const {
    if (raw.size() <= 2)
        return raw;
    // A shortcut may come no closer to obstacles than the way it replaces did, unless it keeps
    // a comfortable distance anyway.
    std::vector<glm::vec2> out{raw.front()};
    std::size_t anchor = 0;
    while (anchor + 1 < raw.size()) {
        // The next point is accepted untested, so each round moves on by at least one point and
        // the last one is always reached.
        std::size_t best = anchor + 1;
        float least = grid_.clearanceAlong(raw[anchor], raw[anchor + 1]);
        for (std::size_t j = anchor + 2; j < raw.size(); ++j) {
            least = std::min(least, grid_.clearanceAlong(raw[j - 1], raw[j]));
            // With radius 1.0 and comfort 1.5 the comfortable figure is 1.75: a stretch that kept
            // 3 m may be replaced by one keeping 1.75, but a stretch that squeezed through at 1.2
            // needs 1.2 again. The small tolerance below absorbs rounding between equal readings.
            const float need = std::min(least, radius + comfort * 0.5f);
            if (grid_.clearanceAlong(raw[anchor], raw[j]) + 1e-4f < need)
                break;
            best = j;
        }
        out.push_back(raw[best]);
        anchor = best;
    }
    return out;
}

std::vector<glm::vec2> GridPathPlanner::plan(glm::vec2 from, glm::vec2 to, float radius) const {
    const glm::ivec2 start = grid_.cellOf(from);
    // Only the goal is moved. The start stays where the car is and relies on the escape rule in
    // search to get out.
    const glm::ivec2 goal = nearestOpen(grid_.cellOf(to), radius, kEscapeReach);
    const std::vector<glm::ivec2> cells = search(start, goal, radius);
    if (cells.empty())
        return {};
    std::vector<glm::vec2> raw;
    raw.reserve(cells.size() + 1);
    raw.push_back(from);
    // The first and last cells are left out because the exact end points stand in for them; a
    // single cell therefore still gives two points.
    for (std::size_t k = 1; k + 1 < cells.size(); ++k)
        raw.push_back(grid_.centreOf(cells[k]));
    // A moved goal ends the way at the centre of the open cell, short of the point asked for.
    raw.push_back(goal == grid_.cellOf(to) ? to : grid_.centreOf(goal));
    return pullStraight(raw, radius);
}

} // namespace pb
