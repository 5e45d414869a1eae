// Physics step cost of a parking level with one car driving circles through it, and how much of
// it our layer (transform sync, trigger tests, contact diffing, callbacks) adds to Bullet's own
// stepping of the same world. BM_PhysicsLayerVsRawBullet times both in the same run and reports
// layer_share = (full step - raw step) / raw step.
#include "content/models/CarTemplateBuilder.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/services/HostServices.h"
#include "platform/vehicle/CarController.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace pb {
namespace {

class QuietServices : public HostServices {
  public:
    void vibrate() override {}
    bool openUrl(const std::string&) override { return false; }
    void quit() override {}
    bool quitRequested() const override { return false; }
    int systemMemoryMB() const override { return 4096; }
    void log(const std::string&) override {}
};

// A parking lot: ground, kerbs, parked cars, three bays, four checkpoints and a fail volume,
// with the player car circling over it.
struct ParkingLevel {
    QuietServices services;
    MemoryPreferenceStore prefs;
    Engine engine{services, prefs};
    BulletPhysicsWorld* world = nullptr;
    CarController* car = nullptr;

    ParkingLevel() {
        auto owned = std::make_unique<BulletPhysicsWorld>(engine);
        world = owned.get();
        engine.setPhysics(std::move(owned));
        engine.build([&] {
            auto box = [&](const std::string& name, glm::vec3 at, glm::vec3 size, bool trigger) {
                GameObject& o = engine.createObject(name);
                o.transform().setLocalPosition(at);
                o.addComponent<BoxCollider>(size).setTrigger(trigger);
            };
            box("Ground", {0, -0.5f, 0}, {200, 1, 200}, false);
            for (int i = 0; i < 40; ++i) // kerbs around the lot
                box("Kerb", {-60.0f + 3.0f * static_cast<float>(i), 0.1f, (i % 2) ? 40.0f : -40.0f},
                    {2.8f, 0.2f, 0.3f}, false);
            for (int i = 0; i < 20; ++i) // parked cars
                box("Parked", {-30.0f + 3.0f * static_cast<float>(i), 0.8f, 25.0f},
                    {1.8f, 1.5f, 4.4f}, false);
            for (int i = 0; i < 3; ++i)
                box("Bay", {-6.0f + 6.0f * static_cast<float>(i), 1.0f, 12.0f}, {2.6f, 2.0f, 5.4f},
                    true);
            for (int i = 0; i < 4; ++i)
                box("CheckPoint", {-12.0f + 8.0f * static_cast<float>(i), 1.5f, 0.0f},
                    {4.0f, 3.0f, 1.0f}, true);
            box("FailVolume", {0, 1.0f, -30.0f}, {40.0f, 2.0f, 2.0f}, true);
        });
        CarData data;
        data.name = "BenchCar";
        car = CarTemplateBuilder::build(engine, data).getComponent<CarController>();
        car->startEngine();
        car->input.throttle = 0.5f;
        car->input.steer = 0.6f;
        for (int i = 0; i < 100; ++i) // under way before timing starts
            fullStep();
    }
    void fullStep() {
        car->onPhysicsStep();
        world->step(Time::kFixedDelta);
    }
    void rawStep() {
        car->onPhysicsStep();
        world->stepSimulationOnly(Time::kFixedDelta);
    }
};

void BM_PhysicsStepParkingLevel(benchmark::State& state) {
    ParkingLevel level;
    for (auto _ : state)
        level.fullStep();
    state.counters["colliders"] = static_cast<double>(level.world->colliderCount());
}
BENCHMARK(BM_PhysicsStepParkingLevel);

void BM_RawBulletStepParkingLevel(benchmark::State& state) {
    ParkingLevel level;
    for (auto _ : state)
        level.rawStep();
}
BENCHMARK(BM_RawBulletStepParkingLevel);

void BM_PhysicsLayerVsRawBullet(benchmark::State& state) {
    ParkingLevel level;
    using Clock = std::chrono::steady_clock;
    double full = 0.0, raw = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        level.fullStep();
        const auto t1 = Clock::now();
        level.rawStep();
        const auto t2 = Clock::now();
        full += std::chrono::duration<double, std::micro>(t1 - t0).count();
        raw += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["full_us"] = full / n;
    state.counters["raw_us"] = raw / n;
    state.counters["layer_share"] = raw > 0.0 ? (full - raw) / raw : 0.0;
    state.SetLabel("goal: layer_share <= 0.2");
}
BENCHMARK(BM_PhysicsLayerVsRawBullet);

} // namespace
} // namespace pb
