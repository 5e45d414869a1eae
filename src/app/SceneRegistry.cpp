#include "app/SceneRegistry.h"

#include "content/DemoSceneBuilder.h"
#include "content/DrivingSceneBuilder.h"
#include "engine/core/Engine.h"
#include "services/SaveNotice.h"

namespace pb {

bool SceneRegistry::registerAll(Engine& engine, const std::string& dataDir, AdService* ads,
                                std::ostream& err) {
    engine.scenes().registerScene("Empty", [](Engine&) {});
    DemoSceneBuilder::registerScene(engine);
    const bool contentLoaded = DrivingSceneBuilder::registerScene(engine, dataDir, ads, err);
    // Until the menus exist, the driving scene's Home and Levels buttons lead to the demo lot.
    for (const char* name : {"MainMenu", "LevelSelection"})
        engine.scenes().registerScene(name, &DemoSceneBuilder::build);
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
