#include "app/SceneRegistry.h"

#include "engine/core/Engine.h"

namespace pb {

void SceneRegistry::registerAll(Engine& engine) {
    // Until the menu exists, the game starts in an empty scene.
    engine.scenes().registerScene("Empty", [](Engine&) {});
}

std::string SceneRegistry::startScene() {
    return "Empty";
}

} // namespace pb
