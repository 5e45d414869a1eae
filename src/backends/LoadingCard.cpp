/*
 * Times each scene build between two hooks and uses a scene's last time to decide whether its next
 * build gets a card. On the desktop the before-build hook presents the card itself; in the browser
 * the load gate refuses the load once, which makes holdsFrame() true for that frame. Both ways ask
 * slow().
 */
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
#ifdef __EMSCRIPTEN__
    presentsInFrame_ = false;
    scenes.setLoadGate([this](const std::string& scene) { return admit(scene); });
#endif
}

LoadingCard::~LoadingCard() {
    engine_.scenes().removeBuildHook(before_);
    engine_.scenes().removeBuildHook(after_);
    if (!presentsInFrame_)
        engine_.scenes().setLoadGate({});
}

void LoadingCard::show() {
    draw();
    window_.swap();
}

void LoadingCard::draw() {
    renderer_.renderLoading(window_.drawableSize(), phase_);
    phase_ += 0.1f;
}

bool LoadingCard::slow(const std::string& scene) const {
    const auto last = lastBuild_.find(scene);
    return last == lastBuild_.end() || last->second > FrameLoop::kFixedFrame;
}

bool LoadingCard::admit(const std::string& scene) {
    // The first request for a slow scene stores its name and refuses; the repeated request finds
    // the name in held_, clears it and goes ahead.
    if (held_ == scene || !slow(scene)) {
        held_.clear();
        return true;
    }
    held_ = scene; // this frame presents the card; the next one builds
    return false;
}

void LoadingCard::beforeBuild(const std::string& scene) {
    if (presentsInFrame_ && slow(scene))
        show();
    // Taken after show(), so the card's own drawing is not counted as build time.
    buildStart_ = std::chrono::steady_clock::now();
}

void LoadingCard::afterBuild(const std::string& scene) {
    lastBuild_[scene] =
        std::chrono::duration<float>(std::chrono::steady_clock::now() - buildStart_).count();
}

} // namespace pb
