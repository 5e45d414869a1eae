// Short presses of the player's digital controls on the shipped cars, on real Bullet physics:
// a tap on the steering keys turns the car by an amount that grows with the tap's length and
// shrinks with speed, the wheel comes back to the centre once the keys are let go, proportional
// steering (a stick, the on-screen wheel, the autopilot) is not slowed, and a brake tap at rest
// stops the car without putting it into reverse while a longer hold still backs it up.
#include "CarTestData.h"
#include "content/data/CarDataLoader.h"
#include "content/tools/CarTestDrive.h"
#include "engine/core/GameObject.h"
#include "platform/vehicle/CarController.h"

#include <cmath>
#include <gtest/gtest.h>

namespace pb::test {
namespace {

// One steering tap: its length at a speed, and the heading change every shipped car must show.
struct TapCase {
    float kmh;
    float seconds;
    float least, most; // degrees
};

TEST(PlayerTaps, ASteeringTapTurnsByItsLengthAndLessAtSpeed) {
    const TapCase cases[] = {
        // At parking pace a short tap nudges the car, a longer one corrects its line.
        {5.0f, 0.1f, 0.1f, 1.5f},
        {5.0f, 0.3f, 2.0f, 7.0f},
        {5.0f, 0.6f, 6.0f, 16.0f},
        // Faster, the wheel turns in more slowly, so a tap is still no flick (steered at once, a
        // 0.3 s tap at 20 km/h swung the cars by 10 to 19 degrees).
        {20.0f, 0.1f, 0.3f, 2.0f},
        {20.0f, 0.3f, 4.0f, 12.0f},
    };
    for (const CarData& car : shippedCars())
        for (const TapCase& c : cases) {
            SCOPED_TRACE(car.name + ": " + std::to_string(c.seconds) + " s at " +
                         std::to_string(c.kmh) + " km/h");
            const float turned = CarTestDrive(car).tapTurn(c.kmh, c.seconds);
            EXPECT_GE(turned, c.least);
            EXPECT_LE(turned, c.most);
        }
}

TEST(PlayerTaps, LongerTapsTurnMoreAndTheSameTapTurnsLessAtSpeed) {
    for (const CarData& car : shippedCars()) {
        SCOPED_TRACE(car.name);
        const float shortTap = CarTestDrive(car).tapTurn(5.0f, 0.1f);
        const float longTap = CarTestDrive(car).tapTurn(5.0f, 0.3f);
        EXPECT_GT(longTap, 3.0f * shortTap);
        // The yaw a given wheel angle gives grows with speed; the slower ramp keeps a tap's turn
        // in the same range instead of growing with it.
        const float fastTap = CarTestDrive(car).tapTurn(30.0f, 0.3f);
        EXPECT_LT(fastTap, 3.0f * longTap);
    }
}

// Holds the right keys (or, with `proportional`, full right on a stick) at about 5 km/h.
void steerRight(CarTestDrive& drive, float amount, bool proportional, int steps) {
    for (int i = 0; i < steps; ++i) {
        DriveInput in;
        (proportional ? in.steer : in.steerKeys) = amount;
        in.throttle = std::clamp((5.0f - drive.car().speedKmh()) * 0.3f, 0.0f, 1.0f);
        drive.drive(in);
    }
}

TEST(PlayerTaps, HeldKeysWindTheWheelOnAndItReturnsFasterWhenLetGo) {
    for (const CarData& car : shippedCars()) {
        SCOPED_TRACE(car.name);
        CarTestDrive drive(car);
        ASSERT_GT(drive.timeTo(5.0f), 0.0f);
        int in = 0;
        for (; in < 100 && drive.car().steerInput() < 1.0f; ++in)
            steerRight(drive, 1.0f, false, 1);
        // Full lock takes a third to half a second at parking pace, not one step.
        EXPECT_GE(in, 15);
        EXPECT_LE(in, 25);
        int out = 0;
        for (; out < 100 && drive.car().steerInput() > 0.0f; ++out)
            steerRight(drive, 0.0f, false, 1);
        EXPECT_EQ(drive.car().steerInput(), 0.0f);
        EXPECT_LT(out, in) << "the wheel comes back faster than it turns in";
        steerRight(drive, 0.0f, false, 25);
        EXPECT_EQ(drive.car().steerAngle(), 0.0f) << "the front wheels stand straight again";
    }
}

TEST(PlayerTaps, ProportionalSteeringIsFollowedAtOnce) {
    // A stick, the on-screen wheel and the autopilot set a wheel position: no ramp slows it.
    CarTestDrive drive(shippedCars().at(1));
    ASSERT_GT(drive.timeTo(5.0f), 0.0f);
    steerRight(drive, 0.6f, true, 1);
    EXPECT_FLOAT_EQ(drive.car().steerInput(), 0.6f);
    steerRight(drive, -1.0f, true, 1);
    EXPECT_FLOAT_EQ(drive.car().steerInput(), -1.0f);
    steerRight(drive, 0.0f, true, 1);
    EXPECT_FLOAT_EQ(drive.car().steerInput(), 0.0f);
}

// The brake pressed for `seconds` on a car standing or rolling at `fromKmh`, then let go.
struct BrakeCase {
    const char* name;
    float fromKmh;
    float seconds;
    bool backsUp;
};

TEST(PlayerTaps, ABrakeTapAtRestStaysInDriveAndAHoldBacksUp) {
    const BrakeCase cases[] = {
        {"TapAtRest", 0.0f, 0.1f, false},
        {"TapJustUnderTheMoment", 0.0f, 0.26f, false},
        {"TapThatStopsTheCar", 6.0f, 0.3f, false},
        {"HoldAtRest", 0.0f, 1.0f, true},
        {"HoldThatStopsTheCarThenBacksUp", 6.0f, 1.5f, true},
    };
    for (const BrakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CarTestDrive drive(shippedCars().at(1));
        if (c.fromKmh > 0.0f) {
            ASSERT_GT(drive.timeTo(c.fromKmh), 0.0f);
        }
        const float startZ = drive.carObject().transform().position().z;
        DriveInput brake;
        brake.brake = 1.0f;
        drive.drive(brake, static_cast<int>(c.seconds / 0.02f + 0.5f));
        const bool reversing = drive.car().gear() < 0;
        drive.drive({}, 50);
        const float endZ = drive.carObject().transform().position().z;
        if (c.backsUp) {
            EXPECT_TRUE(reversing);
            EXPECT_LT(endZ, startZ - 0.2f) << "the hold backs the car up";
        } else {
            EXPECT_FALSE(reversing) << "the tap put the car in R";
            EXPECT_GE(drive.car().gear(), 1);
            EXPECT_GT(endZ, startZ - 0.02f) << "the tap moved the car backwards";
        }
    }
}

} // namespace
} // namespace pb::test
