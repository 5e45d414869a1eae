#include "platform/vehicle/CarController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/WiringCheck.h"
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
constexpr float kGravity = 9.81f;

// Pedals.
constexpr float kParkingBrake = 0.5f;          // share of the brake force holding a car at rest
constexpr float kReverseForce = 0.7f;          // share of the first-gear force when reversing
constexpr float kRolling = 0.5f;               // m/s: slower than this the car counts as stopped
constexpr float kEngineBrakingFullKmh = 20.0f; // engine braking fades out below this speed
// Held this long at rest, the brake backs the car up; a shorter tap only stops and holds it.
constexpr float kBrakeReverseDelay = 0.3f;

// Steering and yaw.
constexpr float kCorneringGrip = 0.7f;  // share of the tyre grip full lock asks at speed
constexpr float kYawMargin = 0.35f;     // rad/s the car may turn beyond its steering's path
constexpr float kYawDamping = 6.0f;     // 1/s: how fast turning beyond that margin is taken out
constexpr float kHandbrakeYaw = 0.9f;   // rad/s more than the path a handbrake turn may add
constexpr float kHandbrakeSwing = 4.0f; // 1/s: how fast the handbrake swings the tail out
constexpr float kMaxTailSlip = 15.0f;   // degrees of rear slide the handbrake swings up to

// Keys and steering buttons: full lock in a third of a second at rest (0.4 s at 5 km/h), more
// slowly as the speed grows (half the rate at kKeySteerHalfKmh), back to the centre faster than
// they turn.
constexpr float kKeySteerRate = 3.0f;     // locks per second at rest
constexpr float kKeySteerHalfKmh = 30.0f; // the rate is half at this speed
constexpr float kKeyReturnFactor = 1.6f;  // how much faster the wheel comes back

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

bool idle(const DriveInput& in) {
    return in.throttle <= 0.0f && in.brake <= 0.0f && in.steer == 0.0f && in.steerKeys == 0.0f &&
           !in.handbrake;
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
    // A little give: the car comes off a post or a parked car instead of sticking to it.
    body.restitution = 0.5f;
}

bool CarController::checkWiring() const {
    const auto allSet = [](const auto& list) {
        return std::find(list.begin(), list.end(), nullptr) == list.end();
    };
    const bool rimsSet = std::all_of(parts.rims.begin(), parts.rims.end(), [&](const auto& rims) {
        return !rims.empty() && allSet(rims);
    });
    WiringCheck check(engine(), "CarController");
    check.require("engineSound", engineSound)
        .requireThat("wheelVisuals",
                     wheelVisuals.size() == CarSlots::kWheels && allSet(wheelVisuals))
        .requireThat("headlights",
                     headlights.size() == parts.lamps.head.size() && allSet(headlights))
        .require("parts.body", parts.body)
        .require("parts.wheels", parts.wheels)
        .requireThat("parts.rims", rimsSet)
        .require("parts.lamps.container", parts.lamps.container)
        .requireThat("parts.lamps", allSet(parts.lamps.all()))
        .require("parts.busLookAt", parts.busLookAt)
        .require("parts.arrow", parts.arrow);
    return check.complete();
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

float CarController::rampKeySteer(float target, float speed, float dt) {
    const float kmh = std::abs(speed) * 3.6f;
    float rate = kKeySteerRate / (1.0f + kmh / kKeySteerHalfKmh);
    // Letting go, or turning the other way, passes the centre at the faster return rate.
    if (std::abs(target) < std::abs(keySteer_) || target * keySteer_ < 0.0f)
        rate *= kKeyReturnFactor;
    keySteer_ = moveTowards(keySteer_, target, rate * dt);
    return keySteer_;
}

void CarController::timeBrakeAtRest(const DriveInput& in, float speed, float dt) {
    if (in.brake > 0.0f && !in.reverse && speed <= kRolling)
        brakeAtRest_ += dt;
    else
        brakeAtRest_ = 0.0f;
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

float CarController::steeringLock(float speed) const {
    // A gentle taper sets the lock at walking pace (and so the turning circle); at speed the lock
    // is held to what the tyres can carry (a turn of radius wheelBase / tan(lock) asks v^2 /
    // radius of them), so full lock at speed turns the car briskly but not past its grip.
    const float kmh = std::abs(speed) * 3.6f;
    const float taper =
        settings.maxSteerAngle * (1.0f - 0.6f * std::clamp(kmh / 140.0f, 0.0f, 1.0f));
    const float lateral = kCorneringGrip * settings.suspension.frictionSlip * kGravity;
    const float v2 = std::max(speed * speed, 1e-3f);
    const float grip = std::atan(settings.wheelBase() * lateral / v2) * 180.0f / kPi;
    return std::min(taper, grip);
}

CarController::Pedals CarController::pedals(const DriveInput& in, float speed) {
    Pedals p;
    const float kmh = speed * 3.6f;
    auto drive = [&](float pedal) {
        if (gear_ < 1)
            gear_ = 1;
        boosting_ = in.boost;
        const float top = settings.maxSpeedKmh + (boosting_ ? settings.boostSpeedKmh : 0.0f);
        if (kmh < top)
            p.engineForce = settings.engineForce * gearFactor() * pedal *
                            (boosting_ ? 1.0f + settings.boostFactor : 1.0f);
    };
    auto reverse = [&](float pedal) {
        gear_ = -1;
        if (kmh > -settings.maxReverseKmh)
            p.engineForce = -settings.engineForce * kReverseForce * pedal;
    };
    auto brake = [&](float pedal) {
        p.brake = settings.brakeForce * pedal;
        braking_ = true;
    };
    if (in.reverse) {
        // The lever in R: the throttle backs the car up, the brake only brakes.
        if (engineRunning_)
            gear_ = -1;
        if (in.throttle > 0.0f && speed > kRolling)
            brake(in.throttle);
        else if (in.throttle > 0.0f)
            reverse(in.throttle);
        else if (in.brake > 0.0f)
            brake(in.brake);
        else
            p.coasting = true;
    } else if (in.brake > 0.0f && speed > kRolling) {
        brake(in.brake);
    } else if (in.brake > 0.0f && engineRunning_) {
        // Held at rest, the brake backs the car up; a tap only stops and holds it.
        if (brakeAtRest_ + 1e-4f >= kBrakeReverseDelay)
            reverse(in.brake);
        else
            brake(in.brake);
    } else if (in.throttle > 0.0f && speed < -kRolling) {
        brake(in.throttle);
    } else if (in.throttle > 0.0f) {
        drive(in.throttle);
    } else {
        p.coasting = true;
        if (std::abs(speed) < kRolling && gear_ < 1)
            gear_ = 1;
    }
    return p;
}

void CarController::applyWheels(const DriveInput& in, const Pedals& p, float speed) {
    const int firstDriven = settings.drive == CarSettings::Drive::Rear ? 2 : 0;
    const int lastDriven = settings.drive == CarSettings::Drive::Front ? 1 : 3;
    const float driven = static_cast<float>(lastDriven - firstDriven + 1);
    // Off the pedals: rolling resistance on every wheel, engine braking on the driven ones.
    // A player's car that has all but stopped, or an idle car nobody drives, holds still.
    float rolling = 0.0f, engine = 0.0f, hold = 0.0f;
    if (p.coasting) {
        const float weight = settings.mass * kGravity;
        const float fade = std::clamp(std::abs(speed) * 3.6f / kEngineBrakingFullKmh, 0.0f, 1.0f);
        rolling = weight * settings.rollingResistance / 4.0f;
        engine = weight * settings.engineBraking * fade / driven;
        if ((!controllable && idle(in)) || std::abs(speed) < kRolling)
            hold = settings.brakeForce * kParkingBrake;
    }
    const float perWheel = p.engineForce / driven;
    for (int i = 0; i < 4; ++i) {
        const bool rear = i >= 2;
        const bool isDriven = i >= firstDriven && i <= lastDriven;
        float force = isDriven ? perWheel : 0.0f;
        float wheelBrake = p.brake * (rear ? 0.2f : 0.3f) + rolling + (isDriven ? engine : 0.0f) +
                           hold * (rear ? 0.2f : 0.3f);
        if (rear && in.handbrake) {
            wheelBrake += settings.handbrakeForce * 0.5f;
            force = 0.0f;
        }
        vehicle_->setEngineForce(i, force);
        vehicle_->setBrakeForce(i, wheelBrake);
    }
}

float CarController::tailSlip() const {
    const Transform& t = transform();
    const glm::vec3 rear = t.transformPoint({0.0f, 0.0f, settings.rearAxleZ});
    const glm::vec3 centre = t.transformPoint(body_->centerOfMass);
    const glm::vec3 v = body_->velocity() + glm::cross(body_->angularVelocity(), rear - centre);
    const float along = std::abs(glm::dot(v, t.forward()));
    const float across = std::abs(glm::dot(v, t.right()));
    return along < 0.5f ? 0.0f : std::atan2(across, along) * 180.0f / kPi;
}

void CarController::governYaw(const DriveInput& in, float speed, float dt) {
    int grounded = 0;
    for (int i = 0; i < vehicle_->wheelCount(); ++i)
        grounded += vehicle_->wheelInContact(i) ? 1 : 0;
    if (grounded < 3)
        return;
    const glm::vec3 up = transform().up();
    glm::vec3 w = body_->angularVelocity();
    const float yaw = glm::dot(w, up); // positive turns to the right, as steering does
    const float path = speed * std::tan(steerAngle_ * kPi / 180.0f) / settings.wheelBase();
    float wanted = yaw;
    const float swing = std::copysign(kHandbrakeYaw, steerInput_) * std::min(speed / 5.0f, 1.0f);
    if (in.handbrake && steerInput_ != 0.0f && speed > 1.5f && tailSlip() < kMaxTailSlip) {
        // The locked rear wheels let the tail step out: the car turns a little more than its
        // front wheels point, until the tail has slid out by a few degrees.
        const float target = path + swing;
        if ((target - yaw) * swing > 0.0f)
            wanted = yaw + (target - yaw) * std::min(1.0f, kHandbrakeSwing * dt);
    } else if (const float excess = yaw - path, margin = kYawMargin + 0.25f * std::abs(path);
               excess * yaw > 0.0f && std::abs(excess) > margin) {
        // Turning faster than the steering asks (the tail sliding out, a knock from a kerb):
        // take the excess beyond the margin out, so the car does not spin.
        wanted = yaw - (excess - std::copysign(margin, excess)) * std::min(1.0f, kYawDamping * dt);
    }
    if (wanted != yaw)
        body_->setAngularVelocity(w + up * (wanted - yaw));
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
    timeBrakeAtRest(in, speed, dt);

    // Steering eases towards its target within the lock this speed allows.
    steerInput_ = std::clamp(in.steer + rampKeySteer(in.steerKeys, speed, dt), -1.0f, 1.0f);
    steerAngle_ = moveTowards(steerAngle_, steerInput_ * steeringLock(speed),
                              settings.steerSpeed * settings.maxSteerAngle * dt);
    const float steerRad = steerAngle_ * kPi / 180.0f;
    vehicle_->setSteering(0, steerRad);
    vehicle_->setSteering(1, steerRad);

    braking_ = boosting_ = false;
    applyWheels(in, pedals(in, speed), speed);
    governYaw(in, speed, dt);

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
    // The wheels' meshes only show where the wheels are: with nothing drawing, they stay put.
    if (!vehicle_ || !engine().drawsFrames())
        return;
    const int n = std::min<int>(vehicle_->wheelCount(), static_cast<int>(wheelVisuals.size()));
    for (int i = 0; i < n; ++i)
        if (GameObject* w = wheelVisuals[i]) {
            w->transform().setPosition(vehicle_->wheelPosition(i));
            w->transform().setRotation(vehicle_->wheelRotation(i));
        }
}

} // namespace pb
