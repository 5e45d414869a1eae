#include "backends/FirstSceneBuild.h"

#include "backends/BackgroundLaunch.h"
#include "backends/TexturePrefetch.h"

#include "engine/core/Engine.h"
#include "engine/core/StartupTimings.h"

namespace pb {

FirstSceneBuild::FirstSceneBuild(EnginePreparation prepare, const std::string& scene) {
    launch(std::move(prepare), scene);
}

FirstSceneBuild::FirstSceneBuild(Engine& engine, const std::string& scene) {
    prepared_.engine = &engine;
    if (scene.empty() || !engine.scenes().hasScene(scene))
        return;
    started_ = true;
    // The engine is the worker's until finish() takes it back; the main thread leaves it alone
    // meanwhile (and logs through log()), which the engine's owner check holds it to.
    engine.owner().release("FirstSceneBuild (handing the engine to the worker)");
    try {
        launch(
            [&engine] {
                engine.owner().take("FirstSceneBuild's worker");
                PreparedEngine given;
                given.engine = &engine;
                return given;
            },
            scene);
    } catch (...) {
        engine.owner().take("FirstSceneBuild (no worker could be started)");
        throw;
    }
}

void FirstSceneBuild::launch(EnginePreparation prepare, const std::string& scene) {
    // The worker writes prepared_ and the main thread reads it only after waiting for the task.
    task_ = std::async(kBackgroundLaunch, [this, prepare = std::move(prepare), scene] {
        prepared_ = prepare();
        Engine* engine = prepared_.engine;
        if (!engine)
            return false;
        struct HandBack {
            Engine& engine;
            ~HandBack() { engine.owner().release("FirstSceneBuild's worker (handing back)"); }
        } handBack{*engine};
        if (prepared_.failure || prepared_.exitCode != 0 || scene.empty() ||
            !engine->scenes().hasScene(scene))
            return false;
        engine->loadSceneNow(scene);
        StartupTimings::mark("scene " + scene + " built");
        // Its textures are made while the window and the renderer open.
        TexturePrefetch::start(TexturePrefetch::usedBy(*engine));
        return true;
    });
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
    else if (prepared_.engine)
        prepared_.engine->log(line);
}

void FirstSceneBuild::finish() {
    if (task_.valid()) {
        std::future<bool> task = std::move(task_);
        task.wait();
        if (prepared_.engine)
            prepared_.engine->owner().take("FirstSceneBuild::finish");
        try {
            started_ = task.get();
            if (prepared_.failure)
                std::rethrow_exception(prepared_.failure);
        } catch (...) {
            writeHeld();
            throw;
        }
    }
    writeHeld();
}

void FirstSceneBuild::writeHeld() {
    if (prepared_.engine)
        for (const std::string& line : held_)
            prepared_.engine->log(line);
    held_.clear();
}

} // namespace pb
