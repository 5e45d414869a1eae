// The entrance arrow of every shipped bay, for every car (bays grow to take the car): it lies
// just beyond the bay's open end, on open ground the car can drive over, so it never points
// out of a wall, a kerb, a building, a fail volume or a verge, nor off the lot.
#include "CarTestData.h"
#include "content/data/CarDataLoader.h"
#include "content/data/LevelDataLoader.h"
#include "content/models/PropFactory.h"
#include "content/scenes/BayBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>

namespace pb::test {
namespace {

using glm::vec2;
using glm::vec3;

// `p` in the frame of a rectangle centred on `centre`, turned to `heading`.
vec2 inFrame(vec2 p, vec2 centre, float heading) {
    const vec3 d =
        glm::inverse(PropFactory::yaw(heading)) * vec3(p.x - centre.x, 0, p.y - centre.y);
    return {d.x, d.z};
}

bool inside(vec2 p, vec2 centre, vec2 size, float heading) {
    const vec2 q = inFrame(p, centre, heading);
    return std::abs(q.x) <= size.x * 0.5f && std::abs(q.y) <= size.y * 0.5f;
}

// The arrow's centre and four corners on the ground.
std::vector<vec2> arrowPoints(const LevelBay& bay) {
    std::vector<vec2> out{BayBuilder::entranceOnGround(bay)};
    const vec2 h = BayBuilder::kEntranceSize * 0.5f;
    const vec2 at = BayBuilder::entranceAt(bay);
    for (vec2 corner : {vec2(-h.x, -h.y), vec2(h.x, -h.y), vec2(-h.x, h.y), vec2(h.x, h.y)}) {
        const vec3 w = PropFactory::yaw(bay.heading) * vec3(at.x + corner.x, 0, at.y + corner.y);
        out.push_back(bay.position + vec2(w.x, w.z));
    }
    return out;
}

// What stands on `p` in `level`, or empty for open ground.
std::string blocker(const LevelDef& level, vec2 p) {
    const float lot = LevelDataLoader::kLotHalfSize;
    if (std::abs(p.x) > lot || std::abs(p.y) > lot)
        return "off the lot";
    for (const LevelObstacle& o : level.obstacles)
        if (o.sized() && o.kind != "ramp" && inside(p, o.position, o.size, o.heading))
            return o.kind;
    for (const auto* areas : {&level.fails, &level.terrain})
        for (const LevelArea& a : *areas)
            if (inside(p, a.position, a.size, a.heading))
                return a.kind;
    return "";
}

void checkBay(const LevelDef& level, const std::string& where, const LevelBay& shipped,
              const CarData& car) {
    const LevelBay bay = BayBuilder::fitted(shipped, {car.look.width, car.look.length});
    const vec3 f = PropFactory::yaw(bay.heading) * vec3(0, 0, 1);
    const vec2 forward{f.x, f.z};
    // Behind the open end: the end a car parked nose first has behind it.
    const float along = glm::dot(BayBuilder::entranceOnGround(bay) - bay.position, forward);
    EXPECT_LT(along, -bay.length * 0.5f) << where << ", " << car.name;
    for (vec2 p : arrowPoints(bay)) {
        const std::string what = blocker(level, p);
        EXPECT_EQ(what, "") << where << ", " << car.name << ": the entrance arrow at (" << p.x
                            << ", " << p.y << ") lies on a " << what;
    }
}

TEST(BayEntrance, EveryShippedBayOpensOntoOpenGroundForEveryCar) {
    std::string error;
    const auto levels = LevelDataLoader::load(carDataDir() + "/levels.json", error);
    ASSERT_TRUE(levels) << error;
    const auto cars = CarDataLoader::load(carDataDir() + "/cars.json", error);
    ASSERT_TRUE(cars) << error;
    int bays = 0;
    for (const bool night : {false, true}) {
        const auto& list = night ? levels->night : levels->day;
        for (std::size_t n = 0; n < list.size(); ++n) {
            const LevelDef& level = list[n];
            const std::string name = std::string(night ? "night " : "day ") + std::to_string(n + 1);
            for (const CarData& car : *cars) {
                if (level.bay)
                    checkBay(level, name + " bay", *level.bay, car);
                if (level.pickAndDrop) {
                    checkBay(level, name + " pick-up", level.pickAndDrop->pickUp, car);
                    checkBay(level, name + " drop", level.pickAndDrop->drop, car);
                }
            }
            bays += (level.bay ? 1 : 0) + (level.pickAndDrop ? 2 : 0);
        }
    }
    EXPECT_GT(bays, 0);
}

} // namespace
} // namespace pb::test
