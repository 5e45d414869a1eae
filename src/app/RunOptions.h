// RunOptions: what the command line asked the game to do. Filled by CommandLine, read by App.
#pragma once

#include <string>

namespace pb {

struct RunOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool dumpProfile = false;
    bool carReport = false;
    bool timings = false; // print where the start-up went
    bool fullscreen = false;
    bool window = false; // a window was asked for (--window, --size, --fullscreen, --screenshot)
    int frames = -1;     // -1: until the player quits (a cap for scripted and autopilot runs)
    int width = 1280;
    int height = 720;
    std::string profilePath; // empty: the default profile under the user's data folder
    std::string logPath;     // empty: next to the profile
    std::string screenshotPath;
    std::string scene; // empty: the game's start scene
    // The render scale for this run: RenderScaleChoice's 0 (automatic), 100, 75 or 50; -1 for
    // the choice the profile keeps.
    int renderScale = -1;

    // --- a driving run started straight from the command line ---
    int level = -1; // -1: the stored selection
    bool night = false;
    bool free = false;
    int car = -1; // -1: the first car, as a fresh run has it
    bool autopilot = false;
    std::string scriptPath; // empty: no script

    // --- the content check ---
    bool checkContent = false;
    std::string checkContentDir; // empty: the data folder the game would use

    // Whether the run asks for a particular level, mode or car.
    bool choosesDrive() const { return level >= 0 || night || free || car >= 0; }
    // Whether frames are driven by a script (the --autopilot run is a one-line script).
    bool scripted() const { return autopilot || !scriptPath.empty(); }
};

} // namespace pb
