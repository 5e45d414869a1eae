#include "app/App.h"

#include "BuildSettings.h"
#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/DistinctFiles.h"
#include "app/DriveChoice.h"
#include "app/KeyBindingsFile.h"
#include "app/ProfileDump.h"
#include "app/ProfileFolder.h"
#include "app/RunOutcome.h"
#include "app/SceneRegistry.h"
#include "app/ScriptedPlay.h"
#include "app/StopSignals.h"
#include "app/WindowModule.h"
#include "content/scenes/DrivingSceneBuilder.h"
#include "content/tools/ContentCheck.h"
#include "content/tools/HandlingReport.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupTimings.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/services/HeadlessHostServices.h"
#include "gameplay/ControlsHint.h"
#include "platform/ads/HouseAdService.h"
#include "profile/GameConstants.h"
#include "profile/SceneNames.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>

namespace pb {
namespace {

// Where ProfileFolder puts the profile's folder on Linux, for a message when it cannot be made.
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

// The XDG base directory rules: a relative XDG_DATA_HOME is invalid and ignored, and an empty one
// means unset; SDL would take either as it is (a profile under the working folder, or under /).
void ignoreRelativeDataHome(std::ostream& err) {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (!data || data[0] == '/')
        return;
    if (*data)
        err << "parkbay: XDG_DATA_HOME is not an absolute path (" << data
            << "); it is ignored, as the XDG base directory rules say\n";
    ::unsetenv("XDG_DATA_HOME");
}

// Where the default profile is, without making its folder: --dump-profile creates nothing.
std::string intendedProfilePath() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (!data && !home)
        throw std::runtime_error("neither XDG_DATA_HOME nor HOME is set, so there is no default "
                                 "profile; name one with --profile PATH");
    return intendedProfileFolder() + "profile.sqlite";
}

} // namespace

std::string App::defaultProfilePath() {
    std::string error;
    const std::string dir = ProfileFolder::make(error);
    // Never fall back to the working folder: a profile there would be lost from sight.
    if (dir.empty())
        throw std::runtime_error("cannot make the profile folder " + intendedProfileFolder() +
                                 " (" + error +
                                 "); start the game with --profile PATH to keep the profile "
                                 "somewhere else");
    std::string path = dir + "profile.sqlite";
    return path;
}

App::App(RunOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err), errOut_(&err) {}

App::~App() = default;

std::string App::startScene(Engine& engine) const {
    if (options_.scene.empty())
        return SceneRegistry::startScene();
    return engine.scenes().hasScene(options_.scene) ? options_.scene : std::string();
}

int App::run() {
    if (const int code = start(); code != kRunning)
        return code;
    while (frame()) {
    }
    return finish();
}

int App::start() {
    // A stop signal that comes before the frames ends the run after the step it came in; every
    // step is bounded (no read blocks, the profile's wait gives up), so that is soon. A window
    // opens while the profile and the game are opened on a worker.
    const bool windowed = !options_.headless && !options_.dumpProfile;
    // The first drive's controls card is for a player at a window: a script or the autopilot
    // drives from the first frame, and a headless run has nobody to read it.
    ControlsHint::offered = !options_.scripted() && !options_.headless;
    const auto steps = windowed ? std::vector<int (App::*)()>{&App::checkRequest, &App::chooseFiles,
                                                              &App::startWindow}
                                : std::vector<int (App::*)()>{&App::checkRequest, &App::chooseFiles,
                                                              &App::openProfile, &App::openGame};
    for (int (App::*step)() : steps) {
        const int code = (this->*step)();
        if (StopSignals::caught() != 0)
            return stoppedBySignal();
        if (code != kRunning)
            return code;
    }
    // From here the frame loop reads the signal before every frame.
    return startLoop();
}

int App::stoppedBySignal() {
    const int signal = StopSignals::caught();
    const std::string line = "stopped by signal " + std::to_string(signal);
    if (services_)
        services_->log(line);
    else
        err_ << "parkbay: " << line << "\n";
    return 128 + signal;
}

int App::checkRequest() {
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
        return runContentCheck(options_.checkContentDir.empty() ? dataDir()
                                                                : options_.checkContentDir,
                               out_, err_, [] { return StopSignals::caught() != 0; });

    // A run straight into the driving scene: its level and car must exist in the content.
    driving_ = options_.scene == DrivingSceneBuilder::kSceneName;
    if (driving_) {
        // Read once: the scenes are built from the same content (openGame).
        contentDir_ = dataDir();
        content_ = GameContentLoader::read(contentDir_);
        if (!content_->content) {
            err_ << "parkbay: " << content_->error << "\n";
            return 1;
        }
        counts_ = DriveChoice::countsOf(*content_->content);
        if (const std::string why = DriveChoice::check(options_, counts_); !why.empty()) {
            err_ << "parkbay: " << why << "\n" << CommandLine::usage() << "\n";
            return 2;
        }
    }
    if (options_.scripted() && !ScriptedPlay::prepare(options_, script_, err_))
        return 1;
    return kRunning;
}

int App::chooseFiles() {
    profilePath_ = options_.profilePath;
    try {
        if (profilePath_.empty()) {
            ignoreRelativeDataHome(err_);
            profilePath_ = options_.dumpProfile ? intendedProfilePath() : defaultProfilePath();
        }
    } catch (const std::exception& e) {
        err_ << "parkbay: " << e.what() << "\n";
        return 1;
    }
    // Read-only, and without a log: a dump changes and creates no file.
    if (options_.dumpProfile)
        return ProfileDump::run(profilePath_, profileWaitMs(), out_, err_);
    logPath_ = options_.logPath.empty() ? profilePath_ + ".log" : options_.logPath;
    if (const std::string clash = DistinctFiles::clash({{"--profile", profilePath_},
                                                        {"--log", logPath_},
                                                        {"--screenshot", options_.screenshotPath}});
        !clash.empty()) {
        err_ << "parkbay: " << clash << "\n" << CommandLine::usage() << "\n";
        return 2;
    }
    // A window brings the desktop's services (vibration, links); a headless run logs them only.
    // The window stack is opened here, before anything of it runs, and only for a window.
    if (options_.headless || options_.dumpProfile) {
        services_ = std::make_unique<HeadlessHostServices>(logPath_);
    } else {
        std::string error;
        window_ = WindowModule::open(error);
        if (!window_) {
            err_ << "parkbay: cannot open the window module: " << error
                 << "\n(--headless runs the game without a window)\n";
            return 1; // as when no window can be had
        }
        services_ = window_->hostServices(logPath_);
    }
    return kRunning;
}

int App::openProfile() {
    HeadlessHostServices& services = *services_;
    try {
        prefs_ = std::make_unique<SqlitePreferenceStore>(
            profilePath_,
            [this, &services](const std::string& message) {
                errs() << "parkbay: " << message << "\n";
                services.log(message);
            },
            profileWaitMs(), [] { return StopSignals::caught() != 0; });
    } catch (const std::exception& e) {
        // A wait cut short by a stop signal is no fault of the profile's.
        if (StopSignals::caught() == 0)
            errs() << "parkbay: " << e.what() << "\n";
        return 1;
    }
    StartupTimings::mark("profile opened");
    return kRunning;
}

int App::openGame() {
    GameConstants::resetRunValues();
    if (driving_)
        DriveChoice::apply(options_, counts_, *prefs_);
    engine_ = std::make_unique<Engine>(*services_, *prefs_);
    Engine& engine = *engine_;
    engine.setPhysics(std::make_unique<BulletPhysicsWorld>(engine));
    HouseAdSettings adSettings;
    adSettings.levelCompletedKey = GameConstants::levelCompletedOnce;
    adSettings.nightUnlockedKey = GameConstants::nightModeUnlock;
    adSettings.freeDrivingUnlockedKey = GameConstants::freeModeUnlock;
    ads_ = std::make_unique<HouseAdService>(engine, std::move(adSettings));
    if (dataPath_.empty()) {
        const DataFolder::Choice data = DataFolder::locate();
        dataPath_ = data.path;
        dataReason_ = data.reason;
    }
    engine.log("data folder: " + dataPath_ + " (" + dataReason_ + ")");
    // A run into a level brought its content from the check of its choices; others read it now.
    if (!content_ || contentDir_ != dataPath_)
        content_ = GameContentLoader::read(dataPath_);
    const auto content = GameContentLoader::report(engine, *content_, errs());
    content_.reset();
    // A refused content file has been reported; a game without it is not started.
    if (!SceneRegistry::registerAll(engine, content, ads_.get()))
        return 1;
    StartupTimings::mark("content read");
    scene_ = startScene(engine);
    if (scene_.empty()) {
        errs() << "parkbay: no scene named '" << options_.scene << "'; scenes:";
        for (const auto& name : engine.scenes().sceneNames())
            errs() << " " << name;
        errs() << "\n" << CommandLine::usage() << "\n";
        return 2;
    }
    engine.log("ParkBay " + std::string(build::kVersion) + " starting in scene " + scene_);
    return kRunning;
}

int App::startLoop() {
    Engine& engine = *engine_;
    FrameLoop::Settings settings;
    // A script's run ends with its script (which caps it at --frames itself).
    settings.frames = options_.scripted() ? -1 : options_.frames;
    settings.stopSignal = &StopSignals::caught;
    FrameLoop::Step step = [&engine](int) {
        engine.frame(FrameLoop::kFixedFrame);
        return true;
    };
    if (options_.headless) {
        // No window, so nothing draws what the cameras see.
        engine.setDrawsFrames(false);
        engine.loadSceneNow(scene_);
        StartupTimings::mark("scene " + scene_ + " built");
        if (options_.timings)
            out_ << "start-up:\n" << StartupTimings::report() << std::flush;
    } else {
        step = [host = desktop_.get()](int frame) { return host->step(frame); };
    }
    loop_ = std::make_unique<FrameLoop>(engine, settings, std::move(step));
    if (options_.scripted()) {
        scripted_ =
            std::make_unique<ScriptedPlay>(engine, options_, std::move(script_), window_,
                                           dataPath_ + "/" + DataFolder::kUiFontFile, out_, err_);
        scripted_->observe(*loop_);
        scripted_->setShowInterstitial([ads = ads_.get()] { ads->showInterstitialNow(); });
#ifdef __EMSCRIPTEN__
        // The page draws below 60 frames a second on most phones: the script's fixed frames
        // catch up with the wall clock between pictures, as a player's game clock does.
        if (desktop_)
            catchUp_.emplace();
#endif
    } else if (options_.headless) {
        // A headless driving run ends with its outcome line.
        outcome_ = std::make_unique<RunOutcome>(engine);
        loop_->observe(*outcome_);
    }
    loop_->start();
    return kRunning;
}

int App::startWindow() {
    const DataFolder::Choice data = DataFolder::locate();
    dataPath_ = data.path;
    dataReason_ = data.reason;
    // Only a window reads the keyboard; the keys file lives beside the profile. What reading
    // it says follows the profile's and the content's messages, as its log lines follow theirs.
    std::ostringstream keysMessages;
    std::vector<std::string> keysLog;
    DesktopOptions desktop;
    desktop.keys = KeyBindingsFile::load(
        std::filesystem::path(profilePath_).parent_path().string(), keysMessages,
        [&keysLog](const std::string& line) { keysLog.push_back(line); });
    desktop.width = options_.width;
    desktop.height = options_.height;
    desktop.fullscreen = options_.fullscreen;
    // A scene the content lacks is reported by openGame before anything is built.
    desktop.startScene = options_.scene.empty() ? SceneRegistry::startScene() : options_.scene;
    desktop.firstSceneDrives = desktop.startScene == SceneNames::gamePlay;
    desktop.renderScale = options_.renderScale;
    desktop.fontPath = dataPath_ + "/" + DataFolder::kUiFontFile;
    if (options_.timings)
        desktop.timingsOut = &out_;
    if (options_.scripted()) {
        // Fixed 1/60 s frames, as headless; the script ends the run. --screenshot FILE is the
        // script's last picture.
        desktop.fixedFrames = true;
    } else {
        desktop.frames = options_.frames;
        desktop.screenshotPath = options_.screenshotPath;
    }
    EnginePreparation prepare = [this, messages = keysMessages.str(), keysLog] {
        return prepareEngine(messages, keysLog);
    };
    int code = 0;
    desktop_ = window_->open(std::move(prepare), desktop, err_, code);
    return desktop_ ? kRunning : code;
}

PreparedEngine App::prepareEngine(const std::string& keysMessages,
                                  const std::vector<std::string>& keysLog) {
    // On the window stack's worker: the engine made here is this thread's until the stack
    // takes it back, and the main thread reads these members only after that.
    std::ostringstream messages;
    errOut_ = &messages;
    PreparedEngine prepared;
    try {
        int code = openProfile();
        // A stop signal ends the run after the step it came in (the app reports it).
        if (code == kRunning && StopSignals::caught() != 0)
            code = 1;
        if (code == kRunning)
            code = openGame();
        if (code == kRunning) {
            for (const std::string& line : keysLog)
                engine_->log(line);
            messages << keysMessages;
            code = 0;
        }
        prepared.exitCode = code;
    } catch (...) {
        prepared.failure = std::current_exception();
    }
    errOut_ = &err_;
    prepared.engine = engine_.get();
    prepared.messages = messages.str();
    return prepared;
}

bool App::frame() {
    if (!loop_)
        return false;
    int frames = 1;
    if (catchUp_) {
        const auto now = std::chrono::steady_clock::now();
        if (lastPicture_)
            frames =
                catchUp_->framesFor(std::chrono::duration<double>(now - *lastPicture_).count());
        lastPicture_ = now;
    }
    for (int i = 1; i <= frames; ++i) {
        if (desktop_)
            desktop_->setDrawing(i == frames);
        if (!loop_->frame())
            return false;
    }
    return true;
}

int App::framesRun() const {
    return loop_ ? loop_->framesRun() : 0;
}

std::string App::screenName() const {
    if (ads_ && (ads_->interstitialShowing() || ads_->rewardedVideoShowing()))
        return "ad";
    return engine_ ? engine_->scenes().activeScene() : std::string();
}

int App::finish() {
    const int code = endRun();
    // A run is over only once what it changed is on disk: values still queued (a full disk, a
    // lock another program kept past the wait) are reported and the exit code says so.
    if (prefs_->saveBeforeExit())
        return code;
    const std::string message = "the run ended with progress not saved: exit code " +
                                std::to_string(kUnsaved) + " instead of " + std::to_string(code);
    err_ << "parkbay: " << message << "\n";
    engine_->log(message);
    return kUnsaved;
}

bool App::closeForQuickExit() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    if (!options_.headless || desktop_ || !loop_ || !prefs_ || !services_)
        return false;
    // The order of the destructors: the profile (which may report on stderr), then the log.
    prefs_.reset();
    services_.reset();
    return true;
#endif
}

int App::endRun() {
    loop_->stop();
    const std::string frames = std::to_string(engine_->time().frameCount());
    if (scripted_) {
        if (options_.headless)
            engine_->log("scripted run finished after " + frames + " frames");
        return scripted_->conclude(loop_->exitCode());
    }
    if (desktop_)
        return loop_->exitCode() ? loop_->exitCode() : desktop_->exitCode();
    engine_->log("headless run finished after " + frames + " frames");
    if (const std::string line = outcome_->line(); !line.empty())
        out_ << line << "\n";
    return loop_->exitCode();
}

std::string App::dataDir() {
    return DataFolder::locate().path;
}

} // namespace pb
