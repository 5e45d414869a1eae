// LaterScenesWarmUp: what the scenes after the first need and the first one does not (every
// texture not made yet, the driving music) is started on worker threads when the first scene
// is left, as the next scene's build begins, rather than once the first frame is on screen:
// made then, it only sat in memory while the first scene showed (about 2.5 MB at the menu).
// Made by DesktopFrameHost, which keeps it for the run.
#pragma once

#include "engine/core/SceneManager.h"

#include <future>
#include <vector>

namespace pb {

class Engine;

class LaterScenesWarmUp {
  public:
    explicit LaterScenesWarmUp(Engine& engine);
    ~LaterScenesWarmUp(); // waits for a sound a worker is still making
    LaterScenesWarmUp(const LaterScenesWarmUp&) = delete;
    LaterScenesWarmUp& operator=(const LaterScenesWarmUp&) = delete;

    // Whether a scene load has started the work (tests read it).
    bool started() const { return started_; }
    // The work itself: launches it the first time, does nothing after.
    void start();

  private:
    Engine& engine_;
    SceneManager::HookId hook_ = 0;
    bool started_ = false;
    std::vector<std::future<void>> sounds_;
};

} // namespace pb
