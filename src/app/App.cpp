#include "app/App.h"

#include "BuildSettings.h"
#include "app/CommandLine.h"
#include "app/SceneRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/services/HeadlessHostServices.h"
#include "profile/GameConstants.h"

#include <SDL.h>

#include <filesystem>
#include <iostream>
#include <memory>

namespace pb {

std::string App::defaultProfilePath() {
    char* dir = SDL_GetPrefPath("ParkBay", "ParkBay");
    if (!dir)
        return "parkbay-profile.sqlite";
    std::string path = std::string(dir) + "profile.sqlite";
    SDL_free(dir);
    return path;
}

std::string App::startScene(Engine& engine) const {
    if (options_.scene.empty())
        return SceneRegistry::startScene();
    return engine.scenes().hasScene(options_.scene) ? options_.scene : std::string();
}

int App::run() {
    if (options_.help) {
        out_ << CommandLine::help();
        return 0;
    }
    if (options_.version) {
        out_ << "parkbay " << build::kVersion << "\n";
        return 0;
    }

    const std::string profilePath =
        options_.profilePath.empty() ? defaultProfilePath() : options_.profilePath;
    const std::string logPath = options_.logPath.empty() ? profilePath + ".log" : options_.logPath;
    HeadlessHostServices services(logPath);

    std::unique_ptr<SqlitePreferenceStore> prefs;
    try {
        prefs =
            std::make_unique<SqlitePreferenceStore>(profilePath, [&](const std::string& message) {
                err_ << "parkbay: " << message << "\n";
                services.log(message);
            });
    } catch (const std::exception& e) {
        err_ << "parkbay: " << e.what() << "\n";
        return 1;
    }

    if (options_.dumpProfile) {
        for (const auto& [key, value] : prefs->entries())
            out_ << key << "=" << value << "\n";
        return 0;
    }

    GameConstants::resetRunValues();
    Engine engine(services, *prefs);
    engine.setPhysics(std::make_unique<BulletPhysicsWorld>(engine));
    SceneRegistry::registerAll(engine);
    const std::string scene = startScene(engine);
    if (scene.empty()) {
        err_ << "parkbay: no scene named '" << options_.scene << "'; scenes:";
        for (const auto& name : engine.scenes().sceneNames())
            err_ << " " << name;
        err_ << "\n" << CommandLine::usage() << "\n";
        return 2;
    }
    engine.log("ParkBay " + std::string(build::kVersion) + " starting in scene " + scene);
    engine.loadSceneNow(scene);

    if (options_.headless)
        return runHeadless(engine);
    err_ << "parkbay: this build has no window yet; run with --headless --frames N\n";
    return 1;
}

int App::runHeadless(Engine& engine) {
    // Fixed 60 Hz frames, as fast as the machine runs them.
    for (int i = 0; i < options_.frames; ++i) {
        engine.frame(1.0f / 60.0f);
        if (auto* s = dynamic_cast<HeadlessHostServices*>(&engine.services());
            s && s->quitRequested())
            break;
    }
    engine.log("headless run finished after " + std::to_string(engine.time().frameCount()) +
               " frames");
    return 0;
}

} // namespace pb
