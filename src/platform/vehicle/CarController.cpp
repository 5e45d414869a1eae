#include "platform/vehicle/CarController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/RaycastVehicle.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "platform/vehicle/VehicleSceneManager.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace pb {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kRollingResistance = 0.015f; // share of the brake force while coasting
constexpr float kParkingBrake = 0.5f;        // share of the brake force of an idle car
constexpr float kReverseForce = 0.7f;        // share of the first-gear force when reversing

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

bool idle(const DriveInput& in) {
    return in.throttle <= 0.0f && in.brake <= 0.0f && in.steer == 0.0f && !in.handbrake;
}

} // namespace

CarController::CarController(CarSettings s) : settings(std::move(s)) {}

CarController::~CarController() = default;

void CarController::configureBody(RigidBody& body, const CarSettings& s) {
    body.setMass(s.mass);
    body.centerOfMass = s.centerOfMass;
    body.neverSleep = true;
    body.angularDamping = 0.1f;
    body.linearDamping = 0.0f;
}

void CarController::onCreated() {
    body_ = gameObject().getComponent<RigidBody>();
    if (!body_) {
        engine().log("CarController on '" + gameObject().name + "' has no RigidBody; it stays put");
        return;
    }
    if (settings.gearRatios.empty())
        settings.gearRatios = {1.0f};
    std::vector<RaycastVehicle::Wheel> wheels;
    for (int i = 0; i < 4; ++i)
        wheels.push_back(
            {settings.wheelConnection(i), settings.wheelRadius, settings.suspensionRestLength});
    RaycastVehicle::Suspension suspension = settings.suspension;
    // Each wheel must be able to carry well over its share of the car.
    suspension.maxForce = std::max(suspension.maxForce, settings.mass * 9.81f * 2.0f);
    vehicle_ = std::make_unique<RaycastVehicle>(*body_, suspension, std::move(wheels));
    if (!engineSound)
        engineSound = gameObject().getComponent<AudioSource>();
    if (engineSound)
        engineSound->loop = true;
    if (engineRunning_ && engineSound)
        engineSound->play();
    rpm_ = settings.idleRpm;
    applyHeadlights();
}

void CarController::startEngine() {
    engineRunning_ = true;
    rpm_ = std::max(rpm_, settings.idleRpm);
    if (engineSound && !engineSound->isPlaying()) {
        engineSound->loop = true;
        engineSound->play();
    }
}

void CarController::stopEngine() {
    engineRunning_ = false;
    if (engineSound)
        engineSound->stop();
}

void CarController::setHighBeams(bool on) {
    highBeams_ = on;
    applyHeadlights();
}

void CarController::applyHeadlights() {
    for (Light* l : headlights) {
        if (!l)
            continue;
        l->range = highBeams_ ? 70.0f : 28.0f;
        l->intensity = highBeams_ ? 2.2f : 1.3f;
        l->spotAngle = highBeams_ ? 34.0f : 52.0f;
    }
}

void CarController::setDriver(VehicleSceneManager* driver) {
    driver_.reset(driver);
}

float CarController::speedKmh() const {
    return vehicle_ ? vehicle_->forwardSpeed() * 3.6f : 0.0f;
}

DriveInput CarController::gatherInput() const {
    DriveInput in = input;
    if (controllable)
        if (VehicleSceneManager* d = driver_.get())
            in.merge(d->playerInput());
    in.merge({}); // clamps
    return in;
}

float CarController::gearFactor() const {
    const auto& r = settings.gearRatios;
    if (gear_ < 1)
        return 1.0f;
    return r[std::min<std::size_t>(gear_ - 1, r.size() - 1)] / r.front();
}

void CarController::updateGear(float speed) {
    const auto& r = settings.gearRatios;
    const float wheelRpm = std::abs(speed) / (2.0f * kPi * settings.wheelRadius) * 60.0f;
    const float ratio = gear_ < 1 ? r.front() : r[std::min<std::size_t>(gear_ - 1, r.size() - 1)];
    rpm_ = std::clamp(wheelRpm * ratio * settings.finalDrive, settings.idleRpm, settings.maxRpm);
    if (gear_ < 1)
        return;
    if (rpm_ > settings.shiftUpRpm && gear_ < static_cast<int>(r.size()))
        ++gear_;
    else if (rpm_ < settings.shiftDownRpm && gear_ > 1)
        --gear_;
}

void CarController::onPhysicsStep() {
    if (!vehicle_)
        return;
    const float dt = engine().time().fixedDeltaTime();
    DriveInput in = gatherInput();
    if (!engineRunning_)
        in.throttle = 0.0f, in.boost = false;
    last_ = in;
    const float speed = vehicle_->forwardSpeed();
    const float kmh = speed * 3.6f;

    // Steering eases towards its target; less lock at speed keeps the car on its wheels.
    const float lock =
        settings.maxSteerAngle * (1.0f - 0.6f * std::clamp(std::abs(kmh) / 140.0f, 0.0f, 1.0f));
    steerAngle_ = moveTowards(steerAngle_, in.steer * lock,
                              settings.steerSpeed * settings.maxSteerAngle * dt);
    const float steerRad = steerAngle_ * kPi / 180.0f;
    vehicle_->setSteering(0, steerRad);
    vehicle_->setSteering(1, steerRad);

    float engineForce = 0.0f;
    float brake = 0.0f;
    braking_ = boosting_ = false;
    if (in.brake > 0.0f && speed > 0.5f) {
        brake = settings.brakeForce * in.brake;
        braking_ = true;
    } else if (in.brake > 0.0f && engineRunning_) {
        gear_ = -1;
        if (kmh > -settings.maxReverseKmh)
            engineForce = -settings.engineForce * kReverseForce * in.brake;
    } else if (in.throttle > 0.0f && speed < -0.5f) {
        brake = settings.brakeForce * in.throttle;
        braking_ = true;
    } else if (in.throttle > 0.0f) {
        if (gear_ < 1)
            gear_ = 1;
        boosting_ = in.boost;
        const float top = settings.maxSpeedKmh + (boosting_ ? settings.boostSpeedKmh : 0.0f);
        if (kmh < top)
            engineForce = settings.engineForce * gearFactor() * in.throttle *
                          (boosting_ ? 1.0f + settings.boostFactor : 1.0f);
    } else {
        brake =
            settings.brakeForce * (controllable || !idle(in) ? kRollingResistance : kParkingBrake);
        if (std::abs(speed) < 0.5f && gear_ < 1)
            gear_ = 1;
    }

    const int firstDriven = settings.drive == CarSettings::Drive::Rear ? 2 : 0;
    const int lastDriven = settings.drive == CarSettings::Drive::Front ? 1 : 3;
    const float perWheel = engineForce / static_cast<float>(lastDriven - firstDriven + 1);
    for (int i = 0; i < 4; ++i) {
        const bool rear = i >= 2;
        float force = (i >= firstDriven && i <= lastDriven) ? perWheel : 0.0f;
        float wheelBrake = brake * (rear ? 0.2f : 0.3f);
        if (rear && in.handbrake) {
            wheelBrake += settings.handbrakeForce * 0.5f;
            force = 0.0f;
        }
        vehicle_->setEngineForce(i, force);
        vehicle_->setBrakeForce(i, wheelBrake);
    }

    // Air drag, sized so the top gear's force is used up at the top speed.
    const glm::vec3 v = body_->velocity();
    const float vmax = std::max(settings.maxSpeedKmh / 3.6f, 1.0f);
    const float top =
        settings.engineForce * settings.gearRatios.back() / settings.gearRatios.front();
    const float drag = top / (vmax * vmax);
    if (glm::length(v) > 0.1f)
        body_->addForce(-v * glm::length(v) * drag);

    updateGear(speed);
    if (engineSound) {
        const float t =
            (rpm_ - settings.idleRpm) / std::max(settings.maxRpm - settings.idleRpm, 1.0f);
        engineSound->pitch = 0.6f + 1.4f * t;
        engineSound->volume = 0.55f + 0.45f * in.throttle;
    }
}

void CarController::onLateFrame() {
    if (!vehicle_)
        return;
    const int n = std::min<int>(vehicle_->wheelCount(), static_cast<int>(wheelVisuals.size()));
    for (int i = 0; i < n; ++i)
        if (GameObject* w = wheelVisuals[i]) {
            w->transform().setPosition(vehicle_->wheelPosition(i));
            w->transform().setRotation(vehicle_->wheelRotation(i));
        }
}

} // namespace pb
