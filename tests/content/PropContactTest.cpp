// The player's cars against the lot's solid props on real physics, on the car test pad: a
// bevelled kerb is climbed at a crawl (square on, at an angle, or run along), a ramp's sloped
// side met at an angle is driven off, and a car pushed into a parked car's side can back away.
// Terrain still stops and is still felt as a contact.
#include "CarTestData.h"
#include "content/data/CarDataLoader.h"
#include "content/models/PropFactory.h"
#include "content/tools/CarTestDrive.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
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
            for (int i = 0; i < 600; ++i) {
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

} // namespace
} // namespace pb::test
