// KinematicPlanner: finds a way for the car that it can actually drive forward, on a
// ClearanceGrid: a search over position and heading (hybrid A*) whose steps are short arcs the
// car can turn (a little wider than its tightest circle), so a way that has to turn round
// swings out as wide as the car needs instead of turning on the spot. Each pose is checked with
// the car's whole footprint (its centre line kept a half width clear, its corners clear), and a
// 2D flood from the goal guides the search. The way can end on a given heading, as a run-in
// to a bay needs. Deterministic. Used by the Autopilot, which falls back to GridPathPlanner
// when no drivable way is found.
#pragma once

#include "autopilot/ClearanceGrid.h"

#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <queue>
#include <utility>
#include <vector>

namespace pb {

class KinematicPlanner {
  public:
    struct Car {
        glm::vec2 half{0.9f, 2.2f}; // half width, half length
        float rearAxle = -1.3f;     // along the car from its centre
        float minRadius = 4.5f;     // tightest circle of the rear axle's middle
        float wheelBase = 2.6f;
    };

    KinematicPlanner(const ClearanceGrid& grid, const Car& car) : grid_(grid), car_(car) {}

    // Search effort: the most poses taken from the open list before giving up.
    int maxExpansions = 120000;

    // The car centre's way from the pose (`from`, facing `forward`) to within a little of `to`,
    // arriving facing `arrive` when given, keeping `margin` beyond the car's sides; it ends
    // where the car does, so that the way's last leg is the way it faces. Empty when there is
    // none.
    std::vector<glm::vec2> plan(glm::vec2 from, glm::vec2 forward, glm::vec2 to,
                                std::optional<glm::vec2> arrive, float margin) const;

    // Whether the car with its centre at `centre`, facing `forward`, keeps `margin` clear.
    bool fits(glm::vec2 centre, glm::vec2 forward, float margin) const;

  private:
    // Metres of the way to `to` over the grid from the cell `index`, for a centre `radius`
    // clear: a flood from the goal (Dijkstra's), carried on only as far as the cells asked for
    // need, which gives each cell the very figure a whole flood would. The flood depends only on
    // the goal's cell and the radius, so it is kept: the planner is tried again towards the same
    // goal with other margins (the grid does not change while a planner uses it).
    void guideTowards(glm::vec2 to, float radius) const;
    float guideAt(int index) const;

    const ClearanceGrid& grid_;
    Car car_;
    using GuideEntry = std::pair<float, int>;
    mutable std::vector<float> guide_;
    mutable std::priority_queue<GuideEntry, std::vector<GuideEntry>, std::greater<GuideEntry>>
        guideTodo_;
    mutable glm::ivec2 guideGoal_{0};
    mutable float guideRadius_ = -1.0f; // negative: nothing kept yet
};

} // namespace pb
