// AutopilotSwitch: puts the autopilot (parking/Autopilot) on the running driving scene, on the
// GamePlayManager's object, and asks it whether it has given up. Used by ScriptRunner for the
// `autopilot` command, which --autopilot runs on its own.
#pragma once

#include <string>

namespace pb {

class Engine;

class AutopilotSwitch {
  public:
    // Adds the autopilot unless the scene has one already; false when no driving scene is
    // loaded.
    static bool engage(Engine& engine);
    // Whether the scene's autopilot has given up, and why.
    static bool gaveUp(Engine& engine, std::string& reason);
};

} // namespace pb
