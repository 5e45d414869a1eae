// LoadingCard: while it lives, a scene build that may be slow shows the loading card first: a
// before-build hook draws it and presents it when that scene's last build took longer than a
// frame (or the scene was never built here), and an after-build hook times the build. In the
// browser a picture reaches the screen only when the frame returns, so there the card holds
// such a load back one frame (the scene manager's load gate) and the host presents the card in
// that frame instead of the scene. The hooks and the gate are removed again when it is
// destroyed. Created by the desktop frame host once the
// first scene is built.
#pragma once

#include "engine/core/SceneManager.h"

#include <chrono>
#include <map>
#include <string>

namespace pb {

class Engine;
class GlRenderer;
class SdlWindow;

class LoadingCard {
  public:
    LoadingCard(Engine& engine, SdlWindow& window, GlRenderer& renderer);
    ~LoadingCard();
    LoadingCard(const LoadingCard&) = delete;
    LoadingCard& operator=(const LoadingCard&) = delete;

    // Draws the card and presents it.
    void show();
    // Whether this frame should show the card instead of the scene (a load held back for it).
    bool holdsFrame() const { return !held_.empty(); }
    // Draws the card into the frame about to be presented.
    void draw();

  private:
    void beforeBuild(const std::string& scene);
    void afterBuild(const std::string& scene);
    bool slow(const std::string& scene) const;
    bool admit(const std::string& scene);

    Engine& engine_;
    SdlWindow& window_;
    GlRenderer& renderer_;
    SceneManager::HookId before_ = 0;
    SceneManager::HookId after_ = 0;
    std::map<std::string, float> lastBuild_; // seconds
    std::chrono::steady_clock::time_point buildStart_;
    float phase_ = 0.0f;
    bool presentsInFrame_ = true; // false in the browser
    std::string held_;            // the scene whose load waits a frame for the card
};

} // namespace pb
