#include "app/SceneRegistry.h"

#include "content/DemoSceneBuilder.h"
#include "engine/core/Engine.h"

namespace pb {

void SceneRegistry::registerAll(Engine& engine) {
    engine.scenes().registerScene("Empty", [](Engine&) {});
    DemoSceneBuilder::registerScene(engine);
}

// Until the menu exists, the game opens on the demo parking lot.
std::string SceneRegistry::startScene() {
    return DemoSceneBuilder::kSceneName;
}

} // namespace pb
