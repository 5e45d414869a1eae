#include "backends/FirstSceneBuild.h"

#include "backends/BackgroundLaunch.h"

#include "engine/core/Engine.h"
#include "engine/core/StartupTimings.h"

namespace pb {

FirstSceneBuild::FirstSceneBuild(Engine& engine, const std::string& scene) : engine_(engine) {
    if (scene.empty() || !engine.scenes().hasScene(scene))
        return;
    started_ = true;
    task_ = std::async(kBackgroundLaunch, [&engine, scene] {
        engine.loadSceneNow(scene);
        StartupTimings::mark("scene " + scene + " built");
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
    else
        engine_.log(line);
}

void FirstSceneBuild::finish() {
    if (task_.valid()) {
        std::future<void> task = std::move(task_);
        try {
            task.get();
        } catch (...) {
            for (const std::string& line : held_)
                engine_.log(line);
            held_.clear();
            throw;
        }
    }
    for (const std::string& line : held_)
        engine_.log(line);
    held_.clear();
}

} // namespace pb
