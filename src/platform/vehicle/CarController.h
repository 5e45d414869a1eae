// CarController: drives a car on a RaycastVehicle over its root's rigid body: throttle, brake
// and reverse (the brake held at rest, or the throttle with the gear lever in R), rolling
// resistance and engine braking off the pedals, an automatic gearbox, the handbrake on the rear
// wheels, steering that eases towards its target with less lock at speed (left or right held on
// keys or buttons turns the wheel over a moment and lets it back to the centre when released, so a
// tap steers a little), a boost that adds engine force, headlights with a high-beam flag and an
// engine sound whose pitch follows the engine speed. The brake held at rest backs the car up only
// after a moment, so a tap that stops the car leaves it in D.
// Reads its input each physics step from the scene's VehicleSceneManager while it is the
// controllable player car, plus `input`, which scripts and tests set. Added to a car's root by the
// car template's build function, after the RigidBody; the wheel visuals, headlights, engine
// sound and the named parts the driving scene uses (`parts`) are handed to it by that builder,
// and the driving controller has them checked (checkWiring) once it has spawned the car.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/LiveRef.h"
#include "platform/vehicle/CarSettings.h"
#include "platform/vehicle/CarSlots.h"
#include "platform/vehicle/DriveInput.h"

#include <memory>
#include <vector>

namespace pb {

class AudioSource;
class Light;
class RaycastVehicle;
class RigidBody;
class VehicleSceneManager;

class CarController : public Component {
  public:
    explicit CarController(CarSettings s = {});
    ~CarController() override;

    CarSettings settings;
    // Scripted input, merged with the player's while the car is controllable.
    DriveInput input;
    bool controllable = false;
    // Wheel objects, in wheel order (front left, front right, rear left, rear right).
    std::vector<GameObject*> wheelVisuals;
    std::vector<Light*> headlights;
    AudioSource* engineSound = nullptr;
    // The parts of the car the driving scene reaches by name.
    CarSlots parts;

    // Mass, centre of mass and sleep setting a car body needs, applied before it registers.
    static void configureBody(RigidBody& body, const CarSettings& settings);
    // Logs a "wiring:" line for every part the car's builder left empty; true when none was.
    bool checkWiring() const;

    void startEngine();
    void stopEngine();
    bool engineRunning() const { return engineRunning_; }
    void setHighBeams(bool on);
    bool highBeams() const { return highBeams_; }
    void setDriver(VehicleSceneManager* driver);

    // --- state, for HUDs, sounds and tests ---
    float speedKmh() const;            // signed: negative when reversing
    int gear() const { return gear_; } // -1 reverse, 1.. forward gears
    float engineRpm() const { return rpm_; }
    float steerAngle() const { return steerAngle_; } // degrees, positive to the right
    // The steering the car asked of its wheels in the last step (-1..1): the proportional steer
    // plus where held keys or buttons have turned the wheel so far.
    float steerInput() const { return steerInput_; }
    bool braking() const { return braking_; }
    bool boosting() const { return boosting_; }
    // Degrees between the rear axle's travel and the car's heading: how far the tail slides.
    float tailSlip() const;
    const DriveInput& lastInput() const { return last_; }
    RaycastVehicle* vehicle() const { return vehicle_.get(); }
    RigidBody* body() const { return body_; }

    void onCreated() override;
    void onPhysicsStep() override;
    void onLateFrame() override;

  private:
    // What the pedals ask of the wheels this step.
    struct Pedals {
        float engineForce = 0.0f; // N over the driven wheels, negative backwards
        float brake = 0.0f;       // N over all four wheels
        bool coasting = false;    // no pedal acts: rolling resistance and engine braking
    };

    DriveInput gatherInput() const;
    // Turns the wheel held keys or buttons ask for towards them by this step's share of the
    // steering rate (slower at speed), faster back to the centre when let go.
    float rampKeySteer(float target, float speed, float dt);
    // Counts how long the brake has been held with the car not rolling forwards.
    void timeBrakeAtRest(const DriveInput& in, float speed, float dt);
    // Degrees of front-wheel lock allowed at this speed (m/s).
    float steeringLock(float speed) const;
    Pedals pedals(const DriveInput& in, float speed);
    void applyWheels(const DriveInput& in, const Pedals& p, float speed);
    // Keeps the yaw rate near what the steering asks; the handbrake lets the tail swing out.
    void governYaw(const DriveInput& in, float speed, float dt);
    void updateGear(float speed);
    float gearFactor() const;
    void applyHeadlights();

    std::unique_ptr<RaycastVehicle> vehicle_;
    RigidBody* body_ = nullptr;
    LiveRef<VehicleSceneManager> driver_;
    DriveInput last_;
    float steerAngle_ = 0.0f;
    float steerInput_ = 0.0f;
    float keySteer_ = 0.0f;    // the wheel position held keys or buttons have reached, -1..1
    float brakeAtRest_ = 0.0f; // seconds the brake has been held with the car not rolling forwards
    float rpm_ = 0.0f;
    int gear_ = 1;
    bool engineRunning_ = false;
    bool highBeams_ = false;
    bool braking_ = false;
    bool boosting_ = false;
};

} // namespace pb
