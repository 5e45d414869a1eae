// App: one run of the game. Opens the profile, sets up the engine with its services, registers
// the scenes and runs the frame loop, headless or in a window, as RunOptions ask; in a window
// the profile, the engine and the content are opened on the window stack's worker while the
// window opens, and their messages and exit codes are those of a headless start. run() drives
// the loop itself; the browser calls start(), then frame() once per display refresh, then
// finish(). Created by main().
#pragma once

#include "app/CatchUpFrames.h"
#include "app/DriveChoice.h"
#include "app/RunOptions.h"
#include "app/ScriptCommand.h"
#include "backends/WindowStack.h"
#include "content/data/GameContentLoader.h"

#include <chrono>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pb {

class Engine;
class FrameLoop;
class HeadlessHostServices;
class HouseAdService;
class RunOutcome;
class ScriptedPlay;
class SqlitePreferenceStore;

class App {
  public:
    // The value start() gives when frames follow.
    static constexpr int kRunning = -1;
    // The exit code of a run that ended with changed values the profile could not store.
    static constexpr int kUnsaved = 5;

    App(RunOptions options, std::ostream& out, std::ostream& err);
    ~App();

    // Runs the game; returns the process exit code.
    int run();
    // Sets the run up to its first frame: kRunning when frames follow, else the exit code.
    int start();
    // One picture: one frame, or in a browser's script run as many fixed frames as catch up
    // with the wall clock (CatchUpFrames), the last of them drawn. False once the run has ended.
    bool frame();
    // Frames the loop has run so far (more than the pictures in a browser's script run).
    int framesRun() const;
    // After the last frame: the outcome lines and the exit code.
    int finish();
    // After finish() in a headless run on the desktop: closes the profile (every value already
    // on disk; the close folds the WAL in) and the log (flushed), and says whether the process may
    // now leave without freeing the scene piece by piece, since nothing left is written anywhere.
    // False, with nothing closed, in a windowed or browser run or one that never reached its
    // frames.
    bool closeForQuickExit();
    // What the player sees now: "ad" while a full-screen ad is up, else the active scene's name
    // (empty before the first scene).
    std::string screenName() const;
    // The engine of the run (nullptr before start), for the page of the browser build.
    Engine* engine() const { return engine_.get(); }

    // The profile file used when --profile is not given: profile.sqlite in the user's data folder.
    static std::string defaultProfilePath();
    // The game's content folder, as DataFolder::locate() finds it.
    static std::string dataDir();

  private:
    // The steps of start(), each kRunning or the exit code.
    int checkRequest();
    int chooseFiles();
    int openProfile();
    int openGame();
    int startLoop();
    // A windowed run's start: the window opens on this thread while a worker opens the profile
    // and the game (prepareEngine) and builds the first scene.
    int startWindow();
    PreparedEngine prepareEngine(const std::string& keysMessages,
                                 const std::vector<std::string>& keysLog);
    // Where the start-up's messages go: stderr, or the worker's messages while it prepares.
    std::ostream& errs() { return *errOut_; }
    // finish() before the profile's last save.
    int endRun();
    // Logs the stop signal that came before the frames (on stderr before there is a log) and
    // gives 128 + its number.
    int stoppedBySignal();
    std::string startScene(Engine& engine) const;

    RunOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    bool driving_ = false;
    DriveChoice::Counts counts_;
    // The content a run into a level has read to check its choices, for the scenes to be built
    // from (read once per run), with the folder it came from.
    std::optional<GameContentLoader::Reading> content_;
    std::string contentDir_;
    std::vector<ScriptCommand> script_;
    std::ostream* errOut_;
    std::string profilePath_;
    std::string logPath_;
    std::string dataPath_;
    std::string dataReason_; // why the data folder is the one it is
    std::string scene_;
    WindowStack* window_ = nullptr; // the window stack of a windowed run
    std::unique_ptr<HeadlessHostServices> services_;
    std::unique_ptr<SqlitePreferenceStore> prefs_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<HouseAdService> ads_;
    std::unique_ptr<WindowStack::Window> desktop_;
    std::unique_ptr<RunOutcome> outcome_;
    std::unique_ptr<ScriptedPlay> scripted_;
    std::unique_ptr<FrameLoop> loop_;
    std::optional<CatchUpFrames> catchUp_; // a browser's script run
    std::optional<std::chrono::steady_clock::time_point> lastPicture_;
};

} // namespace pb
