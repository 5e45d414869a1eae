// CarTestDrive: one car alone on a flat, endless test pad in its own headless engine with real
// physics, driven by scripted input. Measures what the handling report prints: time to a speed
// from rest, stopping distance from a speed, and the turning circle at walking pace. Used by
// the handling report and the car tests.
#pragma once

#include "content/CarData.h"
#include "platform/vehicle/DriveInput.h"

#include <memory>
#include <vector>

namespace pb {

class CarController;
class Engine;
class GameObject;

class CarTestDrive {
  public:
    explicit CarTestDrive(const CarData& car);
    ~CarTestDrive();
    CarTestDrive(const CarTestDrive&) = delete;
    CarTestDrive& operator=(const CarTestDrive&) = delete;

    Engine& engine();
    CarController& car();
    GameObject& carObject();
    // Log lines the engine wrote during the drive.
    const std::vector<std::string>& log() const;

    // Drives `steps` physics steps (0.02 s each) with this input.
    void drive(const DriveInput& input, int steps = 1);
    // Seconds of full throttle until the car reaches `kmh`, or a negative value if it has not
    // after `limitSeconds`.
    float timeTo(float kmh, float limitSeconds = 40.0f);
    // Reaches `kmh`, then brakes fully: metres until it stands. Negative if it never got there.
    float stoppingDistance(float kmh);
    // Diameter of the circle the car's centre drives at about 10 km/h on full right lock.
    float turningCircle();

  private:
    struct Host;
    std::unique_ptr<Host> host_;
};

} // namespace pb
