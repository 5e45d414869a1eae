/*
 * Sets up a private engine with a ground box and one car, then measures the car by stepping the
 * simulation and reading its speed and transform after each step. The measurements all go through
 * drive(), and most begin with timeTo() to get up to speed. Nothing puts the car back between
 * them: each starts from the position, speed and heading the last one left, so a figure from rest
 * needs a newly made object or a car that has been stopped.
 */
#include "content/tools/CarTestDrive.h"

#include "content/models/CarTemplateBuilder.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/physics/RaycastVehicle.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/services/HostServices.h"
#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace pb {
namespace {

constexpr float kStep = 0.02f;
constexpr float kPi = 3.14159265f;

// A heading change in radians brought into -pi..pi, so crossing due south is not a full turn.
float wrapped(float dh) {
    // One correction is enough, because the difference of two atan2 results stays within two half
    // turns either way. Going from 3.1 to -3.1 gives -6.2, which becomes about 0.08, a small turn
    // onwards.
    if (dh > kPi)
        return dh - 2.0f * kPi;
    if (dh < -kPi)
        return dh + 2.0f * kPi;
    return dh;
}

// Host services of the test pad: nothing reaches a device; log lines are kept.
class PadServices : public HostServices {
  public:
    void vibrate() override {}
    bool openUrl(const std::string&) override { return false; }
    void quit() override {}
    bool quitRequested() const override { return false; }
    int systemMemoryMB() const override { return 4096; }
    void log(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

// Adds up the heading changes of a car between calls, across the wrap at half a turn.
class HeadingTrack {
  public:
    // last_ is set through now(), which reads t_, so t_ has to stay declared before last_.
    explicit HeadingTrack(const Transform& t) : t_(t), last_(now()) {}
    // Degrees turned since the last call, positive to the right.
    float step() {
        // A turn of more than half a circle between two calls would be taken for a shorter one the
        // other way, so this is called after every physics step.
        const float h = now();
        const float dh = wrapped(h - last_);
        last_ = h;
        return dh * 180.0f / kPi;
    }

  private:
    float now() const {
        const glm::vec3 f = t_.forward();
        // Zero when the car faces +Z, growing as it turns towards +X.
        return std::atan2(f.x, f.z);
    }
    const Transform& t_;
    float last_;
};

} // namespace

// The engine is constructed from the services and the preferences, so both are declared before it;
// they are then also destroyed after it. The two pointers refer to objects inside that engine.
struct CarTestDrive::Host {
    PadServices services;
    MemoryPreferenceStore prefs;
    Engine engine{services, prefs};
    GameObject* car = nullptr;
    CarController* controller = nullptr;
};

CarTestDrive::CarTestDrive(const CarData& car) : host_(std::make_unique<Host>()) {
    Engine& e = host_->engine;
    e.setPhysics(std::make_unique<BulletPhysicsWorld>(e));
    e.build([&] {
        // Bullet ray tests lose precision against boxes some kilometres wide, so the pad is
        // 800 m.
        GameObject& pad = e.createObject("TestPad");
        // The box is 1 m thick, so lowering its centre by half a metre puts the surface at height
        // 0.
        pad.transform().setLocalPosition({0, -0.5f, 0});
        pad.addComponent<BoxCollider>(glm::vec3(800, 1, 800));
    });
    host_->car = &CarTemplateBuilder::build(e, car);
    host_->controller = host_->car->getComponent<CarController>();
    // Driven like the player's car: off the pedals it rolls on instead of parking at once.
    host_->controller->controllable = true;
    host_->controller->startEngine();
    drive({}, 50); // settle on its springs
}

// Defined here, where Host is a complete type, because unique_ptr needs that to delete it.
CarTestDrive::~CarTestDrive() = default;

Engine& CarTestDrive::engine() {
    return host_->engine;
}

CarController& CarTestDrive::car() {
    return *host_->controller;
}

GameObject& CarTestDrive::carObject() {
    return *host_->car;
}

const std::vector<std::string>& CarTestDrive::log() const {
    return host_->services.lines;
}

void CarTestDrive::drive(const DriveInput& input, int steps) {
    // The input stays on the controller for all the steps and until the next call replaces it; an
    // empty input releases the pedals and the steering.
    host_->controller->input = input;
    host_->engine.run(steps, kStep);
}

float CarTestDrive::timeTo(float kmh, float limitSeconds) {
    DriveInput full;
    full.throttle = 1.0f;
    const int limit = static_cast<int>(limitSeconds / kStep);
    // The speed is tested after each step, so the result is a multiple of 0.02 s and at least one
    // step, even for a car already that fast. The default 40 s allows 2000 steps.
    for (int i = 1; i <= limit; ++i) {
        drive(full);
        if (car().speedKmh() >= kmh)
            return static_cast<float>(i) * kStep;
    }
    return -1.0f;
}

float CarTestDrive::stoppingDistance(float kmh) {
    if (timeTo(kmh) < 0.0f)
        return -1.0f;
    const glm::vec3 start = carObject().transform().position();
    DriveInput stop;
    stop.brake = 1.0f;
    // Below 0.36 km/h, which is 0.1 m/s, the car counts as standing. The loop runs for at most
    // 1500 steps, or 30 s.
    for (int i = 0; i < 1500 && car().speedKmh() > 0.36f; ++i)
        drive(stop);
    glm::vec3 d = carObject().transform().position() - start;
    // Height is dropped so that movement on the springs adds nothing to the distance.
    d.y = 0.0f;
    return glm::length(d);
}

float CarTestDrive::coastingDistance(float kmh) {
    if (timeTo(kmh) < 0.0f)
        return -1.0f;
    const glm::vec3 start = carObject().transform().position();
    int i = 0;
    for (; i < 3000 && car().speedKmh() > 0.36f; ++i)
        drive({});
    // The loop also ends when its 60 s are used up, so the speed is tested again to tell a stopped
    // car from one still rolling.
    if (car().speedKmh() > 0.36f)
        return -1.0f;
    glm::vec3 d = carObject().transform().position() - start;
    d.y = 0.0f;
    return glm::length(d);
}

CarTestDrive::Turn CarTestDrive::turnAt(float kmh, float seconds) {
    Turn turn;
    if (timeTo(kmh) < 0.0f) {
        // A negative number is a valid heading change, to the left, so failure is reported as NaN;
        // callers must test it with isnan, as comparing with NaN does not work.
        turn.headingDegrees = std::nanf("");
        return turn;
    }
    const Transform& t = carObject().transform();
    auto heading = [&] {
        const glm::vec3 f = t.forward();
        return std::atan2(f.x, f.z);
    };
    float last = heading(), turned = 0.0f;
    // Adding a half before the cut to int rounds to the nearest step, so 1 s gives 50 steps
    // despite rounding in the division.
    const int steps = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < steps; ++i) {
        DriveInput in;
        in.steer = 1.0f;
        // Throttle grows with the missing speed: 2 km/h too slow gives 0.6, and about 3.3 or more
        // gives full. Above the target it is zero, and the car slows without braking.
        in.throttle = std::clamp((kmh - car().speedKmh()) * 0.3f, 0.0f, 1.0f);
        drive(in);
        const float h = heading();
        const float dh = wrapped(h - last);
        turned += dh;
        last = h;
        // The change within one step becomes a rate: 0.01 rad in 0.02 s is 0.5 rad/s, about 28.6
        // degrees per second.
        turn.peakYawRate = std::max(turn.peakYawRate, std::abs(dh) / kStep * 180.0f / kPi);
        turn.lowestUp = std::min(turn.lowestUp, t.up().y);
        // Once one wheel has lifted in any step, the result stays false for the whole turn.
        for (int w = 0; w < car().vehicle()->wheelCount(); ++w)
            turn.wheelsKeptContact = turn.wheelsKeptContact && car().vehicle()->wheelInContact(w);
    }
    turn.headingDegrees = turned * 180.0f / kPi;
    return turn;
}

float CarTestDrive::tapTurn(float kmh, float seconds) {
    if (timeTo(kmh) < 0.0f)
        return std::nanf("");
    auto hold = [&](float steerKeys) {
        DriveInput in;
        in.steerKeys = steerKeys;
        in.throttle = std::clamp((kmh - car().speedKmh()) * 0.3f, 0.0f, 1.0f);
        drive(in);
    };
    for (int i = 0; i < 100; ++i) // let the speed settle
        hold(0.0f);
    // Created after the speed has settled, so any drift before the tap is not counted.
    HeadingTrack heading(carObject().transform());
    float turned = 0.0f;
    const int tap = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < tap; ++i) {
        hold(1.0f);
        turned += heading.step();
    }
    // Until the wheel is straight, then half a second more for the car to stop turning.
    for (int i = 0; i < 500 && car().steerAngle() != 0.0f; ++i) {
        hold(0.0f);
        turned += heading.step();
    }
    for (int i = 0; i < 25; ++i) {
        hold(0.0f);
        turned += heading.step();
    }
    return turned;
}

float CarTestDrive::turningCircle() {
    auto cruise = [&] {
        DriveInput in;
        in.steer = 1.0f;
        const float kmh = car().speedKmh();
        // Full throttle up to 6 km/h, fading to none at 10. Between 10 and 12 the car uses neither
        // pedal, and above that it brakes lightly, so a car that comes in fast from an earlier
        // measurement also slows to the target.
        in.throttle = std::clamp((10.0f - kmh) * 0.25f, 0.0f, 1.0f);
        if (kmh > 12.0f)
            in.brake = 0.3f;
        drive(in);
    };
    for (int i = 0; i < 250; ++i) // reach a steady circle
        cruise();
    auto heading = [&] {
        const glm::vec3 f = carObject().transform().forward();
        return std::atan2(f.x, f.z);
    };
    // Starting from reversed extremes makes the first position set both corners of the box.
    glm::vec3 lo(1e9f), hi(-1e9f);
    float turned = 0.0f, last = heading();
    for (int i = 0; i < 5000 && std::abs(turned) < 2.0f * kPi; ++i) {
        cruise();
        const glm::vec3 p = carObject().transform().position();
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        const float h = heading(), dh = wrapped(h - last);
        turned += dh;
        last = h;
    }
    // Without a full turn the box would cover only part of the circle and give too small a
    // diameter.
    if (std::abs(turned) < 2.0f * kPi)
        return -1.0f;
    // Over a full circle the box is one diameter wide both ways, so the mean evens out small
    // differences: 10.8 and 11.2 give 11.0.
    return ((hi.x - lo.x) + (hi.z - lo.z)) * 0.5f;
}

} // namespace pb
