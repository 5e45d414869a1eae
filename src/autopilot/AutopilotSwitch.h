// AutopilotSwitch: puts the autopilot (parking/Autopilot) on the running driving scene, on the
// GamePlayManager's object, asks it whether it has given up, and, observing the frame loop,
// counts the frames it has driven since it was engaged. Owned by ScriptRunner for the
// `autopilot` command (which --autopilot runs on its own); ScriptedPlay registers it with the
// loop.
#pragma once

#include "engine/core/FrameObserver.h"
#include "engine/core/LiveRef.h"

#include <string>

namespace pb {

class Autopilot;
class Engine;
class GamePlayManager;

class AutopilotSwitch : public FrameObserver {
  public:
    explicit AutopilotSwitch(Engine& engine) : engine_(engine) {}

    // Adds the autopilot unless the scene has one already and starts counting its frames;
    // false when no driving scene is loaded.
    bool engage();
    // Stops counting; the autopilot stays on the car, as a player's hands would.
    void disengage() { engaged_ = false; }
    bool engaged() const { return engaged_; }
    // Frames run since the last engage().
    int framesDriven() const { return frames_; }
    // Whether the scene's autopilot has given up, and why.
    bool gaveUp(std::string& reason) const;

    void afterFrame() override {
        if (engaged_)
            ++frames_;
    }

  private:
    // The autopilot on the running manager's object, or null: the one last found while it is
    // still alive and on that object, else looked up again (asked after every frame).
    const Autopilot* pilotOf(const GamePlayManager& gm) const;

    Engine& engine_;
    mutable LiveRef<Autopilot> pilot_;
    bool engaged_ = false;
    int frames_ = 0;
};

} // namespace pb
