// CarSettings: the handling of one car, from the car data: mass, engine and brakes, what slows it
// when no pedal is pressed, steering, wheel placement and suspension, gears and boost. Read by
// CarController; filled by the content loader (data/cars.json) or by tests.
#pragma once

#include "engine/physics/RaycastVehicle.h"

#include <glm/vec3.hpp>
#include <vector>

namespace pb {

struct CarSettings {
    enum class Drive { Front, Rear, All };

    float mass = 1200.0f;           // kg
    float engineForce = 5000.0f;    // N at the driven wheels in first gear, all together
    float brakeForce = 9000.0f;     // N over all four wheels
    float handbrakeForce = 7000.0f; // N on the rear wheels
    // Off the pedals a rolling car slows by rolling resistance (tyres and drivetrain) plus the
    // engine's braking, both as shares of its weight; engine braking fades out below 20 km/h, so
    // the car rolls to a stop within a few metres at parking speeds instead of coasting on.
    float rollingResistance = 0.1f;
    float engineBraking = 0.25f;
    float maxSteerAngle = 35.0f; // degrees at the front wheels
    float steerSpeed = 2.5f;     // full locks per second the steering eases by
    float maxSpeedKmh = 160.0f;
    float maxReverseKmh = 25.0f;
    float boostFactor = 0.6f;    // extra engine force while boosting, as a fraction
    float boostSpeedKmh = 30.0f; // extra top speed while boosting
    Drive drive = Drive::Front;

    // Wheels: front and rear axle positions along Z, half the track, radius and width.
    float frontAxleZ = 1.3f;
    float rearAxleZ = -1.3f;
    float halfTrack = 0.78f;
    float wheelRadius = 0.33f;
    float wheelWidth = 0.22f;
    float suspensionRestLength = 0.25f;
    RaycastVehicle::Suspension suspension;
    glm::vec3 centerOfMass{0.0f, 0.35f, 0.0f};

    // Automatic gearbox.
    std::vector<float> gearRatios{3.3f, 2.1f, 1.5f, 1.15f, 0.9f};
    float finalDrive = 3.7f;
    float idleRpm = 900.0f;
    float maxRpm = 6500.0f;
    float shiftUpRpm = 5600.0f;
    float shiftDownRpm = 2400.0f;

    // Wheel i's suspension top in the car's space: 0 front left, 1 front right, 2 rear left,
    // 3 rear right. A car standing at rest has its origin on the ground.
    glm::vec3 wheelConnection(int i) const {
        const float x = (i % 2 == 0) ? -halfTrack : halfTrack;
        const float z = i < 2 ? frontAxleZ : rearAxleZ;
        return {x, wheelRadius + suspensionRestLength, z};
    }
    float wheelBase() const { return frontAxleZ - rearAxleZ; }
};

} // namespace pb
