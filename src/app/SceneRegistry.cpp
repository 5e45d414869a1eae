#include "app/SceneRegistry.h"

#include "content/DemoSceneBuilder.h"
#include "content/DrivingSceneBuilder.h"
#include "engine/core/Engine.h"

namespace pb {

void SceneRegistry::registerAll(Engine& engine, const std::string& dataDir, AdService* ads,
                                std::ostream& err) {
    engine.scenes().registerScene("Empty", [](Engine&) {});
    DemoSceneBuilder::registerScene(engine);
    DrivingSceneBuilder::registerScene(engine, dataDir, ads, err);
    // Until the menus exist, the driving scene's Home and Levels buttons lead to the demo lot.
    for (const char* name : {"MainMenu", "LevelSelection"})
        engine.scenes().registerScene(name, &DemoSceneBuilder::build);
}

// Until the menu exists, the game opens on the demo parking lot.
std::string SceneRegistry::startScene() {
    return DemoSceneBuilder::kSceneName;
}

} // namespace pb
