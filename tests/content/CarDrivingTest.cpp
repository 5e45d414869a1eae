// The shipped cars driven on real Bullet physics, headless: acceleration, braking, turning,
// trigger slabs under the wheels, the parking sensors against a bay, and reproducibility.
#include "CarTestData.h"
#include "content/CarDataLoader.h"
#include "content/CarTemplateBuilder.h"
#include "content/CarTestDrive.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastVehicle.h"
#include "platform/vehicle/CarController.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace pb::test {
namespace {

const std::vector<CarData>& shippedCars() {
    static const std::vector<CarData> cars = [] {
        std::string error;
        auto loaded = CarDataLoader::load(carDataDir() + "/cars.json", error);
        EXPECT_TRUE(loaded) << error;
        return loaded.value_or(std::vector<CarData>{});
    }();
    return cars;
}

const CarData& sedan() {
    return shippedCars().at(1);
}

// Tracks which colliders stand in a trigger volume, by the tag of their object.
struct Occupancy : Component {
    std::map<std::string, int> enters, stays, exits;
    std::set<std::string> inside;
    void onTriggerEnter(Collider& c) override {
        ++enters[c.gameObject().tag];
        inside.insert(c.gameObject().tag);
    }
    void onTriggerStay(Collider& c) override { ++stays[c.gameObject().tag]; }
    void onTriggerExit(Collider& c) override {
        ++exits[c.gameObject().tag];
        inside.erase(c.gameObject().tag);
    }
    int sensorsInside() const {
        int n = 0;
        for (const char* tag : {"Front", "Back", "Left", "Right"})
            n += inside.count(tag) ? 1 : 0;
        return n;
    }
};

Occupancy& volume(Engine& engine, const std::string& name, glm::vec3 at, glm::vec3 size) {
    Occupancy* o = nullptr;
    engine.build([&] {
        GameObject& v = engine.createObject(name);
        v.transform().localPosition = at;
        v.addComponent<BoxCollider>(size).setTrigger(true);
        o = &v.addComponent<Occupancy>();
    });
    return *o;
}

// Holds about `kmh` with the throttle and brake, steering as asked.
void cruise(CarTestDrive& drive, float kmh, float steer = 0.0f, int steps = 1) {
    for (int i = 0; i < steps; ++i) {
        DriveInput in;
        in.steer = steer;
        const float now = drive.car().speedKmh();
        in.throttle = std::clamp((kmh - now) * 0.3f, 0.0f, 1.0f);
        if (now > kmh + 2.0f)
            in.brake = 0.5f;
        drive.drive(in);
    }
}

void stop(CarTestDrive& drive) {
    DriveInput brake;
    brake.brake = 1.0f;
    for (int i = 0; i < 300 && drive.car().speedKmh() > 0.3f; ++i)
        drive.drive(brake);
    drive.drive({}, 20);
}

TEST(CarDriving, EveryCarAcceleratesBrakesToAStopAndTurnsOnAPlausibleCircle) {
    ASSERT_FALSE(shippedCars().empty());
    for (const CarData& data : shippedCars()) {
        SCOPED_TRACE(data.name);
        const float accel = CarTestDrive(data).timeTo(50.0f);
        EXPECT_GT(accel, 1.0f);
        EXPECT_LT(accel, 15.0f);

        CarTestDrive braking(data);
        const float distance = braking.stoppingDistance(50.0f);
        EXPECT_GT(distance, 5.0f);
        EXPECT_LT(distance, 40.0f);
        EXPECT_NEAR(braking.car().speedKmh(), 0.0f, 0.5f);

        CarTestDrive turning(data);
        const float circle = turning.turningCircle();
        // Never tighter than the geometry allows, never a wide sweep.
        EXPECT_GT(circle, 1.5f * data.handling.wheelBase());
        EXPECT_LT(circle, 30.0f);
        EXPECT_GT(turning.carObject().transform().up().y, 0.95f) << "tipped over";
    }
}

TEST(CarDriving, PositiveSteeringTurnsRightAndBrakeAtRestReverses) {
    CarTestDrive drive(sedan());
    cruise(drive, 15.0f, 0.0f, 100);
    cruise(drive, 15.0f, 1.0f, 100);
    const glm::vec3 f = drive.carObject().transform().forward();
    EXPECT_GT(f.x, 0.5f); // forward swung towards +X, the car's right
    EXPECT_GT(drive.carObject().transform().position().x, 1.0f);

    CarTestDrive reverse(sedan());
    DriveInput back;
    back.brake = 1.0f;
    reverse.drive(back, 100);
    EXPECT_LT(reverse.car().speedKmh(), -3.0f);
    EXPECT_EQ(reverse.car().gear(), -1);
    EXPECT_LT(reverse.carObject().transform().position().z, -0.5f);
}

TEST(CarDriving, BoostAddsEngineForceOnlyWhileHeld) {
    DriveInput plain, boosted;
    plain.throttle = boosted.throttle = 1.0f;
    boosted.boost = true;
    CarTestDrive a(sedan()), b(sedan());
    a.drive(plain, 75);
    b.drive(boosted, 75);
    EXPECT_GT(b.car().speedKmh(), a.car().speedKmh() + 3.0f);
    EXPECT_TRUE(b.car().boosting());
    EXPECT_FALSE(a.car().boosting());
}

TEST(CarDriving, WheelsKeepContactWhileDrivingOverATriggerSlab) {
    CarTestDrive drive(sedan());
    // A volume lying on the road, taller than the tyres' contact patch.
    Occupancy& slab = volume(drive.engine(), "Slab", {0, 0.2f, 14}, {8, 0.4f, 4});
    const float rideHeight = drive.carObject().transform().position().y;
    int stepsWithAllWheels = 0, steps = 0;
    float highest = rideHeight;
    while (drive.carObject().transform().position().z < 30.0f && steps < 2000) {
        cruise(drive, 20.0f);
        ++steps;
        const RaycastVehicle& v = *drive.car().vehicle();
        bool all = true;
        for (int w = 0; w < 4; ++w)
            all = all && v.wheelInContact(w);
        stepsWithAllWheels += all ? 1 : 0;
        highest = std::max(highest, drive.carObject().transform().position().y);
    }
    EXPECT_EQ(stepsWithAllWheels, steps);
    EXPECT_LT(highest - rideHeight, 0.03f); // the slab never lifted the car
    EXPECT_EQ(slab.enters["PlayerCar"], 1);
    EXPECT_EQ(slab.exits["PlayerCar"], 1);
}

TEST(CarDriving, SensorsEnterStayAndExitABayAsTheCarDrivesInAndOut) {
    const CarData& data = sedan();
    CarTestDrive drive(data);
    const float bayLength = data.look.length + 1.2f;
    Occupancy& bay =
        volume(drive.engine(), "Bay", {0, 1, 20}, {data.look.width + 0.8f, 2.0f, bayLength});
    while (drive.carObject().transform().position().z < 20.0f - 0.2f)
        cruise(drive, 8.0f);
    stop(drive);
    ASSERT_NEAR(drive.carObject().transform().position().z, 20.0f, bayLength * 0.5f - 0.3f);
    EXPECT_EQ(bay.sensorsInside(), 4);
    const int staysBefore = bay.stays["PlayerCar"];
    drive.drive({}, 10);
    EXPECT_EQ(bay.stays["PlayerCar"], staysBefore + 10);
    for (const char* tag : {"Front", "Back", "Left", "Right"})
        EXPECT_GE(bay.stays[tag], 10) << tag;

    while (drive.carObject().transform().position().z < 20.0f + bayLength)
        cruise(drive, 8.0f);
    for (const char* tag : {"Front", "Back", "Left", "Right", "PlayerCar"}) {
        EXPECT_EQ(bay.enters[tag], 1) << tag;
        EXPECT_EQ(bay.exits[tag], 1) << tag;
    }
    EXPECT_EQ(bay.sensorsInside(), 0);
}

// A car placed in or across a bay a little larger than itself.
struct Placement {
    const char* name;
    glm::vec3 offset; // car origin from the bay centre
    float yawDegrees;
    int sensorsInside;
};

void PrintTo(const Placement& p, std::ostream* os) {
    *os << p.name;
}

class CarInBayTest : public ::testing::TestWithParam<Placement> {};

TEST_P(CarInBayTest, AllFourSensorsAreInsideOnlyWhenTheWholeCarIs) {
    const CarData& data = sedan();
    CarTestDrive drive(data);
    Occupancy& bay = volume(drive.engine(), "Bay", {30, 1, 30},
                            {data.look.width + 0.5f, 2.0f, data.look.length + 0.6f});
    const Placement& p = GetParam();
    drive.carObject().transform().localPosition = glm::vec3(30, 0, 30) + p.offset;
    drive.carObject().transform().setEulerAngles({0, p.yawDegrees, 0});
    drive.drive({}, 25);
    EXPECT_EQ(bay.sensorsInside(), p.sensorsInside) << p.name;
    EXPECT_EQ(bay.inside.count("PlayerCar"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Placements, CarInBayTest,
                         ::testing::Values(Placement{"Centred", {0, 0, 0}, 0.0f, 4},
                                           Placement{"HalfOutBehind", {0, 0, -2.4f}, 0.0f, 2},
                                           Placement{"HalfOutToTheSide", {1.1f, 0, 0}, 0.0f, 2},
                                           Placement{"SkewedAcross", {0, 0, 0}, 25.0f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CarDriving, TheSameScriptedInputGivesTheSameFinalPosition) {
    auto run = [] {
        CarTestDrive drive(shippedCars().at(2));
        DriveInput in;
        in.throttle = 1.0f;
        drive.drive(in, 90);
        in.steer = -0.7f;
        in.boost = true;
        drive.drive(in, 60);
        in = {};
        in.brake = 1.0f;
        in.steer = 0.4f;
        in.handbrake = true;
        drive.drive(in, 80);
        return std::make_pair(drive.carObject().transform().position(),
                              drive.carObject().transform().rotation());
    };
    const auto a = run(), b = run();
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
    EXPECT_GT(glm::length(a.first), 10.0f);
}

} // namespace
} // namespace pb::test
