#include "backends/FirstSceneBuild.h"

#include "backends/BackgroundLaunch.h"
#include "backends/TexturePrefetch.h"

#include "engine/core/Engine.h"
#include "engine/core/StartupTimings.h"

namespace pb {

FirstSceneBuild::FirstSceneBuild(Engine& engine, const std::string& scene) : engine_(engine) {
    if (scene.empty() || !engine.scenes().hasScene(scene))
        return;
    started_ = true;
    // The engine is the worker's until finish() takes it back; the main thread leaves it alone
    // meanwhile (and logs through log()), which the engine's owner check holds it to.
    engine.owner().release("FirstSceneBuild (handing the engine to the worker)");
    try {
        task_ = std::async(kBackgroundLaunch, [&engine, scene] {
            engine.owner().take("FirstSceneBuild's worker");
            struct HandBack {
                Engine& engine;
                ~HandBack() { engine.owner().release("FirstSceneBuild's worker (handing back)"); }
            } handBack{engine};
            engine.loadSceneNow(scene);
            StartupTimings::mark("scene " + scene + " built");
            // Its textures are made while the window and the renderer open.
            TexturePrefetch::start(TexturePrefetch::usedBy(engine));
        });
    } catch (...) {
        engine.owner().take("FirstSceneBuild (no worker could be started)");
        throw;
    }
}

FirstSceneBuild::~FirstSceneBuild() {
    try {
        finish();
    } catch (...) {
        // Only an unwinding run gets here without finish(); its own error is the one to report.
    }
}

void FirstSceneBuild::log(const std::string& line) {
    if (task_.valid())
        held_.push_back(line);
    else
        engine_.log(line);
}

void FirstSceneBuild::finish() {
    if (task_.valid()) {
        std::future<void> task = std::move(task_);
        try {
            task.wait();
            engine_.owner().take("FirstSceneBuild::finish");
            task.get();
        } catch (...) {
            writeHeld();
            throw;
        }
    }
    writeHeld();
}

void FirstSceneBuild::writeHeld() {
    for (const std::string& line : held_)
        engine_.log(line);
    held_.clear();
}

} // namespace pb
