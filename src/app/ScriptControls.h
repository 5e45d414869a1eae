// ScriptControls: the driving controls a play script presses, through the same inputs a player
// has: throttle, brake, left, right, handbrake and boost are the desktop keys (Up, Down, Left,
// Right, Space, Left Shift) the vehicle package and the driving scene's shortcuts read; reverse
// is the gear lever's R, which the player's car takes as its scripted input. Never moves a car
// itself. Owned by ScriptRunner.
#pragma once

#include <string>

namespace pb {

class Engine;

class ScriptControls {
  public:
    explicit ScriptControls(Engine& engine) : engine_(engine) {}

    // `control` is one of ScriptParser::controls().
    void press(const std::string& control);
    void release(const std::string& control);
    // Called before every frame: keeps reverse engaged on whichever car is the player's now.
    void apply();

  private:
    Engine& engine_;
    bool reverse_ = false;
};

} // namespace pb
