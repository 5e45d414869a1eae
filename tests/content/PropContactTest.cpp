// The player's cars against the lot's solid props on real physics, on the car test pad: a
// bevelled kerb is climbed at a crawl (square on, at an angle, or run along), a ramp's sloped
// side met at an angle is driven off, and a car pushed into a parked car's side can back away.
// Terrain still stops and is still felt as a contact. A car that clips a lamp post, a gate post
// or a barrier's end with a corner is turned past it and keeps going; one that meets any of them
// square on stops, and a gate's posts are solid.
#include "CarTestData.h"
#include "content/data/CarDataLoader.h"
#include "content/models/PropFactory.h"
#include "content/scenes/LevelBuilder.h"
#include "content/tools/CarTestDrive.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HullCollider.h"
#include "engine/render/Light.h"
#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace pb::test {
namespace {

using glm::vec2;
using glm::vec3;

// Holds about `kmh` (backwards when `reverse`) with the pedals, steering as asked.
void cruise(CarTestDrive& drive, float kmh, bool reverse = false, int steps = 1) {
    for (int i = 0; i < steps; ++i) {
        DriveInput in;
        in.reverse = reverse;
        const float now = std::abs(drive.car().speedKmh());
        in.throttle = std::clamp((kmh - now) * 0.3f, 0.0f, 1.0f);
        if (now > kmh + 2.0f)
            in.brake = 0.5f;
        drive.drive(in);
    }
}

// Collision enters the car's body met, by the other side's tag ("" untagged).
struct Contacts : Component {
    std::vector<std::string> tags;
    void onCollisionEnter(Collider& other) override { tags.push_back(other.gameObject().tag); }
};

float speed(CarTestDrive& drive) {
    return std::abs(drive.car().speedKmh());
}

TEST(PropContact, EveryCarRollsOverAKerbAtACrawlSquareOnAtAnAngleOrAlmostAlongIt) {
    // The kerb, as tall as the lot's own, lies 4 m ahead across the path at these angles to
    // the car's heading (90 is square on).
    for (const CarData& car : shippedCars())
        for (float angle : {90.0f, 60.0f, 20.0f}) {
            SCOPED_TRACE(car.name + " meeting the kerb at " + std::to_string(angle) + " degrees");
            CarTestDrive drive(car);
            Engine& e = drive.engine();
            e.build([&] {
                PropFactory::kerb(e, nullptr, {0.0f, 4.0f}, angle, {0.3f, 12.0f}, 0.16f);
            });
            float slowest = 100.0f;
            for (int i = 0; i < 400; ++i) {
                cruise(drive, 5.0f);
                if (i > 50)
                    slowest = std::min(slowest, speed(drive));
            }
            const Transform& t = drive.carObject().transform();
            // The whole car ends beyond the kerb's line, upright, never having stopped dead.
            const vec3 along(std::sin(glm::radians(angle)), 0, std::cos(glm::radians(angle)));
            const vec3 across(along.z, 0, -along.x);
            const float beyond = std::abs(glm::dot(t.position() - vec3(0, 0, 4), across));
            EXPECT_GT(t.position().z, 4.0f);
            EXPECT_GT(beyond, car.look.length * 0.5f * std::sin(glm::radians(angle)));
            EXPECT_GT(slowest, 1.5f);
            EXPECT_GT(t.up().y, 0.98f);
        }
}

TEST(PropContact, ACarCrawlingIntoARampsSideAtAnAngleDrivesOffItNeverHangingOnIt) {
    // The free-driving area's ramp (4 m wide, 8 m long, 1 m high) turned across the path, so
    // its side closes in on the car's right where it already stands a third of a metre tall
    // and keeps rising: a square side caught the car's body and held it, wheels spinning.
    struct RampCase {
        const char* what;
        float heading, centreX;
    };
    const RampCase cases[] = {
        {"its side closing in at 15 degrees", -15.0f, 2.5f},
        {"its side closing in at 22 degrees", -22.0f, 2.6f},
    };
    for (const CarData& car : shippedCars())
        for (const RampCase& c : cases) {
            SCOPED_TRACE(car.name + ", " + c.what);
            CarTestDrive drive(car);
            Engine& e = drive.engine();
            e.build([&] {
                PropFactory::ramp(e, nullptr, {c.centreX, 8.0f}, c.heading, {4.0f, 8.0f}, 1.0f);
            });
            float slowest = 100.0f;
            // 16 s at 5 km/h: room for a car slowed while its side slides along the slope.
            for (int i = 0; i < 800; ++i) {
                cruise(drive, 5.0f);
                if (i > 60)
                    slowest = std::min(slowest, speed(drive));
            }
            const Transform& t = drive.carObject().transform();
            // It went on past the ramp's high end, upright, never held still on the way.
            EXPECT_GT(t.position().z, 12.0f);
            EXPECT_GT(slowest, 1.0f);
            EXPECT_GT(t.up().y, 0.8f);
        }
}

TEST(PropContact, TheLotsBorderKerbStopsACarAtACrawl) {
    for (const CarData& car : shippedCars()) {
        SCOPED_TRACE(car.name);
        CarTestDrive drive(car);
        Engine& e = drive.engine();
        e.build([&] {
            PropFactory::borderKerb(e, nullptr, {0.0f, 6.0f}, 90.0f, {0.3f, 12.0f}, 0.16f);
        });
        for (int i = 0; i < 400; ++i)
            cruise(drive, 5.0f);
        EXPECT_LT(drive.carObject().transform().position().z + car.look.length * 0.5f, 6.0f);
    }
}

TEST(PropContact, AVergeIsNoKerbItStopsTheCarAsTerrain) {
    CarTestDrive drive(shippedCars().at(1));
    Engine& e = drive.engine();
    auto& contacts = drive.carObject().addComponent<Contacts>();
    e.build([&] {
        GameObject& verge = e.createObject("Verge");
        verge.tag = "Terrain";
        verge.transform().setLocalPosition({0, 0, 6});
        verge.addComponent<BoxCollider>(vec3(8, 0.45f, 4), vec3(0, 0.225f, 0));
    });
    for (int i = 0; i < 300; ++i)
        cruise(drive, 5.0f);
    EXPECT_LT(drive.carObject().transform().position().z, 4.0f) << "drove onto the verge";
    EXPECT_NE(std::find(contacts.tags.begin(), contacts.tags.end(), "Terrain"),
              contacts.tags.end());
}

TEST(PropContact, ACarPushedIntoAParkedCarsSideBacksAwayFromIt) {
    // Nosed into the side at these angles, pushed on full throttle for two seconds, then in
    // reverse: nothing holds it.
    for (const CarData& car : shippedCars())
        for (float angle : {90.0f, 60.0f, 30.0f}) {
            SCOPED_TRACE(car.name + " at " + std::to_string(angle) + " degrees");
            CarTestDrive drive(car);
            Engine& e = drive.engine();
            e.build([&] {
                PropFactory::parkedCar(e, nullptr, {0.0f, 6.0f}, angle, {0.2f, 0.4f, 0.8f, 1});
            });
            cruise(drive, 8.0f, false, 150);
            DriveInput push;
            push.throttle = 1.0f;
            drive.drive(push, 100);
            const float pushedTo = drive.carObject().transform().position().z;
            cruise(drive, 6.0f, true, 200);
            EXPECT_LT(drive.carObject().transform().position().z, pushedTo - 4.0f);
            EXPECT_NEAR(drive.car().speedKmh(), -6.0f, 1.0f) << "held back";
        }
}

// The thin props a car clips in passing, each standing with its near end or its round side at
// `at`, and a barrier's length running `run` degrees off the car's path.
enum class Prop { Lamp, GatePost, BarrierEnd };

const char* nameOf(Prop p) {
    return p == Prop::Lamp ? "lamp post" : p == Prop::GatePost ? "gate post" : "barrier end";
}

void place(Engine& e, Prop prop, vec2 at, float run) {
    e.build([&] {
        if (prop == Prop::Lamp)
            PropFactory::lamp(e, nullptr, at, run);
        if (prop == Prop::BarrierEnd) {
            // The barrier is 3 m across its heading: its near end at `at`, the rest beyond it.
            const float a = glm::radians(run);
            const vec2 along(std::sin(a), std::cos(a));
            PropFactory::barrier(e, nullptr, at + along * 1.5f, run + 90.0f);
        }
        if (prop == Prop::GatePost) {
            // A real gate, built by the level builder, with its right post at `at`: the level
            // starts behind it, so the gate faces the car. With no bay the gate hands on to
            // itself, so it stays up (posts and all) while the car is in it.
            LevelDef level;
            level.spawn.position = {0.0f, -20.0f};
            level.checkpoints = {{0.0f, 0.0f}};
            GameObject& holder = e.createObject("Holder");
            holder.transform().setLocalPosition({at.x - LevelBuilder::kGateWidth * 0.5f, 0, at.y});
            LevelBuilder::build(e, holder, level, {}).setActive(true);
        }
    });
}

// Half the prop's thickness at `at`, metres.
float halfThickness(Prop prop) {
    return prop == Prop::BarrierEnd ? 0.2f : prop == Prop::Lamp ? 0.09f : 0.15f;
}

TEST(PropContact, ACarThatClipsAThinPropWithACornerIsTurnedPastItAndKeepsGoing) {
    // The car runs straight up the pad at a steady speed; the prop stands far enough ahead for
    // the car to reach that speed, `inside` metres of it inside the car's right flank, so the
    // front right corner meets it. A post is round, so only how deep it stands in the path
    // matters; a barrier's length runs `run` degrees off the path, away beyond its end.
    const CarData& car = shippedCars().at(1);
    struct Case {
        Prop prop;
        float run;
        float inside;
        float kmh;
    };
    std::vector<Case> cases;
    for (float kmh : {8.0f, 15.0f}) {
        for (Prop post : {Prop::Lamp, Prop::GatePost})
            for (float inside : {0.15f, 0.25f})
                cases.push_back({post, 0.0f, inside, kmh});
        for (float run : {15.0f, 30.0f})
            cases.push_back({Prop::BarrierEnd, run, 0.3f, kmh});
    }
    constexpr float kAhead = 30.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.prop)) + ", " + std::to_string(c.inside) + " m in at " +
                     std::to_string(c.run) + " degrees, " + std::to_string(c.kmh) + " km/h");
        CarTestDrive drive(car);
        Engine& e = drive.engine();
        auto& contacts = drive.carObject().addComponent<Contacts>();
        const float x = car.look.width * 0.5f - c.inside + halfThickness(c.prop);
        place(e, c.prop, {x, kAhead}, c.run);
        const Transform& t = drive.carObject().transform();
        float before = 0.0f;
        int steps = 0;
        // Up to the knock at the speed asked for; then on at the same throttle for 1.5 s.
        while (contacts.tags.empty() && steps++ < 1200) {
            // The speed it comes at, read a metre short of the prop.
            if (t.position().z + car.look.length * 0.5f < kAhead - 1.0f)
                before = speed(drive);
            cruise(drive, c.kmh);
        }
        ASSERT_FALSE(contacts.tags.empty()) << "never met the prop";
        EXPECT_NEAR(t.position().z + car.look.length * 0.5f, kAhead, 0.6f) << "met something else";
        EXPECT_GT(before, c.kmh - 1.0f) << "met it before reaching the speed";
        const vec3 headingBefore = t.forward();
        cruise(drive, c.kmh, false, 75);
        EXPECT_GT(speed(drive), 0.5f * before) << "stopped by a glancing knock";
        // Turned away from the prop, to the left of the path (towards -x), and on past it.
        EXPECT_LT(t.forward().x, headingBefore.x - 0.01f);
        for (int i = 0; i < 250 && t.position().z - car.look.length * 0.5f < kAhead + 0.5f; ++i)
            cruise(drive, c.kmh);
        EXPECT_GT(t.position().z - car.look.length * 0.5f, kAhead + 0.5f) << "held at the prop";
        EXPECT_GT(t.up().y, 0.98f);
    }
}

TEST(PropContact, ACarThatMeetsAThinPropSquareOnStopsThere) {
    // Full on the nose's middle at 15 km/h, the throttle held: the prop holds it, the gate's
    // post too (the car does not pass through it), and the car does not climb it.
    const CarData& car = shippedCars().at(1);
    for (Prop prop : {Prop::Lamp, Prop::GatePost, Prop::BarrierEnd}) {
        SCOPED_TRACE(nameOf(prop));
        CarTestDrive drive(car);
        Engine& e = drive.engine();
        // A barrier end on: its length runs straight ahead, away from the car.
        place(e, prop, {0.0f, 12.0f}, 0.0f);
        for (int i = 0; i < 300; ++i)
            cruise(drive, 15.0f);
        const Transform& t = drive.carObject().transform();
        EXPECT_LT(t.position().z + car.look.length * 0.5f, 12.0f);
        EXPECT_LT(std::abs(t.position().x), 0.3f) << "slid off a square hit";
        EXPECT_LT(speed(drive), 1.5f);
        EXPECT_GT(t.up().y, 0.98f);
    }
}

TEST(PropContact, EveryCarsBodyHasItsCornersCutButKeepsItsFootprint) {
    // The body collider spans the car's whole width and length, so the planners and the bay
    // checks see the same car, while the corners (but a bus's) are cut back.
    for (const CarData& car : shippedCars()) {
        SCOPED_TRACE(car.name);
        CarTestDrive drive(car);
        GameObject* body = drive.engine().findWithTag("PlayerCar");
        ASSERT_TRUE(body);
        const auto* collider = body->getComponent<Collider>();
        ASSERT_TRUE(collider);
        const Collider::Bounds b = collider->localBounds();
        EXPECT_NEAR(b.size.x, car.look.width, 1e-4f);
        EXPECT_NEAR(b.size.z, car.look.length, 1e-4f);
        EXPECT_GE(b.center.y - b.size.y * 0.5f, car.look.groundClearance - 1e-4f);
        const auto* hull = body->getComponent<HullCollider>();
        EXPECT_EQ(hull != nullptr, car.look.style != "bus");
        if (!hull)
            continue;
        const vec2 corner(car.look.width * 0.5f, car.look.length * 0.5f);
        for (const vec3& p : hull->points)
            EXPECT_GT(glm::distance(vec2(std::abs(p.x), std::abs(p.z)), corner), 0.2f);
    }
}

} // namespace
} // namespace pb::test
