/*
 * Keeps scene builders by name and holds at most one requested load until it is collected. load
 * only records the name, takePendingLoad hands it over once the gate agrees, and runBuilder calls
 * a builder between the two sets of hooks.
 */
#include "engine/core/SceneManager.h"

namespace pb {

void SceneManager::registerScene(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

std::vector<std::string> SceneManager::sceneNames() const {
    std::vector<std::string> out;
    for (const auto& [name, b] : builders_)
        out.push_back(name);
    return out;
}

bool SceneManager::load(const std::string& name) {
    if (!hasScene(name)) {
        if (log_)
            log_("scene: no scene named '" + name + "'");
        return false;
    }
    // A later request replaces one still pending.
    pending_ = name;
    return true;
}

SceneManager::HookId SceneManager::addBeforeBuild(BuildHook hook) {
    // Both lists draw ids from one counter, so removeBuildHook can search both with a single id.
    before_.push_back({nextHook_, std::move(hook)});
    return nextHook_++;
}

SceneManager::HookId SceneManager::addAfterBuild(BuildHook hook) {
    after_.push_back({nextHook_, std::move(hook)});
    return nextHook_++;
}

void SceneManager::removeBuildHook(HookId id) {
    std::erase_if(before_, [id](const Hook& h) { return h.id == id; });
    std::erase_if(after_, [id](const Hook& h) { return h.id == id; });
}

void SceneManager::runBuilder(const std::string& name, Engine& engine) {
    // Copies, so that a hook or a builder may add or remove hooks.
    const std::vector<Hook> before = before_;
    // A hook removed during this run is therefore still called, and an added one waits for the
    // next build.
    const std::vector<Hook> after = after_;
    const Builder builder = builders_.at(name);
    for (const Hook& h : before)
        h.fn(name, engine);
    builder(engine);
    for (const Hook& h : after)
        h.fn(name, engine);
}

std::optional<std::string> SceneManager::takePendingLoad() {
    // A refused load stays pending, so the gate is asked again on the next call.
    if (pending_ && gate_ && !gate_(*pending_))
        return std::nullopt;
    auto out = pending_;
    pending_.reset();
    return out;
}

} // namespace pb
