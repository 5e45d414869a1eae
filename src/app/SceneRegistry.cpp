#include "app/SceneRegistry.h"

#include "content/DemoSceneBuilder.h"
#include "content/DrivingSceneBuilder.h"
#include "content/LevelSelectionSceneBuilder.h"
#include "engine/core/Engine.h"
#include "services/SaveNotice.h"

namespace pb {

bool SceneRegistry::registerAll(Engine& engine, const std::string& dataDir, AdService* ads,
                                std::ostream& err) {
    engine.scenes().registerScene("Empty", [](Engine&) {});
    DemoSceneBuilder::registerScene(engine);
    const bool contentLoaded = DrivingSceneBuilder::registerScene(engine, dataDir, ads, err);
    const bool levelsLoaded =
        contentLoaded && LevelSelectionSceneBuilder::registerScene(engine, dataDir, ads, err);
    // Until the main menu exists, the driving scene's Home button leads to the demo lot.
    engine.scenes().registerScene("MainMenu", &DemoSceneBuilder::build);
    if (!levelsLoaded)
        engine.scenes().registerScene(LevelSelectionSceneBuilder::kSceneName,
                                      &DemoSceneBuilder::build);
    // Every scene shows when progress cannot be saved; the scene builders need not know.
    for (const auto& name : engine.scenes().sceneNames()) {
        SceneManager::Builder inner = engine.scenes().builder(name);
        engine.scenes().registerScene(name, [inner](Engine& e) {
            inner(e);
            SaveNotice::create(e);
        });
    }
    return contentLoaded;
}

// Until the menu exists, the game opens on the demo parking lot.
std::string SceneRegistry::startScene() {
    return DemoSceneBuilder::kSceneName;
}

} // namespace pb
