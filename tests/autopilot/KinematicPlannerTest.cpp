// The drivable-way planner asked again and again, as the autopilot asks it (the same goal with
// another margin, then another goal, then back): each way is the one a planner new to the grid
// finds, so nothing it keeps from an earlier search leaks into a later one.
#include "autopilot/KinematicPlanner.h"
#include "autopilot/ClearanceGrid.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace pb::test {
namespace {

struct Ask {
    const char* name;
    glm::vec2 from, forward, to;
    std::optional<glm::vec2> arrive;
    float margin;
};

// A lot with a wall across its middle, a gap at one end: ways to the far side go round it.
ClearanceGrid lot() {
    ClearanceGrid grid({-30.0f, -30.0f}, {30.0f, 30.0f}, 0.5f);
    GroundBox wall;
    wall.centre = {-6.0f, 0.0f};
    wall.half = {18.0f, 0.5f};
    grid.add(wall);
    return grid;
}

TEST(KinematicPlanner, EachWayIsTheOneAFreshPlannerFinds) {
    const std::vector<Ask> asks = {
        {"round the wall", {-10, -15}, {0, 1}, {-10, 15}, std::nullopt, 0.3f},
        {"same goal, wider margin", {-10, -15}, {0, 1}, {-10, 15}, std::nullopt, 0.6f},
        {"same goal, a heading to arrive on", {-10, -15}, {0, 1}, {-10, 15}, glm::vec2(0, 1), 0.3f},
        {"another goal on this side", {-10, -15}, {0, 1}, {10, -20}, std::nullopt, 0.3f},
        {"back to the first goal", {5, -10}, {1, 0}, {-10, 15}, std::nullopt, 0.3f},
    };
    const ClearanceGrid grid = lot();
    const KinematicPlanner::Car car;
    const KinematicPlanner asked(grid, car);
    for (const Ask& a : asks) {
        SCOPED_TRACE(a.name);
        const std::vector<glm::vec2> fresh =
            KinematicPlanner(grid, car).plan(a.from, a.forward, a.to, a.arrive, a.margin);
        ASSERT_GE(fresh.size(), 2u) << "no way found: the case shows nothing";
        const std::vector<glm::vec2> again =
            asked.plan(a.from, a.forward, a.to, a.arrive, a.margin);
        ASSERT_EQ(again.size(), fresh.size());
        for (std::size_t k = 0; k < fresh.size(); ++k) {
            EXPECT_EQ(again[k].x, fresh[k].x) << "point " << k;
            EXPECT_EQ(again[k].y, fresh[k].y) << "point " << k;
        }
    }
}

} // namespace
} // namespace pb::test
