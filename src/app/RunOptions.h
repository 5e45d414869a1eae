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
    bool fullscreen = false;
    int frames = -1; // -1: until the player quits
    int width = 1280;
    int height = 720;
    std::string profilePath; // empty: the default profile under the user's data folder
    std::string logPath;     // empty: next to the profile
    std::string screenshotPath;
    std::string scene; // empty: the game's start scene
};

} // namespace pb
