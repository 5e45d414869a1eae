// App: one run of the game. Opens the profile, sets up the engine with its services, registers
// the scenes and runs the main loop, headless or in a window, as RunOptions ask. Created by main().
#pragma once

#include "app/RunOptions.h"

#include <iosfwd>
#include <string>

namespace pb {

class Engine;

class App {
  public:
    App(RunOptions options, std::ostream& out, std::ostream& err)
        : options_(std::move(options)), out_(out), err_(err) {}

    // Runs the game; returns the process exit code.
    int run();

    // The profile file used when --profile is not given: profile.sqlite in the user's data folder.
    static std::string defaultProfilePath();
    // The game's content folder, as DataFolder::locate() finds it.
    static std::string dataDir();

  private:
    int runHeadless(Engine& engine);
    std::string startScene(Engine& engine) const;

    RunOptions options_;
    std::ostream& out_;
    std::ostream& err_;
};

} // namespace pb
