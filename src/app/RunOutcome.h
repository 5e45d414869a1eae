// RunOutcome: follows the driving run of a headless or scripted game from frame to frame and
// says how it stands: still driving, completed (the level-complete panel is up) or failed (the
// revive offer or the failed panel is up, which is also how a countdown that ran out ends) or
// left (the driving scene was left, by Home or Levels, before either). A new load of the
// driving scene starts a new run. Gives the one-line summary printed at the end
// ("level 3 day: completed in 41.2 s (frame 2472), coins 500 -> 637"). Created by the app for
// a headless run and by ScriptedPlay; it observes the frame loop (observe() after every frame).
#pragma once

#include "engine/core/FrameObserver.h"

#include <cstdint>
#include <string>

namespace pb {

class Engine;

class RunOutcome : public FrameObserver {
  public:
    enum class State { NoRun, Driving, Completed, Failed, Left };

    explicit RunOutcome(Engine& engine) : engine_(engine) {}

    // Looks at the driving scene after a frame.
    void observe();
    void afterFrame() override { observe(); }
    State state() const { return state_; }
    // Frames of the current run so far, up to its outcome when it has one.
    std::uint64_t runFrames() const;
    // "level 3 day", "level 2 night" or "free driving"; empty before a run was seen.
    const std::string& label() const { return label_; }
    // The summary line of the current run (without a newline); empty when no run was seen.
    std::string line() const;

    static const char* name(State state);

  private:
    Engine& engine_;
    State state_ = State::NoRun;
    std::uint64_t runSerial_ = 0; // the GamePlayManager object of the run being followed
    std::uint64_t startFrame_ = 0;
    std::uint64_t outcomeFrame_ = 0;
    int coinsAtStart_ = 0;
    std::string label_;
};

} // namespace pb
