// The fail zones of every shipped day and night level fail the run where they are drawn: the
// car, placed and held still on the drawn water or stripes (at the middle and near each corner of
// the drawn piece of ground), is frozen by the zone's fail volume, and placed just outside the
// drawn ground on clear asphalt it drives on untouched.
#include "CarTestData.h"
#include "content/data/LevelDataLoader.h"
#include "content/tools/Footprint.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/LevelFailScenerio.h"
#include "support/ShippedLevelFixture.h"

#include <glm/gtc/quaternion.hpp>

namespace pb::test {
namespace {

using glm::vec2;
using glm::vec3;

struct ZoneLevel {
    int number;
    bool night;
};

void PrintTo(const ZoneLevel& c, std::ostream* os) {
    *os << (c.night ? "night " : "day ") << c.number;
}

LevelData shippedLevels() {
    std::string error;
    auto data = LevelDataLoader::load(carDataDir() + "/levels.json", error);
    if (!data)
        throw std::runtime_error(error);
    return *data;
}

std::vector<ZoneLevel> everyLevel() {
    const LevelData data = shippedLevels();
    std::vector<ZoneLevel> out;
    for (std::size_t n = 1; n <= data.day.size(); ++n)
        out.push_back({static_cast<int>(n), false});
    for (std::size_t n = 1; n <= data.night.size(); ++n)
        out.push_back({static_cast<int>(n), true});
    return out;
}

// A fail zone as its ground is drawn: the middle of the drawn plane and its two half sides.
struct DrawnZone {
    std::string name;
    vec2 centre, halfAcross, halfAlong; // world [x, z]
};

vec2 flat(vec3 v) {
    return {v.x, v.z};
}

class FailZones : public ShippedLevelFixture, public ::testing::WithParamInterface<ZoneLevel> {
  protected:
    LevelData data = shippedLevels();
    vec2 carSize{0.0f}; // width, length of the car's body collider

    const LevelDef& def() const {
        const ZoneLevel& c = GetParam();
        return (c.night ? data.night : data.day)[static_cast<std::size_t>(c.number - 1)];
    }

    // The zones of the level being played, read from the drawn ground of each fail volume.
    std::vector<DrawnZone> drawnZones() const {
        std::vector<DrawnZone> out;
        for (GameObject* o : level()->children()) {
            if (!o->getComponent<LevelFailScenerio>())
                continue;
            const MeshRenderer* ground = nullptr;
            for (GameObject* part : o->children())
                if (part->name == "Stripes" || part->name == "Surface")
                    ground = part->getComponent<MeshRenderer>();
            EXPECT_NE(ground, nullptr) << o->name << " has no drawn ground";
            if (!ground)
                continue;
            // The drawn ground is the unit plane (-0.5..0.5 in x and z) under its transform.
            const Transform& t = ground->transform();
            const vec2 c = flat(t.transformPoint({0, 0, 0}));
            out.push_back({o->name, c, flat(t.transformPoint({0.5f, 0, 0})) - c,
                           flat(t.transformPoint({0, 0, 0.5f})) - c});
        }
        return out;
    }

    vec2 bodyColliderSize() const {
        std::vector<GameObject*> open{gm->playerCar};
        while (!open.empty()) {
            GameObject* o = open.back();
            open.pop_back();
            if (o->tag == "PlayerCar")
                if (auto* body = o->getComponent<Collider>())
                    return {body->localBounds().size.x, body->localBounds().size.z};
            for (GameObject* c : o->children())
                open.push_back(c);
        }
        ADD_FAILURE() << "no PlayerCar collider";
        return vec2(0.0f);
    }

    // Puts the car at `at` facing `heading`, holds it still for a few steps and says whether a
    // fail volume froze it (a fail volume, not a verge: only a fail volume makes it kinematic).
    bool failsHeldAt(vec2 at, float heading) {
        RigidBody* body = gm->RBofPlayerCar;
        gm->playerCar->transform().setPosition({at.x, 0.3f, at.y});
        gm->playerCar->transform().setRotation(
            glm::angleAxis(glm::radians(heading), vec3(0, 1, 0)));
        for (int s = 0; s < 6 && !body->isKinematic(); ++s) {
            body->setVelocity(vec3(0.0f));
            body->setAngularVelocity(vec3(0.0f));
            step();
        }
        const bool failed = body->isKinematic() && gm->watchVideoToRevivePanel->activeSelf();
        if (failed) { // back to a respawn point, as a revival does, for the next placement
            gm->revive();
            step(3);
        }
        return failed;
    }

    // Whether the car at `at`, facing `heading`, stands clear of everything the level has on
    // the ground other than `zone`, and on the lot.
    bool clearOfTheRest(vec2 at, float heading) const {
        const Footprint car{at, carSize * 0.5f + vec2(0.3f), heading};
        if (!car.within(LevelDataLoader::kLotHalfSize - 0.5f))
            return false;
        std::vector<Footprint> others;
        for (const LevelObstacle& o : def().obstacles)
            others.push_back({o.position, (o.sized() ? o.size : vec2(4.4f)) * 0.5f, o.heading});
        for (const LevelArea& a : def().terrain)
            others.push_back({a.position, a.size * 0.5f, a.heading});
        for (const LevelArea& a : def().fails)
            others.push_back({a.position, a.size * 0.5f, a.heading});
        return std::none_of(others.begin(), others.end(),
                            [&](const Footprint& f) { return f.overlaps(car); });
    }
};

TEST_P(FailZones, FailTheRunWhereTheyAreDrawnAndNowhereElse) {
    start(GetParam().number, GetParam().night);
    step(3);
    carSize = bodyColliderSize();
    const std::vector<DrawnZone> zones = drawnZones();
    ASSERT_EQ(zones.size(), def().fails.size());
    int outsideTried = 0;
    for (const DrawnZone& z : zones) {
        const float heading = glm::degrees(std::atan2(z.halfAlong.x, z.halfAlong.y));
        const vec2 across = glm::normalize(z.halfAcross), along = glm::normalize(z.halfAlong);
        // On the drawn ground: the middle, and 0.6 m in from each corner.
        const vec2 inAcross = z.halfAcross - across * 0.6f, inAlong = z.halfAlong - along * 0.6f;
        for (vec2 at : {z.centre, z.centre - inAcross - inAlong, z.centre + inAcross - inAlong,
                        z.centre + inAcross + inAlong, z.centre - inAcross + inAlong})
            EXPECT_TRUE(failsHeldAt(at, heading))
                << z.name << " at [" << z.centre.x << ", " << z.centre.y << "]: the car on its "
                << "drawn ground at [" << at.x << ", " << at.y << "] did not fail";
        // Just off the drawn ground, with the whole car on asphalt: beside each side and corner.
        const vec2 outAcross = z.halfAcross + across * (carSize.x * 0.5f + 0.6f);
        const vec2 outAlong = z.halfAlong + along * (carSize.y * 0.5f + 0.6f);
        for (vec2 off : {outAcross, -outAcross, outAlong, -outAlong, outAcross + outAlong,
                         outAcross - outAlong, -outAcross + outAlong, -outAcross - outAlong}) {
            const vec2 at = z.centre + off;
            if (!clearOfTheRest(at, heading))
                continue;
            ++outsideTried;
            EXPECT_FALSE(failsHeldAt(at, heading))
                << z.name << " at [" << z.centre.x << ", " << z.centre.y << "]: the car off its "
                << "drawn ground at [" << at.x << ", " << at.y << "] failed";
        }
    }
    EXPECT_GE(outsideTried, 2) << "too few clear places beside the zones to try";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, FailZones, ::testing::ValuesIn(everyLevel()),
                         [](const auto& test) {
                             return std::string(test.param.night ? "Night" : "Day") +
                                    std::to_string(test.param.number);
                         });

} // namespace
} // namespace pb::test
