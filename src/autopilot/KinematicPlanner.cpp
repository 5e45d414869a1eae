/*
 * Searches over poses of the rear axle, growing each by five short forward arcs and keeping those
 * whose footprint passes fits. The queue is ordered by cost so far plus the distance left, taken
 * from a flood that plan sets up through guideTowards and guideAt carries on as poses ask for it.
 * That flood lives in mutable members, so const calls to plan still change shared state and must
 * not overlap on one planner. The grid must stay unchanged while the flood is kept.
 */
#include "autopilot/KinematicPlanner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <limits>
#include <queue>
#include <unordered_map>

namespace pb {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kHeadings = 72;         // 5 degree heading bins
constexpr float kStep = 1.0f;         // metres of arc per search step
// With a minRadius of 4.5 the tightest arc is 5.625 m, which turns the car about 10 degrees per
// step, or two heading bins.
constexpr float kRadiusSlack = 1.25f; // arcs this much wider than the tightest circle
constexpr float kArriveDistance = 0.6f;
constexpr float kArriveAcross = 0.4f; // off the line to arrive on
constexpr float kArriveAlong = 1.0f;
constexpr float kArriveCos = 0.9945f; // within 6 degrees of the wanted heading
constexpr float kComfort = 1.0f;      // clearance beyond the margin the cost stops caring about
constexpr float kFar = std::numeric_limits<float>::infinity();
constexpr std::array<float, 5> kSteer{-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};

// Heading 0 points along the second ground axis and grows towards the first, so atan2(x, y) in
// plan is its inverse.
glm::vec2 facing(float theta) {
    return {std::sin(theta), std::cos(theta)};
}

int headingBin(float theta) {
    // Headings add up without limit along a way, so whole turns are taken off first: -0.1 rad
    // becomes 0.984 of a turn, bin 70. The cap below catches a fraction that rounds up to 1.
    const float t = theta / (2.0f * kPi) - std::floor(theta / (2.0f * kPi));
    return std::min(kHeadings - 1, static_cast<int>(t * static_cast<float>(kHeadings)));
}

// Holds the rear axle's middle, the point that runs along the arcs. The parent is an index, as the
// vector may move when it grows; -1 marks the first node.
struct Node {
    glm::vec2 rear;
    float theta;
    float g;
    int parent;
};

struct Open {
    float f;
    int node;
    bool operator>(const Open& o) const { return f != o.f ? f > o.f : node > o.node; }
};

// At the goal: near it, or for a heading to arrive on, on its line (a little short or past)
// and facing that way.
bool arrived(glm::vec2 centre, float theta, glm::vec2 to, const std::optional<glm::vec2>& arrive) {
    const glm::vec2 d = centre - to;
    if (!arrive)
        return glm::length(d) < kArriveDistance;
    // The cross product gives the distance off the arrival line, which needs arrive to be of unit
    // length. A centre 0.3 m aside and 0.8 m short is near enough if the heading agrees too.
    const float across = std::abs(d.x * arrive->y - d.y * arrive->x);
    return across < kArriveAcross && std::abs(glm::dot(d, *arrive)) < kArriveAlong &&
           glm::dot(facing(theta), *arrive) >= kArriveCos;
}

// The car centre's way from the first node to `last`.
std::vector<glm::vec2> traceBack(const std::vector<Node>& nodes, int last, float rearAxle) {
    std::vector<glm::vec2> way;
    for (int k = last; k >= 0; k = nodes[static_cast<std::size_t>(k)].parent) {
        const Node& n = nodes[static_cast<std::size_t>(k)];
        // rearAxle is measured forward from the centre, so -1.3 puts the centre 1.3 m ahead of the
        // axle.
        way.push_back(n.rear - facing(n.theta) * rearAxle);
    }
    std::reverse(way.begin(), way.end());
    return way;
}

} // namespace

// Covers the body with discs of half its width along the centre line, then tests the four corners,
// which the discs leave out, against the margin alone.
bool KinematicPlanner::fits(glm::vec2 centre, glm::vec2 forward, float margin) const {
    const glm::vec2 right{forward.y, -forward.x};
    // For half extents 0.9 and 2.2 the disc centres run from -1.3 to 1.3 m, and six intervals keep
    // them at most half a metre apart.
    const float spine = std::max(car_.half.y - car_.half.x, 0.0f);
    const int samples = std::max(1, static_cast<int>(std::ceil(2.0f * spine / 0.5f)));
    for (int k = 0; k <= samples; ++k) {
        const float t = -spine + 2.0f * spine * static_cast<float>(k) / static_cast<float>(samples);
        if (grid_.clearanceAt(centre + forward * t) < car_.half.x + margin)
            return false;
    }
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            if (grid_.clearanceAt(centre + right * (sx * car_.half.x) +
                                  forward * (sz * car_.half.y)) < margin)
                return false;
    return true;
}

void KinematicPlanner::guideTowards(glm::vec2 to, float radius) const {
    const glm::ivec2 goal = grid_.cellOf(to);
    // The margin is no part of this test, so trying again with another margin reuses the flood.
    if (guideRadius_ >= 0.0f && goal == guideGoal_ && radius == guideRadius_)
        return;
    guideGoal_ = goal;
    guideRadius_ = radius;
    const int w = grid_.width(), h = grid_.height();
    guide_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), kFar);
    guideTodo_ = {};
    if (!grid_.contains(goal.x, goal.y))
        return;
    const int first = goal.y * w + goal.x;
    // The goal's cell starts at 0 even if it is tighter than the radius, so a goal against an
    // obstacle can still be flooded from.
    guide_[static_cast<std::size_t>(first)] = 0.0f;
    guideTodo_.push({0.0f, first});
}

// Needs guideTowards to have run and an index inside the map. A cell the flood cannot reach
// empties the queue and stays at kFar, after which further such questions are answered at once.
float KinematicPlanner::guideAt(int index) const {
    const int w = grid_.width();
    const auto at = static_cast<std::size_t>(index);
    // A cell too tight for the radius is never reached (the goal aside, which starts at 0).
    if (guide_[at] == kFar && grid_.clearance(index % w, index / w) < guideRadius_)
        return kFar;
    const float cell = grid_.cellSize();
    // Every figure still to come is larger than the next one taken: once that is no smaller
    // than the cell's, the cell's figure is final.
    while (!guideTodo_.empty() && guideTodo_.top().first < guide_[at]) {
        const auto [d, i] = guideTodo_.top();
        guideTodo_.pop();
        // A shorter way to this cell was found after the entry was pushed.
        if (d > guide_[static_cast<std::size_t>(i)])
            continue;
        const int ix = i % w, iz = i / w;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                const int jx = ix + dx, jz = iz + dz;
                if ((dx == 0 && dz == 0) || !grid_.contains(jx, jz) ||
                    grid_.clearance(jx, jz) < guideRadius_)
                    continue;
                const float next = d + cell * (dx != 0 && dz != 0 ? 1.41421356f : 1.0f);
                const auto j = static_cast<std::size_t>(jz * w + jx);
                if (next < guide_[j]) {
                    guide_[j] = next;
                    guideTodo_.push({next, static_cast<int>(j)});
                }
            }
    }
    return guide_[at];
}

std::vector<glm::vec2> KinematicPlanner::plan(glm::vec2 from, glm::vec2 forward, glm::vec2 to,
                                              std::optional<glm::vec2> arrive, float margin) const {
    const int w = grid_.width();
    // Looser than fits, which asks for the full half width plus margin at the centre, so the flood
    // does not rule out cells where the car would fit.
    guideTowards(to, car_.half.x * 0.8f);
    auto guideOf = [&](glm::vec2 p) {
        const glm::ivec2 c = grid_.cellOf(p);
        return grid_.contains(c.x, c.y) ? guideAt(c.y * w + c.x) : kFar;
    };
    auto centreOf = [&](glm::vec2 rear, float theta) {
        return rear - facing(theta) * car_.rearAxle;
    };
    const float theta0 = std::atan2(forward.x, forward.y);
    const glm::vec2 rear0 = from + facing(theta0) * car_.rearAxle;
    // The start needs only half the margin, so a car standing a little close can set off; every
    // step after it must keep the full margin.
    if (!std::isfinite(guideOf(from)) || !fits(from, facing(theta0), margin * 0.5f))
        return {};

    const float kappaMax = 1.0f / (car_.minRadius * kRadiusSlack);
    std::vector<Node> nodes{{rear0, theta0, 0.0f, -1}};
    // The best node found so far for each cell and heading. A search visits a small share of
    // the lot's cells × headings, so a map: a dense table of them all was 19 MB, most of a
    // headless run's peak memory.
    std::unordered_map<std::size_t, std::int32_t> seen;
    std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
    open.push({guideOf(from), 0});
    int reached = -1;
    // Every pose taken counts towards the limit, including one bettered since it was pushed.
    for (int expanded = 0; !open.empty() && expanded < maxExpansions; ++expanded) {
        const Open top = open.top();
        open.pop();
        // A copy, since the push_back below may move the nodes.
        const Node n = nodes[static_cast<std::size_t>(top.node)];
        const glm::vec2 c = centreOf(n.rear, n.theta);
        if (arrived(c, n.theta, to, arrive)) {
            reached = top.node;
            break;
        }
        for (float steer : kSteer) {
            const float kappa = steer * kappaMax;
            Node next{n.rear, n.theta, 0.0f, top.node};
            bool ok = true;
            // The arc is tested at 0.5 m and at 1 m. Both poses are worked out from n, so the
            // second replaces the first and next ends on the full step.
            for (int half = 1; half <= 2 && ok; ++half) {
                const float s = kStep * 0.5f * static_cast<float>(half);
                const float t1 = n.theta + kappa * s;
                // Closed form of driving along the heading while it turns: from heading 0 with
                // kappa 0.178, one metre moves 0.089 m sideways and 0.995 m ahead. A straight step
                // needs its own case, as it would divide by zero.
                next.rear = std::abs(kappa) < 1e-6f
                                ? n.rear + facing(n.theta) * s
                                : n.rear + glm::vec2(std::cos(n.theta) - std::cos(t1),
                                                     std::sin(t1) - std::sin(n.theta)) /
                                               kappa;
                next.theta = t1;
                ok = fits(centreOf(next.rear, t1), facing(t1), margin);
            }
            if (!ok)
                continue;
            const glm::vec2 nc = centreOf(next.rear, next.theta);
            const glm::ivec2 cell = grid_.cellOf(nc);
            if (!grid_.contains(cell.x, cell.y))
                continue;
            const float lack = std::clamp(
                (car_.half.x + margin + kComfort - grid_.clearance(cell.x, cell.y)) / kComfort,
                0.0f, 1.0f);
            // With half width 0.9, margin 0.3 and a clearance of 1.7, lack is 0.5, so a full-lock
            // metre costs 1 + 1 + 0.1 = 2.1. The small steering charge prefers straight driving
            // where ways are otherwise equal.
            next.g = n.g + kStep * (1.0f + 2.0f * lack + 0.1f * std::abs(steer));
            // One number for each cell and heading bin: on a map 100 cells wide, cell (3, 2) with
            // bin 10 gives 203 * 72 + 10 = 14626.
            const std::size_t key =
                (static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(w) +
                 static_cast<std::size_t>(cell.x)) *
                    kHeadings +
                static_cast<std::size_t>(headingBin(next.theta));
            // Only a strictly cheaper pose replaces the earlier one, whose node stays in the list
            // because others may name it as parent.
            if (const auto prior = seen.find(key);
                prior != seen.end() && nodes[static_cast<std::size_t>(prior->second)].g <= next.g)
                continue;
            const float hGuide = guideOf(nc);
            if (!std::isfinite(hGuide))
                continue;
            seen[key] = static_cast<std::int32_t>(nodes.size());
            nodes.push_back(next);
            // Weighting the guide by 1.2 draws the search towards the goal sooner, at the price
            // that the way found need not be the cheapest.
            open.push({next.g + 1.2f * hGuide, static_cast<int>(nodes.size() - 1)});
        }
    }
    if (reached < 0)
        return {};
    std::vector<glm::vec2> way = traceBack(nodes, reached, car_.rearAxle);
    // Going to the rear axle and back rounds the start, so the exact point is put back.
    way.front() = from;
    return way;
}

} // namespace pb
