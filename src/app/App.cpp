#include "app/App.h"

#include "BuildSettings.h"
#include "app/CommandLine.h"
#include "app/SceneRegistry.h"
#include "backends/DesktopRunner.h"
#include "backends/SdlHostServices.h"
#include "content/HandlingReport.h"
#include "engine/core/Engine.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/services/HeadlessHostServices.h"
#include "platform/ads/HouseAdService.h"
#include "profile/GameConstants.h"

#include <SDL.h>

#include <cstdlib>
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
    if (options_.carReport)
        return printHandlingReport(dataDir(), out_, err_);

    const std::string profilePath =
        options_.profilePath.empty() ? defaultProfilePath() : options_.profilePath;
    const std::string logPath = options_.logPath.empty() ? profilePath + ".log" : options_.logPath;
    // A window brings the desktop's services (vibration, links); a headless run logs them only.
    std::unique_ptr<HeadlessHostServices> servicesOwner;
    if (options_.headless || options_.dumpProfile)
        servicesOwner = std::make_unique<HeadlessHostServices>(logPath);
    else
        servicesOwner = std::make_unique<SdlHostServices>(logPath);
    HeadlessHostServices& services = *servicesOwner;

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
    HouseAdService ads(engine);
    SceneRegistry::registerAll(engine, dataDir(), &ads, err_);
    const std::string scene = startScene(engine);
    if (scene.empty()) {
        err_ << "parkbay: no scene named '" << options_.scene << "'; scenes:";
        for (const auto& name : engine.scenes().sceneNames())
            err_ << " " << name;
        err_ << "\n" << CommandLine::usage() << "\n";
        return 2;
    }
    engine.log("ParkBay " + std::string(build::kVersion) + " starting in scene " + scene);

    if (options_.headless) {
        engine.loadSceneNow(scene);
        return runHeadless(engine);
    }
    DesktopOptions desktop;
    desktop.width = options_.width;
    desktop.height = options_.height;
    desktop.fullscreen = options_.fullscreen;
    desktop.frames = options_.frames;
    desktop.screenshotPath = options_.screenshotPath;
    desktop.startScene = scene;
    return DesktopRunner::run(engine, desktop, err_);
}

std::string App::dataDir() {
    const char* fromEnv = std::getenv("PARKBAY_DATA");
    return fromEnv && *fromEnv ? fromEnv : build::kDataDir;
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
