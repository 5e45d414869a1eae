// CarTestDrive: one car alone on a flat, endless test pad in its own headless engine with real
// physics, driven by scripted input. Measures what the handling report prints: time to a speed
// from rest, stopping distance from a speed under full brake and when coasting, the turning
// circle at walking pace, how the car turns on full lock at speed and how far a short steering
// tap on the keys turns it. Used by the handling report and the car tests.
#pragma once

#include "content/data/CarData.h"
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
    // Reaches `kmh`, then lets go of every pedal: metres it rolls until it stands. Negative if
    // it never got there or was still rolling after a minute.
    float coastingDistance(float kmh);
    // Diameter of the circle the car's centre drives at about 10 km/h on full right lock.
    float turningCircle();

    // How the car took a turn on full lock at speed.
    struct Turn {
        float headingDegrees = 0.0f; // heading change over the turn, positive to the right
        float peakYawRate = 0.0f;    // degrees per second
        float lowestUp = 1.0f;       // least upward component of the car's up axis (tilt)
        bool wheelsKeptContact = true;
    };
    // Reaches `kmh`, then holds full right lock for `seconds`, keeping the throttle at about
    // that speed. The heading change is NaN if the car never reached the speed.
    Turn turnAt(float kmh, float seconds = 1.0f);
    // Reaches `kmh` and runs steadily there, then holds right on the keys for `seconds` (the
    // player's digital steering, which the car turns in over a moment) and lets go, keeping the
    // speed until the wheel is back in the centre and the car runs straight again: the heading
    // change in degrees, positive to the right. NaN if the car never reached the speed.
    float tapTurn(float kmh, float seconds);

  private:
    struct Host;
    std::unique_ptr<Host> host_;
};

} // namespace pb
