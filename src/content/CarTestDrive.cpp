/*
 * Builds a small world holding a pad and one car, then measures the car by stepping the engine
 * with chosen inputs. Each measurement goes through drive(), so simulated time is the number of
 * steps times kStep and does not depend on the machine's speed. The car is not put back between
 * calls: each one starts from the position and speed the last one left.
 */
#include "content/CarTestDrive.h"

#include "content/CarTemplateBuilder.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/services/HostServices.h"
#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace pb {
namespace {

constexpr float kStep = 0.02f;

// Bullet ray tests lose precision against boxes some kilometres wide, so the pad is 800 m.
// Host services of the test pad: nothing reaches a device; log lines are kept.
class PadServices : public HostServices {
  public:
    void vibrate() override {}
    void openUrl(const std::string&) override {}
    void quit() override {}
    int systemMemoryMB() const override { return 4096; }
    void log(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

} // namespace

// Order matters: the engine is given the services and preferences, so they are declared before it
// and destroyed after it. The two pointers refer to objects inside the engine.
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
        GameObject& pad = e.createObject("TestPad");
        // The pad is 1 m thick, so its centre at -0.5 puts the surface at height 0.
        pad.transform().localPosition = {0, -0.5f, 0};
        pad.addComponent<BoxCollider>(glm::vec3(800, 1, 800));
    });
    host_->car = &CarTemplateBuilder::build(e, car);
    host_->controller = host_->car->getComponent<CarController>();
    host_->controller->startEngine();
    // 50 steps are one second.
    drive({}, 50); // settle on its springs
}

// Defined here because unique_ptr needs the complete Host to delete it.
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
    host_->controller->input = input;
    host_->engine.run(steps, kStep);
}

// The clock starts at the car's present speed, so a time from rest needs a car that stands.
// Results are whole steps: 150 steps give 3 s.
float CarTestDrive::timeTo(float kmh, float limitSeconds) {
    DriveInput full;
    full.throttle = 1.0f;
    const int limit = static_cast<int>(limitSeconds / kStep);
    for (int i = 1; i <= limit; ++i) {
        drive(full);
        if (car().speedKmh() >= kmh)
            return i * kStep;
    }
    return -1.0f;
}

float CarTestDrive::stoppingDistance(float kmh) {
    if (timeTo(kmh) < 0.0f)
        return -1.0f;
    const glm::vec3 start = carObject().transform().position();
    DriveInput stop;
    stop.brake = 1.0f;
    // 0.36 km/h is 0.1 m/s and counts as standing, as a car on springs may never reach exactly 0.
    // The cap of 1500 steps ends the wait after 30 s.
    for (int i = 0; i < 1500 && car().speedKmh() > 0.36f; ++i)
        drive(stop);
    glm::vec3 d = carObject().transform().position() - start;
    d.y = 0.0f;
    return glm::length(d);
}

float CarTestDrive::turningCircle() {
    auto cruise = [&] {
        DriveInput in;
        in.steer = 1.0f;
        const float kmh = car().speedKmh();
        // Throttle fades as the speed nears 10 km/h: full at 6 or below, half at 8, none from 10
        // on.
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
    glm::vec3 lo(1e9f), hi(-1e9f);
    float turned = 0.0f, last = heading();
    for (int i = 0; i < 5000 && std::abs(turned) < 2.0f * 3.14159265f; ++i) {
        cruise();
        const glm::vec3 p = carObject().transform().position();
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        float h = heading(), dh = h - last;
        // The heading jumps at half a turn: from 3.1 to -3.1 reads as -6.2, which the wrap
        // corrects to about 0.08. Without it the sum would never add up to a full turn.
        if (dh > 3.14159265f)
            dh -= 2.0f * 3.14159265f;
        else if (dh < -3.14159265f)
            dh += 2.0f * 3.14159265f;
        turned += dh;
        last = h;
    }
    if (std::abs(turned) < 2.0f * 3.14159265f)
        return -1.0f;
    // After a full turn the extents in x and z each span the circle; their mean evens out small
    // differences.
    return ((hi.x - lo.x) + (hi.z - lo.z)) * 0.5f;
}

} // namespace pb
