// The shipped cars driven on real Bullet physics, headless: acceleration, braking, coasting,
// turning at walking pace and at speed, the handbrake, trigger slabs under the wheels, the
// parking sensors against a bay, and reproducibility.
#include "CarTestData.h"
#include "content/data/CarDataLoader.h"
#include "content/models/CarTemplateBuilder.h"
#include "content/tools/CarTestDrive.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastVehicle.h"
#include "engine/physics/RigidBody.h"
#include "platform/vehicle/CarController.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace pb::test {
namespace {

// Puts shipped cars through scripted drives and holds the measured times, distances, angles and
// wheel contacts to bands. Figures that are compared come from separate CarTestDrive objects, so
// no speed or steering carries over between them. cruise() and stop() read the speed back before
// each step, while volume() adds a trigger box to a drive's engine and hands back the Occupancy
// that counts its callbacks as the car moves. Step counts run at 50 to the second. The cars come
// from the list shippedCars() loads once, so fixed picks such as at(1) follow that list's order
// and throw if it is too short.
const CarData& sedan() {
    return shippedCars().at(1);
}

// Tracks which colliders stand in a trigger volume, by the tag of their object.
struct Occupancy : Component {
    // Keyed by the tag of the touching object, so the sensors are told apart from the car's own
    // body. Reading a tag that never arrived yields 0 through operator[].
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
    // Counts just the four sensor tags, so the body's "PlayerCar" entry in `inside` never adds to
    // it and the result stays between 0 and 4.
    int sensorsInside() const {
        int n = 0;
        for (const char* tag : {"Front", "Back", "Left", "Right"})
            n += inside.count(tag) ? 1 : 0;
        return n;
    }
};

// `at` is the box's centre and `size` its full extent, so a box 0.4 high at y 0.2 rests on the
// ground. The returned reference belongs to an object in the engine and must not outlive the drive
// that owns it.
Occupancy& volume(Engine& engine, const std::string& name, glm::vec3 at, glm::vec3 size) {
    Occupancy* o = nullptr;
    engine.build([&] {
        GameObject& v = engine.createObject(name);
        v.transform().setLocalPosition(at);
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
        // Proportional control: 2 km/h too slow gives 0.6 throttle, and anything from about 3.3
        // km/h too slow gives full throttle. The brake waits until 2 km/h above the target, which
        // leaves a band where the car just rolls instead of switching between the pedals.
        in.throttle = std::clamp((kmh - now) * 0.3f, 0.0f, 1.0f);
        if (now > kmh + 2.0f)
            in.brake = 0.5f;
        drive.drive(in);
    }
}

void stop(CarTestDrive& drive) {
    DriveInput brake;
    brake.brake = 1.0f;
    // Lets go at 0.3 km/h because a brake held at rest would drive the car backwards. The cap of
    // 300 steps is six seconds, and the 20 idle steps afterwards let the car settle.
    for (int i = 0; i < 300 && drive.car().speedKmh() > 0.3f; ++i)
        drive.drive(brake);
    drive.drive({}, 20);
}

TEST(CarDriving, EveryCarAcceleratesBrakesToAStopAndTurnsOnAPlausibleCircle) {
    // With an empty list the loop below would run no checks and still pass.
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
        // Reads the same car that stoppingDistance() has just driven, so it has to follow that
        // call.
        EXPECT_NEAR(braking.car().speedKmh(), 0.0f, 0.5f);

        CarTestDrive turning(data);
        const float circle = turning.turningCircle();
        // Never tighter than the geometry allows, never a wide sweep.
        EXPECT_GT(circle, 1.5f * data.handling.wheelBase());
        EXPECT_LT(circle, 30.0f);
        // The y of the up vector is the cosine of the tilt, so 0.95 allows a lean of about 18
        // degrees.
        EXPECT_GT(turning.carObject().transform().up().y, 0.95f) << "tipped over";
    }
}

TEST(CarDriving, OffThePedalsEveryCarRollsToAStopWithinAFewMetres) {
    for (const CarData& data : shippedCars()) {
        SCOPED_TRACE(data.name);
        const float from20 = CarTestDrive(data).coastingDistance(20.0f);
        // 20 km/h is 5.56 m/s, so stopping in 4 to 8 m means an average deceleration between about
        // 3.9 and 1.9 m/s². At a constant deceleration half the speed needs a quarter of the
        // distance, 1 to 2 m, which the band for 10 km/h takes in with room on both sides.
        EXPECT_GT(from20, 4.0f);
        EXPECT_LT(from20, 8.0f);
        const float from10 = CarTestDrive(data).coastingDistance(10.0f);
        EXPECT_GT(from10, 0.5f);
        EXPECT_LT(from10, 3.0f);
        EXPECT_LT(CarTestDrive(data).stoppingDistance(20.0f), from20 * 0.6f)
            << "full brake should stop well short of coasting";
    }
}

TEST(CarDriving, CoastingComesFromTheCarData) {
    // Copies, so the changed handling stays out of the shared list that the other tests read.
    CarData grippy = sedan(), free = sedan();
    grippy.handling.rollingResistance = 0.25f;
    free.handling.rollingResistance = 0.02f;
    free.handling.engineBraking = 0.0f;
    // The limits are relative to the unmodified sedan and move with its data: if it coasts 5 m,
    // the grippy car must stop within 4 m and the free one must roll beyond 15 m.
    const float normal = CarTestDrive(sedan()).coastingDistance(20.0f);
    EXPECT_LT(CarTestDrive(grippy).coastingDistance(20.0f), normal * 0.8f);
    EXPECT_GT(CarTestDrive(free).coastingDistance(20.0f), normal * 3.0f);
}

// The largest heading change, in degrees, over any second of driving `in` for `steps` steps.
float sharpestSecond(CarTestDrive& drive, const DriveInput& in, int steps) {
    const Transform& t = drive.carObject().transform();
    // Total heading since the start, one entry per step, free of the jump that atan2 makes at 180
    // degrees.
    std::vector<float> heading{0.0f};
    float last = std::atan2(t.forward().x, t.forward().z), sharpest = 0.0f;
    for (int i = 0; i < steps; ++i) {
        drive.drive(in);
        const float now = std::atan2(t.forward().x, t.forward().z);
        // remainder() brings the step's change back into half a turn either way: going from 179 to
        // -179 degrees counts as +2, not -358. This holds as long as the car turns less than 180
        // degrees in one step.
        heading.push_back(heading.back() + std::remainder(now - last, 2.0f * 3.14159265f));
        last = now;
        const std::size_t n = heading.size();
        // Compares the newest entry with the one 50 steps earlier, or with the start while fewer
        // exist. With 61 entries that is index 60 against index 10. The absolute value makes left
        // and right turns count alike.
        sharpest = std::max(sharpest, std::abs(heading[n - 1] - heading[n > 50 ? n - 51 : 0]));
    }
    return glm::degrees(sharpest);
}

TEST(CarDriving, FullLockAtFiftyTurnsBrisklyWithoutASpin) {
    for (const CarData& data : shippedCars()) {
        SCOPED_TRACE(data.name);
        const CarTestDrive::Turn turn = CarTestDrive(data).turnAt(50.0f);
        EXPECT_GT(turn.headingDegrees, 15.0f) << "hardly turns";
        EXPECT_LT(turn.headingDegrees, 70.0f);
        EXPECT_LT(turn.peakYawRate, 80.0f);
        EXPECT_TRUE(turn.wheelsKeptContact);
        EXPECT_GT(turn.lowestUp, 0.95f);

        // Panic inputs at that speed: full lock with the brake, with the handbrake, or with the
        // throttle let go. None may swing the car round by 120 degrees within a second.
        for (int panic = 0; panic < 3; ++panic) {
            CarTestDrive drive(data);
            ASSERT_GT(drive.timeTo(50.0f), 0.0f);
            DriveInput in;
            in.steer = 1.0f;
            in.brake = panic == 0 ? 1.0f : 0.0f;
            in.handbrake = panic == 1;
            EXPECT_LT(sharpestSecond(drive, in, 150), 120.0f) << "panic " << panic;
            EXPECT_GT(drive.carObject().transform().up().y, 0.95f) << "panic " << panic;
        }
    }
}

// Steering lock by speed, as a share of the full lock.
struct LockCase {
    // The speed to reach first, then the inclusive limits for the steering angle divided by the
    // car's maxSteerAngle.
    float kmh;
    float least, most;
};

TEST(CarDriving, SteeringLockEasesOffWithSpeed) {
    const CarData& data = sedan();
    // The floor of 0.9 at 10 km/h and the ceiling of 0.75 at 30 force the lock to shrink between
    // those speeds. The bands for 30 and 50 overlap slightly, from 0.3 to 0.35.
    for (const LockCase& c : {LockCase{5, 0.95f, 1.0f}, LockCase{10, 0.9f, 1.0f},
                              LockCase{30, 0.3f, 0.75f}, LockCase{50, 0.1f, 0.35f}}) {
        SCOPED_TRACE(c.kmh);
        CarTestDrive drive(data);
        // The speed has to be there before the wheel is turned, because the 25 steps of cruise()
        // are only half a second and serve to hold it.
        ASSERT_GT(drive.timeTo(c.kmh), 0.0f);
        cruise(drive, c.kmh, 1.0f, 25); // long enough to wind the steering on
        const float share = drive.car().steerAngle() / data.handling.maxSteerAngle;
        EXPECT_GE(share, c.least);
        EXPECT_LE(share, c.most);
    }
}

TEST(CarDriving, HandbrakeStopsFromThirtyAndLetsTheTailStepOutWhenSteering) {
    const CarData& data = sedan();
    DriveInput hand;
    hand.handbrake = true;

    CarTestDrive straight(data);
    ASSERT_GT(straight.timeTo(30.0f), 0.0f);
    const glm::vec3 start = straight.carObject().transform().position();
    // The cap ends the loop after ten seconds even if the car keeps rolling, so the speed check
    // that follows is what tells a real stop from running out of steps.
    for (int i = 0; i < 500 && straight.car().speedKmh() > 0.3f; ++i)
        straight.drive(hand);
    EXPECT_LT(straight.car().speedKmh(), 0.3f);
    EXPECT_LT(glm::length(straight.carObject().transform().position() - start), 12.0f);

    // Steering with the handbrake slides the tail out; without it the rear follows the front.
    auto tail = [&](bool handbrake) {
        CarTestDrive drive(data);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
        // lambda returns a float.
        EXPECT_GT(drive.timeTo(30.0f), 0.0f);
        DriveInput in;
        in.steer = 1.0f;
        in.handbrake = handbrake;
        // Keeps the peak over two seconds, as the slip can fade again before the last step.
        float most = 0.0f;
        for (int i = 0; i < 100; ++i) {
            drive.drive(in);
            most = std::max(most, drive.car().tailSlip());
        }
        return most;
    };
    const float sliding = tail(true), rolling = tail(false);
    EXPECT_GT(sliding, rolling + 2.0f);
    EXPECT_GT(sliding, 3.0f);
    EXPECT_LT(sliding, 30.0f) << "more a spin than a step out";
}

TEST(CarDriving, TheHandbrakeHoldsACarAtRestThatIsPushed) {
    auto pushed = [](bool handbrake) {
        CarTestDrive drive(sedan());
        DriveInput in;
        in.handbrake = handbrake;
        // Ten steps with the handbrake already set as asked let the car settle before its start
        // position is taken.
        drive.drive(in, 10);
        const glm::vec3 start = drive.carObject().transform().position();
        // The push is 1.5 m/s, or 5.4 km/h. With nothing to slow it the car would travel 3 m in
        // the 100 steps that follow, so staying under 0.35 m takes real holding force.
        drive.car().body()->setVelocity(drive.carObject().transform().forward() * 1.5f);
        drive.drive(in, 100);
        return glm::length(drive.carObject().transform().position() - start);
    };
    const float held = pushed(true);
    EXPECT_LT(held, 0.35f);
    // Guards against a car that barely rolls anyway: if the held car moves 0.3 m, the released one
    // must move more than 0.5 m.
    EXPECT_LT(held, pushed(false) * 0.6f);
}

TEST(CarDriving, PositiveSteeringTurnsRightAndBrakeAtRestReverses) {
    CarTestDrive drive(sedan());
    cruise(drive, 15.0f, 0.0f, 100);
    cruise(drive, 15.0f, 1.0f, 100);
    const glm::vec3 f = drive.carObject().transform().forward();
    // The car starts out facing +Z, so an x above 0.5 means it has turned more than 30 degrees to
    // the right.
    EXPECT_GT(f.x, 0.5f); // forward swung towards +X, the car's right
    EXPECT_GT(drive.carObject().transform().position().x, 1.0f);

    CarTestDrive reverse(sedan());
    DriveInput back;
    back.brake = 1.0f;
    reverse.drive(back, 100);
    // speedKmh() is signed, and reverse shows as a negative value together with gear -1.
    EXPECT_LT(reverse.car().speedKmh(), -3.0f);
    EXPECT_EQ(reverse.car().gear(), -1);
    EXPECT_LT(reverse.carObject().transform().position().z, -0.5f);
}

TEST(CarDriving, BoostAddsEngineForceOnlyWhileHeld) {
    DriveInput plain, boosted;
    plain.throttle = boosted.throttle = 1.0f;
    boosted.boost = true;
    // Two cars with identical throttle for 75 steps, so the boost flag alone accounts for the gap
    // in speed.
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
    // The slab spans z 12 to 16, so by z 30 the whole car has left it and the exit has been
    // counted. The step cap of 40 seconds ends the run if the car gets stuck.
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
    // Equal counts mean that not a single step had a wheel off the ground.
    EXPECT_EQ(stepsWithAllWheels, steps);
    EXPECT_LT(highest - rideHeight, 0.03f); // the slab never lifted the car
    EXPECT_EQ(slab.enters["PlayerCar"], 1);
    EXPECT_EQ(slab.exits["PlayerCar"], 1);
}

TEST(CarDriving, SensorsEnterStayAndExitABayAsTheCarDrivesInAndOut) {
    const CarData& data = sedan();
    CarTestDrive drive(data);
    // Leaves 0.6 m free at each end of a centred car.
    const float bayLength = data.look.length + 1.2f;
    Occupancy& bay =
        volume(drive.engine(), "Bay", {0, 1, 20}, {data.look.width + 0.8f, 2.0f, bayLength});
    while (drive.carObject().transform().position().z < 20.0f - 0.2f)
        cruise(drive, 8.0f);
    stop(drive);
    ASSERT_NEAR(drive.carObject().transform().position().z, 20.0f, bayLength * 0.5f - 0.3f);
    EXPECT_EQ(bay.sensorsInside(), 4);
    // Taken before the ten idle steps so that the next check can ask for exactly one stay callback
    // per step from the body.
    const int staysBefore = bay.stays["PlayerCar"];
    drive.drive({}, 10);
    EXPECT_EQ(bay.stays["PlayerCar"], staysBefore + 10);
    for (const char* tag : {"Front", "Back", "Left", "Right"})
        EXPECT_GE(bay.stays[tag], 10) << tag;

    // Driving one bay length past the centre puts the car's tail 0.6 m beyond the bay's far end,
    // whatever the car's length, so all sensors must have left.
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
    // Also becomes the test's name, so it may hold only letters, digits and underscores and must
    // be unique.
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
    drive.carObject().transform().setLocalPosition(glm::vec3(30, 0, 30) + p.offset);
    drive.carObject().transform().setEulerAngles({0, p.yawDegrees, 0});
    // Half a second of simulation lets the physics notice the overlaps after the car was placed by
    // hand.
    drive.drive({}, 25);
    EXPECT_EQ(bay.sensorsInside(), p.sensorsInside) << p.name;
    // The body touches the bay in every placement, even half out, so its presence says nothing
    // about the whole car being in.
    EXPECT_EQ(bay.inside.count("PlayerCar"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Placements, CarInBayTest,
                         ::testing::Values(Placement{"Centred", {0, 0, 0}, 0.0f, 4},
                                           Placement{"HalfOutBehind", {0, 0, -2.4f}, 0.0f, 2},
                                           Placement{"HalfOutToTheSide", {1.1f, 0, 0}, 0.0f, 2},
                                           Placement{"SkewedAcross", {0, 0, 0}, 25.0f, 2}),
                         [](const auto& test) { return std::string(test.param.name); });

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
    // Compared exactly, without a tolerance, so the smallest drift between two runs in the same
    // process fails.
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
    // Two cars that never moved would match as well, so the run must also have gone somewhere.
    EXPECT_GT(glm::length(a.first), 10.0f);
}

} // namespace
} // namespace pb::test
