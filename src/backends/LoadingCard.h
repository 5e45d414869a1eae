// LoadingCard: while it lives, a scene build that may be slow shows the loading card first: a
// before-build hook draws it and presents it when that scene's last build took longer than a
// frame (or the scene was never built here), and an after-build hook times the build. Both
// hooks are removed again when it is destroyed. Created by the desktop frame host once the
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

  private:
    void beforeBuild(const std::string& scene);
    void afterBuild(const std::string& scene);

    Engine& engine_;
    SdlWindow& window_;
    GlRenderer& renderer_;
    SceneManager::HookId before_ = 0;
    SceneManager::HookId after_ = 0;
    std::map<std::string, float> lastBuild_; // seconds
    std::chrono::steady_clock::time_point buildStart_;
    float phase_ = 0.0f;
};

} // namespace pb
