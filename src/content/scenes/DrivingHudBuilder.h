// DrivingHudBuilder: the driving scene's canvas: the HUD (countdown with its Timer, level title,
// pause and reset buttons, boost button and gauge, the boost input, gear lever, parking gauge),
// the vehicle package's on-screen driving controls, and the pause, revive, level-failed and
// level-complete panels (all inactive as built). Every widget the driving controller uses is
// stored in its fields and every button is bound to its handler. Used by DrivingSceneBuilder
// inside the scene's build.
#pragma once

#include <string>

namespace pb {

class DrivingControls;
class Engine;
class GamePlayManager;

class DrivingHudBuilder {
  public:
    // Builds the canvas for `gm` and returns the on-screen driving controls it holds.
    static DrivingControls& build(Engine& engine, GamePlayManager& gm, const std::string& title);
};

} // namespace pb
