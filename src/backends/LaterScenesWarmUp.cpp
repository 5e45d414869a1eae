#include "backends/LaterScenesWarmUp.h"

#include "backends/BackgroundLaunch.h"
#include "backends/TexturePrefetch.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Engine.h"

namespace pb {

LaterScenesWarmUp::LaterScenesWarmUp(Engine& engine) : engine_(engine) {
    hook_ = engine.scenes().addBeforeBuild([this](const std::string&, Engine&) { start(); });
}

LaterScenesWarmUp::~LaterScenesWarmUp() {
    // The sounds' futures wait for a worker still at it as they go; a deferred one (the browser
    // build) is dropped unrun.
    engine_.scenes().removeBuildHook(hook_);
}

void LaterScenesWarmUp::start() {
    if (started_)
        return;
    started_ = true;
    TexturePrefetch::start();
    // A clip the backend has copied already stays let go (prepare() does not make it again).
    sounds_.push_back(std::async(kBackgroundLaunch, [] { ClipSynth::drivingMusic()->prepare(); }));
}

} // namespace pb
