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
    if (!hasScene(name))
        return false;
    pending_ = name;
    return true;
}

std::optional<std::string> SceneManager::takePendingLoad() {
    auto out = pending_;
    pending_.reset();
    return out;
}

} // namespace pb
