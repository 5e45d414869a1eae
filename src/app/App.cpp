#include "app/App.h"

#include "BuildSettings.h"
#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/DriveChoice.h"
#include "app/KeyBindingsFile.h"
#include "app/RunOutcome.h"
#include "app/SceneRegistry.h"
#include "app/ScriptedPlay.h"
#include "app/StopSignals.h"
#include "backends/DesktopRunner.h"
#include "backends/SdlHostServices.h"
#include "backends/SdlSetup.h"
#include "content/tools/ContentCheck.h"
#include "content/scenes/DrivingSceneBuilder.h"
#include "content/tools/HandlingReport.h"
#include "engine/core/Engine.h"
#include "engine/core/StartupTimings.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/services/HeadlessHostServices.h"
#include "platform/ads/HouseAdService.h"
#include "profile/GameConstants.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

namespace pb {
namespace {

// Where SDL puts the preference folder on Linux, for a message when it cannot be made.
std::string intendedProfileFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (data)
        return std::string(data) + "/ParkBay/ParkBay/";
    if (home)
        return std::string(home) + "/.local/share/ParkBay/ParkBay/";
    return "the user's data folder";
}

// How long opening the profile waits for another program to release it; PARKBAY_PROFILE_WAIT_MS
// shortens or lengthens the wait.
int profileWaitMs() {
    const char* fromEnv = std::getenv("PARKBAY_PROFILE_WAIT_MS");
    if (!fromEnv || !*fromEnv)
        return SqlitePreferenceStore::kDefaultBusyWaitMs;
    char* end = nullptr;
    const long ms = std::strtol(fromEnv, &end, 10);
    return *end == '\0' && ms >= 0 && ms <= 600000 ? static_cast<int>(ms)
                                                   : SqlitePreferenceStore::kDefaultBusyWaitMs;
}

} // namespace

std::string App::defaultProfilePath() {
    std::string error;
    const std::string dir = SdlSetup::preferenceFolder(error);
    // Never fall back to the working folder: a profile there would be lost from sight.
    if (dir.empty())
        throw std::runtime_error("cannot make the profile folder " + intendedProfileFolder() +
                                 " (" + error +
                                 "); start the game with --profile PATH to keep the profile "
                                 "somewhere else");
    std::string path = dir + "profile.sqlite";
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
    if (options_.checkContent)
        return runContentCheck(
            options_.checkContentDir.empty() ? dataDir() : options_.checkContentDir, out_, err_);

    // A run straight into the driving scene: its level and car must exist in the content.
    const bool driving = options_.scene == DrivingSceneBuilder::kSceneName;
    DriveChoice::Counts counts;
    if (driving) {
        std::string error;
        if (!DriveChoice::readCounts(dataDir(), counts, error)) {
            err_ << "parkbay: " << error << "\n";
            return 1;
        }
        if (const std::string why = DriveChoice::check(options_, counts); !why.empty()) {
            err_ << "parkbay: " << why << "\n" << CommandLine::usage() << "\n";
            return 2;
        }
    }
    std::vector<ScriptCommand> script;
    if (options_.scripted() && !ScriptedPlay::prepare(options_, script, err_))
        return 1;

    std::string profilePath = options_.profilePath;
    try {
        if (profilePath.empty())
            profilePath = defaultProfilePath();
    } catch (const std::exception& e) {
        err_ << "parkbay: " << e.what() << "\n";
        return 1;
    }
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
        prefs = std::make_unique<SqlitePreferenceStore>(
            profilePath,
            [&](const std::string& message) {
                err_ << "parkbay: " << message << "\n";
                services.log(message);
            },
            profileWaitMs());
    } catch (const std::exception& e) {
        err_ << "parkbay: " << e.what() << "\n";
        return 1;
    }

    StartupTimings::mark("profile opened");
    if (options_.dumpProfile) {
        for (const auto& [key, value] : prefs->entries())
            out_ << key << "=" << value << "\n";
        return 0;
    }

    GameConstants::resetRunValues();
    if (driving)
        DriveChoice::apply(options_, counts, *prefs);
    Engine engine(services, *prefs);
    engine.setPhysics(std::make_unique<BulletPhysicsWorld>(engine));
    HouseAdService ads(engine);
    const DataFolder::Choice data = DataFolder::locate();
    engine.log("data folder: " + data.path + " (" + data.reason + ")");
    // A refused content file has been reported; a game without it is not started.
    if (!SceneRegistry::registerAll(engine, data.path, &ads, err_))
        return 1;
    StartupTimings::mark("content read");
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
        StartupTimings::mark("scene " + scene + " built");
        if (options_.timings)
            out_ << "start-up:\n" << StartupTimings::report() << std::flush;
        if (options_.scripted())
            return ScriptedPlay(options_, std::move(script), out_, err_).runHeadless(engine);
        return runHeadless(engine);
    }
    // Only a window reads the keyboard; the keys file lives beside the profile.
    DesktopOptions desktop;
    desktop.keys = KeyBindingsFile::load(std::filesystem::path(profilePath).parent_path().string(),
                                         err_, [&](const std::string& line) { engine.log(line); });
    desktop.width = options_.width;
    desktop.height = options_.height;
    desktop.fullscreen = options_.fullscreen;
    desktop.frames = options_.frames;
    desktop.screenshotPath = options_.screenshotPath;
    desktop.startScene = scene;
    desktop.fontPath = data.path + "/" + DataFolder::kUiFontFile;
    desktop.stopSignal = &StopSignals::caught;
    if (options_.timings)
        desktop.timingsOut = &out_;
    if (options_.scripted())
        return ScriptedPlay(options_, std::move(script), out_, err_).runWindowed(engine, desktop);
    return DesktopRunner::run(engine, desktop, err_);
}

std::string App::dataDir() {
    return DataFolder::locate().path;
}

int App::runHeadless(Engine& engine) {
    // Fixed 60 Hz frames, as fast as the machine runs them, until the frame count, a quit or a
    // stop signal. A driving run ends with its outcome line.
    RunOutcome outcome(engine);
    int exitCode = 0;
    for (int i = 0; i < options_.frames; ++i) {
        if (const int signal = StopSignals::caught()) {
            engine.log("stopped by signal " + std::to_string(signal));
            exitCode = 128 + signal;
            break;
        }
        engine.frame(1.0f / 60.0f);
        outcome.observe();
        if (auto* s = dynamic_cast<HeadlessHostServices*>(&engine.services());
            s && s->quitRequested())
            break;
    }
    engine.log("headless run finished after " + std::to_string(engine.time().frameCount()) +
               " frames");
    if (const std::string line = outcome.line(); !line.empty())
        out_ << line << "\n";
    return exitCode;
}

} // namespace pb
