// The floor of a headless level run: Bullet alone stepping one level's world. It builds the
// driving scene of a day level as the game does (the level's colliders, the car's rigid body and
// raycast vehicle, through the engine's physics), then steps only Bullet's world, without the
// engine's transform sync, triggers, callbacks or any component, the given number of fixed
// 0.02 s steps with the car driving a slow circle, and prints the milliseconds those steps took.
// make bench-floors sets the game's whole --autopilot run against this plus a bare process start.
// Usage: parkbay_floor_physics [--level N] [--steps N] [--car K]
// Prints: "bullet-ms 45.10 steps 1965 colliders 74 bodies 1 top-kmh 14.2"
#include "app/DriveChoice.h"
#include "app/RunOptions.h"
#include "app/SceneRegistry.h"
#include "content/data/GameContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/services/HeadlessHostServices.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "profile/GameConstants.h"
#include "profile/SceneNames.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

namespace {

bool parse(int argc, char** argv, pb::RunOptions& run, int& steps) {
    run.level = 20;
    for (int i = 1; i + 1 < argc; i += 2) {
        const int value = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--level") == 0)
            run.level = value;
        else if (std::strcmp(argv[i], "--steps") == 0)
            steps = value;
        else if (std::strcmp(argv[i], "--car") == 0)
            run.car = value;
        else
            return false;
    }
    return argc % 2 == 1 && steps > 0;
}

} // namespace

int main(int argc, char** argv) {
    pb::RunOptions run;
    int steps = 1965;
    if (!parse(argc, argv, run, steps)) {
        std::fprintf(stderr, "usage: parkbay_floor_physics [--level N] [--steps N] [--car K]\n");
        return 2;
    }
    const pb::GameContentLoader::Reading content = pb::GameContentLoader::read(PARKBAY_BENCH_DATA);
    std::string error = content.error;
    pb::DriveChoice::Counts counts;
    if (content.content)
        counts = pb::DriveChoice::countsOf(*content.content);
    if (!content.content || !(error = pb::DriveChoice::check(run, counts)).empty()) {
        std::fprintf(stderr, "parkbay_floor_physics: %s\n", error.c_str());
        return 1;
    }
    pb::HeadlessHostServices services("/dev/null");
    pb::MemoryPreferenceStore prefs;
    pb::GameConstants::resetRunValues();
    pb::DriveChoice::apply(run, counts, prefs);
    pb::Engine engine(services, prefs);
    auto owned = std::make_unique<pb::BulletPhysicsWorld>(engine);
    pb::BulletPhysicsWorld& world = *owned;
    engine.setPhysics(std::move(owned));
    if (!pb::SceneRegistry::registerAll(
            engine, pb::GameContentLoader::report(engine, content, std::cerr), nullptr))
        return 1;
    engine.loadSceneNow(pb::SceneNames::gamePlay);
    for (int i = 0; i < 6; ++i) // the scene started, the car spawned and put in Bullet's world
        engine.frame(1.0f / 60.0f);
    const auto* vehicles = engine.findComponent<pb::VehicleSceneManager>();
    pb::CarController* car = vehicles ? vehicles->activePlayerVehicle() : nullptr;
    if (!car) {
        std::fprintf(stderr, "parkbay_floor_physics: the level spawned no car\n");
        return 1;
    }
    car->startEngine();
    car->input.throttle = 0.3f;
    car->input.steer = 0.4f;
    using Clock = std::chrono::steady_clock;
    Clock::duration bullet{};
    float topKmh = 0.0f; // a car standing still would leave out most of Bullet's work
    for (int i = 0; i < steps; ++i) {
        car->onPhysicsStep(); // hands the vehicle its forces; not timed
        const auto t0 = Clock::now();
        world.stepSimulationOnly(pb::Time::kFixedDelta);
        bullet += Clock::now() - t0;
        topKmh = std::max(topKmh, car->speedKmh());
    }
    std::printf("bullet-ms %.2f steps %d colliders %zu bodies %zu top-kmh %.1f\n",
                std::chrono::duration<double, std::milli>(bullet).count(), steps,
                world.colliderCount(), world.bodyCount(), static_cast<double>(topKmh));
    return 0;
}
