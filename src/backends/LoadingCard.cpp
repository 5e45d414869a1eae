#include "backends/LoadingCard.h"

#include "backends/GlRenderer.h"
#include "backends/SdlWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameLoop.h"

namespace pb {

LoadingCard::LoadingCard(Engine& engine, SdlWindow& window, GlRenderer& renderer)
    : engine_(engine), window_(window), renderer_(renderer) {
    SceneManager& scenes = engine.scenes();
    before_ =
        scenes.addBeforeBuild([this](const std::string& scene, Engine&) { beforeBuild(scene); });
    after_ = scenes.addAfterBuild([this](const std::string& scene, Engine&) { afterBuild(scene); });
}

LoadingCard::~LoadingCard() {
    engine_.scenes().removeBuildHook(before_);
    engine_.scenes().removeBuildHook(after_);
}

void LoadingCard::show() {
    renderer_.renderLoading(window_.drawableSize(), phase_);
    phase_ += 0.1f;
    window_.swap();
}

void LoadingCard::beforeBuild(const std::string& scene) {
    const auto last = lastBuild_.find(scene);
    if (last == lastBuild_.end() || last->second > FrameLoop::kFixedFrame)
        show();
    buildStart_ = std::chrono::steady_clock::now();
}

void LoadingCard::afterBuild(const std::string& scene) {
    lastBuild_[scene] =
        std::chrono::duration<float>(std::chrono::steady_clock::now() - buildStart_).count();
}

} // namespace pb
